// report.cpp: the unit lists, labelled reports, text assignment and the halt.
#include "lib/numeric/report.hpp"

#include <algorithm>
#include <string>

#include "core/fio.hpp"
#include "core/files.hpp"
#include "core/vecmat.hpp"

namespace zeview::numeric::detail {

std::span<const int> listed(int nU, std::span<const int> units) {
    // nU < 1 gives no units, so a report sent through this list writes nowhere.
    if (nU < 1) return {};
    need(units, nU, "unit list");
    return units.first(static_cast<std::size_t>(nU));
}

void empty_lines(int unit, int n) {
    for (int k = 0; k < n; ++k) core::write_line(unit, "");
}

void labelled_report(std::span<const int> units, int before, std::initializer_list<std::string_view> head,
                     std::initializer_list<Labelled> values, std::string_view format, std::string_view hint,
                     int after) {
    // The whole block is repeated once per unit, in list order, so an empty unit list writes
    // nothing at all.
    for (const int u : units) {
        empty_lines(u, before);
        for (const std::string_view line : head) {
            core::write_line(u, line);
            core::write_line(u, "");
        }
        for (const Labelled& v : values) core::write(u, format, v.label, v.value);
        if (!hint.empty()) {
            core::write_line(u, "");
            core::write_line(u, hint);
        }
        empty_lines(u, after);
    }
}

void assign_text(std::string& dst, std::string_view src) {
    const std::string s(src);
    // Both strings are wrapped as one-element spans so that the core's array copy of texts handles
    // this single assignment.
    core::COPYAS(std::span<std::string>(&dst, 1), std::span<const std::string>(&s, 1));
}

// Every halt from this library passes exit code 1.
void halt(std::string_view text) { core::STOPRUN(1, text); }

}  // namespace zeview::numeric::detail
