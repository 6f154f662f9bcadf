// plotfit.hpp: true-scale plot frames, bisection, array differences, component codes and
// panel numbering.
#pragma once

#include <functional>
#include <span>

namespace zeview::core {

// Fits the ranges and axis lengths of a 2-D plot so that one unit on x is as long as one unit
// on y. RX = XMAX - XMIN, RY = YMAX - YMIN, RLOW..RHIGH the allowed ratios of x length over y
// length; a range that is too narrow is widened by whole tick intervals, centred, and keeps
// its number of labelled intervals (its tick grows). Ranges below 1e-10 are replaced by a
// centred range of the ratio's limit; both below 1e-10 give a square frame of the smaller
// maximum length and ticks of 1e-10. A range that holds no whole tick interval (or a tick
// that is not positive) is widened the same centred way as a vanishing one.
void FITASPECT(float& xmin, float& xtic, float& xmax, float& ymin, float& ytic, float& ymax,
               float& xlen, float& ylen, float xlenmax, float ylenmax, float rlow, float rhigh);

// Root of FUNC between X1 and X2 by at most 40 halvings; X1 and X2 end as the last bracket.
// Not bracketed (F(X1) * F(X2) not negative, NaN included): " root must be bracketed in
// rtbisec" and the run ends with exit code 1. Too many halvings: a console line and the last
// midpoint.
float rtbisec(const std::function<float(float)>& func, float& x1, float& x2, float xacc);

// MODE 1: RESULT = the largest |A(i) - B(i)|, at least 1e-10, and " jmax=" with the index of
// the largest (0 when none exceeds 1e-10) on unit 6; MODE 2: RESULT = sqrt(sum of squares / N)
// (0 for an empty A); other modes 1e-10. N is the size of A.
void DIFFNORM(int mode, std::span<const float> a, std::span<const float> b, float& result);

// Group and member of a component code: CODE < 1 gives (1, CODE); otherwise q = CODE / 100,
// r = CODE mod 100: r < 98 gives (q + 1, r), r = 98 or 99 gives (q + 2, CODE - 100).
void SPLIT100(int code, int& group, int& member);

// Consecutive number of panel (I, J) of component K (counted from 1) among the components of
// NI, NJ, KIND (NCOMP is their size), numbered along the second direction first. Only
// earlier components whose kind is counted with the kind of K add their panels. K outside
// 1..NCOMP writes "Argument error in INDXPN" on unit 6 and gives 0.
int INDXPN(int k, int i, int j, std::span<const int> ni, std::span<const int> nj,
           std::span<const int> kind);

}  // namespace zeview::core
