// report.cpp: the library's output helpers.
#include "lib/math/report.hpp"

#include <cstdio>
#include <cstdlib>

namespace zeview::math::detail {

// One write_line per unit in list order; an empty list writes nothing.
void to_units(std::span<const int> units, std::string_view line) {
    for (int u : units) core::write_line(u, line);
}

// Each unit gets the line through core::error_line rather than write_line.
void error_to_units(std::span<const int> units, std::string_view line) {
    for (int u : units) core::error_line(u, line);
}

// n empty lines on every unit; n of zero or less writes none.
void blank_lines(std::span<const int> units, int n) {
    for (int u : units)
        for (int k = 0; k < n; ++k) core::write_line(u, "");
}

}  // namespace zeview::math::detail
