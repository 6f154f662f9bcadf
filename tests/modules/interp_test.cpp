// Tests of the IWINTERP and IFSINTERP modules. Echo lines by hand from the edit descriptors.
#include <gtest/gtest.h>

#include <string>

#include "modules/env_modules.hpp"
#include "modules/env_test_util.hpp"

namespace zeview::modules {
namespace {

// Exercises the incident-wave module (IWINTERP) and the interpolation-point module (IFSINTERP).
// Each test resets a module's shared data, reads blocks through read_iw or read_ifs, then runs the
// check, echo, scaling or transform entry point and inspects the stored fields. read_iw passes in
// a starting status, so that a skipped ship can be seen to return it unchanged; read_ifs passes
// the limit-check flag. Echo output is read back into a fresh state to prove that the records
// round-trip.
int read_iw(std::string_view text, int ship = 1, int status = 0) {
    return test::read_entry(READIWINTERP, text, ship, 1, status).status;
}
int read_ifs(std::string_view text, int ship = 1, int limchk = 1) {
    return test::read_entry(READIFSINTERP, text, ship, limchk, 0).status;
}
const IWINTERP_DATA& iw() { return iwinterp_data(); }
const IFSINTERP_DATA& ifs() { return ifsinterp_data(); }

TEST(IWINTERP, RecordsEchoAndRoundTrip) {
    INITIWINTERP();
    int nerr = 0;
    // A check run before any block has been read prints nothing.
    EXPECT_EQ(test::check_text(CHKIWINTERP, nerr), "");
    iwinterp_data().XINTRP = 5.0f;
    // Scaling before any block has been read leaves the fields as they are.
    NDIMIWINTERP(0, 1.0f, 1.0f, 100.0f, 1.0f, 1.0f);
    EXPECT_EQ(iw().XINTRP, 5.0f);  // no block: untouched
    // A block holding only record 1 leaves the extents unread. The values 16 and 4 sit at the
    // upper limits, so the check stays silent.
    EXPECT_EQ(read_iw("16, 0, 4\n"), 0);
    EXPECT_EQ(iw().XINTRP, 5.0f);
    EXPECT_EQ(test::check_text(CHKIWINTERP, nerr), "");
    // A second block reports GIVEN_TWICE, but its values are still stored, as the echo below
    // shows.
    EXPECT_EQ(read_iw("8 1000 2\n300 40 25\n"), GIVEN_TWICE);
    const std::string text = test::echo_text(ECHOIWINTERP, 0, 1, 0);
    EXPECT_EQ(text, "\n$IWINTERP:\n!Incident wave interpolation input module\n"
                    "!IWINTERP01 NBASEX NBASEY NBASEZ - number of interpolation intervals\n"
                    "     8  1000     2\n"
                    "!IWINTERP02 XINTRP YINTRP ZINTRP - interpolation extent\n"
                    "   300.000       40.0000       25.0000    \n");
    EXPECT_EQ(test::read_back_fresh(text), "");
    EXPECT_EQ(iw().NIWINTERP, 1);
    EXPECT_TRUE(iw().LIWINTERP);
    EXPECT_EQ(iw().NBASEY, 1000);
    EXPECT_EQ(iw().ZINTRP, 25.0f);
    NDIMIWINTERP(0, 1.0f, 9.81f, 100.0f, 1.0f, 1.0f);
    // 300 divided by the length of 100 gives 3; gravity does not enter.
    EXPECT_FLOAT_EQ(iw().XINTRP, 3.0f);
    // SI and feet: 300 m = 984.25197 ft.
    INITIWINTERP();
    ASSERT_EQ(read_iw("8 0 2\n984.25197 0 0\n"), 0);
    // 984.25197 ft over 328.08399 ft is again 3.
    NDIMIWINTERP(0, 1.0f, 32.17f, 328.08399f, 1.0f, 1.0f);
    EXPECT_NEAR(iw().XINTRP, 3.0f, 1e-6f);
}

TEST(IWINTERP, ChecksAndStatuses) {
    struct Case {
        std::string block;
        std::string out;
        int errors;
    };
    const std::string x2 = "          NBASEX must be a power of 2 (2, 4, 8, ...) <=    16 (MBASEX)\n";
    // NBASEX must be a power of two from 2 to 16, and NBASEZ must lie from 1 to 4. A zero in
    // either of them passes, and so does any NBASEY.
    const Case cases[] = {
        {"32 0 0\n", " ERR??? - Illegal number of interpolation intevals NBASEX =    32\n" + x2, 1},
        {"1 0 0\n", " ERR??? - Illegal number of interpolation intevals NBASEX =     1\n" + x2, 1},
        {"0 0 5\n", " ERR??? - Illegal number of interpolation intevals NBASEZ =     5\n"
                    "          NBASEZ must be >0 and <= MBASEZ=     4\n", 1},
        {"0 0 -1\n", " ERR??? - Illegal number of interpolation intevals NBASEZ =    -1\n"
                     "          NBASEZ must be >0 and <= MBASEZ=     4\n", 1},
        {"0 1000 0\n", "", 0},
    };
    for (const Case& c : cases) {
        INITIWINTERP();
        ASSERT_EQ(read_iw(c.block), 0);
        int nerr = 0;
        EXPECT_EQ(test::check_text(CHKIWINTERP, nerr), c.out) << c.block;
        EXPECT_EQ(nerr, c.errors);
    }
    INITIWINTERP();
    // The status is the number of the record that failed to parse.
    EXPECT_EQ(read_iw("x\n"), 1);
    INITIWINTERP();
    EXPECT_EQ(read_iw("2 2 2\n1 y\n"), 2);
    INITIWINTERP();
    // For ship 2 the block is skipped: the status passed in, 9, comes back unchanged and nothing
    // is stored.
    EXPECT_EQ(read_iw("2 2 2\n", 2, 9), 9);
    EXPECT_EQ(iw().NIWINTERP, 0);
    EXPECT_EQ(test::echo_text(ECHOIWINTERP, 0, 2, 1), "WRN??? - Module IWINTERP ignored in input file for ship    2\n");
}

TEST(IFSINTERP, PointsEchoAndRoundTrip) {
    INITIFSINTERP();
    int nerr = 0;
    EXPECT_EQ(test::check_text(CHKIFSINTERP, nerr), "");
    // Record 1 holds NFSPT and MPT; record 2 holds one point per line.
    EXPECT_EQ(read_ifs("2 6\n10 0 0\n20 -5 0\n"), 0);
    const std::string text = test::echo_text(ECHOIFSINTERP, 0, 1, 1);
    EXPECT_EQ(text, "\n$IFSINTERP:\n!Incident and disturbance wave interpolation input module\n"
                    "!IFSINTERP01 NFSPT, MPT- number of interpolation and neighboring points\n     2     6\n"
                    "!IFSINTERP02 RFSPT(1:3) - interpolation points in INPUT Coordinates\n"
                    "   10.0000       0.00000       0.00000    \n   20.0000      -5.00000       0.00000    \n");
    EXPECT_EQ(test::echo_text(ECHOIFSINTERP, 0, 1, 0), text);  // the echo of all modules holds it
    EXPECT_EQ(test::read_back_fresh(text), "");
    EXPECT_EQ(ifs().NFSPT, 2);
    EXPECT_EQ(ifs().MPT, 6);
    EXPECT_EQ(ifs().RFSPT[1], (Vec3{20, -5, 0}));
    // Points are divided by the length, so (20, -5, 0) becomes (0.2, -0.05, 0).
    NDIMIFSINTERP(0, 1.0f, 9.81f, 100.0f, 1.0f, 1.0f);
    ShipVectors s1{}, s2{};
    ShipRotations r{};
    r[0] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    s1[0] = {-0.5f, 0, 0};
    // With an identity rotation the first ship vector is added: 0.2 + (-0.5) = -0.3, and y is
    // unchanged.
    TRNIFSINTERP(s1, r, s2);
    EXPECT_FLOAT_EQ(ifs().RFSPT[1][0], -0.3f);
    EXPECT_FLOAT_EQ(ifs().RFSPT[1][1], -0.05f);
}

TEST(IFSINTERP, LimitsAndStatuses) {
    std::string block = "12 4\n";
    for (int i = 1; i <= 12; ++i) block += std::to_string(i) + " 0 0\n";
    INITIFSINTERP();
    core::UnitCapture console(6);
    // Twelve points exceed the 10 slots. The read returns DIMENSION_ERROR and cuts NFSPT to 10,
    // and each surplus point lands in the last slot, which ends holding the twelfth point's x of
    // 12.
    EXPECT_EQ(read_ifs(block), DIMENSION_ERROR);
    EXPECT_EQ(console.text(), " ERRIFSINTERP01 NFSPT - Too many point defined: NFSPT=   12\n"
                              "          Only NRFSPT=   10 are allowed\n");
    EXPECT_EQ(ifs().NFSPT, 10);
    EXPECT_EQ(ifs().RFSPT[9][0], 12.0f);
    INITIFSINTERP();
    ifsinterp_data().RFSPT[2] = {7, 7, 7};
    // A block that stops short of its declared three points still returns 0, and slot 3 keeps its
    // earlier value.
    EXPECT_EQ(read_ifs("3 4\n1 1 1\n2 2 2\n"), 0);
    EXPECT_EQ(ifs().RFSPT[2], (Vec3{7, 7, 7}));
    // A failed read is a failure of its record.
    INITIFSINTERP();
    EXPECT_EQ(read_ifs("x 4\n"), 1);
    INITIFSINTERP();
    // All points belong to record 2, so a bad second point fails record 2.
    EXPECT_EQ(read_ifs("2 4\n1 1 1\n2 z 2\n"), 2);
    INITIFSINTERP();
    // Unlike IWINTERP, a block for ship 2 is stored here, yet the echo for ship 2 still warns that
    // the module was ignored.
    ASSERT_EQ(read_ifs("0 0\n", 2), 0);  // read for any ship
    EXPECT_TRUE(ifs().LIFSINTERP);
    int nerr = 0;
    EXPECT_EQ(test::check_text(CHKIFSINTERP, nerr), " ERRIFSINTERP02 MPT - Too few point defined: MPT=    0\n");
    EXPECT_EQ(nerr, 1);
    EXPECT_EQ(test::echo_text(ECHOIFSINTERP, 0, 2, 1), "WRN??? - Module IFSINTERP ignored in input file for ship    2\n");
}

}  // namespace
}  // namespace zeview::modules
