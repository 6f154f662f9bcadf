// options_scale.cpp: NDIMOPTIONS and TRNOPTIONS, the option lengths, angles and
// frequencies made non-dimensional and the thrust points moved to ship axes.
#include <array>
#include <cmath>

#include "modules/options.hpp"

namespace zeview::modules {
namespace {

// OPTIONS_TRNPOINT: p becomes R (p + s1) + s2.
void OPTIONS_TRNPOINT(std::array<float, 3>& p, const std::array<float, 3>& s1,
                      const std::array<std::array<float, 3>, 3>& r, const std::array<float, 3>& s2) {
    std::array<float, 3> q{};
    for (int i = 0; i < 3; ++i) q[i] = p[i] + s1[i];
    for (int i = 0; i < 3; ++i) p[i] = r[0][i] * q[0] + r[1][i] * q[1] + r[2][i] * q[2] + s2[i];
}

}  // namespace

// Scales: lengths by L, areas by L**2, angles in degrees by angfac (degrees per radian),
// frequencies multiplied by the time scale sqrt(L/g).
void NDIMOPTIONS(int first, float rho, float grav, float len, float angscale, float angfac) {
    NDIMMODULE_HOOK(first, rho, grav, len, angscale, angfac, "OPTIONS");
    OPTIONS_DATA& d = options_data();
    for (int s = 0; s < config::MAXDYN; ++s) {
        d.WSAREA[s] /= len * len;
        d.DWL[s] /= len;
        d.DWB[s] /= len;
        d.DWT[s] /= len;
        for (float& p : d.PHASEM[s]) p /= angfac;
        d.THEAD[s] /= angfac;
        for (float& x : d.RTHRUST[s]) x /= len;  // whether read or not
    }
    if (!not_given(d.DZSPRNG)) d.DZSPRNG /= len;
    d.XBGRID /= len;
    d.YBGRID /= len;
    d.ZBGRID /= len;
    for (float* c : {&d.XBGRIDC, &d.YBGRIDC, &d.ZBGRIDC})
        if (!not_given(*c)) *c /= len;
    d.ROLL_MAX /= angfac;
    d.ROLL_MIN /= angfac;
    d.PITCH_MAX /= angfac;
    d.PITCH_MIN /= angfac;
    if (!not_given(d.GM)) d.GM /= len;
    if (!not_given(d.MOTION_SHIFT[0]))
        for (float& x : d.MOTION_SHIFT) x /= len;
    const float tscale = std::sqrt(len / grav);
    d.SPEC_FREQ1 *= tscale;
    d.SPEC_FREQ2 *= tscale;
}

void TRNOPTIONS(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2) {
    TRNMODULE_HOOK(s1, r, s2, "OPTIONS");
    OPTIONS_DATA& d = options_data();
    for (int s = 0; s < config::MAXDYN; ++s)
        if (d.IRTHRUST[s] == 1) OPTIONS_TRNPOINT(d.RTHRUST[s], s1[s], r[s], s2[s]);
}

}  // namespace zeview::modules
