// load_output_file.cpp: LoadOutputFile, the one routine that reads an output file for the
// command line, the menu and the script commands: the prompt or the given name, ROOT, the
// reader, the transient skip, and the work after a read that makes the file the current
// record (outline, marker steps, record list and ensemble, the caches of the file before),
// and the same for the alternative input from KIVO files.
#include <string>
#include <utility>
#include <vector>

#include "analyses/analyses.hpp"
#include "config/config.hpp"
#include "core/file_ops.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "hull/hull.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/kivo_input.hpp"
#include "outfile/messages.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "seaway/evaluation.hpp"
#include "seaway_data/seaway.hpp"
#include "shell/shell.hpp"
#include "stats/ensemble.hpp"
#include "stats/incident_wave.hpp"
#include "records/stats.hpp"

namespace zeview::shell {

namespace {

// No name is given: an empty one or one that starts with a blank (callers pass " ").
bool no_name(std::string_view s) { return s.empty() || s[0] == ' '; }

// The forcing period of the file read, and the count of initial steps statistics skip by
// default (skip_mode of the plot state: 1 set, 2 only the count, other values report).
void transient_skip(int skip_mode, int nstep, int& skip) {
    const outfile::OutputHeader& h = outfile::output_header();
    const config::CONTROL_DATA& ctl = config::control_data();
    const seaway::SeawayDefinition& sd = seaway::seaway_definition();
    const seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    const int dialogue = skip_mode == 1 ? 0 : skip_mode == 2 ? 3 : 2;
    float modal = 0.0F;
    seaway::SeawayModalFrequency(1.0F, sd.ISEA, sd.SEAPRM, modal);
    outfile::SetTransientSkip(dialogue, skip, nstep, ctl.DTH, ctl.MOTYPE, h.VSTART[0], ctl.SWTCH, ctl.AMPM,
                              ctl.OMEGM, sd.ISEA, modal, sd.SEAHD, sd.NWAVE, w.FREQW, w.AMPW0, w.COSHEADW,
                              ctl.GRAVOUT, ctl.LENOUT);
}

// Reads the primary file open on `unit` (named in the header) into a new record and makes
// it current. status 0 read, 1 not (nothing is current then).
void read_primary(int unit, int ship, float vcg, int restart, int ensemble_mode, int& status) {
    outfile::OutputHeader& h = outfile::output_header();
    ShellFlags& flags = shell_flags();
    plots::PlotState& ps = plots::plot_state();
    const config::CONTROL_DATA& ctl = config::control_data();
    h.default_file_name = h.file_name;
    h.kivo_input = false;
    h.root_length = outfile::OutputRootLength(h.file_name);
    SetScriptRoot(std::string_view(h.file_name).substr(0, static_cast<std::size_t>(h.root_length)));
    if (flags.script_pending && ps.transient_skip_mode == 1) ps.transient_skip_mode = 2;

    // The record in use, which a later part of a restarted run may continue. One held
    // outside the ensemble gives way to the file: its histories are handed to the reader,
    // which releases them unless the file continues them.
    outfile::PreviousRecord prev;
    stats::DataRecord& in_use = stats::current_record();
    if (in_use.store.NSTEP > 0) {
        const bool alone = stats::record_list().nrec == 0;
        if (alone) in_use.derived_held = outfile::DerivedHistories{};
        prev = {in_use.store.first_step_read, in_use.store.NSTEP, ctl.MOTYPE, ctl.NBCA,
                modules::ycutloads_data().NBCY, &in_use.store, alone};
    }
    stats::DataRecord rec;
    int no_loads = 0, combined = 0;
    bool histories = false;
    outfile::SetOldFileDerivedData(ComputeOldFileDerivedData);
    outfile::ReadOutputFile(unit, ship, vcg, h.file_name, 2, restart, prev, rec.store, status, no_loads,
                            flags.geometry_available, combined, histories);
    if (status == 0) seaway::SetUpReadSeaway(ctl.WDEPTH, h.file_version);
    int skip_default = 0;
    if (histories && ps.transient_skip_mode >= 0) {
        transient_skip(ps.transient_skip_mode, rec.store.NSTEP, skip_default);
    }
    if (status != 0) {
        stats::UnloadRecord();
        status = 1;
    } else if (rec.store.NSTEP == 0) {
        stats::UnloadRecord();
        status = 1;
        core::write(6, outfile::msg::GEOMETRY_ONLY);
    } else {
        AfterFileRead(std::move(rec), skip_default, combined, ensemble_mode);
        // No command writes over a file read or its companion (the records of an
        // ensemble keep theirs).
        core::hold_read_file("output file " + h.file_name, h.file_name);
        core::hold_read_file("companion of " + h.file_name, outfile::CompanionFileName(h.file_name));
    }
}

// Reads the KIVO files on `unit` into a new record and makes it current. status 0 read,
// 1 not (nothing is current then).
void read_kivo(int unit, const outfile::KivoFiles& files, int ensemble_mode, int& status) {
    outfile::OutputHeader& h = outfile::output_header();
    const config::CONTROL_DATA& ctl = config::control_data();
    h.default_file_name = "KIVO";
    stats::DataRecord rec;
    outfile::INKIVO(files, unit, rec.store, status);
    // The components read come in degrees and without wave numbers.
    if (status == 0) {
        seaway::AllocSpectralWave(ctl.WDEPTH, seaway::held_spectral_options(), seaway::held_second_band(), 0, 0,
                                  status);
    }
    if (status != 0) {
        stats::UnloadRecord();
        status = 1;
        return;
    }
    const config::StructuredGeometry& geo = config::structured_geometry();
    shell_flags().geometry_available = geo.NCOMP0 > 0 || config::unstructured_geometry().NFEELEM > 0;
    rec.store.force_groups_available = false;
    h.kivo_input = true;
    h.file_version = 0;
    const std::size_t dot = core::extension_dot(h.file_name);
    h.root_length = dot == std::string::npos || dot < 1 ? static_cast<int>(h.file_name.size()) : static_cast<int>(dot);
    SetScriptRoot(std::string_view(h.file_name).substr(0, static_cast<std::size_t>(h.root_length)));
    AfterFileRead(std::move(rec), 0, 0, ensemble_mode);
}

}  // namespace

void LoadKivoFiles(const outfile::KivoFiles& files, int ensemble_mode, int& status) {
    core::write_line(6, " ");
    read_kivo(shell_flags().aux_unit, files, ensemble_mode, status);
}

void UpdateOutputScales() {
    const outfile::OutputHeader& h = outfile::output_header();
    plots::SetOutputScaleFactors(h.GRAVOUT, h.RHOOUT, h.LENOUT, h.ANGOUT, h.impulsive_file, h.irf_file);
}

void AfterFileRead(stats::DataRecord&& rec, int skip_default, int parts_combined, int ensemble_mode) {
    outfile::OutputHeader& h = outfile::output_header();
    h.parts_combined = parts_combined != 0;
    outfile::WorkAfterRead(skip_default, shell_flags().output_degrees, rec.store, rec.derived_held);
    // What the analyses computed belongs to the file before.
    analyses::roll_decay_data().hydrostatics_ready = false;
    UpdateOutputScales();
    rec.label = outfile::FileLabel(h);
    // What the trajectory plot draws of the hull.
    hull::CalcWaterlineOutline();
    outfile::CalcHullSteps(rec.store);
    if (h.irf_file) outfile::SetIrfRecordNames(rec.store);
    // Files of impulsive motion or without steps form no record of an ensemble.
    if (rec.store.last_step_read < 1 || config::control_data().MOTYPE == 1) {
        stats::HoldRecordAlone(std::move(rec));
    } else {
        if (parts_combined != 0) stats::FreeRecords();
        stats::MatchEnsembleCase(ensemble_mode, std::move(rec));
    }
    // With -do_eta the incident wave at CG and origin is evaluated now, else when needed.
    const stats::DataRecord& cur = stats::current_record();
    if (shell_flags().do_eta && seaway::seaway_definition().ISEA != 0 && cur.store.last_step_read >= 1 &&
        config::control_data().MOTYPE != 1)
        stats::IncidentWaveCGandOrigin(0, true);
    // The next plot recomputes its axes.
    plots::plot_state().axes_reset = true;
}

void LoadOutputFile(std::string_view name, int ship, float vcg, int restart, int ensemble_mode, int& status) {
    outfile::OutputHeader& h = outfile::output_header();
    ShellFlags& flags = shell_flags();
    const int unit = flags.aux_unit;
    const bool given = !no_name(name);
    const std::vector<std::string> reserved{"KIVO", "kivo"};
    status = 0;
    for (;;) {
        // The source.
        core::write_line(6, " ");
        bool primary = false;
        if (!given) {
            core::write(6, outfile::msg::FILE_PROMPT);
            std::string fname;
            int lname = 0;
            int mode = 0;
            int result = 0;
            core::OPNFIL(5, 6, unit, "", fname, h.default_file_name, lname, mode, ".out", reserved, result);
            const int nstep = stats::current_record().store.NSTEP;
            if (result == 1) {
                flags.exit_requested = nstep == 0;
                status = 1;
                return;
            }
            if (result == -1) {
                if (nstep > 0) return;
                continue;
            }
            if (result == 0) {
                h.file_name = fname;
                primary = true;
            }
        } else if (!outfile::KivoName(name)) {
            if (!outfile::OpenPrimaryFile(unit, name, h.file_name)) {
                status = 1;
                return;
            }
            primary = true;
        }
        if (primary) {
            // The primary file.
            read_primary(unit, ship, vcg, restart, ensemble_mode, status);
            if (status == 0) return;
        } else {
            // The alternative input asks for its files and values.
            read_kivo(unit, outfile::KivoFiles{}, ensemble_mode, status);
            if (status == 0) return;
        }
        // A given name is not asked again.
        if (given) {
            status = 1;
            return;
        }
        status = 0;
    }
}

}  // namespace zeview::shell
