// messages.hpp: every message of the module framework and of its modules.
// Each console line has one blank column in front; continuation lines nine more.
#pragma once
#ifndef ZEVIEW_SEES_MODULES
#error "messages.hpp belongs to zeview_modules, which this library does not link"
#endif

#include <string_view>

#include "core/error_text.hpp"

namespace zeview::modules::msg {

// ERR200 is the heading line. ERR200_MODE1 and ERR200_MODE2 below are two separate sets of
// follow-on lines for it, with one array element per console line.
inline constexpr core::ErrorText ERR200{"ERR200 - Error opening text scratch file for parsing input modules"};
// Each element starts with nine blanks, so the text lines up under the words that follow a message
// code rather than under the code itself.
inline constexpr std::string_view ERR200_MODE1[] = {
    "         Input modules will not be included in",
    "         subsequent control file output"};
inline constexpr std::string_view ERR200_MODE2[] = {
    "         Post-processing tasks related to data from input modules",
    "         may not work correctly"};

// READING carries its own leading blank column and a trailing blank, so a module name written
// straight after it stays apart from the word "module".
inline constexpr std::string_view READING = " Reading input module ";

// WRN225_BLANK and BLANK_MODE1 cover a module name with no characters. WRN225 and ERR225 cover a
// name that is not recognized, as a warning and as an error with the same code number.
inline constexpr std::string_view WRN225_BLANK = "WRN225 - Blank module name";
inline constexpr std::string_view BLANK_MODE1 = "Blank module name";
// The trailing blank leaves room for the unrecognized module name, which is written on the same
// line after this text.
inline constexpr core::ErrorText ERR225{"ERR225 - Unrecognized input module "};
inline constexpr std::string_view WRN225 = "WRN225 - Unrecognized input module ";
inline constexpr core::ErrorText FLAPLIFT{"ERROR - FLAPLIFT temporarily disabled."};
// A module of the simulator that this program does not read yet.
inline constexpr std::string_view NOT_BUILT_1 = "WRN??? - Input module ";
// The module name goes between NOT_BUILT_1 and NOT_BUILT_2. That is why this part opens with a
// blank and the first part ends with one.
inline constexpr std::string_view NOT_BUILT_2 = " is not supported by ZEVIEW; its block is skipped";

// ERR226 and ERR227 both end in a blank so the module name can follow on the same line.
// INCOMPLETE_MODE1 is a nine-blank follow-on line for such errors.
inline constexpr core::ErrorText ERR226{"ERR226 - Dimension error while parsing input module "};
inline constexpr core::ErrorText ERR227{"ERR227 - Fatal data error while parsing input module "};
inline constexpr std::string_view INCOMPLETE_MODE1 =
    "         Data for this module may be incomplete or incorrect";
// ERR213 is split around the module name: ERR213_1, then the name, then ERR213_2. ERR213_MODE1 is
// its follow-on line.
inline constexpr core::ErrorText ERR213_1{"ERR213 - Input module "};
inline constexpr std::string_view ERR213_2 = " specified more than once";
inline constexpr std::string_view ERR213_MODE1 =
    "         Data for this module will be set to *last* specified module";
inline constexpr core::ErrorText PARSE_ERROR{"ERROR parsing module "};
// ERR201_1 and ERR202_1 share one second half, ERR20X_2. That half has a blank at each end, so the
// words written on either side of it stay separate.
inline constexpr core::ErrorText ERR201_1{"ERR201 - Error reading data set"};
inline constexpr core::ErrorText ERR202_1{"ERR202 - End-of-file reading data set"};
inline constexpr std::string_view ERR20X_2 = " of input module ";

// SUMMARY is built like ERR200: one heading line, then two separate arrays of nine-blank follow-on
// lines.
inline constexpr std::string_view SUMMARY = "WARNING: One or more input modules could not be properly read;";
inline constexpr std::string_view SUMMARY_MODE1[] = {
    "         Input for any unrecognized or misread modules will not be ",
    "         correct in subsequent control file output"};
inline constexpr std::string_view SUMMARY_MODE2[] = {
    "         Post-processing tasks related to data from unrecognized or misread",
    "         modules may not work correctly"};

inline constexpr core::ErrorText RFLCT_ALLOC{"ERR??? - ERROR allocating memory in RFLCTMODULES()"};

// --- OPTIONS checks ---
inline constexpr std::string_view WRN_OPTIONS_SHIP =
    "WRN??? - OPTIONS module inputs specified in ship";
// The first part of this warning ends at "ship". WRN_OPTIONS_SHIP_END opens with a blank so
// something can be placed between the two parts. WRN_OPTIONS_SHIP_2 is the follow-on line.
inline constexpr std::string_view WRN_OPTIONS_SHIP_END = " input control file";
inline constexpr std::string_view WRN_OPTIONS_SHIP_2 =
    "         will be ignored except for ship-specific quantities such as DWB";
// Each of the OPTIONS messages ends at an equals sign or a colon and gives no value itself, so the
// rejected value can follow on the same line.
inline constexpr core::ErrorText ERR_BDVRTOPT{"ERR??? - Illegal option for combining QBEM body vertices: BDVRTOPT ="};
inline constexpr core::ErrorText ERR_IACCOPT{"ERR??? - Illegal acceleration calculation option IACCOPT="};
// ICDMS has two messages. This one names the value 1 in its own text and needs nothing appended.
// ERR_ICDMS ends at its colon, so any other rejected value follows it.
inline constexpr core::ErrorText ERR_ICDMS_REMOVED{
    "ERR??? - C/STDIO TGF influence function disk storage option (ICDMS=1) has been removed"};
inline constexpr core::ErrorText ERR_ICDMS{"ERR??? - Illegal TGF influence function disk storage option: ICDMS="};
inline constexpr core::ErrorText ERR_ICULPN{"ERR??? - Illegal panel culling option ICULPN="};
inline constexpr core::ErrorText ERR_ICUTWL{
    "ERR155 - Illegal option for cutting body geomery for panelization: ICUTWL="};
inline constexpr core::ErrorText ERR_IDWL{
    "ERR??? - Illegal option for indentifying body waterline in FS grid generation: IDWL="};
inline constexpr core::ErrorText ERR_IEKZOPT{"ERR??? - Illegal option for incient wave exponential term: IEKZOPT="};
inline constexpr core::ErrorText ERR_IFSCNTOPT{
    "ERR??? - Illegal free/matching surface center point option: IFSCNTOPT="};
inline constexpr core::ErrorText ERR_FSDIFFAC{"ERR??? - Illegal blending factor for FS differencing:FSDIFFAC="};
inline constexpr core::ErrorText ERR_IFSELLOPT{"ERR??? - Illegal FS elliptical smoothing option: IFSELLOPT="};
inline constexpr core::ErrorText ERR_IGF{"ERR115 - Illegal TGF integration order: IGF="};
inline constexpr core::ErrorText ERR_IGMMATCH{"ERR??? - Illegal QBEM geometry generation option: IGMMATCH="};
inline constexpr core::ErrorText ERR_IPDIF{"ERR149 - Illegal potential differencing option: IPDIF="};
inline constexpr core::ErrorText ERR_LAYER{"ERR116 - Illegal number of layers for multi-pole TGF integration: LAYER="};
inline constexpr core::ErrorText ERR_NLFRC{"ERR112 - Illegal nonlinear pressure/force option: NLFRC="};
inline constexpr core::ErrorText ERR_BEACHOPT{"ERR??? - Illegal damping beach option: BEACHOPT="};
inline constexpr core::ErrorText ERR_POUTVELOPT{"ERR??? - Illegal POUT free surface velocity option: POUTVELOPT="};
inline constexpr core::ErrorText ERR_SMOOTHOPT{
    "ERR??? - Illegal option for smoothing force and acceleration data: SMOOTHOPT="};
inline constexpr core::ErrorText ERR_SPEC_DISTOPT{
    "ERR??? - Illegal spectral frequency distribution option: SPEC_DISTOPT="};
inline constexpr core::ErrorText ERR_SPEC_SPREADOPT{"ERR??? - Illegal spectral spreading option: SPEC_SPREADOPT="};
inline constexpr core::ErrorText ERR_SPEC_PHASEOPTION{
    "ERR??? - Illegal spectral phase angle option: SPEC_PHASEOPTION="};
// The three WRN_PHASEFILE parts form one warning. The first carries the code, and the second and
// third are nine-blank follow-on lines.
inline constexpr std::string_view WRN_PHASEFILE_1 =
    "WRN??? - An input phase angle file has been specified via SPEC_PHASEFILE";
inline constexpr std::string_view WRN_PHASEFILE_2 =
    "         but SPEC_PHASEOPTION has been set to use the pseudo-random";
inline constexpr std::string_view WRN_PHASEFILE_3 =
    "         number generator - the phase file will be ignored";
inline constexpr core::ErrorText ERR_FOUT_STEP{"ERR??? - Illegal principal file output frequency: FOUT_STEP="};
inline constexpr core::ErrorText ERR_FOUT_OPT{"ERR??? - Illegal principal file output format option: FOUT_OPT="};
inline constexpr core::ErrorText ERR_MASSDISTOPT{"ERR??? - Illegal mass distribution matching option: MASSDISTOPT="};
inline constexpr core::ErrorText ERR_LOADCALCOPT{"ERR??? - Illegal sectional load calculation option: LOADCALCOPT="};
inline constexpr core::ErrorText ERR_LOADEXTFOPT{
    "ERR??? - Illegal option for non-pressure forces in load calculation: LOADEXTFOPT="};
inline constexpr core::ErrorText ERR_HYPBOPT{"ERR??? - Illegal option for planing hydrodynamics: HYPBOPT="};
inline constexpr core::ErrorText ERR_FINVFSOPT{"ERR??? - Illegal appendage orbital velocity option: finvfsopt="};
inline constexpr core::ErrorText ERR_MTRXSOLVER{"ERR??? - Illegal influence matrix solver option: MTRXSOLVER="};
inline constexpr core::ErrorText ERR_ODESOLVER{"ERR??? - Illegal FS ode solver option: ODESOLVER="};
inline constexpr core::ErrorText ERR_IWLDRIFT{"ERR??? - Illegal waterline drift debugging option: IWLDRIFT="};
inline constexpr core::ErrorText ERR_EPS_QBEM{"ERR??? - Illegal tolerance for QBEM option: EPS_QBEM="};
inline constexpr core::ErrorText ERR_UGEOMNORM{"ERR??? - Illegal unstructured geometry normal option: UGEOMNORM="};
inline constexpr core::ErrorText ERR_STEADYIRF{"ERR??? - Illegal steady IRF option: STEADYIRF="};

// --- OPTIONS reader ---
inline constexpr core::ErrorText ERROPTION01{"ERROPTION01 - Unrecognized variable name in OPTIONS module: "};
// Both messages end in a colon and a blank, so the variable name they concern is written after
// them on the same line.
inline constexpr core::ErrorText ERROPTION02{"ERROPTION02 - Missing value for OPTIONS variable: "};
inline constexpr core::ErrorText LOGIC_READOPTIONS_SHIP{"LOGIC ERROR in READOPTIONS - ship index"};

// --- YCUTLOADS ---
inline constexpr core::ErrorText ALLOC_YCUTPTS{"ERROR allocating arrays for load calculation points: NBCY="};
inline constexpr std::string_view WRN_YCUTLOADS_SHIP =
    "WRN??? - Module YCUTLOADS ignored in input file for ship";
// This ends in a blank so the rejected option can follow it. ERRYCUTLOADS04 ends at "NBCY=" in the
// same way, for the count it rejects.
inline constexpr core::ErrorText ERRYCUTLOADS01{"ERRYCUTLOADS01 - Illegal Y-cut loads calculation option "};
inline constexpr core::ErrorText ERRYCUTLOADS04{"ERRYCUTLOADS04 - Invalid # of Y-cut load calculation points NBCY="};

// --- load-calculation points ---
inline constexpr core::ErrorText ALLOC_LOADPTS{"ERROR allocating arrays for load calculations: NBCA="};

}  // namespace zeview::modules::msg
