// plot2d_input.cpp: the keys of the 2-D plot and its help text. A key only changes the
// plot state, asks for a redraw and refreshes the open menus that show what it changed;
// the next display draws.
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "graphics/graphics.hpp"
#include "graphics/menu.hpp"
#include "outfile/outfile.hpp"
#include "plots/messages.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "records/stats.hpp"
#include "stats/tables.hpp"

namespace zeview::plots {
namespace {

// What follows a key: redraw, refresh the options menu, the curve selection (and the
// options), set up the axes again (and the options), the help window and the time step menu.
enum After : unsigned { REDRAW = 1, OPT = 2, CURVES = 4, AXES = 8, WINDOWS = 16 };

constexpr float kText = 1.1F;
constexpr float kPoint = 1.414F;
constexpr float kRoot2 = 1.4142135F;

constexpr int kCtrlA = 1, kCtrlC = 3, kCtrlE = 5, kCtrlF = 6, kCtrlG = 7, kCtrlH = 8, kCtrlP = 16, kCtrlQ = 17,
              kCtrlR = 18, kCtrlX = 24, kCtrlY = 25, kEscape = 27;
constexpr int kLeft = 65361, kUp = 65362, kRight = 65363, kDown = 65364, kPageUp = 1104, kPageDown = 1105;

const outfile::TimeHistoryStore& store() { return stats::current_record().store; }

void set_all_refresh(PlotState& ps) {
    ps.hist_refresh = ps.confint_refresh = ps.autocov_refresh = ps.ensm_autocorr_refresh = true;
}

void nice(std::array<float, 3>& a, float length) { graphics::dgNiceScale(a[0], a[1], a[2], length, 1.0F); }

// Each axis keeps its centre and doubles its range and tick step.
void back_out(std::array<float, 3>& a) {
    const float half = 0.5F * (a[2] - a[0]);
    a[0] -= half;
    a[2] += half;
    a[1] *= 2.0F;
}

void pan(std::array<float, 3>& a, float direction) {
    const float half = 0.5F * (a[2] - a[0]) * direction;
    a[0] += half;
    a[2] += half;
}

// The abscissa of a time history between time and step: f is the output time of a step,
// step 1 at time 0. The fitted limits go along, so that the home view stays the data's.
void toggle_abscissa(PlotState& ps) {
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
    ps.plot_title_mode = (ps.plot_title_mode + 1) % 5;
    const int m = ps.plot_title_mode;
    ps.plot_annotation = m == 1;
    ps.show_quantity = m == 1 || m == 2;
    ps.show_file = m >= 1 && m <= 3;
    ps.show_axis_labels = m >= 1;
}

void step_smoothing(PlotState& ps) {
    ps.smooth_option = ps.smooth_option == 0 ? 1 : ps.smooth_option == 3 ? 0 : 3;
    if (ps.smooth_option == 0) core::write_line(6, msg::SMOOTH_OFF);
    else if (ps.smooth_option == 1) core::write_line(6, msg::SMOOTH_LSQ);
    else core::write(6, msg::SMOOTH_CUBIC, ps.smooth_window);
    stats::SetPlotData(ps.iqnt);
    set_all_refresh(ps);
}

// The histogram's vertical scale between fractions (0) and counts (1); the limits follow
// when there is a count to scale by.
void toggle_histogram_scale(PlotState& ps) {
    HistogramSettings& hs = histogram_settings();
    hs.hist_vscale = 1 - hs.hist_vscale;
    if (hs.hist_count <= 0) return;
    const auto count = static_cast<float>(hs.hist_count);
    for (std::array<float, 3>* a : {&hs.hist_y_axis, &ps.y_axis}) {
        for (float& v : *a) v = hs.hist_vscale == 0 ? v / count : v * count;
    }
}

void step_sync_factor(bool up) {
    RunModeState& rm = run_mode_state();
    rm.sync_factor = up ? rm.sync_factor * kRoot2 : rm.sync_factor / kRoot2;
    if (rm.run_active) TimeSyncInit();
    core::write(6, msg::SYNC_FACTOR, rm.sync_factor);
}

void toggle_run(PlotState& ps) {
    RunModeState& rm = run_mode_state();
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
    const std::vector<int> list = MakeStepList(store().first_step, store().NSTEP, ps.hull_step_interval);
    sl.hull_steps.assign(list.begin(), list.end());
    sl.hull_nsteps = static_cast<int>(list.size());
}

// Next or previous quantity (STEP +1 or -1); REFIT as ChangeQuantity takes it.
unsigned step_quantity(PlotState& ps, int step, int refit) {
    const int previous = ps.iqnt;
    ps.iqnt += step;
    ChangeQuantity(previous, refit);
    return REDRAW | CURVES;
}

unsigned alt_key(const PlotState& ps, int key) {
    switch (key) {
    case 'o': OpenPlotMenu(PlotMenu::Options, 1); return 0;
    case 's':
        if (stats::record_list().nrec > 0 || !ps.plot_trajectory) OpenPlotMenu(PlotMenu::CurveSelection, 1);
        return 0;
    case ' ':
        if (ps.plot_loaddist) OpenPlotMenu(PlotMenu::TimeStep, 1);
        return 0;
    case '+': case '=': graphics::glgksMenuTextBigger(); return CURVES | WINDOWS;
    case '-': graphics::glgksMenuTextSmaller(); return CURVES | WINDOWS;
    default: return 0;
    }
}

unsigned x_key(PlotState& ps, int key) {
    const AutocorrelationData& ac = autocorrelation_data();
    const int kind = ac.autocov_normalize ? 1 : 0;
    if (ps.plot_confint) return REDRAW;  // the interval plot keeps its own limits
    if (ps.plot_autocov || ps.plot_ensm_autocorr) {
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
    if (ps.plot_trajectory && ps.preserve_scale) return REDRAW;
    FitPlotLimits(ps.plot_width, ps.plot_height, ps.x_axis, ps.y_axis, key == 'x' ? 1 : key == 'y' ? 3 : 2);
    ps.axes_zoomed = true;
    return REDRAW;
}

unsigned plain_key(PlotState& ps, int key, bool shift) {
    RunModeState& rm = run_mode_state();
    HistogramSettings& hs = histogram_settings();
    const int nstep = store().NSTEP, first = store().first_step;
    switch (key) {
    case 'a': ps.zero_lines = (ps.zero_lines + 1) % 4; return REDRAW;
    case 'b':
        back_out(ps.x_axis);
        back_out(ps.y_axis);
        ps.axes_zoomed = true;
        return REDRAW;
    case 'c':
        if (ps.plot_loaddist && rm.run_sync) {
            step_sync_factor(true);
            return 0;
        }
        ps.plot_color = !ps.plot_color;
        return REDRAW | OPT;
    case 'C':
        if (ps.plot_histogram) {
            hs.hist_style = (hs.hist_style + 1) % 3;
            return REDRAW | OPT;
        }
        if (ps.plot_loaddist && rm.run_sync) step_sync_factor(false);
        return 0;
    case kCtrlC:
        if (ps.plot_loaddist && rm.run_active) {
            rm.sync_option = !rm.sync_option;
            rm.run_sync = rm.sync_option;
            if (rm.sync_option) TimeSyncInit();
            core::write_line(6, rm.run_sync ? msg::SYNC_ON : msg::SYNC_OFF);
        }
        return 0;
    case 'd':
        if (ps.icomp >= 1 && ps.plot_history && ps.icomp <= static_cast<int>(ps.curve_on.size())) {
            ps.curve_on[static_cast<std::size_t>(ps.icomp - 1)] = !ps.curve_on[static_cast<std::size_t>(ps.icomp - 1)];
            return REDRAW;
        }
        return 0;
    case 'e': ps.legend_height /= kText; return REDRAW | OPT;
    case 'E': ps.legend_height *= kText; return REDRAW | OPT;
    case kCtrlE:
        ps.title_height = shift ? ps.title_height * kText : ps.title_height / kText;
        return REDRAW | OPT;
    case 'f':
        if (ps.plot_autocov) ps.autocov_refresh = true;
        else if (ps.plot_ensm_autocorr) ps.ensm_autocorr_refresh = true;
        else if (ps.plot_histogram) ps.hist_refresh = true;
        else if (ps.plot_confint) ps.confint_refresh = true;
        else ps.limits_refit = true;
        return REDRAW | AXES;
    case kCtrlF: step_smoothing(ps); return REDRAW;
    case 'F':
        FitPlotLimits(ps.plot_width, ps.plot_height, ps.x_axis, ps.y_axis, 0);
        ps.axes_zoomed = true;
        return REDRAW | OPT;
    case 'g': ps.plot_grid = !ps.plot_grid; return REDRAW | OPT;
    case kCtrlG:
        if (!ps.plot_trajectory) return 0;
        ps.preserve_scale = !ps.preserve_scale;
        ps.axes_fit_size = true;
        return REDRAW | OPT;
    case 'G':
        if (!ps.plot_trajectory) return 0;
        ps.hull_outline = !ps.hull_outline;
        return REDRAW;
    case 'h': ShowHelpWindow(); return 0;
    case 'H': zeviewhelp(6); return 0;
    case kCtrlH:
        if (!shift) {
            if (!ps.plot_trajectory && !ps.plot_confint) core::write_line(6, msg::USE_OPTIONS_MENU);
            return 0;
        }
        if (!ps.plot_histogram) return 0;
        hs.hist_data = (hs.hist_data + 1) % 3;
        ps.hist_refresh = true;
        return REDRAW | OPT;
    case 'i':
        if (!ps.plot_history || !outfile::output_header().wave_available) return 0;
        ps.plot_incident_wave = ps.plot_incident_wave != 0 ? 0 : 1;
        return REDRAW | CURVES;
    case 'I':
        if (ps.plot_history && ps.plot_incident_wave != 0) {
            ps.plot_wave_separate_scale = !ps.plot_wave_separate_scale;
            return REDRAW;
        }
        if (ps.plot_trajectory && ps.hull_outline) {
            const std::vector<int> list = SelectPlotSteps(first, nstep);
            step_lists().hull_steps.assign(list.begin(), list.end());
            step_lists().hull_nsteps = static_cast<int>(list.size());
            return REDRAW;
        }
        return 0;
    case 'j': case 'J':
        if (!ps.plot_trajectory || !ps.hull_outline) return 0;
        ps.hull_step_interval = key == 'j' ? std::max(static_cast<int>(static_cast<float>(ps.hull_step_interval) / kRoot2), 1)
                                           : static_cast<int>(static_cast<float>(ps.hull_step_interval) * kRoot2);
        hull_steps_at_interval();
        return REDRAW | OPT;
    case 'k':
        ps.x_fit = ps.x_axis;
        ps.y_fit = ps.y_axis;
        ps.axes_zoomed = false;
        return OPT;
    case 'l': case 'L':
        if (!ps.plot_trajectory || !ps.hull_outline) return OPT;
        ps.hull_size_factor = key == 'l' ? ps.hull_size_factor / kRoot2 : ps.hull_size_factor * kRoot2;
        return REDRAW | OPT;
    case 'm':
        ps.line_style = ps.line_style == 0 ? ps.point_freq : ps.line_style > 0 ? -ps.point_freq : 0;
        return REDRAW | OPT;
    case 'M':
        ps.point_freq = ps.point_freq == 1 ? 10 : ps.point_freq == 10 ? 100 : ps.point_freq == 100 ? 1000 : 1;
        ps.line_style = ps.line_style < 0 ? -ps.point_freq : ps.point_freq;
        return REDRAW | OPT;
    case 'n':
        if (ps.plot_trajectory) ps.mark_time = !ps.mark_time;
        else ps.number_curves = !ps.number_curves;
        return REDRAW;
    case 'p': ps.point_size /= kPoint; return REDRAW;
    case 'P': ps.point_size *= kPoint; return REDRAW;
    case kCtrlP:
        if (ps.plot_histogram) {
            hs.hist_distribution = (hs.hist_distribution + 1) % 6;
            return REDRAW;
        }
        if (ps.plot_confint || !(ps.icomp > 0 || ps.ncomp == 1 || ps.plot_loaddist)) return 0;
        if (shift) ps.stats_location = ps.stats_location % 3 + 1;
        else ps.stats_overlay = (ps.stats_overlay + 1) % 5;
        return REDRAW;
    case 'q': ps.change_module = 0; return 0;
    case 'Q': case kCtrlQ: RequestExit(); return 0;
    case 'r': return REDRAW | CURVES;
    case 'R':
        nice(ps.x_axis, ps.plot_width);
        nice(ps.y_axis, ps.plot_height);
        ps.axes_fit_size = true;
        return REDRAW;
    case kCtrlR: ps.background_mode = 1; return REDRAW;
    case 's':
        if (ps.ncomp < 2 || ps.plot_loaddist) return 0;
        ps.icomp = (ps.icomp + 1) % (ps.ncomp + 1);
        if (ps.icomp == 0 && (ps.plot_confint || ps.plot_histogram || ps.plot_autocov || ps.plot_ensm_autocorr)) ps.icomp = 1;
        set_all_refresh(ps);
        return REDRAW | CURVES;
    case 'S': case ']': case '[':
        if (ps.plot_trajectory) return 0;
        set_all_refresh(ps);
        return step_quantity(ps, key == '[' ? -1 : 1, 1 - ps.keep_axis_limits);
    case '{': case '}':
        if (ps.plot_confint) {
            ps.ci_statistic = key == '{' ? (ps.ci_statistic <= 1 ? 4 : ps.ci_statistic - 1) : ps.ci_statistic % 4 + 1;
            ps.confint_refresh = true;
            return REDRAW;
        }
        if (ps.plot_trajectory) return 0;
        ps.hist_refresh = ps.autocov_refresh = ps.ensm_autocorr_refresh = true;
        return step_quantity(ps, key == '{' ? -1 : 1, 0);
    case 't': {
        float& t = ps.line_thickness[1];
        t = std::fabs(t) < 0.001F ? 0.04F : std::fabs(t - 0.04F) < 0.001F ? 0.08F : 0.0F;
        return REDRAW | OPT;
    }
    case 'T': set_title_mode(ps); return REDRAW;
    case 'v': ps.legend_value_labels = !ps.legend_value_labels; return REDRAW;
    case 'w': StartPlotDataDialogue(); return 0;
    case 'W': graphics::GKSDUMP(-1); return 0;
    case 'x': case 'y': case 'Y': return x_key(ps, key);
    case 'X':
        if (!ps.plot_history) return 0;
        toggle_abscissa(ps);
        return REDRAW;
    case kCtrlX: ps.x_axis[1] *= 2.0F; return REDRAW;
    case kCtrlY: ps.y_axis[1] *= 2.0F; return REDRAW;
    case '0':
        if (ps.plot_loaddist || ps.plot_histogram || ps.plot_autocov || ps.plot_confint) return 0;
        ps.icomp = 0;
        return REDRAW | CURVES;
    case kLeft: case kRight:
        pan(ps.x_axis, key == kLeft ? -1.0F : 1.0F);
        ps.axes_zoomed = true;
        return REDRAW;
    case kUp: case kDown:
        pan(ps.y_axis, key == kDown ? -1.0F : 1.0F);
        ps.axes_zoomed = true;
        return REDRAW;
    case ' ':
        if (ps.plot_loaddist && rm.run_step < nstep) toggle_run(ps);
        return 0;
    case kPageUp: case kPageDown:
        if (!ps.plot_loaddist) return 0;
        if (key == kPageUp) rm.run_step = shift ? first : rm.run_step > first ? rm.run_step - 1 : rm.run_step;
        else rm.run_step = shift ? nstep : rm.run_step < nstep ? rm.run_step + 1 : rm.run_step;
        return REDRAW;
    case kEscape:
        if (!ps.mark_measured_point) return 0;
        ps.mark_measured_point = false;
        return REDRAW;
    case kCtrlA: core::write_line(6, msg::USE_OPTIONS_MENU); return 0;
    default: break;
    }
    if (key >= '1' && key <= '9') {
        const int n = key - '0';
        if (ps.ncomp < n || ps.ncomp < 2 || ps.plot_loaddist) return 0;
        ps.icomp = n;
        set_all_refresh(ps);
        return REDRAW | CURVES;
    }
    return 0;
}

// The help text; the last three lines only in a load distribution plot.
constexpr std::array<std::string_view, 72> kHelp{
    "The plot is controlled by the mouse and keyboard...",
    "Two LEFT mouse clicks in the picture zooms in to the rectangle defined.",
    "   by the clicks.",
    "A LEFT mouse click outside the picture returns to",
    "   the original view.",
    "A RIGHT mouse click in the picture measures the value of that",
    "   point on the plot.",
    " Key    Function",
    "-----   ----------------------------------------",
    " a      Cycle zero lines: none, Y=0, X=0, both",
    " b      Backs view out (zooms out)",
    " c      Toggle color",
    " C      Change histogram rendering option",
    " d      Toggle drawing of currently selected motion/load",
    " e/E    Decrease/Increase size of annotation text",
    "^e/^E   Decrease/Increase size of axis/title text",
    " f      Change axis limits to fit currently plotted data",
    "^f      Change filter (smoothing) option for time-domaind data",
    " F      Zoom/pan to fit currently plotted data",
    " g      Toggle background grid",
    "^g      Toggle preservation of geometry scale in trajectory plots",
    " G      Toggle plot of hull geometry in trajectory plots",
    " h      Help - prints a list of interactive commands (graphics window)",
    " H      Help - prints a list of interactive commands (text window)",
    "^h      Plot type: select it in the Options menu (Alt+o)",
    "^H      Change histogram calculation option",
    " i      Toggle incident wave plot with motion/load data",
    " I      Switch incident wave plot scale(motion/load plots)",
    " I      Interactively specify marked time steps(trajectory plots)",
    " j/J    Increase/decrease frequency of hull geometry in trajectory plots",
    " k      Keep current (zoomed/panned) axis limits",
    " l/L    Decrease/increase magnification of hull geometry in trajectory plots",
    " m      Toggle marking of data points with symbols",
    " M      Change marking frequency (cycles between 1, 10, 100, 1000)",
    " n      Toggle numbering of curves (time labels on trajectory plots)",
    "Alt+o   Invoke plot options menu",
    " p/P    Decrease/increase the size of the symbol used to mark points",
    "^p      Cycle overlay of 1/3 or 1/10 peak averages, st.dev or min/max values",
    "        when a single data curve is plotted",
    "^P      Cycle position of peak statitics overlay (bottom, below, above)",
    "^p      Cycle overlay of theoretical distributions on histogram",
    " q      Quit plot/return to text menu or continue script file",
    " Q      Quit program",
    " r      Redraw",
    " R      Round axis limits",
    "^r      Reverse background color",
    " s      Select motion/load to plot (cycles through  1, 2, ..6/nbca, and all)",
    " S      Select next quantity to plot",
    "Alt/Ctrl+click  Pop-up menu: Selection, Plot Options, Help, Time/Step",
    "        (Time/Step menu: steps skipped in statistics, steps deleted)",
    " t      Change line thickness",
    " T      Cycle through text/title options",
    "Alt+s   Invoke curve selection menu",
    " Esc    Remove the measured value",
    " v      Toggle optional value labels in legend",
    " w      Write the data of the current plot to a file",
    " W      Window dump - save window contents to file",
    " x      Change horizontal (X) axis limits to fit currently plotted data",
    " X      Toggle horizontal (X) axis between time step index and value",
    "^x      increase horizontal axis increment",
    " y      Change vertical   (Y) axis limits to fit data (plotted steps)",
    " Y      Change vertical   (Y) axis limits to fit data (all steps)",
    "^y      increase vertical axis increment",
    " 1-6/nbca Plot specified motion (for motions, etc.) or section (for loads)",
    " 0      Plot all motions/loads",
    "[/]     Plot previous/next quantity",
    "{/}     Plot previous/next statistic (confidence interval plots)",
    "{/}     Plot previous/next quantity without reseting plot scales",
    "Arrows  Pan left, right, up, down",
    "Space bar - Start/stop run mode (plotting time steps in sequence)",
    "Alt+Space bar - Invoke run mode menu",
    "Pg up/dn  - Plot previous/next time step",
};

}  // namespace

void zeviewhelp(int unit) {
    if (unit == 6) core::write_line(6, "");
    const std::size_t n = plot_state().plot_loaddist ? kHelp.size() : kHelp.size() - 3;
    for (std::size_t i = 0; i < n; ++i) core::write(unit, "(1x,a)", kHelp[i]);
}

void zeviewkeyboard(int key, float, float) {
    PlotState& ps = plot_state();
    if (ps.debug_flow) core::write_line(ps.trace_unit, "zeviewkeyboard");
    int shift = 0, ctrl = 0, alt = 0;
    graphics::glgksGetModifiers(shift, ctrl, alt);
    if (ps.zoom_first_corner) {
        core::write_line(6, msg::ZOOM_ABORTED);
        ps.zoom_first_corner = false;
        ps.plot_redraw = true;
    }
    if (ps.popup_shown > 0) {
        ps.popup_shown = 0;
        ps.plot_redraw = true;
    }
    const bool histogram = ps.plot_histogram;
    unsigned after = alt != 0 ? alt_key(ps, key) : plain_key(ps, key, shift != 0);
    if (after & CURVES) after |= OPT;
    if (histogram && ps.hist_refresh) after |= AXES;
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
    if (after & REDRAW) ps.plot_redraw = true;
}

}  // namespace zeview::plots
