// Tests of the $MMG: module (modular manoeuvring option).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config.hpp"
#include "modules/options.hpp"
#include "modules/system.hpp"
#include "modules/system_test_util.hpp"

namespace zeview::modules {
namespace {

using test::read_block;

// Key under which the test helpers find this module's read, echo and check entries; the echoed
// header repeats it as "$MMG:".
constexpr std::string_view MODULE_MMG = "MMG";

// Each block is read right after INITMMG so nothing from an earlier case carries over. The three
// blocks cover option 1 with coefficients spread over several lines, and options 0 and 2 with
// nothing after them.
TEST(MMG, EchoReadsBackAsTheSameModel) {
    for (const std::string& b : std::vector<std::string>{"1\n5 0.5 1.5\n0.25 0.75 -0.5\n0.125 0.2 -0.45\n", "0\n", "2\n"}) {
        SCOPED_TRACE(b);
        INITMMG();
        ASSERT_EQ(read_block(MODULE_MMG, b).status, 0);
        test::expect_echo_reads_back(MODULE_MMG, mmg_data);
    }
    INITMMG();
    ASSERT_EQ(read_block(MODULE_MMG, "0\n").status, 0);
    // The option is written on its own line under a comment line, right-aligned in a field of six
    // characters.
    EXPECT_EQ(test::echo_of(MODULE_MMG, 0), "\n$MMG:\n!MMG01 MMG_IOPT - Modular maneuvering calculation option\n     0\n");
    // The same data echoed for ship 2 gives only a warning line, not the block.
    EXPECT_EQ(test::echo_of(MODULE_MMG, 0, 2), "WRN??? - Module MMG ignored in input file for ship    2\n");
}

// Status 1 marks a missing or unreadable option line and status 2 an unreadable coefficient line.
// Option 1 followed by only two coefficients is still accepted.
TEST(MMG, Statuses) {
    struct Case {
        std::string block;
        int status;
    };
    for (const Case& c : std::vector<Case>{{"", 1}, {"x\n", 1}, {"1\n1 2\n", 0}, {"1\n1 2 z\n", 2}}) {
        SCOPED_TRACE(c.block);
        INITMMG();
        EXPECT_EQ(read_block(MODULE_MMG, c.block).status, c.status);
    }
    INITMMG();
    // A block given for ship 2 still reads with status 0, but the test expects the stored count to
    // stay at 0.
    EXPECT_EQ(read_block(MODULE_MMG, "1\n1\n", 2).status, 0);
    EXPECT_EQ(mmg_data().count, 0);
}

TEST(MMG, CheckAgainstTheAutopilotAndOptions) {
    config::APLT_DATA& a = config::aplt_data();
    OPTIONS_DATA& o = options_data();
    INITMMG();
    ASSERT_EQ(read_block(MODULE_MMG, "2\n").status, 0);
    // ITHRUST[0] is still 5 at the second check, where the test expects ERRMMG02; at the last
    // check it is 7 and that error is gone.
    a.ITHRUST[0] = 5;
    int nerr = 0;
    EXPECT_EQ(test::check_of(MODULE_MMG, nerr), " ERRMMG01 - Invalid MMG calculation option MMG_IOPT =     2\n");
    EXPECT_EQ(nerr, 1);
    INITMMG();
    ASSERT_EQ(read_block(MODULE_MMG, "1\n0 0 0 0 0 0 0 0 0\n").status, 0);
    a.NRUD = 0;
    a.RDVINC = 0.0f;
    // A negative RUDXFLWRECV together with a positive RUDXFLWRECR gives WRNMMG03 ahead of the two
    // errors.
    o.RUDXFLWRECV[0] = -1.0f;
    o.RUDXFLWRECR[0] = 0.5f;
    nerr = 0;
    EXPECT_EQ(test::check_of(MODULE_MMG, nerr),
              " WRNMMG03 - MMG propeller wash calculation used, RUDXFLWRECR ignored\n"
              " ERRMMG02 - MMG module cannot be used unless a propeller specified\n"
              " ERRMMG03 - MMG module cannot be used unless at least one rudder specified\n");
    EXPECT_EQ(nerr, 2);  // warnings do not count
    // Each setting that caused an error or WRNMMG03 above is changed here, so only the RDVINC
    // warning remains.
    a.ITHRUST[0] = 7;
    a.NRUD = 1;
    a.RDVINC = 0.5f;
    o.RUDXFLWRECR[0] = -1.0f;
    nerr = 0;
    EXPECT_EQ(test::check_of(MODULE_MMG, nerr), " WRNMMG01 - MMG propeller wash calculation used, RDVINC ignored\n");
    EXPECT_EQ(nerr, 0);
}

TEST(MMG, OnlyTheNeutralRudderAngleIsScaled) {
    INITMMG();
    NDIMMMG(0, 1.0f, 1.0f, 1.0f, 1.0f, 57.29578f);  // no block: nothing
    ASSERT_EQ(read_block(MODULE_MMG, "1\n30 0.5 1.5 0.25 0.75 -0.5 0.125 0.2 -0.45\n").status, 0);
    NDIMMMG(0, 1025.0f, 9.81f, 100.0f, 1.0f, 57.29578f);
    // Coefficient 0 is divided by the last argument: 30 / 57.29578 ≈ 0.5236. The other arguments
    // (1025, 9.81, 100) leave coefficient 8 at exactly -0.45.
    EXPECT_FLOAT_EQ(mmg_data().coeff[0][0], 30.0f / 57.29578f);
    EXPECT_EQ(mmg_data().coeff[0][8], -0.45f);
}

}  // namespace
}  // namespace zeview::modules
