// geomview_3d.cpp: the 3-D geometry view through KG3D: curves or shaded panels of the
// surfaces and the mesh, normals, appendages, axes, the CG and the weight and load points,
// picking clicks and the keys.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"
#include "graphics/graphics.hpp"
#include "graphics/menu.hpp"
#include "graphics/kg3d.hpp"
#include "plots/geomview.hpp"
#include "plots/key_table.hpp"
#include "plots/geomview_data.hpp"
#include "plots/geomview_keys.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "records/stats.hpp"

namespace zeview::plots {
namespace {

using graphics::kg3dLine;
using graphics::kg3dPanel;

// Pen changes are skipped when colour plotting is off, so every element then keeps whatever pen is
// current.
void pen(int index) {
    if (plot_state().plot_color) graphics::kg3dPen(index);
}

// Point p of the pass (Y mirrored in pass 2) in output units, appended to xyz.
void put(std::vector<float>& xyz, const std::array<float, 3>& p, int pass, float s) {
    xyz.push_back(p[0] * s);
    xyz.push_back((pass == 2 ? -p[1] : p[1]) * s);
    xyz.push_back(p[2] * s);
}

// Passes a single point to kg3dLine with a count of 1 and marking on, so only the current marker
// symbol is drawn there.
void marked_point(const std::array<float, 3>& p) {
    const std::array<float, 3> q = p;
    kg3dLine(q, 1, 1);
}

// Draws one pass of the mesh elements, then each shown structured surface and its normal arrow.
// Pass 2 draws the mirror image in Y = 0. Output coordinates are built in the shared buffer xyz,
// which is cleared before each panel or curve.
void draw_geometry(const GeomViewState& g, int pass, float s, float arrow) {
    std::vector<float> xyz;
    const int nc = geomdata::ncomp();
    if (geomdata::mesh_shown(g) && geomdata::has_mesh()) {
        pen(3);
        if (g.geom_mark_points > 0) graphics::kg3dMarker(0);
        // Each element is a closed loop of five points, with its first node repeated. Pass 2 walks
        // the nodes in the opposite order because mirroring in Y reverses the loop's turning
        // sense; the reversal keeps the panel's winding the same as in pass 1.
        static constexpr std::array<int, 5> kFirst{1, 4, 3, 2, 1}, kSecond{1, 2, 3, 4, 1};
        const auto& order = pass == 1 ? kFirst : kSecond;
        // Elements and nodes are numbered from 1. node() returns the origin for a node number
        // outside the node table.
        for (int e = 1; e <= geomdata::nelem(); ++e) {
            xyz.clear();
            for (const int k : order) put(xyz, geomdata::node(e, k), pass, s);
            // Solid mode fills the element as a panel with the outline setting. Wireframe draws
            // the loop as a polyline, marking points when geom_mark_points is set.
            if (g.geom_solid) kg3dPanel(xyz, 5, g.geom_outline);
            else kg3dLine(xyz, 5, g.geom_mark_points);
        }
    }
    // Curve mode 1 draws both families, 2 stations only and 3 waterlines only.
    const bool st = GeomStationsDrawn(g.geom_curve_mode), wl = GeomWaterlinesDrawn(g.geom_curve_mode);
    for (int c = 1; c <= nc; ++c) {
        if (!geomdata::surface_shown(g, c)) continue;
        pen(GeomSurfacePen(c));
        // Each component gets its own marker symbol, numbered from 0.
        if (g.geom_mark_points > 0) graphics::kg3dMarker(c - 1);
        const int ns = geomdata::nsta(c), nw = geomdata::nwl(c);
        // Solid mode fills every grid cell between neighbouring stations and waterlines. A grid of
        // ns by nw points gives (ns-1)(nw-1) panels, so a component with fewer than two of either
        // draws none.
        if (g.geom_solid) {
            for (int i = 1; i < ns; ++i) {
                for (int j = 1; j < nw; ++j) {
                    xyz.clear();
                    const std::array<std::array<int, 2>, 5> first{{{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}, {i, j}}};
                    // Same cell traversed the other way round, for the mirrored pass, as with the
                    // mesh elements.
                    const std::array<std::array<int, 2>, 5> second{{{i, j}, {i, j + 1}, {i + 1, j + 1}, {i + 1, j}, {i, j}}};
                    for (const auto& ij : pass == 1 ? first : second) put(xyz, geomdata::point(c, ij[0], ij[1]), pass, s);
                    kg3dPanel(xyz, 5, g.geom_outline);
                }
            }
        } else {
            // A station is the curve of fixed i running over all waterlines j.
            if (st) {
                for (int i = 1; i <= ns; ++i) {
                    xyz.clear();
                    for (int j = 1; j <= nw; ++j) put(xyz, geomdata::point(c, i, j), pass, s);
                    kg3dLine(xyz, nw, g.geom_mark_points);
                }
            }
            // A waterline is the curve of fixed j running over all stations. Waterlines are drawn
            // from the last index down to the first.
            if (wl) {
                for (int j = nw; j >= 1; --j) {
                    xyz.clear();
                    for (int i = 1; i <= ns; ++i) put(xyz, geomdata::point(c, i, j), pass, s);
                    kg3dLine(xyz, ns, g.geom_mark_points);
                }
            }
        }
        if (g.geom_normals) {
            pen(1);
            std::array<float, 24> a{};
            // The arrow has 8 points (24 floats) and is drawn only when a usable normal was found
            // on the component. Mirroring negates every Y value, stored at offsets 1, 4, 7 and
            // onward.
            if (GeomSurfaceArrow(c, s, arrow, a)) {
                if (pass == 2)
                    for (std::size_t k = 0; k < 8; ++k) a[3 * k + 1] = -a[3 * k + 1];
                kg3dLine(a, 8, 0);
            }
        }
    }
}

// Draws each weight or load point set chosen by the points mode, plus a legend line at the lower
// right of the screen. Stored points are offsets from ship 1's CG, so they are shifted by that CG
// before scaling.
void draw_points(const GeomViewState& g, float s) {
    const auto cg1 = geomdata::ship_cg(1);
    for (const geomdata::PointSet& set : geomdata::shown_point_sets(g.geom_points_mode)) {
        // Y-cut weight points carry marker 2 in this view.
        graphics::kg3dMarker(set.ycut_weights ? 2 : set.marker);
        graphics::kg3dTextJustify(0.0F, 1.0F);
        int index = 0;
        for (const auto& p : set.points) {
            ++index;
            const std::array<float, 3> q{(p[0] + cg1[0]) * s, (p[1] + cg1[1]) * s, (p[2] + cg1[2]) * s};
            marked_point(q);
            // Numbers start at 1 within each set and are written beside the point.
            if (g.geom_number_points > 0) graphics::kg3dText(core::fmt("(i3)", index), 3, q);
        }
        // Modes 4 and 5 show two sets at once. The load set, on legend row 3, goes to height 0.075
        // above the weight set at 0.025 so the legends do not overlap.
        const float y = g.geom_points_mode > 3 && set.legend_row == 3 ? 0.075F : 0.025F;
        graphics::kg3dTextJustify(1.0F, 0.5F);
        const std::string_view legend = set.legend;
        // The legend text is right-justified at x = 0.95, and a sample of the set's marker is
        // placed just right of it at 0.975.
        graphics::kg3dScreenText(legend, static_cast<int>(legend.size()), 0.95F, y);
        const std::array<float, 2> m{0.975F, y};
        graphics::kg3dLine2D(m, 1, 1);
    }
}

// Writes value as an 8-character label over the 8 characters starting at the 1-based position at.
// Any longer label is cut to 8.
void measure_label(std::string& text, int at, float value) {
    std::string label(8, ' ');
    core::RTOLAB(value, label, 1e-8F);
    text.replace(static_cast<std::size_t>(at - 1), 8, label.substr(0, 8));
}

}  // namespace

// Draws the whole 3-D view, and does nothing unless a redraw has been requested. The order is
// frame set-up, title, geometry passes, appendages, axes, CG, points, annotation and measured
// point, with kg3dDrawZbuf called last of all.
void GeomRender3D() {
    PlotState& ps = plot_state();
    GeomViewState& g = geom_view_state();
    if (!ps.plot_redraw) return;
    if (!g.kg3d_frame_open) {
        int status = 0;
        graphics::kg3dNewFrame(status);
        // A failed frame open leaves kg3d_frame_open false and plot_redraw still set, so the next
        // call tries to open the frame again.
        if (status == 0) {
            PlotGraphicsUnavailable();
            return;
        }
        g.kg3d_frame_open = true;
    }
    // A surface selection past the last surface falls back to 0, which shows all surfaces.
    if (g.geom_surface > g.geom_nsurf) g.geom_surface = 0;
    // A pending fit is done here, before the view is set from the centre and radius the fit
    // produces.
    if (g.geom_fit3d_pending) {
        GeomFitLimits();
        g.geom_fit3d_pending = false;
    }
    graphics::kg3dInit();
    int back = -1;
    // KG3DPENSET fills back with the number of a grey pen. That pen becomes the shade base only
    // while backface colouring is on; otherwise the base is -1.
    if (g.geom_backface) graphics::KG3DPENSET(back, 0.3F, 0.3F, 0.3F);
    graphics::kg3dShadeBase(g.geom_backface ? back : -1);
    graphics::kg3dZbufMode(g.geom_zbuffer_wire || g.geom_solid);
    graphics::kg3dShadeMode(g.geom_solid && g.geom_shading ? 10 : -1);
    graphics::kg3dView(g.geom_view_center, g.geom_view_radius, g.geom_azimuth, g.geom_elevation, 3, g.geom_view_angle,
                       g.geom_ortho);
    // Text height is one eighth of the user setting. Titles use 1.5 times this height, after which
    // the height is restored.
    const float h = g.geom_text_height * 0.125F;
    graphics::kg3dMarkerSize(g.geom_symbol_size * 0.5F);
    graphics::kg3dThickness(ps.line_thickness[0]);
    graphics::kg3dTextHeight(h);
    // Title mode 1 writes the record label with the title two text heights below it. Mode 2 writes
    // the label only and mode 3 the title only.
    if (ps.plot_title_mode >= 1 && ps.plot_title_mode <= 3) {
        const std::string& label = stats::current_record().label;
        GeomSetTitle();
        const std::string& title = plot_labels().qnt_title;
        graphics::kg3dPen(1);
        graphics::kg3dTextJustify(0.5F, 1.0F);
        graphics::kg3dTextHeight(1.5F * h);
        // An empty record label is written as a single blank.
        const std::string file = label.empty() ? std::string(" ") : FitScreenLabel(label, "");
        if (ps.plot_title_mode == 1) {
            graphics::kg3dScreenText(file, 0, 0.5F, 0.99F);
            graphics::kg3dScreenText(title, 0, 0.5F, 0.99F - 2.0F * h);
        } else {
            graphics::kg3dScreenText(ps.plot_title_mode == 2 ? file : title, 0, 0.5F, 0.99F);
        }
        graphics::kg3dTextHeight(h);
    }
    // Normal arrows are one twentieth of the view radius long, so their screen size stays the same
    // when zooming.
    const float arrow = g.geom_view_radius / 20.0F;
    const float s = geomdata::lenout();
    // geom_reflect is the number of passes: 1 draws the geometry as stored, 2 adds its mirror
    // image in Y = 0.
    for (int pass = 1; pass <= g.geom_reflect; ++pass) draw_geometry(g, pass, s, arrow);
    if (g.geom_appendages) {
        graphics::kg3dPen(1);
        for (int ship = 1; ship <= geomdata::nship(); ++ship) {
            const config::ShipControl& sh = geomdata::ship(ship);
            const auto cg = geomdata::ship_cg(ship);
            // Fins and bilge keels are positioned relative to each ship's own CG.
            GeomDrawAppendages(sh.NFIN, sh.FINCTR, sh.FINSPV, sh.FINCHV, sh.FINSPAN, sh.FINCHRD, 0, 0, cg, s, "Fin",
                               g.geom_appendage_labels, g.geom_appendage_fill);
            GeomDrawAppendages(sh.NBK, sh.BKCTR, sh.BKSPV, sh.BKCHV, sh.BKSPAN, sh.BKCHRD, 0, 0, cg, s, "BK",
                               g.geom_appendage_labels, g.geom_appendage_fill);
        }
    }
    // Maps axis options 1 to 4 onto kg3dAxes styles. Option 1 gives style 0, which draws no axes,
    // as does any option outside 1 to 4. Option 2 gives style 1 and option 3 gives style 3.
    static constexpr std::array<int, 5> kStyle{0, 0, 1, 3, 4};
    const int style = g.geom_axis_option >= 1 && g.geom_axis_option <= 4 ? kStyle[static_cast<std::size_t>(g.geom_axis_option)] : 0;
    if (style != 0) {
        // Axes are drawn with zero thickness, then the line thickness is set back to the plot's
        // first thickness.
        graphics::kg3dThickness(0.0F);
        graphics::kg3dTextHeight(h);
        graphics::kg3dTextJustify(0.5F, 0.5F);
        graphics::kg3dPen(1);
        const auto& a = g.geom_axis_limits;
        graphics::kg3dAxes(a[0][0], a[0][1], a[0][2], "X", a[1][0], a[1][1], a[1][2], "Y", a[2][0], a[2][1], a[2][2], "Z",
                           style, ps.plot_grid);
        graphics::kg3dThickness(ps.line_thickness[0]);
    }
    if (g.geom_mark_cg) {
        graphics::kg3dMarker(15);
        graphics::kg3dPen(1);
        // Unlike the weight and load points, which use ship 1's CG, the marked CG is that of the
        // current ship.
        const auto cg = geomdata::ship_cg(geomdata::iship());
        const std::array<float, 3> q{cg[0] * s, cg[1] * s, cg[2] * s};
        marked_point(q);
        graphics::kg3dTextJustify(0.0F, 1.0F);
        graphics::kg3dText("C.G.", 4, q);
    }
    if (g.geom_points_mode > 0) {
        graphics::kg3dPen(1);
        draw_points(g, s);
    }
    if (ps.plot_annotation && g.geom_nsurf >= 2) {
        graphics::kg3dPen(1);
        graphics::kg3dTextJustify(0.0F, 1.0F);
        std::string t = "Use s key to plot individual components";
        // geom_surface equal to ncomp()+1 selects the unstructured mesh, and 1 to ncomp() a single
        // component.
        if (g.geom_surface == geomdata::ncomp() + 1) t = "Unstructured mesh";
        else if (g.geom_surface > 0) t = core::fmt("(a,i3)", "Component", g.geom_surface);
        graphics::kg3dScreenText(t, 0, 0.05F, 0.05F);
    }
    if (g.measure_shown) {
        graphics::kg3dPen(1);
        graphics::kg3dTextJustify(0.0F, -0.2F);
        graphics::kg3dScreenText(g.measure_text, 0, 0.02F, 1.5F * h + 0.02F);
        graphics::kg3dMarker(1);
        // The measured point is already in output coordinates from the pick and is drawn with
        // marking code -1.
        kg3dLine(g.measure_point, 1, -1);
    }
    graphics::kg3dDrawZbuf();
    // Clearing the flag last means that a return earlier in this function leaves the redraw still
    // requested.
    ps.plot_redraw = false;
}

// Handles a mouse click. Button 1 recentres the view on the picked point, button 3 shows its
// coordinates, and button 2 zooms by the click's height. A redraw is requested for any button,
// even when a pick finds nothing.
void GeomPickPoint(int button, float x, float y) {
    GeomViewState& g = geom_view_state();
    if (button == 1 || button == 3) {
        int index = 0;
        float px = 0.0F, py = 0.0F, pz = 0.0F;
        // index stays 0 when no point lies near the click, and the view is then left as it was.
        graphics::kg3dPick(x, y, index, px, py, pz);
        if (index > 0) {
            if (button == 1) {
                g.geom_view_center = {px, py, pz};
            } else {
                g.measure_point = {px, py, pz};
                // Template with three 8-blank fields. They start at positions 8, 17 and 26, each
                // just after "(" or ",", and the labels written by measure_label fill them.
                g.measure_text = "Point=(        ,        ,        )";
                measure_label(g.measure_text, 8, px);
                measure_label(g.measure_text, 17, py);
                measure_label(g.measure_text, 26, pz);
                g.measure_shown = true;
                g.measure_on_point = true;
            }
        }
    } else if (button == 2) {
        float fx = 0.0F, fy = 0.0F;
        graphics::kg3dScreenToFraction(x, y, fx, fy);
        // fy of 0 to 1 maps to t from -1 to 1. fy = 1 multiplies the radius by 1.414, fy = 0.5
        // leaves it, and fy = 0 divides it by 1.414.
        const float t = 2.0F * (fy - 0.5F);
        g.geom_view_radius *= std::pow(1.414F, t);
    }
    plot_state().plot_redraw = true;
}

namespace {

using namespace geom_keys;

// Each action answers false when the key leaves the view as it was; its row says whether a
// change asks for a redraw (and a refresh of an open "Plot Options").
// b, B and - back the view out, + moves it in.
bool view_distance(int key) {
    float& r = geom_view_state().geom_view_radius;
    // Each step changes the radius by about the square root of 2, so two presses of b double it.
    r = key == '+' ? r / 1.414F : r * 1.414F;
    return true;
}

bool backface_colour(int) {
    GeomViewState& g = geom_view_state();
    // Backface colouring applies only to solid plots. A wireframe view ignores the key and gets no
    // redraw.
    if (!g.geom_solid) return false;
    g.geom_backface = !g.geom_backface;
    // The note about grey back faces is printed only the first time colouring is switched on.
    if (g.geom_backface && g.geom_backface_note) {
        core::write_line(6, " NOTE: Panel sides facing away from fluid domain are colored grey");
        g.geom_backface_note = false;
    }
    return true;
}

bool fit_view(int) {
    GeomFitLimits();
    return true;
}

bool number_points(int) {
    GeomViewState& g = geom_view_state();
    if (g.geom_points_mode <= 0) return false;
    // Alternates 0 and 1. The key does nothing while no points are shown.
    g.geom_number_points = (g.geom_number_points + 1) % 2;
    return true;
}

bool light_shading(int) {
    GeomViewState& g = geom_view_state();
    if (!g.geom_solid) return false;
    g.geom_shading = !g.geom_shading;
    return true;
}

bool polygon_outlines(int) {
    GeomViewState& g = geom_view_state();
    if (!g.geom_solid) return false;
    // The outline setting is kept as a signed value, and its sign is what switches outlines on or
    // off.
    g.geom_outline = -g.geom_outline;
    return true;
}

bool projection(int) {
    geom_view_state().geom_ortho = !geom_view_state().geom_ortho;
    return true;
}

bool redraw(int) { return true; }

bool solid(int) {
    geom_view_state().geom_solid = !geom_view_state().geom_solid;
    return true;
}

bool to_2d_view(int) {
    GeomViewState& g = geom_view_state();
    g.geom_view_3d = !g.geom_view_3d;
    // A measure text still shown but not tied to a picked point is hidden when switching between
    // 2-D and 3-D.
    if (!g.measure_on_point) g.measure_shown = false;
    return true;
}

// ^v steps the labels, then fills the appendages, then starts again.
bool appendage_labels(int) {
    GeomViewState& g = geom_view_state();
    // With appendages hidden the key changes nothing but still answers true, so it redraws.
    if (!g.geom_appendages) return true;
    // Sequence from labels 1: 2, 3, 4, then 4 with fill, then back to 1 without fill.
    if (g.geom_appendage_labels == 4 && !g.geom_appendage_fill) {
        g.geom_appendage_fill = true;
    } else if (g.geom_appendage_labels == 4) {
        g.geom_appendage_fill = false;
        g.geom_appendage_labels = 1;
    } else {
        g.geom_appendage_labels = g.geom_appendage_labels % 4 + 1;
    }
    return true;
}

bool curve_mode(int) {
    GeomViewState& g = geom_view_state();
    // Cycles 1, 2, 3, 1. This only happens when there are structured components and the plot is
    // wireframe, but the key always asks for a redraw.
    if (geomdata::ncomp() > 0 && !g.geom_solid) g.geom_curve_mode = g.geom_curve_mode % 3 + 1;
    return true;
}

// x, y, z move the view centre by a tenth of the view radius along +X, +Y, +Z; capitals back.
bool shift_view_center(int key) {
    GeomViewState& g = geom_view_state();
    const float r10 = g.geom_view_radius / 10.0F;
    const int lower = std::tolower(key);
    // lower - 'x' gives index 0, 1 or 2 for x, y and z. With radius 50, pressing x adds 5 to the
    // centre's X and pressing X subtracts 5.
    g.geom_view_center[static_cast<std::size_t>(lower - 'x')] += key == lower ? r10 : -r10;
    return true;
}

bool zbuffer_wireframe(int) {
    GeomViewState& g = geom_view_state();
    g.geom_zbuffer_wire = !g.geom_zbuffer_wire;
    core::write_line(6, g.geom_zbuffer_wire ? " Z-buffering is ENABLED for wireframe plots"
                                            : " Z-buffering is DISABLED for wireframe plots");
    return true;
}

// { narrows the view and } widens it, the radius following so that the picture keeps its size.
bool view_width(int key) {
    GeomViewState& g = geom_view_state();
    if (key == '{') {
        // Dividing the angle and multiplying the radius by the same 1.1 goes with keeping the
        // picture's size.
        g.geom_view_angle /= 1.1F;
        g.geom_view_radius *= 1.1F;
    } else {
        g.geom_view_radius /= 1.1F;
        g.geom_view_angle *= 1.1F;
    }
    return true;
}

bool rotate_view(int key) {
    GeomViewState& g = geom_view_state();
    // Key code 65363 raises the azimuth and wraps it past 360. For example, 355 + 10 becomes 5.
    if (key == 65363) {
        g.geom_azimuth += g.geom_rotate_step;
        if (g.geom_azimuth >= 360.0F) g.geom_azimuth -= 360.0F;
    } else if (key == 65361) {
        g.geom_azimuth -= g.geom_rotate_step;
        // Key code 65361 lowers the azimuth, wrapping below -180. The azimuth therefore stays
        // between -180 and 360.
        if (g.geom_azimuth < -180.0F) g.geom_azimuth += 360.0F;
    } else if (key == 65362) {
        // The elevation is clamped to the range -90 to 90, so the view cannot pass over a pole.
        g.geom_elevation = std::min(g.geom_elevation + g.geom_rotate_step, 90.0F);
    } else {
        g.geom_elevation = std::max(g.geom_elevation - g.geom_rotate_step, -90.0F);
    }
    return true;
}

// Keys that do in 3-D what they do in 2-D; the 2-D view redraws itself.
bool as_in_2d(int key) {
    // Answers false, so GeomKeyboard3D neither redraws nor refreshes the options menu for these
    // keys.
    GeomKeyboard2D(key);
    return false;
}

// Flag bit in a key row's after field. Rows without it, such as help and window dump, never
// trigger a redraw.
constexpr unsigned REDRAW = 1;

const std::vector<GeomKeyRow>& key_rows() {
    // Each row lists the key codes that run one action, followed by its after flags. Small numeric
    // codes are control keys. FindKeyRow is given false, and every row here carries false in its
    // first field.
    static const std::vector<GeomKeyRow> rows{
        {false, {'a'}, axis_option, REDRAW, {}},
        {false, {'b', 'B', '-', '+'}, view_distance, REDRAW, {}},
        {false, {2}, backface_colour, REDRAW, {}},
        {false, {'c'}, toggle_color, REDRAW, {}},
        {false, {'e', 'E'}, text_size, REDRAW, {}},
        {false, {'f', 'F'}, fit_view, REDRAW, {}},
        {false, {'g', 'G'}, mark_cg, REDRAW, {}},
        {false, {'h', 'H'}, help, 0, {}},
        {false, {'l'}, points_mode, REDRAW, {}},
        {false, {'L'}, number_points, REDRAW, {}},
        {false, {12}, light_shading, REDRAW, {}},
        {false, {'m'}, mark_points, REDRAW, {}},
        {false, {15}, polygon_outlines, REDRAW, {}},
        {false, {'p', 'P'}, symbol_size, REDRAW, {}},
        {false, {16}, projection, REDRAW, {}},
        {false, {'q', 'Q'}, quit_view, REDRAW, {}},
        {false, {'r'}, redraw, REDRAW, {}},
        {false, {18}, reverse_background, REDRAW, {}},
        {false, {'R'}, reflect, REDRAW, {}},
        {false, {19}, solid, REDRAW, {}},
        {false, {'T'}, title_mode, REDRAW, {}},
        {false, {'V'}, to_2d_view, REDRAW, {}},
        {false, {'v'}, appendages, REDRAW, {}},
        {false, {22}, appendage_labels, REDRAW, {}},
        {false, {'W'}, window_dump, 0, {}},
        {false, {'w'}, curve_mode, REDRAW, {}},
        {false, {'x', 'X', 'y', 'Y', 'z', 'Z'}, shift_view_center, REDRAW, {}},
        {false, {26}, zbuffer_wireframe, REDRAW, {}},
        {false, {'{', '}'}, view_width, REDRAW, {}},
        {false, {27}, remove_measure, REDRAW, {}},
        {false, {65361, 65362, 65363, 65364}, rotate_view, REDRAW, {}},
        {false, {3, '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'n', 's', 'S', '[', ']'}, as_in_2d, 0, {}},
    };
    return rows;
}

}  // namespace

std::span<const GeomKeyRow> GeomKeyRows3D() { return key_rows(); }

// Dispatches one key in the 3-D view. Any key first cancels a pending zoom corner, and keys taken
// by a menu go no further. A redraw and a refresh of the options menu follow only when the key has
// a row, its action answers true, and the row carries REDRAW.
void GeomKeyboard3D(int key) {
    PlotState& ps = plot_state();
    if (ps.zoom_first_corner) {
        core::write_line(6, " Center/scale aborted");
        ps.zoom_first_corner = false;
    }
    if (MenuTextKey(key, false)) return;
    const GeomKeyRow* row = FindKeyRow(GeomKeyRows3D(), false, key);
    if (row == nullptr || !row->act(key) || (row->after & REDRAW) == 0) return;
    ps.plot_redraw = true;
    OpenPlotMenu(PlotMenu::Options, 0);  // an open "Plot Options" shows the change
}

}  // namespace zeview::plots
