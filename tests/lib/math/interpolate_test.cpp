// interpolate_test.cpp: table interpolation and three-point extrapolation against numpy on
// random tables (math_ref.py "interp"), its rules at the edges and its reports byte for
// byte; the local polynomial pieces against numpy.polyfit (math_ref.py "spline"), their
// end copies, straight pieces and messages.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "lib/math/math.hpp"
#include "lib/math/test_util.hpp"
#include "shell/python_rows.hpp"

namespace zeview::math {
namespace {

using test::Row;
using test::six;

// Each row holds N, Ext, the below and above flags, x, y, x12, the numpy value and the expected i1
// and i2.
TEST(Interpolate, AgreesWithNumpyOnRandomTables) {
    const auto rows = testing::python_rows(ZEVIEW_MATH_REF, {"interp", "300"});
    ASSERT_EQ(rows.size(), 300u);
    for (const Row& r : rows) {
        const int N = static_cast<int>(r[0]);
        const int ext = static_cast<int>(r[1]), below = static_cast<int>(r[2]), above = static_cast<int>(r[3]);
        const Row x(r.begin() + 4, r.begin() + 4 + N), y(r.begin() + 4 + N, r.begin() + 4 + 2 * N);
        const double x12 = r[4 + 2 * N], want = r[5 + 2 * N];
        // -99 marks y12 as not yet written.
        double y12 = -99.0;
        int i1 = 0, i2 = 0;
        // Empty units and eps 1e-9; false means the value was produced.
        ASSERT_FALSE(Interpolate({}, ext, below, above, N, 1e-9, x, y, x12, y12, i1, i2));
        double scale = 1.0;
        for (double v : y) scale = std::max(scale, std::fabs(v));
        // The allowed error scales with the largest of the table values and the expected value.
        EXPECT_NEAR(y12, want, 1e-10 * std::max(scale, std::fabs(want)))
            << "N=" << N << " ext=" << ext << " below=" << below << " above=" << above << " x12=" << x12;
        // The bracketing indices are counted from 1, as in the reference rows.
        EXPECT_EQ(i1, static_cast<int>(r[6 + 2 * N]));
        EXPECT_EQ(i2, static_cast<int>(r[7 + 2 * N]));
    }
}

// One hand-worked case: Ext and the flags below and above, the table, eps, the abscissa and the
// expected value and indices.
struct Edge {
    const char* what;
    int ext, below, above;
    Row x, y;
    double eps, x12, want;
    int i1, i2;
};

// Cases with i1 = i2 mark a point outside the table; the others name the interval used.
TEST(Interpolate, EdgeRules) {
    const Row x5{0, 1, 2, 3, 4}, sq5{0, 1, 4, 9, 16}, cube5{0, 1, 8, 27, 64};
    // The third case expects y(2) = 10 exactly, not the 10.005 that the line of interval 1 would
    // give. With equal ends the chord slope is (5 - 3) / -0.5 = -4, so x12 = 0 gives 3 + (0 - 1) *
    // -4 = 7. The end chord below gives 3 + (-1) * 2 = 1, the one above 5 + 2 * 2 = 9. Points x =
    // 0, 1, 1 make the parabola singular, so the line through (0, 0) and (1, 2) gives 0.5 at 0.25.
    const Edge cases[] = {
        {"one point, any abscissa", 2, 2, 2, {5}, {7}, 0, -100, 7, 1, 1},
        {"x(1) itself is inside", 1, 0, 0, {1, 2}, {10, 20}, 1e-9, 1, 10, 1, 2},
        {"within e above x(2) belongs to interval 1", 1, 0, 0, {0, 1, 2}, {0, 10, 30}, 1e-3, 1.0005, 10, 1, 2},
        {"nearest at the midpoint is y(i1)", 0, 0, 0, {0, 2}, {3, 5}, 1e-9, 1, 3, 1, 2},
        {"nearest past the midpoint", 0, 0, 0, {0, 2}, {3, 5}, 1e-9, 1.2, 5, 1, 2},
        {"|Ext| 2 with two points is the nearest", -2, 0, 0, {0, 2}, {3, 5}, 1e-9, 0.5, 3, 1, 2},
        {"quadratic on 1, 2, 3 in interval 2", 2, 0, 0, x5, sq5, 1e-9, 1.5, 2.25, 2, 3},
        {"cubic on 1..4 in interval 3", 2, 0, 0, x5, cube5, 1e-9, 2.5, 15.625, 3, 4},
        {"quadratic on 3, 4, 5 in the last interval", 2, 0, 0, x5, sq5, 1e-9, 3.5, 12.25, 4, 5},
        {"singular quadratic falls back to linear", 2, 0, 0, {0, 1, 1}, {0, 2, 5}, 1e-9, 0.25, 0.5, 1, 2},
        {"end value below", 1, 0, 0, {0, 1}, {3, 5}, 1e-9, -4, 3, 1, 1},
        {"end chord below", 1, 1, 0, {0, 1}, {3, 5}, 1e-9, -1, 1, 1, 1},
        {"equal ends divide by -e", 1, 1, 0, {1, 1}, {3, 5}, 0.5, 0, 7, 1, 1},
        {"end chord above", 1, 0, -1, {0, 1}, {3, 5}, 1e-9, 3, 9, 2, 2},
        // Three-point rule on a parabola: chord slope 1 from (1, 1), curvature 2: at 3,
        // (1 + 2 * 2) * 2 + 1.
        {"three points above", 1, 0, 2, {-1, 0, 1}, {1, 0, 1}, 1e-9, 3, 11, 3, 3},
        {"three points below, reversed", 1, 2, 0, {-1, 0, 1}, {1, 0, 1}, 1e-9, -3, 11, 1, 1},
        {"descending: below x(1) is below", 1, 0, 0, {2, 1}, {3, 5}, 1e-9, 1.5, 3, 1, 1},
    };
    for (const Edge& c : cases) {
        SCOPED_TRACE(c.what);
        double y12 = -99.0;
        int i1 = 0, i2 = 0;
        // N comes from the length of each case's table.
        ASSERT_FALSE(Interpolate({}, c.ext, c.below, c.above, static_cast<int>(c.x.size()), c.eps, c.x, c.y, c.x12,
                                 y12, i1, i2));
        // A tolerance of 1e-12 relative to the expected value, at least absolute.
        EXPECT_NEAR(y12, c.want, 1e-12 * std::max(1.0, std::fabs(c.want)));
        EXPECT_EQ(i1, c.i1);
        EXPECT_EQ(i2, c.i2);
    }
}

TEST(Interpolate, ReportsLineByLine) {
    // The same two-point table serves all reports: (0, 1) and (3, 2).
    const Row x{0, 3}, y{1, 2};
    double y12 = -99.0;
    // -5 shows which calls leave the indices untouched.
    int i1 = -5, i2 = -5;
    {
        core::UnitCapture out(6);
        // N = 0 is refused before any search, so i1 keeps -5.
        EXPECT_TRUE(Interpolate(six, 1, 1, 1, 0, 0, x, y, 1, y12, i1, i2));
        EXPECT_EQ(out.text(), "\n >>> Error(060310.1701) in Fun.\"Interpolate\":\n  *** N < 1 ***\n\n      N =     0\n");
        EXPECT_EQ(i1, -5);
    }
    {
        // Eps 0: the weights of 1 in [0, 3] miss 1 by a rounding error, far above 2e-20.
        core::UnitCapture out(6);
        EXPECT_TRUE(Interpolate(six, 1, 1, 1, 2, 0, x, y, 1, y12, i1, i2));
        EXPECT_EQ(out.text(),
                  "\n >>> Program Error(060310.1710) in Fun.\"Interpolate\":\n"
                  "  *** Fun. ComputeWeights reports out of boundary ***\n\n"
                  "      w1 =    0.666667E+00\n      w2 =    0.333333E+00\n   >> w1 + w2 <> 1.0\n\n");
        // The failed weight check leaves y12 unwritten but has already set i1 and i2 to the
        // interval.
        EXPECT_EQ(y12, -99.0);
        EXPECT_EQ(i1, 1);
        EXPECT_EQ(i2, 2);
        // 1.5 in [0, 3] passes.
        EXPECT_FALSE(Interpolate(six, 1, 1, 1, 2, 0, x, y, 1.5, y12, i1, i2));
        EXPECT_DOUBLE_EQ(y12, 1.5);
    }
    {
        // Not a number passes both end tests and fails the search: both reports, on each unit.
        core::UnitCapture out(6);
        y12 = -99.0;
        // Ext -3 has magnitude above 1, which gives the second report.
        EXPECT_TRUE(Interpolate(six, -3, 1, 1, 2, 1e-9, x, y, std::numeric_limits<double>::quiet_NaN(), y12, i1, i2));
        EXPECT_EQ(out.text(),
                  "\n >>> Program Error(060310.1715) in Fun.\"Interpolate\":\n  *** Inperpolation Failed ***\n\n"
                  "      x12  =             NaN\n\n      x(1) =    0.000000E+00\n      x(N) =    0.300000E+01\n\n"
                  "      y(1) =    0.100000E+01\n      y(N) =    0.200000E+01\n\n        N  =     2\n"
                  "\n >>> Program Error(060311.1320) in Fun.\"Interpolate\":\n  *** |Ext| > 1 ***\n\n"
                  "       Ext =     3\n   >>> Non Linear interpolation NOT yet supported\n");
        EXPECT_EQ(y12, -99.0);
        // NaN leaves both indices at 2.
        EXPECT_EQ(i1, 2);
        EXPECT_EQ(i2, 2);
    }
    // A table shorter than N is refused, not read past.
    core::UnitCapture out(6);
    // N = 3 with two-entry tables: the length check refuses.
    EXPECT_TRUE(Interpolate(six, 1, 1, 1, 3, 0, x, y, 1, y12, i1, i2));
    EXPECT_NE(out.text().find("ERR??? - Interpolate"), std::string::npos);
}

// yExp takes eps, Opt, three abscissae, three ordinates and the abscissa to reach.
TEST(yExp, CoincidentPointsStraightContinuationAndRefusal) {
    const std::array<double, 3> same{2, 2, 2}, ys{1, 2, 6};
    // With all three abscissae equal the expected value is 3 for x = 10.
    EXPECT_DOUBLE_EQ(yExp(1e-6, -1, same, ys, 10), 3.0);
    // Even Opt: the straight continuation of points 2 and 3.
    const std::array<double, 3> xs{0, 1, 2}, par{0, 1, 4};
    // The slope through (1, 1) and (2, 4) is 3, so x = 3 gives 4 + 3 = 7.
    EXPECT_DOUBLE_EQ(yExp(1e-6, 0, xs, par, 3), 7.0);
    // Odd Opt on the parabola x^2: slope 3, curvature 2: (3 + 2) * 1 + 4.
    EXPECT_DOUBLE_EQ(yExp(1e-6, 1, xs, par, 3), 9.0);
    // Points 2 and 3 coincident: points 1 and 2 are exchanged for the call.
    const std::array<double, 3> x23{0, 2, 2}, y23{0, 4, 4};
    // After the exchange the line through (0, 0) and (2, 4) has slope 2, so x = 3 gives 6.
    EXPECT_DOUBLE_EQ(yExp(1e-6, 0, x23, y23, 3), 6.0);
    // eps 0 with an odd Opt stops the run with code 1.
    const auto s = testing::run_to_stop([&] { yExp(0.0, 1, xs, par, 3); });
    EXPECT_EQ(s.code, 1);
    EXPECT_NE(s.out.find("PROGRAM ERROR(041221.1600)"), std::string::npos);
}

// --- local polynomial pieces ---------------------------------------------------------------
TEST(Spline2D, AgreesWithNumpyPolyfitOnItsWindows) {
    // Each row holds N, the order, x, y, five query abscissae and their five polyfit values.
    const auto rows = testing::python_rows(ZEVIEW_MATH_REF, {"spline", "60"});
    ASSERT_EQ(rows.size(), 60u);
    for (const Row& r : rows) {
        const int N = static_cast<int>(r[0]), order = static_cast<int>(r[1]);
        const Row x(r.begin() + 2, r.begin() + 2 + N), y(r.begin() + 2 + N, r.begin() + 2 + 2 * N);
        const int od1 = order + 2, pts = N + 1;  // dimensions above what is used
        // C is filled with -77 so untouched rows can be seen afterwards.
        Row C(static_cast<std::size_t>(od1) * pts, -77.0), A((order + 2) * (order + 2)), B(order + 2), Xs(order + 2);
        int err = 5;
        core::UnitCapture out(6);
        // Smoothing is off; err starts at 5 so that writing 0 is checked.
        Spline2D(x, y, C, false, N, pts, order, od1, err, A, B, Xs);
        EXPECT_EQ(err, 0);
        EXPECT_EQ(out.text(), "");
        for (int q = 0; q < 5; ++q) {
            const double xq = r[2 + 2 * N + q], want = r[7 + 2 * N + q];
            int seg = -1, e = 5;
            // Each query is evaluated through the pieces just built, with output to unit 6 allowed
            // but expected silent.
            const double v = f_spln2(six, true, xq, x, C, N, pts, order, od1, seg, e);
            EXPECT_EQ(e, 0);
            // A segment index of at least 1 shows that the point was found inside the table.
            EXPECT_GE(seg, 1);
            EXPECT_NEAR(v, want, 1e-8 * std::max(1.0, std::fabs(want))) << "N=" << N << " order=" << order;
        }
        // Rows past the order are not touched.
        for (int i = 0; i < N; ++i) EXPECT_EQ(C[static_cast<std::size_t>(i) * od1 + order + 1], -77.0);
    }
}

TEST(Spline2D, EndCopiesAndStraightPieces) {
    // Order 3 on six points of a cubic: pieces 1, N-1, N copy 2 and N-2.
    const Row x{0, 1, 2, 3, 4, 5}, y{0, 1, 8, 27, 64, 125};
    // C holds four coefficients for each of six pieces; A, B and Xs are work space for a system of
    // up to five unknowns.
    Row C(4 * 6), A(25), B(5), Xs(5);
    int err = 0;
    Spline2D(x, y, C, false, 6, 6, 3, 4, err, A, B, Xs);
    ASSERT_EQ(err, 0);
    // Pieces 1, 5 and 6 must be exact copies of pieces 2 and 4; piece 2 must be x^3 itself.
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(C[0 * 4 + r], C[1 * 4 + r]);
        EXPECT_EQ(C[4 * 4 + r], C[3 * 4 + r]);
        EXPECT_EQ(C[5 * 4 + r], C[3 * 4 + r]);
        EXPECT_NEAR(C[1 * 4 + r], r == 3 ? 1.0 : 0.0, 1e-12);  // x^3
    }
    // Smooth on a straight line: inner pieces are the lines of their intervals.
    const Row yl{1, 3, 5, 7, 9, 11};
    // With smoothing on, piece 3 must be 1 + 2 x with zero higher terms.
    Spline2D(x, yl, C, true, 6, 6, 3, 4, err, A, B, Xs);
    EXPECT_DOUBLE_EQ(C[2 * 4 + 0], 1.0);
    EXPECT_DOUBLE_EQ(C[2 * 4 + 1], 2.0);
    EXPECT_EQ(C[2 * 4 + 2], 0.0);
    EXPECT_EQ(C[2 * 4 + 3], 0.0);
    // Order 2 on three points: all columns hold the one parabola.
    const Row x3{0, 1, 2}, y3{1, 2, 5};
    Row C3(9);
    // With three points the one window is the parabola 1 + x^2, and every column holds its
    // coefficients.
    Spline2D(x3, y3, C3, false, 3, 3, 2, 3, err, A, B, Xs);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(C3[i * 3 + 0], 1.0, 1e-12);
        EXPECT_NEAR(C3[i * 3 + 1], 0.0, 1e-12);
        EXPECT_NEAR(C3[i * 3 + 2], 1.0, 1e-12);
    }
}

// Points 2 and 3 share the abscissa 1, so windows that hold both are nearly singular.
TEST(Spline2D, RefusalsAndTheSingularWindow) {
    const Row x{0, 1, 1, 3}, y{0, 1, 2, 3};
    Row C(3 * 4, 0.0), A(16), B(4), Xs(4);
    int err = 0;
    {
        core::UnitCapture out(6);
        // An order dimension of 2 equals the order 2, so there is no room for Order + 1
        // coefficients and err is -1.
        Spline2D(x, y, C, false, 4, 4, 2, 2, err, A, B, Xs);
        EXPECT_EQ(err, -1);
        EXPECT_EQ(out.text(),
                  "\n\n*** ERROR(030308.0002) in subroutine \"Spline2D\" ***\n\n    -----------------------------------\n"
                  "   | \"Order+1\" exceeds Order dimension |\n\n    -----------------------------------\n"
                  "      Order                     =     2\n      Order Dimension (OrdDim1) =     2\n\n"
                  " Check parameter variable \"OrdDim1\" .\n");
    }
    {
        core::UnitCapture out(6);
        // Two points are too few for order 2; the report gives both numbers.
        Spline2D(x, y, C, false, 2, 4, 2, 3, err, A, B, Xs);
        EXPECT_EQ(err, -1);
        EXPECT_NE(out.text().find("*** ERROR(030308.0003) in subroutine \"Spline2D\" ***"), std::string::npos);
        EXPECT_NE(out.text().find("    Nr of points:      2\n    Order       :      2\n"), std::string::npos);
    }
    {
        // Two equal abscissae in the window of points 1..3: the warning, counted from 1.
        core::UnitCapture out(6);
        // Valid dimensions: the singular windows only warn, err stays 0 and the warnings count
        // windows from 1.
        Spline2D(x, y, C, false, 4, 4, 2, 3, err, A, B, Xs);
        EXPECT_EQ(err, 0);
        const std::string t = out.text();
        const std::string head = "\n\n *** WARNING(031212.12112):   1       from Sub.\"Spline 2D\"\n\n"
                                 "     Nearly singular matrix when solving for points:\n\n";
        EXPECT_EQ(t.substr(0, head.size()), head);
        EXPECT_NE(t.find("          x(     1) =    0.000000E+00          y(     1) =    0.000000E+00\n"),
                  std::string::npos);
        EXPECT_NE(t.find("WARNING(031212.12112):   2"), std::string::npos);
    }
}

TEST(f_spln2, OutOfRangeInversionAndArgumentErrors) {
    // Order 1: the broken line through the points.
    const Row x{0, 1, 3}, y{0, 2, 3};
    Row C(2 * 3), A(9), B(3), Xs(3);
    int err = 0, seg = 0;
    // Order 1 with order dimension 2 builds one straight piece per interval.
    Spline2D(x, y, C, false, 3, 3, 1, 2, err, A, B, Xs);
    EXPECT_DOUBLE_EQ(f_spln2({}, false, 0.0, x, C, 3, 3, 1, 2, seg, err), 0.0);
    EXPECT_EQ(seg, 1);
    EXPECT_DOUBLE_EQ(f_spln2({}, false, 1.0, x, C, 3, 3, 1, 2, seg, err), 2.0);
    EXPECT_EQ(seg, 1);  // an inner abscissa belongs to the interval before it
    // 2 lies halfway between (1, 2) and (3, 3), giving 2.5.
    EXPECT_DOUBLE_EQ(f_spln2({}, false, 2.0, x, C, 3, 3, 1, 2, seg, err), 2.5);
    {
        core::UnitCapture out(6);
        // Below x(1) the value of the first point, 0, is returned with err -2 and segment 0.
        EXPECT_DOUBLE_EQ(f_spln2(six, true, -1.0, x, C, 3, 3, 1, 2, seg, err), 0.0);
        EXPECT_EQ(err, -2);
        EXPECT_EQ(seg, 0);
        EXPECT_EQ(out.text(),
                  "\n\n*** WARNING(030307.1901) in function \"f_spln2\" ***\n\n"
                  "    \"x\" input variable out of range:           \n\n"
                  "     x Min       =     0.000000E+00\n     x           =    -0.100000E+01\n"
                  "     x Max       =     0.300000E+01\n\n    \"x\" it is not within \"x Min <= x <= x Max\".\n\n"
                  "    \"y\" output -->  y(x(1))\n\n");
    }
    {
        core::UnitCapture out(6);
        // Above x(N) the value of the last point, 3, is returned.
        EXPECT_DOUBLE_EQ(f_spln2(six, true, 4.0, x, C, 3, 3, 1, 2, seg, err), 3.0);
        EXPECT_NE(out.text().find("    \"y\" output -->  y(x(    3))\n\n"), std::string::npos);
    }
    // Descending abscissae work with the comparisons reversed.
    const Row xd{3, 1, 0}, yd{3, 2, 0};
    Spline2D(xd, yd, C, false, 3, 3, 1, 2, err, A, B, Xs);
    // In the descending table 2 lies in interval 1, between (3, 3) and (1, 2), and gives 2.5.
    EXPECT_DOUBLE_EQ(f_spln2({}, false, 2.0, xd, C, 3, 3, 1, 2, seg, err), 2.5);
    EXPECT_EQ(seg, 1);
    {
        // x goes 0, 2, 1, 3, so elements 2 and 3 are in the wrong order.
        const Row xi{0, 2, 1, 3};
        Row Ci(8, 0.0);
        core::UnitCapture out(6);
        // f_spln reports the inversion at segment 2, returns 0 with err -1 and adds its own
        // closing line.
        EXPECT_EQ(f_spln(false, 2.5, xi, Ci, 4, 4, 1, 2, seg, err), 0.0);
        EXPECT_EQ(err, -1);
        EXPECT_EQ(seg, 2);
        const std::string t = out.text();
        EXPECT_NE(t.find(" *** \"x\" inversion between elements     2 and     3 *** \n"), std::string::npos);
        EXPECT_NE(t.find("      x(      2)     =    0.200000E+01 <<<\n      x(      3)     =    0.100000E+01 <<<\n"),
                  std::string::npos);
        const std::string tail = "      Check data file.\n\n\n\n *** Error in Fun.f_spln() from f_spln2() ***\n\n";
        ASSERT_GE(t.size(), tail.size());
        EXPECT_EQ(t.substr(t.size() - tail.size()), tail);
    }
    {
        core::UnitCapture out(6);
        // One point is refused with err -1; with no units nothing is written, with unit 6 the
        // count is reported.
        EXPECT_EQ(f_spln2({}, true, 0.5, x, C, 1, 3, 1, 2, seg, err), 0.0);
        EXPECT_EQ(err, -1);
        EXPECT_EQ(out.text(), "");  // no units, no lines
        EXPECT_EQ(f_spln2(six, true, 0.5, x, C, 1, 3, 1, 2, seg, err), 0.0);
        EXPECT_NE(out.text().find("    The Nr of points given for interpolation,              1, is < 2\n"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace zeview::math
