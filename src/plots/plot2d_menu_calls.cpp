// plot2d_menu_calls.cpp: the in-window menus and the text window that the keys and the
// pop-up of the 2-D plot open or refresh.
#include <string_view>

#include "core/fio.hpp"
#include "plots/menus.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"

namespace zeview::plots {
namespace {

constexpr int kHelpUnit = 20;

}  // namespace

void OpenPlotMenu(PlotMenu menu, int mode) {
    switch (menu) {
    case PlotMenu::Options: InvokeOptionsMenu(mode); break;
    case PlotMenu::CurveSelection: InvokeCurveSelectionMenu(mode); break;
    case PlotMenu::TimeStep: InvokeTimeStepMenu(mode); break;
    }
}

void ShowFileWindow(std::string_view title, int unit, int mode) {
    if (mode == 4) {
        InvokeShowFileMenu(title, unit, static_cast<int>(title.size()));
    } else {
        InvokeShowFileMenu(" ", 0, 1);  // a refresh of the window when it is open
    }
}

void ShowHelpWindow() { ShowHelpWindowOf(zeviewhelp); }

void ShowHelpWindowOf(void (*help)(int unit)) {
    core::OpenRequest scratch;
    scratch.status = core::FileStatus::Scratch;
    if (core::open(kHelpUnit, scratch) != 0) return;
    help(kHelpUnit);
    core::rewind(kHelpUnit);
    ShowFileWindow("Help", kHelpUnit, 4);
    core::close(kHelpUnit);
}

}  // namespace zeview::plots
