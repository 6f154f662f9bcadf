// analyses_internal.hpp: what the analyses' own sources share (not for their callers).
#pragma once
#ifndef ZEVIEW_SEES_ANALYSES
#error "analyses_internal.hpp belongs to zeview_analyses, which this library does not link"
#endif

#include <string_view>

#include "core/fio.hpp"

namespace zeview::analyses {

inline constexpr float DEGREES = 57.295776F;  // degrees per radian
inline constexpr float TWO_PI = 6.2831855F;

// One console line of a dialogue or report, after the leading blank. Each text as it came: a
// literal stays the program's own text (an error message is known by its words), a composed
// one does not.
template <class T>
void line(const T& text) { core::write(6, "(1x,a)", text); }
// The one-blank line the reports leave between their parts.
inline void blank() { core::write_line(6, " "); }

}  // namespace zeview::analyses
