// messages.hpp: the console messages of the hull routines, as formats for core::write.
#pragma once
#ifndef ZEVIEW_SEES_HULL
#error "messages.hpp belongs to zeview_hull, which this library does not link"
#endif

#include <string_view>

namespace zeview::hull::msg {

inline constexpr std::string_view WARN_MAXWP0 =
    "(' WARNING -',I5,' waterline segments were found while MAXWP0=',I5/"
    "' Ship geometry in trajectory plots will be incomplete')";

// Body-cut export.
inline constexpr std::string_view WRN430 = "(1X,A,G12.4)";
inline constexpr std::string_view WRN430_TEXT = "WRN430 - No points found for body cut at X =";
inline constexpr std::string_view WRN243_TEXT = "WRN243 - Too many points for body cut at X =";
inline constexpr std::string_view CUT_COUNT = "(2I5)";
inline constexpr std::string_view CUT_POINT = "(3F10.5)";

}  // namespace zeview::hull::msg
