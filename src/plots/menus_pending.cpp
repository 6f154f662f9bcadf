// menus_pending.cpp: stand-ins for the routines of modules still to come (the animation,
// the geometry view, the point motion, quantity stepping and the plot-data file) that the
// in-window menus call. Each says it is not available yet; the module that brings the
// routine replaces its stand-in here.
#include "core/fio.hpp"
#include "core/messages.hpp"
#include "plots/menus.hpp"
#include "plots/plots.hpp"

namespace zeview::plots {
namespace {
void not_yet(std::string_view name) { core::write(6, core::msg::NOT_AVAILABLE_YET, name); }
}  // namespace

// No animation data exist yet to reload or rebuild; the animation itself says it is not
// available when it is started.
void AnimReinit() {}
void AnimSeaGridInit() {}
void AnimPointPosition() {}
void GeomInit() { not_yet("GeomInit"); }
void GeomFitLimits() { not_yet("GeomFitLimits"); }
void NodePointMot(const std::array<float, 3>&) { not_yet("NodePointMot"); }

// Until quantity stepping exists, the quantity chosen is selected with all its curves (its
// curve memories are not kept); one the file lacks leaves the former one selected.
void ChangeQuantity(int previous, int) {
    PlotState& ps = plot_state();
    int status = 0;
    ShellSelectQuantity(ps.iqnt, 0, status);
    if (status != 0) ShellSelectQuantity(previous, 0, status);
}

void WritePlotDataMenu(std::string_view, bool, std::array<std::string, 2>& message) {
    message[0] = "Writing plot data is not available yet";
    message[1].clear();
}

}  // namespace zeview::plots
