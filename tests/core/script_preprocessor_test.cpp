// The script preprocessor on small scripts: the copy without comments with its included
// files, the loop expansion and the variable substitution, in the order and on the
// scratch units the script reader uses (11 the script, 12 to 15 its working copies).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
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

// Output of the three passes. status starts at -9 so a status no pass set shows, and looped and
// text stay empty when their pass is skipped.
struct Prepared {
    int status = -9;
    ScriptErrorText err;
    Lines looped;  // the text between the loop pass and the substitution pass
    Lines text;    // what the executor reads
};

// The three passes as the script reader runs them, carrying `map` when it is given.
Prepared prepare(const Lines& script, ScriptVariables& vars, int mode = 0, ScriptLineMap* map = nullptr) {
    Prepared p;
    // The script goes on unit 11. Each pass reads one unit and writes another: 11 to 14, then 14
    // to 15, then 15 to 13.
    load_unit(11, script);
    // Copies the script without comments and with its included files onto unit 14. Its messages,
    // such as a failed include, go to unit 6, and 12 and 13 are passed as further working units.
    CopyWithIncludes(11, 6, 12, 14, 13, " ", 0, p.status, map);
    close(11);
    // Each later pass runs only when the one before left status 0, so the first failing pass
    // decides status and err.
    if (p.status == 0) {
        ExpandScriptLoops(mode, 14, 15, 12, 13, p.err, p.status, map);
        // Reading the loop output for the test moves unit 15 to its end; the rewind lets the
        // substitution pass read it from the start.
        p.looped = all_lines(15);
        rewind(15);
    }
    // Unit 14 is finished with once the loop pass has run, or when that pass was skipped.
    close(14);
    if (p.status == 0) {
        SubstituteScriptVariables(vars, 15, 13, p.err, p.status, map);
        p.text = unit_lines(13);
    }
    close(15);
    // The working units are closed together, so every call starts from closed units whatever its
    // status.
    const int units[] = {12, 13, 14};
    CLOSEUL(units);
    return p;
}

// A fresh table for tests that do not look at the variables afterwards.
Prepared prepare(const Lines& script) {
    ScriptVariables vars;
    return prepare(script, vars);
}

TEST(ScriptPreprocessor, LoopGivesOneCopyOfTheBodyPerValue) {
    ScriptVariables vars;
    const Prepared p = prepare({"FOR i IN a b DO", "ECHO {i}", "DONE"}, vars);
    ASSERT_EQ(p.status, 0) << p.err[0];
    // The loop pass only writes an assignment before each copy of the body. The references stay
    // for the substitution pass, which turns the assignment lines into values and drops them.
    EXPECT_EQ(p.looped, (Lines{"i=\"a\"", "ECHO {i}", "i=\"b\"", "ECHO {i}"}));
    EXPECT_EQ(p.text, (Lines{"ECHO a", "ECHO b"}));
    ASSERT_EQ(vars.count, 1);  // the loop variable stays defined, with its last value
    EXPECT_EQ(vars.entry[0].name, "i");
    EXPECT_EQ(vars.entry[0].value, "b");
}

TEST(ScriptPreprocessor, LoopForms) {
    struct Case {
        const char* what;
        Lines script;
        Lines text;
    };
    // Keywords are read in either case, and = stands for IN. SEQ pads to the width of its bounds
    // when both are written with the same width, so 08 to 11 gives F08 to F11 while 9 to 010 gives
    // F9, F10. A lone value in a pair loop fills both names, and an empty half gives an empty
    // value.
    const Case cases[] = {
        {"SEQ keeps the zero padding", {"FOR k = SEQ 08 11 DO", "F{k}", "DONE"}, {"F08", "F09", "F10", "F11"}},
        {"SEQ without padding", {"FOR k IN SEQ 8 11 DO", "F{k}", "DONE"}, {"F8", "F9", "F10", "F11"}},
        {"SEQ bounds of different widths", {"for k in seq 9 010 do", "F{k}", "done"}, {"F9", "F10"}},
        {"SEQ downwards", {"FOR k IN SEQ 3 1 DO", "F{k}", "DONE"}, {"F3", "F2", "F1"}},
        {"SEQ among values", {"FOR k IN a SEQ 1 2 b DO", "F{k}", "DONE"}, {"Fa", "F1", "F2", "Fb"}},
        {"pairs", {"FOR a|b IN x|y z DO", "P {a} {b}", "DONE"}, {"P x y", "P z z"}},
        {"pairs with empty halves", {"FOR a|b IN p| |q | DO", "P [{a}] [{b}]", "DONE"},
         {"P [p] []", "P [] [q]", "P [] []"}},
        {"empty and blank values", {"FOR v IN \"\" \" \" 'x y' DO", "[{v}]", "DONE"}, {"[]", "[ ]", "[x y]"}},
        {"header over three lines", {"FOR i IN", "1 2 3", "DO", "N{i}", "DONE"}, {"N1", "N2", "N3"}},
        {"rest of the DO line ignored", {"FOR i IN a DO ECHO ignored", "B{i}", "DONE ignored too"}, {"Ba"}},
        {"nested loops, outer then inner",
         {"FOR i IN 1 2 DO", "FOR j IN a b DO", "C {i}{j}", "DONE", "DONE"},
         {"C 1a", "C 1b", "C 2a", "C 2b"}},
        {"three levels",
         {"X", "FOR i IN 1 2 DO", "H{i}", "FOR j IN a DO", "FOR k IN p q DO", "C {i}{j}{k}", "DONE", "DONE", "DONE", "Y"},
         {"X", "H1", "C 1ap", "C 1aq", "H2", "C 2ap", "C 2aq", "Y"}},
        {"two loops in a row", {"FOR i IN a DO", "A{i}", "DONE", "FOR i IN b DO", "B{i}", "DONE"}, {"Aa", "Bb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Prepared p = prepare(c.script);
        EXPECT_EQ(p.status, 0) << p.err[0];
        EXPECT_EQ(p.text, c.text);
    }
}

TEST(ScriptPreprocessor, CommentFormOfTheLoopVariables) {
    load_unit(14, {"FOR a|b IN x|y DO", "BODY", "DONE"});
    ScriptErrorText err;
    int status = -9;
    // Mode 1 writes each loop value as a !# SET comment line instead of a quoted assignment; no
    // map is given.
    ExpandScriptLoops(1, 14, 15, 12, 13, err, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(unit_lines(15), (Lines{"!# SET a=x", "!# SET b=y", "BODY"}));
    const int units[] = {14, 15};
    CLOSEUL(units);
}

TEST(ScriptPreprocessor, IncludesAreInsertedAndCommentsDropped) {
    const Prepared p = prepare({"! a script", "ECHO first ! trailing", "$INCLUDE: " + kScriptDir + "part.scr",
                                "FOR i IN 1 2 DO ! loop", "ECHO {i} ! body", "DONE", "END_OF_FILE", "ECHO never"});
    // Whole-line and trailing ! comments are dropped. END_OF_FILE ends the script, so the line
    // after it never arrives. The include inside part.scr comes through as a plain line and is not
    // opened.
    ASSERT_EQ(p.status, 0) << p.err[0];
    EXPECT_EQ(p.text, (Lines{"ECHO first", "ECHO part", "$INCLUDE: nested.scr", "ECHO 1", "ECHO 2"}));
}

TEST(ScriptPreprocessor, FailedIncludeStopsBeforeTheLoops) {
    UnitCapture unit6(6);
    const Prepared p = prepare({"$INCLUDE: no-such-file.scr", "ECHO x"});
    // A failed include ends with status 2, not 1, and its message is written to unit 6.
    EXPECT_EQ(p.status, 2);
    EXPECT_EQ(unit6.text(), " ERR212 - Error opening $INCLUDE file: no-such-file.scr\n");
}

TEST(ScriptPreprocessor, LoopErrors) {
    struct Case {
        const char* what;
        Lines script;
        std::string err;
        Lines written;  // nothing: the loops are read whole before a line is written
    };
    const std::string loop = "ERROR parsing script variable loop";
    // Each message names the variable where it is known. A DONE with no loop open reads as a loop
    // with a blank name and no values. Names and values are refused from 81 characters.
    const Case cases[] = {
        {"end while the variable is sought", {"ECHO a", "FOR"}, loop + ":  EOF while parsing variable name", {}},
        {"null variable", {"FOR '' IN a DO"}, loop + ":  variable name cannot be null string", {}},
        {"blank variable", {"FOR '  ' IN a DO"}, loop + ":  variable name cannot be blank string", {}},
        {"no IN", {"FOR i a b DO"}, loop + " for variable i : token IN not found", {}},
        {"end before IN", {"FOR i"}, loop + " for variable i : token IN not found", {}},
        {"no DO", {"FOR i IN a b", "ECHO {i}"}, loop + " for variable i : token DO not found", {}},
        {"negative SEQ bound", {"FOR k IN SEQ -1 3 DO", "X", "DONE"}, "ERROR parsing SEQ specifier in script DO loop", {}},
        {"SEQ bound not a number", {"FOR k IN SEQ 1 x DO", "X", "DONE"}, "ERROR parsing SEQ specifier in script DO loop", {}},
        {"SEQ bound missing", {"FOR k IN SEQ 1"}, "ERROR parsing SEQ specifier in script DO loop", {}},
        {"loop without values", {"FOR i IN DO", "X", "DONE"}, loop + " for variable i : no values found", {}},
        {"DONE without a loop", {"ECHO a", "DONE"}, loop + " for variable   : no values found", {}},
        {"DONE missing", {"ECHO a", "FOR i IN a DO", "X"}, loop + " : token DONE not found", {}},
        {"separator first", {"FOR |b IN x DO", "X", "DONE"}, "ERROR parsing script variable |b misplaced separator |", {}},
        {"separator last", {"FOR a| IN x DO", "X", "DONE"}, "ERROR parsing script variable a| misplaced separator |", {}},
        {"value too long", {"FOR v IN " + std::string(81, 'v') + " DO", "X", "DONE"},
         "ERR??? - Script variable value longer than 80 characters: " + std::string(81, 'v'), {}},
        {"name too long", {"FOR " + std::string(81, 'n') + " IN a DO", "X", "DONE"},
         "ERR??? - Script variable name longer than 80 characters: " + std::string(81, 'n'), {}},
        {"too many values", {"FOR k IN SEQ 1 100001 DO", "X", "DONE"},
         "ERR??? - More than 100000 values in the script loop of variable k", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Prepared p = prepare(c.script);
        EXPECT_EQ(p.status, 1);
        EXPECT_EQ(p.err[0], c.err);
        // Every message fits the first line of err; the second stays empty.
        EXPECT_EQ(p.err[1], "");
        EXPECT_EQ(p.looped, c.written);
        EXPECT_TRUE(p.text.empty());
    }
}

// The loops of a script expand to at most 1,000,000 lines in all: two nested loops of
// 100,000 values each would give 10^10. The expansion is counted first: a script past the
// bound is refused, at the loop whose copies cross it, before any line is written.
TEST(ScriptPreprocessor, ExpansionIsBoundedAsAWhole) {
    // The message ends with the name of the loop at which the count first crosses the bound.
    const std::string limit = "ERR??? - Script loops expand to more than 1000000 lines at the loop of variable ";
    struct Case {
        const char* what;
        Lines script;
        std::string err;  // empty: expands
    };
    // Counts include one assignment line per value. Three nested loops of 100 give 100 x 2 = 200,
    // then 100 x 201 = 20,100, then 100 x 20,101 = 2,010,100. In the last case the inner loop's
    // 100,000 x 5 = 500,000 fits, but the outer loop's 2 x 500,001 = 1,000,002 does not, so it is
    // refused at i.
    const Case cases[] = {
        // 100,000 x (assignment + 9 body lines) = 1,000,000 lines, with the line before them.
        {"one loop just past the bound", {"ECHO a", "FOR k IN SEQ 1 100000 DO", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                          "DONE"},
         limit + "k"},
        // Counted first: refused at the outer loop, whose copies cross the bound, before
        // any line is written.
        {"two nested loops of 100,000 values",
         {"FOR i IN SEQ 1 100000 DO", "FOR j IN SEQ 1 100000 DO", "X", "DONE", "DONE"}, limit + "i"},
        {"three nested loops of 100 values",
         {"FOR i IN SEQ 1 100 DO", "FOR j IN SEQ 1 100 DO", "FOR k IN SEQ 1 100 DO", "X", "DONE", "DONE", "DONE"},
         limit + "i"},
        {"a long body inside a loop of two values",
         {"FOR i IN a b DO", "FOR j IN SEQ 1 100000 DO", "1", "2", "3", "4", "DONE", "DONE"}, limit + "i"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Prepared p = prepare(c.script);
        EXPECT_EQ(p.status, 1);
        EXPECT_EQ(p.err[0], c.err);
        EXPECT_TRUE(p.looped.empty()) << p.looped.size();
        EXPECT_TRUE(p.text.empty());
    }
    // Up to the bound: 99,999 x 10 lines and the line before them.
    Lines body{"ECHO a", "FOR k IN SEQ 1 99999 DO", "1", "2", "3", "4", "5", "6", "7", "8", "9", "DONE"};
    const Prepared p = prepare(body);
    EXPECT_EQ(p.status, 0) << p.err[0];
    // 99,999 x 10 = 999,990, plus ECHO a, gives 999,991. One value more adds 10 lines and gives
    // the 1,000,001 of the first case.
    EXPECT_EQ(p.looped.size(), 999991U);
}

TEST(ScriptPreprocessor, LongestValueFits) {
    // 80 characters is the longest value taken; the 81 of LoopErrors is refused.
    const std::string v(80, 'v');
    const Prepared p = prepare({"FOR x IN " + v + " DO", "A {x}", "DONE"});
    ASSERT_EQ(p.status, 0) << p.err[0];
    EXPECT_EQ(p.text, (Lines{"A " + v}));
}

TEST(ScriptPreprocessor, SubstitutionAndAssignments) {
    struct Case {
        const char* what;
        Lines script;
        Lines text;
    };
    // An assignment takes its value after substitution and is not passed on. An empty value
    // deletes the reference, and names are case-sensitive. PLOT x=3 and =x pass as commands, and =
    // inside quotes makes no assignment. The last case grows a 77-character line to 2 + 80 + 30 +
    // 14 x 80 = 1,232 characters.
    const Case cases[] = {
        {"two references", {"a = 5", "PLOT {a}{a}"}, {"PLOT 55"}},
        {"assignment lines are not passed on", {"WORD = 5", "ECHO {WORD}"}, {"ECHO 5"}},
        {"later value wins", {"a = 1", "a = 2", "X {a}"}, {"X 2"}},
        {"empty value removes the reference", {"e =", "A{e}B"}, {"AB"}},
        {"blank value", {"e = ' '", "A{e}B"}, {"A B"}},
        {"value taken after substitution", {"a = 5", "b = {a}x", "Y {b}"}, {"Y 5x"}},
        {"names keep their case", {"A = up", "a = low", "{A} {a}"}, {"up low"}},
        {"quoted texts are no assignments", {"ECHO \"a=b\"", "ECHO 'x = y'"}, {"ECHO \"a=b\"", "ECHO 'x = y'"}},
        {"commands with '='", {"PLOT x=3", "=x"}, {"PLOT x=3", "=x"}},
        // Lines of any length pass whole: as written, in a loop's body, and after substitution.
        {"a line of 5000 characters", {"W " + std::string(4998, 'w')}, {"W " + std::string(4998, 'w')}},
        {"a long line in a loop", {"FOR i IN 7 DO", "W " + std::string(3000, 'l') + "{i}", "DONE"},
         {"W " + std::string(3000, 'l') + "7"}},
        {"a line past 1024 characters after substitution", {"v = " + std::string(80, 'v'), "W {v}" + std::string(30, 'x') + "{v}{v}{v}{v}{v}{v}{v}{v}{v}{v}{v}{v}{v}{v}"},
         {"W " + std::string(80, 'v') + std::string(30, 'x') + std::string(14 * 80, 'v')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptVariables vars;
        const Prepared p = prepare(c.script, vars);
        EXPECT_EQ(p.status, 0) << p.err[0];
        EXPECT_EQ(p.text, c.text);
    }
}

TEST(ScriptPreprocessor, SubstitutionErrors) {
    struct Case {
        const char* what;
        std::vector<ScriptVariable> given;  // as the command line puts them into the table
        Lines script;
        std::string err;
        Lines written;
    };
    // Lines before the failing one are already written, as ECHO ok shows. A name runs to the first
    // closing brace, so {{n}} asks for {n. A value that refers to itself, directly, through
    // another variable or by doubling, is stopped after 1000 substitutions in one line.
    const Case cases[] = {
        {"undefined variable", {}, {"ECHO ok", "ECHO {b}"}, "Undefined script variable: b", {"ECHO ok"}},
        {"braces inside braces", {{"n", "a"}}, {"Z {{n}}"}, "Undefined script variable: {n", {}},
        {"empty braces", {}, {"ECHO {}"}, "Error - empty set of script variable delimiters: {}", {}},
        {"no closing brace", {}, {"ECHO { x"}, "Error - missing script variable delimiter }", {}},
        {"closing brace first", {}, {"ECHO } {x"}, "Error - missing script variable delimiter }", {}},
        {"blank name", {}, {"ECHO {  }"}, "ERROR blank script variable", {}},
        {"malformed assignment", {}, {"ECHO ok", "  = x"}, "ERROR in script variable assignment:  = x", {"ECHO ok"}},
        {"quoted empty name", {}, {"'' = x"}, "ERROR in script variable assignment:'' = x", {}},
        {"circle of two variables", {{"a", "{b}"}, {"b", "{a}"}}, {"ECHO {a}"},
         "ERR??? - Script variable a refers to itself: more than 1000 substitutions in one line", {}},
        {"variable inside its own value", {{"c", "x{c}"}}, {"ECHO {c}"},
         "ERR??? - Script variable c refers to itself: more than 1000 substitutions in one line", {}},
        // A line has no length limit: the count of substitutions ends a value that grows it.
        {"value that doubles the line", {{"d", "{d}{d}"}}, {"ECHO {d}"},
         "ERR??? - Script variable d refers to itself: more than 1000 substitutions in one line", {}},
        {"assigned name too long", {}, {std::string(81, 'n') + " = 1"},
         "ERR??? - Script variable name longer than 80 characters: " + std::string(81, 'n'), {}},
        {"assigned value too long", {}, {"n = " + std::string(81, 'v')},
         "ERR??? - Script variable value longer than 80 characters: " + std::string(81, 'v'), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptVariables vars;
        // Entries go in as given, one after another, before the script is read.
        for (const ScriptVariable& v : c.given) vars.entry[vars.count++] = v;
        load_unit(15, c.script);
        ScriptErrorText err;
        int status = -9;
        // The substitution pass runs alone from unit 15 to unit 13, so the lines written before
        // the failure can be read back.
        SubstituteScriptVariables(vars, 15, 13, err, status);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(err[0], c.err);
        EXPECT_EQ(err[1], "");
        EXPECT_EQ(all_lines(13), c.written);
        const int units[] = {13, 15};
        CLOSEUL(units);
    }
}

TEST(ScriptPreprocessor, ReferencesInsideAnAssignmentAreReplacedFirst) {
    ScriptVariables vars;
    // b takes the value a has at b's assignment, which is 1. Redefining a later changes only {a},
    // so the line is ECHO 21.
    const Prepared p = prepare({"a = 1", "b = {a}", "a = 2", "ECHO {a}{b}"}, vars);
    ASSERT_EQ(p.status, 0) << p.err[0];
    EXPECT_EQ(p.text, (Lines{"ECHO 21"}));
}

TEST(ScriptPreprocessor, GivenValueMayHoldReferences) {
    ScriptVariables vars;
    // p's value refers to q, which comes after it in the table. The text substituted in is read
    // again, giving dir/x.
    vars.entry[0] = {"p", "{q}/x"};
    vars.entry[1] = {"q", "dir"};
    vars.count = 2;
    const Prepared p = prepare({"ECHO {p} {q}"}, vars);
    ASSERT_EQ(p.status, 0) << p.err[0];
    EXPECT_EQ(p.text, (Lines{"ECHO dir/x dir"}));
}

TEST(ScriptPreprocessor, VariablesGivenTwiceShareOneEntry) {
    // Duplicate names collapse to their first place with their last value. v and w keep entries 0
    // and 1 with 3 and 4, x moves up to entry 2, and the count drops from 5 to 3. The freed entry
    // is left with an empty name.
    ScriptVariables vars;
    vars.entry[0] = {"v", "1"};
    vars.entry[1] = {"w", "2"};
    vars.entry[2] = {"v", "3"};
    vars.entry[3] = {"w", "4"};
    vars.entry[4] = {"x", "5"};
    vars.count = 5;
    const Prepared p = prepare({"ECHO {v}{w}{x}"}, vars);
    ASSERT_EQ(p.status, 0) << p.err[0];
    EXPECT_EQ(p.text, (Lines{"ECHO 345"}));
    ASSERT_EQ(vars.count, 3);
    EXPECT_EQ(vars.entry[0].name, "v");
    EXPECT_EQ(vars.entry[0].value, "3");
    EXPECT_EQ(vars.entry[1].name, "w");
    EXPECT_EQ(vars.entry[1].value, "4");
    EXPECT_EQ(vars.entry[2].name, "x");
    EXPECT_TRUE(vars.entry[3].name.empty());
}

TEST(ScriptPreprocessor, LimitOfOneHundredVariables) {
    // Builds a table of n entries named v0, v1 and so on, each with the value x.
    const auto full_table = [](int n) {
        ScriptVariables vars;
        for (int i = 0; i < n; ++i) vars.entry[i] = {"v" + std::to_string(i), "x"};
        vars.count = n;
        return vars;
    };
    // 99 given entries plus last fill the table to 100.
    ScriptVariables vars = full_table(99);
    Prepared p = prepare({"last = 1", "ECHO {last}"}, vars);
    EXPECT_EQ(p.status, 0) << p.err[0];
    EXPECT_EQ(vars.count, 100);
    EXPECT_EQ(p.text, (Lines{"ECHO 1"}));

    p = prepare({"v7 = changed", "ECHO {v7}"}, vars);  // a full table still takes new values
    EXPECT_EQ(p.status, 0) << p.err[0];
    EXPECT_EQ(p.text, (Lines{"ECHO changed"}));

    // A new name on a full table fails with status 1, and the count stays 100.
    p = prepare({"ECHO before", "one_more = 1", "ECHO after"}, vars);
    EXPECT_EQ(p.status, 1);
    EXPECT_EQ(p.err[0], "Limit of   100 script variables exceeded");
    EXPECT_EQ(vars.count, 100);
}

// ParseScriptAssignment returns whether the line is an assignment and sets status 1 for one it
// cannot take. Name and value are checked only when the line is an assignment.
TEST(ParseScriptAssignment, TableOfLines) {
    struct Case {
        const char* line;
        bool assignment;
        int status;
        const char* name;
        const char* value;
    };
    // Blanks and tabs around name and value are trimmed, a matched pair of quotes is removed, an
    // unmatched quote stays as text, and the value keeps any further =. A name of two words, a
    // leading =, or = inside quotes makes no assignment. A blank name, a quoted empty name or a
    // lone quote before = is an error.
    const Case cases[] = {
        {"name = \"x y\"", true, 0, "name", "x y"},
        {"'name' = 'v'", true, 0, "name", "v"},
        {"a = b = c", true, 0, "a", "b = c"},
        {"WORD = 5", true, 0, "WORD", "5"},
        {"  k\t=\t 3  ", true, 0, "k", "3"},
        {"x =", true, 0, "x", ""},
        {"x = \"\"", true, 0, "x", ""},
        {"x=\" \"", true, 0, "x", " "},
        {"x = \"a'", true, 0, "x", "\"a'"},
        {"x = \"", true, 0, "x", "\""},
        {"a b = c", false, 0, "", ""},
        {"=x", false, 0, "", ""},
        {"no assignment", false, 0, "", ""},
        {"ECHO \"a=b\"", false, 0, "", ""},
        {"ECHO 'a = b'", false, 0, "", ""},
        {"  = x", false, 1, "", ""},
        {"\"\" = x", false, 1, "", ""},
        {"\" = x", false, 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string name;
        std::string value;
        int status = -9;
        EXPECT_EQ(ParseScriptAssignment(c.line, name, value, status), c.assignment);
        EXPECT_EQ(status, c.status);
        if (c.assignment) {
            EXPECT_EQ(name, c.name);
            EXPECT_EQ(value, c.value);
        }
    }
}

// ---------------------------------------------------------------------------------------
// The line map: where each line a pass writes stands in the user's files.

// The loop pass maps through the map of its input: the lines of a header over several
// lines are used up, the assignments stand at their FOR line, every copy of a body at the
// body's lines, and inner loops, expanded by a later pass over the text, keep them too.
TEST(ScriptLineMap, LoopPassMapsEachCopyToItsBodyLine) {
    // Unit 14 holds the copy pass output. map.lines gives the origin of each of its lines as a
    // file and line pair, with file 0 the script and file 1 the first name in files.
    load_unit(14, {"A", "FOR i IN", "x y", "DO", "B {i}", "FOR j|k IN p|q DO", "C {j}{k}", "DONE", "DONE", "E"});
    ScriptLineMap map;
    map.files = {"inc.scr"};
    map.lines = {{0, 1}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {0, 9}};
    ScriptErrorText err;
    int status = -9;
    ExpandScriptLoops(0, 14, 15, 12, 13, err, status, &map);
    ASSERT_EQ(status, 0) << err[0];
    EXPECT_EQ(unit_lines(15), (Lines{"A", "i=\"x\"", "B {i}", "j=\"p\"", "k=\"q\"", "C {j}{k}", "i=\"y\"", "B {i}",
                                     "j=\"p\"", "k=\"q\"", "C {j}{k}", "E"}));
    // The header lines x y and DO vanish. Each value's assignments carry their FOR line, {0, 3}
    // for i and {1, 2} for both j and k, and each copy of B and C keeps {0, 6} and {1, 3}.
    EXPECT_EQ(origin_pairs(map), (OriginPairs{{0, 1}, {0, 3}, {0, 6}, {1, 2}, {1, 2}, {1, 3}, {0, 3}, {0, 6}, {1, 2}, {1, 2},
                                  {1, 3}, {0, 9}}));
    EXPECT_EQ(map.files, (std::vector<std::string>{"inc.scr"}));
    const int units[] = {14, 15};
    CLOSEUL(units);
}

// The substitution pass drops the assignment lines from the map as from the text.
TEST(ScriptLineMap, SubstitutionPassDropsAssignments) {
    load_unit(15, {"a = 1", "ECHO {a}", "b = 2", "", "ECHO {b}"});
    ScriptLineMap map;
    // The two assignments at {0, 2} and {1, 1} leave; the other origins keep their order.
    map.lines = {{0, 2}, {0, 4}, {1, 1}, {1, 2}, {0, 7}};
    ScriptVariables vars;
    ScriptErrorText err;
    int status = -9;
    SubstituteScriptVariables(vars, 15, 13, err, status, &map);
    ASSERT_EQ(status, 0) << err[0];
    EXPECT_EQ(unit_lines(13), (Lines{"ECHO 1", " ", "ECHO 2"}));  // a blank line reads as one blank
    EXPECT_EQ(origin_pairs(map), (OriginPairs{{0, 4}, {1, 2}, {0, 7}}));
    const int units[] = {13, 15};
    CLOSEUL(units);
}

// Through the three passes, each line the executor reads names its line in the script or
// in the included file; the texts are those written without a map.
TEST(ScriptLineMap, ThreePassesNameTheUsersLines) {
    const Lines script{"! header", "", "n = 3", "ECHO {n}", "FOR i IN 1 2 DO ! loop", "ECHO {i}", "DONE",
                       "$INCLUDE: " + kScriptDir + "part.scr", "ECHO end"};
    // The same script runs twice, with and without a map, each on its own table, to show that the
    // map changes no text.
    ScriptVariables vars, plain_vars;
    ScriptLineMap map;
    const Prepared p = prepare(script, vars, 0, &map);
    const Prepared plain = prepare(script, plain_vars);
    ASSERT_EQ(p.status, 0) << p.err[0];
    EXPECT_EQ(p.looped, plain.looped);
    EXPECT_EQ(p.text, plain.text);
    EXPECT_EQ(p.text, (Lines{" ", "ECHO 3", "ECHO 1", "ECHO 2", "ECHO part", "$INCLUDE: nested.scr", "ECHO end"}));
    EXPECT_EQ(origin_pairs(map), (OriginPairs{{0, 2}, {0, 4}, {0, 6}, {0, 6}, {1, 2}, {1, 3}, {0, 9}}));
    ASSERT_EQ(map.files.size(), 1U);
    // Origin file 1 names the included file; file 0, the script, has an empty name.
    EXPECT_EQ(map.file_name(map.at(5)), kScriptDir + "part.scr");
    EXPECT_EQ(map.file_name(map.at(7)), "");
    EXPECT_EQ(map.at(8), (ScriptLineOrigin{0, 8}));  // past the map: the line itself
}

// The substitution notes where values that hold a blank stand in each line it writes, so that
// a name they split can be told: the stretch of a value (nested ones as one), by record.
TEST(ScriptLineMap, SubstitutionNotesTheValuesThatHoldBlanks) {
    using Texts = std::map<long long, std::vector<std::pair<int, int>>>;
    struct Case {
        const char* what;
        std::vector<ScriptVariable> given;
        Lines script;
        Texts texts;
    };
    // Stretches are the first and last columns, counted from 1, in the written line, keyed by its
    // record number without the dropped assignments. my run fills columns 5 to 10 of W s my
    // run_s.txt. A value holding a reference counts whole, so m n/z spans 3 to 7. A line end
    // inside a value starts a new record, which puts z w at 1 to 3 of record 2.
    const Case cases[] = {
        {"a root with a blank", {{"ROOT", "my run"}}, {"W s {ROOT}_s.txt"}, {{1, {{5, 10}}}}},
        {"values without a blank", {{"a", "x"}}, {"W {a} {a}"}, {}},
        {"the lines counted as written", {{"a", "p q"}}, {"b = 1", "W {b}", "W {a} {a}"}, {{2, {{3, 5}, {7, 9}}}}},
        {"a value inside a value", {{"a", "{b}/z"}, {"b", "m n"}}, {"W {a}."}, {{1, {{3, 7}}}}},
        {"a tab", {{"a", "p\tq"}}, {"W {a}"}, {{1, {{3, 5}}}}},
        {"a value with a line end", {{"a", "x y\nz w"}}, {"W {a}", "E"}, {{1, {{3, 5}}}, {2, {{1, 3}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptVariables vars;
        for (const ScriptVariable& v : c.given) vars.entry[vars.count++] = v;
        ScriptLineMap map;
        const Prepared p = prepare(c.script, vars, 0, &map);
        ASSERT_EQ(p.status, 0) << p.err[0];
        EXPECT_EQ(map.value_texts, c.texts);
    }
    ScriptLineMap map;
    // value_text_at gives the stretch holding the column, with both ends included, or {0, 0}
    // between stretches and for a record with none.
    map.value_texts = {{2, {{3, 5}, {9, 12}}}};
    EXPECT_EQ(map.value_text_at(2, 4), (std::pair<int, int>{3, 5}));
    EXPECT_EQ(map.value_text_at(2, 12), (std::pair<int, int>{9, 12}));
    EXPECT_EQ(map.value_text_at(2, 6), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(map.value_text_at(1, 4), (std::pair<int, int>{0, 0}));
}

TEST(ScriptLineMap, LinesBetweenTwoPositions) {
    load_unit(14, {"one", "", "three", "four"});
    std::string line;
    read_line(14, line);
    // tell after the first line gives the start of the second. The start of the fourth comes after
    // the empty second line and the third.
    const long long second = tell(14);
    read_line(14, line);
    read_line(14, line);
    const long long fourth = tell(14);
    // Counts the lines from the first position up to the second. The empty line counts, and equal
    // positions give 0.
    EXPECT_EQ(ScriptLinesBetween(14, 0, second), 1);
    EXPECT_EQ(ScriptLinesBetween(14, second, fourth), 2);
    EXPECT_EQ(ScriptLinesBetween(14, fourth, fourth), 0);
    EXPECT_EQ(tell(14), fourth);  // the unit stays where it was
    read_line(14, line);
    EXPECT_EQ(line, "four");
    close(14);
}

}  // namespace
}  // namespace zeview::core
