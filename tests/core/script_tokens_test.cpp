// NEXTTOK, NEXTTOKS, GETNUMS and QNTSPEC on the cursor over a script line and the lines
// that follow it on the script unit.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/script.hpp"
#include "core/text.hpp"
#include "core/unit_text.hpp"

namespace zeview::core {
namespace {

constexpr int SCRIPT = 13;  // the unit the prepared script is read from

// The cursor as the executor sets it: positioned at the end of the command word.
struct Cursor {
    std::string line;
    // n, f and pos are 1-based columns: the last nonblank, the first nonblank, and the cursor.
    int n = 0;
    int f = 0;
    int pos = 0;
    explicit Cursor(std::string text, std::vector<std::string> following = {}) : line(std::move(text)) {
        n = LASTNB(line);
        f = FIRSTNB(line);
        // f - 1 turns the first nonblank column into a substring offset, and the word end found
        // there is shifted back to a column of the whole line.
        pos = f - 1 + WORDEND(line.substr(f - 1));
        // These lines are what the token readers take up once the current line is used.
        testing::load_unit(SCRIPT, following);
    }
    // Closing SCRIPT lets the next Cursor load its own following lines.
    ~Cursor() { close(SCRIPT); }
};

struct Token {
    std::string text;
    int len;
};

// Unit 0 stands for no script unit, so nothing can be read past the current line.
Token nexttok(Cursor& c, int unit = SCRIPT) {
    Token t;
    NEXTTOK(unit, c.line, c.n, c.f, c.pos, t.text, t.len);
    return t;
}

TEST(NEXTTOK, QuotedTextThenWordThenNextLine) {
    // Blanks inside quotes stay in the token, giving "my file.dat" of length 11. Once X ends the
    // line, the next call loads "  NEXT line", where NEXT spans columns 3 to 6.
    Cursor c("PLOT \"my file.dat\" X", {"  NEXT line"});
    Token t = nexttok(c);
    EXPECT_EQ(t.text, "my file.dat");
    EXPECT_EQ(t.len, 11);
    t = nexttok(c);
    EXPECT_EQ(t.text, "X");
    EXPECT_EQ(t.len, 1);
    EXPECT_EQ(c.pos, c.n);
    t = nexttok(c);
    EXPECT_EQ(t.text, "NEXT");
    EXPECT_EQ(c.line, "  NEXT line");
    EXPECT_EQ(c.f, 3);
    EXPECT_EQ(c.pos, 6);
}

// In "CMD 'it''s'" the quote at column 8 closes "it"; a doubled quote is no escape. The next token
// then runs from 9 to 11, and the ending cursor of 11 shows "s" came from 's'.
TEST(NEXTTOK, QuoteClosesAtTheSameCharacter) {
    Cursor c("CMD 'it''s'");
    Token t = nexttok(c);
    EXPECT_EQ(t.text, "it");
    EXPECT_EQ(t.len, 2);
    EXPECT_EQ(c.pos, 8);  // the closing quote; the next token starts right after it
    t = nexttok(c);
    EXPECT_EQ(t.text, "s");
    EXPECT_EQ(c.pos, 11);
}

TEST(NEXTTOK, OtherQuoteAndBlanksStayInsideAQuotedText) {
    Cursor c("CMD \"a 'b' c\" w\"x");
    EXPECT_EQ(nexttok(c).text, "a 'b' c");
    const Token t = nexttok(c);  // a quote inside a word is an ordinary character
    EXPECT_EQ(t.text, "w\"x");
    EXPECT_EQ(t.len, 3);
}

// An empty pair of quotes gives a blank of length 1 silently. An unclosed quote takes the rest of
// the line and warns.
TEST(NEXTTOK, EmptyQuotesAndMissingClosingQuote) {
    Cursor c("CMD '' \"abc");
    UnitCapture unit6(6);
    Token t = nexttok(c);
    EXPECT_EQ(t.text, " ");
    EXPECT_EQ(t.len, 1);
    EXPECT_EQ(unit6.text(), "");
    t = nexttok(c);
    EXPECT_EQ(t.text, "abc");
    EXPECT_EQ(t.len, 3);
    EXPECT_EQ(c.pos, c.n);
    EXPECT_EQ(unit6.text(), " WARNING - missing closing quote\n");
}

// A blank following line yields a blank token. With no line left, the line itself becomes blank,
// so n and LASTNB are both 1.
TEST(NEXTTOK, EndOfTextGivesTheEmptyTokenAndABlankLine) {
    Cursor c("CMD", {"   "});
    Token t = nexttok(c);  // a blank continuation line
    EXPECT_EQ(t.text, " ");
    EXPECT_EQ(t.len, 1);
    t = nexttok(c);  // no line left
    EXPECT_EQ(t.text, " ");
    EXPECT_EQ(t.len, 1);
    EXPECT_EQ(c.n, 1);
    EXPECT_EQ(LASTNB(c.line), 1);
    Cursor none("CMD");
    t = nexttok(none, 0);  // no script unit
    EXPECT_EQ(t.len, 1);
    EXPECT_EQ(none.n, 1);
}

// Unlike NEXTTOK, empty quotes give length 0 and the empty and blank lines are skipped. At the end
// status -1 leaves the line and cursor where "DO" ended, in columns 3 and 4.
TEST(NEXTTOKS, SkipsBlankLinesAndReportsTheEnd) {
    Cursor c("FOR i IN ''", {"", "   ", "  DO"});
    std::string tok;
    int len = 0;
    int status = 0;
    NEXTTOKS(SCRIPT, c.line, c.n, c.f, c.pos, tok, len, status);
    EXPECT_EQ(tok, "i");
    NEXTTOKS(SCRIPT, c.line, c.n, c.f, c.pos, tok, len, status);
    EXPECT_EQ(tok, "IN");
    NEXTTOKS(SCRIPT, c.line, c.n, c.f, c.pos, tok, len, status);
    EXPECT_EQ(tok, " ");
    EXPECT_EQ(len, 0);  // two quotes with nothing between
    EXPECT_EQ(status, 0);
    NEXTTOKS(SCRIPT, c.line, c.n, c.f, c.pos, tok, len, status);
    EXPECT_EQ(tok, "DO");
    EXPECT_EQ(c.line, "  DO");
    EXPECT_EQ(status, 0);
    NEXTTOKS(SCRIPT, c.line, c.n, c.f, c.pos, tok, len, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(tok, " ");
    EXPECT_EQ(len, 1);
    EXPECT_EQ(c.line, "  DO");  // line and cursor stay
    EXPECT_EQ(c.pos, 4);
}

TEST(GETNUMS, ExactCountGoesOnToTheNextLine) {
    Cursor c("CMD 1.5 2", {"3 4"});
    std::string upper;
    std::array<float, 3> v{};
    int got = 0;
    // A positive count asks for exactly 3 numbers, so the 3 is read from the next line and the
    // cursor stops after it at column 1.
    GETNUMS(SCRIPT, c.line, upper, c.n, c.f, c.pos, 3, got, v);
    EXPECT_EQ(got, 3);
    EXPECT_EQ(v, (std::array<float, 3>{1.5F, 2.0F, 3.0F}));
    EXPECT_EQ(c.line, "3 4");
    EXPECT_EQ(c.pos, 1);
    EXPECT_EQ(upper, "CMD 1.5 2");  // the copy is made once, from the line current on entry
}

TEST(GETNUMS, NegativeCountStaysOnTheLine) {
    Cursor c("cmd 1.5 2", {"3 4"});
    std::string upper;
    std::array<float, 3> v{};
    int got = 0;
    // A negative count takes at most 3 numbers from the current line only, so got is 2 and "3 4"
    // is never loaded.
    GETNUMS(SCRIPT, c.line, upper, c.n, c.f, c.pos, -3, got, v);
    EXPECT_EQ(got, 2);
    EXPECT_EQ(v[0], 1.5F);
    EXPECT_EQ(v[1], 2.0F);
    EXPECT_EQ(c.line, "cmd 1.5 2");
    EXPECT_EQ(upper, "CMD 1.5 2");
}

TEST(GETNUMS, WordWithoutNumberEndsTheList) {
    struct Case {
        const char* what;
        const char* line;
        int nwant;
        int got;
        std::vector<float> values;
    };
    // Traced: the word x leaves 0 in its slot and got is -1. A comma ends a number, so "1,2" gives
    // only 1. Count 0 takes every number of the line. Running out of text before a positive count
    // is met gives -1.
    const Case cases[] = {
        {"word that is not a number", "CMD 1 x 3", 3, -1, {1.0F, 0.0F}},
        {"comma ends the number, the word is not split", "CMD 7 1,2", -2, 2, {7.0F, 1.0F}},
        {"last word 1,2 alone", "CMD 1,2", -2, 1, {1.0F}},
        {"number inside a word", "CMD x=3", -1, 1, {3.0F}},
        {"every number of the line", "CMD 1 2 3 4", 0, 4, {1.0F, 2.0F, 3.0F, 4.0F}},
        {"text ends early", "CMD 1 2", 3, -1, {1.0F, 2.0F}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Cursor c(k.line);
        std::string upper;
        std::array<float, 6> v{};
        v.fill(-9.0F);
        int got = 0;
        GETNUMS(SCRIPT, c.line, upper, c.n, c.f, c.pos, k.nwant, got, v);
        EXPECT_EQ(got, k.got);
        for (std::size_t i = 0; i < k.values.size(); ++i) EXPECT_EQ(v[i], k.values[i]) << i;
        // The slot after the last expected value keeps -9, which shows nothing more was written.
        EXPECT_EQ(v[k.values.size()], -9.0F);
    }
}

TEST(GETNUMS, NoLineLeftOnEntry) {
    Cursor c("CMD");
    std::string upper = "unchanged";
    std::array<float, 2> v{};
    int got = 5;
    // With no number and no following line, got is 0 and upper is not rewritten.
    GETNUMS(SCRIPT, c.line, upper, c.n, c.f, c.pos, 2, got, v);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(upper, "unchanged");
}

TEST(GETNUMS, NeverWritesPastTheCallersArray) {
    Cursor c("CMD 1 2 3 4 5");
    std::string upper;
    std::array<float, 3> v{};
    int got = 0;
    // The span of 2 caps the result even though count 0 asks for all five numbers.
    GETNUMS(SCRIPT, c.line, upper, c.n, c.f, c.pos, 0, got, std::span<float>(v.data(), 2));
    EXPECT_EQ(got, 2);
    EXPECT_EQ(v[2], 0.0F);
}

TEST(QNTSPEC, AllOffListedNamesAndUnknownWords) {
    const std::vector<std::string> names{"SURGE", "HEAVE ", "heave", "HEAVE"};
    struct Case {
        std::string line;
        int result;
        const char* console;
    };
    // "all" gives 0 and "off" -2 in any case. Otherwise the upper-cased word is matched against
    // names blank-trimmed but not upper-cased, so "heave" hits entries 2 and 4 and the last wins.
    // An unknown word gives -1 and is echoed as written.
    const Case cases[] = {
        {"CMD all", 0, ""},
        {"CMD" + std::string(200, ' ') + "surge", 1, ""},  // a word past column 132 of a long line
        {"CMD Off", -2, ""},
        {"CMD surge", 1, ""},
        {"CMD heave", 4, ""},  // blank-padded names; the last match wins; names are not upper-cased
        {"CMD XYZ", -1, " ERROR - Invalid quantity specifier: XYZ\n"},
        {"CMD xyz", -1, " ERROR - Invalid quantity specifier: xyz\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        Cursor c(k.line);
        UnitCapture unit6(6);
        int result = 99;
        QNTSPEC(SCRIPT, c.line, c.n, c.f, c.pos, names, result);
        EXPECT_EQ(result, k.result);
        EXPECT_EQ(unit6.text(), k.console);
        EXPECT_EQ(c.pos, c.n);
    }
}

TEST(QNTSPEC, ReadsTheNextLineAndIsQuietAtTheEnd) {
    const std::vector<std::string> names{"ROLL"};
    Cursor c("CMD", {"  roll"});
    UnitCapture unit6(6);
    int result = 0;
    QNTSPEC(SCRIPT, c.line, c.n, c.f, c.pos, names, result);
    EXPECT_EQ(result, 1);
    // With no word and no line left, result is -1 and nothing is printed.
    QNTSPEC(SCRIPT, c.line, c.n, c.f, c.pos, names, result);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(unit6.text(), "");
}

}  // namespace
}  // namespace zeview::core
