// waterplane_clip.cpp: ClipQuadAtWaterplane, ClipQuadAtWaterplaneInPlace and
// ClipSegmentAtWaterplane, the parts of hull panels and segments below z = 0.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/fio.hpp"
#include "hull/panel_loops.hpp"
#include "hull/panels.hpp"
#include "hull/hull_internal.hpp"

namespace zeview::hull {

namespace {

// Splits a hull quadrilateral at the plane z = 0 and returns the integrals of the part below it.
// submerged classifies the four corners against a tolerance and returns up to two
// sub-quadrilaterals plus the waterline chord; every clip routine here builds on it.
// ClipQuadAtWaterplane integrates volume and moments in double precision, and clip_to_subpanels
// does so in single precision while also returning the sub-panels; both turn the chord into
// waterplane area and moments. ClipQuadAtWaterplaneInPlace rewrites the quad in place, and
// ClipSegmentAtWaterplane clips one line segment; results go only into caller-owned records.
template <class T>
using P3 = std::array<T, 3>;

// The submerged part of a quadrilateral as one or two quadrilaterals, with its waterline.
template <class T>
struct Submerged {
    // na and nz count the corners above and on the plane; the in-place and sub-panel clips use
    // them to decide whether the panel reaches the waterline.
    int na = 0, nz = 0;
    int nquads = 0;               // 0 (nothing below, or opposite vertices above), 1 or 2
    std::array<std::array<P3<T>, 4>, 2> quads{};
    // Set only when the cut, or two or three on-plane corners, give the chord ends w1 and w2.
    bool segment = false;
    P3<T> w1{}, w2{};
};

// Zero of z along u to v: t = u.z / (u.z - v.z); for u.z = -1 and v.z = 3, t = 0.25, a quarter of
// the way from u.
template <class T>
P3<T> cut(const P3<T>& u, const P3<T>& v) {
    const T t = u[2] / (u[2] - v[2]);
    return {t * v[0] + (T(1) - t) * u[0], t * v[1] + (T(1) - t) * u[1], T(0)};
}

// Distance in x-y only; z is ignored because on-plane corners lie within tol of z = 0.
template <class T>
T dist2(const P3<T>& a, const P3<T>& b) {
    return (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]);
}

// Vertices within tol of the plane (the upper end included) are on it.
template <class T>
Submerged<T> submerged(const std::array<P3<T>, 4>& p, T tol) {
    Submerged<T> s;
    std::array<Side, 4> side{};
    for (int k = 0; k < 4; ++k) {
        if (p[k][2] > tol) {
            side[k] = Side::Above;
            ++s.na;
        } else if (p[k][2] > -tol) {
            side[k] = Side::On;
            ++s.nz;
        } else {
            side[k] = Side::Below;
        }
    }
    // No corner below: nquads stays 0 and no chord is given, even when all four corners are on the
    // plane.
    if (s.na + s.nz == 4) return s;
    auto next = [](int k) { return (k + 1) % 4; };
    auto prev = [](int k) { return (k + 3) % 4; };
    auto& q = s.quads[0];
    q = p;
    // One corner above: the submerged pentagon pp, c1, c2, qq, r is split along the line from r to
    // m, the chord midpoint, into c1, m, r, pp and c2, qq, r, m.
    if (s.na == 1) {
        int a = 0;
        while (side[a] != Side::Above) ++a;
        const int qq = next(a), pp = prev(a);
        const P3<T> c1 = cut(p[pp], p[a]), c2 = cut(p[a], p[qq]);
        const P3<T> m{(c1[0] + c2[0]) / 2, (c1[1] + c2[1]) / 2, T(0)};
        q[a] = c1;
        q[qq] = m;
        auto& q2 = s.quads[1];
        q2 = p;
        q2[a] = c2;
        q2[pp] = m;
        s.nquads = 2;
        s.segment = true;
        s.w1 = c1;
        s.w2 = c2;
    } else if (s.na == 2) {
        // f ends as the last k whose successor is also above; with corners 3 and 0 above, f = 3
        // and g = 0, so the chord runs from edge 2-3 to edge 0-1.
        int f = -1;
        for (int k = 0; k < 4; ++k) {
            if (side[k] == Side::Above && side[next(k)] == Side::Above) f = k;
        }
        if (f < 0) return s;  // opposite vertices above: nothing
        const int g = next(f);
        s.w1 = cut(p[prev(f)], p[f]);
        s.w2 = cut(p[g], p[next(g)]);
        q[f] = s.w1;
        q[g] = s.w2;
        s.nquads = 1;
        s.segment = true;
    } else if (s.na == 3) {
        int b = 0;
        while (side[b] != Side::Below) ++b;
        // One corner below: the quad shrinks to the triangle b, w1, w2, and the opposite corner r
        // goes to the chord midpoint so the result keeps four corners.
        const int qq = next(b), r = next(qq), pp = prev(b);
        s.w1 = cut(p[b], p[qq]);
        s.w2 = cut(p[pp], p[b]);
        q[qq] = s.w1;
        q[pp] = s.w2;
        q[r] = {(s.w1[0] + s.w2[0]) / 2, (s.w1[1] + s.w2[1]) / 2, T(0)};
        s.nquads = 1;
        s.segment = true;
    } else {
        // No corner above and at least one below: the panel stays whole, and a chord exists only
        // when two or three corners are on the plane.
        s.nquads = 1;
        std::array<int, 4> on{};
        int n = 0;
        for (int k = 0; k < 4; ++k) {
            if (side[k] == Side::On) on[n++] = k;
        }
        if (n == 2) {
            s.segment = true;
            s.w1 = p[on[0]];
            s.w2 = p[on[1]];
        } else if (n == 3) {
            // The pair farthest apart in x-y.
            const T d12 = dist2(p[on[0]], p[on[1]]), d23 = dist2(p[on[1]], p[on[2]]), d13 = dist2(p[on[0]], p[on[2]]);
            s.segment = true;
            if (!(d12 < d23 || d12 < d13)) {
                s.w1 = p[on[0]];
                s.w2 = p[on[1]];
            } else if (d23 < d13) {
                s.w1 = p[on[2]];
                s.w2 = p[on[0]];
            } else {
                s.w1 = p[on[1]];
                s.w2 = p[on[2]];
            }
        }
    }
    return s;
}

// The float 1e-10 widened to double, so the double and float clips classify corners with the same
// threshold.
constexpr double kTol = static_cast<double>(1.0e-10F);

}  // namespace

void ClipQuadAtWaterplane(std::span<const float, 12> quad, WaterplaneClip& r, int debug) {
    std::array<P3<double>, 4> p{};
    for (int k = 0; k < 4; ++k) p[k] = {quad[3 * k], quad[3 * k + 1], quad[3 * k + 2]};
    r = WaterplaneClip{};
    // Deepest draft, the largest -z of the corners; negative when every corner is above the plane.
    r.depth = static_cast<float>(std::max(std::max(-p[0][2], -p[1][2]), std::max(-p[2][2], -p[3][2])));
    const Submerged<double> s = submerged(p, kTol);
    double area = 0.0, sign = 1.0;
    for (int iq = 0; iq < s.nquads; ++iq) {
        const auto& q = s.quads[iq];
        if (debug == 1) {
            for (int k = 0; k < 4; ++k) {
                core::write(69, "(3F13.5,F4.1)", static_cast<float>(q[k][0]), static_cast<float>(q[k][1]),
                            static_cast<float>(q[k][2]), k < 3 ? 2.0F : 3.0F);
            }
        }
        // The volume and its moments are surface integrals of y n_y, x y n_y, y^2 n_y / 2
        // and z y n_y: integrated exactly (edge-midpoint rule) over the four triangles
        // about the vertex mean, so that faces on which two coordinates vary (polygonal
        // cylinders, triangulated hulls) give exact moments too.
        P3<double> c0{};
        for (int k = 0; k < 3; ++k) c0[k] = (q[0][k] + q[1][k] + q[2][k] + q[3][k]) / 4.0;
        for (int i = 0; i < 4; ++i) {
            const auto& a = q[i];
            const auto& b = q[(i + 1) % 4];
            const P3<double> e{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, f{c0[0] - a[0], c0[1] - a[1], c0[2] - a[2]};
            const double ny = 0.5 * (e[2] * f[0] - e[0] * f[2]);  // y of the triangle's area vector
            // A triangle with no y area adds nothing to any y n_y integral.
            if (ny == 0.0) continue;
            const std::array<const P3<double>*, 3> t{&a, &b, &c0};
            double fy = 0.0, fxy = 0.0, fyy = 0.0, fzy = 0.0;
            for (int j = 0; j < 3; ++j) {
                const P3<double>& u = *t[j];
                const P3<double>& v = *t[(j + 1) % 3];
                const double x = (u[0] + v[0]) / 2.0, y = (u[1] + v[1]) / 2.0, z = (u[2] + v[2]) / 2.0;
                fy += y;
                fxy += x * y;
                fyy += y * y / 2.0;
                fzy += z * y;
            }
            // By the divergence theorem these surface integrals give the submerged volume and its
            // first moments, because the divergences of (0, y, 0), (0, xy, 0), (0, y²/2, 0) and
            // (0, zy, 0) are 1, x, y and z.
            r.volume += ny * fy / 3.0;
            r.mx += ny * fxy / 3.0;
            r.my += ny * fyy / 3.0;
            r.mz += ny * fzy / 3.0;
        }
        const P3<double> d1{q[2][0] - q[0][0], q[2][1] - q[0][1], q[2][2] - q[0][2]};
        const P3<double> d2{q[3][0] - q[1][0], q[3][1] - q[1][1], q[3][2] - q[1][2]};
        const P3<double> n{d1[1] * d2[2] - d1[2] * d2[1], d1[2] * d2[0] - d1[0] * d2[2], d1[0] * d2[1] - d1[1] * d2[0]};
        // Half the norm of the diagonal cross product is the area of a planar quad: for the
        // rectangle (0,0), (2,0), (2,1), (0,1) the diagonals (2,1,0) and (-2,1,0) give |n| = 4 and
        // area 2.
        area += 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // The y of the last sub-quadrilateral's diagonal normal sets the orientation of the
        // waterplane integrals below.
        sign = n[1] < 0.0 ? -1.0 : 1.0;
    }
    r.area = static_cast<float>(area);
    if (s.nquads == 0 || !s.segment) return;
    r.waterline = true;
    P3<double> a = s.w1, b = s.w2;
    // With xa <= xb and y linear along the chord, the integrals cover the strip between the chord
    // and y = 0: wp_area = ∫ y dx, wp_x = ∫ x y dx, wp_xx = ∫ x² y dx, wp_y = ∫ y²/2 dx and wp_yy
    // = ∫ y³/3 dx, each times sign.
    if (b[0] < a[0]) std::swap(a, b);
    const double xa = a[0], ya = a[1], xb = b[0], yb = b[1], dx = xb - xa;
    const double q2 = xa * xa + xa * xb + xb * xb, c = ya * xb - yb * xa;
    // Chord (0, 1) to (2, 1) with sign 1: wp_area = 0.5·2·2 = 2, and with q2 = 4 and c = 2, wp_x =
    // 0.5·2·2 + 0 = 2, the moment of the 2 by 1 strip about x = 0.
    r.wp_area = static_cast<float>(0.5 * dx * (ya + yb) * sign);
    r.wp_x = static_cast<float>(sign * (0.5 * (xa + xb) * c + q2 * (yb - ya) / 3.0));
    r.wp_xx = static_cast<float>(sign * (q2 * c / 3.0 + 0.25 * (xa * xa + xb * xb) * (xa + xb) * (yb - ya)));
    r.wp_y = static_cast<float>(sign * dx * (ya * ya + ya * yb + yb * yb) / 6.0);
    r.wp_yy = static_cast<float>(sign * dx * (ya * ya + yb * yb) * (ya + yb) / 12.0);
    r.seg_xmin = static_cast<float>(xa);
    r.seg_xmax = static_cast<float>(xb);
    r.seg_ymin = static_cast<float>(std::min(ya, yb));
    r.seg_ymax = static_cast<float>(std::max(ya, yb));
}

bool ClipQuadAtWaterplaneInPlace(std::span<float, 12> quad, std::span<float, 6> seg) {
    std::array<P3<float>, 4> p{};
    for (int k = 0; k < 4; ++k) p[k] = {quad[3 * k], quad[3 * k + 1], quad[3 * k + 2]};
    const Submerged<float> s = submerged(p, 1.0e-10F);
    if (s.nquads == 0) return false;
    // Only quads[0] is copied into quad.
    for (int k = 0; k < 4; ++k) {
        for (int c = 0; c < 3; ++c) quad[3 * k + c] = s.quads[0][k][c];
    }
    if (s.segment) {
        seg[0] = s.w1[0];
        seg[1] = s.w1[1];
        seg[3] = s.w2[0];
        seg[4] = s.w2[1];
    }
    // Both chord z values are zeroed in every case; x and y keep the caller's values when there is
    // no chord.
    seg[2] = 0.0F;
    seg[5] = 0.0F;
    // True when a corner is above or at least two are on the plane; a fully submerged panel with
    // at most one corner on the plane gives false.
    return s.na > 0 || s.nz >= 2;
}

bool ClipSegmentAtWaterplane(const Vec3& p0, const Vec3& p1, std::span<float, 6> part) {
    const float z0 = p0[2], z1 = p1[2];
    auto put = [&](const Vec3& a, const Vec3& b) {
        for (int k = 0; k < 3; ++k) {
            part[k] = a[k];
            part[3 + k] = b[k];
        }
    };
    auto between = [&](float u) {
        return Vec3{u * p0[0] + (1.0F - u) * p1[0], u * p0[1] + (1.0F - u) * p1[1], u * p0[2] + (1.0F - u) * p1[2]};
    };
    // Both ends at or below the plane, at least one strictly below: the whole segment.
    if ((z0 < 0.0F && z1 <= 0.0F) || (z0 <= 0.0F && z1 < 0.0F)) {
        put(p0, p1);
    } else if (z0 < 0.0F && z1 > 0.0F) {
        // between(u) weights p0 by u, so u = z1 / (z1 - z0) lands on z = 0: z0 = -1 and z1 = 3
        // give u = 0.75 and z = -0.75 + 0.75 = 0.
        put(p0, between(z1 / (z1 - z0)));
    } else if (z1 < 0.0F && z0 > 0.0F) {
        put(between(-z1 / (z0 - z1)), p1);
    } else {
        // Both ends on the plane, or no end below it: nothing is submerged.
        return false;
    }
    return true;
}

namespace {

// The single-precision clip with its sub-panels; prism: volumes from PanelPrismVolume.
void clip_to_subpanels(std::span<float, 12> quad, SubpanelClip& r, bool prism) {
    std::array<P3<float>, 4> p{};
    for (int k = 0; k < 4; ++k) p[k] = {quad[3 * k], quad[3 * k + 1], quad[3 * k + 2]};
    // The chord ends survive the reset, so a panel with no chord leaves the previous values in r.
    const float xa0 = r.xa, ya0 = r.ya, xb0 = r.xb, yb0 = r.yb;
    r = SubpanelClip{};
    r.xa = xa0;
    r.ya = ya0;
    r.xb = xb0;
    r.yb = yb0;
    r.depth = std::max(std::max(-p[0][2], -p[1][2]), std::max(-p[2][2], -p[3][2]));
    const Submerged<float> s = submerged(p, 1.0e-10F);
    float sign = 1.0F;
    for (int iq = 0; iq < s.nquads; ++iq) {
        const auto& q = s.quads[iq];
        // Each sub-panel goes into r.sub and is also copied into quad, which therefore ends
        // holding the last one.
        Quad& sub = r.sub[iq];
        for (int k = 0; k < 4; ++k)
            for (int c = 0; c < 3; ++c) sub[3 * k + c] = q[k][c];
        r.nsub = iq + 1;
        std::copy(sub.begin(), sub.end(), quad.begin());
        const P3<float> d1{q[2][0] - q[0][0], q[2][1] - q[0][1], q[2][2] - q[0][2]};
        const P3<float> d2{q[3][0] - q[1][0], q[3][1] - q[1][1], q[3][2] - q[1][2]};
        const P3<float> n{d1[1] * d2[2] - d1[2] * d2[1], d1[2] * d2[0] - d1[0] * d2[2], d1[0] * d2[1] - d1[1] * d2[0]};
        r.area += 0.5F * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        sign = n[1] < 0.0F ? -1.0F : 1.0F;
        if (prism) {
            float v = 0, vx = 0, vy = 0, vz = 0;
            PanelPrismVolume(sub, v, vx, vy, vz);
            r.volume += v;
            r.mx += vx;
            r.my += vy;
            r.mz += vz;
            continue;
        }
        // One point: the area-weighted centre of the four triangles about the vertex mean.
        P3<float> c0{};
        for (int k = 0; k < 3; ++k) c0[k] = (q[0][k] + q[1][k] + q[2][k] + q[3][k]) / 4.0F;
        float A = 0.0F;
        P3<float> c{};
        for (int i = 0; i < 4; ++i) {
            const auto& a = q[i];
            const auto& b = q[(i + 1) % 4];
            const P3<float> e{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, f{c0[0] - a[0], c0[1] - a[1], c0[2] - a[2]};
            const P3<float> x{e[1] * f[2] - e[2] * f[1], e[2] * f[0] - e[0] * f[2], e[0] * f[1] - e[1] * f[0]};
            const float l2 = x[0] * x[0] + x[1] * x[1] + x[2] * x[2];
            const float ai = l2 > 0.0F ? 0.5F * std::sqrt(l2) : 0.0F;
            A += ai;
            for (int k = 0; k < 3; ++k) c[k] += ai * (a[k] + b[k] + c0[k]) / 3.0F;
        }
        if (A > 0.0F) {
            for (float& v : c) v /= A;
        } else {
            c = c0;
        }
        // n is the diagonal cross product, twice the area vector, so 0.5 n_y c_y is the y n_y
        // integral by a one-point rule at the centroid c; my uses y²/2 at c.
        const float w = 0.5F * n[1] * c[1];
        r.volume += w;
        r.mx += w * c[0];
        r.my += 0.5F * w * c[1];
        r.mz += w * c[2];
    }
    if (s.nquads == 0) return;
    // -1 when a corner is above or two are on the plane and a chord exists; 0 otherwise, leaving
    // the waterplane values at zero.
    r.waterline = (s.na > 0 || s.nz >= 2) ? -1 : 0;
    if (r.waterline == 0 || !s.segment) {
        r.waterline = 0;
        return;
    }
    P3<float> a = s.w1, b = s.w2;
    if (b[0] < a[0]) std::swap(a, b);
    const float xa = a[0], ya = a[1], xb = b[0], yb = b[1], dx = xb - xa;
    const float q2 = xa * xa + xa * xb + xb * xb, cc = ya * xb - yb * xa;
    r.wp_area = 0.5F * dx * (ya + yb) * sign;
    r.wp_x = sign * (0.5F * (xa + xb) * cc + q2 * (yb - ya) / 3.0F);
    r.wp_xx = sign * (q2 * cc / 3.0F + 0.25F * (xa * xa + xb * xb) * (xa + xb) * (yb - ya));
    r.wp_y = sign * dx * (ya * ya + ya * yb + yb * yb) / 6.0F;
    r.wp_yy = sign * dx * (ya * ya + yb * yb) * (ya + yb) / 12.0F;
    r.xa = xa;
    r.ya = ya;
    r.xb = xb;
    r.yb = yb;
}

}  // namespace

// Volume and moments by the one-point centroid rule on each sub-panel.
void ClipQuadToSubpanels(std::span<float, 12> quad, SubpanelClip& r) { clip_to_subpanels(quad, r, false); }
// Volume and moments of each sub-panel from PanelPrismVolume.
void ClipQuadToSubpanelsPrism(std::span<float, 12> quad, SubpanelClip& r) { clip_to_subpanels(quad, r, true); }

}  // namespace zeview::hull
