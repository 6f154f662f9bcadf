// smoothing.cpp: SMOOTH, SMOOTHW and LSPolyFit, least-squares smoothing and fitting of
// low-order polynomials.
#include "core/smoothing.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/fio.hpp"
#include "core/messages.hpp"
#include "core/span_check.hpp"
#include "core/vecmat.hpp"

namespace zeview::core {

using detail::need;

namespace {

// Dot product of five weights with five consecutive values.
float dot5(const std::array<float, 5>& c, const float* v) {
    return c[0] * v[0] + c[1] * v[1] + c[2] * v[2] + c[3] * v[3] + c[4] * v[4];
}

// Point j of the last five, mirrored: weights c applied to W(N), W(N-1), ..., W(N-4).
float dot5_back(const std::array<float, 5>& c, const float* last) {
    return c[0] * last[0] + c[1] * last[-1] + c[2] * last[-2] + c[3] * last[-3] + c[4] * last[-4];
}

constexpr long kMaxWindow = 1000000;  // a window beyond this is a typing error

}  // namespace

void SMOOTH(std::span<float> y, std::span<float> w, int mode) {
    const long n = static_cast<long>(y.size());
    need(w, n, "SMOOTH");
    std::copy(y.begin(), y.end(), w.begin());
    const float* v = w.data();
    if (mode == 1) {
        if (n < 3) return;
        y[0] = (5.0f * v[0] + 2.0f * v[1] - v[2]) / 6.0f;
        for (long i = 1; i < n - 1; ++i) y[i] = (v[i - 1] + v[i] + v[i + 1]) / 3.0f;
        y[n - 1] = (5.0f * v[n - 1] + 2.0f * v[n - 2] - v[n - 3]) / 6.0f;
        return;
    }
    if (mode != 2 && mode != 3) return;
    if (n < 5) return;
    // Interior: the quadratic and the cubic through five points agree at the centre.
    constexpr std::array<float, 5> inner{-3.0f, 12.0f, 17.0f, 12.0f, -3.0f};
    for (long i = 2; i < n - 2; ++i) y[i] = dot5(inner, v + i - 2) / 35.0f;
    const float* last = v + n - 1;
    if (mode == 2) {
        constexpr std::array<float, 5> p1{31.0f, 9.0f, -3.0f, -5.0f, 3.0f};
        constexpr std::array<float, 5> p2{9.0f, 13.0f, 12.0f, 6.0f, -5.0f};
        y[0] = dot5(p1, v) / 35.0f;
        y[1] = dot5(p2, v) / 35.0f;
        y[n - 2] = dot5_back(p2, last) / 35.0f;
        y[n - 1] = dot5_back(p1, last) / 35.0f;
    } else {
        constexpr std::array<float, 5> p1{69.0f, 4.0f, -6.0f, 4.0f, -1.0f};
        constexpr std::array<float, 5> p2{2.0f, 27.0f, 12.0f, -8.0f, 2.0f};
        y[0] = dot5(p1, v) / 70.0f;
        y[1] = dot5(p2, v) / 35.0f;
        y[n - 2] = dot5_back(p2, last) / 35.0f;
        y[n - 1] = dot5_back(p1, last) / 70.0f;
    }
}

void SMOOTHW(std::span<float> y, std::span<float> w, int nw) {
    const long n = static_cast<long>(y.size());
    need(w, n, "SMOOTHW");
    std::copy(y.begin(), y.end(), w.begin());
    if (n < 1 || nw <= 4) return;
    if (nw > kMaxWindow) {
        write(6, msg::ERR_SMOOTHW_WINDOW, kMaxWindow);
        return;
    }
    const long half = (nw + 1) / 2;
    const long lo = -(half - 1);
    const long hi = nw - half;
    // The value at offset 0 of the fitted cubic is a fixed weighting of the window values:
    // weight(t) = sum_k z(k) s^k with N z = e1, N the normal matrix of the powers of s.
    // The offsets are scaled to s = t / smax, which leaves the value at 0 unchanged and
    // keeps the normal matrix well conditioned for long windows.
    const double smax = static_cast<double>(std::max(-lo, hi));
    std::array<double, 16> nm{};
    for (long t = lo; t <= hi; ++t) {
        const double s = static_cast<double>(t) / smax;
        std::array<double, 7> p{1.0, s, s * s, s * s * s, 0.0, 0.0, 0.0};
        p[4] = p[3] * s;
        p[5] = p[4] * s;
        p[6] = p[5] * s;
        for (int j = 0; j < 4; ++j) {
            for (int k = 0; k < 4; ++k) nm[static_cast<std::size_t>(k * 4 + j)] += p[static_cast<std::size_t>(j + k)];
        }
    }
    std::array<int, 4> ipvt{};
    std::array<double, 4> z{1.0, 0.0, 0.0, 0.0};
    if (LUFACTD(4, 4, nm, ipvt) != 0 || LUSOLVD(4, 4, nm, ipvt, z) != 0) return;
    std::vector<double> weight(static_cast<std::size_t>(nw));
    for (long t = lo; t <= hi; ++t) {
        const double s = static_cast<double>(t) / smax;
        weight[static_cast<std::size_t>(t - lo)] = z[0] + s * (z[1] + s * (z[2] + s * z[3]));
    }
    // Sums of the weights from the first offset on, for the samples beyond either end.
    std::vector<double> cum(static_cast<std::size_t>(nw) + 1, 0.0);
    for (std::size_t k = 0; k < weight.size(); ++k) cum[k + 1] = cum[k] + weight[k];
    auto wsum = [&](long t0, long t1) {  // weights of the offsets t0..t1
        if (t1 < t0) return 0.0;
        return cum[static_cast<std::size_t>(t1 - lo + 1)] - cum[static_cast<std::size_t>(t0 - lo)];
    };
    for (long i = 0; i < n; ++i) {
        const long t0 = std::max(lo, -i);         // first offset inside the series
        const long t1 = std::min(hi, n - 1 - i);  // last offset inside the series
        const auto at = [](long k) { return static_cast<std::size_t>(k); };
        double sum = wsum(lo, std::min(t0 - 1, hi)) * w[0] + wsum(std::max(t1 + 1, lo), hi) * w[at(n - 1)];
        for (long t = t0; t <= t1; ++t) sum += weight[at(t - lo)] * w[at(i + t)];
        y[static_cast<std::size_t>(i)] = static_cast<float>(sum);
    }
}

void LSPolyFit(std::span<const float> x, std::span<const float> y, int ifit, std::span<float> c,
               int& ier) {
    ier = 0;
    if (ifit < 1 || ifit > 5) {
        write(6, msg::ERR_LSPOLYFIT, ifit);
        ier = 1;
        return;
    }
    const long n = static_cast<long>(x.size());
    need(y, n, "LSPolyFit");
    const auto at = [](int k) { return static_cast<std::size_t>(k); };
    const int p0 = ifit <= 3 ? 0 : 1;
    const int m = ifit <= 3 ? ifit + 1 : ifit - 2;
    need(c, m, "LSPolyFit");
    // Sums of the powers carried in double; the system is solved as the single-precision
    // routine does it.
    std::array<double, 16> a{};
    std::array<double, 4> b{};
    for (long i = 0; i < n; ++i) {
        const double xi = x[static_cast<std::size_t>(i)];
        std::array<double, 9> pw{};
        pw[0] = 1.0;
        for (int k = 1; k < 9; ++k) pw[at(k)] = pw[at(k - 1)] * xi;
        // Basis x^(p0 + j): A(j, k) sums x^(2 p0 + j + k), B(j) sums x^(p0 + j) y.
        for (int j = 0; j < m; ++j) {
            for (int k = 0; k < m; ++k) a[at(k * m + j)] += pw[at(2 * p0 + j + k)];
            b[at(j)] += pw[at(p0 + j)] * y[static_cast<std::size_t>(i)];
        }
    }
    std::array<float, 16> af{};
    std::array<float, 4> bf{};
    for (int k = 0; k < m * m; ++k) af[at(k)] = static_cast<float>(a[at(k)]);
    for (int k = 0; k < m; ++k) bf[at(k)] = static_cast<float>(b[at(k)]);
    GAUSS_ELIM(af, bf, m, ier);
    if (ier != 0) return;
    for (int k = 0; k < m; ++k) c[at(k)] = bf[at(k)];
}

}  // namespace zeview::core
