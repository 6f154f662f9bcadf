// options_keywords.cpp: the OPTIONS keyword table: each keyword with the field it sets and
// the comment the echo writes before it.
#include "modules/options_internal.hpp"

namespace zeview::modules::detail {
namespace {

// F is the field after `d.`; per-ship fields index the ship slot s.
#define SHIP_I(K, F, G, C)                                                                         \
    Keyword{.key = K, .kind = Kind::Int, .ship = true, .given = Given::G, .comment = C,            \
            .i = [](OPTIONS_DATA& d, int s) -> int& { return d.F; }}
// Per-ship real entry: F is an expression such as WSAREA[s] that indexes the ship slot handed to
// the accessor, and .ship = true makes the echo write it for every ship. G names the Given rule
// the echo applies. Positive, for example, writes WSAREA only when it is above 0, so a WSAREA
// given as 0 is not written back. The lambda captures nothing, so it converts to the plain
// RealField pointer.
#define SHIP_R(K, F, G, C)                                                                         \
    Keyword{.key = K, .kind = Kind::Real, .ship = true, .given = Given::G, .comment = C,           \
            .r = [](OPTIONS_DATA& d, int s) -> float& { return d.F; }}
// Whole-run integer entry: the accessor ignores the slot argument. .ship stays false, so
// ECHOOPTIONS writes the entry only when asked for ship 1. With NotMinus1 the echo skips a value
// of -1, and FOUT_OPT instead uses NotMinus69 because its not-given value is -69. An alias entry
// has an empty C, so the echo skips it and the value is written once, under the keyword that
// carries the comment.
#define RUN_I(K, F, G, C)                                                                          \
    Keyword{.key = K, .kind = Kind::Int, .given = Given::G, .comment = C,                          \
            .i = [](OPTIONS_DATA& d, int) -> int& { return d.F; }}
// Whole-run real entry. The Given rule must match how the field marks not given. FSDIFFAC uses
// AboveM09, so it is written when it is at least -0.9, the same threshold CHKOPTIONS and
// OPTIONS_DEFAULTS use. A field whose legal values may be negative, such as XBGRIDC, uses
// NotSentinel, so only a value within 0.01 of -69.69 is treated as not given.
#define RUN_R(K, F, G, C)                                                                          \
    Keyword{.key = K, .kind = Kind::Real, .given = Given::G, .comment = C,                         \
            .r = [](OPTIONS_DATA& d, int) -> float& { return d.F; }}
// Whole-run text entry. The echo counts it as given when the text is not empty and its first
// character is not a blank. It then writes the keyword, one blank and the text cut at LASTNB.
#define RUN_T(K, F, G, C)                                                                          \
    Keyword{.key = K, .kind = Kind::Text, .given = Given::G, .comment = C,                         \
            .t = [](OPTIONS_DATA& d, int) -> std::string& { return d.F; }}

// In the order of the echo: the per-ship options, then those of the run. An alias follows
// its keyword with an empty comment, so that only the keyword itself is written back.
const Keyword kKeywords[] = {
    SHIP_I("NVHULL", NVHULL[s], NotMinus1, "!NVHULL  - Number of hulls for hull drag calculation"),
    SHIP_R("WSAREA", WSAREA[s], Positive, "!WSAREA  - Wetted surface area for hull drag calculation"),
    SHIP_R("DWL", DWL[s], Positive, "!DWL  - Nominal waterline length for hull drag calculation"),
    SHIP_R("DWB", DWB[s], Positive, "!DWB  - Nominal waterline beam for hull drag calculation"),
    SHIP_R("DWT", DWT[s], Positive, "!DWT  - Nominal waterline draft for hull drag calculation"),
    SHIP_R("PHASEM1", PHASEM[s][0], NotSentinel, "!PHASEM1 - phase angle for forced motion in surge"),
    SHIP_R("PHASEM2", PHASEM[s][1], NotSentinel, "!PHASEM2 - phase angle for forced motion in sway"),
    SHIP_R("PHASEM3", PHASEM[s][2], NotSentinel, "!PHASEM3 - phase angle for forced motion in heave"),
    SHIP_R("PHASEM4", PHASEM[s][3], NotSentinel, "!PHASEM4 - phase angle for forced motion in roll"),
    SHIP_R("PHASEM5", PHASEM[s][4], NotSentinel, "!PHASEM5 - phase angle for forced motion in pitch"),
    SHIP_R("PHASEM6", PHASEM[s][5], NotSentinel, "!PHASEM6 - phase angle for forced motion in yaw"),
    SHIP_R("RUDXFLWRECV", RUDXFLWRECV[s], NonNegative, "!RUDXFLWRECV - Rudder crossflow rectification coefficient for sway velocity"),
    SHIP_R("RUDXFLWRECR", RUDXFLWRECR[s], NonNegative, "!RUDXFLWRECR - Rudder crossflow rectification coefficient for yaw rate"),
    SHIP_R("HYDR_XG", HYDR_XG[s], NotSentinel,
           "!HYDR_XG - Non-dimensional distance from origin for hydrodynamic\n"
           "!          derivatives to center of gravity, positive forward"),
    SHIP_R("THEAD", THEAD[s], NonNegative, "!THEAD - Target heading angle for course keeping autopilot control"),
    // Written when it was read for the ship, whatever its values.
    Keyword{.key = "RTHRUST", .kind = Kind::Thrust, .ship = true,
            .comment = "!RTHRUST - Thrust application point (THRUST=1-4)",
            .r3 = [](OPTIONS_DATA& d, int s) -> std::array<float, 3>& { return d.RTHRUST[s]; }},
    RUN_R("DZSPRNG", DZSPRNG, NotSentinel, "!DZSPRNG  - vertical shift of spring application point from CG"),
    RUN_I("BDVRTOPT", BDVRTOPT, NotMinus1, "!BDVRTOPT - QBEM body vertex option"),
    RUN_T("CRANE_FILE", CRANE_FILE, Text, "!CRANE_FILE - Input file for crane and cargo model"),
    RUN_I("IACCOPT", IACCOPT, NotMinus1, "!IACCOPT - option for calculating acceleration for RHS added mass correction"),
    Keyword{.key = "IASYM", .kind = Kind::Ignore},
    RUN_I("ICDMS", ICDMS, NotMinus1, "!ICDMS - TGF influence function disk storage option"),
    RUN_I("ICULPN", ICULPN, NotMinus1, "!ICULPN - switch for culling bad panels from TGF or pressure calcs"),
    RUN_I("ICUTWL", ICUTWL, NotMinus1, "!ICUTWL - method for cutting body geometry at the WL and generating panels"),
    RUN_I("IDWL", IDWL, NotMinus1, "!IDWL - method for finding body waterline for generating free surface grid"),
    RUN_I("IDYNA", IDYNA, NotMinus1, "!IDYNA  - dynamics solver for rigid body EOM"),
    RUN_I("IEKZOPT", IEKZOPT, NotMinus1, "!IEKZOPT  - option for computing exponential incident wave decay term"),
    RUN_I("IFSCNTOPT", IFSCNTOPT, NotMinus1, "!IFSCNTOPT - Center point option when generating free and matching surfaces"),
    RUN_I("IFSDIF", IFSDIF, NotMinus1, "!IFSDIF - Derivative calculation options in FS solution"),
    RUN_R("FSDIFFAC", FSDIFFAC, AboveM09, "!FSDIFFAC - Blending factor for hybrid FS Derivative calculation"),
    RUN_I("IFSELLOPT", IFSELLOPT, NotMinus1, "!IFSELLOPT - Elliptical smoothing option when generating FS grid"),
    RUN_I("IGF", IGF, NotMinus1, "!IGF    - Integration order for TGF panels near the free surface"),
    RUN_I("IGMMATCH", IGMMATCH, NotMinus1, "!IGMMATCH - QBEM considerations in generation of free and matching surface"),
    RUN_I("IPDIF", IPDIF, NotMinus1, "!IPDIF  - Potential differencing methods"),
    RUN_I("LAYER", LAYER, NotMinus1, "!LAYER  - Number of panel layers away from free surface to use IGF"),
    RUN_I("MBEG", MBEG, NotMinus1, "!MBEG   - Number of time steps in TGF memory convolution"),
    RUN_I("NLFRC", NLFRC, NotMinus1, "!NLFRC   - Nonlinear pressure force calculation options"),
    RUN_I("NLF", NLFRC, NotMinus1, ""),
    RUN_I("NLFS", NLFS, NotMinus1, "!NLFS  - free surface boundary condition option"),
    RUN_I("BEACHOPT", BEACHOPT, NotMinus1, "!BEACHOPT  - Damping beach model option"),
    RUN_R("BEACHRAD", BEACHRAD, NonNegative, "!BEACHRAD - damping beach width"),
    RUN_R("BEACHAMP", BEACHAMP, NonNegative, "!BEACHAMP - damping beach strength"),
    RUN_I("MASSDISTOPT", MASSDISTOPT, NotMinus1, "!MASSDISTOPT  - Mass distribution matching option"),
    RUN_I("LOADCALCOPT", LOADCALCOPT, NotMinus1, "!LOADCALCOPT  - Sectional load calculation option"),
    RUN_I("LOADEXTFOPT", LOADEXTFOPT, NotMinus1,
          "!LOADEXTFOPT  - Option for including external (non-pressure) forces in\n"
          "!               sectional load calculation"),
    RUN_I("HYPBOPT", HYPBOPT, NotMinus1, "!HYPBOPT  - Planing boat hydrodynamics option"),
    RUN_T("HYPBGEOM", HYPBGEOM, Text, "!HYPBGEOM - Planing boat cut geometry input file"),
    RUN_R("HYPBCHINE", HYPBCHINE, NonNegative, "!HYPBCHINE - Planing boat chine break angle in degrees"),
    RUN_I("HYPBCUT", HYPBCUT, NotMinus1, "!HYPBCUT  - Planing boat hydrodynamics number of section cuts"),
    RUN_T("FBEAMCUTS", FBEAMCUTS, Text, "!FBEAMCUTS - Beam added mass cut geometry file"),
    RUN_I("FINVFSOPT", FINVFSOPT, NotMinus1, "!FINVFSOPT  - Option for including wave orbital velocity in appendage inflow calculation"),
    RUN_I("MTRXSOLVER", MTRXSOLVER, NotMinus1, "!MTRXSOLVER  - Solver for panel influence matrix"),
    RUN_I("DEBUG_PFFT", DEBUG_PFFT, NotMinus1, "!DEBUG_PFFT  - Debugging output option pFFT calculation"),
    RUN_I("DEBUGPFFT", DEBUG_PFFT, NotMinus1, ""),
    RUN_I("PFFT_DEBUG", DEBUG_PFFT, NotMinus1, ""),
    RUN_I("PFFTDEBUG", DEBUG_PFFT, NotMinus1, ""),
    RUN_I("NNL0", NNL, NotMinus1, ""),
    RUN_I("NNL", NNL, NotMinus1, "!NNL  - pFFT Background grid points in X direction"),
    RUN_I("NNW0", NNW, NotMinus1, ""),
    RUN_I("NNW", NNW, NotMinus1, "!NNW  - pFFT Background grid points in Y direction"),
    RUN_I("NND0", NND, NotMinus1, ""),
    RUN_I("NND", NND, NotMinus1, "!NND  - pFFT Background grid points in Z direction"),
    RUN_R("XBGRID", XBGRID, Positive, "!XBGRID  - pFFT Background grid extent in X direction"),
    RUN_R("YBGRID", YBGRID, Positive, "!YBGRID  - pFFT Background grid extent in Y direction"),
    RUN_R("ZBGRID", ZBGRID, Positive, "!ZBGRID  - pFFT Background grid extent in Z direction"),
    RUN_R("XBGRIDC", XBGRIDC, NotSentinel, "!XBGRIDC  - pFFT Background grid center in X"),
    RUN_R("YBGRIDC", YBGRIDC, NotSentinel, "!YBGRIDC  - pFFT Background grid center in Y"),
    RUN_R("ZBGRIDC", ZBGRIDC, NotSentinel, "!ZBGRIDC  - pFFT Background grid center in Z"),
    RUN_R("DNEAR", DNEAR, Positive, "!DNEAR  - Distance ratio for near-field calculation in pFFT scheme"),
    RUN_R("PFFT_TOL", PFFT_TOL, Positive, "!PFFT_TOL  - GMRES solution tolerance for pFFT scheme"),
    RUN_R("PFFTTOL", PFFT_TOL, NotSentinel, ""),
    RUN_I("SMOOTHOPT", SMOOTHOPT, NotMinus1, "!SMOOTHOPT - Option for smoothing force and acceleration data in time"),
    RUN_R("SPEC_CUTOFF", SPEC_CUTOFF, NonNegative, "!SPEC_CUTOFF - Cutoff ratio for discretizing incident wave spectrum"),
    RUN_R("SPEC_FREQ1", SPEC_FREQ1, NonNegative, "!SPEC_FREQ1 - Starting frequency for discretizing incident wave spectrum"),
    RUN_R("SPEC_FREQ2", SPEC_FREQ2, NonNegative, "!SPEC_FREQ2 - Ending frequency for discretizing incident wave spectrum"),
    RUN_I("SPEC_DISTOPT", SPEC_DISTOPT, NotMinus1, "!SPEC_DISTOPT - Frequency distribution option for spectrum-based incident wave"),
    RUN_I("SPEC_SPREADOPT", SPEC_SPREADOPT, NotMinus1, "!SPEC_spreadOPT - Spreading option for spectrum-based incident wave"),
    RUN_I("SPEC_PHASEOPTION", SPEC_PHASEOPTION, NotMinus1, "!SPEC_PHASEOPTION - Phase angle option for spectrum-based incident wave"),
    RUN_I("SPEC_PHASEOPT", SPEC_PHASEOPTION, NotMinus1, ""),
    RUN_T("SPEC_PHASEFILE", SPEC_PHASEFILE, Text, "!SPEC_PHASEFILE - External file with phases for spectrum-based incident wave"),
    RUN_T("FORCE_HISTORY_FILE", FORCE_HISTORY_FILE, Text, "!FORCE_HISTORY_FILE - Output file for detailed force history"),
    RUN_I("FORCE_HISTORY_OPTION", FORCE_HISTORY_OPT, NotMinus1, ""),
    RUN_I("FORCE_HISTORY_OPT", FORCE_HISTORY_OPT, NotMinus1, "!FORCE_HISTORY_OPT - Output option detailed force history"),
    RUN_T("FAUXOUT", FAUXOUT, Text, "!FAUXOUT - Root name for auxiliary and miscellaneous output files"),
    RUN_I("FOUT_STEP", FOUT_STEP, NotMinus1, "!FOUT_STEP - Output frequency, in time steps, for principal output file FOUT"),
    RUN_I("FOUT_OPT", FOUT_OPT, NotMinus69, "!FOUT_OPT - Format option for principal output file FOUT"),
    RUN_T("MOTION_FILE", MOTION_FILE, Text, "!MOTION_FILE - Input file for prescribed motion"),
    Keyword{.key = "MOTION_SHIFT", .kind = Kind::Real3, .given = Given::NotSentinel,
            .comment = "!MOTION_SHIFT - Reference/constraint point for prescribed motion wrt CG",
            .r3 = [](OPTIONS_DATA& d, int) -> std::array<float, 3>& { return d.MOTION_SHIFT; }},
    RUN_I("MPIOPT", MPIOPT, NotMinus1, "!MPIOPT - Option for invoking MPI multi-processor routines"),
    RUN_R("ROLL_LIMIT", ROLL_MAX, NotSentinel, ""),
    RUN_R("ROLL_MAX", ROLL_MAX, NotSentinel, "!ROLL_MAX - limiting roll angle for stopping a calculation due to capsize"),
    RUN_R("ROLL_MAXIMUM", ROLL_MAX, NotSentinel, ""),
    RUN_R("ROLL_MIN", ROLL_MIN, NotSentinel, "!ROLL_MIN - limiting roll angle for stopping a calculation due to capsize"),
    RUN_R("ROLL_MININUM", ROLL_MIN, NotSentinel, ""),
    RUN_R("PITCH_LIMIT", PITCH_MAX, NotSentinel, ""),
    RUN_R("PITCH_MAX", PITCH_MAX, NotSentinel, "!PITCH_MAX - limiting pitch angle for stopping a calculation due to pitch-poling"),
    RUN_R("PITCH_MAXIMUM", PITCH_MAX, NotSentinel, ""),
    RUN_R("PITCH_MIN", PITCH_MIN, NotSentinel, "!PITCH_MIN - limiting pitch angle for stopping a calculation due to pitch-poling"),
    RUN_R("PITCH_MININUM", PITCH_MIN, NotSentinel, ""),
    RUN_I("ODESOLVER", ODESOLVER, NotMinus1, "!ODESOLVER  - dynamics solver for FS evolution"),
    RUN_I("IWLDRIFT", IWLDRIFT, NotMinus1, "!IWLDRIFT  - option for waterline drift terms"),
    RUN_R("EPS_QBEM", EPS_QBEM, AboveM1, "!EPS_QBEM  - Tolerance for QBEM"),
    RUN_I("UGEOMNORM", UGEOMNORM, NotMinus1, "!UGEOMNORM  - Unstructured geometry normal option"),
    RUN_I("MAXIRFSTI", MAXIRFSTI, NotMinus1, "!MAXIRFSTI  - Max base convolution length for IRF response"),
    RUN_I("STEADYIRF", STEADYIRF, NotMinus1, "!STEADYIRF  - Steady forward speed option for IRF response"),
    RUN_I("DEBUG1", DEBUG1, NotMinus1, "!DEBUG1  - Developer test/debug option #1"),
    RUN_I("DEBUG2", DEBUG2, NotMinus1, "!DEBUG2  - Developer test/debug option #2"),
    RUN_I("DEBUG3", DEBUG3, NotMinus1, "!DEBUG3  - Developer test/debug option #3"),
    RUN_I("DEBUG4", DEBUG4, NotMinus1, "!DEBUG4  - Developer test/debug option #4"),
    RUN_I("DEBUG5", DEBUG5, NotMinus1, "!DEBUG5  - Developer test/debug option #5"),
    RUN_I("DEBUG_BEAM", DEBUG_BEAM, NotMinus1, "!DEBUG_BEAM  - Beam model test/debug option"),
    // Followed by the two index digits, ADDMASS35; the echo writes the digits after "!ADDMASS".
    Keyword{.key = "ADDMASS", .kind = Kind::AddMass, .comment = " - added mass for HS+FK calculation"},
    RUN_R("GM", GM, NotSentinel, "!GM - GM value for ODE-style calculation"),
    RUN_I("POUTVELOPT", POUTVELOPT, NotMinus1, "!POUTVELOPT - Option for writing free surface velocity to POUT File"),
    RUN_T("GZFILE", GZFILE, Text, "!GZFILE - GZ curve file name for ODE-sytle calculation"),
};

#undef SHIP_I
#undef SHIP_R
#undef RUN_I
#undef RUN_R
#undef RUN_T

}  // namespace

// A span over the static table, so it stays valid for the whole run. Its order is the echo order:
// per-ship entries first, then whole-run entries. Each alias sits right after or before its
// keyword with an empty comment. The ADDMASS entry stands for all 36 elements, and the Echo class
// writes each element that was given as a separate keyword line.
std::span<const Keyword> option_keywords() { return kKeywords; }

}  // namespace zeview::modules::detail
