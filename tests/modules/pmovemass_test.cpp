// Tests of the $PMOVEMASS: module (prescribed moving masses). Echo lines by hand from the
// edit descriptors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "modules/options.hpp"
#include "modules/system.hpp"
#include "modules/system_test_util.hpp"

namespace zeview::modules {
namespace {

using test::read_block;

constexpr std::string_view MODULE_PMOVEMASS = "PMOVEMASS";
// One full block: option 101; reference point 1 2 3; mass 5 followed by nine inertia values with
// 1, 2 and 3 on the diagonal; the motion file name; and five output flags.
const std::string MASS = "101\n1 2 3\n5 1 0 0 0 2 0 0 0 3\nmotion.dat\n1 0 1 0 1\n";

TEST(PMOVEMASS, EchoLinesAndRoundTrips) {
    INITPMOVEMASS();
    ASSERT_EQ(read_block(MODULE_PMOVEMASS, MASS).status, 0);
    const std::string s1 = "\n$PMOVEMASS:\n!Prescribed Moving Mass input module: entry    1\n"
                           "!PMMAS01 IPMMASOPT - Moving mass option, including ship on which mass is located\n   101\n";
    const std::string s2 = "!PMMAS02 RPMMASREF - reference point (origin) of mass motion in input coords\n"
                           "   1.00000       2.00000       3.00000    \n";
    const std::string s3 = "!PMMAS03 SMAPMMAS - Mass of prescribed moving mass\n   5.00000    \n"
                           "!PMMAS03 (cont) SMIPMMAS - Mass moment of inertia for prescribed moving mass\n"
                           "   1.00000       0.00000       0.00000    \n   0.00000       2.00000       0.00000    \n"
                           "   0.00000       0.00000       3.00000    \n";
    const std::string s45 = "!PMMAS04 PMMAS_FILENAME - Filename for prescribed mass motion history.\nmotion.dat\n"
                            "!PMMAS05 PMMASOUT(2) - Optional output flags\n    1    0    1    0    1\n";
    EXPECT_EQ(test::echo_of(MODULE_PMOVEMASS, 0), s1 + s2 + s3 + s45);
    // Called with 3, 1, 1, the echo ends after PMMAS03, and with 1, 1, 1 it ends after PMMAS01.
    // With 0, 2, the module is ignored for ship 2 and only the warning is written.
    EXPECT_EQ(test::echo_of(MODULE_PMOVEMASS, 3, 1, 1), s1 + s2 + s3);
    EXPECT_EQ(test::echo_of(MODULE_PMOVEMASS, 1, 1, 1), s1);
    EXPECT_EQ(test::echo_of(MODULE_PMOVEMASS, 0, 2), "WRN??? - Module PMOVEMASS ignored in input file for ship    2\n");

    // There are three sets: the full block alone; two blocks, the second with exponent values and
    // a file name with leading and inner blanks; and one block without the flags line. Each set's
    // echo, read back, must give the same data.
    for (const std::vector<std::string>& blocks :
         {std::vector<std::string>{MASS},
          {MASS, "200\n-1.5 0 2.5E+03\n1.0E+06\n1 2 3 4 5 6 7 8 9\n  dir/history file.txt\n0 0 0 0 0\n"},
          {"1\n0 0 0\n0 0 0 0 0 0 0 0 0 0\nm.dat\n"}}) {
        SCOPED_TRACE(blocks.back());
        INITPMOVEMASS();
        // No set prints anything while it is read.
        EXPECT_EQ(test::read_blocks(MODULE_PMOVEMASS, blocks).console, "");
        test::expect_echo_reads_back(MODULE_PMOVEMASS, pmovemass_data);
    }
    // The matrix is taken column by column and written so.
    EXPECT_EQ(pmovemass_data().mass[0].SMIPMMAS, (std::array<float, 9>{}));
}

TEST(PMOVEMASS, StatusesAndTheThirdBlock) {
    struct Case {
        std::string block;
        int status;
    };
    // As these cases show, the status is the number of the line that failed: 1 for an empty or
    // non-numeric option line, 2 for the point, 3 for the mass line and 5 for the flags. Missing
    // or short lines, such as a two-value point, leave 0, and the file name line takes any text.
    for (const Case& c : std::vector<Case>{{"", 1},
                                           {"x\n", 1},
                                           {"1\n", 0},
                                           {"1\n1 2\n", 0},
                                           {"1\n1 z 3\n", 2},
                                           {"1\n1 2 3\n5 q\n", 3},
                                           {"1\n1 2 3\n5 1 0 0 0 2 0 0 0 3\n", 0},
                                           {"1\n1 2 3\n5 1 0 0 0 2 0 0 0 3\nname\n1 x\n", 5},
                                           {MASS, 0}}) {
        SCOPED_TRACE(c.block);
        INITPMOVEMASS();
        EXPECT_EQ(read_block(MODULE_PMOVEMASS, c.block).status, c.status);
        EXPECT_EQ(pmovemass_data().NPMMASS, 1);  // every block counts
    }
    INITPMOVEMASS();
    // With only the option line read, every later field keeps its zero or empty start value.
    ASSERT_EQ(read_block(MODULE_PMOVEMASS, "1\n").status, 0);
    const PrescribedMass& m = pmovemass_data().mass[0];
    EXPECT_EQ(m.RPMMASREF, (Vec3{}));
    EXPECT_EQ(m.SMAPMMAS, 0.0f);
    EXPECT_EQ(m.PMMAS_FILENAME, "");
    EXPECT_EQ(m.PMMASOUT, (std::array<int, 5>{}));

    // The second block is instance 2.
    EXPECT_EQ(read_block(MODULE_PMOVEMASS, MASS).instance, 2);
    // The third block, beyond the two slots, returns DIMENSION_ERROR and a message. The count
    // stays at 2, and the block is read into the last slot, whose option becomes 201.
    const test::ReadOutcome third = read_block(MODULE_PMOVEMASS, "201\n");
    EXPECT_EQ(third.status, DIMENSION_ERROR);
    EXPECT_EQ(third.instance, 2);
    EXPECT_EQ(third.console,
              " ERRPMMAS01 - Too many prescribed  moving mass systems defined\n"
              "          Only MXPMMAS=    2 are allowed\n");
    EXPECT_EQ(pmovemass_data().NPMMASS, 2);
    EXPECT_EQ(pmovemass_data().mass[1].IPMMASOPT, 201);

    INITPMOVEMASS();  // without the overflow flag the count goes on; the check reports it
    // Read for ship 1 with a flag of 0, all three blocks return 0 and the echo numbers a third
    // entry, while the check reports the excess once, with nerr 1.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(read_block(MODULE_PMOVEMASS, MASS, 1, 0).status, 0);
    EXPECT_NE(test::echo_of(MODULE_PMOVEMASS, 0).find("entry    3"), std::string::npos);
    int nerr = 0;
    EXPECT_EQ(test::check_of(MODULE_PMOVEMASS, nerr),
              " ERRPMMAS01 - Too many prescribed moving mass systems defined\n"
              "          Only MXPMMASS=     2 are allowed\n");
    EXPECT_EQ(nerr, 1);
}

TEST(PMOVEMASS, Check) {
    struct Case {
        int option;
        bool valid;
    };
    // Valid options are 1, 100, 101, 201 and 301; 0, 2, -1 and 102 are rejected.
    for (const Case& c : std::vector<Case>{{1, true}, {100, true}, {101, true}, {201, true}, {301, true},
                                           {0, false}, {2, false}, {-1, false}, {102, false}}) {
        SCOPED_TRACE(c.option);
        INITPMOVEMASS();
        ASSERT_EQ(read_block(MODULE_PMOVEMASS, std::to_string(c.option) + "\n").status, 0);
        int nerr = 0;
        // The expected message is built with the check's own format, with i6 fields and mass
        // number 1.
        EXPECT_EQ(test::check_of(MODULE_PMOVEMASS, nerr),
                  c.valid ? "" : core::fmt("(1x,a,i6,a,i6)", "ERRPMMAS02 - Invalid option IPMMASOPT=", c.option,
                                           " for prescribed moving mass", 1) + "\n");
        EXPECT_EQ(nerr, c.valid ? 0 : 1);
    }
    // The loop's last case left a mass with option 102, so with IDYNA at -4 the check writes both
    // the IDYNA message and the option error, giving nerr 2.
    options_data().IDYNA = -4;
    int nerr = 0;
    EXPECT_EQ(test::check_of(MODULE_PMOVEMASS, nerr),
              " ERRPMMAS?? - Moving mass calculations not yet implemented for IDYNA =    -4\n"
              " ERRPMMAS02 - Invalid option IPMMASOPT=   102 for prescribed moving mass     1\n");
    EXPECT_EQ(nerr, 2);
    // With no mass read, the check writes nothing, even with IDYNA still at -4.
    INITPMOVEMASS();
    nerr = 0;
    EXPECT_EQ(test::check_of(MODULE_PMOVEMASS, nerr), "");
}

TEST(PMOVEMASS, EachMassMovesWithItsShip) {
    // Ship s, counted from 0, is offset by s + 1 along x and translated by 10(s + 1) along z, with
    // no rotation.
    ShipVectors off{}, tra{};
    ShipRotations rot{};
    for (std::size_t s = 0; s < 3; ++s) {
        off[s] = {static_cast<float>(s + 1), 0, 0};
        tra[s] = {0, 0, 10.0f * static_cast<float>(s + 1)};
        rot[s] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    }
    struct Case {
        int option;
        Vec3 moved;  // (1, 2, 3) of the block
    };
    // The point (1, 2, 3) moves by its ship's offset and translation. Options 1 and 301 give ship
    // 1 and (2, 2, 13), 101 gives ship 2 and (3, 2, 23), and 200 gives ship 3 and (4, 2, 33).
    for (const Case& c : std::vector<Case>{{1, {2, 2, 13}}, {101, {3, 2, 23}}, {200, {4, 2, 33}}, {301, {2, 2, 13}}}) {
        SCOPED_TRACE(c.option);
        INITPMOVEMASS();
        ASSERT_EQ(read_block(MODULE_PMOVEMASS, std::to_string(c.option) + "\n1 2 3\n").status, 0);
        TRNPMOVEMASS(off, rot, tra);
        const PrescribedMass& m = pmovemass_data().mass[0];
        EXPECT_EQ(m.RPMMASREF, c.moved);
        // The ship index is recovered from z: 13 / 10 truncates to 1, giving k 0, and 33 gives k
        // 2.
        const std::size_t k = static_cast<std::size_t>(c.moved[2] / 10.0f) - 1;
        EXPECT_EQ(m.RPMMASOFF, off[k]);
        EXPECT_EQ(m.RPMMASTRA, tra[k]);
        // The identity rotation is stored as nine values.
        EXPECT_EQ(m.RPMMASROT, (std::array<float, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    }
}

TEST(PMOVEMASS, NonDimensionalValuesDoNotDependOnTheUnits) {
    using U = test::OtherUnits;
    // Builds one block, with every value scaled to the other units when other is true. The block
    // holds the option line, the point line, and one line with the mass and nine inertia values,
    // and it ends with the file name f.
    auto block = [&](bool other) {
        auto v = [&](double x, test::Dim d) { return core::fmt("(1x,g16.9)", x * (other ? U::factor(d) : 1.0)); };
        std::string b = "1\n" + v(1.5, test::LENGTH) + v(-2.5, test::LENGTH) + v(3.5, test::LENGTH) + "\n";
        b += v(4.5e3, test::MASS);
        for (int i = 0; i < 9; ++i) b += v(1.0e5 * (i + 1), test::INERTIA);
        return b + "\nf\n";
    };
    INITPMOVEMASS();
    ASSERT_EQ(read_block(MODULE_PMOVEMASS, block(false)).status, 0);
    // The SI run and the other-units run must reach the same non-dimensional values, to within
    // 2e-6 relative.
    NDIMPMOVEMASS(0, U::rho_si, U::g_si, U::len_si, U::ang_si, 57.29578f);
    const PrescribedMass si = pmovemass_data().mass[0];
    INITPMOVEMASS();
    ASSERT_EQ(read_block(MODULE_PMOVEMASS, block(true)).status, 0);
    NDIMPMOVEMASS(0, U::rho(), U::g(), U::len(), U::ang(), 57.29578f);
    const PrescribedMass& o = pmovemass_data().mass[0];
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(o.RPMMASREF[k], si.RPMMASREF[k], 2e-6 * std::fabs(si.RPMMASREF[k]));
    EXPECT_NEAR(o.SMAPMMAS, si.SMAPMMAS, 2e-6 * si.SMAPMMAS);
    for (std::size_t k = 0; k < 9; ++k) EXPECT_NEAR(o.SMIPMMAS[k], si.SMIPMMAS[k], 2e-6 * si.SMIPMMAS[k]);
    // These expectations mean that SI lengths are divided by 100 (1.5 becomes 0.015), masses by
    // 1025 × 100³ and inertias by 1025 × 100⁵.
    EXPECT_FLOAT_EQ(si.RPMMASREF[0], 0.015f);
    EXPECT_FLOAT_EQ(si.SMAPMMAS, static_cast<float>(4.5e3 / (1025.0 * 1.0e6)));
    EXPECT_FLOAT_EQ(si.SMIPMMAS[8], static_cast<float>(9.0e5 / (1025.0 * 1.0e10)));
}

}  // namespace
}  // namespace zeview::modules
