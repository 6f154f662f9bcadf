// reader_fixture.hpp: what the reader's tests share: a scratch directory, a generated file
// read through OpenOutputFile with the console captured, and the program-wide state reset.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/temp_dir.hpp"
#include "core/fio.hpp"
#include "outfile/fixture_gen.hpp"
#include "outfile/outfile.hpp"
#include "plots/plots.hpp"
#include "shell/shell.hpp"
#include "shell/shell_state.hpp"
#include "stats/stats.hpp"

namespace zeview::testing {

struct ReadResult {
    int status = -1;
    std::string out;  // console text of the read
};

// Reads `path` as the command line does (given name, ship 1 when `ship` is 1).
inline ReadResult read_file(const std::string& path, int ship = 0, std::string answers = "") {
    ReadResult r;
    core::UnitFeed feed(std::move(answers));
    core::UnitCapture cap(6);
    const std::array<float, 3> zero{};
    outfile::OpenOutputFile(path, ship, 0.0F, -1, " ", " ", " ", 0.0F, 0.0F, zero, zero, 3, r.status);
    r.out = cap.text();
    return r;
}

// Program-wide state as at start-up.
inline void fresh_state() {
    shell::StoreStartValues();
    shell::shell_flags() = shell::ShellFlags{};
    shell::script_variables() = shell::ScriptVariables{};
    outfile::output_header() = outfile::OutputHeader{};
    outfile::time_history_store() = outfile::TimeHistoryStore{};
    stats::FreeRecords();
}

}  // namespace zeview::testing
