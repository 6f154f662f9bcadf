// system_messages.hpp: the messages of the ship-system and multi-body input modules.
#pragma once
#ifndef ZEVIEW_SEES_MODULES
#error "system_messages.hpp belongs to zeview_modules, which this library does not link"
#endif

#include <string_view>

#include "core/error_text.hpp"

namespace zeview::modules::msg {

// --- 2NDSHIP ---
inline constexpr std::string_view WRN_2NDSHIP_SHIP = "WRN??? - Module 2NDSHIP ignored in input file for ship";
// ErrorText is the type that too_many and check_line take for a message's first line. This text
// ends on no field, so it can stand on its line without a value.
inline constexpr core::ErrorText ERR2NDSHIP_SAME{
    "ERR2NDSHIP?? - All 2NDSHIP modules must have the same dynamic constraint option"};
// This text and ERR2NDSHIP_NSHIP read as one sentence with the option's number between them. It
// ends in a blank so the number stays apart from the word before it.
inline constexpr core::ErrorText ERR2NDSHIP_OPTION{"ERR2NDSHIP?? - Constraint option "};
// A string_view, not an ErrorText: it only closes the option line. Its leading blank keeps it
// apart from the number before it.
inline constexpr std::string_view ERR2NDSHIP_NSHIP = " is not supported for NSHIP>2";
inline constexpr core::ErrorText ERR2NDSHIP02{"ERR2NDSHIP02 - Illegal added mass matrix option"};
// Second lines open with nine blanks, which sets them under the text of the line above (one blank
// plus the message code). The allowed options, 0 or 2, are literal text.
inline constexpr std::string_view ERR2NDSHIP02_2 = "         Only TADD_OPTION= 0 or 2 are allowed";
inline constexpr core::ErrorText ERR2NDSHIP03{"ERR2NDSHIP03 - Illegal dynamic constraint option"};
inline constexpr std::string_view ERR2NDSHIP03_2 = "         Only CONSTRAINT_OPTION= 0-3 are implemented";
// More linkages than the arrays hold.
inline constexpr core::ErrorText ERR2NDSHIP_LINKAGES{"ERR2NDSHIP?? - Too many constraint linkages: NCONSTRAINT="};
// The 9 is literal text, not a limit written as I5 the way too_many writes one. The line reads the
// same whatever count was checked.
inline constexpr std::string_view ERR2NDSHIP_LINKAGES_2 = "         Only 9 linkages are allowed";

// --- FINOPTS ---
inline constexpr core::ErrorText ERRFINOPTS01{"ERRFINOPTS01 - Invalid fin index ="};
inline constexpr core::ErrorText ERRFINOPTS02{"ERRFINOPTS02 - Illegal flap option for fin index ="};
inline constexpr core::ErrorText ERRFINOPTS03{"ERRFINOPTS03 - Invalid flap chord ratio for fin index ="};
inline constexpr core::ErrorText ERRFINOPTS04{"ERRFINOPTS04 - Invalid flap span ratio for fin index ="};
inline constexpr core::ErrorText ERRFINOPTS05{"ERRFINOPTS05 - Invalid flap spanwise position for fin index ="};
inline constexpr core::ErrorText ERRFINOPTS06{"ERRFINOPTS06 - Illegal keelboard option for fin index ="};
inline constexpr core::ErrorText ERRFINOPTS07{
    "ERRFINOPTS07 - Illegal # of spanwise sections (FINNSEC) for fin index ="};
inline constexpr core::ErrorText ERRFINOPTS08_ADDM{
    "ERRFINOPTS08 - Illegal added mass calculation option (FINADDM) for fin index ="};
inline constexpr core::ErrorText ERRFINOPTS08_DFRC{
    "ERRFINOPTS08 - Illegal deflection force option (FINDFRC) for fin index ="};
inline constexpr core::ErrorText ERRFINOPTS09{"ERRFINOPTS09 - Illegal fin stall option (FINSTALLOPT) for fin index ="};
// An indented line under a FINOPTS message. It names the ship only through a number set after
// "ship"; the text itself holds none.
inline constexpr std::string_view FINOPTS_OF_SHIP = "               of ship";

// --- CABLE ---
inline constexpr std::string_view WRN_CABLE_SHIP = "WRN??? - Module CABLE ignored in input file for ship";
// With ERRCABLE01_2 this has the two-line form of too_many: " text", then " Only MXCABLE=" and the
// limit as I5. A limit of 5 ends the second line in "    5".
inline constexpr core::ErrorText ERRCABLE01{"ERRCABLE01 - Too many cables defined"};
inline constexpr std::string_view ERRCABLE01_2 = "         Only MXCABLE=";
// Ends in "=" for the dynamics option. idyna_refused lists -4, -3, 3 and 4 as the options that
// refuse the multi-body modules, and check_count takes a text like this one as idyna_text.
inline constexpr core::ErrorText ERRCABLE_IDYNA{"ERRCABLE?? - Cable calculations not yet implemented for IDYNA ="};
inline constexpr core::ErrorText ERRCABLE02{"ERRCABLE02 - Illegal type for cable"};
// Opens with a blank so it can follow the cable number on the same line, with the type value after
// the "=".
inline constexpr std::string_view ERRCABLE02_TYPE = " KTYPECABLE=";
inline constexpr core::ErrorText ERRCABLE03{"ERRCABLE03 - Illegal ship indices for cable"};
inline constexpr std::string_view ERRCABLE03_SHIPS = " KSHIPCABLE=";
// Joins the two ship indices of the KSHIPCABLE line: " KSHIPCABLE=" first ship " and" second ship.
inline constexpr std::string_view SHIPS_AND = " and";
inline constexpr core::ErrorText ERRCABLE04_TENSION{"ERRCABLE04 - Illegal CABLE_TENSION for cable"};
inline constexpr core::ErrorText ERRCABLE04_COEFFS{"ERRCABLE04 - Illegal coeffs for cable"};
inline constexpr core::ErrorText ERRCABLE0_LENGTH{"ERRCABLE0? - Illegal nominal length for cable"};
// The indented reasons that sit under one ERRCABLE0? message. LESS_MIN and MORE_MAX go with the
// tension text, the term lines with the coeffs text, and LENGTH_POSITIVE with the length text.
inline constexpr std::string_view CABLE_LESS_MIN = "             Cannot be less than CABLE_TENSION_MIN";
inline constexpr std::string_view CABLE_MORE_MAX = "             Cannot be more than CABLE_TENSION_MAX";
inline constexpr std::string_view CABLE_LINEAR_POSITIVE = "             Linear term must be positive";
inline constexpr std::string_view CABLE_CONSTANT_POSITIVE = "             Constant term must be positive";
inline constexpr std::string_view CABLE_VELOCITY_POSITIVE = "             Velocity term must be positive";
inline constexpr std::string_view CABLE_LENGTH_POSITIVE = "             Length must be positive";
// The "cannot be negative" lines let a term be zero. The "must be positive" lines above refuse
// zero as well.
inline constexpr std::string_view CABLE_CONSTANT_NEGATIVE = "             Constant term cannot be negative";
inline constexpr std::string_view CABLE_LINEAR_NEGATIVE = "             Linear term cannot be negative";
inline constexpr std::string_view CABLE_VELOCITY_NEGATIVE = "             Velocity term cannot be negative";

// --- IMC ---
inline constexpr std::string_view WRNIMC01 = "WRNIMC01: Only one IMC module is allowed";
// WRNIMC01_2 and WRNIMC01_3 enclose an instance number: "Input IMC Module #", the number, then "
// is not used". Neither carries a leading blank.
inline constexpr std::string_view WRNIMC01_2 = "Input IMC Module #";
inline constexpr std::string_view WRNIMC01_3 = " is not used";
// Ends in ": " so the count of units follows. ERRIMC01_2 then gives the most that is allowed.
inline constexpr core::ErrorText ERRIMC01{"ERRIMC01: IMC Module units specified: "};
inline constexpr std::string_view ERRIMC01_2 = "Maximum units is MXCABL =";
inline constexpr core::ErrorText ERRIMC02{"ERRIMC02: All IMC units must be unique"};
inline constexpr core::ErrorText ERRIMC03{"ERRIMC03: All IMC units must be VM units type 151"};
// With ERRIMC03_3 and ERRIMC03_4 this builds "  IMC_UNITS(" index ")=" unit " is type " type. The
// line names the slot, its unit and the type that unit has.
inline constexpr std::string_view ERRIMC03_2 = "  IMC_UNITS(";
inline constexpr std::string_view ERRIMC03_3 = ")=";
inline constexpr std::string_view ERRIMC03_4 = " is type ";
// A unit number that names no cable slot.
inline constexpr std::string_view ERRIMC03_NONE = " names no cable: only cables 1 to 20 exist";
inline constexpr core::ErrorText ERRIMC04{"ERRIMC04: IMC weights must be >1e-9"};
// With ERRIMC04_3 this builds "IMC_WEIGHTX(" index ") = " weight, naming the weight that failed
// the 1e-9 bound of ERRIMC04.
inline constexpr std::string_view ERRIMC04_2 = "IMC_WEIGHTX(";
inline constexpr std::string_view ERRIMC04_3 = ") = ";
// Ends at "for ship", the form ignored() takes: it writes the text and then the ship as I5.
// WRNIMC02_2 gives the reason on its own line.
inline constexpr std::string_view WRNIMC02 = "WRNIMC02 - Module IMC ignored in input file for ship";
inline constexpr std::string_view WRNIMC02_2 = "Only the first ship can use a IMC";

// --- VSS ---
inline constexpr std::string_view WRNVSS05 = "WRNVSS05 - Module VSS ignored in input file for ship";
// The allowed range, 9 to 99, is literal text. No value follows the message.
inline constexpr core::ErrorText ERRVSS08{"ERRVSS08 - KCTYPE for virtual second ship must be between 9 and 99"};

// --- PTO ---
inline constexpr std::string_view WRN_PTO_SHIP = "WRN??? - Module PTO ignored in input file for ship";
// Pairs with ERRPTO01_2 in the too_many form: the text, then " Only MXPTO=" and the limit as I5.
inline constexpr core::ErrorText ERRPTO01{"ERRPTO01 - Too many PTOs defined"};
inline constexpr std::string_view ERRPTO01_2 = "         Only MXPTO=";
// A PTO's property reasons follow this text. Each begins with a blank and names one field:
// PTO_MASS, then PTO_RAD.
inline constexpr core::ErrorText ERRPTO0_PROPERTIES{"ERRPTO0? - Illegal properites for PTO"};
inline constexpr std::string_view PTO_MASS_POSITIVE = " mass of weight PTO_MASS must be positive";
inline constexpr std::string_view PTO_RAD_POSITIVE = " radius of lifting cam/wheel PTO_RAD must be positive";
inline constexpr core::ErrorText ERRPTO02{"ERRPTO02 - Illegal type for PTO"};
inline constexpr std::string_view ERRPTO02_TYPE = " PTO_TYPE=";

// --- FINLIFT ---
inline constexpr std::string_view WRN_FINLIFT_SHIP = "WRN??? - Module FINLIFT ignored in input file for ship";
// The FINLIFT texts that end in "=" take a value after them. ERRFINLIFT02_2 names the module on a
// second, indented line.
inline constexpr core::ErrorText ERRFINLIFT01{"ERRFINLIFT01 - Invalid fin index IFININDEX  ="};
inline constexpr core::ErrorText ERRFINLIFT02{"ERRFINLIFT02 - Illegal lift calculation option IFINLIFT ="};
inline constexpr std::string_view ERRFINLIFT02_2 = "         in FINLIFT module";
inline constexpr core::ErrorText ERRFINLIFT03{"ERRFINLIFT03 - Number of fin lift curve points is invalid:"};
// Labels for the three point counts under ERRFINLIFT03. Each ends in "=" so that count's value
// follows.
inline constexpr std::string_view NFINLIFTCRVALPHA_IS = "NFINLIFTCRVALPHA  =";
inline constexpr std::string_view NFINLIFTCRVSUB_IS = "NFINLIFTCRVSUB  =";
inline constexpr std::string_view NFINLIFTCRVDELTA_IS = "NFINLIFTCRVDELTA  =";
// A total over the counts, then ERRFINLIFT03_LIMIT with the limit. It differs from the
// single-count lines above.
inline constexpr core::ErrorText ERRFINLIFT03_TOTAL{"ERRFINLIFT03 - Total of fin lift curve points="};
inline constexpr std::string_view ERRFINLIFT03_LIMIT = "         Exceeds limit of MXFINCL=";
// Two texts for one code. MISSING is for a curve point given no times, TWICE for a point given
// more than once.
inline constexpr core::ErrorText ERRFINLIFT05_MISSING{"ERRFINLIFT05 - Fin lift curve data point not specified for ..."};
inline constexpr core::ErrorText ERRFINLIFT05_TWICE{
    "ERRFINLIFT05 - Fin lift curve data point specified more than once for ..."};

// --- FLAPFOIL ---
inline constexpr std::string_view WRN_FLAPFOIL_SHIP = "WRN??? - Module FLAPFOIL ignored in input file for ship";
// Reads as "...NFLAP =" n " is invalid :", then "0 < NFLAP <= " limit " (mxfin)". A count of 0
// breaks the lower bound, since the bound is strict.
inline constexpr core::ErrorText ERR_NFLAP{"ERR??? - Number of flapping foils NFLAP ="};
inline constexpr std::string_view ERR_NFLAP_2 = " is invalid :";
inline constexpr std::string_view ERR_NFLAP_3 = "         0 < NFLAP <= ";
inline constexpr std::string_view ERR_NFLAP_4 = " (mxfin)";
inline constexpr core::ErrorText ERRFLAPFOIL_IDYNA{
    "ERRFLAPFOIL?? - Flapping foil calculations not yet implemented for IDYNA ="};
// Ends in "=" so the FLAPOPT value follows on the same line.
inline constexpr core::ErrorText ERRFLAPFOIL_OPTION{"ERRFLAPFOIL??? - Illegal flapping foil control option FLAPOPT ="};

// --- ANTIROLLFIN ---
inline constexpr std::string_view WRN_ANTIROLLFIN_SHIP = "WRN??? - Module ANTIROLLFIN ignored in input file for ship";
// Built the same way as the NFLAP lines: the count, " is invalid :", then the range 0 < NARFIN <=
// limit with " (mxfin)".
inline constexpr core::ErrorText ERRARFIN01{"ERRARFIN01 - Number of anti-rolling fins NARFIN  ="};
inline constexpr std::string_view ERRARFIN01_2 = " is invalid :";
inline constexpr std::string_view ERRARFIN01_3 = "         0 < NARFIN <= ";
inline constexpr std::string_view ERRARFIN01_4 = " (mxfin)";
inline constexpr core::ErrorText ERRARFIN_INDEX{"ERRARFIN?? - Illegal fin index KARFIN"};

// --- ARTANK ---
inline constexpr std::string_view WRN_ARTANK_SHIP = "WRN??? - Module ARTANK ignored in input file for ship";
// Pairs with ERRARTK01_2 in the too_many form. The IDYNA and control-option texts end in "=" for
// their values.
inline constexpr core::ErrorText ERRARTK01{"ERRARTK01 - Too many anti-rolling tank systems defined"};
inline constexpr std::string_view ERRARTK01_2 = "         Only MXARTK=";
inline constexpr core::ErrorText ERRARTK_IDYNA{
    "ERRARTK?? - Anti-roll tank calculation not yet implemented for IDYNA ="};
inline constexpr core::ErrorText ERRARTK02{"ERRARTK02 - Illegal control option ARTKSWTCH="};
// Follows the ARTKSWTCH value on the same line, so it opens with a blank.
inline constexpr std::string_view ERRARTK02_2 = " for anti-rolling tank";

// --- INCPTR ---
inline constexpr std::string_view WRN_INCPTR_SHIP = "WRN??? - Module INCPTR ignored in input file for ship";
// Two texts with one code. READ speaks of interceptors defined and CHECK of modules specified.
// Both can share ERRINCPTR01_2 as the limit line.
inline constexpr core::ErrorText ERRINCPTR01_READ{"ERRINCPTR01 - Too many interceptors defined"};
inline constexpr core::ErrorText ERRINCPTR01_CHECK{"ERRINCPTR01 - Too many INCPTR modules specified"};
inline constexpr std::string_view ERRINCPTR01_2 = "         Only MINCPTR=";
inline constexpr core::ErrorText ERRINCPR02{"ERRINCPR02 - Invalid span length INCPTR_SPAN - must be positive"};
inline constexpr core::ErrorText ERRINCPR03{"ERRINCPR03 - Invalid deployment depth INCPTR_DPTH - cannot be negative"};
inline constexpr core::ErrorText ERRINCPR04{"ERRINCPR04 - Invalid max deployment depth INCPTR_DMAX - must be positive"};
// A check between two fields: it concerns a depth above the maximum, where the texts above each
// check one field alone.
inline constexpr core::ErrorText ERRINCPR03_MAX{
    "ERRINCPR03 - Invalid depolyment depth INCPTR_DPTH - cannot be greater than INCPTR_DMAX"};

// --- MOVEMASS ---
inline constexpr std::string_view WRN_MOVEMASS_SHIP = "WRN??? - Module MOVEMASS ignored in input file for ship";
inline constexpr core::ErrorText ERRMMAS01{"ERRMMAS01 - Too many moving mass systems defined"};
inline constexpr std::string_view ERRMMAS01_2 = "         Only MXMMASS=";
inline constexpr core::ErrorText ERRMMAS02{"ERRMMAS02 - Illegal value for moving mass option IMSWTCH="};
// The allowed range, positive and below 100.0, is literal text on ERRMMAS03_2.
inline constexpr core::ErrorText ERRMMAS03{"ERRMMAS03 - Illegal value for moving mass mass MROLLWT="};
inline constexpr std::string_view ERRMMAS03_2 = "            Mass must be positive and less than 100.0";

// --- FOILCONTROL ---
inline constexpr std::string_view WRN_FOILCONTROL_SHIP = "WRN??? - Module FOILCONTROL ignored in input file for ship";
inline constexpr core::ErrorText ERRFCTRL01{"ERRFCTRL01 - Too many controllers defined"};
// One limit line for two texts, ERRFCTRL01 and ERRFCTRL02. Both are bounded by MXFIN.
inline constexpr std::string_view ERRFCTRL_ONLY = "         Only MXFIN=";
inline constexpr core::ErrorText ERRFCTRL02{"ERRFCTRL02 - Too many fins for foil controller"};
inline constexpr core::ErrorText ERRFCTRL03_FIN{"ERRFCTRL03 - Illegal fin index"};
inline constexpr core::ErrorText ERRFCTRL03_INTERCEPTOR{"ERRFCTRL03 - Illegal interceptor index"};
// Closes the fin- and interceptor-index lines, with a leading blank before "for".
inline constexpr std::string_view FOR_CONTROLLER = " for foil controller";
inline constexpr core::ErrorText ERRFCTRL04{"ERRFCTRL04 - Illegal fin control option for foil controller"};
inline constexpr core::ErrorText ERRFCTRL04_LIMIT{"ERRFCTRL04 - Illegal fin deflection limit for foil controller"};
inline constexpr core::ErrorText ERRFCTRL05{"ERRFCTRL05 - Illegal fin deflection rate for foil controller"};

// --- MMG ---
inline constexpr std::string_view WRN_MMG_SHIP = "WRN??? - Module MMG ignored in input file for ship";
inline constexpr core::ErrorText ERRMMG01{"ERRMMG01 - Invalid MMG calculation option MMG_IOPT ="};
// These warnings are string_views that name no value. Each is a whole line for one field that the
// MMG propeller wash calculation sets aside.
inline constexpr std::string_view WRNMMG01 = "WRNMMG01 - MMG propeller wash calculation used, RDVINC ignored";
inline constexpr std::string_view WRNMMG02 = "WRNMMG02 - MMG propeller wash calculation used, RUDXFLWRECV ignored";
inline constexpr std::string_view WRNMMG03 = "WRNMMG03 - MMG propeller wash calculation used, RUDXFLWRECR ignored";
inline constexpr core::ErrorText ERRMMG02{"ERRMMG02 - MMG module cannot be used unless a propeller specified"};
inline constexpr core::ErrorText ERRMMG03{"ERRMMG03 - MMG module cannot be used unless at least one rudder specified"};

// --- HULLSTALLOPT ---
inline constexpr std::string_view WRN_HULLSTALLOPT_SHIP =
    "WRN??? - Module HULLSTALLOPT ignored in input file for ship";
inline constexpr core::ErrorText ERRHULLSTALLOPT01{
    "ERRHULLSTALLOPT01 - Invalid hull lift/drag post-stall model option IHULLSTALLOPT ="};
// Each HULLSTALLOPT text ends in "=" so the option's value follows.
inline constexpr core::ErrorText ERRHULLSTALLOPT02{"ERRHULLSTALLOPT02 - Invalid stall angle option IHULLSTALLOPT ="};
inline constexpr core::ErrorText ERRHULLSTALLOPT03{"ERRHULLSTALLOPT03 - Invalid stall angle option IHULLSTALLOPT ="};
inline constexpr core::ErrorText ERRHULLSTALLOPT04{"ERRHULLSTALLOPT04 - Invalid yaw rate limit option IHULLSTALLOPT ="};

// --- FENDER ---
inline constexpr std::string_view WRN_FENDER_SHIP = "WRN??? - Module FENDER ignored in input file for ship";
// Pairs with ERRFNDR01_2 in the too_many form. ERRFNDR02 and ERRFNDR03 take their type and ship
// fields from the lines after them.
inline constexpr core::ErrorText ERRFNDR01{"ERRFNDR01 - Too many fenders defined"};
inline constexpr std::string_view ERRFNDR01_2 = "         Only MXFNDR=";
inline constexpr core::ErrorText ERRFNDR_IDYNA{"ERRFNDR?? - Fender calculations not yet implemented for IDYNA ="};
inline constexpr core::ErrorText ERRFNDR02{"ERRFNDR02 - Illegal type for fender"};
inline constexpr std::string_view ERRFNDR02_TYPE = " KTYPEFNDR=";
inline constexpr core::ErrorText ERRFNDR03{"ERRFNDR03 - Illegal ship indices for fender"};
inline constexpr std::string_view ERRFNDR03_SHIPS = " KSHIPFNDR=";
inline constexpr core::ErrorText ERRFNDR04{"ERRFNDR04 - Illegal width for fender"};

// --- RRSTAB ---
inline constexpr core::ErrorText ERRRRSTAB_GAINS{"ERRRRSATB?? - Invalid gains RRSTABGAIN - cannot be zero"};

// --- FSARF ---
inline constexpr std::string_view WRN_FSARF_SHIP = "WRN??? - Module FSARF ignored in input file for ship";
// FSARF checks: the limit and the speed must be positive, and the gain must be non-zero, so a
// negative gain passes.
inline constexpr core::ErrorText ERRFSARF_LIMIT{"ERRFSARF?? - Invalid force limit FLIMIT0 - must be positive"};
inline constexpr core::ErrorText ERRFSARF_GAIN{"ERRFSARF?? - Invalid gain FSARFGAIN - cannot be zero"};
inline constexpr core::ErrorText ERRFSARF_SPEED{"ERRFSARF?? - Invalid reference speed ULIMIT0 - must be positive"};

// --- TANK ---
inline constexpr std::string_view WRN_TANK_SHIP = "WRN??? - Module TANK ignored in input file for ship";
inline constexpr core::ErrorText ERRTANK_IDYNA{
    "ERRTANK?? - Tank/flooding calculations not yet implemented for IDYNA ="};
// Reads "...Internal tank" n " has illegal component index (TANKCMP)=" value. ERRTANK01_3 lists 0,
// 6 and 11-99 as the allowed values.
inline constexpr core::ErrorText ERRTANK01{"ERRTANK01 - Internal tank"};
inline constexpr std::string_view ERRTANK01_2 = " has illegal component index (TANKCMP)=";
inline constexpr std::string_view ERRTANK01_3 = "         TANKCMP should be 0, 6 or 11-99";
// "Internal tanks " i " and" j, then ERRTANK02_3 on a line of its own. That part has no leading
// blank.
inline constexpr core::ErrorText ERRTANK02{"ERRTANK02 - Internal tanks "};
inline constexpr std::string_view ERRTANK02_2 = " and";
inline constexpr std::string_view ERRTANK02_3 = "have the same component index (TANKCMP)";
inline constexpr core::ErrorText ERRTANK03{"ERRTANK03 - Invalid initial fill volume for tank"};
inline constexpr std::string_view ERRTANK03_2 = "            TANKVOL0 cannot be negative";
inline constexpr core::ErrorText ERRTANK04{"ERRTANK04 - Invalid tank fluid density for tank"};
inline constexpr std::string_view ERRTANK04_2 = "            TANKDENS must be positive";
// Count, then INVALID, then "0 <= TANKNFILL <= " limit " (MXSPEC)". Here zero is allowed, unlike
// the NFLAP and NARFIN ranges.
inline constexpr core::ErrorText ERRTANK05{"ERRTANK05 - # of tank fill rate specifications for tank"};
inline constexpr std::string_view INVALID = " is invalid:";
inline constexpr std::string_view ERRTANK05_2 = "       0 <= TANKNFILL <= ";
inline constexpr std::string_view ERRTANK05_3 = " (MXSPEC)";
// The limit sits inside this first line, after "MXTANK=". ERRTANK06_2 then closes the sentence on
// the same line.
inline constexpr core::ErrorText ERRTANK06{"ERRTANK06 - Too many internal tank modules TANK specified, only MXTANK="};
inline constexpr std::string_view ERRTANK06_2 = " are allowed";
inline constexpr core::ErrorText ERRTANK09{"ERRTANK09 - Invalid tank dimension for tank"};
inline constexpr std::string_view ERRTANK09_L = "            TANKLENGTH must be positive";
inline constexpr std::string_view ERRTANK09_W = "            TANKWIDTH must be positive";
inline constexpr std::string_view ERRTANK09_D = "            TANKDEPTH must be positive";
inline constexpr core::ErrorText ERRTANK11{"ERRTANK11 - # of tank holes specifications for tank"};
inline constexpr std::string_view ERRTANK11_2 = "       0 <= TANKNHOLE <= ";
inline constexpr std::string_view ERRTANK11_3 = " (mxtankhole)";
// Hole number, OF_TANK and tank number, then one of the three reasons below. The index may not be
// negative, may not equal the tank's own index, and may not exceed the tank count.
inline constexpr core::ErrorText ERRTANK12{"ERRTANK12 - Invalid connection index for hole,"};
inline constexpr std::string_view OF_TANK = " of tank";
inline constexpr std::string_view ERRTANK12_NEG = "            Connection index cannot be negative";
inline constexpr std::string_view ERRTANK12_SELF =
    "            Connection index cannot match tank index (i.e. hole cannot tank to itself)";
inline constexpr std::string_view ERRTANK12_MAX =
    "            Connection index cannot be greater than the number of tanks specified";
inline constexpr core::ErrorText ERRTANK13{"ERRTANK13 - Invalid dimensions for hole,"};
inline constexpr core::ErrorText ERRTANK14{"ERRTANK14 - Tank vent/trapped air option for tank"};
// Warnings with a leading "!". Each names the parameter whose excess makes the echo incomplete.
inline constexpr std::string_view WRN359_SPEC =
    "!WRN359 - Dimensioning parameter MXSPEC exceeded - data echo not accurate";
inline constexpr std::string_view WRN359_HOLE =
    "!WRN359 - Dimensioning parameter MXTANKHOLE exceeded - data echo not accurate";

// --- PMOVEMASS ---
inline constexpr std::string_view WRN_PMOVEMASS_SHIP = "WRN??? - Module PMOVEMASS ignored in input file for ship";
// Two texts with one code and different limit names, MXPMMAS and MXPMMASS. Each has its own limit
// line.
inline constexpr core::ErrorText ERRPMMAS01_READ{"ERRPMMAS01 - Too many prescribed  moving mass systems defined"};
inline constexpr std::string_view ERRPMMAS01_READ_2 = "         Only MXPMMAS=";
inline constexpr core::ErrorText ERRPMMAS01{"ERRPMMAS01 - Too many prescribed moving mass systems defined"};
inline constexpr std::string_view ERRPMMAS01_2 = "         Only MXPMMASS=";
inline constexpr core::ErrorText ERRPMMAS_IDYNA{
    "ERRPMMAS?? - Moving mass calculations not yet implemented for IDYNA ="};
inline constexpr core::ErrorText ERRPMMAS02{"ERRPMMAS02 - Invalid option IPMMASOPT="};
inline constexpr std::string_view ERRPMMAS02_2 = " for prescribed moving mass";

// --- COMMANDS ---
inline constexpr std::string_view WRN_COMMANDS_SHIP = "WRN??? - Module COMMANDS ignored in input file for ship";
// The COMMANDS option and count texts end in "=" so the value follows.
inline constexpr core::ErrorText ERR_CMDS_SPD_OPT{"ERR??? - Illegal commanded speed option CMDS_SPD_OPT ="};
inline constexpr core::ErrorText ERR_CMDS_SPD_NTIME{"ERR??? - Illegal # of commanded speeds CMDS_SPD_NTIME ="};
inline constexpr core::ErrorText ERR_CMDS_HEAD_OPT{"ERR??? - Illegal commanded heading option CMDS_HEAD_OPT ="};
inline constexpr core::ErrorText ERR_CMDS_HEAD_NTIME{"ERR??? - Illegal # of commanded headings CMDS_HEAD_NTIME ="};
// A message with no value, for a storage request of COMMANDS that fails.
inline constexpr core::ErrorText ERR_CMDS_ALLOC{"ERR??? - Memory allocation failed for COMMANDS"};

// --- PROPCONTROL ---
inline constexpr std::string_view WRN_PROPCONTROL_SHIP = "WRN??? - Module PROPCONTROL ignored in input file for ship";
inline constexpr core::ErrorText ERRPROPCONTROL01{"ERRPROPCONTROL01 - Illegal propeller control option IPROPCONTROL ="};
inline constexpr core::ErrorText ERRPROPCONTROL01_ITHRUST{
    "ERRPROPCONTROL01 - PROPCONTROL module used for inappropriate ITHRUST option"};
inline constexpr core::ErrorText ERRPROPCONTROL01_ICOURSE{
    "ERRPROPCONTROL01 - PROPCONTROL module used for inappropriate ICOURSE option"};
inline constexpr core::ErrorText ERRPROPCONTROL02{"ERRPROPCONTROL02 - UAMAXPCT must be greater than zero"};
inline constexpr core::ErrorText ERRPROPCONTROL03{"ERRPROPCONTROL03 - DTARGET_TRANS must be greater than zero"};
inline constexpr core::ErrorText ERRPROPCONTROL01_TABLE{
    "ERRPROPCONTROL01 - PROPCONTROL speed control table can only be used for ITHRUST=8"};
// A count past its table (no message of its own): refused before anything is stored.
inline constexpr core::ErrorText ERR_PROPCONTROL_COUNT{"ERR??? - Too many entries for PROPCONTROL table"};
// The limit follows "Only" on this indented line.
inline constexpr std::string_view ERR_PROPCONTROL_COUNT_2 = "         Only";

// --- MANEUVERING ---
inline constexpr std::string_view WRN_MANEUVERING_SHIP = "WRN??? - Module MANEUVERING ignored in input file for ship";
inline constexpr core::ErrorText ERR_IMNVR{"ERR??? - Illegal maneuvering force model option IMNVR ="};
// Each opens with ") ", so it continues a line already opened before it. Each ends in a blank
// ahead of the file name.
inline constexpr std::string_view OPENING_PROP = ") opening propeller data file ";
inline constexpr std::string_view OPENING_ENG = ") opening engine torque map file ";
inline constexpr std::string_view OPENING_POW = ") opening powering data file ";
// Progress lines that end in a blank, so the file name follows directly.
inline constexpr std::string_view READING_PROP = "Reading propeller data from ";
inline constexpr std::string_view READING_ENG = "Reading engine torque map from ";
inline constexpr std::string_view READING_POW = "Reading powering data from ";
// Opens with a blank and names the file after its text.
inline constexpr core::ErrorText NO_POW_DATA{" ERROR - no data read from powering data file "};
inline constexpr core::ErrorText NO_PROP_DATA{" ERROR - no data read from propeller data file "};
inline constexpr core::ErrorText BAD_ENG_MAP{" ERROR - icomplete engine torque map read from file "};
inline constexpr core::ErrorText PROP_LOGIC{"LOGIC error in in inmaneuvering2()"};
// A data file of more rows than its table: the table ends there.
inline constexpr core::ErrorText ERR_MNVR_ROWS{"ERR??? - Too many rows in maneuvering data file, only"};
// Closes the rows line: "...only" n " are read". The rows past n are not read.
inline constexpr std::string_view ERR_MNVR_ROWS_2 = " are read";
// A torque map of more fuel rates than its columns: refused whole.
inline constexpr core::ErrorText ERR_ENG_MAP_RATES{"ERR??? - Engine torque map has more than "};
// Follows the column count: the map is refused whole when its first line holds more fuel rates
// than that.
inline constexpr std::string_view ERR_ENG_MAP_RATES_2 = " fuel rates on its first line; the map is not read from file";

}  // namespace zeview::modules::msg
