// top.cpp: start-up defaults of the animation and geometry view, the graphics check and
// the end of the run.
#include <cstdlib>

#include "core/fio.hpp"
#include "plots/plots.hpp"
#include "plots/top.hpp"

namespace zeview::plots {
namespace {

void trace(std::string_view name) {
    const PlotState& ps = plot_state();
    if (ps.debug_flow) core::write_line(ps.trace_unit, name);
}

}  // namespace

void AnimDefaults() { anim_options() = AnimOptions{}; }

void GeomDefaults() {
    geom_view_state() = GeomViewState{};
    plot_state().zoom_first_corner = false;
}

void CheckGraphics(bool& available) {
    trace("CheckGraphics");
    // The window layer is not part of this build: the console menu is all there is.
    available = false;
}

void zeviewexit(int code) {
    trace("zeviewexit");
    // With graphics in use the window layer would be closed here; none is open.
    core::flush_all();
    std::exit(code);
}

}  // namespace zeview::plots
