// interp_quad.hpp: cubic splines, interpolation of scattered points and cell corners,
// Gauss-Legendre quadrature (fixed and adaptive) and a bracketed root finder.
//
// Single precision. Arrays are indexed from 0 here where the routines' descriptions count
// from 1; arrays shorter than a count asks for are refused with std::length_error.
#pragma once

#include <functional>
#include <span>

namespace zeview::core {

// --- cubic splines -------------------------------------------------------------------------
// Piecewise cubic on knots X: on [X(i), X(i+1)] the value is A(i) + B(i) t + C(i) t^2 + D(i) t^3,
// t = x - X(i). Entries N are defined too, so x beyond X(N) uses the cubic of the last knot,
// x below X(1) the first.
//
// Interpolating spline with A = Y (Forsythe, Malcolm and Moler, "Computer Methods for
// Mathematical Computations", 1977, SPLINE): the third derivative at each end equals that of
// the cubic through the four end points (N = 3: the parabola through the three points;
// N = 2: the straight line; N = 1: B = C = D = 0). Knots that do not increase strictly
// are refused with std::invalid_argument.
void SPLCOEF(int n, std::span<const float> x, std::span<const float> y, std::span<float> b,
             std::span<float> c, std::span<float> d);
float SPLVAL(int n, float u, std::span<const float> x, std::span<const float> a,
             std::span<const float> b, std::span<const float> c, std::span<const float> d);
float SPLDER1(int n, float u, std::span<const float> x, std::span<const float> a,
              std::span<const float> b, std::span<const float> c, std::span<const float> d);
float SPLDER2(int n, float u, std::span<const float> x, std::span<const float> a,
              std::span<const float> b, std::span<const float> c, std::span<const float> d);
// One zero per interval whose end values change sign (a value of 0 counts as non-negative):
// the best of the linear, quadratic and cubic candidates by residual, or the midpoint when
// none lies in the interval. XZ and RZ (abscissa and residual) need room for N - 1 entries.
void SPLZERO(int n, std::span<const float> x, std::span<const float> a, std::span<const float> b,
             std::span<const float> c, std::span<const float> d, int& nz, std::span<float> xz,
             std::span<float> rz);
// Extremes inside the intervals 2 .. N-2 (a sign change of the slope) and knots there whose
// slope is exactly 0 between slopes of opposite sign. XE, YE, SE (abscissa, value, slope)
// need room for 2(N - 3) entries. A fallback outside the interval writes "Linear solution
// not in range" on unit 6 and takes the midpoint.
void SPLEXT(int n, std::span<const float> x, std::span<const float> a, std::span<const float> b,
            std::span<const float> c, std::span<const float> d, int& ne, std::span<float> xe,
            std::span<float> ye, std::span<float> se);

// --- scattered points and cells --------------------------------------------------------------
// Inverse-distance-squared weighting over the K nearest of the N points P(3, N) (x, y, z by
// columns); K from 1 to 4 (otherwise std::invalid_argument). Of two points at one distance the
// earlier is nearer. A query within 1e-6 of its nearest point takes that point's values.
//   IDWGRAD: F(4, N) = value, x-gradient, y-gradient, unused; each neighbour carries its value
//            to Q with its gradient. N < K gives 0.
//   IDWVEC:  four values per point. N < K gives zeros.
//   IDWSYM:  the value of point i is F(1 + (i - 1) LD); ISYM = 1 adds the mirror images
//            (x, -y) of the points, which lose a tie with a real point. N < K gives 0.
//   IDW3D:   L values per point, distances in space. IFAR = 1 (R untouched) when the nearest
//            point is 0.2 or farther, or when there is no point; fewer than K points use
//            the points there are.
void IDWGRAD(int n, std::span<const float> p, std::span<const float> f, int k,
             std::span<const float> q, float& r);
void IDWVEC(int n, std::span<const float> p, std::span<const float> f, int k,
            std::span<const float> q, std::span<float> r);
void IDWSYM(int isym, int n, std::span<const float> p, std::span<const float> f, int ld, int k,
            std::span<const float> q, float& r);
void IDW3D(int n, std::span<const float> p, std::span<const float> f, int k, int l,
           std::span<const float> q, std::span<float> r, int& ifar);
// Bilinear value in the axis-parallel rectangle C(3, 4), corners (x0,y0), (x1,y0), (x1,y1),
// (x0,y1), values F(1..4) in that order; outside it extrapolates. TRILIN8: corners C(3, 8),
// the first four at z0, the next four in the same order at z1. A cell of zero width in a
// direction takes the values at its lower side in that direction.
void BILIN4(std::span<const float> c, std::span<const float> f, std::span<const float> q, float& r);
void TRILIN8(std::span<const float> c, std::span<const float> f, std::span<const float> q, float& r);

// --- quadrature and roots ----------------------------------------------------------------------
using RealFunction = std::function<float(float)>;

// 7-point Gauss-Legendre rule on [A, B].
float GAUSS7(const RealFunction& f, float a, float b);
// Relative error of the rule in percent: 100 |I2 - I1| / |I2|, I2 the rule on the two halves.
// Both zero gives 0; I2 = 0 alone gives 100.
float GAUSS7ERR(const RealFunction& f, float a, float b);
// Adaptive integration: [A, B] is split until the rule agrees with its two-panel form within
// TOLPCT percent; the accepted sub-intervals go to XA, XB (999 entries). IER = 0 normal,
// 999 after 998 accepted sub-intervals, -n when the interval stack passed 49 levels; RESULT
// and NSUB are written only with IER = 0.
void ADAPTGQ(const RealFunction& f, float a, float b, float tolpct, float& result,
             std::span<float> xa, std::span<float> xb, int& nsub, int& ier);
// Root in the bracket [B, C] by secant steps guarded by bisection: Dekker's scheme (T.J.
// Dekker, "Finding a zero by means of successive linear interpolation", in Constructive
// Aspects of the Fundamental Theorem of Algebra, Wiley 1969, 37-48) in the form of Shampine
// and Allen's ZEROIN, tolerance |B| max(RE, 9e-7) + AE. On return B is the root estimate, C
// the other end of the last bracket; KOUNT counts the evaluations. The Hermite root finder
// and the parametric Hermite interpolation search with it too.
// IFLAG 1 converged, 2 F(B) = 0, 3 a pole, 4 no sign change, 5 500 evaluations.
void ROOTSB(const RealFunction& f, float& b, float& c, float ae, float re, int& iflag,
            int& kount);

}  // namespace zeview::core
