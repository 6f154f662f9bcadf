// run_test.cpp: the crane and cargo run over a ship motion history and its four files: a
// pendulum's period against scipy's elliptic integral, the rigid cable's length at every
// step of the geometry file, a heaving ship with rigid and elastic cables against the
// harmonic balance of numpy, the static tension, the exact headers, and the refusals and
// failures of the run (long root, failed open, no steps, unstable solution, QUIT).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "crane/crane.hpp"
#include "crane/crane_files.hpp"
#include "crane/crane_input.hpp"
#include "crane/test_util.hpp"
#include "support/temp_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::crane {
namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using zeview::testing::InTempDir;

using testing_support::kPi;
const double kTau = std::sqrt(100.0 / 9.81);  // seconds per time unit of the run

// A ship history: heave a sin(w t) (non-dimensional), forward speed u, times from t0 in
// steps of `step`.
struct Ship {
    int nstep = 0;
    float dth = 0.01f;
    float t0 = 0.0f;
    std::vector<float> time, p, v, a;
    std::array<float, 3> rgrav{};
    float u = 0.0f;
    Ship(int n, float amp, float w, float speed = 0.0f, float start = 0.0f, float step = 0.01f)
        : nstep(n), dth(step), t0(start), time(static_cast<std::size_t>(n)), p(6 * static_cast<std::size_t>(n)),
          v(6 * static_cast<std::size_t>(n)), a(6 * static_cast<std::size_t>(n)), u(speed) {
        for (std::size_t k = 0; k < time.size(); ++k) {
            const float t = start + static_cast<float>(k) * dth;
            time[k] = t;
            p[6 * k] = speed * t;
            v[6 * k] = speed;
            p[6 * k + 2] = amp * std::sin(w * t);
            v[6 * k + 2] = amp * w * std::cos(w * t);
            a[6 * k + 2] = -amp * w * w * std::sin(w * t);
        }
    }
    CraneShipMotion motion() const { return recorded_motion(*this, dth, u); }
};

class CraneRun : public ::testing::Test {
protected:
    // Runs the model `text` over `ship`; returns the console text.
    std::string run(const std::string& text, const Ship& ship, int& status, const std::string& root = "out") {
        const std::string in = "model.crn";
        zeview::testing::spit(in, text);
        core::UnitCapture unit6(6);
        RUNCRANE(in, root, ship.motion(), CraneSeaway{}, kSI, status);
        return unit6.text();
    }
    std::string path(const std::string& ext) const { return "out" + ext; }
    InTempDir dir_;  // names relative to it: the crane's names have a length limit
};

// The times (s) at which `x` crosses zero upward, interpolated linearly.
std::vector<double> upcrossings(const std::vector<std::vector<double>>& rows, std::size_t col) {
    std::vector<double> t;
    for (std::size_t k = 1; k < rows.size(); ++k) {
        const double x0 = rows[k - 1][col], x1 = rows[k][col];
        if (x0 < 0.0 && x1 >= 0.0) t.push_back(rows[k - 1][0] + (rows[k][0] - rows[k - 1][0]) * (-x0) / (x1 - x0));
    }
    return t;
}

void expect_starts(const std::string& file, const std::string& head) {
    EXPECT_EQ(slurp(file).substr(0, head.size()), head) << file;
}

double mean_period(const std::vector<double>& up) {
    EXPECT_GE(up.size(), 3U);
    if (up.size() < 2) return 0.0;
    return (up.back() - up.front()) / static_cast<double>(up.size() - 1);
}

TEST_F(CraneRun, PendulumSwingsWithTheExactPeriodOfItsLengthForSmallAndLargeSwings) {
    const auto r = refs();
    for (const auto& [deg, key] : {std::pair<std::string, std::string>{"40.0", "pendulum_period_40deg"},
                                   std::pair<std::string, std::string>{"2.0", "pendulum_period_2deg"}}) {
        SCOPED_TRACE(deg);
        const std::string text = replaced(crane_file("pendulum_rigid.crn"), "2 0.0 40.0 0.0", "2 0.0 " + deg + " 0.0");
        int status = -1;
        const std::string out = run(text, Ship(1200, 0.0f, 0.0f), status);
        ASSERT_EQ(status, 0) << out;
        const auto rows = records(path(".crane_out"), 3);
        ASSERT_EQ(rows.size(), 1200U);
            // Scipy's period of a unit pendulum under unit gravity, for 20 m under 9.81 m/s^2.
        const double want = r.at(key) * std::sqrt(20.0 / 9.81);
        EXPECT_NEAR(mean_period(upcrossings(rows, 4)), want, 1e-3 * want);
        // The swing keeps its amplitude: the largest dX is 20 sin(theta0).
        double xmax = 0.0;
        for (const auto& row : rows) xmax = std::max(xmax, row[4]);
        EXPECT_NEAR(xmax, 20.0 * std::sin(std::stod(deg) * kPi / 180.0), 2e-3 * 20.0);

        // The geometry file: the count line, then base, tip and attachment point per step;
        // the rigid cable keeps tip to attachment at its length.
        const auto gt = records(path(".crane_gt"), 1);
        ASSERT_EQ(gt.size(), 1 + 3 * 1200U);
        ASSERT_EQ(gt[0].size(), 1U);
        EXPECT_EQ(gt[0][0], 3.0);
        for (std::size_t k = 0; k < 1200; ++k) {
            const auto& tip = gt[1 + 3 * k + 1];
            const auto& att = gt[1 + 3 * k + 2];
            ASSERT_EQ(tip.size(), 4U);
            const double len = std::hypot(tip[0] - att[0], tip[1] - att[1], tip[2] - att[2]);
            ASSERT_NEAR(len, 20.0, 2e-3) << "step " << k + 1;
        }
    }
}

TEST_F(CraneRun, HeavingShipWithRigidCableCarriesTheCargoOneCableLengthBelowTheTip) {
    const std::string text = replaced(crane_file("pendulum_rigid.crn"), "2 0.0 40.0 0.0", "0");
    int status = -1;
    // Heave 1 m at 0.5 rad/s, for 40 periods.
    const std::string out = run(text, Ship(8000, 0.01f, static_cast<float>(0.5 * kTau)), status);
    ASSERT_EQ(status, 0) << out;
    const auto rows = records(path(".crane_out"), 3);
    ASSERT_EQ(rows.size(), 8000U);
    double zmin = 1e9, zmax = -1e9;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 10U);
        EXPECT_NEAR(row[4], 0.0, 1e-3);
        EXPECT_NEAR(row[5], 0.0, 1e-3);
        // The boom tip's motion is held over each sub-step: a few millimetres, not growing.
        EXPECT_NEAR(row[6], -20.0, 5e-3);
        zmin = std::min(zmin, row[3]);
        zmax = std::max(zmax, row[3]);
    }
    EXPECT_NEAR(zmax - zmin, 2.0, 0.01);  // the tip heaves with the ship
}

// Least squares of z(t) on sin and cos at w and at k, and a constant: the amplitude at w.
double amplitude_at(const std::vector<std::vector<double>>& rows, std::size_t col, double w, double k) {
    constexpr int N = 5;
    std::array<std::array<double, N + 1>, N> m{};
    for (const auto& row : rows) {
        const double t = row[0];
        const std::array<double, N> f{std::sin(w * t), std::cos(w * t), std::sin(k * t), std::cos(k * t), 1.0};
        for (int i = 0; i < N; ++i) {
            for (int j = 0; j < N; ++j) m[i][j] += f[i] * f[j];
            m[i][N] += f[i] * row[col];
        }
    }
    for (int i = 0; i < N; ++i) {
        for (int r = i + 1; r < N; ++r) {
            const double q = m[r][i] / m[i][i];
            for (int j = i; j <= N; ++j) m[r][j] -= q * m[i][j];
        }
    }
    std::array<double, N> c{};
    for (int i = N - 1; i >= 0; --i) {
        double s = m[i][N];
        for (int j = i + 1; j < N; ++j) s -= m[i][j] * c[j];
        c[i] = s / m[i][i];
    }
    return std::hypot(c[0], c[1]);
}

TEST_F(CraneRun, HeavingShipWithElasticCableGivesTheSteadyAmplitudeRatioOfTheSpring) {
    const double kappa = std::sqrt(9.81 / 0.5);  // rad/s, from the static stretch
    const double w = 0.5 * kappa;
    int status = -1;
    const std::string out = run(crane_file("heave_elastic.crn"), Ship(4000, 0.005f, static_cast<float>(w * kTau)), status);
    ASSERT_EQ(status, 0) << out;
    const auto rows = records(path(".crane_mot"), 3);
    ASSERT_EQ(rows.size(), 4000U);
    ASSERT_EQ(rows[0].size(), 7U);
    EXPECT_NEAR(amplitude_at(rows, 3, w, kappa) / 0.5, refs().at("heave_ratio_half"), 5e-3);
}

TEST_F(CraneRun, FilesHoldTheirExactHeadersAndTheStaticTensionOfACargoAtRest) {
    int status = -1;
    const std::string out = run(crane_file("heave_elastic.crn"), Ship(50, 0.0f, 0.0f), status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("\n Computing crane and Cargo motion\n"), std::string::npos) << out;
    expect_starts(path(".crane_out"),
              "ZEMA crane and cargo model output\n"
              " Time         --------- Boom Tip (Global) --------- ---- Cargo Position wrt Boom Tip ---- "
              "---------- Cargo Rotation ------------\n"
              "                   X            Y            Z           dX           dY           dZ       "
              "   Rot_X        Rot_Y        Rot_Z\n");
    expect_starts(path(".crane_gt"), "ZEMA crane and cable geometry\n  3\n");
    expect_starts(path(".crane_mot"),
              "ZEMA cargo motions\nPosition of cargo/boat reference point in GLOBAL coordinates\n"
              "       Time      Xcg           Ycg           Zcg           Rot_X         Rot_Y         Rot_Z\n");
    expect_starts(path(".crane_frc"),
              "ZEMA crane and cargo boom tip force output\n"
              " Time             Fx           Fy           Fz           Mx           My           Mz\n");
    // A 2 t cargo hanging still pulls the tip down with its weight.
    const auto frc = records(path(".crane_frc"), 2);
    ASSERT_EQ(frc.size(), 50U);
    for (const auto& row : frc) {
        ASSERT_EQ(row.size(), 7U);
        EXPECT_NEAR(row[3], -2000.0 * 9.81, 0.5);
        EXPECT_NEAR(row[1], 0.0, 0.5);
    }
    // Record layouts: E13.5 fields, the KIVO cargo file in E16.8.
    std::ifstream mot(path(".crane_mot"));
    std::string line;
    for (int i = 0; i < 4; ++i) std::getline(mot, line);
    EXPECT_EQ(line.size(), 7U * 16U);
    EXPECT_EQ(line.substr(0, 16), "  0.00000000E+00");
}

TEST_F(CraneRun, ForwardSpeedAndALateFirstStepDoNotOffsetTheCargoFromItsTip) {
    // A record that starts 40 time units after TINIT (trimmed or restarted), at speed.
    const std::string text = replaced(crane_file("pendulum_rigid.crn"), "2 0.0 40.0 0.0", "0");
    int status = -1;
    const std::string out = run(text, Ship(300, 0.0f, 0.0f, 0.3f, 40.0f), status);
    ASSERT_EQ(status, 0) << out;
    for (const auto& row : records(path(".crane_out"), 3)) {
        EXPECT_NEAR(row[4], 0.0, 1e-3);
        EXPECT_NEAR(row[6], -20.0, 2e-3);
    }
}

TEST_F(CraneRun, PendulumFarDownTheRunAtSpeedSwingsAsAtRest) {
    // The same swing from a ship at rest at the origin and from a ship 4096 ship lengths
    // (410 km) down a run at a quarter of a ship length per time unit. Times, positions and
    // the cargo's start (swung forward by 20 sin(18.21 degrees) = 6.25 m) are exact in
    // single precision there, so every difference comes from the model's own arithmetic.
    const std::string text = replaced(crane_file("pendulum_rigid.crn"), "2 0.0 40.0 0.0", "2 0.0 18.2099571 0.0");
    const float step = 1.0f / 128.0f;
    int status = -1;
    std::string out = run(text, Ship(4000, 0.0f, 0.0f, 0.0f, 0.0f, step), status);
    ASSERT_EQ(status, 0) << out;
    const auto still = records(path(".crane_out"), 3);
    out = run(text, Ship(4000, 0.0f, 0.0f, 0.25f, 16384.0f, step), status);
    ASSERT_EQ(status, 0) << out;
    const auto moving = records(path(".crane_out"), 3);
    ASSERT_EQ(still.size(), 4000U);
    ASSERT_EQ(moving.size(), still.size());
    double xmax = 0.0;
    for (std::size_t k = 0; k < still.size(); ++k) {
        for (std::size_t c = 4; c < 7; ++c)
            ASSERT_NEAR(moving[k][c], still[k][c], 2e-3) << "step " << k + 1 << " column " << c;
        ASSERT_NEAR(std::hypot(moving[k][4], moving[k][5], moving[k][6]), 20.0, 2e-3) << "step " << k + 1;
        xmax = std::max(xmax, moving[k][4]);
    }
    EXPECT_NEAR(xmax, 6.25, 2e-3 * 20.0);  // the swing keeps its amplitude
}

TEST_F(CraneRun, CableKeepsItsLengthWhereTheShipsPositionIsRoundedToCentimetres) {
    // 30,000 time units down a run at 5 m/s (4,800 ship lengths, 480 km): the ship's x and
    // its times are single-precision numbers there, rounded by up to 2.4 cm and 6 ms from
    // step to step. The ship surges 2 m near the pendulum's own period, which swings the
    // cargo (hung straight below the tip at the start, exactly) some metres fore and aft;
    // its cable keeps its length at every step all the same (the motion file's
    // cargo-from-tip columns resolve 1 mm).
    const std::string text = replaced(crane_file("pendulum_rigid.crn"), "2 0.0 40.0 0.0", "0");
    Ship ship(3000, 0.0f, 0.0f, 0.16f, 30000.0f, 0.03f);
    const double amp = 0.02, w = 2.0;
    for (std::size_t k = 0; k < ship.time.size(); ++k) {
        const double t = ship.time[k];
        ship.p[6 * k] = static_cast<float>(0.16 * t + amp * std::sin(w * t));
        ship.v[6 * k] = static_cast<float>(0.16 + amp * w * std::cos(w * t));
        ship.a[6 * k] = static_cast<float>(-amp * w * w * std::sin(w * t));
    }
    int status = -1;
    const std::string out = run(text, ship, status);
    ASSERT_EQ(status, 0) << out;
    const auto rows = records(path(".crane_out"), 3);
    ASSERT_EQ(rows.size(), 3000U);
    double xmax = 0.0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        ASSERT_NEAR(std::hypot(rows[k][4], rows[k][5], rows[k][6]), 20.0, 1.5e-3) << "step " << k + 1;
        xmax = std::max(xmax, std::fabs(rows[k][4]));
    }
    EXPECT_GT(xmax, 4.0);  // it did swing
}

TEST_F(CraneRun, CargoStartsAtItsCableLengthFarDownARun) {
    // The swung cargo placed 12.856 m forward of a tip that lies 460 km down a run, where the
    // ship's x is a single-precision number 4.9 cm apart from its neighbours: placed in
    // global coordinates its start would be rounded to that spacing, and the rigid cable
    // would keep the error. Each start must give the cable length the ship at the origin
    // gives, from the first step on.
    struct Row {
        const char* what;
        float x0, speed, start;
    };
    const std::string text = crane_file("pendulum_rigid.crn");
    auto lengths = [&](const Row& row) {
        Ship ship(300, 0.0f, 0.0f, row.speed, row.start, 0.03f);
        for (std::size_t k = 0; k < ship.time.size(); ++k)
            ship.p[6 * k] = static_cast<float>(row.x0 + static_cast<double>(row.speed) * ship.time[k]);
        int status = -1;
        const std::string out = run(text, ship, status);
        EXPECT_EQ(status, 0) << out;
        std::vector<double> len;
        for (const auto& r : records(path(".crane_out"), 3)) len.push_back(std::hypot(r[4], r[5], r[6]));
        return len;
    };
    const std::vector<double> origin = lengths({"at rest at the origin", 0.0f, 0.0f, 0.0f});
    ASSERT_EQ(origin.size(), 300U);
    for (const Row& row : {Row{"at rest 460 km out", 4600.3f, 0.0f, 0.0f}, Row{"at 5 m/s from 460 km", 0.0f, 0.16f, 28752.0f},
                           Row{"at 5 m/s from 230 km", 0.0f, 0.16f, 14376.3f}}) {
        SCOPED_TRACE(row.what);
        const std::vector<double> far = lengths(row);
        ASSERT_EQ(far.size(), origin.size());
        for (std::size_t k = 0; k < far.size(); ++k)
            ASSERT_NEAR(far[k], origin[k], 1.1e-3) << "step " << k + 1;  // the file's last digit
    }
}

TEST_F(CraneRun, CargoOnFourLikeCablesRidesAHeavingShipToTheEnd) {
    // Four booms, four cables of 20 m alike: they hold the cargo redundantly (heave, roll
    // and pitch thrice over), which the tensions' solve must survive step after step.
    const std::string model = replaced(crane_file("four_cables.crn"), "!09\n2", "!09\n0");  // no lattice figures
    int status = -1;
    const std::string out = run(model, Ship(3000, 0.01f, 1.5f), status);
    ASSERT_EQ(status, 0) << out;
    const auto rows = records(path(".crane_out"), 3);
    ASSERT_EQ(rows.size(), 3000U);
    // The cargo's reference point hangs one cable length below the middle of the four tips
    // (5 m across from the first), and does not drift.
    for (const auto& row : rows) {
        ASSERT_NEAR(row[4], 5.0, 0.01);
        ASSERT_NEAR(row[5], 5.0, 0.01);
        ASSERT_NEAR(row[6], -20.0, 0.05);
    }
}

// A ship surging 0.002 sin(0.8 t) (0.2 m at 0.25 rad/s), at rest otherwise.
Ship surging(int n) {
    Ship ship(n, 0.0f, 0.0f);
    for (std::size_t k = 0; k < ship.time.size(); ++k) {
        const double t = ship.time[k];
        ship.p[6 * k] = static_cast<float>(0.002 * std::sin(0.8 * t));
        ship.v[6 * k] = static_cast<float>(0.0016 * std::cos(0.8 * t));
        ship.a[6 * k] = static_cast<float>(-0.00128 * std::sin(0.8 * t));
    }
    return ship;
}

TEST_F(CraneRun, CargoOnFourLikeCablesSwingsWithASurgingShipEachCableAtItsLength) {
    // The cargo swings fore and aft as on a parallel linkage, level, its four cables at
    // 20 m at every step (the geometry file's base, tip and attachment point per cable) and
    // together carrying its weight.
    const std::string model = replaced(crane_file("four_cables.crn"), "!09\n2", "!09\n0");  // no lattice figures
    int status = -1;
    const std::string out = run(model, surging(3000), status);
    ASSERT_EQ(status, 0) << out;
    const auto gt = records(path(".crane_gt"), 1);
    ASSERT_EQ(gt.size(), 1 + 12 * 3000U);
    for (std::size_t k = 0; k < 3000; ++k)
        for (std::size_t c = 0; c < 4; ++c) {
            const auto& tip = gt[1 + 12 * k + 3 * c + 1];
            const auto& att = gt[1 + 12 * k + 3 * c + 2];
            ASSERT_NEAR(std::hypot(tip[0] - att[0], tip[1] - att[1], tip[2] - att[2]), 20.0, 2e-3)
                << "step " << k + 1 << ", cable " << c + 1;
        }
    double swing = 0.0;
    for (const auto& row : records(path(".crane_out"), 3)) {
        swing = std::max(swing, std::fabs(row[4] - 5.0));
        for (std::size_t i = 7; i < 10; ++i) ASSERT_NEAR(row[i], 0.0, 1e-4);  // level (degrees)
    }
    EXPECT_GT(swing, 0.02);  // it lags the tips by some centimetres
    for (const auto& row : records(path(".crane_frc"), 2)) ASSERT_NEAR(row[3], -2000.0 * 9.81, 20.0);
}

TEST_F(CraneRun, SwingDampingPastTheExplicitStepsLimitIsRefusedNamingTheCountThatRuns) {
    // The swing damping c of each cable slows the cargo at the rate sum(c) / (M Lb) per time
    // unit (M the cargo mass over rho L^3, Lb the mean loaded cable length over L), and the
    // fourth-order step holds a decay only while rate x sub-step = sum(c) DTH / (CRANE_ISTP
    // M Lb) stays below 2.785. Past it the set-up refuses the count, on one cable or four
    // alike, naming the least count within it, which runs on a surging ship; past 1000
    // sub-steps it names the ship step that would.
    const double M = 2000.0 / (1025.0 * 1e6), Lb = 0.2, DTH = 0.01;
    struct Row {
        const char* what;
        std::string model;
        int cables, istp;
        double c;  // per cable
        bool runs;
    };
    const std::string pendulum = replaced(crane_file("pendulum_rigid.crn"), "2 0.0 40.0 0.0", "0");
    const std::string four = replaced(crane_file("four_cables.crn"), "!09\n2", "!09\n0");
    // The model with the damping line (group !07, the one line that begins "0.0 0.0 -1.0")
    // giving each cable c in swing x and y.
    auto with = [](const std::string& model, int cables, double c) {
        std::string line;
        for (int k = 0; k < cables; ++k)
            line += std::to_string(c) + " " + std::to_string(c) + " -1.0 0.0 0.0 0.0  ";
        const std::size_t at = model.find("\n0.0 0.0 -1.0") + 1;
        return model.substr(0, at) + line + model.substr(model.find('\n', at));
    };
    // The model with `istp` sub-steps (group !01's line "3 1 0 4" or "6 4 1 2").
    auto at_count = [](const std::string& model, int cables, int was, int istp) {
        const std::string line = cables == 1 ? "3 1 0 " : "6 4 1 ";
        return replaced(model, line + std::to_string(was), line + std::to_string(istp));
    };
    const Row rows[] = {
        {"one cable, within", with(pendulum, 1, 3e-4), 1, 4, 3e-4, true},
        {"one cable, past", with(pendulum, 1, 6e-4), 1, 4, 6e-4, false},
        {"four cables, within", with(four, 4, 4e-5), 4, 2, 4e-5, true},
        {"four cables, past", with(four, 4, 7e-5), 4, 2, 7e-5, false},
        {"four cables, 0.1 each", with(four, 4, 0.1), 4, 2, 0.1, false},
    };
    // docs/crane.md: at two sub-steps the limit is 2.2e-4 over all the cables, which four of 0.1
    // exceed some 1800-fold: no count up to 1000 follows them.
    EXPECT_NEAR(2.785 * 2 * M * Lb / DTH, 2.2e-4, 0.05e-4);
    EXPECT_NEAR(4 * 0.1 * DTH / (2 * M * Lb * 2.785), 1800.0, 50.0);
    const auto run_at = [](const std::string& model, int& status) {
        core::UnitCapture unit6(6);
        zeview::testing::spit("model.crn", model);
        RUNCRANE("model.crn", "out", surging(600).motion(), CraneSeaway{}, kSI, status);
        return unit6.text();
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const double rate = r.cables * r.c / (M * Lb);  // per time unit of the run
        EXPECT_EQ(rate * DTH / r.istp < 2.785, r.runs);
        int status = -1;
        const std::string out = run_at(r.model, status);
        if (r.runs) {
            EXPECT_EQ(status, 0) << out;
            continue;
        }
        EXPECT_EQ(status, CRANE_FAILED) << out;
        EXPECT_TRUE(zeview::testing::has(out, "          needs to follow the cargo's damping,")) << out;
        EXPECT_EQ(out.find("Computing"), std::string::npos) << out;  // refused before the run
        const int least = static_cast<int>(std::floor(rate * DTH / 2.785)) + 1;
        if (least > MAXISTP) {
            EXPECT_TRUE(zeview::testing::has(out, "the most, a CRANE_ISTP of    1000, is too few: only a ship step"))
                << out;
            continue;
        }
        const std::size_t at = out.find("a CRANE_ISTP of");
        ASSERT_NE(at, std::string::npos) << out;
        const int named = std::atoi(out.c_str() + at + 15);
        EXPECT_NEAR(named, least, 1) << out;  // the rounding of single precision near the limit
        int again = -1;
        const std::string ran = run_at(at_count(r.model, r.cables, r.istp, named), again);
        EXPECT_EQ(again, 0) << ran;
        EXPECT_EQ(ran.find("ERR"), std::string::npos) << ran;
    }
}

TEST_F(CraneRun, RefusesWhatItCannotRunAndLeavesNoFilesBehind) {
    const std::string model = crane_file("heave_elastic.crn");
    int status = -1;
    // A root too long for the four names: refused before anything is opened.
    std::string out = run(model, Ship(10, 0.0f, 0.0f), status, std::string(75, 'r'));
    EXPECT_EQ(status, CRANE_FAILED);
    EXPECT_NE(out.find(" ERR??? - Crane output root too long"), std::string::npos) << out;
    // No steps: refused before step 1 is read.
    out = run(model, Ship(0, 0.0f, 0.0f), status);
    EXPECT_EQ(status, CRANE_FAILED);
    EXPECT_NE(out.find("the record has no time steps"), std::string::npos) << out;
    // A missing input file.
    {
        core::UnitCapture unit6(6);
        RUNCRANE("none.crn", "out", Ship(10, 0.0f, 0.0f).motion(), CraneSeaway{}, kSI, status);
        EXPECT_EQ(status, CRANE_FAILED);
        EXPECT_NE(unit6.text().find(" ERROR opening crane & cargo model input file \n none.crn"),
                  std::string::npos)
            << unit6.text();
    }
    // An output file that cannot be opened (its folder is missing): a failed run, and the
    // files it had created are gone.
    out = run(model, Ship(10, 0.0f, 0.0f), status, "missing/out");
    EXPECT_EQ(status, CRANE_FAILED);
    EXPECT_NE(out.find(" ERR??? - Crane output file cannot be opened: "), std::string::npos) << out;
    for (const char* e : {".crane_out", ".crane_gt", ".crane_mot", ".crane_frc"}) EXPECT_FALSE(fs::exists(path(e))) << e;
    for (int u : CRANE_OUTPUT_UNITS) EXPECT_FALSE(core::is_open(u));
}

TEST_F(CraneRun, UnstableSolutionIsAFailedRunWithTheRecordsBeforeIt) {
    Ship ship(20, 0.0f, 0.0f);
    ship.a[6 * 10 + 2] = std::numeric_limits<float>::quiet_NaN();  // step 11's acceleration
    int status = -1;
    const std::string out = run(crane_file("heave_elastic.crn"), ship, status);
    EXPECT_EQ(status, CRANE_FAILED);
    EXPECT_NE(out.find(" CRANE+BOAT : ERROR - Unstable crane & cargo solution\n"), std::string::npos) << out;
    // Step 11 takes its own acceleration: ten records.
    EXPECT_EQ(records(path(".crane_mot"), 3).size(), 10U);
    for (int u : CRANE_OUTPUT_UNITS) EXPECT_FALSE(core::is_open(u));
}

// A step whose value its file cannot hold (here its time, past single precision in seconds)
// reaches none of the four files: each ends at the last whole step, with no NaN or Infinity,
// the message names the value, its field and the file, and under each file's name where it ends.
TEST_F(CraneRun, AStepThatLosesAValueEndsTheFilesAtTheLastWholeStep) {
    Ship ship(20, 0.0f, 0.0f);
    ship.time[10] = 3.0e38f;  // step 11, times sqrt(100 / 9.81)
    int status = -1;
    const std::string out = run(crane_file("heave_elastic.crn"), ship, status);
    EXPECT_EQ(status, CRANE_FAILED);
    EXPECT_NE(out.find(" ERR??? - The value Infinity is not a finite number, in its field (e13.5) of the step's record "
                       "of out.crane_out: the step is not written\n"),
              std::string::npos)
        << out;
    for (const char* ext : {".crane_out", ".crane_gt", ".crane_mot", ".crane_frc"}) {
        SCOPED_TRACE(ext);
        EXPECT_NE(out.find(" Crane & cargo results written to: out" + std::string(ext) + "\n          out" +
                           std::string(ext) + " ends at step 10, the last whole step written\n"),
                  std::string::npos)
            << out;
        const std::string text = slurp(path(ext));
        EXPECT_EQ(text.find("NaN"), std::string::npos);
        EXPECT_EQ(text.find("Infinity"), std::string::npos);
        EXPECT_EQ(text.find('*'), std::string::npos);
    }
    EXPECT_EQ(records(path(".crane_mot"), 3).size(), 10U);
    EXPECT_EQ(records(path(".crane_out"), 3).size(), 10U);
}

TEST_F(CraneRun, QuitAtAnOutputPromptRemovesTheFilesThisRunCreated) {
    const std::string in = "model.crn";
    zeview::testing::spit(in, crane_file("heave_elastic.crn"));
    const std::string first = "motion.txt";
    const std::string kept = "kept.txt";
    zeview::testing::spit(kept, "a user's file\n");
    int status = -1;
    {
        core::UnitFeed feed(in + "\n" + first + "\nQUIT\n");
        core::UnitCapture unit6(6);
        RUNCRANE(" ", " ", Ship(10, 0.0f, 0.0f).motion(), CraneSeaway{}, kSI, status);
        const std::string out = unit6.text();
        EXPECT_NE(out.find(" Enter name of crane & cargo model input file"), std::string::npos) << out;
        EXPECT_NE(out.find(" Enter name for KIVO crane & cable geometry file (blank to skip)"), std::string::npos) << out;
        EXPECT_NE(out.find(" Option Aborted"), std::string::npos) << out;
        EXPECT_EQ(out.find("Computing"), std::string::npos) << out;
    }
    EXPECT_NE(status, CRANE_OK);
    EXPECT_FALSE(fs::exists(first));
    EXPECT_EQ(slurp(kept), "a user's file\n");
    for (int u : CRANE_OUTPUT_UNITS) EXPECT_FALSE(core::is_open(u));
}

TEST_F(CraneRun, QuitAtTheInputPromptEndsTheRunAsNotRun) {
    int status = -1;
    {
        core::UnitFeed feed("QUIT\n");
        core::UnitCapture unit6(6);
        RUNCRANE(" ", " ", Ship(10, 0.0f, 0.0f).motion(), CraneSeaway{}, kSI, status);
        EXPECT_EQ(unit6.text().find("Computing"), std::string::npos) << unit6.text();
    }
    EXPECT_EQ(status, CRANE_FAILED);
    EXPECT_FALSE(core::is_open(CRANE_INPUT_UNIT));
}

TEST_F(CraneRun, AnOutputUnitHeldByAnotherFileIsRefusedNotShared) {
    const std::string other = "other.txt";
    core::OpenRequest how;
    how.file = other;
    how.status = core::FileStatus::Replace;
    ASSERT_EQ(core::open(CRANE_OUTPUT_UNITS[2], how), 0);
    core::write_line(CRANE_OUTPUT_UNITS[2], "another file's line");
    int status = -1;
    const std::string out = run(crane_file("heave_elastic.crn"), Ship(10, 0.0f, 0.0f), status);
    EXPECT_EQ(status, CRANE_FAILED);
    EXPECT_NE(out.find(" ERR??? - Unit 23 of the crane files is in use by another file"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(path(".crane_out")));
    core::close(CRANE_OUTPUT_UNITS[2]);
    EXPECT_EQ(slurp(other), "another file's line\n");
}

TEST_F(CraneRun, LongRecordsReportTheirProgress) {
    int status = -1;
    const std::string out = run(crane_file("heave_elastic.crn"), Ship(20000, 0.0f, 0.0f), status);
    ASSERT_EQ(status, 0);
    EXPECT_NE(out.find(" Crane and cargo step      2000 of     20000\n"), std::string::npos) << out.substr(0, 300);
    EXPECT_NE(out.find(" Crane and cargo step     20000 of     20000\n"), std::string::npos);
}

}  // namespace
}  // namespace zeview::crane
