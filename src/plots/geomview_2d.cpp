// geomview_2d.cpp: the 2-D geometry view: the hull projected along X, Y or Z into a graph
// of true aspect, its zoom and measure clicks and its keys.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "core/plotfit.hpp"
#include "core/text.hpp"
#include "graphics/grafks.hpp"
#include "graphics/graphics.hpp"
#include "graphics/menu.hpp"
#include "plots/geomview.hpp"
#include "plots/geomview_data.hpp"
#include "plots/geomview_keys.hpp"
#include "plots/key_table.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "records/stats.hpp"

namespace zeview::plots {
namespace {

using graphics::dgCurve;

// Axis titles in pairs by view axis: looking along X (1), the pair at 0 is Y, Z; along Y (2), the
// pair at 2 is X, Z; along Z (3), the pair at 4 is X, Y. This matches the horizontal and vertical
// axes that GeomRender2D picks.
constexpr std::string_view kAxisLetters = "YZXZXY";

// Pens change only in colour mode; in monochrome every drawing keeps the current pen.
void pen(int index) {
    if (plot_state().plot_color) graphics::dgPenColor(index);
}

// Draws a straight segment as a two-point curve with mark mode 0.
void line(float x1, float y1, float x2, float y2) {
    const std::array<float, 2> x{x1, x2}, y{y1, y2};
    dgCurve(x, y, 2, 0);
}

// One marked point without a line.
void marked_point(float x, float y) {
    const std::array<float, 1> px{x}, py{y};
    dgCurve(px, py, 1, -1);
}

// Blank when the record has no label; otherwise the label is passed through FitHeadingLabel.
std::string file_title() {
    const std::string& f = stats::current_record().label;
    return f.empty() ? std::string(" ") : FitHeadingLabel(f);
}

// Title mode 1 draws both the file and the view title, 2 only the file, and 3 only the view title;
// any other mode draws no heading.
void headings(const PlotState& ps) {
    const std::string file = file_title();
    const std::string& q = plot_labels().qnt_title;
    switch (ps.plot_title_mode) {
    case 1:
        graphics::dgHeading(file, static_cast<int>(file.size()), 1.0F, 2);
        graphics::dgHeading(q, static_cast<int>(q.size()), 1.0F, 2);
        break;
    case 2: graphics::dgHeading(file, static_cast<int>(file.size()), 1.0F, 1); break;
    case 3: graphics::dgHeading(q, static_cast<int>(q.size()), 1.0F, 1); break;
    default: break;
    }
}

// Coordinate h (1..3) of point p with the pass's sign and the length scale.
float coord(const std::array<float, 3>& p, int k, int pass, float s) {
    // The second reflect pass negates Y, mirroring the geometry about Y = 0; X and Z never change
    // sign.
    const float sign = (pass == 2 && k == 2) ? -1.0F : 1.0F;
    return p[static_cast<std::size_t>(k - 1)] * sign * s;
}

// Draws one reflect pass: mesh elements, then each shown surface's stations and waterlines, then
// its normal arrow. All coordinates go through coord, so pass 2 draws the mirror image.
void draw_geometry(const GeomViewState& g, int pass, float s, float arrow) {
    const int h = g.geom_haxis, v = g.geom_vaxis;
    const int nc = geomdata::ncomp();
    if (geomdata::mesh_shown(g) && geomdata::has_mesh()) {
        pen(3);
        if (g.geom_mark_points > 0) graphics::dgMarker(0);
        for (int e = 1; e <= geomdata::nelem(); ++e) {
            std::array<float, 5> x{}, y{};
            // k % 4 + 1 visits nodes 1, 2, 3, 4, 1, which closes each quadrilateral.
            for (int k = 0; k < 5; ++k) {
                const auto p = geomdata::node(e, k % 4 + 1);
                x[static_cast<std::size_t>(k)] = coord(p, h, pass, s);
                y[static_cast<std::size_t>(k)] = coord(p, v, pass, s);
            }
            dgCurve(x, y, 5, g.geom_mark_points);
        }
    }
    const bool st = GeomStationsDrawn(g.geom_curve_mode), wl = GeomWaterlinesDrawn(g.geom_curve_mode);
    for (int c = 1; c <= nc; ++c) {
        if (!geomdata::surface_shown(g, c)) continue;
        pen(GeomSurfacePen(c));
        // Each surface gets marker c - 1 while the mesh uses 0, so point marks tell the surfaces
        // apart.
        if (g.geom_mark_points > 0) graphics::dgMarker(c - 1);
        const int ns = geomdata::nsta(c), nw = geomdata::nwl(c);
        std::vector<float> x, y;
        // Each station is one curve running across the waterlines. The waterlines below are drawn
        // from the last one down to the first, each running across the stations.
        if (st) {
            for (int i = 1; i <= ns; ++i) {
                x.clear();
                y.clear();
                for (int j = 1; j <= nw; ++j) {
                    const auto p = geomdata::point(c, i, j);
                    x.push_back(coord(p, h, pass, s));
                    y.push_back(coord(p, v, pass, s));
                }
                dgCurve(x, y, nw, g.geom_mark_points);
            }
        }
        if (wl) {
            for (int j = nw; j >= 1; --j) {
                x.clear();
                y.clear();
                for (int i = 1; i <= ns; ++i) {
                    const auto p = geomdata::point(c, i, j);
                    x.push_back(coord(p, h, pass, s));
                    y.push_back(coord(p, v, pass, s));
                }
                dgCurve(x, y, ns, g.geom_mark_points);
            }
        }
        if (g.geom_normals) {
            pen(1);
            std::array<float, 24> xyz{};
            // GeomSurfaceArrow already applies s to the point, so coord is called with scale 1
            // here to avoid scaling twice; only the pass sign is applied.
            if (GeomSurfaceArrow(c, s, arrow, xyz)) {
                std::array<float, 8> ax{}, ay{};
                for (std::size_t k = 0; k < 8; ++k) {
                    const std::array<float, 3> q{xyz[3 * k], xyz[3 * k + 1], xyz[3 * k + 2]};
                    ax[k] = coord(q, h, pass, 1.0F);
                    ay[k] = coord(q, v, pass, 1.0F);
                }
                dgCurve(ax, ay, 8, 0);
            }
        }
    }
}

// Weight and load points are stored relative to ship 1's CG, so they are shifted by it and scaled
// by s; the reflect pass does not mirror them. Each set also gets a legend row at the top left of
// the window.
void draw_points(const GeomViewState& g, const PlotState& ps, float s) {
    const auto cg1 = geomdata::ship_cg(1);
    const float width = ps.x_axis[2] - ps.x_axis[0], height = ps.y_axis[2] - ps.y_axis[0];
    graphics::dgTextJustify(0.0F, 1.0F);
    for (const geomdata::PointSet& set : geomdata::shown_point_sets(g.geom_points_mode)) {
        graphics::dgMarker(set.marker);
        int index = 0;
        for (const auto& p : set.points) {
            ++index;
            const std::array<float, 3> q{(p[0] + cg1[0]) * s, (p[1] + cg1[1]) * s, (p[2] + cg1[2]) * s};
            const float x = q[static_cast<std::size_t>(g.geom_haxis - 1)], y = q[static_cast<std::size_t>(g.geom_vaxis - 1)];
            marked_point(x, y);
            if (g.geom_number_points > 0) {
                const std::string t = core::fmt("(i3)", index);
                graphics::dgMessage(t, 3, x, y);
            }
        }
        // Legend row n sits n/20 of the height below the top: with y from 0 to 10, row 2 is at 9.
        // The marker is a fiftieth of the width in from the left edge, and the text a
        // twenty-fifth.
        const float y = ps.y_axis[2] - height * static_cast<float>(set.legend_row) / 20.0F;
        marked_point(ps.x_axis[0] + width / 50.0F, y);
        // Justification switches for the legend text and is restored for the next set's point
        // numbers.
        graphics::dgTextJustify(0.0F, 0.5F);
        const std::string_view legend = set.legend;
        graphics::dgMessage(legend, static_cast<int>(legend.size()), ps.x_axis[0] + width / 25.0F, y);
        graphics::dgTextJustify(0.0F, 1.0F);
    }
}

// Using min and max makes the test hold for axes whose limits run in either direction.
bool inside_window(const PlotState& ps, float x, float y) {
    const float x0 = std::min(ps.x_axis[0], ps.x_axis[2]), x1 = std::max(ps.x_axis[0], ps.x_axis[2]);
    const float y0 = std::min(ps.y_axis[0], ps.y_axis[2]), y1 = std::max(ps.y_axis[0], ps.y_axis[2]);
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// The nearest shown geometry point to (x, y) across the view axis: its surface number
// (NCOMP0 + 1 the mesh, 0 none) and the point in output units.
int nearest_point(const GeomViewState& g, float x, float y, std::array<float, 3>& best) {
    const float s = geomdata::lenout();
    const int h = g.geom_haxis, v = g.geom_vaxis;
    int found = 0;
    float dmin = 0.0F;
    auto visit = [&](const std::array<float, 3>& p, int pass, int surface) {
        const std::array<float, 3> q{coord(p, 1, pass, s), coord(p, 2, pass, s), coord(p, 3, pass, s)};
        const float dx = q[static_cast<std::size_t>(h - 1)] - x, dy = q[static_cast<std::size_t>(v - 1)] - y;
        const float d = dx * dx + dy * dy;
        if (found == 0 || d < dmin) {
            found = surface;
            dmin = d;
            best = q;
        }
    };
    const int nc = geomdata::ncomp();
    for (int pass = 1; pass <= g.geom_reflect; ++pass) {
        if (geomdata::mesh_shown(g) && geomdata::has_mesh()) {
            for (int e = 1; e <= geomdata::nelem(); ++e)
                for (int k = 1; k <= 4; ++k) visit(geomdata::node(e, k), pass, nc + 1);
        }
        for (int c = 1; c <= nc; ++c) {
            if (!geomdata::surface_shown(g, c)) continue;
            for (int j = 1; j <= geomdata::nwl(c); ++j)
                for (int i = 1; i <= geomdata::nsta(c); ++i) visit(geomdata::point(c, i, j), pass, c);
        }
    }
    return found;
}

// A label of `value` into the 8 characters of `text` from position `at` (1-based).
void put_label(std::string& text, int at, float value) {
    // RTOLAB fills 8 characters that overwrite the blanks from position at. Positions 2, 11 and 20
    // are the three 8-character gaps of the "(        ,        ,        )" template.
    std::string label(8, ' ');
    core::RTOLAB(value, label, 1e-8F);
    text.replace(static_cast<std::size_t>(at - 1), 8, label.substr(0, 8));
}

// Drops only a pending first zoom corner, with a console note; otherwise nothing happens.
void cancel_zoom() {
    PlotState& ps = plot_state();
    if (!ps.zoom_first_corner) return;
    core::write_line(6, " Zoom aborted");
    ps.zoom_first_corner = false;
}

// A measure snapped to a geometry point survives a change of view; a free click position does not.
void clear_measure_unless_on_point(GeomViewState& g) {
    if (!g.measure_on_point) g.measure_shown = false;
}

}  // namespace

// The steps cascade: a pending fit sets axes_reset, the reset sets axes_fit_size, and the fit size
// step runs FITASPECT. One request therefore runs every later step before drawing, and nothing is
// drawn unless plot_redraw is set.
void GeomRender2D() {
    PlotState& ps = plot_state();
    GeomViewState& g = geom_view_state();
    // A surface index past the count falls back to 0, which shows all surfaces.
    if (g.geom_surface > g.geom_nsurf) g.geom_surface = 0;
    if (!ps.plot_redraw) return;
    if (g.geom_fit_pending) {
        GeomFitLimits();
        g.geom_fit_pending = false;
        ps.axes_reset = true;
    }
    if (ps.axes_reset) {
        ps.axes_zoomed = false;
        ps.axes_reset = false;
        // Looking along X gives horizontal Y and vertical Z; along Y gives X and Z; along Z gives
        // X and Y. The stored limits of those two axes become the window.
        g.geom_haxis = g.geom_view_axis == 1 ? 2 : 1;
        g.geom_vaxis = g.geom_view_axis == 3 ? 2 : 3;
        ps.x_axis = g.geom_axis_limits[static_cast<std::size_t>(g.geom_haxis - 1)];
        ps.y_axis = g.geom_axis_limits[static_cast<std::size_t>(g.geom_vaxis - 1)];
        ps.axes_fit_size = true;
    }
    if (ps.axes_fit_size) {
        // With limit_aspect off, the bounds widen a hundredfold each way: 0.5 and 2 become 0.005
        // and 200.
        g.geom_aspect_bounds = g.geom_limit_aspect
                                   ? std::array<float, 2>{g.geom_min_aspect, g.geom_max_aspect}
                                   : std::array<float, 2>{g.geom_min_aspect / 100.0F, g.geom_max_aspect * 100.0F};
        core::FITASPECT(ps.x_axis[0], ps.x_axis[1], ps.x_axis[2], ps.y_axis[0], ps.y_axis[1], ps.y_axis[2],
                        ps.plot_width, ps.plot_height, g.geom_max_width, g.geom_max_height, g.geom_aspect_bounds[0],
                        g.geom_aspect_bounds[1]);
        ps.axes_fit_size = false;
    }
    // If the page does not open, plot_redraw stays set, so the next call tries to draw again.
    if (!OpenPlotPage(ps.plot_width, ps.plot_height)) return;
    graphics::dgTextHeight(0.25F);
    const std::size_t a = static_cast<std::size_t>(2 * (g.geom_view_axis - 1));
    graphics::dgXAxisTitle(kAxisLetters.substr(a, 1), 1);
    graphics::dgYAxisTitle(kAxisLetters.substr(a + 1, 1), 1);
    GeomSetTitle();
    headings(ps);
    graphics::dgYNumbersVertical(0);
    graphics::dgGraf(ps.x_axis[0], ps.x_axis[1], ps.x_axis[2], ps.y_axis[0], ps.y_axis[1], ps.y_axis[2]);
    graphics::dgOutline();
    if (ps.plot_grid) {
        graphics::dgThickness(0.0F);
        graphics::dgGrid(1, 1);
    }
    const float width = ps.x_axis[2] - ps.x_axis[0], height = ps.y_axis[2] - ps.y_axis[0];
    // Marker size is scaled by 8 / plot_height; text height and line thickness come from the view
    // and plot state.
    graphics::dgMarkerSize(g.geom_symbol_size * 8.0F / ps.plot_height);
    graphics::dgThickness(ps.line_thickness[0]);
    graphics::dgTextHeight(g.geom_text_height);
    // Normal arrows are a twentieth of the window diagonal in graph units: a 30 by 40 window gives
    // 50 / 20 = 2.5.
    const float arrow = std::sqrt(width * width + height * height) / 20.0F;
    const float s = geomdata::lenout();
    // Runs one pass per reflect setting; pass 2 is the mirror image.
    for (int pass = 1; pass <= g.geom_reflect; ++pass) draw_geometry(g, pass, s, arrow);
    // Appendages are drawn once per ship, about that ship's CG, and are not mirrored.
    if (g.geom_appendages) {
        pen(1);
        for (int ship = 1; ship <= geomdata::nship(); ++ship) {
            const config::ShipControl& sh = geomdata::ship(ship);
            const auto cg = geomdata::ship_cg(ship);
            GeomDrawAppendages(sh.NFIN, sh.FINCTR, sh.FINSPV, sh.FINCHV, sh.FINSPAN, sh.FINCHRD, g.geom_haxis,
                               g.geom_vaxis, cg, s, "Fin", g.geom_appendage_labels, false);
            GeomDrawAppendages(sh.NBK, sh.BKCTR, sh.BKSPV, sh.BKCHV, sh.BKSPAN, sh.BKCHRD, g.geom_haxis, g.geom_vaxis,
                               cg, s, "BK", g.geom_appendage_labels, false);
        }
    }
    // Axis option 2 draws both zero lines, 3 only the horizontal line at vertical 0, and 4 only
    // the vertical line at horizontal 0; other options draw neither.
    const bool hline = g.geom_axis_option == 2 || g.geom_axis_option == 3;
    const bool vline = g.geom_axis_option == 2 || g.geom_axis_option == 4;
    if (hline || vline) pen(1);
    if (hline) line(ps.x_axis[0], 0.0F, ps.x_axis[2], 0.0F);
    if (vline) line(0.0F, ps.y_axis[0], 0.0F, ps.y_axis[2]);
    if (g.geom_mark_cg) {
        graphics::dgMarker(15);
        pen(1);
        // Marks the CG of the current ship, scaled but never mirrored.
        const auto cg = geomdata::ship_cg(geomdata::iship());
        const float x = cg[static_cast<std::size_t>(g.geom_haxis - 1)] * s, y = cg[static_cast<std::size_t>(g.geom_vaxis - 1)] * s;
        marked_point(x, y);
        graphics::dgTextJustify(0.0F, 1.0F);
        graphics::dgMessage("C.G.", 4, x, y);
    }
    if (g.geom_points_mode > 0) {
        pen(1);
        draw_points(g, ps, s);
    }
    // The component note appears only with two or more surfaces; index ncomp() + 1 is the
    // unstructured mesh.
    if (ps.plot_annotation && g.geom_nsurf >= 2) {
        graphics::dgClip(1.0F);
        graphics::dgTextHeight(0.15F);
        pen(1);
        graphics::dgTextJustify(0.0F, 1.0F);
        std::string t = "Use s key to plot individual components";
        if (g.geom_surface == geomdata::ncomp() + 1) t = "Unstructured mesh";
        else if (g.geom_surface > 0) t = core::fmt("(a,i3)", "Component", g.geom_surface);
        graphics::dgPageText(t, static_cast<int>(t.size()), 0.0F, -0.5F);
        graphics::dgClip(0.0F);
    }
    graphics::dgThickness(0.0F);
    // A pending first zoom corner shows as a dashed cross-hair across the whole window; dashing is
    // reset afterwards.
    if (ps.zoom_first_corner) {
        pen(1);
        graphics::dgDashLine();
        line(ps.x_axis[0], ps.zoom_corner[1], ps.x_axis[2], ps.zoom_corner[1]);
        line(ps.zoom_corner[0], ps.y_axis[0], ps.zoom_corner[0], ps.y_axis[2]);
        graphics::dgReset("dash", 4);
    }
    if (g.measure_shown) {
        pen(1);
        graphics::dgClip(1.0F);
        graphics::dgTextJustify(1.0F, -0.2F);
        // The measure text is cut at its last non-blank and set at the top right of the page,
        // outside the clip.
        const std::string t = g.measure_text.substr(0, static_cast<std::size_t>(core::LASTNB(g.measure_text)));
        graphics::dgPageText(t, static_cast<int>(t.size()), ps.plot_width - 0.02F, ps.plot_height + 0.02F);
        graphics::dgClip(0.0F);
        const float mx = g.measure_point[static_cast<std::size_t>(g.geom_haxis - 1)];
        const float my = g.measure_point[static_cast<std::size_t>(g.geom_vaxis - 1)];
        // Each horizontal arm is a fiftieth of the width. Each vertical arm is a fiftieth of the
        // height times plot_width / plot_height.
        const float ax = width / 50.0F, ay = height / 50.0F * ps.plot_width / ps.plot_height;
        line(mx - ax, my, mx + ax, my);
        line(mx, my - ay, mx, my + ay);
        if (g.measure_on_point) {
            graphics::dgMarker(0);
            marked_point(mx, my);
        }
    }
    // Finishes the page, flushes the device, then clears the redraw request.
    graphics::dgEndPlotHook(0);
    int status = 0;
    graphics::dgDeviceControl(0, 0, status, -3);
    ps.plot_redraw = false;
}

// Button 3 places or hides the measure mark. Any other button is a zoom click: the first click
// inside the window sets a corner, and the second defines the new window.
void GeomZoom(int button, float x, float y) {
    PlotState& ps = plot_state();
    GeomViewState& g = geom_view_state();
    if (button == 3) {
        cancel_zoom();
        if (!inside_window(ps, x, y)) {
            g.measure_shown = false;
        } else if (!g.measure_nearest) {
            g.measure_point = {0.0F, 0.0F, 0.0F};
            g.measure_point[static_cast<std::size_t>(g.geom_haxis - 1)] = x;
            g.measure_point[static_cast<std::size_t>(g.geom_vaxis - 1)] = y;
            g.measure_text = "(        ,        )";
            put_label(g.measure_text, 2, x);
            put_label(g.measure_text, 11, y);
            g.measure_shown = true;
            g.measure_on_point = false;
        } else {
            std::array<float, 3> p{0.0F, 0.0F, 0.0F};
            // With snapping, the nearest shown geometry point is used and all three coordinates
            // are shown. If nothing is shown, the click is used with 0 along the view axis, and
            // the mark draws no point marker.
            const int found = nearest_point(g, x, y, p);
            if (found == 0) {
                p = {0.0F, 0.0F, 0.0F};
                p[static_cast<std::size_t>(g.geom_haxis - 1)] = x;
                p[static_cast<std::size_t>(g.geom_vaxis - 1)] = y;
            }
            g.measure_point = p;
            g.measure_text = "(        ,        ,        )";
            put_label(g.measure_text, 2, p[0]);
            put_label(g.measure_text, 11, p[1]);
            put_label(g.measure_text, 20, p[2]);
            g.measure_shown = true;
            g.measure_on_point = found != 0;
        }
        ps.plot_redraw = true;
        return;
    }
    if (!ps.zoom_first_corner) {
        if (inside_window(ps, x, y)) {
            ps.zoom_first_corner = true;
            ps.zoom_corner = {x, y};
        } else if (ps.axes_zoomed) {
            ps.axes_reset = true;
        }
    } else if (std::fabs(x - ps.zoom_corner[0]) > 1e-5F && std::fabs(y - ps.zoom_corner[1]) > 1e-5F) {
        ps.x_axis = {std::min(x, ps.zoom_corner[0]), 0.0F, std::max(x, ps.zoom_corner[0])};
        ps.y_axis = {std::min(y, ps.zoom_corner[1]), 0.0F, std::max(y, ps.zoom_corner[1])};
        // The tick step starts at a fifth of the range (2 to 12 gives 2) before dgNiceScale
        // adjusts it.
        ps.x_axis[1] = (ps.x_axis[2] - ps.x_axis[0]) / 5.0F;
        ps.y_axis[1] = (ps.y_axis[2] - ps.y_axis[0]) / 5.0F;
        ps.axes_zoomed = true;
        const float xs = ps.x_axis[1], ys = ps.y_axis[1];
        // The axis with the larger step gets the full maximum size, and the other gets a share in
        // proportion to the steps. In the first branch, x's adjusted step feeds the y share.
        if (xs > ys) {
            graphics::dgNiceScale(ps.x_axis[0], ps.x_axis[1], ps.x_axis[2], g.geom_max_width, 1.0F);
            graphics::dgNiceScale(ps.y_axis[0], ps.y_axis[1], ps.y_axis[2], g.geom_max_width * ys / ps.x_axis[1], 2.0F);
        } else {
            graphics::dgNiceScale(ps.x_axis[0], ps.x_axis[1], ps.x_axis[2], g.geom_max_height * xs / ys, 1.0F);
            graphics::dgNiceScale(ps.y_axis[0], ps.y_axis[1], ps.y_axis[2], g.geom_max_height, 2.0F);
        }
        // The next render re-fits the window to the page aspect.
        ps.axes_fit_size = true;
        ps.zoom_first_corner = false;
    } else {
        core::write_line(6, " Zoom aperture too small - re-select 2nd point");
    }
    ps.plot_redraw = true;
}

namespace {

using namespace geom_keys;

// Each action answers false when the key leaves the view as it was; its row says whether a
// change asks for a redraw (and a refresh of an open "Plot Options").
// Each axis keeps its centre and doubles its range and tick step.
bool back_out_view(int) {
    // Here half holds the full range, so x from 0 to 10 with step 2 becomes -5 to 15 with step 4.
    PlotState& ps = plot_state();
    for (auto* ax : {&ps.x_axis, &ps.y_axis}) {
        const float mid = 0.5F * ((*ax)[0] + (*ax)[2]), half = (*ax)[2] - (*ax)[0];
        *ax = {mid - half, 2.0F * (*ax)[1], mid + half};
    }
    ps.axes_zoomed = true;
    return true;
}

bool color_components_by(int) {
    GeomViewState& g = geom_view_state();
    // In monochrome the key changes nothing yet still answers true, so the view is still redrawn.
    if (!plot_state().plot_color) return true;
    // Cycles 0, 1, 2, 0; the console note is printed only when there are surfaces.
    g.geom_color_by = (g.geom_color_by + 1) % 3;
    if (geomdata::ncomp() > 0) {
        core::write_line(6, g.geom_color_by == 1   ? " Components now colored by index"
                            : g.geom_color_by == 2 ? " Components now colored by type"
                                                   : " Components colored the same");
    }
    return true;
}

bool fit_view(int) {
    GeomFitLimits();
    plot_state().axes_reset = true;
    return true;
}

// Stores the current window as the limits of the two shown axes, so later resets and outside
// clicks return here; its row asks for no redraw.
bool keep_limits(int) {
    PlotState& ps = plot_state();
    GeomViewState& g = geom_view_state();
    g.geom_axis_limits[static_cast<std::size_t>(g.geom_haxis - 1)] = ps.x_axis;
    g.geom_axis_limits[static_cast<std::size_t>(g.geom_vaxis - 1)] = ps.y_axis;
    ps.axes_zoomed = false;
    return true;
}

bool number_points(int) {
    GeomViewState& g = geom_view_state();
    // Point numbers toggle only while points are shown.
    if (g.geom_points_mode > 0) g.geom_number_points = (g.geom_number_points + 1) % 2;
    return true;
}

bool normals(int) {
    GeomViewState& g = geom_view_state();
    // Without surfaces there are no normals: the key answers false and nothing is redrawn.
    if (geomdata::ncomp() == 0) {
        core::write_line(6, " NOTE: surface normals not available for unstructured geometry");
        return false;
    }
    g.geom_normals = !g.geom_normals;
    // The note is printed only while geom_normals_note is set, and the flag is cleared on the
    // first toggle.
    if (g.geom_normals_note) core::write_line(6, " NOTE: ZEMA surface normals should point INTO body");
    g.geom_normals_note = false;
    return true;
}

bool quit_program(int) {
    RequestExit();
    return true;
}

bool redraw(int) { return true; }

// s and ] step to the next surface and on to all of them, [ back.
bool next_surface(int key) {
    GeomViewState& g = geom_view_state();
    // 0 means all surfaces. With 3 surfaces, s and ] cycle 0, 1, 2, 3, 0, and [ goes from 0 back
    // to 3.
    if (key == '[') g.geom_surface = g.geom_surface == 0 ? g.geom_nsurf : g.geom_surface - 1;
    else g.geom_surface = (g.geom_surface + 1) % (g.geom_nsurf + 1);
    return true;
}

bool all_surfaces(int) {
    geom_view_state().geom_surface = 0;
    return true;
}

// 1 with a single surface shows all; 2-9 a surface the geometry has.
bool one_surface(int key) {
    GeomViewState& g = geom_view_state();
    // Key 1 selects surface 1, except with a single surface, where it selects all (0).
    if (key == '1') {
        if (g.geom_nsurf == 1) {
            if (g.geom_surface != 0) g.geom_surface = 0;
        } else {
            g.geom_surface = 1;
        }
        return true;
    }
    // A digit past the surface count is refused: the action answers false, so there is no redraw.
    if (g.geom_nsurf < key - '0') return false;
    g.geom_surface = key - '0';
    return true;
}

bool line_thickness(int) {
    float& t = plot_state().line_thickness[0];
    // Cycles 0, 0.04, 0.08 and back to 0; any other value also returns to 0.
    t = std::fabs(t) < 0.001F ? 0.04F : std::fabs(t - 0.04F) < 0.001F ? 0.08F : 0.0F;
    return true;
}

bool to_3d_view(int) {
    GeomViewState& g = geom_view_state();
    g.geom_view_3d = !g.geom_view_3d;
    clear_measure_unless_on_point(g);
    return true;
}

bool appendage_labels(int) {
    GeomViewState& g = geom_view_state();
    // Cycles 1, 2, 3, 4, 1, but only while appendages are shown.
    if (g.geom_appendages) g.geom_appendage_labels = g.geom_appendage_labels % 4 + 1;
    return true;
}

bool curve_mode(int) {
    GeomViewState& g = geom_view_state();
    // Cycles modes 1, 2, 3, but only when there are surfaces.
    if (geomdata::ncomp() > 0) g.geom_curve_mode = g.geom_curve_mode % 3 + 1;
    return true;
}

// x, y and z look along that axis.
bool view_axis(int key) {
    GeomViewState& g = geom_view_state();
    // 'x', 'y' and 'z' give view axes 1, 2 and 3; axes_reset makes the next render take that
    // projection's stored limits.
    g.geom_view_axis = key - 'x' + 1;
    clear_measure_unless_on_point(g);
    plot_state().axes_reset = true;
    return true;
}

bool double_x_step(int) {
    plot_state().x_axis[1] *= 2.0F;
    return true;
}

bool double_y_step(int) {
    plot_state().y_axis[1] *= 2.0F;
    return true;
}

// The arrows pan by half the range.
bool pan(int key) {
    PlotState& ps = plot_state();
    // 65363 and 65361 move the horizontal axis, 65362 and 65364 the vertical; 65363 and 65362
    // shift the limits up. With x from 0 to 10, 65363 gives 5 to 15.
    const bool across = key == 65363 || key == 65361;
    std::array<float, 3>& a = across ? ps.x_axis : ps.y_axis;
    const float d = 0.5F * (a[2] - a[0]) * (key == 65363 || key == 65362 ? 1.0F : -1.0F);
    a[0] += d;
    a[2] += d;
    ps.axes_zoomed = true;
    return true;
}

// Bit in a row's after field that asks for a redraw after a change.
constexpr unsigned REDRAW = 1;

// Built once, on first use. Rows with after 0 (help, keep_limits, quit_program, window_dump) never
// redraw. No key appears in two rows, so the order of rows does not decide which action runs.
const std::vector<GeomKeyRow>& key_rows() {
    static const std::vector<GeomKeyRow> rows{
        {false, {'a'}, axis_option, REDRAW, {}},
        {false, {'b', 'B'}, back_out_view, REDRAW, {}},
        {false, {'c'}, toggle_color, REDRAW, {}},
        {false, {3}, color_components_by, REDRAW, {}},
        {false, {'e', 'E'}, text_size, REDRAW, {}},
        {false, {'f', 'F'}, fit_view, REDRAW, {}},
        {false, {'g', 'G'}, mark_cg, REDRAW, {}},
        {false, {'h', 'H'}, help, 0, {}},
        {false, {'k', 'K'}, keep_limits, 0, {}},
        {false, {'l'}, points_mode, REDRAW, {}},
        {false, {'L'}, number_points, REDRAW, {}},
        {false, {'m'}, mark_points, REDRAW, {}},
        {false, {'n'}, normals, REDRAW, {}},
        {false, {'p', 'P'}, symbol_size, REDRAW, {}},
        {false, {'q'}, quit_view, REDRAW, {}},
        {false, {'Q', 17}, quit_program, 0, {}},
        {false, {'r'}, redraw, REDRAW, {}},
        {false, {'R', 'Y'}, reflect, REDRAW, {}},
        {false, {18}, reverse_background, REDRAW, {}},
        {false, {'s', ']', '['}, next_surface, REDRAW, {}},
        {false, {'S', '0'}, all_surfaces, REDRAW, {}},
        {false, {'t'}, line_thickness, REDRAW, {}},
        {false, {'T'}, title_mode, REDRAW, {}},
        {false, {'v'}, appendages, REDRAW, {}},
        {false, {'V'}, to_3d_view, REDRAW, {}},
        {false, {22}, appendage_labels, REDRAW, {}},
        {false, {'w'}, curve_mode, REDRAW, {}},
        {false, {'W'}, window_dump, 0, {}},
        {false, {'x', 'y', 'z'}, view_axis, REDRAW, {}},
        {false, {24}, double_x_step, REDRAW, {}},
        {false, {25}, double_y_step, REDRAW, {}},
        {false, {'1', '2', '3', '4', '5', '6', '7', '8', '9'}, one_surface, REDRAW, {}},
        {false, {27}, remove_measure, REDRAW, {}},
        {false, {65361, 65362, 65363, 65364}, pan, REDRAW, {}},
    };
    return rows;
}

}  // namespace

std::span<const GeomKeyRow> GeomKeyRows2D() { return key_rows(); }

// Any key first drops a pending zoom corner, and menu text keys are consumed before the table.
// Nothing is redrawn when no row matches, the action answers false or the row lacks REDRAW.
void GeomKeyboard2D(int key) {
    cancel_zoom();
    if (MenuTextKey(key, false)) return;
    const GeomKeyRow* row = FindKeyRow(GeomKeyRows2D(), false, key);
    if (row == nullptr || !row->act(key) || (row->after & REDRAW) == 0) return;
    plot_state().plot_redraw = true;
    OpenPlotMenu(PlotMenu::Options, 0);  // an open "Plot Options" shows the change
}

}  // namespace zeview::plots
