// menus_pending.cpp: stand-ins for the routines of modules still to come (the point
// motion) that the in-window menus call. Each says it is not available yet; the module that brings the
// routine replaces its stand-in here.
#include "core/fio.hpp"
#include "core/messages.hpp"
#include "plots/menus.hpp"
#include "plots/plots.hpp"

namespace zeview::plots {
namespace {
void not_yet(std::string_view name) { core::write(6, core::msg::NOT_AVAILABLE_YET, name); }
}  // namespace

void NodePointMot(const std::array<float, 3>&) { not_yet("NodePointMot"); }

}  // namespace zeview::plots
