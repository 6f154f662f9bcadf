// crane_step_rig.cpp: several rigid cables that pull and never push. A cable whose tension
// would fall below zero goes slack and leaves the equations while its end is inside its
// span; reaching its length it is caught again by a plastic impulse. Several may go slack
// together and be caught together.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <span>

#include "crane/crane_internal.hpp"
#include "crane/crane_step.hpp"

namespace zeview::crane {
namespace {

// A tension of one of several cables below this share of the weight (the rounding of their
// shared load lies far within) would push.
constexpr float PUSH_TOL = 1.0e-4f;
// A slack cable's end found past its length by more than this share of it at a sub-step's
// end: the sub-step is done again in halves, at most CATCH_HALVINGS deep, so that the
// catch comes where the end reaches the length and the cargo is put back onto it by next
// to nothing (putting it back raises it: energy no physics gives).
constexpr float CATCH_OVERSHOOT = 1.0e-5f;
constexpr int CATCH_HALVINGS = 8;
// An impulse or a rate of the catch within this share of the largest is taken as zero.
constexpr float CATCH_TOL = 1.0e-5f;
// Rates of the cables' ends (scaled) below this are no motion to catch: a ten-millionth of
// the speed a fall down the mean cable length gives.
constexpr float CATCH_RATE_FLOOR = 1.0e-7f;

}  // namespace

// A stage with the cables not slack at the sub-step's start: one whose tension would fall
// below zero goes slack, the most negative first, and the stage is solved again without
// it (nothing of the solve's mend kept), until every tension kept pulls.
void CraneStep::rig_stage(const RigidCables& cables, std::span<float> y, std::span<float> kcol) {
    RigidCables a = cables;
    for (;;) {
        multi_rigid_unchecked(a, y, kcol);
        std::size_t worst = ncbl;
        float least = -PUSH_TOL;
        for (std::size_t c = 0; c < ncbl; ++c)
            if (((a.loose >> c) & 1U) == 0U && tensions[c] < least) {
                least = tensions[c];
                worst = c;
            }
        if (worst == ncbl) return;
        a.loose |= 1U << worst;
        went_loose |= 1U << worst;
        for (std::size_t i = 0; i < 12; ++i) y[i] = static_cast<float>(st.y[i]);
    }
}

// Whether a cable slack at some stage has its end past its length at the end.
bool CraneStep::rig_overshoots() {
    const unsigned candidates = st.loose | went_loose;
    if (candidates == 0U || hold) return false;
    const std::array<float, 12> y = single_state(st.y);
    const RigidCables a = rigid_cables();
    for (std::size_t c = 0; c < ncbl; ++c) {
        if (((candidates >> c) & 1U) == 0U) continue;
        float over = 0.0f;
        rig_cable_miss(a, y, c, over);
        if (over > CATCH_OVERSHOOT * (l0[c] + r0[c] + payout[3 * c])) return true;
    }
    return false;
}

// The sub-step of several rigid cables; where a slack one comes past its length within it,
// done again in halves (the booms stay where the control law put them).
void CraneStep::rig_substep() {
    const float whole = dt, end_back = sub_back;
    rig_part(end_back, whole, 0);
    set_part(end_back, whole);
}

// One part of a sub-step, ending `back` before t and `len` long (depth 0: the sub-step
// itself, whose start is at hand).
void CraneStep::rig_part(float back, float len, int depth) {
    const std::array<double, 12> start = st.y;
    const unsigned loose = st.loose;
    if (depth > 0) {
        set_part(back, len);
        at_substep_start();
    }
    runge_kutta();
    if (depth < CATCH_HALVINGS && rig_overshoots()) {
        st.y = start;
        st.loose = loose;
        went_loose = 0;
        rig_part(back + 0.5f * len, 0.5f * len, depth + 1);
        rig_part(back, 0.5f * len, depth + 1);
        return;
    }
    rig_slack_and_catch();
}

// A rig whose cables have gone slack, and been caught at their lengths, is held on them at
// every sub-step's end (as one cable is at every ship step): its equations hold the
// lengths through their rates only, and a cargo thrown round its tips fast would otherwise
// walk off them. A rig whose cables all stay taut keeps the spans it starts with.
void CraneStep::rig_on_lengths() {
    std::array<float, 12> y = single_state(st.y);
    rig_onto_lengths(rigid_cables(), y);
    for (const std::size_t i : {3, 4, 5, 9, 10, 11}) st.y[i] = y[i];
}

// At a sub-step's end: each cable slack at a stage stays slack while its end is inside its
// span; one at or past its length is taut again. Caught, the cargo is put onto the taut
// cables' lengths and the catch stops its ends' motion away from their tips.
void CraneStep::rig_slack_and_catch() {
    const unsigned candidates = st.loose | went_loose;
    went_loose = 0;
    if (candidates == 0U) {
        if (st.rig_slackened) rig_on_lengths();
        return;
    }
    st.rig_slackened = true;
    std::array<float, 12> y = single_state(st.y);
    RigidCables a = rigid_cables();
    unsigned slack = 0U;
    for (std::size_t c = 0; c < ncbl; ++c) {
        if (((candidates >> c) & 1U) == 0U) continue;
        float over = 0.0f;
        rig_cable_miss(a, y, c, over);
        if (over < 0.0f) slack |= 1U << c;
    }
    st.loose = slack;
    if (slack == candidates) {
        rig_on_lengths();
        return;
    }
    a.loose = slack;
    rig_onto_lengths(a, y);
    for (const std::size_t i : {3, 4, 5, 9, 10, 11}) st.y[i] = y[i];
    rig_catch(slack, y);
}

// The catch: a plastic impulse along each cable not slack, none negative, that leaves no
// end moving away from its tip faster than its winch pays out: of the velocities that
// allow, the one nearest the cargo's in kinetic energy (its mass and inertia the measure),
// so a catch takes energy and never gives it. The cables that take an impulse hold their
// ends at their lengths; the others, whose ends the catch leaves moving in, go slack. Found
// by trying the sets of cables that take one, the largest first (at most 16 sets of four).
void CraneStep::rig_catch(unsigned slack, std::array<float, 12>& y) {
    const unsigned all = (1U << ncbl) - 1U, held = all & ~slack;
    std::array<float, MAXCBL> impulse{};
    RigidCables a = rigid_cables();
    a.impulse = std::span<float>(impulse).first(ncbl);
    float scale = 0.0f;  // the largest rate away before the catch
    for (std::size_t c = 0; c < ncbl; ++c) {
        float over = 0.0f;
        if (((held >> c) & 1U) != 0U) scale = std::max(scale, std::fabs(rig_cable_miss(a, y, c, over)));
    }
    // Ends at their lengths and at rest on them (a cable gone slack at a stage and back by
    // the rounding): nothing to catch; the next stage's tensions say which pull.
    if (!(scale > CATCH_RATE_FLOOR)) {
        st.loose = slack;
        return;
    }
    // The fault of a set: its most negative impulse, or the fastest end it leaves moving away,
    // as a share of the largest; within the tolerance, none.
    const auto fault_of = [&](unsigned set) {
        std::array<float, 12> yc = y, kc{};
        a.loose = all & ~set;
        multi_rigid_unchecked(a, yc, kc);
        float big = 0.0f, fault = 0.0f;
        for (std::size_t c = 0; c < ncbl; ++c) big = std::max(big, std::fabs(impulse[c]));
        for (std::size_t c = 0; c < ncbl; ++c) {
            float over = 0.0f;
            if (((set >> c) & 1U) != 0U)
                fault = std::max(fault, (-impulse[c] - CATCH_TOL * std::max(big, scale)) / std::max(big, scale));
            else if (((held >> c) & 1U) != 0U)
                fault = std::max(fault, (rig_cable_miss(a, yc, c, over) - CATCH_TOL * scale) / scale);
        }
        return fault;
    };
    unsigned chosen = held;
    float least = -1.0f;  // the smallest fault of a set tried
    for (int size = std::popcount(held); size >= 0 && least != 0.0f; --size)
        for (unsigned set = held;; set = (set - 1U) & held) {
            if (std::popcount(set) == size) {
                const float fault = std::max(fault_of(set), 0.0f);
                if (least < 0.0f || fault < least) {
                    least = fault;
                    chosen = set;
                }
                if (least == 0.0f) break;
            }
            if (set == 0U) break;
        }
    a.loose = all & ~chosen;
    std::array<float, 12> kc{};
    multi_rigid_unchecked(a, y, kc);
    for (const std::size_t i : {0, 1, 2, 6, 7, 8}) st.y[i] = y[i];
    // Of the cables that take no impulse, those the catch leaves moving in are slack; one at
    // rest on its length stays taut.
    st.loose = slack;
    for (std::size_t c = 0; c < ncbl; ++c) {
        float over = 0.0f;
        if (((held & ~chosen) >> c & 1U) != 0U && rig_cable_miss(a, y, c, over) < -CATCH_TOL * scale) st.loose |= 1U << c;
    }
}

}  // namespace zeview::crane
