// Every plot kind of the program drawn by a script into images at the default window
// (500 x 400) and a large one (1000 x 800) under a display: the images are written whole
// at the window's size, none is refused. With ZEVIEW_TEST_IMAGES naming a folder the images
// are kept there for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/graphics.hpp"
#include "outfile/fixture_gen.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

TEST(PlotViews, EveryPlotKindIntoImagesAtTwoWindowSizes) {
    if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    TempDir dir;
    // An irregular sea of three components, 300 steps of 1.5 s, three X cuts of loads.
    OutPlan plan;
    plan.nstep = 300;
    plan.dth = 1.5F;
    plan.nbca = 3;
    plan.ivm = 1;
    plan.waves = {{0.46F, 0.3F, 1.0F, 180.0F}, {0.71F, 1.9F, 0.6F, 150.0F}, {1.13F, 4.0F, 0.3F, 200.0F}};
    write_output_file(dir.file("sea.out"), plan);
    if (const char* keep = std::getenv("ZEVIEW_TEST_IMAGES")) {
        std::error_code ec;
        fs::copy_file(dir.path / "sea.out", fs::path(keep) / "sea.out", fs::copy_options::overwrite_existing, ec);
    }
    const std::vector<std::string> kinds{"history",     "trajectory",    "histogram", "autocorrelation",
                                         "confidence",  "loads",         "ensemble_autoc", "geometry",
                                         "animation"};
    // The bitmap fonts at both sizes, then the stroke fonts (GLBITFONT off) at the default.
    for (const char* run : {"500x400", "1000x800", "500x400 stroke"}) {
        SCOPED_TRACE(run);
        const std::string r0(run);
        const bool stroke = r0.find("stroke") != std::string::npos;
        const std::string size = r0.substr(0, r0.find(' '));
        const std::string s = stroke ? size + "_stroke" : size;
        std::ofstream(dir.file("views.zvs")) << "PLOT_HISTORY MOT 0 history_" + s + ".png\n"
                                                "PLOT_TRAJECTORY trajectory_" + s + ".png\n"
                                                "HIST_DIST NORMAL\nPLOT_HISTOGRAM MOT 3 histogram_" + s + ".png\n"
                                                "PLOT_AUTOC MOT 3 autocorrelation_" + s + ".png\n"
                                                "PLOT_CI MEAN MOT 3 confidence_" + s + ".png\n"
                                                "PLOT_LOAD_DISTRIBUTION VBM 200 loads_" + s + ".png\n"
                                                "PLOT_ENSEMBLE_AUTOC MOT 3 ensemble_autoc_" + s + ".png\n"
                                                "PLOT_GEOMETRY geometry_" + s + ".png\n"
                                                "ANIM_OPT STEP 12\nANIMATE_MOTIONS animation_" + s + ".png\n";
        const RunResult r = run_program(ZEVIEW_BIN, {"sea.out", "-script", "views.zvs"}, "", dir.path.string(),
                                        {stroke ? std::vector<std::string>{"GLWINDOWSIZE=" + size, "GLBITFONT=off"}
                                                : std::vector<std::string>{"GLWINDOWSIZE=" + size},
                                         {"GLDUMPONLY", "GLREVERSE", "GLBITFONT"}});
        EXPECT_EQ(r.code, 0) << r.out << r.err;
        EXPECT_FALSE(has(r.out, "ERROR")) << r.out;
        if (const char* keep = std::getenv("ZEVIEW_TEST_IMAGES")) std::ofstream(fs::path(keep) / ("run_" + s + ".txt")) << r.out;
        for (const std::string& k : kinds) {
            const std::string image = k + "_" + s + ".png";
            EXPECT_TRUE(has(r.out, "DumpWindow - Writing PNG file " + image + "\n")) << r.out;
            ASSERT_TRUE(fs::exists(dir.path / image)) << image;
            const RunResult py = run_program(ZEVIEW_PYTHON, {"-c", "import sys; from PIL import Image; "
                                                                   "print('%dx%d' % Image.open(sys.argv[1]).size)",
                                                             image},
                                             "", dir.path.string(), {});
            EXPECT_EQ(py.out, size + "\n") << image << py.err;
            if (const char* keep = std::getenv("ZEVIEW_TEST_IMAGES")) {
                std::error_code ec;
                fs::copy_file(dir.path / image, fs::path(keep) / image, fs::copy_options::overwrite_existing, ec);
            }
        }
    }
}

// A window size past the screen (1280 x 1024 under the test display) and past what the GL
// can draw off the screen (16384 pixels a side under Mesa): the window is held to the screen,
// nothing of the size asked is allocated, and the image is refused with the size asked and
// the largest, a failure of the batch run (exit code 2), not a smaller image.
TEST(PlotViews, WindowSizeBeyondWhatTheGlDrawsIsRefused) {
    if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    TempDir dir;
    OutPlan plan;
    plan.nstep = 40;
    plan.waves = {{0.6F, 0.3F, 1.0F, 180.0F}};
    write_output_file(dir.file("run.out"), plan);
    for (const char* size : {"32768 32768", "100000 100000"}) {
        SCOPED_TRACE(size);
        std::ofstream(dir.file("big.zvs")) << "WINDOW_SIZE " << size << "\nPLOT_HISTORY MOT 3 big.png\n";
        const RunResult r = run_program(ZEVIEW_BIN, {"run.out", "-script", "big.zvs"}, "", dir.path.string(),
                                        {{}, {"GLDUMPONLY", "GLREVERSE", "GLWINDOWSIZE"}});
        EXPECT_EQ(r.code, 2) << r.out << r.err;
        std::string asked = size;
        asked.replace(asked.find(' '), 1, " x ");
        EXPECT_TRUE(has(r.out, " GLGKS ERROR : big.png not written: " + asked + " pixels asked, the largest image here is "))
            << r.out;
        EXPECT_TRUE(has(r.out, " ZEVIEW : command failed at line 2: PLOT_HISTORY MOT 3 big.png\n")) << r.out;
        EXPECT_FALSE(fs::exists(dir.path / "big.png"));
    }
}

}  // namespace
}  // namespace zeview::testing
