// The KIVO files of an interceptor and target animation: the control file line by line,
// the files each grid mode creates, the names refused because they would split into KIVO
// options, and the records of one step (target interpolation, the no-target record, the
// markers and spacing of the regular grid, the points and the outlines of INFS grids).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "modules/env_modules.hpp"
#include "seaway/kivo_files.hpp"
#include "support/temp_dir.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;
using seaway::InfsFileView;
using seaway::InfsGridView;
using seaway::InfsStepView;

// The INFS module as the KIVO files read it: a display record given, grid mode `mode`
// (0 none, 1 points, 2 outline, 3 regular, 4 regular with wave elevations).
void infs_module(int mode, bool given = true) {
    modules::INFS_DATA& d = modules::infs_data();
    d = modules::INFS_DATA{};
    d.NINFS = 1;
    d.LKIVOGRID = given;
    d.LINFSGRID = {mode == 1, mode == 2, mode >= 3, mode == 4};
    d.INFS_TARGET_GEOM = std::string("target.zqa").append(70, ' ');
    d.INFS_INTERCEPTOR_GEOM = std::string("int.zqa").append(73, ' ');
    d.INFS_KIVO_ARGS = std::string("-fly").append(252, ' ');
}

InfsFileView header_only() {
    InfsFileView f;
    f.header = {{{0.5F, 0.0F, -0.25F}, {0.0F, 0.0F, 0.0F}, {0.1F, 0.0F, 0.0F}, {1.0F, 2.0F, 3.0F}}};
    return f;
}

int control(const TempDir& dir, const std::string& root, int status = 99) {
    seaway::WriteKivoTargetControl(dir.file(root.c_str()), 0.25F, {1, 0, 0}, {0.5F, 0, 0}, {0, 0, 0}, {0, 0, 0.5F},
                                   2.0F, 8.0F, 10.0F, header_only(), status);
    return status;
}

TEST(WriteKivoTargetControl, ControlFileLineByLine) {
    TempDir dir;
    infs_module(1);
    modules::infs_data().entry[0].INFS_SPEED = 0.5F;
    core::UnitCapture cap(6);
    EXPECT_EQ(control(dir, "r"), 0);
    const std::string r = dir.file("r");
    // L = 2, A = 10, sqrt(g L) = 4; E13.5 and E13.6 worked by hand.
    const std::string want = "! KIVO control file for QDX Simulation\n!" + r + "\n-gt_new " + r + ".gt\n-mot " + r +
                             "_int.mot\n-zema int.zqa -gmirror\n"
                             "-gshift   0.10000E+01  0.00000E+00  0.00000E+00\n"
                             "-gorig   0.00000E+00  0.00000E+00  0.00000E+00\n"
                             "-grot   0.00000E+00  0.00000E+00  0.50000E+01\n"
                             "-motion_orig   0.20000E+01  0.00000E+00  0.00000E+00\n"
                             "-zema target.zqa -gmirror\n-mot " + r + "_targ.mot\n"
                             "-gshift   0.10000E+01  0.00000E+00 -0.50000E+00\n"
                             "-gorig   0.00000E+00  0.00000E+00  0.00000E+00\n"
                             "-grot   0.10000E+01  0.00000E+00  0.00000E+00\n"
                             "-motion_orig   0.20000E+01  0.40000E+01  0.60000E+01\n"
                             "\n-fly" + std::string(252, ' ') + "\n"
                             " -speed  0.200000E+01\n"
                             "-graph " + r + ".targtime 2 1 2  0\n-graph_location   -.65 -.85\n-graph_labels -1\n"
                             "-graph_size 0.001 0.001\n-graph_text_height  .06\n-graph_title  \"Target Grid Time\"\n"
                             "-graph_value\n";
    EXPECT_EQ(slurp(r + ".jvq"), want);
    EXPECT_EQ(slurp(r + ".gt"), "! GT_NEW file for " + r + "\n");
    EXPECT_EQ(slurp(r + "_int.mot"), "!Interceptor  Motion for " + r + "\n!Speed  0.100000E+01\n!\n");
    EXPECT_EQ(slurp(r + "_targ.mot"), "!Target Ship Motion for " + r + "\n!Speed  0.200000E+01\n!\n");
    EXPECT_EQ(cap.text(), "");
}

TEST(WriteKivoTargetControl, GridModesChooseTheFiles) {
    TempDir dir;
    // No display record: nothing, the status as the caller had it.
    infs_module(1, false);
    EXPECT_EQ(control(dir, "a", 7), 7);
    EXPECT_FALSE(fs::exists(dir.file("a.jvq")));
    // No grid mode: no grid-time file, no -gt_new or graph lines.
    infs_module(0);
    EXPECT_EQ(control(dir, "b"), 0);
    std::string jvq = slurp(dir.file("b.jvq"));
    EXPECT_EQ(jvq.find("-gt_new"), std::string::npos);
    EXPECT_EQ(jvq.find("-graph"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.file("b.gt")));
    EXPECT_TRUE(fs::exists(dir.file("b_targ.mot")));
    // The regular grid: -gt_new and root.gt, no graph lines.
    infs_module(3);
    EXPECT_EQ(control(dir, "c"), 0);
    jvq = slurp(dir.file("c.jvq"));
    EXPECT_NE(jvq.find("-gt_new " + dir.file("c") + ".gt\n"), std::string::npos);
    EXPECT_EQ(jvq.find("-graph"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir.file("c.gt")));
    // A control file that cannot be created: -1 and nothing else.
    EXPECT_EQ(control(dir, "nodir/d"), -1);
    EXPECT_FALSE(fs::exists(dir.file("nodir")));
}

// Names go onto KIVO's command line as words: a blank would split one into options.
TEST(WriteKivoTargetControl, NamesThatWouldInjectOptionsAreRefused) {
    TempDir dir;
    struct Case {
        const char* what;
        std::string root, interceptor, target;
    };
    const Case cases[] = {
        {"an option inside a geometry name", "e", "int.zqa -grot 0 0 90", "target.zqa"},
        {"a name that is an option", "e", "int.zqa", "-speed"},
        {"a root with a blank", "my run", "int.zqa", "target.zqa"},
        {"a quote", "e", "int\".zqa", "target.zqa"},
        {"a blank name", "e", "", "target.zqa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        infs_module(1);
        modules::infs_data().INFS_INTERCEPTOR_GEOM = c.interceptor + std::string(80 - c.interceptor.size(), ' ');
        modules::infs_data().INFS_TARGET_GEOM = c.target + std::string(80 - c.target.size(), ' ');
        core::UnitCapture cap(6);
        EXPECT_EQ(control(dir, c.root), -5);
        EXPECT_TRUE(cap.text().starts_with(" ERR??? - Name refused for the KIVO control file")) << cap.text();
        EXPECT_FALSE(fs::exists(dir.file((c.root + ".jvq").c_str())));
    }
    EXPECT_TRUE(seaway::KivoWordSafe("/data/run_1/hull.zqa"));
    EXPECT_FALSE(seaway::KivoWordSafe("a\tb"));
}

// One INFS file of `n` steps at times 0, 1, ..., the target at (10 k, 0, 0) and attitude
// (0, 0, k) at step k, each step one grid of 2 x 2 points and a square outline.
struct Infs {
    std::vector<std::array<float, 6>> points{{0, 0, 0.1F, 0, 0, 0}, {1, 0, 0.2F, 0, 0, 0}, {0, 1, 0.3F, 0, 0, 0}, {1, 1, 0.4F, 0, 0, 0}};
    std::vector<std::array<float, 2>> outline{{0, 0}, {1, 0}, {1, 1}};
    InfsFileView file;
    explicit Infs(int n, int nj = 2) {
        for (int k = 0; k < n; ++k) {
            InfsStepView s;
            s.time = static_cast<float>(k);
            s.target = {10.0F * static_cast<float>(k), 0, 0, 0, 0, static_cast<float>(k)};
            s.grids.push_back(InfsGridView{2, nj, points, outline});
            file.steps.push_back(s);
        }
    }
};

// A point of root.gt: three G14.6 and the marker in F3.0 (" 4." for 4).
std::string gt_line(float x, float y, float z, int marker) {
    return core::fmt("(3g14.6)", x, y, z) + " " + std::to_string(marker) + ".\n";
}

struct Step {
    int status = -1;
    std::string targ, inter, gt, targtime, console;
};

Step step(const TempDir& dir, const InfsFileView& f, float t, std::array<float, 6>& target, int interval = 1,
          float dt = 1.0F) {
    Step s;
    const std::string root = dir.file("s");
    for (const char* suffix : {"_targ.mot", "_int.mot", ".gt", ".targtime"}) fs::remove(root + suffix);
    core::UnitCapture cap(6);
    const std::vector<InfsFileView> files{f};
    seaway::WriteTargetMotion(root, interval, dt, t, 2.0F * t, {10, 0, 0, 0, 0, 0}, 1.0F, 1.0F, 1.0F,
                              seaway::WaveField{}, 0.0F, 0.0F, files, target, s.status);
    s.console = cap.text();
    s.targ = slurp(root + "_targ.mot");
    s.inter = slurp(root + "_int.mot");
    s.gt = slurp(root + ".gt");
    s.targtime = slurp(root + ".targtime");
    return s;
}

TEST(WriteTargetMotion, TargetBetweenStepsAndTheRecordWithoutOne) {
    TempDir dir;
    infs_module(1);
    Infs infs(3);
    std::array<float, 6> target{};
    // t = 1.25 lies between steps 2 and 3: a quarter of the way.
    Step s = step(dir, infs.file, 1.25F, target);
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.targ, "  0.250000E+01  0.125000E+02  0.000000E+00  0.000000E+00  0.000000E+00  0.000000E+00  0.125000E+01\n");
    EXPECT_EQ(s.inter, "  0.250000E+01  0.100000E+02  0.000000E+00  0.000000E+00  0.000000E+00  0.000000E+00  0.000000E+00\n");
    // Points of step 2 with markers 4, 5, 4, 6.
    EXPECT_EQ(s.gt, "    4\n" + gt_line(0, 0, 0.1F, 4) + gt_line(1, 0, 0.2F, 5) + gt_line(0, 1, 0.3F, 4) + gt_line(1, 1, 0.4F, 6));
    EXPECT_NE(s.targtime.find("1.25"), std::string::npos) << s.targtime;
    // t = 5 after the last step: no target, nothing to show, no INFS time.
    s = step(dir, infs.file, 5.0F, target);
    EXPECT_EQ(s.targ, "  0.100000E+02 -42 -42 -42 -42 -42 -42\n");
    EXPECT_EQ(s.gt, "    1\n0 0 0 -1\n");
    EXPECT_EQ(s.targtime, "");
    // The target state is kept.
    EXPECT_EQ(target[0], 12.5F);
}

TEST(WriteTargetMotion, OneStepDriftsAtTheFileSpeed) {
    TempDir dir;
    infs_module(2);
    modules::infs_data().entry[0].INFS_SPEED = 0.5F;
    modules::infs_data().entry[0].INFS_SHIFT_TIME = 1.0F;
    Infs infs(1);
    std::array<float, 6> target{};
    const Step s = step(dir, infs.file, 4.0F, target);
    // x = 0 + 0.5 (4 + 1); the outline drifts by 0.5 x 4 with pen flags 0, 1, 1.
    EXPECT_EQ(target[0], 2.5F);
    EXPECT_EQ(s.gt, "    3\n" + gt_line(2, 0, 0, 0) + gt_line(3, 0, 0, 1) + gt_line(3, 1, 0, 1));
}

TEST(WriteTargetMotion, RegularGridMovesByWholeCellsOfTheAdvance) {
    TempDir dir;
    struct Case {
        const char* what;
        float sx, speed;
        std::vector<float> x;  // the x of the grid's columns
    };
    // Three columns, the interceptor at x = 10: nominal spacing sx / 2.
    const Case cases[] = {
        {"spacing 2, advance 3: NINTR(1.5) = 2 gives 1.5", 4.0F, 3.0F, {8.5F, 10.0F, 11.5F}},
        {"spacing 5, advance 2: NINTR(2.5) = 3 gives 6", 10.0F, 2.0F, {4.0F, 10.0F, 16.0F}},
        {"no advance keeps the nominal spacing", 4.0F, 0.0F, {8.0F, 10.0F, 12.0F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        infs_module(3);
        modules::INFS_DATA& d = modules::infs_data();
        d.INFS_KIVO_NX = 3;
        d.INFS_KIVO_NY = 2;
        d.INFS_KIVO_SX = c.sx;
        d.INFS_KIVO_SY = 2.0F;
        d.entry[0].INFS_SPEED = c.speed;
        Infs infs(1);
        std::array<float, 6> target{};
        const Step s = step(dir, infs.file, 0.0F, target);
        // The count in free form, then x, y = -1 and 1, elevation 0 and the markers.
        const std::size_t eol = s.gt.find('\n');
        EXPECT_EQ(s.gt.substr(0, eol).find_first_not_of(' '), s.gt.substr(0, eol).find('6')) << s.gt;
        std::string want;
        const int markers[] = {4, 5, 4, 5, 4, 6};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 2; ++j)
                want += gt_line(c.x[static_cast<std::size_t>(i)], -1.0F + 2.0F * static_cast<float>(j), 0.0F, markers[2 * i + j]);
        }
        EXPECT_EQ(s.gt.substr(eol + 1), want);
    }
}

TEST(WriteTargetMotion, CountsNeverOverrunThePointsHeld) {
    TempDir dir;
    // A mirrored grid (negative second count) writes its points; a grid that claims more
    // points than it holds writes the ones it holds, and the count says so.
    infs_module(1);
    Infs mirrored(1, -2);
    std::array<float, 6> target{};
    Step s = step(dir, mirrored.file, 0.0F, target);
    EXPECT_TRUE(s.gt.starts_with("    4\n")) << s.gt;
    Infs big(1, 50);
    s = step(dir, big.file, 0.0F, target);
    EXPECT_TRUE(s.gt.starts_with("    4\n")) << s.gt;
    EXPECT_EQ(std::count(s.gt.begin(), s.gt.end(), '\n'), 5);
    EXPECT_TRUE(s.gt.ends_with("6.\n"));
    // A regular grid past its limit is refused with a message.
    infs_module(3);
    modules::infs_data().INFS_KIVO_NX = 100000;
    modules::infs_data().INFS_KIVO_NY = 100000;
    s = step(dir, big.file, 0.0F, target);
    EXPECT_EQ(s.gt, "    1\n0 0 0 -1\n");
    EXPECT_EQ(s.console, " ERR??? - KIVO display grid refused: NX=100000 NY=100000\n");
}

}  // namespace
}  // namespace zeview::testing
