// table_files.hpp: units for the tests of the table writers: a file opened afresh, and the
// full disc (/dev/full), on which every write fails when the unit is closed; the lines of a
// written file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/fio.hpp"

namespace zeview::testing {

inline void open_file(int unit, const std::string& name) {
    core::OpenRequest how;
    how.file = name;
    how.status = core::FileStatus::Replace;
    ASSERT_EQ(core::open(unit, how), 0);
}

inline bool have_full_disc() { return std::filesystem::exists("/dev/full"); }

inline void open_full_disc(int unit) {
    core::OpenRequest how;
    how.file = "/dev/full";
    how.action = core::FileAction::Write;
    ASSERT_EQ(core::open(unit, how), 0);
}

// The lines of a written file, without their line ends.
inline std::vector<std::string> file_lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> v;
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

}  // namespace zeview::testing
