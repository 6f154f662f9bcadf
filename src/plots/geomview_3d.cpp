// geomview_3d.cpp: the 3-D geometry view through KG3D: curves or shaded panels of the
// surfaces and the mesh, normals, appendages, axes, the CG and the weight and load points,
// picking clicks and the keys.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"
#include "graphics/graphics.hpp"
#include "graphics/menu.hpp"
#include "graphics/kg3d.hpp"
#include "plots/geomview.hpp"
#include "plots/geomview_data.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "records/stats.hpp"

namespace zeview::plots {
namespace {

using graphics::kg3dLine;
using graphics::kg3dPanel;

void pen(int index) {
    if (plot_state().plot_color) graphics::kg3dPen(index);
}

// Point p of the pass (Y mirrored in pass 2) in output units, appended to xyz.
void put(std::vector<float>& xyz, const std::array<float, 3>& p, int pass, float s) {
    xyz.push_back(p[0] * s);
    xyz.push_back((pass == 2 ? -p[1] : p[1]) * s);
    xyz.push_back(p[2] * s);
}

void marked_point(const std::array<float, 3>& p) {
    const std::array<float, 3> q = p;
    kg3dLine(q, 1, 1);
}

void draw_geometry(const GeomViewState& g, int pass, float s, float arrow) {
    std::vector<float> xyz;
    const int nc = geomdata::ncomp();
    if (geomdata::mesh_shown(g) && geomdata::has_mesh()) {
        pen(3);
        if (g.geom_mark_points > 0) graphics::kg3dMarker(0);
        static constexpr std::array<int, 5> kFirst{1, 4, 3, 2, 1}, kSecond{1, 2, 3, 4, 1};
        const auto& order = pass == 1 ? kFirst : kSecond;
        for (int e = 1; e <= geomdata::nelem(); ++e) {
            xyz.clear();
            for (const int k : order) put(xyz, geomdata::node(e, k), pass, s);
            if (g.geom_solid) kg3dPanel(xyz, 5, g.geom_outline);
            else kg3dLine(xyz, 5, g.geom_mark_points);
        }
    }
    const bool st = GeomStationsDrawn(g.geom_curve_mode), wl = GeomWaterlinesDrawn(g.geom_curve_mode);
    for (int c = 1; c <= nc; ++c) {
        if (!geomdata::surface_shown(g, c)) continue;
        pen(GeomSurfacePen(c));
        if (g.geom_mark_points > 0) graphics::kg3dMarker(c - 1);
        const int ns = geomdata::nsta(c), nw = geomdata::nwl(c);
        if (g.geom_solid) {
            for (int i = 1; i < ns; ++i) {
                for (int j = 1; j < nw; ++j) {
                    xyz.clear();
                    const std::array<std::array<int, 2>, 5> first{{{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}, {i, j}}};
                    const std::array<std::array<int, 2>, 5> second{{{i, j}, {i, j + 1}, {i + 1, j + 1}, {i + 1, j}, {i, j}}};
                    for (const auto& ij : pass == 1 ? first : second) put(xyz, geomdata::point(c, ij[0], ij[1]), pass, s);
                    kg3dPanel(xyz, 5, g.geom_outline);
                }
            }
        } else {
            if (st) {
                for (int i = 1; i <= ns; ++i) {
                    xyz.clear();
                    for (int j = 1; j <= nw; ++j) put(xyz, geomdata::point(c, i, j), pass, s);
                    kg3dLine(xyz, nw, g.geom_mark_points);
                }
            }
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
            if (GeomSurfaceArrow(c, s, arrow, a)) {
                if (pass == 2)
                    for (std::size_t k = 0; k < 8; ++k) a[3 * k + 1] = -a[3 * k + 1];
                kg3dLine(a, 8, 0);
            }
        }
    }
}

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
            if (g.geom_number_points > 0) graphics::kg3dText(core::fmt("(i3)", index), 3, q);
        }
        const float y = g.geom_points_mode > 3 && set.legend_row == 3 ? 0.075F : 0.025F;
        graphics::kg3dTextJustify(1.0F, 0.5F);
        const std::string_view legend = set.legend;
        graphics::kg3dScreenText(legend, static_cast<int>(legend.size()), 0.95F, y);
        const std::array<float, 2> m{0.975F, y};
        graphics::kg3dLine2D(m, 1, 1);
    }
}

void measure_label(std::string& text, int at, float value) {
    std::string label(8, ' ');
    core::RTOLAB(value, label, 1e-8F);
    text.replace(static_cast<std::size_t>(at - 1), 8, label.substr(0, 8));
}

}  // namespace

void GeomRender3D() {
    PlotState& ps = plot_state();
    GeomViewState& g = geom_view_state();
    if (!ps.plot_redraw) return;
    if (!g.kg3d_frame_open) {
        int status = 0;
        graphics::kg3dNewFrame(status);
        if (status == 0) {
            PlotGraphicsUnavailable();
            return;
        }
        g.kg3d_frame_open = true;
    }
    if (g.geom_surface > g.geom_nsurf) g.geom_surface = 0;
    if (g.geom_fit3d_pending) {
        GeomFitLimits();
        g.geom_fit3d_pending = false;
    }
    graphics::kg3dInit();
    int back = -1;
    if (g.geom_backface) graphics::KG3DPENSET(back, 0.3F, 0.3F, 0.3F);
    graphics::kg3dShadeBase(g.geom_backface ? back : -1);
    graphics::kg3dZbufMode(g.geom_zbuffer_wire || g.geom_solid);
    graphics::kg3dShadeMode(g.geom_solid && g.geom_shading ? 10 : -1);
    graphics::kg3dView(g.geom_view_center, g.geom_view_radius, g.geom_azimuth, g.geom_elevation, 3, g.geom_view_angle,
                       g.geom_ortho);
    const float h = g.geom_text_height * 0.125F;
    graphics::kg3dMarkerSize(g.geom_symbol_size * 0.5F);
    graphics::kg3dThickness(ps.line_thickness[0]);
    graphics::kg3dTextHeight(h);
    if (ps.plot_title_mode >= 1 && ps.plot_title_mode <= 3) {
        const std::string& label = stats::current_record().label;
        const std::string file = label.empty() ? std::string(" ") : label;
        GeomSetTitle();
        const std::string& title = plot_labels().qnt_title;
        graphics::kg3dPen(1);
        graphics::kg3dTextJustify(0.5F, 1.0F);
        graphics::kg3dTextHeight(1.5F * h);
        if (ps.plot_title_mode == 1) {
            graphics::kg3dScreenText(file, 0, 0.5F, 0.99F);
            graphics::kg3dScreenText(title, 0, 0.5F, 0.99F - 2.0F * h);
        } else {
            graphics::kg3dScreenText(ps.plot_title_mode == 2 ? file : title, 0, 0.5F, 0.99F);
        }
        graphics::kg3dTextHeight(h);
    }
    const float arrow = g.geom_view_radius / 20.0F;
    const float s = geomdata::lenout();
    for (int pass = 1; pass <= g.geom_reflect; ++pass) draw_geometry(g, pass, s, arrow);
    if (g.geom_appendages) {
        graphics::kg3dPen(1);
        for (int ship = 1; ship <= geomdata::nship(); ++ship) {
            const config::ShipControl& sh = geomdata::ship(ship);
            const auto cg = geomdata::ship_cg(ship);
            GeomDrawAppendages(sh.NFIN, sh.FINCTR, sh.FINSPV, sh.FINCHV, sh.FINSPAN, sh.FINCHRD, 0, 0, cg, s, "Fin",
                               g.geom_appendage_labels, g.geom_appendage_fill);
            GeomDrawAppendages(sh.NBK, sh.BKCTR, sh.BKSPV, sh.BKCHV, sh.BKSPAN, sh.BKCHRD, 0, 0, cg, s, "BK",
                               g.geom_appendage_labels, g.geom_appendage_fill);
        }
    }
    static constexpr std::array<int, 5> kStyle{0, 0, 1, 3, 4};
    const int style = g.geom_axis_option >= 1 && g.geom_axis_option <= 4 ? kStyle[static_cast<std::size_t>(g.geom_axis_option)] : 0;
    if (style != 0) {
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
        if (g.geom_surface == geomdata::ncomp() + 1) t = "Unstructured mesh";
        else if (g.geom_surface > 0) t = core::fmt("(a,i3)", "Component", g.geom_surface);
        graphics::kg3dScreenText(t, 0, 0.05F, 0.05F);
    }
    if (g.measure_shown) {
        graphics::kg3dPen(1);
        graphics::kg3dTextJustify(0.0F, -0.2F);
        graphics::kg3dScreenText(g.measure_text, 0, 0.02F, 1.5F * h + 0.02F);
        graphics::kg3dMarker(1);
        kg3dLine(g.measure_point, 1, -1);
    }
    graphics::kg3dDrawZbuf();
    ps.plot_redraw = false;
}

void GeomPickPoint(int button, float x, float y) {
    GeomViewState& g = geom_view_state();
    if (button == 1 || button == 3) {
        int index = 0;
        float px = 0.0F, py = 0.0F, pz = 0.0F;
        graphics::kg3dPick(x, y, index, px, py, pz);
        if (index > 0) {
            if (button == 1) {
                g.geom_view_center = {px, py, pz};
            } else {
                g.measure_point = {px, py, pz};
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
        const float t = 2.0F * (fy - 0.5F);
        g.geom_view_radius *= std::pow(1.414F, t);
    }
    plot_state().plot_redraw = true;
}

void GeomKeyboard3D(int key) {
    PlotState& ps = plot_state();
    GeomViewState& g = geom_view_state();
    if (ps.zoom_first_corner) {
        core::write_line(6, " Center/scale aborted");
        ps.zoom_first_corner = false;
    }
    if (MenuTextKey(key, false)) return;
    bool redraw = true;
    const float r10 = g.geom_view_radius / 10.0F;
    switch (key) {
    case 'a': g.geom_axis_option = g.geom_axis_option % 4 + 1; break;
    case 'b':
    case 'B':
    case '-': g.geom_view_radius *= 1.414F; break;
    case '+': g.geom_view_radius /= 1.414F; break;
    case 2:
        if (!g.geom_solid) {
            redraw = false;
            break;
        }
        g.geom_backface = !g.geom_backface;
        if (g.geom_backface && g.geom_backface_note) {
            core::write_line(6, " NOTE: Panel sides facing away from fluid domain are colored grey");
            g.geom_backface_note = false;
        }
        break;
    case 'c': ps.plot_color = !ps.plot_color; break;
    case 'e': g.geom_text_height /= 1.1F; break;
    case 'E': g.geom_text_height *= 1.1F; break;
    case 'f':
    case 'F': GeomFitLimits(); break;
    case 'g':
    case 'G': g.geom_mark_cg = !g.geom_mark_cg; break;
    case 'h':
        ShowHelpWindowOf(GeomHelp);
        redraw = false;
        break;
    case 'H':
        GeomHelp(6);
        redraw = false;
        break;
    case 'l': g.geom_points_mode = GeomNextPointsMode(g.geom_points_mode); break;
    case 'L':
        if (g.geom_points_mode > 0) g.geom_number_points = (g.geom_number_points + 1) % 2;
        else redraw = false;
        break;
    case 12:
        if (g.geom_solid) g.geom_shading = !g.geom_shading;
        else redraw = false;
        break;
    case 'm': g.geom_mark_points = 1 - g.geom_mark_points; break;
    case 15:
        if (g.geom_solid) g.geom_outline = -g.geom_outline;
        else redraw = false;
        break;
    case 'p': g.geom_symbol_size /= 1.414F; break;
    case 'P': g.geom_symbol_size *= 1.414F; break;
    case 16: g.geom_ortho = !g.geom_ortho; break;
    case 'q':
    case 'Q': ps.change_module = 0; break;
    case 'r': break;
    case 18: graphics::glgksToggleReverse(); break;
    case 'R': g.geom_reflect = 3 - g.geom_reflect; break;
    case 19: g.geom_solid = !g.geom_solid; break;
    case 'T': ps.plot_title_mode = (ps.plot_title_mode + 1) % 4; break;
    case 'V':
        g.geom_view_3d = !g.geom_view_3d;
        if (!g.measure_on_point) g.measure_shown = false;
        break;
    case 'v': g.geom_appendages = !g.geom_appendages; break;
    case 22:
        if (!g.geom_appendages) break;
        if (g.geom_appendage_labels == 4 && !g.geom_appendage_fill) {
            g.geom_appendage_fill = true;
        } else if (g.geom_appendage_labels == 4) {
            g.geom_appendage_fill = false;
            g.geom_appendage_labels = 1;
        } else {
            g.geom_appendage_labels = g.geom_appendage_labels % 4 + 1;
        }
        break;
    case 'W':
        graphics::GKSDUMP(-1);
        redraw = false;
        break;
    case 'w':
        if (geomdata::ncomp() > 0 && !g.geom_solid) g.geom_curve_mode = g.geom_curve_mode % 3 + 1;
        break;
    case 'x': g.geom_view_center[0] += r10; break;
    case 'X': g.geom_view_center[0] -= r10; break;
    case 'y': g.geom_view_center[1] += r10; break;
    case 'Y': g.geom_view_center[1] -= r10; break;
    case 'z': g.geom_view_center[2] += r10; break;
    case 'Z': g.geom_view_center[2] -= r10; break;
    case 26:
        g.geom_zbuffer_wire = !g.geom_zbuffer_wire;
        core::write_line(6, g.geom_zbuffer_wire ? " Z-buffering is ENABLED for wireframe plots"
                                                : " Z-buffering is DISABLED for wireframe plots");
        break;
    case '{':
        g.geom_view_angle /= 1.1F;
        g.geom_view_radius *= 1.1F;
        break;
    case '}':
        g.geom_view_radius /= 1.1F;
        g.geom_view_angle *= 1.1F;
        break;
    case 27:
        if (g.measure_shown) g.measure_shown = false;
        else redraw = false;
        break;
    case 65363:
        g.geom_azimuth += g.geom_rotate_step;
        if (g.geom_azimuth >= 360.0F) g.geom_azimuth -= 360.0F;
        break;
    case 65361:
        g.geom_azimuth -= g.geom_rotate_step;
        if (g.geom_azimuth < -180.0F) g.geom_azimuth += 360.0F;
        break;
    case 65362: g.geom_elevation = std::min(g.geom_elevation + g.geom_rotate_step, 90.0F); break;
    case 65364: g.geom_elevation = std::max(g.geom_elevation - g.geom_rotate_step, -90.0F); break;
    default:
        if (key == 3 || (key >= '0' && key <= '9') || key == 'n' || key == 's' || key == 'S' || key == '[' ||
            key == ']') {
            // As in the 2-D view.
            GeomKeyboard2D(key);
            return;
        }
        redraw = false;
        break;
    }
    if (redraw) {
        ps.plot_redraw = true;
        OpenPlotMenu(PlotMenu::Options, 0);  // an open "Plot Options" shows the change
    }
}

}  // namespace zeview::plots
