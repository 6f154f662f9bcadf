// Equality, case-free comparison, the flexible wildcard, list lookups, words, joining and
// numbers read from text: the rules' own cases, worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::strings {
namespace {

// Built with an explicit length of 1 so that the string holds a zero byte; a plain literal would
// end before it.
const std::string NUL("\0", 1);

TEST(Equality, TrimmedAndCaseFree) {
    struct Case {
        std::string a, b;
        bool eq, nc, necns;
    };
    const Case cases[] = {
        {"", "", true, true, false},
        {"", "     ", false, true, false},
        {"   ", "       ", true, true, false},
        {"  word" + NUL, "word", true, false, false},
        {"a b", "a  b", false, false, true},
        {"Grid", "gRID  ", false, true, false},
        {" grid", "grid", true, false, false},
        {"  GRID", "grid", false, false, false},
        {"   ", "x", false, false, true},
        {"ab" + NUL, "ab", true, false, false},
        {"ab", "ab" + NUL, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.a + "' '" + c.b + "'");
        EXPECT_EQ(StringsEQ(c.a, c.b), c.eq);
        EXPECT_EQ(StringsNE(c.a, c.b), !c.eq);
        EXPECT_EQ(StringsEQnc(c.a, c.b), c.nc);
        EXPECT_EQ(StringsNEcns(c.a, c.b), c.necns);
        // StringsEQcs with true behaves as StringsEQ, and with false as StringsEQnc.
        EXPECT_EQ(StringsEQcs(true, c.a, c.b), c.eq);
        EXPECT_EQ(StringsEQcs(false, c.a, c.b), c.nc);
    }
    std::string ao = "....", bo = "..";
    // The texts are equal apart from case and blanks. Each is also copied into its buffer at that
    // buffer's length: "AB" padded to 4, and " ab" cut to " a".
    EXPECT_FALSE(StringsNEcnsCopy("AB", " ab", ao, bo));
    EXPECT_EQ(ao, "AB  ");
    EXPECT_EQ(bo, " a");
}

TEST(Equality, LongTextsGetTheBoxAndGoOn) {
    core::UnitCapture out(6);
    // Texts over 2000 characters print the program-error box, and the call returns false instead
    // of halting.
    EXPECT_FALSE(StringsNEcns(std::string(2001, 'A'), std::string(2001, 'a')));
    EXPECT_NE(out.text().find("  PROGRAM ERROR(040422.0900):  in Fun \"StringsNEcns\"\n"), std::string::npos);
    EXPECT_NE(out.text().find("*** LEN(Strings)>2000 ***"), std::string::npos);
}

TEST(Equality, SubRanges) {
    struct Case {
        int i1, i2;
        std::string w;
        bool eq;
    };
    // Ranges are 1-based over "abcdef". A start of 0 acts as 1, so 0..3 is "abc" and 0..0 is
    // empty. Blanks around w do not count, and a range wholly past the end never matches, not even
    // "".
    const std::string t = "abcdef";
    const Case cases[] = {
        {0, 3, "abc", true}, {2, 3, " bc ", true}, {5, 7, "ef", false}, {7, 8, "", false},
        {0, 0, "", true},    {0, 0, "a", false},   {4, 3, "", true},    {1, 2, "AB", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.i1) + ":" + std::to_string(c.i2) + " '" + c.w + "'");
        EXPECT_EQ(SubStringsEQ(t, c.i1, c.i2, c.w), c.eq);
        EXPECT_EQ(SubStringsNE(t, c.i1, c.i2, c.w), !c.eq);
    }
    EXPECT_TRUE(SubStringsEQnc(t, 1, 2, "AB"));
    // With false, the three texts match regardless of case. With true, "AB" breaks the match.
    EXPECT_TRUE(StringsEQ3(false, "ab", "AB", "Ab"));
    EXPECT_FALSE(StringsEQ3(true, "ab", "AB", "ab"));
    EXPECT_TRUE(StringsEQ3(true, "  ", "x", ""));
}

TEST(Wildcards, FlexibleRule) {
    struct Case {
        const char* p;
        std::string s;
        bool nocase, m;
    };
    const Case cases[] = {
        {"*", "anything", false, true},
        {"*", "a*b", false, false},       // the candidate holds the wildcard character
        {"ab*", "abcdef", false, true},
        {"ab*", "abc*d", false, false},
        {"*f", "abcdef", false, true},
        {"*f", "afbf", false, false},      // the letter occurs earlier: no backtracking
        {"a*c", "abcc", false, false},     // the second letter twice, last included
        {"a*c", "abbc", false, true},
        {"a*c", "ac", false, true},        // a run may match nothing
        {"*", "   ", false, true},         // blank candidate, pattern opens with the wildcard
        {" *", "   ", false, false},       // a leading blank never matches a blank candidate
        {"   ", "   ", false, false},      // a blank pattern matches nothing
        {"", "", false, true},
        {"", " ", false, false},
        {"AB*", "abc", true, true},
        {"AB*", "abc", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.p) + " ~ '" + c.s + "'");
        // The wildcard is '*'. The third field chooses a case-free comparison.
        EXPECT_EQ(StringsEQ_WC_FLEX("*", c.nocase, c.p, c.s), c.m);
    }
    EXPECT_TRUE(StringsEQ_WC_FLEX("", true, "Grid", "gRID"));  // no wildcard: StringsEQnc
    EXPECT_FALSE(StringsEQ_WC_FLEX("", false, "Grid", "gRID"));
    // The strict form also sets aside the outer blanks when there is no wildcard.
    EXPECT_TRUE(StringsEQ_WC_Strict("", true, " Grid", "gRID "));
    // StringsEQ_WC takes the strict character '#' for a single character and '*' for a run.
    EXPECT_TRUE(StringsEQ_WC("#", "*", false, "a#c", "abc"));
    EXPECT_TRUE(StringsEQ_WC("#", "*", false, "a*", "abcd"));

    const std::vector<std::string> list{"blk1", "xyz", "blkA", "blk22"};
    int i = -1;
    // Lookups return the 1-based index of the first match: "blk#" gives blk1 at 1, and "x*" gives
    // xyz at 2. A miss gives 0.
    EXPECT_TRUE(IndexInList_WC_Strict("#", false, "blk#", list, i));
    EXPECT_EQ(i, 1);
    EXPECT_TRUE(IndexInList_WC_FLEX("*", false, "x*", list, i));
    EXPECT_EQ(i, 2);
    EXPECT_FALSE(IndexInList_WC("#", "*", false, "q*", list, i));
    EXPECT_EQ(i, 0);
    std::vector<int> idx(list.size(), 0);
    int n = -1;
    // A strict match anywhere in the rest is preferred to an earlier flexible one.
    EXPECT_TRUE(CountWCMatches("#", "*", false, "blk#", list, idx, n));
    EXPECT_EQ(n, 2);  // blk22 is one character too long for the strict rule
    // idx holds the matching indices in the order found, with the unused slots left 0.
    EXPECT_EQ(idx, (std::vector<int>{1, 3, 0, 0}));
    EXPECT_FALSE(CountWCMatches("#", "*", false, "none", list, idx, n));
    EXPECT_EQ(n, 0);
    // An exact name matches only itself, the fourth entry.
    EXPECT_TRUE(CountWCMatches("#", "*", false, "blk22", list, idx, n));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(idx[0], 4);
}

TEST(Lists, LookupsAndDistinctness) {
    const std::vector<std::string> l{"x", "y", "x"};
    int i = -1, j = -1;
    // Trailing blanks on the key are set aside, so "x " finds "x" at index 1. An empty list gives
    // 0.
    EXPECT_TRUE(IndexInListC("x ", l, i));
    EXPECT_EQ(i, 1);
    EXPECT_FALSE(IndexInListC("x", std::span<const std::string>(), i));
    EXPECT_EQ(i, 0);
    EXPECT_TRUE(IndexInListCnc("Y", l, i));
    EXPECT_EQ(i, 2);
    EXPECT_TRUE(IndexInListFn(StringsEQ, "y", l, i));
    EXPECT_EQ(i, 2);
    // IndexNE gives the first entry that differs from the key: "y", at index 2.
    EXPECT_TRUE(IndexNE("x", l, i));
    EXPECT_EQ(i, 2);
    const std::vector<std::string> same{"a", " a", "a "};
    // " a" and "a " count as equal to "a", so no entry differs and i is 0.
    EXPECT_FALSE(IndexNE("a", same, i));
    EXPECT_EQ(i, 0);
    EXPECT_TRUE(IndexNEcns("A", l, i));
    EXPECT_TRUE(AllStringsEQ("a", same));
    // An empty list counts as all equal.
    EXPECT_TRUE(AllStringsEQ("a", std::span<const std::string>()));
    EXPECT_FALSE(AllStringsEQcns("X", l));
    // i and j are the first pair of equal entries: the two "x" at 1 and 3. A single entry has no
    // pair, so both come back 0.
    EXPECT_FALSE(AllStringsAreNE(l, i, j));
    EXPECT_EQ(i, 1);
    EXPECT_EQ(j, 3);
    EXPECT_TRUE(AllStringsAreNE(std::span<const std::string>(l).first(1), i, j));
    EXPECT_EQ(i + j, 0);
    const std::vector<std::string> d{"a", "b", "c"};
    EXPECT_TRUE(ListsAreNE(d, d, i, j));
    EXPECT_FALSE(ListsAreNE(std::span<const std::string>(d).first(1), std::span<const std::string>(d).first(1), i, j));
    EXPECT_EQ(i, 1);
    EXPECT_EQ(j, 1);
    EXPECT_FALSE(ListsAreNEnc(l, l, i, j));
    EXPECT_EQ(i, 1);
    EXPECT_EQ(j, 3);
    const std::vector<std::string> other{"q", "A", "r"};
    EXPECT_FALSE(ListsAreNEnc(d, other, i, j));  // a(1) = other(2), a later position
    EXPECT_EQ(i, 1);
    EXPECT_EQ(j, 2);
    // The same walks with the equality chosen by the caller or free of case.
    const std::vector<std::string> cased{"a", "B", "b"};
    // Free of case, "B" and "b" at 2 and 3 are the first pair. Under StringsEQ they differ, and
    // both indices come back 0.
    EXPECT_FALSE(AllStringsAreNEnc(cased, i, j));
    EXPECT_EQ(std::pair(i, j), std::pair(2, 3));
    EXPECT_TRUE(AllStringsAreNEFn(StringsEQ, cased, i, j));
    EXPECT_EQ(std::pair(i, j), std::pair(0, 0));
    EXPECT_FALSE(AllStringsAreNEFn(StringsEQnc, cased, i, j));
    EXPECT_EQ(std::pair(i, j), std::pair(2, 3));
    EXPECT_TRUE(ListsAreNEFn(StringsEQ, d, other, i, j));
    EXPECT_EQ(std::pair(i, j), std::pair(0, 0));
    EXPECT_FALSE(ListsAreNEFn(StringsEQnc, d, other, i, j));
    EXPECT_EQ(std::pair(i, j), std::pair(1, 2));
}

TEST(Words, ScanAndDistinctWords) {
    const std::string t = "  abcde abcd";
    struct Case {
        int k, i1, i2;
    };
    // k counts words from the start, and a negative k counts from the end: -1 is "abcd" at 9..12
    // and -2 is "abcde" at 3..7. A k of 0, or beyond the word count, gives 0..0 and a true return.
    for (const Case c : {Case{1, 3, 7}, Case{2, 9, 12}, Case{3, 0, 0}, Case{0, 0, 0}, Case{-1, 9, 12}, Case{-2, 3, 7}}) {
        int a = -1, b = -1;
        EXPECT_EQ(TxtScanIsZero(c.k, t, a, b), c.i2 == 0);
        EXPECT_EQ(a, c.i1);
        EXPECT_EQ(b, c.i2);
    }
    int nw = 0, i = 0, j = 0, i1 = 0, i2 = 0, j1 = 0, j2 = 0;
    // Three words. Words 1 and 3 repeat, at characters 1..2 and 7..8.
    EXPECT_FALSE(AllWordsAreNE("ab cd ab", nw, i, j, i1, i2, j1, j2));
    EXPECT_EQ(nw, 3);
    EXPECT_EQ(std::vector<int>({i, j, i1, i2, j1, j2}), std::vector<int>({1, 3, 1, 2, 7, 8}));
    // A blank text has no words, so no two words are alike.
    EXPECT_TRUE(AllWordsAreNE("   ", nw, i, j, i1, i2, j1, j2));
    EXPECT_EQ(nw, 0);
    EXPECT_FALSE(AllWordsAreNEnc("ab AB", nw, i, j, i1, i2, j1, j2));
    // Words alike by the caller's rule: here the same first letter.
    const TextEq initial = [](std::string_view a, std::string_view b) { return a.substr(0, 1) == b.substr(0, 1); };
    // "cat" and "cow" share a first letter: words 1 and 3, at 1..3 and 10..12.
    EXPECT_FALSE(AllStringsAreNEstr(initial, "cat dog  cow", nw, i, j, i1, i2, j1, j2));
    EXPECT_EQ(nw, 3);
    EXPECT_EQ(std::vector<int>({i, j, i1, i2, j1, j2}), std::vector<int>({1, 3, 1, 3, 10, 12}));
    EXPECT_TRUE(AllStringsAreNEstr(initial, "cat dog", nw, i, j, i1, i2, j1, j2));
    EXPECT_EQ(std::vector<int>({nw, i, j, i1, i2, j1, j2}), std::vector<int>({2, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(AllStringsAreNEstr(initial, "", nw, i, j, i1, i2, j1, j2));
    EXPECT_EQ(nw, 0);
    // A duplicate past position 512 is found, not missed nor a stop.
    EXPECT_FALSE(AllWordsAreNE("q " + std::string(520, ' ') + "q", nw, i, j, i1, i2, j1, j2));
    // 523 = 1 ("q") + 1 (blank) + 520 blanks + 1, the start of the second "q".
    EXPECT_EQ(j1, 523);
}

TEST(Words, BoundsSearchAndEdits) {
    int pos = -1, i1 = -1, i2 = -1;
    // Only whole words are found, and pos is the 1-based start: "Inv_j" is at 6. The first
    // argument true makes the search free of case.
    EXPECT_TRUE(IsWord_InString(false, "Inv_j", "Save Inv_j Inv_k", pos));
    EXPECT_EQ(pos, 6);
    EXPECT_FALSE(IsWord_InString(false, "inv_j", "Save Inv_j Inv_k", pos));
    EXPECT_TRUE(IsWord_InString(true, "inv_j", "Save Inv_j Inv_k", pos));
    // Leading blanks of the word are set aside: "ab" is found at 3.
    EXPECT_TRUE(IsWord_InString(false, "  ab", "x ab", pos));
    EXPECT_EQ(pos, 3);
    // "xab" and "abx" only hold "ab" inside longer words. In "xab ab" the whole word starts at 5.
    EXPECT_FALSE(IsWord_InString(false, "ab", "xab abx", pos));
    EXPECT_TRUE(IsWord_InString(false, "ab", "xab ab", pos));
    EXPECT_EQ(pos, 5);
    EXPECT_FALSE(IsWord_InString(false, "   ", "a b", pos));  // a blank word is never found
    std::string t = "Inv_i 3";
    // A matching first word is blanked in place, and a mismatch leaves the text alone.
    EXPECT_TRUE(CmpWordC(true, "Inv_i", t, pos));
    EXPECT_EQ(t, "      3");
    EXPECT_FALSE(CmpWordC(true, "Inv_k", t, pos));
    EXPECT_EQ(t, "      3");
    t = "a b a a";
    // Returns the number of words erased, here the three "a", each blanked where it stood.
    EXPECT_EQ(EraseWordsC(false, "a", t), 3);
    EXPECT_EQ(t, "  b    ");
    t = "a b";
    EXPECT_EQ(EraseWordsC(false, "  ", t), 0);  // a blank word never loops
    // Word 2 is compared with trailing blanks set aside. Asking for word 3 of two matches only a
    // blank word.
    EXPECT_TRUE(IsWordN(false, 2, "ab cd", "cd ", i1, i2));
    EXPECT_FALSE(IsWordN(false, 3, "ab cd", "cd", i1, i2));
    EXPECT_TRUE(IsWordN(false, 3, "ab cd", "", i1, i2));
    EXPECT_TRUE(IsWordN(true, 1, "ab cd", "AB", i1, i2));
    // Returns the start, 4, and sets i2 to the end of word 2, 5.
    EXPECT_EQ(WordStartN(2, "ab cd", i2), 4);
    EXPECT_EQ(i2, 5);

    // The first word "ab" runs from 3 to 4.
    EXPECT_TRUE(WordBounds1("  ab cd", i1, i2));
    EXPECT_EQ(i1 * 10 + i2, 34);
    EXPECT_TRUE(WordBounds1b("   ", i1, i2));
    EXPECT_EQ(i1 + i2, 0);
    EXPECT_FALSE(WordBounds1("", i1, i2));
    // Returns the start of the last word, 4, with its end, 5, in i2.
    EXPECT_EQ(LastWordBounds("ab cd  ", i1, i2), 4);
    EXPECT_EQ(i2, 5);
    EXPECT_EQ(LastWordBounds2("   ", i1, i2), 0);
    struct Nb {
        const char* t;
        int p;
        bool none;
        int i1, i2;
    };
    // The word after position p is reported: from 1 it is 4..5, from 4 it is 7..8. From 7 no word
    // follows, and the call returns true.
    for (const Nb c : {Nb{"ab cd ef", 1, false, 4, 5}, Nb{"ab cd ef", 4, false, 7, 8}, Nb{"ab cd ef", 7, true, 8, 8},
                       Nb{"ab c", 1, false, 4, 4}}) {
        SCOPED_TRACE(c.p);
        EXPECT_EQ(NextWordBounds(c.t, c.p, i1, i2), c.none);
        EXPECT_EQ(i1 * 10 + i2, c.i1 * 10 + c.i2);
    }
    // The word before p: from 8 it is "cd" at 4..5. In "a bc", from 4 it is "a" at 1..1, and from
    // 1 nothing comes before.
    for (const Nb c : {Nb{"ab cd ef", 8, false, 4, 5}, Nb{"ab cd ef", 0, false, 4, 5}, Nb{"a bc", 4, false, 1, 1},
                       Nb{"a bc", 1, true, 1, 1}}) {
        SCOPED_TRACE(c.p);
        EXPECT_EQ(PrevWordBounds(c.t, c.p, i1, i2), c.none);
        EXPECT_EQ(i1 * 10 + i2, c.i1 * 10 + c.i2);
    }
    // Position 5 lies inside "cd", so the bounds are 4..5. Position 3 is a blank, so the call
    // returns true with 3..3. Position 0 gives the first word, 1..2.
    EXPECT_FALSE(WordAtBounds("ab cd", 5, i1, i2));
    EXPECT_EQ(i1 * 10 + i2, 45);
    EXPECT_TRUE(WordAtBounds("ab cd", 3, i1, i2));
    EXPECT_EQ(i1 * 10 + i2, 33);
    EXPECT_FALSE(WordAtBounds("ab cd", 0, i1, i2));
    EXPECT_EQ(i1 * 10 + i2, 12);

    t = "ab  cd ef";
    // The first word and the blanks after it are removed, and the rest shifts left. DelLastWordC
    // instead blanks the last word in place.
    DelFirstWordC(t);
    EXPECT_EQ(t, "cd ef    ");
    t = "ab  cd ef";
    DelLastWordC(t);
    EXPECT_EQ(t, "ab  cd   ");
    t = "abcdef";
    // Ranges are clamped to the text: 0..2 blanks 1..2, 6..9 blanks only 6, and 5..4 is empty.
    BlankRangeC(0, 2, t);
    BlankRangeC(6, 9, t);
    BlankRangeC(5, 4, t);
    EXPECT_EQ(t, "  cde ");
}

TEST(Words, ReplaceTheNthWord) {
    const int one[] = {6};
    core::UnitCapture out(6);
    std::string t = "ab cd ef";
    // The text keeps its 8 characters. "ab XYZ ef" would need 9, so its last character is lost.
    EXPECT_FALSE(ReplaceWordN_WithWord_(one, 2, "XYZ", t));
    EXPECT_EQ(t, "ab XYZ e");
    t = "ab cd ef";
    // A blank word removes word 2 and pads the end, still at 8 characters.
    EXPECT_FALSE(ReplaceWordN_WithWord_(one, 2, "   ", t));
    EXPECT_EQ(t, "ab  ef  ");
    t = "ab cd ef";
    // Word 4 of 3 is refused with the report, and the text is unchanged.
    EXPECT_TRUE(ReplaceWordN_WithWord_(one, 4, "x", t));
    EXPECT_EQ(t, "ab cd ef");
    EXPECT_EQ(out.text(), "\nERROR(110331.0301), in Fun.ReplaceWordN_WithWord_\n\n\n"
                          " *** <>( 0 < Nr of words < Nr words in string) ***\n\n"
                          "           Word Nr Requested =     4\n"
                          "        Nr Words in string   =     3\n"
                          "                    String   = \"ab cd ef\"\n\n");
}

TEST(Search, BoundsSearchesAndCounts) {
    int i1 = -1, i2 = -1, pos = -1;
    // Returns false with the bounds of "abc", 3..5. An empty text returns true with 1..1.
    EXPECT_FALSE(TrimBounds("  abc  ", i1, i2));
    EXPECT_EQ(i1 * 10 + i2, 35);
    EXPECT_TRUE(TrimBounds("", i1, i2));
    EXPECT_EQ(i1 * 10 + i2, 11);
    // The key is trimmed and matched free of case: ".NAMES" is found at 5 of "grid.names". A blank
    // key in a blank text gives 1.
    EXPECT_TRUE(TrimC512(".NAMES", "grid.names", pos));
    EXPECT_EQ(pos, 5);
    EXPECT_FALSE(TrimC512("names", "grid", pos));
    EXPECT_EQ(pos, 0);
    EXPECT_TRUE(TrimC512("  ", "  ", pos));
    EXPECT_EQ(pos, 1);
    EXPECT_FALSE(TrimC512("w", std::string(512, ' ') + "w", pos));  // beyond the 512 characters seen
    // The second occurrence of "ab" starts at 5. There is no third, so pos is 0. false makes the
    // search free of case.
    EXPECT_TRUE(IndexNthC(true, 2, "ab", "xabyabz", pos));
    EXPECT_EQ(pos, 5);
    EXPECT_FALSE(IndexNthC(true, 3, "ab", "xabyabz", pos));
    EXPECT_EQ(pos, 0);
    EXPECT_TRUE(IndexNthC(false, 2, "AB", "xabyabz", pos));
    EXPECT_EQ(pos, 5);
    EXPECT_FALSE(IndexNthC(true, 2147483647, "q", "abc", pos));  // a miss ends the search at once
    EXPECT_FALSE(IndexNthC(true, 1, "  ", "abc", pos));
    // Occurrences may overlap: "aa" occurs at 1, 2 and 3 of "aaaa".
    EXPECT_EQ(CountSubstrC("aa", "aaaa"), 3);
    EXPECT_EQ(CountSubstrC("_", "a_b_c"), 2);
    // The key is trimmed first, so " _ " counts '_'. A blank key counts 0.
    EXPECT_EQ(CountSubstrTrimC(" _ ", "a_b_c"), 2);
    EXPECT_EQ(CountSubstrTrimC("  ", "a b"), 0);
    // The digits after "n=" are read: 42, at 3..4.
    EXPECT_EQ(IntAfterKeyC("n=", "n=42 rest", i1, i2), 42);
    EXPECT_EQ(i1 * 10 + i2, 34);
    EXPECT_EQ(IntAfterKeyC("n=  ", "n=42 rest", i1, i2), 0);
    EXPECT_EQ(i1, 5);
    EXPECT_EQ(i2, 0);
    EXPECT_FALSE(IsDigitC_b(""));
    EXPECT_TRUE(IsDigitC_b("7x"));
    // IsDigitC and IsUpperC look only at the first character. A sign, a blank or an empty text
    // fails, and '@' and '[', the neighbours of 'A'..'Z', fail IsUpperC.
    for (const char* c : {"0", "9x"}) EXPECT_TRUE(IsDigitC(c)) << c;
    for (const char* c : {"", "a", "+1", " 1"}) EXPECT_FALSE(IsDigitC(c)) << c;
    for (const char* c : {"A", "Zz"}) EXPECT_TRUE(IsUpperC(c)) << c;
    for (const char* c : {"", "a", "@", "[", "1A"}) EXPECT_FALSE(IsUpperC(c)) << c;
    // Case copies: as many characters as both texts hold, the rest of the target blank.
    std::string to = "12345";
    LowCaseToC("AbC", to);
    EXPECT_EQ(to, "abc  ");
    to = "xy";
    UpCaseToC("abc", to);
    EXPECT_EQ(to, "AB");
}

TEST(Joining, AppendsAndOverflows) {
    std::string w = "grid      ";
    int L = -1;
    // word2 is placed right after word1's last non-blank character, and its own leading blanks are
    // kept. L is the new trimmed length: 4 + 3 = 7, or 4 + 4 = 8 with the blank.
    CAT_C0(w, "top", L);
    EXPECT_EQ(w, "gridtop   ");
    EXPECT_EQ(L, 7);
    w = "grid      ";
    CAT_C0(w, " top", L);
    EXPECT_EQ(w, "grid top  ");
    EXPECT_EQ(L, 8);
    L = 99;
    // A blank word2 changes nothing, so L keeps the value the caller had.
    CAT_C0(w, "   ", L);
    EXPECT_EQ(L, 99);
    std::string out(10, '?');
    // Joined with '_': "grid_x", L 6.
    CatUnderToC("grid", "x", out, L);
    EXPECT_EQ(out, "grid_x    ");
    EXPECT_EQ(L, 6);
    L = 42;
    // A blank second text leaves the first alone, and L is not set.
    CatToC("grid", " ", out, L);
    EXPECT_EQ(out, "grid      ");
    EXPECT_EQ(L, 42);
    w = "a         ";
    CatUnderC(w, "b", L);
    EXPECT_EQ(w, "a_b       ");

    // "abcdefgh" (8 characters) plus "abc" (3) exceeds the 10 characters of word1, so the run
    // halts with exit code 1.
    const auto stop = testing::run_to_stop([] {
        std::string full = "abcdefgh  ";
        int l = 0;
        CAT_C0(full, "abc", l);
    });
    ASSERT_TRUE(stop.code.has_value());
    EXPECT_EQ(*stop.code, 1);
    // Free-form records: a leading blank before each text as it stands.
    EXPECT_EQ(stop.out, " >>> ERROR(080916.1401) in SUBROUTINE CAT_C0\n  Length(abcdefgh) =           8\n"
                        "  Length(abc) =           3\n  LEN(word1) =          10\n"
                        "   The sum of both lengths must be <= Length(word1)\n");

    std::string o6(6, '?'), o5(5, '?');
    // The first text keeps its trailing blanks, so "ab  cd" needs 6 characters, and a 5-character
    // field fails.
    EXPECT_FALSE(CatWrite2C("ab  ", "cd", o6));
    EXPECT_EQ(o6, "ab  cd");
    EXPECT_TRUE(CatWrite2C("ab  ", "cd", o5));
    int i1 = -1, i2 = -1;
    // i1 and i2 are the bounds of the non-blank part, "ab" at 3..4.
    EXPECT_FALSE(CatWriteC("  a", "b", o6, i1, i2));
    EXPECT_EQ(o6, "  ab  ");
    EXPECT_EQ(i1 * 10 + i2, 34);

    const int one[] = {6};
    core::UnitCapture con(6);
    std::string o10(10, '?'), o3(3, '?');
    // Both texts are trimmed before joining: "abcd", L 4. A 3-character field fails with the three
    // reports, and L still holds 4.
    EXPECT_FALSE(CAT_C3(one, " ab ", "cd", o10, L));
    EXPECT_EQ(o10, "abcd      ");
    EXPECT_EQ(L, 4);
    EXPECT_TRUE(CAT_C3(one, " ab ", "cd", o3, L));
    EXPECT_EQ(L, 4);
    EXPECT_EQ(con.text(), "\n>>> Error(080325.1701) in Fun.CAT_C3:\n\n\n *** Failure to cat \"ab\" to \"cd\"\n\n"
                          "\n *** Failure to copy \"ab\" to WordCat\n\n\n *** Failure to copy \"cd\" to WordCat\n\n");

    std::string line(5, ' ');
    // An empty line takes the word at position 1, and a line with text gets one blank before the
    // word. "cde" would need 6 of 5 characters, so the line is left unchanged.
    EXPECT_FALSE(CaseTxtC(line, "cd"));
    EXPECT_EQ(line, "cd   ");
    line = "ab   ";
    EXPECT_FALSE(CaseTxtC(line, "cd"));
    EXPECT_EQ(line, "ab cd");
    line = "ab   ";
    EXPECT_TRUE(CaseTxtC(line, "cde"));
    EXPECT_EQ(line, "ab   ");
    EXPECT_FALSE(CaseTxtC(line, "  "));
    int status = -1;
    // No blank is put before the word. status is 0 when the word went in, and 1 when the full line
    // had no room for "q".
    EXPECT_TRUE(AppendWordC(line, "xyz", status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(line, "abxyz");
    EXPECT_TRUE(AppendWordC(line, "q", status));
    EXPECT_EQ(status, 1);
    std::string ten = "ab        ";
    // "x" goes after three blanks that follow the trimmed text.
    EXPECT_FALSE(AppendAfterBlanksC(ten, 3, "x"));
    EXPECT_EQ(ten, "ab   x    ");
    ten = "ab        ";
    EXPECT_FALSE(AppendAfterBlanksC(ten, -5, "x"));
    EXPECT_EQ(ten, "x         ");
    std::string twelve = "ab          ";
    // NumTxtC puts a blank before the number, and AppendIntC does not.
    EXPECT_FALSE(NumTxtC(twelve, 42));
    EXPECT_EQ(twelve, "ab 42       ");
    twelve = "ab          ";
    EXPECT_FALSE(AppendIntC(twelve, 42));
    EXPECT_EQ(twelve, "ab42        ");
    EXPECT_TRUE(AppendIntStatC(twelve, -7, status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(twelve, "ab42-7      ");
    std::string seven_tail = "ab      ";  // tail of 5 after "ab "
    EXPECT_TRUE(NumTxtC(seven_tail, 5));
    std::string out12(12, '?');
    // The number follows the text after one blank.
    EXPECT_FALSE(CopyNumTxtC("n", 3, out12));
    EXPECT_EQ(out12, "n 3         ");
}

TEST(NumbersFromText, StatusCodesAndTests) {
    double v = -1;
    // The real form needs a decimal point: "25" is refused and v is set to 0. A dangling exponent
    // or a blank text also fails.
    EXPECT_FALSE(TxtToR8L("2.5", v));
    EXPECT_EQ(v, 2.5);
    EXPECT_TRUE(TxtToR8L("25", v));
    EXPECT_EQ(v, 0.0);
    EXPECT_TRUE(TxtToR8L("2.5e", v));
    EXPECT_TRUE(TxtToR8L("   ", v));
    int ierr = -1;
    // ierr is 1 for "25", which has no point, and 2 for a blank text. The _b form accepts "25".
    TxtToR8("25", ierr);
    EXPECT_EQ(ierr, 1);
    TxtToR8("  ", ierr);
    EXPECT_EQ(ierr, 2);
    EXPECT_EQ(TxtToR8_b("25", ierr), 25.0);
    EXPECT_EQ(ierr, 0);
    EXPECT_FALSE(TxtToR8_bL(" 7 ", v));
    EXPECT_EQ(v, 7.0);
    EXPECT_EQ(TxtToR4(" 0.125 ", ierr), 0.125F);
    EXPECT_EQ(ierr, 0);
    float f = -1;
    // 1.0e39 is past the 4-byte range, so the call fails and f is set to 0.
    EXPECT_TRUE(TxtToR4L("1.0e39", f));  // past the 4-byte range
    EXPECT_EQ(f, 0.0F);
    bool is_real = true;
    // is_real tells "7" (an integer) from "7." (a real). A comma inside the number fails.
    EXPECT_EQ(TxtToNum("7", ierr, is_real), 7.0);
    EXPECT_FALSE(is_real);
    EXPECT_EQ(TxtToNum("7.", ierr, is_real), 7.0);
    EXPECT_TRUE(is_real);
    TxtToNum(" ", ierr, is_real);
    EXPECT_EQ(ierr, 2);
    EXPECT_EQ(TxtToNum("2.5,1", ierr, is_real), 0.0);
    EXPECT_NE(ierr, 0);
    EXPECT_TRUE(IsR8Txt("1.5"));
    EXPECT_FALSE(IsR8Txt("15"));
    // "12." is not an integer. A blank text gives ierr 1, and the _b form accepts the blanks
    // around " -42 ".
    EXPECT_EQ(TxtToIntC("12.", ierr), 0);
    EXPECT_NE(ierr, 0);
    EXPECT_EQ(TxtToIntC_b(" -42 ", ierr), -42);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(TxtToIntC(" ", ierr), 0);
    EXPECT_EQ(ierr, 1);
    int I = -1;
    EXPECT_TRUE(TxtToIntC_c("1.5", I));
    EXPECT_EQ(I, 0);
    EXPECT_FALSE(TxtToIntL("12", I));
    EXPECT_EQ(I, 12);
    EXPECT_TRUE(TxtToIntL("", I));
    // The 1-based position where a number can start: '.' at 5 in "x = .5", and 0 when there is
    // none.
    EXPECT_EQ(FirstNumCharC("x = .5"), 5);
    EXPECT_EQ(FirstNumCharC("xyz"), 0);
    for (const char* t : {"+12", " 12 ", "", "+x"}) EXPECT_TRUE(IsIntTxt(t)) << t;
    EXPECT_FALSE(IsIntTxt("1+2"));
    EXPECT_FALSE(IsDigitsTxt("12 3"));
    EXPECT_TRUE(IsDigitsTxt(""));
    struct LogicalRow {
        std::string t;
        bool known, value;
    };
    const LogicalRow words[] = {
        {"  .Yes.  ", true, true}, {"T", true, true},      {".f.", true, false},
        {"FALSE", true, false},    {"tru", false, false},  {"", false, false},
        {"yes no", false, false},  {std::string(60, ' ') + "true", true, true},
        {std::string(60, ' ') + "truex", true, true},  // cut to 64 characters before the comparison
    };
    // L starts at the opposite of the expected value, so a call that leaves L unset fails the
    // check. Unknown words return false and set L to false.
    for (const LogicalRow& r : words) {
        bool L = !r.value;
        EXPECT_EQ(TxtToLogical(r.t, L), r.known) << "[" << r.t << "]";
        EXPECT_EQ(L, r.value) << "[" << r.t << "]";
    }
    bool err = true;
    // Returns the value, and sets err only for an unknown word.
    EXPECT_TRUE(TxtToLogicalC(".TRUE.", err));
    EXPECT_FALSE(err);
    EXPECT_FALSE(TxtToLogicalC("No", err));
    EXPECT_FALSE(err);
    EXPECT_FALSE(TxtToLogicalC("maybe", err));
    EXPECT_TRUE(err);
}

TEST(NumbersFromText, ScanningARealInALine) {
    double V = -1;
    int i1 = -1, i2 = -1;
    bool at_blank = false;
    // Reading starts at the first non-blank from position 1: "12.5" at 3..6. at_blank is true
    // because a blank follows it.
    EXPECT_FALSE(ScanR8C(1, "  12.5  x", V, i1, i2, at_blank));
    EXPECT_EQ(V, 12.5);
    EXPECT_EQ(i1, 3);
    EXPECT_EQ(i2, 6);
    EXPECT_TRUE(at_blank);
    EXPECT_TRUE(ScanR8C(4, "  12.5  x", V, i1, i2, at_blank));  // position 3 holds a digit
    EXPECT_TRUE(ScanR8C(1, "v 12.5", V, i1, i2, at_blank));  // no number begins at a letter
    EXPECT_FALSE(ScanR8C(3, "v 12.5", V, i1, i2, at_blank));
    EXPECT_EQ(V, 12.5);
    EXPECT_EQ(i2, 6);  // the number ends at the line's end
    // The exponent is read: 1.5e3 is 1500.
    EXPECT_FALSE(ScanR8C(1, "1.5e3 z", V, i1, i2, at_blank));
    EXPECT_EQ(V, 1500.0);
    EXPECT_TRUE(ScanR8C(1, "12.5,3", V, i1, i2, at_blank));  // a comma does not continue a number
    // On failure V and i1 are set to 0.
    EXPECT_EQ(V, 0.0);
    EXPECT_EQ(i1, 0);
    EXPECT_TRUE(ScanR8C(1, "    ", V, i1, i2, at_blank));
}

TEST(NumbersAsText, LayoutsAndFailures) {
    int i1 = -1, i2 = -1, l = -1;
    // The integer is right-aligned in the first 12 of 512 characters: 42 fills 11..12.
    const std::string t = IntTxt512(42, i1, i2);
    EXPECT_EQ(t, std::string(10, ' ') + "42" + std::string(500, ' '));
    EXPECT_EQ(i1 * 100 + i2, 1112);
    IntTxt512(-2147483647 - 1, i1, i2);
    // The eleven characters of -2147483648 take 2..12 of the first 12.
    EXPECT_EQ(i1, 2);
    std::string t10(10, '?'), t6(6, '?');
    // Left-aligned, with l the number of characters, 2. The six-character field is refused and l
    // is 0.
    EXPECT_FALSE(IntToTxtC_b(42, t10, l));
    EXPECT_EQ(t10, "42        ");
    EXPECT_EQ(l, 2);
    EXPECT_TRUE(IntToTxtC_b(42, t6, l));
    EXPECT_EQ(l, 0);
    // Right-aligned in the field: 42 at 9..10 of 10. When refused, both bounds are 0.
    IntToTxtRC(42, t10, i1, i2);
    EXPECT_EQ(t10, "        42");
    EXPECT_EQ(i1 * 100 + i2, 910);
    IntToTxtRC(42, t6, i1, i2);
    EXPECT_EQ(i1 + i2, 0);
    std::string t20(20, '?'), t15(15, '?');
    // Written as "1.50000", 7 characters. A 15-character field is refused and l is 0.
    R8ToTxtC(1.5, t20, l);
    EXPECT_EQ(t20, "1.50000             ");
    EXPECT_EQ(l, 7);
    R8ToTxtC(1.5, t15, l);
    EXPECT_EQ(l, 0);
    // Only 0..9 give a digit, and anything else gives '*'.
    EXPECT_EQ(DigitC(7), "7");
    EXPECT_EQ(DigitC(12), "*");
    EXPECT_EQ(DigitC(-1), "*");
    struct Z {
        int i;
        const char* want;
    };
    for (const Z z : {Z{42, "000042"}, Z{9, "000009"}, Z{10, "000010"}, Z{1000, "001000"}, Z{999999, "999999"},
                      Z{0, "     0"}, Z{-5, "    -5"}, Z{1234567, "******"}}) {
        // Positives are zero-padded to six places. Zero and negatives are blank-padded, and more
        // than six digits give stars.
        EXPECT_EQ(IntTxt6Z(z.i), z.want) << z.i;
    }
}

}  // namespace
}  // namespace zeview::strings
