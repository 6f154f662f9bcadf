// Menu windows under a real display (./test.sh runs the tests under Xvfb): the test
// application of driver/ opens a menu beside its plot window, reads both places back from
// the X server, types into the menu's field and clicks "Close" with events sent to the
// window. Without a display every test skips.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "graphics/graphics.hpp"
#include "shell/process.hpp"

namespace zeview::testing {
namespace {

struct Geometry {
    int x = -1, y = -1, w = -1, h = -1;
};

Geometry geometry_of(const std::string& out, const std::string& what) {
    Geometry g;
    const std::size_t p = out.find(" " + what + " window at ");
    if (p != std::string::npos) {
        std::sscanf(out.c_str() + p, " %*s window at %d %d size %d %d", &g.x, &g.y, &g.w, &g.h);
    }
    return g;
}

class MenuDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    }
    RunResult driver(const std::string& mode) const {
        return run_program(WINDOW_DRIVER, {mode}, "", ".", {{}, {"GLWINDOWSIZE", "GLREVERSE", "GLBITFONT", "GLDUMPONLY"}});
    }
};

TEST_F(MenuDisplay, OpensBesideThePlotTakesItsFieldAndCloses) {
    const RunResult r = driver("menu");
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    const Geometry plot = geometry_of(r.out, "plot");
    const Geometry menu = geometry_of(r.out, "menu");
    int sw = 0, sh = 0;
    const std::size_t sp = r.out.find(" screen ");
    ASSERT_NE(sp, std::string::npos) << r.out;
    std::sscanf(r.out.c_str() + sp, " screen %d %d", &sw, &sh);
    // Three texts, a row and the bar of kind 4 (three buttons) at text level 1: 45 characters
    // of 7 pixels and 14 pixels of border wide, five lines of 15 and 3 pixels high.
    EXPECT_EQ(menu.w, 45 * 7 + 14) << r.out;
    EXPECT_EQ(menu.h, 5 * 15 + 3) << r.out;
    ASSERT_GT(sw, plot.x + plot.w + menu.w + 10) << r.out;  // room on the right: slot 1 goes there
    EXPECT_EQ(menu.x, plot.x + plot.w + 25 - 15) << r.out;
    EXPECT_EQ(menu.y, plot.y) << r.out;
    // Seven characters typed into a field of five: two refused; Enter delivers the five.
    EXPECT_NE(r.out.find(" typed 5\n menu report 1 4 2 'abcde'\n"), std::string::npos) << r.out;
    // "Close" is the third button of the bar: reported as item 2, and the menu is gone.
    EXPECT_NE(r.out.find(" menu report 1 0 2 ''\n menu open 0\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("ERROR"), std::string::npos) << r.out;
}

TEST_F(MenuDisplay, ClosedByTheWindowManagerOnlyTheMenuEnds) {
    const RunResult r = driver("menuclose");
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find(" menu open 0 plot window 1\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("plot window closed"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("plot key"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace zeview::testing
