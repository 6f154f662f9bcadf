// The statistics library on its worked examples: numbers worked by hand from the
// definitions (the ten-sample series, the four-peak cluster, the sampled sine, medians,
// modes, running means, the envelope cut-off), the refusals with their exact lines, and a
// long narrow-band Gaussian record against the Rayleigh values of its peak averages.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

#include "core/fio.hpp"
#include "stats/series.hpp"

namespace zeview::stats {
namespace {

const std::vector<float> kX{0, 2, 1, -1, -3, -2, 1, 4, 0.5F, -0.5F};
const std::vector<float> kT{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

TEST(SeriesStats, WorkedSeries) {
    float mean = 0, lo = 0, hi = 0, var = 0, fwd = 0, rms = 0;
    int st = -1;
    CalcMean(kX, mean);
    CalcMinMax(kX, lo, hi);
    CalcSumSqDev(kX, 0.2F, var);
    CalcForwardTrapz(kT, kX, fwd);
    CalcRMS(kT, kX, 0.0F, rms, st);
    EXPECT_NEAR(mean, 0.2F, 1e-6);
    EXPECT_EQ(lo, -3.0F);
    EXPECT_EQ(hi, 4.0F);
    EXPECT_NEAR(var, 36.1 / 9.0, 1e-5);
    EXPECT_NEAR(fwd, 0.25F, 1e-6);
    EXPECT_NEAR(rms, std::sqrt(36.375 / 9.0), 1e-5);  // sum of the trapezoids 36.375 over 9
    EXPECT_EQ(st, 0);

    CrossingWork w;
    float top = 0, bot = 0, amp = 0;
    // Crossings (1, 4, 7, 10): extremes 2, -3, 4; maxima (4, 2), minima (-3), status 2.
    struct Case { int n; float top, bot, amp; };
    for (const Case c : {Case{3, 4.0F, 0.0F, 4.0F}, Case{1, 3.0F, -3.0F, 3.0F}}) {
        CalcLevelCrossings(c.n, kX, 0.0F, top, bot, amp, w, st);
        EXPECT_EQ(top, c.top) << c.n;
        EXPECT_EQ(bot, c.bot) << c.n;
        EXPECT_EQ(amp, c.amp) << c.n;
        EXPECT_EQ(st, 2);
    }
    EXPECT_EQ(w.crossings, (std::vector<int>{0, 3, 6, 9}));

    float up = 0, pk = 0;
    CalcUpcrossPeaks(kT, kX, 0.0F, up, pk, st);
    EXPECT_NEAR(up, -0.7F, 1e-6);
    EXPECT_NEAR(pk, -1.0F / 6.0F, 1e-6);
    EXPECT_EQ(st, 0);
}

TEST(SeriesStats, EdgeCases) {
    const std::vector<float> above{1, 2, 3, 2, 1};
    CrossingWork w;
    float top = 0, bot = 0, amp = 9, up = 0, pk = 0, m = 7.0F, rms = 5.0F;
    int st = 0;
    CalcLevelCrossings(3, above, 0.0F, top, bot, amp, w, st);
    EXPECT_EQ(st, 1);
    EXPECT_EQ(top, 0.0F);
    EXPECT_EQ(bot, 0.0F);
    EXPECT_EQ(amp, 0.0F);
    CalcUpcrossPeaks(kT, above, 0.0F, up, pk, st);
    EXPECT_EQ(st, 1);
    EXPECT_EQ(up, 0.0F);
    // Times that stand still: no forward step.
    const std::vector<float> same(5, 3.0F);
    CalcForwardTrapz(same, above, m);
    EXPECT_EQ(m, 7.0F);
    CalcRMS(same, above, 0.0F, rms, st);
    EXPECT_EQ(rms, 0.0F);
    EXPECT_EQ(st, 1);
    // 40 crests and troughs give status 0, 39 give 2.
    for (const int half : {80, 78}) {
        std::vector<float> x;
        for (int i = 0; i < half + 1; ++i) x.push_back(i % 2 == 0 ? 1.0F : -1.0F);
        CalcLevelCrossings(3, x, 0.0F, top, bot, amp, w, st);
        EXPECT_EQ(st, half == 80 ? 0 : 2) << half;
    }
    float lo = 0, hi = 0, var = 1;
    CalcMinMax(std::vector<float>{2.5F}, lo, hi);
    EXPECT_EQ(lo, 2.5F);
    EXPECT_EQ(hi, 2.5F);
    CalcSumSqDev({}, 0.0F, var);
    EXPECT_EQ(var, 0.0F);
}

TEST(Peaks, SampledSineGivesEightPeaks) {
    std::vector<float> x;
    for (int i = 1; i <= 100; ++i) x.push_back(static_cast<float>(std::sin(2.0 * std::numbers::pi * (i - 0.5) / 20.0)));
    PeakList all, bot, top;
    GetPeaks(std::vector<int>{100}, 100, x, 0.0F, 0, all, bot, top);
    ASSERT_EQ(all.count(), 8);
    EXPECT_EQ(bot.count(), 4);
    EXPECT_EQ(top.count(), 4);
    // A trough first: the first half-cycle opens at s = 11 (samples 15 and 16 lie equally far).
    EXPECT_TRUE(all.location[0][1] == 15 || all.location[0][1] == 16);
    EXPECT_EQ(bot.location[0], all.location[0]);
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(all.value[static_cast<std::size_t>(k)], 0.98769, 1e-5) << k;
    for (int k = 0; k < 4; ++k) {
        EXPECT_LT(bot.value[static_cast<std::size_t>(k)], 0.0F);
        EXPECT_GT(top.value[static_cast<std::size_t>(k)], 0.0F);
    }
}

TEST(Peaks, RecordsWithoutCrossingsAndTrace) {
    // Three records of which the second never crosses; x(mp = 6, 3).
    const std::vector<float> x{1, -1, 1, -1, 1, -1, 5, 5, 5, 5, 5, 5, -1, 2, -3, 4, -5, 6};
    PeakList all, bot, top;
    GetPeaks(std::vector<int>{6, 6, 6}, 6, x, 0.0F, 0, all, bot, top);
    ASSERT_GT(all.count(), 0);
    for (const auto& loc : all.location) EXPECT_NE(loc[0], 2);
    EXPECT_EQ(all.location.back()[0], 3);
    EXPECT_EQ(all.count(), bot.count() + top.count());
}

TEST(Peaks, AverageOfHighestWithClusters) {
    PeakList p;
    p.value = {5, 4, 6, 3};
    p.location = {{{1, 100}}, {{1, 105}}, {{1, 110}}, {{1, 115}}};
    float v = 0, ci = 0;
    CalcPeakAvgN(1, 0, p, 1.0F, 10, 1.0F, 0, v, ci);
    EXPECT_FLOAT_EQ(v, 4.5F);
    EXPECT_NEAR(ci * ci, 0.109375, 1e-6);  // one cluster: (R0 + R1) / 4
    CalcPeakAvgN(1, 0, p, 1.0F, 0, 1.0F, 0, v, ci);
    EXPECT_NEAR(ci * ci, 0.3125, 1e-6);    // four clusters: R0 / 4
    // Selections: 10 peaks, N = 3 take 3; 11 take 4; 7 with N = 2 take 4 (top of -fact values).
    struct Case { int np, n, take; };
    for (const Case c : {Case{10, 3, 3}, Case{11, 3, 4}, Case{7, 2, 4}}) {
        PeakList q;
        for (int i = 0; i < c.np; ++i) {
            q.value.push_back(static_cast<float>(i + 1));
            q.location.push_back({1, 10 * i});
        }
        CalcPeakAvgN(c.n, 1, q, 1.0F, 0, 0.0F, 0, v, ci);
        double expect = 0;
        for (int k = 0; k < c.take; ++k) expect += c.np - k;
        EXPECT_FLOAT_EQ(v, static_cast<float>(expect / c.take)) << c.np;
        CalcPeakAvgN(c.n, 1, q, -1.0F, 0, 0.0F, 0, v, ci);  // troughs: the lowest values
        expect = 0;
        for (int k = 1; k <= c.take; ++k) expect += k;
        EXPECT_FLOAT_EQ(v, static_cast<float>(expect / c.take)) << c.np;
    }
}

TEST(Peaks, EnvelopeCutoff) {
    std::vector<double> r(41, 0.0);
    r[0] = 1.0;
    r[10] = 0.8;
    r[20] = 0.3;
    r[30] = 0.04;
    EXPECT_EQ(DependenceSteps(r, 0), 29);
    r[30] = 0.2;  // never down to 0.05: M
    EXPECT_EQ(DependenceSteps(r, 0), 40);
}

TEST(RecordStats, RefusalsAndNoData) {
    RecordStats r;
    int ierr = 0;
    {
        core::UnitCapture cap(6);
        CalcRecordStats(0, kX, 1.0F, 0.95F, 6, 0, r, ierr);
        EXPECT_EQ(cap.text(), "ERROR in CalcRecordStats: invalid statistics option=    0\n"
                              "Peak statistics now calculated in CalcRecordPeakStats()\n");
        EXPECT_EQ(ierr, 1);
    }
    {
        core::UnitCapture cap(6);
        ierr = 0;
        CalcRecordStats(5, kX, 1.0F, 1.0F, 6, 0, r, ierr);
        EXPECT_EQ(cap.text(), "ERROR in CalcRecordStats: invalid statistics option=    5\n"
                              "ERROR in CalcRecordStats: invalid confidence probability =   1.00000\n");
        EXPECT_EQ(r.xm, 0.0F);
    }
    {
        core::UnitCapture cap(6);
        ierr = 1;  // a flag set before: nothing computed or written
        CalcRecordStats(1, kX, 1.0F, 0.95F, 6, 6, r, ierr);
        EXPECT_EQ(cap.text(), "");
        EXPECT_EQ(r.xm, 0.0F);
    }
    {
        core::UnitCapture cap(6);
        ierr = 0;
        CalcRecordStats(1, {}, 1.0F, 0.95F, 6, 6, r, ierr);
        EXPECT_EQ(cap.text(), "No data - stats set to 0.0\n");
        EXPECT_EQ(ierr, 0);
    }
    {
        core::UnitCapture cap(6);
        RecordPeakStats p;
        ierr = 0;
        CalcRecordPeakStats(0, 2, kX, 10, 1.0F, 1.0F, 6, 0, p, ierr);
        EXPECT_EQ(cap.text(), "ERROR in CalcRecordPeakStats: invalid peak frequency=    0\n"
                              "ERROR in CalcRecordPeakStats: invalid statistics option=    2\n"
                              "ERROR in CalcRecordPeakStats: invalid confidence probability =   1.00000\n");
        EXPECT_EQ(ierr, 1);
    }
}

TEST(RecordStats, ConstantRecordAndOptions) {
    RecordStats r;
    int ierr = 0;
    const std::vector<float> c(100, 2.5F);
    CalcRecordStats(1, c, 1.0F, 0.95F, 6, 0, r, ierr);
    EXPECT_EQ(r.xm, 2.5F);
    EXPECT_EQ(r.xv, 0.0F);
    EXPECT_EQ(r.xmci, 0.0F);
    EXPECT_EQ(r.xsci, 0.0F);
    CalcRecordStats(2, kX, 1.0F, 0.95F, 6, 0, r, ierr);  // option 2: no variance
    EXPECT_EQ(r.xv, 0.0F);
    EXPECT_EQ(r.xmax, 4.0F);
    EXPECT_GT(r.xmci, 0.0F);
    CalcRecordStats(3, kX, 1.0F, 0.95F, 6, 0, r, ierr);  // option 3: no half-widths
    EXPECT_NEAR(r.xv, 36.1 / 9.0, 1e-5);
    EXPECT_EQ(r.xmci, 0.0F);
    RecordPeakStats p;
    CalcRecordPeakStats(3, 0, c, 100, 1.0F, 0.95F, 6, 0, p, ierr);  // no crossing, no peak
    EXPECT_EQ(p.xpkN, 0.0F);
    EXPECT_EQ(ierr, 0);
}

TEST(RecordStats, RmsDividesByNMinusOne) {
    float rms = 0, ci = 0;
    int ierr = 0;
    CalcRecordRMS(2, std::vector<float>{1, -1, 1, -1}, 0.95F, 6, 0, rms, ci, ierr);
    EXPECT_FLOAT_EQ(rms, std::sqrt(4.0F / 3.0F));
    EXPECT_EQ(ci, 0.0F);
    core::UnitCapture cap(6);
    CalcRecordRMS(3, kX, 0.95F, 6, 0, rms, ci, ierr);
    EXPECT_EQ(cap.text(), "ERROR in CalcRecordRMS: invalid statistics option=    3\n");
}

TEST(MedianMode, WorkedExamples) {
    float v = -1;
    CalcRecordMedian(std::vector<float>{1, 2, 3, 4}, v);
    EXPECT_EQ(v, 3.0F);
    CalcRecordMedian(std::vector<float>{5, 1, 4, 2, 3}, v);
    EXPECT_EQ(v, 3.0F);
    CalcRecordMedian(std::vector<float>{7}, v);
    EXPECT_EQ(v, 7.0F);
    CalcRecordMedian({}, v);
    EXPECT_EQ(v, 0.0F);
    // Records (1, 2) and (3, 4, 5) in columns of 3, and an empty third record.
    CalcEnsembleMedian(std::vector<int>{2, 3, 0}, 3, std::vector<float>{1, 2, 0, 3, 4, 5, 0, 0, 0}, v);
    EXPECT_EQ(v, 3.0F);
    CalcRecordMode(std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}, v);
    EXPECT_FLOAT_EQ(v, 2.5F);  // two bins of 4: the first wins
    CalcRecordMode(std::vector<float>{1, 2, 2, 3, 3, 3, 4, 10}, v);
    EXPECT_FLOAT_EQ(v, 18.0F / 7.0F);
    CalcRecordMode(std::vector<float>{5, 5, 5}, v);
    EXPECT_EQ(v, 5.0F);
    CalcEnsembleMode(std::vector<int>{3}, 3, std::vector<float>{5, 5, 5}, v);
    EXPECT_EQ(v, 5.0F);
}

TEST(RunningMean, WindowsShrinkAtTheEnds) {
    std::vector<float> y(5);
    RemoveRunningMean(std::vector<float>{1, 2, 4, 8, 16}, y, 3);
    const std::vector<double> expect{0, 2 - 7.0 / 3, 4 - 14.0 / 3, 8 - 28.0 / 3, 0};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(y[i], expect[i], 1e-6) << i;
    std::vector<float> line{3, 5, 7, 9, 11, 13};
    RemoveRunningMean(line, line, 4);  // in place; a straight line has no deviation
    for (const float v : line) EXPECT_NEAR(v, 0.0F, 1e-6);
    RemoveRunningMean(std::vector<float>{1, 2, 3}, y, 1);
    EXPECT_EQ(y[2], 3.0F);
    std::vector<float> two{4, 9};
    RemoveRunningMean(two, two, 5);
    EXPECT_EQ(two, (std::vector<float>{0, 0}));
}

// Where the library departs from the textbook definition, each beside the textbook value
// (numbers by hand).
TEST(Departures, FromTextbookDefinitions) {
    struct Case {
        const char* what;
        double library, textbook, library_expected;
    };
    float v = 0, rms = 0, ci = 0, top = 0, bot = 0, amp = 0;
    int ierr = 0, st = 0;
    std::vector<Case> cases;
    // Sample variance divides by n - 1 (the population variance of kX by n).
    CalcSumSqDev(kX, 0.2F, v);
    cases.push_back({"variance divides by n - 1", v, 36.1 / 10.0, 36.1 / 9.0});
    // The median of an even count is the larger middle sample, not the mean of the two.
    CalcRecordMedian(std::vector<float>{1, 2, 3, 4}, v);
    cases.push_back({"median of an even count", v, 2.5, 3.0});
    // The mode is the mean of the samples in the fullest bin, not the bin's centre (2.49).
    CalcRecordMode(std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}, v);
    cases.push_back({"mode is a bin mean", v, 2.49, 2.5});
    // The RMS is taken about zero with the divisor n - 1.
    CalcRecordRMS(2, std::vector<float>{1, -1, 1, -1}, 0.95F, 6, 0, rms, ci, ierr);
    cases.push_back({"rms divides by n - 1", rms, 1.0, std::sqrt(4.0 / 3.0)});
    // The 1/N averages take int(count/N + 0.5) values: 4 maxima (2 to 5) and N = 10 take
    // none, and the level stands in (the textbook would take at least the largest one).
    CrossingWork w;
    CalcLevelCrossings(10, std::vector<float>{1, 2, 1, -1, -2, -1, 1, 3, 1, -1, -3, -1, 1, 4, 1, -1, -4, -1, 1, 5, 1, -1, -5, -1, 1},
                       0.0F, top, bot, amp, w, st);
    cases.push_back({"1/N of too few peaks gives the level", top, 5.0, 0.0});
    for (const Case& c : cases) {
        EXPECT_NEAR(c.library, c.library_expected, 1e-6) << c.what;
        EXPECT_GT(std::fabs(c.library - c.textbook), 1e-3) << c.what;
    }
}

// A narrow-band Gaussian record: the amplitudes of its peaks follow the Rayleigh law, whose
// mean of the 1/3 highest is 2.00 sigma and of the 1/10 highest 2.55 sigma
// (M.S. Longuet-Higgins, "On the statistical distribution of the heights of sea waves",
// J. Marine Research 11 (1952) 245-266).
TEST(Peaks, RayleighAveragesOfNarrowBandRecord) {
    std::mt19937 gen(12345);
    std::uniform_real_distribution<double> ph(0.0, 2.0 * std::numbers::pi);
    constexpr int ncomp = 100, n = 400000;
    constexpr double dt = 0.1;
    std::vector<double> x(n, 0.0);
    for (int c = 0; c < ncomp; ++c) {
        const double w = 0.97 + 0.06 * (c + 0.5) / ncomp, p = ph(gen);
        // cos(w t + p) by rotation: no trigonometric call per sample.
        const std::complex<double> step(std::cos(w * dt), std::sin(w * dt));
        std::complex<double> z(std::cos(p), std::sin(p));
        for (int i = 0; i < n; ++i) {
            x[static_cast<std::size_t>(i)] += z.real();
            z *= step;
        }
    }
    std::vector<float> xf(x.begin(), x.end());
    RecordStats r;
    int ierr = 0;
    CalcRecordStats(3, xf, static_cast<float>(dt), 0.95F, 6, 0, r, ierr);
    for (const auto& [nfrac, rayleigh] : {std::pair{3, 2.00}, std::pair{10, 2.55}}) {
        RecordPeakStats p;
        CalcRecordPeakStats(nfrac, 1, xf, n, static_cast<float>(dt), 0.95F, 6, 0, p, ierr);
        EXPECT_NEAR(p.xpkN / r.xs, rayleigh, 0.03 * rayleigh) << nfrac;
    }
}

}  // namespace
}  // namespace zeview::stats
