// menu_plot_options.cpp: the "Plot Options" menu, built from the program state: a head with
// the plot kinds and the buttons that call up the other menus, the section of the active
// module (2-D plot, animation or geometry view) and a foot with the image file, colours and
// menu font. Every element that has an effect leaves its number in MenuIds::opt.
#include <string>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"
#include "graphics/menu.hpp"
#include "modules/ycutloads.hpp"
#include "outfile/outfile.hpp"
#include "plots/menu_items.hpp"
#include "plots/menus.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "records/stats.hpp"

namespace zeview::plots {
namespace {

using namespace menu_items;
namespace g = graphics;

// Returns the element number of the new row; callers keep it in an e_ field so that the input side
// can match an answer to its row.
int row(int mitem) { return g::gksMenuButtonRow(0, mitem); }
// The default thickness of 1 is used between sections, and the foot closes the menu with 2.
void separator(int thickness = 1) { g::gksMenuSeparator(thickness); }

// A kind button is drawn pressed only while that kind is set and the 2-D module (change_module 1)
// is active. Animation and Geometry are pressed when change_module is 2 or 3.
void head(MenuIds::Options& o) {
    const PlotState& ps = plot_state();
    const config::CONTROL_DATA& c = config::control_data();
    const bool m1 = ps.change_module == 1;
    // Animation, Trajectory and the whole second head row need motions, which means MOTYPE 0 or 2.
    const bool motions = c.MOTYPE == 0 || c.MOTYPE == 2;
    o.e_head1 = row(6);
    o.i_history = button("Time History", 2, m1 && ps.plot_history);
    if (motions) o.i_animation = button("Animation", 0, ps.change_module == 2);
    if (motions) o.i_trajectory = button("Trajectory", 0, m1 && ps.plot_trajectory);
    // Load Dist appears when NBCA and IVM are both positive, or when IHM or ITM is positive.
    if ((c.NBCA > 0 && c.IVM > 0) || c.IHM > 0 || c.ITM > 0) o.i_loaddist = button("Load Dist", 0, m1 && ps.plot_loaddist);
    o.i_geometry = button("Geometry", 0, ps.change_module == 3);
    if (motions) {
        o.e_head2 = row(6);
        o.i_histogram = button("Histogram", 0, m1 && ps.plot_histogram);
        o.i_autocov = button("AutoCovariance", 0, m1 && ps.plot_autocov);
        o.i_autocorr = button("AutoCorrelation", 0, m1 && ps.plot_ensm_autocorr);
        o.i_confint = button("Conf.Intrvl", 0, m1 && ps.plot_confint);
    }
    // The third head row calls up other menus, and which buttons it holds depends on the state.
    o.e_head3 = row(6);
    // Hidden only for a trajectory plot over exactly one record: with nrec 1 there is no button,
    // and with nrec 2 it is shown. It never appears outside the 2-D module.
    if (m1 && (!ps.plot_trajectory || stats::record_list().nrec != 1)) o.i_selection = button("Selection Menu");
    // Shown in the animation, or for a 2-D load distribution, the two cases that step through
    // time.
    if (ps.change_module == 2 || (m1 && ps.plot_loaddist)) o.i_timestep = button("Time Step Menu");
    // The label changes while a shell script waits, but both labels share the same item i_text.
    o.i_text = button(ShellScriptPending() ? "Continue Script" : "Text Menu");
    separator();
}

// The axis limits, the fit buttons, the axis lengths, zero lines and grid.
void axes_rows(MenuIds::Options& o) {
    // The section is rebuilt from the state each time, so every check and field shows the current
    // value.
    PlotState& ps = plot_state();
    const HistogramSettings& hs = histogram_settings();
    const bool hist = ps.plot_histogram, traj = ps.plot_trajectory;
    row(8);
    label("Axes"), tab(6), label("Minimum"), tab(20), label("Increment"), tab(34), label("Maximum");
    // Both rows store their field numbers into the same i_min, i_step and i_max, so the second
    // call overwrites the first. The input side tells Horz from Vert only by element, which works
    // because both rows number their fields alike.
    const auto limits = [&](std::string_view name, const std::array<float, 3>& a) {
        const int e = row(8);
        label(name), tab(5);
        o.i_min = real_field(a[0], 0);
        o.i_step = real_field(a[1], 0);
        o.i_max = real_field(a[2], 0);
        return e;
    };
    // The fields show the fitted limits x_fit and y_fit, not the drawn x_axis and y_axis. Editing
    // them changes what a fit returns to.
    o.e_horz = limits("Horz", ps.x_fit);
    o.e_vert = limits("Vert", ps.y_fit);
    o.e_fit = row(6);
    o.i_fit = button("Fit"), o.i_fitx = button("Fit X"), o.i_fity = button("Fit Y");
    // The zoom buttons appear only while axes_zoomed is set, and the input side recomputes that
    // flag after every one-axis fit.
    if (ps.axes_zoomed) o.i_keepzoom = button("Keep zoom"), o.i_undozoom = button("Undo zoom");
    // Ordinary plots get the keep-limits box and trajectories get the preserve-scale box. A
    // histogram gets neither.
    if (!hist && !traj) {
        // The check box is its own element, and the answer's item is 1 when it is checked, which
        // is what keep_limits reads.
        o.e_keep = g::gksMenuCheckBoxEntry("Keep axis limits when changing quantity", ps.keep_axis_limits);
    } else if (traj) {
        o.e_preserve = g::gksMenuCheckBoxEntry("Preserve geometry scale", ps.preserve_scale ? 1 : 0);
    }
    o.e_lengths = row(20);
    label("Axis Lengths: X=");
    // A histogram shows and edits its own width and height, while other plots use axis_xlen and
    // axis_ylen.
    o.i_xlen = real_field(hist ? hs.hist_width : ps.axis_xlen);
    label(" Y=");
    o.i_ylen = real_field(hist ? hs.hist_height : ps.axis_ylen);
    // zero_lines packs both lines: 0 none, 1 horizontal, 2 vertical, 3 both. So vertical is on for
    // 2 or 3, and horizontal for 1 or 3.
    o.i_vzero = check(ps.zero_lines == 2 || ps.zero_lines == 3, "Vert 0 line");
    o.i_hzero = check(ps.zero_lines == 1 || ps.zero_lines == 3, "Horz 0 line");
    o.i_grid = check(ps.plot_grid, "Grid");
    gap_pixels(6);
    separator();
}

// Line style and point frequency, or the histogram's scale and style.
void style_rows(MenuIds::Options& o) {
    PlotState& ps = plot_state();
    const HistogramSettings& hs = histogram_settings();
    const bool hist = ps.plot_histogram, ci = ps.plot_confint;
    // Line style and point frequency are hidden for histograms and confidence intervals.
    if (!hist && !ci) {
        o.e_style = row(20);
        // The sign of line_style chooses the style. 0 is a line, a positive value is line and
        // points every that many points, and a negative value is points only.
        o.i_line = check(ps.line_style == 0, "Line");
        o.i_linepts = check(ps.line_style > 0, "Line+Pts");
        o.i_points = check(ps.line_style < 0, "Points; Point Freq");
        o.i_freq = int_field(ps.point_freq);
    }
    // hist_vscale 0 means N/Ntot and 1 means N; hist_style 0, 1 and 2 are outline, fill, and fill
    // with outline.
    if (hist) {
        o.e_vscale = row(10);
        label("Vertical scale:");
        o.i_nntot = check(hs.hist_vscale == 0, "N/Ntot");
        o.i_n = check(hs.hist_vscale == 1, "N");
        o.e_hstyle = row(10);
        o.i_outline = check(hs.hist_style == 0, "Outline");
        o.i_fill = check(hs.hist_style == 1, "Fill");
        o.i_filloutline = check(hs.hist_style == 2, "Fill+Outline");
    }
}

// Line thickness, colour, the texts shown and their sizes.
void text_rows(MenuIds::Options& o) {
    PlotState& ps = plot_state();
    const bool hist = ps.plot_histogram, traj = ps.plot_trajectory, ci = ps.plot_confint;
    o.e_thick = row(20);
    label("Line Thickness=");
    // The 2-D plot edits only the first thickness entry, while the animation section uses entries
    // 1 and 2 as well.
    o.i_thick = real_field(ps.line_thickness[0]);
    gap_pixels(6);
    o.i_color = check(ps.plot_color, "Color");
    o.e_text = row(20);
    label("Text:");
    o.i_quantity = check(ps.show_quantity, "Quantity");
    o.i_file = check(ps.show_file, "File");
    o.i_axislabels = check(ps.show_axis_labels, "Axis Labels");
    // Confidence-interval plots offer no annotation check.
    if (!ci) o.i_mode = check(ps.plot_annotation, "Mode, etc.");
    // Curve numbering is offered only for plain curve plots: not a trajectory, histogram,
    // confidence interval, autocovariance or ensemble autocorrelation.
    if (!traj && !hist && !ci && !ps.plot_autocov && !ps.plot_ensm_autocorr) {
        o.e_number = row(20);
        o.i_number = check(ps.number_curves, "Number curves");
    }
    o.e_sizes = row(20);
    label("Size: Titles");
    o.i_titles = real_field(ps.title_height);
    label(" Legend");
    o.i_legend = real_field(ps.legend_height);
    label(" Points");
    o.i_psize = real_field(ps.point_size);
}

// The records of an interval plot, or the data and sampling of a histogram.
void data_rows(MenuIds::Options& o) {
    PlotState& ps = plot_state();
    const HistogramSettings& hs = histogram_settings();
    const bool hist = ps.plot_histogram, ci = ps.plot_confint;
    const int nrec = stats::record_list().nrec;
    // The record count is shown only for a confidence-interval plot.
    if (ci && !hist) {
        separator();
        g::gksMenuTextEntry(core::fmt("(i6)", nrec) + " record(s) have been read");
        o.e_cinrec = row(10);
        // Both the label and the field are greyed when only one record was read, as with nrec 1.
        label("# records for many record scheme:", nrec == 1);
        o.i_cinrec = int_field(ps.ci_nrec_many, nrec == 1);
    }
    if (hist) {
        separator();
        o.e_hdata = row(10);
        label("Data to use:");
        // hist_data 0, 1 and 2 choose signed, absolute or positive values. The input side takes
        // only a checked answer.
        o.i_signed = check(hs.hist_data == 0, "Signed values");
        o.i_absolute = check(hs.hist_data == 1, "Absolute values");
        o.i_positive = check(hs.hist_data == 2, "Positive values");
        o.e_hsampling = row(5);
        label("Sampling rate:");
        o.i_hsampling = int_field(hs.hist_sampling);
        label("(in time steps)");
    }
}

// What the plot kind adds: hull outlines, distributions, autocovariance or statistics overlays, with the skipped steps.
void kind_rows(MenuIds::Options& o) {
    PlotState& ps = plot_state();
    const HistogramSettings& hs = histogram_settings();
    const bool hist = ps.plot_histogram, traj = ps.plot_trajectory;
    separator();
    // The skip row is shared by the histogram, autocovariance and plain-statistics branches.
    // Trajectories and ensemble autocorrelation do not get it.
    const auto skip_row = [&] {
        o.e_skip = row(10);
        label("Point skip; beg");
        o.i_skipbeg = int_field(ps.skip_begin);
        label(" end");
        o.i_skipend = int_field(ps.skip_end);
        label("(statistics only)");
    };
    if (traj) {
        o.e_hull1 = row(10);
        o.i_hull = check(ps.hull_outline, "Plot hull waterline every");
        o.i_hullstep = int_field(ps.hull_step_interval);
        label("steps");
        // The size factor and the time marks stay visible but greyed while the hull outline is
        // off.
        const bool off = !ps.hull_outline;
        o.e_hull2 = row(10);
        label("Size factor", off);
        o.i_hullsize = real_field(ps.hull_size_factor, 5, off);
        o.i_marktime = check(ps.mark_time, "Mark time", off);
    } else if (hist) {
        o.e_dist1 = row(10);
        label("Theoretical distribution overlay:");
        const char* names[6] = {"None", "Uniform", "Normal", "Gramm-Charlier", "Rayleigh", "Exponential"};
        for (int k = 0; k < 6; ++k) {
            // A row break before index 3 puts items 0 to 2 on the first row. radio_choice on the
            // input side relies on exactly that split.
            if (k == 3) o.e_dist2 = row(10);
            // The index k is the stored hist_distribution value, so the order of the names fixes
            // what each value means.
            o.i_dist[static_cast<std::size_t>(k)] = check(hs.hist_distribution == k, names[k]);
        }
        skip_row();
    } else if (ps.plot_autocov) {
        // The check box's own answer item decides the setting: 1 sets normalization and any other
        // item clears it.
        o.e_normalize = g::gksMenuCheckBoxEntry("Normalize by variance (AutoCorrelation)", autocorrelation_data().autocov_normalize ? 1 : 0);
        o.e_acsampling = row(10);
        label("Sampling rate:");
        o.i_acsampling = int_field(autocorrelation_data().autocov_sampling);
        label("steps");
        skip_row();
    } else if (ps.plot_ensm_autocorr) {
        o.e_cutoff = row(10);
        label("Cutoff value for dependence time calc:");
        o.i_cutoff = real_field(ps.independence_level);
    } else {
        // Statistics are enabled only for a single curve, meaning one component, a chosen
        // component (icomp above 0), or a load distribution. With ncomp 3 and icomp 0 they are
        // greyed and the note is shown.
        const bool single = ps.ncomp == 1 || ps.icomp > 0 || ps.plot_loaddist;
        const bool off = !single;
        o.e_stats1 = row(10);
        label("Statistics:", off);
        const char* names[5] = {"None", "1/3rd peaks", "1/10th peaks", "StDev/Var/SSA", "Avg/Min/Max"};
        for (int k = 0; k < 5; ++k) {
            if (k == 3) o.e_stats2 = row(10);
            o.i_stats[static_cast<std::size_t>(k)] = check(ps.stats_overlay == k, names[k], off);
        }
        if (off) label(" (single curve plot)");
        o.e_stats3 = row(11);
        label("Location");
        const char* where[3] = {"Bottom", "Below", "Above"};
        // stats_location counts from 1: Bottom is 1, Below is 2 and Above is 3.
        for (int k = 0; k < 3; ++k) o.i_location[static_cast<std::size_t>(k)] = check(ps.stats_location == k + 1, where[k], off);
        skip_row();
    }
}

// The trimmed steps of the whole output.
void trim_rows(MenuIds::Options& o) {
    PlotState& ps = plot_state();
    const bool hist = ps.plot_histogram;
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    separator();
    o.e_trim = row(10);
    label("Point trim; beg");
    // The trim counts are derived from the store. If steps 1 to 1000 were read, first_step is 11
    // and NSTEP is 990, then begin shows 10 and end shows 10.
    o.i_trimbeg = int_field(st.first_step - st.first_step_read);
    label(" end");
    o.i_trimend = int_field(st.last_step_read - st.NSTEP);
    // The "(all output)" note is left out for histograms.
    if (!hist) label("(all output)");
    separator();
}

// The measure mode and the data file.
void measure_and_write_rows(MenuIds::Options& o) {
    PlotState& ps = plot_state();
    const bool hist = ps.plot_histogram, ci = ps.plot_confint;
    o.e_measure = row(6);
    label("Measure mode:");
    // Closest-point measuring is greyed for autocovariance, histogram, ensemble autocorrelation
    // and confidence-interval plots.
    const bool no_measure = ps.plot_autocov || hist || ps.plot_ensm_autocorr || ci;
    o.i_closest = check(ps.closest_point, "Closest point", no_measure);
    // Clear appears only while a measured point is marked, and pressing it removes the mark.
    if (ps.mark_measured_point) o.i_clear = button("Clear", 3);
    o.e_write = row(4);
    // The write entry is its own element e_write. Its answer carries the typed name as codes,
    // which the input side turns into text.
    o.i_write = g::gksMenuAddItemEntry(7, "Write Data to File", 128);
    g::gksMenuSetAttribute(10, 1);
    // Unformatted output is offered only for plain curve and trajectory plots.
    if (!hist && !ps.plot_loaddist && !ps.plot_autocov && !ps.plot_ensm_autocorr && !ci) {
        o.i_unformatted = check(ps.write_unformatted, "Unformatted");
    }
}

// The calls run in the menu's top-to-bottom order, and each helper adds its own separators.
void plot2d_section(MenuIds::Options& o) {
    axes_rows(o);
    style_rows(o);
    text_rows(o);
    data_rows(o);
    kind_rows(o);
    trim_rows(o);
    measure_and_write_rows(o);
}

void animation_section(MenuIds::Options& o) {
    const PlotState& ps = plot_state();
    const AnimOptions& a = anim_options();
    const AnimOverlays& ov = anim_overlays();
    // Each row's element is kept, so AnimationOptionsInput can route an answer by row.
    o.e_hull = row(13);
    label("Hull: ");
    o.i_hsolid = check(a.anim_solid_hull, "Solid");
    // Solid and Wireframe both read anim_solid_hull, so exactly one of them is checked.
    o.i_hwire = check(!a.anim_solid_hull, "Wireframe;");
    o.i_rudders = check(a.anim_rudders, "Rudders");
    o.i_track = check(a.anim_track, "Track of CG");
    o.e_sea = row(13);
    label("Free Surface:");
    o.i_ssolid = check(a.anim_solid_sea, "Solid");
    o.i_swire = check(!a.anim_solid_sea, "Wireframe;");
    // The opacity label, field and arrows are greyed while the free surface is drawn as a
    // wireframe.
    label(" Opacity=", !a.anim_solid_sea);
    o.i_opacity = real_field(a.anim_opacity, 5, !a.anim_solid_sea);
    o.i_opacity_arrows = arrows(!a.anim_solid_sea);
    label(" Grid size=");
    o.i_grid_size = real_field(a.anim_grid_size);
    o.i_grid_arrows = arrows();
    o.e_shading = row(6);
    o.i_shading = check(a.anim_shading, "Shading;");
    label(" Ambient Light Factor=");
    o.i_ambient = real_field(a.anim_ambient);
    o.i_ambient_arrows = arrows();
    o.e_view = row(9);
    label("View radius=");
    o.i_radius = real_field(a.anim_view_radius);
    o.i_radius_arrows = arrows();
    label(" azim=");
    o.i_azim = real_field(a.anim_azimuth);
    o.i_azim_arrows = arrows();
    label(" elev=");
    o.i_elev = real_field(a.anim_elevation);
    o.i_elev_arrows = arrows();
    o.e_persp = row(8);
    // The aperture field exists only in perspective view.
    o.i_persp = check(!a.anim_ortho, "Perspective;");
    if (!a.anim_ortho) {
        label(" view aperture=");
        o.i_aperture = real_field(a.anim_aperture);
    }
    o.e_show = row(9);
    label("Show");
    // plot_title_mode packs two flags: Title is on for 1 or 3, and Time is on for 1 or 2.
    o.i_title = check(ps.plot_title_mode == 1 || ps.plot_title_mode == 3, "Title");
    o.i_time = check(ps.plot_title_mode == 1 || ps.plot_title_mode == 2, "Time");
    o.e_athick = row(9);
    label("Line Thickness: geometry=");
    o.i_geomthick = real_field(ps.line_thickness[0]);
    o.i_geomthick_arrows = arrows();
    label(" graphs=");
    o.i_graphthick = real_field(ps.line_thickness[1]);
    o.i_graphthick_arrows = arrows();
    // The frame box reads the third thickness entry, checked when its integer part is at least 1.
    o.i_frame = check(static_cast<int>(ps.line_thickness[2]) >= 1, " frame,too?");
    // Each of the four overlays gets two rows with their own elements in e_graph1 and e_graph2.
    // The item fields are overwritten on each pass, so the rows must number their items alike.
    for (std::size_t k = 0; k < 4; ++k) {
        separator();
        o.e_graph1[k] = row(12);
        o.i_gon = check(ov.anim_overlay_on[k], core::fmt("(a,i2,a)", " Graph", static_cast<int>(k) + 1, " Qnt:"));
        // The quantity name is cut to 26 characters to fit the button.
        o.i_gqnt = button(cQntMed(ov.anim_overlay_qnt[k]).substr(0, 26), 3);
        g::gksMenuSetAttribute(1, 27);
        label(" Crv:");
        o.i_gcrv = int_field(ov.anim_overlay_crv[k]);
        o.e_graph2[k] = row(16);
        o.i_gscroll = check(ov.anim_overlay_scroll[k], "Scroll");
        o.i_gblank = check(ov.anim_overlay_blank[k], "Blank");
        o.i_gvalue = check(ov.anim_overlay_value[k], "Value");
        o.i_gmark = check(ov.anim_overlay_mark[k], "Mark");
        o.i_gtbar = check(ov.anim_overlay_tbar[k], "Tbar");
        // The colour button has a blank label and is filled with the overlay colour by the
        // attribute that follows.
        o.i_gcolour = button(" ", 3);
        g::gksMenuSetAttributeEntry(2, ov.anim_overlay_color[k]);
        g::gksMenuSetAttribute(1, 5);
    }
    separator();
    o.e_scroll = row(8);
    label(" Scroll Time=");
    o.i_scroll = real_field(a.anim_scroll_time);
    o.i_scroll_arrows = arrows();
    separator();
    g::gksMenuTextEntry("Point for ship-fixed point motions:");
    o.e_point = row(8);
    label(value_label(ps.point_xyz));
    gap_chars(1);
    o.i_change = button("Change");
    o.e_markpoint = g::gksMenuCheckBoxEntry("Mark point on ship", a.anim_mark_point ? 1 : 0);
}

// geometry_section reads geom_axis_pairs and geom_axis_letters from m, which InvokeOptionsMenu
// fills only when built with mode 1.
void geometry_section(MenuIds::Options& o, const MenuIds& m) {
    PlotState& ps = plot_state();
    const GeomViewState& gv = geom_view_state();
    const bool d3 = gv.geom_view_3d;
    // geom_view_axis is clamped to 1 to 3 and names the axis the 2-D view looks along. With 3, the
    // pairs entry {1,2} gives X across and Y up, which is the X-Y view.
    const int axis = std::clamp(gv.geom_view_axis, 1, 3);
    const int h = m.geom_axis_pairs[static_cast<std::size_t>(axis - 1)][0];
    const int v = m.geom_axis_pairs[static_cast<std::size_t>(axis - 1)][1];
    // Any axis number outside 1 to 3 is shown as '?'.
    const auto letter = [&](int c) { return std::string(1, c >= 1 && c <= 3 ? m.geom_axis_letters[static_cast<std::size_t>(c - 1)] : '?'); };
    const int off = 3;  // the greyed value of this section
    o.e_gtype = row(18);
    label("Plot type:");
    o.i_xy = check(!d3 && axis == 3, "X-Y");
    o.i_xz = check(!d3 && axis == 2, "X-Z");
    o.i_yz = check(!d3 && axis == 1, "Y-Z");
    o.i_3d = check(d3, "3-D");
    separator();
    if (!d3) {
        row(10);
        label("Axes"), tab(5), label("Minimum"), tab(19), label("Increment"), tab(33), label("Maximum");
        const auto limits = [&](int c, bool trailing) {
            const int e = row(10);
            gap_chars(1);
            label(letter(c) + ":");
            tab(4);
            // The limit index is clamped as well, so a bad axis number still reads a valid entry.
            const std::array<float, 3>& l = gv.geom_axis_limits[static_cast<std::size_t>(std::clamp(c, 1, 3) - 1)];
            o.i_gmin = real_field(l[0], 0);
            o.i_gstep = real_field(l[1], 0);
            o.i_gmax = real_field(l[2], 0);
            // Only the horizontal row gets the trailing gap.
            if (trailing) gap_chars(4);
            return e;
        };
        o.e_glim_h = limits(h, true);
        o.e_glim_v = limits(v, false);
        o.e_gfit = row(10);
        o.i_gfit = button("Fit plotted", 3);
        // The zoom/pan buttons appear only while axes_zoomed is set.
        if (ps.axes_zoomed) o.i_gundo = button("Undo zoom/pan", 3), o.i_gkeep = button("Keep zoom/pan", 3);
        o.e_aspect = g::gksMenuCheckBoxEntry("Adjust 2-D axis limits to achieve min/max aspect ratio", gv.geom_limit_aspect ? 1 : 0);
    } else {
        g::gksMenuTextEntry("3-D view:");
        o.e_g3d1 = row(10);
        label("Radius");
        o.i_gradius = real_field(gv.geom_view_radius, 0);
        label(" Azim");
        o.i_gazim = real_field(gv.geom_azimuth, 8);
        label(" Elev");
        o.i_gelev = real_field(gv.geom_elevation, 8);
        o.e_gcenter = row(10);
        label("Center");
        o.i_gcx = real_field(gv.geom_view_center[0], 0);
        o.i_gcy = real_field(gv.geom_view_center[1], 0);
        o.i_gcz = real_field(gv.geom_view_center[2], 0);
        o.e_g3dfit = row(10);
        o.i_g3dfit = button("Fit plotted", 3);
        gap_chars(2);
        o.i_gpersp = check(!gv.geom_ortho, "Perspective");
        label("  Width");
        o.i_gwidth = real_field(gv.geom_view_angle, 8);
    }
    o.e_gaxes = row(16);
    label("Axes:");
    const int ao = gv.geom_axis_option;
    // geom_axis_option means different things by view. In 2-D, the across line is on for 2 or 4
    // and the up line for 2 or 3. In 3-D, 3 means lines, 4 means lines with numbers, and 2 means a
    // box, with or without grid depending on plot_grid.
    if (!d3) {
        o.i_ga1 = check(ao == 2 || ao == 4, letter(h) + "=0 line");
        o.i_ga2 = check(ao == 2 || ao == 3, letter(v) + "=0 line");
        o.i_ga3 = check(ps.plot_grid, "Grid");
    } else {
        o.i_ga1 = check(ao == 3, "Lines");
        o.i_ga2 = check(ao == 4, "Lines w/nums");
        o.i_ga3 = check(ao == 2 && !ps.plot_grid, "Box");
        o.i_ga4 = check(ao == 2 && ps.plot_grid, "Box w/grid");
    }
    separator();
    const float t = ps.line_thickness[0];
    o.e_gthick = row(13);
    // At exactly 0.06, or at 0 or below, neither thickness box is checked.
    o.i_gthick = check(t > 0.0F && t < 0.06F, "Thick");
    o.i_gthicker = check(t > 0.06F, "Thicker");
    // geom_mark_points 1 marks points on the lines, and -1 draws marks only.
    o.i_gmarkpts = check(gv.geom_mark_points == 1, " Mark pts");
    o.i_gmarkonly = check(gv.geom_mark_points == -1, "Mark only; size=");
    o.i_gsymsize = real_field(gv.geom_symbol_size);
    // Shading, outline colour and backface apply only to solid 3-D. Solid itself is greyed in any
    // 2-D view.
    const bool solid3d = d3 && gv.geom_solid;
    o.e_gsolid = row(16);
    o.i_gsolid = check(gv.geom_solid, "Solid", !d3, off);
    o.i_gshade = check(gv.geom_shading, "Shade  Outline", !solid3d, off);
    o.i_gfg = check(gv.geom_outline == 1, "fg", !solid3d, off);
    o.i_gbg = check(gv.geom_outline == 0, "bg", !solid3d, off);
    o.e_gnormals = row(13);
    o.i_gnormals = check(gv.geom_normals, "Normals");
    o.i_gbackface = check(gv.geom_backface, "Backface", !solid3d, off);
    o.e_gdraw = row(20);
    // Draw-only and its choices are greyed when the view is solid 3-D, the reverse of the shading
    // items.
    label("Draw only", solid3d, off);
    o.i_gstations = check(gv.geom_curve_mode == 2, "Stations", solid3d, off);
    o.i_gwaterlines = check(gv.geom_curve_mode == 3, "Waterlines", solid3d, off);
    gap_chars(2);
    // Mirroring is greyed when SYMINP is 0.
    o.i_gmirror = check(gv.geom_reflect == 2, "Mirror in Y=0", config::control_data().SYMINP == 0, off);
    o.e_gcolour = row(12);
    label("Color geometry by");
    // No colour choice shows as checked while plot_color is off, whatever geom_color_by holds.
    o.i_gcomponent = check(ps.plot_color && gv.geom_color_by == 1, "Component");
    o.i_gkctype = check(ps.plot_color && gv.geom_color_by == 2, "KCTYPE");
    o.i_gsame = check(ps.plot_color && gv.geom_color_by == 3, "same");
    o.e_gtext = row(20);
    label("Axis Text=");
    o.i_gtextheight = real_field(gv.geom_text_height);
    o.i_gtitle = check(ps.plot_title_mode == 1 || ps.plot_title_mode == 3, "Title");
    o.i_gfile = check(ps.plot_title_mode == 1 || ps.plot_title_mode == 2, "File");
    o.i_gmode = check(ps.plot_annotation, "Mode");
    separator();
    const int al = gv.geom_appendage_labels;
    o.e_gapp = row(16);
    o.i_gappendages = check(gv.geom_appendages, "Appendages");
    // geom_appendage_labels 2 numbers the appendages, 3 labels them, and 4 does both.
    o.i_gnumber = check(al == 2 || al == 4, "Number");
    o.i_glabel = check(al == 3 || al == 4, "Label s/c");
    o.i_gappsolid = check(gv.geom_appendage_fill, "Solid", !d3, off);
    o.i_gcg = check(gv.geom_mark_cg, "CG");
    const int pm = gv.geom_points_mode;
    const int nweight = outfile::output_header().NBMXT;
    const int nbca = config::control_data().NBCA;
    const int nbcy = modules::ycutloads_data().NBCY;
    o.e_gpts = row(16);
    // geom_points_mode 1 means weight, 2 X cut, 3 Y cut, 4 weight and X cut, 5 weight and Y cut.
    // Each is greyed when its count is zero, and Number is greyed only when all three counts are
    // zero.
    o.i_gweight = check(pm == 1 || pm == 4 || pm == 5, "Weight pts;", nweight == 0, off);
    o.i_gxcut = check(pm == 2 || pm == 4, "X cut load pts", nbca == 0, off);
    o.i_gycut = check(pm == 3 || pm == 5, "Y cut load pts", nbcy == 0, off);
    o.i_gptnumber = check(gv.geom_number_points == 1, "Number", nweight + nbca + nbcy == 0, off);
}

void foot(MenuIds::Options& o) {
    separator();
    o.e_foot = row(6);
    o.i_image = button("Write Image File");
    o.i_swap = button("Swap B/W");
    label(" Menu Font:");
    o.i_smaller = button("-");
    o.i_bigger = button("+");
    // The thicker separator closes the menu.
    separator(2);
}

}  // namespace

void InvokeOptionsMenu(int mode) {
    trace("InvokeOptionsMenu", mode);
    MenuIds& m = menu_ids();
    PlotState& ps = plot_state();
    // When to_build declines, the menu is recorded as closed and nothing is built.
    if (!to_build(m.m_omenu, mode)) {
        ps.options_menu_open = false;
        return;
    }
    // Old menu data is cleared before the new element numbers are stored in m.opt.
    clearMenuData(1);
    // The axis pairs and letters are set only on a mode-1 build. Later builds reuse them in
    // geometry_section.
    if (mode == 1) {
        m.geom_axis_pairs = {{{2, 3}, {1, 3}, {1, 2}}};
        m.geom_axis_letters = {'X', 'Y', 'Z'};
    }
    m.m_omenu = g::gksMenuInitEntry("Plot Options");
    // A failed init returns early, leaving options_menu_open as it was.
    if (m.m_omenu <= 0) return;
    ps.options_menu_open = true;
    head(m.opt);
    // Any module other than 1 to 3 gets only the head and the foot.
    switch (ps.change_module) {
    case 1: plot2d_section(m.opt); break;
    case 2: animation_section(m.opt); break;
    case 3: geometry_section(m.opt, m); break;
    default: break;
    }
    foot(m.opt);
    g::gksMenuSetAttribute(13, 1);
    g::gksMenuStart();
}

}  // namespace zeview::plots
