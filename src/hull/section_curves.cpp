// section_curves.cpp: section curves of one plane cut (the outer contour traced upward
// from the keel, or the ordered chains joined), the body sections at cut stations and in an
// inclined plane, and the nearest component in a cut plane.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/fio.hpp"
#include "core/timeseries.hpp"
#include "hull/messages.hpp"
#include "hull/sections.hpp"
#include "modules/options.hpp"
#include "hull/hull_internal.hpp"

namespace zeview::hull {

namespace {

// The selector of the plane cut for a mode of the body sections.
int selector_of(int mode) {
    // Modes 1, 2 and 4 share one selector and mode 3 has another; every other mode, 0 included,
    // passes 0 to CollectCutSegments.
    if (mode == 1 || mode == 2 || mode == 4) return -1;
    if (mode == 3) return 8;
    return 0;
}

// Appends a point, the 242nd and later ones in the last place.
void append(std::span<Vec3> pts, int& npts, const Vec3& p) {
    // The capacity is the smaller of the span size and MAXSECPTS, so an empty span makes every
    // call do nothing.
    const int room = std::min(static_cast<int>(pts.size()), MAXSECPTS);
    if (room <= 0) return;
    // Once the list is full, each extra point overwrites the last slot, so the latest point is
    // always kept: with room 3, a fourth append replaces the third point.
    if (npts < room) pts[at(npts++)] = p;
    else pts[at(room - 1)] = p;
}

}  // namespace

// ---------------------------------------------------------------------------------------

void TraceSectionContour(float x, std::span<CutRecord> S, int& nseg, int half, int& npts, std::span<Vec3> pts,
                         int& imid) {
    // Compacts S in place: level segments (equal heights at both ends) are dropped, and each kept
    // one is turned so that its first end (S[0], S[1]) is the lower; nseg then holds the kept
    // count.
    int n = 0;
    const int given = std::clamp(nseg, 0, static_cast<int>(S.size()));
    for (int k = 0; k < given; ++k) {
        CutRecord s = S[at(k)];
        if (s[3] == s[1]) continue;
        if (s[3] < s[1]) s = {s[2], s[3], s[0], s[1]};
        S[at(n++)] = s;
    }
    nseg = n;
    npts = 0;
    imid = 0;
    // With nothing kept, or no room to write, the outputs stay at zero points and imid 0.
    if (n == 0 || pts.empty()) return;
    // Ordering by the lower end's height lets the sweeps meet segments from the bottom up; the
    // stable sort keeps the given order among equal heights.
    std::stable_sort(S.begin(), S.begin() + n, [](const CutRecord& a, const CutRecord& b) { return a[1] < b[1]; });
    // The tolerance scales with the height from the lowest start to the top of the last sorted
    // segment, so a range of 10 gives 0.001; squared, it is also the distance below which points
    // count as one.
    const float tol = 1e-4F * (S[at(n - 1)][3] - S[0][1]);
    float ku = 0.0F, kv = 0.0F;
    int nk = 0;
    // The keel point is the mean of the lower ends that lie within tol of the lowest; nk is at
    // least 1 because the first sorted segment always qualifies.
    for (int k = 0; k < n && S[at(k)][1] <= S[0][1] + tol; ++k) {
        ku += S[at(k)][0];
        kv += S[at(k)][1];
        ++nk;
    }
    ku /= static_cast<float>(nk);
    kv /= static_cast<float>(nk);
    if (half == 1) ku = 0.0F;
    append(pts, npts, {x, ku, kv});
    // ur is the keel's u, which assigns each segment to a side by where its upper end lies.
    const float ur = ku;

    auto sweep = [&](float s) {
        for (int k = 0; k < n; ++k) {
            const CutRecord& g = S[at(k)];
            const float uc = pts[at(npts - 1)][1], vc = pts[at(npts - 1)][2];
            // A segment is skipped if it starts more than tol below the current point or if its
            // upper end lies on the other side of ur.
            if (!(g[1] >= vc - tol) || !((g[2] - ur) * s >= 0.0F)) continue;
            bool outer = true;
            // The segment counts as outer only if no later segment that starts below its top
            // starts further out on side s than the segment itself at that height; t runs from 1
            // at g's lower end to 0 at its top.
            for (int j = k + 1; j < n && outer; ++j) {
                const CutRecord& h = S[at(j)];
                if (!(h[1] < g[3] - tol)) continue;
                const float t = (g[3] - h[1]) / (g[3] - g[1]);
                const float u = g[0] * t + g[2] * (1.0F - t);
                if (!(h[0] * s <= u * s)) outer = false;
            }
            if (!outer) continue;
            const float dA = (g[0] - uc) * (g[0] - uc) + (g[1] - vc) * (g[1] - vc);
            float dB = (g[2] - uc) * (g[2] - uc) + (g[3] - vc) * (g[3] - vc);
            // A segment is followed only when its lower end is nearer the current point than its
            // upper end, so the chain never runs backwards.
            if (!(dA < dB)) continue;
            // The lower end is added only when it is distinct from the current point and clearly
            // above it; dB then becomes the segment's length, so the upper end is tested against
            // the lower end.
            if (dA > tol * tol && g[1] - vc > tol) {
                append(pts, npts, {x, g[0], g[1]});
                dB = (g[2] - g[0]) * (g[2] - g[0]) + (g[3] - g[1]) * (g[3] - g[1]);
            }
            if (dB > tol * tol) append(pts, npts, {x, g[2], g[3]});
        }
    };
    if (half == 1) {
        sweep(1.0F);
        imid = 1;
        return;
    }
    // For a whole section the -u side is traced first and then reversed so it runs down to the
    // keel, which ends up last; the +u sweep then continues from that keel point, and imid records
    // its position counting from 1.
    sweep(-1.0F);
    std::reverse(pts.begin(), pts.begin() + npts);
    imid = npts;
    sweep(1.0F);
}

void JoinCutSegments(int unit, float x, std::span<CutRecord> P, int& nch, std::span<ChainRange> IW, int half,
                     int& npts, std::span<Vec3> pts, float scale) {
    // P holds points numbered from 1 in the ranges IW gives, read as (u, v) from P[.][0] and
    // P[.][1].
    npts = 0;
    const int nc = std::clamp(nch, 0, static_cast<int>(IW.size()));
    if (nc == 0) return;
    const int room = std::min(static_cast<int>(pts.size()), MAXSECPTS);
    auto d2 = [&](int i, int j) {
        const float du = P[at(i - 1)][0] - P[at(j - 1)][0], dv = P[at(i - 1)][1] - P[at(j - 1)][1];
        return du * du + dv * dv;
    };
    // Copies points from..to inclusive in either direction; points past room are dropped, unlike
    // with append.
    auto copy = [&](int from, int to) {
        const int step = from <= to ? 1 : -1;
        for (int i = from;; i += step) {
            if (npts < room) pts[at(npts++)] = {x, P[at(i - 1)][0], P[at(i - 1)][1]};
            if (i == to) break;
        }
    };
    // Closed chains begin at their highest point.
    std::vector<bool> closed(at(nc), false);
    for (int c = 0; c < nc; ++c) {
        const int i1 = IW[at(c)][0], i2 = IW[at(c)][1];
        // A chain is closed when it has at least 3 points and its end gap is under a tenth of each
        // end segment's length (1% when squared): end segments of length 1 need a gap below 0.1.
        if (i2 - i1 + 1 < 3) continue;
        const float gap = d2(i1, i2);
        if (!(gap < 0.01F * d2(i1, i1 + 1) && gap < 0.01F * d2(i2 - 1, i2))) continue;
        closed[at(c)] = true;
        int top = i1;
        for (int i = i1 + 1; i <= i2; ++i)
            if (P[at(i - 1)][1] > P[at(top - 1)][1]) top = i;
        // The first highest point found becomes the chain's start and the earlier points wrap
        // round after it; only u and v are rewritten.
        if (top == i1 || top == i2) continue;
        std::vector<CutRecord> turned;
        for (int i = top; i <= i2; ++i) turned.push_back(P[at(i - 1)]);
        for (int i = i1; i < top; ++i) turned.push_back(P[at(i - 1)]);
        for (int i = i1; i <= i2; ++i) {
            P[at(i - 1)][0] = turned[at(i - i1)][0];
            P[at(i - 1)][1] = turned[at(i - i1)][1];
        }
    }
    if (nc > 1) {
        if (half != 1) {
            core::write(unit, "(A)", "Sorry - can't deal with this now");
            return;
        }
        core::write(unit, msg::WRN430, "WRN431 - Discontinuous body cut at X =", x * scale);
        core::write(unit, "(1X,A)", "         making best guess for connection");
        std::vector<bool> used(at(nc), false);
        // Greedy joining: each round takes the unused chain with the lowest end (smallest v) and
        // copies it from that end, so the chains follow one another upward.
        for (int taken = 0; taken < nc; ++taken) {
            float best = 1e10F;
            int bc = -1;
            bool first_end = true;
            for (int c = 0; c < nc; ++c) {
                if (used[at(c)]) continue;
                for (int e = 0; e < 2; ++e) {
                    const float v = P[at(IW[at(c)][at(e)] - 1)][1];
                    if (v < best) {
                        best = v;
                        bc = c;
                        first_end = e == 0;
                    }
                }
            }
            if (bc < 0) break;
            used[at(bc)] = true;
            const ChainRange r = IW[at(bc)];
            if (first_end) copy(r[0], r[1]);
            else copy(r[1], r[0]);
        }
        nch = 0;
        return;
    }
    // Direction of a single chain: a half section starts at its lower end, an open chain at the
    // end with the smaller u, and a closed one runs so that its second point has no greater u than
    // its second-to-last point.
    const int i1 = IW[0][0], i2 = IW[0][1];
    bool from_first = true;
    if (half == 1) from_first = !(P[at(i2 - 1)][1] < P[at(i1 - 1)][1]);
    else if (!closed[0]) from_first = !(P[at(i2 - 1)][0] < P[at(i1 - 1)][0]);
    else from_first = !(i2 - i1 >= 2 && P[at(i1)][0] > P[at(i2 - 2)][0]);
    if (from_first) copy(i1, i2);
    else copy(i2, i1);
}

// ---------------------------------------------------------------------------------------

namespace {

// One cut of the body sections at x (geometry already in the cut's frame); x_shown is
// the position the messages print.
void cut_one(int unit, float x, float x_shown, const HullGeometry& g, int half, int mode, BodySection& out,
             float scale) {
    std::array<CutRecord, MAXSECPTS> buffer{};
    std::array<ChainRange, MAXSECPTS> IW{};
    out.pts.assign(MAXSECPTS, Vec3{});
    out.npts = out.imid = 0;
    int nseg = 0;
    // The segments of the plane cut at x go into buffer, and nseg returns their count.
    CollectCutSegments(1, x, g, nseg, buffer, selector_of(mode));
    if (nseg == 0) {
        core::write(unit, msg::WRN430, msg::WRN430_TEXT, x_shown * scale);
        out.pts.clear();
        return;
    }
    // DEBUG2 at 0 chooses the upward contour trace; any other value orders the segments into
    // chains and joins them.
    if (modules::options_data().DEBUG2 == 0) {
        TraceSectionContour(x, buffer, nseg, half, out.npts, out.pts, out.imid);
        if (out.npts == 0) core::write(unit, msg::WRN430, msg::WRN430_DEGENERATE, x_shown * scale);
    } else {
        int nch = nseg;
        OrderCutSegments(buffer, nch, IW, MAXSECPTS);
        JoinCutSegments(unit, x, buffer, nch, IW, half, out.npts, out.pts, scale);
        out.imid = 1;
        // After joining, imid is the midpoint of the first and last points at the lowest height: a
        // lowest z at points 4 and 6 gives imid 5.
        if (out.npts >= 2) {
            int f = 1, l = 1;
            for (int i = 2; i <= out.npts; ++i) {
                const float z = out.pts[at(i - 1)][2], zmin = out.pts[at(f - 1)][2];
                if (z < zmin) f = l = i;
                else if (z == zmin) l = i;
            }
            out.imid = (f + l) / 2;
        }
    }
    // An empty result from either path leaves imid 0 and pts empty.
    if (out.npts == 0) {
        out.imid = 0;
        out.pts.clear();
        return;
    }
    out.pts.resize(at(out.npts));
    const bool reflect_or_reverse = mode == 1 || mode == 3 || mode == 4;
    if (reflect_or_reverse && half == 1) {
        // Thinning to 121 points keeps the mirrored section at 2 * 121 - 1 = 241 points.
        if (out.npts > 121) {
            int n = out.npts;
            ThinPointList(n, out.pts, 121);
            out.pts.resize(at(n));
            out.npts = n;
        }
        // The mirror lists points n down to 2 as they are, then points 1 to n with y negated, so
        // point 1 appears once, at position n: n = 3 gives p3, p2, then p1, p2, p3 negated, with
        // imid 3.
        const int n = out.npts;
        std::vector<Vec3> c;
        c.reserve(at(2 * n - 1));
        for (int i = n; i >= 2; --i) c.push_back(out.pts[at(i - 1)]);
        for (int i = 1; i <= n; ++i) {
            Vec3 p = out.pts[at(i - 1)];
            p[1] = -p[1];
            c.push_back(p);
        }
        out.pts = std::move(c);
        out.npts = 2 * n - 1;
        out.imid = n;
    } else if (reflect_or_reverse) {
        // Reversal maps index i to npts + 1 - i, so imid 4 of 10 points becomes 7.
        std::reverse(out.pts.begin(), out.pts.end());
        out.imid = out.npts + 1 - out.imid;
    } else if (mode == 2 && half == 1) {
        out.imid = 1;
    }
}

}  // namespace

void CutBodySections(int unit, std::span<const float> xcut, const HullGeometry& g, int half, int mode,
                     std::span<BodySection> out, float scale) {
    // Only as many stations are cut as both xcut and out hold.
    const std::size_t n = std::min(xcut.size(), out.size());
    for (std::size_t i = 0; i < n; ++i) cut_one(unit, xcut[i], xcut[i], g, half, mode, out[i], scale);
}

void CutBodyAtPlane(int unit, const Vec3& o, const Vec3& p, const HullGeometry& g, int half, int mode,
                    BodySection& out, float scale) {
    // Rows (-p3, 0, p1), (0, 1, 0), (p1, 0, p3): the plane becomes x' = 0.
    const std::array<float, 9> M{-p[2], 0.0F, p[0], 0.0F, 1.0F, 0.0F, p[0], 0.0F, p[2]};  // by columns
    // Shifts a point by o and multiplies it by M, with row i taken as M[i], M[i+3], M[i+6]; y
    // passes unchanged and p[1] is not used.
    auto to_plane = [&](const float* q) {
        const float a = q[0] - o[0], b = q[1] - o[1], c = q[2] - o[2];
        return config::Point3{M[0] * a + M[3] * b + M[6] * c, M[1] * a + M[4] * b + M[7] * c,
                              M[2] * a + M[5] * b + M[8] * c};
    };
    const int nc = components(g);
    std::vector<config::ComponentPoints> comps(at(nc));
    for (int c = 0; c < nc; ++c) {
        const int ns = std::clamp(g.KSTA[at(c)], 0, config::MAXSTA), nw = std::clamp(g.KWL[at(c)], 0, config::MAXWL);
        for (int w = 1; w <= nw; ++w)
            for (int s = 1; s <= ns; ++s) {
                const config::Point3 q{g.XYZ[at(c)](1, s, w), g.XYZ[at(c)](2, s, w), g.XYZ[at(c)](3, s, w)};
                const config::Point3 r = to_plane(q.data());
                for (int k = 0; k < 3; ++k) comps[at(c)](k + 1, s, w) = r[at(k)];
            }
    }
    const int nnode = std::clamp(g.nnode, 0, static_cast<int>(g.nodes.size()));
    std::vector<config::Point3> nodes(at(nnode));
    for (int i = 0; i < nnode; ++i) nodes[at(i)] = to_plane(g.nodes[at(i)].data());
    // The cut runs on a copy of the geometry in the plane's frame at x' = 0, while messages print
    // o[0].
    HullGeometry h = g;
    h.ncomp = nc;
    h.XYZ = comps;
    h.nodes = nodes;
    h.nnode = nnode;
    cut_one(unit, 0.0F, o[0], h, half, mode, out, scale);
    // Back to the body frame: q = M^T q' + o.
    for (Vec3& q : out.pts) {
        // The transpose undoes M only when p1^2 + p3^2 = 1.
        const float a = q[0], b = q[1], c = q[2];
        q = {M[0] * a + M[1] * b + M[2] * c + o[0], M[3] * a + M[4] * b + M[5] * c + o[1],
             M[6] * a + M[7] * b + M[8] * c + o[2]};
    }
}

// The x of the cut plane is q[0]; best carries over between quads, so the point nearest q in (y,
// z) on any quad edge wins.
int NearestCutComponent(const Vec3& q, const HullGeometry& g, int ksel) {
    float best = 1e10F;
    int icomp = 0;
    const float value = q[0];
    auto measure = [&](const std::array<const float*, 4>& corner, int comp) {
        std::array<int, 4> cls{};
        // Each corner is classed 0 within 1e-5 of the plane, 1 beyond it and -1 before it.
        for (std::size_t k = 0; k < 4; ++k)
            cls[k] = std::abs(corner[k][0] - value) < 1e-5F ? 0 : (corner[k][0] > value ? 1 : -1);
        for (std::size_t k = 0; k < 4; ++k) {
            const std::size_t l = (k + 1) % 4;
            float y = 0, z = 0;
            // An edge whose corners lie on opposite sides is cut by linear interpolation: corners
            // at x = 0 and 4 with the plane at 1 give wa = 0.75 on the first corner.
            if (cls[k] + cls[l] == 0 && cls[k] != 0) {
                const float ca = corner[k][0], cb = corner[l][0];
                const float wa = std::abs(cb - value) / std::abs(cb - ca), wb = std::abs(ca - value) / std::abs(cb - ca);
                y = wa * corner[k][1] + wb * corner[l][1];
                z = wa * corner[k][2] + wb * corner[l][2];
            } else if (cls[k] + cls[l] == 1) {
                const float* c = cls[k] == 0 ? corner[k] : corner[l];
                y = c[1];
                z = c[2];
            } else {
                continue;
            }
            const float d = std::sqrt((y - q[1]) * (y - q[1]) + (z - q[2]) * (z - q[2]));
            if (d < best) {
                best = d;
                // A nearer point from a quad with comp <= 0 lowers best without changing icomp,
                // and 0 is returned when no edge meets the plane.
                if (comp > 0) icomp = comp;
            }
        }
    };
    ForEachCutQuad(g, ksel, measure);
    return icomp;
}

}  // namespace zeview::hull
