// smoothing.hpp: smoothing of equally spaced series by least-squares polynomials, and the
// least-squares fit of a low-order polynomial to scattered points.
//
// Conventions as in vecmat.hpp: a series and its count are one std::span; a work array
// must hold at least as many elements as the series (std::length_error otherwise).
#pragma once

#include <span>

namespace zeview::core {

// Smooths Y in place; W receives a copy of the input first, and the formulas read W.
//   MODE 1  three-point straight line: (W(i-1) + W(i) + W(i+1)) / 3 inside,
//           ends (5 W(1) + 2 W(2) - W(3)) / 6 and its mirror
//   MODE 2  five-point quadratic: (-3, 12, 17, 12, -3) / 35 inside; the first two points
//           (31, 9, -3, -5, 3) / 35 and (9, 13, 12, 6, -5) / 35 on W(1..5), the last two
//           mirrored
//   MODE 3  five-point cubic: the same interior; ends (69, 4, -6, 4, -1) / 70 and
//           (2, 27, 12, -8, 2) / 35 on W(1..5), mirrored at the end
// Each is the value at the point of the least-squares polynomial through the window (at
// the ends, of the first or last five points). Other modes, and series too short for the
// formula (fewer than 3 values in mode 1, fewer than 5 in modes 2 and 3), leave Y as it is.
void SMOOTH(std::span<float> y, std::span<float> w, int mode);

// Smooths Y in place by the least-squares cubic over a moving window of NW points: the
// window of point i covers the offsets -(half - 1) .. NW - half, half = (NW + 1) / 2 (one
// point further ahead for an even NW), a sample outside the series takes the nearest end
// value, and Y(i) becomes the cubic's value at offset 0. Windows of 4 points or fewer
// (a cubic through them is exact) leave Y as it is; W receives the copy in every case.
void SMOOTHW(std::span<float> y, std::span<float> w, int nw);

// Least-squares polynomial through the points (X(k), Y(k)), k = 1 .. size of X:
//   IFIT 1  c1 + c2 x                 IFIT 4  c1 x + c2 x^2
//   IFIT 2  c1 + c2 x + c3 x^2        IFIT 5  c1 x + c2 x^2 + c3 x^3
//   IFIT 3  c1 + c2 x + c3 x^2 + c4 x^3
// from the normal equations, solved by GAUSS_ELIM. IER 0, or 1 after "ERROR in LSPolyFit
// : ifit=" (IFIT outside 1..5, C untouched) or GAUSS_ELIM's singular-matrix message.
void LSPolyFit(std::span<const float> x, std::span<const float> y, int ifit, std::span<float> c,
               int& ier);

}  // namespace zeview::core
