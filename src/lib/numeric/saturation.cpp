// saturation.cpp: smooth limiters built on the hyperbolic tangent, and the rounding to
// significant digits by powers of ten.
#include <climits>
#include <cmath>

#include "core/fio.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/numeric/report.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::numeric {

namespace {

// Writes the label and value to unit 6 between blank lines, then hands the stamp and text to
// strings::HitErrStop. It is declared [[noreturn]], so callers do not continue.
[[noreturn]] void bad_bound(const char* label, double value, const char* stamp, const char* text) {
    core::write_line(6, "");
    core::write(6, "(a,g14.6)", label, value);
    core::write_line(6, "");
    strings::HitErrStop(6, stamp, text);
}

}  // namespace

double HypSat(double x, double Sat) {
    // Zero, negative and tiny positive limits below 1e-29 are all rejected.
    if (Sat < 1e-29) bad_bound(" Sat =", Sat, "091205.1641", "Fun.HypSat:Sat<=0.0");
    const double r = x / Sat;
    // Past these ratios tanh is ±1 or equal to its argument to double precision, so the result is
    // given directly.
    if (std::fabs(r) > 1e100) return x < 0.0 ? -Sat : Sat;
    if (std::fabs(r) < 1e-98) return x;
    // The result stays near x while |x| is much smaller than Sat and tends to ±Sat beyond it. With
    // Sat = 2 and x = 2 it is 2*tanh(1) ≈ 1.523.
    return Sat * std::tanh(r);
}

double InvHypSat(double x, double F) {
    if (F < 0.0) bad_bound(" floor =", F, "091205.1642", "Fun.InvHypSat:Sat<=0.0");
    const double r = x / F;
    if (std::fabs(r) < 1e-98) return x < 0.0 ? -F : F;
    if (std::fabs(r) > 1e100) return x;
    // F/tanh(F/x) keeps the magnitude at least F. It approaches x for large |x| and ±F (with the
    // sign of x) as x nears 0. With F = 1 and x = 1 it is ≈ 1.313.
    return F / std::tanh(1.0 / r);
}

double SatAboveR8(double x, double a, double b) {
    // When the band is narrower than 1e-19 this is a hard cap, min(x, a). Otherwise values below a
    // pass unchanged and values above tend toward b. With a = 1, b = 3, x = 3: 1 + 2*tanh(1) ≈
    // 2.523.
    if (b - a < 1e-19) return x < a ? x : a;
    const double v = (x - a) / (b - a);
    if (v < 0.0) return x;
    return a + (b - a) * std::tanh(v);
}

double SatBelowR8(double x, double c, double d) {
    if (std::fabs(c) < 1e-19) return x;
    if (c - d < 1e-19) return x > c ? x : c;
    // This mirrors SatBelow/SatAbove: values above c pass, values below c tend toward d. A c of
    // (near) zero disables the limiter.
    const double v = (c - x) / (c - d);
    if (v < 0.0) return x;
    return c - (c - d) * std::tanh(v);
}

double RoundSigDigPowR8(double x, int n) {
    if (n < 1) return x;
    // Both thresholds are float literals widened to double, so they carry single-precision values.
    const double t1 = static_cast<double>(1e-20f);
    const double t2 = static_cast<double>(1e-22f);
    if (std::fabs(x) < t1) return 0.0;
    // x = 123.456 with n = 3 gives e = 2 and s = 1. Then q = 123.956 is truncated to 123. x =
    // -1.25 with n = 2 gives s = 0.1 and q = -12, so the result is -1.2.
    const int e = detail::trunc_to_int(std::log10(std::fabs(x) + t2));
    const double s = std::pow(10.0, static_cast<double>(static_cast<long long>(e) - (n - 1LL)));
    const double q = x / s + 0.5;
    // Past the int range the library's conversion gives the most negative integer.
    const double t = std::trunc(q);
    const long long k = (std::isnan(t) || t >= 2147483648.0 || t < -2147483648.0) ? INT_MIN : static_cast<long long>(t);
    const double r = static_cast<double>(k) * s;
    // A result further from x than |x|/10^(n-1) is dropped in favour of x. This covers the INT_MIN
    // case above, whose product lies far from x.
    if (std::fabs(r - x) > std::fabs(x) / std::pow(10.0, n - 1.0)) return x;
    return r;
}

}  // namespace zeview::numeric
