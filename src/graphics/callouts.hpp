// callouts.hpp: the application's handlers that the graphics layer calls: the only calls
// that go from this layer upward. The application installs them once at start; a handler
// left empty is not called.
#pragma once
#ifndef ZEVIEW_SEES_GRAPHICS
#error "callouts.hpp belongs to zeview_graphics, which this library does not link"
#endif

#include <functional>
#include <span>
#include <string_view>

namespace zeview::graphics {

struct GraphicsCallouts {
    // TopRender: draws the active module; true asks for a full redraw.
    std::function<void(bool redraw)> render;
    // TopMouse: button 1 left, 2 middle, 3 right pressed at a world point.
    std::function<void(int button, float x, float y)> mouse;
    // TopKeyboard: character code 0-255, arrows 65361-65364 (left, up, right, down), page
    // up 1104, page down 1105, end 1107, F1-F12 1001-1012; the dump modes send 113 (q).
    std::function<void(int key, float x, float y)> keyboard;
    // TopIdle: one idle step; sets its argument when the window must be redrawn.
    std::function<void(bool& redisplay)> idle;
    // topscreeninput: a line typed into a plot-window prompt (length 0 after Esc).
    std::function<void(int length, std::string_view text)> screen_input;
    // topMenuInput: a menu choice or a file-selector result.
    std::function<void(int id, int element, int item, std::span<const int> value, float real)> menu_input;
    // UserGraphicsInit: once, at the first display that draws.
    std::function<void()> user_init;
    // GraphicsUnavailable: no plot window can be used; runs the console alone and ends the
    // run, never returning.
    std::function<void()> unavailable;
};

void install_callouts(GraphicsCallouts handlers);
const GraphicsCallouts& callouts();

}  // namespace zeview::graphics
