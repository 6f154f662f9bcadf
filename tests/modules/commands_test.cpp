// Tests of the $COMMANDS: module (timed speed and heading commands).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "modules/system.hpp"
#include "modules/system_test_util.hpp"

namespace zeview::modules {
namespace {

using test::read_block;

constexpr std::string_view MODULE_COMMANDS = "COMMANDS";

TEST(COMMANDS, EchoReadsBackOverEveryOption) {
    // Speed option, then count and time-speed pairs, then a surge acceleration for option 3 only,
    // then heading option, count and pairs. An option 0 has no count. In "0\n5\n1\n10 20\n" the
    // speed option is 0, so the next number is the heading option 5.
    for (const std::string& b : std::vector<std::string>{
             "0\n0\n", "1\n2\n0 5\n10 8\n1\n2\n0 30 60 45\n", "2\n1\n0 5\n2\n1\n0 -90\n", "3\n1\n0 5\n0.5\n0\n",
             "3\n0\n0.25\n0\n", "4\n1\n0 1\n0\n", "5\n1\n3 1\n0\n", "6\n1\n0 1e6\n0\n", "7\n2\n0 1e6 5 2e6\n0\n",
             "9\n1\n0 5\n0\n", "0\n5\n1\n10 20\n"}) {
        SCOPED_TRACE(b);
        INITCOMMANDS();
        ASSERT_EQ(read_block(MODULE_COMMANDS, b).status, 0);
        test::expect_echo_reads_back(MODULE_COMMANDS, commands_data);
    }
}

TEST(COMMANDS, EchoLayout) {
    INITCOMMANDS();
    // Before any read the echo is empty, with no module header.
    EXPECT_EQ(test::echo_of(MODULE_COMMANDS, 0), "");  // nothing read
    // Option 3 takes one speed pair, then the surge acceleration 0.5, before heading option 2.
    ASSERT_EQ(read_block(MODULE_COMMANDS, "3\n1\n0 5\n0.5\n2\n1\n0 90\n").status, 0);
    EXPECT_EQ(test::echo_of(MODULE_COMMANDS, 0),
              "\n$COMMANDS:\n!Speed/heading command input\n"
              "!COMMANDS01 CMDS_SPD_OPT - Speed commands option\n     3\n"
              "!COMMANDS02 CMDS_SPD_NTIME - Number of speed command specifications\n     1\n"
              "!COMMANDS02 (cont) CMDS_SPD_TIME, CMDS_SPD - time, speed command\n"
              "   0.00000       5.00000    \n"
              "!COMMANDS03 CMDS_ASURGE - Surge acceleration\n  0.500000    \n"
              "!COMMANDS04 CMDS_HEAD_OPT - Heading commands option\n     2\n"
              "!COMMANDS05 CMDS_HEAD_NTIME - Number of heading command specifications\n     1\n"
              "!COMMANDS05 (cont) CMDS_HEAD_TIME,  CMDS_HEAD - time, heading command\n"
              "   0.00000       90.0000    \n");
    // Blocks for ship 2 are ignored, and the echo says so in place of the data.
    EXPECT_EQ(test::echo_of(MODULE_COMMANDS, 0, 2), "WRN??? - Module COMMANDS ignored in input file for ship    2\n");
    // A read that failed in group 2 writes the speed groups and no heading group.
    INITCOMMANDS();
    ASSERT_EQ(read_block(MODULE_COMMANDS, "1\n2\n0 z\n").status, 2);
    const std::string e = test::echo_of(MODULE_COMMANDS, 2);
    EXPECT_NE(e.find("!COMMANDS02 (cont)"), std::string::npos) << e;
    EXPECT_EQ(e.find("!COMMANDS04"), std::string::npos) << e;
}

TEST(COMMANDS, Statuses) {
    struct Case {
        std::string block;
        int status;
    };
    // An end of the block ends it normally; a bad value gives the number of its group.
    for (const Case& c : std::vector<Case>{{"", 0},
                                           {"x\n", 1},
                                           {"1\nx\n", 2},
                                           {"1\n1\n0 z\n", 2},
                                           {"1\n2\n0 5\n", 0},
                                           {"3\n0\nq\n", 3},
                                           {"0\nw\n", 4},
                                           {"0\n1\nv\n", 5},
                                           {"0\n1\n1\n0 a\n", 5},
                                           {"0\n", 0}}) {
        SCOPED_TRACE(c.block);
        INITCOMMANDS();
        EXPECT_EQ(read_block(MODULE_COMMANDS, c.block).status, c.status);
        // The block is counted even when it is empty or fails.
        EXPECT_EQ(commands_data().NCOMMANDS, 1);
    }
    // A second block replaces the first and is reported.
    INITCOMMANDS();
    const test::BlocksOutcome two = test::read_blocks(MODULE_COMMANDS, {"1\n1\n0 5\n0\n", "2\n2\n0 1 2 3\n0\n"});
    // The second block returns 664 yet still replaces the first. Its pairs (0,1) and (2,3) leave
    // the speeds 1 and 3.
    EXPECT_EQ(two.status, (std::vector<int>{0, 664}));
    EXPECT_EQ(commands_data().CMDS_SPD_OPT, 2);
    EXPECT_EQ(commands_data().CMDS_SPD, (std::vector<float>{1.0f, 3.0f}));
    // A later ship's block is not read.
    INITCOMMANDS();
    // The third argument is the ship. Ship 2's block adds nothing, so NCOMMANDS stays 0.
    EXPECT_EQ(read_block(MODULE_COMMANDS, "1\n1\n0 5\n0\n", 2).status, 0);
    EXPECT_EQ(commands_data().NCOMMANDS, 0);
}

TEST(COMMANDS, ACountPastItsTableIsRefusedBeforeAnyValueIsStored) {
    INITCOMMANDS();
    ASSERT_EQ(read_block(MODULE_COMMANDS, "1\n1\n0 5\n0\n").status, 0);
    INITCOMMANDS();
    // A speed count of 2000000000 is refused before any pair is read.
    const test::ReadOutcome r = read_block(MODULE_COMMANDS, "1\n2000000000\n0 7\n0\n");
    EXPECT_EQ(r.status, ALLOC_FAILED);
    EXPECT_EQ(r.console, "ERR??? - Memory allocation failed for COMMANDS\n");
    EXPECT_EQ(commands_data().CMDS_SPD_NTIME, 0);
    // INITCOMMANDS does not clear the table, so the speeds of the earlier block remain. Only the
    // count is 0.
    EXPECT_EQ(commands_data().CMDS_SPD, (std::vector<float>{5.0f}));  // the earlier table stays
    INITCOMMANDS();
    // A heading count of 100001 is refused in the same way.
    EXPECT_EQ(read_block(MODULE_COMMANDS, "0\n1\n100001\n").status, ALLOC_FAILED);
    EXPECT_EQ(commands_data().CMDS_HEAD_NTIME, 0);
}

TEST(COMMANDS, Check) {
    struct Case {
        std::string block;
        std::string messages;
        int errors;
    };
    // The expected nerr equals the number of ERR messages in each case.
    for (const Case& c : std::vector<Case>{
             {"0\n0\n", "", 0},
             {"9\n1\n0 5\n0\n", " ERR??? - Illegal commanded speed option CMDS_SPD_OPT =     9\n", 1},
             {"3\n0\n0.25\n0\n", " ERR??? - Illegal # of commanded speeds CMDS_SPD_NTIME =     0\n", 1},
             {"0\n3\n1\n0 5\n", " ERR??? - Illegal commanded heading option CMDS_HEAD_OPT =     3\n", 1},
             {"-1\n1\n-2\n",
              " ERR??? - Illegal commanded speed option CMDS_SPD_OPT =    -1\n"
              " ERR??? - Illegal # of commanded headings CMDS_HEAD_NTIME =    -2\n",
              2}}) {
        SCOPED_TRACE(c.block);
        INITCOMMANDS();
        ASSERT_EQ(read_block(MODULE_COMMANDS, c.block).status, 0);
        int nerr = 0;
        EXPECT_EQ(test::check_of(MODULE_COMMANDS, nerr), c.messages);
        EXPECT_EQ(nerr, c.errors);
    }
}

TEST(COMMANDS, ScalesEachOptionByItsKind) {
    // rho 1025, g 9.81, L 100: T = sqrt(L/g), U = sqrt(g L); values from numpy.
    struct Case {
        int opt;
        float command;
    };
    // T = sqrt(100/9.81) = 3.19275 and U = sqrt(9.81*100) = 31.3209. Options 1 and 9 divide 8 by
    // U, giving 0.25542. Option 4 multiplies by T, giving 8*3.19275 = 25.542. Option 7 divides by
    // rho*g*L^3, giving 8/(1025*9.81*1e6) = 7.956e-10.
    for (const Case& c : std::vector<Case>{{1, 0.25542034f}, {9, 0.25542034f}, {4, 25.542034f}, {7, 7.9560429e-10f}}) {
        SCOPED_TRACE(c.opt);
        INITCOMMANDS();
        ASSERT_EQ(read_block(MODULE_COMMANDS, std::to_string(c.opt) + "\n1\n10 8\n1\n1\n10 90\n").status, 0);
        NDIMCOMMANDS(0, 1025.0f, 9.81f, 100.0f, 1.0f, 57.29578f);
        const COMMANDS_DATA& d = commands_data();
        // Times are divided by T: 10/3.19275 = 3.13209.
        EXPECT_NEAR(d.CMDS_SPD_TIME[0], 3.1320920f, 1e-6);
        EXPECT_NEAR(d.CMDS_SPD[0], c.command, 1e-6 * c.command);
        EXPECT_NEAR(d.CMDS_HEAD_TIME[0], 3.1320920f, 1e-6);
        // The heading of 90 degrees becomes pi/2 radians.
        EXPECT_NEAR(d.CMDS_HEAD[0], 1.5707963f, 1e-6);
    }
    INITCOMMANDS();
    ASSERT_EQ(read_block(MODULE_COMMANDS, "3\n0\n0.5\n0\n").status, 0);
    NDIMCOMMANDS(0, 1025.0f, 9.81f, 100.0f, 1.0f, 57.29578f);
    // The surge acceleration is divided by g: 0.5/9.81 = 0.0509684.
    EXPECT_NEAR(commands_data().CMDS_ASURGE, 0.050968400f, 1e-8);
}

TEST(COMMANDS, NonDimensionalValuesDoNotDependOnTheUnits) {
    using U = test::OtherUnits;
    auto run = [](bool other, int opt) {
        const double t = other ? U::factor({0, 0, 1, 0}) : 1.0;
        // The option 6 command is scaled as a force and the option 1 command as a speed. Times use
        // the factor of Dim{0,0,1,0}.
        const double f = opt == 6 ? (other ? U::factor(test::FORCE) : 1.0) : (other ? U::factor(test::SPEED) : 1.0);
        INITCOMMANDS();
        const std::string b = core::fmt("(i2)", opt) + "\n1\n" + core::fmt("(2g16.9)", 12.0 * t, 3.0e5 * f) + "\n1\n1\n" +
                              core::fmt("(2g16.9)", 4.0 * t, 30.0) + "\n";
        EXPECT_EQ(read_block(MODULE_COMMANDS, b).status, 0);
        if (other)
            NDIMCOMMANDS(0, U::rho(), U::g(), U::len(), U::ang(), 57.29578f);
        else
            NDIMCOMMANDS(0, U::rho_si, U::g_si, U::len_si, U::ang_si, 57.29578f);
        return commands_data();
    };
    for (int opt : {1, 6}) {
        SCOPED_TRACE(opt);
        const COMMANDS_DATA si = run(false, opt), o = run(true, opt);
        EXPECT_NEAR(o.CMDS_SPD_TIME[0], si.CMDS_SPD_TIME[0], 2e-6 * si.CMDS_SPD_TIME[0]);
        EXPECT_NEAR(o.CMDS_SPD[0], si.CMDS_SPD[0], 2e-6 * si.CMDS_SPD[0]);
        EXPECT_NEAR(o.CMDS_HEAD_TIME[0], si.CMDS_HEAD_TIME[0], 2e-6 * si.CMDS_HEAD_TIME[0]);
    }
}

}  // namespace
}  // namespace zeview::modules
