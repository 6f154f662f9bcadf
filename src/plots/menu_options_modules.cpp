// menu_options_modules.cpp: what the animation and geometry-view elements of "Plot Options"
// do. They change the options of the two modules and mark what the module has to rebuild
// before its next frame; rejected values restore (the menu is built anew) or are ignored.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <cmath>

#include "core/fio.hpp"
#include "plots/menus.hpp"
#include "plotstate/plots.hpp"

namespace zeview::plots {
namespace {

// Two arrow presses scale by exactly 2; for example a grid of 1.0 goes to 1.414 and then to 2.0.
constexpr float kRoot2 = 1.4142135F;

// "Title" and "Time" (animation) or "Title" and "File" (geometry view): which of the two
// headings plot_title_mode shows, the first in 1 and 3, the second in 1 and 2.
void title_mode(bool first, bool on) {
    int& t = plot_state().plot_title_mode;
    // For the second heading, "other" asks whether the first is shown (1 or 3); for the first,
    // whether the second is (1 or 2).
    const bool other = first ? (t == 1 || t == 2) : (t == 1 || t == 3);
    // Example: t = 3 (first only). Turning the second on gives 1; turning the first off gives 0,
    // since "other" is false.
    if (first) t = on ? (other ? 1 : 3) : (other ? 2 : 0);
    else t = on ? (other ? 1 : 2) : (other ? 3 : 0);
}

// The overlay graph whose two rows hold the element, 1..4; 0 when none.
int overlay_graph(int element, const MenuIds::Options& o) {
    // A zero first row means no overlay rows were built. The check against e_graph1[3] relies on
    // the four graphs' rows coming in ascending order.
    if (o.e_graph1[0] == 0 || element < o.e_graph1[0]) return 0;
    if (element >= o.e_graph1[3]) return element <= o.e_graph2[3] ? 4 : 0;
    for (int k = 0; k < 3; ++k) {
        if (element >= o.e_graph1[static_cast<std::size_t>(k)] && element <= o.e_graph2[static_cast<std::size_t>(k)]) return k + 1;
    }
    // Only an element between one graph's second row and the next graph's first row gets here; the
    // caller treats -1 as an error.
    return -1;
}

void overlay_input(int k, int element, int item, int n, MenuFollowUps& f) {
    const MenuIds::Options& o = menu_ids().opt;
    MenuIds& m = menu_ids();
    AnimOverlays& ov = anim_overlays();
    const auto s = static_cast<std::size_t>(k - 1);
    const bool on = n == 1;
    // The first row of a graph holds its on switch, quantity and curve; every other element in its
    // range is treated as the second row.
    if (element == o.e_graph1[s]) {
        if (item == o.i_gon) {
            ov.anim_overlay_on[s] = on;
            f.reinit_animation = f.redraw = true;
        } else if (item == o.i_gqnt) {
            // The current quantity and the 1-based slot are staged in MenuIds; closing the
            // quantity menu with item 0 writes the value back to this slot.
            m.m_qntval = ov.anim_overlay_qnt[s];
            m.m_qntslot = k;
            f.open_quantity = true;
        } else if (item == o.i_gcrv) {
            // Choosing the curve already shown returns early, with no reinit and no redraw.
            if (n == ov.anim_overlay_crv[s]) return;
            ov.anim_overlay_crv[s] = n;
            f.reinit_animation = f.redraw = true;
        } else {
            f.error = 2;
        }
        return;
    }
    if (item == o.i_gscroll) {
        ov.anim_overlay_scroll[s] = on;
        f.reinit_animation = f.redraw = true;
    } else if (item == o.i_gblank || item == o.i_gvalue || item == o.i_gmark || item == o.i_gtbar) {
        // The item picks one of four per-graph flag arrays, and the flag is set in slot s of that
        // array.
        auto& flag = item == o.i_gblank ? ov.anim_overlay_blank : item == o.i_gvalue ? ov.anim_overlay_value
                     : item == o.i_gmark ? ov.anim_overlay_mark : ov.anim_overlay_tbar;
        flag[s] = on;
        f.redraw = true;
    } else if (item == o.i_gcolour) {
        // Staged like the quantity; closing the colour menu writes m_colval to this slot.
        m.m_colval = ov.anim_overlay_color[s];
        m.m_colslot = k;
        f.open_colour = true;
    } else {
        f.error = 2;
    }
}

}  // namespace

// Returns false only when the element belongs to no animation row, so the caller can try another
// section. Every error path still returns true after setting f.error.
bool AnimationOptionsInput(int element, int item, int n, float v, MenuFollowUps& f) {
    PlotState& ps = plot_state();
    AnimOptions& a = anim_options();
    MenuIds& m = menu_ids();
    const MenuIds::Options& o = m.opt;
    const bool on = n == 1;
    const int graph = overlay_graph(element, o);
    // Overlay rows are checked first, because their element numbers would otherwise fall through
    // to the else branch and return false.
    if (graph < 0) {
        core::error_line(6, "Error determining Graph index");
        f.error = 3;
        return true;
    }
    if (graph > 0) {
        overlay_input(graph, element, item, n, f);
        return true;
    }
    // n > 0 steps up, anything else steps down, with a clamp at the bound. For example, opacity
    // 0.95 stepped up by 0.1 becomes 1.0.
    const auto arrow = [&](float& x, float step, float lo, float hi) {
        x = n > 0 ? std::min(x + step, hi) : std::max(x - step, lo);
    };
    // Large enough that the arrows are in effect unbounded on that side.
    constexpr float kNone = 1.0E30F;
    if (element == o.e_hull) {
        if (item == o.i_hsolid || item == o.i_hwire) {
            // Both radio items end up here; the options are rebuilt so the other button shows its
            // new state.
            a.anim_solid_hull = item == o.i_hsolid;
            a.anim_hull_dirty = true;
            f.rebuild_options = true;
        } else if (item == o.i_rudders) {
            a.anim_rudders = on;
        } else if (item == o.i_track) {
            a.anim_track = on;
        } else {
            // The comma expression sets error code 30 and still returns true.
            return f.error = 30, true;
        }
        f.redraw = true;
    } else if (element == o.e_sea) {
        if (item == o.i_ssolid || item == o.i_swire) {
            a.anim_solid_sea = item == o.i_ssolid;
            a.anim_sea_dirty = true;
            f.rebuild_options = f.redraw = true;
        } else if (item == o.i_opacity || item == o.i_opacity_arrows) {
            // A typed opacity is clamped with no rebuild; an arrow step also rebuilds the options,
            // so its field shows the new value.
            if (item == o.i_opacity) a.anim_opacity = std::clamp(v, 0.0F, 1.0F);
            else arrow(a.anim_opacity, 0.1F, 0.0F, 1.0F), f.rebuild_options = true;
            // Opacity only shows on a solid sea, so a wireframe sea is neither marked dirty nor
            // redrawn.
            if (a.anim_solid_sea) a.anim_sea_dirty = f.redraw = true;
        } else if (item == o.i_grid_size || item == o.i_grid_arrows) {
            if (item == o.i_grid_size) {
                // A non-positive size is rejected and the rebuild puts the old value back in the
                // field. A change of at most 0.001 returns without regridding.
                if (v <= 0.0F) return f.rebuild_options = true, true;
                if (std::abs(v - a.anim_grid_size) <= 0.001F) return true;
                a.anim_grid_size = v;
            } else {
                a.anim_grid_size = n > 0 ? a.anim_grid_size * kRoot2 : a.anim_grid_size / kRoot2;
                f.rebuild_options = true;
            }
            // The sea grid is rebuilt after the new size is stored, so it uses that size.
            AnimSeaGridInit();
            a.anim_grid_changed = a.anim_sea_dirty = f.redraw = true;
        } else {
            return f.error = 30, true;
        }
    } else if (element == o.e_shading) {
        if (item == o.i_shading) {
            a.anim_shading = on;
            // Shading changes only solid surfaces, so only those are marked for rebuild.
            if (a.anim_solid_hull) a.anim_hull_dirty = true;
            if (a.anim_solid_sea) a.anim_sea_dirty = true;
        } else if (item == o.i_ambient) {
            a.anim_ambient = std::clamp(v, 0.0F, 1.0F);
            // A rebuild happens only when clamping changed what was typed; for example, 1.3 is
            // stored as 1.0 and the field is rebuilt to show it.
            if (a.anim_ambient != v) f.rebuild_options = true;
        } else if (item == o.i_ambient_arrows) {
            arrow(a.anim_ambient, 0.1F, 0.0F, 1.0F);
            f.rebuild_options = true;
        } else {
            return f.error = 30, true;
        }
        f.redraw = true;
    } else if (element == o.e_view) {
        if (item == o.i_radius) {
            // A non-positive radius is ignored without a rebuild, so the field keeps the rejected
            // text.
            if (v <= 0.0F) return true;
            a.anim_view_radius = v;
        } else if (item == o.i_radius_arrows) {
            a.anim_view_radius = n > 0 ? a.anim_view_radius * kRoot2 : a.anim_view_radius / kRoot2;
            f.rebuild_options = true;
        } else if (item == o.i_azim) {
            a.anim_azimuth = v;
        } else if (item == o.i_azim_arrows) {
            arrow(a.anim_azimuth, 10.0F, -kNone, kNone);
            f.rebuild_options = true;
        } else if (item == o.i_elev) {
            // An elevation beyond ±90 degrees is ignored; the arrows clamp to the same range.
            if (std::abs(v) > 90.0F) return true;
            a.anim_elevation = v;
        } else if (item == o.i_elev_arrows) {
            arrow(a.anim_elevation, 10.0F, -90.0F, 90.0F);
            f.rebuild_options = true;
        } else {
            return f.error = 30, true;
        }
        a.anim_view_changed = f.redraw = true;
    } else if (element == o.e_persp) {
        if (item == o.i_persp) {
            // Checked means perspective, so the projection is orthographic when the item is off.
            a.anim_ortho = !on;
            f.rebuild_options = true;
        } else if (item == o.i_aperture) {
            if (v <= 0.0F) return true;
            a.anim_aperture = v;
        } else {
            return f.error = 30, true;
        }
        a.anim_view_changed = f.redraw = true;
    } else if (element == o.e_show) {
        // Any other item in this row is an error; title_mode's first heading is "Title".
        if (item != o.i_title && item != o.i_time) return f.error = 30, true;
        title_mode(item == o.i_title, on);
        f.redraw = true;
    } else if (element == o.e_athick) {
        if (item == o.i_geomthick || item == o.i_geomthick_arrows) {
            // Geometry thickness only affects the wireframe drawings, so only a non-solid hull or
            // sea is marked for rebuild.
            if (item == o.i_geomthick) ps.line_thickness[0] = v;
            else arrow(ps.line_thickness[0], 0.04F, 0.0F, kNone), f.rebuild_options = true;
            if (!a.anim_solid_hull) a.anim_hull_dirty = true;
            if (!a.anim_solid_sea) a.anim_sea_dirty = true;
        } else if (item == o.i_graphthick) {
            ps.line_thickness[1] = v;
        } else if (item == o.i_graphthick_arrows) {
            arrow(ps.line_thickness[1], 0.04F, 0.0F, kNone);
            f.rebuild_options = true;
        } else if (item == o.i_frame) {
            // The frame check stores 1.0 or 0.0 in the third thickness slot.
            ps.line_thickness[2] = on ? 1.0F : 0.0F;
        } else {
            return f.error = 30, true;
        }
        f.redraw = true;
    } else if (element == o.e_scroll) {
        if (item == o.i_scroll) {
            // A non-positive scroll time is rejected, and the rebuild restores the field.
            if (v <= 0.0F) return f.rebuild_options = true, true;
            a.anim_scroll_time = v;
        } else if (item == o.i_scroll_arrows) {
            // Each arrow press doubles or halves the scroll time; for example, 4 becomes 8 or 2.
            a.anim_scroll_time = n > 0 ? a.anim_scroll_time * 2.0F : a.anim_scroll_time * 0.5F;
            f.rebuild_options = true;
        } else {
            // An unknown item in this row ends with no follow-up and no error code, unlike the
            // other rows.
            return true;
        }
        f.reinit_animation = f.redraw = true;
    } else if (element == o.e_point) {
        if (item != o.i_change) return f.error = 30, true;
        // The current point and coefficients are staged for the point menu; closing it compares
        // them against plot_state.
        m.m_ptval = ps.point_xyz;
        m.m_coefval = ps.missile_coef;
        f.open_point = true;
    } else if (element == o.e_markpoint) {
        // Item 1 turns marking on; any other item turns it off.
        a.anim_mark_point = item == 1;
        f.redraw = true;
    } else {
        // The element is in no animation row, so the caller gets false.
        return false;
    }
    return true;
}

namespace {

// One answer of a geometry-view element; ON whether N is 1.
struct GeomInput {
    // The n of an item; on is set from n == 1 when the input is built.
    int element = 0, item = 0, n = 0;
    float v = 0.0F;
    bool on = false;
};

const MenuIds::Options& opt() { return menu_ids().opt; }

// The coordinates (1 x, 2 y, 3 z) on the horizontal (0) and vertical (1) axes of the 2-D view.
int view_axis(std::size_t which) {
    // The view axis is clamped to 1..3 before indexing. which = 0 gives the horizontal coordinate,
    // 1 the vertical.
    const int axis = std::clamp(geom_view_state().geom_view_axis, 1, 3);
    return menu_ids().geom_axis_pairs[static_cast<std::size_t>(axis - 1)][which];
}

void rebuild_and_redraw(MenuFollowUps& f) { f.rebuild_options = f.redraw = true; }

// A five-state setting moved along TO; a value outside 0..4 stays.
void cycle(int& x, std::array<int, 5> to) { x = (x >= 0 && x <= 4) ? to[static_cast<std::size_t>(x)] : x; }

void view_type(const GeomInput& in, MenuFollowUps& f) {
    PlotState& ps = plot_state();
    GeomViewState& gv = geom_view_state();
    const MenuIds::Options& o = opt();
    // The 3-D item only sets the flag and keeps geom_view_axis, so returning to 2-D restores the
    // last plane.
    if (in.item == o.i_xy) gv.geom_view_axis = 3, gv.geom_view_3d = false;
    else if (in.item == o.i_xz) gv.geom_view_axis = 2, gv.geom_view_3d = false;
    else if (in.item == o.i_yz) gv.geom_view_axis = 1, gv.geom_view_3d = false;
    else if (in.item == o.i_3d) gv.geom_view_3d = true;
    else {
        // An unknown view item still rebuilds and redraws, so the radio buttons show the stored
        // view again.
        f.error = 401;
        rebuild_and_redraw(f);
        return;
    }
    // Only the item being switched on resets the axes; the radio button switched off just leads to
    // a rebuild.
    if (in.on) {
        if (!ps.closest_point) ps.mark_measured_point = false;
        ps.axes_reset = true;
        f.redraw = true;
    }
    f.rebuild_options = true;
}

void axis_limits(const GeomInput& in, MenuFollowUps& f) {
    const MenuIds::Options& o = opt();
    // The horizontal limits row edits the coordinate on the horizontal axis; the vertical row
    // edits the other one.
    const int c = view_axis(in.element == o.e_glim_h ? 0 : 1);
    std::array<float, 3>& l = geom_view_state().geom_axis_limits[static_cast<std::size_t>(std::clamp(c, 1, 3) - 1)];
    const int k = in.item == o.i_gmin ? 0 : in.item == o.i_gstep ? 1 : in.item == o.i_gmax ? 2 : -1;
    // The redraw is set before the item check, so it happens even on error.
    f.redraw = true;
    if (k < 0) {
        f.error = in.element == o.e_glim_h ? 402 : 403;
        return;
    }
    l[static_cast<std::size_t>(k)] = in.v;
    plot_state().axes_reset = true;
}

// The fit buttons of the 2-D view and of the 3-D view (with its projection).
void fit_and_projection(const GeomInput& in, MenuFollowUps& f) {
    PlotState& ps = plot_state();
    GeomViewState& gv = geom_view_state();
    const MenuIds::Options& o = opt();
    const bool d2 = in.element == o.e_gfit;
    // The same handler serves both rows: d2 picks the 2-D fit button, otherwise the 3-D one; undo
    // and keep are 2-D only, perspective and width 3-D only.
    if (in.item == (d2 ? o.i_gfit : o.i_g3dfit)) {
        GeomFitLimits();
        ps.axes_reset = true;
    } else if (d2 && in.item == o.i_gundo) {
        ps.axes_reset = true;
    } else if (d2 && in.item == o.i_gkeep) {
        ps.axes_zoomed = false;
        // Keep stores the current zoomed axes as the limits of the two coordinates shown, and
        // clears the zoomed state.
        gv.geom_axis_limits[static_cast<std::size_t>(view_axis(0) - 1)] = ps.x_axis;
        gv.geom_axis_limits[static_cast<std::size_t>(view_axis(1) - 1)] = ps.y_axis;
    } else if (!d2 && in.item == o.i_gpersp) {
        gv.geom_ortho = !in.on;
    } else if (!d2 && in.item == o.i_gwidth) {
        gv.geom_view_angle = in.v;
    } else {
        f.error = d2 ? 404 : 415;
    }
    rebuild_and_redraw(f);
}

void aspect(const GeomInput& in, MenuFollowUps& f) {
    PlotState& ps = plot_state();
    // Item 1 turns the aspect limit on; any other item turns it off.
    geom_view_state().geom_limit_aspect = in.item == 1;
    // Unzoomed axes are recomputed from scratch; zoomed axes are only refitted to the new size.
    if (!ps.axes_zoomed) ps.axes_reset = true;
    else ps.axes_fit_size = true;
    f.redraw = true;
}

void view_point(const GeomInput& in, MenuFollowUps& f) {
    GeomViewState& gv = geom_view_state();
    const MenuIds::Options& o = opt();
    if (in.item == o.i_gradius) {
        // A non-positive radius is rejected, and the rebuild restores the field.
        if (in.v <= 0.0F) {
            core::write_line(6, "Illegal value...");
            f.rebuild_options = true;
            return;
        }
        gv.geom_view_radius = in.v;
    } else if (in.item == o.i_gazim) {
        gv.geom_azimuth = in.v;
    } else if (in.item == o.i_gelev) {
        gv.geom_elevation = in.v;
    } else {
        f.error = 412;
        return;
    }
    f.redraw = true;
}

void view_center(const GeomInput& in, MenuFollowUps& f) {
    const MenuIds::Options& o = opt();
    // Items gcx, gcy and gcz map to center components 0, 1 and 2.
    const int k = in.item == o.i_gcx ? 0 : in.item == o.i_gcy ? 1 : in.item == o.i_gcz ? 2 : -1;
    if (k < 0) {
        f.error = 413;
        return;
    }
    geom_view_state().geom_view_center[static_cast<std::size_t>(k)] = in.v;
    f.redraw = true;
}

void axes_and_grid(const GeomInput& in, MenuFollowUps& f) {
    PlotState& ps = plot_state();
    GeomViewState& gv = geom_view_state();
    const MenuIds::Options& o = opt();
    int& ao = gv.geom_axis_option;
    if (!gv.geom_view_3d) {
        // In 2-D each item toggles one pair of states: ga1 swaps 1↔4 and 2↔3, ga2 swaps 1↔3 and
        // 2↔4, and 0 stays 0.
        if (in.item == o.i_ga1) cycle(ao, {0, 4, 3, 2, 1});
        else if (in.item == o.i_ga2) cycle(ao, {0, 3, 4, 1, 2});
        else if (in.item == o.i_ga3) {
            ps.plot_grid = in.on;
            f.redraw = true;
            return;
        } else {
            f.error = 421;
            return;
        }
    } else if (in.item == o.i_ga1) {
        // In 3-D each item toggles its own state against 1: for example ao 3 becomes 1, and
        // anything else becomes 3.
        ao = ao == 3 ? 1 : 3;
    } else if (in.item == o.i_ga2) {
        ao = ao == 4 ? 1 : 4;
    } else if (in.item == o.i_ga3 || in.item == o.i_ga4) {
        const bool grid = in.item == o.i_ga4;
        // Example: ao 2 with the grid off and item ga3 (grid = false) turns to 1; any other case
        // sets 2 and stores the grid flag.
        if (ao == 2 && ps.plot_grid == grid) {
            ao = 1;
        } else {
            ao = 2;
            ps.plot_grid = grid;
        }
    } else {
        f.error = 421;
        return;
    }
    rebuild_and_redraw(f);
}

void lines_and_markers(const GeomInput& in, MenuFollowUps& f) {
    PlotState& ps = plot_state();
    GeomViewState& gv = geom_view_state();
    const MenuIds::Options& o = opt();
    // Unchecking either thickness item sets the thickness to 0, whichever was active.
    if (in.item == o.i_gthick) ps.line_thickness[0] = in.on ? 0.04F : 0.0F;
    else if (in.item == o.i_gthicker) ps.line_thickness[0] = in.on ? 0.08F : 0.0F;
    // Markers on the curves, markers alone and their size: the keys of the view set them too.
    else if (in.item == o.i_gmarkpts) gv.geom_mark_points = in.on ? 1 : 0;
    else if (in.item == o.i_gmarkonly) gv.geom_mark_points = in.on ? -1 : 0;
    else if (in.item == o.i_gsymsize) {
        // A non-positive size leaves the old one, and the rebuild restores the field.
        if (in.v <= 0.0F) {
            f.rebuild_options = true;
            return;
        }
        gv.geom_symbol_size = in.v;
    } else {
        f.error = 420;
        return;
    }
    rebuild_and_redraw(f);
}

void solid_and_outline(const GeomInput& in, MenuFollowUps& f) {
    GeomViewState& gv = geom_view_state();
    const MenuIds::Options& o = opt();
    if (in.item == o.i_gsolid) gv.geom_solid = in.on;
    else if (in.item == o.i_gshade) gv.geom_shading = in.on;
    else if (in.item == o.i_gfg) gv.geom_outline = in.on ? 1 : -1;
    else if (in.item == o.i_gbg) gv.geom_outline = in.on ? 0 : -1;
    else {
        f.error = 411;
        f.rebuild_options = true;
        return;
    }
    rebuild_and_redraw(f);
}

void normals(const GeomInput& in, MenuFollowUps& f) {
    GeomViewState& gv = geom_view_state();
    const MenuIds::Options& o = opt();
    if (in.item == o.i_gnormals) {
        gv.geom_normals = in.on;
        f.redraw = true;
    } else if (in.item == o.i_gbackface) {
        gv.geom_backface = in.on;
        core::write_line(6, in.on ? "Gray panels are on the side away from the fluid (INSIDE)" : "Backface color disabled");
        rebuild_and_redraw(f);
    } else {
        f.error = 424;
    }
}

void curves_drawn(const GeomInput& in, MenuFollowUps& f) {
    GeomViewState& gv = geom_view_state();
    const MenuIds::Options& o = opt();
    if (in.item == o.i_gstations) {
        // The item toggles between 2 and 1; any other mode becomes 2. Waterlines do the same with
        // 3.
        gv.geom_curve_mode = gv.geom_curve_mode == 2 ? 1 : 2;
        rebuild_and_redraw(f);
    } else if (in.item == o.i_gwaterlines) {
        gv.geom_curve_mode = gv.geom_curve_mode == 3 ? 1 : 3;
        rebuild_and_redraw(f);
    } else if (in.item == o.i_gmirror) {
        // n is stored offset by one, so n 0 gives 1 and n 1 gives 2.
        gv.geom_reflect = in.n + 1;
        f.redraw = true;
    } else {
        f.error = 425;
    }
}

void colouring(const GeomInput& in, MenuFollowUps& f) {
    const MenuIds::Options& o = opt();
    // Maps the item to a colouring key 1..3; 0 means the item matches none.
    const int k = in.item == o.i_gcomponent ? 1 : in.item == o.i_gkctype ? 2 : in.item == o.i_gsame ? 3 : 0;
    if (k == 0) {
        f.error = 427;
        rebuild_and_redraw(f);
        return;
    }
    // Colouring is switched on or off either way; when off, geom_color_by keeps its last key.
    plot_state().plot_color = in.on;
    if (in.on) geom_view_state().geom_color_by = k;
    rebuild_and_redraw(f);
}

void text(const GeomInput& in, MenuFollowUps& f) {
    const MenuIds::Options& o = opt();
    if (in.item == o.i_gtextheight) {
        if (in.v <= 0.0F) {
            f.rebuild_options = true;
            return;
        }
        geom_view_state().geom_text_height = in.v;
    } else if (in.item == o.i_gtitle || in.item == o.i_gfile) {
        title_mode(in.item == o.i_gtitle, in.on);
    } else if (in.item == o.i_gmode) {
        plot_state().plot_annotation = in.on;
    } else {
        f.error = 426;
        return;
    }
    f.redraw = true;
}

void appendages(const GeomInput& in, MenuFollowUps& f) {
    GeomViewState& gv = geom_view_state();
    const MenuIds::Options& o = opt();
    int& al = gv.geom_appendage_labels;
    if (in.item == o.i_gappendages) {
        gv.geom_appendages = in.on;
        f.redraw = true;
    } else if (in.item == o.i_gnumber || in.item == o.i_glabel) {
        // Example: the number item checked turns 1 into 2 and 3 into 4; the label item checked
        // turns 1 into 3 and 2 into 4. Unchecking reverses this, and 0 stays 0.
        if (in.item == o.i_gnumber) cycle(al, in.on ? std::array<int, 5>{0, 2, 2, 4, 4} : std::array<int, 5>{0, 1, 1, 3, 3});
        else cycle(al, in.on ? std::array<int, 5>{0, 3, 4, 3, 4} : std::array<int, 5>{0, 1, 2, 1, 2});
        f.rebuild_options = true;
        // Labels and fill are only visible with appendages shown, so only then is there a redraw.
        f.redraw = gv.geom_appendages;
    } else if (in.item == o.i_gappsolid) {
        gv.geom_appendage_fill = in.on;
        f.redraw = gv.geom_appendages;
    } else if (in.item == o.i_gcg) {
        gv.geom_mark_cg = in.on;
        f.redraw = true;
    } else {
        f.error = 428;
    }
}

void points_shown(const GeomInput& in, MenuFollowUps& f) {
    GeomViewState& gv = geom_view_state();
    const MenuIds::Options& o = opt();
    int& pm = gv.geom_points_mode;
    // Only the first pair whose source matches pm is applied; a value matching no pair is left
    // unchanged.
    const auto remap = [&pm](std::initializer_list<std::array<int, 2>> pairs) {
        for (const std::array<int, 2>& p : pairs) {
            if (pm == p[0]) {
                pm = p[1];
                return;
            }
        }
    };
    const bool on = in.on;
    // Example: with pm 2, checking weight gives 4 and unchecking it returns 2.
    if (in.item == o.i_gweight) on ? remap({{0, 1}, {2, 4}, {3, 5}}) : remap({{1, 0}, {4, 2}, {5, 3}});
    else if (in.item == o.i_gxcut) on ? remap({{0, 2}, {1, 4}}) : remap({{2, 0}, {4, 1}});
    else if (in.item == o.i_gycut) on ? remap({{0, 3}, {1, 5}}) : remap({{3, 0}, {5, 1}});
    else if (in.item == o.i_gptnumber) {
        gv.geom_number_points = on ? 1 : 0;
        // Numbering redraws only when some points are shown (pm > 0).
        f.redraw = pm > 0;
        return;
    } else {
        f.error = 429;
        return;
    }
    f.redraw = true;
}

// The elements of the geometry view's section, each with what its answer does.
struct GeomElementRow {
    // A pointer to the Options member holding the element number, read in the current menu's
    // options at each call.
    int MenuIds::Options::*element;
    void (*act)(const GeomInput& in, MenuFollowUps& f);
};

using O = MenuIds::Options;
// Searched in order and the first matching element wins; the two limits rows share a handler, as
// do the two fit rows.
constexpr GeomElementRow kGeomElements[] = {
    {&O::e_gtype, view_type},
    {&O::e_glim_h, axis_limits},
    {&O::e_glim_v, axis_limits},
    {&O::e_gfit, fit_and_projection},
    {&O::e_g3dfit, fit_and_projection},
    {&O::e_aspect, aspect},
    {&O::e_g3d1, view_point},
    {&O::e_gcenter, view_center},
    {&O::e_gaxes, axes_and_grid},
    {&O::e_gthick, lines_and_markers},
    {&O::e_gsolid, solid_and_outline},
    {&O::e_gnormals, normals},
    {&O::e_gdraw, curves_drawn},
    {&O::e_gcolour, colouring},
    {&O::e_gtext, text},
    {&O::e_gapp, appendages},
    {&O::e_gpts, points_shown},
};

}  // namespace

// Returns false when the element is in no geometry row. Handlers report unknown items through
// f.error and still return true.
bool GeometryOptionsInput(int element, int item, int n, float v, MenuFollowUps& f) {
    const MenuIds::Options& o = opt();
    for (const GeomElementRow& r : kGeomElements) {
        if (o.*r.element != element) continue;
        r.act(GeomInput{element, item, n, v, n == 1}, f);
        return true;
    }
    return false;
}

}  // namespace zeview::plots
