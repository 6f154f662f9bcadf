// report.hpp: how the numeric library reports (internal): halts, labelled reports and the
// size checks of array arguments. The framed box and the numbered error lines are the
// strings library's (HitErr, HitErrStop, WriteErrorN, WriteProgErrorN).
#pragma once
#ifndef ZEVIEW_SEES_NUMERIC
#error "report.hpp belongs to zeview_numeric, which this library does not link"
#endif

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/span_check.hpp"

namespace zeview::numeric::detail {

using core::detail::need;

// The units of a list that a report goes to: the first nU (none when nU < 1).
std::span<const int> listed(int nU, std::span<const int> units);

// Ends the run with exit code 1 after `text` (nothing for a blank text).
[[noreturn]] void halt(std::string_view text = "");

// (i/j + offset) in 4-byte reals plus the small guard s/(|i| + |j| + 1)/10 (s the sign of
// the product), which lifts a quotient the division leaves just below a whole number; j != 0.
float guarded_quotient(long long i, long long j, float offset = 0.0f);
// trunc(q) as an int, clamped to the int range (0 for NaN).
int trunc_to_int(double q);

// Empty lines on a unit.
void empty_lines(int unit, int n);

// A value of a report with its label.
struct Labelled {
    const char* label;
    long long value;
};
// On each unit: `before` empty lines; each heading line followed by an empty line; each
// value after its label in `format` ("(a,i6)", "(a,i8)"); an empty line and the hint when
// there is one; `after` empty lines.
void labelled_report(std::span<const int> units, int before, std::initializer_list<std::string_view> head,
                     std::initializer_list<Labelled> values, std::string_view format, std::string_view hint, int after);

// The first n elements of an array (none for n < 1), refused when it holds fewer.
template <class T>
std::span<T> first_n(std::span<T> a, int n, const char* who) {
    if (n < 1) return {};
    need(a, n, who);
    return a.first(static_cast<std::size_t>(n));
}

// Text assignment: the destination keeps its length (the core's copy of texts).
void assign_text(std::string& dst, std::string_view src);

}  // namespace zeview::numeric::detail
