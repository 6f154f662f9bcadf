// limits_test.cpp: signs and logical values as numbers, cyclic indices, minima, maxima,
// limits and extreme values with their index. Expected values by hand.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "../../core/run_stop.hpp"
#include "lib/numeric/numeric.hpp"

namespace zeview::numeric {
namespace {

using zeview::testing::run_to_stop;

// The expected values treat -0.0 as non-negative (SignIR8 gives 1) but -1e-300 as negative, so the
// test is on value and not on the sign bit. NegSignR4 maps zero and NaN alike to -1.0. Among the
// logical words, odd 3 and 7 read as true and even 2 and 6 as false. LgSignI(-1) gives 1 and
// LgSignI(0) gives -1.
TEST(Signs, SignsAndLogicalWords) {
    EXPECT_EQ(SignIR8(-0.0), 1);
    EXPECT_EQ(SignIR8(-1e-300), -1);
    EXPECT_EQ(NegSignR4(-1e-300), 1.0f);
    EXPECT_EQ(NegSignR4(0.0), -1.0f);
    EXPECT_EQ(NegSignR4(NAN), -1.0f);
    EXPECT_EQ(LgTrue(3), 1);
    EXPECT_EQ(LgTrue(2), 0);
    EXPECT_EQ(LgSignI(-1), 1);
    EXPECT_EQ(LgSignI(0), -1);
    EXPECT_EQ(LgFalse(6), 1);
    EXPECT_EQ(LgFalse(7), 0);
    EXPECT_EQ(LgToR4(-1), 1.0f);
}

// WrapIdxI moves an index back by one step only, so 9 in 1..4 lands on 1 just as 5 does. CycleI
// removes whole periods of hi - lo + 1: 9 - 2*4 = 1 and -6 + 2*4 = 2.
TEST(CyclicIndices, WrapOneStepOrWholePeriods) {
    EXPECT_EQ(WrapIdxI(0, 1, 4), 4);
    EXPECT_EQ(WrapIdxI(5, 1, 4), 1);
    EXPECT_EQ(WrapIdxI(3, 1, 4), 3);
    EXPECT_EQ(WrapIdxI(9, 1, 4), 1);
    EXPECT_EQ(WrapIdxI(3, 5, 2), 2);  // above hi and below lo: the second test wins
    // CycleI(0, 0, 0) has a period of 1. CycleI(-1, 0, 359) adds one period of 360.
    EXPECT_EQ(CycleI(9, 1, 4), 1);
    EXPECT_EQ(CycleI(-6, 1, 4), 2);
    EXPECT_EQ(CycleI(0, 0, 0), 0);
    EXPECT_EQ(CycleI(-1, 0, 359), 359);
    // Here the period INT_MAX + 6 does not fit in an int, so the expected value is worked in long
    // long: INT_MIN + INT_MAX = -1, and -1 + 6 = 5, which lies inside -5..INT_MAX.
    EXPECT_EQ(CycleI(INT_MIN, -5, INT_MAX), INT_MIN + (INT_MAX + 5LL + 1));
    EXPECT_THROW(CycleI(3, 4, 2), std::invalid_argument);  // no period: it would never end
}

// The NaN results depend on argument order: a NaN second argument comes through MaxR8, and a NaN
// first argument is dropped.
TEST(MinMax, PlainComparisons) {
    EXPECT_TRUE(std::isnan(MaxR8(1.0, NAN)));
    EXPECT_EQ(MaxR8(NAN, 1.0), 1.0);
    EXPECT_EQ(MinR8(2.0, -1.0), -1.0);
    // On equal magnitudes, MaxAbs2R and MinAbs2R keep the first argument, while MaxMagR8 and
    // MinMagR8 keep the second.
    EXPECT_EQ(MaxAbs2R(-2.0, 2.0), -2.0);
    EXPECT_EQ(MaxMagR8(-2.0, 2.0), 2.0);
    EXPECT_EQ(MinAbs2R(-1.0, 1.0), -1.0);
    EXPECT_EQ(MinMagR8(-1.0, 1.0), 1.0);
    EXPECT_EQ(Max3I(1, 9, 3), 9);
    EXPECT_EQ(Min3I(1, 9, -3), -3);
    EXPECT_EQ(Max3R8(1, 2, 3), 3.0);
    EXPECT_EQ(Min3R8(1, 2, 0), 0.0);
    EXPECT_EQ(MaxR4(1.0f, 2.0f), 2.0f);
    EXPECT_EQ(MinR4(1.0f, 2.0f), 1.0f);
    // FloorVecR8 raises -2.0 to the floor 0.5 and also replaces the NaN with 0.5. Values at or
    // above the floor are left alone.
    std::vector<double> v{1.0, -2.0, 5.0, NAN};
    FloorVecR8(4, v, 0.5);
    EXPECT_EQ(v, (std::vector<double>{1.0, 0.5, 5.0, 0.5}));
}

TEST(Limits, PushOutCapAndInvert) {
    // Max2R pushes values out of (-eps, eps). A positive 0.05 goes to +eps, an exact zero goes to
    // -eps, and values already at or beyond eps, such as -0.1 and 0.3, stay as they are.
    EXPECT_EQ(Max2R(0.0, 0.1), -0.1);
    EXPECT_EQ(Max2R(0.05, 0.1), 0.1);
    EXPECT_EQ(Max2R(-0.1, 0.1), -0.1);
    EXPECT_EQ(Max2R(0.3, 0.1), 0.3);
    // With eps = 0 the zero still comes out as -0.0, and the same holds for Min2R below.
    EXPECT_TRUE(std::signbit(Max2R(0.0, 0.0)));
    // Min2R caps the magnitude and keeps the sign, so 5 becomes 2, -5 becomes -2, and 1 stays 1.
    EXPECT_EQ(Min2R(5.0, 2.0), 2.0);
    EXPECT_EQ(Min2R(-5.0, 2.0), -2.0);
    EXPECT_EQ(Min2R(1.0, 2.0), 1.0);
    EXPECT_TRUE(std::signbit(Min2R(0.0, 0.0)));
    {
        core::UnitCapture out(6);
        EXPECT_EQ(Min2R(3.0, -1.0), -1.0);  // reported, goes on
        // Only the text before the first '=' is compared, so the number's formatting does not
        // matter.
        EXPECT_EQ(out.text().substr(0, out.text().find('=')), " ERROR in Fun.\"Min2R\" (020607.0910)\n lrg < 0.0\n lrg ");
    }
    // Only outcomes are fixed here: 1 under the cap 2 gives 0 with a third argument of 0.5 but
    // stays 1 with 2.5, and 3 is cut to the cap 2.
    EXPECT_EQ(Min22R(1.0, 2.0, 0.5), 0.0);
    EXPECT_EQ(Min22R(3.0, 2.0, 0.5), 2.0);
    EXPECT_EQ(Min22R(1.0, 2.0, 2.5), 1.0);
    // EXPECT_NEAR is used because these results are computed and are not copies of an argument.
    // Zero, and values at least eps such as 0.5, come back unchanged.
    EXPECT_NEAR(MaxInvR(0.05, 0.1), 0.2, 1e-15);
    EXPECT_NEAR(MaxInvR(0.001, 0.1), 0.1, 1e-15);
    EXPECT_EQ(MaxInvR(0.0, 0.1), 0.0);
    EXPECT_EQ(MaxInvR(0.5, 0.1), 0.5);
    EXPECT_EQ(Max2R4(0.05f, 0.1f), 0.1f);
    EXPECT_EQ(Min2R4(5.0f, 2.0f), 2.0f);
    // Max2VecR applies the Max2R rule to each element, so 0 becomes -eps = -1 and 3 is kept.
    std::vector<double> v{0.0, 3.0};
    Max2VecR(2, v, 1.0);
    EXPECT_EQ(v, (std::vector<double>{-1.0, 3.0}));
    core::UnitCapture out(6);
    Max2VecR(0, v, -1.0);  // nothing to do: no check, no report
    EXPECT_EQ(out.text(), "");
}

TEST(Limits, NegativeBoundsHalt) {
    // run_to_stop runs the call until it stops and hands back its exit code and output. A negative
    // eps stops Max2R, whereas Min2R above only reports.
    const auto max2 = run_to_stop([] { Max2R(1.0, -1.0); });
    EXPECT_EQ(max2.code, 1);
    EXPECT_EQ(max2.out.substr(0, max2.out.find('=')), " ERROR(020511.1700) in Fun.\"Max2R\"\n eps < 0.0\n eps ");
    // The heading layout differs from function to function, so each check matches its own exact
    // form.
    EXPECT_NE(run_to_stop([] { MaxInvR(1.0, -1.0); }).out.find("ERROR(090711.1200) in Fun.\"MaxInvR\""), std::string::npos);
    EXPECT_NE(run_to_stop([] { Max2R4(1.0f, -1.0f); }).out.find("ERROR in Fun.\"Max2R4\" (040510.1501)"), std::string::npos);
    EXPECT_NE(run_to_stop([] { Min2R4(1.0f, -1.0f); }).out.find("ERROR in Fun.\"Min2R4\"(040510.1502)"), std::string::npos);
    std::vector<double> v{1.0};
    // With n = 1 the bound is checked and the run stops, unlike the n = 0 call above.
    EXPECT_EQ(run_to_stop([&] { Max2VecR(1, v, -1.0); }).code, 1);
}

TEST(Limits, ConfiningToARange) {
    // err starts as true so that the check after the next call shows MinMaxR clearing it when the
    // bounds are valid.
    bool err = true;
    EXPECT_EQ(MinMaxR(5.0, 1.0, 3.0, err), 3.0);
    EXPECT_FALSE(err);
    EXPECT_EQ(MinMaxR(0.0, 1.0, 3.0, err), 1.0);
    {
        core::UnitCapture out(6);
        // With max 1 below min 3 the upper test decides: 2 is above 1, so the result is 1. The
        // next value, 0.5, is not above 1, so the lower test lifts it to 3.
        EXPECT_EQ(MinMaxR(2.0, 3.0, 1.0, err), 1.0);
        EXPECT_TRUE(err);
        EXPECT_EQ(out.text().substr(0, out.text().find('=')), " ERROR in Fun.\"MinMaxR\" (061121.1641)\n max < min\n max ");
        out.clear();
        EXPECT_EQ(MinMaxR(0.5, 3.0, 1.0, err), 3.0);
    }
    EXPECT_EQ(MaxMinR(5.0, 3.0, 1.0, err), 3.0);  // the bounds the other way round
    EXPECT_FALSE(err);
    // MinMaxRangeR reads the two-element range as {min, max} and MaxMinRangeR as {max, min}, so
    // {3, 1} clamps 0 up to 1.
    const double r[2] = {1.0, 3.0};
    EXPECT_EQ(MinMaxRangeR(-1.0, r, err), 1.0);
    EXPECT_EQ(MaxMinRangeR(0.0, std::span<const double, 2>(std::array<double, 2>{3.0, 1.0}), err), 1.0);
    double x = 9.0;
    // LgMinMax2R clamps x in place and returns false when the bounds are in order: 9 becomes 3.
    EXPECT_FALSE(LgMinMax2R(x, r));
    EXPECT_EQ(x, 3.0);
    core::UnitCapture out(6);
    x = 9.0;
    // The same r = {1, 3} is read here as max 1 and min 3. The report is headed MaxMinR, so the
    // call goes through it, and x = 9 is cut to 1.
    EXPECT_TRUE(LgMaxMin2R(x, r));  // max 1 < min 3: reported and flagged
    EXPECT_NE(out.text().find("ERROR in Fun.\"MaxMinR\" (061202.2341)"), std::string::npos);
    EXPECT_EQ(x, 1.0);
}

TEST(Extremes, ValuesWithTheirFirstPosition) {
    int idx = 0;
    const std::vector<double> a{3, 7, 7, 1};
    // Positions are one-based. On the tie between the two 7s the first, at position 2, is kept.
    EXPECT_EQ(MaxValIdxR8(a, 4, idx), 7.0);
    EXPECT_EQ(idx, 2);
    EXPECT_EQ(MinValIdxR8(a, 4, idx), 1.0);
    EXPECT_EQ(idx, 4);
    // |-5| ties with |5|, and the first one wins. The signed value is returned, not its magnitude.
    EXPECT_EQ(MaxAbsIdxR8(std::vector<double>{2, -5, 5}, 3, idx), -5.0);
    EXPECT_EQ(idx, 2);
    EXPECT_EQ(MaxAbsIdxR8_b(std::vector<double>{2, -5, 5}, 3, idx), -5.0);
    EXPECT_EQ(MinAbsIdxR8(std::vector<double>{-1, 1}, 2, idx), -1.0);
    EXPECT_EQ(idx, 1);
    EXPECT_EQ(MaxAbsIdxR4(std::vector<float>{1, -3}, 2, idx), -3.0f);
    EXPECT_EQ(MaxValIdxI(std::vector<int>{4}, 1, idx), 4);
    EXPECT_EQ(idx, 1);
    EXPECT_EQ(MaxValIdxI(std::vector<int>{4, 9}, 0, idx), 4);  // n < 2: the first
    EXPECT_EQ(MinValIdxI(std::vector<int>{4, -9}, 2, idx), -9);
    EXPECT_EQ(MaxAbsIdxI(std::vector<int>{INT_MIN, 5, -7}, 3, idx), -7);  // |INT_MIN| never wins
    EXPECT_EQ(idx, 3);
    // An empty input throws std::length_error instead of returning a value.
    EXPECT_THROW(MaxValIdxR8({}, 0, idx), std::length_error);
    const std::vector<int> b{5, 2, 9, 2};
    // MinValAboveIdxI finds the smallest value strictly above the threshold. Above 1 that is the
    // first 2, at position 2. Above 2 it is 5, at position 1. With nothing above 9 the value and
    // the index are both 0.
    EXPECT_EQ(MinValAboveIdxI(b, 4, 1, idx), 2);
    EXPECT_EQ(idx, 2);
    EXPECT_EQ(MinValAboveIdxI(b, 4, 2, idx), 5);
    EXPECT_EQ(idx, 1);
    EXPECT_EQ(MinValAboveIdxI(b, 4, 9, idx), 0);
    EXPECT_EQ(idx, 0);
    // The largest value below 7 in {4, 8, 6} is 6, at position 3.
    EXPECT_EQ(MaxValBelowIdxI(std::vector<int>{4, 8, 6}, 3, 7, idx), 6);
    EXPECT_EQ(idx, 3);
    // FindLastI returns the last one-based position of 3, which is 3, and 0 when the value is
    // absent.
    EXPECT_EQ(FindLastI(3, 4, std::vector<int>{3, 1, 3, 2}), 3);
    EXPECT_EQ(FindLastI(7, 4, std::vector<int>{3, 1, 3, 2}), 0);
}

}  // namespace
}  // namespace zeview::numeric
