// plot_confint.cpp: the statistic of every record and of the ensemble with their
// confidence intervals, its legend above the plot area and its headings.
#include <algorithm>
#include <array>
#include <string>

#include "core/fio.hpp"
#include "core/text.hpp"
#include "graphics/grafks.hpp"
#include "plots/plot2d_draw.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "stats/ensemble.hpp"
#include "records/stats.hpp"

namespace zeview::plots::detail {
namespace {

// VALUE in 8 characters written over TEMPLATE from character FROM (1-based).
void put_value(std::string& text, std::size_t from, float value) {
    // Worked example: with `from` = 22, the replace overwrites characters 22 to 29 (indices
    // 21..28) with the 8-character `RTOLAB` text.
    std::string v(8, ' ');
    core::RTOLAB(value, v, 1.0e-8F);
    text.replace(from - 1, 8, v.substr(0, 8));
}

// `LASTNB` gives the length up to the last non-blank, so trailing blanks are dropped.
std::string shown(const std::string& text) { return text.substr(0, static_cast<std::size_t>(core::LASTNB(text))); }

}  // namespace

void draw_confint(const PlotState& ps) {
    graphics::dgThickness(0.08F);
    pen(2);
    stats::setCIPlotData();
    const std::vector<std::array<float, 3>>& cd = stats::ci_plot_data().ciplot_data;
    const int nrec = std::max(stats::record_list().nrec, 0);
    // `cd` must hold one row per record plus the ensemble row after them; with fewer rows nothing
    // more is drawn.
    if (static_cast<int>(cd.size()) < nrec + 1) return;
    // Record r sits at x = r. Ticks of half-width 0.25 are drawn at the low end, the estimate and
    // the high end, with a vertical bar from low to high.
    for (int r = 1; r <= nrec; ++r) {
        const auto& c = cd[static_cast<std::size_t>(r - 1)];
        const float x = static_cast<float>(r);
        for (const float y : c) graphics::dgVector(x - 0.25F, y, x + 0.25F, y, 0);
        graphics::dgVector(x, c[0], x, c[2], 0);
    }
    const auto& e = cd[static_cast<std::size_t>(nrec)];
    // The ensemble lines are drawn across the axis only when there is more than one record. Colour
    // 4 marks the estimate and colour 3 the interval ends; these are the colours used by the
    // legend's samples.
    if (nrec > 1) {
        pen(4);
        graphics::dgVector(ps.ci_x_axis[0], e[1], ps.ci_x_axis[2], e[1], 0);
        pen(3);
        graphics::dgVector(ps.ci_x_axis[0], e[0], ps.ci_x_axis[2], e[0], 0);
        graphics::dgVector(ps.ci_x_axis[0], e[2], ps.ci_x_axis[2], e[2], 0);
    }
    graphics::dgThickness(ps.line_thickness[1]);
    // Legend in page units.
    const float h = ps.legend_height;
    pen(1);
    graphics::dgTextJustify(0.0F, 0.5F);
    std::string label(70, ' ');
    int nlabel = 0;
    setcrvlabel(ps.iqnt, ps.icomp, label, nlabel);
    if (nlabel > 0) graphics::dgPageText(label.substr(0, static_cast<std::size_t>(nlabel)), 0, 0.25F, ps.plot_height - 1.2F * h);
    // The 20-character heading is followed by blank fields at 21-30 and 33-42. The values go into
    // 22-29 and 34-41, so " to " and "(Prob=" stay intact.
    std::string interval = "Confidence Interval:          to          (Prob=";
    put_value(interval, 22, e[0]);
    put_value(interval, 34, e[2]);
    interval += core::fmt("(f6.3)", ps.confidence_level) + ")";
    // The 18-character label is followed by the value at 22-29, which ends exactly at the string's
    // length of 29.
    std::string estimate(29, ' ');
    estimate.replace(0, 18, "Ensemble Estimate:");
    put_value(estimate, 22, e[1]);
    static constexpr std::array<const char*, 4> kNames{"Mean", "Standard Deviation", "Variance", "Significant Amplitude"};
    // An out-of-range statistic shows the nearest name, for example 0 shows "Mean".
    const std::string name = kNames[static_cast<std::size_t>(std::clamp(ps.ci_statistic, 1, 4) - 1)];
    // Lines 1.5 h apart, as the legend of the other plots: closer, their texts touch.
    float y = ps.plot_height + 1.5F * h;
    // Each line gets an optional sample stroke from 0.25 to 0.75, then its text one height further
    // right. Lines are stacked upward from above the plot.
    const auto legend_line = [&](int colour, const std::string& text, bool sample) {
        pen(colour);
        if (sample) graphics::dgPageVector(0.25F, y, 0.75F, y, 0);
        graphics::dgPageText(shown(text), 0, 0.75F + h, y);
        y += 1.5F * h;
    };
    graphics::dgClip(1.0F);
    legend_line(3, interval, true);
    legend_line(4, estimate, true);
    legend_line(1, name, false);
    // Headings above the legend, a text height apart so that they do not overlap.
    graphics::dgTextJustify(0.5F, 0.0F);
    graphics::dgTextHeight(2.0F * ps.title_height);
    pen(1);
    const PlotLabels& pl = plot_labels();
    if (ps.show_quantity) {
        // The headings use twice the title height, so y advances by that before each one.
        y += 2.0F * ps.title_height;
        graphics::dgPageText(pl.qnt_title.empty() ? std::string(" ") : pl.qnt_title, 0, ps.plot_width / 2.0F, y);
        y += 0.1F * ps.title_height;
    }
    if (ps.show_file) {
        y += 2.0F * ps.title_height;
        std::string file = stats::current_record().label;
        // A record label is fitted to half the page width, with ", etc" added when several records
        // are plotted.
        file = file.empty() ? std::string(" ")
                            : FitPageLabel(shown(file), nrec > 1 ? ", etc" : "", ps.plot_width / 2.0F,
                                           2.0F * ps.title_height);
        graphics::dgPageText(file, 0, ps.plot_width / 2.0F, y);
    }
    graphics::dgClip(0.0F);
    // Text height goes back to the legend height that other drawing expects.
    graphics::dgTextHeight(ps.legend_height);
}

}  // namespace zeview::plots::detail
