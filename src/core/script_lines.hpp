// script_lines.hpp: fixed line buffers of the scratch copies and the script passes.
// Not for use outside src/core.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/fio.hpp"
#include "core/text.hpp"

namespace zeview::core::detail {

// Reads one record into `line`, cut to `maxlen` characters: the rest of a longer line
// is lost, as in a buffer of that size. Returns the I/O status.
inline int read_cut(int unit, std::string& line, std::size_t maxlen) {
    const int ios = read_line(unit, line);
    if (ios == IO_OK && line.size() > maxlen) line.resize(maxlen);
    return ios;
}

// Character at 1-based position p; a blank outside the text, as in a blank-padded buffer.
inline char at(std::string_view s, int p) {
    return (p >= 1 && static_cast<std::size_t>(p) <= s.size()) ? s[p - 1] : ' ';
}

// Positions p..q (1-based, inclusive) of s; empty when q < p, cut at the end of s.
inline std::string_view part(std::string_view s, int p, int q) {
    if (p < 1) p = 1;
    if (q < p || static_cast<std::size_t>(p) > s.size()) return {};
    const std::size_t end = std::min(static_cast<std::size_t>(q), s.size());
    return s.substr(p - 1, end - (p - 1));
}

// 1-based position of the first `c` in s at or after p, 0 when absent.
inline int find(std::string_view s, char c, int p = 1) {
    if (p < 1) p = 1;
    if (static_cast<std::size_t>(p) > s.size()) return 0;
    const std::size_t k = s.find(c, p - 1);
    return k == std::string_view::npos ? 0 : static_cast<int>(k) + 1;
}
inline int find(std::string_view s, std::string_view sub) {
    const std::size_t k = s.find(sub);
    return k == std::string_view::npos ? 0 : static_cast<int>(k) + 1;
}

inline bool blank(std::string_view s) {
    return s.find_first_not_of(' ') == std::string_view::npos;
}

// One record holding `s` without trailing blanks, tabs and carriage returns.
inline int put(int unit, std::string_view s) { return write_line(unit, significant(s)); }

inline int open_scratch(int unit) {
    OpenRequest how;
    how.status = FileStatus::Scratch;
    return open(unit, how);
}

}  // namespace zeview::core::detail
