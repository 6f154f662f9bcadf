// window.cpp: gksTop and the plot window: the start sequence, the environment variables
// GLDUMPONLY, GLREVERSE, GLBITFONT and GLWINDOWSIZE, creation with its display mode and
// pixel projection, the event loop, the window services of the application, and where the
// frames are drawn: the window, or off the screen for an image larger than the window.
#include <algorithm>
#include <cstdlib>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"
#include "graphics/backend.hpp"
#include "graphics/callouts.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/menu.hpp"
#include "graphics/messages.hpp"

namespace zeview::graphics {
namespace {

// The variable as a blank-padded field of `length` characters (blank when unset).
std::string env_field(const char* name, std::size_t length) {
    const char* v = std::getenv(name);
    std::string s = v == nullptr ? std::string() : std::string(v);
    s.resize(length, ' ');
    return s;
}

// A switch variable: unset (first 8 characters blank) gives `unset`; "OFF"/"off",
// "FALSE"/"false" and "NO"/"no" at the start switch off; any other value on.
bool env_switch(const char* name, bool unset) {
    const std::string v = env_field(name, 80);
    if (v.find_first_not_of(' ') >= 8) return unset;
    const std::string_view s = v;
    for (std::string_view off : {"OFF", "off", "FALSE", "false", "NO", "no"}) {
        if (s.substr(0, off.size()) == off) return false;
    }
    return true;
}

// GLWINDOWSIZE as width, a lower-case x and height; a value without x is ignored.
void read_window_size() {
    const std::string v = env_field("GLWINDOWSIZE", 80);
    const std::size_t x = v.find('x');
    if (x == std::string::npos) return;
    int w = 0;
    int h = 0;
    const bool read = core::read_text(v.substr(0, x), w) == core::IO_OK && core::read_text(v.substr(x + 1), h) == core::IO_OK;
    if (!read || w <= 0 || h <= 0) {
        core::write(6, msg::ERR_WINDOW_SIZE);
        return;
    }
    GksWindowState& ws = window_state();
    ws.width = ws.asked_width = w;
    ws.height = ws.asked_height = h;
}

// A window is never larger than the screen, which X and the read-back of the window could
// not hold (an image larger than the screen is drawn off it); an unknown screen size leaves
// the size as asked.
void fit_to_screen(int& width, int& height) {
    int sw = 0, sh = 0;
    backend().screen_size(sw, sh);
    if (sw > 0) width = std::clamp(width, 1, sw);
    if (sh > 0) height = std::clamp(height, 1, sh);
}

// Runs `act` with the plot window current, then makes the previous window current again.
template <class F>
void on_plot_window(F act) {
    Backend& b = backend();
    const int id = window_state().window_id;
    const int previous = b.current_window();
    if (previous != id) b.set_window(id);
    act(b);
    if (previous != id && previous > 0) b.set_window(previous);
}

// Where the frames go: in the dump modes, when the window is smaller than the size asked, a
// frame of that size off the screen; else the window at its own size. Sets the size drawn
// and its projection when that changes. Runs with the plot window current.
void choose_frame(Backend& b) {
    GksWindowState& ws = window_state();
    const bool want = (ws.dump_only || ws.dump_pending) && !ws.offscreen_failed &&
                      (ws.asked_width > ws.window_width || ws.asked_height > ws.window_height);
    if (want == ws.offscreen && (!want || (ws.width == ws.asked_width && ws.height == ws.asked_height))) return;
    if (want) {
        int most_w = 0, most_h = 0;
        b.max_frame_size(most_w, most_h);
        const bool fits = ws.asked_width <= most_w && ws.asked_height <= most_h;
        ws.offscreen = fits && b.offscreen(ws.asked_width, ws.asked_height);
        ws.offscreen_failed = !ws.offscreen;
    } else {
        ws.offscreen = false;
    }
    if (!ws.offscreen) b.offscreen(0, 0);
    ws.width = ws.offscreen ? ws.asked_width : ws.window_width;
    ws.height = ws.offscreen ? ws.asked_height : ws.window_height;
    ws.redraw = true;
    b.pixel_projection(ws.width, ws.height);
}

void give_up_window() {
    core::write(6, msg::ERR_WINDOW_INIT);
    glgksGraphicsFailure();
}

}  // namespace

void glgksReadEnvironment() {
    GksWindowState& ws = window_state();
    ws.reverse = env_switch("GLREVERSE", false);
    ws.bitmap_font = env_switch("GLBITFONT", true);
    if (!ws.size_set) read_window_size();
}

bool glgksDisplayAvailable() { return backend().display_reachable(); }

bool glgksInitWindow(std::string_view title) {
    GksWindowState& ws = window_state();
    Backend& b = backend();
    glgksReadEnvironment();
    if (ws.double_buffer && !b.display_mode(true)) ws.double_buffer = false;
    if (!ws.double_buffer && !b.display_mode(false)) {
        core::write_line(6, " GLGKS - DISPLAY mode not supported");
        return false;
    }
    // A new window has no frame off the screen yet; the first display makes one if needed.
    ws.offscreen = ws.offscreen_failed = false;
    ws.width = ws.asked_width;
    ws.height = ws.asked_height;
    fit_to_screen(ws.width, ws.height);
    ws.window_width = ws.width;
    ws.window_height = ws.height;
    ws.window_id = b.create_window(title.substr(0, static_cast<std::size_t>(core::LASTNB(title))), ws.x, ws.y,
                                   ws.width, ws.height);
    b.draw_buffer(ws.double_buffer);
    b.pixel_projection(ws.width, ws.height);
    rebuild_colour_table();
    gks_state().colour_warning = false;
    b.crosshair_cursor();
    return true;
}

void gksTop(std::span<const int> title) {
    GksWindowState& ws = window_state();
    ws.title = glgksCodesToText(title, 256);
    // No display: unavailable before the toolkit is touched, so it cannot end the run.
    if (!backend().display_reachable()) {
        give_up_window();
        return;
    }
    backend().init();
    const std::string dump = env_field("GLDUMPONLY", 10);
    if (dump[0] == 'T' || dump[0] == 't' || dump[0] == 'Y' || dump[0] == 'y') {
        ws.dump_only = true;
        dump_state().pending_name.clear();
    } else if (dump[0] == 'F' || dump[0] == 'f' || dump[0] == 'N' || dump[0] == 'n') {
        ws.dump_only = false;
    }
    if (!glgksInitWindow(ws.title)) {
        give_up_window();
        return;
    }
    backend().register_callbacks(!ws.dump_only);
    run_event_loop();
}

void gksTopEntry(std::string_view title) { gksTop(glgksTextToCodes(title)); }

void glgksLeaveEventLoop() { window_state().loop_running = false; }

void glgksCloseGraphics() {
    GksWindowState& ws = window_state();
    ws.loop_running = false;
    ws.window_id = 0;
    backend().shutdown();
}

void run_event_loop() {
    GksWindowState& ws = window_state();
    Backend& b = backend();
    ws.loop_running = true;
    while (ws.loop_running) {
        b.process_events();
        if (!ws.loop_running) break;
        if (ws.closed_by_user) {
            ws.closed_by_user = false;
            core::write_line(6, " GLGKS - plot window closed; the plot is left");
            // A new window, hidden until the application shows a plot again.
            const bool shown = ws.shown;
            if (!glgksInitWindow(ws.title)) {
                give_up_window();
                return;
            }
            b.register_callbacks(!ws.dump_only);
            b.hide_window();
            ws.shown = false;
            ws.redraw = true;
            if (shown && callouts().keyboard) callouts().keyboard('q', 0.0F, 0.0F);
            glgksPostRedisplay();
            continue;
        }
        // The toolkit sends no display to a window that is not on screen: the console
        // dialogue of the application runs in these displays while the window is hidden.
        if (ws.redisplay_pending && !ws.shown) {
            b.set_window(ws.window_id);
            glGKSDisplayCallback();
        } else if (ws.idle_running && ws.visible) {
            glGKSIdleCallback();
        } else {
            // A run killed while it waits keeps what it wrote.
            core::flush(6);
            b.wait_events();
        }
    }
}

void glgksSetSize(int width, int height) {
    GksWindowState& ws = window_state();
    ws.width = ws.asked_width = width;
    ws.height = ws.asked_height = height;
    ws.size_set = true;
}

void glgksSetPosition(int x, int y) {
    window_state().x = x;
    window_state().y = y;
}

void glgksReshape(int width, int height) {
    GksWindowState& ws = window_state();
    ws.window_width = width;
    ws.window_height = height;
    // A frame off the screen keeps its size; the next display looks again at where to draw.
    if (ws.offscreen) return;
    ws.width = width;
    ws.height = height;
    backend().pixel_projection(width, height);
}

void glgksChooseFrame() {
    if (window_state().window_id == 0) return;
    on_plot_window([](Backend& b) { choose_frame(b); });
}

void glgksProjection() { backend().pixel_projection(window_state().width, window_state().height); }

void glResizeWindow(int width, int height) {
    GksWindowState& ws = window_state();
    ws.redraw = true;
    ws.asked_width = width;
    ws.asked_height = height;
    ws.offscreen_failed = false;
    if (ws.window_id == 0) {
        glgksSetSize(width, height);
        return;
    }
    // A window made earlier, shown or hidden between plots, takes the size at once: the
    // frame drawn next (often in this very display) and its read-back are of the new size.
    // The window system's answer arrives later through the reshape callback. A hidden
    // window is drawn when the application shows it again.
    fit_to_screen(width, height);
    ws.window_width = width;
    ws.window_height = height;
    on_plot_window([&](Backend& b) {
        b.reshape_window(width, height);
        if (!ws.offscreen) {
            ws.width = width;
            ws.height = height;
            b.pixel_projection(width, height);
        }
        choose_frame(b);
        if (ws.shown) b.post_redisplay();
    });
    if (ws.shown) ws.redisplay_pending = true;
}

void glgksShowWindow() { window_state().shown = true; }

void glgksHideWindow() {
    GksWindowState& ws = window_state();
    gksMenuClose(0);
    if (ws.window_id != 0) {
        backend().set_window(ws.window_id);
        backend().hide_window();
    }
    ws.shown = false;
    ws.on_screen = false;
    ws.redraw = true;
}

void glgksHideWindowRaw() {
    if (window_state().window_id == 0) return;
    on_plot_window([](Backend& b) { b.hide_window(); });
}

void glgksPostRedisplay() {
    GksWindowState& ws = window_state();
    ws.redisplay_pending = true;
    if (ws.window_id == 0) return;
    on_plot_window([](Backend& b) { b.post_redisplay(); });
}

void glgksStartIdle() {
    GksWindowState& ws = window_state();
    if (ws.dump_only || ws.idle_running) return;
    ws.idle_running = true;
}

void glgksStopIdle() {
    GksWindowState& ws = window_state();
    if (ws.dump_only || !ws.idle_running) return;
    ws.idle_running = false;
}

void glgksGetModifiers(int& shift, int& ctrl, int& alt) {
    const GksWindowState& ws = window_state();
    shift = ctrl = alt = 0;
    if (ws.dump_only || ws.dump_pending) return;
    int m = backend().modifiers();
    if (m >= 4) {
        alt = 1;
        m -= 4;
    }
    if (m >= 2) {
        ctrl = 1;
        m -= 2;
    }
    if (m >= 1) shift = 1;
}

void glgksGetModifiersEntry(int& shift, int& ctrl, int& alt) {
    glgksGetModifiers(shift, ctrl, alt);
    shift = shift == 1 ? -1 : 0;
    ctrl = ctrl == 1 ? -1 : 0;
    alt = alt == 1 ? -1 : 0;
}

void glgksWindowSize(int& width, int& height) {
    width = window_state().width;
    height = window_state().height;
}

void glgksDisplaySize(int& width, int& height) { glgksWindowSize(width, height); }

void glgksPlotWindowId(int& id) { id = window_state().window_id; }

void glgksGraphicsFailure() {
    const GraphicsCallouts& c = callouts();
    if (c.user_init) c.user_init();
    if (c.unavailable) c.unavailable();
}

void glgksToolkitFailure(std::string_view message) {
    core::write(6, msg::ERR_TOOLKIT, message);
    give_up_window();
    // The toolkit cannot go on after its own error, and the application did not end the run.
    core::write(6, msg::ERR_CANNOT_CONTINUE);
    core::flush_all();
    throw core::RunStop(1);
}

}  // namespace zeview::graphics
