// zero_search_test.cpp: the outward zero search on closed forms (a root, a start on the root,
// no sign change, one side undefined, no room) and the elimination progress step against
// the fraction worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "lib/math/math.hpp"

namespace zeview::math {
namespace {

struct ZeroSearchCase {
    const char* what;
    double x0, h0, xMin, xMax, res;
    double root;   // where the zero lies
    double scale;  // f(x) = scale * (x - root)
    bool fails;
    double tol;  // how near xz must come to root
};

TEST(ZeroSearchOutward, FindsSignChangesOrReportsFailure) {
    const ZeroSearchCase cases[] = {
        {"root right of the start", 0.0, 0.1, -1.0, 1.0, 1e-6, 0.3, 1.0, false, 1e-5},
        {"root left of the start", 0.5, 0.1, -1.0, 1.0, 1e-6, -0.37, 1.0, false, 1e-5},
        {"start on the root", 0.3, 0.1, -1.0, 1.0, 1e-6, 0.3, 1.0, false, 1e-5},
        {"root at the interval end", 0.2, 0.3, -1.0, 1.0, 1e-7, 1.0, 1.0, false, 1e-6},
        {"no sign change", 0.0, 0.1, -1.0, 1.0, 1e-6, 5.0, 1.0, true, 0.0},
        // The lower probe is held at -0.5 while the upper still has 0.9 -> 1 to walk.
        {"root next to the far end, the other probe held", 0.0, 0.3, -0.5, 1.0, 1e-6, 0.95, 1.0, false, 1e-5},
        {"the same with room on the lower side", 0.0, 0.3, -2.0, 1.0, 1e-6, 0.95, 1.0, false, 1e-5},
        {"mirrored: the upper probe held", 0.0, 0.3, -1.0, 0.5, 1e-6, -0.95, 1.0, false, 1e-5},
        // Both probes pass their ends in one step (1.2 and -1.2): both are held there first.
        {"both probes reach their ends together", 0.0, 0.3, -1.0, 1.0, 1e-6, 0.95, 1.0, false, 1e-5},
        {"no sign change, the other probe held", 0.0, 0.3, -0.5, 1.0, 1e-6, 1.05, 1.0, true, 0.0},
        // Values near 1e-200: the product of two of them underflows to 0, no change of sign.
        {"values whose products underflow", 0.0, 0.1, -1.0, 1.0, 1e-6, 0.3, 1e-200, false, 1e-5},
    };
    for (const ZeroSearchCase& c : cases) {
        SCOPED_TRACE(c.what);
        int calls = 0;
        const DefinedFun f = [&](double x, bool& fail) {
            ++calls;
            fail = false;
            return c.scale * (x - c.root);
        };
        double xz = -99.0;
        int n = -1;
        core::UnitCapture out(6);
        EXPECT_EQ(ZeroSearchOutward(c.x0, c.h0, c.xMin, c.xMax, f, c.res, xz, n), c.fails);
        EXPECT_GT(n, 0);
        EXPECT_EQ(out.text(), "");
        if (!c.fails) { EXPECT_NEAR(xz, c.root, c.tol); }
    }
}

// Without a change of sign both probes are held at the ends, then step past them: on
// [-0.5, 1] by 0.3 from 0 the lower probe is held from the second step, the upper reaches 1
// at the fourth (0.3, 0.6, 0.9, 1), and the fifth step ends the search.
TEST(ZeroSearchOutward, FailsOnceBothProbesHeldAtTheEndsStepPast) {
    std::vector<double> seen;
    const DefinedFun f = [&](double x, bool& fail) {
        fail = false;
        seen.push_back(x);
        return 1.0 + x * x;
    };
    double xz = 0.0;
    int n = 0;
    EXPECT_TRUE(ZeroSearchOutward(0.0, 0.3, -0.5, 1.0, f, 1e-6, xz, n));
    EXPECT_EQ(n, 5);
    ASSERT_EQ(seen.size(), 9U);
    EXPECT_EQ(seen[7], 1.0);
    EXPECT_EQ(seen[8], -0.5);
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 1.0);
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), -0.5);
}

TEST(ZeroSearchOutward, FirstPassEndsAtTheUpperProbeAfterThreeSteps) {
    int calls = 0;
    const DefinedFun f = [&](double x, bool& fail) {
        fail = false;
        ++calls;
        return x - 0.3;
    };
    double xz = 0.0;
    int n = 0;
    // A resolution of 0.05 allows one pass only: its estimate is the upper probe.
    EXPECT_FALSE(ZeroSearchOutward(0.0, 0.1, -1.0, 1.0, f, 0.05, xz, n));
    EXPECT_EQ(n, 3);
    EXPECT_NEAR(xz, 0.3, 1e-15);
    EXPECT_EQ(calls, 1 + 2 * 3);
}

TEST(ZeroSearchOutward, StepsOverUndefinedPointsAndRefusesNoRoom) {
    // Undefined left of 0.05: only the upper side is searched.
    const DefinedFun f = [](double x, bool& fail) {
        fail = x < 0.05;
        return fail ? -1e30 : std::cos(3.0 * x);
    };
    double xz = 0.0;
    int n = 0;
    EXPECT_FALSE(ZeroSearchOutward(0.0, 0.1, -1.0, 1.0, f, 1e-7, xz, n));
    EXPECT_NEAR(xz, std::acos(0.0) / 3.0, 1e-6);
    // No search: a step not above the resolution leaves xz = x0 without calling F.
    int calls = 0;
    const DefinedFun g = [&](double, bool& fail) {
        fail = false;
        ++calls;
        return 1.0;
    };
    xz = 7.0;
    EXPECT_FALSE(ZeroSearchOutward(0.25, 1e-6, -1.0, 1.0, g, 1e-6, xz, n));
    EXPECT_EQ(xz, 0.25);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(calls, 0);
    // No room on either side: true, xz not written.
    xz = 7.0;
    EXPECT_TRUE(ZeroSearchOutward(1.0, 0.1, 1.0, 1.0, g, 1e-6, xz, n));
    EXPECT_EQ(xz, 7.0);
}

// A finite interval is walked to its ends, however many steps its count holds: from 0 by
// 0.1 on [-1, 2e6] a root at 1.5e6 takes 1.5e7 steps to the root's side, one 0.05 short of
// the far end 2e7 (the lower probe held at -1 since the tenth), then a few per finer pass.
TEST(ZeroSearchOutward, WalksALongIntervalToTheRoot) {
    for (const double root : {1.5e6, 2e6 - 0.05}) {
        SCOPED_TRACE(root);
        const DefinedFun f = [&](double x, bool& fail) {
            fail = false;
            return x - root;
        };
        double xz = 0.0;
        int n = 0;
        core::UnitCapture out(6);
        EXPECT_FALSE(ZeroSearchOutward(0.0, 0.1, -1.0, 2e6, f, 1e-6, xz, n));
        EXPECT_NEAR(xz, root, 1e-5);
        EXPECT_GE(n, root / 0.1 - 2);
        EXPECT_LE(n, root / 0.1 + 2 + 5 * 10 + 10);
        EXPECT_EQ(out.text(), "");
    }
}

// A walk ends where its step count would pass the largest int, with a message; a larger
// first step, as it advises, walks to the root in fewer.
TEST(ZeroSearchOutward, AWalkPastItsCountEndsWithAMessage) {
    const double root = 2.2e8;  // 2.2e9 steps of 0.1 away
    const DefinedFun f = [&](double x, bool& fail) {
        fail = false;
        return x - root;
    };
    double xz = 0.0;
    int n = 0;
    core::UnitCapture out(6);
    EXPECT_TRUE(ZeroSearchOutward(0.0, 0.1, -1.0, 3e8, f, 1e-6, xz, n));
    EXPECT_EQ(n, std::numeric_limits<int>::max());
    EXPECT_EQ(out.text(), "ERR??? - ZeroSearchOutward: 2147483647 steps (the most its step count holds) of 1.000E-01"
                          " from  0.0000000000000000E+00 met no change of sign; a larger first step walks the"
                          " interval in fewer\n");
    out.clear();
    EXPECT_FALSE(ZeroSearchOutward(0.0, 10.0, -1.0, 3e8, f, 1e-6, xz, n));
    EXPECT_NEAR(xz, root, 1e-4);
    EXPECT_EQ(out.text(), "");
}

// A step smaller than half the spacing of the doubles moves neither probe. In a finer pass
// the zero already lies within the spacing there: it stands. As the first step it finds no
// change of sign: the search fails at once with a message instead of stepping for ever.
TEST(ZeroSearchOutward, StepTooSmallForTheDoublesEndsTheWalk) {
    const double root = 1.5e6 + 0.3;
    const DefinedFun f = [&](double x, bool& fail) {
        fail = false;
        return x - root;
    };
    double xz = 0.0;
    int n = 0;
    core::UnitCapture out(6);
    // Passes down to 1e-12 at 1.5e6, where the doubles lie 2.3e-10 apart.
    EXPECT_FALSE(ZeroSearchOutward(1.5e6, 0.1, 0.0, 2e6, f, 1e-13, xz, n));
    EXPECT_NEAR(xz, root, 1e-9);
    EXPECT_LT(n, 1000);
    EXPECT_EQ(out.text(), "");
    // From 1e20, where the doubles lie 16384 apart, by 1.
    xz = 0.0;
    EXPECT_TRUE(ZeroSearchOutward(1e20, 1.0, 0.0, 1e30, f, 1e-6, xz, n));
    EXPECT_EQ(n, 1);
    EXPECT_NE(out.text().find("ERR??? - ZeroSearchOutward: a step of 1.000E+00 moves neither probe from"),
              std::string::npos)
        << out.text();
}

TEST(ElimProgress, AddsTheColumnAndDrawsItsFraction) {
    core::UnitCapture out(6);
    double S = 0.0;
    ElimProgress(false, S, "SIS", 5, 1);
    EXPECT_EQ(S, 0.0);
    EXPECT_EQ(out.text(), "");
    // N = 5, i = 1: S = 16, fraction 3 * 16 / 4^3 = 0.75, drawn as 75.0 %.
    ElimProgress(true, S, "SIS", 5, 1);
    EXPECT_EQ(S, 16.0);
    EXPECT_NE(out.text().find("SIS 75.0 %"), std::string::npos);
    // i = 2 adds 9: 3 * 25 / 64 = 1.171875.
    ElimProgress(true, S, "SIS", 5, 2);
    EXPECT_EQ(S, 25.0);
    EXPECT_NE(out.text().find("SIS117.2 %"), std::string::npos);
}

}  // namespace
}  // namespace zeview::math
