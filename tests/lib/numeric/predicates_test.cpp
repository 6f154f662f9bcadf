// predicates_test.cpp: bounds, interval and array tests, signs, fractional parts, vector
// reordering and counting. Expected values by hand.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "../../core/run_stop.hpp"
#include "lib/numeric/numeric.hpp"

namespace zeview::numeric {
namespace {

using zeview::testing::run_to_stop;

TEST(Predicates, BoundsAndIntervals) {
    // Ordinary bounds clamp. With the bounds reversed (4, 2), 5 gives 2 and 4 comes back
    // unchanged.
    EXPECT_EQ(BoundI(5, 1, 3), 3);
    EXPECT_EQ(BoundI(0, 1, 3), 1);
    EXPECT_EQ(BoundI(2, 1, 3), 2);
    EXPECT_EQ(BoundI(5, 4, 2), 2);
    EXPECT_EQ(BoundI(4, 4, 2), 4);
    // Values one step outside wrap to the other end: 0 becomes 5 and 6 becomes 1.
    EXPECT_EQ(WrapBoundsI(0, 1, 5), 5);
    EXPECT_EQ(WrapBoundsI(6, 1, 5), 1);
    EXPECT_EQ(WrapBoundsI(3, 1, 5), 3);
    EXPECT_EQ(WrapBoundsI(3, 5, 1), 0);  // lo > hi + 1 and hi < i < lo
    // The tolerance widens the interval, so 1.05 counts as inside [0, 1]. Within 0.1 of a bound,
    // 0.95 counts as on it.
    EXPECT_TRUE(InsideTolR8(1.05, 0.0, 1.0, 0.1));
    EXPECT_TRUE(OnOrOutsideTolR8(0.95, 0.0, 1.0, 0.1));
    EXPECT_FALSE(OnOrOutsideTolR8(0.5, 0.0, 1.0, 0.1));
    // GEPosI also requires a positive value, so (0, 0) is false.
    EXPECT_TRUE(GEPosI(3, 3));
    EXPECT_FALSE(GEPosI(0, 0));
    EXPECT_TRUE(InsideI(3, 3, 4));
    // The bounds count as outside for OutsideOpenI and as inside at the top for OutsideHalfOpenI.
    EXPECT_TRUE(OutsideOpenI(3, 3, 9));
    EXPECT_FALSE(OutsideHalfOpenI(9, 3, 9));
    // A negative number counts 0 and a positive one counts 1.
    EXPECT_EQ(PosI01(-2) + PosI01(7), 1);
}

TEST(Predicates, ArrayTests) {
    const std::vector<int> z{0, 0}, a{7, 3, 3, 9};
    EXPECT_TRUE(AllZeroI(z, 2));
    EXPECT_FALSE(AnyNonZeroI(z, 2));
    // A count of 0 or less examines nothing: AllZeroI is true and AnyNonZeroI is false.
    EXPECT_TRUE(AllZeroI(a, 0));
    EXPECT_FALSE(AnyNonZeroI(a, -1));
    EXPECT_TRUE(EqualVecL(std::vector<int>{1, 0}, std::vector<int>{-1, 2}, 2));  // lowest bits agree
    EXPECT_TRUE(DiffVecL(std::vector<int>{1}, std::vector<int>{2}, 1));
    // -1 and 3 are odd and so read as true. The even 2 reads as false.
    EXPECT_TRUE(AllTrueL(std::vector<int>{-1, 3}, 2));
    EXPECT_TRUE(AnyFalseL(std::vector<int>{-1, 2}, 2));
    EXPECT_TRUE(EqualVecI(a, a, 4));
    EXPECT_TRUE(DiffVecI(a, std::vector<int>{7, 3, 3, 8}, 4));
    EXPECT_TRUE(AllEqualI(std::vector<int>{4, 4}, 4, 2));
    EXPECT_TRUE(AnyNotEqualI(a, 7, 4));
    EXPECT_TRUE(AnyLessI(a, 4, 4));
    // Only the first n elements are examined: the pair of 3s is found with n = 4, but not with n =
    // 2.
    EXPECT_TRUE(HasDupI(a, 4));
    EXPECT_FALSE(HasDupI(a, 2));
    int pos = -1;
    // The search covers the first 4 elements for the value 3 and reports the first hit at
    // one-based position 2. The absent 5 returns false with pos 0.
    EXPECT_TRUE(FindI(4, a, 3, pos));
    EXPECT_EQ(pos, 2);
    EXPECT_FALSE(FindI(4, a, 5, pos));
    EXPECT_EQ(pos, 0);
}

TEST(Predicates, SignsAndParts) {
    // Zero counts as positive even as -0.0, while -1e-300 counts as negative.
    EXPECT_EQ(SignR8(-0.0), 1.0f);
    EXPECT_EQ(SignR8(-1e-300), -1.0f);
    EXPECT_EQ(SignR4(-0.0f), 1.0f);
    EXPECT_EQ(SignR4(-1e-30f), -1.0f);
    EXPECT_EQ(SignI(-5), -1);
    EXPECT_EQ(SignIR4(0), 1.0f);
    // The fractional part keeps the sign of its argument.
    EXPECT_EQ(FracPartR8(-2.75), -0.75);
    EXPECT_EQ(FracPartR8(3e9), 0.0);  // past the int range
    EXPECT_EQ(FracPartR8(1e9 + 0.25), 0.25);
    EXPECT_EQ(FracPartR4(-1.5f), -0.5f);
    // 2.9999999 comes out as 3 but 2.99999 as 2, so only values very close to the next integer are
    // rounded up. A magnitude beyond the int range gives INT_MAX.
    EXPECT_EQ(IntAbsR8(2.9999999), 3);
    EXPECT_EQ(IntAbsR8(2.99999), 2);
    EXPECT_EQ(IntAbsR8(-1e300), INT_MAX);
    // 5e-5 is set to 0, and -2.0 is moved further from zero by 1e-4.
    EXPECT_EQ(PushOffR4(5e-5f), 0.0f);
    EXPECT_NEAR(PushOffR4(-2.0f), -2.0001f, 1e-6);
    // The sign is ignored, since -80 gives the same result as 80. The steps fall at 8 and 80, not
    // at 10 and 100.
    const std::pair<int, int> logs[] = {{0, 1}, {7, 1}, {8, 2}, {79, 2}, {80, 3}, {-80, 3}, {1000, 4}};
    for (const auto& [i, want] : logs) EXPECT_EQ(Log10p1I(i), want) << i;
}

TEST(Reorder, ScatterGatherFillAndCount) {
    const std::vector<float> v{10, 20, 30};
    const std::vector<int> idx{3, 1, 2};
    std::vector<float> w(3);
    // Mode 1 scatters, w(idx(k)) = v(k), so 10 goes to w(3) and gives {20, 30, 10}. Mode 2
    // gathers, w(k) = v(idx(k)), giving {30, 10, 20}.
    ReArrangeVectorR(1, v, idx, 3, w);
    EXPECT_EQ(w, (std::vector<float>{20, 30, 10}));
    ReArrangeVectorR(2, v, idx, 3, w);
    EXPECT_EQ(w, (std::vector<float>{30, 10, 20}));
    std::vector<double> w8(3);
    // Index 4 into three elements throws std::length_error. Mode 3 is not accepted and stops the
    // run.
    EXPECT_THROW(ReArrangeVectorR8(2, std::vector<double>{1, 2, 3}, std::vector<int>{1, 4, 2}, 3, w8), std::length_error);
    const auto stop = run_to_stop([&] { ReArrangeVectorR8(3, {}, {}, 0, w8); });
    EXPECT_EQ(stop.code, 1);
    EXPECT_EQ(stop.out.substr(0, stop.out.find('\n')), " >>> Error(020421:0401) in subroutine \"ReArrangeVectorR\"");
    std::vector<int> arr(4);
    // The fill starts at 5 and steps by -2 over 4 elements. FillRangeI fills ascending whichever
    // end is given first.
    FillStepI(5, -2, 4, arr);
    EXPECT_EQ(arr, (std::vector<int>{5, 3, 1, -1}));
    FillRangeI(3, 6, arr);
    EXPECT_EQ(arr, (std::vector<int>{3, 4, 5, 6}));
    FillRangeI(6, 3, arr);
    EXPECT_EQ(arr, (std::vector<int>{3, 4, 5, 6}));
    int cnt = -1;
    // -1e-91 counts as zero while -1e-89 counts as negative. The result is true when any value is
    // counted.
    EXPECT_TRUE(CountNegR8(std::vector<double>{-1e-91, -1e-89, 0.0}, 3, cnt));
    EXPECT_EQ(cnt, 1);
    // -0.0 is not counted as negative.
    EXPECT_TRUE(CountNegR4(std::vector<float>{-1e-19f, 1.0f, -0.0f}, 3, cnt));
    EXPECT_EQ(cnt, 1);
    EXPECT_FALSE(CountNegI(std::vector<int>{0, 3}, 2, cnt));
    EXPECT_EQ(cnt, 0);
    std::vector<double> n{0.0, -2.0};
    // Negating 0.0 gives -0.0. ScaleVecR8byI then multiplies 2.0 by the integer -3.
    NegVecR8(n, 2);
    EXPECT_TRUE(std::signbit(n[0]));
    EXPECT_EQ(n[1], 2.0);
    ScaleVecR8byI(n, 2, -3);
    EXPECT_EQ(n[1], -6.0);
}

}  // namespace
}  // namespace zeview::numeric
