// gridman_test.cpp: the grid tool run from command files: transforms, selection
// and block removal against numpy on the same arrays, the entry checks and
// keyword rules, Save, and the block-number lists.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "lib/grid/grid.hpp"
#include "lib/grid/grid_fixture.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"

namespace zeview::grid {
namespace {

using test::make_grid;

using test::kUnits;

// Units 21, 22 and 23, every option allowed, and 40 for all five work sizes; callers change single
// fields before a run.
GridManRequest request(const std::string& file) {
    GridManRequest rq;
    rq.io5 = 21;
    rq.io6 = 22;
    rq.io7 = 23;
    rq.FlagType_ALL = true;
    rq.InpFile = file;
    rq.dvaluesc = rq.dvaluesi = rq.dvaluesl = rq.dvalues4 = rq.dvalues8 = 40;
    return rq;
}

using test::Ran;

// The command file is written in the given directory and named by full path, since these tests
// leave the working directory as it is. Unit 6 is captured around the call.
Ran run(const std::string& commands, MultiBlockGrid& g, GridManRequest rq, const std::string& dir) {
    const std::string file = dir + "/cmd.txt";
    testing::spit(file, commands);
    rq.InpFile = file;
    Ran r;
    core::UnitCapture unit6(6);
    r.failed = GridManipulation(kUnits, rq, g, r.out, r.nErr);
    r.console = unit6.text();
    return r;
}

// Three blocks of 2 x 3, 3 x 2 and 2 x 2 points, 16 in all; nSkip = 1 passes over the title line.
// not_outblock 2 removes the middle block, leaving 6 + 4 = 10 points, the 40 numbers the reference
// script prints. Shifts, zeroing, rotations, lrgXYZ and outvar run before Save writes out.xyz.
TEST(GridManipulation, CommandFileAgreesWithNumpy) {
    testing::TempDir dir;
    MultiBlockGrid g = make_grid({{2, 3, 1, 1}, {3, 2, 1, 1}, {2, 2, 1, 1}}, 4);
    const std::string out = dir.file("out.xyz");
    const Ran r = run(
        "Conversion of the test grid\n"
        "dxyz\n"
        "1:2  1.5, -2.0, 0.25\n"
        "! the last block's fourth variable\n"
        "0  0.0 0.0 0.0 7.0\n"
        ".\n"
        "ZER\n"
        "1  0.15 0.15 -1.0  12.0 18.5 0.0\n"
        ".\n"
        "rxyz\n"
        "1  1 2 3  30.0 0.0 45.0  0.5 0.5 0.0\n"
        "3  -3 1 2  0.2 0.0 0.7  1.0 0.0 0.0\n"
        ". end of rotations\n"
        "lrgXYZ\n"
        "40.0\n"
        "outvar\n"
        "4,0,1,3\n"
        "not_outblock\n"
        "2\n"
        "Save\n"
        "fp3d\n" +
            out + "\n.end.\nSave\n",
        g,
        [] {
            GridManRequest rq = request("");
            rq.nSkip = 1;
            return rq;
        }(),
        dir.path.string());
    ASSERT_FALSE(r.failed) << r.console;
    EXPECT_EQ(r.out.ErrCode, 0);
    EXPECT_EQ(r.out.nBo, 2);
    EXPECT_EQ(r.out.nVo, 0 + 4);  // the last pass (Save) resets it
    EXPECT_EQ(g.nB, 2);
    // The old third block, 2 x 2, is now in the second slot.
    EXPECT_EQ(g.nI[1], 2);
    EXPECT_EQ(g.nJ[1], 2);
    EXPECT_EQ(g.nI[2], 0);
    // Seven entries are flagged read, one for each of the seven options the file uses; entry 1
    // stays false.
    for (const int k : {6, 7, 8, 2, 9, 10, 15}) EXPECT_TRUE(r.out.FlagType_READ[static_cast<std::size_t>(k - 1)]) << k;
    EXPECT_FALSE(r.out.FlagType_READ[0]);
    EXPECT_TRUE(std::filesystem::exists(out));

    const testing::RunResult py = testing::run_program(
        ZEVIEW_PYTHON, {std::string(ZEVIEW_TEST_DATA) + "/../lib/grid/gridman_ref.py"}, "", "", {});
    ASSERT_EQ(py.code, 0) << py.out << py.err;
    std::istringstream in(py.out);
    std::vector<double> want;
    // The script prints four values per point in point order; they are read until the stream ends.
    for (double x; in >> x;) want.push_back(x);
    ASSERT_EQ(want.size(), 40u);
    for (long long p = 0; p < 10; ++p)
        for (int v = 1; v <= 4; ++v) {
            const double w = want[static_cast<std::size_t>(p * 4 + v - 1)];
            EXPECT_NEAR(g.Values8[static_cast<std::size_t>(v - 1 + p * g.cap.dV)], w, 1e-12 * (1 + std::abs(w)))
                << "point " << p + 1 << " variable " << v;
        }
}

TEST(GridManipulation, EntryChecksKeywordsAndEnds) {
    struct Case {
        const char* name;
        std::string commands;
        void (*setup)(GridManRequest&);
        bool failed;
        int code;
        const char* text;  // in the console ("" for none)
    };
    // Entry checks refuse the run before any command, with the codes shown. A missing file gives
    // 8000 and a skip past the file's end 8001. A blank, unknown, disallowed or out-of-range
    // keyword gives 8004. end without its dots is refused, while .END. in capitals with blanks
    // ends the file, so the nonsense line after it is never read. Errors inside a line set code 0.
    const std::vector<Case> cases = {
        {"flag count", "", [](GridManRequest& r) { r.FlagType_N = 20; }, true, 8010, "FlagType_N > FlagType_DIM"},
        {"io6", "", [](GridManRequest& r) { r.io6 = 6; }, true, 8006, " *** Wrong io =   6 ***"},
        {"io5 = io7", "", [](GridManRequest& r) { r.io7 = r.io5; }, true, 8039, " *** Wrong io => io5== io7  21 ***"},
        {"dvaluesi", "", [](GridManRequest& r) { r.dvaluesi = 9; }, true, 8020, "     dvaluesi =       9"},
        {"double grid, small dvalues4", "", [](GridManRequest& r) { r.dvalues4 = 1; }, false, 0, ""},
        {"missing file", "", [](GridManRequest& r) { r.InpFile = "/nonexistent/cmd"; }, true, 8000, "Error Opening"},
        {"short skip", "one\n", [](GridManRequest& r) { r.nSkip = 2; }, true, 8001, "Error Reading"},
        {"exact skip", "one\ntwo\n", [](GridManRequest& r) { r.nSkip = 2; }, false, 0, ""},
        {"blank option", "\n", nullptr, true, 8004, " *** >>> Flag: \"\" not supported ***"},
        {"Save and a word", "Save now\n", nullptr, true, 8004, "\"Save now\" not supported"},
        {"end without points", "end\n", nullptr, true, 8004, "\"end\" not supported"},
        {"upper-case end", "  .END.  \nnonsense\n", nullptr, false, 0, ""},
        {"not allowed", "dxyz\n1 1.0\n.\n",
         [](GridManRequest& r) {
             r.FlagType_ALL = false;
             // Of the 19 entries only index 6, the seventh option, is off, and that is what turns
             // dxyz away.
             r.FlagType_OK.assign(19, true);
             r.FlagType_OK[6] = false;
         },
         true, 8004, "\"dxyz\" not supported"},
        {"beyond FlagType_N", "outvar\n1 2\n", [](GridManRequest& r) { r.FlagType_N = 8; }, true, 8004,
         "not supported"},
        {"bad sequence", "rxyz\n1 1 2 2 0.0 0.0 0.0 0.0 0.0 0.0\n.\n", nullptr, true, 8053, "Fun.EulerRotate1()"},
        {"bad block field", "dxyz\n1:2:3 1.0\n.\n", nullptr, true, 0, "  Input-data error in"},
        {"repeated position", "outvar\n3, 3, 1\n", nullptr, true, 8003, "Repeated indices"},
        {"too many positions", "outvar\n1 2 3 4 5\n", nullptr, true, 8002, "nVar"},
        {"Save without name", "Save\nfp3d\n", nullptr, true, 0, "Error reading Out File Name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDir dir;
        MultiBlockGrid g = make_grid({{2, 2, 1, 1}, {2, 1, 1, 1}}, 3);
        const MultiBlockGrid before = g;
        GridManRequest rq = request("");
        if (c.setup) c.setup(rq);
        const std::string file = dir.file("cmd.txt");
        testing::spit(file, c.commands);
        // An empty InpFile means the case's own written file; the missing-file case keeps its own
        // path.
        if (rq.InpFile.empty()) rq.InpFile = file;
        Ran r;
        core::UnitCapture unit6(6);
        r.failed = GridManipulation(kUnits, rq, g, r.out, r.nErr);
        r.console = unit6.text();
        EXPECT_EQ(r.failed, c.failed) << r.console;
        EXPECT_EQ(r.out.ErrCode, c.code) << r.console;
        if (*c.text) {
            EXPECT_NE(r.console.find(c.text), std::string::npos) << r.console;
        }
        // Every refusal with a code also names GridManipulation in its stamp.
        if (c.failed && c.code != 0) {
            EXPECT_NE(r.console.find(", in Fun.\"GridManipulation\""), std::string::npos) << r.console;
        }
        // The successful cases run no command that changes values, so the grid must be exactly as
        // before.
        if (!c.failed) {
            EXPECT_EQ(g.Values8, before.Values8);
        }
        // io5 must be closed again, whatever the outcome.
        EXPECT_FALSE(core::is_open(rq.io5));
    }
}

TEST(GridManipulation, OutvarOrders) {
    struct Case {
        const char* line;
        int nV, nVo;
        std::vector<int> from;  // input variable at each output position, 0 for a zero
    };
    // Each number is the output position of the input variable in that place; 0 or a negative
    // number drops it. The kept variables are packed in the order of their positions and the rest
    // are zeroed. For 4,0,1,3: variable 3 has position 1, variable 4 position 3 and variable 1
    // position 4. That gives 3, 4, 1 and a zero, with nVo = 3.
    const std::vector<Case> cases = {{"4,0,1,3", 4, 3, {3, 4, 1, 0}}, {"2,1", 5, 2, {2, 1, 0, 0, 0}},
                                     {"1,2,3", 3, 3, {1, 2, 3}},      {"0,0,0", 3, 0, {0, 0, 0}},
                                     {"-2, 1", 3, 1, {2, 0, 0}},      {"2.6, 1", 3, 2, {2, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        testing::TempDir dir;
        // Four points over two blocks, each checked at every output position.
        MultiBlockGrid g = make_grid({{2, 1, 1, 1}, {1, 2, 1, 1}}, c.nV);
        const Ran r = run(std::string("outvar\n") + c.line + "\n", g, request(""), dir.path.string());
        ASSERT_FALSE(r.failed) << r.console;
        EXPECT_EQ(r.out.nVo, c.nVo);
        for (long long p = 0; p < 4; ++p)
            for (int o = 1; o <= c.nV; ++o) {
                const int v = c.from[static_cast<std::size_t>(o - 1)];
                EXPECT_EQ(g.Values8[static_cast<std::size_t>(o - 1 + p * g.cap.dV)],
                          v ? test::grid_value(v, p + 1) : 0.0)
                    << p << " " << o;
            }
    }
}

TEST(GridManipulation, ReferenceNode) {
    testing::TempDir dir;
    // Two blocks of two time levels; x of every level taken relative to node (2, 1) of block 1.
    MultiBlockGrid g = make_grid({{3, 2, 1, 2}, {2, 2, 1, 2}}, 3);
    g.BlockNames[0] = "Hull";
    GridManRequest rq = request("");
    rq.ReportON = true;
    Ran r = run("ref\n\"Hull\", 2, 1, YES, no, NO\n", g, rq, dir.path.string());
    ASSERT_FALSE(r.failed) << r.console;
    EXPECT_NE(r.console.find("         Block(    1): Hull, Node i,j =     2,    1"), std::string::npos) << r.console;
    // The 1-based level of point p: block 1 has 6 points per level, and block 2 has 4 per level
    // from point 13.
    auto level_of = [](long long p) { return p <= 12 ? (p - 1) / 6 + 1 : (p - 13) / 4 + 1; };
    for (long long p = 1; p <= 20; ++p) {
        // The reference node is block 1's (2, 1) at the same level, point 2 or 8; block 2's points
        // use the node of their own level.
        const long long ref = (level_of(p) - 1) * 6 + 2;
        const auto at = static_cast<std::size_t>((p - 1) * g.cap.dV);
        // x becomes the difference from the node's x, and the node itself gets exactly 0. y stays
        // as it was, since the second field is no.
        EXPECT_DOUBLE_EQ(g.Values8[at], p == ref ? 0.0 : test::grid_value(1, p) - test::grid_value(1, ref)) << p;
        EXPECT_EQ(g.Values8[at + 1], test::grid_value(2, p)) << p;
    }
    struct Bad {
        const char* line;
        int code;
        const char* text;
    };
    // Block numbers outside 1 to nB give 8033. An unknown name, a word other than yes or no, a
    // non-integer index and a node outside block 2's 2 x 2 points give code 0. None may change a
    // value.
    for (const Bad& b :
         {Bad{"0 1 1 yes no no", 8033, " *** <>(0 < b_ref <= nB) ***"},
          Bad{"3 1 1 yes no no", 8033, "     b_ref =     3"},
          Bad{"Deck 1 1 yes no no", 0, "<*> BLOCK NAME NOT FOUND: \"Deck\""},
          Bad{"1 1 1 yes maybe no", 0, "  Data set \"xyz_fix(:)\""}, Bad{"1 1 x yes no no", 0, "  Input-data error in"},
          Bad{"2 3 1 yes no no", 0, "ERR??? - ref: node"}}) {
        SCOPED_TRACE(b.line);
        MultiBlockGrid h = make_grid({{3, 2, 1, 2}, {2, 2, 1, 2}}, 3);
        const auto before = h.Values8;
        r = run(std::string("ref\n") + b.line + "\n", h, request(""), dir.path.string());
        EXPECT_TRUE(r.failed);
        EXPECT_EQ(r.out.ErrCode, b.code);
        EXPECT_NE(r.console.find(b.text), std::string::npos) << r.console;
        EXPECT_EQ(h.Values8, before);
    }
    // Three NO fields: nothing moves and nothing is reported.
    MultiBlockGrid h = make_grid({{3, 2, 1, 2}}, 3);
    const auto before = h.Values8;
    r = run("ref\n1 2 1 no no no\n", h, rq, dir.path.string());
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(h.Values8, before);
    EXPECT_EQ(r.console.find("Reference Node ON:"), std::string::npos);
}

TEST(GridManipulation, RenameVarEndsTheRun) {
    testing::TempDir dir;
    MultiBlockGrid g = make_grid({{2, 2, 1, 1}}, 3);
    const auto before = g.Values8;
    GridManRequest rq = request("");
    testing::spit(dir.file("cmd.txt"), "RenameVar x y\ndxyz\n1 5.0\n.\n");
    rq.InpFile = dir.file("cmd.txt");
    GridManResult out;
    int nErr = 0;
    core::UnitCapture unit6(6);
    // RenameVar prints its notice and stops the run by throwing core::RunStop before the dxyz line
    // is applied, so the values stay put. The test closes io5 itself afterwards.
    EXPECT_THROW(GridManipulation(kUnits, rq, g, out, nErr), core::RunStop);
    EXPECT_NE(unit6.text().find("Flag \"RenameVar\" NOT TESTED YET"), std::string::npos) << unit6.text();
    EXPECT_EQ(g.Values8, before);
    core::close(rq.io5);
}

TEST(GridManipulation, Scales) {
    testing::TempDir dir;
    // Eleven one-point blocks with three variables, so block b's point is point b and factor()
    // reads the scale applied to each variable.
    auto eleven = [] {
        return make_grid({{1, 1, 1, 1},
                          {1, 1, 1, 1},
                          {1, 1, 1, 1},
                          {1, 1, 1, 1},
                          {1, 1, 1, 1},
                          {1, 1, 1, 1},
                          {1, 1, 1, 1},
                          {1, 1, 1, 1},
                          {1, 1, 1, 1},
                          {1, 1, 1, 1},
                          {1, 1, 1, 1}},
                         3);
    };
    auto factor = [](const MultiBlockGrid& g, int b, int v) {
        return g.Values8[static_cast<std::size_t>(v - 1 + (b - 1) * g.cap.dV)] / test::grid_value(v, b);
    };
    struct Case {
        const char* lines;
        std::vector<std::array<double, 3>> want;  // per block (the last entry repeats)
    };
    // A trailing colon on a block number takes that block and every later one; on a factor it
    // takes every later variable. A leading / divides, and a line with no block field applies to
    // all blocks. A later line replaces earlier factors only for the variables it gives: block 5
    // gets 1/3 twice but keeps 4 for z. -3 of 11 blocks is block 8, scaled by 8 in all three
    // variables.
    const std::vector<Case> cases = {
        {"2.0:\n.\n", {{2, 2, 2}}},
        {"/4.0\n.\n", {{0.25, 1, 1}}},
        {"1: /4.0, 3.0 *4.0 5.0\n5 /3.0 /3.0\n-3 8.0:\n.\n",
         {{0.25, 3, 4},
          {0.25, 3, 4},
          {0.25, 3, 4},
          {0.25, 3, 4},
          {1 / 3.0, 1 / 3.0, 4},
          {0.25, 3, 4},
          {0.25, 3, 4},
          {8, 8, 8},
          {0.25, 3, 4}}},
        {"2 12.5\n.\n", {{1, 1, 1}, {12.5, 1, 1}, {1, 1, 1}}},
        {".\n", {{1, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        MultiBlockGrid g = eleven();
        const Ran r = run(std::string("Scales\n") + c.lines, g, request(""), dir.path.string());
        ASSERT_FALSE(r.failed) << r.console;
        for (int b = 1; b <= 11; ++b) {
            const auto& w = c.want[std::min<std::size_t>(static_cast<std::size_t>(b - 1), c.want.size() - 1)];
            for (int v = 1; v <= 3; ++v)
                EXPECT_NEAR(factor(g, b, v), w[static_cast<std::size_t>(v - 1)], 1e-12) << b << v;
        }
    }
    // Zero divisors, the line "2 2", a blank line, and a block with no factor are all input errors
    // with code 0 that leave the values as they were.
    for (const char* bad : {"/0.0\n.\n", "1 /0.0\n.\n", "2 2\n.\n", "\n", "1\n.\n"}) {
        SCOPED_TRACE(bad);
        MultiBlockGrid g = eleven();
        const auto before = g.Values8;
        const Ran r = run(std::string("scale\n") + bad, g, request(""), dir.path.string());
        EXPECT_TRUE(r.failed);
        EXPECT_EQ(r.out.ErrCode, 0);
        EXPECT_NE(r.console.find("  Input-data error in"), std::string::npos) << r.console;
        EXPECT_EQ(g.Values8, before);
    }
    // The two zero-divisor forms print different notes: one for a factor over all blocks, and one
    // naming block 3 and variable 1.
    MultiBlockGrid g = eleven();
    Ran r = run("scale\n/0.0\n.\n", g, request(""), dir.path.string());
    EXPECT_NE(r.console.find(" ERR.BELLOW: scaleG: ~ 0.0 -> "), std::string::npos) << r.console;
    r = run("scale\n3 /0.0\n.\n", g, request(""), dir.path.string());
    EXPECT_NE(r.console.find("ERR.BELLOW scale(b:,v:): ~ 0.0 -> Blk,v,Scl=     3     1"), std::string::npos)
        << r.console;
}

TEST(GridManipulation, UserFlagOnlyWhenLast) {
    testing::TempDir dir;
    MultiBlockGrid g = make_grid({{2, 2, 1, 1}}, 3);
    GridManRequest rq = request("");
    rq.UserFlag0 = "myflag";
    // The user's word matches in any case and is flagged read when it is the last option before
    // the end.
    Ran r = run("MYFLAG\n.end.\n", g, rq, dir.path.string());
    EXPECT_FALSE(r.failed);
    EXPECT_TRUE(r.out.UserFlag0_READ);
    // Another option after the user's word clears the flag.
    r = run("myflag\nlrgXYZ\n-1.0\n", g, rq, dir.path.string());
    EXPECT_FALSE(r.failed);
    EXPECT_FALSE(r.out.UserFlag0_READ);
    // With no user word set, the same word is an unknown option and gives 8004.
    rq.UserFlag0 = "";
    r = run("myflag\n", g, rq, dir.path.string());
    EXPECT_EQ(r.out.ErrCode, 8004);
}

TEST(GridManipulation, SaveWritesOverAFileOfItsName) {
    testing::TempDir dir;
    MultiBlockGrid g = make_grid({{2, 2, 1, 1}, {3, 1, 1, 1}}, 3);
    const std::string a = dir.file("a.xyz"), b = dir.file("b.xyz");
    // a exists beforehand with other content and must be overwritten.
    testing::spit(a, "an older file\n");
    // Two Saves: the second file holds the grid as the lines between them left it. The same
    // command file run again writes both files again, from the grid as it now stands.
    const std::string commands = "Save\nfp3d\n" + a + "\ndxyz\n1: 100.0\n.\nSave\nfp3d\n" + b + "\n";
    // g keeps each round's shift, so round 2's a holds x + 100 and its b holds x + 200.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const MultiBlockGrid g0 = g;
        const Ran r = run(commands, g, request(""), dir.path.string());
        ASSERT_FALSE(r.failed) << r.console;
        // Both files are read back as fp3d into empty grids of g's shape, 7 points over the two
        // blocks.
        MultiBlockGrid ga = test::empty_like(g), gb = test::empty_like(g);
        ReadStatus st;
        ASSERT_FALSE(ReadGridStructV(kUnits, 24, a, "fp3d", 0, false, ga, st));
        ASSERT_FALSE(ReadGridStructV(kUnits, 24, b, "fp3d", 0, false, gb, st));
        for (long long p = 0; p < 7; ++p) {
            const auto at = static_cast<std::size_t>(p * g.cap.dV);
            EXPECT_NEAR(ga.Values8[at], g0.Values8[at], 1e-9) << p;
            // x in b exceeds x in a by the dxyz shift of 100, and y is the same in both.
            EXPECT_NEAR(gb.Values8[at] - ga.Values8[at], 100.0, 1e-9) << p;
            EXPECT_NEAR(gb.Values8[at + 1], ga.Values8[at + 1], 1e-9) << p;
        }
    }
    // A name line with a second word names a file of that whole name.
    const Ran r = run("Save\nfp3d\n" + a + " replace\n", g, request(""), dir.path.string());
    ASSERT_FALSE(r.failed) << r.console;
    EXPECT_TRUE(std::filesystem::exists(a + " replace"));
}

TEST(GridManipulation, BlocksDroppedByNamePattern) {
    struct Case {
        const char* option;
        std::vector<std::string> kept;
    };
    // Blk# drops Blk1 and blk2 in the plain form, while the _CS form keeps blk2 as well; Blk12
    // stays in both.
    for (const Case& c : {Case{"iNOT_outblock", {"Blk12"}}, Case{"iNOT_outblock_CS", {"blk2", "Blk12"}}}) {
        SCOPED_TRACE(c.option);
        testing::TempDir dir;
        MultiBlockGrid g = make_grid({{2, 1, 1, 1}, {1, 1, 1, 1}, {3, 1, 1, 1}}, 3);
        g.BlockNames[0] = "Blk1";
        g.BlockNames[1] = "blk2";
        g.BlockNames[2] = "Blk12";
        // 0-based point 5 is the last of the 2 + 1 + 3 points.
        const double last = g.Values8[static_cast<std::size_t>(5 * g.cap.dV)];  // block 3's last point
        const Ran r = run(std::string(c.option) + "\nBlk#\neNOT_outblock\n", g, request(""), dir.path.string());
        ASSERT_FALSE(r.failed) << r.console;
        ASSERT_EQ(g.nB, static_cast<int>(c.kept.size()));
        for (std::size_t b = 0; b < c.kept.size(); ++b) EXPECT_EQ(g.BlockNames[b], c.kept[b]);
        // points_before(nB + 1) counts all remaining points, so minus one is the last point's
        // 0-based index. Its x must still be block 3's last x after the removals.
        const long long at = g.points_before(g.nB + 1) - 1;
        EXPECT_EQ(g.Values8[static_cast<std::size_t>(at * g.cap.dV)], last);
    }
    testing::TempDir dir;
    MultiBlockGrid g = make_grid({{2, 1, 1, 1}}, 3);
    g.BlockNames[0] = "Hull";
    const Ran r = run("iNOT_outblock\nDeck\neNOT_outblock\n", g, request(""), dir.path.string());
    // A name that matches no block sets 8024.
    EXPECT_EQ(r.out.ErrCode, 8024);
    EXPECT_NE(r.console.find(" >>> Block Name = \"Deck\" is not a block name"), std::string::npos) << r.console;
}

TEST(GridManipulation, IndexWindows) {
    testing::TempDir dir;
    // The example of a 10 x 4 block: i = 2, 5, 8 and every j kept.
    MultiBlockGrid g = make_grid({{10, 4, 1, 1}}, 3);
    g.nU = 1;
    // The first data line is block, iIni, iEnd, step: 2 to 9 by 3 keeps i = 2, 5 and 8. 0, 0, 0
    // for j keeps all four j, and k and m keep their single plane.
    Ran r = run("ijkmIED\n1, 2, 9, 3\n0, 0, 0\n1, 1, 1\n1, 1, 1\n", g, request(""), dir.path.string());
    ASSERT_FALSE(r.failed) << r.console;
    EXPECT_EQ(g.nI[0], 3);
    EXPECT_EQ(g.nJ[0], 4);
    long long q = 0;
    for (int j = 1; j <= 4; ++j)
        for (const int i : {2, 5, 8}) {
            const long long old = i + 10LL * (j - 1);
            for (int v = 1; v <= 3; ++v)
                EXPECT_EQ(g.Values8[static_cast<std::size_t>(v - 1 + q * g.cap.dV)], test::grid_value(v, old))
                    << i << j;
            EXPECT_EQ(g.ValuesU[static_cast<std::size_t>(q)], static_cast<int>(old % 3));
            ++q;
        }
    // A step longer than the window keeps the first index only.
    g = make_grid({{10, 4, 1, 1}}, 3);
    // Step 20 over the window 2 to 9 keeps only i = 2; blank j, k and m lines are accepted.
    r = run("ijkmIED\n1, 2, 9, 20\n\n\n\n", g, request(""), dir.path.string());
    ASSERT_FALSE(r.failed) << r.console;
    EXPECT_EQ(g.nI[0], 1);
    // Selector -0 is the last block, -1 the one before, 0 every block; -9 with 3 blocks block 1.
    struct Sel {
        const char* selector;
        std::array<int, 3> nI;
    };
    for (const Sel& s : {Sel{"-0", {4, 4, 2}}, Sel{"-1", {4, 2, 4}}, Sel{"0", {2, 2, 2}}, Sel{"-9", {2, 4, 4}}}) {
        SCOPED_TRACE(s.selector);
        MultiBlockGrid h = make_grid({{4, 2, 1, 1}, {4, 1, 1, 1}, {4, 3, 1, 1}}, 3);
        // Each selected block keeps i from 1 to 4 - 2 = 2, so with -0 only the last block's nI
        // drops from 4 to 2.
        r = run(std::string("ijkmIED\n") + s.selector + " 1 -2 1\n1 0 1\n1 1 1\n1 1 1\n", h, request(""),
                dir.path.string());
        ASSERT_FALSE(r.failed) << r.console;
        EXPECT_EQ((std::array<int, 3>{h.nI[0], h.nI[1], h.nI[2]}), s.nI);
        // The point total is nI times nJ summed over blocks with nJ of 2, 1 and 3.
        EXPECT_EQ(h.points_before(4), 2LL * s.nI[0] + s.nI[1] + 3LL * s.nI[2]);
    }
    // An end below the start: the line's text and name, then the input-data error.
    g = make_grid({{10, 4, 1, 1}}, 3);
    const auto before = g.Values8;
    // Three bad windows: i ending before it starts, a failing later line, and block 7 of a
    // one-block grid. Each is an input-data error with code 0.
    for (const char* lines : {"1, 5, 3, 1\n", "1 1 0 1\n1 1 1\n1 1 1\n1 3 2 1\n", "7 1 0 1\n"}) {
        r = run(std::string("ijkmIED\n") + lines, g, request(""), dir.path.string());
        EXPECT_TRUE(r.failed);
        EXPECT_EQ(r.out.ErrCode, 0);
        EXPECT_NE(r.console.find("  Input-data error in"), std::string::npos) << r.console;
    }
    // Only the last run's console, the block-7 case, is searched here.
    EXPECT_NE(r.console.find("ERR??? - ijkmIED: block"), std::string::npos) << r.console;
    r = run("ijkmIED\n1, 5, 3, 1\n", g, request(""), dir.path.string());
    EXPECT_NE(r.console.find("iEnd<iIni\n\"i\" line"), std::string::npos) << r.console;
    // None of the refused windows changed a value or a count.
    EXPECT_EQ(g.Values8, before);
    EXPECT_EQ(g.nI[0], 10);
}

TEST(GridManIJK, FittedWindows) {
    struct Case {
        std::array<int, 4> in, out;
    };
    // GridManIJK fits a window in place as (n, ini, end, step). ini and end above n drop to n, an
    // end of 0 becomes n, and a negative end counts back from n (10 - 2 = 8). A step longer than
    // the window becomes its length, 9 - 3 + 1 = 7.
    for (const Case& c : {Case{{10, 12, 15, 1}, {10, 10, 10, 1}}, Case{{10, 3, 0, 4}, {10, 3, 10, 4}},
                          Case{{10, 3, 9, 50}, {10, 3, 9, 7}}, Case{{10, 3, -2, 1}, {10, 3, 8, 1}}}) {
        std::array<int, 4> w = c.in;
        GridManIJK(w[0], w[1], w[2], w[3]);
        EXPECT_EQ(w, c.out);
    }
    // An end below the start, and n = 0, stop the run with a stamp naming GridManIJK.
    for (const std::array<int, 4> bad : {std::array<int, 4>{10, 5, 3, 1}, std::array<int, 4>{0, 1, 0, 1}}) {
        std::array<int, 4> w = bad;
        core::UnitCapture unit6(6);
        EXPECT_THROW(GridManIJK(w[0], w[1], w[2], w[3]), core::RunStop);
        EXPECT_NE(unit6.text().find("F.GridManIJK"), std::string::npos) << unit6.text();
    }
}

TEST(GridManInpBlocks, ListsAndRanges) {
    struct Case {
        std::vector<int> list;
        const char* dropped;  // blocks 1..12, x dropped
        const char* stamp;    // failure, or ""
    };
    // A positive entry drops that block; a negative entry after it drops the range up to its size,
    // so 5, -8 drops 5 to 8, and 0 after 5 drops 5 to the last block. In 3, -5, -7, 9 the -7 adds
    // nothing, yet 3, -5, -7 alone is refused. An empty list, a block past 12, a range end not
    // above its start, and a leading 0 each fail with their own stamp.
    const std::vector<Case> cases = {
        {{5, 2, 1, 3}, "xxx.x.......", ""},  {{5, -8, 2, 1, 3}, "xxx.xxxx....", ""},
        {{5, 0}, "....xxxxxxxx", ""},        {{3, -5, -7, 9}, "..xxx...x...", ""},
        {{}, "............", "100423.2326"}, {{0, 3}, "............", "100423.2330"},
        {{3, -5, -7}, "", "100423.2328"},    {{5, -5}, "", "100423.2329"},
        {{5, -4}, "", "100423.2329"},        {{13}, "", "100423.2327"},
    };
    for (const Case& c : cases) {
        // All 12 blocks start kept; a dropped block's flag turns false.
        std::vector<bool> flags(12, true);
        int nErr = 0;
        core::UnitCapture unit6(6);
        const bool failed =
            GridManInpBlocks(kUnits, "not_outblock", 12, 40, static_cast<int>(c.list.size()), c.list, flags, nErr);
        EXPECT_EQ(failed, *c.stamp != 0) << unit6.text();
        if (*c.stamp) {
            EXPECT_NE(unit6.text().find(c.stamp), std::string::npos) << unit6.text();
            continue;
        }
        std::string got;
        for (const bool f : flags) got += f ? '.' : 'x';
        EXPECT_EQ(got, c.dropped);
    }
}

}  // namespace
}  // namespace zeview::grid
