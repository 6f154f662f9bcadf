// boat_water.cpp: the water's load on a boat carried as cargo, from the result of the wet
// panelization of its hull (two force-and-moment vectors in earth axes).
#include <algorithm>

#include "crane/crane.hpp"
#include "crane/crane_internal.hpp"

namespace zeview::crane {

std::array<float, 6> BoatWaterLoad(std::span<const float> wet_result) {
    need(wet_result, 12, "BoatWaterLoad");
    std::array<float, 6> f{};
    for (std::size_t i = 0; i < 6; ++i) f[i] = wet_result[i] + wet_result[6 + i];
    return f;
}

std::array<float, 6> HangingBoatWaterForce(std::span<const float> water, float mcargo) {
    need(water, 6, "HangingBoatWaterForce");
    // The water carries part of the boat's weight, never all of it while it hangs.
    const float ratio = water[2] / mcargo;
    const float kw = ratio > 0.0f ? std::min(ratio, 0.9f) : 0.0f;
    std::array<float, 6> f{};
    for (std::size_t i = 0; i < 6; ++i) f[i] = kw * water[i];
    return f;
}

}  // namespace zeview::crane
