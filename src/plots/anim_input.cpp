// anim_input.cpp: the animation's keys and clicks, its help and its pop-up. The handlers
// change state and redraw flags only; the next display draws.
#include <algorithm>
#include <cctype>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/text.hpp"
#include "graphics/backend.hpp"
#include "graphics/graphics.hpp"
#include "graphics/menu.hpp"
#include "outfile/outfile.hpp"
#include "plots/animation.hpp"
#include "plots/messages.hpp"
#include "plots/key_table.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "records/stats.hpp"

namespace zeview::plots {
namespace {

using graphics::Primitive;

// Raises every change flag that AnimRender checks apart from plot_redraw, so the next frame
// recomputes the sea surface and ship matrix and rebuilds both display lists.
void all_dirty() {
    AnimOptions& o = anim_options();
    o.anim_view_changed = o.anim_hull_dirty = o.anim_sea_dirty = o.anim_grid_changed = true;
    run_mode_state().anim_step_changed = true;
}

// Starts or stops the run mode from the current step.
void start_stop_run() {
    // Starting turns on idle processing, clears image writing, restarts the tick count and copies
    // the chosen sync option into the live flag, initialising the time sync when it is on;
    // stopping turns idle off and clears both run flags.
    RunModeState& rm = run_mode_state();
    if (!rm.run_active) {
        graphics::glgksStartIdle();
        rm.run_active = true;
        rm.run_write_images = false;
        rm.run_ticks = 0;
        rm.run_sync = rm.sync_option;
        if (rm.run_sync) TimeSyncInit();
    } else {
        graphics::glgksStopIdle();
        rm.run_active = false;
        rm.run_write_images = false;
    }
}

void help_window() { ShowHelpWindowOf(AnimHelp); }

}  // namespace

namespace {

// Returns a reference so the handlers scale the radius in place.
float& view_radius() { return anim_options().anim_view_radius; }
// Ambient light and shading act only on solid geometry, so their keys are refused when neither the
// hull nor the sea is solid.
bool solid() { return anim_options().anim_solid_hull || anim_options().anim_solid_sea; }
const outfile::TimeHistoryStore& store() { return stats::current_record().store; }

// Each action answers whether it acted; its row says whether that asks for a redraw.
bool ambient_light(int key, bool) {
    // 'a' lowers the ambient level by 0.1 and 'A' raises it, refused once the level is at or below
    // 0.1 or at or above 0.9 respectively.
    AnimOptions& o = anim_options();
    if (!solid() || (key == 'a' ? o.anim_ambient <= 0.1F : o.anim_ambient >= 0.9F)) return false;
    o.anim_ambient += key == 'a' ? -0.1F : 0.1F;
    return true;
}

bool back_to_start(int, bool) {
    RunModeState& rm = run_mode_state();
    // At the first step it does nothing and so asks for no redraw; during a synchronised run, the
    // time sync restarts from the new step.
    if (rm.run_step <= store().first_step) return false;
    rm.run_step = store().first_step;
    rm.anim_step_changed = true;
    if (rm.run_active && rm.run_sync) TimeSyncInit();
    return true;
}

// B and - back the view out, + moves it in.
bool view_distance(int key, bool) {
    // Each press changes the radius by about √2: from 100, '+' gives 70.7 and 'B' or '-' gives
    // 141.4, so two presses roughly halve or double it.
    view_radius() = key == '+' ? view_radius() / 1.414F : view_radius() * 1.414F;
    anim_options().anim_view_changed = true;
    return true;
}

bool toggle_solid_hull(int, bool) {
    AnimOptions& o = anim_options();
    o.anim_solid_hull = !o.anim_solid_hull;
    o.anim_hull_dirty = true;
    return true;
}

bool sync_factor(int key, bool) {
    RunModeState& rm = run_mode_state();
    // Refused unless the run is synchronised to the clock; 'c' multiplies the factor by √2 and 'C'
    // divides it, and the time sync is reinitialised during a run.
    if (!rm.run_sync) return false;
    rm.sync_factor = key == 'c' ? rm.sync_factor * 1.4142135F : rm.sync_factor / 1.4142135F;
    if (rm.run_active) TimeSyncInit();
    core::write(6, "(2a)", " Time sync factor=", core::held_text(msg::SYNC_FIELD, rm.sync_factor));
    return true;
}

bool toggle_sync(int, bool) {
    RunModeState& rm = run_mode_state();
    // Refused during an image-writing run, which keeps sync off; SYNC_OPTION is the stored choice
    // and RUN_SYNC the one in force, and both are set together here.
    if (rm.run_active && rm.run_write_images) return false;
    rm.sync_option = !rm.sync_option;
    rm.run_sync = rm.sync_option;
    if (rm.run_active && rm.run_sync) TimeSyncInit();
    core::write_line(6, rm.run_sync ? " Time sync now ON" : " Time sync now OFF");
    return true;
}

bool sea_grid_size(int key, bool) {
    AnimOptions& o = anim_options();
    // 'g' divides the free-surface grid size by √2 and 'G' multiplies it; the grid is rebuilt at
    // once, and the flag makes the next frame recompute the surface on it.
    o.anim_grid_size = key == 'g' ? o.anim_grid_size / 1.4142135F : o.anim_grid_size * 1.4142135F;
    AnimSeaGridInit();
    o.anim_grid_changed = true;
    return true;
}

bool help(int key, bool) {
    // 'h' opens the help window; 'H' writes the same key list to unit 6.
    if (key == 'h') help_window();
    else AnimHelp(6);
    return true;
}

bool toggle_shading(int, bool) {
    AnimOptions& o = anim_options();
    // Only the lists drawn solid depend on shading, so only those are marked for rebuilding.
    if (!solid()) return false;
    o.anim_shading = !o.anim_shading;
    if (o.anim_solid_hull) o.anim_hull_dirty = true;
    if (o.anim_solid_sea) o.anim_sea_dirty = true;
    return true;
}

bool toggle_projection(int, bool) {
    AnimOptions& o = anim_options();
    o.anim_ortho = !o.anim_ortho;
    o.anim_view_changed = true;
    return true;
}

bool quit_to_menu(int, bool) {
    plot_state().change_module = 0;
    return true;
}

bool quit_program(int, bool) {
    RequestExit();
    return true;
}

bool sea_opacity(int key, bool) {
    AnimOptions& o = anim_options();
    if (!o.anim_solid_sea) return false;
    // Refused unless the sea is solid; the level moves by 0.1 within 0.1 to 1.0, so lowering 0.15
    // gives 0.1.
    o.anim_opacity = key == 'o' ? std::max(o.anim_opacity - 0.1F, 0.1F) : std::min(o.anim_opacity + 0.1F, 1.0F);
    core::write(6, "(a,f4.1)", " Opacity=", o.anim_opacity);
    o.anim_sea_dirty = true;
    return true;
}

bool toggle_rudders(int, bool) {
    anim_options().anim_rudders = !anim_options().anim_rudders;
    return true;
}

bool redraw_all(int, bool) {
    all_dirty();
    return true;
}

bool reverse_background(int, bool) {
    plot_state().background_mode = 1;
    return true;
}

bool toggle_solid_sea(int, bool) {
    AnimOptions& o = anim_options();
    o.anim_solid_sea = !o.anim_solid_sea;
    o.anim_grid_changed = true;
    o.anim_sea_dirty = true;
    return true;
}

bool line_thickness(int, bool) {
    AnimOptions& o = anim_options();
    float& t = plot_state().line_thickness[0];
    t = t < 0.02F ? 0.04F : t < 0.06F ? 0.08F : 0.0F;
    if (!o.anim_solid_hull) o.anim_hull_dirty = true;
    if (!o.anim_solid_sea) o.anim_sea_dirty = true;
    return true;
}

bool title_mode(int, bool) {
    PlotState& ps = plot_state();
    // Cycles through 0 to 3: AnimRender shows the time and title for 1, the time only for 2, the
    // title only for 3 and neither for 0.
    ps.plot_title_mode = (ps.plot_title_mode + 1) % 4;
    return true;
}

bool toggle_track(int, bool) {
    anim_options().anim_track = !anim_options().anim_track;
    return true;
}

bool write_view(int, bool) {
    const AnimOptions& o = anim_options();
    const auto held = [](float x) { return core::held_text("(f10.3)", x); };
    core::write(6, "(6a)", " View Radius=", held(view_radius()), " Azimuth=", held(o.anim_azimuth), " Elevation=",
                held(o.anim_elevation));
    return true;
}

bool window_dump(int, bool) {
    graphics::GKSDUMP(-1);
    return true;
}

// x, y, z move the view centre by a tenth of the view radius along +X, +Y, +Z; capitals back.
bool shift_view_center(int key, bool) {
    AnimOptions& o = anim_options();
    const int lower = std::tolower(key);
    // After lowering, the key minus 'x' indexes X, Y or Z as 0, 1 or 2; with radius 50, 'y' moves
    // the centre by +5 in Y and 'Y' by -5.
    const std::size_t k = static_cast<std::size_t>(lower - 'x');
    o.anim_view_center[k] += key == lower ? view_radius() / 10.0F : -view_radius() / 10.0F;
    o.anim_view_changed = true;
    return true;
}

// [ and Page up step back one step, ] and Page down forward.
bool step_one(int key, bool) {
    RunModeState& rm = run_mode_state();
    // 1104 is the Page up code from the key table; both directions stop at the first step and at
    // NSTEP without asking for a redraw.
    if (key == '[' || key == 1104) {
        if (rm.run_step <= store().first_step) return false;
        --rm.run_step;
    } else {
        if (rm.run_step >= store().NSTEP) return false;
        ++rm.run_step;
    }
    rm.anim_step_changed = true;
    return true;
}

// { narrows the view and } widens it, the radius following so that the picture keeps its size.
bool view_width(int key, bool) {
    AnimOptions& o = anim_options();
    // Refused in orthographic projection. Each change of the aperture by 1.1 is paired with the
    // inverse change of the radius: after '{', aperture 30 and radius 100 become 27.3 and 110.
    if (o.anim_ortho) return false;
    if (key == '{') {
        o.anim_aperture /= 1.1F;
        view_radius() *= 1.1F;
    } else {
        o.anim_aperture *= 1.1F;
        view_radius() /= 1.1F;
    }
    o.anim_view_changed = true;
    return true;
}

bool rotate_view(int key, bool) {
    AnimOptions& o = anim_options();
    // 65361 to 65364 are the arrow codes of the key table. Left and right turn the azimuth by the
    // rotate step and wrap it by 360 when it falls below -180 or reaches 360, so with step 10 an
    // azimuth of -175 turned left becomes 175. Up and down clamp the elevation to ±90, which
    // AnimRender narrows to ±89.9 when it uses it. Any other key is taken as down.
    if (key == 65361) {
        o.anim_azimuth -= o.anim_rotate_step;
        if (o.anim_azimuth < -180.0F) o.anim_azimuth += 360.0F;
    } else if (key == 65363) {
        o.anim_azimuth += o.anim_rotate_step;
        if (o.anim_azimuth >= 360.0F) o.anim_azimuth -= 360.0F;
    } else if (key == 65362) {
        o.anim_elevation = std::min(o.anim_elevation + o.anim_rotate_step, 90.0F);
    } else {
        o.anim_elevation = std::max(o.anim_elevation - o.anim_rotate_step, -90.0F);
    }
    o.anim_view_changed = true;
    return true;
}

bool open_run_menu(int, bool) {
    OpenPlotMenu(PlotMenu::TimeStep, 1);
    return true;
}

// Space starts or stops the run; with Ctrl it opens the run mode menu.
bool space_bar(int, bool ctrl) {
    // With Ctrl, only the run mode menu opens, and returning false keeps the row's redraw bit from
    // acting. At or past the last step, the key neither starts nor stops a run.
    if (ctrl) {
        OpenPlotMenu(PlotMenu::TimeStep, 1);
        return false;
    }
    if (run_mode_state().run_step >= store().NSTEP) return false;
    start_stop_run();
    return true;
}

bool run_writing_images(int, bool) {
    RunModeState& rm = run_mode_state();
    // The End key starts a run that writes an image at each step, with sync forced off; it is
    // refused while a run is going or at the last step.
    if (rm.run_active || rm.run_step >= store().NSTEP) return false;
    graphics::glgksStartIdle();
    rm.run_active = true;
    rm.run_write_images = true;
    rm.run_ticks = 0;
    rm.run_sync = false;
    return true;
}

// Bit in a row's after flags: when the action succeeds, it sets plot_redraw. Rows without it rely
// on the change flags their action raises.
constexpr unsigned REDRAW = 1;

// The keys in the order of the help text. Alt keys go to the menus before the table
// (MenuTextKey), so their rows carry help lines only.
const std::vector<AnimKeyRow>& key_rows() {
    // Built once, on the first call. Rows with true in the first field have no keys or action and
    // serve only the help listing, as does the e/E row; the last row binds key 0 to the run mode
    // menu.
    static const std::vector<AnimKeyRow> rows{
        {false, {'a', 'A'}, ambient_light, REDRAW,
         {" a/A    Decrease/increase ambient lighting level for solid, light-shaded geometry"}},
        {false, {'b'}, back_to_start, 0, {" b      Back animation to beginning of run"}},
        {false, {'B'}, view_distance, 0, {" B      Backs view out (zooms out)"}},
        {false, {2}, toggle_solid_hull, 0, {"^b      Toggles solid geometry plot for ship hull"}},
        {false, {'c', 'C'}, sync_factor, 0, {" c/C    Slow down/speed up simulation vs. wall clock"}},
        {false, {3}, toggle_sync, 0, {"^c      Toggles synchronization of simulation to wall clock"}},
        // Listed, though the animation has no annotation text for e and E to size.
        {false, {}, nullptr, 0, {" e/E    Decrease/Increase size of annotation text"}},
        {false, {'g', 'G'}, sea_grid_size, REDRAW, {" g/G    Decrease/Increase size of FS grid"}},
        {false, {'h', 'H'}, help, 0, {" h/H    Help - prints a list of interactive commands"}},
        {false, {12}, toggle_shading, 0, {"^l      Toggles light source shading for solid geometry"}},
        {false, {16}, toggle_projection, 0, {"^p      Switches between perspective and orthographic projection"}},
        {false, {'q'}, quit_to_menu, REDRAW, {" q      Quit - return to menu"}},
        {false, {'Q'}, quit_program, 0, {" Q      Quit - exit program"}},
        {false, {'o', 'O'}, sea_opacity, 0, {" o/O    Decrease/increase opacity for solid free surface geometry"}},
        {true, {}, nullptr, 0, {"Alt+o   Invoke options menu"}},
        {false, {'r'}, toggle_rudders, REDRAW, {" r      Toggle rudders"}},
        {false, {'R'}, redraw_all, REDRAW, {" R      Redraw"}},
        {false, {18}, reverse_background, REDRAW, {"^r      Reverse background color"}},
        {false, {19}, toggle_solid_sea, 0, {"^s      Toggles solid geometry for seaway"}},
        {false, {'t'}, line_thickness, 0, {" t      Change line thickness"}},
        {false, {'T'}, title_mode, REDRAW, {" T      Toggle plot title"}},
        {false, {20}, toggle_track, REDRAW, {"^t      Toggle ship track"}},
        {false, {'v'}, write_view, REDRAW, {" v      Write current view radius/azim/eleve to screen"}},
        {false, {'W'}, window_dump, 0, {" W      Window dump - save window contents to file"}},
        {false, {'x', 'X'}, shift_view_center, 0, {" x/X    Shift view center in -/+ X"}},
        {false, {'y', 'Y'}, shift_view_center, 0, {" y/Y    Shift view center in -/+ Y"}},
        {false, {'z', 'Z'}, shift_view_center, 0, {" z/Z    Shift view center in -/+ Z"}},
        {false, {'-', '+'}, view_distance, 0, {"-/+     Increase/decrease view radius (zooms in/out)"}},
        {false, {'[', ']'}, step_one, 0, {"[/]     Plot previous/next time step"}},
        {false, {'{', '}'}, view_width, 0, {"{/}     Decrease/increase view width  (changes perspective)"}},
        {false, {65361, 65362, 65363, 65364}, rotate_view, 0, {"Arrows  Rotate view point left, right, up, down"}},
        {false, {' '}, space_bar, REDRAW, {"Space bar - Start/stop run mode (plotting time steps in sequence)"}},
        {true, {}, nullptr, 0, {"Alt+Space bar - Invoke run mode menu"}},
        {false, {1107}, run_writing_images, REDRAW, {"End key   - Run from current step, saving plot of each time step"}},
        {false, {1104, 1105}, step_one, 0, {"Pg up/dn  - Plot previous/next time step"}},
        // Keys the help does not list.
        {false, {0}, open_run_menu, 0, {}},
    };
    return rows;
}

}  // namespace

std::span<const AnimKeyRow> AnimKeyRows() { return key_rows(); }

// Any key first closes an open pop-up and asks for a redraw. MenuTextKey gets the key before the
// table and ends the handling when it takes it. Otherwise the row found for the key runs with the
// Ctrl state; a key with no row does nothing beyond the menu refresh below.
void AnimKeyboard(int key) {
    PlotState& ps = plot_state();
    if (ps.popup_shown != 0) {
        ps.popup_shown = 0;
        ps.plot_redraw = true;
    }
    if (MenuTextKey(key, true)) return;
    int shift = 0, ctrl = 0, alt = 0;
    graphics::glgksGetModifiers(shift, ctrl, alt);
    const AnimKeyRow* row = FindKeyRow(AnimKeyRows(), false, key);
    if (row != nullptr && row->act(key, ctrl != 0) && (row->after & REDRAW) != 0) ps.plot_redraw = true;
    // Open menus show what the key changed.
    OpenPlotMenu(PlotMenu::Options, 0);
    OpenPlotMenu(PlotMenu::TimeStep, 0);
}

// A click while the pop-up is shown picks from it and closes it, whatever was hit; rows count from
// the top, so 1 is Run Menu, 2 Options Menu, 3 Help, and 0 is a miss.
void AnimMouse(int button, float x, float y) {
    PlotState& ps = plot_state();
    RunModeState& rm = run_mode_state();
    if (ps.popup_shown != 0) {
        const int sel = AnimPopupSelection(x, y);
        if (sel == 1) OpenPlotMenu(PlotMenu::TimeStep, 1);
        if (sel == 2) OpenPlotMenu(PlotMenu::Options, 1);
        if (sel == 3) help_window();
        ps.popup_shown = 0;
        ps.plot_redraw = true;
        return;
    }
    int shift = 0, ctrl = 0, alt = 0;
    graphics::glgksGetModifiers(shift, ctrl, alt);
    // Ctrl or Alt with any button opens the pop-up at the click, which AnimRender then lays out
    // with AnimPopupInit.
    if (ctrl != 0 || alt != 0) {
        ps.popup_shown = 1;
        ps.popup_pos = {x, y};
        ps.plot_redraw = true;
        return;
    }
    // A plain left click starts or stops the run, but not at or past the last step; other buttons
    // do nothing.
    if (button == 1 && rm.run_step < stats::current_record().store.NSTEP) {
        start_stop_run();
        ps.plot_redraw = true;
        OpenPlotMenu(PlotMenu::TimeStep, 0);
    }
}

void AnimHelp(int unit) {
    static constexpr std::string_view kHead[] = {
        "The plot is controlled by the mouse and keyboard.",
        "LEFT mouse click starts/stops animation",
        "Alt-key or Ctrl-key plus a mouse click brings pop-up window for invoking menus",
        "",
        " Key    Function",
        "-----   ----------------------------------------",
    };
    // Only the screen unit gets a leading blank line; every line is written with one extra leading
    // space.
    if (unit == 6) core::write_line(unit, "");
    for (const std::string_view line : kHead) core::write_line(unit, " " + std::string(line));
    for (const std::string_view line : KeyHelpLines(AnimKeyRows(), true)) core::write_line(unit, " " + std::string(line));
}

// The overlay runs from -right to right in x and from -right to top in y, and X and Y are window
// fractions mapped onto it. A cell is one 9 × 15 pixel character: at 800 × 600 with right 1 and
// top 0.75, a cell is 0.0225 wide and 0.04375 high, so 3 lines of 12 columns make a box 0.2925 by
// 0.13125. A click at x 0.95 maps to 0.9, and since 0.9 + 0.2925 passes 1, the box is moved to
// start at 0.7075.
void AnimPopupInit(float x, float y, int nlines, int ncols, int w, int h, double right, double top) {
    AnimPopupState& p = anim_popup_state();
    p.cell_h = static_cast<float>(15.0 / h * (right + top));
    p.cell_w = static_cast<float>(9.0 / w * 2.0 * right);
    p.lines = nlines;
    p.width = w;
    p.height = h;
    p.right = right;
    p.top = top;
    p.box_h = static_cast<float>(nlines) * p.cell_h;
    p.box_w = static_cast<float>(ncols + 1) * p.cell_w;
    const float px = static_cast<float>(2.0 * right * x - right);
    const float py = static_cast<float>((right + top) * y - right);
    p.corner_x = px + p.box_w > right ? static_cast<float>(right) - p.box_w : px;
    p.corner_y = py + p.box_h > top ? static_cast<float>(top) - p.box_h : py;
    // Resetting the line count marks the pop-up as laid out; AnimPopupString and
    // AnimPopupSelection treat a negative count as not yet initialised.
    p.anim_popup_line = 0;
    graphics::Backend& b = graphics::backend();
    const float x0 = p.corner_x, y0 = p.corner_y, x1 = x0 + p.box_w, y1 = y0 + p.box_h;
    // Two passes over the same closed outline: a light grey fill, then a black border.
    for (const bool fill : {true, false}) {
        b.scene_color(fill ? 0.9F : 0.0F, fill ? 0.9F : 0.0F, fill ? 0.9F : 0.0F, 1.0F);
        b.line_width(1.0F);
        b.begin(fill ? Primitive::Polygon : Primitive::LineStrip);
        b.scene_vertex(x0, y0, 0.0F);
        b.scene_vertex(x0, y1, 0.0F);
        b.scene_vertex(x1, y1, 0.0F);
        b.scene_vertex(x1, y0, 0.0F);
        b.scene_vertex(x0, y0, 0.0F);
        b.end();
    }
}

void AnimPopupString(std::string_view text) {
    AnimPopupState& p = anim_popup_state();
    if (p.anim_popup_line < 0) {
        core::error_line(6, "LOGIC ERROR in AnimPopupString: AnimPopupInit must be called first");
        return;
    }
    // A line beyond the count set at init is reported on unit 6, and drawing goes on regardless.
    if (p.anim_popup_line >= p.lines) {
        core::write(6, "(a,i4,a,i4,a)", "LOGIC ERROR in  AnimPopupString: nline=", p.lines, " but", p.anim_popup_line + 1,
                    " strings specified");
    }
    // Line n sits in row n from the top, its text indented by half a cell and raised a quarter
    // cell from the row's bottom, with trailing blanks dropped.
    const int n = ++p.anim_popup_line;
    const float x = p.corner_x + 0.5F * p.cell_w;
    const float y = p.corner_y + static_cast<float>(p.lines - n) * p.cell_h + 0.25F * p.cell_h;
    const std::size_t len = static_cast<std::size_t>(core::LASTNB(text));
    graphics::backend().bitmap_text(x, y, graphics::BitmapFont::Fixed9x15, text.substr(0, std::min(len, text.size())));
}

int AnimPopupSelection(float x, float y) {
    const AnimPopupState& p = anim_popup_state();
    if (p.anim_popup_line < 0) {
        core::error_line(6, "LOGIC ERROR in AnimPopupSelection: AnimPopupInit must be called first");
        return 0;
    }
    const float px = static_cast<float>(2.0 * p.right * x - p.right);
    const float py = static_cast<float>((p.right + p.top) * y - p.right);
    if (p.corner_x <= px && px <= p.corner_x + p.box_w && p.corner_y <= py && py <= p.corner_y + p.box_h) {
        // Maps the click as AnimPopupInit does and counts rows from the top: in a 3-line box, a
        // point in the top cell has (py - corner_y) / cell_h in [2, 3) and returns 1. Points
        // outside the box return 0.
        return p.lines - static_cast<int>(std::trunc((py - p.corner_y) / p.cell_h));
    }
    return 0;
}

}  // namespace zeview::plots
