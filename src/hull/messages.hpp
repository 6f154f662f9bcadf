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

}  // namespace zeview::hull::msg
