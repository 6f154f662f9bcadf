// after_read.cpp: WorkAfterRead, what makes a record usable once its histories are in the
// store: the step range in use (trimming incomplete runs), the transient skip, the file
// kind, the report of the sectional-load cut planes, the file label, the output units and
// the entry in the record list.
//
// Not here yet, and so not done after a read: the per-curve plot tables, the incident
// wave at CG and origin, the derived histories, the trajectory outline and marker steps,
// the names of IRF records, and the matching of a new record against the previous ones
// (each record read is appended to the list as it stands).
#include <algorithm>
#include <cstdlib>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/messages.hpp"
#include "outfile/outfile.hpp"
#include "plots/plots.hpp"
#include "stats/stats.hpp"

namespace zeview::outfile {

namespace {

// The step range after the trims of the plot state (WRN500, WRN501).
void trim_steps(OutputHeader& h, const plots::PlotState& ps) {
    int t = ps.trim_end;
    if (h.NSTEP < h.steps_planned && ps.trim_end < ps.trim_abort) {
        t = ps.trim_abort;
        core::write(6, msg::WRN500, t);
    }
    if (t + ps.trim_begin <= h.last_step_read - h.first_step_read) {
        h.NSTEP = h.last_step_read - t;
        h.first_step = h.first_step_read + ps.trim_begin;
    } else {
        core::write(6, msg::WRN501);
        h.NSTEP = h.last_step_read;
        h.first_step = std::min(h.first_step_read + ps.trim_begin, h.last_step_read);
    }
}

void cut_summary(int iloads, int& nb, int& iv, int& ih, int& it, std::string_view head) {
    if (iloads != 0 && nb >= 1) {
        core::write(6, head, nb);
        if (iv > 0) core::write(6, msg::CUT_VERTICAL);
        if (ih > 0) core::write(6, msg::CUT_HORIZONTAL);
        if (it > 0) core::write(6, msg::CUT_TORSION);
    } else {
        iv = ih = it = nb = 0;
    }
}

// The record read becomes the last record of the list and the current one.
void append_record(const OutputHeader& h) {
    stats::RecordList& rl = stats::record_list();
    rl.records.resize(static_cast<std::size_t>(rl.nrec));
    rl.records.push_back(stats::DataRecord{.lastStep = h.NSTEP, .firstStep = h.first_step});
    rl.nrec = static_cast<int>(rl.records.size());
    rl.currec = rl.nrec;
    rl.maxrec = std::max(rl.maxrec, rl.nrec);
}

}  // namespace

void WorkAfterRead(int skip_default, int parts_combined, int ensemble_mode) {
    OutputHeader& h = output_header();
    plots::PlotState& ps = plots::plot_state();
    config::CONTROL_DATA& ctl = config::control_data();
    modules::YCUTLOADS_DATA& yc = modules::ycutloads_data();
    (void)ensemble_mode;

    // 1-2. Step range.
    h.last_step_read = h.NSTEP;
    h.first_step_read = h.first_step;
    trim_steps(h, ps);
    // 3. Transient skip of the statistics.
    if (ps.skip_begin_request < 0) {
        ps.skip_begin = skip_default;
    } else {
        ps.skip_begin = ps.skip_begin_request > h.NSTEP ? h.NSTEP - 1 : ps.skip_begin_request;
    }
    // 4. The run mode starts at the first step in use.
    plots::run_mode_state().run_step = h.first_step;
    // 5. File kind.
    h.irf_file = ctl.MOTYPE == 1 && std::abs(ctl.MIXED) == 2;
    h.impulsive_file = ctl.MOTYPE == 1 && !h.irf_file;
    h.time_history_file = ctl.MOTYPE != 1;
    // 6. Cut planes.
    if (h.last_step_read < 1) {
        ctl.NBCA = ctl.IVM = ctl.IHM = ctl.ITM = 0;
        yc.NBCY = yc.IVMY = yc.IHMY = yc.ITMY = 0;
    } else {
        cut_summary(h.ILOADS, ctl.NBCA, ctl.IVM, ctl.IHM, ctl.ITM, msg::X_CUTS);
        cut_summary(yc.IYLOADS, yc.NBCY, yc.IVMY, yc.IHMY, yc.ITMY, msg::Y_CUTS);
    }
    // 7. File label.
    {
        const std::string prefix = h.kivo_input ? "KIVO file " : h.file_version < 0 ? "KVIR file " : "ZEMA file ";
        const auto n = static_cast<std::size_t>(std::clamp(std::min(h.name_length, 50), 0, static_cast<int>(h.file_name.size())));
        h.file_label = prefix + h.file_name.substr(0, n);
        h.file_label.resize(60, ' ');
    }
    // 8. Output units.
    if (h.output_degrees) h.ANGOUT = h.deg_per_rad;
    plots::SetOutputScaleFactors();
    // 12. Record list.
    if (h.last_step_read < 1 || ctl.MOTYPE == 1) {
        stats::FreeRecords();
    } else {
        if (parts_combined != 0) stats::FreeRecords();
        append_record(h);
    }
    // 13. The next plot recomputes its axes.
    ps.axes_reset = true;
}

}  // namespace zeview::outfile
