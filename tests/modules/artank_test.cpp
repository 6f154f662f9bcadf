// Tests of the $ARTANK: module (anti-roll tanks).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "modules/options.hpp"
#include "modules/system.hpp"
#include "modules/system_test_util.hpp"

namespace zeview::modules {
namespace {

using test::read_block;

constexpr std::string_view MODULE_ARTANK = "ARTANK";
// The ten values of record 1 in the order HAR1, HAR2, AT1, AT2, TWIDE, BTANK, XTANK, KLOSS, ELOSS,
// ZTANKMAX. After it comes a record of one value, then ARTKSWTCH, which with 1 is followed by the
// power and the three gains.
const std::string ARTANK_SET1 = "1.5 2.5 4 0.5 2 6 -10 1.25 0.001 0.75\n";

TEST(ARTANK, EchoReadsBackAsTheSameTanks) {
    INITARTANK();
    // Each block adds one tank system. The first uses PID control with a power of 1000, and the
    // second has ARTKSWTCH 2.
    ASSERT_EQ(read_block(MODULE_ARTANK, ARTANK_SET1 + "1\n1, 1000.0, 2.0, 0.1, 0.5\n").status, 0);
    ASSERT_EQ(read_block(MODULE_ARTANK, ARTANK_SET1 + "0\n2\n").status, 0);
    EXPECT_EQ(artank_data().tank[0].ARTKMXPWR, 1000.0f);
    const std::string echo = test::expect_echo_reads_back(MODULE_ARTANK, artank_data);
    EXPECT_NE(echo.find("!ARTK03 ARTKSWTCH - flag for active PID anti-roll tank pump energy control\n    1\n"
                        "!ARTK03(cont) ARTKMXPWR - Max. power available to pump (dimensional)\n   1000.00    \n"),
              std::string::npos)
        << echo;
    EXPECT_EQ(test::echo_of(MODULE_ARTANK, 0, 2), "WRN??? - Module ARTANK ignored in input file for ship    2\n");
}

TEST(ARTANK, StatusesLimitAndCheck) {
    struct Case {
        std::string block;
        int status;
    };
    // Record 1 alone is enough for status 0. A bad value in the one-value record gives 2, and a
    // bad ARTKSWTCH gives 3. "1 5" still reads with status 0.
    for (const Case& c : std::vector<Case>{{"", 1}, {"1 2 3\n", 1}, {ARTANK_SET1, 0}, {ARTANK_SET1 + "x\n", 2}, {ARTANK_SET1 + "0\n1 5\n", 0},
                                           {ARTANK_SET1 + "0\ny\n", 3}}) {
        SCOPED_TRACE(c.block);
        INITARTANK();
        EXPECT_EQ(read_block(MODULE_ARTANK, c.block).status, c.status);
    }
    INITARTANK();
    ASSERT_EQ(read_block(MODULE_ARTANK, ARTANK_SET1 + "0\n2\n").status, 0);
    ASSERT_EQ(read_block(MODULE_ARTANK, ARTANK_SET1).status, 0);
    const test::ReadOutcome r = read_block(MODULE_ARTANK, ARTANK_SET1);
    // A third system is more than MXARTK = 2. It gives DIMENSION_ERROR and the count stays at 2.
    EXPECT_EQ(r.status, DIMENSION_ERROR);
    EXPECT_EQ(r.console, " ERRARTK01 - Too many anti-rolling tank systems defined\n          Only MXARTK=    2 are allowed\n");
    EXPECT_EQ(artank_data().count, 2);
    // IDYNA 3 adds the not-implemented error, and tank 1's ARTKSWTCH 2 adds the option error. nerr
    // counts both.
    options_data().IDYNA = 3;
    int nerr = 0;
    EXPECT_EQ(test::check_of(MODULE_ARTANK, nerr),
              " ERRARTK?? - Anti-roll tank calculation not yet implemented for IDYNA =     3\n"
              " ERRARTK02 - Illegal control option ARTKSWTCH=     2 for anti-rolling tank     1\n");
    EXPECT_EQ(nerr, 2);
    INITARTANK();
    nerr = 0;
    EXPECT_EQ(test::check_of(MODULE_ARTANK, nerr), "");
}

TEST(ARTANK, NonDimensionalValuesDoNotDependOnTheUnits) {
    using U = test::OtherUnits;
    using test::Dim;
    using test::per;
    const Dim L = test::LENGTH, A = test::AREA, N{}, POWER{2, 1, -3, 0};
    const std::vector<Dim> set1 = {L, L, A, A, L, L, L, N, L, L};
    const std::vector<Dim> pid = {POWER, per(POWER, test::ANGLE), per(POWER, Dim{0, 0, 1, 1}),
                                  per(Dim{2, 1, -2, 0}, test::ANGLE)};
    // Value i is 1.5 + i in record 1 and 2.5 + i in the PID record. In other units it is
    // multiplied by the factor for its dimension. Values are written with g16.9 so the conversion
    // keeps its digits. "0" and then "1" select PID control.
    auto block = [&](bool other) {
        std::string b;
        for (std::size_t i = 0; i < set1.size(); ++i)
            b += core::fmt("(1x,g16.9)", (1.5 + static_cast<double>(i)) * (other ? U::factor(set1[i]) : 1.0));
        b += "\n0\n1";
        for (std::size_t i = 0; i < pid.size(); ++i)
            b += core::fmt("(1x,g16.9)", (2.5 + static_cast<double>(i)) * (other ? U::factor(pid[i]) : 1.0));
        return b + "\n";
    };
    INITARTANK();
    ASSERT_EQ(read_block(MODULE_ARTANK, block(false)).status, 0);
    NDIMARTANK(0, U::rho_si, U::g_si, U::len_si, U::ang_si, 57.29578f);
    const RollTank si = artank_data().tank[0];
    INITARTANK();
    ASSERT_EQ(read_block(MODULE_ARTANK, block(true)).status, 0);
    NDIMARTANK(0, U::rho(), U::g(), U::len(), U::ang(), 57.29578f);
    const RollTank& o = artank_data().tank[0];
    const float got[] = {o.HAR1, o.HAR2, o.AT1, o.AT2, o.TWIDE, o.BTANK, o.XTANK, o.KLOSS, o.ELOSS, o.ZTANKMAX,
                         o.ARTKMXPWR, o.ARTKP, o.ARTKI, o.ARTKD};
    const float want[] = {si.HAR1, si.HAR2, si.AT1, si.AT2, si.TWIDE, si.BTANK, si.XTANK, si.KLOSS, si.ELOSS, si.ZTANKMAX,
                          si.ARTKMXPWR, si.ARTKP, si.ARTKI, si.ARTKD};
    // The tolerance is relative, 2e-6 of each SI value.
    for (std::size_t k = 0; k < std::size(got); ++k) EXPECT_NEAR(got[k], want[k], 2e-6 * std::fabs(want[k])) << k;
    // AT1 reads as 3.5, an area, and scales to 3.5/1.0e4 in SI units.
    EXPECT_FLOAT_EQ(si.AT1, 3.5f / 1.0e4f);
}

}  // namespace
}  // namespace zeview::modules
