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

constexpr std::string_view ILLEGAL = "Illegal value";
constexpr std::string_view ILLEGAL_IGNORED = "ILLEGAL value ignored";

void close_menu(int& id) {
    if (id > 0) g::gksMenuCloseById(id);
    id = 0;
}

// Steps a and b of a switch to a 2-D plot kind: the "Time Step" menu closed (when asked),
// then the 2-D module, through a module request when the animation is left.
void to_plot2d(bool close_time_step) {
    PlotState& ps = plot_state();
    if (close_time_step) close_menu(menu_ids().m_tsmenu);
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
    if (ps.icomp != 0 || ps.ncomp <= 0) return;
    for (int k = 1; k <= ps.ncomp && k <= static_cast<int>(ps.curve_on.size()); ++k) {
        if (ps.curve_on[static_cast<std::size_t>(k - 1)]) {
            ps.icomp = k;
            return;
        }
    }
}

void set_kind(bool PlotState::*kind) {
    ClearPlotType();
    plot_state().*kind = true;
}

void head_input(int element, int item, MenuFollowUps& f) {
    PlotState& ps = plot_state();
    MenuIds& m = menu_ids();
    const MenuIds::Options& o = m.opt;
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
            f.error = 30;
        }
    } else if (element == o.e_head2) {
        if (item == o.i_histogram) {
            stats_kind(&PlotState::plot_histogram, &PlotState::hist_refresh);
        } else if (item == o.i_autocov) {
            stats_kind(&PlotState::plot_autocov, &PlotState::autocov_refresh);
        } else if (item == o.i_autocorr) {
            to_plot2d(ps.change_module == 2);
            const int st = check_quantity();
            one_component();
            ps.ensm_autocorr_refresh = true;
            if (st == 0) {
                set_kind(&PlotState::plot_ensm_autocorr);
                f.rebuild_options = f.refresh_curve_selection = f.redraw = true;
            } else {
                core::write_line(6, "ERROR computing AutoCorrelation");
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
            ps.change_module = 0;
            f.redraw = true;
        } else {
            f.error = 30;
        }
    } else {
        // The foot row.
        if (item == o.i_image) {
            g::GKSDUMP(-1);
            f.redraw = true;
        } else if (item == o.i_swap) {
            ps.background_mode = 1;
            f.redraw = true;
        } else if (item == o.i_smaller || item == o.i_bigger) {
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
    const float a = drawn[0] - fit[0], b = drawn[2] - fit[2], w = fit[2] - fit[0];
    return a * a + b * b > 1.0E-8F * w * w;
}

void fit_axis(bool horizontal, MenuFollowUps& f) {
    PlotState& ps = plot_state();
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
    for (std::size_t j = 0; j < items.size(); ++j) {
        if ((j < 3) == first_row && item == items[j]) return static_cast<int>(j);
    }
    return -1;
}

bool plot2d_input(int element, int item, std::span<const int> value, float v, MenuFollowUps& f) {
    PlotState& ps = plot_state();
    HistogramSettings& hs = histogram_settings();
    MenuIds& m = menu_ids();
    const MenuIds::Options& o = m.opt;
    const int n = value.empty() ? 0 : value[0];
    const bool on = n == 1;
    const auto restore = [&] { f.rebuild_options = true; };
    if (element == o.e_horz || element == o.e_vert) {
        std::array<float, 3>& a = element == o.e_horz ? ps.x_fit : ps.y_fit;
        if (item == o.i_min) a[0] = v;
        else if (item == o.i_step) a[1] = v;
        else if (item == o.i_max) a[2] = v;
        else return f.error = 30, true;
        ps.axes_reset = true;
        f.redraw = true;
    } else if (element == o.e_fit) {
        if (item == o.i_fit) {
            ps.limits_refit = true;
            f.setup_axes = f.rebuild_options = f.redraw = true;
        } else if (item == o.i_fitx || item == o.i_fity) {
            fit_axis(item == o.i_fitx, f);
        } else if (item == o.i_keepzoom) {
            ps.x_fit = ps.x_axis;
            ps.y_fit = ps.y_axis;
            ps.axes_zoomed = false;
            f.rebuild_options = true;
        } else if (item == o.i_undozoom) {
            ps.axes_reset = true;
            f.setup_axes = f.rebuild_options = f.redraw = true;
        } else {
            f.error = 30;
        }
    } else if (element == o.e_keep) {
        ps.keep_axis_limits = item == 1 ? 1 : 0;
        f.refresh_curve_selection = true;
    } else if (element == o.e_preserve) {
        ps.preserve_scale = !ps.preserve_scale;
        ps.axes_fit_size = true;
        f.rebuild_options = f.redraw = true;
    } else if (element == o.e_lengths) {
        if (item == o.i_xlen || item == o.i_ylen) {
            if (v <= 0.0F) {
                core::write_line(6, ILLEGAL);
                restore();
                return true;
            }
            const bool x = item == o.i_xlen;
            if (ps.plot_histogram) (x ? hs.hist_width : hs.hist_height) = v;
            else (x ? ps.axis_xlen : ps.axis_ylen) = v;
            (x ? ps.plot_width : ps.plot_height) = v;
        } else if (item == o.i_vzero) {
            const bool horz = ps.zero_lines == 1 || ps.zero_lines == 3;
            ps.zero_lines = on ? (horz ? 3 : 2) : (horz ? 1 : 0);
        } else if (item == o.i_hzero) {
            const bool vert = ps.zero_lines == 2 || ps.zero_lines == 3;
            ps.zero_lines = on ? (vert ? 3 : 1) : (vert ? 2 : 0);
        } else if (item == o.i_grid) {
            ps.plot_grid = on;
        } else {
            return f.error = 30, true;
        }
        f.redraw = true;
    } else if (element == o.e_style) {
        if (item == o.i_freq) {
            if (n < 1) return restore(), true;
            ps.point_freq = n;
            ps.line_style = ps.line_style > 0 ? n : ps.line_style < 0 ? -n : 0;
            f.redraw = true;
            return true;
        }
        if (item == o.i_line) ps.line_style = 0;
        else if (item == o.i_linepts) ps.line_style = ps.point_freq;
        else if (item == o.i_points) ps.line_style = -ps.point_freq;
        else return f.error = 30, true;
        f.rebuild_options = f.redraw = true;
    } else if (element == o.e_vscale) {
        if (item != o.i_nntot && item != o.i_n) return f.error = 30, true;
        f.rebuild_options = true;
        if (!on) return true;
        // A histogram that counted nothing keeps its limits.
        const float c = static_cast<float>(hs.hist_count);
        for (std::array<float, 3>* a : {&hs.hist_y_axis, &ps.y_axis}) {
            for (float& x : *a) {
                if (c > 0.0F) x = item == o.i_nntot ? x / c : x * c;
            }
        }
        hs.hist_vscale = item == o.i_nntot ? 0 : 1;
        f.redraw = true;
    } else if (element == o.e_hstyle) {
        if (item == o.i_outline) hs.hist_style = 0;
        else if (item == o.i_fill) hs.hist_style = 1;
        else if (item == o.i_filloutline) hs.hist_style = 2;
        else return f.error = 30, true;
        f.rebuild_options = f.redraw = true;
    } else if (element == o.e_thick) {
        if (item == o.i_thick) ps.line_thickness[0] = v;
        else if (item == o.i_color) ps.plot_color = on;
        else return f.error = 30, true;
        f.redraw = true;
    } else if (element == o.e_text) {
        if (item == o.i_quantity) ps.show_quantity = on;
        else if (item == o.i_file) ps.show_file = on;
        else if (item == o.i_axislabels) ps.show_axis_labels = on;
        else if (item == o.i_mode) ps.plot_annotation = on;
        else return f.error = 30, true;
        f.redraw = true;
    } else if (element == o.e_number) {
        if (item != o.i_number) return f.error = 30, true;
        ps.number_curves = on;
        f.redraw = true;
    } else if (element == o.e_sizes) {
        if (item == o.i_titles) ps.title_height = v;
        else if (item == o.i_legend) ps.legend_height = v;
        else if (item == o.i_psize) ps.point_size = v;
        else return f.error = 30, true;
        f.redraw = true;
    } else if (element == o.e_cinrec) {
        if (item != o.i_cinrec) return f.error = 30, true;
        if (n < 0 || n == ps.ci_nrec_many) return restore(), true;
        ps.ci_nrec_many = n;
        stats::FreeEnsembleStats();
        ps.confint_refresh = true;
        f.redraw = true;
    } else if (element == o.e_hdata) {
        const int k = item == o.i_signed ? 0 : item == o.i_absolute ? 1 : item == o.i_positive ? 2 : -1;
        if (k < 0) return f.error = 30, true;
        if (!on) return restore(), true;
        hs.hist_data = k;
        ps.hist_refresh = true;
        f.redraw = true;
    } else if (element == o.e_hsampling) {
        if (item != o.i_hsampling) return f.error = 30, true;
        if (n < 1) return restore(), true;
        hs.hist_sampling = n;
        ps.hist_refresh = true;
        f.redraw = true;
    } else if (element == o.e_hull1) {
        if (item == o.i_hull) {
            ps.hull_outline = !ps.hull_outline;
            f.rebuild_options = f.redraw = true;
        } else if (item == o.i_hullstep) {
            if (n == ps.hull_step_interval) return true;
            if (n < 1) return restore(), true;
            ps.hull_step_interval = n;
            const outfile::TimeHistoryStore& st = stats::current_record().store;
            StepLists& sl = step_lists();
            const std::vector<int> steps = MakeStepList(st.first_step, st.NSTEP, n);
            sl.hull_nsteps = static_cast<int>(steps.size());
            if (sl.hull_steps.size() < steps.size()) sl.hull_steps.resize(steps.size());
            std::copy(steps.begin(), steps.end(), sl.hull_steps.begin());
            f.redraw = true;
        } else {
            f.error = 30;
        }
    } else if (element == o.e_hull2) {
        if (item == o.i_hullsize) {
            if (v <= 0.0F) return restore(), true;
            ps.hull_size_factor = v;
        } else if (item == o.i_marktime) {
            ps.mark_time = !ps.mark_time;
        } else {
            return f.error = 30, true;
        }
        f.redraw = true;
    } else if (element == o.e_dist1 || element == o.e_dist2) {
        const int k = radio_choice(element == o.e_dist1, item, o.i_dist);
        if (k < 0) return f.error = 30, true;
        hs.hist_distribution = k;
        f.rebuild_options = f.redraw = true;
    } else if (element == o.e_stats1 || element == o.e_stats2) {
        const int k = radio_choice(element == o.e_stats1, item, o.i_stats);
        if (k < 0) return f.error = 30, true;
        ps.stats_overlay = k;
        f.rebuild_options = f.redraw = true;
    } else if (element == o.e_stats3) {
        int k = 0;
        for (int j = 0; j < 3; ++j) {
            if (item == o.i_location[static_cast<std::size_t>(j)]) k = j + 1;
        }
        if (k == 0) return f.error = 30, true;
        ps.stats_location = k;
        f.rebuild_options = f.redraw = true;
    } else if (element == o.e_skip) {
        if (item != o.i_skipbeg && item != o.i_skipend) return f.error = 30, true;
        if (n < 0 || n > MAX_SKIP_STEPS) {
            core::write_line(6, ILLEGAL_IGNORED);
        } else if (item == o.i_skipbeg) {
            if (n != ps.skip_begin) skip_changed();
            ps.skip_begin = n;
            ps.skip_begin_request = n;
        } else {
            if (n != ps.skip_end) skip_changed();
            ps.skip_end = n;
        }
        ps.hist_refresh = ps.autocov_refresh = true;
        f.rebuild_options = f.redraw = true;
    } else if (element == o.e_normalize) {
        autocorrelation_data().autocov_normalize = item == 1;
        ps.limits_refit = true;
        f.redraw = true;
    } else if (element == o.e_acsampling) {
        if (item != o.i_acsampling) return f.error = 30, true;
        if (n < 1) return restore(), true;
        autocorrelation_data().autocov_sampling = n;
        ps.autocov_refresh = true;
        f.redraw = true;
    } else if (element == o.e_cutoff) {
        if (item != o.i_cutoff) return f.error = 30, true;
        if (v <= 0.0F || v >= 1.0F) return restore(), true;
        ps.independence_level = v;
        ps.ensm_autocorr_refresh = true;
        stats::EnsembleStatsData& es = stats::ensemble_stats_data();
        es.eac_iqnt = es.eac_icomp = 0;
        f.redraw = true;
    } else if (element == o.e_trim) {
        if (item != o.i_trimbeg && item != o.i_trimend) return f.error = 30, true;
        TrimSteps(item == o.i_trimbeg, n);
        f.rebuild_options = f.redraw = true;
    } else if (element == o.e_measure) {
        if (item == o.i_closest) {
            ps.closest_point = on;
        } else if (item == o.i_clear) {
            ps.mark_measured_point = false;
            f.rebuild_options = f.redraw = true;
        } else {
            f.error = 405;
        }
    } else if (element == o.e_write) {
        if (item == o.i_write) {
            m.m_datafile = g::glgksCodesToText(value, 128);
            WritePlotDataMenu(m.m_datafile, ps.write_unformatted, m.menu_message);
            f.open_message = true;
        } else if (item == o.i_unformatted) {
            ps.write_unformatted = on;
        } else {
            f.error = 30;
        }
    } else {
        return false;
    }
    return true;
}

}  // namespace

void OptionsMenuInput(int element, int item, std::span<const int> value, float rvalue, MenuFollowUps& f) {
    const MenuIds::Options& o = menu_ids().opt;
    if (element == o.e_head1 || element == o.e_head2 || element == o.e_head3 || element == o.e_foot) {
        head_input(element, item, f);
        return;
    }
    const int ivalue = value.empty() ? 0 : value[0];
    bool known = false;
    switch (plot_state().change_module) {
    case 1: known = plot2d_input(element, item, value, rvalue, f); break;
    case 2: known = AnimationOptionsInput(element, item, ivalue, rvalue, f); break;
    case 3: known = GeometryOptionsInput(element, item, ivalue, rvalue, f); break;
    default: break;
    }
    if (!known) f.error = 30;
}

}  // namespace zeview::plots
