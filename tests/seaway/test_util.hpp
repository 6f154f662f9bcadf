// test_util.hpp: what the seaway tests share: the gravity and the ship length of their runs.
#pragma once

namespace zeview::seaway::test_run {

inline constexpr float G = 9.81F, L = 100.0F;

}  // namespace zeview::seaway::test_run
