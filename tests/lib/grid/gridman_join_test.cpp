// gridman_join_test.cpp: the grid tool's index swaps, inversions, joins and time window run
// from command files: a file that rotates, joins, swaps, inverts, shifts and windows four
// blocks against the same operations done with numpy (gridjoin_ref.py), in both precisions
// and through the work arrays and the temporary files; the option lines' rules; the time
// window's cases.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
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
using test::BlockSize;
using test::make_grid;

using test::kUnits;
using test::Ran;

// The tool run in a scratch working directory (where its temporary files go).
class GridTool : public ::testing::Test {
protected:
    // Saves the current directory and moves into the scratch one, so that run()'s relative
    // "cmd.txt" and the tool's temporary files land there and no_tmp_left() sees them. TearDown
    // returns to the saved directory.
    void SetUp() override {
        home_ = fs::current_path();
        fs::current_path(dir_.path);
    }
    void TearDown() override { fs::current_path(home_); }

    // Writes the commands to cmd.txt and builds a request with units 21, 22 and 23, every option
    // allowed, and 40 for the three non-real work sizes. It then calls GridManipulation with unit
    // 6 captured into console. Both real work sizes follow work: the tests pass 1000 for the work
    // arrays and 10 to send the data through the temporary files. report sets ReportON, which the
    // join and time-window console checks rely on.
    Ran run(const std::string& commands, MultiBlockGrid& g, int work = 1000, bool report = false) {
        testing::spit("cmd.txt", commands);
        GridManRequest rq;
        rq.io5 = 21;
        rq.io6 = 22;
        rq.io7 = 23;
        rq.FlagType_ALL = true;
        rq.ReportON = report;
        rq.InpFile = "cmd.txt";
        rq.dvaluesc = rq.dvaluesi = rq.dvaluesl = 40;
        rq.dvalues4 = rq.dvalues8 = work;
        Ran r;
        // Made before the call, so every line the tool writes to unit 6 during the run ends up in
        // console, refusals included.
        core::UnitCapture unit6(6);
        r.failed = GridManipulation(kUnits, rq, g, r.out, r.nErr);
        r.console = unit6.text();
        return r;
    }
    // True when no file ending in .tmp is in the scratch directory. It is checked after successful
    // and refused runs alike, so the tool must remove its temporary files on both paths.
    bool no_tmp_left() const {
        for (const auto& e : fs::directory_iterator(dir_.path))
            if (e.path().extension() == ".tmp") return false;
        return true;
    }

    testing::TempDir dir_;
    fs::path home_;
};

// The four blocks of gridjoin_ref.py: points (x, y, z, w) of blocks that touch.
MultiBlockGrid four_blocks() {
    // Four single-plane blocks of 4 x 3, 3 x 3, 2 x 3 and 3 x 2 points with four variables. p
    // counts points across all four set calls, i fastest, so block 2 starts at 0-based point 12. w
    // is 100 times the block number plus the 1-based point number (block 2's first point has 213),
    // so a point can be recognised after it moves. Block 1's face i = 4 lies on block 2's face i =
    // 1 (x = 3) with j reversed. Block 4's line j = 2 lies on block 3's line i = 1 (x = 10, z =
    // 5).
    MultiBlockGrid g = make_grid({{4, 3, 1, 1}, {3, 3, 1, 1}, {2, 3, 1, 1}, {3, 2, 1, 1}}, 4);
    long long p = 0;
    auto set = [&](int nI, int nJ, auto fn) {
        for (int j = 1; j <= nJ; ++j)
            for (int i = 1; i <= nI; ++i, ++p) {
                const std::array<double, 4> v = fn(i, j, static_cast<double>(p + 1));
                for (int c = 0; c < 4; ++c) {
                    // A point's variables are adjacent and points are cap.dV apart. Both
                    // precisions get the same numbers, so the double and single runs start from
                    // one grid.
                    const auto at = static_cast<std::size_t>(c + p * g.cap.dV);
                    g.Values8[at] = v[static_cast<std::size_t>(c)];
                    g.Values4[at] = static_cast<float>(v[static_cast<std::size_t>(c)]);
                }
            }
    };
    set(4, 3, [](int i, int j, double q) { return std::array<double, 4>{i - 1.0, j - 1.0, 0.0, 100.0 + q}; });
    set(3, 3, [](int i, int j, double q) { return std::array<double, 4>{3.0 + i - 1, 3.0 - j, 0.0, 200.0 + q}; });
    set(2, 3, [](int i, int j, double q) { return std::array<double, 4>{10.0 + i - 1, j - 1.0, 5.0, 300.0 + q}; });
    set(3, 2, [](int i, int j, double q) { return std::array<double, 4>{8.0 + j, i - 1.0, 5.0, 400.0 + q}; });
    return g;
}

// Rotates blocks 1 and 2 alike, which keeps them in contact, then joins block 1's face 2 to block
// 2's face 1 by style 3. The second join's blocks 2 and 3 are the old blocks 3 and 4, since the
// first join left one block where there were two. Block 1 then has i and j swapped and j reversed,
// block 2's z moves by 1 and its fourth variable by 0.5, and block 1 is windowed to every i and
// every second j.
const char* const kJoinCommands =
    "! transforms, joins, swaps, inversions and windows of four blocks\n"
    "rxyz\n"
    "1:2  3 1 2  0.0 0.0 30.0  1.0 1.0 0.0\n"
    ".\n"
    "join 1.0E-9, 3, 1,2, 2,1\n"
    "JOIN 1.0E-9  2  2 1  3 4\n"
    "Swap1 ij\n"
    "Inv_j 1\n"
    "dxyz\n"
    "2  0.0 0.0 1.0 0.5\n"
    ".\n"
    "ijkmIED\n"
    "1, 1, 0, 1\n"
    "1, 0, 2\n"
    "1, 0, 1\n"
    "1, 0, 1\n"
    ".end.\n";

// Runs the reference script once; its output is the block count, then each block's nI, nJ and nI x
// nJ x 4 values point by point. The command file then runs on a fresh grid in both precisions and
// with both work sizes, and all four runs must match that output.
TEST_F(GridTool, CommandFileOfJoinsSwapsAndWindowsAgreesWithNumpy) {
    const testing::RunResult py = testing::run_program(
        ZEVIEW_PYTHON, {std::string(ZEVIEW_TEST_DATA) + "/../lib/grid/gridjoin_ref.py"}, "", "", {});
    ASSERT_EQ(py.code, 0) << py.out << py.err;
    std::istringstream in(py.out);
    int nB = 0;
    in >> nB;
    ASSERT_EQ(nB, 2);
    std::vector<std::array<int, 2>> sizes;
    std::vector<double> want;
    for (int b = 0; b < nB; ++b) {
        std::array<int, 2> s{};
        in >> s[0] >> s[1];
        sizes.push_back(s);
        for (int k = 0; k < 4 * s[0] * s[1]; ++k) {
            double x = 0;
            in >> x;
            want.push_back(x);
        }
    }
    for (const bool dbl : {true, false})
        for (const int work : {1000, 10}) {  // the work arrays, or the temporary files
            SCOPED_TRACE(std::string(dbl ? "double" : "single") + (work == 10 ? ", files" : ", work arrays"));
            MultiBlockGrid g = four_blocks();
            g.LogDouble = dbl;
            const Ran r = run(kJoinCommands, g, work, true);
            ASSERT_FALSE(r.failed) << r.console;
            EXPECT_EQ(r.out.nBo, 2);
            EXPECT_EQ(g.nB, 2);
            for (int b = 0; b < 2; ++b) {
                EXPECT_EQ(g.nI[static_cast<std::size_t>(b)], sizes[static_cast<std::size_t>(b)][0]);
                EXPECT_EQ(g.nJ[static_cast<std::size_t>(b)], sizes[static_cast<std::size_t>(b)][1]);
                EXPECT_EQ(g.nK[static_cast<std::size_t>(b)], 1);
                EXPECT_EQ(g.nM[static_cast<std::size_t>(b)], 1);
            }
            // With two blocks left, the third slot's count is zero.
            EXPECT_EQ(g.nI[2], 0);
            EXPECT_EQ(g.BlockNames[0], "Block01_+_Block02");
            EXPECT_EQ(g.BlockNames[1], "Block02_+_Block03");
            // Only the count of the precision in use is checked; 18 points remain.
            EXPECT_EQ(dbl ? g.nIJKMd : g.nIJKMs, 18);
            for (std::size_t k = 0; k < want.size(); ++k) {
                // want holds four values per point in point order, so k / 4 is the 0-based point
                // and k % 4 + 1 the variable. For example, k = 9 is variable 2 of point 3.
                const auto p = static_cast<long long>(k / 4);
                const int v = static_cast<int>(k % 4) + 1;
                const double got = g.value(v, p + 1);
                // Double must match almost exactly; single is checked to about float accuracy,
                // relative to the value's size.
                const double tol = dbl ? 1e-12 : 2e-5 * (1 + std::abs(want[k]));
                ASSERT_NEAR(got, want[k], tol) << "point " << p + 1 << " variable " << v;
            }
            EXPECT_TRUE(no_tmp_left());
            // The report must announce the join and list blocks 2 and 3 for the second one, in its
            // fixed-width format.
            EXPECT_NE(r.console.find(" >>> Joining blocks:"), std::string::npos) << r.console;
            EXPECT_NE(r.console.find("         Block(     2)\n         Block(     3)\n"), std::string::npos)
                << r.console;
        }
}

// Two blocks of one 2 x 3 face each, in contact; block 2's face mirrored along j.
MultiBlockGrid two_touching(double w1, double w2, double gap = 0.0) {
    // Block 1 is 2 x 2 x 3 and block 2 is 3 x 2 x 3, with four variables and only Values8 set.
    // Block 2 starts at x = 1 + gap, so with gap 0 its face i = 1 lies on block 1's face i = 2.
    // Its y = 2 - j runs backwards, which puts block 1's (2, j, k) on block 2's (1, 3 - j, k). w
    // is the given base plus the 0-based point number over both blocks, so block 2's first point
    // has w2 + 12.
    MultiBlockGrid g = make_grid({{2, 2, 3, 1}, {3, 2, 3, 1}}, 4);
    long long p = 0;
    auto set = [&](int nI, int nJ, int nK, double x0, bool mirror, double w) {
        for (int k = 1; k <= nK; ++k)
            for (int j = 1; j <= nJ; ++j)
                for (int i = 1; i <= nI; ++i, ++p) {
                    const double y = mirror ? nJ - j : j - 1.0;
                    const std::array<double, 4> v{x0 + i - 1, y, k - 1.0, w + static_cast<double>(p)};
                    for (int c = 0; c < 4; ++c)
                        g.Values8[static_cast<std::size_t>(c + p * g.cap.dV)] = v[static_cast<std::size_t>(c)];
                }
    };
    set(2, 2, 3, 0.0, false, w1);
    set(3, 2, 3, 1.0 + gap, true, w2);
    return g;
}

TEST_F(GridTool, JoinedFacesShareTheirNodes) {
    struct Case {
        int style;
        double face_w;  // what the joined face holds of w (block 1's face point 2 + ...)
    };
    // Block 1's face (i = 2) point (j, k) is point 2 + 2 (j - 1) + 4 (k - 1) of the grid (0-based
    // 1 + ...), w = 100 + that; block 2's facing point is mirrored along j.
    for (const int style : {0, 1, 2, 3}) {
        SCOPED_TRACE(style);
        MultiBlockGrid g = two_touching(100.0, 1000.0);
        g.nU = 1;
        // One integer per point, set to that point's w, so the checks can tell which block each
        // joined point's integer came from.
        for (long long p = 0; p < 30; ++p) g.ValuesU[static_cast<std::size_t>(p)] = static_cast<int>(g.value(4, p + 1));
        // The grid as it was before the join; expected values are read from it by old point
        // number.
        const MultiBlockGrid before = g;
        const Ran r = run("join 0.0 " + std::to_string(style) + " 1 2 2 1\n", g);
        ASSERT_FALSE(r.failed) << r.console;
        ASSERT_EQ(g.nB, 1);
        EXPECT_EQ(g.nI[0], 4);
        EXPECT_EQ(g.nJ[0], 2);
        EXPECT_EQ(g.nK[0], 3);
        for (int k = 1; k <= 3; ++k)
            for (int j = 1; j <= 2; ++j) {
                // These are 1-based point numbers. p1 is block 1's face point, p2 the coinciding
                // point of block 2 after block 1's 12 points, and pj the joined (1, j, k). So pj +
                // 1 is on the joined face and pj + 3 is joined i = 4. For j = 1, k = 1: p1 = 2, p2
                // = 16, pj = 1.
                const long long p1 = 1 + 1 + 2 * (j - 1) + 4 * (k - 1);          // block 1 (2, j, k)
                const long long p2 = 12 + 1 + 3 * (2 - j) + 6 * (k - 1);         // block 2 (1, 3 - j, k)
                const long long pj = 1 + 4 * (j - 1) + 8 * (k - 1);               // joined (i, j, k) from i = 1
                const double w1 = before.value(4, p1), w2 = before.value(4, p2);
                // Styles 0 and 2 keep block 2's face, style 1 keeps block 1's, and style 3 takes
                // the mean. For j = 1, k = 1, w1 = 100 + 1 = 101 and w2 = 1000 + 15 = 1015, so
                // style 3 gives 558.
                const double face = style == 1 ? w1 : style == 3 ? 0.5 * (w1 + w2) : w2;
                EXPECT_EQ(g.value(4, pj + 1), face) << j << " " << k;
                // A face's integer values come from the face its real values came from; an
                // average keeps grid 2's.
                auto u = [&](long long p) { return g.ValuesU[static_cast<std::size_t>(p - 1)]; };
                EXPECT_EQ(u(pj + 1), static_cast<int>(style == 1 ? w1 : w2));
                // Off the face, joined i = 1 keeps block 1's (1, j, k) integer and joined i = 4
                // keeps block 2's (3, 3 - j, k), which is point p2 + 2.
                EXPECT_EQ(u(pj), static_cast<int>(before.value(4, p1 - 1)));
                EXPECT_EQ(u(pj + 3), static_cast<int>(before.value(4, p2 + 2)));
                // With no gap both faces share their coordinates, so x, y and z equal block 1's
                // whatever the style.
                for (int c = 1; c <= 3; ++c) EXPECT_EQ(g.value(c, pj + 1), before.value(c, p1));
                EXPECT_EQ(g.value(4, pj), before.value(4, p1 - 1));           // block 1 (1, j, k)
                EXPECT_EQ(g.value(4, pj + 3), before.value(4, p2 + 2));       // block 2 (3, 3 - j, k)
            }
    }
}

TEST_F(GridTool, JoinRefusals) {
    struct Case {
        const char* name;
        std::string line;
        double gap;
        int code;
        const char* text;
    };
    // Face codes 0, 7 and 9 and a short line stop with code 0 and only a console message. A block
    // past nB, faces further apart than eps (0.01 against 1e-6), style 4, and block 1's face 6
    // against block 2's face 1 set the codes shown.
    const std::vector<Case> cases = {
        {"face code 7", "join 0.0 0 1 7 2 1\n", 0.0, 0, "Join Case 1 unssupported = 7"},
        {"face code 9 of grid 2", "join 0.0 0 1 2 2 9\n", 0.0, 0, "Join Case 2 unssupported = 9"},
        {"face code 0", "join 0.0 0 1 0 2 1\n", 0.0, 0, "Join Case 1 unssupported = 0"},
        {"too few values", "join 0.0 0 1 2 2\n", 0.0, 0, "  Input-data error in \"cmd.txt\""},
        {"block beyond", "join 0.0 0 1 2 3 1\n", 0.0, 8046, " *** b1 OR b2 > nB) ***"},
        {"apart", "join 1.0E-6 0 1 2 2 1\n", 0.01, 8040, " *** Grids can not be joined ***"},
        {"style 4", "join 0.0 4 1 2 2 1\n", 0.0, 8040, " *** Joining Style =   4 not supported ***"},
        {"faces of other sizes", "join 0.0 0 1 6 2 1\n", 0.0, 8040, " *** Incompatible faces for block joining ***"},
    };
    // No refusal may merge the blocks or leave a temporary file behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MultiBlockGrid g = two_touching(100.0, 1000.0, c.gap);
        const Ran r = run(c.line, g);
        EXPECT_TRUE(r.failed);
        EXPECT_EQ(r.out.ErrCode, c.code);
        EXPECT_NE(r.console.find(c.text), std::string::npos) << r.console;
        EXPECT_EQ(g.nB, 2);
        EXPECT_TRUE(no_tmp_left());
    }
    // No contact test at all below -1e-13: blocks apart are joined.
    MultiBlockGrid g = two_touching(100.0, 1000.0, 0.5);
    // Joined anyway, into 2 + 3 - 1 = 4 i-planes, exactly as when the blocks touch.
    const Ran r = run("join -1.0E-12 0 1 2 2 1\n", g);
    EXPECT_FALSE(r.failed) << r.console;
    EXPECT_EQ(g.nI[0], 4);
}

TEST_F(GridTool, JoinAtTheLowFaceAndOntoItself) {
    // Block 2 joined by its low face i = 1 to block 1's high face: block 1 (grid 2) comes first.
    MultiBlockGrid g = two_touching(100.0, 1000.0);
    const MultiBlockGrid before = g;
    // Grid 1 is block 2 at its low face 1 and grid 2 is block 1 at its high face 2. Style 1 keeps
    // grid 1's face, and the joined name lists block 2 first.
    Ran r = run("join 0.0 1 2 1 1 2\n", g);
    ASSERT_FALSE(r.failed) << r.console;
    EXPECT_EQ(g.nI[0], 4);
    EXPECT_EQ(g.BlockNames[0], "Block02_+_Block01");
    // Grid 1's j runs as before: joined (4, j, k) is block 2's (3, j, k); (1, j, k) is block 1's
    // (1, 3 - j, k) since block 2 was mirrored.
    for (int k = 1; k <= 3; ++k)
        for (int j = 1; j <= 2; ++j) {
            const long long pj = 1 + 4 * (j - 1) + 8 * (k - 1);
            // Block 2's (3, j, k) is 1-based point 3 + 3 (j - 1) + 6 (k - 1) after block 1's 12
            // points.
            EXPECT_EQ(g.value(4, pj + 3), before.value(4, 12 + 3 + 3 * (j - 1) + 6 * (k - 1)));
            // Block 1's (1, 3 - j, k) is its point 1 + 2 (2 - j) + 4 (k - 1); for j = 1, k = 1
            // that is point 3.
            EXPECT_EQ(g.value(4, pj), before.value(4, 1 + 2 * (2 - j) + 4 * (k - 1)));
        }
    // One block's two i faces averaged: it keeps its counts and its name.
    MultiBlockGrid h = make_grid({{3, 2, 2, 1}}, 2);
    h.BlockNames[0] = "ring";
    const MultiBlockGrid h0 = h;
    r = run("join -1.0 3 1 1 1 2\n", h);
    ASSERT_FALSE(r.failed) << r.console;
    EXPECT_EQ(h.nB, 1);
    EXPECT_EQ(h.nI[0], 3);
    EXPECT_EQ(h.nJ[0], 2);
    EXPECT_EQ(h.nK[0], 2);
    EXPECT_EQ(h.BlockNames[0], "ring");
    // q runs over the first point of each i row (1, 4, 7, 10). q + 2 is the row's last point, and
    // q + 1 is its middle point, which lies on neither face.
    for (long long q = 1; q <= 12; q += 3) {
        const double avg = 0.5 * (h0.value(1, q) + h0.value(1, q + 2));
        EXPECT_DOUBLE_EQ(h.value(1, q), avg);
        EXPECT_DOUBLE_EQ(h.value(1, q + 2), avg);
        EXPECT_EQ(h.value(1, q + 1), h0.value(1, q + 1));
    }
}

TEST_F(GridTool, JoinOfBlocksWithTimeLevels) {
    // A 2 x 2 and B 3 x 2, A's face i = 2 on B's face i = 1 at every level, a block C between them
    // and a block D after; levels of one block beyond the other's are dropped. The integer values
    // are the w values and must stay with their points.
    struct Case {
        int mA, mB;
        bool b_first;
    };
    // Equal and unequal level counts, with A first or B first, each run in both precisions and
    // with both work sizes: 24 runs in all.
    const std::vector<Case> cases = {{2, 2, false}, {2, 2, true}, {2, 3, false},
                                     {3, 2, false}, {2, 3, true}, {3, 2, true}};
    for (const Case& c : cases)
        for (const bool dbl : {true, false})
            for (const int work : {1000, 10}) {
                SCOPED_TRACE(::testing::Message() << "levels " << c.mA << " " << c.mB << (c.b_first ? ", B first" : "")
                                                  << (dbl ? ", double" : ", single") << ", work " << work);
                const BlockSize A{2, 2, 1, c.mA}, B{3, 2, 1, c.mB}, one{1, 1, 1, 1};
                // One one-point block sits between the pair and another after it; both must come
                // through the join with their values.
                MultiBlockGrid g = c.b_first ? make_grid({B, one, A, one}, 4) : make_grid({A, one, B, one}, 4);
                g.LogDouble = dbl;
                g.nU = 1;
                // nA and nBp are the point counts of A (4 per level) and B (6 per level). pA and
                // pB are the 0-based first points of A and B in either order, which leaves the
                // middle one-point block at nA or nBp.
                const long long nA = 4LL * c.mA, nBp = 6LL * c.mB;
                const long long pA = c.b_first ? nBp + 1 : 0, pB = c.b_first ? 0 : nA + 1;
                // Writes one point in both precisions and stores int(w) as its integer.
                auto put = [&](long long p, std::array<double, 4> v) {
                    for (int k = 0; k < 4; ++k) {
                        g.Values8[static_cast<std::size_t>(p * g.cap.dV + k)] = v[static_cast<std::size_t>(k)];
                        g.Values4[static_cast<std::size_t>(p * g.cap.dV + k)] =
                            static_cast<float>(v[static_cast<std::size_t>(k)]);
                    }
                    g.ValuesU[static_cast<std::size_t>(p)] = static_cast<int>(v[3]);
                };
                // Fills a block level by level, i fastest, with w = 1000 x0 + 100 m + 10 j + i. So
                // B's (1, 2, 1) has w = 1121, while A's values stay below 1000.
                auto set = [&](long long first, int nI, int nM, double x0) {
                    for (int m = 1; m <= nM; ++m)
                        for (int j = 1; j <= 2; ++j)
                            for (int i = 1; i <= nI; ++i)
                                put(first + (i - 1) + nI * (j - 1) + 2LL * nI * (m - 1),
                                    {x0 + i - 1, j - 1.0, 0.0, 1000.0 * x0 + 100.0 * m + 10.0 * j + i});
                };
                set(pA, 2, c.mA, 0.0);
                set(pB, 3, c.mB, 1.0);
                put(c.b_first ? nBp : nA, {50.0, 50.0, 50.0, 7777.0});
                put(nA + nBp + 1, {60.0, 60.0, 60.0, 8888.0});
                // In both orders A is grid 1 by its face 2 and B is grid 2 by its face 1; style 0
                // keeps B's face.
                const Ran r = run(c.b_first ? "join 0.0 0 3 2 1 1\n" : "join 0.0 0 1 2 3 1\n", g, work);
                ASSERT_FALSE(r.failed) << r.console;
                // Only the levels both blocks have, min(mA, mB), survive the join.
                const int mm = std::min(c.mA, c.mB);
                ASSERT_EQ(g.nB, 3);
                EXPECT_EQ((std::array<int, 4>{g.nI[0], g.nJ[0], g.nK[0], g.nM[0]}),
                          (std::array<int, 4>{4, 2, 1, mm}));
                EXPECT_EQ(g.nI[1] * g.nI[2], 1);
                EXPECT_EQ(dbl ? g.nIJKMd : g.nIJKMs, 8 * mm + 2);
                for (int m = 1; m <= mm; ++m)
                    for (int j = 1; j <= 2; ++j)
                        for (int i = 1; i <= 4; ++i) {
                            const long long p = i + 4LL * (j - 1) + 8LL * (m - 1);
                            // Joined i = 1 is A's (1, j, m); i = 2 to 4 are B's (i - 1, j, m), the
                            // shared face included. For m = 2, j = 1, i = 3 that gives 1000 + 200
                            // + 10 + 2 = 1212.
                            const double want =
                                i == 1 ? 100.0 * m + 10.0 * j + 1 : 1000.0 + 100.0 * m + 10.0 * j + (i - 1);
                            EXPECT_EQ(g.value(4, p), want) << i << " " << j << " " << m;
                            EXPECT_EQ(g.value(1, p), i - 1.0);
                            EXPECT_EQ(g.ValuesU[static_cast<std::size_t>(p - 1)], static_cast<int>(want));
                        }
                // Whichever block came first, the one-point blocks follow the joined block's 8 mm
                // points in their old order, 7777 before 8888.
                EXPECT_EQ(g.value(4, 8LL * mm + 1), 7777.0);
                EXPECT_EQ(g.value(4, 8LL * mm + 2), 8888.0);
                EXPECT_EQ(g.ValuesU[static_cast<std::size_t>(8 * mm)], 7777);
                EXPECT_EQ(g.ValuesU[static_cast<std::size_t>(8 * mm + 1)], 8888);
                EXPECT_TRUE(no_tmp_left());
            }
    // Two variables only (x, y): the integer values still follow their points.
    MultiBlockGrid g = make_grid({{2, 2, 1, 1}, {3, 2, 1, 1}}, 2);
    g.nU = 1;
    for (long long p = 0; p < 10; ++p) {
        const bool a = p < 4;
        const long long q = a ? p : p - 4;
        const int nI = a ? 2 : 3;
        g.Values8[static_cast<std::size_t>(p * g.cap.dV)] = (a ? 0.0 : 1.0) + static_cast<double>(q % nI);
        g.Values8[static_cast<std::size_t>(p * g.cap.dV + 1)] = static_cast<double>(q / nI);
        g.ValuesU[static_cast<std::size_t>(p)] = static_cast<int>(100 * (a ? 1 : 2) + q);
    }
    const Ran r = run("join 0.0 0 1 2 2 1\n", g);
    ASSERT_FALSE(r.failed) << r.console;
    // Rows j = 1 and j = 2 of the joined block: block 1's (1, j), then block 2's three points. The
    // shared point takes block 2's integer, 200 and 203 rather than 101 and 103.
    EXPECT_EQ((std::vector<int>(g.ValuesU.begin(), g.ValuesU.begin() + 8)),
              (std::vector<int>{100, 200, 201, 202, 102, 203, 204, 205}));
}

TEST_F(GridTool, SwapAndInvLines) {
    struct Case {
        const char* name;
        std::string line;
        bool failed;
        int code;
        std::array<int, 3> nI;  // after the line
    };
    // Blocks are 2 x 3, 3 x 4 and 4 x 5. A number glued to the keyword selects blocks: none means
    // every block, 0 the last, -1 the one before, 3 block 3. Swap ij exchanges nI and nJ, so only
    // the selected blocks' nI changes. Swap3 ij jk applies both swaps in turn, leaving block 3 at
    // nI 5. A number after a blank, a block past nB, a repeated word and Inv of block 0 are
    // refused.
    const std::vector<Case> cases = {
        {"every block", "Swap ij\n", false, 0, {3, 4, 5}},
        {"the last block", "Swap0 ij\n", false, 0, {2, 3, 5}},
        {"the one before", "swap-1 ij\n", false, 0, {2, 4, 4}},
        {"a word of blanks after the keyword", "Swap 2 ij\n", true, 8035, {2, 3, 4}},
        {"commands in turn", "Swap3 ij jk\n", false, 0, {2, 3, 5}},
        {"beyond the blocks", "Swap4 ij\n", true, 0, {2, 3, 4}},
        {"inversions of block 2", "inv_i INV_K 2\n", false, 0, {2, 3, 4}},
        {"a leftover word", "Inv_i Inv_i 2\n", true, 0, {2, 3, 4}},
        {"block 0", "Inv_i 0\n", true, 0, {2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MultiBlockGrid g = make_grid({{2, 3, 1, 1}, {3, 4, 1, 1}, {4, 5, 1, 1}}, 3);
        // Work size 10, so each line runs through the temporary files.
        const Ran r = run(c.line, g, 10);
        EXPECT_EQ(r.failed, c.failed) << r.console;
        EXPECT_EQ(r.out.ErrCode, c.code);
        EXPECT_EQ((std::array<int, 3>{g.nI[0], g.nI[1], g.nI[2]}), c.nI);
        EXPECT_TRUE(no_tmp_left());
    }
    // inv_i INV_K 2 reversed i (and k, of one plane) of block 2 only.
    MultiBlockGrid g = make_grid({{2, 3, 1, 1}, {3, 4, 1, 1}, {4, 5, 1, 1}}, 3);
    const MultiBlockGrid g0 = g;
    ASSERT_FALSE(run("inv_i INV_K 2\n", g).failed);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(g.value(2, 7 + 3 * j + i), g0.value(2, 7 + 3 * j + (2 - i)));
    // Block 1 is untouched.
    EXPECT_EQ(g.value(1, 1), g0.value(1, 1));
    // The integer values move with their points.
    MultiBlockGrid h = make_grid({{2, 3, 1, 1}}, 3);
    h.nU = 1;
    for (int p = 0; p < 6; ++p) h.ValuesU[static_cast<std::size_t>(p)] = 10 * p;
    ASSERT_FALSE(run("Swap ij\n", h).failed);
    EXPECT_EQ(h.ValuesU[1], 20);  // new (2, 1) is old (1, 2)
    EXPECT_EQ(h.value(1, 2), 10.0 + 0.1 * 3 + 1.0 / 3.0);
}

TEST_F(GridTool, TimeWindow) {
    struct Case {
        const char* name;
        std::vector<std::array<int, 2>> blocks;  // nK, nM per block (1 x 1 points a level)
        std::string data;
        int levels;      // kept per block
        int first;       // the level kept first (old numbering)
        int step;
        const char* report;
    };
    // Each block has one point per level, with levels along k, or along m when nM > 1. 100 to 1000
    // by 10 keeps (1000 - 100) / 10 + 1 = 91 levels. 0 0 0 reports block 1's 30 levels, but each
    // block keeps 20, the shorter block's count. An end of -10 counts back from block 1's 100 to
    // 90 and 50 are kept; with a block 1 of 50 it keeps 40. A step of 25 in a window of 10 keeps
    // level 1 alone, and a start past level 50 keeps level 50.
    const std::vector<Case> cases = {
        {"window with a step", {{2000, 1}}, "100,1000,10\n", 91, 100, 10, "  TimeIni,TimeEnd,dTime  100 1000   10"},
        {"all levels", {{30, 1}, {20, 1}}, "0 0 0\n", 20, 1, 1, "  TimeIni,TimeEnd,dTime    1   30    1"},
        {"back from block 1", {{100, 1}, {50, 1}}, "0,-10,0\n", 50, 1, 1, "  TimeIni,TimeEnd,dTime    1   90    1"},
        {"back from a short block 1", {{50, 1}, {100, 1}}, "0,-10,0\n", 40, 1, 1, ""},
        {"step beyond the window", {{10, 1}}, "! the window\n1,10,25\n", 1, 1, 10, ""},
        {"first level beyond the blocks", {{50, 1}}, "80,0,1\n", 1, 50, 1, ""},
        {"levels in m", {{1, 20}, {1, 20}}, "5,8,1\n", 4, 5, 1, ""},
        {"nothing after the keyword", {{6, 1}}, "", 6, 1, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MultiBlockGrid g = [&] {
            if (c.blocks.size() == 1)
                return make_grid({{1, 1, c.blocks[0][0], c.blocks[0][1]}}, 2);
            return make_grid({{1, 1, c.blocks[0][0], c.blocks[0][1]}, {1, 1, c.blocks[1][0], c.blocks[1][1]}}, 2);
        }();
        const MultiBlockGrid g0 = g;
        const Ran r = run("time\n" + c.data, g, 1000, true);
        ASSERT_FALSE(r.failed) << r.console;
        // w counts kept points 1-based over all blocks, and P counts the old points before block
        // b. So a block's kept level l is old point P + first + l step; with the step case, l = 2
        // is old point 120.
        long long w = 1, P = 0;
        for (std::size_t b = 0; b < c.blocks.size(); ++b) {
            const bool in_m = c.blocks[b][1] > 1;
            EXPECT_EQ(in_m ? g.nM[b] : g.nK[b], c.levels);
            EXPECT_EQ(in_m ? g.nK[b] : g.nM[b], 1);
            for (int l = 0; l < c.levels; ++l, ++w)
                EXPECT_EQ(g.value(1, w), g0.value(1, P + c.first + l * c.step)) << "block " << b + 1 << " level " << l;
            P += c.blocks[b][0] * c.blocks[b][1];
        }
        // Each block now holds exactly levels points, so the total in double precision is w - 1.
        EXPECT_EQ(g.nIJKMd, w - 1);
        if (*c.report) {
            EXPECT_NE(r.console.find(c.report), std::string::npos) << r.console;
        }
    }
    // An end below the start is refused, and all 20 levels are left.
    MultiBlockGrid g = make_grid({{1, 1, 20, 1}}, 2);
    const Ran r = run("time\n10 5 1\n", g);
    EXPECT_TRUE(r.failed);
    EXPECT_NE(r.console.find("         TimeEnd<TimeIni"), std::string::npos) << r.console;
    EXPECT_EQ(g.nK[0], 20);
}

TEST_F(GridTool, BlockLinesMayEndEarlyButNotRunOver) {
    // A zer line of one tolerance: the planes left out are 0, the other tolerances 0 (no zeroing).
    MultiBlockGrid g = make_grid({{2, 2, 1, 1}}, 3);
    // Variable 1 takes 0, 0.01, 0.02 and 0.03 at the four points; only the first two are within
    // the 0.015 tolerance.
    for (long long p = 0; p < 4; ++p) g.Values8[static_cast<std::size_t>(p * g.cap.dV)] = 0.01 * static_cast<double>(p);
    const MultiBlockGrid g0 = g;
    Ran r = run("zer\n1 0.015\n.\n", g);
    ASSERT_FALSE(r.failed) << r.console;
    EXPECT_EQ(g.value(1, 1), 0.0);
    EXPECT_EQ(g.value(1, 2), 0.0);
    EXPECT_EQ(g.value(1, 3), 0.02);
    EXPECT_EQ(g.value(2, 1), g0.value(2, 1));
    // A dxyz line of one value shifts x alone.
    r = run("dxyz\n0 2.5\n.\n", g);
    ASSERT_FALSE(r.failed) << r.console;
    EXPECT_EQ(g.value(1, 3), 2.52);
    EXPECT_EQ(g.value(2, 3), g0.value(2, 3));
    // Ten values on an rxyz line, a real where an integer belongs: input errors.
    for (const char* bad : {"rxyz\n1 3 1 2 0 0 90 0 0 0 7\n.\n", "rxyz\n1 3.5 1 2 0 0 90 0 0 0\n.\n"}) {
        r = run(bad, g);
        EXPECT_TRUE(r.failed) << bad;
        EXPECT_NE(r.console.find("  Input-data error in \"cmd.txt\""), std::string::npos) << r.console;
    }
}

TEST_F(GridTool, HelpTexts) {
    MultiBlockGrid g = make_grid({{2, 2, 1, 1}}, 3);
    Ran r = run("Help\n", g);
    ASSERT_FALSE(r.failed) << r.console;
    EXPECT_NE(r.console.find(" \"Grid Manipulation\" available options:"), std::string::npos);
    // Counts lines of one blank and 61 dashes; adding 62 moves the search past each match's blank
    // and dashes.
    std::size_t blocks = 0;
    for (std::size_t at = 0; (at = r.console.find(" " + std::string(61, '-') + "\n", at)) != std::string::npos;
         at += 62)
        ++blocks;
    // 38 such lines in the full list, twice 19.
    EXPECT_EQ(blocks, 2u * 19);
    // A topic in any case shows just that entry: join's heading and syntax line are printed, the
    // Time entry is not.
    r = run("hELP JOIN\n", g);
    ASSERT_FALSE(r.failed);
    EXPECT_NE(r.console.find(" **19* join"), std::string::npos);
    EXPECT_NE(r.console.find(" join  eps, JnStyle, b1,Case1,b2,Case2"), std::string::npos);
    EXPECT_EQ(r.console.find(" **1* \"Time\" ==> k"), std::string::npos);
    // An unknown topic fails without an error code and echoes its line after the message.
    r = run("Help nothing\n", g);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.out.ErrCode, 0);
    EXPECT_NE(r.console.find("*** Help option not supported ***\nHelp nothing\n"), std::string::npos) << r.console;
}

}  // namespace
}  // namespace zeview::grid
