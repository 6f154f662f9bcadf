// report.cpp: the library's dated error lines, framed error box, halt and small helpers.
#include "lib/math/report.hpp"

#include <cstdio>
#include <cstdlib>

#include "core/files.hpp"

namespace zeview::math::detail {

namespace {

std::string_view trimmed(std::string_view t) {
    const auto b = t.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return t.substr(b, t.find_last_not_of(' ') - b + 1);
}

void error_lines(std::string_view head, std::string_view negHead, std::string_view stamp, std::span<const int> units,
                 int& count, int nBefore, int nAfter, std::string_view text) {
    if (units.empty()) return;
    if (count >= 0) ++count;
    for (int u : units) {
        for (int k = 0; k < nBefore; ++k) core::write_line(u, "");
        if (count >= 0) {
            core::write(u, "(3a,i6,2a)", head, stamp, "):", count, ", in ", trimmed(text));
        } else {
            core::write(u, "(4a)", head, stamp, negHead, text);
        }
        for (int k = 0; k < nAfter; ++k) core::write_line(u, "");
    }
}

}  // namespace

void to_units(std::span<const int> units, std::string_view line) {
    for (int u : units) core::write_line(u, line);
}

void blank_lines(std::span<const int> units, int n) {
    for (int u : units)
        for (int k = 0; k < n; ++k) core::write_line(u, "");
}

void WriteErrorN(std::string_view stamp, std::span<const int> units, int& count, int nBefore, int nAfter,
                 std::string_view text) {
    error_lines("ERROR(", "), in ", stamp, units, count, nBefore, nAfter, text);
}

void WriteProgErrorN(std::string_view stamp, std::span<const int> units, int& count, int nBefore, int nAfter,
                     std::string_view text) {
    error_lines("PROGRAM ERROR(", "): in ", stamp, units, count, nBefore, nAfter, text);
}

bool StpRtrn(std::string& errClass, char letter) {
    if (errClass.empty()) errClass.resize(1);
    errClass[0] = letter;
    return true;
}

void HitErr(int unit, std::string_view stamp, std::string_view message) {
    const int u = unit < 1 ? 6 : unit;
    const auto colon = message.find(':');
    const std::string_view routine = colon == std::string_view::npos ? message : message.substr(0, colon);
    const std::string_view detail = colon == std::string_view::npos ? std::string_view{} : message.substr(colon + 1);
    const std::string dashes(70, '-');
    core::write_line(u, " " + dashes);
    core::write(u, "(5a)", " PROGRAM ERROR (", stamp, ") in ", routine, ":");
    core::write(u, "(3a)", " *** ", detail, " ***");
    core::write_line(u, "     --- Please, report this error ---");
    core::write_line(u, " " + dashes);
}

void HitErrStop(int unit, std::string_view stamp, std::string_view message) {
    HitErr(unit, stamp, message);
    halt(" ");
}

void halt(std::string_view text) { core::STOPRUN(1, text); }

double FRAC_DIV(double a, double b) {
    const double q = a / b;
    const double ip = std::trunc(q + std::copysign(1e-9, q));
    return q - ip;
}

float FRAC_DIV_R4(float a, float b) {
    const float q = a / b;
    const float ip = std::trunc(q + std::copysign(1e-4f, q));
    return q - ip;
}

double RoundSig6(double x) {
    if (!std::isfinite(x) || x == 0.0) return x;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.5e", x);
    return std::strtod(buf, nullptr);
}

}  // namespace zeview::math::detail
