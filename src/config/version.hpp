// version.hpp: the program's version line and the table of its dimensioning limits.
#pragma once
#ifndef ZEVIEW_SEES_CONFIG
#error "version.hpp belongs to zeview_config, which this library does not link"
#endif

#include <string_view>

namespace zeview::config {

// Writes `title` (with one leading blank) when it is not blank, then twenty blanks and
// VERSION_TEXT, on `unit`.
void PRTVERSION(int unit, std::string_view title);

// The "Program dimensions ..." table of dims.hpp on `unit`: with `detail` above 0 the
// section headings and every second description line, else the short form.
void PRTDIMS(int unit, int detail);

// Defaults of two parameters: A <= 0 gives 0.75; B <= 0 gives 0.2 for kind 2, else 10.0.
void DEFPRM2(int kind, float& a, float& b);

}  // namespace zeview::config
