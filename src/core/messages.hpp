// messages.hpp: numbered messages of the core services, as format texts for core::write.
#pragma once

#include <string_view>

#include "core/error_text.hpp"

namespace zeview::core::msg {

// Scratch copies and included files.
inline constexpr std::string_view ERR200 = "(' ERR200 - Error opening text scratch file')";
inline constexpr std::string_view ERR212_NONAME =
    "(' ERR212 - $INCLUDE directive does not specify a file name'/"
    "'          or is missing a colon (:) delimiter')";
inline constexpr std::string_view ERR212_INCLUDE = "(' ERR212 - Error opening $INCLUDE file: ',a)";
inline constexpr std::string_view ERR212_MODULE = "(' ERR212 - Error opening module file: ',a)";

// Node point location files.
inline constexpr std::string_view WRN427 = "(' WRN427 - Only dimensioned for',i5,' nodes. Some points skipped')";
inline constexpr std::string_view WRN456 =
    "(' WRN456 - Unexpected end of file reached while'/"
    "'          Reading node point location file:')";
inline constexpr std::string_view ERR455 = "(' ERR455 - Error reading node point location file:')";

// Script loops and variables: limits that have no number of their own. These texts
// go into the pass's error text, which the caller prints.
inline constexpr std::string_view ERR_VARNAME_LONG = "('ERR??? - Script variable name longer than',i3,' characters: ')";
inline constexpr std::string_view ERR_VALUE_LONG = "('ERR??? - Script variable value longer than',i3,' characters: ')";
inline constexpr std::string_view ERR_LOOP_LINES =
    "('ERR??? - Script loops expand to more than',i8,' lines at the loop of variable ')";
inline constexpr std::string_view ERR_LOOP_VALUES = "('ERR??? - More than',i7,' values in the script loop of variable ')";
inline constexpr std::string_view ERR_SELF_REFERENCE =
    "('ERR??? - Script variable ',a,' refers to itself: more than',i5,' substitutions in one line')";

// File names asked for and files opened.
inline constexpr std::string_view ERR_OPNFIL_INOUT = "(1x,'Programming ERROR - invalid INOUT=',i5,' in OPNFIL')";
inline constexpr std::string_view ERR_FILE_MISSING = "(' ERROR - File ',a,' does not exist ... re-specify')";
inline constexpr std::string_view ERR_FILE_OPEN = "(' ERROR opening file ',a,' ... re-specify')";
inline constexpr std::string_view ERR_UNITLIST = "(' ERR??? - UNITLIST error #1 - please report this to ZEMA developers')";
inline constexpr std::string_view ERR_OUTPUT_SWITCH = "('ERROR - unrecognized output file switch: ',a)";
inline constexpr std::string_view ERR_OUTPUT_OPEN = "('ERROR opening output file: ',a)";
inline constexpr std::string_view ERR_FILE_LIST_SCRATCH = "(' ERR??? - cannot open a scratch file for the file list')";

// Answers typed at the console that are discarded.
inline constexpr std::string_view ERR_TOO_MANY_VALUES = "(' ERROR - too many values, rest discarded')";
inline constexpr std::string_view ERR_NEGATIVE_VALUE = "(' ERROR - negative value discarded')";
inline constexpr std::string_view ERR_OUT_OF_RANGE_VALUE = "(' ERROR - out-of-range value discarded')";
inline constexpr std::string_view ERR_OUT_OF_RANGE_ITEM = "(' ERROR - out of range value',i5,' discarded')";
inline constexpr std::string_view ERR_DUPLICATE_ITEM = "(' ERROR - duplicate value',i5,' discarded')";

// Outputs refused to keep the user's files.
inline constexpr std::string_view ERR_FILE_NOT_PLACED =
    "(' ERR??? - ',A,' is not written: its new text could not be put in its place')";
inline constexpr std::string_view ERR_OUTPUT_READ = "(' ERR??? - ',A,' is read by this run: it is not written over')";
inline constexpr std::string_view ERR_OUTPUT_TWICE =
    "(' ERR??? - ',A,' is open for writing on unit',I4,': it is not opened on a second unit')";
inline constexpr std::string_view ERR_OUTPUT_NOT_FILE =
    "(' ERR??? - ',A,' is not a regular file (a directory, FIFO, socket or block device): nothing is written to it')";
inline constexpr std::string_view ERR_INPUT_NOT_FILE =
    "(' ERR??? - ',A,' is a device or socket, not a file or pipe: it is not read')";
// A name or root longer than the length that holds it: refused whole, never cut.
inline constexpr std::string_view ERR_ANSWER_UNHOLDABLE =
    "(' ERR??? - ',a,' is not a finite number this question can take - please reenter')";
// A finite answer past the range of the question's precision, with the largest it holds.
inline constexpr std::string_view ERR_ANSWER_PAST_SINGLE =
    "(' ERR??? - ',a,' is beyond single precision (',1pe9.3,'), the largest number this question reads - please reenter')";
inline constexpr std::string_view ERR_ANSWER_PAST_DOUBLE =
    "(' ERR??? - ',a,' is beyond double precision (',1pe10.3e3,'), the largest number this question reads - please "
    "reenter')";
inline constexpr std::string_view ERR_ANSWER_TOO_LONG =
    "(' ERR??? - A number of ',i0,' characters is longer than the ',i0,' this question can take - please reenter')";
inline constexpr std::string_view ERR_NAME_LONG = "(' ERR??? - ',a,' longer than ',i0,' characters: ',a)";
inline constexpr std::string_view ERR_ROOT_LONG =
    "(' ERR??? - ',a,' too long: the file names would not fit in ',i0,' characters: ',a)";
// A value its fixed field did not hold, met on its way to a file (field_watch.cpp): the value,
// its edit descriptor, the line and the file, then what became of the file.
inline constexpr std::string_view ERR_FIELD_TOO_NARROW =
    "(' ERR??? - The value ',a,' is too wide for its field ',a,' in line ',i0,' of ',a)";
inline constexpr std::string_view ERR_FIELD_NOT_FINITE =
    "(' ERR??? - The value ',a,' is not a finite number, in its field ',a,' in line ',i0,' of ',a)";
inline constexpr std::string_view LOST_FILE_KEPT = "('          ',a,' is left as it was')";
inline constexpr std::string_view LOST_FILE_IN_PLACE = "('          ',a,' is written where it stands and holds it as written')";
// A file written where it stands a whole step at a time (WholeStep), after the step that
// lost a value was left out: where the file ends now.
inline constexpr std::string_view ENDS_AT_STEP = "('          ',a,' ends at step ',i0,', the last whole step written')";
inline constexpr std::string_view ENDS_BEFORE_STEPS = "('          ',a,' holds no step: none was written whole')";
// The same for a table held back from the console (ScreenTable): its name in the message,
// then what became of it.
inline constexpr std::string_view SCREEN_TABLE = "the table for the screen";
inline constexpr std::string_view LOST_SCREEN_TABLE = "('          nothing of it is shown')";
inline constexpr std::string_view UNIT_IN_USE = "(' ERR??? - Unit',I3,' is in use: ',A,' is not opened')";

// Faults of the caller, refused where they are met.
inline constexpr std::string_view ERR_WRAPANG = "('ERR??? - WRAPANG: angle cannot be wrapped into the range')";
inline constexpr std::string_view LOGIC_NORM = "(' LOGIC ERROR in subroutine NORM : determinant=0')";
inline constexpr std::string_view ERR_GAUSS_ELIM = "('ERROR in GAUSS_ELIM: singular matrix')";
inline constexpr std::string_view ERR_SMOOTHW_WINDOW = "('ERR??? - SMOOTHW: a window of more than',i8,' points is refused')";
inline constexpr std::string_view ERR_LSPOLYFIT = "('ERROR in LSPolyFit : ifit=',i5)";
inline constexpr core::ErrorText OPNAUX_INIT{"LOGIC ERROR - invalid INIT in OPNAUX"};  // a STOPRUN text

// Script variables and loops: plain texts that go into the pass's error text.
inline constexpr std::string_view SCRIPT_VARIABLE_SCRATCH = "Error opening text scratch file";
inline constexpr std::string_view SCRIPT_VARIABLE_EMPTY = "Error - empty set of script variable delimiters: {}";
inline constexpr std::string_view SCRIPT_VARIABLE_UNCLOSED = "Error - missing script variable delimiter }";
inline constexpr core::ErrorText SCRIPT_VARIABLE_BLANK{"ERROR blank script variable"};
inline constexpr std::string_view SCRIPT_VARIABLE_UNDEFINED = "Undefined script variable: ";  // then the name
inline constexpr std::string_view WRN_ROOT_LONG =
    "(' WRN??? - ROOT not set: the root of the file is longer than',i3,' characters: ',a)";
inline constexpr std::string_view ERR_SCRIPT_VARIABLES = "('Limit of ',i5,' script variables exceeded')";
inline constexpr core::ErrorText SCRIPT_ASSIGNMENT{"ERROR in script variable assignment:"};  // then the line
inline constexpr core::ErrorText SCRIPT_LOOP_SCRATCH{"ERROR - Error opening text scratch file(s)"};
inline constexpr core::ErrorText SCRIPT_LOOP{"ERROR parsing script variable loop"};  // then " for variable "
inline constexpr std::string_view SCRIPT_LOOP_NO_VALUES = "no values found";
inline constexpr std::string_view SCRIPT_LOOP_NO_IN = "token IN not found";
inline constexpr std::string_view SCRIPT_LOOP_NO_DO = "token DO not found";
inline constexpr core::ErrorText SCRIPT_LOOP_NO_DONE{"ERROR parsing script variable loop : token DONE not found"};
inline constexpr core::ErrorText SCRIPT_LOOP_EOF{
    "ERROR parsing script variable loop:  EOF while parsing variable name"};
inline constexpr core::ErrorText SCRIPT_LOOP_NULL_NAME{
    "ERROR parsing script variable loop:  variable name cannot be null string"};
inline constexpr core::ErrorText SCRIPT_LOOP_BLANK_NAME{
    "ERROR parsing script variable loop:  variable name cannot be blank string"};
inline constexpr core::ErrorText SCRIPT_LOOP_SEPARATOR{"ERROR parsing script variable "};  // then the token
inline constexpr std::string_view SCRIPT_LOOP_SEPARATOR_END = " misplaced separator |";
inline constexpr core::ErrorText SCRIPT_LOOP_SEQ{"ERROR parsing SEQ specifier in script DO loop"};
inline constexpr std::string_view ERR_QUANTITY_SPECIFIER = "(' ERROR - Invalid quantity specifier: ',a)";

// String lists, node points and text codes.
inline constexpr core::ErrorText STRLIST_SIZE{"ERROR: Illegal size value in initStringList"};
inline constexpr core::ErrorText STRLIST_NO_INIT{
    "ERROR: addStringList() called without prior call to initStringList()"};
inline constexpr core::ErrorText STRLIST_INDEX{"ERROR: invalid entry index in delStringList"};
inline constexpr core::ErrorText NODEPT_NONE_READ{" ERROR - no node points successfully read"};
inline constexpr std::string_view ERR_STR2IC_SHORT =
    "(' ERR??? - STR2IC: the code array holds ',i0,' values, ',i0,' are needed')";

// Numerical routines.
inline constexpr std::string_view ERR_AUTOCOVARIANCE = "(1x,'ERROR - Invalid argument to AutoCovariance')";
inline constexpr std::string_view LOGIC_GAUSS_PDF = "(1x,'LOGIC ERROR in getGaussPDFka : invalid Pa')";
inline constexpr std::string_view GAMMA_RANGE = "Logic Error - Gamma function out of range";  // a STOPRUN text
inline constexpr std::string_view WARN_EULER_NORM = "WARNING: Norm of Euler parameter = zero";  // list-directed
inline constexpr std::string_view GIMBAL_LOCK = "WARNING: GIMBAL LOCK CONDITION -- W NOT UPDATED";  // a text
inline constexpr std::string_view WARN_CLOSING_QUOTE = " WARNING - missing closing quote";
inline constexpr std::string_view FILE_OPEN_ABORT = "File Open Error - Execution Aborting";  // a STOPRUN text

inline constexpr core::ErrorText LOGIC_TIME_DATA_FILTER{"LOGIC error in TimeDataFilter"};  // STOPRUN texts
inline constexpr core::ErrorText LOGIC_SETKUSE{"LOGIC error in SETKUSE"};
inline constexpr core::ErrorText LOGIC_GETKUSE{"LOGIC error in GETKUSE"};
inline constexpr std::string_view VINPUT_MAXVAL = " VINPUT error - MAXVAL exceeded";
inline constexpr std::string_view ERR_INDXPN_ARGUMENT = "('Argument error in INDXPN')";

inline constexpr std::string_view ERR_FOURTR_LENGTH = "('ERR??? - FOURTR: the record has no length ((N-1)*DT <= 0)')";
inline constexpr std::string_view WARN_CSPACE_CONVERGE = "('WARNING in CSPACE : iteration failed to converge')";
inline constexpr std::string_view WARN_TSPACE_RATIO = "('WARNING in TSPACE : invalid length ratio - using equal spacing')";
inline constexpr std::string_view WARN_TSPACE_CONVERGE = "('WARNING in TSPACE : iteration failed to converge')";

// The end of a run by a failure that no routine reported itself.
inline constexpr std::string_view ERR_NO_MEMORY = "(' ERR??? - Not enough memory - Execution Aborting')";
inline constexpr std::string_view ERR_INTERNAL = "(' ERR??? - Internal error (',a,') - Execution Aborting')";

}  // namespace zeview::core::msg
