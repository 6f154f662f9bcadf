// crnctl.cpp: the boom and winch control laws. Each moves one cable's boom coordinates
// (slew, luff, or trolley) and its winch pay-out over one sub-step under rate and
// acceleration limits, inside position limits, and gives the boom tip's motion in ship axes.
//
//   boom record: B (length or trolley distance), S slew, L luff, B', S', L'
//   tip direction u = (cos L cos S, cos L sin S, sin L), tip = base + B u
#include <algorithm>
#include <cmath>

#include "crane/crane.hpp"
#include "crane/crane_internal.hpp"

namespace zeview::crane {

namespace {

// A coordinate after one step: value, rate, acceleration.
struct Moved {
    float q, w, a;
};

// One rate-commanded coordinate q (rate w) toward the commanded rate wc under the
// acceleration limit amax, braking to stop on its limits qmin..qmax (none when qmax <= qmin).
// wc is cleared when the coordinate stands on a limit.
Moved rate_commanded(float q, float w, float& wc, float amax, float qmin, float qmax, float dt) {
    float a = (wc - w) / dt;
    if (std::fabs(a) > amax) a = a * amax / std::fabs(a);
    float w1 = w + a * dt;
    float D = w1 * dt;
    if (qmax <= qmin) return {q + D, w1, a};
    const float P = w1 * std::fabs(w1) / (2.0f * amax) + w1 * dt;
    auto stop_at = [&](float limit) {
        a = -w / dt;
        w1 = 0.0f;
        D = 0.0f;
        q = limit;
    };
    if (w1 > 0.0f && q >= qmax) {
        stop_at(qmax);
        wc = 0.0f;
    } else if (w1 < 0.0f && q <= qmin) {
        stop_at(qmin);
        wc = 0.0f;
    } else if (w1 > 0.0f && q + w * dt >= qmax) {
        w1 = (qmax - q) / dt;
        a = (w1 - w) / dt;
        D = w1 * dt;
    } else if (w1 < 0.0f && q + w * dt <= qmin) {
        w1 = (qmin - q) / dt;
        a = (w1 - w) / dt;
        D = w1 * dt;
    } else if (w > 0.0f && q + P >= qmax) {
        // Brake to rest on the limit; a coordinate already there (moving back under the
        // command) stops on it rather than divide by the distance of zero.
        if (qmax - q > 0.0f) {
            a = -w * w / (2.0f * (qmax - q));
            w1 = w + a * dt;
            D = w1 * dt;
        } else {
            stop_at(qmax);
        }
    } else if (w < 0.0f && q + P <= qmin) {
        if (q - qmin > 0.0f) {
            a = w * w / (2.0f * (q - qmin));
            w1 = w + a * dt;
            D = w1 * dt;
        } else {
            stop_at(qmin);
        }
    }
    return {q + D, w1, a};
}

// The tip of the boom from base, length and angles.
void place_tip(std::span<const float> base, float B, float S, float L, std::span<float> p) {
    p[0] = base[0] + B * std::cos(L) * std::cos(S);
    p[1] = base[1] + B * std::cos(L) * std::sin(S);
    p[2] = base[2] + B * std::sin(L);
}

// Tip velocity and acceleration of a boom of constant length B turning at the new rates.
void turning_tip(float B, float S, float L, float wS, float wL, float aS, float aL, std::span<float> tip) {
    const float cS = std::cos(S), sS = std::sin(S), cL = std::cos(L), sL = std::sin(L);
    tip[3] = B * (-sS * cL * wS - cS * sL * wL);
    tip[4] = B * (cS * cL * wS - sS * sL * wL);
    tip[5] = B * cL * wL;
    const float radial = -aL * sL - (wS * wS + wL * wL) * cL;
    const float cross = 2.0f * wS * wL * sL - aS * cL;
    tip[6] = B * (cS * radial + sS * cross);
    tip[7] = B * (sS * radial - cS * cross);
    tip[8] = B * (aL * cL - wL * wL * sL);
}

// The records of one cable and the channels of its law.
void need_records(const char* who, std::span<float> boom, std::span<const float> base, std::span<float> tip,
                  std::span<float> prevtip, std::span<float> cable, long long channels,
                  std::span<const float> aclim, std::span<float> command, std::span<float> rates) {
    need(boom, 6, who); need(base, 3, who); need(tip, 9, who); need(prevtip, 3, who); need(cable, 3, who);
    need(aclim, channels, who); need(command, channels, who); need(rates, channels, who);
}

void keep_previous(std::span<const float> tip, std::span<float> prevtip) { std::copy_n(tip.begin(), 3, prevtip.begin()); }

// Boom coordinate `item` (0 length or trolley, 1 slew, 2 luff; its rate at item + 3) on
// control channel k.
Moved move_boom(std::size_t item, std::size_t k, float dt, std::span<float> boom, std::span<float> command,
                std::span<const float> aclim, LimitPairs limit) {
    const Moved m = rate_commanded(boom[item], boom[item + 3], command[k], aclim[k], limit[k][0], limit[k][1], dt);
    boom[item] = m.q;
    boom[item + 3] = m.w;
    return m;
}

void move_cable(std::size_t k, float dt, std::span<float> command, std::span<const float> aclim, LimitPairs limit,
                std::span<float> cable) {
    const Moved c = rate_commanded(cable[0], cable[1], command[k], aclim[k], limit[k][0], limit[k][1], dt);
    cable[0] = c.q;
    cable[1] = c.w;
    cable[2] = c.a;
}

}  // namespace

void CRNCTL_SLEWLUFF(float dt, std::span<float> boom, std::span<float> command, std::span<const float> aclim,
                     LimitPairs limit, std::span<const float> base, std::span<float> tip, std::span<float> prevtip,
                     std::span<float> cable, std::span<float> rates) {
    need_records("CRNCTL_SLEWLUFF", boom, base, tip, prevtip, cable, 3, aclim, command, rates);
    need(limit, 3, "CRNCTL_SLEWLUFF");
    keep_previous(tip, prevtip);
    const Moved s = move_boom(1, 0, dt, boom, command, aclim, limit);
    const Moved l = move_boom(2, 1, dt, boom, command, aclim, limit);
    move_cable(2, dt, command, aclim, limit, cable);
    place_tip(base, boom[0], s.q, l.q, tip);
    turning_tip(boom[0], s.q, l.q, s.w, l.w, s.a, l.a, tip);
    rates[0] = s.w;
    rates[1] = l.w;
    rates[2] = cable[1];
}

void CRNCTL_SLEWLUFF2(float dt, std::span<float> boom, std::span<float> command, std::span<const float> aclim,
                      LimitPairs limit, std::span<const float> base, std::span<float> tip, std::span<float> prevtip,
                      std::span<float> cable, std::span<float> rates) {
    // The same law as CRNCTL_SLEWLUFF; the two options differ in how the caller sets the rates.
    CRNCTL_SLEWLUFF(dt, boom, command, aclim, limit, base, tip, prevtip, cable, rates);
}

void CRNCTL_LUFF(float dt, std::span<float> boom, std::span<float> command, std::span<const float> aclim,
                 LimitPairs limit, std::span<const float> base, std::span<float> tip, std::span<float> prevtip,
                 std::span<float> cable, std::span<float> rates) {
    need_records("CRNCTL_LUFF", boom, base, tip, prevtip, cable, 2, aclim, command, rates);
    need(limit, 2, "CRNCTL_LUFF");
    keep_previous(tip, prevtip);
    const Moved l = move_boom(2, 0, dt, boom, command, aclim, limit);
    move_cable(1, dt, command, aclim, limit, cable);
    place_tip(base, boom[0], boom[1], l.q, tip);
    turning_tip(boom[0], boom[1], l.q, 0.0f, l.w, 0.0f, l.a, tip);
    rates[0] = l.w;
    rates[1] = cable[1];
}

void CRNCTL_TROLLEY(float dt, std::span<float> boom, std::span<float> command, std::span<const float> aclim,
                    LimitPairs limit, std::span<const float> base, std::span<float> tip, std::span<float> prevtip,
                    std::span<float> cable, std::span<float> rates) {
    need_records("CRNCTL_TROLLEY", boom, base, tip, prevtip, cable, 2, aclim, command, rates);
    need(limit, 2, "CRNCTL_TROLLEY");
    keep_previous(tip, prevtip);
    const Moved b = move_boom(0, 0, dt, boom, command, aclim, limit);
    move_cable(1, dt, command, aclim, limit, cable);
    place_tip(base, b.q, boom[1], boom[2], tip);
    const float u[3] = {std::cos(boom[2]) * std::cos(boom[1]), std::cos(boom[2]) * std::sin(boom[1]),
                        std::sin(boom[2])};
    for (std::size_t k = 0; k < 3; ++k) {
        tip[3 + k] = b.w * u[k];
        tip[6 + k] = b.a * u[k];
    }
    rates[0] = b.w;
    rates[1] = cable[1];
}

void CRNCTL_TARGET(float dt, std::span<float> boom, std::span<const float> target, std::span<const float> rtlim,
                   std::span<const float> aclim, std::span<const float> base, std::span<float> tip,
                   std::span<float> prevtip, std::span<float> cable, std::span<float> command, std::span<float> rates) {
    need_records("CRNCTL_TARGET", boom, base, tip, prevtip, cable, 3, aclim, command, rates);
    need(target, 3, "CRNCTL_TARGET"); need(rtlim, 3, "CRNCTL_TARGET");
    // Slew, luff and pay-out toward their targets; each stops on its target.
    auto drive = [&](std::size_t k, float q, float w, bool is_cable) {
        const float rmax = rtlim[k], amax = aclim[k];
        const float dq = target[k] - q;
        const float wr = dq / dt;
        const float wc = std::clamp(wr, -rmax, rmax);
        float a = std::clamp((wc - w) / dt, -amax, amax);
        float w1 = w + a * dt;
        const float P = w1 * std::fabs(w1) / (2.0f * amax) + w1 * dt;
        command[k] = 0.0f;
        if (std::fabs(dq) <= 1.0e-5f) {
            w1 = 0.0f;
            q = target[k];
            a = -w / dt;
        } else if ((w1 > 0.0f && q + w * dt >= target[k]) || (w1 < 0.0f && q + w * dt <= target[k])) {
            w1 = wr;
            a = (wr - w) / dt;
        } else if (w > 0.0f && q + P >= target[k]) {
            a = -w * w / (2.0f * dq);
            w1 = w + a * dt;
        } else if (w < 0.0f && q + P <= target[k]) {
            a = w * w / (2.0f * (-dq));
            w1 = w + a * dt;
        } else {
            command[k] = wc;
        }
        w1 = std::clamp(w1, -rmax, rmax);
        if (is_cable) a = std::clamp(a, -amax, amax);
        return Moved{q + w1 * dt, w1, a};
    };
    const Moved s = drive(0, boom[1], boom[4], false);
    const Moved l = drive(1, boom[2], boom[5], false);
    const Moved c = drive(2, cable[0], cable[1], true);
    boom[1] = s.q;
    boom[4] = s.w;
    boom[2] = l.q;
    boom[5] = l.w;
    cable[0] = c.q;
    cable[1] = c.w;
    cable[2] = c.a;
    // The tip's motion by differences over the last two sub-steps.
    const float pold[3] = {prevtip[0], prevtip[1], prevtip[2]};
    const float p[3] = {tip[0], tip[1], tip[2]};
    keep_previous(tip, prevtip);
    place_tip(base, boom[0], s.q, l.q, tip);
    for (std::size_t k = 0; k < 3; ++k) {
        tip[3 + k] = (tip[k] - p[k]) / dt;
        tip[6 + k] = (pold[k] - 2.0f * p[k] + tip[k]) / (dt * dt);
    }
    rates[0] = s.w;
    rates[1] = l.w;
    rates[2] = c.w;
}

}  // namespace zeview::crane
