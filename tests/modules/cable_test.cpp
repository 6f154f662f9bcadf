// Tests of the $CABLE: module. The number of values of data set 1 of each type and the
// physical dimension of each value are restated here from the cable types' descriptions;
// echo lines by hand from the edit descriptors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "modules/options.hpp"
#include "modules/system.hpp"
#include "modules/system_test_util.hpp"

namespace zeview::modules {
namespace {

using test::read_block;

// Module name that the shared read, echo and check helpers take to pick the $CABLE: routines.
constexpr std::string_view MODULE_CABLE = "CABLE";

// Values of data set 1 after the type code, per type.
int values_of(int type) {
    // Gives the count of values after the type code on the first line of a block. Types missing
    // from the switch, such as 22 and -5 in TYPES, give 0, so their block carries only the type
    // code before data set 2. For example, type 3 gives 5 values and type 20 gives 58.
    switch (type) {
    case 0: return 1;
    case 2: return 2;
    case 14: case 15: return 4;
    case 3: case 4: return 5;
    case -1: case 1: case 5: case 7: case 8: case 9: case 10: case 11: case 12: case 17: case 21: return 6;
    case 16: return 8;
    case 6: return 10;
    case 151: return 12;
    case 13: case 18: return 15;
    case 19: return 36;
    case 20: return 58;
    default: return 0;
    }
}

// A block of the type with values 3, 6, 9, ... and the later data sets.
std::string block_of(int type) {
    // Starts with the type code. Value i is 3*i, and a newline goes before every seventh value so
    // that long types span several lines. Type 18 (15 values) puts 3..18 on the first line, 21..39
    // on the second and 42 45 on the third.
    std::string b = std::to_string(type);
    for (int i = 1; i <= values_of(type); ++i) b += (i % 7 == 0 ? "\n" : " ") + std::to_string(3 * i);
    // After the type's values come the ship indices 2 1, two attachment points of three
    // coordinates, and five output flags. These are the same for every type, so the test below can
    // expect them without knowing the type.
    return b + "\n2 1\n1.5 2.5 3.5 -4.5 -5.5 -6.5\n1 0 1 0 1\n";
}

// Every type that values_of knows, plus 22 and -5 with no values. This checks that an unknown code
// still reads the later data sets.
constexpr int TYPES[] = {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 151, 22, -5};

TEST(CABLE, EveryTypeReadsItsValuesAndTheLaterDataSets) {
    for (const int type : TYPES) {
        SCOPED_TRACE(type);
        // Reset before each type, so the block lands in entry 0 and the read reports instance 1.
        INITCABLE();
        const test::ReadOutcome r = read_block(MODULE_CABLE, block_of(type));
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.instance, 1);
        const CableEntry& e = cable_data().entry[0];
        EXPECT_EQ(e.KTYPECABLE, type);
        EXPECT_EQ(e.KSHIPCABLE, (std::array<int, 2>{2, 1}));
        // R0CABLE[1] is the second attachment point: values 4 to 6 of the six coordinates in
        // block_of.
        EXPECT_EQ(e.R0CABLE[1], (Vec3{-4.5f, -5.5f, -6.5f}));
        EXPECT_EQ(e.CABLEOUT, (std::array<int, 5>{1, 0, 1, 0, 1}));
    }
}

TEST(CABLE, EchoReadsBackAsTheSameEntries) {
    for (const int type : TYPES) {
        SCOPED_TRACE(type);
        INITCABLE();
        ASSERT_EQ(read_block(MODULE_CABLE, block_of(type)).status, 0);
        // Type 1 when the first entry is type 0, otherwise type 0, so the echo always covers two
        // entries of different types.
        ASSERT_EQ(read_block(MODULE_CABLE, block_of(type == 0 ? 1 : 0)).status, 0);  // and a second entry
        test::expect_echo_reads_back(MODULE_CABLE, cable_data);
    }
}

TEST(CABLE, EchoLines) {
    INITCABLE();
    // Type 5 takes six values. They map to length 10, the tension-minimum pair 1 and 2, maximum
    // 300, and coefficients 0.5 and 4, which is the order the expected echo lines show.
    ASSERT_EQ(read_block(MODULE_CABLE, "5 10 1 2 300 0.5 4\n1 2\n1 2 3 4 5 6\n0 1 0 0 0\n").status, 0);
    const std::string head = "\n$CABLE:\n!Ship-ship cable input module: entry    1\n"
                             "!CABLE01 KTYPECABLE - cable type\n     5\n"
                             "!CABLE01 (cont) CABLE_LENGTH0 - nominal cable length\n   10.0000    \n"
                             "!CABLE01 (cont) CABLE_TENSION_MIN - minimum tension (Ldot>0); (Ldot<0)\n"
                             "   1.00000       2.00000    \n"
                             "!CABLE01 (cont) CABLE_TENSION_MAX - maximum tension\n   300.000    \n"
                             "!CABLE01 (cont) CABLE_COEFF - cable tension coefficients\n"
                             "  0.500000       4.00000    \n";
    const std::string set2 = "!CABLE02 KSHIPCABLE(2)- ship indices to which cable is attached\n     1     2\n";
    const std::string set34 = "!CABLE03 R0CABLE(3,1) - cable attachment point on 1st ship\n"
                              "   1.00000       2.00000       3.00000    \n"
                              "!CABLE03 (cont) R0CABLE(3,2) - cable attachment point on 2nd ship\n"
                              "   4.00000       5.00000       6.00000    \n"
                              "!CABLE04 CABLEOUT(5) - optional output\n   0 1 0 0 0\n";
    // With status 0 the echo writes all four data sets.
    EXPECT_EQ(test::echo_of(MODULE_CABLE, 0, 1, 0), head + set2 + set34);
    // Status 2, the code a read gives for a bad ship index, stops the echo after data set 2, so
    // the points and flags are left out.
    EXPECT_EQ(test::echo_of(MODULE_CABLE, 2, 1, 1), head + set2);
    EXPECT_EQ(test::echo_of(MODULE_CABLE, 0, 2, 1), "WRN??? - Module CABLE ignored in input file for ship    2\n");
    // Type 22 has no values in values_of. Its first line still reads with status 0, and the second
    // block gives a third entry made of the bare code.
    ASSERT_EQ(read_block(MODULE_CABLE, "22 1 2 3\n").status, 0);
    ASSERT_EQ(read_block(MODULE_CABLE, "22\n").status, 0);
    const std::string third = test::echo_of(MODULE_CABLE, 0, 1, 3);
    // The first 50 characters are the blank line, the module line and the entry header up to its
    // number.
    EXPECT_EQ(third.substr(0, 50), "\n$CABLE:\n!Ship-ship cable input module: entry    3");
    EXPECT_EQ(third.find("(cont) CABLE"), std::string::npos);  // no lines for an unknown type
}

TEST(CABLE, DrogueFlagsAreWrittenOnRealLines) {
    INITCABLE();
    // Type 18 has 15 values, so with block_of the values 8 to 13 are 3*8=24 through 3*13=39.
    ASSERT_EQ(read_block(MODULE_CABLE, block_of(18)).status, 0);
    const std::string echo = test::echo_of(MODULE_CABLE, 0);
    // Values 8 to 13 of the block are the six flags.
    EXPECT_NE(echo.find("!CABLE01 (cont) DROGUE_IDOF - drogue degree of freedom\n"
                        "            24            27            30            33\n"
                        "            36            39\n"),
              std::string::npos)
        << echo;
    // The echo writes the six flags four per line in fields 14 wide. The stored array must still
    // hold all six in order.
    EXPECT_EQ(cable_data().entry[0].DROGUE_IDOF, (std::array<int, 6>{24, 27, 30, 33, 36, 39}));
}

TEST(CABLE, RampEntryEchoesItsLengthUnderTheCableLengthLabel) {
    INITCABLE();
    // In block_of(20) the first of the 58 values is 3, which goes to RAMP_LENGTH0 and not to
    // CABLE_LENGTH0.
    ASSERT_EQ(read_block(MODULE_CABLE, block_of(20)).status, 0);
    const CableEntry& e = cable_data().entry[0];
    EXPECT_EQ(e.RAMP_LENGTH0, 3.0f);
    EXPECT_EQ(e.CABLE_LENGTH0, 0.0f);
    // Values 56 to 58 of block_of(20) are 3*56=168, 3*57=171 and 3*58=174.
    EXPECT_EQ(e.RAMP_CABLE_COEFF[1], (Vec3{168.0f, 171.0f, 174.0f}));  // the last three values
    const std::string echo = test::echo_of(MODULE_CABLE, 0);
    // The echo prints the ramp length under the CABLE_LENGTH0 label even though that field stays
    // 0.
    EXPECT_NE(echo.find("!CABLE01 (cont) CABLE_LENGTH0 - nominal cable length\n   3.00000    \n"), std::string::npos);
}

TEST(CABLE, ReadStatuses) {
    struct Case {
        const char* what;
        std::string block;
        int status;
    };
    // A bad value gives the number of its data set (1 to 4). A block that ends early, even inside
    // the type's values, returns 0.
    const Case cases[] = {
        {"empty block", "", 1},
        {"bad type", "x\n", 1},
        {"bad value of the type", "3 10 q\n", 1},
        {"type only", "3\n", 0},
        {"ends inside the values of the type", "3 10.0\n", 0},
        {"bad ship index", "0 5\n1 x\n", 2},
        {"bad point", "0 5\n1 2\n1 2 3 4 5 z\n", 3},
        {"bad output flag", "0 5\n1 2\n1 2 3 4 5 6\n1 1 1 1 y\n", 4},
        {"ends before the output flags", "0 5\n1 2\n1 2 3 4 5 6\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        INITCABLE();
        cable_data().entry[0].CABLE_TENSION_MIN = 77.0f;
        const test::ReadOutcome r = read_block(MODULE_CABLE, c.block);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.console, "");
        // The entry is counted even when the read fails or the block is empty.
        EXPECT_EQ(cable_data().NCABLE, 1);
    }
    // A type 3 that ends after its length keeps the earlier contents of the rest.
    INITCABLE();
    // This first entry fills data set 1 of type 3 fully but has no ship line.
    ASSERT_EQ(read_block(MODULE_CABLE, "3 10 5 1 2 3\n").status, 0);
    ASSERT_EQ(read_block(MODULE_CABLE, "3 20\n").status, 0);
    EXPECT_EQ(cable_data().entry[1].CABLE_LENGTH0, 20.0f);
    // The second block ends after its length, so entry 1 keeps the ship indices 1, 2 that
    // INITCABLE set.
    EXPECT_EQ(cable_data().entry[1].KSHIPCABLE, (std::array<int, 2>{1, 2}));
    // The third argument is the ship. A block for ship 2 is passed over without adding an entry.
    EXPECT_EQ(read_block(MODULE_CABLE, "0 1\n", 2).status, 0);  // a later ship's block is not read
    EXPECT_EQ(cable_data().NCABLE, 2);
}

TEST(CABLE, TwentyFirstBlock) {
    INITCABLE();
    // Type 0 takes one value, CABLE_TENSION, so block i stores tension i.
    for (int i = 1; i <= 20; ++i) ASSERT_EQ(read_block(MODULE_CABLE, "0 " + std::to_string(i) + "\n").status, 0);
    const test::ReadOutcome r = read_block(MODULE_CABLE, "0 21\n");
    // MXCABLE is 20. The 21st block is refused with the instance held at 20.
    EXPECT_EQ(r.status, DIMENSION_ERROR);
    EXPECT_EQ(r.instance, 20);
    EXPECT_EQ(r.console, " ERRCABLE01 - Too many cables defined\n          Only MXCABLE=   20 are allowed\n");
    EXPECT_EQ(cable_data().NCABLE, 20);
    // The refused block's tension 21 still overwrites slot 20, the last slot.
    EXPECT_EQ(cable_data().entry[19].CABLE_TENSION, 21.0f);

    INITCABLE();
    // With the fourth argument 0, all 21 blocks read with status 0 and NCABLE reaches 21. The
    // overflow is then reported once by the check instead of the read.
    for (int i = 1; i <= 21; ++i) ASSERT_EQ(read_block(MODULE_CABLE, "0 " + std::to_string(i) + "\n", 1, 0).status, 0);
    EXPECT_EQ(cable_data().NCABLE, 21);
    EXPECT_EQ(cable_data().entry[19].CABLE_TENSION, 21.0f);
    int nerr = 0;
    EXPECT_EQ(test::check_of(MODULE_CABLE, nerr), " ERRCABLE01 - Too many cables defined\n          Only MXCABLE=   20 are allowed\n");
    EXPECT_EQ(nerr, 1);
    EXPECT_EQ(test::echo_of(MODULE_CABLE, 0, 1, 20).substr(0, 51), "\n$CABLE:\n!Ship-ship cable input module: entry   21\n");
}

TEST(CABLE, Check) {
    struct Case {
        const char* what;
        std::string block;
        int idyna;
        std::string out;
    };
    const Case cases[] = {
        {"type 1: tension below the minimum and above the maximum", "1 5 6 4 0 0 0\n1 2\n", -1,
         " ERRCABLE04 - Illegal CABLE_TENSION for cable     1\n             Cannot be less than CABLE_TENSION_MIN\n"
         " ERRCABLE04 - Illegal CABLE_TENSION for cable     1\n             Cannot be more than CABLE_TENSION_MAX\n"},
        {"type 1: no maximum", "1 5 1 0 0 0 0\n1 2\n", -1, ""},
        {"type 1: negative linear term", "1 5 1 0 -1 0 0\n1 2\n", -1,
         " ERRCABLE04 - Illegal coeffs for cable     1\n             Linear term must be positive\n"},
        {"type 0: negative tension", "0 -1\n1 0\n", 2, " ERRCABLE04 - Illegal CABLE_TENSION for cable     1\n"},
        {"type 2: no constant term", "2 0 1\n1 2\n", -1,
         " ERRCABLE04 - Illegal coeffs for cable     1\n             Constant term must be positive\n"},
        {"type 3: all coefficients 0", "3 10 0 0 0 0\n1 2\n", -1,
         " ERRCABLE04 - Illegal coeffs for cable     1\n             Linear term cannot be negative\n"},
        {"type 3: no length", "3 0 0 0 1 0\n1 2\n", -1,
         " ERRCABLE0? - Illegal nominal length for cable     1\n             Length must be positive\n"},
        {"type 16: coefficient 0 passes", "16 1 1 0 0 0 1 0 0\n1 2\n", -1, ""},
        {"type 22 and ships 2, 2", "22\n2 2\n", -1,
         " ERRCABLE02 - Illegal type for cable     1 KTYPECABLE=    22\n"
         " ERRCABLE03 - Illegal ship indices for cable     1 KSHIPCABLE=     2 and     2\n"},
        {"ships 0, 2", "0 1\n0 2\n", -1,
         " ERRCABLE03 - Illegal ship indices for cable     1 KSHIPCABLE=     0 and     2\n"},
        {"ships 1, -1", "0 1\n1 -1\n", -1,
         " ERRCABLE03 - Illegal ship indices for cable     1 KSHIPCABLE=     1 and    -1\n"},
        {"IDYNA -3", "0 1\n1 2\n", -3, " ERRCABLE?? - Cable calculations not yet implemented for IDYNA =    -3\n"},
        {"type 151 passes", "151 1 2 3 4 5 6 7 8 9 10 11 12\n1 2\n", 4,
         " ERRCABLE?? - Cable calculations not yet implemented for IDYNA =     4\n"},
    };
    // Each case reads one block, sets IDYNA, and compares the full check output.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        INITCABLE();
        ASSERT_EQ(read_block(MODULE_CABLE, c.block).status, 0);
        options_data().IDYNA = c.idyna;
        int nerr = 0;
        const std::string out = test::check_of(MODULE_CABLE, nerr);
        EXPECT_EQ(out, c.out);
        int firsts = 0;
        // Counts the lines that start with " ERR", so indented continuation lines are not counted.
        // Two separate ERRCABLE04 messages in the first case give nerr 2.
        for (std::size_t p = out.find(" ERR"); p != std::string::npos; p = out.find(" ERR", p + 1)) ++firsts;
        EXPECT_EQ(nerr, firsts);
    }
    INITCABLE();
    options_data().IDYNA = -3;
    int nerr = 0;
    // With no cable read, the IDYNA message is not written, even for an IDYNA that a cable would
    // reject.
    EXPECT_EQ(test::check_of(MODULE_CABLE, nerr), "");  // no cable: no IDYNA message
}

TEST(CABLE, TransformOfTheEnds) {
    ShipVectors o{}, t{};
    ShipRotations r{};
    for (int s = 0; s < 3; ++s) {
        // Ship s+1 is shifted only in z, by 100, 200 and 300, and every rotation is the identity.
        // The z of a moved end therefore shows which ship it went with.
        t[s] = {0.0f, 0.0f, 100.0f * (s + 1)};
        for (int i = 0; i < 3; ++i) r[s][i][i] = 1.0f;
    }
    struct Case {
        std::string block;
        float z1, z2;  // the ships the two ends moved with, by their shift
    };
    // Every point is read as zero, so each expected z is the shift of the ship it moved with.
    const Case cases[] = {
        {"0 1\n1 0\n0 0 0 0 0 0\n", 100, 100},   // a second index 0 follows the first end
        {"0 1\n3 2\n0 0 0 0 0 0\n", 300, 200},
        {"17 1 2 3 4 5 6\n2 3\n0 0 0 0 0 0\n", 200, 100},  // a drogue's second end is on ship 1
        {"0 1\n7 9\n0 0 0 0 0 0\n", 100, 100},   // an index that names no ship: ship 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        INITCABLE();
        ASSERT_EQ(read_block(MODULE_CABLE, c.block).status, 0);
        // Moves the points of every read entry with the ship that each index selects.
        TRNCABLE(o, r, t);
        EXPECT_EQ(cable_data().entry[0].R0CABLE[0][2], c.z1);
        EXPECT_EQ(cable_data().entry[0].R0CABLE[1][2], c.z2);
    }
    // A ramp: its ship points move with the first ship index, the point on the ramp stays.
    INITCABLE();
    std::string ramp = "20";
    for (int i = 0; i < 58; ++i) ramp += " 0";
    // A ramp of 58 zero values, with ship indices 2 then 1.
    ASSERT_EQ(read_block(MODULE_CABLE, ramp + "\n2 1\n").status, 0);
    TRNCABLE(o, r, t);
    const CableEntry& e = cable_data().entry[0];
    // The shift of ship 2 (z=200) shows that these ship points follow the first index.
    EXPECT_EQ(e.RAMP_R0CABLE[0][0][2], 200.0f);
    // The point on the ramp stays at its read value 0.
    EXPECT_EQ(e.RAMP_R0CABLE[0][1][2], 0.0f);
    EXPECT_EQ(e.RAMP_R0CABLE[1][2][2], 200.0f);
    EXPECT_EQ(e.RAMP_RGRAV[2], 0.0f);
}

// Every 4-byte word of two entries: equal, or equal reals within a relative 2e-6.
void expect_close(const CableEntry& a, const CableEntry& b) {
    // The entry is compared as a whole number of 4-byte words, so its size must be a multiple of
    // 4.
    static_assert(sizeof(CableEntry) % 4 == 0);
    constexpr std::size_t n = sizeof(CableEntry) / 4;
    std::array<float, n> x{}, y{};
    std::memcpy(x.data(), &a, sizeof a);
    std::memcpy(y.data(), &b, sizeof b);
    for (std::size_t k = 0; k < n; ++k) {
        // A bitwise match passes at once, which covers integer fields and equal reals. Only
        // differing words go on to the relative float comparison.
        if (std::memcmp(&x[k], &y[k], 4) == 0) continue;
        EXPECT_NEAR(x[k], y[k], 2e-6 * std::fabs(x[k])) << "word " << k;
    }
}

TEST(CABLE, NonDimensionalValuesDoNotDependOnTheUnits) {
    using test::Dim;
    using test::per;
    // RATE is ANGLE per Dim{0,0,1,0}. Each case lists the physical dimension of every value in
    // data set 1, in order.
    const Dim F = test::FORCE, L = test::LENGTH, V = test::SPEED, Mm = test::MASS, J = test::INERTIA,
              A = test::ANGLE, N = test::NONE, RATE = per(A, Dim{0, 0, 1, 0});
    struct Case {
        int type;
        std::vector<Dim> dims;
    };
    // The ramp starts with 28 listed dimensions. The loop below adds two groups of 9 lengths and 6
    // forces, for 28+30 = 58 values, the count values_of gives for type 20.
    std::vector<Dim> ramp{L, Mm, J, J, J, L, L, L, A, A, A, L, L, L, L, L, L, Mm, Mm, Mm, N, N, N, N,
                          test::VOLUME, V, A, N};
    for (int c = 0; c < 2; ++c) {
        for (int k = 0; k < 9; ++k) ramp.push_back(L);
        for (int k = 0; k < 6; ++k) ramp.push_back(F);
    }
    const Case cases[] = {
        {-1, {F, F, F, per(F, L), per(F, test::AREA), per(F, V)}},
        {12, {F, F, F, F, F, per(F, Dim{0, 0, 1, 0})}},
        {1, {F, F, F, F, F, F}},
        {2, {F, per(F, V)}},
        {3, {L, F, F, per(F, L), per(F, V)}},
        {5, {L, F, F, F, F, per(F, V)}},
        {6, {L, L, F, F, F, per(F, L), per(per(F, test::AREA), V), F, per(F, L), per(per(F, test::AREA), V)}},
        {7, {L, F, F, F, per(F, L), per(per(F, test::AREA), V)}},
        {9, {L, F, F, F, per(F, A), per(F, RATE)}},
        {13, {L, L, L, F, F, F, F, F, F, per(F, L), per(F, L), per(F, L), per(F, V), per(F, V), per(F, V)}},
        {14, {F, per(F, L), per(F, test::AREA), per(F, test::VOLUME)}},
        {16, {Mm, L, per(F, L), per(F, V), N, N, N, N}},
        {17, {F, per(F, L), per(F, V), Mm, test::AREA, N}},
        {19, {L, Mm, J, J, J, L, L, L, A, A, A, L, L, L, L, L, L, N, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L, L}},
        {20, ramp},
        {21, {F, F, F, per(F, L), N, per(F, V)}},
    };
    using U = test::OtherUnits;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Keeps each restated dimension list the same length as the value count in values_of.
        ASSERT_EQ(static_cast<int>(c.dims.size()), values_of(c.type));
        auto block = [&](bool other) {
            std::string b = std::to_string(c.type);
            for (std::size_t i = 0; i < c.dims.size(); ++i) {
                // Value i is 1.25+0.5*i, for example 2.25 for the third. In the other units it is
                // multiplied by its dimension's factor, so it states the same physical amount.
                const double v = 1.25 + 0.5 * static_cast<double>(i);
                b += core::fmt("(1x,g16.9)", static_cast<float>(other ? v * U::factor(c.dims[i]) : v));
            }
            // The two attachment points are lengths, so they scale by the length factor.
            const double p = other ? U::factor(L) : 1.0;
            return b + "\n1 2\n" + core::fmt("(6g16.9)", 1.5 * p, 2.5 * p, 3.5 * p, 4.5 * p, 5.5 * p, 6.5 * p) + "\n";
        };
        INITCABLE();
        ASSERT_EQ(read_block(MODULE_CABLE, block(false)).status, 0);
        // Scales entry 0 with the SI density, gravity, length and angle. The result is the
        // reference for the same block read in the other units.
        NDIMCABLE(0, U::rho_si, U::g_si, U::len_si, U::ang_si, 57.29578f);
        const CableEntry si = cable_data().entry[0];
        INITCABLE();
        ASSERT_EQ(read_block(MODULE_CABLE, block(true)).status, 0);
        NDIMCABLE(0, U::rho(), U::g(), U::len(), U::ang(), 57.29578f);
        // The two scaled entries must agree word by word to within the relative tolerance.
        expect_close(cable_data().entry[0], si);
    }
}

TEST(CABLE, NonDimensionalValuesByHand) {
    INITCABLE();
    // F = 1025 * 9.80665 * 100^3 = 1.00518e10 N, V = sqrt(980.665) = 31.3155 m/s
    ASSERT_EQ(read_block(MODULE_CABLE, "-1 1e6 2e5 3e6 5e4 20 7e3\n1 2\n100 0 -5 50 10 0\n").status, 0);
    // Type 15 has four values: a force limit and three gains.
    ASSERT_EQ(read_block(MODULE_CABLE, "15 1e5 2 3 4\n").status, 0);
    // Type 16 values 7 8 1 2 3 0 0 1; the last three are the rail direction.
    ASSERT_EQ(read_block(MODULE_CABLE, "16 7 8 1 2 3 0 0 1\n").status, 0);
    // L = 100, so the force scale is rho*g*L^3 and the speed scale is sqrt(g*L).
    NDIMCABLE(0, 1025.0f, 9.80665f, 100.0f, 57.29578f, 57.29578f);
    // T = sqrt(L/g) is the time scale used for the integral gain.
    const double F = 1025.0 * 9.80665 * 1e6, V = std::sqrt(980.665), T = std::sqrt(100.0 / 9.80665);
    const CableEntry& a = cable_data().entry[0];
    EXPECT_FLOAT_EQ(a.CABLE_TENSION, static_cast<float>(1e6 / F));
    // The first coefficient is per length, so it is multiplied by L=100 before dividing by F. The
    // next is per area (times L^2=1e4), and the third is per speed (times V).
    EXPECT_FLOAT_EQ(a.CABLE_COEFF[0], static_cast<float>(5e4 * 100.0 / F));
    EXPECT_FLOAT_EQ(a.CABLE_COEFF[1], static_cast<float>(20.0 * 1e4 / F));
    EXPECT_FLOAT_EQ(a.CABLE_COEFF[2], static_cast<float>(7e3 * V / F));
    // The points are divided by L: 100 gives 1 and 50 gives 0.5.
    EXPECT_FLOAT_EQ(a.R0CABLE[0][0], 1.0f);
    EXPECT_FLOAT_EQ(a.R0CABLE[1][0], 0.5f);
    const CableEntry& vm = cable_data().entry[1];  // the gains are not divided by F
    EXPECT_FLOAT_EQ(vm.CABLE_VM_FMAX, static_cast<float>(1e5 / F));
    // PTERM 2 times L=100 gives 200.
    EXPECT_FLOAT_EQ(vm.CABLE_VM_PTERM, 200.0f);
    EXPECT_FLOAT_EQ(vm.CABLE_VM_DTERM, static_cast<float>(3.0 * V));
    EXPECT_FLOAT_EQ(vm.CABLE_VM_ITERM, static_cast<float>(4.0 * 100.0 * T));
    const CableEntry& rail = cable_data().entry[2];
    EXPECT_EQ(rail.CABLE_COEFF[2], 0.0f);
    // The direction 0 0 1 is dimensionless and stays as read.
    EXPECT_EQ(rail.LINK_RAIL_DIRC, (Vec3{0.0f, 0.0f, 1.0f}));
}

TEST(CABLE, InitKeepsTheRampAndMooringValues) {
    INITCABLE();
    // The first value of block_of(20) is 3, which goes to RAMP_LENGTH0.
    ASSERT_EQ(read_block(MODULE_CABLE, block_of(20)).status, 0);
    // The twelfth value of block_of(151) is 3*12=36, which goes to CABLE_VM_ITERMV[2].
    ASSERT_EQ(read_block(MODULE_CABLE, block_of(151)).status, 0);
    INITCABLE();
    const CABLE_DATA& d = cable_data();
    // The count, type, ship indices and points go back to their start values, 0 and ships 1, 2.
    // The ramp and CABLE_VM fields keep what was read.
    EXPECT_EQ(d.NCABLE, 0);
    EXPECT_EQ(d.entry[0].KTYPECABLE, 0);
    EXPECT_EQ(d.entry[0].KSHIPCABLE, (std::array<int, 2>{1, 2}));
    EXPECT_EQ(d.entry[0].RAMP_LENGTH0, 3.0f);
    EXPECT_EQ(d.entry[1].CABLE_VM_ITERMV[2], 36.0f);
    EXPECT_EQ(d.entry[0].R0CABLE[0], (Vec3{}));
}

}  // namespace
}  // namespace zeview::modules
