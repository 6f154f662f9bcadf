// text_edits.cpp: finding a text in another and the in-place edits driven by a matcher:
// replacing, blanking or removing every occurrence (or the word it begins), squeezing out
// blanks. A text keeps its declared length; what an insertion pushes past its end is lost.
#include <algorithm>

#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {
bool find_at(std::string_view part, std::string_view txt, int& Pos) {
    Pos = 0;
    const auto p = txt.find(part);
    if (p == std::string_view::npos) return false;
    Pos = static_cast<int>(p) + 1;
    return true;
}
// T(a:b) = S, S cut or blank-filled; a..b within T
void put(std::string& T, int a, int b, std::string_view S) {
    if (b < a) return;
    for (int k = a; k <= b; ++k) {
        const auto j = static_cast<std::size_t>(k - a);
        T[static_cast<std::size_t>(k - 1)] = j < S.size() ? S[j] : ' ';
    }
}
// The length of the word at pos: up to the end of the first run of non-blanks at or after pos.
int word_len(std::string_view T, int pos) {
    int k = pos;
    while (k <= len(T) && T[static_cast<std::size_t>(k - 1)] == ' ') ++k;
    if (k > len(T)) return 0;
    while (k <= len(T) && T[static_cast<std::size_t>(k - 1)] != ' ') ++k;
    return k - pos;
}
}  // namespace

bool IsTxt_InString(std::string_view A, std::string_view B, int& Pos) {
    return find_at(A.substr(0, static_cast<std::size_t>(last0(A))), B.substr(0, static_cast<std::size_t>(last0(B))), Pos);
}
bool IsTxt_InString_b(std::string_view A, std::string_view B, int& Pos) { return IsTxt_InString(A, B, Pos); }
bool IsTxt_InStringFull(std::string_view Part, std::string_view Txt, int& Pos) {
    return find_at(Part.substr(0, static_cast<std::size_t>(last0(Part))), Txt, Pos);
}

void SqueezeBlanksC(std::string& Txt) {
    const std::size_t L = Txt.size();
    std::erase(Txt, ' ');
    Txt.resize(L, ' ');
}

bool IsBlankC(std::string_view Txt, int& First, int& Last) {
    trimmed(Txt, First, Last);
    return First == 0;
}

void ReplChr(std::string_view cOld, std::string_view cNew, std::string& Txt) {
    if (cOld.empty() || cNew.empty()) return;
    std::replace(Txt.begin(), Txt.end(), cOld[0], cNew[0]);
}

void ReplaceTxtC_f(Matcher Match, bool lOnce, std::string_view Old, std::string_view New, std::string& Txt) {
    if (is_blank0(Txt)) return;
    const int L = len(Txt), lo = last0(Old), ln = last0(New);
    // A blank Old is found at every position: replacing all of them would never end.
    if (!lOnce && lo == 0) return;
    int s = 1;
    for (int pass = 0; pass <= L && s <= L; ++pass) {
        int p = 0;
        if (!Match(Old, std::string_view(Txt).substr(static_cast<std::size_t>(s - 1)), p) || p < 1) return;
        // e: the first position after the new text (L + 1 when it reaches the end)
        const int a = s + p - 1, e = std::min(a + ln, L + 1);
        if (a + lo > L) {
            if (ln < lo) put(Txt, e, L, "");
        } else {
            const std::string tail = Txt.substr(static_cast<std::size_t>(a + lo - 1));
            put(Txt, e, L, tail);
        }
        put(Txt, a, e - 1, New.substr(0, static_cast<std::size_t>(e - a)));
        // A New that ran into the end leaves nothing behind it to search.
        if (lOnce || a + ln > L) return;
        s = e;
    }
}

void ReplaceTxtC(bool lOnce, std::string_view Old, std::string_view New, std::string& Txt) {
    ReplaceTxtC_f(IsTxt_InString, lOnce, Old, New, Txt);
}
void ReplaceTxtAllC(std::string_view Old, std::string_view New, std::string& Txt) { ReplaceTxtC(false, Old, New, Txt); }
void ReplaceTxtOnceC(std::string_view Old, std::string_view New, std::string& Txt) { ReplaceTxtC(true, Old, New, Txt); }
void ReplaceTxtAllFn(Matcher Match, std::string_view Old, std::string_view New, std::string& Txt) {
    ReplaceTxtC_f(Match, false, Old, New, Txt);
}
void ReplaceTxtLowC(std::string_view Old, std::string_view New, std::string& Txt) {
    std::string o = fitted(Old, 2000), n = fitted(New, 2000);
    LowCase(o);
    LowCase(n);
    ReplaceTxtAllFn(TrimC512, o, n, Txt);
}

void ReplaceTxtOnceNC(std::string_view Old, std::string_view New, std::string& Txt) {
    constexpr int kWork = 2000;
    std::string t = fitted(Txt, kWork), o = fitted(Old, kWork);
    LowCase(t);
    LowCase(o);
    int p = 0;
    if (IsTxt_InString(o, t, p)) {
        // the occurrence found without regard to case is the one the exact search then finds
        const int e = std::min(p + len(Old) - 1, len(Txt));
        for (int k = p; k <= e; ++k) Txt[static_cast<std::size_t>(k - 1)] = lower(Txt[static_cast<std::size_t>(k - 1)]);
    }
    o.resize(std::min(Old.size(), o.size()));
    ReplaceTxtC_f(IsTxt_InString, true, o, New, Txt);
}

namespace {
template <class Edit>
void each_occurrence(Matcher Match, std::string_view Part, std::string& Txt, Edit edit) {
    if (last0(Part) == 0 || Txt.empty() || is_blank0(Txt)) return;
    const int lt = last0(Txt);
    for (int k = 1; k <= lt; ++k) {
        int pos = 0;
        if (!Match(Part, Txt, pos) || pos < 1) return;
        edit(pos);
    }
}
}  // namespace

void BlankPartC_f(Matcher Match, std::string_view Part, std::string& Txt) {
    const int lp = last0(Part);
    each_occurrence(Match, Part, Txt, [&](int pos) { put(Txt, pos, std::min(pos + lp - 1, len(Txt)), ""); });
}
void BlankPartExactC(std::string_view Part, std::string& Txt) { BlankPartC_f(IsTxt_InString, Part, Txt); }
void BlankPartNoCaseC(std::string_view Part, std::string& Txt) { BlankPartC_f(TrimC512, Part, Txt); }

void BlankWordC_f(Matcher Match, std::string_view Part, std::string& Txt) {
    each_occurrence(Match, Part, Txt, [&](int pos) { put(Txt, pos, pos + word_len(Txt, pos) - 1, ""); });
}
void BlankWordExactC(std::string_view Part, std::string& Txt) { BlankWordC_f(IsTxt_InString, Part, Txt); }

namespace {
// Removes `cut(pos)` characters at every occurrence, closing up; the bound shrinks by lp.
template <class Cut>
void remove_each(Matcher Match, std::string_view Part, std::string& Txt, Cut cut) {
    const int lp = last0(Part);
    if (lp == 0 || Txt.empty() || is_blank0(Txt)) return;
    int lt = last0(Txt);
    for (int k = 1; k <= lt; ++k) {
        int pos = 0;
        if (!Match(Part, Txt, pos) || pos < 1) return;
        if (pos <= lt) {
            const int w = cut(pos);
            const std::string from = pos + w <= len(Txt) ? Txt.substr(static_cast<std::size_t>(pos + w - 1)) : "";
            put(Txt, pos, lt, from);
        }
        lt -= lp;
    }
}
}  // namespace

void TrimPartC_f(Matcher Match, std::string_view Part, std::string& Txt) {
    const int lp = last0(Part);
    remove_each(Match, Part, Txt, [lp](int) { return lp; });
}
void TrimPartExactC(std::string_view Part, std::string& Txt) { TrimPartC_f(IsTxt_InString_b, Part, Txt); }
void TrimPartC(std::string_view Part, std::string& Txt) { TrimPartC_f(TrimC512, Part, Txt); }

void TrimWordC_f(Matcher Match, std::string_view Part, std::string& Txt) {
    remove_each(Match, Part, Txt, [&Txt](int pos) { return word_len(Txt, pos); });
}
void TrimWordExactC(std::string_view Part, std::string& Txt) { TrimWordC_f(IsTxt_InString_b, Part, Txt); }
void TrimWordNoCaseC(std::string_view Part, std::string& Txt) { TrimWordC_f(TrimC512, Part, Txt); }

void PurgeTxtIfInC(std::string_view A, std::string_view B, std::string& C) {
    // a blank A is in every text: removing it would never end
    if (is_blank0(C) || A.empty() || last0(A) == 0) return;
    int pos = 0;
    if (!IsTxt_InString(A, B, pos)) return;
    for (int pass = 0; pass <= len(C) && IsTxt_InString(A, C, pos); ++pass) ReplaceTxtC_f(IsTxt_InString, true, A, "", C);
}

}  // namespace zeview::strings
