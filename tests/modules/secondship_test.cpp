// Tests of the $2NDSHIP: module. Echo lines by hand from the edit descriptors (i6 of 1 is
// "     1", g14.6 of 0.5 "  0.500000    ").
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "modules/system.hpp"
#include "modules/system_test_util.hpp"

namespace zeview::modules {
namespace {

using test::read_block;

// Name under which the test helpers find the $2NDSHIP: module.
constexpr std::string_view MODULE_SECONDSHIP = "2NDSHIP";

TEST(SECONDSHIP, EchoReadsBackAsTheSameData) {
    struct Case {
        const char* what;
        std::vector<std::string> blocks;
        std::vector<int> status;
    };
    // Each case lists the blocks read in turn for ship 1 and the status each should return. The
    // name record may follow blank lines and keep an inner blank, as in runs/ship two.inp. The
    // chain case reads two blocks, each adding a linkage.
    const Case cases[] = {
        {"file name only", {"ship2.inp\n"}, {0}},
        {"blank lines before the name", {"\n  \n  runs/ship two.inp  \n"}, {0}},
        {"added mass for the 2nd ship", {"ship2.inp\n1 0.5\n0\n"}, {0}},
        {"added mass of the cross-terms, one axle", {"ship2.inp\n2, 0.25\n2 1.5 -2.5 3.0\n"}, {0}},
        {"option 1 without data", {"ship2.inp\n0\n1\n"}, {0}},
        {"two linkages",
         {"ship2.inp\n0\n3 2\n1 2 3 4 5 6 1 1 1 0 0 0\n7 8 9\n10 11 12\n0 0 0 1 1 1\n"}, {0}},
        {"a chain of three ships",
         {"s2.inp\n0\n4 1 2 3 4 5 6 1 0 1 0 1 0\n", "s3.inp\n0\n4 -1 -2 -3 -4 -5 -6 0 1 0 1 0 1\n"}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        INIT2NDSHIP();
        EXPECT_EQ(test::read_blocks(MODULE_SECONDSHIP, c.blocks).status, c.status);
        // Reading back the echo of all blocks must rebuild the same record.
        test::expect_echo_reads_back(MODULE_SECONDSHIP, secondship_data);
    }
}

TEST(SECONDSHIP, EchoOfOneBlock) {
    INIT2NDSHIP();
    // Set 1 is the file name, set 2 is added mass option 1 with its factor 0.5, and set 3 is
    // constraint option 2 with the axle point {1.5, -2.5, 3.0}.
    ASSERT_EQ(read_block(MODULE_SECONDSHIP, "ship2.inp\n1 0.5\n2 1.5 -2.5 3.0\n").status, 0);
    // Options are echoed as i6 and reals as g14.6, with the axle's three reals on one line.
    const std::string head = "\n$2NDSHIP:\n!2nd Ship data input module\n"
                             "!2NDSHIP01 C2NDSHIPFILE - file name for 2nd Ship input\nship2.inp\n";
    const std::string set2 = "!2NDSHIP02 TADD_OPTION - added mass matrix option\n     1\n"
                             "!2NDSHIP02 (cont) TADD_FACTOR - added mass matrix factor for 2nd ship\n"
                             "  0.500000    \n";
    const std::string set3 = "!2NDSHIP03 CONSTRAINT_OPTION - dynamic constraint option\n     2\n"
                             "!2NDSHIP03 (cont) CONSTRAINT_POINT - axle location\n"
                             "   1.50000      -2.50000       3.00000    \n";
    EXPECT_EQ(test::echo_of(MODULE_SECONDSHIP, 0, 1, 0), head + set2 + set3);
    EXPECT_EQ(test::echo_of(MODULE_SECONDSHIP, 2, 1, 1), head + set2);  // a failed data set 2 ends the echo there
    EXPECT_EQ(test::echo_of(MODULE_SECONDSHIP, 1, 1, 1), head);
    // For ship 2 the module is skipped, and only a warning naming the ship is written.
    EXPECT_EQ(test::echo_of(MODULE_SECONDSHIP, 0, 2, 1), "WRN??? - Module 2NDSHIP ignored in input file for ship    2\n");
}

TEST(SECONDSHIP, ReadStatuses) {
    struct Case {
        const char* what;
        std::vector<std::string> blocks;
        std::vector<int> status;
        std::string console;
    };
    // The status is the number of the data set that failed, and a block ending before the axle's
    // three values still reads. Two faults across blocks give FATAL_DATA with a console message: a
    // constraint option that differs from the first block's, and option 3 given twice. A linkage
    // count above 9 or below 0 gives DIMENSION_ERROR.
    const Case cases[] = {
        {"empty block", {""}, {1}, ""},
        {"only blank lines", {"\n\n"}, {1}, ""},
        {"bad added mass option", {"s.inp\nx\n"}, {2}, ""},
        {"bad factor", {"s.inp\n1 y\n"}, {2}, ""},
        {"bad constraint option", {"s.inp\n0\nz\n"}, {3}, ""},
        {"bad axle", {"s.inp\n0\n2 1 q 3\n"}, {3}, ""},
        {"block ends inside the axle", {"s.inp\n0\n2 1\n"}, {0}, ""},
        {"options differ between blocks",
         {"a.inp\n0\n0\n", "b.inp\n0\n4 1 2 3 4 5 6 1 1 1 1 1 1\n"},
         {0, FATAL_DATA},
         " ERR2NDSHIP?? - All 2NDSHIP modules must have the same dynamic constraint option\n"},
        {"option 3 in two blocks",
         {"a.inp\n0\n3 0\n", "b.inp\n0\n3 0\n"},
         {0, FATAL_DATA},
         " ERR2NDSHIP?? - Constraint option   3 is not supported for NSHIP>2\n"},
        {"more linkages than the arrays hold", {"a.inp\n0\n3 10\n"}, {DIMENSION_ERROR},
         " ERR2NDSHIP?? - Too many constraint linkages: NCONSTRAINT=    10\n"
         "          Only 9 linkages are allowed\n"},
        {"a negative number of linkages", {"a.inp\n0\n3 -1\n"}, {DIMENSION_ERROR},
         " ERR2NDSHIP?? - Too many constraint linkages: NCONSTRAINT=    -1\n"
         "          Only 9 linkages are allowed\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        INIT2NDSHIP();
        const test::BlocksOutcome r = test::read_blocks(MODULE_SECONDSHIP, c.blocks);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.console, c.console);
        // Whatever the failure, NCONSTRAINT stays between 0 and MXCONSTRAINT, so a bad count is
        // not left in the record.
        EXPECT_LE(secondship_data().NCONSTRAINT, MXCONSTRAINT);
        EXPECT_GE(secondship_data().NCONSTRAINT, 0);
    }
}

TEST(SECONDSHIP, BlocksOfLaterShipsAndPastTheThird) {
    INIT2NDSHIP();
    // A block for ship 2 is skipped and adds no second-ship file.
    EXPECT_EQ(read_block(MODULE_SECONDSHIP, "x.inp\n", 2).status, 0);
    EXPECT_EQ(secondship_data().N2NDSHIP, 0);
    // All four blocks for ship 1 read. N2NDSHIP counts 4 while the last file name ends up at index
    // 2, and the count that the validation reads through the link agrees.
    for (const char* name : {"a.inp\n", "b.inp\n", "c.inp\n", "d.inp\n"}) EXPECT_EQ(read_block(MODULE_SECONDSHIP, name).status, 0);
    const SECONDSHIP_DATA& d = secondship_data();
    EXPECT_EQ(d.N2NDSHIP, 4);
    EXPECT_EQ(d.C2NDSHIPFILE[2], "d.inp");
    EXPECT_EQ(*config::input_module_links().nblocks_2ndship, 4);  // what the validation counts
}

TEST(SECONDSHIP, ChainOfLinkagesMovesWithConsecutiveShips) {
    INIT2NDSHIP();
    // Each option-4 block holds two points and six flags and adds one linkage, so three blocks
    // give NCONSTRAINT 3. Linkage k joins ship k to ship k+1.
    for (const char* b : {"a\n0\n4 1 0 0 2 0 0 0 0 0 0 0 0\n", "b\n0\n4 3 0 0 4 0 0 0 0 0 0 0 0\n",
                          "c\n0\n4 5 0 0 6 0 0 0 0 0 0 0 0\n"})
        ASSERT_EQ(read_block(MODULE_SECONDSHIP, b).status, 0);
    EXPECT_EQ(secondship_data().NCONSTRAINT, 3);
    // Ship k is shifted by 10 k along y before and 100 k along z after; no rotation.
    ShipVectors o{}, t{};
    ShipRotations r{};
    for (int s = 0; s < 3; ++s) {
        o[s] = {0.0f, 10.0f * (s + 1), 0.0f};
        t[s] = {0.0f, 0.0f, 100.0f * (s + 1)};
        for (int i = 0; i < 3; ++i) r[s][i][i] = 1.0f;
    }
    // With identity rotations, each point is shifted by its ship's offset and then by its
    // translation. Linkage 2's first point {3, 0, 0} on ship 2 becomes {3, 20, 200}, and its
    // second point {4, 0, 0} on ship 3 becomes {4, 30, 300}.
    TRN2NDSHIP(o, r, t);
    const SECONDSHIP_DATA& d = secondship_data();
    EXPECT_EQ(d.CONSTRAINT_POINT[1], (Vec3{3.0f, 20.0f, 200.0f}));   // linkage 2 on ship 2
    EXPECT_EQ(d.CONSTRAINT_POINT2[1], (Vec3{4.0f, 30.0f, 300.0f}));  // ... and ship 3
    EXPECT_EQ(d.CONSTRAINT_POINT[0], (Vec3{1.0f, 10.0f, 100.0f}));
    EXPECT_EQ(d.CONSTRAINT_POINT2[0], (Vec3{2.0f, 20.0f, 200.0f}));
}

TEST(SECONDSHIP, CheckTestsOnlyTheTwoOptions) {
    struct Case {
        int tadd, constraint;
        std::string out;
    };
    // Only TADD_OPTION and CONSTRAINT_OPTION are tested. Options 1 with 4 and 0 with 0 pass, while
    // 3 for the added mass option and -1 for the constraint option each draw one error.
    const Case cases[] = {
        {1, 4, ""},
        {0, 0, ""},
        {3, 0, " ERR2NDSHIP02 - Illegal added mass matrix option\n          Only TADD_OPTION= 0 or 2 are allowed\n"},
        {0, -1,
         " ERR2NDSHIP03 - Illegal dynamic constraint option\n          Only CONSTRAINT_OPTION= 0-3 are implemented\n"},
    };
    for (const Case& c : cases) {
        INIT2NDSHIP();
        secondship_data().TADD_OPTION = c.tadd;
        secondship_data().CONSTRAINT_OPTION = c.constraint;
        // nerr starts at 2 to show that the check adds to a running count rather than setting it.
        int nerr = 2;
        EXPECT_EQ(test::check_of(MODULE_SECONDSHIP, nerr), c.out);
        EXPECT_EQ(nerr, c.out.empty() ? 2 : 3);
    }
}

TEST(SECONDSHIP, NonDimensionalPointsDoNotDependOnTheUnits) {
    using U = test::OtherUnits;
    const float f = static_cast<float>(U::factor(test::LENGTH));
    auto block = [](float k) {
        // Writes the file name, added mass option 0, constraint option 3 with one linkage, six
        // coordinates multiplied by k and six flags, so k can turn metres into the other length
        // unit.
        return core::fmt("(a/a/i2,i2/6g16.8,6i2)", "s.inp", "0", 3, 1, 12.5f * k, -3.0f * k, 4.25f * k, 60.0f * k,
                         0.5f * k, -1.0f * k, 1, 0, 1, 0, 1, 0) + "\n";
    };
    INIT2NDSHIP();
    ASSERT_EQ(read_block(MODULE_SECONDSHIP, block(1.0f)).status, 0);
    NDIM2NDSHIP(0, U::rho_si, U::g_si, U::len_si, U::ang_si, 57.29578f);
    const SECONDSHIP_DATA si = secondship_data();
    INIT2NDSHIP();
    ASSERT_EQ(read_block(MODULE_SECONDSHIP, block(f)).status, 0);
    NDIM2NDSHIP(0, U::rho(), U::g(), U::len(), U::ang(), 57.29578f);
    const SECONDSHIP_DATA other = secondship_data();
    for (int i = 0; i < 3; ++i) {
        // After scaling, both points must agree between the two unit systems to 1e-6.
        EXPECT_NEAR(other.CONSTRAINT_POINT[0][i], si.CONSTRAINT_POINT[0][i], 1e-6);
        EXPECT_NEAR(other.CONSTRAINT_POINT2[0][i], si.CONSTRAINT_POINT2[0][i], 1e-6);
    }
    EXPECT_FLOAT_EQ(si.CONSTRAINT_POINT[0][0], 0.125f);  // 12.5 m over 100 m
    // 60 m over 100 m.
    EXPECT_FLOAT_EQ(si.CONSTRAINT_POINT2[0][0], 0.6f);
}

}  // namespace
}  // namespace zeview::modules
