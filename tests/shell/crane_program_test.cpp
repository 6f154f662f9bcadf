// The crane and cargo run in the program: the script command on a generated output file
// writes the four files, which numpy reads back with the columns of their layouts; the
// menu item runs the same dialogue; the command's refusals and results.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "outfile/fixture_gen.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

// numpy reads each file behind its header lines and prints rows and columns.
constexpr const char* kColumns = R"(
import sys
import numpy as np
for name, skip in (("out.crane_out", 3), ("out.crane_gt", 2), ("out.crane_mot", 3), ("out.crane_frc", 2)):
    a = np.loadtxt(name, skiprows=skip, ndmin=2)
    print(name, a.shape[0], a.shape[1], int(np.isfinite(a).all()))
)";

class CraneProgram : public ::testing::Test {
protected:
    void SetUp() override {
        OutPlan plan;
        plan.nstep = 60;
        plan.dth = 0.25F;
        plan.waves = {{0.6F, 0.0F, 1.0F, 180.0F}};
        write_output_file((fs::path(dir_.path) / "run.out").string(), plan);
        fs::copy_file(std::string(ZEVIEW_TEST_DATA) + "/crane/pendulum_rigid.crn", fs::path(dir_.path) / "crane.inp");
    }
    RunResult zeview(const std::vector<std::string>& args, const std::string& input = "") const {
        return run_program(ZEVIEW_BIN, args, input, dir_.path.string(), {{}, {"DISPLAY"}});
    }
    TempDir dir_;
};

TEST_F(CraneProgram, ScriptCommandWritesTheFourFilesThatNumpyReadsWithTheirColumns) {
    const RunResult r = zeview({"run.out", "-command", "CRANE_AND_CARGO crane.inp out"});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, " Computing crane and Cargo motion\n")) << r.out;
    EXPECT_FALSE(has(r.out, "not available yet")) << r.out;
    const RunResult c = run_program(ZEVIEW_PYTHON, {"-c", kColumns}, "", dir_.path.string(), {});
    ASSERT_EQ(c.code, 0) << c.out << c.err;
    // Every step of the record; the geometry file: base, tip and attachment point a step.
    int steps = 0;
    {
        std::ifstream in(fs::path(dir_.path) / "out.crane_mot");
        std::string line;
        while (std::getline(in, line)) ++steps;
        steps -= 3;
    }
    EXPECT_GT(steps, 50);
    const std::string n = std::to_string(steps);
    EXPECT_TRUE(has(c.out, "out.crane_out " + n + " 10 1\n")) << c.out;
    EXPECT_TRUE(has(c.out, "out.crane_gt " + std::to_string(3 * steps) + " 4 1\n")) << c.out;
    EXPECT_TRUE(has(c.out, "out.crane_mot " + n + " 7 1\n")) << c.out;
    EXPECT_TRUE(has(c.out, "out.crane_frc " + n + " 7 1\n")) << c.out;
}

// A boat hanging a little above the waves from a boom tip over the ship's side: the run
// launches it when the water reaches it and goes on to the end of the record.
TEST_F(CraneProgram, BoatModelIsLaunchedWhenTheWaterReachesIt) {
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/crane/boat_launch.crn");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string tip = "0 0.0 -20.0 21.0";
    ASSERT_NE(text.find(tip), std::string::npos);
    text.replace(text.find(tip), tip.size(), "0 0.0 -20.0 20.3");
    spit((fs::path(dir_.path) / "boat.crn").string(), text);
    const RunResult r = zeview({"run.out", "-command", "CRANE_AND_CARGO boat.crn out"});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    std::size_t lines = 0;
    for (std::size_t at = r.out.find(" CRANE+BOAT : "); at != std::string::npos; at = r.out.find(" CRANE+BOAT : ", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1U) << r.out;
    EXPECT_TRUE(has(r.out, "\n CRANE+BOAT : Water Impact - dV")) << r.out;
    const RunResult c = run_program(ZEVIEW_PYTHON, {"-c", kColumns}, "", dir_.path.string(), {});
    ASSERT_EQ(c.code, 0) << c.out << c.err;
    EXPECT_TRUE(has(c.out, "out.crane_mot 60 7 1\n")) << c.out;
    EXPECT_TRUE(has(c.out, "out.crane_out 60 10 1\n")) << c.out;
}

TEST_F(CraneProgram, MenuItemRunsTheSameDialogue) {
    // RETURN after the read, item 26, the input file, four output names, the exit.
    const RunResult r = zeview({"run.out"}, "\n26\ncrane.inp\nm.out\nm.gt\nm.mot\nm.frc\n0\n");
    EXPECT_TRUE(has(r.out, " Enter name of crane & cargo model input file")) << r.out;
    EXPECT_TRUE(has(r.out, " Enter name for boom tip force file (blank to skip)")) << r.out;
    EXPECT_TRUE(has(r.out, " Computing crane and Cargo motion\n")) << r.out;
    for (const char* f : {"m.out", "m.gt", "m.mot", "m.frc"}) EXPECT_TRUE(fs::exists(fs::path(dir_.path) / f)) << f;
}

TEST_F(CraneProgram, CommandResultsFollowWhatWentWrong) {
    // A missing root: the two-line message, the script ends with the argument error.
    RunResult r = zeview({"run.out", "-command", "CRANE crane.inp"});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(has(r.out, " ERROR - CRANE requires non-blank crane+cargo input file name\n"
                           "         and root for crane+cargo output file names\n"))
        << r.out;
    // No output file read: refused before the model is read.
    r = zeview({"-command", "CRANE_AND_CARGO crane.inp out"});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(has(r.out, " ERROR - CRANE_AND_CARGO : cannot be run until an output\n    file has been read")) << r.out;
    EXPECT_FALSE(fs::exists(fs::path(dir_.path) / "out.crane_out"));
    // A root whose folder is missing: a failed command.
    r = zeview({"run.out", "-command", "CRANE crane.inp nowhere/out"});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(has(r.out, " ERR??? - Crane output file cannot be opened: nowhere/out.crane_out")) << r.out;
    // Output scales whose force scale overflows single precision would lose every step: the
    // run is refused before a file is opened, a file found left as it was.
    spit((fs::path(dir_.path) / "out.crane_out").string(), "kept\n");
    spit((fs::path(dir_.path) / "s.scr").string(), "SET_OUTPUT_SCALES 9.80665 1025 1e12 57.29578\nCRANE crane.inp out\n");
    r = zeview({"run.out", "-script", "s.scr"});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(has(r.out, " ERR??? - A time, length, force or moment scale of the crane files is not a finite number")) << r.out;
    EXPECT_EQ(slurp((fs::path(dir_.path) / "out.crane_out").string()), "kept\n");
    EXPECT_FALSE(fs::exists(fs::path(dir_.path) / "out.crane_gt"));
}

}  // namespace
}  // namespace zeview::testing
