// Tests of the $ANTIROLLFIN: module (anti-rolling fins and their control law).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "modules/system.hpp"
#include "modules/system_test_util.hpp"

namespace zeview::modules {
namespace {

using test::read_block;

// The module name that read_block, echo_of and check_of are called with.
constexpr std::string_view MODULE_ANTIROLLFIN = "ANTIROLLFIN";

TEST(ANTIROLLFIN, EchoReadsBackAsTheSameFins) {
    // "many" gives NARFIN 14 and then the indices 1 to 14, five to a line, so the indices can span
    // lines. The third block spreads its three indices over three lines before the gains and the
    // limits.
    std::string many = "14\n";
    for (int i = 1; i <= 14; ++i) many += std::to_string(i) + (i % 5 == 0 ? "\n" : " ");
    for (const std::string& block : {std::string("2 3 4\n"), std::string("0\n"), std::string("3\n1\n2, 5\n0.5 2 0.25\n30 4 6\n"),
                                     many + "\n1 2 3\n"}) {
        SCOPED_TRACE(block);
        INITANTIROLLFIN();
        ASSERT_EQ(read_block(MODULE_ANTIROLLFIN, block).status, 0);
        // The echo must read back to the same data.
        test::expect_echo_reads_back(MODULE_ANTIROLLFIN, antirollfin_data);
    }
}

TEST(ANTIROLLFIN, OneLineBlockAndItsEcho) {
    INITANTIROLLFIN();
    ASSERT_EQ(read_block(MODULE_ANTIROLLFIN, "2 3 4\n").status, 0);
    const ANTIROLLFIN_DATA& d = antirollfin_data();
    EXPECT_EQ(d.NARFIN, 2);
    EXPECT_EQ(d.KARFIN[1], 4);
    const std::string head = "\n$ANTIROLLFIN:\n!Anti-roll fin control input module\n"
                             "!ARF01 NARFIN - Number of anti-rolling fins to control\n     2\n"
                             "!ARF01 (cont) KARFIN(..NARFIN) - Index of anti-rolling fins in fin input (NFIN, etc.)\n"
                             "     3     4\n";
    // Status 0 echoes all three records. The initial gains are 0 and the limits are 35, 5 and 5.
    EXPECT_EQ(test::echo_of(MODULE_ANTIROLLFIN, 0),
              head + "!ARF02 ARFINGAIN(1..3) - gains for anti-rolling fin;\n"
                     "!      deflection per roll angle, roll velocity, and roll accelaration\n"
                     "   0.00000       0.00000       0.00000    \n"
                     "!ARF03 ARFINLIM ARFINDRT ARFINPBD - deflection limit, rate, prop. band for anti-roll fin\n"
                     "   35.0000       5.00000       5.00000    \n");
    // Status 1 echoes only record 1. A block for ship 3 gives only the warning.
    EXPECT_EQ(test::echo_of(MODULE_ANTIROLLFIN, 1, 1, 1), head);
    EXPECT_EQ(test::echo_of(MODULE_ANTIROLLFIN, 0, 3), "WRN??? - Module ANTIROLLFIN ignored in input file for ship    3\n");
    // ARFINLIM is divided by the fifth argument, 57.29578. ARFINDRT is also multiplied by
    // sqrt(100/9.80665), the time scale from length and g.
    NDIMANTIROLLFIN(0, 1025.0f, 9.80665f, 100.0f, 1.0f, 57.29578f);
    EXPECT_FLOAT_EQ(d.ARFINLIM, 35.0f / 57.29578f);
    EXPECT_FLOAT_EQ(d.ARFINDRT, static_cast<float>(5.0 / 57.29578 * std::sqrt(100.0 / 9.80665)));
}

TEST(ANTIROLLFIN, StatusesAndCounts) {
    struct Case {
        std::string block;
        int status;
        std::string console;
    };
    // A count of 101 with no indices gives status 1, not DIMENSION_ERROR, because the block ends
    // before its indices. A count of -1 has no indices to read and reaches the range check. Status
    // 2 or 3 means record 2 or 3 failed.
    const Case cases[] = {
        {"", 1, ""},
        {"3 1 2\n", 1, ""},
        {"x\n", 1, ""},
        {"101\n", 1, ""},  // the block ends before its 101 indices
        {"-1\n", DIMENSION_ERROR,
         " ERRARFIN01 - Number of anti-rolling fins NARFIN  =    -1 is invalid :\n          0 < NARFIN <=    100 (mxfin)\n"},
        {"1 2\n1 x\n", 2, ""},
        {"1 2\n1 2 3\n1 2 y\n", 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        INITANTIROLLFIN();
        const test::ReadOutcome r = read_block(MODULE_ANTIROLLFIN, c.block);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.console, c.console);
        // Whenever the status is 1, NARFIN is left at 0, even when a count was read.
        if (r.status == 1) { EXPECT_EQ(antirollfin_data().NARFIN, 0); }
        if (r.status == DIMENSION_ERROR) { EXPECT_EQ(antirollfin_data().NARFIN, -1); }  // kept as read
    }
    std::string block = "101";
    for (int i = 1; i <= 101; ++i) block += " " + std::to_string(i);
    INITANTIROLLFIN();
    // Only with all 101 indices present does the range check give DIMENSION_ERROR. The count is
    // kept as read.
    const test::ReadOutcome r = read_block(MODULE_ANTIROLLFIN, block + "\n");
    EXPECT_EQ(r.status, DIMENSION_ERROR);
    EXPECT_EQ(r.console,
              " ERRARFIN01 - Number of anti-rolling fins NARFIN  =   101 is invalid :\n          0 < NARFIN <=    100 (mxfin)\n");
    EXPECT_EQ(antirollfin_data().NARFIN, 101);
    INITANTIROLLFIN();
    ASSERT_EQ(read_block(MODULE_ANTIROLLFIN, "1 7\n").status, 0);
    // The second block returns GIVEN_TWICE and its index replaces the first.
    EXPECT_EQ(read_block(MODULE_ANTIROLLFIN, "1 8\n").status, GIVEN_TWICE);
    EXPECT_EQ(antirollfin_data().KARFIN[0], 8);
}

// A count out of range keeps the value read. The 100 slots keep the first indices read; the
// echo lists those it holds, none made up past them, and the check reads the slots only.
TEST(ANTIROLLFIN, ACountOutOfRangeIsKeptAndEchoedWithinItsSlots) {
    for (const int n : {101, 250}) {
        SCOPED_TRACE(n);
        std::string block = std::to_string(n);
        for (int i = 1; i <= n; ++i) block += " " + std::to_string(1000 + i);
        INITANTIROLLFIN();
        ASSERT_EQ(read_block(MODULE_ANTIROLLFIN, block + "\n0.5 2 0.25\n").status, DIMENSION_ERROR);
        const ANTIROLLFIN_DATA& d = antirollfin_data();
        EXPECT_EQ(d.NARFIN, n);
        EXPECT_EQ(d.KARFIN[98], 1099);
        EXPECT_EQ(d.KARFIN[99], 1100);  // the 100th index read, not the last
        const std::string echo = test::echo_of(MODULE_ANTIROLLFIN, DIMENSION_ERROR);
        const std::string head = "(NFIN, etc.)\n";
        // The indices echoed lie between the end of the KARFIN heading and "!ARF02".
        const std::size_t from = echo.find(head) + head.size(), to = echo.find("!ARF02");
        ASSERT_LT(from, to) << echo;
        std::vector<int> listed;
        std::istringstream in(echo.substr(from, to - from));
        for (int v = 0; in >> v;) listed.push_back(v);
        ASSERT_EQ(listed.size(), 100u) << echo;
        EXPECT_EQ(listed[0], 1001);
        EXPECT_EQ(listed[98], 1099);
        EXPECT_EQ(listed[99], 1100);
        // At twelve indices a line, 100 indices take (100 + 11) / 12 = 9 lines.
        EXPECT_EQ(std::count(echo.begin() + static_cast<std::ptrdiff_t>(from), echo.begin() + static_cast<std::ptrdiff_t>(to), '\n'),
                  (100 + 11) / 12);  // twelve a line
        int nerr = 0;
        // The check does not report the count out of range and returns no message for these
        // indices.
        EXPECT_EQ(test::check_of(MODULE_ANTIROLLFIN, nerr), "");
        EXPECT_EQ(nerr, 0);
    }
    // A negative count lists no index.
    INITANTIROLLFIN();
    ASSERT_EQ(read_block(MODULE_ANTIROLLFIN, "-4\n").status, DIMENSION_ERROR);
    // For -4 the echo prints the count and then an empty index line.
    EXPECT_NE(test::echo_of(MODULE_ANTIROLLFIN, DIMENSION_ERROR).find("control\n    -4\n!ARF01 (cont) KARFIN(..NARFIN) - Index "
                                                                      "of anti-rolling fins in fin input (NFIN, etc.)\n\n!ARF02"),
              std::string::npos);
}

TEST(ANTIROLLFIN, CheckAndScalingOfNoFins) {
    INITANTIROLLFIN();
    ASSERT_EQ(read_block(MODULE_ANTIROLLFIN, "3 1 0 5\n").status, 0);
    int nerr = 0;
    // With indices 1, 0 and 5 the check gives one message and adds one to nerr.
    EXPECT_EQ(test::check_of(MODULE_ANTIROLLFIN, nerr), "ERRARFIN?? - Illegal fin index KARFIN\n");
    EXPECT_EQ(nerr, 1);
    INITANTIROLLFIN();
    ASSERT_EQ(read_block(MODULE_ANTIROLLFIN, "0\n1 2 3\n").status, 0);
    // With no fins, NDIMANTIROLLFIN scales neither the limits nor the gains.
    NDIMANTIROLLFIN(0, 1025.0f, 9.80665f, 100.0f, 1.0f, 57.29578f);
    EXPECT_EQ(antirollfin_data().ARFINLIM, 35.0f);  // no fins: nothing scaled
    EXPECT_EQ(antirollfin_data().ARFINGAIN[1], 2.0f);
}

}  // namespace
}  // namespace zeview::modules
