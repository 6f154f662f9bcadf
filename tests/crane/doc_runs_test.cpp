// doc_runs_test.cpp: the numbers docs/crane.md and docs/samples.md quote from crane runs on
// the examples, each made by its run as a user makes it (the program on an example output
// file, in a folder holding a copy of the example crane files): the pendulum's start, the
// pendulum and the stiff cargo in the irregular samples, the example boat on the forced heave
// and in irregular_1. A run whose last digits are chaotic (a cable that snaps, a boat thrown
// about) is quoted as a range, and checked against the range.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "crane/crane_files.hpp"
#include "crane/test_util.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"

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
        const zeview::testing::RunResult r = zeview::testing::run_program(
            ZEVIEW_BIN, {doc_example(record), "-command", "CRANE " + crn + " " + root}, "", dir_.path.string(),
            {{}, {"DISPLAY"}});
        DocRun run;
        run.code = r.code;
        run.console = r.out + r.err;
        run.out = records(dir_.file(root + ".crane_out"), 3);
        run.frc = records(dir_.file(root + ".crane_frc"), 2);
        run.mot = records(dir_.file(root + ".crane_mot"), 3);
        return run;
    }
    void write(const std::string& name, const std::string& text) const { zeview::testing::spit(dir_.file(name), text); }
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
// period, its keel 0.25-0.4 m above the water, and it bounces on its undamped cable there, the
// cable taking 1.4-2 times its weight at each catch.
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

}  // namespace
}  // namespace zeview::crane
