// env_common.cpp: the move of module points and directions to ship axes.
#include <algorithm>
#include <string>

#include "core/fio.hpp"
#include "core/text.hpp"
#include "modules/env_modules.hpp"

namespace zeview::modules {

// Adds the shift s1, rotates by the transpose of r[ship] (row j of r weights component j), then
// adds s2. Example: identity r, p = (1, 0, 0), s1 = (2, 0, 0), s2 = (0, 0, 1) give (3, 0, 1).
void TRNPOINT(Vec3& p, const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2, int ship) {
    const auto k = static_cast<std::size_t>(ship);
    Vec3 q{};
    for (int i = 0; i < 3; ++i) q[i] = p[i] + s1[k][i];
    for (int i = 0; i < 3; ++i) p[i] = r[k][0][i] * q[0] + r[k][1][i] * q[1] + r[k][2][i] * q[2] + s2[k][i];
}

void TRNDIRECTION(Vec3& d, const ShipRotations& r, int ship) {
    const auto k = static_cast<std::size_t>(ship);
    // A copy is needed because d is overwritten one component at a time.
    const Vec3 q = d;
    for (int i = 0; i < 3; ++i) d[i] = r[k][0][i] * q[0] + r[k][1][i] * q[1] + r[k][2][i] * q[2];
}

// For ship 2 and up, writes the warning with the ship number and returns true so the caller skips
// its echo.
bool echo_other_ship(int echounit, int ship, std::string_view warning) {
    if (ship <= 1) return false;
    core::write(echounit, "(a,i5)", warning, ship);
    return true;
}

bool inside_working_directory(std::string_view name) {
    const auto first = name.find_first_not_of(' ');
    if (first == std::string_view::npos) return true;
    name = name.substr(first);
    if (name.front() == '/' || name.front() == '~' || name.front() == '\\') return false;
    std::size_t p = 0;
    // Running to p == size checks the last component too; a trailing separator adds an empty one.
    while (p <= name.size()) {
        const auto e = std::min(name.find_first_of("/\\", p), name.size());
        if (name.substr(p, e - p) == "..") return false;
        p = e + 1;
    }
    return true;
}

// Joins lines until the text parses to something other than IO_EOF, then backspaces over every
// line read so the unit is back where it was; returns that status, or IO_EOF if the unit ran out
// first.
int peek_list(int unit, const core::Refs& refs) {
    std::string text, line;
    int lines = 0;
    int ios = core::IO_EOF;
    while (core::read_line(unit, line) == core::IO_OK) {
        ++lines;
        text += line;
        text += ' ';
        ios = core::read_list_text(text, refs);
        if (ios != core::IO_EOF) break;
    }
    for (int i = 0; i < lines; ++i) core::backspace(unit);
    return ios;
}

std::string text_record(std::string_view line) {
    const auto n = static_cast<std::size_t>(core::LASTNB(line));
    // A length of 1 over an empty line, or one whose first character is a blank, tab or carriage
    // return, gives an empty string.
    if (n == 1 && (line.empty() || line[0] == ' ' || line[0] == '\t' || line[0] == '\r')) return {};
    return std::string(line.substr(0, n));
}

// Pads a short line with blanks to len; a longer line is kept whole, and field is untouched when
// the read fails.
int read_name_field(int unit, std::string& field, std::size_t len) {
    std::string line;
    const int ios = core::read_line(unit, line);
    if (ios == core::IO_OK) {
        if (line.size() < len) line.resize(len, ' ');
        field = line;
    }
    return ios;
}

}  // namespace zeview::modules
