// Tests of the MOTSTAB and GZSTAB modules. Echo lines by hand from the edit descriptors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "modules/env_modules.hpp"
#include "modules/env_test_util.hpp"

namespace zeview::modules {
namespace {

// Reads one block through the module's read function for the given ship, starting from the given
// status, and returns the status the read leaves. For a skipped ship a non-zero incoming status
// comes back unchanged, as 42 and 31 below show.
int read_mot(std::string_view text, int ship = 1, int status = 0) {
    return test::read_entry(READMOTSTAB, text, ship, 1, status).status;
}
int read_gz(std::string_view text, int ship = 1, int status = 0) {
    return test::read_entry(READGZSTAB, text, ship, 1, status).status;
}
const MOTSTAB_DATA& mot() { return motstab_data(); }
const GZSTAB_DATA& gz() { return gzstab_data(); }

// Header and record 1 label that start every MOTSTAB echo.
const std::string MOT_HEAD = "\n$MOTSTAB:\n!Specified perturbation for motion stability analysis\n"
                             "!MOTSTAB01 - ISTPTB  Time step for  perturbation\n";

// The records hold ISTPTB, then the translational and rotational displacements and velocities,
// three values each. Missing records or values stay zero.
TEST(MOTSTAB, RecordsAndStatuses) {
    INITMOTSTAB();
    EXPECT_EQ(read_mot("5\n"), 0);
    EXPECT_EQ(mot().PTBTM, (Vec3{}));
    INITMOTSTAB();
    EXPECT_EQ(read_mot("5\n1 2 3\n4 5\n"), 0);  // ends inside record 3
    EXPECT_EQ(mot().PTBTM, (Vec3{1, 2, 3}));
    EXPECT_EQ(mot().PTBRM, (Vec3{4, 5, 0}));
    // A second block returns GIVEN_TWICE and replaces only the records it holds, so PTBRM keeps
    // {4, 5, 0}.
    EXPECT_EQ(read_mot("7\n0 0 9\n"), GIVEN_TWICE);
    EXPECT_EQ(mot().ISTPTB, 7);
    EXPECT_EQ(mot().PTBTM, (Vec3{0, 0, 9}));
    EXPECT_EQ(mot().PTBRM, (Vec3{4, 5, 0}));  // the first block's
    INITMOTSTAB();
    EXPECT_EQ(read_mot("x\n"), 1);
    INITMOTSTAB();
    // A bad value in record 4 gives status 4. The echo for that status runs through record 4 and
    // shows the 1 read before the bad value, with zeros after it.
    EXPECT_EQ(read_mot("3\n1 2 3\n0.5 0 0\n1 x 0\n"), 4);
    EXPECT_EQ(test::echo_text(ECHOMOTSTAB, 4, 1, 1),
              MOT_HEAD + "    3\n"
                         "!MOTSTAB02 - PTBTM   Perturbation in translational displacment\n"
                         "   1.00000       2.00000       3.00000    \n"
                         "!MOTSTAB03 - PTBRM   Perturbation in rotational    displacment\n"
                         "  0.500000       0.00000       0.00000    \n"
                         "!MOTSTAB04 - PTBTV   Perturbation in translational velocity\n"
                         "   1.00000       0.00000       0.00000    \n");
    // A ship-2 block is skipped: the incoming status comes back, and the echo writes only a
    // warning.
    EXPECT_EQ(read_mot("3\n", 2, 42), 42);
    EXPECT_EQ(test::echo_text(ECHOMOTSTAB, 0, 2, 1), "WRN??? - Module MOTSTAB ignored in input file for ship    2\n");
}

TEST(MOTSTAB, CheckAndRoundTrip) {
    INITMOTSTAB();
    // A negative ISTPTB is the one error the check reports here.
    ASSERT_EQ(read_mot("-1\n"), 0);
    int nerr = 0;
    EXPECT_EQ(test::check_text(CHKMOTSTAB, nerr),
              " ERRMOTSTAB01 - Illegal time step for  perturbation ISTPTB=    -1\n"
              "              Step cannot be negative\n");
    EXPECT_EQ(nerr, 1);
    INITMOTSTAB();
    // A full block passes the check, and reading its echo into a fresh record writes nothing and
    // restores the values.
    ASSERT_EQ(read_mot("12\n0.1 -0.2 0.3\n5 1 0\n0.5 0 0\n0 0 2.5\n"), 0);
    const MOTSTAB_DATA before = mot();
    EXPECT_EQ(test::check_text(CHKMOTSTAB, nerr), "");
    EXPECT_EQ(test::read_back_fresh(test::echo_text(ECHOMOTSTAB, 0, 1, 0)), "");
    EXPECT_EQ(mot().ISTPTB, 12);
    EXPECT_EQ(mot().PTBTM, before.PTBTM);
    EXPECT_EQ(mot().PTBRV, before.PTBRV);
}

// SI and feet give the same values; angles in degrees (A = 57.29578 per radian).
TEST(MOTSTAB, NonDimensionalValues) {
    INITMOTSTAB();
    ASSERT_EQ(read_mot("12\n1.2 0 0\n5 0 0\n3 0 0\n2 0 0\n"), 0);
    // The arguments are density, gravity, length, angle factor and degrees per radian. Lengths are
    // divided by L, angles turned to radians, speeds divided by sqrt(gL), and rotational speeds
    // multiplied by sqrt(L/g).
    NDIMMOTSTAB(0, 1025.0f, 9.80665f, 120.0f, 57.29578f, 57.29578f);
    const MOTSTAB_DATA si = mot();
    // 1.2/120 = 0.01; 5 deg = 0.0872665 rad; 3/sqrt(9.80665*120) = 0.0874521;
    // 2 deg/s = 0.0349066 rad/s times sqrt(120/9.80665) = 3.49808 s: 0.122106.
    EXPECT_NEAR(si.PTBTM[0], 0.01f, 1e-8f);
    EXPECT_NEAR(si.PTBRM[0], 0.0872665f, 1e-7f);
    EXPECT_NEAR(si.PTBTV[0], 0.0874521f, 1e-7f);
    EXPECT_NEAR(si.PTBRV[0], 0.122106f, 1e-6f);
    INITMOTSTAB();
    // The same perturbation in feet: 3.9370079 ft is 1.2 m and 9.8425197 ft/s is 3 m/s. Density is
    // in slugs per cubic foot, and g and L are divided by 0.3048.
    ASSERT_EQ(read_mot("12\n3.9370079 0 0\n5 0 0\n9.8425197 0 0\n2 0 0\n"), 0);
    NDIMMOTSTAB(0, 1.98883f, 9.80665f / 0.3048f, 120.0f / 0.3048f, 57.29578f, 57.29578f);
    // Only the first component is compared, the others being zero in both blocks.
    for (int i = 0; i < 1; ++i) {
        EXPECT_NEAR(mot().PTBTM[i], si.PTBTM[i], 1e-7f);
        EXPECT_NEAR(mot().PTBRM[i], si.PTBRM[i], 1e-7f);
        EXPECT_NEAR(mot().PTBTV[i], si.PTBTV[i], 1e-7f);
        EXPECT_NEAR(mot().PTBRV[i], si.PTBRV[i], 1e-6f);
    }
    INITMOTSTAB();
    ASSERT_EQ(read_mot("0\n1.2 0 0\n"), 0);
    NDIMMOTSTAB(0, 1025.0f, 9.80665f, 120.0f, 57.29578f, 57.29578f);
    EXPECT_EQ(mot().PTBTM[0], 1.2f);  // no perturbation: nothing scaled
}

// The last name is longer than its 80-character field: it is kept whole.
const std::string GZ_WL = "wl.v1." + std::string(90, 'w') + ".dat";
// The records come in this order: time steps, roll curve and statistics files, roll balancing
// option, number of heel angles, maximum heel, wave interpolation option, pitch curve and
// statistics files, pitch balancing option, number and maximum of trim angles, GM file and
// waterline file. The empty line leaves the pitch statistics file blank.
const std::string GZ_FULL = "10 100 5\nroll_curves.dat\nroll_stats.dat\n2\n45\n60.0\n1\n"
                            "pitch curves.dat\n\n3\n30\n20.0\n$HOME/gm.out\n" + GZ_WL + "\n";

TEST(GZSTAB, WholeBlockEchoAndRoundTrip) {
    INITGZSTAB();
    ASSERT_EQ(read_gz(GZ_FULL), 0);
    EXPECT_EQ(gz().GZSTABSTEPS, (std::array<int, 3>{10, 100, 5}));
    // File names are held padded with blanks to 80 characters: here 16 characters plus 64, and a
    // blank line gives 80 blanks.
    EXPECT_EQ(gz().GZLSTABFILE_CURVES, std::string("pitch curves.dat").append(64, ' '));
    EXPECT_EQ(gz().GZLSTABFILE_STATS, std::string(80, ' '));
    EXPECT_EQ(gz().GZLSTABMTRIM, 20.0f);
    EXPECT_EQ(gz().GZSTABFILE_WL, GZ_WL);
    const std::string text = test::echo_text(ECHOGZSTAB, 0, 1, 0);
    // roll_curves.dat has 15 characters, so its echo line carries 65 blanks. rfind from position 0
    // tests that the echo starts with this text.
    const std::string pad(80 - 15, ' ');
    EXPECT_EQ(text.rfind("\n$GZSTAB:\n!GZ curve calculation for motion stability analysis\n"
                         "!GZSTAB01 - GZSTABSTEPS  First, last, and incremental time step\n"
                         "     10    100      5\n"
                         "!GZSTAB02 - GZSTABFILE_CURVES  Output file for roll righting arm curves\n"
                         "roll_curves.dat" + pad + "\n", 0),
              0u);
    EXPECT_NE(text.find("!GZSTAB06 - GZSTABMHEEL  Maximum heel angle\n   60.0000    \n"), std::string::npos);
    EXPECT_NE(text.find("!GZSTAB11 - GZLSTABNTRIM  Number of trim angles\n   30\n"), std::string::npos);
    const GZSTAB_DATA before = gz();
    // Reading the echo into a fresh record writes nothing and gives back every field, including
    // the long waterline name whole.
    EXPECT_EQ(test::read_back_fresh(text), "");
    EXPECT_EQ(gz().count, 1);
    EXPECT_EQ(gz().GZSTABSTEPS, before.GZSTABSTEPS);
    EXPECT_EQ(gz().GZSTABFILE_CURVES, before.GZSTABFILE_CURVES);
    EXPECT_EQ(gz().GZLSTABFILE_CURVES, before.GZLSTABFILE_CURVES);
    EXPECT_EQ(gz().GZLSTABFILE_STATS, before.GZLSTABFILE_STATS);
    EXPECT_EQ(gz().GZSTABFILE_GM, before.GZSTABFILE_GM);
    EXPECT_EQ(gz().GZSTABFILE_WL, GZ_WL);
    EXPECT_EQ(gz().GZSTABBAL, 2);
    EXPECT_EQ(gz().GZSTABNHEEL, 45);
    EXPECT_EQ(gz().GZSTABMHEEL, 60.0f);
    EXPECT_EQ(gz().GZSTABINTW, 1);
    EXPECT_EQ(gz().GZLSTABBAL, 3);
    EXPECT_EQ(gz().GZLSTABNTRIM, 30);
    EXPECT_EQ(gz().GZLSTABMTRIM, 20.0f);
}

TEST(GZSTAB, StatusesAndTheMotstabSwitch) {
    // INITMODULES resets every module. Even an empty GZSTAB block, with status 1, counts as read.
    INITMODULES();
    EXPECT_EQ(read_gz(""), 1);
    EXPECT_EQ(gz().count, 1);
    INITGZSTAB();
    EXPECT_EQ(read_gz("10, 100, 5\n"), 0);
    EXPECT_EQ(gz().GZSTABFILE_CURVES, std::string(80, ' '));
    // The files in records 2 and 3 accept any text, so the first bad value is the balancing option
    // in record 4. This read error is returned instead of GIVEN_TWICE.
    EXPECT_EQ(read_gz("1 2 1\nx\ny\nz\n"), 4);
    EXPECT_EQ(read_gz("1 2 1\n"), GIVEN_TWICE);
    // The order of the blocks decides whether a perturbation stays in force.
    INITMODULES();
    // Reading GZSTAB after MOTSTAB sets ISTPTB back to 0. Read in the other order, the
    // perturbation step 5 stays.
    ASSERT_EQ(read_mot("5\n"), 0);
    ASSERT_EQ(read_gz("0 0 0\n"), 0);
    EXPECT_EQ(mot().ISTPTB, 0);
    INITMODULES();
    ASSERT_EQ(read_gz("0 0 0\n"), 0);
    ASSERT_EQ(read_mot("5\n"), 0);
    EXPECT_EQ(mot().ISTPTB, 5);
    // A GZSTAB block for ship 2 passes the incoming status through and leaves ISTPTB alone. Its
    // echo warning names the module GZSTABMOD.
    EXPECT_EQ(read_gz("0 0 0\n", 2, 31), 31);
    EXPECT_EQ(mot().ISTPTB, 5);
    EXPECT_EQ(test::echo_text(ECHOGZSTAB, 0, 2, 1), "WRN??? - Module GZSTABMOD ignored in input file for ship    2\n");
}

TEST(GZSTAB, Checks) {
    struct Case {
        std::string block;
        std::string out;
        int errors;
    };
    const std::string t = "\nf\nf\n";
    // With 0 heel angles the balancing option 7 draws no error, while option 5 with 10 heel angles
    // does, reported after the maximum heel. Zero heel and zero trim angles together are an error.
    // The pitch checks come in the order trim count, maximum trim, balancing option.
    const Case cases[] = {
        {"", "", 0},  // no block: the defaults pass
        {"0 0 0\n", "", 0},
        {"100 10 5\n", " ERRGZSTAB01 - Illegal time step range :   100    10     5\n"
                       "               Must be START, END, INCREMENT\n", 1},
        {"-1 10 1\n", " ERRGZSTAB01 - Illegal time step range :    -1    10     1\n"
                      "               Must be START, END, INCREMENT- START must be positive\n", 1},
        {"0 0 0\nf\nf\n7\n0\n90\n0\nf\nf\n0\n30\n20.0\n", "", 0},
        {"0 0 0\nf\nf\n0\n0\n90\n0\nf\nf\n0\n0\n", " ERRGZSTAB?? - GZSTAB module specifies zero angles for both roll and pitch restoring curves\n", 1},
        {"0 0 0\nf\nf\n0\n91\n", " ERRGZSTAB04 - Illegal number of heel angles: GZSTABNHEEL=    91\n"
                                 "               Value must be between 1 and 90\n", 1},
        {"0 0 0\nf\nf\n5\n10\n0.0\n", " ERRGZSTAB05 - Illegal maximum heel angle: GZSTABMHEEL=   0.00000    \n"
                                      "               Value must be positive\n"
                                      " ERRGZSTAB03 - Illegal balancing option for roll restoring: GZSTABBAL=     5\n", 2},
        {"0 0 0\nf\nf\n0\n10\n10\n4\n", " ERRGZSTAB0? - Illegal incident wave interpolation option: GZSTABINTW=     4\n", 1},
        {"0 0 0\nf\nf\n0\n10\n10\n3\nf\nf\n-1\n100\n-5\n",
         " ERRGZSTAB0? - Illegal number of trim angles: GZLSTABNTRIM=   100\n"
         "               Value must be between 1 and 90\n"
         " ERRGZSTAB0? - Illegal maximum trim angle: GZLSTABMTRIM=  -5.00000    \n"
         "               Value must be positive\n"
         " ERRGZSTAB03 - Illegal balancing option for pitch restoring: GZLSTABBAL=    -1\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        INITGZSTAB();
        // An empty block is not read, so the reset defaults are checked.
        if (!c.block.empty()) { ASSERT_EQ(read_gz(c.block), 0); }
        int nerr = 0;
        EXPECT_EQ(test::check_text(CHKGZSTAB, nerr), c.out);
        EXPECT_EQ(nerr, c.errors);
    }
}

}  // namespace
}  // namespace zeview::modules
