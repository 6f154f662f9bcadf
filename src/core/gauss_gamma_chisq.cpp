// gauss_gamma_chisq.cpp: Gauss-Legendre points and weights, the gamma function by table
// interpolation, and the chi-square probability density.
#include <array>
#include <cmath>
#include <numbers>

#include "core/files.hpp"
#include "core/interpolation.hpp"
#include "core/messages.hpp"
#include "core/span_check.hpp"

namespace zeview::core {

namespace {

// Tables have one row more than this so that row n is indexed by n directly; row 0 stays zero.
constexpr int kMaxGaussPoints = 30;

// Nodes t (outermost first, positive) and weights w of the n-point rules, n = 1..30,
// rounded to single precision. Built once by Newton's iteration on P_n from Tricomi's
// estimate cos(pi (i - 1/4) / (n + 1/2)), with w = 2 / ((1 - t^2) P_n'(t)^2)
// (Abramowitz and Stegun, Handbook of Mathematical Functions, 25.4.29).
struct GaussTable {
    // 15 columns are the (30 + 1) / 2 nonnegative nodes of the largest rule; GLQ0 mirrors them for
    // the negative half.
    std::array<std::array<float, 15>, kMaxGaussPoints + 1> t{};
    std::array<std::array<float, 15>, kMaxGaussPoints + 1> w{};
    GaussTable() {
        for (int n = 1; n <= kMaxGaussPoints; ++n) {
            for (int i = 1; i <= (n + 1) / 2; ++i) {
                double z = std::cos(std::numbers::pi * (i - 0.25) / (n + 0.5));
                double dp = 1.0;
                for (int it = 0; it < 100; ++it) {
                    double p0 = 1.0;
                    double p1 = z;
                    // The three-term recurrence leaves P_n(z) in p1 and P_{n-1}(z) in p0.
                    for (int j = 2; j <= n; ++j) {
                        const double p2 = ((2.0 * j - 1.0) * z * p1 - (j - 1.0) * p0) / j;
                        p0 = p1, p1 = p2;
                    }
                    // P_n'(z) = n (z P_n - P_{n-1}) / (z^2 - 1); the value from the last iteration
                    // is reused for the weight below. For n = 2, z goes from cos(0.3 pi), about
                    // 0.588, to 1/sqrt(3), about 0.577, with weight 1.
                    dp = n * (z * p1 - p0) / (z * z - 1.0);
                    const double dz = p1 / dp;
                    z -= dz;
                    if (std::abs(dz) < 1e-16) break;
                }
                const bool middle = 2 * i == n + 1;
                // For odd n the middle root is set to exactly zero rather than kept as a tiny
                // Newton residual.
                if (middle) z = 0.0;
                const auto row = static_cast<std::size_t>(n);
                const auto col = static_cast<std::size_t>(i) - 1;
                t[row][col] = static_cast<float>(z);
                w[row][col] = static_cast<float>(2.0 / ((1.0 - z * z) * dp * dp));
            }
        }
    }
};

// A function-local static, built once on the first call.
const GaussTable& gauss_table() {
    static const GaussTable table;
    return table;
}

// Gamma(k/10), k = 1..100, at the single-precision abscissae, in single precision.
struct GammaTable {
    std::array<float, 100> x{};
    std::array<float, 100> g{};
    GammaTable() {
        for (std::size_t k = 0; k < 100; ++k) {
            x[k] = static_cast<float>(static_cast<double>(k + 1) / 10.0);
            g[k] = static_cast<float>(std::tgamma(static_cast<double>(k + 1) / 10.0));
        }
    }
};

}  // namespace

// Writes x in ascending order, pairing entry i with n - 1 - i (x[0] is minus the outermost node)
// and giving both the same weight. n above 30 stops the run; n below 1 writes nothing.
void GLQ0(int n, std::span<float> x, std::span<float> w) {
    if (n > kMaxGaussPoints) STOPRUN(1, "GLQ0: N > NMAX = 30");
    if (n < 1) return;
    detail::need(x, n, "GLQ0");
    detail::need(w, n, "GLQ0");
    const GaussTable& g = gauss_table();
    const auto nz = static_cast<std::size_t>(n);
    for (std::size_t i = 0; i < (nz + 1) / 2; ++i) {
        const float t = g.t[nz][i];
        x[i] = -t;
        x[nz - 1 - i] = t;
        w[i] = w[nz - 1 - i] = g.w[nz][i];
    }
    if (n % 2 == 1) x[nz / 2] = 0.0f;
}

float GAMMAF(float x) {
    static const GammaTable table;
    // Arguments outside the table are clamped to its ends, Gamma(0.1) and Gamma(10), rather than
    // computed.
    if (x <= 0.1f) return table.g.front();
    if (x >= 10.0f) return table.g.back();
    std::array<float, 100> slopes{};
    const std::array<float, 1> xi{x};
    std::array<float, 1> yi{};
    std::array<float, 1> ypi{};
    int ier = 0;
    INTERPT(table.x, table.g, slopes, xi, yi, ypi, ier);
    return yi[0];
}

// f(x; n) = (x/2)^(n/2 - 1) e^(-x/2) / (2 Gamma(n/2)). For n = 2 that is e^(-x/2) / 2; n outside
// 1..40 stops the run.
float CHISQPDF(float x, int n) {
    static const auto half_gamma = [] {
        std::array<double, 41> g{};
        for (std::size_t k = 1; k <= 40; ++k) {
            // Each value is rounded through float before it is stored in the double table.
            g[k] = static_cast<float>(std::tgamma(static_cast<double>(k) / 2.0));
        }
        return g;
    }();
    if (n < 1 || n > 40) STOPRUN(1, msg::GAMMA_RANGE);
    const auto g = static_cast<float>(half_gamma[static_cast<std::size_t>(n)]);
    const float half = 0.5f * static_cast<float>(n);
    return std::pow(0.5f * x, half - 1.0f) / (2.0f * g) * std::exp(-0.5f * x);
}

}  // namespace zeview::core
