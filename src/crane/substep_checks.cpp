// substep_checks.cpp: what the crane's sub-steps must follow, and the cargo's energy that
// shows where they did not: the fastest modes of a cargo on one cable, the fastest decay of
// its damping, the count of sub-steps that would follow them, and one elastic cable's
// cargo's energy and the work its boom tip and winch do on it.
#include <algorithm>
#include <cmath>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "crane/crane_internal.hpp"
#include "crane/messages.hpp"

namespace zeview::crane {

// The trace of the plane double pendulum's M^-1 K, 1/a + tau (l^2/(a J) + l/J), bounds its
// faster mode from above; a body's inertia about any horizontal axis is at least its least
// moment J, so the plane of J bounds the cargo's swing in any plane. The pendulum's term
// takes the weight: a tension an unstable step has blown up is no mode. An elastic cable's
// bounce adds kappa^2, with the turn it drives through the arm.
float fastest_mode_squared(const CableModes& m) {
    const float a = std::max(m.a, 1.0e-3f);
    const float turn = m.jmin > 0.0f ? m.arm / m.jmin : 0.0f;
    float w2 = 1.0f / a + m.tau * turn * (m.arm / a + 1.0f);
    if (m.elastic) w2 += m.kappa2 * (1.0f + turn * m.arm);
    return w2;
}

float damping_decay(const CargoDamping& c) {
    const bool turns = c.six && c.jmin > 0.0f;
    const auto lever = [&](const Vec3& r) { return turns ? 1.0f + (r[0] * r[0] + r[1] * r[1] + r[2] * r[2]) / c.jmin : 1.0f; };
    float along = 0.0f, turn = 0.0f;
    for (std::size_t k = 0; k < c.ncbl; ++k) {
        if (((c.loose >> k) & 1U) != 0U) continue;
        const float* d = c.damp.data() + 6 * k;
        const float swing = std::max({d[0], d[1], c.elastic ? d[2] : 0.0f, 0.0f});
        along = c.elastic ? std::max(along, swing) : along + swing;
        if (turns) turn += std::max({d[3], d[4], d[5], 0.0f}) / c.jmin;
    }
    return along * (c.elastic ? lever(c.from_cable) : 1.0f) + turn;
}

int substeps_to_follow(double rate, int istp) {
    const double want = std::ceil(static_cast<double>(std::max(istp, 1)) * rate / RK4_OSCILLATION_AIM);
    // A rate past every count (or no number: a state blown up) asks for more than the most.
    return want <= static_cast<double>(MAXISTP) ? static_cast<int>(want) : MAXISTP + 1;
}

void say_count(int want, float ship_step) {
    if (want > MAXISTP)
        core::write(6, msg::COUNT_MOST_FMT, msg::STIFF_5_MOST, MAXISTP, msg::STIFF_6_MOST, ship_step,
                    msg::STIFF_7_MOST);
    else
        core::write(6, msg::COUNT_FMT, msg::STIFF_5, want, msg::STIFF_6);
}

void say_setup_count(int msgunit, int want, double longest) {
    if (want > MAXISTP)
        core::write(msgunit, msg::STABLE_3_MOST_FMT, msg::STABLE_3_MOST, MAXISTP, msg::STABLE_3_MOST_B,
                    static_cast<float>(MAXISTP * longest), msg::STABLE_3_MOST_C);
    else
        core::write(msgunit, msg::STABLE_3_FMT, msg::STABLE_3, want, msg::STABLE_3B, static_cast<float>(longest),
                    msg::STABLE_3C);
}

void say_substeps(std::string_view what, float time, float rate, int istp, int want, std::string_view after,
                  float ship_step) {
    core::write(6, msg::STIFF_FMT, msg::STIFF_1, time, what, rate, after, istp, msg::STIFF_4);
    say_count(want, ship_step);
}

void stop_for_substeps(std::string_view what, float time, float rate, int istp, int want, std::string_view after,
                       std::string_view stop, float ship_step) {
    say_substeps(what, time, rate, istp, want, after, ship_step);
    core::STOPRUN(1, stop);
}

namespace {

struct Body {
    std::array<double, 3> att{}, vatt{};  // the attachment point and its velocity
    M3 B = identity3();                   // cargo axes into earth axes
    Vec3 wg{};                            // the rate of turn, earth axes
};

// The attachment point of one elastic cable's cargo, from either form of the state. In
// double precision: a stiff cable's strain is the difference of two lengths.
Body attachment(const ElasticCargo& c, const std::array<double, 12>& y) {
    Body b;
    if (c.six) {
        b.B = body_to_earth(Vec3{static_cast<float>(y[9]), static_cast<float>(y[10]), static_cast<float>(y[11])});
        b.wg = mul(b.B, Vec3{static_cast<float>(y[6]), static_cast<float>(y[7]), static_cast<float>(y[8])});
    }
    if (c.by_position) {
        const Vec3 rho = mul(b.B, c.attach), wr = cross(b.wg, rho);
        for (std::size_t i = 0; i < 3; ++i) {
            b.att[i] = y[3 + i] + rho[i];
            b.vatt[i] = y[i] + wr[i] - c.frame[i];
        }
        return b;
    }
    const double L = 1.0 + c.e + y[5];
    const double h = std::sqrt(std::max(L * L - y[3] * y[3] - y[4] * y[4], 0.0));
    const double hd = h > 0.0 ? (L * (c.ed + y[2]) - y[3] * y[0] - y[4] * y[1]) / h : 0.0;
    const std::array<double, 3> p{y[3], y[4], -h}, pd{y[0], y[1], -hd};
    for (std::size_t i = 0; i < 3; ++i) {
        b.att[i] = c.tip[i] + p[i];
        b.vatt[i] = c.tipvel[i] + pd[i];
    }
    return b;
}

}  // namespace

// Per unit mass: the centre of gravity's motion and height, the turn about it, and the
// cable's strain from its unloaded length (none while shorter: slack).
CargoEnergy cargo_energy(const ElasticCargo& c, const std::array<double, 12>& y) {
    const Body b = attachment(c, y);
    const Vec3 arm = mul(b.B, c.rcg_at), v = cross(b.wg, arm);
    CargoEnergy E;
    for (std::size_t i = 0; i < 3; ++i) {
        const double vi = b.vatt[i] + v[i];
        E.motion += 0.5 * vi * vi;
    }
    E.height = b.att[2] + arm[2];
    if (c.six) {
        const Vec3 w{static_cast<float>(y[6]), static_cast<float>(y[7]), static_cast<float>(y[8])};
        const Vec3 jw = mul(c.jcg, w);
        E.motion += 0.5 * (static_cast<double>(w[0]) * jw[0] + static_cast<double>(w[1]) * jw[1] +
                           static_cast<double>(w[2]) * jw[2]);
    }
    double D = 0.0;
    for (std::size_t i = 0; i < 3; ++i) {
        const double di = b.att[i] - c.tip[i];
        D += di * di;
    }
    const double stretch = c.by_position ? std::sqrt(D) - c.l0 - c.e : y[5] + c.r0;
    if (stretch > 0.0) E.strain = 0.5 * static_cast<double>(c.kappa2) * stretch * stretch;
    return E;
}

// The work rate on the cargo at a stage. Followed by its position, in earth axes: the
// cable's pull F (per unit mass, with its damping) works on the tip at F . v_tip. In its
// swing coordinates, which see the tip through its acceleration alone, in the tip's frame:
// the tip's acceleration a works as the force -a on the centre of gravity. A winch paying
// out at e' against the cable's pull tau (its stretch damping's with it) takes tau e' in either.
double stage_power(const ElasticCargo& c, std::span<const float> y, const Vec3& pull, float tau) {
    double p = -static_cast<double>(tau) * c.ed;
    if (c.by_position) {
        for (std::size_t i = 0; i < 3; ++i) p += static_cast<double>(pull[i]) * (c.tipvel[i] - c.frame[i]);
        return p;
    }
    std::array<double, 12> yd{};
    for (std::size_t i = 0; i < y.size() && i < 12; ++i) yd[i] = y[i];
    const Body b = attachment(c, yd);
    const Vec3 v = cross(b.wg, mul(b.B, c.rcg_at));
    for (std::size_t i = 0; i < 3; ++i) p -= static_cast<double>(c.tipacc[i]) * (b.vatt[i] + v[i]);
    return p;
}

}  // namespace zeview::crane
