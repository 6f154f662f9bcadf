// hull_steps.cpp: CalcHullSteps, the steps at which the trajectory plot draws the
// hull.
#include <algorithm>
#include <array>
#include <new>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "outfile/messages.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"

namespace zeview::outfile {

void CalcHullSteps(const TimeHistoryStore& st) {
    plots::StepLists& sl = plots::step_lists();
    const int d = plots::plot_state().hull_step_interval;
    const int last = st.last_step_read;
    try {
        decltype(sl.hull_steps)().swap(sl.hull_steps);
        sl.hull_steps.resize(static_cast<std::size_t>(std::max(last, 0)));
    } catch (const std::bad_alloc&) {
        core::write(6, "(1x,a)", msg::ERR_KMSTEP);
        core::STOPRUN(1, "");
    }
    sl.hull_nsteps = 0;
    if (last < 1) return;  // no room for the first entry
    if (d < 1) {
        sl.hull_steps[0] = st.first_step_read;
        sl.hull_nsteps = 1;
        core::write(6, msg::ERR_MARKER_INTERVAL, d);
        return;
    }
    for (const int step : plots::MakeStepList(st.first_step_read, last, d)) {
        if (sl.hull_nsteps >= static_cast<int>(sl.hull_steps.size())) break;
        sl.hull_steps[static_cast<std::size_t>(sl.hull_nsteps++)] = step;
    }
}

}  // namespace zeview::outfile
