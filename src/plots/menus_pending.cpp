// menus_pending.cpp: stand-ins for the routines of modules still to come (the animation,
// and the geometry view) that the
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

}  // namespace zeview::plots
