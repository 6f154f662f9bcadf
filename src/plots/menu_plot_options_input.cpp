// menu_plot_options_input.cpp: what the head, foot and 2-D plot elements of "Plot Options"
// do: the plot kind and module switches, the calls of the other menus, the image file,
// colours and menu font, and every setting of the 2-D plot section. Rejected values either
// restore (only the menu is built anew, showing the former value) or are ignored.
#include <cmath>

#include "core/fio.hpp"
#include "graphics/graphics.hpp"
#include "graphics/menu.hpp"
#include "plots/menus.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "records/stats.hpp"

namespace zeview::plots {
namespace {

namespace g = graphics;

// ILLEGAL goes with values that are restored, and ILLEGAL_IGNORED with skip counts that are left
// unchanged.
constexpr std::string_view ILLEGAL = "Illegal value";
constexpr std::string_view ILLEGAL_IGNORED = "ILLEGAL value ignored";

// The id is zeroed even when it was already 0, so later checks see the menu as closed.
void close_menu(int& id) {
    if (id > 0) g::gksMenuCloseById(id);
    id = 0;
}

// Steps a and b of a switch to a 2-D plot kind: the "Time Step" menu closed (when asked),
// then the 2-D module, through a module request when the animation is left.
void to_plot2d(bool close_time_step) {
    PlotState& ps = plot_state();
    if (close_time_step) close_menu(menu_ids().m_tsmenu);
    // Leaving the animation is only requested, through module_request 1 with change_module set to
    // 0. Otherwise the 2-D module starts at once.
    if (ps.change_module == 2) {
        ps.module_request = 1;
        ps.change_module = 0;
    } else {
        ps.change_module = 1;
        ShellPlotStarted();
        zeviewinit();
    }
}

// Step c: the selected quantity, or quantity 1 with every curve when the file lacks it, or
// every curve when the component is out of range. The final status.
int check_quantity() {
    PlotState& ps = plot_state();
    int st = 0;
    // Status 1 retries with quantity 1 and every curve, and status 2 retries with the same
    // quantity and every curve. The status returned is that of the last call, and 0 is treated as
    // success by the autocorrelation branch.
    ShellSelectQuantity(ps.iqnt, ps.icomp, st);
    if (st == 1) {
        ShellSelectQuantity(1, 0, st);
    } else if (st == 2) {
        ShellSelectQuantity(ps.iqnt, 0, st);
    }
    return st;
}

// Step d: plots of one component show the first one drawn.
void one_component() {
    PlotState& ps = plot_state();
    // This acts only when every curve is shown (icomp 0). For curve_on {false, true, true}, icomp
    // becomes 2. If no curve is on, icomp stays 0.
    if (ps.icomp != 0 || ps.ncomp <= 0) return;
    for (int k = 1; k <= ps.ncomp && k <= static_cast<int>(ps.curve_on.size()); ++k) {
        if (ps.curve_on[static_cast<std::size_t>(k - 1)]) {
            ps.icomp = k;
            return;
        }
    }
}

// ClearPlotType runs first, and then only the chosen kind flag is set.
void set_kind(bool PlotState::*kind) {
    ClearPlotType();
    plot_state().*kind = true;
}

void head_input(int element, int item, MenuFollowUps& f) {
    PlotState& ps = plot_state();
    MenuIds& m = menu_ids();
    const MenuIds::Options& o = m.opt;
    // The order is module, quantity, one component, kind, then the refresh flag of that kind. This
    // shared sequence serves histogram, autocovariance and confidence intervals.
    const auto stats_kind = [&](bool PlotState::*kind, bool PlotState::*refresh) {
        to_plot2d(true);
        f.error = check_quantity();
        one_component();
        set_kind(kind);
        ps.*refresh = true;
        f.rebuild_options = f.refresh_curve_selection = f.redraw = true;
    };
    if (element == o.e_head1) {
        if (item == o.i_history) {
            to_plot2d(true);
            f.error = check_quantity();
            set_kind(&PlotState::plot_history);
            ps.limits_refit = true;
            f.setup_axes = f.rebuild_options = f.refresh_curve_selection = f.redraw = true;
        } else if (item == o.i_animation) {
            close_menu(m.m_csmenu);
            ps.module_request = 2;
            ps.change_module = 0;
            f.rebuild_options = f.redraw = true;
        } else if (item == o.i_trajectory) {
            to_plot2d(true);
            close_menu(m.m_csmenu);
            set_kind(&PlotState::plot_trajectory);
            ps.limits_refit = true;
            f.rebuild_options = f.redraw = true;
        } else if (item == o.i_loaddist) {
            to_plot2d(false);
            set_kind(&PlotState::plot_loaddist);
            ps.limits_refit = true;
            ChangeQuantity(ps.iqnt, 0);
            f.rebuild_options = f.refresh_curve_selection = f.redraw = true;
        } else if (item == o.i_geometry) {
            close_menu(m.m_tsmenu);
            close_menu(m.m_csmenu);
            // Leaving the animation is a request, as in to_plot2d; otherwise the geometry module
            // starts at once.
            if (ps.change_module == 2) {
                ps.module_request = 3;
                ps.change_module = 0;
            } else {
                ps.change_module = 3;
                ShellPlotStarted();
                GeomInit();
            }
            geom_view_state().geom_fit_pending = true;
            f.rebuild_options = f.redraw = true;
        } else {
            // Error 30 marks an item or element this menu does not know, here and throughout the
            // file.
            f.error = 30;
        }
    } else if (element == o.e_head2) {
        if (item == o.i_histogram) {
            stats_kind(&PlotState::plot_histogram, &PlotState::hist_refresh);
        } else if (item == o.i_autocov) {
            stats_kind(&PlotState::plot_autocov, &PlotState::autocov_refresh);
        } else if (item == o.i_autocorr) {
            // The Time Step menu is closed only when leaving the animation. The kind is set only
            // when the quantity check succeeds, but the refresh is flagged either way.
            to_plot2d(ps.change_module == 2);
            const int st = check_quantity();
            one_component();
            ps.ensm_autocorr_refresh = true;
            if (st == 0) {
                set_kind(&PlotState::plot_ensm_autocorr);
                f.rebuild_options = f.refresh_curve_selection = f.redraw = true;
            } else {
                core::error_line(6, "ERROR computing AutoCorrelation");
                f.error = st;
            }
        } else if (item == o.i_confint) {
            stats_kind(&PlotState::plot_confint, &PlotState::confint_refresh);
        } else {
            f.error = 30;
        }
    } else if (element == o.e_head3) {
        if (item == o.i_selection) {
            f.open_curve_selection = true;
        } else if (item == o.i_timestep) {
            f.open_time_step = true;
        } else if (item == o.i_text) {
            // Setting change_module to 0 leaves every module.
            ps.change_module = 0;
            f.redraw = true;
        } else {
            f.error = 30;
        }
    } else {
        // The foot row.
        if (item == o.i_image) {
            // After writing the image file, GKSDUMP(-1) is followed by a full redraw.
            g::GKSDUMP(-1);
            f.redraw = true;
        } else if (item == o.i_swap) {
            ps.background_mode = 1;
            f.redraw = true;
        } else if (item == o.i_smaller || item == o.i_bigger) {
            // The font size changes every menu's layout, so this menu is rebuilt and the other
            // menus are refreshed.
            if (item == o.i_smaller) g::glgksMenuTextSmaller();
            if (item == o.i_bigger) g::glgksMenuTextBigger();
            f.rebuild_options = f.refresh_curve_selection = f.refresh_quantity = f.refresh_show_file = true;
        } else {
            f.error = 30;
        }
    }
}

// The drawn axes differ from the fitted ones in either direction.
bool zoomed(const std::array<float, 3>& drawn, const std::array<float, 3>& fit) {
    // The squared changes of minimum and maximum are compared with 1e-8 of the squared width. For
    // a fit of 0 to 10 the bound is 1e-6, so a drawn minimum of 0.01 (1e-4) counts as zoomed. With
    // zero width any change counts.
    const float a = drawn[0] - fit[0], b = drawn[2] - fit[2], w = fit[2] - fit[0];
    return a * a + b * b > 1.0E-8F * w * w;
}

void fit_axis(bool horizontal, MenuFollowUps& f) {
    PlotState& ps = plot_state();
    // A histogram takes back its stored axis instead of fitting. The zoom flag is then recomputed
    // over both axes.
    if (ps.plot_histogram) {
        const HistogramSettings& hs = histogram_settings();
        (horizontal ? ps.x_axis : ps.y_axis) = horizontal ? hs.hist_x_axis : hs.hist_y_axis;
    } else {
        FitPlotLimits(ps.plot_width, ps.plot_height, ps.x_axis, ps.y_axis, horizontal ? 1 : 3);
    }
    ps.axes_zoomed = zoomed(ps.x_axis, ps.x_fit) || zoomed(ps.y_axis, ps.y_fit);
    f.rebuild_options = f.redraw = true;
}

// A new skip count changes what the statistics rest on: the ensemble results are dropped.
void skip_changed() {
    stats::FreeEnsembleStats();
    PlotState& ps = plot_state();
    ps.confint_refresh = ps.ensm_autocorr_refresh = true;
}

// The choice of a radio group over two rows, three items in the first: its index from 0,
// or -1 for an item of neither.
int radio_choice(bool first_row, int item, std::span<const int> items) {
    // The row an item sits on resolves numbers that repeat across the two rows. For items
    // {1,2,3,1,2,3}, item 2 on the second row gives index 4.
    for (std::size_t j = 0; j < items.size(); ++j) {
        if ((j < 3) == first_row && item == items[j]) return static_cast<int>(j);
    }
    return -1;
}

// One answer of a 2-D element: N the first code of VALUE, ON whether it is 1.
struct ElementInput {
    // The element and item name the answer; v is the real value and value holds the raw codes.
    int element = 0, item = 0;
    std::span<const int> value;
    float v = 0.0F;
    int n = 0;
    bool on = false;
};

const MenuIds::Options& opt() { return menu_ids().opt; }

// A rejected value: only the menu is built anew, showing the former value.
void restore(MenuFollowUps& f) { f.rebuild_options = true; }

void axis_limits(const ElementInput& in, MenuFollowUps& f) {
    PlotState& ps = plot_state();
    const MenuIds::Options& o = opt();
    // Any element other than e_horz edits the vertical limits, so the table must send only e_horz
    // and e_vert here.
    std::array<float, 3>& a = in.element == o.e_horz ? ps.x_fit : ps.y_fit;
    if (in.item == o.i_min) a[0] = in.v;
    else if (in.item == o.i_step) a[1] = in.v;
    else if (in.item == o.i_max) a[2] = in.v;
    else {
        f.error = 30;
        return;
    }
    // axes_reset makes the edited fit limits apply on the next drawing.
    ps.axes_reset = true;
    f.redraw = true;
}

void fit_buttons(const ElementInput& in, MenuFollowUps& f) {
    PlotState& ps = plot_state();
    const MenuIds::Options& o = opt();
    if (in.item == o.i_fit) {
        ps.limits_refit = true;
        f.setup_axes = f.rebuild_options = f.redraw = true;
    } else if (in.item == o.i_fitx || in.item == o.i_fity) {
        fit_axis(in.item == o.i_fitx, f);
    } else if (in.item == o.i_keepzoom) {
        ps.x_fit = ps.x_axis;
        ps.y_fit = ps.y_axis;
        ps.axes_zoomed = false;
        f.rebuild_options = true;
    } else if (in.item == o.i_undozoom) {
        ps.axes_reset = true;
        f.setup_axes = f.rebuild_options = f.redraw = true;
    } else {
        f.error = 30;
    }
}

void keep_limits(const ElementInput& in, MenuFollowUps& f) {
    // The check box answer is item 1 when checked and anything else when cleared.
    plot_state().keep_axis_limits = in.item == 1 ? 1 : 0;
    f.refresh_curve_selection = true;
}

void preserve_scale(const ElementInput&, MenuFollowUps& f) {
    PlotState& ps = plot_state();
    // The answer is ignored and the flag simply toggles, and axes_fit_size asks for a refit of
    // size.
    ps.preserve_scale = !ps.preserve_scale;
    ps.axes_fit_size = true;
    f.rebuild_options = f.redraw = true;
}

void axis_lengths_and_lines(const ElementInput& in, MenuFollowUps& f) {
    PlotState& ps = plot_state();
    HistogramSettings& hs = histogram_settings();
    const MenuIds::Options& o = opt();
    if (in.item == o.i_xlen || in.item == o.i_ylen) {
        // A length must be positive. Zero or a negative value prints the message and rebuilds the
        // menu with the old value.
        if (in.v <= 0.0F) {
            core::write_line(6, ILLEGAL);
            restore(f);
            return;
        }
        const bool x = in.item == o.i_xlen;
        // The stored length is kept per kind (histogram or other), and the current plot size
        // follows it.
        if (ps.plot_histogram) (x ? hs.hist_width : hs.hist_height) = in.v;
        else (x ? ps.axis_xlen : ps.axis_ylen) = in.v;
        (x ? ps.plot_width : ps.plot_height) = in.v;
    } else if (in.item == o.i_vzero) {
        // Only the vertical bit changes and the horizontal one is kept. With zero_lines 1 and
        // vertical turned on, the result is 3.
        const bool horz = ps.zero_lines == 1 || ps.zero_lines == 3;
        ps.zero_lines = in.on ? (horz ? 3 : 2) : (horz ? 1 : 0);
    } else if (in.item == o.i_hzero) {
        const bool vert = ps.zero_lines == 2 || ps.zero_lines == 3;
        ps.zero_lines = in.on ? (vert ? 3 : 1) : (vert ? 2 : 0);
    } else if (in.item == o.i_grid) {
        ps.plot_grid = in.on;
    } else {
        f.error = 30;
        return;
    }
    f.redraw = true;
}

void line_style(const ElementInput& in, MenuFollowUps& f) {
    PlotState& ps = plot_state();
    const MenuIds::Options& o = opt();
    if (in.item == o.i_freq) {
        // A frequency below 1 is rejected and the former value is shown again.
        if (in.n < 1) return restore(f);
        ps.point_freq = in.n;
        // The sign of the style is kept while its size follows the frequency. A style of -4 with a
        // frequency of 6 becomes -6.
        ps.line_style = ps.line_style > 0 ? in.n : ps.line_style < 0 ? -in.n : 0;
        f.redraw = true;
        return;
    }
    // Choosing a style applies the stored point_freq.
    if (in.item == o.i_line) ps.line_style = 0;
    else if (in.item == o.i_linepts) ps.line_style = ps.point_freq;
    else if (in.item == o.i_points) ps.line_style = -ps.point_freq;
    else {
        f.error = 30;
        return;
    }
    f.rebuild_options = f.redraw = true;
}

void histogram_vscale(const ElementInput& in, MenuFollowUps& f) {
    PlotState& ps = plot_state();
    HistogramSettings& hs = histogram_settings();
    const MenuIds::Options& o = opt();
    if (in.item != o.i_nntot && in.item != o.i_n) {
        f.error = 30;
        return;
    }
    f.rebuild_options = true;
    // Only the newly checked choice acts; an unchecked answer just rebuilds the menu.
    if (!in.on) return;
    // A histogram that counted nothing keeps its limits.
    const float c = static_cast<float>(hs.hist_count);
    // Both the stored histogram axis and the current y axis are rescaled. With 200 counts, a limit
    // of 50 in N becomes 0.25 in N/Ntot.
    for (std::array<float, 3>* a : {&hs.hist_y_axis, &ps.y_axis}) {
        for (float& x : *a) {
            if (c > 0.0F) x = in.item == o.i_nntot ? x / c : x * c;
        }
    }
    hs.hist_vscale = in.item == o.i_nntot ? 0 : 1;
    f.redraw = true;
}

void histogram_style(const ElementInput& in, MenuFollowUps& f) {
    HistogramSettings& hs = histogram_settings();
    const MenuIds::Options& o = opt();
    if (in.item == o.i_outline) hs.hist_style = 0;
    else if (in.item == o.i_fill) hs.hist_style = 1;
    else if (in.item == o.i_filloutline) hs.hist_style = 2;
    else {
        f.error = 30;
        return;
    }
    f.rebuild_options = f.redraw = true;
}

void thickness_and_color(const ElementInput& in, MenuFollowUps& f) {
    PlotState& ps = plot_state();
    const MenuIds::Options& o = opt();
    if (in.item == o.i_thick) ps.line_thickness[0] = in.v;
    else if (in.item == o.i_color) ps.plot_color = in.on;
    else {
        f.error = 30;
        return;
    }
    f.redraw = true;
}

void text_shown(const ElementInput& in, MenuFollowUps& f) {
    PlotState& ps = plot_state();
    const MenuIds::Options& o = opt();
    if (in.item == o.i_quantity) ps.show_quantity = in.on;
    else if (in.item == o.i_file) ps.show_file = in.on;
    else if (in.item == o.i_axislabels) ps.show_axis_labels = in.on;
    else if (in.item == o.i_mode) ps.plot_annotation = in.on;
    else {
        f.error = 30;
        return;
    }
    f.redraw = true;
}

void number_curves(const ElementInput& in, MenuFollowUps& f) {
    if (in.item != opt().i_number) {
        f.error = 30;
        return;
    }
    plot_state().number_curves = in.on;
    f.redraw = true;
}

void text_sizes(const ElementInput& in, MenuFollowUps& f) {
    PlotState& ps = plot_state();
    const MenuIds::Options& o = opt();
    if (in.item == o.i_titles) ps.title_height = in.v;
    else if (in.item == o.i_legend) ps.legend_height = in.v;
    else if (in.item == o.i_psize) ps.point_size = in.v;
    else {
        f.error = 30;
        return;
    }
    f.redraw = true;
}

void interval_records(const ElementInput& in, MenuFollowUps& f) {
    PlotState& ps = plot_state();
    if (in.item != opt().i_cinrec) {
        f.error = 30;
        return;
    }
    // A negative or unchanged count is restored. A real change drops the ensemble results and asks
    // for the intervals again.
    if (in.n < 0 || in.n == ps.ci_nrec_many) return restore(f);
    ps.ci_nrec_many = in.n;
    stats::FreeEnsembleStats();
    ps.confint_refresh = true;
    f.redraw = true;
}

void histogram_data(const ElementInput& in, MenuFollowUps& f) {
    const MenuIds::Options& o = opt();
    const int k = in.item == o.i_signed ? 0 : in.item == o.i_absolute ? 1 : in.item == o.i_positive ? 2 : -1;
    if (k < 0) {
        f.error = 30;
        return;
    }
    // Unchecking a radio item is not a choice, so the menu is rebuilt to show the current one.
    if (!in.on) return restore(f);
    histogram_settings().hist_data = k;
    plot_state().hist_refresh = true;
    f.redraw = true;
}

void histogram_sampling(const ElementInput& in, MenuFollowUps& f) {
    if (in.item != opt().i_hsampling) {
        f.error = 30;
        return;
    }
    if (in.n < 1) return restore(f);
    histogram_settings().hist_sampling = in.n;
    plot_state().hist_refresh = true;
    f.redraw = true;
}

void hull_outline_steps(const ElementInput& in, MenuFollowUps& f) {
    PlotState& ps = plot_state();
    const MenuIds::Options& o = opt();
    if (in.item == o.i_hull) {
        // The answer is ignored, and each press flips the outline.
        ps.hull_outline = !ps.hull_outline;
        f.rebuild_options = f.redraw = true;
    } else if (in.item == o.i_hullstep) {
        // An unchanged interval returns at once, without rebuilding or redrawing.
        if (in.n == ps.hull_step_interval) return;
        if (in.n < 1) return restore(f);
        ps.hull_step_interval = in.n;
        const outfile::TimeHistoryStore& st = stats::current_record().store;
        StepLists& sl = step_lists();
        // The hull steps are rebuilt from the current record's first_step and NSTEP. The buffer
        // only grows, so hull_nsteps gives how many entries are valid.
        const std::vector<int> steps = MakeStepList(st.first_step, st.NSTEP, in.n);
        sl.hull_nsteps = static_cast<int>(steps.size());
        if (sl.hull_steps.size() < steps.size()) sl.hull_steps.resize(steps.size());
        std::copy(steps.begin(), steps.end(), sl.hull_steps.begin());
        f.redraw = true;
    } else {
        f.error = 30;
    }
}

void hull_size_marks(const ElementInput& in, MenuFollowUps& f) {
    PlotState& ps = plot_state();
    const MenuIds::Options& o = opt();
    if (in.item == o.i_hullsize) {
        // A size factor of zero or less is rejected and shown again.
        if (in.v <= 0.0F) return restore(f);
        ps.hull_size_factor = in.v;
    } else if (in.item == o.i_marktime) {
        ps.mark_time = !ps.mark_time;
    } else {
        f.error = 30;
        return;
    }
    f.redraw = true;
}

void histogram_distribution(const ElementInput& in, MenuFollowUps& f) {
    const MenuIds::Options& o = opt();
    // The element decides which half of the distribution list the item belongs to.
    const int k = radio_choice(in.element == o.e_dist1, in.item, o.i_dist);
    if (k < 0) {
        f.error = 30;
        return;
    }
    histogram_settings().hist_distribution = k;
    f.rebuild_options = f.redraw = true;
}

void statistics_overlay(const ElementInput& in, MenuFollowUps& f) {
    const MenuIds::Options& o = opt();
    const int k = radio_choice(in.element == o.e_stats1, in.item, o.i_stats);
    if (k < 0) {
        f.error = 30;
        return;
    }
    plot_state().stats_overlay = k;
    f.rebuild_options = f.redraw = true;
}

void statistics_location(const ElementInput& in, MenuFollowUps& f) {
    const MenuIds::Options& o = opt();
    int k = 0;
    for (int j = 0; j < 3; ++j) {
        // The location is stored from 1 to 3, and 0 means no location item matched.
        if (in.item == o.i_location[static_cast<std::size_t>(j)]) k = j + 1;
    }
    if (k == 0) {
        f.error = 30;
        return;
    }
    plot_state().stats_location = k;
    f.rebuild_options = f.redraw = true;
}

void skipped_steps(const ElementInput& in, MenuFollowUps& f) {
    PlotState& ps = plot_state();
    const MenuIds::Options& o = opt();
    if (in.item != o.i_skipbeg && in.item != o.i_skipend) {
        f.error = 30;
        return;
    }
    // A count outside 0 to MAX_SKIP_STEPS prints the message and changes nothing. The refresh
    // flags and the rebuild still run, so the old value shows.
    if (in.n < 0 || in.n > MAX_SKIP_STEPS) {
        core::write_line(6, ILLEGAL_IGNORED);
    } else if (in.item == o.i_skipbeg) {
        if (in.n != ps.skip_begin) skip_changed();
        ps.skip_begin = in.n;
        // A beginning count is also stored in skip_begin_request.
        ps.skip_begin_request = in.n;
    } else {
        if (in.n != ps.skip_end) skip_changed();
        ps.skip_end = in.n;
    }
    ps.hist_refresh = ps.autocov_refresh = true;
    f.rebuild_options = f.redraw = true;
}

void autocovariance_normalize(const ElementInput& in, MenuFollowUps& f) {
    // Item 1 is the checked state of the check box.
    autocorrelation_data().autocov_normalize = in.item == 1;
    plot_state().limits_refit = true;
    f.redraw = true;
}

void autocovariance_sampling(const ElementInput& in, MenuFollowUps& f) {
    if (in.item != opt().i_acsampling) {
        f.error = 30;
        return;
    }
    if (in.n < 1) return restore(f);
    autocorrelation_data().autocov_sampling = in.n;
    plot_state().autocov_refresh = true;
    f.redraw = true;
}

void independence_cutoff(const ElementInput& in, MenuFollowUps& f) {
    PlotState& ps = plot_state();
    if (in.item != opt().i_cutoff) {
        f.error = 30;
        return;
    }
    // The cutoff must lie strictly between 0 and 1; anything else is restored.
    if (in.v <= 0.0F || in.v >= 1.0F) return restore(f);
    ps.independence_level = in.v;
    ps.ensm_autocorr_refresh = true;
    stats::EnsembleStatsData& es = stats::ensemble_stats_data();
    // Zeroing the recorded quantity and component clears what the ensemble results were computed
    // for.
    es.eac_iqnt = es.eac_icomp = 0;
    f.redraw = true;
}

void trimmed_steps(const ElementInput& in, MenuFollowUps& f) {
    const MenuIds::Options& o = opt();
    if (in.item != o.i_trimbeg && in.item != o.i_trimend) {
        f.error = 30;
        return;
    }
    // The first argument tells TrimSteps whether the beginning or the end of the output is
    // trimmed.
    TrimSteps(in.item == o.i_trimbeg, in.n);
    f.rebuild_options = f.redraw = true;
}

void measured_point(const ElementInput& in, MenuFollowUps& f) {
    PlotState& ps = plot_state();
    const MenuIds::Options& o = opt();
    if (in.item == o.i_closest) {
        ps.closest_point = in.on;
    } else if (in.item == o.i_clear) {
        ps.mark_measured_point = false;
        f.rebuild_options = f.redraw = true;
    } else {
        // This handler reports 405 rather than 30 for an unknown item.
        f.error = 405;
    }
}

void write_plot_data(const ElementInput& in, MenuFollowUps& f) {
    PlotState& ps = plot_state();
    MenuIds& m = menu_ids();
    const MenuIds::Options& o = m.opt;
    if (in.item == o.i_write) {
        // The whole name typed: the writer refuses one too long for its field.
        m.m_datafile = g::glgksCodesToText(in.value, static_cast<int>(in.value.size()));
        WritePlotDataMenu(m.m_datafile, ps.write_unformatted, m.menu_message);
        // After the write, the message menu is opened to show menu_message.
        f.open_message = true;
    } else if (in.item == o.i_unformatted) {
        ps.write_unformatted = in.on;
    } else {
        f.error = 30;
    }
}

// The elements of the 2-D plot section, each with what its answer does.
struct ElementRow {
    // Each row pairs a pointer to an element field with the handler for that row's answers.
    int MenuIds::Options::*element;
    void (*act)(const ElementInput& in, MenuFollowUps& f);
};

using O = MenuIds::Options;
// Some handlers serve two rows and tell them apart by element. The first row whose stored element
// equals the answer wins.
constexpr ElementRow kPlot2dElements[] = {
    {&O::e_horz, axis_limits},
    {&O::e_vert, axis_limits},
    {&O::e_fit, fit_buttons},
    {&O::e_keep, keep_limits},
    {&O::e_preserve, preserve_scale},
    {&O::e_lengths, axis_lengths_and_lines},
    {&O::e_style, line_style},
    {&O::e_vscale, histogram_vscale},
    {&O::e_hstyle, histogram_style},
    {&O::e_thick, thickness_and_color},
    {&O::e_text, text_shown},
    {&O::e_number, number_curves},
    {&O::e_sizes, text_sizes},
    {&O::e_cinrec, interval_records},
    {&O::e_hdata, histogram_data},
    {&O::e_hsampling, histogram_sampling},
    {&O::e_hull1, hull_outline_steps},
    {&O::e_hull2, hull_size_marks},
    {&O::e_dist1, histogram_distribution},
    {&O::e_dist2, histogram_distribution},
    {&O::e_stats1, statistics_overlay},
    {&O::e_stats2, statistics_overlay},
    {&O::e_stats3, statistics_location},
    {&O::e_skip, skipped_steps},
    {&O::e_normalize, autocovariance_normalize},
    {&O::e_acsampling, autocovariance_sampling},
    {&O::e_cutoff, independence_cutoff},
    {&O::e_trim, trimmed_steps},
    {&O::e_measure, measured_point},
    {&O::e_write, write_plot_data},
};

// False when ELEMENT is none of the 2-D plot section.
bool plot2d_input(int element, int item, std::span<const int> value, float v, MenuFollowUps& f) {
    const MenuIds::Options& o = opt();
    for (const ElementRow& r : kPlot2dElements) {
        if (o.*r.element != element) continue;
        // The first code of the answer is n, or 0 when there is none, and on is true only when n
        // is 1.
        const int n = value.empty() ? 0 : value[0];
        r.act(ElementInput{element, item, value, v, n, n == 1}, f);
        return true;
    }
    return false;
}

}  // namespace

void OptionsMenuInput(int element, int item, std::span<const int> value, float rvalue, MenuFollowUps& f) {
    const MenuIds::Options& o = menu_ids().opt;
    // Head and foot rows are handled before the module is checked, since every module shows them.
    if (element == o.e_head1 || element == o.e_head2 || element == o.e_head3 || element == o.e_foot) {
        head_input(element, item, f);
        return;
    }
    // The animation and geometry handlers take only the first code of the answer.
    const int ivalue = value.empty() ? 0 : value[0];
    bool known = false;
    switch (plot_state().change_module) {
    case 1: known = plot2d_input(element, item, value, rvalue, f); break;
    case 2: known = AnimationOptionsInput(element, item, ivalue, rvalue, f); break;
    case 3: known = GeometryOptionsInput(element, item, ivalue, rvalue, f); break;
    default: break;
    }
    // An element no section claims is reported as error 30.
    if (!known) f.error = 30;
}

}  // namespace zeview::plots
