// env_modules.hpp: the environment, force, deck and stability input modules: an
// additional seaway, wind, supplemental damping, drag elements, external forces and the
// others of that family. Each module's data record, its limits and its entries.
//
// Arrays are indexed from 0: ship 1, instance 1, slot 1 each in element 0.
#pragma once
#ifndef ZEVIEW_SEES_MODULES
#error "env_modules.hpp belongs to zeview_modules, which this library does not link"
#endif

#include <array>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "config/dims.hpp"
#include "core/fio.hpp"
#include "core/host.hpp"
#include "modules/modules.hpp"

namespace zeview::modules {

using Vec3 = std::array<float, 3>;

// p becomes R (p + s1) + s2 (a point of the ship with index `ship`, 0-based).
void TRNPOINT(Vec3& p, const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2, int ship);
// d becomes R d.
void TRNDIRECTION(Vec3& d, const ShipRotations& r, int ship);
// The echo of a block of a ship above the first, which the module does not read: the
// module's warning and the ship. True when it was written (the echo ends there).
bool echo_other_ship(int echounit, int ship, std::string_view warning);
// v anew with n zeroed elements, its old contents released first; false when they cannot
// be had (the vector is then empty).
// More than the machine's memory is refused before the allocator is asked: a hostile count
// would otherwise be granted on overcommitted memory and fail while it is zeroed.
template <class V>
bool reallocate(V& v, std::size_t n) {
    V().swap(v);
    if (n > core::physical_memory_bytes() / sizeof(typename V::value_type)) return false;
    try {
        v.assign(n, typename V::value_type{});
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}
// Whether a file name from an input, which this program will write to, stays inside the
// working directory: not absolute, not from the home directory, no ".." among its parts.
bool inside_working_directory(std::string_view name);
// Places one list read is handed at most for a table whose count comes from the input:
// far past every table, a bound on the memory a count read can ask for.
inline constexpr int MAX_LIST_READ = 1 << 20;
// Reads `refs` from the statement that starts at the next line as a list read would, then
// steps back to that line, so that the statement can be read again in full (a count at its
// start decides how many values it holds). Status as a list read's.
int peek_list(int unit, const core::Refs& refs);
// A text record of a block as a module keeps it: the whole line without trailing blanks (a
// name cut to a field's length would name another file); empty when blank.
std::string text_record(std::string_view line);
// A name record read as one whole line and kept as a field: blank-filled to `len`
// characters, a longer name kept whole. Status as a read's.
int read_name_field(int unit, std::string& field, std::size_t len);

// --- ADDSEA: a second spectral seaway superposed on the primary one ----------------------

struct ADDSEA_DATA {
    int NADDSEA = 0;  // blocks read since init
    int ISEA = 0;     // 0 none; 2, 6, 7, 8 spectral kinds
    int NFREQ = 20;
    int NHEAD = 1;
    int IWVRLZ = 1;
    std::array<float, 6> SPECPAR{};  // meaning by ISEA
    float SEAHD = 0.0f;              // degrees, never scaled
    float SPREAD = 0.0f;             // degrees, never scaled
    std::array<float, 2> SPEC_FREQ{};
};
ADDSEA_DATA& addsea_data();
// True for the seaway kinds the additional seaway accepts.
bool addsea_spectral(int isea);

void INITADDSEA();
void READADDSEA(int scratch, int msgunit, int ship, int limchk, int& status);
void ECHOADDSEA(int status, int echounit, int ship, int instance);
void CHKADDSEA(int msgunit, int& nerr);
void NDIMADDSEA(int first, float rho, float grav, float len, float angscale, float angfac);
void TRNADDSEA(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2);

// --- WIND ---------------------------------------------------------------------------------

template <class T>
using ShipArray = std::array<T, config::MAXDYN>;

struct WIND_DATA {
    ShipArray<int> count{};      // blocks read per ship
    ShipArray<int> IWINDOPT{};   // 0, 1 or 2
    float WNSPEED = 0.0f;        // of ship 1's block only
    float WNHEAD = 0.0f;         // degrees as read
    float RHO_AIR = 1.0f;
    ShipArray<float> WNDRAG_CD{};
    ShipArray<float> AREA_LTER{};
    ShipArray<float> AREA_TRNS{};  // also AREA_PROJ under option 2
    ShipArray<float> AREA_SUPR{};
    ShipArray<float> LNTH_PRMT{};
    ShipArray<float> DIST_LTER{};
    ShipArray<float> DIST_VERT{};
    ShipArray<int> N_MAST{};
    ShipArray<std::array<int, 2>> WINDOUT{};
};
WIND_DATA& wind_data();

void INITWIND();
void READWIND(int scratch, int msgunit, int ship, int limchk, int& status);
void ECHOWIND(int status, int echounit, int ship, int instance);
void CHKWIND(int msgunit, int& nerr);
void NDIMWIND(int first, float rho, float grav, float len, float angscale, float angfac);
void TRNWIND(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2);

// --- DAMPING: supplemental damping, up to MXVSDMP blocks of any ship ---------------------

inline constexpr int MXVSDMP = 6;
inline constexpr int MXDRAG_CALIB = 50;
inline constexpr int NHYDDER = 16;  // hydrodynamic derivatives Xuu ... Nrrv

struct DampingInstance {
    int IVSDMPOPT = 0;
    int IVSDMPSHIP = 1;
    std::array<float, 6> VSDMP_COEF{};
    std::array<float, 6> VSDMP_COEF2{};
    std::array<float, 6> VSDMP_COEF3{};
    std::array<float, NHYDDER> HYDDER{};
    int NDRAG_CALIB = 0;
    std::array<float, MXDRAG_CALIB> SPEED_CALIB{};
    std::array<float, MXDRAG_CALIB> DRAG_CALIB{};
};

struct DAMPING_DATA {
    int NVSDMP = 0;
    std::array<DampingInstance, MXVSDMP> inst{};
};
DAMPING_DATA& damping_data();

void INITDAMPING();
void READDAMPING(int scratch, int msgunit, int ship, int limchk, int& status, int& instance);
void ECHODAMPING(int status, int echounit, int ship, int instance);
void CHKDAMPING(int msgunit, int& nerr);
void NDIMDAMPING(int first, float rho, float grav, float len, float angscale, float angfac);
void TRNDAMPING(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2);

// --- DRAG_ELEMENT: drag and added-mass elements, one a block ------------------------------

inline constexpr int MDRAG_ELEM = 10;

struct DragElement {
    int ship = 1;
    int DRAG_ELEM_TYPE = 0;
    Vec3 DRAG_ELEM_CENT{};
    Vec3 DRAG_ELEM_NORM{};
    float DRAG_ELEM_AREA = 0.0f;
    float DRAG_ELEM_CD = 0.0f;
    float DRAG_ELEM_VADM = 0.0f;
};

struct DRAG_ELEMENT_DATA {
    int count = 0;  // blocks read; may pass MDRAG_ELEM when the limit is not checked
    std::array<DragElement, MDRAG_ELEM> elem{};
    int stored() const { return count < MDRAG_ELEM ? count : MDRAG_ELEM; }
};
DRAG_ELEMENT_DATA& drag_element_data();

void INITDRAG_ELEMENT();
void READDRAG_ELEMENT(int scratch, int msgunit, int ship, int limchk, int& status, int& instance);
void ECHODRAG_ELEMENT(int status, int echounit, int ship, int instance);
void CHKDRAG_ELEMENT(int msgunit, int& nerr);
void NDIMDRAG_ELEMENT(int first, float rho, float grav, float len, float angscale, float angfac);
void TRNDRAG_ELEMENT(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2);

// --- EXTFOR: user external forces, up to MEXTFOR a ship -----------------------------------

inline constexpr int MEXTFOR = 10;
inline constexpr int NEXTFORVAL = 13;

struct ExtForce {
    int EXTFOROPT = 0;
    int nval = 0;
    std::array<float, NEXTFORVAL> EXTFORVAL{};
};

struct EXTFOR_DATA {
    ShipArray<int> count{};
    ShipArray<std::array<ExtForce, MEXTFOR>> entry{};
};
EXTFOR_DATA& extfor_data();

void INITEXTFOR();
void READEXTFOR(int scratch, int msgunit, int ship, int limchk, int& status, int& instance);
void ECHOEXTFOR(int status, int echounit, int ship, int instance);
void CHKEXTFOR(int msgunit, int& nerr);
void NDIMEXTFOR(int first, float rho, float grav, float len, float angscale, float angfac);
void TRNEXTFOR(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2);

// --- GREENWATER: green water on deck, ship 1 only ----------------------------------------

inline constexpr int MAXGWL = 23;
inline constexpr int MAXGWB = 11;
inline constexpr int MAXPP = 5000;

struct GREENWATER_DATA {
    int count = 0;
    int IGRNWTR = -1;  // 12: the simulator's own green.ini replaces the block
    int NLDECK = 0, NBDECK = 0;
    int GWINIT = 0, GWBCOPT = 1;
    float GWZFILL = 0.0f, GWHMIN = 0.0f, GWHMAX = 0.0f;
    int GWBLWKOPT = 0;
    float GWBLWKHGT = 0.0f, GWBLWKDRN = 0.0f;
    std::array<int, 15> GWOUT{};
    int GWNDOUT = 0;
    std::vector<Vec3> GWRDOUT = std::vector<Vec3>(MAXPP);  // deck points, column min(i, MAXPP)
    std::string GWFDOUT;  // no trailing blanks
    float GWMXWLEL = 0.0f;
    int GWNEOUT = 0;  // deck edge points: no record fills them
};
GREENWATER_DATA& greenwater_data();

void INITGREENWATER();
void READGREENWATER(int scratch, int msgunit, int ship, int limchk, int& status);
void ECHOGREENWATER(int status, int echounit, int ship, int instance);
void CHKGREENWATER(int msgunit, int& nerr);
void NDIMGREENWATER(int first, float rho, float grav, float len, float angscale, float angfac);
void TRNGREENWATER(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2);

// --- MOTSTAB: a perturbation for motion stability ----------------------------------------

struct MOTSTAB_DATA {
    int count = 0;
    int ISTPTB = 0;  // step of the perturbation; 0 none
    Vec3 PTBTM{}, PTBRM{}, PTBTV{}, PTBRV{};
};
MOTSTAB_DATA& motstab_data();

void INITMOTSTAB();
void READMOTSTAB(int scratch, int msgunit, int ship, int limchk, int& status);
void ECHOMOTSTAB(int status, int echounit, int ship, int instance);
void CHKMOTSTAB(int msgunit, int& nerr);
void NDIMMOTSTAB(int first, float rho, float grav, float len, float angscale, float angfac);
void TRNMOTSTAB(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2);

// --- GZSTAB: righting-arm curves, ship 1 only ---------------------------------------------

inline constexpr int GZSTAB_NAME_LEN = 80;

struct GZSTAB_DATA {
    int count = 0;
    std::array<int, 3> GZSTABSTEPS{};  // first, last, increment
    std::string GZSTABFILE_CURVES = std::string(GZSTAB_NAME_LEN, ' ');
    std::string GZSTABFILE_STATS = std::string(GZSTAB_NAME_LEN, ' ');
    int GZSTABBAL = 0;
    int GZSTABNHEEL = 90;
    float GZSTABMHEEL = 90.0f;
    int GZSTABINTW = 0;
    std::string GZLSTABFILE_CURVES = std::string(GZSTAB_NAME_LEN, ' ');
    std::string GZLSTABFILE_STATS = std::string(GZSTAB_NAME_LEN, ' ');
    int GZLSTABBAL = 0;
    int GZLSTABNTRIM = 0;
    float GZLSTABMTRIM = 90.0f;
    std::string GZSTABFILE_GM = std::string(GZSTAB_NAME_LEN, ' ');
    std::string GZSTABFILE_WL = std::string(GZSTAB_NAME_LEN, ' ');
};
GZSTAB_DATA& gzstab_data();

void INITGZSTAB();
void READGZSTAB(int scratch, int msgunit, int ship, int limchk, int& status);
void ECHOGZSTAB(int status, int echounit, int ship, int instance);
void CHKGZSTAB(int msgunit, int& nerr);
void NDIMGZSTAB(int first, float rho, float grav, float len, float angscale, float angfac);
void TRNGZSTAB(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2);

// --- WETDECK: wet deck, air cushion and CFD coupling, ship 1 only -------------------------

inline constexpr int MXLOBE = 2;
inline constexpr int MXCUSHSEC = 2;
inline constexpr int MXSEAL = MXCUSHSEC + 1;
inline constexpr int MXSKIRTCMP = config::MAXCMP;

struct Seal {
    float XSEAL = 0.0f, YSEAL = 0.0f, ZSEAL = 0.0f, ZEXT = 0.0f, ZGAP = 0.0f, WSEAL = 0.0f, KSEAL = 0.0f;
    bool operator==(const Seal&) const = default;
};

struct WETDECK_DATA {
    int count = 0;
    int IWETDECK = -1;  // -1: no block
    std::array<int, 5> WETDECKOUT{};
    float CPMAXWD = -1.0f;
    float V_SOUND = 0.0f;
    int IWDFEMOPT = 0;
    // air cushion
    int ICUSHOPT = 0, NCUSHSEC = 0, NSUBT = 1, NCUSHRAMP = 0;
    std::array<float, MXCUSHSEC> PCUSH0{}, XCUSHSEC{}, QFAN0{}, KFAN{}, KAVENT{}, CMDVENT{}, ABAG{};
    float GAMMA = 1.0f, PATM = 0.0f;
    float RHOATM = 0.0f;  // kept by init
    std::array<Seal, MXSEAL> seal{};
    float PBAG0 = 0.0f;   // kept by init
    float VBAG = 0.0f;
    int NLOBE = 0;  // < 0: the skirt is given by geometry components
    float PRATIO = 1.0f;
    std::array<float, MXLOBE> LBLEN{};
    std::array<Vec3, MXLOBE> LBLOC{};
    float LBANG = 0.0f;
    int NSKIRTCMP = 0;
    std::array<int, MXSKIRTCMP> KSKIRTCMP{};
    // CFD coupling
    Vec3 R0CFD{};
    Vec3 R0CFD_SHIP{};  // R0CFD in ship axes; kept by init
    Vec3 TRN_SHIFT{}, TRN_OFFSET{};  // the transform received; kept by init
    std::array<Vec3, 3> TRN_ROTATION{};
    float RHOCFD = 0.0f, GRAVCFD = 0.0f, LENCFD = 0.0f, ANGCFD = 0.0f;
    // Texts of the block, stored and echoed only: this program runs no command of an input.
    std::string CFDCMD;
    std::array<std::string, 5> CFDFILE;
    bool operator==(const WETDECK_DATA&) const = default;
};
WETDECK_DATA& wetdeck_data();

void INITWETDECK();
void READWETDECK(int scratch, int msgunit, int ship, int limchk, int& status);
void ECHOWETDECK(int status, int echounit, int ship, int instance);
void CHKWETDECK(int msgunit, int& nerr);
void NDIMWETDECK(int first, float rho, float grav, float len, float angscale, float angfac);
void TRNWETDECK(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2);
void RFLCTWETDECK(int msgunit, int n, std::span<const int> mirror, int& ierr);

// --- LBODY_LOADS: lifting bodies of ship 1, one a block, at most MXLBDY ------------------

inline constexpr int MXLBDY = 30;
inline constexpr int MXNLBDY = 100;

struct LiftingBody {
    Vec3 R0LBDY{};
    int NCLBDY = 0;
    std::array<int, MXNLBDY> KCLBDY{};
    int NFLBDY = 0;
    std::array<int, MXNLBDY> KFLBDY{};
    int NMLBDY = 0;  // -1: the mass data follow directly
    std::array<int, MXNLBDY> KMLBDY{};
    float MASSLBDY = 0.0f;
    Vec3 RMASSLBDY_CENTRE{};
    Vec3 RMASSLBDY_INERTIA{};
    std::array<int, 5> LBDY_OPTS{1, 0, 0, 0, 0};
    bool operator==(const LiftingBody&) const = default;
};

struct LBODY_LOADS_DATA {
    int count = 0;  // blocks read, not limited
    std::array<LiftingBody, MXLBDY> body{};
    int stored() const { return count < MXLBDY ? count : MXLBDY; }
};
LBODY_LOADS_DATA& lbody_loads_data();

void INITLBODY_LOADS();
void READLBODY_LOADS(int scratch, int msgunit, int ship, int limchk, int& status, int& instance);
void ECHOLBODY_LOADS(int status, int echounit, int ship, int instance);
void CHKLBODY_LOADS(int msgunit, int& nerr);
void NDIMLBODY_LOADS(int first, float rho, float grav, float len, float angscale, float angfac);
void TRNLBODY_LOADS(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2);
void SHFTLBODY_LOADS(const std::array<float, 3>& shift);
void RFLCTLBODY_LOADS(int msgunit, int n, std::span<const int> mirror, int& ierr);

// --- IWINTERP: the incident wave interpolated from a grid --------------------------------

inline constexpr int MBASEX = 16;
inline constexpr int MBASEZ = 4;

struct IWINTERP_DATA {
    int NIWINTERP = 0;
    bool LIWINTERP = false;
    int NBASEX = 0, NBASEY = 0, NBASEZ = 0;  // 0: the grid builder's own default
    float XINTRP = 0.0f, YINTRP = 0.0f, ZINTRP = 0.0f;  // kept by init
    // Switches of the seaway's interpolation grids (this grid and the hydrostatics grid):
    // requested and built; cleared by init so that a new configuration never uses the grid
    // of the one before.
    bool IWINTERP_ON = false, IWINTERP_OK = false, IWHS_ON = false, IWHS_OK = false;
};
IWINTERP_DATA& iwinterp_data();

void INITIWINTERP();
void READIWINTERP(int scratch, int msgunit, int ship, int limchk, int& status);
void ECHOIWINTERP(int status, int echounit, int ship, int instance);
void CHKIWINTERP(int msgunit, int& nerr);
void NDIMIWINTERP(int first, float rho, float grav, float len, float angscale, float angfac);
void TRNIWINTERP(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2);

// --- IFSINTERP: points where the waves are interpolated -----------------------------------

inline constexpr int NRFSPT = 10;

struct IFSINTERP_DATA {
    bool LIFSINTERP = false;
    int NFSPT = 0;
    int MPT = 4;
    std::array<Vec3, NRFSPT> RFSPT{};  // kept by init
};
IFSINTERP_DATA& ifsinterp_data();

void INITIFSINTERP();
void READIFSINTERP(int scratch, int msgunit, int ship, int limchk, int& status);
void ECHOIFSINTERP(int status, int echounit, int ship, int instance);
void CHKIFSINTERP(int msgunit, int& nerr);
void NDIMIFSINTERP(int first, float rho, float grav, float len, float angscale, float angfac);
void TRNIFSINTERP(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2);

// --- INFS: free-surface files replacing or complementing the incident wave --------------

inline constexpr int MXINFS = 3;

struct InputFreeSurface {
    std::string FREE_SURFACE_INPUT_FILE = std::string(80, ' ');
    float INFS_SCALE_X = 1.0f, INFS_SCALE_Y = 1.0f, INFS_SCALE_Z = 1.0f;
    float INFS_SHIFT_X = 0.0f, INFS_SHIFT_Y = 0.0f, INFS_SHIFT_Z = 0.0f;
    int INFS_INVERT = 0;
    float INFS_SPEED = 0.0f;
    float INFS_SHIFT_TIME = 0.0f;
    bool operator==(const InputFreeSurface&) const = default;
};

struct INFS_DATA {
    int NINFS = 0;
    int INFSSTATE = 0;  // 1 entry 1 read; 2 set by the seaway's loader
    std::array<InputFreeSurface, MXINFS> entry{};
    bool LKIVOGRID = false;
    float INFS_KIVO_CX = 0.0f, INFS_KIVO_CY = 0.0f, INFS_KIVO_SX = 1.0f, INFS_KIVO_SY = 1.0f;
    int INFS_KIVO_NX = 0, INFS_KIVO_NY = 0;
    std::string INFS_TARGET_GEOM = std::string("target.zqa").append(70, ' ');
    std::string INFS_INTERCEPTOR_GEOM = std::string("interceptor.zqa").append(65, ' ');
    std::string INFS_KIVO_ARGS = std::string(256, ' ');
    std::array<bool, 4> LINFSGRID{};  // kept by init; set by the check
    int stored() const { return NINFS < MXINFS ? NINFS : MXINFS; }
};
INFS_DATA& infs_data();

void INITINFS();
void READINFS(int scratch, int msgunit, int ship, int limchk, int& status, int& instance);
void ECHOINFS(int status, int echounit, int ship, int instance);
void CHKINFS(int msgunit, int& nerr);
void NDIMINFS(int first, float rho, float grav, float len, float angscale, float angfac);
void TRNINFS(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2);

// --- DIFFRACTION: a reduced-order diffraction model ---------------------------------------

// Amplitude [0] and phase [1] of the six modes at one frequency.
using DiffTransfer = std::array<std::array<float, 2>, 6>;

struct DIFFRACTION_DATA {
    int NDIFFRACTION = 0;
    int DiffOpt = 0;  // 0 none, 1 independent of frequency, 2 one set per frequency
    int NDiffIn = 0;
    std::vector<float> OmegaDiff;        // NDiffIn frequencies
    std::vector<DiffTransfer> TFDiffIn;  // NDiffIn sets; modes 3 to 5 given
};
DIFFRACTION_DATA& diffraction_data();

void INITDIFFRACTION();
void READDIFFRACTION(int scratch, int msgunit, int ship, int limchk, int& status);
void ECHODIFFRACTION(int status, int echounit, int ship, int instance);
void CHKDIFFRACTION(int msgunit, int& nerr);
void NDIMDIFFRACTION(int first, float rho, float grav, float len, float angscale, float angfac);
void TRNDIFFRACTION(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2);

// --- ADDGEOM: further geometry files of ship 1, one a block --------------------------------

struct AddedGeometry {
    int NCOMP = 0;
    int SYMINP = 0;
    std::vector<int> KCTYPE, NEWWL, NEWST, KSPWL, KSPST;  // NCOMP each
    Vec3 GSHIFT{}, GORIG{}, GROT{};
    std::vector<float> SPWL, SPST;
    std::string CADDGEOMFILE;  // no trailing blanks
    bool operator==(const AddedGeometry&) const = default;
};

struct ADDGEOM_DATA {
    int NADDGEOM = 0;
    std::vector<AddedGeometry> rec;  // NADDGEOM records in block order
};
ADDGEOM_DATA& addgeom_data();

void INITADDGEOM();
void READADDGEOM(int scratch, int msgunit, int ship, int limchk, int& status, int& instance);
void ECHOADDGEOM(int status, int echounit, int ship, int instance);
void CHKADDGEOM(int msgunit, int& nerr);
void NDIMADDGEOM(int first, float rho, float grav, float len, float angscale, float angfac);
void TRNADDGEOM(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2);

// --- NNDATA: training data for neural networks -------------------------------------------

inline constexpr int NNDATA_MXPT = 19;

inline constexpr int NNDATA_NAMELEN = 60;  // characters the output file name is held in

struct NNDATA_DATA {
    bool active = false;
    int count = 0;
    int NNDATA_FRQ = 1, NNDATA_FRMT = 0, NNDATA_FSGT = 0;
    std::string NNDATA_FILENAME;  // as read, no trailing blanks; the check refuses one past NNDATA_NAMELEN
    int NNDATA_NIPT = 0;
    std::array<Vec3, NNDATA_MXPT> NNDATA_IPT{};
    int NNDATA_NPT = 0;
    std::array<std::array<float, 2>, NNDATA_MXPT> NNDATA_RPT{};
    Vec3 NNDATA_RADAR0{};
    int NNDATA_NAZIM = 0;
    std::array<float, NNDATA_MXPT> NNDATA_AZIM{};  // kept by init
    int NNDATA_NRAD = 0;
    std::array<float, 2> NNDATA_RAD{};
    float rudder = 0.0f;  // of the current step, radians; kept by init
    bool text_not_made = false;  // the text file could not be opened new: its step opens fail
    bool fsgt_not_made = false;  // likewise nndata.fsgt
    int last_written = 0;        // the last step the files hold whole (0: none yet)
};
NNDATA_DATA& nndata_data();

void INITNNDATA();
void READNNDATA(int scratch, int msgunit, int ship, int limchk, int& status);
void ECHONNDATA(int status, int echounit, int ship, int instance);
void CHKNNDATA(int msgunit, int& nerr);
void NDIMNNDATA(int first, float rho, float grav, float len, float angscale, float angfac);
void TRNNNDATA(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2);

// --- TEVRA: vortex-lattice groups, one a block --------------------------------------------

inline constexpr int TEVRA_DGROUPS = 10;

struct TEVRA_DATA {
    int count = 0;  // groups read; the instances
    std::array<std::string, TEVRA_DGROUPS> TEVRA_GROUPNAME;  // no trailing blanks; kept by init
    int stored() const { return count < TEVRA_DGROUPS ? count : TEVRA_DGROUPS; }
};
TEVRA_DATA& tevra_data();

void INITTEVRA();
void READTEVRA(int scratch, int msgunit, int ship, int limchk, int& status, int& instance);
void ECHOTEVRA(int status, int echounit, int ship, int instance);
void CHKTEVRA(int msgunit, int& nerr);
void NDIMTEVRA(int first, float rho, float grav, float len, float angscale, float angfac);
void TRNTEVRA(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2);

// The ship's external forces that a vortex-lattice run adds to, one entry a load: three
// forces and three moments in earth axes, a kind, a second vector and a name.
struct ExternalForces {
    int count = 0;
    std::vector<std::array<float, 6>> load, second;
    std::vector<int> kind;
    std::vector<std::string> name;
};
// The vortex-lattice calculation's entry: fills fvlr with the group's load. This program
// has none; in its place the call is reported and the run ends.
[[noreturn]] void TEVRA(char& result, const std::string& groupname, int istart, int idum, bool ldum, int step,
                        std::span<const float, 3> rgrav0, std::span<const float, 6> pmgg,
                        std::span<const float, 6> vmg, std::array<float, 6>& fvlr);
// One step of the vortex-lattice groups: logs in zema_fin.log (new at step 1, appended
// after), calls the calculation per group and adds its load turned by rot (3 x 3, body to
// earth, by columns), with a mirrored entry per group when reflect is 1.
// `calc` stands where the calculation would be linked in (the stand-in by default).
using VortexLatticeEntry = void (*)(char&, const std::string&, int, int, bool, int, std::span<const float, 3>,
                                    std::span<const float, 6>, std::span<const float, 6>, std::array<float, 6>&);
void RUNTEVRA(int step, int reflect, std::span<const float, 3> rgrav0, std::span<const float, 6> pmgg,
              std::span<const float, 6> vmg, std::span<const float, 6> vel2, std::span<const float, 9> rot,
              ExternalForces& ext, VortexLatticeEntry calc = TEVRA);

}  // namespace zeview::modules
