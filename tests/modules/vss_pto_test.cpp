// Tests of the $VSS: (virtual second ship) and $PTO: (power take-off) modules. Echo lines by
// hand from the edit descriptors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "modules/system.hpp"
#include "modules/system_test_util.hpp"

namespace zeview::modules {
namespace {

using test::read_block;

// Six records in order: KCTYPE 30, a file name kept whole with its inner space, six initial PMG
// values, three rotation-reference values, the speed 7.5 and the time shift -2.5.
const std::string VSS_BLOCK = "30\nvss/pmg ship.dat\n1 2 3 10 20 30\n4 5 6\n7.5\n-2.5\n";

TEST(VSS, EchoReadsBackAsTheSameShip) {
    INITVSS();
    ASSERT_EQ(read_block("VSS", VSS_BLOCK).status, 0);
    // A complete block turns the module on; the failing reads in the next test leave it off.
    EXPECT_TRUE(vss_data().VSS_ON);
    const std::string echo = test::expect_echo_reads_back("VSS", vss_data);
    // The g14.6 values come out four to a line, so the six PMG values wrap after 10.0000; records
    // 3 to 6 also carry a description line after their tag.
    EXPECT_EQ(echo, "\n$VSS:\n!Virtual Second Ship Module\n!VSS01 VSS_KCTYPE\n    30\n!VSS02 VSS_PMGFILE\n"
                    "vss/pmg ship.dat\n!VSS03 VSS_PMG0\n!  Initial PMG\n"
                    "   1.00000       2.00000       3.00000       10.0000    \n   20.0000       30.0000    \n"
                    "!VSS04 VSS_RGRAV\n!  Rotation Reference\n   4.00000       5.00000       6.00000    \n"
                    "!VSS05 VSS_SPEED\n!  Steady forward speed\n   7.50000    \n"
                    "!VSS06 VSS_SHIFT_TIME\n!  Shift in time\n  -2.50000    \n");
}

TEST(VSS, EveryRecordIsNeeded) {
    struct Case {
        std::string block;
        int status;
    };
    // The status is the number of the record where reading stopped: an empty block or the
    // non-integer x stops in record 1, a block ending after KCTYPE in record 2, three PMG values
    // of six in record 3, and a block without the time shift in record 6.
    const Case cases[] = {
        {"", 1}, {"x\n", 1}, {"30\n", 2}, {"30\nf\n1 2 3\n", 3}, {"30\nf\n1 2 3 4 5 6\n4 5 6\n7\n", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        INITVSS();
        EXPECT_EQ(read_block("VSS", c.block).status, c.status);
        // Each failed read leaves the module off and NVSS at one.
        EXPECT_FALSE(vss_data().VSS_ON);
        EXPECT_EQ(vss_data().NVSS, 1);
    }
    INITVSS();
    EXPECT_EQ(read_block("VSS", VSS_BLOCK).status, 0);
    // A second block for the same ship reports GIVEN_TWICE, yet its values are read: KCTYPE
    // becomes 40.
    EXPECT_EQ(read_block("VSS", "40\ng\n0 0 0 0 0 0\n0 0 0\n0\n0\n").status, GIVEN_TWICE);
    EXPECT_EQ(vss_data().VSS_KCTYPE, 40);
    // A block for ship 2 raises NVSS to 2 and gives status 0 although it holds only KCTYPE; the
    // echo for that ship is just the warning that the module was ignored.
    EXPECT_EQ(read_block("VSS", "50\n", 2).status, 0);
    EXPECT_EQ(vss_data().NVSS, 2);
    EXPECT_EQ(test::echo_of("VSS", 0, 2, 1), "WRNVSS05 - Module VSS ignored in input file for ship    2\n");
    // An echo given status 3 stops before record 4, the rotation reference.
    EXPECT_EQ(test::echo_of("VSS", 3, 1, 1).find("!VSS04"), std::string::npos);
}

TEST(VSS, CheckAndScaling) {
    // 9 and 99 are the inclusive bounds; 8 and 100, one step outside, each add one error.
    for (const auto& [code, fails] : std::vector<std::pair<int, bool>>{{20, false}, {9, false}, {99, false}, {8, true}, {100, true}}) {
        INITVSS();
        vss_data().VSS_KCTYPE = code;
        int nerr = 0;
        EXPECT_EQ(test::check_of("VSS", nerr),
                  fails ? " ERRVSS08 - KCTYPE for virtual second ship must be between 9 and 99\n" : "")
            << code;
        EXPECT_EQ(nerr, fails ? 1 : 0);
    }
    INITVSS();
    ASSERT_EQ(read_block("VSS", VSS_BLOCK).status, 0);
    // With L = 100 the third PMG value 3 becomes 3 / 100 = 0.03, the sixth, 30, is divided by
    // 57.29578 as an angle, the rotation reference 4 becomes 0.04 and the speed becomes 7.5 /
    // sqrt(9.80665 * 100) = 7.5 / sqrt(980.665).
    NDIMVSS(0, 1025.0f, 9.80665f, 100.0f, 57.29578f, 57.29578f);
    const VSS_DATA& d = vss_data();
    EXPECT_FLOAT_EQ(d.VSS_PMG0[2], 0.03f);
    EXPECT_FLOAT_EQ(d.VSS_PMG0[5], 30.0f / 57.29578f);
    EXPECT_FLOAT_EQ(d.VSS_RGRAV[0], 0.04f);
    EXPECT_FLOAT_EQ(d.VSS_SPEED, static_cast<float>(7.5 / std::sqrt(980.665)));
    EXPECT_EQ(d.VSS_SHIFT_TIME, -2.5f);  // the time shift stays
}

TEST(PTO, EchoReadsBackAsTheSameMechanism) {
    // The first block gives all three records, the second two, the third only the type; the fourth
    // puts type 0 and its three coefficients on separate lines, so one record may span lines.
    for (const std::string& block : {std::string("0 1.5 2.5 3.5\n1 2 3\n1 0 0 1 0\n"),
                                     std::string("1 100 0.5 0.25\n-1 0 2\n"), std::string("2\n"),
                                     std::string("0\n1\n2\n3\n")}) {
        SCOPED_TRACE(block);
        INITPTO();
        ASSERT_EQ(read_block("PTO", block).status, 0);
        test::expect_echo_reads_back("PTO", pto_data);
    }
}

TEST(PTO, EchoLines) {
    INITPTO();
    ASSERT_EQ(read_block("PTO", "0 1.5 2.5 3.5\n1 2 3\n1 0 0 1 0\n").status, 0);
    // Record 1 of a type 0 entry: the type, then each coefficient with its own trailing remark.
    const std::string set1 = "\n$PTO:\n!PTO (Power Take Off) input module: entry    1\n!PTO01 PTO_TYPE - PTO type\n     0\n"
                             "!PTO01 (cont) PTO_COEFF(3) - force coefficients\n"
                             "   1.50000      !Linear damping\n   2.50000      !Linear spring\n"
                             "   3.50000      !Quadratic spring\n";
    EXPECT_EQ(test::echo_of("PTO", 0),
              set1 + "!PTO02 R0PTO(3) - nominal PTO center point\n   1.00000       2.00000       3.00000    \n"
                     "!PTO03 PTOOUT(5) - optional output\n   1 0 0 1 0\n");
    // Status 1 ends the echo after record 1; for ship 2 only the ignore warning is written.
    EXPECT_EQ(test::echo_of("PTO", 1, 1, 1), set1);
    EXPECT_EQ(test::echo_of("PTO", 0, 2, 1), "WRN??? - Module PTO ignored in input file for ship    2\n");
}

TEST(PTO, StatusesChecksAndScaling) {
    struct Case {
        std::string block;
        int status;
    };
    // A bad value in record 1, 2 or 3 gives that record's number; type 5 alone reads with status
    // 0, since the read does not reject the type.
    for (const Case& c : {Case{"", 1}, Case{"0 1 x\n", 1}, Case{"1 1 2 3\n1 q\n", 2}, Case{"5\n", 0},
                          Case{"5\n1 2 3\n1 1 1 1 x\n", 3}}) {
        SCOPED_TRACE(c.block);
        INITPTO();
        EXPECT_EQ(read_block("PTO", c.block).status, c.status);
    }
    INITPTO();
    ASSERT_EQ(read_block("PTO", "1 0 0 0.5\n").status, 0);
    // The table holds one entry (MXPTO = 1), so a second block is refused with DIMENSION_ERROR and
    // the limit is printed.
    const test::ReadOutcome second = read_block("PTO", "2\n");
    EXPECT_EQ(second.status, DIMENSION_ERROR);
    EXPECT_EQ(second.console, " ERRPTO01 - Too many PTOs defined\n          Only MXPTO=    1 are allowed\n");
    int nerr = 0;
    EXPECT_EQ(test::check_of("PTO", nerr), " ERRPTO02 - Illegal type for PTO     1 PTO_TYPE=     2\n");
    EXPECT_EQ(nerr, 1);
    INITPTO();
    ASSERT_EQ(read_block("PTO", "1 0 0 0.5\n").status, 0);
    nerr = 0;
    // Type 1 with coefficients 0, 0 and 0.5 fails the check twice, on PTO_MASS and on PTO_RAD,
    // each adding one to nerr.
    EXPECT_EQ(test::check_of("PTO", nerr),
              " ERRPTO0? - Illegal properites for PTO     1 mass of weight PTO_MASS must be positive\n"
              " ERRPTO0? - Illegal properites for PTO     1 radius of lifting cam/wheel PTO_RAD must be positive\n");
    EXPECT_EQ(nerr, 2);

    // Type 0 by unit invariance: damping per speed, spring per length and per length squared.
    using U = test::OtherUnits;
    using test::per;
    // Builds a type 0 block whose coefficients 2, 3, 4 and center X of 5 are either given as they
    // stand or converted to the other units by the factors of force per speed, force per length,
    // force per area and length.
    auto block = [](bool other) {
        const double c[] = {other ? 2.0 * U::factor(per(test::FORCE, test::SPEED)) : 2.0,
                            other ? 3.0 * U::factor(per(test::FORCE, test::LENGTH)) : 3.0,
                            other ? 4.0 * U::factor(per(test::FORCE, test::AREA)) : 4.0};
        const double p = other ? U::factor(test::LENGTH) : 1.0;
        // g16.9 keeps nine significant digits, so little is lost before NDIMPTO scales the values
        // back.
        return core::fmt("(a,3g16.9)", "0", c[0], c[1], c[2]) + "\n" + core::fmt("(3g16.9)", 5.0 * p, 0.0, 0.0) + "\n";
    };
    INITPTO();
    ASSERT_EQ(read_block("PTO", block(false)).status, 0);
    // Each block is scaled with the reference values of its own units; the scaled coefficients
    // must then agree within 2e-6 relative.
    NDIMPTO(0, U::rho_si, U::g_si, U::len_si, U::ang_si, 57.29578f);
    const PtoEntry si = pto_data().entry[0];
    INITPTO();
    ASSERT_EQ(read_block("PTO", block(true)).status, 0);
    NDIMPTO(0, U::rho(), U::g(), U::len(), U::ang(), 57.29578f);
    const PtoEntry& o = pto_data().entry[0];
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(o.PTO_COEFF[k], si.PTO_COEFF[k], 2e-6 * std::fabs(si.PTO_COEFF[k]));
    // 0.05 is the center X of 5 over the reference length.
    EXPECT_FLOAT_EQ(si.R0PTO[0], 0.05f);
    EXPECT_NEAR(o.R0PTO[0], 0.05f, 1e-7);
}

}  // namespace
}  // namespace zeview::modules
