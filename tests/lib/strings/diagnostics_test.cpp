// The counted message writers and the conditional text writers, byte for byte (the stamp
// in an eleven-column field and the count in six, worked out by hand).
#include <gtest/gtest.h>

#include <string>

#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/test_util.hpp"

namespace zeview::strings {
namespace {

using test::kConsole;
// Unit 6 appears twice, so a writer given kTwo emits each line two times on the captured unit,
// while the counter still goes up only once.
const int kTwo[] = {6, 6};

TEST(CountedWriters, LinesAndCounterRules) {
    using Writer = void (*)(std::string_view, std::span<const int>, int&, int, int, std::string_view);
    struct Case {
        const char* what;
        Writer w;
        std::span<const int> units;
        int counter, nbefore, nafter;
        const char* stamp;
        const char* text;
        int counter_after;
        std::string out;
    };
    // Worked rules in these cases: with a counter of 4 the count becomes 5 and is printed in six
    // columns as "     5". The text " bad  " is trimmed to "bad". With no units an error leaves
    // the counter alone, but a warning still counts. A negative counter stays negative and drops
    // the count field. A thirteen-character stamp keeps its first eleven characters, a
    // nine-character one is right-aligned in eleven columns, and 1000000 overflows six columns
    // into asterisks.
    const Case cases[] = {
        {"error, two units, one increment", WriteErrorN, kTwo, 4, 0, 0, "110126.1748", " bad  ", 5,
         "ERROR(110126.1748):     5, in bad\nERROR(110126.1748):     5, in bad\n"},
        {"error without units", WriteErrorN, {}, 4, 1, 1, "110126.1748", "x", 4, ""},
        {"error, negative counter", WriteErrorN, kConsole, -1, 0, 0, "110126.1748", "x", -1, "ERROR(110126.1748), in x\n"},
        {"program error, negative counter", WriteProgErrorN, kConsole, -1, 0, 0, "110126.1748", "x", -1,
         "PROGRAM ERROR(110126.1748): in x\n"},
        {"program error with empty lines", WriteProgErrorN, kConsole, 0, 1, 2, "110126.1748", "x", 1,
         "\nPROGRAM ERROR(110126.1748):     1, in x\n\n\n"},
        {"warning without units still counts", WriteWarningN, {}, 0, 0, 0, "110126.1748", "x", 1, ""},
        {"comment", WriteCommentN, kConsole, 9, 0, 0, "040219:1705", "c", 10, "COMMENT(040219:1705):    10, in c\n"},
        {"long stamp cut, blank text one blank", WriteErrorN, kConsole, 0, 0, 0, "1234567890123", "   ", 1,
         "ERROR(12345678901):     1, in  \n"},
        {"short stamp right-aligned", WriteWarningN, kConsole, 999999, 0, 0, "123456789", "w", 1000000,
         "WARNING(  123456789):******, in w\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case, so one case's text never runs into the next.
        core::UnitCapture out(6);
        // The cases are const and the writer needs an int&, so each case works on a copy and then
        // compares it.
        int counter = c.counter;
        c.w(c.stamp, c.units, counter, c.nbefore, c.nafter, c.text);
        EXPECT_EQ(counter, c.counter_after);
        EXPECT_EQ(out.text(), c.out);
    }
}

// The shared counter n goes 0→1→2→3. The warning has no units, so it counts but writes nothing,
// and the program error adds one empty line after it. WriteProgError6 gets no unit list and writes
// to unit 6.
TEST(CountedWriters, CountOnlyAndConsoleForms) {
    core::UnitCapture out(6);
    int n = 0;
    WriteErrorCountN("110126.1748", kConsole, n, 0, 0);
    WriteWarningCountN("110126.1748", {}, n, 0, 0);
    WriteProgErrorCountN("110126.1748", kConsole, n, 0, 1);
    int m = 2;
    WriteProgError6("110126.1748", m, 0, 0, "six");
    EXPECT_EQ(n, 3);
    EXPECT_EQ(m, 3);
    EXPECT_EQ(out.text(), "ERROR(110126.1748):     1\nPROGRAM ERROR(110126.1748):     3\n\n"
                          "PROGRAM ERROR(110126.1748):     3, in six\n");
}

// Each conditional writer returns its flag and writes only when the flag is true.
TEST(ConditionalWriters, WriteOnlyWhenFlagged) {
    struct Case {
        const char* what;
        bool flag;
        int indent;
        std::string t1, t2, t3, t4;
        int form;  // number of texts
        std::string out;
    };
    // Nine blanks match the indent of 9 used by most cases.
    const std::string nine(9, ' ');
    // Trailing blanks of each text are dropped and leading blanks are kept, so "a " + "  " + " c"
    // gives "a c". A blank first text, or a blank single text, leaves only the empty lines. A
    // negative indent acts as 0.
    const Case cases[] = {
        {"false flag writes nothing", false, 9, "x", "", "", "", 1, ""},
        {"blank text: empty lines only", true, 9, "   ", "", "", "", 1, "\n\n\n"},
        {"two texts run together", true, 9, "2nd word must be S|s",
         "=>structured grid ONLY supported by current function", "", "", 2,
         "\n" + nine + "2nd word must be S|s=>structured grid ONLY supported by current function\n\n"},
        {"blank first of two", true, 9, "  ", "b", "", "", 2, "\n\n\n"},
        {"three, second blank", true, 0, "a ", "  ", " c", "", 3, "\na c\n\n"},
        {"four, fourth blank", true, -3, "a", "b", "c", "\0 ", 4, "\nabc\n\n"},
        {"leading blanks of a text stay", true, 2, " a", "", "", "", 1, "\n   a\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core::UnitCapture out(6);
        bool r = false;
        switch (c.form) {
        case 1: r = WriteTxtIfN(c.flag, kConsole, c.indent, c.t1, 1, 1); break;
        case 2: r = WriteTxt2IfN(c.flag, kConsole, c.indent, c.t1, c.t2, 1, 1); break;
        case 3: r = WriteTxt3IfN(c.flag, kConsole, c.indent, c.t1, c.t2, c.t3, 1, 1); break;
        // The fourth text is built with an explicit length of 2, so it is a NUL byte followed by a
        // blank rather than an empty string, and it still counts as blank.
        default: r = WriteTxt4IfN(c.flag, kConsole, c.indent, c.t1, c.t2, c.t3, std::string("\0 ", 2), 1, 1); break;
        }
        EXPECT_EQ(r, c.flag);
        EXPECT_EQ(out.text(), c.out);
    }
    core::UnitCapture out(6);
    // With no unit the writer returns the flag and writes nothing.
    EXPECT_TRUE(WriteTxtIfN(true, {}, 0, "x", 1, 1));
    // An indent of 600 is cut to 512 blanks, and zero empty lines before and after leave only the
    // text line.
    WriteTxtIfN(true, kConsole, 600, "x", 0, 0);
    EXPECT_EQ(out.text(), std::string(512, ' ') + "x\n");
}

}  // namespace
}  // namespace zeview::strings
