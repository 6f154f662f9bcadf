// dyna_crn1.cpp: DYNA_CRN1, one ship step of the crane and cargo model: the step's plan
// and scaled copies, its start state, and the sub-steps with the control law, the ship's
// motion, the boom tips and the Runge-Kutta step of the cable and cargo.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "core/series.hpp"
#include "crane/crane.hpp"
#include "crane/crane_internal.hpp"
#include "crane/crane_step.hpp"
#include "crane/messages.hpp"
#include "crane/ship_motion.hpp"

namespace zeview::crane {
namespace {

// The control law of one sub-step (dt in the run's units).
void control_law(CRANE_DATA& d, float tn, float dt) {
    const auto n = static_cast<std::size_t>(std::clamp(d.CRANE_NCBL, 0, MAXCBL));
    const LimitPairs limit(d.CRANE_LIMIT);
    switch (d.CRANE_ICNTRL) {
    case 1: {
        std::array<float, MAXCTRL> target{};
        bool found = false;
        const int nctrl = std::clamp(d.CRANE_NCTRL, 0, 5);
        for (int r = 0; r < std::clamp(d.CRANE_NBANG, 0, MXBANG); ++r) {
            const auto& row = d.CRANE_BANG[static_cast<std::size_t>(r)];
            if (row[0] > tn) continue;
            found = true;
            for (int c = 0; c < nctrl; ++c) target[static_cast<std::size_t>(c)] = row[static_cast<std::size_t>(c) + 1];
        }
        if (!found) return;
        for (std::size_t c = 0; c < n; ++c)
            CRNCTL_TARGET(dt, d.CRANE_LBOOM[c], target, d.CRANE_RTLIM, d.CRANE_ACLIM, d.CRANE_RBASE0[c],
                          d.CRANE_RTIP[c], d.CRANE_RTIP0[c], d.CRANE_DLCBL[c], d.CRANE_CTRL, d.CRANE_CTRLRT);
        return;
    }
    case 2:
    case 3:
    case 4:
    case 5: {
        auto law = d.CRANE_ICNTRL == 2   ? CRNCTL_SLEWLUFF2
                   : d.CRANE_ICNTRL == 3 ? CRNCTL_TROLLEY
                   : d.CRANE_ICNTRL == 4 ? CRNCTL_LUFF
                                         : CRNCTL_SLEWLUFF;
        std::array<float, MAXCTRL> command = d.CRANE_CTRL;
        for (std::size_t c = 0; c < n; ++c) {
            if (d.CRANE_ICNTRL == 3) command = d.CRANE_CTRL;
            law(dt, d.CRANE_LBOOM[c], command, d.CRANE_ACLIM, limit, d.CRANE_RBASE0[c], d.CRANE_RTIP[c],
                d.CRANE_RTIP0[c], d.CRANE_DLCBL[c], d.CRANE_CTRLRT);
        }
        d.CRANE_CTRL = command;
        return;
    }
    default:
        return;
    }
}

}  // namespace

void CraneStep::record_history() {
    if (k == 1) {
        st.m = 1;
    } else if (st.m < CRANE_NHIST) {
        ++st.m;
    } else {
        std::copy(st.time.begin() + 1, st.time.end(), st.time.begin());
        std::copy(st.motion.begin() + CRANE_NMOTION, st.motion.end(), st.motion.begin());
    }
    const auto ms = static_cast<std::size_t>(st.m - 1);
    st.time[ms] = t;
    float* sample = st.motion.data() + CRANE_NMOTION * ms;
    std::copy_n(P.begin(), 6, sample);
    std::copy_n(V.begin(), 6, sample + 6);
    std::copy_n(A.begin(), 6, sample + 12);
}

// The first call after SETCRANE starts the model at this step; a restart (the cargo
// exchanged at the end of the step before) goes on from that step.
void CraneStep::plan_substeps() {
    first = d.CRANE_FIRSTCALL;
    // The model's first step holds the state SETCRANE placed for it (the state at t): the
    // integrator state is built and its tensions evaluated, and nothing is advanced, so
    // that the cargo does not move against a boom tip held still for a whole step. A
    // restart's stored state is that of the step before: the new cargo is advanced from it
    // over the step's sub-steps, like every later call.
    hold = first && d.CRANE_KSTART == 0;
    if (first) {
        d.CRANE_KSTART = hold ? k : k - 1;
        d.CRANE_FIRSTCALL = false;
    }
    const int istp = std::max(d.CRANE_ISTP, 1);
    n0 = hold ? 1 : static_cast<std::int64_t>(k - d.CRANE_KSTART - 1) * istp + 2;
    nlast = hold ? 1 : n0 + istp - 1;
    dt = DTH / static_cast<float>(istp);
}

// Positions on x are measured from the ship's x, velocities in the frame moving with U; the
// places from the crane's origin near tip 1 (d.crane_origin), in which a place near the tips
// is a small number that single precision holds to a small part of the shortest cable.
// The ship's recorded x (single precision, some 10^5 m after a long run at speed) is then
// never differenced with the cargo's: a cable keeps its length whatever the ship's x. The
// stored cargo state enters the integration only when the model starts, at t, or restarts,
// at the step before (its x then from the ship's x of that step).
void CraneStep::scale() {
    M = d.CRANE_MCARGO;
    Lb = d.CRANE_LCAVG;
    sL = std::sqrt(Lb);
    ship_x = P[0];
    ncbl = static_cast<std::size_t>(std::clamp(d.CRANE_NCBL, 1, MAXCBL));
    for (std::size_t c = 0; c < ncbl; ++c) {
        for (std::size_t i = 0; i < 3; ++i) damp[6 * c + i] = d.CRANE_DMPCBL[c][i] / (M * sL);
        for (std::size_t i = 3; i < 6; ++i) damp[6 * c + i] = d.CRANE_DMPCBL[c][i] / (M * Lb * sL);
        kappa[c] = d.CRANE_WNCBL[c] * sL;
        kc[c] = d.CRANE_KCABL[c] * Lb / M;
        r0[c] = d.CRANE_R0[c] / Lb;
        for (std::size_t i = 0; i < 3; ++i) attach[3 * c + i] = d.CRANE_RATPT[c][i] / Lb;
    }
    for (std::size_t i = 0; i < 3; ++i) rcg[i] = d.CRANE_RCARGO[i] / Lb;
    for (std::size_t i = 0; i < 9; ++i) inertia[i] = d.CRANE_ICARGO[i] / (M * Lb * Lb);
    // With 3 degrees of freedom the cargo hangs at its attachment point and does not turn:
    // the rotation rows of the rigid body's system only need to be regular, which the
    // file's inertia (often zero for a point cargo) need not be.
    if (d.CRANE_DOF != 6) inertia = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // Per unit mass, moved by the parallel-axis rule from the reference point to the centre
    // of gravity and on to the attachment point.
    for (std::size_t i = 0; i < 3; ++i) rcg_at[i] = rcg[i] - attach[i];
    inertia_at = inertia;
    add_point_inertia(inertia_at, rcg, -1.0f);
    add_point_inertia(inertia_at, rcg_at, 1.0f);
    jmin = arm = 0.0f;
    jcg = {};
    if (d.CRANE_DOF == 6) {
        // The inertia as read where there is one (a near-rod's least moment does not survive
        // the reference point's added m r^2 in single precision).
        const bool read = std::any_of(d.cargo_inertia_cg.begin(), d.cargo_inertia_cg.end(),
                                      [](float v) { return v != 0.0f; });
        jcg = inertia;
        if (read)
            for (std::size_t i = 0; i < 9; ++i) jcg[i] = d.cargo_inertia_cg[i] / (M * Lb * Lb);
        else
            add_point_inertia(jcg, rcg, -1.0f);
        jmin = static_cast<float>(principal_moments(jcg)[0]);
        arm = ncbl == 1 ? norm(rcg_at) : 0.0f;
    }
    // The cargo's x from where it was last placed while the global x is that place rounded
    // (a boat operation since may have moved it), measured from the ship's x of the step
    // before, where the first sub-step starts: a sub-step done again starts from it.
    const double origin = hold ? ship_x : static_cast<double>(d.cargo_ship_x);
    const bool placed = static_cast<float>(d.cargo_x_from_ship + d.cargo_ship_x) == d.CRANE_XCARGO[0];
    const double x_rel = placed ? d.cargo_x_from_ship + (d.cargo_ship_x - origin) : d.CRANE_XCARGO[0] - origin;
    const auto& o = d.crane_origin;
    X = {static_cast<float>((x_rel - o[0]) / Lb), static_cast<float>((d.CRANE_XCARGO[1] - o[1]) / Lb),
         static_cast<float>((d.CRANE_XCARGO[2] - o[2]) / Lb)};
    Vc = {(d.CRANE_VCARGO[0] - U) / sL, d.CRANE_VCARGO[1] / sL, d.CRANE_VCARGO[2] / sL};
    Ac = d.CRANE_DVCARGO;
    ang = d.CRANE_ACARGO;
    for (std::size_t i = 0; i < 3; ++i) {
        wc[i] = d.CRANE_WCARGO[i] * sL;
        dwc[i] = d.CRANE_DWCARGO[i] * Lb;
    }
    elastic = damp[2] >= 0.0f;
    six = d.CRANE_DOF == 6;
    dts = dt / sL;
}

// The records on either side of the step: the one before (the history's last but one) and
// this step's. Each stage takes the ship's motion of its own instant from these two.
void CraneStep::plan_motion() {
    if (hold || st.m < 2) {
        ship.hold(P, V, A);
        return;
    }
    const auto m = static_cast<std::size_t>(st.m);
    const std::span<const float> before(st.motion.data() + CRANE_NMOTION * (m - 2), CRANE_NMOTION);
    ship.between(st.time[m - 1] - st.time[m - 2], before, P, V, A);
}

// The ship's motion `back` before t; true when it is another than the stage's before (a ship
// holding its record moves only its x; a sub-step's end is the next one's start).
bool CraneStep::motion_at(float back) {
    const bool fresh = !has_now || (ship.moving() && !same_bits(back, now_back));
    if (fresh) {
        now = ship.at(back);
        now_back = back;
        has_now = true;
    }
    stage_ship_x = ship.moving() ? now.x : ship.x_at(back);
    return fresh;
}

// The scaled ship motion and its rotation; the ship's x is the origin (0).
void CraneStep::ship_frame() {
    const auto &pos = now.pos, &vel = now.vel, &acc = now.acc;
    drift = (vel[0] - U) / sL;
    spos = {pos[0] / Lb, pos[1] / Lb, pos[2] / Lb, pos[3], pos[4], pos[5]};
    svel = {vel[0] / sL, vel[1] / sL, vel[2] / sL, vel[3] * sL, vel[4] * sL, vel[5] * sL};
    if (ncbl > 1) sacc = {acc[0], acc[1], acc[2], acc[3] * Lb, acc[4] * Lb, acc[5] * Lb};  // the held freedoms'
    R = now.R;
    RT = now.RT;
    tips_now = false;
}

// Sub-step n runs from tn - dt to tn (the model's first step holds at t). The control law
// and the start state see the ship at the sub-step's start; the stages take it on.
void CraneStep::ship_motion(std::int64_t n) {
    subs_back = hold ? 0.0f : static_cast<float>(nlast - n);
    sub_back = subs_back * dt;
    tn = static_cast<float>(static_cast<double>(t) - static_cast<double>(sub_back));
    stage_back = hold ? 0.0f : (subs_back + 1.0f) * dt;
    if (motion_at(stage_back)) ship_frame();
}

// The ship's motion at the instant of Runge-Kutta stage `stage`: the sub-step's start, its
// middle twice, its end. The boom tips follow it.
void CraneStep::stage_motion(int stage) {
    if (hold) return;
    const float part = stage == 1 ? 0.0f : stage == 4 ? 1.0f : 0.5f;
    // From the start of the sub-step or of the part of one at hand; a whole sub-step's end
    // falls on the bits of the next one's start.
    stage_back = sub_back + (1.0f - part) * dt;
    if (stage == 1 || stage == 3) return;
    if (!motion_at(stage_back)) return;
    ship_frame();
    boom_tips();
}

// Booms and winches, then the external load on the cargo.
void CraneStep::booms_and_load() {
    control_law(d, tn, dt);
    for (std::size_t i = 0; i < 3; ++i) {
        fext[i] = d.CRANE_FEXT[i] / M;
        fext[3 + i] = d.CRANE_FEXT[3 + i] / (M * Lb);
    }
}

// Boom tips (x from the ship's, from the crane's origin; velocities in the frame moving with
// U), and the pay-out. A tip's place is the ship's and the tip's turned, less the origin, in
// double: each far larger than their difference.
void CraneStep::boom_tips() {
    // A sub-step's start is the one before's end: its tips stand unless the booms moved.
    if (tips_now && same_bits(tips_rtip, d.CRANE_RTIP) && same_bits(tips_payout, d.CRANE_DLCBL) &&
        same_bits(tips_l0, d.CRANE_LCABL0))
        return;
    tips_now = true;
    tips_rtip = d.CRANE_RTIP;
    tips_payout = d.CRANE_DLCBL;
    tips_l0 = d.CRANE_LCABL0;
    for (std::size_t c = 0; c < ncbl; ++c) {
        const ShipPoint tip = now.carry(d.CRANE_RTIP[c]);
        for (std::size_t i = 0; i < 3; ++i) {
            d.CRANE_XTIP[c][i] = tip.r[i];
            d.CRANE_XTIP[c][3 + i] = tip.vr[i];
            d.CRANE_XTIP[c][6 + i] = tip.ar[i];
        }
        float* tp = &tips[9 * c];
        const std::array<double, 3> r =
            d.from_tip ? mul_double(now.R, {d.CRANE_RTIP[c][0], d.CRANE_RTIP[c][1], d.CRANE_RTIP[c][2]})
                       : std::array<double, 3>{};
        for (std::size_t i = 0; i < 3; ++i) {
            const double from_ship = (i == 0 ? 0.0 : static_cast<double>(now.pos[i])) + r[i];
            tp[i] = d.from_tip ? static_cast<float>((from_ship - d.crane_origin[i]) / Lb) : tip.pos[i] / Lb;
            tp[3 + i] = (i == 0 ? tip.vel[i] - U : tip.vel[i]) / sL;
            tp[6 + i] = tip.acc[i];
        }
        payout[3 * c] = d.CRANE_DLCBL[c][0] / Lb;
        payout[3 * c + 1] = d.CRANE_DLCBL[c][1] / sL;
        payout[3 * c + 2] = d.CRANE_DLCBL[c][2];
        l0[c] = d.CRANE_LCABL0[c] / Lb;
    }
    const std::span<const float> tip1(tips.data(), 9);
    P1 = vec3(tip1, 0);
    Vt1 = vec3(tip1, 3);
    At1 = vec3(tip1, 6);
    e = payout[0];
    ed = payout[1];
    edd = payout[2];
}

// Cable 1's attachment point from its boom tip. At the model's first step of a crane whose
// places are taken from tip 1 the cargo is where the set-up placed it from the tip (less what
// the booms moved the tip since), known to the digit where the global places are rounded by
// more than a stiff cable's stretch; otherwise from the places the step holds.
Vec3 CraneStep::attachment_from_tip(const Vec3& dd) const {
    Vec3 p{};
    if (hold && d.from_tip) {
        Vec3 moved{};
        for (std::size_t i = 0; i < 3; ++i) moved[i] = d.cargo_tip_ship[i] - d.CRANE_RTIP[0][i];
        const Vec3 m = mul(R, moved);
        for (std::size_t i = 0; i < 3; ++i) p[i] = static_cast<float>((d.cargo_from_tip[i] + m[i]) / Lb + dd[i]);
        return p;
    }
    for (std::size_t i = 0; i < 3; ++i) p[i] = X[i] + dd[i] - P1[i];
    return p;
}

// The integrator state at the model's first sub-step, and where an elastic cable's cargo
// changes between its swing coordinates and its position: from the cargo's cartesian state.
void CraneStep::start_state() {
    std::array<double, 12>& y = st.y;
    y.fill(0.0);
    st.slack = false;
    st.loose = 0;
    st.rig_slackened = false;
    const M3 B = cargo_to_earth();
    if (hold && d.from_tip) {  // the cargo where the set-up placed it from tip 1
        const Vec3 dd = mul(B, vec3(attach, 0));
        const Vec3 span = attachment_from_tip(dd);
        for (std::size_t i = 0; i < 3; ++i) X[i] = P1[i] + span[i] - dd[i];
    }
    if (elastic && !st.by_position) {
        const Vec3 dd = mul(B, vec3(attach, 0));
        const Vec3 wd = cross(wc, dd);
        const Vec3 span = attachment_from_tip(dd);
        const float xs = span[0], ys = span[1];
        const float s = norm(span) - 1.0f - e;
        const float xd = Vc[0] + wd[0] - Vt1[0], yd = Vc[1] + wd[1] - Vt1[1];
        const float Lc = 1.0f + e + s;
        const float h = std::sqrt(std::max(Lc * Lc - xs * xs - ys * ys, 0.0f));
        const float vz = Vc[2] + wd[2] - Vt1[2];
        y[0] = xd;
        y[1] = yd;
        y[2] = (xs * xd + ys * yd - h * vz) / Lc - ed;
        y[3] = xs;
        y[4] = ys;
        y[5] = s;
    } else {
        for (std::size_t i = 0; i < 3; ++i) {
            y[i] = Vc[i];
            y[3 + i] = X[i];
        }
    }
    if (six) {
        const Vec3 wb = mul(transpose(B), wc);
        for (std::size_t i = 0; i < 3; ++i) {
            y[6 + i] = wb[i];
            y[9 + i] = ang[i];
        }
    }
}

// Whether an elastic cable's cargo is to be followed by its position: its swing
// coordinates (the cable's end at depth h = sqrt(L^2 - x^2 - y^2) below the tip) are
// singular at the tip's level and cannot hold a cable end above the tip; they serve while
// the end hangs well below the tip, with a margin between leaving them and taking them up
// again.
bool CraneStep::followed_by_position() {
    if (boat_water) return true;  // the water's load acts on the free body only
    const Vec3 dd = mul(cargo_to_earth(), vec3(attach, 0));
    const Vec3 p = attachment_from_tip(dd);
    const float D = norm(p), depth = -p[2];
    if (st.by_position) return !(depth >= 0.7f * D && D >= 0.5f);
    return !(depth >= 0.5f * D && D >= 0.25f);
}

void CraneStep::runge_kutta() {
    if (d.CRANE_RESETREQ) core::write_line(6, msg::NO_RESET);
    swing_lost = false;
    std::array<float, 6> attitude{ang[0], ang[1], ang[2], wc[0], wc[1], wc[2]};
    const RigidCables cables = rigid_cables();
    for (int stage = 1; stage <= 5; ++stage) {
        // The start's copy is taken after the first derivative: the velocities the cables
        // mend there are the step's own (a miss kept in the state would turn into the swing
        // as the cable turns).
        if (!hold && stage > 1) core::RK4STEP(stage, static_cast<double>(dts), 12, st.y, st.K, st.y0);
        if (stage == 5) break;
        if (hold && stage > 1) {
            std::copy_n(st.K.begin(), 12, st.K.begin() + 12 * (stage - 1));
            continue;
        }
        stage_motion(stage);
        derive_stage(st, stage, [&](std::span<float> y, std::span<float> kcol) {
            if (elastic && !st.by_position) swing_lost = swing_lost || !swing_holds(y);
            if (watch_energy) work += (stage == 1 || stage == 4 ? 1.0 : 2.0) / 6.0 * dts * work_rate(y);
            if (elastic && st.by_position) {
                if (boat_water) stage_water(y);
                elastic_by_position(y, kcol);
                kcol[3] -= drift;  // x is measured from the ship
                return;
            }
            if (elastic) {
                CRNEQ_STRETCH(d.CRANE_DOF, y, kcol, std::span<const float>(tips.data(), 9),
                              std::span<const float>(payout).first(3), kappa[0],
                              std::span<const float>(damp).first(6), attitude, rcg_at, inertia_at);
                return;
            }
            if (boat_water) stage_water(y);
            rigid_or_slack(cables, y, kcol);
            kcol[3] -= drift;  // x is measured from the ship
        });
        if (!hold && stage == 1) core::RK4STEP(1, static_cast<double>(dts), 12, st.y, st.K, st.y0);
    }
    kbar = mean_derivative(st);
    if (elastic && !st.by_position) {
        std::array<float, 12> end{};
        for (std::size_t i = 0; i < 12; ++i) end[i] = static_cast<float>(st.y[i]);
        swing_lost = swing_lost || !swing_holds(end);
    }
}

void CraneStep::set_part(float back, float len) {
    sub_back = back;
    dt = len;
    dts = len / sL;
}

// The ship's motion and the boom tips at the start of the sub-step that ends `sub_back`
// before t and lasts dt (the booms stay where the control law put them).
void CraneStep::at_substep_start() {
    stage_back = hold ? 0.0f : sub_back + dt;
    motion_at(stage_back);
    ship_frame();
    boom_tips();
}

// One sub-step: the Runge-Kutta step, done again by position from the sub-step's start
// where the swing coordinates lose the cargo; the checks; the new state taken over, and an
// elastic cable's cargo handed between its two forms where it has moved.
bool CraneStep::advance(bool last) {
    // A damping the sub-step cannot follow is known before the step: none of its stages runs.
    if (!damping_followed()) return false;
    if (!started) step_start = st.y;
    started = true;
    const bool parted = boat_water && !hold;  // the slack cable taken after each part
    try {
        if (parted)
            water_substep(last);
        else if (!elastic && ncbl > 1)
            rig_substep();
        else
            runge_kutta();
        if (swing_lost) {
            st.by_position = true;
            at_substep_start();
            start_state();
            if (watch_energy) energy_at_start();
            runge_kutta();
        }
        check_fast_modes();
        if (!elastic && !parted) slack_cable(last);
    } catch (const CableOffLength& off) {
        lost_length(off);
    }
    if (ncbl > 1) check_cable_lengths();
    if (!stable()) return false;
    d.CRANE_RESETREQ = false;
    take_state();
    if (watch_energy) end_energy = cargo_energy(elastic_cargo(), st.y);
    if (elastic && followed_by_position() != st.by_position) {
        st.by_position = !st.by_position;
        start_state();
    }
    return true;
}

// Taking over the new state: its cartesian form and the tensions.
void CraneStep::take_state() {
    std::array<float, 12> y = single_state(st.y);
    if (six) {
        ang = {y[9], y[10], y[11]};
    }
    const M3 B = cargo_to_earth();
    if (six) {
        wc = mul(B, vec3(y, 6));
        dwc = mul(B, vec3(kbar, 6));
    }
    if (elastic && !st.by_position) {
        const float xs = y[3], ys = y[4], s = y[5];
        const float xd = y[0], yd = y[1], sd = y[2];
        const float xdd = kbar[0], ydd = kbar[1], sdd = kbar[2];
        const Vec3 dd = mul(B, vec3(attach, 0));
        const float Lc = 1.0f + e + s;
        const float h = std::sqrt(std::max(Lc * Lc - xs * xs - ys * ys, 0.0f));
        const float Ld = ed + sd;
        const float hd = h > 0.0f ? (Lc * Ld - xs * xd - ys * yd) / h : 0.0f;
        const float hdd =
            h > 0.0f ? (Lc * (edd + sdd) + Ld * Ld - xd * xd - yd * yd - xs * xdd - ys * ydd - hd * hd) / h : 0.0f;
        const Vec3 wd = cross(wc, dd), ald = cross(dwc, dd), wwd = cross(wc, wd);
        const Vec3 off{xs, ys, -h}, offd{xd, yd, -hd}, offdd{xdd, ydd, -hdd};
        for (std::size_t i = 0; i < 3; ++i) {
            X[i] = P1[i] - dd[i] + off[i];
            Vc[i] = Vt1[i] - wd[i] + offd[i];
            Ac[i] = At1[i] - ald[i] - wwd[i] + offdd[i];
            xatpt[0][i] = X[i] + dd[i];
        }
        const float T = std::max(kc[0] * (r0[0] + s), 0.0f);  // a slack cable carries nothing
        for (std::size_t i = 0; i < 3; ++i) tension[0][i] = T * (xatpt[0][i] - P1[i]) / Lc;
    } else {
        for (std::size_t i = 0; i < 3; ++i) {
            X[i] = y[3 + i];
            Vc[i] = y[i];
            Ac[i] = kbar[i];
        }
        for (std::size_t c = 0; c < ncbl; ++c) {
            const Vec3 dc = mul(B, vec3(attach, 3 * c));
            float Lc = l0[c] + r0[c] + payout[3 * c];
            for (std::size_t i = 0; i < 3; ++i) xatpt[c][i] = X[i] + dc[i];
            if (elastic) Lc = std::max(norm(Vec3{xatpt[c][0] - tips[0], xatpt[c][1] - tips[1], xatpt[c][2] - tips[2]}), 1e-6f);
            const float pull = std::max(tensions[c], 0.0f) / Lc;  // a cable never pushes
            for (std::size_t i = 0; i < 3; ++i) tension[c][i] = pull * (xatpt[c][i] - tips[9 * c + i]);
        }
    }
}

// Crane bases in earth axes.
void CraneStep::crane_bases() {
    for (std::size_t c = 0; c < ncbl; ++c) d.CRANE_XBASE[c] = mul(R, d.CRANE_RBASE0[c]);
}

int crane_unit_system(float gravity) {
    if (std::fabs(gravity - 32.2f) <= 1.0f) return 1;
    if (std::fabs(gravity - 9.8f) <= 1.0f) return 2;
    return 0;
}

void DYNA_CRN1(float t, std::span<const float> P, std::span<const float> V, std::span<const float> A,
               float TINIT, float DTH, float USHIP, int k, std::span<const float> RGRAV, bool save,
               int& nrec, std::span<CraneForceRecord> records, const CraneStepSeaway& sea,
               std::span<const int> units, const CraneScales& sc, int& status) {
    const char* who = "DYNA_CRN1";
    need(P, 6, who); need(V, 6, who); need(A, 6, who); need(units, 4, who);
    CraneStep s{crane_data(), crane_step_state(), t, TINIT, DTH, USHIP, k, P, V, A, sea};
    s.time_unit = std::sqrt(sc.LENOUT / sc.GRAVOUT);
    status = 0;
    if (save) {
        core::write_line(6, msg::NOT_SAVED_1);
        core::write_line(6, msg::NOT_SAVED_2);
    }
    s.record_history();
    s.plan_substeps();
    s.plan_motion();
    s.scale();
    s.boat_water = HangingBoatInWater(s.d);
    s.plan_water();
    for (std::int64_t n = s.n0; n <= s.nlast; ++n) {
        s.ship_motion(n);
        s.booms_and_load();
        s.boom_tips();
        if (s.first && n == s.n0) {
            s.st.by_position = false;
            s.st.by_position = s.elastic && s.followed_by_position();
            s.start_state();
        }
        if (!s.substep(n == s.nlast)) {
            status = 1;
            return;
        }
    }
    s.to_stored_units();
    const int first_record = s.ship_forces(nrec, records);
    s.crane_bases();
    // The cargo from the first boom tip, both measured from the ship: the difference of the
    // stored global positions loses what their single precision cannot hold.
    Vec3 cargo_from_tip{};
    for (std::size_t i = 0; i < 3; ++i) cargo_from_tip[i] = (s.X[i] - s.P1[i]) * s.Lb;
    const Vec3 stored = s.d.CRANE_XCARGO;
    if (s.d.CRANE_ICNTRL >= 3 && s.d.CRANE_ICNTRL <= 5) BoatLaunchRecovery(t, P, V, s.R, RGRAV, DTH, k, sea, sc);
    if (s.d.CRANE_XCARGO != stored)  // the boat operation moved the cargo
        for (std::size_t i = 0; i < 3; ++i) cargo_from_tip[i] = s.d.CRANE_XCARGO[i] - (s.d.CRANE_XTIP[0][i] + P[i]);
    status = write_records(s.d, t, P, s.R, s.RT, nrec, records, first_record, s.tension, cargo_from_tip, units, sc)
                 ? 0
                 : 1;
}

}  // namespace zeview::crane
