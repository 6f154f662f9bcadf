// The graph library in the real plot window under a display: a 10,000-point sine with
// headings is drawn and dumped by driver/grafks_driver.cpp and checked by check_sine.py
// (Pillow and numpy) against its own world-to-pixel mapping. Without a display it skips.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "graphics/graphics.hpp"
#include "shell/process.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

TEST(GrafksWindow, SineCurveAndTicksWhereTheyBelong) {
    if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    const fs::path dir = fs::temp_directory_path() / ("zvgrafks_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* font : {"GLBITFONT=yes", "GLBITFONT=off"}) {
        SCOPED_TRACE(font);
        const RunResult r = run_program(GRAFKS_DRIVER, {"sine", "sine.png"}, "", dir.string(),
                                        {{"GLWINDOWSIZE=640x480", font}, {"GLREVERSE", "GLDUMPONLY"}});
        EXPECT_EQ(r.code, 0) << r.out << r.err;
        ASSERT_TRUE(fs::exists(dir / "sine.png")) << r.out;
        const RunResult check =
            run_program(ZEVIEW_PYTHON, {std::string(GRAPHICS_TEST_DIR) + "/check_sine.py", "sine.png"}, "", dir.string(), {});
        EXPECT_EQ(check.code, 0) << check.out << check.err;
        fs::remove(dir / "sine.png");
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace zeview::testing
