// messages.hpp: the fixed texts of the seaway's data.
#pragma once
#ifndef ZEVIEW_SEES_SEAWAY_DATA
#error "messages.hpp belongs to zeview_seaway_data, which this library does not link"
#endif

#include <string_view>

#include "core/error_text.hpp"

namespace zeview::seaway::msg {

// A failed allocation of the wave arrays, written list-directed with the status between.
inline constexpr core::ErrorText ALLOC_ERROR{"ERROR (stat="};
inline constexpr std::string_view ALLOCATING = " allocating wave arrays";
inline constexpr std::string_view REALLOCATING = " re-allocating wave arrays";

}  // namespace zeview::seaway::msg
