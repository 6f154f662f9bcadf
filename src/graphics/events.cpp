// events.cpp: the plot window's callbacks: display, reshape, visibility, mouse, keys, idle
// and close, and the call-outs to the application's handlers with the key and button codes
// it receives. The dump modes dump at the third idle call after a plot is shown.
#include "graphics/backend.hpp"
#include "graphics/callouts.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/grafks.hpp"

namespace zeview::graphics {
namespace {

bool prompt_active() { return prompt_state().mode >= 0; }

// GLUT's special keys as the application receives them; 0 drops the key.
int special_key_code(int key) {
    if (key >= 1 && key <= 12) return 1000 + key;  // F1-F12
    switch (key) {
    case 100: return 65361;  // left
    case 101: return 65362;  // up
    case 102: return 65363;  // right
    case 103: return 65364;  // down
    case 104: return 1104;   // page up
    case 105: return 1105;   // page down
    case 107: return 1107;   // end
    default: return 0;       // home, insert and the rest
    }
}

}  // namespace

void glGKSDisplayCallback() {
    GksWindowState& ws = window_state();
    Backend& b = backend();
    ws.redisplay_pending = false;
    // A window the application hid is reported invisible, and still has its displays.
    const bool hidden_on_purpose = ws.first_display && !ws.shown;
    if (!ws.visible && !hidden_on_purpose) return;
    if (!ws.first_display) {
        ws.first_display = true;
        b.clear();
        b.hide_window();
        glgksPostRedisplay();  // the next display draws
        return;
    }
    const bool shown_before = ws.shown;
    glgksChooseFrame();
    if (!ws.init_done) {
        if (callouts().user_init) callouts().user_init();
        ws.init_done = true;
    } else if (ws.shown) {
        if (b.normal_damaged()) ws.redraw = true;
    } else {
        glgksProjection();
    }
    if (!prompt_active()) {
        if (callouts().render) callouts().render(ws.redraw);
        ws.redraw = false;
    } else {
        glgksPromptDisplay();
    }
    // The loop draws the hidden window itself; a display of the window as shown comes from
    // the toolkit, once the window is on screen.
    ws.on_screen = shown_before && ws.shown;
    if (ws.shown) {
        b.set_window(ws.window_id);
        b.show_window();
    }
    if ((ws.dump_only || ws.dump_pending) && !ws.idle_running) ws.idle_running = true;
}

void glGKSIdleCallback() {
    GksWindowState& ws = window_state();
    if (!ws.visible) return;
    if (ws.dump_only || ws.dump_pending) {
        if (!ws.on_screen) {
            // Not yet drawn on screen: no count, the dump would read a frame not shown.
            if (ws.shown) glgksPostRedisplay();
            return;
        }
        if (ws.idle_counter == 2) {
            GKSDUMP(2);
            ws.idle_counter = 0;
            ws.idle_running = false;
            if (callouts().keyboard) callouts().keyboard('q', 0.0F, 0.0F);
            ws.dump_pending = false;
            glgksPostRedisplay();
        } else {
            ++ws.idle_counter;
            ws.redraw = true;
            glgksPostRedisplay();
        }
        return;
    }
    bool redisplay = false;
    if (callouts().idle) callouts().idle(redisplay);
    if (redisplay) glgksPostRedisplay();
}

void glGKSMouseCallback(int button, int state, int x, int y) {
    if (state != 0) return;  // a release does nothing
    // Buttons past the third (wheel steps) have no number for the application.
    if (button < 0 || button > 2) return;
    if (!prompt_active()) {
        float wx = 0.0F;
        float wy = 0.0F;
        glgksPixelToWorld(x, y, wx, wy);
        if (callouts().mouse) callouts().mouse(button + 1, wx, wy);
    }
    glgksPostRedisplay();
}

void glGKSKeyboardCallback(int key, int x, int y) {
    glgksKeyInput(key, x, y);
    glgksPostRedisplay();
}

void glGKSSpecialKeyCallback(int key, int x, int y) {
    const int code = special_key_code(key);
    if (code != 0) glgksKeyInput(code, x, y);
    glgksPostRedisplay();
}

void glgksKeyInput(int key, int x, int y) {
    if (prompt_active()) {
        glgksPromptKey(key, x, y);
        return;
    }
    float wx = 0.0F;
    float wy = 0.0F;
    glgksPixelToWorld(x, y, wx, wy);
    if (callouts().keyboard) callouts().keyboard(key, wx, wy);
}

void glGKSReshapeCallback(int width, int height) {
    window_state().redraw = true;
    glgksReshape(width, height);
    glgksPostRedisplay();
}

void glGKSVisbilityCallback(int state) {
    GksWindowState& ws = window_state();
    if (state == 1) {
        ws.visible = true;
        ws.redraw = true;
    } else {
        ws.visible = false;
    }
}

void glGKSCloseCallback() {
    GksWindowState& ws = window_state();
    ws.closed_by_user = true;
    ws.window_id = 0;
    ws.visible = false;
}

}  // namespace zeview::graphics
