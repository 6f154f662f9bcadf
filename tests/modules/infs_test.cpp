// Tests of the INFS module. Echo lines by hand from the edit descriptors.
#include <gtest/gtest.h>

#include <string>

#include "modules/env_modules.hpp"
#include "modules/env_test_util.hpp"

namespace zeview::modules {
namespace {

using test::ReadResult;

// Exercises the INFS input module through its read, echo, check and scaling entry points, with
// each test first resetting the shared module data with INITINFS so counts and flags start fresh.
// read_infs feeds one block of text for a ship and returns the read status together with the
// number of blocks now stored, and infs gives read access to the shared data that the entry points
// fill. Echoed text is read back into a fresh state to show that what is written round-trips. The
// check pass runs after the reads because it sets the grid flags and can rewrite the grid counts.
ReadResult read_infs(std::string_view text, int ship = 1) { return test::read_entry(READINFS, text, ship); }
const INFS_DATA& infs() { return infs_data(); }

// Six records: the file name, three scales, three shifts, the invert flag, the speed and the time
// shift, with no KIVO grid record after them.
const std::string SIX = "waves.fs\n1 1 0.5\n10 -5 0\n1\n2.5\n30\n";

TEST(INFS, SixRecordsOnly) {
    INITINFS();
    EXPECT_EQ(read_infs(SIX), (ReadResult{0, 1}));
    EXPECT_EQ(infs().INFSSTATE, 1);
    EXPECT_FALSE(infs().LKIVOGRID);
    // The stored name is blank-padded to the 80-character field: the 8 characters of the name plus
    // 72 spaces.
    EXPECT_EQ(infs().entry[0].FREE_SURFACE_INPUT_FILE, std::string("waves.fs").append(72, ' '));
    // When no target geometry record is given, the field keeps a default that begins with
    // target.zqa.
    EXPECT_EQ(infs().INFS_TARGET_GEOM.substr(0, 11), "target.zqa ");
    const std::string text = test::echo_text(ECHOINFS, 0, 1, 0);
    // Only the six records that were read are echoed, and the name is written without its padding.
    EXPECT_EQ(text, "\n$INFS:\n!Input Free Surface input module\n!INFS01 FREE_SURFACE_INPUT_FILE\nwaves.fs\n"
                    "!INFS02 INFS_SCALE_X, INFS_SCALE_Y, INFS_SCALE_Z\n! Scaling of input free surface\n"
                    "   1.00000       1.00000      0.500000    \n"
                    "!INFS03 INFS_SHIFT_X, INFS_SHIFT_Y, INFS_SHIFT_Z\n! Shifting of input free surface\n"
                    "   10.0000      -5.00000       0.00000    \n"
                    "!INFS04 INFS_INVERT\n! 0 - no change\n! 1 - invert elevation and velocity\n     1\n"
                    "!INFS05 INFS_SPEED\n! Speed in X-direction\n   2.50000    \n"
                    "!INFS06 INFS_SHIFT_TIME\n! Added to INFS time steps\n   30.0000    \n");
    int nerr = 0;
    // With no grid record LKIVOGRID stays false, so the check warns. A warning does not add to
    // nerr and leaves every grid flag false.
    EXPECT_EQ(test::check_text(CHKINFS, nerr), "WRNINFS06 - Illegal grid specification for KIVO free surface\n"
                                               "            No free surface grid will be written\n");
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(infs().LINFSGRID, (std::array<bool, 4>{false, false, false, false}));
}

TEST(INFS, AnimationRecordsAndRoundTripOfThreeBlocks) {
    INITINFS();
    // Records 7 to 10 add the KIVO grid (INFS_KIVO_SX 100 and INFS_KIVO_NY 11), the target
    // geometry, a second name and the extra arguments. The second ReadResult field counts the
    // blocks stored so far.
    ASSERT_EQ(read_infs(SIX + "0.0, 0.0, 100.0, 50.0, 21, 11\nship2.zqa\nicp.zqa\n-view top\n"), (ReadResult{0, 1}));
    // A later block of six records is stored as the second entry and leaves the grid fields set by
    // the first block in place.
    ASSERT_EQ(read_infs("second.fs\n1 1 1\n0 0 0\n0\n0\n0\n"), (ReadResult{0, 2}));
    // A name past the 80-character field is kept whole, through the echo too.
    const std::string third = "third.v1." + std::string(100, 't') + ".fs";
    ASSERT_EQ(read_infs(third + "\n2 2 2\n1 1 1\n1\n1\n1\n"), (ReadResult{0, 3}));
    EXPECT_TRUE(infs().LKIVOGRID);
    EXPECT_EQ(infs().INFS_KIVO_NY, 11);
    EXPECT_EQ(infs().INFS_KIVO_ARGS.substr(0, 10), "-view top ");
    // The snapshot is taken before the echo so that the round trip can be compared field by field
    // afterwards.
    const INFS_DATA before = infs();
    const std::string text = test::echo_text(ECHOINFS, 0, 1, 0);
    EXPECT_NE(text.find("!INS10 INFS_KIVO_ARGS\n! Extra KIVO arguments\n-view top"), std::string::npos);
    EXPECT_EQ(test::read_back_fresh(text), "");
    EXPECT_EQ(infs().NINFS, 3);
    EXPECT_EQ(infs().entry, before.entry);
    EXPECT_EQ(infs().entry[2].FREE_SURFACE_INPUT_FILE, third);
    EXPECT_EQ(infs().INFS_KIVO_SX, 100.0f);
    EXPECT_EQ(infs().INFS_TARGET_GEOM, before.INFS_TARGET_GEOM);
    EXPECT_EQ(infs().INFS_KIVO_ARGS, before.INFS_KIVO_ARGS);
    int nerr = 0;
    EXPECT_EQ(test::check_text(CHKINFS, nerr), "");
    // The grid SX 100, SY 50, NX 21, NY 11 sets the last two grid flags.
    EXPECT_EQ(infs().LINFSGRID, (std::array<bool, 4>{false, false, true, true}));
    core::UnitCapture console(6);
    // Three blocks fill the table, so a fourth read returns status 1, keeps the count at 3 and
    // reports on unit 6.
    EXPECT_EQ(read_infs(SIX), (ReadResult{1, 3}));
    EXPECT_EQ(console.text(), "ERRINFS01 - Too many INFS modules specified\n");
}

TEST(INFS, GridKinds) {
    struct Case {
        float sx, sy;
        int nx, ny;
        std::array<bool, 4> grid;
    };
    const Case cases[] = {
        {100, 50, 1, 11, {false, false, false, false}}, {100, 50, -21, -11, {false, false, true, false}},
        {0, 50, 0, 11, {false, true, false, false}},    {0, 50, -3, 11, {true, false, false, false}},
        {-1, 50, 3, 11, {true, false, false, true}},
    };
    // Each case starts from one fresh block and sets the grid fields directly, so only the check
    // decides the flags. None of these grids counts as an error.
    for (const Case& c : cases) {
        INITINFS();
        ASSERT_EQ(read_infs(SIX).status, 0);
        INFS_DATA& d = infs_data();
        d.INFS_KIVO_SX = c.sx, d.INFS_KIVO_SY = c.sy, d.INFS_KIVO_NX = c.nx, d.INFS_KIVO_NY = c.ny;
        int nerr = 0;
        test::check_text(CHKINFS, nerr);
        EXPECT_EQ(d.LINFSGRID, c.grid) << c.nx;
        EXPECT_EQ(nerr, 0);
    }
    // The check leaves a positive count as given, so the last case's NX of 3 survives.
    EXPECT_EQ(infs().INFS_KIVO_NX, 3);
    INITINFS();
    ASSERT_EQ(read_infs(SIX).status, 0);
    infs_data().INFS_KIVO_NX = -21;
    infs_data().INFS_KIVO_NY = -11;
    int nerr = 0;
    test::check_text(CHKINFS, nerr);
    // The check makes negative counts positive: -21 becomes 21.
    EXPECT_EQ(infs().INFS_KIVO_NX, 21);
}

TEST(INFS, StatusesAndChecks) {
    INITINFS();
    ASSERT_EQ(read_infs(SIX).status, 0);
    // A block that is missing record 6 returns status 6, yet it still counts as the second block.
    EXPECT_EQ(read_infs("f2\n1 1 1\n0 0 0\n0\n0\n"), (ReadResult{6, 2}));
    EXPECT_EQ(read_infs("\n1 1 1\n0 0 0\n0\n0\n0\n"), (ReadResult{0, 3}));
    // With these counts the check prints only the blank-name error.
    infs_data().INFS_KIVO_NX = infs_data().INFS_KIVO_NY = 5;
    int nerr = 0;
    EXPECT_EQ(test::check_text(CHKINFS, nerr), "ERRINFS04 - Blank file name not allowed in 3rd INFS input module\n");
    EXPECT_EQ(nerr, 1);
    INITINFS();
    // A block for ship 2 is read but not stored: status 0 and count 0. The echo then warns that
    // the module was ignored.
    EXPECT_EQ(read_infs(SIX, 2), (ReadResult{0, 0}));
    EXPECT_EQ(infs().NINFS, 0);
    EXPECT_EQ(test::echo_text(ECHOINFS, 0, 2, 1), "WRNINFS05 - Module INFS ignored in input file for ship    2\n");
}

// SI and feet: shift 10 m = 32.808399 ft, speed 2.5 m/s = 8.2020997 ft/s; time in seconds.
TEST(INFS, UnitInvariance) {
    INITINFS();
    ASSERT_EQ(read_infs(SIX).status, 0);
    // The arguments after the first are density, gravity, length and two further factors. Lengths
    // are divided by L, and times are multiplied by sqrt(g/L).
    NDIMINFS(0, 1025.0f, 9.80665f, 120.0f, 57.29578f, 57.29578f);
    const InputFreeSurface si = infs().entry[0];
    INITINFS();
    // The same data given in feet: the shifts and the speed are converted, while the time, the
    // scales and the invert flag are unchanged.
    ASSERT_EQ(read_infs("waves.fs\n1 1 0.5\n32.808399 -16.404199 0\n1\n8.2020997\n30\n").status, 0);
    // Density, gravity and length are given in foot units, so the dimensionless results must match
    // the SI run.
    NDIMINFS(0, 1.98883f, 9.80665f / 0.3048f, 120.0f / 0.3048f, 57.29578f, 57.29578f);
    const InputFreeSurface& ft = infs().entry[0];
    EXPECT_NEAR(ft.INFS_SHIFT_X, si.INFS_SHIFT_X, 1e-6f);
    EXPECT_NEAR(ft.INFS_SPEED, si.INFS_SPEED, 1e-6f);
    EXPECT_NEAR(ft.INFS_SHIFT_TIME, si.INFS_SHIFT_TIME, 1e-5f);
    // 30 s * sqrt(9.80665/120) = 8.57612 (hand); 10/120 = 0.0833333.
    EXPECT_NEAR(si.INFS_SHIFT_TIME, 8.57612f, 2e-5f);
    EXPECT_NEAR(si.INFS_SHIFT_X, 0.0833333f, 1e-7f);
    // Scales pass through the scaling unchanged.
    EXPECT_EQ(si.INFS_SCALE_Z, 0.5f);
}

}  // namespace
}  // namespace zeview::modules
