// marks.cpp: edits between a pair of one-character marks, edits at a word or a position
// (never past the end of the text), and one-character class tests.
#include <algorithm>

#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {

// Maps a 1-based position k to its character, so k must lie in 1..size(T); nothing here checks
// that.
char& at(std::string& T, int k) { return T[static_cast<std::size_t>(k - 1)]; }

// Counts one error through WriteErrorCountN, then writes the routine heading and the detail line
// to each unit in Units; with an empty Units the loop writes nothing.
void between_report(std::span<const int> Units, int& nErr, std::string_view stamp, const std::string& detail) {
    WriteErrorCountN(stamp, Units, nErr, 1, 1);
    for (const int u : Units) {
        core::write_line(u, " >>> Fun. \"BetweenMarks\":");
        empty_lines(u, 1);
        core::write_line(u, detail);
        empty_lines(u, 1);
    }
}

}  // namespace

// Returns true on failure. On success i and j are the 1-based positions of the first a and of the
// first b after it. For example, "x(ab)y" with a "(" and b ")" gives pa=1, so i=2, and pb=4, so
// j=5.
bool BetweenMarks_b(std::span<const int> Units, int& nErr, std::string_view String, std::string_view a,
                    std::string_view b, int& i, int& j) {
    // Cleared first so that every failure before a is found leaves both at 0.
    i = j = 0;
    const auto len_error = [&](std::string_view stamp, std::string_view name, int n) {
        between_report(Units, nErr, stamp, core::fmt("(a,a,a,i4,a)", " *** LEN(", name, ")=", n, " <> 1 ***"));
        return true;
    };
    if (a.size() != 1) return len_error("050804.1601", "a", len(a));
    if (b.size() != 1) return len_error("050804.1602", "b", len(b));
    if (String.size() < 2) {
        between_report(Units, nErr, "050804.1603", core::fmt("(a,i4,a)", " *** LEN(string)=", len(String), " < 2 ***"));
        return true;
    }
    const std::size_t pa = String.find(a[0]);
    if (pa == std::string_view::npos) {
        between_report(Units, nErr, "050804.1605", " *** Character a = \"" + std::string(a) + "\" not found (i=0) ***");
        return true;
    }
    i = static_cast<int>(pa) + 1;
    // The search starts just past the opening mark, so a b equal to a cannot match the opening
    // mark itself.
    const std::size_t pb = String.find(b[0], pa + 1);
    if (pb == std::string_view::npos) {
        // A missing close leaves j one below i; only the earlier failures leave both at 0.
        j = i - 1;
        between_report(Units, nErr, "050804.1606", " *** Character b = \"" + std::string(b) + "\" not found (j=0) ***");
        return true;
    }
    j = static_cast<int>(pb) + 1;
    return false;
}

// Removes every c from each a..b span, marks included, scanning left to right. Units and nErr are
// not used, and every exit returns false. Text shorter than 3, an empty argument or equal marks
// leave the text unchanged with nDel 0.
bool DelChr_BetweenMarks_In_(std::span<const int> Units, int& nErr, std::string_view c, std::string_view a,
                             std::string_view b, std::string& String, int& nDel, int& Spare) {
    (void)Units;
    (void)nErr;
    nDel = 0;
    Spare = 0;
    const int L = len(String);
    if (L < 3 || c.empty() || a.empty() || b.empty() || a[0] == b[0]) return false;
    const std::string ma(1, a[0]), mb(1, b[0]);
    int pos = 1;
    // each pass starts past the closing mark of the one before
    for (int pass = 0; pass <= L && pos <= L; ++pass) {
        int i = 0, j = 0, quiet = 0;
        // An empty Units with a local error count keeps the search silent; a failed search means
        // no further span, and the routine returns.
        if (BetweenMarks_b({}, quiet, std::string_view(String).substr(static_cast<std::size_t>(pos - 1)), ma, mb, i, j))
            return false;
        // i and j are relative to the substring that starts at pos, so pos-1 is added to get
        // positions in String.
        const int A = pos + i - 1, B = pos + j - 1;
        // Counts c over A..B inclusive, including a mark that equals c.
        const int count = static_cast<int>(std::count(String.begin() + A - 1, String.begin() + B, c[0]));
        nDel += count;
        // e is the end of the non-blank part of A..B. The kept characters are packed left from A
        // and blanks refill up to e. For example, "(a-b)" with c "-" becomes "(ab) ".
        const int e = A + last0(sub(String, A, B)) - 1;
        std::string kept;
        for (int k = A; k <= e; ++k)
            if (at(String, k) != c[0]) kept += at(String, k);
        for (int k = A; k <= e; ++k) at(String, k) = k - A < len(kept) ? kept[static_cast<std::size_t>(k - A)] : ' ';
        // The closing mark moved left by count, so B-count is its new place. The pos+1 floor makes
        // each pass advance, and with pass<=L the loop ends.
        const int next = std::max(B - count, pos + 1);
        pos = next;
        if (pos > L) break;
        const int f = FirstNonBlank(sub(String, pos, L));
        // If the text from pos starts with blanks, the rest is shifted left to begin at pos and
        // blank-filled at the end.
        if (f > 1) {
            const std::string rest = String.substr(static_cast<std::size_t>(pos + f - 2));
            for (int k = pos; k <= L; ++k) at(String, k) = k - pos < len(rest) ? rest[static_cast<std::size_t>(k - pos)] : ' ';
        }
    }
    return false;
}

// Removes every c up to the last non-blank, shifting the tail left and blanking the freed end, so
// the length is unchanged. For example, "a-b-c" becomes "abc  ". k is not advanced after a
// removal, so consecutive c's are all removed.
void DelChrC(std::string_view c, std::string& Txt) {
    if (c.empty() || is_blank0(Txt)) return;
    int L = last0(Txt);
    int k = 1;
    while (k <= L) {
        if (at(Txt, k) == c[0]) {
            for (int m = k; m < L; ++m) at(Txt, m) = at(Txt, m + 1);
            at(Txt, L) = ' ';
            --L;
        } else {
            ++k;
        }
    }
}

// Replaces c1 with c2 inside each m1..m2 span, marks included. Returns true on an error; iErr is 2
// for an open mark inside a span, 3 for an unclosed span, and stays 0 for a length error. Equal
// marks, or a trimmed text under three characters, return false unchanged. For example, "a(b.c)d"
// with "." and "," gives "a(b,c)d".
bool ReplChr_wChr_BetweenMarks_In_(std::span<const int> Units, int& nErr, std::string_view c1, std::string_view c2,
                                   std::string_view m1, std::string_view m2, std::string& String, int& nRepl,
                                   int& iErr) {
    nRepl = 0;
    iErr = 0;
    // Built before any replacement, so the messages show the text as it was passed.
    const std::string error_in = " >>> Error in Fun.\"ReplChr_wChr_BetweenMarks_In_\", String \"" +
                                 String.substr(0, static_cast<std::size_t>(last_sp(String))) + "\"";
    const auto len_error = [&](std::string_view stamp, std::string_view name, std::string_view v) {
        WriteErrorCountN(stamp, Units, nErr, 1, 1);
        for (const int u : Units) {
            core::error_line(u, error_in);
            empty_lines(u, 1);
            core::write(u, "(a,a,a,i4,a)", " *** LEN(", name, ")=", len(v), " <> 1 ***");
            empty_lines(u, 1);
        }
        return true;
    };
    if (c1.size() != 1) return len_error("050811.1001", "c1", c1);
    if (c2.size() != 1) return len_error("050811.1002", "c2", c2);
    if (m1.size() != 1) return len_error("050811.1003", "m1", m1);
    if (m2.size() != 1) return len_error("050811.1004", "m2", m2);
    if (m1[0] == m2[0]) return false;
    int first = 0, last = 0;
    trimmed(String, first, last);
    if (last - first < 2) return false;
    const auto marker_error = [&](std::string_view stamp, std::string_view what, int code) {
        WriteErrorCountN(stamp, Units, nErr, 0, 0);
        for (const int u : Units) {
            core::error_line(u, error_in);
            empty_lines(u, 2);
            core::write_line(u, what);
            core::write_line(u, "     Open  Marker: \"" + std::string(m1) + "\"");
            core::write_line(u, "     Close Marker: \"" + std::string(m2) + "\"");
            empty_lines(u, 1);
        }
        iErr = code;
        return true;
    };
    int start = 0;
    // The scan runs only over the non-blank extent found by trimmed.
    for (int k = first; k <= last; ++k) {
        const char ch = at(String, k);
        if (start == 0) {
            if (ch == m1[0]) start = k;
        } else if (ch == m1[0]) {
            return marker_error("050802:1328", " *** New open marker found before finding a close marker ***", 2);
        } else if (ch == m2[0]) {
            // nRepl is recounted at each closing mark over the whole text, before this span's
            // replacements.
            nRepl = static_cast<int>(std::count(String.begin(), String.end(), c1[0]));
            for (int m = start; m <= k; ++m)
                if (at(String, m) == c1[0]) at(String, m) = c2[0];
            // Reset so that the next m1 opens a new span; an m2 met outside a span is ignored,
            // because only m1 is tested while start is 0.
            start = 0;
        }
    }
    // The text ended inside an open span; replacements already made in earlier spans stay.
    if (start != 0) return marker_error("050802:1329", " *** Close marker not found ***", 3);
    return false;
}

// Returns true when word Nw does not exist. The word is blanked, then everything from i1 is
// shifted right by len(Word) and Word is written at i1. The old word's width therefore stays as
// blanks after Word, and the last len(Word) characters of the text drop off the end.
bool ReplaceWordN_C(int Nw, std::string_view Word, std::string& Txt) {
    int i1 = 0, i2 = 0;
    WordNr_b(Nw, Txt, i1, i2);
    if (i2 < 1) return true;
    const int L = len(Txt), lw = len(Word);
    for (int k = i1; k <= i2; ++k) at(Txt, k) = ' ';
    if (L - lw >= i1)
        for (int k = L - lw; k >= i1; --k) at(Txt, k + lw) = at(Txt, k);
    for (int k = 0; k < lw && i1 + k <= L; ++k) at(Txt, i1 + k) = Word[static_cast<std::size_t>(k)];
    return false;
}

// Keeps i1..i2 and blanks the rest. An i1 below 1 and an i2 past the end are clamped; an inverted
// range or an i1 past the end leaves the text unchanged.
void BlankOutsideC(int i1, int i2, std::string& Txt) {
    const int L = len(Txt);
    if (i1 > i2 || i1 > L) return;
    for (int k = 1; k < std::max(i1, 1); ++k) at(Txt, k) = ' ';
    for (int k = std::min(i2, L) + 1; k <= L; ++k) at(Txt, k) = ' ';
}

namespace {
// Shifts the text right by n from p and fills the opened positions with fill; characters pushed
// past the end are lost. For example, "abcd" with n=2, Pos=2 and "*" gives "a**b". A negative n or
// a p past the end changes nothing.
void insert_fill(int n, char fill, int Pos, std::string& Txt) {
    const int L = len(Txt), p = std::max(Pos, 1);
    if (n < 0 || p > L) return;
    for (int k = L; k >= p; --k) at(Txt, k) = static_cast<long long>(k) - n < p ? fill : at(Txt, k - n);
}
}  // namespace

void InsertChrsC(int n, std::string_view cFill, int Pos, std::string& Txt) {
    // An empty fill string inserts nothing.
    if (cFill.empty()) return;
    insert_fill(n, cFill[0], Pos, Txt);
}
void InsertBlanksC(int n, int Pos, std::string& Txt) { insert_fill(n, ' ', Pos, Txt); }

// Inserts Sep after each non-blank character, shifting the rest right within the fixed length. For
// example, "ab  " with Sep " " gives "a b ". The scan goes on from the next position, where Sep
// was just written.
void SpreadTxtC(std::string_view Sep, std::string& Txt) {
    const int L = len(Txt), ls = len(Sep);
    if (L < 2) return;
    for (int i = 1; i <= L - 1; ++i) {
        if (at(Txt, i) == ' ') continue;
        if (L - ls >= i + 1)
            for (int k = L - ls; k >= i + 1; --k) at(Txt, k + ls) = at(Txt, k);
        for (int k = 0; k < ls && i + 1 + k <= L; ++k) at(Txt, i + 1 + k) = Sep[static_cast<std::size_t>(k)];
    }
}

// Tests only the first character, so "+" alone counts as a number start.
bool IsNumStartC(std::string_view Txt) {
    return !Txt.empty() && (is_digit(Txt[0]) || Txt[0] == '+' || Txt[0] == '-');
}
// Only ASCII A–Z and a–z count as letters.
bool IsLetterChr(std::string_view c) {
    return !c.empty() && ((c[0] >= 'A' && c[0] <= 'Z') || (c[0] >= 'a' && c[0] <= 'z'));
}
bool IsLetterC(std::string_view Txt) { return IsLetterChr(Txt); }
bool IsLowerLetter(std::string_view c) { return !c.empty() && c[0] >= 'a' && c[0] <= 'z'; }

}  // namespace zeview::strings
