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

// The public callbacks test s with menu_detail::valid_slot before they call this, since the index
// goes straight into the slot array.
MenuSlot& slot_of(int s) { return menu_records().slot[static_cast<std::size_t>(s)]; }

void report(int id, int element, int item, int value, float real) {
    // A single value goes out as a one-element span, so plain reports take the same route as list
    // reports, including the redirect to an open file selector.
    const int v[1] = {value};
    gksMenuDispatchInput(id, element, item, v, real);
}

void report_list(MenuSlot& s, int element, const MenuList& l) {
    // Item marks start at index 1, and at least one mark is sent even when mitem is 0 or below;
    // with mitem 3 the marks of items 1 to 3 go out.
    const std::span<const int> marks(l.item_mark.data() + 1, static_cast<std::size_t>(std::max(l.mitem, 1)));
    // The report may rebuild the menu: the marks go out as a copy.
    const std::vector<int> copy(marks.begin(), marks.end());
    // isel goes out as the item, so an item of 0 tells the receiver that no item is selected.
    gksMenuDispatchInput(s.id, element, l.isel, copy, 0.0F);
}

// The file selector is open and was opened by an item of slot s.
bool locked_by_selector(int s) {
    // The open selector locks only the slot whose item opened it; other menus still take input.
    GksMenuRecords& m = menu_records();
    if (m.fsel_id > 0) dgFileSelectorIsOpen(m.fsel_id);
    return m.fsel_id > 0 && s == m.fsel_menu;
}

void recompute_widths() {
    GksMenuTypein& t = menu_typein();
    // Recomputes the pixel widths of the whole field after any change of its text, for cursor
    // placing and drawing.
    gksMenuTextWidths(t.ti_text, t.ti_len, t.ti_widths);
}

void start_typein(int s, int n, int r, int i, int z, int x, int y) {
    GksMenuTypein& t = menu_typein();
    MenuRow& row = slot_of(s).row[static_cast<std::size_t>(r)];
    const auto k = static_cast<std::size_t>(i);
    const int type = row.itype[k];
    // Item types 3, 4 and 5 become modes 1 (integer), 2 (real) and 3 (text), which
    // gksMenuFinishTypein and the key filter use.
    t.ti_mode = type - 2;
    std::string work;
    if (type == 3) {
        // The integer is written with an edit format of at least width 1, and the field width also
        // bounds its length.
        work = core::fmt("(i" + std::to_string(std::max(row.fwidth[k], 1)) + ")", row.ivalue[k]);
        t.ti_max = row.fwidth[k];
    } else if (type == 4) {
        work = gksMenuRealString(row.rvalue[k], row.fwidth[k], 90);
        t.ti_max = row.fwidth[k];
    } else {
        // A text field takes its maximum length from ivalue, not from fwidth.
        work = menu_detail::codes_string(row.label[k]);
        t.ti_max = row.ivalue[k];
    }
    // A live field (1) delivers its value after each edit, not only on Enter or on a click
    // elsewhere.
    t.ti_live = row.fsmode[k];
    // The warning does not lower ti_max; typein_room still caps the input at kTypeinMax.
    if (t.ti_max > kTypeinMax) {
        core::write_list(6, "WARNING in gksMenu routines: specified maximum object length=", t.ti_max);
        core::write_list(6, " is larger than maximum length of type-in data string=", kTypeinMax);
    }
    // Leading blanks and tabs are dropped, and trailing blanks, tabs and carriage returns too; "
    // 42" becomes "42" with ti_len 2 and the cursor at 3.
    const std::size_t first = work.find_first_not_of(" \t");
    // The store is always kept kTypeinMax long and padded with blanks, so the edits below can
    // index any cursor position.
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
    // Cursor positions are 1-based: len+1 is just behind the last character, and ti_first is the
    // first character shown.
    t.ti_cursor = t.ti_len + 1;
    t.ti_first = 1;
    // The opening click is remembered, so a second click at the same point clears the field in
    // click_in_typein.
    t.ti_lastx = x, t.ti_lasty = y;
    t.ti_insert = true;
    t.ti_modified = false;
    backend().post_redisplay();
}

// The characters a field may still take: its own maximum and the type-in store.
int typein_room() {
    const GksMenuTypein& t = menu_typein();
    // With ti_max 10 and ti_len 10 this gives 0, and further characters are refused in insert or
    // append mode.
    return std::min(t.ti_max, kTypeinMax) - t.ti_len;
}

// An integer field's text as an integer: false when it holds none; out of range is refused
// with a message.
bool read_integer(std::string_view text, int& value) {
    // Leading blanks are skipped, an optional sign is taken, and at least one digit must follow;
    // reading stops at the first non-digit, so "-7x" gives -7.
    std::size_t p = text.find_first_not_of(' ');
    if (p == std::string_view::npos) return false;
    std::size_t q = p;
    if (text[q] == '+' || text[q] == '-') ++q;
    std::size_t d = q;
    while (d < text.size() && text[d] >= '0' && text[d] <= '9') ++d;
    if (d == q) return false;
    const std::string_view digits = text.substr(p, d - p);
    std::int64_t v = 0;
    // A leading '+' is stepped over because std::from_chars accepts only '-'.
    const char* b = digits.data() + (digits[0] == '+' ? 1 : 0);
    const auto res = std::from_chars(b, digits.data() + digits.size(), v);
    // The value is parsed as 64-bit and then checked against the 32-bit range, so both overflows
    // take the same message.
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
    // With mode 0 the field is delivered but stays open for further typing.
    if (t.ti_live == 1) gksMenuFinishTypein(0);
}

void list_key(MenuSlot& s, int key) {
    MenuList& l = s.list[static_cast<std::size_t>(s.curlist)];
    const int elem = s.curlist_elem, id = s.id;
    Backend& b = backend();
    switch (key) {
    case 101:  // up
        // With no selection the arrow only scrolls the view by one line; with item 1 selected,
        // moving up does nothing.
        if (l.isel < 1) {
            if (l.itop > 0) {
                --l.itop;
                b.post_redisplay();
            }
        } else if (l.isel != 1) {
            --l.isel;
            b.post_redisplay();
            // The report may rebuild the menu, so the menu id and the current list are checked
            // again, and the list is looked up afresh before scrolling.
            report_list(s, elem, l);
            if (s.id == id && s.curlist > 0) {
                MenuList& a = s.list[static_cast<std::size_t>(s.curlist)];
                // Items itop+1 to itop+nshow are shown; a selection at or above itop pulls the
                // view back half a page, so itop 10, nshow 6 and isel 10 give itop 7.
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
                // A selection below the view moves it on half a page, no further than the last
                // page; nitem 20, nshow 6, itop 0 and isel 7 give itop 3.
                if (a.isel > a.itop + a.nshow) a.itop = std::min(a.itop + a.nshow / 2, a.nitem - a.nshow);
            }
        }
        break;
    case 104:
        if (l.itop > 0) {
            // Pages back by nshow-1 lines, keeping one line of the old view, and never below 0.
            l.itop = std::max(l.itop - l.nshow + 1, 0);
            b.post_redisplay();
        }
        break;
    case 105:
        if (l.itop + l.nshow < l.nitem) {
            // Pages on by nshow-1 lines, but never past the last full page.
            l.itop = std::min(l.itop + l.nshow - 1, l.nitem - l.nshow);
            b.post_redisplay();
        }
        break;
    case 106:
        if (l.itop > 0) {
            // Jumps to the first page; 107 jumps to the last one.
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
    // Runs the same checks as the mouse callback, in the same order: a pending sub-menu, the
    // file-selector lock, then a status below 3.
    if (sl.disabled != 0) {
        core::write_list(6, "Input disabled due to pending sub-menu");
        return false;
    }
    if (locked_by_selector(s)) return false;
    if (sl.status < 3) {
        gksMenuInputError(s);
        // A menu in status 2 gets its window redrawn, so the update under way becomes visible.
        if (sl.status == 2 && sl.window > 0) {
            backend().set_window(sl.window);
            backend().post_redisplay();
        }
        return false;
    }
    return true;
}

// A press in a menu window: the slot, the button, where (Y from the bottom), the zone hit,
// the element and the zone's place in it, the menu's id and whether Shift was held.
struct Click {
    // yu counts from the bottom of the window, and p numbers the zones of the element from 1.
    int s = 0, button = 0, x = 0, yu = 0, hit = 0, n = 0, p = 0, id = 0, shift = 0;
};

// The last zone of the slot that holds the point, 0 for none.
int zone_hit(const MenuSlot& sl, int x, int yu) {
    int hit = 0;
    // Zones are numbered from 1 and their rectangles include their edges; when zones overlap, the
    // highest-numbered one wins.
    for (int z = 1; z <= sl.nzone; ++z) {
        const std::array<int, 4>& r = sl.zone_rect[static_cast<std::size_t>(z)];
        if (r[0] <= x && x <= r[2] && r[1] <= yu && yu <= r[3]) hit = z;
    }
    return hit;
}

// The element whose zones hold HIT, 0 for none.
int element_hit(const MenuSlot& sl, int hit) {
    int n = 0;
    for (int e = 1; e <= sl.nelem; ++e) {
        const auto ue = static_cast<std::size_t>(e);
        // Elements without zones have ezone1 0 and are skipped; when ranges overlap, the last
        // element wins.
        if (sl.ezone1[ue] <= hit && hit <= sl.ezone2[ue] && sl.ezone1[ue] > 0) n = e;
    }
    return n;
}

// The buttons under the title: reported as element 0, and the menu closes unless it stays.
void click_title_buttons(MenuSlot& sl, const Click& c) {
    const int k = std::abs(sl.kind);
    // For kinds 7 and 9, whatever the sign, a click on the title zone itself does nothing.
    if ((k == 7 || k == 9) && c.hit == sl.titlezone) return;
    // The item is the distance from the title zone, so the first button after it reports 1.
    report(c.id, 0, c.hit - sl.titlezone, 0, 0.0F);
    // A negative kind keeps the menu open, and so does a report that replaced the menu with
    // another id.
    if (sl.kind >= 0 && sl.id == c.id) gksMenuClose(c.s);
}

// A click in the type-in field moves the cursor; a second click at the same place clears it.
void click_in_typein(const MenuSlot& sl, const Click& c) {
    GksMenuTypein& t = menu_typein();
    if (c.x == t.ti_lastx && c.yu == t.ti_lasty) {
        t.ti_text.assign(kTypeinMax, ' ');
        t.ti_cursor = 1;
        t.ti_modified = true;
        t.ti_len = 0;
        recompute_widths();
    } else {
        const int x1 = sl.zone_rect[static_cast<std::size_t>(t.ti_zone)][0];
        // p is the click's offset from the start of the text, plus the width of any characters
        // scrolled out of view before ti_first.
        const int p = c.x - menu_records().charw - x1 + t.ti_widths[static_cast<std::size_t>(std::max(t.ti_first - 1, 0))];
        int k = t.ti_first;
        while (k <= t.ti_len && p > t.ti_widths[static_cast<std::size_t>(k - 1)]) ++k;
        t.ti_cursor = k;
    }
    backend().post_redisplay();
    t.ti_lastx = c.x, t.ti_lasty = c.yu;
}

void click_check(MenuSlot& sl, const Click& c) {
    MenuCheck& check = sl.check[static_cast<std::size_t>(sl.eindex[static_cast<std::size_t>(c.n)])];
    // The state flips between 0 and 1, and the new state goes out as the item.
    check.state = 1 - check.state;
    backend().post_redisplay();
    report(c.id, c.n, check.state, 0, 0.0F);
}

// The run bar: 1 the run button, 2 and 3 a step back or on, 4 the bar at the click.
void click_runbar(MenuSlot& sl, const Click& c) {
    MenuRunBar& rb = sl.runbar;
    if (c.p == 1) {
        report(c.id, c.n, 1, 0, 0.0F);
    } else if (c.p == 2) {
        // The step changes before the report, so the report carries the new step; at step1 or
        // step2 nothing happens.
        if (rb.stepcur > rb.step1) report(c.id, c.n, 2, --rb.stepcur, 0.0F);
    } else if (c.p == 3) {
        if (rb.stepcur < rb.step2) report(c.id, c.n, 2, ++rb.stepcur, 0.0F);
    } else if (c.p == 4) {
        const std::array<int, 4>& r = sl.zone_rect[static_cast<std::size_t>(c.hit)];
        // f is the click's fraction across the bar; with steps 0 to 10, a bar from 100 to 200 and
        // x 150, f is 0.5 and k is 5.
        const float f = static_cast<float>(c.x - r[0]) / static_cast<float>(r[2] - r[0]);
        const int k = rb.step1 + static_cast<int>(static_cast<float>(rb.step2 - rb.step1) * f + 0.5F);
        if (rb.timed != 0) {
            const float tt = rb.time1 + (rb.time2 - rb.time1) * f;
            // Clicks that map outside the time or step range are dropped without a report.
            if (tt < rb.time1 || tt > rb.time2) return;
            rb.timecur = tt;
            rb.stepcur = k;
            report(c.id, c.n, 3, k, tt);
        } else {
            if (k < rb.step1 || k > rb.step2) return;
            rb.stepcur = k;
            report(c.id, c.n, 2, k, 0.0F);
        }
    }
}

// A file-selector button (6, beside its name field) or a directory button (7) opens the selector.
void open_file_selector(MenuSlot& sl, const Click& c, const MenuRow& row, std::size_t k) {
    GksMenuRecords& m = menu_records();
    const bool pair = row.itype[k] == 6;
    // A type 6 button takes its start path and mode from the name field just before it; a type 7
    // button uses its own directory.
    const std::size_t f = pair ? k - 1 : k;
    const CodeArray start = pair ? row.label[f] : row.fsdir[k];
    const CodeArray filter = row.fsfilter[k];
    const int mode = row.fsmode[f];
    // The title is copied before the selector opens, so it is saved together with the selector's
    // id.
    const std::string title = sl.title;
    const int got = dgFileSelector(start, mode, filter);
    // The returned id is stored even when it is not positive; only a positive id records where the
    // selector was opened from.
    m.fsel_id = got;
    if (got > 0) {
        m.fsel_menu = c.s;
        m.fsel_elem = c.n;
        // For a type 6 button the name field, not the button, is recorded as the item.
        m.fsel_item = static_cast<int>(f);
        m.fsel_title = title;
    }
}

// An item of a row by its type: 1 button, 2 toggle, 3-5 type-in fields, 6-7 file selector,
// 8 arrows (up +1, down -1).
void click_row(MenuSlot& sl, const Click& c) {
    const int r = sl.eindex[static_cast<std::size_t>(c.n)];
    MenuRow& row = sl.row[static_cast<std::size_t>(r)];
    // The zone's code gives the item within the row.
    const int i = sl.zone_code[static_cast<std::size_t>(c.hit)];
    const auto k = static_cast<std::size_t>(i);
    if (row.iinactive[k] > 0) return;
    switch (row.itype[k]) {
    case 1: report(c.id, c.n, i, 0, 0.0F); return;
    case 2:
        // A toggle flips between 0 and 1 and reports its new value.
        row.ivalue[k] = 1 - row.ivalue[k];
        report(c.id, c.n, i, row.ivalue[k], 0.0F);
        backend().post_redisplay();
        return;
    case 3:
    case 4:
    case 5: start_typein(c.s, c.n, r, i, c.hit, c.x, c.yu); return;
    case 6:
    case 7: open_file_selector(sl, c, row, k); return;
    case 8: {
        // An arrow item has two zones in a row with the same code: the later one reports +1 and
        // the first one -1.
        const bool upper = c.hit > 1 && sl.zone_code[static_cast<std::size_t>(c.hit - 1)] == i;
        report(c.id, c.n, i, upper ? 1 : -1, 0.0F);
        return;
    }
    default: core::write_list(6, "LOGIC error 3 in MenuMouseCallback"); return;
    }
}

// The scroll zone of a list: the left button pages towards the click, another button jumps
// so that the click's item is in the middle.
void scroll_list(MenuList& l, const std::array<int, 4>& r, int yu, int button) {
    // g runs from 0 at the top of the zone (r[3]) to 1 at its bottom (r[1]).
    const float g = static_cast<float>(yu - r[3]) / static_cast<float>(r[1] - r[3]);
    if (button == 0) {
        // mid is where the middle of the view sits within the list; a click below it pages down
        // and a click above it pages up, each by nshow-1 lines.
        const float mid = static_cast<float>(l.nshow / 2 + l.itop) / static_cast<float>(l.nitem);
        if (g > mid) {
            l.itop = std::min(l.itop + l.nshow - 1, l.nitem - l.nshow);
        } else if (g < mid) {
            l.itop = std::max(l.itop - l.nshow + 1, 0);
        }
    } else {
        // The item under the click is placed in the middle of the view: with nitem 100, nshow 10
        // and g 0.5, q is 50 and itop 45; near either end the view stops at the first or last
        // page.
        const int q = static_cast<int>(g * static_cast<float>(l.nitem)), h = l.nshow / 2;
        if (q < h) {
            l.itop = 0;
        } else if (q >= l.nitem - h) {
            l.itop = l.nitem - l.nshow;
        } else {
            l.itop = q - h;
        }
    }
}

// A list of several marks: the middle button marks one item alone, the others toggle it;
// in a list of one selection and marks, Shift marks the run from the selection.
void mark_list_item(MenuList& l, int item, int p, const Click& c) {
    const auto ui = static_cast<std::size_t>(item);
    // Lists of mode 2, and the even zones of other lists, change only marks.
    if (l.mode == 2 || (p % 2 == 0)) {
        if (c.button == 2) {
            std::fill(l.item_mark.begin(), l.item_mark.end(), 0);
            l.item_mark[ui] = 1;
        } else {
            l.item_mark[ui] = 1 - l.item_mark[ui];
        }
    } else if (c.button == 2) {
        l.item_mark[ui] = 1 - l.item_mark[ui];
    } else if (c.shift == 0) {
        // Without Shift an odd zone selects its item, or clears the selection when the item is
        // already selected.
        l.isel = item == l.isel ? 0 : item;
    } else {
        std::fill(l.item_mark.begin(), l.item_mark.end(), 0);
        if (l.isel >= 1) {
            // With Shift and isel 3, a click on item 6 marks items 3 to 6 and clears the
            // selection; without a selection only the item is marked.
            for (int k = std::min(l.isel, item); k <= std::max(l.isel, item); ++k) l.item_mark[static_cast<std::size_t>(k)] = 1;
            l.isel = 0;
        } else {
            l.item_mark[ui] = 1;
        }
    }
}

void click_list(MenuSlot& sl, const Click& c) {
    const int L = sl.eindex[static_cast<std::size_t>(c.n)];
    MenuList& l = sl.list[static_cast<std::size_t>(L)];
    // The list clicked becomes the current list for the key handlers.
    sl.curlist_elem = c.n;
    sl.curlist = L;
    // Mode 3 lists have one zone per item, others two: zones 1 and 2 are item itop+1, zones 3 and
    // 4 item itop+2.
    const int item = l.mode == 3 ? l.itop + c.p : l.itop + (c.p + 1) / 2;
    // The scroll zone is tested first, so a click there never changes the selection or the marks.
    if (c.p == l.scrollzone && l.scrollzone > 0) {
        scroll_list(l, sl.zone_rect[static_cast<std::size_t>(c.hit)], c.yu, c.button);
    } else if (l.mode == 0 || l.mode == 3) {
        if (item == l.isel) {
            // A second pick of the selection confirms where the menu asks for it.
            if (sl.confirmpick > 0) {
                report(c.id, 0, 0, 0, 0.0F);
                if (sl.id == c.id && sl.kind >= 0) gksMenuClose(c.s);
                return;
            }
            // In single-selection lists item_mark[1] flags a repeated pick (1) or a new one (0),
            // and goes out with the list report.
            l.item_mark[1] = 1;
        } else {
            l.isel = item;
            l.item_mark[1] = 0;
        }
    } else {
        mark_list_item(l, item, c.p, c);
    }
    backend().post_redisplay();
    report_list(sl, c.n, l);
}

// What a click does by the kind of element it falls in.
struct ElementClick {
    int etype;
    void (*act)(MenuSlot& sl, const Click& c);
};
// The mouse callback picks the handler from this table by the element's type; any type not in it
// gets the LOGIC error 2 message.
constexpr ElementClick kElementClicks[] = {
    {ME_CHECK, click_check},
    {ME_RUNBAR, click_runbar},
    {ME_ROW, click_row},
    {ME_LIST, click_list},
};

}  // namespace

void gksMenuCancelTypein() {
    GksMenuTypein& t = menu_typein();
    // The text store is left as it is, nothing is reported and nothing is redrawn; the caller
    // redraws.
    t.ti_mode = t.ti_live = t.ti_slot = t.ti_elem = t.ti_row = t.ti_item = t.ti_zone = t.ti_len = 0;
}

void gksMenuTextWidths(std::string_view text, int count, std::vector<int>& widths) {
    const GksMenuRecords& m = menu_records();
    // A count below 1 takes its length from core::LASTNB; the length is also capped by the text's
    // size and by kTypeinMax.
    int c = count >= 1 ? std::min(count, static_cast<int>(text.size())) : core::LASTNB(text);
    c = std::min(c, kTypeinMax);
    widths.assign(kTypeinMax + 1, 0);
    for (int k = 1; k <= c; ++k) {
        // widths[k] is the pixel width of the first k characters in the menu font: characters 7
        // and 6 pixels wide give 0, 7, 13, 13, and so on.
        widths[static_cast<std::size_t>(k)] =
            widths[static_cast<std::size_t>(k - 1)] + backend().bitmap_width(m.menufont, static_cast<unsigned char>(text[static_cast<std::size_t>(k - 1)]));
    }
    // Entries past the text repeat its full width, so every cursor index up to kTypeinMax reads a
    // valid width.
    for (int k = c + 1; k <= kTypeinMax; ++k) widths[static_cast<std::size_t>(k)] = widths[static_cast<std::size_t>(c)];
}

void gksMenuDispatchInput(int id, int element, int item, std::span<const int> value, float real) {
    GksMenuRecords& m = menu_records();
    if (m.fsel_id > 0) dgFileSelectorIsOpen(m.fsel_id);
    // Input of the open file selector's own menu goes to the selector; all other input goes to the
    // application callout, and is dropped when no callout is set.
    if (m.fsel_id > 0 && id == m.fsel_id) {
        dgFileSelectorInput(element, item, value, real);
        return;
    }
    if (callouts().menu_input) callouts().menu_input(id, element, item, value, real);
}

void gksMenuInputError(int s) {
    GksMenuRecords& m = menu_records();
    const MenuSlot& sl = slot_of(s);
    // Status 2 is the expected case and gets no line of its own; any other status is printed with
    // its slot.
    if (sl.status != 2) core::write_list(6, "gksMenuInputError: im=", s, " status=", sl.status);
    // The counter wraps at 100, so the long message appears for the 1st, 101st, 201st and each
    // later hundredth error.
    m.input_error_count = (m.input_error_count + 1) % 100;
    if (m.input_error_count == 1) {
        core::write_list(6, "Menu input received during menu update and might be ignored - It may be");
        core::write_list(6, " necessary to pause animation (mouse click in main window) to access menu options");
    }
}

void gksMenuMouseCallback(int s, int button, int state, int x, int y) {
    // Only button events with a state other than 1 are handled.
    if (state == 1 || !menu_detail::valid_slot(s)) return;
    GksMenuRecords& m = menu_records();
    GksMenuTypein& t = menu_typein();
    Backend& b = backend();
    {
        int wx = 0, wy = 0, ww = 0, wh = 0;
        b.window_geometry(wx, wy, ww, wh);
        // The click is also kept in screen coordinates, taken from the window's origin.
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
    Click c{.s = s, .button = button, .x = x, .yu = sl.height - y};
    // The modifier bits of values 2 and 4 are masked off, and any bit left counts as Shift.
    c.shift = (b.modifiers() & ~6) != 0 ? 1 : 0;
    c.hit = zone_hit(sl, c.x, c.yu);
    // A click outside the open field first delivers it (an empty field is not delivered) and
    // closes it; the delivery may rebuild the menu, so the status is checked again.
    if (t.ti_mode > 0 && (s != t.ti_slot || c.hit != t.ti_zone)) {
        gksMenuFinishTypein(2);
        if (sl.status < 3) {
            if (sl.status == 2) b.post_redisplay();
            return;
        }
    }
    c.id = sl.id;
    // Title zones are numbered from titlezone on, so they are tested before the field and the
    // elements.
    if (c.hit >= sl.titlezone && sl.titlezone > 0 && c.hit > 0) return click_title_buttons(sl, c);
    // A field still open here means the click fell in its own zone.
    if (t.ti_mode > 0) return click_in_typein(sl, c);
    if (c.hit == 0) return;
    c.n = element_hit(sl, c.hit);
    if (c.n == 0) {
        core::write_list(6, "LOGIC error 1 in MenuMouseCallback");
        return;
    }
    const auto un = static_cast<std::size_t>(c.n);
    // With ezone1 12, hit zone 14 gives p 3.
    c.p = c.hit - sl.ezone1[un] + 1;
    if (sl.einactive[un] > 0) return;
    for (const ElementClick& e : kElementClicks) {
        if (e.etype == sl.etype[un]) return e.act(sl, c);
    }
    core::write_list(6, "LOGIC error 2 in MenuMouseCallback");
}

void gksMenuFinishTypein(int c) {
    GksMenuTypein& t = menu_typein();
    if (t.ti_mode == 0) return;
    // Only an edited field is delivered; c is 0 for live delivery, 1 for Enter and 2 for a click
    // elsewhere, and with 2 an empty field is not delivered.
    if (t.ti_modified && !(c == 2 && t.ti_len == 0) && menu_detail::valid_slot(t.ti_slot)) {
        MenuSlot& sl = slot_of(t.ti_slot);
        MenuRow& row = sl.row[static_cast<std::size_t>(t.ti_row)];
        const auto k = static_cast<std::size_t>(t.ti_item);
        // Only the first ti_len characters count, not the blank padding of the store.
        const std::string_view text = std::string_view(t.ti_text).substr(0, static_cast<std::size_t>(t.ti_len));
        const int id = sl.id, elem = t.ti_elem, item = t.ti_item;
        if (t.ti_mode == 1) {
            int v = 0;
            // Text that is not an integer is not delivered; the row keeps its old value.
            if (read_integer(text, v)) {
                row.ivalue[k] = v;
                report(id, elem, item, v, static_cast<float>(v));
            }
        } else if (t.ti_mode == 2) {
            int next = 0;
            // The real value is read from the whole store starting at position 1; a negative next
            // marks a failed read, which delivers nothing.
            const float v = core::STRTOR(t.ti_text, 1, next);
            if (next >= 0) {
                row.rvalue[k] = v;
                report(id, elem, item, 0, v);
            }
        } else {
            // The text is stored in the row and then sent as codes, which also lets it reach an
            // open file selector.
            row.label[k] = menu_detail::trimmed_codes(text);
            const CodeArray label = row.label[k];
            gksMenuDispatchInput(id, elem, item, label, 0.0F);
        }
    }
    // Live delivery (c 0) keeps the field open; Enter and clicks close it and redraw.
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
        // Escape drops the edit without delivering it.
        if (key == 27) {
            gksMenuCancelTypein();
        } else if (key == 13) {
            gksMenuFinishTypein(1);
        } else if (key == 8) {
            if (t.ti_len > 0 && t.ti_cursor > 1) {
                t.ti_modified = true;
                // Erasing and then appending a blank keeps the store at kTypeinMax characters, so
                // positions past ti_len stay blank.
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
            // Integer fields take only digits and signs, and real fields also take '.', 'e' and
            // 'E'; text fields take every character from 26 to 126.
            if (t.ti_mode == 1) ok = digit || ch == '+' || ch == '-';
            if (t.ti_mode == 2) ok = digit || ch == '.' || ch == '+' || ch == '-' || ch == 'e' || ch == 'E';
            if (ok) {
                if (t.ti_insert) {
                    if (typein_room() > 0) {
                        t.ti_modified = true;
                        // The insert pushes the store's last character off; it is blank, because
                        // typein_room is above 0.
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
        // Every key in an open field redraws it, even one that was refused.
        b.post_redisplay();
        return;
    }
    const int id = sl.id;
    // Escape or 'q' reports item 1 of element 0, then closes the menu unless the report replaced
    // it.
    if (key == 27 || key == 'q') {
        report(id, 0, 1, 0, 0.0F);
        if (sl.id == id) gksMenuClose(s);
        return;
    }
    if (key == 13 && sl.curlist >= 1) {
        const MenuList& l = sl.list[static_cast<std::size_t>(sl.curlist)];
        // Enter applies only to single-selection lists with a selection: it reports the selection
        // with value 1, or confirms and closes when confirmpick is set.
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
    // Key 1 marks every item of a list of marks and reports the list.
    if (key == 1 && sl.curlist >= 1) {
        MenuList& l = sl.list[static_cast<std::size_t>(sl.curlist)];
        if (l.mode == 1 || l.mode == 2) {
            for (int k = 1; k <= l.nitem; ++k) l.item_mark[static_cast<std::size_t>(k)] = 1;
            b.post_redisplay();
            report_list(sl, sl.curlist_elem, l);
        }
        return;
    }
    // Keys the menu does not use are passed to the graphics window's handler when passkeys is set.
    if (sl.passkeys >= 1) glGKSKeyboardCallback(key, x, y);
}

void gksMenuSpecialKeyCallback(int s, int key, int x, int y) {
    if (!menu_detail::valid_slot(s) || !key_gate(s)) return;
    GksMenuTypein& t = menu_typein();
    MenuSlot& sl = slot_of(s);
    if (t.ti_mode > 0) {
        switch (key) {
        case 100:
            // Keys 100 and 102 move the cursor by one within 1 to ti_len+1, 106 and 107 move it to
            // either end, and 108 switches between insert and overwrite.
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
    // With a current list, keys 101 and 103 to 107 scroll it or move its selection; other keys are
    // passed on when passkeys is set.
    if (sl.curlist >= 1 && (key == 101 || key == 103 || (key >= 104 && key <= 107))) {
        list_key(sl, key);
        return;
    }
    if (sl.passkeys >= 1) glGKSSpecialKeyCallback(key, x, y);
}

}  // namespace zeview::graphics
