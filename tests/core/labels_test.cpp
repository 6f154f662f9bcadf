// Number labels (fixed or exponent form by magnitude) and fitting a composed label.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/fio.hpp"
#include "core/text.hpp"

namespace zeview::core {
namespace {

struct RCase {
    const char* what;
    float value;
    float thresh;
    const char* want;  // the 8 characters, worked out from the widths of each form
};

TEST(RTOLAB, FixedOrExponentFormInEightCharacters) {
    const RCase cases[] = {
        // The examples given with the routine.
        {"123.456", 123.456f, 0.0f, "123.4560"},
        {"-123.456", -123.456f, 0.0f, "-123.456"},
        {"0.001", 0.001f, 0.0f, "0.001000"},
        {"5000000", 5.0e6f, 0.0f, "5000000."},
        {"2.5e7", 2.5e7f, 0.0f, "2.5000e7"},
        {"-2.5e7", -2.5e7f, 0.0f, "-2.500e7"},
        {"1.5e12", 1.5e12f, 0.0f, "1.500e12"},
        {"3e-5", 3.0e-5f, 0.0f, "3.000e-5"},
        {"3e-12", 3.0e-12f, 0.0f, "3.00e-12"},
        {"below threshold", 5.0e-7f, 1.0e-6f, "  0.0000"},
        {"at threshold", -1.0e-6f, 1.0e-6f, "  0.0000"},
        {"9.96e7 past 9.95", 9.96e7f, 1.0e-6f, "0.9960e8"},
        // Each row of the exponent table, and each decade of the fixed form.
        {"n >= 10 negative", -1.5e12f, 0.0f, "-1.50e12"},
        {"n <= -10 negative", -3.0e-12f, 0.0f, "-3.0e-12"},
        {"small negative", -3.0e-5f, 0.0f, "-3.00e-5"},
        {"exactly 1e7", 1.0e7f, 0.0f, "1.0000e7"},
        {"exactly -1e6", -1.0e6f, 0.0f, "-1.000e6"},
        {"1e6 fixed", 1.0e6f, 0.0f, "1000000."},
        {"1e5 decade", 123456.7f, 0.0f, "123456.7"},
        {"1e5 decade negative", -123456.7f, 0.0f, "-123457."},
        {"1e4 decade", 12345.67f, 0.0f, "12345.67"},
        {"1e4 decade negative", -12345.67f, 0.0f, "-12345.7"},
        {"1000 decade", 1234.5f, 0.0f, "1234.500"},
        {"10 decade", 12.5f, 0.0f, "12.50000"},
        {"1 decade", 1.5f, 0.0f, "1.500000"},
        {"1 decade negative", -1.5f, 0.0f, "-1.50000"},
        {"1e-4 is fixed", 1.0e-4f, 0.0f, "0.000100"},
        {"just below 1e-4", 9.0e-5f, 0.0f, "9.000e-5"},
        {"1e-5 exactly", 1.0e-5f, 0.0f, "1.000e-5"},
        {"zero with no threshold", 0.0f, 0.0f, "  0.0000"},
        // A negative value that rounds up past the field takes one decimal less.
        {"rounds to -1000", -999.99994f, 0.0f, "-1000.00"},
        {"rounds to -1000000", -999999.6f, 0.0f, "-1.000e6"},
    };
    for (const RCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text;
        RTOLAB(c.value, text, c.thresh);
        EXPECT_EQ(text, c.want);
    }
}

// A value in its field where the field holds it, else in an exponent form of the field's
// width (at least 11) with a blank before it; the texts are gfortran's for the same edit
// descriptors ((f12.5), (1pe12.4), (1pe11.3)).
TEST(HeldText, TheFieldWhereItHoldsTheValueElseAnExponentFormThatDoes) {
    const struct {
        const char* format;
        double value;
        const char* want;
    } cases[] = {
        {"(f12.5)", 20.0, "    20.00000"},
        {"(f12.5)", -9999.999996, "-10000.00000"},  // rounds up and still fits
        {"(f12.5)", 2.0e7, "  2.0000E+07"},
        {"(f12.5)", -3.0e8, " -3.0000E+08"},
        {"(f12.5)", -1.0e6, " -1.0000E+06"},
        {"(f8.3)", 3599.125, "3599.125"},
        {"(f8.3)", 3.6e5, "  3.600E+05"},  // a narrow field: the 11 characters of (1pe11.3)
        {"(f10.2)", 1.0e35, "  1.000E+35"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(held_text(c.format, c.value), c.want) << c.format << " " << c.value;
    }
    // Whatever finite value: never asterisks.
    for (const double v : {1e38, -3.4e38, 1e-30, 123456789.0, -1e300})
        EXPECT_EQ(held_text("(f12.5)", v).find('*'), std::string::npos) << v;
}

// A count in its field where that holds it, else whole after a blank ((1x,i0)); gfortran's
// texts for (i5) and (1x,i0).
TEST(HeldCount, TheFieldWhereItHoldsTheCountElseWhole) {
    const struct {
        const char* format;
        long long value;
        const char* want;
    } cases[] = {
        {"(i5)", 300, "  300"},
        {"(i5)", 99999, "99999"},
        {"(i5)", -9999, "-9999"},
        {"(i5)", 100000, " 100000"},
        {"(i5)", -10000, " -10000"},
        {"(i6)", 1000000000, " 1000000000"},
        {"(i5)", 9000000000LL, " 9000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(held_count(c.format, c.value), c.want) << c.format << " " << c.value;
}

TEST(RTOLAB, PadsALongerTextAndSurvivesNonFiniteValues) {
    std::string text(12, 'x');
    RTOLAB(1.5f, text, 0.0f);
    EXPECT_EQ(text, "1.500000    ");

    for (float v : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()}) {
        std::string t;
        RTOLAB(v, t, 0.0f);
        EXPECT_EQ(t.size(), 8u);
        EXPECT_NE(t.find_first_of("IiNn"), std::string::npos) << t;
    }
}

struct R6Case {
    const char* what;
    float value;
    const char* want;  // the label (LEN characters)
};

TEST(RTOLAB6, CompactLabelAndItsLength) {
    const R6Case cases[] = {
        // The examples given with the routine.
        {"123.4", 123.4f, "123.4"},
        {"0.1234 loses its leading zero", 0.1234f, ".1234"},
        {"-1.5", -1.5f, "-1.50"},
        {"12345.7 truncated", 12345.7f, "12345"},
        {"-123.4 truncated", -123.4f, " -123"},
        {"150000", 150000.0f, "1.5e+5"},
        {"-0.001", -0.001f, "-1.0e-3"},
        // Each row of the exponent table.
        {"n >= 10", 1.5e12f, "1.5e12"},
        {"n >= 10 negative", -1.5e12f, "-1.5e12"},
        {"n <= -10", 1.5e-12f, "1.5e-12"},
        {"n <= -10 negative", -1.5e-12f, "-1.5e-12"},
        {"small positive", 0.005f, "5.0e-3"},
        {"9.95 rule", 9.96e5f, "1.0e+6"},
        // The thresholds between the forms.
        {"99999.4 integer", 99999.4f, "99999"},
        {"99999.5 exponent", 99999.5f, "1.0e+5"},
        {"-9999.4 integer", -9999.4f, "-9999"},
        {"-9999.5 exponent", -9999.5f, "-1.0e+4"},
        {"999.94 one decimal", 999.94f, "999.9"},
        {"999.95 integer", 999.95f, "  999"},
        {"99.99 two decimals", 99.99f, "99.99"},
        {"9.9994 three decimals", 9.9994f, "9.999"},
        {"1 three decimals", 1.0f, "1.000"},
        {"four decimals", 0.0123f, ".0123"},
        {"0.00995 is fixed", 0.00995f, ".0099"},  // the single just below 0.00995
        {"-0.5", -0.5f, "-.500"},
        // A negative value that rounds up past the field takes one decimal less, or the
        // integer form when no decimal is left.
        {"-9.9994", -9.9994f, "-10.0"},
        {"-99.99", -99.99f, "  -99"},
    };
    for (const R6Case& c : cases) {
        SCOPED_TRACE(c.what);
        float v = c.value;
        std::string text;
        int len = -1;
        RTOLAB6(v, text, 0.0f, len);
        EXPECT_EQ(len, static_cast<int>(std::string(c.want).size()));
        EXPECT_EQ(text.substr(0, len), c.want);
        EXPECT_EQ(text.size(), 8u);
        EXPECT_EQ(text.find_first_not_of(' ', len), std::string::npos);  // blank-padded
        EXPECT_EQ(v, c.value);  // only a value under the threshold is changed
    }
}

TEST(RTOLAB6, ValueUnderThresholdBecomesZero) {
    for (float v0 : {0.5f, -1.0f, 0.0f}) {
        float v = v0;
        std::string text;
        int len = 0;
        RTOLAB6(v, text, 1.0f, len);
        EXPECT_EQ(v, 0.0f);
        EXPECT_EQ(len, 5);
        EXPECT_EQ(text, " 0.00   ");
    }
}

// Zero has no decade to write it in: below a negative threshold it is still the zero label.
TEST(RTOLAB6, ZeroUnderANegativeThresholdIsTheZeroLabel) {
    std::string text;
    RTOLAB(0.0f, text, -1.0f);
    EXPECT_EQ(text, "  0.0000");
    float v = 0.0f;
    int len = 0;
    RTOLAB6(v, text, -1.0f, len);
    EXPECT_EQ(len, 5);
    EXPECT_EQ(text, " 0.00   ");
}

struct ICase {
    int value;
    const char* want;
};

TEST(ITOLAB, IntegerWithoutLeadingBlanks) {
    const ICase cases[] = {
        {0, "0"}, {9, "9"}, {-9, "-9"}, {10, "10"}, {99, "99"}, {-99, "-99"}, {100, "100"},
        {-100, "-100"}, {9999999, "9999999"}, {-999999, "-999999"},
        // Past seven characters the real label of the compact writer.
        {12345678, "1.2e+7"}, {-1000000, "-1.0e+6"}, {10000000, "1.0e+7"},
        {2147483647, "2.1e+9"}, {-2147483647 - 1, "-2.1e+9"},
    };
    for (const ICase& c : cases) {
        SCOPED_TRACE(c.value);
        std::string text;
        int len = -1;
        ITOLAB(c.value, text, len);
        EXPECT_EQ(len, static_cast<int>(std::string(c.want).size()));
        EXPECT_EQ(text.substr(0, len), c.want);
        EXPECT_EQ(text.find_first_not_of(' ', len), std::string::npos);
    }
}

struct FitCase {
    const char* what;
    const char* prefix;
    const char* main;
    const char* suffix;
    int len;
    const char* want;
};

TEST(FITLABEL, DropsThePrefixThenCutsTheMainTextAtItsBeginning) {
    const FitCase cases[] = {
        {"main alone fits", "", "abc", "", 10, "abc       "},
        {"main alone cut", "", "abcdefghijkl", "  ", 10, "...fghijkl"},
        {"all three fit", "P:   ", "abc", " [m]", 10, "P: abc [m]"},
        {"prefix dropped", "P: ", "abcd", " [m]", 10, "abcd [m]  "},
        {"main cut before suffix", "P: ", "abcdefgh", " [m]", 10, "...fgh [m]"},
        {"no prefix, both fit", "  ", "abc", "[m]", 10, "abc[m]    "},
        {"no prefix, main cut", "", "abcdefghij", "[m]", 10, "...ghij[m]"},
        {"prefix without blank", "P:", "abcdefgh", "", 10, "P:abcdefgh"},
        {"prefix dropped, no suffix", "P:", "abcdefghi", "", 10, "abcdefghi "},
        {"main longer than result", "P:", "abcdefghijk", "", 10, "...efghijk"},
        {"trailing blanks of main trimmed", "", "ab   ", "[m]", 6, "ab[m] "},
        // A suffix longer than the room left must not run past the result.
        {"suffix too long", "", "abc", "[long]", 5, "...[l"},
        {"result shorter than dots", "", "abcdef", "", 2, ".."},
        {"zero length", "P", "abc", "s", 0, ""},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string r = "junk";
        FITLABEL(c.prefix, c.main, c.suffix, r, c.len);
        EXPECT_EQ(r, c.want);
    }
}

}  // namespace
}  // namespace zeview::core
