// Normal integrals, autocovariance, step filters and use lists. Normal quantiles and
// probabilities and the autocovariance against scipy/numpy (tools/gen_timeseries_refs.py ->
// tests/data/core/timeseries_refs.tsv); filters and use lists from hand calculation.
#include <gtest/gtest.h>

#include "core/run_stop.hpp"
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/fio.hpp"
#include "core/ref_table.hpp"
#include "core/timeseries.hpp"

namespace core = zeview::core;
using zeview::test::RefTable;
using zeview::test::to_float;

// --- normal integrals ---------------------------------------------------------------------

TEST(GaussPDF, AgreesWithScipy) {
    // The reference table holds rows of several kinds in one file, so each row is dispatched on
    // its "kind" column.
    const RefTable t("timeseries_refs.tsv");
    // Only rows of the three kinds handled here are counted. The final count catches rows that
    // were dropped from the table or whose kind was misspelt.
    int seen = 0;
    for (std::size_t r = 0; r < t.size(); ++r) {
        const std::vector<double> in = t.nums(r, "in");
        const double want = t.nums(r, "out")[0];
        SCOPED_TRACE(t.text(r, "in"));
        float got = 0.0F;
        if (t.text(r, "kind") == "ka") {
            core::getGaussPDFka(static_cast<float>(in[0]), got);
            // The search stops within 1e-5 of the probability: in the far tail that is
            // wider than 2e-4 in ka.
            const double density = 2.0 * std::exp(-0.5 * want * want) / std::sqrt(2.0 * M_PI);
            // Two-sided, the probability changes with ka at a rate of twice the normal density.
            // Dividing the probability error by that rate turns it into an error in ka. For
            // example, at ka = 4 the rate is about 2.68e-4, so the bound is about 0.045; near ka =
            // 1 the quotient is about 2.5e-5 and the 2e-4 floor applies.
            EXPECT_NEAR(got, want, std::max(2e-4, 1.2e-5 / density));
        } else if (t.text(r, "kind") == "prob") {
            core::getGaussPDFprob(static_cast<float>(in[0]), got);
            EXPECT_NEAR(got, want, 3e-5);
        } else if (t.text(r, "kind") == "range") {
            // The four inputs are the mean, the spread, the lower bound and the upper bound, as
            // the (0, 1, -1, 1) case in KnownValuesAndLimits shows.
            core::getGaussPDFrange(static_cast<float>(in[0]), static_cast<float>(in[1]),
                                   static_cast<float>(in[2]), static_cast<float>(in[3]), got);
            EXPECT_NEAR(got, want, 3e-5);
        } else {
            // Rows of other kinds, such as "acov", belong to the autocovariance test and are not
            // counted.
            continue;
        }
        ++seen;
    }
    EXPECT_EQ(seen, 22);
}

TEST(GaussPDF, KnownValuesAndLimits) {
    // Both outputs start at -1, so a call that writes nothing cannot pass a check that expects 0.
    float ka = -1.0F;
    float p = -1.0F;
    core::getGaussPDFka(0.95F, ka);
    // 0.95 gives about 1.96, so ka is the half-width with P(|X| < ka) = Pa, not a one-sided
    // quantile.
    EXPECT_NEAR(ka, 1.959964F, 2e-4);
    core::getGaussPDFka(0.5F, ka);
    EXPECT_NEAR(ka, 0.67449F, 1e-4);
    // Certainty: the first half-step at which the single-precision integral reaches 1.
    core::getGaussPDFka(1.0F, ka);
    EXPECT_EQ(ka, 5.5F);
    // At ka = 5.5 the probability is exactly 1, and half a step lower it is still below 1.
    // Together these pin 5.5 as the first such half-step.
    core::getGaussPDFprob(ka, p);
    EXPECT_EQ(p, 1.0F);
    core::getGaussPDFprob(ka - 0.5F, p);
    EXPECT_LT(p, 1.0F);
    core::getGaussPDFprob(1.0F, p);
    EXPECT_NEAR(p, 0.682689F, 2e-6);
    // With zero width the probability is exactly 0, not just small.
    core::getGaussPDFprob(0.0F, p);
    EXPECT_EQ(p, 0.0F);
    // With mean 0 and spread 1, the range [-1, 1] must give the same mass as getGaussPDFprob(1).
    core::getGaussPDFrange(0.0F, 1.0F, -1.0F, 1.0F, p);
    EXPECT_NEAR(p, 0.682689F, 2e-6);
    for (const float b : {2.0F, 1.0F}) {  // A = B and A > B
        // p is reset on each pass, so the 0 left by the first case cannot satisfy the second.
        p = -1.0F;
        core::getGaussPDFrange(0.0F, 1.0F, 2.0F, b, p);
        EXPECT_EQ(p, 0.0F);
    }
}

// The refused inputs are 0, 1.2 and -0.5, while 1.0 is accepted by KnownValuesAndLimits. The open
// end is therefore only at 0.
TEST(GaussPDF, RefusesProbabilitiesOutsideTheUnitInterval) {
    for (const float bad : {0.0F, 1.2F, -0.5F}) {
        // The capture is built inside the loop, so each refused value must write the message once
        // on its own.
        core::UnitCapture cap(6);
        float ka = 3.0F;
        core::getGaussPDFka(bad, ka);
        // ka was set to 3 beforehand, so this shows the refusal overwrites it with 0.
        EXPECT_EQ(ka, 0.0F);
        EXPECT_EQ(cap.text(), " LOGIC ERROR in getGaussPDFka : invalid Pa\n");
    }
}

TEST(GaussPDF, RangeOfAVariableWithoutSpreadIsAllAtItsMean) {
    struct Case {
        float a, b, want;
    };
    // With zero spread all mass sits at the mean 1. [0, 2] and [1, 2] hold it, so a lower bound
    // equal to the mean counts as inside; [1.5, 2] does not hold it.
    for (const Case c : {Case{0.0F, 2.0F, 1.0F}, Case{1.0F, 2.0F, 1.0F}, Case{1.5F, 2.0F, 0.0F}}) {
        core::UnitCapture cap(6);
        float p = -1.0F;
        core::getGaussPDFrange(1.0F, 0.0F, c.a, c.b, p);
        EXPECT_EQ(p, c.want) << c.a;
        // A zero spread is not reported as an error on unit 6.
        EXPECT_EQ(cap.text(), "");
    }
}

// --- autocovariance -----------------------------------------------------------------------

TEST(AutoCovariance, PairsEverySampleAndDividesByN) {
    // mean 3: lag 0 (4 + 1 + 9)/3, lag 1 ((-2)(-1) + (-1)(3))/3, lag 2 (-2)(3)/3.
    const std::vector<float> t{1.0F, 1.5F, 2.5F};
    const std::vector<float> x{1.0F, 2.0F, 6.0F};
    std::vector<float> tau(3, 9.0F), r(3, 9.0F);
    // tau and r start at 9, so any lag left unwritten would show.
    core::AutoCovariance(t, x, tau, r);
    EXPECT_NEAR(r[0], 14.0F / 3, 1e-6);
    EXPECT_NEAR(r[1], -1.0F / 3, 1e-6);
    EXPECT_NEAR(r[2], -2.0F, 1e-6);
    // Each lag time is t[k] - t[0], not k times a spacing: from t = 1, 1.5, 2.5 it gives 0, 0.5,
    // 1.5 even though the samples are unevenly spaced.
    EXPECT_EQ(tau, (std::vector<float>{0.0F, 0.5F, 1.5F}));
}

TEST(AutoCovariance, AgreesWithNumpyAndStaysWithinTheVariance) {
    const RefTable t("timeseries_refs.tsv");
    int seen = 0;
    for (std::size_t row = 0; row < t.size(); ++row) {
        if (t.text(row, "kind") != "acov") continue;
        ++seen;
        const std::vector<float> x = to_float(t.nums(row, "in"));
        const std::vector<double> want = t.nums(row, "out");
        const std::size_t n = x.size();
        std::vector<float> times(n), tau(n), r(n);
        // The times are evenly spaced from 0, so tau[k] must equal times[k].
        for (std::size_t i = 0; i < n; ++i) times[i] = 0.1F * static_cast<float>(i);
        core::AutoCovariance(times, x, tau, r);
        for (std::size_t k = 0; k < n; ++k) {
            // The tolerance grows with the lag-0 value once it exceeds 1, so large-variance rows
            // are compared relatively.
            EXPECT_NEAR(r[k], want[k], 2e-5 * std::max(1.0, want[0])) << n << " lag " << k;
            // Dividing every lag by n keeps each lag no larger in size than the variance. Dividing
            // by the number of pairs would not.
            EXPECT_LE(std::fabs(r[k]), r[0]) << n << " lag " << k;
            EXPECT_FLOAT_EQ(tau[k], times[k]);
        }
    }
    // The table is expected to hold exactly three "acov" rows.
    EXPECT_EQ(seen, 3);
}

TEST(AutoCovariance, CorrelationNeverExceedsOne) {
    // Pairing only the first n-1-k samples over n-1-k would give lag 2 here 2*2/1 = 4
    // against a lag-0 value of (4 + 0 + 4)/3: a correlation of 1.5.
    const std::vector<float> x{2.0F, 0.0F, 2.0F, -4.0F};
    std::vector<float> t{0.0F, 1.0F, 2.0F, 3.0F}, tau(4), r(4);
    core::AutoCovariance(t, x, tau, r);
    // The mean is 0. Lag 0 is (4 + 0 + 4 + 16)/4 = 6, lag 1 is (0 + 0 - 8)/4 = -2, lag 2 is (2·2 +
    // 0·(-4))/4 = 1, and lag 3 is 2·(-4)/4 = -2.
    EXPECT_EQ(r, (std::vector<float>{6.0F, -2.0F, 1.0F, -2.0F}));
}

TEST(AutoCovariance, NoSamplesWritesTheMessage) {
    core::UnitCapture cap(6);
    std::vector<float> none;
    // Empty input does not stop the run; the only effect checked is the message on unit 6.
    core::AutoCovariance(none, none, none, none);
    EXPECT_EQ(cap.text(), " ERROR - Invalid argument to AutoCovariance\n");
}

// --- TimeDataFilter -----------------------------------------------------------------------

TEST(TimeDataFilter, RunningMeanOverTheRing) {
    std::vector<float> buf(3, 0.0F);
    const float xs[] = {10.0F, 20.0F, 30.0F, 40.0F};
    // The divisor counts only the steps filled so far, not the ring size. Step 1 gives 10 rather
    // than 10/3, step 2 gives (10+20)/2 = 15, and step 4 gives (40+20+30)/3 = 30.
    const float means[] = {10.0F, 15.0F, 20.0F, 30.0F};
    for (int step = 1; step <= 4; ++step) {
        const std::vector<float> x{xs[step - 1]};
        std::vector<float> y(1);
        // Mode 2 stores x in the ring and returns the running mean.
        core::TimeDataFilter(2, 3, step, 1, 1, x, buf, y);
        EXPECT_FLOAT_EQ(y[0], means[step - 1]) << step;
        std::vector<float> hp(1);
        // Mode 1 gets a copy of the ring, so the store it makes does not disturb the sequence that
        // mode 2 is building in buf.
        std::vector<float> ring = buf;
        core::TimeDataFilter(1, 3, step, 1, 1, x, ring, hp);  // the complement
        EXPECT_FLOAT_EQ(hp[0], xs[step - 1] - means[step - 1]) << step;
    }
    // Step s lands in slot ((s-1) mod 3) + 1, so step 4 overwrites step 1 in slot 1.
    EXPECT_EQ(buf, (std::vector<float>{40.0F, 20.0F, 30.0F}));  // step 4 in slot 1
}

TEST(TimeDataFilter, UnstoredValuesWeightedByType) {
    // Two components, ring of 4 slots, steps 1..2 stored: 2, 4 and 10, 30.
    std::vector<float> buf(8, 0.0F);
    std::vector<float> y(2);
    // The ring holds four slots of two components each, with both components of a step side by
    // side.
    core::TimeDataFilter(2, 4, 1, 1, 1, std::vector<float>{2.0F, 10.0F}, buf, y);
    core::TimeDataFilter(2, 4, 2, 1, 1, std::vector<float>{4.0F, 30.0F}, buf, y);
    const std::vector<float> before = buf;
    // Step 3 with a type other than 1 reads slots of steps 2..3 (K = 3: steps 1..3); slot 3
    // is empty (0). As the last type the current value counts fully, otherwise half.
    core::TimeDataFilter(2, 4, 3, 2, 2, std::vector<float>{6.0F, 20.0F}, buf, y);
    // Three slots (2 + 4 + 0) plus the current value at weight 1, over 3 + 1 = 4.
    EXPECT_FLOAT_EQ(y[0], (2.0F + 4.0F + 0.0F + 6.0F) / 4.0F);
    EXPECT_FLOAT_EQ(y[1], (10.0F + 30.0F + 0.0F + 20.0F) / 4.0F);
    core::TimeDataFilter(2, 4, 3, 3, 2, std::vector<float>{6.0F, 20.0F}, buf, y);
    // Three slots sum to 6, plus half of 6 is 3, over 3 + 0.5 = 3.5. For the second component, 40
    // plus half of 20 gives 50, over the same 3.5.
    EXPECT_FLOAT_EQ(y[0], (6.0F + 3.0F) / 3.5F);
    EXPECT_FLOAT_EQ(y[1], (40.0F + 10.0F) / 3.5F);
    // Calls with a type other than 1 read the ring but do not store into it.
    EXPECT_EQ(buf, before);  // neither stored
}

TEST(TimeDataFilter, PassThroughModes) {
    const std::vector<float> x{1.5F, -2.0F};
    std::vector<float> buf(6, 0.0F), y(2, 0.0F);
    core::TimeDataFilter(0, 3, 1, 1, 1, x, buf, y);
    EXPECT_EQ(y, x);
    y.assign(2, 0.0F);
    // A ring of one slot passes x through and does not store it, so buf stays all zero.
    core::TimeDataFilter(2, 1, 1, 1, 1, x, buf, y);  // a ring of one slot
    EXPECT_EQ(y, x);
    EXPECT_EQ(buf, std::vector<float>(6, 0.0F));
    for (const int mode : {3, 4}) {
        std::vector<float> ring(6, 0.0F), out(2);
        core::TimeDataFilter(mode, 3, 1002, 1, 1, x, ring, out);  // step 1002: slot 3
        EXPECT_EQ(out, x);
        // Modes 3 and 4 store without filtering. Step 1002 gives (1001 mod 3) + 1 = 3, so the two
        // components fill indices 4 and 5.
        EXPECT_EQ(ring, (std::vector<float>{0.0F, 0.0F, 0.0F, 0.0F, 1.5F, -2.0F}));
    }
}

TEST(TimeDataFilter, NoListingAtStepThousand) {
    // The third component at step 1000 once had a diagnostic listing whose frequency step
    // was formed by a division by zero; nothing is written.
    core::UnitCapture cap(6);
    const std::vector<float> x{1.0F, 2.0F, 3.0F};
    std::vector<float> buf(30, 0.0F), y(3);
    // Both modes share one ring at step 1000 with ten slots of three components. Neither mode may
    // write to unit 6.
    for (const int mode : {3, 4}) core::TimeDataFilter(mode, 10, 1000, 1, 1, x, buf, y);
    EXPECT_EQ(cap.text(), "");
}

TEST(TimeDataFilterStop, UnknownModeEndsTheRun) {
    const std::vector<float> x{1.0F};
    std::vector<float> buf(3), y(1);
    {
        // run_to_stop runs the call in a way that captures both the exit code and the text written
        // before the stop. Mode 5 must end the run with code 1.
        const zeview::testing::StopResult r = zeview::testing::run_to_stop([&] { core::TimeDataFilter(5, 3, 1, 1, 1, x, buf, y); });
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, " LOGIC error in TimeDataFilter\n");
    }
}

// --- STEPSMOOTH ---------------------------------------------------------------------------

namespace {

// Runs STEPSMOOTH over the steps of one-component values, returning what it gives back.
std::vector<float> run_steps(int mode, int navg, const std::vector<float>& values) {
    // With one component, ncnt and the ring each need exactly navg entries.
    std::vector<float> out;
    std::vector<int> ncnt(static_cast<std::size_t>(navg), 0);
    std::vector<float> buf(static_cast<std::size_t>(navg), 0.0F);
    for (std::size_t s = 0; s < values.size(); ++s) {
        std::vector<float> v{values[s]};
        int navgout = 0;
        // Steps are numbered from 1. v is smoothed in place, so the value pushed next is what
        // STEPSMOOTH gave back.
        core::STEPSMOOTH(1, {}, {}, mode, navg, static_cast<int>(s + 1), 1, v, navgout, ncnt, buf);
        EXPECT_EQ(navgout, navg);
        // navgout reports navg back in every one of these runs.
        out.push_back(v[0]);
    }
    return out;
}

}  // namespace

TEST(STEPSMOOTH, LeastSquaresLineThroughTheLastThreeSteps) {
    // The fit at the current step from the current value y2 and the two before it is (5·y2 + 2·y1
    // - y0)/6. It uses the raw earlier inputs, not the smoothed ones: step 5 gives (5·25 + 2·16 -
    // 9)/6 = 24.667, using 16 rather than 15.667.
    const std::vector<float> sq = run_steps(2, 3, {1.0F, 4.0F, 9.0F, 16.0F, 25.0F});
    EXPECT_EQ(sq[0], 1.0F);  // returned unchanged until step 4
    EXPECT_EQ(sq[2], 9.0F);
    EXPECT_NEAR(sq[3], 15.666667F, 1e-5);  // (5*16 + 2*9 - 4)/6
    EXPECT_NEAR(sq[4], 24.666667F, 1e-5);
    // The points lie on a straight line, so the fitted line passes through them and every value
    // must come back unchanged.
    const std::vector<float> line{-1.0F, 0.5F, 2.0F, 3.5F, 5.0F, 6.5F};
    const std::vector<float> kept = run_steps(2, 3, line);
    for (std::size_t i = 0; i < line.size(); ++i) EXPECT_NEAR(kept[i], line[i], 1e-6) << i;
}

TEST(STEPSMOOTH, MovingAverageOnceTheRingIsFull) {
    // Averaging starts only at step navg + 1, so step 3 returns 9 rather than 6. Step 4 gives
    // (6+9+12)/3 = 9, and step 5 gives (9+12+30)/3 = 17.
    const std::vector<float> got = run_steps(1, 3, {3.0F, 6.0F, 9.0F, 12.0F, 30.0F});
    EXPECT_EQ(got, (std::vector<float>{3.0F, 6.0F, 9.0F, 9.0F, 17.0F}));
}

TEST(STEPSMOOTH, ShortRingsAndOtherModesLeaveTheValues) {
    // The pairs are a one-slot ring, mode 2 with four slots, mode 3, and mode 0. In each case all
    // five values must come back as given.
    for (const auto& [mode, navg] : {std::pair{1, 1}, std::pair{2, 4}, std::pair{3, 3}, std::pair{0, 3}}) {
        const std::vector<float> in{5.0F, 1.0F, 7.0F, 2.0F, 8.0F};
        EXPECT_EQ(run_steps(mode, navg, in), in) << mode << " " << navg;
    }
}

TEST(STEPSMOOTH, MappedComponentsReadTheirPredecessors) {
    // Seven components; component i of one step continues as MAP(i) of the step before and
    // MAP2(MAP(i)) of the step before that.
    const int n = 7;
    // Mapping values are 1-based component numbers. Here 0 and negative entries end a chain at the
    // first or second level.
    const std::vector<int> map{2, 1, 3, 0, -1, 6, 7};
    const std::vector<int> map2{1, 2, 3, 4, 5, 0, -2};
    std::vector<int> ncnt(3, 0);
    std::vector<float> buf(static_cast<std::size_t>(3 * n), 0.0F);
    std::vector<float> v;
    int navgout = 0;
    // Each step gives component i the value 10·step + i, so a smoothed value shows which step and
    // component it was read from.
    for (int step = 1; step <= 4; ++step) {
        v.clear();
        for (int i = 1; i <= n; ++i) v.push_back(static_cast<float>(10 * step + i));
        core::STEPSMOOTH(2, map, map2, 2, 3, step, n, v, navgout, ncnt, buf);
    }
    // Step 4 values 41..47, step 3 values 31..37, step 2 values 21..27.
    EXPECT_NEAR(v[0], (5.0F * 41 + 2.0F * 32 - 22) / 6.0F, 1e-5);  // j = 2, k = 2
    EXPECT_NEAR(v[1], (5.0F * 42 + 2.0F * 31 - 21) / 6.0F, 1e-5);  // j = 1, k = 1
    EXPECT_NEAR(v[2], (5.0F * 43 + 2.0F * 33 - 23) / 6.0F, 1e-5);  // j = 3, k = 3
    EXPECT_EQ(v[3], 44.0F);                                          // j = 0: kept
    EXPECT_EQ(v[4], 45.0F);                                          // j < 0: kept
    // With no second predecessor, the mean of the current value and the first predecessor is used
    // instead of the line.
    EXPECT_NEAR(v[5], (46.0F + 36.0F) / 2.0F, 1e-5);                // k = 0: mean of two
    EXPECT_EQ(v[6], 47.0F);                                          // k < 0: kept
    // After the run, each of the three slots reports n components stored.
    EXPECT_EQ(ncnt, (std::vector<int>{n, n, n}));
}

TEST(STEPSMOOTH, MappedMovingAverage) {
    const int n = 7;
    // map2 is empty here. Only the first-level map is used by the moving average.
    const std::vector<int> map{7, 6, 5, 4, 3, 2, 0};
    std::vector<int> ncnt(2, 0);
    std::vector<float> buf(static_cast<std::size_t>(2 * n), 0.0F);
    std::vector<float> v;
    int navgout = 0;
    for (int step = 1; step <= 3; ++step) {
        v.clear();
        for (int i = 1; i <= n; ++i) v.push_back(static_cast<float>(step * i));
        core::STEPSMOOTH(2, map, {}, 1, 2, step, n, v, navgout, ncnt, buf);
    }
    // Slots hold steps 3 (3 i) and 2 (2 i): the mean of component j is 2.5 j.
    const std::vector<float> want{17.5F, 15.0F, 12.5F, 10.0F, 7.5F, 5.0F, 0.0F};
    // The average reads component j in both slots, not the current value of component i. For i =
    // 1, j = 7 gives (21 + 14)/2 = 17.5. The last component maps to 0 and yields 0, not its own
    // value.
    EXPECT_EQ(v, want);
}

// --- use lists ----------------------------------------------------------------------------

TEST(SETKUSE, SpreadsTheKeptPointsEvenly) {
    struct Case {
        int n, nmax;
        std::vector<int> want;
    };
    // Both ends are always kept and the inner points sit at 1 + m·(n-1)/(nmax-1), rounded to whole
    // points. For n = 1000 and nmax = 3, 1 + 499.5 rounds up to 501.
    const Case cases[] = {
        {10, 4, {1, 4, 7, 10}},
        {1000, 3, {1, 501, 1000}},
        {5, 5, {1, 2, 3, 4, 5}},
        {3, 8, {1, 2, 3}},
        {7, 2, {1, 7}},
        {11, 4, {1, 4, 8, 11}},  // 1 + 3.333 and 1 + 6.667 steps: the nearest whole steps
    };
    for (const Case& c : cases) {
        std::vector<int> kuse(static_cast<std::size_t>(c.nmax), 0);
        int nuse = 0;
        core::SETKUSE(c.n, c.nmax, nuse, kuse);
        kuse.resize(static_cast<std::size_t>(nuse));
        EXPECT_EQ(kuse, c.want) << c.n << " " << c.nmax;
    }
    // The list is sized exactly nmax, so SETKUSE must not write past 121 entries.
    std::vector<int> kuse(121);
    int nuse = 0;
    // The step is 121/120, about 1.0083. m = 59 gives 60.49, which rounds to 60, and m = 60 gives
    // 61.5, which rounds up to 62. Point 61 is therefore skipped.
    core::SETKUSE(122, 121, nuse, kuse);
    EXPECT_EQ(nuse, 121);
    std::vector<int> all(122);
    for (int i = 0; i < 122; ++i) all[static_cast<std::size_t>(i)] = i + 1;
    all.erase(all.begin() + 60);  // point 61 only is left out
    EXPECT_EQ(kuse, all);
}

TEST(GETKUSE, FirstPlaceAtOrAfterThePoint) {
    const std::vector<int> kuse{1, 4, 7, 10};
    // The result is the 1-based place in kuse of the first entry not below i. For example, i = 5
    // finds 7 in place 3.
    const int want[] = {1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(core::GETKUSE(i, kuse), want[i - 1]) << i;
    EXPECT_EQ(core::GETKUSE(3, kuse), 2);
}

TEST(UseListStop, RefusedListsEndTheRun) {
    std::vector<int> kuse(4);
    int nuse = 0;
    {
        // Keeping only one point out of five cannot hold both ends, so the call stops with code 1.
        const zeview::testing::StopResult r = zeview::testing::run_to_stop([&] { core::SETKUSE(5, 1, nuse, kuse); });
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, " LOGIC error in SETKUSE\n");
    }
    const std::vector<int> list{1, 4, 7, 10};
    {
        // 11 lies past the last entry 10, so no place exists and the run stops.
        const zeview::testing::StopResult r = zeview::testing::run_to_stop([&] { core::GETKUSE(11, list); });
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, " LOGIC error in GETKUSE\n");
    }
}
