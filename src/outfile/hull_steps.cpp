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
    decltype(sl.hull_steps)().swap(sl.hull_steps);
    sl.hull_nsteps = 0;
    if (last < 1) return;  // no room for the first entry
    // As many entries as there are marker steps, never more than the steps read: a list
    // sized to every step would take a whole huge page for its few entries.
    std::vector<int> list{st.first_step_read};
    if (d >= 1) list = plots::MakeStepList(st.first_step_read, last, d);
    const std::size_t count = std::min(list.size(), static_cast<std::size_t>(last));
    try {
        sl.hull_steps.assign(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count));
    } catch (const std::bad_alloc&) {
        core::write(6, "(1x,a)", msg::ERR_KMSTEP);
        core::STOPRUN(1, "");
    }
    sl.hull_nsteps = static_cast<int>(count);
    if (d < 1) core::write(6, msg::ERR_MARKER_INTERVAL, d);
}

}  // namespace zeview::outfile
