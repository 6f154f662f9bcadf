// plots.hpp: the program-wide state of the interactive graphics modules (PlotState and the
// settings groups of its modules), the output scale factors, and the start and end of the
// modules that the shell calls.
//
// Start values are those every run begins with; ProcessCommandLine stores them again
// before it looks at the options. Fields that only the modules themselves use come with
// those modules.
#pragma once
#ifndef ZEVIEW_SEES_PLOTSTATE
#error "plots.hpp belongs to zeview_plotstate, which this library does not link"
#endif

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "core/memory.hpp"

namespace zeview::plots {

// Steps skipped at either end of the statistics: two of them and a step count still
// sum within an int.
inline constexpr int MAX_SKIP_STEPS = 1000000000;

struct PlotState {
    // Module and event state.
    int change_module = 0;   // 0 console main menu, 1 2-D plot, 2 animation, 3 geometry view
    int module_request = 0;  // module asked for from inside the window; 0 none
    bool plot_redraw = false;
    bool plot_redraw2 = false;          // the second redraw flag
    bool options_menu_pending = false;  // open "Plot Options" with the next plot (-menu, -gui)
    bool options_menu_open = false;     // "Plot Options" is built and not found closed since
    int popup_shown = 0;                // pop-up of the plot window: 0 none, 1 requested
    std::array<float, 2> popup_pos{};   // where it was asked for, fractions of the window
    std::array<float, 2> zoom_corner{};  // first corner of a two-click zoom (graph units)
    bool zoom_first_corner = false;     // a two-click zoom is in progress
    bool debug_flow = false;            // -debug_flow: top-level routines trace their names
    int trace_unit = 6;

    // Selected quantity.
    int iqnt = 0;    // selected quantity 1..48; 0 none
    int ncomp = 6;   // its number of components
    int icomp = 0;   // selected component; 0 all
    int ncurves_allocated = 0;  // curves the plot-curve arrays are allocated for
    std::vector<bool> curve_on; // the curve is drawn; one per curve, sized by the reader
    bool limits_refit = false;  // fit the axis limits again at the next axis set-up
    bool axes_reset = false;
    bool axes_fit_size = false;  // fit the plot size to the aspect of the axes at the next frame
    bool plot_size_refresh = false;  // apply the requested axis lengths at the next axis set-up
    bool axes_zoomed = false;        // the axis window differs from the fitted one

    // Axis windows (minimum, tick step, maximum) in output units, and the plot-area size of
    // the frame in page units.
    std::array<float, 3> x_axis{};  // drawn by the next frame
    std::array<float, 3> y_axis{};
    std::array<float, 3> x_fit{};   // fitted to the plot data
    std::array<float, 3> y_fit{};
    int fitted_quantity = 0;        // what x_fit and y_fit were fitted to (34 the trajectory); 0 nothing
    float plot_width = 0.0F;
    float plot_height = 0.0F;
    bool second_axis_drawn = false;  // the frame put the incident wave on an axis of its own

    // Plot type of the 2-D module: one is true while it runs (ClearPlotType, then one).
    bool plot_trajectory = false;
    bool plot_autocov = false;
    bool plot_histogram = false;
    bool plot_loaddist = false;
    bool plot_ensm_autocorr = false;
    bool plot_confint = false;
    bool plot_history = false;

    // Statistics plots.
    bool hist_refresh = true;
    bool autocov_refresh = true;
    bool confint_refresh = true;
    bool ensm_autocorr_refresh = false;
    int ci_statistic = 2;          // 1 mean, 2 st.dev, 3 variance, 4 sig amp
    int ci_nrec_many = 0;          // records from which the many-record scheme is used
    std::array<float, 3> ci_x_axis{};  // limits of the confidence-interval plot
    std::array<float, 3> ci_y_axis{};
    float confidence_level = 0.95F;
    float independence_level = 0.05F;  // autocorrelation level of the dependence time

    // Display options of the 2-D plot.
    int plot_incident_wave = 0;    // incident wave overlaid on a time history; 0 none
    std::array<float, 3> y2_axis{};  // separate axis of that wave: minimum, step, maximum
    int stats_overlay = 0;         // 0 none, 1 1/3rd peaks, 2 1/10th, 3 StDev/Var/SSA, 4 Avg/Min/Max
    int stats_location = 1;        // 1 bottom, 2 below, 3 above
    bool plot_grid = false;
    bool preserve_scale = false;   // trajectory to true scale (MATCH_SCALES)
    bool hull_outline = false;     // hull waterline on the trajectory (SHOW_SHIP)
    int hull_step_interval = 1000;
    float hull_size_factor = 1.0F;
    bool mark_time = true;
    bool plot_wave_separate_scale = true;
    int line_style = 0;            // 0 lines, 1 lines and points, 2 points
    int point_freq = 10;
    int zero_lines = 3;            // 1 horizontal, 2 vertical, 3 both
    bool plot_color = true;
    bool number_curves = false;
    bool show_quantity = true;
    bool show_file = true;
    bool show_axis_labels = true;
    bool plot_annotation = false;  // "Mode, etc."
    int legend_label_style = 0;    // curve-label style of point motions
    bool legend_value_labels = false;  // descriptive curve labels of quantity 5
    int plot_title_mode = 1;
    bool plot_time_axis = true;    // abscissa in time, else in steps
    float axis_xlen = 9.0F;
    float axis_ylen = 5.0F;
    float plot_min_aspect = 0.2F;
    float plot_max_aspect = 5.0F;
    std::array<float, 3> line_thickness{};  // geometry, graphs, frame
    float title_height = 0.24F;
    float legend_height = 0.16F;
    float point_size = 2.0F;
    int measure_mode = 1;
    bool closest_point = false;
    bool mark_measured_point = false;
    int background_mode = 0;       // 1 swap black and white, 2 black, 3 white; applied once

    // Data settings.
    int smooth_option = 0;         // 0 none, 1 least-squares passes, 2 Fourier, 3 cubic window
    int smooth_window = 11;
    std::array<float, 6> conv_factor{1.0F, 1.0F, 1.0F, 1.0F, 1.0F, 1.0F};  // coordinate convention
    char column_delimiter = ' ';  // separator of statistics and history tables
    int trim_begin = 0;
    int trim_end = 0;
    int trim_abort = 200;          // steps trimmed from the end of an aborted run
    int skip_begin_request = -1;   // initial steps skipped in statistics; -1 the reader decides
    int skip_begin = 0;
    int skip_end = 0;
    int transient_skip_mode = 1;
    int ensemble_selected = 0;     // record or ensemble of the plots

    // Ship-fixed point and missile data.
    int point_motion_option = 0;
    int missile_mode = 0;
    std::array<float, 3> point_xyz{};
    std::array<float, 4> missile_coef{};
    bool point_motion_valid = false;  // the point's motion histories belong to the record

    // The measured point of the 2-D plot; closest_point snaps it to the nearest drawn point
    // and mark_measured_point shows it.
    bool measure_on_point = false;             // it is a drawn data point and gets a marker
    std::array<float, 2> measure_point{};      // graph units
    std::string measure_text;                  // "(x       ,y       )"
    int keep_axis_limits = 0;                  // 1: a quantity step keeps the axis limits

    // The typed dialogue of the plot window: 2 a plot-data file name; step 1 the name is
    // asked, 2 the answer to the overwrite question.
    int screen_io_option = 0;
    int screen_io_step = 0;
    std::string screen_io_file;                // the name typed, whole
    std::string screen_io_prompt;
    std::array<std::string, 2> screen_io_message;
    bool write_unformatted = false;            // plot-data files from the menu are unformatted
};

// Curve-selection memories: the curve_on choice per shape of quantity, kept while the
// user steps from quantity to quantity; as long as curve_on.
struct CurveMemories {
    std::vector<bool> curve_on_xcut;    // X-cut loads 13 to 18
    std::vector<bool> curve_on_ycut;    // Y-cut loads 19 to 24
    std::vector<bool> curve_on_six;     // six-component quantities, and 31 and 32
    std::vector<bool> curve_on_point3;  // quantity 27
    std::vector<bool> curve_on_point4;  // quantities 28 to 30
};

// Texts naming the selected quantity and its curves.
struct PlotLabels {
    std::string qnt_short;       // short name, up to 20 characters
    int qnt_short_len = 0;
    std::string qnt_title;       // up to 70 characters
    int qnt_title_len = 0;
    std::string qnt_title_comp;  // title with the selected component, up to 80 characters
    int qnt_title_comp_len = 0;
    std::string qnt_sublabel;    // cut-plane kind of a sectional load, up to 70 characters
    int qnt_sublabel_len = 0;
    std::vector<std::string> curve_labels;  // one per curve slot, 14 characters each
};

// A plot array: a fill of a long record takes a page fault per 2 MiB.
using PlotArray = std::vector<float, core::LargeUnsetAllocator<float>>;  // resize() leaves them unset

// Curves of the quantity being shown, in output units, and the work arrays of the
// autocorrelation. Each array is made when a plot first fills it, as large as that plot
// needs: the curves for the quantity's curve count (SizePlotCurves), the incident wave
// when it is overlaid, the autocorrelation's arrays by the autocorrelation.
struct PlotArrays {
    PlotArray plot_x;              // abscissa per point
    PlotArray plot_y;              // (point, curve), points varying fastest
    PlotArray plot_wave;           // incident wave at CG per point
    int plot_npts = 0;
    int plot_ncurves = 0;
    int plot_maxpts = 0;           // points per curve: the longest record read
    // Values from one curve's start in plot_y to the next: plot_maxpts, rounded up to whole
    // huge pages for long curves, so that filling one curve touches no page of another.
    std::size_t plot_stride = 0;
    // Per curve: it holds the values of the last fill. A history plot fills the curves it
    // draws alone; a curve switched on since then holds old values, or none.
    std::vector<bool> curve_filled;
    int filled_quantity = 0;  // the quantity of that fill (a table fills another one)
    std::vector<float> ac_sample_x;  // sampled abscissae of the autocorrelation
    std::vector<float> ac_sample_y;  // sampled values of the autocorrelation

    float& y(int point, int curve) {
        return plot_y[static_cast<std::size_t>(curve - 1) * plot_stride + static_cast<std::size_t>(point - 1)];
    }
    // The n values of curve k from its first point on.
    std::span<float> curve(int k, std::size_t n) {
        return std::span<float>(plot_y).subspan(static_cast<std::size_t>(k - 1) * plot_stride, n);
    }
    std::span<const float> curve(int k, std::size_t n) const {
        return std::span<const float>(plot_y).subspan(static_cast<std::size_t>(k - 1) * plot_stride, n);
    }
    bool filled(int k) const {
        return k >= 1 && k <= static_cast<int>(curve_filled.size()) && curve_filled[static_cast<std::size_t>(k - 1)];
    }
};

// The plottable records of an impulse-response file: entry k shows block |irf_index(k)|,
// its Froude-Krylov part when the index is negative.
struct IrfRecordNames {
    int irf_count = 0;
    std::vector<int> irf_index;
    std::vector<std::string> irf_names;  // up to 50 characters each
};

// Waterline of the hull in its own axes, drawn by the trajectory plot: segments
// (x1, y1, 0, x2, y2, 0), at most MAXWP0.
inline constexpr int MAXWP0 = 500;
struct WaterlineOutline {
    int traj_wl_nseg = 0;
    std::array<std::array<float, 6>, MAXWP0> traj_wl_seg{};
};

// Steps at which the trajectory plot draws the hull outline.
struct StepLists {
    std::vector<int, core::LargeUnsetAllocator<int>> hull_steps;  // the steps, hull_nsteps of them
    int hull_nsteps = 0;          // entries in use
};

struct HistogramSettings {
    int hist_data = 0;          // 0 signed, 1 absolute, 2 positive values
    int hist_sampling = 1;      // every n-th step
    int hist_nbuckets = 40;
    int hist_vscale = 0;        // 0 N/Ntot, 1 count
    int hist_distribution = 0;  // 0 none, 1 uniform, 2 normal, 3 Gramm-Charlier, 4 Rayleigh, 5 exp
    int hist_style = 2;         // 0 outline, 1 fill, 2 fill and outline
    int hist_count = 0;
    float hist_width = 8.0F;
    float hist_height = 7.0F;
    std::array<float, 3> hist_x_axis{};  // minimum, step, maximum; min >= max: fit to the data
    std::array<float, 3> hist_y_axis{};
    // Results of the last set-up: bucket range (kept until the x axis is fitted again),
    // limits L(0..nb), bar heights, raw counts, midpoints and fitted distribution per
    // bucket, moments of the counted values and the exponential's rate.
    std::array<float, 2> hist_range{};
    std::array<float, 41> hist_limits{};
    std::array<float, 40> hist_values{};
    std::array<float, 40> hist_raw_counts{};
    std::array<float, 40> hist_mid{};
    std::array<float, 40> hist_theory{};
    int hist_ntheory = 0;
    float hist_mean = 0.0F, hist_skew = 0.0F, hist_excess = 0.0F;
    double hist_variance = 0.0;  // as computed: the table refuses one single precision does not hold
    float hist_lambda = 0.0F;
};

struct AutocorrelationData {
    int autocov_sampling = 1;
    bool autocov_normalize = false;   // "Normalize by variance"
    std::array<float, 3> ac_x_axis{};
    std::array<std::array<float, 3>, 2> ac_y_axis{};  // autocovariance, autocorrelation
    // The last set-up: lags, values per kind (0 autocovariance, 1 autocorrelation) and the
    // local extremes with a positive value (upper) and the others (lower), per kind.
    int ac_nlag = 0;
    std::vector<float> ac_lag;
    std::array<std::vector<float>, 2> ac_values;
    // The autocovariance as computed, in double (ac_values[0] holds it in single precision):
    // a table refuses a value single precision does not hold.
    std::vector<double> ac_cov;
    std::array<std::vector<std::array<float, 2>>, 2> ac_env_upper;
    std::array<std::vector<std::array<float, 2>>, 2> ac_env_lower;
};

// The points of the last sectional load distribution drawn, kept for the 2-D mouse: X of
// each X cut in output length units, the load shown at each cut, and the statistic curves
// over the cuts (mean, upper, lower).
struct DrawnPoints {
    std::vector<float> loaddist_x;
    std::vector<float> loaddist_y;
    std::array<std::vector<float>, 3> loaddist_stats;
};

struct RunModeState {
    int run_ticks = 0;
    int run_step = 1;
    bool run_active = false;
    bool run_write_images = false;
    bool write_images_option = false;
    bool sync_option = true;
    bool run_sync = true;
    float sync_factor = 1.0F;
    double sync_wall_start = 0.0;   // monotonic clock (seconds) when the synchronised run (re)started
    float sync_time_offset = 0.0F;  // output time of the step it (re)started at
    bool anim_step_changed = false;  // the shown step changed since the animation drew it
};

struct AnimOptions {
    float anim_view_radius = 2.0F;
    float anim_azimuth = 90.0F;
    float anim_elevation = 0.0F;
    float anim_aperture = 40.0F;
    float anim_rotate_step = 5.0F;
    float anim_ambient = 0.25F;
    float anim_opacity = 1.0F;
    float anim_grid_size = 0.0F;
    bool anim_ortho = false;
    bool anim_solid_hull = true;
    bool anim_solid_sea = false;
    bool anim_shading = true;
    bool anim_rudders = true;
    bool anim_track = false;
    bool anim_mark_point = false;
    // Time span of a scrolling overlay graph; 0 or less: the animation's entry chooses it
    // from the length of the run.
    float anim_scroll_time = 0.0F;
    // What the renderer has to rebuild before its next frame (the step change is
    // RunModeState's).
    bool anim_view_changed = false;
    bool anim_hull_dirty = false;
    bool anim_sea_dirty = false;
    bool anim_grid_changed = false;
    std::array<float, 3> anim_view_center{};  // shift from the point that follows the ship
    std::array<float, 3> anim_mark_pos{};     // marked ship-fixed point, ship frame from the CG
    std::array<float, 16> anim_ship_matrix{}; // pose at the drawn step, column order
};

inline constexpr int anim_hull_list = 1;  // display lists of the animation
inline constexpr int anim_sea_list = 2;

// The four small time-history graphs over the animation, slot k at index k-1.
struct AnimOverlays {
    std::array<bool, 4> anim_overlay_on{};
    std::array<int, 4> anim_overlay_qnt{1, 1, 1, 25};
    std::array<int, 4> anim_overlay_crv{3, 4, 5, 1};
    std::array<int, 4> anim_overlay_color{2, 2, 2, 4};
    std::array<bool, 4> anim_overlay_scroll{};
    std::array<bool, 4> anim_overlay_blank{};
    std::array<bool, 4> anim_overlay_value{};
    std::array<bool, 4> anim_overlay_mark{};
    std::array<bool, 4> anim_overlay_tbar{true, true, true, true};
    // What the entry prepares for each graph and where it is drawn (overlay units).
    std::array<int, 4> anim_overlay_npts{};
    std::array<std::array<float, 2>, 4> anim_overlay_pos{{{0.2F, -0.9F}, {0.2F, -0.6F}, {0.2F, 0.5F}, {-0.8F, -0.9F}}};
    std::array<std::array<float, 2>, 4> anim_overlay_size{{{0.7F, 0.25F}, {0.7F, 0.25F}, {0.7F, 0.25F}, {0.7F, 0.25F}}};
    std::array<std::array<float, 4>, 4> anim_overlay_limits{};  // xmin, ymin, xmax, ymax
    std::array<std::string, 4> anim_overlay_label;
    std::vector<float> anim_overlay_x;  // (point, slot), points fastest
    std::vector<float> anim_overlay_y;
    int anim_overlay_alloc = 0;
    float anim_overlay_thickness = 0.0F;
    float anim_overlay_frame_thick = 1.0F;
};

// The animation's pop-up as last laid out; anim_popup_line -1 before the first layout.
struct AnimPopupState {
    float cell_h = 0.0F, cell_w = 0.0F;
    int lines = 0;
    int width = 0, height = 0;
    double right = 1.0, top = 1.0;
    float box_h = 0.0F, box_w = 0.0F;
    float corner_x = 0.0F, corner_y = 0.0F;
    int anim_popup_line = -1;
};

// What the animation converts once per entry (hull relative to the CG) and per step (the
// free surface), in the earth frame with z up, non-dimensional.
inline constexpr int kSeaNx = 61;  // points along x
inline constexpr int kSeaNy = 41;  // rows along y
struct AnimScene {
    std::vector<std::array<float, 3>> mesh_nodes;    // mesh nodes less the CG of ship 1
    std::vector<std::array<float, 3>> mesh_normals;  // one per element
    int ncomp = 0;                                   // drawn components, at most 100
    std::vector<int> KSTA, KWL;
    std::vector<std::vector<std::array<float, 3>>> comp_points;   // (i, j), i fastest
    std::vector<std::vector<std::array<float, 3>>> comp_normals;
    int sea_nx = kSeaNx, sea_ny = kSeaNy;           // grid points along x and y
    std::vector<std::array<float, 3>> sea_grid;      // AnimSeaGrid, rows one after the other
    std::vector<std::array<float, 3>> sea_surface;   // x, y, elevation at the drawn step
    std::vector<std::array<float, 3>> sea_normals;
};

struct GeomViewState {
    bool geom_view_3d = false;  // 2-D view at start
    int geom_view_axis = 1;
    int geom_axis_option = 1;      // 2-D: 1 none, 2 both lines, 3 v = 0 only, 4 h = 0 only; 3-D: 1 none, 2 box, 3 lines, 4 numbered
    int geom_curve_mode = 1;       // 1 stations and waterlines, 2 stations, 3 waterlines
    int geom_mark_points = 0;      // 1 markers on the curves, -1 markers only
    int geom_points_mode = 0;      // 0 none, 1 weight, 2 X-cut, 3 Y-cut, 4 weight and X-cut, 5 weight and Y-cut
    int geom_number_points = 1;
    int geom_appendage_labels = 1; // 1 none, 2 numbers, 3 labels, 4 both
    bool geom_appendage_fill = false;
    int geom_reflect = 1;          // 2: mirrored in Y=0 too
    int geom_color_by = 1;         // 1 component, 2 component type, 3 one colour
    bool geom_normals = false;
    bool geom_appendages = false;
    bool geom_mark_cg = false;
    bool geom_limit_aspect = true;
    float geom_symbol_size = 2.0F;
    float geom_text_height = 0.2F;
    // Per coordinate X, Y, Z: minimum, tick step and maximum of the 2-D axis that shows it.
    std::array<std::array<float, 3>, 3> geom_axis_limits{};
    int geom_outline = 1;          // outline colour of solid panels: 1 foreground, 0 background, < 0 none
    bool geom_ortho = true;
    bool geom_solid = false;
    bool geom_backface = false;
    bool geom_shading = true;
    std::array<float, 3> geom_view_center{};
    float geom_view_radius = 2.0F;
    float geom_azimuth = 90.0F;
    float geom_elevation = 0.0F;
    float geom_view_angle = 20.0F;
    bool geom_fit_pending = true;  // the 2-D view fits its limits before it draws
    // The rest of the views' state (keys and the renderers change it).
    int geom_surface = 0;            // 0 all, 1..NCOMP0 one component, NCOMP0 + 1 the mesh
    int geom_nsurf = 0;              // surfaces of the run (components, and the mesh)
    int geom_ncolors = 14;
    bool geom_normals_note = true;
    bool geom_fit3d_pending = true;
    float geom_max_width = 9.5F;
    float geom_max_height = 7.0F;
    float geom_min_aspect = 0.2F;
    float geom_max_aspect = 5.0F;
    std::array<float, 2> geom_aspect_bounds{};
    int geom_haxis = 2;
    int geom_vaxis = 3;
    std::array<float, 6> geom_plot_extent{};  // min, max of X, Y, Z (output units)
    bool geom_zbuffer_wire = false;
    bool geom_backface_note = true;
    float geom_rotate_step = 5.0F;
    bool kg3d_frame_open = false;    // the first 3-D frame was started
    // The measured point of the geometry view (output units, three coordinates) and its text.
    bool measure_shown = false;
    bool measure_on_point = false;
    bool measure_nearest = false;
    std::array<float, 3> measure_point{};
    std::string measure_text;
};

// Factors from the stored non-dimensional values to output units:
// qnt_scale[kind-1][slot-1], kinds 1 position, 2 velocity, 3 manoeuvring, 4 acceleration,
// 5 force and moment, 6 transient added mass, 7 impulse response, 8 point motion.
// qnt_wide holds the same factors computed in double, for the tables that compute what they
// write in double where qnt_scale does not hold a factor as a normal number (wide()).
struct OutputScaleFactors {
    float time_scale = 0.0F;
    std::array<std::array<float, 8>, 8> qnt_scale{};
    std::array<std::array<double, 8>, 8> qnt_wide{};
    double wide(std::size_t kind, std::size_t slot) const {
        const float f = qnt_scale[kind][slot];
        return std::isnormal(f) ? f : qnt_wide[kind][slot];
    }
    float ndtf_length = 0.0F;  // NDTF reference length; 0: the ship's own
    float ndtf_beam = 0.0F;    // NDTF reference beam; 0: the ship's own
};

// The steps START, START + INC, ... up to END, closed with END when the step after the
// last one passes it by at most INC / 2; START alone when START >= END. INC >= 1.
std::vector<int> MakeStepList(int start, int end, int inc);
// The steps typed on the console (by index, FIRST to LAST, ended by 0), sorted; empty on
// QUIT.
std::vector<int> SelectPlotSteps(int first, int last);
// The local extremes of the curve (X, Y) at its inner points, split into positive ones
// (UP) and the others (DOWN), as (x, y) pairs; none for fewer than three points.
void SplitPeaks(std::span<const float> x, std::span<const float> y, std::vector<std::array<float, 2>>& up,
                std::vector<std::array<float, 2>>& down);
// Y at X in the table of (x, y) pairs, x ascending, linear between the pairs; the end
// ordinates outside the table.
float TableSearch(std::span<const std::array<float, 2>> table, float x);

// Clears the seven plot-type flags; the caller then sets one.
void ClearPlotType();
// Curve k is drawn in a history plot: it is component icomp, or icomp is 0 and the curve
// is switched on.
bool CurveShown(const PlotState& ps, int k);

PlotState& plot_state();
HistogramSettings& histogram_settings();
AutocorrelationData& autocorrelation_data();
RunModeState& run_mode_state();
AnimOptions& anim_options();
AnimOverlays& anim_overlays();
AnimScene& anim_scene();
AnimPopupState& anim_popup_state();
GeomViewState& geom_view_state();
OutputScaleFactors& output_scale_factors();
CurveMemories& curve_memories();
PlotLabels& plot_labels();
PlotArrays& plot_arrays();
// The plot arrays for records of up to `points` points, made when a plot fills them: the
// arrays held are released now, the points drawn are none, plot_maxpts is `points`. A
// `fresh` set (after a read) has no curves; otherwise they grow for a longer record.
void SizePlotArrays(int points, bool fresh);
// Room in the plot arrays for `points` points (plot_maxpts grows to them) of `curves`
// curves of plot_maxpts points each, plot_stride apart. They never shrink; when they grow,
// what they held is gone (the caller fills them). Memory that cannot be had ends the run,
// with the allocation error, or the re-allocation error when they grow for a longer record.
void SizePlotCurves(int points, int curves);
// Bytes the plot arrays hold.
std::size_t plot_arrays_bytes();
IrfRecordNames& irf_record_names();
WaterlineOutline& waterline_outline();
StepLists& step_lists();
// The in-window menus of the application: the id of each open menu (0 when it is not open),
// the element and item numbers of its last build (0 when not in it), and the values a
// sub-menu edits until it is closed.
struct MenuIds {
    int m_omenu = 0, m_msgwin = 0, m_sfmenu = 0, m_qntmenu = 0, m_ptmenu = 0, m_colmenu = 0, m_csmenu = 0, m_tsmenu = 0;
    // "Plot Options": element numbers (e_) and item numbers (i_) by what they show.
    struct Options {
        int e_head1 = 0, i_history = 0, i_animation = 0, i_trajectory = 0, i_loaddist = 0, i_geometry = 0;
        int e_head2 = 0, i_histogram = 0, i_autocov = 0, i_autocorr = 0, i_confint = 0;
        int e_head3 = 0, i_selection = 0, i_timestep = 0, i_text = 0;
        int e_foot = 0, i_image = 0, i_swap = 0, i_smaller = 0, i_bigger = 0;
        // 2-D plot section.
        int e_horz = 0, e_vert = 0, i_min = 0, i_step = 0, i_max = 0;
        int e_fit = 0, i_fit = 0, i_fitx = 0, i_fity = 0, i_keepzoom = 0, i_undozoom = 0;
        int e_keep = 0, e_preserve = 0;
        int e_lengths = 0, i_xlen = 0, i_ylen = 0, i_vzero = 0, i_hzero = 0, i_grid = 0;
        int e_style = 0, i_line = 0, i_linepts = 0, i_points = 0, i_freq = 0;
        int e_vscale = 0, i_nntot = 0, i_n = 0;
        int e_hstyle = 0, i_outline = 0, i_fill = 0, i_filloutline = 0;
        int e_thick = 0, i_thick = 0, i_color = 0;
        int e_text = 0, i_quantity = 0, i_file = 0, i_axislabels = 0, i_mode = 0;
        int e_number = 0, i_number = 0;
        int e_sizes = 0, i_titles = 0, i_legend = 0, i_psize = 0;
        int e_cinrec = 0, i_cinrec = 0;
        int e_hdata = 0, i_signed = 0, i_absolute = 0, i_positive = 0;
        int e_hsampling = 0, i_hsampling = 0;
        int e_hull1 = 0, i_hull = 0, i_hullstep = 0, e_hull2 = 0, i_hullsize = 0, i_marktime = 0;
        int e_dist1 = 0, e_dist2 = 0;
        std::array<int, 6> i_dist{};
        int e_normalize = 0, e_acsampling = 0, i_acsampling = 0, e_cutoff = 0, i_cutoff = 0;
        int e_stats1 = 0, e_stats2 = 0, e_stats3 = 0;
        std::array<int, 5> i_stats{};
        std::array<int, 3> i_location{};
        int e_skip = 0, i_skipbeg = 0, i_skipend = 0;
        int e_trim = 0, i_trimbeg = 0, i_trimend = 0;
        int e_measure = 0, i_closest = 0, i_clear = 0;
        int e_write = 0, i_write = 0, i_unformatted = 0;
        // Animation section.
        int e_hull = 0, i_hsolid = 0, i_hwire = 0, i_rudders = 0, i_track = 0;
        int e_sea = 0, i_ssolid = 0, i_swire = 0, i_opacity = 0, i_opacity_arrows = 0, i_grid_size = 0, i_grid_arrows = 0;
        int e_shading = 0, i_shading = 0, i_ambient = 0, i_ambient_arrows = 0;
        int e_view = 0, i_radius = 0, i_radius_arrows = 0, i_azim = 0, i_azim_arrows = 0, i_elev = 0, i_elev_arrows = 0;
        int e_persp = 0, i_persp = 0, i_aperture = 0;
        int e_show = 0, i_title = 0, i_time = 0;
        int e_athick = 0, i_geomthick = 0, i_geomthick_arrows = 0, i_graphthick = 0, i_graphthick_arrows = 0, i_frame = 0;
        std::array<int, 4> e_graph1{}, e_graph2{};
        int i_gon = 0, i_gqnt = 0, i_gcrv = 0, i_gscroll = 0, i_gblank = 0, i_gvalue = 0, i_gmark = 0, i_gtbar = 0, i_gcolour = 0;
        int e_scroll = 0, i_scroll = 0, i_scroll_arrows = 0;
        int e_point = 0, i_change = 0, e_markpoint = 0;
        // Geometry-view section.
        int e_gtype = 0, i_xy = 0, i_xz = 0, i_yz = 0, i_3d = 0;
        int e_glim_h = 0, e_glim_v = 0, i_gmin = 0, i_gstep = 0, i_gmax = 0;
        int e_gfit = 0, i_gfit = 0, i_gundo = 0, i_gkeep = 0, e_aspect = 0;
        int e_g3d1 = 0, i_gradius = 0, i_gazim = 0, i_gelev = 0;
        int e_gcenter = 0, i_gcx = 0, i_gcy = 0, i_gcz = 0;
        int e_g3dfit = 0, i_g3dfit = 0, i_gpersp = 0, i_gwidth = 0;
        int e_gaxes = 0, i_ga1 = 0, i_ga2 = 0, i_ga3 = 0, i_ga4 = 0;
        int e_gthick = 0, i_gthick = 0, i_gthicker = 0, i_gmarkpts = 0, i_gmarkonly = 0, i_gsymsize = 0;
        int e_gsolid = 0, i_gsolid = 0, i_gshade = 0, i_gfg = 0, i_gbg = 0;
        int e_gnormals = 0, i_gnormals = 0, i_gbackface = 0;
        int e_gdraw = 0, i_gstations = 0, i_gwaterlines = 0, i_gmirror = 0;
        int e_gcolour = 0, i_gcomponent = 0, i_gkctype = 0, i_gsame = 0;
        int e_gtext = 0, i_gtextheight = 0, i_gtitle = 0, i_gfile = 0, i_gmode = 0;
        int e_gapp = 0, i_gappendages = 0, i_gnumber = 0, i_glabel = 0, i_gappsolid = 0, i_gcg = 0;
        int e_gpts = 0, i_gweight = 0, i_gxcut = 0, i_gycut = 0, i_gptnumber = 0;
    } opt;
    std::array<std::array<int, 2>, 3> geom_axis_pairs{};  // coordinates on the horizontal and vertical axis per view axis
    std::array<char, 3> geom_axis_letters{};
    // "Time Step".
    int m_tsrunbar = 0, m_tsrow1 = 0, m_tsstep = 0, m_tstime = 0, m_tsrow2 = 0, m_tstrimbeg = 0, m_tstrimend = 0;
    int m_tsrow3 = 0, m_tssync = 0, m_tssyncfac = 0, m_tsminus = 0, m_tsplus = 0, m_tsrow4 = 0, m_tswrite = 0;
    // "Curve Selection" and the quantity list it shares with the quantity sub-menu.
    int m_qntlist = 0, m_keepsc1 = 0, m_csptrow = 0, m_cscoefrow = 0, m_cscurves = 0, m_cswaverow = 0, m_cswave = 0,
        m_cssepscale = 0, m_csrecord = 0, m_csstat = 0;
    int m_nqnt = 0, m_qntsel = 0;
    std::array<int, 48> m_qntidx{};
    // Sub-menus and what they edit.
    int m_qntslot = 0, m_qntval = 0, m_colslot = 0, m_colval = 0, m_collist = 0;
    int m_ptrow = 0, m_coefrow = 0, m_ptx = 0, m_pty = 0, m_ptz = 0, m_a0 = 0, m_a1 = 0, m_a2 = 0, m_a3 = 0;
    std::array<float, 3> m_ptval{};
    std::array<float, 4> m_coefval{};
    std::array<std::string, 2> menu_message{};  // the two lines of the message window
    std::string m_datafile;                     // name of the last plot-data file from the menu
};
MenuIds& menu_ids();

DrawnPoints& drawn_points();
// Brings every settings group above back to its start value.
void reset_state();

}  // namespace zeview::plots
