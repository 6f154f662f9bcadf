// trigrid.hpp: the point on a triangle in space and on a triangulated structured grid:
// Cramer's rule for 3 x 3 systems, the projection of a point on a triangle with its
// barycentric weights (degenerate triangles taken as a point or a segment), and the
// search of a structured grid's triangles for the one that holds a point, and rounding
// to significant digits.
#pragma once

#include <span>
#include <string_view>

namespace zeview::core {

// The value rounded half away from zero at the n-th significant digit of its 16-digit
// decimal text (e26.16), the rest of the mantissa cut; 0 for n < 1, the value itself for
// n > 16 and for values the text form cannot hold (|x| >= 1e99, 0 < |x| < 1e-99,
// infinities, NaN). The numeric library's RoundSigDigR8 is this one.
double RoundSigDigR8(double value, int n);

// The grid library's error lines and stop: core/error_box.hpp.

// A (3 x 3, by columns) x = b by Cramer's rule. det[0] = det A, det[1..3] the determinants
// with b in column 1, 2, 3 (always written). True, x untouched, when |det A| <= max(eps, 1e-20).
bool Cramer3x3(double eps, std::span<const double, 9> a, std::span<const double, 3> b, std::span<double, 3> x,
               std::span<double, 4> det);

// Whether the point P is on, or within the tolerances near, the triangle (X, Y, Z) and with
// which weights n of the vertices: tol1 relative squared lengths, tol2 relative distances,
// both against `scale` (raised to 1e-20 in place when not above it). caso 1 the triangle
// taken as its centroid, 2 as a segment, 3 P projected on its plane; 0 P rejected.
// rel_in measures how far P lies outside the triangle, rel_out away from its plane.
struct TriangleHit {
    double n1 = 0, n2 = 0, n3 = 0, rel_in = 0, rel_out = 0;
};
bool NearInTri3D(double tol1, double tol2, double& scale, std::span<const double, 3> x, std::span<const double, 3> y,
                 std::span<const double, 3> z, double px, double py, double pz, TriangleHit& hit, int& caso);
// The same in single precision: inputs rounded to 6 significant digits when tol1 > 0,
// unrounded with |tol1| as the tolerance when tol1 <= 0. The caller's scale is not changed.
struct TriangleHitR4 {
    float n1 = 0, n2 = 0, n3 = 0, rel_in = 0, rel_out = 0;
};
bool NearInTri3DR4(float tol1, float tol2, float scale, std::span<const float, 3> x, std::span<const float, 3> y,
                   std::span<const float, 3> z, float px, float py, float pz, TriangleHitR4& hit, int& caso);

// The triangle of a structured grid of ni x nj points that holds the point P: every cell
// (i, j) split along its diagonal from (i, j) to (i+1, j+1) into A = ((i,j), (i,j+1),
// (i+1,j+1)) and B = ((i,j), (i+1,j), (i+1,j+1)); the first accepting cell in storage order
// and its neighbours compete by rel_in + rel_out. Coordinates separate (x, y, z of di x dj,
// i fastest) or packed (xyz of 3 x si x sj). True when an argument check failed (reported
// on the units); otherwise false, with found telling whether a triangle holds P.
template <class Real>
struct GridTriangle {
    Real rel_in = 0, rel_out = 0;
    int itri[3] = {0, 0, 0}, jtri[3] = {0, 0, 0}, ntri[3] = {0, 0, 0};
    Real xtri[3] = {0, 0, 0}, ytri[3] = {0, 0, 0}, ztri[3] = {0, 0, 0}, ww[3] = {0, 0, 0};
    bool found = false;
};
struct GridLayout {
    int di = 0, dj = 0, si = 0, sj = 0, ni = 0, nj = 0;
    bool packed = false;
};
bool DisTriStructR4(std::span<const int> units, float tol1, float tol2, float& scale, float px, float py, float pz,
                    const GridLayout& g, std::span<const float> x, std::span<const float> y, std::span<const float> z,
                    std::span<const float> xyz, GridTriangle<float>& out);
bool DisTriStructR8(std::span<const int> units, double tol1, double tol2, double& scale, double px, double py,
                    double pz, const GridLayout& g, std::span<const double> x, std::span<const double> y,
                    std::span<const double> z, std::span<const double> xyz, GridTriangle<double>& out);

}  // namespace zeview::core
