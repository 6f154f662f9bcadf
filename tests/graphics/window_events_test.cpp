// The plot window on the recording back end: environment variables, the start without a
// display, the event loop with the first displays, key and button codes, the dump modes,
// a window closed by the window manager, and the dump file names.
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/failures.hpp"
#include "graphics/callouts.hpp"
#include "graphics/recording.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"

namespace zeview::graphics::testing {
namespace {

namespace fs = std::filesystem;

// Sets or removes the window variables for one test.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (value != nullptr) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvVar() { unsetenv(name_); }

private:
    const char* name_;
};

class Events : public Recorded {
protected:
    void SetUp() override {
        Recorded::SetUp();
        for (const char* v : {"GLWINDOWSIZE", "GLREVERSE", "GLBITFONT", "GLDUMPONLY"}) unsetenv(v);
        GraphicsCallouts c;
        c.render = [this](bool redraw) { log.push_back(std::string("render ") + (redraw ? "redraw" : "")); };
        c.keyboard = [this](int key, float x, float y) {
            log.push_back("key " + std::to_string(key) + " " + std::to_string(x).substr(0, 4) + " " + std::to_string(y).substr(0, 4));
        };
        c.mouse = [this](int b, float, float) { log.push_back("mouse " + std::to_string(b)); };
        c.user_init = [this] { log.emplace_back("user_init"); };
        c.unavailable = [this] { log.emplace_back("unavailable"); };
        install_callouts(std::move(c));
    }
    void TearDown() override {
        install_callouts({});
        Recorded::TearDown();
    }
    std::vector<std::string> log;
};

TEST_F(Events, WindowSizeFromTheEnvironment) {
    struct Case {
        const char* value;
        int w, h;
        const char* message;
    };
    const Case cases[] = {
        {"800x600", 800, 600, ""},
        {"800X600", 500, 400, ""},
        {"800 600", 500, 400, ""},
        {"0x600", 500, 400, " GLGKS ERROR : GLWINDOWSIZE value invalid\n"},
        {"800x", 500, 400, " GLGKS ERROR : GLWINDOWSIZE value invalid\n"},
        {"x600", 500, 400, " GLGKS ERROR : GLWINDOWSIZE value invalid\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        reset_graphics_state();
        console.clear();
        EnvVar e("GLWINDOWSIZE", c.value);
        glgksReadEnvironment();
        EXPECT_EQ(window_state().width, c.w);
        EXPECT_EQ(window_state().height, c.h);
        EXPECT_EQ(console.text(), c.message);
    }
    reset_graphics_state();
    glgksSetSize(300, 200);  // a size stored before the start: the variable is not read
    EnvVar e("GLWINDOWSIZE", "800x600");
    glgksReadEnvironment();
    EXPECT_EQ(window_state().width, 300);
}

TEST_F(Events, ReverseVideoAndBitmapFontSwitches) {
    struct Case {
        const char* value;
        bool on;
    };
    const Case reverse[] = {{nullptr, false}, {"Off", true}, {"NONE", false}, {"OFFSET", false}, {"false", false},
                            {"yes", true},    {"        x", false}};
    for (const Case& c : reverse) {
        SCOPED_TRACE(c.value == nullptr ? "unset" : c.value);
        EnvVar e("GLREVERSE", c.value);
        glgksReadEnvironment();
        EXPECT_EQ(window_state().reverse, c.on);
    }
    const Case bitmap[] = {{nullptr, true}, {"no", false}, {"on", true}};
    for (const Case& c : bitmap) {
        SCOPED_TRACE(c.value == nullptr ? "unset" : c.value);
        EnvVar e("GLBITFONT", c.value);
        glgksReadEnvironment();
        EXPECT_EQ(window_state().bitmap_font, c.on);
    }
}

TEST_F(Events, WithoutADisplayNoWindowSystemCallIsMade) {
    rec.reachable = false;
    gksTopEntry("zeview");
    EXPECT_TRUE(rec.lines.empty());
    EXPECT_EQ(console.text(), " GLGKS - Error Initializing Window...\n");
    EXPECT_EQ(log, (std::vector<std::string>{"user_init", "unavailable"}));
}

TEST_F(Events, NoDisplayModeIsAFailedStart) {
    rec.double_ok = false;
    rec.single_ok = false;
    gksTopEntry("zeview");
    EXPECT_EQ(console.text(), " GLGKS - DISPLAY mode not supported\n GLGKS - Error Initializing Window...\n");
    EXPECT_EQ(log, (std::vector<std::string>{"user_init", "unavailable"}));
}

TEST_F(Events, FirstDisplayHidesThenTheApplicationRunsInHiddenDisplays) {
    EnvVar e("GLREVERSE", "on");
    rec.events.push_back([] { glGKSVisbilityCallback(1); });
    rec.events.push_back([] { glGKSDisplayCallback(); });
    gksTopEntry("zeview   ");
    // The window, white on black swapped, then: the first display clears and hides it, the
    // next one (run by the loop, the window being hidden) calls user-init and renders.
    const std::vector<std::string> start{"init", "display_mode double", "create_window 'zeview' 100 100 500 400",
                                         "draw_buffer back", "projection 500 400", "clear_color 1 1 1",
                                         "cursor crosshair", "callbacks with input", "clear", "hide",
                                         "post_redisplay 1"};
    EXPECT_EQ(rec.lines, start);
    EXPECT_EQ(log, (std::vector<std::string>{"user_init", "render redraw"}));
}

// A window size past the screen (a script's WINDOW_SIZE 32768 32768) is held to the screen
// when the window is made and when it is resized, so no dump reads more than the screen.
TEST_F(Events, WindowSizeBeyondTheScreenIsHeldToTheScreen) {
    rec.screen_width = 1280;
    rec.screen_height = 1024;
    glResizeWindow(32768, 100000);
    EXPECT_TRUE(rec.lines.empty());
    gksTopEntry("zeview");
    ASSERT_GE(rec.lines.size(), 3U);
    EXPECT_EQ(rec.lines[2], "create_window 'zeview' 100 100 1280 1024");
    EXPECT_EQ(window_state().width, 1280);
    EXPECT_EQ(window_state().height, 1024);
    window_state().shown = true;
    window_state().window_id = 1;
    rec.set_window(1);
    rec.lines.clear();
    glResizeWindow(32768, 600);
    // Shown, the window takes the size at once too: the frame drawn next is of that size.
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"reshape 1280 600", "projection 1280 600", "post_redisplay 1"}));
    EXPECT_EQ(window_state().width, 1280);
    EXPECT_EQ(window_state().height, 600);
}

TEST_F(Events, KeysAndButtonsAsTheApplicationReceivesThem) {
    window_state().window_id = 1;
    rec.set_window(1);
    struct Case {
        int glut;
        int want;  // 0: dropped
    };
    const Case special[] = {{5, 1005}, {12, 1012}, {100, 65361}, {101, 65362}, {103, 65364}, {104, 1104},
                            {105, 1105}, {107, 1107}, {106, 0}, {108, 0}};
    for (const Case& c : special) {
        log.clear();
        rec.lines.clear();
        glGKSSpecialKeyCallback(c.glut, 0, 0);
        if (c.want == 0) EXPECT_TRUE(log.empty()) << c.glut;
        else EXPECT_EQ(log, (std::vector<std::string>{"key " + std::to_string(c.want) + " 0.00 1.00"})) << c.glut;
        EXPECT_EQ(rec.lines, (std::vector<std::string>{"post_redisplay 1"}));
    }
    log.clear();
    rec.lines.clear();
    glGKSMouseCallback(0, 0, 200, 200);
    glGKSMouseCallback(0, 1, 200, 200);  // the release: nothing, not even a redisplay
    glGKSMouseCallback(2, 0, 0, 0);
    glGKSMouseCallback(3, 0, 0, 0);  // a wheel step has no button number
    EXPECT_EQ(log, (std::vector<std::string>{"mouse 1", "mouse 3"}));
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"post_redisplay 1", "post_redisplay 1"}));
}

TEST_F(Events, ModifiersAndIdleSwitches) {
    rec.modifier_bits = 7;
    int s = 0, c = 0, a = 0;
    glgksGetModifiersEntry(s, c, a);
    EXPECT_EQ(s + c + a, -3);
    rec.modifier_bits = 6;
    glgksGetModifiers(s, c, a);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(a, 1);
    window_state().dump_pending = true;
    glgksGetModifiers(s, c, a);
    EXPECT_EQ(c + a, 0);

    glgksStopIdle();
    EXPECT_FALSE(window_state().idle_running);
    glgksStartIdle();
    glgksStartIdle();
    EXPECT_TRUE(window_state().idle_running);
    window_state().dump_only = true;
    glgksStopIdle();  // not in dump-only mode
    EXPECT_TRUE(window_state().idle_running);
}

class Dumps : public Events {
protected:
    void SetUp() override {
        Events::SetUp();
        fs::create_directories(dir_ / "empty");
        saved_ = fs::current_path();
        fs::current_path(dir_);
        path_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
        setenv("PATH", (dir_ / "empty").c_str(), 1);  // no converter
        // A window of 4 x 2 pixels, the size asked.
        GksWindowState& ws = window_state();
        ws.width = ws.asked_width = ws.window_width = 4;
        ws.height = ws.asked_height = ws.window_height = 2;
        // Bottom row red, top row blue, as the window is read back.
        rec.pixels = {255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 255};
    }
    void TearDown() override {
        setenv("PATH", path_.c_str(), 1);
        fs::current_path(saved_);
        Events::TearDown();
    }
    static void touch(const char* name) { std::ofstream(name) << "x"; }
    zeview::testing::TempDir scratch_;
    const fs::path dir_ = scratch_.path;
    fs::path saved_;
    std::string path_;
};

TEST_F(Dumps, NamesAndOptions) {
    touch("dump0001.png");
    touch("dump0002.png");
    EXPECT_TRUE(GKSDUMP(-1));
    EXPECT_EQ(console.text(), "DumpWindow - Writing PNG file dump0003.png\n");
    console.clear();
    EXPECT_FALSE(GKSDUMP(7));
    EXPECT_FALSE(GKSDUMP(-2));
    EXPECT_EQ(console.text(), " LOGIC error - Illegal Dump_Option=    7 in GKSDUMP\n"
                              " LOGIC error - Illegal Dump_Option=   -2 in GKSDUMP\n");
    console.clear();
    // The picture for the converter is a private scratch file: a gl.png of the user's stays.
    std::ofstream("gl.png") << "the user's own";
    EXPECT_FALSE(GKSDUMP(3));
    EXPECT_EQ(console.text(), "DumpWindow - ppm2gif gl.png gl.bmp\n"
                              " GLGKS ERROR : ppm2gif could not be run (not found?) - gl.bmp not written\n");
    std::ifstream kept("gl.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the user's own");
    EXPECT_FALSE(fs::exists("gl.bmp"));
    console.clear();
    EXPECT_FALSE(GKSDUMP(0));
    EXPECT_EQ(console.text(), "GKSDUMP : calling GIFDUMP\n GLGKS ERROR : gifdump could not be run (not found?)\n");
}

// An image goes over the user's file only once it is whole: a write that fails (here the
// process's file size limit) leaves the earlier image and no stray file; one that works
// replaces it, and through a link the file linked to.
TEST_F(Dumps, FailedImageKeepsTheEarlierOne) {
    const auto text = [](const char* name) {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const auto files = [] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    std::ofstream("plot.png") << "the user's earlier image";
    fs::permissions("plot.png", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    std::vector<unsigned char> noise(300 * 200 * 3);
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<unsigned char>((i * 7919U) >> 3);
    {
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = 1000;
        auto* old_handler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        const int status = CWRITEPNG(300, 200, 3, noise, glgksTextToCodes("plot.png"));
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, old_handler);
        EXPECT_EQ(status, 1);
    }
    EXPECT_EQ(console.text().rfind(" GLGKS ERROR : PNG file plot.png not written: ", 0), 0U) << console.text();
    EXPECT_EQ(text("plot.png"), "the user's earlier image");
    EXPECT_EQ(files(), (std::vector<std::string>{"empty", "plot.png"}));

    EXPECT_EQ(CWRITEPNG(300, 200, 3, noise, glgksTextToCodes("plot.png")), 0);
    EXPECT_EQ(text("plot.png").substr(1, 3), "PNG");
    EXPECT_EQ(fs::status("plot.png").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_directory("images");
    std::ofstream("images/kept.png") << "x";
    fs::create_symlink("images/kept.png", "link.png");
    EXPECT_EQ(CWRITEPNG(300, 200, 3, noise, glgksTextToCodes("link.png")), 0);
    EXPECT_TRUE(fs::is_symlink("link.png"));
    EXPECT_EQ(text("images/kept.png").substr(1, 3), "PNG");
    EXPECT_EQ(files(), (std::vector<std::string>{"empty", "images", "link.png", "plot.png"}));
}

TEST_F(Dumps, PendingNamesChooseTheFormat) {
    glgksDumpNameEntry("plot.PNG");
    EXPECT_TRUE(window_state().dump_pending);
    EXPECT_TRUE(GKSDUMP(2));
    EXPECT_EQ(console.text(), "DumpWindow - Writing PNG file plot.PNG\n");
    console.clear();
    glgksDumpNameEntry("plot.jpg");
    EXPECT_FALSE(GKSDUMP(2));
    EXPECT_EQ(console.text(), "DumpWindow - ppm2gif gl.png plot.jpg\n"
                              " GLGKS ERROR : ppm2gif could not be run (not found?) - plot.jpg not written\n");
    glgksDumpNameEntry("on");
    EXPECT_TRUE(window_state().dump_only);
    EXPECT_TRUE(dump_state().pending_name.empty());
    glgksDumpNameEntry("onward");
    EXPECT_EQ(dump_state().pending_name, "onward");
    glgksDumpNameEntry("OFF");
    EXPECT_FALSE(window_state().dump_only);
}

TEST_F(Dumps, RowsAreStoredTopFirst) {
    ASSERT_TRUE(GKSDUMP(5));
    std::ifstream in("gl.png", std::ios::binary);
    std::string head(8, '\0');
    in.read(head.data(), 8);
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
    const zeview::testing::RunResult r = zeview::testing::run_program(
        ZEVIEW_PYTHON, {"-c", "from PIL import Image\nim = Image.open('gl.png')\nprint(im.size, im.getpixel((0, 0)), im.getpixel((0, 1)))"},
        "", dir_.string(), {});
    EXPECT_EQ(r.out, "(4, 2) (0, 0, 255) (255, 0, 0)\n") << r.err;
}

TEST_F(Dumps, NoMoreNumbers) {
    for (int k = 1; k <= 9999; ++k) touch(core::fmt("('dump',i4.4,'.gif')", k).c_str());
    EXPECT_FALSE(GKSDUMP(2));
    EXPECT_EQ(console.text(), " GKSDUMP failed - no more .gif files\n");
}

TEST_F(Dumps, DumpOnlyIdleDumpsTheThirdTimeAndLeavesThePlot) {
    window_state().window_id = 1;
    window_state().visible = true;
    window_state().first_display = true;
    window_state().init_done = true;
    window_state().dump_only = true;
    window_state().shown = true;
    glGKSDisplayCallback();
    EXPECT_TRUE(window_state().idle_running);
    glGKSIdleCallback();
    glGKSIdleCallback();
    EXPECT_FALSE(fs::exists("dump0001.gif"));
    EXPECT_EQ(log, (std::vector<std::string>{"render "}));
    glGKSIdleCallback();
    EXPECT_FALSE(window_state().idle_running);
    EXPECT_EQ(log.back(), "key 113 0.00 0.00");
    EXPECT_NE(console.text().find("DumpWindow - ppm2gif gl.png dump0001.gif\n"), std::string::npos);
}

// The width and height of a PNG file, from its header.
std::pair<int, int> png_size(const char* name) {
    std::ifstream in(name, std::ios::binary);
    std::array<unsigned char, 24> h{};
    in.read(reinterpret_cast<char*>(h.data()), h.size());
    const auto be32 = [&](std::size_t i) { return (h[i] << 24) | (h[i + 1] << 16) | (h[i + 2] << 8) | h[i + 3]; };
    return {be32(16), be32(20)};
}

// One plot as the modules draw one: the workstation opened over the whole window and its
// outline drawn in normalised device coordinates, then the frame finished.
void outline_frame() {
    int wk = 0, con = 0, type = 0, error = 0, units = 0, ix = 0, iy = 0;
    float dx = 0.0F, dy = 0.0F;
    glgksOpen(2, wk, con, type);
    GQDSP(wk, error, units, dx, dy, ix, iy);
    const float a = dy / dx;
    GSWKWN(wk, 0.0F, 1.0F, 0.0F, a);
    GSELNT(0);
    const std::array<float, 5> x{0.0F, 1.0F, 1.0F, 0.0F, 0.0F}, y{0.0F, 0.0F, a, a, 0.0F};
    GPL(5, x, y);
    GUWK(wk, 0);
}

// A script that asks for another window size between dumped plots, the window made at the
// first size and hidden between plots: the projection is set for the new size before the
// plot is drawn in that same display, every frame is read back at the size it was drawn
// at, and the image has it. The window system's answer (freeglut's reshape) arrives after
// that first frame; when it answers with a larger size, the later frames and the image take
// that one; with a smaller one (a window manager's choice), the later frames are drawn off
// the screen at the size asked, and the image has the size asked.
TEST_F(Dumps, WindowSizeChangedBetweenDumpedPlots) {
    struct Step {
        const char* image;
        int w, h;          // asked
        int answer_w, answer_h;  // the window system's reshape; 0: none before the dump
    };
    const Step steps[] = {
        {"shrunk.png", 500, 400, 500, 400},   {"shrunk_again.png", 300, 200, 300, 200},
        {"grown.png", 640, 480, 640, 480},    {"unanswered.png", 1000, 500, 0, 0},
        {"other.png", 700, 500, 600, 450},    {"same.png", 600, 450, 600, 450},
        {"wider.png", 500, 300, 640, 300},
    };
    const Step* step = nullptr;
    GraphicsCallouts c;
    c.render = [&](bool) {
        if (!window_state().shown) {  // the script, run while the window is hidden
            glResizeWindow(step->w, step->h);
            glgksDumpNameEntry(step->image);
            glgksShowWindow();
        }
        outline_frame();
    };
    c.keyboard = [](int key, float, float) {
        if (key != 'q') return;
        glgksHideWindow();
        glgksPostRedisplay();
    };
    install_callouts(std::move(c));
    glgksSetSize(800, 600);
    gksTopEntry("zeview");
    glGKSVisbilityCallback(1);
    glGKSDisplayCallback();  // the first display hides the window
    ASSERT_FALSE(window_state().shown);
    const auto size = [](int w, int h) { return std::to_string(w) + " " + std::to_string(h); };
    std::vector<std::string> before;  // the first plot's display runs the user-init instead
    for (const Step& s : steps) {
        SCOPED_TRACE(s.image);
        step = &s;
        rec.lines.clear();
        glGKSDisplayCallback();
        // Idle calls before the toolkit has the window on screen again (its visibility
        // report still the one from before the window was hidden) do not count.
        for (int k = 0; k < 3; ++k) glGKSIdleCallback();
        EXPECT_EQ(window_state().idle_counter, 0);
        EXPECT_FALSE(fs::exists(s.image));
        if (s.answer_w > 0) glGKSReshapeCallback(s.answer_w, s.answer_h);
        for (int k = 0; k < 3; ++k) {
            glGKSDisplayCallback();
            glGKSIdleCallback();  // the third dumps and leaves the plot
        }
        EXPECT_FALSE(window_state().shown);

        const std::string asked = size(s.w, s.h);
        const bool answered = s.answer_w > 0;
        const bool smaller = answered && (s.answer_w < s.w || s.answer_h < s.h);
        const int fw = answered && !smaller ? s.answer_w : s.w, fh = answered && !smaller ? s.answer_h : s.h;
        const std::string final_size = size(fw, fh);
        std::vector<std::string> want = before;
        for (const char* l : {"reshape ", "projection "}) want.push_back(l + asked);
        want.insert(want.end(), {"draw", "read_pixels " + asked + " back"});
        if (answered) want.push_back("projection " + size(s.answer_w, s.answer_h));
        if (smaller) want.insert(want.end(), {"offscreen " + asked, "projection " + asked});
        for (int k = 0; k < 3; ++k) {
            want.emplace_back("draw");
            want.push_back("read_pixels " + final_size + " back");
        }
        std::vector<std::string> got;
        std::string outline;
        for (const std::string& l : rec.lines) {
            if (l.rfind("line_strip", 0) == 0) {
                got.emplace_back("draw");
                outline = l;
            } else if (l.rfind("projection", 0) == 0 || l.rfind("reshape", 0) == 0 || l.rfind("read_pixels", 0) == 0 ||
                       l.rfind("offscreen", 0) == 0) {
                got.push_back(l);
            }
        }
        EXPECT_EQ(got, want);
        EXPECT_TRUE(near_pixels(outline, "line_strip", {{0, fh}, {fw, fh}, {fw, 0}, {0, 0}, {0, fh}}));
        EXPECT_EQ(png_size(s.image), std::make_pair(fw, fh));
        EXPECT_EQ(window_state().width, fw);
        EXPECT_EQ(window_state().height, fh);
        // The display after the plot draws the window again, at its own size.
        before = {"projection " + final_size};
        if (smaller) before = {"offscreen 0 0", "projection " + size(s.answer_w, s.answer_h), "projection " + size(s.answer_w, s.answer_h)};
    }
}

// A script's plot dumped at a size asked on a 1280 x 1024 screen, the window made at 800 x 600
// and hidden before: the plot is drawn and read back at the size asked, off the screen where
// the window cannot have it, and the display after the plot draws the window again.
class LargeImages : public Dumps {
protected:
    struct Plot {
        std::vector<std::string> lines;  // frames, projections, resizes, frames off the screen
        std::string outline;             // the last plot outline drawn
        int width = 0, height = 0;       // the window size the plot was drawn at (GQDSP)
        bool written = false;
    };

    void SetUp() override {
        Dumps::SetUp();
        rec.screen_width = 1280;
        rec.screen_height = 1024;
    }

    // The script of one plot: `WINDOW_SIZE w h`, then the plot into `image` (a blank image:
    // an interactive plot, left with q).
    Plot plot(int w, int h, const std::string& image) {
        GraphicsCallouts c;
        Plot p;
        c.render = [&](bool) {
            if (!window_state().shown) {
                glResizeWindow(w, h);
                if (!image.empty()) glgksDumpNameEntry(image);
                glgksShowWindow();
            }
            outline_frame();
            p.width = window_state().width;
            p.height = window_state().height;
        };
        c.keyboard = [](int key, float, float) {
            if (key != 'q') return;
            glgksHideWindow();
            glgksPostRedisplay();
        };
        install_callouts(std::move(c));
        if (window_state().window_id == 0) {
            glgksSetSize(800, 600);
            gksTopEntry("zeview");
            glGKSVisbilityCallback(1);
            glGKSDisplayCallback();  // the first display hides the window
        }
        rec.lines.clear();
        glGKSDisplayCallback();
        if (image.empty()) {
            glGKSKeyboardCallback('q', 0, 0);
        } else {
            for (int k = 0; k < 3; ++k) glGKSIdleCallback();  // the window not yet on screen
            const int fw = std::min(w, 1280), fh = std::min(h, 1024);
            glGKSReshapeCallback(fw, fh);  // as X gives it
            for (int k = 0; k < 3; ++k) {
                glGKSDisplayCallback();
                glGKSIdleCallback();  // the third dumps and leaves the plot
            }
            p.written = fs::exists(image);
        }
        for (const std::string& l : rec.lines) {
            if (l.rfind("line_strip", 0) == 0) {
                p.lines.emplace_back("draw");
                p.outline = l;
            } else if (l.rfind("projection", 0) == 0 || l.rfind("reshape", 0) == 0 || l.rfind("read_pixels", 0) == 0 ||
                       l.rfind("offscreen", 0) == 0) {
                p.lines.push_back(l);
            }
        }
        install_callouts({});
        return p;
    }
};

TEST_F(LargeImages, DrawnOffTheScreenAtTheSizeAsked) {
    struct Case {
        int w, h;
        bool off;  // past the screen
    };
    const Case cases[] = {{1600, 1200, true}, {2000, 800, true}, {1280, 1024, false}, {1200, 1100, true}};
    for (const Case& c : cases) {
        const std::string image = std::to_string(c.w) + "x" + std::to_string(c.h) + ".png";
        SCOPED_TRACE(image);
        const std::string asked = std::to_string(c.w) + " " + std::to_string(c.h);
        const std::string window = std::to_string(std::min(c.w, 1280)) + " " + std::to_string(std::min(c.h, 1024));
        const Plot p = plot(c.w, c.h, image);
        ASSERT_TRUE(p.written) << console.text();
        // The window is held to the screen; the plot is drawn at the size asked from its
        // first frame, and the window's own size reported later changes nothing.
        const auto it = std::find(p.lines.begin(), p.lines.end(), "reshape " + window);
        ASSERT_NE(it, p.lines.end());
        std::vector<std::string> want{"reshape " + window};
        if (c.off) want.insert(want.end(), {"projection " + window, "offscreen " + asked});
        want.push_back("projection " + asked);
        for (int k = 0; k < 4; ++k) {
            want.insert(want.end(), {"draw", "read_pixels " + asked + " back"});
            if (k == 0 && !c.off) want.push_back("projection " + window);  // the window system's answer
        }
        EXPECT_EQ(std::vector<std::string>(it, p.lines.end()), want);
        EXPECT_EQ(p.width, c.w);
        EXPECT_EQ(p.height, c.h);
        EXPECT_TRUE(near_pixels(p.outline, "line_strip", {{0, c.h}, {c.w, c.h}, {c.w, 0}, {0, 0}, {0, c.h}}));
        EXPECT_EQ(png_size(image.c_str()), std::make_pair(c.w, c.h));
        EXPECT_EQ(console.text(), "DumpWindow - Writing PNG file " + image + "\n");
        console.clear();
    }
    // The plot after them is interactive: drawn in the window at its own size.
    const Plot after = plot(1600, 1200, "");
    EXPECT_EQ(after.lines.front(), "offscreen 0 0");
    EXPECT_EQ(std::count(after.lines.begin(), after.lines.end(), "offscreen 0 0"), 1);
    EXPECT_EQ(after.width, 1280);
    EXPECT_EQ(after.height, 1024);
    EXPECT_TRUE(near_pixels(after.outline, "line_strip", {{0, 1024}, {1280, 1024}, {1280, 0}, {0, 0}, {0, 1024}}));
}

// An interactive window is never drawn off the screen: a plot larger than the screen is drawn
// in the window the screen allows, and the image its dump key writes is of that window.
TEST_F(LargeImages, InteractiveWindowStaysOnTheScreen) {
    const Plot p = plot(1600, 1200, "");
    EXPECT_EQ(std::count_if(p.lines.begin(), p.lines.end(), [](const std::string& l) { return l.rfind("offscreen", 0) == 0; }), 0);
    EXPECT_EQ(p.width, 1280);
    EXPECT_EQ(p.height, 1024);
    EXPECT_TRUE(GKSDUMP(5));
    EXPECT_EQ(png_size("gl.png"), std::make_pair(1280, 1024));
}

// Where no frame of the size asked can be had (past the GL's limit, or none made), the plot
// is drawn in the window and its image is refused with the largest size that can be written;
// the failure reaches the script (a batch run ends with code 2), and the next plot that fits
// is written.
TEST_F(LargeImages, ImagePastWhatTheGlDrawsIsRefused) {
    struct Case {
        int max_w, max_h;
        bool frames_ok;
        const char* message;
    };
    const Case cases[] = {
        {1500, 1500, true, " GLGKS ERROR : big.png not written: 1600 x 1200 pixels asked, the largest image here is 1500 x 1500\n"},
        {16384, 16384, false, " GLGKS ERROR : big.png not written: 1600 x 1200 pixels asked, the largest image here is 1280 x 1024\n"},
        {0, 0, true, " GLGKS ERROR : big.png not written: 1600 x 1200 pixels asked, the largest image here is 1280 x 1024\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        rec.max_frame_width = c.max_w;
        rec.max_frame_height = c.max_h;
        rec.frames_ok = c.frames_ok;
        const long failures = core::failures_noted();
        const Plot p = plot(1600, 1200, "big.png");
        EXPECT_FALSE(p.written);
        EXPECT_EQ(console.text(), c.message);
        EXPECT_EQ(core::failures_noted(), failures + 1);
        // Tried once at most, then the window: every frame is of the window's size.
        EXPECT_LE(std::count(p.lines.begin(), p.lines.end(), "offscreen 1600 1200"), c.frames_ok ? 0 : 1);
        EXPECT_EQ(p.width, 1280);
        console.clear();
        const Plot next = plot(1000, 800, "next.png");
        EXPECT_TRUE(next.written);
        EXPECT_EQ(png_size("next.png"), std::make_pair(1000, 800));
        console.clear();
    }
}

TEST_F(Events, WindowClosedByTheWindowManagerLeavesThePlot) {
    rec.events.push_back([] { glGKSVisbilityCallback(1); });
    rec.events.push_back([] { glGKSDisplayCallback(); });
    rec.events.push_back([] {
        glgksShowWindow();
        glGKSCloseCallback();
    });
    gksTopEntry("zeview");
    EXPECT_NE(console.text().find(" GLGKS - plot window closed; the plot is left\n"), std::string::npos);
    EXPECT_EQ(window_state().window_id, 2);  // a new window
    EXPECT_FALSE(window_state().shown);
    ASSERT_GE(log.size(), 3U);
    EXPECT_EQ(log[2], "key 113 0.00 0.00");
}

}  // namespace
}  // namespace zeview::graphics::testing
