// scene.hpp: the test scene of the window tests, in a 640 x 480 window whose workstation
// window is (0, 1, 0, 0.75), so that one NDC unit is 640 pixels. check_scene.py holds the
// same numbers and computes the pixels they cover on its own.
#pragma once

#include <array>

namespace zeview::testing::scene {

inline constexpr float kNdcTop = 0.75F;

// A green pentagon over the lower-left corner of its window (pixels x 192..576, rows
// 192..448 from the top).
inline constexpr std::array<float, 4> kFillWindow{0.0F, 10.0F, 0.0F, 10.0F};
inline constexpr std::array<float, 4> kFillViewport{0.30F, 0.90F, 0.05F, 0.45F};
inline constexpr std::array<float, 5> kFillX{-4.0F, 7.0F, 12.0F, 5.0F, -3.0F};
inline constexpr std::array<float, 5> kFillY{-3.0F, -2.0F, 5.0F, 12.0F, 6.0F};

// A red line through its window from outside to outside (pixels x 352..608, rows 32..160).
inline constexpr std::array<float, 4> kLineWindow{0.0F, 10.0F, 0.0F, 10.0F};
inline constexpr std::array<float, 4> kLineViewport{0.55F, 0.95F, 0.50F, 0.70F};
inline constexpr std::array<float, 2> kLineX{-4.0F, 13.0F};
inline constexpr std::array<float, 2> kLineY{1.0F, 8.5F};

// The blue figure (pixels x 32..288, rows 32..224: the upper-left quadrant).
inline constexpr std::array<float, 4> kFigureViewport{0.05F, 0.45F, 0.40F, 0.70F};

}  // namespace zeview::testing::scene
