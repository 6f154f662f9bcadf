// derived_histories.cpp: the other views of the motion of a record (unsteady motion,
// velocities and accelerations in other frames, force groups in ship axes, manoeuvring
// values): the Euler angles of the store made continuous after the read, each view
// computed at its first use, alone.
//
// Frames: T = Rz(psi) Ry(theta) Rx(phi) turns ship-axis vectors into global ones (ROTM6);
// the store holds the translational velocity in global axes, the angular rates, both
// accelerations and nothing else in ship axes, the force groups in global axes.
#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include "config/config.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "core/vecmat.hpp"
#include "outfile/messages.hpp"
#include "outfile/outfile.hpp"

namespace zeview::outfile {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

using M3 = std::array<float, 9>;

// y(1..3) = m * x(1..3) with m by columns, summed as MATVEC sums (from zero, column by
// column), so the values are the same to the bit: without its checks, which cost more
// than the sum in a loop over every step.
inline void turn3(const M3& m, const float* x, float* y) {
    float y0 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    for (std::size_t j = 0; j < 3; ++j) {
        y0 += m[3 * j] * x[j];
        y1 += m[3 * j + 1] * x[j];
        y2 += m[3 * j + 2] * x[j];
    }
    y[0] = y0;
    y[1] = y1;
    y[2] = y2;
}

// y(1..3) = m * x(1..3) and y(4..6) = m * x(4..6).
void turn6(const M3& m, const Vec6& x, Vec6& y) {
    turn3(m, x.data(), y.data());
    turn3(m, x.data() + 3, y.data() + 3);
}

// n entries, unset: the step loop writes every one.
template <class V>
void unset(V& v, std::size_t n) {
    V().swap(v);
    v.resize(n);
}

}  // namespace

void PrepareDerivedHistories(TimeHistoryStore& st, DerivedHistories& dh) {
    const OutputHeader& h = output_header();
    const config::CONTROL_DATA& ctl = config::control_data();
    const bool flags[2] = {dh.wave_at_cg_ready, dh.wave_at_origin_ready};
    dh = DerivedHistories{};
    dh.wave_at_cg_ready = flags[0];
    dh.wave_at_origin_ready = flags[1];
    const int last = st.last_step_read;
    if (last <= 0 || !h.time_history_file) return;
    dh.pending = true;
    dh.ship = std::clamp(h.ISHIP, 1, config::MAXDYN);
    dh.start = h.PSTART[static_cast<std::size_t>(dh.ship - 1)];
    dh.advance = static_cast<double>(ctl.USHIP) * static_cast<double>(ctl.DTH);

    // The Euler angles made continuous across the +-pi wrap: whole turns added to each
    // angle from the step of its wrap on (the same as adding 2 pi to the rest of the
    // record at each wrap, in one pass).
    const int first = std::max(st.first_step_read, 1);
    const int held = static_cast<int>(std::min({static_cast<std::size_t>(last), st.cg_position.size(), st.cg_velocity.size(),
                                                st.cg_acceleration.size(), st.force_groups.size()}));
    std::array<int, 3> turns{};
    for (int i = first; i <= held; ++i) {
        const auto ix = static_cast<std::size_t>(i - 1);
        Vec6& p = st.cg_position[ix];
        const Vec6& v = st.cg_velocity[ix];
        for (std::size_t k = 0; k < 3; ++k) {
            const float read = p[k + 3];
            float now = static_cast<float>(read + static_cast<double>(turns[k]) * kTwoPi);
            if (i > first) {
                const float d = now - st.cg_position[ix - 1][k + 3];
                const float w = v[k + 3];
                if (w > 0.0f && d > -kTwoPi && d < -kPi) {
                    ++turns[k];
                } else if (w < 0.0f && d > kPi && d < kTwoPi) {
                    --turns[k];
                }
                now = static_cast<float>(read + static_cast<double>(turns[k]) * kTwoPi);
            }
            p[k + 3] = now;
        }
    }
}

void EnsureDerivedParts(const TimeHistoryStore& st, DerivedHistories& dh, unsigned parts) {
    parts &= kAllDerived & ~dh.done;
    if (!dh.pending || parts == 0) return;
    dh.done |= parts;
    dh.pending = dh.done != kAllDerived;
    const int last = st.last_step_read;
    const auto n = static_cast<std::size_t>(std::max(last, 0));
    const bool um_on = (parts & kUnsteadyMotion) != 0;
    const bool vs_on = (parts & kVelocityShip) != 0;
    const bool vg_on = (parts & kVelocityGlobal) != 0;
    const bool mv_on = (parts & kManeuvering) != 0;
    const bool ag_on = (parts & kAccelerationGlobal) != 0;
    const bool fs_on = (parts & kForceGroupsShip) != 0;
    try {
        if (um_on) unset(dh.unsteady_motion, n);
        if (vs_on) unset(dh.velocity_ship, n);
        if (vg_on) unset(dh.velocity_global, n);
        if (mv_on) unset(dh.maneuvering, n);
        if (ag_on) unset(dh.acceleration_global, n);
        if (fs_on) unset(dh.force_groups_ship, n);
        // Filled later by the point motion and the incident wave: zero until then, and
        // what they already hold stays.
        if ((parts & kPointArrays) != 0) {
            if (dh.point_motion.size() < n) dh.point_motion.resize(n, Vec13{});
            if (dh.point_motion_input.size() < n) dh.point_motion_input.resize(n, Vec9{});
            if (dh.missile_load.size() < n) dh.missile_load.resize(n, 0.0F);
        }
        if ((parts & kWaveArrays) != 0) {
            if (dh.wave_cg.size() < n) dh.wave_cg.resize(n, 0.0F);
            if (dh.wave_origin.size() < n) dh.wave_origin.resize(n, 0.0F);
        }
    } catch (const std::bad_alloc&) {
        core::write(6, "(1x,a)", msg::ERR_MEMORY);
        core::STOPRUN(1, "");
    }
    if (!(um_on || vs_on || vg_on || mv_on || ag_on || fs_on)) return;

    const int s = dh.ship;
    const int first = std::max(st.first_step_read, 1);
    // Steps the store holds (a short store is not read past).
    const int held = static_cast<int>(std::min({n, st.cg_position.size(), st.cg_velocity.size(),
                                                st.cg_acceleration.size(), st.force_groups.size()}));
    // The reference that moves with the steady speed: its x at step i is PSTART(1) +
    // (i - 1) USHIP DTH, formed from the step number in double precision: a sum carried
    // step by step in single precision drifts away over a long record.
    const Vec6& x0 = dh.start;
    const double advance = dh.advance;
    const bool turned = vs_on || vg_on || ag_on || fs_on;
    // Steps before the first read and past those held are zero.
    auto zero = [&](std::size_t from, std::size_t to) {
        for (std::size_t ix = from; ix < to; ++ix) {
            if (um_on) dh.unsteady_motion[ix] = {};
            if (vs_on) dh.velocity_ship[ix] = {};
            if (vg_on) dh.velocity_global[ix] = {};
            if (mv_on) dh.maneuvering[ix] = {};
            if (ag_on) dh.acceleration_global[ix] = {};
            if (fs_on) dh.force_groups_ship[ix] = {};
        }
    };
    const auto lead = static_cast<std::size_t>(std::min(first - 1, std::max(held, 0)));
    zero(0, lead);
    auto ship_value = [&](const ShipValues& x, int i) { return s <= x.nship() && !x.empty() ? x(s, i) : 0.0f; };
    for (int i = first; i <= held; ++i) {
        const auto ix = static_cast<std::size_t>(i - 1);
        const Vec6& p = st.cg_position[ix];
        const Vec6& v = st.cg_velocity[ix];
        // Unsteady motion.
        if (um_on) {
            Vec6& um = dh.unsteady_motion[ix];
            core::ADDSCL(p, x0, um, -1.0f);
            um[0] = static_cast<float>(p[0] - (x0[0] + static_cast<double>(i - 1) * advance));
        }
        if (turned) {
            // Ship-to-global rotation of the step and its transpose.
            M3 t{}, tt{};
            core::ROTM6T(p, t, tt);
            // Velocities and acceleration.
            if (vs_on) {
                Vec6& vs = dh.velocity_ship[ix];
                turn3(tt, v.data(), vs.data());
                std::copy_n(v.begin() + 3, 3, vs.begin() + 3);
            }
            if (vg_on) {
                Vec6& vg = dh.velocity_global[ix];
                std::copy_n(v.begin(), 3, vg.begin());
                turn3(t, v.data() + 3, vg.data() + 3);
            }
            if (ag_on) turn6(t, st.cg_acceleration[ix], dh.acceleration_global[ix]);
            // Force groups in ship axes.
            if (fs_on) {
                ForceGroups& fs = dh.force_groups_ship[ix];
                for (std::size_t g = 0; g < 5; ++g) turn6(tt, st.force_groups[ix][g], fs[g]);
            }
        }
        // Manoeuvring values.
        if (mv_on) {
            const float u = std::sqrt(v[0] * v[0] + v[1] * v[1]);
            const float heading = core::WRAPANG(p[5], -kPi, kPi, kTwoPi);
            float drift = 0.0f;
            if (u > 0.0f) {
                const float ch = std::cos(heading);
                const float sh = std::sin(heading);
                drift = -std::atan2(v[1] * ch - v[0] * sh, v[0] * ch + v[1] * sh);
            }
            dh.maneuvering[ix] = {u, drift, heading, ship_value(st.rudder_command, i), ship_value(st.rudder_angle, i),
                                  ship_value(st.propeller_rps, i)};
        }
    }
    zero(std::max(lead, static_cast<std::size_t>(std::max(held, 0))), n);
}

void EnsureDerivedHistories(const TimeHistoryStore& st, DerivedHistories& dh) { EnsureDerivedParts(st, dh, kAllDerived); }

void CalcDerivedHistories(TimeHistoryStore& st, DerivedHistories& dh) {
    PrepareDerivedHistories(st, dh);
    EnsureDerivedHistories(st, dh);
}

}  // namespace zeview::outfile
