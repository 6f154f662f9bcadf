// report.cpp: the library's output helpers and its stand-ins for numeric routines.
#include "lib/math/report.hpp"

#include <cstdio>
#include <cstdlib>

namespace zeview::math::detail {

void to_units(std::span<const int> units, std::string_view line) {
    for (int u : units) core::write_line(u, line);
}

void blank_lines(std::span<const int> units, int n) {
    for (int u : units)
        for (int k = 0; k < n; ++k) core::write_line(u, "");
}

void ProgressLine::start(double fraction) {
    static constexpr char bars[] = {'-', '\\', '|', '/'};
    std::string text(1, bars[phase]);
    phase = (phase + 1) % 4;
    text += ' ';
    text += label;
    text += ' ';
    text += fraction <= -1e-6 ? std::string(6, ' ')
                              : core::format_items("(f5.1,a)", core::Items(100.0 * std::fabs(fraction), "%"));
    if (text.size() < 70) text.resize(70, ' ');
    core::write(6, "(a,$)", text + std::string(text.size(), '\b'));
    reference = std::fabs(fraction);
}

void ProgressLine::update(double fraction) {
    if (std::fabs(std::fabs(fraction) - reference) >= 0.01) start(fraction);
}

}  // namespace zeview::math::detail
