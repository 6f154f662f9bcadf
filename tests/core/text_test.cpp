// Significant length, first position, upper case, leading word and the integer scanner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.hpp"

namespace zeview::core {
namespace {

struct PosCase {
    const char* what;
    std::string text;
    int want;
};

TEST(LASTNB, DropsTrailingBlanksTabsAndReturnsButNeverGoesBelowOne) {
    const PosCase cases[] = {
        {"blank padded", "abc       ", 3},
        {"tab and CR then blanks", "abc\t\r     ", 3},
        {"all blank", "          ", 1},
        {"empty", "", 1},
        {"one character", "x", 1},
        {"one blank", " ", 1},
        {"blank then x", " x", 2},
        {"x then nine blanks", "x         ", 1},
        {"first character never examined", "\t\t\t", 1},
        {"tab inside kept", "a\tb  ", 3},
        {"no filler", "abcdef", 6},
    };
    for (const PosCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LASTNB(c.text), c.want);
    }
}

TEST(FIRSTNB, SkipsLeadingBlanksAndTabsOnly) {
    const PosCase cases[] = {
        {"two blanks then abc", "  abc", 3},
        {"only blanks and tabs", " \t \t ", 1},
        {"CR is significant", "\rabc", 1},
        {"blank then CR", " \rabc", 2},
        {"empty", "", 1},
        {"one blank", " ", 1},
        {"one letter", "a", 1},
        {"tab then last letter", "\t\tz", 3},
        {"no leading blank", "abc  ", 1},
    };
    for (const PosCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FIRSTNB(c.text), c.want);
    }
}

TEST(UPPERC, MapsAsciiLettersOnly) {
    std::string t = "Ab1_z";
    UPPERC(t);
    EXPECT_EQ(t, "AB1_Z");

    std::string high = "a\xe4\xfc\xb5z{`";  // Latin-1 letters and neighbours of a..z
    UPPERC(high);
    EXPECT_EQ(high, "A\xe4\xfc\xb5Z{`");

    std::string empty;
    UPPERC(empty);
    EXPECT_EQ(empty, "");
}

TEST(WORDEND, EndsTheLeadingWordAtTheFirstBlankOrTab) {
    const PosCase cases[] = {
        {"blank separator", "word rest", 4},
        {"tab separator", "word\trest", 4},
        {"whole text one word", "word", 4},
        {"leading blank", " word", 1},
        {"leading tab", "\tword", 1},
        {"tab before blank", "ab\tc d", 2},
        {"blank before tab", "abc d\te", 3},
        {"empty", "", 1},
        {"CR is part of the word", "ab\rc d", 4},
    };
    for (const PosCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WORDEND(c.text), c.want);
    }
}

// One call of NEXTINT: what it gives from a start position.
struct IntStep {
    int value;
    int pos;
    int status;
};

struct IntCase {
    const char* what;
    std::string text;
    int start;
    std::vector<IntStep> steps;  // successive calls until status 1 with position 0
};

TEST(NEXTINT, WalksThroughTheIntegersOfAText) {
    const IntCase cases[] = {
        {"x=12, y=-7", "x=12, y=-7", 1, {{12, 5, 0}, {-7, 11, 0}, {0, 0, 1}}},
        {"1-2 splits at the sign", "1-2", 1, {{1, 2, 0}, {-2, 4, 0}, {0, 0, 1}}},
        {"sign then blank is skipped", "- 5", 1, {{5, 4, 0}, {0, 0, 1}}},
        {"lone plus", "+", 1, {{0, 0, 1}}},
        {"sign in last position", "7 -", 1, {{7, 2, 0}, {0, 0, 1}}},
        {"explicit plus", "a+42b", 1, {{42, 5, 0}, {0, 0, 1}}},
        {"start 0 counts as 1", "3 4", 0, {{3, 2, 0}, {4, 4, 0}, {0, 0, 1}}},
        {"negative start counts as 1", "9", -5, {{9, 2, 0}, {0, 0, 1}}},
        {"start past the end", "12", 3, {{0, 0, 1}}},
        {"point ends digits", "1.25", 1, {{1, 2, 0}, {25, 5, 0}, {0, 0, 1}}},
        {"leading zeros", "007", 1, {{7, 4, 0}, {0, 0, 1}}},
        {"largest int", "2147483647", 1, {{2147483647, 11, 0}, {0, 0, 1}}},
        {"smallest int", "-2147483648", 1, {{-2147483648, 12, 0}, {0, 0, 1}}},
        {"one past largest", "2147483648 5", 1, {{0, 11, 1}}},
        {"eleven nines", "99999999999", 1, {{0, 12, 1}}},
        {"empty", "", 1, {{0, 0, 1}}},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.what);
        int pos = c.start;
        for (const IntStep& want : c.steps) {
            int value = -99;
            int status = -99;
            NEXTINT(c.text, value, pos, status);
            EXPECT_EQ(value, want.value);
            EXPECT_EQ(pos, want.pos);
            EXPECT_EQ(status, want.status);
        }
    }
}

TEST(NEXTINT, NumberOfNinetyNineDigitsConvertsAndOneMoreFails) {
    // 99 characters is the widest field the conversion takes.
    const std::string ok = std::string(98, '0') + "5";
    int value = 0, pos = 1, status = 0;
    NEXTINT(ok, value, pos, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(pos, 100);

    const std::string too_long = std::string(99, '0') + "5";
    pos = 1;
    NEXTINT(too_long, value, pos, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(pos, 101);
}

}  // namespace
}  // namespace zeview::core
