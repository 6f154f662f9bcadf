// window_driver.cpp: a small application of the graphics layer for the window tests. It
// installs its own handlers, opens the real plot window and ends the run from inside the
// event loop as the program does.
//
//   window_driver scene FILE   draws the test scene and dumps it once into FILE
//   window_driver plots N      shows N plots one after the other, leaving each on q (the
//                              dump-only mode of GLDUMPONLY dumps every one)
//   window_driver close        shows a plot and closes the window as a window manager does
//   window_driver stop         shows a plot and stops the run in the next display, which
//                              freeglut makes: the run ends with code 5
//   window_driver metrics      writes font_metrics.cpp from freeglut's answers
//   window_driver menu         opens a menu beside the plot, prints both windows' places as
//                              the X server has them, types into its field and clicks "Close"
//   window_driver menuclose    opens a menu and closes its window as a window manager does
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "graphics/backend.hpp"
#include "graphics/callouts.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/graphics.hpp"
#include "graphics/menu.hpp"
#include "scene.hpp"

namespace gx = zeview::graphics;

namespace {

const char* const kTitle = "zeview window test";

// As the program ends its run: the graphics closed, then the stop, which main turns into
// the exit code.
[[noreturn]] void end_run(int code) {
    gx::glgksCloseGraphics();
    zeview::core::flush_all();
    throw zeview::core::RunStop(code);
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

// --- a stop inside a display of the toolkit --------------------------------------------------

int stop_displays = 0;

// The first display runs hidden, from the event loop; the window is shown at its end, so
// the display it asks for is freeglut's own.
void stop_render(bool) {
    gx::glgksShowWindow();
    if (++stop_displays == 1) {
        gx::glgksPostRedisplay();
        return;
    }
    zeview::core::write_line(6, " driver: stop in a display");
    end_run(5);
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

// --- a menu window beside the plot -----------------------------------------------------------

const char* const kMenuTitle = "Test Menu";
int menu_id = 0;
int menu_row = 0;
int menu_phase = 0;
int menu_wait = 0;

void print_geometry(Display* d, const char* what, const char* title) {
    const Window w = find_window(d, DefaultRootWindow(d), title);
    XWindowAttributes a{};
    int x = 0, y = 0;
    Window child = 0;
    if (w == 0 || XGetWindowAttributes(d, w, &a) == 0 ||
        XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child) == 0) {
        zeview::core::write(6, "(a,a,a)", " driver: ", what, " window not found");
        return;
    }
    zeview::core::write(6, "(1x,a,' window at ',i0,1x,i0,' size ',i0,1x,i0)", what, x, y, a.width, a.height);
}

// A press and release of button 1, or a key, sent to the window of the title.
void send_to(const char* title, int type, unsigned code, int x, int y) {
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) return;
    const Window w = find_window(d, DefaultRootWindow(d), title);
    if (w != 0) {
        XEvent e{};
        if (type == ButtonPress || type == ButtonRelease) {
            e.xbutton.type = type;
            e.xbutton.window = w;
            e.xbutton.root = DefaultRootWindow(d);
            e.xbutton.button = code;
            e.xbutton.x = x;
            e.xbutton.y = y;
            e.xbutton.same_screen = True;
            if (type == ButtonRelease) e.xbutton.state = Button1Mask;
        } else {
            e.xkey.type = type;
            e.xkey.window = w;
            e.xkey.root = DefaultRootWindow(d);
            e.xkey.keycode = XKeysymToKeycode(d, code);
            e.xkey.x = x;
            e.xkey.y = y;
            e.xkey.same_screen = True;
        }
        XSendEvent(d, w, True, type == ButtonPress ? ButtonPressMask : type == ButtonRelease ? ButtonReleaseMask : KeyPressMask, &e);
        XFlush(d);
    }
    XCloseDisplay(d);
}

void click_zone(int z) {
    const gx::MenuSlot& s = gx::menu_records().slot[1];
    const std::array<int, 4>& r = s.zone_rect[static_cast<std::size_t>(z)];
    const int x = (r[0] + r[2]) / 2, y = s.height - (r[1] + r[3]) / 2;
    send_to(kMenuTitle, ButtonPress, Button1, x, y);
    send_to(kMenuTitle, ButtonRelease, Button1, x, y);
}

void menu_render(bool) {
    gx::glgksShowWindow();
    gx::GOPWK(1, 1, 1);
    gx::GACWK(1);
    gx::GCLRWK(1, 1);
    gx::GUWK(1, 0);
    if (menu_id != 0) return;
    menu_id = gx::gksMenuInitEntry(kMenuTitle);
    gx::gksMenuTextEntry("first line");
    gx::gksMenuTextEntry("second line");
    gx::gksMenuTextEntry("third line");
    menu_row = gx::gksMenuButtonRowEntry(0, 2);
    gx::gksMenuAddItemEntry(0, "Name:", 0);
    gx::gksMenuAddItemEntry(5, "", 5);
    gx::gksMenuSetAttributeEntry(0, 4);
    gx::gksMenuStartEntry();
    gx::glgksStartIdle();
}

void menu_input(int id, int element, int item, std::span<const int> value, float) {
    std::string text;
    if (element == menu_row) {
        for (int k = 1; k <= value[0]; ++k) text.push_back(static_cast<char>(value[static_cast<std::size_t>(k)]));
    }
    zeview::core::write(6, "(a,i0,1x,i0,1x,i0,1x,a)", " menu report ", id, element, item, "'" + text + "'");
}

// One step every few idle calls, so that each step's events have been handled.
void menu_idle(bool& redisplay) {
    redisplay = false;
    const gx::MenuSlot& s = gx::menu_records().slot[1];
    if ((menu_phase < 4 && s.status != 3) || ++menu_wait < 5) return;
    menu_wait = 0;
    switch (menu_phase++) {
    case 0: {
        Display* d = XOpenDisplay(nullptr);
        print_geometry(d, "plot", kTitle);
        print_geometry(d, "menu", kMenuTitle);
        zeview::core::write(6, "(a,i0,1x,i0)", " screen ", DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d)));
        XCloseDisplay(d);
        click_zone(s.ezone1[static_cast<std::size_t>(menu_row)]);
        break;
    }
    case 1:
        for (const char* k = "abcdefg"; *k != '\0'; ++k) send_to(kMenuTitle, KeyPress, static_cast<unsigned>(*k), 1, 1);
        break;
    case 2:
        zeview::core::write(6, "(a,i0)", " typed ", gx::menu_typein().ti_len);
        send_to(kMenuTitle, KeyPress, XK_Return, 1, 1);
        break;
    case 3: click_zone(s.titlezone + 2); break;
    default:
        zeview::core::write(6, "(a,i0)", " menu open ", gx::gksMenuIsOpen(menu_id));
        end_run(0);
    }
}

void menuclose_idle(bool& redisplay) {
    redisplay = false;
    const gx::MenuSlot& s = gx::menu_records().slot[1];
    if (menu_phase == 0 && (s.status != 3 || ++menu_wait < 5)) return;
    if (menu_phase == 0) {
        menu_phase = 1;
        menu_wait = 0;
        if (!send_delete(kMenuTitle)) {
            zeview::core::write_line(6, " driver: menu window not found");
            end_run(2);
        }
        return;
    }
    if (++menu_wait < 10) return;
    zeview::core::write(6, "(a,i0,a,i0)", " menu open ", gx::gksMenuIsOpen(menu_id), " plot window ",
                        gx::window_state().window_id > 0 ? 1 : 0);
    end_run(0);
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
    } else if (mode == "stop") {
        c.render = stop_render;
    } else if (mode == "close") {
        c.render = close_render;
        c.keyboard = sequence_keyboard;
        c.idle = close_idle;
        seq.plots = 1;
    } else if (mode == "menu" || mode == "menuclose") {
        c.render = menu_render;
        c.menu_input = menu_input;
        c.keyboard = [](int key, float, float) { zeview::core::write(6, "(a,i0)", " plot key ", key); };
        if (mode == "menu") {
            c.idle = menu_idle;
        } else {
            c.idle = menuclose_idle;
        }
    } else {
        std::fprintf(stderr, "usage: window_driver scene FILE | plots N | close | stop | metrics | menu | menuclose\n");
        return 2;
    }
    gx::install_callouts(std::move(c));
    try {
        gx::gksTopEntry(kTitle);
        zeview::core::write_line(6, " driver: the event loop returned");
        end_run(4);
    } catch (const zeview::core::RunStop& stop) {
        return stop.code();
    }
}
