// search.cpp: case-free equality, trimmed bounds, case-free and exact searches, counts of
// occurrences and the integer after a key.
#include <limits>

#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

bool StringsEQnc(std::string_view A, std::string_view B) {
    const bool a = !is_blank0(A), b = !is_blank0(B);
    if (!a) return !b;
    if (!b) return false;
    for (int i = 1; i <= len(A); ++i) {
        if (i <= len(B)) {
            if (lower(A[i - 1]) != lower(B[i - 1])) return false;
        } else if (A[i - 1] != ' ') {
            return false;
        }
    }
    if (len(A) >= len(B)) return true;
    return is_blank0(B.substr(A.size()));
}

bool TrimBounds(std::string_view T, int& i1, int& i2) {
    trimmed(T, i1, i2);
    if (i1 == 0) {
        i1 = i2 = 1;
        return true;
    }
    return false;
}

bool TrimC512(std::string_view W, std::string_view T, int& pos) {
    const std::string w = LowCaseF(W), t = LowCaseF(T);
    const int lw = last0(w), lt = last0(t);
    pos = 0;
    for (int i = 1; i <= lt - lw + 1; ++i) {
        if (t.compare(static_cast<std::size_t>(i - 1), static_cast<std::size_t>(lw), w, 0,
                      static_cast<std::size_t>(lw)) == 0) {
            pos = i;
            return true;
        }
    }
    return false;
}

// An exact search of W(1:l1) in the text, over its part up to its last non-blank.
static int exact_index(std::string_view W, int l1, std::string_view T) {
    const int lt = last0(T);
    for (int j = 1; j <= lt - l1 + 1; ++j)
        if (T.substr(static_cast<std::size_t>(j - 1), static_cast<std::size_t>(l1)) == W.substr(0, static_cast<std::size_t>(l1)))
            return j;
    return 0;
}

bool IndexNthC(bool Exact, int N, std::string_view W, std::string_view T, int& pos) {
    pos = 0;
    int f1 = 0, l1 = 0;
    trimmed(W, f1, l1);
    if (f1 == 0) return false;
    const int l2 = last0(T);
    if (l2 == 0 || N < 1) return false;
    const int d = l1 - f1;
    int start = 1;
    for (int k = 1;; ++k) {
        int j = 0;
        const std::string_view rest = T.substr(static_cast<std::size_t>(start - 1));
        if (Exact) {
            j = exact_index(W, l1, rest);
        } else {
            TrimC512(W, rest, j);
        }
        if (j > 0 && k == N) {
            pos = start + j - 1;
            return true;
        }
        // After a miss every further try misses too and the answer is false: stop at once,
        // so a large N never turns into as many empty searches.
        if (j == 0) return false;
        start = start + j + d;
        if (start > l2 || k + 1 > N) return false;
    }
}

int CountSubstrC(std::string_view S, std::string_view T) {
    if (S.empty() || S.size() > T.size()) return 0;
    int n = 0;
    for (std::size_t i = 0; i + S.size() <= T.size(); ++i)
        if (T.compare(i, S.size(), S) == 0) ++n;
    return n;
}

int CountSubstrTrimC(std::string_view S, std::string_view T) {
    const std::string_view s = trim0(S);
    return s.empty() ? 0 : CountSubstrC(s, T);
}

int IntAfterKeyC(std::string_view K, std::string_view T, int& i1, int& i2) {
    i1 = i2 = 0;
    const int lt = last0(T), lk = last0(K);
    int p = 0;
    for (int q = 1; q <= lt - lk + 1; ++q) {
        if (T.substr(static_cast<std::size_t>(q - 1), static_cast<std::size_t>(lk)) == K.substr(0, static_cast<std::size_t>(lk))) {
            p = q;
            break;
        }
    }
    if (p == 0) return 0;
    i1 = p + len(K);
    for (int j = i1; j <= len(T) && is_digit(T[j - 1]); ++j) i2 = j;
    if (i2 == 0) return 0;
    // More digits than the ten-column field, or a value past the 4-byte range, is no
    // integer of this field: 0, never a value of some of its digits.
    if (i2 - i1 + 1 > 10) return 0;
    long long v = 0;
    for (int j = i1; j <= i2; ++j) v = v * 10 + (T[j - 1] - '0');
    return v > std::numeric_limits<int>::max() ? 0 : static_cast<int>(v);
}

bool IsDigitC_b(std::string_view C) { return !C.empty() && is_digit(C[0]); }

}  // namespace zeview::strings
