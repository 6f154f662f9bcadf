// Significant length, first position, upper case, words and integers; the word scanners;
// the small text and unit routines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/text.hpp"
#include "support/temp_dir.hpp"

namespace zeview::core {
namespace {

struct PosCase {
    const char* what;
    std::string text;
    // The expected 1-based position.
    int want;
};

// LASTNB returns the 1-based position of the last character that is not a blank, tab or CR, and
// never less than 1. As "\t\t\t" shows, position 1 counts whatever it holds.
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

// Only blanks and tabs are skipped. A text that is all filler, or empty, gives 1.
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

    // Only a..z are changed. Bytes above 127, and '{' and '`' next to the letter range, stay as
    // they are.
    std::string high = "a\xe4\xfc\xb5z{`";  // Latin-1 letters and neighbours of a..z
    UPPERC(high);
    EXPECT_EQ(high, "A\xe4\xfc\xb5Z{`");

    std::string empty;
    UPPERC(empty);
    EXPECT_EQ(empty, "");
}

// WORDEND returns the position of the character before the first blank or tab, or the length if
// there is none. A leading separator, or an empty text, gives 1.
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
    // The position the next call starts from.
    int pos;
    // 0 when an integer was found, 1 when none was or the number did not convert.
    int status;
};

struct IntCase {
    const char* what;
    std::string text;
    int start;
    std::vector<IntStep> steps;  // successive calls until status 1 with position 0
};

TEST(NEXTINT, WalksThroughTheIntegersOfAText) {
    // A sign joins the number only when a digit follows it, so "1-2" gives 1 then -2. A start of 0
    // or below counts as 1. An overflowing number gives status 1 and value 0, with the position
    // just past its digits.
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
            // Each call continues from the position the previous call left, so the steps walk the
            // whole text.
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
    // 98 zeros and a 5 convert to 5, and the next position is 100, just past the digits.
    NEXTINT(ok, value, pos, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(pos, 100);

    const std::string too_long = std::string(99, '0') + "5";
    pos = 1;
    // One more digit makes 100 characters: status 1 and value 0, with the position still moved
    // past them, to 101.
    NEXTINT(too_long, value, pos, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(pos, 101);
}

struct ScanCase {
    const char* what;
    std::string text;
    int p;
    int want;
};

// NEXTNB returns the first position after p that holds neither a blank nor a tab. In these cases,
// only filler after p gives p + 1, and p at or past the end gives p.
TEST(NEXTNB, FirstSignificantCharacterAfterP) {
    const ScanCase cases[] = {
        {"skips blanks", "ab   cd", 2, 6},
        {"skips a tab", "a\tb", 1, 3},
        {"only blanks after P", "ab   ", 2, 3},
        {"P at the end", "ab", 2, 2},
        {"P past the end", "ab", 5, 5},
        {"from before the text", "abc", 0, 1},
        {"next character", "abc", 1, 2},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NEXTNB(c.text, c.p), c.want);
    }
}

// At a blank, or past the end, the result is p itself. Inside a word it is the word's last
// character.
TEST(WORDENDP, LastCharacterOfTheWordAtP) {
    const ScanCase cases[] = {
        {"word at 1", "ab cd", 1, 2},
        {"at a blank", "ab cd", 3, 3},
        {"last word", "ab cd", 4, 5},
        {"tab ends", "ab\tcd", 1, 2},
        {"inside a word", "abcd ef", 2, 4},
        {"past the end", "ab", 4, 4},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WORDENDP(c.text, c.p), c.want);
    }
}

// The rest of the word at p counts as the next word: "abc de" from 1 gives 3.
TEST(NEXTWE, EndOfTheNextWordAfterP) {
    const ScanCase cases[] = {
        {"next word", "ab  cd ef", 2, 6},
        {"P at the end", "ab", 2, 2},
        {"only blanks after P", "ab   ", 2, 3},
        {"from inside a word", "abc de", 1, 3},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NEXTWE(c.text, c.p), c.want);
    }
}

// Returns the 1-based start of the last match, 0 if there is none. Matches may overlap, as "aa" in
// "aaa" gives 2. An empty pattern gives 0.
TEST(LASTIDX, LastOccurrenceOrZero) {
    EXPECT_EQ(LASTIDX("a/b/c", "/"), 4);
    EXPECT_EQ(LASTIDX("aaa", "aa"), 2);
    EXPECT_EQ(LASTIDX("abc", "x"), 0);
    EXPECT_EQ(LASTIDX("ab", "abc"), 0);
    EXPECT_EQ(LASTIDX("abc", "abc"), 1);
    EXPECT_EQ(LASTIDX("abc", ""), 0);
}

struct KeyCase {
    const char* what;
    std::string line;
    bool ok;
    int kb, ke, vb, ve;
};

TEST(KEYVAL, SplitsKeyColonValue) {
    const KeyCase cases[] = {
        {"four-letter key", "  name: value  ", true, 3, 6, 9, 13},
        {"blank before colon", "ab :c", true, 1, 2, 5, 5},
        {"tab after colon", "k1:\tv", true, 1, 2, 5, 5},
        {"one-letter key", "a: b", false, 0, 0, 1, 4},
        {"colon first", ":x", false, 0, 0, 1, 2},
        {"nothing after colon", "key:", false, 0, 0, 1, 4},
        {"only blanks after colon", "ab:   ", false, 0, 0, 1, 3},
        {"no colon", "no colon", false, 0, 0, 1, 8},
        {"blank line", "   ", false, 0, 0, 1, 1},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        int kb = -1, ke = -1, vb = -1, ve = -1;
        // The key must have at least two characters and a value must follow the colon. The key end
        // excludes blanks before the colon, and the value start skips blanks and tabs. On failure
        // kb and ke are 0, while vb and ve span 1 to the significant length, e.g. 1, 3 for "ab:
        // ".
        EXPECT_EQ(KEYVAL(c.line, kb, ke, vb, ve), c.ok);
        EXPECT_EQ(kb, c.kb);
        EXPECT_EQ(ke, c.ke);
        EXPECT_EQ(vb, c.vb);
        EXPECT_EQ(ve, c.ve);
    }
}

TEST(WRLINE, WritesTheTextWithoutTrailingFiller) {
    struct Case { const char* what; std::string text; std::string line; };
    const Case cases[] = {
        {"blanks and a tab", "ABC  \t", "ABC\n"},
        {"leading blank kept", "  x \r", "  x\n"},
        {"all blank writes one blank", "    ", " \n"},
        {"empty", "", "\n"},
        {"tab inside kept", "a\tb", "a\tb\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitCapture cap(6);
        // Trailing blanks, tabs and CRs are dropped. An all-blank text writes one blank, but an
        // empty text writes an empty line.
        WRLINE(c.text, 6);
        EXPECT_EQ(cap.text(), c.line);
    }
}

TEST(WRLINE, WritesOnAFileUnit) {
    testing::TempDir dir;
    const std::string name = dir.file("echo.txt");
    // The file is read back only after close(31), so both lines are on disk by then.
    ASSERT_EQ(open(31, OpenRequest{.file = name, .status = FileStatus::Replace}), IO_OK);
    WRLINE("first   ", 31);
    WRLINE("second", 31);
    close(31);
    EXPECT_EQ(testing::slurp(name), "first\nsecond\n");
}

// Each run of blanks becomes one blank, and the freed positions are refilled with blanks so the
// length stays the same. Mode 1 also drops leading blanks and tabs, while mode 0 keeps one leading
// blank. Tabs elsewhere are never squeezed.
TEST(SQZBLK, SqueezesRunsOfBlanksKeepingTheSize) {
    struct Case { const char* what; std::string text; int mode; std::string want; };
    const Case cases[] = {
        {"mode 1 left-justifies", "  A   B  ", 1, "A B      "},
        {"mode 0 keeps one leading blank", "  A   B  ", 0, " A B     "},
        {"tabs are kept", "A\t\tB", 0, "A\t\tB"},
        {"tabs are kept, mode 1", "A\t\tB", 1, "A\t\tB"},
        {"leading tab skipped in mode 1", "\t  A  B", 1, "A B    "},
        {"trailing filler left alone", "A  B \t\r", 0, "A B  \t\r"},
        {"all blank", "    ", 1, "    "},
        {"nothing to squeeze", "AB", 1, "AB"},
        {"blank after a tab kept", "A\t B", 0, "A\t B"},
        {"empty", "", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string t = c.text;
        SQZBLK(t, c.mode);
        EXPECT_EQ(t, c.want);
    }
}

TEST(STR2IC, CountedCodesOfTheSignificantText) {
    std::vector<int> ic(5, -1);
    // ic[0] gets the significant length, blanks, tabs and CRs excluded, followed by one code per
    // character. Entries after those are left untouched.
    STR2IC("AB ", ic);
    EXPECT_EQ(ic, (std::vector<int>{2, 65, 66, -1, -1}));

    // The tab and CR are trailing filler, so the count is 1. The byte 0xE9 comes out as 233, not
    // as a negative value.
    STR2IC("\xe9\t\r", ic);  // codes above 127 come out as 128..255
    EXPECT_EQ(ic[0], 1);
    EXPECT_EQ(ic[1], 233);

    STR2IC("", ic);  // an empty text counts as one blank
    EXPECT_EQ(ic[0], 1);
    EXPECT_EQ(ic[1], 32);
}

TEST(STR2IC, RefusesAnArrayTooShort) {
    std::vector<int> ic(3, -1);
    UnitCapture cap(6);
    // "ABC" needs 3 codes plus the count. With only 3 entries the array is left unchanged and a
    // message is printed on unit 6.
    STR2IC("ABC", ic);
    EXPECT_EQ(ic, (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(cap.text(), " ERR??? - STR2IC: the code array holds 3 values, 4 are needed\n");
}

TEST(IC2STR, TextOfTheCountedCodes) {
    const std::vector<int> ic{2, 65, 66};
    std::string t(4, 'x');
    // The codes fill the front of t and the rest becomes blanks; the count is cut to the length of
    // t and to the codes ic holds.
    IC2STR(ic, t);
    EXPECT_EQ(t, "AB  ");

    // A count past the text or the array is cut to what is there.
    std::string shorter(1, 'x');
    IC2STR(ic, shorter);
    EXPECT_EQ(shorter, "A");
    const std::vector<int> lying{9, 67};
    std::string t2(3, 'x');
    IC2STR(lying, t2);
    // A count of 9 with one code present writes just 'C', then blanks.
    EXPECT_EQ(t2, "C  ");
    const std::vector<int> high{1, 233};
    IC2STR(high, t2);
    EXPECT_EQ(t2, "\xe9  ");
}

TEST(CLOSEUR, ClosesTheOpenUnitsOfTheRange) {
    testing::TempDir dir;
    const int units[] = {9, 10, 50, 99, 100};
    for (int u : units) {
        ASSERT_EQ(open(u, OpenRequest{.file = dir.file(("u" + std::to_string(u)).c_str()),
                                   .status = FileStatus::Replace}), IO_OK);
    }
    // Both bounds are inclusive, so units 10, 50 and 99 close, while 9 and 100, just outside the
    // range, stay open.
    CLOSEUR(10, 99);
    EXPECT_TRUE(is_open(9));
    EXPECT_FALSE(is_open(10));
    EXPECT_FALSE(is_open(50));
    EXPECT_FALSE(is_open(99));
    EXPECT_TRUE(is_open(100));
    EXPECT_TRUE(std::filesystem::exists(dir.file("u50")));  // a plain close keeps the file
    CLOSEUR(100, 9);  // HI < LO does nothing
    EXPECT_TRUE(is_open(9));
    // Ranges of one unit, LO equal to HI, close that unit.
    CLOSEUR(9, 9);
    CLOSEUR(100, 100);
    EXPECT_FALSE(is_open(9));
    EXPECT_FALSE(is_open(100));
}

}  // namespace
}  // namespace zeview::core
