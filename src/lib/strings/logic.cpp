// logic.cpp: two-operand logic chosen by one character, small logical and counting tests,
// and the evaluator of right-nested logical expressions such as "*(Alpha,+(-Beta,Gamma))"
// over named variables given as "+Alpha" (true) or "-Beta" (false).
#include <algorithm>
#include <cstdint>

#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {
// Writes the message as blank, header, blank, stars and two blanks, all to unit 6, whereas the
// evaluator below writes to every unit it is given.
void logic2_message(std::string_view header, std::string_view stars) {
    for (const std::string_view t : {std::string_view(), header, std::string_view(), stars, std::string_view(),
                                     std::string_view()})
        core::write_line(6, t);
}
}  // namespace

// Evaluates one operation named by a single character, with a as first and b as second operand; a
// blank or unsupported operation writes a message, sets Err and returns false.
bool FunLogic2(std::string_view Op, bool a, bool b, bool& Err) {
    Err = false;
    int f = 0, l = 0;
    // f and l come back as the 1-based bounds of Op without its surrounding blanks; f == 0 is
    // taken as no operation at all.
    trimmed(Op, f, l);
    if (f == 0) {
        logic2_message(" >>> Error(080924.0200) in Fun. FunLogic2():", " *** No Operation passed to FunLogic2() ***");
        Err = true;
        return false;
    }
    auto unsupported = [&] {
        logic2_message(" >>> Error(080924.0202) in Fun. FunLogic2():",
                       " *** Operation \"" + std::string(sub(Op, f, l)) + "\" is not supported ***");
        Err = true;
        return false;
    };
    // Only one character is accepted, so "**" or "AB" is unsupported even though each character
    // alone is valid.
    if (l > f) return unsupported();
    // Beside the constants T/F and the projections A, a, B, b (lower case negates), with a = true
    // and b = false: '>' gives true, '<' false, '}' false, '{' true, '=' false, and 'X' or '\\'
    // true.
    switch (Op[static_cast<std::size_t>(f - 1)]) {
        case 'T': case 't': return true;
        case 'F': case 'f': return false;
        case 'A': return a;
        case 'a': return !a;
        case 'B': return b;
        case 'b': return !b;
        case '*': return a && b;
        case '+': return a || b;
        case 'X': case '\\': return a != b;
        case '>': return AndNotL(a, b);
        case '<': return !a && b;
        case '}': return NotOrL(a, b);
        case '{': return a || !b;
        case '=': return a == b;
        default: return unsupported();
    }
}

// These helpers match cases of FunLogic2: AndNotL is '>', NotOrL is '}' and XorL is 'X'.
bool AndNotL(bool a, bool b) { return a && !b; }
bool NotOrL(bool a, bool b) { return !a || b; }
bool XorL(bool a, bool b) { return a != b; }
// Stores a || b into b and returns it, so b accumulates over repeated calls.
bool OrIntoL(bool a, bool& b) { return b = a || b; }
std::string SignChrL(bool L) { return L ? "+" : "-"; }

bool AllTrueL(std::span<const bool> A) { return std::all_of(A.begin(), A.end(), [](bool x) { return x; }); }
bool AnyTrueL(std::span<const bool> A) { return std::any_of(A.begin(), A.end(), [](bool x) { return x; }); }
// 1-based position of the first true element; 0 when none is true or the span is empty.
int FirstTrueL(std::span<const bool> A) {
    const auto it = std::find(A.begin(), A.end(), true);
    return it == A.end() ? 0 : static_cast<int>(it - A.begin()) + 1;
}
// On an empty span AllEqI is true, while AnyEqI and AnyNeI are false.
bool AllEqI(std::span<const int> A, int v) { return std::all_of(A.begin(), A.end(), [v](int x) { return x == v; }); }
bool AnyEqI(std::span<const int> A, int v) { return std::any_of(A.begin(), A.end(), [v](int x) { return x == v; }); }
bool AnyNeI(std::span<const int> A, int v) { return std::any_of(A.begin(), A.end(), [v](int x) { return x != v; }); }

// Increments n in place and returns the new value, so syntax_comma can count and test in one step.
int p1I(int& n) {
    // the count stops at the largest integer instead of wrapping
    if (n < 2147483647) ++n;
    return n;
}

// --- the expression evaluator ------------------------------------------------------------------

namespace {

// The operation characters the evaluator accepts; FunLogic2's constants and projections (T, F, A,
// a, B, b) are not among them.
constexpr std::string_view kOps = "*+<>{}X=\\";
constexpr int kNameMax = 62;  // the search texts "(" name "," hold 64 characters

bool is_op(char c) { return kOps.find(c) != std::string_view::npos; }

// Work state shared by the passes: Units receive every message, ops is the operation text as given
// and fixes the length w is kept at, w is rewritten by each pass, and n bounds at() after the
// latest squeeze or reduction.
struct Evaluator {
    std::span<const int> Units;
    std::string_view ops;  // element 1, for the messages
    std::string& w;        // the work text (element 2)
    int n = 0;

    // w(a:b), a at least 1 and b never beyond n
    std::string at(int a, int b) const { return std::string(sub(w, std::max(a, 1), std::min(b, n))); }
    // Positions outside the text read as a blank, so backward and forward scans can step past
    // either end without a separate bounds check.
    char ch(int k) const { return k >= 1 && k <= len(w) ? w[static_cast<std::size_t>(k - 1)] : ' '; }

    // blanks squeezed out, the text kept at its declared length
    void squeeze() {
        // w is first cut or padded with blanks to the length of ops, then n is recomputed for the
        // squeezed content.
        w.resize(ops.size(), ' ');
        SqueezeBlanksC(w);
        n = last0(w);
    }

    // Each unit gets the same block, with the detail lines and the blank before them only when
    // details are given. It returns true, so callers that must fail go through LogicRun::fail.
    bool report(std::string_view header, std::string_view stars, std::initializer_list<std::string> details) const {
        for (const int u : Units) {
            core::write_line(u, "");
            core::write_line(u, header);
            core::write_line(u, "");
            core::write_line(u, stars);
            if (details.size() > 0) {
                core::write_line(u, "");
                for (const std::string& d : details) core::write_line(u, d);
            }
            core::write_line(u, "");
            core::write_line(u, "");
        }
        return true;
    }
    std::string input() const { return "  >> Input Operations: \"" + std::string(trim0(ops)) + "\""; }
};

std::string k4(int k) { return core::fmt("(i4)", k); }
std::string nth(int k) { return k4(k) + OrdinalSuffix(k); }

// Every occurrence of a from position `from` (0-based) on becomes b.
void replace_all_from(std::string& w, std::size_t from, const std::string& a, const std::string& b) {
    // Only the tail from `from` on is rewritten, leaving the text before the first occurrence
    // untouched.
    std::string tail = w.substr(from);
    ReplaceTxtAllC(a, b, tail);
    w.replace(from, tail.size(), tail);
}

// One evaluation: the evaluator over the work text, the variables, and the outcome so far.
struct LogicRun {
    Evaluator& e;
    std::string& w;
    std::span<const std::string> Vars;
    bool ReportUnused;
    bool& Err;
    bool result = false;  // the last reduction's value, returned also when a later one fails

    // Every diagnostic goes through here: report to all units, set Err and return false, so each
    // check reads as return r.fail(...).
    bool fail(std::string_view header, std::string_view stars, std::initializer_list<std::string> details) {
        e.report(header, stars, details);
        Err = true;
        return false;
    }
    bool no_operation() {
        return fail(" >>> Error(080925.0200) in Fun. FunLogicN():", " *** No Operation passed to FunLogic2() ***", {});
    }
};

// Where the syntax pass stands.
struct SyntaxScan {
    // opens and closes feed the balance check at the end; commas counts the commas since the
    // latest '(' and is reset there.
    int opens = 0, closes = 0, commas = 0;
    // closed turns true at the first ')' and stays so, which forbids any later '(' and keeps
    // expressions right-nested. first_expected stays true until a '(' at position 2 is met. inside
    // runs from an '(' to the next ')', the span sign_as_case rewrites.
    bool closed = false, first_expected = true, inside = false;
    char prev = ' ';
};

bool repeated_character(LogicRun& r, int k) {
    const Evaluator& e = r.e;
    return r.fail(" >>> Syntax Error(080925.0212) in Fun. FunLogicN():",
                  " *** Repeated character \"" + e.at(k - 1, k - 1) + "\" found in \"" + e.at(k - 1, k + 19) +
                      "...\" ***",
                  {e.input()});
}

// An opening parenthesis at k: an operation must stand before it, after a comma of an open operation.
bool syntax_open(LogicRun& r, SyntaxScan& s, int k) {
    const Evaluator& e = r.e;
    ++s.opens;
    s.commas = 0;
    // Once any ')' has been seen no operation may start; the message shows the text from the
    // nearest '(' before k.
    if (s.closed) {
        int j = k - 1;
        while (j >= 1 && e.ch(j) != '(') --j;
        return r.fail(" >>> Error(080925.0215) in Fun. FunLogicN():",
                      " *** Unexpected Operation(s) \"" + e.at(k - 1, k + 20) + "\" after \"" + e.at(j, k) +
                          "\" Operation ***",
                      {e.input()});
    }
    // The character before '(' must be an operation character: "((" is a repeat, and anything else
    // outside kOps is unsupported.
    if (s.prev == '(') return repeated_character(r, k);
    if (!is_op(s.prev))
        return r.fail(" >>> Error(080925.0214) in Fun. FunLogicN():",
                      " *** Operation \"" + e.at(k - 1, k - 1) + "\" is not supported ***",
                      {"  >> Location  \"" + e.at(k - 1, k + 19) + "...\"", e.input()});
    // Only the first operation sits at position 2; every other must follow a comma whose nearest
    // parenthesis to the left is '(' and not ')': in "*(a,+(b,c))" the '(' at 6 looks back past
    // the comma at 4 and finds '(' at 2.
    if (k == 2) {
        s.first_expected = false;
    } else {
        bool ok = e.ch(k - 2) == ',' && !s.first_expected && k - 2 >= 2;
        if (ok) {
            int j = k - 3;
            while (j >= 1 && e.ch(j) != '(' && e.ch(j) != ')') --j;
            ok = j >= 1 && e.ch(j) == '(';
        }
        if (!ok)
            return r.fail(" >>> Syntax Error(080925.0213) in Fun. FunLogicN():",
                          " *** Spureous character \"" + e.at(k - 2, k - 2) + "\" found before operation *** ",
                          {"  >> Operation \"" + e.at(k - 1, k - 1) + "\"",
                           "  >> Location  \"" + e.at(k - 2, k + 20) + "...\"", e.input()});
    }
    s.inside = true;
    return true;
}

bool syntax_comma(LogicRun& r, SyntaxScan& s, int k) {
    const Evaluator& e = r.e;
    // A second comma within the same operation is an error.
    if (p1I(s.commas) > 1)
        return r.fail(" >>> Syntax Error(080925.0217) in Fun. FunLogicN():",
                      " *** Extra comma found in \"" + e.at(k - 1, k + 20) + "...\" ***", {e.input()});
    if (e.ch(k - 1) == ',') return repeated_character(r, k);
    return true;
}

// Inside an operation a name's sign becomes its case: upper for "+" (or none), lower for "-".
void sign_as_case(LogicRun& r, const SyntaxScan& s, int k, char cur) {
    std::string& w = r.w;
    char& c = w[static_cast<std::size_t>(k - 1)];
    // A '+' before a name is blanked and the first letter raised; the cur != '(' test keeps the
    // operation '+' of a nested "+(" from being blanked.
    if (s.prev == '+' && cur != '(') {
        w[static_cast<std::size_t>(k - 2)] = ' ';
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    } else if (s.prev == '(' || s.prev == ',') {
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    } else if (s.prev == '-') {
        w[static_cast<std::size_t>(k - 2)] = ' ';
        c = lower(c);
    } else {
        // Every other character is lowered, so only a name's first letter can be upper case:
        // "ALPHA" after '(' becomes "Alpha".
        c = lower(c);
    }
}

bool syntax_pass(LogicRun& r) {
    Evaluator& e = r.e;
    SyntaxScan s;
    s.prev = e.ch(1);
    for (int k = 2; k <= e.n; ++k) {
        const char cur = e.ch(k);
        if (cur == '(') {
            if (!syntax_open(r, s, k)) return false;
        } else if (cur == ')') {
            ++s.closes;
            s.closed = true;
            s.inside = false;
        } else if (cur == ',') {
            if (!syntax_comma(r, s, k)) return false;
        } else if ((cur == '+' || cur == '-') && e.ch(k - 1) == cur) {
            return repeated_character(r, k);
        }
        // cur and prev hold characters as read, before sign_as_case blanks or recases them, so the
        // next step still sees the original sign.
        if (s.inside) sign_as_case(r, s, k, cur);
        s.prev = cur;
    }
    if (s.opens != s.closes)
        return r.fail(" >>> Error(080925.0216) in Fun. FunLogicN():", " *** Unbalanced open/close parenthesis ***",
                      {"     Nr of \"(\" found =" + k4(s.opens), "     Nr of \")\" found =" + k4(s.closes), e.input()});
    return true;
}

// The squeezed text must still hold something and end with a parenthesis.
bool syntax_end(LogicRun& r) {
    Evaluator& e = r.e;
    // Removes the blanks that sign_as_case left where signs stood, before the last character is
    // checked.
    e.squeeze();
    if (is_blank0(r.w)) return r.no_operation();
    if (e.ch(e.n) != ')')
        return r.fail(" >>> Syntax Error(080925.0217) in Fun. FunLogicN():",
                      " *** Spureous last character \"" + e.at(e.n, e.n) + "\" ***", {e.input()});
    return true;
}

// The v-th variable's value put in place of its name, in first and in second position.
bool substitute_variable(LogicRun& r, int v) {
    Evaluator& e = r.e;
    std::string& w = r.w;
    const std::string& var = r.Vars[static_cast<std::size_t>(v - 1)];
    // The first character of an entry is its sign and the rest its name; an entry of one character
    // has no name.
    const std::string_view declared = trim0(var.size() > 1 ? std::string_view(var).substr(1) : std::string_view());
    if (declared.empty())
        return r.fail(" >>> Error(080925.0204) in Fun. FunLogicN():", " *** Non-declared " + nth(v) + " variable ***",
                      {"  >> Empty string found for" + nth(v) + " variable"});
    const char s = var[0];
    if (s != '+' && s != '-')
        return r.fail(" >>> Error(080925.0211) in Fun. FunLogicN():",
                      " *** Neither \"+\" nor \"-\" heather in var(" + k4(v) + ")=\"" + std::string(declared) + "\" ***",
                      {"  >> Character found:\"" + std::string(1, s) + "\""});
    std::string name(declared);
    LowCase(name);
    if (len(name) > kNameMax)
        return r.fail(" >>> Error(080925.0220) in Fun. FunLogicN():",
                      " *** ERRLOGICN01 - Name of the" + nth(v) + " variable longer than 62 characters ***",
                      {"  >> Variable: \"" + name + "\""});
    // A lower-case name was negated in the expression, so it takes the opposite of the variable's
    // value; a capitalised one takes the value itself. With "-Beta", "(beta," becomes "(+,".
    const char inverted = s == '+' ? '-' : '+';
    int misses = 0;
    // Pass 1 seeks the name as a first operand, "(name,", pass 2 as a second, ",name)"; lead and
    // tail are kept so the operation stays "o(s,s)".
    for (int pass = 1; pass <= 2; ++pass) {
        const std::string lead = pass == 1 ? "(" : ",", tail = pass == 1 ? "," : ")";
        std::string form = lead + name + tail;
        std::size_t p = w.find(form);
        char value = inverted;
        if (p == std::string::npos) {
            // form[1] is the name's first letter; raising it gives the spelling syntax_pass leaves
            // for an unnegated name.
            form[1] = static_cast<char>(form[1] >= 'a' && form[1] <= 'z' ? form[1] - 'a' + 'A' : form[1]);
            p = w.find(form);
            value = s;
        }
        if (p == std::string::npos) {
            ++misses;
            continue;
        }
        replace_all_from(w, p, form, lead + value + tail);
        e.squeeze();
    }
    // A name found in at least one position counts as used; only a name missed by both passes
    // reaches the checks below.
    if (misses < 2) return true;
    // A name missed in both passes may repeat an earlier entry, compared ignoring case, which
    // would already have replaced it.
    for (int j = 1; j < v; ++j) {
        const std::string& other = r.Vars[static_cast<std::size_t>(j - 1)];
        if (other.size() > 1 && StringsEQnc(name, std::string_view(other).substr(1)))
            return r.fail(" >>> Error(080925.0205) in Fun. FunLogicN():",
                          " *** Repeated " + nth(v) + " variable \"" + name + "\" ***", {e.input()});
    }
    if (r.ReportUnused)
        return r.fail(" >>> Error(080925.0219) in Fun. FunLogicN():",
                      " ***" + nth(v) + " variable \"" + name + "\" not used in \"operation\" ***", {e.input()});
    return true;
}

bool substitute_variables(LogicRun& r) {
    for (int v = 1; v <= static_cast<int>(r.Vars.size()); ++v)
        if (!substitute_variable(r, v)) return false;
    return true;
}

// An innermost operation whose first operand is no value: a name left undeclared, or a comma missing.
bool first_operand_missing(LogicRun& r, int p) {
    Evaluator& e = r.e;
    std::string& w = r.w;
    int j = p - 1;
    while (j >= 1 && e.ch(j) != '(') --j;
    if (j < 1)
        return r.fail(" >>> Error(080925.1418) in Fun. FunLogicN():", " *** Syntax error before or at 1st operation ***",
                      {e.input()});
    const int q = j + 1;
    // A lower-case letter is a negated name; its '-' is restored for the message, the last
    // character dropped to keep the length, and p and n moved by one.
    if (e.ch(q) >= 'a' && e.ch(q) <= 'z') {  // show a negated name with its sign
        w.insert(static_cast<std::size_t>(q - 1), 1, '-');
        w.pop_back();
        ++p;
        e.n = std::min(e.n + 1, len(w));
    }
    // A comma inside the operation means the text before it is a name no variable replaced; with
    // no comma the separator is missing.
    int i = q;
    while (i <= p && e.ch(i) != ',') ++i;
    if (i <= p)
        return r.fail(" >>> Error(080925.0208) in Fun. FunLogicN():",
                      " *** Variable \"" + e.at(q, i - 1) + "\" not declared ***", {e.input()});
    return r.fail(" >>> Syntax Error(080925.1428) in Fun. FunLogicN():",
                  " *** Character \",\" not found in \"" + e.at(q - 2, p) + "\" ***", {e.input()});
}

bool second_operand_missing(LogicRun& r, int p) {
    const Evaluator& e = r.e;
    int i = p - 1;
    while (i >= 1 && e.ch(i) != ',') --i;
    if (i >= 1)
        return r.fail(" >>> Error(080925.0209) in Fun. FunLogicN():",
                      " *** Variable \"" + e.at(i + 1, p - 1) + "\" not declared ***", {e.input()});
    return r.fail(" >>> Syntax Error(080925.1419) in Fun. FunLogicN():",
                  " *** Character \",\" not found in \"" + e.at(1, p - 1) + "\" ***", {e.input()});
}

// The innermost operation "o(s,s)" ending at p replaced by its value's sign.
bool reduce_at(LogicRun& r, int p) {
    Evaluator& e = r.e;
    std::string& w = r.w;
    // An operation "o(s,s)" takes six characters, so a ')' before position 6 cannot close a full
    // one.
    if (p < 6)
        return r.fail(" >>> Error(080925.0206) in Fun. FunLogicN():", " *** Syntax error before or at 1st operation ***",
                      {e.input()});
    // The innermost operation must stand as operation, '(', sign, ',', sign, ')' at p-5 to p:
    // "*(+,-)" with p = 6 has '*' at 1, '(' at 2 and signs at 3 and 5.
    if (e.ch(p - 4) != '(')
        return r.fail(" >>> ProgramError(080925.0207) in Fun. FunLogicN():",
                      " *** Character \"(\" not found where expected ***",
                      {"  >> Character \"" + e.at(p - 4, p - 4) + "\" found instead."});
    const char op = e.ch(p - 5);
    if (!is_op(op))
        return r.fail(" >>> Program Error(080925.0202) in Fun. FunLogicN():",
                      " *** Operation \"" + std::string(1, op) + "\" is not supported ***", {e.input()});
    const char s1 = e.ch(p - 3), s2 = e.ch(p - 1);
    if (s1 != '+' && s1 != '-') return first_operand_missing(r, p);
    if (s2 != '+' && s2 != '-') return second_operand_missing(r, p);
    bool err2 = false;
    const bool v = FunLogic2(std::string(1, op), s1 == '+', s2 == '+', err2);
    if (err2)
        return r.fail(" >>> ProgramError(080925.0210) in Fun. FunLogicN():",
                      " *** Error in Fun.FunLogicN() from Fun.FunLogic2() ***", {});
    r.result = v;
    // The six characters collapse into the result's sign and five blanks are appended to keep the
    // length: "*(+,+(+,+))" reduces at p = 10 to "*(+,+)", then at p = 6 to "+".
    w.replace(static_cast<std::size_t>(p - 6), 6, 1, v ? '+' : '-');
    w.append(5, ' ');
    e.n = last0(w);
    return true;
}

// Innermost operation first, until no parenthesis is left.
void reduce(LogicRun& r) {
    for (;;) {
        // Because syntax_pass allows no '(' after a ')', the first ')' closes the innermost
        // operation left.
        const auto close = r.w.find(')');
        if (close == std::string::npos) return;
        if (!reduce_at(r, static_cast<int>(close) + 1)) return;
    }
}

}  // namespace

// Evaluates Operations[0] over Vars in the work text Operations[1], writing diagnostics to every
// unit in Units and setting Err. The passes run in order: squeeze, syntax_pass (signs become
// letter case), syntax_end, substitute_variables (names become signs), reduce (innermost first).
bool FunLogicN(std::span<const int> Units, bool ReportUnused, std::span<std::string> Operations,
               std::span<const std::string> Vars, bool& Err) {
    Err = false;
    // A static empty string lets w refer to something when Operations has no work element, so the
    // evaluator can be built before that case is reported.
    static std::string none;
    std::string& w = Operations.size() >= 2 ? Operations[1] : none;
    Evaluator e{Units, Operations.empty() ? std::string_view() : std::string_view(Operations[0]), w};
    LogicRun r{e, w, Vars, ReportUnused, Err};
    if (Operations.size() < 2 || Operations[0].empty()) return r.no_operation();
    w.assign(Operations[0].size(), ' ');
    assign(w, Operations[0]);
    e.squeeze();
    if (is_blank0(w)) return r.no_operation();
    if (!syntax_pass(r) || !syntax_end(r) || !substitute_variables(r)) return false;
    reduce(r);
    // r.result is the last successful reduction's value, which is the whole expression's value
    // only when Err stays false.
    return r.result;
}

}  // namespace zeview::strings
