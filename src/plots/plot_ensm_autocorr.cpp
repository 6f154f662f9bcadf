// plot_ensm_autocorr.cpp: the ensemble-averaged autocorrelation in the 2-D plot, with its
// envelope, the dependence time and the cutoff values that give it.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/text.hpp"
#include "graphics/grafks.hpp"
#include "plots/plot2d_draw.hpp"
#include "plotstate/plots.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"

namespace zeview::plots::detail {
namespace {

// Lag time against value of each point.
void curve(const std::vector<std::array<float, 2>>& points, int line_style) {
    std::vector<float> x, y;
    for (const auto& p : points) {
        x.push_back(p[0]);
        y.push_back(p[1]);
    }
    graphics::dgCurve(x, y, static_cast<int>(x.size()), line_style);
}

}  // namespace

// Returns at once unless plot_title_mode is 1. setqntlabel runs with eac_iqnt before qnt_short is
// read, so the short name belongs to that quantity. The "Ensemble-Averaged" wording is used only
// when the record list holds two or more records. The component follows in parentheses in a
// one-digit field; for example, qnt_short "Roll" and eac_icomp 4 give "Roll(4)".
void ensm_autocorr_heading(const PlotState& ps) {
    if (ps.plot_title_mode != 1) return;
    const stats::EnsembleStatsData& s = stats::ensemble_stats_data();
    stats::setqntlabel(s.eac_iqnt);
    const std::string& qnt = plot_labels().qnt_short;
    std::string heading = stats::record_list().nrec < 2 ? "Autocorrelation: " : "Ensemble-Averaged Autocorrelation: ";
    heading += std::string(core::significant(qnt)) + "(" + core::fmt("(i1)", s.eac_icomp) + ")";
    // The blank first: the heading stands on the lower of the two lines.
    graphics::dgHeading(" ", 0, 1.0F, 2);
    graphics::dgHeading(heading, 0, 1.0F, 2);
}

// Draws the autocorrelation with pen 2, with markers when line_style is nonzero, and then the
// envelope with pen 3. When ndti is positive and the title mode is not 4, a thin vertical line at
// lag dti runs from the top to the bottom of the y axis. The graph thickness line_thickness[1] is
// then restored.
void draw_ensm_autocorr(const PlotState& ps, const Legend& lg) {
    const stats::EnsembleAutocorrData& a = stats::ensemble_autocorr_data();
    pen(2);
    if (ps.line_style != 0) graphics::dgMarker(8);
    curve(a.eac_plot, ps.line_style);
    pen(3);
    curve(a.eac_envplot, ps.line_style);
    if (ps.plot_title_mode != 4 && a.ndti > 0) {
        pen(1);
        graphics::dgThickness(0.02F);
        graphics::dgVector(a.dti, ps.y_axis[2], a.dti, ps.y_axis[0], 0);
        graphics::dgThickness(ps.line_thickness[1]);
    }
    if (ps.plot_title_mode == 1 || ps.plot_title_mode == 2) {
        pen(1);
        graphics::dgTextJustify(1.0F, 0.0F);
        float y = ps.y_axis[2];
        // The three cutoff lines are right-justified at lg.x_right. The first sits one legend line
        // (lg.dy) below the top of the y axis, and each following line sits one lg.dy lower.
        for (const std::string& t : {"Cutoff value =" + core::fmt("(f10.2)", ps.independence_level),
                                     "Cutoff time  =" + core::held_text("(f10.2)", a.dti),
                                     "Cutoff steps =" + core::fmt("(i10)", a.ndti)}) {
            y -= lg.dy;
            graphics::dgMessage(t, 0, lg.x_right, y);
        }
    }
}

}  // namespace zeview::plots::detail
