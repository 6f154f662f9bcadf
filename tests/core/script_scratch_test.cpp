// Scratch copies of input texts: CopyToScratch, CopyWithIncludes, UNCOMMENT, CLOSEUL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/script.hpp"
#include "core/unit_text.hpp"

namespace zeview::core {
namespace {

using testing::all_lines;
using testing::origin_pairs;
using testing::OriginPairs;
using testing::load_unit;
using testing::unit_lines;
using testing::Lines;

using testing::kScriptDir;
// IN is the input text. A is the copy that keeps comments and B the copy without them. INC is the
// unit CopyWithIncludes opens inserted files on.
constexpr int IN = 11, A = 12, INC = 13, B = 14;

// Closes every unit the tests touch when a test ends, including unit 20 used by UNCOMMENT, so a
// copy left open by one test is not seen by the next.
struct Units {
    ~Units() {
        const int u[] = {IN, A, INC, B, 20};
        CLOSEUL(u);
    }
};

TEST(CopyToScratch, WholeLinesAndLinesWithoutComments) {
    Units units;
    load_unit(IN, {"line one", "abc\r! x", "! comment", "x = 1 ! set  ", " END_OF_FILE in column 2",
                   "   ", "\rbegins with a carriage return", "tail  \t", "END_OF_FILE", "after the end"});
    // B keeps the text before a "!" with its blanks, while A keeps the whole line less its
    // trailing blanks and tabs. Both copies cut a line at a carriage return, so "abc\r! x" becomes
    // "abc" and a line that begins with one becomes a single blank. Copying stops at END_OF_FILE
    // only when it starts in column 1.
    CopyToScratch(IN, A, B);
    EXPECT_TRUE(inquire(A).name.empty());  // private scratch files, no name in the directory
    EXPECT_TRUE(inquire(B).name.empty());
    // unit_lines reads from the unit's current position, so B reads back whole only because
    // CopyToScratch rewinds it.
    EXPECT_EQ(unit_lines(B),  // rewound
              (Lines{"line one", "abc", "x = 1 ", " END_OF_FILE in column 2", " ", " ", "tail"}));
    // A is left at its end, so only all_lines, which reads from the start, shows its text.
    EXPECT_TRUE(unit_lines(A).empty());  // left at its end
    EXPECT_EQ(all_lines(A), (Lines{"line one", "abc", "! comment", "x = 1 ! set", " END_OF_FILE in column 2",
                                   " ", " ", "tail"}));
}

// A line past 256 characters reaches both copies whole: numbers and a comment after column
// 256 stay where the reader of the copy expects them.
TEST(CopyToScratch, LongLinesAreCopiedWhole) {
    Units units;
    const std::string pad(300, ' ');
    const std::string numbers = "1.0" + pad + "2.0 3.0";
    const std::string name = std::string(270, 'n') + ".dat";
    load_unit(IN, {numbers + pad + "! far comment", name, "! " + std::string(400, 'c'), "END_OF_FILE"});
    CopyToScratch(IN, A, B);
    // The 300 blanks before the far "!" survive in B because only the comment is cut. The line
    // holding nothing but a 400-character comment vanishes from B as a short one would.
    EXPECT_EQ(unit_lines(B), (Lines{numbers + pad, name}));
    EXPECT_EQ(all_lines(A), (Lines{numbers + pad + "! far comment", name, "! " + std::string(400, 'c')}));
}

// Copies of a unit whose reals must be finite keep that rule; copies of a plain unit do not.
TEST(CopyToScratch, CopiesKeepTheFiniteRealsRule) {
    Units units;
    // Both rounds reuse the same units. The plain round expects false, so the flag set in the
    // first round carries over through neither the reload nor the copy.
    for (const bool finite : {true, false}) {
        SCOPED_TRACE(finite ? "finite reals" : "plain");
        load_unit(IN, {"1.0 NaN"});
        if (finite) set_finite_reals(IN);
        CopyToScratch(IN, A, B);
        EXPECT_EQ(inquire(A).finite_reals, finite);
        EXPECT_EQ(inquire(B).finite_reals, finite);
        float x = 0.0f, y = 0.0f;
        // Reading "1.0 NaN" into two floats fails only when the copy carries the finite-reals
        // rule.
        EXPECT_EQ(read(B, x, y), finite ? IO_ERR : IO_OK);
    }
}

TEST(CopyToScratch, UnitZeroMakesNoCopy) {
    Units units;
    load_unit(IN, {"a ! b", "c"});
    // Unit 0 in place of A asks for the copy without comments alone, so A is never opened.
    CopyToScratch(IN, 0, B);
    EXPECT_FALSE(is_open(A));
    EXPECT_EQ(unit_lines(B), (Lines{"a ", "c"}));
}

TEST(CopyToScratch, ReopensACopyThatIsOpen) {
    Units units;
    load_unit(B, {"old text"});
    load_unit(IN, {"new text"});
    // B already holds "old text", and the copy replaces it rather than adding to it.
    CopyToScratch(IN, 0, B);
    EXPECT_EQ(unit_lines(B), (Lines{"new text"}));
}

TEST(CopyWithIncludes, InsertsIncludedAndModuleFiles) {
    Units units;
    // Traced: a directive may carry a trailing comment, be lower case, be indented or lack the
    // blank after the colon. A bare "$INCLUDE" and an unopenable file each give an error. "$WIND:
    // DEFAULT" and a bare "$CABLE" stay in place and insert nothing.
    load_unit(IN, {"ECHO start", "$INCLUDE: part.scr ! common part", "  $include:part.scr", "$INCLUDE",
                   "$INCLUDE: missing.scr", "$WIND: DEFAULT", "$WIND: wind.dat", "$CABLE: nocable.dat",
                   "$CABLE", "ECHO end ! done", "END_OF_FILE", "never"});
    // Collects what is written to unit 6, the message unit passed as the second argument, so the
    // messages can be compared.
    UnitCapture unit6(6);
    // Starts at -9 so the check shows that CopyWithIncludes sets the status.
    int status = -9;
    // The arguments are: input, message unit, copy with comments, copy without, unit for inserted
    // files, directory for relative names, 0 for a fresh copy, and status.
    CopyWithIncludes(IN, 6, A, B, INC, kScriptDir, 0, status);
    // Status 2 reports failed or malformed directives, yet copying still runs on to END_OF_FILE.
    EXPECT_EQ(status, 2);
    EXPECT_EQ(unit6.text(),
              " ERR212 - $INCLUDE directive does not specify a file name\n"
              "          or is missing a colon (:) delimiter\n"
              " ERR212 - Error opening $INCLUDE file: " + kScriptDir + "missing.scr\n"
              " ERR212 - Error opening module file: " + kScriptDir + "nocable.dat\n");
    // Include lines vanish, module lines stay; inserted files are not searched for
    // directives; a module file loses its leading "$" lines up to its first text.
    EXPECT_EQ(unit_lines(B), (Lines{"ECHO start", "ECHO part", "$INCLUDE: nested.scr", "ECHO part",
                                    "$INCLUDE: nested.scr", "$WIND: DEFAULT", "$WIND: wind.dat", "  10.0 270.0",
                                    "$ kept after the first text", "$CABLE: nocable.dat", "$CABLE", "ECHO end "}));
    EXPECT_EQ(all_lines(A), (Lines{"ECHO start", "! part of a script", "ECHO part", "$INCLUDE: nested.scr",
                                   "! part of a script", "ECHO part", "$INCLUDE: nested.scr", "$WIND: DEFAULT",
                                   "$WIND: wind.dat", "! wind data", "  10.0 270.0", "$ kept after the first text",
                                   "$CABLE: nocable.dat", "$CABLE", "ECHO end ! done"}));
    // The unit for inserted files is closed again after the last inserted file.
    EXPECT_FALSE(is_open(INC));
}

// The line map of the copy without comments: lines of the script by their number in it,
// comment lines left out, inserted lines by their number in their own file (a module
// file's leading "$" lines and comments count), an appended copy behind the first.
TEST(CopyWithIncludes, MapsEachCopiedLineToItsFileAndLine) {
    Units units;
    load_unit(IN, {"! header", "  ! indented", "ECHO start", "$INCLUDE: part.scr", "$WIND: wind.dat", "ECHO end",
                   "END_OF_FILE", "never"});
    int status = -9;
    ScriptLineMap map;
    // This stale entry must vanish, since append flag 0 starts the map afresh.
    map.lines = {{0, 99}};  // a fresh copy starts a fresh map
    CopyWithIncludes(IN, 6, A, B, INC, kScriptDir, 0, status, &map);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(unit_lines(B), (Lines{"  ", "ECHO start", "ECHO part", "$INCLUDE: nested.scr", "$WIND: wind.dat",
                                    "  10.0 270.0", "$ kept after the first text", "ECHO end"}));
    EXPECT_EQ(map.files, (std::vector<std::string>{kScriptDir + "part.scr", kScriptDir + "wind.dat"}));
    OriginPairs want{{0, 2}, {0, 3}, {1, 2}, {1, 3}, {0, 5}, {2, 3}, {2, 4}, {0, 6}};
    EXPECT_EQ(origin_pairs(map), want);

    load_unit(IN, {"! again", "$INCLUDE: part.scr"});
    CopyWithIncludes(IN, 6, A, B, INC, kScriptDir, 1, status, &map);
    ASSERT_EQ(status, 0);
    // The second call appends (flag 1): "! again" adds nothing, and part.scr reuses index 1 with
    // no new files entry.
    want.insert(want.end(), {{1, 2}, {1, 3}});  // the same file keeps its number
    EXPECT_EQ(origin_pairs(map), want);
    EXPECT_EQ(map.files.size(), 2U);
}

TEST(CopyWithIncludes, DirectoryGoesBeforeRelativeNamesOnly) {
    Units units;
    load_unit(IN, {"$INCLUDE: " + kScriptDir + "part.scr", "$INCLUDE: part.scr"});
    UnitCapture unit6(6);
    int status = -9;
    // The absolute name opens as written. The relative one gets the missing directory put in
    // front, which gives the single error.
    CopyWithIncludes(IN, 6, A, B, INC, "/no/such/dir/", 0, status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(unit6.text(), " ERR212 - Error opening $INCLUDE file: /no/such/dir/part.scr\n");
    EXPECT_EQ(unit_lines(B), (Lines{"ECHO part", "$INCLUDE: nested.scr"}));
}

TEST(CopyWithIncludes, AppendsBehindEarlierCopies) {
    Units units;
    load_unit(IN, {"first ! one"});
    int status = -9;
    CopyWithIncludes(IN, 6, A, B, INC, " ", 0, status);
    ASSERT_EQ(status, 0);
    load_unit(IN, {"second"});
    // Flag 1 appends behind the first call's text in both copies, and each copy still gets its own
    // comment handling.
    CopyWithIncludes(IN, 6, A, B, INC, " ", 1, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(unit_lines(B), (Lines{"first ", "second"}));
    EXPECT_EQ(all_lines(A), (Lines{"first ! one", "second"}));
}

TEST(CopyWithIncludes, CopiesThatCannotBeExtendedAreRefused) {
    Units units;
    load_unit(IN, {"text"});
    UnitCapture unit6(6);
    int status = -9;
    // Flag 1 needs A and B already open. With neither open, status is 1 and ERR200 is printed.
    CopyWithIncludes(IN, 6, A, B, INC, " ", 1, status);  // append, but no copies are open
    EXPECT_EQ(status, 1);
    EXPECT_EQ(unit6.text(), " ERR200 - Error opening text scratch file\n");
}

TEST(UNCOMMENT, FiveStylesOfComments) {
    struct Case {
        const char* what;
        int style;
        Lines in;
        Lines out;
    };
    const Case cases[] = {
        {"0: bang", 0, {"a ! b", "! c", "plain  ", "  "}, {"a ", "plain", " "}},
        {"1: numeric lines", 1, {"  1.5 2 ! x", "abc 1", "-3", "! 4", "+.5", ".5e3"}, {"1.5 2 ", "-3", "+.5", ".5e3"}},
        {"2: slashes",
         2,
         {"// all", "code // tail", "/* one */ after", "/* ends */", "/* open", "inside // x", "close */ x",
          "x /* y", "last"},
         {"code", " after", "x /* y", "last"}},
        {"3: hash", 3, {"# c", "a # b", " #x"}, {"a # b", " #x"}},
        {"4: bang, !# lines pass", 4, {"!# SET a=1", "x ! y", "!# SET b=2 ! note", "! c"}, {"!# SET a=1", "x ", "!# SET b=2 "}},
        {"other: nothing", 7, {"a", "b"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Units units;
        load_unit(IN, c.in);
        int status = -9;
        // Unit 20 receives the result and is rewound, and status stays 0 for every style, unknown
        // ones included.
        UNCOMMENT(IN, 20, c.style, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(unit_lines(20), c.out);  // rewound
    }
}

TEST(CLOSEUL, ClosesOnlyUnitsAboveZero) {
    load_unit(A, {"x"});
    // 0 and -1 are not above zero, and unit 77 is never opened here; only A has to end up closed.
    const int list[] = {0, A, -1, 77};
    CLOSEUL(list);
    EXPECT_FALSE(is_open(A));
}

}  // namespace
}  // namespace zeview::core
