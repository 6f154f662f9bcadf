// top.cpp: start-up defaults of the animation and geometry view, the graphics check, the
// handlers of the plot window and the end of the run.
#include <cstdlib>

#include "core/fio.hpp"
#include "core/messages.hpp"
#include "graphics/callouts.hpp"
#include "graphics/graphics.hpp"
#include "plots/plots.hpp"
#include "plots/top.hpp"

namespace zeview::plots {
namespace {

void trace(std::string_view name) {
    const PlotState& ps = plot_state();
    if (ps.debug_flow) core::write_line(ps.trace_unit, name);
}

ShellHandlers& shell_handlers() {
    static ShellHandlers h;
    return h;
}

}  // namespace

void AnimDefaults() { anim_options() = AnimOptions{}; }

void GeomDefaults() {
    geom_view_state() = GeomViewState{};
    plot_state().zoom_first_corner = false;
}

void CheckGraphics(bool& available) {
    trace("CheckGraphics");
    available = graphics::glgksDisplayAvailable();
}

void zeviewexit(int code) {
    trace("zeviewexit");
    graphics::glgksCloseGraphics();
    core::flush_all();
    std::exit(code);
}

void InstallGraphicsHandlers(ShellHandlers shell) {
    shell_handlers() = std::move(shell);
    graphics::GraphicsCallouts c;
    c.render = TopRender;
    c.mouse = TopMouse;
    c.keyboard = TopKeyboard;
    c.idle = TopIdle;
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

void TopRender(bool damaged) {
    PlotState& ps = plot_state();
    if (ps.debug_flow) core::write(ps.trace_unit, "(a,2i5)", "TopRender", ps.change_module, ps.module_request);
    if (ps.change_module == 0 && shell_handlers().console) shell_handlers().console();
    if (ps.change_module == 0) return;
    if (damaged) ps.plot_redraw = true;
    // The plot modules are still to come: their plot is left at once.
    static const char* const kRenderers[] = {"zeviewrender", "AnimRender", "GeomRender2D"};
    std::string name = ps.change_module >= 1 && ps.change_module <= 3 ? kRenderers[ps.change_module - 1] : "TopRender";
    if (ps.change_module == 3 && geom_view_state().geom_view_3d) name = "GeomRender3D";
    core::write(6, core::msg::NOT_AVAILABLE_YET, name);
    ps.change_module = 0;
    graphics::glgksHideWindow();
    graphics::glgksPostRedisplay();
}

void TopMouse(int, float, float) {
    trace("TopMouse");
    if (plot_state().change_module == 0) graphics::glgksHideWindow();
}

void TopKeyboard(int, float, float) {
    trace("TopKeyboard");
    if (plot_state().change_module == 0) graphics::glgksHideWindow();
}

void TopIdle(bool& redisplay) {
    trace("TopIdle");
    redisplay = false;
}

}  // namespace zeview::plots
