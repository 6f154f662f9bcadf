// autocov.cpp: the autocovariance of a series about a centre over a range of lags.
//
// R(k) = (1/n) sum_{i=1}^{n-k} u(i) u(i+k), the biased estimator (divisor n at every lag).
// Short work is summed directly; otherwise by the correlation theorem through FFTW's real
// transforms: the record whole (R = IFFT |FFT u|^2 with u padded to at least n + maxlag, no
// wrap-around) unless it is long against the lags, then in blocks: a block A of B samples
// and the window C of the B + maxlag samples from the same start give sum_i A(i) C(i+k) =
// IFFT(conj(FFT A) FFT C)(k) for k <= maxlag; the spectra of the blocks are summed and one
// inverse FFT gives R. The transform lengths have only the factors 2, 3, 5 and 7 (FFTW's
// fast lengths), so padding adds a few per cent, not up to a doubling. Cost n log(FFT
// length), memory of one FFT length (whole) or four block lengths.
#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <new>
#include <span>
#include <vector>

#include "core/timeseries.hpp"

namespace zeview::core {
namespace {

// An array from fftw_malloc (aligned for FFTW's vector code), freed with the object.
template <class T>
class FftwArray {
public:
    explicit FftwArray(std::size_t n) : p_(static_cast<T*>(fftw_malloc(sizeof(T) * std::max<std::size_t>(n, 1)))) {
        if (p_ == nullptr) throw std::bad_alloc();
    }
    ~FftwArray() { fftw_free(p_); }
    FftwArray(const FftwArray&) = delete;
    FftwArray& operator=(const FftwArray&) = delete;
    T* get() const { return p_; }
    T& operator[](std::size_t i) const { return p_[i]; }

private:
    T* p_;
};

// A plan destroyed with the object.
class FftwPlan {
public:
    explicit FftwPlan(fftw_plan p) : p_(p) {
        if (p_ == nullptr) throw std::bad_alloc();
    }
    ~FftwPlan() { fftw_destroy_plan(p_); }
    FftwPlan(const FftwPlan&) = delete;
    FftwPlan& operator=(const FftwPlan&) = delete;
    fftw_plan get() const { return p_; }

private:
    fftw_plan p_;
};

// The smallest length >= n whose only prime factors are 2, 3, 5 and 7.
std::size_t fast_length(std::size_t n) {
    for (std::size_t m = std::max<std::size_t>(n, 1);; ++m) {
        std::size_t r = m;
        for (const std::size_t f : {2U, 3U, 5U, 7U}) {
            while (r % f == 0) r /= f;
        }
        if (r == 1) return m;
    }
}

using cplx = std::complex<double>;

// FFTW takes int lengths: a longer transform cannot be planned, as memory could not hold it.
int as_length(std::size_t n) {
    if (n > (1U << 30)) throw std::bad_alloc();
    return static_cast<int>(n);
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
    const auto spectrum = [](const fftw_complex& z) { return cplx(z[0], z[1]); };
    // Blocks bound the memory of a long record with few lags; when a block would hold a
    // good part of the record anyway, the whole record goes at once (two transforms).
    const std::size_t nb = fast_length(std::max<std::size_t>(2 * (L + 1), std::min<std::size_t>(n + L, 1U << 18)));
    if (n + L <= 4 * nb) {
        // The power spectrum of the record padded to N >= n + L, in place, back to the lags.
        const std::size_t N = fast_length(n + L), H = N / 2 + 1;
        const int len = as_length(N);
        FftwArray<double> buf(2 * H);
        auto* z = reinterpret_cast<fftw_complex*>(buf.get());
        const FftwPlan forward(fftw_plan_dft_r2c_1d(len, buf.get(), z, FFTW_ESTIMATE));
        const FftwPlan inverse(fftw_plan_dft_c2r_1d(len, z, buf.get(), FFTW_ESTIMATE));
        for (std::size_t i = 0; i < N; ++i) buf[i] = i < n ? u(i) : 0.0;
        fftw_execute(forward.get());
        for (std::size_t k = 0; k < H; ++k) {
            z[k][0] = std::norm(spectrum(z[k]));
            z[k][1] = 0.0;
        }
        fftw_execute(inverse.get());
        for (std::size_t k = 0; k < lags; ++k) r[k] = buf[k] / static_cast<double>(N) / static_cast<double>(n);
        return;
    }
    const std::size_t N = nb;
    const std::size_t B = N - L;  // samples of one block
    const std::size_t H = N / 2 + 1;  // the half spectrum of a real series
    const int len = as_length(N);
    FftwArray<double> a(N), c(N);
    FftwArray<fftw_complex> fa(H), fc(H);
    const FftwPlan forward(fftw_plan_dft_r2c_1d(len, a.get(), fa.get(), FFTW_ESTIMATE));
    const FftwPlan inverse(fftw_plan_dft_c2r_1d(len, fa.get(), a.get(), FFTW_ESTIMATE));
    std::vector<cplx> sum(H, cplx(0.0, 0.0));
    for (std::size_t start = 0; start < n; start += B) {
        const std::size_t na = std::min(B, n - start), nc = std::min(B + L, n - start);
        for (std::size_t i = 0; i < N; ++i) {
            a[i] = i < na ? u(start + i) : 0.0;
            c[i] = i < nc ? u(start + i) : 0.0;
        }
        fftw_execute_dft_r2c(forward.get(), a.get(), fa.get());
        fftw_execute_dft_r2c(forward.get(), c.get(), fc.get());
        for (std::size_t k = 0; k < H; ++k) sum[k] += std::conj(spectrum(fa[k])) * spectrum(fc[k]);
    }
    for (std::size_t k = 0; k < H; ++k) {
        fa[k][0] = sum[k].real();
        fa[k][1] = sum[k].imag();
    }
    fftw_execute(inverse.get());
    for (std::size_t k = 0; k < lags; ++k) r[k] = a[k] / static_cast<double>(N) / static_cast<double>(n);
}

}  // namespace

void AutoCovarianceLags(std::span<const float> x, double centre, int maxlag, std::vector<double>& r) {
    autocov(x, centre, maxlag, r);
}

void AutoCovarianceLags(std::span<const double> x, double centre, int maxlag, std::vector<double>& r) {
    autocov(x, centre, maxlag, r);
}

}  // namespace zeview::core
