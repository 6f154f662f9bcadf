// Matcher-driven text edits and number lists from text, on the worked examples: replacing,
// blanking and removing occurrences or their words, and numbers scanned out of free text.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/test_util.hpp"

namespace zeview::strings {
namespace {

using test::padded;

TEST(TextEdits, ReplaceTable) {
    struct Row {
        bool once;
        const char* old_;
        const char* new_;
        std::string txt, want;
    };
    // Txt keeps its length. A longer New pushes characters off the end ("a123" becomes "bb12"), an
    // empty New pulls blanks in at the end, and "aa" inserted for "a" is not searched again.
    const Row rows[] = {
        {false, "ab", "xyz", padded("ab12ab", 10), padded("xyz12xyz", 10)},
        {true, "ab", "xyz", padded("ab12ab", 10), padded("xyz12ab", 10)},
        {false, "a", "bb", "a123", "bb12"},
        {false, "a", "aa", padded("a a", 8), padded("aa aa", 8)},
        {false, "x", "y  ", "x1", "y1"},
        {false, "bc", "", padded("abcdbc", 6), padded("ad", 6)},
        {false, "3", "34", "1233", "1234"},  // New runs into the end: what passes it is lost, the edit ends
        {true, "c", "x", "abc", "abx"},      // an occurrence at the very end is replaced whole
        {false, "bc", "xyz", "abc", "axy"},
        {false, "  ", "z", "a b", "a b"},    // a blank Old replaces nothing
        {false, "a", "b", "   ", "   "},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.txt + "|" + r.old_ + "|" + r.new_);
        std::string t = r.txt;
        ReplaceTxtC(r.once, r.old_, r.new_, t);
        EXPECT_EQ(t, r.want);
    }
    // The fixed forms and the matcher-driven forms against the same edits.
    struct FormRow {
        const char* name;
        // The captureless lambdas below convert to this plain function pointer.
        void (*edit)(std::string&);
        std::string txt, want;
    };
    // Each row runs one form on its text. "AB-ab" with the case-free matcher loses two characters
    // and gains two trailing blanks, keeping its length of 5.
    const FormRow forms[] = {
        {"all", [](std::string& t) { ReplaceTxtAllC("ab", "xyz", t); }, padded("ab12ab", 10), padded("xyz12xyz", 10)},
        {"once", [](std::string& t) { ReplaceTxtOnceC("ab", "xyz", t); }, padded("ab12ab", 10), padded("xyz12ab", 10)},
        {"all, inserted text not searched again", [](std::string& t) { ReplaceTxtAllC("a", "aa", t); }, "a.a..",
         "aa.aa"},
        {"matcher, every", [](std::string& t) { ReplaceTxtC_f(IsTxt_InString, false, "ab", "", t); },
         padded("abcab", 6), padded("c", 6)},
        // A case-free matcher finds both; New is written as given, unlike the lower-casing form.
        {"case-free matcher, every", [](std::string& t) { ReplaceTxtC_f(TrimC512, false, "ab", "Q", t); }, "AB-ab",
         "Q-Q  "},
        {"case-free matcher, once", [](std::string& t) { ReplaceTxtC_f(TrimC512, true, "ab", "Q", t); }, "xAb-ab",
         "xQ-ab "},
        {"every with a matcher", [](std::string& t) { ReplaceTxtAllFn(TrimC512, "b", "YY", t); }, padded("aBcb", 7),
         "aYYcYY "},
        {"every with a matcher, blank Old", [](std::string& t) { ReplaceTxtAllFn(IsTxt_InString, "  ", "z", t); },
         "a b", "a b"},
        {"every with a matcher, blank Txt", [](std::string& t) { ReplaceTxtAllFn(IsTxt_InString, "a", "z", t); },
         "   ", "   "},
    };
    for (const FormRow& r : forms) {
        std::string t = r.txt;
        r.edit(t);
        EXPECT_EQ(t, r.want) << r.name;
    }
    std::string t = padded("AB ab", 8);
    // Both "AB" and "ab" match and each becomes "x", with New lower-cased as well; padding
    // restores the eight characters.
    ReplaceTxtLowC("aB", "X", t);
    EXPECT_EQ(t, padded("x x", 8));
    t = "a.b.c";
    ReplChr(".", " ", t);
    EXPECT_EQ(t, "a b c");
    t = " a b  c ";
    // Every blank goes, not just runs of them, and "abc" is padded back to eight characters.
    SqueezeBlanksC(t);
    EXPECT_EQ(t, padded("abc", 8));
    int f = -1, l = -1;
    // NUL counts as blank; for " ab " the first and last non-blank positions come back as 2 and 3.
    EXPECT_TRUE(IsBlankC(std::string(" \0 ", 3), f, l));
    EXPECT_FALSE(IsBlankC(" ab ", f, l));
    EXPECT_EQ(f, 2);
    EXPECT_EQ(l, 3);
    int pos = -1;
    // A blank A is found in a blank text at 1, and "b " in "a  b " is found at 4.
    EXPECT_TRUE(IsTxt_InString("  ", "   ", pos));
    EXPECT_EQ(pos, 1);
    EXPECT_FALSE(IsTxt_InString(" b", "a", pos));  // a leading blank of A counts
    EXPECT_TRUE(IsTxt_InString("b ", "a  b ", pos));
    EXPECT_EQ(pos, 4);
    EXPECT_TRUE(IsTxt_InStringFull("b ", "ab  ", pos));
    EXPECT_EQ(pos, 2);
}

TEST(TextEdits, BlankAndRemove) {
    std::string t = "ab ab abc";
    // Every occurrence is blanked, including the one inside "abc".
    BlankPartExactC("ab", t);
    EXPECT_EQ(t, "        c");
    t = "a -opt=1 op2 b";
    // Words holding "op" are blanked whole ("opt=1" and "op2"), while the "-" before the first one
    // stays.
    BlankWordExactC("op", t);
    EXPECT_EQ(t, "a -" + std::string(10, ' ') + "b");
    t = padded("AB x ab", 7);
    BlankPartNoCaseC("ab", t);
    EXPECT_EQ(t, "   x   ");
    t = "grid.NAMES";
    // The match ignores case, and the removal pads "grid" back to ten characters.
    TrimPartC(".names", t);
    EXPECT_EQ(t, padded("grid", 10));
    t = "aaaa";
    // Adjacent occurrences are not all removed: two of the four "a"s go, while "abab" loses both.
    TrimPartExactC("a", t);
    EXPECT_EQ(t, "aa  ");
    t = "abab";
    TrimPartExactC("a", t);
    EXPECT_EQ(t, "bb  ");
    t = "a xy b";
    // The whole word holding "x" goes and the blanks around it stay; the exact form finds no "X"
    // and changes nothing.
    TrimWordNoCaseC("x", t);
    EXPECT_EQ(t, "a  b  ");
    t = "a xy b";
    TrimWordExactC("X", t);
    EXPECT_EQ(t, "a xy b");
    // The matcher-driven forms behind them, with a case-free matcher and the exact one's twin.
    t = "a -OPT=1 op2 b";
    BlankWordC_f(TrimC512, "oP", t);
    EXPECT_EQ(t, "a -" + std::string(10, ' ') + "b");
    t = "abAb";
    // The exact matcher removes only the "A"; the case-free one removes the "a" as well.
    TrimPartC_f(IsTxt_InString_b, "A", t);
    EXPECT_EQ(t, "abb ");
    t = "abAb";
    TrimPartC_f(TrimC512, "A", t);
    EXPECT_EQ(t, "bb  ");
    t = "a XY b";
    TrimWordC_f(TrimC512, "x", t);
    EXPECT_EQ(t, "a  b  ");
    int at = -1;
    EXPECT_TRUE(IsTxt_InString_b("b ", "a  b ", at));
    EXPECT_EQ(at, 4);
    EXPECT_FALSE(IsTxt_InString_b("B", "a  b ", at));
    t = "    ";
    TrimPartExactC("a", t);
    EXPECT_EQ(t, "    ");
    t = "";
    BlankPartExactC("a", t);
    EXPECT_EQ(t, "");
    // the generic forms take any matcher
    t = "Ab ab";
    BlankPartC_f(TrimC512, "AB", t);
    EXPECT_EQ(t, "     ");
    t = padded("x.tmp y.tmp", 11);
    // ".tmp" is removed wherever it stands in t when it appears in the second text; with "none",
    // nothing changes.
    PurgeTxtIfInC(".tmp", "a.tmp", t);
    EXPECT_EQ(t, padded("x y", 11));
    t = "x.tmp";
    PurgeTxtIfInC(".tmp", "none", t);
    EXPECT_EQ(t, "x.tmp");
    PurgeTxtIfInC("   ", "   ", t);  // a blank A removes nothing and returns
    EXPECT_EQ(t, "x.tmp");
}

TEST(NumberLists, ScannedFromFreeText) {
    struct Row {
        const char* txt;
        std::vector<double> want;
    };
    // A sign counts only when it touches a digit ("- 5" gives 5), and a minus after a number
    // starts a new one ("1-2"). A second point starts a new number ("3.4.5"), a second exponent
    // mark leaves 6 in "1e5e6", and d or D marks an exponent.
    const Row rows[] = {
        {"x=1.5, y=-2e3 [m]", {1.5, -2000}}, {"a1b22c333", {1, 22, 333}}, {"1-2", {1, -2}},
        {"3.4.5", {3.4, 0.5}},               {"1e5e6", {100000, 6}},      {"- 5", {5}},
        {"1d2 1D2", {100, 100}},             {"+.5", {0.5}},              {"5.", {5}},
        {"7", {7}},                          {"no numbers", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.txt);
        std::array<double, 5> v8{};
        std::array<float, 5> v4{};
        int n8 = -1, n4 = -1;
        getrnums8(r.txt, 1, 5, n8, v8);
        getrnums4(r.txt, 1, 5, n4, v4);
        ASSERT_EQ(n8, static_cast<int>(r.want.size()));
        // Both precisions must find the same count, with each float equal to the double rounded to
        // float.
        ASSERT_EQ(n4, n8);
        for (std::size_t k = 0; k < r.want.size(); ++k) {
            EXPECT_EQ(v8[k], r.want[k]);
            EXPECT_EQ(v4[k], static_cast<float>(r.want[k]));
        }
    }
    // next is 0 when the number ends the text, else the position just after it (3 in "12 3"). A
    // start past the end or below zero returns 0 with next -1.
    int next = 5;
    EXPECT_EQ(getrnum8("7", 1, next), 7.0);
    EXPECT_EQ(next, 0);
    EXPECT_EQ(getrnum4("12 3", 0, next), 12.0F);
    EXPECT_EQ(next, 3);
    EXPECT_EQ(getrnum4("12", 3, next), 0.0F);
    EXPECT_EQ(next, -1);
    EXPECT_EQ(getrnum4("12", -1, next), 0.0F);
    EXPECT_EQ(next, -1);
    std::array<int, 4> iv{};
    int n = 0;
    // Values are rounded half away from zero: 2.5 to 3, -2.5 to -3, 0.49 to 0. A start of 0 finds
    // nothing here, unlike getrnum4.
    getinums_liut("2.5 -2.5 0.49", 1, 4, n, iv);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(iv[0], 3);
    EXPECT_EQ(iv[1], -3);
    EXPECT_EQ(iv[2], 0);
    getinums_liut("1 2", 0, 4, n, iv);
    EXPECT_EQ(n, 0);
    int err = -1;
    // err is 0 when a number follows the key and 1 otherwise; a key starting past column 516 is
    // not found.
    EXPECT_EQ(getrnum4_key("X=", "Y=1 X=2.5E3", err), 2.5F);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(getrnum4_key("X=", "Y=1 X=abc", err), 0.0F);
    EXPECT_EQ(err, 1);
    EXPECT_EQ(getrnum4_key("X1=", "X1=7", err), 1.0F);
    EXPECT_EQ(getrnum4_key("K=", "K=-.5", err), -0.5F);
    EXPECT_EQ(getrnum4_key("K=", "K=+5", err), 5.0F);
    EXPECT_EQ(getrnum4_key("K=", std::string(516, ' ') + "K=5", err), 0.0F);
    EXPECT_EQ(err, 1);
}

TEST(NumberLists, MoreThanMaxValEndsTheRun) {
    core::UnitCapture out(6);
    std::array<float, 3> v{};
    int n = 0;
    // Three numbers with a MaxVal of 2 stop the run with report 100720.1221, and v[2] is never
    // written.
    EXPECT_THROW(getrnums4("1 2 3", 1, 2, n, v), core::RunStop);
    EXPECT_NE(out.text().find("nvalue>maxval"), std::string::npos) << out.text();
    EXPECT_NE(out.text().find("100720.1221"), std::string::npos);
    EXPECT_EQ(v[2], 0.0F);  // nothing stored past MaxVal
    std::array<int, 1> iv{};
    EXPECT_THROW(getinums_liut("1 2", 1, 5, n, iv), core::RunStop);  // nor past the array
}

}  // namespace
}  // namespace zeview::strings
