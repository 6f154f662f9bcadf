// messages.hpp: numbered messages of the core services, as format texts for core::write.
#pragma once

#include <string_view>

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
inline constexpr std::string_view ERR_LINE_LONG = "('ERR??? - Script line longer than',i5,' characters after substitution')";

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

// A function that a later part of the program brings, by its name.
inline constexpr std::string_view NOT_AVAILABLE_YET = "(' ERR??? - ',a,' is not available yet')";

// Faults of the caller, refused where they are met.
inline constexpr std::string_view ERR_WRAPANG = "('ERR??? - WRAPANG: angle cannot be wrapped into the range')";
inline constexpr std::string_view LOGIC_NORM = "(' LOGIC ERROR in subroutine NORM : determinant=0')";
inline constexpr std::string_view ERR_GAUSS_ELIM = "('ERROR in GAUSS_ELIM: singular matrix')";
inline constexpr std::string_view ERR_SMOOTHW_WINDOW = "('ERR??? - SMOOTHW: a window of more than',i8,' points is refused')";
inline constexpr std::string_view ERR_LSPOLYFIT = "('ERROR in LSPolyFit : ifit=',i5)";
inline constexpr std::string_view OPNAUX_INIT = "LOGIC ERROR - invalid INIT in OPNAUX";  // a STOPRUN text

}  // namespace zeview::core::msg
