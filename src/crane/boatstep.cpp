// boatstep.cpp: BOATSTEP and BOATSTEP_SIMPLE, a boat's forward speed and heading advanced
// over one step from its rudder angle and throttle (forward Euler in speed; the heading
// takes the new speed). A positive rudder angle turns toward decreasing heading.
#include <cmath>

#include "crane/crane.hpp"
#include "crane/crane_internal.hpp"

namespace zeview::crane {

namespace {

constexpr float HALF_PI = 1.5707963f;

// The boat of BOATSTEP in the units of the ship data. Top speeds 20 and 5 knots; the
// resistance law gives full throttle ahead a steady speed V1 and astern -V2.
struct BoatConstants {
    float m = 0, mh = 0, a1 = 0, b1 = 0, a2 = 0, b2 = 0, c2 = 0, cpsi = 0;
};

BoatConstants boat_constants(int unitcode, float rho, float g, float L) {
    BoatConstants k;
    if (unitcode == 0) {
        k = {7.1747786e-07f, 3.5873893e-07f, 1.0135135e-06f, 1.0221304e-05f,
             1.6216216e-05f, 0.00065416348f, 2.027027e-06f, -15432754.0f};
        return k;
    }
    if (unitcode != 1 && unitcode != 2) return k;
    const float r = 1.0f / std::sqrt(g * L);
    k.m = (unitcode == 1 ? 91.4239f : 1333.0f) / (L * L * L * rho);
    k.mh = k.m / 2.0f;
    const float v1 = (unitcode == 1 ? 33.76f : 10.28f) * r;
    const float v2 = (unitcode == 1 ? 8.44f : 2.57f) * r;
    k.a1 = k.mh / (4.0f * v1 * v1);
    k.b1 = 3.0f * k.mh / (4.0f * v1 * v1 * v1);
    k.a2 = k.mh / (4.0f * v2 * v2);
    k.b2 = 3.0f * k.mh / (4.0f * v2 * v2 * v2);
    k.c2 = k.mh / (2.0f * v1 * v1);
    k.cpsi = -HALF_PI * std::sqrt(L / g) / k.mh;
    return k;
}

}  // namespace

void BOATSTEP(float& u, float& psi, std::span<const float> command, std::span<float> output,
              std::span<const float> limits, float dt, float rho, float g, float L, int unitcode) {
    need(command, 2, "BOATSTEP"); need(output, 2, "BOATSTEP"); need(limits, 2, "BOATSTEP");
    const BoatConstants k = boat_constants(unitcode, rho, g, L);
    output[0] = command[0];
    output[1] = command[1];
    // Other unit codes have no boat (a mass of zero): speed and heading stay.
    if (k.m == 0.0f) return;
    const float delta = command[0];
    const float tau = command[1] / limits[1];
    const float T = k.mh * tau * std::fabs(tau);
    const float R = u > 0.0f ? k.b1 * u * u * u + k.a1 * u * u : k.b2 * u * u * u - k.a2 * u * u;
    u = u + dt * (T * std::cos(delta) - R) / k.m;
    psi = psi + dt * k.cpsi * (T + k.c2 * u * u) * std::sin(delta);
}

void BOATSTEP_SIMPLE(float m, float& u, float& psi, std::span<const float> command, std::span<float> output,
                     std::span<const float> limits, float dt) {
    need(command, 2, "BOATSTEP_SIMPLE"); need(output, 2, "BOATSTEP_SIMPLE"); need(limits, 2, "BOATSTEP_SIMPLE");
    output[0] = command[0];
    output[1] = command[1];
    const float tau = command[1] / limits[1];
    const float T = (m / 5.0f) * tau * std::fabs(tau);
    const float D = 5.0f * m * u * std::fabs(u);
    u = u + dt * (T - D) / m;
    psi = psi + dt * (T + 0.5f * m * u * u) * std::sin(command[0]) * (-HALF_PI / m);
}

}  // namespace zeview::crane
