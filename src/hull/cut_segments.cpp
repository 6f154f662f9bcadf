// cut_segments.cpp: the cut-segment store, the plane cut of the body geometry into it, and
// the chain ordering and even thinning of cut segments.
#include <algorithm>
#include <functional>
#include <cmath>
#include <memory>

#include "core/fio.hpp"
#include "core/geomutil.hpp"
#include "core/timeseries.hpp"
#include "hull/sections.hpp"
#include "hull/hull_internal.hpp"

namespace zeview::hull {

namespace {

// (u, v) of a point for a cut across iaxis.
void in_plane(int iaxis, const float* p, float& u, float& v) {
    // The two in-plane coordinates are the two axes after iaxis in cyclic order: a cut across x
    // (1) gives (y, z), across y (2) gives (z, x), and across z (3) gives (x, y). WriteCutSegments
    // puts them back in this order.
    u = p[iaxis % 3];
    v = p[(iaxis + 1) % 3];
}

// Any axis outside 1..3 falls back to a cut across x.
int clamp_axis(int iaxis) { return (iaxis >= 1 && iaxis <= 3) ? iaxis : 1; }

// The points a quadrilateral's edges give on the plane: a crossing edge its interpolated
// point, an edge from a corner on the plane to one above that corner; at most four.
int edge_points(int iaxis, float value, const std::array<const float*, 4>& corner, std::array<std::array<float, 2>, 4>& pt) {
    const int ic = iaxis - 1;
    std::array<int, 4> cls{};
    for (std::size_t k = 0; k < 4; ++k) {
        const float c = corner[k][ic];
        // Each corner is classed as 0 when it lies within 1e-5 of the plane, 1 above it and -1
        // below it. SignWithTolerance uses the same rule.
        cls[k] = std::abs(c - value) < 1e-5F ? 0 : (c > value ? 1 : -1);
    }
    int n = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const std::size_t l = (k + 1) % 4;
        const int k1 = cls[k], k2 = cls[l];
        float u1 = 0, v1 = 0, u2 = 0, v2 = 0;
        in_plane(iaxis, corner[k], u1, v1);
        in_plane(iaxis, corner[l], u2, v2);
        // The edge truly crosses the plane only when one end is above and the other below. The
        // point is a linear interpolation in which each corner is weighted by the other corner's
        // distance from the plane. For example, ca=0, cb=2 and value=0.5 give wa=0.75 and wb=0.25.
        if (k1 + k2 == 0 && k1 != 0) {
            const float ca = corner[k][ic], cb = corner[l][ic];
            const float wa = std::abs(cb - value) / std::abs(cb - ca), wb = std::abs(ca - value) / std::abs(cb - ca);
            pt[at(n++)] = {wa * u1 + wb * u2, wa * v1 + wb * v2};
        } else if (k1 + k2 == 1) {
            pt[at(n++)] = k1 == 0 ? std::array<float, 2>{u1, v1} : std::array<float, 2>{u2, v2};
        }
    }
    return n;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The store.

void init_cutseg_data(int m0) {
    CUTSEG_DATA& d = cutseg_data();
    if (d.debug) core::write(6, "(A,I5)", "init_cutseg_data: m0=", m0);
    // The store is emptied on every call, but its storage only ever grows. It is reallocated only
    // when m0 exceeds the present capacity, and the old records can be discarded because count is
    // already 0.
    d.count = 0;
    if (m0 > d.capacity) {
        if (d.debug) core::write(6, "(A,I5)", "init_cutseg_data: allocating=", m0);
        d.segments.assign(at(std::max(m0, 0)), CutRecord{});
        d.capacity = m0;
    }
}

void extend_cutseg_data(int newcap) {
    CUTSEG_DATA& d = cutseg_data();
    if (d.capacity >= newcap) return;
    if (d.debug) core::write(6, "(A,I5)", "extend_cutseg_data: extending =", newcap);
    // Unlike init_cutseg_data, resizing here keeps the records already stored.
    d.segments.resize(at(std::max(newcap, 0)));
    d.capacity = newcap;
}

void AddCutSegment(int& n, float ua, float va, float ub, float vb) {
    CUTSEG_DATA& d = cutseg_data();
    // Capacity doubles when the store is full, starting from 1 after FreeCutSegmentStore.
    if (d.count >= d.capacity) extend_cutseg_data(std::max(2 * d.capacity, 1));
    d.segments[at(d.count)] = {ua, va, ub, vb};
    // n receives the 1-based number of the segment just added, which is also the new count.
    n = ++d.count;
}

void FreeCutSegmentStore() {
    CUTSEG_DATA& d = cutseg_data();
    d.segments = {};
    d.capacity = d.count = 0;
}

void CutsegDebugOn() { cutseg_data().debug = true; }
void CutsegDebugOff() { cutseg_data().debug = false; }

void WriteCutSegments(int iaxis, float value, int unit) {
    const CUTSEG_DATA& d = cutseg_data();
    for (int k = 1; k <= d.count; ++k) {
        // Each segment is written as a two-point record headed by its number and the total. Its
        // in-plane coordinates are then written back into 3-D, with the cut value in the position
        // of the cut axis.
        core::write(unit, "(2I4,2(A,I4))", 1, 2, " !", k, " of", d.count);
        const CutRecord& s = d.segments[at(k - 1)];
        for (int e = 0; e < 2; ++e) {
            const float u = s[at(2 * e)], v = s[at(2 * e + 1)];
            if (iaxis == 1) core::write(unit, "(3G12.4)", value, u, v);
            else if (iaxis == 2) core::write(unit, "(3G12.4)", v, value, u);
            else core::write(unit, "(3G12.4)", u, v, value);
        }
    }
}

int SignWithTolerance(float a, float b) {
    if (std::abs(a - b) < 1e-5F) return 0;
    return a > b ? 1 : -1;
}

// ---------------------------------------------------------------------------------------
// Chain selection.

namespace {

// Anchors, allotments and even spacing shared by both variants: A(c) elements between the
// chosen positions of chain c; `points` gives a chain's number of points.
template <class Flag>
void select_chains(int nch, std::span<const ChainRange> IW, int limit, bool point_variant, Flag flag) {
    // IW holds 1-based inclusive element ranges, one per chain.
    nch = std::clamp(nch, 0, static_cast<int>(IW.size()));
    auto elements = [&](int c) { return IW[at(c)][1] - IW[at(c)][0] + 1; };
    int anchored = 0;
    // The first `limit` chains are anchored: their first position is flagged, and in the point
    // variant their last as well. Each anchored chain counts once against the limit, even when it
    // has two flags.
    for (int c = 0; c < nch && anchored < limit; ++c) {
        ++anchored;
        flag(c, 1);
        if (point_variant) flag(c, elements(c));
    }
    // When the limit runs out among the anchors, later chains get no flags at all.
    if (anchored >= limit) return;
    std::vector<int> A(at(nch));
    long long total = 0;
    for (int c = 0; c < nch; ++c) {
        // A chain of e segments offers e segments, or e-1 gaps between its e points.
        A[at(c)] = point_variant ? elements(c) - 1 : elements(c);
        total += A[at(c)];
    }
    // Allotments are taken back one per chain per round, never below 1, until the total fits. For
    // example, with limit 5 and chains of 4 and 3 segments, one round gives A={3,2}.
    while (limit < total) {
        bool gave = false;
        for (int c = 0; c < nch && limit < total; ++c)
            if (A[at(c)] >= 2) {
                --A[at(c)];
                --total;
                gave = true;
            }
        if (!gave) break;
    }
    std::vector<int> ind;
    for (int c = 0; c < nch; ++c) {
        const int npoints = point_variant ? elements(c) : elements(c) + 1;
        const int want = A[at(c)] + 1;
        ind.assign(at(std::max(std::min(npoints, want), 1)), 0);
        int k = 0;
        // SETKUSE fills ind with k 1-based positions out of npoints. The flag callbacks turn each
        // position into an element index.
        core::SETKUSE(npoints, want, k, ind);
        for (int i = 0; i < k; ++i) {
            if (!point_variant && i == k - 1) break;  // the last position ends the last segment
            flag(c, ind[at(i)]);
        }
    }
}

}  // namespace

void SelectChainSegments(int nch, std::span<const ChainRange> IW, int ntot, std::span<bool> FLAG, int limit) {
    const int n = std::clamp(ntot, 0, static_cast<int>(FLAG.size()));
    // Only the first n flags are cleared, and flags falling outside 1..n are ignored.
    std::fill(FLAG.begin(), FLAG.begin() + n, false);
    select_chains(nch, IW, limit, false, [&](int c, int pos) {
        const int e = IW[at(c)][0] + pos - 1;
        if (e >= 1 && e <= n) FLAG[at(e - 1)] = true;
    });
}

void SelectChainPoints(int nch, std::span<const ChainRange> IW, int ntot, std::span<bool> FLAG, int limit) {
    const int n = std::clamp(ntot, 0, static_cast<int>(FLAG.size()));
    std::fill(FLAG.begin(), FLAG.begin() + n, false);
    select_chains(nch, IW, limit, true, [&](int c, int pos) {
        const int e = IW[at(c)][0] + pos - 1;
        if (e >= 1 && e <= n) FLAG[at(e - 1)] = true;
    });
}

void ThinPointList(int& n, std::span<Vec3> P, int m) {
    n = std::clamp(n, 0, static_cast<int>(P.size()));
    // Lists already within m points are left as they are. Otherwise the chosen points are moved to
    // the front and n becomes their count.
    if (n <= m) return;
    std::vector<int> ind(at(std::max(m, 1)));
    int k = 0;
    core::SETKUSE(n, m, k, ind);
    for (int i = 0; i < k; ++i) P[at(i)] = P[at(ind[at(i)] - 1)];
    n = k;
}

// ---------------------------------------------------------------------------------------
// Chain ordering.

void OrderCutSegments(std::span<CutRecord> S, int& n, std::span<ChainRange> IW, int dim) {
    const int nseg = std::clamp(n, 0, static_cast<int>(S.size()));
    n = 0;
    if (nseg == 0) return;
    dim = std::clamp(dim, 0, static_cast<int>(S.size()));
    // The records are copied first because S is overwritten with points below.
    const std::vector<CutRecord> ends(S.begin(), S.begin() + nseg);
    const std::span<const float> flat(ends.front().data(), ends.size() * 4);
    // Each chain lists signed 1-based segment numbers, and a negative number makes the segment run
    // backwards. Segments in no chain are dropped.
    const std::vector<std::vector<int>> chains = core::JoinSegmentChains(flat, 2, nseg);
    const int nch = static_cast<int>(chains.size());
    if (nch == 0) return;
    int nkept = 0;
    for (const auto& c : chains) nkept += static_cast<int>(c.size());

    // Every kept segment in chain order, with the chains as ranges of it.
    std::vector<std::array<float, 4>> seq;
    std::vector<ChainRange> ranges;
    seq.reserve(at(nkept));
    for (const auto& c : chains) {
        const int first = static_cast<int>(seq.size()) + 1;
        for (int item : c) {
            const CutRecord& s = ends[at(std::abs(item) - 1)];
            seq.push_back(item > 0 ? s : CutRecord{s[2], s[3], s[0], s[1]});
        }
        ranges.push_back({first, static_cast<int>(seq.size())});
    }
    std::vector<bool> keep(at(nkept), true);
    // The output needs one point per kept segment plus one closing point per chain. For example,
    // with dim 10 and chains of 6 and 5 segments, 13 points exceed 10, so only 8 segments are
    // selected.
    if (nkept + nch > dim) {
        std::unique_ptr<bool[]> f(new bool[at(nkept)]);
        SelectChainSegments(nch, ranges, nkept, std::span<bool>(f.get(), at(nkept)), dim - nch);
        for (int i = 0; i < nkept; ++i) keep[at(i)] = f[at(i)];
    }
    // Points: the first end of each kept segment, then the second end of the chain's last.
    int written = 0, nout = 0;
    for (std::size_t c = 0; c < ranges.size(); ++c) {
        const int first = ranges[c][0], last = ranges[c][1];
        // A chain whose first segment was not selected is left out entirely.
        if (!keep[at(first - 1)]) continue;
        const int from = written + 1;
        for (int i = first; i <= last && written < dim; ++i) {
            if (!keep[at(i - 1)]) continue;
            // From here on only the first two floats of each record in S are used; they hold one
            // point.
            S[at(written)][0] = seq[at(i - 1)][0];
            S[at(written)][1] = seq[at(i - 1)][1];
            ++written;
        }
        if (written < dim) {
            S[at(written)][0] = seq[at(last - 1)][2];
            S[at(written)][1] = seq[at(last - 1)][3];
            ++written;
        }
        // IW is rewritten as 1-based inclusive ranges of points in S. The returned n counts only
        // the chains that fit in IW.
        if (at(nout) < IW.size()) IW[at(nout)] = {from, written};
        ++nout;
    }
    n = std::min(nout, static_cast<int>(IW.size()));
}

// ---------------------------------------------------------------------------------------
// The plane cut.

void ForEachCutQuad(const HullGeometry& g, int ksel,
                    const std::function<void(const std::array<const float*, 4>&, int)>& visit) {
    // Finite elements are visited for any ksel below 1. Corner numbers are 1-based, and a number
    // out of range falls back to the origin.
    if (ksel < 1) {
        const int nelem = std::clamp(g.nelem, 0, static_cast<int>(g.elements.size()));
        const int nnode = std::clamp(g.nnode, 0, static_cast<int>(g.nodes.size()));
        static constexpr config::Point3 origin{};
        for (int p = 0; p < nelem; ++p) {
            std::array<const float*, 4> corner{};
            for (std::size_t k = 0; k < 4; ++k) {
                const int v = g.elements[at(p)][k];
                corner[k] = (v >= 1 && v <= nnode) ? g.nodes[at(v - 1)].data() : origin.data();
            }
            visit(corner, 0);
        }
    }
    // For components, ksel 0 takes types 0 to 2, ksel -1 takes only type 0, and a positive ksel
    // takes only that type. Below -1 no components are visited.
    if (ksel >= -1) {
        std::array<std::array<float, 3>, 4> q{};
        // The corner pointers always point into q, which is refilled for every cell. A visitor
        // must therefore copy the corners, not keep the pointers.
        const std::array<const float*, 4> corner{q[0].data(), q[1].data(), q[2].data(), q[3].data()};
        for (int c = 0; c < components(g); ++c) {
            const int type = g.KCTYPE[at(c)];
            const bool take = ksel == 0 ? (type >= 0 && type <= 2) : ksel == -1 ? type == 0 : type == ksel;
            if (!take) continue;
            const config::ComponentPoints& P = g.XYZ[at(c)];
            const int ns = std::clamp(g.KSTA[at(c)], 0, config::MAXSTA), nw = std::clamp(g.KWL[at(c)], 0, config::MAXWL);
            for (int s = 1; s < ns; ++s)
                for (int w = 1; w < nw; ++w) {
                    // The corners of the cell between stations s and s+1 and waterlines w and w+1
                    // go round the cell in order. Consecutive corners therefore share an edge, as
                    // edge_points needs.
                    const std::array<std::array<int, 2>, 4> sw{{{s, w}, {s + 1, w}, {s + 1, w + 1}, {s, w + 1}}};
                    for (std::size_t k = 0; k < 4; ++k)
                        for (int i = 0; i < 3; ++i) q[k][at(i)] = P(i + 1, sw[k][0], sw[k][1]);
                    visit(corner, c + 1);
                }
        }
    }
}

void CollectCutSegments(int iaxis, float value, const HullGeometry& g, int& nout, std::span<CutRecord> buffer,
                        int ksel) {
    iaxis = clamp_axis(iaxis);
    // Each call starts from an empty store.
    init_cutseg_data(50);
    std::array<std::array<float, 2>, 4> pt{};
    int n = 0;
    auto cut_quad = [&](const std::array<const float*, 4>& corner) {
        const int np = edge_points(iaxis, value, corner, pt);
        // Points are paired in the order found: the 1st with the 2nd and the 3rd with the 4th. An
        // odd last point is dropped.
        for (int k = 0; k + 1 < np; k += 2) AddCutSegment(n, pt[at(k)][0], pt[at(k)][1], pt[at(k + 1)][0], pt[at(k + 1)][1]);
    };
    ForEachCutQuad(g, ksel, [&](const std::array<const float*, 4>& corner, int) { cut_quad(corner); });
    DeliverCutSegments(MAXSECPTS, nout, buffer);
}

void DeliverCutSegments(int maxseg, int& nout, std::span<CutRecord> buffer) {
    CUTSEG_DATA& d = cutseg_data();
    if (d.debug && d.count > 0)
        for (int k = 1; k <= d.count; ++k) {
            const CutRecord& s = d.segments[at(k - 1)];
            core::write(60, "(2I4,2(A,I4))", 1, 2, " !", k, " of", d.count);
            core::write(60, "(3G12.4)", 0.0F, s[0], s[1]);
            core::write(60, "(3G12.4)", 0.0F, s[2], s[3]);
        }
    const int room = static_cast<int>(buffer.size());
    // When no limit is set, or the segments already fit, they are copied unchanged, as many as the
    // buffer holds.
    if (maxseg <= 0 || d.count <= maxseg) {
        const int n = std::min(d.count, room);
        std::copy(d.segments.begin(), d.segments.begin() + n, buffer.begin());
        nout = n;
        return;
    }
    maxseg = std::min(maxseg, room);
    // Ordering writes up to one point per segment plus one per chain into the store itself. Since
    // there are never more chains than segments, twice the count is always enough room.
    extend_cutseg_data(2 * d.count);
    int nch = d.count;
    std::vector<ChainRange> IW(at(d.count));
    OrderCutSegments(d.segments, nch, IW, d.capacity);
    // The end of the last chain's range is the total number of points written.
    int npoints = nch > 0 ? IW[at(nch - 1)][1] : 0;
    if (d.debug)
        for (int c = 1; c <= nch; ++c) {
            const ChainRange r = IW[at(c - 1)];
            core::write(63, "(2I4,2(A,I4))", 1, r[1] - r[0] + 1, " !", c, " of", nch);
            for (int i = r[0]; i <= r[1]; ++i) core::write(63, "(3G12.4)", 0.0F, d.segments[at(i - 1)][0], d.segments[at(i - 1)][1]);
        }
    std::unique_ptr<bool[]> flag(new bool[at(std::max(npoints, 1))]);
    // The ends of each selected chain stay flagged, so the thinned chain keeps its end points.
    SelectChainPoints(nch, IW, npoints, std::span<bool>(flag.get(), at(npoints)), maxseg);
    int n = 0;
    for (int c = 1; c <= nch; ++c) {
        const ChainRange r = IW[at(c - 1)];
        if (!flag[at(r[0] - 1)]) continue;
        if (d.debug) {
            core::write(64, "(A,I5)", "Curve", c);
            for (int i = r[0]; i <= r[1]; ++i)
                if (flag[at(i - 1)]) core::write(64, "(3G12.4)", 0.0F, d.segments[at(i - 1)][0], d.segments[at(i - 1)][1]);
        }
        int held = r[0];
        // Each flagged point is joined to the previous flagged point of the same chain, so a chain
        // with p flagged points gives p-1 segments, up to maxseg in all.
        for (int i = r[0] + 1; i <= r[1] && n < maxseg; ++i) {
            if (!flag[at(i - 1)]) continue;
            const CutRecord& a = d.segments[at(held - 1)];
            const CutRecord& b = d.segments[at(i - 1)];
            buffer[at(n++)] = {a[0], a[1], b[0], b[1]};
            held = i;
        }
    }
    nout = n;
}

}  // namespace zeview::hull
