// report.cpp: the framed program-error box, the numbered error lines and the halt.
#include "lib/numeric/report.hpp"

#include <algorithm>
#include <string>

#include "core/fio.hpp"
#include "core/files.hpp"
#include "core/vecmat.hpp"

namespace zeview::numeric::detail {

namespace {

// Blank and NUL both count as filler around a routine name or a detail.
std::string_view trimmed(std::string_view t) {
    const std::size_t b = t.find_first_not_of(std::string_view(" \0", 2));
    if (b == std::string_view::npos) return {};
    const std::size_t e = t.find_last_not_of(std::string_view(" \0", 2));
    return t.substr(b, e - b + 1);
}

// A stamp shows in 11 columns: cut, or right-aligned.
std::string stamp11(std::string_view stamp) {
    if (stamp.size() >= 11) return std::string(stamp.substr(0, 11));
    return std::string(11 - stamp.size(), ' ') + std::string(stamp);
}

void numbered(std::string_view head, std::string_view stamp, std::span<const int> units, int& count, int nBefore,
              int nAfter, std::string_view text, std::string_view uncounted) {
    if (units.empty()) return;
    if (count >= 0) ++count;
    const std::string t = trimmed(text).empty() ? std::string(" ") : std::string(trimmed(text));
    for (const int u : units) {
        empty_lines(u, nBefore);
        if (count >= 0) {
            core::write(u, "(a,a,a,i6,a,a)", head, stamp11(stamp), "):", count, ", in ", t);
        } else {
            core::write(u, "(a,a,a,a)", head, stamp11(stamp), uncounted, t);
        }
        empty_lines(u, nAfter);
    }
}

}  // namespace

std::span<const int> listed(int nU, std::span<const int> units) {
    if (nU < 1) return {};
    need(units, nU, "unit list");
    return units.first(static_cast<std::size_t>(nU));
}

void empty_lines(int unit, int n) {
    for (int k = 0; k < n; ++k) core::write_line(unit, "");
}

void hit_err(int unit, std::string_view stamp, std::string_view text) {
    const int u = unit < 1 ? 6 : unit;
    const std::size_t last = text.find_last_not_of(std::string_view(" \0", 2));
    const std::string_view used = last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
    const std::size_t colon = used.find(':');
    std::string_view routine = colon == std::string_view::npos ? text : text.substr(0, colon);
    std::string_view detail = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
    routine = trimmed(routine.substr(0, std::min<std::size_t>(routine.size(), 512)));
    detail = trimmed(detail.substr(0, std::min<std::size_t>(detail.size(), 512)));
    empty_lines(u, 2);
    const std::string head = "  PROGRAM ERROR(" + stamp11(stamp) + "):";
    if (routine.empty()) {
        core::write_line(u, " " + std::string(29, '-'));
        core::write_line(u, head);
        core::write_line(u, " " + std::string(29, '-'));
    } else {
        const std::string dashes = " " + std::string(routine.size() + 34, '-');
        core::write_line(u, dashes);
        core::write_line(u, head + "  in " + std::string(routine));
        core::write_line(u, dashes);
    }
    empty_lines(u, 2);
    if (!detail.empty()) {
        empty_lines(u, 1);
        core::write_line(u, "          *** " + std::string(detail) + " ***");
        empty_lines(u, 2);
    }
    core::write_line(u, "     --- Please, report this error ---");
    empty_lines(u, 2);
}

void write_error_n(std::string_view stamp, std::span<const int> units, int& count, int nBefore, int nAfter,
                   std::string_view text) {
    numbered("ERROR(", stamp, units, count, nBefore, nAfter, text, "), in ");
}

void write_prog_error_n(std::string_view stamp, std::span<const int> units, int& count, int nBefore, int nAfter,
                        std::string_view text) {
    numbered("PROGRAM ERROR(", stamp, units, count, nBefore, nAfter, text, "): in ");
}

void labelled_report(std::span<const int> units, int before, std::initializer_list<std::string_view> head,
                     std::initializer_list<Labelled> values, std::string_view format, std::string_view hint,
                     int after) {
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
    core::COPYAS(std::span<std::string>(&dst, 1), std::span<const std::string>(&s, 1));
}

void halt(std::string_view text) { core::STOPRUN(1, text); }

void hit_err_halt(std::string_view stamp, std::string_view text) {
    hit_err(6, stamp, text);
    halt();
}

}  // namespace zeview::numeric::detail
