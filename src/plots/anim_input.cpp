// anim_input.cpp: the animation's keys and clicks, its help and its pop-up. The handlers
// change state and redraw flags only; the next display draws.
#include <algorithm>
#include <cctype>
#include <array>
#include <cmath>
#include <string>

#include "core/fio.hpp"
#include "core/text.hpp"
#include "graphics/backend.hpp"
#include "graphics/graphics.hpp"
#include "graphics/menu.hpp"
#include "outfile/outfile.hpp"
#include "plots/animation.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "records/stats.hpp"

namespace zeview::plots {
namespace {

using graphics::Primitive;

void all_dirty() {
    AnimOptions& o = anim_options();
    o.anim_view_changed = o.anim_hull_dirty = o.anim_sea_dirty = o.anim_grid_changed = true;
    run_mode_state().anim_step_changed = true;
}

// Starts or stops the run mode from the current step.
void start_stop_run() {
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

void AnimKeyboard(int key) {
    PlotState& ps = plot_state();
    AnimOptions& o = anim_options();
    RunModeState& rm = run_mode_state();
    const outfile::TimeHistoryStore& st = stats::current_record().store;
    if (ps.popup_shown != 0) {
        ps.popup_shown = 0;
        ps.plot_redraw = true;
    }
    if (MenuTextKey(key, true)) return;
    int shift = 0, ctrl = 0, alt = 0;
    graphics::glgksGetModifiers(shift, ctrl, alt);
    const bool solid = o.anim_solid_hull || o.anim_solid_sea;
    float& R = o.anim_view_radius;
    switch (key) {
    case 'a':
        if (solid && o.anim_ambient > 0.1F) {
            o.anim_ambient -= 0.1F;
            ps.plot_redraw = true;
        }
        break;
    case 'A':
        if (solid && o.anim_ambient < 0.9F) {
            o.anim_ambient += 0.1F;
            ps.plot_redraw = true;
        }
        break;
    case 'b':
        if (rm.run_step > st.first_step) {
            rm.run_step = st.first_step;
            rm.anim_step_changed = true;
            if (rm.run_active && rm.run_sync) TimeSyncInit();
        }
        break;
    case 'B':
    case '-':
        R *= 1.414F;
        o.anim_view_changed = true;
        break;
    case '+':
        R /= 1.414F;
        o.anim_view_changed = true;
        break;
    case 2:
        o.anim_solid_hull = !o.anim_solid_hull;
        o.anim_hull_dirty = true;
        break;
    case 'c':
    case 'C':
        if (rm.run_sync) {
            rm.sync_factor = key == 'c' ? rm.sync_factor * 1.4142135F : rm.sync_factor / 1.4142135F;
            if (rm.run_active) TimeSyncInit();
            core::write(6, "(a,f10.5)", " Time sync factor=", rm.sync_factor);
        }
        break;
    case 3:
        if (rm.run_active && rm.run_write_images) break;
        rm.sync_option = !rm.sync_option;
        rm.run_sync = rm.sync_option;
        if (rm.run_active && rm.run_sync) TimeSyncInit();
        core::write_line(6, rm.run_sync ? " Time sync now ON" : " Time sync now OFF");
        break;
    case 'g':
    case 'G':
        o.anim_grid_size = key == 'g' ? o.anim_grid_size / 1.4142135F : o.anim_grid_size * 1.4142135F;
        AnimSeaGridInit();
        o.anim_grid_changed = true;
        ps.plot_redraw = true;
        break;
    case 'h': help_window(); break;
    case 'H': AnimHelp(6); break;
    case 12:
        if (solid) {
            o.anim_shading = !o.anim_shading;
            if (o.anim_solid_hull) o.anim_hull_dirty = true;
            if (o.anim_solid_sea) o.anim_sea_dirty = true;
        }
        break;
    case 16:
        o.anim_ortho = !o.anim_ortho;
        o.anim_view_changed = true;
        break;
    case 'o':
    case 'O':
        if (o.anim_solid_sea) {
            o.anim_opacity = key == 'o' ? std::max(o.anim_opacity - 0.1F, 0.1F) : std::min(o.anim_opacity + 0.1F, 1.0F);
            core::write(6, "(a,f4.1)", " Opacity=", o.anim_opacity);
            o.anim_sea_dirty = true;
        }
        break;
    case 'q':
        ps.change_module = 0;
        ps.plot_redraw = true;
        break;
    case 'Q': RequestExit(); break;
    case 'r':
        o.anim_rudders = !o.anim_rudders;
        ps.plot_redraw = true;
        break;
    case 'R':
        ps.plot_redraw = true;
        all_dirty();
        break;
    case 18:
        ps.background_mode = 1;
        ps.plot_redraw = true;
        break;
    case 19:
        o.anim_solid_sea = !o.anim_solid_sea;
        o.anim_grid_changed = true;
        o.anim_sea_dirty = true;
        break;
    case 't': {
        float& t = ps.line_thickness[0];
        t = t < 0.02F ? 0.04F : t < 0.06F ? 0.08F : 0.0F;
        if (!o.anim_solid_hull) o.anim_hull_dirty = true;
        if (!o.anim_solid_sea) o.anim_sea_dirty = true;
        break;
    }
    case 'T':
        ps.plot_title_mode = (ps.plot_title_mode + 1) % 4;
        ps.plot_redraw = true;
        break;
    case 20:
        o.anim_track = !o.anim_track;
        ps.plot_redraw = true;
        break;
    case 'v':
        core::write(6, "(a,f10.3,a,f10.3,a,f10.3)", " View Radius=", R, " Azimuth=", o.anim_azimuth, " Elevation=",
                    o.anim_elevation);
        ps.plot_redraw = true;
        break;
    case 'W': graphics::GKSDUMP(-1); break;
    case 'x':
    case 'X':
    case 'y':
    case 'Y':
    case 'z':
    case 'Z': {
        const int lower = std::tolower(key);
        const std::size_t k = static_cast<std::size_t>(lower - 'x');
        o.anim_view_center[k] += key == lower ? R / 10.0F : -R / 10.0F;
        o.anim_view_changed = true;
        break;
    }
    case '[':
    case 1104:
        if (rm.run_step > st.first_step) {
            --rm.run_step;
            rm.anim_step_changed = true;
        }
        break;
    case ']':
    case 1105:
        if (rm.run_step < st.NSTEP) {
            ++rm.run_step;
            rm.anim_step_changed = true;
        }
        break;
    case '{':
        if (!o.anim_ortho) {
            o.anim_aperture /= 1.1F;
            R *= 1.1F;
            o.anim_view_changed = true;
        }
        break;
    case '}':
        if (!o.anim_ortho) {
            o.anim_aperture *= 1.1F;
            R /= 1.1F;
            o.anim_view_changed = true;
        }
        break;
    case 65361:
        o.anim_azimuth -= o.anim_rotate_step;
        if (o.anim_azimuth < -180.0F) o.anim_azimuth += 360.0F;
        o.anim_view_changed = true;
        break;
    case 65363:
        o.anim_azimuth += o.anim_rotate_step;
        if (o.anim_azimuth >= 360.0F) o.anim_azimuth -= 360.0F;
        o.anim_view_changed = true;
        break;
    case 65362:
        o.anim_elevation = std::min(o.anim_elevation + o.anim_rotate_step, 90.0F);
        o.anim_view_changed = true;
        break;
    case 65364:
        o.anim_elevation = std::max(o.anim_elevation - o.anim_rotate_step, -90.0F);
        o.anim_view_changed = true;
        break;
    case 0: OpenPlotMenu(PlotMenu::TimeStep, 1); break;
    case ' ':
        if (ctrl != 0) {
            OpenPlotMenu(PlotMenu::TimeStep, 1);
        } else if (rm.run_step < st.NSTEP) {
            start_stop_run();
            ps.plot_redraw = true;
        }
        break;
    case 1107:
        if (!rm.run_active && rm.run_step < st.NSTEP) {
            graphics::glgksStartIdle();
            rm.run_active = true;
            rm.run_write_images = true;
            rm.run_ticks = 0;
            rm.run_sync = false;
            ps.plot_redraw = true;
        }
        break;
    default: break;
    }
    // Open menus show what the key changed.
    OpenPlotMenu(PlotMenu::Options, 0);
    OpenPlotMenu(PlotMenu::TimeStep, 0);
}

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
    if (ctrl != 0 || alt != 0) {
        ps.popup_shown = 1;
        ps.popup_pos = {x, y};
        ps.plot_redraw = true;
        return;
    }
    if (button == 1 && rm.run_step < stats::current_record().store.NSTEP) {
        start_stop_run();
        ps.plot_redraw = true;
        OpenPlotMenu(PlotMenu::TimeStep, 0);
    }
}

void AnimHelp(int unit) {
    static constexpr std::string_view kLines[] = {
        "The plot is controlled by the mouse and keyboard.",
        "LEFT mouse click starts/stops animation",
        "Alt-key or Ctrl-key plus a mouse click brings pop-up window for invoking menus",
        "",
        " Key    Function",
        "-----   ----------------------------------------",
        " a/A    Decrease/increase ambient lighting level for solid, light-shaded geometry",
        " b      Back animation to beginning of run",
        " B      Backs view out (zooms out)",
        "^b      Toggles solid geometry plot for ship hull",
        " c/C    Slow down/speed up simulation vs. wall clock",
        "^c      Toggles synchronization of simulation to wall clock",
        " e/E    Decrease/Increase size of annotation text",
        " g/G    Decrease/Increase size of FS grid",
        " h/H    Help - prints a list of interactive commands",
        "^l      Toggles light source shading for solid geometry",
        "^p      Switches between perspective and orthographic projection",
        " q      Quit - return to menu",
        " Q      Quit - exit program",
        " o/O    Decrease/increase opacity for solid free surface geometry",
        "Alt+o   Invoke options menu",
        " r      Toggle rudders",
        " R      Redraw",
        "^r      Reverse background color",
        "^s      Toggles solid geometry for seaway",
        " t      Change line thickness",
        " T      Toggle plot title",
        "^t      Toggle ship track",
        " v      Write current view radius/azim/eleve to screen",
        " W      Window dump - save window contents to file",
        " x/X    Shift view center in -/+ X",
        " y/Y    Shift view center in -/+ Y",
        " z/Z    Shift view center in -/+ Z",
        "-/+     Increase/decrease view radius (zooms in/out)",
        "[/]     Plot previous/next time step",
        "{/}     Decrease/increase view width  (changes perspective)",
        "Arrows  Rotate view point left, right, up, down",
        "Space bar - Start/stop run mode (plotting time steps in sequence)",
        "Alt+Space bar - Invoke run mode menu",
        "End key   - Run from current step, saving plot of each time step",
        "Pg up/dn  - Plot previous/next time step",
    };
    if (unit == 6) core::write_line(unit, "");
    for (const std::string_view line : kLines) core::write_line(unit, " " + std::string(line));
}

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
    p.anim_popup_line = 0;
    graphics::Backend& b = graphics::backend();
    const float x0 = p.corner_x, y0 = p.corner_y, x1 = x0 + p.box_w, y1 = y0 + p.box_h;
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
        core::write_line(6, "LOGIC ERROR in AnimPopupString: AnimPopupInit must be called first");
        return;
    }
    if (p.anim_popup_line >= p.lines) {
        core::write(6, "(a,i4,a,i4,a)", "LOGIC ERROR in  AnimPopupString: nline=", p.lines, " but", p.anim_popup_line + 1,
                    " strings specified");
    }
    const int n = ++p.anim_popup_line;
    const float x = p.corner_x + 0.5F * p.cell_w;
    const float y = p.corner_y + static_cast<float>(p.lines - n) * p.cell_h + 0.25F * p.cell_h;
    const std::size_t len = static_cast<std::size_t>(core::LASTNB(text));
    graphics::backend().bitmap_text(x, y, graphics::BitmapFont::Fixed9x15, text.substr(0, std::min(len, text.size())));
}

int AnimPopupSelection(float x, float y) {
    const AnimPopupState& p = anim_popup_state();
    if (p.anim_popup_line < 0) {
        core::write_line(6, "LOGIC ERROR in AnimPopupSelection: AnimPopupInit must be called first");
        return 0;
    }
    const float px = static_cast<float>(2.0 * p.right * x - p.right);
    const float py = static_cast<float>((p.right + p.top) * y - p.right);
    if (p.corner_x <= px && px <= p.corner_x + p.box_w && p.corner_y <= py && py <= p.corner_y + p.box_h) {
        return p.lines - static_cast<int>(std::trunc((py - p.corner_y) / p.cell_h));
    }
    return 0;
}

}  // namespace zeview::plots
