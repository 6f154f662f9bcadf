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

// The end of a run by a failure that no routine reported itself.
inline constexpr std::string_view ERR_NO_MEMORY = "(' ERR??? - Not enough memory - Execution Aborting')";
inline constexpr std::string_view ERR_INTERNAL = "(' ERR??? - Internal error (',a,') - Execution Aborting')";

}  // namespace zeview::core::msg
