// kg3d_scene.hpp: the 3-D test scenes of kg3d_driver, in a 500 x 400 window; kg3d_check.py
// holds the same numbers and computes what the dump must show on its own.
#pragma once

#include <array>

namespace zeview::testing::kg3d_scene {

struct View {
    std::array<float, 3> centre;
    float r, a, e, f;  // distance, azimuth, elevation, field angle (degrees); perspective
};

// Looking along -x from (10, 0, 0): screen right is +y, up is +z.
inline constexpr View kSquaresView{{0.0F, 0.0F, 0.0F}, 10.0F, 0.0F, 0.0F, 20.0F};
// The near red square (x = 1) and the far green one (x = -1): y from, y to, z from, z to.
inline constexpr float kNearX = 1.0F;
inline constexpr std::array<float, 4> kNear{-1.5F, 0.5F, -1.0F, 1.0F};
inline constexpr float kFarX = -1.0F;
inline constexpr std::array<float, 4> kFar{-0.5F, 1.5F, -0.5F, 1.5F};

// A unit sphere about the origin seen from 4 units away, in yellow.
inline constexpr View kSphereView{{0.0F, 0.0F, 0.0F}, 4.0F, 30.0F, 20.0F, 20.0F};
inline constexpr float kRadius = 1.0F;
inline constexpr int kSpherePen = 5;

}  // namespace zeview::testing::kg3d_scene
