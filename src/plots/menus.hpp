// menus.hpp: the in-window menus of the plot modules: "Plot Options", "Time Step", "Curve
// Selection", the quantity, colour and point sub-menus, the show-file window and the
// message window, and topMenuInput, which receives every action in them.
//
// Every builder takes a mode: 1 opens the menu (or builds it anew in its open window), 0
// builds it anew only when it is open. A menu is always built from the program state, so
// its element list follows from that state alone.
#pragma once
#ifndef ZEVIEW_SEES_PLOTS
#error "menus.hpp belongs to zeview_plots, which this library does not link"
#endif

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "plots/animation.hpp"
#include "plots/geomview.hpp"

namespace zeview::plots {

// What the handling of one menu input asks for afterwards, acted on in this order; error is
// the number of an internal error (0 none).
struct MenuFollowUps {
    bool setup_axes = false;
    bool refresh_show_file = false;
    bool reinit_animation = false;
    bool rebuild_options = false;
    bool refresh_curve_selection = false;
    bool refresh_time_step = false;
    bool refresh_quantity = false;
    bool redraw = false;
    bool open_quantity = false;
    bool open_point = false;
    bool open_colour = false;
    bool open_message = false;
    bool open_time_step = false;
    bool open_curve_selection = false;
    int error = 0;
};

// One action in an application menu (element 0: the menu was closed, item 0 by its first
// bottom button, 1 by "Cancel"). value holds the integer value, or one state per entry of a
// multiple-choice list; real the typed real or the time of the run bar.
void topMenuInput(int menu_id, int element, int item, std::span<const int> value, float real);
// Forgets the id and the element and item numbers of one menu kind: 1 "Plot Options", 2 the
// message window, 3 show file, 4 quantity, 5 point, 6 colour, 7 "Curve Selection", 9 "Time
// Step"; 0 all of them, 8 none.
void clearMenuData(int kind);

void InvokeOptionsMenu(int mode);
void InvokeTimeStepMenu(int mode);
void InvokeCurveSelectionMenu(int mode);
void InvokeQntMenu(int mode);
void InvokeColorMenu(int mode);
// The "Point Input" menu from the values the caller loaded into m_ptval and m_coefval.
void InvokePointMenu();
// The lines of the text file open on `unit` in a list window titled `title`; unit < 1
// refreshes an open one (after a change of the menu text size).
void InvokeShowFileMenu(std::string_view title, int unit, int title_length);
// "ZEVIEW Message" with the lines given, unless all are blank; mode 1 "Confirm"/"Cancel",
// 2 "Overwrite"/"Cancel", else "OK".
void InvokeMessageWindow(std::span<const std::string> lines, int mode);

// The element input of each menu, from topMenuInput.
void OptionsMenuInput(int element, int item, std::span<const int> value, float rvalue, MenuFollowUps& f);
// The elements of its animation and geometry-view sections; false when the element is none
// of the section's.
bool AnimationOptionsInput(int element, int item, int ivalue, float rvalue, MenuFollowUps& f);
bool GeometryOptionsInput(int element, int item, int ivalue, float rvalue, MenuFollowUps& f);
void TimeStepMenuInput(int element, int item, int ivalue, float rvalue, MenuFollowUps& f);
void CurveSelectionMenuInput(int element, int item, std::span<const int> value, MenuFollowUps& f);
void QntMenuInput(int element, int item, MenuFollowUps& f);
void PointMenuInput(int element, int item, float rvalue, MenuFollowUps& f);
void ColorMenuInput(int element, int item, MenuFollowUps& f);

// A typed trim of the step range of the current record, from either menu: the beginning
// (begin true) or the end. Writes "ILLEGAL value - too many steps trimmed" for a trim that
// would leave no step and "ILLEGAL value ignored" for a negative one; true when the range
// changed. A changed range drops the ensemble statistics, which rest on it.
bool TrimSteps(bool begin, int n);
// The first step of the current record whose output time is not below `time`, or its last
// step in use.
int StepOfTime(float time);

// What the shell does for the menus: the quantity selection of the 2-D plot (status 0
// selected, 1 not in the file, 2 component out of range) and whether a script waits.
void ShellSelectQuantity(int quantity, int component, int& status);
bool ShellScriptPending();
// A plot was started from the window: a waiting script stays suspended behind it.
void ShellPlotStarted();

// The animation's and the geometry view's routines that the menus call are in animation.hpp
// and geomview.hpp.

}  // namespace zeview::plots

