// rigid_motion.hpp: a generated run whose records hold one rigid-body motion whole: the
// position and the Euler angles as sinusoids, the velocity their derivative in earth axes,
// the acceleration in ship axes, and the rotation rates as body rates with their derivative.
// The body rates come from the rotation matrix itself, w = vee(R^T R'), R' differenced in
// double precision, so that they check the program's own Euler-rate formulas.
#pragma once

#include <array>
#include <cmath>
#include <span>

#include "outfile/fixture_gen.hpp"

namespace zeview::testing {

namespace rigid {

constexpr double kDeg = 57.29577951308232;
using M3 = std::array<std::array<double, 3>, 3>;  // [row][column]
using D3 = std::array<double, 3>;

// The motion at t, derivative `order` (0 to 2): surge, sway, heave in metres, roll, pitch,
// yaw in degrees; the ship runs at 5 m/s with its centre of gravity 1 m up.
inline double motion(int c, int order, double t) {
    struct Sine {
        double amp, w, phase;
    };
    constexpr std::array<Sine, 6> s{{{0.6, 0.8, 0.2}, {0.9, 0.6, 1.1}, {0.7, 0.9, 0.4},
                                     {9.0, 0.7, 0.0}, {4.0, 0.9, 0.5}, {6.0, 0.5, 1.0}}};
    const Sine& k = s[static_cast<std::size_t>(c - 1)];
    const double a = k.w * t + k.phase;
    double v = order == 0 ? k.amp * std::sin(a) : order == 1 ? k.amp * k.w * std::cos(a) : -k.amp * k.w * k.w * std::sin(a);
    if (c == 1 && order == 0) v += 5.0 * t;
    if (c == 1 && order == 1) v += 5.0;
    if (c == 3 && order == 0) v += 1.0;
    return v;
}

// Body to earth: R = Rz(psi) Ry(theta) Rx(phi), angles in radians.
inline M3 body_to_earth(double f, double th, double ps) {
    const double cf = std::cos(f), sf = std::sin(f), ct = std::cos(th), st = std::sin(th), cp = std::cos(ps),
                 sp = std::sin(ps);
    return {{{ct * cp, sf * st * cp - cf * sp, cf * st * cp + sf * sp},
             {ct * sp, cf * cp + sf * st * sp, cf * st * sp - sf * cp},
             {-st, sf * ct, cf * ct}}};
}

inline M3 attitude(double t) {
    return body_to_earth(motion(4, 0, t) / kDeg, motion(5, 0, t) / kDeg, motion(6, 0, t) / kDeg);
}

// R^T x.
inline D3 to_ship(const M3& r, const D3& x) {
    D3 y{};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) y[i] += r[k][i] * x[k];
    return y;
}

// Body rates in rad/s: the skew matrix R^T R' read off.
inline D3 body_rates(double t) {
    constexpr double h = 1e-5;
    const M3 r = attitude(t), a = attitude(t + h), b = attitude(t - h);
    M3 s{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) s[i][j] += r[k][i] * (a[k][j] - b[k][j]) / (2.0 * h);
    return {0.5 * (s[2][1] - s[1][2]), 0.5 * (s[0][2] - s[2][0]), 0.5 * (s[1][0] - s[0][1])};
}

inline D3 body_rates_derivative(double t) {
    constexpr double h = 1e-3;
    const D3 a = body_rates(t + h), b = body_rates(t - h);
    return {(a[0] - b[0]) / (2.0 * h), (a[1] - b[1]) / (2.0 * h), (a[2] - b[2]) / (2.0 * h)};
}

}  // namespace rigid

// Component c of P, V or A at t as a record holds it (metres, seconds, degrees); the loads
// of the default plan.
inline double rigid_value(std::span<const WaveComponent>, Qty q, int ship, int b, int c, double t) {
    using namespace rigid;
    if (q == Qty::P) return motion(c, 0, t);
    if (q == Qty::V) return c <= 3 ? motion(c, 1, t) : body_rates(t)[static_cast<std::size_t>(c - 4)] * kDeg;
    if (q == Qty::A) {
        if (c > 3) return body_rates_derivative(t)[static_cast<std::size_t>(c - 4)] * kDeg;
        return to_ship(attitude(t), {motion(1, 2, t), motion(2, 2, t), motion(3, 2, t)})[static_cast<std::size_t>(c - 1)];
    }
    return analytic(q, ship, b, c, t);
}

// A calm-water run at 5 m/s of STEPS steps of 0.05 s in that motion.
inline OutPlan rigid_plan(int steps) {
    OutPlan s;
    s.nstep = steps;
    s.dth = 0.05F;
    s.values = rigid_value;
    return s;
}

}  // namespace zeview::testing
