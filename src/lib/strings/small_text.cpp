// small_text.cpp: left adjustment, digit values, the texts between marks, limit checks and
// condition reports, and the small routines beside the stops (AssignI, IndexCharInList,
// BetweenMarks).
#include <limits>

#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

bool ReturnTrue() { return true; }

// Moves leading blanks to the end, keeping the length: "  ab" (f = 3) becomes "ab  ". A text
// without leading blanks, or an all-blank one, is left as it is.
void LeftAdjust(std::string& text) {
    int f = 0, l = 0;
    trimmed(text, f, l);
    if (f <= 1) return;
    text.erase(0, static_cast<std::size_t>(f - 1));
    text.append(static_cast<std::size_t>(f - 1), ' ');
}

// Only the first character counts: "7x" gives 7 and true; a non-digit gives -1 and false; an empty
// text returns false with v unchanged.
bool DigitValue(std::string_view text, int& v) {
    if (text.empty()) return false;
    if (is_digit(text[0])) {
        v = text[0] - '0';
        return true;
    }
    v = -1;
    return false;
}

// Takes the first character of mark (a blank when mark is empty) and stores the texts between each
// pair of consecutive marks: s = "a|b|c|" gives n = 2, "b" and "c". With a single mark n = 1 and
// arr[0] gets the rest after it; no mark returns false with n = 0.
bool BetweenMarksArr(std::string_view mark, std::string_view s, int& n, std::span<std::string> arr) {
    n = 0;
    const char m = mark.empty() ? ' ' : mark[0];
    const std::size_t first = s.find(m);
    if (s.empty() || first == std::string_view::npos) return false;
    const int dN = static_cast<int>(arr.size());
    std::size_t open = first;
    for (;;) {
        const std::size_t next = s.find(m, open + 1);
        if (next == std::string_view::npos) break;
        // More pieces than arr holds: report on unit 6 and return true, with n one past dN.
        if (++n > dN) {
            core::write(6, "(a/a/a/a/a,i6/a/a)", ">>> ERROR(100710.1201) in Fun.BetweenMarksArr()      ", "",
                        " *** n > dN ** ", "", "     dN =", dN, "", "");
            return true;
        }
        assign(arr[static_cast<std::size_t>(n - 1)], s.substr(open + 1, next - open - 1));
        open = next;
    }
    if (n == 0) {
        n = 1;
        // With an empty arr n is still 1 but nothing is stored.
        if (dN >= 1) assign(arr[0], s.substr(first + 1));
    }
    return false;
}

namespace {
// A name cut to its trimmed part; a blank name to its first character.
std::string_view name_part(std::string_view name) {
    const std::string_view t = trim0(name);
    return t.empty() ? name.substr(0, std::min<std::size_t>(name.size(), 1)) : t;
}
// The value in I8, left-adjusted and cut after its last non-blank.
std::string int_text(int v) {
    // E.g. -42 in I8 is "     -42", which becomes "-42".
    std::string t = core::fmt("(i8)", v);
    LeftAdjust(t);
    return std::string(trim0(t));
}
}  // namespace

// Returns false only for 0 <= a <= b. A negative value is reported first, a before b, and returns
// true without comparing; otherwise a > b is reported with both values. Each report goes to every
// unit in units.
bool CheckLE(std::span<const int> units, std::string_view na, std::string_view nb, int a, int b) {
    const std::string_view n1 = name_part(na), n2 = name_part(nb);
    if (a < 0 || b < 0) {
        const std::string_view nm = a < 0 ? n1 : n2;
        const std::string tv = int_text(a < 0 ? a : b);
        for (const int u : units) core::write(u, "(5a)", " *** (", nm, " =", tv, ") < 0 ***");
        return true;
    }
    if (a <= b) return false;
    const std::string ta = int_text(a), tb = int_text(b);
    for (const int u : units) {
        core::write(u, "(5a)", " *** ", n1, " > ", n2, " ***");
        core::write_line(u, "");
        core::write(u, "(4a)", "     ", n1, " = ", ta);
        core::write(u, "(4a)", "     ", n2, " = ", tb);
        core::write_line(u, "");
    }
    return true;
}

namespace {
// A bound counts as a number when it begins with a digit, or with a sign or point and a digit.
bool looks_numeric(std::string_view t) {
    // E.g. "12", "-3" and ".5" count as numbers, "x" and "-x" as names.
    const std::string s = fitted(t, 256);
    return is_digit(s[0]) || ((s[0] == '+' || s[0] == '-' || s[0] == '.') && is_digit(s[1]));
}
}  // namespace

// Prints the condition t1 t2 t3 t4 t5 on every unit, then the value vx of t3 and, for each bound
// t1 or t5 that is a name rather than a number, va or vb; a numeric bound is already shown in the
// heading.
void WriteConditionViolation(std::span<const int> units, std::string_view t1, std::string_view t2,
                             std::string_view t3, std::string_view t4, std::string_view t5, double va,
                             double vx, double vb) {
    const bool name1 = !looks_numeric(t1), name5 = !looks_numeric(t5);
    const std::string blanks17(17, ' ');
    for (const int u : units) {
        core::write_line(u, "");
        core::write_line(u, "");
        core::write(u, "(a,10a,a)", " ***  Condition Violation: ", t1, " ", t2, " ", t3, " ", t4, " ", t5, " ",
                    "***");
        core::write_line(u, "");
        int values = 0;
        if (name1) {
            core::write(u, "(a,a,a,g16.6)", blanks17, t1, " =", va);
            ++values;
        }
        core::write(u, "(a,a,a,g16.6)", blanks17, t3, " =", vx);
        ++values;
        if (name5) {
            core::write(u, "(a,a,a,g16.6)", blanks17, t5, " =", vb);
            ++values;
        }
        // A closing line of 17 blanks when a bound was numeric, an empty line when all three
        // values were shown.
        core::write_line(u, values < 3 ? blanks17 : "");
    }
}

void CountCopyTxt(std::string_view src, int& count, std::string& dst) {
    // The count stops at INT_MAX instead of overflowing.
    if (count < std::numeric_limits<int>::max()) ++count;
    assign(dst, src);
}

// --- beside the stops -----------------------------------------------------------------------

int AssignI(int a, int& b) {
    b = a;
    return a;
}

// 1-based position of C's first character in L, e.g. C = "b", L = "abc" gives 2; 0 when absent or
// when either text is empty.
int IndexCharInList(std::string_view C, std::string_view L) {
    if (L.empty() || C.empty()) return 0;
    const std::size_t p = L.find(C[0]);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

// Finds the first a (i) and the first b after the first character (j), both 1-based, and returns
// false only when a comes before b: T = "(x)", a = "(", b = ")" gives i = 1, j = 3. Every other
// case picks a stamp and a detail, reports them and returns true.
bool BetweenMarks(std::span<const int> Units, int& nErr, std::string_view T, std::string_view a,
                  std::string_view b, int& i, int& j) {
    enum Detail { D1, D2, D3, D4, D5, D7, D8, D9, D10 };
    std::string_view stamp;
    Detail detail = D1;
    i = j = 0;
    const int lt = len(T);
    if (a.size() != 1) {
        stamp = "050411.1601";
        detail = D1;
    } else if (b.size() != 1) {
        stamp = "050411.1602";
        detail = D2;
    } else if (lt < 2) {
        stamp = "050411.1603";
        detail = D3;
    } else if (const std::size_t pa = T.find(a[0]); pa == std::string_view::npos) {
        stamp = "050411.1605";
        detail = D4;
    } else {
        i = static_cast<int>(pa) + 1;
        const std::size_t pb = T.find(b[0], 1);
        // A b in the first position is checked before any later b, giving j = 1 and the D8 report,
        // or D7 when the first a is the last character.
        if (T[0] == b[0]) {
            j = 1;
            stamp = i == lt ? "050411.1611" : "050411.1612";
            detail = i == lt ? D7 : D8;
        } else if (pb == std::string_view::npos) {
            stamp = "050411.1606";
            detail = D5;
        } else {
            j = static_cast<int>(pb) + 1;
            // An a first found in the last position is reported even though a b was found.
            if (i == lt) {
                stamp = "050411.1611";
                detail = D7;
            } else if (i < j) {
                return false;
            } else if (i == j) {
                stamp = "050411.1614";
                detail = D10;
            } else {
                stamp = "050411.1613";
                detail = D9;
            }
        }
    }
    // A negative nErr silences the report but still returns true; otherwise the count is raised,
    // stopping at INT_MAX.
    if (nErr < 0) return true;
    if (nErr < std::numeric_limits<int>::max()) ++nErr;
    const std::string_view tt = trim0(T);
    // Prints j first, then i, each with the trimmed T.
    const auto positions = [&](int u) {
        core::write(u, "(4a,i4,4a)", "     First Character \"b\"  = ", "\"", b, "\", positioned at", j,
                    " within string ", "\"", tt, "\"");
        core::write(u, "(4a,i4,4a)", "     Last  Character \"a\"  = ", "\"", a, "\", positioned at", i,
                    " within string ", "\"", tt, "\"");
    };
    for (const int u : Units) {
        core::write_line(u, "");
        core::write(u, "(a,a11,a,i6)", "ERROR(", stamp, "):", nErr);
        core::write_line(u, "");
    }
    for (const int u : Units) {
        core::write_line(u, " >>> Fun. \"BetweenMarks\":");
        core::write_line(u, "");
        switch (detail) {
        case D1: core::write(u, "(a,i4,a)", " *** LEN(a)=", len(a), " <> 1 ***"); break;
        case D2: core::write(u, "(a,i4,a)", " *** LEN(b)=", len(b), " <> 1 ***"); break;
        case D3: core::write(u, "(a,i4,a)", " *** LEN(string)=", lt, " < 2 ***"); break;
        case D4: core::write(u, "(4a)", " *** Character a = \"", a, "\"", " not found (i=0) ***"); break;
        case D5: core::write(u, "(4a)", " *** Character b = \"", b, "\"", " not found (j=0) ***"); break;
        case D7:
        case D8: {
            const bool last = detail == D7;
            core::write_line(u, last ? " *** Character \"a\" found as last character of \"string\" ***"
                                     : " *** Character \"b\" found as first character of \"string\" ***");
            core::write_line(u, "");
            core::write(u, "(3a)", last ? "     Character \"a\" = \"" : "     Character \"b\" = \"", last ? a : b, "\"");
            core::write(u, "(3a)", "     String        = \"", T, "\"");
            break;
        }
        case D9:
            core::write_line(u, " *** First Character \"b\" precedes Last character of \"a\" ***");
            core::write_line(u, "");
            positions(u);
            break;
        case D10:
            core::write_line(u, " *** First Character \"b\" and Last character of \"a\" coincide ***");
            positions(u);
            core::write_line(u, "");
            core::write(u, "(2a)", " >>> \"a\" and \"b\" can be equal (a=b) provided there are at",
                        " least 2 of them.");
            core::write_line(u, "");
            break;
        }
        core::write_line(u, "");
    }
    return true;
}

}  // namespace zeview::strings

// --- the last occurrence, optional arguments, digit counts and range indexes ----------------------

namespace zeview::strings {

// Both texts are fitted to 512, lower-cased when NoCase, and compared up to last0; the search runs
// from the right, so Pos is the start of the last occurrence: A = "ab", B = "abxab" gives Pos = 4.
// A blank A matches at lb + 1.
bool IsLastTxt_InString(bool NoCase, std::string_view A, std::string_view B, int& Pos) {
    std::string a = detail::fitted(A, 512), b = detail::fitted(B, 512);
    if (NoCase) {
        LowCase(a);
        LowCase(b);
    }
    const int la = detail::last0(a), lb = detail::last0(b);
    Pos = 0;
    if (la > lb) return false;
    for (int s = lb - la + 1; s >= 1; --s)
        if (std::string_view(b).substr(static_cast<std::size_t>(s - 1), static_cast<std::size_t>(la)) ==
            std::string_view(a).substr(0, static_cast<std::size_t>(la))) {
            Pos = s;
            return true;
        }
    return false;
}

// Absent: 512 blanks and N = 0. Present: N is last_sp of Txt but at least 1, and the text cut to N
// is fitted to 512.
std::string OptionalTxt512(bool Present, std::string_view Txt, int& N) {
    if (!Present) {
        N = 0;
        return std::string(512, ' ');
    }
    N = std::max(detail::last_sp(Txt), 1);
    return detail::fitted(Txt.substr(0, std::min<std::size_t>(static_cast<std::size_t>(N), Txt.size())), 512);
}

std::string OptionalChr(bool Present, std::string_view Ch) {
    return std::string(1, Present && !Ch.empty() ? Ch[0] : ' ');
}

// Counts the digits of |N|, the sign not counted: -345 gives 3, 0 gives 1; widening to long long
// lets INT_MIN be negated, giving 10.
int NrDigitsI(int N) {
    long long m = N < 0 ? -static_cast<long long>(N) : N;
    int d = 1;
    while (m >= 10) {
        m /= 10;
        ++d;
    }
    return d;
}

int IndexInRange(int I, int A, int B) {
    const long long lo = std::min(A, B), hi = std::max(A, B);
    const long long r = I > 0 ? std::min(lo + I - 1, hi) : std::max(hi + I, lo);
    return static_cast<int>(r);
}

}  // namespace zeview::strings
