// Tests of the $PROPCONTROL: module (propulsor control law).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config.hpp"
#include "modules/system.hpp"
#include "modules/system_test_util.hpp"

namespace zeview::modules {
namespace {

using test::read_block;

constexpr std::string_view MODULE_PROPCONTROL = "PROPCONTROL";

// Only the first ship's set is read; blocks for later ships are not stored, as Statuses shows.
const PropControlSet& set1() { return propcontrol_data().ship[0]; }

TEST(PROPCONTROL, EchoReadsBackOverEveryOption) {
    // Each option appears with its data lines. "5\n0" and "7\n-1" give a zero and a negative table
    // count, so no rows follow. Option 6 appears both with its values spread over several lines
    // and with all of them on one line.
    for (const std::string& b : std::vector<std::string>{
             "0\n", "1\n12.5 0.1 -0.2 0.3\n", "2\n1e6 0.1 0.2 0.3\n", "3\n2e6\n0.1 0.2 0.3\n", "4\n5 500\n",
             "5\n2\n-180 0.1 0.2\n180 -0.1 -0.2\n", "6\n30 20 4 2\n1 1000\n5 2000\n1 0 0.5 0.05\n",
             "6\n30 20 4 0 1 10 0.5 0.05\n", "7\n2 5 1.5 10 3.0\n", "9\n", "5\n0\n", "7\n-1\n"}) {
        SCOPED_TRACE(b);
        INITPROPCONTROL();
        ASSERT_EQ(read_block(MODULE_PROPCONTROL, b).status, 0);
        test::expect_echo_reads_back(MODULE_PROPCONTROL, propcontrol_data);
    }
}

TEST(PROPCONTROL, EchoLayout) {
    INITPROPCONTROL();
    // Before any block is read, the echo is empty.
    EXPECT_EQ(test::echo_of(MODULE_PROPCONTROL, 0), "");
    ASSERT_EQ(read_block(MODULE_PROPCONTROL, "0\n").status, 0);
    EXPECT_EQ(test::echo_of(MODULE_PROPCONTROL, 0),
              "\n$PROPCONTROL:\n!PROPCONTROL01 IPROPCONTROL - additional propulsor control option\n     0\n");
    // Ship 2 gets only the warning.
    EXPECT_EQ(test::echo_of(MODULE_PROPCONTROL, 0, 2), "WRN??? - Module PROPCONTROL ignored in input file for ship    2\n");
    INITPROPCONTROL();
    // Option 6 has no torque commands here, so the QECMD header is written with no rows under it,
    // and the single propeller row follows its own header.
    ASSERT_EQ(read_block(MODULE_PROPCONTROL, "6\n30 20 4 0 1 180 0.5 0.05\n").status, 0);
    EXPECT_EQ(test::echo_of(MODULE_PROPCONTROL, 0),
              "\n$PROPCONTROL:\n!PROPCONTROL01 IPROPCONTROL - additional propulsor control option\n     6\n"
              "!PROPCONTROL02 ISYS - propulsion system total moment of inertia\n   30.0000    \n"
              "!PROPCONTROL03 RPS_ENG_MAX - maximum engine speed\n   20.0000    \n"
              "!PROPCONTROL04 REDRATIO - engine speed / propeller speed\n   4.00000    \n"
              "!PROPCONTROL05 N_QECMD - number of engine torque commands\n     0\n"
              "!PROPCONTROL05 QECMDSTP, QECMD - specified time steps and engine torque commands\n"
              "!PROPCONTROL06 N_P4Q - number of points in 4-quadrant propeller curves\n     1\n"
              "!PROPCONTROL06 BETA_P4Q, CT_P4Q, CQ_P4Q - advance angle, thrust coeff, torque coeff\n"
              "   180.000      0.500000      0.500000E-01\n");
}

TEST(PROPCONTROL, Statuses) {
    struct Case {
        std::string block;
        int status;
        std::string console;
    };
    const std::string over = " ERR??? - Too many entries for PROPCONTROL table\n          Only ";
    // Counts past MXP4Q 75, MXQECMD 10 or MXSPDCTRL 20 return 666 with a message naming the limit,
    // while exactly 75 still reads. Option 9 reads with status 0 although the check rejects it,
    // and a bad value inside a table gives status 2.
    for (const Case& c : std::vector<Case>{
             {"", 1, ""},
             {"x\n", 1, ""},
             {"1\n1 2\n", 0, ""},
             {"1\n1 z\n", 2, ""},
             {"5\n2 0 1 2 3 q\n", 2, ""},
             {"9\n", 0, ""},
             {"5\n75\n", 0, ""},
             {"5\n76\n", 666, over + "MXP4Q=   75 are allowed\n"},
             {"6\n1 2 3 11\n", 666, over + "MXQECMD=   10 are allowed\n"},
             {"6\n1 2 3 0 76\n", 666, over + "MXP4Q=   75 are allowed\n"},
             {"7\n21\n", 666, over + "MXSPDCTRL=   20 are allowed\n"}}) {
        SCOPED_TRACE(c.block);
        INITPROPCONTROL();
        const test::ReadOutcome r = read_block(MODULE_PROPCONTROL, c.block);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.console, c.console);
        // Even after an overflow, the stored counts stay within their limits.
        EXPECT_LE(set1().N_P4Q, MXP4Q);
        EXPECT_LE(set1().N_QECMD, MXQECMD);
        EXPECT_LE(set1().N_SPDCTRL, MXSPDCTRL);
    }
    // A second block replaces the first without a message; a later ship is not read.
    INITPROPCONTROL();
    // Both blocks read with status 0, and the option of the second block, 4, is the one kept.
    EXPECT_EQ(test::read_blocks(MODULE_PROPCONTROL, {"2\n1 2 3 4\n", "4\n5 6\n"}).status, (std::vector<int>{0, 0}));
    EXPECT_EQ(set1().IPROPCONTROL, 4);
    INITPROPCONTROL();
    // The third argument, 2, is the ship; its block returns 0, but the block count stays at 0.
    EXPECT_EQ(read_block(MODULE_PROPCONTROL, "4\n5 6\n", 2).status, 0);
    EXPECT_EQ(propcontrol_data().PROPCONTROL_NBLOCKS, 0);
}

TEST(PROPCONTROL, CheckAgainstTheAutopilot) {
    // The autopilot settings are global. Each case sets ITHRUST for ship 1 and ICOURSE after
    // reading the block and before running the check.
    config::APLT_DATA& a = config::aplt_data();
    struct Case {
        std::string block;
        int ithrust, icourse;
        std::string messages;
    };
    const std::string thrust = " ERRPROPCONTROL01 - PROPCONTROL module used for inappropriate ITHRUST option\n";
    // Option 3 passes with ITHRUST 7 but fails with 8, as option 6 does. Option 7 passes only with
    // ITHRUST 8, and option 5 passes with 8. Option 4 needs ICOURSE -3 and a UAMAXPCT and
    // DTARGET_TRANS above zero, so 0.00001 passes. Options 9 and -2 are illegal. "4\n1 0" with
    // ITHRUST 1 and ICOURSE 0 fails three checks at once.
    for (const Case& c : std::vector<Case>{
             {"0\n", 1, 0, ""},
             {"9\n", 1, 0, " ERRPROPCONTROL01 - Illegal propeller control option IPROPCONTROL =     9\n"},
             {"-2\n", 6, 0, " ERRPROPCONTROL01 - Illegal propeller control option IPROPCONTROL =    -2\n"},
             {"3\n1 0 0 0\n", 8, 0, thrust},
             {"3\n1 0 0 0\n", 7, 0, ""},
             {"4\n0 500\n", 11, -3, " ERRPROPCONTROL02 - UAMAXPCT must be greater than zero\n"},
             {"4\n0.00001 500\n", 11, -3, ""},
             {"4\n1 0\n", 1, 0,
              " ERRPROPCONTROL01 - PROPCONTROL module used for inappropriate ICOURSE option\n" + thrust +
                  " ERRPROPCONTROL03 - DTARGET_TRANS must be greater than zero\n"},
             {"5\n0\n", 8, 0, ""},
             {"6\n1 1 1 0 0\n", 8, 0, thrust},
             {"7\n0\n", 6, 0, " ERRPROPCONTROL01 - PROPCONTROL speed control table can only be used for ITHRUST=8\n"},
             {"7\n0\n", 8, 0, ""}}) {
        SCOPED_TRACE(c.block + std::to_string(c.ithrust));
        INITPROPCONTROL();
        ASSERT_EQ(read_block(MODULE_PROPCONTROL, c.block).status, 0);
        a.ITHRUST[0] = c.ithrust;
        a.ICOURSE = c.icourse;
        int nerr = 0;
        const std::string out = test::check_of(MODULE_PROPCONTROL, nerr);
        EXPECT_EQ(out, c.messages);
        // Every message is one line, so nerr must equal the number of newlines.
        EXPECT_EQ(nerr, static_cast<int>(std::count(out.begin(), out.end(), '\n')));
    }
}

TEST(PROPCONTROL, Scaling) {
    // rho 1025, g 9.81, L 100, 57.29578 degrees a radian; values from numpy.
    const float rho = 1025.0f, g = 9.81f, len = 100.0f;
    INITPROPCONTROL();
    // With no block read, the data must stay equal to a default-constructed PROPCONTROL_DATA.
    NDIMPROPCONTROL(0, rho, g, len, 1.0f, 57.29578f);  // no block: nothing
    EXPECT_EQ(propcontrol_data(), PROPCONTROL_DATA{});
    ASSERT_EQ(read_block(MODULE_PROPCONTROL, "7\n2 5 1.5 10 3.0\n").status, 0);
    NDIMPROPCONTROL(0, rho, g, len, 1.0f, 57.29578f);
    // Speeds are divided by sqrt(gL) = sqrt(981) ≈ 31.32 and rates are multiplied by sqrt(L/g) ≈
    // 3.193, so speed 5 gives 0.1596 and rate 1.5 gives 4.789.
    EXPECT_NEAR(set1().SPD_SPDCTRL[0], 0.15963771f, 1e-6);
    EXPECT_NEAR(set1().SPD_SPDCTRL[1], 0.31927543f, 1e-6);
    EXPECT_NEAR(set1().RPS_SPDCTRL[0], 4.7891314f, 1e-5);
    EXPECT_NEAR(set1().RPS_SPDCTRL[1], 9.5782629f, 1e-5);
    INITPROPCONTROL();
    // The values in order are ISYS 30, RPS_ENG_MAX 20, REDRATIO 4, one torque command (step 3,
    // torque 1e6), and one propeller row (180, 0.5, 0.05).
    ASSERT_EQ(read_block(MODULE_PROPCONTROL, "6\n30 20 4 1 3 1e6 1 180 0.5 0.05\n").status, 0);
    NDIMPROPCONTROL(0, rho, g, len, 1.0f, 57.29578f);
    // 180 degrees becomes pi. Torque is divided by rho g L⁴ ≈ 1.0055e12, inertia by rho L⁵ =
    // 1.025e13, and engine speed is multiplied by sqrt(L/g); REDRATIO and the thrust coefficient
    // stay as read.
    EXPECT_NEAR(set1().BETA_P4Q[0], 3.1415926f, 1e-6);
    EXPECT_NEAR(set1().QECMD[0], 9.9450536e-07f, 1e-12);
    EXPECT_NEAR(set1().ISYS, 2.9268293e-12f, 1e-18);
    EXPECT_NEAR(set1().RPS_ENG_MAX, 63.855086f, 1e-4);
    EXPECT_EQ(set1().REDRATIO, 4.0f);
    EXPECT_EQ(set1().CT_P4Q[0], 0.5f);
    INITPROPCONTROL();
    ASSERT_EQ(read_block(MODULE_PROPCONTROL, "3\n2e6 0.1 0.2 0.3\n").status, 0);
    NDIMPROPCONTROL(0, rho, g, len, 1.0f, 57.29578f);
    // Power is divided by rho g L³ sqrt(gL) ≈ 3.149e11, so 2e6 gives 6.35e-6, while the torque
    // coefficients stay as read.
    EXPECT_NEAR(set1().DPWR, 6.3504225e-06f, 1e-11);
    EXPECT_EQ(set1().A_KQ_PROP[2], 0.3f);
    INITPROPCONTROL();
    ASSERT_EQ(read_block(MODULE_PROPCONTROL, "4\n5 500\n").status, 0);
    NDIMPROPCONTROL(0, rho, g, len, 1.0f, 57.29578f);
    // DTARGET_TRANS is a length, so 500 / 100 = 5, while the percentage UAMAXPCT keeps its value
    // of 5.
    EXPECT_FLOAT_EQ(set1().DTARGET_TRANS, 5.0f);
    EXPECT_EQ(set1().UAMAXPCT, 5.0f);
}

TEST(PROPCONTROL, NonDimensionalValuesDoNotDependOnTheUnits) {
    using U = test::OtherUnits;
    using test::per;
    const test::Dim moment{2, 1, -2, 0}, power{2, 1, -3, 0}, rate{0, 0, -1, 0};
    // Formats each value, scaled to the other units when other is true, after the header text. It
    // then reads the block and scales it with the matching constants. The auto return type makes
    // set1() a copy, so the result survives the next INITPROPCONTROL.
    auto run = [&](bool other, const std::string& fmt_values, std::vector<std::pair<double, test::Dim>> v) {
        std::string b;
        for (const auto& [x, d] : v) b += core::fmt("(g16.9)", x * (other ? U::factor(d) : 1.0));
        INITPROPCONTROL();
        EXPECT_EQ(read_block(MODULE_PROPCONTROL, fmt_values + "\n" + b + "\n").status, 0) << fmt_values << "\n" << b;
        if (other)
            NDIMPROPCONTROL(0, U::rho(), U::g(), U::len(), U::ang(), 57.29578f);
        else
            NDIMPROPCONTROL(0, U::rho_si, U::g_si, U::len_si, U::ang_si, 57.29578f);
        return set1();
    };
    auto both = [&](const std::string& head, std::vector<std::pair<double, test::Dim>> v) {
        // Runs the same values in SI first and in the other units second.
        return std::make_pair(run(false, head, v), run(true, head, v));
    };
    const auto [s2, o2] = both("2", {{1.0e6, moment}, {0.1, test::NONE}, {0.2, test::NONE}, {0.3, test::NONE}});
    EXPECT_NEAR(o2.DQ, s2.DQ, 2e-6 * s2.DQ);
    const auto [s3, o3] = both("3", {{2.0e6, power}, {0.1, test::NONE}, {0.2, test::NONE}, {0.3, test::NONE}});
    EXPECT_NEAR(o3.DPWR, s3.DPWR, 2e-6 * s3.DPWR);
    const auto [s6, o6] = both("6", {{30.0, test::INERTIA}, {20.0, rate}, {4.0, test::NONE}});
    EXPECT_NEAR(o6.ISYS, s6.ISYS, 2e-6 * s6.ISYS);
    EXPECT_NEAR(o6.RPS_ENG_MAX, s6.RPS_ENG_MAX, 2e-6 * s6.RPS_ENG_MAX);
    // The header "7\n1" gives a one-row speed table, so the speed and rate pair forms that row.
    const auto [s7, o7] = both("7\n1", {{5.0, test::SPEED}, {1.5, rate}});
    EXPECT_NEAR(o7.SPD_SPDCTRL[0], s7.SPD_SPDCTRL[0], 2e-6 * s7.SPD_SPDCTRL[0]);
    EXPECT_NEAR(o7.RPS_SPDCTRL[0], s7.RPS_SPDCTRL[0], 2e-6 * s7.RPS_SPDCTRL[0]);
    // For option 4, only DTARGET_TRANS, a length, needs scaling; UAMAXPCT is given without a
    // dimension.
    const auto [s4, o4] = both("4", {{5.0, test::NONE}, {500.0, test::LENGTH}});
    EXPECT_NEAR(o4.DTARGET_TRANS, s4.DTARGET_TRANS, 2e-6 * s4.DTARGET_TRANS);
}

}  // namespace
}  // namespace zeview::modules
