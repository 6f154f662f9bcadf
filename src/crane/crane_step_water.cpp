// crane_step_water.cpp: the water's load on a hanging boat at each stage, and the boat's
// sub-step in parts short enough for the water, halved again where the load's law breaks.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <span>

#include "crane/crane_internal.hpp"
#include "crane/crane_step.hpp"

namespace zeview::crane {
namespace {

// A part across a break of the water's load halved at most this many times.
constexpr int WATER_HALVINGS = 6;

// Whether the stages met two laws of one kind: the load's slope breaks between them.
bool mixed_laws(unsigned laws) {
    return std::popcount(laws & WATER_LAWS) > 1 || std::popcount(laws & (HULL_UNDER | HULL_NOT_UNDER)) > 1 ||
           std::popcount(laws & (CABLE_TAUT | CABLE_SLACK)) > 1;
}

}  // namespace

// The water's load on the hanging boat at the stage's pose and instant.
void CraneStep::stage_water(std::span<const float> y) {
    const auto& o = d.crane_origin;  // the integration's places are from it
    const Vec3 X{static_cast<float>(static_cast<double>(y[3]) * Lb + o[0] + stage_ship_x),
                 static_cast<float>(static_cast<double>(y[4] * Lb) + o[1]),
                 static_cast<float>(static_cast<double>(y[5] * Lb) + o[2])};
    const Vec3 a = six ? vec3(y, 9) : ang;
    const float tau = static_cast<float>(static_cast<double>(t) - static_cast<double>(stage_back));
    const std::array<float, 6> F = HangingBoatLoad(d, X, a, y[0] * sL + U, tau, k, sea);
    load_laws |= 1U << HangingBoatWaterLaw(F, M);
    load_laws |= BoatHullUnder(d, X, a) ? HULL_UNDER : HULL_NOT_UNDER;
    for (std::size_t i = 0; i < 3; ++i) {
        fext[i] = F[i] / M;
        fext[3 + i] = F[3 + i] / (M * Lb);
    }
}

// The parts of a hanging boat's sub-step: each short enough for the stiffest the water can
// be (Runge-Kutta's error grows fast beyond a radian a part).
void CraneStep::plan_water() {
    water_parts = 1;
    if (!boat_water || hold) return;
    const float w2 = HangingBoatWaterStiffness(d, jmin * M * Lb * Lb) * Lb;  // scaled
    const float parts = std::ceil(std::sqrt(w2) * dts / WATER_RADIANS_A_PART);
    if (parts > 1.0f) water_parts = static_cast<int>(std::min(parts, static_cast<float>(MAXISTP)));
}

// A hanging boat's sub-step in its parts, each done again in halves where its stages met
// two laws of one kind: the load's slope breaks where the hull crosses the surface or goes
// wholly under, where the water's share reaches its cap and where an elastic cable goes
// slack, and a Runge-Kutta step across such a break gains energy that no physics gives.
void CraneStep::water_substep(bool last) {
    const float whole = dt, end_back = sub_back;
    const float len = whole / static_cast<float>(water_parts);
    for (int p = 0; p < water_parts; ++p)
        water_part(end_back + static_cast<float>(water_parts - 1 - p) * len, len, 0, last && p + 1 == water_parts);
    set_part(end_back, whole);
}

// One part, ending `back` before t and `len` long; its stages take the ship on from its start.
void CraneStep::water_part(float back, float len, int depth, bool last) {
    const std::array<double, 12> start = st.y;
    const bool slack = st.slack;
    set_part(back, len);
    at_substep_start();
    load_laws = 0;
    runge_kutta();
    if (mixed_laws(load_laws) && depth < WATER_HALVINGS) {
        st.y = start;
        st.slack = slack;
        went_slack = false;
        water_part(back + 0.5f * len, 0.5f * len, depth + 1, false);
        water_part(back, 0.5f * len, depth + 1, last);
        return;
    }
    if (!elastic) slack_cable(last);
}

}  // namespace zeview::crane
