// scanners.cpp: small position scanners with which the readers walk through a line.
#include <algorithm>

#include "core/text.hpp"

namespace zeview::core {

// Positions are 1-based. Returns the first non-blank position after p; at or past the end it
// returns p itself, and when only blanks follow it returns p + 1. In "ab  cd" from p = 2 it
// returns 5.
int NEXTNB(std::string_view str, int p) {
    const int len = static_cast<int>(str.size());
    if (p >= len) return p;
    for (int i = std::max(p + 1, 1); i <= len; ++i) {
        if (!is_blank_or_tab(str[i - 1])) return i;
    }
    return p + 1;
}

// Returns the last position of the word at p, never less than p. In "ab cd" from p = 1 the blank
// at 3 gives 2, and a blank at p gives p.
int WORDENDP(std::string_view str, int p) {
    const int len = static_cast<int>(str.size());
    for (int i = std::max(p, 1); i <= len; ++i) {
        if (is_blank_or_tab(str[i - 1])) return std::max(i - 1, p);
    }
    return std::max(len, p);
}

int NEXTWE(std::string_view str, int p) {
    if (p >= static_cast<int>(str.size())) return p;
    return WORDENDP(str, NEXTNB(str, p));
}

// Returns the 1-based start of the last match of sub, or 0 when sub is empty, longer than str or
// absent.
int LASTIDX(std::string_view str, std::string_view sub) {
    if (sub.empty() || sub.size() > str.size()) return 0;
    const auto k = str.rfind(sub);
    return k == std::string_view::npos ? 0 : static_cast<int>(k) + 1;
}

bool KEYVAL(std::string_view line, int& kb, int& ke, int& vb, int& ve) {
    const int len = static_cast<int>(line.size());
    auto significant = [&](int i) { return !is_blank_or_tab(line[i - 1]); };
    kb = 0;
    ke = 0;
    int i0 = 1;
    while (i0 <= len && !significant(i0)) ++i0;
    if (i0 > len) i0 = 1;
    int i1 = len;
    while (i1 >= 1 && !significant(i1)) --i1;
    if (i1 < 1) i1 = i0;
    vb = i0;
    ve = i1;

    const auto colon = line.find(':');
    const int kc = colon == std::string_view::npos ? 0 : static_cast<int>(colon) + 1;
    // A key needs two characters before the colon and text after it. In "  ab: 5" the colon at 5
    // gives key 3..4 and value 7; otherwise vb..ve keep the whole significant text.
    if (kc <= i0 + 1 || kc >= i1) return false;

    kb = i0;
    ke = kc - 1;
    while (ke > i0 && !significant(ke)) --ke;
    vb = kc + 1;
    while (vb <= len && !significant(vb)) ++vb;
    if (vb > len) vb = kc + 1;
    return true;
}

}  // namespace zeview::core
