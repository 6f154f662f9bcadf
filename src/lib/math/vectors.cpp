// vectors.cpp: planar tests, vector products and normalisation, lengths, distances, normals,
// components across a direction, the segment-plane intersection, angles between vectors
// and the guarded inverse functions, small matrix products and changes of base.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/geomutil.hpp"
#include "core/vecmat.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/math/math.hpp"
#include "lib/math/report.hpp"
#include "lib/math/vec3.hpp"

namespace zeview::math {

using namespace detail;  // the shared 3-vector helpers of vec3.hpp
using numeric::SignR8;

namespace {

constexpr double kVectorsPi = std::numbers::pi;

// The full-turn angle 0..2pi of a sine-like s and a cosine-like c.
double full_turn(double s, double c) {
    if (std::fabs(c) > 1e-15) {
        const double t = std::atan(std::fabs(s / c));
        if (c > 0.0 && s >= 0.0) return t;
        if (s > 0.0 && c < 0.0) return kVectorsPi - t;
        if (s <= 0.0 && c < 0.0) return kVectorsPi + t;
        return 2.0 * kVectorsPi - t;
    }
    // With c within 1e-15 of zero, the answer is pi/2 or 3 pi/2 by the sign of s. It is 0 when
    // both are that small.
    if (std::fabs(s) > 1e-15) return s > 0.0 ? kVectorsPi / 2.0 : 3.0 * kVectorsPi / 2.0;
    return 0.0;
}

// Where a tolerance below 1e-50 asks for one: 1e-6 of the summed component differences.
double default_tol(double tol, std::span<const double> a, std::span<const double> b) {
    // The loop runs over a.size(), so b must be at least as long. For example, a = (1,2) and b =
    // (3,2) give 2 * 1e-6 = 2e-6.
    if (tol >= 1e-50) return tol;
    double s = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) s += std::fabs(a[i] - b[i]);
    return std::max(s * 1e-6, 1e-50);
}

}  // namespace

// --- small planar tests and products -----------------------------------------------------
bool FlatTriang2D(std::span<const double, 3> x, std::span<const double, 3> y, double eps) {
    // c is twice the signed area. Since |c| = l2*l3*|sin| of the angle at vertex 0, the second
    // test calls the triangle flat when that sine is below 0.01.
    const double c = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
    const double l2 = std::hypot(x[1] - x[0], y[1] - y[0]);
    const double l3 = std::hypot(x[2] - x[0], y[2] - y[0]);
    return std::fabs(c) < eps * eps || std::fabs(c) < 0.01 * l2 * l3;
}

// The test is per axis and strict, so it accepts a square box around the point rather than a
// circle.
bool EqPoint2D(double x1, double y1, double x2, double y2, double eps) {
    return std::fabs(x1 - x2) < eps && std::fabs(y1 - y2) < eps;
}
bool EqPoint2DV(std::span<const double, 2> p, std::span<const double, 2> q, double eps) {
    return EqPoint2D(p[0], p[1], q[0], q[1], eps);
}
// Here the two points come as a pair of x values and a pair of y values.
bool EqPoint2DXY(std::span<const double, 2> x, std::span<const double, 2> y, double eps) {
    return EqPoint2D(x[0], y[0], x[1], y[1], eps);
}
double Dot2D(std::span<const double, 2> u, std::span<const double, 2> v) { return u[0] * v[0] + u[1] * v[1]; }
// Positive for counter-clockwise vertices, negative for clockwise ones.
double AreaTriang2D(double x1, double y1, double x2, double y2, double x3, double y3) {
    return ((x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1)) / 2.0;
}

// --- vector products and normalisation ---------------------------------------------------
void NegateVecR8(std::span<double> v) {
    for (double& x : v) x = -x;
}
void NegateVecR4(std::span<float> v) {
    for (float& x : v) x = -x;
}
// The loop runs over a.size(); b must be at least that long. The same holds for the other
// element-wise loops below.
void NegCopyVecR8(std::span<const double> a, std::span<double> b) {
    for (std::size_t i = 0; i < a.size(); ++i) b[i] = -a[i];
}
double Dot3R8(double a1, double a2, double a3, double b1, double b2, double b3) { return a1 * b1 + a2 * b2 + a3 * b3; }
double DotVecR8(V3 a, V3 b) { return dot(a, b); }
float DotVecR4(std::span<const float, 3> a, std::span<const float, 3> b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
double DotNR8(std::span<const double> a, std::span<const double> b) {
    double s = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
    return s;
}
// Unlike the core's DOTN, which carries its sum in double, this sums in single precision.
float DotNR4(std::span<const float> a, std::span<const float> b) {
    float s = 0.0f;
    for (std::size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
    return s;
}

// La and Lb are returned with the same floor. For a = (0,0,0) and t = 0, La = 1e-20 and d = 0, so
// the cosine is 0.
double CosAngleVecR8(V3 a, V3 b, double t, double& d, double& La, double& Lb) {
    const double tp = std::max(t, 1e-20);
    La = std::max(len(a), tp);  // a null vector gives a cosine of 0, not 0/0
    Lb = std::max(len(b), tp);
    d = dot(a, b);
    return d / La / Lb;
}

void CrossProdVecR8(V3 a, V3 b, V3o c) { core::DCROSS(a, b, c); }

// Returns the length of the product, which is the area of the parallelogram spanned by a and b.
double Cross3ModR8(double a1, double a2, double a3, double b1, double b2, double b3, double& c1, double& c2,
                   double& c3) {
    Cross3R8(a1, a2, a3, b1, b2, b3, c1, c2, c3);
    return std::sqrt(c1 * c1 + c2 * c2 + c3 * c3);
}

// a cross b, dotted with c.
double TripleVecR8(V3 a, V3 b, V3 c) { return dot(cross(a, b), c); }

double NormalizeVecR8(V3o v, double t) { return unit_or_zero(v, t); }

// The length must exceed t strictly. Otherwise both parts become 0, while the returned length is
// still the true one.
double Normalize2R8(double& x, double& y, double t) {
    const double L = std::hypot(x, y);
    if (L > t) {
        x /= L;
        y /= L;
    } else {
        x = y = 0.0;
    }
    return L;
}
double NormalizeVec2R8(std::span<double, 2> v, double t) { return Normalize2R8(v[0], v[1], t); }

// An empty vector returns 0. A vector whose length is no more than t is zeroed element by element.
double NormalizeNR8(std::span<double> v, double t) {
    if (v.empty()) return 0.0;
    double s = 0.0;
    for (double x : v) s += x * x;
    const double L = std::sqrt(s);
    for (double& x : v) x = L > t ? x / L : 0.0;
    return L;
}

double UnitVec3R8(double x, double y, double z, double t, double& ux, double& uy, double& uz) {
    ux = x;
    uy = y;
    uz = z;
    return Normalize3R8(ux, uy, uz, t);
}
void UnitVecR8(V3 v, double t, V3o u) { UnitVec3R8(v[0], v[1], v[2], t, u[0], u[1], u[2]); }
// Unlike UnitVecR8, this also reports a vector too short to normalise by returning 0 instead of
// its length.
double UnitVecModR8(V3 v, double t, V3o u) {
    const double L = UnitVec3R8(v[0], v[1], v[2], t, u[0], u[1], u[2]);
    return L > t ? L : 0.0;
}

// Returns true only when the length is below t. For t = 1e-3 and (1e-4, 0, 0), the vector is
// zeroed and true is returned.
bool Normalize3NullR8(double t, double& x, double& y, double& z, double& L) {
    L = std::sqrt(x * x + y * y + z * z);
    if (L < t || L == 0.0) {  // a zero vector stays zero also when t <= 0 (no 0/0)
        x = y = z = 0.0;
        return L < t;
    }
    x /= L;
    y /= L;
    z /= L;
    return false;
}

void SumVecR8(std::span<const double> a, std::span<const double> b, std::span<double> c) {
    for (std::size_t i = 0; i < a.size(); ++i) c[i] = a[i] + b[i];
}
void AddVecR8(std::span<double> a, std::span<const double> b) {
    for (std::size_t i = 0; i < a.size(); ++i) a[i] += b[i];
}

// --- vector and point primitives ---------------------------------------------------------
double ModuleVecR8(V3 v) { return len(v); }
double Module3R8(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }
// This is the squared length, not the length.
double Module2VecR8(V3 v) { return dot(v, v); }
float Module2VecR4(std::span<const float, 3> v) { return v[0] * v[0] + v[1] * v[1] + v[2] * v[2]; }
double Module2_3R8(double x, double y, double z) { return x * x + y * y + z * z; }
double Dist2DR8(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }
double Dist3R8(double x1, double y1, double z1, double x2, double y2, double z2) {
    return DistVecR8(P3{x1, y1, z1}, P3{x2, y2, z2});
}
double DistSq3R8(double x1, double y1, double z1, double x2, double y2, double z2) {
    return Module2_3R8(x2 - x1, y2 - y1, z2 - z1);
}
double DistVecR8(V3 P1, V3 P2) { return core::DIST3D(P1, P2); }
// Same result as DistSq3R8, taken from the vector P2 - P1.
double DistSqVecR8(V3 P1, V3 P2) { return Module2VecR8(sub(P2, P1)); }

void Cross3R8(double a1, double a2, double a3, double b1, double b2, double b3, double& c1, double& c2, double& c3) {
    const P3 c = cross(P3{a1, a2, a3}, P3{b1, b2, b3});
    c1 = c[0];
    c2 = c[1];
    c3 = c[2];
}
void CrossVecR4(std::span<const float, 3> a, std::span<const float, 3> b, std::span<float, 3> c) {
    core::CROSS(a, b, c);
}
// Returns the length of the product as well as the product itself. CrossVecSqR8 below returns its
// square.
double CrossVecR8(V3 a, V3 b, V3o c) {
    core::DCROSS(a, b, c);
    return len(c);
}
double CrossVecSqR8(V3 a, V3 b, V3o c) {
    core::DCROSS(a, b, c);
    return dot(c, c);
}

// The normal is not normalised. Its length, which is returned, is twice the area of the triangle.
double TriNormal3R8(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3, double z3,
                    double& nx, double& ny, double& nz) {
    return Cross3ModR8(x2 - x1, y2 - y1, z2 - z1, x3 - x1, y3 - y1, z3 - z1, nx, ny, nz);
}
float TriNormal3R4(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3, float& nx,
                   float& ny, float& nz) {
    const std::array<float, 3> a{x2 - x1, y2 - y1, z2 - z1}, b{x3 - x1, y3 - y1, z3 - z1};
    std::array<float, 3> n{};
    core::CROSS(a, b, n);
    nx = n[0];
    ny = n[1];
    nz = n[2];
    return std::sqrt(nx * nx + ny * ny + nz * nz);
}
float TriNormalVecR4(std::span<const float, 3> P1, std::span<const float, 3> P2, std::span<const float, 3> P3_,
                     std::span<float, 3> n) {
    return TriNormal3R4(P1[0], P1[1], P1[2], P2[0], P2[1], P2[2], P3_[0], P3_[1], P3_[2], n[0], n[1], n[2]);
}
// Returns true and a zero normal when twice the area is below max(t, 1e-20). Otherwise it returns
// false with a unit normal.
bool TriUnitNormalVecR4(float t, std::span<const float, 3> P1, std::span<const float, 3> P2,
                        std::span<const float, 3> P3_, std::span<float, 3> n) {
    const float L = TriNormalVecR4(P1, P2, P3_, n);
    if (L < std::max(t, 1e-20f)) {
        std::fill(n.begin(), n.end(), 0.0f);
        return true;
    }
    for (float& c : n) c /= L;
    return false;
}

// The threshold here is 2t, not t. The unnormalised length m is returned either way.
double UnitNormal3R8(double t, double a1, double a2, double a3, double b1, double b2, double b3, double& nx, double& ny,
                     double& nz) {
    const double m = Cross3ModR8(a1, a2, a3, b1, b2, b3, nx, ny, nz);
    if (m > 2.0 * t) {
        nx /= m;
        ny /= m;
        nz /= m;
    } else {
        nx = ny = nz = 0.0;
    }
    return m;
}

double Normalize3R8(double& x, double& y, double& z, double t) {
    std::array<double, 3> v{x, y, z};
    const double L = unit_or_zero(v, t);
    x = v[0];
    y = v[1];
    z = v[2];
    return L;
}

// Both inputs are normalised before the product, so the product's length is the sine of their
// angle. If either input is no longer than t it is zeroed, and the product becomes zero. La and Lb
// are the lengths before normalising.
void UnitCross3R8(double ax, double ay, double az, double bx, double by, double bz, double t, double& cx, double& cy,
                  double& cz, double& La, double& Lb) {
    La = Normalize3R8(ax, ay, az, t);
    Lb = Normalize3R8(bx, by, bz, t);
    Cross3R8(ax, ay, az, bx, by, bz, cx, cy, cz);
}
void UnitCrossVecR8(V3 a, V3 b, double t, V3o c, std::span<double, 2> L) {
    UnitCross3R8(a[0], a[1], a[2], b[0], b[1], b[2], t, c[0], c[1], c[2], L[0], L[1]);
}

// La and Lb are set before the short-vector check, so they are valid on both paths. The return
// value is the sine of the angle, in 0..1.
double SinCrossVecR8(V3 a, V3 b, double t, V3o c, double& La, double& Lb) {
    La = len(a);
    Lb = len(b);
    const double tp = std::max(t, 1e-20);
    if (La < tp || Lb < tp) {
        std::fill(c.begin(), c.end(), 0.0);
        return 0.0;
    }
    const P3 ua{a[0] / La, a[1] / La, a[2] / La}, ub{b[0] / Lb, b[1] / Lb, b[2] / Lb};
    core::DCROSS(ua, ub, c);
    return len(c);
}

void CrossSegVecR8(V3 P1, V3 P2, V3 Q1, V3 Q2, V3o n) { core::DCROSS(sub(P2, P1), sub(Q2, Q1), n); }

// The normal is the product of the two diagonals, 0 to 2 and 1 to 3. For a planar quad its length
// is twice the area.
void QuadNormalR8(std::span<const double, 4> X, std::span<const double, 4> Y, std::span<const double, 4> Z, V3o n) {
    const P3 d1{X[2] - X[0], Y[2] - Y[0], Z[2] - Z[0]}, d2{X[3] - X[1], Y[3] - Y[1], Z[3] - Z[1]};
    core::DCROSS(d1, d2, n);
}

double Triple3R8(double a1, double a2, double a3, double b1, double b2, double b3, double c1, double c2, double c3) {
    return TripleVecR8(P3{a1, a2, a3}, P3{b1, b2, b3}, P3{c1, c2, c3});
}
// Six times the signed volume: positive when P4 lies on the side of P1 P2 P3 toward which the
// product of the edges points.
double TetVolume6VecR8(V3 P1, V3 P2, V3 P3_, V3 P4) { return dot(sub(P4, P1), cross(sub(P2, P1), sub(P3_, P1))); }
double TetVolume6_3R8(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                      double z3, double x4, double y4, double z4) {
    return TetVolume6VecR8(P3{x1, y1, z1}, P3{x2, y2, z2}, P3{x3, y3, z3}, P3{x4, y4, z4});
}

// d cross (p cross d) = p*|d|^2 - d*(d.p) points along the part of p across d. After normalising,
// p.u gives that part's size. For example, p = (1,1,0) and d = (1,0,0) give u = (0,1,0) and pp =
// (0,1,0). If p lies along d, u is zeroed and so is pp.
void PerpCompVecR8(bool normalise, V3 p, V3 d, V3o pp) {
    P3 dd{d[0], d[1], d[2]};
    if (normalise)
        unit_or_zero(dd, std::max(1e-10 * (std::fabs(d[0]) + std::fabs(d[1]) + std::fabs(d[2])), 1.0000000000000001e-20));
    const P3 w = cross(p, dd);
    P3 u = cross(dd, w);
    unit_or_zero(u, std::max(1e-10 * (std::fabs(p[0]) + std::fabs(p[1]) + std::fabs(p[2])), 1.0000000000000001e-20));
    const double s = dot(p, u);
    for (int i = 0; i < 3; ++i) pp[i] = s * u[i];
}
void PerpComp3R8(bool normalise, double x, double y, double z, double dx, double dy, double dz, double& xp, double& yp,
                 double& zp) {
    P3 r{};
    PerpCompVecR8(normalise, P3{x, y, z}, P3{dx, dy, dz}, r);
    xp = r[0];
    yp = r[1];
    zp = r[2];
}

// Codes: 1 when the segment crosses the plane, 0 when an endpoint lies within t of it, 2 when only
// the extended line meets it, and 3 when it is degenerate or parallel. When A, B and C give no
// normal, the plane through A perpendicular to the segment is used. When the segment is too short
// as well, Q is the centroid of A, B and C.
void SegPlaneIntR8(double t, V3 P1, V3 P2, V3 A, V3 B, V3 C, V3o Q, int& code) {
    const P3 seg = sub(P2, P1);
    const double L = len(seg);
    const P3 m = cross(sub(B, A), sub(C, A));
    const double lm = len(m);
    P3 n{};
    if (lm > t * t) {
        n = {m[0] / lm, m[1] / lm, m[2] / lm};
    } else if (L > t) {
        n = {seg[0] / L, seg[1] / L, seg[2] / L};
    } else {
        code = 3;
        for (int i = 0; i < 3; ++i) Q[i] = (A[i] + B[i] + C[i]) / 3.0;
        return;
    }
    // With h, s1 and s2 are the signed distances of P1 and P2 from the plane, and Q1 and Q2 are
    // their feet on it.
    const double h = -dot(A, n);
    const double s1 = dot(n, P1) + h, s2 = dot(n, P2) + h;
    P3 Q1{}, Q2{};
    for (int i = 0; i < 3; ++i) {
        Q1[i] = P1[i] - s1 * n[i];
        Q2[i] = P2[i] - s2 * n[i];
    }
    const double a1 = std::fabs(s1), a2 = std::fabs(s2);
    // Each foot is weighted by the other endpoint's distance. For s1 = 1 and s2 = -3: Q = 0.25*Q2
    // + 0.75*Q1, which is the foot of the point where the segment crosses.
    if (s1 * s2 < 0.0) {
        const bool apart = a1 + a2 > t;
        const double w1 = apart ? a1 / (a1 + a2) : 0.5, w2 = apart ? a2 / (a1 + a2) : 0.5;
        for (int i = 0; i < 3; ++i) Q[i] = w1 * Q2[i] + w2 * Q1[i];
        code = 1;
    } else if (a1 < t) {
        std::copy(P1.begin(), P1.end(), Q.begin());
        code = 0;
    } else if (a2 < t) {
        std::copy(P2.begin(), P2.end(), Q.begin());
        code = 0;
    } else {
        // a1 >= t here; with t <= 0 and P1 on the plane a1 may still be 0: parallel then.
        const double f = a1 > 0.0 ? (a1 - a2) / a1 : 0.0;
        if (std::fabs(f) > t && f != 0.0) {
            for (int i = 0; i < 3; ++i) Q[i] = Q1[i] + (Q2[i] - Q1[i]) / f;
            code = 2;
        } else {
            for (int i = 0; i < 3; ++i) Q[i] = (Q1[i] + Q2[i]) / 2.0;
            code = 3;
        }
    }
}

// --- angles between vectors and guarded inverse functions --------------------------------
double AngleVec2D(std::span<const double, 2> a, std::span<const double, 2> b, double tol, bool full) {
    const double t = default_tol(tol, a, b);
    const double la = std::hypot(a[0], a[1]), lb = std::hypot(b[0], b[1]);
    if (la <= t || lb <= t) return 0.0;
    const double c = (a[0] * b[0] + a[1] * b[1]) / (la * lb);
    const double s = (a[0] * b[1] - a[1] * b[0]) / (la * lb);
    return full ? full_turn(s, c) : std::atan2(s, c);
}

// The atan2 of the sine and cosine keeps accuracy near 0 and pi, where acos of the cosine alone
// would lose it. The result lies in 0..pi.
double AngleVec3D(V3 a, V3 b, double tol) {
    const double t = default_tol(tol, a, b);
    const double la = len(a), lb = len(b);
    if (la <= t || lb <= t) return 0.0;
    return std::atan2(len(cross(a, b)) / (la * lb), dot(a, b) / (la * lb));
}

// The unsigned angle takes its sign from which way a cross b points relative to n.
double SignedAngleVec3D(V3 a, V3 b, V3 n, double tol) { return AngleVec3D(a, b, tol) * SignR8(dot(n, cross(a, b))); }

double AngleVec3DPlain(V3 a, V3 b) { return std::atan2(len(cross(a, b)), dot(a, b)); }

// Returns 0 when both the sine part and the cosine part are below tol, for example when either
// vector is null and tol > 0.
double AngleVec3DCrossDot(V3 a, V3 b, double tol) {
    const double s = len(cross(a, b)), c = dot(a, b);
    if (s < tol && c < tol) return 0.0;
    return std::atan2(s, c);
}

// Since the first argument is a length and never negative, full_turn gives 0..pi here. The sign
// comes from n.
double SignedAngleVec3DAtan(V3 a, V3 b, V3 n) {
    const P3 axb = cross(a, b);
    double r = full_turn(len(axb), dot(a, b));
    if (r > kVectorsPi) r -= 2.0 * kVectorsPi;
    return r * SignR8(dot(n, axb));
}

// Gives a result in -pi..pi like atan2, but an x within 1e-15 of zero counts as zero, and (0,0)
// gives 0.
double AtanYX(double y, double x) {
    const double r = full_turn(y, x);
    return r > kVectorsPi ? r - 2.0 * kVectorsPi : r;
}

// Quadrant 1 includes y = 0 with x > 0, and quadrant 3 includes y = 0 with x < 0. An x within
// 1e-15 of zero returns the same large positive value for either sign of y, with quadrant 1 or 3.
double TanQuadrant(double y, double x, int& q, bool& vertical) {
    if (std::fabs(x) > 1e-15) {
        vertical = false;
        if (y > 0.0 && x < 0.0) {
            q = 2;
        } else if (y <= 0.0 && x < 0.0) {
            q = 3;
        } else if (y < 0.0 && x > 0.0) {
            q = 4;
        } else {
            q = 1;
        }
        return y / x;
    }
    vertical = true;
    if (std::fabs(y) > 1e-15) {
        q = y > 0.0 ? 1 : 3;
        return 999999999999999.9;
    }
    q = 1;
    return 0.0;
}

// Directions in the same quadrant are decided by their tangents. A q1 one past q2 gives true, and
// the wrap from quadrant 4 to 1 is handled by the two special cases. Any other pair falls back to
// q1 > q2.
bool DirectionAfterL(double y1, double x1, double y2, double x2) {
    int q1 = 0, q2 = 0;
    bool v1 = false, v2 = false;
    const double t1 = TanQuadrant(y1, x1, q1, v1), t2 = TanQuadrant(y2, x2, q2, v2);
    if (q1 == q2) return t2 < t1;
    if (q1 == q2 + 1) return true;
    if (q1 == 4 && q2 == 1) return false;
    if (q1 == 1 && q2 == 4) return true;
    return q1 > q2;
}

// The input is clamped into -1..1 first. Values within 1e-15 of either end return exactly plus or
// minus pi/2.
double AsinGuard(double x) {
    const double s = std::clamp(x, -1.0, 1.0);
    if (std::fabs(std::fabs(s) - 1.0) < 1e-15) return SignR8(s) * kVectorsPi / 2.0;
    return std::asin(s);
}
double AcosGuard(double x) {
    const double s = std::clamp(x, -1.0, 1.0);
    if (std::fabs(std::fabs(s) - 1.0) < 1e-15) return s > 0.0 ? 0.0 : kVectorsPi;
    return std::acos(s);
}
double AcosSeries(double x) {
    const double s = std::clamp(x, -1.0, 1.0);
    if (std::fabs(std::fabs(s) - 1.0) < 1e-15) return s > 0.0 ? 0.0 : kVectorsPi;
    return (kVectorsPi / 2.0 - s) - s * s * s / 6.0;
}

// --- small matrix products and changes of base -------------------------------------------
void MatVec3R8(M3 M, V3 v, V3o w) {
    const P3 r{M[0] * v[0] + M[3] * v[1] + M[6] * v[2], M[1] * v[0] + M[4] * v[1] + M[7] * v[2],
               M[2] * v[0] + M[5] * v[1] + M[8] * v[2]};
    std::copy(r.begin(), r.end(), w.begin());
}
void MatVecR4(std::span<const float, 9> M, std::span<const float, 3> v, std::span<float, 3> w) {
    core::MATVEC(M, 3, 3, v, w);
}
// The copy lets the product read the original values while it writes over v.
void MatVecInPlaceR4(std::span<const float, 9> M, std::span<float, 3> v) {
    const std::array<float, 3> in{v[0], v[1], v[2]};
    core::MATVEC(M, 3, 3, in, v);
}
// Applies the transpose of M. Row j of the result uses column j of M, and r is gathered first,
// which lets the in-place form below pass v twice.
void MatTVecR4(std::span<const float, 9> M, std::span<const float, 3> v, std::span<float, 3> w) {
    std::array<float, 3> r{};
    for (int j = 0; j < 3; ++j) r[j] = M[3 * j] * v[0] + M[3 * j + 1] * v[1] + M[3 * j + 2] * v[2];
    std::copy(r.begin(), r.end(), w.begin());
}
void MatTVecInPlaceR4(std::span<const float, 9> M, std::span<float, 3> v) { MatTVecR4(M, v, v); }
void MatMul3R8(M3 A, M3 B, M3o C) { MatMulR8(A, B, 3, 3, 3, C); }
// All three matrices are stored column by column: A is nRow x nInner, B is nInner x nCol and C is
// nRow x nCol. C is zeroed before A and B are read, so it must not share storage with them. nInner
// < 1 leaves C all zero.
void MatMulR8(std::span<const double> A, std::span<const double> B, int nRow, int nInner, int nCol,
              std::span<double> C) {
    if (nCol < 1 || nRow < 1) return;
    std::fill_n(C.begin(), static_cast<std::size_t>(nRow) * nCol, 0.0);
    for (int j = 0; j < nCol; ++j)
        for (int k = 0; k < nInner; ++k) {
            const double b = B[static_cast<std::size_t>(j) * nInner + k];
            for (int i = 0; i < nRow; ++i)
                C[static_cast<std::size_t>(j) * nRow + i] += b * A[static_cast<std::size_t>(k) * nRow + i];
        }
}

// Quaternions have the scalar in element 0. The product is a0*b0 - av.bv with vector a0*bv + b0*av
// + av x bv, and every input is read before c is written.
void QuatProdR8(std::span<const double, 4> a, std::span<const double, 4> b, std::span<double, 4> c) {
    const V3 av = a.subspan<1, 3>(), bv = b.subspan<1, 3>();
    const P3 x = cross(av, bv);
    const double c0 = a[0] * b[0] - dot(av, bv);
    P3 v{};
    for (int i = 0; i < 3; ++i) v[i] = a[0] * bv[i] + b[0] * av[i] + x[i];
    c[0] = c0;
    std::copy(v.begin(), v.end(), c.begin() + 1);
}

// The dots with u, v and w are p's coordinates when that base is orthonormal. Those coordinates
// are then rebuilt on a, b and c, overwriting p.
void ChangeBaseVecR8(V3 u, V3 v, V3 w, V3 a, V3 b, V3 c, V3o p) {
    const double s1 = dot(u, p), s2 = dot(v, p), s3 = dot(w, p);
    for (int i = 0; i < 3; ++i) p[i] = s1 * a[i] + s2 * b[i] + s3 * c[i];
}
void ChangeBase3R8(double ux, double uy, double uz, double vx, double vy, double vz, double wx, double wy, double wz,
                   double ax, double ay, double az, double bx, double by, double bz, double cx, double cy, double cz,
                   double& x, double& y, double& z) {
    P3 p{x, y, z};
    ChangeBaseVecR8(P3{ux, uy, uz}, P3{vx, vy, vz}, P3{wx, wy, wz}, P3{ax, ay, az}, P3{bx, by, bz}, P3{cx, cy, cz}, p);
    x = p[0];
    y = p[1];
    z = p[2];
}

// Each angle is atan(s[k]/s[j]) for the next two components in cyclic order, or plus or minus pi/2
// by the sign of s[k] when |s[j]| is within tp. For example, p = (0,1,1) in the standard base
// gives s = (0,1,1) and angles (pi/4, 0, pi/2).
void BaseAnglesR8(double t, V3 u, V3 v, V3 w, V3 p, V3o ang) {
    const double tp = std::max(t, 1e-30);
    const P3 s{dot(u, p), dot(v, p), dot(w, p)};
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        ang[i] = std::fabs(s[j]) > tp ? std::atan(s[k] / s[j]) : (s[k] < 0.0 ? -kVectorsPi / 2.0 : kVectorsPi / 2.0);
    }
}

}  // namespace zeview::math
