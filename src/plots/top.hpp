// top.hpp: the top level of the plot modules: their defaults, output units, the graphics
// check and the end of the run.
#pragma once
#ifndef ZEVIEW_SEES_PLOTS
#error "top.hpp belongs to zeview_plots, which this library does not link"
#endif

#include "plots/plots.hpp"

namespace zeview::plots {

// Recomputes OutputScaleFactors from GRAVOUT, RHOOUT, LENOUT and ANGOUT of the header:
//   time_scale = sqrt(L/g) for every file; an impulsive-motion file sets kinds 6 and 7 to 1;
//   an IRF file nothing more; a time-history file kinds 1-5 and 8:
//     position  L, L, L, A, A, A            velocity  sqrt(gL) x3, A sqrt(g/L) x3
//     manoeuv.  sqrt(gL), A, A, 1, 1, 1     accel.    g x3, g A / L x3
//     force     rho g L^3 x3, rho g L^4 x3  point     L, sqrt(gL), g, L
void SetOutputScaleFactors();

void AnimDefaults();
void GeomDefaults();
// Whether a plot window can be used. No window layer is built yet: always false.
void CheckGraphics(bool& available);
// Ends the run with `code` after closing the graphics when they are in use.
[[noreturn]] void zeviewexit(int code);

}  // namespace zeview::plots
