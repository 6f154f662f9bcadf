// Tests of the $MOVEMASS: module (moving-mass roll control). Echo lines by hand from the
// edit descriptors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "modules/system.hpp"
#include "modules/system_test_util.hpp"

namespace zeview::modules {
namespace {

using test::read_block;

// Key under which the test helpers find this module's entries; the echo header repeats it as
// "$MOVEMASS:".
constexpr std::string_view MODULE_MOVEMASS = "MOVEMASS";
// First record of one system, in the echo's order: MROLLWT 2.5, ARDMAX 1.5, ARD2MAX 0.5, ARD1
// 0.25, ARD2 0, ARMEU 0.1, AROMEGA 0.75, ARZM -2, ARXM 10.
const std::string MOVEMASS_SET1 = "2.5 1.5 0.5 0.25 0 0.1 0.75 -2 10\n";

TEST(MOVEMASS, EchoReadsBackAsTheSameSystems) {
    // The cases cover a first record alone; two systems, one with switch 2, comma-separated gains
    // and output switches "1 0" and one with switch 3 and "0 1"; and switch 4 with gains 1 2 3.
    for (const std::vector<std::string>& blocks :
         {std::vector<std::string>{MOVEMASS_SET1}, {MOVEMASS_SET1 + "2, 1.0, 0.1, 0.5\n1 0\n", MOVEMASS_SET1 + "3\n0 1\n"}, {MOVEMASS_SET1 + "4 1 2 3\n"}}) {
        SCOPED_TRACE(blocks.front());
        INITMOVEMASS();
        // An empty console means no block wrote any message while it was read.
        EXPECT_EQ(test::read_blocks(MODULE_MOVEMASS, blocks).console, "");
        test::expect_echo_reads_back(MODULE_MOVEMASS, movemass_data);
    }
}

TEST(MOVEMASS, EchoLines) {
    INITMOVEMASS();
    ASSERT_EQ(read_block(MODULE_MOVEMASS, MOVEMASS_SET1 + "2 1.0 0.1 0.5\n1 0\n").status, 0);
    const std::string set1 = "\n$MOVEMASS:\n!Moving Mass Roll Control input module: entry    1\n"
                             "!MMAS01 MROLLWT-%ship mass to move\n   2.50000    \n"
                             "!MMAS01 (cont) ARDMAX ARD2MAX - max distance from CL, velocity\n   1.50000      0.500000    \n"
                             "!MMAS01 (cont) ARD1 ARD2 - Initial position wrt CL, velocity\n  0.250000       0.00000    \n"
                             "!MMAS01 (cont) ARMEU AROMEGA - system damping, natural frequency\n  0.100000      0.750000    \n"
                             "!MMAS01 (cont) ARZM ARXM - vertical, longitudinal  position of mass WRT CG\n  -2.00000       10.0000    \n";
    const std::string set2 = "!MMAS02  IMSWTCH- Switch for Moving Mass Control\n    2\n"
                             "!MMAS02 (cont) ARMASSP, ARMASSI, ARMASSD - gains for PID controller\n"
                             "   1.00000      0.100000      0.500000    \n";
    // With status 0 all three groups are echoed, including the two output switches 1 and 0 written
    // in fields of five characters.
    EXPECT_EQ(test::echo_of(MODULE_MOVEMASS, 0), set1 + set2 + "!MMAS03  MMASSOUT(2) - Switches for Moving Mass Output File Generation\n    1    0\n");
    // The first argument decides how many groups come out: 2 gives the first two groups and 1
    // gives only the first record's lines.
    EXPECT_EQ(test::echo_of(MODULE_MOVEMASS, 2, 1, 1), set1 + set2);
    EXPECT_EQ(test::echo_of(MODULE_MOVEMASS, 1, 1, 1), set1);
    // Any ship but 1 gets the single warning line instead of the data.
    EXPECT_EQ(test::echo_of(MODULE_MOVEMASS, 0, 2), "WRN??? - Module MOVEMASS ignored in input file for ship    2\n");
}

TEST(MOVEMASS, StatusesAndTheThirdBlock) {
    struct Case {
        std::string block;
        int status;
    };
    // The status numbers the record that failed: 1 for an empty or short first record, 2 for an
    // unreadable switch, 3 for a bad output-switch line. Switch 2 with a single gain still reads
    // with status 0.
    for (const Case& c : {Case{"", 1}, Case{"1 2 3\n", 1}, Case{MOVEMASS_SET1, 0}, Case{MOVEMASS_SET1 + "x\n", 2},
                          Case{MOVEMASS_SET1 + "2 1\n", 0}, Case{MOVEMASS_SET1 + "1\n1 z\n", 3}}) {
        SCOPED_TRACE(c.block);
        INITMOVEMASS();
        EXPECT_EQ(read_block(MODULE_MOVEMASS, c.block).status, c.status);
    }
    INITMOVEMASS();
    ASSERT_EQ(read_block(MODULE_MOVEMASS, MOVEMASS_SET1).status, 0);
    // When only the first record is given, the switch is expected to be 1.
    EXPECT_EQ(movemass_data().sys[0].IMSWTCH, 1);
    // A second block for the same ship adds a system and returns instance 2 instead of
    // GIVEN_TWICE.
    EXPECT_EQ(read_block(MODULE_MOVEMASS, MOVEMASS_SET1).instance, 2);
    const test::ReadOutcome third = read_block(MODULE_MOVEMASS, "7 1 1 1 1 1 1 1 1\n");
    // With the limit check on, a third system is refused once MXMMASS = 2 systems are held. The
    // count stays 2, but the test expects the new mass 7 in the last slot, sys[1].
    EXPECT_EQ(third.status, DIMENSION_ERROR);
    EXPECT_EQ(third.console,
              " ERRMMAS01 - Too many moving mass systems defined\n          Only MXMMASS=    2 are allowed\n");
    EXPECT_EQ(movemass_data().count, 2);
    EXPECT_EQ(movemass_data().sys[1].MROLLWT, 7.0f);

    INITMOVEMASS();
    // The trailing 0 turns the limit check off, so all three reads succeed and the count grows
    // past MXMMASS to 3.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(read_block(MODULE_MOVEMASS, MOVEMASS_SET1, 1, 0).status, 0);
    EXPECT_EQ(movemass_data().count, 3);
    const std::string echo = test::echo_of(MODULE_MOVEMASS, 0);
    EXPECT_EQ(echo.find("entry    1"), std::string::npos);  // both titled with the count
    int nerr = 0;
    // The check repeats the too-many message for the three systems read without the limit, and it
    // counts as one error.
    EXPECT_EQ(test::check_of(MODULE_MOVEMASS, nerr),
              " ERRMMAS01 - Too many moving mass systems defined\n          Only MXMMASS=     2 are allowed\n");
    EXPECT_EQ(nerr, 1);
}

TEST(MOVEMASS, Check) {
    struct Case {
        std::string block;
        std::string out;
    };
    // A mass of 99.9 with switch 2 passes. 100 is refused, so the upper bound is exclusive, and 0
    // is refused as not positive. Switches 3 and 4 are refused here even though they read without
    // error.
    const Case cases[] = {
        {"99.9 0 0 0 0 0 0 0 0\n2\n", ""},
        {"100 0 0 0 0 0 0 0 0\n3\n",
         " ERRMMAS02 - Illegal value for moving mass option IMSWTCH=     3\n"
         " ERRMMAS03 - Illegal value for moving mass mass MROLLWT=  0.100000E+03\n"
         "             Mass must be positive and less than 100.0\n"},
        {"0 0 0 0 0 0 0 0 0\n4 1 1 1\n",
         " ERRMMAS02 - Illegal value for moving mass option IMSWTCH=     4\n"
         " ERRMMAS03 - Illegal value for moving mass mass MROLLWT=  0.000000E+00\n"
         "             Mass must be positive and less than 100.0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        INITMOVEMASS();
        ASSERT_EQ(read_block(MODULE_MOVEMASS, c.block).status, 0);
        int nerr = 0;
        EXPECT_EQ(test::check_of(MODULE_MOVEMASS, nerr), c.out);
        int n = 0;
        // Each " ERR" starts one error; the continuation line under ERRMMAS03 does not match, so
        // nerr must equal this count.
        for (std::size_t p = c.out.find(" ERR"); p != std::string::npos; p = c.out.find(" ERR", p + 1)) ++n;
        EXPECT_EQ(nerr, n);
    }
    INITMOVEMASS();
    int nerr = 0;
    // With no system read, the check writes nothing.
    EXPECT_EQ(test::check_of(MODULE_MOVEMASS, nerr), "");
}

TEST(MOVEMASS, NonDimensionalValuesDoNotDependOnTheUnits) {
    using U = test::OtherUnits;
    using test::Dim;
    using test::per;
    const Dim L = test::LENGTH, V = test::SPEED, RATE{0, 0, -1, 0}, N{};
    const std::vector<Dim> set1 = {N, L, V, L, V, RATE, RATE, L, L};
    const std::vector<Dim> pid = {per(L, test::ANGLE), per(L, Dim{0, 0, 1, 1}), per(Dim{1, 0, 1, 0}, test::ANGLE)};
    // Builds the same block twice: plain numbers, or each one multiplied by the factor of its
    // dimension in the other units. Scaling each block with its own units should then give the
    // same results.
    auto block = [&](bool other) {
        std::string b;
        for (std::size_t i = 0; i < set1.size(); ++i)
            b += core::fmt("(1x,g16.9)", (1.5 + static_cast<double>(i)) * (other ? U::factor(set1[i]) : 1.0));
        // The switch 2 starts a new line and the three PID gains follow it on that line.
        b += "\n2";
        for (std::size_t i = 0; i < pid.size(); ++i)
            b += core::fmt("(1x,g16.9)", (0.5 + static_cast<double>(i)) * (other ? U::factor(pid[i]) : 1.0));
        return b + "\n";
    };
    INITMOVEMASS();
    ASSERT_EQ(read_block(MODULE_MOVEMASS, block(false)).status, 0);
    NDIMMOVEMASS(0, U::rho_si, U::g_si, U::len_si, U::ang_si, 57.29578f);
    const MovingMass si = movemass_data().sys[0];
    INITMOVEMASS();
    ASSERT_EQ(read_block(MODULE_MOVEMASS, block(true)).status, 0);
    NDIMMOVEMASS(0, U::rho(), U::g(), U::len(), U::ang(), 57.29578f);
    const MovingMass& o = movemass_data().sys[0];
    const float got[] = {o.MROLLWT, o.ARDMAX, o.ARD2MAX, o.ARD1, o.ARD2, o.ARMEU, o.AROMEGA, o.ARZM, o.ARXM,
                         o.ARMASSP, o.ARMASSI, o.ARMASSD};
    const float want[] = {si.MROLLWT, si.ARDMAX, si.ARD2MAX, si.ARD1, si.ARD2, si.ARMEU, si.AROMEGA, si.ARZM, si.ARXM,
                          si.ARMASSP, si.ARMASSI, si.ARMASSD};
    // The tolerance is relative to each expected value, and k names the field that failed.
    for (std::size_t k = 0; k < std::size(got); ++k) EXPECT_NEAR(got[k], want[k], 2e-6 * std::fabs(want[k])) << k;
    // ARDMAX read as 2.5 becomes 0.025, a division by 100. ARMASSP 0.5 is multiplied by 57.29578
    // and divided by the same 100.
    EXPECT_FLOAT_EQ(si.ARDMAX, 0.025f);
    EXPECT_FLOAT_EQ(si.ARMASSP, 0.5f * 57.29578f / 100.0f);
}

}  // namespace
}  // namespace zeview::modules
