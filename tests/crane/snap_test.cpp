// snap_test.cpp: a stiff elastic cable that goes slack and snaps taut again, or throws its
// cargo through its boom tip, never gives the cargo energy that nothing put in. With the
// tip at rest, or moving steadily (the same physics in its frame), the cargo's energy
// (motion, height, strain, worked out in physics_oracles.hpp) never grows, so it never
// rises above the height its energy allows nor strays farther from the tip than its energy
// lets the cable stretch; or the run stops (exit 1) naming the sub-steps that would follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "crane/crane.hpp"
#include "crane/physics_oracles.hpp"

namespace zeview::crane {
namespace {

using namespace testing_support;

// A cargo on one elastic cable of stiffness k from a tip 15 m up.
CargoRig snap_rig(const char* name, int dof, double mass, double unloaded, double k) {
    CargoRig r;
    r.name = name;
    r.dof = dof;
    r.elastic = true;
    r.form = 4;
    r.mass = mass;
    r.unloaded = unloaded;
    r.stretch = mass * kGravity / k;
    r.tips = {{0.0, 0.0, 15.0}};
    return r;
}

// The crane text with `istp` sub-steps and no damping.
std::string snap_text(const CargoRig& r, const Start& s, int istp) {
    std::string text = crane_text(r, s);
    return text.replace(text.find(" 1 20\n"), 6, " 1 " + std::to_string(istp) + "\n");
}

// Started with its cable `length` m long from the tip (less than unloaded: slack), swung by
// `elevation` degrees from the downward vertical (180: straight above), at rest.
Start snap_start(const CargoRig& r, double length, double elevation) {
    Start s;
    s.elevation = elevation;
    s.extra = length - r.unloaded - r.stretch * std::cos(elevation * kDegree);
    return s;
}

// The energy of a sample in the frame moving with the ship's steady drift (m/s).
double energy_in_frame(const CargoRig& r, CargoSample s, const D3& drift) {
    s.vel = sub(s.vel, drift);
    return energy(r, s);
}

// What energy e allows (J, in the tip's frame): the highest the attachment point can rise
// above the tip (all of it height), and the farthest it can be from the tip (all of it the
// cable's strain and height, straight below).
struct Allowed {
    double rise = 0.0, reach = 0.0;
};
Allowed snap_allowed(const CargoRig& r, double e) {
    const double mg = r.mass * kGravity, k = r.stiffness(), L0 = r.unloaded;
    const double above = e / mg - r.tips[0][2];  // height of the centre of gravity over the tip
    const double over = e / mg - (r.tips[0][2] - L0) + length(r.below());
    return {above + length(r.below()), L0 + (mg + std::sqrt(mg * mg + 2.0 * k * mg * over)) / k};
}

struct Outcome {
    bool stopped = false;
    int asked = 0;
    double gained = 0.0;  // the most the energy rose above its start (J)
    double rise = 0.0, reach = 0.0;
    Allowed allowed;
};

Outcome snap_run(const CargoRig& r, const std::string& text, double step, double seconds, const D3& drift = {}) {
    Sea sea;
    sea.drift = drift;
    const CargoRun run = run_cargo(r, text, seconds, sea, {step, true});
    Outcome o;
    o.stopped = run.status != 0;
    if (o.stopped) {
        const std::size_t at = run.console.find("a CRANE_ISTP of");
        o.asked = at == std::string::npos ? 0 : std::atoi(run.console.c_str() + at + 15);
        if (run.console.find("the most, a CRANE_ISTP of") != std::string::npos) o.asked = MAXISTP + 1;
    }
    if (run.samples.empty()) return o;
    const double e0 = energy_in_frame(r, run.samples.front(), drift);
    o.rise = -1e30;
    for (const CargoSample& c : run.samples) {
        o.gained = std::max(o.gained, energy_in_frame(r, c, drift) - e0);
        const D3 rel = sub(c.attach[0], c.tip[0]);
        o.rise = std::max(o.rise, rel[2]);
        o.reach = std::max(o.reach, length(rel));
    }
    // The tip's height in the frame of the energy: 15 m over the ship's, which stays at 0.
    o.allowed = snap_allowed(r, e0);
    return o;
}

void expect_no_gain(const CargoRig& r, const Outcome& o, int istp) {
    const double mgl = r.mass * kGravity * r.unloaded;
    if (o.stopped) {
        EXPECT_GT(o.asked, istp);
        return;
    }
    EXPECT_LT(o.gained, 1e-3 * mgl);
    EXPECT_LT(o.rise, o.allowed.rise + 0.01);
    EXPECT_LT(o.reach, o.allowed.reach + 0.01);
}

// The cases of a stiff cable that gained energy at its snap: slack and taut below the tip,
// thrown through it, thrown up past it, in one or a few sub-steps.
TEST(CableSnap, AStiffCableNeverGivesItsCargoEnergyAtItsSnap) {
    struct Row {
        CargoRig rig;
        double length, elevation;
        int istp;
        double step;
    };
    const double k50 = 1000.0 * kGravity / 3.92266e-3;  // a bounce of 50 rad/s under 1000 kg
    const Row rows[] = {
        {snap_rig("1000 kg, 3-DOF, 0.15 m slack below the tip, 2 sub-steps", 3, 1000.0, 10.0, k50), 9.85, 0.0, 2, 0.1},
        {snap_rig("1000 kg, 3-DOF, 0.15 m slack below the tip, 7 sub-steps", 3, 1000.0, 10.0, k50), 9.85, 0.0, 7, 0.1},
        {snap_rig("1000 kg, 3-DOF, thrown through the tip, 7 sub-steps", 3, 1000.0, 10.0, k50), 10.6, 0.0, 7, 0.1},
        {snap_rig("519 kg, 6-DOF, 15.77 m, 18.72 m above the tip, one sub-step", 6, 519.0, 15.77,
                  519.0 * kGravity / 5.28e-3),
         18.72, 180.0, 1, 0.05},
        {snap_rig("10 t, 3-DOF, 20 m of 0.1 m stretch, 20 m above the tip, one sub-step", 3, 1.0e4, 20.0,
                  1.0e4 * kGravity / 0.1),
         20.0, 180.0, 1, 0.1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rig.name);
        const Start start = snap_start(row.rig, row.length, row.elevation);
        const Outcome o = snap_run(row.rig, snap_text(row.rig, start, row.istp), row.step, 20.0);
        expect_no_gain(row.rig, o, row.istp);
    }
}

// Random stiff cables, seeded: 10 to 100 times the stiffness of a 0.05 m static stretch on a
// 10 m cable, 3 and 6 degrees of freedom, 1 to 100 sub-steps, on a ship at rest or moving
// steadily at 5 m/s, started slack below the tip or thrown from above it.
TEST(CableSnap, RandomStiffCablesNeverGainEnergy) {
    std::mt19937 gen(20261215);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 24; ++i) {
        const int dof = i % 2 == 0 ? 3 : 6;
        const double mass = 500.0 + 9500.0 * unit(gen);
        const double stiffer = 10.0 + 90.0 * unit(gen);
        const double k = mass * kGravity / 0.05 * stiffer;
        const int istp = 1 + static_cast<int>(99.0 * unit(gen) * unit(gen));
        const bool moving = (i / 2) % 2 == 1, thrown = (i / 4) % 2 == 1;
        CargoRig r = snap_rig("", dof, mass, 10.0, k);
        if (dof == 6) {
            r.cg = {0.3 * unit(gen), 0.0, -0.5 - unit(gen)};
            // Principal moments within a factor 2 of each other: a rigid body's.
            for (double& j : r.inertia) j = mass * (0.5 + 0.4 * unit(gen));
        }
        const double length = thrown ? 5.0 + 5.0 * unit(gen) : 9.0 + 0.95 * unit(gen);
        const double elevation = thrown ? 150.0 + 30.0 * unit(gen) : 20.0 * unit(gen);
        const std::string name = std::to_string(dof) + "-DOF, " + std::to_string(mass) + " kg, k x" +
                                 std::to_string(stiffer) + ", " + std::to_string(istp) + " sub-steps, " +
                                 (moving ? "5 m/s, " : "at rest, ") + (thrown ? "thrown from above" : "slack below");
        SCOPED_TRACE(name);
        const D3 drift = moving ? D3{5.0, 0.0, 0.0} : D3{};
        const Outcome o = snap_run(r, snap_text(r, snap_start(r, length, elevation), istp), 0.1, 10.0, drift);
        expect_no_gain(r, o, istp);
    }
}


// The number a stop prints after `label`.
double snap_number(const std::string& console, const std::string& label) {
    const std::size_t at = console.find(label);
    return at == std::string::npos ? 0.0 : std::atof(console.c_str() + at + label.size());
}

// A near-rod (1e-3 kg m^2 about its axis, 1000 about the others) hung 1 m above its centre
// of gravity rocks under its cable at 4645 rad/s (the plane double pendulum's fast mode,
// worked out in physics_oracles.hpp): the bound the stop prints is at least that, and the
// count it asks for brings that mode's rate x sub-step to 2 at most.
TEST(CableSnap, TheFastestModesBoundIsAnUpperBound) {
    CargoRig r;
    r.name = "near-rod";
    r.cg = {0.0, 0.0, -1.0};
    r.inertia = {1e-3, 1000.0, 1000.0};
    Start swung;
    swung.azimuth = 90.0;
    swung.elevation = 20.0;
    const CargoRun run = run_cargo(r, snap_text(r, swung, 20), 0.2, {}, {0.05});
    ASSERT_EQ(run.status, 1) << run.console;
    double fast = 0.0;
    for (const Mode& m : cable_modes(r)) fast = std::max(fast, 2.0 * kPi / m.period);
    EXPECT_NEAR(fast, 4645.0, 1.0);
    EXPECT_GE(snap_number(run.console, "a mode of"), fast) << run.console;
    EXPECT_LE(fast * 0.05 / snap_number(run.console, "a CRANE_ISTP of"), 2.0) << run.console;
}

// An elastic cable's damping past what the sub-step holds (a decay rate x sub-step of 2.785)
// is refused by the set-up, before any record, naming the count that would hold it; with
// that count the cargo runs to its end and never gains energy (damping only takes).
TEST(CableSnap, ADampingTooStrongForTheSubStepIsRefusedNamingTheCountThatHoldsIt) {
    CargoRig r = snap_rig("500 kg, 3-DOF, 5 m of 0.1 m stretch", 3, 500.0, 5.0, 500.0 * kGravity / 0.1);
    const double tunit = std::sqrt(r.loaded() / kGravity);  // s per time unit of the model
    Start s = snap_start(r, 5.6, 20.0);
    auto text = [&](int istp) {
        // A stretch decay of 40 per second: 4 x a 0.1 s sub-step.
        std::string t = crane_text(r, s, {0.0, 40.0 * tunit, 0.0});
        return t.replace(t.find(" 1 20\n"), 6, " 1 " + std::to_string(istp) + "\n");
    };
    const CargoRun stopped = run_cargo(r, text(1), 2.0, {}, {0.1});
    EXPECT_EQ(stopped.status, 1);
    EXPECT_TRUE(stopped.samples.empty());
    EXPECT_NE(stopped.console.find("needs to follow the cargo's damping, 4.000E+01 per second"), std::string::npos)
        << stopped.console;
    const int asked = static_cast<int>(snap_number(stopped.console, "a CRANE_ISTP of"));
    EXPECT_EQ(asked, 2) << stopped.console;  // 40 x 0.1 / 2.785 = 1.44
    const Outcome o = snap_run(r, text(asked), 0.1, 2.0);
    EXPECT_FALSE(o.stopped);
    expect_no_gain(r, o, asked);
}


// 10 t on a 20 m cable of 0.1 m static stretch, let go 20 m above its tip on a ship heaving
// 1 m every 2 s: it falls past the tip and its cable snaps taut while the tip moves at up to
// 3 m/s. The sub-steps across the snap gain and are redone in halves, whose stages must see
// the ship of their own instants: from 4 sub-steps on, its path over the catch and its
// rebound agree with 200 sub-steps within 2 cm, and its farthest from the tip within 5 mm
// (halves that took the ship of the whole sub-step's instants were 3.2 cm off at 4).
TEST(CableSnap, OnAHeavingShipTheCatchAgreesWithManySubSteps) {
    const CargoRig r = snap_rig("10 t, 3-DOF, 20 m of 0.1 m stretch", 3, 1.0e4, 20.0, 1.0e4 * kGravity / 0.1);
    const Start start = snap_start(r, 20.0, 180.0);
    Sea sea;
    sea.heave = 1.0;
    sea.period = 2.0;
    auto track = [&](int istp) {
        const CargoRun run = run_cargo(r, snap_text(r, start, istp), 5.0, sea, {0.1, true});
        EXPECT_EQ(run.status, 0) << run.console;
        return run.samples;
    };
    auto reach = [](const std::vector<CargoSample>& s) {
        double most = 0.0;
        for (const CargoSample& c : s) most = std::max(most, length(sub(c.attach[0], c.tip[0])));
        return most;
    };
    const std::vector<CargoSample> fine = track(200);
    ASSERT_EQ(fine.size(), 51U);
    EXPECT_GT(reach(fine), 22.5);  // caught, stretched well past its length
    for (const int istp : {4, 7, 10, 20}) {
        SCOPED_TRACE(istp);
        const std::vector<CargoSample> few = track(istp);
        ASSERT_EQ(few.size(), fine.size());
        double off = 0.0;
        for (std::size_t k = 0; k < few.size(); ++k) off = std::max(off, length(sub(few[k].attach[0], fine[k].attach[0])));
        EXPECT_LT(off, 0.02);
        EXPECT_NEAR(reach(few), reach(fine), 0.005);
    }
}

}  // namespace
}  // namespace zeview::crane
