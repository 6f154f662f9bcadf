// crane_step_cables.cpp: the cable laws of a stage: an elastic cable's pull on a cargo
// followed by its position, rigid cables that pull and never push, one going slack and
// catching its cargo as it comes taut again.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "crane/crane_internal.hpp"
#include "crane/crane_step.hpp"
#include "crane/messages.hpp"

namespace zeview::crane {

// The elastic cable's cargo followed by its position: the free body with the cable's pull
// (none while the cable is shorter than unloaded) and its damping at the attachment point,
// and a hanging boat's water, as its outside load.
void CraneStep::elastic_by_position(std::span<float> y, std::span<float> kcol) {
    const M3 B = six ? body_to_earth(vec3(y, 9)) : cargo_to_earth();
    const Vec3 rho = mul(B, vec3(attach, 0));
    float tau = 0.0f;
    const Vec3 F = position_pull(y, B, rho, tau);
    const float* c = damp.data();
    const Vec3 m = mul(transpose(B), cross(rho, F));
    std::array<float, 6> load{F[0], F[1], F[2], m[0] - c[3] * y[6], m[1] - c[4] * y[7], m[2] - c[5] * y[8]};
    if (boat_water)
        for (std::size_t i = 0; i < 6; ++i) load[i] += fext[i];
    RigidCables free = rigid_cables();
    free.n = 0;
    free.fext = load;
    multi_rigid_unchecked(free, y, kcol);
    tensions[0] = tau;
    if (boat_water) load_laws |= tau > 0.0f ? CABLE_TAUT : CABLE_SLACK;
}

// The pull of the elastic cable on its cargo followed by its position (per unit mass, with
// its damping), and its tension in weights; B and rho the cargo's attitude and attachment
// point at the stage.
Vec3 CraneStep::position_pull(std::span<const float> y, const M3& B, const Vec3& rho, float& tau,
                              float* along) const {
    const Vec3 w = six ? mul(B, vec3(y, 6)) : Vec3{};
    const Vec3 wr = cross(w, rho);
    Vec3 d{}, dd{};  // from the attachment point up to the tip, and its rate
    for (std::size_t i = 0; i < 3; ++i) {
        d[i] = tips[i] - y[3 + i] - rho[i];
        dd[i] = tips[3 + i] - y[i] - wr[i];
    }
    const float D = norm(d);
    tau = std::max(kappa[0] * kappa[0] * (D - l0[0] - payout[0]), 0.0f);  // per unit weight
    const float* c = damp.data();
    Vec3 F{c[0] * dd[0], c[1] * dd[1], 0.0f};  // the swing damping on the end's motion across
    if (along != nullptr) *along = tau;
    if (D > 0.0f) {
        const Vec3 n{d[0] / D, d[1] / D, d[2] / D};
        const float stretching = n[0] * dd[0] + n[1] * dd[1] + n[2] * dd[2] - payout[1];
        const float pull = cable_pull(tau, c[2], stretching);
        for (std::size_t i = 0; i < 3; ++i) F[i] += pull * n[i];
        if (along != nullptr) *along = pull;
    }
    return F;
}

// The derivative of the rigid cables. A cable pulls and never pushes. One cable whose
// tension would fall below zero goes slack: the cargo then moves under its weight and
// outside loads alone (what the equations give with no cable), and the cable's tension is
// 0. Several cables go slack and are caught each by the same rule (crane_step_rig.cpp).
void CraneStep::rigid_or_slack(const RigidCables& cables, std::span<float> y, std::span<float> kcol) {
    if (ncbl > 1) {
        rig_stage(cables, y, kcol);
        return;
    }
    if (!st.slack) {
        multi_rigid_unchecked(cables, y, kcol);
        if (!(tensions[0] < 0.0f)) return;
        for (std::size_t i = 0; i < 12; ++i) y[i] = static_cast<float>(st.y[i]);  // nothing of the taut cable's mend
        went_slack = true;
    }
    RigidCables loose = cables;
    loose.n = 0;
    multi_rigid_unchecked(loose, y, kcol);
    tensions[0] = 0.0f;
}

// One rigid cable after a sub-step: the integration holds its length through its rate
// only, so at the step's last sub-step the attachment point is put back onto the length (a
// heaving ship would otherwise walk it off by centimetres). A slack cable stays slack while
// the point is nearer the tip than the cable is long; reaching the length it is taut again
// and catches the cargo.
void CraneStep::slack_cable(bool last) {
    if (ncbl != 1 || !(last || st.slack || went_slack)) return;
    std::array<double, 12>& y = st.y;
    const M3 B = six ? body_to_earth(Vec3{static_cast<float>(y[9]), static_cast<float>(y[10]),
                                          static_cast<float>(y[11])})
                     : cargo_to_earth();
    const Vec3 dd = mul(B, vec3(attach, 0));
    std::array<double, 3> span{};
    double D = 0.0;
    for (std::size_t i = 0; i < 3; ++i) {
        span[i] = y[3 + i] + dd[i] - tips[i];
        D += span[i] * span[i];
    }
    D = std::sqrt(D);
    const double Lc = static_cast<double>(l0[0]) + r0[0] + payout[0];
    const bool was_slack = st.slack || went_slack;
    went_slack = false;
    st.slack = was_slack && D < Lc;
    if (st.slack || D <= 0.0) return;
    std::array<double, 3> n{};
    for (std::size_t i = 0; i < 3; ++i) {
        n[i] = span[i] / D;
        y[3 + i] -= (D - Lc) * n[i];
    }
    if (!was_slack) return;
    Vec3 w{};
    if (six) w = mul(B, Vec3{static_cast<float>(y[6]), static_cast<float>(y[7]), static_cast<float>(y[8])});
    const Vec3 wd = cross(w, dd);
    double away = -static_cast<double>(payout[1]);
    for (std::size_t i = 0; i < 3; ++i) away += (y[i] + wd[i] - tips[3 + i]) * n[i];
    if (away > 0.0) catch_cargo();
}

// The catch of a cargo whose attachment point moves away from the tip as the cable comes
// taut: a plastic impulse along the cable, whose size the cargo's mass and inertia decide,
// stops that motion beyond the winch's pay-out. The taut cable's equations mend the
// velocities onto its rate by just that impulse, the change of least kinetic energy.
void CraneStep::catch_cargo() {
    std::array<float, 12> y = single_state(st.y), k{};
    multi_rigid_unchecked(rigid_cables(), y, k);
    for (std::size_t i : {0, 1, 2, 6, 7, 8}) st.y[i] = y[i];
    tensions[0] = std::max(tensions[0], 0.0f);
}

// What the rigid cables' equations take besides the state.
RigidCables CraneStep::rigid_cables() {
    RigidCables cables{static_cast<int>(ncbl),
                             std::span<const float>(tips).first(9 * ncbl),
                             spos,
                             svel,
                             std::span<const float>(attach).first(3 * ncbl),
                             std::span<const float>(r0).first(ncbl),
                             fext,
                             std::span<const float>(l0).first(ncbl),
                             std::span<const float>(payout).first(3 * ncbl),
                             std::span<const float>(damp).first(6 * ncbl),
                             rcg,
                             inertia,
                             std::span<float>(tensions).first(ncbl)};
    cables.shipacc = sacc;
    if (ncbl > 1) cables.loose = st.loose;
    return cables;
}

}  // namespace zeview::crane
