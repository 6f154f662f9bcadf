// Marked stretches, word and position edits, character tests, middle names in file names,
// the case-free single replacement, the last occurrence and the small number utilities: the
// worked examples as tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/test_util.hpp"

namespace zeview::strings {
namespace {

using test::padded;
using test::kConsole;

// BetweenMarks_b returns true on failure and gives the 1-based positions of the first open mark
// and the close mark after it. For "f(x) + g(y)" these are 2 and 4, so only the first pair counts.
// Each mark must be one character, and the text must be at least two characters long.
TEST(Marks, BetweenMarksTable) {
    struct Row {
        std::string txt, a, b;
        bool fails;
        int i, j;
        const char* detail;
    };
    const Row rows[] = {
        {"f(x) + g(y)", "(", ")", false, 2, 4, ""},
        {"x |ab| y", "|", "|", false, 3, 6, ""},
        {"abc", "(", ")", true, 0, 0, " *** Character a = \"(\" not found (i=0) ***"},
        {"ab(", "(", ")", true, 3, 2, " *** Character b = \")\" not found (j=0) ***"},
        {"a(b)", "((", ")", true, 0, 0, " *** LEN(a)=   2 <> 1 ***"},
        {"a(b)", "(", "", true, 0, 0, " *** LEN(b)=   0 <> 1 ***"},
        {"(", "(", ")", true, 0, 0, " *** LEN(string)=   1 < 2 ***"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.txt);
        core::UnitCapture console(6);
        // nErr starts at 4 to show that a failure adds exactly one. i and j start at -9 to show
        // they are written in every case, including failures.
        int nErr = 4, i = -9, j = -9;
        EXPECT_EQ(BetweenMarks_b(kConsole, nErr, r.txt, r.a, r.b, i, j), r.fails);
        EXPECT_EQ(i, r.i);
        EXPECT_EQ(j, r.j);
        if (r.fails) {
            EXPECT_EQ(nErr, 5);
            const std::string stamp = console.text().substr(1, 25);
            // The comparison starts at " >>>", so the error-number header before it is left out.
            EXPECT_EQ(console.text().substr(console.text().find(" >>>")),
                      std::string(" >>> Fun. \"BetweenMarks\":\n\n") + r.detail + "\n\n");
        } else {
            EXPECT_EQ(console.text(), "");
        }
    }
    // Starting from nErr 0, the header prints the count after the increment: 1.
    core::UnitCapture console(6);
    int nErr = 0, i = 0, j = 0;
    BetweenMarks_b(kConsole, nErr, "abc", "(", ")", i, j);
    EXPECT_EQ(console.text().substr(0, 28), "\nERROR(050804.1605):     1\n\n");
}

// Each comma inside a "(" ")" pair is removed, and a blank is added after that pair's close mark.
// "f(a,b)" therefore becomes "f(ab) " and the total length is kept. nDel counts the removals.
TEST(Marks, StretchEdits) {
    int nErr = 0, nDel = -1, spare = -1;
    std::string s = "f(a,b),g(c,d)";
    EXPECT_FALSE(DelChr_BetweenMarks_In_(kConsole, nErr, ",", "(", ")", s, nDel, spare));
    EXPECT_EQ(s, "f(ab) ,g(cd) ");
    EXPECT_EQ(nDel, 2);
    EXPECT_EQ(spare, 0);
    s = "(a,,b)";
    EXPECT_FALSE(DelChr_BetweenMarks_In_(kConsole, nErr, ",", "(", "(", s, nDel, spare));  // equal marks: nothing
    EXPECT_EQ(s, "(a,,b)");

    // Blanks become '_' only inside "[" "]". A second open mark before the close gives ierr 2, and
    // no close mark gives ierr 3. Equal marks change nothing and are no failure. On failure the
    // text is left unchanged and count goes up by one.
    struct Row {
        std::string txt, m1, m2;
        bool fails;
        int ierr;
        std::string after;
    };
    const Row rows[] = {
        {"a b [c d e] f", "[", "]", false, 0, "a b [c_d_e] f"},
        {"a [b [c] d", "[", "]", true, 2, "a [b [c] d"},
        {"a [b c", "[", "]", true, 3, "a [b c"},
        {"a [b c", "[", "[", false, 0, "a [b c"},
        {"[x y] [z w]", "[", "]", false, 0, "[x_y] [z_w]"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.txt);
        core::UnitCapture console(6);
        std::string t = r.txt;
        int n = -1, ierr = -1, count = 0;
        EXPECT_EQ(ReplChr_wChr_BetweenMarks_In_(kConsole, count, " ", "_", r.m1, r.m2, t, n, ierr), r.fails);
        EXPECT_EQ(ierr, r.ierr);
        EXPECT_EQ(t, r.after);
        EXPECT_EQ(count, r.fails ? 1 : 0);
    }
    core::UnitCapture console(6);
    std::string t = "a [b c";
    int n = 0, ierr = 0, count = 0;
    ReplChr_wChr_BetweenMarks_In_(kConsole, count, " ", "_", "[", "]", t, n, ierr);
    // The exact report for a missing close marker.
    EXPECT_EQ(console.text(), "ERROR(050802:1329):     1\n >>> Error in Fun.\"ReplChr_wChr_BetweenMarks_In_\", String \"a [b c\"\n\n\n"
                              " *** Close marker not found ***\n     Open  Marker: \"[\"\n     Close Marker: \"]\"\n\n");
    console.clear();
    // Each character argument must have length 1; a two-blank argument is refused with a LEN(c1)
    // message.
    EXPECT_TRUE(ReplChr_wChr_BetweenMarks_In_(kConsole, count, "  ", "_", "[", "]", t, n, ierr));
    EXPECT_NE(console.text().find(" *** LEN(c1)=   2 <> 1 ***"), std::string::npos);
}

// ReplaceWordN_C overwrites the Nth blank-separated word and keeps the text length, so "bb"
// becomes "XY" in place. A word number past the last word returns true and changes nothing.
TEST(Marks, WordAndPositionEdits) {
    std::string t = padded("aa bb cc", 12);
    EXPECT_FALSE(ReplaceWordN_C(2, "XY", t));
    EXPECT_EQ(t, padded("aa XY   cc", 12));
    t = padded("aa bb cc", 12);
    EXPECT_TRUE(ReplaceWordN_C(4, "XY", t));
    EXPECT_EQ(t, padded("aa bb cc", 12));
    t = "aa bb";
    EXPECT_FALSE(ReplaceWordN_C(2, "LONGWORD", t));  // never past the end
    EXPECT_EQ(t, "aa LO");

    struct Row {
        int n;
        const char* fill;
        int pos;
        std::string txt, after;
    };
    // InsertChrsC inserts n copies of fill at 1-based position pos, pushes the rest right and
    // drops what passes the end. Position 0 acts as position 1. A count that reaches the end is
    // cut there: 9 at position 5 of six characters gives two. A count of 0 or less, or an empty
    // fill, changes nothing.
    const Row rows[] = {
        {2, "*", 3, "abcdef", "ab**cd"}, {2, "*", 0, "abcdef", "**abcd"}, {0, "*", 3, "abcdef", "abcdef"},
        {-1, "*", 3, "abcdef", "abcdef"}, {9, "*", 5, "abcdef", "abcd**"}, {1, "", 1, "abc", "abc"},
    };
    for (const Row& r : rows) {
        std::string s = r.txt;
        InsertChrsC(r.n, r.fill, r.pos, s);
        EXPECT_EQ(s, r.after) << r.n << " " << r.pos;
    }
    t = "abcdef";
    // Two blanks go in at position 2 and push "ef" off the end.
    InsertBlanksC(2, 2, t);
    EXPECT_EQ(t, "a  bcd");

    t = "abcdefgh";
    // Every character outside 1-based positions 3..5 is blanked. Limits outside the text (-2 to
    // 20) and reversed limits (5 to 3) both leave the text as it was.
    BlankOutsideC(3, 5, t);
    EXPECT_EQ(t, "  cde   ");
    t = "abcdefgh";
    BlankOutsideC(-2, 20, t);
    EXPECT_EQ(t, "abcdefgh");
    BlankOutsideC(5, 3, t);
    EXPECT_EQ(t, "abcdefgh");

    t = "abc  ";
    // The trailing blanks are used up by placing one blank between each pair of characters.
    SpreadTxtC(" ", t);
    EXPECT_EQ(t, "a b c");
    t = "ab     ";
    SpreadTxtC("-", t);  // each inserted character is spread as well, until the text is full
    EXPECT_EQ(t, "a------");
    t = "hello";
    // Every 'l' is removed, and blanks at the end keep the length at five.
    DelChrC("l", t);
    EXPECT_EQ(t, "heo  ");

    // True when the first character is a sign or a digit; a sign alone counts, and an empty text
    // is false.
    const std::vector<std::pair<std::string, bool>> num = {{"-5", true}, {"7a", true}, {"+", true}, {"a7", false}, {"", false}};
    for (const auto& [s, want] : num) EXPECT_EQ(IsNumStartC(s), want) << s;
    EXPECT_FALSE(IsLetterChr("_"));
    EXPECT_TRUE(IsLetterChr("Z"));
    EXPECT_TRUE(IsLetterC("q1"));
    EXPECT_FALSE(IsLetterC(""));
    EXPECT_TRUE(IsLowerLetter("z"));
    EXPECT_FALSE(IsLowerLetter("Z"));
}

TEST(MiddleNames, Table) {
    struct Row {
        std::string name;
        std::size_t length;
        std::string middle;
        bool fails;
        std::string after;
    };
    // AddMiddleNameFun puts '_' and the middle name before the last '.', or at the end when there
    // is none. A name starting with '.' counts as having no extension. A blank middle name adds
    // '_' alone. When the padded length has no room, it returns true with the text cut where it
    // stopped, as in "run_b2.".
    const Row rows[] = {
        {"run.out", 20, "b2", false, "run_b2.out"},  {"run.out", 20, "", false, "run_.out"},
        {"run.out", 20, "   ", false, "run_.out"},   {"data", 20, "x", false, "data_x"},
        {".profile", 20, "x", false, ".profile_x"}, {"a.b.c", 20, "m", false, "a.b_m.c"},
        {"run.out", 7, "b2", true, "run_b2."},      {"abcd", 4, "x", true, "abcd"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name + "/" + r.middle);
        core::UnitCapture console(6);
        // Padding to r.length gives the function that much room to grow into.
        std::string s = padded(r.name, r.length);
        EXPECT_EQ(AddMiddleNameFun(r.middle, s), r.fails);
        EXPECT_EQ(s, padded(r.after, r.length));
        // A report is written exactly when the call fails.
        EXPECT_EQ(console.text().empty(), !r.fails);
    }
    core::UnitCapture console(6);
    std::string s = "run.out";
    EXPECT_TRUE(AddMiddleNameFun("b2", s));
    EXPECT_EQ(console.text(), "\n\n>>> Error(030809:1210) in Fun. \"AddMiddleNameFun\"\n\n *** String passed \"run.out\" too short ***\n\n"
                              "     String length:   7\n\n     Middle Name               : \"b2\"\n"
                              "     The process was stopped at: \"run_b2.\"\n\n\n");
    console.clear();
    std::string empty;
    EXPECT_TRUE(AddMiddleNameFun("b2", empty));
    EXPECT_EQ(console.text(), "\n\n>>> Error(030809:1205) in Fun. \"AddMiddleNameFun\"\n\n *** String passed has zero length ***\n\n\n");
    // AddMiddleName stops the run with core::RunStop on a failure that AddMiddleNameFun only
    // reports.
    EXPECT_THROW(AddMiddleName("b2", empty), core::RunStop);
    console.clear();
    s = padded("run.out", 20);
    int i1 = -1, i2 = -1;
    // The limits are the 1-based span the insertion would take: "_b2" fills positions 4 to 6 of
    // "run_b2.out". On failure both limits are 0.
    EXPECT_FALSE(AddMiddleNameLimits(s, "b2", i1, i2));
    EXPECT_EQ(i1, 4);
    EXPECT_EQ(i2, 6);
    s = "abcd";
    EXPECT_TRUE(AddMiddleNameLimits(s, "x", i1, i2));
    EXPECT_EQ(i1, 0);
    EXPECT_EQ(i2, 0);
    EXPECT_NE(console.text().find(">>> Error(100628:2206) in Fun. \"AddMiddleNameLimits\""), std::string::npos);
}

TEST(SmallUtilities, ReplaceOnceNoCaseAndLastOccurrence) {
    std::string t = "xxABCxxabc";
    // Only the first match, in any case, is replaced. The two characters saved are filled with
    // blanks at the end, so the length stays 10.
    ReplaceTxtOnceNC("abc", "Q", t);
    EXPECT_EQ(t, "xxQxxabc  ");
    t = "aBc";
    ReplaceTxtOnceNC("ABC", "Xyz", t);
    EXPECT_EQ(t, "Xyz");
    t = "none";
    ReplaceTxtOnceNC("q", "r", t);
    EXPECT_EQ(t, "none");

    struct Row {
        bool nocase;
        std::string a, b;
        bool found;
        int pos;
    };
    // IsLastTxt_InString gives the 1-based position of the last occurrence, or 0 when there is
    // none. An empty search text is found just past the end: position 4 in "abc" and 1 in "". A
    // search text longer than the string is never found.
    const Row rows[] = {
        {false, "ab", "xabyab", true, 5}, {true, "ab", "XABYAB", true, 5}, {false, "ab", "XABYAB", false, 0},
        {false, "abcd", "abc", false, 0}, {false, "", "abc", true, 4},      {false, "", "", true, 1},
        {false, " a", "a a", true, 2},
    };
    for (const Row& r : rows) {
        int pos = -1;
        EXPECT_EQ(IsLastTxt_InString(r.nocase, r.a, r.b, pos), r.found) << r.a << "|" << r.b;
        EXPECT_EQ(pos, r.pos) << r.a << "|" << r.b;
    }
}

TEST(SmallUtilities, NumbersAndOptionals) {
    // NrDigitsI counts digits without the sign: 0 has one digit, and the smallest int has ten.
    const std::vector<std::pair<int, int>> digits = {{0, 1},        {-7, 1},        {999999, 6},      {1000000, 7},
                                                     {9999999, 7},  {99999999, 8},  {2147483647, 10}, {-2147483647 - 1, 10}};
    for (const auto& [n, d] : digits) EXPECT_EQ(NrDigitsI(n), d) << n;
    struct Range {
        int i, a, b, want;
    };
    // A positive index counts from a, and an index of 0 or less counts back from b, so -3 gives
    // 17. Results are clamped to the range: 15 gives 20 and -30 gives 10. The int extremes clamp
    // to 5 and -5.
    const Range ranges[] = {{1, 10, 20, 10}, {0, 20, 10, 20}, {-3, 10, 20, 17}, {15, 10, 20, 20}, {-30, 10, 20, 10},
                            {2147483647, -5, 5, 5}, {-2147483647 - 1, -5, 5, -5}};
    for (const Range& r : ranges) EXPECT_EQ(IndexInRange(r.i, r.a, r.b), r.want) << r.i;
    int n = -1;
    // An absent optional gives 512 blanks and n 0. A blank text gives n 1. Otherwise n is the
    // length without trailing blanks, counting leading ones, so " ab  " gives 3. Text longer than
    // 512 characters is cut.
    EXPECT_EQ(OptionalTxt512(false, "abc", n), std::string(512, ' '));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(OptionalTxt512(true, "    ", n), std::string(512, ' '));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(OptionalTxt512(true, " ab  ", n), padded(" ab", 512));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(OptionalTxt512(true, std::string(600, 'x'), n), std::string(512, 'x'));
    // OptionalChr gives the first character when the text is present, and a blank when it is not.
    EXPECT_EQ(OptionalChr(true, "xy"), "x");
    EXPECT_EQ(OptionalChr(false, "xy"), " ");
}

}  // namespace
}  // namespace zeview::strings
