// control_test.cpp: the boom and winch control laws. A slew to a target follows the
// analytic trapezoid of its rate and acceleration limits (hand formulas below); a commanded
// rate brakes onto its limit and holds there.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "crane/crane.hpp"

namespace zeview::crane {
namespace {

constexpr float kPiF = 3.14159265f;

// Rest-to-rest move over `dist` at most `r` fast and `a` hard: accelerate, cruise, brake.
double trapezoid(double t, double dist, double r, double a) {
    const double t1 = r / a, d1 = 0.5 * a * t1 * t1;
    const double T = t1 + (dist - 2 * d1) / r + t1;
    if (t <= 0) return 0;
    if (t < t1) return 0.5 * a * t * t;
    if (t < T - t1) return d1 + r * (t - t1);
    if (t < T) return dist - 0.5 * a * (T - t) * (T - t);
    return dist;
}

TEST(CRNCTL_TARGET, SlewOfNinetyDegreesFollowsTheTrapezoidWithinItsLimits) {
    const float dt = 0.01f, r = 0.2f, a = 0.1f;
    const float target[3] = {kPiF / 2, 0.3f, 0.0f};  // slew to 90 deg; luff and pay-out on target
    const std::array<float, 3> rtlim{r, r, r}, aclim{a, a, a}, base{0, 0, 0};
    std::array<float, 6> boom{0.2f, 0.0f, 0.3f, 0, 0, 0};
    std::array<float, 9> tip{};
    std::array<float, 3> prev{}, cable{}, command{}, rates{};
    tip[0] = 0.2f * std::cos(0.3f);
    tip[2] = 0.2f * std::sin(0.3f);
    prev = {tip[0], tip[1], tip[2]};
    const double T = r / a + (kPiF / 2 - r * r / a) / r + r / a;  // 9.854 s
    float w_before = 0.0f, worst = 0.0f;
    int steps = 0;
    for (; steps < 2000; ++steps) {
        CRNCTL_TARGET(dt, boom, target, rtlim, aclim, base, tip, prev, cable, command, rates);
        const double t = (steps + 1) * dt;
        ASSERT_LE(std::fabs(boom[4]), r * (1 + 1e-6f)) << t;                     // rate limit
        ASSERT_LE(std::fabs(boom[4] - w_before) / dt, a * 1.05f) << t;           // acceleration limit
        ASSERT_LE(boom[1], kPiF / 2 + 1e-6f) << t;                                 // never past the target
        worst = std::max(worst, static_cast<float>(std::fabs(boom[1] - trapezoid(t, kPiF / 2, r, a))));
        w_before = boom[4];
        EXPECT_FLOAT_EQ(rates[0], boom[4]);
        if (boom[1] == target[0] && boom[4] == 0.0f) break;
    }
    EXPECT_LT(worst, 3 * r * dt);  // within a few steps' travel of the trapezoid all the way
    EXPECT_NEAR((steps + 1) * dt, T, 10 * dt);  // the brake starts one step ahead of the ideal
    EXPECT_FLOAT_EQ(boom[2], 0.3f);  // the luff stood on its target
    // The tip went round a quarter circle: now along y.
    EXPECT_NEAR(tip[0], 0.0f, 1e-6f);
    EXPECT_NEAR(tip[1], 0.2f * std::cos(0.3f), 1e-6f);
}

TEST(CRNCTL_TARGET, TargetInsideTheDeadBandSnapsWithZeroRate) {
    const float target[3] = {0.5f + 5e-6f, 0.0f, 0.0f};
    const std::array<float, 3> rtlim{1, 1, 1}, aclim{1, 1, 1}, base{0, 0, 0};
    std::array<float, 6> boom{1.0f, 0.5f, 0.0f, 0, 0.01f, 0};
    std::array<float, 9> tip{};
    std::array<float, 3> prev{}, cable{}, command{9, 9, 9}, rates{};
    CRNCTL_TARGET(0.1f, boom, target, rtlim, aclim, base, tip, prev, cable, command, rates);
    EXPECT_EQ(boom[1], target[0]);
    EXPECT_EQ(boom[4], 0.0f);
    EXPECT_EQ(command[0], 0.0f);
}

// A slew commanded at full rate toward its upper limit brakes, lands on it and holds it.
TEST(CRNCTL_SLEWLUFF, CommandedRateBrakesOntoTheLimitAndClearsTheCommand) {
    const float dt = 0.05f, qmax = 1.0f;
    const std::array<float, 3> aclim{0.5f, 0.5f, 0.5f}, base{0, 0, 0};
    const std::array<std::array<float, 2>, 3> limit{{{-1.0f, qmax}, {0.0f, 1.0f}, {-1.0f, 1.0f}}};
    std::array<float, 6> boom{0.3f, 0.0f, 0.2f, 0, 0, 0};
    std::array<float, 9> tip{};
    std::array<float, 3> prev{}, cable{}, rates{};
    std::array<float, 3> command{0.4f, 0.0f, 0.0f};
    bool landed = false;
    for (int k = 0; k < 400; ++k) {
        const float w0 = boom[4];
        CRNCTL_SLEWLUFF(dt, boom, command, aclim, limit, base, tip, prev, cable, rates);
        ASSERT_LE(boom[1], qmax + 1e-6f);
        if (!landed) { ASSERT_LE(std::fabs(boom[4] - w0) / dt, 0.5f * 1.05f) << k; }
        if (boom[1] == qmax) landed = true;
    }
    EXPECT_TRUE(landed);
    EXPECT_EQ(boom[4], 0.0f);
    EXPECT_EQ(command[0], 0.0f);
    // The tip stands at base + B u.
    EXPECT_NEAR(tip[0], 0.3f * std::cos(0.2f) * std::cos(qmax), 1e-6f);
    EXPECT_NEAR(tip[1], 0.3f * std::cos(0.2f) * std::sin(qmax), 1e-6f);
    EXPECT_NEAR(tip[3], 0.0f, 1e-6f);
}

// Standing on the limit, still moving toward it, with a command that stops it in this step:
// the brake toward the limit would divide by the distance of zero; it stops on the limit.
TEST(CRNCTL_SLEWLUFF, BrakeStartedOnTheLimitStopsThere) {
    const std::array<float, 3> aclim{1, 1, 1}, base{0, 0, 0};
    const std::array<std::array<float, 2>, 3> limit{{{-1.0f, 1.0f}, {0, 0}, {0, 0}}};
    std::array<float, 6> boom{0.3f, 1.0f, 0.0f, 0, 0.1f, 0};
    std::array<float, 9> tip{};
    std::array<float, 3> prev{}, cable{}, rates{}, command{0.0f, 0.0f, 0.0f};
    CRNCTL_SLEWLUFF(0.1f, boom, command, aclim, limit, base, tip, prev, cable, rates);
    EXPECT_EQ(boom[1], 1.0f);
    EXPECT_EQ(boom[4], 0.0f);
    for (float v : tip) EXPECT_TRUE(std::isfinite(v));
}

TEST(CRNCTL_SLEWLUFF, LimitsWithTheMinimumNotBelowTheMaximumLeaveTheCoordinateFree) {
    const std::array<float, 3> aclim{10, 10, 10}, base{0, 0, 0};
    const std::array<std::array<float, 2>, 3> limit{{{1.0f, 1.0f}, {0, 0}, {0, 0}}};
    std::array<float, 6> boom{0.3f, 0.95f, 0.0f, 0, 0.5f, 0};
    std::array<float, 9> tip{};
    std::array<float, 3> prev{}, cable{}, rates{}, command{0.5f, 0.0f, 0.2f};
    for (int k = 0; k < 20; ++k) CRNCTL_SLEWLUFF2(0.1f, boom, command, aclim, limit, base, tip, prev, cable, rates);
    EXPECT_NEAR(boom[1], 0.95f + 20 * 0.05f, 1e-5f);
    EXPECT_NEAR(cable[1], 0.2f, 1e-6f);  // the winch reached its commanded rate
    EXPECT_FLOAT_EQ(rates[2], cable[1]);
}

TEST(CRNCTL_TROLLEY, TheTipMovesAlongTheFixedBoomOnly) {
    const std::array<float, 2> aclim{1, 1};
    const std::array<float, 3> base{0.1f, 0.2f, 0.3f};
    const std::array<std::array<float, 2>, 2> limit{{{0.0f, 1.0f}, {0, 0}}};
    std::array<float, 6> boom{0.2f, 0.7f, 0.4f, 0, 0, 0};
    std::array<float, 9> tip{};
    std::array<float, 3> prev{}, cable{};
    std::array<float, 2> rates{}, command{0.3f, 0.0f};
    const float u[3] = {std::cos(0.4f) * std::cos(0.7f), std::cos(0.4f) * std::sin(0.7f), std::sin(0.4f)};
    for (int k = 0; k < 5; ++k) {
        CRNCTL_TROLLEY(0.1f, boom, command, aclim, limit, base, tip, prev, cable, rates);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(tip[i], base[i] + boom[0] * u[i], 1e-6f);
            EXPECT_NEAR(tip[3 + i], boom[3] * u[i], 1e-6f);
        }
    }
    EXPECT_FLOAT_EQ(boom[1], 0.7f);
    EXPECT_FLOAT_EQ(boom[2], 0.4f);
}

TEST(CRNCTL_LUFF, LuffMovesAndTheSlewStays) {
    const std::array<float, 2> aclim{1, 1};
    const std::array<float, 3> base{0, 0, 0};
    const std::array<std::array<float, 2>, 2> limit{{{0.0f, 1.2f}, {0, 0}}};
    std::array<float, 6> boom{0.2f, 0.7f, 0.4f, 0, 0, 0};
    std::array<float, 9> tip{};
    std::array<float, 3> prev{}, cable{};
    std::array<float, 2> rates{}, command{0.1f, 0.0f};
    CRNCTL_LUFF(0.1f, boom, command, aclim, limit, base, tip, prev, cable, rates);
    EXPECT_NEAR(boom[5], 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(boom[1], 0.7f);
    EXPECT_FLOAT_EQ(rates[0], boom[5]);
    // Velocity of a boom luffing at w_L: B w_L (-cos S sin L, -sin S sin L, cos L).
    EXPECT_NEAR(tip[5], 0.2f * std::cos(boom[2]) * 0.1f, 1e-6f);
    EXPECT_NEAR(tip[3], -0.2f * std::cos(0.7f) * std::sin(boom[2]) * 0.1f, 1e-6f);
}

}  // namespace
}  // namespace zeview::crane
