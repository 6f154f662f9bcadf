// panel_loops.cpp: the panel loops of the panel generator: hull volume beyond a plane,
// waterplane sums of the ships and of parts of the waterplane, and section cut integrals.
#include <algorithm>
#include <cmath>

#include "hull/hull.hpp"
#include "hull/panel_loops.hpp"
#include "hull/hull_internal.hpp"

namespace zeview::hull {

namespace {

// 1-based node lookup; a number outside 1..nnode, itself bounded by the table size, yields the
// zero vector, so the element is still visited with that corner at the origin.
Vec3 node(const HullGeometry& g, int v) {
    const int nnode = std::clamp(g.nnode, 0, static_cast<int>(g.nodes.size()));
    return (v >= 1 && v <= nnode) ? g.nodes[at(v - 1)] : Vec3{};
}

Vec3 grid(const config::ComponentPoints& P, int s, int w) { return {P(1, s, w), P(2, s, w), P(3, s, w)}; }

// Visits the work quadrilaterals: every element in the order of its corners `order`
// (0-based), then the grid cells of the components `take` selects, corners by `cell`.
template <class Take, class Visit>
void each_quad(const HullGeometry& g, std::array<int, 4> order, bool elements, Take take,
               const std::array<std::array<int, 2>, 4>& cell, Visit visit) {
    if (elements) {
        const int nelem = std::clamp(g.nelem, 0, static_cast<int>(g.elements.size()));
        for (int p = 0; p < nelem; ++p) {
            std::array<Vec3, 4> q{};
            // Corner k of the work quad is element corner order[k].
            for (std::size_t k = 0; k < 4; ++k) q[k] = node(g, g.elements[at(p)][at(order[k])]);
            visit(q);
        }
    }
    // Cell corner k is taken at (s + cell[k][0], w + cell[k][1]); a component needs at least two
    // stations and two waterlines to form any cell.
    for (int c = 0; c < components(g); ++c) {
        if (!take(g.KCTYPE[at(c)])) continue;
        const config::ComponentPoints& P = g.XYZ[at(c)];
        const int ns = std::clamp(g.KSTA[at(c)], 0, config::MAXSTA), nw = std::clamp(g.KWL[at(c)], 0, config::MAXWL);
        for (int s = 1; s < ns; ++s)
            for (int w = 1; w < nw; ++w) {
                std::array<Vec3, 4> q{};
                for (std::size_t k = 0; k < 4; ++k) q[k] = grid(P, s + cell[k][0], w + cell[k][1]);
                visit(q);
            }
    }
}

// Only type codes 0 to 2, the block of the first ship.
bool hull_type(int t) { return t >= 0 && t <= 2; }

Quad as_quad(const std::array<Vec3, 4>& q) {
    Quad r{};
    for (std::size_t k = 0; k < 4; ++k)
        for (std::size_t i = 0; i < 3; ++i) r[3 * k + i] = q[k][i];
    return r;
}

// The plane clip of both axes: coordinate k (0 x, 1 y).
void clip_at_plane(int k, const std::array<Vec3, 4>& P, float c, int side, std::array<Vec3, 4>& Q, int& code) {
    // Vertices beyond the plane are kept: above c for side >= 0, at or below c otherwise. code -1
    // means nothing is kept, 0 that Q is the kept part, and 1 that Q is the dropped corner, which
    // is subtracted from the whole panel.
    const auto kk = at(k);
    std::array<bool, 4> kept{};
    int n = 0;
    for (std::size_t v = 0; v < 4; ++v) {
        kept[v] = side >= 0 ? P[v][kk] > c : P[v][kk] <= c;
        n += kept[v] ? 1 : 0;
    }
    auto nx = [](int v) { return (v + 1) % 4; };
    auto pv = [](int v) { return (v + 3) % 4; };
    // Point where edge v to w crosses the plane, interpolated in all three coordinates.
    auto C = [&](int v, int w) {
        const Vec3 &a = P[at(v)], &b = P[at(w)];
        const float t = (c - a[kk]) / (b[kk] - a[kk]);
        return Vec3{a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])};
    };
    code = 0;
    if (n == 0) {
        Q = {};
        code = -1;
    } else if (n == 4) {
        Q = P;
    } else if (n == 1) {
        int v = 0;
        while (!kept[at(v)]) ++v;
        // One kept corner gives the triangle it cuts off, as a quad with its last point repeated.
        Q = {P[at(v)], C(v, nx(v)), C(v, pv(v)), C(v, pv(v))};
    } else if (n == 2) {
        int u = 0;
        while (!kept[at(u)]) ++u;
        int w = u + 1;
        while (!kept[at(w)]) ++w;
        // Two kept corners adjacent in index give the quad of both corners and the two cut points.
        if (w == u + 1) Q = {P[at(u)], P[at(w)], C(w, nx(w)), C(u, pv(u))};
        else Q = {P[at(u)], C(u, nx(u)), C(w, pv(w)), P[at(w)]};
    } else {
        // Three kept corners: Q is the triangle of the dropped corner, in the same cyclic order as
        // the panel; only its starting point depends on side.
        int a = 0;
        while (kept[at(a)]) ++a;
        if (side < 0) Q = {P[at(a)], C(a, nx(a)), C(a, pv(a)), C(a, pv(a))};
        else Q = {C(a, pv(a)), P[at(a)], C(a, nx(a)), C(a, nx(a))};
        code = 1;
    }
}

// Sums volume and its first moments from waterplane clips of quads, each taken with a sign.
struct VolumeSums {
    double V = 0, Mx = 0, My = 0, Mz = 0;
    void add(const std::array<Vec3, 4>& q, double sign) {
        WaterplaneClip r;
        ClipQuadAtWaterplane(as_quad(q), r, 0);
        V += sign * r.volume;
        Mx += sign * r.mx;
        My += sign * r.my;
        Mz += sign * r.mz;
    }
    // The part of Q beyond the plane by the clip's code.
    void add_part(int k, const std::array<Vec3, 4>& q, float c, int side) {
        std::array<Vec3, 4> piece{};
        int code = 0;
        clip_at_plane(k, q, c, side, piece, code);
        // Code 0 adds the kept part; code 1 adds the whole panel and subtracts the dropped
        // triangle; code -1 adds nothing.
        if (code == 0) {
            add(piece, 1.0);
        } else if (code == 1) {
            add(q, 1.0);
            add(piece, -1.0);
        }
    }
};

// Work orders: elements as corners 1, 4, 3, 2; cells (P(s,w), P(s+1,w), P(s+1,w+1), P(s,w+1)).
constexpr std::array<int, 4> kElementOut{0, 3, 2, 1};
constexpr std::array<std::array<int, 2>, 4> kCellOut{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

}  // namespace

// Clips a quad at x = c, keeping the side chosen by side; the outputs and code follow
// clip_at_plane.
void ClipQuadAtXPlane(const Vec3& P1, const Vec3& P2, const Vec3& P3, const Vec3& P4, float c, int side, Vec3& Q1,
                      Vec3& Q2, Vec3& Q3, Vec3& Q4, int& code) {
    std::array<Vec3, 4> Q{};
    clip_at_plane(0, {P1, P2, P3, P4}, c, side, Q, code);
    Q1 = Q[0];
    Q2 = Q[1];
    Q3 = Q[2];
    Q4 = Q[3];
}

void ClipQuadAtYPlane(const Vec3& P1, const Vec3& P2, const Vec3& P3, const Vec3& P4, float c, int side, Vec3& Q1,
                      Vec3& Q2, Vec3& Q3, Vec3& Q4, int& code) {
    std::array<Vec3, 4> Q{};
    clip_at_plane(1, {P1, P2, P3, P4}, c, side, Q, code);
    Q1 = Q[0];
    Q2 = Q[1];
    Q3 = Q[2];
    Q4 = Q[3];
}

// Volume and centre of the hull beyond the plane x = c: each element and each component of types 0
// to 2 is clipped at the plane and then at the waterplane. half == 1 doubles the volume and puts
// the centre on the centreline; the other centre coordinates need no change because moments and
// volume would double together.
void ClippedPanelLoopA(const HullGeometry& g, int half, float& volume, Vec3& centre, float c, int side) {
    VolumeSums s;
    each_quad(g, kElementOut, true, hull_type, kCellOut, [&](const std::array<Vec3, 4>& q) { s.add_part(0, q, c, side); });
    centre = {};
    // A zero volume leaves the centre at the origin.
    if (s.V != 0.0) {
        centre = {static_cast<float>(s.Mx / s.V), static_cast<float>(s.My / s.V), static_cast<float>(s.Mz / s.V)};
    }
    if (half == 1) {
        centre[1] = 0.0F;
        volume = static_cast<float>(2.0 * s.V);
    } else {
        volume = static_cast<float>(s.V);
    }
}

// As ClippedPanelLoopA but for the plane y = c: panels are shifted by -c so that the cut lies at y
// = 0, and c is added back to the y centre.
void ClippedPanelLoopB(const HullGeometry& g, int half, float& volume, Vec3& centre, float c, int side) {
    VolumeSums s;
    auto shifted = [&](std::array<Vec3, 4> q) {
        for (Vec3& p : q) p[1] -= c;
        s.add_part(1, q, 0.0F, side);
    };
    each_quad(g, kElementOut, true, hull_type, kCellOut, shifted);
    // The plane y = c cuts the two sides differently, so a half hull is completed by adding each
    // panel again reflected rather than by doubling; the volume is therefore not doubled at the
    // end.
    if (half == 1) {
        // Each panel again as its mirror image, in reversed order to keep it outward.
        auto mirrored = [&](std::array<Vec3, 4> q) {
            // Reflection about y = 0 together with the same shift, giving -y - c.
            for (Vec3& p : q) p[1] = -(p[1] + c);
            s.add_part(1, q, 0.0F, side);
        };
        // The natural element order and the swapped cell corners reverse each panel relative to
        // kElementOut and kCellOut.
        each_quad(g, {0, 1, 2, 3}, true, hull_type, {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}, mirrored);
    }
    centre = {};
    if (s.V != 0.0) {
        centre = {static_cast<float>(s.Mx / s.V), static_cast<float>(c + s.My / s.V), static_cast<float>(s.Mz / s.V)};
    }
    volume = static_cast<float>(s.V);
}

// ---------------------------------------------------------------------------------------
// Waterplane sums.

namespace {

// s times the six strip integrals of the piece (x1, y1)-(x2, y2), x1 < x2, above base b:
// y - b, x (y - b), x^2 (y - b), (y^3 - b^3)/3, (y^2 - b2)/2, x (y^2 - b2)/2 with b2 = b^2
// for a strip (the half hull's correction takes another b2). The integrands are
// polynomials of degree at most 3 in x, so 3-point Gauss is exact.
void add_strip(Waterplane6& out, double s, double x1, double y1, double x2, double y2, double b, double b2);
// Base b with b2 = b squared.
void add_strip(Waterplane6& out, double s, double x1, double y1, double x2, double y2, double b) {
    add_strip(out, s, x1, y1, x2, y2, b, b * b);
}
void add_strip(Waterplane6& out, double s, double x1, double y1, double x2, double y2, double b, double b2) {
    // 3-point Gauss-Legendre nodes ±sqrt(3/5) with weights 5/9, 8/9, 5/9 on [-1, 1], mapped onto
    // [x1, x2] with half-width h.
    static constexpr double gx[3] = {-0.7745966692414834, 0.0, 0.7745966692414834};
    static constexpr double gw[3] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
    const double h = (x2 - x1) / 2.0, m = (x1 + x2) / 2.0;
    double v[6] = {};
    for (int i = 0; i < 3; ++i) {
        // y is linear along the segment, and w folds in the Jacobian h.
        const double x = m + h * gx[i], t = (x - x1) / (x2 - x1), y = y1 + t * (y2 - y1), w = gw[i] * h;
        v[0] += w * (y - b);
        v[1] += w * x * (y - b);
        v[2] += w * x * x * (y - b);
        v[3] += w * (y * y * y - b * b * b) / 3.0;
        v[4] += w * (y * y - b2) / 2.0;
        v[5] += w * x * (y * y - b2) / 2.0;
    }
    // Strips narrower than 1e-9 drop the last integral.
    if (x2 - x1 <= 1e-9) v[5] = 0.0;
    // Each result is scaled by s, the segment's sense, and added in float.
    for (std::size_t k = 0; k < 6; ++k) out[k] += static_cast<float>(s * v[k]);
}

}  // namespace

// Waterplane sums of the panel waterline segments: each ship's six integrals about its reference
// point and, for ship 1 only, the same integrals for the part beyond each x cut and above each y
// cut. All outputs are zeroed first; ship is set before each pass and read by the segment visitor.
void BodyPanelWaterline(int nships, const HullGeometry& g, int half, std::span<const Vec3> refs,
                        std::span<const Vec3> xcuts, std::span<const Vec3> ycuts, std::span<Waterplane6> ship_sums,
                        std::span<Waterplane6> xsums, std::span<Waterplane6> ysums) {
    std::fill(ship_sums.begin(), ship_sums.end(), Waterplane6{});
    std::fill(xsums.begin(), xsums.end(), Waterplane6{});
    std::fill(ysums.begin(), ysums.end(), Waterplane6{});
    // Ships beyond the reference or output lists are dropped by the range check in segment.
    nships = std::clamp(nships, 0, static_cast<int>(std::min(refs.size(), ship_sums.size())));
    const std::size_t nx = std::min(xcuts.size(), xsums.size()), ny = std::min(ycuts.size(), ysums.size());
    int ship = 1;
    auto segment = [&](const std::array<Vec3, 4>& q) {
        if (ship < 1 || ship > nships) return;
        const Quad quad = as_quad(q);
        int count = 0;
        std::array<float, 4> seg{};
        float sense = 0.0F;
        PanelWaterlineCut(quad, count, seg, sense);
        if (count == 0) return;
        const Vec3& r = refs[at(ship - 1)];
        const double xa = seg[0] - r[0], ya = seg[1] - r[1], xb = seg[2] - r[0], yb = seg[3] - r[1];
        // Only segments running toward larger x are integrated; one with xa >= xb, a vertical one
        // included, adds nothing.
        if (!(xa < xb)) return;
        add_strip(ship_sums[at(ship - 1)], sense, xa, ya, xb, yb, 0.0);
        if (ship != 1) return;
        for (std::size_t k = 0; k < ny; ++k) {
            const double yc = ycuts[k][1], dx = xb - xa, dy = yb - ya;
            // Part of the segment above the level y_c, with that level as base: whole when both
            // ends are above, otherwise from the crossing point. E.g. (0, 0) to (2, 4) with y_c =
            // 2 crosses at x = 1 and integrates (1, 2) to (2, 4).
            if (ya >= yc && yb >= yc) {
                add_strip(ysums[k], sense, xa, ya, xb, yb, yc);
            } else if (ya < yc && yc < yb) {
                const double xc = xa + (yc - ya) * dx / dy;
                if (xb - xc > 1e-6) add_strip(ysums[k], sense, xc, yc, xb, yb, yc);
            } else if (ya > yc && yc > yb) {
                const double xc = xa + (yc - ya) * dx / dy;
                if (xc - xa > 1e-6) add_strip(ysums[k], sense, xa, ya, xc, yc, yc);
            }
            // Taken only when the reflected segment, with y negated, has some part above y_c.
            if (half == 1 && (ya < -yc || yb < -yc)) {
                // The reflected segment's part above the level, subtracted as the
                // integrals of (y' + y_c) the half hull's correction takes.
                const double ra = -ya, rb = -yb;
                double x1 = xa, y1 = ra, x2 = xb, y2 = rb;
                bool take = true;
                if (ra < yc && yc < rb) {
                    x1 = xa + (yc - ra) * dx / (rb - ra);
                    y1 = yc;
                    take = x2 - x1 > 1e-6;
                } else if (ra > yc && yc > rb) {
                    x2 = xa + (yc - ra) * dx / (rb - ra);
                    y2 = yc;
                    take = x2 - x1 > 1e-6;
                } else if (!(ra >= yc && rb >= yc)) {
                    take = false;
                }
                if (take) {
                    Waterplane6 corr{};
                    add_strip(corr, sense, x1, y1, x2, y2, -yc, -yc * yc);
                    for (std::size_t i = 0; i < 6; ++i) ysums[k][i] -= corr[i];
                }
            }
        }
        for (std::size_t k = 0; k < nx; ++k) {
            const double xc = xcuts[k][0];
            // Part beyond x = xc with base zero: the whole segment when it starts at or past xc,
            // otherwise from the interpolated point when more than 1e-6 of it remains.
            if (xc <= xa) {
                add_strip(xsums[k], sense, xa, ya, xb, yb, 0.0);
            } else if (xa < xc && xc + 1e-6 < xb) {
                const double yx = ya + (xc - xa) * (yb - ya) / (xb - xa);
                add_strip(xsums[k], sense, xc, yx, xb, yb, 0.0);
            }
        }
    };
    ship = 1;
    // First pass: elements only, all as ship 1; this take filter rejects every component.
    each_quad(g, kElementOut, true, [](int) { return false; }, kCellOut, segment);
    for (int c = 0; c < components(g); ++c) {
        const int type = g.KCTYPE[at(c)];
        // Type codes run 100 per ship: k is the 1-based ship and kind the offset; e.g. 205 gives
        // ship 3 and kind 5, which is skipped. Integer division truncates, so -1 gives ship 1 and
        // kind -1, also skipped.
        const int k = type / 100 + 1, kind = type - 100 * (k - 1);
        if (kind < 0 || kind > 2) continue;
        ship = k;
        // A copy limited to this one component with elements switched off; its one type entry
        // points at a local zero that is used only within this iteration.
        HullGeometry one = g;
        one.nelem = 0;
        one.ncomp = 1;
        one.KWL = g.KWL.subspan(at(c), 1);
        one.KSTA = g.KSTA.subspan(at(c), 1);
        one.XYZ = g.XYZ.subspan(at(c), 1);
        const int zero = 0;
        one.KCTYPE = std::span<const int>(&zero, 1);
        each_quad(one, kElementOut, false, [](int) { return true; }, kCellOut, segment);
    }
}

// ---------------------------------------------------------------------------------------
// Section cuts.

namespace {

// k = 0: cut at x = L (u = y); k = 1: at y = L (u = x).
void section_cut(int k, float L, std::span<const float, 12> quad, float zlimit, SectionCut& r) {
    // Cuts a quad with the plane where coordinate ic equals L and integrates the cut segment
    // against u over z, from its lower end up to zlimit. flag stays 0 when there is no cut; -1
    // marks a contribution.
    r.flag = 0;
    r.A = r.Mu = r.Iuu = r.Mz = r.Izz = r.Iuz = 0.0F;
    const std::size_t ic = k == 0 ? 0 : 1, iu = k == 0 ? 1 : 0;
    std::array<Vec3, 4> P{};
    std::array<int, 4> cls{};  // 1 above, 0 on, -1 below
    int na = 0, nz = 0;
    for (std::size_t v = 0; v < 4; ++v) {
        P[v] = {quad[3 * v], quad[3 * v + 1], quad[3 * v + 2]};
        const float d = P[v][ic] - L;
        // Vertices within 1e-5 of the plane count as lying on it.
        cls[v] = d > 1e-5F ? 1 : (d > -1e-5F ? 0 : -1);
        na += cls[v] == 1;
        nz += cls[v] == 0;
    }
    // A quad with no vertex below the plane is not cut.
    if (na + nz == 4) return;
    auto nx = [](int v) { return (v + 1) % 4; };
    auto pv = [](int v) { return (v + 3) % 4; };
    auto C = [&](int v, int w) {
        const Vec3 &a = P[at(v)], &b = P[at(w)];
        const float t = (L - a[ic]) / (b[ic] - a[ic]);
        return Vec3{a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])};
    };
    Vec3 c1{}, c2{};
    if (na == 1) {
        int a = 0;
        while (cls[at(a)] != 1) ++a;
        // Crossing points on the two edges that meet at the one corner above.
        c1 = C(pv(a), a);
        c2 = C(a, nx(a));
    } else if (na == 2) {
        // The two corners above must be neighbours; f is the first of that pair, and c1 and c2 lie
        // on the edges leaving the pair.
        int f = -1;
        for (int v = 0; v < 4; ++v)
            if (cls[at(v)] == 1 && cls[at(nx(v))] == 1) f = v;
        if (f < 0) return;  // the two above are opposite
        const int gg = nx(f);
        c1 = C(pv(f), f);
        c2 = C(gg, nx(gg));
    } else if (na == 3) {
        int b = 0;
        while (cls[at(b)] == 1) ++b;
        c1 = C(b, nx(b));
        c2 = C(pv(b), b);
    } else if (nz == 2) {
        int first = -1, second = -1;
        for (int v = 0; v < 4; ++v)
            if (cls[at(v)] == 0) (first < 0 ? first : second) = v;
        c1 = P[at(first)];
        c2 = P[at(second)];
    } else if (nz == 3) {
        std::array<int, 3> on{};
        int m = 0;
        for (int v = 0; v < 4; ++v)
            if (cls[at(v)] == 0) on[at(m++)] = v;
        auto d = [&](int i, int j) {
            const Vec3 &a = P[at(on[at(i)])], &b = P[at(on[at(j)])];
            return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
        };
        const float d12 = d(0, 1), d23 = d(1, 2), d13 = d(0, 2);
        // Of three on-plane vertices, the two farthest apart form the segment.
        if (!(d12 < d13 || d12 < d23)) {
            c1 = P[at(on[0])];
            c2 = P[at(on[1])];
        } else if (d23 < d13) {
            c1 = P[at(on[2])];
            c2 = P[at(on[0])];
        } else {
            c1 = P[at(on[1])];
            c2 = P[at(on[2])];
        }
    } else {
        return;
    }
    // Sense from the diagonal normal (P3 - P1) x (P4 - P2).
    const Vec3 d1{P[2][0] - P[0][0], P[2][1] - P[0][1], P[2][2] - P[0][2]};
    const Vec3 d2{P[3][0] - P[1][0], P[3][1] - P[1][1], P[3][2] - P[1][2]};
    const float ny = d1[2] * d2[0] - d1[0] * d2[2], nxx = d1[1] * d2[2] - d1[2] * d2[1];
    // s is +1 when the chosen normal component is at or below zero, and -1 otherwise.
    const float s = (k == 0 ? ny : nxx) <= 0.0F ? 1.0F : -1.0F;
    // lo is the lower end; at equal heights c1 is taken as lo.
    const bool c1_low = !(c2[2] < c1[2]);
    const Vec3 lo = c1_low ? c1 : c2, hi = c1_low ? c2 : c1;
    float u1 = lo[iu], z1 = lo[2], u2 = hi[iu], z2 = hi[2];
    r.u1 = u1;
    r.z1 = z1;
    // A segment wholly above zlimit records its ends but no integrals, and flag stays 0.
    if (z1 > zlimit) {
        r.u2 = u2;
        r.z2 = z2;
        return;
    }
    // The upper end is moved down to zlimit along the segment.
    if (z2 > zlimit) {
        u2 = u1 + (u2 - u1) * (zlimit - z1) / (z2 - z1);
        z2 = zlimit;
    }
    r.u2 = u2;
    r.z2 = z2;
    const float dz = z2 - z1;
    // Closed-form integrals over z of the trapezoid between the segment and u = 0, each times s: A
    // = ∫u dz, Mu = ∫u²/2 dz, Iuu = ∫u³/3 dz. E.g. u from 1 to 3 over z from -2 to 0 with s = 1
    // gives A = 4 and Mu = 13/3.
    r.A = 0.5F * s * (u1 + u2) * dz;
    r.Mu = s * (u1 * (u1 + u2) + u2 * u2) * dz / 6.0F;
    r.Iuu = s * (u1 * u1 + u2 * u2) * (u1 + u2) * dz / 12.0F;
    const float q = z1 * z1 + z1 * z2 + z2 * z2;
    r.Mz = s * (0.5F * (z1 + z2) * (u1 * z2 - u2 * z1) + (u2 - u1) * q / 3.0F);
    r.Izz = s * ((u1 * z2 - u2 * z1) * q / 3.0F + 0.25F * (u2 - u1) * (z1 * z1 + z2 * z2) * (z1 + z2));
    // Iuz is zero for a level segment, where dividing by dz is impossible.
    r.Iuz = dz == 0.0F ? 0.0F : 0.25F * s * (u2 * u2 * z2 * z2 - u1 * u1 * z1 * z1) - 0.5F * r.Izz * (u2 - u1) / dz;
    r.flag = -1;
}

// Panels in their own order: elements as stored, and cells (s, w), (s, w + 1), (s + 1, w + 1), (s
// + 1, w), the reverse of kCellOut.
constexpr std::array<int, 4> kElementOwn{0, 1, 2, 3};
constexpr std::array<std::array<int, 2>, 4> kCellOwn{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};

}  // namespace

void SectionCutAtX(float L, std::span<const float, 12> quad, float zlimit, SectionCut& r) {
    section_cut(0, L, quad, zlimit, r);
}
void SectionCutAtY(float L, std::span<const float, 12> quad, float zlimit, SectionCut& r) {
    section_cut(1, L, quad, zlimit, r);
}

// Fills one row per section with A, Mu, Iuu, Izz, Mz, Iuz and the waterline breadth (Izz before
// Mz), summed over elements and components of types 0 to 2 and cut at z = 0. axis 1 cuts at x = L
// with u = y measured from the y of ref; any other axis cuts at y = L with u = x measured from the
// x of ref.
void SectionPanelLoop(const HullGeometry& g, int half, const Vec3& ref, int axis, std::span<const Vec3> sections,
                      std::span<std::array<float, 7>> rows) {
    const std::size_t n = std::min(sections.size(), rows.size());
    for (std::size_t i = 0; i < n; ++i) {
        float L = 0.0F, x0 = 0.0F, y0 = 0.0F;
        if (axis == 1) {
            L = sections[i][0];
            y0 = ref[1];
        } else {
            L = sections[i][1];
            x0 = ref[0];
            // For a half hull a section at negative y is taken at its mirror; a section within
            // 2e-5 of the centreline is moved to ±2e-5, outside the 1e-5 on-plane band of
            // section_cut.
            if (half == 1 && L <= -2e-5F) L = -L;
            else if (std::abs(L) <= 2e-5F) L = L >= 0.0F ? 2e-5F : -2e-5F;
        }
        double sum[6] = {};
        bool any = false, wl = false;
        float umin = 0.0F, umax = 0.0F;
        auto visit = [&](std::array<Vec3, 4> q) {
            for (Vec3& p : q) {
                p[0] -= x0;
                p[1] -= y0;
            }
            SectionCut r;
            section_cut(axis == 1 ? 0 : 1, axis == 1 ? L : L - y0, as_quad(q), 0.0F, r);
            if (r.flag == 0) return;
            any = true;
            const float v[6] = {r.A, r.Mu, r.Iuu, r.Mz, r.Izz, r.Iuz};
            for (int k = 0; k < 6; ++k) sum[k] += v[k];
            // Upper ends within 1e-4 of the waterplane give the waterline breadth.
            if (r.z2 > -1e-4F) {
                umin = wl ? std::min(umin, r.u2) : r.u2;
                umax = wl ? std::max(umax, r.u2) : r.u2;
                wl = true;
            }
        };
        each_quad(g, kElementOwn, true, [](int t) { return t >= 0 && t <= 2; }, kCellOwn, visit);
        std::array<float, 7>& row = rows[i];
        row = {};
        if (!any) continue;
        float A = static_cast<float>(sum[0]), Mu = static_cast<float>(sum[1]), Iuu = static_cast<float>(sum[2]);
        float Mz = static_cast<float>(sum[3]), Izz = static_cast<float>(sum[4]), Iuz = static_cast<float>(sum[5]);
        float breadth = wl ? umax - umin : 0.0F;
        // Half hull cut across x: A, Iuu, Mz and Izz double, Mu and Iuz are zeroed, and the
        // breadth is twice the largest u.
        if (axis == 1 && half == 1) {
            A *= 2.0F;
            Iuu *= 2.0F;
            Mz *= 2.0F;
            Izz *= 2.0F;
            Mu = Iuz = 0.0F;
            breadth = wl ? 2.0F * umax : 0.0F;
        }
        row = {A, Mu, Iuu, Izz, Mz, Iuz, breadth};
    }
}

// Section integrals of one ship at L: elements only when ship is 1, plus the components whose type
// lies in that ship's block at offsets 0 to 2; cuts stop at zlimit and u is measured from refc.
void SectionPanelLoop2(int ship, const HullGeometry& g, int half, int axis, float L, float refc, float zlimit,
                       SectionIntegrals& r) {
    r = SectionIntegrals{};
    const float x0 = axis == 1 ? 0.0F : refc, y0 = axis == 1 ? refc : 0.0F;
    bool ext = false, wl = false;
    float emin = 0, emax = 0, wmin = 0, wmax = 0;
    double sum[6] = {};
    auto visit = [&](std::array<Vec3, 4> q) {
        for (Vec3& p : q) {
            p[0] -= x0;
            p[1] -= y0;
        }
        SectionCut c;
        section_cut(axis == 1 ? 0 : 1, axis == 1 ? L - x0 : L - y0, as_quad(q), zlimit, c);
        if (c.flag == 0) return;
        // found becomes -1 once any panel is cut; depth keeps the deepest lower end below z = 0.
        r.found = -1;
        const float v[6] = {c.A, c.Mu, c.Iuu, c.Mz, c.Izz, c.Iuz};
        for (int k = 0; k < 6; ++k) sum[k] += v[k];
        r.depth = std::max(r.depth, -c.z1);
        // extent spans both ends of every cut, while breadth uses only the upper ends that reach
        // zlimit within 1e-4.
        const float lo = std::min(c.u1, c.u2), hi = std::max(c.u1, c.u2);
        emin = ext ? std::min(emin, lo) : lo;
        emax = ext ? std::max(emax, hi) : hi;
        ext = true;
        if (c.z2 - zlimit > -1e-4F) {
            wmin = wl ? std::min(wmin, c.u2) : c.u2;
            wmax = wl ? std::max(wmax, c.u2) : c.u2;
            wl = true;
        }
    };
    // E.g. t = 101 passes for ship 2; a negative t gives a negative remainder and fails.
    auto take = [ship](int t) { return t / 100 + 1 == ship && t % 100 >= 0 && t % 100 <= 2; };
    each_quad(g, kElementOwn, ship == 1, take, kCellOwn, visit);
    r.A = static_cast<float>(sum[0]);
    r.Mu = static_cast<float>(sum[1]);
    r.Iuu = static_cast<float>(sum[2]);
    r.Mz = static_cast<float>(sum[3]);
    r.Izz = static_cast<float>(sum[4]);
    r.Iuz = static_cast<float>(sum[5]);
    // For a half hull cut across x the same doubling and zeroing as in SectionPanelLoop applies,
    // and extent and breadth become twice the largest u.
    if (axis == 1 && half == 1) {
        r.A *= 2.0F;
        r.Iuu *= 2.0F;
        r.Mz *= 2.0F;
        r.Izz *= 2.0F;
        r.Mu = r.Iuz = 0.0F;
        if (ext) r.extent = 2.0F * emax;
        if (wl) r.breadth = 2.0F * wmax;
    } else {
        if (ext) r.extent = emax - emin;
        if (wl) r.breadth = wmax - wmin;
    }
}

}  // namespace zeview::hull
