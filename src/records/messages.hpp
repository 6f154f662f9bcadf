// messages.hpp: the console messages of the record list, with the formats they are written in.
#pragma once

#include <string_view>

namespace zeview::stats::msg {

// Record selection.
inline constexpr std::string_view INVALID_IREC = "(a,i5,a)";  // with the two texts below
inline constexpr std::string_view INVALID_IREC_TEXT = "LOGIC ERROR - invalid irec=";
inline constexpr std::string_view INVALID_IREC_END = " in SelectRecord()";
inline constexpr std::string_view REALLOCATING = "(2(a,i6))";  // with the two texts below
inline constexpr std::string_view REALLOCATING_TEXT = "Reallocating: alloc_nstep=";
inline constexpr std::string_view REALLOCATING_NSTEP0 = " nstep0=";
inline constexpr std::string_view ERR_REALLOC = "ERROR re-allocating memory - please report this to ZEMA developers";
inline constexpr std::string_view ERR_ALLOC_RECORD =
    "ERROR allocating memory for a record - please report this to ZEMA developers";

}  // namespace zeview::stats::msg
