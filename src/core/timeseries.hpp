// timeseries.hpp: integrals of the normal distribution, the autocovariance of a sampled
// series, the step-by-step filters on a ring of past values, and the thinning of a run of
// points to a use list.
//
// Conventions as in vecmat.hpp: an array and its count are one std::span, matrices are
// stored by columns, and an array shorter than its count asks for is refused with
// std::length_error.
#pragma once

#include <span>
#include <vector>

namespace zeview::core {

// Normal integrals: trapezoidal sums of the density with 500 equal intervals, in single
// precision.
//
// KA, the half-width of the interval around 0 that holds the probability P of a standard
// normal variable: steps of 0.5 until the integral reaches P, then false position to within
// 1e-5. P outside (0, 1] writes " LOGIC ERROR in getGaussPDFka : invalid Pa" and gives 0.
void getGaussPDFka(float p, float& ka);
// P, the probability that a standard normal variable lies within +-KA.
void getGaussPDFprob(float ka, float& p);
// P, the probability that a normal variable of mean MEAN and variance VAR lies between A
// and B (0 unless A < B).
void getGaussPDFrange(float mean, float var, float a, float b, float& p);

// Autocovariance of the samples X at times T (N = size of X): R(k + 1) for the lags
// k = 0 .. N - 1 pairs every sample with the one k later and divides by N, so R(1) is the
// variance and |R(k)| <= R(1); TAU(i) = T(i) - T(1). No samples: " ERROR - Invalid argument
// to AutoCovariance" and nothing computed.
void AutoCovariance(std::span<const float> t, std::span<const float> x, std::span<float> tau,
                    std::span<float> r);
// The same estimator over the lags 0..MAXLAG about a given CENTRE, in double precision:
// R(k) = (1/n) sum_{i=1}^{n-k} (x(i) - c)(x(i+k) - c), R resized to MAXLAG + 1 (lags past
// n - 1 are 0). Long records are summed by FFT in blocks, n log n whatever the lag range.
void AutoCovarianceLags(std::span<const float> x, double centre, int maxlag, std::vector<double>& r);
void AutoCovarianceLags(std::span<const double> x, double centre, int maxlag, std::vector<double>& r);

// Running mean over a ring BUF(NCOMP, NB) of past values, NCOMP = size of X; the slot of
// step s is ((s - 1) mod NB) + 1, steps counting from 1. With K = min(ISTEP, NB):
//   MODE 0, or NB <= 1   Y = X
//   MODE 1, 2            ITYPE 1 stores X in the slot of ISTEP and averages the K slots of
//                        the steps ISTEP-K+1 .. ISTEP; another ITYPE does not store and adds
//                        X to the K stored values with weight 1 (ITYPE = ITYPELAST) or 1/2;
//                        MODE 1 gives X - mean, MODE 2 the mean
//   MODE 3, 4            stores X, Y = X
// Another MODE ends the run with "LOGIC error in TimeDataFilter".
void TimeDataFilter(int mode, int nb, int istep, int itype, int itypelast, std::span<const float> x,
                    std::span<float> buf, std::span<float> y);

// Smooths the values V (NCOMP = size of V) of step ISTEP over the ring BUF(LD, NAVG), NCNT
// holding the count of values stored in each slot; NAVGOUT = NAVG, nothing else below 2.
//   MODE 1  stores V; once the ring is full (ISTEP > NAVG), V(i) = the mean of BUF(j, *)
//           over all slots, j = MAP(i) when ISM >= 2 and NCOMP >= 7, else i; j <= 0 gives 0
//   MODE 2  with NAVG = 3: stores V; from step 4, V(i) = the newest point of the
//           least-squares line through the last three steps, (5 v1 + 2 v2 - v3) / 6. When
//           ISM >= 2 and NCOMP >= 7 the older values are component j = MAP(i) of step
//           ISTEP-1 and k = MAP2(j) of step ISTEP-2; k = 0 averages the newest two instead,
//           and j <= 0 or k < 0 keeps V(i)
// Maps are 1-based point numbers held in spans; MAP2 is read only at places 1 or more.
void STEPSMOOTH(int ism, std::span<const int> map, std::span<const int> map2, int mode, int navg,
                int istep, int ld, std::span<float> v, int& navgout, std::span<int> ncnt,
                std::span<float> buf);

// Use list of a run of N points thinned to at most NMAX: all of them when N <= NMAX, else
// the first, the last and points spread evenly between, KUSE(i) = int((i - 1)(N - 1) /
// (NMAX - 1) + 1.5) in single precision; NUSE its length. NMAX < 2 for a longer run ends
// the run with "LOGIC error in SETKUSE".
void SETKUSE(int n, int nmax, int& nuse, std::span<int> kuse);
// Place (1-based) of point I in the use list KUSE (its size is NUSE): the first place whose
// point number is I or more. A point beyond the last ends the run with "LOGIC error in
// GETKUSE".
int GETKUSE(int i, std::span<const int> kuse);

}  // namespace zeview::core
