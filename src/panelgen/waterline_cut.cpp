// waterline_cut.cpp: PanelizeCutAtWaterline, the body components panelled cell by cell with
// the cells the waterplane crosses cut along the smooth station curves, thin cut panels
// merged into their wet neighbours; DeletePanelRecord.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/interpolation.hpp"
#include "hull/panels.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

namespace {

using P3 = std::array<float, 3>;

float dist3(const P3& a, const P3& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// The point of the line through P and Q where z = 0; P itself when both lie at one height.
P3 Z(const P3& p, const P3& q) {
    if (q[2] == p[2]) return {p[0], p[1], 0.0F};
    const hull::Vec3 x = hull::EdgePointAtZ(p, q, 0.0F);
    return {x[0], x[1], 0.0F};
}

// The crossings of one station with the plane, in order along the station.
struct Crossings {
    std::vector<P3> x;
    int passed = 0;   // crossings passed in the current strip
};

void station_crossings(const ComponentWorkSet& w, int c, int j, Crossings& out) {
    out.x.clear();
    out.passed = 0;
    const int n = w.KWL[static_cast<std::size_t>(c - 1)];
    std::array<float, MAXPT> x{}, y{}, z{}, s{}, cw{}, roots{}, slope{}, v{};
    std::array<int, MAXPT> map{}, sign{};
    int kept = 0;
    CurveChordLengths(n, w.point(j, 1, c), MAXPT, kept, map, x, y, z, s, 1e-6F);
    int count = 0, code = 0;
    const auto uk = static_cast<std::size_t>(kept);
    FindCurveRoots(kept, std::span(s).first(uk), std::span(z).first(uk), cw, sign, 1e-5F, count, roots, code);
    for (int r = 0; r < count; ++r) {
        float px = 0.0F, py = 0.0F;
        int ier = 0;
        const std::span<const float> at(&roots[static_cast<std::size_t>(r)], 1);
        core::INTERPT(std::span(s).first(uk), std::span(x).first(uk), std::span(v).first(uk), at,
                      std::span<float>(&px, 1), std::span(slope).first(1), ier);
        core::INTERPT(std::span(s).first(uk), std::span(y).first(uk), std::span(v).first(uk), at,
                      std::span<float>(&py, 1), std::span(slope).first(1), ier);
        out.x.push_back({px, py, 0.0F});
    }
}

// Crossing number K (1-based) of a list. The lists follow the kept points of a station and
// the signs its grid points, and a first point on the plane is no crossing, so a number
// can fall outside the list: then the grid point FALLBACK, put on the plane, stands in.
P3 crossing(const Crossings& list, int k, const P3& fallback) {
    if (k < 1 || k > static_cast<int>(list.x.size())) return {fallback[0], fallback[1], 0.0F};
    return list.x[static_cast<std::size_t>(k - 1)];
}

// One station's side of a cell: near (waterline i) and far (i + 1) signs.
struct Side {
    int near, far;
    bool opposite() const { return near * far < 0; }
    // The crossing at this cell: k + 1 when the signs change or the far corner is on the
    // plane, k when the near corner is.
    int here(int k) const { return opposite() || far == 0 ? k + 1 : near == 0 ? k : k + 1; }
    void pass(Crossings& list) const { list.passed += (opposite() ? 1 : 0) + (far == 0 ? 1 : 0); }
};

}  // namespace

void DeletePanelRecord(int& nbp, int k, PanelArrays& pa, int KSTA, int KWL, CellTable& cells) {
    const int stored = std::min(nbp, pa.capacity());
    for (int p = k; p < stored; ++p) std::copy_n(pa.corners(p + 1), 12, pa.corners(p));
    --nbp;
    for (int j = 1; j < KSTA; ++j) {
        for (int i = 1; i < KWL; ++i) {
            int& q = cells.at(j, i);
            if (q == k) {
                q = 0;
            } else if (q > k) {
                --q;
            }
        }
    }
}

namespace {

// One panelization: the work set, the panels made so far, and the component at hand with
// the signs of its grid points and the crossings of the two stations of the current strip.
struct WaterlineCut {
    const ComponentWorkSet& w;
    int maxtp;
    int& nbp;
    PanelArrays& pa;
    std::vector<int> T = std::vector<int>(static_cast<std::size_t>(MAXPT) * MAXPT, 0);
    CellTable cells;
    std::array<int, MAXPT> F{};  // per station: 1 all dry, 0 crossing the plane, -1 all wet
    Crossings A, B;
    int c = 0;
    std::size_t k = 0;
    int nst = 0, nwl = 0;

    int& sgn(int j, int i) { return T[static_cast<std::size_t>(j - 1) + MAXPT * static_cast<std::size_t>(i - 1)]; }
    P3 P(int j, int i) const {
        const float* q = w.point(j, i, c);
        return P3{q[0], q[1], q[2]};
    }
    P3 corner(int p, int m) const {
        const float* q = pa.corners(p) + 3 * (m - 1);
        return P3{q[0], q[1], q[2]};
    }
    void make(int j, int i, int type, const std::array<P3, 4>& q) {
        ++nbp;
        cells.at(j, i) = nbp;
        cells.kind(j, i) = type;
        if (nbp <= maxtp) {
            for (int m = 0; m < 4; ++m) std::copy(q[static_cast<std::size_t>(m)].begin(), q[static_cast<std::size_t>(m)].end(), pa.corners(nbp) + 3 * m);
        }
    }
};

// The sign of every grid point of component c and the kind of each station; false when no
// point lies below the plane.
bool component_signs(WaterlineCut& t) {
    bool any_below = false;
    for (int j = 1; j <= t.nst; ++j) {
        bool below = false, above = false;
        for (int i = 1; i <= t.nwl; ++i) {
            const float z = t.w.point(j, i, t.c)[2];
            t.sgn(j, i) = z > 1e-5F ? 1 : z < -1e-5F ? -1 : 0;
            below = below || z < -1e-5F;
            above = above || z > 1e-5F;
        }
        t.F[static_cast<std::size_t>(j - 1)] = !below && above ? 1 : below && above ? 0 : -1;
        any_below = any_below || below;
    }
    return any_below;
}

// A cell whose two stations both cross the plane, with some corners above and some below.
void cut_cell(WaterlineCut& t, int j, int i, const P3& xa, const P3& xb) {
    const int a = t.sgn(j, i), b = t.sgn(j, i + 1), cc = t.sgn(j + 1, i + 1), d = t.sgn(j + 1, i);
    const P3 p1 = t.P(j, i), p4 = t.P(j + 1, i);
    std::array<P3, 4> q{p1, t.P(j, i + 1), t.P(j + 1, i + 1), p4};
    const bool only3 = cc < 0 && a >= 0 && b >= 0 && d >= 0;
    const bool only2 = b < 0 && a >= 0 && cc >= 0 && d >= 0;
    if (a > 0 && b > 0) {
        const int at = only3 && t.A.passed + 1 <= static_cast<int>(t.A.x.size()) ? t.A.passed + 1 : t.A.passed;
        q[0] = q[1] = crossing(t.A, std::max(at, 1), p1);
    } else if (a > 0 || b > 0) {
        q[a > 0 ? 0 : 1] = xa;
    }
    if (cc > 0 && d > 0) {
        const int at = only2 && t.B.passed + 1 <= static_cast<int>(t.B.x.size()) ? t.B.passed + 1 : t.B.passed;
        q[2] = q[3] = crossing(t.B, std::max(at, 1), p4);
    } else if (cc > 0 || d > 0) {
        q[d > 0 ? 3 : 2] = xb;
    }
    t.make(j, i, 2, q);
}

// The wet part of cell (j, i), whole, cut at the plane, or none.
void panel_cell(WaterlineCut& t, int j, int i) {
    const int fj = t.F[static_cast<std::size_t>(j - 1)], fn = t.F[static_cast<std::size_t>(j)];
    const int a = t.sgn(j, i), b = t.sgn(j, i + 1), cc = t.sgn(j + 1, i + 1), d = t.sgn(j + 1, i);
    const Side sa{a, b}, sb{d, cc};
    const P3 p1 = t.P(j, i), p2 = t.P(j, i + 1), p3 = t.P(j + 1, i + 1), p4 = t.P(j + 1, i);
    const P3 xa = crossing(t.A, sa.here(t.A.passed), a == 0 ? p1 : p2);
    const P3 xb = crossing(t.B, sb.here(t.B.passed), d == 0 ? p4 : p3);
    if (fj == 1 && fn == 1) {
        // a dry strip
    } else if (fj == -1 && fn == -1) {
        t.make(j, i, 0, {p1, p2, p3, p4});
    } else if (fj == 1) {
        if (d <= 0 && cc <= 0) t.make(j, i, 1, {Z(p4, p1), Z(p3, p2), p3, p4});
        else if (d <= 0) t.make(j, i, 3, {Z(p4, p1), xb, xb, p4});
        else if (cc <= 0) t.make(j, i, 3, {xb, Z(p3, p2), p3, xb});
    } else if (fn == 1) {
        if (a <= 0 && b <= 0) t.make(j, i, 1, {p1, p2, Z(p2, p3), Z(p1, p4)});
        else if (a <= 0) t.make(j, i, 3, {p1, xa, xa, Z(p1, p4)});
        else if (b <= 0) t.make(j, i, 3, {xa, p2, Z(p2, p3), xa});
    } else if (a >= 0 && b >= 0 && cc >= 0 && d >= 0) {
        // no corner below
    } else if (a <= 0 && b <= 0 && cc <= 0 && d <= 0) {
        t.make(j, i, 0, {p1, p2, p3, p4});
    } else {
        cut_cell(t, j, i, xa, xb);
    }
    sa.pass(t.A);
    sb.pass(t.B);
}

// The strip between stations j and j + 1, cell by cell up the waterlines.
void panel_strip(WaterlineCut& t, int j) {
    if (t.F[static_cast<std::size_t>(j - 1)] == 0) {
        station_crossings(t.w, t.c, j, t.A);
    } else {
        t.A.x.clear(), t.A.passed = 0;
    }
    if (t.F[static_cast<std::size_t>(j)] == 0) {
        station_crossings(t.w, t.c, j + 1, t.B);
    } else {
        t.B.x.clear(), t.B.passed = 0;
    }
    for (int i = 1; i < t.nwl; ++i) panel_cell(t, j, i);
}

// Thin cut panels join the wet cell next to them, across the stations first.
void merge_across_stations(WaterlineCut& t) {
    const int nst = t.nst, nwl = t.nwl;
    for (int j = 1; j < nst; ++j) {
        for (int i = 1; i < nwl; ++i) {
            const int p = t.cells.at(j, i);
            const int type = t.cells.kind(j, i);
            if (p == 0 || (type != 1 && type != 3)) continue;
            const float width = 0.5F * (dist3(t.corner(p, 1), t.corner(p, 4)) + dist3(t.corner(p, 2), t.corner(p, 3)));
            const float cell = dist3(t.P(j, i), t.P(j + 1, i)) + dist3(t.P(j, i + 1), t.P(j + 1, i + 1));
            if (!(width < 0.125F * cell)) continue;
            int to = 0;
            if (j < nst - 1 && t.sgn(j, i) > 0 && t.sgn(j, i + 1) > 0) to = j + 1;
            else if (j >= 2 && t.sgn(j + 1, i) > 0 && t.sgn(j + 1, i + 1) > 0) to = j - 1;
            if (to == 0 || t.cells.at(to, i) == 0) continue;
            const int q = t.cells.at(to, i);
            const int from = to == j + 1 ? 0 : 2;   // corners 1, 2 or 3, 4
            std::copy_n(t.pa.corners(p) + 3 * from, 6, t.pa.corners(q) + 3 * from);
            t.cells.kind(to, i) += 10;
            DeletePanelRecord(t.nbp, p, t.pa, nst, nwl, t.cells);
        }
    }
}

// The waterline a thin panel of cell (j, i) joins: the dry side's neighbour, else the
// relatively thinner neighbour; 0 for none.
int waterline_merge_target(WaterlineCut& t, int j, int i) {
    const bool near_dry = t.sgn(j, i) > 0 || t.sgn(j + 1, i) > 0;
    const bool far_dry = t.sgn(j, i + 1) > 0 || t.sgn(j + 1, i + 1) > 0;
    const bool near_all = t.sgn(j, i) > 0 && t.sgn(j + 1, i) > 0;
    const bool far_all = t.sgn(j, i + 1) > 0 && t.sgn(j + 1, i + 1) > 0;
    if (i == t.nwl - 1) return i >= 2 && far_dry ? i - 1 : 0;
    if (i == 1) return near_dry ? i + 1 : 0;
    if (!near_dry || !far_dry) return near_dry ? i + 1 : far_dry ? i - 1 : 0;
    if (near_all) return i + 1;
    if (far_all) return i - 1;
    if (t.cells.at(j, i - 1) == 0) return i + 1;
    if (t.cells.at(j, i + 1) == 0) return i - 1;
    auto mean_edges = [&](int ii) {
        return 0.5F * (dist3(t.P(j, ii), t.P(j, ii + 1)) + dist3(t.P(j + 1, ii + 1), t.P(j + 1, ii)));
    };
    auto ratio = [&](int ii, float m) {
        const int q = t.cells.at(j, ii);
        return 0.5F * (dist3(t.corner(q, 1), t.corner(q, 2)) + dist3(t.corner(q, 3), t.corner(q, 4))) / m;
    };
    const float m1 = mean_edges(i - 1), m2 = mean_edges(i + 1);
    if (m1 <= 1e-5F) return i - 1;
    if (m2 <= 1e-5F) return i + 1;
    return ratio(i - 1, m1) < ratio(i + 1, m2) ? i - 1 : i + 1;
}

// Then across the waterlines.
void merge_across_waterlines(WaterlineCut& t) {
    const int nst = t.nst, nwl = t.nwl;
    for (int j = 1; j < nst; ++j) {
        for (int i = 1; i < nwl; ++i) {
            const int p = t.cells.at(j, i);
            const int type = t.cells.kind(j, i);
            if (p == 0 || (type != 2 && type != 3 && type != 12 && type != 13)) continue;
            const float width = 0.5F * (dist3(t.corner(p, 1), t.corner(p, 2)) + dist3(t.corner(p, 3), t.corner(p, 4)));
            const float cell = dist3(t.P(j, i), t.P(j, i + 1)) + dist3(t.P(j + 1, i + 1), t.P(j + 1, i));
            if (!(width < 0.125F * cell)) continue;
            const int to = waterline_merge_target(t, j, i);
            if (to == 0 || t.cells.at(j, to) == 0) continue;
            const int q = t.cells.at(j, to);
            if (to == i + 1) {
                std::copy_n(t.pa.corners(p), 3, t.pa.corners(q));
                std::copy_n(t.pa.corners(p) + 9, 3, t.pa.corners(q) + 9);
            } else {
                std::copy_n(t.pa.corners(p) + 3, 6, t.pa.corners(q) + 3);
            }
            t.cells.kind(j, to) += 10;
            DeletePanelRecord(t.nbp, p, t.pa, nst, nwl, t.cells);
        }
    }
}

// Records: cut and merged panels, and whole ones touching the plane, are next to the
// waterline; the others count their rows from the nearest such panel.
void panel_records(WaterlineCut& t) {
    const int nst = t.nst, nwl = t.nwl;
    for (int j = 1; j < nst; ++j) {
        for (int i = 1; i < nwl; ++i) {
            const int p = t.cells.at(j, i);
            if (p == 0) continue;
            const int type = t.cells.kind(j, i);
            const bool on = t.sgn(j, i) == 0 || t.sgn(j, i + 1) == 0 || t.sgn(j + 1, i + 1) == 0 || t.sgn(j + 1, i) == 0;
            const std::array<int, 7> rec{t.w.kcsrc[t.k], type >= 1 || on ? 1 : 0, t.c, j, i, type != 0 ? 1 : 0, t.w.kcbody[t.k]};
            std::copy(rec.begin(), rec.end(), t.pa.record(p));
        }
        for (int i = 1; i < nwl; ++i) {
            const int p = t.cells.at(j, i);
            if (p == 0 || t.pa.record(p)[1] != 0) continue;
            int best = 0;
            for (int i2 = 1; i2 < nwl; ++i2) {
                const int q = t.cells.at(j, i2);
                if (q == 0 || t.pa.record(q)[1] != 1) continue;
                if (best == 0 || std::abs(i - i2) < std::abs(i - best)) best = i2;
            }
            if (best != 0) t.pa.record(p)[1] = 1 + std::abs(i - best);
        }
    }
}

// Component c panelled: its signs, its cells strip by strip, thin panels merged, records.
void cut_component(WaterlineCut& t, int c) {
    t.c = c;
    t.k = static_cast<std::size_t>(c - 1);
    if (t.w.KCTYPE[t.k] != 0 && t.w.KCTYPE[t.k] != 2) return;
    t.nst = t.w.KSTA[t.k];
    t.nwl = t.w.KWL[t.k];
    if (!component_signs(t)) return;
    for (int j = 1; j < t.nst; ++j) {
        for (int i = 1; i < t.nwl; ++i) t.cells.at(j, i) = 0, t.cells.kind(j, i) = -1;
    }
    for (int j = 1; j < t.nst; ++j) panel_strip(t, j);
    if (t.nbp > t.maxtp) return;
    merge_across_stations(t);
    merge_across_waterlines(t);
    panel_records(t);
}

}  // namespace

void PanelizeCutAtWaterline(const ComponentWorkSet& w, int maxtp, int opt, int& nbp, PanelArrays& pa) {
    maxtp = std::min(maxtp, pa.capacity());
    const int first = nbp + 1;   // the panels present keep the properties they were given
    WaterlineCut t{w, maxtp, nbp, pa};
    for (int c = 1; c <= w.ncmp; ++c) cut_component(t, c);
    if (nbp <= maxtp) {
        for (int p = first; p <= nbp; ++p) pa.properties(opt, p);
    }
}

}  // namespace zeview::panelgen
