// gks_attributes.cpp: colour indices with their one-time warning, the colour table with
// reverse video, line type and width, clipping, markers and text alignment.
#include <algorithm>
#include <cmath>

#include "core/fio.hpp"
#include "graphics/backend.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/messages.hpp"

namespace zeview::graphics {
namespace {

// Limits a colour index to 0..255; the first illegal index between two window creations
// writes a warning naming the routine.
int limited_index(int index, std::string_view routine) {
    // Example: -3 gives 1, a foreground slot after a rebuild rather than the background 0, and any
    // index above GKS_MAX_COLORS gives GKS_MAX_COLORS. colour_warning stays set, so later bad
    // indices are silent.
    GksState& g = gks_state();
    if (index >= 0 && index <= GKS_MAX_COLORS) return index;
    const bool low = index < 0;
    if (!g.colour_warning) {
        core::write(6, msg::WRN_COLOUR_INDEX, routine, index, low ? " < 0" : " > GKS_MAX_COLORS");
    }
    g.colour_warning = true;
    return low ? 1 : GKS_MAX_COLORS;
}

// How near 0 or 1 all three channels must be for GSCR to swap black and white in reverse video,
// and how far apart they must be for a colour to be dimmed.
constexpr float kColourTolerance = 0.001F;

}  // namespace

// Index 0 becomes the background and every other index the foreground: black on white in reverse
// video, white on black otherwise. Colours set by GSCR are therefore lost.
void rebuild_colour_table() {
    GksState& g = gks_state();
    const bool reverse = window_state().reverse;
    const float bg = reverse ? 1.0F : 0.0F;
    const float fg = reverse ? 0.0F : 1.0F;
    g.colours[0] = {bg, bg, bg};
    for (std::size_t i = 1; i < g.colours.size(); ++i) g.colours[i] = {fg, fg, fg};
    backend().clear_color(bg, bg, bg);
}

void set_colour(int index) {
    // Clamped so that no index reads outside the table.
    const auto& c = gks_state().colours[static_cast<std::size_t>(std::clamp(index, 0, GKS_MAX_COLORS))];
    backend().color(c[0], c[1], c[2]);
}

void GSPLCI(int index) { gks_state().polyline_ci = limited_index(index, "GSPLCI"); }
void GSPMCI(int index) { gks_state().marker_ci = limited_index(index, "GSPMCI"); }
void GSTXCI(int index) { gks_state().text_ci = limited_index(index, "GSTXCI"); }
void GSFACI(int index) { gks_state().fill_ci = limited_index(index, "GSFACI"); }

void GSCR(int, int index, float r, float g, float b) {
    if (index > GKS_MAX_COLORS) {
        core::write(6, msg::WRN_GSCR_HIGH, index);
        return;
    }
    if (index < 0) {
        core::write(6, msg::WRN_GSCR_LOW, index);
        return;
    }
    // Indices 0 and 1 stay the fixed background and foreground.
    if (index <= 1) {
        core::write(6, msg::WRN_GSCR_FIXED);
        return;
    }
    // In reverse video, near-black is stored as white and near-white as black; a colour whose
    // channels differ is scaled by 0.8, so (1,0,0) becomes (0.8,0,0), while greys stay as given.
    if (window_state().reverse) {
        const float t = kColourTolerance;
        if (r < t && g < t && b < t) {
            r = g = b = 1.0F;
        } else if (r > 1.0F - t && g > 1.0F - t && b > 1.0F - t) {
            r = g = b = 0.0F;
        } else if (std::fabs(r - g) > t || std::fabs(r - b) > t) {
            r *= 0.8F;
            g *= 0.8F;
            b *= 0.8F;
        }
    }
    gks_state().colours[static_cast<std::size_t>(index)] = {r, g, b};
}

void GQCR(int, int index, int, int& error, float& r, float& g, float& b) {
    // Errors leave r, g and b at 0.
    r = g = b = 0.0F;
    if (index > GKS_MAX_COLORS) {
        core::write(6, msg::WRN_GQCR_HIGH, index);
        error = 94;
        return;
    }
    if (index < 0) {
        core::write(6, msg::WRN_GQCR_LOW, index);
        error = 93;
        return;
    }
    error = 0;
    const auto& c = gks_state().colours[static_cast<std::size_t>(index)];
    r = c[0];
    g = c[1];
    b = c[2];
}

// position is 1-based: position 1 selects index 0.
void glgksSetColor(int position) { set_colour(position - 1); }

// Only toggling asks for a redisplay; the two setters just rebuild the table, and only on a
// change.
void glgksToggleReverse() {
    window_state().reverse = !window_state().reverse;
    rebuild_colour_table();
    window_state().redisplay_pending = true;
    backend().post_redisplay();
}

void glgksNormalVideo() {
    if (!window_state().reverse) return;
    window_state().reverse = false;
    rebuild_colour_table();
}

void glgksReverseVideo() {
    if (window_state().reverse) return;
    window_state().reverse = true;
    rebuild_colour_table();
}

bool glgksIsReverse() { return window_state().reverse; }
void glgksToggleReverseEntry() { glgksToggleReverse(); }
void glgksNormalVideoEntry() { glgksNormalVideo(); }
void glgksReverseVideoEntry() { glgksReverseVideo(); }
// -1 for true, 0 for false.
int glgksIsReverseEntry() { return glgksIsReverse() ? -1 : 0; }

void GSLN(int type) {
    int style = 0;
    // Types 2..5 become styles 1..4 and any other type becomes style 0, so GQLN reads GSLN(7) back
    // as 1.
    if (type >= 2 && type <= 5) style = type - 1;
    gks_state().line_style = style;
}

void GQLN(int& error, int& type) {
    error = 0;
    type = gks_state().line_style + 1;
}

// Widths below 1 become 1.
void GSLWSC(float width) { gks_state().line_width = width >= 1.0F ? width : 1.0F; }
void GSCLIP(int indicator) { gks_state().clip = indicator == 1; }
// 23 gives 1; negative types stay negative.
void GSMK(int type) { gks_state().marker_type = type % 22; }

void GQMK(int& error, int& type) {
    error = 0;
    type = gks_state().marker_type;
}

void GSMKSC(float size) { gks_state().marker_size = size; }

void GQMKSC(int& error, float& size) {
    error = 0;
    size = gks_state().marker_size;
}

void GSTXAL(int horizontal, int vertical) {
    gks_state().align_h = horizontal;
    gks_state().align_v = vertical;
}

}  // namespace zeview::graphics
