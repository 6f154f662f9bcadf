// division_test.cpp: integer and guarded division, the fractional division family, parity
// and prime numbers. Expected values by hand (the quotients are small and exact).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "../../core/run_stop.hpp"
#include "lib/numeric/numeric.hpp"

namespace zeview::numeric {
namespace {

using zeview::testing::run_to_stop;

TEST(DivI, TruncatesAndRoundsThroughTheGuardedQuotient) {
    // Each row holds i, j, the truncated quotient DivI and the rounded quotient DivI2: 7 / 2 = 3.5
    // gives 3 and 4, while -7 / 2 = -3.5 gives -3 both ways.
    const int cases[][4] = {  // i, j, DivI, DivI2
        {7, 2, 3, 4}, {-7, 2, -3, -3}, {6, 3, 2, 2}, {0, 5, 0, 0}, {1, 3, 0, 0},
        {-6, 3, -2, -1}, {6, -3, -2, -1},  // the half is added below zero too {5, 3, 1, 2}, {4, 3, 1, 1}, {-5, 3, -1, -1}, {1, 2, 0, 1}, {0, 7, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DivI(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
        EXPECT_EQ(DivI2(c[0], c[1]), c[3]) << c[0] << "/" << c[1];
    }
    // 2147483647 as a 4-byte real is 2^31: clamped to the int range.
    EXPECT_EQ(DivI(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(DivI2(INT_MIN, 1), INT_MIN);
    // INT_MIN / -1 is 2^31, one past INT_MAX, and is clamped to INT_MAX.
    EXPECT_EQ(DivI(INT_MIN, -1), INT_MAX);
}

TEST(DivI, ZeroDivisorsHaltWithTheirStopTexts) {
    // run_to_stop catches the halt and returns its stop code and output; each routine writes its
    // own error code, and DivIR4's message names DivIR.
    const auto divi = run_to_stop([] { DivI(5, 0); });
    EXPECT_EQ(divi.code, 1);
    EXPECT_EQ(divi.out, " ERROR (031120.0901): \"DivI\" division by zero.\n");
    EXPECT_EQ(run_to_stop([] { DivI2(5, 0); }).out, " ERROR (031120.0902): \"DivI2\" division by zero.\n");
    EXPECT_EQ(run_to_stop([] { DivIR(5, 0); }).out, " ERROR (031120.0903): \"DivIR\" division by zero.\n");
    EXPECT_EQ(run_to_stop([] { DivIR4(5, 0); }).out, " ERROR (070730.0903): \"DivIR\" division by zero.\n");
    // With a nonzero divisor, the real quotient comes back exactly: 1 / 4 = 0.25.
    EXPECT_EQ(DivIR(1, 4), 0.25);
    EXPECT_EQ(DivIR4(-1, 4), -0.25f);
}

TEST(DivTol, FallBackToBoundedValues) {
    EXPECT_EQ(DivTolR8(3.0, 0.0, 1e-3), 1000.0);
    // A zero or tiny divisor gives a bounded value such as ±1e20 rather than an infinity, but -3 /
    // 1e-30 = -3e30 is returned as the plain quotient.
    EXPECT_EQ(DivTolR8(-3.0, 0.0, 0.0), -1e20);
    EXPECT_EQ(DivTolR8(3.0, -1e-30, -5.0), -1e20);
    EXPECT_EQ(DivTolR8(-3.0, 1e-30, 0.0), -3e30);
    // A divisor equal to the tolerance gives 0 here, while 3 / 2 divides normally.
    EXPECT_EQ(DivTolR4(3.0f, 1e-3f, 1e-3f), 0.0f);
    EXPECT_EQ(DivTolR4(3.0f, 2.0f, 1e-3f), 1.5f);
    // An argument smaller in magnitude than 0.5 gives 1 / 0.5 = 2 with the argument's sign; 4
    // gives 0.25, and 0 with a tolerance of 0 gives infinity.
    EXPECT_EQ(RecipTolR8(0.001, 0.5), 2.0);
    EXPECT_EQ(RecipTolR8(-0.001, 0.5), -2.0);
    EXPECT_EQ(RecipTolR8(4.0, 0.5), 0.25);
    EXPECT_EQ(RecipTolR8(0.0, 0.0), INFINITY);
}

TEST(DivMat, DividesOrHaltsWithItsMessage) {
    std::vector<double> a{2.0, 4.0, 8.0};
    // The first two elements are divided by 1e-3, giving 2000 and 4000; the third is outside the
    // count and keeps 8.
    DivMatR(a, 2, 1e-3, 1e-3);  // |b| = |eps| passes
    EXPECT_EQ(a, (std::vector<double>{2000.0, 4000.0, 8.0}));
    // |b| = 1e-4 lies below |eps| = 1e-3, so the call halts and prints both values.
    const auto stop = run_to_stop([&] { DivMatR(a, 3, 1e-4, -1e-3); });
    EXPECT_EQ(stop.code, 1);
    EXPECT_EQ(stop.out, " Error(040312.2000) in Fun. \"DivMatR\" \n\n *** |b| < |eps| ***\n\n"
                        "      b  =    0.100000E-03\n     eps =   -0.100000E-02\n\n\n");
    // 2000 / 4 = 500; a divisor of -0.0 counts as zero and halts.
    DivMatRI(a, 1, 4.0);
    EXPECT_EQ(a[0], 500.0);
    const auto zero = run_to_stop([&] { DivMatRI(a, 3, -0.0); });
    EXPECT_EQ(zero.code, 1);
    EXPECT_EQ(zero.out, " Error(090525.1400) in Fun. \"DivMatRI\" \n\n *** j == 0 ***\n\n\n");
}

TEST(FracDiv, SignedFractionalParts) {
    // The fraction carries the sign of the quotient: 3.5 gives 0.5, and -3.5 gives -0.5 whichever
    // operand is negative.
    EXPECT_EQ(FRAC_DIV(7, 2), 0.5);
    EXPECT_EQ(FRAC_DIV(-7, 2), -0.5);
    EXPECT_EQ(FRAC_DIV(7, -2), -0.5);
    EXPECT_EQ(FRAC_DIV(6, 3), 0.0);
    EXPECT_EQ(FRAC_DIV(-0.0, -5.0), 0.0);
    EXPECT_NEAR(FRAC_DIV(1.0, 3.0), 1.0 / 3.0, 1e-15);
    // A quotient just under 1 gives -1e-10, its distance below 1, rather than 0.9999999999.
    EXPECT_NEAR(FRAC_DIV(0.9999999999, 1.0), -1e-10, 1e-16);
    EXPECT_NEAR(FRAC_DIV(1e12 + 0.25, 1.0), 0.25, 1e-4);  // past the int range: still a fraction
    // A divisor of 1e-19 is still accepted; 9.9e-20 halts the run.
    EXPECT_NO_FATAL_FAILURE(FRAC_DIV(1.0, 1e-19));
    const auto stop = run_to_stop([] { FRAC_DIV(1.0, 9.9e-20); });
    EXPECT_EQ(stop.code, 1);
    EXPECT_EQ(stop.out.substr(0, stop.out.find('\n')), " ERROR(070618.2354) in function \"FRAC_DIV\"");
    // In the 4-byte forms, a quotient this close to a whole number counts as whole: 1.00005 and
    // 2.99995 give 0, while 2.9995 keeps its fraction.
    EXPECT_EQ(FRAC_DIV_R4(1.00005f, 1.0f), 0.0f);
    EXPECT_EQ(FRAC_DIV_R4(2.99995f, 1.0f), 0.0f);
    EXPECT_NEAR(FRAC_DIV_R4(2.9995f, 1.0f), 0.9995f, 1e-6);
    EXPECT_NE(run_to_stop([] { FRAC_DIV_R4(1.0f, 0.0f); }).out.find("ERROR(070618.2359) in function \"FRAC_DIV\""),
              std::string::npos);
    EXPECT_EQ(INT_DIV(-7.0f, 2.0f), -3);
    // -3.5 truncates to -3, while 5.99995 counts as whole and gives 6.
    EXPECT_EQ(INT_DIV(5.99995f, 1.0f), 6);
    float frac = 9.0f;
    bool isInt = true;
    // The integer part is returned, frac gets the signed remainder fraction, and isInt is set when
    // that fraction is 0.
    EXPECT_EQ(INT_FRAC_DIV(7.0f, -2.0f, frac, isInt), -3);
    EXPECT_EQ(frac, -0.5f);
    EXPECT_FALSE(isInt);
    EXPECT_EQ(INT_FRAC_DIV(6.0f, 3.0f, frac, isInt), 2);
    EXPECT_EQ(frac, 0.0f);
    EXPECT_TRUE(isInt);
    EXPECT_EQ(INT_FRAC_DivI(-7, 2, frac, isInt), -3);
    EXPECT_EQ(frac, -0.5f);
    EXPECT_FALSE(isInt);
    EXPECT_EQ(run_to_stop([] {
                  float f = 0;
                  bool b = false;
                  INT_FRAC_DivI(1, 0, f, b);
              }).code,
              1);
}

TEST(FracDiv, DivisibilityTests) {
    // a_DIV_b_I_L is true when b divides a, including a = 0, and FRAC_DIV_I_L gives the opposite
    // answer in these cases.
    EXPECT_TRUE(a_DIV_b_I_L(12, 4));
    EXPECT_FALSE(a_DIV_b_I_L(12, 5));
    EXPECT_TRUE(a_DIV_b_I_L(0, 7));
    EXPECT_FALSE(FRAC_DIV_I_L(12, 4));
    EXPECT_TRUE(FRAC_DIV_I_L(12, 5));
    double frac = 0.0;
    // 12 / 5 = 2.4 leaves the fraction 0.4.
    EXPECT_FALSE(a_DIV_b_I_L2(12, 5, frac));
    EXPECT_NEAR(frac, 0.4, 1e-15);
    int q = 0;
    // The return value says whether a fraction remains, and q gets the truncated quotient: 3.5
    // gives 3 and -3.5 gives -3.
    EXPECT_TRUE(FRAC_DIV_I_L2(7, 2, q));
    EXPECT_EQ(q, 3);
    EXPECT_TRUE(FRAC_DIV_I_L2(-7, 2, q));
    EXPECT_EQ(q, -3);
    EXPECT_FALSE(FRAC_DIV_I_L2(8, 2, q));
    EXPECT_EQ(q, 4);
    EXPECT_FALSE(FRAC_DIV_I_L2(INT_MIN, -1, q));
    EXPECT_EQ(q, INT_MAX);  // 2^31 clamped
    // 1 / 0.3 is about 3.33: not whole at tolerance 0, but accepted at tolerance 0.4; a divisor of
    // 1e-40 halts.
    EXPECT_TRUE(a_DIV_b_R_L(1.0, 0.25, 0.0));
    EXPECT_FALSE(a_DIV_b_R_L(1.0, 0.3, 0.0));
    EXPECT_TRUE(a_DIV_b_R_L(1.0, 0.3, 0.4));
    const auto stop = run_to_stop([] { a_DIV_b_R_L(1.0, 1e-40, 0.0); });
    EXPECT_EQ(stop.code, 1);
    EXPECT_EQ(stop.out.substr(0, stop.out.find('\n')), " >>> ERROR(061204.2300) in function \"a_DIV_b_R_L\"");
    const auto zero = run_to_stop([] { FRAC_DIV_I_L(3, 0); });
    EXPECT_EQ(zero.out.substr(0, zero.out.find('\n')), " >>> ERROR(020415.1000) in function \"FRAC_DIV_I_L\"");
}

TEST(Parity, OddAndEven) {
    // Negative numbers and both ends of the int range are covered: INT_MAX is odd, INT_MIN is
    // even.
    EXPECT_TRUE(IsOddI(3));
    EXPECT_TRUE(IsOddI(-3));
    EXPECT_FALSE(IsOddI(0));
    EXPECT_TRUE(IsOddI(INT_MAX));
    EXPECT_TRUE(IsEvenI(-4));
    EXPECT_TRUE(IsEvenI(INT_MIN));
}

// Primes by trial division. The library's search divided 2 by itself and answered false;
// here 2 is prime. 1 has no divisor and passes, as in the library.
TEST(Primes, IsPrimeAndNextPrime) {
    // Negative numbers are judged by their magnitude, so -7 and -1 pass while -4 does not; 0 is
    // not prime.
    const std::pair<int, bool> cases[] = {{0, false}, {1, true},   {2, true},   {3, true},   {4, false},
                                          {5, true},  {9, false},  {25, false}, {29, true},  {-1, true},
                                          {-3, true}, {-4, false}, {-7, true},  {16777259, true},
                                          {16777261, false}, {INT_MAX, true}, {INT_MIN, false}};
    for (const auto& [n, prime] : cases) EXPECT_EQ(IsPrimeI(n), prime) << n;
    // NextPrimeI returns n itself when it passes IsPrimeI, otherwise the next number above that
    // does: 8 gives 11, and 0 gives 1 because 1 passes.
    const std::pair<int, int> next[] = {{0, 1}, {1, 1}, {2, 2}, {4, 5}, {8, 11}, {24, 29}, {INT_MAX - 1, INT_MAX}};
    for (const auto& [n, want] : next) EXPECT_EQ(NextPrimeI(n), want) << n;
}

}  // namespace
}  // namespace zeview::numeric
