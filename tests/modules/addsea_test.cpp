// Tests of the ADDSEA module. Echo lines worked out by hand from the edit descriptors
// (checked with gfortran: g14.6 of 3.0 is "   3.00000    ", f10.5 of 180 " 180.00000").
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "config/config.hpp"
#include "modules/env_modules.hpp"
#include "modules/env_test_util.hpp"

namespace zeview::modules {
namespace {

using test::read_entry;

// Returns only the status. The status passed in comes back unchanged when the block is skipped, as
// the ship-2 test shows.
int read_addsea(std::string_view text, int ship = 1, int status = 0) {
    return read_entry(READADDSEA, text, ship, 1, status).status;
}
// status limits the echo: -1 gives only the header, n gives records up to n, and 0 gives all of
// them.
std::string echo_addsea(int status, int ship = 1, int instance = 1) {
    return test::echo_text(ECHOADDSEA, status, ship, instance);
}
// The check adds its error count to nerr instead of resetting it.
std::string check_addsea(int& nerr) { return test::check_text(CHKADDSEA, nerr); }

const std::string ADDSEA_HEAD = "\n$ADDSEA:\n!2nd (additional) seaway definition:\n";
const std::string ADDSEA_REC1 = "!ADDSEA01 ISEA - Seaway option\n";
const std::string TAIL1 = "!ADDSEA01 (cont) SEAHD  SPREAD  NFREQ  NHEAD  IWVRLZ\n";
const std::string ADDSEA_REC2 = "!ADDSEA02 SPEC_FREQ(2) -  frequency range for discretizing wave spectrum\n";

TEST(ADDSEA, NoBlock) {
    // With no block, INITADDSEA leaves ISEA 0, NFREQ 20, NHEAD 1 and IWVRLZ 1, and both the check
    // and the echo produce nothing.
    INITADDSEA();
    const ADDSEA_DATA& d = addsea_data();
    EXPECT_EQ(d.ISEA, 0);
    EXPECT_EQ(d.NFREQ, 20);
    EXPECT_EQ(d.NHEAD, 1);
    EXPECT_EQ(d.IWVRLZ, 1);
    int nerr = 0;
    EXPECT_EQ(check_addsea(nerr), "");
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(echo_addsea(0, 1, 0), "");
}

TEST(ADDSEA, PiersonMoskowitzBandWithoutFrequencyRange) {
    INITADDSEA();
    // Kind 2 takes two spectrum values, SIGWHT 3 and TMODAL 0. SEAHD, SPREAD, NFREQ, NHEAD and
    // IWVRLZ follow. With no record 2, SPEC_FREQ stays 0 0 and the status is still 0.
    EXPECT_EQ(read_addsea("2, 3.0, 0.0, 180.0, 30.0, 40, 5, 1\n"), 0);
    const ADDSEA_DATA& d = addsea_data();
    EXPECT_EQ(d.ISEA, 2);
    EXPECT_EQ(d.SPECPAR, (std::array<float, 6>{3.0f, 0.0f, 0, 0, 0, 0}));
    EXPECT_EQ(d.SEAHD, 180.0f);
    EXPECT_EQ(d.SPREAD, 30.0f);
    EXPECT_EQ(d.NFREQ, 40);
    EXPECT_EQ(d.NHEAD, 5);
    EXPECT_EQ(d.IWVRLZ, 1);
    EXPECT_EQ(d.SPEC_FREQ, (std::array<float, 2>{0.0f, 0.0f}));
    int nerr = 0;
    EXPECT_EQ(check_addsea(nerr), "");
    EXPECT_EQ(nerr, 0);
    // SEAHD and SPREAD are echoed as f10.5 and the counts as i6. Only the SPECPAR entries the kind
    // uses are echoed.
    EXPECT_EQ(echo_addsea(0), ADDSEA_HEAD + ADDSEA_REC1 + "     2\n" +
                           "!ADDSEA01 (cont)  SIGWHT  TMODAL (Bretschneider/Pierson-Moskowitz spectrum)\n"
                           "   3.00000       0.00000    \n" +
                           TAIL1 + " 180.00000  30.00000    40     5     1\n" + ADDSEA_REC2 +
                           "   0.00000       0.00000    \n");
}

TEST(ADDSEA, KindsAndTheirParameters) {
    struct Case {
        std::string block;
        int isea;
        std::array<float, 6> par;
        std::string rec1;  // the echo of record 1 after the option line
    };
    // Kinds 6 and 8 read three SPECPAR values and kind 7 reads six. Each then reads SEAHD, SPREAD,
    // NFREQ, NHEAD and IWVRLZ. The record-1 echo of kind 6 writes "(CONT)" in capitals.
    const Case cases[] = {
        {"6 12.5 1000 3.3 0 0 21 7 2\n0.2 2.5\n", 6, {12.5f, 1000, 3.3f, 0, 0, 0},
         "!ADDSEA01 (CONT) VWIND10  FETCH  PEAKPRM (JONSWAP spectrum)\n"
         "   12.5000       1000.00       3.30000    \n" + TAIL1 +
             "   0.00000   0.00000    21     7     2\n"},
        {"7 3 10 1 1 6 2 45 0 11 3 4\n", 7, {3, 10, 1, 1, 6, 2},
         "!ADDSEA01 (cont) SIGWHT1 TMODAL1 SHAPE1 SIGWHT2 TMODAL2 SHAPE2  (OCHI spectrum)\n"
         "   3.00000       10.0000       1.00000    \n"
         "   1.00000       6.00000       2.00000    \n" + TAIL1 +
             "  45.00000   0.00000    11     3     4\n"},
        {"8 4 12 3.3 90 10 31 9 1\n", 8, {4, 12, 3.3f, 0, 0, 0},
         "!ADDSEA01 (CONT) SIGWHT  TMODAL  PEAKPRM (JONSWAP spectrum)\n"
         "   4.00000       12.0000       3.30000    \n" + TAIL1 +
             "  90.00000  10.00000    31     9     1\n"},
        // Any other kind takes only ISEA from its record.
        {"5 4 12 3.3 90 10 31 9 1\n", 5, {}, ""},
        {"0 4 12\n", 0, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        INITADDSEA();
        ASSERT_EQ(read_addsea(c.block), 0);
        EXPECT_EQ(addsea_data().ISEA, c.isea);
        EXPECT_EQ(addsea_data().SPECPAR, c.par);
        const std::string text = echo_addsea(0);
        // The prefix length is the header plus the option label, plus 7 characters for the i6 ISEA
        // and its newline, plus rec1. For kinds 5 and 0 rec1 is empty, so only the option line is
        // compared.
        EXPECT_EQ(text.substr(0, ADDSEA_HEAD.size() + ADDSEA_REC1.size() + 7 + c.rec1.size()),
                  ADDSEA_HEAD + ADDSEA_REC1 + core::fmt("(i6)", c.isea) + "\n" + c.rec1);
        // The echo reads back to the same values.
        const ADDSEA_DATA before = addsea_data();
        // Reals go through the echo at about six significant digits, so SPECPAR and SPEC_FREQ are
        // compared with expect_near6. The integers, SEAHD and SPREAD must match exactly.
        EXPECT_EQ(test::read_back_fresh(text), "");
        const ADDSEA_DATA& after = addsea_data();
        EXPECT_EQ(after.NADDSEA, 1);
        EXPECT_EQ(after.ISEA, before.ISEA);
        EXPECT_EQ(after.NFREQ, before.NFREQ);
        EXPECT_EQ(after.NHEAD, before.NHEAD);
        EXPECT_EQ(after.IWVRLZ, before.IWVRLZ);
        for (int i = 0; i < 6; ++i) test::expect_near6(after.SPECPAR[i], before.SPECPAR[i]);
        EXPECT_EQ(after.SEAHD, before.SEAHD);
        EXPECT_EQ(after.SPREAD, before.SPREAD);
        for (int i = 0; i < 2; ++i) test::expect_near6(after.SPEC_FREQ[i], before.SPEC_FREQ[i]);
    }
}

TEST(ADDSEA, Checks) {
    struct Case {
        std::string block;
        std::string out;
        int errors;
    };
    const std::string head = "ERRADDSEA02 - Illegal parameter value(s) for incident wave spectrum:\n";
    // In every case NFREQ is 21 and NHEAD is 7 or 3, so only the values under test fail. One
    // heading can carry several failures, and each failing value adds one to nerr.
    const Case cases[] = {
        {"8 4 0 3.3 0 0 21 7 1\n",
         head + "  Modal Period TMODAL=   0.00000    \n  Value must be positive\n", 1},
        {"7 3 10 1 -1 -6 0 0 0 21 7 1\n",
         head + "  Significant Wave Height SIGWHT2=  -1.00000    \n  Value must be positive or zero\n", 1},
        {"7 3 10 0.1 0 -6 0 0 0 21 7 1\n", "", 0},  // one mode; SHAPE1 0.1 passes
        {"6 0 0 7 0 0 21 7 1\n",
         head + "  Wind Speed VWIND10=   0.00000    \n  Value must be positive\n"
                "  Wind Fetch distance FETCH=   0.00000    \n  Value must be positive\n", 2},
        {"5\n",
         "ERRADDSEA01 - Seaway specifier ISEA=    5 invalid\n", 1},
        {"2 3 10 0 0 21 0 1\n",
         "ERRADDSEA03 - For spectral wave definition NHEAD must be > 0\n"
         "WRNADDSEA04 - For spectral wave definition, NHEAD must be odd.\n"
         "         Specified value will be modified\n", 1},
        {"2 3 10 0 0 1 4 1\n",
         "ERRADDSEA03 - For spectral wave definition NFREQ must be > 1\n"
         "WRNADDSEA04 - For spectral wave definition, NHEAD must be odd.\n"
         "         Specified value will be modified\n", 1},
        {"2 -3 -1 0 0 21 3 1\n",
         head + "  Significant Wave Height SIGWHT=  -3.00000    \n  Value must be positive\n"
                "  Modal Period TMODAL=  -1.00000    \n  Value must be positive or zero\n", 2},
        {"8 3 10 7.5 0 0 21 3 1\n",
         head + "  Peakedness parameter PEAKPRM=   7.50000    \n  Value must be between 1 and 7\n", 1},
        {"7 3 10 11 1 -2 0.05 0 0 21 3 1\n",
         head + "  Shape factor SHAPE1=   11.0000    \n  Value must be between 0.1 and 10.0\n"
                "  Modal Period TMODAL2=  -2.00000    \n  Value must be positive or zero\n"
                "  Shape factor SHAPE2=  0.500000E-01\n  Value must be between 0.1 and 10.0\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        INITADDSEA();
        ASSERT_EQ(read_addsea(c.block), 0);
        // Starting at 10 shows that the check adds to nerr.
        int nerr = 10;
        EXPECT_EQ(check_addsea(nerr), c.out);
        EXPECT_EQ(nerr, 10 + c.errors);
    }
    // After the last case NHEAD is still 3, as read, so the check changes nothing.
    EXPECT_EQ(addsea_data().NHEAD, 3);  // the check changes nothing
}

TEST(ADDSEA, EvenHeadingCountIsKept) {
    INITADDSEA();
    // With an even NHEAD of 4, the check adds no error and keeps the 4.
    ASSERT_EQ(read_addsea("2 3 10 0 0 21 4 1\n"), 0);
    int nerr = 0;
    check_addsea(nerr);
    EXPECT_EQ(nerr, 0);
    EXPECT_EQ(addsea_data().NHEAD, 4);
}

TEST(ADDSEA, Statuses) {
    INITADDSEA();
    // The first block also gives record 2.
    EXPECT_EQ(read_addsea("2 3 10 0 0 21 3 1\n0.1 3\n"), 0);
    // The second block returns GIVEN_TWICE and replaces record 1. Because it has no record 2, the
    // first block's SPEC_FREQ 0.1 3 stays.
    EXPECT_EQ(read_addsea("8 4 12 3.3 90 10 31 9 1\n"), GIVEN_TWICE);  // the last block wins
    EXPECT_EQ(addsea_data().ISEA, 8);
    EXPECT_EQ(addsea_data().SPEC_FREQ, (std::array<float, 2>{0.1f, 3.0f}));  // kept: record 2 missing
    INITADDSEA();
    // 'x' in place of NFREQ fails record 1 and gives status 1. 'y' inside record 2 gives status 2.
    EXPECT_EQ(read_addsea("2 3 10 0 0 x 3 1\n"), 1);
    INITADDSEA();
    EXPECT_EQ(read_addsea("2 3 10 0 0 21 3 1\n0.1 y\n"), 2);
    INITADDSEA();
    // An empty block, or one that ends inside record 1, gives status 1.
    EXPECT_EQ(read_addsea(""), 1);
    INITADDSEA();
    EXPECT_EQ(read_addsea("2 3 10\n"), 1);  // the block ends inside record 1
}

TEST(ADDSEA, OtherShipIsSkipped) {
    INITADDSEA();
    // For ship 2 nothing is stored and NADDSEA stays 0.
    EXPECT_EQ(read_addsea("2 3 10 0 0 21 3 1\n", 2, 77), 77);
    EXPECT_EQ(addsea_data().NADDSEA, 0);
    EXPECT_EQ(addsea_data().ISEA, 0);
    EXPECT_EQ(echo_addsea(0, 2, 1), "WRN??? - Module ADDSEA ignored in input file for ship    2\n");
}

TEST(ADDSEA, EchoAsFarAsTheStatusSays) {
    INITADDSEA();
    ASSERT_EQ(read_addsea("2 3 10 0 0 21 3 1\n0.1 3\n"), 0);
    const std::string rec1 = ADDSEA_REC1 + "     2\n" +
                             "!ADDSEA01 (cont)  SIGWHT  TMODAL (Bretschneider/Pierson-Moskowitz spectrum)\n"
                             "   3.00000       10.0000    \n" +
                             TAIL1 + "   0.00000   0.00000    21     3     1\n";
    EXPECT_EQ(echo_addsea(-1), ADDSEA_HEAD);
    EXPECT_EQ(echo_addsea(1), ADDSEA_HEAD + rec1);
    EXPECT_EQ(echo_addsea(2), ADDSEA_HEAD + rec1 + ADDSEA_REC2 + "  0.100000       3.00000    \n");
}

// TMODAL 10 s with L 100 m and g 9.81 m/s**2: 10 sqrt(9.81/100) = 3.132092 (hand).
TEST(ADDSEA, NonDimensionalValues) {
    INITADDSEA();
    ASSERT_EQ(read_addsea("2 3 10 0 0 21 3 1\n0.2 2\n"), 0);
    // NDIMADDSEA takes density, g and length, then two angle factors. SIGWHT becomes 3/100 = 0.03.
    // Frequencies are multiplied by sqrt(100/9.81) = 3.1927542. SEAHD 0 stays 0.
    NDIMADDSEA(0, 1025.0f, 9.81f, 100.0f, 57.29578f, 57.29578f);
    const ADDSEA_DATA& d = addsea_data();
    EXPECT_NEAR(d.SPECPAR[1], 3.13209f, 5e-6f);
    EXPECT_NEAR(d.SPECPAR[0], 0.03f, 1e-7f);
    EXPECT_NEAR(d.SPEC_FREQ[0], 0.2f * 3.1927542f, 1e-6f);  // sqrt(100/9.81) = 3.1927542
    EXPECT_NEAR(d.SPEC_FREQ[1], 2.0f * 3.1927542f, 1e-5f);
    EXPECT_EQ(d.SEAHD, 0.0f);
}

// The same seaways in SI and in feet and slugs give the same non-dimensional values.
TEST(ADDSEA, UnitInvariance) {
    // The feet inputs are the SI values converted: heights 3/0.3048 = 9.8425197, wind 15 m/s to
    // 49.212598 ft/s, and fetch 20000 m to 65616.798 ft. Periods and frequencies are the same in
    // both systems.
    constexpr float FT = 0.3048f;
    const float g_si = 9.80665f, g_ft = 9.80665f / FT;
    const float l_si = 120.0f, l_ft = 120.0f / FT;
    const float rho_si = 1025.0f, rho_ft = 1025.0f * 0.0019403203f;  // slug/ft**3 per kg/m**3
    struct Case {
        std::string si, ft;
    };
    const Case cases[] = {
        {"2 3 10 0 0 21 3 1\n0.2 2\n", "2 9.8425197 10 0 0 21 3 1\n0.2 2\n"},
        {"6 15 20000 3.3 0 0 21 3 1\n0.3 1.5\n", "6 49.212598 65616.798 3.3 0 0 21 3 1\n0.3 1.5\n"},
        {"7 3 10 2 1.5 6 3 0 0 21 3 1\n", "7 9.8425197 10 2 4.9212598 6 3 0 0 21 3 1\n"},
        {"8 4 12 3.3 0 0 21 3 1\n", "8 13.123360 12 3.3 0 0 21 3 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.si);
        INITADDSEA();
        ASSERT_EQ(read_addsea(c.si), 0);
        NDIMADDSEA(0, rho_si, g_si, l_si, 57.29578f, 57.29578f);
        const ADDSEA_DATA si = addsea_data();
        INITADDSEA();
        ASSERT_EQ(read_addsea(c.ft), 0);
        NDIMADDSEA(0, rho_ft, g_ft, l_ft, 57.29578f, 57.29578f);
        const ADDSEA_DATA& ft = addsea_data();
        // The two sets of inputs, each scaled with its own density, g and length, must agree to
        // about six digits.
        for (int i = 0; i < 6; ++i) test::expect_near6(ft.SPECPAR[i], si.SPECPAR[i]);
        for (int i = 0; i < 2; ++i) test::expect_near6(ft.SPEC_FREQ[i], si.SPEC_FREQ[i]);
    }
}

// The validation sees the additional seaway's kind through the configuration's links.
TEST(ADDSEA, ValidationLink) {
    // INITMODULES sets the links that the configuration checks use. The link points at ISEA
    // itself, so later reads show through it.
    INITMODULES();
    ASSERT_EQ(config::input_module_links().addsea_isea, &addsea_data().ISEA);
    ASSERT_EQ(read_addsea("6 15 20000 3.3 0 0 21 3 1\n"), 0);
    EXPECT_EQ(*config::input_module_links().addsea_isea, 6);
}

}  // namespace
}  // namespace zeview::modules
