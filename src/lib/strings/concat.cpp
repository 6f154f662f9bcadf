// concat.cpp: joining texts in fixed-length fields and appending words and integers to a
// line, with the overflow rule of each family.
#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

// CAT_C0 and its front ends take only the space as blank.
void CAT_C0(std::string& W1, std::string_view W2, int& L) {
    const int l2 = last_sp(W2);
    if (l2 == 0) return;
    const int l1 = last_sp(W1);
    if (l1 + l2 > len(W1)) {
        core::write_list(6, ">>> ERROR(080916.1401) in SUBROUTINE CAT_C0");
        core::write_list(6, " Length(", sub(W1, 1, l1), ") =", l1);
        core::write_list(6, " Length(", sub(W2, 1, l2), ") =", l2);
        core::write_list(6, " LEN(word1) =", len(W1));
        core::write_list(6, "  The sum of both lengths must be <= Length(word1)");
        stop_library_run();
    }
    W1.replace(static_cast<std::size_t>(l1), static_cast<std::size_t>(l2), W2.substr(0, static_cast<std::size_t>(l2)));
    L = l1 + l2;
}

void CatUnderC(std::string& W1, std::string_view W2, int& L) {
    CAT_C0(W1, "_", L);
    CAT_C0(W1, W2, L);
}

void CatUnderToC(std::string_view A, std::string_view B, std::string& Out, int& L) {
    assign(Out, A);
    CAT_C0(Out, "_", L);
    CAT_C0(Out, B, L);
}

void CatToC(std::string_view A, std::string_view B, std::string& Out, int& L) {
    assign(Out, A);
    CAT_C0(Out, B, L);
}

namespace {
// Internal write of the texts one after the other into Out (2A/A): false when they fit.
bool cat_into(std::string& Out, std::string_view A, std::string_view B) {
    std::fill(Out.begin(), Out.end(), ' ');
    if (A.size() + B.size() > Out.size()) return true;
    std::copy(A.begin(), A.end(), Out.begin());
    std::copy(B.begin(), B.end(), Out.begin() + static_cast<std::ptrdiff_t>(A.size()));
    return false;
}
}  // namespace

bool CatWrite2C(std::string_view A, std::string_view B, std::string& Out) { return cat_into(Out, A, B); }

bool CatWriteC(std::string_view A, std::string_view B, std::string& Out, int& i1, int& i2) {
    if (cat_into(Out, A, B)) return true;
    trimmed(Out, i1, i2);
    return false;
}

bool CAT_C3(std::span<const int> Units, std::string_view W1, std::string_view W2, std::string& Out, int& L) {
    const std::string_view a = trim0(W1), b = trim0(W2);
    L = len(a) + len(b);
    std::fill(Out.begin(), Out.end(), ' ');
    if (L == 0) return false;
    if (!cat_into(Out, a, b)) return false;
    for (const int u : Units) {
        core::write_line(u, "");
        core::error_line(u, ">>> Error(080325.1701) in Fun.CAT_C3:");
        core::write_line(u, "");
        if (!a.empty() && !b.empty()) {
            core::write_line(u, "");
            core::write(u, "(8a)", " *** Failure to cat ", "\"", a, "\"", " to ", "\"", b, "\"");
            core::write_line(u, "");
        }
        for (const std::string_view t : {a, b}) {
            if (t.empty()) continue;
            core::write_line(u, "");
            core::write(u, "(4a)", " *** Failure to copy ", "\"", t, "\" to WordCat");
            core::write_line(u, "");
        }
    }
    return true;
}

namespace {
// Start of an append: 1 on a blank line, else after the last non-blank and `gap` blanks.
int append_start(std::string_view Line, int gap) {
    const int l = last0(Line);
    return l == 0 ? 1 : l + 1 + gap;
}

// W(1:lw) into Line from s, after the room test on W's trimmed length: false on success.
bool append_word(std::string& Line, std::string_view W, int gap) {
    int fw = 0, lw = 0;
    trimmed(W, fw, lw);
    if (fw == 0) return false;
    const int s = append_start(Line, gap);
    if (len(Line) - s < lw - fw) return true;
    if (s + lw - 1 > len(Line)) return true;  // leading blanks of W that the room test did not count
    std::string tail(Line.size() - static_cast<std::size_t>(s - 1), ' ');
    std::copy_n(W.begin(), lw, tail.begin());
    Line.replace(static_cast<std::size_t>(s - 1), tail.size(), tail);
    return false;
}

// I in I8 form into the tail from s, moved to the tail's start: false on success.
bool append_int(std::string& Line, int I, int s) {
    if (s > len(Line)) return true;
    const std::size_t tail_len = Line.size() - static_cast<std::size_t>(s - 1);
    if (tail_len < 8) {
        std::fill(Line.begin() + (s - 1), Line.end(), ' ');
        return true;
    }
    std::string tail = core::fmt("(i8)", I);
    tail.resize(tail_len, ' ');
    LeftAdjust(tail);
    Line.replace(static_cast<std::size_t>(s - 1), tail_len, tail);
    return is_blank0(tail);
}
}  // namespace

bool CaseTxtC(std::string& Line, std::string_view W) { return append_word(Line, W, 1); }

bool AppendWordC(std::string& Line, std::string_view W, int& Status) {
    Status = append_word(Line, W, 0) ? 1 : 0;
    return true;
}

bool AppendAfterBlanksC(std::string& Line, int n, std::string_view W) {
    const long long s = std::max(1LL, static_cast<long long>(last0(Line)) + n + 1);
    if (s > len(Line)) return true;
    std::string tail(Line.size() - static_cast<std::size_t>(s - 1), ' ');
    assign(tail, W);
    Line.replace(static_cast<std::size_t>(s - 1), tail.size(), tail);
    return false;
}

bool NumTxtC(std::string& Line, int I) { return append_int(Line, I, append_start(Line, 1)); }
bool AppendIntC(std::string& Line, int I) { return append_int(Line, I, append_start(Line, 0)); }

bool AppendIntStatC(std::string& Line, int I, int& Status) {
    Status = AppendIntC(Line, I) ? 1 : 0;
    return true;
}

bool CopyNumTxtC(std::string_view Src, int I, std::string& Out) {
    assign(Out, Src);
    return NumTxtC(Out, I);
}

}  // namespace zeview::strings
