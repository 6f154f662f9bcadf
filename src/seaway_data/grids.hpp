// grids.hpp: the seaway's prepared data for fast evaluation: the incident-wave grid of the
// hydrostatics, the Chebyshev grid of the IWINTERP module, and the input free surfaces
// (INFS) loaded from files. Their switches live with the IWINTERP module's data.
#pragma once
#ifndef ZEVIEW_SEES_SEAWAY_DATA
#error "grids.hpp belongs to zeview_seaway_data, which this library does not link"
#endif

#include <array>
#include <string>
#include <vector>

namespace zeview::seaway {

// --- the hydrostatics grid ---------------------------------------------------------------
inline constexpr int MXHSX = 81;
inline constexpr int MXHSY = 41;

// The elevation (and for option 2 dPhi/dt at the sampling depth) on NX x NY nodes of a
// horizontal rectangle, for one time. Tables by rows of constant y: (j, i) at j * MXHSX + i.
struct IncidentWaveInterpHS {
    int option = 0;
    float time = 0.0F;
    int NX = MXHSX, NY = MXHSY;
    float given_x = 0.0F, given_y = 0.0F;  // extents asked for; 0: from the hull
    float xmin = 0.0F, xmax = 0.0F, ymin = 0.0F, ymax = 0.0F;
    float zs = 0.0F;  // sampling depth (negative)
    float kg = 0.0F;  // global decay wave number of option 3
    std::array<float, MXHSX> x{};
    std::array<float, MXHSY> y{};
    std::array<float, MXHSX * MXHSY> elevation{}, pressure{};
};

// --- the Chebyshev grid of the IWINTERP module ------------------------------------------
inline constexpr int MXCHEBX = 16;  // most intervals along x
inline constexpr int MXCHEBZ = 4;   // deepest level

// Chebyshev series along x (terms 0..N) of the surface and, per depth level, of the six
// kinematic quantities, for one time. Coefficients of real samples are real.
struct IncidentWaveInterpIW {
    int N = 0;     // intervals along x (NBASEX as built)
    int log2n = 0;
    int levels = 0;  // deepest level (NBASEZ as built)
    float time = 0.0F;
    float xmin = 0.0F, xmax = 0.0F;
    std::array<float, MXCHEBX + 1> x{};
    std::array<float, MXCHEBZ + 1> z{};
    std::array<float, MXCHEBX + 1> eta{}, detadx{};
    // [level][quantity: phi, dphi/dt, u, du/dt, w, dw/dt][term]
    std::array<std::array<std::array<float, MXCHEBX + 1>, 6>, MXCHEBZ + 1> kin{};
};

// --- the input free surface (INFS) --------------------------------------------------------
inline constexpr int MXINFSFILES = 3;

// The dimensions of the INFS data; a file that exceeds them is refused when read. The
// simulator's limits are each 1; a loader may pass larger ones.
struct InfsLimits {
    int MXIFSTP = 1;  // time steps a file
    int MXIFGRD = 1;  // grids a step
    int MXIFPTS = 1;  // points a grid (and boundary vertices of a panel grid)
    int MXIFPNL = 1;  // panels a panel grid
};

// One grid of one step: structured (kind >= 0, ni x |nj| points, point (i, j) at
// i + (j - 1) ni counted from 1) or panels (kind < 0, ni points and |nj| panels). A
// negative nj lets the search use the grid mirrored about y = INFS_SHIFT_Y.
struct InfsGrid {
    int kind = 0, ni = 0, nj = 0;
    int ysign = 1;                              // current mirror factor
    std::vector<std::array<float, 6>> pts;      // x, y, elevation, u, v, w
    std::vector<std::array<int, 4>> pan;        // corner point numbers (0: none)
    std::vector<std::array<int, 4>> nabor;      // neighbour panel across each edge (0: none)
    std::vector<std::array<float, 2>> bnd;      // boundary polygon (x, y)
    std::array<float, 2> xymin{}, xymax{};
};

struct InfsStep {
    int istep = 0;
    float time = 0.0F;
    int ngrid = 0;
    std::array<float, 6> data{};  // position x, y, z and three angles
    std::vector<InfsGrid> grids;
};

// The seaway an INFS file carries (kinds 0, 1, 2, 6, 7, 8).
struct InfsSeaway {
    int ISEA = 0;
    int NWAVE = 0;
    std::vector<float> FREQW, PHASEW, AMPW0, HEADW, SINHEADW, COSHEADW, WAVNUMW;
};

// One loaded file with its search state (grid, first corner point and panel of the last
// point found, counted from 1).
struct InfsData {
    bool loaded = false;  // read whole and prepared: the evaluation uses it
    int version = 0;
    std::array<float, 3> IFVEC1{}, IFVEC2{}, IFVEC3{}, IFVEC4{};
    int IFNSTEP = 0;
    std::vector<InfsStep> steps;
    int IFGRIDCUR = 1, IFPTCUR = 1, IFPANCUR = 1;
};

// Everything the INFS feature holds, program-wide.
struct InfsState {
    std::array<InfsData, MXINFSFILES> file{};
    std::array<InfsSeaway, MXINFSFILES> sea{};
    InfsLimits limits{};
    int INFSSTAT = 0;
    bool INFSON = false;
    float INFSFAC = 1.0F;
    float IFHDR1 = 0.0F, IFHDR2 = 0.0F, IFHDR3 = 0.0F;
};

IncidentWaveInterpHS& interp_grid_hs();
IncidentWaveInterpIW& interp_grid_iw();
InfsState& infs_state();

}  // namespace zeview::seaway
