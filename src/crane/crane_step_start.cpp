// crane_step_start.cpp: the count of sub-steps the run's checks take at its first sub-step,
// known before any file is written: the model's first step evaluated on copies of its
// records, by the time step's own routines, and its fastest modes (a cargo on one cable at
// its tension there, with the tension its energy can bring to a body's rocking; a rig of
// several rigid cables linearised about its start) set against the sub-step as the run's
// checks set them.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "core/fio.hpp"
#include "crane/crane.hpp"
#include "crane/crane_internal.hpp"
#include "crane/crane_step.hpp"
#include "crane/messages.hpp"

namespace zeview::crane {
namespace {

// The modes of the start (scaled rates), and the count the whip's energy asks (0: none).
struct StartModes {
    float w = 0.0f;  // the fastest mode at the start's tensions
    float sL = 1.0f;
    int energy_count = 0;
    double energy_rate = 0.0;  // its rate x the sub-step at the count given
    bool rig = false;
};

// The model's first step on copies of the crane's records: its start state and the first
// derivative (its tensions), as DYNA_CRN1 makes them. False where the equations lost the
// start (their own checks stop the run there) or a boat's water is in it (its own count).
bool start_modes(float t, float DTH, float USHIP, std::span<const float> P, std::span<const float> V,
                 std::span<const float> A, const CraneScales& sc, StartModes& out) {
    const CRANE_DATA& given = crane_data();
    if (HangingBoatInWater(given)) return false;
    const auto d = std::make_unique<CRANE_DATA>(given);
    CraneStepState st{};
    const CraneEulerRates euler = crane_euler_rates();
    const CraneStepSeaway calm{};
    CraneStep s{*d, st, t, 0.0f, DTH, USHIP, 1, P, V, A, calm};
    s.time_unit = std::sqrt(sc.LENOUT / sc.GRAVOUT);
    bool ok = true;
    try {
        s.record_history();
        s.plan_substeps();
        s.plan_motion();
        s.scale();
        s.ship_motion(s.n0);
        s.booms_and_load();
        s.boom_tips();
        st.by_position = s.elastic && s.followed_by_position();
        s.start_state();
        s.step_start = st.y;
        if (!s.elastic && s.ncbl > 1)
            s.rig_substep();
        else
            s.runge_kutta();
    } catch (const CableOffLength&) {
        ok = false;
    }
    crane_euler_rates() = euler;
    if (!ok) return false;
    out.sL = s.sL;
    if (s.ncbl > 1) {
        if (s.elastic) return false;
        const std::array<float, 12> y = single_state(st.y);
        out.rig = true;
        out.w = std::sqrt(std::max(rig_modes_squared(s.rigid_cables(), y, 0.0f), 0.0f));
        return true;
    }
    out.w = s.fast_mode_rate();
    out.energy_rate = s.energy_rate();
    out.energy_count = s.substeps_within_energy(std::max(d->CRANE_ISTP, 1));
    return true;
}

}  // namespace

bool CraneStartFollowed(int msgunit, float t, float DTH, float USHIP, std::span<const float> P,
                        std::span<const float> V, std::span<const float> A, const CraneScales& sc) {
    StartModes m;
    if (!start_modes(t, DTH, USHIP, P, V, A, sc, m)) return true;
    // Taken as the run's check at its first sub-step takes it, in its single precision.
    const auto taken = [&](int istp) {
        const float dts = DTH / static_cast<float>(istp) / m.sL;
        return !(m.w * dts > RK4_OSCILLATION_LIMIT);
    };
    const int istp = std::max(crane_data().CRANE_ISTP, 1);
    if (taken(istp)) return true;
    // The count named is the one a stop of the run at its start names, by the same routines:
    // its rate x sub-step brought to the aim (the modes change as the cargo moves), and the
    // rocking the cargo's energy can bring (the whip that raises the tension comes within
    // the first sub-steps).
    const double rate = static_cast<double>(m.w) * (DTH / static_cast<float>(istp)) / m.sL;
    const int follow = substeps_to_follow(rate, istp);
    const bool whip = m.energy_count > follow;
    const int want = std::max(follow, m.energy_count);
    const float tunit = std::sqrt(sc.LENIN / sc.GRAVIN);
    // The longest sub-step (s) the count named stands for: the ship step whose most
    // sub-steps would follow.
    const double asked = static_cast<double>(istp) * std::max(rate, m.energy_rate) / RK4_OSCILLATION_AIM;
    const double longest = DTH / asked * tunit;
    const double energy_w = m.energy_rate * istp / DTH * m.sL;  // the whip's mode, scaled
    core::write(msgunit, msg::LINE, msg::STABLE_1);
    core::write(msgunit, msg::STABLE_2_FMT, m.rig ? msg::STABLE_RIG_2 : msg::STABLE_2, m.w / (m.sL * tunit),
                msg::STABLE_START_2B);
    if (whip)
        core::write(msgunit, msg::STABLE_2_FMT, msg::STABLE_WHIP_2, static_cast<float>(energy_w / (m.sL * tunit)),
                    msg::STABLE_WHIP_2B);
    say_setup_count(msgunit, want, longest);
    core::write(msgunit, msg::LINE, msg::STABLE_5);
    return false;
}

}  // namespace zeview::crane
