// crane_step_checks.cpp: what a sub-step must follow, checked as it ends: the fastest
// modes of a cargo on one cable (with the tension its energy can bring), the cargo's
// damping, several cables' lengths, a rigid cable's length lost within a sub-step, the
// swing coordinates' hold on the cargo and finite accelerations.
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
namespace {

constexpr float UNSTABLE_ACCEL = 1.0e10f;

// The cargo's damping as the step holds it.
CargoDamping damping_of(const CraneStep& s) {
    CargoDamping c;
    c.damp = std::span<const float>(s.damp).first(6 * s.ncbl);
    c.ncbl = s.ncbl;
    c.elastic = s.elastic;
    c.six = s.six;
    c.jmin = s.jmin;
    c.from_cable = s.rcg_at;
    c.loose = s.st.loose;
    return c;
}

}  // namespace

// The fastest modes of a cargo on one cable, at its tension (a taut cable taken to carry at
// least the weight, as it does hanging: the tension of a swing's start may be near nothing
// where the body's rocking soon loads it).
float CraneStep::fast_mode_rate() const {
    CableModes m;
    m.a = l0[0] + r0[0] + payout[0];
    const float tau =
        elastic && !st.by_position ? 1.0f + kappa[0] * kappa[0] * static_cast<float>(st.y[5]) : tensions[0];
    const bool taut = tau > 0.0f || (!elastic && !st.slack);
    m.tau = taut ? std::max(tau, 1.0f) : 0.0f;
    m.jmin = jmin;
    m.arm = arm;
    m.kappa2 = kappa[0] * kappa[0];
    m.elastic = elastic;
    return std::sqrt(fastest_mode_squared(m));
}

void CraneStep::check_fast_modes() const {
    if (ncbl != 1) return;
    const float w = fast_mode_rate();
    const int istp = std::max(d.CRANE_ISTP, 1);
    if (w * dts > RK4_OSCILLATION_LIMIT) {
        const double rate = static_cast<double>(w) * dt / sL;
        stop_for_substeps(msg::STIFF_2, tn * time_unit, w / (sL * time_unit), istp,
                          std::max(substeps_to_follow(rate, istp), substeps_within_energy(istp)),
                          msg::STIFF_3, msg::CARGO_STIFF, ship_step_for(std::max(rate, energy_rate())));
    }
}

// A body's rocking on one rigid cable grows with the cable's tension, which a whip raises
// within a few sub-steps: a count named from the tension of the stop's instant only follows
// the whip as far as that count reached into it. The tension the cargo's energy can bring
// (in the tip's frame, its height above its lowest point turned into motion) bounds it for
// as long as nothing works on the cargo: the pull's share of the attachment point's motion
// across the cable, v^2 / a <= 2e (1 + l^2/J) / a, and of the turn, w^2 l <= 2e l / J (per
// unit mass, l the centre of gravity from the attachment point, J its least moment). The
// count that mode asks is the same whatever count met the stop.
double CraneStep::energy_rate() const {
    if (elastic || ncbl != 1 || !six || !(jmin > 0.0f)) return 0.0;
    const double a = static_cast<double>(l0[0]) + r0[0] + payout[0];
    // Per unit mass, in the tip's frame, with its height above its lowest point.
    const auto energy = [&](const std::array<double, 12>& yd) {
        const std::array<float, 12> y = single_state(yd);
        const M3 B = body_to_earth(vec3(y, 9));
        const Vec3 wg = mul(B, vec3(y, 6)), r = mul(B, rcg);
        const Vec3 vr = cross(wg, r), jw = mul(jcg, vec3(y, 6));
        double e = 0.5 * (static_cast<double>(y[6]) * jw[0] + static_cast<double>(y[7]) * jw[1] +
                          static_cast<double>(y[8]) * jw[2]);
        for (std::size_t i = 0; i < 3; ++i) {
            const double v = static_cast<double>(y[i]) + vr[i] - tips[3 + i];
            e += 0.5 * v * v;
        }
        return e + std::max(static_cast<double>(y[5]) + r[2] - (tips[2] - a - arm), 0.0);
    };
    // From the ship step's start: sub-steps that did not follow the cargo have given it
    // energy since.
    const double e = energy(step_start);
    CableModes m;
    m.a = static_cast<float>(a);
    m.jmin = jmin;
    m.arm = arm;
    const double lever = static_cast<double>(arm) * arm / jmin;
    m.tau = static_cast<float>(1.0 + norm(At1) + 2.0 * e * (1.0 + lever) / a + 2.0 * e * arm / jmin);
    return static_cast<double>(std::sqrt(fastest_mode_squared(m))) * dt / sL;
}

int CraneStep::substeps_within_energy(int istp) const {
    const double rate = energy_rate();
    return rate > 0.0 ? substeps_to_follow(rate, istp) : 0;
}

float CraneStep::ship_step_for(double rate) const {
    const double asked = static_cast<double>(std::max(d.CRANE_ISTP, 1)) * rate / RK4_OSCILLATION_AIM;
    return static_cast<float>(static_cast<double>(DTH) * time_unit * MAXISTP / asked);
}

// An elastic cable's damping of its swing and stretch (per unit mass) decays at its rate;
// past the limit a sub-step would blow the motion up: the solution is unstable at the
// first sub-step that advances, before its record, and the lines name the count.
// So with rigid cables: the taut ones' swing damping, summed over them, acts on the reference
// point (past the limit their cargo's motion would grow step by step, its cables going slack
// and caught at random).
bool CraneStep::damping_followed() const {
    const float decay = hold ? 0.0f : damping_decay(damping_of(*this));
    if (!(decay * dts > RK4_DECAY_LIMIT)) return true;
    const int istp = std::max(d.CRANE_ISTP, 1);
    const double rate = static_cast<double>(decay) * dt / sL;
    say_substeps(msg::DAMP_2, tn * time_unit, decay / (sL * time_unit), istp, substeps_to_follow(rate, istp),
                 ncbl > 1 ? msg::DAMP_3_CABLES : msg::DAMP_3, ship_step_for(rate));
    return false;
}

// A rigid cable whose end left its length within a sub-step's stages: the sub-step did not
// follow the cargo (a mode that rose within it, as a whip's tension raises a body's rocking).
// The stop names the cable, the mode at the tensions the stages reached and the count that
// follows it, at least twice this one: a count it names runs, or names a larger one.
void CraneStep::lost_length(const CableOffLength& off) {
    const int istp = std::max(d.CRANE_ISTP, 1);
    const std::array<float, 12> y = single_state(st.y0);
    float w2 = 0.0f;
    if (ncbl > 1) {
        w2 = rig_modes_squared(rigid_cables(), y, 0.0f);
    } else {
        CableModes m;
        m.a = l0[0] + r0[0] + payout[0];
        m.tau = std::max(tensions[0], 1.0f);
        m.jmin = jmin;
        m.arm = arm;
        w2 = fastest_mode_squared(m);
    }
    const float w = std::sqrt(std::max(w2, 0.0f));
    const double rate = static_cast<double>(w) * dt / sL;
    const int want = std::max({substeps_to_follow(rate, istp), std::min(2 * istp, MAXISTP + 1),
                               substeps_within_energy(istp)});
    core::write(6, msg::LOST_FMT, msg::STIFF_1, tn * time_unit, msg::DRIFT_2, off.cable, msg::DRIFT_3,
                100.0f * off.share, msg::LOST_4, w / (sL * time_unit), msg::LOST_5,
                ncbl > 1 ? msg::LOST_6_CABLES : msg::LOST_6, istp, msg::STIFF_4);
    say_count(want, ship_step_for(std::max({rate, 2.0 * RK4_OSCILLATION_AIM, energy_rate()})));
    core::STOPRUN(1, msg::CABLE_LENGTH);
}

// Where several cables' ends near the drift their equations stop at, the sub-steps have
// lost their lengths (a twist too fast, a damping too strong): the stop names the count
// their fastest mode or their swing damping ask for, and at least twice this one; where
// the sub-steps follow both, no count would help and the stop names the cable. Where
// their fastest mode, the rig's linearised about the sub-step's end, is past what the
// sub-step follows, the stop comes before the lengths go (the ends are thrown off within
// the next sub-step's stages, whose stop could no longer name a count).
void CraneStep::check_cable_lengths() {
    const std::array<float, 12> y = single_state(st.y);
    const M3 B = six ? body_to_earth(vec3(y, 9)) : cargo_to_earth();
    float worst = 0.0f;
    std::size_t off = 0;  // the cable farthest off its length
    for (std::size_t c = 0; c < ncbl; ++c) {
        if (((st.loose >> c) & 1U) != 0U) continue;  // a slack cable is inside its span and damps nothing
        const Vec3 a = mul(B, vec3(attach, 3 * c));
        const float length = l0[c] + r0[c] + payout[3 * c];
        const Vec3 span{y[3] + a[0] - tips[9 * c], y[4] + a[1] - tips[9 * c + 1], y[5] + a[2] - tips[9 * c + 2]};
        const float drift = std::fabs(norm(span) - length) / length;
        if (drift > worst) off = c;
        worst = std::max(worst, drift);
    }
    const float decay = damping_decay(damping_of(*this));
    const bool lost = worst > 0.8f * CABLE_DRIFT;
    const float within = RK4_OSCILLATION_LIMIT / dts;
    const float w = std::sqrt(rig_modes_squared(rigid_cables(), y, lost ? 0.0f : within * within));
    if (!lost && !(w * dts > RK4_OSCILLATION_LIMIT)) return;
    // Lengths lost where the sub-steps follow every mode and the damping are no sub-step's:
    // no count would hold them, and the stop names none.
    if (lost && !(w * dts > RK4_OSCILLATION_LIMIT) && !(decay * dts > RK4_DECAY_LIMIT)) {
        core::write(6, msg::DRIFT_FMT, msg::STIFF_1, tn * time_unit, msg::DRIFT_2, static_cast<int>(off + 1),
                    msg::DRIFT_3, 100.0f * worst, msg::DRIFT_4, w / (sL * time_unit), msg::DRIFT_5, msg::DRIFT_6);
        core::STOPRUN(1, msg::CABLE_LENGTH);
    }
    const int istp = std::max(d.CRANE_ISTP, 1);
    const double rate = std::max(static_cast<double>(w), static_cast<double>(decay)) * dt / sL;
    int want = substeps_to_follow(rate, istp);
    if (lost) want = std::max(want, std::min(2 * istp, MAXISTP + 1));
    stop_for_substeps(msg::STIFF_2, tn * time_unit, w / (sL * time_unit), istp, want,
                      lost ? msg::CABLES_3 : msg::CABLES_FAST, lost ? msg::CABLE_LENGTH : msg::CARGO_STIFF,
                      ship_step_for(lost ? std::max(rate, 2.0 * RK4_OSCILLATION_AIM) : rate));
}

// Whether the swing coordinates hold a stage's state: the cable end well below the tip
// (its depth at least 0.35 of its distance, that distance at least an eighth of the
// cable), and the sub-step's motion small beside that distance, so that no stage can carry
// the end across the tip's level unseen (the depth's root would mirror it back below).
bool CraneStep::swing_holds(std::span<const float> y) const {
    const float L = 1.0f + e + y[5];
    const float across = y[3] * y[3] + y[4] * y[4];
    const float moves = dts * (std::fabs(y[2] + ed) + std::sqrt(y[0] * y[0] + y[1] * y[1]));
    // A value that is not a number is left to the stability test: it is no cargo to follow.
    return !(L < 0.125f || across > 0.8775f * L * L || moves > 0.25f * L);
}

// Past that the solution has blown up: the stop says what the sub-step reached (its scaled
// accelerations are in units of gravity).
bool CraneStep::stable() const {
    for (std::size_t i = 0; i < 3; ++i) {
        if (std::fabs(kbar[i]) < UNSTABLE_ACCEL) continue;
        if (std::isnan(kbar[i]))
            core::write(6, msg::NO_NUMBER_FMT, msg::STIFF_1, tn * time_unit, msg::NO_NUMBER_2);
        else
            core::write(6, msg::BLOWN_FMT, msg::STIFF_1, tn * time_unit, msg::BLOWN_2, std::fabs(kbar[i]), msg::BLOWN_3);
        return false;
    }
    return true;
}

}  // namespace zeview::crane
