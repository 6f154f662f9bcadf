// plot_type.cpp: ClearPlotType, which clears the seven plot-type flags of the 2-D plot
// before one of them is set.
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

}  // namespace zeview::plots
