// options_echo.cpp: ECHOOPTIONS, the given options written back as an `$OPTIONS:` block
// in the keyword form that READOPTIONS reads.
#include <array>
#include <string>
#include <string_view>

#include "core/fio.hpp"
#include "core/text.hpp"
#include "modules/options.hpp"

namespace zeview::modules {
namespace {

// When an option counts as given, and so is written.
enum class Given { NotMinus1, NotMinus69, NotSentinel, Positive, NonNegative, AboveM09, AboveM1, Text };

enum class Value { Int, Real, Real3, Text };

struct EchoRow {
    std::string_view key;
    Value value;
    Given given;
    std::array<std::string_view, 2> comment;  // one or two lines
    // The value of ship slot s (per-ship rows) or of the run; one of these is set.
    const int* (*i)(const OPTIONS_DATA&, int) = nullptr;
    const float* (*r)(const OPTIONS_DATA&, int) = nullptr;  // Real3: the first of three
    const std::string* (*t)(const OPTIONS_DATA&, int) = nullptr;
};

#define SHIP_I(K, G, C, F) \
    EchoRow{K, Value::Int, G, C, [](const OPTIONS_DATA& d, int s) { return &d.F[s]; }}
#define SHIP_R(K, G, C, EXPR) \
    EchoRow{K, Value::Real, G, C, nullptr, [](const OPTIONS_DATA& d, int s) { return &EXPR; }}
#define RUN_I(K, G, C, F) \
    EchoRow{K, Value::Int, G, C, [](const OPTIONS_DATA& d, int) { return &d.F; }}
#define RUN_R(K, G, C, F) \
    EchoRow{K, Value::Real, G, C, nullptr, [](const OPTIONS_DATA& d, int) { return &d.F; }}
#define RUN_T(K, C, F) \
    EchoRow{K, Value::Text, Given::Text, C, nullptr, nullptr, \
            [](const OPTIONS_DATA& d, int) { return &d.F; }}
#define C1(a) {a}
#define C2(a, b) {a, b}

using G = Given;

// Rows 1 to 15, written for the ship asked for (RTHRUST follows them).
const EchoRow kShipRows[] = {
    SHIP_I("NVHULL", G::NotMinus1, C1("!NVHULL  - Number of hulls for hull drag calculation"), NVHULL),
    SHIP_R("WSAREA", G::Positive, C1("!WSAREA  - Wetted surface area for hull drag calculation"),
           d.WSAREA[s]),
    SHIP_R("DWL", G::Positive, C1("!DWL  - Nominal waterline length for hull drag calculation"),
           d.DWL[s]),
    SHIP_R("DWB", G::Positive, C1("!DWB  - Nominal waterline beam for hull drag calculation"),
           d.DWB[s]),
    SHIP_R("DWT", G::Positive, C1("!DWT  - Nominal waterline draft for hull drag calculation"),
           d.DWT[s]),
    SHIP_R("PHASEM1", G::NotSentinel, C1("!PHASEM1 - phase angle for forced motion in surge"),
           d.PHASEM[s][0]),
    SHIP_R("PHASEM2", G::NotSentinel, C1("!PHASEM2 - phase angle for forced motion in sway"),
           d.PHASEM[s][1]),
    SHIP_R("PHASEM3", G::NotSentinel, C1("!PHASEM3 - phase angle for forced motion in heave"),
           d.PHASEM[s][2]),
    SHIP_R("PHASEM4", G::NotSentinel, C1("!PHASEM4 - phase angle for forced motion in roll"),
           d.PHASEM[s][3]),
    SHIP_R("PHASEM5", G::NotSentinel, C1("!PHASEM5 - phase angle for forced motion in pitch"),
           d.PHASEM[s][4]),
    SHIP_R("PHASEM6", G::NotSentinel, C1("!PHASEM6 - phase angle for forced motion in yaw"),
           d.PHASEM[s][5]),
    SHIP_R("RUDXFLWRECV", G::NonNegative,
           C1("!RUDXFLWRECV - Rudder crossflow rectification coefficient for sway velocity"),
           d.RUDXFLWRECV[s]),
    SHIP_R("RUDXFLWRECR", G::NonNegative,
           C1("!RUDXFLWRECR - Rudder crossflow rectification coefficient for yaw rate"),
           d.RUDXFLWRECR[s]),
    SHIP_R("HYDR_XG", G::NotSentinel,
           C2("!HYDR_XG - Non-dimensional distance from origin for hydrodynamic",
              "!          derivatives to center of gravity, positive forward"),
           d.HYDR_XG[s]),
    SHIP_R("THEAD", G::NonNegative,
           C1("!THEAD - Target heading angle for course keeping autopilot control"), d.THEAD[s]),
};

// Rows 17 to 94, written for ship 1 only.
const EchoRow kRunRows[] = {
    RUN_R("DZSPRNG", G::NotSentinel,
          C1("!DZSPRNG  - vertical shift of spring application point from CG"), DZSPRNG),
    RUN_I("BDVRTOPT", G::NotMinus1, C1("!BDVRTOPT - QBEM body vertex option"), BDVRTOPT),
    RUN_T("CRANE_FILE", C1("!CRANE_FILE - Input file for crane and cargo model"), CRANE_FILE),
    RUN_I("IACCOPT", G::NotMinus1,
          C1("!IACCOPT - option for calculating acceleration for RHS added mass correction"),
          IACCOPT),
    RUN_I("ICDMS", G::NotMinus1, C1("!ICDMS - TGF influence function disk storage option"), ICDMS),
    RUN_I("ICULPN", G::NotMinus1,
          C1("!ICULPN - switch for culling bad panels from TGF or pressure calcs"), ICULPN),
    RUN_I("ICUTWL", G::NotMinus1,
          C1("!ICUTWL - method for cutting body geometry at the WL and generating panels"), ICUTWL),
    RUN_I("IDWL", G::NotMinus1,
          C1("!IDWL - method for finding body waterline for generating free surface grid"), IDWL),
    RUN_I("IDYNA", G::NotMinus1, C1("!IDYNA  - dynamics solver for rigid body EOM"), IDYNA),
    RUN_I("IEKZOPT", G::NotMinus1,
          C1("!IEKZOPT  - option for computing exponential incident wave decay term"), IEKZOPT),
    RUN_I("IFSCNTOPT", G::NotMinus1,
          C1("!IFSCNTOPT - Center point option when generating free and matching surfaces"),
          IFSCNTOPT),
    RUN_I("IFSDIF", G::NotMinus1, C1("!IFSDIF - Derivative calculation options in FS solution"),
          IFSDIF),
    RUN_R("FSDIFFAC", G::AboveM09,
          C1("!FSDIFFAC - Blending factor for hybrid FS Derivative calculation"), FSDIFFAC),
    RUN_I("IFSELLOPT", G::NotMinus1,
          C1("!IFSELLOPT - Elliptical smoothing option when generating FS grid"), IFSELLOPT),
    RUN_I("IGF", G::NotMinus1, C1("!IGF    - Integration order for TGF panels near the free surface"),
          IGF),
    RUN_I("IGMMATCH", G::NotMinus1,
          C1("!IGMMATCH - QBEM considerations in generation of free and matching surface"), IGMMATCH),
    RUN_I("IPDIF", G::NotMinus1, C1("!IPDIF  - Potential differencing methods"), IPDIF),
    RUN_I("LAYER", G::NotMinus1,
          C1("!LAYER  - Number of panel layers away from free surface to use IGF"), LAYER),
    RUN_I("MBEG", G::NotMinus1, C1("!MBEG   - Number of time steps in TGF memory convolution"), MBEG),
    RUN_I("NLFRC", G::NotMinus1, C1("!NLFRC   - Nonlinear pressure force calculation options"), NLFRC),
    RUN_I("NLFS", G::NotMinus1, C1("!NLFS  - free surface boundary condition option"), NLFS),
    RUN_I("BEACHOPT", G::NotMinus1, C1("!BEACHOPT  - Damping beach model option"), BEACHOPT),
    RUN_R("BEACHRAD", G::NonNegative, C1("!BEACHRAD - damping beach width"), BEACHRAD),
    RUN_R("BEACHAMP", G::NonNegative, C1("!BEACHAMP - damping beach strength"), BEACHAMP),
    RUN_I("MASSDISTOPT", G::NotMinus1, C1("!MASSDISTOPT  - Mass distribution matching option"),
          MASSDISTOPT),
    RUN_I("LOADCALCOPT", G::NotMinus1, C1("!LOADCALCOPT  - Sectional load calculation option"),
          LOADCALCOPT),
    RUN_I("LOADEXTFOPT", G::NotMinus1,
          C2("!LOADEXTFOPT  - Option for including external (non-pressure) forces in",
             "!               sectional load calculation"),
          LOADEXTFOPT),
    RUN_I("HYPBOPT", G::NotMinus1, C1("!HYPBOPT  - Planing boat hydrodynamics option"), HYPBOPT),
    RUN_T("HYPBGEOM", C1("!HYPBGEOM - Planing boat cut geometry input file"), HYPBGEOM),
    RUN_R("HYPBCHINE", G::NonNegative, C1("!HYPBCHINE - Planing boat chine break angle in degrees"),
          HYPBCHINE),
    RUN_I("HYPBCUT", G::NotMinus1,
          C1("!HYPBCUT  - Planing boat hydrodynamics number of section cuts"), HYPBCUT),
    RUN_T("FBEAMCUTS", C1("!FBEAMCUTS - Beam added mass cut geometry file"), FBEAMCUTS),
    RUN_I("FINVFSOPT", G::NotMinus1,
          C1("!FINVFSOPT  - Option for including wave orbital velocity in appendage inflow calculation"),
          FINVFSOPT),
    RUN_I("MTRXSOLVER", G::NotMinus1, C1("!MTRXSOLVER  - Solver for panel influence matrix"),
          MTRXSOLVER),
    RUN_I("DEBUG_PFFT", G::NotMinus1, C1("!DEBUG_PFFT  - Debugging output option pFFT calculation"),
          DEBUG_PFFT),
    RUN_I("NNL", G::NotMinus1, C1("!NNL  - pFFT Background grid points in X direction"), NNL),
    RUN_I("NNW", G::NotMinus1, C1("!NNW  - pFFT Background grid points in Y direction"), NNW),
    RUN_I("NND", G::NotMinus1, C1("!NND  - pFFT Background grid points in Z direction"), NND),
    RUN_R("XBGRID", G::Positive, C1("!XBGRID  - pFFT Background grid extent in X direction"), XBGRID),
    RUN_R("YBGRID", G::Positive, C1("!YBGRID  - pFFT Background grid extent in Y direction"), YBGRID),
    RUN_R("ZBGRID", G::Positive, C1("!ZBGRID  - pFFT Background grid extent in Z direction"), ZBGRID),
    RUN_R("XBGRIDC", G::NotSentinel, C1("!XBGRIDC  - pFFT Background grid center in X"), XBGRIDC),
    RUN_R("YBGRIDC", G::NotSentinel, C1("!YBGRIDC  - pFFT Background grid center in Y"), YBGRIDC),
    RUN_R("ZBGRIDC", G::NotSentinel, C1("!ZBGRIDC  - pFFT Background grid center in Z"), ZBGRIDC),
    RUN_R("DNEAR", G::Positive,
          C1("!DNEAR  - Distance ratio for near-field calculation in pFFT scheme"), DNEAR),
    RUN_R("PFFT_TOL", G::Positive, C1("!PFFT_TOL  - GMRES solution tolerance for pFFT scheme"),
          PFFT_TOL),
    RUN_I("SMOOTHOPT", G::NotMinus1,
          C1("!SMOOTHOPT - Option for smoothing force and acceleration data in time"), SMOOTHOPT),
    RUN_R("SPEC_CUTOFF", G::NonNegative,
          C1("!SPEC_CUTOFF - Cutoff ratio for discretizing incident wave spectrum"), SPEC_CUTOFF),
    RUN_R("SPEC_FREQ1", G::NonNegative,
          C1("!SPEC_FREQ1 - Starting frequency for discretizing incident wave spectrum"), SPEC_FREQ1),
    RUN_R("SPEC_FREQ2", G::NonNegative,
          C1("!SPEC_FREQ2 - Ending frequency for discretizing incident wave spectrum"), SPEC_FREQ2),
    RUN_I("SPEC_DISTOPT", G::NotMinus1,
          C1("!SPEC_DISTOPT - Frequency distribution option for spectrum-based incident wave"),
          SPEC_DISTOPT),
    RUN_I("SPEC_SPREADOPT", G::NotMinus1,
          C1("!SPEC_spreadOPT - Spreading option for spectrum-based incident wave"), SPEC_SPREADOPT),
    RUN_I("SPEC_PHASEOPTION", G::NotMinus1,
          C1("!SPEC_PHASEOPTION - Phase angle option for spectrum-based incident wave"),
          SPEC_PHASEOPTION),
    RUN_T("SPEC_PHASEFILE",
          C1("!SPEC_PHASEFILE - External file with phases for spectrum-based incident wave"),
          SPEC_PHASEFILE),
    RUN_T("FORCE_HISTORY_FILE", C1("!FORCE_HISTORY_FILE - Output file for detailed force history"),
          FORCE_HISTORY_FILE),
    RUN_I("FORCE_HISTORY_OPT", G::NotMinus1,
          C1("!FORCE_HISTORY_OPT - Output option detailed force history"), FORCE_HISTORY_OPT),
    RUN_T("FAUXOUT", C1("!FAUXOUT - Root name for auxiliary and miscellaneous output files"), FAUXOUT),
    RUN_I("FOUT_STEP", G::NotMinus1,
          C1("!FOUT_STEP - Output frequency, in time steps, for principal output file FOUT"),
          FOUT_STEP),
    RUN_I("FOUT_OPT", G::NotMinus69, C1("!FOUT_OPT - Format option for principal output file FOUT"),
          FOUT_OPT),
    RUN_T("MOTION_FILE", C1("!MOTION_FILE - Input file for prescribed motion"), MOTION_FILE),
    EchoRow{"MOTION_SHIFT", Value::Real3, G::NotSentinel,
            C1("!MOTION_SHIFT - Reference/constraint point for prescribed motion wrt CG"), nullptr,
            [](const OPTIONS_DATA& d, int) { return d.MOTION_SHIFT.data(); }},
    RUN_I("MPIOPT", G::NotMinus1, C1("!MPIOPT - Option for invoking MPI multi-processor routines"),
          MPIOPT),
    RUN_R("ROLL_MAX", G::NotSentinel,
          C1("!ROLL_MAX - limiting roll angle for stopping a calculation due to capsize"), ROLL_MAX),
    RUN_R("ROLL_MIN", G::NotSentinel,
          C1("!ROLL_MIN - limiting roll angle for stopping a calculation due to capsize"), ROLL_MIN),
    RUN_R("PITCH_MAX", G::NotSentinel,
          C1("!PITCH_MAX - limiting pitch angle for stopping a calculation due to pitch-poling"),
          PITCH_MAX),
    RUN_R("PITCH_MIN", G::NotSentinel,
          C1("!PITCH_MIN - limiting pitch angle for stopping a calculation due to pitch-poling"),
          PITCH_MIN),
    RUN_I("ODESOLVER", G::NotMinus1, C1("!ODESOLVER  - dynamics solver for FS evolution"), ODESOLVER),
    RUN_I("IWLDRIFT", G::NotMinus1, C1("!IWLDRIFT  - option for waterline drift terms"), IWLDRIFT),
    RUN_R("EPS_QBEM", G::AboveM1, C1("!EPS_QBEM  - Tolerance for QBEM"), EPS_QBEM),
    RUN_I("UGEOMNORM", G::NotMinus1, C1("!UGEOMNORM  - Unstructured geometry normal option"),
          UGEOMNORM),
    RUN_I("MAXIRFSTI", G::NotMinus1, C1("!MAXIRFSTI  - Max base convolution length for IRF response"),
          MAXIRFSTI),
    RUN_I("STEADYIRF", G::NotMinus1,
          C1("!STEADYIRF  - Steady forward speed option for IRF response"), STEADYIRF),
    RUN_I("DEBUG1", G::NotMinus1, C1("!DEBUG1  - Developer test/debug option #1"), DEBUG1),
    RUN_I("DEBUG2", G::NotMinus1, C1("!DEBUG2  - Developer test/debug option #2"), DEBUG2),
    RUN_I("DEBUG3", G::NotMinus1, C1("!DEBUG3  - Developer test/debug option #3"), DEBUG3),
    RUN_I("DEBUG4", G::NotMinus1, C1("!DEBUG4  - Developer test/debug option #4"), DEBUG4),
    RUN_I("DEBUG5", G::NotMinus1, C1("!DEBUG5  - Developer test/debug option #5"), DEBUG5),
    RUN_I("DEBUG_BEAM", G::NotMinus1, C1("!DEBUG_BEAM  - Beam model test/debug option"), DEBUG_BEAM),
};

// Rows 96 to 98, after the ADDMASS elements.
const EchoRow kLastRows[] = {
    RUN_R("GM", G::NotSentinel, C1("!GM - GM value for ODE-style calculation"), GM),
    RUN_I("POUTVELOPT", G::NotMinus1,
          C1("!POUTVELOPT - Option for writing free surface velocity to POUT File"), POUTVELOPT),
    RUN_T("GZFILE", C1("!GZFILE - GZ curve file name for ODE-sytle calculation"), GZFILE),
};

#undef SHIP_I
#undef SHIP_R
#undef RUN_I
#undef RUN_R
#undef RUN_T
#undef C1
#undef C2

bool given_int(Given g, int v) { return g == Given::NotMinus69 ? v != -69 : v != -1; }

bool given_real(Given g, float v) {
    switch (g) {
    case Given::Positive: return v > 0.0f;
    case Given::NonNegative: return v >= 0.0f;
    case Given::AboveM09: return v >= -0.9f;
    case Given::AboveM1: return v > -1.0f;
    default: return !not_given(v);
    }
}

bool given_text(const std::string& t) { return !t.empty() && t[0] != ' '; }

class Echo {
public:
    explicit Echo(int unit) : unit_(unit) {}

    // OPTIONS_ECHOHEAD: the three head lines, once.
    void head() {
        if (head_) return;
        core::write_line(unit_, "");
        core::write_line(unit_, "$OPTIONS:");
        core::write_line(unit_, "!Calculation options input module");
        head_ = true;
    }

    void row(const EchoRow& row, const OPTIONS_DATA& d, int s) {
        switch (row.value) {
        case Value::Int: {
            const int v = *row.i(d, s);
            if (!given_int(row.given, v)) return;
            comment(row);
            core::write(unit_, "(a,i5)", row.key, v);
            break;
        }
        case Value::Real: {
            const float v = *row.r(d, s);
            if (!given_real(row.given, v)) return;
            comment(row);
            core::write(unit_, "(a,g14.6)", row.key, v);
            break;
        }
        case Value::Real3: {
            const float* v = row.r(d, s);
            if (!given_real(row.given, v[0])) return;
            comment(row);
            core::write(unit_, "(a,3g14.6)", row.key, v[0], v[1], v[2]);
            break;
        }
        case Value::Text: {
            const std::string& v = *row.t(d, s);
            if (!given_text(v)) return;
            comment(row);
            core::write(unit_, "(a,1x,a)", row.key, std::string_view(v).substr(0, core::LASTNB(v)));
            break;
        }
        }
    }

    // RTHRUST: written when it was read for the ship, whatever its values.
    void thrust(const OPTIONS_DATA& d, int s) {
        if (d.IRTHRUST[s] != 1) return;
        head();
        core::write_line(unit_, "!RTHRUST - Thrust application point (THRUST=1-4)");
        core::write(unit_, "(a,3g14.6)", "RTHRUST", d.RTHRUST[s][0], d.RTHRUST[s][1], d.RTHRUST[s][2]);
    }

    // The ADDMASS elements column by column: (2,1) comes before (1,2).
    void addmass(const OPTIONS_DATA& d) {
        for (int j = 1; j <= 6; ++j) {
            for (int i = 1; i <= 6; ++i) {
                const float v = d.ADDMASS[j - 1][i - 1];
                if (not_given(v)) continue;
                head();
                core::write(unit_, "(a,i1,i1,a)", "!ADDMASS", i, j, " - added mass for HS+FK calculation");
                core::write(unit_, "(a,i1,i1,g14.6)", "ADDMASS", i, j, v);
            }
        }
    }

private:
    void comment(const EchoRow& row) {
        head();
        for (std::string_view line : row.comment)
            if (!line.empty()) core::write_line(unit_, line);
    }

    int unit_;
    bool head_ = false;
};

// WRTOPTIONS: the options of the whole run.
void WRTOPTIONS(Echo& echo, const OPTIONS_DATA& d) {
    for (const EchoRow& row : kRunRows) echo.row(row, d, 0);
    echo.addmass(d);
    for (const EchoRow& row : kLastRows) echo.row(row, d, 0);
}

}  // namespace

void ECHOOPTIONS(int status, int echounit, int ship, int instance) {
    (void)status;
    if (ship < 1 || ship > config::MAXDYN) return;  // no such ship: nothing of it is held
    const OPTIONS_DATA& d = options_data();
    const int s = ship - 1;
    Echo echo(echounit);
    if (instance > 0) echo.head();
    for (const EchoRow& row : kShipRows) echo.row(row, d, s);
    echo.thrust(d, s);
    if (ship > 1) return;
    WRTOPTIONS(echo, d);
}

}  // namespace zeview::modules
