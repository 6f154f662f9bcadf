// loopdiv_test.cpp: flat positions of ragged sets mapped to cells, and loops divided among
// processors.
//
// Expected shares: the library's worked examples by hand, and for random ranges a Python
// ceiling division in exact integers (ceil_share.py, run live).
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <tuple>

#include "core/fio.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/numeric/python_ref.hpp"
#include "lib/numeric/test_util.hpp"

namespace zeview::numeric {
namespace {

using test::kUnit6;
// Paired with a unit count of 0, this list makes the routines write nothing even when they fail.
const std::vector<int> kNoUnits{};

// Each random case is compared with ceiling division done in exact integers by ceil_share.py.
// Because count can be 0, i2 = i1 - 1 and empty ranges are covered too.
TEST(ParallelDO_LOOP1, RandomRangesEqualCeilingDivision) {
    std::mt19937 gen(4912);
    std::uniform_int_distribution<int> start(-1000, 1000), count(0, 5000), procs(1, 64);
    struct Case {
        int p, nP, i1, i2;
    };
    std::vector<Case> cases;
    std::ostringstream input;
    for (int t = 0; t < 3000; ++t) {
        const int nP = procs(gen), i1 = start(gen);
        const int i2 = i1 + count(gen) - 1;
        const int p = std::uniform_int_distribution<int>(1, nP)(gen);
        cases.push_back({p, nP, i1, i2});
        // Each case goes in as one line "p nP i1 i2", and the script answers with one line "ib ie
        // result" in the same order.
        input << p << ' ' << nP << ' ' << i1 << ' ' << i2 << '\n';
    }
    // Counts past 2^24, where 4-byte reals no longer hold every count.
    for (const int big : {16777217, 33554433, 2000000011}) {
        for (const int nP : {3, 7, 1000}) {
            // p = nP takes the last share, where the leftover falls. 1 + 2000000011 - 1 still fits
            // in an int.
            cases.push_back({nP, nP, 1, big});
            input << nP << ' ' << nP << ' ' << 1 << ' ' << big << '\n';
        }
    }
    const auto ref = numeric::testing::python_lines("ceil_share.py", input.str());
    // This is an ASSERT because a count mismatch would pair each case with the wrong reference
    // line in the loop below.
    ASSERT_EQ(ref.size(), cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        // The -7 start values show whether ib and ie were actually written.
        int ib = -7, ie = -7;
        const int res = ParallelDO_LOOP1(1, kUnit6, c.p, c.nP, c.i1, c.i2, ib, ie);
        std::istringstream want(ref[k]);
        int wb = 0, we = 0, wr = 0;
        want >> wb >> we >> wr;
        EXPECT_EQ(std::make_tuple(ib, ie, res), std::make_tuple(wb, we, wr))
            << "p " << c.p << " of " << c.nP << " over " << c.i1 << ".." << c.i2;
    }
}

struct Share {
    int ib, ie, result;
};

// For 5..20 on 4 processors each share is ceil(16/4) = 4. For 1..9 it is ceil(9/4) = 3, which
// leaves the fourth processor nothing. An empty share comes back as ib = i2 and ie = i2 - 1, with
// result 0 instead of 1.
TEST(ParallelDO_LOOP1, WorkedExamples) {
    const auto shares = [](int nP, int i1, int i2) {
        std::vector<Share> s;
        for (int p = 1; p <= nP; ++p) {
            Share x{};
            x.result = ParallelDO_LOOP1(1, kUnit6, p, nP, i1, i2, x.ib, x.ie);
            s.push_back(x);
        }
        return s;
    };
    const auto eq = [](const std::vector<Share>& a, const std::vector<Share>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t k = 0; k < a.size(); ++k) {
            if (std::tie(a[k].ib, a[k].ie, a[k].result) != std::tie(b[k].ib, b[k].ie, b[k].result)) return false;
        }
        return true;
    };
    EXPECT_TRUE(eq(shares(4, 5, 20), {{5, 8, 1}, {9, 12, 1}, {13, 16, 1}, {17, 20, 1}}));
    EXPECT_TRUE(eq(shares(4, 1, 9), {{1, 3, 1}, {4, 6, 1}, {7, 9, 1}, {9, 8, 0}}));
    EXPECT_TRUE(eq(shares(4, 1, 3), {{1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {3, 2, 0}}));
    int ib = 0, ie = 0;
    // With nP = 1 the whole range is returned even for p = 0.
    EXPECT_EQ(ParallelDO_LOOP1(1, kUnit6, 0, 1, 5, 20, ib, ie), 1);  // one processor: p not looked at
    EXPECT_EQ(std::make_pair(ib, ie), std::make_pair(5, 20));
    // The empty range 7..6 gives the same empty form, ib = i2 = 6 and ie = 5, with result 0.
    EXPECT_EQ(ParallelDO_LOOP1(1, kUnit6, 1, 1, 7, 6, ib, ie), 0);
    EXPECT_EQ(std::make_pair(ib, ie), std::make_pair(6, 5));
}

TEST(ParallelDO_LOOP1, ProcessorOutOfRangeIsReported) {
    int ib = 9, ie = 9;
    {
        core::UnitCapture out(6);
        // A processor number outside 1..nP returns -1, and ib = 0, ie = -1 describe an empty
        // share. The first argument 1 with kUnit6 sends the report into the unit-6 capture.
        EXPECT_EQ(ParallelDO_LOOP1(1, kUnit6, 0, 3, 1, 10, ib, ie), -1);
        EXPECT_EQ(out.text(), "\nERROR(110415.1401), in Fun.ParallelDO_LOOP1()\n\n\n\n *** p < 1 ***\n\n"
                              "     p =     0\n    nP =     3\n\n    >>> Negative or null Input processor\n\n");
    }
    EXPECT_EQ(std::make_pair(ib, ie), std::make_pair(0, -1));
    {
        core::UnitCapture out(6);
        EXPECT_EQ(ParallelDO_LOOP1(1, kUnit6, 4, 3, 1, 10, ib, ie), -1);
        EXPECT_EQ(out.text(), "\nERROR(110415.1402), in Fun.ParallelDO_LOOP1()\n\n\n\n *** p > nP ***\n\n"
                              "     p =     4\n    nP =     3\n\n    >>> Nr. of processors exceeded\n\n");
    }
    core::UnitCapture out(6);
    EXPECT_EQ(ParallelDO_LOOP1(0, kNoUnits, 4, 3, 1, 10, ib, ie), -1);  // no units: nothing written
    EXPECT_EQ(out.text(), "");
}

// Rows 5..7 with second indices 1..3, 2..2 and 4..6 (7 cells).
const std::vector<int> kKb{1, 2, 4}, kKe{3, 2, 6};

// n_to_ij maps a one-based flat position to (i, j), row by row. Row 5 holds n = 1..3, row 6 holds
// n = 4 at j = 2, and row 7 holds n = 5..7 at j = 4..6, so n = 5 is (7, 4). The argument 3 is nL,
// the room for rows. false means found.
TEST(n_to_ij, FlatPositionsOfARaggedSet) {
    const std::tuple<int, int, int> cells[] = {{1, 5, 1}, {3, 5, 3}, {4, 6, 2}, {5, 7, 4}, {7, 7, 6}};
    for (const auto& [n, i, j] : cells) {
        int ie = 0, je = 0;
        EXPECT_FALSE(n_to_ij(1, kUnit6, n, 3, 5, 7, kKb, kKe, ie, je));
        EXPECT_EQ(std::make_pair(ie, je), std::make_pair(i, j)) << n;
    }
    int ie = 0, je = 0;
    {
        core::UnitCapture out(6);
        // Position 8 is past the seven cells: the call returns true with ie = je = -1.
        EXPECT_TRUE(n_to_ij(1, kUnit6, 8, 3, 5, 7, kKb, kKe, ie, je));
        EXPECT_EQ(out.text(), "\nPROGRAM ERROR(110415.1606): in Fun.n_to_ij(\n\n\n\n *** ie,je not found ***\n\n");
        EXPECT_EQ(std::make_pair(ie, je), std::make_pair(-1, -1));
    }
    {
        core::UnitCapture out(6);
        // dL is i2 - i1 + 1 = 3 rows, which do not fit in nL = 2.
        EXPECT_TRUE(n_to_ij(1, kUnit6, 1, 2, 5, 7, kKb, kKe, ie, je));  // dL = 3 > nL = 2
        EXPECT_EQ(out.text(), "\nERROR(110415.1603), in Fun.n_to_ij()\n\n\n\n *** dL > nL ***\n\n    dL =     3\n"
                              "    nL =     2\n\n\n");
    }
    // i1 = 7 above i2 = 5 gives no rows: the call returns false and both outputs are 0.
    EXPECT_FALSE(n_to_ij(1, kUnit6, 1, 3, 7, 5, kKb, kKe, ie, je));  // no rows
    EXPECT_EQ(std::make_pair(ie, je), std::make_pair(0, 0));
    const std::vector<int> emptyRow{3, 1, 1};
    // Here only row 5 has cells, since rows 6 and 7 have Kb above Ke. Position 5 lies past the
    // three cells, yet the result is false with (0, 0) and not the report above.
    EXPECT_FALSE(n_to_ij(1, kUnit6, 5, 3, 5, 7, std::vector<int>{1, 2, 4}, emptyRow, ie, je));
    EXPECT_EQ(std::make_pair(ie, je), std::make_pair(0, 0));
}

// The third-index range is given per row and repeats for each j of that row. Row 5 has 3 * 2 = 6
// cells, so n = 7 is row 6's single cell (6, 2, 1) and n = 8 opens row 7 at (7, 4, 3).
TEST(n_to_ijk, FlatPositionsWithAThirdIndex) {
    const std::vector<int> Mb{1, 1, 3}, Me{2, 1, 4};
    const std::tuple<int, int, int, int> cells[] = {{2, 5, 1, 2}, {3, 5, 2, 1}, {7, 6, 2, 1}, {8, 7, 4, 3}};
    for (const auto& [n, i, j, k] : cells) {
        int ie = 0, je = 0, ke = 0;
        EXPECT_FALSE(n_to_ijk(1, kUnit6, n, 3, 5, 7, kKb, kKe, Mb, Me, ie, je, ke));
        EXPECT_EQ(std::make_tuple(ie, je, ke), std::make_tuple(i, j, k)) << n;
    }
}

TEST(ParallelDO_LOOP2, WorkedExamples) {
    // The tuple order is (ib, jb, ie, je, result). The unit count 0 keeps reports silent, and 3 is
    // nL.
    const auto share = [](int p, int nP, int i1, int i2, const std::vector<int>& Kb, const std::vector<int>& Ke) {
        int ib = 0, ie = 0, jb = 0, je = 0;
        const int r = ParallelDO_LOOP2(0, kNoUnits, p, nP, 3, i1, i2, Kb, Ke, ib, ie, jb, je);
        return std::make_tuple(ib, jb, ie, je, r);
    };
    // Three processors on the seven cells, then four.
    EXPECT_EQ(share(1, 3, 5, 7, kKb, kKe), std::make_tuple(5, 1, 5, 3, 1));
    EXPECT_EQ(share(2, 3, 5, 7, kKb, kKe), std::make_tuple(6, 2, 7, 5, 1));
    EXPECT_EQ(share(3, 3, 5, 7, kKb, kKe), std::make_tuple(7, 6, 7, 6, 1));
    EXPECT_EQ(share(1, 4, 5, 7, kKb, kKe), std::make_tuple(5, 1, 5, 2, 1));
    EXPECT_EQ(share(2, 4, 5, 7, kKb, kKe), std::make_tuple(5, 3, 6, 2, 1));
    EXPECT_EQ(share(3, 4, 5, 7, kKb, kKe), std::make_tuple(7, 4, 7, 5, 1));
    EXPECT_EQ(share(4, 4, 5, 7, kKb, kKe), std::make_tuple(7, 6, 7, 6, 1));
    // One row of second indices 3..9.
    EXPECT_EQ(share(1, 3, 4, 4, {3}, {9}), std::make_tuple(4, 3, 4, 5, 1));
    EXPECT_EQ(share(2, 3, 4, 4, {3}, {9}), std::make_tuple(4, 6, 4, 8, 1));
    EXPECT_EQ(share(3, 3, 4, 4, {3}, {9}), std::make_tuple(4, 9, 4, 9, 1));
    // One row of two cells, three processors.
    EXPECT_EQ(share(1, 3, 4, 4, {1}, {2}), std::make_tuple(0, 0, -1, -1, -1));
    EXPECT_EQ(share(3, 3, 4, 4, {1}, {2}), std::make_tuple(1, 1, 0, 0, 0));
    // A single processor takes the whole set.
    EXPECT_EQ(share(0, 1, 5, 7, kKb, kKe), std::make_tuple(5, 1, 7, 6, 1));
}

TEST(ParallelDO_LOOP2, MoreProcessorsThanCellsOfTheRowIsReported) {
    core::UnitCapture out(6);
    int ib = 0, ie = 0, jb = 0, je = 0;
    EXPECT_EQ(ParallelDO_LOOP2(1, kUnit6, 1, 3, 3, 4, 4, std::vector<int>{1}, std::vector<int>{2}, ib, ie, jb, je), -1);
    EXPECT_EQ(out.text(), "\nPROGRAM ERROR(110415.1509): in Fun.ParallelDO_LOOP2()\n\n\n\n *** nP > nK ***\n\n"
                          "    nP =     3\n    nK =     2\n\n\n");
}

// The tuple order is (ib, jb, kb, ie, je, ke, result).
TEST(ParallelDO_LOOP3, WorkedExamples) {
    const auto share = [](int p, int nP, int i1, int i2, const std::vector<int>& Kb, const std::vector<int>& Ke,
                          const std::vector<int>& Mb, const std::vector<int>& Me) {
        int ib = 0, ie = 0, jb = 0, je = 0, kb = 0, ke = 0;
        const int r = ParallelDO_LOOP3(0, kNoUnits, p, nP, 3, i1, i2, Kb, Ke, Mb, Me, ib, ie, jb, je, kb, ke);
        return std::make_tuple(ib, jb, kb, ie, je, ke, r);
    };
    // Rows 5..6, second indices 1..2 and 1..1, third indices 1..2 and 3..3 (5 cells).
    EXPECT_EQ(share(1, 2, 5, 6, {1, 1}, {2, 1}, {1, 3}, {2, 3}), std::make_tuple(5, 1, 1, 5, 2, 1, 1));
    EXPECT_EQ(share(2, 2, 5, 6, {1, 1}, {2, 1}, {1, 3}, {2, 3}), std::make_tuple(5, 2, 2, 6, 1, 3, 1));
    // One row i = 5, second indices 1..3, third indices 2..3.
    EXPECT_EQ(share(1, 2, 5, 5, {1}, {3}, {2}, {3}), std::make_tuple(5, 1, 2, 5, 2, 2, 1));
    EXPECT_EQ(share(2, 2, 5, 5, {1}, {3}, {2}, {3}), std::make_tuple(5, 2, 3, 5, 3, 3, 1));
    EXPECT_EQ(share(1, 1, 5, 6, {1, 1}, {2, 1}, {1, 3}, {2, 3}), std::make_tuple(5, 1, 1, 6, 1, 3, 1));
}

}  // namespace
}  // namespace zeview::numeric
