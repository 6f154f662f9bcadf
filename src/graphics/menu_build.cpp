// menu_build.cpp: the menu records and the building routines: gksMenuInit, the element and
// item routines, the attributes, and the entry routines that take blank-padded texts.
#include <algorithm>

#include "core/fio.hpp"
#include "graphics/menu.hpp"

namespace zeview::graphics {

namespace menu_detail {

// Element 0 is the count, clamped to the codes actually present. So {5, 'a', 'b'} comes back as
// {2, 'a', 'b'}, and a negative count or an empty span gives {0}.
CodeArray copy_codes(std::span<const int> codes) {
    if (codes.empty()) return CodeArray{0};
    const int n = std::clamp(codes[0], 0, static_cast<int>(codes.size()) - 1);
    CodeArray c(codes.begin(), codes.begin() + n + 1);
    c[0] = n;
    return c;
}

// Goes through copy_codes, so a count larger than the span never reads past it; each code is
// narrowed to char.
std::string codes_string(std::span<const int> codes) {
    const CodeArray c = copy_codes(codes);
    std::string s;
    s.reserve(static_cast<std::size_t>(c[0]));
    for (int k = 1; k <= c[0]; ++k) s.push_back(static_cast<char>(c[static_cast<std::size_t>(k)]));
    return s;
}

// Bytes go through unsigned char, so codes stay in 0..255 whatever the sign of char.
CodeArray string_codes(std::string_view text) {
    CodeArray c;
    c.reserve(text.size() + 1);
    c.push_back(static_cast<int>(text.size()));
    for (char ch : text) c.push_back(static_cast<unsigned char>(ch));
    return c;
}

// The text ab followed by blanks and a carriage return gives {2, 'a', 'b'}. An empty or all-blank
// text gives a single blank rather than an empty array.
CodeArray trimmed_codes(std::string_view text) {
    const std::size_t last = text.find_last_not_of(" \t\r");
    if (last == std::string_view::npos) return CodeArray{1, ' '};
    return string_codes(text.substr(0, last + 1));
}

// A zero count skips the loop and counts as blank.
bool blank_codes(std::span<const int> codes) {
    const CodeArray c = copy_codes(codes);
    for (int k = 1; k <= c[0]; ++k) {
        const int ch = c[static_cast<std::size_t>(k)];
        if (ch != ' ' && ch != '\t') return false;
    }
    return true;
}

bool valid_slot(int slot) { return slot >= 1 && slot <= kMenuSlots; }

void set_font_metrics() {
    GksMenuRecords& m = menu_records();
    // Any other level is rewritten to 1 in the records, so text_level itself stays in 1..3
    // afterward.
    if (m.text_level != 2 && m.text_level != 3) m.text_level = 1;
    switch (m.text_level) {
    case 2:
        m.menufont = BitmapFont::Helvetica12;
        m.charh = 12, m.charw = 8, m.lineh = 18;
        break;
    case 3:
        m.menufont = BitmapFont::Fixed8x13;
        m.charh = 13, m.charw = 9, m.lineh = 19;
        break;
    default:
        m.menufont = BitmapFont::Helvetica10;
        m.charh = 10, m.charw = 7, m.lineh = 15;
        break;
    }
}

}  // namespace menu_detail

using menu_detail::copy_codes;

namespace {

// The text as it came: a literal stays the program's own (an error message known by its
// words); a composed error message goes through error_line.
template <class T>
void say(const T& text) { core::write_list(6, text); }

// The slot being defined, or nullptr with the routine's "not set" line.
MenuSlot* pending(std::string_view routine) {
    // inmenu_pending holds the slot number that gksMenuInit opened for definition. 0 means no menu
    // is being built, so the element, item and attribute routines must follow gksMenuInit.
    GksMenuRecords& m = menu_records();
    if (m.inmenu_pending == 0) {
        core::error_line(6, " LOGIC ERROR in " + std::string(routine) + ": inmenu_pending not set");
        return nullptr;
    }
    return &m.slot[static_cast<std::size_t>(m.inmenu_pending)];
}

// The element count and the kind's limit; the two refusal lines carry `dots` as the
// routines spell them.
bool room_for(MenuSlot& s, int count, int limit, std::string_view routine, std::string_view what, std::string_view dots) {
    // The menu-wide element limit is checked before the kind's own. The test count >= limit lets a
    // kind fill indices 1..limit of its 1-based array, for example texts 1..10.
    if (s.nelem >= kMenuElements) {
        core::error_line(6, " ERROR in " + std::string(routine) + ": too many elements" + std::string(dots));
        return false;
    }
    if (count >= limit) {
        core::error_line(6, " ERROR in " + std::string(routine) + ": too many " + std::string(what) + " elements" +
                                std::string(dots));
        return false;
    }
    return true;
}

int append_element(MenuSlot& s, int etype, int index) {
    // Element numbers start at 1. eindex links the element to its entry in its kind's own array,
    // and both of its zones are reset to 0.
    ++s.nelem;
    const auto e = static_cast<std::size_t>(s.nelem);
    s.etype[e] = etype;
    s.eindex[e] = index;
    s.einactive[e] = 0;
    s.ezone1[e] = 0;
    s.ezone2[e] = 0;
    return s.nelem;
}

// The button row that is the last element, or nullptr with the routine's line.
MenuRow* last_row(MenuSlot& s, std::string_view routine) {
    // Items attach only to the most recent element, so adding any other element after a row ends
    // item entry for that row.
    if (s.nelem == 0) {
        core::error_line(6, " LOGIC ERROR in " + std::string(routine) + ": nelem=0");
        return nullptr;
    }
    if (s.etype[static_cast<std::size_t>(s.nelem)] != ME_ROW) {
        core::error_line(6, " LOGIC ERROR in " + std::string(routine) + ": current item is not a button row");
        return nullptr;
    }
    return &s.row[static_cast<std::size_t>(s.eindex[static_cast<std::size_t>(s.nelem)])];
}

// A new item in the row with the defaults every type starts from.
int new_item(MenuRow& r, int itype) {
    // Callers check nitem < mitem first; the item vectors have mitem + 1 entries, so index nitem +
    // 1 is then in range.
    const int i = ++r.nitem;
    const auto k = static_cast<std::size_t>(i);
    r.itype[k] = itype;
    r.label[k] = CodeArray{0};
    r.ivalue[k] = 0;
    r.rvalue[k] = 0.0F;
    r.colour[k] = -1;
    r.frame[k] = 1;
    r.fwidth[k] = 0;
    r.iinactive[k] = 0;
    r.fsmode[k] = 0;
    r.fsdir[k] = CodeArray{0};
    r.fsfilter[k] = CodeArray{0};
    return i;
}

}  // namespace

int gksMenuInit(std::span<const int> title) {
    GksMenuRecords& m = menu_records();
    // Only one menu may be in definition at a time.
    if (m.inmenu_pending != 0) {
        say("LOGIC ERROR - gksMenuInit - inmenu_pending already set");
        return 0;
    }
    // Titles are compared and stored as 64-character blank-padded fields. Longer titles are cut,
    // and two titles that differ only in trailing blanks match.
    std::string field = menu_detail::codes_string(title);
    field.resize(kMenuTitle, ' ');
    int s = 0;
    for (int k = 1; k <= kMenuSlots && s == 0; ++k) {
        if (m.slot[static_cast<std::size_t>(k)].title == field) s = k;
    }
    // A menu rebuilt under an existing title takes its old slot and keeps its window; only its
    // zones and status are reset.
    if (s != 0) {
        MenuSlot& old = m.slot[static_cast<std::size_t>(s)];
        // Zones of the old contents must not answer presses meant for the new ones.
        gksMenuClear(s, 1);
        old.zone_rect.clear();
        old.zone_code.clear();
        old.nzone = 0;
        old.status = 0;
    } else {
        // Otherwise the first slot with no window is taken, even if an earlier menu left data in
        // it.
        for (int k = 1; k <= kMenuSlots && s == 0; ++k) {
            if (m.slot[static_cast<std::size_t>(k)].window == 0) s = k;
        }
        if (s == 0) {
            say("ERROR - gksMenuInit - no menus available");
            return 0;
        }
        MenuSlot& fresh = m.slot[static_cast<std::size_t>(s)];
        // Scroll offsets of an earlier menu in a free slot are not inherited.
        for (MenuList& l : fresh.list) l.nshow = l.itop = 0;
        fresh.nzone = 0;
        fresh.zone_rect.clear();
        fresh.zone_code.clear();
    }
    MenuSlot& sl = m.slot[static_cast<std::size_t>(s)];
    // Each build, including a rebuild in the same slot, draws a fresh id from the run-wide
    // counter, so the rebuilt menu's id differs from the one it replaces.
    sl.id = ++m.last_id;
    sl.title = field;
    // find_last_not_of gives npos for an all-blank title, and npos + 1 wraps to 0, so the max
    // keeps ntitle at least 1. Plot padded to 64 gives 4.
    sl.ntitle = std::max(1, static_cast<int>(field.find_last_not_of(' ') + 1));
    // Counts restart at zero; entries of earlier contents stay in the arrays until new elements
    // overwrite them.
    sl.nelem = sl.ntext = sl.nlist = sl.nsep = sl.ncheck = sl.nrow = sl.nrunbar = 0;
    sl.status = 1;
    sl.kind = sl.confirmpick = sl.minchars = sl.minlines = sl.atclick = sl.resize_opt = 0;
    sl.passkeys = 1;
    sl.curlist = sl.curlist_elem = 0;
    // From here the element routines add to this slot.
    m.inmenu_pending = s;
    return sl.id;
}

void gksMenuText(std::span<const int> text) {
    MenuSlot* s = pending("gksMenuText");
    // A refused text leaves every count unchanged; only the error line shows the refusal.
    if (s == nullptr || !room_for(*s, s->ntext, kMenuTexts, "gksMenuText", "text", "...")) return;
    ++s->ntext;
    append_element(*s, ME_TEXT, s->ntext);
    s->text[static_cast<std::size_t>(s->ntext)] = copy_codes(text);
}

void gksMenuSeparator(int space) {
    MenuSlot* s = pending("gksMenuSeparator");
    if (s == nullptr || !room_for(*s, s->nsep, kMenuSeparators, "gksMenuSeparator", "separator", "...")) return;
    ++s->nsep;
    append_element(*s, ME_SEPARATOR, s->nsep);
    // The spacing value is stored as given, without a check.
    s->sepspace[static_cast<std::size_t>(s->nsep)] = space;
}

int gksMenuSelectionList(int mode, int mitem, int isel) {
    MenuSlot* s = pending("gksMenuSelectionList");
    // Returns the new element number, or 0 on any refusal; element numbers start at 1, so 0 never
    // names one.
    if (s == nullptr || !room_for(*s, s->nlist, kMenuLists, "gksMenuSelectionList", "list", "")) return 0;
    if (mitem < 1) {
        say("ERROR in gksMenuSelectionList: invalid value for mitem");
        return 0;
    }
    if (mode < 0 || mode > 3) {
        say("ERROR in gksMenuSelectionList: invalid value for mode");
        return 0;
    }
    ++s->nlist;
    const int e = append_element(*s, ME_LIST, s->nlist);
    MenuList& l = s->list[static_cast<std::size_t>(s->nlist)];
    l.mode = mode;
    l.mitem = mitem;
    l.nitem = 0;
    l.isel = isel;
    // Item arrays hold mitem + 1 entries with index 0 unused. Each item starts unmarked, with
    // colour -1 and frame 1.
    const auto n = static_cast<std::size_t>(mitem) + 1;
    l.item_mark.assign(n, 0);
    l.item_text.assign(n, CodeArray{0});
    l.item_colour.assign(n, -1);
    l.item_frame.assign(n, 1);
    l.scrollzone = 0;
    // A list rebuilt into a slot that has a window keeps its scroll offset and shown-line count;
    // otherwise both start at 0.
    if (s->window == 0) l.nshow = l.itop = 0;
    return e;
}

int gksMenuCheckBox(std::span<const int> label, int state) {
    MenuSlot* s = pending("gksMenuCheckBox");
    if (s == nullptr || !room_for(*s, s->ncheck, kMenuChecks, "gksMenuCheckBox", "checkbox", "")) return 0;
    ++s->ncheck;
    const int e = append_element(*s, ME_CHECK, s->ncheck);
    MenuCheck& c = s->check[static_cast<std::size_t>(s->ncheck)];
    // Any state of 1 or more is stored as checked; everything else, negatives included, is stored
    // as unchecked.
    c.state = state >= 1 ? 1 : 0;
    c.label = copy_codes(label);
    return e;
}

int gksMenuButtonRow(int mode, int mitem) {
    MenuSlot* s = pending("gksMenuButtonRow");
    // Unlike a selection list, the row's mode is stored without a range check.
    if (s == nullptr || !room_for(*s, s->nrow, kMenuRows, "gksMenuButtonRow", "button row", "")) return 0;
    if (mitem < 1) {
        say("ERROR in gksMenuButtonRow: invalid value for mitem");
        return 0;
    }
    ++s->nrow;
    const int e = append_element(*s, ME_ROW, s->nrow);
    MenuRow& r = s->row[static_cast<std::size_t>(s->nrow)];
    r.mode = mode;
    r.mitem = mitem;
    r.nitem = 0;
    const auto n = static_cast<std::size_t>(mitem) + 1;
    r.itype.assign(n, 0);
    r.label.assign(n, CodeArray{0});
    r.ivalue.assign(n, 0);
    r.rvalue.assign(n, 0.0F);
    r.fwidth.assign(n, 0);
    r.colour.assign(n, -1);
    r.frame.assign(n, 1);
    r.iinactive.assign(n, 0);
    r.fsmode.assign(n, 0);
    r.fsdir.assign(n, CodeArray{0});
    r.fsfilter.assign(n, CodeArray{0});
    return e;
}

int gksMenuRunBar(int id, int step1, int step2, float time1, float time2, int stepcur, float timecur, int option) {
    MenuSlot* s = pending("gksMenuRunBar");
    // A menu holds at most one run bar, kept in the slot itself rather than in an array.
    if (s == nullptr || !room_for(*s, s->nrunbar, 1, "gksMenuRunBar", "run bar", "")) return 0;
    // Steps need step1 < step2, while times accept time1 == time2. For example, steps 1..10 with
    // current 5 pass, but steps 3..3 fail.
    if (!(step1 < step2 && step1 <= stepcur && stepcur <= step2)) {
        say("ERROR in gksMenuRunBar: invalid time step indices");
        return 0;
    }
    if (!(time1 <= time2 && time1 <= timecur && timecur <= time2)) {
        say("ERROR in gksMenuRunBar: invalid time values");
        return 0;
    }
    ++s->nrunbar;
    const int e = append_element(*s, ME_RUNBAR, s->nrunbar);
    // Fields follow MenuRunBar's declared order: rb_id, step1, step2, stepcur, time1, time2,
    // timecur, option, timed. timed is -1 only when the time range has a length.
    s->runbar = MenuRunBar{id, step1, step2, stepcur, time1, time2, timecur, option, time2 > time1 ? -1 : 0};
    return e;
}

void gksMenuAddListItem(std::span<const int> text, int mark) {
    MenuSlot* s = pending("gksMenuAddListItem");
    if (s == nullptr) return;
    // As with button-row items, list items go only to the last element, and only when it is a
    // list.
    if (s->nelem == 0) {
        say("LOGIC ERROR in gksMenuAddListItem: nelem=0");
        return;
    }
    if (s->etype[static_cast<std::size_t>(s->nelem)] != ME_LIST) {
        say("LOGIC ERROR in gksMenuAddListItem: current item is not a selection list");
        return;
    }
    MenuList& l = s->list[static_cast<std::size_t>(s->eindex[static_cast<std::size_t>(s->nelem)])];
    // The list's capacity was fixed by mitem in gksMenuSelectionList.
    if (l.nitem >= l.mitem) {
        say("ERROR in gksMenuAddListItem: Too many items");
        return;
    }
    const auto k = static_cast<std::size_t>(++l.nitem);
    l.item_text[k] = copy_codes(text);
    l.item_mark[k] = mark;
    l.item_colour[k] = -1;
    l.item_frame[k] = 1;
}

int gksMenuAddItem(int itype, std::span<const int> text, int value) {
    MenuSlot* s = pending("gksMenuAddItem");
    if (s == nullptr) return 0;
    MenuRow* r = last_row(*s, "gksMenuAddItem");
    if (r == nullptr) return 0;
    // Text items take types 0, 1, 5, 6 and 7; types 2, 3, 4, 8 and -4..-1 come through
    // gksMenuAddItemI and gksMenuAddItemF.
    if (itype != 0 && itype != 1 && (itype < 5 || itype > 7)) {
        say("ERROR in gksMenuAddItem: Invalid itype");
        return 0;
    }
    if (r->nitem >= r->mitem) {
        say("ERROR in gksMenuAddItem: Too many items");
        return 0;
    }
    // A type-6 item is stored as a type-5 text field followed by a separate type-6 item.
    const int i = new_item(*r, itype == 6 ? 5 : itype);
    const auto k = static_cast<std::size_t>(i);
    CodeArray t = copy_codes(text);
    if (itype == 0 || itype == 1) {
        r->label[k] = std::move(t);
        return i;
    }
    // For field types, value is the field's capacity. It goes to ivalue, the shown width is capped
    // at 20, and a negative value leaves room for no character.
    const int cap = std::max(0, value);
    r->ivalue[k] = value;
    r->fwidth[k] = std::min(value, 20);
    // Example: value 8 with a 12-character text writes the note and keeps the first 8 characters.
    if (t[0] > cap) {
        // The field cannot hold more than its store; the user sees the cut text in it.
        core::write(6, "(' ERR??? - gksMenuAddItem: text of ',i0,' characters cut to its field of ',i0)", t[0], cap);
        t.resize(static_cast<std::size_t>(cap) + 1);
        t[0] = cap;
    }
    r->label[k] = std::move(t);
    // The companion type-6 item needs its own free place. Without one, the message is written and
    // the field's number is returned, leaving the field alone in the row.
    if (itype == 6) {
        if (r->nitem >= r->mitem) {
            say("ERROR in gksMenuAddItem: Too many items");
            return i;
        }
        new_item(*r, 6);
    }
    // The returned number is the text field's, which is also the item gksMenuSetAttribute
    // addresses for a type-6 pair.
    return i;
}

int gksMenuAddItemI(int itype, int value) {
    MenuSlot* s = pending("gksMenuAddItemI");
    if (s == nullptr) return 0;
    MenuRow* r = last_row(*s, "gksMenuAddItemI");
    if (r == nullptr) return 0;
    // Accepted types are 2, 3, 8 and -4..-1; the rejection message names the type given.
    if (!(itype == 2 || itype == 3 || itype == 8 || (itype >= -4 && itype <= -1))) {
        core::write_list(6, "ERROR in gksMenuAddItemI: Invalid itype:", itype);
        return 0;
    }
    if (r->nitem >= r->mitem) {
        say("ERROR in gksMenuAddItemI: Too many items");
        return 0;
    }
    const int i = new_item(*r, itype);
    const auto k = static_cast<std::size_t>(i);
    if (itype == 2) {
        // Type 2 keeps only 0 or 1, with any value of 1 or more becoming 1.
        r->ivalue[k] = value >= 1 ? 1 : 0;
    } else if (itype == 3) {
        r->ivalue[k] = value;
        // Type 3 shows 5 characters. Negative types use value as both the stored value and the
        // width, and type 8 keeps new_item's defaults and ignores value.
        r->fwidth[k] = 5;
    } else if (itype < 0) {
        r->ivalue[k] = value;
        r->fwidth[k] = value;
    }
    return i;
}

int gksMenuAddItemF(int itype, float value) {
    MenuSlot* s = pending("gksMenuAddItemF");
    if (s == nullptr) return 0;
    MenuRow* r = last_row(*s, "gksMenuAddItemF");
    if (r == nullptr) return 0;
    if (itype != 4) {
        say("ERROR in gksMenuAddItemF: Invalid itype");
        return 0;
    }
    if (r->nitem >= r->mitem) {
        say("ERROR in gksMenuAddItemF: Too many items");
        return 0;
    }
    const int i = new_item(*r, 4);
    r->rvalue[static_cast<std::size_t>(i)] = value;
    // Width 12 is one of the three widths gksMenuRealString lays out.
    r->fwidth[static_cast<std::size_t>(i)] = 12;
    return i;
}

void gksMenuSetAttribute(int attribute, int value) {
    MenuSlot* s = pending("gksMenuSetAttribute");
    if (s == nullptr) return;
    // Attributes 0, 3, 5, 7, 8, 11, 12 and 13 set menu-wide values and need no element. The rest
    // act on the last element and, for lists and rows, on its last item.
    switch (attribute) {
    case 0: s->kind = value; return;
    case 3: s->passkeys = value; return;
    case 5: s->scrollto = value; return;
    case 7: s->minchars = value; return;
    case 8: s->minlines = value; return;
    case 11: s->confirmpick = value; return;
    case 12: s->atclick = value; return;
    case 13: s->resize_opt = value; return;
    default: break;
    }
    if (s->nelem == 0) {
        say("ERROR in gksMenuSetAttribute: no elements defined");
        return;
    }
    const auto e = static_cast<std::size_t>(s->nelem);
    const int t = s->etype[e];
    auto invalid = [&] {
        core::write_list(6, "ERROR in gksMenuSetAttribute: invalid attrib=", attribute, " for current element type=", t);
    };
    if (t == ME_LIST) {
        MenuList& l = s->list[static_cast<std::size_t>(s->eindex[e])];
        const auto k = static_cast<std::size_t>(l.nitem);
        switch (attribute) {
        case 2:
            // Before any item is added, the colour and frame attributes are dropped without a
            // message.
            if (l.nitem > 0) l.item_colour[k] = value;
            return;
        case 4:
            // Only a list whose nshow is still 0 takes the value, so a list rebuilt in an open
            // window keeps its earlier count.
            if (l.nshow == 0) l.nshow = value;
            return;
        case 6:
            if (l.nitem > 0) l.item_frame[k] = value;
            return;
        // For lists and other elements, attribute 9 marks the whole element inactive whatever the
        // value; for rows it sets the last item's flag to the value.
        case 9: s->einactive[e] = 1; return;
        default: invalid(); return;
        }
    }
    if (t == ME_ROW) {
        MenuRow& r = s->row[static_cast<std::size_t>(s->eindex[e])];
        if (r.nitem == 0) {
            say("ERROR in gksMenuSetAttribute: no items defined");
            return;
        }
        int i = r.nitem;
        if (r.itype[static_cast<std::size_t>(i)] == 6 && i > 1) --i;  // the text field of a type-6 pair
        const auto k = static_cast<std::size_t>(i);
        switch (attribute) {
        case 1: r.fwidth[k] = value; return;
        case 2: r.colour[k] = value; return;
        case 6: r.frame[k] = value; return;
        case 9: r.iinactive[k] = value; return;
        case 10: r.fsmode[k] = value; return;
        default: invalid(); return;
        }
    }
    if (attribute == 9) {
        s->einactive[e] = 1;
        return;
    }
    invalid();
}

void gksMenuSetAttributeS(int attribute, std::span<const int> text) {
    MenuSlot* s = pending("gksMenuSetAttributeS");
    if (s == nullptr) return;
    if (s->nelem == 0) {
        say("ERROR in gksMenuSetAttributeS: no elements defined");
        return;
    }
    const auto e = static_cast<std::size_t>(s->nelem);
    // String attributes apply to button rows only. Attribute 1 sets fsdir and 2 sets fsfilter of
    // the last item, index nitem, without the type-6 step back that gksMenuSetAttribute takes.
    if (s->etype[e] != ME_ROW) {
        core::write_list(6, "ERROR in gksMenuSetAttributeS: invalid attrib=", attribute, " for current element type=", s->etype[e]);
        return;
    }
    MenuRow& r = s->row[static_cast<std::size_t>(s->eindex[e])];
    if (r.nitem == 0) {
        say("ERROR in gksMenuSetAttributeS: no items defined");
        return;
    }
    const auto k = static_cast<std::size_t>(r.nitem);
    if (attribute == 1) {
        r.fsdir[k] = copy_codes(text);
    } else if (attribute == 2) {
        r.fsfilter[k] = copy_codes(text);
    } else {
        // The 5 printed here is ME_ROW, the only element type that reaches this line.
        core::write_list(6, "ERROR in gksMenuSetAttributeS: invalid attrib=", attribute, " for current element type=", 5);
    }
}

// Stored for gksMenuSetAttributeEntry, which maps colour attributes by it.
void gksMenuSetColorCount(int count) { menu_records().colour_count = count; }
int gksMenuColorCount() { return menu_records().colour_count; }

// --- entry routines ---------------------------------------------------------------------------

void glgksMenuTextBiggerEntry() { glgksMenuTextBigger(); }
// The entry routines forward to the core routines, first turning blank-padded texts into code
// arrays with glgksTextToCodes; the Direct forms pass code arrays through unchanged.
void glgksMenuTextSmallerEntry() { glgksMenuTextSmaller(); }
int gksMenuInitEntry(std::string_view title) { return gksMenuInit(glgksTextToCodes(title)); }
void gksMenuTextEntry(std::string_view text) { gksMenuText(glgksTextToCodes(text)); }
void gksMenuSeparatorEntry(int space) { gksMenuSeparator(space); }
int gksMenuSelectionListEntry(int mode, int mitem, int isel) { return gksMenuSelectionList(mode, mitem, isel); }
int gksMenuButtonRowEntry(int mode, int mitem) { return gksMenuButtonRow(mode, mitem); }
int gksMenuAddItemIEntry(int itype, int value) { return gksMenuAddItemI(itype, value); }
int gksMenuAddItemFEntry(int itype, float value) { return gksMenuAddItemF(itype, value); }
int gksMenuRunBarEntry(int id, int step1, int step2, float time1, float time2, int stepcur, float timecur, int option) {
    return gksMenuRunBar(id, step1, step2, time1, time2, stepcur, timecur, option);
}
void gksMenuStartEntry() { gksMenuStart(); }
void gksMenuRefreshEntry(int id) { gksMenuRefresh(id); }
int gksMenuCheckBoxEntry(std::string_view label, int state) { return gksMenuCheckBox(glgksTextToCodes(label), state); }
void gksMenuAddListItemEntry(std::string_view text, int mark) { gksMenuAddListItem(glgksTextToCodes(text), mark); }
void gksMenuAddListItemDirect(std::span<const int> codes, int mark) { gksMenuAddListItem(codes, mark); }
int gksMenuAddItemEntry(int itype, std::string_view text, int value) {
    return gksMenuAddItem(itype, glgksTextToCodes(text), value);
}
int gksMenuAddItemDirect(int itype, std::span<const int> codes, int value) { return gksMenuAddItem(itype, codes, value); }

void gksMenuSetAttributeEntry(int attribute, int value) {
    // Only a nonzero colour attribute is mapped. Values at or below 1 become 1, a count of 1
    // leaves only index 1, and a larger count cycles 2 and above into 2..count, so with 15 colours
    // 17 gives 3. A count of 0 or less passes the value unchanged.
    if (attribute == 2 && value != 0) {
        const int c = menu_records().colour_count;
        if (value <= 1) {
            value = 1;
        } else if (c == 1) {
            value = 1;  // no colour index above 1 to cycle through
        } else if (c > 1) {
            value = (value - 2) % (c - 1) + 2;
        }
    }
    gksMenuSetAttribute(attribute, value);
}

void gksMenuSetAttributeSEntry(int attribute, std::string_view text) { gksMenuSetAttributeS(attribute, glgksTextToCodes(text)); }
// A negative argument asks gksMenuClose to close every menu of that id.
void gksMenuCloseById(int id) { gksMenuClose(-id); }
void gksMenuDisableEntry(int id) { gksMenuDisable(id); }
void gksMenuEnableEntry(int id) { gksMenuEnable(id); }
// Turns the 1/0 answer into the logical -1/0 that the entry routines return.
int gksMenuIsOpenEntry(int id) { return gksMenuIsOpen(id) == 1 ? -1 : 0; }
void gksPopupInitEntry(float x, float y, int nlines, int ncols) { gksPopupInit(x, y, nlines, ncols); }
void gksPopupSelectionEntry(float x, float y, int& isel) { gksPopupSelection(x, y, isel); }
void gksPopupStringEntry(std::string_view text) { gksPopupString(glgksTextToCodes(text)); }

}  // namespace zeview::graphics
