// crnstep.cpp: the stand-alone integration steps of the crane model (one cable with its
// cargo, a cargo on several inextensible cables) and the 3-degree-of-freedom elastic
// cable's derivatives. The steppers share the time step's Runge-Kutta state, so a caller
// that mixes them with DYNA_CRN1 goes on with one integration.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "core/series.hpp"
#include "crane/crane.hpp"
#include "crane/crane_internal.hpp"
#include "crane/messages.hpp"

namespace zeview::crane {
namespace {

// The records from the state after stage 5: translation, and with 6 degrees of freedom
// the attitude (angles, angular velocity and acceleration in earth axes). Returns the
// cargo-to-earth matrix of the new angles (identity with 3 degrees of freedom).
M3 write_back(int ndof, std::span<float> trans, std::span<float> attitude) {
    const CraneStepState& st = crane_step_state();
    const std::array<float, 12> kbar = mean_derivative(st);
    std::array<float, 12> y = single_state(st.y);
    for (std::size_t i = 0; i < 3; ++i) {
        trans[i] = y[3 + i];
        trans[3 + i] = y[i];
        trans[6 + i] = kbar[i];
    }
    if (ndof != 6) return identity3();
    M3 held = identity3(), toearth{}, tobody{};
    core::ROTMWT(tobody, toearth, held, std::span<const float>(y).subspan(9, 3));
    const Vec3 w = mul(toearth, vec3(y, 6)), dw = mul(toearth, vec3(kbar, 6));
    for (std::size_t i = 0; i < 3; ++i) {
        attitude[i] = y[9 + i];
        attitude[3 + i] = w[i];
        attitude[6 + i] = dw[i];
    }
    return toearth;
}

// The state from the caller's records on a first step.
void load(int ndof, std::span<const float> trans, std::span<const float> attitude) {
    CraneStepState& st = crane_step_state();
    for (std::size_t i = 0; i < 3; ++i) {
        st.y[3 + i] = trans[i];
        st.y[i] = trans[3 + i];
    }
    if (ndof != 6) return;
    M3 held = identity3(), toearth{}, tobody{};
    core::ROTMWT(tobody, toearth, held, attitude.first(3));
    const Vec3 wb = mul(tobody, vec3(attitude, 3));
    for (std::size_t i = 0; i < 3; ++i) {
        st.y[9 + i] = attitude[i];
        st.y[6 + i] = wb[i];
    }
}

// One Runge-Kutta step of the shared state; derive(y, k) writes the derivatives at y.
template <class Derive>
void rk4(float dt, Derive derive) {
    CraneStepState& st = crane_step_state();
    for (int stage = 1; stage <= 5; ++stage) {
        core::RK4STEP(stage, static_cast<double>(dt), 12, st.y, st.K, st.y0);
        if (stage == 5) break;
        derive_stage(st, stage, derive);
    }
}

}  // namespace

void CRNSTEP_CABLE(int ndof, std::span<const float> tip, float dt, int first, std::span<float> trans,
                   std::span<const float> payout, float kappa, std::span<const float> damping,
                   std::span<float> attitude, std::span<const float> rcg, std::span<const float> inertia,
                   bool reset) {
    const char* who = "CRNSTEP_CABLE";
    need(tip, 9, who); need(trans, 9, who); need(payout, 3, who); need(damping, 6, who);
    need(rcg, 3, who); need(inertia, 9, who);
    if (ndof == 6) need(attitude, 9, who);
    if (reset) core::write_line(6, msg::NO_RESET);
    if (first == 1) load(ndof, trans, attitude);
    // The attitude record's angles and angular velocity, as the caller gave them.
    std::array<float, 6> att{};
    if (ndof == 6) std::copy_n(attitude.begin(), 6, att.begin());
    rk4(dt, [&](std::span<float> y, std::span<float> k) {
        if (damping[2] < 0.0f) {
            CRNEQ_RIGID(ndof, y, k, tip, payout, damping, rcg, inertia);
        } else {
            CRNEQ_STRETCH(ndof, y, k, tip, payout, kappa, damping, att, rcg, inertia);
        }
    });
    write_back(ndof, trans, attitude);
}

void CRNSTEP_MULTI(int ndof, int n, std::span<const float> tips, std::span<const float> shippos,
                   std::span<const float> shipvel, float dt, int first, std::span<float> trans,
                   std::span<float> attachglobal, std::span<const float> attach, std::span<const float> l0,
                   std::span<const float> payout, std::span<const float> r0, std::span<const float> fext,
                   std::span<const float> /*unused*/, std::span<const float> damping, std::span<float> attitude,
                   std::span<const float> rcg, std::span<const float> inertia, std::span<float> tension, bool reset) {
    n = std::clamp(n, 0, MAXCBL);
    const char* who = "CRNSTEP_MULTI";
    need(trans, 9, who); need(attachglobal, 3 * n, who); need(attach, 3 * n, who);
    if (ndof == 6) need(attitude, 9, who);
    if (reset) core::write_line(6, msg::NO_RESET);
    CraneStepState& st = crane_step_state();
    if (first == 1) load(ndof, trans, attitude);
    rk4(dt, [&](std::span<float> y, std::span<float> k) {
        CRNEQ_MULTI_RIGID(n, y, k, tips, shippos, shipvel, attach, r0, fext, l0, payout, damping, rcg, inertia,
                          tension);
    });
    write_back(ndof, trans, attitude);
    // The attachment points from the new reference point and angles.
    M3 held = identity3(), toearth{}, tobody{};
    const std::array<float, 3> ang{static_cast<float>(st.y[9]), static_cast<float>(st.y[10]),
                                   static_cast<float>(st.y[11])};
    core::ROTMWT(tobody, toearth, held, ang);
    for (std::size_t c = 0; c < static_cast<std::size_t>(n); ++c) {
        const Vec3 d = mul(toearth, vec3(attach, 3 * c));
        for (std::size_t i = 0; i < 3; ++i) attachglobal[3 * c + i] = static_cast<float>(st.y[3 + i]) + d[i];
    }
}

void CRNEQ_ELASTIC3(std::span<const float> y, std::span<float> dydt, std::span<const float> tip,
                    std::span<const float> payout, float kappa, std::span<const float> damping) {
    const char* who = "CRNEQ_ELASTIC3";
    need(y, 6, who); need(dydt, 6, who); need(tip, 9, who); need(payout, 3, who); need(damping, 6, who);
    const float L = 1.0f + y[5] + payout[0];
    // A cable shorter than the horizontal distance it spans ends the run, as it does for the
    // cargo on several cables.
    if (!(L * L - y[3] * y[3] - y[4] * y[4] > 0.0f)) {
        core::write(6, msg::ACROSS_FMT, msg::CABLE_1, 1, msg::ACROSS_2);
        core::STOPRUN(1, msg::CABLE_LENGTH);
    }
    // The cable's equations of three degrees of freedom, which take no attitude.
    const std::array<float, 6> attitude{};
    const std::array<float, 3> none{};
    const std::array<float, 9> unit{1, 0, 0, 0, 1, 0, 0, 0, 1};
    CRNEQ_STRETCH(3, y, dydt, tip, payout, kappa, damping, attitude, none, unit);
}

}  // namespace zeview::crane
