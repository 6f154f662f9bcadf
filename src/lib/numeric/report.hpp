// report.hpp: how the numeric library reports (internal): the framed program-error box, the
// numbered error lines on a list of units, halts, and the size checks of array arguments.
//
// The box and the numbered lines are those of the strings and files library, which this
// library does not link yet; they stand here in the same form until it does.
#pragma once
#ifndef ZEVIEW_SEES_NUMERIC
#error "report.hpp belongs to zeview_numeric, which this library does not link"
#endif

#include <span>
#include <string_view>

#include "core/span_check.hpp"

namespace zeview::numeric::detail {

using core::detail::need;

// The units of a list that a report goes to: the first nU (none when nU < 1).
std::span<const int> listed(int nU, std::span<const int> units);

// The framed diagnostic box of a program error (kind 0) on `unit` (below 1: unit 6);
// `text` is split at its first ':' into the routine and the detail.
void hit_err(int unit, std::string_view stamp, std::string_view text);
// "ERROR(stamp):count, in text" (count >= 0, raised once) or "ERROR(stamp), in text"
// (count < 0) on each listed unit, between nBefore and nAfter empty lines.
void write_error_n(std::string_view stamp, std::span<const int> units, int& count, int nBefore, int nAfter,
                   std::string_view text);
// The same with "PROGRAM ERROR(" and, for count < 0, "PROGRAM ERROR(stamp): in text".
void write_prog_error_n(std::string_view stamp, std::span<const int> units, int& count, int nBefore, int nAfter,
                        std::string_view text);

// Ends the run with exit code 1 after `text` (nothing for a blank text).
[[noreturn]] void halt(std::string_view text = "");
// The framed box of `stamp` and `text` on unit 6, then the halt.
[[noreturn]] void hit_err_halt(std::string_view stamp, std::string_view text);

// (i/j + offset) in 4-byte reals plus the small guard s/(|i| + |j| + 1)/10 (s the sign of
// the product), which lifts a quotient the division leaves just below a whole number; j != 0.
float guarded_quotient(long long i, long long j, float offset = 0.0f);
// trunc(q) as an int, clamped to the int range (0 for NaN).
int trunc_to_int(double q);

// Empty lines on a unit.
void empty_lines(int unit, int n);

}  // namespace zeview::numeric::detail
