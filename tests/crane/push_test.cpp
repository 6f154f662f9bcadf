// push_test.cpp: an elastic cable pulls and never pushes, its stretch damping's pull with
// its strain's: a stretched cable that shortens fast pulls nothing, never less. The paths
// of a cargo swung up over its tip, slack, falling onto its damped cable and swinging on
// it are checked against a cable that never pushes, integrated by scipy with a restart at
// every kink of the pull (push_refs.py, its numbers in tests/data/crane/push_refs.txt):
//   - the case of a 2 t cargo on a 20 m cable swung 160 degrees, through the program as a
//     user runs it;
//   - other starts and dampings, three and six degrees of freedom, at several sub-step
//     counts: the path comes closer as the sub-steps shrink;
//   - the energy of a damped swing on a still tip never rises;
//   - the equations of one cable: a cable shortening faster than its damping lets the
//     strain follow leaves the cargo falling freely.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "crane/crane.hpp"
#include "crane/crane_files.hpp"
#include "crane/physics_oracles.hpp"
#include "crane/test_util.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"

namespace zeview::crane {
namespace {

using namespace testing_support;

// The paths of push_refs.py by case: the attachment point from the boom tip (m), a row a
// sample (its time first).
std::map<std::string, std::vector<std::array<double, 4>>> push_paths() {
    std::map<std::string, std::vector<std::array<double, 4>>> m;
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/crane/push_refs.txt");
    std::string name;
    std::array<double, 4> row{};
    while (in >> name >> row[0] >> row[1] >> row[2] >> row[3]) m[name].push_back(row);
    return m;
}

// A case of push_refs.py: 2 t on 20 m of 0.5 m static stretch from a tip 25 m up, swung by
// `elevation` degrees, damped in stretch by `zeta` of critical.
struct PushCase {
    const char* name;
    double elevation, zeta;
    int dof;
};

CargoRig push_rig(const PushCase& c, int substeps) {
    CargoRig r;
    r.name = c.name;
    r.dof = c.dof;
    r.elastic = true;
    r.unloaded = 20.0;
    r.stretch = 0.5;
    r.tips = {{0.0, 0.0, 25.0}};
    r.form = c.dof == 6 ? 4 : 2;
    r.cg = c.dof == 6 ? D3{0.0, 0.0, -1.0} : D3{};
    r.substeps = substeps;
    return r;
}

// The run of a case: its samples every 0.1 s for 30 s.
CargoRun push_run(const PushCase& c, int substeps) {
    const CargoRig r = push_rig(c, substeps);
    Start s;
    s.elevation = c.elevation;
    // zeta of critical, 2 zeta m sqrt(g / r0), per unit mass and the model's time sqrt(a / g).
    const Damping dmp{0.0, 2.0 * c.zeta * std::sqrt(r.loaded() / r.stretch), 0.0};
    return run_cargo(r, crane_text(r, s, dmp), 30.0, {}, {0.1});
}

// The farthest (m) the run's attachment point comes from the reference path within `until` s.
double push_miss(const CargoRun& run, const std::vector<std::array<double, 4>>& ref, double until = 30.0) {
    double worst = 0.0;
    for (std::size_t k = 0; k < run.samples.size() && k < ref.size() && ref[k][0] <= until + 1e-9; ++k) {
        const D3 p = sub(run.samples[k].attach[0], run.samples[k].tip[0]);
        worst = std::max(worst, std::hypot(p[0] - ref[k][1], p[1] - ref[k][2], p[2] - ref[k][3]));
    }
    return worst;
}

const PushCase kPushCases[] = {{"e160z20", 160.0, 0.2, 3}, {"e160z10", 160.0, 0.1, 3},  {"e120z20", 120.0, 0.2, 3},
                               {"e100z5", 100.0, 0.05, 3}, {"six160z20", 160.0, 0.2, 6}, {"six120z10", 120.0, 0.1, 6}};

// The most the cargo's energy (motion, height, the cable's strain) rises from one sample to
// the next (J): the damping only takes, and a cable that pulls nothing takes nothing.
double push_energy_rise(const PushCase& c, const CargoRun& run) {
    const CargoRig r = push_rig(c, 1);
    double rise = 0.0;
    for (std::size_t k = 1; k < run.samples.size(); ++k)
        rise = std::max(rise, energy(r, run.samples[k]) - energy(r, run.samples[k - 1]));
    return rise;
}
// What single precision's rounding of a 20 m cable's place moves that energy by: 1e-6 of m g a.
constexpr double kPushRounding = 1e-6 * 2000.0 * kGravity * 20.5;

// --- the equations of one cable -------------------------------------------------------------

// A cargo hanging straight down on a cable at its static stretch (its strain carries the
// weight), damped in stretch by c = 0.5. Lengthening at 1 the cable pulls 1.5 weights;
// shortening at 1, 0.5; shortening at 3 its strain and damping would push by half a weight,
// and it pulls nothing: the cargo falls freely, its end and the cable's stretch at g. The
// same swung out (x = 0.6 of the loaded length): falling freely it has no acceleration
// across. Three and six degrees of freedom (a body hung at its centre of gravity, whose
// translation is the point's).
TEST(CablePull, AStretchedCableShorteningFasterThanItsDampingLetsPullsNothing) {
    struct Row {
        float x, rate, pull;  // swing, stretch rate, the cable's whole pull (weights)
    };
    const Row rows[] = {{0.0f, 1.0f, 1.5f}, {0.0f, -1.0f, 0.5f}, {0.0f, -3.0f, 0.0f}, {0.6f, -3.0f, 0.0f},
                        {0.6f, -1.0f, 0.5f}};
    const std::array<float, 9> tip{};
    const std::array<float, 3> payout{};
    const std::array<float, 6> damping{0, 0, 0.5f, 0, 0, 0}, attitude{};
    const std::array<float, 9> unit{1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (const int dof : {3, 6})
        for (const Row& row : rows) {
            SCOPED_TRACE(::testing::Message() << dof << " DOF, x " << row.x << ", stretch rate " << row.rate);
            std::array<float, 12> y{}, d{};
            y[2] = row.rate;
            y[3] = row.x;
            CRNEQ_STRETCH(dof, std::span<const float>(y).first(2 * dof), std::span<float>(d).first(2 * dof), tip, payout,
                          4.0f, damping, attitude, kZero3, unit);
            // The end's acceleration in earth axes from the swing's: z = -h, h = sqrt(L^2 - x^2).
            const float L = 1.0f, h = std::sqrt(L * L - row.x * row.x), Ld = row.rate;
            const float hd = L * Ld / h;
            const float zdd = -(L * d[2] + Ld * Ld - row.x * d[0] - hd * hd) / h;
            // Its pull along the cable toward the tip, and gravity.
            EXPECT_NEAR(d[0], -row.pull * row.x / L, 1e-5f);
            EXPECT_NEAR(zdd, row.pull * h / L - 1.0f, 1e-5f);
            EXPECT_NEAR(d[1], 0.0f, 1e-6f);
        }
}

// --- the swung cargo through the program --------------------------------------------------

// The case as a user runs it: 2 t on a 20 m elastic cable of 0.5 m static stretch from a tip
// at (0, 0, 25), its stretch damping 4.7e-7 (docs/crane.md's conversion: 736 N s/m, 4 % of
// critical) or 2.26e-6 (20 %), swung 160 degrees so that it starts slack above its tip,
// 3 DOF, 4 sub-steps, on a ship at rest written at 0.05 s steps for 30 s. It falls past its
// tip onto its cable, swings up over it and back, slack and taut by turns, by its position
// and by its swing. Its path keeps within 0.12 m of the cable that never pushes (8.2 and
// 8.4 cm; crane.md quotes the first); where the cable pushed, 1.37 and 1.49 m. The force
// file holds the tension of the strain, k (D - L0), none while slack, and never a push.
TEST(CablePull, TheSwungCargoFollowsACableThatNeverPushes) {
    struct Row {
        const char *damping, *ref;
    };
    const auto paths = push_paths();
    for (const Row row : {Row{"4.7e-7", "issue"}, Row{"2.26e-6", "issue20"}}) {
        SCOPED_TRACE(row.damping);
        zeview::testing::TempDir dir;
        const std::string ship = ship_at_rest(dir.file("still.out"), 601, 0.05F);
        std::string text = replaced(crane_file("heave_elastic.crn"), "\n0\n!07", "\n2 0.0 160 0.0\n!07");
        text = replaced(text, "\n0.0 0.0 0.0 0.0 0.0 0.0", std::string("\n0.0 0.0 ") + row.damping + " 0.0 0.0 0.0");
        zeview::testing::spit(dir.file("swung.crn"), text);
        const zeview::testing::RunResult r = zeview::testing::run_program(
            ZEVIEW_BIN, {ship, "-command", "CRANE swung.crn s"}, "", dir.path.string(), {{}, {"DISPLAY"}});
        ASSERT_EQ(r.code, 0) << r.out << r.err;
        const auto out = records(dir.file("s.crane_out"), 3), mot = records(dir.file("s.crane_mot"), 3),
                   frc = records(dir.file("s.crane_frc"), 2);
        const auto& ref = paths.at(row.ref);
        ASSERT_EQ(mot.size(), ref.size());
        ASSERT_EQ(out.size(), ref.size());
        ASSERT_EQ(frc.size(), ref.size());
        const double k = 2000.0 * 9.80665 / 0.5;
        double miss = 0.0;
        int slack = 0;
        for (std::size_t i = 0; i < ref.size(); ++i) {
            const D3 p{mot[i][1] - out[i][1], mot[i][2] - out[i][2], mot[i][3] - out[i][3]};
            miss = std::max(miss, std::hypot(p[0] - ref[i][1], p[1] - ref[i][2], p[2] - ref[i][3]));
            const D3 F{frc[i][1], frc[i][2], frc[i][3]};
            const double D = length(p);
            EXPECT_GE(dot(F, p), 0.0) << frc[i][0];
            // The place is written to 1 mm (E13.5 of the tip) and the force to 5 digits.
            EXPECT_NEAR(length(F), k * std::max(D - 20.0, 0.0), 2e-3 * k + 1e-4 * length(F)) << frc[i][0];
            if (D < 20.0) ++slack;
        }
        EXPECT_LT(miss, 0.12);
        EXPECT_GT(slack, 20);  // slack by turns, not only at the start
    }
}

// A damped cargo swung up over its tip (six degrees of freedom, its centre of gravity 1 m
// under its point) never gains energy as it falls onto its cable, is caught and swings.
TEST(CablePull, ADampedSwingOverItsTipNeverGainsEnergy) {
    const PushCase& c = kPushCases[4];
    const CargoRun run = push_run(c, 16);
    ASSERT_EQ(run.samples.size(), 301U) << run.console;
    EXPECT_LT(push_energy_rise(c, run), kPushRounding);
}

// Other starts and dampings, three and six degrees of freedom: the path comes closer as the
// sub-steps shrink. The catch of a damped cable is a jump of its pull (c D' as it comes
// taut), which a Runge-Kutta sub-step straddles: its velocity is off by up to the jump times
// the sub-step, so the path converges as the sub-step, not as its fourth power. Over the
// first 10 s (the fall, the first catches) the worst of the cases keeps within 1 m / n of
// the oracle at n sub-steps of a 0.1 s step (0.6 m / n at 8, 0.3 m / n at 128); over 30 s
// each within 0.25 m, within 1 cm at 128. The energy never rises past rounding.
TEST(CablePullPhysics, OtherStartsComeCloserAsTheSubStepsShrink) {
    const auto paths = push_paths();
    for (const int n : {8, 32, 128}) {
        double worst = 0.0;
        for (const PushCase& c : kPushCases) {
            SCOPED_TRACE(::testing::Message() << c.name << ", " << n << " sub-steps");
            const CargoRun run = push_run(c, n);
            ASSERT_EQ(run.samples.size(), 301U) << run.console;
            const auto& ref = paths.at(c.name);
            worst = std::max(worst, push_miss(run, ref, 10.0));
            EXPECT_LT(push_miss(run, ref), n == 128 ? 0.01 : 0.25);
            EXPECT_LT(push_energy_rise(c, run), kPushRounding);
        }
        EXPECT_LT(worst, 1.0 / n) << n;
    }
}

}  // namespace
}  // namespace zeview::crane
