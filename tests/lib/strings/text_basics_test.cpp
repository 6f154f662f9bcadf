// Text basics, small utilities, limit checks and the library name of the core's upper-casing:
// cases worked out by hand from the rules (the assignment rule, blanks, case of A-Z only).
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::strings {
namespace {

// Results are capped at 512 characters: 600 Q's come back as 512 q's, and "AB" as "ab" followed by
// 510 blanks.
TEST(TextBasics, CaseCopiesAndFills) {
    const std::string six_hundred = std::string(600, 'Q');
    EXPECT_EQ(LowCaseF(six_hundred), std::string(512, 'q'));
    EXPECT_EQ(LowCaseF("AB"), "ab" + std::string(510, ' '));
    EXPECT_EQ(UpCaseF("ab").substr(0, 3), "AB ");
    EXPECT_EQ(LowCaseCh("Q"), "q");
    std::string d3 = "zzz", d5 = "zzzzz";
    // The assignment rule: the destination keeps its length, so "abcdef" is cut to "abc" in d3 and
    // "ab" is padded to "ab   " in d5.
    CopyC(d3, "abcdef");
    CopyToC("ab", d5);
    EXPECT_EQ(d3, "abc");
    EXPECT_EQ(d5, "ab   ");
    EXPECT_TRUE(CopyCL(d3, "x"));
    EXPECT_TRUE(CopyToCL("y", d3));
    EXPECT_EQ(d3, "y  ");
    // The If form copies only when its condition holds and returns that condition, so d3 keeps "y
    // ".
    EXPECT_FALSE(CopyToCIfL(false, "q", d3));
    EXPECT_EQ(d3, "y  ");
    std::string f = "abcd";
    // FillC repeats the source's first character over the whole destination, and an empty source
    // fills it with blanks.
    FillC(f, "xyz");
    EXPECT_EQ(f, "xxxx");
    FillC(f, "");
    EXPECT_EQ(f, "    ");
    std::vector<std::string> arr{"ab", "cde"};
    BlankArrC(std::span<std::string>(arr).first(0));
    EXPECT_EQ(arr[0], "ab");
    // Element lengths never change. SetArrC pads "q", SetToArrC cuts "rst" per element, and
    // CopyToArrC pads "rs" to four characters and cuts "rst" to one.
    FillArrC(arr, "-");
    EXPECT_EQ(arr, (std::vector<std::string>{"--", "---"}));
    SetArrC(arr, "q");
    EXPECT_EQ(arr, (std::vector<std::string>{"q ", "q  "}));
    SetToArrC("rst", arr);
    EXPECT_EQ(arr, (std::vector<std::string>{"rs", "rst"}));
    std::vector<std::string> dst{"....", "."};
    CopyToArrC(arr, dst);
    EXPECT_EQ(dst, (std::vector<std::string>{"rs  ", "r"}));
    std::string b = "abcdef";
    BlankNC(b, 2);
    EXPECT_EQ(b, "  cdef");
}

TEST(TextBasics, MovingAndJustifying) {
    std::string a = "abcde", b = "xyz";
    // MoveToC moves what fits, three characters, into b and blanks exactly those in a.
    // MoveToClearC blanks all of a even though only three characters fit.
    MoveToC(a, b);
    EXPECT_EQ(b, "abc");
    EXPECT_EQ(a, "   de");
    a = "abcde";
    MoveToClearC(a, b);
    EXPECT_EQ(a, "     ");
    std::string t = "ab  ";
    AdjustRC(t);
    EXPECT_EQ(t, "  ab");
    AdjustLC(t);
    EXPECT_EQ(t, "ab  ");
    std::string blank = "   ";
    AdjustLC(blank);
    AdjustRC(blank);
    EXPECT_EQ(blank, "   ");
    std::vector<std::string> arr{" a ", "b  "};
    AdjustRArrC(arr);
    EXPECT_EQ(arr, (std::vector<std::string>{"  a", "  b"}));
    AdjustLArrC(arr);
    EXPECT_EQ(arr, (std::vector<std::string>{"a  ", "b  "}));
    int n = 5;
    // m1I and p1IfL change n in place. The If form adds one only when told to and returns its
    // condition, so n goes 5, 4, 4, 5.
    EXPECT_EQ(m1I(n), 4);
    EXPECT_EQ(n, 4);
    EXPECT_FALSE(p1IfL(false, n));
    EXPECT_TRUE(p1IfL(true, n));
    EXPECT_EQ(n, 5);
    int c = 0;
    EXPECT_TRUE(AssignIIfL(true, 9, c));
    EXPECT_EQ(c, 9);
    int low = std::numeric_limits<int>::min();
    EXPECT_EQ(m1I(low), std::numeric_limits<int>::min());  // clamped, never wrapped
}

TEST(SmallText, LeftAdjustDigitsAndMarks) {
    std::string t = std::string("\0 \0ab", 5);
    // NUL counts as blank here: the two NULs and the blank are dropped, and "ab" is padded back to
    // five characters.
    LeftAdjust(t);
    EXPECT_EQ(t, "ab   ");
    int v = 7;
    // Only the first character is looked at: a blank gives false with v set to -1, and "5x" gives
    // true and 5.
    EXPECT_FALSE(DigitValue(" 5", v));
    EXPECT_EQ(v, -1);
    EXPECT_TRUE(DigitValue("5x", v));
    EXPECT_EQ(v, 5);
    EXPECT_TRUE(ReturnTrue());

    struct Case {
        const char* s;
        int dN;
        bool result;
        int n;
        std::vector<std::string> arr;
    };
    // n counts every piece found, even past dN, including the empty one between "//". With three
    // pieces and dN of 2, only two are stored, the result is true and the report naming dN goes to
    // unit 6.
    const Case cases[] = {
        {"x/a/b/c/y", 5, false, 3, {"a  ", "b  ", "c  ", "   ", "   "}},
        {"abc/def", 5, false, 1, {"def", "   ", "   ", "   ", "   "}},
        {"a//b/", 5, false, 2, {"   ", "b  ", "   ", "   ", "   "}},
        {"/a/b/c/", 2, true, 3, {"a  ", "b  "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        std::vector<std::string> arr(static_cast<std::size_t>(c.dN), std::string(3, ' '));
        int n = -1;
        core::UnitCapture out(6);
        EXPECT_EQ(BetweenMarksArr("/", c.s, n, arr), c.result);
        EXPECT_EQ(n, c.n);
        EXPECT_EQ(arr, c.arr);
        EXPECT_EQ(out.text(), c.result ? ">>> ERROR(100710.1201) in Fun.BetweenMarksArr()      \n\n *** n > dN ** \n\n"
                                         "     dN =     2\n\n\n"
                                       : "");
    }
}

TEST(LimitChecks, CheckLEAndConditionReports) {
    const int one[] = {6};
    core::UnitCapture out(6);
    // True means the limit is broken, and names are trimmed in the report. A negative n is
    // reported as below zero even though -5 exceeds -7. Equal values pass, and an empty unit list
    // reports nothing but still returns true.
    EXPECT_TRUE(CheckLE(one, "n ", " dN", 12, 10));
    EXPECT_EQ(out.text(), " *** n > dN ***\n\n     n = 12\n     dN = 10\n\n");
    out.clear();
    EXPECT_TRUE(CheckLE(one, "n", "dN", -5, -7));
    EXPECT_EQ(out.text(), " *** (n =-5) < 0 ***\n");
    out.clear();
    EXPECT_FALSE(CheckLE(one, "n", "dN", 3, 3));
    EXPECT_TRUE(CheckLE({}, "n", "dN", 4, 3));
    EXPECT_EQ(out.text(), "");
    // Only the middle and right-hand names are listed with their values, each after 17 blanks; the
    // literal left side "0.0" gets no line of its own.
    WriteConditionViolation(one, "0.0", "<=", "x", "<=", "xmax", 0.0, 1.5, 1.0);
    const std::string s17(17, ' ');
    EXPECT_EQ(out.text(), "\n\n ***  Condition Violation: 0.0 <= x <= xmax ***\n\n" + s17 + "x =     1.50000    \n" + s17 +
                              "xmax =     1.00000    \n" + s17 + "\n");
    out.clear();
    WriteConditionViolation(one, "-.5", "<", "y", "<", "9", -0.5, 2.0, 9.0);
    EXPECT_NE(out.text().find(s17 + "-.5 =   -0.500000    \n"), std::string::npos);  // "-." is a name
    std::string dst = "....";
    int count = 2;
    // The count goes up by one, from 2 to 3, and the text is cut to dst's four characters.
    CountCopyTxt("abcdef", count, dst);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(dst, "abcd");
}

TEST(Positions, FindersAndSmallUtilities) {
    // Positions are 1-based and 0 means not found: the last '/' of "grid/run/a.x" is its ninth
    // character.
    EXPECT_EQ(LastIndexChar("/", "grid/run/a.x"), 9);
    EXPECT_EQ(LastIndexChar("#", "grid/run/a.x"), 0);
    EXPECT_EQ(CountCharC("/", "grid/run/a.x"), 2);
    // FirstNonBlank treats NUL as non-blank (position 1 of "\0a"), while LastNonBlank treats it as
    // blank and stops at 2 in "ab\0 ".
    EXPECT_EQ(FirstNonBlank("  ab"), 3);
    EXPECT_EQ(FirstNonBlank(std::string("\0a", 2)), 1);
    EXPECT_EQ(FirstNonBlank("   "), 0);
    EXPECT_EQ(LastNonBlank(std::string("ab\0 ", 4)), 2);
    int pos = -1;
    // The first non-blank character and its position come back; an all-blank or empty text gives a
    // blank and position 0.
    EXPECT_EQ(FirstWordC("   ! comment", pos), "!");
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(FirstWordC("   ", pos), " ");
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(LastCharC("ab  ", pos), "b");
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(LastCharLowC("xY", pos), "y");
    EXPECT_EQ(LastCharC("", pos), " ");
    EXPECT_EQ(pos, 0);
    int i1 = -1, i2 = -1;
    // Blanks are not NUL, so an all-blank text has bounds 1 and 4, while an all-NUL one gives
    // false and both bounds 0.
    EXPECT_TRUE(NonNulBounds("    ", i1, i2));
    EXPECT_EQ(i1, 1);
    EXPECT_EQ(i2, 4);
    EXPECT_FALSE(NonNulBounds(std::string(4, '\0'), i1, i2));
    EXPECT_EQ(i1 + i2, 0);
    // The 1 forms never go below one: an all-blank text yields 1. TrimFirstLast1 returns the last
    // non-blank position, 4, with the first at 3.
    EXPECT_EQ(TrimLast1("   ", i2), 1);
    EXPECT_EQ(i2, 1);
    EXPECT_EQ(TrimFirstLast1("  ab ", i1), 4);
    EXPECT_EQ(i1, 3);
    EXPECT_EQ(TrimBounds1("  ", i1, i2), 1);
    EXPECT_EQ(i1 + i2, 2);
    EXPECT_EQ(TrimLenBounds(" ab ", i1, i2), 2);
    EXPECT_EQ(i1, 2);
    TrimBoundsSp("   ", i1, i2);
    EXPECT_EQ(i1 + i2, 0);
    std::string r = "abc";
    // Trailing blanks are reversed too, so "ab  " becomes "  ba", and a second call restores it.
    ReverseC(r);
    EXPECT_EQ(r, "cba");
    r = "ab  ";
    ReverseC(r);
    EXPECT_EQ(r, "  ba");
    ReverseC(r);
    EXPECT_EQ(r, "ab  ");
    std::string longer(700, 'a');
    longer[0] = 'z';
    ReverseC(longer);
    EXPECT_EQ(longer.back(), 'z');  // no limit of 512 characters
    int a = 1, b = 2;
    SwapI(a, b);
    EXPECT_EQ(a * 10 + b, 21);
    b = 5;
    EXPECT_EQ(AddToI(2, b), 7);
    EXPECT_EQ(b, 7);
    std::vector<double> none;
    ScaleArrR8(none, 2.0);
    std::vector<int> ints{1, -2};
    ScaleArrI(ints, 3);
    EXPECT_EQ(ints, (std::vector<int>{3, -6}));
    bool B = true;
    // SpcL returns a blank and sets B: false with 0 and true, kept true with 1 and false, false
    // with 2 and false.
    EXPECT_EQ(SpcL(0, true, B), " ");
    EXPECT_FALSE(B);
    B = true;
    SpcL(1, false, B);
    EXPECT_TRUE(B);
    SpcL(2, false, B);
    EXPECT_FALSE(B);
}

TEST(StopsBeside, AssignIndexAndBetweenMarks) {
    int b = 0;
    EXPECT_EQ(AssignI(4, b), 4);
    EXPECT_EQ(b, 4);
    // Gives the 1-based index of the first occurrence in the list, or 0 for an empty list: "b" in
    // "abcb" is at 2.
    EXPECT_EQ(IndexCharInList("x", ""), 0);
    EXPECT_EQ(IndexCharInList("b", "abcb"), 2);
    const int one[] = {6};
    struct Case {
        const char* what;
        std::string T, a, b;
        int nErr;
        bool result;
        int i, j, nErrAfter;
        std::string out;
    };
    const std::string quiet;
    // False means i and j mark a usable pair. Each report adds one to nErr (3 becomes 4) and
    // carries its own error code, while an nErr of -1 stays -1 and silences the report.
    const Case cases[] = {
        {"usable", "ab(cde)f", "(", ")", 0, false, 3, 7, 0, ""},
        {"closing mark first", ")ab(cd", "(", ")", 0, true, 4, 1, 1,
         "\nERROR(050411.1612):     1\n\n >>> Fun. \"BetweenMarks\":\n\n"
         " *** Character \"b\" found as first character of \"string\" ***\n\n     Character \"b\" = \")\"\n"
         "     String        = \")ab(cd\"\n\n"},
        {"closing mark missing", "ab(cd", "(", ")", 3, true, 3, 0, 4,
         "\nERROR(050411.1606):     4\n\n >>> Fun. \"BetweenMarks\":\n\n *** Character b = \")\" not found (j=0) ***\n\n"},
        {"silenced", "ab", "((", ")", -1, true, 0, 0, -1, ""},
        {"closing before opening", "a)b(c", "(", ")", 0, true, 4, 2, 1,
         "\nERROR(050411.1613):     1\n\n >>> Fun. \"BetweenMarks\":\n\n"
         " *** First Character \"b\" precedes Last character of \"a\" ***\n\n"
         "     First Character \"b\"  = \")\", positioned at   2 within string \"a)b(c\"\n"
         "     Last  Character \"a\"  = \"(\", positioned at   4 within string \"a)b(c\"\n\n"},
        {"equal marks coincide", "a|b|", "|", "|", 0, true, 2, 2, 1,
         "\nERROR(050411.1614):     1\n\n >>> Fun. \"BetweenMarks\":\n\n"
         " *** First Character \"b\" and Last character of \"a\" coincide ***\n"
         "     First Character \"b\"  = \"|\", positioned at   2 within string \"a|b|\"\n"
         "     Last  Character \"a\"  = \"|\", positioned at   2 within string \"a|b|\"\n\n"
         " >>> \"a\" and \"b\" can be equal (a=b) provided there are at least 2 of them.\n\n\n"},
        {"short text", "x", "(", ")", 0, true, 0, 0, 1,
         "\nERROR(050411.1603):     1\n\n >>> Fun. \"BetweenMarks\":\n\n *** LEN(string)=   1 < 2 ***\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core::UnitCapture out(6);
        // i and j start at -9 so every case shows that both are written, even when set to 0.
        int nErr = c.nErr, i = -9, j = -9;
        EXPECT_EQ(BetweenMarks(one, nErr, c.T, c.a, c.b, i, j), c.result);
        EXPECT_EQ(i, c.i);
        EXPECT_EQ(j, c.j);
        EXPECT_EQ(nErr, c.nErrAfter);
        EXPECT_EQ(out.text(), c.out);
    }
}

}  // namespace
}  // namespace zeview::strings
