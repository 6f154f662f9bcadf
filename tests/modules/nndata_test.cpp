// Tests of the NNDATA module (block, echo, checks, scaling). Echo lines by hand.
#include <gtest/gtest.h>

#include <string>

#include "modules/env_modules.hpp"
#include "modules/env_test_util.hpp"

namespace zeview::modules {
namespace {

// Reads one block and returns only its status; by default the block is for ship 1 with the limit
// check on.
int read_nndata(std::string_view text, int ship = 1, int limchk = 1) {
    return test::read_entry(READNNDATA, text, ship, limchk, 0).status;
}
const NNDATA_DATA& nn() { return nndata_data(); }

const std::string NNDATA_FULL = "2 1 1\nrun/nn.dat\n2 0 0 -1\n10 0 2\n1\n50 -5\n0 0 20\n3 0 45 90\n10 20 500\n";

TEST(NNDATA, WholeBlockEchoAndRoundTrip) {
    INITNNDATA();
    ASSERT_EQ(read_nndata(NNDATA_FULL), 0);
    EXPECT_EQ(nn().NNDATA_FILENAME, "run/nn.dat");
    EXPECT_EQ(nn().NNDATA_IPT[1], (Vec3{10, 0, 2}));
    EXPECT_EQ(nn().NNDATA_RPT[0], (std::array<float, 2>{50, -5}));
    EXPECT_EQ(nn().NNDATA_AZIM[2], 90.0f);
    EXPECT_EQ(nn().NNDATA_RAD[1], 500.0f);
    const std::string text = test::echo_text(ECHONNDATA, 0, 1, 0);
    // Both sides are cut to their first 300 characters, so only the header, the three flags and
    // the file name are compared exactly.
    EXPECT_EQ(text.substr(0, 300),
              std::string("\n$NNDATA:\n!Ship-motion and incident wave data output for Neural Network training\n"
                          "!NNDATA01 NNDATA_FRQ - output frequency (in time steps)\n     2\n"
                          "!NNDATA01 (cont) NNDATA_FRMT - output format\n     1\n"
                          "!NNDATA01 (cont) NNDATA_FSGT - flag for KIVO GT file of elevations\n     1\n"
                          "!NNDATA02 NNDATA_FILENAME - output file name\nrun/nn.dat\n")
                  .substr(0, 300));
    // A copy is kept so that reading the echo back into a fresh state can be compared field by
    // field. An empty result means the read-back wrote no messages.
    const NNDATA_DATA before = nn();
    EXPECT_EQ(test::read_back_fresh(text), "");
    EXPECT_EQ(nn().NNDATA_IPT, before.NNDATA_IPT);
    EXPECT_EQ(nn().NNDATA_RPT, before.NNDATA_RPT);
    EXPECT_EQ(nn().NNDATA_AZIM, before.NNDATA_AZIM);
    EXPECT_EQ(nn().NNDATA_NRAD, 10);
    EXPECT_EQ(nn().NNDATA_FILENAME, "run/nn.dat");
    int nerr = 0;
    EXPECT_EQ(test::check_text(CHKNNDATA, nerr), "");
    // Lengths are divided by the third argument and angles by the fifth: 90 / 57.29578 ≈ 1.5708,
    // 50 / 100 = 0.5 and 500 / 100 = 5.
    NDIMNNDATA(0, 1025.0f, 9.81f, 100.0f, 57.29578f, 57.29578f);
    EXPECT_FLOAT_EQ(nn().NNDATA_AZIM[2], 1.5707964f);
    EXPECT_FLOAT_EQ(nn().NNDATA_RPT[0][0], 0.5f);
    EXPECT_FLOAT_EQ(nn().NNDATA_RAD[1], 5.0f);
}

TEST(NNDATA, ChecksAndLimits) {
    INITNNDATA();
    // Only the three flags are given, so the file name stays blank and that is the only error.
    ASSERT_EQ(read_nndata("5 1 1\n"), 0);
    int nerr = 0;
    EXPECT_EQ(test::check_text(CHKNNDATA, nerr), " ERRNNDATA07 - Blank output filename is not allowed\n");
    INITNNDATA();
    // Each flag is out of range: FRQ must be >0, FRMT 0 to 4 and FSGT 0 or 1. A point count of -1
    // adds the fourth error.
    ASSERT_EQ(read_nndata("0 5 2\nf\n-1\n"), 0);
    nerr = 0;
    EXPECT_EQ(test::check_text(CHKNNDATA, nerr),
              " ERRNNDATA01 - Invalid output frequency NNDATA_FRQ : must be >0\n"
              " ERRNNDATA02 - Invalid output format NNDATA_FRMT : must be 0-4\n"
              " ERRNNDATA03 - Invalid flag for KIVO GT output NNDATA_FSGT : must be 0 or 1\n"
              " ERRNNDATA04 - Invalid number IMU points\n");
    EXPECT_EQ(nerr, 4);
    std::string points = "25";
    // Gives "25 1 0 2 0 … 25 0": a count of 25 followed by 25 pairs, six more than NNDATA_MXPT =
    // 19.
    for (int i = 1; i <= 25; ++i) points += " " + std::to_string(i) + " 0";
    INITNNDATA();
    core::UnitCapture console(6);
    // With the limit check on, the read stops at 19 points and returns DIMENSION_ERROR. The test
    // still expects the last pair's 25 in the last slot, RPT[18].
    EXPECT_EQ(read_nndata("1 0 0\nf\n0\n" + points + "\n"), DIMENSION_ERROR);
    EXPECT_EQ(console.text(), " ERRNNDATA01 - Too many ship-fixed measurement points\n"
                              "          Only NNDATA_MXPT=    19 are allowed\n");
    EXPECT_EQ(nn().NNDATA_NPT, 19);
    EXPECT_EQ(nn().NNDATA_RPT[18][0], 25.0f);
    INITNNDATA();
    // With the limit check off, all 25 points are kept and the check reports the excess instead,
    // without trimming NPT.
    EXPECT_EQ(read_nndata("1 0 0\nf\n0\n" + points + "\n", 1, 0), 0);
    EXPECT_EQ(nn().NNDATA_NPT, 25);
    nerr = 0;
    const std::string out = test::check_text(CHKNNDATA, nerr);
    EXPECT_EQ(out, " ERRNNDATA05 - Too many ship-fixed measurement points\n"
                   "          Only NNDATA_MXPT=    19 are allowed\n");
    EXPECT_EQ(nn().NNDATA_NPT, 25);
    // The echo never writes past the stored points.
    EXPECT_NE(test::echo_text(ECHONNDATA, 0, 1, 1).find("    25\n"), std::string::npos);
}

// The output file of the script command must stay inside the working directory.
TEST(NNDATA, OutputFileStaysInTheWorkingDirectory) {
    struct Case {
        std::string name;
        bool refused;
    };
    // Names are taken literally: "$HOME" is not expanded and "a..b" is an ordinary name. An
    // absolute path, "~", any ".." part, a leading blank before "/" and backslash separators are
    // refused.
    const Case cases[] = {{"nn.dat", false},          {"run/nn.dat", false},    {"$HOME/nn.dat", false},
                          {"a..b/nn.dat", false},     {"/tmp/nn.dat", true},    {"~/nn.dat", true},
                          {"../nn.dat", true},        {"run/../../nn.dat", true}, {" /etc/passwd", true},
                          {"run\\..\\x", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        INITNNDATA();
        ASSERT_EQ(read_nndata("1 0 0\n" + c.name + "\n"), 0);
        int nerr = 0;
        const std::string out = test::check_text(CHKNNDATA, nerr);
        // A refused name adds exactly one error, and its message quotes the stored name.
        EXPECT_EQ(nerr, c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(out, " ERRNNDATA08 - Output file must stay inside the working directory: NNDATA_FILENAME=" +
                               nn().NNDATA_FILENAME + "\n");
        }
    }
}

TEST(NNDATA, Statuses) {
    INITNNDATA();
    EXPECT_EQ(read_nndata(""), 1);
    INITNNDATA();
    // The status numbers the failing line: the fourth line "2 1 1 x" holds a letter where a number
    // is expected, giving 4.
    EXPECT_EQ(read_nndata("1 0 0\nf\n1 0 0 0\n2 1 1 x\n"), 4);
    // A second block for a ship that already has one returns GIVEN_TWICE, while ship 2 reads with
    // status 0 and raises the count to 2.
    EXPECT_EQ(read_nndata("1 0 0\n"), GIVEN_TWICE);
    EXPECT_EQ(read_nndata("1 0 0\n", 2), 0);
    EXPECT_EQ(nn().count, 2);
    EXPECT_EQ(test::echo_text(ECHONNDATA, 0, 2, 1), "WRN??? - Module NNDATA ignored in input file for ship    2\n");
    // Leaves the module initialised again at the end of the test.
    INITNNDATA();
}

// The output file's name is held in 60 characters: one longer is kept whole and refused by
// the check, never cut into the name of another file. Leading blanks are part of the name.
TEST(NNDATA, OutputNameLongerThanItsLengthIsRefused) {
    struct Case {
        std::string name;
        bool refused;
    };
    // A blank plus 59 letters is exactly 60 characters and passes. 61 letters, or a blank plus 70,
    // are each refused once.
    const Case cases[] = {{" " + std::string(59, 'a'), false}, {std::string(61, 'a'), true}, {" " + std::string(70, 'a'), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        INITNNDATA();
        ASSERT_EQ(read_nndata("1 0 0\n" + c.name + "\n"), 0);
        // The name is stored as given, leading blank included, even when it is longer than 60
        // characters.
        EXPECT_EQ(nn().NNDATA_FILENAME, c.name);
        int nerr = 0;
        const std::string out = test::check_text(CHKNNDATA, nerr);
        EXPECT_EQ(nerr, c.refused ? 1 : 0);
        EXPECT_EQ(out, c.refused ? " ERR??? - File name longer than 60 characters: " + c.name + "\n" : "");
    }
}

}  // namespace
}  // namespace zeview::modules
