// free_surface_edges.cpp: the boundaries of a side's free-surface components on the
// matching waterline: round the curve, three-sided with a corner at each end, or split at
// the side hull into an outer component A and an inner component B.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/files.hpp"
#include "panelgen/free_surface.hpp"
#include "panelgen/messages.hpp"

namespace zeview::panelgen::fs {

namespace {

[[noreturn]] void logic_error(int k) { core::STOPRUN(1, msg::MKFSRF_LOGIC[static_cast<std::size_t>(k - 1)]); }

void around_curve(const FreeSurfaceWork& f, ComponentWorkSet& w) {
    const Piece p = f.matching(f.side);
    KSTA(w, f.a) = grids::PlaceLine(p.run(1, p.n()), f.NXFS, w.point(1, f.NYFS, f.a), 1);
}

int corner(const FreeSurfaceWork& f, const Piece& p) {
    return grids::CornerIndex(p.points(), p.n(), f.x0, f.y0, f.cs, f.sn);
}

void three_sided(const FreeSurfaceWork& f, ComponentWorkSet& w) {
    const Piece p = f.matching(f.side);
    const int n = p.n(), m = corner(f, p), a = f.a;
    grids::PlaceLine(p.run(1, m), f.NYFS, w.point(1, 1, a), MAXPT);
    KWL(w, a) = f.NYFS;
    KSTA(w, a) = grids::PlaceLine(p.run(m, n + 1 - m), f.NXFS, w.point(1, f.NYFS, a), 1);
    grids::PlaceLine(p.run(n, n + 1 - m), f.NYFS, w.point(KSTA(w, a), 1, a), MAXPT);
}

// One end of the matching piece, from the centre line (point 1) to the corner (point m).
struct End {
    std::vector<P3> pts;
    float y(int k) const { return pts[static_cast<std::size_t>(k - 1)][1]; }
    float x(int k) const { return pts[static_cast<std::size_t>(k - 1)][0]; }
    int m() const { return static_cast<int>(pts.size()); }
    // Points FROM to TO, none when FROM > TO.
    std::vector<P3> span(int from, int to) const {
        std::vector<P3> out;
        for (int k = std::max(from, 1); k <= std::min(to, m()); ++k) out.push_back(pts[static_cast<std::size_t>(k - 1)]);
        return out;
    }
};

struct Crossing {
    bool found = false;
    float x = 0;
    int below = 0, above = 0;
};

// Where the end crosses y = YS: the last pair of points that brackets it (a point within
// 1e-5 of it is the crossing itself and belongs to neither part).
Crossing cross(const End& e, float Ys) {
    Crossing c;
    for (int p = 2; p <= e.m(); ++p) {
        const float d1 = Ys - e.y(p - 1), d2 = e.y(p) - Ys;
        if (std::abs(d2) <= 1e-5F) {
            c = {true, e.x(p), p - 1, p + 1};
        } else if (std::abs(d1) <= 1e-5F) {
            c = {true, e.x(p - 1), p - 2, p};
        } else if (d1 * d2 >= 0.0F) {
            c = {true, (e.x(p - 1) * d2 + e.x(p) * d1) / (d1 + d2), p - 1, p};
        }
    }
    return c;
}

// The middle of the ordinate range of an end.
float middle(const End& e) { return e.y(1) + (e.y(e.m()) - e.y(1)) / 2.0F; }

// The y of the segment end with the largest x among segments FIRST..FIRST + N - 1.
float foremost(const FreeSurfaceWork& f, int first, int n) {
    auto at = [&](int s, int e) { return f.xwb.data() + 6 * (s - 1) + 3 * e; };
    float xbest = at(first, 0)[0], y = at(first, 0)[1];
    for (int s = first; s < first + n; ++s)
        for (int e = 0; e < 2; ++e)
            if (at(s, e)[0] > xbest) xbest = at(s, e)[0], y = at(s, e)[1];
    return y;
}

// The fore and aft split ordinates: the side hull's bow and stern, the foremost point of
// the hull group of IFSMIX 7, or, without a body to split at, the middle of each end.
void split_ordinates(const FreeSurfaceWork& f, const End& fore, const End& aft, float& Ys, float& Ysa) {
    if (f.IFSMIX == 7) {
        const bool lower = f.two_sides() && f.side == 1;
        const int first = lower ? 1 : f.nA + f.nB + 1, n = lower ? f.nA : f.nC;
        Ys = n == 0 ? middle(fore) : foremost(f, first, n);
        Ysa = Ys;
        return;
    }
    const Zones z = SideZones(f);
    if (z.body) {
        const Piece za = f.body(z.za), zb = f.body(z.zb);
        Ys = (za.at(1)[1] + zb.at(1)[1]) / 2.0F;
        Ysa = (za.at(za.n())[1] + zb.at(zb.n())[1]) / 2.0F;
    } else {
        Ys = middle(fore);
        Ysa = middle(aft);
    }
}

// The split index: B takes the waterlines up to the split, A the rest.
int split_index(float Ys, float y1, float y2, int NYFS) {
    const double frac = y2 != y1 ? (double(Ys) - y1) / (double(y2) - y1) : 0.0;
    const double v = std::clamp(frac * (NYFS - 1) + 0.5, -1e6, 1e6);
    const int js = static_cast<int>(std::trunc(v)) + 1;
    return std::min(std::max(js, 2), NYFS - 1);
}

std::vector<P3> with(std::vector<P3> line, const P3& p, bool front) {
    line.insert(front ? line.begin() : line.end(), p);
    return line;
}

void split(FreeSurfaceWork& f, ComponentWorkSet& w) {
    const Piece p = f.matching(f.side);
    const int n = p.n(), m = corner(f, p), a = f.a, b = f.b;
    const float s = f.sgn;
    End fore{p.run(1, m)}, aft{p.run(n, n + 1 - m)};
    float Ys = 0, Ysa = 0;
    split_ordinates(f, fore, aft, Ys, Ysa);
    const float y1 = fore.y(1), y2 = fore.y(m);
    if (s * Ys < s * y1) logic_error(1);
    if (s * y2 < s * Ys) logic_error(2);
    const int js = split_index(Ys, y1, y2, f.NYFS);
    const Crossing cf = cross(fore, Ys);
    if (!cf.found) logic_error(3);
    f.C = {cf.x, Ys, 0.0F};
    KWL(w, a) = f.NYFS - js + 1;
    KWL(w, b) = js;
    grids::PlaceLine(with(fore.span(cf.above, m), f.C, true), KWL(w, a), w.point(1, 1, a), MAXPT);
    grids::PlaceLine(with(fore.span(1, cf.below), f.C, false), js, w.point(1, 1, b), MAXPT);
    const int K = grids::PlaceLine(p.run(m, n + 1 - m), f.NXFS, w.point(1, KWL(w, a), a), 1);
    KSTA(w, a) = K;
    const std::vector<P3> chord{fore.pts.front(), aft.pts.front()};
    KSTA(w, b) = grids::PlaceLine(chord, K, w.point(1, 1, b), 1);

    if (s * Ysa < s * aft.y(1)) logic_error(4);
    if (s * aft.y(m) < s * Ysa) logic_error(5);
    const Crossing ca = cross(aft, Ysa);
    if (!ca.found) logic_error(6);
    f.Cp = {ca.x, Ysa, 0.0F};
    grids::PlaceLine(with(aft.span(ca.above, m), f.Cp, true), KWL(w, a), w.point(K, 1, a), MAXPT);
    grids::PlaceLine(with(aft.span(1, ca.below), f.Cp, false), js, w.point(K, 1, b), MAXPT);
}

}  // namespace

Zones SideZones(const FreeSurfaceWork& f) {
    Zones z;
    if (!f.zones || (f.IFSMIX != 6 && f.IFSMIX != 8)) return z;
    const bool one = f.isym == 1, first = f.side == 1;
    if (f.IFSMIX == 6) {
        z.za = one ? 1 : first ? 2 : 3;
        z.zb = one ? 2 : first ? 1 : 4;
    } else {
        z.zc = one ? 1 : first ? 3 : 4;
        z.za = one ? 2 : first ? 2 : 5;
        z.zb = one ? 3 : first ? 1 : 6;
    }
    // Zones without points leave the side without a body to follow.
    z.body = f.body(z.za).n() > 0 && f.body(z.zb).n() > 0;
    if (z.zc != 0 && f.body(z.zc).n() == 0) z.zc = 0;
    return z;
}

void BuildBoundaries(FreeSurfaceWork& f, ComponentWorkSet& w) {
    if (f.IFSMIX >= 0 && f.IFSMIX <= 2) around_curve(f, w);
    else if (f.split()) split(f, w);
    else three_sided(f, w);
}

}  // namespace zeview::panelgen::fs
