// top.cpp: start-up defaults of the animation and geometry view, the graphics check, the
// module switch and the handlers of the plot window, and the end of the run.
#include "core/files.hpp"
#include "core/failures.hpp"
#include "core/fio.hpp"
#include "core/messages.hpp"
#include "graphics/callouts.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/grafks.hpp"
#include "graphics/graphics.hpp"
#include "graphics/menu.hpp"
#include "plots/menus.hpp"
#include "plots/messages.hpp"
#include "plots/animation.hpp"
#include "plots/geomview.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"

namespace zeview::plots {
namespace {

// This writes the routine's name to trace_unit, and only while debug_flow is set.
void trace(std::string_view name) {
    const PlotState& ps = plot_state();
    if (ps.debug_flow) core::write_line(ps.trace_unit, name);
}

// The shell's callbacks sit here, empty until InstallGraphicsHandlers stores them. Every caller
// therefore tests a std::function before calling it, because calling an empty one throws
// std::bad_function_call.
ShellHandlers& shell_handlers() {
    static ShellHandlers h;
    return h;
}

// Module 1 starts the 2-D plot, 2 the animation and 3 the geometry view. Any other number starts
// nothing.
void init_module(int module) {
    if (module == 1) zeviewinit();
    if (module == 2) AnimInit();
    if (module == 3) GeomInit();
}

}  // namespace

// Options and overlays return to their member defaults. Of the geometry-view state, only the flag
// saying a 3-D frame was started is cleared.
void AnimDefaults() {
    anim_options() = AnimOptions{};
    anim_overlays() = AnimOverlays{};
    geom_view_state().kg3d_frame_open = false;
}

// Replacing the whole group also clears kg3d_frame_open. Any two-click zoom in progress in the 2-D
// plot is abandoned.
void GeomDefaults() {
    geom_view_state() = GeomViewState{};
    plot_state().zoom_first_corner = false;
}

void CheckGraphics(bool& available) {
    trace("CheckGraphics");
    available = graphics::glgksDisplayAvailable();
}

// The graphics are closed and the units flushed before the throw, so nothing written is lost when
// the main program catches core::RunStop.
void zeviewexit(int code) {
    trace("zeviewexit");
    graphics::glgksCloseGraphics();
    core::flush_all();
    throw core::RunStop(code);
}

// The handlers are stored before the callouts are installed. The user_init and unavailable lambdas
// look the stored handlers up at call time instead of capturing them, so they always use the
// current set.
void InstallGraphicsHandlers(ShellHandlers shell) {
    shell_handlers() = std::move(shell);
    graphics::GraphicsCallouts c;
    c.render = TopRender;
    c.mouse = TopMouse;
    c.keyboard = TopKeyboard;
    c.idle = TopIdle;
    c.screen_input = topscreeninput;
    c.menu_input = topMenuInput;
    c.user_init = [] {
        if (shell_handlers().user_init) shell_handlers().user_init();
    };
    c.unavailable = [] {
        if (shell_handlers().unavailable) shell_handlers().unavailable();
    };
    graphics::install_callouts(std::move(c));
}

void startgraphics() {
    trace("startgraphics");
    graphics::gksTopEntry("zeview");
    // The event loop does not return while the window exists; should it, the run ends.
    zeviewexit(0);
}

// Status is preset to 1, so that without a select_quantity handler the caller sees 1.
void ShellSelectQuantity(int quantity, int component, int& status) {
    status = 1;
    if (shell_handlers().select_quantity) shell_handlers().select_quantity(quantity, component, status);
}

// This is false when no script_pending handler is installed.
bool ShellScriptPending() { return shell_handlers().script_pending && shell_handlers().script_pending(); }

void ShellPlotStarted() {
    if (shell_handlers().plot_started) shell_handlers().plot_started();
}

void RequestExit() {
    if (shell_handlers().request_exit) shell_handlers().request_exit();
}

void LeavePlot(core::ErrorText message) {
    core::note_failure();
    LeavePlot(message.text());
}

// Setting change_module to 0 makes the next TopRender run the shell's console. Clearing
// plot_redraw keeps event_tail from posting a module redraw for the plot just left.
void LeavePlot(std::string_view message) {
    core::write_line(6, message);
    plot_state().change_module = 0;
    plot_state().plot_redraw = false;
}

void PlotGraphicsUnavailable() {
    if (shell_handlers().unavailable) shell_handlers().unavailable();
}

// Any running animation mode stops and a redraw is requested. The help hint goes to the console
// only while "Plot Options" is not open.
void zeviewinit() {
    trace("zeviewinit");
    RunModeState& rm = run_mode_state();
    PlotState& ps = plot_state();
    rm.run_active = false;
    rm.run_write_images = false;
    ps.popup_shown = 0;
    ps.plot_redraw = true;
    if (!ps.options_menu_open) {
        core::write_line(6, "");
        core::write_line(6, msg::HELP_HINT);
    }
}

// Suppose a request for module 2 arrives from the window. Then change_module becomes 2, AnimInit
// runs, the request is cleared, the shell is told that a plot started, and a redraw and the
// options menu are marked pending. AnimRender then draws, and the idle calls start.
void TopRender(bool damaged) {
    PlotState& ps = plot_state();
    if (ps.debug_flow) core::write(ps.trace_unit, msg::TRACE_TOP_RENDER, "TopRender", ps.change_module, ps.module_request);
    if (ps.module_request > 0) {
        core::write(6, msg::CHANGE_MODULE, ps.module_request);
        ps.change_module = ps.module_request;
        init_module(ps.change_module);
        ps.module_request = 0;
        if (shell_handlers().plot_started) shell_handlers().plot_started();
        ps.plot_redraw = true;
        ps.options_menu_pending = true;
    } else if (ps.change_module == 0) {
        // The console menu or the suspended script; it ends the run itself when asked to.
        if (shell_handlers().console) shell_handlers().console();
        // If the console chose no module, the window is not shown at all.
        if (ps.change_module == 0) return;
        init_module(ps.change_module);
    }
    graphics::glgksShowWindow();
    if (damaged) ps.plot_redraw = true;
    switch (ps.change_module) {
    case 1:
        zeviewsetaxes();
        // zeviewsetaxes can leave the plot through LeavePlot, which sets change_module to 0. The
        // frame is drawn only if the module is still the 2-D plot.
        if (ps.change_module == 1) zeviewrender();
        break;
    case 2: AnimRender(); break;
    case 3:
        if (geom_view_state().geom_view_3d) GeomRender3D();
        else GeomRender2D();
        break;
    default: break;
    }
    if (ps.change_module == 0) {
        // The plot was left while it was set up (a data-dependent failure): the console
        // comes back at the next display.
        graphics::glgksHideWindow();
        graphics::glgksPostRedisplay();
        return;
    }
    // The exit request is checked after the frame is drawn, so the last frame is complete before
    // the run ends.
    if (shell_handlers().exit_requested && shell_handlers().exit_requested()) zeviewexit(0);
    // Starting the idle calls lets TopIdle open the pending "Plot Options" menu.
    if (ps.options_menu_pending) graphics::glgksStartIdle();
}

namespace {

// What follows every mouse and key event of a module.
void event_tail() {
    // The exit check comes first, so a Q ends the run before any redisplay is posted.
    PlotState& ps = plot_state();
    if (shell_handlers().exit_requested && shell_handlers().exit_requested()) zeviewexit(0);
    if (ps.change_module > 0 && ps.plot_redraw) graphics::glgksPostRedisplay();
    if (ps.change_module == 0) {
        graphics::glgksHideWindow();
        graphics::glgksPostRedisplay();
    }
}

}  // namespace

void TopMouse(int button, float x, float y) {
    trace("TopMouse");
    if (plot_state().change_module == 1) {
        trace("zeviewmouse");
        zeviewmouse(button, x, y);
    } else if (plot_state().change_module == 2) {
        // Window fractions from the device coordinates of the animation's transformation 0.
        const auto& k = graphics::gks_state().ws_window;
        // Device coordinates become fractions of ws_window, laid out as xmin, xmax, ymin, ymax.
        // For example, with k = {100, 500, 0, 200}, x = 300 gives fx = 0.5. A window with an empty
        // or inverted range passes the coordinate through unchanged.
        const float fx = k[1] > k[0] ? (x - k[0]) / (k[1] - k[0]) : x;
        const float fy = k[3] > k[2] ? (y - k[2]) / (k[3] - k[2]) : y;
        AnimMouse(button, fx, fy);
    } else if (plot_state().change_module == 3) {
        // In 3-D a click picks a point; in 2-D it drives the zoom.
        if (geom_view_state().geom_view_3d) GeomPickPoint(button, x, y);
        else GeomZoom(button, x, y);
    }
    event_tail();
}

void TopKeyboard(int key, float x, float y) {
    trace("TopKeyboard");
    // Only the 2-D plot receives the cursor position with the key.
    if (plot_state().change_module == 1) zeviewkeyboard(key, x, y);
    else if (plot_state().change_module == 2) AnimKeyboard(key);
    else if (plot_state().change_module == 3) {
        if (geom_view_state().geom_view_3d) GeomKeyboard3D(key);
        else GeomKeyboard2D(key);
    }
    event_tail();
}

void ApplyBackgroundRequest() {
    PlotState& ps = plot_state();
    switch (ps.background_mode) {
    case 1: graphics::glgksToggleReverse(); break;
    case 2: graphics::glgksNormalVideo(); break;
    case 3: graphics::glgksReverseVideo(); break;
    default: break;
    }
    // The request is cleared whatever its value, so it is applied at most once. Values outside 1
    // to 3 are dropped without any effect.
    ps.background_mode = 0;
}

bool OpenPlotPage(float width, float height) {
    int status = 0;
    graphics::dgDeviceControl(0, 0, status, 1);
    graphics::dgDeviceControl(0, 0, status, 2);
    // The status is tested only after both device-control calls. A status of 0 takes the shell's
    // graphics-unavailable road and gives false, and the page is not set up.
    if (status == 0) {
        PlotGraphicsUnavailable();
        return false;
    }
    graphics::dgNoBorder();
    graphics::dgPageSize(11.0F, 8.5F);
    graphics::dgPlotArea(width, height);
    return true;
}

bool MenuTextKey(int key, bool time_step) {
    int shift = 0, ctrl = 0, alt = 0;
    graphics::glgksGetModifiers(shift, ctrl, alt);
    // Without Alt the key is not consumed. With Alt held the result is true even for a key handled
    // below by none of the branches.
    if (alt == 0) return false;
    if (key == 'o') {
        OpenPlotMenu(PlotMenu::Options, 1);
    } else if (key == ' ' && time_step) {
        OpenPlotMenu(PlotMenu::TimeStep, 1);
    } else if (key == '+' || key == '=' || key == '-') {
        if (key == '-') graphics::glgksMenuTextSmaller();
        else graphics::glgksMenuTextBigger();
        // The open file window is refreshed first. Then the menus are rebuilt in mode 0, which
        // refreshes only those already open, at the new text size.
        ShowFileWindow(" ", 0, 1);
        OpenPlotMenu(PlotMenu::Options, 0);
        if (time_step) OpenPlotMenu(PlotMenu::TimeStep, 0);
    }
    return true;
}

}  // namespace zeview::plots
