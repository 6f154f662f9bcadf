// plot_histogram.cpp: the histogram of the 2-D plot: filled and outlined bars, the curve
// label, and the fitted distribution with its parameters.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "graphics/grafks.hpp"
#include "plots/plot2d_draw.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"

namespace zeview::plots::detail {

void draw_histogram(const PlotState& ps, Legend& lg) {
    const HistogramSettings& hs = histogram_settings();
    // Capping at the size of hist_values keeps that array in range. hist_limits is still read at
    // index nb, so it must hold at least nb + 1 bucket edges.
    const int nb = std::min(hs.hist_nbuckets, static_cast<int>(hs.hist_values.size()));
    // hist_style 0 draws outlines only, 1 fills only and 2 both. For example, style 1 draws in
    // pass 0 and skips pass 1, while style 0 skips pass 0.
    for (int pass = 0; pass < 2; ++pass) {
        // Filled first, so that the outlines of style 2 stay visible.
        const bool fill = pass == 0;
        if (fill && hs.hist_style != 1 && hs.hist_style != 2) continue;
        if (!fill && hs.hist_style != 0 && hs.hist_style != 2) continue;
        // In style 2 the outlines use pen 1, so they stand out from fills drawn with the component
        // pen icomp + 1. Outlines of style 0 use the component pen.
        pen(!fill && hs.hist_style == 2 ? 1 : ps.icomp + 1);
        for (int b = 1; b <= nb; ++b) {
            const float x0 = hs.hist_limits[static_cast<std::size_t>(b - 1)];
            const float x1 = hs.hist_limits[static_cast<std::size_t>(b)];
            const float h = hs.hist_values[static_cast<std::size_t>(b - 1)];
            // Each bar is closed by returning to its start. Limits 2 and 3 with height 0.4 give
            // (2,0), (2,0.4), (3,0.4), (3,0), (2,0).
            const std::array<float, 5> x{x0, x0, x1, x1, x0}, y{0.0F, h, h, 0.0F, 0.0F};
            if (fill) graphics::dgFillArea(x, y, 5);
            else graphics::dgCurve(x, y, 5, 0);
        }
    }
    pen(ps.icomp + 1);
    // setcrvlabel fills the 70-blank buffer and sets nlabel. With nlabel 0 nothing is drawn.
    // Otherwise lg.y_text moves down one legend line, and that change stays in the caller's
    // legend.
    std::string label(70, ' ');
    int nlabel = 0;
    setcrvlabel(ps.iqnt, ps.icomp, label, nlabel);
    if (nlabel > 0) {
        lg.y_text -= lg.dy;
        graphics::dgTextJustify(0.0F, 0.5F);
        graphics::dgMessage(label.substr(0, static_cast<std::size_t>(nlabel)), 0, lg.x_text, lg.y_text);
    }
}

void draw_histogram_fit(const PlotState& ps, const Legend& lg) {
    const HistogramSettings& hs = histogram_settings();
    if (hs.hist_distribution <= 0) return;
    pen(13);
    // The point count is clamped to the range from 0 to the size of hist_mid. hist_theory is cut
    // to the same count, so it must hold at least that many values.
    const auto n = static_cast<std::size_t>(std::clamp(hs.hist_ntheory, 0, static_cast<int>(hs.hist_mid.size())));
    graphics::dgCurve(std::span<const float>(hs.hist_mid).first(n), std::span<const float>(hs.hist_theory).first(n),
                      static_cast<int>(n), 0);
    // In double: a variance of values single precision holds may pass its range.
    const auto value = [](const char* label, double v) { return std::string(label) + core::fmt("(e13.5)", v); };
    std::vector<std::string> texts;
    switch (hs.hist_distribution) {
    case 1: texts = {"Uniform distribution"}; break;
    case 2:
        texts = {"Normal (Gaussian) distribution", value("Mean        =", hs.hist_mean),
                 value("Variance    =", hs.hist_variance)};
        break;
    case 3:
        texts = {"Gramm-Charlier distribution", value("Mean        =", hs.hist_mean),
                 value("Variance    =", hs.hist_variance), value("Skew        =", hs.hist_skew),
                 value("Excess      =", hs.hist_excess)};
        break;
    case 4: texts = {"Rayleigh distribution", value("Variance    =", hs.hist_variance)}; break;
    // Any distribution number outside 1 to 4, for example 5, takes this exponential branch.
    default: texts = {"Exponential distribution", value("Lambda      =", hs.hist_lambda)}; break;
    }
    // The first line sits 1.5 legend heights below the top of the y axis, converted from page
    // units to graph units by the axis span over plot_height. For example, legend_height 0.16,
    // plot_height 5 and a y axis from 0 to 10 give 0.48, so the text starts at y = 9.52.
    float y = ps.y_axis[2] - 1.5F * ps.legend_height / ps.plot_height * (ps.y_axis[2] - ps.y_axis[0]);
    graphics::dgTextJustify(1.0F, 0.5F);
    for (const std::string& t : texts) {
        graphics::dgMessage(t, 0, lg.x_right, y);
        y -= lg.dy;
    }
}

}  // namespace zeview::plots::detail
