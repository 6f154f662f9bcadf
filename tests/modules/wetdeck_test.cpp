// Tests of the WETDECK module. Blocks are written in the layout of the echo (one value line
// per comment line); values are exact in six significant digits, so an echo reads back to
// the same record.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "modules/env_modules.hpp"
#include "modules/options.hpp"
#include "modules/env_test_util.hpp"
#include "support/temp_dir.hpp"

namespace zeview::modules {
namespace {

// Reads one WETDECK block for the given ship and returns the status, which starts at the value
// passed in.
int read_wetdeck(std::string_view text, int ship = 1, int status = 0) {
    return test::read_entry(READWETDECK, text, ship, 1, status).status;
}
// Echo text of the module for a status, ship and instance.
std::string echo_wetdeck(int status, int ship = 1, int instance = 1) {
    return test::echo_text(ECHOWETDECK, status, ship, instance);
}
const WETDECK_DATA& wd() { return wetdeck_data(); }

// Record 2, the five output flags, shared by every block below.
const std::string FLAGS = "1 0 0 1 0\n";
// Three seals, each a line of X, Y, Z and a line of four properties; X rises 10, 40, 90 from stern
// to bow, as the check requires.
const std::string SEALS2 = "10 0 -1\n0.5 0.1 8 0.6\n40 0 -1\n0.5 0.1 8 0.6\n90 0 -1.5\n0.25 0.1 6 0.6\n";

// A block with a name for SCOPED_TRACE.
struct RoundTrip {
    std::string name;
    std::string block;
};

// Every IWETDECK and every air-cushion option.
const RoundTrip WETDECK_BLOCKS[] = {
    {"IWETDECK -1", "-1\n" + FLAGS + "2\n"},
    {"IWETDECK 0", "0\n" + FLAGS + "1\n"},
    {"IWETDECK 2", "2\n" + FLAGS + "0.75\n2\n"},
    {"IWETDECK 3", "3\n" + FLAGS + "1\n"},
    {"IWETDECK 4", "4\n" + FLAGS + "1500\n0\n"},
    {"ICUSHOPT 0", "12\n" + FLAGS + "0.75\n0\n5000\n10\n1\n"},
    {"ICUSHOPT 1", "13\n" + FLAGS + "1\n4500\n20\n0\n"},
    {"ICUSHOPT 2", "13\n" + FLAGS + "2\n2\n40\n5000\n6000\n10\n"},
    {"ICUSHOPT 3", "13\n" + FLAGS + "3\n1\n5000\n10\n"},
    {"ICUSHOPT 4", "14\n" + FLAGS + "1500\n4\n5000\n10\n1.4\n101325\n1.225\n"},
    {"ICUSHOPT 5", "13\n" + FLAGS + "5\n2\n" + SEALS2 + "5000\n6000\n12 0.5\n14 0.25\n10\n1.4\n101325\n1.225\n"},
    {"ICUSHOPT 6 lobes", "13\n" + FLAGS + "6\n2\n4\n" + SEALS2 +
                             "5000\n6000\n12 0.5\n14 0.25\n0.02 1\n0.03 0.5\n2\n1.1\n3 80 0 -1\n2.5 85 0 -0.5\n30\n"
                             "10\n1.4\n101325\n1.225\n"},
    {"ICUSHOPT 7 skirt", "13\n" + FLAGS + "7\n1\n2\n10 0 -1\n0.5 0.1 8 0.6\n90 0 -1.5\n0.25 0.1 6 0.6\n"
                             "5000\n12 0.5\n0.02 1\n-3\n3\n4 7 9\n10\n1.4\n101325\n1.225\n2\n"},
    {"ICUSHOPT 8 no lobes", "13\n" + FLAGS + "8\n1\n2\n10 0 -1\n0.5 0.1 8 0.6\n90 0 -1.5\n0.25 0.1 6 0.6\n"
                                "5000\n12 0.5\n0.02 1\n0\n10\n1.4\n101325\n1.225\n"},
    {"ICUSHOPT 9", "13\n" + FLAGS + "9\n10\n1.4\n101325\n1.225\n1\n"},
    {"ICUSHOPT 10", "13\n" + FLAGS + "10\n2\n4\n" + SEALS2 +
                        "5000\n6000\n12 0.5\n5200 150 0.5 0.75\n1\n1.1\n3 80 0 -1\n30\n10\n1.4\n101325\n1.225\n"},
    {"ICUSHOPT 11", "13\n" + FLAGS + "11\n1\n2\n10 0 -1\n0.5 0.1 8 0.6\n90 0 -1.5\n0.25 0.1 6 0.6\n"
                        "5000\n12 0.5\n5200 150 0.5\n-1\n1\n6\n10\n1.4\n101325\n1.225\n"},
    {"IWETDECK 100", "100\n" + FLAGS + "50 0 -2\n1025 9.81 100 57.3\nrun_cfd --case x\nmotion.out\nforce.in\n"
                         "grid.in\n$HOME/cushion.in\nfs.out\n"},
    {"IWETDECK 101", "101\n" + FLAGS + "50 0 -2\n1025 9.81 100 57.3\n;rm -rf x\nm\nf\ng\nc\ns\n"},
};

TEST(WETDECK, EchoReadsBackForEveryOption) {
    for (const RoundTrip& c : WETDECK_BLOCKS) {
        SCOPED_TRACE(c.name);
        INITWETDECK();
        // RHOATM and PBAG0 are zeroed before the read and again before the read-back, so the two
        // records compared by == start from the same values in those fields whatever the option
        // reads.
        wetdeck_data().RHOATM = 0.0f;
        wetdeck_data().PBAG0 = 0.0f;
        ASSERT_EQ(read_wetdeck(c.block), 0);
        // Copy of the record before the echo is read back in.
        const WETDECK_DATA before = wd();
        const std::string text = echo_wetdeck(0);
        wetdeck_data().RHOATM = 0.0f;
        wetdeck_data().PBAG0 = 0.0f;
        // The echo must read back with no console output, give an equal record and echo again to
        // the same text.
        EXPECT_EQ(test::read_back_fresh(text), "");
        EXPECT_TRUE(wd() == before) << text;
        EXPECT_EQ(echo_wetdeck(0), text);
    }
}

TEST(WETDECK, ValuesOfTheOptions) {
    INITWETDECK();
    // For ICUSHOPT 0 the block gives a pressure of 5000, a ramp of 10 and IWDFEMOPT 1; NCUSHSEC is
    // 1 without being given.
    ASSERT_EQ(read_wetdeck(WETDECK_BLOCKS[5].block), 0);  // ICUSHOPT 0
    EXPECT_EQ(wd().PCUSH0[0], 5000.0f);
    EXPECT_EQ(wd().NCUSHRAMP, 10);
    EXPECT_EQ(wd().NCUSHSEC, 1);
    EXPECT_EQ(wd().IWDFEMOPT, 1);
    INITWETDECK();
    ASSERT_EQ(read_wetdeck(WETDECK_BLOCKS[11].block), 0);  // ICUSHOPT 6 with two lobes
    EXPECT_EQ(wd().NSUBT, 4);
    EXPECT_EQ(wd().seal[2].XSEAL, 90.0f);
    // With two sections the boundary between them is the X of the middle seal, 40.
    EXPECT_EQ(wd().XCUSHSEC[0], 40.0f);  // from the seals
    EXPECT_EQ(wd().KAVENT[1], 0.03f);
    // The second lobe line is 2.5 85 0 -0.5; its last three values are the location.
    EXPECT_EQ(wd().LBLOC[1], (Vec3{85, 0, -0.5f}));
    EXPECT_EQ(wd().LBANG, 30.0f);
    EXPECT_EQ(wd().RHOATM, 1.225f);
    INITWETDECK();
    ASSERT_EQ(read_wetdeck(WETDECK_BLOCKS[12].block), 0);  // ICUSHOPT 7 with a skirt
    EXPECT_EQ(wd().NSKIRTCMP, 3);
    // Three skirt components 4, 7, 9; the trailing 2 of the block is IWDFEMOPT.
    EXPECT_EQ(wd().KSKIRTCMP[2], 9);
    EXPECT_EQ(wd().IWDFEMOPT, 2);
    INITWETDECK();
    ASSERT_EQ(read_wetdeck(WETDECK_BLOCKS[17].block), 0);
    // The command line is kept whole with its spaces, a file name keeps $HOME as written, and
    // LENCFD is the third of the four scale values.
    EXPECT_EQ(wd().CFDCMD, "run_cfd --case x");
    EXPECT_EQ(wd().CFDFILE[3], "$HOME/cushion.in");
    EXPECT_EQ(wd().LENCFD, 100.0f);
}

// A command of the block is text: reading, checking and echoing it runs nothing.
TEST(WETDECK, CommandIsNeverRun) {
    const zeview::testing::InTempDir dir;  // where the command, were it run, would leave its marker
    const std::string marker = "zeview_wetdeck_marker";
    INITWETDECK();
    const std::string cmd = "touch " + marker;
    // The block holds a shell command in record form; reading it, checking it with no errors,
    // scaling it with unit values and echoing it must leave no marker file in the temporary
    // directory.
    ASSERT_EQ(read_wetdeck("100\n" + FLAGS + "0 0 0\n1 1 1 1\n" + cmd + "\na\nb\nc\nd\ne\n"), 0);
    int nerr = 0;
    test::check_text(CHKWETDECK, nerr);
    EXPECT_EQ(nerr, 0);
    NDIMWETDECK(0, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    // The command is echoed as text and reads back without console output.
    EXPECT_NE(echo_wetdeck(0).find(cmd), std::string::npos);
    EXPECT_EQ(test::read_back_fresh(echo_wetdeck(0)), "");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(WETDECK, Statuses) {
    INITWETDECK();
    // An empty block stops in record 1.
    EXPECT_EQ(read_wetdeck(""), 1);
    INITWETDECK();
    // A type -1 block without record 3 still reads with status 0 and leaves CPMAXWD at -1.
    EXPECT_EQ(read_wetdeck("-1\n" + FLAGS), 0);
    EXPECT_EQ(wd().CPMAXWD, -1.0f);
    // A second block for the ship reports GIVEN_TWICE.
    EXPECT_EQ(read_wetdeck("2\n" + FLAGS), GIVEN_TWICE);
    INITWETDECK();
    EXPECT_EQ(read_wetdeck("12\n" + FLAGS), 3);  // statement 3 must be there for a cushion
    INITWETDECK();
    // IWETDECK 2 may also end after record 2; IWDFEMOPT then stays 0.
    EXPECT_EQ(read_wetdeck("2\n" + FLAGS), 0);
    EXPECT_EQ(wd().IWDFEMOPT, 0);
    INITWETDECK();
    EXPECT_EQ(read_wetdeck("13\n" + FLAGS + "0\n"), 4);  // the cushion statement is short
    INITWETDECK();
    // The non-numeric x stops the read in record 3; the echo of status 3 goes as far as record 3
    // and shows CPMAXWD still -1.
    EXPECT_EQ(read_wetdeck("2\n" + FLAGS + "x\n"), 3);
    EXPECT_EQ(echo_wetdeck(3), "\n$WETDECK:\n!Wet-deck calculation input module\n"
                       "!WETDECK01 IWETDECK - wet deck calculations option\n     2\n"
                       "!WETDECK02 WETDECKOUT(5) - flags for optional output\n   1 0 0 1 0\n"
                       "!WETDECK03 CPMAXWD - maximum impact pressure coefficient\n  -1.00000    \n");
    INITWETDECK();
    // A CFD block may end after its second file: the files not given stay empty and the status is
    // 0.
    EXPECT_EQ(read_wetdeck("100\n" + FLAGS + "1 2 3\n1 1 1 1\ncmd\nm\nf\n"), 0);
    EXPECT_EQ(wd().CFDFILE[1], "f");
    EXPECT_EQ(wd().CFDFILE[2], "");
    INITWETDECK();
    // For ship 2 the status passed in, 8, comes back unchanged, nothing is counted, and the echo
    // is only the ignore warning.
    EXPECT_EQ(read_wetdeck("2\n", 2, 8), 8);
    EXPECT_EQ(wd().count, 0);
    EXPECT_EQ(echo_wetdeck(0, 2), "WRN??? - Module WETDECK ignored in input file for ship    2\n");
}

TEST(WETDECK, SealsEndingEarly) {
    INITWETDECK();
    // The block ends after the X of 40 of the second seal: the read still gives 0, no lobes are
    // counted and that X is already the section boundary.
    EXPECT_EQ(read_wetdeck("13\n" + FLAGS + "6\n2\n4\n10 0 -1\n0.5 0.1 8 0.6\n40 0\n"), 0);
    EXPECT_EQ(wd().NLOBE, 0);
    EXPECT_EQ(wd().XCUSHSEC[0], 40.0f);
}

TEST(WETDECK, OptionFiveSetsItsOwnAirDensityFromTheEcho) {
    INITWETDECK();
    // The 3 set beforehand is replaced by the 1.225 of the block; the second fan line, 14 0.25,
    // gives QFAN0[1] = 14.
    wetdeck_data().RHOATM = 3.0f;
    ASSERT_EQ(read_wetdeck(WETDECK_BLOCKS[10].block), 0);
    EXPECT_EQ(wd().RHOATM, 1.225f);
    EXPECT_EQ(wd().QFAN0[1], 14.0f);
}

TEST(WETDECK, TablesNeverOverrun) {
    // Three lobes: the third over the second, then the limit.
    INITWETDECK();
    core::UnitCapture console(6);
    // A lobe count of 3 with a two-lobe table: the read ends with DIMENSION_ERROR and prints the
    // limit.
    EXPECT_EQ(read_wetdeck("13\n" + FLAGS + "6\n1\n2\n10 0 -1\n0.5 0.1 8 0.6\n90 0 -1.5\n0.25 0.1 6 0.6\n"
                         "5000\n12 0.5\n0.02 1\n3\n1.1\n1 2 3 4\n5 6 7 8\n9 10 11 12\n30\n10\n1.4\n101325\n1.225\n"),
              DIMENSION_ERROR);
    EXPECT_EQ(console.text(), " ERRWETDECK?? - Too many seal lobes defined\n          Only MXLOBE=    2 are allowed\n");
    // NLOBE stays at the limit of 2 and slot 1 holds the third lobe, whose first value is 9.
    EXPECT_EQ(wd().NLOBE, 2);
    EXPECT_EQ(wd().LBLEN[1], 9.0f);
    // Five sections and 120 skirt components: stored in the last slots, loops bounded.
    INITWETDECK();
    std::string seals;
    // Six seals at X = 10, 20, ..., 60, for the five sections.
    for (int k = 1; k <= 6; ++k) seals += std::to_string(10 * k) + " 0 0\n1 1 1 1\n";
    std::string skirt = "120\n";
    // 120 component indices, 1 to 120, on one line.
    for (int i = 1; i <= 120; ++i) skirt += std::to_string(i) + " ";
    EXPECT_EQ(read_wetdeck("13\n" + FLAGS + "7\n5\n2\n" + seals + "1 2 3 4 5\n1 1 2 2 3 3 4 4 5 5\n1 1 2 2 3 3 4 4 5 5\n-1\n" +
                         skirt + "\n10\n1.4\n101325\n1.225\n"),
              DIMENSION_ERROR);
    // NCUSHSEC keeps the 5 that was read while NSKIRTCMP is capped at 100; extra values land in
    // the last slot: seal slot 2 ends with X 60, pressure slot 1 with 5, boundary slot 1 with 60
    // and skirt slot 99 with component 120.
    EXPECT_EQ(wd().NCUSHSEC, 5);
    EXPECT_EQ(wd().NSKIRTCMP, 100);
    EXPECT_EQ(wd().KSKIRTCMP[99], 120);
    EXPECT_EQ(wd().seal[2].XSEAL, 60.0f);
    EXPECT_EQ(wd().PCUSH0[1], 5.0f);
    EXPECT_EQ(wd().XCUSHSEC[1], 60.0f);
    const std::string text = echo_wetdeck(0);
    // The echo reports the five sections that were read.
    EXPECT_NE(text.find("!WETDECK04 (cont) NCUSHSEC - Number of sections\n     5\n"), std::string::npos);
    NDIMWETDECK(0, 1025.0f, 9.81f, 100.0f, 57.29578f, 57.29578f);
    ShipVectors s1{}, s2{};
    ShipRotations r{};
    r[0] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    // Moving with a zero shift and the identity rotation must stay within the full tables.
    TRNWETDECK(s1, r, s2);
    int nerr = 0;
    // The check then reports too many cushion segments.
    EXPECT_NE(test::check_text(CHKWETDECK, nerr).find("ERRWETDECK0? - Too many cushion segments"), std::string::npos);
    std::vector<int> mirror(10, 0);
    int ierr = 0;
    // With the skirt table full, reflecting adds nothing and NSKIRTCMP stays 100.
    RFLCTWETDECK(6, 10, mirror, ierr);
    EXPECT_EQ(wd().NSKIRTCMP, 100);
}

TEST(WETDECK, Checks) {
    struct Case {
        std::string block;
        int idyna;
        std::string out;
        int errors;
    };
    // Each case gives the console text and error count of the check; among them the seals 10, 5,
    // 20 do not rise in X, and the skirt indices 0 and -2 each count as invalid while 4 passes.
    const Case cases[] = {
        {"-1\n" + FLAGS + "3\n", -1,
         " ERRWETDECK0? - Illegal wet deck hydroelastic response option IWDFEMOPT =     3\n", 1},
        {"0\n" + FLAGS, 3, " ERRWETDECK?? - Wet-deck calculations not yet implemented for IDYNA =     3\n", 1},
        {"1\n" + FLAGS, -1,
         " ERRWETDECK01 - Illegal wet deck calculation option IWETDECK =     1\n"
         "                This option has been removed (temporarily?)\n", 1},
        {"5\n" + FLAGS, -1, " ERRWETDECK01 - Illegal wet deck calculation option IWETDECK =     5\n", 1},
        {"13\n" + FLAGS + "9\n", -1,
         " ERRWETDECK0? - Illegal number of cushion segments\n"
         " ERRWETDECK0? - Illegal RHOATM atmospheric air density.\n"
         " ERRWETDECK0? - Illegal PATM atmospheric pressure.\n", 3},
        {"12\n" + FLAGS + "0.75\n6\n2\n4\n10 0 0\n0 0 0 0\n5 0 0\n0 0 0 0\n20 0 0\n0 0 0 0\n1 1\n0 0 0 0\n0 0 0 0\n0\n"
                          "10\n1.4\n101325\n1.225\n",
         -1, " ERRWETDECK0? - Seals must be specified from stern to bow (increasing X)\n", 1},
        {"13\n" + FLAGS + "12\n", -1, " ERRWETDECK03 - Illegal air-cushion option ICUSHOPT =    12\n", 1},
        {"13\n" + FLAGS + "7\n1\n2\n10 0 0\n0 0 0 0\n20 0 0\n0 0 0 0\n1\n0 0\n0 0\n-3\n3\n4 0 -2\n1\n1.4\n101325\n1.225\n",
         -1,
         " ERRWETDECK?? - Invalid index for skirt/seal geometry component\n"
         " ERRWETDECK?? - Invalid index for skirt/seal geometry component\n", 2},
        {"100\n" + FLAGS + "0 0 0\n1 1 1 1\ncmd\n", -1,
         std::string(5 * 46, ' '), 5},  // replaced below
        {"101\n" + FLAGS + "0 0 0\n0 -1 0 0\n", -1,
         " ERRWETDECK0? - Illegal RHOCFD, density for CFD I/O\n"
         " ERRWETDECK0? - Illegal GRAVCFD, gravit constant for CFD I/O\n"
         " ERRWETDECK0? - Illegal LENCFD, reference length for CFD I/O\n"
         " ERRWETDECK0? - Illegal ANGCFD, angle scale for CFD I/O\n"
         " ERRWETDECK0? - CFD command cannot be blank\n", 10},
    };
    // Five blank-file errors, one per CFD file, for the type 100 and 101 blocks, which end before
    // the files.
    std::string files;
    for (int i = 0; i < 5; ++i) files += " ERRWETDECK0? - CFD I/O files cannot be blank\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        INITWETDECK();
        // RHOATM is zeroed so that a block not giving it fails its check, as the ICUSHOPT 9 case
        // expects; IDYNA is set per case.
        wetdeck_data().RHOATM = 0.0f;
        options_data().IDYNA = c.idyna;
        ASSERT_EQ(read_wetdeck(c.block), 0);
        int nerr = 0;
        const std::string out = test::check_text(CHKWETDECK, nerr);
        // Type 100 blocks expect only the five file errors; type 101 expects its four scale errors
        // and blank command, then those five, ten in all.
        if (c.block.rfind("100", 0) == 0)
            EXPECT_EQ(out, files);
        else if (c.block.rfind("101", 0) == 0)
            EXPECT_EQ(out, c.out + files);
        else
            EXPECT_EQ(out, c.out);
        EXPECT_EQ(nerr, c.errors);
    }
}

TEST(WETDECK, ReflectAppendsMirroredComponents) {
    INITWETDECK();
    WETDECK_DATA& d = wetdeck_data();
    // Components 3, 0, 7 with a ten-entry mirror table where only mirror[2] is set, to 4.
    d.NLOBE = -1;
    d.NSKIRTCMP = 3;
    d.KSKIRTCMP[0] = 3;
    d.KSKIRTCMP[1] = 0;
    d.KSKIRTCMP[2] = 7;
    std::vector<int> mirror(10, 0);
    mirror[2] = 4;
    int ierr = 0;
    RFLCTWETDECK(6, 10, mirror, ierr);
    // Component 3 reads mirror[2] = 4, and 4 is appended; components 0 and 7 add nothing.
    EXPECT_EQ(d.NSKIRTCMP, 4);
    EXPECT_EQ(d.KSKIRTCMP[3], 4);
    d.NSKIRTCMP = 2;
    d.KSKIRTCMP[0] = -2;
    d.KSKIRTCMP[1] = 11;
    core::UnitCapture console(6);
    // Indices -2 and 11 lie outside 1 to 10; each prints one warning and nothing is appended.
    RFLCTWETDECK(6, 10, mirror, ierr);
    EXPECT_EQ(console.text(), "WRN???: Invalid component index in RFLCTWETDECK\n"
                              "WRN???: Invalid component index in RFLCTWETDECK\n");
    EXPECT_EQ(d.NSKIRTCMP, 2);
}

TEST(WETDECK, MoveAndScale) {
    INITWETDECK();
    // Option 2 with two sections: boundary 12, pressures 5000 and 6000, ramp 10.
    ASSERT_EQ(read_wetdeck("13\n" + FLAGS + "2\n2\n12\n5000\n6000\n10\n"), 0);
    WETDECK_DATA& d = wetdeck_data();
    d.seal[0] = Seal{12, 1, 2, 0, 0, 0, 0};
    ShipVectors s1{}, s2{};
    ShipRotations r{};
    r[0] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    s1[0] = {-5, 0, 0};
    // With the identity rotation the X shift of -5 moves the boundary and the seal from 12 to 7;
    // the seal's Z of 2 stays, the shift having no Z part.
    TRNWETDECK(s1, r, s2);
    EXPECT_EQ(d.XCUSHSEC[0], 7.0f);
    EXPECT_EQ(d.seal[0].XSEAL, 7.0f);
    EXPECT_EQ(d.seal[0].ZSEAL, 2.0f);
    // Pressure by rho g L: 5000 / (1025 * 9.81 * 100) = 4.97253e-3 (hand).
    NDIMWETDECK(0, 1025.0f, 9.81f, 100.0f, 57.29578f, 57.29578f);
    EXPECT_NEAR(d.PCUSH0[0], 4.97253e-3f, 1e-8f);
    // The boundary 7 over L = 100 gives 0.07.
    EXPECT_FLOAT_EQ(d.XCUSHSEC[0], 0.07f);
}

// The same cushion in SI and in feet, slugs and lbf/ft**2 gives the same values.
TEST(WETDECK, UnitInvariance) {
    INITWETDECK();
    ASSERT_EQ(read_wetdeck("14\n" + FLAGS + "1500\n4\n5000\n10\n1.4\n101325\n1.225\n"), 0);
    NDIMWETDECK(0, 1025.0f, 9.80665f, 120.0f, 57.29578f, 57.29578f);
    const WETDECK_DATA si = wd();
    // 1500 m/s = 4921.2598 ft/s; 5000 Pa = 104.42717 lbf/ft**2; 101325 Pa = 2116.2166 lbf/ft**2;
    // 1.225 kg/m**3 = 0.0023768924 slug/ft**3.
    INITWETDECK();
    ASSERT_EQ(read_wetdeck("14\n" + FLAGS + "4921.2598\n4\n104.42717\n10\n1.4\n2116.2166\n0.0023768924\n"), 0);
    // The same scales in feet and slugs: density times 0.0019403203, g and the length divided by
    // 0.3048.
    NDIMWETDECK(0, 1025.0f * 0.0019403203f, 9.80665f / 0.3048f, 120.0f / 0.3048f, 57.29578f, 57.29578f);
    // Each scaled value must agree within 2e-5 relative.
    for (auto [a, b] : {std::pair{wd().V_SOUND, si.V_SOUND}, {wd().PCUSH0[0], si.PCUSH0[0]}, {wd().PATM, si.PATM},
                        {wd().RHOATM, si.RHOATM}})
        EXPECT_NEAR(a, b, 2e-5f * std::fabs(b));
}

}  // namespace
}  // namespace zeview::modules
