// plot_loaddist.cpp: the sectional load distribution of the 2-D plot: the load at every X
// cut at the step shown, with the statistic curves over the cuts, and the X range of the
// plot.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "graphics/grafks.hpp"
#include "outfile/outfile.hpp"
#include "plots/plot2d_draw.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "stats/series.hpp"
#include "records/stats.hpp"

namespace zeview::plots {

// The extent comes from the x1 and x2 ends (seg[0], seg[3]) of the waterline segments. When there
// are no segments it comes from the first column of XMC over at most NBCA cuts. If neither yields
// a value, xmin stays 1e20 above xmax -1e20 and both are returned unscaled; otherwise both are
// scaled by LENOUT.
void LoadDistributionExtent(float& xmin, float& xmax) {
    const float len = outfile::output_header().LENOUT;
    xmin = 1.0e20F;
    xmax = -1.0e20F;
    const WaterlineOutline& wl = waterline_outline();
    for (int g = 0; g < wl.traj_wl_nseg; ++g) {
        const auto& seg = wl.traj_wl_seg[static_cast<std::size_t>(g)];
        xmin = std::min({xmin, seg[0], seg[3]});
        xmax = std::max({xmax, seg[0], seg[3]});
    }
    if (wl.traj_wl_nseg < 1) {
        const config::CONTROL_DATA& ctl = config::control_data();
        for (int i = 0; i < std::min(ctl.NBCA, static_cast<int>(ctl.XMC.size())); ++i) {
            xmin = std::min(xmin, ctl.XMC[static_cast<std::size_t>(i)][0]);
            xmax = std::max(xmax, ctl.XMC[static_cast<std::size_t>(i)][0]);
        }
    }
    if (xmin > xmax) return;
    xmin *= len;
    xmax *= len;
}

int LoadDistributionPoint() {
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    // Flooring the increment at 1 keeps the division below from dividing by zero.
    const int inc = std::max(1, outfile::output_header().step_increment);
    // Gives the 1-based point of run_step, and never less than 1. With first_step 1 and increment
    // 5, run_step 21 gives 20/5 + 1 = 5. Integer division makes run_step 23 give 5 as well.
    return std::max((run_mode_state().run_step - st.first_step) / inc + 1, 1);
}

namespace detail {

void draw_loaddist(PlotState& ps, Legend& lg) {
    pen(2);
    const config::CONTROL_DATA& ctl = config::control_data();
    const PlotArrays& pa = plot_arrays();
    // The cut count cannot exceed the curves plotted or the rows of XMC, and a negative count
    // becomes 0.
    const int nbca = std::clamp(std::min(ctl.NBCA, pa.plot_ncurves), 0, static_cast<int>(ctl.XMC.size()));
    DrawnPoints& dp = drawn_points();
    // The drawn points are reset, so that no values from an earlier drawing survive into the
    // arrays below.
    dp = DrawnPoints{};
    dp.loaddist_x.assign(static_cast<std::size_t>(nbca), 0.0F);
    dp.loaddist_y.assign(static_cast<std::size_t>(nbca), 0.0F);
    for (auto& c : dp.loaddist_stats) c.assign(static_cast<std::size_t>(nbca), 0.0F);
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    const int step = run_mode_state().run_step;
    // The point is capped at plot_npts so y(point, i) stays within the stored points. With no
    // points every load is drawn as 0.
    const int point = std::min(LoadDistributionPoint(), std::max(pa.plot_npts, 1));
    const float len = outfile::output_header().LENOUT;
    for (int i = 1; i <= nbca; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        dp.loaddist_x[k] = ctl.XMC[k][0] * len;
        dp.loaddist_y[k] = pa.plot_npts > 0 ? plot_arrays().y(point, i) : 0.0F;
    }
    // This dgCurve mode is shared by every curve of the plot: -1 when line_style is negative or
    // there is a single cut, 0 for line_style 0, and 1 otherwise.
    const int m = ps.line_style < 0 || nbca == 1 ? -1 : ps.line_style == 0 ? 0 : 1;
    graphics::dgMarker(1);
    graphics::dgCurve(dp.loaddist_x, dp.loaddist_y, nbca, m);
    // A step below 1 is read as step 1. A step past the end of step_time shows time 0.
    const auto si = static_cast<std::size_t>(std::max(step, 1) - 1);
    const float t = si < st.step_time.size() ? st.step_time[si] * output_scale_factors().time_scale : 0.0F;
    graphics::dgTextJustify(0.0F, 0.5F);
    // The time in its field where the field holds it (a large output length makes it long).
    graphics::dgMessage(core::fmt("(a,i6,2a)", "Step", step, " Time=", core::held_text("(f8.3)", t)), 0, lg.x_text,
                        lg.y_text - lg.dy);
    if (ps.stats_overlay <= 0) return;
    const int n = overlay_points(ps);
    if (n < 1) return;
    const auto count = static_cast<std::size_t>(n);
    stats::CrossingWork work;
    for (int i = 1; i <= nbca; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        // Points vary fastest in plot_y, so the n values of curve i from point skip_begin + 1 lie
        // next to each other.
        const std::span<const float> v(&plot_arrays().y(ps.skip_begin + 1, i), count);
        const float mean = overlay_mean(ps, i, n);
        // hi and lo start at the mean. Overlay 1 and 2 pass 3 and 10 to CalcLevelCrossings.
        // Overlay 3 uses mean plus and minus the square root of var, with var clamped at 0; for
        // example, mean 2 and var 0.25 give 2.5 and 1.5. Any other overlay takes the minimum and
        // maximum.
        float hi = mean, lo = mean;
        if (ps.stats_overlay == 1 || ps.stats_overlay == 2) {
            float amp = 0.0F;
            int status = 0;
            stats::CalcLevelCrossings(ps.stats_overlay == 1 ? 3 : 10, v, mean, hi, lo, amp, work, status);
        } else if (ps.stats_overlay == 3) {
            double var = 0.0;  // in double, as the overlay of a history
            stats::CalcSumSqDev(v, static_cast<double>(mean), var);
            const auto s = static_cast<float>(std::sqrt(std::max(var, 0.0)));
            hi = mean + s;
            lo = mean - s;
        } else {
            stats::CalcMinMax(v, lo, hi);
        }
        // Column 0 holds the mean, column 1 the high curve and column 2 the low curve, one value
        // per cut.
        dp.loaddist_stats[0][k] = mean;
        dp.loaddist_stats[1][k] = hi;
        dp.loaddist_stats[2][k] = lo;
    }
    float y = overlay_text_y(ps);
    // Clipping stays on for the overlay labels and curves and is switched off at the end.
    graphics::dgClip(1.0F);
    pen(1);
    graphics::dgTextJustify(0.0F, 0.0F);
    graphics::dgMessage("Mean", 0, lg.x_text, y);
    graphics::dgCurve(dp.loaddist_x, dp.loaddist_stats[0], nbca, m);
    pen(12);
    // Each call moves y down one legend line before its label, so the labels stack below "Mean".
    const auto curve = [&](const char* text, std::size_t column) {
        y -= lg.dy;
        graphics::dgMessage(text, 0, lg.x_text, y);
        graphics::dgCurve(dp.loaddist_x, dp.loaddist_stats[column], nbca, m);
    };
    switch (ps.stats_overlay) {
    case 1: curve("Avg top 1/3", 1); curve("Avg bot 1/3", 2); break;
    case 2: curve("Avg top 1/10", 1); curve("Avg bot 1/10", 2); break;
    case 3:
        curve("Avg +/- StDev", 1);
        // The low curve of overlay 3 shares the "Avg +/- StDev" label and is drawn without text of
        // its own.
        graphics::dgCurve(dp.loaddist_x, dp.loaddist_stats[2], nbca, m);
        break;
    default: curve("Maximum", 1); curve("Minimum", 2); break;
    }
    graphics::dgClip(0.0F);
}

}  // namespace detail
}  // namespace zeview::plots
