// series_test.cpp: sums, means and moving averages, the saturation functions and the
// interpolation weights. Expected values by hand (tanh values from the identity
// tanh(1) = (e^2 - 1)/(e^2 + 1)).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "../../core/run_stop.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/numeric/test_util.hpp"

namespace zeview::numeric {
namespace {

using zeview::testing::run_to_stop;

using test::kUnit6;

TEST(Sums, SumsAndMeans) {
    // With n = 0 no element is read and the sum is 0. SumI adds in int, so INT_MAX + 1 wraps to
    // INT_MIN.
    EXPECT_EQ(SumR8(std::vector<double>{1, 2}, 0), 0.0);
    EXPECT_EQ(SumAbsI(std::vector<int>{-3, 4}, 2), 7);
    EXPECT_EQ(SumI(std::vector<int>{INT_MAX, 1}, 2), INT_MIN);  // wraps
    EXPECT_EQ(SumAbsR8(std::vector<double>{-1.5, 1}, 2), 2.5);
    EXPECT_EQ(AvgR(std::vector<double>{1, 2, 6}, 3), 3.0);
    EXPECT_EQ(AvgAbsR4(std::vector<float>{-1, 3}, 2), 2.0f);
    EXPECT_EQ(AvgR4(std::vector<float>{1, 2, 6}, 3), 3.0f);
    EXPECT_EQ(AvgAbsR8(std::vector<double>{-1.5, 0.5}, 2), 1.0);
    EXPECT_EQ(run_to_stop([] { AvgAbsR8({}, 0); }).out.substr(0, 37), " *** Error in function \"AvgAbsR8\" ***");
    // The results match a running mean old + (new - old) / n. With n = 1 that gives 5. With n = 2
    // it gives 2 + 3 / 2 = 3.5.
    EXPECT_EQ(AvgAddR(2.0, 5.0, 1), 5.0);
    EXPECT_EQ(AvgAddR(2.0, 5.0, 2), 3.5);
    const auto stop = run_to_stop([] { AvgR({}, 0); });
    EXPECT_EQ(stop.code, 1);
    EXPECT_EQ(stop.out.substr(0, stop.out.find('\n')), " *** Error in function \"AvgR\" ***");
    EXPECT_NE(stop.out.find(" \"Dim\" must be > 0"), std::string::npos);
    // A count of 0 halts, and the report names Fun.ComputeWeightsIR8 as well as AvgAddR. INT_MAX
    // also halts.
    const auto add = run_to_stop([] { AvgAddR(1.0, 1.0, 0); });
    EXPECT_NE(add.out.find("PROGRAM ERROR(090525.1520):  in Fun.AvgAddR()"), std::string::npos);
    EXPECT_NE(add.out.find("*** from Fun.ComputeWeightsIR8 ***"), std::string::npos);
    EXPECT_EQ(run_to_stop([] { AvgAddR(1.0, 1.0, INT_MAX); }).code, 1);
}

TEST(Sums, HalvesOfAHistory) {
    int err = -1;
    // With four values the result -4 equals (1 + 2) - (3 + 4). err is set to 0 on success.
    EXPECT_EQ(HisDiff_R(std::vector<double>{1, 2, 3, 4}, 4, err), -4.0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(HisDiff_R(std::vector<double>{1, 2, 3}, 3, err), -1.0);
    core::UnitCapture out(6);
    // A single value has no two halves. The call returns 0, sets err to 1 and writes a report to
    // unit 6 instead of halting.
    EXPECT_EQ(HisDiff_R(std::vector<double>{1}, 1, err), 0.0);
    EXPECT_EQ(err, 1);
    EXPECT_EQ(out.text().substr(0, out.text().find('\n')), " *** Error in function \"HisDiff_R\" ***");
}

TEST(Sums, MovingSumAndMeanOverTheLastSteps) {
    std::vector<double> his(3, 0.0), sum{99.0}, avg(1);
    // The third argument is dV and the seventh is d, the window length, as the reports below name
    // them. A start call at step 0 clears the sum, here from 99 to 0. A false return means
    // success.
    ASSERT_FALSE(SumAvgHis_R(1, kUnit6, 1, 1, std::vector<double>{0.0}, 0, 3, his, sum, avg));  // start call
    EXPECT_EQ(sum[0], 0.0);
    const double want[] = {1, 1.5, 2, 3, 4};
    for (int i = 1; i <= 5; ++i) {
        ASSERT_FALSE(SumAvgHis_R(1, kUnit6, 1, 1, std::vector<double>{double(i)}, i, 3, his, sum, avg));
        // Each result is the mean of the last up to 3 values. Step 2 gives (1 + 2) / 2 = 1.5, and
        // step 5 gives (3 + 4 + 5) / 3 = 4.
        EXPECT_EQ(avg[0], want[i - 1]) << i;
    }
    EXPECT_EQ(his, (std::vector<double>{3, 4, 5}));
    core::UnitCapture out(6);
    // dV = 0 and, in the next call, d = 0 are rejected. The call returns true and writes a report,
    // and does not halt.
    EXPECT_TRUE(SumAvgHis_R(1, kUnit6, 0, 1, std::vector<double>{0.0}, 1, 3, his, sum, avg));
    EXPECT_EQ(out.text(), "\nERROR(110318.1101), in Fun.SumAvgHis_R\n\n\n *** dV =    0 < 1 ***\n\n");
    out.clear();
    EXPECT_TRUE(SumAvgHis_R(1, kUnit6, 1, 1, std::vector<double>{0.0}, 1, 0, his, sum, avg));
    EXPECT_EQ(out.text(), "\nERROR(110318.1102), in Fun.SumAvgHis_R\n\n\n *** d  =    0 < 1 ***\n\n");
}

TEST(Saturation, HyperbolicLimiters) {
    // tanh(1) is built from exp so that the expected value does not depend on std::tanh.
    const double tanh1 = (std::exp(2.0) - 1.0) / (std::exp(2.0) + 1.0);
    EXPECT_EQ(HypSat(0.0, 2.0), 0.0);
    EXPECT_EQ(HypSat(1e300, 1.0), 1.0);
    EXPECT_EQ(HypSat(-1e300, 1.0), -1.0);
    // Huge inputs saturate at ±Sat. A tiny input comes back exactly as it was.
    EXPECT_EQ(HypSat(-1e-120, 1.0), -1e-120);
    EXPECT_NEAR(HypSat(1.0, 1.0), tanh1, 1e-15);
    // Sat = 1e-29 is still accepted; 1e-30 halts and prints Sat in the report.
    EXPECT_NO_THROW(HypSat(1.0, 1e-29));
    const auto stop = run_to_stop([] { HypSat(1.0, 1e-30); });
    EXPECT_EQ(stop.code, 1);
    EXPECT_NE(stop.out.find(" Sat =  0.100000E-29\n"), std::string::npos) << stop.out;
    EXPECT_NE(stop.out.find("PROGRAM ERROR(091205.1641):  in Fun.HypSat"), std::string::npos);
    // At x = 0, InvHypSat gives the floor, and the floor takes the sign of x, as -1e-120 gives -2.
    // Huge inputs pass through unchanged. A negative floor halts.
    EXPECT_EQ(InvHypSat(0.0, 2.0), 2.0);
    EXPECT_EQ(InvHypSat(-1e-120, 2.0), -2.0);
    EXPECT_EQ(InvHypSat(1e300, 1.0), 1e300);
    EXPECT_EQ(InvHypSat(-1e300, 1.0), -1e300);
    EXPECT_NEAR(InvHypSat(2.0, 2.0), 2.0 / tanh1, 1e-14);
    EXPECT_NE(run_to_stop([] { InvHypSat(1.0, -1.0); }).out.find(" floor =  -1.00000    \n"), std::string::npos);
    // Below or at the second argument, x is returned as it is. Far above it, the result approaches
    // the third. When the two are equal, the result is that value.
    EXPECT_EQ(SatAboveR8(0.5, 1.0, 3.0), 0.5);
    EXPECT_EQ(SatAboveR8(1.0, 1.0, 3.0), 1.0);
    EXPECT_NEAR(SatAboveR8(1e9, 1.0, 3.0), 3.0, 1e-12);
    EXPECT_EQ(SatAboveR8(5.0, 3.0, 3.0), 3.0);
    for (const double x : {-7.0, 0.0, 3.0}) EXPECT_EQ(SatBelowR8(x, 0.0, -5.0), x);
    EXPECT_NEAR(SatBelowR8(-1e9, 1.0, -1.0), -1.0, 1e-12);
}

TEST(Saturation, RoundingByPowersOfTen) {
    // Halves round upward, so 2.5 gives 3 and -2.5 gives -2. A value too small for the digit
    // count, like 5e-21, gives 0. A digit count of 0 returns x.
    const std::pair<std::pair<double, int>, double> cases[] = {
        {{123.4, 3}, 123.0}, {{123.6, 3}, 124.0}, {{2.5, 1}, 3.0},   {{-2.5, 1}, -2.0},     {{-123.6, 3}, -123.0},
        {{-123.4, 3}, -123.4}, {{0.5, 1}, 1.0},   {{0.12, 2}, 0.12}, {{5e-21, 2}, 0.0},     {{7.25, 0}, 7.25},
        {{1e30, 12}, 1e30},  // the quotient leaves the int range: x itself
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(RoundSigDigPowR8(in.first, in.second), want) << in.first;
}

TEST(Weights, CheckAndReport) {
    bool err = true;
    core::UnitCapture out(6);
    // The weights 0.25 and 0.75 are valid: err is cleared and nothing is written.
    CheckWeights2(6, "Caller", 0.25, 0.75, 1e-9, 0, err);
    EXPECT_FALSE(err);
    EXPECT_EQ(out.text(), "");
    // The name is trimmed in the report. w1 = 1.5 is reported as above 1 together with eps, then
    // both weights are listed.
    CheckWeights2(6, "  Caller  ", 1.5, -0.5, 1e-6, 0, err);
    EXPECT_TRUE(err);
    EXPECT_EQ(out.text(), "\n *** Weights Error (031209.1111) in \"Caller\" ***\n\n\n"
                          "      w1 =     1.500000  > 1D0       (eps =    0.100000E-05)\n\n\n"
                          "      w1 =     1.500000\n      w2 =    -0.500000\n\n");
    out.clear();
    // The sum 0.5 + 0.6 = 1.1 differs from 1 by more than eps, so the call returns true and
    // reports the sum.
    EXPECT_TRUE(CheckWeights2F(6, "X", 0.5, 0.6, 1e-6));
    EXPECT_NE(out.text().find(" w1 + w2 =     1.100000 <> 1D0"), std::string::npos);
    out.clear();
    EXPECT_TRUE(CheckWeights2F(0, "X", 0.5, 0.6, 1e-6));  // unit 0: nothing written
    EXPECT_EQ(out.text(), "");
    const auto stop = run_to_stop([] {
        bool e = false;
        // With -1 as the sixth argument, the failing check halts instead of only setting err.
        CheckWeights2(0, "X", 2.0, -1.0, 1e-6, -1, e);
    });
    EXPECT_EQ(stop.code, 1);
    const std::vector<int> units{6, 6};
    EXPECT_TRUE(CheckWeights2N(2, units, "N", -0.5, 1.5, 1e-6));
    // The unit list holds 6 twice, so one report is written twice. An odd length would show that
    // the two copies differ.
    EXPECT_EQ(out.text().size() % 2, 0u);  // the same report on both units
    EXPECT_NE(out.text().find("      w2 =     1.500000  > 1D0"), std::string::npos);
}

TEST(Weights, LinearPowerAndNormalised) {
    double w1 = 0, w2 = 0;
    // x = 0.5 between 0 and 2 gives w1 = (2 - 0.5) / 2 = 0.75 and w2 = 0.25, and the call returns
    // true. x = 3 lies outside, so the call returns false and the weights extrapolate to -0.5 and
    // 1.5. Equal ends give 0.5 each.
    EXPECT_TRUE(LinWeights2(1e-6, 0.0, 2.0, 0.5, w1, w2));
    EXPECT_EQ(std::make_pair(w1, w2), std::make_pair(0.75, 0.25));
    EXPECT_FALSE(LinWeights2(1e-6, 0.0, 2.0, 3.0, w1, w2));
    EXPECT_EQ(std::make_pair(w1, w2), std::make_pair(-0.5, 1.5));
    EXPECT_TRUE(LinWeights2(1e-6, 1.0, 1.0, 3.0, w1, w2));
    EXPECT_EQ(std::make_pair(w1, w2), std::make_pair(0.5, 0.5));
    // The integer form: position 2 between 1 and 5 gives 0.75 and 0.25. A point range 3..3 accepts
    // only 3.
    EXPECT_TRUE(LinWeights2I(1, 5, 2, w1, w2));
    EXPECT_EQ(std::make_pair(w1, w2), std::make_pair(0.75, 0.25));
    EXPECT_TRUE(LinWeights2I(3, 3, 3, w1, w2));
    EXPECT_FALSE(LinWeights2I(3, 3, 4, w1, w2));
    w1 = 1.0;
    w2 = 3.0;
    // The weights are divided by the given sum 4. A sum of 0 falls back to 0.5 each. Both calls
    // return false.
    EXPECT_FALSE(NormalizeWeights(6, "N", w1, w2, 4.0, 1e-9));
    EXPECT_EQ(std::make_pair(w1, w2), std::make_pair(0.25, 0.75));
    EXPECT_FALSE(NormalizeWeights(6, "N", w1, w2, 0.0, 1e-9));
    EXPECT_EQ(std::make_pair(w1, w2), std::make_pair(0.5, 0.5));
    // With both exponents 1, the weights are linear: x = 0.25 gives 0.75 and 0.25.
    EXPECT_FALSE(PowWeights2(1e-9, 1.0, 1.0, 0.25, w1, w2));
    EXPECT_EQ(std::make_pair(w1, w2), std::make_pair(0.75, 0.25));
    EXPECT_FALSE(PowWeights2(1e-9, 2.0, 2.0, 0.5, w1, w2));
    EXPECT_EQ(std::make_pair(w1, w2), std::make_pair(0.5, 0.5));
    // Here the two raw values 0.5 and 0.25 are divided by their sum 0.75, so the weights add up to
    // 1.
    EXPECT_FALSE(PowWeights2(1e-9, 2.0, 1.0, 0.5, w1, w2));
    EXPECT_NEAR(w1, 0.5 / 0.75, 1e-15);
    EXPECT_NEAR(w2, 0.25 / 0.75, 1e-15);
    w1 = w2 = 9.0;
    // x = 1.5 lies outside [0, 1]: the call returns true and leaves w1 and w2 at 9. x = -1e-12 is
    // within eps of 0, so it counts as 0 and gives (1, 0).
    EXPECT_TRUE(PowWeights2(1e-9, 2.0, 1.0, 1.5, w1, w2));
    EXPECT_EQ(w1 + w2, 18.0);
    EXPECT_FALSE(PowWeights2(1e-9, 2.0, 1.0, -1e-12, w1, w2));
    EXPECT_EQ(std::make_pair(w1, w2), std::make_pair(1.0, 0.0));
}

}  // namespace
}  // namespace zeview::numeric
