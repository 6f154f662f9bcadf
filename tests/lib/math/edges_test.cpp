// edges_test.cpp: the math library's routines on hand-worked cases: the ends of each rule,
// the refusals with their exact lines, and the degenerate inputs that must never give NaN.
// Expected values are worked out by hand from the definitions (pi, square roots, the
// edit descriptors of the lines).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "lib/math/math.hpp"

namespace zeview::math {
namespace {

// The expected angles below are written in this double-precision pi.
constexpr double pi = std::numbers::pi;
using A3 = std::array<double, 3>;

// --- constants and bits ------------------------------------------------------------------
TEST(Bits, SplitAndRebuild) {
    // 13 is binary 1101. The bits come back least significant first, so four are used and the
    // fifth stays false.
    std::array<bool, 5> b5{};
    int used = -1;
    EXPECT_FALSE(IntToBitsL(13, b5, used));
    EXPECT_EQ(used, 4);
    EXPECT_EQ(b5, (std::array<bool, 5>{true, false, true, true, false}));
    std::array<bool, 4> b4{};
    // 16 needs five bits, one more than the array holds. The call fails but still reports the five
    // it needed.
    EXPECT_TRUE(IntToBitsL(16, b4, used));
    EXPECT_EQ(used, 5);
    // Zero and negative numbers use no bits and clear all five.
    for (const int n : {0, -7}) {
        b5.fill(true);
        EXPECT_FALSE(IntToBitsL(n, b5, used));
        EXPECT_EQ(used, 0);
        EXPECT_EQ(b5, (std::array<bool, 5>{}));
    }
    std::array<bool, 8> b8{};
    int out = -1;
    // Positions count from 1: setting position 2 in 5 (binary 101) gives 7, and clearing position
    // 1 in 7 gives 6.
    EXPECT_FALSE(SetBitI(2, 5, b8, out));
    EXPECT_EQ(out, 7);
    EXPECT_FALSE(ClearBitI(1, 7, b8, out));
    EXPECT_EQ(out, 6);
    out = -1;
    // Position 0 and position 9 of an eight-bit array are refused, and so is 300, which needs nine
    // bits; out keeps its -1.
    EXPECT_TRUE(PutBitI(true, 0, 5, b8, out));
    EXPECT_TRUE(PutBitI(true, 9, 5, b8, out));
    EXPECT_TRUE(SetBitI(1, 300, b8, out));
    EXPECT_EQ(out, -1);
    std::array<bool, 32> b32{};
    int n = 5;
    // With 32 positions the call fails and n comes back 0. With 31 positions it succeeds, and
    // position 31 alone is 2^30.
    EXPECT_TRUE(SetBitInPlaceI(2, b32, n));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(b32[1]);
    std::array<bool, 31> b31{};
    n = 0;
    EXPECT_FALSE(SetBitInPlaceI(31, b31, n));
    EXPECT_EQ(n, 1 << 30);
    n = 13;  // 1101
    // Clearing position 3 takes 4 from 13, giving 9. Putting true at position 2 adds 2, giving 11.
    // Putting false at position 1 takes 1, giving 10.
    EXPECT_FALSE(ClearBitInPlaceI(3, b8, n));
    EXPECT_EQ(n, 9);
    EXPECT_FALSE(PutBitInPlaceI(true, 2, b8, n));
    EXPECT_EQ(n, 11);
    EXPECT_FALSE(PutBitInPlaceI(false, 1, b8, n));
    EXPECT_EQ(n, 10);
    EXPECT_TRUE(ClearBitInPlaceI(9, b8, n));  // past the eight positions
    EXPECT_EQ(n, 10);
    // The result equals the nearest double to pi, bit for bit.
    EXPECT_EQ(PiR8(), 3.141592653589793);
    EXPECT_TRUE(TrueL());
}

// --- angles ------------------------------------------------------------------------------
TEST(Angles, NormalisationFoldsAndQuadrants) {
    struct R {
        double got, want;
    };
    // The upper end is kept: 2 pi stays 2 pi and pi stays pi. -20 pi - 1 comes back as 2 pi - 1
    // after many turns. The folds reflect about a quarter turn (2 becomes pi - 2) or about 90
    // degrees (100 becomes 80, -190 becomes 10).
    const R rows[] = {
        {Angle0To2PiR8(-pi / 2), 3 * pi / 2}, {Angle0To2PiR8(7), 7 - 2 * pi}, {Angle0To2PiR8(2 * pi), 2 * pi},
        {AnglePlusMinusPiR8(3 * pi / 2), -pi / 2}, {AnglePlusMinusPiR8(pi), pi}, {AngleFoldHalfPiR8(2), pi - 2},
        {AngleFoldHalfPiR8(-2), 2 - pi}, {AngleFold90DegR8(100), 80}, {AngleFold90DegR8(-190), 10},
        {Angle0To2PiR8(-20 * pi - 1), 2 * pi - 1},
    };
    for (const R& r : rows) EXPECT_NEAR(r.got, r.want, 1e-12);
    EXPECT_NEAR(Angle0To2PiR4(-1.5707964f), 4.712389f, 1e-6f);
    EXPECT_NEAR(AnglePlusMinusPiR4(4.712389f), -1.5707964f, 1e-6f);
    // -7 + 2 pi, in single precision.
    EXPECT_NEAR(AnglePlusMinusPiR4(-7.0f), 2 * 3.1415927f - 7.0f, 1e-6f);
    double aN = 0;
    bool on = false;
    int q = -1, qn = -1;
    // The first argument is the tolerance. An angle of 0 lies on the boundary between quadrants 4
    // and 1, so on is true with q = 4 and qn = 1.
    AngleQuadrant(0, 0, aN, on, q, qn);
    EXPECT_TRUE(on);
    EXPECT_EQ(q, 4);
    EXPECT_EQ(qn, 1);
    // 1e-6 past a quarter turn still counts as on the boundary with tolerance 0, because the
    // tolerance is raised to at least 1e-5.
    AngleQuadrant(0, pi / 2 + 1e-6, aN, on, q, qn);
    EXPECT_TRUE(on);
    EXPECT_EQ(q, 1);
    EXPECT_EQ(qn, 2);
    AngleQuadrant(1e-9, pi / 2 + 2e-5, aN, on, q, qn);  // the tolerance is raised to 1e-5
    EXPECT_FALSE(on);
    EXPECT_EQ(q, 2);
    EXPECT_EQ(qn, 2);
    // Angles a quarter turn apart are not opposed; a half turn or three quarters apart are. 2e-5
    // past three quarters, beyond the 1e-5 floor, they are no longer opposed.
    EXPECT_FALSE(AnglesOpposedL(0, 0, pi / 2));
    EXPECT_TRUE(AnglesOpposedL(0, 0, pi));
    EXPECT_TRUE(AnglesOpposedL(0, 0, 3 * pi / 2));
    EXPECT_FALSE(AnglesOpposedL(0, 0, 3 * pi / 2 + 2e-5));
    double a = 0.1;
    // 0.1 plus a half turn lies near both -3 and 3, which are about 0.28 apart around the circle,
    // so both references move the angle the same way.
    AlignAngleByHalfTurn(a, -3.0);
    EXPECT_NEAR(a, 0.1 + pi, 1e-12);
    a = 0.1;
    AlignAngleByHalfTurn(a, 3.0);
    EXPECT_NEAR(a, 0.1 + pi, 1e-12);
}

TEST(Angles, SpikeAndShapedWaves) {
    // The result is zero at 0, pi and 2 pi, and plus or minus 1 at a quarter and three quarters of
    // a turn. At pi / 4 it is 1 - cos(pi / 4), not sin(pi / 4).
    for (const double a : {0.0, pi, 2 * pi}) EXPECT_NEAR(SpikeSin(a), 0.0, 1e-12) << a;
    EXPECT_NEAR(SpikeSin(pi / 2), 1.0, 1e-12);
    EXPECT_NEAR(SpikeSin(3 * pi / 2), -1.0, 1e-12);
    EXPECT_NEAR(SpikeSin(pi / 4), 1 - std::cos(pi / 4), 1e-12);
    EXPECT_NEAR(SpikeSin(-pi / 2), -1.0, 1e-12);
    EXPECT_NEAR(SpikeCos(0), 1.0, 1e-12);
    EXPECT_NEAR(SpikeCos(pi / 2), 0.0, 1e-12);
    EXPECT_NEAR(SpikeCos(pi), -1.0, 1e-12);
    double x0 = 0, c4 = -1, c5 = -1;
    // For these arguments the call writes back x0 = 0.5 and c4 = c5 = 1, and the next calls reuse
    // them.
    ShapedWave(1, 1, 0.5, x0, c4, c5);
    EXPECT_NEAR(x0, 0.5, 1e-15);
    EXPECT_NEAR(c4, 1.0, 1e-15);
    EXPECT_NEAR(c5, 1.0, 1e-15);
    EXPECT_NEAR(ShapedWave(1, 1, 0.25, x0, c4, c5), 0.75, 1e-12);
    EXPECT_NEAR(ShapedWave(1, 1, 2.0, x0, c4, c5), -1.0, 1e-12);
    EXPECT_NEAR(ShapedWave(1, 1, 3.5, x0, c4, c5), 0.5, 1e-12);
    // A first argument of -1 gives the negative of the +1 value at 0.25.
    EXPECT_NEAR(ShapedWave(-1, 1, 0.25, x0, c4, c5), -0.75, 1e-12);
    // c4 and c5 are reset so the shape-2 call can be seen to write them: 1 and 0.
    c4 = c5 = -1;
    ShapedWave(2, 1, 0.0, x0, c4, c5);
    EXPECT_EQ(c4, 1.0);
    EXPECT_EQ(c5, 0.0);
    EXPECT_NEAR(ShapedWave(2, 1, 0.5, x0, c4, c5), 1 - 0.25, 1e-12);
}

TEST(Angles, BetweenVectorsAndGuardedInverses) {
    const std::array<double, 2> x2{1, 0}, my{0, -1}, mx{-1, 0}, zero2{0, 0};
    // The last flag picks the range. For the minus-y direction, false gives -pi/2 and true gives 3
    // pi / 2; a half turn is pi either way.
    EXPECT_NEAR(AngleVec2D(x2, my, 0, false), -pi / 2, 1e-15);
    EXPECT_NEAR(AngleVec2D(x2, my, 0, true), 3 * pi / 2, 1e-15);
    EXPECT_NEAR(AngleVec2D(x2, mx, 0, false), pi, 1e-15);
    EXPECT_NEAR(AngleVec2D(x2, mx, 0, true), pi, 1e-15);
    // A null first vector gives 0 rather than a quotient by a zero length.
    EXPECT_EQ(AngleVec2D(zero2, x2, 0, false), 0.0);
    const A3 ex{1, 0, 0}, ey{0, 1, 0}, ez{0, 0, 1}, mz{0, 0, -1}, mex{-1, 0, 0}, zero{0, 0, 0};
    // The third vector sets the sign: a quarter turn from x to y is +pi/2 about +z and -pi/2 about
    // -z.
    EXPECT_NEAR(SignedAngleVec3D(ex, ey, ez, 0), pi / 2, 1e-15);
    EXPECT_NEAR(SignedAngleVec3D(ex, ey, mz, 0), -pi / 2, 1e-15);
    EXPECT_EQ(AngleVec3D(zero, ey, 0), 0.0);  // a null vector: 0, never 0/0
    EXPECT_EQ(AngleVec3DCrossDot(ex, mex, 0.1), 0.0);
    EXPECT_NEAR(AngleVec3DCrossDot(ex, ey, 0.1), pi / 2, 1e-15);
    // The arguments are y then x: (0, -1) gives pi, (-1, 0) gives -pi/2, and (0, 0) gives 0.
    EXPECT_NEAR(AtanYX(0, -1), pi, 1e-15);
    EXPECT_NEAR(AtanYX(-1, 0), -pi / 2, 1e-15);
    EXPECT_EQ(AtanYX(0, 0), 0.0);
    int q = 0;
    bool vert = false;
    // A vertical direction returns this large finite slope and raises vert.
    EXPECT_EQ(TanQuadrant(1, 0, q, vert), 999999999999999.9);
    EXPECT_EQ(q, 1);
    EXPECT_TRUE(vert);
    EXPECT_EQ(TanQuadrant(0, -2, q, vert), 0.0);
    EXPECT_EQ(q, 3);
    EXPECT_FALSE(vert);
    EXPECT_FALSE(DirectionAfterL(-1, 1, 1, 1));
    EXPECT_TRUE(DirectionAfterL(1, 1, -1, 1));
    // Arguments beyond [-1, 1] are clamped: asin(1.5) is pi/2 and acos(-1.5) is pi.
    EXPECT_EQ(AsinGuard(1.5), pi / 2);
    EXPECT_EQ(AcosGuard(-1.5), pi);
    EXPECT_EQ(AcosGuard(1.0), 0.0);
    EXPECT_EQ(AcosSeries(0), pi / 2);
}

// --- point in closed curve ---------------------------------------------------------------
TEST(InCurve2D, UnitSquareCases) {
    // Each row gives the expected flags for a point against the closed unit square with tolerance
    // 0.01. A point on a side or a vertex is reported as such, and not as inside.
    struct Case {
        const char* what;
        double xp, yp;
        bool vertex, side, inside;
    };
    // The near-vertex point is 0.005 from (1, 1), within the 0.01 tolerance, so it counts as the
    // vertex.
    const Case cases[] = {{"inside", 0.5, 0.5, false, false, true},   {"outside", 2, 0.5, false, false, false},
                          {"on a side", 1, 0.5, false, true, false},  {"on a vertex", 1, 1, true, false, false},
                          {"near a vertex", 1.005, 1, true, false, false}};
    for (const bool clockwise : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (clockwise ? " clockwise" : ""));
            std::vector<double> x{0, 1, 1, 0, 0}, y{0, 0, 1, 1, 0};
            // Swapping points 2 and 4 reverses the direction of travel, and the answers must not
            // change.
            if (clockwise) std::swap(x[1], x[3]), std::swap(y[1], y[3]);
            bool v = false, s = false, in = false;
            EXPECT_FALSE(InCurve2D(x, y, c.xp, c.yp, 0.01, v, s, in));
            EXPECT_EQ(v, c.vertex);
            EXPECT_EQ(s, c.side);
            EXPECT_EQ(in, c.inside);
        }
}

TEST(InCurve2D, OpenCurveAndTooFewPoints) {
    // The last point (0, 0.5) is not the first, so the curve is open.
    std::vector<double> x{0, 1, 1, 0, 0}, y{0, 0, 1, 1, 0.5};
    bool v = true, s = true, in = true;
    core::UnitCapture out(6);
    EXPECT_TRUE(InCurve2D(x, y, 0.5, 0.5, 0.01, v, s, in));
    EXPECT_EQ(out.text(), " Error (040806.1800) in Fun. \"InCurve2D\"\n\n"
                          " *** Open Curve: First point and Last point do not coincide ***\n\n"
                          "     x(    1) =     0.00000         y(    1) =     0.00000    \n"
                          "     x(    5) =     0.00000         y(    5) =    0.500000    \n\n\n");
    // The refusal clears all three flags.
    EXPECT_FALSE(v || s || in);
    // 0.001 from the first point is within the tolerance, so the curve is accepted as closed and
    // the array is left as given.
    y[4] = 0.001;
    EXPECT_FALSE(InCurve2D(x, y, 0.5, 0.5, 0.01, v, s, in));
    EXPECT_TRUE(in);
    EXPECT_EQ(y[4], 0.001);
    out.clear();
    std::vector<double> x2{0, 1}, y2{0, 0};  // the length scale would divide by zero
    EXPECT_TRUE(InCurve2D(x2, y2, 0.5, 0.5, 0.01, v, s, in));
    EXPECT_EQ(out.text(), "ERR??? - InCurve2D: a closed curve needs at least 3 points, got 2\n");
    // The rectangle is open: i = 0 lies on its edge at 0 and counts as outside.
    EXPECT_TRUE(InOpenRectI(1, 1, 0, 2, 0, 2));
    EXPECT_FALSE(InOpenRectI(0, 1, 0, 2, 0, 2));
}

// --- factorials and degree text ----------------------------------------------------------
TEST(Factorials, ValuesAndOverflowHalt) {
    // Negative arguments give 1, as 0 does. 12! = 479001600 is the largest that fits a 32-bit int,
    // so 13 halts with code 1 and the text below.
    EXPECT_EQ(Fact(0), 1);
    EXPECT_EQ(Fact(-3), 1);
    EXPECT_EQ(Fact(12), 479001600);
    EXPECT_EQ(FactR8(5), 120.0);
    EXPECT_EQ(FactR8_b(5), 120.0);
    const auto r = testing::run_to_stop([] { Fact(13); });
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, " *** Fun. Fact(n) overflow *** \n\n  >> Max input value allowable: 12\n"
                     "  >>     Input value          : 13\n");
}

TEST(DegMinSec, Texts) {
    struct Case {
        const char* text;
        double want;
        bool err;
    };
    // Worked: 12 + 30/60 + 36/3600 = 12.51. "-10:30" is -10 + 0.5 = -9.5, because the minutes are
    // added to the signed degrees. Four fields are an error that still returns 1 + 2/60.
    const Case cases[] = {{"  12:30:36 ", 12.51, false}, {"45", 45, false},    {"10:30", 10.5, false},
                          {"-10:30", -9.5, false},       {"1:2:3:4", 1 + 2.0 / 60, true},
                          {"   ", 0, true},              {"12:ab", 12, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        core::UnitCapture out(6);
        // err starts opposite to the expected value, so the check proves it is written either way.
        bool err = !c.err;
        EXPECT_NEAR(DegMinSec_DegDec(c.text, err), c.want, 1e-12);
        EXPECT_EQ(err, c.err);
        // Text is printed only for the error cases.
        EXPECT_EQ(out.text().empty(), !c.err);
    }
    core::UnitCapture out(6);
    bool err = false;
    DegMinSec_DegDec("12:ab", err);
    EXPECT_EQ(out.text(), "\n\n  >>> Error 040820.1250 in Fun. \"DegMinSec_DegDec\":\n\n *** ab is not a real number ***\n\n");
}

// --- integration -------------------------------------------------------------------------
TEST(Integration, IntegrateFunCasesAndRefusals) {
    // An integrand writes y and returns false; a true return is taken as its failure.
    const Integrand sq = [](Units, double x, double& y) {
        y = x * x;
        return false;
    };
    int nN = 2;
    double dx = 0, r = 0;
    // Case 1 takes the count nN = 2 and returns the step, (2 - 0) / 2 = 1. Simpson's rule is exact
    // for x^2, so the result is 8/3 to rounding.
    EXPECT_FALSE(IntegrateFun({}, 1, nN, dx, sq, 0, 2, r));
    EXPECT_NEAR(r, 8.0 / 3, 1e-15);
    EXPECT_EQ(dx, 1.0);
    // Limits given in reverse still give +8/3.
    EXPECT_FALSE(IntegrateFun({}, 1, nN, dx, sq, 2, 0, r));
    EXPECT_NEAR(r, 8.0 / 3, 1e-15);
    dx = 0.5;
    // Case 2 takes the step 0.5 and returns the count, 2 / 0.5 = 4.
    EXPECT_FALSE(IntegrateFun({}, 2, nN, dx, sq, 0, 2, r));
    EXPECT_EQ(nN, 4);
    core::UnitCapture out(6);
    const int six[] = {6};
    EXPECT_TRUE(IntegrateFun(six, 3, nN, dx, sq, 0, 2, r));
    EXPECT_EQ(out.text(), "\nPROGRAM ERROR(090827.1101): in Fun.IntegrateFun\n\n *** Case =   3 not supported ***\n\n");
    dx = 1e-7;
    // A step of 1e-7 over [0, 1] is refused with error 090827.1103.
    EXPECT_TRUE(IntegrateFun(six, 2, nN, dx, sq, 0, 1, r));
    EXPECT_NE(out.text().find("PROGRAM ERROR(090827.1103)"), std::string::npos);
    const Integrand bad = [](Units, double, double&) { return true; };
    nN = 2;
    // A failing integrand makes the whole call fail.
    EXPECT_TRUE(IntegrateFun({}, 1, nN, dx, bad, 0, 1, r));
}

TEST(Integration, SimpsonCountsSearchAndHalt) {
    int calls = 0;
    const auto one = [&](double) {
        ++calls;
        return 1.0;
    };
    // The arguments after the integrand are the limits and the step count; r starts at 0.
    double r = 0, x2 = 2;
    Simpson(0, r, one, 0, x2, 20);
    EXPECT_NEAR(r, 2.0, 1e-14);
    // Twenty steps evaluate the function at 21 points.
    EXPECT_EQ(calls, 21);  // n = 20 steps
    calls = 0;
    r = 0;
    Simpson(0, r, one, 0, x2, 4);  // 4 steps are too few: 100
    EXPECT_EQ(calls, 101);
    // A nonzero r on entry changes the call: x2 is moved from 1 to 0.55, and r is returned as 32 x
    // 0.05 / 3.
    r = 0.5;
    x2 = 1;
    Simpson(0, r, one, 0, x2, 20);
    EXPECT_NEAR(x2, 0.55, 1e-15);
    EXPECT_NEAR(r, 32 * 0.05 / 3, 1e-15);
    // Zero steps halt the program with exit code 1 and the routine's error line.
    const auto s = testing::run_to_stop([&] {
        double rr = 0, xx = 1;
        Simpson(6, rr, one, 0, xx, 0);
    });
    EXPECT_EQ(s.code, 1);
    EXPECT_NE(s.out.find(" --- Simpson Routine Error(021113:1401) --- "), std::string::npos);
}

// --- clustering along a function ---------------------------------------------------------
TEST(Clustering, EquiDistOnAStraightLine) {
    const Integrand line = [](Units, double x, double& y) {
        y = x;
        return false;
    };
    std::vector<double> x{0, 1, 0}, y(3);
    std::string text = "abc";
    int counter = 0;
    // With y = x, length along the curve grows evenly with x, so points equally spaced along it
    // are equally spaced in x: 0, 0.5, 1. The text keeps its length but becomes blanks.
    EXPECT_FALSE(ClusterEquiDist({}, counter, 0, 0, -1, 1, line, 2, x, y, text));
    EXPECT_EQ(x, (std::vector<double>{0, 0.5, 1}));
    EXPECT_EQ(y, (std::vector<double>{0, 0.5, 1}));
    EXPECT_EQ(text, "   ");
}

TEST(Clustering, SlopeRefusals) {
    const Integrand grow = [](Units, double x, double& y) {
        y = x;
        return false;
    };
    const Integrand flat = [](Units, double, double& y) {
        y = 1;
        return false;
    };
    std::vector<double> a(5), Pa(5);
    int counter = 0, r = 0;
    core::UnitCapture out(6);
    const int six[] = {6};
    // counter counts the refusals: it appears as 1 in the first message and reads 2 after the
    // second.
    EXPECT_TRUE(ClusterSlope(six, counter, 1, 0, 0.5, 0.1, 0, 1e-3, grow, 5, r, a, Pa, ""));
    EXPECT_NE(out.text().find("PROGRAM ERROR(090824.1101):     1, in Fun.ClusterSlope"), std::string::npos);
    // A constant function has zero slope across the whole range, which causes the second refusal.
    EXPECT_TRUE(ClusterSlope(six, counter, 0, 0, 1, 0.1, 0, 1e-3, flat, 5, r, a, Pa, ""));
    EXPECT_NE(out.text().find(" *** Pa_ ~ 0.0 for all aIni < a_ < aMax  ***"), std::string::npos);
    EXPECT_EQ(counter, 2);
}

TEST(Clustering, SlopePlacesStationsWithinTheRange) {
    const Integrand grow = [](Units, double x, double& y) {
        y = x * x;
        return false;
    };
    std::vector<double> a(10), Pa(10);
    int counter = 0, r = 0;
    // Ten stations are placed: the first at the start 0 and the last within [0.8, 1], strictly
    // increasing, each Pa being the integrand's own value there.
    EXPECT_FALSE(ClusterSlope({}, counter, 0, 0.8, 1, 0.001, 0, 1e-8, grow, 10, r, a, Pa, ""));
    EXPECT_EQ(r, 10);
    EXPECT_EQ(a[0], 0.0);
    EXPECT_GE(a[9], 0.8);
    EXPECT_LE(a[9], 1.0);
    for (int k = 1; k < 10; ++k) {
        EXPECT_GT(a[k], a[k - 1]);
        EXPECT_EQ(Pa[k], a[k] * a[k]);
    }
}

// --- polygons and triangles --------------------------------------------------------------
TEST(Polygons, AreasAndRefusal) {
    // s = sqrt(0.5) gives the square in the plane x = y unit sides: from (0, 0) to (s, s) is
    // sqrt(s^2 + s^2) = 1.
    const double s = std::sqrt(0.5);
    struct Case {
        const char* what;
        std::vector<double> x, y, z;
        double area;
    };
    // The L is a 2 x 1 block plus a 1 x 1 block, area 3. With the first three points collinear,
    // the quadrilateral is the triangle (0,0), (2,0), (0,1), area 1.
    const Case cases[] = {
        {"unit square", {0, 1, 1, 0}, {0, 0, 1, 1}, {0, 0, 0, 0}, 1},
        {"clockwise", {0, 0, 1, 1}, {0, 1, 1, 0}, {0, 0, 0, 0}, 1},
        {"in the plane x = y", {0, s, s, 0}, {0, s, s, 0}, {0, 0, 1, 1}, 1},
        {"L-shaped hexagon", {0, 2, 2, 1, 1, 0}, {0, 0, 1, 1, 2, 2}, {0, 0, 0, 0, 0, 0}, 3},
        {"first three collinear", {0, 1, 2, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}, 1},
        {"large tolerances keep the floor", {0, 1, 1, 0}, {0, 0, 1, 1}, {0, 0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int nErr = 0;
        std::string cls = " ";
        double area = -1;
        // Only the last case passes tolerances of 1, and it must still give the exact area.
        const double t = std::string(c.what).starts_with("large") ? 1.0 : 0.0;
        EXPECT_FALSE(AreaPolig3D({}, nErr, t, t, c.x, c.y, c.z, area, cls));
        EXPECT_NEAR(area, c.area, 1e-15);
    }
    int nErr = 0;
    std::string cls = " ";
    double area = -1;
    core::UnitCapture out(6);
    const int six[] = {6};
    const std::vector<double> two{0, 1};
    // Two points are refused with the message of LPI2D_: nErr is set to 1, cls to "I", and area
    // stays -1.
    EXPECT_TRUE(AreaPolig3D(six, nErr, 0, 0, two, two, two, area, cls));
    EXPECT_EQ(out.text(), " >>> Error(060830.1501)=     1 in Fun.\"LPI2D_\":\n\n *** [nNodes=   2] <    3 ***\n");
    EXPECT_EQ(nErr, 1);
    EXPECT_EQ(area, -1);
    EXPECT_EQ(cls, "I");
}

TEST(Polygons, TriangleTestsAndProducts) {
    const std::array<double, 3> x{0, 1, 0}, y{0, 0, 1}, z{0, 0, 0};
    // A point 0.1 off the plane is outside; a corner counts as inside.
    EXPECT_TRUE(InTriang3D(x, y, z, 0.25, 0.25, 0, 1e-10));
    EXPECT_FALSE(InTriang3D(x, y, z, 1, 1, 0, 1e-10));
    EXPECT_FALSE(InTriang3D(x, y, z, 0.25, 0.25, 0.1, 1e-10));
    EXPECT_TRUE(InTriang3D(x, y, z, 1, 0, 0, 1e-10));
    const std::array<double, 3> cx{0, 1, 2}, cy{0, 1, 2};
    EXPECT_FALSE(InTriang3D(cx, cy, z, 1, 1, 0, 1e-10));  // a degenerate triangle holds no point
    // The same corners given point by point.
    const A3 o{0, 0, 0}, e1{1, 0, 0}, e2{0, 1, 0};
    EXPECT_TRUE(InTriang3DVec(o, e1, e2, A3{0.25, 0.25, 0}, 1e-10));
    EXPECT_FALSE(InTriang3DVec(o, e1, e2, A3{1, 1, 0}, 1e-10));
    EXPECT_FALSE(InTriang3DVec(o, e1, e2, A3{0.25, 0.25, 0.1}, 1e-10));
    const std::array<double, 4> tx{0, 1, 0, 0}, ty{0, 0, 1, 0}, tz{0, 0, 0, 1};
    // Corners (0,0,0), (1,0,0), (0,1,0) and (0,0,1) give 1; swapping the last two gives -1.
    EXPECT_EQ(TripleProd3D(tx, ty, tz), 1.0);
    const std::array<double, 4> sx{0, 1, 0, 0}, sy{0, 0, 0, 1}, sz{0, 0, 1, 0};
    EXPECT_EQ(TripleProd3D(sx, sy, sz), -1.0);
    const std::array<double, 3> ax{0, 2, 0}, ay{0, 0, 2}, az{0, 0, 5};
    // Edges (2, 0, 0) and (0, 2, 5) cross to (0, -10, 4), of length sqrt(116) = 2 sqrt(29); half
    // of that is sqrt(29).
    EXPECT_NEAR(AreaTriang3D(ax, ay, az), std::sqrt(29.0), 1e-14);
    // The first form takes the points as (x, y) pairs, the XY form all x then all y. The points
    // (0,0), (0,1), (1,0) run clockwise and give -0.5.
    EXPECT_EQ(TwiceAreaTriang2D(0, 0, 1, 0, 0, 1), 1.0);
    EXPECT_EQ(TwiceAreaTriang2DXY(0, 1, 0, 0, 0, 1), 1.0);
    EXPECT_EQ(AreaTriang2DXY(std::array{0.0, 1.0, 0.0}, std::array{0.0, 0.0, 1.0}), 0.5);
    EXPECT_EQ(AreaTriang2D(0, 0, 0, 1, 1, 0), -0.5);
    EXPECT_EQ(AbsAreaTriang2D(0, 0, 0, 1, 1, 0), 0.5);
    const std::array<double, 3> px{0, 1, 0}, py{0, 0, 1};
    EXPECT_TRUE(InTriang2D(px, py, 0.25, 0.25, 1e-10));
    // A point on the hypotenuse counts as inside.
    EXPECT_TRUE(InTriang2D(px, py, 0.5, 0.5, 1e-10));
    EXPECT_FALSE(InTriang2D(px, py, 1, 1, 1e-10));
    const std::array<double, 4> qx{0, 1, 1, 0}, qy{0, 0, 1, 1};
    EXPECT_TRUE(InQuad2D(qx, qy, 0.9, 0.1, 1e-10));
    EXPECT_TRUE(InQuad2D(qx, qy, 0.2, 0.9, 1e-10));
    // Taken point by point, the corners are (0,0,1), (1,0,0), (1,1,0) and (0,1,0); the first is
    // lifted, so the quadrilateral is not planar.
    const std::array<double, 12> bent{0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    EXPECT_TRUE(InQuad3D(bent, A3{0.9, 0.5, 0}, 1e-10));
    bool flat = true;
    const A3 P1{1, 0, 1}, P2{0, 1, 1}, P3{-1, -1, 1};
    // From the origin, (0, 0, 1) meets the triangle at z = 1; the opposite direction and (5, 5, 1)
    // miss it.
    EXPECT_TRUE(DirInTriang3D(P1, P2, P3, A3{0, 0, 1}, flat));
    EXPECT_FALSE(flat);
    EXPECT_FALSE(DirInTriang3D(P1, P2, P3, A3{0, 0, -1}, flat));
    EXPECT_FALSE(DirInTriang3D(P1, P2, P3, A3{5, 5, 1}, flat));
    const A3 ex{1, 0, 0}, ey{0, 1, 0}, ez{0, 0, 1}, exy{1, 1, 0};
    EXPECT_TRUE(DirInCone3D(1e-9, ex, ey, ez, A3{1, 1, 1}, flat));
    EXPECT_FALSE(DirInCone3D(1e-9, ex, ey, ez, A3{-1, 1, 1}, flat));
    // Three coplanar edges make no cone: the call fails and flat is raised.
    EXPECT_FALSE(DirInCone3D(1e-9, ex, ey, exy, A3{1, 1, 1}, flat));
    EXPECT_TRUE(flat);
}

TEST(Polygons, LinearWeightCases) {
    struct Case {
        const char* what;
        std::vector<double> x, y;
        double u, v, w, given;
        int node;
        bool check, fails;
        double weight;
    };
    const std::vector<double> tx{0, 1, 0}, ty{0, 0, 1}, sx{0, 1, 1, 0}, sy{0, 0, 1, 1};
    // Triangle node 1 at (0.25, 0.25) weighs 1 - 0.25 - 0.25 = 0.5. The "given area used" row
    // passes 2 where the square's own area is 1, which halves the centre weight from 0.25 to
    // 0.125.
    const Case cases[] = {
        {"triangle node 1", tx, ty, 0.25, 0.25, 0, -1, 1, false, false, 0.5},
        {"triangle node 2", tx, ty, 0.25, 0.25, 0, -1, 2, false, false, 0.25},
        {"square centre", sx, sy, 0.5, 0.5, 0, -1, 3, false, false, 0.25},
        {"square at node 1", sx, sy, 0, 0, 0, -1, 1, false, false, 0.5},
        {"square at node 1, weight of 2", sx, sy, 0, 0, 0, -1, 2, false, false, 0.25},
        {"given area used", sx, sy, 0.5, 0.5, 0, 2, 1, false, false, 0.125},
        {"no node left out", sx, sy, 0.5, 0.5, 0, -1, 0, false, false, 0.5},
        {"outside, checked", tx, ty, 0.6, 0.6, 0, -1, 1, true, true, 0.2},
        {"weight above 1", tx, ty, 2, 2, 0, -1, 1, false, true, 3},
        {"off the plane", tx, ty, 0.25, 0.25, 0.1, -1, 1, true, true, -1},
        {"collinear nodes: no area", {0, 1, 2}, {0, 0, 0}, 0.5, 0, 0, -1, 1, false, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> z(c.x.size(), 0.0);
        int nErr = 0;
        std::string cls = " ";
        double weight = -1, area = -1;
        EXPECT_EQ(LPI2D_({}, c.check, nErr, 0, 0, 0, 0, c.given, c.node, c.x, c.y, z, c.u, c.v, c.w, weight, area, cls),
                  c.fails);
        EXPECT_FALSE(std::isnan(weight));
        // A negative expected weight skips the weight comparison; such rows are checked only for
        // NaN, failure, nErr and cls.
        if (c.weight >= 0) {
            EXPECT_NEAR(weight, c.weight, 1e-14);
        }
        EXPECT_EQ(nErr, c.fails ? 1 : 0);
        EXPECT_EQ(cls, c.fails ? "I" : " ");
    }
}

TEST(Polygons, InterpolationWeights) {
    // Taken point by point, the corners are (0,0,0), (1,0,0) and (0,1,0). At (0.25, 0.25) the
    // weights are 1 - 0.25 - 0.25 = 0.5, 0.25 and 0.25.
    const std::array<double, 9> T{0, 0, 0, 1, 0, 0, 0, 1, 0};
    A3 w{};
    EXPECT_TRUE(InTriangWeight3D(false, T, A3{0.25, 0.25, 0}, 1e-10, w));
    EXPECT_NEAR(w[0], 0.5, 1e-15);
    EXPECT_NEAR(w[1], 0.25, 1e-15);
    EXPECT_NEAR(w[2], 0.25, 1e-15);
    // (2, 2) is outside, with barycentric weights (-3, 2, 2). The check fails, and w[0] comes back
    // as 3/7, the size of -3 over 3 + 2 + 2.
    EXPECT_FALSE(InTriangWeight3D(true, T, A3{2, 2, 0}, 1e-10, w));
    EXPECT_NEAR(w[0], 1.5 / 3.5, 1e-15);
    const std::array<double, 9> same{1, 1, 1, 1, 1, 1, 1, 1, 1};
    // With three equal corners the call returns true and equal thirds when not checking; when
    // checking it returns false and zeros.
    EXPECT_TRUE(InTriangWeight3D(false, same, A3{5, 5, 5}, 1e-10, w));
    EXPECT_EQ(w[0], 0.3333333333333333);
    EXPECT_FALSE(InTriangWeight3D(true, same, A3{5, 5, 5}, 1e-10, w));
    EXPECT_EQ(w, (A3{0, 0, 0}));
    const std::array<double, 12> sq{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, tw{0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
    std::array<double, 4> w4{};
    // The bilinear weights at u = 0.25, v = 0.5 are (1-u)(1-v) = 0.375, u(1-v) = 0.125, uv = 0.125
    // and (1-u)v = 0.375.
    EXPECT_TRUE(InQuadWeight3D(false, sq, A3{0.25, 0.5, 0}, 1e-10, w4));
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(w4[k], (std::array{0.375, 0.125, 0.125, 0.375})[k], 1e-15);
    // tw lists the last two corners swapped, and the weights follow their corners.
    EXPECT_TRUE(InQuadWeight3D(false, tw, A3{0.25, 0.5, 0}, 1e-10, w4));
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(w4[k], (std::array{0.375, 0.125, 0.375, 0.125})[k], 1e-15);
    EXPECT_FALSE(InQuadWeight3D(true, sq, A3{0.5, 0.5, 0.2}, 1e-10, w4));
    EXPECT_EQ(w4, (std::array<double, 4>{}));
    const std::array<double, 12> point{};
    // With all corners at one point, each weight is a quarter.
    EXPECT_TRUE(InQuadWeight3D(false, point, A3{1, 1, 1}, 1e-10, w4));
    EXPECT_EQ(w4, (std::array{0.25, 0.25, 0.25, 0.25}));
}

// --- inversion and least squares: refusals, lifts and singular matrices ------------------
TEST(InvMat, SmallCasesLiftAndRefusals) {
    // Column-major with leading dimension 2, the rows are (4, 7) and (2, 6). The determinant is 24
    // - 14 = 10 and the inverse is (6, -7; -2, 4) / 10, stored as 0.6, -0.2, -0.7, 0.4.
    std::vector<double> a{4, 2, 7, 6, 9, 9};  // rows (4, 7), (2, 6); column 3 scratch
    int nWarn = 0, nErr = 0;
    double tol = 0;
    EXPECT_FALSE(InvMat(false, nWarn, nErr, {}, 2, 2, tol, a));
    EXPECT_NEAR(a[0], 0.6, 1e-15);
    EXPECT_NEAR(a[1], -0.2, 1e-15);
    EXPECT_NEAR(a[2], -0.7, 1e-15);
    EXPECT_NEAR(a[3], 0.4, 1e-15);
    // A zero tolerance is replaced by 1e-20 and written back.
    EXPECT_EQ(tol, 1e-20);
    core::UnitCapture out(6);
    const int six[] = {6};
    std::vector<double> b(3, 5.0);
    tol = 0;
    EXPECT_TRUE(InvMat(false, nWarn, nErr, six, 1, 2, tol, b));
    EXPECT_EQ(out.text(), "\n>>> ERROR(041207.1510)   1,  in  Function \"InvMat\"\n\n         *** dN must be .GE. N ***\n\n"
                          "             dN=       1\n              N=       2\n\n");
    EXPECT_EQ(b, std::vector<double>(3, 5.0));
    // The tolerance is raised even though the call was refused.
    EXPECT_EQ(tol, 1e-20);
    out.clear();
    std::vector<double> d{0, 0, 0, -1e-25, 0, 0};  // diagonal 0 and -1e-25: both lifted
    nWarn = nErr = 0;
    // With units 6 and 10, the warnings are captured on unit 10 only, and unit 6 stays empty.
    const int units[] = {6, 10};
    core::UnitCapture ten(10);
    EXPECT_FALSE(InvMat(false, nWarn, nErr, units, 2, 2, tol, d));
    EXPECT_EQ(nWarn, 2);
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(ten.text().substr(0, 86), ">>> WARNING(041207.1601)   1,  in  Fun. \"InvMat\"\n\n         *** a(       1,       1) = ");
    EXPECT_NE(ten.text().find("0.100000E-19  ~ 0.0 *** "), std::string::npos);
    EXPECT_NEAR(d[0], 1e20, 1e6);
    // The pivots 0 and -1e-25 are lifted to plus and minus 1e-20, so their inverses are about 1e20
    // and -1e20, each keeping its sign.
    EXPECT_NEAR(d[3], -1e20, 1e6);
    // All ones: a zero pivot at the second step is a refusal, not a matrix of NaN.
    std::vector<double> ones{1, 1, 1, 1, 0, 0};
    nWarn = nErr = 0;
    out.clear();
    // Rows (1, 1) and (1, 1): after the first step the second pivot is 1 - 1 = 0.
    EXPECT_TRUE(InvMat(false, nWarn, nErr, six, 2, 2, tol, ones));
    EXPECT_EQ(nErr, 1);
    EXPECT_EQ(out.text(), "ERR??? - InvMat: zero pivot in row 2, the matrix is singular\n");
    std::vector<double> none;
    EXPECT_FALSE(InvMat(false, nWarn, nErr, {}, 0, 0, tol, none));
}

TEST(HyperSys, LineFitAndRefusals) {
    // The columns are (1, 1, 1) and (0, 1, 2), with y = (1, 3, 5) = 1 + 2t exactly. The fit is
    // therefore x = (1, 2), and the normal right-hand side is A^T y = (9, 13).
    const std::vector<double> A{1, 1, 1, 0, 1, 2}, At{1, 0, 1, 1, 1, 2}, y{1, 3, 5};
    std::vector<double> H(9), b(2), x(2);
    int nWarn = 0, nErr = 0;
    double tol = 0;
    EXPECT_FALSE(HyperSys(false, nWarn, nErr, {}, false, tol, 3, 3, 2, 3, H, A, b, y, x));
    EXPECT_NEAR(x[0], 1, 1e-14);
    EXPECT_NEAR(x[1], 2, 1e-14);
    EXPECT_EQ(b, (std::vector<double>{9, 13}));
    // The same fit, with the matrix given transposed at leading dimension 2.
    EXPECT_FALSE(HyperSys(false, nWarn, nErr, {}, true, tol, 3, 2, 2, 3, H, At, b, y, x));
    EXPECT_NEAR(x[1], 2, 1e-14);
    core::UnitCapture out(6);
    const int six[] = {6};
    tol = 0;
    EXPECT_TRUE(HyperSys(false, nWarn, nErr, six, false, tol, 2, 3, 2, 3, H, A, b, y, x));
    EXPECT_EQ(out.text(), "\n >>> Error(060314.0912):     1 in Fun.\"HyperSys\":\n\n\n *** dh must be .GT. nI ***\n\n"
                          "     dh=       2\n     ni=       2\n\n");
    // Unlike InvMat, this refusal leaves the tolerance at 0.
    EXPECT_EQ(tol, 0.0);
    out.clear();
    EXPECT_TRUE(HyperSys(false, nWarn, nErr, six, false, tol, 3, 3, 2, 1, H, A, b, y, x));
    EXPECT_NE(out.text().find(" *** nJ must be .GE. nI ***\n\n     nI=       2\n     nJ=       1\n"), std::string::npos);
    // A column of zeros: its diagonal is lifted with a warning and its unknown comes out 0.
    const std::vector<double> Z{1, 1, 1, 0, 0, 0};
    nWarn = 0;
    EXPECT_FALSE(HyperSys(false, nWarn, nErr, {}, false, tol, 3, 3, 2, 3, H, Z, b, y, x));
    EXPECT_EQ(nWarn, 1);
    // The unknown for the zero column comes out 0, so the other one is the mean of y, (1 + 3 + 5)
    // / 3 = 3.
    EXPECT_NEAR(x[0], 3, 1e-14);
    EXPECT_EQ(x[1], 0.0);
    // Two equal columns: the normal matrix is singular (no small diagonal to lift); the
    // zero pivot is a refusal, not a solution of NaN reported as success.
    const std::vector<double> twin{1, 1, 1, 1, 1, 1};
    nErr = 0;
    out.clear();
    x = {7, 7};
    EXPECT_TRUE(HyperSys(false, nWarn, nErr, six, false, tol, 3, 3, 2, 3, H, twin, b, y, x));
    EXPECT_EQ(nErr, 1);
    EXPECT_EQ(out.text(), "ERR??? - HyperSys: zero pivot in row 2, the matrix is singular\n");
    // The refused solve leaves x as it was.
    EXPECT_EQ(x, (std::vector<double>{7, 7}));
}

TEST(Quad23, PlaneFitRefusalsAndEvaluation) {
    std::array<bool, 11> sel{};
    // Terms 7, 8 and 10 of the eleven are selected, and the data are f = 1 + 2x + 3y at the four
    // corners.
    sel[7] = sel[8] = sel[10] = true;
    const std::vector<double> x{0, 1, 0, 1}, y{0, 0, 1, 1}, z(4, 0.0), f{1, 3, 4, 6};
    std::vector<double> A(44);
    std::array<double, 11> c{};
    int nI = 0, nWarn = 0, nErr = 0;
    EXPECT_FALSE(quad23MinSQR(false, nWarn, nErr, {}, sel, 4, 4, A, x, y, z, f, nI, c));
    EXPECT_EQ(nI, 3);
    // The fit is exact: 2 on term 7 (x), 3 on term 8 (y), 1 on term 10 (the constant) and 0
    // elsewhere.
    for (int t = 0; t < 11; ++t) EXPECT_NEAR(c[t], t == 7 ? 2 : t == 8 ? 3 : t == 10 ? 1 : 0, 1e-14) << t;
    // 1 + 2 x 0.3 + 3 x 0.7; z = 9 has no selected term, so it does not enter.
    EXPECT_NEAR(quad23Fun(c, 0.3, 0.7, 9), 1 + 0.6 + 2.1, 1e-14);
    std::array<double, 11> xyz{};
    xyz[6] = 1;
    // Term 6 alone is the product xyz: 2 x 3 x 4 = 24.
    EXPECT_EQ(quad23Fun(xyz, 2, 3, 4), 24.0);
    sel.fill(false);
    // With nothing selected there are no unknowns and the coefficients are zero, but the call is
    // not refused.
    EXPECT_FALSE(quad23MinSQR(false, nWarn, nErr, {}, sel, 4, 4, A, x, y, z, f, nI, c));
    EXPECT_EQ(nI, 0);
    EXPECT_EQ(c, (std::array<double, 11>{}));
    sel.fill(true);
    core::UnitCapture out(6);
    const int six[] = {6};
    // Eleven terms with four points leave too few equations; the message names nJ = 4 and nI = 11.
    EXPECT_TRUE(quad23MinSQR(false, nWarn, nErr, six, sel, 4, 4, A, x, y, z, f, nI, c));
    EXPECT_NE(out.text().find("     nJ=       4\n     nI=      11\n"), std::string::npos);
    sel.fill(false);
    sel[7] = true;
    nErr = 0;
    out.clear();
    // With the first size 3, the inner least-squares refusal is printed first, then this routine's
    // own line, and nErr counts one.
    EXPECT_TRUE(quad23MinSQR(false, nWarn, nErr, six, sel, 3, 4, A, x, y, z, f, nI, c));
    EXPECT_EQ(nErr, 1);
    EXPECT_NE(out.text().find(" >>> Error(060314.0911):     1 in Fun.\"HyperSys\":"), std::string::npos);
    EXPECT_NE(out.text().find(" >>> Error(060314.1311):     1 in Fun.\"quad23MinSQR\""), std::string::npos);
}

// --- ellipse, segments and planar tests --------------------------------------------------
TEST(PerEllipse, CasesAndDegenerateEllipses) {
    // Both cases give 2 pi for the unit circle.
    EXPECT_NEAR(PerEllipse(0, 0, 1, 1), 2 * pi, 1e-14);
    EXPECT_NEAR(PerEllipse(1, 0, 1, 1), 2 * pi, 1e-14);
    // For the 2 : 1 ellipse, case 1 gives 9.688447 and case 0 gives 9.712757, so the cases are not
    // interchangeable.
    EXPECT_NEAR(PerEllipse(1, 0, 2, 1), 9.688447, 5e-7);
    EXPECT_NEAR(PerEllipse(0, 0, 1, 2), 9.712757, 5e-7);
    EXPECT_NEAR(PerEllipse(1, 0, 3, 0.5), 12.449332, 5e-7);
    EXPECT_NEAR(PerEllipse(0, 0, 3, 0.5), 12.804524, 5e-7);
    EXPECT_EQ(PerEllipse(0, 0.5, 2, 0.1), 4.0);
    EXPECT_EQ(PerEllipse(0, 3, 2, 1), 2.0);
    // A zero ellipse has zero perimeter, not 0/0.
    EXPECT_EQ(PerEllipse(0, 0, 0, 0), 0.0);
    EXPECT_EQ(PerEllipse(2, 0.1, 2, 0), 4.0);
    // Case 2 halts with exit code 1 after printing the case number.
    const auto r = testing::run_to_stop([] { PerEllipse(2, 0, 2, 1); });
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out.substr(0, 16), " >>> Caso =   2\n");
}

// One row per pair of segments: want is TwoSegInt2D's answer and wantOld is TwoSegInt2DOld's; ends
// says whether end points count.
struct SegCase {
    const char* what;
    std::array<double, 2> xA, yA, xB, yB;
    bool ends;
    double eps;
    bool want, wantOld;
};

TEST(TwoSegInt2D, TheCasesOfTheRules) {
    // The two routines differ only on the collinear overlap (new true, old false) and on a point
    // segment off B but within B's circle (new false, old true).
    const SegCase cases[] = {
        {"crossing", {0, 2}, {0, 2}, {0, 2}, {2, 0}, true, 1e-6, true, true},
        {"lines meet beyond A", {0, 1}, {0, 0}, {2, 2}, {-1, 1}, true, 1e-6, false, false},
        {"shared end", {0, 1}, {0, 0}, {1, 1}, {0, 1}, true, 1e-6, true, true},
        {"shared end, ends pulled in", {0, 1}, {0, 0}, {1, 1}, {0, 1}, false, 0.01, false, false},
        {"end of B on A", {0, 2}, {0, 0}, {1, 1}, {0, 1}, true, 1e-6, true, true},
        {"collinear overlap", {0, 2}, {0, 0}, {1, 3}, {0, 0}, true, 1e-6, true, false},
        {"A inside B: no end of B on A", {1, 2}, {0, 0}, {0, 3}, {0, 0}, true, 1e-6, false, false},
        {"parallel", {0, 1}, {0, 0}, {0, 1}, {1, 1}, true, 1e-6, false, false},
        {"A a point on B", {1, 1}, {0, 0}, {0, 2}, {0, 0}, true, 1e-6, true, true},
        {"both points, same", {0, 0}, {0, 0}, {0, 0}, {0, 0}, true, 1e-6, true, true},
        {"both points, apart", {0, 0}, {0, 0}, {1, 1}, {1, 1}, true, 1e-6, false, false},
        {"A a point off B, within B's circle", {1, 1}, {0.5, 0.5}, {0, 2}, {0, 0}, true, 1e-6, false, true},
    };
    for (const SegCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TwoSegInt2D(c.xA, c.yA, c.xB, c.yB, c.eps, 1e-10, c.ends), c.want);
        EXPECT_EQ(TwoSegInt2DOld(c.xA, c.yA, c.xB, c.yB, c.eps, 1e-10, c.ends), c.wantOld);
    }
    // Zero tolerances: parallel and collinear segments still answer, never divide by zero.
    EXPECT_FALSE(TwoSegInt2D(std::array{0.0, 1.0}, std::array{0.0, 0.0}, std::array{0.0, 1.0}, std::array{1.0, 1.0}, 0,
                             0, true));
    EXPECT_FALSE(TwoSegInt2D(std::array{0.0, 1.0}, std::array{0.0, 0.0}, std::array{2.0, 3.0}, std::array{0.0, 0.0}, 0,
                             0, true));
}

TEST(PlanarTests, FlatEqualDotArea) {
    // The right triangle is not flat at 1e-3 but is at 1.5. The sliver of height 0.005 is flat at
    // 1e-6, while the one of height 0.02 is not. Two coincident corners make the triangle flat.
    EXPECT_FALSE(FlatTriang2D(std::array{0.0, 1.0, 0.0}, std::array{0.0, 0.0, 1.0}, 1e-3));
    EXPECT_TRUE(FlatTriang2D(std::array{0.0, 1.0, 0.0}, std::array{0.0, 0.0, 1.0}, 1.5));
    EXPECT_TRUE(FlatTriang2D(std::array{0.0, 1.0, 1.0}, std::array{0.0, 0.0, 0.005}, 1e-6));
    EXPECT_FALSE(FlatTriang2D(std::array{0.0, 1.0, 1.0}, std::array{0.0, 0.0, 0.02}, 1e-6));
    EXPECT_TRUE(FlatTriang2D(std::array{0.0, 0.0, 1.0}, std::array{0.0, 0.0, 1.0}, 1e-9));
    // A distance of 1e-3, equal to the tolerance, does not count as equal; a tolerance of 2e-3
    // does.
    EXPECT_FALSE(EqPoint2D(0, 0, 1e-3, 0, 1e-3));
    EXPECT_TRUE(EqPoint2D(0, 0, 1e-3, 0, 2e-3));
    EXPECT_TRUE(EqPoint2DV(std::array{0.0, 0.0}, std::array{1e-3, 0.0}, 2e-3));
    EXPECT_TRUE(EqPoint2DXY(std::array{0.0, 1e-3}, std::array{0.0, 0.0}, 2e-3));
    // 1 x 3 + 2 x -1 = 1.
    EXPECT_EQ(Dot2D(std::array{1.0, 2.0}, std::array{3.0, -1.0}), 1.0);
}

// --- vectors -----------------------------------------------------------------------------
TEST(Vectors, NormalisationRules) {
    double d = 0, La = 0, Lb = 0;
    // A null second vector gives a cosine of 0, and its length is reported raised to 1e-20.
    EXPECT_EQ(CosAngleVecR8(A3{1, 0, 0}, A3{0, 0, 0}, 0, d, La, Lb), 0.0);
    EXPECT_EQ(Lb, 1e-20);
    EXPECT_NEAR(CosAngleVecR8(A3{2, 0, 0}, A3{3, 3, 0}, 1e-6, d, La, Lb), 1 / std::sqrt(2.0), 1e-15);
    A3 v{3, 4, 0};
    // The length is returned either way. A length of 5, not above the tolerance 5, zeroes the
    // vector; with 4.9 it is scaled to unit length.
    EXPECT_EQ(NormalizeVecR8(v, 5), 5.0);
    EXPECT_EQ(v, (A3{0, 0, 0}));
    v = {3, 4, 0};
    EXPECT_EQ(NormalizeVecR8(v, 4.9), 5.0);
    EXPECT_NEAR(v[0], 0.6, 1e-15);
    A3 u{};
    // The same rule applies here: a length not above the tolerance returns 0.
    EXPECT_EQ(UnitVecModR8(A3{3, 4, 0}, 5, u), 0.0);
    EXPECT_EQ(UnitVecModR8(A3{3, 4, 0}, 1, u), 5.0);
    double x = 3, y = 4, z = 0, L = 0;
    // Here a length equal to the tolerance is still normalised and the call succeeds. A tolerance
    // of 6 makes it fail, and it reports L = 5.
    EXPECT_FALSE(Normalize3NullR8(5, x, y, z, L));
    EXPECT_NEAR(x, 0.6, 1e-15);
    x = 3, y = 4, z = 0;
    EXPECT_TRUE(Normalize3NullR8(6, x, y, z, L));
    EXPECT_EQ(L, 5.0);
    x = y = z = 0;
    EXPECT_FALSE(Normalize3NullR8(0, x, y, z, L));  // zero vector, no tolerance: zero, not NaN
    EXPECT_EQ(x, 0.0);
    std::vector<double> none;
    // Empty vectors give 0.
    EXPECT_EQ(NormalizeNR8(none, 1), 0.0);
    EXPECT_EQ(DotNR8(none, none), 0.0);
    EXPECT_EQ(TripleVecR8(A3{1, 0, 0}, A3{0, 1, 0}, A3{0, 0, 1}), 1.0);
    EXPECT_EQ(TripleVecR8(A3{0, 1, 0}, A3{1, 0, 0}, A3{0, 0, 1}), -1.0);
    double c1 = 0, c2 = 0, c3 = 0;
    // (1, 0, 0) x (0, 2, 0) = (0, 0, 2), modulus 2.
    EXPECT_EQ(Cross3ModR8(1, 0, 0, 0, 2, 0, c1, c2, c3), 2.0);
    EXPECT_EQ(c3, 2.0);
    std::vector<double> n{1, -2};
    NegateVecR8(n);
    EXPECT_EQ(n, (std::vector<double>{-1, 2}));
}

// Each library name over a core routine keeps its own argument order: distinct inputs show a
// swap at once.
TEST(Vectors, WrappersKeepTheirArgumentOrder) {
    A3 c{};
    CrossProdVecR8(A3{1, 0, 0}, A3{0, 1, 0}, c);
    EXPECT_EQ(c, (A3{0, 0, 1}));
    // (0, 1, 0) x (1, 0, 0) = (0, 0, -1), and the modulus 1 is returned.
    EXPECT_EQ(CrossVecR8(A3{0, 1, 0}, A3{1, 0, 0}, c), 1.0);
    EXPECT_EQ(c, (A3{0, 0, -1}));
    double x = 0, y = 0, z = 0;
    Cross3R8(1, 0, 0, 0, 1, 0, x, y, z);
    EXPECT_EQ(z, 1.0);
    std::array<float, 3> cf{};
    // (0, 0, 1) x (1, 0, 0) = (0, 1, 0).
    CrossVecR4(std::array{0.0f, 0.0f, 1.0f}, std::array{1.0f, 0.0f, 0.0f}, cf);
    EXPECT_EQ(cf, (std::array{0.0f, 1.0f, 0.0f}));
    // The offset is (3, 4, 0), so the distance is 5.
    EXPECT_EQ(DistVecR8(A3{1, 2, 3}, A3{4, 6, 3}), 5.0);
    EXPECT_EQ(Dist3R8(1, 2, 3, 4, 6, 3), 5.0);
    const std::array<float, 9> M{0, 0, 0, 1, 0, 0, 0, 0, 0};  // only M(1, 2) = 1
    std::array<float, 3> w{};
    // Column-major, M times e2 is the second column, (1, 0, 0).
    MatVec3R4(M, std::array{0.0f, 1.0f, 0.0f}, w);
    EXPECT_EQ(w, (std::array{1.0f, 0.0f, 0.0f}));
    MatVecR4(M, std::array{0.0f, 1.0f, 0.0f}, w);
    EXPECT_EQ(w, (std::array{1.0f, 0.0f, 0.0f}));
    // The transpose times e1 is the first row, (0, 1, 0).
    MatTVecR4(M, std::array{1.0f, 0.0f, 0.0f}, w);
    EXPECT_EQ(w, (std::array{0.0f, 1.0f, 0.0f}));
    const std::array<double, 9> Md{0, 0, 0, 1, 0, 0, 0, 0, 0};
    // The second row of Md is zero, so its transpose times e2 is zero.
    MatTVec3R8(Md, A3{0, 1, 0}, c);
    EXPECT_EQ(c, (A3{0, 0, 0}));
    MatTVec3R8(Md, A3{1, 0, 0}, c);
    EXPECT_EQ(c, (A3{0, 1, 0}));
}

TEST(Vectors, PrimitivesPerpAndSegmentPlane) {
    double nx = 0, ny = 0, nz = 0;
    EXPECT_EQ(UnitNormal3R8(5e-4, 1, 0, 0, 0, 1e-3, 0, nx, ny, nz), 1e-3);
    EXPECT_EQ(nz, 0.0);
    std::array<float, 3> nf{9, 9, 9};
    // Three collinear points have no normal: the call fails and the normal is zeroed.
    EXPECT_TRUE(TriUnitNormalVecR4(0, std::array{0.0f, 0.0f, 0.0f}, std::array{1.0f, 1.0f, 1.0f},
                                   std::array{2.0f, 2.0f, 2.0f}, nf));
    EXPECT_EQ(nf, (std::array{0.0f, 0.0f, 0.0f}));
    A3 p{};
    // Parallel vectors have no perpendicular part; (1, 2, 3) against z keeps (1, 2, 0).
    PerpCompVecR8(true, A3{2, 0, 0}, A3{5, 0, 0}, p);
    EXPECT_EQ(p, (A3{0, 0, 0}));
    PerpCompVecR8(true, A3{1, 2, 3}, A3{0, 0, 1}, p);
    EXPECT_NEAR(p[0], 1, 1e-15);
    EXPECT_NEAR(p[1], 2, 1e-15);
    EXPECT_NEAR(p[2], 0, 1e-15);
    PerpCompVecR8(false, A3{1, 2, 3}, A3{0, 0, 0}, p);  // a zero direction: zero, not NaN
    EXPECT_EQ(p, (A3{0, 0, 0}));
    // The codes seen below: 1 means the segment crosses the plane, 2 that only its extension meets
    // it, 0 that an end lies on it, and 3 that it is parallel. For the parallel segment Q is (2.5,
    // 0, 0), its middle (2.5, 0, 1) dropped onto the plane; with no plane and no segment, Q is the
    // point A.
    struct Case {
        const char* what;
        A3 P1, P2, A, B, C;
        int code;
        A3 Q;
    };
    const A3 o{0, 0, 0}, ex{1, 0, 0}, ey{0, 1, 0};
    const Case cases[] = {
        {"crossing", {0, 0, -1}, {0, 0, 3}, o, ex, ey, 1, {0, 0, 0}},
        {"extension meets", {0, 0, 1}, {0, 0, 3}, o, ex, ey, 2, {0, 0, 0}},
        {"end on the plane", {1, 1, 0}, {1, 1, 2}, o, ex, ey, 0, {1, 1, 0}},
        {"parallel", {0, 0, 1}, {5, 0, 1}, o, ex, ey, 3, {2.5, 0, 0}},
        {"no plane, no segment", {4, 4, 4}, {4, 4, 4}, ex, ex, ex, 3, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        A3 Q{};
        int code = -1;
        SegPlaneIntR8(1e-6, c.P1, c.P2, c.A, c.B, c.C, Q, code);
        EXPECT_EQ(code, c.code);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(Q[i], c.Q[i], 1e-14);
    }
    A3 Q{};
    int code = -1;  // zero tolerance, both ends on the plane: parallel (in it), not 0/0
    SegPlaneIntR8(0, A3{0, 0, 0}, A3{1, 0, 0}, o, ex, ey, Q, code);
    EXPECT_EQ(code, 3);
    // Both ends lie on the plane, and Q is the segment's middle, (0.5, 0, 0).
    EXPECT_EQ(Q, (A3{0.5, 0, 0}));
    SegPlaneIntR8(-1, A3{0, 0, 1}, A3{1, 0, 1}, o, ex, ey, Q, code);
    EXPECT_FALSE(std::isnan(Q[0]));
    // Six times the unit tetrahedron's volume of 1/6.
    EXPECT_EQ(TetVolume6VecR8(o, ex, ey, A3{0, 0, 1}), 1.0);
    double n3[3] = {};
    QuadNormalR8(std::array{0.0, 1.0, 1.0, 0.0}, std::array{0.0, 0.0, 1.0, 1.0}, std::array{0.0, 0.0, 0.0, 0.0},
                 std::span<double, 3>(n3));
    // The cross product of the diagonals (1, 1, 0) and (-1, 1, 0) has z = 1 + 1 = 2, twice the
    // square's area.
    EXPECT_EQ(n3[2], 2.0);
}

TEST(Vectors, SmallMatricesQuaternionsBases) {
    std::array<double, 4> q{};
    // The scalar part comes first: i j = k, and below i i = -1.
    QuatProdR8(std::array{0.0, 1.0, 0.0, 0.0}, std::array{0.0, 0.0, 1.0, 0.0}, q);
    EXPECT_EQ(q, (std::array{0.0, 0.0, 0.0, 1.0}));
    QuatProdR8(std::array{0.0, 1.0, 0.0, 0.0}, std::array{0.0, 1.0, 0.0, 0.0}, q);
    EXPECT_EQ(q, (std::array{-1.0, 0.0, 0.0, 0.0}));
    A3 p{1, 2, 3};
    // (1, 2, 3) taken along the second base's vectors (0,1,0), (-1,0,0) and (0,0,1) sums to (-2,
    // 1, 3), which is the result.
    ChangeBaseVecR8(A3{1, 0, 0}, A3{0, 1, 0}, A3{0, 0, 1}, A3{0, 1, 0}, A3{-1, 0, 0}, A3{0, 0, 1}, p);
    EXPECT_EQ(p, (A3{-2, 1, 3}));
    A3 ang{};
    BaseAnglesR8(0, A3{1, 0, 0}, A3{0, 1, 0}, A3{0, 0, 1}, A3{0, 1, 1}, ang);
    EXPECT_NEAR(ang[0], pi / 4, 1e-15);
    EXPECT_EQ(ang[1], 0.0);
    EXPECT_EQ(ang[2], pi / 2);
    const std::vector<double> A{1, 2, 3, 4, 5, 6}, x{1, 1, 1};  // 2 x 3 by columns
    std::vector<double> C(2, 9.0);
    // Rows (1, 3, 5) and (2, 4, 6) times ones give 9 and 12; an inner size of 0 gives zeros.
    MatMulR8(A, x, 2, 3, 1, C);
    EXPECT_EQ(C, (std::vector<double>{9, 12}));
    MatMulR8(A, x, 2, 0, 1, C);
    EXPECT_EQ(C, (std::vector<double>{0, 0}));
}

// --- rotations ---------------------------------------------------------------------------
TEST(Rotations, PlaneAxesAndRefusals) {
    double xr = 0, yr = 0;
    // Here a quarter turn takes (1, 0) to (0, -1).
    RotPlaneXY(pi / 2, 1, 0, xr, yr);
    EXPECT_NEAR(xr, 0, 1e-15);
    EXPECT_NEAR(yr, -1, 1e-15);
    std::array<double, 2> p{2, 1};
    // (2, 1) turned half a turn about (1, 1) lands at (0, 1).
    RotPlaneVecAbout(pi, std::array{1.0, 1.0}, p);
    EXPECT_NEAR(p[0], 0, 1e-15);
    EXPECT_NEAR(p[1], 1, 1e-15);
    std::array<double, 2> c{};
    CMulR8(std::array{1.0, 0.0}, std::array{0.0, 1.0}, c);
    EXPECT_EQ(c, (std::array{0.0, 1.0}));
    // The second operand is conjugated: 1 times conj(i) = -i.
    CMulConjR8(std::array{1.0, 0.0}, std::array{0.0, 1.0}, c);
    EXPECT_EQ(c, (std::array{0.0, -1.0}));
    // Column-major, this is a quarter turn about z. About the centre (1, 0, 0), the point (2, 0,
    // 0) moves to (1, 1, 0).
    const std::array<double, 9> Rz{0, 1, 0, -1, 0, 0, 0, 0, 1};
    A3 q{2, 0, 0};
    MatVecAbout3R8(Rz, A3{1, 0, 0}, q);
    EXPECT_EQ(q, (A3{1, 1, 0}));
    // 2 + (3 - 1) x 5 = 12.
    EXPECT_EQ(ij_to_n(2, 3, 5), 12);
    A3 r{};
    // Axis 3 takes x to y by a quarter turn, and the inverse takes it to -y; axis 2 takes z to x.
    EXPECT_FALSE(Rot2_Dir(6, 3, pi / 2, A3{1, 0, 0}, r));
    EXPECT_NEAR(r[1], 1, 1e-15);
    EXPECT_FALSE(Rot2_Inv(6, 3, pi / 2, A3{1, 0, 0}, r));
    EXPECT_NEAR(r[1], -1, 1e-15);
    EXPECT_FALSE(Rot2_Dir(6, 2, pi / 2, A3{0, 0, 1}, r));
    EXPECT_NEAR(r[0], 1, 1e-15);
    core::UnitCapture out(6);
    r = {9, 9, 9};
    // Axis 4 is refused, the result is zeroed, and both routines print a line.
    EXPECT_TRUE(Rot2_Dir(6, 4, 1, A3{1, 0, 0}, r));
    EXPECT_EQ(r, (A3{0, 0, 0}));
    EXPECT_EQ(out.text(), "\n Error(050426.1900) in subroutine \"Rot_Dir\"\n\n\n *** Case \"xyz\" =   4 not recognized ***\n\n\n\n\n"
                          " *** Error (040603.1510): Fun. Rot2_Dir\" from Fun.\"Rot_Dir\" ***\n\n");
    // A quarter turn about z moves (2, 1, 0) about the centre (1, 1, 0) to (1, 2, 0).
    EXPECT_FALSE(Rot_Dir3(6, std::array{3, 1, 2}, A3{0, 0, pi / 2}, A3{2, 1, 0}, A3{1, 1, 0}, r));
    EXPECT_NEAR(r[0], 1, 1e-15);
    EXPECT_NEAR(r[1], 2, 1e-15);
    out.clear();
    r = {9, 9, 9};
    EXPECT_TRUE(Rot_Dir3(6, std::array{1, 1, 2}, A3{}, A3{}, A3{}, r));
    EXPECT_EQ(out.text(), "\n Error(080506.1920) in subroutine \"Rot_Dir3\"\n\n\n *** Repeated Dir(  2) =  1 ***\n\n\n");
    // A repeated axis is refused before anything is written.
    EXPECT_EQ(r, (A3{9, 9, 9}));
    // Axis 0 is refused.
    EXPECT_TRUE(Rot_Dir3(6, std::array{0, 1, 2}, A3{}, A3{}, A3{}, r));
    // The sequence 1, 2, 1 has no axis next to itself, and it is accepted.
    EXPECT_FALSE(Rot_Dir3(6, std::array{1, 2, 1}, A3{}, A3{}, A3{}, r));
    const auto s = testing::run_to_stop([] {
        double a = 0, b = 0, cc = 0;
        // The same repeated sequence makes Rotate1 halt with exit code 1.
        Rotate1(std::array{1, 1, 2}, A3{}, A3{}, 1, 0, 0, a, b, cc);
    });
    EXPECT_EQ(s.code, 1);
    EXPECT_NE(s.out.find(" *** Incorrect Rotation Sequence:   1   1   2 ***"), std::string::npos);
    EXPECT_NE(s.out.find(" >>> Error in Sub.\"Rotate1\""), std::string::npos);
}

TEST(Rotations, ByVectorsCasesAndRefusals) {
    A3 u{1, 0, 0}, v{0, 2, 0}, Q{};
    // v is scaled to unit length in place. The turn from x to y moves (2, 1, 1) about (1, 1, 1) to
    // (1, 2, 1).
    EXPECT_FALSE(RotPntBy2Vec(std::array{6}, 1e-9, u, v, A3{1, 1, 1}, A3{2, 1, 1}, Q));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Q[i], (A3{1, 2, 1})[i], 1e-15);
    EXPECT_EQ(v, (A3{0, 1, 0}));
    u = {1, 0, 0};
    v = {-1, 0, 0};
    // Opposite vectors leave the point where it is.
    EXPECT_FALSE(RotPntBy2Vec(std::array{6}, 1e-9, u, v, A3{}, A3{3, 4, 5}, Q));
    EXPECT_EQ(Q, (A3{3, 4, 5}));
    core::UnitCapture out(6);
    u = {1e-7, 0, 0};
    v = {0, 1, 0};
    // With tolerance 0, the short u is refused and left unscaled.
    EXPECT_TRUE(RotPntBy2Vec(std::array{6}, 0, u, v, A3{}, A3{1, 0, 0}, Q));
    EXPECT_EQ(out.text().substr(0, 69), "\n >>> ERROR(080314.1300) in Fun.RotPntBy2Vec() ***\n\n\n *** Vector \"u2\"");
    EXPECT_EQ(u, (A3{1e-7, 0, 0}));
    A3 w{1, 2, 3};
    // x to y and y to -x are both a quarter turn about z, so (1, 2, 3) goes to (-2, 1, 3).
    EXPECT_FALSE(RotateVecWithTwoPairsOfVecs({}, 1e-9, false, false, false, false, false, false, A3{1, 0, 0},
                                             A3{0, 1, 0}, A3{0, 1, 0}, A3{-1, 0, 0}, w));
    EXPECT_EQ(w, (A3{-2, 1, 3}));
    // With the first flag set, the pair containing (0.5, 1, 0) is refused and w keeps its value.
    EXPECT_TRUE(RotateVecWithTwoPairsOfVecs({}, 1e-9, true, false, false, false, false, false, A3{1, 0, 0},
                                            A3{0.5, 1, 0}, A3{0, 1, 0}, A3{-1, 0, 0}, w));
    EXPECT_EQ(w, (A3{-2, 1, 3}));
    A3 D{};
    // z turned by 0.3 about x comes out as (0, sin 0.3, cos 0.3).
    TurnDirR8(std::array{0.3, 1.0, 0.0, 0.0}, std::array{0.0, 0.0, 1.0, 0.0}, 1e-9, D);
    EXPECT_NEAR(D[1], std::sin(0.3), 1e-15);
    EXPECT_NEAR(D[2], std::cos(0.3), 1e-15);
    std::array<double, 9> B{1, 0, 0, 0, 1, 0, 0, 0, 1}, Bp{};
    A3 V{0, 1, 0.01};
    int k = 0;
    EXPECT_FALSE(RotBaseToCoincWithVectorIdx(1e-9, B, V, k, Bp));
    // Base vector 2, y, lies closest to V = (0, 1, 0.01). The base is turned to bring it onto V,
    // so z tilts to (0, -0.01, 1) / sqrt(1.0001).
    EXPECT_EQ(k, 2);
    const double cc = 1 / std::sqrt(1.0001), ss = 0.01 / std::sqrt(1.0001);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Bp[6 + i], (A3{0, -ss, cc})[i], 1e-15);
    std::array<double, 9> B2{1, 0, 0, 0, 1, 0, 0, 0, 1}, Bp2{};
    A3 V2{0, 1, 0.01};
    // The form without the index gives the same base.
    EXPECT_FALSE(RotBaseToCoincWithVector(1e-9, B2, V2, Bp2));
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(Bp2[i], Bp[i], 1e-15);
}

// --- bases -------------------------------------------------------------------------------
TEST(Bases, TriadsTestsAndNormals) {
    std::array<double, 9> B{};
    // (2, 0, 0) and (1, 1, 0) give the right-handed unit triad x, y, z; parallel inputs fail.
    EXPECT_FALSE(OrthoTriadR8(false, 1e-6, A3{2, 0, 0}, A3{1, 1, 0}, B));
    EXPECT_EQ(B, (std::array<double, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_TRUE(OrthoTriadR8(false, 1e-6, A3{1, 1, 0}, A3{1, 1, 0}, B));
    // A dot product of 1e-4 is within the tolerance 0.02.
    EXPECT_TRUE(AreOrthogonalR8(true, 0.02, A3{1, 0, 0}, A3{1e-4, 1, 0}));
    EXPECT_TRUE(NotOrthogonalR8(1, A3{1, 0, 0}, A3{1, 1, 0}));
    core::UnitCapture out(6);
    // Base vectors 3 and 1 have a dot product of 1e-3 against the tolerance 1e-6; the message
    // names the pair and both numbers.
    EXPECT_FALSE(OrthogonalBase02(1e-6, std::array<double, 9>{1, 0, 0, 0, 1, 0, 1e-3, 0, 1}));
    EXPECT_NE(out.text().find("     between base components 3 and 1  ***"), std::string::npos);
    EXPECT_NE(out.text().find("  Base(:,3)*Base(:,1) =    0.100000E-02,  Tolerance =    0.100000E-05"), std::string::npos);
    const std::vector<double> V{1, 0, 0, 2, 0, 0, 0, 0, 1};
    out.clear();
    // Vectors 1 and 2 are parallel, so the call returns true and lists the vectors on unit 6; with
    // no units it prints nothing.
    EXPECT_TRUE(AreVectorsOrthogonal_03D3(std::array{6}, false, 1e-6, 3, V));
    EXPECT_NE(out.text().find("     Vector    1:     1.00000         0.00000         0.00000    \n"), std::string::npos);
    out.clear();
    EXPECT_TRUE(AreVectorsOrthogonal_03D3({}, false, 1e-6, 3, V));
    EXPECT_EQ(out.text(), "");
    A3 N{};
    EXPECT_FALSE(A_Normal_to_A_Vector02D3(0, A3{1, 2, 3}, N));
    // (1, 1, -1) . (1, 2, 3) = 1 + 2 - 3 = 0, and below (1, 1, 1) . (0, -5, 5) = 0.
    EXPECT_EQ(N, (A3{1, 1, -1}));
    EXPECT_FALSE(A_Normal_to_A_Vector02D3(0, A3{0, -5, 5}, N));
    EXPECT_EQ(N, (A3{1, 1, 1}));
    // A length of 1e-9, below the tolerance, is refused.
    EXPECT_TRUE(A_Normal_to_A_Vector02D3(1e-6, A3{1e-9, 0, 0}, N));
    EXPECT_TRUE(A_Normal_to_A_Vector02D3(0, A3{0, 0, 0}, N));  // zero vector, zero tolerance
    EXPECT_EQ(N, (A3{0, 0, 0}));
}

TEST(Bases, OrthogonaliseTwoVectorsCases) {
    struct Case {
        const char* what;
        std::array<double, 9> vI;
        int conv;
        bool fails;
        char cls;
        std::array<double, 9> vO;
    };
    // The inputs a, b and c are nine numbers; b is made orthogonal to a, and the third vector is
    // their normal. In "normal turned to c", c = -z, so b becomes -y and a x b = -z points along
    // c.
    const Case cases[] = {
        {"plain", {1, 0, 0, 1, 1, 0, 0, 0, 0}, 0, false, ' ', {1, 0, 0, 0, 1, 0, 0, 0, 1}},
        {"normal turned to c", {1, 0, 0, 1, 1, 0, 0, 0, -1}, 0, false, ' ', {1, 0, 0, 0, -1, 0, 0, 0, -1}},
        {"RHS asked", {1, 0, 0, 1, 1, 0, 0, 0, -1}, 1, true, 'i', {}},
        {"LHS asked, c up", {1, 0, 0, 1, 1, 0, 0, 0, 1}, -1, true, 'i', {}},
        {"LHS asked, c down", {1, 0, 0, 1, 1, 0, 0, 0, -1}, -1, false, ' ', {1, 0, 0, 0, 1, 0, 0, 0, 1}},
        {"colinear", {1, 1, 0, 2, 2, 0, 0, 0, 0}, 0, true, 'i', {}},
        {"first null", {0, 0, 0, 1, 1, 0, 0, 0, 0}, 0, true, 'i', {}},
        {"all zero", {}, 0, true, 'i', {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto vI = c.vI;
        std::array<double, 9> vO{};
        int nErr = 0;
        std::string cls = " ";
        // With the flag true, vI is overwritten with the result on success; the split form below
        // is called with false.
        EXPECT_EQ(Orthogonalize_2_Vectors02({}, nErr, c.conv, 1e-6, true, vI, vO, cls), c.fails);
        EXPECT_EQ(cls[0], c.cls);
        // The front end with the three vectors apart gives the same.
        std::array<double, 3> oa{}, ob{}, oc{};
        std::string cls_v = " ";
        const auto col = [&](int k) { return std::span<const double, 3>(c.vI.data() + 3 * k, 3); };
        EXPECT_EQ(Orthogonalize_2_Vectors02V({}, nErr, c.conv, 1e-6, false, col(0), col(1), col(2), oa, ob, oc, cls_v),
                  c.fails);
        EXPECT_EQ(cls_v[0], c.cls);
        if (!c.fails)
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(oa[k], c.vO[k], 1e-15);
                EXPECT_NEAR(ob[k], c.vO[3 + k], 1e-15);
                EXPECT_NEAR(oc[k], c.vO[6 + k], 1e-15);
            }
        // Even on refusal, the output holds no NaN.
        for (double x : vO) EXPECT_FALSE(std::isnan(x));
        if (!c.fails) {
            for (int k = 0; k < 9; ++k) EXPECT_NEAR(vO[k], c.vO[k], 1e-15);
            EXPECT_EQ(vI, vO);  // overwrite on success
        } else {
            // A refusal leaves vI as given.
            EXPECT_EQ(vI, c.vI);
        }
    }
    core::UnitCapture out(6);
    std::array<double, 9> vI{1, 0, 0, 1, 1, 0, 0, 0, -1}, vO{};
    int nErr = 0;
    std::string cls = " ";
    // Asking for the RHS convention with c pointing down is refused, and the message lists the
    // three input vectors.
    EXPECT_TRUE(Orthogonalize_2_Vectors02(std::array{6}, nErr, 1, 1e-6, false, vI, vO, cls));
    EXPECT_EQ(out.text(), "\n\nERROR(071005.1531):     1, in Fun.Orthogonalize_2_Vectors02()\n\n"
                          " *** Input vectors were not given according to RHS convetion ***\n\n\n"
                          "          vI(:, 1) =     1.000     0.000     0.000\n"
                          "          vI(:, 2) =     1.000     1.000     0.000\n"
                          "          vI(:, 3) =     0.000     0.000    -1.000\n");
    const std::array<float, 9> bad{};
    std::array<float, 9> out4{1, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_TRUE(Orthogonalize_2_Vectors02_R4({}, nErr, 0, 1e-6f, false, bad, out4, cls));
    // The all-zero single-precision input is refused and the output is zeroed.
    EXPECT_EQ(out4, (std::array<float, 9>{}));
}

TEST(Bases, OrthogonaliseThreeVectorsCases) {
    std::array<double, 9> I{1, 0, 0, 0, 1, 0, 0, 0, 1}, vO{};
    EXPECT_FALSE(Orthogonalize_3_Vectors02({}, 1e-6, false, I, vO));
    // An already orthonormal base comes back unchanged.
    EXPECT_EQ(vO, I);
    std::array<double, 9> flip{1, 0, 0, 0, 1, 0, 0, 0, -1};
    EXPECT_FALSE(Orthogonalize_3_Vectors02({}, 1e-6, false, flip, vO));
    // A third vector pointing down comes back as x cross y, which is +z.
    EXPECT_EQ(vO, I);
    std::array<double, 9> opposite{1, 0, 0, -1, 0, 0, 0, 0, 1};
    core::UnitCapture out(6);
    // Opposite first and second vectors cannot be made orthogonal, so the call is refused.
    EXPECT_TRUE(Orthogonalize_3_Vectors02(std::array{6}, 1e-6, false, opposite, vO));
    EXPECT_NE(out.text().find("ERROR(090921.1934):     1, in Fun.Orthogonalize_3_Vectors02()"), std::string::npos);
    std::array<double, 9> skew{1, 0.2, 0, 0, 1, 0, 0, 0, 1};
    EXPECT_FALSE(Orthogonalize_3_Vectors02({}, 1e-6, false, skew, vO));
    // The second vector is made orthogonal to the first; the third, already orthogonal to both,
    // stays z.
    EXPECT_NEAR(vO[0] * vO[3] + vO[1] * vO[4] + vO[2] * vO[5], 0.0, 1e-13);
    EXPECT_NEAR(vO[8], 1.0, 1e-15);
    std::array<double, 9> null2{1, 0, 0, 0, 0, 0, 0, 0, 1};
    vO.fill(7);
    EXPECT_TRUE(Orthogonalize_3_Vectors02({}, 1e-6, false, null2, vO));
    // A null second vector is refused, and the output is left as it was.
    EXPECT_EQ(vO, (std::array<double, 9>{7, 7, 7, 7, 7, 7, 7, 7, 7}));
    // A tolerance too small for rounding to meet: the passes are bounded, a refusal follows.
    std::array<double, 9> hard{1, 0.3, 0.1, 0.2, 1, 0, 0.1, 0, 1};
    EXPECT_NO_FATAL_FAILURE(Orthogonalize_3_Vectors02({}, 1e-30, false, hard, vO));
}

TEST(Bases, ArrowGlyph) {
    std::vector<double> P(36, 9.0);
    double h = 0;
    EXPECT_FALSE(Arrow({}, 2, A3{0, 0, 0}, A3{0, 0, 10}, 0, h, P));
    // The call returns h = 0.2 for a vector of length 10.
    EXPECT_EQ(h, 0.2);
    // s = h / sqrt(2), so each offset such as (s, s, 0) has length h.
    const double s = 0.2 / std::sqrt(2.0);
    const std::vector<double> want{-s, -s, 0, 0, 0, 0, s, s, 0,  0, 0, 10, 0, 0, 10, 0, 0, 10,
                                   0, 0, 10, 0, 0, 10, 0, 0, 10, s, -s, 0, 0, 0, 0, -s, s, 0};
    for (int k = 0; k < 36; ++k) EXPECT_NEAR(P[k], want[k], 1e-15) << k;
    P.assign(36, 9.0);
    EXPECT_TRUE(Arrow({}, 2, A3{}, A3{}, 0, h, P));
    // A zero vector is refused, and all 36 outputs are zeroed.
    EXPECT_EQ(P, std::vector<double>(36, 0.0));
    P.assign(36, 9.0);
    EXPECT_TRUE(Arrow({}, 2, A3{}, A3{1e-6, 0, 0}, 1, h, P));
    EXPECT_EQ(P, std::vector<double>(36, 0.0));
    P.assign(18, 9.0);
    core::UnitCapture out(6);
    // I = 1 is refused, and the 18 outputs keep their 9s.
    EXPECT_TRUE(Arrow(std::array{6}, 1, A3{}, A3{1, 0, 0}, 0, h, P));
    EXPECT_EQ(out.text(), "\n\n >>> Error(050402.1102) in Fun.\"Arrow\":\n\n\n\n\n *** I =   1 < 2 or negative ***\n\n\n");
    EXPECT_EQ(P, std::vector<double>(18, 9.0));
}

// The single-precision front ends round every input to 6 significant digits, run the double
// routine and narrow the results.
TEST(FrontEnds, SinglePrecisionForms) {
    using F3 = std::array<float, 3>;
    F3 r{};
    // The rotation matches the double form: (2, 1, 0) about (1, 1, 0) goes to (1, 2, 0), and the
    // inverse below brings it back.
    EXPECT_FALSE(Rot_Dir3_R4(6, std::array{3, 1, 2}, F3{0, 0, 1.5707964f}, F3{2, 1, 0}, F3{1, 1, 0}, r));
    EXPECT_NEAR(r[0], 1.0f, 1e-5f);
    EXPECT_NEAR(r[1], 2.0f, 1e-5f);
    F3 back{};
    EXPECT_FALSE(Rot_Inv3_R4(6, std::array{3, 1, 2}, F3{0, 0, 1.5707964f}, r, F3{1, 1, 0}, back));
    EXPECT_NEAR(back[0], 2.0f, 1e-5f);
    EXPECT_NEAR(back[1], 1.0f, 1e-5f);
    F3 q{};
    const F3 u{1, 0, 0}, v{0, 2, 0};
    EXPECT_FALSE(RotPntBy2Vec_R4(std::array{6}, 1e-9f, u, v, F3{1, 1, 1}, F3{2, 1, 1}, q));
    EXPECT_NEAR(q[1], 2.0f, 1e-6f);
    // v is const here and keeps its length 2, whereas the double form scaled its v in place.
    EXPECT_EQ(v[1], 2.0f);
    std::array<float, 4> w{};
    const std::array<float, 12> sq{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    EXPECT_TRUE(InQuadWeight3D_R4(false, sq, F3{0.25f, 0.5f, 0}, 1e-10f, w));
    // The bilinear weights 0.375 and 0.125 are exact in single precision.
    EXPECT_EQ(w, (std::array{0.375f, 0.125f, 0.125f, 0.375f}));
    const std::array<float, 9> I{1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::array<float, 9> o{};
    EXPECT_FALSE(Orthogonalize_3_Vectors02_R4({}, 1e-6f, true, I, o));
    EXPECT_EQ(o, I);
    int nErr = 0;
    std::string cls = " ";
    const std::array<float, 9> two{1, 0, 0, 1, 1, 0, 0, 0, 0};
    EXPECT_FALSE(Orthogonalize_2_Vectors02_R4({}, nErr, 0, 1e-6f, false, two, o, cls));
    EXPECT_EQ(o, I);
}

// --- matrix products ---------------------------------------------------------------------
TEST(Prodmat, ChecksAndProducts) {
    const std::vector<double> A{1, 2, 3, 4, 5, 6}, B{1, 0, 0, 0, 1, 0, 0, 0, 1};  // A 2 x 3
    std::vector<double> C(4, 9.0);
    // Column-major A times the identity, keeping two columns of the 2 x 2 result: (1, 2, 3, 4).
    EXPECT_FALSE(ProdmatDimR8({}, 2, 3, 3, 3, 2, 2, A, B, 2, 3, 2, C));
    EXPECT_EQ(C, (std::vector<double>{1, 2, 3, 4}));
    core::UnitCapture out(6);
    C.assign(4, 9.0);
    EXPECT_TRUE(ProdmatDimR8(std::array{6}, 1, 3, 3, 3, 2, 2, A, B, 2, 3, 2, C));
    // M = 2 is above dA1 = 1, so the call is refused and C keeps its 9s.
    EXPECT_EQ(out.text(), "\nError(060916.0901) in Fun.\"ProdmatDimR8\"\n\n *** M =       2 > dA1 =       1 ***\n\n\n");
    EXPECT_EQ(C, std::vector<double>(4, 9.0));
    // A last size of 0 means nothing to do; it is not a refusal.
    EXPECT_FALSE(ProdmatDimR8({}, 2, 3, 3, 3, 2, 2, A, B, 2, 3, 0, C));
    const std::vector<double> A2{1, 2, 3, 4};
    std::vector<double> I2{1, 0, 0, 1}, T(4);
    EXPECT_FALSE(ProdmatDimR8_aT_b({}, 2, 2, 2, 2, 2, 2, A2, I2, 2, 2, 2, T));
    // A2 has rows (1, 3) and (2, 4); its transpose has rows (1, 2) and (3, 4), stored as (1, 3, 2,
    // 4).
    EXPECT_EQ(T, (std::vector<double>{1, 3, 2, 4}));
    std::vector<double> P(4);
    EXPECT_FALSE(ProdmatDimR8_a_b_aT({}, 2, 3, 3, 3, 2, 2, A, B, 3, 2, P));
    // The rows of A are (1, 3, 5) and (2, 4, 6): 1 + 9 + 25 = 35, 2 + 12 + 30 = 44 and 4 + 16 + 36
    // = 56.
    EXPECT_EQ(P, (std::vector<double>{35, 44, 44, 56}));  // A A^T
    // A = rows (1, 2), (3, 4) and B = rows (0, 1), (1, 0), worked by hand:
    // A^T B A = rows (6, 10), (10, 16); A B A^T = rows (4, 10), (10, 24).
    const std::vector<double> A22{1, 3, 2, 4}, swap{0, 1, 1, 0};
    EXPECT_FALSE(ProdmatDimR8_aT_b_a({}, 2, 2, 2, 2, 2, 2, A22, swap, 2, 2, P));
    EXPECT_EQ(P, (std::vector<double>{6, 10, 10, 16}));
    EXPECT_FALSE(ProdmatDimR8_a_b_aT({}, 2, 2, 2, 2, 2, 2, A22, swap, 2, 2, P));
    EXPECT_EQ(P, (std::vector<double>{4, 10, 10, 24}));
    out.clear();
    EXPECT_TRUE(ProdmatDimR8_a_b_aT(std::array{6}, 3, 2, 3, 3, 2, 2, A, B, 3, 2, P));
    EXPECT_NE(out.text().find(" *** M =       3 > dA2 =       2 ***"), std::string::npos);
    const std::vector<double> ones(9, 1.0);
    std::vector<double> U(9);
    // With B the identity, the product shows which part of the all-ones matrix is read: the upper
    // triangle with the diagonal, and for the LD1 form the lower one.
    EXPECT_FALSE(ProdmatUD1_R8({}, 3, 3, 3, ones, B, 3, 3, 3, U));
    EXPECT_EQ(U, (std::vector<double>{1, 0, 0, 1, 1, 0, 1, 1, 1}));
    EXPECT_FALSE(ProdmatLD1_R8({}, 3, 3, 3, ones, B, 3, 3, 3, U));
    EXPECT_EQ(U, (std::vector<double>{1, 1, 1, 0, 1, 1, 0, 0, 1}));
    std::vector<double> D{5, 5, 5, 5};
    // A zero-length vector leaves D unchanged.
    EXPECT_FALSE(CopyVecOnDiagR8({}, 2, 0, std::vector<double>{}, D));
    EXPECT_EQ(D, (std::vector<double>{5, 5, 5, 5}));
    // This product halts with exit code 1 and prints only the line shown.
    const auto s = testing::run_to_stop([&] { ProdmatDimR8_a_bT({}, 1, 1, 1, 1, 1, 1, A, B, 1, 1, 1, C); });
    EXPECT_EQ(s.code, 1);
    EXPECT_EQ(s.out, " Fun.ProdmatDimR8_a_bT() not debugged yet\n");
}

TEST(Prodmat, CompletionAndBand) {
    std::vector<double> A{1, 2, 3, 0, 4, 5, 0, 0, 6};
    EXPECT_FALSE(CompleteU({}, 3, 3, 3, A));
    // The zero half is filled from the other, giving the symmetric matrix with rows (1, 2, 3), (2,
    // 4, 5) and (3, 5, 6); CompleteL reaches the same matrix from the opposite half.
    EXPECT_EQ(A, (std::vector<double>{1, 2, 3, 2, 4, 5, 3, 5, 6}));
    std::vector<double> L{1, 0, 0, 2, 4, 0, 3, 5, 6};
    EXPECT_FALSE(CompleteL({}, 3, 3, 3, L));
    EXPECT_EQ(L, A);
    core::UnitCapture out(6);
    EXPECT_TRUE(CompleteU(std::array{6}, 3, 3, 0, A));
    EXPECT_EQ(out.text(), "\nError(060919.0902) in Fun.\"CompleteU\"\n\n *** M =       0 < 1 ***\n\n\n");
    // The band is tridiagonal, with 2 on the diagonal and 1 beside it; D holds the columns (1, 1,
    // 1) and (1, 2, 3).
    const std::vector<double> band{2, 2, 2, 1, 1, 0}, D{1, 1, 1, 1, 2, 3};
    std::vector<double> R(6, 9.0);
    EXPECT_FALSE(ProdmatDimR8_aBND_d_C({}, 3, 2, 3, 2, 3, 2, band, D, 3, 2, 1, 2, R));
    // Only column 1 is computed: (2 + 1, 1 + 2 + 1, 1 + 2) = (3, 4, 3). The rest of R keeps its
    // 9s.
    EXPECT_EQ(R, (std::vector<double>{3, 4, 3, 9, 9, 9}));
    EXPECT_FALSE(ProdmatDimR8_aBND_d_C({}, 3, 2, 3, 2, 3, 2, band, D, 3, 2, 2, 2, R));
    // Column 2: (2 + 2, 1 + 4 + 3, 2 + 6) = (4, 8, 8).
    EXPECT_EQ(R, (std::vector<double>{4, 8, 8, 9, 9, 9}));
    out.clear();
    EXPECT_TRUE(ProdmatDimR8_aBND_d_C(std::array{6}, 3, 2, 3, 2, 3, 2, band, D, 3, 2, 0, 2, R));
    EXPECT_EQ(out.text(), "\nError(061121.0901) in Fun.\"ProdmatDimR8_aBND_d_C\"\n\n *** \"c\" =       0 < 1 ***\n\n\n");
}

// --- searches and clustering -------------------------------------------------------------
TEST(RootSearches, BracketsAndSteps) {
    int calls = 0;
    const Fun1 lin = [&](double x) {
        ++calls;
        return x - 0.37;
    };
    double x = 9;
    int it = 9;
    // A second limit below the first returns the first at once, with no iteration and no function
    // call.
    Horquillar(0, -1, lin, 1e-4, x, it);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(it, 0);
    EXPECT_EQ(calls, 0);
    // A tolerance of 20, wider than the interval, stops after one iteration at the upper limit.
    Horquillar(0, 1, lin, 20, x, it);
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(it, 1);
    // The first midpoint, 0.5, is itself the root of q^2 - 0.25.
    Horquillar(0, 1, [](double q) { return q * q - 0.25; }, 0.05, x, it);
    EXPECT_NEAR(x, 0.5, 1e-15);
    Horquillar(0, 1, lin, 1e-4, x, it);
    EXPECT_NEAR(x, 0.37, 1e-3);
    // The call is refused with no iteration.
    EXPECT_TRUE(HorquillarLim(4, 1, 5, 3, lin, 1e-4, x, it));
    EXPECT_EQ(it, 0);
    RootByDecimalSteps(0, 1, lin, 1e-4, x);
    // The decimal steps stop at 0.3699, the last step of 1e-4 before the root.
    EXPECT_NEAR(x, 0.3699, 1e-12);
    RootByDecimalSteps(0, 1, [](double q) { return (q - 0.37) * (q - 0.37); }, 1e-4, x);
    // A double root has no sign change, and the steps end at 0.4.
    EXPECT_NEAR(x, 0.4, 1e-12);
    // No sign change within the limits: HorquillarLim fails instead of walking for ever.
    EXPECT_TRUE(HorquillarLim(0, 1, -10, 10, [](double) { return 1.0; }, 1e-4, x, it));
}

TEST(Stretching, DistributionsAndInverses) {
    std::vector<double> X(21);
    // Slopes of 1 at both ends give even spacing over the 21 points.
    StretchTwoSided(X, 1, 1, 1, 21);
    for (int i = 0; i < 21; ++i) EXPECT_NEAR(X[i], i / 20.0, 1e-15);
    StretchTwoSidedSpacing(X, 0.01, 0.05, 1, 21);
    EXPECT_EQ(X[0], 0.0);
    EXPECT_EQ(X[20], 1.0);
    // The first and last spacings come out near the requested 0.01 and 0.05, within 2e-4.
    EXPECT_NEAR(X[1] - X[0], 0.0101, 2e-4);
    EXPECT_NEAR(X[20] - X[19], 0.0505, 2e-4);
    for (int i = 1; i < 21; ++i) EXPECT_GT(X[i], X[i - 1]);
    StretchTwoSided(X, 0.5, 0.1, 1, 21);
    EXPECT_EQ(X[20], 1.0);
    for (int i = 1; i < 21; ++i) EXPECT_GT(X[i], X[i - 1]);
    std::vector<double> Y(50);
    double d1 = 0;
    // With a first spacing of 0.001 over 50 points, the last spacing is about 0.0883 and the ratio
    // (d1 / 0.001)^(1/49) is about 1.0958.
    ClusterSpacings(0.001, d1, 1e-6, 50, Y);
    EXPECT_NEAR(d1, 0.0883, 5e-4);
    EXPECT_NEAR(std::pow(d1 / 0.001, 1.0 / 49), 1.0958, 5e-4);
    // Three points from a first spacing of 0.2: the ratio search sets the exponent to 3 and
    // solves 0.2 (1 + r + r^2) = 1, r = (sqrt(17) - 1) / 2, so d1 = 0.2 r^2 = 0.1 (9 - sqrt(17)).
    std::vector<double> X3(3);
    d1 = 0;
    ClusterSpacings(0.2, d1, 1e-9, 3, X3);
    EXPECT_NEAR(d1, 0.1 * (9.0 - std::sqrt(17.0)), 1e-8);
    // The residual with that exponent, 1 - r + (r^3 - 1) p: zero at r = 1 and where p (1 + r + r^2) = 1.
    EXPECT_NEAR(GeomProgResidual(3.0, 1.0 / 13.0), 0.0, 1e-15);
    // Worked: 1 - 2 + (8 - 1) x 0.25 = 0.75; and at r = 3, p = 1/13 gives 1 - 3 + 26 x 1/13 = 0.
    EXPECT_EQ(GeomProgResidual(2.0, 0.25), 0.75);
    EXPECT_EQ(GeomProgResidual(1.0, 0.7), 0.0);
    EXPECT_NEAR(GeomProgResidual(0.5, 0.8), 0.5 - 0.875 * 0.8, 1e-15);
    d1 = 0;
    // A first spacing of 0 gives even spacing: 5 points with a step of 0.25.
    ClusterSpacings(0, d1, 1e-6, 5, Y);
    EXPECT_EQ(Y[1], 0.25);
    // The last spacing given: the first one comes from the progression and is not returned.
    std::vector<double> Z(20);
    double d0 = 0;
    d1 = 0.005;
    ClusterSpacings(d0, d1, 1e-6, 20, Z);
    EXPECT_EQ(d0, 0.0);
    EXPECT_EQ(d1, 0.005);
    EXPECT_EQ(Z[0], 0.0);
    EXPECT_EQ(Z[19], 1.0);
    for (int i = 1; i < 20; ++i) EXPECT_GT(Z[i], Z[i - 1]);
    EXPECT_NEAR(Z[19] - Z[18], 0.005, 0.0005);
    // sinh(1.62236) / 1.62236 is 1.5, and sin(1.89571) / 1.89571 is 0.5.
    EXPECT_NEAR(InvSinhXoverX(1.5), 1.62236, 1e-5);
    EXPECT_NEAR(InvSinXoverX(0.5), 1.89571, 1e-5);
    bool flag = true;
    EXPECT_NEAR(ArcTanhLim(0.5, flag), 0.5493, 1e-4);
    EXPECT_FALSE(flag);
    // Arguments of size 1 or more are capped at plus or minus 99.
    EXPECT_EQ(ArcTanhLim(1, flag), 99.0);
    EXPECT_FALSE(flag);
    EXPECT_EQ(ArcTanhLim(-1, flag), -99.0);
    EXPECT_TRUE(flag);
    EXPECT_EQ(ArcTanhLim(2, flag), 99.0);
    // When |a| exceeds b, the cap c is returned; otherwise the result is sinh(b) or cosh(b).
    EXPECT_EQ(SinhAbove(3, 2, 7), 7.0);
    EXPECT_DOUBLE_EQ(SinhAbove(1, 2, 7), std::sinh(2.0));
    EXPECT_EQ(CoshAbove(-3, 2, 7), 7.0);  // b against |a|
    EXPECT_DOUBLE_EQ(CoshAbove(-1, 2, 7), std::cosh(2.0));
    StretchTwoSided(X, -1, 1, 1, 21);  // slopes of opposite signs: nothing is written
    EXPECT_FALSE(std::isnan(X[5]));
}

// --- filters -----------------------------------------------------------------------------
TEST(Filters, RateLimiters) {
    double yOld = 1, yNew = 3, fac = 0;
    // A step of 2 against the limit 0.5 keeps fac = 0.5 / 2 = 0.25 of it, and both values become
    // 1.5.
    dFilter(0.5, yOld, yNew, fac);
    EXPECT_EQ(yOld, 1.5);
    EXPECT_EQ(yNew, 1.5);
    EXPECT_EQ(fac, 0.25);
    yOld = 1, yNew = 1.2;
    // A step of 0.2 is within the limit, so it is kept and fac is 1.
    dFilter(0.5, yOld, yNew, fac);
    EXPECT_NEAR(yNew, 1.2, 1e-15);
    EXPECT_EQ(fac, 1.0);
    yOld = 1, yNew = 1;
    // With no step, fac is 0.
    dFilter(0.5, yOld, yNew, fac);
    EXPECT_EQ(fac, 0.0);
    yOld = 1, yNew = 1 + 1e-12;
    dFilter(0.5, yOld, yNew, fac);
    EXPECT_NEAR(fac, 0.01, 1e-6);
    yOld = 1, yNew = 4;
    // A negative limit lets the step through unlimited, and yOld moves up to it.
    dFilter(-1, yOld, yNew, fac);
    EXPECT_EQ(yOld, 4.0);
    EXPECT_EQ(fac, 1.0);
    yOld = 0, yNew = 3;
    dFilterSoft(1, yOld, yNew, fac);
    EXPECT_NEAR(yNew, 1 + std::tanh(2.0), 1e-15);
    // A NaN new value halts the program with the framed message.
    const auto s = testing::run_to_stop([] {
        double o = 0, n = std::nan(""), f = 0;
        dFilter(1, o, n, f);
    });
    EXPECT_EQ(s.code, 1);
    // The library's framed program-error box, then the stop without a text.
    EXPECT_EQ(s.out, "\n\n -----------------------------------------------\n  PROGRAM ERROR(080119.1601):  in Sub.dFilter()\n -----------------------------------------------\n\n\n\n"
                     "          *** Fac>1.0 ***\n\n\n     --- Please, report this error ---\n\n\n");
}

TEST(Filters, RunningMeanHistoryAndChecks) {
    std::array<float, 1> out{};
    const float in[] = {3, 6, 9};
    const float want[] = {1, 3, 6};
    // Window 3 with a history of zeros: 3/3 = 1, (3 + 6)/3 = 3 and (3 + 6 + 9)/3 = 6.
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(Filtering(6, std::span<const float>(in + k, 1), 2, 3, out));
        EXPECT_EQ(out[0], want[k]);
    }
    EXPECT_FALSE(Filtering(6, std::span<const float>(in, 1), 6, 100, out));
    const std::array<float, 2> two{1, 2};
    std::array<float, 2> o2{};
    core::UnitCapture cap(6);
    // Two values where one is allowed are refused with the message below.
    EXPECT_TRUE(Filtering(6, two, 6, 3, o2));
    EXPECT_EQ(cap.text(), "\n >>> Error(050629.1712) in Fun.\"Filtering\":\n\n"
                          "  *** nV=       2 <                1  OR\n      nV=       2 > v1+nV-1=       6     ***\n\n");
    cap.clear();
    // Unit 0 prints nothing, even when the call is refused.
    EXPECT_TRUE(Filtering(0, two, 1, 101, o2));
    EXPECT_EQ(cap.text(), "");
    // A window of 0 clears the history, so the next 3 gives 1 again.
    EXPECT_FALSE(Filtering(6, std::span<const float>(in, 1), 2, 0, out));  // reset
    EXPECT_FALSE(Filtering(6, std::span<const float>(in, 1), 2, 3, out));
    EXPECT_EQ(out[0], 1.0f);
}

TEST(Filters, HistoryDifferencesAndWindowMeans) {
    std::array<double, 2> dX{};
    double avg = 0;
    std::vector<double> h3{3, 2, 1};
    // For h3 = (3, 2, 1), the mean is 2, the first difference 1 and the second 0.
    FilteringO(false, 2, h3, 0, avg, dX);
    EXPECT_EQ(avg, 2.0);
    EXPECT_EQ(dX, (std::array{1.0, 0.0}));
    std::vector<double> h2{2, 1};
    FilteringO(false, 1, h2, 0, avg, dX);
    EXPECT_EQ(dX[0], 1.0);
    FilteringOComp(false, 1, h2, 0, avg);
    EXPECT_EQ(avg, 2.0);
    std::vector<double> h4{4, 3, 2, 1};
    FilteringO(false, 2, h4, 0, avg, dX);
    EXPECT_EQ(avg, 2.5);
    EXPECT_EQ(dX, (std::array{1.5, 0.0}));
    std::vector<double> h1{5};
    FilteringO(false, 2, h1, 7, avg, dX);
    EXPECT_EQ(avg, 5.0);
    for (int n = 2; n <= 9; ++n) {  // on a straight line the corrected mean is the newest sample
        std::vector<double> h(n);
        for (int k = 0; k < n; ++k) h[k] = 10.0 - 2.0 * k;
        FilteringOComp(false, 1, h, 0, avg);
        EXPECT_NEAR(avg, 10.0, 1e-13) << n;
    }
    const std::array<double, 3> a{1, 2, 6};
    std::array<double, 3> b{};
    // Three-point means, with the ends over two points: (1 + 2)/2 = 1.5, (1 + 2 + 6)/3 = 3 and (2
    // + 6)/2 = 4.
    EXPECT_FALSE(AvgFlt(6, 1, std::array{0.0, 0.0}, 3, a, b));
    EXPECT_EQ(b, (std::array{1.5, 3.0, 4.0}));
    // With the bounds (0, 4), the middle mean is 7/3, as if the 6 were 4: (1 + 2 + 4)/3.
    EXPECT_FALSE(AvgFlt(6, 1, std::array{0.0, 4.0}, 3, a, b));
    EXPECT_NEAR(b[1], 7.0 / 3, 1e-15);
    b.fill(9);
    // Unit 0 with window 2 is refused silently, and b keeps its 9s.
    EXPECT_TRUE(AvgFlt(0, 1, std::array{0.0, 0.0}, 2, a, b));
    EXPECT_EQ(b, (std::array{9.0, 9.0, 9.0}));
    std::array<float, 4> y{};
    float res = -1;
    int e = 0, w = 0, c = 0;
    EXPECT_FALSE(PerformaceVar({}, e, w, c, 0, 1, std::array{0.0f, 4.0f, 0.0f, 4.0f}, y, res));
    EXPECT_EQ(y, (std::array{2.0f, 2.0f, 2.0f, 4.0f}));
    EXPECT_EQ(res, 1.5f);
    core::UnitCapture cap(6);
    EXPECT_TRUE(PerformaceVar(std::array{6}, e, w, c, -1, -1, std::array{0.0f, 4.0f, 0.0f, 4.0f}, y, res));
    // A negative dT1 is refused, and res is set to 0.
    EXPECT_EQ(cap.text(), "\nError(040510.0901) in Fun. \"PerformaceVar\"\n\n *** \"dT1\"      -1   < 0 ***\n\n\n");
    EXPECT_EQ(res, 0.0f);
    std::vector<float> none, ynone;
    EXPECT_FALSE(PerformaceVar({}, e, w, c, 1, 1, none, ynone, res));
    EXPECT_EQ(res, 0.0f);  // no samples: no deviation, not 0/0
}

TEST(BlockAverages, RulesAndChecks) {
    struct Case {
        int n;
        std::vector<int> idx;
    };
    // Each row gives the indices averaged: up to 4 nodes all of them are used; odd counts from 5
    // take three, and even counts from 6 take four.
    const Case cases[] = {{1, {1}}, {2, {1, 2}}, {3, {1, 2, 3}}, {4, {1, 2, 3, 4}}, {5, {5, 3, 1}}, {7, {6, 4, 2}},
                          {101, {79, 51, 23}}, {6, {2, 3, 4, 5}}, {100, {12, 50, 51, 89}}};
    for (const Case& c : cases) {
        int nP = 0;
        std::array<int, 4> idx{};
        std::array<double, 4> w{};
        AvgQuadNodes(c.n, nP, idx, w);
        EXPECT_EQ(std::vector<int>(idx.begin(), idx.begin() + nP), c.idx) << c.n;
    }
    const std::vector<double> a{1, 2, 3, 4};  // 2 x 2
    double avg = 0;
    // For a 2 x 2 block of 1, 2, 3, 4, the mean is 2.5 with rule 4 and with rule 3 alike.
    EXPECT_FALSE(FunAvgQuadIJ(6, 2, 2, 4, 1, 2, 1, 2, a, avg));
    EXPECT_EQ(avg, 2.5);
    EXPECT_FALSE(FunAvgQuadIJ(6, 2, 2, 3, 1, 2, 1, 2, a, avg));
    EXPECT_EQ(avg, 2.5);
    const std::vector<double> col{1, 2, 3};
    // The column (1, 2, 3) averages to 2.
    AvgQuadIJ(3, 1, 0, 1, 3, 1, 1, col, avg);
    EXPECT_NEAR(avg, 2.0, 1e-15);
    EXPECT_FALSE(FunAvgQuadIJ(6, 2, 2, 0, 2, 1, 1, 1, a, avg));
    EXPECT_EQ(avg, 0.0);
    core::UnitCapture cap(6);
    avg = 7;
    // i1 = 3 lies beyond dI = 2, so the call is refused and avg keeps its 7.
    EXPECT_TRUE(FunAvgQuadIJ(6, 2, 2, 4, 3, 3, 1, 3, a, avg));
    EXPECT_EQ(cap.text(), "\n >>> Error(080428.1201) in Fun.\"FunAvgQuadIJ\":\n\n  *** i1=       3 > dI=       2 ***\n\n");
    EXPECT_EQ(avg, 7.0);
    cap.clear();
    EXPECT_TRUE(FunAvgQuadIJ(6, 2, 2, 0, 0, 2, 1, 2, a, avg));  // would read before the array
    EXPECT_EQ(cap.text(), "ERR??? - FunAvgQuadIJ: the block starts before the array (i1=0, j1=1)\n");
    EXPECT_EQ(avg, 7.0);
}

TEST(Polyline, LengthPointsAndWarnings) {
    const std::vector<double> x{0, 3, 3}, y{0, 4, 10};
    // Segment lengths 5 and 6 give 11; a single point gives 0.
    EXPECT_EQ(CurveLength2D(x, y), 11.0);
    EXPECT_EQ(CurveLength2D(std::vector<double>{1}, std::vector<double>{1}), 0.0);
    struct Case {
        double length, tol, s, x, y;
    };
    // Each row gives the length (-1 in all but the last), the end tolerance, the fraction s and
    // the expected x and y. s = 0.5 is 5.5 along, 0.5 past the first segment of 5: (3, 4.5). An s
    // below 0 gives the start. A tolerance of 0.5 at s = 1 stops 0.5 short of the end: (3, 9.5). A
    // length of 5 at s = 1 lands at the end of the first segment.
    const Case cases[] = {{-1, 0, 0.5, 3, 4.5}, {-1, 0, 0, 0, 0},     {-1, 0, -2, 0, 0},
                          {-1, 0, 1, 3, 10},    {-1, 0.5, 1, 3, 9.5}, {5, 0, 1, 3, 4}};
    for (const Case& c : cases) {
        double xo = 0, yo = 0, L = 0;
        bool flag = true;
        EXPECT_FALSE(xy_on_curve(x, y, c.length, c.tol, c.s, xo, yo, L, flag));
        EXPECT_NEAR(xo, c.x, 1e-14);
        EXPECT_NEAR(yo, c.y, 1e-14);
        EXPECT_FALSE(flag);
    }
    core::UnitCapture cap(6);
    double xo = 0, yo = 0, L = 0;
    bool flag = false;
    // A given length of 20 is longer than the curve, so it is replaced by 11 with a warning and
    // the flag is raised. s = 0.9 then reaches 9.9, which is 4.9 up the second segment, so y =
    // 8.9.
    EXPECT_FALSE(xy_on_curve(x, y, 20, 0, 0.9, xo, yo, L, flag));
    EXPECT_TRUE(flag);
    EXPECT_EQ(L, 11.0);
    EXPECT_NEAR(yo, 8.9, 1e-14);
    EXPECT_EQ(cap.text(), "\n\n Warning (040813.1901):  *** Wrong Curve Length passed to Fun.\"xy_on_curve\" *** \n\n"
                          "      Input   Lenght:     20.0000    \n      Correct Lenght:     11.0000    \n\n");
    EXPECT_EQ(LinInterp2R(1, 0, 0, 2, 1, 5), 3.0);
    EXPECT_EQ(LinInterp2R(2, 0.1, 1, 1, 1, 2), -9.0);
}

TEST(Redistribution, SharesAndChecks) {
    struct Case {
        const char* what;
        bool (*f)(Units, std::span<double>, int, double);
        std::vector<double> a;
        int k;
        std::vector<double> want;
    };
    // Worked shares: signed, element 3's value of 3 splits 1 : 2, giving (2, 4, 0). Where the
    // others sum to 0, it splits evenly, 5/2 each; where they are all 0, nothing moves. Squares
    // weight 1 : 9, so 4 gives 0.4 and 3.6. Gathering into element 1 takes 2/3 from the 2 and 1
    // from the 3.
    const Case cases[] = {
        {"signed", RedistributePropR, {1, 2, 3}, 3, {2, 4, 0}},
        {"signed, others cancel", RedistributePropR, {1, -1, 5}, 3, {3.5, 1.5, 0}},
        {"signed, others zero", RedistributePropR, {0, 0, 5}, 3, {0, 0, 5}},
        {"magnitudes", RedistributePropAbsR, {1, -1, 2}, 3, {2, 0, 0}},
        {"magnitudes, others zero", RedistributePropAbsR, {0, 0, 6}, 3, {3, 3, 0}},
        {"squares", RedistributePropSqrR, {1, 3, 4}, 3, {1.4, 6.6, 0}},
        {"gather", InvRedistributePropR, {1, 2, 3}, 1, {8.0 / 3, 4.0 / 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = c.a;
        EXPECT_FALSE(c.f({}, a, c.k, 0));
        for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], c.want[i], 1e-14);
    }
    std::vector<double> one{4};
    // A single element has nothing to share and is accepted.
    EXPECT_FALSE(RedistributePropR({}, one, 1, 0));
    core::UnitCapture cap(6);
    std::vector<double> a{1, 2, 3};
    // k = 4 with N = 3 is refused, and so is k = 0 below.
    EXPECT_TRUE(RedistributePropR(std::array{6}, a, 4, 0));
    EXPECT_EQ(cap.text(), "\n>>> ERROR(061012.0901) in Fun.\"RedistributePropR\":\n\n\n\n *** k.GT.N.OR.k.LT.1 ***\n\n"
                          "     k =    4\n     N =    3\n\n");
    EXPECT_TRUE(RedistributePropR({}, a, 0, 0));
}

}  // namespace
}  // namespace zeview::math
