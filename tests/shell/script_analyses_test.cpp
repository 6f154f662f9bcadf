// The analysis commands WAVE_CELERITY, EXTRAPOLATE_MOTION and FORCED_MOTION_ANALYSIS run from
// a script in the program on a generated run: the files they write, their refusals with
// the messages and exit codes of any refused command, and the numbers EXTRAPOLATE_MOTION
// passes on (its option made a whole number first).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "outfile/fixture_gen.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::vector<double>> numbers_of(const std::string& path) {
    std::vector<std::vector<double>> rows;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);) {
        std::istringstream words(l);
        std::vector<double> v;
        for (double x = 0; words >> x;) v.push_back(x);
        if (!v.empty()) rows.push_back(v);
    }
    return rows;
}

// A free run of 40 steps of 0.5 s in a regular wave (its geometry file beside it), and a
// forced heave run of the same.
class ScriptAnalyses : public ::testing::Test {
protected:
    void SetUp() override {
        plan_.nstep = 40;
        plan_.dth = 0.5F;
        plan_.waves = {{0.6F, 0.3F, 1.0F, 180.0F}};
        write_output_file(dir_.file("run.out"), plan_);
        // The forced runs in calm water: the fit has no meaning in a seaway.
        OutPlan forced = plan_;
        forced.waves.clear();
        forced.motype = 0;
        forced.input_modules = [] { config::control_data().SWTCH = {0, 0, 1, 0, 0, 0}; };
        write_output_file(dir_.file("forced.out"), forced);
        OutPlan both = forced;
        both.input_modules = [] { config::control_data().SWTCH = {0, 0, 1, 1, 0, 0}; };
        write_output_file(dir_.file("heave_roll.out"), both);
    }
    RunResult run(const std::string& file, const std::string& script) const {
        std::ofstream(dir_.file("a.scpt")) << script;
        std::vector<std::string> args;
        if (!file.empty()) args.push_back(file);
        args.insert(args.end(), {"-script", "a.scpt"});
        return run_zeview(args, "", dir_.path.string());
    }
    TempDir dir_;
    OutPlan plan_;
};

TEST_F(ScriptAnalyses, RefusalsEndTheScriptWithTheirMessages) {
    struct Case {
        const char* what;
        std::string file, script;
        int code;
        std::string lines;
    };
    const Case cases[] = {
        {"wave analysis without a file", "", "WAVE_CELERITY 1 20 1 0 wc\n", 1,
         "\n ERROR - WAVE_CELERITY : cannot be run until an output\n    file has been read\n"},
        // The numbers run on into the next line, which holds none: that line is not run.
        {"too few numbers: the script ends there", "run.out", "WAVE_CELERITY 1 20\nCOMMA\n", 1,
         " ERROR - Insufficient arguments for WAVE_CELERITY command...\n"
         " ERROR - WAVE_CELERITY at line 1 read on into line 2 for its arguments: COMMA\n"
         " Argument ERROR in ZEVIEW script file : a.scpt\n"},
        {"too few numbers at the end of the script: it goes on", "run.out", "WAVE_CELERITY 1 20\n", 2,
         " ERROR - Insufficient arguments for WAVE_CELERITY command...\n"},
        {"an option the analysis refuses", "run.out", "ANALYZE_WAVE 1 20 1 7 wc\n", 1,
         " ERROR - Illegal argument for ANALYZE_WAVE command...\n"},
        {"extrapolation without its time", "run.out", "EXTRAPOLATE_MOTION 1\n", 1,
         "\n ERROR - Insufficient arguments for EXTRAPOLATE_MOTION command...\n"},
        {"1.5 is option 2", "run.out", "EXTRAPOLATE_MOTION 1.5 10 ext.dat\n", 1,
         " Invalid extrapolation option:    2\n"},
        {"a time of 0", "run.out", "EXTRAPOLATE_MOTION 0 0 ext.dat\n", 1, " Invalid extrapolation time:  0.0000E+00\n"},
        {"NaN is no number to a script", "run.out", "EXTRAPOLATE_MOTION 0 NaN ext.dat\n", 1,
         "\n ERROR - Insufficient arguments for EXTRAPOLATE_MOTION command...\n"},
        {"huge option, named as given", "run.out", "EXTRAPOLATE_MOTION 1e30 10 ext.dat\n", 1,
         " Invalid extrapolation option:  1.000E+30\n"},
        {"an option past its field", "run.out", "EXTRAPOLATE_MOTION 123456 10 ext.dat\n", 1,
         " Invalid extrapolation option: 123456\n"},
        {"forced motion without a file", "", "FORCED_MOTION_ANALYSIS coef.txt force.txt\n", 1,
         "\n ERROR - FORCED_MOTION_ANALYSIS : cannot be run until an output\n    file has been read\n"},
        {"forced modes the fit does not take", "heave_roll.out", "FORCED_MOTION coef.txt\n", 1,
         "ERROR - Force Motion Analysis not implemented for this combination of forced motions:\n"
         "   0   0   1   1   0   0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = run(c.file, c.script);
        EXPECT_EQ(r.code, c.code) << r.out << r.err;
        EXPECT_TRUE(has(r.out, c.lines)) << r.out;
        EXPECT_FALSE(fs::exists(dir_.path / "ext.dat"));
        EXPECT_FALSE(fs::exists(dir_.path / "coef.txt"));
    }
}

// Option 0 keeps each step's position and moves its time on by the time given; option 1
// carries the position on with the step's velocity: the difference of the two, over the
// time, is the velocity, which for the heave sinusoid of the run is its derivative.
TEST_F(ScriptAnalyses, ExtrapolatedMotionIsTheRecordMovedAheadInTime) {
    const RunResult r = run("run.out", "EXTRAPOLATE_MOTION 0 10 keep.dat\nEXTRAPOLATE_MOTION 0.6 10 move.dat\n");
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, " Extrapolated motion data written to keep.dat\n")) << r.out;
    EXPECT_TRUE(has(r.out, " Extrapolated motion data written to move.dat\n")) << r.out;
    const auto keep = numbers_of(dir_.file("keep.dat"));
    const auto move = numbers_of(dir_.file("move.dat"));
    ASSERT_EQ(keep.size(), 40U);
    ASSERT_EQ(move.size(), 40U);
    // Heave of ship 1 in the generator, and its heave velocity.
    for (int i = 1; i <= 40; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        const double t = step_time(plan_, i);
        ASSERT_EQ(keep[k].size(), 7U);
        EXPECT_NEAR(keep[k][0], t + 10.0, 1e-4 * (t + 10.0)) << i;
        EXPECT_NEAR(move[k][0], t + 10.0, 1e-4 * (t + 10.0)) << i;
        const double z = analytic(Qty::P, 1, 0, 3, t), vz = analytic(Qty::V, 1, 0, 3, t);
        EXPECT_NEAR(keep[k][3], z, 1e-4 * std::max(1.0, std::fabs(z))) << i;
        EXPECT_NEAR((move[k][3] - keep[k][3]) / 10.0, vz, 1e-4 * std::max(1.0, std::fabs(z))) << i;
    }
}

// The wave analysis writes its files under the root; the forced-motion fit its coefficient
// and force files, and the script ends well.
TEST_F(ScriptAnalyses, WaveAnalysisAndForcedMotionFitWriteTheirFiles) {
    RunResult r = run("run.out", "WAVE_CELERITY 1 20 1 0 wc\n");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    bool any = false;
    for (const auto& e : fs::directory_iterator(dir_.path)) any = any || e.path().filename().string().rfind("wc.", 0) == 0;
    EXPECT_TRUE(any) << r.out;
    // In a seaway the fit only warns.
    r = run("run.out", "FORCED_MOTION_ANALYSIS coef.txt force.txt\n");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "WARNING - forced motion analysis for a case with as seaway (ISEA>0)\n")) << r.out;
    EXPECT_FALSE(fs::exists(dir_.path / "coef.txt"));
    r = run("forced.out", "FORCED_MOTION_ANALYSIS coef.txt force.txt\n");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "Setting least squares for A33 and B33...")) << r.out;
    std::ifstream coef(dir_.file("coef.txt"));
    std::string text((std::istreambuf_iterator<char>(coef)), std::istreambuf_iterator<char>());
    for (const char* name : {"A33=", "B33=", "FZ0="}) EXPECT_TRUE(has(text, name)) << text;
    // Heave alone: per step the time, the force and the force of the fitted coefficients.
    EXPECT_TRUE(has(r.out, " Writing coef-based forces to force.txt\n")) << r.out;
    const auto rows = numbers_of(dir_.file("force.txt"));
    EXPECT_GT(rows.size(), 10U);
    for (const auto& row : rows) EXPECT_EQ(row.size(), 3U);
}

}  // namespace
}  // namespace zeview::testing
