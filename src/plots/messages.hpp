// messages.hpp: the console messages of the plot modules, as formats for core::write.
#pragma once
#ifndef ZEVIEW_SEES_PLOTS
#error "messages.hpp belongs to zeview_plots, which this library does not link"
#endif

#include <array>
#include <string_view>

#include "core/error_text.hpp"

namespace zeview::plots::msg {

inline constexpr std::string_view HELP_HINT = " Hit the 'h' key for HELP, Alt-o for Options menu";
inline constexpr std::string_view CHANGE_MODULE = "('change_module=',i5)";
inline constexpr std::string_view TRACE_TOP_RENDER = "(a,2i5)";
inline constexpr core::ErrorText OVERLAY_PUNTED{
    "ERROR - Too many steps skipped or trimmed - overlay statistics punted"};
inline constexpr std::string_view BAD_OVERLAY = "('Logic error in ZEVIEW : show_stats=',i5)";
// A frame with no plot type leaves the plot (back to the console) instead of ending the run.
inline constexpr core::ErrorText NO_PLOT_TYPE_TITLES{"LOGIC ERROR #1 in ZEVIEWRender()"};
inline constexpr core::ErrorText NO_PLOT_TYPE{"LOGIC ERROR #2 in ZEVIEWRender()"};
inline constexpr core::ErrorText INVALID_ITASK{"LOGIC ERROR - invalid itask in qntmenu"};

// Keys, mouse and typed dialogue of the 2-D plot.
inline constexpr core::ErrorText CHANGE_QUANTITY_NO_CUTS{"LOGIC ERROR in ChangeQuantity"};
inline constexpr std::string_view ZOOM_ABORTED = " Zoom aborted";
inline constexpr std::string_view ZOOM_TOO_SMALL = "Zoom aperture too small - re-select 2nd point";
inline constexpr std::string_view NO_CLOSEST_POINT_TYPE = "Logic ERROR in FindClosestDrawnPoint()";
// The factor in SYNC_FIELD where that holds it, else in a form that does (core::held_text).
inline constexpr std::string_view SYNC_FACTOR = "('Time sync factor=',a)";
inline constexpr std::string_view SYNC_FIELD = "(f10.5)";
inline constexpr std::string_view SYNC_ON = "Time sync now ON";
inline constexpr std::string_view SYNC_OFF = "Time sync now OFF";
inline constexpr std::string_view USE_OPTIONS_MENU = "Use Options Menu (alt-o) to select plot type";
inline constexpr std::string_view SMOOTH_OFF = "Data smoothing: OFF";
inline constexpr std::string_view SMOOTH_LSQ = "Data smoothing: Local least-squares fits";
// The window in SMOOTH_WINDOW_FIELD where that holds it, else whole (core::held_count).
inline constexpr std::string_view SMOOTH_CUBIC =
    "('Data smoothing: Cubic polynomial fit to specified window (currently',a,' time steps)')";
inline constexpr std::string_view SMOOTH_WINDOW_FIELD = "(i4)";
inline constexpr std::string_view SCREEN_IO_OPTION = "(' TopScreenInput Logic error : screen_io_option=',i5)";
inline constexpr std::string_view SCREEN_IO_STEP = "(' TopScreenInput Logic error : screen_io_step=',i5)";
inline constexpr std::string_view RETURN_TO_ABORT = "(RETURN to abort) => ";
inline constexpr std::string_view OUTPUT_ABORT = "File output abort - re-specify";
inline constexpr core::ErrorText OPEN_FAILED{"ERROR opening output data file"};
inline constexpr core::ErrorText NAME_TOO_LONG{"ERR??? - Output data file name too long: not written"};
// A writer that did not write the whole file says so (the file it created is removed).
inline constexpr core::ErrorText WRITE_FAILED{"ERROR writing output data file"};

// The console sub-menu of the quantities.
inline constexpr std::string_view INDEX_OUT_OF_RANGE = "Index out of range - re-enter";
inline constexpr std::string_view POINT_PROMPT = "Enter point coordinates in the INPUT coordinate system:";
inline constexpr std::string_view MISSILE_PROMPT = "Enter missile data coefficients";
inline constexpr std::string_view HIST_ENS_OR_REC = "Create histogram from current Record or Ensemble of all records?";
inline constexpr std::array<std::string_view, 4> HIST_DATA_LINES{
    "Select data to use for histogram:", " 0 - Use signed values", " 1 - Use absolute values",
    " 2 - Use positive values"};
inline constexpr std::array<std::string_view, 2> HIST_SAMPLING_LINES{
    "The data sampling rate defines the frequency of points used in",
    "constructing the histogram (1=every point, 2=every other point, etc.)"};
inline constexpr std::array<std::string_view, 7> HIST_OVERLAY_LINES{
    "Theoretical distribution overlay options:", " 0 - no overlay", " 1 - uniform distribution",
    " 2 - Normal (Gaussian) distribution", " 3 - Gramm-Charlier distribution", " 4 - Rayleigh (Y>=0.0)",
    " 5 - Exponential (Y>=0.0)"};
inline constexpr std::array<std::string_view, 6> CI_STATISTIC_LINES{
    "Select statistic to plot:", " 1 - Mean", " 2 - Standard deviation", " 3 - Variance", " 4 - Significant amplitude",
    "NOTE: use {} or Selection Menu (Alt-s) to change statistic in plot"};
inline constexpr std::array<const char*, 4> UPCROSSING_OPTIONS{
    " 1 - Upcrossing statistics", " 2 - Exceedance rate", " 3 - Exceedance rate (by block)",
    " 4 - Select different quantity"};

// The autocorrelation set-up and the statistics plots.
inline constexpr core::ErrorText AC_ERR495{"ERR495 - Too many steps skipped or trimmed in autocorrelation setup"};
inline constexpr core::ErrorText AC_ERR493{"ERR493 - Error allocated data for autocorrelation"};
inline constexpr core::ErrorText CI_FAILED{"ERR??? - The ensemble statistics of the confidence-interval plot failed"};
// A plot of values single precision cannot hold: "ERR??? - " + what + " (" + value + ")" +
// NOT_HELD + where, or for an axis whose span it cannot hold "ERR??? - The " + axis +
// AXIS_NOT_HELD + its ends; then NOT_HELD_WHY.
inline constexpr std::string_view NOT_HELD = " is beyond the largest single-precision number";
inline constexpr std::string_view AXIS_NOT_HELD = " axis would span more than the largest single-precision number:";
inline constexpr std::string_view NOT_HELD_WHY =
    "          in the output units (see the output scale factors); no plot drawn";
}  // namespace zeview::plots::msg
