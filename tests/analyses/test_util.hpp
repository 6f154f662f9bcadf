// test_util.hpp: what the analyses tests share: degrees to radians, and the ship length and
// gravity of the runs they write.
#pragma once

#include <numbers>

namespace zeview::analyses::test_run {

inline constexpr double DEG = std::numbers::pi / 180.0;
inline constexpr double L = 100.0, G = 9.81;

}  // namespace zeview::analyses::test_run
