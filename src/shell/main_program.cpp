// main_program.cpp: MainProgram and its module cycle, ClearPlotType, GraphicsUnavailable
// and the empty window hook UserGraphicsInit.
#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64)
#include <xmmintrin.h>
#define ZEVIEW_HAVE_SSE 1
#endif

#include "core/fio.hpp"
#include "core/files.hpp"
#include "plots/plots.hpp"
#include "plots/top.hpp"
#include "shell/messages.hpp"
#include "shell/shell.hpp"

namespace zeview::shell {
namespace {

// Denormal results become zero for the whole run (rounding and exception masks kept).
void flush_denormals_to_zero() {
#ifdef ZEVIEW_HAVE_SSE
    _mm_setcsr(_mm_getcsr() | _MM_FLUSH_ZERO_ON);
#endif
}

void write_unavailable() { core::write_line(6, msg::GRAPHICS_UNAVAILABLE); }

// Inside the display while no module is active: a suspended script goes on, else the
// console main menu runs. Returns with a module chosen; ends the run when the user or the
// script asks.
void console_in_display() {
    ShellFlags& f = shell_flags();
    plots::PlotState& ps = plots::plot_state();
    if (f.script_pending) {
        int status = 0;
        OpenScriptFile(" ", status);
        if (ps.change_module != 0) return;
        if (f.continue_after_script) {
            core::write_line(6, "ZEVIEW continuing...");
            f.script_pending = false;
        } else if (status == 0) {
            core::write_line(6, "ZEVIEW is done...");
            plots::zeviewexit(0);
        } else {
            core::write_line(6, msg::ABORTING);
            plots::zeviewexit(1);
        }
    }
    OutputOptionsMenu();
    if (f.exit_requested) plots::zeviewexit(0);
}

}  // namespace

void MainProgram() {
    flush_denormals_to_zero();
    core::INITUNITS();
    ProcessCommandLine();
    plots::PlotState& ps = plots::plot_state();
    // Without a display the console menu is all there is, and the user is told so.
    if (!shell_flags().graphics_available) write_unavailable();
    for (;;) {
        if (ps.change_module == 0) OutputOptionsMenu();
        if (shell_flags().exit_requested) plots::zeviewexit(0);
        if (!shell_flags().graphics_available) GraphicsUnavailable();
        plots::InstallGraphicsHandlers({console_in_display, UserGraphicsInit, GraphicsUnavailable});
        plots::startgraphics();
    }
}

void ClearPlotType() {
    plots::PlotState& ps = plots::plot_state();
    ps.plot_history = false;
    ps.plot_loaddist = false;
    ps.plot_trajectory = false;
    ps.plot_histogram = false;
    ps.plot_autocov = false;
    ps.plot_confint = false;
    ps.plot_ensm_autocorr = false;
}

void GraphicsUnavailable() {
    write_unavailable();
    shell_flags().graphics_available = false;
    plots::plot_state().change_module = 0;
    OutputOptionsMenu();
    plots::zeviewexit(0);
}

void UserGraphicsInit() {}

}  // namespace zeview::shell
