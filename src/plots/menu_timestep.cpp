// menu_timestep.cpp: the "Time Step" menu: the run bar, the current step and its time, the
// trims of the step range, and the clock synchronisation and image writing of the run; and
// the step-range trims and time search that "Plot Options" shares with it.
#include <algorithm>
#include <cstdint>

#include "core/fio.hpp"
#include "graphics/graphics.hpp"
#include "graphics/menu.hpp"
#include "plots/menu_items.hpp"
#include "plots/menus.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "records/stats.hpp"

namespace zeview::plots {
namespace {

namespace g = graphics;
// √2, so two presses of "+" double the sync factor and two presses of "-" halve it.
constexpr float kRoot2 = 1.4142135F;

// Output time of step s of the current record.
float step_time(int s) {
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    const auto i = static_cast<std::size_t>(s - 1);
    // A step outside the stored times gives time 0 before scaling; for example, s = 0 gives 0.
    return (s >= 1 && i < st.step_time.size() ? st.step_time[i] : 0.0F) * output_scale_factors().time_scale;
}

void resync() {
    const RunModeState& rm = run_mode_state();
    // Restarts the clock only while a run is active with synchronisation on.
    if (rm.run_active && rm.run_sync) TimeSyncInit();
}

// The current step moved to s (from the bar or a typed step or time).
void go_to(int s, bool sync, MenuFollowUps& f) {
    RunModeState& rm = run_mode_state();
    if (s != rm.run_step) {
        rm.run_step = s;
        rm.anim_step_changed = true;
        if (sync) resync();
        f.redraw = true;
    }
    f.refresh_time_step = true;
}

void start_stop() {
    RunModeState& rm = run_mode_state();
    if (!rm.run_active) {
        // A start from the last step in use rewinds to the first step.
        if (rm.run_step == stats::current_record().store.NSTEP) {
            rm.run_step = stats::current_record().store.first_step;
            rm.anim_step_changed = true;
        }
        g::glgksStartIdle();
        rm.run_write_images = rm.write_images_option;
        // Writing images turns synchronisation off for this run.
        rm.run_sync = rm.sync_option && !rm.write_images_option;
        rm.run_active = true;
        rm.run_ticks = 0;
        if (rm.run_sync) TimeSyncInit();
    } else {
        g::glgksStopIdle();
        rm.run_active = rm.run_write_images = rm.run_sync = false;
    }
}

}  // namespace

// Scans forward from first_step and stops at NSTEP. With times 0.1, 0.2, 0.3 on steps 1 to 3, time
// 0.15 gives 2, time 5 gives 3, and time 0 gives 1.
int StepOfTime(float time) {
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    int s = st.first_step;
    while (time > step_time(s) && s < st.NSTEP) ++s;
    return s;
}

bool TrimSteps(bool begin, int n) {
    outfile::TimeHistoryStore& st = stats::current_record().store;
    RunModeState& rm = run_mode_state();
    PlotState& ps = plot_state();
    // In 64 bits: no typed value wraps around into a range that looks valid.
    const std::int64_t v = n;
    // With first_step_read 1 and NSTEP 100, a beginning trim of 99 reaches 100 and is refused,
    // while 98 leaves steps 99 and 100. A negative n passes this test and is caught below.
    if (begin ? st.first_step_read + v >= st.NSTEP : st.last_step_read - v <= st.first_step) {
        core::write_line(6, "ILLEGAL value - too many steps trimmed");
        return false;
    }
    // An unchanged trim returns false without a message, so the statistics are kept.
    if (n == (begin ? st.first_step - st.first_step_read : st.last_step_read - st.NSTEP)) return false;
    if (n < 0) {
        core::write_line(6, "ILLEGAL value ignored");
        return false;
    }
    if (begin) {
        ps.trim_begin = n;
        st.first_step = st.first_step_read + n;
        // The current run step is pulled back inside the new range.
        if (rm.run_step < st.first_step) rm.run_step = st.first_step, rm.anim_step_changed = true;
    } else {
        ps.trim_end = n;
        st.NSTEP = st.last_step_read - n;
        if (rm.run_step > st.NSTEP) rm.run_step = st.NSTEP, rm.anim_step_changed = true;
    }
    // Every statistic rests on the step range.
    stats::FreeEnsembleStats();
    ps.hist_refresh = ps.autocov_refresh = ps.confint_refresh = ps.ensm_autocorr_refresh = true;
    return true;
}

void InvokeTimeStepMenu(int mode) {
    menu_items::trace("InvokeTimeStepMenu", mode);
    MenuIds& m = menu_ids();
    if (!menu_items::to_build(m.m_tsmenu, mode)) return;
    clearMenuData(9);
    m.m_tsmenu = g::gksMenuInitEntry("Time Step");
    if (m.m_tsmenu <= 0) return;
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    const RunModeState& rm = run_mode_state();
    using namespace menu_items;
    // The bar spans the range in use with its end times, and its last argument tells whether a run
    // is active.
    m.m_tsrunbar = g::gksMenuRunBar(1, st.first_step, st.NSTEP, step_time(st.first_step), step_time(st.NSTEP), rm.run_step,
                                    step_time(rm.run_step), rm.run_active ? 1 : 0);
    m.m_tsrow1 = g::gksMenuButtonRow(0, 8);
    gap_pixels(6);
    label("Step:");
    m.m_tsstep = int_field(rm.run_step);
    gap_pixels(6);
    label("Time:");
    m.m_tstime = real_field(step_time(rm.run_step), 0);
    g::gksMenuSeparator(1);
    m.m_tsrow2 = g::gksMenuButtonRow(0, 8);
    label("Trim steps; beg:");
    // Trims are shown as the distance from the read range, not stored values.
    m.m_tstrimbeg = int_field(st.first_step - st.first_step_read);
    label(" end");
    m.m_tstrimend = int_field(st.last_step_read - st.NSTEP);
    g::gksMenuSeparator(1);
    m.m_tsrow3 = g::gksMenuButtonRow(0, 8);
    m.m_tssync = g::gksMenuAddItemI(2, rm.sync_option ? 1 : 0);
    g::gksMenuSetAttribute(10, 2);
    label("Sync to clock;  sync factor=");
    m.m_tssyncfac = real_field(rm.sync_factor, 5);
    m.m_tsminus = button("-");
    m.m_tsplus = button("+");
    m.m_tsrow4 = g::gksMenuButtonRow(0, 8);
    m.m_tswrite = g::gksMenuAddItemI(2, rm.write_images_option ? 1 : 0);
    g::gksMenuSetAttribute(10, 2);
    label("Write image files while running");
    g::gksMenuSeparator(2);
    g::gksMenuSetAttribute(13, 2);
    g::gksMenuStart();
}

void TimeStepMenuInput(int element, int item, int n, float v, MenuFollowUps& f) {
    const MenuIds& m = menu_ids();
    RunModeState& rm = run_mode_state();
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    if (element == m.m_tsrunbar) {
        // Item 1 starts or stops the run, item 2 jumps to step n, and item 3 jumps to the step of
        // time v. Only a typed time resynchronises the clock.
        if (item == 1) {
            start_stop();
            f.refresh_time_step = f.redraw = true;
        } else if (item == 2) {
            go_to(n, false, f);
        } else if (item == 3) {
            go_to(StepOfTime(v), true, f);
        }
    } else if (element == m.m_tsrow1) {
        if (item == m.m_tsstep) {
            // The upper bound is at least first_step, because std::clamp requires lo <= hi. With
            // first_step 5 and NSTEP 50, a typed 70 becomes 50.
            go_to(n == rm.run_step ? n : std::clamp(n, st.first_step, std::max(st.first_step, st.NSTEP)), true, f);
        } else if (item == m.m_tstime) {
            go_to(StepOfTime(v), true, f);
        } else {
            f.error = 40;
        }
    } else if (element == m.m_tsrow2) {
        if (item != m.m_tstrimbeg && item != m.m_tstrimend) {
            f.error = 40;
            return;
        }
        // The menu is refreshed even when the trim is refused, so the field shows the trim in
        // force.
        if (TrimSteps(item == m.m_tstrimbeg, n)) f.reinit_animation = true;
        f.refresh_time_step = f.redraw = true;
    } else if (element == m.m_tsrow3) {
        if (item == m.m_tssync) {
            rm.sync_option = n == 1;
            if (rm.run_active) {
                // Writing images keeps synchronisation off while the run continues.
                if (!rm.run_write_images) rm.run_sync = rm.sync_option;
                if (rm.run_sync) TimeSyncInit();
            }
        } else if (item == m.m_tssyncfac) {
            // A factor of zero or below is refused, and the refresh restores the shown value.
            if (v > 0.0F) {
                rm.sync_factor = v;
                resync();
            } else {
                f.refresh_time_step = true;
            }
        } else if (item == m.m_tsplus || item == m.m_tsminus) {
            rm.sync_factor = item == m.m_tsplus ? rm.sync_factor * kRoot2 : rm.sync_factor / kRoot2;
            resync();
            f.refresh_time_step = true;
        } else {
            f.error = 40;
        }
    } else if (element == m.m_tsrow4) {
        if (item != m.m_tswrite) {
            f.error = 40;
            return;
        }
        rm.write_images_option = n == 1;
        if (rm.run_active) {
            rm.run_write_images = rm.write_images_option;
            // Turning image writing on stops synchronisation; turning it off restores the sync
            // option.
            rm.run_sync = rm.write_images_option ? false : rm.sync_option;
            if (rm.run_sync) TimeSyncInit();
        }
    } else {
        f.error = 40;
    }
}

}  // namespace zeview::plots
