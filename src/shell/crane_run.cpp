// crane_run.cpp: the crane and cargo run on the current record, from the main menu and
// the script command CRANE_AND_CARGO.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "core/command_files.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "crane/crane.hpp"
#include "outfile/outfile.hpp"
#include "records/stats.hpp"
#include "seaway_data/seaway.hpp"
#include "stats/tables.hpp"
#include "shell/messages.hpp"
#include "shell/script_exec.hpp"
#include "shell/shell.hpp"

namespace zeview::shell {

void RunCraneOnRecord(std::string_view name, std::string_view root, int& status) {
    // The run's four files keep the records of a run that stops part way: written where
    // they stand.
    const core::FilesInPlace in_place;
    const outfile::OutputHeader& h = outfile::output_header();
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    const config::CONTROL_DATA& ctl = config::control_data();
    const seaway::SeawayDefinition& sd = seaway::seaway_definition();
    const seaway::WaveComponentArrays& wc = seaway::wave_component_arrays();

    // The steps in use, as flat arrays of six values per step.
    const int first = std::max(st.first_step, 1);
    const int last = std::min({st.NSTEP, static_cast<int>(st.step_time.size()), static_cast<int>(st.cg_position.size()),
                               static_cast<int>(st.cg_velocity.size()), static_cast<int>(st.cg_acceleration.size())});
    const auto n = static_cast<std::size_t>(std::max(last - first + 1, 0));
    std::vector<float> time(n), p(6 * n), v(6 * n), a(6 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = static_cast<std::size_t>(first - 1) + i;
        time[i] = st.step_time[k];
        std::copy_n(st.cg_position[k].begin(), 6, p.begin() + static_cast<std::ptrdiff_t>(6 * i));
        std::copy_n(st.cg_velocity[k].begin(), 6, v.begin() + static_cast<std::ptrdiff_t>(6 * i));
        std::copy_n(st.cg_acceleration[k].begin(), 6, a.begin() + static_cast<std::ptrdiff_t>(6 * i));
    }
    const auto ship = static_cast<std::size_t>(std::clamp(h.ISHIP, 1, config::MAXDYN) - 1);
    crane::CraneShipMotion motion;
    motion.TINIT = ctl.TINIT;
    motion.DTH = ctl.DTH;
    motion.NSTEP = static_cast<int>(n);
    motion.RGRAV = ctl.ship[ship].RGRAV;
    motion.TIME = time;
    motion.P = p;
    motion.V = v;
    motion.A = a;
    motion.USHIP = ctl.USHIP;
    motion.first_step = first;

    crane::CraneSeaway sea;
    sea.ISEA = sd.ISEA;
    sea.second = sd.NWAVES;
    sea.NWAVE = std::clamp(sd.NWAVE, 0, static_cast<int>(wc.AMPW0.size()));
    sea.FREQW = wc.FREQW;
    sea.PHASEW = wc.PHASEW;
    sea.AMPW0 = wc.AMPW0;
    sea.heading_sin = wc.SINHEADW;
    sea.heading_cos = wc.COSHEADW;
    sea.wave_number = wc.WAVNUMW;
    sea.kind_parameters = wc.WAVEPRM;
    sea.NWSC = std::clamp(sd.NWSC, 0, static_cast<int>(std::min(wc.WSCSTP.size(), wc.WSCFAC.size())));
    sea.WSCSTP = wc.WSCSTP;
    sea.WSCFAC = wc.WSCFAC;
    sea.WDEPTH = ctl.WDEPTH;

    const crane::CraneScales sc{h.RHOIN, h.GRAVIN, h.LENIN, h.ANGIN, h.RHOOUT, h.GRAVOUT, h.LENOUT, h.ANGOUT};
    // The files write times, lengths, forces and moments in output units, step by step
    // where they stand: a scale among these that overflows single precision would lose every
    // step, so the run is refused before a file is opened.
    const float len = sc.LENOUT, force = sc.RHOOUT * sc.GRAVOUT * len * len * len;
    const std::array<float, 4> scales{std::sqrt(len / sc.GRAVOUT), len, force, force * len};
    // (A record without steps is refused by the run itself.)
    if (n > 0 && !stats::FiniteForTable(scales, "A time, length, force or moment scale of the crane files",
                                        "for these output scale factors")) {
        status = crane::CRANE_FAILED;
        return;
    }
    crane::RUNCRANE(name, root, motion, sea, sc, status);
}

namespace detail {

void cmd_crane(ScriptLine& s, int& result) {
    if (!record_checks(s, msg::ERR_NO_FILE_READ_COLON, result)) return;
    std::string name, root;
    if (!file_name_word(s, name, result) || !file_name_word(s, root, result)) return;
    if (detail::blank(name) || detail::blank(root)) {
        core::write(6, msg::ERR_CRANE_NAMES, s.command);
        result = 4;
        return;
    }
    // The name is held in its length whole; the run checks the root by the names made of it.
    if (!core::name_fits(name, FILE_WORD_LEN)) {
        result = 4;  // as a crane run that cannot open its files
        return;
    }
    int status = 0;
    RunCraneOnRecord(name, root, status);
    result = status == crane::CRANE_OK ? 0 : status == crane::CRANE_FAILED ? 4 : 5;
}

}  // namespace detail
}  // namespace zeview::shell
