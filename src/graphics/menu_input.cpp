// menu_input.cpp: mouse presses and keys of menu windows: the hit test against the zones of
// the last drawing, the changes of lists, check boxes, toggles and the run bar, the one
// type-in field and its delivery, and the menu reports to the application or the file
// selector.
#include <algorithm>
#include <charconv>
#include <cstdint>

#include "core/fio.hpp"
#include "core/text.hpp"
#include "graphics/callouts.hpp"
#include "graphics/filesel.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/menu.hpp"

namespace zeview::graphics {
namespace {

MenuSlot& slot_of(int s) { return menu_records().slot[static_cast<std::size_t>(s)]; }

void report(int id, int element, int item, int value, float real) {
    const int v[1] = {value};
    gksMenuDispatchInput(id, element, item, v, real);
}

void report_list(MenuSlot& s, int element, const MenuList& l) {
    const std::span<const int> marks(l.item_mark.data() + 1, static_cast<std::size_t>(std::max(l.mitem, 1)));
    // The report may rebuild the menu: the marks go out as a copy.
    const std::vector<int> copy(marks.begin(), marks.end());
    gksMenuDispatchInput(s.id, element, l.isel, copy, 0.0F);
}

// The file selector is open and was opened by an item of slot s.
bool locked_by_selector(int s) {
    GksMenuRecords& m = menu_records();
    if (m.fsel_id > 0) dgFileSelectorIsOpen(m.fsel_id);
    return m.fsel_id > 0 && s == m.fsel_menu;
}

void recompute_widths() {
    GksMenuTypein& t = menu_typein();
    gksMenuTextWidths(t.ti_text, t.ti_len, t.ti_widths);
}

void start_typein(int s, int n, int r, int i, int z, int x, int y) {
    GksMenuTypein& t = menu_typein();
    MenuRow& row = slot_of(s).row[static_cast<std::size_t>(r)];
    const auto k = static_cast<std::size_t>(i);
    const int type = row.itype[k];
    t.ti_mode = type - 2;
    std::string work;
    if (type == 3) {
        work = core::fmt("(i" + std::to_string(std::max(row.fwidth[k], 1)) + ")", row.ivalue[k]);
        t.ti_max = row.fwidth[k];
    } else if (type == 4) {
        work = gksMenuRealString(row.rvalue[k], row.fwidth[k], 90);
        t.ti_max = row.fwidth[k];
    } else {
        work = menu_detail::codes_string(row.label[k]);
        t.ti_max = row.ivalue[k];
    }
    t.ti_live = row.fsmode[k];
    if (t.ti_max > kTypeinMax) {
        core::write_list(6, "WARNING in gksMenu routines: specified maximum object length=", t.ti_max);
        core::write_list(6, " is larger than maximum length of type-in data string=", kTypeinMax);
    }
    const std::size_t first = work.find_first_not_of(" \t");
    t.ti_text.assign(kTypeinMax, ' ');
    t.ti_len = 0;
    if (first != std::string::npos) {
        const std::size_t last = work.find_last_not_of(" \t\r");
        std::string taken = work.substr(first, last - first + 1);
        if (taken.size() > static_cast<std::size_t>(kTypeinMax)) taken.resize(kTypeinMax);
        t.ti_text.replace(0, taken.size(), taken);
        t.ti_len = static_cast<int>(taken.size());
    }
    recompute_widths();
    t.ti_slot = s, t.ti_elem = n, t.ti_row = r, t.ti_item = i, t.ti_zone = z;
    t.ti_fwidth = row.fwidth[k];
    t.ti_cursor = t.ti_len + 1;
    t.ti_first = 1;
    t.ti_lastx = x, t.ti_lasty = y;
    t.ti_insert = true;
    t.ti_modified = false;
    backend().post_redisplay();
}

// The characters a field may still take: its own maximum and the type-in store.
int typein_room() {
    const GksMenuTypein& t = menu_typein();
    return std::min(t.ti_max, kTypeinMax) - t.ti_len;
}

// An integer field's text as an integer: false when it holds none; out of range is refused
// with a message.
bool read_integer(std::string_view text, int& value) {
    std::size_t p = text.find_first_not_of(' ');
    if (p == std::string_view::npos) return false;
    std::size_t q = p;
    if (text[q] == '+' || text[q] == '-') ++q;
    std::size_t d = q;
    while (d < text.size() && text[d] >= '0' && text[d] <= '9') ++d;
    if (d == q) return false;
    const std::string_view digits = text.substr(p, d - p);
    std::int64_t v = 0;
    const char* b = digits.data() + (digits[0] == '+' ? 1 : 0);
    const auto res = std::from_chars(b, digits.data() + digits.size(), v);
    if (res.ec != std::errc() || v < INT32_MIN || v > INT32_MAX) {
        core::write(6, "(' ERR??? - Number out of the integer range: ',a)", std::string(digits));
        return false;
    }
    value = static_cast<int>(v);
    return true;
}

void edited() {
    GksMenuTypein& t = menu_typein();
    recompute_widths();
    if (t.ti_live == 1) gksMenuFinishTypein(0);
}

void list_key(MenuSlot& s, int key) {
    MenuList& l = s.list[static_cast<std::size_t>(s.curlist)];
    const int elem = s.curlist_elem, id = s.id;
    Backend& b = backend();
    switch (key) {
    case 101:  // up
        if (l.isel < 1) {
            if (l.itop > 0) {
                --l.itop;
                b.post_redisplay();
            }
        } else if (l.isel != 1) {
            --l.isel;
            b.post_redisplay();
            report_list(s, elem, l);
            if (s.id == id && s.curlist > 0) {
                MenuList& a = s.list[static_cast<std::size_t>(s.curlist)];
                if (a.isel <= a.itop) a.itop = std::max(a.itop - a.nshow / 2, 0);
            }
        }
        break;
    case 103:  // down
        if (l.isel < 1) {
            if (l.itop + l.nshow < l.nitem) {
                ++l.itop;
                b.post_redisplay();
            }
        } else if (l.isel < l.nitem) {
            ++l.isel;
            b.post_redisplay();
            report_list(s, elem, l);
            if (s.id == id && s.curlist > 0) {
                MenuList& a = s.list[static_cast<std::size_t>(s.curlist)];
                if (a.isel > a.itop + a.nshow) a.itop = std::min(a.itop + a.nshow / 2, a.nitem - a.nshow);
            }
        }
        break;
    case 104:
        if (l.itop > 0) {
            l.itop = std::max(l.itop - l.nshow + 1, 0);
            b.post_redisplay();
        }
        break;
    case 105:
        if (l.itop + l.nshow < l.nitem) {
            l.itop = std::min(l.itop + l.nshow - 1, l.nitem - l.nshow);
            b.post_redisplay();
        }
        break;
    case 106:
        if (l.itop > 0) {
            l.itop = 0;
            b.post_redisplay();
        }
        break;
    case 107:
        if (l.nshow < l.nitem) {
            l.itop = l.nitem - l.nshow;
            b.post_redisplay();
        }
        break;
    default: break;
    }
}

// The gate of both key handlers; false drops the key.
bool key_gate(int s) {
    MenuSlot& sl = slot_of(s);
    if (sl.disabled != 0) {
        core::write_list(6, "Input disabled due to pending sub-menu");
        return false;
    }
    if (locked_by_selector(s)) return false;
    if (sl.status < 3) {
        gksMenuInputError(s);
        if (sl.status == 2 && sl.window > 0) {
            backend().set_window(sl.window);
            backend().post_redisplay();
        }
        return false;
    }
    return true;
}

}  // namespace

void gksMenuCancelTypein() {
    GksMenuTypein& t = menu_typein();
    t.ti_mode = t.ti_live = t.ti_slot = t.ti_elem = t.ti_row = t.ti_item = t.ti_zone = t.ti_len = 0;
}

void gksMenuTextWidths(std::string_view text, int count, std::vector<int>& widths) {
    const GksMenuRecords& m = menu_records();
    int c = count >= 1 ? std::min(count, static_cast<int>(text.size())) : core::LASTNB(text);
    c = std::min(c, kTypeinMax);
    widths.assign(kTypeinMax + 1, 0);
    for (int k = 1; k <= c; ++k) {
        widths[static_cast<std::size_t>(k)] =
            widths[static_cast<std::size_t>(k - 1)] + backend().bitmap_width(m.menufont, static_cast<unsigned char>(text[static_cast<std::size_t>(k - 1)]));
    }
    for (int k = c + 1; k <= kTypeinMax; ++k) widths[static_cast<std::size_t>(k)] = widths[static_cast<std::size_t>(c)];
}

void gksMenuDispatchInput(int id, int element, int item, std::span<const int> value, float real) {
    GksMenuRecords& m = menu_records();
    if (m.fsel_id > 0) dgFileSelectorIsOpen(m.fsel_id);
    if (m.fsel_id > 0 && id == m.fsel_id) {
        dgFileSelectorInput(element, item, value, real);
        return;
    }
    if (callouts().menu_input) callouts().menu_input(id, element, item, value, real);
}

void gksMenuInputError(int s) {
    GksMenuRecords& m = menu_records();
    const MenuSlot& sl = slot_of(s);
    if (sl.status != 2) core::write_list(6, "gksMenuInputError: im=", s, " status=", sl.status);
    m.input_error_count = (m.input_error_count + 1) % 100;
    if (m.input_error_count == 1) {
        core::write_list(6, "Menu input received during menu update and might be ignored - It may be");
        core::write_list(6, " necessary to pause animation (mouse click in main window) to access menu options");
    }
}

void gksMenuMouseCallback(int s, int button, int state, int x, int y) {
    if (state == 1 || !menu_detail::valid_slot(s)) return;
    GksMenuRecords& m = menu_records();
    GksMenuTypein& t = menu_typein();
    Backend& b = backend();
    {
        int wx = 0, wy = 0, ww = 0, wh = 0;
        b.window_geometry(wx, wy, ww, wh);
        m.clickx = x + wx;
        m.clicky = y + wy;
    }
    MenuSlot& sl = slot_of(s);
    if (sl.disabled != 0) {
        core::write_list(6, "Input disabled due to pending sub-menu");
        return;
    }
    if (locked_by_selector(s)) return;
    if (sl.status < 3) {
        gksMenuInputError(s);
        // Zones of an earlier drawing do not belong to the menu now shown.
        return;
    }
    const int shift = (b.modifiers() & ~6) != 0 ? 1 : 0;
    const int yu = sl.height - y;
    int hit = 0;
    for (int z = 1; z <= sl.nzone; ++z) {
        const std::array<int, 4>& r = sl.zone_rect[static_cast<std::size_t>(z)];
        if (r[0] <= x && x <= r[2] && r[1] <= yu && yu <= r[3]) hit = z;
    }
    if (t.ti_mode > 0 && (s != t.ti_slot || hit != t.ti_zone)) {
        gksMenuFinishTypein(2);
        if (sl.status < 3) {
            if (sl.status == 2) b.post_redisplay();
            return;
        }
    }
    if (hit >= sl.titlezone && sl.titlezone > 0 && hit > 0) {
        const int k = std::abs(sl.kind);
        if ((k == 7 || k == 9) && hit == sl.titlezone) return;
        const int id = sl.id;
        report(id, 0, hit - sl.titlezone, 0, 0.0F);
        if (sl.kind >= 0 && sl.id == id) gksMenuClose(s);
        return;
    }
    if (t.ti_mode > 0) {
        if (x == t.ti_lastx && yu == t.ti_lasty) {
            t.ti_text.assign(kTypeinMax, ' ');
            t.ti_cursor = 1;
            t.ti_modified = true;
            t.ti_len = 0;
            recompute_widths();
        } else {
            const int x1 = sl.zone_rect[static_cast<std::size_t>(t.ti_zone)][0];
            const int p = x - m.charw - x1 + t.ti_widths[static_cast<std::size_t>(std::max(t.ti_first - 1, 0))];
            int c = t.ti_first;
            while (c <= t.ti_len && p > t.ti_widths[static_cast<std::size_t>(c - 1)]) ++c;
            t.ti_cursor = c;
        }
        b.post_redisplay();
        t.ti_lastx = x, t.ti_lasty = yu;
        return;
    }
    if (hit == 0) return;
    int n = 0;
    for (int e = 1; e <= sl.nelem; ++e) {
        const auto ue = static_cast<std::size_t>(e);
        if (sl.ezone1[ue] <= hit && hit <= sl.ezone2[ue] && sl.ezone1[ue] > 0) n = e;
    }
    if (n == 0) {
        core::write_list(6, "LOGIC error 1 in MenuMouseCallback");
        return;
    }
    const auto un = static_cast<std::size_t>(n);
    const int p = hit - sl.ezone1[un] + 1;
    if (sl.einactive[un] > 0) return;
    const int id = sl.id;
    switch (sl.etype[un]) {
    case ME_CHECK: {
        MenuCheck& c = sl.check[static_cast<std::size_t>(sl.eindex[un])];
        c.state = 1 - c.state;
        b.post_redisplay();
        report(id, n, c.state, 0, 0.0F);
        return;
    }
    case ME_RUNBAR: {
        MenuRunBar& rb = sl.runbar;
        if (p == 1) {
            report(id, n, 1, 0, 0.0F);
        } else if (p == 2) {
            if (rb.stepcur > rb.step1) report(id, n, 2, --rb.stepcur, 0.0F);
        } else if (p == 3) {
            if (rb.stepcur < rb.step2) report(id, n, 2, ++rb.stepcur, 0.0F);
        } else if (p == 4) {
            const std::array<int, 4>& r = sl.zone_rect[static_cast<std::size_t>(hit)];
            const float f = static_cast<float>(x - r[0]) / static_cast<float>(r[2] - r[0]);
            const int k = rb.step1 + static_cast<int>(static_cast<float>(rb.step2 - rb.step1) * f + 0.5F);
            if (rb.timed != 0) {
                const float tt = rb.time1 + (rb.time2 - rb.time1) * f;
                if (tt < rb.time1 || tt > rb.time2) return;
                rb.timecur = tt;
                rb.stepcur = k;
                report(id, n, 3, k, tt);
            } else {
                if (k < rb.step1 || k > rb.step2) return;
                rb.stepcur = k;
                report(id, n, 2, k, 0.0F);
            }
        }
        return;
    }
    case ME_ROW: {
        const int r = sl.eindex[un];
        MenuRow& row = sl.row[static_cast<std::size_t>(r)];
        const int i = sl.zone_code[static_cast<std::size_t>(hit)];
        const auto k = static_cast<std::size_t>(i);
        if (row.iinactive[k] > 0) return;
        switch (row.itype[k]) {
        case 1: report(id, n, i, 0, 0.0F); return;
        case 2:
            row.ivalue[k] = 1 - row.ivalue[k];
            report(id, n, i, row.ivalue[k], 0.0F);
            b.post_redisplay();
            return;
        case 3:
        case 4:
        case 5: start_typein(s, n, r, i, hit, x, yu); return;
        case 6:
        case 7: {
            const bool pair = row.itype[k] == 6;
            const std::size_t f = pair ? k - 1 : k;
            const CodeArray start = pair ? row.label[f] : row.fsdir[k];
            const CodeArray filter = row.fsfilter[k];
            const int mode = row.fsmode[f];
            const std::string title = sl.title;
            const int got = dgFileSelector(start, mode, filter);
            m.fsel_id = got;
            if (got > 0) {
                m.fsel_menu = s;
                m.fsel_elem = n;
                m.fsel_item = static_cast<int>(f);
                m.fsel_title = title;
            }
            return;
        }
        case 8: {
            const bool upper = hit > 1 && sl.zone_code[static_cast<std::size_t>(hit - 1)] == i;
            report(id, n, i, upper ? 1 : -1, 0.0F);
            return;
        }
        default: core::write_list(6, "LOGIC error 3 in MenuMouseCallback"); return;
        }
    }
    case ME_LIST: {
        const int L = sl.eindex[un];
        MenuList& l = sl.list[static_cast<std::size_t>(L)];
        sl.curlist_elem = n;
        sl.curlist = L;
        const int item = l.mode == 3 ? l.itop + p : l.itop + (p + 1) / 2;
        if (p == l.scrollzone && l.scrollzone > 0) {
            const std::array<int, 4>& r = sl.zone_rect[static_cast<std::size_t>(hit)];
            const float g = static_cast<float>(yu - r[3]) / static_cast<float>(r[1] - r[3]);
            if (button == 0) {
                const float mid = static_cast<float>(l.nshow / 2 + l.itop) / static_cast<float>(l.nitem);
                if (g > mid) {
                    l.itop = std::min(l.itop + l.nshow - 1, l.nitem - l.nshow);
                } else if (g < mid) {
                    l.itop = std::max(l.itop - l.nshow + 1, 0);
                }
            } else {
                const int q = static_cast<int>(g * static_cast<float>(l.nitem)), h = l.nshow / 2;
                if (q < h) {
                    l.itop = 0;
                } else if (q >= l.nitem - h) {
                    l.itop = l.nitem - l.nshow;
                } else {
                    l.itop = q - h;
                }
            }
        } else if (l.mode == 0 || l.mode == 3) {
            if (item == l.isel) {
                if (sl.confirmpick > 0) {
                    report(id, 0, 0, 0, 0.0F);
                    if (sl.id == id && sl.kind >= 0) gksMenuClose(s);
                    return;
                }
                l.item_mark[1] = 1;
            } else {
                l.isel = item;
                l.item_mark[1] = 0;
            }
        } else if (l.mode == 2 || (p % 2 == 0)) {
            if (button == 2) {
                std::fill(l.item_mark.begin(), l.item_mark.end(), 0);
                l.item_mark[static_cast<std::size_t>(item)] = 1;
            } else {
                l.item_mark[static_cast<std::size_t>(item)] = 1 - l.item_mark[static_cast<std::size_t>(item)];
            }
        } else {
            if (button == 2) {
                l.item_mark[static_cast<std::size_t>(item)] = 1 - l.item_mark[static_cast<std::size_t>(item)];
            } else if (shift == 0) {
                l.isel = item == l.isel ? 0 : item;
            } else {
                std::fill(l.item_mark.begin(), l.item_mark.end(), 0);
                if (l.isel >= 1) {
                    for (int k = std::min(l.isel, item); k <= std::max(l.isel, item); ++k) l.item_mark[static_cast<std::size_t>(k)] = 1;
                    l.isel = 0;
                } else {
                    l.item_mark[static_cast<std::size_t>(item)] = 1;
                }
            }
        }
        b.post_redisplay();
        report_list(sl, n, l);
        return;
    }
    default: core::write_list(6, "LOGIC error 2 in MenuMouseCallback"); return;
    }
}

void gksMenuFinishTypein(int c) {
    GksMenuTypein& t = menu_typein();
    if (t.ti_mode == 0) return;
    if (t.ti_modified && !(c == 2 && t.ti_len == 0) && menu_detail::valid_slot(t.ti_slot)) {
        MenuSlot& sl = slot_of(t.ti_slot);
        MenuRow& row = sl.row[static_cast<std::size_t>(t.ti_row)];
        const auto k = static_cast<std::size_t>(t.ti_item);
        const std::string_view text = std::string_view(t.ti_text).substr(0, static_cast<std::size_t>(t.ti_len));
        const int id = sl.id, elem = t.ti_elem, item = t.ti_item;
        if (t.ti_mode == 1) {
            int v = 0;
            if (read_integer(text, v)) {
                row.ivalue[k] = v;
                report(id, elem, item, v, static_cast<float>(v));
            }
        } else if (t.ti_mode == 2) {
            int next = 0;
            const float v = core::STRTOR(t.ti_text, 1, next);
            if (next >= 0) {
                row.rvalue[k] = v;
                report(id, elem, item, 0, v);
            }
        } else {
            row.label[k] = menu_detail::trimmed_codes(text);
            const CodeArray label = row.label[k];
            gksMenuDispatchInput(id, elem, item, label, 0.0F);
        }
    }
    if (c > 0) {
        gksMenuCancelTypein();
        backend().post_redisplay();
    }
}

void gksMenuKeyboardCallback(int s, int key, int x, int y) {
    if (!menu_detail::valid_slot(s) || !key_gate(s)) return;
    GksMenuTypein& t = menu_typein();
    MenuSlot& sl = slot_of(s);
    Backend& b = backend();
    if (t.ti_mode > 0) {
        std::string& txt = t.ti_text;
        const auto cur = static_cast<std::size_t>(t.ti_cursor - 1);
        if (key == 27) {
            gksMenuCancelTypein();
        } else if (key == 13) {
            gksMenuFinishTypein(1);
        } else if (key == 8) {
            if (t.ti_len > 0 && t.ti_cursor > 1) {
                t.ti_modified = true;
                txt.erase(cur - 1, 1);
                txt.push_back(' ');
                --t.ti_len, --t.ti_cursor;
                edited();
            }
        } else if (key == 127) {
            if (t.ti_len > 0 && t.ti_cursor <= t.ti_len) {
                t.ti_modified = true;
                txt.erase(cur, 1);
                txt.push_back(' ');
                --t.ti_len;
                edited();
            }
        } else if (key >= 26 && key <= 126) {
            const char ch = static_cast<char>(key);
            bool ok = true;
            const bool digit = ch >= '0' && ch <= '9';
            if (t.ti_mode == 1) ok = digit || ch == '+' || ch == '-';
            if (t.ti_mode == 2) ok = digit || ch == '.' || ch == '+' || ch == '-' || ch == 'e' || ch == 'E';
            if (ok) {
                if (t.ti_insert) {
                    if (typein_room() > 0) {
                        t.ti_modified = true;
                        txt.insert(cur, 1, ch);
                        txt.resize(kTypeinMax);
                        ++t.ti_len, ++t.ti_cursor;
                        edited();
                    }
                } else if (t.ti_cursor <= t.ti_len) {
                    t.ti_modified = true;
                    txt[cur] = ch;
                    ++t.ti_cursor;
                    edited();
                } else if (typein_room() > 0) {
                    // Overwrite behind the last character appends, within the field's store.
                    t.ti_modified = true;
                    txt[cur] = ch;
                    ++t.ti_len, ++t.ti_cursor;
                    edited();
                }
            }
        } else if (key > 127) {
            core::write_list(6, "Special key=", key);
        }
        b.post_redisplay();
        return;
    }
    const int id = sl.id;
    if (key == 27 || key == 'q') {
        report(id, 0, 1, 0, 0.0F);
        if (sl.id == id) gksMenuClose(s);
        return;
    }
    if (key == 13 && sl.curlist >= 1) {
        const MenuList& l = sl.list[static_cast<std::size_t>(sl.curlist)];
        if ((l.mode == 0 || l.mode == 3) && l.isel >= 1) {
            if (sl.confirmpick <= 0) {
                report(id, sl.curlist_elem, l.isel, 1, 0.0F);
            } else {
                report(id, 0, 0, 0, 0.0F);
                if (sl.id == id && sl.kind >= 0) gksMenuClose(s);
            }
        }
        return;
    }
    if (key == 1 && sl.curlist >= 1) {
        MenuList& l = sl.list[static_cast<std::size_t>(sl.curlist)];
        if (l.mode == 1 || l.mode == 2) {
            for (int k = 1; k <= l.nitem; ++k) l.item_mark[static_cast<std::size_t>(k)] = 1;
            b.post_redisplay();
            report_list(sl, sl.curlist_elem, l);
        }
        return;
    }
    if (sl.passkeys >= 1) glGKSKeyboardCallback(key, x, y);
}

void gksMenuSpecialKeyCallback(int s, int key, int x, int y) {
    if (!menu_detail::valid_slot(s) || !key_gate(s)) return;
    GksMenuTypein& t = menu_typein();
    MenuSlot& sl = slot_of(s);
    if (t.ti_mode > 0) {
        switch (key) {
        case 100:
            if (t.ti_cursor > 1) --t.ti_cursor;
            break;
        case 102:
            if (t.ti_cursor <= t.ti_len) ++t.ti_cursor;
            break;
        case 106: t.ti_cursor = 1; break;
        case 107: t.ti_cursor = t.ti_len + 1; break;
        case 108: t.ti_insert = !t.ti_insert; break;
        default: break;
        }
        backend().post_redisplay();
        return;
    }
    if (sl.curlist >= 1 && (key == 101 || key == 103 || (key >= 104 && key <= 107))) {
        list_key(sl, key);
        return;
    }
    if (sl.passkeys >= 1) glGKSSpecialKeyCallback(key, x, y);
}

}  // namespace zeview::graphics
