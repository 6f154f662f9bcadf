// lists.cpp: lookups in lists of texts, distinctness of a list, of two lists and of the
// words of a line, and the word scan TxtScan.
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {
constexpr int kScanLen = 512;  // TxtScan sees the first 512 characters

template <class Test>
bool first_index(std::span<const std::string> List, int& i, Test test) {
    for (std::size_t k = 0; k < List.size(); ++k) {
        i = static_cast<int>(k) + 1;
        if (test(List[k])) return true;
    }
    i = 0;
    return false;
}

bool all_ne(TextEq Fn, std::span<const std::string> List, int& i, int& j) {
    const int n = static_cast<int>(List.size());
    for (i = 1; i <= n; ++i)
        for (j = i + 1; j <= n; ++j)
            if (Fn(List[static_cast<std::size_t>(i - 1)], List[static_cast<std::size_t>(j - 1)])) return false;
    i = j = 0;
    return true;
}

bool lists_ne(TextEq Eq, std::span<const std::string> A, std::span<const std::string> B, int& i, int& j) {
    const int n = static_cast<int>(std::min(A.size(), B.size()));
    const auto a = [&](int k) -> const std::string& { return A[static_cast<std::size_t>(k - 1)]; };
    const auto b = [&](int k) -> const std::string& { return B[static_cast<std::size_t>(k - 1)]; };
    if (n < 1) {
        i = j = 0;
        return false;
    }
    if (n == 1) {
        i = j = 1;
        return !Eq(a(1), b(1));
    }
    bool diagonal_differs = false;
    for (int k = 1; k <= n && !diagonal_differs; ++k) diagonal_differs = !Eq(a(k), b(k));
    for (i = 1; i <= n; ++i) {
        for (j = i; j <= n; ++j) {
            if (j == i && !diagonal_differs) continue;
            if (Eq(a(i), b(j))) return false;
        }
    }
    i = j = 0;
    return true;
}

int count_words(std::string_view T) {
    int n = 0;
    for (std::size_t k = 0; k < T.size(); ++k)
        if (T[k] != ' ' && (k == 0 || T[k - 1] == ' ')) ++n;
    return n;
}
}  // namespace

bool IndexInListC(std::string_view A, std::span<const std::string> List, int& i) {
    return first_index(List, i, [&](const std::string& e) { return StringsEQ(A, e); });
}
bool IndexInListCnc(std::string_view A, std::span<const std::string> List, int& i) {
    return first_index(List, i, [&](const std::string& e) { return StringsEQnc(A, e); });
}
bool IndexInListFn(TextEq Fn, std::string_view A, std::span<const std::string> List, int& i) {
    return first_index(List, i, [&](const std::string& e) { return Fn(A, e); });
}
bool IndexNE(std::string_view A, std::span<const std::string> List, int& i) {
    return first_index(List, i, [&](const std::string& e) { return StringsNE(A, e); });
}
bool IndexNEcns(std::string_view A, std::span<const std::string> List, int& i) {
    return first_index(List, i, [&](const std::string& e) { return StringsNEcns(A, e); });
}
bool AllStringsEQ(std::string_view A, std::span<const std::string> List) {
    int i = 0;
    return !IndexNE(A, List, i);
}
bool AllStringsEQcns(std::string_view A, std::span<const std::string> List) {
    int i = 0;
    return !IndexNEcns(A, List, i);
}

bool AllStringsAreNE(std::span<const std::string> List, int& i, int& j) { return all_ne(StringsEQ, List, i, j); }
bool AllStringsAreNEnc(std::span<const std::string> List, int& i, int& j) { return all_ne(StringsEQnc, List, i, j); }
bool AllStringsAreNEFn(TextEq Fn, std::span<const std::string> List, int& i, int& j) { return all_ne(Fn, List, i, j); }

bool ListsAreNE(std::span<const std::string> ListA, std::span<const std::string> ListB, int& i, int& j) {
    return lists_ne(StringsEQ, ListA, ListB, i, j);
}
bool ListsAreNEnc(std::span<const std::string> ListA, std::span<const std::string> ListB, int& i, int& j) {
    return lists_ne(StringsEQnc, ListA, ListB, i, j);
}
bool ListsAreNEFn(TextEq Fn, std::span<const std::string> ListA, std::span<const std::string> ListB, int& i,
                  int& j) {
    return lists_ne(Fn, ListA, ListB, i, j);
}

namespace {
// Bounds of word k (k < 0: counted from the end) of the whole of T; 0, 0 when none.
void word_bounds(int k, std::string_view T, int& iFirst, int& iLast) {
    iFirst = iLast = 0;
    const int nw = count_words(T);
    if (k == 0 || k > nw || k < -nw) return;
    const int want = k > 0 ? k : nw + k + 1;  // word -k from the end is word nw+k+1 from the start
    int seen = 0;
    for (int p = 1; p <= len(T); ++p) {
        if (T[p - 1] != ' ' && (p == 1 || T[p - 2] == ' ') && ++seen == want) {
            iFirst = iLast = p;
            while (iLast < len(T) && T[iLast] != ' ') ++iLast;
            return;
        }
    }
}
}  // namespace

// Words are runs of non-spaces in the first 512 characters; k < 0 counts from the end. Only
// the space separates them here; the core's word scanners (NEXTWE, WORDENDP) take the tab too.
void TxtScan(int k, std::string_view T, int& iFirst, int& iLast) {
    word_bounds(k, T.substr(0, std::min<std::size_t>(T.size(), kScanLen)), iFirst, iLast);
}

bool TxtScanIsZero(int k, std::string_view T, int& iFirst, int& iLast) {
    TxtScan(k, T, iFirst, iLast);
    return iLast == 0;
}

// The words are counted and bounded over the whole text, so a word past position 512 is
// compared like any other instead of ending the run for want of bounds.
bool AllStringsAreNEstr(TextEq Fn, std::string_view T, int& nw, int& i, int& j, int& i1, int& i2, int& j1,
                        int& j2) {
    nw = i = j = i1 = i2 = j1 = j2 = 0;
    if (T.empty()) return true;
    nw = count_words(T);
    if (nw == 0) return true;
    for (i = 1; i <= nw; ++i) {
        word_bounds(i, T, i1, i2);
        for (j = i + 1; j <= nw; ++j) {
            word_bounds(j, T, j1, j2);
            if (Fn(sub(T, i1, i2), sub(T, j1, j2))) return false;
        }
    }
    i = j = i1 = i2 = j1 = j2 = 0;
    return true;
}

bool AllWordsAreNE(std::string_view T, int& nw, int& i, int& j, int& i1, int& i2, int& j1, int& j2) {
    return AllStringsAreNEstr(StringsEQ, T, nw, i, j, i1, i2, j1, j2);
}
bool AllWordsAreNEnc(std::string_view T, int& nw, int& i, int& j, int& i1, int& i2, int& j1, int& j2) {
    return AllStringsAreNEstr(StringsEQnc, T, nw, i, j, i1, i2, j1, j2);
}

}  // namespace zeview::strings
