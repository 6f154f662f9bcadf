// Tests of the DAMPING module. Echo lines by hand from the edit descriptors (i6, 4g14.6,
// g13.5); scale factors worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "modules/env_modules.hpp"
#include "modules/env_test_util.hpp"

namespace zeview::modules {
namespace {

using test::ReadResult;

// Reads one DAMPING block for the given ship and returns the status and instance.
ReadResult read_damping(std::string_view text, int ship = 1) { return test::read_entry(READDAMPING, text, ship); }
// Echoes instance 1 of ship 1 by default, with the status of a read.
std::string echo_damping(int status, int instance = 1) { return test::echo_text(ECHODAMPING, status, 1, instance); }
// The instance k counts from 1, as the messages do, and slot 1 is inst[0].
const DampingInstance& slot(int k) { return damping_data().inst[static_cast<std::size_t>(k - 1)]; }

// The header repeats the instance number in an i5 field, followed by the option label.
std::string head(int k) {
    return "\n$DAMPING:\n!Supplemental damping input module specification" + core::fmt("(i5)", k) +
           "\n!DAMPING01 IVSDMPOPT - Supplemental damping option\n";
}

TEST(DAMPING, EmptyBlock) {
    INITDAMPING();
    // An empty block returns status 1 but still counts an instance with option 0.
    EXPECT_EQ(read_damping(""), (ReadResult{1, 1}));
    EXPECT_EQ(damping_data().NVSDMP, 1);
    EXPECT_EQ(slot(1).IVSDMPOPT, 0);
}

TEST(DAMPING, Options) {
    struct Case {
        std::string block;
        std::array<float, 6> c1, c2, c3;
        std::string data;  // the echo after the option line
    };
    const std::string lin = "!DAMPING02 VSDMP_COEF(6) - Linear damping coefficients\n";
    const std::string quad = "!DAMPING02 VSDMP_COEF2(6) - Quadratic damping coefficients\n";
    const std::string cub = "!DAMPING02 VSDMP_COEF3(6) - Cubic damping coefficients\n";
    const std::string a = "   1.00000       2.00000       3.00000    \n   4.00000       5.00000       6.00000    \n";
    const std::string b = "   7.00000       8.00000       9.00000    \n   10.0000       11.0000       12.0000    \n";
    const std::string c = "   13.0000       14.0000       15.0000    \n   16.0000       17.0000       18.0000    \n";
    const std::array<float, 6> A{1, 2, 3, 4, 5, 6}, B{7, 8, 9, 10, 11, 12}, C{13, 14, 15, 16, 17, 18}, Z{};
    // Option 1 reads linear coefficients and option 2 quadratic ones. Options 3 and -3 read both,
    // and option 5 adds the cubic ones. Options 0 and 9 read no coefficients, so a following line
    // is ignored. Each record of six may span lines.
    const Case cases[] = {
        {"1\n1 2 3 4 5 6\n", A, Z, Z, "     1\n" + lin + a},
        {"2\n7 8 9\n10 11 12\n", Z, B, Z, "     2\n" + quad + b},
        {"3\n1 2 3 4 5 6\n7 8 9 10 11 12\n", A, B, Z, "     3\n" + lin + a + quad + b},
        {"-3\n1 2 3 4 5 6\n7 8 9 10 11 12\n", A, B, Z, "    -3\n" + lin + a + quad + b},
        {"5\n1 2 3 4 5 6\n7 8 9 10 11 12\n13 14 15 16 17 18\n", A, B, C,
         "     5\n" + lin + a + quad + b + cub + c},
        {"0\n", Z, Z, Z, "     0\n"},
        {"9\n1 2 3\n", Z, Z, Z, "     9\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.block);
        INITDAMPING();
        ASSERT_EQ(read_damping(k.block), (ReadResult{0, 1}));
        EXPECT_EQ(slot(1).VSDMP_COEF, k.c1);
        EXPECT_EQ(slot(1).VSDMP_COEF2, k.c2);
        EXPECT_EQ(slot(1).VSDMP_COEF3, k.c3);
        const std::string text = echo_damping(0);
        EXPECT_EQ(text, head(1) + k.data);
        // Reads the echo into a fresh state. An empty result means it read back without error.
        EXPECT_EQ(test::read_back_fresh(text), "");
        EXPECT_EQ(slot(1).VSDMP_COEF, k.c1);
        EXPECT_EQ(slot(1).VSDMP_COEF2, k.c2);
        EXPECT_EQ(slot(1).VSDMP_COEF3, k.c3);
    }
}

TEST(DAMPING, OptionTwoClearsTheLinearCoefficients) {
    INITDAMPING();
    // NVSDMP is set back to 0 so the next read lands in slot 1, over the 9s.
    damping_data().inst[0].VSDMP_COEF = {9, 9, 9, 9, 9, 9};
    damping_data().NVSDMP = 0;
    ASSERT_EQ(read_damping("2\n1 1 1 1 1 1\n").status, 0);
    // Option 2 zeros the linear coefficients even though it does not read them.
    EXPECT_EQ(slot(1).VSDMP_COEF, (std::array<float, 6>{}));
}

TEST(DAMPING, OptionThreeWithoutQuadraticRecordKeepsIt) {
    INITDAMPING();
    damping_data().inst[0].VSDMP_COEF2 = {9, 9, 9, 9, 9, 9};
    // The block ends before the quadratic record, so the 9s set beforehand remain.
    ASSERT_EQ(read_damping("3\n1 2 3 4 5 6\n").status, 0);
    EXPECT_EQ(slot(1).VSDMP_COEF2, (std::array<float, 6>{9, 9, 9, 9, 9, 9}));
}

TEST(DAMPING, DerivativesAndABadFifth) {
    INITDAMPING();
    // Option 4 reads sixteen hydrodynamic derivatives, one per line.
    const std::string good = "4\n-0.01\n0.02\n0.03\n0.04\n-0.5\n-0.1\n0.3\n-0.2\n1\n2\n3\n4\n5\n6\n7\n8\n";
    ASSERT_EQ(read_damping(good).status, 0);
    EXPECT_EQ(slot(1).HYDDER[4], -0.5f);
    EXPECT_EQ(slot(1).HYDDER[15], 8.0f);
    const std::string text = echo_damping(0);
    // rfind at position 0 tests that the echo starts with this text.
    EXPECT_EQ(text.rfind(head(1) + "     4\n!DAMPING02 Hydrodynamic Derivatives\n -0.10000E-01  !Xuu\n"
                                   "  0.20000E-01  !Xvv\n", 0), 0u);
    EXPECT_EQ(test::read_back_fresh(text), "");
    EXPECT_EQ(slot(1).HYDDER[0], -0.01f);
    EXPECT_EQ(slot(1).HYDDER[15], 8.0f);

    INITDAMPING();
    // The fifth derivative is bad, and the read returns status 6.
    ASSERT_EQ(read_damping("4\n1\n2\n3\n4\nx\n").status, 6);
    // The echo still writes a line for the fifth derivative, with the 0 it holds.
    EXPECT_EQ(echo_damping(6), head(1) + "     4\n!DAMPING02 Hydrodynamic Derivatives\n"
                                 "   1.0000      !Xuu\n   2.0000      !Xvv\n   3.0000      !Xvr\n"
                                 "   4.0000      !Xrr\n   0.0000      !Yv\n");
}

TEST(DAMPING, ConstantDrag) {
    INITDAMPING();
    ASSERT_EQ(read_damping("6\n1000\n").status, 0);
    // Option 6 stores its one drag value as a one-point table at speed 0.
    EXPECT_EQ(slot(1).NDRAG_CALIB, 1);
    EXPECT_EQ(slot(1).SPEED_CALIB[0], 0.0f);
    EXPECT_EQ(slot(1).DRAG_CALIB[0], 1000.0f);
    EXPECT_EQ(echo_damping(0), head(1) + "     6\n!DAMPING02 DRAG_CALIB - Drag calibration\n   1000.00    \n");
    NDIMDAMPING(0, 1025.0f, 9.81f, 10.0f, 57.29578f, 57.29578f);
    // With L = 10 the force scale is rho*g*L^3 = 1025*9.81*1000.
    EXPECT_NEAR(slot(1).DRAG_CALIB[0], 1000.0f / (1025.0f * 9.81f * 1000.0f), 1e-9f);
}

TEST(DAMPING, CalibrationTableOf51PairsIsCut) {
    std::string block = "7\n51\n";
    for (int i = 1; i <= 51; ++i) block += std::to_string(i) + " " + std::to_string(100 * i) + "\n";
    INITDAMPING();
    core::UnitCapture console(6);
    // MXDRAG_CALIB is 50, so a count of 51 is refused with DIMENSION_ERROR.
    EXPECT_EQ(read_damping(block), (ReadResult{DIMENSION_ERROR, 1}));
    EXPECT_EQ(console.text(),
              " ERRDAMPING0? - Too many drag calibration points in DAMPING modules\n"
              "          Only MXDRAG_CALIB=   50 are allowed\n");
    EXPECT_EQ(slot(1).NDRAG_CALIB, 50);
    EXPECT_EQ(slot(1).SPEED_CALIB[48], 49.0f);
    // The count stays at 50, and the 51st pair is written over the 50th.
    EXPECT_EQ(slot(1).SPEED_CALIB[49], 51.0f);  // the 51st pair in the last slot
    EXPECT_EQ(slot(1).DRAG_CALIB[49], 5100.0f);
}

TEST(DAMPING, CalibrationTableRoundTrip) {
    INITDAMPING();
    // Pairs are read in free format, so two pairs can share a line.
    ASSERT_EQ(read_damping("7\n3\n0 0 2.5 1000\n5 4500.5\n").status, 0);
    const std::string text = echo_damping(0);
    EXPECT_EQ(text, head(1) + "     7\n!DAMPING02 NDRAG_CALIB - number of points in drag calibration table\n"
                              "     3\n!DAMPING03 SPEED_CALIB, DRAG_CALIB - speed, drag calibration\n"
                              "   0.00000       0.00000    \n   2.50000       1000.00    \n"
                              "   5.00000       4500.50    \n");
    EXPECT_EQ(test::read_back_fresh(text), "");
    EXPECT_EQ(slot(1).NDRAG_CALIB, 3);
    EXPECT_EQ(slot(1).DRAG_CALIB[2], 4500.5f);
}

TEST(DAMPING, SeventhBlockIsRefused) {
    INITDAMPING();
    // Each type 6 block fills the next of the six instances.
    for (int k = 1; k <= 6; ++k) ASSERT_EQ(read_damping("6\n" + std::to_string(k) + "\n"), (ReadResult{0, k}));
    core::UnitCapture console(6);
    // The seventh block is refused with the instance held at 6.
    EXPECT_EQ(read_damping("6\n77\n", 2), (ReadResult{DIMENSION_ERROR, 6}));
    EXPECT_EQ(console.text(), " ERRDAMPING01 - Too many DAMPING modules specified\n"
                              "          Only MXVSDMP=    6 are allowed\n");
    EXPECT_EQ(damping_data().NVSDMP, 6);
    // Its drag value and its ship 2 are still written into slot 6.
    EXPECT_EQ(slot(6).DRAG_CALIB[0], 77.0f);
    EXPECT_EQ(slot(6).IVSDMPSHIP, 2);
}

TEST(DAMPING, Checks) {
    INITDAMPING();
    ASSERT_EQ(read_damping("-3\n1 2 3 4 5 6\n").status, 0);
    ASSERT_EQ(read_damping("9\n").status, 0);
    ASSERT_EQ(read_damping("6\n1\n").status, 0);
    // Slot 3 is set to option 7 with 51 points, and NVSDMP to 7, to set off both limit messages.
    damping_data().inst[2].IVSDMPOPT = 7;
    damping_data().inst[2].NDRAG_CALIB = 51;
    damping_data().NVSDMP = 7;
    int nerr = 0;
    EXPECT_EQ(test::check_text(CHKDAMPING, nerr),
              " ERRDAMPING01 - Too many DAMPING modules specified\n"
              "          Only MXVSDMP=    6 are allowed\n"
              " WRNDAMPING03 - Negative values of damping option IVSDMPOPT =    -3 have not yet\n"
              "                implemented in ZEMA and are only supported for pre- and post-processing of\n"
              "                ZEMA_QUIVERAN cases (for now)\n"
              " ERRDAMPING02 - Illegal supplemental damping option IVSDMPOPT =     9\n"
              " ERRDAMPING0? - Too many drag calibration points in DAMPING modules\n"
              "          Only MXDRAG_CALIB=   50 are allowed\n");
    // The WRN message for option -3 is not counted, leaving the two limit errors and the illegal
    // option 9.
    EXPECT_EQ(nerr, 3);
}

// Scaling: linear by rho L**2 sqrt(gL) and rho L**4 sqrt(gL)/A; the same block in SI and in
// feet and slugs (forces 4.4482216 N per lbf, 0.3048 m per ft) gives the same values.
TEST(DAMPING, UnitInvariance) {
    // Feet to metres and pound-force to newtons.
    constexpr double FT = 0.3048, LBF = 4.4482216152605;
    const double si[6] = {1.0e5, 2.0e5, 3.0e5, 4.0e7, 5.0e7, 6.0e7};  // N/(m/s), N m/(rad/s)
    auto line = [](const double* v, double f0, double f1) {
        std::string s;
        for (int i = 0; i < 3; ++i) s += core::fmt("(es16.8)", v[i] * f0);
        for (int i = 3; i < 6; ++i) s += core::fmt("(es16.8)", v[i] * f1);
        return s + "\n";
    };
    // Linear force per velocity: N/(m/s) -> lbf/(ft/s); moment per rate: N m -> lbf ft.
    const std::string si_block = "1\n" + line(si, 1.0, 1.0);
    // 1 N/(m/s) equals FT/LBF lbf/(ft/s), and 1 N m per rad/s equals 1/(LBF*FT) lbf ft per rad/s.
    const std::string ft_block = "1\n" + line(si, FT / LBF, 1.0 / (LBF * FT));
    // 1025 kg/m^3 converted to slugs per cubic foot.
    const float rho_ft = 1025.0f * 0.0019403203f;
    INITDAMPING();
    ASSERT_EQ(read_damping(si_block).status, 0);
    NDIMDAMPING(0, 1025.0f, 9.80665f, 120.0f, 57.29578f, 57.29578f);
    const DampingInstance a = slot(1);
    INITDAMPING();
    ASSERT_EQ(read_damping(ft_block).status, 0);
    // Gravity and length are in feet, and the angle arguments are as in SI.
    NDIMDAMPING(0, rho_ft, 9.80665f / 0.3048f, 120.0f / 0.3048f, 57.29578f, 57.29578f);
    // The same physical block must give the same scaled coefficients in both units, to within a
    // relative 2e-5.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(slot(1).VSDMP_COEF[i], a.VSDMP_COEF[i], 2e-5 * std::fabs(a.VSDMP_COEF[i]));
    // 1e5 / (1025 * 120**2 * sqrt(9.80665 * 120)) = 1.974980e-4 (hand)
    EXPECT_NEAR(a.VSDMP_COEF[0], 1.974980e-4f, 2e-9f);
}

}  // namespace
}  // namespace zeview::modules
