// helpers.cpp: the grid library's text helpers and the reading of value records.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>

#include "core/fio.hpp"
#include "lib/grid/grid_internal.hpp"

namespace zeview::grid::detail {

// Splits on blanks only, so runs of blanks and blanks at either end make no empty words. For
// example, "  a  b " gives {"a", "b"}.
std::vector<std::string> words_of(std::string_view s) {
    std::vector<std::string> w;
    std::size_t p = 0;
    while ((p = s.find_first_not_of(' ', p)) != std::string_view::npos) {
        const auto e = std::min(s.find(' ', p), s.size());
        w.emplace_back(s.substr(p, e - p));
        p = e;
    }
    return w;
}

std::string lower(std::string_view s) {
    std::string r(s);
    // The cast to unsigned char keeps bytes above 127 valid input for std::tolower.
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

std::string_view trim(std::string_view s) {
    // Strips blanks and NUL characters from both ends. The explicit length 2 is needed because a
    // plain literal would end at its NUL. Empty or all-blank input gives an empty view.
    const auto b = s.find_first_not_of(std::string_view(" \0", 2));
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(std::string_view(" \0", 2));
    return s.substr(b, e - b + 1);
}

bool blank(std::string_view s) {
    return trim(s).empty();
}

bool starts(std::string_view s, std::string_view head) {
    // substr clamps its length, so a string shorter than head compares unequal instead of
    // throwing.
    return s.substr(0, head.size()) == head;
}

float to_float(double x) {
    constexpr double big = std::numeric_limits<float>::max();
    // Values beyond the float range become infinities rather than an out-of-range conversion. NaN
    // fails both tests and converts as NaN.
    if (x > big) return std::numeric_limits<float>::infinity();
    if (x < -big) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(x);
}

// Any size below 1 gives 0. The product is taken in double and saturates at 2^60, so {2^31, 2^31}
// gives 2^60 instead of overflowing.
long long product(std::initializer_list<long long> sizes) {
    constexpr double most = static_cast<double>(1LL << 60);
    double n = 1;
    for (const long long x : sizes) {
        if (x < 1) return 0;
        n *= static_cast<double>(x);
    }
    return n >= most ? 1LL << 60 : static_cast<long long>(n);
}

// Returns -1 when the unit has no descriptor or position, or fstat fails. Otherwise the result is
// never negative.
std::int64_t bytes_left(int unit) {
    const int fd = core::file_descriptor(unit);
    const std::int64_t at = core::tell(unit);
    struct stat fs {};
    if (fd < 0 || at < 0 || fstat(fd, &fs) != 0) return -1;
    return std::max<std::int64_t>(0, fs.st_size - at);
}

// Fills out group after group, with per values for each entry of sizes. sizes gives the width of
// its group: 8 reads doubles, 4 reads floats, and anything else reads 4-byte int32 values. The
// result is a core status.
int read_values(int unit, bool formatted, long long per, std::span<const int> sizes, std::vector<double>& out) {
    out.clear();
    if (per < 0) return core::IO_ERR;
    const long long groups = static_cast<long long>(sizes.size());
    const std::int64_t left = bytes_left(unit);
    // Nothing left in the file while values are wanted means the end of the file.
    if (left == 0 && per * groups > 0) return core::IO_EOF;
    if (formatted) {
        // Every value takes at least one character: a count beyond what is left is damage.
        if (left < 0 || static_cast<double>(per) * static_cast<double>(groups) > static_cast<double>(left))
            return core::IO_ERR;
        out.assign(static_cast<std::size_t>(per * groups), 0.0);
        return core::read_list(unit, core::Refs(out));
    }
    long long bytes_per = 0;
    // The room check counts each width by its absolute value.
    for (const int s : sizes) bytes_per += s < 0 ? -s : s;
    if (left < 0 || static_cast<double>(per) * static_cast<double>(bytes_per) > static_cast<double>(left))
        return core::IO_ERR;
    // Kept per thread so calls reuse one record buffer.
    static thread_local std::vector<char> rec;
    const int st = core::read_record(unit, rec);
    if (st != core::IO_OK) return st;
    // The record must hold every value. Bytes past them are ignored.
    if (static_cast<long long>(rec.size()) < per * bytes_per) return core::IO_SHORT_RECORD;
    out.resize(static_cast<std::size_t>(per * groups));
    std::size_t at = 0, k = 0;
    for (const int s : sizes) {
        for (long long n = 0; n < per; ++n, ++k) {
            if (s == 8) {
                double v;
                std::memcpy(&v, rec.data() + at, 8);
                out[k] = v;
                at += 8;
            } else if (s == 4) {
                float v;
                std::memcpy(&v, rec.data() + at, 4);
                out[k] = v;
                at += 4;
            } else {
                std::int32_t v;
                std::memcpy(&v, rec.data() + at, 4);
                out[k] = v;
                at += 4;
            }
        }
    }
    return core::IO_OK;
}

}  // namespace zeview::grid::detail
