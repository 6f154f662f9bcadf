// table_files.hpp: units for the tests of the table writers: a file opened afresh, and the
// full disc (a private copy of the machine's full device), on which every write fails when
// the unit is closed; the lines of a written file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/device_copy.hpp"
#include "core/fio.hpp"
#include "support/temp_dir.hpp"

namespace zeview::testing {

inline void open_file(int unit, const std::string& name) {
    core::OpenRequest how;
    how.file = name;
    how.status = core::FileStatus::Replace;
    ASSERT_EQ(core::open(unit, how), 0);
}

// The copy, in a folder of its own for the whole run; empty where mknod is not allowed.
inline const std::string& full_disc() {
    static const TempDir dir;
    static const std::string name = device_copy(dir.path, "full");
    return name;
}
inline bool have_full_disc() { return !full_disc().empty(); }

inline void open_full_disc(int unit, const std::string& name = full_disc()) {
    core::OpenRequest how;
    how.file = name;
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
