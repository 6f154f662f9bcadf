// spacing.cpp: TSPACE, CSPACE, EQSPACE and TANHSP, points on the unit interval, equal or
// stretched towards its ends by a sine or a hyperbolic-tangent law.
#include <cmath>
#include <cstddef>

#include "core/fio.hpp"
#include "core/messages.hpp"
#include "core/series.hpp"

namespace zeview::core {

namespace {

// pi/2 as the single-precision value the laws are tuned with, widened.
constexpr double kHalfPi = static_cast<double>(1.5707964f);
constexpr int kMaxSteps = 1000;

// A single point sits at the start; nothing else divides by N - 1 = 0.
bool single_point(std::span<float> s) {
    if (s.size() == 1) s[0] = 0.0f;
    return s.size() < 2;
}

// The points of a law L (sine or tanh) stretched to the parameter a, d = a/(N - 1):
//   K = 2: S(i) = 1 - L((N - i) d)/L(a);  K = 3: S(i) = (1 + L(2 (i - 1) d - a)/L(a))/2;
//   other K: S(i) = L((i - 1) d)/L(a).
template <class Law>
void place(std::span<float> s, int k, double a, Law law) {
    const long n = static_cast<long>(s.size());
    const double d = a / static_cast<double>(n - 1);
    const double la = law(a);
    for (long i = 1; i <= n; ++i) {
        double v = 0.0;
        if (k == 2) {
            v = 1.0 - law(static_cast<double>(n - i) * d) / la;
        } else if (k == 3) {
            v = (1.0 + law(2.0 * static_cast<double>(i - 1) * d - a) / la) / 2.0;
        } else {
            v = law(static_cast<double>(i - 1) * d) / la;
        }
        s[static_cast<std::size_t>(i - 1)] = static_cast<float>(v);
    }
}

}  // namespace

void EQSPACE(std::span<float> s) {
    if (single_point(s)) return;
    const double nm1 = static_cast<double>(s.size() - 1);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(static_cast<double>(i) / nm1);
}

// Sine law: S = sin(x)/sin(a) over x = 0..a (K = 1), mirrored (K = 2), or over -a..a (K = 3).
// The end-to-largest interval ratio of M intervals is
//   g(a) = (sin a - sin(a - d)) / sin d,  d = a/M,
// solved for g(a) = R by Newton's method from a = arccos R.
void CSPACE(std::span<float> s, float r, int k) {
    if (single_point(s)) return;
    if (k == 0 || r >= 1.0f) {
        EQSPACE(s);
        return;
    }
    const long n = static_cast<long>(s.size());
    const double rr = r;
    const double m = (k == 3) ? (n - 1) / 2.0 : static_cast<double>(n - 1);
    const double h = kHalfPi / m;
    double a = kHalfPi;
    // The ratio falls as a grows; at a = pi/2 it is the smallest the law reaches.
    if ((1.0 - std::sin(kHalfPi - h)) / std::sin(h) < rr) {
        a = std::acos(rr);
        const double tol = 0.001 * rr;
        auto g = [m](double x) {
            const double d = x / m;
            return (std::sin(x) - std::sin(x - d)) / std::sin(d);
        };
        double f = rr - g(a);
        for (int step = 0; step < kMaxSteps && std::fabs(f) > tol; ++step) {
            const double d = a / m;
            const double sd = std::sin(d);
            const double gp = (1.0 - std::cos(d)) * std::cos(a) / sd + std::sin(a) * (1.0 / m - 1.0) -
                              std::sin(a) * (1.0 - std::cos(d)) * std::cos(d) / (m * sd * sd);
            if (gp == 0.0 || !std::isfinite(gp)) break;  // a flat ratio gives no step
            a += f / gp;
            f = rr - g(a);
        }
        if (!(std::fabs(f) <= tol)) write(6, msg::WARN_CSPACE_CONVERGE);
    }
    place(s, k, a, [](double x) { return std::sin(x); });
}

// Tanh law: S = tanh(x)/tanh(a) over x = 0..a (K = 1), mirrored (K = 2), or over -a..a
// (K = 3). The last of m - 1 intervals as a fraction of the length is
//   g(a) = 1 - tanh(c a)/tanh a,  c = (m - 2)/(m - 1),
// solved for g(a) = R' by Newton's method from a = pi/2.
void TANHSP(std::span<float> s, float r, int k) {
    if (single_point(s)) return;
    const long n = static_cast<long>(s.size());
    const double rr = r;
    // The limit is taken in single precision, as R is given: R = 1/(N - 1) is accepted.
    if (r > 1.0f / static_cast<float>(n - 1) || r <= 0.0f) {
        write(6, msg::WARN_TSPACE_RATIO);
        EQSPACE(s);
        return;
    }
    const double rp = (k == 3) ? 2.0 * rr : rr;
    // Half the points (the middle one counted) carry one half of the symmetric law.
    const double m = (k == 3) ? (n - 1) / 2.0 + 1.0 : static_cast<double>(n);
    const double c = (m - 2.0) / (m - 1.0);
    double a = kHalfPi;
    auto g = [c](double x) { return 1.0 - std::tanh(c * x) / std::tanh(x); };
    double f = rp - g(a);
    const double tol = 0.0001 * rp;
    for (int step = 0; step < kMaxSteps && std::fabs(f) > tol; ++step) {
        const double ta = std::tanh(a);
        const double ca = std::cosh(a);
        const double cc = std::cosh(c * a);
        const double dg = (std::tanh(c * a) / (ca * ca) - c * ta / (cc * cc)) / (ta * ta);
        if (dg == 0.0 || !std::isfinite(dg)) break;  // two points: the ratio cannot move
        a += f / dg;
        f = rp - g(a);
    }
    if (!(std::fabs(f) <= tol)) write(6, msg::WARN_TSPACE_CONVERGE);
    place(s, k, a, [](double x) { return std::tanh(x); });
}

void TSPACE(int itype, float r, std::span<float> s) {
    if (itype >= 1 && itype <= 4) {
        CSPACE(s, r, itype - 1);
    } else if (itype >= 5 && itype <= 7) {
        TANHSP(s, r, itype - 4);
    } else {
        EQSPACE(s);
    }
}

}  // namespace zeview::core
