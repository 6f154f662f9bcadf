// stat_setup.cpp: the set-up of the statistics plots of the current record: the histogram
// (SetHistogramData) and the autocovariance with its envelopes (SetAutocorrelationData).
#include <algorithm>
#include <cmath>
#include <new>
#include <span>
#include <vector>

#include "core/fio.hpp"
#include "core/geomutil.hpp"
#include "core/timeseries.hpp"
#include "graphics/graphics.hpp"
#include "plots/messages.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "stats/histogram.hpp"
#include "records/messages.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"

namespace zeview::plots {

// Loads the plot data of quantity iqnt and counts the histogram of component icomp (0 taken as 1)
// over the points left after skipping skip_begin at the start and skip_end at the end; status 1
// when too few points remain or the component is not plotted.
void SetHistogramData(int& status) {
    PlotState& ps = plot_state();
    if (ps.icomp == 0) ps.icomp = 1;
    stats::SetPlotData(ps.iqnt);
    const PlotArrays& pa = plot_arrays();
    const int first = ps.skip_begin + 1;
    const int last = pa.plot_npts - ps.skip_end;
    // Fewer than two points remain: with 100 points, skip_begin 10 and skip_end 89, first and last
    // are both 11 and the data are refused.
    if (last <= first || ps.icomp > pa.plot_ncurves) {
        core::error_line(6, stats::msg::HIST_ERR495);
        status = 1;
        return;
    }
    const int n = last - first + 1;
    // The n values are read as consecutive floats starting at the address of point first of the
    // component.
    const std::span<const float> x(&plot_arrays().y(first, ps.icomp), static_cast<std::size_t>(n));
    // A single series of n values.
    const std::array<int, 1> np{n};
    stats::CountHistogram(np, n, x, status);
}

// Builds row 0 (autocovariance) and row 1 (autocorrelation) of the autocorrelation data, their
// envelopes, the double-precision autocovariance, and any axis range not already set; status 1 on
// refused data or failed allocation.
void SetAutocorrelationData(int& status) {
    PlotState& ps = plot_state();
    AutocorrelationData& ac = autocorrelation_data();
    if (ps.icomp == 0) ps.icomp = 1;
    // The samples in units of 2^e output units where output units do not hold them and their
    // squares: the autocovariance is computed there and scaled back in double.
    std::vector<int> exps;
    stats::SetPlotData(ps.iqnt, false, &exps);
    PlotArrays& pa = plot_arrays();
    const int n = pa.plot_npts - ps.skip_end - ps.skip_begin;
    if (n < 1 || ps.icomp > pa.plot_ncurves) {
        core::error_line(6, msg::AC_ERR495);
        status = 1;
        return;
    }
    // Every s-th point is sampled: with n 10 and s 3, m is 4, at offsets 0, 3, 6 and 9.
    const int s = std::max(ac.autocov_sampling, 1);
    const int m = core::ceil_div(n, s);
    try {
        ac.ac_lag.assign(static_cast<std::size_t>(m), 0.0F);
        for (auto& v : ac.ac_values) v.assign(static_cast<std::size_t>(m), 0.0F);
        pa.ac_sample_x.resize(std::max(pa.ac_sample_x.size(), static_cast<std::size_t>(m)));
        pa.ac_sample_y.resize(std::max(pa.ac_sample_y.size(), static_cast<std::size_t>(m)));
    } catch (const std::bad_alloc&) {
        // Emptied arrays make AutocorrelationOfSetUp return an empty table even though ac_nlag
        // keeps its old value.
        ac.ac_lag.clear();
        for (auto& v : ac.ac_values) v.clear();
        ac.ac_cov.clear();
        core::error_line(6, msg::AC_ERR493);
        status = 1;
        return;
    }
    for (int j = 0; j < m; ++j) {
        // The last point, skip_begin+1+(m-1)*s, never passes skip_begin+n, because (m-1)*s is at
        // most n-1.
        const int p = ps.skip_begin + 1 + j * s;
        pa.ac_sample_x[static_cast<std::size_t>(j)] = pa.plot_x[static_cast<std::size_t>(p - 1)];
        pa.ac_sample_y[static_cast<std::size_t>(j)] = pa.y(p, ps.icomp);
    }
    ac.ac_nlag = m;
    const auto um = static_cast<std::size_t>(m);
    core::AutoCovariance(std::span<const float>(pa.ac_sample_x).first(um), std::span<const float>(pa.ac_sample_y).first(um),
                         ac.ac_lag, ac.ac_values[0]);
    // The envelopes are taken from the still-unscaled autocovariance, so both rows share them up
    // to their factors below.
    SplitPeaks(ac.ac_lag, ac.ac_values[0], ac.ac_env_upper[0], ac.ac_env_lower[0]);
    // The autocorrelation: the autocovariance over its value at lag 0 (a constant series
    // keeps its autocovariance).
    const float r0 = ac.ac_values[0][0];
    // A constant series has r0 of 0, so f stays 1 and no division by zero occurs.
    const float f = r0 > 0.0F ? 1.0F / r0 : 1.0F;
    for (std::size_t i = 0; i < um; ++i) ac.ac_values[1][i] = f * ac.ac_values[0][i];
    ac.ac_env_upper[1] = ac.ac_env_upper[0];
    ac.ac_env_lower[1] = ac.ac_env_lower[0];
    for (auto* env : {&ac.ac_env_upper[1], &ac.ac_env_lower[1]}) {
        // p[1] is the value of an envelope point; its lag is left unchanged.
        for (auto& p : *env) p[1] *= f;
    }
    // The autocovariance in output units, the square of the samples' units.
    const int e2 = 2 * exps[static_cast<std::size_t>(ps.icomp - 1)];
    ac.ac_cov.resize(um);
    for (std::size_t i = 0; i < um; ++i) {
        ac.ac_cov[i] = std::ldexp(static_cast<double>(ac.ac_values[0][i]), e2);
        // The double stays in ac_cov for the tables; the plotted row is rounded to float.
        ac.ac_values[0][i] = static_cast<float>(ac.ac_cov[i]);
    }
    for (auto* env : {&ac.ac_env_upper[0], &ac.ac_env_lower[0]}) {
        for (auto& p : *env) p[1] = static_cast<float>(std::ldexp(static_cast<double>(p[1]), e2));
    }
    // Written as a negation so that a NaN range is fitted again too; a range set earlier is kept.
    if (!(ac.ac_x_axis[2] > ac.ac_x_axis[0])) {
        ac.ac_x_axis = {ac.ac_lag.front(), 0.0F, ac.ac_lag.back()};
        graphics::dgNiceScale(ac.ac_x_axis[0], ac.ac_x_axis[1], ac.ac_x_axis[2], ps.axis_xlen, 1.0F);
    }
    // Both y rows are fitted only when row 0 has no range, each from its own minimum and maximum.
    if (!(ac.ac_y_axis[0][2] > ac.ac_y_axis[0][0])) {
        for (std::size_t k = 0; k < 2; ++k) {
            const auto [lo, hi] = std::minmax_element(ac.ac_values[k].begin(), ac.ac_values[k].end());
            ac.ac_y_axis[k] = {*lo, 0.0F, *hi};
            graphics::dgNiceScale(ac.ac_y_axis[k][0], ac.ac_y_axis[k][1], ac.ac_y_axis[k][2], ps.axis_ylen, 1.0F);
        }
    }
    status = 0;
}

stats::AutocorrTable AutocorrelationOfSetUp() {
    const AutocorrelationData& ac = autocorrelation_data();
    // The table length is the smallest of ac_nlag (negative taken as 0) and the three array sizes,
    // so a failed set-up yields a short or empty table.
    const auto n = static_cast<std::ptrdiff_t>(std::min({static_cast<std::size_t>(std::max(ac.ac_nlag, 0)), ac.ac_lag.size(),
                                                          ac.ac_cov.size(), ac.ac_values[1].size()}));
    stats::AutocorrTable t;
    t.lag.assign(ac.ac_lag.begin(), ac.ac_lag.begin() + n);
    t.cov.assign(ac.ac_cov.begin(), ac.ac_cov.begin() + n);
    t.cor.assign(ac.ac_values[1].begin(), ac.ac_values[1].begin() + n);
    return t;
}

}  // namespace zeview::plots
