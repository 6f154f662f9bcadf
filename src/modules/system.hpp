// system.hpp: the ship-system and multi-body input modules: second ship ($2NDSHIP:), fin
// options ($FINOPTS:), cables ($CABLE:), the mooring controller ($IMC:), fenders
// ($FENDER:), the virtual second ship ($VSS:), the power take-off ($PTO:), fin lift
// curves ($FINLIFT:), flapping foils ($FLAPFOIL:) and their controllers ($FOILCONTROL:),
// anti-rolling fins ($ANTIROLLFIN:),
// anti-roll tanks ($ARTANK:), interceptors ($INCPTR:), moving-mass roll control ($MOVEMASS:) and the hull's post-stall
// model ($HULLSTALLOPT:) and the modular manoeuvring option ($MMG:); rudder roll
// stabilisation ($RRSTAB:), force-specified anti-rolling fins ($FSARF:), internal tanks
// ($TANK:) and prescribed moving masses ($PMOVEMASS:). Each keeps its record
// here and offers the six entries of the module table.
#pragma once
#ifndef ZEVIEW_SEES_MODULES
#error "system.hpp belongs to zeview_modules, which this library does not link"
#endif

#include <array>
#include <span>
#include <string>
#include <vector>

#include "config/dims.hpp"
#include "modules/modules.hpp"

namespace zeview::modules {

using Vec3 = std::array<float, 3>;

// --- $2NDSHIP: a further ship and how it is coupled -----------------------------------------
inline constexpr int MX2NDSHIP = 3;    // blocks whose file names are kept
inline constexpr int MXCONSTRAINT = 9; // constraint linkages
struct SECONDSHIP_DATA {
    int N2NDSHIP = 0;  // blocks read; goes on counting past MX2NDSHIP
    std::array<std::string, MX2NDSHIP> C2NDSHIPFILE{};
    int TADD_OPTION = 0;       // added mass matrix option 0..2
    float TADD_FACTOR = 1.0f;
    int CONSTRAINT_OPTION = 0; // dynamic constraint option 0..4
    int NCONSTRAINT = 0;       // linkages in use
    std::array<Vec3, MXCONSTRAINT> CONSTRAINT_POINT{}, CONSTRAINT_POINT2{};
    std::array<std::array<int, 6>, MXCONSTRAINT> CONSTRAINT_MODE{};
    bool operator==(const SECONDSHIP_DATA&) const = default;
};
SECONDSHIP_DATA& secondship_data();

void INIT2NDSHIP();
void READ2NDSHIP(int scratch, int msgunit, int ship, int limchk, int& status, int& instance);
void ECHO2NDSHIP(int status, int echounit, int ship, int instance);
void CHK2NDSHIP(int msgunit, int& nerr);
void NDIM2NDSHIP(int mode, float rho, float grav, float len, float angin, float degrad);
void TRN2NDSHIP(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t);

// --- $VSS: a virtual second ship ------------------------------------------------------
struct VSS_DATA {
    int NVSS = 0;         // blocks read
    bool VSS_ON = false;  // a block was read completely
    int VSS_KCTYPE = 20;  // ship-type code, 9..99
    std::string VSS_PMGFILE;
    std::array<float, 6> VSS_PMG0{};  // lengths, then angles
    Vec3 VSS_RGRAV{};                 // rotation reference point
    float VSS_SPEED = 0, VSS_SHIFT_TIME = 0;
    bool operator==(const VSS_DATA&) const = default;
};
VSS_DATA& vss_data();

void INITVSS();
void READVSS(int scratch, int msgunit, int ship, int limchk, int& status);
void ECHOVSS(int status, int echounit, int ship, int instance);
void CHKVSS(int msgunit, int& nerr);
void NDIMVSS(int mode, float rho, float grav, float len, float angin, float degrad);
void TRNVSS(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t);

// --- $PTO: the power take-off mechanism ------------------------------------------------
inline constexpr int MXPTO = 1;
struct PtoEntry {
    int PTO_TYPE = 0;  // 0 force coefficients, 1 lifted weight
    Vec3 PTO_COEFF{};
    float PTO_MASS = 0, PTO_RAD = 0;
    Vec3 R0PTO{};
    std::array<int, 5> PTOOUT{};
    bool operator==(const PtoEntry&) const = default;
};
struct PTO_DATA {
    int NPTO = 0;  // blocks read
    std::array<PtoEntry, MXPTO> entry{};
    bool operator==(const PTO_DATA&) const = default;
};
PTO_DATA& pto_data();

void INITPTO();
void READPTO(int scratch, int msgunit, int ship, int limchk, int& status, int& instance);
void ECHOPTO(int status, int echounit, int ship, int instance);
void CHKPTO(int msgunit, int& nerr);
void NDIMPTO(int mode, float rho, float grav, float len, float angin, float degrad);
void TRNPTO(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t);

// --- $FINLIFT: lift option and lift curve of a fin --------------------------------------
inline constexpr int MXFINCL = 400;  // points of one fin's lift curve
// alpha, submergence, delta, CL, CD, CM
using LiftPoint = std::array<float, 6>;
struct FINLIFT_DATA {
    int NFINLIFT = 0;  // blocks read; goes on counting past MXFIN
    std::array<int, config::MXFIN> IFININDEX{};  // per block slot: its fin, 0 all
    // per fin
    std::array<int, config::MXFIN> IFINLIFT{}, NFINLIFTCRVALPHA{}, NFINLIFTCRVSUB{}, NFINLIFTCRVDELTA{};
    // The tables below are empty until a block gives a fin a table; then they hold every fin
    // up to that one, zero where nothing was read.
    // [fin * MXFINCL + point]: the points as read, and placed in grid cells
    std::vector<LiftPoint> FINLIFTCRV, FINLIFTGRID;
    // [fin * MXFINCL + i]: the distinct values, ascending
    std::vector<float> FINLIFTALPHA, FINLIFTSUB, FINLIFTDELTA;
    bool operator==(const FINLIFT_DATA&) const = default;
};
FINLIFT_DATA& finlift_data();

void INITFINLIFT();
void READFINLIFT(int scratch, int msgunit, int ship, int limchk, int& status, int& instance);
void ECHOFINLIFT(int status, int echounit, int ship, int instance);
void CHKFINLIFT(int msgunit, int& nerr);
void NDIMFINLIFT(int mode, float rho, float grav, float len, float angin, float degrad);
void TRNFINLIFT(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t);

// --- $FLAPFOIL: flapping foils ---------------------------------------------------------
struct FlapFoil {
    int FLAPOPT = 0;  // control option 0..5
    Vec3 FLAPCNT{}, FLAPSPV{}, FLAPCHV{};
    float FLAPSPN = 0, FLAPCHD = 0, FLAPANG = 0;
    // per control mode
    std::array<float, 2> FPGAIN{}, FIGAIN{}, FDGAIN{}, FLAPLIM{}, FLAPDRT{}, FLAPPBD{}, FLAPINC{};
    Vec3 HEAVE{}, PITCH{}, ROLL{};  // prescribed motions: amplitude, frequency, phase
    int FLAPOUT = 0;
    bool operator==(const FlapFoil&) const = default;
};
struct FLAPFOIL_DATA {
    int NFLAP = 0;  // blocks read
    std::vector<FlapFoil> foil;  // the slots read, at most MXFIN
    bool operator==(const FLAPFOIL_DATA&) const = default;
};
FLAPFOIL_DATA& flapfoil_data();

void INITFLAPFOIL();
void READFLAPFOIL(int scratch, int msgunit, int ship, int limchk, int& status, int& instance);
void ECHOFLAPFOIL(int status, int echounit, int ship, int instance);
void CHKFLAPFOIL(int msgunit, int& nerr);
void NDIMFLAPFOIL(int mode, float rho, float grav, float len, float angin, float degrad);
void TRNFLAPFOIL(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t);
void SHFTFLAPFOIL(const std::array<float, 3>& d);

// --- $ANTIROLLFIN: fins that act against roll, and their control law -------------------
struct ANTIROLLFIN_DATA {
    int NARFIN = 0;  // anti-rolling fins, 0..MXFIN; one out of range is kept as read
    std::array<int, config::MXFIN> KARFIN{};  // their indices in the fin input
    Vec3 ARFINGAIN{};  // per roll angle, velocity, acceleration
    float ARFINLIM = 35.0f, ARFINDRT = 5.0f, ARFINPBD = 5.0f;  // degrees until scaled
    int count = 0;  // blocks read
    bool operator==(const ANTIROLLFIN_DATA&) const = default;
};
ANTIROLLFIN_DATA& antirollfin_data();

void INITANTIROLLFIN();
void READANTIROLLFIN(int scratch, int msgunit, int ship, int limchk, int& status);
void ECHOANTIROLLFIN(int status, int echounit, int ship, int instance);
void CHKANTIROLLFIN(int msgunit, int& nerr);
void NDIMANTIROLLFIN(int mode, float rho, float grav, float len, float angin, float degrad);
void TRNANTIROLLFIN(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t);

// --- $ARTANK: anti-roll tanks -----------------------------------------------------------
inline constexpr int MXARTK = 2;
struct RollTank {
    float HAR1 = 0, HAR2 = 0, AT1 = 0, AT2 = 0, TWIDE = 0, BTANK = 0, XTANK = 0, KLOSS = 0, ELOSS = 0, ZTANKMAX = 0;
    int ARTKOUT = 0;
    int ARTKSWTCH = 0;  // 1: PID control of the pump energy
    float ARTKMXPWR = 0, ARTKP = 0, ARTKI = 0, ARTKD = 0;
    bool operator==(const RollTank&) const = default;
};
struct ARTANK_DATA {
    int count = 0;  // blocks read
    std::array<RollTank, MXARTK> tank{};
    bool operator==(const ARTANK_DATA&) const = default;
};
ARTANK_DATA& artank_data();

void INITARTANK();
void READARTANK(int scratch, int msgunit, int ship, int limchk, int& status, int& instance);
void ECHOARTANK(int status, int echounit, int ship, int instance);
void CHKARTANK(int msgunit, int& nerr);
void NDIMARTANK(int mode, float rho, float grav, float len, float angin, float degrad);
void TRNARTANK(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t);

// --- $INCPTR: interceptors --------------------------------------------------------------
inline constexpr int MINCPTR = 6;
struct Interceptor {
    Vec3 INCPTR_CNT0{};               // centre
    Vec3 INCPTR_NROM{0.0f, 0.0f, 1.0f};  // normal direction
    float INCPTR_SPAN = 0, INCPTR_DPTH = 0, INCPTR_DMAX = 0;
    float depth = 0;  // current deployment depth, INCPTR_DPTH once read
    float INCPTR_DXCP = 0;
    bool operator==(const Interceptor&) const = default;
};
struct INCPTR_DATA {
    int count = 0;  // blocks read: the interceptors
    std::array<Interceptor, MINCPTR> item{};
    bool operator==(const INCPTR_DATA&) const = default;
};
INCPTR_DATA& incptr_data();

void INITINCPTR();
void READINCPTR(int scratch, int msgunit, int ship, int limchk, int& status, int& instance);
void ECHOINCPTR(int status, int echounit, int ship, int instance);
void CHKINCPTR(int msgunit, int& nerr);
void NDIMINCPTR(int mode, float rho, float grav, float len, float angin, float degrad);
void TRNINCPTR(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t);

// --- $MOVEMASS: moving-mass roll control --------------------------------------------------
inline constexpr int MXMMASS = 2;
struct MovingMass {
    float MROLLWT = 0, ARDMAX = 0, ARD2MAX = 0, ARD1 = 0, ARD2 = 0, ARMEU = 0, AROMEGA = 0, ARZM = 0, ARXM = 0;
    int IMSWTCH = 1;  // 2 and 4 carry the PID gains
    float ARMASSP = 0, ARMASSI = 0, ARMASSD = 0;
    std::array<int, 2> MMASSOUT{};
    bool operator==(const MovingMass&) const = default;
};
struct MOVEMASS_DATA {
    bool present = false;
    int count = 0;  // blocks read
    std::array<MovingMass, MXMMASS> sys{};
    bool operator==(const MOVEMASS_DATA&) const = default;
};
MOVEMASS_DATA& movemass_data();

void INITMOVEMASS();
void READMOVEMASS(int scratch, int msgunit, int ship, int limchk, int& status, int& instance);
void ECHOMOVEMASS(int status, int echounit, int ship, int instance);
void CHKMOVEMASS(int msgunit, int& nerr);
void NDIMMOVEMASS(int mode, float rho, float grav, float len, float angin, float degrad);
void TRNMOVEMASS(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t);

// --- $FOILCONTROL: foil controllers of fins or interceptors -----------------------------
struct FoilController {
    int FCTRLOPT = 1;  // 1 fins, 2 interceptors
    Vec3 FCTRLGAIN_HEAVE{}, FCTRLGAIN_PITCH{}, FCTRLGAIN_ROLL{};  // P, I, D
    Vec3 FCTRL_STATE0{};  // target heave, pitch, roll
    int NFCTRLFIN = 0;
    std::array<int, config::MXFIN> KFCTRLFIN{};
    float FCTRLLIM = 35.0f, FCTRLDRT = 5.0f, FCTRLPBD = 5.0f;
    int FCTRLOUT = 0;
    bool operator==(const FoilController&) const = default;
};
struct FOILCONTROL_DATA {
    int NFCTRL = 0;  // blocks read
    std::vector<FoilController> ctrl;  // the slots read, at most MXFIN
    bool operator==(const FOILCONTROL_DATA&) const = default;
};
FOILCONTROL_DATA& foilcontrol_data();

void INITFOILCONTROL();
void READFOILCONTROL(int scratch, int msgunit, int ship, int limchk, int& status, int& instance);
void ECHOFOILCONTROL(int status, int echounit, int ship, int instance);
void CHKFOILCONTROL(int msgunit, int& nerr);
void NDIMFOILCONTROL(int mode, float rho, float grav, float len, float angin, float degrad);
void TRNFOILCONTROL(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t);

// --- $MMG: the modular manoeuvring option ------------------------------------------------
struct MMG_DATA {
    int count = 0;  // blocks read
    std::array<int, config::MAXDYN> MMG_IOPT{};  // 0 off, 1 on
    // per ship: MMG_RUDANG0 (degrees until scaled), MMG_EPS, MMG_KX, MMG_GAMMARP, MMG_GAMMARN,
    // MMG_LR, MMG_TR, MMG_AH, MMG_XH, then room for more
    std::array<std::array<float, 20>, config::MAXDYN> coeff{};
    bool operator==(const MMG_DATA&) const = default;
};
MMG_DATA& mmg_data();

void INITMMG();
void READMMG(int scratch, int msgunit, int ship, int limchk, int& status, int& instance);
void ECHOMMG(int status, int echounit, int ship, int instance);
void CHKMMG(int msgunit, int& nerr);
void NDIMMMG(int mode, float rho, float grav, float len, float angin, float degrad);
void TRNMMG(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t);

// --- $HULLSTALLOPT: the post-stall model of the hull's lift and drag --------------------
struct HULLSTALLOPT_DATA {
    int NHULLSTALLOPT = 0;  // blocks read
    std::array<int, config::MAXDYN> IHULLSTALLOPT{};  // 0 off, 1 on
    std::array<float, config::MAXDYN> HULLSTALL{40.0f, 40.0f, 40.0f};    // degrees until scaled
    std::array<float, config::MAXDYN> HULLSTALLR{24.0f, 24.0f, 24.0f};   // lifting backwards
    std::array<float, config::MAXDYN> HULLRLIM{2.0f, 2.0f, 2.0f};        // largest yaw rate
    bool operator==(const HULLSTALLOPT_DATA&) const = default;
};
HULLSTALLOPT_DATA& hullstallopt_data();

void INITHULLSTALLOPT();
void READHULLSTALLOPT(int scratch, int msgunit, int ship, int limchk, int& status, int& instance);
void ECHOHULLSTALLOPT(int status, int echounit, int ship, int instance);
void CHKHULLSTALLOPT(int msgunit, int& nerr);
void NDIMHULLSTALLOPT(int mode, float rho, float grav, float len, float angin, float degrad);
void TRNHULLSTALLOPT(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t);

// --- $FINOPTS: options of one fin of one ship -------------------------------------------
// Tables of fin by ship ([ship][fin], both 0-based here).
template <class T>
using FinTable = std::array<std::array<T, config::MXFIN>, config::MAXDYN>;
struct FINOPTS_DATA {
    FinTable<int> FINOPTS_NGIVEN{};  // blocks that named the fin since init
    FinTable<int> FLAPOPT{};
    FinTable<float> FLAPCHORD{}, FLAPSPAN{}, FLAPSPANPOS{};
    FinTable<int> FINKLBD{}, FINNSEC{}, FINADDM{}, FINDFRC{}, FINSTALLOPT{};
    FinTable<std::array<float, 2>> FINSTALLANG{};  // degrees
    bool operator==(const FINOPTS_DATA&) const = default;
};
FINOPTS_DATA& finopts_data();
// The fin options of every fin and ship as the control-data defaults set them (the
// given-counts stay).
void finopts_defaults(FINOPTS_DATA& d);
void FINOPTS_DEFAULTS();

void INITFINOPTS();
void READFINOPTS(int scratch, int msgunit, int ship, int limchk, int& status, int& instance);
void ECHOFINOPTS(int status, int echounit, int ship, int instance);
void CHKFINOPTS(int msgunit, int& nerr);
void NDIMFINOPTS(int mode, float rho, float grav, float len, float angin, float degrad);
void TRNFINOPTS(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t);

// --- $CABLE: connection elements between ships ------------------------------------------
inline constexpr int MXCABLE = 20;
struct CableEntry {
    std::array<Vec3, 2> R0CABLE{};  // first end, second end
    float CABLE_TENSION = 0, CABLE_TENSION_MIN = 0, CABLE_TENSION_MAX = 0, CABLE_TENSION_MIN2 = 0;
    Vec3 CABLE_COEFF{}, CABLE_COEFF1{}, CABLE_COEFF0{};
    float CABLE_ELONG_MAX = 0, CABLE_LENGTH0 = 0, CABLE_LENGTH1 = 0;
    int KTYPECABLE = 0;
    std::array<int, 2> KSHIPCABLE{1, 2};
    std::array<int, 5> CABLEOUT{};
    Vec3 CABLE_ELONG{}, CABLE_TENSION_MAX3{};
    float CABLE_MASS = 0;
    std::array<int, 6> DROGUE_IDOF{};
    float DROGUE_MASS = 0;
    Vec3 DROGUE_MASSI{};
    float DROGUE_AREA = 0, DROGUE_DRAG = 0;
    // Kept by init: a block of the kinds that use them sets them all.
    Vec3 LINK_RAIL_DIRC{};
    float RAMP_LENGTH0 = 0, RAMP_MASS = 0;
    Vec3 RAMP_MASSI{}, RAMP_RGRAV{}, RAMP_GROT{};
    std::array<Vec3, 2> RAMP_CTPT{};
    float RAMP_FRIC = 0;
    std::array<Vec3, 3> RBOOM{}, RDECK{};
    Vec3 RAMP_ADDM{}, RAMP_DAMP{};
    float RAMP_LIFT = 0, RAMP_SVOL = 0, RAMP_CSPD = 0, RAMP_PITCH_MAX = 0, RAMP_RSTC = 0;
    std::array<std::array<Vec3, 3>, 2> RAMP_R0CABLE{};  // [ramp cable][point]
    std::array<float, 2> RAMP_CABLE_TENSION{}, RAMP_CABLE_TENSION_MIN{}, RAMP_CABLE_TENSION_MAX{};
    std::array<Vec3, 2> RAMP_CABLE_COEFF{};
    float CABLE_VM_FMAX = 0, CABLE_VM_PTERM = 0, CABLE_VM_DTERM = 0, CABLE_VM_ITERM = 0;
    Vec3 CABLE_VM_FMAXV{}, CABLE_VM_PTERMV{}, CABLE_VM_DTERMV{}, CABLE_VM_ITERMV{};  // x, y, z
    bool operator==(const CableEntry&) const = default;
};
struct CABLE_DATA {
    int NCABLE = 0;  // blocks read
    std::array<CableEntry, MXCABLE> entry{};
    bool operator==(const CABLE_DATA&) const = default;
};
CABLE_DATA& cable_data();

void INITCABLE();
void READCABLE(int scratch, int msgunit, int ship, int limchk, int& status, int& instance);
void ECHOCABLE(int status, int echounit, int ship, int instance);
void CHKCABLE(int msgunit, int& nerr);
void NDIMCABLE(int mode, float rho, float grav, float len, float angin, float degrad);
void TRNCABLE(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t);

// --- $IMC: the integrated controller of the vacuum-mooring units ------------------------
inline constexpr int MXIMCUNITS = MXCABLE;  // its units are cables
struct IMC_DATA {
    int IMC_NBLOCKS = 0;         // blocks met since init; only the first is read
    bool IMC_USE_TPLUS = false;  // the table instead of the weights (count given negative)
    int IMC_NUNITS = 0;
    std::array<int, MXIMCUNITS> IMC_UNITS{};  // cable numbers
    std::array<float, MXIMCUNITS> IMC_WEIGHTX{}, IMC_WEIGHTY{};
    std::array<Vec3, 2 * MXIMCUNITS> IMC_TPLUS{};  // rows of three
    float IMC_CPX = 0, IMC_CPY = 0, IMC_CPT = 0, IMC_CDX = 0, IMC_CDY = 0, IMC_CDT = 0;
    float IMC_CIX = 0, IMC_CIY = 0, IMC_CIT = 0;
    float IMC_KDX = 0, IMC_KDY = 0, IMC_KVX = 0, IMC_KVY = 0, IMC_KAX = 0, IMC_KAY = 0;
    std::array<std::array<float, 2>, MXIMCUNITS> IMC_TPLUSR{};  // kept by init
    bool operator==(const IMC_DATA&) const = default;
};
IMC_DATA& imc_data();

void INITIMC();
void READIMC(int scratch, int msgunit, int ship, int limchk, int& status);
void ECHOIMC(int status, int echounit, int ship, int instance);
void CHKIMC(int msgunit, int& nerr);
void NDIMIMC(int mode, float rho, float grav, float len, float angin, float degrad);
void TRNIMC(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t);

// --- $FENDER: fenders between ships ----------------------------------------------------
inline constexpr int MXFNDR = 40;
struct FenderEntry {
    int KTYPEFNDR = 0;
    float FENDER_WIDTH = 0, FENDER_WIDTH1 = 0, FENDER_LENGTH = 0;
    Vec3 FENDER_COEFF{}, FENDER_COEFF2{};
    float FENDER_DMP = 0;
    std::array<int, 2> KSHIPFNDR{1, 2};
    Vec3 R0FNDR{}, VAXFNDR{}, VNRFNDR{};
    std::array<int, 5> FNDROUT{};
    bool operator==(const FenderEntry&) const = default;
};
struct FENDER_DATA {
    int NFNDR = 0;  // blocks read
    std::array<FenderEntry, MXFNDR> entry{};
    bool operator==(const FENDER_DATA&) const = default;
};
FENDER_DATA& fender_data();

void INITFENDER();
void READFENDER(int scratch, int msgunit, int ship, int limchk, int& status, int& instance);
void ECHOFENDER(int status, int echounit, int ship, int instance);
void CHKFENDER(int msgunit, int& nerr);
void NDIMFENDER(int mode, float rho, float grav, float len, float angin, float degrad);
void TRNFENDER(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t);

// --- $RRSTAB: rudder roll stabilisation, one pair of gains for each ship -------------------
struct RRSTAB_DATA {
    std::array<bool, 3> present{};                    // a block or the autopilot data gave gains
    std::array<std::array<float, 2>, 3> RRSTABGAIN{}; // per roll velocity (time), per roll angle
    std::array<int, 3> count{};                       // blocks read per ship
    bool operator==(const RRSTAB_DATA&) const = default;
};
RRSTAB_DATA& rrstab_data();

void INITRRSTAB();
void READRRSTAB(int scratch, int msgunit, int ship, int limchk, int& status);
void ECHORRSTAB(int status, int echounit, int ship, int instance);
void CHKRRSTAB(int msgunit, int& nerr);
void NDIMRRSTAB(int mode, float rho, float grav, float len, float angin, float degrad);
void TRNRRSTAB(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t);

// --- $FSARF: an anti-rolling fin whose force is specified ----------------------------------
struct FSARF_DATA {
    bool present = false;  // a block or the autopilot data gave the fin
    float FSARFGAIN = 0, FLIMIT0 = 0, ULIMIT0 = 1.0f;
    Vec3 XARFIN{0.0f, 0.1f, -0.1f};  // fin location
    Vec3 FARFIN{0.0f, 1.0f, 1.0f};   // fin force direction
    int count = 0;
    bool operator==(const FSARF_DATA&) const = default;
};
FSARF_DATA& fsarf_data();

void INITFSARF();
void READFSARF(int scratch, int msgunit, int ship, int limchk, int& status);
void ECHOFSARF(int status, int echounit, int ship, int instance);
void CHKFSARF(int msgunit, int& nerr);
void NDIMFSARF(int mode, float rho, float grav, float len, float angin, float degrad);
void TRNFSARF(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t);

// --- $TANK: internal tanks for flooding and tank fluid -------------------------------------
inline constexpr int MXTANK = 50, MXTANKHOLE = 100, MXTANKSPEC = 50;
struct TankHole {
    int TANKHOLECONNECT = 0;  // tank it connects to, 0 for outside
    Vec3 TANKHOLECNT{};
    std::array<float, 2> TANKHOLEHW{};  // height, width
    float TANKHOLECD = 2.0f;
    int TANKHOLENSCHED = 0;  // size pairs given; only MXTANKSPEC are kept
    std::array<int, MXTANKSPEC> TANKHOLESCHEDSTEP{};
    std::array<float, MXTANKSPEC> TANKHOLESCHEDSIZE = filled(1.0f);
    bool operator==(const TankHole&) const = default;
    static std::array<float, MXTANKSPEC> filled(float v) {
        std::array<float, MXTANKSPEC> a{};
        a.fill(v);
        return a;
    }
};
struct Tank {
    int TANKCMP = 0;  // 0: a box by centre and dimensions, else a geometry component
    Vec3 TANKCNT0{};
    Vec3 TANKDIM{};  // length, width, depth
    float TANKVOL0 = 0, TANKDENS = 1.0f;
    int TANKNFILL = 0;
    std::array<int, MXTANKSPEC> TANKFILLSTEP{};
    std::array<float, MXTANKSPEC> TANKFILLRATE{};
    int TANKNHOLE = 0;  // negative: each hole also gives its drag coefficient
    std::vector<TankHole> hole;  // the holes begun by the read, at most MXTANKHOLE
    std::array<int, 5> TANKOUT{};
    int TANKVENTOPT = 0;  // 1: trapped air at TANKPATM
    float TANKPATM = 0;
    bool operator==(const Tank&) const = default;
};
struct TANK_DATA {
    int NTANK = 0;  // blocks read
    std::vector<Tank> tank;  // the slots read since the last reset, at most MXTANK
    bool operator==(const TANK_DATA&) const = default;
};
TANK_DATA& tank_data();

void INITTANK();
void READTANK(int scratch, int msgunit, int ship, int limchk, int& status, int& instance);
void ECHOTANK(int status, int echounit, int ship, int instance);
void CHKTANK(int msgunit, int& nerr);
void NDIMTANK(int mode, float rho, float grav, float len, float angin, float degrad);
void TRNTANK(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t);

// --- $PMOVEMASS: masses moved along a prescribed history -----------------------------------
inline constexpr int MXPMMASS = 2;
struct PrescribedMass {
    int IPMMASOPT = 1;  // hundreds: the ship (0..2 for ships 1..3), last two digits: option 0/1
    Vec3 RPMMASREF{};   // origin of the motion
    float SMAPMMAS = 0;
    std::array<float, 9> SMIPMMAS{};  // inertia, column by column
    std::string PMMAS_FILENAME;       // motion history, without trailing blanks
    std::array<int, 5> PMMASOUT{};
    Vec3 RPMMASOFF{}, RPMMASTRA{};    // the ship transformation applied to it
    std::array<float, 9> RPMMASROT{};
    bool operator==(const PrescribedMass&) const = default;
};
struct PMOVEMASS_DATA {
    int NPMMASS = 0;  // blocks read
    std::array<PrescribedMass, MXPMMASS> mass{};
    bool operator==(const PMOVEMASS_DATA&) const = default;
};
PMOVEMASS_DATA& pmovemass_data();

void INITPMOVEMASS();
void READPMOVEMASS(int scratch, int msgunit, int ship, int limchk, int& status, int& instance);
void ECHOPMOVEMASS(int status, int echounit, int ship, int instance);
void CHKPMOVEMASS(int msgunit, int& nerr);
void NDIMPMOVEMASS(int mode, float rho, float grav, float len, float angin, float degrad);
void TRNPMOVEMASS(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t);

// --- $COMMANDS: timed speed and heading commands -----------------------------------------
// Tables have the length of the count read before them; counts past MXCMDS are refused.
inline constexpr int MXCMDS = 100000;
struct COMMANDS_DATA {
    int NCOMMANDS = 0;  // blocks read
    int CMDS_SPD_OPT = 0, CMDS_HEAD_OPT = 0;        // 0..7, 0..2
    int CMDS_SPD_NTIME = 0, CMDS_HEAD_NTIME = 0;
    float CMDS_ASURGE = 0;                          // speed option 3
    std::vector<float> CMDS_SPD_TIME, CMDS_SPD;     // kept by init
    std::vector<float> CMDS_HEAD_TIME, CMDS_HEAD;   // headings in degrees until scaled
    bool operator==(const COMMANDS_DATA&) const = default;
};
COMMANDS_DATA& commands_data();

void INITCOMMANDS();
void READCOMMANDS(int scratch, int msgunit, int ship, int limchk, int& status);
void ECHOCOMMANDS(int status, int echounit, int ship, int instance);
void CHKCOMMANDS(int msgunit, int& nerr);
void NDIMCOMMANDS(int mode, float rho, float grav, float len, float angin, float degrad);
void TRNCOMMANDS(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t);

// --- $PROPCONTROL: a control law for the propulsor ----------------------------------------
inline constexpr int MXP4Q = 75, MXQECMD = 10, MXSPDCTRL = 20;
struct PropControlSet {
    int IPROPCONTROL = 0;  // 0 none, 1..7
    float RPS_DQ = 0, DQ = 0, DPWR = 0;
    std::array<float, 3> A_KQ_PROP{};  // A0, A1, A2 of the KQ regression
    float UAMAXPCT = 0, DTARGET_TRANS = 0;
    int N_P4Q = 0;
    std::array<float, MXP4Q> BETA_P4Q{}, CT_P4Q{}, CQ_P4Q{};  // angles in degrees until scaled
    float ISYS = 0, RPS_ENG_MAX = 0, REDRATIO = 0;
    int N_QECMD = 0;
    std::array<int, MXQECMD> QECMDSTP{};
    std::array<float, MXQECMD> QECMD{};
    int N_SPDCTRL = 0;
    std::array<float, MXSPDCTRL> SPD_SPDCTRL{}, RPS_SPDCTRL{};
    std::array<float, 5> spare{};  // used by the simulator only
    bool operator==(const PropControlSet&) const = default;
};
struct PROPCONTROL_DATA {
    int PROPCONTROL_NBLOCKS = 0;
    std::array<PropControlSet, config::MAXDYN> ship{};
    bool operator==(const PROPCONTROL_DATA&) const = default;
};
PROPCONTROL_DATA& propcontrol_data();

void INITPROPCONTROL();
void READPROPCONTROL(int scratch, int msgunit, int ship, int limchk, int& status, int& instance);
void ECHOPROPCONTROL(int status, int echounit, int ship, int instance);
void CHKPROPCONTROL(int msgunit, int& nerr);
void NDIMPROPCONTROL(int mode, float rho, float grav, float len, float angin, float degrad);
void TRNPROPCONTROL(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t);

// --- $MANEUVERING: the manoeuvring force model and its data files -------------------------
inline constexpr int MXMNVRPROP = 4, MXMNVRCMD = 10, MXMNVRTHR = 2;   // propellers, commands, thrusters
inline constexpr int MXMNVRPTS = 100, MXENGRPM = 9, MXENGFUEL = 11;   // file table rows
struct MANEUVERING_DATA {
    int IMNVR = 0, MNVR_NBLOCKS = 0;
    bool azipod = false;
    float Xmid = 0, Lpp = 0, zH = 0, zG = 0, t = 0;
    std::array<float, 21> hull{};  // Xvv, Xrr, ... Yrn, times 1e5 until scaled
    int Cdrag = 0;
    std::string fehp;
    float A1 = 0, A2 = 0, A3 = 0;
    int nrudders = 0;
    float ruddmax = 0, xR = 0, zR = 0;
    int Cprop = 0, Cproptfrc = 0;
    float Tp = 0;  // kN until scaled
    int Cproptype = 0;
    std::array<std::string, MXMNVRPROP> fkt{}, fkq{};
    int nprop = 0;  // as read; the tables hold at most MXMNVRPROP
    std::array<float, MXMNVRPROP> xprop{}, yprop{}, zprop{};
    float propd = 0, pdes = 0, DARp = 0, pmin = 0, pmax = 0, pdot = 0;
    int npcmd = 0;
    std::array<int, MXMNVRCMD> ipcmd{};
    std::array<std::array<float, MXMNVRPROP>, MXMNVRCMD> pcmd{};
    std::array<int, MXMNVRPROP> propdir{};
    std::array<float, MXMNVRPROP> propn{};  // revolutions per second
    float rpmmax = 0, rpmmin = 0, wakef = 0, maxengpwr = 0, Qengmax = 0, tdot = 0;
    std::array<float, MXMNVRPROP> Qengset{};
    float ISystem = 0;
    std::array<float, MXMNVRPROP> Pengset{};
    std::string feng;
    float RudGear = 0;
    int nFuelRate = 0;
    std::array<int, MXMNVRCMD> iFuelRate{};
    std::array<float, MXMNVRCMD> FuelRate{};
    int cthr = 0, nthr = 0;
    std::array<float, MXMNVRTHR> xthr{}, ythr{}, thrmax{}, thrdot{};
    int ntcmd = 0;
    std::array<int, MXMNVRCMD> itcmd{};
    std::array<std::array<float, MXMNVRTHR>, MXMNVRCMD> tcmd{};
    // set by the scaling
    std::array<float, MXMNVRPROP> pitchst1{}, pitchst2{}, throtst1{}, throtst2{};
    std::array<float, MXMNVRTHR> thrst1{}, thrst2{};
    // tables of the data files
    int nPowSpeed = 0;
    std::array<float, MXMNVRPTS> PowSpeed{}, PowRes{};
    float PowSpeedLo = 0, PowSpeedHi = 0;
    std::array<std::array<std::array<float, MXMNVRPROP>, 2>, MXMNVRPTS> Jprop{};  // [point][kind][set]
    std::array<std::array<float, MXMNVRPROP>, MXMNVRPTS> KTprop{}, KQprop{};    // [point][set]
    std::array<std::array<int, 2>, MXMNVRPROP> nJprop{};                         // [set][kind]
    std::array<float, MXENGFUEL> EngMapFuel{};
    int nEngMapFuel = 0, nEngMapRPM = 0;
    std::array<std::array<float, MXENGFUEL + 1>, MXENGRPM> EngMap{};  // [row][0: speed, j: torque]
    bool operator==(const MANEUVERING_DATA&) const = default;
};
MANEUVERING_DATA& maneuvering_data();

void INITMANEUVERING();
void READMANEUVERING(int scratch, int msgunit, int ship, int limchk, int& status);
void ECHOMANEUVERING(int status, int echounit, int ship, int instance);
void CHKMANEUVERING(int msgunit, int& nerr);
void NDIMMANEUVERING(int mode, float rho, float grav, float len, float angin, float degrad);
void TRNMANEUVERING(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t);
// The data files the block names, read after it (units: the file and its two copies).
void inmaneuvering2(std::span<const int> units, int msgunit, int ship, int& status);

}  // namespace zeview::modules
