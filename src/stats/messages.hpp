// messages.hpp: every console message of the record list, the case matching and the
// ensemble statistics, with the formats they are written in.
#pragma once
#ifndef ZEVIEW_SEES_RECORDS
#error "messages.hpp belongs to zeview_records, which this library does not link"
#endif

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

// Verdicts of the case matching, written as (1x,a).
inline constexpr std::string_view VERDICT = "(1x,a)";
inline constexpr std::string_view CASE_IDENTICAL = "Case seems to be identical to previous case - resetting ensemble data";
inline constexpr std::string_view CASE_NEW_REALIZATION =
    "Case seems to be new realization of previous case(s) - adding to ensemble data";
inline constexpr std::string_view CASE_NO_MATCH = "Case does not match previous case(s) - resetting ensemble data";
inline constexpr std::string_view CASE_ASSUMED_REALIZATION =
    "Case assumed to be new realization of previous case(s) - adding to ensemble data";
inline constexpr std::string_view CASE_CANNOT_MATCH = "Case cannot be matched previous case(s) - resetting ensemble data";

}  // namespace zeview::stats::msg
