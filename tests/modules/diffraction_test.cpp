// Tests of the DIFFRACTION module. Echo lines by hand from the edit descriptors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "modules/env_modules.hpp"
#include "modules/env_test_util.hpp"

namespace zeview::modules {
namespace {

// Wraps read_entry with the limit check on and keeps only the status; the status argument is
// passed in unchanged, so a nonzero value already in place comes back as it went in (see the read
// for ship 2 at the end of the statuses test).
int read_diffraction(std::string_view text, int ship = 1, int status = 0) {
    return test::read_entry(READDIFFRACTION, text, ship, 1, status).status;
}
// Read-only shortcut to the module's record; a test that must change a value writes through
// diffraction_data() itself.
const DIFFRACTION_DATA& dd() { return diffraction_data(); }

TEST(DIFFRACTION, FrequencyIndependent) {
    // A fresh record both checks and echoes to nothing, so nothing is reported before a block is
    // read.
    INITDIFFRACTION();
    int nerr = 0;
    EXPECT_EQ(test::check_text(CHKDIFFRACTION, nerr), "");
    EXPECT_EQ(test::echo_text(ECHODIFFRACTION, 0, 1, 0), "");
    // DiffOpt 1 takes a single line of six values, heave, roll and pitch amplitude and phase, and
    // stores them as one frequency of value 0.
    ASSERT_EQ(read_diffraction("1\n1.5e6 90 2e7 -45 3e8 10\n"), 0);
    EXPECT_EQ(dd().NDiffIn, 1);
    EXPECT_EQ(dd().OmegaDiff, std::vector<float>{0.0f});
    // TFDiffIn is indexed [frequency][slot][amplitude or phase]; heave, roll and pitch land in
    // slots 2, 3 and 4, and slot 0 stays zero.
    EXPECT_EQ(dd().TFDiffIn[0][3][1], -45.0f);
    EXPECT_EQ(dd().TFDiffIn[0][0][0], 0.0f);
    // The six values are echoed in G14.6, two pairs to a line, so the pitch pair starts a second
    // line.
    const std::string text = test::echo_text(ECHODIFFRACTION, 0, 1, 0);
    EXPECT_EQ(text, "\n$DIFFRACTION:\n!Reduced order diffraction model input\n"
                    "!DIFFRACTION01 DiffOpt - Diffraction model option\n     1\n"
                    "!DIFFRACTION02 (cont) TFDiffIn - Frequency independent transfer functions:\n"
                    "  Heave Amp,Phase; Roll Amp,Phase; Pitch Amp,Phase\n"
                    "  0.150000E+07   90.0000      0.200000E+08  -45.0000    \n"
                    "  0.300000E+09   10.0000    \n");
    // read_back_fresh resets the modules and parses the echo as an input file; an empty console
    // means the echo was accepted as input.
    EXPECT_EQ(test::read_back_fresh(text), "");
    EXPECT_EQ(dd().NDIFFRACTION, 1);
    EXPECT_EQ(dd().TFDiffIn[0][4][0], 3e8f);
    EXPECT_EQ(test::check_text(CHKDIFFRACTION, nerr), "");
    // A heave amplitude of rho g L**2 becomes 1, a phase of 90 degrees pi/2.
    diffraction_data().TFDiffIn[0][2][0] = 1025.0f * 9.81f * 100.0f * 100.0f;
    // The arguments are the mode, density, gravity, length and two degrees-per-radian factors; the
    // phase of 90 becomes 90 / 57.29578 = 1.5707964.
    NDIMDIFFRACTION(0, 1025.0f, 9.81f, 100.0f, 57.29578f, 57.29578f);
    EXPECT_FLOAT_EQ(dd().TFDiffIn[0][2][0], 1.0f);
    EXPECT_FLOAT_EQ(dd().TFDiffIn[0][2][1], 1.5707964f);
    // The roll amplitude is divided by rho g L**3 instead (1e6 = 100**3): 2e7 / (1025 * 9.81 *
    // 1e6) is about 0.00199.
    EXPECT_FLOAT_EQ(dd().TFDiffIn[0][3][0], 2e7f / (1025.0f * 9.81f * 1e6f));
}

TEST(DIFFRACTION, FrequencyDependentRoundTripAndCheck) {
    INITDIFFRACTION();
    // DiffOpt 2 is followed by NDiffIn = 3 and then one line per frequency, each holding the
    // frequency and six values; a comma after the value also separates it.
    ASSERT_EQ(read_diffraction("2\n3\n0.5 1 0 2 0 3 0\n0 1 10 2 20 3 30\n1.5, 1 0 2 0 3 0\n"), 0);
    const std::string text = test::echo_text(ECHODIFFRACTION, 0, 1, 1);
    EXPECT_NE(text.find("!DIFFRACTION02 NDiffIn - Number of frequencies\n     3\n"
                        "!DIFFRACTION02 (cont) TFDiffIn - Frequency dependent transfer functions:\n"
                        " Freq. Heave Amp,Phase; Roll Amp,Phase; Pitch Amp,Phase\n"
                        "  0.500000       1.00000       0.00000       2.00000    \n"
                        "   0.00000       3.00000       0.00000    \n"),
              std::string::npos);
    // A copy taken before the round trip, so the whole arrays can be compared after the re-read.
    const DIFFRACTION_DATA before = dd();
    EXPECT_EQ(test::read_back_fresh(text), "");
    EXPECT_EQ(dd().OmegaDiff, before.OmegaDiff);
    EXPECT_EQ(dd().TFDiffIn, before.TFDiffIn);
    int nerr = 0;
    // The second frequency is 0, which the check rejects as one illegal frequency, so nerr goes
    // from 0 to 1.
    EXPECT_EQ(test::check_text(CHKDIFFRACTION, nerr),
              " ERR??? - Illegal frequency for diffraction input: OmegaDiff(i) =   0.00000    \n");
    EXPECT_EQ(nerr, 1);
    // SI and feet: frequencies in rad/s stay, the scaled ones agree.
    NDIMDIFFRACTION(0, 1025.0f, 9.80665f, 120.0f, 57.29578f, 57.29578f);
    const float si = dd().OmegaDiff[2];
    INITDIFFRACTION();
    ASSERT_EQ(read_diffraction("2\n3\n0.5 1 0 2 0 3 0\n0 1 10 2 20 3 30\n1.5, 1 0 2 0 3 0\n"), 0);
    // The same case in foot units: g and L are divided by 0.3048, so L / g and therefore the
    // scaled frequency stay unchanged.
    NDIMDIFFRACTION(0, 1.98883f, 9.80665f / 0.3048f, 120.0f / 0.3048f, 57.29578f, 57.29578f);
    EXPECT_NEAR(dd().OmegaDiff[2], si, 1e-6f);
    EXPECT_NEAR(si, 1.5f * 3.49808f, 1e-4f);  // sqrt(120/9.80665) = 3.49808 (hand)
}

TEST(DIFFRACTION, StatusesAndChecks) {
    INITDIFFRACTION();
    // DiffOpt 2 with zero frequencies reads without error and allocates no table; only the check
    // complains about NDiffIn.
    EXPECT_EQ(read_diffraction("2\n0\n"), 0);
    EXPECT_TRUE(dd().TFDiffIn.empty());
    int nerr = 0;
    EXPECT_EQ(test::check_text(CHKDIFFRACTION, nerr),
              " ERR??? - Illegal # of frequencies for diffraction input: NDiffIn =     0\n");
    INITDIFFRACTION();
    // Option 3 is read as given and rejected only by the check; nerr was not reset, so it reaches
    // 2.
    EXPECT_EQ(read_diffraction("3\n1 2 3\n"), 0);
    EXPECT_EQ(test::check_text(CHKDIFFRACTION, nerr), " ERR??? - Illegal diffraction model option DiffOpt =     3\n");
    EXPECT_EQ(nerr, 2);
    INITDIFFRACTION();
    // Two frequencies are announced but only one line follows, so the read stops with status 2. A
    // second block on the same record is then refused as GIVEN_TWICE.
    EXPECT_EQ(read_diffraction("2\n2\n1 1 1 1 1 1 1\n"), 2);
    EXPECT_EQ(read_diffraction("1\n1 1 1 1 1 1\n"), GIVEN_TWICE);
    INITDIFFRACTION();
    // A non-numeric option line fails the first read, which gives status 1.
    EXPECT_EQ(read_diffraction("x\n"), 1);
    // A count that no read can fill is refused as an allocation.
    INITDIFFRACTION();
    core::UnitCapture console(6);
    // A count of two thousand million rows gives ALLOC_FAILED with a console message and leaves
    // NDiffIn at 0.
    EXPECT_EQ(read_diffraction("2\n2000000000\n"), ALLOC_FAILED);
    EXPECT_EQ(console.text(), " ERR??? - Memory allocation failed for DIFFRACTION\n");
    EXPECT_EQ(dd().NDiffIn, 0);
    INITDIFFRACTION();
    // A block for ship 2 keeps the incoming status 4, and the echo for ship 2 writes only the
    // warning that the module is ignored.
    EXPECT_EQ(read_diffraction("1\n", 2, 4), 4);
    EXPECT_EQ(test::echo_text(ECHODIFFRACTION, 0, 2, 1), "WRN??? - Module DIFFRACTION ignored in input file for ship    2\n");
}

}  // namespace
}  // namespace zeview::modules
