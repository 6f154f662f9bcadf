// main_program.cpp: MainProgram and its module cycle, GraphicsUnavailable
// and the empty window hook UserGraphicsInit.
#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64)
#include <xmmintrin.h>
#define ZEVIEW_HAVE_SSE 1
#endif

#include <utility>

#include "core/fio.hpp"
#include "core/files.hpp"
#include "core/host.hpp"
#include "core/interrupts.hpp"
#include "plots/animation.hpp"
#include "plots/geomview.hpp"
#include "plotstate/plots.hpp"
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
            core::write_line(6, msg::SCRIPT_CONTINUING);
            f.script_pending = false;
        } else if (status == 0) {
            core::write_line(6, msg::SCRIPT_DONE);
            plots::zeviewexit(ScriptExitCode(status));
        } else {
            core::write_line(6, msg::SCRIPT_ABORTING);
            plots::zeviewexit(ScriptExitCode(status));
        }
    }
    OutputOptionsMenu();
    if (f.exit_requested) plots::zeviewexit(0);
}

}  // namespace

int MainProgram(int argc, char** argv) {
    // An interrupted run leaves none of its private files and ends with the signal's status.
    core::install_interrupt_handlers();
    CommandScript command_script;  // gone on every way out, a stop included
    try {
        core::set_command_line(argc, argv);
        flush_denormals_to_zero();
        core::INITUNITS();
        ProcessCommandLine(command_script);
        plots::PlotState& ps = plots::plot_state();
        // Without a display the console menu is all there is, and the user is told so.
        if (!shell_flags().graphics_available) write_unavailable();
        for (;;) {
            if (ps.change_module == 0) OutputOptionsMenu();
            if (shell_flags().exit_requested) plots::zeviewexit(0);
            if (!shell_flags().graphics_available) GraphicsUnavailable();
            plots::ShellHandlers handlers;
            handlers.console = console_in_display;
            handlers.user_init = UserGraphicsInit;
            handlers.unavailable = GraphicsUnavailable;
            handlers.plot_started = [] { shell_flags().plot_suboption = 1; };
            handlers.request_exit = [] { shell_flags().exit_requested = true; };
            handlers.exit_requested = [] { return shell_flags().exit_requested; };
            handlers.select_quantity = SelectQuantity;
            handlers.script_pending = [] { return shell_flags().script_pending; };
            plots::InstallGraphicsHandlers(std::move(handlers));
            if (ps.change_module == 1) plots::zeviewinit();
            if (ps.change_module == 2) plots::AnimInit();
            if (ps.change_module == 3) plots::GeomInit();
            plots::startgraphics();
        }
    } catch (...) {
        return core::exit_code_of_stop();
    }
}

void GraphicsUnavailable() {
    write_unavailable();
    ShellFlags& f = shell_flags();
    f.graphics_available = false;
    plots::plot_state().change_module = 0;
    // A batch script waiting behind the plot that could not be shown ends there, failed:
    // the console menu would take the lines of its input for answers.
    if (f.script_pending && !f.continue_after_script) {
        core::write_line(6, msg::SCRIPT_ABORTING);
        plots::zeviewexit(1);
    }
    OutputOptionsMenu();
    plots::zeviewexit(0);
}

void UserGraphicsInit() {}

}  // namespace zeview::shell
