// The program draws its geometry view and its animation in the plot window under a display:
// the box hull of a generated run in the 2-D view (true aspect, read back from the image by
// check_geometry_png.py), and animation frames written at fixed steps whose hull moves with
// the generated heave and pitch as an independent projection predicts
// (check_animation_png.py).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "graphics/graphics.hpp"
#include "outfile/fixture_gen.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

class SceneProgram : public ::testing::Test {
protected:
    void SetUp() override {
        plan_.nstep = 60;
        plan_.dth = 0.5F;
        write_output_file((fs::path(dir_.path) / "run.out").string(), plan_);
    }
    void spit(const std::string& name, const std::string& text) const { std::ofstream(fs::path(dir_.path) / name) << text; }
    RunResult check(const std::vector<std::string>& args) const {
        std::vector<std::string> a{std::string(SHELL_TEST_DIR) + "/" + args[0]};
        a.insert(a.end(), args.begin() + 1, args.end());
        return run_program(ZEVIEW_PYTHON, a, "", dir_.path.string(), {});
    }
    TempDir dir_;
    OutPlan plan_;
};

TEST_F(SceneProgram, ScriptDrawsTheGeometryViewIntoAnImage) {
    if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    spit("geom.zvs", "PLOT_GEOMETRY geom.png\n");
    const RunResult r = run_program(ZEVIEW_BIN, {"run.out", "-script", "geom.zvs"}, "", dir_.path.string(),
                                    {{"GLWINDOWSIZE=1100x850"}, {"GLDUMPONLY", "GLREVERSE"}});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, " Hit 'V' key to switch between 2-D and 3-D views\n")) << r.out;
    EXPECT_TRUE(has(r.out, "DumpWindow - Writing PNG file geom.png\n")) << r.out;
    ASSERT_TRUE(fs::exists(fs::path(dir_.path) / "geom.png")) << r.out;
    const RunResult c = check({"check_geometry_png.py", "geom.png"});
    EXPECT_EQ(c.code, 0) << c.out << c.err;
}

TEST_F(SceneProgram, AnimationScriptWritesFramesWhoseHullFollowsTheMotions) {
    if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    spit("anim.zvs", "ANIM_OPT STEP 3\nANIMATE_MOTIONS a3.png\nANIM_OPT STEP 12\nANIMATE_MOTIONS a12.png\n");
    const RunResult r = run_program(ZEVIEW_BIN, {"run.out", "-script", "anim.zvs"}, "", dir_.path.string(),
                                    {{"GLWINDOWSIZE=800x600"}, {"GLDUMPONLY", "GLREVERSE"}});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    ASSERT_TRUE(fs::exists(fs::path(dir_.path) / "a3.png")) << r.out;
    ASSERT_TRUE(fs::exists(fs::path(dir_.path) / "a12.png")) << r.out;
    const RunResult c = check({"check_animation_png.py", "800", "600", std::to_string(step_time(plan_, 3)), "a3.png",
                               std::to_string(step_time(plan_, 12)), "a12.png"});
    EXPECT_EQ(c.code, 0) << c.out << c.err;
}

// Sizes larger than the screen (1280 x 1024 under ./test.sh) are drawn off the screen: the
// frames and the view have the size asked and the hull where the projection puts it.
TEST_F(SceneProgram, ImagesLargerThanTheScreenKeepTheirGeometry) {
    if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    spit("big.zvs",
         "WINDOW_SIZE 2000 800\nANIM_OPT STEP 3\nANIMATE_MOTIONS a3.png\nANIM_OPT STEP 12\nANIMATE_MOTIONS a12.png\n"
         "WINDOW_SIZE 1600 1200\nPLOT_GEOMETRY geom.png\n");
    const RunResult r = run_program(ZEVIEW_BIN, {"run.out", "-script", "big.zvs"}, "", dir_.path.string(),
                                    {{}, {"GLWINDOWSIZE", "GLDUMPONLY", "GLREVERSE"}});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    for (const char* image : {"a3.png", "a12.png", "geom.png"}) ASSERT_TRUE(fs::exists(fs::path(dir_.path) / image)) << r.out;
    const RunResult sizes = run_program(
        ZEVIEW_PYTHON, {"-c", "from PIL import Image\nfor n in ('a3', 'a12', 'geom'): print(Image.open(n + '.png').size)"},
        "", dir_.path.string(), {});
    EXPECT_EQ(sizes.out, "(2000, 800)\n(2000, 800)\n(1600, 1200)\n") << sizes.err;
    const RunResult a = check({"check_animation_png.py", "2000", "800", std::to_string(step_time(plan_, 3)), "a3.png",
                               std::to_string(step_time(plan_, 12)), "a12.png"});
    EXPECT_EQ(a.code, 0) << a.out << a.err;
    const RunResult g = check({"check_geometry_png.py", "geom.png"});
    EXPECT_EQ(g.code, 0) << g.out << g.err;
}

}  // namespace
}  // namespace zeview::testing
