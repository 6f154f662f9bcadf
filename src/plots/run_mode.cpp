// run_mode.cpp: the run mode, which plays the steps of the current record from the idle
// calls of the plot window, one step per call or in step with a monotonic clock, and the
// options menu that a module change leaves pending for the first idle call.
#include <chrono>

#include "core/fio.hpp"
#include "graphics/graphics.hpp"
#include "plots/menus.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "records/stats.hpp"

namespace zeview::plots {
namespace {

// Seconds of a clock that never goes back: a run that crosses midnight or a clock change
// keeps its pace.
double clock_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Output time of step s of the current record.
float output_time(int s) {
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    const auto i = static_cast<std::size_t>(s - 1);
    const float t = s >= 1 && i < st.step_time.size() ? st.step_time[i] : 0.0F;
    return t * output_scale_factors().time_scale;
}

// Wall-clock seconds after the start of a synchronised run at which step s is due.
double target(int s) {
    const RunModeState& rm = run_mode_state();
    return (static_cast<double>(output_time(s)) - rm.sync_time_offset) * rm.sync_factor;
}

void advance(RunModeState& rm, bool& redisplay) {
    const int last = stats::current_record().store.NSTEP;
    redisplay = false;
    if (rm.run_step >= last) {
        graphics::glgksStopIdle();
        rm.run_active = false;
        rm.run_write_images = false;
        return;
    }
    if (!rm.run_sync) {
        ++rm.run_step;
        redisplay = true;
        rm.anim_step_changed = true;
        return;
    }
    const double e = clock_seconds() - rm.sync_wall_start;
    if (e < target(rm.run_step + 1)) return;
    int n = rm.run_step + 1;
    while (n < last && e >= target(n + 1)) ++n;
    rm.run_step = n;
    redisplay = true;
    rm.anim_step_changed = true;
}

}  // namespace

void TimeSyncInit() {
    RunModeState& rm = run_mode_state();
    rm.sync_time_offset = output_time(rm.run_step);
    rm.sync_wall_start = clock_seconds();
}

void TopIdle(bool& redisplay) {
    PlotState& ps = plot_state();
    RunModeState& rm = run_mode_state();
    if (ps.debug_flow) core::write_line(ps.trace_unit, "TopIdle");
    ++rm.run_ticks;
    if (!rm.run_active) {
        redisplay = false;
        graphics::glgksStopIdle();
        if (ps.options_menu_pending) {
            ps.options_menu_pending = false;
            InvokeOptionsMenu(1);
        }
        return;
    }
    bool step = true;
    if (rm.run_write_images) {
        if (rm.run_ticks == 3) {
            redisplay = false;
            graphics::GKSDUMP(-1);
            rm.run_ticks = 0;
        } else if (rm.run_ticks > 0) {
            ps.plot_redraw = true;
            redisplay = true;
            step = false;
        }
    }
    if (step) advance(rm, redisplay);
    if (rm.anim_step_changed) {
        ps.plot_redraw = true;
        graphics::glgksPostRedisplay();
    }
}

}  // namespace zeview::plots
