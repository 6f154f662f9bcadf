// panel_kernels.cpp: the geometric kernels of the panel methods: panel properties in the
// panel's own frame, points on edges, triangle and quadrilateral centroids and areas,
// cyclic neighbours, tetrahedron moments and the end-waterline row test.
#include <algorithm>
#include <cmath>

#include "core/geomutil.hpp"
#include "core/vecmat.hpp"
#include "hull/panelization.hpp"
#include "hull/hull_internal.hpp"

namespace zeview::hull {

namespace {

using D3 = std::array<double, 3>;

// Double-precision helpers for the normal and diagonal cross products below.
D3 dsub(const float* a, const float* b) { return {double(a[0]) - b[0], double(a[1]) - b[1], double(a[2]) - b[2]}; }
D3 dcross(const D3& a, const D3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dnorm(const D3& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

float length(const Vec3& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

}  // namespace

// Builds a local frame for a quadrilateral: the normal n, then e1 = t x n and e2 = n x e1, where t
// runs from the centroid to the midpoint of corners 3 and 4, so e2 lies along the in-plane part of
// t. Projecting the corners onto e1 and e2 gives the 2D coordinates from which the diagonals, area
// and sides follow.
void PanelProperties(int option, std::span<const float, 12> quad, QuadPanelProperties& p) {
    const float* v[4] = {quad.data(), quad.data() + 3, quad.data() + 6, quad.data() + 9};
    p.centroid = VertexMean(quad);
    const float* c = p.centroid.data();
    D3 n{};
    bool taken = false;
    // With option 1 the normal comes from the first edge whose two ends are not below z = -1e-6,
    // crossed with the vector to the centroid; a result of near-zero length moves on to the next
    // edge.
    if (option == 1) {
        for (int i = 0; i < 4 && !taken; ++i) {
            const float* a = v[i];
            const float* b = v[(i + 1) % 4];
            if (a[2] < -1.0e-6F || b[2] < -1.0e-6F) continue;
            n = dcross(dsub(b, a), dsub(c, a));
            taken = dnorm(n) > 1.0e-6;
        }
    }
    // Otherwise, or when no edge qualifies, the normal is the cross product of the diagonals.
    if (!taken) n = dcross(dsub(v[2], v[0]), dsub(v[3], v[1]));
    D3 t{};
    for (int k = 0; k < 3; ++k) t[k] = (double(v[2][k]) + v[3][k]) / 2.0 - c[k];
    const D3 e1 = dcross(t, n);
    const D3 e2 = dcross(n, e1);
    // An axis of zero length stays zero, and the local coordinates along it are then zero too.
    p.axes.fill(0.0F);
    const D3* axis[3] = {&e1, &e2, &n};
    for (int a = 0; a < 3; ++a) {
        const double len = dnorm(*axis[a]);
        if (len > 0.0) {
            for (int k = 0; k < 3; ++k) p.axes[3 * a + k] = static_cast<float>((*axis[a])[k] / len);
        }
    }
    for (int i = 0; i < 4; ++i) {
        float xi = 0.0F, eta = 0.0F;
        for (int k = 0; k < 3; ++k) {
            const float d = v[i][k] - c[k];
            xi += p.axes[k] * d;
            eta += p.axes[3 + k] * d;
        }
        p.local[2 * i] = xi;
        p.local[2 * i + 1] = eta;
    }
    const auto& l = p.local;
    const float d13x = l[4] - l[0], d13y = l[5] - l[1], d24x = l[6] - l[2], d24y = l[7] - l[3];
    p.maxdiag2 = std::max(d13x * d13x + d13y * d13y, d24x * d24x + d24y * d24y);
    // Half the cross product of the local diagonals; a unit square has diagonals (1, 1) and (-1,
    // 1), cross 2, area 1 and maxdiag2 = 2.
    p.area = static_cast<float>(0.5 * std::fabs(double(d13x) * d24y - double(d13y) * d24x));
    for (int i = 0; i < 4; ++i) {
        // Side i runs from corner i to the next, wrapping from the fourth corner back to the
        // first.
        const int j = (i + 1) % 4;
        const float dx = l[2 * j] - l[2 * i], dy = l[2 * j + 1] - l[2 * i + 1];
        p.side_vectors[2 * i] = dx;
        p.side_vectors[2 * i + 1] = dy;
        p.sides[i] = std::sqrt(dx * dx + dy * dy);
    }
}

Vec3 EdgePointAtZ(const Vec3& p0, const Vec3& p1, float z) {
    // Linear interpolation parameter along the edge; e.g. z = -2 and 2 at the ends with z = 0 give
    // s = 0.5, the midpoint.
    const float s = (z - p0[2]) / (p1[2] - p0[2]);
    return {(1.0F - s) * p0[0] + s * p1[0], (1.0F - s) * p0[1] + s * p1[1], (1.0F - s) * p0[2] + s * p1[2]};
}

Vec3 EdgePointAtSurface(const Vec3& p0, const Vec3& p1, float h0, float h1) {
    // Finds s where the edge's z meets a surface whose height varies linearly from h0 at p0 to h1
    // at p1, by solving p0z + s(p1z - p0z) = h0 + s(h1 - h0).
    const float s = (h0 - p0[2]) / ((p1[2] - h1) + h0 - p0[2]);
    return {(1.0F - s) * p0[0] + s * p1[0], (1.0F - s) * p0[1] + s * p1[1], (1.0F - s) * p0[2] + s * p1[2]};
}

Vec3 EdgePointAtCoord(const Vec3& p0, const Vec3& p1, float v, int k) {
    // k is 1-based and clamped to 1..3 for x, y and z.
    const auto i = static_cast<std::size_t>(std::clamp(k, 1, 3) - 1);
    const float s = (v - p0[i]) / (p1[i] - p0[i]);
    return {(1.0F - s) * p0[0] + s * p1[0], (1.0F - s) * p0[1] + s * p1[1], (1.0F - s) * p0[2] + s * p1[2]};
}

void TriangleCentroidArea(const Vec3& a, const Vec3& b, const Vec3& c, Vec3& centroid, float& area) {
    for (int k = 0; k < 3; ++k) centroid[k] = (a[k] + b[k] + c[k]) / 3.0F;
    Vec3 n{};
    core::CROSS(sub(b, a), sub(c, a), n);
    area = 0.5F * length(n);
}

void QuadCentroidArea(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, Vec3& centroid, float& area) {
    for (int k = 0; k < 3; ++k) centroid[k] = (a[k] + b[k] + c[k] + d[k]) / 4.0F;
    Vec3 n{};
    // Half the cross product of the diagonals is the area of a planar quadrilateral; the centroid
    // above is the plain vertex mean.
    core::CROSS(sub(c, a), sub(d, b), n);
    area = 0.5F * length(n);
}

// 1-based cyclic indices; e.g. n = 4 and i = 1 give previous 4 and next 2.
void CyclicNeighbours(int i, int n, int& previous, int& next) {
    previous = i == 1 ? n : i - 1;
    next = i == n ? 1 : i + 1;
}

// Fans four triangles from the vertex mean, one per edge, and weights their centroids by area; a
// zero total falls back to the vertex mean. The normal and area come from the diagonals instead,
// and the normal is left untouched when the diagonal cross product is zero.
void QuadAreaCentroidNormal(std::span<const float, 12> quad, Vec3& centroid, Vec3& normal, float& area) {
    const float* v[4] = {quad.data(), quad.data() + 3, quad.data() + 6, quad.data() + 9};
    Vec3 m{};
    for (int k = 0; k < 3; ++k) m[k] = (v[0][k] + v[1][k] + v[2][k] + v[3][k]) / 4.0F;
    float sum = 0.0F;
    Vec3 acc{};
    for (int i = 0; i < 4; ++i) {
        float a = 0.0F;
        Vec3 g{};
        core::TRIPROP(std::span<const float>(v[i], 3), std::span<const float>(v[(i + 1) % 4], 3), m, a, g);
        sum += a;
        for (int k = 0; k < 3; ++k) acc[k] += a * g[k];
    }
    if (sum > 0.0F) {
        for (int k = 0; k < 3; ++k) centroid[k] = acc[k] / sum;
    } else {
        centroid = m;
    }
    const D3 n = dcross(dsub(v[2], v[0]), dsub(v[3], v[1]));
    const double len = dnorm(n);
    if (len > 0.0) {
        for (int k = 0; k < 3; ++k) normal[k] = static_cast<float>(n[k] / len);
    }
    area = static_cast<float>(0.5 * len);
}

// Signed volume as the negated triple product over six, and moments as that volume times the
// vertex mean; e.g. p1 at the origin and p2, p3, p4 on the unit axes give a volume of -1/6.
void TetraVolumeMoments(float& volume, float& mx, float& my, float& mz, const Vec3& p1, const Vec3& p2,
                        const Vec3& p3, const Vec3& p4) {
    const Vec3 a = sub(p2, p1), b = sub(p3, p1), c = sub(p4, p1);
    Vec3 bc{};
    core::CROSS(b, c, bc);
    volume = -(a[0] * bc[0] + a[1] * bc[1] + a[2] * bc[2]) / 6.0F;
    mx = volume * (p1[0] + p2[0] + p3[0] + p4[0]) / 4.0F;
    my = volume * (p1[1] + p2[1] + p3[1] + p4[1]) / 4.0F;
    mz = volume * (p1[2] + p2[2] + p3[2] + p4[2]) / 4.0F;
}

int NearZeroEndWaterline(int n, const config::ComponentPoints& grid, int i, int k) {
    // Passes the grid's z at (station, waterline) as the lookup for detail::EndWaterlineRow.
    return detail::EndWaterlineRow(n, i, k, [&](int s, int w) { return grid(3, s, w); });
}

}  // namespace zeview::hull
