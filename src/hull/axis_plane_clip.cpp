// axis_plane_clip.cpp: ClipQuadAtAxisPlane, the area and vertex-mean centroid of the part
// of a quadrilateral on one side of a plane normal to a coordinate axis.
#include <array>
#include <cmath>

#include "core/vecmat.hpp"
#include "hull/panels.hpp"
#include "hull/hull_internal.hpp"

namespace zeview::hull {

namespace {

// The returned value is the area of the triangle with edges a and b. Given the two diagonals of a
// planar quadrilateral, it is the area of the quadrilateral.
float half_cross(const Vec3& a, const Vec3& b) {
    Vec3 n{};
    core::CROSS(a, b, n);
    return 0.5F * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

}  // namespace

void ClipQuadAtAxisPlane(const Vec3& p1, const Vec3& p2, const Vec3& p3, const Vec3& p4, float c, Vec3& centroid,
                         int side, int k, float& area) {
    const std::array<const Vec3*, 4> P{&p1, &p2, &p3, &p4};
    // k is clamped to an axis index: k below 1 gives x, k above 3 gives z, otherwise k-1. For
    // example, k=2 selects y.
    const auto ax = static_cast<std::size_t>(k < 1 ? 0 : (k > 3 ? 2 : k - 1));
    std::array<int, 4> kept{};
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        const bool beyond = (*P[i])[ax] > c;  // a vertex on the plane belongs to the near part
        // With side >= 0 the part beyond c is kept, otherwise the part at or below c. kept lists
        // vertices in increasing order, which the two-vertex case relies on.
        if (beyond == (side >= 0)) kept[n++] = i;
    }
    auto next = [](int i) { return (i + 1) % 4; };
    auto prev = [](int i) { return (i + 3) % 4; };
    // The point of the edge from vertex v towards its neighbour w where the plane cuts it.
    auto cut = [&](int v, int w) {
        const Vec3& a = *P[v];
        const Vec3& b = *P[w];
        // t is the fraction of the way from v to w. cut is only called on an edge whose ends lie
        // on opposite sides, so the divisor is not zero.
        const float t = (c - a[ax]) / (b[ax] - a[ax]);
        return Vec3{a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])};
    };
    auto mean4 = [](const Vec3& a, const Vec3& b, const Vec3& d, const Vec3& e) {
        return Vec3{(a[0] + b[0] + d[0] + e[0]) / 4.0F, (a[1] + b[1] + d[1] + e[1]) / 4.0F,
                    (a[2] + b[2] + d[2] + e[2]) / 4.0F};
    };
    // n counts the kept vertices, and each case builds the kept polygon from them and the cut
    // points. The centroid is the mean of the polygon's vertices, not its area centroid.
    switch (n) {
    case 0:
        area = 0.0F;
        centroid = {0.0F, 0.0F, 0.0F};
        return;
    // The kept part is the triangle formed by the vertex and the two points where its edges meet
    // the plane.
    case 1: {
        const int v = kept[0];
        const Vec3 c1 = cut(v, next(v)), c2 = cut(v, prev(v));
        const Vec3& pv = *P[v];
        for (int i = 0; i < 3; ++i) centroid[i] = (c1[i] + c2[i] + pv[i]) / 3.0F;
        area = half_cross(sub(c1, pv), sub(c2, pv));
        return;
    }
    case 2: {
        const int u = kept[0], w = kept[1];
        const Vec3& pu = *P[u];
        const Vec3& pw = *P[w];
        // When the kept vertices are neighbours, as in {1,2}, the polygon is pu, pw, cut(2,3),
        // cut(1,0), and its area comes from its diagonals. The else branch also handles {0,3},
        // which are neighbours across the wrap.
        if (w == u + 1) {
            const Vec3 c1 = cut(w, next(w)), c2 = cut(u, prev(u));
            centroid = mean4(pu, pw, c1, c2);
            area = half_cross(sub(c1, pu), sub(c2, pw));
        } else {
            const Vec3 c1 = cut(u, next(u)), c2 = cut(w, prev(w));
            centroid = mean4(pu, pw, c1, c2);
            area = half_cross(sub(c2, pu), sub(pw, c1));
        }
        return;
    }
    case 3: {
        // a becomes the one vertex that is not kept.
        int a = 0;
        while (a < 4 && (a == kept[0] || a == kept[1] || a == kept[2])) ++a;
        const Vec3& pa = *P[a];
        const Vec3 c1 = cut(a, next(a)), c2 = cut(a, prev(a));
        const float at = half_cross(sub(c1, pa), sub(c2, pa));
        const float aq = half_cross(sub(p3, p1), sub(p4, p2));
        const Vec3 gq = mean4(p1, p2, p3, p4);
        // The kept part is the whole quad minus the triangle cut off at a. Its centroid is the
        // area-weighted difference, (aq*gq - at*gt)/(aq - at). When the difference is negligible,
        // the area is 0 and the centroid is the quad's vertex mean.
        if (std::fabs(aq - at) >= 1.0e-10F) {
            area = aq - at;
            for (int i = 0; i < 3; ++i) centroid[i] = (aq * gq[i] - at * (c1[i] + c2[i] + pa[i]) / 3.0F) / area;
        } else {
            area = 0.0F;
            centroid = gq;
        }
        return;
    }
    // All four vertices are kept, so the result is the whole quadrilateral.
    default:
        centroid = mean4(p1, p2, p3, p4);
        area = half_cross(sub(p3, p1), sub(p4, p2));
        return;
    }
}

}  // namespace zeview::hull
