// physics_test.cpp: the cargo on its cables against textbook mechanics, one table of rigs
// (degrees of freedom, rigid or elastic cable, centre of gravity at the reference point,
// offset below it, or an attachment point offset from it), each run through the crane time
// step over a ship at rest and over a ship in a regular sea. The expected numbers are worked
// out in physics_oracles.hpp (equilibrium, the linear modes of the plane double pendulum and
// of the elastic bounce, the energy), never read from the model. Then a cable that goes
// slack: the free flight, the plastic catch of a point and of a body (its impulse worked out
// in the test), an elastic cable followed through its tip, a ship that swings the cargo past
// the horizontal; a cable never pushes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "crane/crane.hpp"
#include "crane/crane_files.hpp"
#include "crane/physics_oracles.hpp"
#include "support/temp_dir.hpp"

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

// --- the ship's motion of the instant ------------------------------------------------------

// The crane run over a ship's records (a ship that heaves, surges and sways, so that its
// axes stay the earth's): `seconds` of ship steps of `step` s, the four files written under
// the root "run" in the working folder. The boom tip force file's records.
std::vector<std::vector<double>> tip_forces_of_run(const std::string& text, double seconds, const Sea& sea,
                                                   double step) {
    const double tscale = std::sqrt(kShipLength / kGravity);
    const double w = 2.0 * kPi / sea.period * tscale;
    const auto n = static_cast<std::size_t>(std::lround(seconds / step)) + 1;
    std::vector<float> time(n), p(6 * n), v(6 * n), a(6 * n);
    for (std::size_t k = 0; k < n; ++k) {
        const double t = static_cast<double>(k) * step / tscale;
        const ShipState ship = ship_at(sea, w, t);
        time[k] = static_cast<float>(t);
        std::copy(ship.P.begin(), ship.P.end(), p.begin() + static_cast<std::ptrdiff_t>(6 * k));
        std::copy(ship.V.begin(), ship.V.end(), v.begin() + static_cast<std::ptrdiff_t>(6 * k));
        std::copy(ship.A.begin(), ship.A.end(), a.begin() + static_cast<std::ptrdiff_t>(6 * k));
    }
    const std::array<float, 3> rgrav{};
    CraneShipMotion m;
    m.DTH = static_cast<float>(step / tscale);
    m.NSTEP = static_cast<int>(n);
    m.RGRAV = rgrav;
    m.TIME = time;
    m.P = p;
    m.V = v;
    m.A = a;
    zeview::testing::spit("run.crn", text);
    int status = -1;
    {
        core::UnitCapture quiet(6);
        RUNCRANE("run.crn", "run", m, CraneSeaway{}, kSI, status);
    }
    EXPECT_EQ(status, 0);
    return records("run.crane_frc", 2);
}

// A cargo hanging straight below a tip that heaves 1.5 m every 8 s, started with the tip: it
// rides the tip, and the cable pulls it (and the tip) by m (g + a(t)), a the tip's heave
// acceleration at the instant of the record, whatever the ship's step.
TEST(CargoPhysics, HangingUnderAHeavingTipTheCablePullsTheWeightAndTheAccelerationOfTheInstant) {
    const zeview::testing::InTempDir dir;
    const Sea sea{1.5, 0.0, 0.0, 8.0};
    const double w = 2.0 * kPi / sea.period;
    struct Row {
        int dof;
        double step;  // s
    };
    for (const Row& row : {Row{3, 0.2}, Row{3, 0.05}, Row{6, 0.2}, Row{6, 0.05}}) {
        const CargoRig r = rig("hanging below the tip", row.dof, false, 0, {});
        SCOPED_TRACE(std::to_string(row.dof) + "-DOF, ship steps of " + std::to_string(row.step) + " s");
        const auto frc = tip_forces_of_run(crane_text(r, {}), 16.0, sea, row.step);
        ASSERT_EQ(frc.size(), static_cast<std::size_t>(std::lround(16.0 / row.step)) + 1);
        double worst = 0.0;
        for (const auto& f : frc) {
            const double a = -sea.heave * w * w * std::sin(w * f[0]);
            worst = std::max({worst, std::fabs(f[3] + r.mass * (kGravity + a)), std::hypot(f[1], f[2])});
        }
        // The changing part of the pull is m a, 1850 N: it is right to a thousandth.
        EXPECT_LT(worst, 1e-3 * r.mass * sea.heave * w * w);
    }
}

// A 6-DOF body (its centre of gravity and attachment point off its reference point) swung
// 20 degrees under a tip that heaves, rolls and pitches: the fourth-order Runge-Kutta steps
// take the tip's motion at each stage's instant, so the error of its path falls by far more
// than the four times of a first-order method when the sub-steps are four times as many
// (ship steps of 0.4 s, against a run of 128 sub-steps).
TEST(CargoPhysics, WithTheTipOfEachStageTheErrorFallsFasterThanTheSubStep) {
    CargoRig r = rig("6-DOF rigid, attachment and centre of gravity off the reference point", 6, false, 5,
                     {0.5, -0.3, 0.2}, {0.5, -0.3, 1.2});
    const Sea sea{1.0, 5.0, 2.0, 8.0};
    const Start swung{0.0, 20.0};
    auto path = [&](int substeps) {
        r.substeps = substeps;
        const CargoRun run = run_cargo(r, crane_text(r, swung), 30.0, sea, {0.4});
        EXPECT_EQ(run.status, 0) << run.console;
        std::vector<D3> cg;
        for (const CargoSample& s : run.samples) cg.push_back(cg_of(r, s));
        return cg;
    };
    const std::vector<D3> fine = path(128);
    auto error = [&](int substeps) {
        const std::vector<D3> cg = path(substeps);
        double e = 0.0;
        for (std::size_t k = 0; k < std::min(cg.size(), fine.size()); ++k) e = std::max(e, length(sub(cg[k], fine[k])));
        return e;
    };
    const double coarse = error(2), finer = error(8);
    EXPECT_GT(coarse, 0.0);
    EXPECT_GT(coarse, 8.0 * finer) << coarse << " m, " << finer << " m";
}

// Started hanging straight below its tip on a ship that rolls 3 degrees every 16 s, the
// cargo starts with the tip's velocity (the tip, 15 m above the centre of gravity, sways,
// the centre of gravity does not), a body with the ship's rate of turn. Its swing is then
// that of a linear pendulum (Omega^2 = g / L) under a suspension point that sways
// A sin(w t), A = -15 m times the roll, from the suspension point's own velocity:
// A [w^2 sin(w t) - (w^3 / Omega) sin(Omega t)] / (Omega^2 - w^2). A body whose cable
// pulls through its centre of gravity keeps turning at the rate it started with.
TEST(CargoPhysics, StartedHangingOnARollingShipTheCargoMovesWithItsTip) {
    const Sea sea{0.0, 3.0, 0.0, 16.0};
    const double w = 2.0 * kPi / sea.period, A = -15.0 * sea.roll * kDegree;
    for (const CargoRig& base : {rig("3-DOF rigid", 3, false, 0, {}), rig("6-DOF rigid", 6, false, 0, {}),
                                 rig("6-DOF elastic", 6, true, 0, {})}) {
        SCOPED_TRACE(base.name);
        const CargoRig& r = base;
        const CargoRun run = run_cargo(r, crane_text(r, {}), 20.0, sea, {0.1, true});
        ASSERT_EQ(run.status, 0) << run.console;
        const D3 roll_rate{sea.roll * kDegree * w, 0.0, 0.0};
        const D3 tip_velocity = crossed(roll_rate, r.tips[0]);
        const CargoSample& first = run.samples.front();
        EXPECT_LT(length(sub(first.vel, tip_velocity)), 1e-4 * length(tip_velocity));
        const double Om = std::sqrt(kGravity / r.loaded());
        double worst = 0.0, spin = 0.0;
        for (const CargoSample& s : run.samples) {
            const double swing = s.attach[0][1] - s.tip[0][1];
            const double linear =
                A * (w * w * std::sin(w * s.t) - w * w * w / Om * std::sin(Om * s.t)) / (Om * Om - w * w);
            worst = std::max(worst, std::fabs(swing - linear));
            if (r.dof == 6) spin = std::max(spin, length(sub(s.omega, roll_rate)));
        }
        // The swing's amplitude is some 0.2 m; a start at the centre of gravity's velocity
        // would add 0.3 m.
        EXPECT_LT(worst, 0.01);
        EXPECT_LT(spin, 1e-3 * roll_rate[0]);
    }
}

// Every start on a ship that heaves, surges, sways, rolls, pitches and yaws starts as if
// fixed to the ship: V + w x r of the ship's motion at the point the start is tied to. On
// one cable that is its end, at boom tip 1's velocity (the cargo still relative to its
// tip); placed at a point of the ship, or on several cables, the reference point. A body
// turns with the ship. Rigid cables then keep their lengths: each length's rate is 0.
TEST(CargoPhysics, StartedOnAMovingShipEveryStartMovesWithTheShipAndKeepsItsCables) {
    const Sea sea{1.0, 3.0, 2.0, 16.0, 0.5, 0.5, 1.0};
    const double tscale = std::sqrt(kShipLength / kGravity);
    const ShipState ship = ship_at(sea, 2.0 * kPi / sea.period * tscale, 0.0);
    const double vs = std::sqrt(kGravity * kShipLength);
    const D3 P{ship.P[0] * kShipLength, ship.P[1] * kShipLength, ship.P[2] * kShipLength};
    const D3 V{ship.V[0] * vs, ship.V[1] * vs, ship.V[2] * vs};
    const D3 w{ship.V[3] / tscale, ship.V[4] / tscale, ship.V[5] / tscale};
    auto ship_point = [&](const D3& x) { return add(V, crossed(w, sub(x, P))); };  // velocity of an earth point
    CargoRig two = rig("6-DOF rigid, two cables (option 3)", 6, false, 3, {0, 0, -0.5});
    two.tips = {{6.0, -2.0, 15.0}, {6.0, 2.0, 15.0}};
    two.attach = {{}, {}};
    struct Case {
        CargoRig r;
        Start start;
        bool by_tip;  // started at cable 1's end, which moves with tip 1
    };
    Start swung{30.0, 20.0};
    swung.angles = {5.0, 0.0, 10.0};
    Start placed;
    placed.place = {6.0, 0.0, 5.0};  // 10 m below the tip on the ship
    for (const Case& c : std::vector<Case>{
             {rig("3-DOF rigid, hanging below the tip (option 0)", 3, false, 0, {}), {}, true},
             {rig("3-DOF rigid, at a point of the ship (option 1)", 3, false, 1, {}), placed, false},
             {rig("3-DOF rigid, swung (option 2)", 3, false, 2, {}), swung, true},
             {rig("6-DOF rigid, swung with offset and turn (option 4)", 6, false, 4, {0, 0, -1}), swung, true},
             {rig("6-DOF rigid, attachment off the reference point (option 5)", 6, false, 5, {0.5, -0.3, 0.2},
                  {0.5, -0.3, 1.2}),
              swung, true},
             {rig("6-DOF elastic, attachment off the reference point (option 5)", 6, true, 5, {0.5, -0.3, 0.2},
                  {0.5, -0.3, 1.2}),
              swung, true},
             {two, {}, false}}) {
        const CargoRig& r = c.r;
        SCOPED_TRACE(r.name);
        const CargoRun run = run_cargo(r, crane_text(r, c.start), 0.0, sea, {0.1, true});
        ASSERT_EQ(run.status, 0) << run.console;
        const CargoSample& s = run.samples.front();
        const D3 spin = r.dof == 6 ? w : D3{};
        const D3 end = sub(s.attach[0], s.ref);  // from the reference point to cable 1's end
        const D3 expected = c.by_tip ? sub(ship_point(s.tip[0]), crossed(spin, end)) : ship_point(s.ref);
        const double scale = length(ship_point(s.tip[0]));
        EXPECT_LT(length(sub(s.vel, expected)), 1e-4 * scale) << s.vel[0] << ' ' << s.vel[1] << ' ' << s.vel[2];
        EXPECT_LT(length(sub(s.omega, spin)), 1e-4 * length(w));
        for (std::size_t k = 0; k < r.cables(); ++k) {
            const D3 along = sub(s.attach[k], s.tip[k]);
            const D3 rel = sub(add(s.vel, crossed(s.omega, sub(s.attach[k], s.ref))), ship_point(s.tip[k]));
            EXPECT_LT(std::fabs(dot(along, rel)) / length(along), 1e-4 * scale) << k;
        }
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

// --- a cable pulls and never pushes ---------------------------------------------------------

// The boom tip's load pulls toward the cargo: its force along the cable is a tension, never
// a push (the cable's pull on the tip points from the tip to the attachment point).
double largest_push(const CargoRig& r, const CargoRun& run) {
    double push = 0.0;
    for (const CargoSample& s : run.samples) {
        const D3 cable = sub(s.attach[0], s.tip[0]);
        push = std::max(push, -dot(s.force, cable) / std::max(length(cable), 1e-9) / (r.mass * kGravity));
    }
    return push;
}

// A rigid cable, started with its cargo at rest above the tip's level, is slack: the cargo
// falls freely, z0 - g t^2 / 2, without turning, until the attachment point reaches the
// cable's length at t_c; the cable then catches it by a plastic impulse J along the cable
// e, which removes the point's outward speed v_r: J = v_r / (1/m + (rho x e) . I^-1 (rho x
// e)) with rho the attachment point from the centre of gravity, and the catch takes
// J v_r / 2 of the energy. Worked out here for the start; after the catch the energy holds.
struct Catch {
    double t = 0.0;       // s
    D3 e{};               // the cable's direction, tip to attachment point
    double vr = 0.0;      // outward speed of the attachment point
    double loss = 0.0;    // J
    double speed = 0.0;   // the point's speed left across the cable
};
Catch plastic_catch(const CargoRig& r, const Start& s) {
    const double el = s.elevation * kDegree, az = s.azimuth * kDegree, L = r.loaded();
    const D3 p0{L * std::sin(el) * std::cos(az), L * std::sin(el) * std::sin(az), -L * std::cos(el)};  // from the tip
    Catch c;
    c.t = std::sqrt(4.0 * p0[2] / kGravity);  // |p0 - g t^2/2 e_z| = L again
    const D3 p = sub(p0, {0.0, 0.0, 0.5 * kGravity * c.t * c.t});
    c.e = scaled(p, 1.0 / length(p));
    const D3 v{0.0, 0.0, -kGravity * c.t};
    c.vr = dot(v, c.e);
    const D3 rho = sub(r.body_attach(0), r.body_cg());  // the cargo has not turned
    const D3 re = crossed(rho, c.e);
    const double turn = r.dof == 6 ? re[0] * re[0] / r.inertia[0] + re[1] * re[1] / r.inertia[1] + re[2] * re[2] / r.inertia[2]
                                   : 0.0;
    const double J = r.mass * c.vr / (1.0 + r.mass * turn);
    c.loss = 0.5 * J * c.vr;
    c.speed = length(sub(v, scaled(c.e, c.vr)));
    return c;
}

struct SlackRow {
    CargoRig rig;
    Start start;
};

TEST(CargoPhysics, ARigidCableStartedAboveItsTipLetsTheCargoFallAndCatchesItPlastically) {
    const SlackRow rows[] = {
        {rig("3-DOF, 10 degrees above the horizontal", 3, false, 4, {}), {0.0, 100.0}},
        {rig("6-DOF, centre of gravity 1 m below, 5 degrees above", 6, false, 4, {0, 0, -1}), {0.0, 95.0}},
        {rig("6-DOF, centre of gravity at the attachment point, 10 degrees above", 6, false, 4, {}), {0.0, 100.0}},
        {rig("6-DOF, centre of gravity off the cable's line, 10 degrees above", 6, false, 4, {0.5, 0, -1}), {30.0, 100.0}},
    };
    for (const SlackRow& row : rows) {
        const CargoRig& r = row.rig;
        SCOPED_TRACE(r.name);
        const CargoRun run = run_cargo(r, crane_text(r, row.start), 8.0);
        ASSERT_EQ(run.status, 0) << run.console;
        const Catch c = plastic_catch(r, row.start);
        const CargoSample& s0 = run.samples.front();
        const double e0 = energy(r, s0), mgL = r.mass * kGravity * r.loaded();
        EXPECT_LT(largest_push(r, run), 1e-6);
        for (const CargoSample& s : run.samples) {
            const double t = s.t - s0.t;
            ASSERT_LT(energy(r, s), e0 + 1e-3 * mgL) << t;  // never more energy than at the start
            if (t < c.t - 0.05) {
                // Free flight: no load on the tip, the attachment point falls as a stone.
                EXPECT_LT(length(s.force), 1e-6 * r.mass * kGravity) << t;
                EXPECT_NEAR(s.attach[0][2], s0.attach[0][2] - 0.5 * kGravity * t * t, 2e-3) << t;
                EXPECT_NEAR(s.attach[0][0], s0.attach[0][0], 1e-4) << t;
                EXPECT_LT(std::fabs(s.ang[0]) + std::fabs(s.ang[1]) + std::fabs(s.ang[2]), 1e-5) << t;
            } else if (t > c.t + 0.15 && t < c.t + 1.2) {
                // Caught: taut at its length, the energy less the catch's loss, kept since
                // (until the swing has come up on the far side, where it may go slack again).
                EXPECT_NEAR(length(sub(s.attach[0], s.tip[0])), r.loaded(), 5e-3) << t;
                EXPECT_NEAR(energy(r, s), e0 - c.loss, 0.03 * c.loss + 2e-3 * mgL) << t;
            } else if (t > c.t + 0.15) {
                EXPECT_LT(energy(r, s), e0 - c.loss + 0.03 * c.loss + 2e-3 * mgL) << t;
            }
        }
        if (r.dof == 3) {
            // It swings down from the catch with the speed left across the cable: at the
            // bottom v^2 = v_c^2 + 2 g (the drop), and the cable carries m (g + v^2 / L).
            const double drop = r.loaded() * (1.0 + c.e[2]);
            const double v2 = c.speed * c.speed + 2.0 * kGravity * drop;
            double vmax = 0.0, fmax = 0.0;
            for (const CargoSample& s : run.samples) {
                vmax = std::max(vmax, length(s.vel));
                fmax = std::max(fmax, length(s.force));
            }
            EXPECT_NEAR(vmax, std::sqrt(v2), 0.01 * std::sqrt(v2));
            EXPECT_NEAR(fmax, r.mass * (kGravity + v2 / r.loaded()), 0.015 * r.mass * (kGravity + v2 / r.loaded()));
        }
    }
}

// A cargo whose centre of gravity lies off its cable's line (0.5 m aside, 1 m below the
// attachment point, turned to hang still), swung 20 degrees; from 1 s the winch pays out
// from 10 to 14 m at 100 m/s^2 (20 m/s at most). The cable goes slack and the body flies
// and tumbles freely: its centre of gravity on a parabola, and, with the same inertia about
// every axis, its rotation steady about a fixed axis. When the attachment point reaches
// 14 m from the tip the cable catches it. From the last state before the catch, the flight
// and the catch are worked out here: the impulse J = v_r / (1/m + (rho x e) . I^-1 (rho x e))
// takes J v_r / 2, and the energy left after the catch holds on.
TEST(CargoPhysics, TheCatchOfATumblingBodyTakesWhatItsMassAndInertiaDecide) {
    const CargoRig r = rig("6-DOF rigid, centre of gravity off the cable's line", 6, false, 4, {0.5, 0, -1});
    std::string text = crane_text(r, {30.0, 20.0, {0.0, std::atan(0.5) / kDegree, 0.0}});
    text.replace(text.find("!08\n0\n"), 6, "!08\n1  10 10 20  10 10 100  1  1.0 0 90 14.0\n");
    const CargoRun run = run_cargo(r, text, 6.0);
    ASSERT_EQ(run.status, 0) << run.console;
    // The last sample before the catch: slack (no load on the tip) after the winch started.
    std::size_t last = 0;
    for (std::size_t k = 1; k + 1 < run.samples.size(); ++k)
        if (run.samples[k].t > 1.1 && length(run.samples[k].force) == 0.0 && length(run.samples[k + 1].force) > 0.0) {
            last = k;
            break;
        }
    ASSERT_GT(last, 0U) << "no catch";
    const CargoSample& s = run.samples[last];
    const D3 rho0 = turned(s.ang, sub(r.attach[0], r.cg));  // the attachment point from G
    const D3 g0 = add(s.ref, turned(s.ang, r.cg));
    const D3 vg = add(s.vel, crossed(s.omega, turned(s.ang, r.cg)));
    const double w = length(s.omega), L = 14.0;
    const D3 axis = w > 0.0 ? scaled(s.omega, 1.0 / w) : D3{0.0, 0.0, 1.0};
    auto at = [&](double t, D3& rho, D3& attach) {  // Rodrigues' turn of rho0 by w t
        const double c = std::cos(w * t), sn = std::sin(w * t);
        rho = add(add(scaled(rho0, c), scaled(crossed(axis, rho0), sn)), scaled(axis, dot(axis, rho0) * (1.0 - c)));
        attach = add(add(g0, scaled(vg, t)), add(D3{0.0, 0.0, -0.5 * kGravity * t * t}, rho));
    };
    double lo = 0.0, hi = 0.1;
    D3 rho{}, attach{};
    for (int i = 0; i < 100; ++i) {
        const double mid = 0.5 * (lo + hi);
        at(mid, rho, attach);
        (length(sub(attach, s.tip[0])) < L ? lo : hi) = mid;
    }
    at(hi, rho, attach);
    const D3 e = scaled(sub(attach, s.tip[0]), 1.0 / L);
    const D3 v = add(add(vg, D3{0.0, 0.0, -kGravity * hi}), crossed(s.omega, rho));
    const double vr = dot(v, e);
    ASSERT_GT(vr, 0.0);
    const D3 re = crossed(rho, e);
    const double J = vr / (1.0 / r.mass + dot(re, re) / r.inertia[0]);
    const double e_before = energy(r, s), loss = 0.5 * J * vr;
    // A point of the same mass would lose m v_r^2 / 2: the body's turn keeps some of it.
    EXPECT_LT(loss, 0.5 * r.mass * vr * vr);
    const double mgL = r.mass * kGravity * L;
    EXPECT_NEAR(s.t + hi, 1.78, 0.01);
    // Until the body, swinging on, throws its cable slack again.
    std::size_t taut = 0;
    for (std::size_t k = last + 1; k < run.samples.size() && length(run.samples[k].force) > 0.0; ++k, ++taut)
        EXPECT_NEAR(energy(r, run.samples[k]), e_before - loss, 0.03 * loss + 2e-3 * mgL) << run.samples[k].t;
    EXPECT_GT(taut, 3U);
}

// An elastic cable stretched 5 m (ten static stretches) and let go throws its cargo up
// through the boom tip: the strain energy k s^2 / 2 lifts it to z0 + k s^2 / (2 m g), 10 m
// above the tip, in free flight once the cable is shorter than unloaded; it falls back
// through the tip and the cable takes it again, down to where it started.
TEST(CargoPhysics, AnElasticCableThrowsItsCargoUpPastTheTipAndCatchesItAgain) {
    for (const CargoRig& base : kRigs) {
        if (!base.elastic || length(base.below()) > 0.0) continue;
        CargoRig r = base;
        r.stretch = 0.5;
        SCOPED_TRACE(r.name);
        Start thrown;
        thrown.extra = 4.5;  // 15 m below the tip
        const CargoRun run = run_cargo(r, crane_text(r, thrown), 8.0);
        ASSERT_EQ(run.status, 0) << run.console;
        const CargoSample& s0 = run.samples.front();
        const double s = 5.0, k = r.stiffness();
        const double top = s0.attach[0][2] + k * s * s / (2.0 * r.mass * kGravity);
        double highest = -1e9, lowest_after = 1e9;
        bool above = false;
        const double e0 = energy(r, s0);
        for (const CargoSample& c : run.samples) {
            highest = std::max(highest, c.attach[0][2]);
            above = above || c.attach[0][2] > r.tips[0][2] + 5.0;
            if (above) lowest_after = std::min(lowest_after, c.attach[0][2]);
            EXPECT_NEAR(energy(r, c), e0, 0.01 * 0.5 * k * s * s) << c.t;  // the strain energy thrown
        }
        EXPECT_NEAR(highest, top, 0.1);
        EXPECT_NEAR(top - r.tips[0][2], 10.0, 0.02);
        EXPECT_TRUE(above);
        EXPECT_NEAR(lowest_after, s0.attach[0][2], 0.1);  // back down on its cable
        EXPECT_LT(largest_push(r, run), 1e-6);
    }
}

// --- a stiff cable: its cargo is never lost ---------------------------------------------------

// With the ship at rest nothing but gravity and the cable works on the cargo (swing
// damping only takes), so its energy E0 bounds its distance D from the tip: at worst all of
// it strain with the cargo D below the tip, k (D - L0)^2 / 2 - m g D <= E0 - m g z_tip.
double farthest_allowed(const CargoRig& r, double e0) {
    const double k = r.stiffness(), mg = r.mass * kGravity, L0 = r.unloaded;
    const double e = e0 - mg * r.tips[0][2];
    return L0 + (mg + std::sqrt(mg * mg + 2.0 * k * (mg * L0 + e))) / k;  // the root u = D - L0
}

CargoRig stiff(const char* name, int dof, double mass, double unloaded, double k) {
    CargoRig r = rig(name, dof, true, 4, {});
    r.mass = mass;
    r.unloaded = unloaded;
    r.stretch = mass * kGravity / k;
    return r;
}

// The crane text of a row with `istp` sub-steps and a swing damping as the file gives it.
std::string with_substeps(const CargoRig& r, const Start& s, int istp, double swing_in_file = 0.0) {
    const double lin = r.mass / (kWaterDensity * std::pow(kShipLength, 3)) * std::sqrt(r.loaded() / kShipLength);
    std::string text = crane_text(r, s, {swing_in_file / lin, 0.0, 0.0});
    return text.replace(text.find(" 1 20\n"), 6, " 1 " + std::to_string(istp) + "\n");
}

// The sub-steps a stop asks for: the number after "a CRANE_ISTP of".
int substeps_asked(const std::string& console) {
    const std::size_t at = console.find("a CRANE_ISTP of");
    return at == std::string::npos ? 0 : std::atoi(console.c_str() + at + 15);
}

// A stiff elastic cable's cargo moving fast through its tip, in 0.05 s ship steps: thrown
// up from 2.51 m of stretch (k 1e7 N/m), dropped from 7.5 m above the tip, pulled 15 m down
// on the sample's cable with one sub-step a ship step. Each stays within what its energy
// allows of the tip, or stops asking for the sub-steps that would follow it; never lost. On
// a heaving, rolling, pitching ship the tip works on the cargo too: it stays within twice
// what its energy at the start allows, on its cable's scale, not kilometres away.
TEST(CargoPhysics, AStiffElasticCablesCargoStaysWhereItsEnergyAllowsOrTheRunAsksForSubSteps) {
    struct Row {
        CargoRig rig;
        Start start;
        int istp;
        double swing;  // as the file gives it
        bool moving = false;
    };
    const Row rows[] = {
        {stiff("3-DOF, 500 kg, k 1e7 N/m, started 2.51 m stretched", 3, 500.0, 5.0, 1e7), {0.0, 0.0, {}, 2.51}, 20, 0.0},
        {stiff("3-DOF, 500 kg, k 1e7 N/m, started 2.51 m stretched, 5 sub-steps", 3, 500.0, 5.0, 1e7),
         {0.0, 0.0, {}, 2.51}, 5, 0.0},
        {stiff("3-DOF, 2000 kg, k 8e6 N/m, started 7.5 m above the tip", 3, 2000.0, 5.0, 8e6), {0.0, 180.0, {}, 2.5}, 20,
         1e-6},
        {stiff("3-DOF, 2000 kg, k 8e6 N/m, started 7.5 m above the tip of a moving ship", 3, 2000.0, 5.0, 8e6),
         {0.0, 180.0, {}, 2.5}, 20, 1e-6, true},
        {stiff("6-DOF, 2000 kg, 20 m cable of 0.5 m stretch, 15 m stretched, one sub-step", 6, 2000.0, 20.0,
               2000.0 * kGravity / 0.5),
         {0.0, 0.0, {}, 15.0}, 1, 1e-6},
    };
    for (Row row : rows) {
        const CargoRig& r = row.rig;
        SCOPED_TRACE(r.name);
        row.start.extra -= r.stretch;  // the stretch from the unloaded length
        const Sea sea = row.moving ? Sea{1.0, 5.0, 2.0, 8.0} : Sea{};
        const CargoRun run = run_cargo(r, with_substeps(r, row.start, row.istp, row.swing), 20.0, sea, {0.05});
        ASSERT_FALSE(run.samples.empty()) << run.console;
        const double reach = farthest_allowed(r, energy(r, run.samples.front()));
        double farthest = 0.0;
        for (const CargoSample& s : run.samples) farthest = std::max(farthest, length(sub(s.attach[0], s.tip[0])));
        EXPECT_LT(farthest, (row.moving ? 2.0 * reach : reach) + 0.01 * r.unloaded);
        if (run.status != 0) {
            EXPECT_GT(substeps_asked(run.console), row.istp) << run.console;
        }
    }
}

// A stiff cable's cargo thrown up from 2.51 m of stretch (k 1e7 N/m, 5 sub-steps of a 0.05 s
// step) moves some metres a sub-step while its cable is still taut: the sub-step is done
// again following the cargo by its position, from the sub-step's start. On a ship moving at
// a steady 20 m/s nothing differs from a ship at rest but the frame (Galilean invariance):
// the cargo's path relative to its tip is the same, to the rounding of single precision.
// A start taken at another instant than the sub-step's (the tips of its end, or the cargo's
// x from the ship's x at the step's end) would put the cargo 0.36 m to metres off.
TEST(CargoPhysics, AStiffCablesCargoDoneAgainByPositionOnAShipMovingSteadilyMovesAsOnAShipAtRest) {
    const CargoRig r = stiff("3-DOF, 500 kg, k 1e7 N/m, started 2.51 m stretched", 3, 500.0, 5.0, 1e7);
    Start thrown;
    thrown.extra = 2.51 - r.stretch;
    auto path = [&](const Sea& sea) {
        const CargoRun run = run_cargo(r, with_substeps(r, thrown, 5), 0.3, sea, {0.05, true});
        EXPECT_EQ(run.status, 0) << run.console;
        std::vector<D3> rel;
        for (const CargoSample& s : run.samples) rel.push_back(sub(s.attach[0], s.tip[0]));
        return rel;
    };
    Sea moving;
    moving.drift = {3.0, 20.0, 0.0};
    const std::vector<D3> still = path({}), moved = path(moving);
    ASSERT_EQ(still.size(), moved.size());
    double apart = 0.0, farthest = 0.0;
    for (std::size_t k = 0; k < still.size(); ++k) {
        apart = std::max(apart, length(sub(still[k], moved[k])));

        farthest = std::max(farthest, length(still[k]));
    }
    EXPECT_GT(farthest, 6.0);  // thrown through its tip and out the other side
    EXPECT_LT(apart, 1e-3);
}

// A near-rod (1e-3 kg m^2 about its axis x, 1000 about y and z) hung 1 m above its centre
// of gravity and swung 20 degrees across that axis rocks under its cable at the fast mode of
// the plane double pendulum, some 4600 rad/s: 20 sub-steps of a 0.05 s step cannot follow
// it (the Runge-Kutta step holds an oscillation only while rate x step < 2 sqrt 2). The run
// stops naming the sub-steps that would; with those it runs, keeps its energy and its cable.
TEST(CargoPhysics, ARockingModeTooFastForTheSubStepStopsTheRunNamingTheSubStepsThatWould) {
    CargoRig r = rig("6-DOF near-rod, centre of gravity 1 m below", 6, false, 4, {0, 0, -1});
    r.inertia = {1e-3, 1000.0, 1000.0};
    const Start swung{90.0, 20.0};
    const CargoRun stopped = run_cargo(r, with_substeps(r, swung, 20), 1.0, {}, {0.05});
    EXPECT_EQ(stopped.status, 1);
    EXPECT_NE(stopped.console.find(" ERR??? - Crane cargo at time     0.000 s: a mode of"), std::string::npos)
        << stopped.console;
    EXPECT_NE(stopped.console.find("crane sub-step error for crane & cargo model - Execution Aborting"), std::string::npos)
        << stopped.console;
    // The fast mode of the plane double pendulum (roll plane: the inertia about x).
    double fast = 0.0;
    for (const Mode& m : cable_modes(r))
        if (m.plane == 1) fast = std::max(fast, 2.0 * kPi / m.period);
    const int asked = substeps_asked(stopped.console);
    EXPECT_GE(asked * 2.8284271, fast * 0.05) << stopped.console;
    ASSERT_LE(asked, 1000) << stopped.console;
    // With those, the rod swings on until its fall whips the cable taut across the link
    // (some 0.1 s): the tension rises a thousandfold and with it the rocking, past what any
    // count of sub-steps of the file can follow. The run stops there, the cargo on its cable.
    const CargoRun run = run_cargo(r, with_substeps(r, swung, asked), 1.0, {}, {0.05});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.console.find("crane sub-step error for crane & cargo model"), std::string::npos) << run.console;
    EXPECT_EQ(run.console.find("cable length error"), std::string::npos) << run.console;
    ASSERT_GE(run.samples.size(), 2U) << run.console;
    EXPECT_LT(largest(run, [&](const CargoSample& s) { return std::fabs(length(sub(s.attach[0], s.tip[0])) - r.loaded()); }),
              5e-3);
}

// A pendulum on a 10 m rigid cable, swung 10 degrees with no damping, on a ship that
// surges, sways, heaves, rolls, pitches and yaws in a regular sea near the pendulum's own
// period: forced, the cargo swings past the horizontal, where its cable goes slack, and is
// caught again, over and over. The run goes on to its end, the cable pulls and never
// pushes, and the cargo never leaves it.
TEST(CargoPhysics, OnAShipInAllSixMotionsTheCargoSwingsPastTheHorizontalAndStaysOnItsCable) {
    const CargoRig r = rig("3-DOF rigid, swung 10 degrees", 3, false, 4, {});
    const Sea sea{1.0, 8.0, 4.0, 2.0 * kPi * std::sqrt(r.loaded() / kGravity), 1.0, 1.0, 3.0};
    const CargoRun run = run_cargo(r, crane_text(r, {0.0, 10.0}), 180.0, sea);
    ASSERT_EQ(run.status, 0) << run.console;
    ASSERT_EQ(run.samples.size(), 1801U);
    double above = -1e9, longest = 0.0;
    int slack = 0;
    for (const CargoSample& s : run.samples) {
        const D3 cable = sub(s.attach[0], s.tip[0]);
        above = std::max(above, cable[2]);
        longest = std::max(longest, length(cable));
        if (length(s.force) == 0.0) ++slack;
    }
    EXPECT_GT(above, 1.0);   // well past the horizontal
    EXPECT_GT(slack, 0);     // and slack there
    EXPECT_LT(longest, r.loaded() + 5e-3);
    EXPECT_LT(largest_push(r, run), 1e-6);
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
