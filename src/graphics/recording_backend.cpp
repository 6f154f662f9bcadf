// recording_backend.cpp: the back end that writes one text line per call instead of
// drawing, with freeglut's font widths from the tables of font_metrics.cpp.
#include <array>
#include <cstdio>

#include "graphics/backend.hpp"
#include "graphics/gks_state.hpp"

namespace zeview::graphics {
namespace {

// Shortest form of a number for a recorded line ("%g").
std::string num(float v) {
    // "%g" keeps six significant digits, so 1.0 is recorded as "1" and 0.12599748 as "0.125997".
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// Quotes inside the text are not escaped.
std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

// Keeps only the lines that draw something, in recorded order; rfind at position 0 is a
// starts-with test.
std::vector<std::string> RecordingBackend::drawing() const {
    // The prefixes with a trailing space match only their own commands; "line_strip" and "polygon"
    // have none because a primitive with no vertices is recorded bare. Four-value scene colours
    // and "stipple off" also match.
    static const std::string_view kDrawing[] = {"color ", "width ", "stipple ", "line_strip", "polygon",
                                                "stroke_text ", "bitmap_text "};
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        for (std::string_view k : kDrawing) {
            if (l.rfind(k, 0) == 0) {
                out.push_back(l);
                break;
            }
        }
    }
    return out;
}

bool RecordingBackend::display_reachable() { return reachable; }
void RecordingBackend::init() { lines.emplace_back("init"); }
void RecordingBackend::shutdown() { lines.emplace_back("shutdown"); }

// The answer is preset by the double_ok and single_ok fields, so a test can refuse either display
// mode.
bool RecordingBackend::display_mode(bool double_buffer) {
    lines.push_back(double_buffer ? "display_mode double" : "display_mode single");
    return double_buffer ? double_ok : single_ok;
}

// Windows and menu windows share one id counter, and the new window becomes current; no geometry
// is stored for it.
int RecordingBackend::create_window(std::string_view title, int x, int y, int width, int height) {
    current_ = ++windows_;
    lines.push_back("create_window " + quoted(title) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                    std::to_string(width) + " " + std::to_string(height));
    return current_;
}

void RecordingBackend::register_callbacks(bool input) {
    lines.push_back(input ? "callbacks with input" : "callbacks without input");
}

int RecordingBackend::current_window() { return current_; }

// Ids of zero or below and the window already current are ignored, so only real switches are
// recorded.
void RecordingBackend::set_window(int id) {
    if (id > 0 && id != current_) {
        current_ = id;
        lines.push_back("set_window " + std::to_string(id));
    }
}

void RecordingBackend::show_window() { lines.emplace_back("show"); }
void RecordingBackend::hide_window() { lines.emplace_back("hide"); }
void RecordingBackend::pop_window() { lines.emplace_back("pop"); }
void RecordingBackend::post_redisplay() { lines.push_back("post_redisplay " + std::to_string(current_)); }

void RecordingBackend::reshape_window(int width, int height) {
    lines.push_back("reshape " + std::to_string(width) + " " + std::to_string(height));
}

int RecordingBackend::modifiers() { return modifier_bits; }
bool RecordingBackend::normal_damaged() { return damaged; }
void RecordingBackend::crosshair_cursor() { lines.emplace_back("cursor crosshair"); }

// Runs at most one queued event per call, in queue order; the event is moved out and popped before
// it runs, so it may queue further events safely.
void RecordingBackend::process_events() {
    if (events.empty()) return;
    std::function<void()> e = std::move(events.front());
    events.pop_front();
    e();
}

// An empty queue ends the event loop, so a recorded run stops once its scripted events are used
// up.
void RecordingBackend::wait_events() {
    if (events.empty()) glgksLeaveEventLoop();
}

void RecordingBackend::draw_buffer(bool back) { lines.push_back(back ? "draw_buffer back" : "draw_buffer front"); }

void RecordingBackend::pixel_projection(int width, int height) {
    lines.push_back("projection " + std::to_string(width) + " " + std::to_string(height));
}

void RecordingBackend::clear_color(float r, float g, float b) {
    lines.push_back("clear_color " + num(r) + " " + num(g) + " " + num(b));
}

void RecordingBackend::clear() { lines.emplace_back("clear"); }
void RecordingBackend::swap_buffers() { lines.emplace_back("swap"); }
void RecordingBackend::flush() { lines.emplace_back("flush"); }
void RecordingBackend::color(float r, float g, float b) { lines.push_back("color " + num(r) + " " + num(g) + " " + num(b)); }
void RecordingBackend::line_width(float width) { lines.push_back("width " + num(width)); }

void RecordingBackend::line_stipple(int pattern) {
    char buf[16];
    // A non-zero pattern is recorded as four upper-case hex digits, for example 255 as "stipple
    // 0x00FF".
    std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(pattern));
    lines.push_back(pattern == 0 ? std::string("stipple off") : "stipple " + std::string(buf));
}

// Only the kind is stored; every primitive other than a polygon is recorded as a line strip.
// Vertices and normals collect on one line that end() records.
void RecordingBackend::begin(Primitive p) { primitive_ = p == Primitive::Polygon ? "polygon" : "line_strip"; }

void RecordingBackend::vertex(int x, int y) { primitive_ += " " + std::to_string(x) + "," + std::to_string(y); }

void RecordingBackend::end() {
    // begin(Polygon), vertex(1,2), vertex(3,4), end() records "polygon 1,2 3,4"; the pending text
    // is then cleared for the next primitive.
    lines.push_back(primitive_);
    primitive_.clear();
}

// Codes outside 0..255 have width 0.
int RecordingBackend::stroke_width(int c) { return c >= 0 && c < 256 ? stroke_roman_widths()[static_cast<std::size_t>(c)] : 0; }

int RecordingBackend::bitmap_width(BitmapFont f, int c) {
    return c >= 0 && c < 256 ? bitmap_font_widths(f)[static_cast<std::size_t>(c)] : 0;
}

void RecordingBackend::stroke_text(float ax, float ay, float angle, float oh, float ov, float scale,
                                   std::string_view text) {
    lines.push_back("stroke_text " + num(ax) + " " + num(ay) + " " + num(angle) + " " + num(oh) + " " + num(ov) + " " +
                    num(scale) + " " + quoted(text));
}

void RecordingBackend::bitmap_text(float x, float y, BitmapFont f, std::string_view text) {
    lines.push_back("bitmap_text " + num(x) + " " + num(y) + " " + std::string(bitmap_font_name(f)) + " " + quoted(text));
}

// Returns the preset pixel bytes cut or zero-padded to width × height × 3; a 2 by 2 read gives 12
// bytes. It never fails.
bool RecordingBackend::read_pixels(int width, int height, bool front, std::vector<unsigned char>& rgb) {
    lines.push_back(std::string("read_pixels ") + std::to_string(width) + " " + std::to_string(height) +
                    (front ? " front" : " back"));
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3U;
    rgb = pixels;
    rgb.resize(n, 0);
    return true;
}

// A zero or negative size, which releases the frame off the screen, always succeeds; any other
// size succeeds only when frames_ok is set.
bool RecordingBackend::offscreen(int width, int height) {
    lines.push_back("offscreen " + std::to_string(width) + " " + std::to_string(height));
    return width <= 0 || height <= 0 || frames_ok;
}

void RecordingBackend::max_frame_size(int& width, int& height) {
    width = max_frame_width;
    height = max_frame_height;
}

int RecordingBackend::create_menu_window(std::string_view title, int x, int y, int width, int height, int slot) {
    current_ = ++windows_;
    lines.push_back("create_menu_window " + quoted(title) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                    std::to_string(width) + " " + std::to_string(height) + " slot " + std::to_string(slot));
    // Geometry is indexed by window id and the vector grows to hold it; slots of windows created
    // without geometry stay zero.
    if (geometry.size() <= static_cast<std::size_t>(current_)) geometry.resize(static_cast<std::size_t>(current_) + 1);
    geometry[static_cast<std::size_t>(current_)] = {x, y, width, height};
    return current_;
}

// Only recorded: the current window, the counter and any stored geometry are left as they were.
void RecordingBackend::destroy_window(int id) { lines.push_back("destroy_window " + std::to_string(id)); }

// Reports zeros when the current window has no stored geometry.
void RecordingBackend::window_geometry(int& x, int& y, int& width, int& height) {
    x = y = width = height = 0;
    if (current_ < 0 || static_cast<std::size_t>(current_) >= geometry.size()) return;
    const std::array<int, 4>& g = geometry[static_cast<std::size_t>(current_)];
    x = g[0], y = g[1], width = g[2], height = g[3];
}

void RecordingBackend::screen_size(int& width, int& height) {
    width = screen_width;
    height = screen_height;
}

void RecordingBackend::viewport(int width, int height) {
    lines.push_back("viewport " + std::to_string(width) + " " + std::to_string(height));
}

void RecordingBackend::menu_projection(int width, int height) {
    lines.push_back("menu_projection " + std::to_string(width) + " " + std::to_string(height));
}

void RecordingBackend::vertex_f(float x, float y) { primitive_ += " " + num(x) + "," + num(y); }

void RecordingBackend::scene_enable(Capability c, bool on) {
    static const std::array<std::string_view, 8> kNames{"depth_test", "lighting",  "light0",   "normalize",
                                                        "color_material", "blend", "cull_face", "smooth"};
    // The capability's numeric value indexes the eight names.
    lines.push_back("enable " + std::string(kNames[static_cast<std::size_t>(c)]) + (on ? " 1" : " 0"));
}

void RecordingBackend::scene_perspective(float fovy, float aspect, float znear, float zfar) {
    lines.push_back("perspective " + num(fovy) + " " + num(aspect) + " " + num(znear) + " " + num(zfar));
}

void RecordingBackend::scene_ortho(float l, float r, float b, float t, float n, float f) {
    lines.push_back("ortho " + num(l) + " " + num(r) + " " + num(b) + " " + num(t) + " " + num(n) + " " + num(f));
}

void RecordingBackend::scene_look_at(const std::array<float, 3>& eye, const std::array<float, 3>& centre,
                                     const std::array<float, 3>& up) {
    std::string l = "look_at";
    for (const auto* v : {&eye, &centre, &up}) l += " " + num((*v)[0]) + "," + num((*v)[1]) + "," + num((*v)[2]);
    lines.push_back(l);
}

void RecordingBackend::scene_clear() { lines.emplace_back("clear colour depth"); }

// All 16 values are recorded in array order.
void RecordingBackend::scene_push_matrix(const std::array<float, 16>& m) {
    std::string l = "push_matrix";
    for (float v : m) l += " " + num(v);
    lines.push_back(l);
}

void RecordingBackend::scene_pop_matrix() { lines.emplace_back("pop_matrix"); }

void RecordingBackend::scene_lighting(const std::array<float, 4>& light, float ambient) {
    lines.push_back("lighting " + num(light[0]) + "," + num(light[1]) + "," + num(light[2]) + "," + num(light[3]) + " " +
                    num(ambient));
}

void RecordingBackend::scene_cull(bool front) { lines.push_back(front ? "cull front" : "cull back"); }

// Recorded with the "color " prefix, so drawing() keeps these four-value lines too.
void RecordingBackend::scene_color(float r, float g, float b, float a) {
    lines.push_back("color " + num(r) + " " + num(g) + " " + num(b) + " " + num(a));
}

void RecordingBackend::scene_normal(float x, float y, float z) {
    // The "n" prefix keeps normals apart from vertices on the primitive line.
    primitive_ += " n" + num(x) + "," + num(y) + "," + num(z);
}

void RecordingBackend::scene_vertex(float x, float y, float z) {
    primitive_ += " " + num(x) + "," + num(y) + "," + num(z);
}

void RecordingBackend::scene_new_list(int id) { lines.push_back("list " + std::to_string(id)); }
void RecordingBackend::scene_end_list() { lines.emplace_back("end_list"); }
void RecordingBackend::scene_call_list(int id) { lines.push_back("call_list " + std::to_string(id)); }
void RecordingBackend::scene_overlay(float top) { lines.push_back("overlay " + num(top)); }
// Returns the preset clear_value; clear_color calls do not change it.
void RecordingBackend::scene_clear_value(std::array<float, 3>& rgb) { rgb = clear_value; }

}  // namespace zeview::graphics
