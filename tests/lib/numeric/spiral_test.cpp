// spiral_test.cpp: neighbours in four and eight directions, and the square spiral walk.
//
// Expected cells: the order of the walk's rings worked by hand (centre, then ring 1 side by
// side), and for random windows a count of the visits of every cell.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>
#include <vector>

#include "../../core/run_stop.hpp"
#include "lib/numeric/numeric.hpp"

namespace zeview::numeric {
namespace {

using zeview::testing::run_to_stop;

// Carries the window (i1..nI by j1..nJ), the centre (ic, jc) and the state the routine reads and
// updates on each call. Every test starts ring n, both positions and the counters at zero, and the
// first call then yields the centre.
struct Walk {
    int i1, nI, j1, nJ, ic, jc;
    int n = 0, i = 0, j = 0, iw = 0, jw = 0, count = 0, s = 0, v = 0;
    // Returns the routine's error flag: false on each ordinary step, true when the window or the
    // side bookkeeping is rejected. After a step, i and j are the raw spiral position, iw and jw
    // that position limited to the window, and count the number of cells met inside the window so
    // far.
    bool step() { return SpiralSearch2010(i1, nI, j1, nJ, ic, jc, n, i, j, iw, jw, count, s, v); }
};

// Window 1..3 by 1..3 with the centre at (2,2). The first call gives the centre. Ring 1 then
// starts at (ic + 1, jc - 1) = (3,1) and runs along j to (3,3), takes row 1 from (1,1) to (1,3),
// and ends with (2,3) and (2,1).
TEST(SpiralSearch2010, ThreeByThreeWindowInTheWalksOrder) {
    Walk w{1, 3, 1, 3, 2, 2};
    const std::vector<std::pair<int, int>> want{{2, 2}, {3, 1}, {3, 2}, {3, 3}, {1, 1},
                                                {1, 2}, {1, 3}, {2, 3}, {2, 1}};
    for (std::size_t k = 0; k < want.size(); ++k) {
        ASSERT_FALSE(w.step());
        // Each cell of ring 1 lies inside this window, so the raw and limited positions agree and
        // the count equals the number of calls.
        EXPECT_EQ(std::make_pair(w.i, w.j), want[k]) << "call " << k + 1;
        EXPECT_EQ(std::make_pair(w.iw, w.jw), want[k]);
        EXPECT_EQ(w.count, static_cast<int>(k) + 1);
    }
    // Ring 2 begins at (ic + 2, jc - 2), outside the window: clipped, not counted.
    ASSERT_FALSE(w.step());
    EXPECT_EQ(std::make_pair(w.i, w.j), std::make_pair(4, 0));
    // Each coordinate is moved to the nearer bound: i = 4 becomes nI = 3 and j = 0 becomes j1 = 1.
    // That cell, (3,1), was already met, so the count stays at 9.
    EXPECT_EQ(std::make_pair(w.iw, w.jw), std::make_pair(3, 1));
    EXPECT_EQ(w.count, 9);
}

// Every cell of a random window (centre anywhere in it) is met exactly once before the
// count reaches the window's size, and the count reaches it on the last one.
TEST(SpiralSearch2010, RandomWindowsVisitEveryCellOnce) {
    // A fixed seed, so a failing window comes back on every run.
    std::mt19937 gen(49);
    // Lower corners lie in -5..5 and sides are 1..12 long, so a window holds between 1 and 144
    // cells.
    std::uniform_int_distribution<int> lo(-5, 5), size(1, 12);
    for (int trial = 0; trial < 200; ++trial) {
        const int i1 = lo(gen), j1 = lo(gen);
        // A side of length size ends at corner + size - 1. For example, i1 = -2 and size 4 give nI
        // = 1.
        const int nI = i1 + size(gen) - 1, nJ = j1 + size(gen) - 1;
        // The centre is drawn inside the window; a centre outside it is rejected, as the error
        // cases below show.
        const int ic = std::uniform_int_distribution<int>(i1, nI)(gen);
        const int jc = std::uniform_int_distribution<int>(j1, nJ)(gen);
        // For example, a side of 3 by a side of 4 gives 12 cells, the count the walk must reach.
        const int cells = (nI - i1 + 1) * (nJ - j1 + 1);
        Walk w{i1, nI, j1, nJ, ic, jc};
        std::map<std::pair<int, int>, int> seen;
        int calls = 0;
        do {
            ASSERT_FALSE(w.step());
            // Caps the calls so that a walk whose count never reaches the window's size fails
            // rather than hangs. For 144 cells the cap is 4 * 169 * 169 = 114244 calls.
            ASSERT_LT(++calls, 4 * (cells + 25) * (cells + 25)) << "walk does not end";
            // Only positions the spiral lands on directly count as visits. A position outside the
            // window reports a border cell already met, which must not be counted twice.
            if (w.i == w.iw && w.j == w.jw) ++seen[{w.i, w.j}];
            // The reported cell lies inside the window on every call, even when the raw position
            // does not.
            ASSERT_GE(w.iw, i1);
            ASSERT_LE(w.iw, nI);
            ASSERT_GE(w.jw, j1);
            ASSERT_LE(w.jw, nJ);
        } while (w.count < cells);
        // Equal sizes, together with a single visit per cell, show that no cell is skipped and
        // none repeated.
        EXPECT_EQ(static_cast<int>(seen.size()), cells);
        for (const auto& [cell, times] : seen) EXPECT_EQ(times, 1) << cell.first << "," << cell.second;
    }
}

// One-cell window (4,4) by (7,7) with the centre on that cell. The first call completes the walk
// with count 1, and the two extra calls still report no error.
TEST(SpiralSearch2010, OneCellWindowAndRestart) {
    Walk w{4, 4, 7, 7, 4, 7};
    ASSERT_FALSE(w.step());
    EXPECT_EQ(w.count, 1);
    ASSERT_FALSE(w.step());
    ASSERT_FALSE(w.step());
    w.n = -3;  // a negative ring starts the walk again
    ASSERT_FALSE(w.step());
    // The restart yields the centre again with count back at 1, and leaves n at 1, s at 1 and v at
    // -2.
    EXPECT_EQ(std::make_tuple(w.i, w.j, w.count, w.n, w.s, w.v), std::make_tuple(4, 7, 1, 1, 1, -2));
}

// One rejected input: a label for the trace, the window and centre, and the console text expected
// byte for byte.
struct BadCase {
    const char* what;
    Walk walk;
    const char* out;
};

TEST(SpiralSearch2010, BadWindowsAndBookkeepingAreReported) {
    const BadCase cases[] = {
        {"i1 > nI", {3, 2, 1, 3, 2, 2},
         ">>> ERROR(100218.1209) in Fun.SpiralSearch2010()     \n\n *** i1> nI ***\n\n     i1 =     3\n     nI =     2\n\n\n"},
        {"j1 > nJ", {1, 3, 5, 3, 2, 2},
         ">>> ERROR(100218.1210) in Fun.SpiralSearch2010()     \n\n *** j1> nJ ***\n\n     j1 =     5\n     nJ =     3\n\n\n"},
        {"centre below i1", {1, 3, 1, 3, 0, 2},
         ">>> ERROR(100218.1201) in Fun.SpiralSearch2010()     \n\n *** i < i1 ***\n\n     i  =     0\n     i1 =     1\n\n\n"},
        {"centre below j1", {1, 3, 1, 3, 2, -1},
         ">>> ERROR(100218.1202) in Fun.SpiralSearch2010()     \n\n *** j < j1 ***\n\n     j  =    -1\n     j1 =     1\n\n\n"},
        {"centre above nI", {1, 3, 1, 3, 4, 2},
         ">>> ERROR(100218.1203) in Fun.SpiralSearch2010()     \n\n *** i > nI ***\n\n     i  =     4\n     nI =     3\n\n\n"},
        {"centre above nJ", {1, 3, 1, 3, 2, 9},
         ">>> ERROR(100218.1204) in Fun.SpiralSearch2010()     \n\n *** j > nJ ***\n\n     j  =     9\n     nJ =     3\n\n\n"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        Walk w = c.walk;
        // n is given a value the routine would change, so that the check after the call shows a
        // rejected window leaves the state as it was.
        w.n = 5;
        // Gathers what is written to unit 6, the console, for as long as it is in scope. Each case
        // gets its own capture, so each text holds only that case's report.
        core::UnitCapture out(6);
        EXPECT_TRUE(w.step());
        EXPECT_EQ(out.text(), c.out);
        EXPECT_EQ(w.n, 5);  // nothing changed
    }
    // A valid window with ring 1 and side s = 5, outside 1..4: this is reported as a program error
    // that shows s.
    Walk w{1, 3, 1, 3, 2, 2};
    w.n = 1;
    w.s = 5;
    w.v = 0;
    {
        core::UnitCapture out(6);
        EXPECT_TRUE(w.step());
        EXPECT_EQ(out.text(), ">>> PROG.ERROR(100218.1312) in Fun.SpiralSearch2010()\n\n *** <>(1<=s<=4) ***\n\n"
                              "           s =     5\n\n");
    }
    // Sides 0 and 6 meet a different check from 5. The expected report shows v as 1, although each
    // call passes v = 0.
    for (const int side : {0, 6}) {
        w.n = 1;
        w.s = side;
        w.v = 0;
        core::UnitCapture out(6);
        EXPECT_TRUE(w.step());
        EXPECT_EQ(out.text(), ">>> ERROR(100218.1300) in Fun.SpiralSearch2010()     \n\n *** Wrong s OR v ***\n\n"
                              "           s =     " + std::to_string(side) +
                                  "\n           v =     1\n\n  Wrong bookeeping or program error\n\n\n");
    }
}

// A direction cycle of 8 or 4, the direction number s, the start (i, j), the step d, and the
// expected end point.
struct NeighbourCase {
    const char* what;
    int nCyc, s, i, j, d;
    int iOut, jOut;
};

// Window 0..5 x 1..4.
const NeighbourCase kNeighbours[] = {
    {"8: east", 8, 1, 2, 2, 1, 3, 2},
    {"8: north-east clipped", 8, 2, 4, 3, 3, 5, 4},
    {"8: north", 8, 3, 2, 2, 1, 2, 3},
    {"8: north-west", 8, 4, 2, 2, 1, 1, 3},
    {"8: west clipped", 8, 5, 1, 2, 4, 0, 2},
    {"8: south-west", 8, 6, 2, 3, 1, 1, 2},
    {"8: south clipped", 8, 7, 2, 2, 5, 2, 1},
    {"8: south-east", 8, 8, 2, 3, 2, 4, 1},
    {"4: the four", 4, 2, 2, 2, 1, 2, 3},
    {"4: west", 4, 3, 2, 2, 1, 1, 2},
    {"4: south", 4, 4, 2, 3, 1, 2, 2},
    {"d = 0 moves by 1", 4, 1, 2, 2, 0, 3, 2},
    {"d < 0 moves by 1", 8, 3, 2, 2, -4, 2, 3},
    {"a coordinate that does not move is not clipped", 8, 3, 9, 2, 1, 9, 3},
};

// In the 8 cycle, s = 1 is east (+i), 3 north (+j), 5 west and 7 south, with the diagonals in
// between. In the 4 cycle, s = 1..4 are east, north, west and south. For example, north-east from
// (4,3) by 3 reaches (7,6), which is limited to (5,4).
TEST(SpiralSearch, NeighboursLimitedOnTheSideTheyMoveTo) {
    for (const NeighbourCase& c : kNeighbours) {
        SCOPED_TRACE(c.what);
        // Sentinels of -99 show that the call writes both outputs in every case.
        int iOut = -99, jOut = -99;
        // The window is passed as i 0..5 and j 1..4, the one the table's expected values assume.
        SpiralSearch(c.nCyc, c.s, 0, 5, 1, 4, c.i, c.j, c.d, iOut, jOut);
        EXPECT_EQ(iOut, c.iOut);
        EXPECT_EQ(jOut, c.jOut);
    }
}

TEST(SpiralSearch, BadDirectionIsAFramedProgramErrorAndAHalt) {
    int i = 0, j = 0;
    // run_to_stop runs the call and returns the exit code and the console text written before the
    // halt. Here s = 0 in the 4 cycle.
    const auto four = run_to_stop([&] { SpiralSearch(4, 0, 1, 3, 1, 3, 2, 2, 1, i, j); });
    EXPECT_EQ(four.code, 1);
    // The text splits at its first colon: routine "Sub.", detail "SpiralSearch:s>4".
    const std::string dashes = " " + std::string(4 + 34, '-') + "\n";
    EXPECT_EQ(four.out, "\n\n" + dashes + "  PROGRAM ERROR(031226.2358):  in Sub.\n" + dashes +
                            "\n\n\n          *** SpiralSearch:s>4 ***\n\n\n"
                            "     --- Please, report this error ---\n\n\n");
    // s = 9 in the 8 cycle gives its own error number and detail.
    const auto eight = run_to_stop([&] { SpiralSearch(8, 9, 1, 3, 1, 3, 2, 2, 1, i, j); });
    EXPECT_NE(eight.out.find("PROGRAM ERROR(031226.2359):  in Sub.\n"), std::string::npos);
    EXPECT_NE(eight.out.find("*** SpiralSearch:s>8 ***"), std::string::npos);
    // A cycle of 6 is neither 8 nor 4, and it halts with code 1 as well.
    const auto cyc = run_to_stop([&] { SpiralSearch(6, 1, 1, 3, 1, 3, 2, 2, 1, i, j); });
    EXPECT_NE(cyc.out.find("*** SpiralSearch:nCyc<>8/4 ***"), std::string::npos);
    EXPECT_EQ(cyc.code, 1);
}

}  // namespace
}  // namespace zeview::numeric
