// env_messages.hpp: the messages of the environment, force, deck and stability modules.
// Each console line has one blank column in front unless its module writes it in column 1.
#pragma once
#ifndef ZEVIEW_SEES_MODULES
#error "env_messages.hpp belongs to zeview_modules, which this library does not link"
#endif

#include <string_view>

#include "core/error_text.hpp"

namespace zeview::modules::msg {

// --- ADDSEA ---
inline constexpr core::ErrorText ERRADDSEA01_1{"ERRADDSEA01 - Seaway specifier ISEA="};
// Plain text that closes the ERRADDSEA01_1 line after the ISEA value.
inline constexpr std::string_view ERRADDSEA01_2 = " invalid";
inline constexpr core::ErrorText ERRADDSEA02{"ERRADDSEA02 - Illegal parameter value(s) for incident wave spectrum:"};
inline constexpr core::ErrorText ERRADDSEA03_NFREQ{"ERRADDSEA03 - For spectral wave definition NFREQ must be > 1"};
inline constexpr core::ErrorText ERRADDSEA03_NHEAD{"ERRADDSEA03 - For spectral wave definition NHEAD must be > 0"};
// First line of a two-line warning; WRNADDSEA04_2 is its indented second line.
inline constexpr std::string_view WRNADDSEA04_1 =
    "WRNADDSEA04 - For spectral wave definition, NHEAD must be odd.";
inline constexpr std::string_view WRNADDSEA04_2 = "         Specified value will be modified";
// Ends before a ship number, as WRN_DIFFRACTION_SHIP does; echo_other_ship writes that one with
// the number in an i5 field after it.
inline constexpr std::string_view WRN_ADDSEA_SHIP = "WRN??? - Module ADDSEA ignored in input file for ship";
// Each suffix here starts with a blank, which separates it from a value written before it.
inline constexpr std::string_view ADDSEA_POSITIVE = " Value must be positive";
inline constexpr std::string_view ADDSEA_POSITIVE_OR_ZERO = " Value must be positive or zero";
inline constexpr std::string_view ADDSEA_PEAKPRM_RANGE = " Value must be between 1 and 7";
inline constexpr std::string_view ADDSEA_SHAPE_RANGE = " Value must be between 0.1 and 10.0";

// --- WIND ---
inline constexpr core::ErrorText ERRWIND01{" ERRWIND01 - Illegal wind force calculation option IWIND ="};
// Twelve blanks, then the text placed before a ship number under ERRWIND01.
inline constexpr std::string_view ERRWIND01_SHIP = "            for ship";

// --- DAMPING ---
inline constexpr core::ErrorText ERRDAMPING01{"ERRDAMPING01 - Too many DAMPING modules specified"};
// too_many_blocks writes this with MXVSDMP in an i5 field and DAMPING_ALLOWED after it: if MXVSDMP
// were 8, the console shows ten blanks, then Only MXVSDMP=    8 are allowed.
inline constexpr std::string_view ERRDAMPING01_2 = "         Only MXVSDMP=";
// Shared by the DAMPING and DRAG_ELEMENT limit reports.
inline constexpr std::string_view DAMPING_ALLOWED = " are allowed";
// ERRDAMPING0Q and ERRDAMPING0Q_2 make up the too_many_points report, with MXDRAG_CALIB between
// the second text and DAMPING_ALLOWED.
inline constexpr core::ErrorText ERRDAMPING0Q{"ERRDAMPING0? - Too many drag calibration points in DAMPING modules"};
inline constexpr std::string_view ERRDAMPING0Q_2 = "         Only MXDRAG_CALIB=";
// CHKDAMPING writes this with the option in an i6 field when its magnitude exceeds 7, and counts
// it as an error.
inline constexpr core::ErrorText ERRDAMPING02{"ERRDAMPING02 - Illegal supplemental damping option IVSDMPOPT ="};
inline constexpr std::string_view WRNDAMPING03_1 = "WRNDAMPING03 - Negative values of damping option IVSDMPOPT =";
inline constexpr std::string_view WRNDAMPING03_2 = " have not yet";
inline constexpr std::string_view WRNDAMPING03_3 =
    "               implemented in ZEMA and are only supported for pre- and post-processing of";
inline constexpr std::string_view WRNDAMPING03_4 = "               ZEMA_QUIVERAN cases (for now)";

// --- DRAG_ELEMENT ---
inline constexpr core::ErrorText ERRDRAGELEM01{"ERRDRAGELEM01 - Too many DRAG_ELEMENT modules specified"};
// Written by too_many in drag_element.cpp, with MDRAG_ELEM and DAMPING_ALLOWED after it.
inline constexpr std::string_view ERRDRAGELEM01_2 = "         Only MDRAG_ELEM=";
// Followed by the type in an i6 field when the type lies outside 0 to 2.
inline constexpr core::ErrorText ERRDRAGELEM02{"ERRDRAGELEM02 - Invalid drag/added masstype DRAG_ELEM_TYPE ="};
// Written alone when the area is not greater than zero, NaN included.
inline constexpr core::ErrorText ERRDRAGELEM03{
    "ERRDRAGELEM03 - drag/added mass element area DRAG_ELEM_AREA must be positive"};
// Written alone when the normal's length is not greater than zero.
inline constexpr core::ErrorText ERRDRAGELEM04{
    "ERRDRAGELEM04 - drag/added mass elementnormal DRAG_ELEM_NORM cannot be {0,0,0}"};

// --- EXTFOR ---
inline constexpr core::ErrorText ERREXTFOR01{"ERREXTFOR01 - Too many external forces EXTFOR specified, only MEXTFOR="};
inline constexpr core::ErrorText EXTFOR_LOGIC{"LOGIC ERROR in external force input"};

// --- GREENWATER ---
inline constexpr std::string_view WRN_GREENWATER_SHIP =
    "WRN??? - Module GREENWATER ignored in input file for ship";
inline constexpr core::ErrorText ERRGWTR01{"ERRGWTR01 - Illegal green water calculation option IGRNWTR ="};
inline constexpr core::ErrorText ERRGRNWTR_IDYNA{
    "ERRGRNWTR?? - Green water calculations not yet implemented for IDYNA ="};
inline constexpr core::ErrorText ERRGWTR03{"ERRGWTR03 - Illegal value of NLDECK="};
inline constexpr core::ErrorText ERRGWTR04{"ERRGWTR04 - Value of NLDECK="};
inline constexpr core::ErrorText ERRGWTR05{"ERRGWTR05 - Illegal value of NBDECK="};
inline constexpr core::ErrorText ERRGWTR06{"ERRGWTR06 - Value of NBDECK="};
inline constexpr std::string_view GWTR_IN_MODULE = " in green water data module";
inline constexpr std::string_view GWTR_MAXGWL = "         is greater than dimensioning  parameter MAXGWL=";
inline constexpr std::string_view GWTR_MAXGWB = "         is greater than dimensioning  parameter MAXGWB=";
inline constexpr core::ErrorText ERRGWTR0Q{"ERRGWTR0? - Illegal initialization option GWINIT="};
inline constexpr core::ErrorText ERRGWTR07{"ERRGWTR07 - Illegal boundary condition option GWBCOPT="};
inline constexpr std::string_view GWTR_IN_MODULE_2 = "            in green water data module";
inline constexpr core::ErrorText ERRGWTR08{"ERRGWTR08 - Illegal bulwark option GWBLWKOPT="};
inline constexpr core::ErrorText ERRGWTR09_HGT{"ERRGWTR09 - Illegal bulwark height GWBLWKHGT="};
inline constexpr core::ErrorText ERRGWTR09_DRN{"ERRGWTR09 - Illegal bulwark drain value GWBLWKDRN="};
inline constexpr core::ErrorText ERRGWTR12{"ERRGWTR12 - # of deck points for water height pressure output is invalid:"};
inline constexpr std::string_view GWTR_GWNDOUT_RANGE = "       0 <= GWNDOUT <= ";
inline constexpr core::ErrorText ERRGWTR14{
    "ERRGWTR14 - # of deck edge points for water height pressure output is invalid:"};
inline constexpr std::string_view GWTR_GWNEOUT_RANGE = "       0 <= GWNEOUT <= ";
inline constexpr std::string_view GWTR_MAXPP = " (MAXPP)";

// --- MOTSTAB ---
inline constexpr std::string_view WRN_MOTSTAB_SHIP = "WRN??? - Module MOTSTAB ignored in input file for ship";
// Ends before the ISTPTB value; ERRMOTSTAB01_2 is its indented second line.
inline constexpr core::ErrorText ERRMOTSTAB01{"ERRMOTSTAB01 - Illegal time step for  perturbation ISTPTB="};
inline constexpr std::string_view ERRMOTSTAB01_2 = "             Step cannot be negative";

// --- GZSTAB ---
inline constexpr std::string_view WRN_GZSTAB_SHIP = "WRN??? - Module GZSTABMOD ignored in input file for ship";
inline constexpr core::ErrorText ERRGZSTAB01{"ERRGZSTAB01 - Illegal time step range :"};
// One of two alternative second lines of ERRGZSTAB01; this one also asks for a positive START.
inline constexpr std::string_view ERRGZSTAB01_START =
    "              Must be START, END, INCREMENT- START must be positive";
inline constexpr std::string_view ERRGZSTAB01_RANGE = "              Must be START, END, INCREMENT";
inline constexpr core::ErrorText ERRGZSTAB04{"ERRGZSTAB04 - Illegal number of heel angles: GZSTABNHEEL="};
inline constexpr std::string_view GZSTAB_1_TO_90 = "              Value must be between 1 and 90";
inline constexpr core::ErrorText ERRGZSTAB05{"ERRGZSTAB05 - Illegal maximum heel angle: GZSTABMHEEL="};
inline constexpr std::string_view GZSTAB_POSITIVE = "              Value must be positive";
inline constexpr core::ErrorText ERRGZSTAB03_ROLL{
    "ERRGZSTAB03 - Illegal balancing option for roll restoring: GZSTABBAL="};
inline constexpr core::ErrorText ERRGZSTAB0Q_NTRIM{"ERRGZSTAB0? - Illegal number of trim angles: GZLSTABNTRIM="};
inline constexpr core::ErrorText ERRGZSTAB0Q_MTRIM{"ERRGZSTAB0? - Illegal maximum trim angle: GZLSTABMTRIM="};
inline constexpr core::ErrorText ERRGZSTAB03_PITCH{
    "ERRGZSTAB03 - Illegal balancing option for pitch restoring: GZLSTABBAL="};
inline constexpr core::ErrorText ERRGZSTABQQ{
    "ERRGZSTAB?? - GZSTAB module specifies zero angles for both roll and pitch restoring curves"};
inline constexpr core::ErrorText ERRGZSTAB0Q_INTW{
    "ERRGZSTAB0? - Illegal incident wave interpolation option: GZSTABINTW="};

// --- WETDECK ---
inline constexpr std::string_view WRN_WETDECK_SHIP = "WRN??? - Module WETDECK ignored in input file for ship";
inline constexpr core::ErrorText ERRWETDECK_LOBES{"ERRWETDECK?? - Too many seal lobes defined"};
inline constexpr std::string_view WETDECK_MXLOBE = "         Only MXLOBE=";
inline constexpr core::ErrorText ERRWETDECK_SKIRT{"ERRWETDECK?? - Too many skirt/seal geometry components defined"};
inline constexpr std::string_view WETDECK_MAXCMP = "         Only MAXCMP=";
inline constexpr core::ErrorText ERRWETDECK01{"ERRWETDECK01 - Illegal wet deck calculation option IWETDECK ="};
// Indented continuation of ERRWETDECK01.
inline constexpr std::string_view ERRWETDECK01_REMOVED = "               This option has been removed (temporarily?)";
inline constexpr core::ErrorText ERRWETDECK_IDYNA{
    "ERRWETDECK?? - Wet-deck calculations not yet implemented for IDYNA ="};
inline constexpr core::ErrorText ERRWETDECK03{"ERRWETDECK03 - Illegal air-cushion option ICUSHOPT ="};
inline constexpr core::ErrorText ERRWETDECK_NSEC{"ERRWETDECK0? - Illegal number of cushion segments"};
inline constexpr core::ErrorText ERRWETDECK_MANYSEC{"ERRWETDECK0? - Too many cushion segments"};
inline constexpr core::ErrorText ERRWETDECK_GAMMA{"ERRWETDECK0? - Illegal GAMMA coefficient for adiabatic gas law"};
inline constexpr core::ErrorText ERRWETDECK_SEALS{
    "ERRWETDECK0? - Seals must be specified from stern to bow (increasing X)"};
inline constexpr core::ErrorText ERRWETDECK_RHOATM{"ERRWETDECK0? - Illegal RHOATM atmospheric air density."};
inline constexpr core::ErrorText ERRWETDECK_PATM{"ERRWETDECK0? - Illegal PATM atmospheric pressure."};
inline constexpr core::ErrorText ERRWETDECK_NSKIRT{"ERRWETDECK?? - Invalid # of skirt/seal geometry components"};
inline constexpr core::ErrorText ERRWETDECK_KSKIRT{"ERRWETDECK?? - Invalid index for skirt/seal geometry component"};
inline constexpr core::ErrorText ERRWETDECK_RHOCFD{"ERRWETDECK0? - Illegal RHOCFD, density for CFD I/O"};
inline constexpr core::ErrorText ERRWETDECK_GRAVCFD{"ERRWETDECK0? - Illegal GRAVCFD, gravit constant for CFD I/O"};
inline constexpr core::ErrorText ERRWETDECK_LENCFD{"ERRWETDECK0? - Illegal LENCFD, reference length for CFD I/O"};
inline constexpr core::ErrorText ERRWETDECK_ANGCFD{"ERRWETDECK0? - Illegal ANGCFD, angle scale for CFD I/O"};
inline constexpr core::ErrorText ERRWETDECK_CFDCMD{"ERRWETDECK0? - CFD command cannot be blank"};
inline constexpr core::ErrorText ERRWETDECK_CFDFILE{"ERRWETDECK0? - CFD I/O files cannot be blank"};
inline constexpr core::ErrorText ERRWETDECK_IWDFEMOPT{
    "ERRWETDECK0? - Illegal wet deck hydroelastic response option IWDFEMOPT ="};
inline constexpr std::string_view WRN_RFLCTWETDECK = "WRN???: Invalid component index in RFLCTWETDECK";

// --- LBODY_LOADS ---
inline constexpr std::string_view WRN_LBODY_SHIP = "WRN??? - Module LBODY_LOADS ignored in input file for ship";
inline constexpr core::ErrorText ERRLBODY01_NCLBDY{"ERRLBODY_LOADS01 - Too many components defined: NCLBDY="};
inline constexpr core::ErrorText ERRLBODY01_NFLBDY{"ERRLBODY_LOADS01 - Too many fins defined: NFLBDY="};
inline constexpr core::ErrorText ERRLBODY01_NMLBDY{"ERRLBODY_LOADS01 - Too many masses defined: NMLBDY="};
inline constexpr std::string_view LBODY_FOR_MODULE = "                   for LBODY_LOADS module";
inline constexpr std::string_view LBODY_ONLY = "         Only MXNLBDY=";
inline constexpr core::ErrorText ERRLBODY02_COMP{"ERRLBODY_LOADS02 - Invalid number of lifting body components:"};
inline constexpr core::ErrorText ERRLBODY02_FIN{"ERRLBODY_LOADS02 - Invalid number of lifting body fin lift entries:"};
inline constexpr core::ErrorText ERRLBODY02_MASS{
    "ERRLBODY_LOADS02 - Invalid number of lifting body weight station entries:"};
inline constexpr core::ErrorText ERRLBODY01_COMP{"ERRLBODY_LOADS01 - Too many lifting body components specified:"};
inline constexpr core::ErrorText ERRLBODY01_FIN{"ERRLBODY_LOADS01 - Too many lifting body fin lift entries:"};
inline constexpr core::ErrorText ERRLBODY01_MASS{"ERRLBODY_LOADS01 - Too many lifting body weight station entries:"};
// These labels start with 19 blanks, the width of "ERRLBODY_LOADS01 - ", so they line up under the
// message text.
inline constexpr std::string_view LBODY_NCLBDY = "                   NCLBDY=";
inline constexpr std::string_view LBODY_NFLBDY = "                   NFLBDY=";
inline constexpr std::string_view LBODY_NMLBDY = "                   NMLBDY=";
inline constexpr std::string_view LBODY_NOT_NEGATIVE = "                   Cannot be negative";
inline constexpr std::string_view LBODY_MXNLBDY =
    "                   Cannot be greater than dimensioning parameter MXNLBDY=";
inline constexpr core::ErrorText ERRLBODY04{
    "ERRLBODY_LOADS04 - Invalid index in lifting body component list (KCLBDY):"};
inline constexpr core::ErrorText ERRLBODY03_COMP{
    "ERRLBODY_LOADS03 - Duplicate index in lifting body component list (KCLBDY):"};
inline constexpr core::ErrorText ERRLBODY05{
    "ERRLBODY_LOADS05 - Invalid index in fin/appendage force lift entries list (KFLBDY):"};
inline constexpr core::ErrorText ERRLBODY03_FIN{
    "ERRLBODY_LOADS03 - Duplicate index in fin/appendage force entries list (KFLBDY):"};
inline constexpr core::ErrorText ERRLBODY06{
    "ERRLBODY_LOADS06 - Invalid index in lifting body weight station entries list (KMLBDY):"};
inline constexpr core::ErrorText ERRLBODY03_MASS{
    "ERRLBODY_LOADS03 - Duplicate index in lifting body weight station entries list (KMLBDY):"};
inline constexpr core::ErrorText ERRLBODY11_2{"ERRLBODY_LOADS11 - Invalid value for lifting body option LBDY_OPTS(2)="};
inline constexpr core::ErrorText ERRLBODY11_3{"ERRLBODY_LOADS11 - Invalid value for lifting body option LBDY_OPTS(3)="};
inline constexpr core::ErrorText ERRLBODY11_5{"ERRLBODY_LOADS11 - Invalid value for lifting body option LBDY_OPTS(5)="};
inline constexpr std::string_view LBODY_MASS_CENTRE =
    "          Cannot reference force/moment to body mass center if mass data not specified";
// ERRLBODY07_1 ends before the MXNLBDY value, ERRLBODY07_2 follows it, and ERRLBODY07_3 is a
// further line; LBODY_ONLY_HAS_1 and LBODY_ONLY_HAS_2 enclose a component count.
inline constexpr core::ErrorText ERRLBODY07_1{"ERRLBODY_LOADS07 - Dimensioning parameter MXNLBDY="};
inline constexpr std::string_view ERRLBODY07_2 = " too small to reflect";
inline constexpr std::string_view ERRLBODY07_3 = "                   component list for lifting body load calculation";
inline constexpr std::string_view LBODY_ONLY_HAS_1 = "                   But input configuration only has";
inline constexpr std::string_view LBODY_ONLY_HAS_2 = " components";
// Starts with "!", as the echo's caption lines do.
inline constexpr std::string_view WRN359 = "!WRN359 - Dimensioning parameter MXNLBDY exceeded - data echo not accurate";

// --- IWINTERP ---
inline constexpr std::string_view WRN_IWINTERP_SHIP = "WRN??? - Module IWINTERP ignored in input file for ship";
inline constexpr core::ErrorText ERR_NBASEX{"ERR??? - Illegal number of interpolation intevals NBASEX ="};
// ERR_NBASEX_2 ends before a bound, and ERR_NBASEX_3 names that bound.
inline constexpr std::string_view ERR_NBASEX_2 = "         NBASEX must be a power of 2 (2, 4, 8, ...) <=";
inline constexpr std::string_view ERR_NBASEX_3 = " (MBASEX)";
inline constexpr core::ErrorText ERR_NBASEZ{"ERR??? - Illegal number of interpolation intevals NBASEZ ="};
inline constexpr std::string_view ERR_NBASEZ_2 = "         NBASEZ must be >0 and <= MBASEZ=";

// --- IFSINTERP ---
inline constexpr std::string_view WRN_IFSINTERP_SHIP = "WRN??? - Module IFSINTERP ignored in input file for ship";
inline constexpr core::ErrorText ERRIFSINTERP01{"ERRIFSINTERP01 NFSPT - Too many point defined: NFSPT="};
inline constexpr std::string_view IFSINTERP_ONLY = "         Only NRFSPT=";
inline constexpr core::ErrorText ERRIFSINTERP02{"ERRIFSINTERP02 MPT - Too few point defined: MPT="};

// --- INFS ---
inline constexpr core::ErrorText ERRINFS01{"ERRINFS01 - Too many INFS modules specified"};
// Three texts for a blank file name, one each for the first, second and third INFS module.
inline constexpr core::ErrorText ERRINFS02{"ERRINFS02 - Blank file name not allowed in INFS input module"};
inline constexpr core::ErrorText ERRINFS03{"ERRINFS03 - Blank file name not allowed in 2nd INFS input module"};
inline constexpr core::ErrorText ERRINFS04{"ERRINFS04 - Blank file name not allowed in 3rd INFS input module"};
// Two-line warning with an indented second line.
inline constexpr std::string_view WRNINFS06_1 = "WRNINFS06 - Illegal grid specification for KIVO free surface";
inline constexpr std::string_view WRNINFS06_2 = "            No free surface grid will be written";
inline constexpr std::string_view WRNINFS05 = "WRNINFS05 - Module INFS ignored in input file for ship";

// --- DIFFRACTION ---
inline constexpr std::string_view WRN_DIFFRACTION_SHIP = "WRN??? - Module DIFFRACTION ignored in input file for ship";
// READDIFFRACTION writes this to unit 6, not to the message unit, when the arrays cannot be had;
// this includes a frequency count above MAX_LIST_READ.
inline constexpr core::ErrorText ERR_DIFFRACTION_ALLOC{"ERR??? - Memory allocation failed for DIFFRACTION"};
// CHKDIFFRACTION writes this, and the two below, with the value after the text: an option outside
// 0 to 2, a count of zero or less for options 1 and 2, and each frequency of zero or less for
// option 2.
inline constexpr core::ErrorText ERR_DIFFOPT{"ERR??? - Illegal diffraction model option DiffOpt ="};
inline constexpr core::ErrorText ERR_NDIFFIN{"ERR??? - Illegal # of frequencies for diffraction input: NDiffIn ="};
inline constexpr core::ErrorText ERR_OMEGADIFF{"ERR??? - Illegal frequency for diffraction input: OmegaDiff(i) ="};

// --- ADDGEOM ---
inline constexpr std::string_view WRN_ADDGEOM_SHIP = "WRN??? - Module ADDGEOM ignored in input file for ship";
inline constexpr core::ErrorText ERR_ADDGEOM_ALLOC{"ERR??? - Memory allocation failed for ADDGEOM"};
inline constexpr core::ErrorText ERRADDGEOM01{
    "ERRADDGEOM01 - Blank file name not allowed for additional geometry input"};
inline constexpr core::ErrorText ERRADDGEOM02{"ERRADDGEOM02 - Illegal symmetry input flag"};
inline constexpr std::string_view ERRADDGEOM02_2 = "         Only SYMINP= 0 or 1 are allowed";
inline constexpr core::ErrorText ERRADDGEOM03{
    "ERRADDGEOM03 - Illegal number of components for additional geometry input"};
inline constexpr std::string_view ERRADDGEOM03_2 = "         NCOMP must be positive";

// --- NNDATA ---
inline constexpr std::string_view WRN_NNDATA_SHIP = "WRN??? - Module NNDATA ignored in input file for ship";
inline constexpr std::string_view NNDATA_ONLY = "         Only NNDATA_MXPT=";
// The _READ variants carry their own leading blank, as ERRWIND01 does.
inline constexpr core::ErrorText ERRNNDATA01_READ{" ERRNNDATA01 - Too many ship-fixed measurement points"};
inline constexpr core::ErrorText ERRNNDATA02_READ{" ERRNNDATA02 - Too many azimuths in radar sweep"};
inline constexpr core::ErrorText ERRNNDATA01{"ERRNNDATA01 - Invalid output frequency NNDATA_FRQ : must be >0"};
inline constexpr core::ErrorText ERRNNDATA02{"ERRNNDATA02 - Invalid output format NNDATA_FRMT : must be 0-4"};
inline constexpr core::ErrorText ERRNNDATA03{
    "ERRNNDATA03 - Invalid flag for KIVO GT output NNDATA_FSGT : must be 0 or 1"};
inline constexpr core::ErrorText ERRNNDATA04_INVALID{"ERRNNDATA04 - Invalid number IMU points"};
inline constexpr core::ErrorText ERRNNDATA04_MANY{"ERRNNDATA04 - Too many IMU points"};
inline constexpr core::ErrorText ERRNNDATA05_INVALID{"ERRNNDATA05 - Invalid number ship-fixed measurement points"};
inline constexpr core::ErrorText ERRNNDATA05_MANY{"ERRNNDATA05 - Too many ship-fixed measurement points"};
inline constexpr core::ErrorText ERRNNDATA06_INVALID{"ERRNNDATA06 - Invalid number of azimuths in radar sweep"};
inline constexpr core::ErrorText ERRNNDATA06_MANY{"ERRNNDATA06 - Too many azimuths in radar sweep"};
inline constexpr core::ErrorText ERRNNDATA07{"ERRNNDATA07 - Blank output filename is not allowed"};
inline constexpr core::ErrorText ERRNNDATA08{
    "ERRNNDATA08 - Output file must stay inside the working directory: NNDATA_FILENAME="};

// --- TEVRA ---
inline constexpr std::string_view WRN_TEVRA_SHIP = "WRN??? - Module TEVRA ignored in input file for ship";
inline constexpr core::ErrorText ERRTEVRA01{"ERRTEVRA01 - Too many vortex lattice groups defined"};
inline constexpr std::string_view TEVRA_ONLY = "         Only TEVRA_DGROUPS=";
inline constexpr core::ErrorText ERRTEVRA_BLANK{"ERRTEVRA?? - Blank groupname not allowed"};
inline constexpr std::string_view TEVRA_STUB_CALLED = "LOGICAL error: TEVRA() invoked with:";
inline constexpr std::string_view TEVRA_STUB_STOP = "If you are here, you are lost!!!";  // a STOPRUN text

}  // namespace zeview::modules::msg
