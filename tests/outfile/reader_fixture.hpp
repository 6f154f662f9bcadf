// reader_fixture.hpp: what the reader's tests share: a scratch directory, a generated file
// read as the shell reads it (LoadOutputFile) with the console captured, the histories of
// the current record, and the program-wide state reset.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/temp_dir.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/run_stop.hpp"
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
    shell::LoadOutputFile(path, ship, 0.0F, -1, 3, r.status);
    r.out = cap.text();
    return r;
}

// Reads `path` as read_file does, for a file that must end the run: the stop's code and the
// console text written before it.
inline StopResult read_to_stop(const std::string& path, int ship = 0) {
    core::UnitFeed feed("");
    return run_to_stop([&] {
        int status = 0;
        shell::LoadOutputFile(path, ship, 0.0F, -1, 3, status);
    });
}

// Reads `path` with the reader alone into `st` (ship 0, restart switch `restart`), `prev`
// the record in use: the status, whether the histories were read, the joining of restart
// parts and the console text.
struct ReaderResult {
    int status = -1;
    bool histories = false;
    int combined = 0;
    std::string out;
};
inline ReaderResult read_with_reader(const std::string& path, const outfile::PreviousRecord& prev,
                                     outfile::TimeHistoryStore& st, int restart) {
    ReaderResult r;
    if (core::open(11, core::OpenSpec{.file = path, .status = core::FileStatus::Old}) != core::IO_OK) return r;
    int no_loads = 0;
    bool geometry = false;
    core::UnitCapture cap(6);
    outfile::ReadOutputFile(11, 0, 0.0F, path, 2, restart, prev, st, r.status, no_loads, geometry, r.combined,
                            r.histories);
    r.out = cap.text();
    return r;
}

// The histories of the current record.
inline outfile::TimeHistoryStore& current_store() { return stats::current_record().store; }
inline outfile::DerivedHistories& current_derived() { return stats::Derived(stats::current_record()); }

// Program-wide state as at start-up.
inline void fresh_state() { shell::reset_program_state(); }

// A long file of one ship with loads at two X cuts and one Y cut: 11 lines a step, or
// with FOUT_OPT 1 a companion of 61 values a step.
inline OutSpec long_spec(int nstep) {
    OutSpec s;
    s.nstep = nstep;
    s.dth = 0.05F;
    s.nbca = 2;
    s.ivm = 1;
    s.itm = 1;
    s.nbcy = 1;
    s.ivmy = 1;
    return s;
}

}  // namespace zeview::testing
