// Tests of the $FENDER: module. Echo lines by hand from the edit descriptors.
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

constexpr std::string_view MODULE_FENDER = "FENDER";

// The sets that follow the type's own values: the two ship indices, the attachment point, the
// axial and normal directions and five output switches.
const std::string LATER = "1 2\n10 -2.5 1\n0 1 0\n0 0 1\n1 0 0 1 1\n";

TEST(FENDER, EchoReadsBackAsTheSameFenders) {
    // One block for each form of set 1: type 0 with width, length and three coefficients; -1 with
    // an added damping value; -2 spread over lines; -3 with eight values; a type alone; a short
    // block with the ships only.
    const std::vector<std::string> blocks = {
        "0 1.5 3 10 20 30\n" + LATER,
        "-1 1.5 3 10 20 30 0.75\n" + LATER,
        "-2\n1.5\n3 10 20\n" + LATER,
        "-3 1.5 0.5 3 10 20 5 6\n" + LATER,
        "5\n" + LATER,
        "0 1 2 3 4 5\n2 0\n",
        "12\n",
    };
    INITFENDER();
    for (const std::string& b : blocks) ASSERT_EQ(read_block(MODULE_FENDER, b).status, 0) << b;
    test::expect_echo_reads_back(MODULE_FENDER, fender_data);
}

TEST(FENDER, EchoLines) {
    INITFENDER();
    ASSERT_EQ(read_block(MODULE_FENDER, "0 1.5 3.0 10 20 30\n" + LATER).status, 0);
    const std::string set1 = "\n$FENDER:\n!Fender input module: entry    1\n!FNDR01 KTYPEFNDR - fender type\n     0\n"
                             "!FNDR01 (cont) FENDER_WIDTH - fender width\n   1.50000    \n"
                             "!FNDR01 (cont) FENDER_LENGTH - fender length\n   3.00000    \n"
                             "!FNDR01 (cont) FENDER_COEFF(3) - force coefficients\n"
                             "   10.0000       20.0000       30.0000    \n";
    const std::string set2 = "!FNDR02 KSHIPFNDR(2)- ship indices to which fender is attached/contacting\n     1     2\n";
    const std::string rest = "!FNDR03 R0FNDR(3) - fender attachment point\n   10.0000      -2.50000       1.00000    \n"
                             "!FNDR04 VAXFNDR(3) - axial direction\n   0.00000       1.00000       0.00000    \n"
                             "!FNDR05 VNRFNDR(3) - normal direction\n   0.00000       0.00000       1.00000    \n"
                             "!FNDR06 FNDROUT(5) - optional output\n   1 0 0 1 1\n";
    // Status 0 echoes every set, while status 2 stops after the ship indices. A ship other than
    // those read gives only the warning.
    EXPECT_EQ(test::echo_of(MODULE_FENDER, 0, 1, 0), set1 + set2 + rest);
    EXPECT_EQ(test::echo_of(MODULE_FENDER, 2, 1, 1), set1 + set2);
    EXPECT_EQ(test::echo_of(MODULE_FENDER, 0, 3, 1), "WRN??? - Module FENDER ignored in input file for ship    3\n");
    INITFENDER();
    ASSERT_EQ(read_block(MODULE_FENDER, "5\n").status, 0);
    // A block holding only type 5 echoes no "(cont)" lines.
    EXPECT_EQ(test::echo_of(MODULE_FENDER, 1, 1, 1).find("(cont)"), std::string::npos);
}

TEST(FENDER, ReadStatuses) {
    struct Case {
        const char* what;
        std::string block;
        int status;
    };
    // The status names the set whose read failed (1 for set 1, 2 for the ships, 5 for the
    // directions, 6 for the switches), and each failed block still counts as a fender.
    const Case cases[] = {
        {"empty block", "", 1},
        {"type 0 without its values", "0 1.5\n", 1},
        {"bad value", "-1 1 2 3 4 x\n", 1},
        {"type only", "5\n", 0},
        {"bad ship", "5\n1 q\n", 2},
        {"bad direction", "5\n1 2\n0 0 0\n1 0 0\n0 z 0\n", 5},
        {"bad switch", "5\n1 2\n0 0 0\n1 0 0\n0 1 0\n1 1 1 1 k\n", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        INITFENDER();
        EXPECT_EQ(read_block(MODULE_FENDER, c.block).status, c.status);
        EXPECT_EQ(fender_data().NFNDR, 1);
    }
    INITFENDER();
    // A block read for ship 2 returns 0 but adds no fender.
    EXPECT_EQ(read_block(MODULE_FENDER, "5\n", 2).status, 0);
    EXPECT_EQ(fender_data().NFNDR, 0);
}

TEST(FENDER, FortyFirstBlock) {
    INITFENDER();
    // The types i % 15 + 1 run from 1 to 15, and forty blocks fill the table.
    for (int i = 1; i <= 40; ++i) ASSERT_EQ(read_block(MODULE_FENDER, std::to_string(i % 15 + 1) + "\n").status, 0);
    // The forty-first block replaces entry 40 with type 7 and reports DIMENSION_ERROR.
    const test::ReadOutcome r = read_block(MODULE_FENDER, "7\n");
    EXPECT_EQ(r.status, DIMENSION_ERROR);
    EXPECT_EQ(r.console, " ERRFNDR01 - Too many fenders defined\n          Only MXFNDR=   40 are allowed\n");
    EXPECT_EQ(fender_data().NFNDR, 40);
    EXPECT_EQ(fender_data().entry[39].KTYPEFNDR, 7);

    INITFENDER();
    // With limchk 0, 41 fenders are kept, and the check reports the excess once.
    for (int i = 1; i <= 41; ++i) ASSERT_EQ(read_block(MODULE_FENDER, "3\n", 1, 0).status, 0);
    EXPECT_EQ(fender_data().NFNDR, 41);
    int nerr = 0;
    EXPECT_EQ(test::check_of(MODULE_FENDER, nerr), " ERRFNDR01 - Too many fenders defined\n          Only MXFNDR=   40 are allowed\n");
    EXPECT_EQ(nerr, 1);
}

TEST(FENDER, Check) {
    struct Case {
        const char* what;
        std::string block;
        int idyna;
        std::string out;
    };
    // Type -3 with zero sizes prints the width message twice. Ship pairs 1,0 pass, while 0,2 and
    // 2,2 fail. Types 16 and -4 are rejected. IDYNA 3 is refused for every fender.
    const Case cases[] = {
        {"type -3 without sizes", "-3 0 0 0 1 1 1 1\n1 2\n", -1,
         " ERRFNDR04 - Illegal width for fender     1\n ERRFNDR04 - Illegal width for fender     1\n"},
        {"ships 1 and 0 pass", "5\n1 0\n", -1, ""},
        {"ships 0 and 2", "5\n0 2\n", -1, " ERRFNDR03 - Illegal ship indices for fender     1 KSHIPFNDR=     0 and     2\n"},
        {"ships 2 and 2", "5\n2 2\n", -1, " ERRFNDR03 - Illegal ship indices for fender     1 KSHIPFNDR=     2 and     2\n"},
        {"type 16", "16\n", -1, " ERRFNDR02 - Illegal type for fender     1 KTYPEFNDR=    16\n"},
        {"type -4", "-4\n", 0, " ERRFNDR02 - Illegal type for fender     1 KTYPEFNDR=    -4\n"},
        {"IDYNA 3", "5\n", 3, " ERRFNDR?? - Fender calculations not yet implemented for IDYNA =     3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        INITFENDER();
        ASSERT_EQ(read_block(MODULE_FENDER, c.block).status, 0);
        // IDYNA is set after the read, so only the check sees it.
        options_data().IDYNA = c.idyna;
        int nerr = 0;
        const std::string out = test::check_of(MODULE_FENDER, nerr);
        EXPECT_EQ(out, c.out);
        // Each printed line must have added exactly one error to nerr.
        int lines = 0;
        for (char ch : out) lines += ch == '\n';
        EXPECT_EQ(nerr, lines);
    }
}

TEST(FENDER, TransformAndDirections) {
    // o is added before the turn and t after it; t gives each ship its own height of 100 (s + 1).
    ShipVectors o{}, t{};
    ShipRotations r{};
    for (int s = 0; s < 3; ++s) {
        o[s] = {1.0f, 0.0f, 0.0f};
        t[s] = {0.0f, 0.0f, 100.0f * (s + 1)};
        // a quarter turn about z: x to y
        r[s][0] = {0.0f, 1.0f, 0.0f};
        r[s][1] = {-1.0f, 0.0f, 0.0f};
        r[s][2] = {0.0f, 0.0f, 1.0f};
    }
    INITFENDER();
    // The first fender joins ships 2 and 1 and has a zero normal; the second names ship 7 and
    // gives only a point.
    ASSERT_EQ(read_block(MODULE_FENDER, "5\n2 1\n1 0 0\n1 0 0\n0 0 0\n").status, 0);
    ASSERT_EQ(read_block(MODULE_FENDER, "5\n7 1\n1 0 0\n").status, 0);
    // Unit scales leave the lengths as they are, so only the direction handling shows.
    NDIMFENDER(0, 1.0f, 1.0f, 1.0f, 1.0f, 57.29578f);  // a zero direction stays zero
    TRNFENDER(o, r, t);
    const FenderEntry& a = fender_data().entry[0];
    // Ship 2: p + o = (2, 0, 0), the turn gives (0, 2, 0), and t adds (0, 0, 200).
    EXPECT_EQ(a.R0FNDR, (Vec3{0.0f, 2.0f, 200.0f}));  // ship 2: R (p + o) + t
    EXPECT_EQ(a.VAXFNDR, (Vec3{0.0f, 1.0f, 0.0f}));    // directions only turn
    EXPECT_EQ(a.VNRFNDR, (Vec3{}));
    EXPECT_EQ(fender_data().entry[1].R0FNDR, (Vec3{0.0f, 2.0f, 100.0f}));  // ship 7: ship 1
}

TEST(FENDER, NonDimensionalValuesDoNotDependOnTheUnits) {
    using U = test::OtherUnits;
    using test::per;
    // Each value of set 1 has a dimension; per(F, L) is force per length.
    const test::Dim F = test::FORCE, L = test::LENGTH;
    struct Case {
        int type;
        std::vector<test::Dim> dims;
    };
    const Case cases[] = {
        {0, {L, L, F, F, F}},  // the coefficients are divided by F alone
        {-1, {L, L, F, F, F, test::Dim{0, 0, 1, 0}}},  // the damping value is divided by T alone
        {-2, {L, L, F, F}},
        {-3, {L, L, L, per(F, L), per(F, L), per(F, L), per(F, L)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Builds the same block in SI or in the other units by multiplying each value by its
        // dimension's factor and the point by the length factor.
        auto block = [&](bool other) {
            std::string b = std::to_string(c.type);
            for (std::size_t i = 0; i < c.dims.size(); ++i) {
                const double v = 2.5 + static_cast<double>(i);
                b += core::fmt("(1x,g16.9)", static_cast<float>(other ? v * U::factor(c.dims[i]) : v));
            }
            const double p = other ? U::factor(L) : 1.0;
            return b + "\n1 2\n" + core::fmt("(3g16.9)", 3.0 * p, -4.0 * p, 5.0 * p) + "\n3 4 0\n0 0 2\n";
        };
        INITFENDER();
        ASSERT_EQ(read_block(MODULE_FENDER, block(false)).status, 0);
        // Scaled with each system's density, gravity, length and angle, the two records must agree
        // to a relative 2e-6.
        NDIMFENDER(0, U::rho_si, U::g_si, U::len_si, U::ang_si, 57.29578f);
        const FenderEntry si = fender_data().entry[0];
        INITFENDER();
        ASSERT_EQ(read_block(MODULE_FENDER, block(true)).status, 0);
        NDIMFENDER(0, U::rho(), U::g(), U::len(), U::ang(), 57.29578f);
        const FenderEntry& other = fender_data().entry[0];
        auto near = [](float a, float b) { EXPECT_NEAR(a, b, 2e-6 * std::fabs(b)); };
        near(other.FENDER_WIDTH, si.FENDER_WIDTH);
        near(other.FENDER_WIDTH1, si.FENDER_WIDTH1);
        near(other.FENDER_LENGTH, si.FENDER_LENGTH);
        near(other.FENDER_DMP, si.FENDER_DMP);
        for (int k = 0; k < 3; ++k) {
            near(other.FENDER_COEFF[k], si.FENDER_COEFF[k]);
            near(other.FENDER_COEFF2[k], si.FENDER_COEFF2[k]);
            near(other.R0FNDR[k], si.R0FNDR[k]);
        }
        // The axial (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0); the normal (0, 0, 2) becomes
        // (0, 0, 1).
        EXPECT_EQ(si.VAXFNDR, (Vec3{0.6f, 0.8f, 0.0f}));  // made unit length
        EXPECT_EQ(si.VNRFNDR, (Vec3{0.0f, 0.0f, 1.0f}));
    }
}

}  // namespace
}  // namespace zeview::modules
