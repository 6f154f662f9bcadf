// menu_close.cpp: the end of a menu's life on the screen (closing one slot, all menus of an
// id, or every menu), the release of a slot's contents, and the services of menus that stay
// open: refresh, disable, enable and the open test.
#include "graphics/menu.hpp"

namespace zeview::graphics {

// Closing keeps the window's last position in xpos and ypos, destroys the window, empties the
// slot's contents and zones, and sets status 0. An unopened slot (window 0) skips all of that but
// still loses any type-in that points at it.
void gksMenuClose0(int s) {
    if (!menu_detail::valid_slot(s)) return;
    MenuSlot& sl = menu_records().slot[static_cast<std::size_t>(s)];
    if (sl.window > 0) {
        Backend& b = backend();
        const int previous = b.current_window();
        const int window = sl.window;
        b.set_window(window);
        int x = 0, y = 0, w = 0, h = 0;
        b.window_geometry(x, y, w, h);
        sl.xpos = x, sl.ypos = y;
        // Gone before the toolkit reports its destruction, so the report finds nothing to close.
        sl.window = 0;
        b.destroy_window(window);
        gksMenuClear(s, 1);
        sl.nzone = 0;
        // A previous equal to window names the window just destroyed, and 0 or less means none was
        // current, so neither is restored.
        if (previous != window && previous > 0) b.set_window(previous);
        sl.status = 0;
    }
    GksMenuTypein& t = menu_typein();
    // Every type-in field resets together, so no type-in stays tied to a slot that has closed.
    if (t.ti_slot == s) t.ti_mode = t.ti_live = t.ti_slot = t.ti_elem = t.ti_row = t.ti_item = t.ti_zone = 0;
}

// k > 0 closes that one slot; k = 0 closes every open slot; k < 0 closes every open slot whose id
// is -k, so k = -7 closes all menus of id 7. A positive k above kMenuSlots does nothing.
void gksMenuClose(int k) {
    const GksMenuRecords& m = menu_records();
    if (k > 0) {
        if (k <= kMenuSlots && m.slot[static_cast<std::size_t>(k)].window > 0) gksMenuClose0(k);
        return;
    }
    if (m.last_id == 0) return;
    for (int s = 1; s <= kMenuSlots; ++s) {
        const MenuSlot& sl = m.slot[static_cast<std::size_t>(s)];
        if (sl.window > 0 && (k == 0 || sl.id == -k)) gksMenuClose0(s);
    }
}

void gksMenuCloseEntry(int k) { gksMenuClose(k); }

// Each element is blanked in place while nelem, etype and eindex stay, so the slot keeps its
// layout. A row keeps mode and nitem and zeroes the field between them. zones == 1 also empties
// both zone vectors, placeholder included; nzone is left to the caller.
void gksMenuClear(int s, int zones) {
    if (!menu_detail::valid_slot(s)) return;
    MenuSlot& sl = menu_records().slot[static_cast<std::size_t>(s)];
    for (int e = 1; e <= sl.nelem; ++e) {
        const auto ue = static_cast<std::size_t>(e);
        const auto k = static_cast<std::size_t>(sl.eindex[ue]);
        switch (sl.etype[ue]) {
        case ME_TEXT: sl.text[k] = CodeArray{0}; break;
        case ME_LIST: {
            MenuList& l = sl.list[k];
            l.item_mark.clear(), l.item_text.clear(), l.item_colour.clear(), l.item_frame.clear();
            l.mitem = 0;
            break;
        }
        case ME_CHECK: sl.check[k].label = CodeArray{0}; break;
        case ME_ROW: {
            MenuRow& r = sl.row[k];
            r = MenuRow{r.mode, 0, r.nitem};
            break;
        }
        default: break;
        }
    }
    if (zones == 1) {
        sl.zone_rect.clear();
        sl.zone_code.clear();
    }
}

// Several slots may share an id; the scan keeps the highest-numbered one, and only that slot, if
// open, is re-measured, resized and queued for redisplay.
void gksMenuRefresh(int id) {
    GksMenuRecords& m = menu_records();
    int s = 0;
    for (int k = 1; k <= kMenuSlots; ++k) {
        if (m.slot[static_cast<std::size_t>(k)].id == id) s = k;
    }
    if (s == 0) return;
    MenuSlot& sl = m.slot[static_cast<std::size_t>(s)];
    if (sl.window == 0) return;
    menu_detail::set_font_metrics();
    gksMenuListWindows(s, 0);
    Backend& b = backend();
    const int previous = b.current_window();
    if (previous != sl.window) b.set_window(sl.window);
    menu_detail::apply_size_rules(s);
    b.post_redisplay();
    if (previous != sl.window && previous > 0) b.set_window(previous);
}

namespace {
void set_disabled(int id, int value) {
    GksMenuRecords& m = menu_records();
    if (m.last_id == 0) return;
    for (int s = 1; s <= kMenuSlots; ++s) {
        MenuSlot& sl = m.slot[static_cast<std::size_t>(s)];
        if (sl.id == id && sl.window > 0) sl.disabled = value;
    }
}
}  // namespace

void gksMenuDisable(int id) { set_disabled(id, 1); }
void gksMenuEnable(int id) { set_disabled(id, 0); }

int gksMenuIsOpen(int id) {
    const GksMenuRecords& m = menu_records();
    if (m.last_id == 0) return 0;
    for (int s = 1; s <= kMenuSlots; ++s) {
        const MenuSlot& sl = m.slot[static_cast<std::size_t>(s)];
        if (sl.id == id && sl.window > 0) return 1;
    }
    return 0;
}

}  // namespace zeview::graphics
