// Tests of the $INCPTR: module (interceptors). Echo lines by hand from the edit descriptors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/system.hpp"
#include "modules/system_test_util.hpp"

namespace zeview::modules {
namespace {

using test::read_block;

// Module name for the read, echo and check calls in this file.
constexpr std::string_view MODULE_INCPTR = "INCPTR";
// Centre, normal (0, 0, 2), which is not a unit vector, span, initial depth, maximum depth, then
// the centre-of-pressure offset.
const std::string BLOCK = "0 0 -1\n0 0 2\n1.0 0.05 0.1\n0.2\n";

TEST(INCPTR, EchoReadsBackAsTheSameInterceptors) {
    INITINCPTR();
    ASSERT_EQ(read_block(MODULE_INCPTR, BLOCK).status, 0);
    // The centre line may be comma-separated.
    ASSERT_EQ(read_block(MODULE_INCPTR, "5, 1.5, -0.5\n0 1 0\n2 0 0.3\n-0.25\n").status, 0);
    // The read copies the initial depth 0.05 into depth.
    EXPECT_EQ(incptr_data().item[0].depth, 0.05f);
    test::expect_echo_reads_back(MODULE_INCPTR, incptr_data);
    INITINCPTR();
    // The block is also read under the name $INTERCEPTOR:.
    EXPECT_EQ(test::read_back("$INTERCEPTOR:\n" + BLOCK), "");  // the other name of the block
    EXPECT_EQ(incptr_data().count, 1);
    EXPECT_EQ(incptr_data().item[0].INCPTR_DXCP, 0.2f);
}

TEST(INCPTR, EchoLinesAndStatuses) {
    INITINCPTR();
    // Without the fourth set the read fails with status 4.
    EXPECT_EQ(read_block(MODULE_INCPTR, "0 0 -1\n0 0 2\n1.0 0.05 0.1\n").status, 4);
    const std::string all = "\n$INCPTR:\n!Interceptor input module specification    1\n"
                            "!INCPTR01 INCPTR_CNT0(3) - center\n   0.00000       0.00000      -1.00000    \n"
                            "!INCPTR02 INCPTR_NROM(3) - normal direction\n   0.00000       0.00000       2.00000    \n"
                            "!INCPTR03 INCPTR_SPAN, INCPTR_DPTH, INCPTR_DMAX - span, initial depth, max depth\n"
                            "   1.00000      0.500000E-01  0.100000    \n"
                            "!INCPTR04 INCPTR_DXCP - upstream offsets of center of pressure\n   0.00000    \n";
    EXPECT_EQ(test::echo_of(MODULE_INCPTR, 4, 1, 1), all);  // a missing fourth set: all four are written
    EXPECT_EQ(test::echo_of(MODULE_INCPTR, 0, 2), "WRN??? - Module INCPTR ignored in input file for ship    2\n");
    struct Case {
        std::string block;
        int status;
    };
    // An empty or short centre line fails set 1, a missing normal fails set 2, and a bad depth
    // line fails set 3.
    for (const Case& c : {Case{"", 1}, Case{"0 0\n", 1}, Case{"0 0 0\n", 2}, Case{"0 0 0\n0 0 1\nx\n", 3}}) {
        SCOPED_TRACE(c.block);
        INITINCPTR();
        EXPECT_EQ(read_block(MODULE_INCPTR, c.block).status, c.status);
    }
    INITINCPTR();
    // Six reads fill every slot that MINCPTR allows.
    for (int i = 0; i < 6; ++i) ASSERT_EQ(read_block(MODULE_INCPTR, BLOCK).status, 0);
    const test::ReadOutcome r = read_block(MODULE_INCPTR, "9 9 9\n0 0 1\n1 0 1\n0\n");
    EXPECT_EQ(r.status, DIMENSION_ERROR);
    EXPECT_EQ(r.console, " ERRINCPTR01 - Too many interceptors defined\n          Only MINCPTR=     6 are allowed\n");
    // The count stays at 6, and the seventh block overwrites slot 5.
    EXPECT_EQ(incptr_data().count, 6);
    EXPECT_EQ(incptr_data().item[5].INCPTR_CNT0[0], 9.0f);
}

TEST(INCPTR, Check) {
    struct Case {
        std::string depths;
        std::string out;
    };
    // The depth cases show that DPTH above DMAX is reported only when DMAX is positive; with DMAX
    // 0, only ERRINCPR04 appears.
    const Case cases[] = {
        {"1 0.05 0.1", ""},
        {"0 -0.1 0", "ERRINCPR02 - Invalid span length INCPTR_SPAN - must be positive\n"
                     "ERRINCPR03 - Invalid deployment depth INCPTR_DPTH - cannot be negative\n"
                     "ERRINCPR04 - Invalid max deployment depth INCPTR_DMAX - must be positive\n"},
        {"1 0.2 0.1", "ERRINCPR03 - Invalid depolyment depth INCPTR_DPTH - cannot be greater than INCPTR_DMAX\n"},
        {"1 0.2 0", "ERRINCPR04 - Invalid max deployment depth INCPTR_DMAX - must be positive\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depths);
        INITINCPTR();
        ASSERT_EQ(read_block(MODULE_INCPTR, "0 0 0\n0 0 1\n" + c.depths + "\n0\n").status, 0);
        int nerr = 0;
        EXPECT_EQ(test::check_of(MODULE_INCPTR, nerr), c.out);
        int lines = 0;
        for (char ch : c.out) lines += ch == '\n';
        EXPECT_EQ(nerr, lines);
    }
    INITINCPTR();
    // With these arguments all seven reads return 0, and the excess is left for the check to
    // report.
    for (int i = 0; i < 7; ++i) ASSERT_EQ(read_block(MODULE_INCPTR, BLOCK, 1, 0).status, 0);
    int nerr = 0;
    EXPECT_EQ(test::check_of(MODULE_INCPTR, nerr),
              " ERRINCPTR01 - Too many INCPTR modules specified\n          Only MINCPTR=    6 are allowed\n");
    EXPECT_EQ(nerr, 1);
}

TEST(INCPTR, ScalingAndTransform) {
    INITINCPTR();
    ASSERT_EQ(read_block(MODULE_INCPTR, BLOCK).status, 0);
    ASSERT_EQ(read_block(MODULE_INCPTR, "1 0 0\n0 0 0\n1 0 1\n0\n").status, 0);
    // With L = 10, every length is divided by 10: z of -1 becomes -0.1, the span 0.1, the depths
    // 0.005 and 0.01, and the offset 0.02.
    NDIMINCPTR(0, 1025.0f, 9.81f, 10.0f, 1.0f, 57.29578f);
    const Interceptor& c = incptr_data().item[0];
    EXPECT_FLOAT_EQ(c.INCPTR_CNT0[2], -0.1f);
    // The normal (0, 0, 2) is scaled to unit length.
    EXPECT_EQ(c.INCPTR_NROM, (Vec3{0.0f, 0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(c.INCPTR_SPAN, 0.1f);
    EXPECT_FLOAT_EQ(c.INCPTR_DPTH, 0.005f);
    EXPECT_FLOAT_EQ(c.depth, 0.005f);
    EXPECT_FLOAT_EQ(c.INCPTR_DMAX, 0.01f);
    EXPECT_FLOAT_EQ(c.INCPTR_DXCP, 0.02f);
    ShipVectors o{}, t{};
    ShipRotations r{};
    for (int s = 0; s < 3; ++s) {
        o[s] = {1.0f, 0.0f, 0.0f};
        t[s] = {0.0f, 0.0f, 5.0f};
        r[s][0] = {0.0f, 1.0f, 0.0f};  // a quarter turn about z
        r[s][1] = {-1.0f, 0.0f, 0.0f};
        r[s][2] = {0.0f, 0.0f, 1.0f};
    }
    // The scaled centre (0, 0, -0.1), shifted by o and turned a quarter about z, ends at (0, 1,
    // -0.1). Then t adds 5 to z, giving 4.9. A normal along z is unchanged by this turn.
    TRNINCPTR(o, r, t);
    EXPECT_EQ(c.INCPTR_CNT0, (Vec3{0.0f, 1.0f, 4.9f}));
    EXPECT_EQ(c.INCPTR_NROM, (Vec3{0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(incptr_data().item[1].INCPTR_NROM, (Vec3{}));  // a zero normal stays zero
}

}  // namespace
}  // namespace zeview::modules
