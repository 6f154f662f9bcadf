// types_test.cpp: the file type parsers shared by the readers and the writer, and the writer's
// keywords, refusals and records, on cases worked by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "lib/grid/grid.hpp"
#include "lib/grid/grid_fixture.hpp"
#include "support/temp_dir.hpp"

namespace zeview::grid {
namespace {

using test::kUnits;

// The grid name keeps its directory, and the solution name after the colon gets that same
// directory in front of it. A trailing colon stays in the grid name and leaves only the directory
// as the solution. A name without a colon, or a backslash after the colon, or a blank name, each
// fail with their own code.
TEST(GridTypeParsers, SplitCoordSolFileName) {
    struct Case {
        const char* name;
        bool fails;
        int code;
        const char* grid;
        const char* sol;
    };
    const Case cases[] = {
        {"case:case.q", false, 0, "case", "case.q"},
        {"c:\\run\\case:q", false, 0, "c:\\run\\case", "c:\\run\\q"},
        {"dir/grid:sol", false, 0, "dir/grid", "dir/sol"},
        {"dir/grid:", false, 0, "dir/grid:", "dir/"},
        {"run\\grid", true, 8028, "", ""},
        {"a:b\\c", true, 8020, "", ""},
        {"  ", true, 8034, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = c.name, sol;
        int count = 0, code = 0;
        core::UnitCapture unit6(6);
        // The return value is true on failure; name is cut to the grid part and sol receives the
        // solution part.
        EXPECT_EQ(SplitCoordSolFileName(kUnits, count, name, "fsp3d", sol, code), c.fails);
        if (c.fails) {
            EXPECT_EQ(code, c.code);
        } else {
            EXPECT_EQ(name, c.grid);
            EXPECT_EQ(sol, c.sol);
        }
    }
}

// The s type reads nVg;nVs;iInt;count, then the kinds of the additional values, then the
// precision. Kinds are written as r, R or i, each possibly with a repeat number: "rrRi" and
// "2r1R1I" both give 2 reals, 1 double and 1 integer. nV is nVg + nVs. A count that differs from
// the letters is code 8005. iInt larger than nV is 8026. A missing ";" field or an unreadable one
// is 8011, and a missing kinds part is 8012. Suffix 1 means single precision; suffix 2 or an empty
// suffix means double.
TEST(GridTypeParsers, SFamilyField) {
    struct Case {
        const char* type;
        int code;  // 0 accepted
        int nVg, nVs, iInt, nV, nR4, nR8, nI4;
        bool R8;
    };
    const Case cases[] = {
        {"fsp3d_3;2;0;4_2", 0, 3, 2, 0, 5, 0, 4, 0, true},
        {"fsp3d_4;1;4;4_rrRi_1", 0, 4, 1, 4, 5, 2, 1, 1, false},
        {"fsp3d_4;1;4;4_2r1R1I_", 0, 4, 1, 4, 5, 2, 1, 1, true},
        {"fsp3d_4;1;4;3_rrRi_1", 8005, 0, 0, 0, 0, 0, 0, 0, false},
        {"fsp3d_3;0;5;0_2", 8026, 0, 0, 0, 0, 0, 0, 0, false},
        {"fsp3d_3_2", 8011, 0, 0, 0, 0, 0, 0, 0, false},
        {"fsp3d_3;0;0;0", 8012, 0, 0, 0, 0, 0, 0, 0, false},
        {"fsp3d_3;0;0;0_x", 8011, 0, 0, 0, 0, 0, 0, 0, false},
        {"fsp3d_3;0;0;4_rrr_1", 8005, 0, 0, 0, 0, 0, 0, 0, false},
        {"fsp3d_3;0;0;4_4r_1", 0, 3, 0, 0, 3, 4, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::string lc = c.type;
        // The parser needs the lower-cased copy and cuts it down to the base type "fsp3d".
        for (char& ch : lc) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        SFamilyField f;
        int count = 0, nV = 0, nI4 = 0, nR4 = 0, nR8 = 0, code = 0;
        core::UnitCapture unit6(6);
        const bool failed = Read_nV_nR48_SD(kUnits, count, c.type, lc, f, nV, nI4, nR4, nR8, code);
        EXPECT_EQ(failed, c.code != 0) << unit6.text();
        if (c.code != 0) {
            EXPECT_EQ(code, c.code);
            continue;
        }
        EXPECT_EQ(f.nVg, c.nVg);
        EXPECT_EQ(f.nVs, c.nVs);
        EXPECT_EQ(f.iInt, c.iInt);
        EXPECT_EQ(nV, c.nV);
        EXPECT_EQ(nR4, c.nR4);
        EXPECT_EQ(nR8, c.nR8);
        EXPECT_EQ(nI4, c.nI4);
        EXPECT_EQ(f.R8, c.R8);
        EXPECT_EQ(lc, "fsp3d");
    }
}

// gp3d types carry the variable count after "_" and can add "_1" for single precision. Without a
// readable count the parse fails. On success the type is cut down to "fgp3d".
TEST(GridTypeParsers, GFieldAndVariableMove) {
    struct Case {
        const char* type;
        bool fails;
        int nV;
        bool R8;
    };
    const Case cases[] = {
        {"fgp3d_12", false, 12, true}, {"fgp3d_12_1", false, 12, false}, {"fgp3d_5_2", false, 5, true},
        {"fgp3d_ab", true, 0, false},  {"fgp3d_5_x", true, 0, false},    {"fgp3d", true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::string t = c.type;
        int nV = 0;
        bool R8 = false, SP = false;
        EXPECT_EQ(Read_nV_SD(t, nV, R8, SP), c.fails);
        if (!c.fails) {
            EXPECT_EQ(nV, c.nV);
            EXPECT_EQ(R8, c.R8);
            EXPECT_EQ(t, "fgp3d");
        }
    }
    // ;3;1; turns the variables 1 2 3 4 5 of every point into 3 1 2 4 5.
    std::vector<double> q8{1, 2, 3, 4, 5, 0, 11, 12, 13, 14, 15, 0};
    int count = 0;
    core::UnitCapture unit6(6);
    ASSERT_FALSE(ReadGridStructVSearVarRearr(kUnits, true, "fpelto;3;1;", 6, 5, 0, 2, {}, q8, count));
    EXPECT_EQ(q8, (std::vector<double>{3, 1, 2, 4, 5, 0, 13, 11, 12, 14, 15, 0}));
    // One field alone fails and reports how many ";" it read. A variable beyond nV (9 against 5)
    // fails too. A type with no fields is a success that changes nothing.
    EXPECT_TRUE(ReadGridStructVSearVarRearr(kUnits, true, "fpelto;3;", 6, 5, 0, 2, {}, q8, count));
    EXPECT_NE(unit6.text().find("      Nr. of \";\" read =    2"), std::string::npos) << unit6.text();
    EXPECT_TRUE(ReadGridStructVSearVarRearr(kUnits, true, "fpelto;9;1;", 6, 5, 0, 2, {}, q8, count));
    EXPECT_FALSE(ReadGridStructVSearVarRearr(kUnits, true, "fpelto", 6, 5, 0, 2, {}, q8, count));
    // Single precision, a move to a later place: 1 2 3 of each point become 2 3 1, the fourth
    // row (beyond nV) and the points beyond nIJKMs stay.
    std::vector<float> q4{1, 2, 3, 9, 5, 6, 7, 9, 1, 2, 3, 9};
    // Stride 4, 3 variables and 2 single points. Moving variable 1 to place 3 shifts variables 2
    // and 3 down. The fourth slot and the third point stay as they were.
    EXPECT_FALSE(ReadGridStructVSearVarRearr(kUnits, false, "fpelto;1;3;", 4, 3, 2, 0, q4, {}, count));
    EXPECT_EQ(q4, (std::vector<float>{2, 3, 1, 9, 6, 7, 5, 9, 1, 2, 3, 9}));
    // More than four fields is a halt of the run, after the field splitter's own message.
    bool stopped = false;
    try {
        ReadGridStructVSearVarRearr(kUnits, true, "fpelto;1;2;3;4;5;", 6, 5, 0, 2, {}, q8, count);
    } catch (const core::RunStop& s) {
        stopped = true;
        EXPECT_EQ(s.code(), 1);
    }
    EXPECT_TRUE(stopped);
    EXPECT_NE(unit6.text().find(" *** n > dN ** "), std::string::npos) << unit6.text();
    EXPECT_NE(unit6.text().find("100710.1329"), std::string::npos) << unit6.text();
}

// What one call of write produced: whether it failed, its code, the file's text and what went to
// unit 6.
struct Written {
    bool failed = false;
    int code = 0;
    std::string text;  // the file
    std::string console;
};

// Each call writes into a new temporary directory. The file is read back while that directory
// still exists.
Written write(MultiBlockGrid& g, const std::string& type, int unit = 32, const char* file = "out") {
    testing::TempDir dir;
    Written w;
    core::UnitCapture unit6(6);
    const std::string name = dir.file(file);
    w.failed = WriteGridStructV(kUnits, unit, name, type, 0, g, w.code);
    w.text = testing::slurp(name);
    w.console = unit6.text();
    return w;
}

// Type names are checked for case, prefix and suffix. A suffix of 1 gives single precision
// (LogDouble false), and 2 or none gives double. "zemaabc" is accepted but "fzemaabc", "fp3dx" and
// a leading blank are refused with 8011. For fgp3d_5, nV 4 gives 8012 while 7 is accepted. fp3d
// with nV 2 gives 8013.
TEST(WriteGridStructV, KeywordsAndRefusals) {
    struct Case {
        const char* type;
        int nV;
        int code;
        bool R8;
    };
    const Case cases[] = {
        {"fp3d", 3, 0, true},      {"fp3d2", 3, 0, true},      {"FP3D", 3, 0, true},
        {"fp3d1", 3, 0, false},    {"tfp3d1", 3, 0, false},    {"fp3dx", 3, 8011, true},
        {"fp3d_2", 3, 8011, true}, {"zemaabc", 3, 0, true},    {"fzemaabc", 3, 8011, true},
        {"fgp3d", 3, 8011, true},  {"fgp3d_5", 4, 8012, true}, {"fgp3d_5", 7, 0, true},
        {"fp3d", 2, 8013, true},   {" fp3d", 3, 8011, true},   {"fsp3d_3;0;0;0_", 3, 8126, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        MultiBlockGrid g = test::make_grid({{2, 2, 1, 1}}, std::max(c.nV, 1), 8);
        g.nV = c.nV;
        const std::string type = c.type;
        // The sp3d types need a grid:solution name.
        const Written w = write(g, type, 32, type.find("sp3d") != std::string::npos ? "g:q" : "out");
        EXPECT_EQ(w.failed, c.code != 0) << w.console;
        EXPECT_EQ(w.code, c.code);
        if (c.code == 0) {
            EXPECT_EQ(g.LogDouble, c.R8);
        }
        // Unit 32 is closed after every call, whether or not the call failed.
        EXPECT_FALSE(core::is_open(32));
    }
    MultiBlockGrid g = test::make_grid({{2, 2, 1, 1}}, 3);
    // Units 5, 6 and 0 are refused with 8001, and unit 6 stays open afterwards.
    for (const int unit : {5, 6, 0}) {
        const Written w = write(g, "fp3d", unit);
        EXPECT_EQ(w.code, 8001);
    }
    EXPECT_TRUE(core::is_open(6));
    // fgp3d_5 with nV = 0 writes five variables: nB, the sizes, five records.
    g = test::make_grid({{2, 1, 1, 1}}, 5);
    g.nV = 0;
    Written w = write(g, "fgp3d_5");
    EXPECT_FALSE(w.failed);
    EXPECT_EQ(g.nV, 5);
    EXPECT_EQ(testing::text_lines(w.text).size(), 7U);
}

// The point records alone, on a unit the caller opened: two blocks with two levels on k,
// 2 x 1 (points 1-4) and 1 x 1 (points 5-6), two variables. A level of a surface block is
// its nI x nJ points, of a vindel block its nI x nJ x nK; levels outside, blocks inside.
TEST(WriteGridStructV, PointRecordsOfOneBranch) {
    // Fields: the type and record form, nTm levels, the point count passed in, a change made to
    // the grid before writing, and the expected code. It also has the count written, the point
    // behind each text line, and a text unit 6 must contain.
    struct Case {
        const char* what;
        const char* type;
        bool formatted, R8;
        int nTm;
        long long passed;
        void (*tweak)(MultiBlockGrid&);
        int code;
        long long written;
        std::vector<int> points;  // the point of each record line, 0 for a topology line
        const char* says;
    };
    const auto none = [](MultiBlockGrid&) {};
    // For pelto with two levels, level 1 of block 1 (points 1 and 2) comes first, then level 1 of
    // block 2 (point 5), then level 2 (points 3, 4 and 6). For tevra the same order is kept, with
    // a size line in front of each block of the first level only. A capacity of 4 stops after 2
    // points with 8104. A passed count of 5 against 6 written gives 8004 after all six lines.
    const Case cases[] = {
        {"pelto, level by level", "fpelto", true, true, 2, 6, none, 0, 6, {1, 2, 5, 3, 4, 6}, ""},
        {"tevra, sizes before the first level", "ftevra", true, true, 2, 0, none, 0, 6, {0, 1, 2, 0, 5, 3, 4, 6}, ""},
        {"vindel, whole blocks", "fvindel", true, true, 1, 6, none, 0, 6, {1, 2, 3, 4, 5, 6}, ""},
        {"unformatted single", "upelto", false, false, 1, 0, none, 0, 3, {}, ""},
        {"no family letter", "pelto", true, true, 1, 0, none, 8011, 0, {}, " *** File type \"pelto\" not supported ***"},
        {"count not as passed", "fpelto", true, true, 2, 5, none, 8004, 6, {1, 2, 5, 3, 4, 6},
         "      Passed Nr points =     5\n     Written Nr points =     6"},
        {"beyond the capacity", "fpelto", true, true, 1, 0, [](MultiBlockGrid& g) { g.cap.dIJKMd = 4; }, 8104, 2,
         {1, 2}, "     nIJKMd=    5\n     dIJKMd=    4"},
        {"second block without j", "fvindel", true, true, 1, 0, [](MultiBlockGrid& g) { g.nJ[1] = 0; }, 8015, 4,
         {1, 2, 3, 4}, " *** nJ < 1 ***"},
        {"first block without i", "ftevra", true, true, 1, 0, [](MultiBlockGrid& g) { g.nI[0] = 0; }, 8014, 0, {},
         "in Fun.\"WriteGridStructT\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MultiBlockGrid g = test::make_grid({{2, 1, 2, 1}, {1, 1, 2, 1}}, 2);
        c.tweak(g);
        testing::TempDir dir;
        const std::string name = dir.file("points");
        core::OpenRequest how;
        how.file = name;
        how.form = c.formatted ? core::FileForm::Formatted : core::FileForm::Unformatted;
        // WriteGridStructT writes to a unit it does not open itself, so the test opens it here and
        // closes it after the call.
        ASSERT_EQ(core::open(32, how), 0);
        core::UnitCapture unit6(6);
        long long written = -1;
        int code = 0;
        EXPECT_EQ(WriteGridStructT(kUnits, 32, c.type, name, c.R8, c.formatted, g, c.nTm, 2, c.passed, written, code),
                  c.code != 0);
        core::close(32);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(written, c.written);
        EXPECT_NE(unit6.text().find(c.says), std::string::npos) << unit6.text();
        const std::string text = testing::slurp(name);
        if (!c.formatted) {
            EXPECT_EQ(text.size(), 3U * (4 + 2 * 4 + 4));  // markers around two 4-byte reals
            continue;
        }
        const auto lines = testing::text_lines(text);
        ASSERT_EQ(lines.size(), c.points.size());
        for (std::size_t r = 0; r < lines.size(); ++r) {
            if (c.points[r] == 0) continue;
            // The first number on each record line is variable 1 of that line's point.
            EXPECT_NEAR(std::stod(lines[r]), test::grid_value(1, c.points[r]), 1e-9) << lines[r];
        }
        if (c.code != 0) continue;
        // The first line is either the sizes of block 1 ("2 1") or the two values of point 1.
        EXPECT_EQ(lines[0], c.points[0] == 0 ? "           2           1" : "  0.104333333333E+02  0.204333333333E+02");
    }
}

// nM 3 goes out as the third size, and the writer restores nK 1 and nM 3 afterwards.
TEST(WriteGridStructV, RecordsOfTheTextTypes) {
    // An m-grid written as tfp3d2 has its levels as the third size; nK and nM are back after.
    MultiBlockGrid g = test::make_grid({{2, 1, 1, 3}}, 3);
    Written w = write(g, "tfp3d2");
    ASSERT_FALSE(w.failed) << w.console;
    ASSERT_GE(testing::text_lines(w.text).size(), 2U);
    EXPECT_EQ(testing::text_lines(w.text)[1], "           2           1           3");
    EXPECT_EQ(g.nK[0], 1);
    EXPECT_EQ(g.nM[0], 3);
    // ... also after a failure (no room for the points).
    g.cap.dIJKMd = 4;
    w = write(g, "tfp3d2");
    EXPECT_EQ(w.code, 8106);
    EXPECT_EQ(g.nK[0], 1);
    EXPECT_EQ(g.nM[0], 3);

    // fzema: a blank block name gives the ('Block:',I5) line; sizes nI, nJ; one line per point.
    g = test::make_grid({{3, 2, 1, 1}}, 3);
    // 9 lines: three heading lines, then one line for each of the 6 points.
    w = write(g, "fzema");
    ASSERT_FALSE(w.failed);
    auto lines = testing::text_lines(w.text);
    ASSERT_EQ(lines.size(), 9U);
    EXPECT_EQ(lines[0], "           0");
    EXPECT_EQ(lines[1], "Block:    1");
    EXPECT_EQ(lines[2], "           3           2");

    // fgsimple_3: one E14.6 line per point; fgsimple_3_2 E20.12.
    g = test::make_grid({{1, 1, 1, 1}}, 3);
    // Suffix 1 writes E14.6 values, and the default writes E20.12. In both cases the file has a
    // heading line followed by the one point.
    w = write(g, "fgsimple_3_1");
    lines = testing::text_lines(w.text);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[1], "  0.104333E+02  0.204333E+02  0.304333E+02");
    w = write(g, "fgsimple_3");
    ASSERT_GE(testing::text_lines(w.text).size(), 2U);
    EXPECT_EQ(testing::text_lines(w.text)[1], "  0.104333333333E+02  0.204333333333E+02  0.304333333333E+02");

    // TEVRA names file: title, names, counts, default block names Block01...; data file.
    g = test::make_grid({{2, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}, 7);
    // The name must end in "names" in either case; "wing" is refused with 8021. The 6 lines are
    // the title, the names, the counts and the three block names.
    w = write(g, "ftevra", 32, "wing_NAMES");
    ASSERT_FALSE(w.failed) << w.console;
    lines = testing::text_lines(w.text);
    ASSERT_EQ(lines.size(), 6U);
    EXPECT_EQ(lines[0], "NO_TITLE");
    // The names written for 7 blank ones are x y z b p c v7.
    EXPECT_EQ(lines[1], " x y z b p c v7 ");  // each name followed by a one-blank text
    EXPECT_EQ(lines[3], "Block01");
    EXPECT_EQ(lines[5], "Block03");
    w = write(g, "ftevra", 32, "wing");
    EXPECT_EQ(w.code, 8021);

    // vindel zone of a 4 x 3 x 1 block: name + " S", then 12, 6, 0, 4, 3, 1.
    g = test::make_grid({{4, 3, 1, 1}}, 5);
    g.BlockNames[0] = "fin";
    w = write(g, "fvindel", 32, "fin.names");
    ASSERT_FALSE(w.failed) << w.console;
    lines = testing::text_lines(w.text);
    ASSERT_EQ(lines.size(), 8U);
    EXPECT_EQ(lines[1], " x y z b v5 ");
    EXPECT_EQ(lines[3], "fin S");
    EXPECT_EQ(lines[4], "          12           6           0           4           3           1");
    EXPECT_EQ(lines[6], ".");
    EXPECT_EQ(lines[7], ".end.");

    // pelto: heading rows written trimmed, a row without "@" left out; no topology generated
    // when a row holds the word in any case. upelto without one is refused.
    g = test::make_grid({{2, 1, 1, 1}}, 4);
    // The first and third rows contain "@" and are written with leading blanks trimmed. The second
    // row has no "@" and is left out. Because a row already holds "Topology", no topology lines
    // are generated.
    g.nBCH = 3;
    g.BlockCH[0] = "  ! @ Topology 1 2 1";
    g.BlockCH[1] = "! comment";
    g.BlockCH[2] = "!@ units m";
    w = write(g, "fpelto");
    ASSERT_FALSE(w.failed) << w.console;
    lines = testing::text_lines(w.text);
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0], "! @ Topology 1 2 1");
    EXPECT_EQ(lines[1], "!@ units m");
    g.nBCH = 0;
    // Without heading rows, upelto is refused with 8024, while pelto writes generated ntime and
    // topology rows.
    w = write(g, "upelto");
    EXPECT_EQ(w.code, 8024);
    w = write(g, "pelto");
    lines = testing::text_lines(w.text);
    EXPECT_EQ(lines[0], "!@ ntime     1");
    EXPECT_EQ(lines[2], "!@ topology     1");
    EXPECT_EQ(lines[3], "!@              2     1");
}

}  // namespace
}  // namespace zeview::grid
