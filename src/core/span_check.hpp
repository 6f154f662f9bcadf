// span_check.hpp: size checks of the array arguments of the numeric routines, shared with
// the libraries above that take arrays with counts.
//
// A count that asks for more elements than an array holds is a caller's mistake; it is
// refused with std::length_error naming the routine, so no routine reads or writes past
// an array.
#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>

namespace zeview::core::detail {

// The refusal, out of line: the check itself stays a comparison in the caller's loop.
[[noreturn]] [[gnu::cold]] [[gnu::noinline]] inline void refuse_short(std::size_t have, long long count,
                                                                      const char* who) {
    throw std::length_error(std::string(who) + ": array holds " + std::to_string(have) + " elements, " +
                            std::to_string(count) + " needed");
}

template <class T, std::size_t E>
inline void need(std::span<T, E> s, long long count, const char* who) {
    if (count > 0 && static_cast<long long>(s.size()) < count) refuse_short(s.size(), count, who);
}

// Column-major storage: the elements a rows x cols block with leading dimension ld spans.
inline long long span_of(long long ld, long long rows, long long cols) {
    return (rows < 1 || cols < 1) ? 0 : ld * (cols - 1) + rows;
}

}  // namespace zeview::core::detail
