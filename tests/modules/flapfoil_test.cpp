// Tests of the $FLAPFOIL: module (flapping foils). Echo lines by hand from the edit
// descriptors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "modules/options.hpp"
#include "modules/system.hpp"
#include "modules/system_test_util.hpp"

namespace zeview::modules {
namespace {

using test::read_block;

constexpr std::string_view MODULE_FLAPFOIL = "FLAPFOIL";
// Item 02 shared by every block: center (10, 2, -3), span vector (0, 3, 4), chord vector (1, 0,
// 0), span 2.5, chord 1.25 and deflection angle 5.
const std::string GEOMETRY = "10 2 -3 0 3 4 1 0 0 2.5 1.25 5\n";

// Builds a block from the option, the geometry and the option's own lines, with FLAPOUT 1 as the
// last item.
std::string flapfoil_block(int opt, const std::string& sets) { return std::to_string(opt) + "\n" + GEOMETRY + sets + "1\n"; }

// One block per option 0 to 5 and 7, each taking the next entry. Option 1 reads six gains and two
// sets of four limits. Option 2 reads two lines of three. Option 5 reads three gains, three pitch
// phases and four limits.
const std::vector<std::string> FLAPFOIL_BLOCKS = {
    flapfoil_block(0, ""),
    flapfoil_block(1, "1 2 3 4 5 6\n0.5 10 3 0.25 7 8 9 1.5\n"),
    flapfoil_block(2, "0.5 0.75 90\n10 0.75 45\n"),
    flapfoil_block(3, "1 2 3\n4 5 6\n0.5 10 3 0.25\n7 8 9 1.5\n"),
    flapfoil_block(4, "15 0.5 30\n10 0.5 60\n"),
    flapfoil_block(5, "1 2 3\n10 0.5 45\n0.5 10 3 0.25\n"),
    flapfoil_block(7, ""),
};

TEST(FLAPFOIL, EchoReadsBackAsTheSameFoils) {
    INITFLAPFOIL();
    for (const std::string& b : FLAPFOIL_BLOCKS) ASSERT_EQ(read_block(MODULE_FLAPFOIL, b).status, 0) << b;
    // foil[5] is the sixth block, option 5, whose limits start at 0.5.
    EXPECT_EQ(flapfoil_data().foil[5].FLAPLIM[0], 0.5f);
    EXPECT_EQ(flapfoil_data().foil[5].FLAPOUT, 1);
    test::expect_echo_reads_back(MODULE_FLAPFOIL, flapfoil_data);
}

TEST(FLAPFOIL, EchoOfOptionsZeroAndFive) {
    INITFLAPFOIL();
    ASSERT_EQ(read_block(MODULE_FLAPFOIL, FLAPFOIL_BLOCKS[0]).status, 0);
    const std::string set12 = "!FLAP02 FLAPCNT(3) - Flap center\n   10.0000       2.00000      -3.00000    \n"
                              "!FLAP02 (cont) FLAPSPV(3) - Flap spanwise vector\n   0.00000       3.00000       4.00000    \n"
                              "!FLAP02 (cont) FLAPCHV(3) - Flap chordwise vector\n   1.00000       0.00000       0.00000    \n"
                              "!FLAP02 (cont) FLAPSPN    - Flap span length\n   2.50000    \n"
                              "!FLAP02 (cont) FLAPCHD    - Flap chord length\n   1.25000    \n"
                              "!FLAP02 (cont) FLAPANG    - Flap deflection angle\n   5.00000    \n";
    const std::string out = "!FLAP06 FLAPOUT - optional output flag\n     1\n";
    EXPECT_EQ(test::echo_of(MODULE_FLAPFOIL, 0), "\n$FLAPFOIL:\n!Flap foil input module: entry    1\n!FLAP01 FLAPOPT - flapping foil option\n     0\n" +
                                       set12 + out);
    // The second block read becomes entry 2. Its echo adds the gains, pitch phases and limits of
    // option 5.
    ASSERT_EQ(read_block(MODULE_FLAPFOIL, FLAPFOIL_BLOCKS[5]).status, 0);
    EXPECT_EQ(test::echo_of(MODULE_FLAPFOIL, 0, 1, 2),
              "\n$FLAPFOIL:\n!Flap foil input module: entry    2\n!FLAP01 FLAPOPT - flapping foil option\n     5\n" + set12 +
                  "!FLAP03 (cont) FPGAIN, FIGAIN, FDGAIN - Proportional, Integral, and Differential\n"
                  "!           gains for PID foil controller (wrt pid,j=1,nmode)\n"
                  "   1.00000       2.00000       3.00000    \n"
                  "!FLAP04 Pitch phases\n   10.0000      0.500000       45.0000    \n"
                  "!FLAP05 FLAPLIM, FLAPDRT, FLAPPBD, FLAPINC  - FLAP inputs : maximum deflection\n"
                  "!   limit (deg), maximum deflection rate (deg/unit time), proportional\n"
                  "!   band (deg), velocity increment (velocity units)\n"
                  "  0.500000       10.0000       3.00000      0.250000    \n" + out);
    EXPECT_EQ(test::echo_of(MODULE_FLAPFOIL, 0, 2), "WRN??? - Module FLAPFOIL ignored in input file for ship    2\n");
}

TEST(FLAPFOIL, StatusesAndLimit) {
    struct Case {
        std::string block;
        int status;
    };
    // A nonzero status is the number of the item that failed: 2 in the geometry, 3 in the gains, 5
    // in the limits and 6 at FLAPOUT. A block that ends early, as the last one does, still reads
    // with status 0.
    for (const Case& c : {Case{"", 1}, Case{"1\n1 2 x\n", 2}, Case{"1\n" + GEOMETRY + "1 2 3 4 5 q\n", 3},
                          Case{"5\n" + GEOMETRY + "1 2 3\n1 2 3\n1 2 3 z\n", 5}, Case{"2\n" + GEOMETRY + "1 2 3\n1 2 3\nw\n", 6},
                          Case{"1\n" + GEOMETRY + "1 2\n", 0}}) {
        SCOPED_TRACE(c.block);
        INITFLAPFOIL();
        EXPECT_EQ(read_block(MODULE_FLAPFOIL, c.block).status, c.status);
    }
    INITFLAPFOIL();
    for (int i = 1; i <= 100; ++i) ASSERT_EQ(read_block(MODULE_FLAPFOIL, "0\n").status, 0);
    // The 101st foil is past the limit of 100. It is reported against instance 100, NFLAP stays
    // 100, and the block overwrites foil 100, so foil[99] now has option 3.
    const test::ReadOutcome r = read_block(MODULE_FLAPFOIL, "3\n");
    EXPECT_EQ(r.status, DIMENSION_ERROR);
    EXPECT_EQ(r.instance, 100);
    EXPECT_EQ(r.console, " ERR??? - Number of flapping foils NFLAP =   101 is invalid :\n          0 < NFLAP <=    100 (mxfin)\n");
    EXPECT_EQ(flapfoil_data().NFLAP, 100);
    EXPECT_EQ(flapfoil_data().foil[99].FLAPOPT, 3);
    // A block for ship 2 reads with status 0 but adds no foil.
    EXPECT_EQ(read_block(MODULE_FLAPFOIL, "1\n", 2).status, 0);
    EXPECT_EQ(flapfoil_data().NFLAP, 100);
}

// Foils take room as blocks read them; the 101st replaces the 100th.
TEST(FLAPFOIL, RoomForTheFoilsRead) {
    INITFLAPFOIL();
    EXPECT_TRUE(flapfoil_data().foil.empty());
    for (const std::string& b : FLAPFOIL_BLOCKS) ASSERT_EQ(read_block(MODULE_FLAPFOIL, b).status, 0);
    EXPECT_EQ(flapfoil_data().foil.size(), FLAPFOIL_BLOCKS.size());
    // Blocks beyond the limit do not grow the vector past MXFIN entries.
    for (std::size_t i = FLAPFOIL_BLOCKS.size(); i < 101; ++i) read_block(MODULE_FLAPFOIL, "0\n");
    EXPECT_EQ(flapfoil_data().foil.size(), static_cast<std::size_t>(config::MXFIN));
    // Re-initialising empties the foil list.
    INITFLAPFOIL();
    EXPECT_TRUE(flapfoil_data().foil.empty());
}

TEST(FLAPFOIL, Check) {
    INITFLAPFOIL();
    // With no foil read, IDYNA -4 gives no message. Once foils exist, it gives one, plus one for
    // option 7, for two errors in all.
    options_data().IDYNA = -4;
    int nerr = 0;
    EXPECT_EQ(test::check_of(MODULE_FLAPFOIL, nerr), "");  // no foil, no message
    for (const std::string& b : {FLAPFOIL_BLOCKS[0], FLAPFOIL_BLOCKS[6], FLAPFOIL_BLOCKS[1]}) ASSERT_EQ(read_block(MODULE_FLAPFOIL, b).status, 0);
    EXPECT_EQ(test::check_of(MODULE_FLAPFOIL, nerr),
              " ERRFLAPFOIL?? - Flapping foil calculations not yet implemented for IDYNA =    -4\n"
              " ERRFLAPFOIL??? - Illegal flapping foil control option FLAPOPT =     7\n");
    EXPECT_EQ(nerr, 2);
}

TEST(FLAPFOIL, ScalingTransformAndShift) {
    INITFLAPFOIL();
    ASSERT_EQ(read_block(MODULE_FLAPFOIL, FLAPFOIL_BLOCKS[1]).status, 0);
    ASSERT_EQ(read_block(MODULE_FLAPFOIL, FLAPFOIL_BLOCKS[3]).status, 0);
    ASSERT_EQ(read_block(MODULE_FLAPFOIL, FLAPFOIL_BLOCKS[2]).status, 0);
    // A zero chord vector checks that scaling leaves it zero, while the span vector (0, 3, 4) is
    // made unit length, (0, 0.6, 0.8).
    flapfoil_data().foil[0].FLAPCHV = {0.0f, 0.0f, 0.0f};
    // L = 2, g = 2: T = 1, V = 2
    NDIMFLAPFOIL(0, 1025.0f, 2.0f, 2.0f, 1.0f, 57.29578f);
    const FlapFoil& one = flapfoil_data().foil[0];
    const FlapFoil& three = flapfoil_data().foil[1];
    const FlapFoil& two = flapfoil_data().foil[2];
    // Option 1 limits are lengths: 0.5 / L = 0.25. Option 3 limits are angles: 0.5 degrees goes to
    // radians. The increment is a speed: 1.5 / V = 0.75. Gains stay unchanged, and the center
    // becomes 10 / L = 5.
    EXPECT_FLOAT_EQ(one.FLAPLIM[0], 0.25f);  // option 1: a length
    EXPECT_FLOAT_EQ(three.FLAPLIM[0], 0.5f / 57.29578f);
    EXPECT_FLOAT_EQ(one.FLAPLIM[1], 7.0f / 57.29578f);
    EXPECT_FLOAT_EQ(one.FLAPINC[1], 0.75f);
    EXPECT_EQ(one.FPGAIN[1], 4.0f);
    EXPECT_EQ(one.FLAPSPV, (Vec3{0.0f, 0.6f, 0.8f}));
    EXPECT_EQ(one.FLAPCHV, (Vec3{}));
    // The option 2 heave amplitude becomes 0.5 / L = 0.25. Its third value and the pitch values
    // are converted from degrees.
    EXPECT_FLOAT_EQ(two.HEAVE[0], 0.25f);
    EXPECT_FLOAT_EQ(two.HEAVE[2], 90.0f / 57.29578f);
    EXPECT_FLOAT_EQ(two.PITCH[0], 10.0f / 57.29578f);
    EXPECT_FLOAT_EQ(one.FLAPCNT[0], 5.0f);

    // Every ship gets offset (1, 0, 0), the identity rotation and translation (0, 0, 10).
    ShipVectors o{}, t{};
    ShipRotations r{};
    for (int s = 0; s < 3; ++s) {
        o[s] = {1.0f, 0.0f, 0.0f};
        t[s] = {0.0f, 0.0f, 10.0f};
        for (int i = 0; i < 3; ++i) r[s][i][i] = 1.0f;
    }
    TRNFLAPFOIL(o, r, t);
    // The scaled center (5, 1, -1.5) gains both offsets: x is 5 + 1 = 6 and z is -1.5 + 10 = 8.5.
    EXPECT_EQ(one.FLAPCNT, (Vec3{6.0f, 1.0f, 8.5f}));
    EXPECT_EQ(one.FLAPSPV, (Vec3{0.0f, 0.6f, 0.8f}));  // directions are not turned
    // Shifting by (1, 0, 0) takes 1 from x, giving 5.
    SHFTMODULES({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(one.FLAPCNT, (Vec3{5.0f, 1.0f, 8.5f}));
}

}  // namespace
}  // namespace zeview::modules
