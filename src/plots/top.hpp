// top.hpp: the top level of the plot modules: their defaults, output units, the graphics
// check, the handlers of the plot window and the end of the run.
#pragma once
#ifndef ZEVIEW_SEES_PLOTS
#error "top.hpp belongs to zeview_plots, which this library does not link"
#endif

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/error_text.hpp"
#include "plotstate/plots.hpp"
#include "stats/tables.hpp"

namespace zeview::plots {

// Recomputes OutputScaleFactors from the output units GRAVOUT g, RHOOUT rho, LENOUT L and
// ANGOUT A of the file read and its kind:
//   time_scale = sqrt(L/g) for every file; an impulsive-motion file sets kinds 6 and 7 to 1;
//   an IRF file nothing more; a time-history file kinds 1-5 and 8:
//     position  L, L, L, A, A, A            velocity  sqrt(gL) x3, A sqrt(g/L) x3
//     manoeuv.  sqrt(gL), A, A, 1, 1, 1     accel.    g x3, g A / L x3
//     force     rho g L^3 x3, rho g L^4 x3  point     L, sqrt(gL), g, L
void SetOutputScaleFactors(float g, float rho, float len, float ang, bool impulsive_file, bool irf_file);
// Why these output units would write zeros for numbers that are not (a unit or a factor
// above below the smallest normal single-precision number, e.g. "the force scale
// RHOOUT*GRAVOUT*LENOUT**3 is below the smallest single-precision number"); empty when they
// can. A scale that overflows is no reason, nor a variance: each table judges the values
// it writes.
std::string OutputScaleRefusal(float g, float rho, float len, float ang);

void AnimDefaults();
void GeomDefaults();
// Whether a plot window can be used: a display is set and its X server answers. Asked
// before any call of the window system.
void CheckGraphics(bool& available);
// Ends the run with `code` after closing the graphics when they are in use: flushes the
// units and throws core::RunStop(code) to the main program.
[[noreturn]] void zeviewexit(int code);

// What the shell does inside the display while no module is active (the console main menu
// or a resumed script; it ends the run itself when asked to), and its two hooks of the
// graphics layer.
struct ShellHandlers {
    std::function<void()> console;
    std::function<void()> user_init;    // UserGraphicsInit
    std::function<void()> unavailable;  // GraphicsUnavailable, which ends the run
    std::function<void()> plot_started;   // a module was requested from the window: a waiting script stays suspended
    std::function<void()> request_exit;   // the user asked to end the program (Q)
    std::function<bool()> exit_requested;
    std::function<void(int quantity, int component, int& status)> select_quantity;  // SelectQuantity
    std::function<bool()> script_pending;  // a script waits behind the plot
};
// Asks the shell to end the program after the event being handled.
void RequestExit();
// Leaves the plot with a console line: back to the console menu (or the waiting script) at
// the next display. A failure that depends on the data never ends the run from a plot.
void LeavePlot(std::string_view message);
void LeavePlot(core::ErrorText message);  // the same after an error, noted
// The plot window cannot draw: the shell's graphics-unavailable road.
void PlotGraphicsUnavailable();
// Installs the handlers of the plot window: TopRender, TopMouse, TopKeyboard, TopIdle and
// the shell's.
void InstallGraphicsHandlers(ShellHandlers shell);
// Opens the plot window "zeview" and runs its event loop; the run ends inside it.
[[noreturn]] void startgraphics();

// The plot window's events. TopRender applies a module request, runs the shell's console
// while no module is active, then draws the active module (the 2-D plot, the animation or
// the geometry view). TopMouse and TopKeyboard hand the event to the module and then post
// a redisplay, hide the window (the module was left) or end the run (Q).
void TopRender(bool damaged);
void TopMouse(int button, float x, float y);
void TopKeyboard(int key, float x, float y);
// One idle call: opens the pending options menu, or advances the run mode (one step per
// call, or as far as the monotonic clock has gone in a synchronised run).
void TopIdle(bool& redisplay);
// (Re)starts the clock of a synchronised run at the shown step.
void TimeSyncInit();

// The 2-D plot module: its start, the axis set-up before each frame, the frame, its keys
// and mouse.
void zeviewinit();
void zeviewsetaxes();
// The plot in hand draws time-history curves (not a trajectory, load distribution,
// histogram, autocorrelation or confidence intervals): its data need only the curves shown.
bool DrawsHistoryCurves(const PlotState& ps);
// Fits axis limits to the plot data: mode 0 X and Y, 1 X only, 2 Y over all data, 3 Y
// over the points inside the X limits; the lengths are the axis lengths of the nice scale.
void FitPlotLimits(float xlen, float ylen, std::array<float, 3>& x, std::array<float, 3>& y, int mode);
void FitPlotLimitsQnt(float xlen, float ylen, std::array<float, 3>& x, std::array<float, 3>& y, int mode);
void zeviewrender();
void zeviewkeyboard(int key, float x, float y);
void zeviewmouse(int button, float x, float y);

// The quantity catalogue: list line of the console menus (55 characters; 0 the return
// line), medium (26) and long (50) titles for the loaded file, and the availability of
// each quantity 1..48 for a use code (1 plots, 3 history files, 4 statistics, 5 load
// distribution, or a task of the console sub-menu).
std::string cQntList(int iqnt);
std::string cQntMed(int iqnt);
std::string cQntLong(int iqnt);
void SetQntAvailability(int code, std::span<bool> available);
// The legend label of curve ICOMP of IQNT into LABEL, and its length (0 when blank).
void setcrvlabel(int iqnt, int icomp, std::string& label, int& nlabel);

// The console list of quantities for one task of the main menu (1 time-history plot, 2
// histogram, 3 time-history file, 4 statistics table, 5 sectional load distribution, 6
// statistics with confidence intervals, 7 and 8 ensemble statistics without and with them,
// 9 confidence-interval plot, 10 autocorrelation, 11 upcrossings and exceedances). A plot
// task returns 1 once the plot is prepared; the others run their table for each quantity
// chosen; 0 when the user goes back to the main menu. A task outside 1..11 ends the run.
int qntmenu(int itask);
// The component of QUANTITY for PURPOSE: a direction (1-12), an X cut (13-18) or a Y cut
// (19-24) asked on the console, 1 when there is nothing to choose; QUIT sets quit 1.
void SelectLoadDirection(std::string_view purpose, int quantity, int& component, int& quit);

// Moves the selected quantity (iqnt, already stepped from PREVIOUS or chosen) to one the
// loaded file can plot, fits ncomp, icomp and curve_on to it (the curve choice is kept per
// shape of quantity) and, with REFIT 1, fits the vertical axis to it. The measured point
// is dropped. ChangeQuantityText serves the console sub-menus.
void ChangeQuantity(int previous, int refit);
void ChangeQuantityText(int previous, int refit);

// The help text of the 2-D plot's keys and mouse on UNIT (6: the console, after an empty
// line); the last three lines only in a load distribution plot.
void zeviewhelp(int unit);
// The in-window menus that the 2-D plot opens (mode 1) or refreshes when open (mode 0).
enum class PlotMenu { Options, CurveSelection, TimeStep };
void OpenPlotMenu(PlotMenu menu, int mode);
// Shows the text on UNIT in an in-window window with TITLE (mode 4 opens it; " ", 0, 1
// refreshes an open one).
void ShowFileWindow(std::string_view title, int unit, int mode);
// The help window: the help text written to a scratch file and shown in a window.
void ShowHelpWindow();
// The same for the help text that HELP writes on a unit (the animation's, the geometry view's).
void ShowHelpWindowOf(void (*help)(int unit));

// The plot-data file: the "w" key asks for the name in a typed prompt of the plot window;
// topscreeninput takes each typed line (COUNT characters, 0 after Escape or an empty
// line); WritePlotData writes the data of the plot shown to NAME (used whole) and leaves
// the two result lines in MESSAGE, also printed on the console. WritePlotDataMenu is the
// menu's road to the same writer.
void StartPlotDataDialogue();
void topscreeninput(int count, std::string_view text);
void WritePlotData(std::string_view name, bool unformatted, std::array<std::string, 2>& message);
void WritePlotDataMenu(std::string_view name, bool unformatted, std::array<std::string, 2>& message);

// The measured point (its text and cross, in the main axes) and the pop-up of the 2-D
// plot (where it was asked for), drawn into the frame.
void DrawMeasuredPoint();
void DrawPopup();

// The histogram of component icomp (0 becomes 1) of the selected quantity of the current
// record over the points left after the skips, into histogram_settings(). STATUS 1 after
// ERR495 (fewer than two points).
void SetHistogramData(int& status);
// The autocovariance and autocorrelation of component icomp (0 becomes 1) of the selected
// quantity over every autocov_sampling-th point left after the skips, their envelopes and
// their axis limits, into autocorrelation_data(). STATUS 1 after ERR495 or ERR493.
void SetAutocorrelationData(int& status);
// The last autocorrelation set up, as the autocorrelation table writer takes it.
stats::AutocorrTable AutocorrelationOfSetUp();
// The X range of a load distribution in output length units: the hull's length (its
// waterline outline), or the span of the X cuts when no outline was made.
void LoadDistributionExtent(float& xmin, float& xmax);
// The plot point of the step shown (with a step increment, the point at or before it),
// at least 1.
int LoadDistributionPoint();
// The frames of the modules: a pending background request applied (1 toggles reverse video,
// 2 black, 3 white) and cleared; the workstation opened for a page of 11 by 8.5 with the
// plot area given (false after the graphics-unavailable road); with Alt held, the keys that
// make the in-window menu text bigger (+, =) or smaller (-) and refresh the open menus,
// "o" opens "Plot Options" and, with `time_step`, Space opens "Time Step" (true: Alt was
// held).
void ApplyBackgroundRequest();
bool OpenPlotPage(float width, float height);
bool MenuTextKey(int key, bool time_step);

// A file label ("ZEMA file /a/b/run.out") and its mark (", etc" for an ensemble, or empty)
// made to fit `room`, as `width` measures texts: while the whole does not fit, the path
// loses characters from its left behind "...", down to the file's own name; then the text
// before the path goes too. The file's name and the mark always stay.
std::string FitFileLabel(std::string_view label, std::string_view mark, float room,
                         const std::function<float(std::string_view)>& width);
// The same for a text centred at page x with character height `height`, for the headings
// of the graph library at factor 1, and for a screen text of the 3-D views.
std::string FitPageLabel(std::string_view label, std::string_view mark, float x, float height);
std::string FitHeadingLabel(std::string_view label);
std::string FitScreenLabel(std::string_view label, std::string_view mark);

}  // namespace zeview::plots
