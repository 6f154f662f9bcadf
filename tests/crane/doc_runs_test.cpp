// doc_runs_test.cpp: the numbers docs/crane.md and docs/samples.md quote from crane runs on
// the examples, each made by its run as a user makes it (the program on an example output
// file, or on a ship at rest written for the run, in a folder holding a copy of the example
// crane files): the pendulum's start, its swing on the regular wave, the pendulum and the
// stiff cargo in the irregular samples, the example boat on the forced heave and in
// irregular_1, the records' heave, the stops of a near-rod and of a damping, a rigid cable's
// catch, a cargo hauled in, the stretch damping's share of critical, the double pendulum.
// Each number is checked at the doc's printed digits, within the tolerance its check gives.
// A run whose last digits are chaotic (a cable that snaps, a boat thrown about) is quoted as
// a range, and checked against the range.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "crane/crane_files.hpp"
#include "crane/physics_oracles.hpp"
#include "crane/test_util.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::crane {
namespace {

using namespace testing_support;

std::string doc_example(const std::string& name) { return std::string(ZEVIEW_TEST_DATA) + "/../../examples/" + name; }

// The records of one run's files: crane_out (time, tip, cargo from the tip, rotations),
// crane_frc (time, force, moment) and crane_mot (time, reference point, angles in degrees).
struct DocRun {
    int code = -1;
    std::string console;
    std::vector<std::vector<double>> out, frc, mot;
    // The largest force on the tip, in newtons.
    double largest_force() const {
        double f = 0.0;
        for (const auto& r : frc) f = std::max(f, std::hypot(r[1], r[2], r[3]));
        return f;
    }
    // The cargo's greatest height above its tip, m.
    double highest_above_tip() const {
        double h = -1e30;
        for (const auto& r : out) h = std::max(h, r[6]);
        return h;
    }
};

class DocRuns : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(dir_.path / "examples");
        for (const char* f : {"crane_pendulum.crn", "crane_boat.crn", "crane_boat.geo"})
            std::filesystem::copy_file(doc_example(f), dir_.path / "examples" / f);
    }
    // `CRANE crn root` on the example output file `record`, from the folder (the crane files'
    // names are the user's own, relative to it).
    DocRun crane(const std::string& record, const std::string& crn, const std::string& root) const {
        return crane_on(doc_example(record), crn, root);
    }
    DocRun crane_on(const std::string& record, const std::string& crn, const std::string& root) const {
        const zeview::testing::RunResult r = zeview::testing::run_program(
            ZEVIEW_BIN, {record, "-command", "CRANE " + crn + " " + root}, "", dir_.path.string(), {{}, {"DISPLAY"}});
        DocRun run;
        run.code = r.code;
        run.console = r.out + r.err;
        run.out = records(dir_.file(root + ".crane_out"), 3);
        run.frc = records(dir_.file(root + ".crane_frc"), 2);
        run.mot = records(dir_.file(root + ".crane_mot"), 3);
        return run;
    }
    void write(const std::string& name, const std::string& text) const { zeview::testing::spit(dir_.file(name), text); }
    // A ship at rest in calm water, written at steps of `dth` s for `nstep` steps.
    std::string still_ship(float dth, int nstep) const { return ship_at_rest(dir_.file("still.out"), nstep, dth); }
    zeview::testing::TempDir dir_;
};

// samples.md: on regular_wave.out the tip's global Z starts at 26.04 m (the 24 m above the
// centre of gravity, heaved 2.04 m), the cargo 7.0 m forward of it and 19.2 m below: swung 20
// degrees on its 20 m cable, stretched by its weight's pull along the cable, 0.5 cos(20) m.
TEST_F(DocRuns, PendulumStartsWhereTheSamplesSay) {
    const DocRun r = crane("regular_wave.out", "examples/crane_pendulum.crn", "pendulum");
    ASSERT_EQ(r.code, 0) << r.console;
    ASSERT_FALSE(r.out.empty());
    const auto& first = r.out.front();
    EXPECT_NEAR(first[3], 26.04, 0.005);
    EXPECT_NEAR(first[4], 7.0, 0.05);
    EXPECT_NEAR(first[6], -19.2, 0.05);
    EXPECT_NEAR(std::hypot(first[4], first[5], first[6]), 20.0 + 0.5 * std::cos(20.0 * kPi / 180.0), 1e-3);
    EXPECT_NEAR(std::atan2(first[4], -first[6]) * 180.0 / kPi, 20.0, 0.01);
}

// crane.md: crane_pendulum.crn does not suit the irregular samples: in each the cargo flies up
// to 19-26 m above the tip and the tip takes up to 240-380 kN, and the run goes to the end of
// the record.
TEST_F(DocRuns, PendulumInTheIrregularSamplesIsThrownAboutWithinTheQuotedRanges) {
    for (const char* record : {"irregular_1.out", "irregular_2.out", "irregular_3.out"}) {
        SCOPED_TRACE(record);
        const DocRun r = crane(record, "examples/crane_pendulum.crn", "p");
        EXPECT_EQ(r.code, 0) << r.console;
        EXPECT_EQ(r.out.size(), r.mot.size());
        EXPECT_GE(r.highest_above_tip(), 19.0);
        EXPECT_LE(r.highest_above_tip(), 26.0);
        EXPECT_GE(r.largest_force(), 240e3);
        EXPECT_LE(r.largest_force(), 380e3);
    }
}

// crane.md: the pendulum on a 15 m cable of 0.5 mm static stretch, hung still, with 5
// sub-steps: its cable snaps taut again and again in the irregular samples, and the cargo
// stays within 15.1 m of its tip.
TEST_F(DocRuns, StiffCargoInTheIrregularSamplesStaysNearItsCablesLength) {
    std::string text = zeview::testing::slurp(doc_example("crane_pendulum.crn"));
    text = replaced(text, "\n3 1 0 4\n", "\n3 1 0 5\n");
    text = replaced(text, "\n2 20.0 0.5\n", "\n2 15.0 0.0005\n");
    text = replaced(text, "\n2 0.0 20.0 0.0\n", "\n0\n");
    write("stiff.crn", text);
    for (const char* record : {"irregular_1.out", "irregular_2.out", "irregular_3.out"}) {
        SCOPED_TRACE(record);
        const DocRun r = crane(record, "stiff.crn", "s");
        EXPECT_EQ(r.code, 0) << r.console;
        double farthest = 0.0;
        for (const auto& row : r.out) farthest = std::max(farthest, std::hypot(row[4], row[5], row[6]));
        EXPECT_GT(farthest, 15.0);
        EXPECT_LE(farthest, 15.1);
    }
}

// The lowest point of the example boat (the box 5 m x 2 m x 1 m about its reference point) at
// a record of crane_mot: its height above calm water.
double doc_boat_clearance(const std::vector<double>& mot) {
    const double r = mot[4] * kPi / 180.0, p = mot[5] * kPi / 180.0;
    // The third row of Rz(yaw) Ry(pitch) Rx(roll): the yaw turns nothing up or down.
    const std::array<double, 3> up{-std::sin(p), std::cos(p) * std::sin(r), std::cos(p) * std::cos(r)};
    return mot[3] - 2.5 * std::fabs(up[0]) - 1.0 * std::fabs(up[1]) - 0.5 * std::fabs(up[2]);
}

// crane.md: the example boat starts afloat at its draft on forced_heave.out, its cable at its
// unloaded length; the barge's heave (0.5 m at 0.8 rad/s) lifts it clear of the water once a
// period, its keel 0.25-0.4 m above the water, and it bounces on its undamped cable there
// every 0.45 s, the cable taking 1.4-2 times its weight at each catch.
TEST_F(DocRuns, ExampleBoatIsLiftedClearOfTheWaterByTheForcedHeave) {
    const DocRun r = crane("forced_heave.out", "examples/crane_boat.crn", "boat");
    ASSERT_EQ(r.code, 0) << r.console;
    ASSERT_EQ(r.mot.size(), 600U);
    EXPECT_NEAR(r.mot.front()[3], 0.5 - 1333.0 / (0.9 * 1025.0 * 10.0), 2e-3);  // at its draft
    int flights = 0;
    double clearest = 0.0;
    for (std::size_t k = 0; k < r.mot.size(); ++k) {
        const double c = doc_boat_clearance(r.mot[k]);
        if (c > 0.0 && (k == 0 || doc_boat_clearance(r.mot[k - 1]) <= 0.0)) ++flights;
        clearest = std::max(clearest, c);
    }
    EXPECT_GE(flights, 7);  // once in each of the record's 7.6 periods
    EXPECT_GE(clearest, 0.25);
    EXPECT_LE(clearest, 0.4);
    const double w = 1333.0 * 9.81;
    EXPECT_GE(r.largest_force(), 1.4 * w);
    EXPECT_LE(r.largest_force(), 2.0 * w);
    // It bounces there every 0.45 s (2 pi sqrt(0.05 m / g)): the mean time between the cable's
    // catches (the peaks of its pull past 1.1 times the weight) within one lift.
    std::vector<double> peaks;
    auto pull = [&](std::size_t k) { return std::hypot(r.frc[k][1], r.frc[k][2], r.frc[k][3]); };
    for (std::size_t k = 1; k + 1 < r.frc.size(); ++k)
        if (pull(k) > 1.1 * w && pull(k) > pull(k - 1) && pull(k) >= pull(k + 1)) peaks.push_back(r.frc[k][0]);
    double sum = 0.0;
    int n = 0;
    for (std::size_t i = 1; i < peaks.size(); ++i)
        if (peaks[i] - peaks[i - 1] < 1.0) sum += peaks[i] - peaks[i - 1], ++n;
    ASSERT_GT(n, 20);
    EXPECT_NEAR(sum / n, 0.45, 0.01);
}

// crane.md: in irregular_1.out the example boat is thrown clear of the water and over its
// tip again and again, up to 3-12 m above it, the cable taking up to 15-40 times its weight, and the run ends
// normally.
TEST_F(DocRuns, ExampleBoatInIrregularOneIsThrownOverItsTip) {
    const DocRun r = crane("irregular_1.out", "examples/crane_boat.crn", "b");
    EXPECT_EQ(r.code, 0) << r.console;
    ASSERT_EQ(r.mot.size(), 1400U);
    EXPECT_GE(r.highest_above_tip(), 3.0);
    EXPECT_LE(r.highest_above_tip(), 12.0);
    int over = 0;  // the times it rises above the tip
    for (std::size_t k = 1; k < r.out.size(); ++k) over += r.out[k][6] > 0.0 && r.out[k - 1][6] <= 0.0 ? 1 : 0;
    EXPECT_GT(over, 5);
    const double w = 1333.0 * 9.81;
    EXPECT_GE(r.largest_force(), 15.0 * w);
    EXPECT_LE(r.largest_force(), 40.0 * w);
}

// The swing angle of a crane_out record, degrees from hanging straight down (in x-z).
double doc_swing(const std::vector<double>& out) { return std::atan2(out[4], -out[6]) * 180.0 / kPi; }

// crane.md: the pendulum of crane_pendulum.crn on regular_wave.out (met every 8.02 s) swings
// in 9.08 s and beats between 4 and 28 degrees; on a 14 m cable the swing grows to 80.5
// degrees in 63 s, on 13 m past the horizontal, to 98 degrees. The amplitudes are the largest
// angles between the swing's passes through the bottom, to the doc's digits.
TEST_F(DocRuns, PendulumOnTheRegularWaveBeatsAndShorterCablesSwingHigher) {
    struct Row {
        const char* cable;
        double least, most, digit, when;  // the least and the largest amplitude (degrees) to half the
                                          // doc's last digit, the time of the largest (s)
    };
    const Row rows[] = {{"2 20.0 0.5", 4.0, 28.0, 0.5, -1.0},
                        {"2 14.0 0.5", -1.0, 80.5, 0.05, 63.0},
                        {"2 13.0 0.5", -1.0, 98.0, 0.5, -1.0}};
    const std::string text = zeview::testing::slurp(doc_example("crane_pendulum.crn"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cable);
        write("swing.crn", replaced(text, "\n2 20.0 0.5\n", std::string("\n") + row.cable + "\n"));
        const DocRun r = crane("regular_wave.out", "swing.crn", "w");
        ASSERT_EQ(r.code, 0) << r.console;
        ASSERT_EQ(r.out.size(), 2065U);
        std::vector<double> peaks;  // the amplitude of each half swing after the first
        double peak = 0.0, largest = 0.0, at = 0.0;
        for (std::size_t k = 1; k < r.out.size(); ++k) {
            const double a = doc_swing(r.out[k]);
            if (a * doc_swing(r.out[k - 1]) < 0.0) {
                peaks.push_back(peak);
                peak = 0.0;
            }
            peak = std::max(peak, std::fabs(a));
            if (std::fabs(a) > largest) largest = std::fabs(a), at = r.out[k][0];
        }
        ASSERT_GT(peaks.size(), 3U);
        EXPECT_NEAR(largest, row.most, row.digit);
        if (row.least > 0.0) {
            EXPECT_NEAR(*std::min_element(peaks.begin() + 1, peaks.end()), row.least, 0.5);
        }
        if (row.when > 0.0) {
            EXPECT_NEAR(at, row.when, 0.5);
        }
    }
}

// crane.md: the near-rod (1e-3 kg m^2 about its axis, 1000 about the others, its centre of
// gravity 1 m below the point of a 10 m rigid cable, swung 20 degrees across that axis) on
// regular_wave.out: at 20 sub-steps the set-up refuses it before any record, its rocking at
// 4645 rad/s as it starts, saying that its energy can whip it past what any count follows
// and naming the ship step that would; with 117 the whip at 0.11 s rocks it at 7623 rad/s,
// with 191 at some 45,000 rad/s, and the stops name the same ship step (the energy is the
// start's, the bound the same).
TEST_F(DocRuns, NearRodsStopsNameTheRockingAndTheCountsThatFollow) {
    const auto rod = near_rod;
    write("rod.crn", rod(20));
    const DocRun set_up = crane("regular_wave.out", "rod.crn", "rod");
    EXPECT_EQ(set_up.code, 1);
    EXPECT_TRUE(zeview::testing::has(
        set_up.console,
        " ERR??? - For the crane & cargo model to be stable, the crane time step\n"
        "          needs to follow the cable's fastest mode, 4.645E+03 rad/s at the start (its rate x the sub-step "
        "past 2 sqrt(2): named for 2, as it moves):\n"
        "          needs to follow the rocking its energy can bring, 7.567E+06 rad/s (its rate x the sub-step below 2):\n"
        "          the most, a CRANE_ISTP of    1000, is too few: only a ship step (DTH) below  0.26432E-03 s would\n"
        " Time step too large for crane & cargo model - Option Aborted\n"))
        << set_up.console;
    EXPECT_TRUE(set_up.out.empty());  // no record
    // The ship step named: 1000 sub-steps bring the energy's mode to 2.
    EXPECT_NEAR(1000.0 * 2.0 / 7.567e6, 0.26432e-3, 2e-8);
    struct Row {
        int istp;
        const char* stop;  // the stop's first line, from its time on
        double mode;       // rad/s, within 1 %
    };
    const Row rows[] = {{117, "0.112 s: a mode of", 7623.0}, {191, "0.113 s: a mode of", 45000.0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.istp);
        write("rod.crn", rod(row.istp));
        const DocRun r = crane("regular_wave.out", "rod.crn", "rod");
        EXPECT_EQ(r.code, 1);
        const std::string head = " ERR??? - Crane cargo at time     ";
        const std::size_t at = r.console.find(head + row.stop);
        ASSERT_NE(at, std::string::npos) << r.console;
        const double mode = std::atof(r.console.c_str() + r.console.find("a mode of", at) + 9);
        EXPECT_NEAR(mode, row.mode, 0.01 * row.mode) << r.console;
        const std::string asks =
            "(CRANE_ISTP): the most, a CRANE_ISTP of    1000, is too few: only a ship step (DTH) below ";
        const std::size_t most = r.console.find(asks, at);
        ASSERT_NE(most, std::string::npos) << r.console;
        EXPECT_NEAR(std::atof(r.console.c_str() + most + asks.size()), 0.2663e-3, 0.001e-3) << r.console;
        EXPECT_NE(r.console.find(" s would follow it\n crane sub-step error for crane & cargo model - Execution Aborting"),
                  std::string::npos)
            << r.console;
    }
}

// crane.md: 500 kg on a 5 m cable of 0.1 m static stretch, stretch damping 0.01, one sub-step
// of regular_wave.out's 0.05 s steps: the damping (1.259E+05 per second) is refused by the
// set-up, before any record, naming the ship step that would (1000 x 2.785 / 1.259e5 s).
TEST_F(DocRuns, ADampingNoCountFollowsIsRefusedNamingTheShipStepThatWould) {
    write("damped.crn",
          "!01\n3 1 0 1\n!02\n500.0 0 0 0 0 0 0 0 0 0\n!03\n2 5.0 0.1\n!04\n0 0 0\n!05\n0 0 0 25\n!06\n0\n"
          "!07\n0 0 0.01 0 0 0\n!08\n0\n!09\n0\n!10\n");
    const DocRun r = crane("regular_wave.out", "damped.crn", "d");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(zeview::testing::has(
        r.console,
        " ERR??? - For the crane & cargo model to be stable, the crane time step\n"
        "          needs to follow the cargo's damping, 1.259E+05 per second (its rate x the sub-step below 2.785):\n"
        "          the most, a CRANE_ISTP of    1000, is too few: only a ship step (DTH) below  0.22125E-01 s would\n"
        "     -OR- constrain the stretch motion by setting CRANE_DMPCBL(3) < 0.0\n"
        " Time step too large for crane & cargo model - Option Aborted\n"))
        << r.console;
    EXPECT_NEAR(1000.0 * 2.7853 / 1.259e5, 0.022125, 2e-5);
    EXPECT_TRUE(r.out.empty());  // no record
}

// crane.md: 2 t on a 10 m rigid cable started at rest 10 degrees above the horizontal, on a
// ship at rest: it falls freely for 0.842 s, is caught 10 degrees below the horizontal with
// 8.13 m/s left across the cable (some 2.06 kJ taken), and swings through the bottom at 15.1
// m/s with 65.2 kN on the tip. Records every millisecond, one sub-step each.
TEST_F(DocRuns, RigidCableCatchesItsCargoFallenFromAboveTheHorizontal) {
    write("fall.crn",
          "!01\n3 1 0 1\n!02\n2000.0 0 0 0 0 0 0 0 0 0\n!03\n0 10.0\n!04\n0 0 0\n!05\n0 0 0 25\n!06\n2 0 100 0\n"
          "!07\n0 0 -1 0 0 0\n!08\n0\n!09\n0\n!10\n");
    const DocRun r = crane_on(still_ship(0.001F, 2500), "fall.crn", "f");
    ASSERT_EQ(r.code, 0) << r.console;
    ASSERT_EQ(r.out.size(), 2500U);
    const double m = 2000.0, g = 9.80665, dt = 0.001;  // the record's gravity
    std::size_t caught = 0;  // the first record with a pull on the tip
    while (caught < r.frc.size() && std::hypot(r.frc[caught][1], r.frc[caught][2], r.frc[caught][3]) < 1.0) ++caught;
    ASSERT_LT(caught + 20, r.out.size());
    EXPECT_NEAR(r.frc[caught][0] - r.frc[0][0], 0.842, 1e-3);
    // Its speed from crane_mot's positions (eight digits) 10 ms on either side, its energy from
    // where it started at rest; the tip 10 m from the start, 10 degrees below it.
    const auto& p = r.mot;
    auto speed = [&](std::size_t k) {
        return std::hypot(p[k + 10][1] - p[k - 10][1], p[k + 10][2] - p[k - 10][2], p[k + 10][3] - p[k - 10][3]) /
               (20.0 * dt);
    };
    const double s10 = std::sin(10.0 * kPi / 180.0), c10 = std::cos(10.0 * kPi / 180.0);
    const std::array<double, 3> tip{p[0][1] - 10.0 * c10, p[0][2], p[0][3] - 10.0 * s10};
    const std::size_t after = caught + 10;
    const double v = speed(after), z = p[after][3] - tip[2];
    const std::size_t c = caught;
    EXPECT_NEAR(std::atan2(tip[2] - p[c][3], std::hypot(p[c][1] - tip[0], p[c][2] - tip[1])) * 180.0 / kPi, 10.0, 0.1);
    EXPECT_NEAR(std::sqrt(v * v - 2.0 * g * (-10.0 * s10 - z)), 8.13, 0.005);
    // The energy taken, kept since: its mean over the next 0.2 s, within 10 J (the catch is found
    // within its sub-step: m v_r^2 / 2 of the closed form is 2.054 kJ).
    double taken = 0.0;
    for (std::size_t k = after; k < after + 200; k += 20) {
        const double zk = p[k][3] - tip[2], vk = speed(k);
        taken += (m * g * (10.0 * s10 - zk) - 0.5 * m * vk * vk) / 10.0;
    }
    EXPECT_NEAR(taken, 2.06e3, 10.0);
    double fastest = 0.0;
    for (std::size_t k = 10; k + 10 < r.out.size(); ++k) fastest = std::max(fastest, speed(k));
    EXPECT_NEAR(fastest, 15.1, 0.05);
    EXPECT_NEAR(r.largest_force(), 65.2e3, 0.05e3);
}

// crane.md: the same cargo swung 40 degrees and let go, hauled in from 10 to 5 m from 1.6 s (as
// it passes the bottom) at 100 m/s^2, 20 m/s at most, flies on past the tip when the winch
// stops and is caught on the far side 35 degrees above the horizontal with sub-steps of a
// millisecond, 31 with sub-steps of 10 ms (the winch's starts and stops are kinks its sub-steps
// cross). Records every 10 ms.
TEST_F(DocRuns, CargoHauledInFliesPastTheTipAndIsCaughtOnTheFarSide) {
    const std::string ship = still_ship(0.01F, 400);
    for (const auto& [istp, elevation] : {std::pair{10, 35.0}, std::pair{1, 31.0}}) {
        SCOPED_TRACE(istp);
        write("haul.crn", "!01\n3 1 0 " + std::to_string(istp) +
                              "\n!02\n2000.0 0 0 0 0 0 0 0 0 0\n!03\n0 10.0\n!04\n0 0 0\n!05\n0 0 0 25\n!06\n2 0 40 0\n"
                              "!07\n0 0 -1 0 0 0\n!08\n1  10 10 20  10 10 100  1  1.6 0 90 5.0\n!09\n0\n!10\n");
        const DocRun r = crane_on(ship, "haul.crn", "h");
        ASSERT_EQ(r.code, 0) << r.console;
        // The first catch after the winch has stopped: a pull on the tip after a record with none.
        std::size_t k = 1;
        auto pulls = [&](std::size_t i) { return std::hypot(r.frc[i][1], r.frc[i][2], r.frc[i][3]) > 1.0; };
        while (k < r.frc.size() && !(r.frc[k][0] > 1.8 && pulls(k) && !pulls(k - 1))) ++k;
        ASSERT_LT(k, r.out.size());
        const auto& at = r.out[k];
        EXPECT_NEAR(std::hypot(at[4], at[5], at[6]), 5.0, 0.01);
        EXPECT_LT(at[4], 0.0);  // on the far side: it was let go forward
        EXPECT_NEAR(std::atan2(at[6], std::hypot(at[4], at[5])) * 180.0 / kPi, elevation, 0.5);
    }
}

// crane.md: the records' heave acceleration (WRITE_HISTORY ACC, a_z): on regular_wave.out 0.74
// m/s^2 at most, met every 8.02 s; on irregular_1.out a standard deviation of 3.9 m/s^2 and -10.7 m/s^2 at its
// lowest, below -g.
TEST_F(DocRuns, TheSamplesHeaveAccelerationsAreTheQuotedOnes) {
    struct Row {
        const char* record;
        double largest, stdev, lowest, period;  // 0: not quoted
    };
    for (const Row& row : {Row{"regular_wave.out", 0.74, 0.0, 0.0, 8.02}, Row{"irregular_1.out", 0.0, 3.9, -10.7, 0.0}}) {
        SCOPED_TRACE(row.record);
        const zeview::testing::RunResult r = zeview::testing::run_program(
            ZEVIEW_BIN, {doc_example(row.record), "-command", "WRITE_HISTORY ACC acc.txt"}, "", dir_.path.string(),
            {{}, {"DISPLAY"}});
        ASSERT_EQ(r.code, 0) << r.out << r.err;
        const auto rows = records(dir_.file("acc.txt"), 3);
        ASSERT_GT(rows.size(), 1000U);
        double largest = 0.0, lowest = 0.0, sum = 0.0, squares = 0.0;
        std::vector<double> ups;  // the up-crossings of zero, linearly interpolated
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const double a = rows[k][3];
            largest = std::max(largest, std::fabs(a));
            lowest = std::min(lowest, a);
            sum += a;
            squares += a * a;
            const double b = k > 0 ? rows[k - 1][3] : a;
            if (b < 0.0 && a >= 0.0) ups.push_back(rows[k - 1][0] + (rows[k][0] - rows[k - 1][0]) * b / (b - a));
        }
        const double n = static_cast<double>(rows.size()), mean = sum / n;
        if (row.largest > 0.0) {
            EXPECT_NEAR(largest, row.largest, 0.005);
        }
        if (row.stdev > 0.0) {
            EXPECT_NEAR(std::sqrt(squares / n - mean * mean), row.stdev, 0.05);
        }
        if (row.period > 0.0) {
            ASSERT_GT(ups.size(), 2U);
            EXPECT_NEAR((ups.back() - ups.front()) / static_cast<double>(ups.size() - 1), row.period, 0.005);
        }
        if (row.lowest < 0.0) {
            EXPECT_NEAR(lowest, row.lowest, 0.05);
        }
    }
}

// crane.md: the 2 t cargo of crane_pendulum.crn takes a stretch damping of 5.66e-7 for 5 % of
// critical (886 N s/m under the 100 m barge in sea water): let go hanging straight down, 0.2 m
// below where it hangs still, on a ship at rest, its bounce decays by that share, within 0.2 %
// of critical, from the ratio of its heights above where it hangs at five successive tops.
TEST_F(DocRuns, StretchDampingOfTheQuotedCoefficientIsFivePercentOfCritical) {
    std::string text = zeview::testing::slurp(doc_example("crane_pendulum.crn"));
    text = replaced(text, "\n2 0.0 20.0 0.0\n", "\n2 0.0 0.0 0.2\n");
    text = replaced(text, "\n0.0 0.0 0.0 0.0 0.0 0.0\n", "\n0.0 0.0 5.66e-7 0.0 0.0 0.0\n");
    write("damped.crn", text);
    const DocRun r = crane_on(still_ship(0.02F, 400), "damped.crn", "d");
    ASSERT_EQ(r.code, 0) << r.console;
    ASSERT_EQ(r.mot.size(), 400U);
    const double rest = r.mot[0][3] + 0.2;  // where it hangs still
    std::vector<double> tops;               // the heights above it at the tops, each from its parabola
    for (std::size_t k = 1; k + 1 < r.mot.size(); ++k) {
        const double z0 = r.mot[k - 1][3] - rest, z1 = r.mot[k][3] - rest, z2 = r.mot[k + 1][3] - rest;
        if (z1 > 0.0 && z1 >= z0 && z1 > z2) tops.push_back(z1 - 0.125 * (z2 - z0) * (z2 - z0) / (z0 - 2.0 * z1 + z2));
    }
    ASSERT_GE(tops.size(), 5U);
    const double delta = std::log(tops[0] / tops[4]) / 4.0;
    EXPECT_NEAR(delta / std::sqrt(4.0 * kPi * kPi + delta * delta), 0.05, 0.002);
}

// crane.md: the same cargo on a 10 m elastic cable of 0.05 m static stretch: the bound of its
// modes, hanging still, 25 rad/s, some twentyfold inside what 20 sub-steps of a 0.1 s ship
// step follow. The set-up names it where one sub-step of a 0.2 s step cannot follow it.
TEST_F(DocRuns, ElasticCablesCargoBelowItsPointIsBoundedAtTheQuotedRate) {
    write("rock.crn", "!01\n6 1 0 1\n!02\n2000.0 1000 0 0 0 1000 0 0 0 1000\n!03\n2 10.0 0.05\n!04\n0 0 0\n!05\n0 0 0 25\n"
                      "!06\n4 0 0 0  0 0 -1  0 0 0\n!07\n0 0 0 0 0 0\n!08\n0\n!09\n0\n!10\n");
    const DocRun r = crane_on(still_ship(0.2F, 20), "rock.crn", "k");
    EXPECT_EQ(r.code, 1);
    const std::string said = "          needs to follow the cable's fastest mode, ";
    const std::size_t at = r.console.find(said);
    ASSERT_NE(at, std::string::npos) << r.console;
    const double bound = std::atof(r.console.c_str() + at + said.size());
    EXPECT_NEAR(bound, 25.0, 0.5);
    const double inside = 2.8284271 / (bound * 0.1 / 20.0);
    EXPECT_GT(inside, 20.0);
    EXPECT_LT(inside, 25.0);
    EXPECT_TRUE(zeview::testing::has(r.console, "a CRANE_ISTP of       2 or more would")) << r.console;
}

// crane.md: 2 t with 1000 kg m^2 about each axis, its centre of gravity 1 m below the point of
// a 10 m rigid cable, swings in 6.668 s and 1.350 s; on an elastic cable of 0.05 m static
// stretch it bounces at 14 rad/s and rocks at 4.7 rad/s. Each mode (of the plane double
// pendulum, worked out independently) started alone and measured over ten of its periods,
// within half the doc's last digit, or 0.002 s of a period.
TEST(DocRunsModel, CargoBelowItsPointSwingsAndBouncesAtTheQuotedRates) {
    struct Row {
        bool elastic;
        const char* mode;
        double period, rate, digit;  // the doc's period (s) or rate (rad/s), half its last digit
    };
    const Row rows[] = {{false, "double pendulum, slow", 6.668, 0.0, 5e-4},
                        {false, "double pendulum, fast", 1.350, 0.0, 5e-4},
                        {true, "double pendulum, fast", 0.0, 4.7, 0.05},
                        {true, "bounce", 0.0, 14.0, 0.5}};
    for (const Row& row : rows) {
        CargoRig r;
        r.name = row.elastic ? "6-DOF elastic, centre of gravity 1 m below" : "6-DOF rigid, centre of gravity 1 m below";
        r.elastic = row.elastic;
        r.cg = {0, 0, -1};
        SCOPED_TRACE(std::string(r.name) + ": " + row.mode);
        int found = 0;
        for (const Mode& m : cable_modes(r)) {
            if (m.plane != 0 || std::string(m.what) != row.mode) continue;
            ++found;
            const CargoRun run = run_cargo(r, crane_text(r, m.start), 10.0 * m.period, {}, {m.period / 50.0});
            ASSERT_EQ(run.status, 0) << run.console;
            std::vector<double> t;
            for (const CargoSample& s : run.samples) t.push_back(s.t);
            const double period = crossing_period(t, mode_signal(run, m));
            if (row.period > 0.0) {
                EXPECT_NEAR(m.period, row.period, row.digit);
                EXPECT_NEAR(period, row.period, 0.002);
            } else {
                EXPECT_NEAR(2.0 * kPi / m.period, row.rate, row.digit);
                EXPECT_NEAR(2.0 * kPi / period, row.rate, row.digit);
            }
        }
        EXPECT_EQ(found, 1);
    }
}

}  // namespace
}  // namespace zeview::crane
