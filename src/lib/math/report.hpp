// report.hpp: the math library's own small helpers: the dated error lines, the framed
// program-error box and halt, the error-class letter, sign and fraction helpers, rounding
// to significant digits. They stand in for the strings and numeric libraries below, which
// this library does not link yet.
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

// "ERROR(stamp):" count (i6) ", in " text; the count is raised first when it is 0 or more.
void WriteErrorN(std::string_view stamp, std::span<const int> units, int& count, int nBefore, int nAfter,
                 std::string_view text);
// The same with "PROGRAM ERROR(".
void WriteProgErrorN(std::string_view stamp, std::span<const int> units, int& count, int nBefore, int nAfter,
                     std::string_view text);
// The error-class reporter for the letters the library uses: stores it, returns true.
bool StpRtrn(std::string& errClass, char letter);
// The framed program-error box on `unit` (below 1: unit 6); `message` split at its first ':'.
void HitErr(int unit, std::string_view stamp, std::string_view message);
// HitErr, then the halt.
[[noreturn]] void HitErrStop(int unit, std::string_view stamp, std::string_view message);
// The halt with a stop text (blank: nothing more written), exit code 1.
[[noreturn]] void halt(std::string_view text);

inline double SignR8(double x) { return x < 0.0 ? -1.0 : 1.0; }
// Fractional part of a / b with the integer part taken 1e-9 below the next integer.
double FRAC_DIV(double a, double b);
float FRAC_DIV_R4(float a, float b);
// Fractional part of x (x - trunc(x)).
inline double FracPartR8(double x) { return x - std::trunc(x); }
// x rounded to 6 significant digits through its decimal text.
double RoundSig6(double x);

}  // namespace zeview::math::detail
