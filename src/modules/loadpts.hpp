// loadpts.hpp: the sectional-load cut points (X-cuts of the control data, Y-cuts of the
// YCUTLOADS module), their load arrays, and the store of the run's reference scales.
#pragma once
#ifndef ZEVIEW_SEES_MODULES
#error "loadpts.hpp belongs to zeview_modules, which this library does not link"
#endif

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zeview::modules {

// Points of the cuts, X(3, n): [j][i] is X(i+1, j+1), the x, y, z of cut point j+1.
using CutPoints = std::vector<std::array<float, 3>>;
// A 6 x 3 block of load values per cut: [k][j][i] is C(i+1, j+1, k+1).
using CutLoads = std::vector<std::array<std::array<float, 6>, 3>>;

// Every array holds at least one cut, also for a count of 0 or less, so that readers can
// always index the first. The counts live with their owners (NBCY: YCUTLOADS_DATA, NBCA:
// the control data).
struct LOADPTS_DATA {
    CutPoints XMCY{1};    // Y-cut points, read by the YCUTLOADS module
    CutPoints XMCYIN{1};  // XMCY as made non-dimensional, before the move to ship axes
    CutPoints XMCIN{1};   // the same copy of the control data's X-cut points XMC
    CutLoads CUTLDA{1};   // load values per X-cut
    CutLoads CUTLDY{1};   // load values per Y-cut
};
LOADPTS_DATA& loadpts_data();

// XMCY and XMCYIN anew for max(nbcy, 1) points, all 0. A failed allocation ends the run.
void ALLOCYCUTPTS(int nbcy);
// CUTLDA for max(nbca, 1) and CUTLDY for max(nbcy, 1) cuts, all 0. Failure ends the run.
void ALLOCLOADPTS(int nbca, int nbcy);

// The reference scales of a run and one time value made dimensional.
struct DIMSCALES_DATA {
    float TIME = 0.0f;     // time value, non-dimensional
    int I1 = 0, I2 = 0;    // two integers stored with it
    float TIMEDIM = 0.0f;  // TIME times the time scale
    std::string NAME;      // at most 256 characters
    float RHO = 0.0f, LEN = 0.0f, GRAV = 0.0f;
    float ANGSCALE = 0.0f;  // input angle units per radian, as given
    float TSCALE = 0.0f;    // sqrt(L/g)
    float FSCALE = 0.0f;    // rho g L**3
    float MSCALE = 0.0f;    // rho g L**4
    float ANGFAC = 0.0f;    // degrees per radian
};
DIMSCALES_DATA& dimscales_data();

void SETDIMSCALES(float rho, float grav, float len, float angscale, std::string_view name);
void SETDIMTIME(int i1, int i2, float time);

}  // namespace zeview::modules
