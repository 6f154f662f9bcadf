// cuts.cpp: plane cuts of multi-block surface grids. PlaneInt collects the cut points cell edge
// by cell edge and chains them into one curve; SurfInt traces curves along neighbouring cut
// edges, joins them into lines within a radius and closes lines whose ends meet.
//
// The plane is x = d, y = d or z = d. The cut is always worked in the frame where it is x = d:
// the coordinate arrays are taken in another order (a view; the caller's arrays are not moved),
// and the points come back in the caller's x, y, z.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "lib/grid/grid_internal.hpp"

namespace zeview::grid {

namespace {

// The grid's coordinate arrays in the plane's order: axis 2 swaps x and y, axis 3 swaps x and z,
// and finish swaps the points back the same way.
struct Frame {
    std::span<double> x, y, z;  // x is the coordinate the plane fixes
    int axis = 1;
};

struct Checks {
    int io, io2;
    std::string_view heading;  // the stamp goes in place of %
    std::string_view routine;

    // Sets status to −1, writes the routine's heading with the stamp and then the formatted items
    // on io, and ends the run through STOPRUN.
    [[noreturn]] void stop(int& status, std::string_view stamp, std::string_view format, const core::Items& items) {
        status = -1;
        if (routine == "PlaneInt") {
            core::write(io, "(/,' Error',a,' in subroutine \"PlaneInt\"',/)", stamp);
        } else {
            core::write(io, "(/,' Error (',a,') in subroutine \"SurfInt\"',/)", stamp);
        }
        core::write_items(io, format, items);
        core::STOPRUN(1, "");
    }
};

// The argument checks shared by both cuts, in their order; the coefficient count is checked
// first by SurfInt and last by PlaneInt.
int plane_axis(Checks& ck, int& status, const SurfaceGrid& g, const CutPlane& p, double eps, bool coefficients_first,
               int nV) {
    // Counts the coefficients larger than eps. The axis is the first of a, b, c above eps, and the
    // cut lies where that coordinate equals p.d whatever the coefficient's size, so a = 0, b = 0,
    // c = 2 cuts at z = p.d.
    const int nonzero = (std::abs(p.a) > eps) + (std::abs(p.b) > eps) + (std::abs(p.c) > eps);
    auto several = [&] {
        ck.stop(status, "031207.0315",
                "(/,' *** More than one plane parameter <> 0.0 *** ',/,/,'     a =',f10.6,/,'     b =',f10.6,/,"
                "'     c =',f10.6,/,/,'  Only one parameter can be <> 0.0 with the current',' implementation.',/,/)",
                core::Items(p.a, p.b, p.c));
    };
    if (coefficients_first) {
        if (nonzero > 1) several();
        if (nV > 0)
            ck.stop(status, "031207.0317",
                    "(/,' *** nV <> 0.0 *** ',/,/,'     nV =',i8,/,/,'  Intersecting surface is',"
                    "' not a plane but a grid-given surface              ',/,/,' FEATURED NOT IMPLEMENTED YET',/,/)",
                    core::Items(nV));
    }
    if (ck.io2 == ck.io || ck.io2 == 5 || ck.io2 == 6)
        ck.stop(
            status, "031210.2205",
            "(/,' *** Wrong io2 ( io2 =',i4,')  *** ',/,/,'         \"io2\" must be different from 5,6 or \"io\" (io=',"
            "i4,')',/,/)",
            core::Items(ck.io2, ck.io));
    if (nonzero == 0)
        ck.stop(status, "031207.0310",
                "(/,' *** a=b=c=0.0 *** ',/,' At least one plane coeffcient must be <> 0.0',/,/)", core::Items());
    if (g.dI <= 0 || g.dJ <= 0 || g.dB <= 0)
        ck.stop(status, "031207.0312",
                "(/,' *** dI < 0  .OR.  dJ < 0  .OR. dB < 0  *** ',/,/,'     dI =',i8,/,'     dJ =',i8,/,'     dB "
                "=',i8,/,/)",
                core::Items(g.dI, g.dJ, g.dB));
    if (g.nB <= 0) ck.stop(status, "031207.0313", "(/,' *** nB < 0 *** ',/,/,'     nB =',i8,/,/)", core::Items(g.nB));
    // Every block's counts must be positive and within the capacities dI, dJ and dB.
    for (int b = 1; b <= g.nB; ++b) {
        const int ni = b <= static_cast<int>(g.nI.size()) ? g.nI[static_cast<std::size_t>(b - 1)] : 0;
        const int nj = b <= static_cast<int>(g.nJ.size()) ? g.nJ[static_cast<std::size_t>(b - 1)] : 0;
        if (ni <= 0 || nj <= 0)
            ck.stop(
                status, "031207.0314",
                "(/,' *** nI < 0.0 .OR.  nJ < 0.0 .OR. nB < 0.0 *** ',/,/,' Block \"b\" =',i8,/,/,'     nI(b) =',i8,/,"
                "'     nJ(b) =',i8,/,'     nB    =',i8,/,/)",
                core::Items(b, ni, nj, g.nB));
        if (ni > g.dI || nj > g.dJ || g.nB > g.dB)
            ck.stop(
                status, "031207.0316",
                "(/,' *** nI > dI .OR.  nJ > dJ  .OR. nB > dB  *** ',/,/,' Block \"b\" =',i8,/,/,'     nI(b) =',i8,/,"
                "'     dI    =',i8,/,/,'     nJ(b) =',i8,/,'     dJ    =',i8,/,/,'     nB    =',i8,/,'     dB    "
                "=',i8,/,/)",
                core::Items(b, ni, g.dI, nj, g.dJ, g.nB, g.dB));
    }
    // The arrays must hold what the counts say.
    const auto need = static_cast<std::size_t>(g.dI) * static_cast<std::size_t>(g.dJ) * static_cast<std::size_t>(g.dB);
    // The coordinate arrays must hold dI·dJ·dB points, the layout node addresses; a shortfall is
    // reported with the capacity message.
    if (g.X.size() < need || g.Y.size() < need || g.Z.size() < need)
        ck.stop(status, "031207.0312",
                "(/,' *** dI < 0  .OR.  dJ < 0  .OR. dB < 0  *** ',/,/,'     dI =',i8,/,'     dJ =',i8,/,'     dB "
                "=',i8,/,/)",
                core::Items(g.dI, g.dJ, g.dB));
    if (!coefficients_first && nonzero > 1) several();
    return std::abs(p.a) > eps ? 1 : std::abs(p.b) > eps ? 2 : 3;
}

// The cut point of the edge P-N as point nP + 1: the weight of N (the share of the edge from
// P to the plane), the point on the plane, its weights checked.
template <class Cut>
double add_point(Checks& ck, Cut& out, const Frame& f, std::size_t P, std::size_t N, double d, double tol, int dP,
                 std::string_view caller) {
    // Room is checked before nP grows, so nP stays within dP. w is the distance from P to the
    // plane over the edge's extent in x: with x = 1 at P, x = 3 at N and d = 1.5, w = 0.25 and y
    // is 0.25·yN + 0.75·yP. An edge shorter than tol in x takes w = 1, that is, N's y and z.
    if (out.nP + 1 > dP)
        ck.stop(out.status, "031207.0340", "(/,' *** nP > dP *** ',/,'          dP =',i8,/,/)", core::Items(dP));
    const double delta = std::abs(f.x[N] - f.x[P]);
    const double w = delta > tol ? std::abs((f.x[P] - d) / delta) : 1.0;
    bool bad = false;
    numeric::CheckWeights2(6, caller, w, 1 - w, 1e-7, 1, bad);
    const auto k = static_cast<std::size_t>(out.nP++);
    out.xP[k] = d;
    out.yP[k] = w * f.y[N] + (1 - w) * f.y[P];
    out.zP[k] = w * f.z[N] + (1 - w) * f.z[P];
    return w;
}

Frame frame_of(const SurfaceGrid& g, int axis) {
    if (axis == 2) return {g.Y, g.X, g.Z, 2};
    if (axis == 3) return {g.Z, g.Y, g.X, 3};
    return {g.X, g.Y, g.Z, 1};
}

// 0-based offset of node (i, j) of block b, i fastest, each block taking dI·dJ slots: with dI = 10
// and dJ = 5, node (2, 3) of block 2 is 1 + 20 + 50 = 71.
std::size_t node(const SurfaceGrid& g, int i, int j, int b) {
    return static_cast<std::size_t>((i - 1) + static_cast<long long>(j - 1) * g.dI +
                                    static_cast<long long>(b - 1) * g.dI * g.dJ);
}

// Squared distance between stored points p and q, both 0-based.
double dist2(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z, int p, int q) {
    const auto a = static_cast<std::size_t>(p), b = static_cast<std::size_t>(q);
    return (x[a] - x[b]) * (x[a] - x[b]) + (y[a] - y[b]) * (y[a] - y[b]) + (z[a] - z[b]) * (z[a] - z[b]);
}

// Back to the caller's x, y, z, and the listing on io2.
template <class Cut>
void finish(Cut& out, int axis, int io2) {
    // For axis 2 the frame put the caller's y in xP and its x in yP, so one swap restores them,
    // and axis 3 works likewise with z. The listing is written only when io2 is 2 or more.
    const auto n = static_cast<std::ptrdiff_t>(out.nP);
    if (axis == 2) std::swap_ranges(out.xP.begin(), out.xP.begin() + n, out.yP.begin());
    if (axis == 3) std::swap_ranges(out.xP.begin(), out.xP.begin() + n, out.zP.begin());
    if (io2 >= 2)
        for (int p = 0; p < out.nP; ++p)
            core::write_list(io2, out.xP[static_cast<std::size_t>(p)], out.yP[static_cast<std::size_t>(p)],
                             out.zP[static_cast<std::size_t>(p)]);
}

// Reverses points lo..hi (0-based, inclusive) of the three coordinate arrays.
template <class Cut>
void reverse_points(Cut& out, int lo, int hi) {
    for (auto* v : {&out.xP, &out.yP, &out.zP}) std::reverse(v->begin() + lo, v->begin() + hi + 1);
}

}  // namespace

// Finds where the plane crosses the i- and j-edges of each block. When ordered, it chains each
// block's points into a curve and joins the block curves into one. pi and pe hold each block's
// first and last point, 1-based, and a block without points has pe one below pi. out is reset only
// after the checks have passed.
void PlaneInt(int io, int io2, bool ordered, SurfaceGrid g, CutPlane p, double eps, double tol, int dP, PlaneCut& out) {
    Checks ck{io, io2, "", "PlaneInt"};
    const int axis = plane_axis(ck, out.status, g, p, eps, false, 0);
    const Frame f = frame_of(g, axis);
    const double d = p.d;
    const auto cap = static_cast<std::size_t>(std::max(dP, 0));
    out = PlaneCut{};
    out.xP.assign(cap, 0.0);
    out.yP = out.xP;
    out.zP = out.xP;
    out.iP.assign(cap, 0);
    out.jP = out.iP;
    out.pi.assign(static_cast<std::size_t>(g.nB), 0);
    out.pe = out.pi;
    std::vector<bool> chk(cap, false);
    for (int b = 1; b <= g.nB; ++b) {
        const int ni = g.nI[static_cast<std::size_t>(b - 1)], nj = g.nJ[static_cast<std::size_t>(b - 1)];
        const int first = out.nP + 1;
        for (int j = 1; j <= nj; ++j)
            for (int i = 1; i <= ni; ++i)
                for (int e = 0; e < 2; ++e) {
                    // e = 0 is the edge to i + 1 and e = 1 the edge to j + 1; at the last column
                    // or row the index is clamped, so the edge is the node itself.
                    const int i2 = e == 0 ? std::min(i + 1, ni) : i, j2 = e == 0 ? j : std::min(j + 1, nj);
                    const auto P = node(g, i, j, b), N = node(g, i2, j2, b);
                    // An edge is cut when its ends lie on opposite sides of the plane, or when
                    // their distances to it multiply to less than tol². A clamped edge at the
                    // border is thus cut when its node lies within tol of the plane, and add_point
                    // then gives it w = 1.
                    if (!((f.x[P] - d) * (f.x[N] - d) < tol * tol)) continue;
                    const double w = add_point(ck, out, f, P, N, d, tol, dP, "Sub. PlaneInt (031214.2200)");
                    const auto k = static_cast<std::size_t>(out.nP - 1);
                    // iP and jP name the end node nearer the cut point: P up to w = 0.5, N beyond.
                    out.iP[k] = w <= 0.5 ? i : i2;
                    out.jP[k] = w <= 0.5 ? j : j2;
                }
        out.pi[static_cast<std::size_t>(b - 1)] = first;
        out.pe[static_cast<std::size_t>(b - 1)] = out.nP;
        // Unordered cuts keep the points in edge order.
        if (!ordered || out.nP < first) continue;

        // Chain the block's points: from a point next to the block's boundary, always to a free
        // point of the nearest node (same node, edge and diagonal neighbours alike), the nearest
        // in space among those.
        std::fill(chk.begin(), chk.end(), true);
        // The chain starts at the point whose node is fewest nodes from the block's border, the
        // first such point on ties.
        const int lo = first - 1, hi = out.nP - 1;
        const int count = hi - lo + 1;
        int start = lo;
        int best_edge = std::numeric_limits<int>::max();
        for (int q = lo; q <= hi; ++q) {
            const auto k = static_cast<std::size_t>(q);
            const int edge = std::min({out.iP[k] - 1, ni - out.iP[k], out.jP[k] - 1, nj - out.jP[k]});
            if (edge < best_edge) {
                best_edge = edge;
                start = q;
            }
        }
        std::vector<int> order{start};
        chk[static_cast<std::size_t>(start)] = false;
        std::vector<int> pmin;
        for (int k = 2; k <= count; ++k) {
            const auto prev = static_cast<std::size_t>(order.back());
            long long least = std::numeric_limits<long long>::max();
            pmin.clear();
            for (int q = lo; q <= hi; ++q) {
                const auto s = static_cast<std::size_t>(q);
                if (!chk[s]) continue;
                const long long di = out.iP[prev] - out.iP[s], dj = out.jP[prev] - out.jP[s];
                // Squared index distances are floored at 2, so the same node (0), an edge
                // neighbour (1) and a diagonal neighbour (2) all rank 2, while two steps along i
                // rank 4. Ties go to the nearest in space, and on equal distances to the later
                // point.
                const long long r = std::max(di * di + dj * dj, 2LL);
                if (r < least) {
                    least = r;
                    pmin.assign(1, q);
                } else if (r == least) {
                    pmin.push_back(q);
                }
            }
            int pick = pmin.front();
            double best = dist2(out.xP, out.yP, out.zP, static_cast<int>(prev), pick);
            for (std::size_t m = 1; m < pmin.size(); ++m) {
                const double d2 = dist2(out.xP, out.yP, out.zP, static_cast<int>(prev), pmin[m]);
                if (d2 <= best) {
                    best = d2;
                    pick = pmin[m];
                }
            }
            chk[static_cast<std::size_t>(pick)] = false;
            order.push_back(pick);
        }
        // Only the coordinates are reordered; iP and jP stay in cut order.
        for (auto* v : {&out.xP, &out.yP, &out.zP}) {
            std::vector<double> work(static_cast<std::size_t>(count));
            for (int k = 0; k < count; ++k)
                work[static_cast<std::size_t>(k)] = (*v)[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
            std::copy(work.begin(), work.end(), v->begin() + lo);
        }
    }

    if (ordered && out.nP > 0) {
        // Join the block curves end to end: from the chain's end, the free block whose last
        // (then first) point is nearest comes next, reversed when its last point was nearer.
        std::vector<int> blocks;
        // Only blocks with at least one point take part.
        for (int b = 1; b <= g.nB; ++b)
            if (out.pe[static_cast<std::size_t>(b - 1)] >= out.pi[static_cast<std::size_t>(b - 1)]) blocks.push_back(b);
        // The first such block leads and runs forward; a negative entry in order means the block
        // runs reversed.
        std::vector<int> order{blocks.front()};
        std::vector<bool> free_block(static_cast<std::size_t>(g.nB) + 1, true);
        free_block[static_cast<std::size_t>(blocks.front())] = false;
        for (std::size_t m = 1; m < blocks.size(); ++m) {
            const int last = order.back();
            const auto lb = static_cast<std::size_t>(std::abs(last) - 1);
            // The chain's end is the last point of a forward block and the first point of a
            // reversed one.
            const int end = (last > 0 ? out.pe[lb] : out.pi[lb]) - 1;
            double least = 1e100;
            int pick = 0;
            for (const int c : blocks) {
                if (!free_block[static_cast<std::size_t>(c)]) continue;
                const auto cb = static_cast<std::size_t>(c - 1);
                const double dl = std::sqrt(dist2(out.xP, out.yP, out.zP, end, out.pe[cb] - 1));
                if (dl < least) {
                    least = dl;
                    pick = -c;
                }
                const double df = std::sqrt(dist2(out.xP, out.yP, out.zP, end, out.pi[cb] - 1));
                // The first point is tested with strict <, so when a block's two ends are equally
                // near, the block runs reversed.
                if (df < least) {
                    least = df;
                    pick = c;
                }
            }
            free_block[static_cast<std::size_t>(std::abs(pick))] = false;
            order.push_back(pick);
        }
        std::vector<double> x, y, z;
        for (const int b : order) {
            const auto k = static_cast<std::size_t>(std::abs(b) - 1);
            // A reversed block is turned in place before its points are appended.
            if (b < 0) reverse_points(out, out.pi[k] - 1, out.pe[k] - 1);
            for (int q = out.pi[k] - 1; q < out.pe[k]; ++q) {
                x.push_back(out.xP[static_cast<std::size_t>(q)]);
                y.push_back(out.yP[static_cast<std::size_t>(q)]);
                z.push_back(out.zP[static_cast<std::size_t>(q)]);
            }
        }
        // Points within tol of the point before them in the joined order go.
        int kept = 0;
        for (std::size_t q = 0; q < x.size(); ++q) {
            if (q > 0) {
                const double d2 = (x[q] - x[q - 1]) * (x[q] - x[q - 1]) + (y[q] - y[q - 1]) * (y[q] - y[q - 1]) +
                                  (z[q] - z[q - 1]) * (z[q] - z[q - 1]);
                if (std::sqrt(d2) <= tol) continue;
            }
            const auto k = static_cast<std::size_t>(kept++);
            out.xP[k] = x[q];
            out.yP[k] = y[q];
            out.zP[k] = z[q];
        }
        // nP now counts the joined points; pi and pe still hold the block ranges from before the
        // joining and are not renumbered.
        out.nP = kept;
    }
    finish(out, axis, io2);
}

namespace {

// One surface cut: the grid, the plane's frame and the curves and lines built from its points.
struct SurfaceCutRun {
    // ck reports errors; f and d give the plane in its frame; tol is used for cutting and merging;
    // LrgR bounds the gap bridged between curves; cap is dP as a size.
    Checks ck;
    const SurfaceGrid& g;
    Frame f;
    double d, tol, LrgR;
    int dP;
    std::size_t cap;
    SurfaceCut& out;
    // The cut edges of all points (the caller's iE/jE keep those of the last block).
    std::vector<int> ei, ej;
    int nC = 0;                           // curves
    std::vector<std::vector<int>> lines;  // signed curve numbers, 1-based
    std::vector<double> x, y, z;          // the lines' points, in line order
    std::vector<int> count;
    std::vector<double> mx, my, mz;  // the same, merged
    std::vector<int> kept_count;

    // Sizes every output to the capacity, with two edge slots per point, and zeroes the counts.
    void start() {
        out = SurfaceCut{};
        out.xP.assign(cap, 0.0);
        out.yP = out.xP;
        out.zP = out.xP;
        out.pi.assign(cap, 0);
        out.pe = out.pi;
        out.nPc = out.pi;
        out.iE.assign(2 * cap, 0);
        out.jE = out.iE;
        ei.assign(2 * cap, 0);
        ej.assign(2 * cap, 0);
    }

    // The block's cut points: each edge of a node to its four neighbours, once.
    void cut_block(int b, int first) {
        const int ni = g.nI[static_cast<std::size_t>(b - 1)], nj = g.nJ[static_cast<std::size_t>(b - 1)];
        for (int j = 1; j <= nj; ++j)
            for (int i = 1; i <= ni; ++i)
                for (int s = 1; s <= 4; ++s) {
                    int i2 = i, j2 = j;
                    // SpiralSearch puts into i2, j2 the s-th of the four neighbours of (i, j)
                    // within the block's range.
                    numeric::SpiralSearch(4, s, 1, ni, 1, nj, i, j, 1, i2, j2);
                    const auto P = node(g, i, j, b), N = node(g, i2, j2, b);
                    if (!((f.x[P] - d) * (f.x[N] - d) < tol * tol)) continue;
                    bool again = false;
                    // The same edge reached from its other node gives no second point; the search
                    // covers only this block's points, from first on.
                    for (int q = first; q < out.nP && !again; ++q) {
                        const auto k = static_cast<std::size_t>(2 * q);
                        again = (ei[k] == i && ej[k] == j && ei[k + 1] == i2 && ej[k + 1] == j2) ||
                                (ei[k] == i2 && ej[k] == j2 && ei[k + 1] == i && ej[k + 1] == j);
                    }
                    if (again) continue;
                    (void)add_point(ck, out, f, P, N, d, tol, dP, "Sub. SurfInt (031214.2200)");
                    const auto k = static_cast<std::size_t>(out.nP - 1);
                    ei[2 * k] = i;
                    ej[2 * k] = j;
                    ei[2 * k + 1] = i2;
                    ej[2 * k + 1] = j2;
                    out.iE[2 * k] = i;
                    out.jE[2 * k] = j;
                    out.iE[2 * k + 1] = i2;
                    out.jE[2 * k + 1] = j2;
                }
    }

    // Whether the edges of points a and q touch (a shared node, or diagonal neighbours); rank:
    // the squared distance of their other ends.
    bool touches(int a, int q, long long& rank) const {
        const auto A = static_cast<std::size_t>(2 * a), Q = static_cast<std::size_t>(2 * q);
        for (int ea = 0; ea < 2; ++ea)
            for (int eq = 0; eq < 2; ++eq) {
                const int dai = ei[A + static_cast<std::size_t>(ea)] - ei[Q + static_cast<std::size_t>(eq)];
                const int daj = ej[A + static_cast<std::size_t>(ea)] - ej[Q + static_cast<std::size_t>(eq)];
                // Ends at one node, or at diagonal neighbours, count as touching, and the first
                // such pair decides. Edges (3,4)-(4,4) and (4,4)-(5,4) share (4,4), and their
                // other ends rank (3−5)² + 0 = 4.
                if ((dai == 0 && daj == 0) || (std::abs(dai) == 1 && std::abs(daj) == 1)) {
                    const long long oi =
                        ei[A + static_cast<std::size_t>(1 - ea)] - ei[Q + static_cast<std::size_t>(1 - eq)];
                    const long long oj =
                        ej[A + static_cast<std::size_t>(1 - ea)] - ej[Q + static_cast<std::size_t>(1 - eq)];
                    rank = oi * oi + oj * oj;
                    return true;
                }
            }
        return false;
    }

    // Trace the block's points into curves: from a point, the free point whose edge touches
    // its edge with the nearest other ends.
    void trace_curves(int first) {
        std::vector<bool> chk(cap, true);
        std::vector<int> placed;
        // Among free points other than cur, the touching one of least rank, the later point on
        // ties, or −1 when none touches.
        auto next_of = [&](int cur) {
            long long least = std::numeric_limits<long long>::max();
            int win = -1;
            for (int q = first; q < out.nP; ++q) {
                if (!chk[static_cast<std::size_t>(q)] || q == cur) continue;
                long long r = 0;
                if (touches(cur, q, r) && r <= least) {
                    least = r;
                    win = q;
                }
            }
            return win;
        };
        for (int start = first; start < out.nP; ++start) {
            if (!chk[static_cast<std::size_t>(start)]) continue;
            std::vector<int> fwd{start}, back;
            chk[static_cast<std::size_t>(start)] = false;
            // The walk from start goes one way until nothing touches; the second walk from start
            // then finds the other way, since the first walk's points are no longer free.
            for (int cur = start, w = next_of(cur); w >= 0; cur = w, w = next_of(cur)) {
                chk[static_cast<std::size_t>(w)] = false;
                fwd.push_back(w);
            }
            for (int cur = start, w = next_of(cur); w >= 0; cur = w, w = next_of(cur)) {
                chk[static_cast<std::size_t>(w)] = false;
                back.push_back(w);
            }
            const auto c = static_cast<std::size_t>(nC++);
            // pi and pe are 1-based positions: with first = 10, two points behind start and three
            // ahead counting start, the curve gets pi = 11, pe = 15 and nPc = 5.
            out.pi[c] = static_cast<int>(placed.size()) + first + 1;
            placed.insert(placed.end(), back.rbegin(), back.rend());
            placed.insert(placed.end(), fwd.begin(), fwd.end());
            out.pe[c] = static_cast<int>(placed.size()) + first;
            out.nPc[c] = out.pe[c] - out.pi[c] + 1;
        }
        // The block's coordinates are rewritten in curve order from index first on; ei and ej keep
        // cut order.
        for (auto* v : {&out.xP, &out.yP, &out.zP}) {
            std::vector<double> work(placed.size());
            for (std::size_t k = 0; k < placed.size(); ++k) work[k] = (*v)[static_cast<std::size_t>(placed[k])];
            std::copy(work.begin(), work.end(), v->begin() + first);
        }
    }

    // Join the curves into lines: a curve comes next when one of its ends lies within LrgR
    // of the chain's end (its last point: as it runs; its first point: reversed).
    void join_curves() {
        std::vector<bool> free_curve(static_cast<std::size_t>(nC), true);
        // Each line starts from the lowest free curve and grows until no free curve end lies
        // nearer than LrgR; then the next line starts.
        for (int left = nC; left > 0;) {
            int c0 = 0;
            while (!free_curve[static_cast<std::size_t>(c0)]) ++c0;
            free_curve[static_cast<std::size_t>(c0)] = false;
            --left;
            lines.push_back({c0 + 1});
            int end = out.pi[static_cast<std::size_t>(c0)] - 1;  // the search starts from its first point
            bool at_first = true;
            while (left > 0) {
                // A curve end must lie strictly closer than LrgR to count.
                double least = LrgR;
                int pick = 0;
                for (int c = 0; c < nC; ++c) {
                    if (!free_curve[static_cast<std::size_t>(c)]) continue;
                    const double dl =
                        std::sqrt(dist2(out.xP, out.yP, out.zP, end, out.pe[static_cast<std::size_t>(c)] - 1));
                    if (dl < least) {
                        least = dl;
                        pick = c + 1;
                    }
                    const double df =
                        std::sqrt(dist2(out.xP, out.yP, out.zP, end, out.pi[static_cast<std::size_t>(c)] - 1));
                    if (df < least) {
                        least = df;
                        pick = -(c + 1);
                    }
                }
                if (pick == 0) {
                    if (!at_first) break;
                    // Nothing meets the first point: go on from the line's last point instead.
                    at_first = false;
                    // The line's tail is still c0's last point, since the curves found so far went
                    // before it.
                    end = out.pe[static_cast<std::size_t>(c0)] - 1;
                    continue;
                }
                free_curve[static_cast<std::size_t>(std::abs(pick) - 1)] = false;
                --left;
                const auto pc = static_cast<std::size_t>(std::abs(pick) - 1);
                if (at_first) {
                    // Found at the line's start: the curve goes before it, ending at that start.
                    lines.back().insert(lines.back().begin(), pick);
                    // The line's new start is the curve's far end: its first point when it runs
                    // forward, its last when it runs reversed.
                    end = pick > 0 ? out.pi[pc] - 1 : out.pe[pc] - 1;
                } else {
                    // Found at the line's tail, the curve is appended. One whose last point met
                    // runs reversed and leaves its first point as the new end; one whose first
                    // point met runs as it is and leaves its last.
                    lines.back().push_back(-pick);
                    end = pick > 0 ? out.pi[pc] - 1 : out.pe[pc] - 1;
                }
            }
        }
    }

    // Gather the points line by line, each curve in its direction.
    void gather() {
        for (const auto& line : lines) {
            int n = 0;
            for (const int c : line) {
                const auto k = static_cast<std::size_t>(std::abs(c) - 1);
                std::vector<int> pts;
                for (int q = out.pi[k] - 1; q < out.pe[k]; ++q) pts.push_back(q);
                if (c < 0) std::reverse(pts.begin(), pts.end());
                for (const int q : pts) {
                    x.push_back(out.xP[static_cast<std::size_t>(q)]);
                    y.push_back(out.yP[static_cast<std::size_t>(q)]);
                    z.push_back(out.zP[static_cast<std::size_t>(q)]);
                }
                // count holds each line's number of points, the total over its curves.
                n += static_cast<int>(pts.size());
            }
            count.push_back(n);
        }
    }

    // Merge: a point within tol of the next point of its line goes (the last stays).
    void merge() {
        // With three points of which the first two lie within tol, the first goes and the line
        // keeps two.
        std::size_t at = 0;
        for (const int n : count) {
            int kept = 0;
            for (int q = 0; q < n; ++q, ++at) {
                if (q + 1 < n) {
                    const double d2 = (x[at] - x[at + 1]) * (x[at] - x[at + 1]) +
                                      (y[at] - y[at + 1]) * (y[at] - y[at + 1]) +
                                      (z[at] - z[at + 1]) * (z[at] - z[at + 1]);
                    if (std::sqrt(d2) <= tol) continue;
                }
                mx.push_back(x[at]);
                my.push_back(y[at]);
                mz.push_back(z[at]);
                ++kept;
            }
            kept_count.push_back(kept);
        }
    }

    // The mean edge length of the grid.
    double mean_edge() const {
        // Counts each i- and j-edge once, over all blocks, in the grid's own coordinates; the
        // result is 0 when no block has an edge.
        double edges = 0;
        long long n_edges = 0;
        for (int b = 1; b <= g.nB; ++b) {
            const int ni = g.nI[static_cast<std::size_t>(b - 1)], nj = g.nJ[static_cast<std::size_t>(b - 1)];
            for (int j = 1; j <= nj; ++j)
                for (int i = 1; i <= ni; ++i) {
                    const auto P = node(g, i, j, b);
                    for (int e = 0; e < 2; ++e) {
                        if ((e == 0 && i == ni) || (e == 1 && j == nj)) continue;
                        const auto N = e == 0 ? node(g, i + 1, j, b) : node(g, i, j + 1, b);
                        edges +=
                            std::sqrt((g.X[P] - g.X[N]) * (g.X[P] - g.X[N]) + (g.Y[P] - g.Y[N]) * (g.Y[P] - g.Y[N]) +
                                      (g.Z[P] - g.Z[N]) * (g.Z[P] - g.Z[N]));
                        ++n_edges;
                    }
                }
        }
        return n_edges > 0 ? edges / static_cast<double>(n_edges) : 0.0;
    }

    // The nearest node to a point, in the caller's frame.
    double nearest(double px, double py, double pz, int& nb, int& ni_, int& nj_) const {
        // Searches every node of every block, measuring in the frame arrays, the frame the merged
        // points are in until finish. It returns the distance and puts the node in nb, ni_, nj_.
        double best = 1e100;
        for (int b = 1; b <= g.nB; ++b)
            for (int j = 1; j <= g.nJ[static_cast<std::size_t>(b - 1)]; ++j)
                for (int i = 1; i <= g.nI[static_cast<std::size_t>(b - 1)]; ++i) {
                    const auto P = node(g, i, j, b);
                    const double d2 =
                        (f.x[P] - px) * (f.x[P] - px) + (f.y[P] - py) * (f.y[P] - py) + (f.z[P] - pz) * (f.z[P] - pz);
                    if (d2 < best) {
                        best = d2;
                        nb = b;
                        ni_ = i;
                        nj_ = j;
                    }
                }
        return std::sqrt(best);
    }

    // Close a line whose ends lie at neighbouring nodes of one block (or, across blocks, within
    // the mean edge length of the grid); the lines become the caller's points.
    void close_lines() {
        // Copies the lines in order into cx, cy, cz; each closed line gets its first point again
        // at its end.
        const double mean = mean_edge();
        std::vector<double> cx, cy, cz;
        std::size_t from = 0;
        out.nL = static_cast<int>(kept_count.size());
        for (std::size_t l = 0; l < kept_count.size(); ++l) {
            const auto n = static_cast<std::size_t>(kept_count[l]);
            for (std::size_t q = from; q < from + n; ++q) {
                cx.push_back(mx[q]);
                cy.push_back(my[q]);
                cz.push_back(mz[q]);
            }
            int closed = 0;
            if (n >= 2) {
                const std::size_t a = from, e = from + n - 1;
                const double span = std::sqrt((mx[a] - mx[e]) * (mx[a] - mx[e]) + (my[a] - my[e]) * (my[a] - my[e]) +
                                              (mz[a] - mz[e]) * (mz[a] - mz[e]));
                // Only a line whose ends lie more than LrgR apart is tested. Within one block, the
                // nearest nodes of its ends must be under 17 apart in squared index distance:
                // (5,5) and (8,7) give 9 + 4 = 13 and close, while (5,5) and (9,6) give 17 and do
                // not.
                if (span > LrgR) {
                    int b1 = 0, i1 = 0, j1 = 0, b2 = 0, i2 = 0, j2 = 0;
                    const double d1 = nearest(mx[a], my[a], mz[a], b1, i1, j1);
                    const double d2 = nearest(mx[e], my[e], mz[e], b2, i2, j2);
                    const bool close =
                        b1 == b2 ? (i1 - i2) * (i1 - i2) + (j1 - j2) * (j1 - j2) < 17 : std::min(d1, d2) <= mean;
                    if (close) {
                        cx.push_back(mx[a]);
                        cy.push_back(my[a]);
                        cz.push_back(mz[a]);
                        closed = 1;
                    }
                }
            }
            const int cnt = static_cast<int>(n) + closed;
            out.nPc[l] = cnt;
            // Lines are renumbered contiguously: the first starts at 1 and each begins after the
            // last one's end, its count including any repeated point.
            out.pi[l] = l == 0 ? 1 : out.pe[l - 1] + 1;
            out.pe[l] = out.pi[l] + cnt - 1;
            from += n;
        }
        // The closing points can raise the total past dP, so this is checked before anything is
        // copied back.
        if (cx.size() > cap)
            ck.stop(out.status, "031207.0340", "(/,' *** nP > dP *** ',/,'          dP =',i8,/,/)", core::Items(dP));
        // Entries past the last line are cleared.
        std::fill(out.pi.begin() + out.nL, out.pi.end(), 0);
        std::fill(out.pe.begin() + out.nL, out.pe.end(), 0);
        std::fill(out.nPc.begin() + out.nL, out.nPc.end(), 0);
        std::copy(cx.begin(), cx.end(), out.xP.begin());
        std::copy(cy.begin(), cy.end(), out.yP.begin());
        std::copy(cz.begin(), cz.end(), out.zP.begin());
        out.nP = static_cast<int>(cx.size());
    }

    // For each block, iE and jE are cleared and first is the 0-based index of its first point; a
    // block that cut nothing is not traced. Unordered runs clear pi and pe, while an ordered run
    // with no points leaves them as start set them.
    void run(bool ordered) {
        start();
        for (int b = 1; b <= g.nB; ++b) {
            std::fill(out.iE.begin(), out.iE.end(), 0);
            std::fill(out.jE.begin(), out.jE.end(), 0);
            const int first = out.nP;
            cut_block(b, first);
            if (ordered && out.nP != first) trace_curves(first);
        }
        if (ordered && out.nP >= 1) {
            join_curves();
            gather();
            merge();
            close_lines();
        } else if (!ordered) {
            std::fill(out.pi.begin(), out.pi.end(), 0);
            std::fill(out.pe.begin(), out.pe.end(), 0);
        }
    }
};

}  // namespace

// LrgR is raised to tol when smaller, and the caller sees the raised value. The coefficient count
// and nV are checked first, then the checks shared with PlaneInt; nV > 0 stops the run.
void SurfInt(int io, int io2, bool ordered, SurfaceGrid g, int nV, CutPlane p, double& LrgR, double eps, double tol,
             int dP, SurfaceCut& out) {
    LrgR = std::max(LrgR, tol);
    Checks ck{io, io2, "", "SurfInt"};
    const int axis = plane_axis(ck, out.status, g, p, eps, true, nV);
    SurfaceCutRun run{ck, g, frame_of(g, axis), p.d, tol, LrgR, dP, static_cast<std::size_t>(std::max(dP, 0)), out};
    run.run(ordered);
    finish(out, axis, io2);
}

}  // namespace zeview::grid
