// The free-text number reader, its list forms and its character-array forms.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/text.hpp"

namespace zeview::core {
namespace {

// One reading: the text, the 1-based position to start from, the value expected and the position
// expected back in next. From the cases, next is the 1-based position of the first character after
// the number, or 0 when the number runs to the end of the text. For example, "x=3," from 1 reads 3
// and stops at the comma, position 4.
struct ReadCase {
    const char* what;
    std::string text;
    int start;
    // STRTOD is compared with this double as it stands, and STRTOR with its conversion to float,
    // so one table serves both precisions.
    double want;  // exact decimal value of the number text (hand-picked to be clear)
    int next;
};

// Values are compared with the float/double nearest to the decimal written in the table.
const ReadCase kReadCases[] = {
    {"x=3, stops after the 3", "x=3,", 1, 3, 4},
    {"x=3 ends the text", "x=3", 1, 3, 0},
    {"1-2 first number", "1-2", 1, 1, 2},
    {"1-2 from the sign", "1-2", 2, -2, 0},
    {"1.5.3 first", "1.5.3", 1, 1.5, 4},
    {"1.5.3 from the second point", "1.5.3", 4, 0.3, 0},
    {"3e: letter last is not taken", "3e", 1, 3, 2},
    {"3e5x", "3e5x", 1, 300000, 4},
    {"2D-3", "2D-3", 1, 0.002, 0},
    {"1d2 is 100", "1d2", 1, 100, 0},
    {"upper E with plus", "a 1.25E+2 b", 1, 125, 10},
    {"exponent letter without digit after", "4ex", 1, 4, 2},
    {"second exponent letter ends", "1e2e3", 1, 100, 4},
    {"sign inside ends", "5+6", 1, 5, 2},
    {"point then digit begins", "x.5", 1, 0.5, 0},
    {"sign point digit begins", "a-.25", 1, -0.25, 0},
    {"trailing point taken", "7. ", 1, 7, 3},
    {"explicit plus", "+8", 1, 8, 0},
    {"start 0 reads from 1", "42", 0, 42, 0},
    {"start inside the number", "123", 2, 23, 0},
    {"leading zeros", "007.50", 1, 7.5, 0},
    {"tab separates", "\t6\t", 1, 6, 3},
    {"large integer", "16777217", 1, 16777217, 0},
};

// A text in which nothing from start on is a number. Every case must give the value 0 and next -1.
struct NoneCase {
    const char* what;
    std::string text;
    int start;
};

// Besides texts with no digits, these cover a start one past the end ("12" from 3), a negative
// start, an exponent letter left without digits and a value too large for single precision.
const NoneCase kNoneCases[] = {
    {"lone minus", "-", 1},
    {"lone point", ".", 1},
    {"minus point", "-.", 1},
    {"plus then blank", "+ ", 1},
    {"no digits", "abc", 1},
    {"empty", "", 1},
    {"start LEN+1", "12", 3},
    {"negative start", "12", -1},
    {"exponent without digits", "1e+", 1},
    {"point in the exponent", "1e5.3", 1},
    {"point after signed exponent", "1.5e+.5", 1},
    {"past single range", "1e39", 1},
};

// next is preset to -99 so that a call which never writes it fails the comparison.
TEST(STRTOR, ReadsTheFirstNumberAndReportsWhereItEnded) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.what);
        int next = -99;
        const float v = STRTOR(c.text, c.start, next);
        EXPECT_EQ(v, static_cast<float>(c.want));
        EXPECT_EQ(next, c.next);
    }
}

// next is preset to 5, not -1, so the test proves the routine writes -1 itself.
TEST(STRTOR, NoNumberGivesZeroAndMinusOne) {
    for (const NoneCase& c : kNoneCases) {
        SCOPED_TRACE(c.what);
        int next = 5;
        EXPECT_EQ(STRTOR(c.text, c.start, next), 0.0f);
        EXPECT_EQ(next, -1);
    }
}

// ok is "1." and 97 zeros, 99 characters in all. One more zero makes 100, and the whole text then
// counts as no number, not as 1.
TEST(STRTOR, NumberTextOfMoreThanNinetyNineCharactersIsNoNumber) {
    const std::string ok = "1." + std::string(97, '0');  // 99 characters
    int next = 0;
    EXPECT_EQ(STRTOR(ok, 1, next), 1.0f);
    EXPECT_EQ(next, 0);
    EXPECT_EQ(STRTOR(ok + "0", 1, next), 0.0f);
    EXPECT_EQ(next, -1);
}

// Values below the smallest subnormal float become zero with the sign kept, and next still reports
// where the text ended. In "-1e-60 " the blank at position 7 is that place.
TEST(STRTOR, TinyValuesBecomeZeroKeepingTheSign) {
    int next = 0;
    EXPECT_EQ(STRTOR("1e-50", 1, next), 0.0f);
    EXPECT_EQ(next, 0);
    const float neg = STRTOR("-1e-60 ", 1, next);
    EXPECT_EQ(neg, 0.0f);
    EXPECT_TRUE(std::signbit(neg));
    EXPECT_EQ(next, 7);
    // The smallest subnormal float is still a value.
    EXPECT_EQ(STRTOR("1.4013e-45", 1, next), std::numeric_limits<float>::denorm_min());
}

// The same table is read in double precision. The extra checks show the wider range: 1e39 is a
// value here, while 9e999 passes even double's range and is no number.
TEST(STRTOD, ReadsInDoublePrecision) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.what);
        int next = -99;
        EXPECT_EQ(STRTOD(c.text, c.start, next), c.want);
        EXPECT_EQ(next, c.next);
    }
    int next = 0;
    EXPECT_EQ(STRTOD("1e39", 1, next), 1e39);  // past single but inside double range
    EXPECT_EQ(next, 0);
    EXPECT_EQ(STRTOD("0.1", 1, next), 0.1);
    EXPECT_EQ(STRTOD("9e999", 1, next), 0.0);
    EXPECT_EQ(next, -1);
}

// The float must come from one rounding of the decimal text, not from the text rounded to double
// and then to float.
TEST(STRTOR, RoundsOnceFromTheDecimalText) {
    // Midpoint of 1 and nextafter(1): 1 + 2^-24 = 1.000000059604644775390625.
    int next = 0;
    // Exactly the midpoint: the tie goes to the even neighbour, 1.0f.
    EXPECT_EQ(STRTOR("1.000000059604644775390625", 1, next), 1.0f);  // tie to even
    // One unit in the last decimal past the midpoint is enough to round up.
    EXPECT_EQ(STRTOR("1.000000059604644775390626", 1, next), std::nextafter(1.0f, 2.0f));
    // Double rounding trap: this text rounds to the midpoint as a double.
    EXPECT_EQ(STRTOR("1.0000000596046447753906250000000001", 1, next),
              std::nextafter(1.0f, 2.0f));
}

// In "a 2.5 b" the number takes positions 3 to 5, so next is 6, the blank after it.
TEST(STRTOR1, StoresTheValue) {
    float v = -1;
    int next = 0;
    STRTOR1("a 2.5 b", 1, v, next);
    EXPECT_EQ(v, 2.5f);
    EXPECT_EQ(next, 6);
}

struct ListCase {
    const char* what;
    std::string text;
    int start;
    int nmax;
    std::vector<float> want;
};

// count must equal the values read, which stop at nmax, at the first text that is no number, or at
// the end of the text. Unlike STRTOR, a start of 0 here reads nothing.
TEST(STRTORN, ReadsUpToNmaxValues) {
    const ListCase cases[] = {
        {"nmax 2 of three", "1 2 3", 1, 2, {1, 2}},
        {"all three", "1 2 3", 1, 5, {1, 2, 3}},
        {"last ends the text", "1,2", 1, 5, {1, 2}},
        {"trailing text", "1 2 x", 1, 5, {1, 2}},
        {"from a later start", "10 20 30", 3, 5, {20, 30}},
        {"start 0 reads nothing", "1 2", 0, 5, {}},
        {"nothing to read", "none", 1, 5, {}},
        {"nmax 0", "1 2", 1, 0, {}},
        {"mixed forms", "x=-1.5e1;.25 7d0", 1, 5, {-15, 0.25f, 7}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every slot is preset to -99 so the loop at the end can prove that slots past count are
        // left untouched.
        std::vector<float> values(5, -99.0f);
        int count = -1;
        STRTORN(c.text, c.start, c.nmax, count, values);
        ASSERT_EQ(count, static_cast<int>(c.want.size()));
        for (int k = 0; k < count; ++k) EXPECT_EQ(values[k], c.want[k]);
        for (std::size_t k = c.want.size(); k < values.size(); ++k) EXPECT_EQ(values[k], -99.0f);
    }
}

// An nmax of 10 with an array of two: count stops at 2, the array's size.
TEST(STRTORN, NeverWritesPastTheArray) {
    std::vector<float> values(2, 0.0f);
    int count = 0;
    STRTORN("1 2 3 4", 1, 10, count, values);
    EXPECT_EQ(count, 2);
}

// Each value is rounded half away from zero, so 2.5 gives 3 and -2.5 gives -3. A value beyond
// int's range is clamped to its nearest end.
TEST(STRTOIN, RoundsHalfAwayFromZero) {
    struct Case { const char* what; std::string text; std::vector<int> want; };
    const Case cases[] = {
        {"halves", "2.5 -2.5", {3, -3}},
        {"below halves", "2.49 -2.49 0.4", {2, -2, 0}},
        {"integers", "7 -7 0", {7, -7, 0}},
        {"clamped above", "1e20", {std::numeric_limits<int>::max()}},
        {"clamped below", "-1e20", {std::numeric_limits<int>::min()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> iv(4, -99);
        int count = 0;
        STRTOIN(c.text, 1, 4, count, iv);
        ASSERT_EQ(count, static_cast<int>(c.want.size()));
        for (int k = 0; k < count; ++k) EXPECT_EQ(iv[k], c.want[k]);
    }
}

// The character-array forms take the text as a vector of chars with no terminator.
std::vector<char> chars(std::string_view s) { return {s.begin(), s.end()}; }

// In "v: 1.5, -2d1 3e 4" the comma at 7 ends 1.5. From 7, -2d1 is -20 and ends at the blank at 13.
// The e in "3e" has no digit after it, so it is not taken.
TEST(STRTORA, CharacterArrayFormsMatchTheTextForms) {
    const std::vector<char> str = chars("v: 1.5, -2d1 3e 4");
    int next = 0;
    EXPECT_EQ(STRTORA(str, 1, next), 1.5f);
    EXPECT_EQ(next, 7);
    float v = 0;
    STRTORA1(str, 7, v, next);
    EXPECT_EQ(v, -20.0f);
    EXPECT_EQ(next, 13);

    std::vector<float> values(4, 0.0f);
    int count = 0;
    STRTORAN(str, 1, 4, count, values);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(values, (std::vector<float>{1.5f, -20.0f, 3.0f, 4.0f}));

    std::vector<int> iv(4, 0);
    // 0.5 and -0.5 round away from zero to 1 and -1, while 1.49 gives 1.
    STRTOIAN(chars("0.5 -0.5 1.49"), 1, 4, count, iv);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(iv[0], 1);
    EXPECT_EQ(iv[1], -1);
    EXPECT_EQ(iv[2], 1);

    // STRTORAC counts the numbers from the start. From 8 it skips 1.5 and finds -2d1, 3 and 4.
    // From 0 it counts nothing.
    STRTORAC(str, 1, count);
    EXPECT_EQ(count, 4);
    STRTORAC(str, 8, count);
    EXPECT_EQ(count, 3);
    STRTORAC(str, 0, count);
    EXPECT_EQ(count, 0);
    STRTORAC(chars("none"), 1, count);
    EXPECT_EQ(count, 0);
}

// Generated cases: tests/data/core/number_cases.tsv, from tools/gen_number_cases.py, which
// selects the number text by the scanning rule on its own and converts it with Python's
// float() (double) and an exact rational rounding to single precision.
struct GenCase {
    // Separate next fields for each precision: a text beyond float's range but inside double's is
    // a number for STRTOD and no number (-1) for STRTOR.
    std::string text;
    int start = 0;
    double want_double = 0;
    float want_float = 0;
    int next_double = 0;
    int next_float = 0;
};

// A backslash before t or r gives a tab or a carriage return. Before any other character it gives
// that character, so a doubled backslash gives one backslash. A backslash at the very end is kept
// as it is.
std::string unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char c = s[++i];
            out += c == 't' ? '\t' : c == 'r' ? '\r' : c;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Blank lines and lines starting with # are skipped. A line without exactly six tab-separated
// fields fails the test but the reading goes on. A missing file gives an empty list, which the
// size check in the test then rejects.
std::vector<GenCase> load_cases() {
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/core/number_cases.tsv");
    std::vector<GenCase> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string field;
        while (std::getline(ss, field, '\t')) f.push_back(field);
        if (f.size() != 6) {
            ADD_FAILURE() << "bad line: " << line;
            continue;
        }
        GenCase c;
        c.text = unescape(f[0]);
        c.start = std::stoi(f[1]);
        c.want_double = std::strtod(f[2].c_str(), nullptr);
        c.want_float = static_cast<float>(std::strtod(f[3].c_str(), nullptr));  // exact float
        c.next_double = std::stoi(f[4]);
        c.next_float = std::stoi(f[5]);
        cases.push_back(c);
    }
    return cases;
}

TEST(STRTOR, AgreesWithGeneratedTable) {
    const std::vector<GenCase> cases = load_cases();
    ASSERT_GT(cases.size(), 500u);
    for (const GenCase& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\" from " + std::to_string(c.start));
        int next = 0;
        const double d = STRTOD(c.text, c.start, next);
        EXPECT_EQ(next, c.next_double);
        // A value is only compared when the case reads a number. The sign bit is checked as well,
        // because EXPECT_EQ treats -0 and +0 as equal.
        if (c.next_double != -1) {
            EXPECT_EQ(d, c.want_double);
            EXPECT_EQ(std::signbit(d), std::signbit(c.want_double));
        }
        const float f = STRTOR(c.text, c.start, next);
        EXPECT_EQ(next, c.next_float);
        if (c.next_float != -1) {
            EXPECT_EQ(f, c.want_float);
            EXPECT_EQ(std::signbit(f), std::signbit(c.want_float));
        }
    }
}

}  // namespace
}  // namespace zeview::core
