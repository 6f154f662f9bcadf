// Tests of the $TANK: module (internal tanks). Echo lines by hand from the edit descriptors.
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

constexpr std::string_view MODULE_TANK = "TANK";
// The name that read_block, echo_of and check_of look up in the module table; every call in these
// tests goes through the entry found under it.
const std::string SIMPLE = "12\n5.5\n1.025\n0\n0\n1 0 0 0 1\n0\n";
// A box tank: component index 0, then the centre 1 2 3 and the dimensions 10 4 2 on the same line.
// The block ends there, so every later record keeps its default.
const std::string BOX = "0 1 2 3 10 4 2\n";

// A box tank with a fill schedule, two holes that give drag coefficients and size
// schedules, and trapped air.
const std::string TANK_FULL = "0\n1 2 3\n10 4 2\n50\n1.025\n3  1 0.5  2 1.5  3 -0.25\n"
                         "-2\n0  1 0 -1  0.5 0.25  1.5  2  1 0.5  4 1\n"
                         "2  2 1 0  -0.5 0.5  2.5  0\n0 1 0 1 0\n1 101325\n";

// Echo status 0 writes every record of every tank. A nonzero status with an instance echoes only
// that tank, up to the record before the one that failed. A ship other than the one read gives
// only the warning.
TEST(TANK, EchoLines) {
    // The init before each read makes the block tank 1, whatever earlier tests read.
    INITTANK();
    ASSERT_EQ(read_block(MODULE_TANK, SIMPLE).status, 0);
    // Integers are echoed right-aligned in six columns and reals with six significant digits and
    // trailing blanks. For example, 12 gives "    12" and 5.5 gives "   5.50000    ".
    const std::string head = "\n$TANK:\n!Internal tank input module entry     1\n"
                             "!TANK01 TANKCMP - Component index for tank geometry\n    12\n"
                             "!TANK02 TANKVOL0 - Initial tank fill volume\n   5.50000    \n"
                             "!TANK03 TANKDENS - density of tank fluid\n   1.02500    \n"
                             "!TANK04 TANKNFILL - # of tank fill rate specifications\n     0\n";
    const std::string rest = "!TANK05 TANKNHOLE - # of tank holes\n     0\n"
                             "!TANK06 TANKOUT - tank output flags\n     1     0     0     0     1\n"
                             "!TANK07 TANKVENTOPT - vent/trapped air option\n     0\n";
    EXPECT_EQ(test::echo_of(MODULE_TANK, 0), head + rest);
    // Status 4 for instance 1 stops the echo after the fill count, before record TANK05.
    EXPECT_EQ(test::echo_of(MODULE_TANK, 4, 1, 1), head);
    EXPECT_EQ(test::echo_of(MODULE_TANK, 0, 2), "WRN??? - Module TANK ignored in input file for ship    2\n");

    INITTANK();
    // TANK_FULL has a box, three fill pairs, two holes with a negative count (so drag coefficients
    // are read), and vent option 1 with a pressure. Each of these adds "(cont)" lines to the echo.
    ASSERT_EQ(read_block(MODULE_TANK, TANK_FULL).status, 0);
    const std::string echo = test::echo_of(MODULE_TANK, 0);
    // Each part only needs to appear somewhere in the echo. The hole count is echoed with its sign
    // (-2) because the coefficients follow it.
    for (const std::string& part :
         {std::string("!TANK01 (cont) TANKCNT0 - Tank center\n   1.00000       2.00000       3.00000    \n"
                      "!TANK01 (cont) TANKLENGTH TANKWIDTH TANKDEPTH - Tank dimensions\n"
                      "   10.0000       4.00000       2.00000    \n"),
          std::string("!TANK04 (cont) TANKFILLSTEP TANKFILLRATE - tank fill rate schedule\n"
                      "     1  0.500000    \n     2   1.50000    \n     3 -0.250000    \n"),
          std::string("!TANK05 TANKNHOLE - # of tank holes\n    -2\n"
                      "!TANK05 (cont) TANKHOLECONNECT - tank to which hole connects (0 for outside)\n     0\n"
                      "!TANK05 (cont) TANKHOLECNT - center of tank hole\n   1.00000       0.00000      -1.00000    \n"
                      "!TANK05 (cont) TANKHOLEHEIGHT TANKHOLEWIDTH - dimension of tank hole\n"
                      "  0.500000      0.250000    \n"
                      "!TANK05 (cont) TANKHOLECD - tank hole drag coefficient\n   1.50000    \n"
                      "!TANK05 (cont) TANKHOLENSCHED - # of hole size schedule specifications\n     2\n"
                      "!TANK05 (cont) TANKHOLESCHEDSTEP TANKHOLESCHEDSIZE - tank hole size schedule\n"
                      "     1  0.500000    \n     4   1.00000    \n"),
          std::string("!TANK07 (cont) TANKPATM - atmospheric pressure for trapped air model\n   101325.    \n")})
        EXPECT_NE(echo.find(part), std::string::npos) << part << echo;
}

// For each set of blocks, the full echo is read back after an init and must rebuild the same tank
// records. The sets include several tanks, holes without coefficients, and blocks that stop after
// the component index.
TEST(TANK, EchoReadsBackAsTheSameTanks) {
    for (const std::vector<std::string>& blocks :
         {std::vector<std::string>{SIMPLE}, {TANK_FULL}, {BOX, TANK_FULL, SIMPLE}, {BOX + "1\n2\n0\n2 0 0 0 0 0 0  0  1 2 0 0 0 0 0 0 0\n"},
          {"6\n"}, {"0\n"}}) {
        // The last block of the set names the case in a failure message.
        SCOPED_TRACE(blocks.back());
        INITTANK();
        // Statuses are not checked here; whatever the blocks left behind must survive the round
        // trip.
        test::read_blocks(MODULE_TANK, blocks);
        test::expect_echo_reads_back(MODULE_TANK, tank_data);
    }
}

// Tanks and holes take room as blocks read them, up to their limits; the init gives back the
// holes' room, and the program's reset empties the tanks.
TEST(TANK, RoomForTheTanksAndHolesRead) {
    // Hole storage per tank is compared as the size of each tank's hole vector.
    struct Case {
        std::vector<std::string> blocks;
        std::vector<std::size_t> holes;  // room per tank
    };
    // 101 holes with a positive count, seven values each and no coefficient. The hole table keeps
    // only 100, so the room stops there.
    std::string hundred_and_one = "12\n1\n1\n0\n101\n";
    for (int k = 1; k <= 101; ++k) hundred_and_one += "0 0 0 0 1 1 0\n";
    // In "-3 0 1 2 3" the first hole ends before its height and width. Room is taken for the one
    // hole the read began, not for the three the count names.
    for (const Case& c : std::vector<Case>{{{}, {}},
                                           {{SIMPLE}, {0}},
                                           {{BOX, TANK_FULL, SIMPLE}, {0, 2, 0}},
                                           {{"12\n1\n1\n0\n-3 0 1 2 3\n"}, {1}},
                                           {{hundred_and_one}, {100}}}) {
        SCOPED_TRACE(c.blocks.empty() ? "" : c.blocks.back());
        // The program reset, not the init, so tanks from the previous case do not carry over.
        reset_state();
        test::read_blocks(MODULE_TANK, c.blocks);
        std::vector<std::size_t> holes;
        for (const Tank& t : tank_data().tank) holes.push_back(t.hole.size());
        EXPECT_EQ(holes, c.holes);
        int nerr = 0;
        // The check, the scaling to non-dimensional values and the transform all run on the tanks
        // read. None of them may add or drop a tank slot.
        test::check_of(MODULE_TANK, nerr);
        NDIMTANK(0, 1025.0f, 9.81f, 100.0f, 1.0f, 57.29578f);
        TRNTANK(ShipVectors{}, ShipRotations{}, ShipVectors{});
        EXPECT_EQ(tank_data().tank.size(), c.holes.size());
        INITTANK();  // the slots stay, their holes go
        EXPECT_EQ(tank_data().tank.size(), c.holes.size());
        // The init releases each hole vector's storage, not just its elements.
        for (const Tank& t : tank_data().tank) EXPECT_EQ(t.hole.capacity(), 0U);
    }
    // 51 blocks: the last replaces the 50th tank and takes no room of its own.
    for (int i = 1; i <= 51; ++i) read_block(MODULE_TANK, SIMPLE);
    // Reads beyond MXTANK reuse the last slot, so 51 blocks leave 50 tanks.
    EXPECT_EQ(tank_data().tank.size(), static_cast<std::size_t>(MXTANK));
    reset_state();
    EXPECT_TRUE(tank_data().tank.empty());
}

// The status is the number of the record (1 to 7) on which the read failed, or 0 when the block
// ends at a record boundary. For example, "12\n1\n1\n2 1 0.5\n" announces two fill pairs but ends
// inside the second, so it gives 4. Output flags may stop early ("1 2" gives 0). A bad vent option
// gives 7.
TEST(TANK, Statuses) {
    struct Case {
        std::string block;
        int status;
    };
    for (const Case& c : std::vector<Case>{{"", 1},
                                           {"x\n", 1},
                                           {"0 1 2\n", 1},
                                           {"0\n1 2 3\n4 5\n", 1},
                                           {"12\n", 0},
                                           {"12\nq\n", 2},
                                           {"12\n1\n", 0},
                                           {"12\n1\nw\n", 3},
                                           {"12\n1\n1\n", 0},
                                           {"12\n1\n1\n2 1 0.5\n", 4},
                                           {"12\n1\n1\n1 1 x\n", 4},
                                           {"12\n1\n1\n0\n1 0 1 2 3\n", 5},
                                           {"12\n1\n1\n0\n0\n1 2 x\n", 6},
                                           {"12\n1\n1\n0\n0\n1 2\n", 0},
                                           {"12\n1\n1\n0\n0\n0 0 0 0 0\n1\n", 0},
                                           {"12\n1\n1\n0\n0\n0 0 0 0 0\nz\n", 7},
                                           {SIMPLE, 0},
                                           {TANK_FULL, 0}}) {
        SCOPED_TRACE(c.block);
        INITTANK();
        EXPECT_EQ(read_block(MODULE_TANK, c.block).status, c.status);
        // Failed reads also take a tank slot.
        EXPECT_EQ(tank_data().NTANK, 1);  // every block counts
    }
    // A component tank reads no box: the next value is the volume.
    INITTANK();
    // A component tank takes only its index from the first line; the rest of that line is dropped,
    // and the volume comes from the next line.
    ASSERT_EQ(read_block(MODULE_TANK, "12 1 2 3 4 5 6\n7\n").status, 0);
    EXPECT_EQ(tank_data().tank[0].TANKVOL0, 7.0f);
    // The box over several lines reads as on one.
    INITTANK();
    ASSERT_EQ(read_block(MODULE_TANK, "0\n1 2 3\n10 4\n2\n").status, 0);
    // A copy, since the next init clears the record it was taken from.
    const Tank lines = tank_data().tank[0];
    INITTANK();
    ASSERT_EQ(read_block(MODULE_TANK, BOX).status, 0);
    EXPECT_EQ(tank_data().tank[0], lines);
    // A block that ends after the density keeps every later default.
    INITTANK();
    // The block stops at a record boundary, so the fill count, hole count and vent option keep
    // their default 0.
    ASSERT_EQ(read_block(MODULE_TANK, "12\n1\n1\n").status, 0);
    EXPECT_EQ(tank_data().tank[0].TANKNFILL, 0);
    EXPECT_EQ(tank_data().tank[0].TANKNHOLE, 0);
    EXPECT_EQ(tank_data().tank[0].TANKVENTOPT, 0);
    // Drag coefficients only with a negative hole count.
    INITTANK();
    // With a positive count, each hole is seven values with no coefficient, and each hole's drag
    // coefficient is left at 2.0.
    ASSERT_EQ(read_block(MODULE_TANK, "12\n1\n1\n0\n2 0 0 0 0 1 1 0 0 0 0 0 1 1 0\n").status, 0);
    EXPECT_EQ(tank_data().tank[0].hole[0].TANKHOLECD, 2.0f);
    EXPECT_EQ(tank_data().tank[0].hole[1].TANKHOLECD, 2.0f);
}

// n pairs, one per line, each step j with value j.5. For example, pairs(2) gives "1 1.5\n2 2.5\n".
std::string pairs(int n) {
    std::string s;
    for (int j = 1; j <= n; ++j) s += std::to_string(j) + " " + std::to_string(j) + ".5\n";
    return s;
}

TEST(TANK, CountsAreBoundedByTheirTables) {
    // Sixty fill pairs: all read, the 60th in the last slot, the count brought to 50.
    INITTANK();
    // With the limit check on, pairs past MXSPEC are still read, each into the last slot. The 60th
    // therefore sits in index 49 and the stored count becomes 50, so the later check finds
    // nothing.
    test::ReadOutcome r = read_block(MODULE_TANK, "12\n1\n1\n60\n" + pairs(60));
    EXPECT_EQ(r.status, DIMENSION_ERROR);
    EXPECT_EQ(r.console,
              "ERRTANK05 - # of tank fill rate specifications for tank    1\n is invalid:   60\n"
              "       0 <= TANKNFILL <=    50\n (MXSPEC)\n");
    EXPECT_EQ(tank_data().tank[0].TANKNFILL, 50);
    EXPECT_EQ(tank_data().tank[0].TANKFILLSTEP[49], 60);
    int nerr = 0;
    EXPECT_EQ(test::check_of(MODULE_TANK, nerr), "");

    // A negative fill count reads no pairs and becomes 0.
    INITTANK();
    // A negative fill count reads no pairs, is stored as 0 and still reports the dimension error.
    r = read_block(MODULE_TANK, "12\n1\n1\n-3\n");
    EXPECT_EQ(r.status, DIMENSION_ERROR);
    EXPECT_EQ(tank_data().tank[0].TANKNFILL, 0);

    // 101 holes: the last slot holds the 101st, the count becomes -100.
    INITTANK();
    std::string holes;
    // Each hole line is connection k, centre 0 0 0, size 1 1, coefficient 2 and no schedule. Hole
    // k can therefore be recognised by its connection.
    for (int k = 1; k <= 101; ++k) holes += std::to_string(k) + " 0 0 0 1 1 2 0\n";
    r = read_block(MODULE_TANK, "12\n1\n1\n0\n-101\n" + holes);
    EXPECT_EQ(r.status, DIMENSION_ERROR);
    EXPECT_EQ(r.console,
              "ERRTANK11 - # of tank holes specifications for tank    1\n is invalid: -101\n"
              "       0 <= TANKNHOLE <=   100\n (mxtankhole)\n");
    // The hole count is clamped to -100, keeping its sign, so the coefficients stay on in the
    // echo. Hole 101 overwrote slot 100, so that slot's connection reads 101.
    EXPECT_EQ(tank_data().tank[0].TANKNHOLE, -100);
    EXPECT_EQ(tank_data().tank[0].hole[99].TANKHOLECONNECT, 101);

    // A size schedule has no bound: 55 pairs read and echoed, the last six from slot 50.
    INITTANK();
    // The hole size schedule has no limit check. All 55 pairs are read and the count stays 55,
    // while pairs 50 to 55 all land in index 49.
    ASSERT_EQ(read_block(MODULE_TANK, "12\n1\n1\n0\n1  1 0 0 0 1 1 55\n" + pairs(55)).status, 0);
    EXPECT_EQ(tank_data().tank[0].hole[0].TANKHOLENSCHED, 55);
    EXPECT_EQ(tank_data().tank[0].hole[0].TANKHOLESCHEDSTEP[49], 55);
    // The echo writes 55 pairs from the stored count, and entries 50 to 55 all show the 55th pair,
    // so that line appears six times.
    const std::string echo = test::echo_of(MODULE_TANK, 0);
    std::size_t last = 0, n = 0;
    // The first search matches the whole line; each later search starts one character past the
    // last match.
    for (std::size_t p = echo.find("    55   55.5000    \n"); p != std::string::npos; p = echo.find("    55   55.5", p + 1))
        ++n, last = p;
    EXPECT_EQ(n, 6u) << echo;
    EXPECT_NE(last, 0u);

    // Counts far above what the block holds stand at the records the block began.
    for (int limchk : {1, 0}) {
        INITTANK();
        // The count asks for a billion pairs, but the block holds one pair and the start of a
        // second. The count stands at 2: the pairs read plus the one that failed.
        r = read_block(MODULE_TANK, "12\n1\n1\n1000000000 1 2\n7\n", 1, limchk);
        EXPECT_EQ(r.status, 4);
        EXPECT_EQ(tank_data().tank[0].TANKNFILL, 2);
        INITTANK();
        // Only one hole is begun before the block runs out, so the count becomes -1, keeping its
        // negative sign.
        r = read_block(MODULE_TANK, "12\n1\n1\n0\n-2000000000 0 1 2 3\n", 1, limchk);
        EXPECT_EQ(r.status, 5);
        EXPECT_EQ(tank_data().tank[0].TANKNHOLE, -1);
        // The most negative count has no positive twin in an int.
        INITTANK();
        r = read_block(MODULE_TANK, "12\n1\n1\n0\n-2147483648 0 1 2 3\n", 1, limchk);
        EXPECT_EQ(r.status, 5);
        EXPECT_EQ(tank_data().tank[0].TANKNHOLE, -1);
        INITTANK();
        // One schedule pair is read and the read fails on the second, so the stored count is 2. A
        // count kept at 999999999 would make the echo huge, which the size bound guards against.
        r = read_block(MODULE_TANK, "12\n1\n1\n0\n1  1 0 0 0 1 1 999999999 1 2\n", 1, limchk);
        EXPECT_EQ(r.status, 5);
        EXPECT_EQ(tank_data().tank[0].hole[0].TANKHOLENSCHED, 2);
        EXPECT_LT(test::echo_of(MODULE_TANK, 0).size(), 2000u);
    }

    // The 51st block replaces the 50th tank.
    INITTANK();
    for (int i = 1; i <= 50; ++i) ASSERT_EQ(read_block(MODULE_TANK, SIMPLE).status, 0);
    // The 51st tank goes into the 50th slot: the instance is 50, the component index now 13, and
    // the tank count stays 50.
    r = read_block(MODULE_TANK, "13\n");
    EXPECT_EQ(r.status, DIMENSION_ERROR);
    EXPECT_EQ(r.instance, 50);
    EXPECT_EQ(r.console, "ERRTANK06 - Too many internal tank modules TANK specified, only MXTANK=   50\n are allowed\n");
    EXPECT_EQ(tank_data().NTANK, 50);
    EXPECT_EQ(tank_data().tank[49].TANKCMP, 13);
}

// Each case reads its blocks without error, so only the check's console text and error count are
// compared.
TEST(TANK, Check) {
    struct Case {
        std::vector<std::string> blocks;
        std::string out;
        int errors;
    };
    const std::string tail = "1\n1\n0\n0\n0 0 0 0 0\n0\n";
    // Box tanks (component 0) may repeat, but other indices may not; three tanks with index 6 give
    // one message per pair. In the fourth case, the length 0 and depth -1, volume -1, density 0,
    // vent option 2 and component 7 each write a message group.
    const std::vector<Case> cases = {
        {{BOX + tail, BOX + tail}, "", 0},
        {{"12\n" + tail, "12\n" + tail}, " ERRTANK02 - Internal tanks      1 and     2have the same component index (TANKCMP)\n", 1},
        {{"6\n" + tail, "6\n" + tail, "6\n" + tail},
         " ERRTANK02 - Internal tanks      1 and     2have the same component index (TANKCMP)\n"
         " ERRTANK02 - Internal tanks      1 and     3have the same component index (TANKCMP)\n"
         " ERRTANK02 - Internal tanks      2 and     3have the same component index (TANKCMP)\n",
         3},
        {{"0 0 0 0 0 4 -1\n-1\n0\n0\n0\n0 0 0 0 0\n2\n", "7\n" + tail},
         " ERRTANK09 - Invalid tank dimension for tank     1\n"
         "             TANKLENGTH must be positive\n             TANKDEPTH must be positive\n"
         " ERRTANK03 - Invalid initial fill volume for tank     1\n             TANKVOL0 cannot be negative\n"
         " ERRTANK04 - Invalid tank fluid density for tank     1\n             TANKDENS must be positive\n"
         " ERRTANK14 - Tank vent/trapped air option for tank     1 is invalid:     2\n"
         " ERRTANK01 - Internal tank     2 has illegal component index (TANKCMP)=     7\n"
         "          TANKCMP should be 0, 6 or 11-99\n",
         5},
        {{"12\n1\n1\n0\n4  1 0 0 0 1 1 0  0 0 0 0 -0.5 1 0  -1 0 0 0 1 1 0  3 0 0 0 0 0 0\n"},
         " ERRTANK12 - Invalid connection index for hole,     1 of tank     1\n"
         "            Connection index cannot match tank index (i.e. hole cannot tank to itself)\n"
         " ERRTANK12 - Invalid connection index for hole,     3 of tank     1\n"
         "            Connection index cannot be negative\n"
         " ERRTANK12 - Invalid connection index for hole,     4 of tank     1\n"
         "            Connection index cannot be greater than the number of tanks specified\n"
         " ERRTANK13 - Invalid dimensions for hole,     4 of tank     1\n",
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocks.front());
        INITTANK();
        for (const std::string& b : c.blocks) ASSERT_EQ(read_block(MODULE_TANK, b).status, 0);
        int nerr = 0;
        EXPECT_EQ(test::check_of(MODULE_TANK, nerr), c.out);
        EXPECT_EQ(nerr, c.errors);
    }
    // Counts above their tables (read without the overflow flag): ERRTANK05 counts, ERRTANK11 does not.
    INITTANK();
    std::string holes;
    for (int k = 1; k <= 101; ++k) holes += "0 0 0 0 1 1 0\n";
    // With limchk 0 the block reads with status 0 even though 51 fill pairs and 101 holes exceed
    // their tables.
    ASSERT_EQ(read_block(MODULE_TANK, "12\n1\n1\n51\n" + pairs(51) + "101\n" + holes, 1, 0).status, 0);
    // IDYNA 3 adds a check message only while tanks exist; after the init below, the same option
    // gives an empty check.
    options_data().IDYNA = 3;
    int nerr = 0;
    EXPECT_EQ(test::check_of(MODULE_TANK, nerr),
              " ERRTANK?? - Tank/flooding calculations not yet implemented for IDYNA =     3\n"
              " ERRTANK05 - # of tank fill rate specifications for tank     1 is invalid:    51\n"
              "        0 <= TANKNFILL <=     50 (MXSPEC)\n"
              "ERRTANK11 - # of tank holes specifications for tank    1\n is invalid:  101\n"
              "       0 <= TANKNHOLE <=   100\n (mxtankhole)\n");
    // The two counted errors are the IDYNA message and ERRTANK05.
    EXPECT_EQ(nerr, 2);
    // Both overflowed tables are flagged in the echo, each with its own WRN359 line.
    EXPECT_NE(test::echo_of(MODULE_TANK, 0).find("!WRN359 - Dimensioning parameter MXSPEC exceeded - data echo not accurate\n"),
              std::string::npos);
    EXPECT_NE(test::echo_of(MODULE_TANK, 0).find("!WRN359 - Dimensioning parameter MXTANKHOLE exceeded - data echo not accurate\n"),
              std::string::npos);
    INITTANK();
    nerr = 0;
    EXPECT_EQ(test::check_of(MODULE_TANK, nerr), "");
}

TEST(TANK, NonDimensionalValuesAndAxes) {
    using U = test::OtherUnits;
    using test::Dim;
    // Dimensions for fill rates (volume per time), density and pressure, used to scale the block's
    // values into the other units.
    const Dim L = test::LENGTH, RATE{3, 0, -1, 0}, DENS{-3, 1, 0, 0}, PRESS{-1, 1, -2, 0};
    auto block = [&](bool other) {
        // Each value goes into a g16.9 field, multiplied by its dimension's factor when the other
        // units are chosen.
        auto v = [&](double x, Dim d) { return core::fmt("(1x,g16.9)", x * (other ? U::factor(d) : 1.0)); };
        std::string b = "0" + v(1, L) + v(2, L) + v(3, L) + v(10, L) + v(4, L) + v(2, L) + "\n";
        b += v(50, test::VOLUME) + "\n" + v(1025, DENS) + "\n";
        // Three fill pairs with steps 3, 2, 1, each with its own rate.
        b += "3  3" + v(0.5, RATE) + " 2" + v(1.5, RATE) + " 1" + v(2.5, RATE) + "\n";
        b += "1 0" + v(1, L) + v(0, L) + v(-1, L) + v(0.5, L) + v(0.25, L) + " 0\n";
        // Vent option 1 reads an atmospheric pressure.
        return b + "0 0 0 0 0\n1" + v(101325, PRESS) + "\n";
    };
    INITTANK();
    ASSERT_EQ(read_block(MODULE_TANK, block(false)).status, 0);
    // The same physical tank, scaled with the SI scales, is the reference for the other units
    // below.
    NDIMTANK(0, U::rho_si, U::g_si, U::len_si, U::ang_si, 57.29578f);
    const Tank si = tank_data().tank[0];
    INITTANK();
    ASSERT_EQ(read_block(MODULE_TANK, block(true)).status, 0);
    // Angles in the other system are already radians, so their scale is 1.
    NDIMTANK(0, U::rho(), U::g(), U::len(), U::ang(), 57.29578f);
    const Tank& o = tank_data().tank[0];
    // The tolerance is relative to the SI value, plus a tiny absolute floor for values near zero.
    auto near = [](float a, float b) { EXPECT_NEAR(a, b, 2e-6 * std::fabs(b) + 1e-12); };
    for (std::size_t k = 0; k < 3; ++k) {
        near(o.TANKCNT0[k], si.TANKCNT0[k]);
        near(o.TANKDIM[k], si.TANKDIM[k]);
        near(o.TANKFILLRATE[k], si.TANKFILLRATE[k]);
        near(o.hole[0].TANKHOLECNT[k], si.hole[0].TANKHOLECNT[k]);
    }
    near(o.TANKVOL0, si.TANKVOL0);
    near(o.TANKDENS, si.TANKDENS);
    near(o.TANKPATM, si.TANKPATM);
    near(o.hole[0].TANKHOLEHW[1], si.hole[0].TANKHOLEHW[1]);
    // For example, 50 / 100³ gives 5e-5 for the volume, 1025 / 1025 gives 1 for the density, and
    // the pressure is divided by rho g L.
    EXPECT_FLOAT_EQ(si.TANKVOL0, 5.0e-5f);
    EXPECT_FLOAT_EQ(si.TANKDENS, 1.0f);
    EXPECT_FLOAT_EQ(si.TANKPATM, static_cast<float>(101325.0 / (1025.0 * 9.80665 * 100.0)));
    // One ordering pass: steps 3, 2, 1 become 2, 1, 3, each rate with its step.
    EXPECT_EQ(si.TANKFILLSTEP[0], 2);
    EXPECT_EQ(si.TANKFILLSTEP[1], 1);
    EXPECT_EQ(si.TANKFILLSTEP[2], 3);
    // The rate 0.5, read with step 3, ends at index 2, divided by L³·sqrt(g/L), that is
    // 100³·sqrt(9.80665/100).
    EXPECT_FLOAT_EQ(si.TANKFILLRATE[2], static_cast<float>(0.5 / (1.0e6 * std::sqrt(9.80665 / 100.0))));

    // Box centres and hole centres move; dimensions do not.
    INITTANK();
    ASSERT_EQ(read_block(MODULE_TANK, TANK_FULL).status, 0);
    // A second tank, component 12, with one hole centred at 5 5 5.
    ASSERT_EQ(read_block(MODULE_TANK, "12\n1\n1\n0\n1 0 5 5 5 1 1 0\n").status, 0);
    ShipVectors off{}, tra{};
    ShipRotations rot{};
    off[0] = {1, 0, 0};
    tra[0] = {0, 0, 1};
    rot[0] = {{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
    // Each centre is turned by the rotation and shifted by both vectors. For example, the tank
    // centre (1,2,3) becomes (1,-2,-3), plus (1,0,0) and (0,0,1), giving (2,-2,-2).
    TRNTANK(off, rot, tra);
    EXPECT_EQ(tank_data().tank[0].TANKCNT0, (Vec3{2, -2, -2}));
    EXPECT_EQ(tank_data().tank[0].TANKDIM, (Vec3{10, 4, 2}));
    // The hole at (2,1,0) becomes (2,-1,0) and is then shifted to (3,-1,1).
    EXPECT_EQ(tank_data().tank[0].hole[1].TANKHOLECNT, (Vec3{3, -1, 1}));
    EXPECT_EQ(tank_data().tank[1].hole[0].TANKHOLECNT, (Vec3{6, -5, -4}));
}

}  // namespace
}  // namespace zeview::modules
