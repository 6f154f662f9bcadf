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

// x rounded half away from zero at the N-th significant digit of its 16-digit decimal
// text, the later digits set to zero (1 <= N <= 16). The half unit is added to the digits
// of the text themselves: added in binary to x, it can land just below a tie of the text
// (x = -0.0045 would give -0.004) and can change the 16th digit of a value rounded to 16.
double round_in_text(double x, int N) {
    const std::string a = core::fmt("(e26.16)", x);
    const std::size_t pE = a.find_first_of("Ee");
    const std::size_t point = a.find('.');
    // Three-digit exponents, infinities and NaN have no exponent letter: left as they are.
    if (pE == std::string::npos || point == std::string::npos || a.size() != TEXT_LEN) return x;
    const std::string_view mantissa = std::string_view(a).substr(0, pE);
    if (mantissa.find_first_not_of(" 0.+-") == std::string_view::npos) return 0.0;
    std::string digits = a.substr(point + 1, pE - point - 1);  // the 16 digits, first non-zero
    int exponent = std::stoi(a.substr(pE + 1));
    const std::size_t keep = static_cast<std::size_t>(N);
    if (keep < digits.size()) {
        bool carry = digits[keep] >= '5';
        for (std::size_t k = keep; k < digits.size(); ++k) digits[k] = '0';
        for (std::size_t k = keep; carry && k-- > 0;) {
            carry = digits[k] == '9';
            digits[k] = carry ? '0' : static_cast<char>(digits[k] + 1);
        }
        if (carry) {  // 0.99..E+e became 1.00..E+e: one more digit before the point
            digits = "1" + digits.substr(0, digits.size() - 1);
            ++exponent;
        }
    }
    const bool negative = mantissa.find('-') != std::string_view::npos;
    return read_exponent_text((negative ? "-0." : "0.") + digits + "E" + std::to_string(exponent));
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
