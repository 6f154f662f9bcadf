// step_test.cpp: the stand-alone integration steps: the elastic cable's own derivative
// routine against the 3-degree-of-freedom form of CRNEQ_STRETCH, a pendulum stepped by
// CRNSTEP_CABLE against scipy's period, the state carried from step to step, and
// CRNSTEP_MULTI without cables.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/files.hpp"
#include "crane/crane.hpp"
#include "crane/crane_files.hpp"
#include "crane/test_util.hpp"

namespace zeview::crane {
namespace {

using testing_support::refs;

using testing_support::kZero3;
const std::array<float, 9> kUnit{1, 0, 0, 0, 1, 0, 0, 0, 1};

TEST(CRNEQ_ELASTIC3, AgreesWithTheThreeDegreeOfFreedomStretchEquations) {
    struct Case {
        std::array<float, 6> y;
        std::array<float, 9> tip;
        std::array<float, 3> payout;
        float kappa;
        std::array<float, 6> damping;
    };
    const std::vector<Case> cases{
        {{0, 0, 0, 0, 0, 0.01f}, {}, {}, 3.0f, {}},
        {{0.1f, -0.05f, 0.02f, 0.2f, 0.1f, 0.005f}, {0, 0, 0, 0, 0, 0, 0.3f, -0.1f, 0.2f}, {0.1f, 0.05f, 0.01f}, 5.0f,
         {0.1f, 0.2f, 0.3f, 0, 0, 0}},
        {{-0.2f, 0.1f, -0.01f, -0.3f, 0.25f, 0.02f}, {0, 0, 0, 0, 0, 0, -0.5f, 0.4f, -0.3f}, {-0.05f, 0.0f, 0.0f},
         2.0f, {0, 0, 0.5f, 0, 0, 0}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        std::array<float, 6> a{}, b{};
        const std::array<float, 6> attitude{};
        CRNEQ_ELASTIC3(c.y, a, c.tip, c.payout, c.kappa, c.damping);
        CRNEQ_STRETCH(3, c.y, b, c.tip, c.payout, c.kappa, c.damping, attitude, kZero3, kUnit);
        for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(a[k], b[k], 1e-5f * std::max(1.0f, std::fabs(b[k]))) << k;
    }
    // Hanging straight down: no swing, and the stretch oscillates with kappa.
    std::array<float, 6> d{};
    CRNEQ_ELASTIC3(std::array<float, 6>{0, 0, 0, 0, 0, 0.01f}, d, std::array<float, 9>{}, kZero3, 3.0f,
                   std::array<float, 6>{});
    EXPECT_FLOAT_EQ(d[0], 0.0f);
    EXPECT_NEAR(d[2], -9.0f * 0.01f, 1e-6f);
    // An end farther across than the cable is long: the stop says so before its own line.
    core::UnitCapture unit6(6);
    try {
        CRNEQ_ELASTIC3(std::array<float, 6>{0, 0, 0, 1.5f, 0, 0}, d, std::array<float, 9>{}, kZero3, 3.0f,
                       std::array<float, 6>{});
        ADD_FAILURE() << "no stop";
    } catch (const core::RunStop& stop) {
        EXPECT_EQ(stop.code(), 1);
    }
    EXPECT_EQ(unit6.text(), " ERR??? - Crane cable 1 spans more across than its length: its equations have lost the cargo\n"
                            " cable length error for crane & cargo model - Execution Aborting\n");
}

TEST(CRNSTEP_CABLE, RigidPendulumSteppedHasScipysPeriodAndCarriesItsStateOn) {
    // Unit cable, unit gravity, released at rest 2 degrees out.
    const double th = 2.0 * 3.14159265358979 / 180.0;
    std::array<float, 9> trans{static_cast<float>(std::sin(th)), 0, 0, 0, 0, 0, 0, 0, 0};
    std::array<float, 9> attitude{};
    const std::array<float, 9> tip{};
    const std::array<float, 6> rigid{0, 0, -1.0f, 0, 0, 0};
    const float dt = 0.002f;
    std::vector<double> up;
    double prev = trans[0], t = 0.0;
    for (int k = 0; k < 12000; ++k) {
        CRNSTEP_CABLE(3, tip, dt, k == 0 ? 1 : 0, trans, kZero3, 0.0f, rigid, attitude, kZero3, kUnit, false);
        t += dt;
        if (prev < 0.0 && trans[0] >= 0.0) up.push_back(t - dt * trans[0] / (trans[0] - prev));
        prev = trans[0];
    }
    ASSERT_GE(up.size(), 4U);
    const double period = (up.back() - up.front()) / static_cast<double>(up.size() - 1);
    EXPECT_NEAR(period, refs().at("pendulum_period_2deg"), 1e-3);

    // A changed record without the first-step flag: the step goes on from its own state.
    const std::array<float, 9> start = trans;
    std::array<float, 9> changed = start;
    CRNSTEP_CABLE(3, tip, dt, 1, changed, kZero3, 0.0f, rigid, attitude, kZero3, kUnit, false);
    changed[0] = 0.5f;
    changed[3] = 3.0f;
    CRNSTEP_CABLE(3, tip, dt, 0, changed, kZero3, 0.0f, rigid, attitude, kZero3, kUnit, false);
    std::array<float, 9> kept = start;
    CRNSTEP_CABLE(3, tip, dt, 1, kept, kZero3, 0.0f, rigid, attitude, kZero3, kUnit, false);
    CRNSTEP_CABLE(3, tip, dt, 0, kept, kZero3, 0.0f, rigid, attitude, kZero3, kUnit, false);
    for (std::size_t k = 0; k < 9; ++k) EXPECT_EQ(changed[k], kept[k]) << k;
}

TEST(CRNSTEP_MULTI, WithoutCablesComputesNoAttachmentPoint) {
    std::array<float, 9> trans{0, 0, -1.0f, 0, 0, 0, 0, 0, 0};
    std::array<float, 9> attitude{};
    std::array<float, 3> attachglobal{7.0f, 7.0f, 7.0f};
    const std::array<float, 6> ship{}, fext{};
    std::array<float, 1> tension{};
    CRNSTEP_MULTI(3, 0, {}, ship, ship, 0.01f, 1, trans, attachglobal, {}, {}, {}, {}, fext, {}, {}, attitude,
                  kZero3, kUnit, std::span<float>(tension).first(0), false);
    EXPECT_EQ(attachglobal[0], 7.0f);
    // Falling freely: one step of gravity.
    EXPECT_NEAR(trans[5], -0.01f, 1e-6f);
}

}  // namespace
}  // namespace zeview::crane
