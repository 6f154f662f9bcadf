// state.cpp: the layer's state records, the installed application handlers and the choice
// of back end.
#include <utility>

#include "graphics/backend.hpp"
#include "graphics/callouts.hpp"
#include "graphics/filesel.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/kg3d.hpp"
#include "graphics/menu.hpp"
#include "graphics/grafks.hpp"

namespace zeview::graphics {

Backend& glut_backend();  // glut_backend.cpp

namespace {

// Null until use_backend installs one; backend() falls back to the toolkit back end while it is
// null.
Backend*& current_backend() {
    static Backend* b = nullptr;
    return b;
}

GraphicsCallouts& installed() {
    static GraphicsCallouts c;
    return c;
}

}  // namespace

// Each record is a function-local static, built on its first use and shared by every caller for
// the whole run.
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

// Every record is replaced by a default-constructed one; the chosen back end and the installed
// handlers are left as they are.
void reset_graphics_state() {
    window_state() = GksWindowState{};
    gks_state() = GksState{};
    prompt_state() = GksPromptState{};
    dump_state() = GksDumpState{};
    kg3d_state() = Kg3dState{};
    kg3d_lists() = Kg3dLists{};
    reset_menu_state();
    reset_file_selector_state();
    grafks_state() = GrafksState{};
}

Backend& backend() {
    Backend* b = current_backend();
    return b != nullptr ? *b : glut_backend();
}

// Returns the previous back end so a caller can restore it; passing null returns to the toolkit
// back end.
Backend* use_backend(Backend* b) { return std::exchange(current_backend(), b); }

// Replaces the whole set of handlers at once; a handler left empty is skipped by its callers.
void install_callouts(GraphicsCallouts handlers) { installed() = std::move(handlers); }

const GraphicsCallouts& callouts() { return installed(); }

// The 3-D library: its state and its lists, which persist across frames.
Kg3dState& kg3d_state() {
    static Kg3dState s;
    return s;
}

Kg3dLists& kg3d_lists() {
    static Kg3dLists l;
    return l;
}

// --- menus, the type-in field and the file selector --------------------------------------

GksMenuRecords& menu_records() {
    static GksMenuRecords r;
    return r;
}

GksMenuTypein& menu_typein() {
    static GksMenuTypein t;
    return t;
}

FileSelectorState& file_selector_state() {
    static FileSelectorState f;
    return f;
}

// Resets both the menu records and the type-in field.
void reset_menu_state() {
    menu_records() = GksMenuRecords{};
    menu_typein() = GksMenuTypein{};
}

void reset_file_selector_state() { file_selector_state() = FileSelectorState{}; }

// --- the graph library ---

GrafksState& grafks_state() {
    static GrafksState s;
    return s;
}

}  // namespace zeview::graphics
