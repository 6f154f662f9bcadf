// menu_input.cpp: topMenuInput, which every action in an application menu reaches: the
// closed notices, the dispatch to the menu that owns the element, the internal-error report
// and the follow-ups in their fixed order; the bookkeeping of the menus (clearMenuData), the
// items the builders share, and the message window.
#include <array>
#include <cmath>

#include "core/fio.hpp"
#include "core/text.hpp"
#include "graphics/graphics.hpp"
#include "graphics/menu.hpp"
#include "plots/menu_items.hpp"
#include "plots/menus.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"
#include "records/stats.hpp"
#include "outfile/outfile.hpp"
#include "stats/point_motion.hpp"

namespace zeview::plots {

namespace menu_items {

namespace g = graphics;

// Acts on whichever item the graphics layer added last, so each builder calls it directly after
// its own add call; called after another add, it would grey that later item instead.
void grey(bool off, int value) {
    if (off) g::gksMenuSetAttribute(9, value);
}
int label(std::string_view text, bool off, int grey_value) {
    // The index returned by the graphics layer is passed back, so a builder can keep it and match
    // it against the item numbers that later input reports.
    const int i = g::gksMenuAddItemDirect(0, g::menu_detail::string_codes(text), 0);
    grey(off, grey_value);
    return i;
}
int button(std::string_view text, int frame, bool off) {
    const int i = g::gksMenuAddItemDirect(1, g::menu_detail::string_codes(text), 0);
    // A frame of zero or less leaves the button with the graphics layer's default frame.
    if (frame > 0) g::gksMenuSetAttribute(6, frame);
    grey(off);
    return i;
}
int check(bool on, std::string_view text, bool off, int grey_value) {
    // The order matters: gap, check item, its attribute, then the label. Because grey acts on the
    // last item, the check is greyed before the label is added, and the label greys itself with
    // the same value.
    gap_pixels(3);
    const int i = g::gksMenuAddItemI(2, on ? 1 : 0);
    g::gksMenuSetAttribute(10, 2);
    grey(off, grey_value);
    label(text, off, grey_value);
    // The number is the check item's, not the label's, since it is taken before the label is
    // added.
    return i;
}
int int_field(int value, bool off) {
    const int i = g::gksMenuAddItemI(3, value);
    grey(off);
    return i;
}
int real_field(float value, int width, bool off) {
    const int i = g::gksMenuAddItemF(4, value);
    // A width of zero or less keeps the default width; the attribute must follow the add so that
    // it applies to this field.
    if (width > 0) g::gksMenuSetAttribute(1, width);
    grey(off);
    return i;
}
int arrows(bool off) {
    const int i = g::gksMenuAddItemI(8, 0);
    grey(off);
    return i;
}
void tab(int column) { g::gksMenuAddItemI(-4, column); }
void gap_pixels(int n) { g::gksMenuAddItemI(-1, n); }
void gap_chars(int n) { g::gksMenuAddItemI(-2, n); }
// Each value goes into eight blanks and is cut back to eight characters, so three values give 1 +
// 3·8 + 2 commas + 1 = 28 characters. An empty span yields just "(" because the closing bracket is
// written only after the last value.
std::string value_label(std::span<const float> v) {
    std::string t = "(";
    for (std::size_t k = 0; k < v.size(); ++k) {
        std::string field(8, ' ');
        core::RTOLAB(v[k], field, 1.0E-8F);
        t += field.substr(0, 8);
        t += k + 1 < v.size() ? "," : ")";
    }
    return t;
}
bool to_build(int& id, int mode) {
    // Mode 0 with id 7: a closed window sets id to 0 and returns false; an open one keeps 7 and
    // returns true. Any other mode returns true and never touches id.
    if (mode != 0) return true;
    if (id > 0 && g::gksMenuIsOpen(id) == 0) id = 0;
    return id > 0;
}
void select_cancel_tail(int resize) {
    // All attributes must be set before gksMenuStart, so nothing may be added to the menu after
    // this call.
    g::gksMenuSeparator(1);
    g::gksMenuSetAttribute(0, 2);
    g::gksMenuSetAttribute(11, 1);
    g::gksMenuSetAttribute(12, 1);
    g::gksMenuSetAttribute(13, resize);
    g::gksMenuStart();
}
void list_available(int code, int selected) {
    MenuIds& m = menu_ids();
    // Zeroed before the query, so any quantity the query leaves unset counts as unavailable.
    std::array<bool, 48> on{};
    SetQntAvailability(code, on);
    m.m_nqnt = 0;
    m.m_qntsel = 0;
    // Example: with quantities 2, 5 and 7 available and selected 5, m_qntidx starts 2, 5, 7,
    // m_nqnt is 3 and m_qntsel is 2 (the 1-based position, read after the increment).
    for (int q = 1; q <= 48; ++q) {
        if (!on[static_cast<std::size_t>(q - 1)]) continue;
        m.m_qntidx[static_cast<std::size_t>(m.m_nqnt++)] = q;
        if (q == selected) m.m_qntsel = m.m_nqnt;
    }
}
void trace(std::string_view name, int mode) {
    const PlotState& ps = plot_state();
    if (ps.debug_flow) core::write(ps.trace_unit, "(a,i4)", name, mode);
}

}  // namespace menu_items

// Kind 0 resets every id and field of MenuIds at once. Kinds 1–7 and 9 forget one menu's id
// together with its item numbers. Any other kind, 8 included, changes nothing.
void clearMenuData(int kind) {
    MenuIds& m = menu_ids();
    if (kind == 0) {
        m = MenuIds{};
        return;
    }
    switch (kind) {
    case 1: {
        // The geometry axis pairs and letters come out of this case as they went in; all other
        // options item numbers are reset.
        const auto pairs = m.geom_axis_pairs;
        const auto letters = m.geom_axis_letters;
        m.m_omenu = 0;
        m.opt = MenuIds::Options{};
        m.geom_axis_pairs = pairs;
        m.geom_axis_letters = letters;
        break;
    }
    case 2: m.m_msgwin = 0; break;
    case 3: m.m_sfmenu = 0; break;
    // Kinds 4 and 7 both clear m_qntlist, which the quantity list and the curve-selection menu
    // share.
    case 4: m.m_qntmenu = 0, m.m_qntlist = 0; break;
    case 5: m.m_ptmenu = 0, m.m_ptrow = m.m_coefrow = m.m_ptx = m.m_pty = m.m_ptz = m.m_a0 = m.m_a1 = m.m_a2 = m.m_a3 = 0; break;
    case 6: m.m_colmenu = 0, m.m_collist = 0; break;
    case 7:
        m.m_csmenu = 0;
        m.m_qntlist = m.m_keepsc1 = m.m_csptrow = m.m_cscoefrow = m.m_cscurves = m.m_cswaverow = m.m_cswave = 0;
        m.m_cssepscale = m.m_csrecord = m.m_csstat = 0;
        break;
    case 9:
        m.m_tsmenu = m.m_tsrunbar = m.m_tsrow1 = m.m_tsstep = m.m_tstime = m.m_tsrow2 = m.m_tstrimbeg = m.m_tstrimend = 0;
        m.m_tsrow3 = m.m_tssync = m.m_tssyncfac = m.m_tsminus = m.m_tsplus = m.m_tsrow4 = m.m_tswrite = 0;
        break;
    default: break;
    }
}

void InvokeMessageWindow(std::span<const std::string> lines, int mode) {
    bool blank = true;
    // A line of spaces only, or an empty one, counts as blank; with no lines at all the window is
    // not opened either.
    for (const std::string& l : lines) blank = blank && l.find_first_not_of(' ') == std::string::npos;
    if (blank) return;
    // Only the id held for the previous message window is forgotten; that window itself is not
    // closed here.
    clearMenuData(2);
    MenuIds& m = menu_ids();
    m.m_msgwin = graphics::gksMenuInitEntry("ZEVIEW Message");
    // A failed init leaves m_msgwin at its non-positive value and adds no text.
    if (m.m_msgwin <= 0) return;
    // Empty lines become one blank so that each line still gets its own text entry.
    for (const std::string& l : lines) graphics::gksMenuTextEntry(l.empty() ? " " : l);
    // Mode 1 selects attribute value 3, mode 2 value 6, and any other mode value 1.
    graphics::gksMenuSetAttribute(0, mode == 1 ? 3 : mode == 2 ? 6 : 1);
    graphics::gksMenuSetAttribute(12, 1);
    graphics::gksMenuSetAttribute(13, 2);
    graphics::gksMenuStart();
}

namespace {

// A sub-menu counts as open while its window is; one the window manager closed reports
// nothing, and is forgotten as if cancelled.
bool open_submenu(int& id) {
    if (id > 0 && graphics::gksMenuIsOpen(id) == 0) id = 0;
    return id > 0;
}

// Element 0 reports that a window closed. The held values are applied only when the item is 0,
// except in the colour branch, which asks for a redraw and an options rebuild on every close.
void closed_notice(int menu_id, int item, MenuFollowUps& f) {
    MenuIds& m = menu_ids();
    PlotState& ps = plot_state();
    if (menu_id == m.m_omenu) {
        m.m_omenu = 0;
    } else if (menu_id == m.m_csmenu) {
        m.m_csmenu = 0;
    } else if (menu_id == m.m_qntmenu) {
        m.m_qntmenu = 0;
        AnimOverlays& ov = anim_overlays();
        // The slot is 1-based (overlay graph 1..4) and indexes anim_overlay_qnt from 0; an
        // unchanged quantity sets no follow-ups.
        if (item == 0 && m.m_qntslot >= 1 && m.m_qntslot <= 4) {
            int& q = ov.anim_overlay_qnt[static_cast<std::size_t>(m.m_qntslot - 1)];
            if (m.m_qntval != q) {
                q = m.m_qntval;
                f.reinit_animation = f.redraw = f.rebuild_options = true;
            }
        }
    } else if (menu_id == m.m_msgwin) {
        m.m_msgwin = 0;
    } else if (menu_id == m.m_ptmenu) {
        m.m_ptmenu = 0;
        if (item != 0) return;
        const float lenin = outfile::output_header().LENIN;
        float d2 = 0.0F;
        for (int k = 0; k < 3; ++k) {
            const float d = m.m_ptval[static_cast<std::size_t>(k)] - ps.point_xyz[static_cast<std::size_t>(k)];
            d2 += d * d;
        }
        // The tolerance scales with LENIN. For example, LENIN 100 gives a limit of 1.0E-3 and a
        // squared limit of 1.0E-6, so a move of 0.002 counts as a change. Each coefficient instead
        // counts as changed when it differs by more than 1.0E-4.
        bool changed = d2 > (1.0E-5F * lenin) * (1.0E-5F * lenin);
        for (int k = 0; k < 4; ++k) {
            changed = changed || std::abs(m.m_coefval[static_cast<std::size_t>(k)] - ps.missile_coef[static_cast<std::size_t>(k)]) > 1.0E-4F;
        }
        if (!changed) return;
        // The new point is stored before NodePointMot and AnimPointPosition run, because both work
        // from ps.point_xyz.
        ps.point_xyz = m.m_ptval;
        ps.missile_coef = m.m_coefval;
        stats::NodePointMot(ps.point_xyz);
        // NodePointMot took the point for the one it holds: the histories are the old
        // point's until they are computed again where they are next used.
        ps.point_motion_valid = false;
        AnimPointPosition();
        f.reinit_animation = f.redraw = f.refresh_curve_selection = f.rebuild_options = true;
    } else if (menu_id == m.m_sfmenu) {
        m.m_sfmenu = 0;
    } else if (menu_id == m.m_colmenu) {
        m.m_colmenu = 0;
        if (item == 0 && m.m_colslot >= 1 && m.m_colslot <= 4) {
            anim_overlays().anim_overlay_color[static_cast<std::size_t>(m.m_colslot - 1)] = m.m_colval;
        }
        f.redraw = f.rebuild_options = true;
    } else if (menu_id == m.m_tsmenu) {
        m.m_tsmenu = 0;
    } else {
        // An id that matches no known menu sets error code 1, which topMenuInput reports.
        f.error = 1;
    }
}

void element_input(int menu_id, int element, int item, std::span<const int> value, float real, MenuFollowUps& f) {
    MenuIds& m = menu_ids();
    // An empty value span reads as 0, which is what TimeStepMenuInput then receives.
    const int ivalue = value.empty() ? 0 : value[0];
    if (menu_id == m.m_omenu) {
        // A sub-menu that is open holds the options still; each is asked, so that a closed one
        // forgets its id.
        const bool qnt = open_submenu(m.m_qntmenu), pt = open_submenu(m.m_ptmenu), col = open_submenu(m.m_colmenu);
        // A rebuild restores the fields from the current state, so the answer given while a
        // sub-menu was open is not applied.
        if (qnt || pt || col) {
            f.rebuild_options = true;
        } else {
            OptionsMenuInput(element, item, value, real, f);
        }
    } else if (menu_id == m.m_qntmenu) {
        QntMenuInput(element, item, f);
    } else if (menu_id == m.m_ptmenu) {
        PointMenuInput(element, item, real, f);
    } else if (menu_id == m.m_colmenu) {
        ColorMenuInput(element, item, f);
    } else if (menu_id == m.m_sfmenu) {
        // The lines of the show-file window are for reading only.
    } else if (menu_id == m.m_csmenu) {
        CurveSelectionMenuInput(element, item, value, f);
    } else if (menu_id == m.m_tsmenu) {
        TimeStepMenuInput(element, item, ivalue, real, f);
    } else {
        // An id that matches no menu sets error code 50.
        f.error = 50;
    }
}

}  // namespace

void topMenuInput(int menu_id, int element, int item, std::span<const int> value, float real) {
    PlotState& ps = plot_state();
    MenuIds& m = menu_ids();
    if (ps.debug_flow) core::write(ps.trace_unit, "(a,i6)", "topMenuInput:", menu_id);
    // Cleared on each call, so open_message can only show text that this call's handlers set.
    m.menu_message = {std::string(), std::string()};
    MenuFollowUps f;
    // Any menu input cancels a zoom that is waiting for its second corner and forces a redraw.
    if (ps.zoom_first_corner) {
        ps.zoom_first_corner = false;
        f.redraw = true;
    }
    if (element == 0) {
        closed_notice(menu_id, item, f);
    } else {
        element_input(menu_id, element, item, value, real, f);
    }
    // The error is only reported on unit 6; the follow-ups collected so far still run below.
    if (f.error > 0) {
        core::write_list(6, "LOGIC ERROR", f.error, " parsing menu input");
        core::write_list(6, "MenuInput:", menu_id, element, item, value.empty() ? 0 : value[0], real);
    }
    // A pending histogram or autocovariance refresh triggers this path as well. Axes are
    // recomputed only when change_module is 1, but the options menu is rebuilt in every case.
    if (f.setup_axes || (ps.plot_histogram && ps.hist_refresh) || (ps.plot_autocov && ps.autocov_refresh)) {
        if (ps.change_module == 1) zeviewsetaxes();
        f.rebuild_options = true;
    }
    if (f.refresh_show_file) {
        if (ps.debug_flow) core::write_line(ps.trace_unit, "InvokeShowFileMenu");
        if (m.m_sfmenu > 0) graphics::gksMenuRefresh(m.m_sfmenu);
    }
    // Reinitialising the animation always brings a redraw with it.
    if (f.reinit_animation) {
        AnimReinit();
        f.redraw = true;
    }
    // Existing menus are refreshed before the redraw is posted, and new menus are opened after it,
    // in the fixed order below.
    if (f.rebuild_options) InvokeOptionsMenu(0);
    if (f.refresh_curve_selection) InvokeCurveSelectionMenu(0);
    if (f.refresh_time_step) InvokeTimeStepMenu(0);
    if (f.refresh_quantity) InvokeQntMenu(0);
    if (f.redraw) {
        ps.plot_redraw = true;
        graphics::glgksPostRedisplay();
    }
    if (f.open_quantity) InvokeQntMenu(1);
    if (f.open_point) InvokePointMenu();
    if (f.open_colour) InvokeColorMenu(1);
    if (f.open_message) InvokeMessageWindow(m.menu_message, 0);
    if (f.open_time_step) InvokeTimeStepMenu(1);
    if (f.open_curve_selection) InvokeCurveSelectionMenu(1);
    // Checked last, after every follow-up, so a handler that set change_module to 0 hides the
    // window.
    if (ps.change_module == 0) {
        if (ps.debug_flow) core::write_line(6, "hide");
        graphics::glgksHideWindow();
    }
}

}  // namespace zeview::plots
