// fourier.cpp: FOURTR, Fourier coefficients of a sampled history by the trapezoid or
// Simpson's rule, and ATAN2Z, the arc tangent that is 0 at the origin.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "core/fio.hpp"
#include "core/messages.hpp"
#include "core/series.hpp"
#include "core/span_check.hpp"

namespace zeview::core {

using detail::need;

namespace {

constexpr double kTwoPi = static_cast<double>(6.2831855f);
constexpr double kPi = kTwoPi / 2.0;

// int f dt over the samples f(0..n-1) at spacing dt by Simpson's rule over pairs of
// intervals. An odd last interval takes the integral of the parabola through the last
// three samples over it, dt (5 f(n-1) + 8 f(n-2) - f(n-3)) / 12; two samples take the
// trapezoid.
template <class F>
double simpson(long n, double dt, F f) {
    if (n < 2) return 0.0;
    if (n == 2) return dt / 2.0 * (f(0) + f(1));
    double sum = 0.0;
    long a = 0;
    for (; a + 2 < n; a += 2) sum += dt / 3.0 * (f(a) + 4.0 * f(a + 1) + f(a + 2));
    if (a + 1 < n) sum += dt / 12.0 * (5.0 * f(n - 1) + 8.0 * f(n - 2) - f(n - 3));
    return sum;
}

}  // namespace

float ATAN2Z(float y, float x) {
    if (std::fabs(y) <= 1e-10f && std::fabs(x) <= 1e-10f) return 0.0f;
    return std::atan2(y, x);
}

void FOURTR(int mode, int method, float dt, std::span<const float> t, std::span<const float> y,
            int nmax, int& nf, float wmax, float& a0, std::span<float> a, std::span<float> b,
            std::span<float> w, std::span<float> amp, std::span<float> phase, int& nneed) {
    const long n = static_cast<long>(y.size());
    need(t, n, "FOURTR");
    const double tr = static_cast<double>(n - 1) * static_cast<double>(dt);
    const bool no_length = !(n >= 2 && tr > 0.0);
    long count = 0;
    nneed = 0;
    if (mode < 3) {
        if (!no_length) {
            const double dw = kTwoPi / tr;
            const double wcut = (wmax > 0.0f) ? static_cast<double>(wmax) : kPi / (2.0 * static_cast<double>(dt));
            // Clamped: a cut-off far past the 32-bit range is still "more than NMAX".
            const double want = std::min(std::trunc(wcut / dw), static_cast<double>(std::numeric_limits<int>::max()));
            count = static_cast<long>(want);
            if (count > nmax) {
                nneed = static_cast<int>(count);
                count = nmax;
            }
        }
        nf = static_cast<int>(count);
        count = std::max(count, 0L);
        need(w, count, "FOURTR");
        for (long k = 1; k <= count; ++k) {
            w[static_cast<std::size_t>(k - 1)] = static_cast<float>(static_cast<double>(k) * (kTwoPi / tr));
        }
    } else {
        count = std::max(nf, 0);
        need(w, count, "FOURTR");
    }
    need(a, count, "FOURTR");
    need(b, count, "FOURTR");
    need(amp, count, "FOURTR");
    need(phase, count, "FOURTR");
    for (long k = 0; k < count; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        a[kk] = b[kk] = amp[kk] = phase[kk] = 0.0f;
    }
    a0 = 0.0f;
    if (no_length) {
        write(6, msg::ERR_FOURTR_LENGTH);
        return;
    }
    const double h = dt;
    auto yv = [&y](long i) { return static_cast<double>(y[static_cast<std::size_t>(i)]); };
    for (long k = 0; k < count; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        const double wk = w[kk];
        auto c = [&](long i) { return std::cos(wk * static_cast<double>(t[static_cast<std::size_t>(i)])); };
        auto s = [&](long i) { return std::sin(wk * static_cast<double>(t[static_cast<std::size_t>(i)])); };
        double sa = 0.0;
        double sb = 0.0;
        if (method == 1) {
            for (long i = 0; i + 1 < n; ++i) {
                const double ym = yv(i) + yv(i + 1);
                sa += h / 4.0 * (c(i) + c(i + 1)) * ym;
                sb += h / 4.0 * (s(i) + s(i + 1)) * ym;
            }
        } else if (method == 2) {
            sa = simpson(n, h, [&](long i) { return c(i) * yv(i); });
            sb = simpson(n, h, [&](long i) { return s(i) * yv(i); });
        }
        const auto ak = static_cast<float>(2.0 * sa / tr);
        const auto bk = static_cast<float>(2.0 * sb / tr);
        a[kk] = ak;
        b[kk] = bk;
        amp[kk] = std::sqrt(ak * ak + bk * bk);
        phase[kk] = std::atan2(bk, ak);
    }
    double sum = 0.0;
    for (long i = 0; i + 1 < n; ++i) sum += h / 2.0 * (yv(i) + yv(i + 1));
    a0 = static_cast<float>(2.0 / tr * sum);
}

}  // namespace zeview::core
