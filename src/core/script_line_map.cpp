// script_line_map.cpp: ScriptLineMap and ScriptLinesBetween, the places in the user's files
// of the lines that the script passes write.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>

#include "core/fio.hpp"
#include "core/script.hpp"

namespace zeview::core {

ScriptLineOrigin ScriptLineMap::at(long long k) const {
    if (k >= 1 && k <= static_cast<long long>(lines.size())) return lines[static_cast<std::size_t>(k - 1)];
    // A line past the map, or k below 1, falls back to line k of the script itself, clamped to
    // 1..INT_MAX so the cast cannot overflow.
    return {0, static_cast<int>(std::clamp<long long>(k, 1, 2147483647LL))};
}

std::string_view ScriptLineMap::file_name(const ScriptLineOrigin& o) const {
    // File numbers are 1-based indices into files; 0 and any number outside them give an empty
    // name.
    if (o.file < 1 || static_cast<std::size_t>(o.file) > files.size()) return {};
    return files[static_cast<std::size_t>(o.file - 1)];
}

std::pair<int, int> ScriptLineMap::value_text_at(long long k, int p) const {
    const auto it = value_texts.find(k);
    if (it == value_texts.end()) return {0, 0};
    for (const auto& t : it->second) {
        if (t.first <= p && p <= t.second) return t;
    }
    return {0, 0};
}

long long ScriptLinesBetween(int unit, long long from, long long to) {
    const int fd = file_descriptor(unit);
    long long lines = 0;
    std::array<char, 4096> buf{};
    // Counts newline bytes in [from, to) with pread, which reads at an offset without moving the
    // unit's position. A negative from starts at 0, and a missing descriptor gives 0. A read that
    // fails or returns nothing ends the count.
    for (long long off = std::max(from, 0LL); fd >= 0 && off < to;) {
        const auto want = static_cast<std::size_t>(std::min(static_cast<long long>(buf.size()), to - off));
        const ssize_t got = ::pread(fd, buf.data(), want, static_cast<off_t>(off));
        if (got <= 0) break;
        lines += std::count(buf.data(), buf.data() + got, '\n');
        off += got;
    }
    return lines;
}

}  // namespace zeview::core
