// after_read.cpp: WorkAfterRead, the reader's part of what makes the histories of a file a
// record: the step range in use (trimming incomplete runs), the transient skip, the file
// kind, the plot's curve tables and work arrays, the report of the sectional-load cut
// planes, the incident-wave histories, the derived histories and the output units.
//
// The incident wave at CG and origin is not evaluated here: its flags stay cleared, so it
// is evaluated when first needed (or by the shell after the read, with -do_eta).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "config/config.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "graphics/graphics.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/messages.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::outfile {

namespace {

[[noreturn]] void out_of_memory() {
    core::write(6, "(1x,a)", msg::ERR_MEMORY);
    core::STOPRUN(1, "");
}

// The step range after the trims of the plot state (WRN500, WRN501).
void trim_steps(TimeHistoryStore& st, int steps_planned, const plots::PlotState& ps) {
    int t = ps.trim_end;
    if (st.NSTEP < steps_planned && ps.trim_end < ps.trim_abort) {
        t = ps.trim_abort;
        core::write(6, msg::WRN500, t);
    }
    if (static_cast<long long>(t) + ps.trim_begin <= static_cast<long long>(st.last_step_read) - st.first_step_read) {
        st.NSTEP = st.last_step_read - t;
        st.first_step = st.first_step_read + ps.trim_begin;
    } else {
        core::write(6, msg::WRN501);
        st.NSTEP = st.last_step_read;
        st.first_step = static_cast<int>(std::min(static_cast<long long>(st.first_step_read) + ps.trim_begin,
                                                  static_cast<long long>(st.last_step_read)));
    }
}

// The curve tables keep the user's choices while the number of curves stays; the plot
// arrays are made anew for the steps read, at their first use.
void size_plot_tables(int m, int nsteps) {
    plots::PlotState& ps = plots::plot_state();
    plots::CurveMemories& cm = plots::curve_memories();
    plots::PlotLabels& pl = plots::plot_labels();
    try {
        if (m != ps.ncurves_allocated) {
            const auto n = static_cast<std::size_t>(m);
            for (std::vector<bool>* t : {&ps.curve_on, &cm.curve_on_xcut, &cm.curve_on_ycut, &cm.curve_on_six,
                                         &cm.curve_on_point3, &cm.curve_on_point4}) {
                std::vector<bool>().swap(*t);
                t->assign(n, true);
            }
            std::vector<std::string>().swap(pl.curve_labels);
            pl.curve_labels.assign(n, std::string(14, ' '));
            ps.ncurves_allocated = m;
        }
        plots::SizePlotArrays(nsteps, true);
    } catch (const std::bad_alloc&) {
        out_of_memory();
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

// The state of a record without incident-wave histories.
void no_waves(OutputHeader& h, DerivedHistories& dh) {
    h.wave_available = false;
    plots::plot_state().plot_incident_wave = 0;
    h.long_crested_x = true;
    dh.wave_at_cg_ready = false;
    dh.wave_at_origin_ready = false;
    plots::plot_state().point_motion_valid = false;
}

// The state of the incident-wave histories at CG and origin and of the derived histories
// of a file with time histories.
void waves_and_derived(OutputHeader& h, TimeHistoryStore& st, DerivedHistories& dh) {
    plots::PlotState& ps = plots::plot_state();
    const int n = st.last_step_read;
    if (seaway::seaway_definition().ISEA == 0) {
        h.wave_available = false;
        ps.plot_incident_wave = 0;
        h.long_crested_x = true;
        dh.wave_at_cg_ready = true;  // calm water: the elevations are zero
        dh.wave_at_origin_ready = true;
        ps.y2_axis = {0.0F, 0.0F, 0.0F};
        graphics::dgNiceScale(ps.y2_axis[0], ps.y2_axis[1], ps.y2_axis[2], ps.axis_xlen, 1.0F);
    } else {
        h.wave_available = true;
        dh.wave_at_cg_ready = false;
        dh.wave_at_origin_ready = false;
        h.long_crested_x = LongCrestedX();
    }
    ps.point_motion_valid = false;
    // The derived histories and the wave arrays are made at their first use.
    if (n > 0) PrepareDerivedHistories(st, dh);
}

}  // namespace

bool LongCrestedX() {
    const seaway::SeawayDefinition& sd = seaway::seaway_definition();
    const seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    const std::vector<float>& k = w.WAVEPRM;
    auto kp = [&](std::size_t i) { return i < k.size() ? k[i] : 0.0F; };  // K(i + 1)
    if (sd.ISEA < 0) return true;
    if (sd.ISEA == 4) {
        auto whole = [](float x) {
            return std::isfinite(x) ? static_cast<long long>(std::clamp(x, -1.0e9F, 1.0e9F)) : 0LL;
        };
        long long n = whole(kp(0)) * whole(kp(1));
        if (n < 1) return true;
        // Components beyond the parameter table are not there to test.
        n = std::min<long long>(n, k.size() >= 2 ? static_cast<long long>((k.size() - 2) / 6) : 0);
        for (long long c = 0; c < n; ++c) {
            const auto i = static_cast<std::size_t>(6 * c);
            if (!(100.0F * std::fabs(kp(i + 3)) < std::fabs(kp(i + 2)))) return false;
        }
        return true;
    }
    if (sd.ISEA == 5) return std::fabs(std::cos(kp(1))) >= 0.99F;
    if (sd.NWAVE < 1) return true;
    const int n = std::min(sd.NWAVE, static_cast<int>(w.COSHEADW.size()));
    for (int c = 0; c < n; ++c) {
        if (!(std::fabs(w.COSHEADW[static_cast<std::size_t>(c)]) >= 0.99F)) return false;
    }
    return true;
}

void WorkAfterRead(int skip_default, bool output_degrees, TimeHistoryStore& st, DerivedHistories& dh) {
    OutputHeader& h = output_header();
    plots::PlotState& ps = plots::plot_state();
    config::CONTROL_DATA& ctl = config::control_data();
    modules::YCUTLOADS_DATA& yc = modules::ycutloads_data();

    // Step range.
    st.last_step_read = st.NSTEP;
    st.first_step_read = st.first_step;
    trim_steps(st, h.steps_planned, ps);
    // Transient skip of the statistics.
    if (ps.skip_begin_request < 0) {
        ps.skip_begin = skip_default;
    } else {
        ps.skip_begin = ps.skip_begin_request > st.NSTEP ? st.NSTEP - 1 : ps.skip_begin_request;
    }
    // The run mode starts at the first step in use.
    plots::run_mode_state().run_step = st.first_step;
    // File kind, curve count and the plot's tables.
    int m = std::max({9, ctl.NBCA, yc.NBCY});
    h.irf_file = ctl.MOTYPE == 1 && std::abs(ctl.MIXED) == 2;
    h.impulsive_file = ctl.MOTYPE == 1 && !h.irf_file;
    h.time_history_file = ctl.MOTYPE != 1;
    if (h.irf_file) {
        st.NSTEP = 2 * st.NSTEP;
        m = 6 * h.NSHIP;
    }
    size_plot_tables(m, st.last_step_read);
    // Cut planes and waves.
    if (st.last_step_read < 1) {
        ctl.NBCA = ctl.IVM = ctl.IHM = ctl.ITM = 0;
        yc.NBCY = yc.IVMY = yc.IHMY = yc.ITMY = 0;
        no_waves(h, dh);
    } else {
        cut_summary(h.ILOADS, ctl.NBCA, ctl.IVM, ctl.IHM, ctl.ITM, msg::X_CUTS);
        cut_summary(yc.IYLOADS, yc.NBCY, yc.IVMY, yc.IHMY, yc.ITMY, msg::Y_CUTS);
        if (ctl.MOTYPE == 1) {
            no_waves(h, dh);
        } else {
            waves_and_derived(h, st, dh);
        }
    }
    // Output units.
    if (output_degrees) h.ANGOUT = h.deg_per_rad;
}

}  // namespace zeview::outfile
