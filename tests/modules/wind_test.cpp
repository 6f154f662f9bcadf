// Tests of the WIND module. Echo lines by hand from the edit descriptors (i6, g14.6).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "modules/env_modules.hpp"
#include "modules/env_test_util.hpp"

namespace zeview::modules {
namespace {

// Reads one WIND block for the ship and returns its status.
int read_wind(std::string_view text, int ship = 1) { return test::read_entry(READWIND, text, ship).status; }
// Echo text for a status, ship and instance.
std::string echo_wind(int status, int ship = 1, int instance = 1) {
    return test::echo_text(ECHOWIND, status, ship, instance);
}

const std::string WIND_HEAD = "\n$WIND:\n!Wind force calculation input module\n";
// Written after the head in the echo for ship 2.
const std::string NOTE =
    "!Note that global wind settings, including speed and direction, are read\n"
    "!only from the primary (1st ship) input file\n";

// One echo record: its tag line, then its value line.
std::string wind_rec(std::string_view tag, std::string_view value) { return std::string(tag) + "\n" + std::string(value) + "\n"; }

TEST(WIND, OnlyTheOption) {
    INITWIND();
    // A block of only the option reads with status 0; speed and heading stay 0 and air density 1.
    EXPECT_EQ(read_wind("1\n"), 0);
    const WIND_DATA& d = wind_data();
    EXPECT_EQ(d.IWINDOPT[0], 1);
    EXPECT_EQ(d.WNSPEED, 0.0f);
    EXPECT_EQ(d.WNHEAD, 0.0f);
    EXPECT_EQ(d.RHO_AIR, 1.0f);
    // Instance 0 echoes the block read; after INITWIND with nothing read it writes nothing.
    EXPECT_EQ(echo_wind(0, 1, 0).substr(0, WIND_HEAD.size()), WIND_HEAD);
    INITWIND();
    EXPECT_EQ(echo_wind(0, 1, 0), "");
}

TEST(WIND, OptionOneWholeBlockAndItsEcho) {
    INITWIND();
    // Records in order: option, speed, heading, density, three areas, perimeter and two distances,
    // mast count, two output flags.
    ASSERT_EQ(read_wind("1\n12.5\n30\n1.25\n1000 250 400\n300 75 12\n3\n1 2\n"), 0);
    const WIND_DATA& d = wind_data();
    EXPECT_EQ(d.AREA_LTER[0], 1000.0f);
    EXPECT_EQ(d.AREA_TRNS[0], 250.0f);
    EXPECT_EQ(d.AREA_SUPR[0], 400.0f);
    EXPECT_EQ(d.LNTH_PRMT[0], 300.0f);
    EXPECT_EQ(d.DIST_VERT[0], 12.0f);
    EXPECT_EQ(d.N_MAST[0], 3);
    EXPECT_EQ(d.WINDOUT[0], (std::array<int, 2>{1, 2}));
    const std::string upto4 = wind_rec("!WIND01 IWINDOPT - Wind force calculations option", "     1") +
                              wind_rec("!WIND02 WNSPEED - Wind speed", "   12.5000    ") +
                              wind_rec("!WIND03 WNHEAD - Wind heading", "   30.0000    ") +
                              wind_rec("!WIND04 RHO_AIR - Air density", "   1.25000    ");
    const std::string upto6 =
        upto4 + wind_rec("!WIND05 AREA_LTER - Lateral projected area of ship above water", "   1000.00    ") +
        wind_rec("!WIND05 (cont) AREA_TRNS - Transverse projected area of ship above water", "   250.000    ") +
        wind_rec("!WIND05 (cont) AREA_SUPR - Lateral projected area of superstructure", "   400.000    ") +
        wind_rec("!WIND06 LNTH_PRMT - Length of perimeter of lateral projection (exc. WL, masts)", "   300.000    ") +
        wind_rec("!WIND06 (cont) DIST_LTER - Longitudinal distance from bow to area center", "   75.0000    ") +
        wind_rec("!WIND06 (cont) DIST_VERT - Vertical distance from CG to area center", "   12.0000    ");
    // Status 6 ends the echo after record 6; status -1 gives only the head.
    EXPECT_EQ(echo_wind(6), WIND_HEAD + upto6);  // ends before WIND07
    EXPECT_EQ(echo_wind(0), WIND_HEAD + upto6 + wind_rec("!WIND07 N_MAST - # of distinct groups of masts or kingposts", "     3") +
                           wind_rec("!WIND08 WINDOUT - optional output ", "     1     2"));
    EXPECT_EQ(echo_wind(-1), WIND_HEAD);
}

TEST(WIND, OptionTwoTakesTwoValuesOfRecordFive) {
    INITWIND();
    // Option 2 takes two values of record 5, the drag coefficient and the projected area kept in
    // AREA_TRNS, ignores the 99, and reads the next line as the output flags, skipping records 6
    // and 7.
    ASSERT_EQ(read_wind("2\n10\n0\n1.2\n0.8 500 99\n4 5\n"), 0);
    const WIND_DATA& d = wind_data();
    EXPECT_EQ(d.WNDRAG_CD[0], 0.8f);
    EXPECT_EQ(d.AREA_TRNS[0], 500.0f);
    // Option 2 does not give AREA_SUPR, so it stays 0.
    EXPECT_EQ(d.AREA_SUPR[0], 0.0f);
    EXPECT_EQ(d.WINDOUT[0], (std::array<int, 2>{4, 5}));
    const std::string text = echo_wind(0);
    EXPECT_NE(text.find("!WIND05 WNDRAG_CD - Wind drag coefficent\n  0.800000    \n"
                        "!WIND05 (cont) AREA_PROJ - Projected area of ship above waterline\n   500.000    \n"),
              std::string::npos);
}

TEST(WIND, SecondShipKeepsTheFirstShipsSpeed) {
    INITWIND();
    ASSERT_EQ(read_wind("0\n12\n45\n1.2\n"), 0);
    // Ship 2 gives its own speed, heading and density, yet only its option and drag coefficient
    // are kept, in slot 1; the global values stay those of ship 1.
    ASSERT_EQ(read_wind("2\n20\n90\n1.0\n0.5 300\n", 2), 0);
    const WIND_DATA& d = wind_data();
    EXPECT_EQ(d.WNSPEED, 12.0f);
    EXPECT_EQ(d.WNHEAD, 45.0f);
    EXPECT_EQ(d.RHO_AIR, 1.2f);
    EXPECT_EQ(d.IWINDOPT[1], 2);
    EXPECT_EQ(d.WNDRAG_CD[1], 0.5f);
    const std::string text = echo_wind(0, 2);
    // The echo for ship 2 starts with the note and prints the speed of ship 1.
    EXPECT_EQ(text.substr(0, WIND_HEAD.size() + NOTE.size()), WIND_HEAD + NOTE);
    EXPECT_NE(text.find("!WIND02 WNSPEED - Wind speed\n   12.0000    \n"), std::string::npos);
}

TEST(WIND, IllegalOptionReadsRecordsOneToFourAndEight) {
    INITWIND();
    // Option 3 reads records 1 to 4 and then record 8, so 7 and 8 are the output flags.
    ASSERT_EQ(read_wind("3\n1\n2\n3\n7 8\n"), 0);
    EXPECT_EQ(wind_data().WINDOUT[0], (std::array<int, 2>{7, 8}));
    ASSERT_EQ(read_wind("-1\n", 2), 0);
    int nerr = 0;
    // Each illegal option adds one error; the second, from ship 2, names its ship on an extra
    // line.
    EXPECT_EQ(test::check_text(CHKWIND, nerr),
              "  ERRWIND01 - Illegal wind force calculation option IWIND =     3\n"
              "  ERRWIND01 - Illegal wind force calculation option IWIND =    -1\n"
              "             for ship     2\n");
    EXPECT_EQ(nerr, 2);
}

TEST(WIND, Statuses) {
    INITWIND();
    EXPECT_EQ(read_wind(""), 1);
    INITWIND();
    // The x stops the read in record 3; the speed of record 2 is kept.
    EXPECT_EQ(read_wind("1\n12\nx\n"), 3);
    EXPECT_EQ(wind_data().WNSPEED, 12.0f);
    INITWIND();
    // The z stops the read in record 7, the mast count.
    EXPECT_EQ(read_wind("1\n12\n0\n1\n1 2 3\n4 5 6\nz\n"), 7);
    INITWIND();
    EXPECT_EQ(read_wind("0\n"), 0);
    // A second block reports GIVEN_TWICE, but its speed 5 replaces the first.
    EXPECT_EQ(read_wind("0\n5\n"), GIVEN_TWICE);
    EXPECT_EQ(wind_data().WNSPEED, 5.0f);
}

TEST(WIND, RoundTrip) {
    const std::string blocks[] = {"1\n12.5\n30\n1.25\n1000 250 400\n300 75 12\n3\n1 2\n",
                                  "2\n10\n-45\n1.2\n0.8 500\n0 1\n", "0\n7.5\n180\n1.225\n"};
    for (const std::string& b : blocks) {
        SCOPED_TRACE(b);
        INITWIND();
        ASSERT_EQ(read_wind(b), 0);
        const WIND_DATA before = wind_data();
        // The echo reads back into a fresh module with no console output and counts one block.
        EXPECT_EQ(test::read_back_fresh(echo_wind(0)), "");
        const WIND_DATA& after = wind_data();
        EXPECT_EQ(after.count[0], 1);
        EXPECT_EQ(after.IWINDOPT, before.IWINDOPT);
        EXPECT_EQ(after.N_MAST, before.N_MAST);
        EXPECT_EQ(after.WINDOUT, before.WINDOUT);
        // Floats compare to six significant digits, the precision of the g14.6 echo.
        for (auto [a, b2] : {std::pair{after.WNSPEED, before.WNSPEED}, {after.WNHEAD, before.WNHEAD},
                             {after.RHO_AIR, before.RHO_AIR}, {after.WNDRAG_CD[0], before.WNDRAG_CD[0]},
                             {after.AREA_LTER[0], before.AREA_LTER[0]}, {after.AREA_TRNS[0], before.AREA_TRNS[0]},
                             {after.AREA_SUPR[0], before.AREA_SUPR[0]}, {after.LNTH_PRMT[0], before.LNTH_PRMT[0]},
                             {after.DIST_LTER[0], before.DIST_LTER[0]}, {after.DIST_VERT[0], before.DIST_VERT[0]}})
            test::expect_near6(a, b2);
    }
}

// SI and feet/slugs: 12 m/s = 39.370079 ft/s, 1000 m**2 = 10763.910 ft**2, 300 m = 984.25197
// ft, 1.225 kg/m**3 = 0.0023768924 slug/ft**3 (0.0019403203 slug/ft**3 per kg/m**3).
TEST(WIND, UnitInvariance) {
    constexpr float FT = 0.3048f;
    INITWIND();
    ASSERT_EQ(read_wind("1\n12\n30\n1.225\n1000 250 400\n300 75 12\n3\n"), 0);
    NDIMWIND(0, 1025.0f, 9.80665f, 120.0f, 57.29578f, 57.29578f);
    const WIND_DATA si = wind_data();
    INITWIND();
    ASSERT_EQ(read_wind("1\n39.370079\n30\n0.0023768924\n10763.910 2690.9776 4305.5642\n"
                         "984.25197 246.06299 39.370079\n3\n"),
              0);
    // The feet and slug scales: density times 0.0019403203, g and the length divided by 0.3048.
    NDIMWIND(0, 1025.0f * 0.0019403203f, 9.80665f / FT, 120.0f / FT, 57.29578f, 57.29578f);
    const WIND_DATA& ft = wind_data();
    // Each scaled value must agree within 2e-5 relative.
    for (auto [a, b] : {std::pair{ft.WNSPEED, si.WNSPEED}, {ft.WNHEAD, si.WNHEAD}, {ft.RHO_AIR, si.RHO_AIR},
                        {ft.AREA_LTER[0], si.AREA_LTER[0]}, {ft.AREA_TRNS[0], si.AREA_TRNS[0]},
                        {ft.AREA_SUPR[0], si.AREA_SUPR[0]}, {ft.LNTH_PRMT[0], si.LNTH_PRMT[0]},
                        {ft.DIST_LTER[0], si.DIST_LTER[0]}, {ft.DIST_VERT[0], si.DIST_VERT[0]}})
        EXPECT_NEAR(a, b, 2e-5f * std::fabs(b));
    // Independent numbers: 12/sqrt(9.80665*120) = 0.349808; 30 deg = 0.523599 rad;
    // 1000/120**2 = 0.0694444.
    EXPECT_NEAR(si.WNSPEED, 0.349808f, 2e-6f);
    EXPECT_NEAR(si.WNHEAD, 0.523599f, 1e-6f);
    EXPECT_NEAR(si.AREA_LTER[0], 0.0694444f, 1e-7f);
    // Air density is scaled by the water density alone: 1.225 / 1025.
    EXPECT_NEAR(si.RHO_AIR, 1.225f / 1025.0f, 1e-9f);
}

}  // namespace
}  // namespace zeview::modules
