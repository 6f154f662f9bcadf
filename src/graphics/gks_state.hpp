// gks_state.hpp: the graphics layer's own state records (plot window, kernel, dumps), the
// plot window's event callbacks and the kernel helpers its primitives share. Included by
// the layer and its tests only.
#pragma once
#ifndef ZEVIEW_SEES_GRAPHICS
#error "gks_state.hpp belongs to zeview_graphics, which this library does not link"
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/graphics.hpp"

namespace zeview::graphics {

// The plot window and the event loop. Logical fields are the window's flags.
struct GksWindowState {
    int window_id = 0;
    int width = 500, height = 400;  // pixels
    int x = 100, y = 100;           // initial position on the screen
    bool size_set = false;          // a size was stored before creation: GLWINDOWSIZE not read
    bool double_buffer = true;
    bool reverse = false;           // white background
    bool bitmap_font = false;       // GLUT bitmap fonts instead of the stroke font
    bool visible = false;           // last report of the window system
    bool shown = false;             // the application wants the window on screen
    bool first_display = false;     // the first display (clear and hide) has run
    bool init_done = false;         // the application's user-init has run
    bool redraw = false;            // the next render is a full redraw
    bool idle_running = false;
    bool dump_only = false;
    bool dump_pending = false;
    int idle_counter = 0;
    // A display has drawn the window as shown since it was last hidden. The dump modes count
    // idle calls only then: until the toolkit maps the window again (at the size it was
    // last asked), its visibility report is the one from before it was hidden.
    bool on_screen = false;
    std::string title = std::string(256, ' ');
    // The size asked (WINDOW_SIZE, GLWINDOWSIZE) and the size the window system gave; width
    // and height above are the size drawn. The dump modes draw off the screen at the size
    // asked where the window is smaller, so an image has the size asked.
    int asked_width = 500, asked_height = 400;
    int window_width = 500, window_height = 400;
    bool offscreen = false;         // frames go off the screen
    bool offscreen_failed = false;  // no frame of the size asked could be made: not tried again
    // The event loop's own state.
    bool redisplay_pending = false;  // a display was asked for and has not run yet
    bool loop_running = false;
    bool closed_by_user = false;     // the window manager closed the window
};

// The kernel: operating state, transformations 0..10 (0 is the fixed unit transformation),
// workstation window and viewport, attributes and the colour table.
struct GksState {
    int op_state = 0;  // 0 closed, 1 GKS open, 2 workstation open, 3 active
    int transformation = 1;
    std::array<std::array<float, 4>, kTransformations + 1> window{};    // xmin, xmax, ymin, ymax
    std::array<std::array<float, 4>, kTransformations + 1> viewport{};
    std::array<float, kTransformations + 1> fx{};  // -1 where the window's x range is reversed
    std::array<float, kTransformations + 1> fy{};
    std::array<float, 4> ws_window{};    // NDC
    std::array<float, 4> ws_viewport{};  // pixels: x from the left edge, y from the top edge
    int polyline_ci = 0, text_ci = 0, marker_ci = 0, fill_ci = 0;
    float line_width = 0.0F;
    int line_style = 0;  // 0 solid, 1..4 stippled
    bool clip = false;
    int marker_type = 0;
    float marker_size = 0.0F;
    float char_height = 0.0F;
    float up_x = 0.0F, up_y = 0.0F;
    float text_angle = 0.0F;  // degrees
    int align_h = 0, align_v = 0;
    std::array<std::array<float, 3>, GKS_MAX_COLORS + 1> colours{};
    bool colour_warning = false;
    std::array<int, 3> device_ids{};
};

// Typed prompts of the plot window: a negative mode means none is active.
struct GksPromptState {
    int mode = -1;  // 0 any key, 1 text, 2 integer, 3 real, 4 single key
    std::string prompt, default_text;  // trimmed, at most 256 characters
    std::vector<std::string> lines;    // at most 100, trimmed
    int first = 0, last = 0;           // the lines on the current page
    int direction = 0;                 // -1 page back, 1 forward, 0 first page
    bool page_pending = false;         // a key asked for a page not yet drawn
    std::string typed = std::string(256, ' ');
    int typed_length = 0;
    bool escaped = false;              // the last prompt was ended with Escape
};

struct GksDumpState {
    std::string pending_name;  // next dump's file; empty for none (at most 60 characters)
    // The last frame finished in a dump mode, read from the back buffer before its swap:
    // the front buffer of a double-buffered window cannot be read back everywhere.
    std::vector<unsigned char> frame;
    int frame_width = 0, frame_height = 0;
};

GksWindowState& window_state();
GksState& gks_state();
GksPromptState& prompt_state();
GksDumpState& dump_state();
// Every record back to its start values (tests).
void reset_graphics_state();

// --- window internals ---
// Creates the plot window with the stored size (steps of the start after the environment);
// false with a message when no display mode is possible.
bool glgksInitWindow(std::string_view title);
void glgksReshape(int width, int height);
// Draws the next frames in the window or off the screen, as the dump modes and the sizes
// of the window and asked have it.
void glgksChooseFrame();
void glgksProjection();
// Table and clear colour for the video mode.
void rebuild_colour_table();
// The event loop of gksTop: the toolkit's queued events, then the display of a hidden
// window and the idle step, which the toolkit does not deliver itself.
void run_event_loop();

// --- the plot window's callbacks ---
void glGKSDisplayCallback();
void glGKSReshapeCallback(int width, int height);
void glGKSVisbilityCallback(int state);  // 1 visible
void glGKSMouseCallback(int button, int state, int x, int y);  // state 0 pressed
void glGKSKeyboardCallback(int key, int x, int y);
void glGKSSpecialKeyCallback(int key, int x, int y);  // GLUT special-key codes
void glGKSIdleCallback();
void glGKSCloseCallback();  // the window manager closed the window
void glgksKeyInput(int key, int x, int y);
// A fatal error of the toolkit: the message, then the failure road; a stop of the run with
// code 1 (core::RunStop) when the application did not end it there.
void glgksToolkitFailure(std::string_view message);

// --- kernel helpers ---
// The world-to-pixel map of the current transformation, taken once for the many points
// of a curve: the window, viewport, workstation window and viewport's limits.
struct PixelMap {
    float w0, w1, v0, v1;  // the window's and viewport's x (or y) limits
    float k0, k1, p0, p1;  // the workstation window's and viewport's
    float x(float wx) const {
        const float ndc = v0 + (wx - w0) / (w1 - w0) * (v1 - v0);
        return p0 + (ndc - k0) / (k1 - k0) * (p1 - p0);
    }
    float y(float wy) const {
        const float ndc = v0 + (wy - w0) / (w1 - w0) * (v1 - v0);
        return p1 - (ndc - k0) / (k1 - k0) * (p1 - p0);
    }
    // Pixels per world unit along x, or along y (negative: rows count downward).
    float x_per_unit() const { return (x(w1) - x(w0)) / (w1 - w0); }
    float y_per_unit() const { return (y(w1) - y(w0)) / (w1 - w0); }
};
// The maps of x and of y.
PixelMap pixel_map_x();
PixelMap pixel_map_y();
// World to pixel as floats, before truncation.
void world_to_pixel_f(float x, float y, float& px, float& py);
// Toward zero, kept inside the int range.
inline int pixel_of(float v) {
    constexpr float kLimit = 1.0e9F;
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}
// The pixels a text covers where GTX places it at (x, y) with the current attributes:
// left, top, right, bottom (rows counted down from the window's top). A bitmap text that
// begins left of the window is drawn from its left edge on; the box shows where it began.
std::array<float, 4> glgksTextBox(float x, float y, int nchar, std::span<const int> codes);
// Inside the window of the current transformation (border included).
bool inside_window(float x, float y);
// The window of the current transformation with its limits in increasing order.
void ordered_window(float& xmin, float& xmax, float& ymin, float& ymax);
void set_colour(int index);
// Polyline and fill cores (no colour or width of their own).
void glgksPolyline(int n, std::span<const float> x, std::span<const float> y);
void glgksFillArea(int n, std::span<const float> x, std::span<const float> y);

}  // namespace zeview::graphics
