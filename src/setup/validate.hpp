// validate.hpp: what becomes of the control data set once it has been read: its validation
// (CHKINP), the derived switches and the reconciliation of dependent options (DERINP,
// CPOUTQNT, CONINP), the non-dimensional form (NDIMINP), the move to ship axes (TRNINP),
// the check of the mass distribution for sectional loads (CHKMASS) and the writers of the
// derived sections of an output-file header (WRTFPD, WRTDDE, CPYUNIT).
//
// Conventions, besides those of config.hpp:
// - Per-ship, per-file and per-point 3-vectors are spans of Point3: element k is column
//   k+1 of the data set's (3, n) array. A routine never reads or writes past a span,
//   whatever a count says.
// - The seaway module holds the Stokes order WSPEC of kind 3 in SeawayDefinition::NWAVES
//   (the component count of kind 1) and the number of components held in NWAVE; the
//   routines here read and set those two fields accordingly (see CONINP and NDIMINP).
// - Messages go through core::write on the message unit given; every numbered message
//   is in validate_messages.hpp.
#pragma once
#ifndef ZEVIEW_SEES_SETUP
#error "validate.hpp belongs to zeview_setup, which this library does not link"
#endif

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/config.hpp"
#include "config/geometry.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::config {

// Every field of `ctl` (all ships) to its default, the seaway to calm water, the autopilot
// data to the defaults of unit scale factors and the input modules to theirs.
void DEFINP(CONTROL_DATA& ctl);

// --- validation -----------------------------------------------------------------------
// Validates the control data set `ctl` (ship 1), the seaway and the autopilot data with
// the input-module words of input_module_links(). NFGEOM and SYMINPF: the geometry files
// and their input symmetry (an empty SYMINPF stands for ctl.SYMINP); nfenode: nodes of the
// unstructured geometry; ncomp2: the second component count (callers pass ctl.NCOMP0).
// IRELAX 0 runs every check and the input modules' checks, any other value the reduced
// set. Writes each finding on `msgunit`; nerr receives the number of errors. The one value
// changed is NRDC of aplt_data(), brought into 0..MXSPEC.
void CHKINP(int msgunit, const CONTROL_DATA& ctl, const seaway::SeawayDefinition& sea,
            const seaway::WaveComponentArrays& waves, int NFGEOM, std::span<const int> SYMINPF,
            int nfenode, int ncomp2, int IRELAX, int& nerr);

// ERR261 and one error more when a $2NDSHIP: block was read.
void NOMSHIP(int msgunit, int& nerr);

// --- derived switches and reconciliation ----------------------------------------------
// Solution switches from the calculation kind, speed (still dimensional), motion type,
// load options and formulation; SPEED0 and ITHRMOD of aplt_data() from ITHRUST.
void DERINP(int CALTYP, float USHIP, int IVM, int IHM, int ITM, int IVMY, int IHMY, int ITMY,
            int MOTYPE, int& LINLEV1, int& LINLEV2, int& IZEROU, int& IXLOADS, int& IYLOADS,
            int MIXED, int IMSMIX, int& IMATCH);

// Reconciles the output selections, load-cut counts, IDYNA, the autopilot switches, the
// hull lift, the fins of ship 1 and the seaway counts of `ctl` and `sea`, and turns a
// pressure-output trigger on a motion or a sectional load into its signal index. Seaway
// counts: kind 3 keeps WSPEC in NWAVES and holds NWAVE = 1 component; kind 1 holds its
// NWAVES components (NWAVE = NWAVES); kinds 2, 6, 7, 8 clear WSPEC (NWAVES); kinds 0, 4, 5
// clear NWAVES, NWAVE and NWSC. An impossible trigger ends the run ("LOGIC error #k in
// CONINP").
void CONINP(CONTROL_DATA& ctl, int& FOUT_OPT, int IXLOADS, int IVMY, int IHMY, int ITMY,
            int IYLOADS, int& NBCY, int& IDYNA, seaway::SeawayDefinition& sea);

// Name of the quantity whose extremes trigger the pressure output (POUT(1) negative), at
// most `len` characters, without trailing blanks; blank for any other POUT(1). Positions
// are in input units. An impossible code ends the run ("LOGIC error #k in CPOUTQNT").
void CPOUTQNT(std::string& name, int len, const std::array<int, 3>& POUT,
              const Point3& XPOUT, int IVM, int IHM, int ITM, std::span<const Point3> XMC,
              int IVMY, int IHMY, int ITMY, std::span<const Point3> XMCY);

// --- non-dimensional form and ship axes -------------------------------------------------
// Divides every dimensional value of `ctl` (ship 1), the seaway, aplt_data(), the Y-cut
// points, the transverse point masses, the geometry-file transformations and the geometry
// by its reference scale from GRAVIN, RHOIN, LENIN, ANGIN (degrad: degrees per radian of
// the angles always given in degrees), then calls the modules' entries. MODE 0 also
// normalises the direction vectors and scales the geometry, 1 scales the geometry, any
// other value neither.
void NDIMINP(int MODE, float GRAVIN, float RHOIN, float LENIN, float ANGIN, float degrad,
             CONTROL_DATA& ctl, seaway::SeawayDefinition& sea, seaway::WaveComponentArrays& waves,
             int NBCY, std::span<Point3> XMCY, int NBMXY, std::span<Point3> XMSY,
             std::span<float> AMSY, std::span<Point3> AISY, int NFGEOM, std::span<Point3> GSHIFTF,
             std::span<Point3> GORIGF, std::span<Point3> GROTF, int NCOMP0,
             std::span<const int> KSTA, std::span<const int> KWL, std::span<ComponentPoints> XYZ,
             int NFENODE, std::span<Point3> XYZFE);

// Moves the input to ship axes: x' = o + R (x - o + p) with each frame's shift p, origin o
// and R = Rz(a3) Ry(a2) Rx(a1) of its angles / angunit; directions d' = R d. Per ship s
// (spans of NSHIP triples) for the centres of gravity, cuts, point masses, appendages,
// hull-lift and transom points and the autopilot's propellers, waterjets and moorings;
// per geometry file for the components (IGFCMP), ship 1 for the unstructured nodes.
// iaplt 1 also moves the autopilot data, the hull-lift and transom points and XPOUT and
// calls the modules' entries.
void TRNINP(int NSHIP, std::span<const Point3> GSHIFT, std::span<const Point3> GORIG,
            std::span<const Point3> GROT, float angunit, int NFGEOM, std::span<const Point3> GSHIFTF,
            std::span<const Point3> GORIGF, std::span<const Point3> GROTF,
            std::span<const int> IGFCMP, int NCOMP0, std::span<const int> KSTA,
            std::span<const int> KWL, std::span<ComponentPoints> XYZ, CONTROL_DATA& ctl,
            int NFENODE, std::span<Point3> XYZFE, int NBCY, std::span<Point3> XMCY, int NBMXY,
            std::span<Point3> XMSY, int iaplt);

// --- mass distribution for sectional loads -----------------------------------------------
// Checks the weight stations against the ship's mass, centre and radii of gyration, sorts
// them by x (IXLOADS > 0) and the transverse copy by y (IYLOADS > 0), corrects their
// masses by MASSDISTOPT, joins the station lengths DWS end to end over the hull (which
// may widen xmax/xmin) and writes the corrected sets to root.mdist / root.mdisty
// (fileopt 1 short rows, 2 full rows for the stations). mode 0 or 2 writes the report on
// `unit`. status 0 done, 1 after ERR185 (no mass) or ERR467 (linear correction failed).
void CHKMASS(int unit, int IXLOADS, int NBMX, std::span<Point3> XMS, std::span<float> AMS,
             std::span<Point3> AIS, std::span<Point3> AMI, std::span<float> DWS,
             std::span<float> AWS, std::span<float> EWS, int IYLOADS, int NBMXY,
             std::span<Point3> XMSY, std::span<float> AMSY, std::span<Point3> AISY, float SMA,
             const std::array<Point3, 3>& SMI, const Point3& RGRAV, float& xmax, float& xmin,
             float ymax, float ymin, float RHOOUT, float GRAVOUT, float LENOUT, int mode,
             int MASSDISTOPT, std::string_view root, int fileopt, int& status);

// Bubble sorts by x (SRTMDX) and by y (SRTMDY): equal keys keep their order.
void SRTMDX(int NBMX, std::span<Point3> XMS, std::span<float> AMS, std::span<Point3> AIS,
            std::span<Point3> AMI, std::span<float> DWS, std::span<float> AWS,
            std::span<float> EWS);
void SRTMDY(int n, std::span<Point3> XMSY, std::span<float> AMSY, std::span<Point3> AISY);

// --- derived sections of an output-file header -----------------------------------------
// FILE_PARSING_DATA: ships, geometry files, components and symmetry per file, and each
// file's transformation.
void WRTFPD(int unit, int NSHIP, int NFGEOM, std::span<const int> NCOMPR,
            std::span<const int> SYMINPF, std::span<const Point3> GSHIFTF,
            std::span<const Point3> GORIGF, std::span<const Point3> GROTF);

// DERIVED_DATA_ECHO: mass properties, load set-up (the Y-cut part from
// input_module_links()), both mass distributions with the hull extents, the initial
// state, the incident wave, appendages and FOUT_OPT. Values are written as held.
struct DerivedWaves {  // the incident wave as WRTDDE writes it
    int ISEA = 0;
    int NWAVES = 0;
    std::span<const float> FREQW, PHASEW, AMPW0, HEADW, SINHEAD, COSHEAD, WAVNUM, WAVEPAR;
    int NWSC = 0;
    std::span<const int> WSCSTP;
    std::span<const float> WSCFAC;
};
void WRTDDE(int unit, float SMA, const std::array<Point3, 3>& SMI, const Point3& RGRAV,
            int IXLOADS, int IVM, int IHM, int ITM, int NBCA, std::span<const Point3> XMC,
            int NBMX, std::span<const Point3> XMS, std::span<const float> AMS,
            std::span<const Point3> AIS, std::span<const Point3> AMI, std::span<const float> DWS,
            std::span<const float> AWS, std::span<const float> EWS, int NBMXY,
            std::span<const Point3> XMSY, std::span<const float> AMSY,
            std::span<const Point3> AISY, float xmax, float xmin, float ymax, float ymin,
            const std::array<std::array<float, 6>, 5>& state, const DerivedWaves& waves,
            int NFIN, std::span<const Point3> FINCTR, std::span<const Point3> FINVEC2, int NBK,
            std::span<const Point3> BKCTR, int FOUT_OPT);

// Copies every line of `in` (rewound first, lines cut to 256 characters) to `out`.
void CPYUNIT(int in, int out);

}  // namespace zeview::config
