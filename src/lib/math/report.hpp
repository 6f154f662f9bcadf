// report.hpp: the math library's own small output helpers: a line or a format on every unit of
// a list, and empty lines.
#pragma once
#ifndef ZEVIEW_SEES_MATH
#error "report.hpp belongs to zeview_math, which this library does not link"
#endif

#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "core/fio.hpp"

namespace zeview::math::detail {

// Writes `line` (a whole line) to every unit of the list.
void to_units(std::span<const int> units, std::string_view line);
// The same for an error message: the failure is noted (core::error_line).
void error_to_units(std::span<const int> units, std::string_view line);
template <class... A>
void put(std::span<const int> units, std::string_view format, const A&... a) {
    for (int u : units) core::write(u, format, a...);
}
void blank_lines(std::span<const int> units, int n);



}  // namespace zeview::math::detail
