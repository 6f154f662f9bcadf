// glut_backend.cpp: the GLUT/OpenGL back end, the only code of the program that includes GL,
// GLUT or X headers. freeglut reports its errors here instead of ending the process, and a
// window closed by the window manager leaves the program running. No exception crosses
// freeglut's frames from a callback: the event loop throws it again once freeglut returned.
#include <poll.h>

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <array>
#include <new>
#include <utility>

#include "core/fio.hpp"
#include "graphics/backend.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/menu.hpp"
#include "graphics/messages.hpp"

namespace zeview::graphics {
namespace {

// Formats into a fixed 512-byte buffer, so a message longer than 511 characters is cut there, and
// the copy into the string stops at the terminating NUL.
std::string formatted(const char* fmt, va_list ap) {
    char buf[512];
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    return buf;
}

// freeglut cannot go on after its own error, so the stop this ends in is not kept for later:
// it unwinds through freeglut's frames (built with unwind tables, as every library of the
// system is) to the call that failed, or to the callback that made it.
void on_error(const char* fmt, va_list ap) { glgksToolkitFailure(formatted(fmt, ap)); }

// A toolkit warning is only written out with the WRN_TOOLKIT message, and the run goes on.
void on_warning(const char* fmt, va_list ap) {
    core::write(6, msg::WRN_TOOLKIT, formatted(fmt, ap));
}

// What a callback leaves for the event loop: the exception it ended in (the stop of the run,
// mostly), and the shutdown asked for while it ran, which must wait until freeglut is out
// of its own code.
struct Deferred {
    // More than zero means freeglut is inside a callback, so shutdown must not tear the toolkit
    // down yet.
    int depth = 0;  // callbacks running
    // Holds the first exception of a callback only: once it is set, guarded runs no further
    // callbacks, so nothing can replace it.
    std::exception_ptr thrown;
    // Set by a shutdown asked for during a callback; process_events runs the shutdown once
    // glutMainLoopEvent has returned.
    bool shutdown = false;
};
Deferred& deferred() {
    // Made on first use and shared by every callback and by the event loop.
    static Deferred d;
    return d;
}

template <class F>
void guarded(F&& f) {
    Deferred& d = deferred();
    // Events that arrive after an exception but before process_events rethrows it are dropped, not
    // handled.
    if (d.thrown) return;  // the run is ending: later events go unhandled
    ++d.depth;
    // catch (...) takes every exception, so the decrement below always runs and depth stays
    // balanced.
    try {
        std::forward<F>(f)();
    } catch (...) {
        d.thrown = std::current_exception();
    }
    --d.depth;
}

void on_display() { guarded([] { glGKSDisplayCallback(); }); }
void on_reshape(int w, int h) { guarded([=] { glGKSReshapeCallback(w, h); }); }
// The kernel gets 1 for GLUT_VISIBLE and 0 for any other state.
void on_visibility(int state) { guarded([=] { glGKSVisbilityCallback(state == GLUT_VISIBLE ? 1 : 0); }); }
void on_mouse(int button, int state, int x, int y) {
    // The button state is passed on inverted: 0 for GLUT_DOWN and 1 for any other state, such as
    // GLUT_UP.
    guarded([=] { glGKSMouseCallback(button, state == GLUT_DOWN ? 0 : 1, x, y); });
}
void on_keyboard(unsigned char key, int x, int y) { guarded([=] { glGKSKeyboardCallback(key, x, y); }); }
void on_special(int key, int x, int y) { guarded([=] { glGKSSpecialKeyCallback(key, x, y); }); }
void on_close() { guarded([] { glGKSCloseCallback(); }); }

// Each menu slot has handlers of its own that carry its number to the shared ones.
template <int S>
struct MenuHandlers {
    static void display() { guarded([] { gksMenuDisplay(S); }); }
    static void keyboard(unsigned char key, int x, int y) { guarded([=] { gksMenuKeyboardCallback(S, key, x, y); }); }
    static void special(int key, int x, int y) { guarded([=] { gksMenuSpecialKeyCallback(S, key, x, y); }); }
    static void mouse(int button, int state, int x, int y) {
        guarded([=] { gksMenuMouseCallback(S, button, state == GLUT_DOWN ? 0 : 1, x, y); });
    }
    static void reshape(int w, int h) { guarded([=] { gksMenuReshapeCallback(S, w, h); }); }
    static void close() {
        // During the close callback the current window is the one being closed. Its id is read
        // here, outside the lambda, and the lambda captures it.
        const int id = glutGetWindow();
        guarded([=] { gksMenuWindowClosed(S, id); });
    }
    // Sets handlers for the current window only, so it must run right after the menu window is
    // created.
    static void install() {
        glutDisplayFunc(display);
        glutKeyboardFunc(keyboard);
        glutSpecialFunc(special);
        glutMouseFunc(mouse);
        glutReshapeFunc(reshape);
        glutCloseFunc(close);
    }
};

template <std::size_t... I>
constexpr std::array<void (*)(), sizeof...(I)> menu_installers(std::index_sequence<I...>) {
    // Element i holds the installer of slot i + 1. With three slots the array is {install<1>,
    // install<2>, install<3>}, which is why create_menu_window indexes it with slot - 1.
    return {&MenuHandlers<static_cast<int>(I) + 1>::install...};
}
constexpr auto kMenuInstallers = menu_installers(std::make_index_sequence<kMenuSlots>{});

void* font_of(BitmapFont f) {
    switch (f) {
    case BitmapFont::Helvetica10: return GLUT_BITMAP_HELVETICA_10;
    case BitmapFont::Helvetica12: return GLUT_BITMAP_HELVETICA_12;
    case BitmapFont::Fixed8x13: return GLUT_BITMAP_8_BY_13;
    case BitmapFont::Fixed9x15: return GLUT_BITMAP_9_BY_15;
    case BitmapFont::Helvetica18: return GLUT_BITMAP_HELVETICA_18;
    case BitmapFont::TimesRoman24: return GLUT_BITMAP_TIMES_ROMAN_24;
    }
    // Reached only for a value outside the enumerators, which then draws in 12-point Helvetica.
    return GLUT_BITMAP_HELVETICA_12;
}

// The framebuffer calls of GL 3.0 (ARB_framebuffer_object), found at run time: the GL library
// need not export them, and an older GL has none.
struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSPROC gen_framebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC delete_framebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bind_framebuffer = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebuffer_renderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC check_framebuffer_status = nullptr;
    PFNGLGENRENDERBUFFERSPROC gen_renderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC delete_renderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bind_renderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbuffer_storage = nullptr;
};

template <class P>
void find_call(P& p, const char* name) {
    // The result is not checked against the GL version here, so a non-null pointer alone does not
    // show that the call works.
    p = reinterpret_cast<P>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

// The calls when the current context has them (GL 3.0 or the extension), else nullptr. A
// name is found whether or not the GL has it, so the version decides.
const FramebufferCalls* framebuffer_calls() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // atoi reads the leading major number of the version string, so "3.0 ..." gives 3 and "2.1
    // ..." gives 2. The extension test is a plain substring search of the extension list.
    const bool has = (version != nullptr && std::atoi(version) >= 3) ||
                     (extensions != nullptr && std::strstr(extensions, "GL_ARB_framebuffer_object") != nullptr);
    // The version test is repeated on every call, because the current context can change between
    // calls. The lookup below runs only once.
    if (!has) return nullptr;
    static const FramebufferCalls calls = [] {
        FramebufferCalls c;
        find_call(c.gen_framebuffers, "glGenFramebuffers");
        find_call(c.delete_framebuffers, "glDeleteFramebuffers");
        find_call(c.bind_framebuffer, "glBindFramebuffer");
        find_call(c.framebuffer_renderbuffer, "glFramebufferRenderbuffer");
        find_call(c.check_framebuffer_status, "glCheckFramebufferStatus");
        find_call(c.gen_renderbuffers, "glGenRenderbuffers");
        find_call(c.delete_renderbuffers, "glDeleteRenderbuffers");
        find_call(c.bind_renderbuffer, "glBindRenderbuffer");
        find_call(c.renderbuffer_storage, "glRenderbufferStorage");
        return c;
    }();
    // All nine calls must resolve, or none of them is offered.
    const bool found = calls.gen_framebuffers && calls.delete_framebuffers && calls.bind_framebuffer &&
                       calls.framebuffer_renderbuffer && calls.check_framebuffer_status && calls.gen_renderbuffers &&
                       calls.delete_renderbuffers && calls.bind_renderbuffer && calls.renderbuffer_storage;
    return found ? &calls : nullptr;
}

// A frame off the screen: a framebuffer with colour and depth renderbuffers, in the context
// it was made in (it goes with that context's window).
struct Frame {
    GLXContext context = nullptr;
    GLuint framebuffer = 0;
    std::array<GLuint, 2> renderbuffers{};  // colour, depth
    int width = 0, height = 0;

    // A frame counts as in use only while the context it was made in is current.
    bool bound() const { return framebuffer != 0 && glXGetCurrentContext() == context; }

    void release() {
        const FramebufferCalls* gl = framebuffer_calls();
        // The GL objects are deleted only when their own context is current. In every case the
        // record is reset to empty, and framebuffer 0 marks it unused.
        if (framebuffer != 0 && gl != nullptr && glXGetCurrentContext() == context) {
            gl->bind_framebuffer(GL_FRAMEBUFFER, 0);
            gl->delete_framebuffers(1, &framebuffer);
            gl->delete_renderbuffers(2, renderbuffers.data());
        }
        *this = Frame{};
    }

    bool make(int w, int h) {
        const FramebufferCalls* gl = framebuffer_calls();
        if (gl == nullptr) return false;
        // Empties the GL error queue, so the check after setup sees only errors raised by these
        // calls.
        while (glGetError() != GL_NO_ERROR) {
        }
        // Remembers the context the objects belong to; bound and release compare against it.
        context = glXGetCurrentContext();
        gl->gen_renderbuffers(2, renderbuffers.data());
        gl->bind_renderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
        gl->renderbuffer_storage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        gl->bind_renderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
        gl->renderbuffer_storage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        // The renderbuffers must already have storage before they are attached. The binding is
        // then cleared so that later renderbuffer calls do not change them.
        gl->bind_renderbuffer(GL_RENDERBUFFER, 0);
        gl->gen_framebuffers(1, &framebuffer);
        gl->bind_framebuffer(GL_FRAMEBUFFER, framebuffer);
        gl->framebuffer_renderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
        gl->framebuffer_renderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
        const bool complete = gl->check_framebuffer_status(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // Storage the GL could not give shows only as an error.
        if (!complete || glGetError() != GL_NO_ERROR) {
            // release deletes the objects that were made, because their context is still current,
            // and leaves the frame empty.
            release();
            return false;
        }
        // The framebuffer stays bound on success, so later drawing and reads go to its colour
        // attachment instead of the window.
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        width = w;
        height = h;
        return true;
    }
};

class GlutBackend final : public Backend {
public:
    bool display_reachable() override {
        // Returns true at once after the first success, because the connection is kept open.
        if (probe_ != nullptr) return true;
        const char* name = std::getenv("DISPLAY");
        // An unset or empty DISPLAY counts as unreachable, and no connection is tried.
        if (name == nullptr || *name == '\0') return false;
        // The connection is held for the run: a server that resets when its last client
        // leaves (as Xvfb does) would otherwise refuse the toolkit's own connection.
        probe_ = XOpenDisplay(nullptr);
        return probe_ != nullptr;
    }

    void init() override {
        // Both handlers are set before glutInit, so errors raised during initialisation already
        // come through them.
        glutInitErrorFunc(on_error);
        glutInitWarningFunc(on_warning);
        // The toolkit sees the program's name only: no argument of the user reaches it.
        static char name[] = "zeview";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        glutInit(&argc, argv);
        // With this setting, closing a window makes glutMainLoopEvent return instead of ending the
        // process.
        glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
        started_ = true;
    }

    void shutdown() override {
        // Called from inside a callback, this only marks the shutdown; process_events performs it
        // later.
        if (deferred().depth > 0) {
            deferred().shutdown = true;
            return;
        }
        // The frame is released first, while its context may still be current, so its GL objects
        // can still be deleted.
        frame_.release();
        // Safe to call twice: the second call finds started_ false and probe_ null, and only
        // releases an already empty frame.
        if (started_) glutExit();
        started_ = false;
        if (probe_ != nullptr) XCloseDisplay(probe_);
        probe_ = nullptr;
    }

    bool display_mode(bool double_buffer) override {
        // Double buffering comes with a depth buffer; single buffering has none. The mode also
        // applies to windows created later.
        glutInitDisplayMode(double_buffer ? (GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH) : (GLUT_RGB | GLUT_SINGLE));
        return glutGet(GLUT_DISPLAY_MODE_POSSIBLE) != 0;
    }

    int create_window(std::string_view title, int x, int y, int width, int height) override {
        glutInitWindowSize(width, height);
        glutInitWindowPosition(x, y);
        // The string_view need not end in a NUL, so it is copied into a std::string for c_str.
        // GLUT makes the new window current.
        return glutCreateWindow(std::string(title).c_str());
    }

    // The callbacks go to the current window. With input false, mouse and keyboard events of that
    // window go unhandled.
    void register_callbacks(bool input) override {
        glutDisplayFunc(on_display);
        glutReshapeFunc(on_reshape);
        glutVisibilityFunc(on_visibility);
        glutCloseFunc(on_close);
        if (input) {
            glutMouseFunc(on_mouse);
            glutKeyboardFunc(on_keyboard);
            glutSpecialFunc(on_special);
        }
    }

    int current_window() override { return glutGetWindow(); }
    void set_window(int id) override {
        // An id of zero or below leaves the current window as it is.
        if (id > 0) glutSetWindow(id);
    }
    void show_window() override { glutShowWindow(); }
    void hide_window() override { glutHideWindow(); }
    void pop_window() override { glutPopWindow(); }
    void post_redisplay() override { glutPostRedisplay(); }
    void reshape_window(int width, int height) override { glutReshapeWindow(width, height); }
    int modifiers() override { return glutGetModifiers(); }
    bool normal_damaged() override { return glutLayerGet(GLUT_NORMAL_DAMAGED) == 1; }
    void crosshair_cursor() override { glutSetCursor(GLUT_CURSOR_CROSSHAIR); }
    void process_events() override {
        // Handles the events that are pending and returns without waiting for more.
        glutMainLoopEvent();
        Deferred& d = deferred();
        // The shutdown runs before the exception is rethrown, so resources are freed even when the
        // run ends in that exception. exchange clears both flags so each acts only once.
        if (std::exchange(d.shutdown, false)) shutdown();
        if (d.thrown) std::rethrow_exception(std::exchange(d.thrown, nullptr));
    }

    void wait_events() override {
        // freeglut's connection is the one of the current context.
        Display* d = glXGetCurrentDisplay();
        // Events already queued by Xlib would not show on the socket, so the function returns at
        // once instead of polling.
        if (d != nullptr && XPending(d) > 0) return;
        if (d == nullptr) {
            // With no current context there is no connection to wait on, so it only sleeps 10 ms.
            poll(nullptr, 0, 10);
            return;
        }
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        // Waits at most 100 ms for the connection to become readable. A timeout just returns, so
        // the caller's loop goes on.
        poll(&p, 1, 100);
    }

    void draw_buffer(bool back) override { glDrawBuffer(back ? GL_BACK : GL_FRONT); }

    void pixel_projection(int width, int height) override {
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Projection = Ortho · Scale(1,−1) · Translate(0,−h), so the origin is at the top left and
        // y grows downward. With h = 400, y = 0 maps to 400, the top, and y = 400 maps to 0, the
        // bottom. The modelview matrix is left as it is.
        glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
        glScalef(1.0F, -1.0F, 1.0F);
        glTranslatef(0.0F, static_cast<float>(-height), 0.0F);
        glMatrixMode(GL_MODELVIEW);
    }

    void clear_color(float r, float g, float b) override { glClearColor(r, g, b, 0.0F); }
    void clear() override { glClear(GL_COLOR_BUFFER_BIT); }
    void swap_buffers() override { glutSwapBuffers(); }
    void flush() override { glFlush(); }
    void color(float r, float g, float b) override { glColor3f(r, g, b); }
    void line_width(float width) override { glLineWidth(width); }

    void line_stipple(int pattern) override {
        if (pattern == 0) {
            glDisable(GL_LINE_STIPPLE);
            return;
        }
        glEnable(GL_LINE_STIPPLE);
        // Pattern 0 disables stippling. Any other value is cut to its low 16 bits and used with a
        // repeat factor of 1.
        glLineStipple(1, static_cast<GLushort>(pattern));
    }

    // Any primitive other than Polygon is drawn as an open line strip.
    void begin(Primitive p) override { glBegin(p == Primitive::Polygon ? GL_POLYGON : GL_LINE_STRIP); }
    void vertex(int x, int y) override { glVertex2i(x, y); }
    void end() override { glEnd(); }

    int stroke_width(int c) override { return glutStrokeWidth(GLUT_STROKE_ROMAN, c); }
    int bitmap_width(BitmapFont f, int c) override { return glutBitmapWidth(font_of(f), c); }

    void stroke_text(float ax, float ay, float angle, float oh, float ov, float scale,
                     std::string_view text) override {
        glPushMatrix();
        glTranslatef(ax, ay, 0.0F);
        glRotatef(angle, 0.0F, 0.0F, 1.0F);
        glTranslatef(oh, ov, 0.0F);
        // The anchor is moved first, then the rotation turns about it, then the offset runs along
        // the rotated axes. The negative y scale makes the glyphs upright under the downward y of
        // pixel_projection.
        glScalef(scale, -scale, scale);
        // Each stroke glyph moves the matrix on by its advance, and the push and pop around the
        // loop undo that.
        for (char c : text) glutStrokeCharacter(GLUT_STROKE_ROMAN, static_cast<unsigned char>(c));
        glPopMatrix();
    }

    void bitmap_text(float x, float y, BitmapFont f, std::string_view text) override {
        glRasterPos2f(x, y);
        // Each glyph moves the raster position on by its width, so the characters follow one
        // another.
        for (char c : text) glutBitmapCharacter(font_of(f), static_cast<unsigned char>(c));
    }

    bool read_pixels(int width, int height, bool front, std::vector<unsigned char>& rgb) override {
        // Never more than the window or the frame holds: a size it was refused is not allocated.
        const bool framed = frame_.bound();
        const int most_w = framed ? frame_.width : glutGet(GLUT_WINDOW_WIDTH);
        const int most_h = framed ? frame_.height : glutGet(GLUT_WINDOW_HEIGHT);
        // For example, with a 640×480 window a request of 800×600 fails before anything is
        // allocated.
        if (width <= 0 || height <= 0 || width > most_w || height > most_h) return false;
        try {
            // Fills width × height × 3 zero bytes: 100×50 gives 15000. An allocation failure
            // returns false instead of throwing.
            rgb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3U, 0);
        } catch (const std::bad_alloc&) {
            return false;
        }
        while (glGetError() != GL_NO_ERROR) {
        }
        // Inside a frame the front flag is ignored, because the frame has only the colour
        // attachment.
        glReadBuffer(framed ? GL_COLOR_ATTACHMENT0 : front ? GL_FRONT : GL_BACK);
        // A pack alignment of 1 packs rows at exactly width × 3 bytes. A width of 5 gives 15 bytes
        // per row instead of 16. Rows come bottom row first.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return glGetError() == GL_NO_ERROR;
    }

    bool offscreen(int width, int height) override {
        // A bound frame of the same size is kept, and nothing is recreated.
        if (width > 0 && height > 0 && frame_.bound() && frame_.width == width && frame_.height == height) return true;
        frame_.release();
        // A size of zero or below only releases the frame and returns to the window, which counts
        // as success. Any other size needs make to succeed.
        return width <= 0 || height <= 0 || frame_.make(width, height);
    }

    void max_frame_size(int& width, int& height) override {
        width = height = 0;
        // Zero by zero means no off-screen frame can be made.
        if (framebuffer_calls() == nullptr) return;
        GLint most = 0;
        std::array<GLint, 2> viewport{};
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &most);
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport.data());
        // The frame can be no larger than both the largest renderbuffer and the viewport limit.
        width = std::min(most, viewport[0]);
        height = std::min(most, viewport[1]);
    }

    int create_menu_window(std::string_view title, int x, int y, int width, int height, int slot) override {
        // The mode applies to every window created later, until display_mode sets it again.
        glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
        glutInitWindowSize(width, height);
        glutInitWindowPosition(x, y);
        const int id = glutCreateWindow(std::string(title).c_str());
        glViewport(0, 0, width, height);
        // A slot outside 1..kMenuSlots leaves the window without handlers.
        if (slot >= 1 && slot <= kMenuSlots) kMenuInstallers[static_cast<std::size_t>(slot - 1)]();
        return id;
    }

    void destroy_window(int id) override {
        if (id > 0) glutDestroyWindow(id);
    }

    void window_geometry(int& x, int& y, int& width, int& height) override {
        x = glutGet(GLUT_WINDOW_X);
        y = glutGet(GLUT_WINDOW_Y);
        width = glutGet(GLUT_WINDOW_WIDTH);
        height = glutGet(GLUT_WINDOW_HEIGHT);
    }

    void screen_size(int& width, int& height) override {
        width = glutGet(GLUT_SCREEN_WIDTH);
        height = glutGet(GLUT_SCREEN_HEIGHT);
    }

    void viewport(int width, int height) override { glViewport(0, 0, width, height); }

    void menu_projection(int width, int height) override {
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Unlike pixel_projection, y grows upward here, and the range starts at 1 on both axes.
        glOrtho(1.0, width, 1.0, height, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    void vertex_f(float x, float y) override { glVertex2f(x, y); }

    void scene_enable(Capability c, bool on) override {
        if (c == Capability::SmoothShading) {
            glShadeModel(on ? GL_SMOOTH : GL_FLAT);
            return;
        }
        static constexpr std::array<GLenum, 7> kCaps{GL_DEPTH_TEST, GL_LIGHTING, GL_LIGHT0, GL_NORMALIZE,
                                                     GL_COLOR_MATERIAL, GL_BLEND, GL_CULL_FACE};
        // The Capability value indexes kCaps, so its enumerators other than SmoothShading must
        // follow the array's order, DepthTest through CullFace.
        const GLenum cap = kCaps[static_cast<std::size_t>(c)];
        if (on) glEnable(cap);
        else glDisable(cap);
        // Turning blending on also sets ordinary alpha blending; turning it off leaves the blend
        // function as it was.
        if (c == Capability::Blend && on) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        if (c == Capability::DepthTest && on) glClearDepth(1.0);
    }

    void scene_perspective(float fovy, float aspect, float znear, float zfar) override {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(fovy, aspect, znear, zfar);
    }

    void scene_ortho(float l, float r, float b, float t, float n, float f) override {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(l, r, b, t, n, f);
    }

    void scene_look_at(const std::array<float, 3>& e, const std::array<float, 3>& c,
                       const std::array<float, 3>& u) override {
        glMatrixMode(GL_PROJECTION);
        // The eye transform multiplies into the projection matrix, which scene_perspective or
        // scene_ortho has just loaded. The modelview matrix is then reset to identity.
        gluLookAt(e[0], e[1], e[2], c[0], c[1], c[2], u[0], u[1], u[2]);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    void scene_clear() override { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

    void scene_push_matrix(const std::array<float, 16>& m) override {
        // m replaces the top of the stack, not multiplying it. scene_pop_matrix brings back the
        // previous matrix.
        glPushMatrix();
        glLoadMatrixf(m.data());
    }

    void scene_pop_matrix() override { glPopMatrix(); }

    void scene_lighting(const std::array<float, 4>& light, float ambient) override {
        glLightfv(GL_LIGHT0, GL_POSITION, light.data());
        const std::array<float, 4> a{ambient, ambient, ambient, 1.0F};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, a.data());
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 50.0F);
        // With colour material on, each later glColor sets both the ambient and the diffuse
        // material of front and back faces.
        glEnable(GL_COLOR_MATERIAL);
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    }

    void scene_cull(bool front) override { glCullFace(front ? GL_FRONT : GL_BACK); }
    void scene_color(float r, float g, float b, float a) override { glColor4f(r, g, b, a); }
    void scene_normal(float x, float y, float z) override { glNormal3f(x, y, z); }
    void scene_vertex(float x, float y, float z) override { glVertex3f(x, y, z); }
    // GL_COMPILE records the commands up to scene_end_list without running them; scene_call_list
    // replays them.
    void scene_new_list(int id) override { glNewList(static_cast<GLuint>(id), GL_COMPILE); }
    void scene_end_list() override { glEndList(); }
    void scene_call_list(int id) override { glCallList(static_cast<GLuint>(id)); }

    void scene_overlay(float top) override {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // x runs from −1 to 1 and y from −1 to top, and the modelview matrix is reset to identity.
        glOrtho(-1.0, 1.0, -1.0, top, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    void scene_clear_value(std::array<float, 3>& rgb) override {
        std::array<float, 4> v{};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, v.data());
        // The alpha of the clear colour is read but dropped.
        rgb = {v[0], v[1], v[2]};
    }

private:
    // At most one off-screen frame exists at a time; offscreen replaces it when the size changes.
    Frame frame_;
    // Records that glutInit ran, so glutExit is called only after it.
    bool started_ = false;
    // The connection opened by display_reachable, held until shutdown.
    Display* probe_ = nullptr;
};

}  // namespace

Backend& glut_backend() {
    // A single back end for the whole run, created on the first call.
    static GlutBackend b;
    return b;
}

}  // namespace zeview::graphics
