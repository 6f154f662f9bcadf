// The graph library in the real plot window under a display: a 10,000-point sine with
// headings and a polar graph are drawn and dumped by driver/grafks_driver.cpp and checked by
// check_grafks.py (Pillow and numpy) against its own world-to-pixel mapping; a log graph is
// drawn and dumped. Without a display they skip.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "graphics/graphics.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

class GrafksWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    }
    // Draws and dumps the plot of `mode`; with `check` the dump is checked too.
    void plot(const std::string& mode, const char* font, bool check) const {
        SCOPED_TRACE(mode + " " + font);
        const std::string file = mode + ".png";
        const RunResult r = run_program(GRAFKS_DRIVER, {mode, file}, "", dir_.string(),
                                        {{"GLWINDOWSIZE=640x480", font}, {"GLREVERSE", "GLDUMPONLY"}});
        EXPECT_EQ(r.code, 0) << r.out << r.err;
        EXPECT_EQ(r.out, "DumpWindow - Writing PNG file " + file + "\n");
        ASSERT_TRUE(fs::exists(dir_ / file)) << r.out;
        if (check) {
            const RunResult c = run_program(ZEVIEW_PYTHON, {std::string(GRAPHICS_TEST_DIR) + "/check_grafks.py", mode, file},
                                            "", dir_.string(), {});
            EXPECT_EQ(c.code, 0) << c.out << c.err;
        }
        fs::remove(dir_ / file);
    }

    zeview::testing::TempDir scratch_;
    const fs::path dir_ = scratch_.path;
};

TEST_F(GrafksWindow, SineCurveAndTicksWhereTheyBelong) {
    for (const char* font : {"GLBITFONT=yes", "GLBITFONT=off"}) plot("sine", font, true);
}

TEST_F(GrafksWindow, PolarCurveWhereItBelongs) { plot("polar", "GLBITFONT=yes", true); }

TEST_F(GrafksWindow, LogGraphIsDrawn) { plot("log", "GLBITFONT=off", false); }

}  // namespace
}  // namespace zeview::testing
