// validate_messages.hpp: every numbered message of the validation of the control data set,
// of the mass-distribution check and of the derivation steps, as formats for core::write.
// The validation writes its lines without a leading blank; the mass check and the internal
// errors with one.
#pragma once
#ifndef ZEVIEW_SEES_SETUP
#error "validate_messages.hpp belongs to zeview_setup, which this library does not link"
#endif

#include <string_view>

#include "core/error_text.hpp"

namespace zeview::config::msg {

// --- calculation kind, motion type, formulation --------------------------------------------
inline constexpr std::string_view ERR100 =
    "('ERR100 - Unrecognized body hydrodynamics linearization type specified CALTYP=',i6)";
// Inside a format, a slash ends the current output line, so this message prints as two lines. The
// second line starts with nine blanks, the width of "ERR120 - ", so its text lines up under the
// text of the first line.
inline constexpr std::string_view ERR120 =
    "('ERR120 - Approximate body-nonlinear hydrodynamics with large lateral'/"
    "'         motion (CALTYP=3) must be run with Rankine singularities (MIXED=-1)')";
// The single i6 slot right-justifies MOTYPE in six columns, so -1 prints as four blanks then "-1".
// Under Fortran rules a value needing more than six characters prints as asterisks.
inline constexpr std::string_view ERR101 =
    "('ERR101 - Motion type specified MOTYPE=',i6,' is invalid: 0<=MOTYPE<=2')";
// The one integer slot takes the rejected MIXED value. No allowed range is printed, unlike ERR101
// above.
inline constexpr std::string_view ERR157 =
    "('ERR157 - Hydrodynamic formulation flag MIXED=',i6,' is invalid')";
// IFSMIX, NXFS, NYFS, NXMS, NZMS: the field name, then its value.
inline constexpr std::string_view ERR158_COUNT =
    "('ERR158 - Free surface generation input ',a,'=',i6,' is invalid')";
// Takes only the IMSMIX value. The range 0..3 is literal text on the second line, so it must be
// edited here if the accepted range changes.
inline constexpr std::string_view ERR158_IMSMIX =
    "('ERR158 - Free surface generation input IMSMIX=',i6,' is invalid:'/"
    "'         0<=IMSMIX<=3')";
// XMIX, YMIX, ZMIX
inline constexpr std::string_view ERR158_SIZE =
    "('ERR158 - Free surface domain size input ',a,'=',g15.4,' must be positive')";

// --- dynamic solver index (warning lines, one write each) ---------------------------------
inline constexpr std::string_view WRN183 =
    "WRN183 - Dynamic solver index IDYNA invalid or incompatible with other options";
// Like every line in this section, this is plain text without the enclosing parentheses of a
// format. It has no value slots and is written exactly as it stands.
inline constexpr std::string_view WRN183_CALTYP4 =
    "WRN183 - Dynamic solver index IDYNA not yet implemented for CALTYP=4";
// This is the WRN183 variant for IRF-based responses. Like the CALTYP=4 variant, it carries no
// value slot.
inline constexpr std::string_view WRN183_IRF =
    "WRN183 - Dynamic solver index IDYNA not yet implemented for IRF-based responses";
// The nine leading blanks match the width of "WRN183 - ", so these follow-up lines indent under
// the warning's own text. The same margin is used by every IDYNA line below.
inline constexpr std::string_view IDYNA_FORCED =
    "         Forced motion cases always use IDYNA=0: psuedo RK4 solver in sliding/global frame";
// This mirrors IDYNA_FORCED word for word, apart from the motion kind.
inline constexpr std::string_view IDYNA_IMPULSIVE =
    "         Impulsive motion cases always use IDYNA=0: psuedo RK4 solver in sliding/global frame";
// Each "Switching to" line carries its IDYNA value inside the text instead of an integer slot, so
// there is one constant per solver value.
inline constexpr std::string_view IDYNA_TO_2 =
    "         Switching to IDYNA=2: psuedo RK4 solver in ship-fixed frame";
inline constexpr std::string_view IDYNA_TO_3 =
    "         Switching to IDYNA=3: RK2 solver in ship-fixed frame";
inline constexpr std::string_view IDYNA_TO_4 =
    "         Switching to IDYNA=4: RK4 solver in ship-fixed frame";
// Negative and zero IDYNA values are named as global-frame solvers; positive values 2, 3 and 4 are
// named as ship-fixed-frame solvers.
inline constexpr std::string_view IDYNA_TO_0 =
    "         Switching to IDYNA=0: psuedo RK4 solver in global frame";
inline constexpr std::string_view IDYNA_TO_M3 =
    "         Switching to IDYNA=-3: RK2 solver in global frame";
inline constexpr std::string_view IDYNA_TO_M4 =
    "         Switching to IDYNA=-4: RK4 solver in global frame";
// This is paired with IDYNA_ZEMA124. Together the two lines state which frame a solver must work
// in for each named variant.
inline constexpr std::string_view IDYNA_ZEMA3 =
    "         ZEMA-3 requires dynamic solver implemented in ship-fixed frame";
inline constexpr std::string_view IDYNA_ZEMA124 =
    "         ZEMA-1/2/4 require dynamic solver implemented in global frame";

// --- inputs of particular formulations, modes of motion ------------------------------------
inline constexpr std::string_view ERR_QUAD_UNSTRUCTURED =
    "('ERR??? - Quadratric singularities cannot be used with unstructured geometry')";
// One integer slot takes the ICUTWL value. It sits mid-sentence, so the rest of the text follows
// the padded number.
inline constexpr std::string_view ERR_QUAD_ICUTWL =
    "('ERR??? - Cutting option ICUTWL=',i6,' cannot be used with Quadratric singularities')";
// These are two lines with no slots. The file name root itself is not printed.
inline constexpr std::string_view ERR350 =
    "('ERR350 - A non-blank file name root, FIRF0, must be specified for impulse'/"
    "'         response based calculations (MIXED=-2,2)')";
// This message has no slots and names both rejected CALTYP values in its text.
inline constexpr std::string_view ERR354 =
    "('ERR354 - Calculations using CALTYP=3 and 4  cannot be'/"
    "'         made using the impulse response based formulation (MIXED=-2,2)')";
// The one integer slot takes the mode number. It is printed at the end of the line.
inline constexpr std::string_view WRN_SPECIFIED_MOTION =
    "('WRN??? - Specified motion used in mode',i6)";
// Two integer slots are filled in order: the switch index inside SWTCH( ), then its value. For
// example, 4 and 7 print as "SWTCH(     4)=     7", each number padded to six columns.
inline constexpr std::string_view ERR102 =
    "('ERR102 - Illegal motion mode switch SWTCH(',i6,')=',i6)";
// This message is fixed text with no slots, so the actual DOF count is not shown.
inline constexpr std::string_view ERR103 =
    "('ERR103 - Impulsive acceleration cases (MOTYPE=1) must have exactly 1 DOF')";
inline constexpr std::string_view ERR261 =
    "('ERR261 - Multi-ship calculations not implemented in this version of ZEMA')";

// --- seaway --------------------------------------------------------------------------------
inline constexpr std::string_view ERR105 = "('ERR105 - Seaway specified but NWAVES =',i6)";
// Both slots sit on the second line. The first takes the count of component waves with
// non-positive frequency, the second the total number specified, reading for example "2 of 10".
inline constexpr std::string_view ERR199 =
    "('ERR199 - Seaway specified with illegal freqency(s):'/"
    "'     ',i6,' of',i6,' specified component waves have non-positive frequencies')";
// One slot takes the WSPEC value. The valid range 0..5 is literal text.
inline constexpr std::string_view ERR107 =
    "('ERR107 - Stokes wave order WSPEC=',i6,' invalid : 0<=WSPEC<=5')";
// This message has no slots. The required depth value appears only as text.
inline constexpr std::string_view ERR191 =
    "('ERR191 - Stokes waves (ISEA=3) can only be used in deep water (WDEPTH=0.0)')";
inline constexpr std::string_view ERR192 =
    "('ERR192 - Stokes waves cannot currently be used with the 2nd order free surface (NLFS>0)')";
// The three ERR198 texts share one code but each names a different ISEA value. None of them takes
// a slot.
inline constexpr std::string_view ERR198_STOKES =
    "('ERR198 - Stokes waves (ISEA=3) cannot be used with IRF-based hydrodynamics (MIXED=-2,2)')";
inline constexpr std::string_view ERR198_ALTLIN =
    "('ERR198 - Alternative linear wave (ISEA=4) cannot be used with IRF-based "
    "hydrodynamics (MIXED=-2,2)')";
inline constexpr std::string_view ERR198_STOKES2 =
    "('ERR198 - 2nd order stokes wave (ISEA=5) cannot be used with IRF-based "
    "hydrodynamics (MIXED=-2,2)')";
// The WAVEDIM1 value fills the single i6 slot. ERR326_DIM2 is the same shape for WAVEDIM2.
inline constexpr std::string_view ERR326_DIM1 =
    "('ERR326 - Dimension of alternative linear wave WAVEDIM1=',i6,' is invalid')";
inline constexpr std::string_view ERR326_DIM2 =
    "('ERR326 - Dimension of alternative linear wave WAVEDIM2=',i6,' is invalid')";
// One slot takes the WAVE_NMODE value.
inline constexpr std::string_view ERR326_NMODE =
    "('ERR326 - Number of modes in 2nd order Stokes wave WAVE_NMODE=',i6,' is invalid')";
// One slot takes the rejected ISEA value.
inline constexpr std::string_view ERR104 = "('ERR104 - Seaway specifier ISEA=',i6,' invalid')";
// This is a header line only. Each failing spectral parameter follows it through ERR108_PARAMETER,
// which pairs one label below with its value and then one rule line.
inline constexpr std::string_view ERR108 =
    "('ERR108 - Illegal parameter value(s) for incident wave spectrum:')";
// A failing spectral parameter: its line (text and value), then its rule line.
inline constexpr std::string_view ERR108_PARAMETER = "(a,g15.4/a)";
// The labels begin with a blank of their own because the "a" slot of ERR108_PARAMETER adds none.
// Each label ends at "=" so the g15.4 value follows directly.
inline constexpr std::string_view SIGWHT1 = " Significant Wave Height SIGWHT1=";
inline constexpr std::string_view TMODAL1 = " Modal Period TMODAL1=";
inline constexpr std::string_view SHAPE1 = " Shape factor SHAPE1=";
// These three labels repeat the first three for the fields ending in 2. They are identical apart
// from the field name.
inline constexpr std::string_view SIGWHT2 = " Significant Wave Height SIGWHT2=";
inline constexpr std::string_view TMODAL2 = " Modal Period TMODAL2=";
inline constexpr std::string_view SHAPE2 = " Shape factor SHAPE2=";
// These labels are for the single-component field names, without a numeric suffix.
inline constexpr std::string_view SIGWHT = " Significant Wave Height SIGWHT=";
inline constexpr std::string_view TMODAL = " Modal Period TMODAL=";
inline constexpr std::string_view PEAKPRM = " Peakedness parameter PEAKPRM=";
// Wind speed and fetch share the label style of the wave labels and pair with a rule line in the
// same way.
inline constexpr std::string_view VWIND10 = " Wind Speed VWIND10=";
inline constexpr std::string_view FETCH = " Wind Fetch distance FETCH=";
// Rule lines fill the second "a" slot of ERR108_PARAMETER, after the slash, so they print on the
// line below the failing value. Like the labels, they carry their own leading blank.
inline constexpr std::string_view MUST_BE_POSITIVE = " Value must be positive";
inline constexpr std::string_view POSITIVE_OR_ZERO = " Value must be positive or zero";
// The bounds 0.1 and 10.0 here, and 1 and 7 below, are literal text. No value slot carries them.
inline constexpr std::string_view SHAPE_RANGE = " Value must be between 0.1 and 10.0";
inline constexpr std::string_view PEAK_RANGE = " Value must be between 1 and 7";
// This message has no slots. The NFREQ value is not printed.
inline constexpr std::string_view ERR138_NFREQ =
    "('ERR138 - For spectral wave definition,  NFREQ must be > 1')";
inline constexpr std::string_view ERR138_NHEAD =
    "('ERR138 - For spectral wave definition, NHEAD must be > 0')";
// This is a warning rather than an error; its second line says the value will be modified, not
// rejected.
inline constexpr std::string_view WRN139_ODD =
    "('WRN139 - For spectral wave definition, NHEAD must be odd.'/"
    "'         Specified value will be modified')";
// This and the next warning are printed on two lines with no slots, and they differ only in the
// field named.
inline constexpr std::string_view WRN139_NFREQ =
    "('WRN139 - For spectral wave definition, NFREQ < 5 will result in a'/"
    "'         very coarse frequency distribution')";
inline constexpr std::string_view WRN139_NHEAD =
    "('WRN139 - For spectral wave definition, NHEAD < 5 will result in a'/"
    "'         very coarse heading distribution')";
// This is a two-line warning with no slots. NHEAD and SPREAD appear only as names.
inline constexpr std::string_view WRN139_SPREAD =
    "('WRN139 - Short-crested sea definition has NHEAD*SPREAD > 360 degrees'/"
    "'         This may result in an unrealistic seaway')";
// The second line lists the accepted primary ISEA values as literal text.
inline constexpr std::string_view ERRADDSEA05 =
    "('ERRADDSEA05 - Additional seaway definition can can only be specified'/"
    "'    with linear primary seaway definition (ISEA=1,2,6,7,8)')";
// Two slots take the NWSC value, then the limit printed beside MXSPEC. NWSC=0 with a limit of 20
// reads "NWSC =     0 is invalid :", then "0 < NWSC <=     20 (MXSPEC)".
inline constexpr std::string_view ERR154 =
    "('ERR154 - Number of incident wave scale factor times NWSC =',i6,' is invalid :'/"
    "'         0 < NWSC <= ',i6,' (MXSPEC)')";
// This message has no slots.
inline constexpr std::string_view ERR111 =
    "('ERR111 - Impulsive motion with seaway is meaningless')";

// --- solver options, time stepping, memory ---------------------------------------------
inline constexpr std::string_view ERR113 =
    "('ERR113 - Free Surface differencing switch IFSDIF=',i6,' invalid')";
// The IFSDIF slot sits inside parentheses written as literal text, so the closing ")" follows the
// padded number.
inline constexpr std::string_view ERR168 =
    "('ERR168 - Source based Free Surface derivatives (IFSDIF=',i6,')'/"
    "'         are not implemented for body nonlinear (caltyp=4) runs')";
// This has the same slot and first line as ERR168 and differs only in the model named on the
// second line.
inline constexpr std::string_view ERR189 =
    "('ERR189 - Source based Free Surface derivatives (IFSDIF=',i6,')'/"
    "'         are not implemented for Rankine singularity model')";
// The one slot takes IVEC. The accepted values 0 and 1 are literal.
inline constexpr std::string_view ERR114 =
    "('ERR114 - Vectorization switch IVEC=',i6,' invalid :   IVEC = 0 or 1')";
// One slot takes the NSTEP value.
inline constexpr std::string_view ERR117 =
    "('ERR117 - Number of time steps NSTEP=',i6,' invalid; cannot be negative')";
// One real slot: g15.4 writes DTH in fifteen columns with four significant digits, choosing fixed
// or exponent form from the size of the value.
inline constexpr std::string_view ERR118 = "('ERR118 - Non-positive time step : DTH =',g15.4)";
// The slash right after the i6 slot ends the line at the value, so the rule "MBEG cannot be
// negative" starts a second line.
inline constexpr std::string_view ERR119_NEGATIVE =
    "('ERR119 - Illegal number of TGF memory steps MBEG=',i6/"
    "'         MBEG cannot be negative')";
// Counts no error.
inline constexpr std::string_view ERR119_SMALL =
    "('ERR119 - Number of TGF memory steps MBEG=',i6,' is probably too small'/"
    "'         MBEG>=300 is recommended')";

// --- output indicators ---------------------------------------------------------------------
inline constexpr std::string_view ERR148 =
    "('ERR148 - Nonlinear free surface switch NLFS=',i6,' invalid: 0 <= NLFS <= 4')";
// 3i6 repeats the integer descriptor three times, so all three POUT entries are passed and each
// takes six columns.
inline constexpr std::string_view ERR121 =
    "('ERR121 - Illegal pressure output indicator POUT=',3i6)";
// Instead of a code, the ERR121_ continuation texts start with nine blanks, so they read as
// follow-up lines to the ERR121 line. None of them has a slot.
inline constexpr std::string_view ERR121_MOTION_KIND =
    "('         If pressure output is tied to ship motion (POUT(1)=-1),'/"
    "'         then POUT(2) must be: 1=Motion, 2=Vel, 3=Acc')";
inline constexpr std::string_view ERR121_MOTION_MODE =
    "('         If pressure output is tied to motions (POUT(1)=-1),'/"
    "'         then POUT(3) must be indicate the mode of motion: 1=surge, 2=sway, etc.')";
// i1 gives the SWTCH index a single column, enough for indices 1 to 9.
inline constexpr std::string_view WRN327_MODE =
    "('WRN327 - Pressure output is tied to ship motion (POUT(1)=-1) but ship is'/"
    "'         constrained in specified mode (SWTCH(',i1,')=0) - pressure output suppressed')";
inline constexpr std::string_view ERR121_LOAD_KIND =
    "('         If pressure output is tied to sectional loads (POUT(1)=-2),'/"
    "'         then POUT(2) must be: 1=VSF, 2=VBM, 3=HSF, 4=HBM, 5=Axial, 6=Tors')";
inline constexpr std::string_view ERR121_LOAD_POINT =
    "('         If pressure output is tied to sectional loads (POUT(1)=-2),'/"
    "'         then POUT(3) must be indicate the load calculation point (0 for min/max of all)')";
// The six WRN327 load texts each name one POUT(2) value, 1 to 6. Each also names the load
// indicator (IVM, IHM or ITM) that is zero.
inline constexpr std::string_view WRN327_VSF =
    "('WRN327 - Pressure output is tied to vertical shear force (POUT(1)=-2, POUT(2)=1)'/"
    "'         But vertical loads are not computed (IVM=0) - pressure output suppressed')";
inline constexpr std::string_view WRN327_VBM =
    "('WRN327 - Pressure output is tied to vertical bending moment (POUT(1)=-2, POUT(2)=2)'/"
    "'         But vertical loads are not computed (IVM=0) - pressure output suppressed')";
inline constexpr std::string_view WRN327_HSF =
    "('WRN327 - Pressure output is tied to horizontal shear force (POUT(1)=-2, POUT(2)=3)'/"
    "'         But horizontal loads are not computed (IHM=0) - pressure output suppressed')";
inline constexpr std::string_view WRN327_HBM =
    "('WRN327 - Pressure output is tied to horizontal bending moment (POUT(1)=-2, POUT(2)=4)'/"
    "'         But horizontal loads are not computed (IHM=0) - pressure output suppressed')";
// The axial and torsional texts both name ITM, whereas the shear and bending texts name IVM or
// IHM.
inline constexpr std::string_view WRN327_AXIAL =
    "('WRN327 - Pressure output is tied to axial force (POUT(1)=-2, POUT(2)=5)'/"
    "'         But axial force are not computed (ITM=0) - pressure output suppressed')";
inline constexpr std::string_view WRN327_TORSION =
    "('WRN327 - Pressure output is tied to torsional moment (POUT(1)=-2, POUT(2)=6)'/"
    "'         But torsional moment is not computed (ITM=0) - pressure output suppressed')";
inline constexpr std::string_view ERR121_POINT_KIND =
    "('         If pressure output is tied to node point motion (POUT(1)=-3),'/"
    "'         POUT(2) must be: 1=Motion, 2=Vel, 3=Acc')";
// Three slashes make this four output lines, listing the direction codes 0 to 6 as literal text.
inline constexpr std::string_view ERR121_POINT_DIRECTION =
    "('         POUT(3) must be indicate the motion direction:'/"
    "'                = 1-3 for X, Y, Z components in ship-fixed coords'/"
    "'                = 4-6 for X, Y, Z components in global     coords'/"
    "'                = 0 for magnitude')";
// This and WRN324_MIXED3 differ only in the MIXED value written in the text.
inline constexpr std::string_view WRN324_MIXED0 =
    "('WRN324 - Geometry output file FGOUT will not be written for MIXED=0 case')";
inline constexpr std::string_view WRN324_MIXED3 =
    "('WRN324 - Geometry output file FGOUT will not be written for MIXED=3 case')";
// This message takes the three GOUT entries. ERR123 and ERR124 below take SOUT and BOUT in the
// same 3i6 shape.
inline constexpr std::string_view ERR122 =
    "('ERR122 - Illegal geometry output indicator GOUT=',3i6)";
inline constexpr std::string_view ERR123 =
    "('ERR123 - Illegal balance check output indicator SOUT=',3i6)";
inline constexpr std::string_view ERR124 =
    "('ERR124 - Illegal elastic beam output indicator BOUT=',3i6)";

// --- scale factors, mass, symmetry, speed ---------------------------------------------------
// A scale factor: its line text, then its value.
inline constexpr std::string_view SCALE_FACTOR = "(a,g15.4)";
// Unlike the formats, the ERR152 and ERR153 texts are core::ErrorText values with no parentheses
// or slots, and each ends at "=". SCALE_FACTOR's "a" and g15.4 slots fit such a text followed by
// its value.
inline constexpr core::ErrorText ERR152_GRAVIN{"ERR152 - Illegal input gravitational constant GRAVIN="};
inline constexpr core::ErrorText ERR152_RHOIN{"ERR152 - Illegal input density RHOIN="};
inline constexpr core::ErrorText ERR152_LENIN{"ERR152 - Illegal input reference length LENIN="};
inline constexpr core::ErrorText ERR152_ANGIN{"ERR152 - Illegal input angular scale  factor ANGIN="};
// ERR153 mirrors ERR152 for the output scale factors, with the same four quantities in the same
// order.
inline constexpr core::ErrorText ERR153_GRAVOUT{"ERR153 - Illegal output gravitational constant GRAVOUT="};
inline constexpr core::ErrorText ERR153_RHOOUT{"ERR153 - Illegal output density RHOOUT="};
inline constexpr core::ErrorText ERR153_LENOUT{"ERR153 - Illegal output reference length LENOUT="};
inline constexpr core::ErrorText ERR153_ANGOUT{"ERR153 - Illegal output angular scale factor ANGOUT="};
// One real slot takes the SMA value in fifteen columns.
inline constexpr std::string_view ERR125_SMA = "('ERR125 - Illegal ship mass value SMA=',g15.4)";
// The slot order is two single-column indices, then the value, so row 2, column 3 prints as
// "SMI(2,3)=" followed by the value.
inline constexpr std::string_view ERR125_SMI =
    "('ERR125 - Illegal ship mass moment of inertia value SMI(',i1,',',i1,')=',g15.4)";
// One slot takes SYMGEO, and ERR127 has the same shape for SYMINP.
inline constexpr std::string_view ERR126 =
    "('ERR126 - Geometry symmetry switch SYMGEO=',i6,' invalid : SYMGEO = 0 or 1')";
inline constexpr std::string_view ERR127 =
    "('ERR127 - Input symmetry switch SYMINP=',i6,' invalid : SYMINP = 0 or 1')";
inline constexpr std::string_view ERR128 = "('ERR128 - Illegal case: SYMGEO=1 and SYMINP=0')";
// This states the same rule as ERR128, worded for the case tied to an input geometry file.
inline constexpr std::string_view ERR128_FILE =
    "('ERR128 - Illegal case: SYMGEO=1 and SYMINP=0         for at least 1 input geometry file')";
// This is three lines with no slots. The named GSHIFT and GROT entries are literal text.
inline constexpr std::string_view WRN372 =
    "('WRN372 - The input geometry and calculation are symmetric (SYMINP=SYMGEO=1)'/"
    "'         but the initial geometry transformation would not preserve symmetry'/"
    "'         as GSHIFT(2), GROT(1) and/or GROT(3) are non-zero')";
// The three ERR137 texts split the symmetric-calculation check into mode switches, initial
// positions and initial velocities.
inline constexpr std::string_view ERR137_MODES =
    "('ERR137 - Sway, roll, or yaw motions is not allowed in a symmetric calculation')";
inline constexpr std::string_view ERR137_POSITION =
    "('ERR137 - Initial sway, roll, or yaw motion are not allowed in a symmetric calculation')";
inline constexpr std::string_view ERR137_VELOCITY =
    "('ERR137 - Initial sway, roll, or yaw velocity is not allowed in a symmetric calculation')";
inline constexpr std::string_view ERR169 =
    "('ERR169 - Oblique or short-crested seaways are not'/"
    "'          allowed in symmetric calculations')";
// This message has no slots. The USHIP value is not printed.
inline constexpr std::string_view ERR164 =
    "('ERR164 - Steady ship speed, USHIP, must  be zero or positive')";
inline constexpr std::string_view ERR190 =
    "('ERR190 - Water depth, WDEPTH, must be zero (for deep water) or positive')";
// This warning covers constrained surge with USHIP different from VMGSHP(1). ERR170 below names
// the same mismatch together with PMGIN(6)=0.
inline constexpr std::string_view WRN170 =
    "('WRN170 - Surge motion is constrained and USHIP is not equal to VMGSHP(1);'/"
    "'         Check that USHIP, VMGSHP(1) and PMGG(6) are consistent with the'/"
    "'         constraints, which may depend on IDYNA, CALTYP, and/or MOTYPE')";
inline constexpr std::string_view ERR170 =
    "('ERR170 - If surge motion is constrained and PMGIN(6)=0, USHIP must match VMGSHP(1)')";

// --- components, loads, structure ------------------------------------------------------------
inline constexpr std::string_view ERR141 =
    "('ERR141 - Too many components specified in the input control file:'/"
    "'         MAXCMP=',i6,'  while NCOMP0=',i6)";
// Two slots take the component type, then the surface number.
inline constexpr std::string_view ERR129 =
    "('ERR129 - Illegal component type (',i6,') for surface',i6)";
// This has the same two slots as ERR129. The extra second line is the only difference.
inline constexpr std::string_view ERR129_MULTIBODY =
    "('ERR129 - Illegal component type (',i6,') for surface',i6/"
    "'         Perhaps you meant to run the multi-body version of ZEMA instead?')";
// This is a header only. Each failing respline field follows on its own line through ERR130_COUNT
// or ERR130_SPACING.
inline constexpr std::string_view ERR130 =
    "('ERR130 - Illegal value of respline input for surface',i6,':')";
// Name first, then value: "NEWWL0" with 0 prints as "       -  NEWWL0=     0".
inline constexpr std::string_view ERR130_COUNT = "('       -  ',a,'=',i6)";   // NEWWL0 ... KSPST0
// This has the same layout as ERR130_COUNT but with a real slot, so spacing values print in
// fifteen columns.
inline constexpr std::string_view ERR130_SPACING = "('       -  ',a,'=',g15.4)";  // SPWL0, SPST0
// 3i6 takes IVM, IHM and ITM in that order, and the accepted values are literal text on the second
// line.
inline constexpr std::string_view ERR131 =
    "('ERR131 - Illegal load calculation indicator IVM,IHM,ITM =',3i6/"
    "'        Indicators must be 0->3,10,11')";
inline constexpr std::string_view ERR360 =
    "('ERR360 - Both elastic beam options - direct integration and modal'/"
    "'         superposition - cannot be combined in the same calculation')";
// The slash sits inside the literal list, so the range starts a second line with a single blank.
// The slots take NBCA, then MAXBCA.
inline constexpr std::string_view ERR132 =
    "('ERR132 - Number of load cuts NBCA=',i6,' invalid:'/' 0 <= NBCA <= ',i6,' (MAXBCA)')";
// This has the same shape as ERR132: NBMX, then MAXBMP on the second line.
inline constexpr std::string_view ERR133 =
    "('ERR133 - Number of body point masses NBMX=',i6,' invalid:'/"
    "' 0 <= NBMX <= ',i6,' (MAXBMP)')";
inline constexpr std::string_view ERR134_NBCA =
    "('ERR134 - If load calculations are selected, NBCA must be positive')";
inline constexpr std::string_view ERR134_NBMX =
    "('ERR134 - If load calculations are selected, NBMX must be positive')";
// Each ERR465 line takes the weight-station number as its only slot. The rejected value itself is
// not printed.
inline constexpr std::string_view ERR465_AMS =
    "('ERR465 - Mass (AMS) for weight station',i6,' invalid, must be positive')";
inline constexpr std::string_view ERR465_AMI1 =
    "('ERR465 - Polar area moment of inertia (AMI(1)) for weight station',i6,' invalid')";
inline constexpr std::string_view ERR465_AMI2 =
    "('ERR465 - Y area moment of inertia (AMI(2)) for weight station',i6,' invalid')";
inline constexpr std::string_view ERR465_AMI3 =
    "('ERR465 - Z area moment of inertia (AMI(3)) for weight station',i6,' invalid')";
inline constexpr std::string_view ERR465_DWS =
    "('ERR465 - Length (DWS) of weight station',i6,' invalid')";
inline constexpr std::string_view ERR465_AWS =
    "('ERR465 - Cross sectional Area (AWS) of weight station',i6,' invalid')";
// The doubled apostrophe in Young''s is how a quote mark is written inside a quoted format
// literal, and it prints as one apostrophe.
inline constexpr std::string_view ERR465_EWS =
    "('ERR465 - Young''s modulus (EWS) for weight station',i6,' invalid')";
inline constexpr std::string_view ERR459 =
    "('ERR459 - Structural damping coefficient(s) invalid')";
// This is a warning with no slots, so the modes without damping are not named.
inline constexpr std::string_view WRN460 =
    "('WRN460 - No structural damping in one or more modes of vibration')";
// This is two lines with no slots. MAXNE and NBMX appear only as names.
inline constexpr std::string_view ERR_MAXNE =
    "('ERR??? - If elastic beam load calculations are selected, MAXNE must be'/"
    "'         greater than or equal to the number of weight stations NBMX')";

// --- restart, appendages, steering, propulsion -------------------------------------------
inline constexpr std::string_view ERR171 = "('ERR171 - Illegal restart flag IRST =',i6)";
// This message has no slots. The IRST value is not printed.
inline constexpr std::string_view ERR_IRF_RESTART =
    "('ERR??? - Restarts (IRST>0) not supported for IRF calculations (MIXED=-2,3, MOTYPE=1)')";
inline constexpr std::string_view ERR173 =
    "('ERR173 - A non-blank restart file FRST must be specified for restarts (IRST>0)')";
// One real slot takes KINVIS.
inline constexpr std::string_view ERR228 =
    "('ERR228 - Kinematic viscosity KINVIS =',g15.4,' must be positive')";
inline constexpr std::string_view ERR135 = "('ERR135 - Illegal roll damping option IHROLL =',i6)";
inline constexpr std::string_view ERR136 = "('ERR136 - Illegal hull lift option IHLIFT =',i6)";
// The slot takes the IHLIFT value. MIXED = 3 is literal text.
inline constexpr std::string_view ERR_PLANING_LIFT =
    "('ERR??? - IHLIFT = ',i6,' only used for planing boat hydrodynamics (MIXED = 3)')";
// Two slots take NFIN, then MXFIN.
inline constexpr std::string_view ERR175 =
    "('ERR175 - Number of wing-like appendages NFIN=',i6,' invalid:'/"
    "'         0 <= NFIN <= ',i6,' (MXFIN)')";
// The one slot takes the appendage number. ERR181_BK has the same shape for plate-like appendages.
inline constexpr std::string_view ERR181_FIN =
    "('ERR181 - Span or chord values are invalid for wing-like appendage ',i6)";
// Two slots take NBK, then MXBK.
inline constexpr std::string_view ERR176 =
    "('ERR176 - Number of plate-like appendages NBK=',i6,' invalid:'/"
    "'         0 <= NBK <= ',i6,' (MXBK)')";
inline constexpr std::string_view ERR181_BK =
    "('ERR181 - Span or chord values are invalid for plate-like appendage ',i6)";
inline constexpr std::string_view ERR246 =
    "('ERR246 - Illgal value of course control option: ICOURSE=',i6)";
// Two slots take NRDC, then the MXSPEC limit.
inline constexpr std::string_view ERR182 =
    "('ERR182 - Number of specified rudder deflections NRDC =',i6,' is invalid :'/"
    "'         0= < NRDC <= ',i6,' (MXSPEC)')";
// Two slots take the rudder count, then the MXFIN limit.
inline constexpr std::string_view ERR_NRUD =
    "('ERR??? - Number of rudders NRUD =',i6,' is invalid :'/"
    "'         0 < NRED <= ',i6,' (MXFIN)')";
// Two slots, in text order, take the position inside KRUD( ), then the index found there.
inline constexpr std::string_view ERR_KRUD = "('ERR??? - Rudder index KRUD(',i6,')=',i6,' is invalid')";
inline constexpr std::string_view ERR247 =
    "('ERR247 - Illgal value of speed control option: ITHRUST=',i6)";
// One real slot takes the diameter.
inline constexpr std::string_view ERR297 =
    "('ERR297 - Specified propeller diameter ',g15.4,' is invalid')";
// The slot takes the blade count. The range 2 to 7 is literal text.
inline constexpr std::string_view ERR298_BLADES =
    "('ERR298 - Specified number of propeller blades ',i6,' is invalid'/"
    "'         B-Series curve fits valid for 2 to 7 blades')";
// This and ERR298_PITCH each take one real slot, and their valid ranges are literal text.
inline constexpr std::string_view ERR298_AREA =
    "('ERR298 - Specified propeller expanded area ratio ',g15.4,' is invalid'/"
    "'         B-Series curve fits valid for aexp_prop values from 0.30 to 1.05')";
inline constexpr std::string_view ERR298_PITCH =
    "('ERR298 - Specified propeller pitch to diameter ratio ',g15.4,' is invalid'/"
    "'         B-Series curve fits valid for P/D values from 0.5 to 1.4')";
// This is two lines with no slots.
inline constexpr std::string_view ERR_ODE_ROLL =
    "('ERR??? - If ODE-style roll calculation is specified, only roll'/"
    "'         motion can be free')";

// --- derivation steps (the run ends after these) -------------------------------------------
inline constexpr std::string_view CPOUTQNT_LOGIC = "(a,3i5)";  // text with the number, POUT
// This is fixed text with no slot. CONINP_LOGIC_NUMBER below carries a number instead.
inline constexpr std::string_view CONINP_ISEA = "('LOGIC ERROR in CONINP')";

// --- mass distribution for sectional loads -------------------------------------------------
inline constexpr std::string_view MASS_VALUE = "(3x,a,g13.5)";          // label, value
// f8.2 writes the value in eight columns with two decimals, so 12.5 prints as "   12.50". The
// trailing "a" slot holds the unit text.
inline constexpr std::string_view MASS_PERCENT = "(3x,a,f8.2,a)";       // label, value, unit
// 1x gives the text a single leading blank, the same margin the mass-check messages use.
inline constexpr std::string_view MASS_TEXT = "(1x,a)";
// Five slots alternate text and number: label, the constant b, joining text, the slope a, and
// closing text. g13.5 gives each number thirteen columns and five significant digits.
inline constexpr std::string_view MASS_LINEAR = "(3x,a,g13.5,a,g13.5,a)";  // by b + a * x
// Four slots alternate: label, X value, joining text, Y value.
inline constexpr std::string_view MASS_SHIFT = "(3x,a,g13.5,a,g13.5)";     // X= ..., Y= ...
// Here the leading blank comes from the 1x descriptor, not from the quoted text.
inline constexpr std::string_view ERR185 =
    "(1x,'ERR185 - Zero or negative total mass for specified weight stations')";
// 1x is repeated after the slash because each new line starts at column one and needs its own
// blank.
inline constexpr std::string_view WRN186_X =
    "(1x,'WRN186 - Longitudinal mass center for specified weight stations'/"
    "1x,'         does not match longitudinal center of buoyancy')";
// The X and Y variants pair up: WRN186 compares the mass center, WRN187 the radius of gyration, in
// pitch for X and roll for Y.
inline constexpr std::string_view WRN187_X =
    "(1x,'WRN187 - Longitudinal radius of gyration for specified weight stations'/"
    "1x,'         does not match specified mass moment of inertia in pitch')";
inline constexpr std::string_view WRN186_Y =
    "(1x,'WRN186 - Transverse mass center for specified weight stations'/"
    "1x,'         does not match transverse center of buoyancy')";
inline constexpr std::string_view WRN187_Y =
    "(1x,'WRN187 - Transverse radius of gyration for specified weight stations'/"
    "1x,'         does not match specified mass moment of inertia in roll')";
// This is two lines with no slots. The ship mass and center are not printed.
inline constexpr std::string_view ERR467 =
    "(1x,'ERR467 - Unable to correct point mass distribution to match ship mass'/"
    "1x,'         and mass center as specified or computed from hydrostatics')";
inline constexpr std::string_view WRN468 =
    "(1x,'WRN468 - Weight stations specified beyond geometric extent')";

// This is a core::ErrorText, not a format, so it has no parentheses or slots and is written as it
// stands.
inline constexpr core::ErrorText TRNINP_ALLOC{"ERROR allocating memory in TRNINP"};  // a STOPRUN text

// i0 prints the number at its minimal width, so error 7 gives "LOGIC error #7 in CPOUTQNT" with no
// padding.
inline constexpr std::string_view CPOUTQNT_LOGIC_NUMBER = "('LOGIC error #',i0,' in CPOUTQNT')";
// It begins with a blank and a dash, so after a text such as TRNINP_ALLOC it reads "ERROR
// allocating memory in TRNINP - Execution Aborting".
inline constexpr std::string_view EXECUTION_ABORTING = " - Execution Aborting";  // ends a STOPRUN text
// This has the same i0 slot as CPOUTQNT_LOGIC_NUMBER but names CONINP.
inline constexpr std::string_view CONINP_LOGIC_NUMBER = "('LOGIC error #',i0,' in CONINP')";  // a STOPRUN text

}  // namespace zeview::config::msg
