// geomview_keys.cpp: the key actions of the geometry view that its 2-D and 3-D views answer
// alike (each returns true when the view is to be drawn again).
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>
#include "config/config.hpp"
#include "core/fio.hpp"
#include "core/plotfit.hpp"
#include "core/text.hpp"
#include "graphics/grafks.hpp"
#include "graphics/graphics.hpp"
#include "graphics/menu.hpp"
#include "plots/geomview.hpp"
#include "plots/geomview_data.hpp"
#include "plots/key_table.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "records/stats.hpp"
#include "plots/geomview_keys.hpp"

namespace zeview::plots::geom_keys {

// Cycles the option through 1, 2, 3, 4 and back to 1 (4 % 4 + 1 = 1); a value outside 1..4 lands
// in that range at the first press, e.g. 0 becomes 1.
bool axis_option(int) {
    GeomViewState& g = geom_view_state();
    g.geom_axis_option = g.geom_axis_option % 4 + 1;
    return true;
}

bool toggle_color(int) {
    plot_state().plot_color = !plot_state().plot_color;
    return true;
}

// The key 'e' shrinks the text height by a factor of 1.1; any other key bound here enlarges it by
// the same factor, so one press of each restores it.
bool text_size(int key) {
    float& h = geom_view_state().geom_text_height;
    h = key == 'e' ? h / 1.1F : h * 1.1F;
    return true;
}

bool mark_cg(int) {
    geom_view_state().geom_mark_cg = !geom_view_state().geom_mark_cg;
    return true;
}

// Only 'h' opens the help window built from GeomHelp; any other key bound here calls GeomHelp(6)
// directly instead.
bool help(int key) {
    if (key == 'h') ShowHelpWindowOf(GeomHelp);
    else GeomHelp(6);
    return true;
}

bool points_mode(int) {
    GeomViewState& g = geom_view_state();
    g.geom_points_mode = GeomNextPointsMode(g.geom_points_mode);
    return true;
}

bool mark_points(int) {
    // Flips between 0 and 1 as long as the field holds one of those two values.
    geom_view_state().geom_mark_points = 1 - geom_view_state().geom_mark_points;
    return true;
}

bool symbol_size(int key) {
    float& s = geom_view_state().geom_symbol_size;
    // The key 'p' divides the symbol size by 1.414 and any other key multiplies it, so two presses
    // change it by about a factor of 2.
    s = key == 'p' ? s / 1.414F : s * 1.414F;
    return true;
}

bool quit_view(int) {
    plot_state().change_module = 0;
    return true;
}

bool reflect(int) {
    // Alternates between 1 and 2 (3 - 1 = 2, 3 - 2 = 1); any other value v becomes 3 - v.
    geom_view_state().geom_reflect = 3 - geom_view_state().geom_reflect;
    return true;
}

bool title_mode(int) {
    PlotState& ps = plot_state();
    // Cycles the title mode 0, 1, 2, 3 and back to 0.
    ps.plot_title_mode = (ps.plot_title_mode + 1) % 4;
    return true;
}

bool appendages(int) {
    geom_view_state().geom_appendages = !geom_view_state().geom_appendages;
    return true;
}

bool window_dump(int) {
    graphics::GKSDUMP(-1);
    return true;
}

bool reverse_background(int) {
    graphics::glgksToggleReverse();
    return true;
}

bool remove_measure(int) {
    GeomViewState& g = geom_view_state();
    // Answers false when no measurement is shown, so the view is not drawn again for nothing.
    if (!g.measure_shown) return false;
    g.measure_shown = false;
    return true;
}

}  // namespace zeview::plots::geom_keys
