// far_test.cpp: every crane a ship can carry runs: boom tips up to 1 km from the ship's
// centre of gravity, cables of 0.1 to 200 m, rigid or of static stretches down to 1e-5 m,
// on a ship at rest and on one that sails 10 km during the run. A cargo hung still stays
// there carrying its weight (m g), and under a heaving tip m (g + a), within 1 percent. The
// cranes the last round refused as too far out run to the end within the physics' bounds:
// the issue's four (through the program, on the example record and a ship at rest), and
// the far rows of the input range's table, which now hang still or swing as a crane near
// the ship does.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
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
using zeview::testing::InTempDir;

constexpr double kFarG = 9.81, kFarL = 100.0;  // kSI: gravity and the ship's length
const double kFarTau = std::sqrt(kFarL / kFarG);  // seconds per time unit of the run

// A ship's record in the run's units: `n` steps of `dth_s` seconds, forward at `speed`
// m/s from x = 0, heaving `heave` m at `w` rad/s.
struct FarShip {
    std::vector<float> time, p, v, a;
    float dth = 0.0f, u = 0.0f;
    std::array<float, 3> rgrav{};
    FarShip(int n, double dth_s, double speed, double heave = 0.0, double w = 0.0)
        : time(static_cast<std::size_t>(n)), p(6 * time.size()), v(6 * time.size()), a(6 * time.size()) {
        dth = static_cast<float>(dth_s / kFarTau);
        const double us = speed / std::sqrt(kFarG * kFarL), ws = w * kFarTau, hs = heave / kFarL;
        u = static_cast<float>(us);
        for (std::size_t k = 0; k < time.size(); ++k) {
            const double t = static_cast<double>(k) * dth;
            time[k] = static_cast<float>(t);
            p[6 * k] = static_cast<float>(us * t);
            v[6 * k] = static_cast<float>(us);
            p[6 * k + 2] = static_cast<float>(hs * std::sin(ws * t));
            v[6 * k + 2] = static_cast<float>(hs * ws * std::cos(ws * t));
            a[6 * k + 2] = static_cast<float>(-hs * ws * ws * std::sin(ws * t));
        }
    }
    CraneShipMotion motion() const { return recorded_motion(*this, dth, u); }
};

// A crane of one cable from a fixed boom tip, SI units.
struct FarCrane {
    int dof = 3, istp = 4;
    double mass = 2000.0;
    std::string cable = "0 20.0";        // group !03
    std::string tip = "0.0 0.0 25.0";    // CRANE_RBOOM0
    std::string cargo = "0";             // group !06: hanging
    std::string damping = "0 0 -1 0 0 0";
    std::string text() const {
        return "!01\n" + std::to_string(dof) + " 1 0 " + std::to_string(istp) + "\n!02\n" + std::to_string(mass) +
               "  100 0 0  0 100 0  0 0 100\n!03\n" + cable + "\n!04\n0.0 0.0 0.0\n!05\n0 " + tip + "\n!06\n" + cargo +
               "\n!07\n" + damping + "\n!08\n0\n!09\n0\n!10\n\n";
    }
};

class FarCraneRun : public ::testing::Test {
protected:
    // Runs `c` over `ship`, at the count the set-up names where it names one; the console
    // text and the status.
    std::string run(FarCrane c, const FarShip& ship, int& status) {
        std::string out;
        for (int tries = 0; tries < 2; ++tries) {
            zeview::testing::spit("far.crn", c.text());
            core::UnitCapture unit6(6);
            try {
                RUNCRANE("far.crn", "far", ship.motion(), CraneSeaway{}, kSI, status);
            } catch (const core::RunStop& stop) {  // a stop inside a step
                status = stop.code() == 0 ? -1 : stop.code();
            }
            out = unit6.text();
            std::smatch m;
            if (status == 0 || !std::regex_search(out, m, std::regex("CRANE_ISTP of +([0-9]+) or more"))) break;
            c.istp = std::stoi(m[1]);
        }
        return out;
    }
    InTempDir dir_;
};

// The tension's size (N) at every step of the force file.
std::vector<double> far_tensions() {
    std::vector<double> t;
    for (const auto& r : records("far.crane_frc", 2)) t.push_back(r.size() >= 4 ? std::hypot(r[1], r[2], r[3]) : -1.0);
    return t;
}

// The cables of the table: the shortest and longest a ship's crane carries, rigid and as
// stiff as steel wire gets (a static stretch of 1e-5 m), and the pendulum's wire.
struct FarCable {
    const char* what;
    std::string cable, damping;
};

const std::vector<FarCable>& far_cables() {
    static const std::vector<FarCable> rows{
        {"a rigid 0.1 m sling", "0 0.1", "0 0 -1 0 0 0"},
        {"a rigid 200 m cable", "0 200.0", "0 0 -1 0 0 0"},
        {"a 0.1 m strop of 1e-5 m stretch", "2 0.1 0.00001", "0 0 0 0 0 0"},
        {"a 200 m wire of 1e-5 m stretch", "2 200.0 0.00001", "0 0 0 0 0 0"},
        {"a 20 m wire of 0.5 m stretch", "2 20.0 0.5", "0 0 0 0 0 0"},
    };
    return rows;
}

// CABLE at one sub-step from TIP.
FarCrane far_crane(const FarCable& cable, const std::string& tip) {
    FarCrane c;
    c.cable = cable.cable;
    c.damping = cable.damping;
    c.tip = tip;
    c.istp = 1;
    return c;
}

const std::vector<std::pair<const char*, std::string>>& far_tips() {
    static const std::vector<std::pair<const char*, std::string>> tips{
        {"25 m up", "0.0 0.0 25.0"}, {"1 km up", "0.0 0.0 1000.0"}, {"985 m out to port and aft", "-600.0 600.0 500.0"}};
    return tips;
}

TEST_F(FarCraneRun, EveryCraneAShipCarriesHangsStillCarryingItsWeight) {
    struct ShipRow {
        const char* what;
        FarShip ship;
    };
    const std::vector<ShipRow> ships{{"at rest", FarShip(100, 0.5, 0.0)}, {"sailing 10 km", FarShip(1001, 1.0, 10.0)}};
    for (const auto& [where, tip] : far_tips())
        for (const FarCable& cable : far_cables())
            for (const ShipRow& ship : ships) {
                SCOPED_TRACE(std::string(cable.what) + " from a tip " + where + ", " + ship.what);
                const FarCrane c = far_crane(cable, tip);
                int status = -1;
                const std::string out = run(c, ship.ship, status);
                ASSERT_EQ(status, 0) << out;
                const std::vector<double> t = far_tensions();
                ASSERT_EQ(t.size(), ship.ship.time.size());
                const double w = c.mass * kFarG;
                for (std::size_t k = 0; k < t.size(); ++k) ASSERT_NEAR(t[k] / w, 1.0, 0.01) << "step " << k + 1;
            }
}

// Under a tip that heaves 1 m at 0.5 rad/s a cargo on a short or stiff cable follows it:
// its cable pulls m (g + a) with a the tip's upward acceleration, 2.5 percent about m g.
TEST_F(FarCraneRun, UnderAHeavingTipTheCableCarriesGravityAndTheTipsAcceleration) {
    const FarShip ship(400, 0.1, 0.0, 1.0, 0.5);
    for (const auto& [where, tip] : far_tips())
        for (const FarCable& cable : far_cables()) {
            SCOPED_TRACE(std::string(cable.what) + " from a tip " + where);
            const FarCrane c = far_crane(cable, tip);
            int status = -1;
            const std::string out = run(c, ship, status);
            ASSERT_EQ(status, 0) << out;
            const std::vector<double> t = far_tensions();
            ASSERT_EQ(t.size(), ship.time.size());
            // The 20 m wire's own bounce (1.6 s) is no short cable's: it rides the heave off
            // its period, 1 / (1 - (0.5 / 4.43)^2) times the tip's.
            const double w4 = std::sqrt(kFarG / 0.5), gain = cable.cable == "2 20.0 0.5" ? 1.0 / (1.0 - 0.25 / (w4 * w4)) : 1.0;
            double swing = 0.0;
            for (std::size_t k = 0; k < t.size(); ++k) {
                const double a = -1.0 * 0.25 * std::sin(0.5 * k * 0.1);  // the tip's, m/s^2
                swing = std::max(swing, std::fabs(t[k] / (c.mass * kFarG) - 1.0));
                ASSERT_NEAR(t[k] / (c.mass * (kFarG + gain * a)), 1.0, 0.01) << "step " << k + 1;
            }
            EXPECT_GT(swing, 0.02);  // the tension did follow the heave
        }
}

// The rows of the input range's table that the last round refused as too far out: each runs
// to the end, the cargo hanging still below tips up to 1e9 m up, and a rigid pendulum swung
// 20 degrees below a tip 1e7 m up swings as below a tip 25 m up, between cos 20 and
// 3 - 2 cos 20 times its weight.
TEST_F(FarCraneRun, TheCranesRefusedAsTooFarOutRunAsNearTheShip) {
    struct Row {
        const char* what;
        std::string cable, damping, tip, cargo;
        int inboom = 0;
    };
    const FarShip ship(200, 0.1, 0.0);
    for (const Row& r : {Row{"a tip 1e9 m up on a 0.5 m stretch", "2 20.0 0.5", "0 0 0 0 0 0", "0.0 0.0 1e9", "0"},
                         Row{"a tip 1e7 m up on a 0.5 m stretch", "2 20.0 0.5", "0 0 0 0 0 0", "0.0 0.0 1e7", "0"},
                         Row{"an upright boom 1e6 m long", "2 20.0 0.5", "0 0 0 0 0 0", "1e6 0.0 90.0", "0", 1},
                         Row{"a rigid 10 m cable from a tip 3 km up", "0 10.0", "0 0 -1 0 0 0", "0.0 0.0 3000.0", "0"}}) {
        SCOPED_TRACE(r.what);
        FarCrane c;
        c.cable = r.cable;
        c.damping = r.damping;
        c.tip = r.tip;
        c.cargo = r.cargo;
        int status = -1;
        std::string text = c.text();
        if (r.inboom == 1) text = replaced(text, "!05\n0 ", "!05\n1 ");
        zeview::testing::spit("far.crn", text);
        {
            core::UnitCapture unit6(6);
            RUNCRANE("far.crn", "far", ship.motion(), CraneSeaway{}, kSI, status);
        }
        ASSERT_EQ(status, 0);
        const std::vector<double> t = far_tensions();
        ASSERT_EQ(t.size(), 200U);
        for (double v : t) ASSERT_NEAR(v / (c.mass * kFarG), 1.0, 1e-3);
        const double length = r.cable == "0 10.0" ? 10.0 : 20.5;
        for (const auto& row : records("far.crane_out", 3)) ASSERT_NEAR(std::hypot(row[4], row[5], row[6]), length, 1e-3);
    }
    std::vector<std::vector<double>> swings;
    for (const char* tip : {"0.0 0.0 25.0", "0.0 0.0 1e7"}) {
        SCOPED_TRACE(tip);
        FarCrane c;
        c.cable = "0 10.0";
        c.tip = tip;
        c.cargo = "2 0.0 20.0 0.0";
        int status = -1;
        const std::string out = run(c, ship, status);
        ASSERT_EQ(status, 0) << out;
        const std::vector<double> t = far_tensions();
        const double lo = std::cos(20.0 * kPi / 180.0);
        for (double v : t) {
            EXPECT_GE(v / (c.mass * kFarG), lo * (1.0 - 5e-3));
            EXPECT_LE(v / (c.mass * kFarG), (3.0 - 2.0 * lo) * (1.0 + 5e-3));
        }
        swings.push_back({});
        for (const auto& row : records("far.crane_out", 3)) swings.back().insert(swings.back().end(), row.begin() + 4, row.begin() + 7);
    }
    ASSERT_EQ(swings[0].size(), swings[1].size());
    for (std::size_t i = 0; i < swings[0].size(); ++i) ASSERT_NEAR(swings[1][i], swings[0][i], 1e-3) << i;
}

// The issue's four cranes, as a user runs them: each runs to the end (the count the set-up
// names followed). Over the run the cable's upward pull less the weight gives the cargo its
// change of vertical speed, nothing on the mean; at every step the cable pulls the point
// cargo as Newton's law asks, |T| = m |a + g| with a the cargo's acceleration from its
// recorded places (8 digits), but on the 20 m steel wire, whose own undamped bounce (316
// rad/s) the records' 20 a second do not sample; at rest the strop carries its weight.
TEST(FarCraneIssue, TheFourCranesOfTheFarRefusalRunToTheEndWithinThePhysicsBounds) {
    const zeview::testing::TempDir dir;
    const std::string wave = std::string(ZEVIEW_TEST_DATA) + "/../../examples/regular_wave.out";
    ship_at_rest(dir.file("rest.out"), 200, 0.1F);
    struct Row {
        const char* what;
        std::string ship;
        FarCrane crane;
        bool newton, still;
    };
    const auto crane = [](int istp, double mass, const std::string& cable, const std::string& tip, bool rigid) {
        FarCrane c;
        c.istp = istp;
        c.mass = mass;
        c.cable = cable;
        c.tip = tip;
        c.damping = rigid ? "0 0 -1 0 0 0" : "0 0 0 0 0 0";
        return c;
    };
    for (const Row& r : {Row{"2 t on a rigid 0.1 m sling", wave, crane(4, 2000.0, "0 0.1", "40 0 25", true), true, false},
                         Row{"100 kg on a 20 m steel wire", wave, crane(60, 100.0, "1 20.0 0.001 2.0e11", "0 0 25", false), false, false},
                         Row{"500 kg on a 1 m strop of 0.1 mm", dir.file("rest.out"), crane(16, 500.0, "2 1.0 0.0001", "0 -20 30", false), true, true},
                         Row{"500 kg on a deck crane's 5 m wire", wave, crane(1, 500.0, "1 5.0 0.002 2.0e11", "0 0 25", false), true, false}}) {
        SCOPED_TRACE(r.what);
        FarCrane c = r.crane;
        zeview::testing::RunResult run;
        for (int tries = 0; tries < 2; ++tries) {
            zeview::testing::spit(dir.file("c.crn"), c.text());
            run = zeview::testing::run_program(ZEVIEW_BIN, {r.ship, "-command", "CRANE c.crn c"}, "", dir.path.string(), {{}, {"DISPLAY"}});
            std::smatch m;
            if (run.code == 0 || !std::regex_search(run.out, m, std::regex("CRANE_ISTP of +([0-9]+) or more"))) break;
            c.istp = std::stoi(m[1]);
        }
        ASSERT_EQ(run.code, 0) << run.out;
        EXPECT_FALSE(zeview::testing::has(run.out, "ERR")) << run.out;
        const auto force = records(dir.file("c.crane_frc"), 2), cargo = records(dir.file("c.crane_mot"), 3);
        ASSERT_EQ(force.size(), cargo.size());
        ASSERT_GE(force.size(), 200U);
        const double g = 9.80665;  // the records' gravity
        const std::size_t n = cargo.size();
        double pull = 0.0;  // the mean upward pull, over the weight
        for (const auto& f : force) pull -= f[3] / (c.mass * g * static_cast<double>(n));
        const double vz0 = (cargo[1][3] - cargo[0][3]) / (cargo[1][0] - cargo[0][0]),
                     vz1 = (cargo[n - 1][3] - cargo[n - 2][3]) / (cargo[n - 1][0] - cargo[n - 2][0]);
        EXPECT_NEAR(pull, 1.0 + (vz1 - vz0) / (g * (cargo[n - 1][0] - cargo[0][0])), 0.01);
        for (std::size_t k = 1; r.newton && k + 1 < n; ++k) {
            SCOPED_TRACE("step " + std::to_string(k + 1));
            const double tension = std::hypot(force[k][1], force[k][2], force[k][3]);
            const double h0 = cargo[k][0] - cargo[k - 1][0], h1 = cargo[k + 1][0] - cargo[k][0];
            std::array<double, 3> a{};
            for (std::size_t i = 0; i < 3; ++i)
                a[i] = 2.0 * ((cargo[k + 1][1 + i] - cargo[k][1 + i]) / h1 - (cargo[k][1 + i] - cargo[k - 1][1 + i]) / h0) /
                       (h0 + h1);
            ASSERT_NEAR(tension / (c.mass * std::hypot(a[0], a[1], g + a[2])), 1.0, 0.01);
            if (r.still) {
                ASSERT_NEAR(tension / (c.mass * g), 1.0, 0.01);
            }
        }
    }
}

}  // namespace
}  // namespace zeview::crane

namespace zeview::crane {
namespace {

// Where single precision holds a place near the tips from the ship's centre of gravity to
// 1/32 of the cable's static stretch (a rigid cable's: of a thousandth of its length) the run
// measures its places from there, as it always has; past that, from boom tip 1. The limits:
// 0.5 m / 32 x 2^23 = 131072 m for the pendulum's stretch, 10 m x 1e-3 / 32 x 2^23 = 2621 m
// for a rigid 10 m cable, the tip's height with the cable's length.
TEST(FarCraneOrigin, PlacesAreTakenFromTheTipWhereTheShipsPlacesWouldLoseTheCable) {
    struct Row {
        const char* what;
        std::string cable, damping;
        double limit, length;
    };
    for (const Row& r : {Row{"the pendulum's wire", "2 20.0 0.5", "0 0 0 0 0 0", 131072.0, 20.5},
                         Row{"a rigid 10 m cable", "0 10.0", "0 0 -1 0 0 0", 2621.44, 10.0}})
        for (const double part : {0.97, 1.03}) {
            SCOPED_TRACE(std::string(r.what) + " at " + std::to_string(part) + " of its limit");
            FarCrane c;
            c.cable = r.cable;
            c.damping = r.damping;
            c.tip = "0.0 0.0 " + std::to_string(part * r.limit - r.length);
            crane::reset_state();
            int status = -1;
            const std::string out = setcrane_text(c.text(), 0.01f, kZero3, kShipAtRest, kShipAtRest, status);
            ASSERT_EQ(status, 0) << out;
            EXPECT_EQ(crane_data().from_tip, part > 1.0);
        }
}

}  // namespace
}  // namespace zeview::crane

namespace zeview::crane {
namespace {

// Four rigid cables' rig and a body on one cable (six degrees of freedom), their tips 1 km
// up and 600 m forward, under a heaving ship: as their tips are 25 m up, the cargo's place
// from tip 1 to 1 mm and the load on the ship to 0.5 percent at every step.
TEST_F(FarCraneRun, RigsOfSeveralCablesAndBodiesFarOutRideAsNearTheShip) {
    const FarShip ship(300, 0.1, 5.0, 1.0, 0.5);
    std::string four = replaced(crane_file("four_cables.crn"), "!09\n2", "!09\n0");
    const std::string tips = "-5.0 -5.0 25.0  -5.0 5.0 25.0  5.0 -5.0 25.0  5.0 5.0 25.0";
    FarCrane body;
    body.dof = 6;
    body.cable = "2 20.0 0.5";
    body.damping = "0 0 0 0 0 0";
    body.cargo = "4 0.0 10.0 0.0  0.3 -0.2 -1.0  5.0 0.0 0.0";
    for (const auto& [what, near, far] :
         {std::tuple<const char*, std::string, std::string>{
              "four cables", four, replaced(four, tips, "595 -5 1025  595 5 1025  605 -5 1025  605 5 1025")},
          {"a body on an elastic cable", body.text(), replaced(body.text(), "!05\n0 0.0 0.0 25.0", "!05\n0 600.0 0.0 1025.0")}}) {
        SCOPED_TRACE(what);
        std::vector<std::vector<double>> place[2], load[2];
        for (int i = 0; i < 2; ++i) {
            zeview::testing::spit("far.crn", i == 0 ? near : far);
            int status = -1;
            {
                core::UnitCapture unit6(6);
                RUNCRANE("far.crn", "far", ship.motion(), CraneSeaway{}, kSI, status);
            }
            ASSERT_EQ(status, 0);
            place[i] = records("far.crane_out", 3);
            load[i] = records("far.crane_frc", 2);
        }
        ASSERT_EQ(place[0].size(), 300U);
        ASSERT_EQ(place[1].size(), 300U);
        for (std::size_t k = 0; k < 300; ++k) {
            SCOPED_TRACE("step " + std::to_string(k + 1));
            for (std::size_t c = 4; c < 7; ++c) ASSERT_NEAR(place[1][k][c], place[0][k][c], 1.01e-3);  // the file's last digit
            const double f0 = std::hypot(load[0][k][1], load[0][k][2], load[0][k][3]),
                         f1 = std::hypot(load[1][k][1], load[1][k][2], load[1][k][3]);
            ASSERT_NEAR(f1 / f0, 1.0, 5e-3);
        }
    }
}

}  // namespace
}  // namespace zeview::crane
