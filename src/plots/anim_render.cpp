// anim_render.cpp: one frame of the motion animation: camera, lights, the hull and sea
// display lists, the rudders, the marked point, the track, and in a flat projection over
// the scene the time and title, the time-history graphs and the pop-up.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "config/config.hpp"
#include "config/geometry.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"
#include "graphics/backend.hpp"
#include "graphics/grafks.hpp"
#include "graphics/graphics.hpp"
#include "outfile/outfile.hpp"
#include "plots/animation.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "records/stats.hpp"

namespace zeview::plots {
namespace {

using graphics::Backend;
using graphics::Primitive;
using Cap = graphics::Backend::Capability;
using Vec3 = std::array<float, 3>;

// Steps are 1-based into the stored positions, and outside the stored range all six values are
// zero. AnimRender uses entries 0 and 1 as the ship's x and y.
std::array<float, 6> motion_at(int step) {
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    if (step < 1 || static_cast<std::size_t>(step) > st.cg_position.size()) return {};
    return st.cg_position[static_cast<std::size_t>(step - 1)];
}

// Gives the stored time of a 1-based step, or 0 outside the stored range.
float time_at(int step) {
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    if (step < 1 || static_cast<std::size_t>(step) > st.step_time.size()) return 0.0F;
    return st.step_time[static_cast<std::size_t>(step - 1)];
}

// Gives the rudder angle for a 1-based ship and step, or 0 when either is out of range.
float rudder_angle_at(int step, int ship) {
    const outfile::ShipValues& r = stats::current_record().store.rudder_angle;
    if (ship < 1 || ship > r.nship() || step < 1 || step > r.nsteps()) return 0.0F;
    return r(ship, step);
}

void hull_list(Backend& b, const AnimOptions& o, float thickness) {
    const AnimScene& sc = anim_scene();
    const config::UnstructuredGeometry& u = config::unstructured_geometry();
    const bool sym = config::control_data().SYMINP == 1;
    const bool solid = o.anim_solid_hull, shade = solid && o.anim_shading;
    b.scene_new_list(anim_hull_list);
    if (solid) {
        b.scene_color(0.8F, 0.0F, 0.0F, 1.0F);
        if (shade) b.scene_enable(Cap::Lighting, true);
    } else {
        b.scene_color(1.0F, 0.0F, 0.0F, 1.0F);
        b.line_width(25.0F * thickness + 1.0F);
    }
    const std::size_t nn = sc.mesh_nodes.size();
    // Mesh node ids are 1-based, and an id out of range yields the origin.
    auto node = [&](int id) -> Vec3 {
        return id >= 1 && static_cast<std::size_t>(id) <= nn ? sc.mesh_nodes[static_cast<std::size_t>(id - 1)] : Vec3{};
    };
    for (std::size_t e = 0; e < sc.mesh_normals.size(); ++e) {
        const config::Corners& c = u.IFEELEM[e];
        const Vec3& n = sc.mesh_normals[e];
        for (int pass = 1; pass <= (sym ? 2 : 1); ++pass) {
            const float m = pass == 2 ? -1.0F : 1.0F;
            // Pass 1: d, c, b and a when it differs from d; the mirror a, b, c and d.
            std::array<int, 5> ids{};
            int k = 0;
            if (pass == 1) {
                ids = {c[3], c[2], c[1], c[0], 0};
                // Equal first and last corners mark a triangle: corners {5, 6, 7, 5} give 5, 7, 6
                // on the first pass.
                k = c[0] != c[3] ? 4 : 3;
            } else {
                // Mirroring in y reverses a face's winding, and listing the corners in the
                // opposite order on this pass restores it.
                ids = {c[0], c[1], c[2], c[3], 0};
                k = c[3] != c[0] ? 4 : 3;
            }
            b.begin(solid ? Primitive::Polygon : Primitive::LineStrip);
            // Each element has one normal, whose y is negated on the mirror pass like the
            // vertices.
            if (shade) b.scene_normal(n[0], m * n[1], n[2]);
            for (int i = 0; i < k; ++i) {
                const Vec3 p = node(ids[static_cast<std::size_t>(i)]);
                b.scene_vertex(p[0], m * p[1], p[2]);
            }
            // Line strips repeat the first vertex to close the outline.
            if (!solid) {
                const Vec3 p = node(ids[0]);
                b.scene_vertex(p[0], m * p[1], p[2]);
            }
            b.end();
        }
    }
    // A component is a grid of ns stations by nw waterlines, with point (i, j) at (j-1)·ns +
    // (i-1): with ns 10, point (3, 2) is entry 12.
    for (int c = 0; c < sc.ncomp; ++c) {
        const int ns = sc.KSTA[static_cast<std::size_t>(c)], nw = sc.KWL[static_cast<std::size_t>(c)];
        const auto& pts = sc.comp_points[static_cast<std::size_t>(c)];
        const auto& nrm = sc.comp_normals[static_cast<std::size_t>(c)];
        auto idx = [&](int i, int j) { return static_cast<std::size_t>((j - 1) * ns + (i - 1)); };
        for (int pass = 1; pass <= (sym ? 2 : 1); ++pass) {
            const float m = pass == 2 ? -1.0F : 1.0F;
            auto put = [&](int i, int j) {
                const std::size_t p = idx(i, j);
                if (shade) b.scene_normal(nrm[p][0], m * nrm[p][1], nrm[p][2]);
                b.scene_vertex(pts[p][0], m * pts[p][1], pts[p][2]);
            };
            // Solid components get one quad per cell, and the mirror pass lists the corners in
            // reverse for the same winding reason as the mesh.
            if (solid) {
                for (int i = 1; i < ns; ++i) {
                    for (int j = 1; j < nw; ++j) {
                        b.begin(Primitive::Polygon);
                        if (pass == 1) {
                            put(i, j), put(i + 1, j), put(i + 1, j + 1), put(i, j + 1);
                        } else {
                            put(i, j), put(i, j + 1), put(i + 1, j + 1), put(i + 1, j);
                        }
                        b.end();
                    }
                }
            } else {
                for (int i = 1; i <= ns; ++i) {
                    b.begin(Primitive::LineStrip);
                    for (int j = 1; j <= nw; ++j) put(i, j);
                    b.end();
                }
                for (int j = 1; j <= nw; ++j) {
                    b.begin(Primitive::LineStrip);
                    for (int i = 1; i <= ns; ++i) put(i, j);
                    b.end();
                }
            }
        }
    }
    // Lighting is switched off inside the list, so replaying the list does not leave lighting on
    // for what follows.
    if (shade) b.scene_enable(Cap::Lighting, false);
    b.scene_end_list();
}

// Records the sea display list on the nx by ny surface, with point (i, j) at (j-1)·nx + (i-1):
// either a cyan wire grid, or blue quads whose alpha is the opacity setting, lit when shading is
// on. AnimRender replays it with blending enabled.
void sea_list(Backend& b, const AnimOptions& o, float thickness) {
    const AnimScene& sc = anim_scene();
    const bool shade = o.anim_shading;
    b.scene_new_list(anim_sea_list);
    const int nx = sc.sea_nx, ny = sc.sea_ny;
    auto at = [&](int i, int j) { return static_cast<std::size_t>((j - 1) * nx + (i - 1)); };
    if (!o.anim_solid_sea) {
        b.scene_color(0.0F, 1.0F, 1.0F, 1.0F);
        b.line_width(25.0F * thickness + 1.0F);
        for (int i = 1; i <= nx; ++i) {
            b.begin(Primitive::LineStrip);
            for (int j = 1; j <= ny; ++j) {
                const Vec3& p = sc.sea_surface[at(i, j)];
                b.scene_vertex(p[0], p[1], p[2]);
            }
            b.end();
        }
        for (int j = 1; j <= ny; ++j) {
            b.begin(Primitive::LineStrip);
            for (int i = 1; i <= nx; ++i) {
                const Vec3& p = sc.sea_surface[at(i, j)];
                b.scene_vertex(p[0], p[1], p[2]);
            }
            b.end();
        }
    } else {
        if (shade) b.scene_enable(Cap::Lighting, true);
        b.scene_color(0.0F, 0.0F, 1.0F, o.anim_opacity);
        for (int i = 1; i < nx; ++i) {
            for (int j = 1; j < ny; ++j) {
                b.begin(Primitive::Polygon);
                for (const auto& [ii, jj] : {std::pair{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}}) {
                    const std::size_t p = at(ii, jj);
                    if (shade) b.scene_normal(sc.sea_normals[p][0], sc.sea_normals[p][1], sc.sea_normals[p][2]);
                    b.scene_vertex(sc.sea_surface[p][0], sc.sea_surface[p][1], sc.sea_surface[p][2]);
                }
                b.end();
            }
        }
        if (shade) b.scene_enable(Cap::Lighting, false);
    }
    b.scene_end_list();
}

void closed_box(Backend& b, float x0, float y0, float x1, float y1, bool fill) {
    b.begin(fill ? Primitive::Polygon : Primitive::LineStrip);
    b.scene_vertex(x0, y0, 0.0F);
    b.scene_vertex(x0, y1, 0.0F);
    b.scene_vertex(x1, y1, 0.0F);
    b.scene_vertex(x1, y0, 0.0F);
    if (!fill) b.scene_vertex(x0, y0, 0.0F);
    b.end();
}

// RTOLAB6 fills a 20-character buffer and reports the length used, which is clamped to 0..20 here
// before cutting.
std::string axis_value_label(float v) {
    std::string t(20, ' ');
    int n = 0;
    core::RTOLAB6(v, t, 1e-5F, n);
    return t.substr(0, static_cast<std::size_t>(std::clamp(n, 0, 20)));
}

// Draws, in overlay coordinates, each of the four time-history graphs that is switched on: an
// optional blanking fill, the frame and axis labels in the foreground colour, a zero line, the
// curve, the current-step marker and value, and a time bar. Limits are stored as xmin, ymin, xmax,
// ymax.
void overlay_graphs(Backend& b, const std::array<float, 3>& fg, bool light, float t, int w, int h, double top) {
    const AnimOverlays& ov = anim_overlays();
    const RunModeState& rm = run_mode_state();
    const int first = stats::current_record().store.first_step;
    const int inc = std::max(1, outfile::output_header().step_increment);
    for (std::size_t k = 0; k < 4; ++k) {
        if (!ov.anim_overlay_on[k]) continue;
        const float x0 = ov.anim_overlay_pos[k][0], y0 = ov.anim_overlay_pos[k][1];
        const float bw = ov.anim_overlay_size[k][0], bh = ov.anim_overlay_size[k][1];
        const float x1 = x0 + bw, y1 = y0 + bh;
        const auto& lim = ov.anim_overlay_limits[k];
        const float xmin = lim[0], ymin = lim[1], xmax = lim[2], ymax = lim[3];
        const float X = xmax - xmin, Y = ymax - ymin;
        if (ov.anim_overlay_blank[k]) {
            // The blanking fill is white on a light background and black otherwise.
            const float c = light ? 1.0F : 0.0F;
            b.scene_color(c, c, c, 1.0F);
            closed_box(b, x0, y0, x1, y1, true);
        }
        b.scene_color(fg[0], fg[1], fg[2], 1.0F);
        b.line_width(ov.anim_overlay_frame_thick * 25.0F * ov.anim_overlay_thickness + 1.0F);
        closed_box(b, x0, y0, x1, y1, false);
        AnimDrawString(axis_value_label(ymin), x0 - 0.01F, y0, 1.0F, 0.0F, w, h, 1.0, top);
        AnimDrawString(axis_value_label(ymax), x0 - 0.01F, y1, 1.0F, 0.5F, w, h, 1.0, top);
        AnimDrawString(axis_value_label(xmin), x0, y0, 0.4F, 1.0F, w, h, 1.0, top);
        AnimDrawString(axis_value_label(xmax), x1, y0, 0.4F, 1.0F, w, h, 1.0, top);
        // A zero line is drawn only when 0 lies strictly inside the y range: ymin -2, ymax 6 and
        // height 0.4 put it 0.1 above the frame's bottom.
        if (ymin < 0.0F && 0.0F < ymax) {
            const float yz = y0 + (-ymin / Y) * bh;
            b.begin(Primitive::LineStrip);
            b.scene_vertex(x0, yz, 0.0F);
            b.scene_vertex(x1, yz, 0.0F);
            b.end();
            AnimDrawString(" 0.0", x0 - 0.01F, yz, 1.0F, 0.25F, w, h, 1.0, top);
        }
        AnimDrawString(ov.anim_overlay_label[k], 0.5F * (x0 + x1), y1, 0.5F, -0.25F, w, h, 1.0, top);
        // Curve colour indices are stored from 0 and passed one higher.
        graphics::glgksSetColor(ov.anim_overlay_color[k] + 1);
        b.line_width(ov.anim_overlay_thickness * 25.0F + 1.0F);
        const float s = ov.anim_overlay_scroll[k] ? t : 0.0F;
        // Graph k's points start at k times the per-graph allocation in the shared x and y arrays.
        const std::size_t base = k * static_cast<std::size_t>(ov.anim_overlay_alloc);
        // Maps the 1-based point i into the frame and answers whether it lands inside (x edges
        // included, y edges not); points outside are left out, so the strip joins the points on
        // either side directly.
        auto place = [&](int i, float& xv, float& yv) {
            xv = ((ov.anim_overlay_x[base + static_cast<std::size_t>(i - 1)] - xmin - s) / X) * bw + x0;
            yv = ((ov.anim_overlay_y[base + static_cast<std::size_t>(i - 1)] - ymin) / Y) * bh + y0;
            return x0 <= xv && xv <= x1 && y0 < yv && yv < y1;
        };
        b.begin(Primitive::LineStrip);
        for (int i = 1; i <= ov.anim_overlay_npts[k]; ++i) {
            float xv = 0.0F, yv = 0.0F;
            if (place(i, xv, yv)) b.scene_vertex(xv, yv, 0.0F);
        }
        b.end();
        // Finds the graph point of the current step by counting stored steps in the output
        // increment: first step 1, increment 5 and step 21 give point 5.
        const int p = (rm.run_step - first) / inc + 1;
        const bool have_p = p >= 1 && p <= ov.anim_overlay_npts[k];
        if (have_p && ov.anim_overlay_mark[k]) {
            float xv = 0.0F, yv = 0.0F;
            if (place(p, xv, yv)) closed_box(b, xv - 0.005F, yv - 0.005F, xv + 0.005F, yv + 0.005F, false);
        }
        if (have_p && ov.anim_overlay_value[k]) {
            const float v = ov.anim_overlay_y[base + static_cast<std::size_t>(p - 1)];
            AnimDrawString(axis_value_label(v), x1, y1, 1.0F, -0.25F, w, h, 1.0, top);
        }
        if (ov.anim_overlay_tbar[k]) {
            b.scene_color(fg[0], fg[1], fg[2], 1.0F);
            // A scrolling graph shifts its data left by the current time, so its bar stays where x
            // is 0, halfway across for limits -10 to 10; otherwise the bar sits at the current
            // time.
            const float xb = ov.anim_overlay_scroll[k] ? x0 + bw * (-xmin) / X : x0 + bw * (t - xmin) / X;
            b.begin(Primitive::LineStrip);
            b.scene_vertex(xb, y0, 0.0F);
            b.scene_vertex(xb, y1, 0.0F);
            b.end();
        }
    }
}

}  // namespace

// Draws TEXT without trailing blanks, skipping it when nothing or a single space is left. TW and
// TH are its size in overlay units from the 9 × 15 pixel font, and FX and FY are the fractions of
// them moved left and down: 0 starts at X, 0.5 centres and 1 ends there. Four characters at width
// 800 and right 1 are 0.09 wide, so FX 1 starts them 0.09 left of X.
void AnimDrawString(std::string_view text, float x, float y, float fx, float fy, int w, int h, double right,
                    double top) {
    const std::size_t n = static_cast<std::size_t>(core::LASTNB(text));
    const std::string_view shown = text.substr(0, std::min(n, text.size()));
    if (shown.empty() || (shown.size() == 1 && shown[0] == ' ')) return;
    const float tw = static_cast<float>(shown.size()) * 9.0F / static_cast<float>(w) * 2.0F * static_cast<float>(right);
    const float th = 15.0F / static_cast<float>(h) * static_cast<float>(top + right);
    graphics::backend().bitmap_text(x - fx * tw, y - fy * th, graphics::BitmapFont::Fixed9x15, shown);
}

// Draws a frame only when a handler or a step change raised one of the six flags, and clears them
// all at the end. The sea surface, sea list, ship matrix and hull list are each rebuilt only under
// their own flags and reused otherwise.
void AnimRender() {
    PlotState& ps = plot_state();
    AnimOptions& o = anim_options();
    RunModeState& rm = run_mode_state();
    if (!ps.plot_redraw && !o.anim_hull_dirty && !o.anim_sea_dirty && !rm.anim_step_changed && !o.anim_view_changed &&
        !o.anim_grid_changed) {
        return;
    }
    const int step = rm.run_step;
    ApplyBackgroundRequest();
    int status = 0;
    graphics::dgDeviceControl(0, 0, status, 1);
    graphics::dgDeviceControl(0, 0, status, 2);
    graphics::dgNoBorder();
    // Clicks arrive in normalised device coordinates (AnimMouse makes window fractions of them).
    graphics::GSELNT(0);
    Backend& b = graphics::backend();
    // BG receives the clear colour, which is later used to pick the foreground.
    std::array<float, 3> bg{};
    b.scene_clear_value(bg);
    const bool lit = (o.anim_solid_hull || o.anim_solid_sea) && o.anim_shading;
    if (lit) {
        b.scene_enable(Cap::SmoothShading, true);
        b.scene_enable(Cap::Normalize, true);
        b.scene_enable(Cap::Light0, true);
    }
    b.scene_enable(Cap::DepthTest, true);
    int w = 1, h = 1;
    graphics::glgksDisplaySize(w, h);
    w = std::max(w, 1);
    h = std::max(h, 1);
    // The view centre follows the ship's x and y at this step, but not its z.
    const std::array<float, 6> P = motion_at(step);
    const Vec3 c{o.anim_view_center[0] + P[0], o.anim_view_center[1] + P[1], o.anim_view_center[2]};
    const float dpr = outfile::output_header().deg_per_rad;
    // Angles are in degrees, and the elevation is kept off ±90 so the view direction never lines
    // up with the up vector (0, 0, 1) given to look_at. Azimuth 90 and elevation 0 put the eye R
    // along +y from the centre.
    const float A = o.anim_azimuth / dpr, E = std::clamp(o.anim_elevation, -89.9F, 89.9F) / dpr;
    const float R = o.anim_view_radius;
    const Vec3 dir{std::cos(A) * std::cos(E), std::sin(A) * std::cos(E), std::sin(E)};
    const Vec3 eye{c[0] + R * dir[0], c[1] + R * dir[1], c[2] + R * dir[2]};
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    if (!o.anim_ortho) {
        // Near and far planes scale with the radius: R 60 gives 0.6 and 50000.
        b.scene_perspective(o.anim_aperture, aspect, R / 100.0F, R * 5000.0F / 6.0F);
    } else {
        // The orthographic half-height is half the radius times the tangent of the aperture, and
        // the width follows the aspect: R 100 and aperture 30 give 28.9.
        const float hh = 0.5F * R * std::tan(o.anim_aperture / dpr), ww = hh * aspect;
        b.scene_ortho(-ww, ww, -hh, hh, -R * 5000.0F / 6.0F, R * 5000.0F / 6.0F);
    }
    b.scene_look_at(eye, c, {0.0F, 0.0F, 1.0F});
    b.scene_clear();
    // The light is placed along the eye's direction from the centre, with the ambient setting as
    // its ambient level.
    if (lit) b.scene_lighting({R * dir[0], R * dir[1], R * dir[2], 0.0F}, o.anim_ambient);
    const float thickness = ps.line_thickness[0];
    AnimScene& sc = anim_scene();
    // The surface is recomputed only when the step or the grid changed; if its size no longer
    // matches the grid, the grid is rebuilt first.
    if (rm.anim_step_changed || o.anim_grid_changed) {
        if (sc.sea_surface.size() != sc.sea_grid.size()) AnimSeaGridInit();
        AnimSeaSurface(sc.sea_grid, sc.sea_nx, sc.sea_ny, c[0], c[1], step, time_at(step), sc.sea_surface, sc.sea_normals);
    }
    if (o.anim_grid_changed || rm.anim_step_changed || o.anim_sea_dirty) sea_list(b, o, thickness);
    // The ship matrix is kept in the options, so frames that only move the view reuse it.
    if (rm.anim_step_changed) o.anim_ship_matrix = AnimShipMatrix(P);
    // The hull, rudders and marked point are drawn in ship coordinates under the pushed matrix;
    // the sea and track come after the pop, in world coordinates.
    b.scene_push_matrix(o.anim_ship_matrix);
    if (o.anim_hull_dirty) hull_list(b, o, thickness);
    b.scene_call_list(anim_hull_list);
    if (o.anim_rudders) {
        const bool lights = o.anim_solid_hull && o.anim_shading;
        if (lights) b.scene_enable(Cap::Lighting, true);
        b.scene_color(0.5F, 0.5F, 0.5F, 1.0F);
        const config::APLT_DATA& a = config::aplt_data();
        // The header's ship number is clamped into 1..MAXDYN before rudder angles are read, and
        // the rudder count is bounded by the KRUD entries present.
        const int ship = std::clamp(outfile::output_header().ISHIP, 1, config::MAXDYN);
        for (int r = 0; r < std::min(a.NRUD, static_cast<int>(a.KRUD.size())); ++r) {
            int nfaces = 0;
            std::array<std::array<std::array<float, 3>, 4>, 6> faces{};
            AnimFinBox(a.KRUD[static_cast<std::size_t>(r)], rudder_angle_at(step, ship), nfaces, faces);
            for (int f = 0; f < nfaces; ++f) {
                const auto& face = faces[static_cast<std::size_t>(f)];
                // Rudder faces are solid or wire as the hull is, and wire faces are closed by
                // repeating the first corner.
                b.begin(o.anim_solid_hull ? Primitive::Polygon : Primitive::LineStrip);
                for (const auto& p : face) b.scene_vertex(p[0], p[1], p[2]);
                if (!o.anim_solid_hull) b.scene_vertex(face[0][0], face[0][1], face[0][2]);
                b.end();
            }
        }
        if (lights) b.scene_enable(Cap::Lighting, false);
    }
    // A background whose squared length passes 0.5 counts as light and gets a black foreground:
    // mid grey 0.5 gives 0.75.
    const bool light_bg = bg[0] * bg[0] + bg[1] * bg[1] + bg[2] * bg[2] > 0.5F;
    const std::array<float, 3> fg = light_bg ? std::array<float, 3>{0.0F, 0.0F, 0.0F} : std::array<float, 3>{1.0F, 1.0F, 1.0F};
    if (o.anim_mark_point) {
        b.scene_color(fg[0], fg[1], fg[2], 1.0F);
        b.line_width(25.0F * thickness + 2.0F);
        const Vec3& m = o.anim_mark_pos;
        // The mark is three crossed segments, each 0.04 long, along the ship axes.
        for (std::size_t k = 0; k < 3; ++k) {
            Vec3 p = m, q = m;
            p[k] -= 0.02F;
            q[k] += 0.02F;
            b.begin(Primitive::LineStrip);
            b.scene_vertex(p[0], p[1], p[2]);
            b.scene_vertex(q[0], q[1], q[2]);
            b.end();
        }
    }
    b.scene_pop_matrix();
    // The translucent sea is drawn after the opaque hull, so blending mixes it over what is
    // already there; it is replayed twice, first with scene_cull(true), then with
    // scene_cull(false).
    b.scene_enable(Cap::Blend, true);
    b.scene_enable(Cap::CullFace, true);
    b.scene_cull(true);
    b.scene_call_list(anim_sea_list);
    b.scene_cull(false);
    b.scene_call_list(anim_sea_list);
    b.scene_enable(Cap::CullFace, false);
    b.scene_enable(Cap::Blend, false);
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    if (o.anim_track) {
        b.scene_color(fg[0], fg[1], fg[2], 1.0F);
        b.line_width(25.0F * thickness + 2.0F);
        b.begin(Primitive::LineStrip);
        // The track joins the ship's x and y at every stored step from the first (at least 1) to
        // NSTEP, laid at z 0.
        for (int s = std::max(st.first_step, 1); s <= st.NSTEP; ++s) {
            const auto q = motion_at(s);
            b.scene_vertex(q[0], q[1], 0.0F);
        }
        b.end();
    }
    // Depth testing is turned off so that the overlay text and graphs lie over the scene.
    b.scene_enable(Cap::DepthTest, false);
    b.scene_color(fg[0], fg[1], fg[2], 1.0F);
    // The overlay spans y up to h / w, which is 0.75 for an 800 × 600 window.
    const double top = static_cast<double>(h) / static_cast<double>(w);
    b.scene_overlay(static_cast<float>(top));
    const outfile::OutputHeader& hd = outfile::output_header();
    // With a positive gravity in the header, the stored time is scaled by √(L/g): L 100, g 9.81
    // and a stored time of 2 give T = 6.39.
    const float t = hd.GRAVOUT > 0.0F ? std::sqrt(hd.LENOUT / hd.GRAVOUT) * time_at(step) : time_at(step);
    if (ps.plot_title_mode == 1 || ps.plot_title_mode == 2) {
        AnimDrawString("T=" + core::held_text("(f8.2)", t), -0.98F, -0.98F, 0.0F, 0.0F, w, h, 1.0, top);
    }
    if (ps.plot_title_mode == 1 || ps.plot_title_mode == 3) {
        // From 1 % of the width in, in the 9-pixel characters of the fixed font.
        const std::string& label = stats::current_record().label;
        const std::string title = FitFileLabel(core::significant(label.substr(0, 60)), "", 0.98F * static_cast<float>(w),
                                               [](std::string_view t) { return 9.0F * static_cast<float>(t.size()); });
        AnimDrawString(title, -0.98F, static_cast<float>(top), 0.0F, 1.0F, w, h, 1.0, top);
    }
    overlay_graphs(b, fg, light_bg, t, w, h, top);
    // The pop-up goes last, over everything, with three lines of up to twelve columns, in the
    // order that AnimPopupSelection numbers them.
    if (ps.popup_shown > 0) {
        AnimPopupInit(ps.popup_pos[0], ps.popup_pos[1], 3, 12, w, h, 1.0, top);
        AnimPopupString("Run Menu");
        AnimPopupString("Options Menu");
        AnimPopupString("Help");
    }
    graphics::dgEndPlotHook(0);
    graphics::dgDeviceControl(0, 0, status, -3);
    // Clearing the flags after the frame makes the next call return early until a handler raises
    // one again.
    ps.plot_redraw = false;
    o.anim_hull_dirty = false;
    o.anim_sea_dirty = false;
    rm.anim_step_changed = false;
    o.anim_view_changed = false;
    o.anim_grid_changed = false;
}

}  // namespace zeview::plots
