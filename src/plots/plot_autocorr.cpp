// plot_autocorr.cpp: the autocovariance or autocorrelation of the current record in the
// 2-D plot, with the lines through its positive and its other local extremes.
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
namespace {

// Draws one polyline through the extreme points. With `from_origin` it first adds the point (0,
// origin), so the upper line starts at lag 0 from the function's own value there. With no points
// and no origin, nothing is drawn.
void envelope(const std::vector<std::array<float, 2>>& points, bool from_origin, float origin) {
    std::vector<float> x, y;
    if (from_origin) {
        x.push_back(0.0F);
        y.push_back(origin);
    }
    for (const auto& p : points) {
        x.push_back(p[0]);
        y.push_back(p[1]);
    }
    if (!x.empty()) graphics::dgCurve(x, y, static_cast<int>(x.size()), 0);
}

}  // namespace

void draw_autocov(const PlotState& ps, Legend& lg) {
    const AutocorrelationData& ac = autocorrelation_data();
    // Index 1 holds the normalized (autocorrelation) values and index 0 the autocovariance. The
    // same index picks the envelopes and the legend title below.
    const std::size_t k = ac.autocov_normalize ? 1 : 0;
    // Lags drawn: `ac_nlag`, but no more than the lags held. For example, an `ac_nlag` of 50 with
    // 40 stored lags draws 40.
    const auto n = static_cast<std::size_t>(std::min<int>(ac.ac_nlag, static_cast<int>(ac.ac_lag.size())));
    pen(7);
    if (ps.line_style != 0) graphics::dgMarker(8);
    graphics::dgCurve(std::span<const float>(ac.ac_lag).first(n), std::span<const float>(ac.ac_values[k]).first(n),
                      static_cast<int>(n), ps.line_style);
    pen(1);
    // The upper envelope needs the value at lag 0, so it is drawn only when at least one lag is.
    if (n > 0) envelope(ac.ac_env_upper[k], true, ac.ac_values[k][0]);
    envelope(ac.ac_env_lower[k], false, 0.0F);
    std::string label(70, ' ');
    int nlabel = 0;
    setcrvlabel(ps.iqnt, ps.icomp, label, nlabel);
    graphics::dgTextJustify(0.0F, 0.5F);
    if (nlabel > 0) {
        pen(ps.icomp + 1);
        // `lg` is shared with the other legend entries, so each line steps `dy` further down from
        // where the last one ended.
        lg.y_text -= lg.dy;
        graphics::dgMessage(label.substr(0, static_cast<std::size_t>(nlabel)), 0, lg.x_text, lg.y_text);
        if (ps.line_style != 0) {
            // A single marker at `x_mark` shows the curve's symbol next to its label.
            const std::array<float, 1> mx{lg.x_mark}, my{lg.y_text};
            graphics::dgCurve(mx, my, 1, -1);
        }
    }
    pen(7);
    lg.y_text -= lg.dy;
    graphics::dgMessage(k == 0 ? "AutoCovariance Function" : "AutoCorrelation Function", 0, lg.x_text, lg.y_text);
    if (ps.plot_annotation) {
        pen(1);
        // Clipping is switched off for page text outside the plot area and switched back on
        // afterwards.
        graphics::dgClip(1.0F);
        graphics::dgTextJustify(0.0F, 0.5F);
        graphics::dgPageText("Sampling rate=" + core::held_count("(i4)", ac.autocov_sampling) + " step(s)", 0, 0.0F,
                             -1.0F);
        graphics::dgClip(0.0F);
    }
}

}  // namespace zeview::plots::detail
