// interpolation.hpp: interpolation of tables (linear, Lagrange, cubic Hermite and the
// chord-length parametric Hermite interpolant), Gauss-Legendre points, and the special
// functions built on them (gamma, chi-square density).
//
// Conventions as in vecmat.hpp: a table and its count are one std::span (N = size of X);
// an array that holds fewer elements than a count asks for is refused with
// std::length_error. Single precision throughout, indices 1-based in the comments.
#pragma once

#include <span>

namespace zeview::core {

// Piecewise-linear interpolation of the table (X, Y) at every XX(k): YY(k) and the slope
// DYY(k). Outside the table the end value is held (no extrapolation) with the end
// interval's slope; a zero-length end interval keeps the slope of the previous XX
// (0 at the first).
void LININT(std::span<const float> x, std::span<const float> y, std::span<const float> xx,
            std::span<float> yy, std::span<float> dyy);

// The vector at time TT of the history V(NV, M) (column j at time T(j), T increasing),
// from the Lagrange polynomial of order min(K, M-1) through consecutive stored times
// around TT; at a stored time the column itself. M < 1 gives 0.
void LAGINT(std::span<const float> t, std::span<const float> v, float tt, std::span<float> out,
            int k, int nv, int m);

// Cubic Hermite interpolant of the table (X, Y, slopes D) at XX: YY = H(XX), DY = H'(XX).
// The interval is the first with XX <= X(i+1); beyond the table the end cubic goes on.
void HERMIT(std::span<const float> y, std::span<const float> d, std::span<const float> x, float xx,
            float& yy, float& dy);
// The same on one interval X1..X2 with end values Y1, Y2 and end slopes D1, D2.
void HERM1(float x1, float x2, float xx, float y1, float d1, float y2, float d2, float& yy,
           float& dy);
// H(XX) - YT.
float HERMF(float xx, std::span<const float> y, std::span<const float> d, std::span<const float> x,
            float yt);
// Root of H(x) - YT in the bracket B..C by secant steps guarded by bisection (absolute and
// relative tolerances AE, RE). On return B is the root estimate and C the other end of the
// last bracket. IFLAG 1 converged with a sign change, 2 exact zero at B, 3 converged but
// |H(B) - YT| above both starting residuals, 4 bracket small without a sign change,
// 5 500 evaluations used up.
void HERMRT(float& b, float& c, float ae, float re, int& iflag, std::span<const float> y,
            std::span<const float> d, std::span<const float> x, float yt);

// Slopes DY(i), i = 2..N-1, from the quadratic through three table points chosen by F(i):
// 1 points i-2..i, 2 points i-1..i+1, other values i..i+2 (indices above N taken as N).
// DY(1) and DY(N) are not written.
void DERIV3(std::span<const float> y, std::span<const float> x, std::span<float> dy,
            std::span<const int> f);

// Of the polyline P(i) = (X(i), Y(i)): segment lengths A(i) = |P(i) - P(i-1)| (i >= 2),
// chords C(i) = |P(i+1) - P(i-1)| and turning cosines COSA(i) (1 straight on) of the
// interior points, and the DERIV3 flags F(i) that keep straight runs straight (a point
// turning by less than one degree counts as straight).
void CURVFLG(std::span<const float> x, std::span<const float> y, std::span<int> f,
             std::span<float> c, std::span<float> a, std::span<float> cosa);

// Nodes X (ascending) and weights W of the N-point Gauss-Legendre rule on -1..1,
// N = 1..30; N < 1 does nothing, N > 30 ends the run with "GLQ0: N > NMAX = 30".
void GLQ0(int n, std::span<float> x, std::span<float> w);

// Newton interpolating polynomial through the first NP (at most 3) points (T, F) at T0:
// P and its derivative DP. NP < 1 gives 0 and 0.
void NEWTPOLY(int np, std::span<const float> t, std::span<const float> f, float t0, float& p,
              float& dp);

// Interpolates y(x), X strictly increasing, at the XI: values YI, slopes YPI, and the
// slopes D at the table points. The table is taken as the curve (x(s), y(s)) over its
// chord length s with Hermite pieces whose node tangents follow straight runs; more than
// 300 points are interpolated linearly. IER 0 normal; 1 X not strictly increasing
// (nothing written); -1 some XI beyond the table by more than 1e-5 of its width (every
// XI outside the table is evaluated at the nearer end); -2 the linear method was used.
void INTERPT(std::span<const float> x, std::span<const float> y, std::span<float> d,
             std::span<const float> xi, std::span<float> yi, std::span<float> ypi, int& ier);

// Gamma function for 0.1 <= X <= 10 by INTERPT on a table of Gamma(k/10), k = 1..100;
// held at Gamma(0.1) below and at Gamma(10) above that range.
float GAMMAF(float x);

// Chi-square probability density at X for N = 1..40 degrees of freedom; another N ends the
// run with "Logic Error - Gamma function out of range".
float CHISQPDF(float x, int n);

}  // namespace zeview::core
