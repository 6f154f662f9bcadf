// options.hpp: the OPTIONS input module, the calculation options of a ZEMA run, read
// from `$OPTIONS:` blocks one keyword line at a time.
//
// An option that was not given holds its not-given value until OPTIONS_DEFAULTS runs:
// integers -1 (FOUT_OPT -69), reals -1.0 or the sentinel -69.69 (see NOT_GIVEN), texts
// empty. Options without a default keep it after the defaults step.
//
// Arrays are indexed from 0, ship 1 in slot 0. Texts hold at most 256 characters and
// no trailing blanks (a blank text is empty).
#pragma once
#ifndef ZEVIEW_SEES_MODULES
#error "options.hpp belongs to zeview_modules, which this library does not link"
#endif

#include <array>
#include <cmath>
#include <string>

#include "config/dims.hpp"
#include "modules/modules.hpp"

namespace zeview::modules {

inline constexpr float NOT_GIVEN = -69.69f;  // sentinel of the reals that may be negative
inline constexpr int FOUT_OPT_NOT_GIVEN = -69;
inline constexpr int OPTION_TEXT_LEN = 256;

// A real holding the sentinel: within 0.01 of -69.69, compared in single precision.
inline bool not_given(float v) { return std::fabs(v + 69.69f) <= 0.01f; }

template <class T>
using PerShip = std::array<T, config::MAXDYN>;

struct OPTIONS_DATA {
    // --- per ship ---
    PerShip<int> NVHULL;             // hulls for the hull drag calculation
    PerShip<float> WSAREA;           // wetted surface area for hull drag
    PerShip<float> DWL, DWB, DWT;    // nominal waterline length, beam, draught for hull drag
    PerShip<std::array<float, 6>> PHASEM;  // PHASEM[ship][k]: forced-motion phase of mode k+1
    PerShip<float> RUDXFLWRECV;      // rudder crossflow rectification, sway velocity
    PerShip<float> RUDXFLWRECR;      // rudder crossflow rectification, yaw rate
    PerShip<float> HYDR_XG;          // origin of hydrodynamic derivatives to CG, non-dim.
    PerShip<float> THEAD;            // target heading of the course-keeping autopilot
    PerShip<std::array<float, 3>> RTHRUST;  // thrust application point
    PerShip<int> IRTHRUST;           // 1 once RTHRUST was read for the ship
    PerShip<int> NOPTIONS;           // $OPTIONS: blocks read for the ship

    // --- whole run ---
    int BDVRTOPT;                    // combining QBEM body vertices
    float DZSPRNG;                   // vertical shift of the spring point from CG
    std::string CRANE_FILE;          // crane and cargo model input file
    int IACCOPT;                     // acceleration for the RHS added-mass correction
    int ICDMS;                       // TGF influence function disk storage
    int ICULPN;                      // culling bad panels
    int ICUTWL;                      // cutting the body at the waterline
    int IDWL;                        // finding the body waterline for the FS grid
    int IDYNA;                       // rigid-body equations of motion solver
    int IEKZOPT;                     // exponential decay term of the incident wave
    int IFSCNTOPT;                   // centre point of the free and matching surfaces
    int IFSDIF;                      // free-surface derivative calculation
    float FSDIFFAC;                  // blending factor of the hybrid FS derivative
    int IFSELLOPT;                   // elliptical smoothing of the FS grid
    int IGF;                         // TGF integration order near the free surface
    int IGMMATCH;                    // QBEM free and matching surface generation
    int IPDIF;                       // potential differencing
    int LAYER;                       // panel layers using IGF
    int MBEG;                        // time steps of the TGF memory convolution
    int NLFRC;                       // nonlinear pressure force option
    int NLFS;                        // free-surface boundary condition option
    int BEACHOPT;                    // damping beach model
    float BEACHRAD, BEACHAMP;        // damping beach width and strength
    int MASSDISTOPT;                 // mass distribution matching
    int LOADCALCOPT;                 // sectional load calculation
    int LOADEXTFOPT;                 // external forces in sectional loads
    int HYPBOPT;                     // planing-boat hydrodynamics
    std::string HYPBGEOM;            // planing-boat cut geometry file
    float HYPBCHINE;                 // planing-boat chine break angle, degrees
    int HYPBCUT;                     // planing-boat section cuts
    std::string FBEAMCUTS;           // beam added-mass cut geometry file
    int FINVFSOPT;                   // orbital velocity in the appendage inflow
    int MTRXSOLVER;                  // panel influence matrix solver
    int DEBUG_PFFT;                  // pFFT debugging output
    int NNL, NNW, NND;               // pFFT background grid points in x, y, z
    float XBGRID, YBGRID, ZBGRID;    // pFFT background grid extent
    float XBGRIDC, YBGRIDC, ZBGRIDC; // pFFT background grid centre
    float DNEAR;                     // pFFT near-field distance ratio
    float PFFT_TOL;                  // pFFT GMRES tolerance
    int SMOOTHOPT;                   // smoothing forces and accelerations in time
    float SPEC_CUTOFF;               // spectrum discretisation cut-off ratio
    float SPEC_FREQ1, SPEC_FREQ2;    // first and last frequency of the discretisation
    int SPEC_DISTOPT;                // spectral frequency distribution
    int SPEC_SPREADOPT;              // spectral spreading
    int SPEC_PHASEOPTION;            // spectral phase angles
    std::string SPEC_PHASEFILE;      // file of phase angles
    std::string FORCE_HISTORY_FILE;  // detailed force history output file
    int FORCE_HISTORY_OPT;           // detailed force history output option
    std::string FAUXOUT;             // root name of the auxiliary output files
    int LFAUXOUT;                    // length of FAUXOUT, set by the defaults
    int FOUT_STEP;                   // output interval of the principal output file
    int FOUT_OPT;                    // format of the principal output file
    std::string MOTION_FILE;         // prescribed motion input file
    std::array<float, 3> MOTION_SHIFT;  // prescribed-motion reference point wrt CG
    int MPIOPT;                      // multi-processor routines
    float ROLL_MAX, ROLL_MIN;        // roll angles that end a calculation
    float PITCH_MAX, PITCH_MIN;      // pitch angles that end a calculation
    int ODESOLVER;                   // free-surface evolution solver
    int IWLDRIFT;                    // waterline drift terms
    int UGEOMNORM;                   // normals of unstructured geometry
    int MAXIRFSTI;                   // longest IRF base convolution
    int STEADYIRF;                   // steady forward speed of the IRF response
    int DEBUG1, DEBUG2, DEBUG3, DEBUG4, DEBUG5;  // developer test options
    int DEBUG_BEAM;                  // beam model test option
    float EPS_QBEM;                  // QBEM tolerance
    // ADDMASS[j][i] is ADDMASS(i+1, j+1): stored column by column, as read (ADDMASSij).
    std::array<std::array<float, 6>, 6> ADDMASS;
    float GM;                        // metacentric height for the ODE-style calculation
    int POUTVELOPT;                  // FS velocity in the pressure output file
    std::string GZFILE;              // GZ curve file of the ODE-style calculation
};

// The program's options. Fresh (INITOPTIONS) values until the first input is read.
OPTIONS_DATA& options_data();
// Every option of `d` to its not-given value, RTHRUST to 0 and the block counts to 0.
void options_data_init(OPTIONS_DATA& d);

// options_data_init of the program's options.
void INITOPTIONS();
// Reads one `$OPTIONS:` block from `scratch` for ship `ship` (1 to MAXDYN). Messages
// ERROPTION01/02 go to `msgunit`. status: 0, or 663 after any bad line.
void READOPTIONS(int scratch, int msgunit, int ship, int limchk, int& status);
// Writes the given options of `ship` back as an `$OPTIONS:` block (case-wide ones for
// ship 1 only). instance > 0 writes the head even when no option follows.
void ECHOOPTIONS(int status, int echounit, int ship, int instance);
// Reports illegal option values on `msgunit`; adds the errors to nerr.
void CHKOPTIONS(int msgunit, int& nerr);
// Options not given take their defaults. MIXED: the hydrodynamic formulation flag.
void OPTIONS_DEFAULTS(int mixed, int zqatyp);
// Lengths by L, angles by angfac, spectrum frequencies by sqrt(g/L).
void NDIMOPTIONS(int first, float rho, float grav, float len, float angscale, float angfac);
// Each ship's thrust point RTHRUST, when read, to ship axes.
void TRNOPTIONS(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2);

}  // namespace zeview::modules
