// plot2d_render.cpp: zeviewrender, one frame of the 2-D plot: titles and headings, the
// graph frame with grid and zero lines, the time history or trajectory with its legend,
// the statistics overlay, the incident wave on its own axis, the zoom corner and the
// pop-up.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "core/text.hpp"
#include "graphics/grafks.hpp"
#include "graphics/graphics.hpp"
#include "outfile/outfile.hpp"
#include "plots/messages.hpp"
#include "plots/plot2d_draw.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "stats/series.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"

namespace zeview::plots {

// Pen indices only take effect when plot_color is set; without colour every call is ignored and
// the current pen stays as it was.
void detail::pen(int index) {
    if (plot_state().plot_color) graphics::dgPenColor(index);
}

// The points left for the overlay once skip_begin and skip_end are cut off, e.g. 100 points with
// skip_begin 10 and skip_end 5 give 85. When none are left it reports and sets stats_overlay to 0,
// so the overlay stays off in later frames until it is chosen again.
int detail::overlay_points(PlotState& ps) {
    const int n = plot_arrays().plot_npts - ps.skip_end - ps.skip_begin;
    if (n >= 1) return n;
    core::error_line(6, msg::OVERLAY_PUNTED);
    ps.stats_overlay = 0;
    return 0;
}

// Both spans start at skip_begin: plot_x is indexed from 0 while y takes 1-based point numbers, so
// y(skip_begin + 1, curve) is the same sample as plot_x[skip_begin]. The n values of a curve are
// read as one contiguous block from that element on.
float detail::overlay_mean(const PlotState& ps, int curve, int n) {
    const std::span<const float> t = std::span<const float>(plot_arrays().plot_x).subspan(static_cast<std::size_t>(ps.skip_begin), static_cast<std::size_t>(n));
    const std::span<const float> v(&plot_arrays().y(ps.skip_begin + 1, curve), static_cast<std::size_t>(n));
    // A single point has no forward step: its value is its mean.
    float mean = v[0];
    stats::CalcForwardTrapz(t, v, mean);
    return mean;
}

// One legend text height in y data units sets the offsets. Example: legend_height 0.2, plot_height
// 4, y axis -10 to 10 give a unit of 1, so location 3 puts the texts at 13.5 above the frame,
// location 2 at -13 below it, and any other value at -6.5 inside it.
float detail::overlay_text_y(const PlotState& ps) {
    const float unit = ps.legend_height / ps.plot_height * (ps.y_axis[2] - ps.y_axis[0]);
    return ps.stats_location == 3 ? ps.y_axis[2] + 3.5F * unit
           : ps.stats_location == 2 ? ps.y_axis[0] - 3.0F * unit
                                    : ps.y_axis[0] + 3.5F * unit;
}

namespace {

using detail::Legend;
using detail::pen;
using graphics::dgCurve;
using graphics::dgTextJustify;

// A two-point line without markers.
void line(float x1, float y1, float x2, float y2) {
    const std::array<float, 2> x{x1, x2}, y{y1, y2};
    dgCurve(x, y, 2, 0);
}

// The value as text through the Fortran-style edit descriptor e13.5: a field 13 wide with 5 digits
// after the point.
std::string e13(double v) { return core::fmt("(e13.5)", v); }

// Axis titles; false when no plot type is set.
bool axis_titles(PlotState& ps) {
    // Titles set to a blank instead of left alone, and true is returned, so the plot is still
    // drawn without labels.
    if (!ps.show_axis_labels) {
        graphics::dgXAxisTitle(" ", 0);
        graphics::dgYAxisTitle(" ", 0);
        return true;
    }
    PlotLabels& pl = plot_labels();
    if (ps.plot_trajectory) {
        graphics::dgXAxisTitle("X", 0);
        graphics::dgYAxisTitle("Y", 0);
        pl.qnt_title = "Trajectory";
        // 10 is the length of "Trajectory".
        pl.qnt_title_len = 10;
        return true;
    }
    // The ensemble autocorrelation names the quantity of its data.
    stats::setqntlabel(ps.plot_ensm_autocorr ? stats::ensemble_stats_data().eac_iqnt : ps.iqnt);
    // qnt_short is read only after setqntlabel has run; an empty one becomes a single blank.
    const std::string qnt = pl.qnt_short.empty() ? std::string(" ") : pl.qnt_short;
    if (ps.plot_autocov) {
        graphics::dgXAxisTitle("dTime", 0);
        // A normalized autocovariance is drawn as Rx; otherwise the unit is the square of the
        // quantity's label with its blanks trimmed.
        graphics::dgYAxisTitle(autocorrelation_data().autocov_normalize ? "Rx" : std::string(core::significant(qnt)) + "^2", 0);
        return true;
    }
    if (ps.plot_histogram) {
        const HistogramSettings& hs = histogram_settings();
        graphics::dgXAxisTitle(hs.hist_data == 1 ? "abs(" + std::string(core::significant(qnt)) + ")" : qnt, 0);
        graphics::dgYAxisTitle(hs.hist_vscale == 0 ? "N/Ntot" : "N", 0);
        return true;
    }
    if (ps.plot_loaddist) {
        graphics::dgXAxisTitle("X", 0);
        graphics::dgYAxisTitle(qnt, 0);
        return true;
    }
    if (ps.plot_ensm_autocorr) {
        graphics::dgXAxisTitle("dTime", 0);
        graphics::dgYAxisTitle("Rx", 0);
        return true;
    }
    if (ps.plot_confint) {
        static constexpr std::array<const char*, 4> kTitles{"Mean", "St.dev", "Variance", "Sig.Amp"};
        graphics::dgXAxisTitle("Realization", 0);
        // The clamp keeps the index inside the four titles: a ci_statistic below 1 shows "Mean"
        // and one above 4 shows "Sig.Amp".
        graphics::dgYAxisTitle(kTitles[static_cast<std::size_t>(std::clamp(ps.ci_statistic, 1, 4) - 1)], 0);
        return true;
    }
    // History is the last type checked; with no type set the caller leaves the plot.
    if (!ps.plot_history) return false;
    graphics::dgXAxisTitle(ps.plot_time_axis ? "Time" : "Time Step", 0);
    graphics::dgYAxisTitle(qnt, 0);
    return true;
}

void headings(const PlotState& ps) {
    const std::string& file = stats::current_record().label;
    const bool ensemble = ps.plot_histogram && ps.ensemble_selected != 0;
    // An ensemble histogram shows "Ensemble" in place of the file; an empty record label becomes a
    // blank.
    const std::string file_title = ensemble ? std::string("Ensemble") : file.empty() ? std::string(" ") : FitHeadingLabel(file);
    const PlotLabels& pl = plot_labels();
    const std::string quantity = pl.qnt_title.empty() ? std::string(" ") : pl.qnt_title;
    if (ps.show_file && ps.show_quantity) {
        graphics::dgHeading(file_title, 0, 1.0F, 2);
        graphics::dgHeading(quantity, 0, 1.0F, 2);
    } else if (ps.show_file) {
        graphics::dgHeading(file_title, 0, 1.0F, 2);
    } else if (ps.show_quantity) {
        graphics::dgHeading(quantity, 0, 1.0F, 1);
    }
}

// The spacing of the curve numbers: the first bound the point count is below picks the step.
// Example: 300 points are not below 26, 51, 101 or 251 but are below 501, so every 25th point is
// numbered; 10001 points or more give 1000.
int label_step(int npts) {
    constexpr std::array<std::pair<int, int>, 9> kSteps{
        {{26, 1}, {51, 2}, {101, 5}, {251, 10}, {501, 25}, {1001, 50}, {2501, 100}, {5001, 250}, {10001, 500}}};
    for (const auto& [below, step] : kSteps) {
        if (npts < below) return step;
    }
    return 1000;
}

void history(PlotState& ps, Legend& lg) {
    PlotArrays& pa = plot_arrays();
    // The loop stops at the smaller of ncomp and the curves the arrays hold, so y(i, k) never
    // reads past the data.
    const int ncurves = std::min(ps.ncomp, pa.plot_ncurves);
    const auto n = static_cast<std::size_t>(pa.plot_npts);
    for (int k = 1; k <= ncurves; ++k) {
        if (!CurveShown(ps, k)) continue;
        // Curve k draws with pen and marker k + 1, leaving index 1 for the frame and the texts.
        pen(k + 1);
        if (ps.line_style != 0) graphics::dgMarker(k + 1);
        const std::span<const float> y(&pa.y(1, k), n);
        dgCurve(std::span<const float>(pa.plot_x).first(n), y, pa.plot_npts, ps.line_style);
        if (ps.number_curves && n > 0) {
            const int s = label_step(pa.plot_npts);
            dgTextJustify(1.0F, 0.0F);
            // Only the last digit of the curve number is written, so curve 12 is marked "2".
            const std::string digit = core::fmt("(i1)", k % 10);
            for (int i = 1; i <= pa.plot_npts; i += s) graphics::dgMessage(digit, 0, pa.plot_x[static_cast<std::size_t>(i - 1)], pa.y(i, k));
        }
        // setcrvlabel fills the blank buffer and gives the used length in nlabel; a curve with no
        // label adds no legend line.
        std::string label(70, ' ');
        int nlabel = 0;
        setcrvlabel(ps.iqnt, k, label, nlabel);
        if (nlabel > 0) {
            // Each legend line steps one dy down from the top of the y axis, so the first entry
            // already sits one step below it.
            lg.y_text -= lg.dy;
            dgTextJustify(0.0F, 0.5F);
            graphics::dgMessage(label.substr(0, static_cast<std::size_t>(nlabel)), 0, lg.x_text, lg.y_text);
            if (ps.line_style != 0) {
                const std::array<float, 1> mx{lg.x_mark}, my{lg.y_text};
                dgCurve(mx, my, 1, -1);
            }
        }
    }
    if (!ps.plot_annotation) return;
    const outfile::OutputHeader& h = outfile::output_header();
    const bool ordinary = !h.impulsive_file && !h.irf_file;
    graphics::dgTextHeight(0.15F);
    pen(1);
    // The note appears only when the selected component is within curve_on and switched off.
    if (ps.icomp > 0 && ps.icomp <= static_cast<int>(ps.curve_on.size()) && !ps.curve_on[static_cast<std::size_t>(ps.icomp - 1)]) {
        dgTextJustify(1.0F, -0.2F);
        // Files that are impulsive or IRF, and ordinary files with iqnt 7 to 12, say "Direction";
        // ordinary iqnt below 7 says "Motion"; any other says "Load plane".
        const char* text = !ordinary || (ps.iqnt >= 7 && ps.iqnt < 13) ? "Direction NOT included when all are plotted"
                           : ps.iqnt < 7                           ? "Motion NOT included when all are plotted"
                                                                   : "Load plane NOT included when all are plotted";
        graphics::dgPageText(text, 0, ps.plot_width, 0.0F);
    }
    if (ps.icomp > 0) {
        graphics::dgClip(1.0F);
        dgTextJustify(0.0F, -0.2F);
        // Ordinary files with iqnt 13 to 24 show the load plane mode; the other files, and
        // ordinary iqnt below 13, show the direction mode; ordinary iqnt of 25 and above shows no
        // mode text.
        if (ordinary && ps.iqnt >= 13 && ps.iqnt <= 24) graphics::dgPageText("Load plane selection mode", 0, -0.75F, -0.75F);
        else if (!ordinary || ps.iqnt < 25) graphics::dgPageText("Direction selection mode", 0, -0.75F, -0.75F);
        graphics::dgClip(0.0F);
    }
}

void trajectory(const PlotState& ps) {
    const PlotArrays& pa = plot_arrays();
    const auto n = static_cast<std::size_t>(pa.plot_npts);
    pen(2);
    if (ps.line_style != 0) graphics::dgMarker(2);
    dgCurve(std::span<const float>(pa.plot_x).first(n), std::span<const float>(pa.plot_y).first(n), pa.plot_npts,
            ps.line_style);
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    const OutputScaleFactors& sf = output_scale_factors();
    const StepLists& sl = step_lists();
    if (ps.hull_outline) {
        pen(3);
        const WaterlineOutline& wl = waterline_outline();
        const outfile::OutputHeader& h = outfile::output_header();
        // ISHIP is clamped to 1 to 3 to pick a row of PMGREF, the point the outline is rotated
        // about.
        const auto ship = static_cast<std::size_t>(std::clamp(h.ISHIP, 1, 3) - 1);
        const std::array<float, 3> cg{h.PMGREF[ship][0], h.PMGREF[ship][1], h.PMGREF[ship][2]};
        for (int m = 0; m < sl.hull_nsteps; ++m) {
            // hull_steps holds 1-based step numbers; a step beyond the stored positions is
            // skipped.
            const auto si = static_cast<std::size_t>(sl.hull_steps[static_cast<std::size_t>(m)] - 1);
            if (si >= st.cg_position.size()) continue;
            const outfile::Vec6& p = st.cg_position[si];
            std::array<float, 9> rot{}, rot_t{};  // by columns: R(a, b) = rot[a + 3 b]
            core::ROTM6T(p, rot, rot_t);
            for (int g = 0; g < wl.traj_wl_nseg; ++g) {
                const auto& seg = wl.traj_wl_seg[static_cast<std::size_t>(g)];
                std::array<float, 2> xs{}, ys{};
                for (std::size_t e = 0; e < 2; ++e) {
                    // A segment holds its two end points as six coordinates, x y z of the first
                    // then of the second, taken relative to the reference point.
                    const std::array<float, 3> r{seg[3 * e] - cg[0], seg[3 * e + 1] - cg[1], seg[3 * e + 2] - cg[2]};
                    std::array<float, 3> q{};
                    // q = R r with R stored by columns, so q[a] sums R(a, b) r[b] over b.
                    for (std::size_t a = 0; a < 3; ++a) q[a] = rot[a] * r[0] + rot[a + 3] * r[1] + rot[a + 6] * r[2];
                    // The rotated offset is scaled by hull_size_factor, moved to the step's
                    // position and scaled like the plotted quantity; only x and y are drawn, as a
                    // plan view.
                    xs[e] = (ps.hull_size_factor * q[0] + p[0]) * sf.qnt_scale[0][0];
                    ys[e] = (ps.hull_size_factor * q[1] + p[1]) * sf.qnt_scale[0][1];
                }
                dgCurve(xs, ys, 2, 0);
            }
        }
        if (ps.mark_time) {
            pen(4);
            dgTextJustify(0.0F, 0.0F);
            for (int m = 0; m < sl.hull_nsteps; ++m) {
                const auto si = static_cast<std::size_t>(sl.hull_steps[static_cast<std::size_t>(m)] - 1);
                if (si >= st.cg_position.size() || si >= st.step_time.size()) continue;
                int nchar = 0;
                const std::string number = graphics::dgNumberStringBody(st.step_time[si] * sf.time_scale, 1.0e-5F, nchar);
                const auto from = static_cast<std::size_t>(core::FIRSTNB(number) - 1);
                // The number is cut to its non-blank part. Example: "  12.5  " has FIRSTNB 3 and
                // LASTNB 6, so from is 2, the length is 4 and the text is "T=12.5".
                const std::string text = "T=" + number.substr(from, static_cast<std::size_t>(core::LASTNB(number)) - from);
                graphics::dgMessage(text, 0, st.cg_position[si][0] * sf.qnt_scale[0][0], st.cg_position[si][1] * sf.qnt_scale[0][1]);
            }
        }
    }
    if (!ps.preserve_scale && ps.plot_annotation) {
        graphics::dgClip(1.0F);
        graphics::dgTextHeight(0.15F);
        pen(1);
        dgTextJustify(1.0F, -0.2F);
        graphics::dgPageText("Geometric aspect NOT preserved", 0, ps.plot_width, -0.5F);
        graphics::dgClip(0.0F);
    }
    // The note shows only when the size factor is more than 0.1 from 1: 1.05 gives none, 1.2 gives
    // it.
    if (ps.hull_outline && std::fabs(ps.hull_size_factor - 1.0F) > 0.1F) {
        graphics::dgClip(1.0F);
        graphics::dgTextHeight(0.15F);
        pen(1);
        dgTextJustify(0.0F, 1.0F);
        graphics::dgPageText("Hull geometry NOT to scale", 0, 0.0F, -0.5F);
        graphics::dgClip(0.0F);
    }
}

// Statistics lines and texts over a time history of one curve.
void stats_overlay(PlotState& ps, Legend& lg) {
    const PlotArrays& pa = plot_arrays();
    // A quantity of one component uses curve 1; otherwise the selected component icomp, which is 0
    // when none is selected.
    const int k = ps.ncomp == 1 ? 1 : ps.icomp;
    // A curve the plot data do not hold (a component beyond the quantity's) is not drawn
    // and has no statistics.
    if (k < 1 || k > pa.plot_ncurves) return;
    const int n = detail::overlay_points(ps);
    if (n < 1) return;
    const auto first = static_cast<std::size_t>(ps.skip_begin);
    const auto count = static_cast<std::size_t>(n);
    const std::span<const float> t = std::span<const float>(pa.plot_x).subspan(first, count);
    // The curve is taken up to first + count and then cut at first, giving the same count of
    // samples as t.
    const std::span<const float> v = pa.curve(k, first + count).subspan(first);
    const float mean = detail::overlay_mean(ps, k, n);
    float y = detail::overlay_text_y(ps);
    graphics::dgClip(1.0F);
    pen(12);
    dgTextJustify(0.0F, 0.0F);
    // The time average of the curve (not the mean of the samples the tables give).
    graphics::dgMessage("Mean (avg)  =" + e13(mean), 0, lg.x_text, y);
    // Statistic lines run only over the part of the time axis both shown and covered by the data.
    const float xa = std::max(ps.x_axis[0], t.front());
    const float xb = std::min(ps.x_axis[2], t.back());
    line(xa, mean, xb, mean);
    const auto next_text = [&](std::string_view label, double value) {
        y -= lg.dy;
        dgTextJustify(0.0F, 0.0F);
        graphics::dgMessage(std::string(label) + e13(value), 0, lg.x_text, y);
    };
    switch (ps.stats_overlay) {
    case 1: case 2: {
        // Overlay 1 averages the top and bottom thirds of the peaks, overlay 2 the tenths.
        const int nfrac = ps.stats_overlay == 1 ? 3 : 10;
        float top = 0.0F, bot = 0.0F, amp = 0.0F;
        int status = 0;
        stats::CrossingWork work;
        stats::CalcLevelCrossings(nfrac, v, mean, top, bot, amp, work, status);
        // Status 1 leaves only the mean and a "No peaks found" line; no crossing lines are drawn.
        if (status == 1) {
            y -= lg.dy;
            graphics::dgMessage("No peaks found", 0, lg.x_text, y);
            break;
        }
        next_text(nfrac == 3 ? "Avg top 1/3 =" : "Avg top 1/10=", top);
        // The right-hand amplitude texts line up with the top row and the one below it. Example:
        // top 3 and bot -1 give a 1/3 amplitude of 2 and a double amplitude of 4.
        const float y_top = y;
        line(xa, top, xb, top);
        next_text(nfrac == 3 ? "Avg bot 1/3 =" : "Avg bot 1/10=", bot);
        line(xa, bot, xb, bot);
        dgTextJustify(1.0F, 0.0F);
        graphics::dgMessage(std::string(nfrac == 3 ? "1/3 Amp Avg =" : "1/10 Amp Avg=") + e13((static_cast<double>(top) - bot) / 2.0), 0, lg.x_right, y_top);
        graphics::dgMessage(std::string(nfrac == 3 ? "Dbl Amp Avg =" : "Dbl  Amp Avg=") + e13(static_cast<double>(top) - bot), 0, lg.x_right, y_top - lg.dy);
        break;
    }
    case 3: {
        // In double: the deviation of values below 1e-19 is written though its square is not, and a
        // variance of values single precision holds may pass its range.
        double var = 0.0;
        stats::CalcSumSqDev(v, static_cast<double>(mean), var);
        // A negative variance is taken as 0 before the root; SSA is written as twice the
        // deviation, and lines are drawn at the mean plus and minus 2 s.
        const auto s = static_cast<float>(std::sqrt(std::max(var, 0.0)));
        next_text("StDev       =", s);
        next_text("Variance    =", var);
        dgTextJustify(1.0F, 0.0F);
        graphics::dgMessage("SSA=" + e13(2.0 * s), 0, lg.x_right, y);
        line(xa, mean + 2.0F * s, xb, mean + 2.0F * s);
        line(xa, mean - 2.0F * s, xb, mean - 2.0F * s);
        break;
    }
    case 4: {
        float lo = 0.0F, hi = 0.0F;
        stats::CalcMinMax(v, lo, hi);
        next_text("Maximum =", hi);
        line(xa, hi, xb, hi);
        next_text("Minimum =", lo);
        line(xa, lo, xb, lo);
        break;
    }
    // An unknown overlay number writes a message; the mean line and its text are already drawn.
    default: core::write(6, msg::BAD_OVERLAY, ps.stats_overlay); break;
    }
    graphics::dgClip(0.0F);
}

// The incident wave at CG over a time history, on an axis of its own when asked.
void incident_wave(PlotState& ps, Legend& lg) {
    PlotArrays& pa = plot_arrays();
    pen(1);
    if (ps.line_style != 0) graphics::dgMarker(1);
    // The wave gets a legend entry one step below the curves drawn before it, with pen 1 and
    // marker 1.
    lg.y_text -= lg.dy;
    dgTextJustify(0.0F, 0.5F);
    graphics::dgMessage("Eta at CG", 0, lg.x_text, lg.y_text);
    if (ps.line_style != 0) {
        const std::array<float, 1> mx{lg.x_mark}, my{lg.y_text};
        dgCurve(mx, my, 1, -1);
    }
    // The wave is drawn only over the points both the time axis and the wave array hold.
    const auto n = static_cast<std::size_t>(std::min<int>(pa.plot_npts, static_cast<int>(pa.plot_wave.size())));
    const std::span<const float> w = std::span<const float>(pa.plot_wave).first(n);
    if (ps.plot_wave_separate_scale) {
        std::array<float, 3> y2 = ps.y2_axis;
        // No axis of its own yet: fitted to the wave (a calm sea gives the narrow default).
        if (!(y2[0] < y2[2]) || y2[1] == 0.0F) {
            y2 = {0.0F, 0.0F, 0.0F};
            if (n > 0) stats::CalcMinMax(w, y2[0], y2[2]);
            graphics::dgNiceScale(y2[0], y2[1], y2[2], ps.plot_height, 1.0F);
        }
        // The fitted scale is kept only in the local copy, so ps.y2_axis is unchanged;
        // second_axis_drawn tells the mouse code to read clicks on this axis.
        graphics::dgSecondYAxis(y2[0], y2[1], y2[2], 0, "Eta", 0, ps.plot_width, 0);
        ps.second_axis_drawn = true;
    }
    dgCurve(std::span<const float>(pa.plot_x).first(n), w, static_cast<int>(n), ps.line_style);
}

}  // namespace

void zeviewrender() {
    PlotState& ps = plot_state();
    if (ps.debug_flow) core::write_line(ps.trace_unit, "zeviewrender");
    // Nothing is drawn unless a redraw was asked for; the flag is cleared only at the very end, so
    // a frame that leaves early stays pending.
    if (!ps.plot_redraw) return;
    ApplyBackgroundRequest();
    // The confidence-interval plot stacks its legend and two headings of twice the title
    // height above the plot area: its area stands lower on the page, so that they fit.
    if (ps.plot_confint) graphics::dgAreaPlacement(1, 1);
    const bool opened = OpenPlotPage(ps.plot_width, ps.plot_height);
    // The default placement is set back right after the page opens, whether it opened or not, so
    // only the confidence-interval page stands lower.
    graphics::dgAreaPlacement(1, 2);
    if (!opened) return;
    graphics::dgTextHeight(ps.title_height);
    if (!axis_titles(ps)) {
        LeavePlot(msg::NO_PLOT_TYPE_TITLES);
        return;
    }
    const bool drawn_type =
        ps.plot_trajectory || ps.plot_history || ps.plot_histogram || ps.plot_autocov || ps.plot_confint || ps.plot_loaddist ||
                            ps.plot_ensm_autocorr;
    if (!drawn_type) {
        LeavePlot(msg::NO_PLOT_TYPE);
        return;
    }
    if (ps.plot_ensm_autocorr) detail::ensm_autocorr_heading(ps);
    else if (!ps.plot_confint) headings(ps);
    graphics::dgYNumbersVertical(0);
    graphics::dgGraf(ps.x_axis[0], ps.x_axis[1], ps.x_axis[2], ps.y_axis[0], ps.y_axis[1], ps.y_axis[2]);
    // Cleared for every frame; only incident_wave sets it again when it draws the second axis.
    ps.second_axis_drawn = false;
    graphics::dgThickness(0.0F);
    graphics::dgOutline();
    // Marker size follows point_size in proportion to the plot height.
    graphics::dgMarkerSize(8.0F * ps.point_size / ps.plot_height);
    pen(1);
    if (ps.plot_grid) {
        graphics::dgGrid(1, 1);
        graphics::dgThickness(ps.line_thickness[1]);
    }
    // zero_lines 1 draws y = 0, 2 draws x = 0, 3 draws both.
    if (ps.zero_lines == 1 || ps.zero_lines == 3) line(ps.x_axis[0], 0.0F, ps.x_axis[2], 0.0F);
    if (ps.zero_lines == 2 || ps.zero_lines == 3) line(0.0F, ps.y_axis[0], 0.0F, ps.y_axis[2]);
    graphics::dgThickness(ps.line_thickness[1]);
    graphics::dgTextHeight(ps.legend_height);
    Legend lg;
    const float xr = ps.x_axis[2] - ps.x_axis[0];
    const float yr = ps.y_axis[2] - ps.y_axis[0];
    // With markers the legend text starts at 5% of the x range to clear the sample marker at 2.5%;
    // otherwise at 1%. Example: an x axis of 0 to 100 puts text at 5 and the marker at 2.5.
    lg.x_text = ps.x_axis[0] + (ps.line_style != 0 && !ps.plot_histogram && !ps.plot_loaddist ? 0.05F : 0.01F) * xr;
    lg.x_mark = ps.x_axis[0] + 0.025F * xr;
    lg.x_right = ps.x_axis[2] - 0.01F * xr;
    // One and a half legend text heights, in y data units, between legend lines.
    lg.dy = 1.5F * ps.legend_height * yr / ps.plot_height;
    lg.y_text = ps.y_axis[2];
    // Called before any drawer below, each of which reads plot_arrays(); the trajectory passes 34
    // in place of iqnt.
    stats::SetPlotData(ps.plot_trajectory ? 34 : ps.iqnt, DrawsHistoryCurves(ps));
    if (ps.plot_trajectory) trajectory(ps);
    else if (ps.plot_autocov) detail::draw_autocov(ps, lg);
    else if (ps.plot_histogram) detail::draw_histogram(ps, lg);
    else if (ps.plot_loaddist) detail::draw_loaddist(ps, lg);
    else if (ps.plot_ensm_autocorr) detail::draw_ensm_autocorr(ps, lg);
    else if (ps.plot_confint) detail::draw_confint(ps);
    else history(ps, lg);
    // The overlay needs a history plot and one curve: a single-component quantity or a selected
    // component.
    if (ps.stats_overlay > 0 && ps.plot_history && (ps.ncomp == 1 || ps.icomp > 0)) {
        graphics::dgTextHeight(ps.legend_height);
        stats_overlay(ps, lg);
    }
    if (ps.plot_histogram) detail::draw_histogram_fit(ps, lg);
    // A dashed crosshair through the first zoom corner while the second click is awaited; the dash
    // is reset afterwards so later lines are solid.
    if (ps.zoom_first_corner) {
        graphics::dgThickness(0.0F);
        graphics::dgDashLine();
        pen(1);
        line(ps.x_axis[0], ps.zoom_corner[1], ps.x_axis[2], ps.zoom_corner[1]);
        line(ps.zoom_corner[0], ps.y_axis[0], ps.zoom_corner[0], ps.y_axis[2]);
        graphics::dgReset("dash", 0);
    }
    // The measured point, the wave and the pop-up come after the curves so they lie over them, the
    // pop-up last of all.
    DrawMeasuredPoint();
    if (ps.iqnt > 0 && ps.plot_incident_wave != 0 && ps.plot_history) incident_wave(ps, lg);
    DrawPopup();
    graphics::dgEndPlotHook(0);
    int status = 0;
    graphics::dgDeviceControl(0, 0, status, -3);
    ps.plot_redraw = false;
}

}  // namespace zeview::plots
