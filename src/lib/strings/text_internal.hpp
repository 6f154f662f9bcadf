// text_internal.hpp: the library's private helpers for fixed-length texts (blank tests,
// trimmed bounds, the assignment rule), shared by its own files only.
#pragma once
#ifndef ZEVIEW_SEES_STRINGS
#error "text_internal.hpp belongs to zeview_strings, which this library does not link"
#endif

#include <algorithm>
#include <string>
#include <string_view>

#include "core/fio.hpp"

namespace zeview::strings::detail {

// Blank for trimming: the space or NUL.
inline bool blank0(char c) { return c == ' ' || c == '\0'; }
inline char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
inline int len(std::string_view s) { return static_cast<int>(s.size()); }

// First and last positions (1-based) of a character that is neither space nor NUL; 0, 0 when none.
inline void trimmed(std::string_view s, int& f, int& l) {
    f = l = 0;
    for (int i = 1; i <= len(s); ++i)
        if (!blank0(s[i - 1])) { f = i; break; }
    if (f == 0) return;
    for (int i = len(s); i >= f; --i)
        if (!blank0(s[i - 1])) { l = i; break; }
}
inline bool is_blank0(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return blank0(c); });
}
// The trimmed part (empty for a blank text).
inline std::string_view trim0(std::string_view s) {
    int f = 0, l = 0;
    trimmed(s, f, l);
    return f == 0 ? std::string_view{} : s.substr(static_cast<std::size_t>(f - 1), static_cast<std::size_t>(l - f + 1));
}
// Last position holding neither space nor NUL; 0 when none.
inline int last0(std::string_view s) {
    for (int i = len(s); i >= 1; --i)
        if (!blank0(s[i - 1])) return i;
    return 0;
}
// Last non-space position; 0 when none.
inline int last_sp(std::string_view s) {
    for (int i = len(s); i >= 1; --i)
        if (s[i - 1] != ' ') return i;
    return 0;
}
inline int first_sp(std::string_view s) {
    for (int i = 1; i <= len(s); ++i)
        if (s[i - 1] != ' ') return i;
    return 0;
}
// The assignment rule: D keeps its length, takes S cut or blank-filled.
inline void assign(std::string& D, std::string_view S) {
    const std::size_t m = std::min(D.size(), S.size());
    std::copy_n(S.begin(), m, D.begin());
    std::fill(D.begin() + static_cast<std::ptrdiff_t>(m), D.end(), ' ');
}
// S cut or blank-filled to n characters.
inline std::string fitted(std::string_view S, int n) {
    std::string d(static_cast<std::size_t>(std::max(n, 0)), ' ');
    assign(d, S);
    return d;
}
// T(a:b) as a view, 1-based inclusive; empty when b < a.
inline std::string_view sub(std::string_view T, int a, int b) {
    if (b < a) return {};
    return T.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1));
}

// N empty lines on UNIT.
inline void empty_lines(int unit, int n) {
    for (int k = 0; k < n; ++k) core::write_line(unit, "");
}
// The trimmed text in double quotes, as the reports quote names.
inline std::string dq(std::string_view t) { return "\"" + std::string(trim0(t)) + "\""; }

}  // namespace zeview::strings::detail
