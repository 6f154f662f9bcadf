// plot_type.cpp: ClearPlotType, which clears the seven plot-type flags of the 2-D plot
// before one of them is set; which curves a history plot draws.
#include "plotstate/plots.hpp"

namespace zeview::plots {

void ClearPlotType() {
    PlotState& ps = plot_state();
    ps.plot_history = false;
    ps.plot_loaddist = false;
    ps.plot_trajectory = false;
    ps.plot_histogram = false;
    ps.plot_autocov = false;
    ps.plot_confint = false;
    ps.plot_ensm_autocorr = false;
}

bool CurveShown(const PlotState& ps, int k) {
    if (ps.icomp != 0) return k == ps.icomp;
    return k >= 1 && k <= static_cast<int>(ps.curve_on.size()) && ps.curve_on[static_cast<std::size_t>(k - 1)];
}

}  // namespace zeview::plots
