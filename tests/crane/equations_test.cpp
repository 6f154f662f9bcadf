// equations_test.cpp: the cargo's equations of motion on one to four cables. Expected values
// are identities of the physics (a hanging body at rest, the plane pendulum) and the
// pendulum period of scipy's complete elliptic integral (crane_refs.txt, crane_refs.py).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <string>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/series.hpp"
#include "crane/crane.hpp"
#include "crane/crane_files.hpp"
#include "crane/test_util.hpp"

namespace zeview::crane {
namespace {

using testing_support::refs;

const std::array<float, 9> kStillTip{};          // tip at rest, no acceleration
const std::array<float, 3> kNoPayout{};
const std::array<float, 6> kNoDamping{};
using testing_support::kZero3;
const std::array<float, 9> kUnitInertia{1, 0, 0, 0, 1, 0, 0, 0, 1};

// Reference numbers written by tests/crane/crane_refs.py.

TEST(CRNEQ_STRETCH, HangingAtRestHasNoAccelerationAndStretchOscillatesWithKappa) {
    // 3 DOF: x'' = y'' = 0 and s'' = -kappa^2 s - c3 s' for a cable hanging straight down.
    const float kappa = 3.0f;
    std::array<float, 6> y{0, 0, 0.2f, 0, 0, 0.01f};
    std::array<float, 6> dydt{};
    const std::array<float, 6> damping{0, 0, 0.5f, 0, 0, 0};
    const std::array<float, 6> attitude{};
    CRNEQ_STRETCH(3, y, dydt, kStillTip, kNoPayout, kappa, damping, attitude, kZero3, kUnitInertia);
    EXPECT_FLOAT_EQ(dydt[0], 0.0f);
    EXPECT_FLOAT_EQ(dydt[1], 0.0f);
    EXPECT_NEAR(dydt[2], -kappa * kappa * 0.01f - 0.5f * 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(dydt[5], 0.2f);
    // At rest at zero stretch nothing moves, in 6 DOF too (r = 0, unit inertia).
    std::array<float, 12> y6{}, d6{};
    d6.fill(9.0f);
    CRNEQ_STRETCH(6, y6, d6, kStillTip, kNoPayout, kappa, kNoDamping, attitude, kZero3, kUnitInertia);
    for (float v : d6) EXPECT_NEAR(v, 0.0f, 1e-6f);
}

TEST(CRNEQ_STRETCH, TipAcceleratingUpwardAddsToTheStretchAcceleration) {
    std::array<float, 9> tip{};
    tip[8] = 0.3f;
    std::array<float, 6> y{}, dydt{};
    const std::array<float, 6> attitude{};
    CRNEQ_STRETCH(3, y, dydt, tip, kNoPayout, 2.0f, kNoDamping, attitude, kZero3, kUnitInertia);
    EXPECT_NEAR(dydt[2], 0.3f, 1e-6f);
}

TEST(CRNEQ_RIGID, PlanePendulumAcceleration) {
    // A rigid cable of length 1 displaced to x, at rest: x'' = -x h / L^2, z'' = (x/h) x''.
    for (const float x : {0.1f, 0.5f, 0.9f}) {
        SCOPED_TRACE(x);
        const float h = std::sqrt(1.0f - x * x);
        std::array<float, 6> y{0, 0, 0, x, 0, -h}, dydt{};
        CRNEQ_RIGID(3, y, dydt, kStillTip, kNoPayout, kNoDamping, kZero3, kUnitInertia);
        EXPECT_NEAR(dydt[0], -x * h, 1e-6f);
        EXPECT_NEAR(dydt[1], 0.0f, 1e-7f);
        EXPECT_NEAR(dydt[2], x / h * dydt[0], 1e-6f);
        EXPECT_NEAR(dydt[5], 0.0f, 1e-7f);  // the vertical rate follows the constraint
    }
}

TEST(CRNEQ_RIGID, SixDofWithCargoOnTheCableEndMatchesThreeDof) {
    // r = 0 and unit inertia: no gyroscopic or gravity moment, Omega' = -c4..6 Omega.
    std::array<float, 12> y{0.1f, 0, 0, 0.3f, 0, 0, 0.2f, -0.1f, 0.05f, 0, 0, 0}, d{};
    const std::array<float, 6> damping{0, 0, 0, 0.5f, 1.0f, 2.0f};
    CRNEQ_RIGID(6, y, d, kStillTip, kNoPayout, damping, kZero3, kUnitInertia);
    std::array<float, 6> y3{0.1f, 0, 0, 0.3f, 0, 0}, d3{};
    CRNEQ_RIGID(3, y3, d3, kStillTip, kNoPayout, damping, kZero3, kUnitInertia);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(d[i], d3[i], 1e-6f) << i;
    EXPECT_NEAR(d[6], -0.5f * 0.2f, 1e-6f);
    EXPECT_NEAR(d[7], 1.0f * 0.1f, 1e-6f);
    EXPECT_NEAR(d[8], -2.0f * 0.05f, 1e-6f);
}

TEST(CRNEQ_RIGID, OtherDegreesOfFreedomWriteNothing) {
    std::array<float, 12> y{}, d{};
    d.fill(7.0f);
    CRNEQ_RIGID(4, y, d, kStillTip, kNoPayout, kNoDamping, kZero3, kUnitInertia);
    CRNEQ_STRETCH(4, y, d, kStillTip, kNoPayout, 1.0f, kNoDamping, y, kZero3, kUnitInertia);
    for (float v : d) EXPECT_EQ(v, 7.0f);
}

// The period of a plane pendulum released at 40 degrees, integrated by the classical
// Runge-Kutta step with the rigid-cable derivatives, is 4 sqrt(L/g) K(sin^2 20 deg).
TEST(CRNEQ_RIGID, RungeKuttaPeriodOfAFortyDegreeSwingIsTheEllipticPeriod) {
    const double want = refs().at("pendulum_period_40deg");
    const float th = 40.0f * 3.14159265f / 180.0f;
    std::array<float, 6> y{0, 0, 0, std::sin(th), 0, -std::cos(th)}, y0{};
    std::array<float, 24> k{};
    const float dt = 0.005f;
    double t = 0.0;
    std::vector<double> crossings;  // downward zero crossings of x
    while (crossings.size() < 2 && t < 20.0) {
        const std::array<float, 6> before = y;
        for (int stage = 1; stage <= 5; ++stage) {
            core::RK4STEP(stage, dt, 6, y, k, y0);
            if (stage <= 4) {
                CRNEQ_RIGID(3, y, std::span<float>(k).subspan(6 * static_cast<std::size_t>(stage - 1), 6),
                            kStillTip, kNoPayout, kNoDamping, kZero3, kUnitInertia);
            }
        }
        if (before[3] > 0.0f && y[3] <= 0.0f) {
            // The crossing within the step from the cubic through both ends and slopes.
            const double x0 = before[3], x1 = y[3], v0 = before[0] * dt, v1 = y[0] * dt;
            double s = x0 / (x0 - x1);
            for (int it = 0; it < 20; ++it) {
                const double h00 = 2 * s * s * s - 3 * s * s + 1, h10 = s * s * s - 2 * s * s + s;
                const double h01 = -2 * s * s * s + 3 * s * s, h11 = s * s * s - s * s;
                const double f = h00 * x0 + h10 * v0 + h01 * x1 + h11 * v1;
                const double df = (6 * s * s - 6 * s) * x0 + (3 * s * s - 4 * s + 1) * v0 +
                                  (-6 * s * s + 6 * s) * x1 + (3 * s * s - 2 * s) * v1;
                s -= f / df;
            }
            crossings.push_back(t + s * dt);
        }
        t += dt;
    }
    ASSERT_EQ(crossings.size(), 2u);
    EXPECT_NEAR((crossings[1] - crossings[0]) / want, 1.0, 1e-4);
}

// --- several cables ------------------------------------------------------------------------

struct Rig {
    int n = 1;
    std::array<float, 12> y{};
    std::array<float, 12> dydt{};
    std::array<float, 36> tips{};
    std::array<float, 12> attach{};
    std::array<float, 4> r0{}, l0{}, tension{};
    std::array<float, 12> payout{};
    std::array<float, 24> damping{};
    std::array<float, 6> fext{}, shippos{}, shipvel{};
    void eval() {
        CRNEQ_MULTI_RIGID(n, y, dydt, tips, shippos, shipvel, attach, r0, fext, l0, payout, damping, kZero3,
                          kUnitInertia, tension);
    }
};

TEST(CRNEQ_MULTI_RIGID, OneVerticalCableAtRestCarriesTheWeight) {
    crane_data().CRANE_FREEDOF = {1, 1, 1, 1, 1, 1};
    Rig r;
    r.l0[0] = 1.0f;
    r.y[5] = -1.0f;  // P hangs 1 below the tip at the origin
    r.eval();
    EXPECT_NEAR(r.tension[0], 1.0f, 1e-6f);
    for (float v : r.dydt) EXPECT_NEAR(v, 0.0f, 1e-6f);
}

TEST(CRNEQ_MULTI_RIGID, FourSymmetricCablesShareTheWeightEqually) {
    crane_data().CRANE_FREEDOF = {1, 0, 1, 1, 0, 0};
    Rig r;
    r.n = 4;
    // Tips at (+-0.3, +-0.2, 0), attachment points at (+-0.2, +-0.1, 0) of P, cables of 1.
    const float tx[4] = {0.3f, -0.3f, -0.3f, 0.3f}, ty[4] = {0.2f, 0.2f, -0.2f, -0.2f};
    const float dx = 0.1f, dy = 0.1f, h = std::sqrt(1.0f - dx * dx - dy * dy);
    for (std::size_t k = 0; k < 4; ++k) {
        r.tips[9 * k] = tx[k];
        r.tips[9 * k + 1] = ty[k];
        r.attach[3 * k] = tx[k] - std::copysign(dx, tx[k]);
        r.attach[3 * k + 1] = ty[k] - std::copysign(dy, ty[k]);
        r.l0[k] = 1.0f;
    }
    r.y[5] = -h;
    r.shippos = {0, 0, 0, 0, 0.02f, 0.03f};
    r.shipvel = {0, 0, 0, 0, 0.004f, 0.005f};
    r.eval();
    float vertical = 0.0f;
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(r.tension[k], 0.25f / h, 1e-4f) << k;  // single-precision solve of order 10
        vertical += r.tension[k] * h;  // each cable's vertical share T d_z / L, L = 1
    }
    EXPECT_NEAR(vertical, 1.0f, 1e-4f);
    for (std::size_t k = 0; k < 4; ++k) r.tips[9 * k + 4] = 0.05f * static_cast<float>(k);  // mean 0.075
    r.eval();
    // The held pitch and yaw follow the ship; the held sway velocity is the tips' mean.
    EXPECT_FLOAT_EQ(r.y[10], 0.02f);
    EXPECT_FLOAT_EQ(r.y[11], 0.03f);
    EXPECT_NEAR(r.y[1], 0.075f, 1e-6f);
    EXPECT_NEAR(r.dydt[4], 0.075f, 1e-6f);
}

TEST(CRNEQ_MULTI_RIGID, FourParallelCablesHoldTheCargoOnceTooOftenYetMoveItAsOne) {
    // Tips and attachment points at the same corners of a rectangle, cables of 1: the four
    // constraint rows (and tension columns) are dependent, so the tensions are not fixed by
    // the motion, which is. Displaced by dx, at rest, the cargo moves as on a parallel
    // linkage: a = g + (h / L) e, e = (dx, 0, h) / L, that is (dx h, 0, -dx^2); the four
    // carry h / L of the weight alike, and nothing turns.
    crane_data().CRANE_FREEDOF = {1, 0, 1, 1, 0, 0};
    for (const float dx : {0.0f, 0.1f, -0.3f}) {
        SCOPED_TRACE(dx);
        Rig r;
        r.n = 4;
        const float cx[4] = {0.3f, -0.3f, -0.3f, 0.3f}, cy[4] = {0.2f, 0.2f, -0.2f, -0.2f};
        const float h = std::sqrt(1.0f - dx * dx);
        for (std::size_t k = 0; k < 4; ++k) {
            r.tips[9 * k] = cx[k] + dx;
            r.tips[9 * k + 1] = cy[k];
            r.attach[3 * k] = cx[k];
            r.attach[3 * k + 1] = cy[k];
            r.l0[k] = 1.0f;
        }
        r.y[5] = -h;
        r.eval();
        for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(r.tension[k], 0.25f * h, 1e-5f) << k;
        EXPECT_NEAR(r.dydt[0], dx * h, 1e-5f);
        EXPECT_NEAR(r.dydt[1], 0.0f, 1e-5f);
        EXPECT_NEAR(r.dydt[2], -dx * dx, 1e-5f);
        for (std::size_t i = 6; i < 9; ++i) EXPECT_NEAR(r.dydt[i], 0.0f, 1e-5f) << i;
    }
}

TEST(CRNEQ_MULTI_RIGID, NegativeDampingTakesNoPartAndPositiveOnesAddUp) {
    crane_data().CRANE_FREEDOF = {1, 1, 1, 1, 0, 1};
    auto ax = [](float c1, float c2) {
        Rig r;
        r.n = 2;
        for (std::size_t k = 0; k < 2; ++k) {
            r.l0[k] = 1.0f;
            r.tips[9 * k + 1] = k == 0 ? 0.1f : -0.1f;
            r.attach[3 * k + 1] = k == 0 ? 0.1f : -0.1f;
        }
        r.y[5] = -1.0f;
        r.y[0] = 0.2f;  // P moving along x
        r.damping[0] = c1;
        r.damping[6] = c2;
        r.eval();
        return r.dydt[0];
    };
    const float none = ax(-1.0f, 0.0f);
    EXPECT_NEAR(ax(0.5f, -3.0f) - none, -0.5f * 0.2f, 1e-5f);
    EXPECT_NEAR(ax(0.5f, 0.25f) - none, -0.75f * 0.2f, 1e-5f);
}

TEST(CRNEQ_MULTI_RIGID, CableShorterThanItsSpanEndsTheRun) {
    crane_data().CRANE_FREEDOF = {1, 1, 1, 1, 1, 1};
    Rig r;
    r.l0[0] = 1.0f;
    r.tips[0] = 1.5f;
    core::UnitCapture unit6(6);
    try {
        r.eval();
        FAIL() << "no stop";
    } catch (const core::RunStop& stop) {
        EXPECT_EQ(stop.code(), 1);
    }
    // The stop says which cable and how far off its length it is before its own line.
    EXPECT_EQ(unit6.text(), " ERR??? - Crane cable 1 is  50.00 % off its length: its equations have lost the cargo\n"
                            " cable length error for crane & cargo model - Execution Aborting\n");
}

TEST(CRNEQ_MULTI_ELASTIC, CableShorterThanItsLengthPushesTheCargoAway) {
    std::array<float, 12> y{}, d{};
    std::array<float, 9> tips{};
    const std::array<float, 3> attachglobal{0, 0, -0.8f};
    const std::array<float, 1> l0{1.0f}, kappa{2.0f};
    const std::array<float, 3> payout{};
    const std::array<float, 6> damping{}, attitude{};
    CRNEQ_MULTI_ELASTIC(3, 1, y, d, tips, attachglobal, kZero3, l0, payout, kappa, damping, attitude, kZero3,
                        kUnitInertia);
    // Strain 1 - 1/0.8 = -0.25: force 4 * -0.25 * 0.8 = -0.8 downward, plus gravity.
    EXPECT_NEAR(d[2], -0.8f - 1.0f, 1e-5f);
}

}  // namespace
}  // namespace zeview::crane
