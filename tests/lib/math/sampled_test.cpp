// sampled_test.cpp: integration and differentiation of sampled components (closed forms
// of sines and polynomials, hand-worked rule ends, the refusals with their lines), the
// power-coefficient table, the order of three values, the bounded real and the input-data
// error report, and points mapped into a plane.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "lib/math/math.hpp"
#include "lib/math/test_util.hpp"

namespace zeview::math {
namespace {

using test::six;

TEST(IntgCmp, RuleEnds) {
    // r starts at 7 so the 0 expected after the empty call shows the call wrote r even with no
    // samples.
    double r = 7;
    EXPECT_FALSE(IntgCmp({}, false, std::vector<double>{}, 0, 0.5, r));
    EXPECT_EQ(r, 0.0);
    const std::vector<double> ones(5, 1.0);
    EXPECT_FALSE(IntgCmp({}, true, ones, 5, 0.1, r));
    EXPECT_DOUBLE_EQ(r, 0.5);  // the mean 1 times 5 samples, not 4 intervals
    const std::vector<double> y{1, 2, 5, 3};
    // With four samples the expected 5 is 0.5 × (3 + 14/2): the first three samples weighted 1, 4,
    // 1 and halved, and the fourth added at weight 1.
    EXPECT_FALSE(IntgCmp({}, true, y, 4, 0.5, r));
    EXPECT_DOUBLE_EQ(r, 0.5 * (3 + (1 + 8 + 5) / 2.0));
    // With two or one samples the expectations are dx times the plain sum: 0.5 × (1 + 2) = 1.5,
    // then 0.5 × 1 = 0.5.
    EXPECT_FALSE(IntgCmp({}, true, y, 2, 0.5, r));
    EXPECT_DOUBLE_EQ(r, 1.5);
    EXPECT_FALSE(IntgCmp({}, true, y, 1, 0.5, r));
    EXPECT_DOUBLE_EQ(r, 0.5);
    // The sum rule gives dx times the sum of all samples: 0.5 × (1 + 2 + 5 + 3) = 5.5.
    EXPECT_FALSE(IntgCmp({}, false, y, 4, 0.5, r));
    EXPECT_DOUBLE_EQ(r, 5.5);
}

TEST(IntgCmp, SinesAgainstTheirClosedForms) {
    // Samples x_k = (k - 1) dx of sin(w x); n odd: the textbook Simpson integral over
    // [0, (n - 1) dx] is the result times (n - 1)/n.
    const double w = 1.3, dx = 0.01;
    // n is odd so the (n - 1)/n rescaling of the comment above applies.
    const int n = 401;
    std::vector<double> y(n);
    for (int k = 0; k < n; ++k) y[k] = std::sin(w * k * dx);
    double r = 0;
    ASSERT_FALSE(IntgCmp({}, true, y, n, dx, r));
    const double L = (n - 1) * dx;
    EXPECT_NEAR(r * (n - 1) / n, (1 - std::cos(w * L)) / w, 1e-9);
    ASSERT_FALSE(IntgCmp({}, false, y, n, dx, r));  // the sum rule: the trapezoids plus half the ends
    EXPECT_NEAR(r, (1 - std::cos(w * L)) / w + dx * (y[0] + y[n - 1]) / 2, 1e-5);
    // Twice over by the sum rule: dx^2 sum_k sum_{j<=k} y_j, against the closed form.
    std::vector<double> w1(n), w2(n);
    // Order 2 is given two work arrays as long as y; the result should equal the running sum taken
    // twice, scaled by dx².
    ASSERT_FALSE(IntgCmpN({}, 2, false, y, n, dx, r, w1, w2));
    double want = 0, run = 0;
    // run is the first running sum, and want adds it up again, giving the double sum of the
    // comment above.
    for (int k = 0; k < n; ++k) want += (run += y[k]);
    EXPECT_NEAR(r, dx * dx * want, 1e-12);
    // The tolerance is much looser here because the sampled double sum is compared with the
    // continuous double integral, not with its own exact sums.
    EXPECT_NEAR(r, (L - std::sin(w * L) / w) / w, 3e-2);  // the double integral of sin
}

// Order 0 returns 1.0 for all-ones samples and leaves both work arrays unchanged; order 2 of six
// ones at dx 0.5 leaves w2 as 0.5, 1.0, …, 3.0 and r as 0.25 × 21 = 5.25.
TEST(IntgCmpN, FoldsAndRefusals) {
    std::vector<double> ones(6, 1.0), w1(6, -1.0), w2(6, -2.0);
    double r = 0;
    EXPECT_FALSE(IntgCmpN({}, 0, false, ones, 6, 0.5, r, w1, w2));
    EXPECT_EQ(r, 1.0);
    EXPECT_EQ(w1, std::vector<double>(6, -1.0));  // untouched
    EXPECT_FALSE(IntgCmpN({}, 2, false, ones, 6, 0.5, r, w1, w2));
    for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(w2[k], (k + 1) * 0.5);
    EXPECT_DOUBLE_EQ(r, 0.25 * 6 * 7 / 2.0);
    // Output to unit six is captured only from here on, so each refused call below adds one block
    // to out.text().
    core::UnitCapture out(6);
    // The refusals: n = 7 exceeds the six samples held, a first work array of 5 is shorter than
    // the 6 samples, the order is negative, and IntgCmp asks for 9 of 6 samples.
    EXPECT_TRUE(IntgCmpN(six, 1, false, ones, 7, 0.5, r, w1, w2));
    EXPECT_TRUE(IntgCmpN(six, 1, false, ones, 6, 0.5, r, std::span<double>(w1).first(5), w2));
    EXPECT_TRUE(IntgCmpN(six, -1, false, ones, 6, 0.5, r, w1, w2));
    EXPECT_TRUE(IntgCmp(six, true, ones, 9, 0.5, r));
    EXPECT_EQ(out.text(),
              "\nERROR(101203.2303):     1, in F.IntgCmpN\n\n\n\n *** nDim=     6 < k=     7 *** \n\n"
              "\nERROR(101203.2304):     1, in F.IntgCmpN\n\n\n\n *** dWrk=     5 < k=     6 *** \n\n"
              "\nERROR(101203.2301):     1, in F.IntgCmpN\n\n\n\n *** N=    -1 < 0 *** \n\n"
              "\nERROR(101203.2203):     1, in F.IntgCmp\n\n\n\n *** nDim=     6 < k=     9 *** \n\n");
}

TEST(DerCmp, WindowsAndEnds) {
    const double dt = 0.25;
    std::vector<double> line(20);
    for (int j = 1; j <= 20; ++j) line[j - 1] = j * dt;
    double r = 0;
    // On a line of slope 1 (y_j = j·dt) both the 'm' and 'l' styles must give 1 at sample 10 with
    // nd = 3.
    EXPECT_FALSE(DerCmp({}, 'm', 20, line, 10, 3, dt, r));
    EXPECT_DOUBLE_EQ(r, 1.0);
    EXPECT_FALSE(DerCmp({}, 'l', 20, line, 10, 3, dt, r));
    EXPECT_DOUBLE_EQ(r, 1.0);
    const std::vector<double> y{1, 4, 9, 16};
    // At sample 1 the missing left neighbour is taken as the sample itself, so the result is half
    // the forward difference: (4 - 1)/(2 × 0.5) = 3; sample 4 mirrors this with (16 - 9)/(2 × 0.5)
    // = 7.
    EXPECT_FALSE(DerCmp({}, 'm', 4, y, 1, 1, 0.5, r));
    EXPECT_DOUBLE_EQ(r, 0.5 * (4 - 1) / 0.5);
    EXPECT_FALSE(DerCmp({}, 'm', 4, y, 4, 1, 0.5, r));
    EXPECT_DOUBLE_EQ(r, 0.5 * (16 - 9) / 0.5);
    // Style 'l' with nd = 0 at sample 3 gives the backward difference (9 - 4)/0.5 = 10.
    EXPECT_FALSE(DerCmp({}, 'l', 4, y, 3, 0, 0.5, r));
    EXPECT_DOUBLE_EQ(r, (9 - 4) / 0.5);
    r = 3;
    EXPECT_FALSE(DerCmp({}, 'x', 1, y, 1, 1, 0.5, r));  // fewer than two samples: 0, no check
    EXPECT_EQ(r, 0.0);
    core::UnitCapture out(6);
    EXPECT_TRUE(DerCmp(six, 'm', 4, y, 2, 1, 0.0, r));
    EXPECT_TRUE(DerCmp(six, 'x', 4, y, 2, 1, 0.5, r));
    EXPECT_TRUE(DerCmp(six, 'm', 4, y, 5, 1, 0.5, r));  // a sample past n
    EXPECT_EQ(out.text(),
              "\nERROR(101201.1502):     1, in F.DerCmp\n\n*** dt     0.000000E+00 <= 0.0  *** \n\n"
              "\nERROR(101201.1501):     1, in F.DerCmp\n\n*** Der Style \"x\" not supported  ***\n\n"
              "ERR??? - DerCmp: sample 5 outside 1..4 or the array shorter than n\n");
}

TEST(DerCmp, SinesAgainstTheirClosedForms) {
    const double w = 2.0, dt = 1e-3;
    const int n = 3000;
    std::vector<double> y(n), w1(64), w2(64);
    for (int j = 1; j <= n; ++j) y[j - 1] = std::sin(w * j * dt);
    // The three sample positions lie well inside the 3000 samples, so no derivative window runs
    // past an end.
    for (const int i : {100, 1234, 2900}) {
        const double x = w * i * dt;
        double r = 0;
        ASSERT_FALSE(DerCmp({}, 'm', n, y, i, 1, dt, r));
        EXPECT_NEAR(r, w * std::cos(x), 1e-5);
        ASSERT_FALSE(DerCmp({}, 'm', n, y, i, 4, dt, r));  // the mean of four central slopes
        EXPECT_NEAR(r, w * std::cos(x), 1e-4);
        // DerCmpN takes the order and two work arrays of 64 before the usual DerCmp arguments;
        // order 2 should give -w² sin(x).
        ASSERT_FALSE(DerCmpN({}, 2, 'm', n, y, i, 1, dt, r, w1, w2));
        EXPECT_NEAR(r, -w * w * std::sin(x), 1e-4);
        ASSERT_FALSE(DerCmpN({}, 3, 'l', n, y, i, 1, dt, r, w1, w2));  // centred one sample back
        // With 'l' the third derivative is compared with -w³ cos taken at sample i - 1, not at i.
        EXPECT_NEAR(r, -w * w * w * std::cos(w * (i - 1) * dt), 1e-3);
    }
}

TEST(DerCmpN, PolynomialsWindowAndRefusals) {
    const double dt = 0.5;
    std::vector<double> y(12), w1(12), w2(12);
    // y = x² on x = 0.5 … 6, so every second derivative is 2 and the first derivative at sample 6
    // (x = 3) is 6.
    for (int j = 1; j <= 12; ++j) y[j - 1] = (j * dt) * (j * dt);
    double r = 9;
    EXPECT_FALSE(DerCmpN({}, 2, 'm', 12, y, 6, 1, dt, r, w1, w2));
    EXPECT_NEAR(r, 2.0, 1e-12);
    r = 9;
    // When the order-2 window would begin before sample 1 the call returns false and r is set to
    // 0, without a message.
    EXPECT_FALSE(DerCmpN({}, 2, 'm', 12, y, 2, 1, dt, r, w1, w2));  // the window starts before sample 1
    EXPECT_EQ(r, 0.0);
    EXPECT_FALSE(DerCmpN({}, 1, 'm', 12, y, 6, 1, dt, r, w1, w2));
    // The first derivative at sample 6 is the central difference (12.25 - 6.25)/(2 × 0.5) = 6.
    EXPECT_DOUBLE_EQ(r, 0.5 * (49 - 25) * 0.25 / dt);
    core::UnitCapture out(6);
    // The refusals: order 0; order 6, which needs 2 × 6 + 1 = 13 work slots of the 12 given; style
    // 'q'; dt = 0, reported first by DerCmp and then by DerCmpN; a window past sample 12; and nd =
    // 0 at order 2.
    EXPECT_TRUE(DerCmpN(six, 0, 'm', 12, y, 6, 1, dt, r, w1, w2));
    EXPECT_TRUE(DerCmpN(six, 6, 'm', 12, y, 6, 1, dt, r, w1, std::span<double>(w2).first(12)));
    EXPECT_TRUE(DerCmpN(six, 2, 'q', 12, y, 6, 1, dt, r, w1, w2));
    EXPECT_TRUE(DerCmpN(six, 2, 'm', 12, y, 6, 1, 0.0, r, w1, w2));
    EXPECT_TRUE(DerCmpN(six, 2, 'm', 12, y, 11, 1, dt, r, w1, w2));  // ends after sample n
    EXPECT_TRUE(DerCmpN(six, 2, 'm', 12, y, 6, 0, dt, r, w1, w2));
    EXPECT_EQ(out.text(),
              "\nERROR(101203.1003):     1, in F.DerCmpN\n\n*** N =    0 <= 0  *** \n\n"
              "\nERROR(101203.1004):     1, in F.DerCmpN\n\n*** 2*N+1 =   13 >  dWrk=   12 (N =    6) *** \n\n"
              "\nERROR(101202.1501):     1, in F.DerCmpN\n\n*** Der Style \"q\" not supported  ***\n\n"
              "\nERROR(101201.1502):     1, in F.DerCmp\n\n*** dt     0.000000E+00 <= 0.0  *** \n\n"
              "\nERROR(101202.1511):     1, in F.DerCmpN\n\n\n\n  *** Error in Fun.DerCmpN() from Fun.DerCmp() *** \n\n\n"
              "ERR??? - DerCmpN: the window of the derivative ends after sample n\n"
              "ERR??? - DerCmpN: a derivative of order 2 or more needs nd >= 1\n");
}

TEST(DerCoefxN, FactorsOfPowersAndChecks) {
    // Rows -2..3 of two columns, row 0 the powers 3 and 0.5.
    std::vector<double> c{9, 9, 3, 9, 9, 9, 9, 9, 0.5, 9, 9, 9};
    // c holds two columns of six rows each (rows -2..3), so row 0 is c[2] and c[8]; the 9s are
    // overwritten. For power p, rows k > 0 become p - k and rows k < 0 become 1/(p - k): for p =
    // 3, 1/5, 1/4, 3, 2, 1, 0.
    EXPECT_FALSE(DerCoefxN(-2, 3, c, 2, -2, 3));
    const std::vector<double> want{1 / 5.0, 1 / 4.0, 3, 2, 1, 0, 1 / 2.5, 1 / 1.5, 0.5, -0.5, -1.5, -2.5};
    for (int k = 0; k < 12; ++k) EXPECT_DOUBLE_EQ(c[k], want[k]) << k;
    // A column count of 0 is accepted and returns false.
    EXPECT_FALSE(DerCoefxN(-2, 3, c, 0, -2, 3));
    core::UnitCapture out(6);
    // Refused: a first order above 0, a first row -3 below the order -2, and three columns asked
    // of a two-column table. These calls take no unit, yet their messages appear in the capture.
    EXPECT_TRUE(DerCoefxN(1, 3, c, 2, 0, 3));
    EXPECT_TRUE(DerCoefxN(-2, 3, c, 2, -3, 3));
    EXPECT_TRUE(DerCoefxN(-2, 3, c, 3, -2, 3));
    EXPECT_EQ(out.text(),
              "\n\nError (040405.1111) in Fun. \"DerCoefxN\"\n\n *** dOrd1 =    1 > 0 *** \n\n\n"
              "\n\nError (040405.1121) in Fun. \"DerCoefxN\"\n\n *** n1 =   -3 < dOrd1 =   -2 *** \n\n\n"
              "ERR??? - DerCoefxN: the table holds fewer than nCol columns\n");
}

TEST(Order3R8, PositionsWithTies) {
    struct Case {
        double a, b, c;
        int lo, mid, hi;
    };
    // Each case lists the expected 1-based positions of the smallest, middle and largest value;
    // equal values keep their argument order, so (2, 1, 1) gives 2, 3, 1.
    const Case cases[] = {{1, 1, 1, 1, 2, 3}, {2, 1, 1, 2, 3, 1}, {1, 2, 1, 1, 3, 2}, {3, 1, 2, 2, 3, 1},
                          {2, 3, 1, 3, 1, 2}, {1, 3, 2, 1, 3, 2}, {5, 4, 6, 2, 1, 3}};
    for (const Case& c : cases) {
        int lo = 0, mid = 0, hi = 0;
        Order3R8(c.a, c.b, c.c, lo, mid, hi);
        EXPECT_EQ((std::array{lo, mid, hi}), (std::array{c.lo, c.mid, c.hi})) << c.a << c.b << c.c;
    }
}

TEST(BoundR, RangesAndTheStop) {
    // Where the value is mapped, the expectations read x/(1 + |x|) plus the second argument: 0.5
    // gives 1/3 + 0.1 and -3 gives -0.75 - 0.2. The values 0.05 with 0.1 and 0 with 3 come back
    // unchanged.
    EXPECT_DOUBLE_EQ(BoundR(0.5, 0.1), 0.5 / 1.5 + 0.1);
    EXPECT_EQ(BoundR(0.05, 0.1), 0.05);
    EXPECT_EQ(BoundR(-1, 0), -0.5 - 1e-20);
    EXPECT_EQ(BoundR(0, 3), 0.0);
    EXPECT_DOUBLE_EQ(BoundR(-3, -0.2), -0.75 - 0.2);
    // A NaN input stops the program with code 1; only the text after the first output line is
    // compared exactly, and the rest must contain " r =" and "NaN".
    const auto s = testing::run_to_stop([] { BoundR(std::nan(""), 0.1); });
    EXPECT_EQ(s.code, 1);
    EXPECT_EQ(s.out.substr(s.out.find('\n')), "\n\n\n ----------------------------------------------\n  PROGRAM ERROR(040406.1700):  in Fun.\"BoundR\"\n"
                                             " ----------------------------------------------\n\n\n     --- Please, report this error ---\n\n\n");
    EXPECT_NE(s.out.find(" r =", 0), std::string::npos);
    EXPECT_NE(s.out.find("NaN"), std::string::npos);
}

TEST(InpDataErr, BlocksCountsAndSilence) {
    int count = 4;
    // A false flag returns false and leaves the counter at 4.
    EXPECT_FALSE(InpDataErr(six, "X", "Y", false, count));
    EXPECT_EQ(count, 4);
    core::UnitCapture out(6);
    // The routine name is padded to 256 characters and the data set is 128 blanks; the report
    // trims the padding and prints no data-set line for a blank set.
    std::string routine = "GridManipulation";
    routine.resize(256, ' ');
    EXPECT_TRUE(InpDataErr(six, routine, std::string(128, ' '), true, count));
    EXPECT_EQ(count, 5);
    // The _b form also trims leading blanks and prints a data-set line under its own error code.
    EXPECT_TRUE(InpDataErr_b(six, "  Grid  ", "  join  ", true, count));
    // Counts print in a four-wide field, so the count of 10000 shows as "****"; a data set of
    // three NUL characters prints no data-set line.
    count = 9999;
    EXPECT_TRUE(InpDataErr(six, "R", std::string(3, '\0'), true, count));
    // With no unit the counter still rises, to 10001, but nothing is written.
    EXPECT_TRUE(InpDataErr({}, "R", "", true, count));
    EXPECT_EQ(count, 10001);
    EXPECT_EQ(out.text(),
              "\n>>> ERROR(100423.1003)   5\n\n  Input-data error in \"GridManipulation\"\n\n\n"
              "\n>>> ERROR(100423.1612)   6\n\n  Input-data error in \"Grid\"\n\n  Data set \"join\"\n\n\n"
              "\n>>> ERROR(100423.1003)****\n\n  Input-data error in \"R\"\n\n\n");
}

TEST(RotatePlaneAndPoints, CasesOfTheMapping) {
    using test::Row;
    const std::array<double, 3> x{1, 0, 0}, z{0, 0, 1};
    // eps 0 on entry is replaced by 1e-20, as the next check shows.
    double eps = 0;
    // P holds three points of three coordinates each, and W is a nine-value work area.
    Row P{0, 0, 0, 0, 1, 0, 0, 0, 1}, W(9);
    EXPECT_FALSE(RotatePlaneAndPoints(0, eps, x, 3, P, W));  // already in the plane of normal x
    EXPECT_EQ(eps, 1e-20);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(P[k], (Row{0, 0, 0, 0, 1, 0, 0, 0, 1})[k], 1e-15);
    P = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    // The points (0,0,0), (1,0,0), (0,1,0) are moved so that every value becomes 1/3 except one,
    // which becomes -2/3.
    EXPECT_FALSE(RotatePlaneAndPoints(0, eps, x, 3, P, W));
    const double t = 1.0 / 3;
    const Row want{t, t, t, t, t, -2 * t, t, t, t};
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(P[k], want[k], 1e-15) << k;
    P = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    EXPECT_FALSE(RotatePlaneAndPoints(6, eps, z, 3, P, W));  // no x component: unchanged, silent
    EXPECT_EQ(P, (Row{0, 0, 0, 1, 0, 0, 0, 1, 0}));
    core::UnitCapture out(6);
    // Two points are refused; with unit 0 nothing is written, while with unit 6 the error is
    // printed.
    EXPECT_TRUE(RotatePlaneAndPoints(0, eps, x, 2, P, W));
    EXPECT_EQ(out.text(), "");
    EXPECT_TRUE(RotatePlaneAndPoints(6, eps, x, 2, P, W));
    P = {0, 0, 0, 1, 1, 1, 2, 2, 2};
    // Collinear points are not an error: the call returns false, warns and leaves P unchanged.
    EXPECT_FALSE(RotatePlaneAndPoints(6, eps, x, 3, P, W));
    EXPECT_EQ(P, (Row{0, 0, 0, 1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(out.text(),
              ">>> Error(040930.1001) in Fun. \"RotatePlaneAndPoints\"\n\n\n    *** nP < 3 ***\n\n\n"
              ">>> Warning(040930.1010) in Fun. \"RotatePlaneAndPoints\"\n\n\n    *** Given Points are aligned ***\n\n"
              "        No rotation Performed\n\n\n");
}

}  // namespace
}  // namespace zeview::math
