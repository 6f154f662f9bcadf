// Tests of the ADDGEOM module. Echo lines by hand from the edit descriptors.
#include <gtest/gtest.h>

#include <string>

#include "modules/env_modules.hpp"
#include "modules/env_test_util.hpp"

namespace zeview::modules {
namespace {

using test::ReadResult;

// Reads one ADDGEOM block through test::read_entry and returns its ReadResult. In these tests the
// first field is the status, 0 for a full read. For ship 1 the second field grows by one with each
// block, even when the status is not 0. Reads for ship 2 leave it at 0.
ReadResult read_addgeom(std::string_view text, int ship = 1) { return test::read_entry(READADDGEOM, text, ship); }
// k is one-based, like the instance numbers the reads report and the echo takes, so record k sits
// at index k - 1.
const AddedGeometry& addgeom_rec(int k) { return addgeom_data().rec[static_cast<std::size_t>(k - 1)]; }

// Record 1 is the file name and record 2 is NCOMP=2 followed by seven values for each component.
// Then come SYMINP=1 and three lines for GSHIFT, GORIG and GROT. The comma after the 2 shows that
// either separator is accepted.
const std::string TWO = "appendage.geo\n2, 0 5 1 1.0 11 1 1.0\n 1 3 2 0.5 7 2 0.25\n1\n10 0 -2\n0 0 0\n0 0 90\n";

TEST(ADDGEOM, TwoComponentsEchoAndRoundTrip) {
    INITADDGEOM();
    int nerr = 0;
    EXPECT_EQ(test::check_text(CHKADDGEOM, nerr), "");
    // With no block read, the echo of instance 0 (every instance) is empty.
    EXPECT_EQ(test::echo_text(ECHOADDGEOM, 0, 1, 0), "");
    ASSERT_EQ(read_addgeom(TWO), (ReadResult{0, 1}));
    EXPECT_EQ(addgeom_rec(1).NCOMP, 2);
    EXPECT_EQ(addgeom_rec(1).NEWST, (std::vector<int>{11, 7}));
    EXPECT_EQ(addgeom_rec(1).SPST[1], 0.25f);
    EXPECT_EQ(addgeom_rec(1).GROT[2], 90.0f);
    // Instance 1 is echoed alone. Counts use i6 and reals use g14.6, as the expected text shows.
    const std::string text = test::echo_text(ECHOADDGEOM, 0, 1, 1);
    EXPECT_EQ(text, "\n$ADDGEOM:\n!Additional geometry input module\n"
                    "!ADDGEOM01 CADDGEOMFILE - file name for additional geometry input\nappendage.geo\n"
                    "!ADDGEOM02 NCOMP - Number components to read\n     2\n"
                    "!ADDGEOM02 (cont) KCTYPE NEWWL KSPWL SPWL NEWST KSPST SPST,1->NCOMP\n"
                    "     0     5     1   1.00000        11     1   1.00000    \n"
                    "     1     3     2  0.500000         7     2  0.250000    \n"
                    "!ADDGEOM03 SYMINP - input symmetry flag\n     1\n"
                    "!ADDGEOM04 GSHIFT(3), GORIG(3), GROT(3) - Input geometry transformation\n"
                    "   10.0000       0.00000      -2.00000    \n"
                    "   0.00000       0.00000       0.00000    \n"
                    "   0.00000       0.00000       90.0000    \n");
    // read_back_fresh reads the echo into fresh state and returns "" when that works, so the
    // record must compare equal to the copy taken before.
    const AddedGeometry before = addgeom_rec(1);
    EXPECT_EQ(test::read_back_fresh(text), "");
    EXPECT_TRUE(addgeom_rec(1) == before);
    EXPECT_EQ(test::check_text(CHKADDGEOM, nerr), "");
    // Lengths are divided by 10 and angles by 57.29578: GSHIFT[0] is 10/10 = 1 and GROT[2] is
    // 90/57.29578 = 1.5707964. SPWL[1] stays 0.5, so the scaling leaves it alone.
    NDIMADDGEOM(0, 1025.0f, 9.81f, 10.0f, 57.29578f, 57.29578f);
    EXPECT_FLOAT_EQ(addgeom_rec(1).GSHIFT[0], 1.0f);
    EXPECT_FLOAT_EQ(addgeom_rec(1).GROT[2], 1.5707964f);
    EXPECT_EQ(addgeom_rec(1).SPWL[1], 0.5f);
}

TEST(ADDGEOM, InstancesAndChecks) {
    INITADDGEOM();
    // Block 1 gives only a file name, so NCOMP and GSHIFT keep their initial zeros. Block 2 has a
    // blank name, one component and SYMINP 2. Block 3 is TWO.
    ASSERT_EQ(read_addgeom("a.geo\n"), (ReadResult{0, 1}));
    ASSERT_EQ(read_addgeom("\n1 0 5 1 1 11 1 1\n2\n"), (ReadResult{0, 2}));
    ASSERT_EQ(read_addgeom(TWO), (ReadResult{0, 3}));
    EXPECT_EQ(addgeom_rec(1).NCOMP, 0);
    EXPECT_EQ(addgeom_rec(1).GSHIFT, (Vec3{}));
    const std::string second = test::echo_text(ECHOADDGEOM, 0, 1, 2);
    EXPECT_NE(second.find("     0     5     1   1.00000        11     1   1.00000    \n"), std::string::npos);
    EXPECT_EQ(second.find("appendage"), std::string::npos);
    int nerr = 0;
    // Messages come out per instance in order. Instance 1 fails on NCOMP. Instance 2 fails on its
    // blank name and on SYMINP. nerr rises by one per ERR heading, not per continuation line.
    EXPECT_EQ(test::check_text(CHKADDGEOM, nerr),
              " ERRADDGEOM03 - Illegal number of components for additional geometry input\n"
              "          NCOMP must be positive\n"
              " ERRADDGEOM01 - Blank file name not allowed for additional geometry input\n"
              " ERRADDGEOM02 - Illegal symmetry input flag\n"
              "          Only SYMINP= 0 or 1 are allowed\n");
    EXPECT_EQ(nerr, 3);
    // Every instance in one echo reads back to the same records.
    const ADDGEOM_DATA before = addgeom_data();
    EXPECT_EQ(test::read_back_fresh(test::echo_text(ECHOADDGEOM, 0, 1, 0)), "");
    ASSERT_EQ(addgeom_data().NADDGEOM, 3);
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(addgeom_rec(k) == before.rec[static_cast<std::size_t>(k - 1)]) << k;
}

TEST(ADDGEOM, Statuses) {
    INITADDGEOM();
    // The parser's blank line stands in for the name of an empty block: a blank name.
    EXPECT_EQ(read_addgeom(""), (ReadResult{0, 1}));
    EXPECT_EQ(addgeom_rec(1).CADDGEOMFILE, "");
    // The status is the record that failed: 'x' in place of the last SPST of record 2 gives 2, and
    // 'q' in place of SYMINP gives 3.
    EXPECT_EQ(read_addgeom("a\n2 0 5 1 1 11 1 x\n"), (ReadResult{2, 2}));
    EXPECT_EQ(read_addgeom("a\n0\nq\n"), (ReadResult{3, 3}));
    // A block for ship 2 stores nothing, and the echo for that ship is just a warning.
    EXPECT_EQ(read_addgeom("a\n", 2), (ReadResult{0, 0}));
    EXPECT_EQ(test::echo_text(ECHOADDGEOM, 0, 2, 1), "WRN??? - Module ADDGEOM ignored in input file for ship    2\n");
    core::UnitCapture console(6);
    // An NCOMP of 2000000000 makes the allocation fail. The module reports this on unit 6, and
    // afterwards NADDGEOM is 0, so the three earlier instances are no longer counted.
    EXPECT_EQ(read_addgeom("a\n2000000000\n"), (ReadResult{ALLOC_FAILED, 4}));
    EXPECT_EQ(console.text(), " ERR??? - Memory allocation failed for ADDGEOM\n");
    EXPECT_EQ(addgeom_data().NADDGEOM, 0);
}

}  // namespace
}  // namespace zeview::modules
