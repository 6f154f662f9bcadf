// glut_backend.cpp: the GLUT/OpenGL back end, the only code of the program that includes GL,
// GLUT or X headers. freeglut reports its errors here instead of ending the process, and a
// window closed by the window manager leaves the program running.
#include <poll.h>

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "core/fio.hpp"
#include "graphics/backend.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/messages.hpp"

namespace zeview::graphics {
namespace {

std::string formatted(const char* fmt, va_list ap) {
    char buf[512];
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    return buf;
}

void on_error(const char* fmt, va_list ap) { glgksToolkitFailure(formatted(fmt, ap)); }

void on_warning(const char* fmt, va_list ap) {
    core::write(6, msg::WRN_TOOLKIT, formatted(fmt, ap));
}

void on_display() { glGKSDisplayCallback(); }
void on_reshape(int w, int h) { glGKSReshapeCallback(w, h); }
void on_visibility(int state) { glGKSVisbilityCallback(state == GLUT_VISIBLE ? 1 : 0); }
void on_mouse(int button, int state, int x, int y) { glGKSMouseCallback(button, state == GLUT_DOWN ? 0 : 1, x, y); }
void on_keyboard(unsigned char key, int x, int y) { glGKSKeyboardCallback(key, x, y); }
void on_special(int key, int x, int y) { glGKSSpecialKeyCallback(key, x, y); }
void on_close() { glGKSCloseCallback(); }

void* font_of(BitmapFont f) {
    switch (f) {
    case BitmapFont::Helvetica10: return GLUT_BITMAP_HELVETICA_10;
    case BitmapFont::Helvetica12: return GLUT_BITMAP_HELVETICA_12;
    case BitmapFont::Fixed8x13: return GLUT_BITMAP_8_BY_13;
    case BitmapFont::Fixed9x15: return GLUT_BITMAP_9_BY_15;
    case BitmapFont::Helvetica18: return GLUT_BITMAP_HELVETICA_18;
    case BitmapFont::TimesRoman24: return GLUT_BITMAP_TIMES_ROMAN_24;
    }
    return GLUT_BITMAP_HELVETICA_12;
}

class GlutBackend final : public Backend {
public:
    bool display_reachable() override {
        if (probe_ != nullptr) return true;
        const char* name = std::getenv("DISPLAY");
        if (name == nullptr || *name == '\0') return false;
        // The connection is held for the run: a server that resets when its last client
        // leaves (as Xvfb does) would otherwise refuse the toolkit's own connection.
        probe_ = XOpenDisplay(nullptr);
        return probe_ != nullptr;
    }

    void init() override {
        glutInitErrorFunc(on_error);
        glutInitWarningFunc(on_warning);
        // The toolkit sees the program's name only: no argument of the user reaches it.
        static char name[] = "zeview";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        glutInit(&argc, argv);
        glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
        started_ = true;
    }

    void shutdown() override {
        if (started_) glutExit();
        started_ = false;
        if (probe_ != nullptr) XCloseDisplay(probe_);
        probe_ = nullptr;
    }

    bool display_mode(bool double_buffer) override {
        glutInitDisplayMode(double_buffer ? (GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH) : (GLUT_RGB | GLUT_SINGLE));
        return glutGet(GLUT_DISPLAY_MODE_POSSIBLE) != 0;
    }

    int create_window(std::string_view title, int x, int y, int width, int height) override {
        glutInitWindowSize(width, height);
        glutInitWindowPosition(x, y);
        return glutCreateWindow(std::string(title).c_str());
    }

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
    void process_events() override { glutMainLoopEvent(); }

    void wait_events() override {
        // freeglut's connection is the one of the current context.
        Display* d = glXGetCurrentDisplay();
        if (d != nullptr && XPending(d) > 0) return;
        if (d == nullptr) {
            poll(nullptr, 0, 10);
            return;
        }
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, 100);
    }

    void draw_buffer(bool back) override { glDrawBuffer(back ? GL_BACK : GL_FRONT); }

    void pixel_projection(int width, int height) override {
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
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
        glLineStipple(1, static_cast<GLushort>(pattern));
    }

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
        glScalef(scale, -scale, scale);
        for (char c : text) glutStrokeCharacter(GLUT_STROKE_ROMAN, static_cast<unsigned char>(c));
        glPopMatrix();
    }

    void bitmap_text(float x, float y, BitmapFont f, std::string_view text) override {
        glRasterPos2f(x, y);
        for (char c : text) glutBitmapCharacter(font_of(f), static_cast<unsigned char>(c));
    }

    bool read_pixels(int width, int height, bool front, std::vector<unsigned char>& rgb) override {
        if (width <= 0 || height <= 0) return false;
        try {
            rgb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3U, 0);
        } catch (const std::bad_alloc&) {
            return false;
        }
        while (glGetError() != GL_NO_ERROR) {
        }
        glReadBuffer(front ? GL_FRONT : GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return glGetError() == GL_NO_ERROR;
    }

private:
    bool started_ = false;
    Display* probe_ = nullptr;
};

}  // namespace

Backend& glut_backend() {
    static GlutBackend b;
    return b;
}

}  // namespace zeview::graphics
