// shrink_fit.cpp: a copy of an outer waterline curve shrunk onto the body's waterline:
// WLCLRN (the clearance ratio), WLXFRM (the fitted curve) and WLSHRK (the search).
#include <algorithm>
#include <array>
#include <cmath>

#include "core/geomutil.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

namespace {

using P3 = std::array<float, 3>;

float dist(const P3& a, const P3& b) { return core::DIST3(a, b); }

// The crossing of the plane segments A-B and P-Q, with z 0.
bool crossing(const P3& a, const P3& b, const P3& p, const P3& q, P3& r) {
    // Only x and y reach SEGINT2, so the crossing is taken in plan view and R gets z 0.
    const std::array<float, 2> a2{a[0], a[1]}, b2{b[0], b[1]}, p2{p[0], p[1]}, q2{q[0], q[1]};
    std::array<float, 2> x{};
    if (!core::SEGINT2(a2, b2, p2, q2, x)) return false;
    r = {x[0], x[1], 0.0F};
    return true;
}

}  // namespace

// RATIO is the largest fraction of a ray from the shifted centre C at which the body's waterline
// is met. Scaling the shifted, squeezed curve about C by RATIO, as WLXFRM does, therefore puts
// every crossing found on or inside it. E.g. a curve point 10 away whose ray meets the waterline 4
// away gives 0.4.
void WLCLRN(int n, std::span<const float> curve, int nwp, std::span<const float> xwp, std::span<const float> centre,
            float d, float s, float& ratio) {
    n = std::clamp(n, 0, static_cast<int>(curve.size() / 3));
    nwp = std::clamp(nwp, 0, static_cast<int>(xwp.size() / 6));
    const P3 C{centre[0] + d, centre[1], centre[2]};
    auto Q = [&](int k) {
        const float* p = curve.data() + 3 * (k - 1);
        return P3{p[0] + d, centre[1] + s * (p[1] - centre[1]), p[2]};
    };
    auto E = [&](int g, int e) {
        const float* p = xwp.data() + 6 * (g - 1) + 3 * (e - 1);
        return P3{p[0], p[1], p[2]};
    };
    // A positive floor, kept when no ray meets the waterline at all.
    ratio = 1e-6F;
    P3 R{};
    for (int k = 1; k <= n; ++k) {
        const P3 q = Q(k);
        for (int g = 1; g <= nwp; ++g) {
            if (crossing(C, q, E(g, 1), E(g, 2), R)) ratio = std::max(ratio, dist(C, R) / dist(C, q));
        }
    }
    for (int g = 1; g <= nwp; ++g) {
        for (int e = 1; e <= 2; ++e) {
            const P3 end = E(g, e);
            // The ray through a segment end is stretched tenfold so it can reach curve segments
            // beyond that end. E.g. END 3 away with the curve met 6 away gives 0.5.
            const P3 W{C[0] + 10.0F * (end[0] - C[0]), C[1] + 10.0F * (end[1] - C[1]), 0.0F};
            for (int k = 1; k < n; ++k) {
                if (crossing(C, W, Q(k), Q(k + 1), R)) ratio = std::max(ratio, dist(C, end) / dist(C, R));
            }
        }
    }
}

// Scales about the centre shifted by D, with y squeezed by S, the same map as the Q points of
// WLCLRN; z becomes 0.
void WLXFRM(int n, std::span<const float> curve, std::span<const float> centre, float r, float s, float d,
            std::span<float> out) {
    n = std::clamp(n, 0, static_cast<int>(std::min(curve.size(), out.size()) / 3));
    for (int k = 0; k < n; ++k) {
        const auto u = 3 * static_cast<std::size_t>(k);
        const float x = curve[u], y = curve[u + 1];
        out[u] = centre[0] + d + r * (x - centre[0]);
        out[u + 1] = centre[1] + r * s * (y - centre[1]);
        out[u + 2] = 0.0F;
    }
}

// A pattern search over the y squeeze S and the x shift D. Each of 20 rounds tries the 3 by 3
// stencil around (S0, D0) and keeps the candidate with the largest area between curve and fit. A
// curve 100 long starts with D steps of 2 and S steps of 0.05 about 0.7. OUT is scratch until the
// final WLXFRM.
void WLSHRK(int n, std::span<const float> curve, int nwp, std::span<const float> xwp, std::span<float> out) {
    n = std::clamp(n, 0, static_cast<int>(std::min(curve.size(), out.size()) / 3));
    if (n < 1) return;
    float xmin = 1e30F, xmax = -1e30F;
    for (int k = 0; k < n; ++k) xmin = std::min(xmin, curve[3 * static_cast<std::size_t>(k)]), xmax = std::max(xmax, curve[3 * static_cast<std::size_t>(k)]);
    const std::array<float, 3> centre{0.5F * (xmin + xmax), 0.0F, 0.0F};
    float s0 = 0.7F, d0 = 0.0F, ds = 0.05F, dd = (xmax - xmin) / 50.0F, r0 = 1.0F;
    auto X = [&](int k) { return curve[3 * static_cast<std::size_t>(k - 1)]; };
    auto Y = [&](int k) { return curve[3 * static_cast<std::size_t>(k - 1) + 1]; };
    auto XF = [&](int k) { return out[3 * static_cast<std::size_t>(k - 1)]; };
    auto YF = [&](int k) { return out[3 * static_cast<std::size_t>(k - 1) + 1]; };
    for (int iter = 1; iter <= 20; ++iter) {
        float best = 0.0F, bs = s0, bd = d0, br = 0.0F;
        int ba = 0, bb = 0;
        for (int a = 1; a <= 3; ++a) {
            for (int b = 1; b <= 3; ++b) {
                const float s = s0 + static_cast<float>(a - 2) * ds, d = d0 + static_cast<float>(b - 2) * dd;
                float r = 0.0F;
                WLCLRN(n, curve, nwp, xwp, centre, d, s, r);
                WLXFRM(n, curve, centre, r, s, d, out);
                double area = 0.0;
                for (int k = 1; k < n; ++k) {
                    // Twice the area of the quadrilateral between curve segment k and its fitted
                    // segment, from the cross product of its diagonals.
                    area += (double(XF(k + 1)) - X(k)) * (double(YF(k)) - Y(k + 1)) -
                            (double(XF(k)) - X(k + 1)) * (double(YF(k + 1)) - Y(k));
                }
                float measure = static_cast<float>(std::abs(area));
                for (int k = 1; k < n; ++k) {
                    const float rx = X(k) - centre[0] - d, ry = Y(k) - centre[1];
                    // The fraction of its radial offset by which a point moves inward. A value
                    // under 0.2 anywhere rejects the candidate, and so does 0/0 for a point on the
                    // centre.
                    const float inward = ((X(k) - XF(k)) * rx + (Y(k) - YF(k)) * ry) / (rx * rx + ry * ry);
                    if (!(inward >= 0.2F)) measure = 0.0F;
                }
                if (measure > best) best = measure, bs = s, bd = d, br = r, ba = a, bb = b;
            }
        }
        // No candidate keeps its margin: the search stays where it is and looks closer.
        if (ba == 0) {
            // Without this, BR would stay 0 and the round would hand on a ratio of 0.
            WLCLRN(n, curve, nwp, xwp, centre, d0, s0, br);
            ba = bb = 2;
        }
        s0 = bs, d0 = bd, r0 = br;
        // The steps halve only when the centre candidate won; otherwise the stencil moves with the
        // same steps.
        if (ba == 2 && bb == 2) ds *= 0.5F, dd *= 0.5F;
    }
    WLXFRM(n, curve, centre, r0, s0, d0, out);
}

}  // namespace zeview::panelgen
