// waterline_groups.cpp: WLCORN, the corner index of a three-sided free-surface boundary,
// WLYGAP, the body waterline segments grouped across the ship at its gaps in y, and PTINWL,
// a point inside a waterline by the angle its segments subtend.
#include <algorithm>
#include <cmath>

#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

// Rotates the points about (x0, y0) into u along (cs, sn) and v across it, then pairs point j with
// its mirror m = n + 1 - j from the other end (for n = 7 the pairs are (2, 6) and (3, 5)). k
// becomes the j whose trapezoid |(u_j - u_m)(v_j + v_m)| / 2 is largest. It is left as the caller
// set it when no area exceeds zero, as with n below 4.
void WLCORN(std::span<const float> p, int n, int& k, float x0, float y0, float cs, float sn) {
    n = std::clamp(n, 0, static_cast<int>(p.size() / 3));
    auto u = [&](int i) {
        const float* q = p.data() + 3 * (i - 1);
        return cs * (q[0] - x0) + sn * (q[1] - y0);
    };
    auto v = [&](int i) {
        const float* q = p.data() + 3 * (i - 1);
        return cs * (q[1] - y0) - sn * (q[0] - x0);
    };
    float best = 0.0F;
    for (int j = 2; j <= n / 2; ++j) {
        const int m = n + 1 - j;
        const float a = std::abs((u(j) - u(m)) * (v(j) + v(m)) / 2.0F);
        if (a > best) best = a, k = j;
    }
}

// Each segment is six floats, the (x, y, z) of its two ends, and the segments are rewritten in
// place. Each is first turned so its first end has the lower y, then all are sorted by upper y.
// The three counts take the segments in that sorted order.
void WLYGAP(int isym, int nwp, std::span<float> xwp, int& nA, int& nB, int& nC) {
    nA = nB = nC = 0;
    nwp = std::clamp(nwp, 0, static_cast<int>(xwp.size() / 6));
    if (nwp == 0) return;
    auto y1 = [&](int s) -> float& { return xwp[static_cast<std::size_t>(6 * (s - 1) + 1)]; };
    auto y2 = [&](int s) -> float& { return xwp[static_cast<std::size_t>(6 * (s - 1) + 4)]; };
    auto seg = [&](int s) { return xwp.begin() + 6 * (s - 1); };
    for (int s = 1; s <= nwp; ++s) {
        if (y2(s) < y1(s)) std::swap_ranges(seg(s), seg(s) + 3, seg(s) + 3);
    }
    float ymin = 1e30F, ymax = -1e30F;
    for (int s = 1; s <= nwp; ++s) ymin = std::min(ymin, y1(s)), ymax = std::max(ymax, y2(s));
    const float R = ymax - ymin;
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int s = 1; s < nwp; ++s) {
            if (y2(s) > y2(s + 1)) {
                std::swap_ranges(seg(s), seg(s) + 6, seg(s + 1));
                swapped = true;
            }
        }
    }
    float g1 = 0.0F, g2 = 0.0F, ymid = 0.0F;
    int i1 = 0, i2 = 0;
    // The gap after position i is the clear space between that segment's top and the lowest bottom
    // of all later segments; i1 and i2 mark the first segment above the widest and second-widest
    // gaps. Example: sorted ranges [-5, -3], [-4, -2], [2, 4], [3, 5] give a single gap of 4 after
    // the second, so i1 = 3 and ymid = 0.
    for (int i = 1; i < nwp; ++i) {
        const float top = y2(i);
        float next = 1e30F;
        for (int s = i + 1; s <= nwp; ++s) next = std::min(next, y1(s));
        if (!(top < next)) continue;
        const float gap = next - top;
        if (gap > g1) {
            g2 = g1, i2 = i1;
            g1 = gap, i1 = i + 1, ymid = 0.5F * (top + next);
        } else if (gap > g2) {
            g2 = gap, i2 = i + 1;
        }
    }
    const float significant = 0.001F * R;
    if (g2 < significant) i2 = 0;
    // Gaps under a thousandth of the y range count for nothing. A half model (isym = 1) splits
    // once, with B below and C above. Otherwise two gaps give three groups, and one gap gives A
    // and C when the centre plane lies in it (nA = nC = 2 in the example), else A and B below the
    // centre or B and C above it.
    if (i1 > 0 && g1 >= significant) {
        if (isym == 1) {
            nB = i1 - 1;
            nC = nwp - nB;
        } else if (i2 > 0) {
            const int lo = std::min(i1, i2), hi = std::max(i1, i2);
            nA = lo - 1;
            nB = hi - lo;
            nC = nwp - hi + 1;
        } else if (std::abs(ymid) < g1 / 2.0F) {
            nA = i1 - 1;
            nC = nwp - nA;
        } else if (ymid < 0.0F) {
            nA = i1 - 1;
            nB = nwp - nA;
        } else {
            nB = i1 - 1;
            nC = nwp - nB;
        }
        return;
    }
    // One group: on the centre plane when it reaches near it (from both sides of a full model).
    const bool centre = isym == 1 ? ymin <= R / 10.0F : ymin <= R / 10.0F && -ymax <= R / 10.0F;
    (centre ? nB : nC) = nwp;
}


// Sums the signed angles the segments subtend at (p[0], p[1]); a point that a closed waterline
// winds round totals about ±2π, and a point outside totals near zero. For a half model each
// segment is added again mirrored in y with its ends swapped, so the mirror half turns the same
// way. A point on a segment end, or nwp of zero, gives outside.
void PTINWL(std::span<const float> p, int nwp, std::span<const float> xwp, int isym, int& inside) {
    inside = 0;
    nwp = std::clamp(nwp, 0, static_cast<int>(xwp.size() / 6));
    double sum = 0.0;
    // The angle the segment from (x1, y1) to (x2, y2) subtends at the point.
    auto angle = [&](double x1, double y1, double x2, double y2) {
        const double ax = x1 - p[0], ay = y1 - p[1], bx = x2 - p[0], by = y2 - p[1];
        return std::atan2(ax * by - ay * bx, ax * bx + ay * by);
    };
    for (int j = 1; j <= nwp; ++j) {
        const float* s = xwp.data() + 6 * (j - 1);
        const double ax = s[0] - p[0], ay = s[1] - p[1], bx = s[3] - p[0], by = s[4] - p[1];
        if (ax * ax + ay * ay < 1e-20 || bx * bx + by * by < 1e-20) return;   // on an end: outside
        sum += angle(s[0], s[1], s[3], s[4]);
        if (isym == 1) sum += angle(s[3], -s[4], s[0], -s[1]);
    }
    inside = std::abs(sum) > 1.0 ? 1 : 0;
}

}  // namespace zeview::panelgen
