// host_internal.hpp: the clock-free halves of the host routines, so that a given date or
// elapsed time can be formatted. Not for use outside src/core and its tests.
#pragma once

#include <string>
#include <string_view>

namespace zeview::core::detail {

// The date stamp of a given calendar date and time of day.
std::string datestamp_of(int year, int month, int day, int hour, int minute, int second,
                         int millisecond);
// Seconds since midnight of a time of day to hundredths.
float wall_seconds_of(int hour, int minute, int second, int hundredths);
// The clock line of PRTCLOCK for a CPU time t read elsewhere.
void prtclock_at(std::string_view label, float t0, float t, int unit);

}  // namespace zeview::core::detail
