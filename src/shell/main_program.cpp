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
#include "shell/shell.hpp"

namespace zeview::shell {
namespace {

// Denormal results become zero for the whole run (rounding and exception masks kept).
void flush_denormals_to_zero() {
#ifdef ZEVIEW_HAVE_SSE
    _mm_setcsr(_mm_getcsr() | _MM_FLUSH_ZERO_ON);
#endif
}

}  // namespace

void MainProgram() {
    flush_denormals_to_zero();
    core::INITUNITS();
    ProcessCommandLine();
    plots::PlotState& ps = plots::plot_state();
    for (;;) {
        if (ps.change_module == 0) OutputOptionsMenu();
        if (shell_flags().exit_requested) plots::zeviewexit(0);
        // A plot was chosen. The plot modules and their window are not part of this
        // build, which is the case of a window that cannot be opened.
        GraphicsUnavailable();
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
    core::write_line(6, " ERROR opening graphics - plots not available");
    shell_flags().graphics_available = false;
    plots::plot_state().change_module = 0;
    OutputOptionsMenu();
    plots::zeviewexit(0);
}

void UserGraphicsInit() {}

}  // namespace zeview::shell
