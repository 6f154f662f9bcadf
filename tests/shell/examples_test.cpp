// examples_test.cpp: the commands of the README's quick start, run on the sample files of
// examples/ as a newcomer types them, write the files the README names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/graphics.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

std::string first_line(const fs::path& p) {
    std::ifstream in(p);
    std::string l;
    std::getline(in, l);
    return l;
}

class Examples : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* f : {"regular_wave.out", "regular_wave_u.out", "regular_wave_u.outu", "irregular_1.out",
                              "irregular_2.out", "irregular_3.out", "results.script"}) {
            fs::copy_file(fs::path(ZEVIEW_EXAMPLES) / f, dir_.path / f);
        }
    }
    RunResult run(const std::vector<std::string>& args) const {
        return run_program(ZEVIEW_BIN, args, "", dir_.path.string(), {{}, {"GLDUMPONLY", "GLWINDOWSIZE"}});
    }
    TempDir dir_;
};

// The batch run: the statistics tables of heave and pitch and the time-history table, and
// under a display the images of the heave history, its histogram and the hull.
TEST_F(Examples, ResultsScriptWritesItsTablesAndImages) {
    // Without a display the script's plot commands are refused and the run ends there.
    if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display: the script's images cannot be made";
    const RunResult r = run({"regular_wave.out", "-script", "results.script"});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "ZEVIEW is done...")) << r.out;
    EXPECT_EQ(first_line(dir_.path / "heave_stats.txt"), " heave");
    EXPECT_EQ(first_line(dir_.path / "pitch_stats.txt"), " pitch");
    EXPECT_EQ(first_line(dir_.path / "motions.txt"), "Time History of Position of CG");
    for (const char* png : {"heave.png", "heave_histogram.png", "geometry.png"}) {
        ASSERT_TRUE(fs::exists(dir_.path / png)) << png << "\n" << r.out;
        EXPECT_EQ(first_line(dir_.path / png).substr(1, 3), "PNG") << png;
        EXPECT_TRUE(has(r.out, std::string("DumpWindow - Writing PNG file ") + png)) << r.out;
    }
}

// One image without touching the window, and a statistics table of the three realisations
// read as an ensemble; the companion file is read in place of the records.
TEST_F(Examples, OneLineCommandsOfTheQuickStart) {
    if (graphics::glgksDisplayAvailable()) {
        const RunResult p = run({"regular_wave.out", "-command", "PLOT_HISTORY MOT 3 heave.png"});
        EXPECT_EQ(p.code, 0) << p.out << p.err;
        EXPECT_TRUE(fs::exists(dir_.path / "heave.png")) << p.out;
    }
    const RunResult e = run({"-ensemble", "irregular_1.out", "irregular_2.out", "irregular_3.out", "-command",
                             "ENSEMBLE_STAT ALL MOT 3 heave ensemble.txt"});
    EXPECT_EQ(e.code, 0) << e.out << e.err;
    std::ifstream in(dir_.path / "ensemble.txt");
    std::string l1, l2;
    std::getline(in, l1);
    std::getline(in, l2);
    EXPECT_EQ(l1, "heave");
    EXPECT_EQ(l2, "Ensemble stats;    3 records");
    const RunResult u = run({"regular_wave_u.out", "-command", "WRITE_STAT ALL MOT 3 heave u.txt"});
    EXPECT_EQ(u.code, 0) << u.out << u.err;
    EXPECT_EQ(first_line(dir_.path / "u.txt"), " heave");
}

}  // namespace
}  // namespace zeview::testing
