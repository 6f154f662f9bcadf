// window_driver.cpp: a small application of the graphics layer for the window tests. It
// installs its own handlers, opens the real plot window and ends the run from inside the
// event loop as the program does.
//
//   window_driver scene FILE   draws the test scene and dumps it once into FILE
//   window_driver plots N      shows N plots one after the other, leaving each on q (the
//                              dump-only mode of GLDUMPONLY dumps every one)
//   window_driver close        shows a plot and closes the window as a window manager does
//   window_driver metrics      writes font_metrics.cpp from freeglut's answers
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "graphics/backend.hpp"
#include "graphics/callouts.hpp"
#include "graphics/graphics.hpp"
#include "scene.hpp"

namespace gx = zeview::graphics;

namespace {

const char* const kTitle = "zeview window test";

void end_run(int code) {
    gx::glgksCloseGraphics();
    zeview::core::flush_all();
    std::exit(code);
}

// --- the test scene -------------------------------------------------------------------------

void draw_scene() {
    using namespace zeview::testing::scene;
    gx::GOPWK(1, 1, 1);
    gx::GACWK(1);
    gx::GSWKWN(1, 0.0F, 1.0F, 0.0F, kNdcTop);
    gx::GCLRWK(1, 1);
    gx::GSCR(1, 2, 1.0F, 0.0F, 0.0F);
    gx::GSCR(1, 3, 0.0F, 1.0F, 0.0F);
    gx::GSCR(1, 4, 0.0F, 0.0F, 1.0F);

    // The green fill, clipped to the window of transformation 2.
    gx::GSWN(2, kFillWindow[0], kFillWindow[1], kFillWindow[2], kFillWindow[3]);
    gx::GSVP(2, kFillViewport[0], kFillViewport[1], kFillViewport[2], kFillViewport[3]);
    gx::GSELNT(2);
    gx::GSFACI(3);
    gx::GFA(static_cast<int>(kFillX.size()), kFillX, kFillY);

    // The red line, clipped to the window of transformation 3.
    gx::GSWN(3, kLineWindow[0], kLineWindow[1], kLineWindow[2], kLineWindow[3]);
    gx::GSVP(3, kLineViewport[0], kLineViewport[1], kLineViewport[2], kLineViewport[3]);
    gx::GSELNT(3);
    gx::GSPLCI(2);
    gx::GPL(2, kLineX, kLineY);

    // The blue figure in the upper-left quadrant: a filled square marker and a diamond.
    gx::GSWN(4, 0.0F, 1.0F, 0.0F, 1.0F);
    gx::GSVP(4, kFigureViewport[0], kFigureViewport[1], kFigureViewport[2], kFigureViewport[3]);
    gx::GSELNT(4);
    gx::GSPMCI(4);
    gx::GSMK(18);
    gx::GSMKSC(40.0F);
    const std::array<float, 1> mx{0.5F}, my{0.5F};
    gx::GPM(1, mx, my);
    gx::GSMK(5);
    gx::GSMKSC(90.0F);
    gx::GPM(1, mx, my);

    // A caption in the foreground colour, in the lower-left quadrant.
    gx::GSELNT(1);
    gx::GSWN(1, 0.0F, 640.0F, 0.0F, 480.0F);
    gx::GSVP(1, 0.0F, 1.0F, 0.0F, kNdcTop);
    gx::GSTXCI(1);
    gx::GSCHH(14.0F);
    gx::GTX(20.0F, 40.0F, 17, gx::glgksTextToCodes("zeview plot test"));
    gx::GUWK(1, 0);
}

// --- a plot sequence: each q leaves the plot, the next display shows the next one -----------

struct Sequence {
    int plots = 1;
    int shown = 0;    // plots shown so far
    bool in_plot = false;
};
Sequence seq;

void sequence_render(bool) {
    if (!seq.in_plot) {
        if (seq.shown == seq.plots) end_run(0);
        ++seq.shown;
        seq.in_plot = true;
        zeview::core::write(6, "(a,i0)", " plot ", seq.shown);
    }
    gx::glgksShowWindow();
    gx::GOPWK(1, 1, 1);
    gx::GACWK(1);
    gx::GCLRWK(1, 1);
    gx::GSCR(1, 2 + seq.shown % 2, seq.shown % 2 == 0 ? 1.0F : 0.0F, seq.shown % 2 == 1 ? 1.0F : 0.0F, 0.0F);
    gx::GSFACI(2 + seq.shown % 2);
    const std::array<float, 4> x{0.1F, 0.2F * static_cast<float>(seq.shown), 0.2F * static_cast<float>(seq.shown), 0.1F};
    const std::array<float, 4> y{0.1F, 0.1F, 0.6F, 0.6F};
    gx::GFA(4, x, y);
    gx::GUWK(1, 0);
}

void sequence_keyboard(int key, float, float) {
    if (key != 'q') return;
    zeview::core::write_line(6, " q");
    seq.in_plot = false;
    gx::glgksHideWindow();
    gx::glgksPostRedisplay();
}

// --- closing the window as a window manager does ---------------------------------------------

Window find_window(Display* d, Window w, const char* title) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) != 0 && name != nullptr) {
        const bool match = std::string(name) == title;
        XFree(name);
        if (match) return w;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned n = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &n) == 0) return 0;
    Window found = 0;
    for (unsigned i = 0; i < n && found == 0; ++i) found = find_window(d, children[i], title);
    if (children != nullptr) XFree(children);
    return found;
}

bool send_delete(const char* title) {
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) return false;
    const Window w = find_window(d, DefaultRootWindow(d), title);
    bool sent = false;
    if (w != 0) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        sent = XSendEvent(d, w, False, NoEventMask, &e) != 0;
        XFlush(d);
    }
    XCloseDisplay(d);
    return sent;
}

int idle_steps = 0;
bool close_sent = false;

void close_idle(bool& redisplay) {
    redisplay = false;
    if (close_sent || ++idle_steps < 3) return;
    close_sent = send_delete(kTitle);
    if (!close_sent) {
        zeview::core::write_line(6, " driver: window not found");
        end_run(2);
    }
}

void close_render(bool redraw) {
    sequence_render(redraw);
    gx::glgksStartIdle();
}

// --- the font tables ------------------------------------------------------------------------

void write_table(std::FILE* f, const char* name, const std::array<int, 256>& w) {
    std::fprintf(f, "constexpr std::array<int, 256> %s{", name);
    for (int c = 0; c < 256; ++c) std::fprintf(f, "%s%d,", c % 16 == 0 ? "\n    " : " ", w[c]);
    std::fprintf(f, "\n};\n\n");
}

int write_metrics() {
    gx::Backend& b = gx::backend();
    if (!b.display_reachable()) return 2;
    b.init();
    b.display_mode(true);
    b.create_window("metrics", 0, 0, 64, 64);
    std::array<int, 256> stroke{};
    for (int c = 0; c < 256; ++c) stroke[c] = b.stroke_width(c);
    std::FILE* f = stdout;
    std::fprintf(f,
                 "// font_metrics.cpp: the widths of the GLUT fonts for character codes 0..255, as freeglut\n"
                 "// answers them, for the recording back end. Written by the window test driver\n"
                 "// (tests/graphics/driver, mode \"metrics\"); a window test compares it with freeglut.\n"
                 "#include \"graphics/backend.hpp\"\n\n"
                 "namespace zeview::graphics {\n"
                 "namespace {\n\n");
    write_table(f, "kStrokeRoman", stroke);
    const char* const names[] = {"kHelvetica10", "kHelvetica12", "kFixed8x13", "kFixed9x15", "kHelvetica18", "kTimesRoman24"};
    for (int k = 0; k < gx::kBitmapFonts; ++k) {
        std::array<int, 256> w{};
        for (int c = 0; c < 256; ++c) w[c] = b.bitmap_width(static_cast<gx::BitmapFont>(k), c);
        write_table(f, names[k], w);
    }
    std::fprintf(f,
                 "constexpr std::array<const std::array<int, 256>*, kBitmapFonts> kBitmap{\n"
                 "    &kHelvetica10, &kHelvetica12, &kFixed8x13, &kFixed9x15, &kHelvetica18, &kTimesRoman24};\n"
                 "constexpr std::array<std::string_view, kBitmapFonts> kNames{\n"
                 "    \"helvetica10\", \"helvetica12\", \"fixed8x13\", \"fixed9x15\", \"helvetica18\", \"timesroman24\"};\n\n"
                 "}  // namespace\n\n"
                 "const std::array<int, 256>& stroke_roman_widths() { return kStrokeRoman; }\n\n"
                 "const std::array<int, 256>& bitmap_font_widths(BitmapFont f) {\n"
                 "    return *kBitmap[static_cast<std::size_t>(f)];\n"
                 "}\n\n"
                 "std::string_view bitmap_font_name(BitmapFont f) { return kNames[static_cast<std::size_t>(f)]; }\n\n"
                 "}  // namespace zeview::graphics\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "metrics") return write_metrics();
    gx::GraphicsCallouts c;
    c.unavailable = [] {
        zeview::core::write_line(6, " driver: graphics unavailable");
        end_run(3);
    };
    if (mode == "scene" && argc > 2) {
        const std::string file = argv[2];
        c.render = [file](bool) {
            static bool requested = false;
            gx::glgksShowWindow();
            draw_scene();
            if (!requested) gx::glgksDumpNameEntry(file);
            requested = true;
        };
        c.keyboard = [](int key, float, float) {
            if (key == 'q') end_run(0);
        };
    } else if (mode == "plots" && argc > 2) {
        seq.plots = std::atoi(argv[2]);
        c.render = sequence_render;
        c.keyboard = sequence_keyboard;
    } else if (mode == "close") {
        c.render = close_render;
        c.keyboard = sequence_keyboard;
        c.idle = close_idle;
        seq.plots = 1;
    } else {
        std::fprintf(stderr, "usage: window_driver scene FILE | plots N | close | metrics\n");
        return 2;
    }
    gx::install_callouts(std::move(c));
    gx::gksTopEntry(kTitle);
    zeview::core::write_line(6, " driver: the event loop returned");
    end_run(4);
}
