// config.hpp: the simulation configuration of a ZEMA run, rebuilt from the input echo of
// an output file: the control data set, its defaults, reader and commented writer, the
// programmer's and autopilot data sets, and the step back over free-format values.
//
// Conventions of the data below:
// - Arrays are C++ arrays indexed from 0: slot 0 is item 1 of the data set. A Fortran
//   array A(3,n) is std::array<std::array<float,3>,n>: A[i][k] is A(k+1,i+1), so the
//   memory order is the data set's order ((1,1), (2,1), (3,1), (1,2) ...).
// - A text field of declared length n holds at most n characters, without the trailing
//   blanks of the fixed-length form (a blank field is empty).
// - Echoed data sets are read from the comment-free scratch copy of the echo: one
//   numeric record is one list-directed read (core::read), one text record one line.
#pragma once
#ifndef ZEVIEW_SEES_CONFIG
#error "config.hpp belongs to zeview_config, which this library does not link"
#endif

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "config/dims.hpp"

namespace zeview::config {

// Per-ship part of the control data set: mass properties (!25, !26), roll damping (!30),
// hull lift (!31), wing-like (!32) and plate-like (!33) appendages.
struct ShipControl {
    // !25, !26
    float SMA = 0.0f;                                   // ship mass
    std::array<std::array<float, 3>, 3> SMI{};          // SMI[j][i] = SMI(i+1,j+1)
    std::array<float, 3> RGRAV{};                       // centre of gravity, input system
    // !30
    int IHROLL = 0;                                     // roll damping option
    float CFROLL = 0.0f, CFROLL2 = 0.0f, CFROLL3 = 0.0f;
    float CFROLL4 = 0.0f, CFROLL5 = 0.0f, CFROLL6 = 0.0f;
    float CRITDAMP = 0.0f;                              // ratio of linear critical damping
    // !31
    int IHLIFT = 0;                                     // hull lift option
    std::array<std::array<float, 3>, 2> cent_hlift{};   // [0] drift velocity, [1] yaw rate
    std::array<float, 2> fact_hlift{};
    std::array<float, 3> ptransom{};                    // transom bottom at the centreline
    float blratio = 0.0f;                               // mean wetted beam at chine / LBP
    float deadriseang = 0.0f;                           // deadrise angle amidships
    // !32
    int NFIN = 0;                                       // wing-like appendages, <= MXFIN
    std::array<std::array<float, 3>, MXFIN> FINCTR{}, FINSPV{}, FINCHV{};
    std::array<float, MXFIN> FINSPAN{}, FINCHRD{}, FINDEFL{};
    // !33
    int NBK = 0;                                        // plate-like appendages, <= MXBK
    std::array<std::array<float, 3>, MXBK> BKCTR{}, BKSPV{}, BKCHV{};
    std::array<float, MXBK> BKSPAN{}, BKCHRD{};
};

// The control data set, records !01 to !33 (the seaway of !21 lives in the seaway module:
// seaway::SeawayDefinition and seaway::WaveComponentArrays).
struct CONTROL_DATA {
    std::string DESCR;                                  // !01 title, whole as the echo holds it
    std::string FPROG, FAPLT, FGEOM, FOUT;              // !02-!05, names whole
    std::array<int, 3> POUT{}, GOUT{}, SOUT{}, BOUT{};  // !06 output frequencies
    std::array<float, 3> XPOUT{};                       // !06 (cont), when POUT(1) = -3
    std::string FPOUT, FGOUT, FSOUT, FBOUT;             // !07-!10
    std::array<int, 20> AUXOUT{};                       // !11
    int IVEC = 0;                                       // !12
    int CALTYP = 0, MOTYPE = 0, MIXED = 0;              // !13
    int IFSMIX = 0, NXFS = 0, NYFS = 0;
    int IMSMIX = 0, NXMS = 0, NZMS = 0;
    float XMIX = 0.0f, YMIX = 0.0f, ZMIX = 0.0f;
    std::string FIRF0;                                  // !13 (cont), when MIXED = +-2
    float TINIT = 0.0f;                                 // !14
    int NSTEP = 0;
    float DTH = 0.0f;
    int IRST = 0;
    std::string FRST, FBDMEM, FWLMEM;                   // !14 (cont), when IRST /= 0
    float USHIP = 0.0f, UCURNT = 0.0f, DCURNT = 0.0f, WDEPTH = 0.0f;  // !15
    std::array<float, 6> PMGIN{}, VMGSHP{}, AMPM{}, OMEGM{};          // !16-!19
    std::array<int, 6> SWTCH{};                                       // !20
    float GRAVIN = 0.0f, RHOIN = 0.0f, LENIN = 0.0f, ANGIN = 0.0f;      // !22
    float GRAVOUT = 0.0f, RHOOUT = 0.0f, LENOUT = 0.0f, ANGOUT = 0.0f;  // !23
    std::array<float, 3> GSHIFT{}, GORIG{}, GROT{};                   // !24
    int SYMGEO = 0, SYMINP = 0;                         // !27
    int NCOMP0 = 0;                                     // !28 hull components, <= MAXCMP
    std::array<int, MAXCMP> KCTYPE0{}, NEWWL0{}, KSPWL0{}, NEWST0{}, KSPST0{};
    std::array<float, MAXCMP> SPWL0{}, SPST0{};
    int IVM = 0, IHM = 0, ITM = 0;                      // !29 load indicators
    int NBCA = 0;                                       // load cuts, <= MAXBCA
    int NBMX = 0;                                       // weight stations, <= MAXBMP
    std::array<std::array<float, 3>, MAXBCA> XMC{};
    std::array<std::array<float, 3>, MAXBMP> XMS{}, AIS{}, AMI{};
    std::array<float, MAXBMP> AMS{}, DWS{}, AWS{}, EWS{};
    std::array<std::array<float, 2>, 4> STRDMP{};       // STRDMP[j][i] = STRDMP(i+1,j+1)
    float KINVIS = 0.0f;                                // !30, one value for all ships
    std::array<ShipControl, MAXDYN> ship{};             // per-ship records; ship[0] is read
};

// The program's control data set (the configuration of the file being read).
CONTROL_DATA& control_data();

// Reader statuses besides the record numbers.
inline constexpr int RDCTL_DIMENSION = 666;  // all reads succeeded, a count exceeded a limit
inline constexpr int RDCTL_VERSION = 667;    // the file version is not supported

// Steps `unit` back over the lines holding the last `n` free-format values read, so that
// the record can be read again from its first line. A line counts all its leading numbers
// (at most 100, from its first 256 columns). A line that cannot be read back ends the run
// with "LOGIC ERROR in BACKSPACEN".
void BACKSPACEN(int n, int unit);

// Reads the control data set from the comment-free echo on `iunit` into `ctl` (ship 1)
// and the seaway module. iversion: the program's version (417); fversion: the file's
// (<= 0 unknown). Messages of the version window and of the dimension checks (icheck /= 0)
// go to `msgunit`. status: 0, N (read of record N failed), -N (text ended in record N),
// RDCTL_DIMENSION or RDCTL_VERSION.
void RDCTL(int iversion, int fversion, int iunit, int msgunit, CONTROL_DATA& ctl, int icheck,
           int& status);

// Writes `ctl` (ship 1) and the seaway as a commented control file on `unit`. limit: 0 all
// records, k > 0 records 1 to k, < 0 none; any limit but 0 then ends the run with "Read
// Error - Execution Aborting". cmpnames: names written after the component lines.
void WRTCTL(int limit, int msgunit, int unit, const CONTROL_DATA& ctl,
            std::span<const std::string> cmpnames = {});

// --- programmer's data set -----------------------------------------------------------------
// Fills each of the thirteen solver options that is still unset (-1, or a negative real)
// from the data set on `unit`. status: 0 (also at an early end), k when record k failed.
void RDPROG(int unit, int& nlfs, int& icutwl, int& nlfrc, int& ifsdif, int& igf, int& layer,
            int& mbeg, int& ipdif, int& icdms, int& iculpn, int& idyna, float& beachrad,
            float& beachamp, int& status);
// Writes the data set in commented form; limit as for WRTCTL.
void WRTPROG(int limit, int unit, int nlfs, int icutwl, int nlfrc, int ifsdif, int igf,
             int layer, int mbeg, int ipdif, int icdms, int iculpn, int idyna, float beachrad,
             float beachamp);

// --- autopilot data set --------------------------------------------------------------------
struct APLT_DATA {
    // group 1, thrust control
    std::array<int, MAXDYN> ITHRUST{};      // per ship; ship slot 0 is read and written
    int ITHRMOD = 0;                        // derived after reading
    float SPEED0 = 0.0f;
    float THRUSTP = 0.0f, THRUSTI = 0.0f, THRUSTD = 0.0f;
    float K1THRUST = 0.0f, K2THRUST = 0.0f, B1THRUST = 0.0f;
    int NFILTTHRUST = 0;
    float Cb = 0.0f;                        // no default: keeps the last value read
    std::array<int, MAXDYN> n_prop{};       // per ship, <= MXPROP
    int nbld_prop = 0;
    float rps_prop = 0.0f, diam_prop = 0.0f, ptch_prop = 0.0f, aexp_prop = 0.0f;
    float a0_kt_prop = 0.0f, a1_kt_prop = 0.0f, a2_kt_prop = 0.0f;
    float tp0 = 0.0f, wp0 = 0.0f, wp_c1 = 0.0f, wp_min = 0.0f;
    int THRUST_LOC = 0;
    std::array<std::array<std::array<float, 3>, MXPROP>, MAXDYN> cent_prop{};  // [ship][k]
    std::array<std::array<std::array<float, 3>, MXPROP>, MAXDYN> drct_prop{};
    float RPS_REF = 0.0f, RPS_PROP_MIN = 0.0f, RPS_PROP_MAX = 0.0f, PROP_DYN_TM = 0.0f;
    int n_wjet = 0;                         // <= MXWJET
    std::array<std::array<float, 3>, MXWJET> cent_wjet{}, drct_wjet{}, intk_wjet{};
    std::array<float, MXWJET> thrst_wjet{}, hppct{}, fact_wjet{};
    float WJHPPCTMIN = 0.0f, WJHPPCTMAX = 0.0f, DWJHPPCTMIN = 0.0f, DWJHPPCTMAX = 0.0f;
    int NMOOR = 0;                          // <= MXMOOR
    std::array<std::array<float, 4>, MXMOOR> KMOOR{};
    std::array<float, MXMOOR> XMOOR{};
    std::array<std::array<float, 3>, MXMOOR> MVMOOR{};
    std::array<std::array<std::array<float, 3>, MXMOOR>, MAXDYN> RMOOR0{};     // [ship][k]
    std::array<std::array<float, 3>, 3> MASSMOOR{};  // MASSMOOR[j][i] = MASSMOOR(i+1,j+1)
    float KLMOOR = 0.0f, KQMOOR = 0.0f;
    // group 2, course keeping
    int ICOURSE = 0;
    int NRDC = 0;                           // specified rudder deflections, <= MXSPEC
    std::array<int, MXSPEC> RDCSTP{};
    std::array<float, MXSPEC> RDCDEF{};
    int ISZIG = 0;
    float RUDZIG = 0.0f, YAWZIP = 0.0f;
    int NTARGET = 0;                        // waypoints, <= MXSPEC
    std::array<float, 2> VTARGET0{};
    float DTARGET0 = 0.0f;
    std::array<std::array<float, 2>, MXSPEC> RTARGET0{};
    float DTARGET = 0.0f;
    float RPGAIN = 0.0f, RIGAIN = 0.0f, RDGAIN = 0.0f;
    float SPRNGKS = 0.0f, SPRNGKS2 = 0.0f, SPRNGBS = 0.0f;
    float SPRNGKY = 0.0f, SPRNGKY2 = 0.0f, SPRNGBY = 0.0f;
    // groups 3 to 6
    int NRUD = 0;
    std::array<int, MXFIN> KRUD{};          // fin index of each rudder
    float RUDLIM = 0.0f, RUDDRT = 0.0f, RUDPBD = 0.0f, RDVINC = 0.0f;
    int IROLLS = 0;
    // Roll stabilisation of ship 1 as read with IROLLS 1 (rudder) or 2 (force-specified
    // anti-rolling fins); the roll-stabilisation modules take them from here.
    float RRSTABGAIN1 = 0.0f;
    float FSARFGAIN = 0.0f, FLIMIT0 = 0.0f, ULIMIT0 = 0.0f;
    std::array<float, 3> XARFIN{}, FARFIN{};
    int IEXTFOR = 0;
};

// The program's autopilot data.
APLT_DATA& aplt_data();

// Every default of aplt_data() from the input scale factors (all taken as 1.0 when one
// of them is not positive).
void DEFAPLT(float gravin, float rhoin, float lenin, float angin);

// Reads one autopilot data set from the comment-free copy on `unit` into aplt_data().
// ERR182 checks (icheck /= 0) and refusals of counts above their tables go to `msgunit`.
// status: 0, N (a list of group N failed), -N (the data ended in group N).
void RDAPLT(int unit, int msgunit, int fversion, int icheck, int& status);

// Writes aplt_data() in commented form: ngroup 0 all six groups, 1-6 up to that group and
// then ends the run, above 6 all and ends the run, negative nothing and ends the run.
void WRTAPLT(int ngroup, int msgunit, int unit);

// --- values of input modules above this library -------------------------------------------
// The validation reads the OPTIONS, YCUTLOADS and load-point data and calls the module
// dispatchers directly. Three modules it also needs ($ADDSEA:, $2NDSHIP:, FINOPTS) are
// reached through this record: each points its entry at its data when it is initialised
// (a null entry reads as "not given": the seaway kind 0, no blocks, no keelboarding
// switch). Tests may point the entries at data of their own.
struct InputModuleLinks {
    const int* addsea_isea = nullptr;      // seaway kind of the additional seaway
    const int* nblocks_2ndship = nullptr;  // blocks of $2NDSHIP: read
    int* FINKLBD = nullptr;                // keelboarding option of the fins of ship 1
    // Roll stabilisation of ship 1 given by the autopilot data: IROLLS 1 hands its gain to
    // $RRSTAB:, IROLLS 2 its fin to $FSARF: (null: nobody takes them).
    void (*rrstab_from_autopilot)(const APLT_DATA&) = nullptr;
    void (*fsarf_from_autopilot)(const APLT_DATA&) = nullptr;
};
InputModuleLinks& input_module_links();

// Brings every configuration record (control data set, autopilot data, the values of
// input modules still to come, both geometry records) back to its start value.
void reset_state();

}  // namespace zeview::config
