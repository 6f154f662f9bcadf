// script_nndata.cpp: the script command NNDATA, which reads an NNDATA block from a module
// file of its own and writes the neural-network training data of every step of the record
// in use.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "config/config.hpp"
#include "core/command_files.hpp"
#include "core/file_ops.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "core/script.hpp"
#include "core/text.hpp"
#include "core/vecmat.hpp"
#include "modules/env_modules.hpp"
#include "outfile/outfile.hpp"
#include "seaway/evaluation.hpp"
#include "seaway_data/seaway.hpp"
#include "shell/script_exec.hpp"
#include "shell/shell_state.hpp"
#include "records/stats.hpp"

namespace zeview::shell::detail {
namespace {

constexpr float DEG_PER_RAD = 57.29578F;

// Reads, echoes and checks the block of the file on `in`; scales it when it passes.
bool read_block(int in, int whole, int plain) {
    core::CopyToScratch(in, whole, plain);
    core::close(in);
    // A file written as the echo writes the block begins with its "$NNDATA:" line.
    std::string first;
    const int at = core::read_line(plain, first) == core::IO_OK ? core::FIRSTNB(first) : 0;
    if (at < 1 || static_cast<std::size_t>(at) > first.size() || first[static_cast<std::size_t>(at - 1)] != '$')
        core::rewind(plain);
    int status = 0, nerr = 0;
    modules::READNNDATA(plain, 6, 1, 0, status);
    modules::ECHONNDATA(std::abs(status), 6, 1, 1);
    modules::CHKNNDATA(6, nerr);
    if (status == 0 && nerr == 0) {
        const config::CONTROL_DATA& c = config::control_data();
        modules::NDIMNNDATA(0, c.RHOIN, c.GRAVIN, c.LENIN, c.ANGIN, DEG_PER_RAD);
    }
    core::close(whole);
    core::close(plain);
    return status == 0 && nerr == 0;
}

// The ship of the record's output.
int nndata_ship() {
    const config::CONTROL_DATA& c = config::control_data();
    return std::clamp(outfile::output_header().ISHIP, 1, static_cast<int>(c.ship.size()));
}

// What the block writes that is known before the first step, judged before anything is
// written: the last output step's number and how far the ship goes from the origin.
bool judged_before_steps(std::string_view from) {
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    const modules::NNDATA_DATA& d = modules::nndata_data();
    const auto nstep = static_cast<int>(st.step_time.size());
    const int first = std::max(st.first_step, 1), end = std::min({st.NSTEP, nstep, static_cast<int>(st.cg_position.size())});
    int last = 0;
    float extent = 0.0F;
    for (int k = first; k <= end; ++k) {
        if (d.NNDATA_FRQ <= 0 || k % d.NNDATA_FRQ != 0) continue;
        last = k;
        const outfile::Vec6& p = st.cg_position[static_cast<std::size_t>(k - 1)];
        extent = std::max({extent, std::fabs(p[0]), std::fabs(p[1])});
    }
    const config::CONTROL_DATA& c = config::control_data();
    return seaway::NNDATAJudged(last, extent, c.ship[static_cast<std::size_t>(nndata_ship() - 1)].RGRAV,
                                seaway::held_wave_field(), outfile::output_header().GRAVOUT,
                                outfile::output_header().LENOUT, from);
}

// Every step in use, in order, to the NNDATA output, until a step loses a value.
void write_steps() {
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    const outfile::OutputHeader& h = outfile::output_header();
    const config::CONTROL_DATA& c = config::control_data();
    const int ship = nndata_ship();
    const auto nstep = static_cast<int>(st.step_time.size());
    for (int k = std::max(st.first_step, 1); k <= std::min(st.NSTEP, nstep); ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        seaway::NNDataStep s;
        s.step = k;
        s.first_call = k == std::max(st.first_step, 1);
        s.ref = c.ship[static_cast<std::size_t>(ship - 1)].RGRAV;
        s.dt = c.DTH;
        s.time = st.step_time[i];
        s.pmgg = st.cg_position[i];
        s.vmg = st.cg_velocity[i];
        std::array<float, 9> rt{}, rp{}, rpt{}, ry{}, ryt{};
        core::ROTM6(s.pmgg, s.rot, rt, rp, rpt, ry, ryt);
        s.body_velocity = s.vmg;
        core::MATVEC(s.rot, 3, 3, std::span<const float>(s.vmg).subspan(3),
                     std::span<float>(s.body_velocity).subspan(3));
        // The step's own acceleration, as its position and velocity: the records of a step
        // (the ship's and its IMU points') are the motion at the step's time.
        s.acc = st.cg_acceleration[i];
        seaway::ScaleSeawayForStep(c.DTH, k);
        const bool rudder = ship <= st.rudder_angle.nship() && k <= st.rudder_angle.nsteps();
        modules::nndata_data().rudder = rudder ? st.rudder_angle(ship, k) / DEG_PER_RAD : 0.0F;
        if (!seaway::OUTNNDATA(6, s, seaway::held_wave_field(), seaway::wave_scale_state().WSCRATE, c.WDEPTH,
                               h.GRAVOUT, h.LENOUT))
            return;
    }
}

}  // namespace

void cmd_nndata(ScriptLine& s, int& result) {
    std::string name;
    if (!file_name_word(s, name, result)) return;
    if (blank(name)) {
        blank_file_name(s, result);
        return;
    }
    // The data files keep the steps of a run that stops part way: written where they stand.
    const core::FilesInPlace in_place;
    modules::INITNNDATA();
    const ShellFlags& flags = shell_flags();
    const int in = flags.aux_unit;
    core::OpenRequest how;
    how.file = name;
    how.status = core::FileStatus::Old;
    how.action = core::FileAction::Read;
    if (core::open(in, how) != core::IO_OK) {
        core::write(6, "(2a)", "ERROR opening NNDATA module file", name);
        result = 5;
        return;
    }
    core::hold_read_file("NNDATA module file " + name, name);
    if (!read_block(in, flags.script_units[2], flags.script_units[3])) {
        result = 5;
        return;
    }
    // The outputs are refused here, before any step: not written over a file the run reads.
    const modules::NNDATA_DATA& d = modules::nndata_data();
    if ((d.NNDATA_FRMT != 2 && !core::writable_output(d.NNDATA_FILENAME)) ||
        (d.NNDATA_FSGT > 0 && !core::writable_output(seaway::NNDATA_FSGT_FILE)) || !judged_before_steps(name)) {
        result = 5;
        return;
    }
    core::write_line(6, "");
    core::write_line(6, "Writing NNDATA output file for all steps...");
    write_steps();
    result = 0;
}

}  // namespace zeview::shell::detail
