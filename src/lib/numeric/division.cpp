// division.cpp: integer division through a guarded real quotient, divisions that fall back
// to bounded values, the fractional division family (signed integer and fractional parts
// with a guard below each integer), parity and prime numbers.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "core/fio.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/numeric/report.hpp"

namespace zeview::numeric {

using detail::need;

namespace {

template <class T>
T sgn(T v) {
    return v < T(0) ? T(-1) : T(1);
}

// sigma = trunc(sgn(a) * sgn(b) * 1.5): +1 or -1.
template <class T>
T sigma(T a, T b) {
    return sgn(a) * sgn(b);
}

[[noreturn]] void too_small(const char* head, double b, double tol) {
    core::write_list(6, head);
    core::write_list(6, "Second argument:", b, " is too small");
    core::write_list(6, "Tolerance", tol);
    detail::halt();
}

[[noreturn]] void too_small_r4(const char* head, float b) {
    core::write_list(6, head);
    core::write_list(6, "Second argument:", b, " is too small");
    core::write_list(6, "Tolerance", 1e-19f);
    detail::halt();
}

[[noreturn]] void zero_divisor(const char* head, const char* second) {
    core::write_list(6, head);
    core::write_list(6, second, 0, " is zero ***");
    core::write_line(6, "");
    detail::halt();
}

}  // namespace

namespace detail {

float guarded_quotient(long long i, long long j, float offset) {
    // The sign of the true product: the 4-byte product of large factors would wrap round.
    const bool negative = (i < 0) != (j < 0) && i != 0 && j != 0;
    const float s = negative ? -1.0f : 1.0f;
    const float q = static_cast<float>(i) / static_cast<float>(j);
    const float g = s / static_cast<float>(std::llabs(i) + std::llabs(j) + 1) / 10.0f;
    return (q + offset) + g;
}

int trunc_to_int(double q) {
    if (std::isnan(q)) return 0;
    const double t = std::trunc(q);
    if (t >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (t <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(t);
}

}  // namespace detail

// --- integer and guarded division ----------------------------------------------------------

int DivI(int i, int j) {
    if (j == 0) detail::halt("ERROR (031120.0901): \"DivI\" division by zero.");
    return detail::trunc_to_int(detail::guarded_quotient(i, j));
}

int DivI2(int i, int j) {
    if (j == 0) detail::halt("ERROR (031120.0902): \"DivI2\" division by zero.");
    return detail::trunc_to_int(detail::guarded_quotient(i, j, 0.5f));
}

double DivIR(int i, int j) {
    if (j == 0) detail::halt("ERROR (031120.0903): \"DivIR\" division by zero.");
    return static_cast<double>(i) / static_cast<double>(j);
}

float DivIR4(int i, int j) {
    if (j == 0) detail::halt("ERROR (070730.0903): \"DivIR\" division by zero.");
    return static_cast<float>(i) / static_cast<float>(j);
}

float DivTolR4(float a, float b, float eps) { return std::fabs(b) > std::fabs(eps) ? a / b : 0.0f; }

double DivTolR8(double a, double b, double eps) {
    if (std::fabs(b) > std::fabs(eps)) return a / b;
    if (eps > 1e-20) return sgn(a) / eps * sgn(b);
    return sgn(a) * 1e20 * sgn(b);
}

double RecipTolR8(double a, double b) {
    if (std::fabs(b) > std::fabs(a)) return sgn(a) / std::fabs(b);
    return 1.0 / a;
}

void DivMatR(std::span<double> A, int n, double b, double eps) {
    if (std::fabs(b) < std::fabs(eps)) {
        core::error_line(6, " Error(040312.2000) in Fun. \"DivMatR\" ");
        core::write_line(6, "");
        core::write_line(6, " *** |b| < |eps| ***");
        core::write_line(6, "");
        core::write(6, "(a,g16.6)", "      b  =", b);
        core::write(6, "(a,g16.6)", "     eps =", eps);
        detail::empty_lines(6, 2);
        detail::halt();
    }
    if (n < 1) return;
    need(A, n, "DivMatR");
    for (int k = 0; k < n; ++k) A[k] = A[k] / b;
}

void DivMatRI(std::span<double> A, int n, double d) {
    if (d == 0.0) {
        core::error_line(6, " Error(090525.1400) in Fun. \"DivMatRI\" ");
        core::write_line(6, "");
        core::write_line(6, " *** j == 0 ***");
        detail::empty_lines(6, 2);
        detail::halt();
    }
    if (n < 1) return;
    need(A, n, "DivMatRI");
    for (int k = 0; k < n; ++k) A[k] = A[k] / d;
}

// --- the fractional division family ---------------------------------------------------------
// Whole parts are taken in the real's own arithmetic (std::trunc), so a quotient past the
// int range keeps an exact fractional part instead of overflowing an integer.

double FRAC_DIV(double a, double b) {
    if (std::fabs(b) < 1e-19) too_small("ERROR(070618.2354) in function \"FRAC_DIV\"", b, 1e-19);
    const double q = std::fabs(a / b);
    const double f = q - std::trunc(q + 1e-9);
    return f * sigma(a, b);
}

float FRAC_DIV_R4(float a, float b) {
    if (std::fabs(b) < 1e-19f) too_small_r4("ERROR(070618.2359) in function \"FRAC_DIV\"", b);
    const float q = std::fabs(a / b);
    float f = q - std::trunc(q + 1e-4f);
    if (std::fabs(f) < 1e-4f) f = 0.0f;
    return f * sigma(a, b);
}

int INT_DIV(float a, float b) {
    if (std::fabs(b) < 1e-19f) too_small_r4("ERROR(060201.0000) in function \"INT_DIV\"", b);
    return detail::trunc_to_int(std::fabs(a / b) + 1e-4f) * static_cast<int>(sigma(a, b));
}

namespace {

int int_frac(float q, float guard, float sig, float& frac, bool& isInt) {
    const float t = q + guard;
    const float n = std::trunc(t);
    const float f = (t - guard) - n;
    isInt = std::fabs(f) < guard;
    frac = isInt ? 0.0f : f * sig;
    return detail::trunc_to_int(n) * static_cast<int>(sig);
}

}  // namespace

int INT_FRAC_DIV(float a, float b, float& frac, bool& isInt) {
    if (std::fabs(b) < 1e-19f) too_small_r4("ERROR(070618.2358) in function \"INT_FRAC_DIV\"", b);
    return int_frac(std::fabs(a / b), 1e-4f, sigma(a, b), frac, isInt);
}

int INT_FRAC_DivI(int i, int j, float& frac, bool& isInt) {
    if (j == 0) {
        core::write_list(6, "ERROR in function \"INT_FRAC_DivI\"");
        core::write_list(6, "Second argument:", 0, " == 0");
        detail::halt();
    }
    float sig = 1.0f;
    if (i < 0) sig = -sig;
    if (j < 0) sig = -sig;
    return int_frac(std::fabs(static_cast<float>(i) / static_cast<float>(j)), 1e-9f, sig, frac, isInt);
}

bool FRAC_DIV_I_L(int i, int j) {
    if (j == 0) zero_divisor(">>> ERROR(020415.1000) in function \"FRAC_DIV_I_L\"", "  *** Second argument:");
    return std::fabs(FRAC_DIV(i, j)) > 1e-9;
}

bool FRAC_DIV_I_L2(int i, int j, int& q) {
    if (j == 0) zero_divisor(">>> ERROR(020415.1003) in function \"FRAC_DIV_I_L2\"", "  *** Second argument:");
    const double d = static_cast<double>(i) / static_cast<double>(j);
    q = detail::trunc_to_int(d < 0.0 ? d - 1e-19 : d + 1e-19);
    const double f = std::fabs(d - std::trunc(d));
    const double r = f + 1e-9 < 1.0 ? f : 0.0;
    return r > 1e-9;
}

bool a_DIV_b_I_L(int i, int j) {
    if (j == 0) zero_divisor(">>> ERROR(020415.1002) in function \"a_DIV_b_I_L\"", " *** Second argument:");
    return std::fabs(FRAC_DIV(i, j)) <= 1e-9;
}

bool a_DIV_b_I_L2(int i, int j, double& frac) {
    if (j == 0) zero_divisor(">>> ERROR(100117.1002) in function \"a_DIV_b_I_L2\"", " *** Second argument:");
    const double f = FRAC_DIV(i, j);
    if (std::fabs(f) > 1e-9) {
        frac = f;
        return false;
    }
    frac = 0.0;
    return true;
}

// The divisor is refused below 1e-39 only: refusing it below eps too would halt on a
// divisor such as 0.3 that the tolerance 0.4 on the fraction is meant to accept.
bool a_DIV_b_R_L(double a, double b, double eps) {
    const double tb = 1e-39;
    if (std::fabs(b) < tb) {
        core::write_list(6, ">>> ERROR(061204.2300) in function \"a_DIV_b_R_L\"");
        core::write_list(6, " *** Second argument:", b, " is too small ***");
        core::write_list(6, "Tolerance", tb);
        detail::halt();
    }
    const double f = FRAC_DIV(a, b);
    const double t = eps > 1e-9 ? eps : 1e-9;
    return std::fabs(f) <= t;
}

bool IsOddI(int i) {
    const double h = std::fabs(static_cast<double>(i) * 0.5);
    const double f = (h - std::trunc(h + 1e-9)) * sgn(static_cast<double>(i));
    return std::fabs(f) > 1e-9;
}

bool IsEvenI(int i) { return !IsOddI(i); }

// --- prime numbers ---------------------------------------------------------------------------
// Trial division of |n| by every d >= 2 with d * d <= |n|, exactly in integers. The
// divisors stop below |n| itself, so 2 is prime; 1 has no divisor and passes, as in the
// library's search.
bool IsPrimeI(int n) {
    const long long m = std::llabs(static_cast<long long>(n));
    if (m == 0) return false;
    for (long long d = 2; d * d <= m; ++d) {
        if (m % d == 0) return false;
    }
    return true;
}

int NextPrimeI(int n) {
    int m = n;
    while (!IsPrimeI(m)) ++m;  // INT_MAX (2^31 - 1) is prime: m never passes it
    return m;
}

}  // namespace zeview::numeric
