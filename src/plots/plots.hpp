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
#include <span>
#include <string>
#include <vector>

namespace zeview::plots {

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

// Curves of the quantity being shown, in output units, and the work arrays of the
// autocorrelation; sized by the reader for every step read.
struct PlotArrays {
    std::vector<float> plot_x;     // abscissa per point
    std::vector<float> plot_y;     // (point, curve), points varying fastest
    std::vector<float> plot_wave;  // incident wave at CG per point
    int plot_npts = 0;
    int plot_ncurves = 0;
    int plot_maxpts = 0;           // points plot_y has room for per curve
    std::vector<float> ac_sample_x;  // sampled abscissae of the autocorrelation
    std::vector<float> ac_sample_y;  // sampled values of the autocorrelation

    float& y(int point, int curve) {
        return plot_y[static_cast<std::size_t>(curve - 1) * static_cast<std::size_t>(plot_maxpts) +
                      static_cast<std::size_t>(point - 1)];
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
    std::vector<int> hull_steps;  // room for every step read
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
    bool hist_ensemble = false; // built over all records of the ensemble
    float hist_width = 8.0F;
    float hist_height = 7.0F;
    std::array<float, 3> hist_x_axis{};  // minimum, step, maximum; min >= max: fit to the data
    std::array<float, 3> hist_y_axis{};
};

struct AutocorrelationData {
    int autocov_sampling = 1;
    bool autocov_normalize = false;   // "Normalize by variance"
    std::array<float, 3> ac_x_axis{};
    std::array<std::array<float, 3>, 2> ac_y_axis{};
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
    // Projection, solids, shading and what is drawn.
    bool anim_ortho = false;
    bool anim_solid_hull = true;
    bool anim_solid_sea = false;
    bool anim_shading = true;
    bool anim_rudders = true;
    bool anim_track = false;
    bool anim_mark_point = false;
    std::array<float, 3> anim_view_center{};  // shift from the point that follows the ship
    std::array<float, 3> anim_mark_pos{};     // marked ship-fixed point, ship frame from the CG
    std::array<float, 16> anim_ship_matrix{}; // pose at the drawn step, column order
    float anim_scroll_time = 0.0F;            // width of a scrolling graph's time window
    // What the next frame must recompute (the step change is RunModeState's).
    bool anim_view_changed = false;
    bool anim_hull_dirty = false;
    bool anim_sea_dirty = false;
    bool anim_grid_changed = false;
};

inline constexpr int anim_hull_list = 1;  // display lists of the animation
inline constexpr int anim_sea_list = 2;

// The four time-history graphs over the animation; slot k is index k - 1.
struct AnimOverlays {
    std::array<bool, 4> anim_overlay_on{};
    std::array<bool, 4> anim_overlay_scroll{};
    std::array<bool, 4> anim_overlay_blank{};
    std::array<bool, 4> anim_overlay_value{};
    std::array<bool, 4> anim_overlay_mark{};
    std::array<bool, 4> anim_overlay_tbar{true, true, true, true};
    std::array<int, 4> anim_overlay_qnt{1, 1, 1, 25};
    std::array<int, 4> anim_overlay_crv{3, 4, 5, 1};
    std::array<int, 4> anim_overlay_color{2, 2, 2, 4};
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
    // What the views show and how (keys and the options menu change them).
    int geom_axis_option = 1;        // 1 none, 2 both lines / box, 3 horizontal / axis lines, 4 vertical / numbers
    int geom_curve_mode = 1;         // 1 stations and waterlines, 2 stations, 3 waterlines
    int geom_surface = 0;            // 0 all, 1..NCOMP0 one component, NCOMP0 + 1 the mesh
    int geom_nsurf = 0;              // surfaces of the run (components, and the mesh)
    int geom_mark_points = 0;        // 1: a marker at every point
    int geom_points_mode = 0;        // weight and load point display, 0..5
    int geom_number_points = 1;      // 1: the shown points carry their index
    int geom_appendage_labels = 1;   // 1 none, 2 names, 3 arrow letters, 4 both
    bool geom_appendage_fill = false;
    int geom_reflect = 1;            // 2: also the mirror image in Y = 0
    int geom_ncolors = 14;
    int geom_color_by = 1;           // 1 component index, 2 component type, other one pen
    bool geom_normals = false;
    bool geom_normals_note = true;
    bool geom_appendages = false;
    bool geom_mark_cg = false;
    bool geom_fit_pending = true;
    bool geom_fit3d_pending = true;
    bool geom_limit_aspect = true;
    float geom_symbol_size = 2.0F;
    float geom_text_height = 0.2F;
    float geom_max_width = 9.5F;
    float geom_max_height = 7.0F;
    float geom_min_aspect = 0.2F;
    float geom_max_aspect = 5.0F;
    std::array<float, 2> geom_aspect_bounds{};
    int geom_haxis = 2;
    int geom_vaxis = 3;
    std::array<float, 6> geom_plot_extent{};                  // min, max of X, Y, Z (output units)
    std::array<std::array<float, 3>, 3> geom_axis_limits{};  // per X, Y, Z: minimum, step, maximum
    int geom_outline = 1;
    bool geom_ortho = true;
    bool geom_zbuffer_wire = false;
    bool geom_solid = false;
    bool geom_backface = false;
    bool geom_backface_note = true;
    bool geom_shading = true;
    std::array<float, 3> geom_view_center{};
    float geom_view_radius = 2.0F;
    float geom_azimuth = 90.0F;
    float geom_elevation = 0.0F;
    float geom_view_angle = 20.0F;
    float geom_rotate_step = 5.0F;
    bool kg3d_frame_open = false;    // the first 3-D frame was started
    // The measured point of the geometry view (output units) and its text.
    bool measure_shown = false;
    bool measure_on_point = false;
    bool measure_nearest = false;
    std::array<float, 3> measure_point{};
    std::string measure_text;
};

// Factors from the stored non-dimensional values to output units:
// qnt_scale[kind-1][slot-1], kinds 1 position, 2 velocity, 3 manoeuvring, 4 acceleration,
// 5 force and moment, 6 transient added mass, 7 impulse response, 8 point motion.
struct OutputScaleFactors {
    float time_scale = 0.0F;
    std::array<std::array<float, 8>, 8> qnt_scale{};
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
IrfRecordNames& irf_record_names();
WaterlineOutline& waterline_outline();
StepLists& step_lists();
// Brings every settings group above back to its start value.
void reset_state();

}  // namespace zeview::plots
