// The KIVO motion, seaway and command files of a loaded run (root.m, root.sea, root.jvq0):
// the names, the motion lines, the command lines by the configuration, the geometry kinds,
// the names refused as KIVO options, the root question and the script command.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "analyses/analyses.hpp"
#include "config/config.hpp"
#include "core/fio.hpp"
#include "outfile/reader_fixture.hpp"
#include "seaway_data/seaway.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

// Each test starts from a fresh state with run7.out written and loaded: 12 steps and one wave
// component; a test then calls write with a root and checks the files under it.
class KivoCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // fresh_state comes first so that the store and configuration hold only this run; a
        // failing ASSERT here ends the test before its body runs.
        fresh_state();
        plan_.nstep = 12;
        plan_.waves = {{0.6F, 0.3F, 1.5F, 30.0F}};
        write_output_file("run7.out", plan_);
        ASSERT_EQ(read_file("run7.out").status, 0);
    }
    // WriteKivoFiles with `root` and console answers: status and console.
    std::pair<int, std::string> write(const std::string& root, const std::string& answers = "") {
        // The feed answers any console prompt WriteKivoFiles asks, and the capture of unit 6
        // collects the console text that write returns.
        core::UnitFeed feed(answers);
        core::UnitCapture cap(6);
        // Starting at -1 keeps a call that never sets the status from passing as 0 or 1.
        int status = -1;
        analyses::WriteKivoFiles(root, status);
        return {status, cap.text()};
    }
    InTempDir dir_;  // names relative to it: the KIVO names have a length limit
    // Kept so tests can work out expected times with step_time from the same plan.
    OutPlan plan_;
};

TEST_F(KivoCommand, ThreeFilesUnderOneRoot) {
    const std::string root = "case1";
    const auto [status, out] = write(root);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out, " Writing KIVO motion data to " + root + ".m\n Writing KIVO seaway data to " + root +
                       ".sea\n Writing KIVO commands to " + root + ".jvq0\n");
    const std::vector<std::string> m = text_lines(slurp(root + ".m"));
    ASSERT_EQ(m.size(), 14U);
    EXPECT_EQ(m[0], "!KIVO motion data from ZEMA output file run7.out");
    // Seven D14.6 fields: the last one the time of step 12 in seconds.
    ASSERT_EQ(m[13].size(), 98U);
    EXPECT_EQ(m[13].substr(84 + 10, 1), "D");
    // std::stod does not read a D exponent, so it is turned into E before parsing.
    std::string e = m[13].substr(84);
    e[10] = 'E';
    EXPECT_NEAR(std::stod(e), step_time(plan_, 12), 1e-5);
    EXPECT_TRUE(slurp(root + ".sea").starts_with("  3\nSeaway file from run7.out\n"));
    const std::vector<std::string> j = text_lines(slurp(root + ".jvq0"));
    ASSERT_GE(j.size(), 8U);
    EXPECT_EQ(j[0], "!KIVO command file for data from ZEMA output file run7.out");
    EXPECT_EQ(j[1], "-m " + root + ".m");
    EXPECT_EQ(j[2], "-zema hull.geo");
    EXPECT_EQ(j.back(), "-grid_local");
    EXPECT_NE(std::find(j.begin(), j.end(), "-sea " + root + ".sea"), j.end());
    EXPECT_NE(std::find(j.begin(), j.end(), "-solid_zf"), j.end());
}

TEST_F(KivoCommand, CommandLinesFollowTheConfiguration) {
    config::CONTROL_DATA& ctl = config::control_data();
    outfile::OutputHeader& h = outfile::output_header();
    ctl.GSHIFT = {};
    ctl.GROT = {};
    // GORIG is 0.1 and the expected gorig is 10.0, so the value the test expects is multiplied by
    // 100.
    ctl.GORIG = {0.1F, 0, 0};  // alone, not written
    ctl.SYMINP = 1;
    ctl.WDEPTH = 0.5F;
    // With LENIN = LENOUT / 1.02, the expected -zf_scale is 1.02; SYMINP = 1 is what the expected
    // -mirror_zf line follows.
    h.LENIN = h.LENOUT / 1.02F;
    seaway::SeawayDefinition& sd = seaway::seaway_definition();
    seaway::WaveComponentArrays& w = seaway::wave_component_arrays();
    int st = 0;
    seaway::AllocWaveScaling(2, st);
    sd.NWSC = 2;
    const int k1 = current_store().first_step;
    // Scaling steps are given as absolute step numbers; the expected line counts them from the
    // first step: k1 gives 1 and k1 + 99 gives 100.
    w.WSCSTP = {k1, k1 + 99};
    w.WSCFAC = {0.5F, 1.0F};
    const std::string root = "c";
    ASSERT_EQ(write(root).first, 0);
    const std::string j = slurp(root + ".jvq0");
    EXPECT_NE(j.find("\n-zema hull.geo\n-mirror_zf\n-zf_scale   0.10200E+01\n-view"), std::string::npos) << j;
    EXPECT_EQ(j.find("-gorig"), std::string::npos);
    // The expected depth is 50 for WDEPTH 0.5, and the gravity is 9.80665.
    EXPECT_NE(j.find("\n-grav   0.98067E+01\n-depth   0.50000E+02\n-wave_scale  2     1  0.50000E+00   100  0.10000E+01\n"
                     "-grid_local\n"),
              std::string::npos)
        << j;
    // A rotation brings the origin with it, both from column 9.
    ctl.GROT = {0.0F, 0.0F, 0.5F};
    ASSERT_EQ(write(root).first, 0);
    EXPECT_NE(slurp(root + ".jvq0").find("\n-gorig    0.100000E+02  0.000000E+00  0.000000E+00\n"
                                         "-grot     0.000000E+00  0.000000E+00  0.286479E+02\n"),
              std::string::npos)
        << slurp(root + ".jvq0");
}

TEST_F(KivoCommand, GeometryKindsAndRefusedNames) {
    const struct {
        const char* fgeom;
        std::string line;  // line 3 of the command file; empty: refused
    } cases[] = {
        {"NASTRAN:hull.bdf", "-nastran hull.bdf"},
        {"  cas:mesh.dat", "-cas mesh.dat"},
        {"SHAPE:  s.dat", "-cas   s.dat"},
        {"Nastran:hull.bdf", "-zema Nastran:hull.bdf"},
        {"C:\\ships\\hull.geo", "-zema C:\\ships\\hull.geo"},
        {"hull one.geo", ""},
        {"NASTRAN:a.bdf -grot 0 0 90", ""},
        {"-view", ""},
    };
    // Upper- and lower-case NASTRAN, CAS and SHAPE qualifiers are expected as their own options; a
    // mixed-case qualifier or a drive path goes under -zema whole; a blank or a leading dash is
    // refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fgeom);
        config::control_data().FGEOM = c.fgeom;
        // Removing g.m before each case lets the exists check show that a refused name writes no
        // motion file.
        fs::remove("g.m");
        const auto [status, out] = write("g");
        if (c.line.empty()) {
            EXPECT_EQ(status, 1);
            EXPECT_TRUE(out.starts_with(" ERR??? - Name refused for the KIVO command file")) << out;
            EXPECT_FALSE(fs::exists("g.m"));
        } else {
            ASSERT_EQ(status, 0) << out;
            const std::vector<std::string> j = text_lines(slurp("g.jvq0"));
            ASSERT_GE(j.size(), 3U) << out;
            EXPECT_EQ(j[2], c.line);
        }
    }
    // A root with a blank is refused like a geometry name with a blank.
    EXPECT_EQ(write("my case").first, 1);
}

TEST_F(KivoCommand, RootQuestionTakesTheOutputRootAndQuits) {
    // BLANK asks again; an empty answer takes the output file's root.
    auto [status, out] = write(" ", "BLANK\n\n");
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find(" \n Enter root name for KIVO files\n"), std::string::npos) << out;
    EXPECT_TRUE(fs::exists("run7.m"));
    EXPECT_TRUE(fs::exists("run7.jvq0"));
    // QUIT at the same prompt ends the option with status 1.
    std::tie(status, out) = write(" ", "QUIT\n");
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(out.ends_with("Option aborted ...\n")) << out;
}

TEST_F(KivoCommand, ImpulsiveRunsAreRefused) {
    // fresh_state discards the fixture's loaded run, so the default plan with motype 1 alone is
    // loaded.
    fresh_state();
    OutPlan s;
    s.motype = 1;
    write_output_file("imp.out", s);
    ASSERT_EQ(read_file("imp.out").status, 0);
    const auto [status, out] = write("i");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, "ERROR - KIVO output not relevant for impulsive motion\n");
    EXPECT_FALSE(fs::exists("i.m"));
}

}  // namespace
}  // namespace zeview::testing
