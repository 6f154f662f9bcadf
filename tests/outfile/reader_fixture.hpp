// reader_fixture.hpp: what the reader's tests share: a scratch directory, a generated file
// read as the shell reads it (LoadOutputFile) with the console captured, the histories of
// the current record, and the program-wide state reset.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "outfile/fixture_gen.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "shell/shell.hpp"
#include "shell/shell_state.hpp"
#include "records/stats.hpp"
#include "support/temp_dir.hpp"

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
    if (core::open(11, core::OpenRequest{.file = path, .status = core::FileStatus::Old}) != core::IO_OK) return r;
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
inline OutPlan long_plan(int nstep) {
    OutPlan s;
    s.nstep = nstep;
    s.dth = 0.05F;
    s.nbca = 2;
    s.ivm = 1;
    s.itm = 1;
    s.nbcy = 1;
    s.ivmy = 1;
    return s;
}

// The companion of long_plan(n) with FOUT_OPT 1: the version record, then per step a
// header record (step, time, spare) and a data record of its values in the order of the
// formatted layout: the motions, the five force groups, the loads of each kind of cut the
// plan holds (61 values with long_plan's cuts), rudder and propeller.
inline std::string long_companion_bytes(const OutPlan& s) {
    const std::vector<WaveComponent> waves = s.values ? held_wave_components(s) : std::vector<WaveComponent>{};
    auto analytic = [&](Qty q, int ship, int b, int c, double t) { return plan_value(s, waves, q, ship, b, c, t); };
    std::string bytes;
    auto put = [&bytes](auto v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
    put(std::uint32_t{4}), put(std::int32_t{417}), put(std::uint32_t{4});
    for (int i = 1; i <= s.nstep; ++i) {
        const double t = step_time(s, i);
        put(std::uint32_t{12}), put(std::int32_t{i}), put(static_cast<float>(t)), put(std::int32_t{0}),
            put(std::uint32_t{12});
        std::vector<float> v;
        for (Qty q : {Qty::P, Qty::V, Qty::A})
            for (int k = 1; k <= 6; ++k) v.push_back(static_cast<float>(analytic(q, 1, 0, k, t)));
        for (int g = 1; g <= 5; ++g)
            for (int k = 1; k <= 6; ++k) v.push_back(static_cast<float>(analytic(Qty::FG, 1, g, k, t)));
        const std::array<int, 6> kind_on{s.ivm, s.ihm, s.itm, s.ivmy, s.ihmy, s.itmy};
        for (int kind = 1; kind <= 6; ++kind) {
            const int n = kind <= 3 ? s.nbca : s.nbcy;
            if (n <= 0 || kind_on[static_cast<std::size_t>(kind - 1)] <= 0) continue;
            for (Qty q : {Qty::SF, Qty::SM})
                for (int j = 1; j <= n; ++j) v.push_back(static_cast<float>(analytic(q, 1, kind, j, t)));
        }
        for (Qty q : {Qty::RC, Qty::RA, Qty::RN}) v.push_back(static_cast<float>(analytic(q, 1, 0, 1, t)));
        put(static_cast<std::uint32_t>(4 * v.size()));
        for (float x : v) put(x);
        put(static_cast<std::uint32_t>(4 * v.size()));
    }
    return bytes;
}

// The byte of the leading length marker of each record of an unformatted file.
inline std::vector<std::size_t> record_starts(const std::string& raw) {
    std::vector<std::size_t> at;
    for (std::size_t p = 0; p + 4 <= raw.size();) {
        at.push_back(p);
        std::uint32_t len = 0;
        std::memcpy(&len, raw.data() + p, 4);
        p += 8 + len;
    }
    return at;
}

}  // namespace zeview::testing
