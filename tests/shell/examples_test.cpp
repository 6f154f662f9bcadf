// examples_test.cpp: the commands of the README's quick start, run on the sample files of
// examples/ as a newcomer types them, write the files the README names.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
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
                              "irregular_2.out", "irregular_3.out", "results.script", "fleet.out", "fleet_old.out"}) {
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

// The quick start: the menu's statistics table (item 4, position of CG, on the screen) of
// the regular-wave barge, whose Ycg, Rot_X and Rot_Z are 0 throughout. Every row writes
// their zeros alike, "Maximum (ABS)" among them: no negative zero.
TEST_F(Examples, QuickStartStatisticsTableWritesZerosAlike) {
    const RunResult r = run_program(ZEVIEW_BIN, {"regular_wave.out"}, "\n4\n1\n\n\n0\n", dir_.path.string(),
                                    {{}, {"GLDUMPONLY", "GLWINDOWSIZE", "DISPLAY"}});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    const std::size_t at = r.out.find("\nMaximum (ABS) ");
    ASSERT_NE(at, std::string::npos) << r.out;
    std::istringstream row(r.out.substr(at + 15, r.out.find('\n', at + 1) - at - 15));
    std::vector<std::string> v;
    for (std::string x; row >> x;) v.push_back(x);
    ASSERT_EQ(v.size(), 6U) << r.out;
    for (const std::size_t zero : {1U, 3U, 5U}) EXPECT_EQ(v[zero], "0.00000") << r.out;
    EXPECT_EQ(r.out.find("-0.00000"), std::string::npos) << r.out;
}

// The numbers of the row LABEL of a statistics table.
std::vector<double> stat_row(const fs::path& table, const std::string& label) {
    std::ifstream in(table);
    for (std::string l; std::getline(in, l);) {
        if (!l.starts_with(label)) continue;
        std::istringstream row(l.substr(14));
        std::vector<double> v;
        for (double x = 0; row >> x;) v.push_back(x);
        return v;
    }
    return {};
}

// Ship 2 of the fleet in the old format, which holds no wave numbers, and in today's format
// is one barge in one regular wave: its phases behind the wave at the CG and its RAOs are
// the same in both, and the wave at the CG, which moves with the barge, is not the wave at
// the origin.
TEST_F(Examples, OldFormatShipHasThePhasesOfTodaysFormat) {
    const char* reads[] = {"READ_OLD_MULTI fleet_old.out 2 1.0", "READ_MULTI fleet.out 2"};
    for (const char* name : {"old", "new"}) {
        const std::string read = reads[name[0] == 'o' ? 0 : 1];
        const std::string n(name);
        std::ofstream(dir_.path / "phases.scr") << read << "\nWRITE_STAT ALL MOT 0 x " << n << ".txt\nWRITE_STAT ALL WAV 1 x "
                                                 << n << "_cg.txt\nWRITE_STAT ALL WAV0 1 x " << n << "_origin.txt\n";
        const RunResult r = run({"-script", "phases.scr"});
        ASSERT_EQ(r.code, 0) << r.out << r.err;
    }
    for (const char* row : {"Phase         ", "NDTF/RAO      ", "1/3rd Amp Avg "}) {
        const std::vector<double> o = stat_row(dir_.path / "old.txt", row), n = stat_row(dir_.path / "new.txt", row);
        ASSERT_EQ(o.size(), 6U) << row;
        ASSERT_EQ(n.size(), 6U) << row;
        for (std::size_t c = 0; c < 6; ++c) EXPECT_NEAR(o[c], n[c], 1e-3 * std::max(1.0, std::fabs(n[c]))) << row << c;
    }
    EXPECT_NEAR(stat_row(dir_.path / "old.txt", "Phase         ")[2], 30.26, 0.01);
    // At 5 m/s through waves 171 m long the barge meets another wave than the origin does.
    const double cg = stat_row(dir_.path / "old_cg.txt", "Phase         ").at(0);
    const double origin = stat_row(dir_.path / "old_origin.txt", "Phase         ").at(0);
    EXPECT_NEAR(cg, stat_row(dir_.path / "new_cg.txt", "Phase         ").at(0), 1e-2);
    EXPECT_GT(std::fabs(std::remainder(cg - origin, 360.0)), 1.0);
}

// A point of ship 2 lies where its own input frame puts it. Ship 2's centre of gravity moves
// along y = 30 m (head sea: no sway, roll or yaw). Today's format gives each ship its own
// frame, the barge centred on y = 0 and moved 30 m to port by the ship's shift, so the point
// (10, 2, 3) is 2 m to port of its centreline: y = 32 m. The old format has one frame for
// both hulls, ship 2's centreline at y = 30 m: the same point is 28 m to starboard of it,
// y = 2 m. The KIVO motion file holds the origin of the ship axes, y = 30 m less the centre's
// y in them (30 m today, placed by the ship's shift; 30 m of the shared frame in the old).
TEST_F(Examples, PointOfTheSecondShipLiesWhereItsFrameSaysInBothFormats) {
    constexpr double kShipY = 30.0, kPointY = 2.0;
    struct Case {
        const char* read;
        double centreline;  // y of ship 2's centreline in the frame the point is given in
    };
    for (const Case& c : {Case{"READ_MULTI fleet.out 2", 0.0}, Case{"READ_OLD_MULTI fleet_old.out 2 1.0", kShipY}}) {
        SCOPED_TRACE(c.read);
        std::ofstream(dir_.path / "p.scr") << c.read << "\nWRITE_HISTORY POINT_MOT 10 2 3 p.txt\nWRITE_KIVO k\n";
        const RunResult r = run({"-script", "p.scr"});
        ASSERT_EQ(r.code, 0) << r.out << r.err;
        std::ifstream p(dir_.path / "p.txt");
        std::string line;
        for (int i = 0; i < 3; ++i) std::getline(p, line);
        int rows = 0;
        for (double t = 0, x = 0, y = 0; p >> t >> x >> y && std::getline(p, line); ++rows)
            ASSERT_NEAR(y, kShipY + kPointY - c.centreline, 1e-4) << "at " << t;
        EXPECT_GT(rows, 100);
        std::ifstream k(dir_.path / "k.m");
        for (int i = 0; i < 2; ++i) std::getline(k, line);
        std::string xs, ys;
        k >> xs >> ys;
        EXPECT_NEAR(std::stod(ys.replace(ys.find('D'), 1, "E")), 0.0, 1e-4);
    }
}

}  // namespace
}  // namespace zeview::testing
