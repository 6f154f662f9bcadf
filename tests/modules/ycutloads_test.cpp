// Tests of the YCUTLOADS module and of the load-point arrays. Echo lines worked out by
// hand from the edit descriptors (i6 of 1 is "     1", g14.6 of 1.5 "   1.50000    ").
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <string>

#include "core/fio.hpp"
#include "core/host.hpp"
#include "core/run_stop.hpp"
#include "core/script.hpp"
#include "modules/loadpts.hpp"
#include "modules/modules.hpp"
#include "modules/ycutloads.hpp"
#include "modules/module_test_util.hpp"

namespace zeview::modules {
namespace {

using test::BLOCK_UNIT;
using test::ECHO_UNIT;

const std::string YCUTLOADS_HEAD = "\n$YCUTLOADS:\n!Sectional loads at Y=constant cut planes\n";
const std::string YCUTLOADS_REC1 = "!YCUTLOADS01 IVMY, IHMY, ITMY, NBCY - load calculation options\n";
const std::string YCUTLOADS_REC2 = "!YCUTLOADS02 (cont) XMCY(123,1->NBCY)\n";

// Reads one block as the parser hands it over (with its extra blank line).
int read_ycutloads(std::string_view text, int ship = 1, int status = 0) {
    test::open_text(BLOCK_UNIT, std::string(text) + " \n");
    READYCUTLOADS(BLOCK_UNIT, 6, ship, 1, status);
    core::close(BLOCK_UNIT);
    return status;
}

std::string echo_ycutloads(int status, int ship = 1, int instance = 1) {
    core::UnitCapture cap(ECHO_UNIT);
    ECHOYCUTLOADS(status, ECHO_UNIT, ship, instance);
    return cap.text();
}

std::string check_ycutloads(int& nerr) {
    core::UnitCapture console(6);
    CHKYCUTLOADS(6, nerr);
    return console.text();
}

const CutPoints& points() { return loadpts_data().XMCY; }

TEST(YCUTLOADS, InitLeavesOneZeroPoint) {
    loadpts_data().XMCY = {{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}};
    INITYCUTLOADS();
    const YCUTLOADS_DATA& d = ycutloads_data();
    EXPECT_EQ(d.count, 0);
    EXPECT_EQ(d.IVMY, -1);
    EXPECT_EQ(d.IHMY, -1);
    EXPECT_EQ(d.ITMY, -1);
    EXPECT_EQ(d.NBCY, 0);
    EXPECT_EQ(points(), CutPoints(1));
    EXPECT_EQ(loadpts_data().XMCYIN, CutPoints(1));
    EXPECT_EQ(echo_ycutloads(0, 1, 0), "");  // nothing read, all instances: nothing
    int nerr = 0;
    EXPECT_EQ(check_ycutloads(nerr), "");    // no block, no test, whatever the values
    EXPECT_EQ(nerr, 0);
}

TEST(YCUTLOADS, OptionsWithoutPoints) {
    INITYCUTLOADS();
    EXPECT_EQ(read_ycutloads("1, 0, 1, 0\n"), 0);
    EXPECT_EQ(ycutloads_data().NBCY, 0);
    EXPECT_EQ(points(), CutPoints(1));
    EXPECT_EQ(echo_ycutloads(0), YCUTLOADS_HEAD + YCUTLOADS_REC1 + "     1     0     1     0\n" + YCUTLOADS_REC2);
}

TEST(YCUTLOADS, PointsAfterTheEndOfTheBlockAreZero) {
    INITYCUTLOADS();
    EXPECT_EQ(read_ycutloads("1 1 1 2\n1.5 -2 30\n"), 0);
    EXPECT_EQ(points(), (CutPoints{{1.5f, -2.0f, 30.0f}, {0.0f, 0.0f, 0.0f}}));
    EXPECT_EQ(echo_ycutloads(0), YCUTLOADS_HEAD + YCUTLOADS_REC1 + "     1     1     1     2\n" + YCUTLOADS_REC2 +
                           "   1.50000      -2.00000       30.0000    \n"
                           "   0.00000       0.00000       0.00000    \n");
}

TEST(YCUTLOADS, ValuesOverSeveralLines) {
    INITYCUTLOADS();
    EXPECT_EQ(read_ycutloads("1,\n0\n1 3 ignored\n 1 2\n 3, 4,5 6 7\n 8 9 10\n"), 0);
    const YCUTLOADS_DATA& d = ycutloads_data();
    EXPECT_EQ(d.IHMY, 0);
    EXPECT_EQ(d.NBCY, 3);
    EXPECT_EQ(points(), (CutPoints{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
}

TEST(YCUTLOADS, IllegalValuesPassTheReadAndFailTheCheck) {
    INITYCUTLOADS();
    EXPECT_EQ(read_ycutloads("2 -1 1 -4\n"), 0);
    EXPECT_EQ(points(), CutPoints(1));
    int nerr = 3;
    EXPECT_EQ(check_ycutloads(nerr),
              " ERRYCUTLOADS01 - Illegal Y-cut loads calculation option IVMY=     2\n"
              " ERRYCUTLOADS01 - Illegal Y-cut loads calculation option IHMY=    -1\n"
              " ERRYCUTLOADS04 - Invalid # of Y-cut load calculation points NBCY=    -4\n");
    EXPECT_EQ(nerr, 6);
}

TEST(YCUTLOADS, BlockOfAnotherShipIsIgnored) {
    INITYCUTLOADS();
    EXPECT_EQ(read_ycutloads("1 1 1 1\n1 2 3\n"), 0);
    EXPECT_EQ(read_ycutloads("0 0 0 2\n4 5 6 7 8 9\n", 2, 77), 77);
    const YCUTLOADS_DATA& d = ycutloads_data();
    EXPECT_EQ(d.count, 1);
    EXPECT_EQ(d.NBCY, 1);
    EXPECT_EQ(points(), (CutPoints{{1, 2, 3}}));
    EXPECT_EQ(echo_ycutloads(0, 2, 1), "WRN??? - Module YCUTLOADS ignored in input file for ship    2\n");
}

TEST(YCUTLOADS, SecondBlockReplacesTheFirst) {
    INITYCUTLOADS();
    EXPECT_EQ(read_ycutloads("1 1 1 2\n1 2 3 4 5 6\n"), 0);
    EXPECT_EQ(read_ycutloads("0 1 0 1\n7 8 9\n"), GIVEN_TWICE);
    EXPECT_EQ(ycutloads_data().IVMY, 0);
    EXPECT_EQ(points(), (CutPoints{{7, 8, 9}}));
}

TEST(YCUTLOADS, FirstRecordMissingOrBad) {
    INITYCUTLOADS();
    EXPECT_EQ(read_ycutloads("1 1 1 2\n1 2 3 4 5 6\n"), 0);
    EXPECT_EQ(read_ycutloads(""), 1);  // only the parser's blank line: the end in record 1
    EXPECT_EQ(read_ycutloads("0 x 0 5\n"), 1);
    EXPECT_EQ(ycutloads_data().IVMY, 0);  // read before the bad value
    EXPECT_EQ(ycutloads_data().count, 3);
    EXPECT_EQ(points(), (CutPoints{{1, 2, 3}, {4, 5, 6}}));  // allocation kept
}

TEST(YCUTLOADS, SecondRecordBad) {
    INITYCUTLOADS();
    EXPECT_EQ(read_ycutloads("1 1 1 3\n1 2 3\n4 x\n"), 2);
    EXPECT_EQ(points(), (CutPoints{{1, 2, 3}, {4, 0, 0}, {0, 0, 0}}));
}

TEST(YCUTLOADS, EchoAsFarAsTheStatusSays) {
    INITYCUTLOADS();
    ASSERT_EQ(read_ycutloads("1 0 0 1\n0.25 100000 -1E-5\n"), 0);
    const std::string rec1 = YCUTLOADS_REC1 + "     1     0     0     1\n";
    const std::string rec2 = YCUTLOADS_REC2 + "  0.250000       100000.     -0.100000E-04\n";
    EXPECT_EQ(echo_ycutloads(-1), YCUTLOADS_HEAD);
    EXPECT_EQ(echo_ycutloads(1), YCUTLOADS_HEAD + rec1);
    EXPECT_EQ(echo_ycutloads(2), YCUTLOADS_HEAD + rec1 + rec2);
    EXPECT_EQ(echo_ycutloads(0, 1, 0), YCUTLOADS_HEAD + rec1 + rec2);
}

TEST(YCUTLOADS, EchoReadsBack) {
    INITYCUTLOADS();
    ASSERT_EQ(read_ycutloads("1 0 1 3\n12.345678 -0.001 0 1e7 2 3 -4.5 6 7.25\n"), 0);
    const CutPoints before = points();
    // Through the comment-free copy and the module parser, as an output file is read.
    test::open_text(BLOCK_UNIT, echo_ycutloads(0));
    core::CopyToScratch(BLOCK_UNIT, 0, test::IN_UNIT);
    core::close(BLOCK_UNIT);
    INITYCUTLOADS();
    core::UnitCapture console(6);
    int ierr = 9;
    READMODULES(test::IN_UNIT, test::SCRATCH_UNIT, 6, 0, 1, 1, 2, ierr);
    core::close(test::IN_UNIT);
    EXPECT_EQ(console.text(), "");
    EXPECT_EQ(ycutloads_data().ITMY, 1);
    ASSERT_EQ(points().size(), 3u);
    for (std::size_t j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(points()[j][i], before[j][i], 5e-6 * std::fabs(before[j][i]));
}

// --- load points and scales ----------------------------------------------------------------

TEST(ALLOCYCUTPTS, AtLeastOnePointAllZero) {
    for (int n : {0, -3, 1}) {
        loadpts_data().XMCY = {{1, 1, 1}};
        ALLOCYCUTPTS(n);
        EXPECT_EQ(points(), CutPoints(1)) << n;
        EXPECT_EQ(loadpts_data().XMCYIN, CutPoints(1)) << n;
    }
}

TEST(ALLOCYCUTPTS, NewCountReplacesEveryPoint) {
    ALLOCYCUTPTS(2);
    loadpts_data().XMCY = {{1, 2, 3}, {4, 5, 6}};
    loadpts_data().XMCYIN = {{1, 2, 3}, {4, 5, 6}};
    ALLOCYCUTPTS(3);
    EXPECT_EQ(points(), CutPoints(3));
    EXPECT_EQ(loadpts_data().XMCYIN, CutPoints(3));
}

TEST(ALLOCLOADPTS, AtLeastOneCutEach) {
    ALLOCLOADPTS(0, 4);
    EXPECT_EQ(loadpts_data().CUTLDA.size(), 1u);
    EXPECT_EQ(loadpts_data().CUTLDY.size(), 4u);
    ALLOCLOADPTS(2, -1);
    EXPECT_EQ(loadpts_data().CUTLDA, CutLoads(2));
    EXPECT_EQ(loadpts_data().CUTLDY, CutLoads(1));
}

// Under AddressSanitizer the sanitizer's own reservations pass the address-space limit:
// the run would end in the sanitizer, not in the allocation these tests are about.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// A child of its own, for the memory limit; it ends with the code of the stop.
void out_of_memory_for(int n) {
    rlimit limit{1 << 30, 1 << 30};  // 1 GiB of address space: below 1.2 GB of points
    setrlimit(RLIMIT_AS, &limit);
    dup2(2, 1);  // the console message where the death test sees it
    zeview::testing::exit_at_stop([&] { ALLOCYCUTPTS(n); });
}

TEST(ALLOCYCUTPTSDeathTest, FailedAllocationEndsTheRun) {
    if (kAddressSanitizer) GTEST_SKIP() << "the address-space limit does not hold under AddressSanitizer";
    EXPECT_EXIT(out_of_memory_for(99999999), ::testing::ExitedWithCode(1),
                "ERROR allocating arrays for load calculation points: NBCY=99999999");
}

// The points fit, the places to read them into do not.
void read_too_many_points() {
    rlimit limit{1 << 30, 1 << 30};
    setrlimit(RLIMIT_AS, &limit);
    dup2(2, 1);
    INITYCUTLOADS();
    zeview::testing::exit_at_stop([] { read_ycutloads("1 1 1 30000000\n1 2 3\n"); });
}

TEST(YCUTLOADSDeathTest, ReadingTooManyPointsEndsTheRun) {
    if (kAddressSanitizer) GTEST_SKIP() << "the address-space limit does not hold under AddressSanitizer";
    EXPECT_EXIT(read_too_many_points(), ::testing::ExitedWithCode(1),
                "ERROR allocating arrays for load calculation points: NBCY=30000000");
}

// A count whose points would take more than the machine's memory ends the run with the
// allocation message before anything is asked of the allocator (also under AddressSanitizer,
// whose allocator would abort instead of failing).
void read_more_points_than_memory() {
    dup2(2, 1);
    INITYCUTLOADS();
    zeview::testing::exit_at_stop([] { read_ycutloads("1 1 1 2147483647\n1 2 3\n"); });
}

TEST(YCUTLOADSDeathTest, ACountPastTheMachinesMemoryEndsTheRun) {
    if (core::physical_memory_bytes() / 12 >= 2147483647U) GTEST_SKIP() << "this machine could hold the points";
    EXPECT_EXIT(read_more_points_than_memory(), ::testing::ExitedWithCode(1),
                "ERROR allocating arrays for load calculation points: NBCY=\\*\\*\\*\\*\\*\\*\\*\\*");
}

TEST(SETDIMSCALES, UnitScales) {
    SETDIMSCALES(1.0f, 1.0f, 1.0f, 1.0f, "unit");
    const DIMSCALES_DATA& d = dimscales_data();
    EXPECT_EQ(d.TSCALE, 1.0f);
    EXPECT_EQ(d.FSCALE, 1.0f);
    EXPECT_EQ(d.MSCALE, 1.0f);
    EXPECT_EQ(d.ANGFAC, 57.29578f);
    EXPECT_EQ(d.NAME, "unit");
}

TEST(SETDIMSCALES, ShipScalesAndATime) {
    // sqrt(100/9.81) = 3.192754; 1025 * 9.81 * 100**3 = 1.005525e10; times 100 = 1.005525e12
    SETDIMSCALES(1025.0f, 9.81f, 100.0f, 57.29578f, "model  ");
    SETDIMTIME(3, 4, 2.0f);
    const DIMSCALES_DATA& d = dimscales_data();
    EXPECT_NEAR(d.TSCALE, 3.192754f, 1e-5f);
    EXPECT_NEAR(d.FSCALE, 1.005525e10f, 1e4f);
    EXPECT_NEAR(d.MSCALE, 1.005525e12f, 1e6f);
    EXPECT_EQ(d.ANGSCALE, 57.29578f);
    EXPECT_NEAR(d.TIMEDIM, 6.385508f, 2e-5f);
    EXPECT_EQ(d.I1, 3);
    EXPECT_EQ(d.I2, 4);
    EXPECT_EQ(d.TIME, 2.0f);
    EXPECT_EQ(d.NAME, "model");
}

}  // namespace
}  // namespace zeview::modules
