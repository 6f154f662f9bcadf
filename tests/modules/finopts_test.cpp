// Tests of the $FINOPTS: module (fin options of the fins of each ship's control data).
#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "config/config.hpp"
#include "modules/system.hpp"
#include "modules/system_test_util.hpp"

namespace zeview::modules {
namespace {

using test::read_back;
using test::read_block;

constexpr std::string_view MODULE_FINOPTS = "FINOPTS";

// Sets NFIN of a 1-based ship. Fin indices above it are refused at read time and skipped by the
// check.
void fins(int ship, int n) { config::control_data().ship[static_cast<std::size_t>(ship - 1)].NFIN = n; }

// Restores the defaults, then clears the given counts, since init leaves the values alone. Ships
// 1, 2 and 3 then get their fin counts: nfin1, nfin2 and none.
void fresh(int nfin1 = 6, int nfin2 = 0) {
    FINOPTS_DEFAULTS();
    INITFINOPTS();
    fins(1, nfin1);
    fins(2, nfin2);
    fins(3, 0);
}

const std::string FINOPTS_HEAD = "\n$FINOPTS:\n!Extended fin-like appendage definition input module\n";

TEST(FINOPTS, EchoReadsBackAsTheSameOptions) {
    struct Case {
        const char* what;
        std::vector<std::string> blocks;
    };
    // Items follow the fin index in echo order. First comes the flap option, with chord, span and
    // position ratios when it is 1, on its own line or the following lines. Then come
    // keelboarding, sections, added mass, deflection force, the stall option and two stall angles.
    // A block may stop after any item.
    const Case cases[] = {
        {"fin index only", {"2\n"}},
        {"a flap on the same line", {"1\n1 0.25 0.5 -0.125\n2\n4\n1\n3\n1\n35.5 20\n"}},
        {"a flap on the following lines", {"3\n1\n0.25\n0.5\n-0.125\n0\n"}},
        {"no flap, every option", {"6\n0\n0\n12\n1\n2\n1\n45 22.5\n"}},
        {"ends after the sections", {"4\n0\n2\n8\n"}},
        {"two fins", {"2\n0\n0\n", "5\n1 0.5 1.0 0\n2\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        for (const std::string& b : c.blocks) EXPECT_EQ(read_block(MODULE_FINOPTS, b).status, 0);
        // The data is copied before the reset so the read-back can be compared with it.
        const FINOPTS_DATA written = finopts_data();
        const std::string echo = test::echo_of(MODULE_FINOPTS, 0);
        // Restoring defaults and clearing counts means only the echo supplies the values compared
        // next. read_back must print no messages.
        FINOPTS_DEFAULTS();
        INITFINOPTS();
        EXPECT_EQ(read_back(echo), "");
        EXPECT_EQ(finopts_data(), written) << echo;
    }
}

TEST(FINOPTS, EchoOfOneFin) {
    fresh();
    ASSERT_EQ(read_block(MODULE_FINOPTS, "3\n1 0.25 0.5 -0.125\n0\n").status, 0);
    // Items 01 and 02 of fin 3 as read. The rest, below, shows the defaults: one section and stall
    // angles 40 and 24.
    const std::string sets12 = "!FINOPTS01 IFLAP - fin index\n     3\n!FINOPTS02 FLAPOPT - Flap option\n     1\n"
                               "!FINOPTS02 (cont) FLAPCHORD - Flap chord ratio\n  0.250000    \n"
                               "!FINOPTS02 (cont) FLAPSPAN - Flap span ratio\n  0.500000    \n"
                               "!FINOPTS02 (cont) FLAPSPANPOS - Flap spanwise position\n -0.125000    \n";
    const std::string rest = "!FINOPTS03 FINKLBD - Fin keelboarding option\n     0\n"
                             "!FINOPTS04 FINNSEC - # of spanwise sections for lift calculation\n     1\n"
                             "!FINOPTS05 FINADDM - Fin added mass calculation option\n     0\n"
                             "!FINOPTS06 FINDFRC - Fin unsteady deflection force option\n     0\n"
                             "!FINOPTS07 FINSTALLOPT - Fin stall option\n     0\n"
                             "!FINOPTS08 FINSTALLANG(2) - Fin stall angles (deg)\n   40.0000       24.0000    \n";
    EXPECT_EQ(test::echo_of(MODULE_FINOPTS, 0, 1, 0), FINOPTS_HEAD + sets12 + rest);  // the block ended: the rest are defaults
    // This echo stops after item 02.
    EXPECT_EQ(test::echo_of(MODULE_FINOPTS, 2, 1, 3), FINOPTS_HEAD + sets12);
    EXPECT_EQ(test::echo_of(MODULE_FINOPTS, 0, 1, -1), "");   // no fin index was read
    EXPECT_EQ(test::echo_of(MODULE_FINOPTS, 0, 1, 101), "");  // no such fin in the tables
}

TEST(FINOPTS, ReadStatuses) {
    struct Case {
        const char* what;
        std::vector<std::string> blocks;
        std::vector<int> status;
        std::string console;
    };
    // A nonzero status is the number of the item whose read failed, e.g. 2 for the flap ratios and
    // 8 for the stall angles. An invalid fin index only prints a message and keeps status 0.
    const Case cases[] = {
        {"empty block", {""}, {1}, ""},
        {"bad fin index", {"x\n"}, {1}, ""},
        {"fin 0", {"0\n1\n"}, {0}, " ERRFINOPTS01 - Invalid fin index =     0\n"},
        {"fin past NFIN", {"7\n1\n"}, {0}, " ERRFINOPTS01 - Invalid fin index =     7\n"},
        {"bad flap ratios", {"1\n1 0.2 x\n"}, {2}, ""},
        {"bad stall angle", {"1\n0\n1\n1\n0\n0\n0\n40 q\n"}, {8}, ""},
        {"the same fin twice", {"2\n0\n", "2\n0\n2\n"}, {0, GIVEN_TWICE}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        const test::BlocksOutcome r = test::read_blocks(MODULE_FINOPTS, c.blocks);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.console, c.console);
    }
    // Gives the same fin twice on ship 1. The second block reports GIVEN_TWICE, but its values
    // still replace the first.
    fresh();
    EXPECT_EQ(read_block(MODULE_FINOPTS, "2\n0\n0\n", 1).status, 0);
    EXPECT_EQ(finopts_data().FINKLBD[0][1], 0);
    EXPECT_EQ(read_block(MODULE_FINOPTS, "2\n0\n2\n", 1).status, GIVEN_TWICE);
    EXPECT_EQ(finopts_data().FINKLBD[0][1], 2);  // the later block wins
}

TEST(FINOPTS, EveryShipHasItsOwnFins) {
    // Ship 1 has six fins and ship 2 has four, so fin 5 is refused only on ship 2.
    fresh(6, 4);
    EXPECT_EQ(read_block(MODULE_FINOPTS, "3\n0\n2\n", 1).status, 0);
    EXPECT_EQ(read_block(MODULE_FINOPTS, "3\n0\n0\n", 2).status, 0);
    EXPECT_EQ(read_block(MODULE_FINOPTS, "5\n0\n0\n", 2).console, " ERRFINOPTS01 - Invalid fin index =     5\n");
    const FINOPTS_DATA& d = finopts_data();
    // The tables are indexed [ship - 1][fin - 1]. Each ship keeps its own value and its own given
    // count for fin 3.
    EXPECT_EQ(d.FINKLBD[0][2], 2);
    EXPECT_EQ(d.FINKLBD[1][2], 0);
    EXPECT_EQ(d.FINOPTS_NGIVEN[0][2], 1);
    EXPECT_EQ(d.FINOPTS_NGIVEN[1][2], 1);
    // A ship without fins refuses every block.
    EXPECT_EQ(read_block(MODULE_FINOPTS, "1\n0\n", 3).console, " ERRFINOPTS01 - Invalid fin index =     1\n");
}

TEST(FINOPTS, EchoOfAllFinsWritesTheGivenOnes) {
    fresh();
    ASSERT_EQ(read_block(MODULE_FINOPTS, "5\n").status, 0);
    ASSERT_EQ(read_block(MODULE_FINOPTS, "2\n").status, 0);
    const std::string echo = test::echo_of(MODULE_FINOPTS, 0);
    // Fin 2 is echoed before fin 5 although it was read later, so the echo goes in fin order.
    const auto at2 = echo.find("!FINOPTS01 IFLAP - fin index\n     2\n");
    const auto at5 = echo.find("!FINOPTS01 IFLAP - fin index\n     5\n");
    ASSERT_NE(at2, std::string::npos);
    ASSERT_NE(at5, std::string::npos);
    EXPECT_LT(at2, at5);
    // Each fin's echo opens with its own module heading, so the heading appears at least twice.
    EXPECT_EQ(echo.find("$FINOPTS:", echo.find("$FINOPTS:", 0) + 1) != std::string::npos, true);
}

TEST(FINOPTS, Check) {
    struct Case {
        const char* what;
        std::function<void(FINOPTS_DATA&)> set;
        std::string out;
    };
    // Suffix of a message about fin index 2, the fin that every case below sets through [0][1].
    const std::string f2 = "     2\n";
    // The flap ratios are tested only when FLAPOPT is 1. The position cases agree with a flap that
    // must fit inside the span: -0.25 - 0.5 / 2 = -0.5 passes, but 0.26 + 0.5 / 2 = 0.51 fails.
    // Keelboarding 3, sections 0, added mass 2, deflection force 4 and stall option -1 each fail,
    // while deflection force 3 passes.
    const Case cases[] = {
        {"defaults", [](FINOPTS_DATA&) {}, ""},
        {"chord 0.5, span 0 and 1 pass",
         [](FINOPTS_DATA& d) { d.FLAPOPT[0][1] = 1; d.FLAPCHORD[0][1] = 0.5f; d.FLAPSPAN[0][1] = 1.0f; }, ""},
        {"chord 0", [](FINOPTS_DATA& d) { d.FLAPOPT[0][1] = 1; d.FLAPSPAN[0][1] = 0.0f; },
         " ERRFINOPTS03 - Invalid flap chord ratio for fin index =" + f2},
        {"position -0.25 passes with span 0.5",
         [](FINOPTS_DATA& d) { d.FLAPOPT[0][1] = 1; d.FLAPCHORD[0][1] = 0.2f; d.FLAPSPAN[0][1] = 0.5f; d.FLAPSPANPOS[0][1] = -0.25f; }, ""},
        {"position 0.26 fails",
         [](FINOPTS_DATA& d) { d.FLAPOPT[0][1] = 1; d.FLAPCHORD[0][1] = 0.2f; d.FLAPSPAN[0][1] = 0.5f; d.FLAPSPANPOS[0][1] = 0.26f; },
         " ERRFINOPTS05 - Invalid flap spanwise position for fin index =" + f2},
        {"span above 1", [](FINOPTS_DATA& d) { d.FLAPOPT[0][1] = 1; d.FLAPCHORD[0][1] = 0.2f; d.FLAPSPAN[0][1] = 1.5f; },
         " ERRFINOPTS04 - Invalid flap span ratio for fin index =" + f2 +
             " ERRFINOPTS05 - Invalid flap spanwise position for fin index =" + f2},
        {"no flap: ratios not tested", [](FINOPTS_DATA& d) { d.FLAPCHORD[0][1] = 9.0f; }, ""},
        {"flap option -1", [](FINOPTS_DATA& d) { d.FLAPOPT[0][1] = -1; d.FLAPCHORD[0][1] = 9.0f; },
         " ERRFINOPTS02 - Illegal flap option for fin index =" + f2},
        {"the other options",
         [](FINOPTS_DATA& d) { d.FINKLBD[0][1] = 3; d.FINNSEC[0][1] = 0; d.FINADDM[0][1] = 2; d.FINDFRC[0][1] = 4; d.FINSTALLOPT[0][1] = -1; },
         " ERRFINOPTS06 - Illegal keelboard option for fin index =" + f2 +
             " ERRFINOPTS07 - Illegal # of spanwise sections (FINNSEC) for fin index =" + f2 +
             " ERRFINOPTS08 - Illegal added mass calculation option (FINADDM) for fin index =" + f2 +
             " ERRFINOPTS08 - Illegal deflection force option (FINDFRC) for fin index =" + f2 +
             " ERRFINOPTS09 - Illegal fin stall option (FINSTALLOPT) for fin index =" + f2},
        {"deflection force 3 passes", [](FINOPTS_DATA& d) { d.FINDFRC[0][1] = 3; }, ""},
        {"a fin past NFIN is not tested", [](FINOPTS_DATA& d) { d.FINKLBD[0][6] = 7; }, ""},
        {"ship 2", [](FINOPTS_DATA& d) { d.FINKLBD[1][0] = 7; },
         " ERRFINOPTS06 - Illegal keelboard option for fin index =     1\n                of ship     2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ship 2 gets one fin, so the ship-2 case can set fin 1 of that ship.
        fresh(6, 1);
        c.set(finopts_data());
        int nerr = 0;
        const std::string out = test::check_of(MODULE_FINOPTS, nerr);
        EXPECT_EQ(out, c.out);
        int lines = 0;
        for (char ch : out) lines += ch == '\n';
        // Each message is one line and counts as one error. The exception is the ship-2 message,
        // which adds a second line naming the ship.
        EXPECT_EQ(nerr, c.what == std::string("ship 2") ? 1 : lines);
    }
}

TEST(FINOPTS, NothingIsScaledOrMoved) {
    fresh();
    // Fin 1 with a flap and stall angles of 30 and 20 degrees.
    ASSERT_EQ(read_block(MODULE_FINOPTS, "1\n1 0.25 0.5 0\n0\n1\n0\n0\n1\n30 20\n").status, 0);
    const FINOPTS_DATA before = finopts_data();
    NDIMFINOPTS(0, 1025.0f, 9.81f, 100.0f, 57.29578f, 57.29578f);
    // Neither the scaling nor the transform with nonzero offsets may change any value.
    TRNFINOPTS(ShipVectors{{{1, 2, 3}}}, ShipRotations{}, ShipVectors{{{4, 5, 6}}});
    EXPECT_EQ(finopts_data(), before);  // the stall angles stay in degrees
}

TEST(FINOPTS, DefaultsAndInit) {
    FINOPTS_DATA& d = finopts_data();
    // Ship 3, fin 100 is set away from the defaults so that init and the defaults can each be seen
    // acting on it.
    d.FINKLBD[2][99] = 0;
    d.FINOPTS_NGIVEN[2][99] = 4;
    INITFINOPTS();
    EXPECT_EQ(d.FINKLBD[2][99], 0);  // init clears only the counts
    EXPECT_EQ(d.FINOPTS_NGIVEN[2][99], 0);
    FINOPTS_DEFAULTS();
    EXPECT_EQ(d.FINKLBD[2][99], 1);
    EXPECT_EQ(d.FINNSEC[0][0], 1);
    EXPECT_EQ(d.FINSTALLANG[1][50], (std::array<float, 2>{40.0f, 24.0f}));
    // The link points into ship 1's FINKLBD row, so it shares storage with the table.
    EXPECT_EQ(config::input_module_links().FINKLBD, d.FINKLBD[0].data());
}

}  // namespace
}  // namespace zeview::modules
