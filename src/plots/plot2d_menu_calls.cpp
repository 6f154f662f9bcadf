// plot2d_menu_calls.cpp: the in-window menus and the text window that the keys and the
// pop-up of the 2-D plot open or refresh. Until those menus are built, opening one answers
// that it is not available yet; a menu that cannot be open needs no refresh.
#include <string_view>

#include "core/fio.hpp"
#include "core/messages.hpp"
#include "plots/plots.hpp"
#include "plots/top.hpp"

namespace zeview::plots {
namespace {

constexpr int kHelpUnit = 20;

}  // namespace

void OpenPlotMenu(PlotMenu menu, int mode) {
    if (mode != 1) return;
    const char* name = menu == PlotMenu::Options          ? "InvokeOptionsMenu"
                       : menu == PlotMenu::CurveSelection ? "InvokeCurveSelectionMenu"
                                                          : "InvokeTimeStepMenu";
    core::write(6, core::msg::NOT_AVAILABLE_YET, name);
}

void ShowFileWindow(std::string_view, int, int mode) {
    if (mode == 1) return;
    core::write(6, core::msg::NOT_AVAILABLE_YET, "InvokeShowFileMenu");
}

void ShowHelpWindow() {
    core::OpenSpec scratch;
    scratch.status = core::FileStatus::Scratch;
    if (core::open(kHelpUnit, scratch) != 0) return;
    zeviewhelp(kHelpUnit);
    core::rewind(kHelpUnit);
    ShowFileWindow("Help", kHelpUnit, 4);
    core::close(kHelpUnit);
}

}  // namespace zeview::plots
