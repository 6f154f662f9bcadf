// autocov.cpp: the autocovariance of a series about a centre over a range of lags.
//
// R(k) = (1/n) sum_{i=1}^{n-k} u(i) u(i+k), the biased estimator (divisor n at every lag).
// Short work is summed directly; otherwise by the correlation theorem in blocks: a block A
// of B samples and the window C of the B + maxlag samples from the same start give
// sum_i A(i) C(i+k) = IFFT(conj(FFT A) FFT C)(k) for k <= maxlag without wrap-around when
// the FFT length is at least B + maxlag. Both real blocks go through one complex FFT
// (Z = A + iC), the spectra of the blocks are summed, and one inverse FFT gives R. Cost
// n log(FFT length), memory of two FFT lengths.
#include <algorithm>
#include <cmath>
#include <complex>
#include <span>
#include <numbers>
#include <vector>

#include "core/timeseries.hpp"

namespace zeview::core {
namespace {

using cplx = std::complex<double>;

// In-place radix-2 FFT of a power-of-two length; inverse without the 1/N.
void fft(std::vector<cplx>& a, bool inverse) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Twiddles of the largest stage, read with a stride by the smaller ones.
    std::vector<cplx> tw(n / 2);
    const double sign = inverse ? 1.0 : -1.0;
    for (std::size_t k = 0; k < n / 2; ++k) {
        const double ang = sign * 2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n);
        tw[k] = cplx(std::cos(ang), std::sin(ang));
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::size_t half = len / 2, stride = n / len;
        for (std::size_t i = 0; i < n; i += len) {
            for (std::size_t k = 0; k < half; ++k) {
                const cplx v = a[i + k + half] * tw[k * stride];
                a[i + k + half] = a[i + k] - v;
                a[i + k] += v;
            }
        }
    }
}

std::size_t pow2_at_least(std::size_t n) {
    std::size_t p = 1;
    while (p < n) p <<= 1;
    return p;
}

// The whole series at once (N >= n + maxlag): the power spectrum |X|^2 of the real series
// padded to N, by a complex FFT of N/2 points of the even and odd samples, and back by
// another N/2-point FFT that yields the even and odd lags as real and imaginary parts.
template <class U>
void self_correlation(std::size_t n, std::size_t N, const U& u, std::size_t lags, std::vector<double>& r) {
    const std::size_t M = N / 2;
    std::vector<cplx> z(M);
    for (std::size_t j = 0; j < M; ++j) {
        const std::size_t e = 2 * j, o = e + 1;
        z[j] = cplx(e < n ? u(e) : 0.0, o < n ? u(o) : 0.0);
    }
    fft(z, false);
    // X(k) = (Z(k) + conj Z(M-k))/2 - i/2 W^k (Z(k) - conj Z(M-k)), W = exp(-2 pi i/N); the
    // power P(k) = |X(k)|^2 for k = 0..M, with P(N-k) = P(k).
    std::vector<double> P(M + 1);
    const double step = -2.0 * std::numbers::pi / static_cast<double>(N);
    for (std::size_t k = 0; k <= M; ++k) {
        const cplx zk = z[k % M], zm = std::conj(z[(M - k) % M]);
        const cplx x = (zk + zm) * 0.5 + cplx(0.0, -0.5) * std::polar(1.0, step * static_cast<double>(k)) * (zk - zm);
        P[k] = std::norm(x);
    }
    // r(2j) + i r(2j+1) = (1/N) IFFT_M of (P(k) + P(k+M)) + i (P(k) - P(k+M)) exp(2 pi i k/N),
    // P(k+M) = P(M-k).
    for (std::size_t k = 0; k < M; ++k) {
        const double a = P[k], b = P[M - k];
        z[k] = cplx(a + b, 0.0) + cplx(0.0, 1.0) * std::polar(1.0, -step * static_cast<double>(k)) * (a - b);
    }
    fft(z, true);
    for (std::size_t k = 0; k < lags; ++k) {
        const cplx v = z[k / 2];
        r[k] = (k % 2 == 0 ? v.real() : v.imag()) / static_cast<double>(N) / static_cast<double>(n);
    }
}

template <class T>
void autocov(std::span<const T> x, double centre, int maxlag, std::vector<double>& r) {
    const std::size_t n = x.size();
    r.assign(static_cast<std::size_t>(std::max(maxlag, -1) + 1), 0.0);
    if (n == 0 || maxlag < 0) return;
    const std::size_t lags = std::min(static_cast<std::size_t>(maxlag), n - 1) + 1;
    const auto u = [&](std::size_t i) { return static_cast<double>(x[i]) - centre; };

    if (static_cast<double>(n) * static_cast<double>(lags) <= 4.0e6) {
        for (std::size_t k = 0; k < lags; ++k) {
            double s = 0.0;
            for (std::size_t i = 0; i + k < n; ++i) s += u(i) * u(i + k);
            r[k] = s / static_cast<double>(n);
        }
        return;
    }

    const std::size_t L = lags - 1;
    const std::size_t N = pow2_at_least(std::max<std::size_t>(2 * (L + 1), std::min<std::size_t>(n + L, 1U << 18)));
    const std::size_t B = N - L;  // samples of one block
    if (B >= n) {
        self_correlation(n, N, u, lags, r);
        return;
    }
    std::vector<cplx> z(N), sum(N, cplx(0.0, 0.0));
    for (std::size_t start = 0; start < n; start += B) {
        const std::size_t na = std::min(B, n - start), nc = std::min(B + L, n - start);
        for (std::size_t i = 0; i < N; ++i) {
            const double a = i < na ? u(start + i) : 0.0, c = i < nc ? u(start + i) : 0.0;
            z[i] = cplx(a, c);
        }
        fft(z, false);
        // A(k) = (Z(k) + conj Z(N-k))/2, C(k) = (Z(k) - conj Z(N-k))/(2i); conj(A) C summed.
        for (std::size_t k = 0; k <= N / 2; ++k) {
            const std::size_t m = (N - k) % N;
            const cplx zk = z[k], zm = z[m];
            const cplx ak = (zk + std::conj(zm)) * 0.5, ck = (zk - std::conj(zm)) * cplx(0.0, -0.5);
            const cplx am = (zm + std::conj(zk)) * 0.5, cm = (zm - std::conj(zk)) * cplx(0.0, -0.5);
            sum[k] += std::conj(ak) * ck;
            if (m != k) sum[m] += std::conj(am) * cm;
        }
    }
    fft(sum, true);
    for (std::size_t k = 0; k < lags; ++k) r[k] = sum[k].real() / static_cast<double>(N) / static_cast<double>(n);
}

}  // namespace

void AutoCovarianceLags(std::span<const float> x, double centre, int maxlag, std::vector<double>& r) {
    autocov(x, centre, maxlag, r);
}

void AutoCovarianceLags(std::span<const double> x, double centre, int maxlag, std::vector<double>& r) {
    autocov(x, centre, maxlag, r);
}

}  // namespace zeview::core
