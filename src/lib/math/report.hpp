// report.hpp: the math library's own small output helpers: a line or a format on every unit of
// a list, empty lines, and the progress line of the long factorisations.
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
template <class... A>
void put(std::span<const int> units, std::string_view format, const A&... a) {
    for (int u : units) core::write(u, format, a...);
}
void blank_lines(std::span<const int> units, int n);

// One-line progress display on the console: a turning bar, the label and the percentage,
// then the cursor brought back so that the next drawing overwrites it; an update draws
// only when the fraction moved by 0.01 or more since the last drawing. Awaits the strings
// library's MolinitoRobust.
struct ProgressLine {
    std::string_view label;
    double reference = 0.0;
    int phase = 0;
    void start(double fraction);
    void update(double fraction);
};


}  // namespace zeview::math::detail
