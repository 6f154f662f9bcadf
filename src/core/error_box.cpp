// error_box.cpp: the numbered message lines and the framed error box of the general
// libraries, and the stop after the box.
#include "core/error_box.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "core/failures.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"

namespace zeview::core {

namespace {

// Each part is cut to its first 512 characters before trimming, so blanks left at the cut are
// trimmed as well.
constexpr std::size_t kPartLen = 512;  // the routine and detail parts of the box

// The text from its first to its last character that is neither blank nor NUL.
std::string_view box_trimmed(std::string_view s) {
    // The two-character view puts the NUL into the set; a plain " \0" literal would end at the NUL
    // and trim only blanks.
    const auto f = s.find_first_not_of(std::string_view(" \0", 2));
    if (f == std::string_view::npos) return {};
    return s.substr(f, s.find_last_not_of(std::string_view(" \0", 2)) - f + 1);
}

void empty_lines(int unit, int n) {
    for (int k = 0; k < n; ++k) write_line(unit, "");
}

// The leading blank makes the rule n+1 characters wide, lined up with headers that start after a
// blank.
void dashes(int unit, std::size_t n) { write_line(unit, " " + std::string(n, '-')); }

}  // namespace

void WriteNumberedN(std::string_view head, std::string_view stamp, std::span<const int> units, int& counter,
                    bool guarded, int n_before, int n_after, const std::string_view* text) {
    // A guarded call with no units returns before the counter moves, so nothing is counted that
    // was never shown.
    if (guarded && units.empty()) return;
    const bool count = !guarded || counter >= 0;
    // The cap keeps the counter from overflowing; a guarded negative counter is left as it is and
    // its count is omitted from the line.
    if (count && counter < std::numeric_limits<int>::max()) ++counter;
    std::string_view shown;
    if (text != nullptr) {
        shown = box_trimmed(*text);
        // A blank text still prints one blank, so the line keeps its "in" part.
        if (shown.empty()) shown = " ";
    }
    for (const int u : units) {
        empty_lines(u, n_before);
        if (text == nullptr) {
            write(u, "(a,a11,'):',i6)", head, stamp, counter);
        } else if (count) {
            write(u, "(a,a11,'):',i6,', in ',a)", head, stamp, counter, shown);
        } else {
            write(u, "(a,a11,a,a)", head, stamp, head == "PROGRAM ERROR(" ? "): in " : "), in ", shown);
        }
        empty_lines(u, n_after);
    }
}

void WriteProgErrorN(std::string_view stamp, std::span<const int> units, int& counter, int n_before, int n_after,
                     std::string_view text) {
    // The failure is noted even when the guard prints nothing because there are no units.
    note_failure();
    WriteNumberedN("PROGRAM ERROR(", stamp, units, counter, true, n_before, n_after, &text);
}

bool HitErr(int caso, int unit, std::string_view stamp, std::string_view text) {
    const bool supported = caso >= 0 && caso <= 2;
    // An unsupported kind is reported below, then boxed as kind 0.
    const int kind = supported ? caso : 0;
    // Split at the first colon up to the last non-blank: routine part, detail part.
    const std::string_view body = text.substr(0, text.find_last_not_of(std::string_view(" \0", 2)) + 1);
    // An all-blank text is not split; it stays whole as the routine and trims to empty. "GRID: bad
    // size" gives routine "GRID" and detail "bad size".
    const std::size_t colon = box_trimmed(text).empty() ? std::string_view::npos : body.find(':');
    std::string_view routine = text, detail;
    if (colon != std::string_view::npos) {
        routine = text.substr(0, colon);
        detail = text.substr(colon + 1);
    }
    routine = box_trimmed(routine.substr(0, std::min(routine.size(), kPartLen)));
    detail = box_trimmed(detail.substr(0, std::min(detail.size(), kPartLen)));
    // A unit below 1 falls back to 6.
    const int u = unit < 1 ? 6 : unit;
    static constexpr std::array<std::string_view, 3> kHeads{"  PROGRAM ERROR(", "  FOUND ERROR(", "  STOP COMMENT("};
    // Kinds 0 and 1, unsupported ones included, are noted as failures.
    if (kind != 2) note_failure();  // a comment box is none

    empty_lines(u, 2);
    if (!supported) {
        write(u, "(a,a,a)", "  PROGRAM ERROR(050805.1400) in Fun.", "\"HitErr\"", ":");
        write(u, "(a,a,a,i4,a)", "    *** Unsuported ", "\"Caso\"", "=", caso, " ***");
        empty_lines(u, 1);
    }
    const std::string_view head = kHeads[static_cast<std::size_t>(kind)];
    // 29 = the kind-0 header without routine; R + 34 with it.
    const std::size_t frame = routine.empty() ? 29 : routine.size() + 34;
    dashes(u, frame);
    if (routine.empty()) {
        write(u, "(a,a11,a)", head, stamp, "):");
    } else {
        write(u, "(a,a11,a,a)", head, stamp, "):  in ", routine);
    }
    dashes(u, frame);
    empty_lines(u, 2);
    if (!detail.empty()) {
        empty_lines(u, 1);
        write(u, "(a,a,a)", "          *** ", detail, " ***");
        empty_lines(u, 2);
    }
    // Only the program-error kind asks to be reported.
    if (kind == 0) {
        write_line(u, "     --- Please, report this error ---");
        empty_lines(u, 2);
    }
    return true;
}

void HitErrStop(int unit, std::string_view stamp, std::string_view text) {
    HitErr(0, unit, stamp, text);
    // HitErr always returns, so this STOPRUN is what ends the run.
    STOPRUN(1, " ");
}

}  // namespace zeview::core
