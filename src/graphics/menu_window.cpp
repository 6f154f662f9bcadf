// menu_window.cpp: menu windows: the end of a definition (gksMenuStart), the window size
// computed from the elements, the first place beside the plot window, the scroll offsets
// of the lists, the size rules on a reshape, and a window closed by the window manager.
#include <algorithm>

#include "core/fio.hpp"
#include "graphics/filesel.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/menu.hpp"

namespace zeview::graphics {
namespace {

int codes_width(const CodeArray& c) { return gksMenuCodesWidth(c); }

// Runs `act` with the window `id` current, then makes the previous window current again.
template <class F>
void on_window(int id, F act) {
    Backend& b = backend();
    const int previous = b.current_window();
    if (previous != id) b.set_window(id);
    act(b);
    // The earlier window is restored only when it differs and is positive; if none was current, id
    // stays current afterwards.
    if (previous != id && previous > 0) b.set_window(previous);
}

}  // namespace

void gksMenuFontMetrics() { menu_detail::set_font_metrics(); }

// Three heights come out: height is the natural size, hmin the least and hmax the most the
// elements can use. The width is one fixed value, returned as width, wmin and wmax.
void gksMenuCalcWindowSize(int slot, int& width, int& height, int& wmin, int& hmin, int& wmax, int& hmax) {
    GksMenuRecords& m = menu_records();
    MenuSlot& s = m.slot[static_cast<std::size_t>(slot)];
    int h = 0, hn = 0, hx = 0, w = 0;
    // Elements are numbered from 1 to nelem, and eindex maps each one to its entry in the array
    // for its type.
    for (int e = 1; e <= s.nelem; ++e) {
        const auto ue = static_cast<std::size_t>(e);
        int ew = 0;
        switch (s.etype[ue]) {
        case ME_TEXT:
            h += m.lineh, hn += m.lineh, hx += m.lineh;
            ew = codes_width(s.text[static_cast<std::size_t>(s.eindex[ue])]) + 6;
            break;
        case ME_LIST: {
            MenuList& l = s.list[static_cast<std::size_t>(s.eindex[ue])];
            // This writes back into the list: an unset nshow becomes up to 10 rows, and nshow is
            // capped at nitem, so 4 items with nshow 0 show 4. gksMenuListWindows reads this
            // nshow.
            if (l.nshow == 0) l.nshow = std::min(10, l.nitem);
            l.nshow = std::min(l.nshow, l.nitem);
            h += l.nshow * m.lineh;
            // The least height shows up to 3 items and the most shows all items, whatever nshow
            // is.
            hn += std::min(3, l.nitem) * m.lineh;
            hx += l.nitem * m.lineh;
            int widest = 0;
            for (int k = 1; k <= l.nitem; ++k) widest = std::max(widest, codes_width(l.item_text[static_cast<std::size_t>(k)]));
            // An empty list adds no width, and with nshow capped at 0 it adds no height either.
            ew = l.nitem > 0 ? widest + m.charh + 6 : 0;
            break;
        }
        case ME_SEPARATOR: {
            // Separators add 4 pixels plus their own spacing to all three heights.
            const int t = 4 + s.sepspace[static_cast<std::size_t>(s.eindex[ue])];
            h += t, hn += t, hx += t;
            break;
        }
        case ME_CHECK:
            h += m.lineh, hn += m.lineh, hx += m.lineh;
            ew = codes_width(s.check[static_cast<std::size_t>(s.eindex[ue])].label) + m.charh + 4;
            break;
        case ME_ROW: {
            h += m.lineh, hn += m.lineh, hx += m.lineh;
            const MenuRow& r = s.row[static_cast<std::size_t>(s.eindex[ue])];
            // x walks across the row from a 3-pixel margin. Most types add to it, while -3 and -4
            // set it to an absolute place, in pixels or in characters. A type 0 label 40 wide,
            // then a type 3 field with fwidth 5 and charw 8, gives 3+43 = 46, then 46+59 = 105.
            int x = 3;
            for (int i = 1; i <= r.nitem; ++i) {
                const auto k = static_cast<std::size_t>(i);
                const int fw = r.fwidth[k];
                switch (r.itype[k]) {
                case 0: x += codes_width(r.label[k]) + 3; break;
                case 1: x += fw > 0 ? fw * m.charw + 3 : codes_width(r.label[k]) + 2 * m.charw + 3; break;
                case 2: x += m.charh + 2; break;
                case 3:
                case 4:
                case 5: x += (fw + 2) * m.charw + 3; break;
                case 6: x += 4 * m.charw + 3; break;
                case 7: x += codes_width(r.label[k]) + 2 * m.charw + 3; break;
                case 8: x += m.lineh / 2; break;
                case -1: x += fw + 3; break;
                case -2: x += fw * m.charw + 3; break;
                case -3: x = fw + 3; break;
                case -4: x = fw * m.charw + 3; break;
                default: break;
                }
            }
            // The row's width is where x ends, so an absolute position after wider items can make
            // it smaller.
            ew = x;
            break;
        }
        case ME_RUNBAR:
            h += 2 * m.lineh, hn += 2 * m.lineh, hx += 2 * m.lineh;
            ew = 40 * m.charw;
            break;
        default: break;
        }
        w = std::max(w, ew);
    }
    // Every kind but 100 (sign ignored) reserves one more line and a least width of 15 characters.
    // Kinds 2, 3 and 6 to 9 get 30 characters, and kind 4 gets 45.
    const int k = std::abs(s.kind);
    if (k != 100) {
        h += m.lineh, hn += m.lineh, hx += m.lineh;
        int least = 15;
        if (k == 4) {
            least = 45;
        } else if (k == 2 || k == 3 || (k >= 6 && k <= 9)) {
            least = 30;
        }
        w = std::max(w, least * m.charw);
    }
    // minchars and minlines set floors, and then 14 pixels are added to the width and 3 to each
    // height. With charw 8 and minchars 20, a 100-pixel content becomes 160, then 174.
    w = std::max(w, s.minchars * m.charw) + 14;
    const int lines = s.minlines * m.lineh;
    h = std::max(h, lines) + 3;
    hn = std::max(hn, lines) + 3;
    hx = std::max(hx, lines) + 3;
    width = wmin = wmax = w;
    height = h;
    hmin = hn;
    hmax = hx;
}

void gksMenuListWindows(int slot, int option) {
    MenuSlot& s = menu_records().slot[static_cast<std::size_t>(slot)];
    int last_elem = 0, last_list = 0;
    for (int e = 1; e <= s.nelem; ++e) {
        if (s.etype[static_cast<std::size_t>(e)] != ME_LIST) continue;
        const int li = s.eindex[static_cast<std::size_t>(e)];
        last_elem = e, last_list = li;
        MenuList& l = s.list[static_cast<std::size_t>(li)];
        const int n = l.nitem, sh = l.nshow, half = sh / 2;
        // itop is the number of items hidden above the first one shown; a list that fits shows
        // from the top.
        if (n <= sh) {
            l.itop = 0;
        } else if (option == 1 || s.scrollto > 0) {
            const int t = l.isel > 0 ? l.isel : s.scrollto;
            if (t < half || (l.isel <= 0 && t < 2)) {
                l.itop = 0;
            } else if (t > n - half) {
                l.itop = n - sh;
            } else {
                l.itop = t - half;
            }
        } else {
            // Otherwise the old offset is kept, pulled back if it would run past the end. A
            // negative scrollto with a selection then scrolls just enough to show it, on the first
            // shown line if it was above or the last if below. Selection 3 with itop 5 gives itop
            // 2.
            if (l.itop + sh > n) l.itop = n - sh;
            if (s.scrollto < 0 && l.isel > 0) {
                if (l.itop >= l.isel) {
                    l.itop = l.isel - 1;
                } else if (l.isel > l.itop + sh) {
                    l.itop = l.isel - sh;
                }
            }
        }
    }
    // Only the centring pass, option 1, records the last list as the current one.
    if (option == 1) {
        s.curlist_elem = last_elem;
        s.curlist = last_list;
    }
    // scrollto is a one-time request, cleared after every pass.
    s.scrollto = 0;
}

void gksMenuSetInitPosition(int slot) {
    MenuSlot& s = menu_records().slot[static_cast<std::size_t>(slot)];
    // Only a slot with both xpos and ypos at 0 is placed here; a window closed earlier keeps where
    // it was.
    if (s.xpos != 0 || s.ypos != 0) return;
    Backend& b = backend();
    int mx = 0, my = 0, mw = 0, mh = 0;
    // The plot window's geometry is read with that window current, by way of on_window.
    on_window(window_state().window_id, [&](Backend& be) { be.window_geometry(mx, my, mw, mh); });
    int sw = 0, sh = 0;
    b.screen_size(sw, sh);
    const int w = s.width, im = slot;
    // With a known screen size, a plot window fully off the screen sideways puts the menu at 50
    // pixels per slot down the diagonal. Otherwise the menu goes left of the plot window if it
    // fits, right of it if that fits, or else near the screen's left edge. With the plot window at
    // x 600 and a menu width of 200, slot 2 lands at x 380, 50 below the plot window's top.
    if (sw > 0 && sh > 0) {
        if (mx + mw < 0 || mx > sw) {
            s.xpos = s.ypos = 50 * im;
        } else if (mx > w) {
            s.xpos = mx - w - 10 * im, s.ypos = my + 50 * (im - 1);
        } else if (w + mx + mw + 10 < sw) {
            s.xpos = mx + mw + 25 * im - 15, s.ypos = my + 50 * (im - 1);
        } else {
            s.xpos = 10 * (im - 1), s.ypos = my + 50 * (im - 1);
        }
    } else if (mx > w) {
        s.xpos = mx - w - 10 * im, s.ypos = my + 50 * (im - 1);
    } else if (w + mx + mw + 10 < sw) {
        s.xpos = mx + mw + 10 * im, s.ypos = my + 50 * (im - 1);
    }
}

void menu_detail::apply_size_rules(int slot) {
    MenuSlot& s = menu_records().slot[static_cast<std::size_t>(slot)];
    // resize_opt 1 locks the window to the computed size, reshaping it when the content changed.
    // Option 2 only moves the bounds, flagging resized as -1 when they change and growing the
    // window if it is now below the new least size. Zero or less leaves everything as it is.
    if (s.resize_opt <= 0) return;
    int w = 0, h = 0, wn = 0, hn = 0, wx = 0, hx = 0;
    gksMenuCalcWindowSize(slot, w, h, wn, hn, wx, hx);
    if (s.resize_opt == 1) {
        if (w != s.width || h != s.height) {
            s.width = s.wmin = s.wmax = w;
            s.height = s.hmin = s.hmax = s.hcontent = h;
            backend().reshape_window(w, h);
        }
    } else if (s.resize_opt == 2) {
        if (wn != s.wmin || hn != s.hmin || wx != s.wmax || hx != s.hmax) s.resized = -1;
        s.wmin = wn, s.hmin = hn, s.wmax = wx, s.hmax = hx;
        s.hcontent = h;
        if (s.width < s.wmin || s.height < s.hmin) {
            s.width = std::max(s.width, s.wmin);
            s.height = std::max(s.height, s.hmin);
            backend().reshape_window(s.width, s.height);
        }
    }
}

void gksMenuStart() {
    GksMenuRecords& m = menu_records();
    // The error path returns before changing any state.
    if (m.inmenu_pending == 0) {
        core::write_list(6, "LOGIC ERROR in gksMenuStart - inmenu_pending not set");
        return;
    }
    const int im = m.inmenu_pending;
    MenuSlot& s = m.slot[static_cast<std::size_t>(im)];
    menu_detail::set_font_metrics();
    Backend& b = backend();
    // A window that already exists keeps its scroll offsets (option 0), has the size rules applied
    // while it is current, and is raised and redrawn.
    if (s.window > 0) {
        gksMenuListWindows(im, 0);
        on_window(s.window, [&](Backend& be) {
            menu_detail::apply_size_rules(im);
            be.pop_window();
            be.post_redisplay();
        });
    } else {
        // A new window is sized before gksMenuListWindows, which reads the nshow values filled in
        // here. Its lists are then centred (option 1), and it opens at the last click when atclick
        // is 1, otherwise beside the plot window.
        int w = 0, h = 0, wn = 0, hn = 0, wx = 0, hx = 0;
        gksMenuCalcWindowSize(im, w, h, wn, hn, wx, hx);
        s.width = s.wmin = s.wmax = w;
        s.height = s.hcontent = h;
        s.hmin = hn;
        s.hmax = hx;
        gksMenuListWindows(im, 1);
        int x = s.xpos, y = s.ypos;
        if (s.atclick == 1) {
            x = m.clickx, y = m.clicky;
        } else {
            gksMenuSetInitPosition(im);
            x = s.xpos, y = s.ypos;
        }
        std::string title = s.title.substr(0, static_cast<std::size_t>(s.ntitle));
        s.window = b.create_menu_window(title, x, y, s.width, s.height, im);
        s.resized = 0;
    }
    // Both paths clear the pending slot and set status 2.
    m.inmenu_pending = 0;
    s.status = 2;
}

void gksMenuReshapeCallback(int slot, int nw, int nh) {
    if (!menu_detail::valid_slot(slot)) return;
    MenuSlot& s = menu_records().slot[static_cast<std::size_t>(slot)];
    Backend& b = backend();
    // Under resize_opt 1, a size equal to wmin and hmin is accepted, and any other size is
    // reshaped back to the stored width and height. Under option 2, an allowed size is stored and
    // flags resized only if it changed. Any other option takes whatever size arrives.
    if (s.resize_opt == 1) {
        if (nw == s.wmin && nh == s.hmin) {
            b.viewport(s.width, s.height);
        } else {
            b.reshape_window(s.width, s.height);
        }
    } else if (s.resize_opt == 2) {
        // raised is true when the width had to be lifted to wmin; then the window is always
        // reshaped and resized set to -1, even if the height was fine.
        const bool raised = nw < s.wmin;
        if (raised) nw = s.wmin;
        if (!raised && nh >= s.hmin) {
            if (nw != s.width || nh != s.height) s.resized = -1;
            s.width = nw, s.height = nh;
            b.viewport(nw, nh);
        } else {
            nh = std::max(nh, s.hmin);
            s.width = nw, s.height = nh;
            b.reshape_window(nw, nh);
            s.resized = -1;
        }
    } else {
        if (nw != s.width || nh != s.height) s.resized = -1;
        s.width = nw, s.height = nh;
        b.viewport(nw, nh);
    }
    b.post_redisplay();
}

void gksMenuWindowClosed(int slot, int window) {
    if (!menu_detail::valid_slot(slot)) return;
    MenuSlot& s = menu_records().slot[static_cast<std::size_t>(slot)];
    // The toolkit also reports the windows the layer destroys itself; those are gone already.
    if (s.window == 0 || s.window != window) return;
    // Closing saves the window's place into xpos and ypos, so gksMenuSetInitPosition skips a
    // reopened menu unless both are 0. The geometry is read from the current window.
    int x = 0, y = 0, w = 0, h = 0;
    backend().window_geometry(x, y, w, h);
    s.xpos = x, s.ypos = y;
    gksMenuClear(slot, 1);
    s.window = 0;
    s.status = 0;
    dgFileSelectorMenuClosed(s.id);
    GksMenuTypein& t = menu_typein();
    // A type-in active in this slot is cancelled by zeroing all its fields.
    if (t.ti_slot == slot) t.ti_mode = t.ti_live = t.ti_slot = t.ti_elem = t.ti_row = t.ti_item = t.ti_zone = 0;
}

}  // namespace zeview::graphics
