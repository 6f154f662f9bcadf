// crane.hpp: the crane and cargo model. Its program-wide data, the input file reader and
// model set-up (SETCRANE), the equations of motion of the cargo on one to four cables, the
// boom and winch control laws, the crane figures of the KIVO geometry file and the small
// steppers of the model (boat propulsion, Adams predictor-corrector).
//
// Units: the data is non-dimensional in the simulation's units (length LENIN, mass
// RHOIN*LENIN^3, time sqrt(LENIN/GRAVIN), gravity 1), angles in radians, single precision.
// The equations of motion work in the crane's scaled units (length the mean loaded cable
// length, gravity 1, mass the cargo mass). Earth axes: x forward, y sideways, z up.
//
// Per-cable and per-channel arrays are indexed from 0 here (cable 1 is index 0).
// 3 x 3 matrices are nine floats stored by columns.
#pragma once
#ifndef ZEVIEW_SEES_CRANE
#error "crane.hpp belongs to zeview_crane, which this library does not link"
#endif

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "config/geometry.hpp"

namespace zeview::crane {

inline constexpr int MAXCBL = 4;     // cables, each with its own boom
inline constexpr int MXBANG = 10;    // commands of the boom schedule
inline constexpr int MAXISTP = 1000; // crane sub-steps per ship step
inline constexpr int MAXCTRL = 5;    // control channels (three crane, two boat)
inline constexpr int MAXCCMP = 4;    // boat components after reflection
inline constexpr int MAXCRNPT = 400; // entries of the crane point list
inline constexpr int BOATFGEOMLEN = 60;  // characters of the boat file name

// The fixed units of the crane files: input, the four output files, the two scratch copies.
inline constexpr int CRANE_INPUT_UNIT = 20;
inline constexpr int CRANE_SCRATCH_WHOLE = 30;
inline constexpr int CRANE_SCRATCH_CLEAN = 31;

using Vec3 = std::array<float, 3>;

// The boat's own state while it is not carried by the cable, and what the cargo was before
// the bare hook took its place.
struct CraneFreeBoat {
    Vec3 position{};            // x, y, z (earth)
    Vec3 angles{};              // roll, pitch, yaw
    float speed = 0.0f;         // forward speed u
    float heading = 0.0f;       // heading psi, radians
    Vec3 release_velocity{};    // velocity at the release (the free fall's own afterwards)
    bool impact_reported = false;  // contact latch: one impact message per contact
    float mass = 0.0f;          // CRANE_MCARGO before the hook became the cargo
    Vec3 rcargo{};              // CRANE_RCARGO before the hook became the cargo
    Vec3 ratpt{};               // cable 1's CRANE_RATPT before the hook became the cargo
    int dof = 0;                // CRANE_DOF before the hook became the cargo
    float hook_distance = 0.0f; // distance of the hook from the boat's attachment point
    std::array<float, 2> contact_normal{};    // the last contact afloat with the ship's hull:
    std::array<float, 2> contact_velocity{};  // its normal and the hull's velocity there
};

struct CRANE_DATA {
    // Options and counts.
    int CRANE_DOF = 0;
    int CRANE_NCBL = 0;
    int CRANE_IFRC = 0;
    int CRANE_ISTP = 0;
    int CRANE_KSTART = 0;
    int geometry_header = 0;   // 1 while the count line of the geometry file is to be written
    int CRANE_GTOPT = 0;
    bool CRANE_FIRSTCALL = false;
    bool CRANE_RESETREQ = false;
    int CRANE_SUBMODE = 0;
    std::array<int, 6> CRANE_FREEDOF{};  // x, y, z, roll, pitch, yaw: 1 free, 0 held
    int CRANE_INCABLE = 0, CRANE_INBOOM = 0, CRANE_INCARGO = 0;  // options of the set-up

    // Cargo.
    Vec3 CRANE_XCARGO{}, CRANE_VCARGO{}, CRANE_DVCARGO{};
    Vec3 CRANE_RCARGO{}, CRANE_ACARGO{}, CRANE_WCARGO{}, CRANE_DWCARGO{};
    float CRANE_MCARGO = 0.0f;
    std::array<float, 9> CRANE_ICARGO{};
    // The inertia about the centre of gravity as read: the least moment of a near-rod is lost
    // to rounding once the reference point's m r^2 is added in.
    std::array<float, 9> cargo_inertia_cg{};
    // The cargo's x from the ship's x where it was placed, and that ship x: far down a run
    // the global CRANE_XCARGO[0] is only their sum rounded to single precision, which would
    // start a cable off its length. Used while that rounding is what CRANE_XCARGO[0] holds.
    double cargo_x_from_ship = 0.0;
    float cargo_ship_x = 0.0f;
    // The cargo's reference point from boom tip 1 where the set-up placed it (earth axes, the
    // run's units), and that tip in ship axes: a tip far from the ship's centre of gravity
    // rounds both global places by more than a stiff cable's stretch, their difference is
    // known to the digit.
    std::array<double, 3> cargo_from_tip{};
    Vec3 cargo_tip_ship{};
    // The origin of the places the time step integrates (x from the ship's x, y and z global;
    // the run's units): the ship's centre of gravity, or, where single precision would round
    // a place near the tips there by more than a short or stiff cable can lose, boom tip 1
    // where the set-up placed it (`from_tip`).
    std::array<double, 3> crane_origin{};
    bool from_tip = false;

    // Per cable.
    std::array<std::array<float, 9>, MAXCBL> CRANE_RTIP{};  // tip position, velocity, acceleration
    std::array<std::array<float, 9>, MAXCBL> CRANE_XTIP{};
    std::array<std::array<float, 6>, MAXCBL> CRANE_LBOOM{}; // length, slew, luff, their rates
    std::array<Vec3, MAXCBL> CRANE_RBASE0{}, CRANE_XBASE{}, CRANE_RTIP0{}, CRANE_RATPT{}, CRANE_XATPT{};
    std::array<float, MAXCBL> CRANE_LCABL0{}, CRANE_LCABL{}, CRANE_R0{}, CRANE_ACABL{}, CRANE_ECABL{};
    std::array<float, MAXCBL> CRANE_KCABL{}, CRANE_WNCBL{};
    std::array<std::array<float, 6>, MAXCBL> CRANE_DMPCBL{};
    std::array<std::array<float, 3>, MAXCBL> CRANE_DLCBL{};  // pay-out, its rate and acceleration
    float CRANE_LCAVG = 0.0f;

    // Control.
    std::array<std::array<float, 6>, MXBANG> CRANE_BANG{};  // time, slew, luff, pay-out, 2 spare
    std::array<float, MAXCTRL> CRANE_RTLIM{}, CRANE_RTSCL{}, CRANE_ACLIM{};
    std::array<std::array<float, 2>, MAXCTRL> CRANE_LIMIT{};  // lower, upper
    std::array<float, MAXCTRL> CRANE_CTRL{}, CRANE_CTRLRT{};
    int CRANE_ICNTRL = 0;
    int CRANE_NCTRL = 0;
    int CRANE_NBANG = 0;
    int CRANE_PHASE = 0;
    CraneFreeBoat CRANE_FREEBOAT;

    // Boat geometry (boat axes, non-dimensional).
    std::array<config::ComponentPoints, MAXCCMP> CRANE_BOATXYZ{};
    std::array<int, MAXCCMP> CRANE_BOATKSTA{}, CRANE_BOATKWL{}, CRANE_BOATKTYP{};
    int CRANE_BOATNCMP = 0;

    std::array<float, 6> CRANE_FEXT{};  // force (earth axes) and moment (cargo axes) from water and thrust

    // The crane point list of the KIVO geometry file: x, y, z and a pen code per entry.
    std::array<std::array<float, 4>, MAXCRNPT> points{};
    int npoints = 0;
};

// Work data of the set-up.
struct CRANE_WORK {
    Vec3 CRANE_SWING{};     // swing azimuth, elevation, additional stretch
    std::string BOAT_FGEOM; // boat geometry file name, without trailing blanks
    int NGEOCMT = 0;
    std::array<std::string, 10> GEOCMT{};
    std::array<std::string, MAXCCMP> CMPNAME{};
    float swing_frequency = 0.0f;  // approximate natural frequency in swing, for the summary
};

// The Euler-rate matrix of each equation routine's last evaluation: at a pitch of exactly
// 90 degrees the rates keep the matrix of the evaluation before.
struct CraneEulerRates {
    std::array<float, 9> stretch{}, rigid{}, multi_rigid{}, multi_elastic{};
};

CRANE_DATA& crane_data();  // the one instance, owned by state.cpp
CRANE_WORK& crane_work();
CraneEulerRates& crane_euler_rates();
void reset_state();

// ---------------------------------------------------------------------------------------
// Input file and set-up.

// Scale factors of the run: input (the file's units) and output (the summary's units).
struct CraneScales {
    float RHOIN = 1.0f, GRAVIN = 1.0f, LENIN = 1.0f, ANGIN = 1.0f;
    float RHOOUT = 1.0f, GRAVOUT = 1.0f, LENOUT = 1.0f, ANGOUT = 1.0f;
};

// Reads the crane and cargo input file open on `inunit` (closed here), echoes it and its
// messages on `msgunit`, and sets the model up for the first ship step: DTH the ship time
// step, RGRAV the ship reference point, P and V the ship position and velocity of step 1.
// status 0 when the model is ready, 1 after an input or set-up error (messages written).
void SETCRANE(int msgunit, int inunit, float DTH, std::span<const float> RGRAV,
              std::span<const float> P, std::span<const float> V, float RHOIN, float GRAVIN,
              float LENIN, float ANGIN, float RHOOUT, float GRAVOUT, float LENOUT, float ANGOUT,
              int& status);

// The two halves of SETCRANE, for the tests: the reading (status 1 after "Option Aborted")
// and the set-up of the model read.
void ReadCraneInput(int msgunit, int inunit, const CraneScales& sc, int& status);
void SetupCraneModel(int msgunit, int inunit, float DTH, std::span<const float> RGRAV,
                     std::span<const float> P, std::span<const float> V, const CraneScales& sc,
                     int& status);

// ---------------------------------------------------------------------------------------
// Equations of motion (scaled units). Records: tip 9 (position, velocity, acceleration),
// pay-out 3 (e, e', e''), damping 6, rcg 3, inertia 9, attitude 6 (angles, angular velocity
// in earth axes). y and dydt of 6 (3-DOF) or 12 (6-DOF) values.

// With 6 degrees of freedom the cargo is a rigid body hung at its attachment point: rcg is
// its centre of gravity from the attachment point and inertia its inertia about that point
// (cargo axes, per unit mass); the rotation is that of the stage's own angles and rates.
// Elastic cable: y = (x', y', s', x, y, s, Omega (cargo axes), roll, pitch, yaw). The
// attitude record is not read.
void CRNEQ_STRETCH(int ndof, std::span<const float> y, std::span<float> dydt, std::span<const float> tip,
                   std::span<const float> payout, float kappa, std::span<const float> damping,
                   std::span<const float> attitude, std::span<const float> rcg,
                   std::span<const float> inertia);
// Inextensible cable: y = (x', y', z', x, y, z, Omega, roll, pitch, yaw).
void CRNEQ_RIGID(int ndof, std::span<const float> y, std::span<float> dydt, std::span<const float> tip,
                 std::span<const float> payout, std::span<const float> damping, std::span<const float> rcg,
                 std::span<const float> inertia);

// Rigid body on n inextensible cables: y = (velocity of P, position of P, Omega, angles).
// Per cable: tips 9, attach 3, r0 1, l0 1, payout 3, damping 6; tension out, 1 per cable.
// Adjusts y (vertical velocity, held degrees of freedom by CRANE_FREEDOF). A cable shorter
// than its horizontal span ends the run (STOPRUN 1).
void CRNEQ_MULTI_RIGID(int n, std::span<float> y, std::span<float> dydt, std::span<const float> tips,
                       std::span<const float> shippos, std::span<const float> shipvel,
                       std::span<const float> attach, std::span<const float> r0,
                       std::span<const float> fext, std::span<const float> l0,
                       std::span<const float> payout, std::span<const float> damping,
                       std::span<const float> rcg, std::span<const float> inertia,
                       std::span<float> tension);
// Rigid body on n elastic cables (kappa: natural frequency in stretch per cable).
void CRNEQ_MULTI_ELASTIC(int ndof, int n, std::span<const float> y, std::span<float> dydt,
                         std::span<const float> tips, std::span<const float> attachglobal,
                         std::span<const float> attach, std::span<const float> l0,
                         std::span<const float> payout, std::span<const float> kappa,
                         std::span<const float> damping, std::span<const float> attitude,
                         std::span<const float> rcg, std::span<const float> inertia);

// ---------------------------------------------------------------------------------------
// Boom and winch control laws for one cable over one sub-step dt. boom 6, base 3, tip 9,
// prevtip 3, cable 3; command, rates, limits per channel (limit: lower, upper).
using LimitPairs = std::span<const std::array<float, 2>>;
void CRNCTL_SLEWLUFF(float dt, std::span<float> boom, std::span<float> command, std::span<const float> aclim,
                     LimitPairs limit, std::span<const float> base, std::span<float> tip,
                     std::span<float> prevtip, std::span<float> cable, std::span<float> rates);
void CRNCTL_SLEWLUFF2(float dt, std::span<float> boom, std::span<float> command, std::span<const float> aclim,
                      LimitPairs limit, std::span<const float> base, std::span<float> tip,
                      std::span<float> prevtip, std::span<float> cable, std::span<float> rates);
void CRNCTL_LUFF(float dt, std::span<float> boom, std::span<float> command, std::span<const float> aclim,
                 LimitPairs limit, std::span<const float> base, std::span<float> tip,
                 std::span<float> prevtip, std::span<float> cable, std::span<float> rates);
void CRNCTL_TROLLEY(float dt, std::span<float> boom, std::span<float> command, std::span<const float> aclim,
                    LimitPairs limit, std::span<const float> base, std::span<float> tip,
                    std::span<float> prevtip, std::span<float> cable, std::span<float> rates);
// Target-driven slew, luff and pay-out (target 3).
void CRNCTL_TARGET(float dt, std::span<float> boom, std::span<const float> target, std::span<const float> rtlim,
                   std::span<const float> aclim, std::span<const float> base, std::span<float> tip,
                   std::span<float> prevtip, std::span<float> cable, std::span<float> command,
                   std::span<float> rates);

// ---------------------------------------------------------------------------------------
// Figures of the KIVO crane geometry file. A point list entry is (x, y, z, pen code).
using PointList = std::span<std::array<float, 4>>;

// Appends one cable's crane, cable and hook by style gtopt (0 to 5). P the ship position
// (3), R and RT the ship rotation (ship to earth) and its transpose; units 1 feet, 2 metres,
// 0 other; shiplength dimensional. Entries past the capacity are refused with a message.
void CRNGEOM(std::span<const float> P, std::span<const float> R, std::span<const float> RT,
             std::span<const float> xbase, std::span<const float> xtip, std::span<const float> boom,
             std::span<const float> xatpt, int gtopt, int& count, int capacity, PointList points,
             int units, float shiplength);
// Appends the boat figure (style 5 only) at the cargo position and angles.
void CRNGEOM_CARGO(std::span<const float> position, std::span<const float> angles, int gtopt, int& count,
                   int unused, PointList points, int unitcode, float L);
// The last row (time first, then ld values) at or before t, in table order.
void CRNCMD_LOOKUP(float t, int n, int ld, int nrows, std::span<const float> table, std::span<float> values,
                   int& found);

// ---------------------------------------------------------------------------------------
// Small steppers.

// Boat speed u and heading psi over dt from (rudder, throttle); limits(1) the full throttle.
void BOATSTEP(float& u, float& psi, std::span<const float> command, std::span<float> output,
              std::span<const float> limits, float dt, float rho, float g, float L, int unitcode);
void BOATSTEP_SIMPLE(float m, float& u, float& psi, std::span<const float> command, std::span<float> output,
                     std::span<const float> limits, float dt);
// Adams-Bashforth predictor (mode 1) or Adams-Moulton corrector (mode 0) of order 1 to 4.
// F: depth rows by n columns, column-major.
void ABMSTEP(int n, std::span<float> y, std::span<const float> f, float h, std::span<float> y0,
             std::span<float> F, int depth, int k, int mode, int order);

// ---------------------------------------------------------------------------------------
// The water on a boat carried as cargo. The wet panelization of the boat's hull gives two
// force-and-moment vectors (earth axes); their sum is the water's force and moment on the
// wetted hull. Returns that sum.
std::array<float, 6> BoatWaterLoad(std::span<const float> wet_result);
// CRANE_FEXT of the hanging boat from that water load and the boat's own thrust along x:
// the buoyancy ratio F_z / mcargo gives the weight factor k_w (0 when not above 0, at most
// 0.9); returns k_w (F_w + (thrust, 0, 0, 0, 0, 0)).
std::array<float, 6> HangingBoatWaterForce(std::span<const float> water, float mcargo, float thrust);
// Which of its laws the weighted water load follows: 0 none (the hull dry), 1 its share
// growing with the lift, 2 its share at its cap. The load's slope breaks between them.
int HangingBoatWaterLaw(std::span<const float> load, float mcargo);
// Whether the whole hull of the boat geometry, its reference point at X and turned by
// `ang`, is below the calm water's level (the water's lift stops growing there).
bool BoatHullUnder(const CRANE_DATA& d, const Vec3& X, const Vec3& ang);
// An upper bound of the hanging boat's water stiffness per unit mass in heave, and per unit
// inertia in a turn when `inertia` (the body's least, about its centre of gravity) is
// positive: the square of its fastest mode on the water (the run's units).
float HangingBoatWaterStiffness(const CRANE_DATA& d, float inertia);

struct CraneStepSeaway;
// The water's force and moment (earth axes, about the boat's reference point) on the boat of
// the boat geometry file with its reference point at X and its angles `ang`, at time t of
// ship step k, in the step's wave.
std::array<float, 6> BoatWaterLoad(float t, int k, const CraneStepSeaway& sea, const Vec3& X, const Vec3& ang);
// Whether the water acts on the hanging boat (the boat geometry's hull, the boat on the hook).
bool HangingBoatInWater(const CRANE_DATA& d);
// CRANE_FEXT of the hanging boat at a pose (reference point X, angles, velocity ux along x)
// at time t: the water's load and the boat's thrust, with the weight factor; the force in
// earth axes, the moment about the reference point in the boat's axes.
std::array<float, 6> HangingBoatLoad(const CRANE_DATA& d, const Vec3& X, const Vec3& ang, float ux, float t, int k,
                                     const CraneStepSeaway& sea);

// ---------------------------------------------------------------------------------------
// Boat launch and recovery (control options 3, 4 and 5).

// The known ship of a run, by its unit system (1 feet, 2 metres) and length: 1 to 5, or 0
// for a ship without contact tables.
int ShipKind(int system, float L);
// The amplitudes of the wave a boat afloat follows: components above the frequency of a
// wavelength of 20 feet (40 with gtopt 5) dropped, those below 50 feet (80) kept, tapered
// linearly between. foot: one foot in the run's units.
void BoatWaveAmplitudes(float foot, int gtopt, std::span<const float> freq, std::span<float> amp);
// The hook (the mean of the cables' attachment points), and the boat's attachment point
// the hook-up aims at.
Vec3 BoatHookPoint(const CRANE_DATA& d);
Vec3 BoatAttachmentPoint(const CRANE_DATA& d);
// One ship step of the boat operation, after the cable and cargo were integrated: the ship's
// position P (6), velocity V (angular part in earth axes), rotation R (ship to earth),
// centre of gravity RGRAV, step DTH, time t, step k and the step's seaway. The unit system
// and the ship are recognised from the run's own input units. Reads and writes CRANE_PHASE,
// CRANE_FREEBOAT, CRANE_FEXT, the cargo's state and model and the boat channels; writes
// the "CRANE+BOAT : " event lines.
void BoatLaunchRecovery(float t, std::span<const float> P, std::span<const float> V, std::span<const float> R,
                        std::span<const float> RGRAV, float DTH, int k, const CraneStepSeaway& sea,
                        const CraneScales& sc);

// ---------------------------------------------------------------------------------------
// Stand-alone integration steps (scaled units), on the time step's Runge-Kutta state.
// trans 9: positions, velocities, accelerations of the translational coordinates (one
// cable: swing x, swing y, stretch; several: the cargo reference point); attitude 9: Euler
// angles, angular velocity and acceleration in earth axes (read and written with 6 degrees
// of freedom only). first 1 loads the state from the records; otherwise the state goes on.
void CRNSTEP_CABLE(int ndof, std::span<const float> tip, float dt, int first, std::span<float> trans,
                   std::span<const float> payout, float kappa, std::span<const float> damping,
                   std::span<float> attitude, std::span<const float> rcg, std::span<const float> inertia,
                   bool reset);
// Several inextensible cables; attachglobal (out) the attachment points in earth axes.
void CRNSTEP_MULTI(int ndof, int n, std::span<const float> tips, std::span<const float> shippos,
                   std::span<const float> shipvel, float dt, int first, std::span<float> trans,
                   std::span<float> attachglobal, std::span<const float> attach, std::span<const float> l0,
                   std::span<const float> payout, std::span<const float> r0, std::span<const float> fext,
                   std::span<const float> unused, std::span<const float> damping, std::span<float> attitude,
                   std::span<const float> rcg, std::span<const float> inertia, std::span<float> tension, bool reset);
// The 3-degree-of-freedom elastic cable: y = (x', y', s', x, y, s), dydt = (x'', y'', s'',
// x', y', s'). A cable shorter than its horizontal span ends the run (STOPRUN 1).
void CRNEQ_ELASTIC3(std::span<const float> y, std::span<float> dydt, std::span<const float> tip,
                    std::span<const float> payout, float kappa, std::span<const float> damping);

// ---------------------------------------------------------------------------------------
// The crane and cargo run over a ship motion history.

// The units of the four output files: crane motion, crane and cable geometry, cargo motion,
// boom tip force; 0 or less for a file not written.
inline constexpr std::array<int, 4> CRANE_OUTPUT_UNITS{21, 22, 23, 24};
inline constexpr int CRANE_NAMELEN = 80;   // characters of a crane output file name
inline constexpr int CRANE_PATHLEN = 256;  // of the input file name, and of the outputs OPNCRANE names

// The crane tension on the ship: force and moment in ship axes, the point of application
// (the crane base in ship axes, twice), a flag and a label.
struct CraneForceRecord {
    std::array<float, 6> force{};
    std::array<float, 6> point{};
    int flag = 0;
    std::string label;
};
inline constexpr int MAXCRANEFRC = 100;  // tension records of one step

// The seaway of the run: kind, its second integer, the wave components (the amplitudes
// unscaled) and the wave scaling breakpoints.
struct CraneSeaway {
    int ISEA = 0;
    int second = 0;
    int NWAVE = 0;
    std::span<const float> FREQW, PHASEW, AMPW0, heading_sin, heading_cos, wave_number, kind_parameters;
    int NWSC = 0;
    std::span<const int> WSCSTP;
    std::span<const float> WSCFAC;
    float WDEPTH = 0.0f;
};

// The ship's motion of the record: times, and per step 6 positions (x, y, z, roll, pitch,
// yaw), 6 velocities and 6 accelerations as the output file holds them (angular velocity
// and all accelerations in ship axes), non-dimensional.
struct CraneShipMotion {
    float TINIT = 0.0f;
    float DTH = 0.0f;
    int NSTEP = 0;
    std::span<const float> RGRAV;
    std::span<const float> TIME, P, V, A;
    float USHIP = 0.0f;
    int first_step = 1;  // the record's number of the first step given (for the wave scaling)
};

// The data of one step that the model hands on to the boat logic: the seaway with the
// scaled amplitudes of the step and the wave scaling rate.
struct CraneStepSeaway {
    const CraneSeaway* sea = nullptr;
    std::span<const float> amplitudes;
    float rate = 0.0f;
};

// Status of RUNCRANE and DYNA_CRN1.
inline constexpr int CRANE_OK = 0;
// Refused names, record or input file, an output file that cannot be opened, QUIT, or an
// unstable solution (the files then hold the records before it).
inline constexpr int CRANE_FAILED = 1;

// The run: the crane input file `name` (blank: every name is asked on the console) and the
// output root `root` (used with a given name). status CRANE_OK or CRANE_FAILED.
void RUNCRANE(std::string_view name, std::string_view root, const CraneShipMotion& ship,
              const CraneSeaway& sea, const CraneScales& sc, int& status);

// One ship step k at time t of the model: the ship's position, velocity and acceleration
// (angular ones and accelerations in earth axes), then, with the control options 3, 4 and 5,
// the boat launch and recovery of the step. Appends the step's tension records to
// `records` (count `nrec`), writes the step's records on `units` in the output units of
// `sc` (the unit system of the figures from the run's own input units). status 0 or 1
// (unstable: nothing stored or written).
void DYNA_CRN1(float t, std::span<const float> P, std::span<const float> V, std::span<const float> A,
               float TINIT, float DTH, float USHIP, int k, std::span<const float> RGRAV, bool save,
               int& nrec, std::span<CraneForceRecord> records, const CraneStepSeaway& sea,
               std::span<const int> units, const CraneScales& sc, int& status);

// The count of sub-steps the run's checks take at the model's first step (the ship's
// position, velocity and acceleration of that step at time t), known before any file is
// written: false, with the least count that serves or the ship step that would, where
// CRANE_ISTP is below it. After SETCRANE.
bool CraneStartFollowed(int msgunit, float t, float DTH, float USHIP, std::span<const float> P,
                        std::span<const float> V, std::span<const float> A, const CraneScales& sc);

// The set-up of a run whose caller computes the ship motion and calls DYNA_CRN1 itself:
// reads the model from `name` on `inunit` (blank: the model stays off, crane_switch 0; a
// missing file: its message, off), then, while `outswitch` is positive, opens the output
// files on the positive `units` under names made from the input name (a failed open sets
// the unit 0). A wrong model ends the run (STOPRUN 1). ushp: the ship speed, written to the
// force file.
void OPNCRANE(std::string_view name, int msgunit, int inunit, std::span<int> units, float DTH, int outswitch,
              std::span<const float> RGRAV, std::span<const float> P, std::span<const float> V, float ushp,
              int& crane_switch, const CraneScales& sc);

// The unit system of a run from its dimensional gravity: 1 feet, 2 metres, 0 other.
int crane_unit_system(float gravity);

}  // namespace zeview::crane
