// gridswap_test.cpp: the index swaps and inversions of one block against numpy's transpose
// and flip (gridswap_ref.py), through the work array and through the numbered temporary file,
// in both precisions; the refused commands; the free file number.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "lib/grid/grid.hpp"
#include "lib/grid/grid_fixture.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"

namespace zeview::grid {
namespace {

namespace fs = std::filesystem;

using test::kUnits;
// The block holds kV = 2 values a point over 2 x 3 x 4 x 5 points in i, j, k and m, so kSize = 2 *
// 2 * 3 * 4 * 5 = 240 values; the same 240 appears in the message checked when every file number
// is taken.
constexpr int kV = 2, kI = 2, kJ = 3, kK = 4, kM = 5, kSize = kV * kI * kJ * kK * kM;

// Extents after the command, and for each position of the result the index its value held before;
// since SwapBlock fills value q with q, this is also the value expected there.
struct Expected {
    std::array<int, 4> n;
    std::vector<double> idx;
};

// What numpy makes of the block: per command its extents and the old index of every value.
const std::map<std::string, Expected>& reference() {
    // The script runs once, on first use; each line of its output is a command name, four extents,
    // then the old indices. A nonzero exit is recorded as a failure, but the map is still built
    // from whatever was printed, and a repeated name keeps its last line.
    static const std::map<std::string, Expected> ref = [] {
        const testing::RunResult py = testing::run_program(
            ZEVIEW_PYTHON, {std::string(ZEVIEW_TEST_DATA) + "/../lib/grid/gridswap_ref.py"}, "", "", {});
        EXPECT_EQ(py.code, 0) << py.err;
        std::map<std::string, Expected> m;
        std::istringstream in(py.out);
        for (std::string line; std::getline(in, line);) {
            std::istringstream w(line);
            std::string cmd;
            Expected e;
            w >> cmd >> e.n[0] >> e.n[1] >> e.n[2] >> e.n[3];
            for (double x; w >> x;) e.idx.push_back(x);
            m[cmd] = e;
        }
        return m;
    }();
    return ref;
}

// A scratch directory as the working directory, where the temporary files are made.
class GridSwap : public ::testing::Test {
protected:
    // Temporary files are made in the working directory, so each test moves into its own scratch
    // directory and TearDown moves back, which lets no_tmp_left check that the file path removed
    // its file.
    void SetUp() override {
        home_ = fs::current_path();
        fs::current_path(dir_.path);
    }
    void TearDown() override { fs::current_path(home_); }
    bool no_tmp_left() const {
        for (const auto& e : fs::directory_iterator(dir_.path))
            if (e.path().extension() == ".tmp") return false;
        return true;
    }
    testing::TempDir dir_;
    fs::path home_;
};

// Value q is set to q in both precisions, so every value names its own old position; the three
// slots past the block keep -1 so that any write beyond the block would show.
struct SwapBlock {
    std::vector<double> v8;
    std::vector<float> v4;
    std::array<int, 4> n{kI, kJ, kK, kM};
    SwapBlock() : v8(kSize + 3, -1.0), v4(kSize + 3, -1.0f) {
        for (std::size_t q = 0; q < static_cast<std::size_t>(kSize); ++q) v8[q] = v4[q] = static_cast<float>(q);
    }
};

TEST_F(GridSwap, EveryCommandAgreesWithNumpyOnBothPaths) {
    // (command written, numpy's name)
    const std::vector<std::pair<std::string, std::string>> commands = {
        {"ij", "ij"},   {" JI ", "ij"}, {"jk", "jk"},     {"kj", "jk"},     {"ik", "ik"}, {"KI", "ik"},
        {"jki", "jki"}, {"kij", "kij"}, {"ijmk", "ijmk"}, {"jkmi", "jkmi"},
    };
    // Each command runs in both precisions and on both paths. The expected indices are the same
    // for float because every integer below 240 is exact in single precision.
    for (const bool dbl : {true, false})
        for (const int work : {kSize, kSize - 1})  // the block fits the work array exactly; one value too many
            for (const auto& [cmd, name] : commands) {
                SCOPED_TRACE(cmd + (dbl ? " double" : " single") + (work == kSize ? " work array" : " file"));
                const Expected& e = reference().at(name);
                SwapBlock b;
                std::vector<double> w8(kSize + 10);
                std::vector<float> w4(kSize + 10);
                int nErr = 0;
                core::UnitCapture unit6(6);
                // A false return means success; the captured console text is printed only when the
                // call fails.
                ASSERT_FALSE(GridManSwap(kUnits, cmd, 31, dbl, kV, b.n[0], b.n[1], b.n[2], b.n[3], b.v8, b.v4, nErr,
                                         work, w4, work, w8))
                    << unit6.text();
                // Commands written in upper case or padded with spaces, such as " JI " or "KI",
                // must give the same extents as numpy's lower-case name.
                EXPECT_EQ(b.n, e.n);
                for (int q = 0; q < kSize; ++q) {
                    const double got = dbl ? b.v8[static_cast<std::size_t>(q)] : b.v4[static_cast<std::size_t>(q)];
                    ASSERT_EQ(got, e.idx[static_cast<std::size_t>(q)]) << "value " << q;
                }
                // The other precision's array and what lies behind the block are not touched.
                EXPECT_EQ(dbl ? b.v4[0] : b.v8[0], 0.0);
                EXPECT_EQ(b.v8[kSize], -1.0);
                // This is checked after every call, so the file path, taken when work is kSize -
                // 1, must delete its temporary file.
                EXPECT_TRUE(no_tmp_left());
            }
}

// Inversions 1 to 3 are compared with numpy's inv1 to inv3. A work size of 10 is far below the 240
// values, so the second pass goes through the file. The extents are passed as constants, so only
// the values are checked.
TEST_F(GridSwap, InversionsAgreeWithNumpyOnBothPaths) {
    for (const bool dbl : {true, false})
        for (const int work : {kSize, 10})
            for (int c = 1; c <= 3; ++c) {
                SCOPED_TRACE(std::to_string(c) + (dbl ? " double " : " single ") + std::to_string(work));
                const Expected& e = reference().at("inv" + std::to_string(c));
                SwapBlock b;
                std::vector<double> w8(kSize);
                std::vector<float> w4(kSize);
                int nErr = 0;
                ASSERT_FALSE(GridManInv(kUnits, c, 32, dbl, kV, kI, kJ, kK, kM, b.v8, b.v4, nErr, work, w4, work, w8));
                for (int q = 0; q < kSize; ++q) {
                    const double got = dbl ? b.v8[static_cast<std::size_t>(q)] : b.v4[static_cast<std::size_t>(q)];
                    ASSERT_EQ(got, e.idx[static_cast<std::size_t>(q)]) << "value " << q;
                }
                EXPECT_TRUE(no_tmp_left());
            }
}

// An empty or blank command returns false and prints nothing; each other command returns true. In
// every case the values and the extents stay as they were.
TEST_F(GridSwap, RefusedAndEmptyCommandsChangeNothing) {
    struct Case {
        std::string cmd;
        bool failed;
    };
    for (const Case& c : std::vector<Case>{{"", false}, {"   ", false}, {"ijk", true}, {"ijmkx", true},
                                           {"ij,jki", true}, {"m", true}}) {
        SCOPED_TRACE("\"" + c.cmd + "\"");
        SwapBlock b;
        // A fresh block is always built the same way, so it serves as the state before the call.
        const SwapBlock before;
        std::vector<double> w8(kSize);
        std::vector<float> w4(kSize);
        int nErr = 0;
        core::UnitCapture unit6(6);
        EXPECT_EQ(GridManSwap(kUnits, c.cmd, 31, true, kV, b.n[0], b.n[1], b.n[2], b.n[3], b.v8, b.v4, nErr, kSize,
                              w4, kSize, w8),
                  c.failed);
        EXPECT_EQ(b.v8, before.v8);
        EXPECT_EQ(b.n, before.n);
        const std::string out = unit6.text();
        if (c.failed) {
            // Each refusal prints the message code and the command quoted exactly as written, and
            // adds one to nErr, which starts at 0 for each case.
            EXPECT_NE(out.find("100424.2301"), std::string::npos) << out;
            EXPECT_NE(out.find(" *** Case = \"" + c.cmd + "\"  not supporetd ***"), std::string::npos) << out;
            EXPECT_EQ(nErr, 1);
        } else {
            EXPECT_EQ(out, "");
        }
    }
    // Inversion: 0 does nothing, 4 is refused.
    SwapBlock b;
    std::vector<double> w8(kSize);
    std::vector<float> w4(kSize);
    int nErr = 0;
    core::UnitCapture unit6(6);
    // Case 0 returns false and case 4 returns true; neither changes a value.
    EXPECT_FALSE(GridManInv(kUnits, 0, 31, true, kV, kI, kJ, kK, kM, b.v8, b.v4, nErr, kSize, w4, kSize, w8));
    EXPECT_TRUE(GridManInv(kUnits, 4, 31, true, kV, kI, kJ, kK, kM, b.v8, b.v4, nErr, kSize, w4, kSize, w8));
    EXPECT_NE(unit6.text().find(" *** Case =   4  not supporetd ***"), std::string::npos) << unit6.text();
    EXPECT_EQ(b.v8, SwapBlock().v8);
}

TEST_F(GridSwap, SwapsAndInversionsUndoThemselves) {
    SwapBlock b;
    std::vector<double> w8(kSize);
    std::vector<float> w4(kSize);
    int nErr = 0;
    // ijmk on a block without m: the block becomes one layer of nK planes in m.
    std::array<int, 4> n{kI, kJ, kK, 0};
    // With no m extent, the values stay where they are and only the extents change: k becomes 1
    // and m takes the old k extent of 4.
    ASSERT_FALSE(GridManSwap(kUnits, "ijmk", 31, true, kV, n[0], n[1], n[2], n[3], b.v8, b.v4, nErr, kSize, w4, kSize,
                             w8));
    EXPECT_EQ(n, (std::array<int, 4>{kI, kJ, 1, kK}));
    EXPECT_EQ(b.v8, SwapBlock().v8);
    // Swapping i and j twice must restore both the extents and the order of the values.
    for (int twice = 0; twice < 2; ++twice)
        ASSERT_FALSE(GridManSwap(kUnits, "ij", 31, true, kV, b.n[0], b.n[1], b.n[2], b.n[3], b.v8, b.v4, nErr, kSize,
                                 w4, kSize, w8));
    EXPECT_EQ(b.n, SwapBlock().n);
    EXPECT_EQ(b.v8, SwapBlock().v8);
}

// Work arrays of one value force the file path. Files numbered 1 and 2 already exist; they must
// keep their contents, no file numbered 3 may remain afterwards, and the result must still match
// numpy.
TEST_F(GridSwap, TemporaryFileTakesTheFirstFreeNumber) {
    testing::spit("gridmanswap_0001.tmp", "one");
    testing::spit("gridmanswap_0002.tmp", "two");
    SwapBlock b;
    std::vector<double> w8(1);
    std::vector<float> w4(1);
    int nErr = 0;
    ASSERT_FALSE(GridManSwap(kUnits, "kij", 33, true, kV, b.n[0], b.n[1], b.n[2], b.n[3], b.v8, b.v4, nErr, 1, w4, 1,
                             w8));
    EXPECT_EQ(testing::slurp("gridmanswap_0001.tmp"), "one");
    EXPECT_EQ(testing::slurp("gridmanswap_0002.tmp"), "two");
    EXPECT_FALSE(fs::exists("gridmanswap_0003.tmp"));
    EXPECT_EQ(b.v8[2], reference().at("kij").idx[2]);
}

// Every name from gridmaninv_0001 to gridmaninv_1000 exists, so the inversion finds no free number
// in its 1000 tries and fails. The message names the last file it tried and suggests work arrays
// of 240 values, and the block is left unchanged.
TEST_F(GridSwap, EveryNumberTakenIsAFailure) {
    for (int n = 1; n <= 1000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "gridmaninv_%04d.tmp", n);
        testing::spit(name, "");
    }
    SwapBlock b;
    std::vector<double> w8(1);
    std::vector<float> w4(1);
    int nErr = 0;
    core::UnitCapture unit6(6);
    EXPECT_TRUE(GridManInv(kUnits, 1, 31, true, kV, kI, kJ, kK, kM, b.v8, b.v4, nErr, 1, w4, 1, w8));
    const std::string out = unit6.text();
    EXPECT_NE(out.find("100424.2103"), std::string::npos) << out;
    EXPECT_NE(out.find(" *** Error opening tmp file \"gridmaninv_1000.tmp \" ***"), std::string::npos) << out;
    EXPECT_NE(out.find("     MaxTries= 1000 may have to be adjsuted if many"), std::string::npos) << out;
    EXPECT_NE(out.find("      Increasing dvalues4|dvalues8 to     240"), std::string::npos) << out;
    EXPECT_EQ(b.v8, SwapBlock().v8);
}

// The double array holds 239 values while the extents need 240, so the call is refused with an
// error line and the extents stay unchanged.
TEST_F(GridSwap, BlockBeyondItsArrayIsRefused) {
    std::vector<double> v8(kSize - 1, 0.0);
    std::vector<float> v4;
    std::vector<double> w8(kSize);
    std::vector<float> w4;
    std::array<int, 4> n{kI, kJ, kK, kM};
    int nErr = 0;
    core::UnitCapture unit6(6);
    EXPECT_TRUE(GridManSwap(kUnits, "ij", 31, true, kV, n[0], n[1], n[2], n[3], v8, v4, nErr, 0, w4, kSize, w8));
    EXPECT_NE(unit6.text().find("ERR??? - "), std::string::npos);
    EXPECT_EQ(n, (std::array<int, 4>{kI, kJ, kK, kM}));
}

// Block 1 has 1 point and block 2 has 2 * 1 * 2 * 3 = 12 points, so the grid has 13 points of 3
// values each, 39 in all; every value is set to its own index.
TEST_F(GridSwap, KMExchangeOfOneBlockOfAGrid) {
    // Two blocks (2 x 1 x 2 x 3 and 1 x 1 x 1 x 1), two values a point, rows of 3.
    const std::vector<int> nI{1, 2}, nJ{1, 1}, nK{1, 2}, nM{1, 3};
    std::vector<double> v8(3 * 13);
    for (std::size_t q = 0; q < v8.size(); ++q) v8[q] = static_cast<double>(q);
    std::vector<float> v4;
    std::vector<double> w8(100);
    std::vector<float> w4;
    int nErr = 0, i = 2, j = 1;
    ASSERT_FALSE(GridManSwapKM_b1b2(kUnits, 3, true, 2, 1, 31, true, 2, 9, i, j, 0, 2, nI, nJ, nK, nM, v8, v4, nErr,
                                    0, w4, 100, w8));
    // SwapBlock 2 starts at point 2; its (i, k, m) became (i, m, k): new point (i, m, k) = old (i, k, m).
    for (int m = 1; m <= 3; ++m)
        for (int k = 1; k <= 2; ++k)
            for (int ii = 1; ii <= 2; ++ii) {
                // Points are numbered from 1 across the grid, and block 2 starts at point 2.
                // Before the exchange i varies fastest, then k (2 rows), then m (4 points each);
                // after it m comes before k (6 points each). For example, i=1, k=2, m=1 is old
                // point 4 and new point 8, so 3 * (4 - 1) = 9 must now sit at index 3 * (8 - 1) =
                // 21.
                const int oldp = 1 + ii + 2 * (k - 1) + 4 * (m - 1);
                const int newp = 1 + ii + 2 * (m - 1) + 6 * (k - 1);
                EXPECT_EQ(v8[static_cast<std::size_t>(3 * (newp - 1))], 3.0 * (oldp - 1));
            }
    // Block 1's single point stays in place.
    EXPECT_EQ(v8[0], 0.0);
    // All blocks without m: nothing to do.
    const std::vector<int> ones{1, 1};
    std::vector<double> before = v8;
    // With every m extent equal to 1, the call succeeds and leaves every value as it was.
    EXPECT_FALSE(GridManSwapKM_b1b2(kUnits, 3, true, 2, 1, 31, true, 2, 9, i, j, 0, 2, nI, nJ, nK, ones, v8, v4, nErr,
                                    0, w4, 100, w8));
    EXPECT_EQ(v8, before);
}

}  // namespace
}  // namespace zeview::grid
