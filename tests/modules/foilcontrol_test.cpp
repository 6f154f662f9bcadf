// Tests of the $FOILCONTROL: module (foil controllers of fins or interceptors).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config.hpp"
#include "modules/system.hpp"
#include "modules/system_test_util.hpp"

namespace zeview::modules {
namespace {

using test::read_block;

// Module name handed to read_block, echo_of and check_of, so every call in this file reaches the
// same reader, echo and check.
constexpr std::string_view MODULE_FOILCONTROL = "FOILCONTROL";
// Data sets 2 and 3 shared by most blocks. The Scaling test below shows that 1.0 in the second
// line becomes the first state value, 1.0 / L.
const std::string SETS23 = "2 0.5 0.25 1 2 3 4 5 6\n1.0 3.0 3.0\n";

TEST(FOILCONTROL, EchoReadsBackAsTheSameControllers) {
    // Builds a fin count of 15 followed by the indices 1 to 15, a longer index list than the other
    // blocks use.
    std::string many = "15";
    for (int i = 1; i <= 15; ++i) many += " " + std::to_string(i);
    INITFOILCONTROL();
    // The blocks cover each control option: option 1 with three fins, a limit line and output flag
    // 1; option 2 with no interceptors; option 3 alone; and option 1 with the 15-fin list.
    for (const std::string& b : {"1\n" + SETS23 + "3\n1 2 3\n30 4 6\n1\n", "2\n" + SETS23 + "0\n", std::string("3\n1\n"),
                                 "1\n" + SETS23 + many + "\n20 2 2\n0\n"})
        ASSERT_EQ(read_block(MODULE_FOILCONTROL, b).status, 0) << b;
    test::expect_echo_reads_back(MODULE_FOILCONTROL, foilcontrol_data);
}

TEST(FOILCONTROL, EchoLinesAndStatuses) {
    INITFOILCONTROL();
    // The block stops after the interceptor indices, so the optional output flag is not given. The
    // echo below still writes it, as 0.
    ASSERT_EQ(read_block(MODULE_FOILCONTROL, "2\n" + SETS23 + "3\n1 2 3\n").status, 0);  // the end in data set 6
    const std::string echo = test::echo_of(MODULE_FOILCONTROL, 0);
    EXPECT_NE(echo.find("!FCTRL04 NFCTRLFIN - number of controlled interceptors\n     3\n"
                        "!FCTRL04 (cont) KFCTRLFIN - indices of controlled interceptors\n     1     2     3\n"
                        "!FCTRL06 FCTRLOUT - optional output flag\n     0\n"),
              std::string::npos)
        << echo;
    // An option 2 controller writes no FCTRL05 line at all.
    EXPECT_EQ(echo.find("!FCTRL05"), std::string::npos);
    EXPECT_EQ(test::echo_of(MODULE_FOILCONTROL, 0, 2), "WRN??? - Module FOILCONTROL ignored in input file for ship    2\n");
    struct Case {
        std::string block;
        int status;
    };
    // Each status numbers the data set that failed, matching the FCTRLnn echo tags. "1 2" is too
    // short for set 2, a missing count fails set 4, a missing limit line fails set 5, and "x"
    // after option 3 fails the output flag of set 6.
    for (const Case& c : std::vector<Case>{Case{"", 1}, Case{"1\n1 2\n", 2}, Case{"1\n" + SETS23, 4}, Case{"1\n" + SETS23 + "3\n1 2 3\n", 5},
                          Case{"3\n", 0}, Case{"3\nx\n", 6}, Case{"1\n" + SETS23 + "2 1 x\n", 4}}) {
        SCOPED_TRACE(c.block);
        INITFOILCONTROL();
        EXPECT_EQ(read_block(MODULE_FOILCONTROL, c.block).status, c.status);
    }
    // 101 fin indices is one more than MXFIN allows.
    std::string block = "1\n" + SETS23 + "101";
    for (int i = 1; i <= 101; ++i) block += " 1";
    INITFOILCONTROL();
    const test::ReadOutcome r = read_block(MODULE_FOILCONTROL, block + "\n35 5 5\n0\n");
    EXPECT_EQ(r.status, DIMENSION_ERROR);
    EXPECT_EQ(r.console, " ERRFCTRL02 - Too many fins for foil controller    1\n          Only MXFIN=  100 are allowed\n");
    // The fin count is clipped to MXFIN, while the read still reports DIMENSION_ERROR.
    EXPECT_EQ(foilcontrol_data().ctrl[0].NFCTRLFIN, 100);
}

TEST(FOILCONTROL, CheckAgainstTheFinsAndInterceptors) {
    // Ship 0 has two fins. The INCPTR block read next defines one interceptor, so fin indices
    // above 2 and interceptor indices above 1 are out of range.
    config::control_data().ship[0].NFIN = 2;
    INITINCPTR();
    ASSERT_EQ(read_block("INCPTR", "0 0 0\n0 0 1\n1 0 1\n0\n").status, 0);
    INITFOILCONTROL();
    // Fins 1, 0 and 3 with a limit of 0. The ERRFCTRL03 lines below print 2 and 3, which are the
    // positions in the list, not the values 0 and 3.
    ASSERT_EQ(read_block(MODULE_FOILCONTROL, "1\n" + SETS23 + "3\n1 0 3\n0 5 5\n").status, 0);
    ASSERT_EQ(read_block(MODULE_FOILCONTROL, "2\n" + SETS23 + "2\n1 2\n").status, 0);
    // Option 4 is not one of the options 1 to 3 read above, so the check reports it.
    ASSERT_EQ(read_block(MODULE_FOILCONTROL, "4\n").status, 0);
    int nerr = 0;
    EXPECT_EQ(test::check_of(MODULE_FOILCONTROL, nerr),
              " ERRFCTRL03 - Illegal fin index    2 for foil controller    1\n"
              " ERRFCTRL03 - Illegal fin index    3 for foil controller    1\n"
              " ERRFCTRL04 - Illegal fin deflection limit for foil controller    1\n"
              " ERRFCTRL03 - Illegal interceptor index    2 for foil controller    2\n"
              " ERRFCTRL04 - Illegal fin control option for foil controller    3\n");
    // The check counts one error for each message line.
    EXPECT_EQ(nerr, 5);
}

// Controllers take room as blocks read them; past the limit the last slot is read again,
// and the check covers the slots held.
TEST(FOILCONTROL, RoomForTheControllersRead) {
    INITFOILCONTROL();
    EXPECT_TRUE(foilcontrol_data().ctrl.empty());
    // Each block read takes one new slot in ctrl, so three reads give size 3.
    for (int i = 1; i <= 3; ++i) ASSERT_EQ(read_block(MODULE_FOILCONTROL, "3\n").status, 0);
    EXPECT_EQ(foilcontrol_data().ctrl.size(), 3U);
    for (int i = 4; i <= 101; ++i) ASSERT_EQ(read_block(MODULE_FOILCONTROL, "3\n", 1, 0).status, 0);
    // NFCTRL counts every block read, including those past the limit.
    EXPECT_EQ(foilcontrol_data().NFCTRL, 101);
    EXPECT_EQ(foilcontrol_data().ctrl.size(), static_cast<std::size_t>(config::MXFIN));
    int nerr = 0;
    test::check_of(MODULE_FOILCONTROL, nerr);
    EXPECT_EQ(nerr, 1 + config::MXFIN);  // the count, and option 3 of each controller held
}

TEST(FOILCONTROL, Scaling) {
    INITFOILCONTROL();
    ASSERT_EQ(read_block(MODULE_FOILCONTROL, "1\n" + SETS23 + "0\n35 5 5\n").status, 0);
    ASSERT_EQ(read_block(MODULE_FOILCONTROL, "2\n" + SETS23 + "0\n").status, 0);
    ASSERT_EQ(read_block(MODULE_FOILCONTROL, "3\n").status, 0);
    // An option 3 block reads no state, so this controller's state is set by hand to match SETS23
    // before scaling.
    foilcontrol_data().ctrl[2].FCTRL_STATE0 = {1.0f, 3.0f, 3.0f};
    // L = 4, g = 4: T = 1
    NDIMFOILCONTROL(0, 1025.0f, 4.0f, 4.0f, 57.29578f, 57.29578f);
    const FOILCONTROL_DATA& d = foilcontrol_data();
    // Option 1 heave gain: 2 * 4 / 57.29578 ≈ 0.1396.
    EXPECT_FLOAT_EQ(d.ctrl[0].FCTRLGAIN_HEAVE[0], 2.0f * 4.0f / 57.29578f);
    // Option 2 leaves its heave gain unscaled, yet its pitch gain below is scaled: 1 * 57.29578 /
    // 4 ≈ 14.32.
    EXPECT_EQ(d.ctrl[1].FCTRLGAIN_HEAVE[0], 2.0f);
    EXPECT_FLOAT_EQ(d.ctrl[1].FCTRLGAIN_PITCH[0], 1.0f * 57.29578f / 4.0f);
    // The option 1 limit of 35 is divided by 57.29578, giving about 0.611. The option 2 limit
    // stays at 35.
    EXPECT_FLOAT_EQ(d.ctrl[0].FCTRLLIM, 35.0f / 57.29578f);
    EXPECT_EQ(d.ctrl[1].FCTRLLIM, 35.0f);
    for (int i = 0; i < 3; ++i) {
        // The state of every controller is scaled the same way: 1.0 / L = 0.25, and 3 / 57.29578 ≈
        // 0.0524.
        EXPECT_FLOAT_EQ(d.ctrl[i].FCTRL_STATE0[0], 0.25f);
        EXPECT_FLOAT_EQ(d.ctrl[i].FCTRL_STATE0[2], 3.0f / 57.29578f);
    }
}

}  // namespace
}  // namespace zeview::modules
