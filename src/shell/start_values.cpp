// start_values.cpp: StoreStartValues, the value every program-wide field has when the run
// begins, stored before the command-line options change any of them.
#include "analyses/analyses.hpp"
#include "outfile/outfile.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "shell/shell.hpp"
#include "records/stats.hpp"

namespace zeview::shell {

// The order of the groups matters in one place: AnimDefaults and GeomDefaults run before
// CheckGraphics, and the second block after it. closest_point and mark_measured_point are set
// false in both blocks, with the same value.
void StoreStartValues() {
    plots::PlotState& ps = plots::plot_state();
    outfile::OutputHeader& h = outfile::output_header();
    ShellFlags& flags = shell_flags();

    // Flow trace and the reader's default file name.
    ps.debug_flow = false;
    ps.trace_unit = 6;
    h.default_file_name.clear();

    // Output data and records: nothing is loaded.
    h.steps_announced = 0;
    stats::ReleaseRecords();
    h.step_increment = 1;
    ps.skip_begin_request = -1;
    ps.skip_end = 0;
    ps.trim_begin = 0;
    ps.trim_end = 0;
    ps.trim_abort = 200;
    ps.ensemble_selected = 0;
    ps.transient_skip_mode = 1;
    flags.do_eta = false;
    // About 57.29578, which is 180 divided by pi in single precision; with output_degrees false,
    // this value is not given to ANGOUT after a read.
    h.deg_per_rad = 180.0F / 3.1415927F;
    flags.output_degrees = false;

    // Output conventions.
    ps.conv_factor = {1.0F, 1.0F, 1.0F, 1.0F, 1.0F, 1.0F};
    // A blank delimiter selects the fixed-column layout of the tables, for example the labelled
    // "=" lines of the exceedance report; any other character gives delimiter-separated columns.
    ps.column_delimiter = ' ';

    // Module and 2-D plot state.
    ps.plot_history = false;
    ps.plot_trajectory = false;
    flags.initial_plot = 0;
    ps.iqnt = 0;
    ps.ncomp = 6;
    ps.icomp = 0;
    ps.ncurves_allocated = 0;
    ps.plot_incident_wave = 0;
    ps.stats_overlay = 0;
    ps.stats_location = 1;
    ps.plot_grid = false;
    ps.preserve_scale = false;
    ps.hull_outline = false;
    ps.hull_step_interval = 1000;
    ps.hull_size_factor = 1.0F;
    ps.mark_time = true;
    ps.plot_wave_separate_scale = true;
    ps.line_style = 0;
    ps.point_freq = 10;
    ps.zero_lines = 3;
    ps.plot_color = true;
    ps.number_curves = false;
    ps.show_quantity = true;
    ps.show_file = true;
    ps.show_axis_labels = true;
    ps.plot_annotation = false;
    ps.legend_label_style = 0;
    ps.plot_title_mode = 1;
    ps.plot_time_axis = true;
    ps.axis_xlen = 9.0F;
    ps.axis_ylen = 5.0F;
    ps.plot_min_aspect = 0.2F;
    ps.plot_max_aspect = 5.0F;
    ps.line_thickness = {0.0F, 0.0F, 0.0F};
    ps.title_height = 0.24F;
    ps.legend_height = 0.16F;
    ps.point_size = 2.0F;
    ps.zoom_first_corner = false;
    ps.measure_mode = 1;
    ps.closest_point = false;
    ps.mark_measured_point = false;
    ps.smooth_option = 0;
    ps.smooth_window = 11;

    // Histogram.
    plots::histogram_settings() = plots::HistogramSettings{};
    ps.plot_histogram = false;
    ps.hist_refresh = true;

    // Autocorrelation and the NDTF reference values.
    plots::autocorrelation_data() = plots::AutocorrelationData{};
    ps.plot_autocov = false;
    ps.autocov_refresh = true;
    plots::output_scale_factors().ndtf_length = 0.0F;
    plots::output_scale_factors().ndtf_beam = 0.0F;

    // Ensembles and confidence intervals.
    ps.plot_loaddist = false;
    ps.plot_confint = false;
    ps.confint_refresh = true;
    ps.ci_statistic = 2;
    // This probability is used by the confidence-interval file and the exceedance rate bounds
    // unless the dialogue asks for another.
    ps.confidence_level = 0.95F;
    ps.ci_nrec_many = 0;
    stats::ensemble_stats_data().comp_state.clear();
    ps.plot_ensm_autocorr = false;
    ps.ensm_autocorr_refresh = false;
    ps.independence_level = 0.05F;

    // Run mode and sensor view.
    plots::run_mode_state() = plots::RunModeState{};
    analyses::SensorViewSettings& sv = analyses::sensor_view_settings();
    sv.sensor_set = false;
    sv.earth_radius = -1.0;
    sv.max_visible_height = -1.0F;

    plots::AnimDefaults();
    plots::GeomDefaults();
    // The check sets graphics_available, which decides whether plots can be opened later in the
    // run.
    plots::CheckGraphics(flags.graphics_available);

    // The second block.
    flags.exit_requested = false;
    ps.plot_redraw = false;
    ps.plot_redraw2 = false;
    ps.closest_point = false;
    ps.mark_measured_point = false;
    ps.point_motion_option = 0;
    ps.missile_mode = 0;
    ps.point_xyz = {0.0F, 0.0F, 0.0F};
    ps.missile_coef = {0.0F, 0.0F, 0.0F, 0.0F};
    // These units match the ShellFlags defaults, so a program reset puts the script preprocessor
    // back on units 11 to 15 even if the run had changed them.
    flags.aux_unit = 11;
    flags.script_units = {12, 13, 14, 15};
    stats::record_list().match_words = {0, -1, -1, -1};
}

}  // namespace zeview::shell
