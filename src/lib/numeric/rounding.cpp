// rounding.cpp: rounding of single-precision values to significant digits, and the tolerance
// tests of values and arrays.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/fio.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/numeric/report.hpp"

namespace zeview::numeric {

using detail::need;

namespace {

// The tolerance of the array tests: eps itself when absolute, else relative to `mean`.
double tolerance(double eps, double mean) {
    // An eps of 1e-20 or more is an absolute tolerance. Anything smaller, including zero and
    // negatives, gives a relative tolerance of max(|eps|, 1e-20) times mean: eps = -1e-3 with mean
    // 50 gives 0.05.
    if (eps >= 1e-20) return eps;
    return std::max(std::fabs(eps), 1e-20) * mean;
}

}  // namespace

// Each of the first n floats is widened to double and then rounded to 6 significant digits by
// RoundSigDigR8. If n is below 1, b is left unchanged.
void RoundSigDig6R4toR8(std::span<const float> a, std::span<double> b, int n) {
    if (n < 1) return;
    need(a, n, "RoundSigDig6R4toR8");
    need(b, n, "RoundSigDig6R4toR8");
    for (int i = 0; i < n; ++i) b[i] = RoundSigDigR8(static_cast<double>(a[i]), 6);
}

bool EQ0R(double x, double eps) {
    // Only an eps below -1e-40 is reported. A smaller negative eps passes, and the test then fails
    // for every x, since |x| is never below zero.
    if (eps < -1e-40) {
        core::write_list(6, "ERROR in Fun.\"EQ0R\" (100612.0910)");
        core::write_list(6, "eps < 0.0");
        core::write_list(6, "eps =", eps);
        detail::halt();
    }
    return std::fabs(x) <= eps;
}

bool AllZeroTolR8(double eps, std::span<const double> a, int n) {
    if (n < 1) return true;
    need(a, n, "AllZeroTolR8");
    double t = eps;
    // The relative tolerance uses the mean absolute value. Adding n*1e-20 keeps that mean positive
    // for an all-zero array. For a = {0, 2} and eps = -0.1: mean ≈ 1, t = 0.1, and |2| > 0.1 gives
    // false.
    if (eps < 1e-20) {
        double sum = n * 1e-20;
        for (int i = 0; i < n; ++i) sum += std::fabs(a[i]);
        t = tolerance(eps, sum / n);
    }
    for (int i = 0; i < n; ++i) {
        if (std::fabs(a[i]) > t) return false;
    }
    return true;
}

// An empty request (n < 1) counts as all zero, so this returns false.
bool NotZeroTolR8(double eps, std::span<const double> a, int n) { return !AllZeroTolR8(eps, a, n); }

bool EqualTolVecR8(double eps, std::span<const double> a, std::span<const double> b, int n) {
    if (n < 1) return true;
    need(a, n, "EqualTolVecR8");
    need(b, n, "EqualTolVecR8");
    double t = eps;
    // The mean runs over all 2n absolute values of both arrays. For a = {1, 3}, b = {1.1, 3} and
    // eps = -0.05: mean ≈ 2.025, t ≈ 0.101, and the 0.1 difference passes.
    if (eps < 1e-20) {
        double sum = 2.0 * n * 1e-20;
        for (int i = 0; i < n; ++i) sum += std::fabs(a[i]) + std::fabs(b[i]);
        t = tolerance(eps, sum / (2.0 * n));
    }
    for (int i = 0; i < n; ++i) {
        if (std::fabs(a[i] - b[i]) > t) return false;
    }
    return true;
}

bool DiffTolVecR8(double eps, std::span<const double> a, std::span<const double> b, int n) {
    // With n below 1 the vectors count as equal, so this returns false.
    return !EqualTolVecR8(eps, a, b, n);
}

}  // namespace zeview::numeric
