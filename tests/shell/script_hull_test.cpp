// The roll-decay and WRITE_POINT_SLAMS commands on a generated output file whose hull is a
// closed box 100 x 40 m with a draft of 5 m and G 1 m above the waterplane: the roll added
// mass uses GMT = zB + BM_T - zG of the box (worked by hand), the file's hull limits are
// left as read, and the impact table of a point on the side.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "analyses/analyses.hpp"
#include "outfile/outfile.hpp"
#include "outfile/reader_fixture.hpp"
#include "shell/shell.hpp"
#include "shell/shell_state.hpp"
#include "shell/script_in_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

// The value after `label` on its line of `text`.
double value_after(const std::string& text, const std::string& label, int which = 1) {
    std::size_t p = 0;
    for (int k = 0; k < which; ++k) {
        p = text.find(label, k == 0 ? 0 : p + 1);
        if (p == std::string::npos) return NAN;
    }
    return std::stod(text.substr(p + label.size(), 14));
}

class ScriptHull : public ScriptInDir {
protected:
    void SetUp() override {
        ScriptInDir::SetUp();
        OutPlan s;
        s.nstep = 200;  // 100 s: seven roll periods of the fixture's roll
        s.box_hull = true;
        write_output_file("box.out", s);
        OutPlan w = s;
        w.waves = {{0.9F, 0.4F, 1.5F, 150.0F}};
        write_output_file("wave.out", w);
        fresh_state();
    }
};

TEST_F(ScriptHull, RollDecayUsesTheBoxGMTAndLeavesTheHullLimitsAsRead) {
    run("READ box\n");
    ASSERT_EQ(status_, 0);
    const outfile::OutputHeader& h = outfile::output_header();
    const std::array<float, 4> limits{h.XMAX, h.XMIN, h.YMAX, h.YMIN};
    const std::string out = run("RDC roll.dat\n");
    ASSERT_EQ(status_, 0) << out;
    EXPECT_TRUE(has(out, " Roll Decay Coefficients for ZEMA file box.out\n written to roll.dat\n")) << out;
    EXPECT_EQ((std::array<float, 4>{h.XMAX, h.XMIN, h.YMAX, h.YMIN}), limits);
    // The box in ship units (L = 100 m): V = 1 x 0.4 x 0.05, zB = -0.025,
    // BM_T = (0.4^3 / 12) / V = 0.26667, zG = 0.01: GMT = 0.231667.
    const double gmt = -0.025 + (0.4 * 0.4 * 0.4 / 12.0) / 0.02 - 0.01;
    EXPECT_NEAR(analyses::roll_decay_data().gmt, gmt, 2e-6);
    const std::string text = slurp("roll.dat");
    EXPECT_EQ(text.rfind(" Roll Decay Coefficients for ZEMA file box.out\n"
                         "     Avg.       Roll Decay     Roll\n"
                         "  Roll Angle    Coefficient    Period\n", 0), 0u) << text;
    // I = M g GM (T / 2 pi)^2 with the small-cycle period of the table.
    const double t_small = value_after(text, "Roll Period =", 2);
    const double itot = value_after(text, "Ixx+A44        =");
    const double want = 2.5e6 * 9.80665 * gmt * 100.0 * std::pow(t_small / (2.0 * M_PI), 2);
    EXPECT_NEAR(itot, want, 2e-5 * want) << text;
    EXPECT_NEAR(value_after(text, "Ixx            ="), 6.0e7, 60.0);
    // An undamped roll of 0.473 rad/s: period 13.28 s, no decay.
    EXPECT_NEAR(t_small, 2.0 * M_PI / 0.473, 0.05);
    std::istringstream rows(text.substr(text.find("Period\n") + 7));
    std::string row;
    int n = 0;
    while (std::getline(rows, row) && row.size() == 42) {
        EXPECT_LT(std::fabs(std::stod(row.substr(14, 14))), 0.02) << row;
        ++n;
    }
    EXPECT_GE(n, 12);
}

// Item 15 of the console menu: the method question, the file dialogue and the pause.
TEST_F(ScriptHull, MenuItemAsksTheMethodAndTheFile) {
    run("READ box\n");
    ASSERT_EQ(status_, 0);
    shell::shell_flags().exit_requested = false;
    core::UnitFeed feed("15\nyes\nrd.dat\n\n0\n");
    core::UnitCapture cap(6);
    shell::OutputOptionsMenu();
    const std::string out = cap.text();
    EXPECT_TRUE(has(out, "\n Is the roll response likely to have a non-zero mean roll angle due to \n"
                         " unsymmetric loading, green water, or external forces?\n")) << out;
    EXPECT_TRUE(has(out, "\n Enter file name for Roll Decay Coefficients\n (BLANK to print to screen)\n")) << out;
    EXPECT_TRUE(has(out, " Roll Decay Coefficients for ZEMA file box.out\n written to rd.dat\n")) << out;
    EXPECT_TRUE(has(out, "Hit RETURN to continue...")) << out;
    // The non-zero-mean method: peak-to-peak cycles of the undamped roll, no decay either.
    const std::string text = slurp("rd.dat");
    EXPECT_TRUE(has(text, "Roll Period =")) << text;
    EXPECT_FALSE(core::is_open(15));
}

TEST_F(ScriptHull, RollDecayIsRefusedInASeaway) {
    const std::string out = run("READ wave\nRDC roll.dat\n");
    EXPECT_EQ(status_, 5);
    EXPECT_TRUE(has(out, "\n ERROR - RDC : cannot be run as ZEMA calculation \n"
                         "    does not seem to simulat a roll decay test.\n")) << out;
    EXPECT_FALSE(fs::exists("roll.dat"));
}

TEST_F(ScriptHull, PointSlamsOfASidePointAndOfAPointOffTheHull) {
    // A point on the starboard side 4 m above the waterplane: it goes under with the heave.
    std::string out = run("READ box\nWRITE_POINT_SLAMS 50 -20 4 slams.dat\n");
    ASSERT_EQ(status_, 0) << out;
    EXPECT_TRUE(has(out, " Point slam history written to file slams.dat\n")) << out;
    const std::string text = slurp("slams.dat");
    std::istringstream in(text);
    std::string l1, l2, l3, row;
    std::getline(in, l1);
    std::getline(in, l2);
    std::getline(in, l3);
    EXPECT_EQ(l1.rfind("Impacts at hull point (", 0), 0u) << l1;
    EXPECT_EQ(l1.size(), 50u);
    EXPECT_EQ(l2.substr(0, 23), "Hull normal (inward)  (");
    EXPECT_EQ(l3, "     Time        Angle (deg)  deltaVz       deltaV*Nrm    |deltaV|");
    int impacts = 0;
    double last = -1.0;
    while (std::getline(in, row)) {
        ASSERT_EQ(row.size(), 70u) << row;
        const double t = std::stod(row.substr(0, 14)), angle = std::stod(row.substr(14, 14));
        EXPECT_GT(t, last);
        last = t;
        // Calm water: the surface is level, the side normal horizontal but for the roll.
        EXPECT_NEAR(angle, 90.0, 4.0) << row;
        // The water stands still: deltaV is minus the point's velocity, which goes down.
        EXPECT_GT(std::stod(row.substr(28, 14)), 0.0) << row;
        ++impacts;
    }
    EXPECT_GT(impacts, 0) << text;
    // A point far below the hull: no normal, the file deleted, the script ended.
    out = run("WRITE_POINT_SLAMS 50 0 -500 off.dat\n");
    EXPECT_EQ(status_, 5);
    EXPECT_TRUE(has(out, "ERR??? - Specified point not on hull surface\n")) << out;
    EXPECT_FALSE(fs::exists("off.dat"));
    out = run("WRITE_POINT_SLAMS 50 0\n");
    EXPECT_EQ(status_, 5);
    EXPECT_TRUE(has(out, "\n ERROR - Insufficient arguments for WRITE_POINT_SLAMS command for point motion...\n")) << out;
}

}  // namespace
}  // namespace zeview::testing
