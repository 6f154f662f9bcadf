// plot2d_input.cpp: the keys of the 2-D plot and its help text. A key only changes the
// plot state, asks for a redraw and refreshes the open menus that show what it changed;
// the next display draws.
#include <array>
#include <span>
#include <vector>
#include <cmath>
#include <string>
#include <string_view>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "graphics/graphics.hpp"
#include "graphics/menu.hpp"
#include "outfile/outfile.hpp"
#include "plots/key_table.hpp"
#include "plots/messages.hpp"
#include "plotstate/plots.hpp"
#include "plots/plot2d_draw.hpp"
#include "plots/top.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"

namespace zeview::plots {
namespace {

// What follows a key: redraw, refresh the options menu, the curve selection (and the
// options), set up the axes again (and the options), the help window and the time step menu.
enum After : unsigned { REDRAW = 1, OPT = 2, CURVES = 4, AXES = 8, WINDOWS = 16 };

// Text sizes change by this factor per press, so e then E returns to the same size.
constexpr float kText = 1.1F;
// Each p or P press changes the marker size by this factor.
constexpr float kPoint = 1.414F;
// Two presses double or halve the sync factor, the hull interval and the hull size.
constexpr float kRoot2 = 1.4142135F;

// Ctrl+letter arrives as the letter's position in the alphabet, so Ctrl+E is 5.
constexpr int kCtrlA = 1, kCtrlC = 3, kCtrlE = 5, kCtrlF = 6, kCtrlG = 7, kCtrlH = 8, kCtrlP = 16, kCtrlQ = 17,
              kCtrlR = 18, kCtrlX = 24, kCtrlY = 25, kEscape = 27;
constexpr int kLeft = 65361, kUp = 65362, kRight = 65363, kDown = 65364, kPageUp = 1104, kPageDown = 1105;

const outfile::TimeHistoryStore& store() { return stats::current_record().store; }

// Every statistics plot rebuilds its data at the next zeviewsetaxes, since the quantity, component
// or smoothing it was built from has changed.
void set_all_refresh(PlotState& ps) {
    ps.hist_refresh = ps.confint_refresh = ps.autocov_refresh = ps.ensm_autocorr_refresh = true;
}

// Each axis keeps its centre and doubles its range and tick step.
void back_out(std::array<float, 3>& a) {
    // For example 0..10 with step 2 becomes -5..15 with step 4.
    const float half = 0.5F * (a[2] - a[0]);
    a[0] -= half;
    a[2] += half;
    a[1] *= 2.0F;
}

void pan(std::array<float, 3>& a, float direction) {
    // The view moves by half its range. Direction +1 takes 0..10 to 5..15.
    const float half = 0.5F * (a[2] - a[0]) * direction;
    a[0] += half;
    a[2] += half;
}

// The abscissa of a time history between time and step: f is the output time of a step,
// step 1 at time 0. The fitted limits go along, so that the home view stays the data's.
void toggle_abscissa(PlotState& ps) {
    // A step s maps to time (s-1)*f. With f 0.1, step 11 becomes 1.0, and going back 1.0 becomes
    // 1.0/0.1+1 = 11.
    const float f = output_scale_factors().time_scale * config::control_data().DTH;
    ps.plot_time_axis = !ps.plot_time_axis;
    for (std::array<float, 3>* a : {&ps.x_axis, &ps.x_fit}) {
        if (ps.plot_time_axis) {
            (*a)[0] = ((*a)[0] - 1.0F) * f;
            (*a)[2] = ((*a)[2] - 1.0F) * f;
            (*a)[1] *= f;
        } else if (f != 0.0F) {
            (*a)[0] = (*a)[0] / f + 1.0F;
            (*a)[2] = (*a)[2] / f + 1.0F;
            (*a)[1] /= f;
        }
    }
}

void set_title_mode(PlotState& ps) {
    // The cycle runs 0..4. Mode 0 shows nothing; 1 shows everything; 2 the quantity, file and axis
    // labels; 3 the file and axis labels; 4 the axis labels only.
    ps.plot_title_mode = (ps.plot_title_mode + 1) % 5;
    const int m = ps.plot_title_mode;
    ps.plot_annotation = m == 1;
    ps.show_quantity = m == 1 || m == 2;
    ps.show_file = m >= 1 && m <= 3;
    ps.show_axis_labels = m >= 1;
}

void step_smoothing(PlotState& ps) {
    // Smoothing cycles 0, 1, 3, 0. Any other value steps to 3.
    ps.smooth_option = ps.smooth_option == 0 ? 1 : ps.smooth_option == 3 ? 0 : 3;
    if (ps.smooth_option == 0) core::write_line(6, msg::SMOOTH_OFF);
    else if (ps.smooth_option == 1) core::write_line(6, msg::SMOOTH_LSQ);
    else core::write(6, msg::SMOOTH_CUBIC, core::held_count(msg::SMOOTH_WINDOW_FIELD, ps.smooth_window));
    // The plot data are rebuilt with the new smoothing, and every statistics plot is marked to
    // follow.
    stats::SetPlotData(ps.iqnt);
    set_all_refresh(ps);
}

// The histogram's vertical scale between fractions (0) and counts (1); the limits follow
// when there is a count to scale by.
void toggle_histogram_scale(PlotState& ps) {
    HistogramSettings& hs = histogram_settings();
    // Going to fractions divides by the count, and going to counts multiplies. With a count of
    // 200, a limit of 50 becomes 0.25. With no count only the flag flips.
    hs.hist_vscale = 1 - hs.hist_vscale;
    if (hs.hist_count <= 0) return;
    const auto count = static_cast<float>(hs.hist_count);
    for (std::array<float, 3>* a : {&hs.hist_y_axis, &ps.y_axis}) {
        for (float& v : *a) v = hs.hist_vscale == 0 ? v / count : v * count;
    }
}

void step_sync_factor(bool up) {
    RunModeState& rm = run_mode_state();
    // A run already active is re-synchronised so that the new factor takes effect at once.
    rm.sync_factor = up ? rm.sync_factor * kRoot2 : rm.sync_factor / kRoot2;
    if (rm.run_active) TimeSyncInit();
    core::write(6, msg::SYNC_FACTOR, core::held_text(msg::SYNC_FIELD, rm.sync_factor));
}

void toggle_run(PlotState& ps) {
    RunModeState& rm = run_mode_state();
    // Starting the run starts the idle callback; the run synchronises only when the sync option is
    // on.
    if (!rm.run_active) {
        graphics::glgksStartIdle();
        rm.run_active = true;
        rm.run_sync = rm.sync_option;
        if (rm.run_sync) TimeSyncInit();
    } else {
        graphics::glgksStopIdle();
        rm.run_active = false;
    }
    ps.plot_redraw = true;
}

void hull_steps_at_interval() {
    const PlotState& ps = plot_state();
    StepLists& sl = step_lists();
    // The hull is outlined at every hull_step_interval-th step between first_step and NSTEP.
    const std::vector<int> list = MakeStepList(store().first_step, store().NSTEP, ps.hull_step_interval);
    sl.hull_steps.assign(list.begin(), list.end());
    sl.hull_nsteps = static_cast<int>(list.size());
}

// Next or previous quantity (STEP +1 or -1); REFIT as ChangeQuantity takes it.
unsigned step_quantity(PlotState& ps, int step, int refit) {
    // ChangeQuantity is given the quantity being left. The returned flags bypass DONE, so they
    // hold whatever the row says.
    const int previous = ps.iqnt;
    ps.iqnt += step;
    ChangeQuantity(previous, refit);
    return REDRAW | CURVES;
}

// What an action returns when what follows is what its row says; an action that did
// nothing returns 0, and the few that do less than their row return their own flags.
constexpr unsigned DONE = 1U << 31;

using Row = KeyRow<Plot2dKeyAction>;

unsigned open_options_menu(PlotState&, int, bool) {
    OpenPlotMenu(PlotMenu::Options, 1);
    return DONE;
}

unsigned open_curve_selection(PlotState& ps, int, bool) {
    // The selection opens unless this is a trajectory with no records.
    if (stats::record_list().nrec > 0 || !ps.plot_trajectory) OpenPlotMenu(PlotMenu::CurveSelection, 1);
    return DONE;
}

unsigned open_run_menu(PlotState& ps, int, bool) {
    if (ps.plot_loaddist) OpenPlotMenu(PlotMenu::TimeStep, 1);
    return DONE;
}

unsigned menu_text_size(PlotState&, int key, bool) {
    // Alt with + or = enlarges the menu text; - shrinks it.
    if (key == '-') graphics::glgksMenuTextSmaller();
    else graphics::glgksMenuTextBigger();
    return DONE;
}

unsigned cycle_zero_lines(PlotState& ps, int, bool) {
    // The zero lines cycle 0..3: none, Y=0, X=0, both.
    ps.zero_lines = (ps.zero_lines + 1) % 4;
    return DONE;
}

unsigned back_out_view(PlotState& ps, int, bool) {
    back_out(ps.x_axis);
    back_out(ps.y_axis);
    ps.axes_zoomed = true;
    return DONE;
}

// In a synchronised run of the load distribution c and C speed up and slow down the run.
bool syncing(const PlotState& ps) { return ps.plot_loaddist && run_mode_state().run_sync; }

// During a synchronised run, c speeds the run up. It returns 0, so the colour is unchanged and
// nothing is redrawn.
unsigned toggle_color(PlotState& ps, int, bool) {
    if (syncing(ps)) {
        step_sync_factor(true);
        return 0;
    }
    ps.plot_color = !ps.plot_color;
    return DONE;
}

unsigned histogram_style(PlotState& ps, int, bool) {
    if (ps.plot_histogram) {
        HistogramSettings& hs = histogram_settings();
        // The histogram style cycles 0..2. Outside a histogram, C slows a synchronised run and
        // asks for nothing more.
        hs.hist_style = (hs.hist_style + 1) % 3;
        return DONE;
    }
    if (syncing(ps)) step_sync_factor(false);
    return 0;
}

unsigned toggle_sync(PlotState& ps, int, bool) {
    RunModeState& rm = run_mode_state();
    // The key acts only while a load-distribution run is going. It returns 0, because the run's
    // own redraws show the change.
    if (ps.plot_loaddist && rm.run_active) {
        rm.sync_option = !rm.sync_option;
        rm.run_sync = rm.sync_option;
        if (rm.sync_option) TimeSyncInit();
        core::write_line(6, rm.run_sync ? msg::SYNC_ON : msg::SYNC_OFF);
    }
    return 0;
}

unsigned toggle_curve(PlotState& ps, int, bool) {
    // d needs a time history and a single selected component within curve_on.
    if (ps.icomp < 1 || !ps.plot_history || ps.icomp > static_cast<int>(ps.curve_on.size())) return 0;
    const auto i = static_cast<std::size_t>(ps.icomp - 1);
    ps.curve_on[i] = !ps.curve_on[i];
    return DONE;
}

unsigned legend_text_size(PlotState& ps, int key, bool) {
    // e shrinks the legend text and E enlarges it.
    ps.legend_height = key == 'e' ? ps.legend_height / kText : ps.legend_height * kText;
    return DONE;
}

unsigned title_text_size(PlotState& ps, int, bool shift) {
    ps.title_height = shift ? ps.title_height * kText : ps.title_height / kText;
    return DONE;
}

unsigned refit_limits(PlotState& ps, int, bool) {
    // Each plot type refits through its own refresh flag. The row's AXES makes zeviewkeyboard run
    // zeviewsetaxes at once.
    if (ps.plot_autocov) ps.autocov_refresh = true;
    else if (ps.plot_ensm_autocorr) ps.ensm_autocorr_refresh = true;
    else if (ps.plot_histogram) ps.hist_refresh = true;
    else if (ps.plot_confint) ps.confint_refresh = true;
    else ps.limits_refit = true;
    return DONE;
}

unsigned change_smoothing(PlotState& ps, int, bool) {
    step_smoothing(ps);
    return DONE;
}

unsigned fit_view(PlotState& ps, int, bool) {
    // Unlike f, the shown axes are fitted, not the home limits, so the view counts as zoomed.
    FitPlotLimits(ps.plot_width, ps.plot_height, ps.x_axis, ps.y_axis, 0);
    ps.axes_zoomed = true;
    return DONE;
}

unsigned toggle_grid(PlotState& ps, int, bool) {
    ps.plot_grid = !ps.plot_grid;
    return DONE;
}

unsigned toggle_preserve_scale(PlotState& ps, int, bool) {
    if (!ps.plot_trajectory) return 0;
    ps.preserve_scale = !ps.preserve_scale;
    ps.axes_fit_size = true;
    return DONE;
}

unsigned toggle_hull_outline(PlotState& ps, int, bool) {
    if (!ps.plot_trajectory) return 0;
    ps.hull_outline = !ps.hull_outline;
    return DONE;
}

unsigned help_in_window(PlotState&, int, bool) {
    ShowHelpWindow();
    return DONE;
}

unsigned help_on_console(PlotState&, int, bool) {
    zeviewhelp(6);
    return DONE;
}

// ^h points to the Options menu; ^H steps the histogram's data option.
unsigned plot_type_or_histogram_data(PlotState& ps, int, bool shift) {
    // Unshifted, the key only points to the Options menu, and nothing is redrawn.
    if (!shift) {
        if (!ps.plot_trajectory && !ps.plot_confint) core::write_line(6, msg::USE_OPTIONS_MENU);
        return 0;
    }
    if (!ps.plot_histogram) return 0;
    HistogramSettings& hs = histogram_settings();
    // The histogram's data option cycles 0..2; the refresh makes zeviewkeyboard refit the axes.
    hs.hist_data = (hs.hist_data + 1) % 3;
    ps.hist_refresh = true;
    return DONE;
}

unsigned toggle_incident_wave(PlotState& ps, int, bool) {
    if (!ps.plot_history || !outfile::output_header().wave_available) return 0;
    // The wave toggles only in a history, and only when the output file carries one.
    ps.plot_incident_wave = ps.plot_incident_wave != 0 ? 0 : 1;
    return DONE;
}

// The wave's own scale in a history; the marked hull steps in a trajectory.
unsigned wave_scale_or_marked_steps(PlotState& ps, int, bool) {
    if (ps.plot_history && ps.plot_incident_wave != 0) {
        ps.plot_wave_separate_scale = !ps.plot_wave_separate_scale;
        return DONE;
    }
    if (ps.plot_trajectory && ps.hull_outline) {
        // The marked steps are chosen interactively and replace the stepped list.
        const std::vector<int> list = SelectPlotSteps(store().first_step, store().NSTEP);
        step_lists().hull_steps.assign(list.begin(), list.end());
        step_lists().hull_nsteps = static_cast<int>(list.size());
        return DONE;
    }
    return 0;
}

unsigned hull_step_interval(PlotState& ps, int key, bool) {
    if (!ps.plot_trajectory || !ps.hull_outline) return 0;
    const auto interval = static_cast<float>(ps.hull_step_interval);
    // j divides the interval by root 2 and J multiplies it, truncating to an integer. From 10, j
    // gives 7 and J gives 14. The interval never falls below 1.
    ps.hull_step_interval = key == 'j' ? std::max(static_cast<int>(interval / kRoot2), 1) : static_cast<int>(interval * kRoot2);
    hull_steps_at_interval();
    return DONE;
}

unsigned keep_limits(PlotState& ps, int, bool) {
    // The current view becomes the home view that a reset returns to.
    ps.x_fit = ps.x_axis;
    ps.y_fit = ps.y_axis;
    ps.axes_zoomed = false;
    return DONE;
}

unsigned hull_size(PlotState& ps, int key, bool) {
    if (!ps.plot_trajectory || !ps.hull_outline) return OPT;  // the menus refresh all the same
    ps.hull_size_factor = key == 'l' ? ps.hull_size_factor / kRoot2 : ps.hull_size_factor * kRoot2;
    return DONE;
}

unsigned toggle_marking(PlotState& ps, int, bool) {
    // Marking cycles 0, then +point_freq, then -point_freq, then back to 0.
    ps.line_style = ps.line_style == 0 ? ps.point_freq : ps.line_style > 0 ? -ps.point_freq : 0;
    return DONE;
}

unsigned marking_frequency(PlotState& ps, int, bool) {
    // The frequency cycles 1, 10, 100, 1000, and any other value goes to 1. line_style keeps its
    // sign, so M with marking at 0 turns marking on.
    ps.point_freq = ps.point_freq == 1 ? 10 : ps.point_freq == 10 ? 100 : ps.point_freq == 100 ? 1000 : 1;
    ps.line_style = ps.line_style < 0 ? -ps.point_freq : ps.point_freq;
    return DONE;
}

unsigned toggle_numbering(PlotState& ps, int, bool) {
    // n labels times on a trajectory and numbers the curves on other plots.
    if (ps.plot_trajectory) ps.mark_time = !ps.mark_time;
    else ps.number_curves = !ps.number_curves;
    return DONE;
}

unsigned point_size(PlotState& ps, int key, bool) {
    // p shrinks the marker and P enlarges it.
    ps.point_size = key == 'p' ? ps.point_size / kPoint : ps.point_size * kPoint;
    return DONE;
}

// ^p: the distributions over a histogram, else the peak statistics overlay (^P its place).
unsigned statistics_overlay(PlotState& ps, int, bool shift) {
    if (ps.plot_histogram) {
        HistogramSettings& hs = histogram_settings();
        // A histogram cycles its distribution overlay 0..5.
        hs.hist_distribution = (hs.hist_distribution + 1) % 6;
        return DONE;
    }
    // Other plots need a single curve or a load distribution. ^P moves the overlay through places
    // 1, 2, 3; ^p cycles the overlay 0..4.
    if (ps.plot_confint || !(ps.icomp > 0 || ps.ncomp == 1 || ps.plot_loaddist)) return 0;
    if (shift) ps.stats_location = ps.stats_location % 3 + 1;
    else ps.stats_overlay = (ps.stats_overlay + 1) % 5;
    return DONE;
}

unsigned quit_plot(PlotState& ps, int, bool) {
    // change_module 0 ends the plot; the next display returns to the console.
    ps.change_module = 0;
    return DONE;
}

unsigned quit_program(PlotState&, int, bool) {
    RequestExit();
    return DONE;
}

// Only the row's flags act, which rebuild the menus and redraw.
unsigned redraw(PlotState&, int, bool) { return DONE; }

unsigned round_limits(PlotState& ps, int, bool) {
    // Rounds the shown limits for the current plot size, then has zeviewsetaxes size the plot
    // again.
    detail::nice(ps.x_axis, ps.plot_width);
    detail::nice(ps.y_axis, ps.plot_height);
    ps.axes_fit_size = true;
    return DONE;
}

unsigned reverse_background(PlotState& ps, int, bool) {
    ps.background_mode = 1;
    return DONE;
}

unsigned next_component(PlotState& ps, int, bool) {
    if (ps.ncomp < 2 || ps.plot_loaddist) return 0;
    // s cycles the component through 1..ncomp and then 0 (all). With ncomp 3 the order is 1, 2, 3,
    // 0. Statistics plots skip 0 and go to 1.
    ps.icomp = (ps.icomp + 1) % (ps.ncomp + 1);
    if (ps.icomp == 0 && (ps.plot_confint || ps.plot_histogram || ps.plot_autocov || ps.plot_ensm_autocorr)) ps.icomp = 1;
    set_all_refresh(ps);
    return DONE;
}

// S and ] step to the next quantity, [ to the previous one, with the axes refitted.
unsigned step_quantity_key(PlotState& ps, int key, bool) {
    if (ps.plot_trajectory) return 0;
    set_all_refresh(ps);
    // The axes are refitted unless keep_axis_limits is set.
    return step_quantity(ps, key == '[' ? -1 : 1, 1 - ps.keep_axis_limits);
}

// { and }: the statistic of an interval plot, else the quantity with the axes kept.
unsigned statistic_or_quantity(PlotState& ps, int key, bool) {
    if (ps.plot_confint) {
        // { steps back from 1 to 4, and } steps forward from 4 to 1. It returns REDRAW only, so
        // the curve menus are not refreshed.
        ps.ci_statistic = key == '{' ? (ps.ci_statistic <= 1 ? 4 : ps.ci_statistic - 1) : ps.ci_statistic % 4 + 1;
        ps.confint_refresh = true;
        return REDRAW;
    }
    if (ps.plot_trajectory) return 0;
    // The interval data are not refreshed here, because an interval plot has already returned
    // above.
    ps.hist_refresh = ps.autocov_refresh = ps.ensm_autocorr_refresh = true;
    return step_quantity(ps, key == '{' ? -1 : 1, 0);
}

unsigned line_thickness(PlotState& ps, int, bool) {
    float& t = ps.line_thickness[1];
    // The thickness cycles 0, 0.04, 0.08, 0 within a tolerance of 0.001; any other value goes to
    // 0.
    t = std::fabs(t) < 0.001F ? 0.04F : std::fabs(t - 0.04F) < 0.001F ? 0.08F : 0.0F;
    return DONE;
}

unsigned title_mode(PlotState& ps, int, bool) {
    set_title_mode(ps);
    return DONE;
}

unsigned toggle_value_labels(PlotState& ps, int, bool) {
    ps.legend_value_labels = !ps.legend_value_labels;
    return DONE;
}

unsigned write_plot_data(PlotState&, int, bool) {
    StartPlotDataDialogue();
    return DONE;
}

unsigned window_dump(PlotState&, int, bool) {
    graphics::GKSDUMP(-1);
    return DONE;
}

// x, y and Y fit the axes to the data; in a histogram Y switches counts and fractions.
unsigned fit_axis(PlotState& ps, int key, bool) {
    // Each branch returns REDRAW itself, which is what the row says.
    const AutocorrelationData& ac = autocorrelation_data();
    const int kind = ac.autocov_normalize ? 1 : 0;
    if (ps.plot_confint) return REDRAW;  // the interval plot keeps its own limits
    if (ps.plot_autocov || ps.plot_ensm_autocorr) {
        // Statistics curves reset x or y to their stored limits, while Y fits Y over every lag
        // (mode 2).
        if (key == 'x') ps.x_axis = ac.ac_x_axis;
        else if (key == 'y') ps.y_axis = ac.ac_y_axis[static_cast<std::size_t>(ps.plot_autocov ? kind : 1)];
        else {
            FitPlotLimits(ps.plot_width, ps.plot_height, ps.x_axis, ps.y_axis, 2);
            ps.axes_zoomed = true;
        }
        return REDRAW;
    }
    if (ps.plot_histogram) {
        if (key == 'x') ps.x_axis = histogram_settings().hist_x_axis;
        else if (key == 'y') ps.y_axis = histogram_settings().hist_y_axis;
        else toggle_histogram_scale(ps);
        return REDRAW;
    }
    // A trajectory with its scale preserved keeps its limits; the key only redraws.
    if (ps.plot_trajectory && ps.preserve_scale) return REDRAW;
    // x refits X alone (mode 1), y fits Y over the steps within the view (mode 3), and Y fits Y
    // over every step (mode 2).
    FitPlotLimits(ps.plot_width, ps.plot_height, ps.x_axis, ps.y_axis, key == 'x' ? 1 : key == 'y' ? 3 : 2);
    ps.axes_zoomed = true;
    return REDRAW;
}

unsigned abscissa(PlotState& ps, int, bool) {
    if (!ps.plot_history) return 0;
    toggle_abscissa(ps);
    return DONE;
}

unsigned double_x_step(PlotState& ps, int, bool) {
    // Only the tick step changes; the limits stay.
    ps.x_axis[1] *= 2.0F;
    return DONE;
}

unsigned double_y_step(PlotState& ps, int, bool) {
    ps.y_axis[1] *= 2.0F;
    return DONE;
}

unsigned one_component(PlotState& ps, int key, bool) {
    // The digit is the component number. With ncomp 6, key 7 does nothing, and a single-component
    // plot ignores every digit.
    const int n = key - '0';
    if (ps.ncomp < n || ps.ncomp < 2 || ps.plot_loaddist) return 0;
    ps.icomp = n;
    set_all_refresh(ps);
    return DONE;
}

unsigned all_components(PlotState& ps, int, bool) {
    // All components are refused by the plots that need a single one; the ensemble autocorrelation
    // is not among them.
    if (ps.plot_loaddist || ps.plot_histogram || ps.plot_autocov || ps.plot_confint) return 0;
    ps.icomp = 0;
    return DONE;
}

unsigned pan_view(PlotState& ps, int key, bool) {
    if (key == kLeft || key == kRight) pan(ps.x_axis, key == kLeft ? -1.0F : 1.0F);
    else pan(ps.y_axis, key == kDown ? -1.0F : 1.0F);
    ps.axes_zoomed = true;
    return DONE;
}

unsigned start_stop_run(PlotState& ps, int, bool) {
    // The run toggles, stopping included, only while the step is before NSTEP. toggle_run requests
    // its own redraw, so 0 is returned.
    if (ps.plot_loaddist && run_mode_state().run_step < store().NSTEP) toggle_run(ps);
    return 0;
}

// Page up and down step one step; with Shift to the first or last.
unsigned page_step(PlotState& ps, int key, bool shift) {
    if (!ps.plot_loaddist) return 0;
    RunModeState& rm = run_mode_state();
    const int nstep = store().NSTEP, first = store().first_step;
    // The step moves by one within [first_step, NSTEP]; with Shift it jumps to either end.
    if (key == kPageUp) rm.run_step = shift ? first : rm.run_step > first ? rm.run_step - 1 : rm.run_step;
    else rm.run_step = shift ? nstep : rm.run_step < nstep ? rm.run_step + 1 : rm.run_step;
    return DONE;
}

unsigned remove_measured_value(PlotState& ps, int, bool) {
    // Esc asks for a redraw only when a measured point is shown.
    if (!ps.mark_measured_point) return 0;
    ps.mark_measured_point = false;
    return DONE;
}

unsigned options_menu_hint(PlotState&, int, bool) {
    core::write_line(6, msg::USE_OPTIONS_MENU);
    return 0;
}

// The help text before the keys.
constexpr std::array<std::string_view, 9> kHelpHead{
    "The plot is controlled by the mouse and keyboard...",
    "Two LEFT mouse clicks in the picture zooms in to the rectangle defined.",
    "   by the clicks.",
    "A LEFT mouse click outside the picture returns to",
    "   the original view.",
    "A RIGHT mouse click in the picture measures the value of that",
    "   point on the plot.",
    " Key    Function",
    "-----   ----------------------------------------",
};

// The first field of each row: whether the key is pressed with Alt.
constexpr bool ALT = true, PLAIN = false;

// The keys in the order of the help text; the run-mode keys only in a load distribution plot.
const std::vector<Row>& key_rows() {
    // Each row holds Alt, its keys, its action, the flags that follow a DONE, its help lines, and
    // optionally true for a load-distribution-only key. A row with no action only adds help lines.
    // The list is built once on first use.
    static const std::vector<Row> rows{
        {PLAIN, {'a'}, cycle_zero_lines, REDRAW, {" a      Cycle zero lines: none, Y=0, X=0, both"}},
        {PLAIN, {'b'}, back_out_view, REDRAW, {" b      Backs view out (zooms out)"}},
        {PLAIN, {'c'}, toggle_color, REDRAW | OPT, {" c      Toggle color"}},
        {PLAIN, {'C'}, histogram_style, REDRAW | OPT, {" C      Change histogram rendering option"}},
        {PLAIN, {'d'}, toggle_curve, REDRAW, {" d      Toggle drawing of currently selected motion/load"}},
        {PLAIN, {'e', 'E'}, legend_text_size, REDRAW | OPT, {" e/E    Decrease/Increase size of annotation text"}},
        {PLAIN, {kCtrlE}, title_text_size, REDRAW | OPT, {"^e/^E   Decrease/Increase size of axis/title text"}},
        {PLAIN, {'f'}, refit_limits, REDRAW | AXES, {" f      Change axis limits to fit currently plotted data"}},
        {PLAIN, {kCtrlF}, change_smoothing, REDRAW, {"^f      Change filter (smoothing) option for time-domaind data"}},
        {PLAIN, {'F'}, fit_view, REDRAW | OPT, {" F      Zoom/pan to fit currently plotted data"}},
        {PLAIN, {'g'}, toggle_grid, REDRAW | OPT, {" g      Toggle background grid"}},
        {PLAIN, {kCtrlG}, toggle_preserve_scale, REDRAW | OPT,
         {"^g      Toggle preservation of geometry scale in trajectory plots"}},
        {PLAIN, {'G'}, toggle_hull_outline, REDRAW, {" G      Toggle plot of hull geometry in trajectory plots"}},
        {PLAIN, {'h'}, help_in_window, 0, {" h      Help - prints a list of interactive commands (graphics window)"}},
        {PLAIN, {'H'}, help_on_console, 0, {" H      Help - prints a list of interactive commands (text window)"}},
        {PLAIN, {kCtrlH}, plot_type_or_histogram_data, REDRAW | OPT,
         {"^h      Plot type: select it in the Options menu (Alt+o)", "^H      Change histogram calculation option"}},
        {PLAIN, {'i'}, toggle_incident_wave, REDRAW | CURVES, {" i      Toggle incident wave plot with motion/load data"}},
        {PLAIN, {'I'}, wave_scale_or_marked_steps, REDRAW,
         {" I      Switch incident wave plot scale(motion/load plots)",
          " I      Interactively specify marked time steps(trajectory plots)"}},
        {PLAIN, {'j', 'J'}, hull_step_interval, REDRAW | OPT,
         {" j/J    Increase/decrease frequency of hull geometry in trajectory plots"}},
        {PLAIN, {'k'}, keep_limits, OPT, {" k      Keep current (zoomed/panned) axis limits"}},
        {PLAIN, {'l', 'L'}, hull_size, REDRAW | OPT,
         {" l/L    Decrease/increase magnification of hull geometry in trajectory plots"}},
        {PLAIN, {'m'}, toggle_marking, REDRAW | OPT, {" m      Toggle marking of data points with symbols"}},
        {PLAIN, {'M'}, marking_frequency, REDRAW | OPT, {" M      Change marking frequency (cycles between 1, 10, 100, 1000)"}},
        {PLAIN, {'n'}, toggle_numbering, REDRAW, {" n      Toggle numbering of curves (time labels on trajectory plots)"}},
        {ALT, {'o'}, open_options_menu, 0, {"Alt+o   Invoke plot options menu"}},
        {PLAIN, {'p', 'P'}, point_size, REDRAW, {" p/P    Decrease/increase the size of the symbol used to mark points"}},
        {PLAIN, {kCtrlP}, statistics_overlay, REDRAW,
         {"^p      Cycle overlay of 1/3 or 1/10 peak averages, st.dev or min/max values",
          "        when a single data curve is plotted",
          "^P      Cycle position of peak statitics overlay (bottom, below, above)",
          "^p      Cycle overlay of theoretical distributions on histogram"}},
        {PLAIN, {'q'}, quit_plot, 0, {" q      Quit plot/return to text menu or continue script file"}},
        {PLAIN, {'Q', kCtrlQ}, quit_program, 0, {" Q      Quit program"}},
        {PLAIN, {'r'}, redraw, REDRAW | CURVES, {" r      Redraw"}},
        {PLAIN, {'R'}, round_limits, REDRAW, {" R      Round axis limits"}},
        {PLAIN, {kCtrlR}, reverse_background, REDRAW, {"^r      Reverse background color"}},
        {PLAIN, {'s'}, next_component, REDRAW | CURVES,
         {" s      Select motion/load to plot (cycles through  1, 2, ..6/nbca, and all)"}},
        {PLAIN, {'S'}, step_quantity_key, REDRAW | CURVES, {" S      Select next quantity to plot"}},
        {PLAIN, {}, nullptr, 0,
         {"Alt/Ctrl+click  Pop-up menu: Selection, Plot Options, Help, Time/Step",
          "        (Time/Step menu: steps skipped in statistics, steps deleted)"}},
        {PLAIN, {'t'}, line_thickness, REDRAW | OPT, {" t      Change line thickness"}},
        {PLAIN, {'T'}, title_mode, REDRAW, {" T      Cycle through text/title options"}},
        {ALT, {'s'}, open_curve_selection, 0, {"Alt+s   Invoke curve selection menu"}},
        {PLAIN, {kEscape}, remove_measured_value, REDRAW, {" Esc    Remove the measured value"}},
        {PLAIN, {'v'}, toggle_value_labels, REDRAW, {" v      Toggle optional value labels in legend"}},
        {PLAIN, {'w'}, write_plot_data, 0, {" w      Write the data of the current plot to a file"}},
        {PLAIN, {'W'}, window_dump, 0, {" W      Window dump - save window contents to file"}},
        {PLAIN, {'x'}, fit_axis, REDRAW, {" x      Change horizontal (X) axis limits to fit currently plotted data"}},
        {PLAIN, {'X'}, abscissa, REDRAW, {" X      Toggle horizontal (X) axis between time step index and value"}},
        {PLAIN, {kCtrlX}, double_x_step, REDRAW, {"^x      increase horizontal axis increment"}},
        {PLAIN, {'y', 'Y'}, fit_axis, REDRAW,
         {" y      Change vertical   (Y) axis limits to fit data (plotted steps)",
          " Y      Change vertical   (Y) axis limits to fit data (all steps)"}},
        {PLAIN, {kCtrlY}, double_y_step, REDRAW, {"^y      increase vertical axis increment"}},
        {PLAIN, {'1', '2', '3', '4', '5', '6', '7', '8', '9'}, one_component, REDRAW | CURVES,
         {" 1-6/nbca Plot specified motion (for motions, etc.) or section (for loads)"}},
        {PLAIN, {'0'}, all_components, REDRAW | CURVES, {" 0      Plot all motions/loads"}},
        {PLAIN, {'[', ']'}, step_quantity_key, REDRAW | CURVES, {"[/]     Plot previous/next quantity"}},
        {PLAIN, {'{', '}'}, statistic_or_quantity, REDRAW | CURVES,
         {"{/}     Plot previous/next statistic (confidence interval plots)",
          "{/}     Plot previous/next quantity without reseting plot scales"}},
        {PLAIN, {kLeft, kRight, kUp, kDown}, pan_view, REDRAW, {"Arrows  Pan left, right, up, down"}},
        {PLAIN, {' '}, start_stop_run, 0, {"Space bar - Start/stop run mode (plotting time steps in sequence)"}, true},
        {ALT, {' '}, open_run_menu, 0, {"Alt+Space bar - Invoke run mode menu"}, true},
        {PLAIN, {kPageUp, kPageDown}, page_step, REDRAW, {"Pg up/dn  - Plot previous/next time step"}, true},
        // Keys the help does not list.
        {PLAIN, {kCtrlC}, toggle_sync, 0, {}},
        {PLAIN, {kCtrlA}, options_menu_hint, 0, {}},
        {ALT, {'+', '=', '-'}, menu_text_size, CURVES | WINDOWS, {}},
    };
    return rows;
}

unsigned do_key(PlotState& ps, bool alt, int key, bool shift) {
    // A key found in no row, or in a help-only row, does nothing.
    const Row* row = FindKeyRow(Plot2dKeyRows(), alt, key);
    if (row == nullptr || row->act == nullptr) return 0;
    const unsigned done = row->act(ps, key, shift);
    // DONE stands for the row's flags; any other value, 0 included, is used as it is.
    return done == DONE ? row->after : done;
}

}  // namespace

std::span<const KeyRow<Plot2dKeyAction>> Plot2dKeyRows() { return key_rows(); }

void zeviewhelp(int unit) {
    // Only the console gets the blank line before the help.
    if (unit == 6) core::write_line(6, "");
    for (const std::string_view line : kHelpHead) core::write(unit, "(1x,a)", line);
    // KeyHelpLines leaves out the run-mode rows unless a load distribution is shown.
    for (const std::string_view line : KeyHelpLines(Plot2dKeyRows(), plot_state().plot_loaddist)) {
        core::write(unit, "(1x,a)", line);
    }
}

void zeviewkeyboard(int key, float, float) {
    PlotState& ps = plot_state();
    if (ps.debug_flow) core::write_line(ps.trace_unit, "zeviewkeyboard");
    int shift = 0, ctrl = 0, alt = 0;
    graphics::glgksGetModifiers(shift, ctrl, alt);
    // Any key first cancels a zoom waiting for its second corner, and then a shown pop-up, with a
    // redraw for each.
    if (ps.zoom_first_corner) {
        core::write_line(6, msg::ZOOM_ABORTED);
        ps.zoom_first_corner = false;
        ps.plot_redraw = true;
    }
    if (ps.popup_shown > 0) {
        ps.popup_shown = 0;
        ps.plot_redraw = true;
    }
    // Read before the key acts, so a histogram refresh the key asked for still refits the axes
    // below.
    const bool histogram = ps.plot_histogram;
    unsigned after = do_key(ps, alt != 0, key, shift != 0);
    // Refreshing the curve selection implies refreshing the options menu too.
    if (after & CURVES) after |= OPT;
    if (histogram && ps.hist_refresh) after |= AXES;
    // The axes are set up again before the menus are refreshed, so the menus show the new limits.
    if (after & AXES) {
        zeviewsetaxes();
        after |= OPT;
    }
    if (after & CURVES) OpenPlotMenu(PlotMenu::CurveSelection, 0);
    if (after & OPT) OpenPlotMenu(PlotMenu::Options, 0);
    if (after & WINDOWS) {
        ShowFileWindow(" ", 0, 1);
        OpenPlotMenu(PlotMenu::TimeStep, 0);
    }
    // Drawing is left to the next display; the key only sets the request.
    if (after & REDRAW) ps.plot_redraw = true;
}

}  // namespace zeview::plots
