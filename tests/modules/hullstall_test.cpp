// Tests of the $HULLSTALLOPT: module (post-stall model of the hull's lift and drag).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/system.hpp"
#include "modules/system_test_util.hpp"

namespace zeview::modules {
namespace {

using test::read_block;

// Module name shared by every read, echo and check call in this file.
constexpr std::string_view MODULE_HULLSTALL = "HULLSTALLOPT";

TEST(HULLSTALLOPT, EchoReadsBackAsTheSameModel) {
    // The second block omits the yaw rate limit. The last two use options 0 and 2.
    for (const std::string& block : {std::string("1\n30 20 1.5\n"), std::string("1\n30\n20\n"),
                                     std::string("0\n30 20 1.5\n"), std::string("2\n")}) {
        SCOPED_TRACE(block);
        INITHULLSTALLOPT();
        ASSERT_EQ(read_block(MODULE_HULLSTALL, block).status, 0);
        test::expect_echo_reads_back(MODULE_HULLSTALL, hullstallopt_data);
    }
}

TEST(HULLSTALLOPT, ReadEchoAndStatuses) {
    INITHULLSTALLOPT();
    ASSERT_EQ(read_block(MODULE_HULLSTALL, "1\n30 20\n").status, 0);
    // The limit keeps its default of 2 when the second data line gives only two angles.
    EXPECT_EQ(hullstallopt_data().HULLRLIM[0], 2.0f);  // not given: kept
    EXPECT_EQ(test::echo_of(MODULE_HULLSTALL, 0),
              "\n$HULLSTALLOPT:\n!HULLSTALLOPT01 IHULLSTALLOPT - Hull lift/drag post-stall model option\n     1\n"
              "!HULLSTALLOPT02 HULLSTALL - Hull lift/drag stall angle\n   30.0000    \n"
              "!HULLSTALLOPT03 HULLSTALLR - Hull lift/drag stall angle - lifting backwards\n   20.0000    \n"
              "!HULLSTALLOPT04 HULLRLIM - Hull maximum maneuvering non-dimensional yaw rate\n   2.00000    \n");
    // A block for ship 2 echoes only a warning.
    EXPECT_EQ(test::echo_of(MODULE_HULLSTALL, 0, 2), "WRN??? - Module HULLSTALLOPT ignored in input file for ship    2\n");
    struct Case {
        std::string block;
        int status;
    };
    // A bad option value fails set 1, and a bad second angle fails set 2. With option 0 the angle
    // line is not read, so "q" causes no error.
    for (const Case& c : {Case{"", 1}, Case{"x\n", 1}, Case{"1\n30 q\n", 2}, Case{"0\nq\n", 0}}) {
        SCOPED_TRACE(c.block);
        INITHULLSTALLOPT();
        EXPECT_EQ(read_block(MODULE_HULLSTALL, c.block).status, c.status);
    }
    INITHULLSTALLOPT();
    // A ship 2 block reads with status 0 but does not raise the block count.
    EXPECT_EQ(read_block(MODULE_HULLSTALL, "1\n10 10 1\n", 2).status, 0);
    EXPECT_EQ(hullstallopt_data().NHULLSTALLOPT, 0);
}

TEST(HULLSTALLOPT, CheckNamesTheOptionAndScalingTurnsDegreesToRadians) {
    struct Case {
        std::string block;
        std::string out;
    };
    // An empty block reports nothing. The case list shows that 90 degrees and a rate limit of 0.01
    // pass, while 95, -1 and 0.005 fail. The messages name the option, not the bad value.
    const Case cases[] = {
        {"", ""},
        {"1\n90 0 0.01\n", ""},
        {"1\n95 20 2\n", " ERRHULLSTALLOPT02 - Invalid stall angle option IHULLSTALLOPT =     1\n"},
        {"1\n30 -1 0.005\n", " ERRHULLSTALLOPT03 - Invalid stall angle option IHULLSTALLOPT =     1\n"
                             " ERRHULLSTALLOPT04 - Invalid yaw rate limit option IHULLSTALLOPT =     1\n"},
        {"2\n", " ERRHULLSTALLOPT01 - Invalid hull lift/drag post-stall model option IHULLSTALLOPT =     2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        INITHULLSTALLOPT();
        if (!c.block.empty()) { ASSERT_EQ(read_block(MODULE_HULLSTALL, c.block).status, 0); }
        int nerr = 0;
        const std::string out = test::check_of(MODULE_HULLSTALL, nerr);
        EXPECT_EQ(out, c.out);
        int lines = 0;
        for (char ch : out) lines += ch == '\n';
        // Each error is one message line, so nerr must equal the line count.
        EXPECT_EQ(nerr, lines);
    }
    INITHULLSTALLOPT();
    // The fifth argument is 1 here, so the division by 57.29578 seen below comes from the sixth
    // argument.
    NDIMHULLSTALLOPT(0, 1025.0f, 9.81f, 100.0f, 1.0f, 57.29578f);
    // Without any block read, ship 0's default angles of 40 and 24 become radians: 40 / 57.29578 ≈
    // 0.698.
    EXPECT_FLOAT_EQ(hullstallopt_data().HULLSTALL[0], 40.0f / 57.29578f);
    EXPECT_FLOAT_EQ(hullstallopt_data().HULLSTALLR[0], 24.0f / 57.29578f);
    EXPECT_EQ(hullstallopt_data().HULLSTALL[1], 40.0f);  // other ships keep their defaults
    EXPECT_EQ(hullstallopt_data().HULLRLIM[0], 2.0f);
}

}  // namespace
}  // namespace zeview::modules
