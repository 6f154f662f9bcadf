// The real plot window under a display (./test.sh runs the tests under Xvfb): the test
// application of driver/ draws, dumps and leaves its plots, and an independent reader
// (Pillow, in check_scene.py) checks the files. Without a display every test skips.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/graphics.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    }

    // The driver in the test's directory, with the window variables of `set` and no others.
    RunResult driver(const std::vector<std::string>& args, std::vector<std::string> set) const {
        return run_program(WINDOW_DRIVER, args, "", dir_.string(),
                           {std::move(set), {"GLWINDOWSIZE", "GLREVERSE", "GLBITFONT", "GLDUMPONLY"}});
    }
    RunResult python(const std::vector<std::string>& args) const {
        return run_program(ZEVIEW_PYTHON, args, "", dir_.string(), {});
    }

    zeview::testing::TempDir scratch_;
    const fs::path dir_ = scratch_.path;
};

TEST_F(Window, SceneDumpedAndReadBack) {
    struct Case {
        const char* what;
        std::vector<std::string> env;
        const char* video;
    };
    const Case cases[] = {
        {"black background, bitmap font", {"GLWINDOWSIZE=640x480"}, "normal"},
        {"white background, stroke font", {"GLWINDOWSIZE=640x480", "GLREVERSE=yes", "GLBITFONT=off"}, "reverse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = driver({"scene", "scene.png"}, c.env);
        EXPECT_EQ(r.code, 0) << r.out << r.err;
        EXPECT_NE(r.out.find("DumpWindow - Writing PNG file scene.png\n"), std::string::npos) << r.out;
        ASSERT_TRUE(fs::exists(dir_ / "scene.png"));
        const RunResult check = python({std::string(GRAPHICS_TEST_DIR) + "/check_scene.py", "scene.png", c.video});
        EXPECT_EQ(check.code, 0) << check.out << check.err;
        fs::remove(dir_ / "scene.png");
    }
}

TEST_F(Window, InvalidWindowSizeKeepsTheDefault) {
    const RunResult r = driver({"scene", "small.png"}, {"GLWINDOWSIZE=0x600"});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find(" GLGKS ERROR : GLWINDOWSIZE value invalid\nDumpWindow - Writing PNG file small.png\n"), std::string::npos) << r.out;
    const RunResult size = python({"-c", "from PIL import Image; print(Image.open('small.png').size)"});
    EXPECT_EQ(size.out, "(500, 400)\n") << size.err;
}

// A converter that turns the PNG into a GIF with Pillow, as ppm2gif would.
void write_converter(const fs::path& bin) {
    fs::create_directories(bin);
    std::ofstream(bin / "ppm2gif") << "#!/usr/bin/python3\n"
                                      "import sys\n"
                                      "from PIL import Image\n"
                                      "Image.open(sys.argv[1]).convert('RGB').save(sys.argv[2], 'GIF')\n";
    fs::permissions(bin / "ppm2gif", fs::perms::owner_all);
}

std::string head_of(const fs::path& p, std::size_t n) {
    std::ifstream in(p, std::ios::binary);
    std::string s(n, '\0');
    in.read(s.data(), static_cast<std::streamsize>(n));
    return s;
}

TEST_F(Window, DumpOnlyModeDumpsEveryPlotAndEndsCleanly) {
    write_converter(dir_ / "bin");
    const RunResult r = driver({"plots", "2"}, {"GLDUMPONLY=yes", "PATH=" + (dir_ / "bin").string() + ":/usr/bin:/bin"});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find(" plot 1\nDumpWindow - ppm2gif gl.png dump0001.gif\n q\n plot 2\n"
                         "DumpWindow - ppm2gif gl.png dump0002.gif\n q\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("ERROR"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(dir_ / "gl.png"));  // the converter's input was a scratch file
    EXPECT_EQ(head_of(dir_ / "dump0001.gif", 4), "GIF8");
    EXPECT_EQ(head_of(dir_ / "dump0002.gif", 4), "GIF8");
    EXPECT_FALSE(fs::exists(dir_ / "dump0003.gif"));
    // The two plots differ: green then red fills of different widths.
    const RunResult colours = python({"-c",
                                      "from PIL import Image\n"
                                      "for f in ('dump0001.gif', 'dump0002.gif'):\n"
                                      "    im = Image.open(f).convert('RGB')\n"
                                      "    print(im.size, im.getpixel((60, 300)))\n"});
    EXPECT_EQ(colours.out, "(500, 400) (0, 255, 0)\n(500, 400) (255, 0, 0)\n") << colours.err;
}

TEST_F(Window, MissingConverterIsReportedAndNoFileClaimed) {
    fs::create_directories(dir_ / "empty");
    const RunResult r = driver({"plots", "1"}, {"GLDUMPONLY=yes", "PATH=" + (dir_ / "empty").string()});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find(" GLGKS ERROR : ppm2gif could not be run (not found?) - dump0001.gif not written\n"),
              std::string::npos)
        << r.out;
    EXPECT_FALSE(fs::exists(dir_ / "dump0001.gif"));
    EXPECT_EQ(r.out.find("Writing"), std::string::npos) << r.out;
}

TEST_F(Window, ClosedByTheWindowManagerLeavesThePlot) {
    const RunResult r = driver({"close"}, {});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find(" plot 1\n GLGKS - plot window closed; the plot is left\n q\n"), std::string::npos) << r.out;
}

// The stop of the run in a display that freeglut makes goes on to the driver's main, which
// ends with its code: nothing crosses freeglut's frames, nothing is left running.
TEST_F(Window, StopInsideAToolkitDisplayEndsWithItsCode) {
    const RunResult r = driver({"stop"}, {});
    EXPECT_EQ(r.code, 5) << r.out << r.err;
    EXPECT_NE(r.out.find(" driver: stop in a display\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("the event loop returned"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
}

TEST_F(Window, FontTablesAreFreeglutsOwn) {
    const RunResult r = driver({"metrics"}, {});
    ASSERT_EQ(r.code, 0) << r.err;
    std::ifstream in(std::string(GRAPHICS_TEST_DIR) + "/../../src/graphics/font_metrics.cpp");
    std::stringstream committed;
    committed << in.rdbuf();
    EXPECT_EQ(r.out, committed.str());
}

}  // namespace
}  // namespace zeview::testing
