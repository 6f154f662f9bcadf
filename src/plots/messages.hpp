// messages.hpp: the console messages of the plot modules, as formats for core::write.
#pragma once
#ifndef ZEVIEW_SEES_PLOTS
#error "messages.hpp belongs to zeview_plots, which this library does not link"
#endif

#include <string_view>

namespace zeview::plots::msg {

inline constexpr std::string_view HELP_HINT = " Hit the 'h' key for HELP, Alt-o for Options menu";
inline constexpr std::string_view CHANGE_MODULE = "('change_module=',i5)";
inline constexpr std::string_view TRACE_TOP_RENDER = "(a,2i5)";
inline constexpr std::string_view OVERLAY_PUNTED =
    "ERROR - Too many steps skipped or trimmed - overlay statistics punted";
inline constexpr std::string_view BAD_OVERLAY = "('Logic error in ZEVIEW : show_stats=',i5)";
// A frame with no plot type leaves the plot (back to the console) instead of ending the run.
inline constexpr std::string_view NO_PLOT_TYPE_TITLES = "LOGIC ERROR #1 in ZEVIEWRender()";
inline constexpr std::string_view NO_PLOT_TYPE = "LOGIC ERROR #2 in ZEVIEWRender()";
inline constexpr std::string_view INVALID_ITASK = "LOGIC ERROR - invalid itask in qntmenu";

// The autocorrelation set-up and the statistics plots.
inline constexpr std::string_view AC_ERR495 = "ERR495 - Too many steps skipped or trimmed in autocorrelation setup";
inline constexpr std::string_view AC_ERR493 = "ERR493 - Error allocated data for autocorrelation";
inline constexpr std::string_view CI_FAILED = "ERR??? - The ensemble statistics of the confidence-interval plot failed";
}  // namespace zeview::plots::msg
