// Logic: FunLogic2's operator table, the small logical tests, and the expression evaluator
// against Python's eval of the same expressions (tests/data/lib/strings/logic_refs.tsv,
// tools/gen_logic_refs.py), with the cases where the evaluator differs in their own rows.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/test_util.hpp"
#include "lib/strings/tsv.hpp"

namespace zeview::strings {
namespace {

using test::kConsole;

// Result of one FunLogicN call: the logical value, the error flag it sets, and everything it wrote
// to unit 6 during the call.
struct Eval {
    bool value = false;
    bool err = false;
    std::string out;
};

// Runs FunLogicN on one expression and its declarations such as "+A" or "-B", capturing the
// console report. vars is taken by value, so each call gets its own copy.
Eval eval(const std::string& expr, std::vector<std::string> vars, bool report_unused = false) {
    // FunLogicN gets a pair of texts: the expression, and a text of '#' of the same length.
    std::array<std::string, 2> ops{expr, std::string(expr.size(), '#')};
    // Collects whatever is written to unit 6 while it lives; e.out takes that text after the call.
    core::UnitCapture cap(6);
    Eval e;
    e.value = FunLogicN(kConsole, report_unused, ops, vars, e.err);
    e.out = cap.text();
    EXPECT_EQ(ops[0], expr);  // the expression itself is never changed
    return e;
}

// Checks every one-character operation for all four combinations of a and b. Capital A and B give
// the operands, lower case gives their negations, and T/t and F/f are constants.
TEST(FunLogic2, OperatorTable) {
    for (const bool a : {false, true})
        for (const bool b : {false, true}) {
            // err starts true, so each EXPECT_FALSE(err) shows that a successful call clears the
            // flag.
            bool err = true;
            // The "  *  " row shows that blanks around the operation are ignored. "\\" and "X"
            // both give exclusive or.
            const std::pair<const char*, bool> rows[] = {
                {"T", true},  {"t", true},        {"F", false},     {"f", false},           {"A", a},
                {"a", !a},    {"B", b},           {"b", !b},        {"*", a && b},          {"+", a || b},
                {"X", a != b}, {"\\", a != b},    {">", a && !b},   {"<", !a && b},         {"}", !a || b},
                {"{", a || !b}, {"=", a == b},    {"  *  ", a && b},
            };
            for (const auto& [op, want] : rows) {
                EXPECT_EQ(FunLogic2(op, a, b, err), want) << op << a << b;
                EXPECT_FALSE(err);
            }
            // The named helpers agree with their table rows: "}" is NotOrL, ">" is AndNotL and "X"
            // is XorL.
            EXPECT_EQ(FunLogic2("}", a, b, err), NotOrL(a, b));
            EXPECT_EQ(FunLogic2(">", a, b, err), AndNotL(a, b));
            EXPECT_EQ(FunLogic2("X", a, b, err), XorL(a, b));
        }
    // Error cases: an unsupported operation returns false, sets err and prints the report matched
    // below.
    core::UnitCapture out(6);
    bool err = false;
    EXPECT_FALSE(FunLogic2("**", true, true, err));
    EXPECT_TRUE(err);
    EXPECT_EQ(out.text(), "\n >>> Error(080924.0202) in Fun. FunLogic2():\n\n *** Operation \"**\" is not supported ***\n\n\n");
    out.clear();
    // Only capital X means exclusive or; lower-case "x" is reported as unsupported. err is not
    // reset here, so only the message is checked.
    EXPECT_FALSE(FunLogic2("x", true, false, err));
    EXPECT_NE(out.text().find("\"x\" is not supported"), std::string::npos);
    out.clear();
    // An all-blank operation gets its own message rather than "not supported".
    EXPECT_FALSE(FunLogic2("   ", true, true, err));
    EXPECT_TRUE(err);
    EXPECT_NE(out.text().find(" *** No Operation passed to FunLogic2() ***"), std::string::npos);
}

// Positions are counted from 1: FirstTrueL gives 0 for none and 2 for {false, true, false}. Over
// an empty range, AllTrueL and AllEqI are true and the Any tests are false.
TEST(SmallLogic, Tests) {
    const std::array<bool, 3> l{false, true, false};
    const std::array<int, 3> i{2, 2, 3};
    EXPECT_TRUE(AllTrueL({}));
    EXPECT_FALSE(AnyTrueL({}));
    EXPECT_EQ(FirstTrueL({}), 0);
    EXPECT_EQ(FirstTrueL(l), 2);
    EXPECT_FALSE(AllTrueL(l));
    EXPECT_TRUE(AnyTrueL(l));
    EXPECT_TRUE(AllEqI({}, 1));
    EXPECT_FALSE(AnyEqI({}, 1));
    EXPECT_FALSE(AnyNeI({}, 1));
    EXPECT_FALSE(AllEqI(i, 2));
    EXPECT_TRUE(AnyEqI(i, 3));
    EXPECT_TRUE(AnyNeI(i, 2));
    int n = 0;
    // p1I increments its argument and returns the new value.
    EXPECT_EQ(p1I(n), 1);
    EXPECT_EQ(n, 1);
    bool b = false;
    // OrIntoL ors the first value into b and returns the result.
    EXPECT_TRUE(OrIntoL(true, b));
    EXPECT_TRUE(b);
    EXPECT_EQ(SignChrL(false), "-");
}

// Each of the 500 rows holds an expression, its blank-separated declarations and the expected
// value as "1" or "0". Every row must evaluate without error.
TEST(FunLogicN, AgreesWithPythonEval) {
    const auto table = tsv("logic_refs.tsv");
    ASSERT_EQ(table.size(), 500U);
    for (const auto& row : table) {
        SCOPED_TRACE(row[0] + " | " + row[1]);
        std::vector<std::string> vars;
        std::stringstream ss(row[1]);
        // Splits the declaration text on whitespace, so "+A -B" becomes {"+A", "-B"}.
        for (std::string v; ss >> v;) vars.push_back(v);
        const Eval e = eval(row[0], vars);
        EXPECT_FALSE(e.err) << e.out;
        EXPECT_EQ(e.value, row[2] == "1");
    }
}

TEST(FunLogicN, DocumentedCases) {
    struct Row {
        const char* expr;
        std::vector<std::string> vars;
        bool value, err;
        const char* message;  // a line of the report, or "" for none
    };
    // "+A" declares A true and "-B" declares B false. An empty message demands no output at all,
    // and a non-empty one must appear somewhere in the report. The "*(A,+)" row evaluates to true
    // without error.
    const Row rows[] = {
        {"*(A,B)", {"+A", "-B"}, false, false, ""},
        {"*( a , b )", {"+A", "-B"}, false, false, ""},
        {"+(-a,b)", {"+A", "-B"}, false, false, ""},
        {"*(A,+(B,C))", {"+A", "-B", "+C"}, true, false, ""},
        {"*(A,+)", {"+A"}, true, false, ""},
        {"*(1x,1x)", {"+1x"}, false, false, ""},  // no letter: both forms alike, taken as negated
        {"*(+(A,B),C)", {"+A", "+B", "+C"}, false, true, " *** Spureous character \"(\" found before operation *** "},
        {"*(A,B)+(C,D)", {"+A", "+B", "+C", "+D"}, false, true, " *** Unexpected Operation(s) \"+(C,D)\" after \"(A,B)+(\" Operation ***"},
        {"*(A,B,C)", {"+A"}, false, true, " *** Extra comma found in \"B,C)...\" ***"},
        {"-(A,B)", {"+A", "+B"}, false, true, " *** Operation \"-\" is not supported ***"},
        {"*(A,B", {"+A"}, false, true, "     Nr of \"(\" found =   1"},
        {"*(A,B)x", {"+A"}, false, true, " *** Spureous last character \"x\" ***"},
        {"*((A,B)", {"+A"}, false, true, " *** Repeated character \"(\" found in \"((A,B)...\" ***"},
        {"*(Z,A)", {"+A"}, false, true, " *** Variable \"Z\" not declared ***"},
        {"*(A,Zed)", {"+A"}, false, true, " *** Character \"(\" not found where expected ***"},
        {"*(Zed,A)", {"+A"}, false, true, " *** Character \"(\" not found where expected ***"},
        // a name both negated and plain in first places: the plain ones stay and are reported
        {"*(-x,+(x,A))", {"+x", "+A"}, false, true, " *** Variable \"X\" not declared ***"},
        {"*(A,+(-A,A))", {"+A"}, true, true, " *** Variable \"A\" not declared ***"},
        {"*(-A,+(B,A))", {"+A", "+B"}, false, false, ""},
        {"*(-x,+(x,x))", {"+x"}, false, true, " *** Variable \"X\" not declared ***"},
        {"*(-x,*(x,+(x,A)))", {"+x", "+A"}, false, true, " *** Variable \"X\" not declared ***"},
        {"   ", {}, false, true, " *** No Operation passed to FunLogic2() ***"},
        {"*(A,B)", {"+A", "+B", "+a"}, false, true, " *** Repeated    3rd variable \"a\" ***"},
        {"*(A,B)", {"+A", " "}, false, true, " *** Non-declared    2nd variable ***"},
        {"*(A,B)", {"+A", "?B"}, false, true, " *** Neither \"+\" nor \"-\" heather in var(   2)=\"B\" ***"},
        {"*(A,+(B,*(A,B)))", {"+A", "+B"}, true, false, ""},
        {"*(A,+(B,C))", {"+A", "-B", "-C"}, false, false, ""},  // the last operation's value
    };
    // SCOPED_TRACE tags any failure with the expression of the row that caused it.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.expr);
        const Eval e = eval(r.expr, r.vars);
        EXPECT_EQ(e.value, r.value);
        EXPECT_EQ(e.err, r.err);
        if (*r.message) {
            EXPECT_NE(e.out.find(r.message), std::string::npos) << e.out;
        } else {
            EXPECT_TRUE(e.out.empty()) << e.out;
        }
    }
    // unused and repeated variables
    EXPECT_FALSE(eval("*(A,B)", {"+A", "+B", "+C"}, false).err);
    const Eval unused = eval("*(A,B)", {"+A", "+B", "+C"}, true);
    EXPECT_TRUE(unused.err);
    EXPECT_NE(unused.out.find(" ***   3rd variable \"c\" not used in \"operation\" ***"), std::string::npos) << unused.out;
    // a name past the 64-character search text is refused with a message
    const std::string longname(63, 'q');
    const Eval big = eval("*(" + longname + ",A)", {"+" + longname, "+A"});
    EXPECT_TRUE(big.err);
    EXPECT_NE(big.out.find("ERRLOGICN01"), std::string::npos);
    // an empty operations text
    std::array<std::string, 2> ops{"", ""};
    bool err = false;
    core::UnitCapture quiet(6);
    EXPECT_FALSE(FunLogicN(kConsole, false, ops, {}, err));
    EXPECT_TRUE(err);
}

}  // namespace
}  // namespace zeview::strings
