// True-scale plot frames, bisection, array differences, component codes and panel numbers.
// Expected values are worked by hand from the rules of each routine.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/fio.hpp"
#include "core/plotfit.hpp"
#include "core/run_stop.hpp"

namespace core = zeview::core;

namespace {

// Mirrors the eight in/out arguments of FITASPECT in call order, so a case's input and expected
// result can each be written as one brace list and compared slot by slot.
struct Frame {
    float xmin, xtic, xmax, ymin, ytic, ymax, xlen, ylen;
};

// One row of the table: a label for the trace, the starting frame, the page limits xlenmax and
// ylenmax, the allowed ratio band rlow..rhigh, and the frame expected after the call.
struct AspectCase {
    const char* what;
    Frame in;  // xlen and ylen of `in` are ignored
    float xlenmax, ylenmax, rlow, rhigh;
    Frame want;
};

TEST(FITASPECT, TrueScaleFrames) {
    const AspectCase cases[] = {
        // RX = 10, RY = 2: A = 5 > 2. n = 2, t = 5, k = 4, N = 8; YMIN down 3, tick 4.
        {"too wide: y widened by whole ticks", {0, 1, 10, 0, 1, 2, 0, 0}, 8, 6, 0.5f, 2,
         {0, 1, 10, -3, 4, 5, 8, 6.4f}},
        // RX = 2, RY = 10: A = 0.2 < 0.5. n = 2, t = 5, k = 4, N = 8; XMIN down 3, tick 4.
        {"too narrow: x widened by whole ticks", {0, 1, 2, 0, 1, 10, 0, 0}, 8, 6, 0.5f, 2,
         {-3, 4, 5, 0, 1, 10, 4.8f, 6}},
        // RX = 3, RY = 10, tick 0.5: n = 6, t = 10, k = int(11/6 + 1.001) = 2, N = 12.
        {"narrow, odd growth", {1, 0.5f, 4, 0, 2, 10, 0, 0}, 8, 6, 0.5f, 2,
         {-0.5f, 1, 5.5f, 0, 2, 10, 3.6f, 6}},
        {"a single point: square frame", {3, 1, 3, 4, 1, 4, 0, 0}, 8, 6, 0.5f, 2,
         {3, 1e-10f, 3, 4, 1e-10f, 4, 6, 6}},
        {"within the ratios, wider than the page", {0, 1, 4, 0, 1, 2, 0, 0}, 8, 6, 0.5f, 3,
         {0, 1, 4, 0, 1, 2, 8, 4}},
        {"within the ratios, taller than the page", {0, 1, 2, 0, 1, 2, 0, 0}, 8, 6, 0.5f, 3,
         {0, 1, 2, 0, 1, 2, 6, 6}},
        {"no x range: centred x range at RLOW", {1, 1, 1, 0, 1, 4, 0, 0}, 8, 6, 0.5f, 2,
         {0, 1, 2, 0, 1, 4, 3, 6}},
        {"no y range: centred y range at RHIGH", {0, 1, 4, 1, 1, 1, 0, 0}, 8, 6, 0.5f, 2,
         {0, 1, 4, 0, 1, 2, 8, 4}},
        // The range holds no whole tick: widened like a vanishing range (RX' = 0.5 * 10).
        {"range below one tick", {0, 1, 0.5f, 0, 1, 10, 0, 0}, 8, 6, 0.5f, 2,
         {-2.25f, 2.5f, 2.75f, 0, 1, 10, 3, 6}},
        {"zero tick", {0, 0, 2, 0, 1, 10, 0, 0}, 8, 6, 0.5f, 2,
         {-1.5f, 2.5f, 3.5f, 0, 1, 10, 3, 6}},
    };
    // Each case runs on a copy, because FITASPECT rewrites all eight frame values in place.
    for (const AspectCase& c : cases) {
        SCOPED_TRACE(c.what);
        Frame f = c.in;
        core::FITASPECT(f.xmin, f.xtic, f.xmax, f.ymin, f.ytic, f.ymax, f.xlen, f.ylen, c.xlenmax, c.ylenmax,
                        c.rlow, c.rhigh);
        // Flattening both frames into arrays lets one loop check every slot and report its index
        // on failure: 0 is xmin, 6 is xlen and 7 is ylen.
        const float got[] = {f.xmin, f.xtic, f.xmax, f.ymin, f.ytic, f.ymax, f.xlen, f.ylen};
        const float want[] = {c.want.xmin, c.want.xtic, c.want.xmax, c.want.ymin,
                              c.want.ytic, c.want.ymax, c.want.xlen, c.want.ylen};
        // EXPECT_FLOAT_EQ allows a few units in the last place, so lengths such as 6.4 or 4.8 that
        // come out of float arithmetic still match the decimal literals.
        for (int k = 0; k < 8; ++k) EXPECT_FLOAT_EQ(got[k], want[k]) << "value " << k;
    }
}

TEST(rtbisec, RootAtTheFirstMidpointTakesOneEvaluation) {
    int calls = 0;
    // The lambda counts its own calls, so the test can check how many evaluations the search
    // spent.
    auto f = [&calls](float x) {
        ++calls;
        return x - 1.0f;
    };
    // The bracket 0..2 has its midpoint at exactly 1, where x - 1 is exactly zero, so the exact
    // root is expected and the search ends there.
    float x1 = 0.0f, x2 = 2.0f;
    EXPECT_EQ(core::rtbisec(f, x1, x2, 1e-6f), 1.0f);
    EXPECT_EQ(calls, 3);  // both ends and the midpoint
}

TEST(rtbisec, SquareRootOfTwoAndTheFinalBracket) {
    float x1 = 0.0f, x2 = 2.0f;
    core::UnitCapture cap(6);
    // The bracket ends are passed by reference; the checks below read them after the call.
    const float r = core::rtbisec([](float x) { return x * x - 2.0f; }, x1, x2, 1e-5f);
    EXPECT_NEAR(r, std::sqrt(2.0f), 1e-5f);
    // The final bracket must be narrower than the tolerance and must still straddle sqrt(2).
    EXPECT_LT(std::abs(x2 - x1), 1e-5f);
    EXPECT_TRUE(x1 <= std::sqrt(2.0f) && std::sqrt(2.0f) <= x2);
    // A search that converges is expected to print nothing.
    EXPECT_EQ(cap.text(), "");
}

TEST(rtbisec, TooManyHalvingsGiveTheLastMidpointAndALine) {
    float x1 = 0.0f, x2 = 2.0f;
    core::UnitCapture cap(6);
    // A zero tolerance can never be met, so the halving limit is reached; the last midpoint must
    // still lie within 1e-6 of sqrt(2), and one line giving the count is expected.
    const float r = core::rtbisec([](float x) { return x * x - 2.0f; }, x1, x2, 0.0f);
    EXPECT_NEAR(r, std::sqrt(2.0f), 1e-6f);
    EXPECT_EQ(cap.text(), " too many bisections in rtbisec, j=           41\n");
}

TEST(rtbisec, RootNotBracketedEndsTheRun) {
    // x*x + 1 is positive everywhere, so 0..2 brackets no root; the NaN lower end checks that an
    // undefined end is refused in the same way.
    for (const float lo : {0.0f, NAN}) {
        SCOPED_TRACE(lo);
        const zeview::testing::StopResult r = zeview::testing::run_to_stop([&] {
            float x1 = lo, x2 = 2.0f;
            core::rtbisec([](float x) { return x * x + 1.0f; }, x1, x2, 1e-6f);
        });
        // The routine is expected to stop the run with code 1 after printing one line, rather than
        // return.
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, " root must be bracketed in rtbisec\n");
    }
}

TEST(DIFFNORM, LargestAndRmsDifferences) {
    struct Case { int mode; std::vector<float> a, b; float want; const char* out; };
    // Mode 1 expects the largest absolute difference and prints its 1-based position: |1-1|,
    // |2-5|, |3-2| = 0, 3, 1 gives 3 at jmax = 2. Mode 2 expects the root mean square: differences
    // 0 and 2 give sqrt(4/2) = sqrt(2).
    const Case cases[] = {
        {1, {1, 2, 3}, {1, 5, 2}, 3, " jmax=           2\n"},
        {1, {1, 2}, {1, 2}, 1e-10f, " jmax=           0\n"},
        {2, {1, 2}, {1, 4}, std::sqrt(2.0f), ""},
        {2, {}, {}, 0, ""},
        {3, {1, 2}, {5, 6}, 1e-10f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        core::UnitCapture cap(6);
        // result starts at -1, so a mode that leaves it unwritten fails the comparison.
        float result = -1.0f;
        core::DIFFNORM(c.mode, c.a, c.b, result);
        EXPECT_FLOAT_EQ(result, c.want);
        EXPECT_EQ(cap.text(), c.out);
    }
}

TEST(SPLIT100, GroupAndMember) {
    struct Case { int code, group, member; };
    const Case cases[] = {
        {5, 1, 5}, {105, 2, 5}, {0, 1, 0}, {-3, 1, -3}, {98, 2, -2}, {99, 2, -1},
        {250, 3, 50}, {100, 2, 0}, {197, 2, 97}, {198, 3, 98},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // g and m start at 0, so an output that is never written shows up.
        int g = 0, m = 0;
        core::SPLIT100(c.code, g, m);
        EXPECT_EQ(g, c.group);
        EXPECT_EQ(m, c.member);
    }
}

TEST(INDXPN, PanelNumbersAcrossComponents) {
    // Panels per component: (3-1)(4-1) = 6, (2-1)(5-1) = 4, (4-1)(3-1) = 6, (2-1)(2-1) = 1.
    const std::vector<int> ni{3, 2, 4, 2}, nj{4, 5, 3, 2};
    struct Case { std::vector<int> kind; int k, i, j, want; const char* what; };
    // Worked cases: K = 3, I = 1, J = 2 gives 6 + 4 + (0)(3-1) + 2 = 12. With kinds {0, 1, 2, 1}
    // and K = 4, the earlier panels 6 + 4 + 6 = 16 are all counted, plus 1 for I = J = 1, giving
    // 17.
    const Case cases[] = {
        {{0, 0, 0, 0}, 1, 1, 1, 1, "first panel"},
        {{0, 0, 0, 0}, 1, 2, 3, 6, "K = 1: (I-1)(NJ-1)+J"},
        {{0, 0, 0, 0}, 3, 1, 2, 12, "all counted"},
        {{0, 1, 2, 0}, 4, 1, 1, 13, "kind 0 counts kinds 0 and 2"},
        {{0, 1, 2, 1}, 4, 1, 1, 17, "kind 1 counts kinds 0, 1 and 2"},
        {{0, 1, 2, 2}, 4, 1, 1, 13, "kind 2 counts kinds 0 and 2"},
        {{5, 1, 5, 5}, 4, 1, 1, 13, "another kind counts itself only"},
        {{5, 1, 0, 7}, 4, 2, 1, 2, "nothing before it counted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core::UnitCapture cap(6);
        EXPECT_EQ(core::INDXPN(c.k, c.i, c.j, ni, nj, c.kind), c.want);
        EXPECT_EQ(cap.text(), "");
    }
    // K = 5 is past the four components: the result is expected to be 0, with one message line.
    core::UnitCapture cap(6);
    EXPECT_EQ(core::INDXPN(5, 1, 1, ni, nj, std::vector<int>{0, 0, 0, 0}), 0);
    EXPECT_EQ(cap.text(), "Argument error in INDXPN\n");
}

}  // namespace
