// top.hpp: the top level of the plot modules: their defaults, output units, the graphics
// check, the handlers of the plot window and the end of the run.
#pragma once
#ifndef ZEVIEW_SEES_PLOTS
#error "top.hpp belongs to zeview_plots, which this library does not link"
#endif

#include <functional>

#include "plots/plots.hpp"

namespace zeview::plots {

// Recomputes OutputScaleFactors from the output units GRAVOUT g, RHOOUT rho, LENOUT L and
// ANGOUT A of the file read and its kind:
//   time_scale = sqrt(L/g) for every file; an impulsive-motion file sets kinds 6 and 7 to 1;
//   an IRF file nothing more; a time-history file kinds 1-5 and 8:
//     position  L, L, L, A, A, A            velocity  sqrt(gL) x3, A sqrt(g/L) x3
//     manoeuv.  sqrt(gL), A, A, 1, 1, 1     accel.    g x3, g A / L x3
//     force     rho g L^3 x3, rho g L^4 x3  point     L, sqrt(gL), g, L
void SetOutputScaleFactors(float g, float rho, float len, float ang, bool impulsive_file, bool irf_file);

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
};
// Installs the handlers of the plot window: TopRender, TopMouse, TopKeyboard, TopIdle and
// the shell's.
void InstallGraphicsHandlers(ShellHandlers shell);
// Opens the plot window "zeview" and runs its event loop; the run ends inside it.
[[noreturn]] void startgraphics();

// The plot window's events. TopRender runs the shell's console while no module is active,
// then draws the active module; the plot modules are not built yet, so a chosen module
// answers "not available yet" and the console comes back at the next display.
void TopRender(bool damaged);
void TopMouse(int button, float x, float y);
void TopKeyboard(int key, float x, float y);
void TopIdle(bool& redisplay);

// The console list of quantities for one task of the main menu, the chosen quantity's
// writer run until the user returns: 3 the time-history file, 4 the statistics table.
void qntmenu(int itask);

}  // namespace zeview::plots
