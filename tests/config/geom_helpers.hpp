// geom_helpers.hpp: scratch units holding a text, and the text a unit holds, for the
// geometry tests.
#pragma once

#include <string>
#include <string_view>

#include "core/fio.hpp"

namespace zeview::config::geomtest {

inline constexpr int IN = 41;   // the file a reader reads
inline constexpr int OUT = 42;  // the file a writer writes

inline std::string data_path(std::string_view name) {
    return std::string(ZEVIEW_TEST_DATA) + "/config/" + std::string(name);
}

// Connects `unit` to a new scratch file holding `text` ('\n' ends each line; a last line
// without one is a line too) and rewinds it.
inline void load_unit(int unit, std::string_view text) {
    core::open(unit, core::OpenRequest{.status = core::FileStatus::Scratch});
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        core::write_line(unit, text.substr(pos, stop - pos));
        pos = stop + 1;
    }
    core::rewind(unit);
}

// Connects `unit` to a fixture file of tests/data/config.
inline void open_fixture(int unit, std::string_view name) {
    core::open(unit, core::OpenRequest{.file = data_path(name), .status = core::FileStatus::Old,
                                    .action = core::FileAction::Read});
}

// Every line of `unit` from its start, each ended by '\n'.
inline std::string unit_text(int unit) {
    core::rewind(unit);
    std::string all, line;
    while (core::read_line(unit, line) == core::IO_OK) all += line + "\n";
    return all;
}

}  // namespace zeview::config::geomtest
