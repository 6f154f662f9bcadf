// geomutil.hpp: Euler parameters, rounding and small numeric helpers, plane geometry,
// 3 x 3 and N x N inverses, and the distance and intersection tests of points, lines,
// segments, planes and triangles.
//
// Single precision unless the name ends in D (double). Points are 3-vectors (x, y, z), or
// (x, y) pairs for the plane routines; 3 x 3 and N x N matrices are stored by columns.
// Arrays shorter than a routine needs are refused with std::length_error.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <span>
#include <vector>

namespace zeview::core {

// --- Euler parameters ----------------------------------------------------------------------
// E(1..4) = (e1, e2, e3, e0): a rotation by alpha about the unit axis u has
// (e1, e2, e3) = u sin(alpha/2), e0 = cos(alpha/2). Angles ANG = (phi, theta, psi) and the
// body-to-earth matrix R = Rz(psi) Ry(theta) Rx(phi) as in rotations.hpp.
//
// Parameter-rate matrix G (4 x 3 by columns): (e1', e2', e3', e0') = G (p, q, r), body rates:
//       |  e0  -e3   e2 |
//   G = |  e3   e0  -e1 | / 2
//       | -e2   e1   e0 |
//       | -e1  -e2  -e3 |

// R from E (E is not normalised first).
void EULPMAT(std::span<float> r, std::span<const float> e);
void EULPRATE(std::span<float> g, std::span<const float> e);
// E scaled to unit length. A set of norm 1e-8 or less writes " WARNING: Norm of Euler
// parameter = zero" on unit 6, is left as it was and gives 1; otherwise 0.
int EULPNORM(std::span<float> e);
// E from the angles (Shepperd's choice of the largest component, which comes out positive).
void ANGEULP(std::span<const float> ang, std::span<float> e);
// Angles from E: phi = atan2(R32, R33), theta = -asin(R31), psi = atan2(R21, R11).
void EULPANG(std::span<float> ang, std::span<const float> e);

// --- numbers and lists ---------------------------------------------------------------------
// Nearest integer, halves away from zero (0.5 -> 1, -0.5 -> 0, -1.5 -> -2). Values beyond
// the 32-bit range give its nearer end; NaN gives 0.
int NINTR(float x);
// INT(X + 0.5): X rounded half up and truncated toward zero, held within +-2e9; NaN gives 0.
inline int INT_HALF_UP(float x) {
    const double v = static_cast<double>(x) + 0.5;
    if (!(v == v)) return 0;
    return static_cast<int>(std::trunc(std::clamp(v, -2.0e9, 2.0e9)));
}
// The smallest whole number not below n / d (d != 0), without the sum n + d - 1 that
// overflows near the type's end.
template <std::integral T>
constexpr T ceil_div(T n, T d) {
    const T q = n / d;
    return n % d != 0 && (n > 0) == (d > 0) ? q + 1 : q;
}
// Real cube root with the sign of X.
float CBRTS(float x);
// Splits V (with its tags T, 32-bit integers or reals) in order: V(i) > 0 to (VP, TP), every
// other value to (VN, TN); NP and NN are the counts. The outputs must hold size of V.
void SPLITSGN(std::span<const float> v, std::span<const int> t, int& np, std::span<float> vp,
              std::span<int> tp, int& nn, std::span<float> vn, std::span<int> tn);
void SPLITSGN(std::span<const float> v, std::span<const float> t, int& np, std::span<float> vp,
              std::span<float> tp, int& nn, std::span<float> vn, std::span<float> tn);

// --- plane geometry ------------------------------------------------------------------------
// (X, Y) inside the polygon (PX(k), PY(k)), closed from the last vertex to the first, or on
// a non-horizontal edge; on a horizontal edge it is inside when that edge bounds the
// polygon from above. No vertices: false.
bool INPOLY(float x, float y, std::span<const float> px, std::span<const float> py);
// Slopes S(i) of the grouped table (X, Y, group ID): central difference over the neighbours
// of the same group, one-sided at a group's ends, 0 for a point alone in its group.
// A difference over two points of one X is not taken: S(i) = 0 there. Returns the number of
// such points (0 when every slope was computed).
int SLOPES(std::span<const float> x, std::span<const float> y, std::span<float> s,
           std::span<const int> id);
// Slopes D of one table: one-sided at the ends, central inside; a single point gives 0.
// Returns the number of points whose X spacing was zero (their D set to 0).
int DYDXTAB(std::span<const float> x, std::span<const float> y, std::span<float> d);
// Area and centroid of the triangle P1 P2 P3 (computed in double); a degenerate triangle
// has area 0 and the vertex average as its centre.
void TRIPROP(std::span<const float> p1, std::span<const float> p2, std::span<const float> p3,
             float& area, std::span<float> c);

// --- inverses ------------------------------------------------------------------------------
// AINV = adj(A) / det. With |det| <= 1e-10 writes "zero determinate in invertm33" on unit 6,
// sets AINV to zero and returns 1; otherwise 0.
int invertm33(std::span<const float> a, std::span<float> ainv);
// The same, but |det| <= 1e-15 gives IER = 1 with AINV untouched and no message.
void INVM33(std::span<const float> a, std::span<float> ainv, int& ier);
// Inverse of the N x N double matrix A by LU factorisation with row pivoting; A is left
// holding the factors (as LUFACTD leaves them). IER = 0 on success; a singular matrix (an
// exactly zero pivot) gives IER = 1 and leaves AINV as it was. N < 1 does nothing.
void DMATINV(int n, std::span<double> a, std::span<double> ainv, int& ier);

// --- distances and intersection tests --------------------------------------------------------
// Degeneracy thresholds 1e-10 (single) and 1e-12 (double); "nothing found" distances 1e10
// (single) and 1e12 (double).
float DIST3(std::span<const float> p, std::span<const float> q);
double DIST3D(std::span<const double> p, std::span<const double> q);
// Distance from P to the infinite line through A and B; 1e10 (1e12) when |B - A| < 1e-10
// (1e-12).
float PTLDST(std::span<const float> p, std::span<const float> a, std::span<const float> b);
double PTLDSTD(std::span<const double> p, std::span<const double> a, std::span<const double> b);
// D = distance from P to the segment AB, Q = its nearest point (threshold 1e-10 in both).
void PTSEGD(std::span<const float> p, std::span<const float> a, std::span<const float> b, float& d,
            std::span<float> q);
void PTSEGDD(std::span<const double> p, std::span<const double> a, std::span<const double> b,
             double& d, std::span<double> q);
// Plane segments: true when Q1Q2 meets P1P2 (P1 included, P2 excluded); X = the crossing
// point of the two lines, written whenever the lines cross. Collinear segments give an end
// point lying in the other segment.
bool SEGINT2(std::span<const float> p1, std::span<const float> p2, std::span<const float> q1,
             std::span<const float> q2, std::span<float> x);
// Two nearly parallel segments (within 60 degrees): true with D = the smallest distance of the
// plane tests through the ends and midpoints that cross the other segment; else D = 1e10.
bool SEGDIST(std::span<const float> a1, std::span<const float> a2, std::span<const float> b1,
             std::span<const float> b2, float& d);
// True when the segment E1E2 crosses the plane through P with normal N; D = distance from P
// to the crossing point, or 1e10.
bool SEGPLN(std::span<const float> p, std::span<const float> n, std::span<const float> e1,
            std::span<const float> e2, float& d);
// Signed distance of E from the plane through P with unit normal N.
inline float PlaneDistance(const float* p, const float* n, const float* e) {
    return n[0] * (e[0] - p[0]) + n[1] * (e[1] - p[1]) + n[2] * (e[2] - p[2]);
}
// The crossing of the segment E1-E2, whose ends lie at signed distances S1 and S2 from a plane
// through P, and its distance D from P; false (D = 1e10) when the segment does not cross it.
// Kept apart so that a caller measuring the corners of a panel once gets the same bits.
inline bool SegmentCrossingAt(const float* p, const float* e1, const float* e2, float s1, float s2, float& d) {
    if (s1 * s2 > 0.0f || (std::abs(s1) < 1e-10f && std::abs(s2) < 1e-10f)) {
        d = 1e10f;
        return false;
    }
    const float s = s1 - s2;
    const float x = (e2[0] * s1 - e1[0] * s2) / s - p[0], y = (e2[1] * s1 - e1[1] * s2) / s - p[1],
                z = (e2[2] * s1 - e1[2] * s2) / s - p[2];
    d = std::sqrt(x * x + y * y + z * z);
    return true;
}
// SEGPLN on bare 3-vectors, inline for the inner loops of searches.
inline bool SegmentCrossesPlane(const float* p, const float* n, const float* e1, const float* e2, float& d) {
    return SegmentCrossingAt(p, e1, e2, PlaneDistance(p, n, e1), PlaneDistance(p, n, e2), d);
}
// P inside the triangle ABC or on one of its corners.
bool INTRI2(float px, float py, float ax, float ay, float bx, float by, float cx, float cy);
// The point A on one of the edges BC, CD, DB of the triangle BCD (within 0.1 percent).
bool PTONTRI(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy);
// Relation of the plane segments AB and CD: KIND 0 no common point, 1 crossing (T1 the
// parameter along AB, (X1, Y1) the point), 2 collinear overlap within TOL (squared
// distance) with its ends (T1, X1, Y1) and (T2, X2, Y2).
void SEGOVL2(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy,
             float tol, int& kind, float& t1, float& x1, float& y1, float& t2, float& x2, float& y2);
// Merged extent of collinear overlapping segments AB and CD (KIND 2), else KIND 0.
void SEGUNI2(float ax, float ay, float bx, float by, float cx, float cy, float dx, float dy,
             float tol, int& kind, float& t1, float& x1, float& y1, float& t2, float& x2, float& y2);

// --- chains of segments ----------------------------------------------------------------------
// NSEG segments of DIM (1 to 3) coordinates each (ENDS: the first end, then the second, per segment)
// joined end to end: segments no longer than 1e-5 of the largest extent of the box of all
// ends are dropped; then, while two chains have ends within 0.002 of that extent, the
// closest two ends join (ties: the earlier chain, then the later one, then the pairing
// start-start, start-end, end-start, end-end), turning the first chain when its start is
// joined and the second when its end is; the second follows the first, which keeps its
// place. Each chain lists its segments in order, +(s+1) for segment s as given and -(s+1)
// for it turned. Cost about n log n for n segments.
std::vector<std::vector<int>> JoinSegmentChains(std::span<const float> ends, int dim, int nseg);
// The chains of JoinSegmentChains as curves: a curve of m segments has the first ends of
// its m segments and the second end of the last (a closed one repeats its first point).
// More points than `limit` write the count line and stop the run.
std::vector<std::vector<std::array<float, 3>>> srtseg3d(std::span<const std::array<float, 6>> segments, int limit);

}  // namespace zeview::core
