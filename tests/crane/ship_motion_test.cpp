// ship_motion_test.cpp: the ship's motion of an instant between two records: exact for a
// motion of the interpolation's degree, the records themselves at both ends, no
// interpolation for a ship at rest or at steady speed, and a carried point whose velocity
// and acceleration are the time derivatives of its place and velocity (central differences).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "core/rotations.hpp"
#include "core/vecmat.hpp"
#include "crane/ship_motion.hpp"

namespace zeview::crane {
namespace {

using Record18 = std::array<float, 18>;  // position, velocity, acceleration

// A cubic a0 + a1 t + a2 t^2 + a3 t^3 with its first two derivatives.
struct ShipCubic {
    double a0, a1, a2, a3;
    double at(double t) const { return a0 + t * (a1 + t * (a2 + t * a3)); }
    double rate(double t) const { return a1 + t * (2.0 * a2 + 3.0 * t * a3); }
    double rate2(double t) const { return 2.0 * a2 + 6.0 * t * a3; }
};

// A ship whose x, y, z and angles are cubics of time. The record's angular velocity (earth
// axes) is the one of the angles' rates; its angular acceleration the derivative of that
// velocity where only the yaw turns (then about earth z), else 0.
struct CubicShip {
    std::array<ShipCubic, 6> p;
    Record18 record(double t) const {
        Record18 r{};
        std::array<float, 3> ang{}, rates{}, w{};
        for (std::size_t i = 0; i < 6; ++i) r[i] = static_cast<float>(p[i].at(t));
        for (std::size_t i = 0; i < 3; ++i) {
            r[6 + i] = static_cast<float>(p[i].rate(t));
            r[12 + i] = static_cast<float>(p[i].rate2(t));
            ang[i] = r[3 + i];
            rates[i] = static_cast<float>(p[3 + i].rate(t));
        }
        std::array<float, 9> m{};
        core::EULRTM(m, ang);
        core::MATVEC(m, 3, 3, rates, w);
        for (std::size_t i = 0; i < 3; ++i) r[9 + i] = w[i];
        if (yaw_only()) r[17] = static_cast<float>(p[5].rate2(t));
        return r;
    }
    bool yaw_only() const {
        const auto fixed = [](const ShipCubic& c) { return c.a1 == 0.0 && c.a2 == 0.0 && c.a3 == 0.0; };
        return fixed(p[3]) && fixed(p[4]);
    }
};

std::span<const float> record_part(const Record18& r, std::size_t from) { return std::span<const float>(r).subspan(from, 6); }

ShipMotion motion_between(const CubicShip& ship, double h) {
    const Record18 before = ship.record(-h), now = ship.record(0.0);
    ShipMotion m;
    m.between(static_cast<float>(h), before, record_part(now, 0), record_part(now, 6), record_part(now, 12));
    return m;
}

// Cubic positions and angles (roll and pitch turning, or only the yaw over a heeled and
// trimmed ship), over a ship step of 0.05 (some 0.16 s of a 100 m ship).
const std::vector<CubicShip> kCubicShips{
    {{{{500.0, 0.15, -0.4, 2.0}, {0.01, -0.02, 0.3, -1.5}, {-0.005, 0.04, -0.6, 3.0},
       {0.05, 0.3, -1.0, 4.0}, {-0.02, -0.1, 0.8, -2.0}, {0.3, 0.05, 0.2, -1.0}}}},
    {{{{-20.0, 0.0, 0.5, 0.0}, {0.0, 0.1, 0.0, 1.0}, {0.02, 0.0, -0.5, 0.0},
       {0.1, 0.0, 0.0, 0.0}, {-0.05, 0.0, 0.0, 0.0}, {1.0, 0.4, -1.5, 6.0}}}},
};

TEST(ShipMotion, FollowsACubicMotionExactlyBetweenItsRecords) {
    const double h = 0.05;
    for (std::size_t s = 0; s < kCubicShips.size(); ++s) {
        const CubicShip& ship = kCubicShips[s];
        const ShipMotion m = motion_between(ship, h);
        ASSERT_TRUE(m.moving());
        for (double frac : {0.0, 0.2, 0.5, 0.75, 1.0}) {
            SCOPED_TRACE(::testing::Message() << "ship " << s << ", " << frac << " of the step back");
            const double t = -frac * h;
            const ShipInstant in = m.at(static_cast<float>(frac * h));
            EXPECT_NEAR(in.x, ship.p[0].at(t), 1e-4);  // the records hold x to 3e-5
            EXPECT_EQ(in.pos[0], 0.0f);
            for (std::size_t i = 1; i < 6; ++i) EXPECT_NEAR(in.pos[i], ship.p[i].at(t), 2e-6) << "position " << i;
            for (std::size_t i = 0; i < 3; ++i) {
                EXPECT_NEAR(in.vel[i], ship.p[i].rate(t), 2e-6) << "velocity " << i;
                EXPECT_NEAR(in.acc[i], ship.p[i].rate2(t), 2e-5) << "acceleration " << i;
            }
            if (ship.yaw_only()) {  // the angular velocity is the yaw rate about earth z
                EXPECT_NEAR(in.vel[5], ship.p[5].rate(t), 2e-6);
                EXPECT_NEAR(in.acc[5], ship.p[5].rate2(t), 2e-5);
            }
            // The frame is the rotation of the instant's angles.
            std::array<float, 9> R{}, RT{};
            core::ROTM6T(in.pos, R, RT);
            for (std::size_t i = 0; i < 9; ++i) {
                EXPECT_FLOAT_EQ(in.R[i], R[i]);
                EXPECT_FLOAT_EQ(in.RT[i], RT[i]);
            }
        }
    }
}

TEST(ShipMotion, GivesBothRecordsAtTheEndsOfTheStep) {
    // A motion no cubic holds: the ends are still the records, this step's to the bit.
    const double h = 0.04;
    const auto record = [](double t) {
        Record18 r{};
        for (std::size_t i = 0; i < 18; ++i)
            r[i] = static_cast<float>((i == 0 ? 300.0 : 0.0) + 0.1 * std::sin(3.0 * t + 0.7 * static_cast<double>(i)) +
                                      0.02 * std::exp(2.0 * t + 0.1 * static_cast<double>(i)));
        return r;
    };
    const Record18 before = record(-h), now = record(0.0);
    ShipMotion m;
    m.between(static_cast<float>(h), before, record_part(now, 0), record_part(now, 6), record_part(now, 12));
    ASSERT_TRUE(m.moving());
    const ShipInstant end = m.at(0.0f), start = m.at(static_cast<float>(h));
    EXPECT_EQ(end.x, static_cast<double>(now[0]));
    for (std::size_t i = 1; i < 6; ++i) EXPECT_EQ(end.pos[i], now[i]) << i;
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(end.vel[i], now[6 + i]) << i;
        EXPECT_EQ(end.acc[i], now[12 + i]) << i;
    }
    EXPECT_NEAR(start.x, before[0], 1e-5);
    for (std::size_t i = 1; i < 6; ++i) EXPECT_NEAR(start.pos[i], before[i], 1e-6) << i;
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(start.vel[i], before[6 + i], 1e-6) << i;
        EXPECT_NEAR(start.acc[i], before[12 + i], 1e-4) << i;
    }
}

TEST(ShipMotion, HoldsTheRecordOfAShipAtRestOrAtSteadySpeed) {
    // A heeled, trimmed ship heaving on no wave at 0 or 5 m/s (ship lengths of 100 m, time
    // units of 3.19 s): two records alike but for x, no record before, or none apart in time.
    Record18 now{};
    now = {812.5f, 0.25f, -0.01f, 0.05f, -0.02f, 0.3f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
           0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    for (float u : {0.0f, 0.15965f}) {
        SCOPED_TRACE(u);
        now[6] = u;
        Record18 before = now;
        before[0] = now[0] - 0.05f * u;
        ShipMotion alike, alone, together;
        alike.between(0.05f, before, record_part(now, 0), record_part(now, 6), record_part(now, 12));
        alone.hold(record_part(now, 0), record_part(now, 6), record_part(now, 12));
        together.between(0.0f, before, record_part(now, 0), record_part(now, 6), record_part(now, 12));
        for (const ShipMotion* m : {&alike, &alone, &together}) {
            EXPECT_FALSE(m->moving());
            for (float back : {0.0f, 0.0125f, 0.05f}) {
                const ShipInstant in = m->at(back);
                EXPECT_EQ(in.x, static_cast<double>(now[0]) - static_cast<double>(back) * u);
                EXPECT_EQ(m->x_at(back), in.x);
                EXPECT_EQ(in.pos[0], 0.0f);
                for (std::size_t i = 1; i < 6; ++i) EXPECT_EQ(in.pos[i], now[i]);
                for (std::size_t i = 0; i < 6; ++i) {
                    EXPECT_EQ(in.vel[i], now[6 + i]);
                    EXPECT_EQ(in.acc[i], now[12 + i]);
                }
            }
        }
    }
}

TEST(ShipMotion, RecordsTooCloseInTimeGiveTheRecordNotNaN) {
    Record18 before{}, now{};
    now[2] = 0.01f;
    now[8] = 0.2f;
    ShipMotion m;
    m.between(1e-30f, before, record_part(now, 0), record_part(now, 6), record_part(now, 12));
    EXPECT_FALSE(m.moving());
    const ShipInstant in = m.at(0.0f);
    EXPECT_EQ(in.pos[2], 0.01f);
    EXPECT_EQ(in.vel[2], 0.2f);
}

// A point on the ship, moving on it too (a boom tip slewing and paying out), over a heeled
// ship that yaws, surges, sways and heaves: its velocity and acceleration are the central
// differences of its place and velocity, at every instant of the step.
TEST(ShipMotion, ACarriedPointMovesAsItsPlaceDoes) {
    const CubicShip& ship = kCubicShips[1];
    ASSERT_TRUE(ship.yaw_only());
    const double h = 0.05;
    const ShipMotion m = motion_between(ship, h);
    const std::array<double, 3> p0{0.05, -0.08, 0.25}, v0{0.3, -0.2, 0.1}, a0{-1.0, 0.5, 2.0};
    // The point at `back`, x from a fixed origin (double: the ship is far out).
    const auto point = [&](double back) {
        const double t = -back;
        std::array<float, 9> on{};
        for (std::size_t i = 0; i < 3; ++i) {
            on[i] = static_cast<float>(p0[i] + t * v0[i] + 0.5 * t * t * a0[i]);
            on[3 + i] = static_cast<float>(v0[i] + t * a0[i]);
            on[6 + i] = static_cast<float>(a0[i]);
        }
        const ShipInstant in = m.at(static_cast<float>(back));
        return std::make_pair(in.x, in.carry(on));
    };
    const double delta = 2e-3;
    for (double back : {0.01, 0.025, 0.04}) {
        SCOPED_TRACE(back);
        const auto [x, mid] = point(back);
        const auto [x_up, up] = point(back - delta);  // later
        const auto [x_down, down] = point(back + delta);
        for (std::size_t i = 0; i < 3; ++i) {
            const double pos_up = (i == 0 ? x_up : 0.0) + up.pos[i];
            const double pos_down = (i == 0 ? x_down : 0.0) + down.pos[i];
            EXPECT_NEAR(mid.vel[i], (pos_up - pos_down) / (2.0 * delta), 2e-4) << i;
            EXPECT_NEAR(mid.acc[i], (up.vel[i] - down.vel[i]) / (2.0 * delta), 2e-3) << i;
        }
        // r, vr and ar: the point's place, velocity and acceleration on the ship turned.
        std::array<float, 9> R = m.at(static_cast<float>(back)).R;
        const Vec3 place{static_cast<float>(p0[0] - back * v0[0] + 0.5 * back * back * a0[0]),
                         static_cast<float>(p0[1] - back * v0[1] + 0.5 * back * back * a0[1]),
                         static_cast<float>(p0[2] - back * v0[2] + 0.5 * back * back * a0[2])};
        const Vec3 r = mul(R, place);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(mid.r[i], r[i], 1e-6) << i;
    }
}

// A ship turning at a steady rate about its vertical: a point on it at rest accelerates
// toward the axis by w^2 times its distance from it.
TEST(ShipMotion, APointOnASteadilyTurningShipAcceleratesTowardTheAxis) {
    const double w = 0.3, h = 0.05;
    const CubicShip turning{{{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0.2, w, 0, 0}}}};
    const ShipMotion m = motion_between(turning, h);
    const std::array<float, 9> tip{0.2f, 0.1f, 0.25f, 0, 0, 0, 0, 0, 0};
    for (float back : {0.0f, 0.02f, 0.05f}) {
        const ShipPoint p = m.at(back).carry(tip);
        const double w2 = w * w;
        EXPECT_NEAR(p.acc[0], -w2 * p.pos[0], 1e-6);
        EXPECT_NEAR(p.acc[1], -w2 * p.pos[1], 1e-6);
        EXPECT_NEAR(p.acc[2], 0.0, 1e-7);
        EXPECT_NEAR(p.vel[0], -w * p.pos[1], 1e-6);
        EXPECT_NEAR(p.vel[1], w * p.pos[0], 1e-6);
        EXPECT_NEAR(std::hypot(p.pos[0], p.pos[1]), std::hypot(0.2, 0.1), 1e-6);
    }
}

}  // namespace
}  // namespace zeview::crane
