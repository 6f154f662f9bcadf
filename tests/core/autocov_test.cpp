// The autocovariance over a range of lags: the FFT sums of a long record equal the direct
// sums of the definition, and the whole-record form keeps its biased estimator.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <span>
#include <vector>

#include "core/timeseries.hpp"

namespace zeview::core {
namespace {

TEST(Autocovariance, FftSumsEqualDirectSums) {
    std::mt19937 gen(7);
    std::normal_distribution<double> g;
    std::vector<float> x(60000);
    double prev = 0;
    for (float& v : x) v = static_cast<float>(prev = 0.9 * prev + g(gen));
    std::vector<double> fast;
    AutoCovarianceLags(x, 0.1, 300, fast);  // 60000 x 301 lags: the FFT path
    for (const int k : {0, 1, 17, 300}) {
        double s = 0;
        for (std::size_t i = 0; i + static_cast<std::size_t>(k) < x.size(); ++i) s += (x[i] - 0.1) * (x[i + static_cast<std::size_t>(k)] - 0.1);
        EXPECT_NEAR(fast[static_cast<std::size_t>(k)], s / 60000.0, 1e-9 * std::fabs(fast[0])) << k;
    }
}

TEST(Autocovariance, BlocksOfALongRecordSumAsOne) {
    // 600000 samples and 100 lags: several blocks, their spectra summed.
    std::vector<float> x(600000);
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = static_cast<float>(std::sin(0.01 * static_cast<double>(i * i % 1000)));
    std::vector<double> fast;
    AutoCovarianceLags(x, -0.2, 100, fast);
    for (const int k : {0, 3, 99, 100}) {
        double s = 0;
        for (std::size_t i = 0; i + static_cast<std::size_t>(k) < x.size(); ++i) s += (x[i] + 0.2) * (x[i + static_cast<std::size_t>(k)] + 0.2);
        EXPECT_NEAR(fast[static_cast<std::size_t>(k)], s / 600000.0, 1e-9 * std::fabs(fast[0])) << k;
    }
}

TEST(Autocovariance, BlocksOfAVeryLongRecordWithFewLags) {
    // 1.2 million samples and 50 lags: blocks of a fast length, far shorter than the record.
    std::vector<double> x(1200000);
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> g(-1.0, 1.0);
    double prev = 0;
    for (double& v : x) v = prev = 0.7 * prev + g(gen);
    std::vector<double> fast;
    AutoCovarianceLags(std::span<const double>(x), 0.05, 50, fast);
    ASSERT_EQ(fast.size(), 51U);
    for (const int k : {0, 1, 25, 50}) {
        double s = 0;
        for (std::size_t i = 0; i + static_cast<std::size_t>(k) < x.size(); ++i) s += (x[i] - 0.05) * (x[i + static_cast<std::size_t>(k)] - 0.05);
        EXPECT_NEAR(fast[static_cast<std::size_t>(k)], s / 1200000.0, 1e-9 * std::fabs(fast[0])) << k;
    }
}

TEST(Autocovariance, ShortRecordDirectly) {
    // (1, 2, 3) about 2: R = (2/3, 0, -1/3), lags past the record 0.
    std::vector<double> r;
    AutoCovarianceLags(std::vector<float>{1, 2, 3}, 2.0, 4, r);
    ASSERT_EQ(r.size(), 5U);
    EXPECT_NEAR(r[0], 2.0 / 3.0, 1e-15);
    EXPECT_NEAR(r[1], 0.0, 1e-15);
    EXPECT_NEAR(r[2], -1.0 / 3.0, 1e-15);
    EXPECT_EQ(r[4], 0.0);
}

}  // namespace
}  // namespace zeview::core
