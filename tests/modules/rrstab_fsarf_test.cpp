// Tests of the roll-stabilisation modules $RRSTAB: (rudder gains per ship) and $FSARF:
// (force-specified anti-rolling fin), and of the values the autopilot data hand them.
// Echo lines by hand from the edit descriptors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "modules/system.hpp"
#include "modules/system_test_util.hpp"

namespace zeview::modules {
namespace {

using test::read_block;

// Module names as the test helpers take them; read_block, echo_of and check_of find the module by
// this name.
constexpr std::string_view R = "RRSTAB";
constexpr std::string_view F = "FSARF";

// Reading the echo back must rebuild the same record, also when only the first gain was given and
// the second keeps its reset value.
TEST(RRSTAB, EchoLinesAndRoundTrip) {
    INITRRSTAB();
    ASSERT_EQ(read_block(R, "0.5\n2\n").status, 0);
    // Each gain is echoed on its own line after its label, 0.5 as "  0.500000    " and 2 as "
    // 2.00000    ", so the text must match the edit descriptor character for character.
    const std::string echo = "\n$RRSTAB:\n!Rudder roll stabilization input module\n"
                             "!RRSTAB01 RRSTABGAIN1 - deflection per roll velocity\n  0.500000    \n"
                             "!RRSTAB02 RRSTABGAIN2 - deflection per roll angle\n   2.00000    \n";
    EXPECT_EQ(test::echo_of(R, 0), echo);
    EXPECT_EQ(test::echo_of(R, 1, 1, 1), echo);  // both sets together whatever the status
    // Status -1 stops the echo after the module header, before either data set.
    EXPECT_EQ(test::echo_of(R, -1, 1, 1), "\n$RRSTAB:\n!Rudder roll stabilization input module\n");
    test::expect_echo_reads_back(R, rrstab_data);
    INITRRSTAB();
    // One record only: the block ends before data set 2, which is still read back as the reset
    // zero.
    ASSERT_EQ(read_block(R, "-1.25E-02\n").status, 0);
    test::expect_echo_reads_back(R, rrstab_data);
}

TEST(RRSTAB, StatusesPerShip) {
    struct Case {
        std::string block;
        int status;
        float g1, g2;
    };
    // Each gain comes from its own record. Extra values on a record are dropped, so 0.5 7 gives
    // gains 0.5 and 0. A comma separates values, so 1, 2 then 3 gives 1 and 3. The status is the
    // number of the data set that failed to read, and it is 1 also for an empty block. Whatever
    // the status, the block counts for ship 1 and marks it present.
    for (const Case& c : std::vector<Case>{{"", 1, 0, 0}, {"x\n", 1, 0, 0}, {"0.5\n", 0, 0.5f, 0},
                                           {"0.5 7\n", 0, 0.5f, 0}, {"0.5\ny\n", 2, 0.5f, 0}, {"1, 2\n3\n", 0, 1, 3}}) {
        SCOPED_TRACE(c.block);
        INITRRSTAB();
        EXPECT_EQ(read_block(R, c.block).status, c.status);
        EXPECT_EQ(rrstab_data().RRSTABGAIN[0][0], c.g1);
        EXPECT_EQ(rrstab_data().RRSTABGAIN[0][1], c.g2);
        EXPECT_EQ(rrstab_data().count[0], 1);
        EXPECT_TRUE(rrstab_data().present[0]);
    }
    INITRRSTAB();
    ASSERT_EQ(read_block(R, "1\n2\n").status, 0);
    // A second block for the same ship returns GIVEN_TWICE, yet its values still replace the first
    // ones.
    EXPECT_EQ(read_block(R, "3\n4\n").status, GIVEN_TWICE);
    EXPECT_EQ(rrstab_data().RRSTABGAIN[0], (std::array<float, 2>{3, 4}));

    // Ship 2 alone: ship 1 is neither echoed nor checked.
    INITRRSTAB();
    // The third argument is the ship number, and count holds one entry per ship, so ships 2 and 3
    // give {0, 1, 1}. Ship 1 has no block and so no echo. The check reports one error, for ship
    // 2's two zero gains, while ship 3's gains 1 and 0 pass.
    ASSERT_EQ(read_block(R, "0\n0\n", 2).status, 0);
    EXPECT_EQ(read_block(R, "1\n", 3).status, 0);
    EXPECT_EQ(rrstab_data().count, (std::array<int, 3>{0, 1, 1}));
    EXPECT_EQ(test::echo_of(R, 0, 1), "");
    EXPECT_NE(test::echo_of(R, 0, 2).find("   0.00000    \n"), std::string::npos);
    int nerr = 0;
    EXPECT_EQ(test::check_of(R, nerr), "ERRRRSATB?? - Invalid gains RRSTABGAIN - cannot be zero\n");
    EXPECT_EQ(nerr, 1);
    EXPECT_EQ(read_block(R, "1\n", 4).status, 0);  // no slot for a fourth ship
    EXPECT_EQ(test::echo_of(R, 0, 4), "");
}

TEST(RRSTAB, CheckAndNonDimensionalGains) {
    struct Case {
        std::string block;
        int errors;
    };
    // Only two zero gains are an error: a zero first gain with a non-zero second passes, and so
    // does 0.1 with the second left at zero.
    for (const Case& c : std::vector<Case>{{"0\n0\n", 1}, {"0\n", 1}, {"0\n3\n", 0}, {"0.1\n", 0}}) {
        SCOPED_TRACE(c.block);
        INITRRSTAB();
        ASSERT_EQ(read_block(R, c.block).status, 0);
        int nerr = 0;
        test::check_of(R, nerr);
        EXPECT_EQ(nerr, c.errors);
    }
    INITRRSTAB();
    ASSERT_EQ(read_block(R, "0.5\n2\n").status, 0);
    // The arguments are the 0-based ship index, density, gravity, length, angle unit and degrees
    // per radian. The first gain, per roll velocity, is multiplied by sqrt(g/L): 0.5 times
    // sqrt(9.81/100) gives 0.1566. The second gain, per roll angle, is left as it is, and ship
    // index 1 is not touched.
    NDIMRRSTAB(0, 1025.0f, 9.81f, 100.0f, 1.0f, 57.29578f);
    EXPECT_FLOAT_EQ(rrstab_data().RRSTABGAIN[0][0], 0.5f * 0.31320919f);  // sqrt(0.0981)
    EXPECT_EQ(rrstab_data().RRSTABGAIN[0][1], 2.0f);
    EXPECT_EQ(rrstab_data().RRSTABGAIN[1][0], 0.0f);

    // The same gains in another system of units.
    using U = test::OtherUnits;
    INITRRSTAB();
    // The first gain is written in the other units by multiplying it with the helper's factor for
    // its dimension and formatting it with g16.9. Scaling by the other units' density, gravity,
    // length and angle must then land on the same non-dimensional gain.
    ASSERT_EQ(read_block(R, core::fmt("(g16.9)", 0.5 * U::factor({0, 0, 1, 0})) + "\n2\n").status, 0);
    NDIMRRSTAB(0, U::rho(), U::g(), U::len(), U::ang(), 57.29578f);
    // The expected value takes the SI counterpart of these units to have g = 9.80665 and L = 100.
    EXPECT_NEAR(rrstab_data().RRSTABGAIN[0][0], 0.5 * std::sqrt(9.80665 / 100.0), 1e-6);
    EXPECT_EQ(rrstab_data().RRSTABGAIN[0][1], 2.0f);
}

// The autopilot link writes the first gain and marks ship 1 present without counting a block, so
// neither echo nor check sees ship 1. NDIMRRSTAB still scales the gain the link wrote: 0.4 becomes
// 0.4 times sqrt(9.81/100).
TEST(RRSTAB, GainOfTheAutopilotData) {
    INITRRSTAB();
    config::APLT_DATA a;
    a.RRSTABGAIN1 = 0.4f;
    ASSERT_NE(config::input_module_links().rrstab_from_autopilot, nullptr);
    config::input_module_links().rrstab_from_autopilot(a);
    EXPECT_TRUE(rrstab_data().present[0]);
    EXPECT_EQ(rrstab_data().count[0], 0);
    EXPECT_EQ(test::echo_of(R, 0), "");  // no block read
    int nerr = 0;
    EXPECT_EQ(test::check_of(R, nerr), "");
    NDIMRRSTAB(0, 1025.0f, 9.81f, 100.0f, 1.0f, 57.29578f);
    EXPECT_FLOAT_EQ(rrstab_data().RRSTABGAIN[0][0], 0.4f * 0.31320919f);
}

// Data set 1 of FSARF holds FSARFGAIN, FLIMIT0 and ULIMIT0 on one record.
const std::string FIN = "1.0 100.0 2.0\n";

// The echo stops after the data set named by the status: status 2 gives the header with sets 1 and
// 2, and status 1 gives set 1 only. For ship 2 only a warning is written. Round trips are checked
// with all three sets, and again with sets 2 and 3 left at their defaults.
TEST(FSARF, EchoLinesAndRoundTrip) {
    INITFSARF();
    ASSERT_EQ(read_block(F, FIN + "1 -2 3\n0.5 0.25 1\n").status, 0);
    const std::string head = "\n$FSARF:\n!Force-specified anti-rolling fin input module\n"
                             "!FSARF01 FSARFGAIN, FLIMIT0, ULIMIT0 - gain and force limit for\n"
                             "!          force specified anti-rolling fins\n"
                             "   1.00000       100.000       2.00000    \n";
    const std::string set2 = "!FSARF02 XARFIN() - fin location\n   1.00000      -2.00000       3.00000    \n";
    const std::string set3 = "!FSARF03 FARFIN() - fin force vector\n  0.500000      0.250000       1.00000    \n";
    EXPECT_EQ(test::echo_of(F, 0), head + set2 + set3);
    EXPECT_EQ(test::echo_of(F, 2, 1, 1), head + set2);
    EXPECT_EQ(test::echo_of(F, 1, 1, 1), head);
    EXPECT_EQ(test::echo_of(F, 0, 2), "WRN??? - Module FSARF ignored in input file for ship    2\n");
    test::expect_echo_reads_back(F, fsarf_data);
    for (const std::string& b : {FIN, FIN + "1 2 3\n"}) {
        INITFSARF();
        ASSERT_EQ(read_block(F, b).status, 0);
        test::expect_echo_reads_back(F, fsarf_data);
    }
}

TEST(FSARF, StatusesAndDefaults) {
    struct Case {
        std::string block;
        int status;
    };
    // Data set 1 needs three values but may spread them over records, so 1, 2, 3 on three lines
    // reads, while a short or bad record 1 gives status 1. A bad record 2 or 3 gives its set
    // number, yet a short record 2 at the end of the block still reads with status 0. The block
    // marks the fin present in every case.
    for (const Case& c : std::vector<Case>{{"", 1}, {"1 2\n", 1}, {"1 x 2\n", 1}, {"1\n2\n3\n", 0}, {FIN, 0},
                                           {FIN + "x\n", 2}, {FIN + "1 2\n", 0}, {FIN + "1 2 3\nq\n", 3}}) {
        SCOPED_TRACE(c.block);
        INITFSARF();
        EXPECT_EQ(read_block(F, c.block).status, c.status);
        EXPECT_TRUE(fsarf_data().present);
    }
    INITFSARF();
    ASSERT_EQ(read_block(F, FIN).status, 0);
    // With only set 1 read, the location and the force vector keep their defaults {0, 0.1, -0.1}
    // and {0, 1, 1}.
    EXPECT_EQ(fsarf_data().XARFIN, (Vec3{0.0f, 0.1f, -0.1f}));
    EXPECT_EQ(fsarf_data().FARFIN, (Vec3{0.0f, 1.0f, 1.0f}));
    // A second block returns GIVEN_TWICE and still overwrites the gain, here with 3.
    EXPECT_EQ(read_block(F, "3 4 5\n").status, GIVEN_TWICE);
    EXPECT_EQ(fsarf_data().FSARFGAIN, 3.0f);
    // With unit scales, NDIMFSARF brings the force vector to unit length: {0, 1, 1} over sqrt(2)
    // gives 0.70710678 for both non-zero parts.
    NDIMFSARF(0, 1.0f, 1.0f, 1.0f, 1.0f, 57.29578f);
    EXPECT_FLOAT_EQ(fsarf_data().FARFIN[1], 0.70710678f);
    EXPECT_FLOAT_EQ(fsarf_data().FARFIN[2], 0.70710678f);
    INITFSARF();
    // Only ship 1 carries a fin: a block for ship 2 returns 0 but leaves the record unset and
    // uncounted.
    EXPECT_EQ(read_block(F, FIN, 2).status, 0);  // a later ship's block is not read
    EXPECT_FALSE(fsarf_data().present);
    EXPECT_EQ(fsarf_data().count, 0);
}

TEST(FSARF, Check) {
    struct Case {
        std::string block;
        std::string out;
    };
    const std::string limit = "ERRFSARF?? - Invalid force limit FLIMIT0 - must be positive\n";
    const std::string gain = "ERRFSARF?? - Invalid gain FSARFGAIN - cannot be zero\n";
    const std::string speed = "ERRFSARF?? - Invalid reference speed ULIMIT0 - must be positive\n";
    // The errors come in a fixed order: force limit, gain, reference speed. FLIMIT0 and ULIMIT0
    // must be above zero and FSARFGAIN must not be zero, so a gain of -1 passes while -5 and -1
    // for the limit and the speed do not.
    for (const Case& c : std::vector<Case>{{FIN, ""}, {"0 0 1\n", limit + gain}, {"1 100 0\n", speed},
                                           {"-1 -5 -1\n", limit + speed}, {"0 0 0\n", limit + gain + speed}}) {
        SCOPED_TRACE(c.block);
        INITFSARF();
        ASSERT_EQ(read_block(F, c.block).status, 0);
        int nerr = 0;
        EXPECT_EQ(test::check_of(F, nerr), c.out);
        int n = 0;
        // nerr must grow by one for each ERR line written, so the expected count is taken from the
        // expected text.
        for (std::size_t p = c.out.find("ERR"); p != std::string::npos; p = c.out.find("ERR", p + 1)) ++n;
        EXPECT_EQ(nerr, n);
    }
    // Without any block the check writes nothing.
    INITFSARF();
    int nerr = 0;
    EXPECT_EQ(test::check_of(F, nerr), "");
}

TEST(FSARF, NonDimensionalValuesAndAxes) {
    using U = test::OtherUnits;
    using test::Dim;
    // There is one dimension per value of data sets 1 and 2: gain, force limit, reference speed
    // and the three coordinates of the fin location.
    const std::vector<Dim> dims = {{1, 1, -1, 0}, test::FORCE, test::SPEED, test::LENGTH, test::LENGTH, test::LENGTH};
    // Builds a block with values 1.5 to 6.5, each multiplied by its dimension's factor when the
    // other units are wanted. A line break after the third and the sixth value ends sets 1 and 2,
    // and the force vector {0, 3, 4} follows as set 3.
    auto block = [&](bool other) {
        std::string b;
        for (std::size_t i = 0; i < dims.size(); ++i) {
            b += core::fmt("(1x,g16.9)", (1.5 + static_cast<double>(i)) * (other ? U::factor(dims[i]) : 1.0));
            if (i == 2 || i == 5) b += "\n";
        }
        return b + "0 3 4\n";
    };
    INITFSARF();
    ASSERT_EQ(read_block(F, block(false)).status, 0);
    NDIMFSARF(0, U::rho_si, U::g_si, U::len_si, U::ang_si, 57.29578f);
    // The SI record is copied before INITFSARF resets it, so the other-unit result can be compared
    // with it.
    const FSARF_DATA si = fsarf_data();
    INITFSARF();
    ASSERT_EQ(read_block(F, block(true)).status, 0);
    NDIMFSARF(0, U::rho(), U::g(), U::len(), U::ang(), 57.29578f);
    const FSARF_DATA& o = fsarf_data();
    const float got[] = {o.FSARFGAIN, o.FLIMIT0, o.ULIMIT0, o.XARFIN[0], o.XARFIN[1], o.XARFIN[2]};
    const float want[] = {si.FSARFGAIN, si.FLIMIT0, si.ULIMIT0, si.XARFIN[0], si.XARFIN[1], si.XARFIN[2]};
    // Each scaled value must agree to a relative 2e-6, and the stream output names the index k
    // that failed.
    for (std::size_t k = 0; k < std::size(got); ++k) EXPECT_NEAR(got[k], want[k], 2e-6 * std::fabs(want[k])) << k;
    // The force scale is rho g L^3 with L = 100: 1025 times 9.80665 times 1e6. The gain 1.5 is
    // expected as 1.5 times sqrt(g/L) over this force. The x location 4.5 over 100 gives 0.045,
    // and the force vector {0, 3, 4} over its length 5 gives {0, 0.6, 0.8}.
    const double F0 = 1025.0 * 9.80665 * 1.0e6;
    EXPECT_NEAR(si.FSARFGAIN, 1.5 * std::sqrt(9.80665 / 100.0) / F0, 1e-6 * si.FSARFGAIN);
    EXPECT_FLOAT_EQ(si.XARFIN[0], 0.045f);
    EXPECT_EQ(si.FARFIN, (Vec3{0.0f, 0.6f, 0.8f}));

    // A zero force vector stays as it is; the transform moves the point, turns the vector.
    INITFSARF();
    ASSERT_EQ(read_block(F, FIN + "1 2 3\n0 0 0\n").status, 0);
    NDIMFSARF(0, 1.0f, 1.0f, 1.0f, 1.0f, 57.29578f);
    // NDIMFSARF leaves a zero force vector at zero rather than scaling it to unit length.
    EXPECT_EQ(fsarf_data().FARFIN, (Vec3{0, 0, 0}));
    fsarf_data().FARFIN = {1, 0, 0};
    ShipVectors off{}, tra{};
    ShipRotations rot{};
    off[0] = {1, 1, 1};
    tra[0] = {0, 0, 10};
    rot[0] = {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};  // columns: a quarter turn about z
    // TRNFSARF adds the offset to the location, turns it by the matrix whose inner triples are its
    // columns, and adds the translation. So {1, 2, 3} plus {1, 1, 1} is {2, 3, 4}, which turns to
    // {3, -2, 4} and then becomes {3, -2, 14}. The force vector is only turned, {1, 0, 0} to {0,
    // -1, 0}.
    TRNFSARF(off, rot, tra);
    EXPECT_EQ(fsarf_data().XARFIN, (Vec3{3, -2, 14}));
    EXPECT_EQ(fsarf_data().FARFIN, (Vec3{0, -1, 0}));
}

// The fin from the autopilot data is present but not counted, so it is neither echoed nor checked.
// With a length scale of 2, NDIMFSARF halves the location to {0.5, 1, 1.5} and turns the force {0,
// 0, 2} into the unit vector {0, 0, 1}.
TEST(FSARF, FinOfTheAutopilotData) {
    INITFSARF();
    config::APLT_DATA a;
    a.FSARFGAIN = 2;
    a.FLIMIT0 = 50;
    a.ULIMIT0 = 3;
    a.XARFIN = {1, 2, 3};
    a.FARFIN = {0, 0, 2};
    ASSERT_NE(config::input_module_links().fsarf_from_autopilot, nullptr);
    config::input_module_links().fsarf_from_autopilot(a);
    EXPECT_TRUE(fsarf_data().present);
    EXPECT_EQ(fsarf_data().count, 0);
    EXPECT_EQ(test::echo_of(F, 0), "");
    int nerr = 0;
    EXPECT_EQ(test::check_of(F, nerr), "");
    NDIMFSARF(0, 1.0f, 1.0f, 2.0f, 1.0f, 57.29578f);
    EXPECT_EQ(fsarf_data().XARFIN, (Vec3{0.5f, 1.0f, 1.5f}));
    EXPECT_EQ(fsarf_data().FARFIN, (Vec3{0, 0, 1}));
}

}  // namespace
}  // namespace zeview::modules
