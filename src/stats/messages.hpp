// messages.hpp: every console message of the case matching and the ensemble statistics,
// with the formats they are written in (those of the record list: records/messages.hpp).
#pragma once

#include <string_view>

namespace zeview::stats::msg {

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
