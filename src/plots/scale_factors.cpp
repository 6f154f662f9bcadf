// scale_factors.cpp: SetOutputScaleFactors, the factors from stored non-dimensional values
// to the output units of GRAVOUT, RHOOUT, LENOUT and ANGOUT.
#include <cmath>
#include <string>
#include <utility>

#include "plotstate/plots.hpp"
#include "plots/top.hpp"

namespace zeview::plots {

namespace {

// The factors the four output units make, each with the name a refusal gives it; in
// single precision as the table holds them, or in double for the tables that compute in it.
template <class T>
struct DerivedScales {
    T time, vel, angvel, angacc, force, moment;
};
template <class T>
DerivedScales<T> derived_scales(T g, T rho, T len, T ang) {
    DerivedScales<T> d{};
    d.time = std::sqrt(len / g);
    d.vel = std::sqrt(len * g);
    d.angvel = ang * std::sqrt(g / len);
    d.angacc = g * ang / len;
    d.force = rho * g * len * len * len;
    d.moment = d.force * len;
    return d;
}

// Kinds 1 to 5 and 8 of the table, slot by slot, from the four units.
template <class T>
void fill_kinds(std::array<std::array<T, 8>, 8>& q, T g, T rho, T len, T ang) {
    const DerivedScales<T> d = derived_scales(g, rho, len, ang);
    const T vel = d.vel, angvel = d.angvel, angacc = d.angacc, force = d.force, moment = d.moment, one = 1;
    q[0] = {len, len, len, ang, ang, ang, q[0][6], q[0][7]};
    q[1] = {vel, vel, vel, angvel, angvel, angvel, q[1][6], q[1][7]};
    q[2] = {vel, ang, ang, one, one, one, q[2][6], q[2][7]};
    q[3] = {g, g, g, angacc, angacc, angacc, q[3][6], q[3][7]};
    q[4] = {force, force, force, moment, moment, moment, q[4][6], q[4][7]};
    q[7][0] = len;
    q[7][1] = vel;
    q[7][2] = g;
    q[7][3] = len;
}

}  // namespace

std::string OutputScaleRefusal(float g, float rho, float len, float ang) {
    const DerivedScales<float> d = derived_scales(g, rho, len, ang);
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
    // writes. One that vanishes would write zeros for numbers that are not in every table of
    // its kind. A variance is judged by the tables that write one: they compute it in double.
    for (const auto& [name, v] : all) {
        if (std::isnormal(v) || std::isinf(v)) continue;
        return std::string(name) + (v < 0.0F ? " is negative" : " is below the smallest single-precision number");
    }
    return {};
}

void SetOutputScaleFactors(float g, float rho, float len, float ang, bool impulsive_file, bool irf_file) {
    OutputScaleFactors& f = output_scale_factors();
    f.time_scale = derived_scales(g, rho, len, ang).time;
    auto& q = f.qnt_scale;  // q[kind - 1][slot - 1]
    auto& w = f.qnt_wide;
    if (impulsive_file) {
        for (int slot = 0; slot < 6; ++slot) {
            q[5][slot] = w[5][slot] = 1.0F;
            q[6][slot] = w[6][slot] = 1.0F;
        }
        return;
    }
    if (irf_file) return;
    fill_kinds<float>(q, g, rho, len, ang);
    fill_kinds<double>(w, g, rho, len, ang);
}

}  // namespace zeview::plots
