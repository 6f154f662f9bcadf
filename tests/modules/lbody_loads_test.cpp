// Tests of the LBODY_LOADS module. Echo lines by hand from the edit descriptors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/env_modules.hpp"
#include "modules/env_test_util.hpp"

namespace zeview::modules {
namespace {

using test::ReadResult;

// Exercises the LBODY_LOADS lifting-body module. Blocks are read into numbered body entries,
// echoed and read back into a fresh state, then checked, mirrored, shifted, scaled and
// transformed, with each test starting from INITLBODY_LOADS. read_lbody_loads returns the status
// with the number of bodies stored, and body gives one-based access to those entries. A block has
// five records: the reference point, the component list, the force-entry list, the mass data or
// weight stations, and five options. A read may stop early, leaving the later records at their
// defaults.
ReadResult read_lbody_loads(std::string_view text, int ship = 1, int limchk = 1) {
    return test::read_entry(READLBODY_LOADS, text, ship, limchk);
}
// k is one-based, so body(1) is element 0.
const LiftingBody& body(int k) { return lbody_loads_data().body[static_cast<std::size_t>(k - 1)]; }

TEST(LBODY_LOADS, FiveLineBlockEchoAndRoundTrip) {
    INITLBODY_LOADS();
    // Each count leads its list: NCLBDY 2 with indices 3 and 4, NFLBDY 0 with no indices, NMLBDY
    // 0, then the five options.
    ASSERT_EQ(read_lbody_loads("0 0 0\n2 3 4\n0\n0\n1 0 0 0 0\n"), (ReadResult{0, 1}));
    EXPECT_EQ(body(1).NCLBDY, 2);
    EXPECT_EQ(body(1).KCLBDY[1], 4);
    EXPECT_EQ(body(1).NFLBDY, 0);
    const std::string text = test::echo_text(ECHOLBODY_LOADS, 0, 1, 1);
    // An empty force list still echoes its blank continuation line.
    EXPECT_EQ(text,
              "\n$LBODY_LOADS:\n!Lifting body loads calculation module    1\n"
              "!LBODY_LOADS01 R0LBDY - reference point for forces, moments, motion\n"
              "   0.00000       0.00000       0.00000    \n"
              "!LBODY_LOADS02 NCLBDY - Number of input geometry components for lifting body\n     2\n"
              "!LBODY_LOADS02 (cont) KCLBDY - Indices of input geometry components\n     3     4\n"
              "!LBODY_LOADS03 NFLBDY - Number of FIN or external force entries for lifting body\n     0\n"
              "!LBODY_LOADS03 (cont) KFLBDY - Indices of FIN or external force entries\n\n"
              "!LBODY_LOADS04 NMLBDY - Number of weight station (AMS) entries for lifting body\n     0\n"
              "!LBODY_LOADS05 LBDY_OPTS - Misc. lifting body loads calculation options\n"
              "     1     0     0     0     0\n");
    const LiftingBody before = body(1);
    EXPECT_EQ(test::read_back_fresh(text), "");
    EXPECT_TRUE(body(1) == before);
}

TEST(LBODY_LOADS, MassDataAndStationsReadBack) {
    // NMLBDY -1 is followed by the mass, the centre and three inertias, which may run across
    // several lines. A positive NMLBDY is followed by that many station indices.
    const std::string blocks[] = {
        "10 0 -2\n3, 1 2 -3\n2 5 6\n-1 2.5e5\n12 0 1\n1e6 2e7 2e7\n1 1 2 0 1\n",
        "10 0 -2\n1 1\n0\n2\n7 9\n2 0 1 7 2\n",
    };
    for (const std::string& b : blocks) {
        SCOPED_TRACE(b);
        INITLBODY_LOADS();
        ASSERT_EQ(read_lbody_loads(b), (ReadResult{0, 1}));
        const LiftingBody before = body(1);
        EXPECT_EQ(test::read_back_fresh(test::echo_text(ECHOLBODY_LOADS, 0, 1, 0)), "");
        EXPECT_TRUE(body(1) == before);
    }
    // The loop ended on the second block, whose stations are 7 and 9.
    EXPECT_EQ(body(1).KMLBDY[1], 9);
    INITLBODY_LOADS();
    ASSERT_EQ(read_lbody_loads(blocks[0]).status, 0);
    EXPECT_EQ(body(1).NMLBDY, -1);
    EXPECT_EQ(body(1).MASSLBDY, 2.5e5f);
    EXPECT_EQ(body(1).RMASSLBDY_INERTIA[2], 2e7f);
}

TEST(LBODY_LOADS, EmptyBlockAndStatuses) {
    INITLBODY_LOADS();
    // An empty block is still counted and keeps the default first option of 1.
    EXPECT_EQ(read_lbody_loads(""), (ReadResult{0, 1}));
    EXPECT_EQ(body(1).LBDY_OPTS[0], 1);
    // A bad index fails record 2, but the body is still counted.
    EXPECT_EQ(read_lbody_loads("0 0 0\n2 x\n"), (ReadResult{2, 2}));
    EXPECT_EQ(read_lbody_loads("0 0 0\n0\n0\n-1 1\n1 1 1\n"), (ReadResult{0, 3}));  // ends inside record 4
    // Blocks for ship 2 are not stored, so the count stays at 3.
    EXPECT_EQ(read_lbody_loads("0 0 0\n", 2), (ReadResult{0, 0}));
    EXPECT_EQ(lbody_loads_data().count, 3);
    EXPECT_EQ(test::echo_text(ECHOLBODY_LOADS, 0, 2, 1), "WRN??? - Module LBODY_LOADS ignored in input file for ship    2\n");
}

// A list of 120 indices keeps its 100 stored entries, the last holding the 120th value.
TEST(LBODY_LOADS, LongListKeepsItsHundredEntries) {
    std::string list = "120";
    for (int i = 1; i <= 120; ++i) list += " " + std::to_string(i);
    INITLBODY_LOADS();
    core::UnitCapture console(6);
    // Only 100 indices fit, so the read reports DIMENSION_ERROR and keeps NCLBDY at 100. Indices
    // past the 99th overwrite the last slot, which ends holding 120.
    EXPECT_EQ(read_lbody_loads("0 0 0\n" + list + "\n"), (ReadResult{DIMENSION_ERROR, 1}));
    EXPECT_EQ(console.text(), " ERRLBODY_LOADS01 - Too many components defined: NCLBDY=  120\n"
                              "                   for LBODY_LOADS module    1\n"
                              "          Only MXNLBDY=  100 are allowed\n");
    EXPECT_EQ(body(1).NCLBDY, 100);
    EXPECT_EQ(body(1).KCLBDY[98], 99);
    EXPECT_EQ(body(1).KCLBDY[99], 120);
    const std::string text = test::echo_text(ECHOLBODY_LOADS, 0, 1, 1);
    // The echo prints the clamped list, which ends 97 98 99 120.
    EXPECT_NE(text.find("    97    98    99   120\n"), std::string::npos);
}

TEST(LBODY_LOADS, Checks) {
    struct Case {
        std::string block;
        std::string out;
        int errors;
    };
    const std::string mod = "                   for LBODY_LOADS module    1\n";
    // Option 3 set to 2 needs mass data, so NMLBDY 0 is an error while -1 or a station list
    // passes. Option 3 or option 5 set to 3 is invalid. The list 5 5 5 0 gives three duplicate
    // lines and one line for index 0. A negative count is an error.
    const Case cases[] = {
        {"0 0 0\n0\n0\n0\n1 0 2 0 0\n",
         "ERRLBODY_LOADS11 - Invalid value for lifting body option LBDY_OPTS(3)=    2\n" + mod +
             "          Cannot reference force/moment to body mass center if mass data not specified\n", 1},
        {"0 0 0\n0\n0\n-1\n1 0 2 0 0\n", "", 0},
        {"0 0 0\n0\n0\n1 4\n1 0 2 7 0\n", "", 0},
        {"0 0 0\n0\n0\n0\n1 0 3 0 3\n",
         "ERRLBODY_LOADS11 - Invalid value for lifting body option LBDY_OPTS(3)=    3\n" + mod +
             "ERRLBODY_LOADS11 - Invalid value for lifting body option LBDY_OPTS(5)=    3\n" + mod, 2},
        {"0 0 0\n4 5 5 5 0\n",
         "ERRLBODY_LOADS03 - Duplicate index in lifting body component list (KCLBDY):    5\n" + mod +
             "ERRLBODY_LOADS03 - Duplicate index in lifting body component list (KCLBDY):    5\n" + mod +
             "ERRLBODY_LOADS03 - Duplicate index in lifting body component list (KCLBDY):    5\n" + mod +
             "ERRLBODY_LOADS04 - Invalid index in lifting body component list (KCLBDY):    0\n" + mod, 4},
        {"0 0 0\n-1\n",
         "ERRLBODY_LOADS02 - Invalid number of lifting body components:\n"
         "                   NCLBDY=   -1\n" + mod + "                   Cannot be negative\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        INITLBODY_LOADS();
        // Every block reads cleanly, so only the check reports.
        ASSERT_EQ(read_lbody_loads(c.block).status, 0);
        int nerr = 0;
        EXPECT_EQ(test::check_text(CHKLBODY_LOADS, nerr), c.out);
        EXPECT_EQ(nerr, c.errors);
    }
}

TEST(LBODY_LOADS, Reflect) {
    INITLBODY_LOADS();
    // Component 3 and the negative entry -12 go in. mirror maps element 2, which is component 3,
    // to 13.
    ASSERT_EQ(read_lbody_loads("0 0 0\n2 3 -12\n").status, 0);
    std::vector<int> mirror(10, 0);
    mirror[2] = 13;
    int ierr = 0;
    RFLCTLBODY_LOADS(6, 10, mirror, ierr);
    EXPECT_EQ(ierr, 0);
    // The negative entry is kept as 12 with nothing added for it, and component 3's mirror 13 is
    // appended, giving three entries.
    EXPECT_EQ(body(1).NCLBDY, 3);
    EXPECT_EQ(body(1).KCLBDY[0], 3);
    EXPECT_EQ(body(1).KCLBDY[1], 12);
    EXPECT_EQ(body(1).KCLBDY[2], 13);
    INITLBODY_LOADS();
    ASSERT_EQ(read_lbody_loads("0 0 0\n1 0\n").status, 0);
    core::UnitCapture console(6);
    // Index 0 lies outside the 10 components, so ierr becomes 1 and the console explains why.
    RFLCTLBODY_LOADS(6, 10, mirror, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(console.text(), "ERRLBODY_LOADS04 - Invalid index in lifting body component list (KCLBDY):    0\n"
                              "                   for LBODY_LOADS module    1\n"
                              "                   But input configuration only has   10 components\n");
}

// Scaled by L, rho L**3 and rho L**5; SI and feet/slugs agree; moved and shifted.
TEST(LBODY_LOADS, ScaleMoveAndShift) {
    INITLBODY_LOADS();
    ASSERT_EQ(read_lbody_loads("60 0 -2\n0\n0\n-1 2.5e5 62 0 -1 1e6 2e7 2e7\n").status, 0);
    // Shifting subtracts the vector: 60 - 10 = 50 and 62 - 10 = 52.
    SHFTLBODY_LOADS({10.0f, 0.0f, 0.0f});
    EXPECT_EQ(body(1).R0LBDY[0], 50.0f);
    EXPECT_EQ(body(1).RMASSLBDY_CENTRE[0], 52.0f);
    // Lengths are divided by L, the mass by rho L**3 = 1.025e9 and the inertia by rho L**5 =
    // 1.025e13.
    NDIMLBODY_LOADS(0, 1025.0f, 9.81f, 100.0f, 57.29578f, 57.29578f);
    const LiftingBody si = body(1);
    EXPECT_FLOAT_EQ(si.R0LBDY[0], 0.5f);
    EXPECT_FLOAT_EQ(si.MASSLBDY, 2.5e5f / 1.025e9f);
    EXPECT_FLOAT_EQ(si.RMASSLBDY_INERTIA[1], 2e7f / 1.025e13f);
    // 2.5e5 kg = 17130.44 slug (14.593903 kg per slug); 1e6 kg m**2 = 737562.1 slug ft**2.
    INITLBODY_LOADS();
    // The feet block is not shifted, so its 164.04199 ft equals the shifted 50 m of the SI run.
    ASSERT_EQ(read_lbody_loads("164.04199 0 -6.5616798\n0\n0\n-1 17130.44 170.60367 0 -3.2808399 737562.1 1.4751242e7 1.4751242e7\n")
                  .status,
              0);
    NDIMLBODY_LOADS(0, 1025.0f * 0.0019403203f, 9.81f / 0.3048f, 100.0f / 0.3048f, 57.29578f, 57.29578f);
    EXPECT_NEAR(body(1).MASSLBDY, si.MASSLBDY, 2e-5f * si.MASSLBDY);
    EXPECT_NEAR(body(1).RMASSLBDY_INERTIA[0], si.RMASSLBDY_INERTIA[0], 2e-5f * si.RMASSLBDY_INERTIA[0]);
    // -6.5616798 ft over 328.08399 ft gives -0.02.
    EXPECT_NEAR(body(1).R0LBDY[2], -0.02f, 1e-7f);
    ShipVectors s1{}, s2{};
    ShipRotations r{};
    r[0] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    s1[0] = {-0.5f, 0, 0};
    // With an identity rotation the ship vector is added: 0.5 + (-0.5) = 0.
    TRNLBODY_LOADS(s1, r, s2);
    EXPECT_NEAR(body(1).R0LBDY[0], 0.0f, 1e-6f);
}

}  // namespace
}  // namespace zeview::modules
