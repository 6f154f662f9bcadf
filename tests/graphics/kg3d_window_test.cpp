// The 3-D library in the real plot window (./test.sh and ctest under Xvfb): kg3d_driver
// draws and dumps its scenes, and an independent reader (Pillow, in kg3d_check.py) checks
// the files. Without a display every test skips.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "graphics/graphics.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

class Kg3dWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    }
    // Draws the scene, dumps it and has kg3d_check.py read the dump.
    void draw_and_check(const std::string& scene) {
        const RunResult r = run_program(KG3D_DRIVER, {scene, scene + ".png"}, "", dir_.string(),
                                        {{"GLWINDOWSIZE=500x400"}, {"GLREVERSE", "GLBITFONT", "GLDUMPONLY"}});
        EXPECT_EQ(r.code, 0) << r.out << r.err;
        EXPECT_NE(r.out.find("DumpWindow - Writing PNG file " + scene + ".png\n"), std::string::npos) << r.out;
        ASSERT_TRUE(fs::exists(dir_ / (scene + ".png")));
        const RunResult check = run_program(ZEVIEW_PYTHON, {std::string(GRAPHICS_TEST_DIR) + "/kg3d_check.py",
                                                            scene + ".png", scene},
                                            "", dir_.string(), {});
        EXPECT_EQ(check.code, 0) << check.out << check.err;
    }

    zeview::testing::TempDir scratch_;
    const fs::path dir_ = scratch_.path;
};

// The near red square, made first, covers the far green one where they overlap.
TEST_F(Kg3dWindow, PainterOrderOfTwoSquares) { draw_and_check("squares"); }

// 1,280 shaded triangles: brighter where they face the eye, the outline on the projected
// radius within 2 pixels.
TEST_F(Kg3dWindow, ShadedSphere) { draw_and_check("sphere"); }

}  // namespace
}  // namespace zeview::testing
