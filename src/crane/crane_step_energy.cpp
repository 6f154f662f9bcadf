// crane_step_energy.cpp: an elastic cable's cargo's energy over a sub-step, and the
// sub-step that gains energy its tip and winch do not put in done again in halves.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>

#include "crane/crane_internal.hpp"
#include "crane/crane_step.hpp"
#include "crane/messages.hpp"

namespace zeview::crane {
namespace {

// One elastic cable's sub-step that gains energy is halved where it gains, at most this
// many times; the gain a part may keep, per unit of the energy's scale (the cargo's motion
// and strain, and a cable's length of height).
constexpr int SNAP_DEPTH = 16;
constexpr double SNAP_GAIN = 1.0e-6;

}  // namespace

// An elastic cable's cargo never gains energy that its tip and winch do not put in: a
// sub-step that gains (a snap taut or slack within it, the Runge-Kutta step bridging the
// kink of the pull) is done again in halves from its start, and a half that gains in halves
// again, down to where the snap lies. Halves that do not shrink the gain show it is no
// sub-step's (a record whose tip velocities do not quite follow its positions): their
// result is kept. A part that still gains at the last halving stops the run.
bool CraneStep::substep(bool last) {
    watch_energy = elastic && !hold && !boat_water;
    if (!watch_energy) return advance(last);
    const float whole_back = sub_back, whole_dt = dt, whole_tn = tn;
    const Snapshot start = snapshot();
    energy_at_start();
    const double tolerance = SNAP_GAIN * (1.0 + start_energy.motion + start_energy.strain);
    if (!advance(last)) return false;
    const double whole = gained();
    if (!(whole > tolerance)) return true;
    // The parts left, the next on top: at most one second half waits per halving.
    std::array<SubPart, 2 * SNAP_DEPTH + 2> todo{};
    int n = 0;
    // Part p, begun from `from`, gained g: its halves once, then those that still gain.
    auto halve = [&](const SubPart& p, const Snapshot& from, double g) {
        if (p.depth >= SNAP_DEPTH) {
            const int istp = std::max(d.CRANE_ISTP, 1);
            stop_for_substeps(msg::SNAP_2, tn * time_unit, kappa[0] / (sL * time_unit), istp, MAXISTP + 1,
                              msg::STIFF_3, msg::CARGO_STIFF, ship_step_for(static_cast<double>(kappa[0]) * dt / sL));
        }
        const SubPart first{p.back + 0.5f * p.len, 0.5f * p.len, p.depth + 1};
        const SubPart second{p.back, 0.5f * p.len, p.depth + 1};
        restore(from);
        double g1 = 0.0, g2 = 0.0;
        if (!run_part(first, last, g1)) return false;
        const Snapshot middle = snapshot();
        if (!run_part(second, last, g2)) return false;
        if (g1 + g2 > 0.75 * g) return true;
        if (g1 > tolerance) {
            restore(from);
            todo[static_cast<std::size_t>(n++)] = second;
            todo[static_cast<std::size_t>(n++)] = first;
        } else if (g2 > tolerance) {
            restore(middle);
            todo[static_cast<std::size_t>(n++)] = second;
        }
        return true;
    };
    bool stable_run = halve({whole_back, whole_dt, 0}, start, whole);
    while (stable_run && n > 0) {
        const SubPart p = todo[static_cast<std::size_t>(--n)];
        const Snapshot from = snapshot();
        double g = 0.0;
        stable_run = run_part(p, last, g);
        if (stable_run && g > tolerance) stable_run = halve(p, from, g);
    }
    set_part(whole_back, whole_dt);
    tn = whole_tn;
    return stable_run;
}

// One part of a sub-step from the state at hand: its gain.
bool CraneStep::run_part(const SubPart& p, bool last, double& gain) {
    set_part(p.back, p.len);
    tn = static_cast<float>(static_cast<double>(t) - static_cast<double>(sub_back));
    at_substep_start();
    energy_at_start();
    if (!advance(last)) return false;
    gain = gained();
    return true;
}

CraneStep::Snapshot CraneStep::snapshot() const { return {st.y, st.by_position, X, Vc, Ac, ang, wc, dwc}; }

void CraneStep::restore(const Snapshot& s) {
    st.y = s.y;
    st.by_position = s.by_position;
    X = s.X, Vc = s.Vc, Ac = s.Ac, ang = s.ang, wc = s.wc, dwc = s.dwc;
}

void CraneStep::energy_at_start() {
    frame = {tips[3], tips[4], 0.0};
    start_energy = cargo_energy(elastic_cargo(), st.y);
    work = 0.0;
}

double CraneStep::gained() const { return end_energy.total() - start_energy.total() - work; }

// The cargo of one elastic cable as its energy sees it, at the boom tip of this instant.
ElasticCargo CraneStep::elastic_cargo() const {
    ElasticCargo c;
    c.six = six;
    c.by_position = st.by_position;
    for (std::size_t i = 0; i < 3 && st.by_position; ++i) {
        c.tip[i] = tips[i];
        c.tipvel[i] = tips[3 + i];
        c.frame[i] = frame[i];
    }
    c.tipacc = At1;
    c.e = e;
    c.ed = ed;
    c.kappa2 = kappa[0] * kappa[0];
    c.r0 = r0[0];
    c.l0 = l0[0];
    c.attach = vec3(attach, 0);
    c.rcg_at = rcg_at;
    c.jcg = jcg;
    return c;
}

// The work rate of the tip and winch on the cargo at a stage. The winch pays out against
// the cable's whole pull, its stretch damping's with it.
double CraneStep::work_rate(std::span<const float> y) {
    const ElasticCargo c = elastic_cargo();
    if (!st.by_position) {
        const float tau = std::max(1.0f + c.kappa2 * y[5], 0.0f);
        return stage_power(c, y, Vec3{}, cable_pull(tau, damp[2], y[2]));
    }
    const M3 B = six ? body_to_earth(vec3(y, 9)) : cargo_to_earth();
    float tau = 0.0f, pull = 0.0f;
    const Vec3 F = position_pull(y, B, mul(B, vec3(attach, 0)), tau, &pull);
    return stage_power(c, y, F, pull);
}

}  // namespace zeview::crane
