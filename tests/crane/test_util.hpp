// test_util.hpp: constants the crane tests share.
#pragma once

#include <array>

namespace zeview::crane::testing_support {

inline constexpr double kPi = 3.14159265358979;
inline const std::array<float, 3> kZero3{};
inline const std::array<float, 6> kShipAtRest{};

}  // namespace zeview::crane::testing_support
