// physics_test.cpp: the cargo on its cables against textbook mechanics, one table of rigs
// (degrees of freedom, rigid or elastic cable, centre of gravity at the reference point,
// offset below it, or an attachment point offset from it), each run through the crane time
// step over a ship at rest and over a ship in a regular sea. The expected numbers are worked
// out in physics_oracles.hpp (equilibrium, the linear modes of the plane double pendulum and
// of the elastic bounce, the energy), never read from the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "crane/crane.hpp"
#include "crane/crane_files.hpp"
#include "crane/physics_oracles.hpp"

namespace zeview::crane {
namespace {

using namespace testing_support;

// A 2 t cargo, inertia 1000 kg m^2 about each axis of its centre of gravity, on a 10 m cable
// from a fixed boom tip at (6, 0, 15) m; an elastic cable stretches 0.05 m under it.
CargoRig rig(const char* name, int dof, bool elastic, int form, D3 cg, D3 attach = {}) {
    CargoRig r;
    r.name = name;
    r.dof = dof;
    r.elastic = elastic;
    r.form = form;
    r.cg = cg;
    r.attach = {attach};
    return r;
}

const std::vector<CargoRig> kRigs{
    rig("6-DOF rigid, centre of gravity at the reference point", 6, false, 4, {}),
    rig("6-DOF rigid, centre of gravity 1 m below (RCARGO)", 6, false, 4, {0, 0, -1}),
    rig("6-DOF rigid, attachment 1 m above (RATPT)", 6, false, 5, {}, {0, 0, 1}),
    rig("6-DOF rigid, attachment and centre of gravity off the reference point", 6, false, 5, {0.5, -0.3, 0.2},
        {0.5, -0.3, 1.2}),
    rig("6-DOF elastic, centre of gravity at the reference point", 6, true, 4, {}),
    rig("6-DOF elastic, centre of gravity 1 m below (RCARGO)", 6, true, 4, {0, 0, -1}),
    rig("6-DOF elastic, attachment 1 m above (RATPT)", 6, true, 5, {}, {0, 0, 1}),
    rig("6-DOF elastic, attachment and centre of gravity off the reference point", 6, true, 5, {0.5, -0.3, 0.2},
        {0.5, -0.3, 1.2}),
    rig("3-DOF rigid, offsets given (a point at the cable end)", 3, false, 4, {0, 0, -1}),
    rig("3-DOF rigid, attachment given (a point at the cable end)", 3, false, 5, {}, {0, 0, 1}),
    rig("3-DOF elastic, offsets given (a point at the cable end)", 3, true, 4, {0, 0, -1}),
    rig("3-DOF elastic, attachment given (a point at the cable end)", 3, true, 5, {}, {0, 0, 1}),
};

// The largest of |f(sample)| over a run.
template <class F>
double largest(const CargoRun& run, F f) {
    double m = 0.0;
    for (const CargoSample& s : run.samples) m = std::max(m, f(s));
    return m;
}

TEST(CargoPhysics, StartedHangingStillNothingMovesAndTheTipCarriesTheWeight) {
    for (const CargoRig& r : kRigs) {
        SCOPED_TRACE(r.name);
        const CargoRun run = run_cargo(r, crane_text(r, {}), 20.0);
        ASSERT_EQ(run.status, 0) << run.console;
        const D3 rest = rest_cg(r);
        EXPECT_LT(largest(run, [&](const CargoSample& s) { return length(sub(cg_of(r, s), rest)); }), 1e-4);
        EXPECT_LT(largest(run, [](const CargoSample& s) { return std::max({std::fabs(s.ang[0]), std::fabs(s.ang[1])}); }),
                  1e-5);
        const D3 weight{0.0, 0.0, -r.mass * kGravity};
        const D3 moment = crossed(r.tips[0], weight);
        for (const CargoSample& s : run.samples) {
            ASSERT_LT(length(sub(s.force, weight)), 1e-4 * r.mass * kGravity) << s.t;
            ASSERT_LT(length(sub(s.moment, moment)), 1e-4 * length(moment)) << s.t;
        }
    }
}

// The signal that shows a mode: cable 1's swing angle, the cargo's angle in the plane, or
// the attachment point's height.
std::vector<double> mode_signal(const CargoRun& run, const Mode& m) {
    std::vector<double> x;
    for (const CargoSample& s : run.samples) {
        const D3 cable = sub(s.attach[0], s.tip[0]);
        if (m.watch == 0) x.push_back(cable[static_cast<std::size_t>(m.plane)]);
        if (m.watch == 1) x.push_back(s.ang[m.plane == 0 ? 1 : 0]);
        if (m.watch == 2) x.push_back(cable[2]);
    }
    return x;
}

TEST(CargoPhysics, SmallSwingsHaveThePeriodsOfThePendulumTheDoublePendulumAndTheBounce) {
    for (const CargoRig& r : kRigs) {
        for (const Mode& m : cable_modes(r)) {
            SCOPED_TRACE(std::string(r.name) + ": " + m.what + (m.plane == 0 ? " in x-z" : " in y-z"));
            // Three periods at least, sampled every 0.1 s.
            const CargoRun run = run_cargo(r, crane_text(r, m.start), std::max(4.0 * m.period, 12.0));
            ASSERT_EQ(run.status, 0) << run.console;
            std::vector<double> t;
            for (const CargoSample& s : run.samples) t.push_back(s.t);
            EXPECT_NEAR(crossing_period(t, mode_signal(run, m)), m.period, 0.01 * m.period);
        }
    }
}

// A swing in both planes with the cargo turned, so that every freedom moves.
const Start kSwung{30.0, 6.0, {2.0, -3.0, 10.0}};

TEST(CargoPhysics, WithoutDampingTheEnergyStaysWithinOnePercentOverAMinute) {
    for (const CargoRig& r : kRigs) {
        SCOPED_TRACE(r.name);
        const CargoRun run = run_cargo(r, crane_text(r, kSwung), 60.0);
        ASSERT_EQ(run.status, 0) << run.console;
        const double e0 = energy(r, run.samples.front());
        const double swing = e0 - rest_energy(r);
        ASSERT_GT(swing, 0.0);
        EXPECT_LT(largest(run, [&](const CargoSample& s) { return std::fabs(energy(r, s) - e0); }), 0.01 * swing);
    }
}

TEST(CargoPhysics, DampedOnEveryModeTheCargoComesToRestHanging) {
    for (const CargoRig& r : kRigs) {
        SCOPED_TRACE(r.name);
        const CargoRun run = run_cargo(r, crane_text(r, kSwung, {0.5, 5.0, 3.0}), 90.0);
        ASSERT_EQ(run.status, 0) << run.console;
        const CargoSample& end = run.samples.back();
        EXPECT_LT(length(sub(cg_of(r, end), rest_cg(r))), 1e-3);
        EXPECT_LT(length(end.vel), 1e-3);
        EXPECT_LT(length(end.omega), 1e-3);
        // The centre of gravity straight below the attachment point.
        const D3 below = turned(end.ang, r.below());
        EXPECT_LT(std::hypot(below[0], below[1]), 1e-3);
        EXPECT_LT(energy(r, end) - rest_energy(r), 1e-4 * (energy(r, run.samples.front()) - rest_energy(r)));
    }
}

// The ship heaves 1 m, rolls 5 and pitches 2 degrees with a period of 8 s, near the cable's
// swing period: the cargo swings far. Its largest angles over a minute are those of a rigid
// body hung from the same boom tip track, integrated by scipy (crane_refs.py).
TEST(CargoPhysics, OnAShipInARegularSeaTheCargoTurnsAsTheRigidBodyOfScipyAndStaysOnItsCable) {
    const auto ref = refs();
    for (const CargoRig& r : kRigs) {
        SCOPED_TRACE(r.name);
        const CargoRun run = run_cargo(r, crane_text(r, {}), 60.0, Sea{1.0, 5.0, 2.0, 8.0});
        ASSERT_EQ(run.status, 0) << run.console;
        const bool turns = r.dof == 6 && length(r.below()) > 0.0;
        const char* axes[3] = {"roll", "pitch", "yaw"};
        for (std::size_t i = 0; i < 3; ++i) {
            const double worst = largest(run, [i](const CargoSample& s) { return std::fabs(s.ang[i]); }) / kDegree;
            if (turns) {
                const std::string key = std::string("sea_") + (r.elastic ? "elastic_" : "rigid_") + axes[i];
                EXPECT_NEAR(worst, ref.at(key), 1.0) << axes[i];
            } else {
                EXPECT_LT(worst, 1e-6) << axes[i];  // the cable pulls through the centre of gravity
            }
        }
        // A rigid cable keeps its length within the few millimetres that the tip's motion
        // within a ship step allows; an elastic one stays within a few static stretches.
        const double slack = r.elastic ? 2.0 * r.stretch : 5e-3;
        EXPECT_LT(largest(run, [&](const CargoSample& s) { return std::fabs(length(sub(s.tip[0], s.attach[0])) - r.loaded()); }),
                  slack);
    }
}

// An elastic cable lifted 0.5 m above its unloaded length hangs slack: the cargo falls
// freely, z0 - g t^2 / 2, and the boom tip carries nothing until the cable takes it again;
// at no time does the cable push the tip up.
TEST(CargoPhysics, AnElasticCableNeverPushesTheCargoFallsWhileItIsSlack) {
    for (const CargoRig& r : kRigs) {
        if (!r.elastic || length(r.below()) > 0.0) continue;
        SCOPED_TRACE(r.name);
        Start lifted;
        lifted.extra = -(r.stretch + 0.5);
        const CargoRun run = run_cargo(r, crane_text(r, lifted), 5.0);
        ASSERT_EQ(run.status, 0) << run.console;
        const CargoSample& s0 = run.samples.front();
        const double slack_time = std::sqrt(2.0 * 0.5 / kGravity);  // until the cable is at its unloaded length
        for (const CargoSample& s : run.samples) {
            const double t = s.t - s0.t;
            ASSERT_LE(s.force[2], 1e-6 * r.mass * kGravity) << t;
            if (t > slack_time - 0.02) continue;
            EXPECT_NEAR(s.ref[2], s0.ref[2] - 0.5 * kGravity * t * t, 2e-3) << t;
            EXPECT_LT(length(s.force), 1e-6 * r.mass * kGravity) << t;
        }
        // Caught again, it swings about its equilibrium with an amplitude that a bounce from
        // the full drop allows: sqrt(0.5^2 + 2 * 0.5 * stretch) about the loaded length.
        const double reach = std::sqrt(0.25 + 2.0 * 0.5 * r.stretch) + 0.01;
        EXPECT_LT(largest(run, [&](const CargoSample& s) { return std::fabs(length(sub(s.tip[0], s.attach[0])) - r.loaded()); }),
                  reach);
    }
}

// The sub-steps are counted from the model's start: 1000 of them a step for 2.2 million
// steps run past a 32-bit count. A cargo hanging still at the first step hangs still at the
// last, and its load on the ship is its weight.
TEST(CargoPhysics, SubStepsCountedPastTwoToThe31stGoOnAsBefore) {
    const CargoRig r = rig("6-DOF rigid, 1000 sub-steps", 6, false, 4, {});
    std::string text = crane_text(r, {});
    text.replace(text.find(" 1 20\n"), 6, " 1 1000\n");
    const double tscale = std::sqrt(kShipLength / kGravity);
    const auto dth = static_cast<float>(0.1 / tscale);
    const std::array<float, 3> rgrav{};
    const std::array<float, 6> P{}, V{}, A{};
    int status = -1;
    const std::string console = setcrane_text(text, dth, rgrav, P, V, status);
    ASSERT_EQ(status, 0) << console;
    crane_data().CRANE_IFRC = 1;
    const std::array<int, 4> units{0, 0, 0, 0};
    std::vector<CraneForceRecord> rec(MAXCRANEFRC);
    std::array<float, 3> hung{};
    for (const int k : {1, 2, 2200000, 2200001}) {
        int nrec = 0;
        DYNA_CRN1(static_cast<float>(k - 1) * dth, P, V, A, 0.0f, dth, 0.0f, k, rgrav, false, nrec, rec,
                  CraneStepSeaway{}, units, kSI, status);
        ASSERT_EQ(status, 0) << k;
        if (k == 1) hung = crane_data().CRANE_XCARGO;
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(crane_data().CRANE_XCARGO[i], hung[i], 1e-6) << k;
    }
}

}  // namespace
}  // namespace zeview::crane
