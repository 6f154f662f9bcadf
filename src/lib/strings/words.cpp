// words.cpp: word bounds, whole-word search, erasing, deleting and replacing words. A word
// is a run of characters other than the space.
#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {
// Bounds of the first word at or after position `from`; 0, 0 when none.
void first_word_from(std::string_view T, int from, int& s, int& e) {
    s = e = 0;
    int p = std::max(from, 1);
    while (p <= len(T) && T[p - 1] == ' ') ++p;
    if (p > len(T)) return;
    s = e = p;
    while (e < len(T) && T[e] != ' ') ++e;
}

// Exact comparison of two texts after trimming (space or NUL).
bool trimmed_equal(std::string_view a, std::string_view b) { return trim0(a) == trim0(b); }
}  // namespace

// Walks T word by word and compares each word with the trimmed W, case-blind when NoCase. pos is
// the 1-based start of the first equal word. A blank W or an empty T finds nothing.
bool IsWord_InString(bool NoCase, std::string_view W, std::string_view T, int& pos) {
    pos = 0;
    if (T.empty() || is_blank0(W)) return false;
    const std::string_view w = trim0(W);
    int e = 0;
    for (;;) {
        int s = 0;
        first_word_from(T, e + 1, s, e);
        if (s == 0) return false;
        const std::string_view cand = sub(T, s, e);
        if (NoCase ? StringsEQnc(cand, w) : trimmed_equal(cand, w)) {
            pos = s;
            return true;
        }
    }
}

bool IsWordN(bool NoCase, int k, std::string_view T, std::string_view W, int& i1, int& i2) {
    TxtScan(k, T, i1, i2);
    // With no k-th word, only an empty W matches.
    if (i2 == 0) return W.empty();
    const std::string_view word = sub(T, i1, i2);
    if (NoCase) return StringsEQnc(W, word);
    if (W.empty() || word.empty()) return W.empty() && word.empty();
    return trimmed_equal(W, word);
}

int WordStartN(int k, std::string_view T, int& i2) {
    int i1 = 0;
    TxtScan(k, T, i1, i2);
    return i1;
}

bool WordBounds1(std::string_view T, int& i1, int& i2) {
    first_word_from(T, 1, i1, i2);
    return i1 > 0;
}

// Unlike WordBounds1, returns true even when T has no word; the bounds are then 0, 0.
bool WordBounds1b(std::string_view T, int& i1, int& i2) {
    first_word_from(T, 1, i1, i2);
    return true;
}

// i2 comes from last_sp and i1 walks left to the start of that word; returns i1, or 0 when T has
// no word.
int LastWordBounds(std::string_view T, int& i1, int& i2) {
    i1 = i2 = last_sp(T);
    if (i2 == 0) return 0;
    while (i1 > 1 && T[i1 - 2] != ' ') --i1;
    return i1;
}

int LastWordBounds2(std::string_view T, int& i1, int& i2) { return LastWordBounds(T, i1, i2); }

namespace {
// A position of 1 or more is capped at the length; 0 or less counts back from the end. For length
// 10, p = 0 gives 10, p = -2 gives 8, and the result never goes below 1.
int start_position(std::string_view T, int p) { return p >= 1 ? std::min(p, len(T)) : std::max(p + len(T), 1); }
}  // namespace

// Finds the first word that starts after a space at or past the start position, so a word that
// begins exactly there is not returned. For "ab cd" from p = 1, i1 = 4 and i2 = 5. With none
// found, both bounds are the length and the result is true.
bool NextWordBounds(std::string_view T, int p, int& i1, int& i2) {
    const int s = start_position(T, p);
    for (int i = std::max(s, 1); i <= len(T) - 1; ++i) {
        if (T[i - 1] == ' ' && T[i] != ' ') {
            i1 = i2 = i + 1;
            while (i2 < len(T) && T[i2] != ' ') ++i2;
            return false;
        }
    }
    i1 = i2 = len(T);
    return true;
}

// Looks back from the start position for a space that follows a non-space, and returns the word
// ending just before that space. For "ab cd" from p = 5, this gives 1, 2. With none found, both
// bounds are 1 and the result is true.
bool PrevWordBounds(std::string_view T, int p, int& i1, int& i2) {
    const int s = start_position(T, p);
    for (int j = s; j >= 2; --j) {
        if (T[j - 1] == ' ' && T[j - 2] != ' ') {
            i2 = i1 = j - 1;
            while (i1 > 1 && T[i1 - 2] != ' ') --i1;
            return false;
        }
    }
    i1 = i2 = 1;
    return true;
}

bool WordAtBounds(std::string_view T, int p, int& i1, int& i2) {
    if (T.empty()) {
        i1 = i2 = 0;
        return true;
    }
    const int q = std::min(std::max(p, 1), len(T));
    i1 = i2 = q;
    // On a space the bounds collapse to that position and the result is true.
    if (T[q - 1] == ' ') return true;
    while (i1 > 1 && T[i1 - 2] != ' ') --i1;
    while (i2 < len(T) && T[i2] != ' ') ++i2;
    return false;
}

bool CmpWordC(bool NoCase, std::string_view W, std::string& T, int& pos) {
    if (!IsWord_InString(NoCase, W, T, pos)) return false;
    int f = 0, l = 0;
    trimmed(W, f, l);
    // Blanks as many characters as the trimmed W has, starting at the found word.
    BlankRangeC(pos, pos + l - f, T);
    return true;
}

// Each pass blanks one word, so the words run out; a blank W is never found.
int EraseWordsC(bool NoCase, std::string_view W, std::string& T) {
    // pos is rewritten on every pass; only the count is returned.
    int n = 0, pos = 0;
    while (CmpWordC(NoCase, W, T, pos)) ++n;
    return n;
}

void DelFirstWordC(std::string& T) {
    int i1 = 0, i2 = 0;
    if (WordBounds1(T, i1, i2)) BlankRangeC(i1, i2, T);
    // Only the first word is blanked; LeftAdjust then shifts the remaining text to the left.
    LeftAdjust(T);
}

void DelLastWordC(std::string& T) {
    int i1 = 0, i2 = 0;
    if (LastWordBounds(T, i1, i2) > 0) BlankRangeC(i1, i2, T);
    LeftAdjust(T);
}

// 1-based, inclusive, and clamped to T. A reversed or fully outside range leaves T unchanged.
void BlankRangeC(int i1, int i2, std::string& T) {
    const int a = std::max(i1, 1), b = std::min(i2, len(T));
    if (a <= b) std::fill(T.begin() + (a - 1), T.begin() + b, ' ');
}

// Replaces the N-th word by New up to its last non-blank. For T "aa bb cc  " with N = 2 and New
// "xyz", the result is "aa xyz cc ". Returns true after a report when N is below 1 or T has fewer
// than N words.
bool ReplaceWordN_WithWord_(std::span<const int> Units, int N, std::string_view New, std::string& T) {
    int i1 = 0, i2 = 0;
    if (N > 0) TxtScan(N, T, i1, i2);
    if (N <= 0 || i2 < 1) {
        int counter = -1;  // no count on the error line
        WriteErrorN("110331.0301", Units, counter, 1, 1, "Fun.ReplaceWordN_WithWord_");
        int nw = 0;
        for (std::size_t k = 0; k < T.size(); ++k)
            if (T[k] != ' ' && (k == 0 || T[k - 1] == ' ')) ++nw;
        // At least one character is shown, so the range stays valid when T is blank.
        const std::string_view shown = sub(T, 1, std::max(last0(T), 1));
        for (const int u : Units) {
            core::write_line(u, "");
            core::write_line(u, " *** <>( 0 < Nr of words < Nr words in string) ***");
            core::write_line(u, "");
            core::write(u, "(a,i6)", "           Word Nr Requested =", N);
            core::write(u, "(a,i6)", "        Nr Words in string   =", nw);
            core::write(u, "(4a)", "                    String   = ", "\"", shown, "\"");
            core::write_line(u, "");
        }
        return true;
    }
    // The word at i1 becomes New up to its last non-blank; the rest of the text moves by the
    // difference and the text keeps its length.
    const std::string_view nw = sub(New, 1, last0(New));
    std::string out = T.substr(0, static_cast<std::size_t>(i1 - 1));
    out += nw;
    out += T.substr(static_cast<std::size_t>(i2));
    assign(T, out);
    return false;
}

}  // namespace zeview::strings
