// wildcards.cpp: the flexible wildcard (any run, forward scan without backtracking), the
// strict wildcard (exactly one character, in either text), and list searches on them.
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

// W stands for any run of characters, including none. Matching scans forward and takes the first
// place in S where the next pattern character occurs, without backtracking: "a*c" against "abcbc"
// binds the first c and fails. An empty Wild falls back to the plain comparisons.
bool StringsEQ_WC_FLEX(std::string_view Wild, bool NoCase, std::string_view P, std::string_view S) {
    if (Wild.empty()) return NoCase ? StringsEQnc(P, S) : StringsEQ(P, S);
    const char W = Wild[0];
    if (P.empty()) return S.empty();
    if (S.empty()) return false;
    int ia = 0, ja = 0, ib = 0, jb = 0;
    trimmed(P, ia, ja);
    trimmed(S, ib, jb);
    if (ia == 0) return false;
    // A blank S matches only when P's first raw character is W.
    if (ib == 0) return P[0] == W;
    const auto at = [NoCase](std::string_view t, int k) { return NoCase ? lower(t[k - 1]) : t[k - 1]; };
    int i = ia, j = ib;
    // Each pass moves i or j forward, and both stop at their ends: the loop is bounded.
    for (;;) {
        char ca = at(P, i), cb = at(S, j);
        if (ca != cb) {
            if (ca != W) return false;
            while (i < ja && P[i - 1] == W) ++i;
            ca = at(P, i);
            while (j < jb && ca != cb) {
                ++j;
                cb = at(S, j);
            }
            // When the next character is not found in S, the match stands only if the pattern has
            // reached a trailing W.
            if (ca != cb) return ca == W;
        }
        if (i == ja && j == jb) return true;
        if (i == ja) return false;
        if (j == jb) return P[i] == W;  // P(i+1)
        ++i;
        ++j;
    }
}

// W matches exactly one character, in either text, after both are trimmed. The surplus tail of the
// longer text must be all W: "ab?" matches both "abc" and "ab". Two empty texts match; one empty
// text does not.
bool StringsEQ_WC_Strict(std::string_view Wild, bool NoCase, std::string_view P, std::string_view S) {
    const bool wild = !Wild.empty();
    const char W = wild ? Wild[0] : '\0';
    if (P.empty() && S.empty()) return true;
    if (P.empty() || S.empty()) return false;
    const std::string_view a = trim0(P), b = trim0(S);
    if (a.empty() || b.empty()) return a.empty() && b.empty();
    const std::size_t m = std::min(a.size(), b.size());
    for (std::size_t k = 0; k < m; ++k) {
        const char ca = NoCase ? lower(a[k]) : a[k], cb = NoCase ? lower(b[k]) : b[k];
        if (ca != cb && !(wild && (ca == W || cb == W))) return false;
    }
    const std::string_view longer = a.size() > b.size() ? a : b;
    for (std::size_t k = m; k < longer.size(); ++k)
        if (!wild || longer[k] != W) return false;
    return true;
}

bool StringsEQ_WC(std::string_view WildS, std::string_view WildF, bool NoCase, std::string_view P,
                  std::string_view S) {
    return StringsEQ_WC_Strict(WildS, NoCase, P, S) || StringsEQ_WC_FLEX(WildF, NoCase, P, S);
}

namespace {
// Stores the 1-based index of the first entry accepted by match, or 0 when none is.
template <class Match>
bool first_match(std::span<const std::string> List, int& i, Match match) {
    for (std::size_t k = 0; k < List.size(); ++k) {
        if (match(List[k])) {
            i = static_cast<int>(k) + 1;
            return true;
        }
    }
    i = 0;
    return false;
}
}  // namespace

bool IndexInList_WC_Strict(std::string_view Wild, bool NoCase, std::string_view P,
                           std::span<const std::string> List, int& i) {
    return first_match(List, i, [&](const std::string& e) { return StringsEQ_WC_Strict(Wild, NoCase, P, e); });
}

bool IndexInList_WC_FLEX(std::string_view Wild, bool NoCase, std::string_view P,
                         std::span<const std::string> List, int& i) {
    return first_match(List, i, [&](const std::string& e) { return StringsEQ_WC_FLEX(Wild, NoCase, P, e); });
}

bool IndexInList_WC(std::string_view WildS, std::string_view WildF, bool NoCase, std::string_view P,
                    std::span<const std::string> List, int& i) {
    return first_match(List, i, [&](const std::string& e) { return StringsEQ_WC(WildS, WildF, NoCase, P, e); });
}

// Fills Idx with the 1-based indices of matching entries, at most Idx.size() of them, and reports
// whether any were found.
bool CountWCMatches(std::string_view WildS, std::string_view WildF, bool NoCase, std::string_view P,
                    std::span<const std::string> List, std::span<int> Idx, int& nIdx) {
    nIdx = 0;
    std::size_t k = 0;
    while (k < List.size() && static_cast<std::size_t>(nIdx) < Idx.size()) {
        const std::span<const std::string> rest = List.subspan(k);
        int p = 0;
        if (!IndexInList_WC_Strict(WildS, NoCase, P, rest, p) && !IndexInList_WC_FLEX(WildF, NoCase, P, rest, p))
            break;
        // p is relative to rest, so adding it gives the entry's 1-based index and also the 0-based
        // start of the next search.
        k += static_cast<std::size_t>(p);
        Idx[static_cast<std::size_t>(nIdx++)] = static_cast<int>(k);
    }
    return nIdx > 0;
}

}  // namespace zeview::strings
