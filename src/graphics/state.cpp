// state.cpp: the layer's state records, the installed application handlers and the choice
// of back end.
#include <utility>

#include "graphics/backend.hpp"
#include "graphics/callouts.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/grafks.hpp"

namespace zeview::graphics {

Backend& glut_backend();  // glut_backend.cpp

namespace {

Backend*& current_backend() {
    static Backend* b = nullptr;
    return b;
}

GraphicsCallouts& installed() {
    static GraphicsCallouts c;
    return c;
}

}  // namespace

GksWindowState& window_state() {
    static GksWindowState s;
    return s;
}

GksState& gks_state() {
    static GksState s;
    return s;
}

GksPromptState& prompt_state() {
    static GksPromptState s;
    return s;
}

GksDumpState& dump_state() {
    static GksDumpState s;
    return s;
}

void reset_graphics_state() {
    window_state() = GksWindowState{};
    gks_state() = GksState{};
    prompt_state() = GksPromptState{};
    dump_state() = GksDumpState{};
    grafks_state() = GrafksState{};
    gksMenuSetColorCount(0);
}

Backend& backend() {
    Backend* b = current_backend();
    return b != nullptr ? *b : glut_backend();
}

Backend* use_backend(Backend* b) { return std::exchange(current_backend(), b); }

void install_callouts(GraphicsCallouts handlers) { installed() = std::move(handlers); }

const GraphicsCallouts& callouts() { return installed(); }

// --- the graph library ---

GrafksState& grafks_state() {
    static GrafksState s;
    return s;
}

namespace {
int& menu_colour_count() {
    static int n = 0;
    return n;
}
}  // namespace

void gksMenuSetColorCount(int count) { menu_colour_count() = count; }
int gksMenuColorCount() { return menu_colour_count(); }

}  // namespace zeview::graphics
