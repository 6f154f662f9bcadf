// Tests of the $IMC: module (the vacuum-mooring controller). Echo lines by hand from the
// edit descriptors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "modules/system.hpp"
#include "modules/system_test_util.hpp"

namespace zeview::modules {
namespace {

using test::read_block;

// Module name shared by the read, echo and check calls in this file.
constexpr std::string_view MODULE_IMC = "IMC";

TEST(IMC, EchoReadsBackAsTheSameController) {
    struct Case {
        const char* what;
        std::string block;
    };
    // The positive-count blocks give units, then x weights, then y weights, then the gains. A
    // negative count gives units, then a six-value force table per unit in place of the weights. A
    // count of 0 goes straight to the gains.
    const Case cases[] = {
        {"empty block", ""},
        {"weights", "2\n3 4\n1 0.5\n2 0.25\n10 20 30\n1 2 3\n4 5 6\n7 8\n9 10\n11 12\n1.5 2.5\n3.5 4.5\n"},
        {"a force table", "-2\n3 4\n1 2 3 4 5 6\n7 8 9 10 11 12\n10 20 30\n1 2 3\n4 5 6\n7 8\n9 10\n11 12\n1 2\n3 4\n"},
        {"ends after the proportional gains", "1\n5\n2\n2\n10 20 30\n"},
        {"no units", "0\n10 20 30\n1 2 3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        INITIMC();
        EXPECT_EQ(read_block(MODULE_IMC, c.block).status, 0);
        test::expect_echo_reads_back(MODULE_IMC, imc_data);
    }
}

TEST(IMC, EchoLines) {
    INITIMC();
    // One unit, 7, with a force table and only proportional gains.
    ASSERT_EQ(read_block(MODULE_IMC, "-1\n7\n1 2 3 4 5 6\n10 20 30\n").status, 0);
    const std::string head = "\n$IMC:\n!Vacuum mooring integrated controller input module\n!IMC01 IMC_NUNITS\n    -1\n";
    // A negative count echoes the table under IMC03 and writes no weight lines. The gains that
    // were not given echo as 0.
    const std::string rest = "!IMC02 IMC_UNITS\n     7\n!IMC03 IMC_TPLUS\n"
                             "   1.00000       2.00000       3.00000    \n   4.00000       5.00000       6.00000    \n"
                             "!IMC05 IMC_CPX IMC_CPY IMC_CPT\n   10.0000       20.0000       30.0000    \n"
                             "!IMC06 IMC_CDX IMC_CDY IMC_CDT\n   0.00000       0.00000       0.00000    \n"
                             "!IMC07 IMC_CIX IMC_CIY IMC_CIT\n   0.00000       0.00000       0.00000    \n"
                             "!IMC08 (Roll Control)  IMC_KDX IMC_KDY\n   0.00000       0.00000    \n"
                             "!IMC09 (Roll Control)  IMC_KVX IMC_KVY\n   0.00000       0.00000    \n"
                             "!IMC10 (Roll Control)  IMC_KAX IMC_KAY\n   0.00000       0.00000    \n"
                             "!IMC10 (Roll Control)  IMC_TPLUSR\n   0.00000       0.00000    \n";
    EXPECT_EQ(test::echo_of(MODULE_IMC, 0, 1, 1), head + rest);
    // With status 1 only the unit count line is written.
    EXPECT_EQ(test::echo_of(MODULE_IMC, 1, 1, 1), head);
    // For ship 2 the warning adds a second line saying that only the first ship may use the
    // module.
    EXPECT_EQ(test::echo_of(MODULE_IMC, 0, 2, 1),
              "WRNIMC02 - Module IMC ignored in input file for ship    2\nOnly the first ship can use a IMC\n");
    INITIMC();
    // With instance 0 nothing is written.
    EXPECT_EQ(test::echo_of(MODULE_IMC, 0, 1, 0), "");
}

TEST(IMC, ReadStatusesAndMessages) {
    struct Case {
        const char* what;
        std::string block;
        int status;
        std::string console;
    };
    // A count of -21 reports 21, because the limit applies to the absolute count. A status names
    // the failing set: 2 the units, 3 the table, 4 the y weights, 10 the KA gains, and 11 the roll
    // table, even with a count of 0.
    const Case cases[] = {
        {"bad count", "x\n", 1, ""},
        {"21 units", "21\n", DIMENSION_ERROR, "ERRIMC01: IMC Module units specified:    21\nMaximum units is MXCABL =   20\n"},
        {"-21 units", "-21\n1 2\n", DIMENSION_ERROR,
         "ERRIMC01: IMC Module units specified:    21\nMaximum units is MXCABL =   20\n"},
        {"bad unit", "2\n1 x\n", 2, ""},
        {"bad table", "-1\n1\n1 2 3 4 5 q\n", 3, ""},
        {"bad y weight", "1\n1\n1\nq\n", 4, ""},
        {"bad roll gain", "0\n1 2 3\n1 2 3\n1 2 3\n1 2\n1 2\n1 z\n", 10, ""},
        {"bad roll table", "1\n1\n1\n1\n1 2 3\n1 2 3\n1 2 3\n1 2\n1 2\n1 2\n1 z\n", 11, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        INITIMC();
        const test::ReadOutcome r = read_block(MODULE_IMC, c.block);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.console, c.console);
        // Even after a failed read the unit count never exceeds MXIMCUNITS.
        EXPECT_LE(imc_data().IMC_NUNITS, MXIMCUNITS);
    }
    // A table of -2 units: one read of 12 values, no y weights.
    INITIMC();
    // Units 1 and 2, then twelve table values over four lines. IMC_TPLUS holds two Vec3 per unit,
    // so slot 3 is the second triple of unit 2.
    ASSERT_EQ(read_block(MODULE_IMC, "-2\n1 2\n1 2 3\n4 5 6\n7 8 9\n10 11 12\n100 200 300\n").status, 0);
    EXPECT_TRUE(imc_data().IMC_USE_TPLUS);
    EXPECT_EQ(imc_data().IMC_NUNITS, 2);
    EXPECT_EQ(imc_data().IMC_TPLUS[3], (Vec3{10.0f, 11.0f, 12.0f}));
    EXPECT_EQ(imc_data().IMC_CPT, 300.0f);
    // No y weights are read, so the first y weight keeps 1.
    EXPECT_EQ(imc_data().IMC_WEIGHTY[0], 1.0f);
    // A second block is not read.
    const test::ReadOutcome second = read_block(MODULE_IMC, "1\n5\n");
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.console, "WRNIMC01: Only one IMC module is allowed\nInput IMC Module #    2\n is not used\n");
    EXPECT_EQ(imc_data().IMC_NUNITS, 2);
    // A block that ends after the proportional gains keeps the earlier roll table.
    INITIMC();
    // This value survives the second INITIMC and the short block below, while the unread CDX is 0.
    imc_data().IMC_TPLUSR[0] = {5.0f, 6.0f};
    INITIMC();
    ASSERT_EQ(read_block(MODULE_IMC, "1\n1\n1\n1\n10 20 30\n").status, 0);
    EXPECT_EQ(imc_data().IMC_TPLUSR[0], (std::array<float, 2>{5.0f, 6.0f}));
    EXPECT_EQ(imc_data().IMC_CDX, 0.0f);
    EXPECT_EQ(read_block(MODULE_IMC, "1\n1\n", 2).status, 0);  // a later ship's block is not counted
    EXPECT_EQ(imc_data().IMC_NBLOCKS, 1);
}

TEST(IMC, CheckReadsTheCableTypes) {
    struct Case {
        const char* what;
        std::string block;
        std::string out;
    };
    // Cables 1 and 2 are type 151 and cable 3 is type 3. Repeated units give only ERRIMC02:
    // neither the type of cable 3 nor the zero weights are reported. A weight of exactly 1e-9 is
    // accepted.
    const Case cases[] = {
        {"two vacuum-mooring units", "2\n1 2\n1 1\n1 1\n", ""},
        {"units 3 and 3", "2\n3 3\n0 0\n", " ERRIMC02: All IMC units must be unique\n"},
        {"a cable of another type with weight 0", "2\n1 3\n1 0\n",
         "ERRIMC03: All IMC units must be VM units type 151\n  IMC_UNITS(    2)=    3 is type     3\n"
         "ERRIMC04: IMC weights must be >1e-9\nIMC_WEIGHTX(    2) =    0.00000    \n"},
        {"weight 1e-9 passes", "1\n1\n1e-9\n", ""},
        {"a unit that names no cable", "1\n21\n", "ERRIMC03: All IMC units must be VM units type 151\n"
                                                  "  IMC_UNITS(    1)=   21 names no cable: only cables 1 to 20 exist\n"},
        {"empty block", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        INITCABLE();
        ASSERT_EQ(read_block("CABLE", "151 1 2 3 4 5 6 7 8 9 10 11 12\n").status, 0);
        ASSERT_EQ(read_block("CABLE", "151 1 2 3 4 5 6 7 8 9 10 11 12\n").status, 0);
        ASSERT_EQ(read_block("CABLE", "3 1 2 3 4 5\n").status, 0);
        INITIMC();
        ASSERT_EQ(read_block(MODULE_IMC, c.block).status, 0);
        int nerr = 0;
        const std::string out = test::check_of(MODULE_IMC, nerr);
        EXPECT_EQ(out, c.out);
        int firsts = 0;
        // One error is counted per message starting with ERRIMC, even when a message spans two
        // lines.
        for (std::size_t p = out.find("ERRIMC"); p != std::string::npos; p = out.find("ERRIMC", p + 1)) ++firsts;
        EXPECT_EQ(nerr, firsts);
    }
}

TEST(IMC, NonDimensionalGainsDoNotDependOnTheUnits) {
    using U = test::OtherUnits;
    using test::Dim;
    using test::per;
    // The Dim fields are ordered length, mass, time, angle; S is one unit of time.
    const Dim F = test::FORCE, L = test::LENGTH, A = test::ANGLE, S{0, 0, 1, 0};
    // A moment is force times length: length squared, mass, time to the minus two.
    const Dim MOM{2, 1, -2, 0};
    // Gains: force per length, moment per angle; force per speed, moment per angular rate;
    // force per length and time, moment per angle and time; roll gains: moment per angle,
    // per angle per time and per angle per time squared.
    const std::vector<Dim> dims = {
        per(F, L), per(F, L), per(MOM, A),                                   // CP
        per(F, test::SPEED), per(F, test::SPEED), per(MOM, per(A, S)),       // CD
        per(F, Dim{1, 0, 1, 0}), per(F, Dim{1, 0, 1, 0}), per(Dim{2, 1, -3, 0}, A),  // CI
        per(MOM, A), per(MOM, A),                                            // KD
        per(Dim{2, 1, -1, 0}, A), per(Dim{2, 1, -1, 0}, A),                  // KV
        per(Dim{2, 1, 0, 0}, A), per(Dim{2, 1, 0, 0}, A),                    // KA
    };
    // A per-length factor, used for the third table column and both roll table values.
    const Dim per_length{-1, 0, 0, 0};
    // Builds a block with one unit. With other set to true, every dimensional value is converted
    // by U::factor for its Dim, so both blocks describe the same physical controller.
    auto block = [&](bool other) {
        std::string b = "-1\n1\n";
        const double t = other ? U::factor(per_length) : 1.0;
        // Only the third value of each table triple is per length and converted. The first two are
        // left as they are.
        b += core::fmt("(3g16.9)", 0.5, 0.25, 2.0 * t) + "\n" + core::fmt("(3g16.9)", 1.0, 1.0, 3.0 * t) + "\n";
        const int per_line[] = {3, 3, 3, 2, 2, 2};
        std::size_t k = 0;
        for (const int n : per_line) {
            for (int i = 0; i < n; ++i, ++k) {
                // Gain k is 1.5 + k, so each gain differs and a swapped scale shows up.
                const double v = 1.5 + static_cast<double>(k);
                b += core::fmt("(1x,g16.9)", other ? v * U::factor(dims[k]) : v);
            }
            b += "\n";
        }
        return b + core::fmt("(2g16.9)", 4.0 * t, 5.0 * t) + "\n";
    };
    INITIMC();
    ASSERT_EQ(read_block(MODULE_IMC, block(false)).status, 0);
    NDIMIMC(0, U::rho_si, U::g_si, U::len_si, U::ang_si, 57.29578f);
    const IMC_DATA si = imc_data();
    INITIMC();
    ASSERT_EQ(read_block(MODULE_IMC, block(true)).status, 0);
    NDIMIMC(0, U::rho(), U::g(), U::len(), U::ang(), 57.29578f);
    const IMC_DATA& o = imc_data();
    const float got[] = {o.IMC_CPX, o.IMC_CPY, o.IMC_CPT, o.IMC_CDX, o.IMC_CDY, o.IMC_CDT, o.IMC_CIX, o.IMC_CIY,
                         o.IMC_CIT, o.IMC_KDX, o.IMC_KDY, o.IMC_KVX, o.IMC_KVY, o.IMC_KAX, o.IMC_KAY,
                         o.IMC_TPLUS[0][2], o.IMC_TPLUSR[0][1]};
    const float want[] = {si.IMC_CPX, si.IMC_CPY, si.IMC_CPT, si.IMC_CDX, si.IMC_CDY, si.IMC_CDT, si.IMC_CIX,
                          si.IMC_CIY, si.IMC_CIT, si.IMC_KDX, si.IMC_KDY, si.IMC_KVX, si.IMC_KVY, si.IMC_KAX,
                          si.IMC_KAY, si.IMC_TPLUS[0][2], si.IMC_TPLUSR[0][1]};
    // A relative tolerance of 2e-6 allows for float rounding in both conversions.
    for (std::size_t k = 0; k < std::size(got); ++k) EXPECT_NEAR(got[k], want[k], 2e-6 * std::fabs(want[k])) << k;
    EXPECT_FLOAT_EQ(si.IMC_TPLUS[0][2], 200.0f);  // the table's third column times L
    // The first table column is not scaled by NDIMIMC.
    EXPECT_FLOAT_EQ(si.IMC_TPLUS[0][0], 0.5f);
}

}  // namespace
}  // namespace zeview::modules
