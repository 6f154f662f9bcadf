// unit_text.hpp: texts put on and taken off units for the tests of the script routines.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/fio.hpp"
#include "core/script.hpp"

namespace zeview::core::testing {

// The scripts of the script tests.
inline const std::string kScriptDir = std::string(ZEVIEW_TEST_DATA) + "/core/script/";

// A script or a unit's text, line by line.
using Lines = std::vector<std::string>;

// Opens `unit` as a scratch file holding `lines`, rewound.
inline void load_unit(int unit, const std::vector<std::string>& lines) {
    OpenRequest how;
    how.status = FileStatus::Scratch;
    open(unit, how);
    for (const std::string& l : lines) write_line(unit, l);
    rewind(unit);
}

// The lines of `unit` from where it stands to its end.
inline std::vector<std::string> unit_lines(int unit) {
    std::vector<std::string> lines;
    std::string line;
    while (read_line(unit, line) == IO_OK) lines.push_back(line);
    return lines;
}

// The whole text of `unit`, from its start.
inline std::vector<std::string> all_lines(int unit) {
    rewind(unit);
    return unit_lines(unit);
}

// The (file, line) of each origin of a line map, in a form a failed test prints.
using OriginPairs = std::vector<std::pair<int, int>>;
inline OriginPairs origin_pairs(const ScriptLineMap& map) {
    OriginPairs pairs;
    for (const ScriptLineOrigin& o : map.lines) pairs.emplace_back(o.file, o.line);
    return pairs;
}

}  // namespace zeview::core::testing
