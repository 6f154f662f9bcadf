// rounding.cpp: rounding to significant digits through the decimal text, and the tolerance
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

constexpr int TEXT_LEN = 26;  // "-0.dddddddddddddddd E+ee", right-aligned

// The value of a text in the exponent form; the caller only passes texts it wrote.
double read_exponent_text(const std::string& text) {
    double v = 0.0;
    core::read_format_text(text, "(e26.0)", core::Refs(v));
    return v;
}

// Steps 2 to 8 of the rounding: half a unit of the N-th digit added with the sign of x,
// then every mantissa digit after the N-th set to zero (1 <= N <= 16).
double round_in_text(double x, int N) {
    const std::string a = core::fmt("(e26.16)", x);
    const std::size_t pE = a.find_first_of("Ee");
    // Three-digit exponents, infinities and NaN have no exponent letter: left as they are.
    if (pE == std::string::npos || a.size() != TEXT_LEN) return x;
    const std::string mantissa = a.substr(0, pE);
    const double s = mantissa.find('-') != std::string::npos ? -1.0 : 1.0;
    if (mantissa.find_first_not_of(" 0.+-") == std::string::npos) return 0.0;
    const std::string increment = "." + std::string(static_cast<std::size_t>(N), '0') + "5" + a.substr(pE);
    const double r = read_exponent_text(increment);
    const double y = s * r + x;
    std::string c = core::fmt("(e26.16)", y);
    if (c.size() != TEXT_LEN || c.find_first_of("Ee") == std::string::npos) return x;
    const std::size_t p = c.find('.');
    if (p != std::string::npos) {
        for (std::size_t j = p + 1; j < c.size() && c[j] != 'E' && c[j] != 'e'; ++j) {
            if (j >= p + 1 + static_cast<std::size_t>(N)) c[j] = '0';
        }
    }
    return read_exponent_text(c);
}

// The tolerance of the array tests: eps itself when absolute, else relative to `mean`.
double tolerance(double eps, double mean) {
    if (eps >= 1e-20) return eps;
    return std::max(std::fabs(eps), 1e-20) * mean;
}

}  // namespace

double RoundSigDigR8(double x, int N) {
    if (N < 1) return 0.0;
    if (N > 16) return x;
    return round_in_text(x, N);
}

void RoundSigDig6R4toR8(std::span<const float> a, std::span<double> b, int n) {
    if (n < 1) return;
    need(a, n, "RoundSigDig6R4toR8");
    need(b, n, "RoundSigDig6R4toR8");
    for (int i = 0; i < n; ++i) b[i] = round_in_text(static_cast<double>(a[i]), 6);
}

bool EQ0R(double x, double eps) {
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

bool NotZeroTolR8(double eps, std::span<const double> a, int n) { return !AllZeroTolR8(eps, a, n); }

bool EqualTolVecR8(double eps, std::span<const double> a, std::span<const double> b, int n) {
    if (n < 1) return true;
    need(a, n, "EqualTolVecR8");
    need(b, n, "EqualTolVecR8");
    double t = eps;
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
    return !EqualTolVecR8(eps, a, b, n);
}

}  // namespace zeview::numeric
