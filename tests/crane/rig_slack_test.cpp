// rig_slack_test.cpp: several rigid cables that go slack and are caught. A point hanging
// on two cables under a ship that drops at twice gravity flies free inside their spans and
// is caught again: its path is the one of an independent model with events at every slack
// and catch and the plastic catch solved as a quadratic programme (rig_slack_refs.py, its
// rows in tests/data/crane/rig_slack_refs.txt); on a ship at rest its energy never rises,
// through every catch. The 20 t module on two cables under a ship in all six motions, and
// the module, the container and the V pair on examples/irregular_1.out, run to the end
// with no tension below zero and no cable past its length.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "crane/crane.hpp"
#include "crane/crane_files.hpp"
#include "crane/crane_input.hpp"
#include "crane/test_util.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::crane {
namespace {

using namespace testing_support;

constexpr double kSlackG = 9.81, kSlackL = 100.0;
const double kSlackSecond = std::sqrt(kSlackL / kSlackG);  // seconds per time unit of the run
using S3 = std::array<double, 3>;

// A ship stepped through the crane model at 0.05 s (or `dt`) records: per motion (surge,
// sway, heave in m, roll, pitch, yaw in rad) its displacement, velocity and acceleration
// at t, given by `motion`.
struct SlackShip {
    double dt = 0.05;
    std::function<void(double t, std::array<double, 6>& s, std::array<double, 6>& v, std::array<double, 6>& a)> motion;
    std::vector<CraneForceRecord> rec = std::vector<CraneForceRecord>(MAXCBL);
    int k = 0, nrec = 0;
    std::array<double, 6> s{}, v{}, a{};
    double time() const { return (k - 1) * dt; }
    void step() {
        ++k;
        motion(time(), s, v, a);
        std::array<float, 6> P{}, V{}, A{};
        for (std::size_t i = 0; i < 6; ++i) {
            const double len = i < 3 ? kSlackL : 1.0;
            P[i] = static_cast<float>(s[i] / len);
            V[i] = static_cast<float>(v[i] / len * kSlackSecond);
            A[i] = static_cast<float>(a[i] / len * kSlackSecond * kSlackSecond);
        }
        const std::array<float, 3> rgrav{};
        const std::array<int, 4> units{0, 0, 0, 0};
        int status = -1;
        nrec = 0;
        DYNA_CRN1(static_cast<float>(time() / kSlackSecond), P, V, A, 0.0f, static_cast<float>(dt / kSlackSecond), 0.0f, k,
                  rgrav, false, nrec, rec, CraneStepSeaway{}, units, kSI, status);
        ASSERT_EQ(status, 0) << time();
    }
    // Cable c's pull (N, along the cable from the tip down to the cargo: negative would push)
    // and its span from tip to attachment point (m).
    void cable(std::size_t c, double& pull, double& span) const {
        const CRANE_DATA& d = crane_data();
        const double cf = std::cos(s[3]), sf = std::sin(s[3]), ct = std::cos(s[4]), st = std::sin(s[4]);
        const double cp = std::cos(s[5]), sp = std::sin(s[5]);
        const std::array<S3, 3> R{S3{ct * cp, sf * st * cp - cf * sp, cf * st * cp + sf * sp},
                                  S3{ct * sp, cf * cp + sf * st * sp, cf * st * sp - sf * cp}, S3{-st, sf * ct, cf * ct}};
        S3 dv{};  // tip to attachment point, earth axes
        for (std::size_t i = 0; i < 3; ++i) dv[i] = (d.CRANE_XATPT[c][i] - d.CRANE_XTIP[c][i]) * kSlackL - s[i];
        span = std::hypot(dv[0], dv[1], dv[2]);
        pull = 0.0;
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j) pull += static_cast<double>(rec[c].force[i]) * R[j][i] * dv[j] / span;
    }
};

void set_up_rig(const std::string& model, double dt) {
    int status = -1;
    const std::array<float, 6> P{}, V{};
    const std::array<float, 3> rgrav{};
    const std::string out = setcrane_text(model, static_cast<float>(dt / kSlackSecond), rgrav, P, V, status);
    ASSERT_EQ(status, 0) << out << model;
}

// The drop of rig_slack_refs.py: the ship's heave (and surge) acceleration A sin(2 pi (t -
// 0.5 s) / 1 s) over one second, at rest before and after.
void dropping(double t, const S3& amp, std::array<double, 6>& s, std::array<double, 6>& v, std::array<double, 6>& a) {
    const double w = 2.0 * kPi, tau = std::clamp(t - 0.5, 0.0, 1.0);
    const bool on = t >= 0.5 && t <= 1.5;
    s = v = a = {};
    for (std::size_t i = 0; i < 3; ++i) {
        a[i] = on ? amp[i] * std::sin(w * tau) : 0.0;
        v[i] = amp[i] / w * (1.0 - std::cos(w * tau));
        s[i] = amp[i] / w * (tau - std::sin(w * tau) / w);
    }
}

// 2 t at the apex of two cables from tips 6 m apart, 25 m up, three degrees of freedom.
std::string vee_rig(const std::string& lengths, int istp) {
    return "!01\n3 2 1 " + std::to_string(istp) + "\n!02\n2000.0 0 0 0 0 0 0 0 0 0\n!03\n0 " + lengths +
           "\n!04\n-3 0 0 3 0 0\n!05\n0 -3 0 25 3 0 25\n!06\n3 0 0 0\n!07\n0 0 -1 0 0 0 0 0 -1 0 0 0\n!08\n0\n!09\n0\n!10\n";
}

struct RefRow {
    double t;
    S3 x;
    double energy;
    int taut;
};
std::vector<RefRow> slack_refs(const std::string& which) {
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/crane/rig_slack_refs.txt");
    std::vector<RefRow> rows;
    std::string name;
    RefRow r{};
    while (in >> name >> r.t >> r.x[0] >> r.x[1] >> r.x[2] >> r.energy >> r.taut)
        if (name == which) rows.push_back(r);
    return rows;
}

double cargo_energy_now() {
    const CRANE_DATA& d = crane_data();
    const double u = std::sqrt(kSlackG * kSlackL);
    double v2 = 0.0;
    for (std::size_t i = 0; i < 3; ++i) v2 += std::pow(d.CRANE_VCARGO[i] * u, 2);
    return 2000.0 * (0.5 * v2 + kSlackG * d.CRANE_XCARGO[2] * kSlackL);
}

// Both cables slack together and caught together ("together": 5 and 5 m, the ship only
// heaving), or one after the other, over and over until both hold it ("apart": 5 and 6 m,
// the ship surging too): at 10 and 40 sub-steps of the 0.05 s records the cargo is where
// the model gives it at every record, within 0.5 mm (10) and 0.2 mm (measured: 0.14 and
// 0.08 mm); no cable ever pushes or passes its length by a millimetre; on the ship at rest
// after the drop its energy is the model's within 2 J of 340 kJ (measured: 0.8 J), and
// never rises from one record to the next by more than 0.1 J (the weight falling 5 um:
// single precision's rounding of its place; measured 0.04 J) through every catch.
TEST(RigSlack, ADroppedVeeFollowsTheModelAndItsEnergyAtRestNeverRises) {
    struct Case {
        const char* name;
        const char* lengths;
        double second;  // cable 2's length
        S3 amp;
    };
    for (const Case& c : {Case{"together", "5 5", 5.0, {0.0, 0.0, -2.0 * kSlackG}},
                          Case{"apart", "5 6", 6.0, {0.6 * kSlackG, 0.0, -2.0 * kSlackG}}}) {
        const std::vector<RefRow> want = slack_refs(c.name);
        ASSERT_EQ(want.size(), 161U) << c.name;
        for (const int istp : {10, 40}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(istp) + " sub-steps");
            set_up_rig(vee_rig(c.lengths, istp), 0.05);
            if (HasFatalFailure()) return;
            SlackShip ship;
            ship.motion = [&](double t, auto& s, auto& v, auto& a) { dropping(t, c.amp, s, v, a); };
            const double tol = istp == 10 ? 5e-4 : 2e-4;
            double worst = 0.0, before = 0.0, rise = 0.0, off = 0.0;
            int slack_records = 0;
            for (const RefRow& r : want) {
                ship.step();
                if (HasFatalFailure()) return;
                ASSERT_NEAR(ship.time(), r.t, 1e-9);
                const CRANE_DATA& d = crane_data();
                for (std::size_t i = 0; i < 3; ++i) worst = std::max(worst, std::fabs(d.CRANE_XCARGO[i] * kSlackL - r.x[i]));
                for (std::size_t k = 0; k < 2; ++k) {
                    double pull = 0.0, span = 0.0;
                    ship.cable(k, pull, span);
                    EXPECT_GE(pull, 0.0) << r.t << " cable " << k + 1;
                    EXPECT_LE(span, (k == 0 ? 5.0 : c.second) + 1e-3) << r.t << " cable " << k + 1;
                }
                slack_records += r.taut < 2 ? 1 : 0;
                const double e = cargo_energy_now();
                if (r.t > 1.5) off = std::max(off, std::fabs(e - r.energy));
                if (r.t > 1.5) rise = std::max(rise, e - before);
                before = e;
            }
            EXPECT_LT(worst, tol);
            EXPECT_LT(rise, 0.1) << "J";
            EXPECT_LT(off, 2.0) << "J";
            EXPECT_GT(slack_records, 10);  // the drop is no drill on cables that stay taut
        }
    }
}

// The 20 t module (8 x 4 x 3 m) on two 12 m cables, whose swing (6.95 s) a ship pitching 2
// degrees every 7 s drives at its resonance, 5 sub-steps of 0.1 s records, under a ship in
// all six motions: its cables go slack and are caught, and it runs its 120 s to the end,
// no tension below zero, no cable past its length by 0.5 % (its taut cables hold their
// lengths through their rates, within the 1 % the run stops at; measured 0.29 %).
TEST(RigSlack, TheModuleUnderAShipInAllSixMotionsRunsToTheEnd) {
    const std::string module =
        "!01\n6 2 1 5\n!02\n20000.0 41666.67 0 0 0 121666.67 0 0 0 133333.33\n!03\n0 12 12\n!04\n4 -10 5 -4 -10 5\n"
        "!05\n0 4 -10 30 -4 -10 30\n!06\n5 0 0 0 4 0 1.5 -4 0 1.5 0 0 0 0 0 0\n!07\n0 0 -1 0 0 0 0 0 -1 0 0 0\n"
        "!08\n0\n!09\n0\n!10\n";
    set_up_rig(module, 0.1);
    if (HasFatalFailure()) return;
    SlackShip ship;
    ship.dt = 0.1;
    // Surge, sway, heave (m), roll, pitch, yaw (rad), every 7 s, each with its own phase.
    const std::array<double, 6> amp{1.0, 1.0, 2.0, 3.0 * kPi / 180.0, 2.0 * kPi / 180.0, 2.0 * kPi / 180.0};
    // Grown over its first 7 s (r = sin^2(pi t / 14 s)) from a ship at rest, where the rig starts.
    ship.motion = [&](double t, auto& s, auto& v, auto& a) {
        const double w = 2.0 * kPi / 7.0, q = kPi / 14.0, up = std::min(t, 7.0);
        const double r = std::pow(std::sin(q * up), 2), r1 = t < 7.0 ? q * std::sin(2.0 * q * t) : 0.0,
                     r2 = t < 7.0 ? 2.0 * q * q * std::cos(2.0 * q * t) : 0.0;
        for (std::size_t i = 0; i < 6; ++i) {
            const double ph = w * t + 0.7 * static_cast<double>(i), S = std::sin(ph), C = std::cos(ph);
            s[i] = amp[i] * r * S;
            v[i] = amp[i] * (r1 * S + r * w * C);
            a[i] = amp[i] * (r2 * S + 2.0 * r1 * w * C - r * w * w * S);
        }
    };
    int slack = 0;
    double longest = 0.0;
    for (int i = 0; i < 1200; ++i) {
        ship.step();
        if (HasFatalFailure()) return;
        for (std::size_t k = 0; k < 2; ++k) {
            double pull = 0.0, span = 0.0;
            ship.cable(k, pull, span);
            EXPECT_GE(pull, 0.0) << ship.time() << " cable " << k + 1;
            // The attachment points are 8 m apart on the module's top: span from the tip.
            longest = std::max(longest, span / 12.0);
            slack += pull == 0.0 ? 1 : 0;
        }
    }
    EXPECT_GT(slack, 0);  // its cables did go slack
    EXPECT_LT(longest, 1.005);
}

// --- the rigs on the irregular sample ------------------------------------------------------

struct SampleRig {
    const char* name;
    const char *head, *mass, *cables, *bases, *tips, *start, *damping;
    double length;
    std::string model(int istp) const {
        return std::string("!01\n") + head + ' ' + std::to_string(istp) + "\n!02\n" + mass + "\n!03\n" + cables +
               "\n!04\n" + bases + "\n!05\n" + tips + "\n!06\n" + start + "\n!07\n" + damping +
               "\n!08\n0\n!09\n0\n!10\n";
    }
};
// As cable_modes_test.cpp hangs them: the 20 t module on two 10 m cables, the 5 t
// container on four 15 m cables, 2 t on a V of two 1 m cables from tips 1.2 m apart.
const SampleRig kSampleRigs[] = {
    {"module", "6 2 0", "20000.0 41666.67 0 0 0 121666.67 0 0 0 133333.33", "0 10 10", "4 -10 5 -4 -10 5",
     "0 4 -10 30 -4 -10 30", "5 0 0 0 4 0 1.5 -4 0 1.5 0 0 0 0 0 0", "0 0 -1 0 0 0 0 0 -1 0 0 0", 10.0},
    {"container", "6 4 0", "5000.0 5275.68 0 0 0 18096.54 0 0 0 17782.2", "0 15 15 15 15", "0 0 0 0 0 0 0 0 0 0 0 0",
     "0 3.03 -8.78 30 3.03 -11.22 30 -3.03 -8.78 30 -3.03 -11.22 30",
     "5 0 0 0 3.03 1.22 1.295 3.03 -1.22 1.295 -3.03 1.22 1.295 -3.03 -1.22 1.295 0 0 0 0 0 0",
     "0 0 -1 0 0 0 0 0 -1 0 0 0 0 0 -1 0 0 0 0 0 -1 0 0 0", 15.0},
    {"vee", "3 2 0", "2000.0 0 0 0 0 0 0 0 0 0", "0 1 1", "0 0 0 0 0 0", "0 0 -10.6 30 0 -9.4 30", "1 0 -10 29.2",
     "0 0 -1 0 0 0 0 0 -1 0 0 0", 1.0},
};

// The rig run on examples/irregular_1.out at `istp` sub-steps: to the end (1400 records),
// no ERR line, every cable's span (boom tip to attachment point) within a thousandth of its
// length or inside it, and some inside by a centimetre: slack. The spans from the geometry
// file, whose five digits hold a place some 700 m along to a centimetre: for the V's 1 m
// cables, cable 1's from the cargo's place relative to its tip (the point is its end).
void runs_on_the_sample(const SampleRig& rig, int istp) {
    SCOPED_TRACE(std::string(rig.name) + ", " + std::to_string(istp) + " sub-steps");
    zeview::testing::TempDir dir;
    zeview::testing::spit(dir.file("c.crn"), rig.model(istp));
    const std::string ship = std::string(ZEVIEW_TEST_DATA) + "/../../examples/irregular_1.out";
    const zeview::testing::RunResult r =
        zeview::testing::run_program(ZEVIEW_BIN, {ship, "-command", "CRANE c.crn c"}, "", dir.path.string(), {{}, {"DISPLAY"}});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_FALSE(zeview::testing::has(r.out, "ERR")) << r.out;
    const auto motion = records(dir.file("c.crane_out"), 3);
    EXPECT_EQ(motion.size(), 1400U);
    std::vector<double> spans;
    if (rig.head[0] == '3') {
        for (const auto& row : motion) spans.push_back(std::hypot(row[4], row[5], row[6]));
    } else {
        // The cable count, then per step and cable its base, tip and attachment point.
        std::ifstream gt(dir.file("c.crane_gt"));
        std::string line;
        std::getline(gt, line);
        std::getline(gt, line);
        std::vector<std::vector<double>> pts;
        while (std::getline(gt, line)) {
            std::istringstream s(line);
            std::vector<double> p(4);
            if (s >> p[0] >> p[1] >> p[2] >> p[3]) pts.push_back(p);
        }
        ASSERT_EQ(pts.size() % 3, 0U);
        for (std::size_t i = 0; i + 2 < pts.size(); i += 3)
            spans.push_back(std::hypot(pts[i + 2][0] - pts[i + 1][0], pts[i + 2][1] - pts[i + 1][1], pts[i + 2][2] - pts[i + 1][2]));
    }
    int inside = 0;
    double longest = 0.0;
    for (const double span : spans) {
        longest = std::max(longest, span / rig.length);
        inside += span < rig.length - 0.01 ? 1 : 0;
    }
    EXPECT_LT(longest, 1.001);
    EXPECT_GT(inside, 0);
}

TEST(RigSlackProgram, TheModuleOnTheIrregularSampleRunsToTheEndAtTwoSubSteps) {
    runs_on_the_sample(kSampleRigs[0], 2);
}

TEST(RigSlackProgram, TheRigsOnTheIrregularSampleRunToTheEndAtTwoToTenSubSteps) {
    for (const SampleRig& rig : kSampleRigs)
        for (int istp = 2; istp <= 10; ++istp) runs_on_the_sample(rig, istp);
}

}  // namespace
}  // namespace zeview::crane
