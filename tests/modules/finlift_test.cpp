// Tests of the $FINLIFT: module (lift option and lift curve of the fins).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config.hpp"
#include "modules/system.hpp"
#include "modules/system_test_util.hpp"

namespace zeview::modules {
namespace {

using test::read_block;

constexpr std::string_view MODULE_FINLIFT = "FINLIFT";

// Returns a grid cell by 1-based fin and cell. Each fin owns MXFINCL consecutive slots, so fin 2,
// cell 3 is slot MXFINCL + 2. The fin must lie within the room the tables hold.
const LiftPoint& grid(int fin, int cell) { return finlift_data().FINLIFTGRID[static_cast<std::size_t>((fin - 1) * MXFINCL + cell - 1)]; }
// The curve uses the same slot layout as the grid, but its points stay in the order they were
// read, not in cell order.
const LiftPoint& curve(int fin, int k) { return finlift_data().FINLIFTCRV[static_cast<std::size_t>((fin - 1) * MXFINCL + k - 1)]; }
// Uses the same slot rule for the per-fin lists of distinct angles, submergences and deflections.
float list(const std::vector<float>& v, int fin, int i) { return v[static_cast<std::size_t>((fin - 1) * MXFINCL + i - 1)]; }

// Option 4 over 2 x 2 x 2 points given out of order.
const std::string OPTION4 = "2\n4 2 2 2\n"
                            "10 0.5 5  1 2 3\n0 0.5 0  4 5 6\n0 0 0  7 8 9\n10 0 5  10 11 12\n"
                            "0 0 5  13 14 15\n10 0.5 0  16 17 18\n10 0 0  19 20 21\n0 0.5 5  22 23 24\n";

TEST(FINLIFT, EchoReadsBackAsTheSameCurves) {
    // Each element is the list of blocks for one run. The runs cover options 1 to 4, an index-0
    // curve followed by option 0 for fin 2, and a fin index with nothing after it. The option 3
    // case puts several points on one line.
    const std::vector<std::string> blocks[] = {
        {"1\n1 3\n-5 0.1 0.01 0\n0 0 0.005 0\n5 0.4 0.02 0.01\n"},
        {"3\n2 2 2\n0 0 1 2 3\n5 0 4 5 6\n0 1 7 8 9\n5 1 10 11 12\n"},
        {"1\n3 3 2\n0 0 1 1 1 5 0 2 2 2 10 0 3 3 3\n0 10 4 4 4 5 10 5 5 5 10 10 6 6 6\n"},
        {OPTION4},
        {"0\n1 2\n0 0 0 0\n10 1 0.1 0\n", "2\n0\n"},
        {"4\n"},
    };
    // Each run starts from a fresh init, so no case sees tables left by the one before.
    for (const auto& b : blocks) {
        SCOPED_TRACE(b.front());
        INITFINLIFT();
        for (const std::string& block : b) ASSERT_EQ(read_block(MODULE_FINLIFT, block).status, 0);
        test::expect_echo_reads_back(MODULE_FINLIFT, finlift_data);
    }
}

// The tables hold room up to the highest fin given a table, and none without one; an index
// out of range is refused as before and takes none.
TEST(FINLIFT, TablesHoldRoomOnlyForFinsGivenOne) {
    struct Case {
        std::vector<std::string> blocks;
        int status;  // of the last block
        std::size_t fins;
    };
    // Index 0 takes room for every fin (MXFIN). A later option 0 for fin 2 keeps the room fin 3
    // already took. Option 7 on fin 5 is refused with DIMENSION_ERROR, yet it still takes room for
    // five fins. Indices 101 and -1 take no room.
    for (const Case& c : std::vector<Case>{{{}, 0, 0},
                                           {{"3\n0\n"}, 0, 0},
                                           {{"4\n"}, 0, 0},
                                           {{"0\n0\n"}, 0, 0},
                                           {{"101\n1 1\n0 1 2 3\n"}, FATAL_DATA, 0},
                                           {{"-1\n1 1\n0 1 2 3\n"}, FATAL_DATA, 0},
                                           {{"1\n1 1\n0 1 2 3\n"}, 0, 1},
                                           {{"3\n1 1\n0 1 2 3\n", "2\n0\n"}, 0, 3},
                                           {{"5\n7\n"}, DIMENSION_ERROR, 5},
                                           {{OPTION4}, 0, 2},
                                           {{"0\n1 1\n0 1 2 3\n"}, 0, config::MXFIN}}) {
        SCOPED_TRACE(c.blocks.empty() ? "" : c.blocks.back());
        INITFINLIFT();
        int status = 0;
        // Only the status of the last block is kept, to match the Case field.
        for (const std::string& block : c.blocks) status = read_block(MODULE_FINLIFT, block).status;
        EXPECT_EQ(status, c.status);
        const FINLIFT_DATA& d = finlift_data();
        // Each of the five tables must hold exactly MXFINCL points per fin, e.g. 2 x 400 for
        // option 4 on fin 2.
        const std::size_t points = c.fins * MXFINCL;
        for (std::size_t size : {d.FINLIFTCRV.size(), d.FINLIFTGRID.size(), d.FINLIFTALPHA.size(),
                                 d.FINLIFTSUB.size(), d.FINLIFTDELTA.size()})
            EXPECT_EQ(size, points);
        int nerr = 0;
        test::check_of(MODULE_FINLIFT, nerr);
        NDIMFINLIFT(0, 1025.0f, 9.81f, 100.0f, 1.0f, 57.29578f);
        EXPECT_EQ(d.FINLIFTCRV.size(), points);  // neither check nor scaling takes room
        // Re-initialising must release the memory, not only empty the vectors, so all three
        // capacities must be zero.
        INITFINLIFT();
        EXPECT_EQ(d.FINLIFTCRV.capacity() + d.FINLIFTGRID.capacity() + d.FINLIFTALPHA.capacity(), 0U);
    }
}

TEST(FINLIFT, GridInCellOrder) {
    INITFINLIFT();
    ASSERT_EQ(read_block(MODULE_FINLIFT, OPTION4).status, 0);
    // The distinct values of fin 2 are stored in ascending order: angles 0 and 10, submergences 0
    // and 0.5, deflections 0 and 5. This holds whatever order the points came in.
    EXPECT_EQ(list(finlift_data().FINLIFTALPHA, 2, 1), 0.0f);
    EXPECT_EQ(list(finlift_data().FINLIFTALPHA, 2, 2), 10.0f);
    EXPECT_EQ(list(finlift_data().FINLIFTSUB, 2, 2), 0.5f);
    EXPECT_EQ(list(finlift_data().FINLIFTDELTA, 2, 2), 5.0f);
    // angle fastest, deflection slowest: cell 1 (0, 0, 0), 2 (10, 0, 0), 3 (0, 0.5, 0) ...
    const float cl[] = {7, 19, 4, 16, 13, 10, 22, 1};
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(grid(2, c)[3], cl[c - 1]) << c;
    EXPECT_EQ(curve(2, 1)[3], 1.0f);  // the curve keeps the order read
    const std::string echo = test::echo_of(MODULE_FINLIFT, 0);
    // The echo writes the curve, not the grid, so its first row is the first point read.
    EXPECT_NE(echo.find("!FINLIFT02 (cont) FINLIFTCRV -  alpha, submergence, delta, CL, CD, CM\n"
                        "   10.0000      0.500000       5.00000       1.00000       2.00000       3.00000    \n"),
              std::string::npos)
        << echo;
}

TEST(FINLIFT, ToleranceOfTheDistinctValues) {
    INITFINLIFT();
    ASSERT_EQ(read_block(MODULE_FINLIFT, "1\n2 2 2\n5 0 1 0 0\n5.05 0.00005 2 0 0\n10 0 3 0 0\n10 0.0002 4 0 0\n").status,
              PARSE_ERROR);  // 5 and 5.05 are one angle; 0 and 0.00005 one submergence, 0.0002 another
    // The block fails because (5, 0) is given twice and (5, 0.0002) never. The distinct values are
    // kept anyway: the second angle is 10, not 5.05, and the second submergence is 0.0002.
    EXPECT_EQ(list(finlift_data().FINLIFTALPHA, 1, 2), 10.0f);
    EXPECT_EQ(list(finlift_data().FINLIFTSUB, 1, 2), 0.0002f);
}

TEST(FINLIFT, CellsGivenTwiceOrNotAtAll) {
    INITFINLIFT();
    // Option 3 with 3 angles and 2 deflections. (5, 10) appears twice and (10, 10) never, so both
    // messages come in that order, with the submergence shown as 0.
    const test::ReadOutcome r =
        read_block(MODULE_FINLIFT, "1\n3 3 2\n0 0 1 1 1\n5 0 1 1 1\n10 0 1 1 1\n0 10 1 1 1\n5 10 1 1 1\n5 10 2 2 2\n");
    EXPECT_EQ(r.status, PARSE_ERROR);
    EXPECT_EQ(r.console,
              "ERRFINLIFT05 - Fin lift curve data point specified more than once for ...\n"
              "    Angle of attack=   5.00000     Submergence=   0.00000     Deflection=   10.0000    \n"
              "ERRFINLIFT05 - Fin lift curve data point not specified for ...\n"
              "    Angle of attack=   10.0000     Submergence=   0.00000     Deflection=   10.0000    \n");
    // Option 3 on a complete 3 x 2 grid: no message, one submergence.
    INITFINLIFT();
    const test::ReadOutcome ok = read_block(MODULE_FINLIFT, "1\n3 3 2\n0 0 1 1 1\n5 0 1 1 1\n10 0 1 1 1\n0 10 1 1 1\n5 10 1 1 1\n10 10 1 1 1\n");
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.console, "");
    // Option 3 records a single submergence for fin 1.
    EXPECT_EQ(finlift_data().NFINLIFTCRVSUB[0], 1);
}

TEST(FINLIFT, CountsAndIndicesAtReadTime) {
    struct Case {
        const char* what;
        std::string block;
        int status;
        std::string console;
    };
    // A nonzero status names the item that failed: 1 when no fin index can be read, 2 when the
    // option line or its table fails. Option 7 reports all three counts as zero. Option 0 ignores
    // the line that follows it.
    const Case cases[] = {
        {"no angles", "1\n1 0\n", DIMENSION_ERROR,
         " ERRFINLIFT03 - Number of fin lift curve points is invalid:\n NFINLIFTCRVALPHA  =     0\n"},
        {"fin 101", "101\n1 1\n", FATAL_DATA, " ERRFINLIFT01 - Invalid fin index IFININDEX  =   101\n"},
        {"option 0", "1\n0\n1 2 3\n", 0, ""},
        {"option 7", "1\n7\n", DIMENSION_ERROR,
         " ERRFINLIFT03 - Number of fin lift curve points is invalid:\n NFINLIFTCRVALPHA  =     0\n"
         " ERRFINLIFT03 - Number of fin lift curve points is invalid:\n NFINLIFTCRVSUB  =     0\n"
         " ERRFINLIFT03 - Number of fin lift curve points is invalid:\n NFINLIFTCRVDELTA  =     0\n"},
        {"empty block", "", 1, ""},
        {"fin index only", "3\n", 0, ""},
        {"a table that ends early", "1\n1 3\n0 1 1 1\n", 2, ""},
        {"bad option", "1\nx\n", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        INITFINLIFT();
        const test::ReadOutcome r = read_block(MODULE_FINLIFT, c.block);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.console, c.console);
    }
}

TEST(FINLIFT, FourHundredAndFiftyAngles) {
    std::string block = "1\n1 450\n";
    // Builds 450 one-dimensional points with angles 1 to 450, which is 50 past the MXFINCL limit
    // of 400.
    for (int k = 1; k <= 450; ++k) block += std::to_string(k) + " 0.1 0.2 0.3\n";
    INITFINLIFT();
    const test::ReadOutcome r = read_block(MODULE_FINLIFT, block);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.console, " ERRFINLIFT03 - Total of fin lift curve points=   450\n          Exceeds limit of MXFINCL=   400\n");
    // With the default arguments the count is cut to 400. The 400th slot then holds the last point
    // read, angle 450, in both the curve and the grid.
    EXPECT_EQ(finlift_data().NFINLIFTCRVALPHA[0], 400);
    EXPECT_EQ(curve(1, 400)[0], 450.0f);
    EXPECT_EQ(grid(1, 400)[0], 450.0f);
    // Without the flag the counts stay and no grid is built.
    INITFINLIFT();
    const test::ReadOutcome quiet = read_block(MODULE_FINLIFT, block, 1, 0);
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(finlift_data().NFINLIFTCRVALPHA[0], 450);
    EXPECT_EQ(grid(1, 1)[0], 0.0f);
    int nerr = 0;
    // With the flag off, the limit is reported by the check instead, as a single error.
    EXPECT_EQ(test::check_of(MODULE_FINLIFT, nerr),
              " ERRFINLIFT03 - Total of fin lift curve points=   450\n          Exceeds limit of MXFINCL=   400\n");
    EXPECT_EQ(nerr, 1);
}

TEST(FINLIFT, IndexZeroGivesEveryFinTheCurve) {
    INITFINLIFT();
    ASSERT_EQ(read_block(MODULE_FINLIFT, "0\n1 2\n0 0.1 0.2 0.3\n10 1.1 1.2 1.3\n").status, 0);
    const FINLIFT_DATA& d = finlift_data();
    // Fin index 0 copies the option, count and tables to every fin: IFINLIFT[99] is fin 100 and
    // NFINLIFTCRVALPHA[57] is fin 58.
    EXPECT_EQ(d.IFINLIFT[99], 1);
    EXPECT_EQ(d.NFINLIFTCRVALPHA[57], 2);
    EXPECT_EQ(curve(100, 2)[3], 1.1f);
    EXPECT_EQ(grid(100, 2)[0], 10.0f);
    EXPECT_EQ(list(d.FINLIFTALPHA, 50, 2), 10.0f);
    ASSERT_EQ(read_block(MODULE_FINLIFT, "3\n1 1\n5 2 2 2\n").status, 0);  // a later block for one fin
    EXPECT_EQ(curve(3, 1)[3], 2.0f);
    // Fin 4 keeps the index-0 curve, whose first CL is 0.1; only fin 3 was replaced.
    EXPECT_EQ(curve(4, 1)[3], 0.1f);
}

TEST(FINLIFT, CheckEchoAndScaling) {
    INITFINLIFT();
    // With the flag 0, option 7 reads with status 0 and without the count messages, unlike the
    // same block in CountsAndIndicesAtReadTime. The check then reports the option.
    ASSERT_EQ(read_block(MODULE_FINLIFT, "1\n7\n", 1, 0).status, 0);
    int nerr = 0;
    EXPECT_EQ(test::check_of(MODULE_FINLIFT, nerr),
              " ERRFINLIFT02 - Illegal lift calculation option IFINLIFT =     7\n          in FINLIFT module     1\n");
    EXPECT_EQ(nerr, 1);
    // This echo ends after the fin index item.
    EXPECT_EQ(test::echo_of(MODULE_FINLIFT, 1, 1, 1), "\n$FINLIFT:\n!Fin lift calculation input module\n"
                                         "!FINLIFT01 IFININDEX - Index of fin to set lift calculation option (0 for all)\n     1\n");
    EXPECT_EQ(test::echo_of(MODULE_FINLIFT, 0, 2), "WRN??? - Module FINLIFT ignored in input file for ship    2\n");

    INITFINLIFT();
    // Fin 2, option 2: two angles, -10 and 20, at one submergence, 5.
    ASSERT_EQ(read_block(MODULE_FINLIFT, "2\n2 2 1\n-10 5 1 2 3\n20 5 4 5 6\n").status, 0);
    // Ship 1 is given two fins before the scaling of fin 2 is checked.
    config::control_data().ship[0].NFIN = 2;
    // With length 100 and 57.29578 degrees per radian, angles become radians, e.g. 20 becomes
    // 0.349. Submergences are divided by the length, so 5 becomes 0.05. Coefficients are left
    // unchanged.
    NDIMFINLIFT(0, 1025.0f, 9.80665f, 100.0f, 1.0f, 57.29578f);
    EXPECT_FLOAT_EQ(curve(2, 2)[0], 20.0f / 57.29578f);
    EXPECT_FLOAT_EQ(curve(2, 2)[1], 0.05f);
    EXPECT_EQ(curve(2, 2)[3], 4.0f);  // coefficients stay
    EXPECT_FLOAT_EQ(grid(2, 1)[0], -10.0f / 57.29578f);
    EXPECT_FLOAT_EQ(list(finlift_data().FINLIFTALPHA, 2, 2), 20.0f / 57.29578f);
    EXPECT_FLOAT_EQ(list(finlift_data().FINLIFTSUB, 2, 1), 0.05f);
}

}  // namespace
}  // namespace zeview::modules
