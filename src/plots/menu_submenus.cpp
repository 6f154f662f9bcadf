// menu_submenus.cpp: the quantity and colour "Select" menus of an animation overlay graph,
// the "Point Input" menu of the ship-fixed point and the missile coefficients, and the
// show-file window of the help texts. The sub-menus edit copies in MenuIds; closing with
// "Select" applies them (topMenuInput), "Cancel" drops them.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/text.hpp"
#include "graphics/menu.hpp"
#include "outfile/outfile.hpp"
#include "plots/menu_items.hpp"
#include "plots/menus.hpp"
#include "plotstate/plots.hpp"
#include "plots/top.hpp"

namespace zeview::plots {
namespace {

namespace g = graphics;
using menu_items::to_build;

}  // namespace

// Builds only when to_build accepts the mode for the current id. clearMenuData(4) forgets the
// quantity menu's old id and element and item numbers before new ones are assigned.
void InvokeQntMenu(int mode) {
    menu_items::trace("InvokeQntMenu", mode);
    MenuIds& m = menu_ids();
    if (!to_build(m.m_qntmenu, mode)) return;
    clearMenuData(4);
    menu_items::list_available(1, m.m_qntval);
    // A non-positive id means no window was made, so the menu is left without a list id.
    m.m_qntmenu = g::gksMenuInitEntry("Select");
    if (m.m_qntmenu <= 0) return;
    // The list has at least one row even when m_nqnt is 0, and it opens with m_qntsel marked.
    m.m_qntlist = g::gksMenuSelectionList(3, std::max(m.m_nqnt, 1), m.m_qntsel);
    // Item k, counted from 1, shows the long name of m_qntidx[k-1], so QntMenuInput maps an item
    // back through the same index.
    for (int k = 1; k <= m.m_nqnt; ++k) g::gksMenuAddListItemEntry(cQntLong(m.m_qntidx[static_cast<std::size_t>(k - 1)]), 0);
    // Attribute 4 gets the row count capped at 23: 40 quantities give 23, and 0 quantities give 1.
    g::gksMenuSetAttribute(4, std::min(std::max(m.m_nqnt, 1), 23));
    menu_items::select_cancel_tail(2);
}

// Ignores input from any element but the list, and any item outside 1..m_nqnt. It stores both the
// quantity number and the list position, so a rebuild marks the same row.
void QntMenuInput(int element, int item, MenuFollowUps& f) {
    MenuIds& m = menu_ids();
    if (element != m.m_qntlist || item < 1 || item > m.m_nqnt) return;
    m.m_qntval = m.m_qntidx[static_cast<std::size_t>(item - 1)];
    m.m_qntsel = item;
    f.refresh_quantity = true;
}

// Builds the colour list of 15 numbered entries, with m_colval as the initial selection.
void InvokeColorMenu(int mode) {
    menu_items::trace("InvokeColorMenu", mode);
    MenuIds& m = menu_ids();
    if (!to_build(m.m_colmenu, mode)) return;
    clearMenuData(6);
    m.m_colmenu = g::gksMenuInitEntry("Select");
    if (m.m_colmenu <= 0) return;
    m.m_collist = g::gksMenuSelectionList(0, 15, m.m_colval);
    for (int k = 1; k <= 15; ++k) {
        g::gksMenuAddListItemEntry(core::fmt("(i2)", k), 0);
        // Each entry gets attribute 2 set to its own number and attribute 6 set to 2.
        g::gksMenuSetAttribute(2, k);
        g::gksMenuSetAttribute(6, 2);
    }
    g::gksMenuSetAttribute(4, 15);
    menu_items::select_cancel_tail(1);
}

// The item number becomes the colour value without a range check; input from any other element
// sets error 10.
void ColorMenuInput(int element, int item, MenuFollowUps& f) {
    MenuIds& m = menu_ids();
    if (element == m.m_collist) {
        m.m_colval = item;
    } else {
        f.error = 10;
    }
}

// Unlike the other builders it takes no mode, so every call clears and rebuilds the menu.
void InvokePointMenu() {
    const PlotState& ps = plot_state();
    if (ps.debug_flow) core::write_line(ps.trace_unit, "InvokePointMenu");
    MenuIds& m = menu_ids();
    clearMenuData(5);
    m.m_ptmenu = g::gksMenuInitEntry("Point Input");
    if (m.m_ptmenu <= 0) return;
    using namespace menu_items;
    const bool missile_text = ps.change_module != 2 && ps.iqnt == 48;
    g::gksMenuTextEntry(missile_text ? "Point for missile motion/load calc:" : "Point for ship-fixed point motions:");
    // A row of labelled real fields, the item numbers into `items`.
    const auto fields = [](std::initializer_list<const char*> labels, std::span<const float> values, std::initializer_list<int*> items) {
        // Labels and item pointers are walked in step, and values must hold at least as many
        // entries. Each real field's item number is written through the matching pointer so
        // PointMenuInput can recognise it.
        const int e = g::gksMenuButtonRow(0, 10);
        auto it = items.begin();
        std::size_t k = 0;
        for (const char* l : labels) {
            label(l);
            **it++ = real_field(values[k++], 0);
        }
        return e;
    };
    m.m_ptrow = fields({"X: ", " Y: ", " Z: "}, m.m_ptval, {&m.m_ptx, &m.m_pty, &m.m_ptz});
    const outfile::OutputHeader& h = outfile::output_header();
    // The tolerance is relative to LENIN. With LENIN 1 and LENOUT 1.001 the difference of 0.001
    // exceeds 0.0001, so the "and units" text is shown.
    g::gksMenuTextEntry(std::abs(h.LENIN - h.LENOUT) > 1.0E-4F * h.LENIN ? "Point must be specified in INPUT coordinates and units"
                                                                        : "Point must be specified in INPUT coordinates");
    // The coefficient row exists only when missile_mode is positive. PointMenuInput accepts that
    // row only while m_coefrow is positive.
    if (ps.missile_mode > 0) {
        g::gksMenuTextEntry("Coefficients for missile motion/loads");
        m.m_coefrow = fields({"A0: ", " A1: ", " A2: ", " A3: "}, m.m_coefval, {&m.m_a0, &m.m_a1, &m.m_a2, &m.m_a3});
    }
    g::gksMenuSeparator(1);
    g::gksMenuSetAttribute(0, 2);
    g::gksMenuSetAttribute(12, 1);
    g::gksMenuSetAttribute(13, 1);
    g::gksMenuStart();
}

void PointMenuInput(int element, int item, float v, MenuFollowUps& f) {
    MenuIds& m = menu_ids();
    if (element == m.m_ptrow) {
        // X, Y and Z map to indices 0 to 2; an unmatched item gives -1, which becomes error 11.
        const int k = item == m.m_ptx ? 0 : item == m.m_pty ? 1 : item == m.m_ptz ? 2 : -1;
        if (k < 0) f.error = 11;
        else m.m_ptval[static_cast<std::size_t>(k)] = v;
    } else if (element == m.m_coefrow && m.m_coefrow > 0) {
        // A0 to A3 map to indices 0 to 3; an unmatched item becomes error 12.
        const int k = item == m.m_a0 ? 0 : item == m.m_a1 ? 1 : item == m.m_a2 ? 2 : item == m.m_a3 ? 3 : -1;
        if (k < 0) f.error = 12;
        else m.m_coefval[static_cast<std::size_t>(k)] = v;
    } else {
        f.error = 13;
    }
}

void InvokeShowFileMenu(std::string_view title, int unit, int title_length) {
    const PlotState& ps = plot_state();
    if (ps.debug_flow) core::write_line(ps.trace_unit, "InvokeShowFileMenu");
    MenuIds& m = menu_ids();
    // With no file, an open window is only refreshed and its ids stay unchanged.
    if (unit < 1) {
        if (m.m_sfmenu > 0) g::gksMenuRefresh(m.m_sfmenu);
        return;
    }
    std::vector<std::string> lines;
    // Reading restarts at the top of the file on every call.
    core::rewind(unit);
    std::string line;
    while (core::read_line(unit, line) == 0) {
        // Each line is padded with blanks or cut to exactly 128 characters.
        line.resize(128, ' ');
        lines.push_back(line);
    }
    // An empty file opens no window and leaves the previous ids in place.
    if (lines.empty()) return;
    clearMenuData(3);
    // The title length is clamped to 0..title.size(): "Help" with length 10 keeps 4 characters,
    // and a negative length gives an empty title.
    m.m_sfmenu = g::gksMenuInitEntry(title.substr(0, static_cast<std::size_t>(std::clamp(title_length, 0, static_cast<int>(title.size())))));
    if (m.m_sfmenu <= 0) {
        // When no window can be made, the lines go to unit 6 instead.
        for (const std::string& l : lines) core::write_line(6, core::significant(l));
        return;
    }
    const int n = static_cast<int>(lines.size());
    g::gksMenuSelectionList(3, n, 0);
    for (const std::string& l : lines) g::gksMenuAddListItemEntry(l, 0);
    // At most 30 rows are set for display, however many lines the file has.
    g::gksMenuSetAttribute(4, std::min(n, 30));
    g::gksMenuSeparator(1);
    g::gksMenuSetAttribute(3, 1);
    g::gksMenuSetAttribute(13, 2);
    g::gksMenuStart();
}

}  // namespace zeview::plots
