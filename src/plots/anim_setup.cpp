// anim_setup.cpp: what the animation prepares on entry (hull arrays from the CG, the sea
// grid, the overlay graphs, the marked point) and its geometry: rudder solids, quadrilateral
// normals, the ship's pose and the free surface at a step.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "config/config.hpp"
#include "config/geometry.hpp"
#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "core/vecmat.hpp"
#include "graphics/graphics.hpp"
#include "outfile/outfile.hpp"
#include "plots/animation.hpp"
#include "plots/geomview_data.hpp"
#include "plots/messages.hpp"
#include "plots/plot2d_draw.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "seaway/evaluation.hpp"
#include "seaway_data/seaway.hpp"
#include "stats/point_motion.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"

namespace zeview::plots {
namespace {

using Vec3 = std::array<float, 3>;

// Componentwise difference a - b; every hull point below is made relative to a CG with it.
Vec3 sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
// Right-handed cross product a x b, not normalised; the length and orientation of each hull, fin
// and sea normal follow from the order of its arguments.
Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// Cap on converted components: once 100 components have been kept, the rest of the ship's
// components are ignored.
constexpr int kMaxDrawnComponents = 100;

// Only components whose kind is one of these six values are converted; any other kind is skipped
// without using one of the 100 slots.
bool drawn_kind(int k) { return k == 0 || k == 1 || k == 2 || k == 7 || k == 8 || k == -2; }

// The hull of the loaded run relative to the CG; the x-range of its points.
void convert_hull(AnimScene& sc, float& xmin, float& xmax) {
    // Mesh nodes are taken relative to ship 1's CG, while component points use the CG of the
    // selected ship.
    const Vec3 cg1 = geomdata::ship_cg(1);
    const Vec3 cgs = geomdata::ship_cg(geomdata::iship());
    sc.mesh_nodes.clear();
    sc.mesh_normals.clear();
    if (geomdata::has_mesh()) {
        const config::UnstructuredGeometry& u = config::unstructured_geometry();
        // The node count is clamped to the stored array, so a count above the array's size cannot
        // index past it, and a negative count converts nothing.
        const int nn = std::clamp(u.NFENODE, 0, static_cast<int>(u.XYZFE.size()));
        for (int n = 0; n < nn; ++n) {
            const Vec3 p = sub(u.XYZFE[static_cast<std::size_t>(n)], cg1);
            sc.mesh_nodes.push_back(p);
            xmin = std::min(xmin, p[0]);
            xmax = std::max(xmax, p[0]);
        }
        // Elements are numbered from 1. Each normal is the cross product of the quad's two
        // diagonals (b - d) x (a - c), one per element, not normalised.
        for (int e = 1; e <= geomdata::nelem(); ++e) {
            const Vec3 a = sub(geomdata::node(e, 1), cg1), b = sub(geomdata::node(e, 2), cg1);
            const Vec3 c = sub(geomdata::node(e, 3), cg1), d = sub(geomdata::node(e, 4), cg1);
            sc.mesh_normals.push_back(cross(sub(b, d), sub(a, c)));
        }
    }
    sc.ncomp = 0;
    sc.KSTA.clear();
    sc.KWL.clear();
    sc.comp_points.clear();
    sc.comp_normals.clear();
    // sc.ncomp counts only kept components, so KSTA, KWL, comp_points and comp_normals stay the
    // same length and in the same order.
    for (int c = 1; c <= geomdata::ncomp() && sc.ncomp < kMaxDrawnComponents; ++c) {
        if (!drawn_kind(geomdata::kctype(c))) continue;
        const int ns = geomdata::nsta(c), nw = geomdata::nwl(c);
        ++sc.ncomp;
        sc.KSTA.push_back(ns);
        sc.KWL.push_back(nw);
        std::vector<Vec3> pts;
        pts.reserve(static_cast<std::size_t>(ns * nw));
        // Points are stored waterline by waterline, stations inner: (i, j) sits at (j-1)*ns +
        // (i-1). For example, with ns = 5, station 2 of waterline 3 is at index 11.
        for (int j = 1; j <= nw; ++j) {
            for (int i = 1; i <= ns; ++i) {
                const Vec3 p = sub(geomdata::point(c, i, j), cgs);
                pts.push_back(p);
                xmin = std::min(xmin, p[0]);
                xmax = std::max(xmax, p[0]);
            }
        }
        auto at = [&](int i, int j) { return pts[static_cast<std::size_t>((j - 1) * ns + (i - 1))]; };
        std::vector<Vec3> nrm;
        nrm.reserve(pts.size());
        for (int j = 1; j <= nw; ++j) {
            for (int i = 1; i <= ns; ++i) {
                // Neighbours are clamped to the grid, so edge points use one-sided differences.
                // With ns = 1, im = ip and both diagonals are the same vector, so every normal of
                // that component is zero.
                const int im = std::max(i - 1, 1), ip = std::min(i + 1, ns);
                const int jm = std::max(j - 1, 1), jp = std::min(j + 1, nw);
                nrm.push_back(cross(sub(at(ip, jp), at(im, jm)), sub(at(im, jp), at(ip, jm))));
            }
        }
        sc.comp_points.push_back(std::move(pts));
        sc.comp_normals.push_back(std::move(nrm));
    }
}

}  // namespace

// Steps the scroll window with run length. For example, a run of 30 time units falls in the (25,
// 100] band and gets 10.
float AnimScrollTime(float t) {
    if (t <= 10.0F) return 1.0F;
    if (t <= 25.0F) return 4.0F;
    if (t <= 100.0F) return 10.0F;
    if (t <= 250.0F) return 40.0F;
    return 100.0F;
}

void AnimInit() {
    RunModeState& rm = run_mode_state();
    PlotState& ps = plot_state();
    AnimOptions& o = anim_options();
    // A stopped run; the user's choice of image files while running stays as it was.
    rm.run_active = false;
    rm.run_write_images = false;
    ps.popup_shown = 0;
    AnimScene& sc = anim_scene();
    // Sentinels that the first hull point replaces. If no point exists, xmax stays below xmin,
    // which is the test for the fallback.
    float xmin = 1e10F, xmax = -1e10F;
    convert_hull(sc, xmin, xmax);
    // The grid size is set only while it is not positive, so a size already chosen is kept on
    // later entries. For example, a hull spanning x from -50 to 50 gives 200.
    if (o.anim_grid_size <= 0.0F) {
        // No hull points at all: a grid of one unit.
        o.anim_grid_size = xmax >= xmin ? 2.0F * (xmax - xmin) : 1.0F;
    }
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    if (o.anim_scroll_time <= 0.0F) {
        float t = 0.0F;
        // Both step numbers are 1-based indices into step_time; the bounds check keeps them inside
        // it, otherwise t stays 0 and the smallest window, 1, is chosen.
        if (st.NSTEP >= 1 && st.first_step >= 1 && static_cast<std::size_t>(st.NSTEP) <= st.step_time.size()) {
            t = (st.step_time[static_cast<std::size_t>(st.NSTEP - 1)] -
                 st.step_time[static_cast<std::size_t>(st.first_step - 1)]) *
                output_scale_factors().time_scale;
        }
        o.anim_scroll_time = AnimScrollTime(t);
    }
    // Brings the current step into the record's range; a record with no steps leaves both bounds
    // at 1.
    rm.run_step = std::clamp(rm.run_step, std::max(st.first_step, 1), std::max(st.NSTEP, 1));
    // Order matters: the sea grid needs the grid size set above, and the overlay limits built in
    // AnimReinit read the scroll time set above.
    AnimSeaGridInit();
    AnimReinit();
    AnimPointPosition();
    // Every redraw flag is raised so the first AnimRender rebuilds view, hull, sea, step and grid.
    o.anim_view_changed = true;
    o.anim_hull_dirty = true;
    o.anim_sea_dirty = true;
    rm.anim_step_changed = true;
    o.anim_grid_changed = true;
    for (const std::string_view line :
         {"Hit 'Alt-o' to invoke the plot options menu,", " which includes time-history overlay plots",
          "Hit 'Alt-space' to invoke the time stepping menu", "Mouse click with Alt or Ctrl keys will invoke pop-up menu",
          "", "Hit the 'q' key to exit the plot and return to the text menu", "Hit the 'h' key for HELP"}) {
        core::write_line(6, " " + std::string(line));
    }
}

// Rebuilds the four overlay slots from the current record. A slot that is off, or that fails, ends
// with a point count of 0 and draws nothing.
void AnimReinit() {
    AnimOverlays& ov = anim_overlays();
    const AnimOptions& o = anim_options();
    for (std::size_t k = 0; k < 4; ++k) {
        // Zeroed before the on-check so a slot turned off since the last call shows no stale
        // graph.
        ov.anim_overlay_npts[k] = 0;
        if (!ov.anim_overlay_on[k]) continue;
        // A ship-fixed point's quantities need its motion first.
        if (cQntMed(ov.anim_overlay_qnt[k]).substr(0, 5) == "Point") stats::NodePointMot(plot_state().point_xyz);
        // Fills plot_arrays with the quantity's curves; everything read below comes from there.
        stats::SetPlotData(ov.anim_overlay_qnt[k]);
        PlotArrays& pa = plot_arrays();
        // A curve number beyond the quantity's curve count falls back to the first curve.
        if (ov.anim_overlay_crv[k] > pa.plot_ncurves) ov.anim_overlay_crv[k] = 1;
        // The buffers only grow: they hold four slots of anim_overlay_alloc points each, and slot
        // k starts at k * alloc.
        if (pa.plot_npts > ov.anim_overlay_alloc) {
            ov.anim_overlay_x.assign(static_cast<std::size_t>(pa.plot_npts) * 4U, 0.0F);
            ov.anim_overlay_y.assign(static_cast<std::size_t>(pa.plot_npts) * 4U, 0.0F);
            ov.anim_overlay_alloc = pa.plot_npts;
        }
        const int n = std::min(pa.plot_npts, static_cast<int>(pa.plot_x.size()));
        ov.anim_overlay_npts[k] = n;
        float x0 = 1e20F, x1 = -1e20F, y0 = 1e20F, y1 = -1e20F;
        const std::size_t base = k * static_cast<std::size_t>(ov.anim_overlay_alloc);
        const int crv = ov.anim_overlay_crv[k];
        for (int i = 1; i <= n; ++i) {
            const float x = pa.plot_x[static_cast<std::size_t>(i - 1)];
            // An invalid curve number gives a flat zero graph rather than reading outside the
            // curves.
            const float y = crv >= 1 && crv <= pa.plot_ncurves ? pa.y(i, crv) : 0.0F;
            ov.anim_overlay_x[base + static_cast<std::size_t>(i - 1)] = x;
            ov.anim_overlay_y[base + static_cast<std::size_t>(i - 1)] = y;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
        // The x and y ranges go to detail::nice in the outer elements and are read back from them
        // as the axis limits.
        std::array<float, 3> xa{x0, 0.0F, x1}, ya{y0, 0.0F, y1};
        detail::nice(xa, 20.0F);
        detail::nice(ya, 20.0F);
        x0 = xa[0], x1 = xa[2], y0 = ya[0], y1 = ya[2];
        // A graph of values single precision cannot hold is refused and taken off.
        if (!std::isfinite(y1 - y0) || !std::isfinite(x1 - x0)) {
            std::string line = detail::unheld_curves(ov.anim_overlay_qnt[k], {crv});
            // Fallback message when detail::unheld_curves gives no line: it names the y range that
            // could not be held.
            if (line.empty()) line = " ERR??? - The graph" + std::string(msg::AXIS_NOT_HELD) + " " + core::fmt("(1pe11.4,a,1pe11.4)", y0, " to", y1);
            detail::refuse_plot(line);
            core::write_line(6, msg::NOT_HELD_WHY);
            ov.anim_overlay_on[k] = false;
            ov.anim_overlay_npts[k] = 0;
            continue;
        }
        // A scrolling graph shows a window from half a scroll time before the current step to one
        // scroll time after it. For example, a scroll time of 10 gives x from -5 to 10.
        if (ov.anim_overlay_scroll[k]) ov.anim_overlay_limits[k] = {-0.5F * o.anim_scroll_time, y0, o.anim_scroll_time, y1};
        else ov.anim_overlay_limits[k] = {x0, y0, x1, y1};
        std::string label;
        int len = 0;
        setcrvlabel(ov.anim_overlay_qnt[k], crv, label, len);
        // Labels are padded or cut to exactly 20 characters.
        label.resize(20, ' ');
        ov.anim_overlay_label[k] = label;
    }
}

void AnimSeaGridInit() {
    const float s = anim_options().anim_grid_size;
    AnimScene& sc = anim_scene();
    // At least two points per side, so the cell counts cx and cy below are never zero.
    const int nx = std::max(sc.sea_nx, 2), ny = std::max(sc.sea_ny, 2);
    // Square cells: 60 by 40 of them on the usual grid.
    const float cx = static_cast<float>(nx - 1), cy = static_cast<float>(ny - 1);
    // The width is twice the grid size, and the height makes cells square (h/cy = w/cx). For
    // example, with 61 by 41 points and size 100: w = 200, cells 3.33 wide, h = 133.3, centred on
    // the origin.
    const float w = 2.0F * s, h = cy * w / cx;
    sc.sea_grid.assign(static_cast<std::size_t>(nx * ny), Vec3{});
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            sc.sea_grid[static_cast<std::size_t>(j * nx + i)] = {static_cast<float>(i) * w / cx - w / 2.0F,
                                                                 static_cast<float>(j) * h / cy - h / 2.0F, 0.0F};
        }
    }
    // Until the first AnimSeaSurface, the sea is the flat grid with upward normals.
    sc.sea_surface = sc.sea_grid;
    sc.sea_normals.assign(sc.sea_grid.size(), Vec3{0.0F, 0.0F, 1.0F});
}

void AnimPointPosition() {
    const config::CONTROL_DATA& ctl = config::control_data();
    const float lenin = outfile::output_header().LENIN;
    const std::array<float, 3>& p = plot_state().point_xyz;
    Vec3 q{p[0], p[1], p[2]};
    // The point is divided by LENIN only when it is nonzero; otherwise it is used as given.
    if (lenin != 0.0F)
        for (float& v : q) v /= lenin;
    Vec3 t{}, v{};
    std::array<float, 9> r{1, 0, 0, 0, 1, 0, 0, 0, 1};
    // core::SETXFM fills t, r and v; the point is then shifted by t, multiplied by r read
    // column-wise, and offset by v.
    core::SETXFM(ctl.GSHIFT, ctl.GORIG, ctl.GROT, 1.0F, t, r, v);
    const Vec3 y{q[0] + t[0], q[1] + t[1], q[2] + t[2]};
    Vec3 z{};
    for (int i = 0; i < 3; ++i) z[i] = r[i] * y[0] + r[3 + i] * y[1] + r[6 + i] * y[2] + v[i];
    // Like the mesh nodes, the mark is relative to ship 1's CG.
    anim_options().anim_mark_pos = sub(z, geomdata::ship_cg(1));
}

void AnimFinBox(int n, float angle, int& nfaces, std::array<std::array<std::array<float, 3>, 4>, 6>& faces) {
    nfaces = 0;
    const config::ShipControl& sh = geomdata::ship(geomdata::iship());
    // Fin numbers outside 1 to NFIN, or past the stored fin arrays, leave nfaces at 0 and faces
    // unchanged.
    if (n < 1 || n > std::min(sh.NFIN, static_cast<int>(sh.FINCTR.size()))) return;
    const std::size_t f = static_cast<std::size_t>(n - 1);
    const Vec3& C = sh.FINCTR[f];
    const Vec3& S = sh.FINSPV[f];
    const Vec3& D = sh.FINCHV[f];
    const float ls = sh.FINSPAN[f], lc = sh.FINCHRD[f];
    // The box is centred a quarter chord along D from the fin centre.
    const Vec3 p0{C[0] + 0.25F * lc * D[0], C[1] + 0.25F * lc * D[1], C[2] + 0.25F * lc * D[2]};
    Vec3 d = D;
    // The chord direction is turned about the span vector S by the angle, converted from degrees
    // through deg_per_rad.
    core::ROTAXV(S, D, d, angle / outfile::output_header().deg_per_rad);
    Vec3 t{};
    // The thickness direction is perpendicular to both the turned chord and the span.
    core::CROSS(d, S, t);
    // Corners in (chord, span, thickness) units: the first three faces lie at thickness 0 or
    // below, the last three at thickness 0 or above, each running the full span from -0.5 to 0.5.
    static constexpr std::array<std::array<std::array<float, 3>, 4>, 6> kTemplate{{
        {{{-0.5F, -0.5F, 0.0F}, {-0.4F, -0.5F, -0.4F}, {-0.4F, 0.5F, -0.4F}, {-0.5F, 0.5F, 0.0F}}},
        {{{-0.4F, -0.5F, -0.4F}, {0.0F, -0.5F, -0.5F}, {0.0F, 0.5F, -0.5F}, {-0.4F, 0.5F, -0.4F}}},
        {{{0.0F, -0.5F, -0.5F}, {0.5F, -0.5F, 0.0F}, {0.5F, 0.5F, 0.0F}, {0.0F, 0.5F, -0.5F}}},
        {{{-0.4F, -0.5F, 0.4F}, {-0.5F, -0.5F, 0.0F}, {-0.5F, 0.5F, 0.0F}, {-0.4F, 0.5F, 0.4F}}},
        {{{0.0F, -0.5F, 0.5F}, {-0.4F, -0.5F, 0.4F}, {-0.4F, 0.5F, 0.4F}, {0.0F, 0.5F, 0.5F}}},
        {{{0.5F, -0.5F, 0.0F}, {0.0F, -0.5F, 0.5F}, {0.0F, 0.5F, 0.5F}, {0.5F, 0.5F, 0.0F}}},
    }};
    for (std::size_t fc = 0; fc < 6; ++fc) {
        for (std::size_t k = 0; k < 4; ++k) {
            const auto& uvw = kTemplate[fc][k];
            for (std::size_t i = 0; i < 3; ++i) {
                // Chord and span are scaled by their lengths and thickness by lc/5, so the
                // thickness units -0.5 to 0.5 give a total thickness of one fifth of the chord.
                faces[fc][k][i] = p0[i] + uvw[0] * lc * d[i] + uvw[1] * ls * S[i] + uvw[2] * lc / 5.0F * t[i];
            }
        }
    }
    nfaces = 6;
}

std::array<float, 3> AnimQuadNormal(const Vec3& p1, const Vec3& p2, const Vec3& p3, const Vec3& p4) {
    // Diagonal cross product, so it is defined even for a non-planar quad; its length grows with
    // the quad's size.
    return cross(sub(p3, p1), sub(p4, p2));
}

std::array<float, 3> AnimTransformPoint(const std::array<float, 16>& m, const Vec3& p) {
    Vec3 q{};
    // Column-major: element (row r, column c) is m[4c + r], and the translation is m[12..14].
    for (std::size_t r = 0; r < 3; ++r) q[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
    return q;
}

// Angles are in radians. All-zero angles give the identity rotation with the translation p[0..2]
// in the last column.
std::array<float, 16> AnimShipMatrix(const std::array<float, 6>& p) {
    const float cf = std::cos(p[3]), sf = std::sin(p[3]);
    const float ct = std::cos(p[4]), st = std::sin(p[4]);
    const float cp = std::cos(p[5]), sp = std::sin(p[5]);
    return {ct * cp,
            ct * sp,
            -st,
            0.0F,
            sf * st * cp - cf * sp,
            cf * cp + sf * st * sp,
            sf * ct,
            0.0F,
            cf * st * cp + sf * sp,
            cf * st * sp - sf * cp,
            cf * ct,
            0.0F,
            p[0],
            p[1],
            p[2],
            1.0F};
}

bool AnimWavesAlongX() {
    const seaway::SeawayDefinition& sd = seaway::seaway_definition();
    // A seaway of type 0 counts as along x, and types 4 and 5 never do; the other types check each
    // component's heading.
    if (sd.ISEA == 0) return true;
    if (sd.ISEA == 4 || sd.ISEA == 5) return false;
    const seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    // Type 3 checks at least one component even when NWAVE is 0; the count is always capped by the
    // heading array.
    const int n = std::min(sd.ISEA == 3 ? std::max(sd.NWAVE, 1) : sd.NWAVE, static_cast<int>(w.SINHEADW.size()));
    for (int i = 0; i < n; ++i) {
        // A nonzero sine of heading means a heading other than 0 or 180 degrees.
        if (std::fabs(w.SINHEADW[static_cast<std::size_t>(i)]) > 1e-6F) return false;
    }
    return true;
}

void AnimSeaSurface(std::span<const Vec3> grid, int nx, int ny, float cx, float cy, int step, float t,
                    std::span<Vec3> surface, std::span<Vec3> normals) {
    const std::size_t count = static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny);
    // Mismatched sizes return leaving surface and normals as they were.
    if (nx < 2 || ny < 2 || grid.size() < count || surface.size() < count || normals.size() < count) return;
    // The seaway is scaled for this step before its wave field is read.
    seaway::ScaleSeawayForStep(config::control_data().DTH, step);
    const seaway::WaveField f = seaway::held_wave_field();
    const float rate = seaway::wave_scale_state().WSCRATE;
    // Whole cells: the surface keeps its place on the earth as the view centre moves.
    const float dx = (grid[static_cast<std::size_t>(nx - 1)][0] - grid[0][0]) / static_cast<float>(nx - 1);
    const float dy = (grid[count - 1][1] - grid[0][1]) / static_cast<float>(ny - 1);
    // The shift is truncated toward zero to whole cells. For example, with dx = 3.33, a centre of
    // 11 gives trunc(3.3) = 3 cells, so sx = 10.
    const float sx = dx != 0.0F ? std::trunc(cx / dx) * dx : 0.0F;
    const float sy = dy != 0.0F ? std::trunc(cy / dy) * dy : 0.0F;
    const bool along_x = AnimWavesAlongX();
    // For waves along x, the elevation does not vary with y, so only the first row is evaluated
    // and reused for every row through p % nx.
    const int rows = along_x ? 1 : ny;
    // Buffers persist per thread so each frame reuses their storage.
    static thread_local std::vector<float> pts;
    static thread_local seaway::WaveResults r;
    const std::size_t np = static_cast<std::size_t>(rows) * static_cast<std::size_t>(nx);
    pts.resize(3 * np);
    for (std::size_t p = 0; p < np; ++p) {
        pts[3 * p] = grid[p][0] + sx;
        pts[3 * p + 1] = grid[p][1] + sy;
        pts[3 * p + 2] = 0.0F;
    }
    seaway::EvalIncidentWave(t, f, rate, 0.0F, static_cast<int>(np), pts, 0, 1, r);
    for (std::size_t p = 0; p < count; ++p) {
        const std::size_t src = along_x ? p % static_cast<std::size_t>(nx) : p;
        surface[p] = {grid[p][0] + sx, grid[p][1] + sy, r.eta[src]};
    }
    // Neighbour indices are clamped, so edge normals use the point itself in place of the missing
    // neighbour.
    auto at = [&](int i, int j) {
        i = std::clamp(i, 0, nx - 1);
        j = std::clamp(j, 0, ny - 1);
        return surface[static_cast<std::size_t>(j * nx + i)];
    };
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            // Each normal spans the diagonals of the four surrounding points, taken in the order
            // AnimQuadNormal expects.
            normals[static_cast<std::size_t>(j * nx + i)] =
                AnimQuadNormal(at(i - 1, j - 1), at(i + 1, j - 1), at(i + 1, j + 1), at(i - 1, j + 1));
        }
    }
}

}  // namespace zeview::plots
