// plot2d_axes.cpp: the axis set-up of the 2-D plot before each frame (zeviewsetaxes) and
// the fit of axis limits to the plot data (FitPlotLimits).
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/plotfit.hpp"
#include "graphics/graphics.hpp"
#include "outfile/outfile.hpp"
#include "plots/messages.hpp"
#include "plotstate/plots.hpp"
#include "plots/plot2d_draw.hpp"
#include "plots/top.hpp"
#include "stats/crossings.hpp"
#include "stats/ensemble.hpp"
#include "stats/histogram.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"

namespace zeview::plots {

// dgNiceScale widens the triple in place, so the input is kept to put back what it pushed past
// single precision. An input whose own ends are already not finite is left as dgNiceScale returned
// it.
void detail::nice(std::array<float, 3>& a, float length) {
    const std::array<float, 3> in = a;
    graphics::dgNiceScale(a[0], a[1], a[2], length, 1.0F);
    // Values near the largest single-precision number: an end widened to a whole step past
    // it stays at the value; a span past it keeps the values' ends, for the refusal to name.
    if (!std::isfinite(in[0]) || !std::isfinite(in[2])) return;
    // A step that is no longer finite makes the whole triple fall back to the input, its step
    // included; the loop below then only restores single ends.
    if (!std::isfinite(a[1])) a = in;
    for (const std::size_t e : {std::size_t{0}, std::size_t{2}})
        if (!std::isfinite(a[e])) a[e] = in[e];
}
namespace {

// The value an end takes when the fit met no data at all, so min > max marks the range as empty.
constexpr float kBig = 1.0e20F;
// A fit starts beyond every value, so that values past 1e20 of one sign fit too; one that met
// none is the empty range +1e20 to -1e20.
constexpr float kBeyond = std::numeric_limits<float>::infinity();
// Only an end still at its starting infinity is replaced, so a fit that met any value keeps that
// value, however large.
void none_met(std::array<float, 3>& a) {
    if (a[0] == kBeyond) a[0] = kBig;
    if (a[2] == -kBeyond) a[2] = -kBig;
}

// The set-up of a statistics plot before its limits are taken: the histogram, the
// confidence intervals, the ensemble autocorrelation, the autocovariance. False when the plot was left (a set-up that
// failed on the data goes back to the menu with its message).
bool statistics_setup(PlotState& ps) {
    // Shared by the histogram and autocovariance set-ups, each of which sets it non-zero on
    // failure.
    int status = 0;
    if (ps.plot_histogram) {
        HistogramSettings& hs = histogram_settings();
        // A refresh zeroes the histogram's limits and asks for a refit, so zeviewsetaxes copies
        // the limits rebuilt below into x_fit and y_fit.
        if (ps.hist_refresh) {
            hs.hist_x_axis[0] = hs.hist_x_axis[2] = 0.0F;
            hs.hist_y_axis[0] = hs.hist_y_axis[2] = 0.0F;
            ps.hist_refresh = false;
            ps.limits_refit = true;
        }
        // The ensemble builds the histogram from every record, otherwise only the current record
        // is used.
        if (ps.ensemble_selected != 0) stats::SetHistogramDataEnsm(status);
        else SetHistogramData(status);
        // change_module 0 leaves the plot, and plot_redraw false keeps this frame from drawing
        // over it.
        if (status != 0) {
            ps.change_module = 0;
            ps.plot_redraw = false;
            return false;
        }
    }
    // The intervals are recomputed only on a refresh; otherwise the axes kept in ci_x_axis and
    // ci_y_axis stand.
    if (ps.plot_confint && ps.confint_refresh) {
        int ierr = 0;
        stats::EnsembleStats(-2, 0, ps.iqnt, ps.icomp, 6, " ", 1, false, false, ierr);
        // The refresh is cleared before leaving, so the failing computation is not retried on the
        // next frame unless a key asks for it.
        if (ierr != 0) {
            ps.confint_refresh = false;
            LeavePlot(msg::CI_FAILED);
            return false;
        }
        stats::setCIPlotData();
        const int nrec = std::max(stats::record_list().nrec, 0);
        // One unit per record with a margin of one at each end. For example nrec 12 gives {0, 3,
        // 13}, the step 12/6+1 coming from integer division.
        ps.ci_x_axis = {0.0F, static_cast<float>(nrec / 6 + 1), static_cast<float>(nrec + 1)};
        const auto& cd = stats::ci_plot_data().ciplot_data;
        // The lowest interval bound (column 0) and the highest (column 2) are taken over the first
        // max(nrec, 1) rows, bounded by the rows cd holds.
        ps.ci_y_axis = {kBeyond, 0.0F, -kBeyond};
        for (int r = 1; r <= std::max(nrec, 1) && r <= static_cast<int>(cd.size()); ++r) {
            ps.ci_y_axis[0] = std::min(ps.ci_y_axis[0], cd[static_cast<std::size_t>(r - 1)][0]);
            ps.ci_y_axis[2] = std::max(ps.ci_y_axis[2], cd[static_cast<std::size_t>(r - 1)][2]);
        }
        none_met(ps.ci_y_axis);
        // The step 0 set above is only a placeholder; nice chooses it for the axis length.
        detail::nice(ps.ci_y_axis, ps.axis_ylen);
        ps.axes_reset = true;
    }
    // Cleared whatever the plot type, so a refresh asked while another plot is shown does not
    // linger into a later confidence-interval plot.
    ps.confint_refresh = false;
    if (ps.plot_ensm_autocorr && ps.ensm_autocorr_refresh) {
        // A failure leaves no data: the axes then span lag 0 alone, and nothing is drawn.
        int ierr = 0;
        stats::EnsembleAutocorrelation(3, ps.iqnt, ps.icomp, 6, ierr);
        const auto& eac = stats::ensemble_autocorr_data().eac_plot;
        AutocorrelationData& ac = autocorrelation_data();
        // The X axis runs from the first lag to the last of the curve.
        ac.ac_x_axis = {eac.empty() ? 0.0F : eac.front()[0], 0.0F, eac.empty() ? 0.0F : eac.back()[0]};
        detail::nice(ac.ac_x_axis, ps.axis_xlen);
        // The normalised autocorrelation (index 1) always gets -1 to 1 in steps of 0.25, whatever
        // the data.
        ac.ac_y_axis[1] = {-1.0F, 0.25F, 1.0F};
        ps.ensm_autocorr_refresh = false;
        ps.axes_reset = true;
    }
    // The run step is clamped to the store's steps. With first_step 5 and NSTEP 100, step 0
    // becomes 5 and step 120 becomes 100.
    if (ps.plot_loaddist) {
        const outfile::TimeHistoryStore& st = stats::current_record().store;
        int& step = run_mode_state().run_step;
        step = step > st.NSTEP ? st.NSTEP : std::max(step, st.first_step);
    }
    // The limits are zeroed before SetAutocorrelationData runs, and axes_reset makes zeviewsetaxes
    // copy ac_x_axis and ac_y_axis into the shown axes afterwards.
    if (ps.plot_autocov && ps.autocov_refresh) {
        AutocorrelationData& ac = autocorrelation_data();
        ac.ac_x_axis[0] = ac.ac_x_axis[2] = 0.0F;
        for (auto& y : ac.ac_y_axis) y[0] = y[2] = 0.0F;
        ps.autocov_refresh = false;
        ps.axes_reset = true;
        SetAutocorrelationData(status);
        // A failed set-up leaves the plot through change_module 0; the message is the set-up's
        // own.
        if (status != 0) {
            ps.change_module = 0;
            return false;
        }
    }
    return true;
}

// --- values a plot cannot hold ---------------------------------------------------------

bool held(float v) { return std::isfinite(v); }

// An axis single precision holds: its ends, its step and its span.
bool axis_held(const std::array<float, 3>& a) {
    // The span is checked on its own, because two finite ends can differ by more than single
    // precision holds. For example -3e38 to 3e38 spans 6e38, which is not finite as a float.
    return held(a[0]) && held(a[1]) && held(a[2]) && held(a[2] - a[0]);
}

// The legend's label of curve K, as long as it is.
std::string legend_label(int q, int k) {
    // setcrvlabel fills a 70-blank buffer and reports the length used in n, which is clamped to
    // 0..70 before cutting.
    std::string label(70, ' ');
    int n = 0;
    setcrvlabel(q, k, label, n);
    return label.substr(0, static_cast<std::size_t>(std::clamp(n, 0, 70)));
}

}  // namespace

// SetPlotData returns each curve's power of two in exps. ldexp rebuilds the true value in double,
// and the value is tested once narrowed to float. For example y 1.5 with e 128 gives about 5.1e38,
// which is not held.
std::string detail::unheld_curves(int q, const std::vector<int>& curves) {
    std::vector<int> exps;
    stats::SetPlotData(q, false, &exps);
    PlotArrays& pa = plot_arrays();
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    const int inc = std::max(1, outfile::output_header().step_increment);
    for (const int k : curves) {
        // Curve numbers outside 1..plot_ncurves are skipped, and a curve with no exponent is taken
        // at scale 2^0.
        if (k < 1 || k > pa.plot_ncurves) continue;
        const int e = k <= static_cast<int>(exps.size()) ? exps[static_cast<std::size_t>(k - 1)] : 0;
        for (int i = 1; i <= pa.plot_npts; ++i) {
            const double v = std::ldexp(static_cast<double>(pa.y(i, k)), e);
            if (held(static_cast<float>(v))) continue;
            std::string what("The trajectory");
            // Callers pass 34 for a trajectory; only other quantities are named by their title and
            // curve label.
            if (q != 34) {
                stats::setqntlabel(q);
                const PlotLabels& pl = plot_labels();
                what = pl.qnt_title.substr(0, static_cast<std::size_t>(std::max(pl.qnt_title_len, 0))) + ", " + legend_label(q, k);
            }
            // The step of point i is first_step + (i-1)*inc. With first_step 1 and an increment of
            // 5, point 3 is step 11.
            return " ERR??? - " + what + " (" + core::value_text(v) + ")" + std::string(msg::NOT_HELD) + " " +
                   stats::AtStep(st.first_step + (i - 1) * inc);
        }
    }
    return {};
}

void detail::refuse_plot(const std::string& line) {
    // A blank console line is written first, so the refusal stands apart from earlier output.
    core::write_line(6, "");
    core::error_line(6, line);
}

namespace {

// The first value of the plot data's shown curves that single precision does not hold, as
// the refusal names it; empty when there is none.
std::string unheld_plot_data(const PlotState& ps) {
    std::vector<int> curves;
    for (int k = 1; k <= plot_arrays().plot_ncurves; ++k) {
        // Load distributions and trajectories check every curve, a histogram only its component
        // icomp, and other plots the curves CurveShown reports.
        const bool shown = ps.plot_loaddist || ps.plot_trajectory || (ps.plot_histogram ? k == ps.icomp : CurveShown(ps, k));
        if (shown) curves.push_back(k);
    }
    return detail::unheld_curves(ps.plot_trajectory ? 34 : ps.iqnt, curves);
}

// The same for the statistics a statistics plot draws.
std::string unheld_statistics(const PlotState& ps) {
    const std::string line(" ERR??? - ");
    // Only the unnormalised autocovariance values are examined.
    if (ps.plot_autocov && !autocorrelation_data().autocov_normalize) {
        for (const double c : autocorrelation_data().ac_cov)
            if (!held(static_cast<float>(c)))
                return line + "The autocovariance of " + legend_label(ps.iqnt, ps.icomp) + " (" + core::value_text(c) + ")" +
                       std::string(msg::NOT_HELD);
    }
    if (ps.plot_confint) {
        static constexpr std::array<const char*, 4> kName{"mean", "standard deviation", "variance", "significant amplitude"};
        const auto& w = stats::ci_plot_data().ciplot_wide;
        const int nrec = stats::record_list().nrec;
        for (std::size_t r = 0; r < w.size(); ++r) {
            for (const double v : w[r]) {
                if (held(static_cast<float>(v))) continue;
                // Rows past nrec hold the ensemble's interval; row r (from 0) is record r+1.
                const std::string of = static_cast<int>(r) < nrec ? "record " + std::to_string(r + 1) : "the ensemble";
                // ci_statistic is clamped to 1..4 before it indexes the statistic's name.
                return line + "The " + kName[static_cast<std::size_t>(std::clamp(ps.ci_statistic, 1, 4) - 1)] +
                       " interval of " + legend_label(ps.iqnt, ps.icomp) + " (" + core::value_text(v) + ")" +
                       std::string(msg::NOT_HELD) + " in " + of;
            }
        }
    }
    return {};
}

// A plot is drawn only when single precision holds what it draws and its axes: else it is
// left with the first value it cannot hold, or the axis it cannot span. False then.
bool plot_held(PlotState& ps) {
    // The axes are tested first. Only when one fails is the data searched for the value to name,
    // and the axis itself is named when no value is found.
    if (axis_held(ps.x_axis) && axis_held(ps.y_axis)) return true;
    const bool statistics = ps.plot_autocov || ps.plot_confint || ps.plot_ensm_autocorr;
    std::string line = statistics ? unheld_statistics(ps) : unheld_plot_data(ps);
    if (line.empty()) {
        // When both axes fail, X is the one named.
        const bool x = !axis_held(ps.x_axis);
        const std::array<float, 3>& a = x ? ps.x_axis : ps.y_axis;
        line = std::string(" ERR??? - The ") + (x ? "X" : "Y") + std::string(msg::AXIS_NOT_HELD) + " " +
               core::value_text(a[0]) + " to " + core::value_text(a[2]);
    }
    detail::refuse_plot(line);
    // LeavePlot follows the refusal line with NOT_HELD_WHY.
    LeavePlot(msg::NOT_HELD_WHY);
    return false;
}

}  // namespace

// True only for a plain time history; every statistics, trajectory and load-distribution flag must
// be off.
bool DrawsHistoryCurves(const PlotState& ps) {
    return !ps.plot_trajectory && !ps.plot_autocov && !ps.plot_histogram && !ps.plot_loaddist &&
           !ps.plot_ensm_autocorr && !ps.plot_confint;
}

// The mode picks what is fitted: 0 fits X, then Y over every point; 1 fits X only; 2 fits Y over
// every point with X kept; 3 fits Y over the points inside the current X window. The plot data are
// rebuilt before any mode is checked.
void FitPlotLimits(float xlen, float ylen, std::array<float, 3>& x, std::array<float, 3>& y, int mode) {
    const PlotState& ps = plot_state();
    stats::SetPlotData(ps.plot_trajectory ? 34 : ps.iqnt, DrawsHistoryCurves(ps));
    const PlotArrays& pa = plot_arrays();
    const int n = pa.plot_npts;
    const auto px = [&](int i) { return pa.plot_x[static_cast<std::size_t>(i - 1)]; };
    // A mode outside 0..3 changes neither triple, although the plot data were already rebuilt.
    if (mode < 0 || mode > 3) return;
    int i1 = 1, i2 = n;
    if ((mode == 0 || mode == 1) && ps.plot_loaddist) {
        // A load distribution takes its X ends from LoadDistributionExtent instead of from plot_x.
        LoadDistributionExtent(x[0], x[2]);
        detail::nice(x, xlen);
        if (mode == 1) return;
    } else if (mode == 0 || mode == 1) {
        x[0] = kBeyond;
        x[2] = -kBeyond;
        for (int i = 1; i <= n; ++i) {
            x[0] = std::min(x[0], px(i));
            x[2] = std::max(x[2], px(i));
        }
        none_met(x);
        detail::nice(x, xlen);
        if (mode == 1) return;
    } else if (mode == 3 && !ps.plot_trajectory && n > 0) {
        // The search treats px(1) and px(n) as the smallest and largest X. A window wholly past
        // either end uses that end point alone.
        if (x[0] > px(n)) {
            i1 = i2 = n;
        } else if (px(1) > x[2]) {
            i1 = i2 = 1;
        } else {
            // i1 becomes the first point strictly above x[0], and i2 the last point strictly below
            // x[2].
            i1 = n + 1;
            for (int i = 1; i <= n; ++i) {
                if (px(i) > x[0]) {
                    i1 = i;
                    break;
                }
            }
            i2 = 0;
            for (int i = n; i >= 1; --i) {
                if (px(i) < x[2]) {
                    i2 = i;
                    break;
                }
            }
            // A window between two neighbouring points takes that pair. With px 1,2,3,4 and a
            // window of 2.2..2.8, i1 is 3 and i2 is 2, which become 2 and 3.
            if (i1 > i2) {
                i1 = i2;
                i2 = std::min(i2 + 1, n);
                i1 = std::max(i1, 1);
            }
        }
    }
    y[0] = kBeyond;
    y[2] = -kBeyond;
    if (ps.plot_trajectory) {
        // A trajectory fits Y over the points whose X lies in the current X range, in either order
        // of its ends; when none does, Y becomes 0..0.
        const float lo = std::min(x[0], x[2]), hi = std::max(x[0], x[2]);
        for (int i = 1; i <= n; ++i) {
            if (px(i) < lo || px(i) > hi) continue;
            const float v = plot_arrays().y(i, 1);
            y[0] = std::min(y[0], v);
            y[2] = std::max(y[2], v);
        }
        if (y[0] > y[2]) y[0] = y[2] = 0.0F;
    } else {
        PlotArrays& a = plot_arrays();
        // Only curves that exist in both ncomp and plot_ncurves, and that are shown, count toward
        // the fit.
        for (int k = 1; k <= std::min(ps.ncomp, a.plot_ncurves); ++k) {
            if (!CurveShown(ps, k)) continue;
            for (int i = i1; i <= i2; ++i) {
                y[0] = std::min(y[0], a.y(i, k));
                y[2] = std::max(y[2], a.y(i, k));
            }
        }
        if (ps.iqnt >= 0 && ps.plot_incident_wave != 0) {
            // The wave shares the axis, or gets its own fitted over the same points.
            std::array<float, 3> w{kBeyond, 0.0F, -kBeyond};
            for (int i = i1; i <= i2 && i <= static_cast<int>(a.plot_wave.size()); ++i) {
                w[0] = std::min(w[0], a.plot_wave[static_cast<std::size_t>(i - 1)]);
                w[2] = std::max(w[2], a.plot_wave[static_cast<std::size_t>(i - 1)]);
            }
            if (!ps.plot_wave_separate_scale) {
                y[0] = std::min(y[0], w[0]);
                y[2] = std::max(y[2], w[2]);
            } else if (w[0] <= w[2]) {
                detail::nice(w, ylen);
                plot_state().y2_axis = w;
            }
        }
        // Only this branch needs none_met, because the trajectory branch has already replaced an
        // empty range with 0..0.
        none_met(y);
    }
    detail::nice(y, ylen);
}

// Forwards to FitPlotLimits unchanged.
void FitPlotLimitsQnt(float xlen, float ylen, std::array<float, 3>& x, std::array<float, 3>& y, int mode) {
    FitPlotLimits(xlen, ylen, x, y, mode);
}

// The steps run in order: component choice, statistics set-up, refit, reset of the shown axes,
// plot size, then the single-precision check. Each later step is driven by the flags the earlier
// ones set.
void zeviewsetaxes() {
    PlotState& ps = plot_state();
    if (ps.debug_flow) core::write_line(ps.trace_unit, "zeviewsetaxes");
    if (ps.plot_confint) {
        // An interval plot needs a single component; picking component 1 forces the intervals to
        // be recomputed.
        if (ps.icomp == 0) {
            ps.icomp = 1;
            ps.confint_refresh = true;
        }
    } else if (ps.plot_histogram) {
        if (ps.icomp == 0) ps.icomp = 1;
    } else if (!ps.plot_loaddist) {
        // In a history, a single component is always shown as all (icomp 0). When all is chosen
        // but no curve is shown, component 1 is selected instead.
        if (ps.icomp != 0) {
            if (ps.ncomp == 1) ps.icomp = 0;
        } else {
            bool any = false;
            for (int k = 1; k <= ps.ncomp; ++k) any = any || CurveShown(ps, k);
            if (ps.ncomp < 1 || !any) ps.icomp = 1;
        }
    }
    // When the set-up has left the plot, no limits are fitted for this frame.
    if (!statistics_setup(ps)) return;
    // Limits fitted to another quantity are fitted again first: a plot started by a script
    // or a menu item may only ask for a reset.
    const int shown = ps.plot_trajectory ? 34 : ps.iqnt;
    // fitted_quantity records which quantity x_fit and y_fit belong to. A histogram stores 0, so
    // returning to any other plot forces a refit.
    if (!ps.plot_histogram && ps.fitted_quantity != shown) ps.limits_refit = true;
    if (ps.limits_refit) {
        if (ps.plot_histogram) {
            ps.x_fit = histogram_settings().hist_x_axis;
            ps.y_fit = histogram_settings().hist_y_axis;
            ps.fitted_quantity = 0;
        } else {
            // Mode 0 fits both axes into the home limits, using the nominal axis lengths.
            FitPlotLimits(ps.axis_xlen, ps.axis_ylen, ps.x_fit, ps.y_fit, 0);
            ps.fitted_quantity = shown;
        }
        ps.limits_refit = false;
        ps.axes_reset = true;
    }
    // A reset copies the home limits of the current plot type into the shown axes and drops any
    // zoom.
    if (ps.axes_reset) {
        ps.axes_zoomed = false;
        const AutocorrelationData& ac = autocorrelation_data();
        if (ps.plot_autocov) {
            ps.x_axis = ac.ac_x_axis;
            // The autocovariance shows its normalised limits (index 1) or its raw ones (index 0).
            ps.y_axis = ac.ac_y_axis[ac.autocov_normalize ? 1 : 0];
        } else if (ps.plot_confint) {
            ps.x_axis = ps.ci_x_axis;
            ps.y_axis = ps.ci_y_axis;
        } else if (ps.plot_ensm_autocorr) {
            ps.x_axis = ac.ac_x_axis;
            ps.y_axis = ac.ac_y_axis[1];
        } else {
            ps.x_axis = ps.x_fit;
            ps.y_axis = ps.y_fit;
        }
        ps.axes_reset = false;
        ps.axes_fit_size = true;
    }
    if (ps.axes_fit_size) {
        const outfile::OutputHeader& h = outfile::output_header();
        const bool motion_file = !h.impulsive_file && !h.irf_file;
        // Preserving the geometry's scale applies only to a trajectory from a motion file.
        // FITASPECT is given both axes and the plot size within the aspect bounds.
        if (ps.preserve_scale && ps.plot_trajectory && motion_file) {
            core::FITASPECT(ps.x_axis[0], ps.x_axis[1], ps.x_axis[2], ps.y_axis[0], ps.y_axis[1], ps.y_axis[2],
                            ps.plot_width, ps.plot_height, ps.axis_xlen, ps.axis_ylen, ps.plot_min_aspect,
                            ps.plot_max_aspect);
        } else if (ps.plot_histogram) {
            ps.plot_width = histogram_settings().hist_width;
            ps.plot_height = histogram_settings().hist_height;
        } else {
            ps.plot_width = ps.axis_xlen;
            ps.plot_height = ps.axis_ylen;
        }
        ps.axes_fit_size = false;
    }
    // The result is not needed here: a plot that is not held has already been left through
    // LeavePlot.
    plot_held(ps);
}

}  // namespace zeview::plots
