// scale_factors.cpp: SetOutputScaleFactors, the factors from stored non-dimensional values
// to the output units of GRAVOUT, RHOOUT, LENOUT and ANGOUT.
#include <cmath>

#include "plotstate/plots.hpp"
#include "plots/top.hpp"

namespace zeview::plots {

void SetOutputScaleFactors(float g, float rho, float len, float ang, bool impulsive_file, bool irf_file) {
    OutputScaleFactors& f = output_scale_factors();
    f.time_scale = std::sqrt(len / g);
    auto& q = f.qnt_scale;  // q[kind - 1][slot - 1]
    if (impulsive_file) {
        for (int slot = 0; slot < 6; ++slot) {
            q[5][slot] = 1.0F;
            q[6][slot] = 1.0F;
        }
        return;
    }
    if (irf_file) return;
    const float vel = std::sqrt(len * g);
    const float angvel = ang * std::sqrt(g / len);
    const float force = rho * g * len * len * len;
    const float moment = force * len;
    q[0] = {len, len, len, ang, ang, ang, q[0][6], q[0][7]};
    q[1] = {vel, vel, vel, angvel, angvel, angvel, q[1][6], q[1][7]};
    q[2] = {vel, ang, ang, 1.0F, 1.0F, 1.0F, q[2][6], q[2][7]};
    const float angacc = g * ang / len;
    q[3] = {g, g, g, angacc, angacc, angacc, q[3][6], q[3][7]};
    q[4] = {force, force, force, moment, moment, moment, q[4][6], q[4][7]};
    q[7][0] = len;
    q[7][1] = vel;
    q[7][2] = g;
    q[7][3] = len;
}

}  // namespace zeview::plots
