// hull_steps.cpp: CalcHullSteps, the steps at which the trajectory plot draws the
// hull.
#include <algorithm>
#include <array>
#include <new>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "outfile/messages.hpp"
#include "outfile/outfile.hpp"
#include "plots/plots.hpp"

namespace zeview::outfile {

void CalcHullSteps(const TimeHistoryStore& st) {
    plots::StepLists& sl = plots::step_lists();
    const int d = plots::plot_state().hull_step_interval;
    const int last = st.last_step_read;
    try {
        std::vector<int>().swap(sl.hull_steps);
        sl.hull_steps.assign(static_cast<std::size_t>(std::max(last, 0)), 0);
    } catch (const std::bad_alloc&) {
        core::write(6, "(1x,a)", msg::ERR_KMSTEP);
        core::STOPRUN(1, "");
    }
    sl.hull_nsteps = 0;
    auto append = [&](long long step) {
        if (sl.hull_nsteps < static_cast<int>(sl.hull_steps.size())) {
            sl.hull_steps[static_cast<std::size_t>(sl.hull_nsteps++)] = static_cast<int>(step);
        }
    };
    if (last < 1) return;  // no room for the first entry
    long long s = st.first_step_read;
    append(s);
    if (d < 1) {
        core::write(6, msg::ERR_MARKER_INTERVAL, d);
        return;
    }
    while (s < last) {
        s += d;
        if (s > last) {
            if (s <= last + d / 2) append(last);
            break;
        }
        append(s);
    }
}

}  // namespace zeview::outfile
