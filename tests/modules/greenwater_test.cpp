// Tests of the GREENWATER module. Echo lines by hand from the edit descriptors.
#include <gtest/gtest.h>

#include <string>

#include "modules/env_modules.hpp"
#include "modules/options.hpp"
#include "modules/env_test_util.hpp"

namespace zeview::modules {
namespace {

// Reads one GREENWATER block for the given ship as instance 1, starting from the given status, and
// returns only the resulting status.
int read_greenwater(std::string_view text, int ship = 1, int status = 0) {
    return test::read_entry(READGREENWATER, text, ship, 1, status).status;
}
// Returns the echo text written for the given status, ship and instance.
std::string echo_greenwater(int status, int ship = 1, int instance = 1) {
    return test::echo_text(ECHOGREENWATER, status, ship, instance);
}
// Read-only shorthand for the shared module data that every test here inspects.
const GREENWATER_DATA& gw() { return greenwater_data(); }

TEST(GREENWATER, EmptyAndShortBlocks) {
    INITGREENWATER();
    // An empty block fails at the first record and leaves the switch at its initial value of -1.
    EXPECT_EQ(read_greenwater(""), 1);
    EXPECT_EQ(gw().IGRNWTR, -1);
    INITGREENWATER();
    // A block holding only the switch is complete. The later records keep their defaults, such as
    // GWBCOPT 1.
    EXPECT_EQ(read_greenwater("1\n"), 0);
    EXPECT_EQ(gw().IGRNWTR, 1);
    EXPECT_EQ(gw().GWBCOPT, 1);
    // A second block for the same ship is refused with GIVEN_TWICE.
    EXPECT_EQ(read_greenwater("2\n"), GIVEN_TWICE);
}

TEST(GREENWATER, LongFormsOfRecordThree) {
    struct Case {
        std::string rec3;
        int init;
        float fill, hmax;
    };
    // Record three may be split over lines or separated by commas. In the last case GWINIT is 2,
    // and the fill level and GWHMAX both stay 0 even though a third value is given.
    const Case cases[] = {{"4, 1, 0.5, 0.1, 2.0\n", 4, 0.5f, 2.0f},
                          {"4 1\n0.5 0.1 2.0\n", 4, 0.5f, 2.0f},
                          {"4\n1\n0.5 0.1 2.0\n", 4, 0.5f, 2.0f},
                          {"2 1 0.5\n", 2, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rec3);
        INITGREENWATER();
        // Record four gives bulwark option 1, height 0.8 and drain 0.05. Record five onward is
        // absent.
        ASSERT_EQ(read_greenwater("1\n10 5\n" + c.rec3 + "1 0.8 0.05\n"), 0);
        EXPECT_EQ(gw().GWINIT, c.init);
        EXPECT_EQ(gw().GWBCOPT, 1);
        EXPECT_EQ(gw().GWZFILL, c.fill);
        EXPECT_EQ(gw().GWHMAX, c.hmax);
        EXPECT_EQ(gw().GWBLWKOPT, 1);
        EXPECT_EQ(gw().GWBLWKHGT, 0.8f);
        EXPECT_EQ(gw().GWBLWKDRN, 0.05f);
    }
    // With L = 100, the bulwark height becomes 0.8 / 100 = 0.008, while the drain value stays
    // unscaled.
    NDIMGREENWATER(0, 1025.0f, 9.81f, 100.0f, 57.29578f, 57.29578f);
    EXPECT_FLOAT_EQ(gw().GWBLWKHGT, 0.008f);
    EXPECT_EQ(gw().GWBLWKDRN, 0.05f);
}

// Fills every record, including two output points and a file name that starts with "$".
const std::string GREENWATER_FULL =
    "2\n10 5\n5 2 0.5 0.1 2\n2 1.2 0.3\n1 0 1 0 1 0 0 0 0 0 1 1 1 1 1\n"
    "2\n10 0 1.5 -20.25 3 1.5\n$HOME/run/deck.out\n0.75\n";

TEST(GREENWATER, WholeBlockEchoAndRoundTrip) {
    INITGREENWATER();
    ASSERT_EQ(read_greenwater(GREENWATER_FULL), 0);
    EXPECT_EQ(gw().GWNDOUT, 2);
    EXPECT_EQ(gw().GWRDOUT[1], (Vec3{-20.25f, 3.0f, 1.5f}));
    EXPECT_EQ(gw().GWFDOUT, "$HOME/run/deck.out");
    EXPECT_EQ(gw().GWMXWLEL, 0.75f);
    const std::string text = echo_greenwater(0);
    EXPECT_EQ(text,
              "\n$GREENWATER:\n!Green Water on deck calculation input module\n"
              "!GWTR01 IGRNWTR - switch for green water on deck calculations\n     2\n"
              "!GWTR02 NLDECK NBDECK - number of longitudinal/beamwise points in deck grid\n    10     5\n"
              "!GWTR03 GWINIT GWBCOPT - initial and boundary condition option\n     5     2\n"
              "!GWTR03 (cont) GWZFILL - initial fill level (initial static coords)\n  0.500000    \n"
              "!GWTR03 (cont) GWHMIN GWHMAX  - minimum and maximum water height\n  0.100000       2.00000    \n"
              "!GWTR04 GWBLWKOPT - bulwark option\n     2\n"
              "!GWTR04 (cont) GWBLWKHGT GWBLWKDRN - bulwark height and drain value\n   1.20000      0.300000    \n"
              "!GWTR05 GWOUT(15) - flags for optional green water output\n"
              "   1 0 1 0 1   0 0 0 0 0   1 1 1 1 1\n"
              "!GWTR06 GWNDOUT - deck points for water height and pressure output\n     2\n"
              "!GWTR06 (cont) GWRDOUT(3,GWNDOUT) - point coordinates\n"
              "   10.0000       0.00000       1.50000    \n  -20.2500       3.00000       1.50000    \n"
              "!GWTR06 (cont) GWFDOUT - file for deck point water height and pressure output\n"
              "$HOME/run/deck.out\n"
              "!GWTR07 GWMXWLEL - maximum waterline elevation correction for hull pressure\n  0.750000    \n");
    // Read back through the parser: the file name line that starts with "$" is data.
    EXPECT_EQ(test::read_back_fresh(text), "");
    // Reading the echo back into fresh data gives one block with the same values.
    EXPECT_EQ(gw().count, 1);
    EXPECT_EQ(gw().GWOUT, (std::array<int, 15>{1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(gw().GWRDOUT[1], (Vec3{-20.25f, 3.0f, 1.5f}));
    EXPECT_EQ(gw().GWFDOUT, "$HOME/run/deck.out");
    EXPECT_EQ(gw().GWMXWLEL, 0.75f);
    EXPECT_EQ(gw().GWHMIN, 0.1f);
}

TEST(GREENWATER, PointListMustBeComplete) {
    INITGREENWATER();
    // GWNDOUT is 2 but only one point follows, so the read fails at record six.
    EXPECT_EQ(read_greenwater("1\n10 5\n0 1\n0\n1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n2\n1 2 3\n"), 6);
}

TEST(GREENWATER, TooManyPoints) {
    // The block asks for 5001 output points, one past MAXPP.
    std::string block = "1\n10 5\n0 1\n0\n0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n5001\n";
    for (int i = 1; i <= 5001; ++i) block += std::to_string(i) + " 0 0\n";
    block += "deck.out\n";
    INITGREENWATER();
    // Captures what the reader writes to console unit 6.
    core::UnitCapture console(6);
    EXPECT_EQ(read_greenwater(block), DIMENSION_ERROR);
    EXPECT_EQ(console.text(),
              "ERRGWTR12 - # of deck points for water height pressure output is invalid: 5001\n"
              "       0 <= GWNDOUT <=  5000\n (MAXPP)\n");
    // The count is clipped to 5000. Slot 4999 holds the x of point 5001, so points past the limit
    // overwrite the last slot, while slot 4998 still holds point 4999.
    EXPECT_EQ(gw().GWNDOUT, 5000);
    EXPECT_EQ(gw().GWRDOUT[4999][0], 5001.0f);
    EXPECT_EQ(gw().GWRDOUT[4998][0], 4999.0f);
}

TEST(GREENWATER, OtherShip) {
    INITGREENWATER();
    // A block for ship 2 passes the incoming status through unchanged, counts nothing and echoes
    // only a warning.
    EXPECT_EQ(read_greenwater("1\n", 2, 55), 55);
    EXPECT_EQ(gw().count, 0);
    EXPECT_EQ(echo_greenwater(0, 2), "WRN??? - Module GREENWATER ignored in input file for ship    2\n");
}

TEST(GREENWATER, Checks) {
    struct Case {
        std::string block;
        int idyna;
        std::string out;
        int errors;
    };
    // The cases show that switches 12 and 0 pass values that switches 1 and 2 reject, and that
    // IDYNA 3 is reported with switch 1 but not with -1. The -2 case gives five errors over seven
    // lines, because nerr counts messages, not lines.
    const Case cases[] = {
        {"12\n40 5\n", -1, "", 0},
        {"1\n40 5\n", -1,
         " ERRGWTR04 - Value of NLDECK=    40 in green water data module\n"
         "          is greater than dimensioning  parameter MAXGWL=    23\n", 1},
        {"0\n10 5\n0 9\n", -1, "", 0},
        {"2\n10 5\n0 9\n", -1,
         " ERRGWTR07 - Illegal boundary condition option GWBCOPT=     9\n"
         "             in green water data module\n", 1},
        {"1\n10 5\n", 3, " ERRGRNWTR?? - Green water calculations not yet implemented for IDYNA =     3\n", 1},
        {"-1\n10 5\n", 3, "", 0},
        {"5\n", -1, " ERRGWTR01 - Illegal green water calculation option IGRNWTR =     5\n", 1},
        {"-2\n-2 12\n6 1\n1 -0.5 -1\n", -1,
         " ERRGWTR03 - Illegal value of NLDECK=    -2 in green water data module\n"
         " ERRGWTR06 - Value of NBDECK=    12 in green water data module\n"
         "          is greater than dimensioning  parameter MAXGWB=    11\n"
         " ERRGWTR0? - Illegal initialization option GWINIT=     6\n"
         "             in green water data module\n"
         " ERRGWTR09 - Illegal bulwark height GWBLWKHGT= -0.500000E+00\n"
         " ERRGWTR09 - Illegal bulwark drain value GWBLWKDRN= -0.100000E+01\n", 5},
        {"3\n1 1\n0 1\n3\n", -1, " ERRGWTR08 - Illegal bulwark option GWBLWKOPT=     3\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        INITGREENWATER();
        options_data().IDYNA = c.idyna;
        // Every block here reads with status 0; the bad values only surface in CHKGREENWATER.
        ASSERT_EQ(read_greenwater(c.block), 0);
        int nerr = 0;
        EXPECT_EQ(test::check_text(CHKGREENWATER, nerr), c.out);
        EXPECT_EQ(nerr, c.errors);
    }
    INITGREENWATER();
    greenwater_data().IGRNWTR = 1;
    // A negative point count is set by hand. The check message then carries no count after the
    // colon.
    greenwater_data().GWNDOUT = -1;
    int nerr = 0;
    EXPECT_EQ(test::check_text(CHKGREENWATER, nerr),
              "ERRGWTR12 - # of deck points for water height pressure output is invalid:\n"
              "       0 <= GWNDOUT <=  5000\n (MAXPP)\n");
}

// Lengths in SI and in feet give the same non-dimensional values; points move to ship axes.
TEST(GREENWATER, UnitInvarianceAndMove) {
    INITGREENWATER();
    ASSERT_EQ(read_greenwater("1\n10 5\n4 1 1.5 0.3 3\n1 1.2 0.1\n0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n1\n30 6 9\nf\n0.6\n"), 0);
    // SI values: rho 1025, g 9.81, L 120.
    NDIMGREENWATER(0, 1025.0f, 9.81f, 120.0f, 57.29578f, 57.29578f);
    const GREENWATER_DATA si = gw();
    INITGREENWATER();
    // The same block with every length given in feet, 3.2808399 times the metre values.
    ASSERT_EQ(read_greenwater("1\n10 5\n4 1 4.9212598 0.98425197 9.8425197\n1 3.9370079 0.1\n"
                         "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n1\n98.425197 19.685039 29.527559\nf\n1.9685039\n"),
              0);
    // Feet-based constants: a density of 1.98883, g 32.17 and L 393.70079, the 120 m ship length
    // in feet.
    NDIMGREENWATER(0, 1.98883f, 32.17f, 393.70079f, 57.29578f, 57.29578f);
    for (auto [a, b] : {std::pair{gw().GWZFILL, si.GWZFILL}, {gw().GWHMIN, si.GWHMIN}, {gw().GWHMAX, si.GWHMAX},
                        {gw().GWBLWKHGT, si.GWBLWKHGT}, {gw().GWMXWLEL, si.GWMXWLEL},
                        {gw().GWRDOUT[0][0], si.GWRDOUT[0][0]}, {gw().GWRDOUT[0][2], si.GWRDOUT[0][2]}})
        EXPECT_NEAR(a, b, 2e-6f);
    // The output point x is 30 / 120 = 0.25.
    EXPECT_FLOAT_EQ(si.GWRDOUT[0][0], 0.25f);
    ShipVectors s1{}, s2{};
    ShipRotations r{};
    r[0] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    s1[0] = {-0.25f, 0, 0};
    s2[0] = {0, 0, -0.05f};
    // With an identity rotation the point's x goes 0.25 - 0.25 = 0, and its z goes 9 / 120 = 0.075
    // - 0.05 = 0.025.
    TRNGREENWATER(s1, r, s2);
    EXPECT_FLOAT_EQ(gw().GWRDOUT[0][0], 0.0f);
    EXPECT_FLOAT_EQ(gw().GWRDOUT[0][2], 0.025f);
}

}  // namespace
}  // namespace zeview::modules
