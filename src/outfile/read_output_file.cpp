// read_output_file.cpp: ReadOutputFile, one primary output file from its header lines to
// its last time step: file version, producer and kind labels, the input echo, the store
// allocated by the kind of run, the step range of the file and the time histories.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <string>
#include <type_traits>

#include "config/config.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"
#include "modules/options.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/messages.hpp"
#include "outfile/outfile.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::outfile {

namespace {

constexpr std::size_t HEADER_LINE = 80;  // characters of a header line that are looked at

bool contains(std::string_view line, std::string_view word) { return line.find(word) != std::string_view::npos; }

bool is_delimiter(std::string_view line) {
    return line.starts_with("INPUT_FILE_ECHO") || line.starts_with("FILE_PARSING_DATA") ||
           line.starts_with("END_OF_HEADER");
}

// Bytes of the store for `nstep` steps of a run of this kind, as allocated below.
double store_bytes(long long nstep, int motype, int nsec, int nship) {
    const double per_step = motype == 1 ? 4.0 * 13 : 4.0 * (1 + 18 + 30 + 12.0 * nsec + 3.0 * nship);
    return per_step * static_cast<double>(nstep);
}

bool fits_in_memory(double bytes) {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long size = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0) return true;
    return bytes < static_cast<double>(pages) * static_cast<double>(size);
}

// Step 1 of a file without time steps: the start position and velocity; the arrays
// sized for the steps announced hold zeros.
void geometry_only_step(TimeHistoryStore& st, const OutputHeader& h) {
    st.zero_steps(1, std::numeric_limits<int>::max());
    st.step_time.assign(1, 0.0F);
    st.cg_position.assign(1, h.PSTART[0]);
    st.cg_velocity.assign(1, h.VSTART);
    st.cg_acceleration.assign(1, Vec6{});
    st.force_groups.assign(1, ForceGroups{});
}

}  // namespace

bool IsVersionLine(std::string_view line) { return contains(line, "VERSION   :") || contains(line, "RELEASE   :"); }

void ReadVersionLine(std::string_view line, int& version, ProducerFlags& flags) {
    flags.qtb = contains(line, "QTB");
    flags.praxi3d = contains(line, "PRAXI3D");
    flags.kvir = contains(line, "KVIR");
    flags.quiveran = contains(line, "QUIVERAN");
    int count = 0;
    std::array<float, 3> v{};
    core::STRTORN(line, 12, 3, count, v);
    if (count < 2) return;
    const bool shifted = flags.praxi3d && count >= 3;
    const float a = shifted ? v[1] : v[0];
    const float b = shifted ? v[2] : v[1];
    float t = 100.0F * a;
    t = t + 0.5F;
    t = t + 10.0F * b;
    version = std::isfinite(t) ? static_cast<int>(std::clamp(t, -2.0e9F, 2.0e9F)) : version;
}

int FileKindOfLine(std::string_view line, int kind) {
    if (contains(line, "Output File")) {
        if (contains(line, "Primary")) return 1;
        if (contains(line, "Pressure")) return 2;
        if (contains(line, "Geometry")) return 3;
        if (contains(line, "Balance Check")) return 4;
        if (contains(line, "Dynamic Beam") || contains(line, "Elastic Beam")) return 5;
        return kind;
    }
    if (contains(line, "Standard Output")) return -1;
    return kind;
}

void ReadOutputFile(int unit, int ship, float vcg, std::string_view fname, int mode, int restart,
                    const PreviousRecord& prev, TimeHistoryStore& st, int& status, int& no_loads,
                    bool& geometry_available, int& parts_combined, bool& histories_read) {
    OutputHeader& h = output_header();
    config::CONTROL_DATA& ctl = config::control_data();
    modules::YCUTLOADS_DATA& yc = modules::ycutloads_data();
    const std::string name(fname);
    int& first_step = st.first_step;
    auto fail = [&]() {
        core::close(unit);
        status = 1;
    };
    // Every number of the file is a value of the run: NaN, Infinity or a number past the
    // range of a real is a damaged value, a read error where it stands (the scratch copies
    // of the echo inherit the rule).
    core::set_finite_reals(unit);

    status = 0;
    parts_combined = 0;
    histories_read = false;
    int version = 0;
    int kind = 0;
    ProducerFlags flags;

    // Header lines up to the first delimiter line.
    std::string line;
    int ios = core::read_line(unit, line);
    if (line.size() > HEADER_LINE) line.resize(HEADER_LINE);
    if (ios != core::IO_OK || !is_delimiter(line)) {
        for (;;) {
            if (ios != core::IO_OK) break;
            if (IsVersionLine(line)) {
                ReadVersionLine(line, version, flags);
            } else {
                kind = FileKindOfLine(line, kind);
            }
            ios = core::read_line(unit, line);
            if (line.size() > HEADER_LINE) line.resize(HEADER_LINE);
            if (ios == core::IO_OK && is_delimiter(line)) break;
        }
    }
    // Version decision.
    if (flags.qtb && version > 0) {
        core::write(6, msg::LABEL_QTB, version);
        version = 293;
    } else if (flags.praxi3d) {
        core::write(6, msg::LABEL_PRAXI3D, version);
        version = 0;
    } else if (flags.kvir) {
        core::write(6, msg::LABEL_KVIR, version);
        version = -1;
    } else if (flags.quiveran) {
        core::write(6, msg::LABEL_QUIVERAN, version);
        version = 407;
    } else if (version > 0) {
        core::write(6, msg::LABEL_VERSION, version);
    } else {
        // No label, or one that reads as no version (0 or a negative number): the
        // current version, as the message says.
        if (ios == core::IO_OK) core::write(6, msg::NO_LABEL);
        version = 0;
    }
    h.file_version = version;
    // Header checks.
    if (ios != core::IO_OK) {
        core::write(6, msg::ERR407_DELIMITERS, name);
        return fail();
    }
    if (mode != 0 && kind != 0 && kind != 1) {
        core::write(6, msg::ERR485, name);
        return fail();
    }
    // The input echo.
    core::write(6, msg::READING_ECHO);
    ReadInputEcho(ship, vcg, version, unit, status, no_loads, geometry_available);
    if (status != 0) return fail();
    h.GRAVIN = ctl.GRAVIN;
    h.RHOIN = ctl.RHOIN;
    h.LENIN = ctl.LENIN;
    h.ANGIN = ctl.ANGIN;
    h.GRAVOUT = ctl.GRAVOUT;
    h.RHOOUT = ctl.RHOOUT;
    h.LENOUT = ctl.LENOUT;
    h.ANGOUT = ctl.ANGOUT;
    st.NSTEP = ctl.NSTEP;
    // After the echo.
    if (mode == 3 && !geometry_available) {
        core::close(unit);
        return;
    }
    if (version < 0) {
        h.ILOADS = 0;
        st.NSTEP = 10000;
        yc.IYLOADS = 0;
        h.PSTART[0] = {};
        h.VSTART = {};
    }
    if (mode == 1 && ctl.MOTYPE == 1) {
        core::write(6, msg::ERR486);
        return fail();
    }
    if (kind >= 2) {
        core::write(6, msg::NOT_PRIMARY);
        st.NSTEP = 0;
    }
    // A later part of a restarted run: the histories of the record in use are kept
    // until the file's steps are known.
    const bool might_match =
        prev.histories != nullptr && RestartCandidate(prev, ctl.IRST, ctl.MOTYPE, ctl.NBCA, yc.NBCY);

    // The histories of the record read before, when they are handed over, are released.
    if (!might_match && prev.release && prev.histories != nullptr) prev.histories->release();
    st.force_groups_available = false;
    h.froude_krylov = true;

    // The step range and the store of the kind of run.
    h.steps_planned = st.NSTEP;
    if (st.NSTEP < 0) {
        core::write(6, msg::ERR425, st.NSTEP);
        return fail();
    }
    if (st.NSTEP == 0) {
        geometry_only_step(st, h);
        core::close(unit);
        return;
    }
    if (ctl.MOTYPE == 1 && std::abs(ctl.MIXED) == 2) {
        // An impulse-response run has no steps of its own: its record counts from 1.
        first_step = 1;
        // Its step count still sizes the plot tables and the blocks (up to four times the
        // count): a damaged count is refused here, as for the time histories.
        const double table_bytes = 4.0 * (5.0 + 6.0 * std::max(h.NSHIP, 1)) * static_cast<double>(st.NSTEP);
        if (st.NSTEP > std::numeric_limits<int>::max() / 4 || !fits_in_memory(table_bytes)) {
            core::write(6, msg::ERR_NO_MEMORY_HISTORIES, st.NSTEP);
            return fail();
        }
        ReadIrfSection(unit, name, st, status);
        return;
    }
    // The file holds every FOUT_STEP-th step of the run.
    if (const int m = modules::options_data().FOUT_STEP; m > 1) {
        const int run_steps = st.NSTEP;
        ctl.TINIT += static_cast<float>(m - 1) * ctl.DTH;
        ctl.DTH *= static_cast<float>(m);
        st.NSTEP /= m;
        h.steps_planned = st.NSTEP;
        seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
        const int nwsc = std::min<int>(seaway::seaway_definition().NWSC, static_cast<int>(w.WSCSTP.size()));
        for (int i = 0; i < nwsc; ++i) w.WSCSTP[static_cast<std::size_t>(i)] /= m;
        if (st.NSTEP == 0) {
            core::write(6, msg::ERR_FOUT_STEP_PAST_RUN, m, run_steps);
            geometry_only_step(st, h);
            core::close(unit);
            return;
        }
    }
    const int nsec = std::max({ctl.NBCA, yc.NBCY, 1});
    const int nship = std::max(h.NSHIP, 1);
    if (!fits_in_memory(store_bytes(st.NSTEP, ctl.MOTYPE, nsec, nship))) {
        core::write(6, msg::ERR_NO_MEMORY_HISTORIES, st.NSTEP);
        return fail();
    }
    try {
        const auto n = static_cast<std::size_t>(st.NSTEP);
        // Sized unset: the step loop writes or zeroes every step, on the threads that parse
        // them, so the pages are touched once, where the values go in.
        auto fresh = [n](auto& v) {
            std::remove_reference_t<decltype(v)>().swap(v);
            v.resize(n);
        };
        fresh(st.step_time);
        if (ctl.MOTYPE == 0 || ctl.MOTYPE == 2) {
            fresh(st.cg_position);
            fresh(st.cg_velocity);
            fresh(st.cg_acceleration);
            fresh(st.force_groups);
            st.section_force.size_unset(nsec, st.NSTEP);
            st.section_moment.size_unset(nsec, st.NSTEP);
            st.rudder_command.size_unset(nship, st.NSTEP);
            st.rudder_angle.size_unset(nship, st.NSTEP);
            st.propeller_rps.size_unset(nship, st.NSTEP);
        } else {
            fresh(st.impulse_added_mass);
            fresh(st.impulse_damping);
        }
        if (ctl.MOTYPE != 0 && ctl.MOTYPE != 2) {
            st.cg_position.assign(1, h.PSTART[0]);
            st.cg_velocity.assign(1, h.VSTART);
            st.cg_acceleration.assign(1, Vec6{});
        }
    } catch (const std::bad_alloc&) {
        st.release();
        core::write(6, msg::ERR_NO_MEMORY_HISTORIES, st.NSTEP);
        return fail();
    }
    // The sectional-load kinds the file carries.
    st.x_cut_kinds.clear();
    st.y_cut_kinds.clear();
    if (ctl.MOTYPE != 1) {
        if (h.ILOADS != 0 && ctl.NBCA > 0) {
            if (ctl.IVM > 0) st.x_cut_kinds.push_back(1);
            if (ctl.IHM > 0) st.x_cut_kinds.push_back(2);
            if (ctl.ITM > 0) st.x_cut_kinds.push_back(3);
        }
        if (yc.IYLOADS != 0 && yc.NBCY > 0) {
            if (yc.IVMY > 0) st.y_cut_kinds.push_back(4);
            if (yc.IHMY > 0) st.y_cut_kinds.push_back(5);
            if (yc.ITMY > 0) st.y_cut_kinds.push_back(6);
        }
    }
    // First step of the file: from the companion file's first record, or from the time
    // of the first record of the time-history section.
    const int fout_opt = modules::options_data().FOUT_OPT;
    const bool companion = std::abs(fout_opt) == 1 || std::abs(fout_opt) == 2;
    if (companion) {
        OpenCompanionFile(unit, fname, version, st, first_step, status);
        if (status != 0) {
            st.zero_steps(1, std::numeric_limits<int>::max());
            return;
        }
        if (st.NSTEP == 0) {
            geometry_only_step(st, h);
            return;
        }
    } else if (ctl.DTH > 0.0F) {
        // The record is read again by the step loop: step back over the lines looked at.
        int nlines = 0;
        float t = 0.0F;
        int got = core::IO_EOF;
        while (core::read_line(unit, line) == core::IO_OK) {
            ++nlines;
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            got = core::read_text(line, t);
            break;
        }
        if (got != core::IO_OK) {
            core::write(6, msg::ERR487);
            st.NSTEP = 0;
            geometry_only_step(st, h);
            core::close(unit);
            return;
        }
        for (int k = 0; k < nlines; ++k) core::backspace(unit);
        const float s = (t * std::sqrt(ctl.GRAVOUT / ctl.LENOUT) - ctl.TINIT) / ctl.DTH + 0.5F;
        first_step = std::isfinite(s) ? static_cast<int>(std::clamp(s, -2.0e9F, 2.0e9F)) + 1 : 1;
        if (first_step < 1) first_step = 1;
    } else {
        first_step = 1;
    }
    // The time histories.
    if (st.NSTEP <= 0) return;
    if (!companion) core::write(6, msg::READING_HISTORIES, msg::READING_HISTORIES_TEXT, name, "...");
    ReadTimeHistories(unit, version, first_step, st, status);
    if (status != 0) return;
    if (might_match) CombineRestartParts(prev, *prev.histories, st, restart, parts_combined);
    histories_read = true;
}

}  // namespace zeview::outfile
