// crneq_single.cpp: CRNEQ_STRETCH and CRNEQ_RIGID, the derivatives of one cable with its
// cargo, elastic or inextensible, in 3 and 6 degrees of freedom.
//
//        tip  o----------> x        the cable end p = (x, y, -h) relative to the tip,
//             |\                    h = sqrt(L^2 - x^2 - y^2), L the current length;
//             | \  L                scaled units: length 1 is the loaded cable length,
//           h |  \                  gravity 1 (down), tension per unit cargo weight
//             |   o cargo
#include <algorithm>
#include <array>
#include <cmath>

#include "core/rotations.hpp"
#include "core/vecmat.hpp"
#include "crane/crane.hpp"
#include "crane/crane_internal.hpp"

namespace zeview::crane {

namespace {

float& at(M3& m, int i, int j) { return m[static_cast<std::size_t>(i + 3 * j)]; }
float& at6(std::array<float, 36>& m, int i, int j) { return m[static_cast<std::size_t>(i + 6 * j)]; }

// The cable geometry of a stage.
struct Hang {
    float x, y, xd, yd, L, Ld, h, hd;
};
Hang hang(float x, float y, float xd, float yd, float L, float Ld) {
    const float h = std::sqrt(L * L - x * x - y * y);
    return {x, y, xd, yd, L, Ld, h, (L * Ld - x * xd - y * yd) / h};
}

// Solves m u = f (order 6) in place of f.
void solve6(std::array<float, 36>& m, std::array<float, 6>& f) {
    std::array<int, 6> ipvt{};
    core::LUFACT(6, 6, m, ipvt);
    core::LUSOLV(6, 6, m, ipvt, f);
}

}  // namespace

void CRNEQ_STRETCH(int ndof, std::span<const float> y, std::span<float> dydt, std::span<const float> tip,
                   std::span<const float> payout, float kappa, std::span<const float> damping,
                   std::span<const float> attitude, std::span<const float> rcg, std::span<const float> inertia) {
    if (ndof != 3 && ndof != 6) return;
    const char* who = "CRNEQ_STRETCH";
    need(y, 2 * ndof, who); need(dydt, 2 * ndof, who); need(tip, 9, who); need(payout, 3, who);
    need(damping, 6, who); need(attitude, 6, who); need(rcg, 3, who); need(inertia, 9, who);
    const float e = payout[0], ed = payout[1], edd = payout[2];
    const float s = y[5], sd = y[2];
    const Hang g = hang(y[3], y[4], y[0], y[1], 1.0f + e + s, ed + sd);
    const float ax = tip[6], ay = tip[7], az = tip[8];
    // A cable pulls and never pushes: shorter than its unloaded length it hangs slack, and
    // its whole pull, the stretch damping's with it, is never below zero. The damping is a
    // force along the cable, as its tension is: taken in the stretch's row alone it would be
    // a vertical force that works on the swing, pumping a wide fast swing up.
    const float tau = std::max(1.0f + kappa * kappa * s, 0.0f);
    const float c1 = damping[0], c2 = damping[1];
    const float pull = cable_pull(tau, damping[2], sd);
    const float f1 = -ax - pull * g.x / g.L - c1 * g.xd;
    const float f2 = -ay - pull * g.y / g.L - c2 * g.yd;
    const float f3 = -pull - edd -
                     (g.x * ax + g.y * ay - (1.0f + az) * g.h + g.Ld * g.Ld - g.hd * g.hd - g.xd * g.xd - g.yd * g.yd) /
                         g.L;
    if (ndof == 3) {
        dydt[0] = f1;
        dydt[1] = f2;
        dydt[2] = f3;
        dydt[3] = g.xd;
        dydt[4] = g.yd;
        dydt[5] = sd;
        return;
    }
    // 6 DOF: the cargo a rigid body hung at its attachment point A = tip + p; r is its
    // centre of gravity from A and I its inertia about A (cargo axes). Unknowns
    // u = (x'', y'', s'', Omega'). With p'' = J (x'', y'', s'') + b:
    //   translation, the centre of gravity:  a_tip + p'' + alpha x rho + w x (w x rho) = -tau p / L - e_z,
    //     taken through J^-1 = A1, whose rows give the 3-DOF right-hand sides f1, f2, f3;
    //   rotation about A (the cable force has no moment there):
    //     I Omega' + Omega x I Omega + r x R^T (a_tip + p'') = R^T e_z x r - c4..6 Omega.
    // The stage's own attitude and rates: the rotation goes on through the stages.
    const Attitude att = attitude_of(y.subspan(9, 3), crane_euler_rates().stretch);
    const Vec3 r = vec3(rcg, 0);
    const Vec3 rho = mul(att.R, r);
    const Vec3 om = vec3(y, 6);
    const Vec3 wg = mul(att.R, om);
    const Vec3 c = cross(wg, cross(wg, rho));
    M3 I{};
    for (std::size_t k = 0; k < 9; ++k) I[k] = inertia[k];
    M3 A1 = identity3(), J = identity3();
    at(A1, 2, 0) = g.x / g.L;
    at(A1, 2, 1) = g.y / g.L;
    at(A1, 2, 2) = -g.h / g.L;
    at(J, 2, 0) = g.x / g.h;
    at(J, 2, 1) = g.y / g.h;
    at(J, 2, 2) = -g.L / g.h;
    const float bz = -(edd * g.L + g.Ld * g.Ld - g.xd * g.xd - g.yd * g.yd - g.hd * g.hd) / g.h;
    const M3 m12 = mul(A1, crossm(rho, att.R));
    const M3 m21 = crossm(r, mul(att.RT, J));
    std::array<float, 36> M{};
    for (int i = 0; i < 3; ++i) {
        at6(M, i, i) = 1.0f;
        for (int j = 0; j < 3; ++j) {
            const auto ij = static_cast<std::size_t>(i + 3 * j);
            at6(M, i, j + 3) = -m12[ij];
            at6(M, i + 3, j) = m21[ij];
            at6(M, i + 3, j + 3) = I[ij];
        }
    }
    const Vec3 A1c = mul(A1, c);
    std::array<float, 6> f{f1 - A1c[0], f2 - A1c[1], f3 - A1c[2], 0, 0, 0};
    const Vec3 kb{att.RT[6], att.RT[7], att.RT[8]};  // R^T (0, 0, 1): the upward vertical in cargo axes
    const Vec3 grav = cross(kb, r);
    const Vec3 gyro = cross(om, mul(I, om));
    const Vec3 inertial = cross(r, mul(att.RT, Vec3{ax, ay, az + bz}));
    for (std::size_t i = 0; i < 3; ++i) f[3 + i] = grav[i] - gyro[i] - inertial[i] - damping[3 + i] * om[i];
    solve6(M, f);
    const Vec3 er = mul(att.W, om);
    for (std::size_t i = 0; i < 3; ++i) {
        dydt[i] = f[i];
        dydt[3 + i] = y[i];
        dydt[6 + i] = f[3 + i];
        dydt[9 + i] = er[i];
    }
}

void CRNEQ_RIGID(int ndof, std::span<const float> y, std::span<float> dydt, std::span<const float> tip,
                 std::span<const float> payout, std::span<const float> damping, std::span<const float> rcg,
                 std::span<const float> inertia) {
    if (ndof != 3 && ndof != 6) return;
    const char* who = "CRNEQ_RIGID";
    need(y, 2 * ndof, who); need(dydt, 2 * ndof, who); need(tip, 9, who); need(payout, 3, who);
    need(damping, 6, who); need(rcg, 3, who); need(inertia, 9, who);
    const float e = payout[0], ed = payout[1], edd = payout[2];
    const Hang g = hang(y[3], y[4], y[0], y[1], 1.0f + e, ed);
    const float ax = tip[6], ay = tip[7], az = tip[8];
    const float xh = g.x / g.h, yh = g.y / g.h;
    float f1 = -ax - xh * (1.0f + az) - damping[0] * g.xd;
    float f2 = -ay - yh * (1.0f + az) - damping[1] * g.yd;
    const float f3 = g.hd * g.hd / g.h - (g.L * edd + ed * ed - g.xd * g.xd - g.yd * g.yd) / g.h;
    if (ndof == 3) {
        std::array<float, 9> m{1, 0, -xh, 0, 1, -yh, xh, yh, 1};
        std::array<float, 3> u{f1, f2, f3};
        std::array<int, 3> ipvt{};
        core::LUFACT(3, 3, m, ipvt);
        core::LUSOLV(3, 3, m, ipvt, u);
        dydt[0] = u[0];
        dydt[1] = u[1];
        dydt[2] = u[2];
        dydt[3] = g.xd;
        dydt[4] = g.yd;
        dydt[5] = -g.hd;
        return;
    }
    const Attitude att = attitude_of(y.subspan(9, 3), crane_euler_rates().rigid);
    const Vec3 r = vec3(rcg, 0);
    const Vec3 rho = mul(att.R, r);
    const Vec3 om = vec3(y, 6);
    const Vec3 wg = mul(att.R, om);
    const Vec3 c = cross(wg, cross(wg, rho));
    M3 I{};
    for (std::size_t k = 0; k < 9; ++k) I[k] = inertia[k];
    const M3 Q = crossm(rho, att.R);
    const M3 m21 = mul(att.RT, crossm(rho, identity3()));
    std::array<float, 36> M{};
    at6(M, 0, 0) = 1.0f;
    at6(M, 0, 2) = xh;
    at6(M, 1, 1) = 1.0f;
    at6(M, 1, 2) = yh;
    at6(M, 2, 0) = -xh;
    at6(M, 2, 1) = -yh;
    at6(M, 2, 2) = 1.0f;
    for (int j = 0; j < 3; ++j) {
        const float q1 = Q[static_cast<std::size_t>(0 + 3 * j)], q2 = Q[static_cast<std::size_t>(1 + 3 * j)],
                    q3 = Q[static_cast<std::size_t>(2 + 3 * j)];
        at6(M, 0, j + 3) = -q1 - xh * q3;
        at6(M, 1, j + 3) = -q2 - yh * q3;
        for (int i = 0; i < 3; ++i) {
            at6(M, i + 3, j) = m21[static_cast<std::size_t>(i + 3 * j)];
            at6(M, i + 3, j + 3) = I[static_cast<std::size_t>(i + 3 * j)];
        }
    }
    f1 -= c[0] + xh * c[2];
    f2 -= c[1] + yh * c[2];
    const Vec3 kb{att.RT[6], att.RT[7], att.RT[8]};  // R^T (0, 0, 1)
    const Vec3 t1 = cross(kb, r);
    const Vec3 t2 = cross(om, mul(I, om));
    const Vec3 t3 = mul(att.RT, cross(rho, vec3(tip, 6)));
    std::array<float, 6> f{f1, f2, f3, 0, 0, 0};
    for (std::size_t i = 0; i < 3; ++i) f[3 + i] = t1[i] - t2[i] - t3[i] - damping[3 + i] * om[i];
    solve6(M, f);
    const Vec3 er = mul(att.W, om);
    for (std::size_t i = 0; i < 3; ++i) {
        dydt[i] = f[i];
        dydt[6 + i] = f[3 + i];
        dydt[9 + i] = er[i];
    }
    dydt[3] = g.xd;
    dydt[4] = g.yd;
    dydt[5] = -g.hd;
}

}  // namespace zeview::crane
