// infs_eval.cpp: the INFS fields at points and an instant: the cell or panel that holds a
// point (searched from where the last point was found), linear interpolation on its
// triangle, linear interpolation between the steps around the instant.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/geomutil.hpp"
#include "core/trigrid.hpp"
#include "seaway/infs.hpp"

namespace zeview::seaway {

namespace {

constexpr std::string_view EXIT_SPATIAL = "Exiting ZEMA from spatial_infs";

// Four corner point numbers, counted from 1 into the grid's pts; panel_quad repeats a number to
// stand for a triangle or a segment.
struct Quad {
    std::array<int, 4> P{};  // point numbers from 1
};

// The interpolated values of a point in the quadrilateral, split into two triangles.
bool interpolate(const InfsGrid& g, const Quad& q, float dx, float ys, float shift_y, float x, float y,
                 std::array<float, 5>& r) {
    // X and Y hold the corner positions after the x shift and any mirroring in y; E, U, V and W
    // hold the corner elevation and velocities in the same slots.
    std::array<float, 4> X{}, Y{}, E{}, U{}, V{}, W{};
    // 2 x 2 patch, first index fastest: (1,1) P1, (2,1) P2, (1,2) P4, (2,2) P3.
    const std::array<std::size_t, 4> at{0, 1, 3, 2};
    // Corner k goes to slot at[k], so P1..P4 fill the 2 x 2 patch. With ys = -1, y becomes
    // 2*shift_y - y, a mirror about shift_y (y = 3, shift_y = 1 gives -1), and V changes sign with
    // it.
    for (std::size_t k = 0; k < 4; ++k) {
        const auto& p = g.pts[static_cast<std::size_t>(q.P[k] - 1)];
        const std::size_t s = at[k];
        X[s] = p[0] + dx;
        Y[s] = ys * p[1] + (1.0F - ys) * shift_y;
        E[s] = p[2];
        U[s] = p[3];
        V[s] = ys * p[4];
        W[s] = p[5];
    }
    // The largest corner-to-corner span is passed as the length scale. The 0.0001 floor keeps it
    // positive when the quadrilateral has collapsed to a point.
    float scale = std::max({std::abs(Y[0] - Y[3]), std::abs(Y[2] - Y[1]), std::abs(X[2] - X[1]), std::abs(X[0] - X[3]),
                            0.0001F});
    // All corners lie at z = 0, so the search works in the plane.
    const std::array<float, 4> Z{};
    const std::array<int, 1> units{6};
    core::GridLayout lay;
    lay.di = lay.dj = lay.ni = lay.nj = 2;
    // The first pass cuts the cell along one diagonal and the second along the other. The first
    // pass whose triangles hold the point gives the result.
    for (int split = 0; split < 2; ++split) {
        std::array<float, 4> x4 = X, y4 = Y;
        std::array<std::size_t, 4> map{0, 1, 2, 3};
        if (split == 1) {
            // The other diagonal: P2 at (1,1), P1 at (2,1), P4 at (2,2), P3 at (1,2).
            map = {1, 0, 3, 2};
            for (std::size_t k = 0; k < 4; ++k) {
                x4[k] = X[map[k]];
                y4[k] = Y[map[k]];
            }
        }
        core::GridTriangle<float> out;
        // A nonzero return stops the run. When the point is not found, the loop tries the other
        // split.
        if (core::DisTriStructR4(units, -0.0001F, 0.1F, scale, x, y, 0.0F, lay, x4, y4, Z, {}, out))
            core::STOPRUN(1, "ERROR: Fatal error in DisTriStructR4 - Exiting ZEMA!");
        if (!out.found) continue;
        r = {};
        for (int c = 0; c < 3; ++c) {
            // The corner (itri, jtri) of the patch is at index i-1 + 2(j-1). For example, (2,2)
            // gives 3, which map sends back to slot 3 in the first split and to slot 2 in the
            // second.
            const auto s = map[static_cast<std::size_t>(out.itri[c] - 1 + 2 * (out.jtri[c] - 1))];
            const float w = out.ww[c];
            r[0] += w * E[s];
            r[2] += w * U[s];
            r[3] += w * V[s];
            r[4] += w * W[s];
        }
        r[1] = -r[0];
        return true;
    }
    // Neither split held the point, even though inside_quad accepted it, so the point is printed
    // and the run stops.
    core::error_line(6, "Fatal Error : Point not found by");
    core::write_line(6, " DisTriStructR4 called by spatial_infs");
    core::write_list(6, "point", x, y, 0.0F);
    core::STOPRUN(1, "ERROR: Point not found by DisTriStructR4");
}

// Returns false when any corner number lies outside 1..pts.size(). It applies the same x shift and
// y mirror as interpolate, so the test and the interpolation use the same geometry.
bool inside_quad(const InfsGrid& g, const Quad& q, float dx, float ys, float shift_y, float x, float y) {
    std::array<float, 4> px{}, py{};
    for (std::size_t k = 0; k < 4; ++k) {
        const int n = q.P[k];
        if (n < 1 || static_cast<std::size_t>(n) > g.pts.size()) return false;
        const auto& p = g.pts[static_cast<std::size_t>(n - 1)];
        px[k] = p[0] + dx;
        py[k] = ys * p[1] + (1.0F - ys) * shift_y;
    }
    return core::INPOLY(x, y, px, py);
}

// The corners of a panel as a quadrilateral; false for fewer than two corners.
bool panel_quad(const std::array<int, 4>& a, Quad& q) {
    // Zero entries mark corners the panel does not have.
    const int n = static_cast<int>(std::count_if(a.begin(), a.end(), [](int v) { return v != 0; }));
    if (n < 2) return false;
    if (n == 2) {
        std::array<int, 2> two{};
        std::size_t k = 0;
        for (int v : a)
            if (v != 0) two[k++] = v;
        // A two-corner panel becomes a segment, with each end repeated.
        q.P = {two[0], two[0], two[1], two[1]};
        return true;
    }
    // A three-corner panel fills its zero slot with a neighbouring corner, so the quadrilateral
    // has one repeated point. When a[0] is zero, a[3] fills it.
    if (a[3] == 0) q.P = {a[0], a[1], a[2], a[2]};
    else if (a[2] == 0) q.P = {a[0], a[1], a[1], a[3]};
    else if (a[1] == 0) q.P = {a[0], a[0], a[2], a[3]};
    else if (a[0] == 0) q.P = {a[3], a[1], a[2], a[3]};
    else q.P = a;
    return true;
}

// The cells of a structured grid in square rings around the centre cell.
bool search_structured(InfsData& d, InfsGrid& g, int ig, float dx, float shift_y, float x, float y,
                       std::array<float, 5>& r) {
    // nj may be stored negative, so its magnitude is the row count. ci by cj is the number of
    // cells.
    const int ni = g.ni, nj = std::abs(g.nj);
    const int ci = ni - 1, cj = nj - 1;
    // An empty cell window cannot hold the point: the search cannot go on.
    if (ci < 1 || cj < 1) core::STOPRUN(1, "SpiralSearch2010 Failed - Stopping");
    // The search starts at the cell whose first corner is the last point found, taking i as the
    // fastest index. With ni = 5 and IFPTCUR = 12, this gives ic = 2 and jc = 3, clamped into the
    // cell range.
    const int ptcur = std::max(d.IFPTCUR, 1);
    const int ic = std::clamp((ptcur - 1) % ni + 1, 1, ci);
    const int jc = std::clamp((ptcur - 1) / ni + 1, 1, cj);
    const int cells = ci * cj;
    int visited = 0;
    // Ring r holds the cells at Chebyshev distance r from the start cell. Cells off the grid are
    // skipped and not counted, so the loop ends once every cell has been tested.
    for (int ring = 0; visited < cells; ++ring) {
        for (int j = jc - ring; j <= jc + ring && visited < cells; ++j) {
            for (int i = ic - ring; i <= ic + ring; ++i) {
                if (std::max(std::abs(i - ic), std::abs(j - jc)) != ring) continue;
                if (i < 1 || i > ci || j < 1 || j > cj) continue;
                ++visited;
                Quad q;
                // The corners go round the cell: (i,j), (i+1,j), (i+1,j+1), (i,j+1). With ni = 5,
                // i = 2 and j = 3, they are points 12, 13, 18 and 17.
                q.P[0] = i + (j - 1) * ni;
                q.P[1] = q.P[0] + 1;
                q.P[2] = i + 1 + j * ni;
                q.P[3] = i + j * ni;
                if (!inside_quad(g, q, dx, static_cast<float>(g.ysign), shift_y, x, y)) continue;
                // The grid and point are recorded so the next search starts next to this cell.
                d.IFGRIDCUR = ig;
                d.IFPTCUR = q.P[0];
                return interpolate(g, q, dx, static_cast<float>(g.ysign), shift_y, x, y, r);
            }
        }
    }
    return false;
}

// The panels breadth-first through their neighbours from the last found panel, then the
// panels not reached that way.
bool search_panels(InfsData& d, InfsGrid& g, int ig, float dx, float shift_y, float x, float y,
                   const InfsLimits& lim, std::array<float, 5>& r) {
    const int np = std::abs(g.nj);
    // cap is also sized to index IFPANCUR when that number exceeds the panel count.
    const auto cap = static_cast<std::size_t>(std::max(np, d.IFPANCUR) + 1);
    std::vector<char> visited(cap, 0), queued(cap, 0);
    // list is a breadth-first queue seeded with the last panel found. queued marks numbers already
    // in the list, and visited marks real panels whose neighbours have been added.
    std::vector<int> list{d.IFPANCUR};
    if (d.IFPANCUR >= 1 && static_cast<std::size_t>(d.IFPANCUR) < cap) queued[static_cast<std::size_t>(d.IFPANCUR)] = 1;
    for (std::size_t pos = 0; pos < list.size(); ++pos) {
        const int c = list[pos];
        if (c > lim.MXIFPNL) {
            core::error_line(6, "ERRINFS25: out of panel range in spatial_infs");
            core::write(6, "(a,i10,a,i10)", "Currentpanel=", c, "  > MXIFPNL=", lim.MXIFPNL);
            core::STOPRUN(1, EXIT_SPATIAL);
        }
        // Only numbers in 1..np are tested as panels. Any other entry, such as an IFPANCUR left
        // over from another grid, still passes through the queue.
        const bool real = c >= 1 && c <= np;
        if (real) {
            visited[static_cast<std::size_t>(c)] = 1;
            for (int n : g.nabor[static_cast<std::size_t>(c - 1)]) {
                if (n == 0) continue;
                if (n > lim.MXIFPNL || n > np) {
                    core::error_line(6, "ERRINFS27: neigbor panel out of range in spatial_infs");
                    core::write(6, "(a,i10,a,i10)", "NABOR=", n, "  > MXIFPNL=", lim.MXIFPNL);
                    core::STOPRUN(1, EXIT_SPATIAL);
                }
                if (visited[static_cast<std::size_t>(n)] || queued[static_cast<std::size_t>(n)]) continue;
                list.push_back(n);
                queued[static_cast<std::size_t>(n)] = 1;
            }
        }
        // When the queue is about to run out, the lowest-numbered panel not yet reached is added.
        // The next pass then spreads from it, so parts of the grid not joined to the start are
        // searched too.
        if (pos + 1 == list.size()) {
            for (int p = 1; p <= np; ++p)
                if (!visited[static_cast<std::size_t>(p)] && !queued[static_cast<std::size_t>(p)]) {
                    list.push_back(p);
                    queued[static_cast<std::size_t>(p)] = 1;
                    break;
                }
        }
        if (!real) continue;
        Quad q;
        if (!panel_quad(g.pan[static_cast<std::size_t>(c - 1)], q)) continue;
        if (!inside_quad(g, q, dx, static_cast<float>(g.ysign), shift_y, x, y)) continue;
        // The grid, the panel's first point and the panel are kept as the starting place for the
        // next point.
        d.IFGRIDCUR = ig;
        d.IFPTCUR = q.P[0];
        d.IFPANCUR = c;
        return interpolate(g, q, dx, static_cast<float>(g.ysign), shift_y, x, y, r);
    }
    return false;
}

}  // namespace

std::array<float, 5> spatial_infs(InfsData& d, int it, float dx, float x, float y, float shift_y,
                                  const InfsLimits& lim) {
    std::array<float, 5> r{};
    // A step number outside the file's steps gives zeros.
    if (it < 1 || static_cast<std::size_t>(it) > d.steps.size()) return r;
    InfsStep& st = d.steps[static_cast<std::size_t>(it - 1)];
    const int ngrid = static_cast<int>(st.grids.size());
    if (ngrid < 1) return r;
    for (int k = 0; k < ngrid; ++k) {
        // The grids are tried starting from IFGRIDCUR and wrapping round. With 3 grids and
        // IFGRIDCUR = 2, the order is 2, 3, 1.
        const int ig = ((k - 1 + d.IFGRIDCUR) % ngrid + ngrid) % ngrid + 1;
        InfsGrid& g = st.grids[static_cast<std::size_t>(ig - 1)];
        // The box test shifts only x by dx. The y bounds are tested as stored, without the mirror.
        if (!(g.xymin[0] + dx <= x && x <= g.xymax[0] + dx && g.xymin[1] <= y && y <= g.xymax[1])) continue;
        if (g.kind >= 0) {
            std::vector<float> bx(g.bnd.size()), by(g.bnd.size());
            for (std::size_t b = 0; b < g.bnd.size(); ++b) {
                bx[b] = g.bnd[b][0];
                by[b] = g.bnd[b][1];
            }
            // The polygon was built from unshifted points, so the point is shifted back by dx
            // rather than the polygon forward.
            if (!core::INPOLY(x - dx, y, bx, by)) continue;
        }
        // If the search fails and nj <= 0, ysign is flipped and the grid is searched again
        // mirrored. The flip stays on the grid for later calls.
        for (int pass = 0; pass < 2; ++pass) {
            const bool found = g.kind >= 0 ? search_structured(d, g, ig, dx, shift_y, x, y, r)
                                           : search_panels(d, g, ig, dx, shift_y, x, y, lim, r);
            if (found) return r;
            if (pass == 0 && g.nj <= 0) {
                g.ysign = -g.ysign;
                continue;
            }
            break;
        }
    }
    // No grid holds the point, so every value is zero.
    return {};
}

int getinfs(float t, int np, std::span<const float> points, WaveResults& r, InfsData& d, float shift_y, float speed,
            float fac, const InfsLimits& lim) {
    const int n = d.IFNSTEP;
    if (n < 1 || d.steps.empty()) return 1;
    int it = 1;
    float f = 0.0F, dx = 0.0F;
    // A single step is steady: it is moved in x by speed * t instead of being interpolated in
    // time.
    const bool steady = n == 1;
    if (steady) {
        dx = speed * t;
    } else {
        const int last = std::min(n, static_cast<int>(d.steps.size()));
        auto time = [&](int k) { return d.steps[static_cast<std::size_t>(k - 1)].time; };
        // Outside the first-to-last time span, the file adds nothing.
        if (last < 2 || t < time(1) || t > time(last)) return 1;
        it = 0;
        for (int k = 1; k < last; ++k)
            if (time(k) <= t && t < time(k + 1)) {
                it = k;
                break;
            }
        // Only t equal to the last time falls through the search. It uses the last interval, which
        // gives f = 1.
        if (it == 0) {
            if (t != time(last)) return 1;
            it = last - 1;
        }
        // With step times 2 and 4 and t = 3, f = 0.5.
        f = (t - time(it)) / (time(it + 1) - time(it));
    }
    // np is limited to the number of whole (x, y, z) triples in points.
    np = std::min(np, static_cast<int>(points.size() / 3));
    for (int p = 0; p < np; ++p) {
        const auto i = static_cast<std::size_t>(p);
        const float x = points[3 * i], y = points[3 * i + 1];
        std::array<float, 5> a = spatial_infs(d, it, dx, x, y, shift_y, lim);
        if (!steady) {
            const std::array<float, 5> b = spatial_infs(d, it + 1, dx, x, y, shift_y, lim);
            // Each value is a + (b - a) f, a linear blend between the two steps.
            for (std::size_t k = 0; k < 5; ++k) a[k] += (b[k] - a[k]) * f;
        }
        r.eta[i] += fac * a[0];
        r.phit[i] += fac * a[1];
        r.u[i] += fac * a[2];
        r.v[i] += fac * a[3];
        r.w[i] += fac * a[4];
    }
    return 0;
}

void AddInputFreeSurfaces(float t, int np, std::span<const float> points, int, WaveResults& r) {
    InfsState& st = infs_state();
    // Nothing is added unless a read ended with status 2 and the evaluation is on. The fifth
    // argument is not used.
    if (st.INFSSTAT != 2 || !st.INFSON || np < 1) return;
    const auto n = static_cast<std::size_t>(np);
    // Result arrays shorter than np are padded with zeros before values are added.
    for (auto* v : {&r.eta, &r.phit, &r.u, &r.v, &r.w})
        if (v->size() < n) v->resize(n, 0.0F);
    r.phit[0] = 0.0F;
    const modules::INFS_DATA& md = modules::infs_data();
    // At least one slot and at most MXINFSFILES are looked at. Slots not loaded are skipped.
    const int files = std::min(std::max(md.NINFS, 1), MXINFSFILES);
    for (int k = 0; k < files; ++k) {
        InfsData& d = st.file[static_cast<std::size_t>(k)];
        if (!d.loaded) continue;
        const modules::InputFreeSurface& e = md.entry[static_cast<std::size_t>(k)];
        // The return value is not checked, so a file with no step at t simply adds nothing.
        getinfs(t, np, points, r, d, e.INFS_SHIFT_Y, e.INFS_SPEED, st.INFSFAC, st.limits);
    }
}

}  // namespace zeview::seaway
