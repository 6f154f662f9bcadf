// backend.hpp: the one door through which the graphics layer reaches the window system and
// OpenGL. Two back ends stand behind it: the GLUT/OpenGL one (the only code that includes
// GL or GLUT headers) and a recording one that writes a text line per call, so the kernel
// and everything above it is tested without a window.
#pragma once
#ifndef ZEVIEW_SEES_GRAPHICS
#error "backend.hpp belongs to zeview_graphics, which this library does not link"
#endif

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zeview::graphics {

enum class Primitive { LineStrip, Polygon };

// The GLUT bitmap fonts, smallest first.
enum class BitmapFont { Helvetica10, Helvetica12, Fixed8x13, Fixed9x15, Helvetica18, TimesRoman24 };
inline constexpr int kBitmapFonts = 6;

class Backend {
public:
    virtual ~Backend() = default;

    // --- window system ---
    // DISPLAY set and its X server answering; asked before any other call.
    virtual bool display_reachable() = 0;
    // Starts the toolkit; its fatal errors reach glgksToolkitFailure instead of exit().
    virtual void init() = 0;
    // Closes the windows and the toolkit, when it was started.
    virtual void shutdown() = 0;
    // Requests RGB with a double buffer and depth buffer, or a single buffer without;
    // answers whether the mode is possible.
    virtual bool display_mode(bool double_buffer) = 0;
    virtual int create_window(std::string_view title, int x, int y, int width, int height) = 0;
    // Mouse, keyboard and special keys are passed on only when `input` is true.
    virtual void register_callbacks(bool input) = 0;
    virtual int current_window() = 0;
    virtual void set_window(int id) = 0;
    virtual void show_window() = 0;
    virtual void hide_window() = 0;
    virtual void pop_window() = 0;
    virtual void post_redisplay() = 0;
    virtual void reshape_window(int width, int height) = 0;
    virtual int modifiers() = 0;          // 1 shift + 2 ctrl + 4 alt
    virtual bool normal_damaged() = 0;    // the window's contents were lost
    virtual void crosshair_cursor() = 0;
    virtual void process_events() = 0;    // handles what is queued, then returns (or throws
                                          // what a callback threw)
    virtual void wait_events() = 0;       // waits until an event may be queued

    // --- drawing, in window pixels ---
    virtual void draw_buffer(bool back) = 0;
    virtual void pixel_projection(int width, int height) = 0;  // origin top-left, y down
    virtual void clear_color(float r, float g, float b) = 0;
    virtual void clear() = 0;
    virtual void swap_buffers() = 0;
    virtual void flush() = 0;
    virtual void color(float r, float g, float b) = 0;
    virtual void line_width(float width) = 0;
    virtual void line_stipple(int pattern) = 0;  // 0 solid
    virtual void begin(Primitive p) = 0;
    virtual void vertex(int x, int y) = 0;
    virtual void end() = 0;

    // --- text ---
    virtual int stroke_width(int c) = 0;  // GLUT_STROKE_ROMAN, font units
    virtual int bitmap_width(BitmapFont f, int c) = 0;
    // Stroke text at anchor (ax, ay), turned by `angle` degrees, moved by the offsets and
    // scaled by (scale, -scale).
    virtual void stroke_text(float ax, float ay, float angle, float oh, float ov, float scale,
                             std::string_view text) = 0;
    virtual void bitmap_text(float x, float y, BitmapFont f, std::string_view text) = 0;

    // --- read-back ---
    // width x height RGB bytes, bottom row first; false when they cannot be read.
    virtual bool read_pixels(int width, int height, bool front, std::vector<unsigned char>& rgb) = 0;

    // --- frames off the screen, for images larger than the window ---
    // Draws and reads, in the current window's place, a frame of width x height pixels with
    // colour and depth that no screen limits; 0 x 0 returns to the window. False when such a
    // frame cannot be made (the window is then drawn again).
    virtual bool offscreen(int width, int height) = 0;
    // The largest frame the GL can draw; 0 x 0 when it has no frames off the screen.
    virtual void max_frame_size(int& width, int& height) = 0;

    // --- menu windows ---
    // A window of the menu in `slot` (RGB, double buffer, depth) with its display, key,
    // special-key, mouse, reshape and close handlers; the viewport covers it. Returns its id.
    virtual int create_menu_window(std::string_view title, int x, int y, int width, int height, int slot) = 0;
    virtual void destroy_window(int id) = 0;
    // Position on the screen and size of the current window.
    virtual void window_geometry(int& x, int& y, int& width, int& height) = 0;
    virtual void screen_size(int& width, int& height) = 0;  // 0 when unknown
    virtual void viewport(int width, int height) = 0;
    // Menu pixels: origin (1, 1) at the bottom-left corner, y up.
    virtual void menu_projection(int width, int height) = 0;
    virtual void vertex_f(float x, float y) = 0;

    // --- 3-D scenes (the motion animation), drawn with OpenGL directly ---
    // A back end that draws no scenes ignores them.
    enum class Capability { DepthTest, Lighting, Light0, Normalize, ColorMaterial, Blend, CullFace, SmoothShading };
    virtual void scene_enable(Capability, bool) {}
    // Projection matrix: identity, then the perspective or parallel view; the camera is
    // then multiplied onto it (look-at), so the model-view matrix starts as the identity.
    virtual void scene_perspective(float, float, float, float) {}
    virtual void scene_ortho(float, float, float, float, float, float) {}
    virtual void scene_look_at(const std::array<float, 3>&, const std::array<float, 3>&, const std::array<float, 3>&) {}
    virtual void scene_clear() {}  // colour and depth
    virtual void scene_push_matrix(const std::array<float, 16>&) {}  // push, load (column order)
    virtual void scene_pop_matrix() {}
    // A directional light from `position` (w 0), the ambient level, filled polygons with
    // colour-material shininess 50.
    virtual void scene_lighting(const std::array<float, 4>&, float) {}
    virtual void scene_cull(bool) {}  // true front faces, false back faces
    virtual void scene_color(float, float, float, float) {}
    virtual void scene_normal(float, float, float) {}
    virtual void scene_vertex(float, float, float) {}
    virtual void scene_new_list(int) {}
    virtual void scene_end_list() {}
    virtual void scene_call_list(int) {}
    // 2-D overlay: projection x -1..1, y -1..top, model-view identity.
    virtual void scene_overlay(float) {}
    virtual void scene_clear_value(std::array<float, 3>& rgb) { rgb = {0.0F, 0.0F, 0.0F}; }
};

// The back end in use; the GLUT one unless a test put another in place.
Backend& backend();
// Puts `b` in place (nullptr: the GLUT back end again) and returns the previous one.
Backend* use_backend(Backend* b);

// Widths of the GLUT fonts for character codes 0..255, as freeglut answers them; the
// recording back end answers from these tables.
const std::array<int, 256>& stroke_roman_widths();
const std::array<int, 256>& bitmap_font_widths(BitmapFont f);
std::string_view bitmap_font_name(BitmapFont f);

// Records every call as one text line, e.g. "color 1 0 0", "line_strip 10,20 30,40",
// "stroke_text 10 20 0 0 0 1 'abc'". Primitives become one line when they end.
class RecordingBackend : public Backend {
public:
    std::vector<std::string> lines;
    // What the window system answers.
    bool reachable = true;
    bool double_ok = true;
    bool single_ok = true;
    int modifier_bits = 0;
    bool damaged = false;
    // Pixels read back: bottom row first; filled by the test, or black.
    std::vector<unsigned char> pixels;
    // Events handed out one per process_events; when none is left, wait_events leaves the
    // event loop.
    std::deque<std::function<void()>> events;

    // The lines that draw (colours, widths, stipples, primitives, texts), in order.
    std::vector<std::string> drawing() const;

    bool display_reachable() override;
    void init() override;
    void shutdown() override;
    bool display_mode(bool double_buffer) override;
    int create_window(std::string_view title, int x, int y, int width, int height) override;
    void register_callbacks(bool input) override;
    int current_window() override;
    void set_window(int id) override;
    void show_window() override;
    void hide_window() override;
    void pop_window() override;
    void post_redisplay() override;
    void reshape_window(int width, int height) override;
    int modifiers() override;
    bool normal_damaged() override;
    void crosshair_cursor() override;
    void process_events() override;
    void wait_events() override;
    void draw_buffer(bool back) override;
    void pixel_projection(int width, int height) override;
    void clear_color(float r, float g, float b) override;
    void clear() override;
    void swap_buffers() override;
    void flush() override;
    void color(float r, float g, float b) override;
    void line_width(float width) override;
    void line_stipple(int pattern) override;
    void begin(Primitive p) override;
    void vertex(int x, int y) override;
    void end() override;
    int stroke_width(int c) override;
    int bitmap_width(BitmapFont f, int c) override;
    void stroke_text(float ax, float ay, float angle, float oh, float ov, float scale,
                     std::string_view text) override;
    void bitmap_text(float x, float y, BitmapFont f, std::string_view text) override;
    bool read_pixels(int width, int height, bool front, std::vector<unsigned char>& rgb) override;

    // Frames off the screen: whether one can be made, and the GL's largest.
    bool frames_ok = true;
    int max_frame_width = 16384, max_frame_height = 16384;
    bool offscreen(int width, int height) override;
    void max_frame_size(int& width, int& height) override;

    // Menu windows: what the window system answers for each window id (x, y, width,
    // height; the created place and size until a test sets another), and the screen.
    std::vector<std::array<int, 4>> geometry;
    int screen_width = 1280, screen_height = 1024;
    int create_menu_window(std::string_view title, int x, int y, int width, int height, int slot) override;
    void destroy_window(int id) override;
    void window_geometry(int& x, int& y, int& width, int& height) override;
    void screen_size(int& width, int& height) override;
    void viewport(int width, int height) override;
    void menu_projection(int width, int height) override;
    void vertex_f(float x, float y) override;

    // 3-D scenes: one line per call ("enable depth_test 1", "vertex3 x y z" inside a
    // primitive, "list 1" ... "end_list"); the background colour answered below.
    std::array<float, 3> clear_value{0.0F, 0.0F, 0.0F};
    void scene_enable(Capability c, bool on) override;
    void scene_perspective(float fovy, float aspect, float znear, float zfar) override;
    void scene_ortho(float l, float r, float b, float t, float n, float f) override;
    void scene_look_at(const std::array<float, 3>& eye, const std::array<float, 3>& centre,
                       const std::array<float, 3>& up) override;
    void scene_clear() override;
    void scene_push_matrix(const std::array<float, 16>& m) override;
    void scene_pop_matrix() override;
    void scene_lighting(const std::array<float, 4>& light, float ambient) override;
    void scene_cull(bool front) override;
    void scene_color(float r, float g, float b, float a) override;
    void scene_normal(float x, float y, float z) override;
    void scene_vertex(float x, float y, float z) override;
    void scene_new_list(int id) override;
    void scene_end_list() override;
    void scene_call_list(int id) override;
    void scene_overlay(float top) override;
    void scene_clear_value(std::array<float, 3>& rgb) override;

private:
    int windows_ = 0;
    int current_ = 0;
    std::string primitive_;
};

}  // namespace zeview::graphics
