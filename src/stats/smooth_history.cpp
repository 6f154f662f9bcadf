// smooth_history.cpp: SmoothHistory, the smoothing of plot curves by the data-smoothing
// option, and the last part of a quantity's plot data: the trajectory, the incident wave
// over a history, and the smoothing.
#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

#include "core/fio.hpp"
#include "core/smoothing.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "records/messages.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"

namespace zeview::stats {
namespace {

// Points a series needs before an option changes it: the five-point passes of option 1,
// the window of option 3, three points for a Fourier series of at least one term.
int points_needed(int option, int width) {
    switch (option) {
    case 1: return 5;
    case 2: return 3;
    case 3: return std::max(width, 5);
    default: return 0;
    }
}

// Entry q of the IRF list: the six forces of each ship of its block (the Froude-Krylov part
// for a negative index) at the block's own points, as stored.
void irf_plot_data(int q) {
    plots::PlotArrays& pa = plots::plot_arrays();
    const plots::IrfRecordNames& names = plots::irf_record_names();
    const outfile::TimeHistoryStore& st = current_record().store;
    pa.plot_npts = 0;
    if (q < 1 || q > static_cast<int>(names.irf_index.size())) return;
    const int r = names.irf_index[static_cast<std::size_t>(q - 1)];
    const auto b = static_cast<std::size_t>(std::abs(r) - 1);
    if (r == 0 || b >= st.irf_blocks.size()) return;
    const outfile::IrfBlock& block = st.irf_blocks[b];
    const std::vector<std::vector<outfile::Vec6>>& f = r > 0 ? block.force : block.force_fk;
    const int nship = static_cast<int>(f.size());
    const int m = block.npts;
    const int nc = std::max(6 * nship, 1);
    plots::SizePlotCurves(m, nc);
    const bool time_axis = plots::plot_state().plot_time_axis;
    for (int i = 1; i <= m; ++i) {
        const auto ii = static_cast<std::size_t>(i - 1);
        pa.plot_x[ii] = time_axis ? block.time[ii] * plots::output_scale_factors().time_scale : static_cast<float>(i);
        for (int s = 1; s <= nship; ++s) {
            for (int j = 1; j <= 6; ++j) pa.y(i, 6 * (s - 1) + j) = f[static_cast<std::size_t>(s - 1)][ii][static_cast<std::size_t>(j - 1)];
        }
    }
    pa.plot_ncurves = nc;
    pa.plot_npts = m;
}

}  // namespace

namespace {

// One column of n values smoothed by the option (1 to 3) with `work` of n values.
void smooth_column(int option, int width, int n, std::span<const float> t, std::span<float> col, std::vector<float>& work) {
    switch (option) {
    case 1:
        for (int mode = 1; mode <= 3; ++mode) core::SMOOTH(col, work, mode);
        break;
    case 2: outfile::FourierSmooth(n / 2, t.first(static_cast<std::size_t>(n)), col); break;
    case 3:
        core::SMOOTHW(col, work, width);
        core::SMOOTHW(col, work, width);
        break;
    default: break;
    }
}

// SmoothHistory over the columns `which` marks (all when it is empty).
void smooth_columns(int option, int width, std::size_t ld, int n, int ncol, std::span<const float> t,
                    std::span<float> y, const std::vector<bool>& which) {
    if (option <= 0 || n < 1 || ncol < 1) return;
    if (option > 3) return;
    if (n < points_needed(option, width)) {
        core::write(6, msg::SMOOTH_TOO_SHORT, n, points_needed(option, width));
        return;
    }
    std::vector<float> work(static_cast<std::size_t>(n));
    for (int j = 0; j < ncol; ++j) {
        if (!which.empty() && (static_cast<std::size_t>(j) >= which.size() || !which[static_cast<std::size_t>(j)])) continue;
        smooth_column(option, width, n, t,
                      y.subspan(static_cast<std::size_t>(j) * ld, static_cast<std::size_t>(n)),
                      work);
    }
}

}  // namespace

void SmoothHistory(int option, int width, int ld, int n, int ncol, std::span<const float> t, std::span<float> y) {
    smooth_columns(option, width, static_cast<std::size_t>(std::max(ld, 0)), n, ncol, t, y, {});
}

void FinishPlotData(int q, const std::vector<bool>& filled) {
    plots::PlotArrays& pa = plots::plot_arrays();
    const plots::PlotState& ps = plots::plot_state();
    const plots::OutputScaleFactors& sf = plots::output_scale_factors();
    const outfile::OutputHeader& h = outfile::output_header();
    const DataRecord& rec = current_record();
    const outfile::TimeHistoryStore& st = rec.store;
    const int inc = std::max(1, h.step_increment);
    const int n = pa.plot_npts;
    const bool ordinary = !h.impulsive_file && !h.irf_file;
    if (h.irf_file) {
        irf_plot_data(q);
    } else if (ordinary && q == 34) {
        // The trajectory: earth-fixed X of the CG on the abscissa, Y as the one curve.
        pa.plot_ncurves = 1;
        for (int i = 1; i <= n; ++i) {
            const auto si = static_cast<std::size_t>(st.first_step + (i - 1) * inc - 1);
            const bool have = si < st.cg_position.size();
            pa.plot_x[static_cast<std::size_t>(i - 1)] = have ? st.cg_position[si][0] * sf.qnt_scale[0][0] : 0.0F;
            pa.y(i, 1) = have ? st.cg_position[si][1] * sf.qnt_scale[0][1] : 0.0F;
        }
    } else if (ordinary && q >= 35 && q <= 38) {
        pa.plot_npts = 0;
        return;
    }
    if (ordinary && ps.plot_incident_wave != 0 && q != 34) {
        if (static_cast<int>(pa.plot_wave.size()) < n) pa.plot_wave.resize(static_cast<std::size_t>(n));
        const outfile::Rows<float>& w = Derived(rec, outfile::kHeldOnly).wave_cg;
        for (int i = 1; i <= n; ++i) {
            const auto si = static_cast<std::size_t>(st.first_step + (i - 1) * inc - 1);
            pa.plot_wave[static_cast<std::size_t>(i - 1)] = si < w.size() ? w[si] * sf.qnt_scale[0][0] : 0.0F;
        }
    }
    smooth_columns(ps.smooth_option, ps.smooth_window, pa.plot_stride, pa.plot_npts, pa.plot_ncurves, pa.plot_x,
                   pa.plot_y, filled);
}

void SmoothInput(int opt0, int npt0) {
    core::write(6, "(a,i0,a,i0)", "SmoothInput opt0=", opt0, " npt0=", npt0);
    DataRecord& rec = current_record();
    outfile::TimeHistoryStore& st = rec.store;
    const int first = std::max(st.first_step, 1);
    const int n = st.NSTEP - first + 1;
    if (n < 1) return;
    std::vector<float> t(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const auto si = static_cast<std::size_t>(first - 1 + i);
        t[static_cast<std::size_t>(i)] = si < st.step_time.size() ? st.step_time[si] : 0.0F;
    }
    using Span6 = std::span<outfile::Vec6>;
    for (const Span6 h : {Span6(st.cg_position), Span6(st.cg_velocity), Span6(st.cg_acceleration),
                          Span6(Derived(rec).velocity_global), Span6(Derived(rec).acceleration_global)}) {
        if (h.size() < static_cast<std::size_t>(st.NSTEP)) continue;
        for (std::size_t c = 0; c < 6; ++c) {
            for (int i = 0; i < n; ++i) y[static_cast<std::size_t>(i)] = h[static_cast<std::size_t>(first - 1 + i)][c];
            SmoothHistory(opt0, npt0, n, n, 1, t, y);
            for (int i = 0; i < n; ++i) h[static_cast<std::size_t>(first - 1 + i)][c] = y[static_cast<std::size_t>(i)];
        }
    }
}

}  // namespace zeview::stats
