// Console dialogue: answers are fed to unit 5 and the exact console text of unit 6 is
// compared. Expected texts are written out by hand from the dialogue's rules.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "core/console.hpp"
#include "core/failures.hpp"
#include "core/step_range.hpp"
#include "core/fio.hpp"

namespace zeview::core {
namespace {

// Seventy underscores; SELOPT writes this rule as the first line of every menu, so the menu tests
// build their expected text from it.
const std::string kBar(70, '_');

// ---------------------------------------------------------------------------------------
struct TextCase {
    // Label passed to SCOPED_TRACE, so a failing check names the row of the table it came from.
    const char* what;
    const char* prompt;
    const char* deflt;
    // The whole text unit 5 will deliver; an empty string leaves the feed at end of input before
    // the first read.
    const char* input;
    // The test puts "before" into the answer ahead of each call, so a wanted "before" proves the
    // call left the answer untouched, as it does on quit and end of input.
    const char* want_answer;
    // 1 for a quit or end of input, 0 otherwise; the test starts quit at -7 so that both values
    // prove the call wrote it.
    int want_quit;
    // Exact console text; it has no newline at the end because the prompt stays open on the line
    // the user types on.
    const char* want_out;
};

// Rules the rows show: an empty or all-blank line takes the default; BLANK or blankets (all
// capitals or all small letters) gives a blank answer only when a default is shown; Quit in any
// case quits only when it starts in column one and has all four letters; the default is shown as "
// <text> " with trailing blanks dropped, and a blank default or a blank prompt writes nothing of
// its own.
const TextCase kTextCases[] = {
    {"empty line takes the default", "Name:", "abc", "\n", "abc", 0, " Name: <abc> "},
    {"BLANK gives a blank answer", "Name:", "abc", "BLANK\n", "", 0, " Name: <abc> "},
    {"blankets gives a blank answer", "Name:", "abc", "blankets\n", "", 0, " Name: <abc> "},
    {"Blank is an ordinary text", "Name:", "abc", "Blank\n", "Blank", 0, " Name: <abc> "},
    {"quit quits", "Name:", "abc", "quit\n", "before", 1, " Name: <abc> "},
    {"QUITTING quits", "Name:", "abc", "QUITTING\n", "before", 1, " Name: <abc> "},
    {"Quit quits", "Name:", "abc", "Quit\n", "before", 1, " Name: <abc> "},
    {"QUI is a text", "Name:", "abc", "QUI\n", "QUI", 0, " Name: <abc> "},
    {"quit after a blank is a text", "Name:", "abc", " quit\n", " quit", 0, " Name: <abc> "},
    {"end of input quits", "Name:", "abc", "", "before", 1, " Name: <abc> "},
    {"blanks and TABs are an empty line", "Name:", "abc", " \t \r\n", "abc", 0, " Name: <abc> "},
    {"default shown without trailing blanks", "Name:", "x   ", "y\n", "y", 0, " Name: <x> "},
    {"prompt without default", "Name:", "", "BLANK\n", "BLANK", 0, " Name:"},
    {"blank default, empty line", "Name:", "   ", "\n", "", 0, " Name:"},
    {"blank prompt with default", "", "x", "\n", "x", 0, " <x> "},
    {"blank prompt, blank default writes nothing", "  ", "", "word\n", "word", 0, ""},
    {"prompt is trimmed", "Name:   ", "", "a b\n", "a b", 0, " Name:"},
};

// Each row runs against a fresh feed and capture, so no input left over by one row can reach the
// next.
TEST(TINPUT, AnswersDefaultsQuitAndBlank) {
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.what);
        UnitFeed feed(c.input);
        UnitCapture cap(6);
        std::string answer = "before";
        int quit = -7;
        // Arguments in order: input unit, output unit, prompt, answer, default, quit flag.
        TINPUT(5, 6, c.prompt, answer, c.deflt, quit);
        EXPECT_EQ(answer, c.want_answer);
        EXPECT_EQ(quit, c.want_quit);
        EXPECT_EQ(cap.text(), c.want_out);
    }
}

// A question that meets the end of the input is a failure a script learns of; a QUIT the
// user typed is an answer.
TEST(TINPUT, EndOfInputIsNotedAsAFailure) {
    // The same question is met once by a typed QUIT and once by an empty feed; both set quit, but
    // only the empty feed may add to the failure count.
    for (const bool typed : {true, false}) {
        SCOPED_TRACE(typed ? "QUIT typed" : "end of input");
        UnitFeed feed(typed ? "QUIT\n" : "");
        UnitCapture cap(6);
        // failures_noted is a running total across tests, so only the change over this call is
        // checked.
        const long before = failures_noted();
        std::string answer;
        int quit = 0;
        TINPUT(5, 6, "Name:", answer, "", quit);
        EXPECT_EQ(quit, 1);
        EXPECT_EQ(failures_noted() - before, typed ? 0 : 1);
    }
}

// An answer is taken whole, whatever its length; only a caller that reads the first letters
// of a short answer gives a length.
TEST(TINPUT, LongAnswersAreTakenWhole) {
    // 608 characters in all, well past any fixed answer length, to show that nothing is cut when
    // no length is given.
    const std::string name = "d.x/" + std::string(600, 'a') + ".txt";
    UnitFeed feed(name + "\n" + std::string(300, 'b') + "\n");
    UnitCapture cap(6);
    std::string answer;
    int quit = 0;
    TINPUT(5, 6, "", answer, "", quit);
    EXPECT_EQ(answer, name);
    // The trailing 10 is the length argument: of the 300 b's on the second line only the first 10
    // come back.
    TINPUT(5, 6, "", answer, "", quit, 10);
    EXPECT_EQ(answer, std::string(10, 'b'));
}

// The default and the answer are the same string object; the captured " <keep> " shows the default
// was read before the answer was written, and the empty line then gives that text back.
TEST(TINPUT, DefaultMayBeTheAnswerItself) {
    UnitFeed feed("\n");
    UnitCapture cap(6);
    std::string answer = "keep";
    int quit = 0;
    TINPUT(5, 6, "Name:", answer, answer, quit);
    EXPECT_EQ(answer, "keep");
    EXPECT_EQ(cap.text(), " Name: <keep> ");
}

// ---------------------------------------------------------------------------------------
struct RealCase {
    const char* what;
    const char* deflt;
    const char* input;
    // Wanted value after the call; -1 where the call must leave untouched the -1 the test put in
    // first.
    float want;
    int want_quit;
    const char* want_out;
};

// Rules the rows show: the first number anywhere on the line is taken (x=3 gives 3); a line with
// no number takes the default; Q or a word starting with q quits; D is an exponent (1d2 is 100);
// NaN, Infinity, numbers past 3.4028235e38 and number texts over 99 characters are refused with a
// message and the question is asked again with its default; a default holding no number is not
// shown, and each empty line asks again.
const RealCase kRealCases[] = {
    {"empty line takes the default", " 2.5 ", "\n", 2.5F, 0, " Value: <2.5> "},
    {"letters take the default", " 2.5 ", "abc\n", 2.5F, 0, " Value: <2.5> "},
    {"BLANK takes the default", " 2.5 ", "BLANK\n", 2.5F, 0, " Value: <2.5> "},
    {"first number of the line", " 2.5 ", "x=3\n", 3.0F, 0, " Value: <2.5> "},
    {"Q quits", " 2.5 ", "Q\n", -1.0F, 1, " Value: <2.5> "},
    {"query quits", " 2.5 ", "query\n", -1.0F, 1, " Value: <2.5> "},
    {"end of input quits", " 2.5 ", "", -1.0F, 1, " Value: <2.5> "},
    {"default shown from its first number text", "\t=7 m ", "\n", 7.0F, 0, " Value: <=7 m> "},
    {"no number in the default: asks again", "none", "\n\n4\n", 4.0F, 0, " Value: Value: Value:"},
    {"exponent", "", "1d2\n", 100.0F, 0, " Value:"},
    {"nan is refused, not the default", " 2.5 ", "nan\n3\n", 3.0F, 0, " Value: <2.5> "
     " ERR??? - nan is not a finite number this question can take - please reenter\n"
     " Value: <2.5> "},
    {"signed Infinity is refused", " 2.5 ", "-Infinity\n3\n", 3.0F, 0, " Value: <2.5> "
     " ERR??? - -Infinity is not a finite number this question can take - please reenter\n"
     " Value: <2.5> "},
    {"inf is refused", " 2.5 ", "x = INF\n3\n", 3.0F, 0, " Value: <2.5> "
     " ERR??? - INF is not a finite number this question can take - please reenter\n"
     " Value: <2.5> "},
    {"1e39 is finite, beyond single precision", " 2.5 ", "1e39\n3\n", 3.0F, 0, " Value: <2.5> "
     " ERR??? - 1e39 is beyond single precision (3.403E+38), the largest number this question reads - please reenter\n"
     " Value: <2.5> "},
    {"-1d400 is beyond double precision too", " 2.5 ", "x -1d400\n3\n", 3.0F, 0, " Value: <2.5> "
     " ERR??? - -1d400 is beyond single precision (3.403E+38), the largest number this question reads - please "
     "reenter\n Value: <2.5> "},
    {"3.4028235e38 is the largest it takes", " 2.5 ", "3.4028235e38\n", 3.4028235e38F, 0, " Value: <2.5> "},
    {"a number text longer than 99 characters", " 2.5 ",
     "0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001\n"
     "3\n", 3.0F, 0, " Value: <2.5> "
     " ERR??? - A number of 102 characters is longer than the 99 this question can take - please reenter\n"
     " Value: <2.5> "},
    {"information is no number word", " 2.5 ", "information\n", 2.5F, 0, " Value: <2.5> "},
    {"a number past column 256 counts", " 2.5 ", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
     "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
     "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
     "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
     "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx4\n", 4.0F, 0, " Value: <2.5> "},
};

// value starts at -1 and quit at -7, so every row proves which of the two the call wrote.
TEST(RINPUT, NumbersDefaultsAndQuit) {
    for (const RealCase& c : kRealCases) {
        SCOPED_TRACE(c.what);
        UnitFeed feed(c.input);
        UnitCapture cap(6);
        float value = -1.0F;
        int quit = -7;
        RINPUT(5, 6, "Value:", value, c.deflt, quit);
        EXPECT_FLOAT_EQ(value, c.want);
        EXPECT_EQ(quit, c.want_quit);
        EXPECT_EQ(cap.text(), c.want_out);
    }
}

// keep_held: the default is only shown; an answer without a number keeps the value held
// (57.29578, shown rounded as 57.296, is not replaced by 57.296).
TEST(RINPUT, AnswerWithoutANumberKeepsTheValueHeld) {
    // Rows run with keep_held set; the comparisons are exact rather than EXPECT_FLOAT_EQ, so a
    // value replaced by the parsed shown text 57.296 would fail.
    const struct {
        const char* what;
        const char* input;
        float want;
        int want_quit;
    } cases[] = {
        {"empty line", "\n", 57.29578F, 0},
        {"letters", "abc\n", 57.29578F, 0},
        {"a number", "57.3\n", 57.3F, 0},
        {"Q quits", "Q\n", 57.29578F, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UnitFeed feed(c.input);
        UnitCapture cap(6);
        float value = 57.29578F;
        int quit = -7;
        // The trailing true is keep_held; the shown default "57.296" is a rounding of the value
        // held, not a number to be read.
        RINPUT(5, 6, "ANGOUT:", value, "57.296", quit, true);
        EXPECT_EQ(value, c.want);
        EXPECT_EQ(quit, c.want_quit);
        EXPECT_EQ(cap.text(), " ANGOUT: <57.296> ");
    }
}

// Rows: 2.5 gives 3 and -2.5 gives -3 (halves go away from zero), -0.4 gives 0, and 1e12 or -1e12
// are held at INT_MAX or INT_MIN instead of overflowing.
TEST(IINPUT, RoundsHalfAwayFromZeroAndClamps) {
    const struct {
        const char* input;
        int want;
    } cases[] = {{"2.5\n", 3}, {"-2.5\n", -3}, {"2.49\n", 2}, {"-0.4\n", 0}, {"7\n", 7},
                 {"1e12\n", INT_MAX}, {"-1e12\n", INT_MIN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        UnitFeed feed(c.input);
        UnitCapture cap(6);
        int value = 99;
        // quit starts at 1 so each row proves a number answer sets it back to 0.
        int quit = 1;
        IINPUT(5, 6, "N:", value, "", quit);
        EXPECT_EQ(value, c.want);
        EXPECT_EQ(quit, 0);
    }
    // A q with a default of "5" shows " <5> ", quits and leaves the 99 in value.
    UnitFeed feed("q\n");
    UnitCapture cap(6);
    int value = 99;
    int quit = 0;
    IINPUT(5, 6, "N:", value, "5", quit);
    EXPECT_EQ(value, 99);
    EXPECT_EQ(quit, 1);
    EXPECT_EQ(cap.text(), " N: <5> ");
}

TEST(DINPUT, KeepsDoublePrecision) {
    // An empty line first takes the default, then a second question with no default reads 13
    // significant digits.
    UnitFeed feed("\n0.1234567890123\n");
    UnitCapture cap(6);
    double value = 0.0;
    int quit = 1;
    // 1.000000000001 differs from 1 by far less than float's precision, so only a double path
    // returns it; the default is shown exactly as written.
    DINPUT(5, 6, "D:", value, "1.000000000001", quit);
    EXPECT_DOUBLE_EQ(value, 1.000000000001);
    DINPUT(5, 6, "D:", value, "", quit);
    EXPECT_DOUBLE_EQ(value, 0.1234567890123);
    EXPECT_EQ(quit, 0);
    EXPECT_EQ(cap.text(), " D: <1.000000000001>  D:");
}

// A double question takes 1e39; past double's range the message names its limit.
TEST(DINPUT, TakesBeyondSingleRefusesBeyondDouble) {
    // Four answers for two questions: 1e39 answers the first, while 1e309 and -inf are each
    // refused and asked again before 7 answers the second.
    UnitFeed feed("1e39\n1e309\n-inf\n7\n");
    UnitCapture cap(6);
    double value = 0.0;
    int quit = 1;
    DINPUT(5, 6, "D:", value, "", quit);
    EXPECT_EQ(value, 1e39);
    DINPUT(5, 6, "D:", value, "", quit);
    EXPECT_EQ(value, 7.0);
    EXPECT_EQ(quit, 0);
    // The first " D:" belongs to the first question; each refusal ends with a newline and a fresh
    // " D:".
    EXPECT_EQ(cap.text(), " D: D: ERR??? - 1e309 is beyond double precision (1.798E+308), the largest number this "
                          "question reads - please reenter\n"
                          " D: ERR??? - -inf is not a finite number this question can take - please reenter\n D:");
}

// ---------------------------------------------------------------------------------------
struct VectorCase {
    const char* what;
    // Number of values asked for; 0 quits without a word and anything above MAXVAL quits with an
    // error line.
    int n;
    const char* deflt;
    const char* input;
    // The test fills its array with -1 first, so a -1 here is a slot the call did not write.
    std::vector<float> want;  // the three values after the call
    int want_quit;
    const char* want_out;
};

// Rows show: values come from one line or continue on later lines until N are read, extra numbers
// are dropped, continuation lines without numbers are passed over, a quit or end of input on a
// continuation line writes none of the values, a default with fewer than N numbers is not shown,
// and a refused number on a continuation line asks that line again while keeping what the first
// line gave.
const VectorCase kVectorCases[] = {
    {"one line", 3, "", "1 2 3\n", {1, 2, 3}, 0, " XYZ:"},
    {"extra numbers are ignored", 2, "", "1 2 3\n", {1, 2, -1}, 0, " XYZ:"},
    {"continuation completes", 3, "", "1 2\n3 4\n", {1, 2, 3}, 0, " XYZ:  "},
    {"continuation skips lines without numbers", 3, "", "1\nabc\n2 3\n", {1, 2, 3}, 0, " XYZ:  "},
    {"quit on a continuation line", 3, "", "1 2\nquit\n", {-1, -1, -1}, 1, " XYZ:  "},
    {"end of input on a continuation line", 3, "", "1 2\n", {-1, -1, -1}, 1, " XYZ:  "},
    {"q continues nothing on a continuation line", 3, "", "1 2\nq 3\n", {1, 2, 3}, 0, " XYZ:  "},
    {"default of enough numbers", 3, " 4 5 6 ", "\n", {4, 5, 6}, 0, " XYZ: <4 5 6> "},
    {"default of too few numbers is not shown", 3, "4 5", "\n1 2 3\n", {1, 2, 3}, 0, " XYZ: XYZ:"},
    {"q quits", 3, "4 5 6", "q\n", {-1, -1, -1}, 1, " XYZ: <4 5 6> "},
    {"1e39 is refused, not the default", 3, "4 5 6", "1e39\n1 2 3\n", {1, 2, 3}, 0,
     " XYZ: <4 5 6>  ERR??? - 1e39 is beyond single precision (3.403E+38), the largest number this question reads - "
     "please reenter\n"
     " XYZ: <4 5 6> "},
    {"nan after two values asks the line again", 3, "", "1 2 nan\n7 8 9\n", {7, 8, 9}, 0,
     " XYZ: ERR??? - nan is not a finite number this question can take - please reenter\n XYZ:"},
    {"a continuation line with inf is asked again", 3, "", "1 2\ninf\n3\n", {1, 2, 3}, 0,
     " XYZ:   ERR??? - inf is not a finite number this question can take - please reenter\n"},
    {"N = 0 quits silently", 0, "", "1\n", {-1, -1, -1}, 1, ""},
    {"N above MAXVAL", 65, "", "1\n", {-1, -1, -1}, 1, " VINPUT error - MAXVAL exceeded\n"},
};

TEST(VINPUT, ValuesContinuationAndLimits) {
    for (const VectorCase& c : kVectorCases) {
        SCOPED_TRACE(c.what);
        UnitFeed feed(c.input);
        UnitCapture cap(6);
        // MAXVAL + 1 slots, so the row asking for 65 values cannot reach past the end of the
        // array.
        std::vector<float> values(MAXVAL + 1, -1.0F);
        int quit = -7;
        // Arguments in order: input unit, output unit, prompt, N, values, default, quit flag.
        VINPUT(5, 6, "XYZ:", c.n, values, c.deflt, quit);
        EXPECT_EQ(std::vector<float>(values.begin(), values.begin() + 3), c.want);
        EXPECT_EQ(quit, c.want_quit);
        EXPECT_EQ(cap.text(), c.want_out);
    }
}

// All 64 numbers on one line fill an array of exactly MAXVAL slots, from 1 in the first to 64 in
// the last.
TEST(VINPUT, FillsAllSixtyFour) {
    std::string line;
    for (int i = 1; i <= MAXVAL; ++i) line += std::to_string(i) + " ";
    UnitFeed feed(line + "\n");
    UnitCapture cap(6);
    std::vector<float> values(MAXVAL, 0.0F);
    int quit = 1;
    VINPUT(5, 6, "", MAXVAL, values, "", quit);
    EXPECT_EQ(quit, 0);
    EXPECT_EQ(values.front(), 1.0F);
    EXPECT_EQ(values.back(), 64.0F);
}

TEST(VREADN, StoresEachValueAsRead) {
    {
        // The first line gives one value, the second none and is passed over, the third gives the
        // last two; the 4 left over is dropped.
        UnitFeed feed("1\nnothing\n2 3 4\n");
        UnitCapture cap(6);
        std::array<float, 3> v{-1, -1, -1};
        int quit = 1;
        VREADN("Three values  ", 3, v, quit);
        EXPECT_EQ(v, (std::array<float, 3>{1, 2, 3}));
        EXPECT_EQ(quit, 0);
        EXPECT_EQ(cap.text(), " Three values  ");  // the prompt keeps its full length
    }
    {
        // QUIT arrives after one value: the value already stored stays, the other two keep their
        // -1.
        UnitFeed feed("1\nQUIT\n");
        UnitCapture cap(6);
        std::array<float, 3> v{-1, -1, -1};
        int quit = 0;
        VREADN("P", 3, v, quit);
        EXPECT_EQ(v, (std::array<float, 3>{1, -1, -1}));  // what was read stays
        EXPECT_EQ(quit, 1);
    }
    {
        // N = 0 still writes the prompt but stores nothing and clears quit, though a line is
        // waiting.
        UnitFeed feed("1\n");
        UnitCapture cap(6);
        std::array<float, 1> v{-1};
        int quit = 1;
        VREADN("P", 0, v, quit);
        EXPECT_EQ(quit, 0);
        EXPECT_EQ(v[0], -1.0F);
        EXPECT_EQ(cap.text(), " P");
    }
}

// ---------------------------------------------------------------------------------------
struct Menu {
    // Option texts in display order; SELOPT's option number n refers to texts[n-1].
    std::vector<std::string> texts;
    // Up to eight flags, all false unless set; a disabled option is neither shown nor accepted.
    std::array<bool, 8> enabled{};
};

// Five short options, all enabled; the callers pass 20 as the declared text length.
Menu five_of_twenty() {
    Menu m;
    m.texts = {" 1 - Alpha", " 2 - Bravo", " 3 - Charlie", " 4 - Delta", " 5 - Echo"};
    m.enabled = {true, true, true, true, true};
    return m;
}

TEST(SELOPT, TwoColumnsForFiveShortOptions) {
    const Menu m = five_of_twenty();
    UnitFeed feed("4\n");
    UnitCapture cap(6);
    int choice = -1;
    int quit = -1;
    // Arguments: title, option count, enabled flags, texts, declared length, footer text, default,
    // choice, quit.
    SELOPT("Title text", 5, std::span<const bool>(m.enabled.data(), 5), m.texts, 20, " 0 - Return", "", choice,
           quit);
    EXPECT_EQ(choice, 4);
    EXPECT_EQ(quit, 0);
    // Right column from column 40, footer from column 27.
    EXPECT_EQ(cap.text(), kBar + "\n" +
                              " Title text\n"
                              "  1 - Alpha                             4 - Delta\n"
                              "  2 - Bravo                             5 - Echo\n"
                              "  3 - Charlie\n"
                              "                           0 - Return\n"
                              " Select option=>");
}

// With four options shown one column is used; the answers run 6 (above the range), 3 (disabled),
// -1 (below the range), x (asked again with no message) and 0, the footer's choice.
TEST(SELOPT, OneColumnAndTheMessages) {
    Menu m = five_of_twenty();
    m.enabled[2] = false;  // four shown: one column
    UnitFeed feed("6\n3\n-1\nx\n0\n");
    UnitCapture cap(6);
    int choice = -1;
    int quit = -1;
    SELOPT("Menu  ", 5, std::span<const bool>(m.enabled.data(), 5), m.texts, 20, " 0 - Exit  ", "", choice, quit);
    EXPECT_EQ(choice, 0);
    EXPECT_EQ(quit, 0);
    // The title keeps its trailing blanks while the footer " 0 - Exit  " is written trimmed.
    EXPECT_EQ(cap.text(), kBar + "\n" +
                              " Menu  \n"
                              "  1 - Alpha\n"
                              "  2 - Bravo\n"
                              "  4 - Delta\n"
                              "  5 - Echo\n"
                              "  0 - Exit\n"
                              " Select option=>"
                              " Selection out of range - please reenter\n"
                              " Select option=>"
                              " Invalid option - please reenter\n"
                              " Select option=>"
                              " Selection out of range - please reenter\n"
                              " Select option=> Select option=>");
}

// Two columns need both a declared length below 50 and every shown text, trimmed, at most 38
// characters long; each block breaks one of these and looks for the two-column row.
TEST(SELOPT, LayoutLimitsDefaultAndQuit) {
    Menu m = five_of_twenty();
    const std::string two_col_row = "  1 - Alpha                             4 - Delta\n";
    {   // declared length 50: one column
        UnitFeed feed("\n");
        UnitCapture cap(6);
        int choice = -1, quit = -1;
        // A declared length of 50 forces one column; the empty answer takes the default "2", shown
        // after the prompt as " <2> ".
        SELOPT("T", 5, std::span<const bool>(m.enabled.data(), 5), m.texts, 50, "F", "2", choice, quit);
        EXPECT_EQ(choice, 2);  // the default
        EXPECT_EQ(cap.text().find(two_col_row), std::string::npos);
        EXPECT_NE(cap.text().find(" Select option=> <2> "), std::string::npos);
    }
    {   // a trimmed text of 39 characters: one column
        m.texts[4] = " 5 - " + std::string(34, 'e');
        UnitFeed feed("q\n");
        UnitCapture cap(6);
        int choice = -1, quit = -1;
        // q quits and choice keeps its -1.
        SELOPT("T", 5, std::span<const bool>(m.enabled.data(), 5), m.texts, 49, "F", "", choice, quit);
        EXPECT_EQ(choice, -1);
        EXPECT_EQ(quit, 1);
        EXPECT_EQ(cap.text().find(two_col_row), std::string::npos);
    }
    {   // 38 characters still fit two columns
        m.texts[4] = " 5 - " + std::string(33, 'e');
        UnitFeed feed("");
        UnitCapture cap(6);
        int choice = -1, quit = -1;
        SELOPT("T", 5, std::span<const bool>(m.enabled.data(), 5), m.texts, 49, "F", "", choice, quit);
        EXPECT_EQ(quit, 1);  // end of input
        EXPECT_NE(cap.text().find(two_col_row), std::string::npos);
    }
}

// ---------------------------------------------------------------------------------------
struct RangeCase {
    const char* what;
    // lo and hi are the first and last steps there are; opt sets which negative answers count as
    // special.
    int lo, hi, opt;
    const char* input;
    // Wanted outputs; -9 where the call must leave the variable as the test set it.
    int ibeg, iend, inc, quit;
    const char* want_out;
};

// Help line written after each refused answer when opt is 0; with opt -1 or -3 it lists the
// special answers too.
const char* const kHelp0 = " Enter IBEG [ IEND [ INC ] ] -or- 0\n";
// A range past the last step is cut to it, and the user is told.
const char* const kCut100 = " Step range cut to end at the last step,    100\n";

// Rules the rows show: 0 gives all steps lo..hi; one number gives that step alone; a start or end
// past hi is cut to hi with a notice, an end before the start becomes hi, a start below lo becomes
// lo, an increment of 0 or one that cannot be converted becomes 1, a negative increment is kept,
// 1.5 reads as the integers 1 and 5, and an unconvertible end is passed over so the next number
// takes its place.
const RangeCase kRangeCases[] = {
    {"0 is all steps", 1, 100, 0, "0\n", 1, 100, 1, 0, ""},
    {"one step", 1, 100, 0, "5\n", 5, 5, 1, 0, ""},
    {"beyond the last step", 1, 100, 0, "150\n", 100, 100, 1, 0, kCut100},
    {"end beyond the last step", 1, 100, 0, "5 200\n", 5, 100, 1, 0, kCut100},
    {"the last step itself", 1, 100, 0, "100\n", 100, 100, 1, 0, ""},
    {"end before the start", 1, 100, 0, "5 3\n", 5, 100, 1, 0, ""},
    {"zero increment", 1, 100, 0, "5 50 0\n", 5, 50, 1, 0, ""},
    {"negative increment kept", 1, 100, 0, "5 50 -2\n", 5, 50, -2, 0, ""},
    {"start below LO", 10, 100, 0, "5 20 3\n", 10, 20, 3, 0, ""},
    {"only integers: 1.5 is 1 and 5", 1, 100, 0, "1.5\n", 1, 5, 1, 0, ""},
    {"unconvertible end passed over", 1, 100, 0, "5 99999999999 7\n", 5, 7, 1, 0, ""},
    {"unconvertible increment is 1", 1, 100, 0, "5 9 99999999999\n", 5, 9, 1, 0, ""},
    {"negative refused with OPT 0", 1, 100, 0, "-1\n0\n", 1, 100, 1, 0, kHelp0},
    {"special answer with OPT -1", 1, 100, -1, "-1\n", -1, 0, 0, 0, ""},
    {"-2 refused with OPT -1", 1, 100, -1, "-2\n7\n", 7, 7, 1, 0, " Enter IBEG [ IEND [ INC ] ] -or- 0 -or- -1\n"},
    {"-3 special with OPT -3", 1, 100, -3, "-3\n", -3, 0, 0, 0, ""},
    {"-4 refused with OPT -3", 1, 100, -3, "-4\n2\n", 2, 2, 1, 0,
     " Enter IBEG [ IEND [ INC ] ] -or- 0 -or- -1 to -3\n"},
    {"quit", 1, 100, 0, "quit\n", -9, -9, -9, 1, ""},
    {"end of input after a failed answer", 1, 100, 0, "x\n", 0, -9, -9, 1, kHelp0},
};

TEST(RANGEIN, AnswersFromTheTable) {
    for (const RangeCase& c : kRangeCases) {
        SCOPED_TRACE(c.what);
        UnitFeed feed(c.input);
        UnitCapture cap(6);
        int ibeg = -9, iend = -9, inc = -9, quit = -9;
        // RANGEIN takes the increment before the end, unlike the order of the fields in RangeCase.
        RANGEIN(ibeg, inc, iend, c.lo, c.hi, c.opt, quit);
        EXPECT_EQ(ibeg, c.ibeg);
        EXPECT_EQ(iend, c.iend);
        EXPECT_EQ(inc, c.inc);
        EXPECT_EQ(quit, c.quit);
        EXPECT_EQ(cap.text(), c.want_out);
    }
}

TEST(RANGEIN, TenFailedAnswersQuit) {
    // Twelve empty lines, more than enough; the tenth failed answer already quits, leaving ibeg at
    // 0.
    UnitFeed feed(std::string(12, '\n'));
    UnitCapture cap(6);
    int ibeg = -9, iend = -9, inc = -9, quit = 0;
    RANGEIN(ibeg, inc, iend, 1, 100, 0, quit);
    EXPECT_EQ(quit, 1);
    EXPECT_EQ(ibeg, 0);
    std::string nine;
    for (int i = 0; i < 9; ++i) nine += kHelp0;
    EXPECT_EQ(cap.text(), nine);  // the tenth failure writes nothing
}

// Step ranges as menus and scripts give them, hostile ones among them, against steps 1..60.
// Counts by hand: steps first, first + inc, ... not past last.
TEST(StepRange, CountsAndRefusalsInSixtyFourBits) {
    // 64-bit inputs let values beyond int, such as 4000000000, reach the check unchanged rather
    // than wrapping first.
    constexpr std::int64_t BIG = 2147483647, PAST_INT = 4000000000;
    const struct {
        const char* what;
        std::int64_t first, last, inc;
        bool ok;
        int count, last_visited;
    } cases[] = {
        {"every step", 1, 60, 1, true, 60, 60},
        {"every seventh", 1, 60, 7, true, 9, 57},
        {"one step", 5, 5, 1, true, 1, 5},
        {"increment of the largest int", 1, 60, BIG, true, 1, 1},
        {"increment past the int range", 2, 60, PAST_INT, true, 1, 2},
        {"increment 0", 1, 60, 0, false, 0, 0},
        {"falling increment", 60, 1, -1, false, 0, 0},
        {"end before the start", 10, 5, 1, false, 0, 0},
        {"start below the record", 0, 60, 1, false, 0, 0},
        {"end past the record", 1, 61, 1, false, 0, 0},
        {"end past the int range", 1, PAST_INT, 1, false, 0, 0},
        {"start at the lowest int", -2147483648LL, 60, BIG, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StepRange r;
        // Arguments: first, last, increment, the lowest and highest step there are (1 and 60), and
        // the range to fill.
        EXPECT_EQ(CheckStepRange(c.first, c.last, c.inc, 1, 60, r), c.ok);
        EXPECT_EQ(r.count, c.count);
        if (c.ok) {
            // step(i) is the i-th visited step from 0, so step(count - 1) is the last one visited.
            EXPECT_EQ(r.step(r.count - 1), c.last_visited);
        }
    }
    EXPECT_EQ(StepCount(1, BIG, BIG), 1);
    // From -2^31 to 2^31 - 1 by 1 is 2^32 steps, which int cannot hold, so the count stops at
    // 2147483647.
    EXPECT_EQ(StepCount(-BIG - 1, BIG, 1), 2147483647);  // 2^32 steps: held at the int range
    EXPECT_EQ(StepCount(5, 4, 1), 0);
}

// ---------------------------------------------------------------------------------------
const char* const kPause = " Hit RETURN to continue...";

// VLISTR reads positive values until a zero or a value of tiny magnitude, then sorts them
// ascending; the end still takes later positive values on its line, negatives are discarded with a
// message and a pause, and quit or end of input leaves the list empty.
TEST(VLISTR, PositiveValuesSortedUntilZero) {
    const struct {
        const char* what;
        int nmax;
        const char* input;
        std::vector<float> want;
        const char* want_out;
    } cases[] = {
        {"negative discarded, pause", 10, "3, -1, 2, 0\n\n", {2, 3},
         " ERROR - negative value discarded\n Hit RETURN to continue..."},
        {"zero first, 5 still added", 10, "0 5\n", {5}, ""},
        {"negative after the end passed over", 10, "0 -3 4\n", {4}, ""},
        {"over several lines, duplicates kept", 10, "7 1\n\n1 0\n", {1, 1, 7}, ""},
        {"tiny magnitude ends the list", 10, "4 1e-6\n", {4}, ""},
        {"first answer quit", 10, "quit\n", {}, ""},
        {"end of input", 10, "4\n", {}, ""},
        {"too many values", 3, "1 2 3 4 5 0\n0\nx\n", {1, 2, 3},
         " ERROR - too many values, rest discarded\n Hit RETURN to continue..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UnitFeed feed(c.input);
        UnitCapture cap(6);
        std::vector<float> values(static_cast<std::size_t>(c.nmax), -1.0F);
        int n = -1;
        VLISTR(c.nmax, n, values);
        // Only the first n entries are compared, so n must come back at 0 or more.
        EXPECT_EQ(std::vector<float>(values.begin(), values.begin() + n), c.want);
        EXPECT_EQ(cap.text(), c.want_out);
    }
}

// Values are rounded half away from zero and kept only within 1..10; an entered -1 or a value
// rounding to 0 ends the list, while -1.6 rounds to -1 and is discarded as out of range.
TEST(VLISTI, IntegersInRangeSortedUntilZero) {
    const struct {
        const char* what;
        const char* input;
        std::vector<int> want;
        const char* want_out;
    } cases[] = {
        {"out of range discarded", "12 3 0\n\n", {3},
         " ERROR - out-of-range value discarded\n Hit RETURN to continue..."},
        {"minus one ends the list", "3 -1\n", {3}, ""},
        {"-1.4 counts as 0", "5 -1.4\n", {5}, ""},
        {"-1.6 is -1, out of range", "5 -1.6 0\n\n", {5},
         " ERROR - out-of-range value discarded\n Hit RETURN to continue..."},
        {"2.5 is 3, sorted", "9 2.5 0\n", {3, 9}, ""},
        {"out of range after the end passed over", "0 11 4\n", {4}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UnitFeed feed(c.input);
        UnitCapture cap(6);
        std::vector<int> values(10, -1);
        int n = -1;
        // Arguments: room for 10, allowed range 1..10, count, values.
        VLISTI(10, 1, 10, n, values);
        EXPECT_EQ(std::vector<int>(values.begin(), values.begin() + n), c.want);
        EXPECT_EQ(cap.text(), c.want_out);
    }
}

// VSELECT shows the current selection as its default, each value right-aligned in a field, and
// ends it with 0; values keep the order entered, duplicates and values above nmax are discarded
// with a message naming them, and 0 or quit selects 1..nmax.
TEST(VSELECT, EditsTheSelection) {
    const std::vector<int> all10{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const struct {
        const char* what;
        const char* input;
        std::vector<int> want;
        const char* want_out;
    } cases[] = {
        {"empty answer keeps the selection", "\n", {2, 5}, " <  2  5  0> "},
        {"duplicate discarded", "7 7 0\n\n", {7},
         " <  2  5  0>  ERROR - duplicate value    7 discarded\n Hit RETURN to continue..."},
        {"out of range discarded", "11 3 0\n\n", {3},
         " <  2  5  0>  ERROR - out of range value   11 discarded\n Hit RETURN to continue..."},
        {"order of entry kept", "5 1 0\n", {5, 1}, " <  2  5  0> "},
        {"0 selects everything", "0\n", all10, " <  2  5  0> "},
        {"quit selects everything", "quit\n", all10, " <  2  5  0> "},
        {"later lines have a blank default", "3\n\n4 0\n", {3, 4}, " <  2  5  0> "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UnitFeed feed(c.input);
        UnitCapture cap(6);
        // The selection starts as 2 and 5 in a list of 10, with n = 2.
        std::vector<int> list{2, 5, -1, -1, -1, -1, -1, -1, -1, -1};
        int n = 2;
        VSELECT(10, n, list);
        EXPECT_EQ(std::vector<int>(list.begin(), list.begin() + n), c.want);
        EXPECT_EQ(cap.text(), c.want_out);
    }
}

// Field widths grow with the value; a selection that is already 1..nmax, or has more than 39
// entries, is shown as just 0.
TEST(VSELECT, DefaultTextWidths) {
    const struct {
        const char* what;
        int nmax;
        std::vector<int> list;
        const char* want_out;
    } cases[] = {
        // 3 characters below 10, 4 below 100, 5 below 1000, 6 from 1000 on
        {"widths by size", 200, {1, 5, 12, 150}, " <  1  5  12  150  0> "},
        {"whole selection", 3, {1, 2, 3}, " <0> "},
        {"more than 39 entries", 100, std::vector<int>(40, 1), " <0> "},
        {"39 entries still shown", 100, std::vector<int>(39, 1), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UnitFeed feed("quit\n");
        UnitCapture cap(6);
        std::vector<int> list = c.list;
        // The list is padded with zeros to 200 so the quit, which selects 1..nmax, has room to
        // write.
        list.resize(200, 0);
        int n = static_cast<int>(c.list.size());
        VSELECT(c.nmax, n, list);
        if (c.want_out != nullptr) {
            EXPECT_EQ(cap.text(), c.want_out);
        } else {
            // 39 entries of width 3 plus the terminating " 0" of width 3 inside " <" and "> ".
            EXPECT_EQ(cap.text().size(), std::string(" <").size() + 39 * 3 + 3 + std::string("> ").size());
        }
        EXPECT_EQ(n, c.nmax);  // the quit selected everything
    }
}

TEST(VSELECT, LimitsAreKept) {
    {   // a default text longer than 200 characters falls back to "0"
        // 35 values of four digits each take six characters, 210 in all, past the 200 the default
        // text can hold.
        std::vector<int> list(40);
        for (int i = 0; i < 35; ++i) list[static_cast<std::size_t>(i)] = 1000 + i;
        int n = 35;
        UnitFeed feed("\n");
        UnitCapture cap(6);
        VSELECT(2000, n, list);
        EXPECT_EQ(cap.text(), " <0> ");
        // The empty answer takes "0", selecting 1..2000, but only the 40 slots of the list are
        // filled, so the last holds 40.
        EXPECT_EQ(n, 40);  // everything that fits in the caller's array
        EXPECT_EQ(list.back(), 40);
    }
    {   // more values than the caller's array holds
        // Room for two only: 1 and 2 are kept, 3 is dropped with a message, and the empty second
        // line answers the pause.
        std::vector<int> list(2, -1);
        int n = 0;
        UnitFeed feed("1 2 3 0\n\n");
        UnitCapture cap(6);
        VSELECT(10, n, list);
        EXPECT_EQ(n, 2);
        EXPECT_EQ(list, (std::vector<int>{1, 2}));
        EXPECT_EQ(cap.text(), " <  0>  ERROR - too many values, rest discarded\n Hit RETURN to continue...");
    }
}

// ---------------------------------------------------------------------------------------
TEST(BANNER, TitleCentredInTheFrame) {
    // Both rules are a blank and 70 equal signs; the title line sits between them after a leading
    // empty line.
    const std::string rule = " " + std::string(70, '=') + "\n";
    const struct {
        const char* text;
        const char* middle;
    } cases[] = {
        // 34 characters: 11 blanks after the arrow, "<======" at column 65
        {"ZEVIEW - Plots of ZEMA output data",
         " ======>           ZEVIEW - Plots of ZEMA output data           <======"},
        {"abc", " ======>                           abc                          <======"},
        {"", " ======>                                                        <======"},
        // 55 characters: one blank left; longer titles are cut to 55
        {"1234567890123456789012345678901234567890123456789012345",
         " ======> 1234567890123456789012345678901234567890123456789012345<======"},
        {"1234567890123456789012345678901234567890123456789012345678",
         " ======> 1234567890123456789012345678901234567890123456789012345<======"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        UnitCapture cap(6);
        BANNER(c.text);
        EXPECT_EQ(cap.text(), "\n" + rule + c.middle + "\n" + rule);
    }
}

}  // namespace
}  // namespace zeview::core
