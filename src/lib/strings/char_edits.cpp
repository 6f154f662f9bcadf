// char_edits.cpp: edits of a text around one character (blank it, cut before or after it,
// split at it), shortened blank runs, the "!" comment line with a second mark, and the
// words of a text into an array.
#include <algorithm>
#include <cstdint>

#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {
// 1-based position of the first C(1:1) in T, 0 when none (or C empty).
int first_of(std::string_view C, std::string_view T) {
    if (C.empty()) return 0;
    const auto p = T.find(C[0]);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}
void blank(std::string& T, int a, int b) {
    for (int k = std::max(a, 1); k <= std::min(b, len(T)); ++k) T[static_cast<std::size_t>(k - 1)] = ' ';
}
int clamp_pos(std::int64_t j, int L) { return static_cast<int>(std::clamp<std::int64_t>(j, 1, std::max(L, 1))); }
}  // namespace

void BlankChrC(std::string_view C, std::string& Txt) {
    if (!C.empty()) std::replace(Txt.begin(), Txt.end(), C[0], ' ');
}

void BlankAfterChrC(std::string_view C, std::string& Txt) {
    const int i = first_of(C, Txt);
    if (i > 0) blank(Txt, i + 1, len(Txt));
}

void BlankFromChrC(std::string_view C, std::string& Txt, int N) {
    const int i = first_of(C, Txt);
    if (i > 0) blank(Txt, clamp_pos(static_cast<std::int64_t>(i) + N, len(Txt)), len(Txt));
}

void BlankToChrC(std::string_view C, std::string& Txt, int N) {
    const int i = first_of(C, Txt);
    if (i > 0) blank(Txt, 1, clamp_pos(static_cast<std::int64_t>(i) - N, len(Txt)));
}

// Drops the character of every pair "C " and keeps one C for a run of such pairs: the
// blank after a C goes (with a blank C, runs of blanks shrink to one); the end is blank-filled.
void DropBlankAfterChrC(std::string_view C, std::string& Txt) {
    if (C.empty()) return;
    const char c = C[0];
    const std::size_t L = Txt.size();
    const auto pair = [&](std::size_t i) { return i + 1 < L && Txt[i] == c && Txt[i + 1] == ' '; };
    std::string out;
    out.reserve(L);
    for (std::size_t i = 0; i < L;) {
        if (!pair(i)) {
            out += Txt[i++];
            continue;
        }
        if (!pair(i + 1)) {
            out += c;  // in place of the blank after the last pair of the run
            i += 2;
        } else {
            ++i;
        }
    }
    out.resize(L, ' ');
    Txt = out;
}

void LimitBlankRunsC(int& N, std::string& Txt) {
    if (N < 0) N = 0;
    const int L = len(Txt);
    int i = 1;
    while (i <= L) {
        if (Txt[static_cast<std::size_t>(i - 1)] != ' ') {
            ++i;
            continue;
        }
        int i2 = i;
        while (i2 < L && Txt[static_cast<std::size_t>(i2)] == ' ') ++i2;
        if (i2 >= L) break;  // a run at the end stays
        const int run = i2 - i + 1;
        if (run > N) {
            const std::string rest = Txt.substr(static_cast<std::size_t>(i2));
            for (int k = i + N; k <= L; ++k) {
                const int j = k - (i + N);
                Txt[static_cast<std::size_t>(k - 1)] = j < len(rest) ? rest[static_cast<std::size_t>(j)] : ' ';
            }
            i = i + N;
        } else {
            i = i2 + 1;
        }
    }
}

void SplitAtChrC(std::string_view Txt, std::string_view C, std::string& Left, std::string& Right, int& IErr) {
    IErr = 0;
    assign(Left, Txt);
    if (C.empty()) {
        std::fill(Right.begin(), Right.end(), ' ');
        return;
    }
    assign(Right, Txt);
    const int i = first_of(C, Txt);
    if (i == 0) {
        IErr = 1;
        return;
    }
    blank(Left, std::max(i - 1, 1), len(Left));
    blank(Right, 1, i + 1);
}

bool ScanCharsC(std::string& Txt, std::string_view C, bool lRemove, int& I1, int& I2) {
    I1 = I2 = 0;
    if (C.empty() || Txt.empty()) return false;
    I1 = first_sp(Txt);
    if (I1 == 0) return false;
    if (Txt[static_cast<std::size_t>(I1 - 1)] != '!') return false;
    for (int k = I1 + 1; k <= len(Txt); ++k)
        if (Txt[static_cast<std::size_t>(k - 1)] != ' ') {
            I2 = k;
            break;
        }
    if (I2 == 0) return false;
    const bool yes = Txt[static_cast<std::size_t>(I2 - 1)] == C[0];
    if (yes && lRemove) Txt[static_cast<std::size_t>(I1 - 1)] = Txt[static_cast<std::size_t>(I2 - 1)] = ' ';
    return yes;
}

void GetWords(std::string_view Txt, int I1, int MaxWords, int& NWords, std::span<std::string> Words) {
    NWords = 0;
    auto stop = [&](std::string_view head, const std::string& numbers, std::string_view cond) {
        for (const std::string_view t : {std::string_view(), std::string_view(" *** Error in subroutine \"GetWords\" *** "),
                                         std::string_view(), head, std::string_view()})
            core::write_line(6, t);
        core::write_line(6, numbers);
        core::write_line(6, "");
        core::write_line(6, cond);
        core::write_line(6, "");
        stop_library_run();
    };
    bool inside = false;
    int count = 0;
    // the array holds MaxWords words at most, and never more than it has
    const int cap = std::min<int>(MaxWords, static_cast<int>(Words.size()));
    for (int k = std::max(I1, 1); k <= len(Txt); ++k) {
        const char c = Txt[static_cast<std::size_t>(k - 1)];
        if (c == ' ') {
            inside = false;
            continue;
        }
        std::string* w = nullptr;
        if (!inside) {
            ++NWords;
            if (NWords > cap)
                stop("       ** Dimension exceeded  **        ",
                     core::fmt("(a,i6,a,i6)", "     nwords =", NWords, "   maxwords =", MaxWords),
                     "     nwords > maxwords");
            inside = true;
            count = 0;
            w = &Words[static_cast<std::size_t>(NWords - 1)];
            std::fill(w->begin(), w->end(), ' ');
        }
        w = &Words[static_cast<std::size_t>(NWords - 1)];
        ++count;
        if (count > len(*w))
            stop("       ** CHAR length exceeded  **      ",
                 core::fmt("(a,i6,a,i4,a,i4)", "       word # =", NWords, "        chr # =", count, "     word Len =",
                           len(*w)),
                 "        chr #  >  word Len");
        (*w)[static_cast<std::size_t>(count - 1)] = c;
    }
}

int MinI(int A, int B) { return std::min(A, B); }
int MaxI(int A, int B) { return std::max(A, B); }

}  // namespace zeview::strings
