// positions.cpp: one-pass position finders, text reversal and small integer, array and
// logical utilities.
#include <algorithm>
#include <limits>

#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

int FirstNonBlank(std::string_view T) { return first_sp(T); }
int LastNonBlank(std::string_view T) { return last0(T); }

// Only C's first character is sought. The result is its last 1-based place in T, or 0 when it is
// absent or either text is empty.
int LastIndexChar(std::string_view C, std::string_view T) {
    if (C.empty() || T.empty()) return 0;
    const std::size_t p = T.rfind(C[0]);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

// Counts only C's first character; an empty C gives 0.
int CountCharC(std::string_view C, std::string_view T) {
    if (C.empty()) return 0;
    return static_cast<int>(std::count(T.begin(), T.end(), C[0]));
}

// Returns the single character at T's first position as found by first_sp, or a blank with pos 0.
std::string FirstWordC(std::string_view T, int& pos) {
    pos = first_sp(T);
    return std::string(1, pos == 0 ? ' ' : T[pos - 1]);
}

std::string LastCharC(std::string_view T, int& pos) {
    pos = last_sp(T);
    return std::string(1, pos == 0 ? ' ' : T[pos - 1]);
}

std::string LastCharLowC(std::string_view T, int& pos) { return LowCaseCh(LastCharC(T, pos)); }

// Blanks count as content; only '\0' characters are skipped. A text of nothing but '\0' gives 0
// and 0 and returns false.
bool NonNulBounds(std::string_view T, int& i1, int& i2) {
    i1 = i2 = 0;
    for (int i = 1; i <= len(T); ++i) {
        if (T[i - 1] != '\0') {
            if (i1 == 0) i1 = i;
            i2 = i;
        }
    }
    return i1 > 0;
}

void TrimBoundsSp(std::string_view T, int& i1, int& i2) {
    i1 = first_sp(T);
    i2 = last_sp(T);
}

int TrimLenBounds(std::string_view T, int& i1, int& i2) {
    trimmed(T, i1, i2);
    return i1 == 0 ? 0 : i2 - i1 + 1;
}

// Always returns 1. i2 is at least 1, even for blank text.
int TrimLast1(std::string_view T, int& i2) {
    i2 = std::max(last_sp(T), 1);
    return 1;
}

int TrimFirstLast1(std::string_view T, int& i1) {
    i1 = std::max(first_sp(T), 1);
    return std::max(last_sp(T), 1);
}

int TrimBounds1(std::string_view T, int& i1, int& i2) {
    i1 = std::max(first_sp(T), 1);
    i2 = std::max(last_sp(T), 1);
    return i1;
}

// Any length is reversed; the 512-character work text was only where the text was held.
void ReverseC(std::string& T) {
    // A blank text is left unchanged, blanks included.
    if (is_blank0(T)) return;
    std::reverse(T.begin(), T.end());
}

void SwapI(int& a, int& b) { std::swap(a, b); }

// The sum is clamped to the 4-byte range.
int AddToI(int a, int& b) {
    // The sum is formed in 64 bits, so b = INT_MAX with a = 1 stays INT_MAX instead of wrapping.
    const long long s = static_cast<long long>(b) + a;
    b = static_cast<int>(std::clamp<long long>(s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return b;
}

void ScaleArrI(std::span<int> A, int s) {
    for (int& x : A) {
        // Each product is clamped the same way, so 2^30 scaled by 4 gives INT_MAX.
        const long long v = static_cast<long long>(x) * s;
        x = static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
}

void ScaleArrR8(std::span<double> A, double s) {
    for (double& x : A) x *= s;
}

// With L = 0, B becomes !A; with 1, B becomes B || A; with 2, B becomes B && A. Any other L stops
// the run, and the result is always a single blank.
std::string SpcL(int L, bool A, bool& B) {
    switch (L) {
    case 0: B = !A; break;
    case 1: B = B || A; break;
    case 2: B = B && A; break;
    default:
        HitErr(0, 6, "040401.1100", "Error in \"SpcL\":Option not recongnized");
        stop_library_run();
    }
    return " ";
}

}  // namespace zeview::strings
