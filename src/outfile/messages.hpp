// messages.hpp: every message of the output-file reader, as format texts for core::write.
#pragma once
#ifndef ZEVIEW_SEES_OUTFILE
#error "messages.hpp belongs to zeview_outfile, which this library does not link"
#endif

#include <string_view>

#include "core/error_text.hpp"

namespace zeview::outfile::msg {

// Front end.
inline constexpr std::string_view FILE_PROMPT =
    "(' Enter ZEMA output file name (KIVO for alternate input, QUIT to abort)')";
// Written by OpenPrimaryFile once none of its four candidate names opens. The two a items are
// ERR_OPEN_TEXT and the name without trailing blanks, on one line after the 1x carriage-control
// blank.
inline constexpr std::string_view ERR_OPEN = "(1x,2a)";  // "ERROR - Error opening ZEMA Output File : " name
// Kept as an ErrorText, not a format, so the same words can be passed as the first a item of
// ERR_OPEN.
inline constexpr core::ErrorText ERR_OPEN_TEXT{"ERROR - Error opening ZEMA Output File : "};
// In these formats a slash starts a new output line, so a leading ' '/ prints an empty line before
// the message.
inline constexpr std::string_view GEOMETRY_ONLY =
    "(' '/' Specified ZEMA file is for a geometry only (NSTEP=0) run')";

// Header lines and reading order.
inline constexpr std::string_view LABEL_QTB = "(' Output file is labeled QTB version ',i5)";
// The i5 field prints the version number read from the label line. A number too wide for five
// columns prints as asterisks.
inline constexpr std::string_view LABEL_PRAXI3D = "(' Output file is labeled PRAXI3D version ',i5)";
inline constexpr std::string_view LABEL_KVIR = "(' Output file is labeled KVIR version ',i5)";
inline constexpr std::string_view LABEL_QUIVERAN = "(' Output file is labeled ZEMA-QUIVERAN version ',i5)";
inline constexpr std::string_view LABEL_VERSION = "(' Output file is labeled version ',i5)";
inline constexpr std::string_view NO_LABEL =
    "(' Version label not found in output file: assuming current version')";
// Several ERR407 texts share one code, one per place the echo can fail. The wording, not the
// number, tells them apart.
inline constexpr std::string_view ERR407_DELIMITERS =
    "(' ERR407 - Input echo section delimiters not found while reading'/1x,a/"
    "'          File is probably not a ZEMA output file')";
// The a item after the slash puts the file name on a line of its own.
inline constexpr std::string_view ERR485 = "(' ERR485 - File is not a ZEMA Primary Output File:'/1x,a)";
inline constexpr std::string_view READING_ECHO = "(' Reading ZEMA input data from output file...')";
// One of the refusals ReadOutputFile lists. It is written when a read mode excludes impulsive runs
// and the file holds one.
inline constexpr std::string_view ERR486 =
    "(' ERR486 - ZEMA output file is for impulsive motion or an IRF calculation'/"
    "'         Only free (MOTYPE=2) or forced (MOTYPE=0) motion cases are relevant')";
inline constexpr std::string_view NOT_PRIMARY =
    "(' '/' Specified file is not a ZEMA primary output file, so it will be processed'/"
    "' as a geometry only run')";
// Three a items: READING_HISTORIES_TEXT, the file name and "...". The name therefore takes its own
// length rather than a fixed width.
inline constexpr std::string_view READING_HISTORIES = "(1X,3A)";  // the text below, the name, "..."
inline constexpr std::string_view READING_HISTORIES_TEXT = "Reading time history data from ";

// Step range of a file.
inline constexpr std::string_view ERR425 =
    "(' '/' ERR425 - The ZEMA output file has NSTEP=',i7,':'/"
    "'          File may be for an incompatible version of ZEMA')";
// i11 fits any 32-bit int with its sign: -2147483648 is exactly 11 characters.
inline constexpr std::string_view ERR_FOUT_STEP_PAST_RUN =
    "(' ERR??? - Output interval FOUT_STEP=',i10,' is longer than the run of',i11,' steps:'/"
    "'          the file holds no time step. Reading as geometry only (NSTEP=0) run')";
// OpenCompanionFile writes this and sets st.NSTEP to 0 when no step record follows the version
// record.
inline constexpr std::string_view ERR487 =
    "(' ERR487 - The ZEMA file contains no steps.'/'          Reading as geometry only (NSTEP=0) run')";

// Restarted runs.
inline constexpr std::string_view RESTART_QUESTION =
    "(' '/' The previously read data was for steps',i7,' through',i7,','/"
    "' so these could be for multiple parts of a restarted ZEMA run'/"
    "' Do you wish to try and combine the output histories or just use the last one?'/"
    "' NOTE that the code cannot guarantee that the files are indeed part'/"
    "'      of the same run or even for the same configuration'/' ')";
// A plain prompt, not a format (no parentheses). CombineRestartParts asks it when restart is -1,
// and the answer C joins the parts while L keeps the last file alone.
inline constexpr std::string_view RESTART_PROMPT = "Enter C to COMBINE or L to use LAST =>";
// The first step printed is the earlier record's, because a join sets st.first_step to prev.first.
inline constexpr std::string_view COMBINED =
    "(' '/' The combined history runs from step',i7,' through',i7)";
// Starts mid-sentence, so it continues COMBINED. The zeros it announces match the gap
// CombineRestartParts leaves between the two parts.
inline constexpr std::string_view COMBINED_GAP =
    "(' but includes a gap from step',i7,' to',i7/' Data for these time steps will be set to zero')";

// Transient skip.
inline constexpr std::string_view SKIP_HEAD_SET =
    "(' '/' Setting # of initial time steps skipped to avoid transient startup effects'/"
    "' in statistical analysis such as peak statistics, RMS, etc.')";
// SetTransientSkip writes one of these three headings before the periods; SKIP_HEAD_NONE gives
// only an empty line.
inline constexpr std::string_view SKIP_HEAD_PERIOD =
    "(' '/' Computing significant forcing period of the problem, which should be '/"
    "' considered when selecting time steps to compute, so that'/"
    "' transient startup effects in the ZEMA calculation can be avoided.')";
inline constexpr std::string_view SKIP_HEAD_NONE = "(' ')";
// Takes one PERIOD_* label and a g13.5 value. Every label is padded with dots to 40 characters
// (for example "Regular wave", 14 dots, "wave period="), so the values line up in one column.
inline constexpr std::string_view PERIOD_LINE = "(1x,a,g13.5)";
inline constexpr std::string_view PERIOD_SPECTRAL = "Spectral def seaway ...... modal period=";
inline constexpr std::string_view PERIOD_REGULAR = "Regular wave .............. wave period=";
inline constexpr std::string_view PERIOD_COMPOSITE = "Composite wave . period of largest wave=";
// A whole format rather than a label: it is written alone, with no value.
inline constexpr std::string_view PERIOD_NO_CLUE = "(' Nonlinear irregular wave - sorry, no clue')";
inline constexpr std::string_view PERIOD_ENCOUNTER = "Forward speed case ... encounter period=";
inline constexpr std::string_view PERIOD_FORCED = "Forced motion case .... max body period=";
// The period is written in output units, together with the number of time steps it spans.
inline constexpr std::string_view PERIOD_RELEVANT =
    "(' Relevant period ...................... =',g13.5,' which =',i5,' time steps')";
inline constexpr std::string_view SIMULATION_STEPS = "(' Simulation has',i8,' time steps')";
inline constexpr std::string_view SKIPPING = "(' Skipping      ',i8,' time steps by default')";
// A plain prompt. The count SKIPPING printed just before is the default answer.
inline constexpr std::string_view SKIP_PROMPT = "How many time steps to skip=>";

// Unformatted companion file.
inline constexpr std::string_view COMPANION_OPEN_ERROR = "('ERROR opening unformatted output file ',a)";
// The name here comes from CompanionFileName, for example run.out gives run.outu.
inline constexpr std::string_view COMPANION_TRYING = "(' Trying to read unformatted output file ',a)";
inline constexpr std::string_view COMPANION_PARSE_ERROR = "('ERROR parsing unformatted output file ',a)";
// Only a warning: both versions print in i4 fields and the read goes on.
inline constexpr std::string_view COMPANION_VERSION_MISMATCH =
    "(' WARNING: version number mismatch between formatted and unformated files:'/"
    "'   formatted   (.out)  file:',i4/'   unformatted (.outu) file:',i4/' Trying to read file anyway...')";
inline constexpr std::string_view COMPANION_BAD_STEP = "('WRN??? Invalid step index in output file')";

// Impulse-response section.
inline constexpr core::ErrorText IRF_NO_ECHO_END{"LOGIC ERROR parsing output file header"};
// The doubled apostrophe in IRF''s prints a single one inside the quoted literal.
inline constexpr std::string_view ERR490 =
    "(' ERR490 - No IRF calculations found - The ZEMA output file may ...'/"
    "'     ... be from an older version of ZEMA,'/"
    "'     ... not have had to compute any IRF''s  (i.e. all were up to date),')";
inline constexpr std::string_view WRN491 =
    "(' WRN491 - IRF output file did not contain frequency independent added'/"
    "'          mass and damping coefficients, so there is nothing to'/"
    "'          process for the added mass IRF')";
// istat is the allocation status, printed in an i4 field.
inline constexpr std::string_view IRF_ALLOC = "('ERROR allocating IRF data, istat=',i4)";
inline constexpr std::string_view IRF_READING = "(1x,3a)";  // "Reading IRF output from " name "..."
// a80 pads the block's header text to 80 columns, so the step counts of successive blocks line up.
// The two lines below keep the same layout.
inline constexpr std::string_view IRF_BLOCK = "(i5,' - ',a80,i5,' steps')";
// For the added-mass block: which of these two is written tells whether the three
// frequency-independent matrices came with it (irf_matrices_read).
inline constexpr std::string_view IRF_MATRICES_READ = "(i5,' - ',a80,i5,' step (with aij, etc.)')";
inline constexpr std::string_view IRF_MATRICES_MISSING = "(i5,' - ',a80,i5,' step (no aij, etc.)')";
// Written for a block header whose kind code is -1 (not recognised).
inline constexpr std::string_view ERR489 = "(' ERR489 - Unrecognized IRF :',a)";
inline constexpr std::string_view IRF_SHIP_PARSE = "('LOGIC ERROR parsing ship index from IRF label:'/a)";
// The i3 bound is the ship count. An out-of-range index is not an error here: ship 1 takes the
// block.
inline constexpr std::string_view IRF_SHIP_RANGE =
    "(' ERR??? - Ship index of IRF label is not between 1 and',i3,'; ship 1 is taken:'/a)";

// Time-history records.
inline constexpr std::string_view ERR408 =
    "(' '/' ERR408 - Time step not ascending in ZEMA output file:'/"
    "1X,A,G13.5,A,I7/1X,A,G13.5,A,I7)";
// Follows ERR408 when the steps already read are kept; ReadTimeHistories then lowers NSTEP, but
// only past step 10.
inline constexpr std::string_view ERR408_KEPT = "('          Additional steps will not be available'/' ')";
// Follows ERR408 instead when nothing is kept and the read fails.
inline constexpr std::string_view ERR408_ABORT = "('          File read aborted')";
// ERR417 and WRN417 differ only in whether any step was read before the end. The warning names the
// last step kept (I7).
inline constexpr std::string_view ERR417 =
    "(' '/' ERR417 - Unexpected file end before any time steps were read'/"
    "'          The ZEMA run may still be running or may have terminated prematurely'/' ')";
inline constexpr std::string_view WRN417 =
    "(' '/' WRN417 - Unexpected file end after time step',I7/"
    "'          Additional steps will not be available'/' ')";
// Same split as ERR417/WRN417, but for a read error rather than an early file end.
inline constexpr std::string_view ERR416 =
    "(' '/' ERR416 - Error reading file before any time steps were read'/"
    "'          The ZEMA run may still be running or may have terminated prematurely'/' ')";
inline constexpr std::string_view WRN416 =
    "(' '/' WRN416 - Error reading file after time step',I7/"
    "'          Additional steps will be not be available'/' ')";
// An ErrorText, so it is passed as text rather than used as a format.
inline constexpr core::ErrorText MULTI_SHIP_FOUT_OPT{
    "LOGIC ERROR in ReadOutputFile: FOUT_OPT other than 0 with more than one ship "
    "has not been programmed"};
// Four A items around two I7 step numbers, for the step-range summary after a read.
inline constexpr std::string_view SUMMARY = "(1X,A,I7,A,I7,A)";  // "Time steps" ...

// Input echo.
inline constexpr std::string_view ERR407_PARSING = "(' ERR407 - File parsing data missing from output file')";
inline constexpr std::string_view ERR481 = "('ERR481 - Dimension exceeded while reading input control file')";
// The I4 item is the number of the data set being read when the end of file came.
inline constexpr std::string_view ERR202_CONTROL = "(' ERR202 - End-of-file reading control data set',I4)";
inline constexpr std::string_view ERR201_CONTROL = "(' ERR201 - Error reading control data set',I4)";
// Two numbers: the failing record, then the ship whose control data was being read.
inline constexpr std::string_view ERR201_SHIP = "(' ERR201 - Error ',I4,' reading control data for ship',I4)";
inline constexpr std::string_view ERR201_PROG = "(' ERR201 - Error reading programmer''s data set',I4)";
// Autopilot echo problems are only warnings. Both texts name the data set and the ship.
inline constexpr std::string_view WRN202_APLT =
    "(' WRN202 - End-of-file reading autopilot echo data set',I4/'          for ship',I4)";
inline constexpr std::string_view WRN201_APLT =
    "(' WRN201 - Error reading autopilot echo data set',I4/'          for ship',I4)";
// Prints the two component counts that disagreed while several geometry files were merged.
inline constexpr std::string_view LOGIC_GEOMETRY =
    "('LOGIC ERROR in multiple geometry file read:'/'  ncomp0=',I5/'  ncomp1=',I5/"
    "'Please report this problem to the developers')";
// MAXCMP is config::MAXCMP, the size of IGFCMP. A combined geometry with more components does not
// fit.
inline constexpr std::string_view ERR321 =
    "(' ERR321 - The combined geometry contains',I5,' components'/"
    "'          but the dimensioning parameter MAXCMP=',I5)";
inline constexpr std::string_view WRN409 =
    "(' WRN409 - Some or all of the geometry data could not be read;'/"
    "'          geometry-based post-processing will not be available')";
// The second line of WRN409 on its own, for use after another message.
inline constexpr std::string_view NO_GEOMETRY_POST =
    "('          geometry-based post-processing will not be available')";
// I3 holds any NSHIP up to MAXDYN.
inline constexpr std::string_view SHIPS = "(' Calculation includes',I3,' ships')";
// The bound printed is the ship count. SHIP_PROMPT asks again after this message.
inline constexpr std::string_view ERR421 =
    "(' ERR421 - Invalid ship index selected :'/'          Must be between 1 and',I3)";
inline constexpr std::string_view SHIP_PROMPT = "Select ship to process by index=>";
inline constexpr std::string_view VCG_PROMPT = "Enter the VCG value for this ship=>";
inline constexpr std::string_view ABORTED = "(' File input aborted...')";
inline constexpr std::string_view OUT_OF_RANGE = "(' Specified index out of range - please re-enter')";
inline constexpr std::string_view ERR407_DERIVED_MISSING = "(' ERR407 - Derived data echo missing from output file')";
// File versions older than 307 have no derived data block. Without geometry there is nothing to
// compute those data from.
inline constexpr std::string_view ERR409 =
    "(' ERR409 - Post-processing of old output files cannot be done without geometry')";
// ReadInputEcho refuses such a file when no OldFileDerivedData computation has been installed.
inline constexpr std::string_view OLD_DERIVED_NOT_YET =
    "(' ERR??? - Output files older than version 3.0.7 (no derived data echo) cannot be read yet')";
// i11 fits any 32-bit step count.
inline constexpr std::string_view ERR_NO_MEMORY_HISTORIES =
    "(' ERR??? - Not enough memory for the time histories of',i11,' steps')";

// Header blocks.
inline constexpr std::string_view ERR407_PARSING_READ = "(' ERR407 - Error reading file parsing data')";
// These ILLEGAL_* lines carry no code of their own. They are indented to sit under
// ERR407_PARSING_READ and name the GeometryFileList field that held a bad value.
inline constexpr std::string_view ILLEGAL_NSHIP = "('          Illegal NSHIP value')";
inline constexpr std::string_view ILLEGAL_NFGEOM = "('          Illegal NFGEOM value')";
inline constexpr std::string_view ILLEGAL_NCOMPR = "('          Illegal NCOMPR value')";
inline constexpr std::string_view ILLEGAL_SYMINPF = "('          Illegal SYMINPF value')";
// Prints the file's NSHIP and the compiled limit MAXDYN, both in I3 fields.
inline constexpr std::string_view ERR419 =
    "(' ERR419 - Too many ships (dynamic systems)'/'          File has NSHIP=',I3,' while MAXDYN=',I3)";
inline constexpr std::string_view ERR_LIST_ALLOC = "(' ERR??? - Error allocating arrays for geometry file list')";
// An ErrorText, passed as text rather than used as a format.
inline constexpr core::ErrorText LIST_INIT_FAILED{"ERROR allocating memory in fgeomListInit"};
inline constexpr std::string_view CHECKING_SHIPS = "(' '/' Checking component list for multiple ship cases...')";
// Reports the ship count found by checking the component list.
inline constexpr std::string_view FOUND_SHIPS = "(' Found',I3,' ship(s)')";
inline constexpr std::string_view READING_SHIP = "(' Reading data for ship',I3)";
inline constexpr std::string_view ERR407_DERIVED = "(' ERR407 - Error reading derived data echo')";
inline constexpr std::string_view ERR_DERIVED_ALLOC = "(' ERR??? - Error allocating memory to read derived data echo')";

// Work after a read.
inline constexpr std::string_view WRN500 =
    "(' WRN500 - Last ',I5,' time steps trimmed from incomplete ZEMA run'/"
    "'          Use menu option 11 or script command SET_TRIM_ABORT 0 to restore'/"
    "'          these steps or re-trim the record')";
// Written when the requested trim would leave no steps in use.
inline constexpr std::string_view WRN501 = "(' WRN501 - Specified trimming would elminate time history')";
// Each cut-summary heading is followed by one CUT_* line for each load kind the file carries:
// kinds 1-3 for X cuts, 4-6 for Y cuts.
inline constexpr std::string_view X_CUTS = "(' '/' Sectional loads computed at',I5,' X=const cut plane(s):')";
inline constexpr std::string_view Y_CUTS = "(' '/' Sectional loads computed at',I5,' Y=const cut plane(s):')";
inline constexpr std::string_view CUT_VERTICAL = "('   Vertical Shear Force and Bending Moment')";
inline constexpr std::string_view CUT_HORIZONTAL = "('   Horizontal Shear Force and Bending Moment')";
inline constexpr std::string_view CUT_TORSION = "('   Compression Force and Torsional Moment')";
inline constexpr core::ErrorText ERR_MEMORY{"ERROR allocating memory - please report this to ZEMA developers"};
// An ErrorText like ERR_MEMORY; WorkAfterRead ends the run on an allocation failure.
inline constexpr core::ErrorText ERR_KMSTEP{"ERROR allocating kmstep - please report this to ZEMA developers"};
// A marker interval below 1 falls back to marking only the first step, so CalcHullSteps never
// steps by zero.
inline constexpr std::string_view ERR_MARKER_INTERVAL =
    "(' ERR??? - Hull waterline interval',i11,' is below 1: the hull is marked at the first step only')";

// Smoothing of read data.
inline constexpr std::string_view SMOOTH_ALLOC = "('Memory allocation error - smoothing skipped')";
// After either allocation message the values stay as read; the smoothing is skipped, not half
// done.
inline constexpr std::string_view FOURIER_ALLOC = "('Memory allocation error - Fourier smoothing skipped')";

}  // namespace zeview::outfile::msg
