// scale_factors.cpp: SetOutputScaleFactors, the factors from stored non-dimensional values
// to the output units of GRAVOUT, RHOOUT, LENOUT and ANGOUT.
#include <cmath>
#include <string>
#include <utility>

#include "plotstate/plots.hpp"
#include "plots/top.hpp"

namespace zeview::plots {

namespace {

// The factors the four output units make, each with the name a refusal gives it.
struct DerivedScales {
    float time, vel, angvel, angacc, force, moment;
};
DerivedScales derived_scales(float g, float rho, float len, float ang) {
    DerivedScales d{};
    d.time = std::sqrt(len / g);
    d.vel = std::sqrt(len * g);
    d.angvel = ang * std::sqrt(g / len);
    d.angacc = g * ang / len;
    d.force = rho * g * len * len * len;
    d.moment = d.force * len;
    return d;
}

}  // namespace

std::string OutputScaleRefusal(float g, float rho, float len, float ang) {
    const DerivedScales d = derived_scales(g, rho, len, ang);
    const std::pair<const char*, float> all[] = {
        {"GRAVOUT", g}, {"RHOOUT", rho}, {"LENOUT", len}, {"ANGOUT", ang},
        {"the time scale sqrt(LENOUT/GRAVOUT)", d.time},
        {"the velocity scale sqrt(LENOUT*GRAVOUT)", d.vel},
        {"the angular velocity scale ANGOUT*sqrt(GRAVOUT/LENOUT)", d.angvel},
        {"the angular acceleration scale ANGOUT*GRAVOUT/LENOUT", d.angacc},
        {"the force scale RHOOUT*GRAVOUT*LENOUT**3", d.force},
        {"the moment scale RHOOUT*GRAVOUT*LENOUT**4", d.moment},
    };
    // A scale that overflows is left to the tables: each refuses a value it cannot hold as it
    // writes. One that vanishes would write zeros for numbers that are not, which no table can
    // tell; so would a variance, which holds a scale squared.
    for (const auto& [name, v] : all) {
        if (std::isnormal(v) || std::isinf(v)) continue;
        return std::string(name) + (v < 0.0F ? " is negative" : " is below the smallest single-precision number");
    }
    for (const auto& [name, v] : all) {
        if (!std::isnormal(v * v) && !std::isinf(v * v))
            return std::string(name) + " squared (a variance) is below the smallest single-precision number";
    }
    return {};
}

void SetOutputScaleFactors(float g, float rho, float len, float ang, bool impulsive_file, bool irf_file) {
    OutputScaleFactors& f = output_scale_factors();
    const DerivedScales d = derived_scales(g, rho, len, ang);
    f.time_scale = d.time;
    auto& q = f.qnt_scale;  // q[kind - 1][slot - 1]
    if (impulsive_file) {
        for (int slot = 0; slot < 6; ++slot) {
            q[5][slot] = 1.0F;
            q[6][slot] = 1.0F;
        }
        return;
    }
    if (irf_file) return;
    const float vel = d.vel, angvel = d.angvel, force = d.force, moment = d.moment;
    q[0] = {len, len, len, ang, ang, ang, q[0][6], q[0][7]};
    q[1] = {vel, vel, vel, angvel, angvel, angvel, q[1][6], q[1][7]};
    q[2] = {vel, ang, ang, 1.0F, 1.0F, 1.0F, q[2][6], q[2][7]};
    const float angacc = d.angacc;
    q[3] = {g, g, g, angacc, angacc, angacc, q[3][6], q[3][7]};
    q[4] = {force, force, force, moment, moment, moment, q[4][6], q[4][7]};
    q[7][0] = len;
    q[7][1] = vel;
    q[7][2] = g;
    q[7][3] = len;
}

}  // namespace zeview::plots
