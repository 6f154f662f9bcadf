// menu_draw.cpp: the drawing of a menu window (its elements top to bottom, then the button
// bar) and the hit zones it leaves for the mouse; the text size level of the menus.
#include <algorithm>
#include <cmath>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/text.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/menu.hpp"

namespace zeview::graphics {
namespace {

// Zones are made in drawing order; the slot keeps them 1-based.
struct ZoneMaker {
    MenuSlot& s;
    // Returns the new nzone, which is the zone's index because gksMenuDisplay puts a placeholder
    // at index 0 of both vectors; code is the row item number, 0 for other zones.
    int add(int x1, int y1, int x2, int y2, int code = 0) {
        s.zone_rect.push_back({x1, y1, x2, y2});
        s.zone_code.push_back(code);
        return ++s.nzone;
    }
};

void grey(float g, std::array<float, 3>& c) { c = {g, g, g}; }

// The first integer of a label (a marker symbol or a line style); 0 when it holds none.
int first_integer(const CodeArray& c) {
    // Any status other than 0 from NEXTINT, as when the label holds no integer, yields 0.
    int value = 0, pos = 0, status = 0;
    core::NEXTINT(menu_detail::codes_string(c), value, pos, status);
    return status == 0 ? value : 0;
}

// The label of a text field that shows its tail when the whole does not fit.
std::string fitted_label(const CodeArray& label, int pixels) {
    const std::string text = menu_detail::codes_string(label);
    if (pixels <= 0) return "..";
    if (gksMenuCodesWidth(label) <= pixels) return text;
    const GksMenuRecords& m = menu_records();
    int sum = 0;
    std::size_t k = text.size();
    while (k > 0) {
        const int w = backend().bitmap_width(m.menufont, static_cast<unsigned char>(text[k - 1]));
        if (sum + w > pixels) break;
        sum += w;
        --k;
    }
    return ".." + text.substr(k);
}

// Step 1 of the drawing: a changed window height grows or shrinks the visible rows.
void absorb_height_change(MenuSlot& s, int lineh) {
    // Only bit 0 of resized asks for this step; hcontent is the content height the last draw used.
    if ((s.resized & 1) == 0) return;
    const int d = s.height - s.hcontent;
    int n = d / lineh;
    // Division truncates toward zero, so a shrink drops one more row when the cut would leave more
    // than 3 pixels hanging: with lineh 20, d = -25 gives n = -1, and -23 > -25 makes it -2, while
    // d = -22 stays at -1.
    if (d < 0 && n * lineh - 3 > d) --n;
    // Each list takes what it can of n and leaves the rest in n. It never goes below one shown row
    // and clamps itop so the shown rows stay within the items. When growing past nitem it shows
    // all items from the top and passes on the surplus.
    auto apply = [&](MenuList& l) {
        const int sh = l.nshow + n;
        if (sh <= 0) {
            l.nshow = 1;
            n = sh - 1;
        } else if (sh < l.nitem) {
            l.nshow = sh;
            if (l.itop + sh > l.nitem) l.itop = l.nitem - sh;
            n = 0;
        } else {
            n = sh - l.nitem;
            l.nshow = l.nitem;
            l.itop = 0;
        }
    };
    // The current list is served first; the element loop then goes down the lists in order, the
    // current one included, until n is spent.
    if (n != 0 && s.curlist > 0) {
        apply(s.list[static_cast<std::size_t>(s.curlist)]);
        for (int e = 1; e <= s.nelem && n != 0; ++e) {
            if (s.etype[static_cast<std::size_t>(e)] == ME_LIST) apply(s.list[static_cast<std::size_t>(s.eindex[static_cast<std::size_t>(e)])]);
        }
    }
    // Clearing resized keeps the next draw from applying the same change again.
    s.resized = 0;
}

// The visible characters a..b of the field being typed in, and the cursor (step 11).
void draw_typein(const std::array<int, 4>& z, int y) {
    const GksMenuRecords& m = menu_records();
    GksMenuTypein& t = menu_typein();
    // W(k) is the pixel width of the first k characters: 0 for k <= 0, and any k above kTypeinMax
    // reads entry kTypeinMax.
    auto W = [&](int k) { return k <= 0 ? 0 : t.ti_widths[static_cast<std::size_t>(std::min(k, kTypeinMax))]; };
    // xc is the cursor's offset, T the whole text width and F the field width in pixels; a..b is
    // the character window chosen below.
    const int n = t.ti_len, u = t.ti_cursor, xc = W(u - 1), F = t.ti_fwidth * m.charw, T = W(n);
    int a = 1, b = n;
    if (n == 0) {
        a = 1, b = 2;
    } else if (T <= F) {
        a = 1, b = n;
    } else if (xc <= F / 2) {
        a = 1;
        if (F <= W(2)) {
            b = 2;
        } else {
            b = n;
            for (int k = 3; k <= n; ++k) {
                if (W(k) >= F) {
                    b = k;
                    break;
                }
            }
        }
    } else if (xc >= T - F / 2) {
        b = n;
        a = 1;
        for (int k = n - 1; k >= 1; --k) {
            if (T - W(k - 2) >= F) {
                a = k;
                break;
            }
        }
    } else {
        a = 1;
        for (int k = u - 1; k >= 1; --k) {
            if (xc - W(k - 2) >= F / 2) {
                a = k;
                break;
            }
        }
        b = n;
        for (int k = u + 1; k <= n; ++k) {
            if (W(k) - xc >= F / 2) {
                b = k;
                break;
            }
        }
    }
    b = std::min(b, n);
    if (a != t.ti_first) t.ti_lastx = t.ti_lasty = -1;
    t.ti_first = a;
    // The cursor sits at its offset less the width of the hidden characters before a, one
    // character in from the field's left edge.
    const int x1 = z[0] + m.charw + xc - W(a - 1);
    // In insert mode, or past the end, the cursor is a 1-pixel bar; otherwise it is a box over the
    // character under it.
    const int x2 = (t.ti_insert || u > n) ? x1 + 1 : x1 + W(u) - xc;
    gksMenuDrawBox(x1, z[1] + 1, x2, z[3] - 1, 1.0F, 0.0F, 0.0F, -2);
    if (b >= a) {
        std::string shown = t.ti_text.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1));
        // A string of only spaces is erased whole, since npos + 1 wraps to 0.
        shown.erase(shown.find_last_not_of(' ') + 1);
        if (!shown.empty()) gksMenuDrawString(shown, static_cast<int>(shown.size()), z[0] + m.charw, y + 4, 1);
    }
}

void draw_list(MenuSlot& s, int e, int& y, ZoneMaker& zm) {
    const GksMenuRecords& m = menu_records();
    const auto ue = static_cast<std::size_t>(e);
    MenuList& l = s.list[static_cast<std::size_t>(s.eindex[ue])];
    // The list is drawn downward from yt over H = nshow rows, and y ends at yt - H whatever the
    // items hold.
    const int H = l.nshow * m.lineh, yt = y;
    s.ezone1[ue] = s.nzone + 1;
    const float bg = (e == s.curlist_elem && s.einactive[ue] == 0) ? 1.0F : 0.9F;
    gksMenuDrawBox(2, yt - H, s.width - 1, yt, bg, bg, bg, 0);
    const bool scrolls = l.nitem > l.nshow;
    int xr = s.width - 3;
    if (scrolls) {
        gksMenuDrawBox(s.width - 11, yt - H, s.width - 11, yt, 0.9F, 0.9F, 0.9F, 0);
        const float fh = static_cast<float>(-H);
        // Thumb ends are fractions of the track, negative because it runs down from yt: nitem 20,
        // nshow 5, itop 10 and H 100 give t1 = -50 and t2 = -75.
        const int t1 = static_cast<int>(static_cast<float>(l.itop) / static_cast<float>(l.nitem) * fh);
        const int t2 = static_cast<int>(static_cast<float>(l.itop + l.nshow) / static_cast<float>(l.nitem) * fh);
        gksMenuDrawBox(s.width - 10, yt + t1, s.width - 3, yt + t2, 0.6F, 0.6F, 0.6F, -2);
        xr = s.width - 11;
    }
    for (int r = 1; r <= l.nshow; ++r) {
        y -= m.lineh;
        const int k = l.itop + r;
        // A shown row past the items still moves y but gets no zone.
        if (k < 1 || k > l.nitem) continue;
        const auto uk = static_cast<std::size_t>(k);
        const int f = l.item_frame[uk], c = l.item_colour[uk];
        // Each item's whole row is a zone, followed in modes 0 to 2 by a zone for its mark box,
        // whether a box is drawn or not.
        zm.add(4, y, xr, y + m.lineh);
        const bool selected_row = (l.mode == 1 || l.mode == 3) && k == l.isel;
        if (f == 2) {
            std::array<float, 3> rgb{1.0F, 1.0F, 1.0F};
            if (c > 1 && c <= GKS_MAX_COLORS) rgb = gks_state().colours[static_cast<std::size_t>(c)];
            gksMenuDrawBox(4, y, xr, y + m.lineh, rgb[0], rgb[1], rgb[2], selected_row ? 13 : 0);
        } else if (selected_row) {
            gksMenuDrawBox(4, y, xr, y + m.lineh, 0.7F, 0.7F, 0.7F, 0);
        }
        const int xt = f == 0 ? 4 + m.charw / 2 : 4 + m.charh + m.charw / 2;
        // Colour rows (f 2) pass their colour negated and others pass it as is; a colour of 0 or
        // less becomes 1 either way.
        const int code = f == 2 ? (c > 0 ? -c : 1) : (c > 0 ? c : 1);
        const CodeArray& text = l.item_text[uk];
        if (f == 4) {
            gksMenuDrawMarker(xt + m.charh, y + (m.charh + 4) / 2, first_integer(text), m.charh, code);
            gksMenuDrawCodes(text, xt + 2 * m.charh, y + 4, code);
        } else if (f == 5) {
            gksMenuDrawCodes(text, xt, y + 4, code);
            gksMenuDrawLineSample(xt + 2 * m.charh, xr - m.charh, y + (m.charh + 4) / 2, first_integer(text), code);
        } else {
            gksMenuDrawCodes(text, xt, y + 4, code);
        }
        if (l.mode <= 2) {
            zm.add(6, y + 3, m.charh + 3, y + m.charh);
            if (f > 0) {
                // Mode 0 fills only the selected item's box black; the other modes show each
                // item's own mark.
                if (l.mode == 0) {
                    const float g = k == l.isel ? 0.0F : 0.9F;
                    gksMenuDrawBox(6, y + 3, m.charh + 3, y + m.charh, g, g, g, 0);
                } else {
                    gksMenuDrawBox(6, y + 3, m.charh + 3, y + m.charh, 0.9F, 0.9F, 0.9F, l.item_mark[uk] == 1 ? -1 : 0);
                }
            } else if (f == -1 || f == -2) {
                gksMenuDrawShape(6, y + 3, m.charh + 3, y + m.charh, 0.0F, 0.0F, 0.0F, f == -1 ? 4 : 1);
            }
        }
    }
    y = yt - H;
    if (scrolls) {
        const int z = zm.add(s.width - 10, yt - H, s.width - 3, yt);
        // scrollzone counts from the element's first zone, 1-based, so it does not depend on where
        // the list sits in the window.
        l.scrollzone = z - s.ezone1[ue] + 1;
    } else {
        l.scrollzone = 0;
    }
    s.ezone2[ue] = s.nzone;
}

void draw_row(MenuSlot& s, int slot, int e, int y, ZoneMaker& zm) {
    const GksMenuRecords& m = menu_records();
    const GksMenuTypein& t = menu_typein();
    const auto ue = static_cast<std::size_t>(e);
    const int ri = s.eindex[ue];
    MenuRow& r = s.row[static_cast<std::size_t>(ri)];
    s.ezone1[ue] = s.nzone + 1;
    // Items go left to right from x; xl is where the last plain label began, and p marks a check
    // box whose zone still waits for the next label's right edge.
    int x = 3, xl = 3;
    bool p = false;
    const int top = y + m.charh + 4;
    for (int i = 1; i <= r.nitem; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int ci = r.colour[k], fr = r.frame[k], em = r.iinactive[k], fw = r.fwidth[k];
        const CodeArray& label = r.label[k];
        // Grey when asked or for a negative colour, black or white by reverse mode for colours 0
        // and 1, else the palette entry; a colour above GKS_MAX_COLORS keeps the 0.8 grey.
        auto box_fill = [&](bool grey_fill) {
            std::array<float, 3> rgb{0.8F, 0.8F, 0.8F};
            if (grey_fill || ci < 0) {
                grey(0.8F, rgb);
            } else if (ci == 0 || ci == 1) {
                grey(glgksIsReverse() ? 0.0F : 1.0F, rgb);
            } else if (ci <= GKS_MAX_COLORS) {
                rgb = gks_state().colours[static_cast<std::size_t>(ci)];
            }
            return rgb;
        };
        switch (r.itype[k]) {
        // Negative item types only move x: by pixels, by character widths, or to an absolute pixel
        // or character column past a 3-pixel margin.
        case -1: x += fw; break;
        case -2: x += fw * m.charw; break;
        case -3: x = fw + 3; break;
        case -4: x = fw * m.charw + 3; break;
        case 0: {
            x += 3;
            xl = x;
            // em > 0 draws in colour 100, as every inactive part of the window does.
            const int w = gksMenuDrawCodes(label, x, y + 4, em > 0 ? 100 : (ci < 0 ? 1 : ci));
            // A pending fsmode 2 check box is closed by stretching the last zone made to the end
            // of this label.
            if (p && s.nzone > 0) {
                s.zone_rect[static_cast<std::size_t>(s.nzone)][2] = x + w;
                p = false;
            }
            x += w;
            break;
        }
        case 1: {
            const int x0 = x + 3;
            // A button is fw characters wide, or its label width plus two characters when fw is 0
            // or less; a line-sample button (fr 5) is twice that.
            int b = fw > 0 ? fw * m.charw : gksMenuCodesWidth(label) + 2 * m.charw;
            if (fr == 5) b *= 2;
            zm.add(x0, y, x0 + b, top, i);
            if (fr > 0) {
                const std::array<float, 3> rgb = box_fill(fr == 4 || fr == 5);
                gksMenuDrawBox(x0, y, x0 + b, top, rgb[0], rgb[1], rgb[2], fr == 1 ? 2 : (fr == 2 ? 1 : 0));
            }
            if (fr == 4) {
                gksMenuDrawMarker(x0 + b / 2, y + (m.charh + 4) / 2, first_integer(label), m.charh, em > 0 ? 100 : 1);
            } else if (fr == 5) {
                gksMenuDrawLineSample(x0, x0 + b, y + (m.charh + 4) / 2, first_integer(label), em > 0 ? 100 : 1);
            } else {
                gksMenuDrawCodes(label, x0 + m.charw, y + 4, em > 0 ? 100 : 1);
            }
            x = x0 + b;
            break;
        }
        case 2: {
            const int z = zm.add(x + 2, y + 3, x + m.charh - 1, y + m.charh, i);
            gksMenuDrawBox(x + 2, y + 3, x + m.charh - 1, y + m.charh, 0.9F, 0.9F, 0.9F, r.ivalue[k] == 1 ? -1 : 0);
            std::array<int, 4>& rect = s.zone_rect[static_cast<std::size_t>(z)];
            // fsmode 1 widens the box's zone back over the label before it and to the full line;
            // fsmode 2 takes the full line height and waits for the label after it.
            if (r.fsmode[k] == 1) {
                rect = {xl, y, x + m.charh - 1, y + m.lineh};
            } else if (r.fsmode[k] == 2) {
                rect[1] = y;
                rect[3] = y + m.lineh;
                p = true;
            }
            x += m.charh - 1;
            break;
        }
        case 3:
        case 4:
        case 5: {
            // A field is fw + 2 characters wide, and its text starts one character in.
            const int x2 = x + 3 + (fw + 2) * m.charw;
            const int z = zm.add(x + 3, y, x2, top, i);
            // Only the field whose zone the open type-in names draws the live text and cursor.
            const bool typing = t.ti_mode > 0 && t.ti_slot == slot && t.ti_zone == z;
            const float g = typing ? 1.0F : 0.8F;
            gksMenuDrawBox(x + 3, y, x2, top, g, g, g, 0);
            const std::array<int, 4> rect = s.zone_rect[static_cast<std::size_t>(z)];
            if (typing) {
                draw_typein(rect, y);
            } else {
                std::string shown;
                if (r.itype[k] == 3) {
                    // An integer field is formatted as (iN) with N = fw, at least 1.
                    shown = core::fmt("(i" + std::to_string(std::max(fw, 1)) + ")", r.ivalue[k]);
                } else if (r.itype[k] == 4) {
                    shown = gksMenuRealString(r.rvalue[k], fw, std::max(fw, 12));
                } else {
                    shown = fitted_label(label, fw * m.charw);
                }
                shown.erase(shown.find_last_not_of(' ') + 1);
                if (!shown.empty()) {
                    gksMenuDrawString(shown, static_cast<int>(shown.size()), rect[0] + m.charw, y + 4,
                                      em > 0 ? 100 : (ci < 0 ? 1 : ci));
                }
            }
            x = x2;
            break;
        }
        case 6:
            zm.add(x + 3, y, x + 3 + 4 * m.charw, top, i);
            gksMenuDrawBox(x + 3, y, x + 3 + 4 * m.charw, top, 0.8F, 0.8F, 0.8F, 1);
            gksMenuDrawString("..", 2, x + 3 + m.charw, y + 4, ci);
            x += 3 + 4 * m.charw;
            break;
        case 7: {
            const int x0 = x + 3, b = gksMenuCodesWidth(label) + 2 * m.charw;
            zm.add(x0, y, x0 + b, top, i);
            if (fr > 0) {
                const std::array<float, 3> rgb = box_fill(fr == 4);
                gksMenuDrawBox(x0, y, x0 + b, top, rgb[0], rgb[1], rgb[2], fr == 1 ? 2 : (fr == 2 ? 1 : 0));
            }
            gksMenuDrawCodes(label, x0 + m.charw, y + 4, em > 0 ? 100 : 1);
            x = x0 + b;
            break;
        }
        case 8: {
            const int h = (m.charh + 4) / 2;
            // Two stacked half-height zones share item code i and differ only by position.
            zm.add(x, y, x + h, y + h, i);
            gksMenuDrawBox(x, y, x + h, y + h, 0.8F, 0.8F, 0.8F, -2);
            zm.add(x, y + h, x + h, top, i);
            gksMenuDrawBox(x, y + h, x + h, top, 0.8F, 0.8F, 0.8F, -3);
            x += h;
            break;
        }
        default:
            // An item type outside -4..8 stops the run after the message is written and output
            // flushed.
            core::write_list(6, "LOGIC ERROR 1 in gksMenuDisplay: invalid itype=", r.itype[k], " im=", slot, " it=", ri,
                             " i=", i);
            core::write_list(6, "Stop this at once");
            core::flush_all();
            throw core::RunStop(1);
        }
    }
    s.ezone2[ue] = s.nzone;
}

void draw_runbar(MenuSlot& s, int e, int& y, ZoneMaker& zm) {
    const GksMenuRecords& m = menu_records();
    const auto ue = static_cast<std::size_t>(e);
    MenuRunBar& rb = s.runbar;
    y -= m.lineh;
    // Five zones in order: Play, -Step, +Step, the slider track, the thumb.
    s.ezone1[ue] = s.nzone + 1;
    const int b = s.einactive[ue] > 0 ? 100 : 1;
    const int b1x1 = s.width / 2 - 1 - 3 * m.charw, b1y1 = y - 2, b1x2 = b1x1 + 6 * m.charw + 2, b1y2 = y + m.charh + 2;
    zm.add(b1x1, b1y1, b1x2, b1y2);
    gksMenuDrawBox(b1x1, b1y1, b1x2, b1y2, 0.8F, 0.8F, 0.8F, 1);
    // Pause shows only while option 1 is set and stepcur is short of step2; -Step greys at step1
    // and +Step at step2, and all three grey when the bar is inactive.
    if (rb.option == 1 && rb.stepcur < rb.step2) {
        gksMenuDrawString("Pause", 5, b1x1 + m.charw, y + 1, b);
    } else {
        gksMenuDrawString("Play", 4, b1x1 + (3 * m.charw) / 2, y + 1, b);
    }
    const int b2x1 = b1x1 - 4 - 6 * m.charw, b2x2 = b1x1 - 2;
    zm.add(b2x1, b1y1, b2x2, b1y2);
    gksMenuDrawBox(b2x1, b1y1, b2x2, b1y2, 0.8F, 0.8F, 0.8F, 1);
    gksMenuDrawString("-Step", 5, b2x1 + m.charw / 2, y + 1, (b == 100 || rb.stepcur == rb.step1) ? 100 : 1);
    const int b3x1 = b1x2 + 2, b3x2 = b1x2 + 4 + 6 * m.charw;
    zm.add(b3x1, b1y1, b3x2, b1y2);
    gksMenuDrawBox(b3x1, b1y1, b3x2, b1y2, 0.8F, 0.8F, 0.8F, 1);
    gksMenuDrawString("+Step", 5, b3x1 + m.charw / 2, y + 1, (b == 100 || rb.stepcur == rb.step2) ? 100 : 1);
    y -= m.lineh;
    const int sx1 = 10, sy1 = y, sx2 = s.width - 10, sy2 = y + m.charh;
    zm.add(sx1, sy1, sx2, sy2);
    gksMenuDrawBox(sx1, sy1, sx2, sy2, 1.0F, 1.0F, 1.0F, 0);
    std::string first, last;
    // Endpoint labels are step numbers, or times formatted into 8-character buffers and cut to the
    // length RTOLAB6 reports.
    if (rb.timed == 0) {
        first = core::fmt("(i10)", rb.step1);
        last = core::fmt("(i10)", rb.step2);
    } else {
        int len = 0;
        float v1 = rb.time1, v2 = rb.time2;
        first.assign(8, ' ');
        core::RTOLAB6(v1, first, 0.01F, len);
        first.resize(static_cast<std::size_t>(std::max(len, 0)));
        last.assign(8, ' ');
        core::RTOLAB6(v2, last, 0.01F, len);
        last.resize(static_cast<std::size_t>(std::max(len, 0)));
    }
    auto strip = [](std::string& t) {
        const std::size_t f = t.find_first_not_of(' ');
        t = f == std::string::npos ? std::string() : t.substr(f);
        t.erase(t.find_last_not_of(' ') + 1);
    };
    strip(first);
    strip(last);
    if (!first.empty()) gksMenuDrawString(first, static_cast<int>(first.size()), sx1, sy2 + 1, 1);
    if (!last.empty()) {
        const int w = gksMenuPrefixWidth(last, static_cast<int>(last.size()));
        gksMenuDrawString(last, static_cast<int>(last.size()), sx2 - w, sy2 + 2, 1);
    }
    // q places the thumb: step1 1, step2 11, stepcur 6 give 0.5, so with width 200 (track 10 to
    // 190) the thumb centres at 100 and spans 98 to 102. Equal endpoints leave q at 0.
    float q = 0.0F;
    if (rb.timed == 0) {
        if (rb.step2 != rb.step1) q = static_cast<float>(rb.stepcur - rb.step1) / static_cast<float>(rb.step2 - rb.step1);
    } else if (rb.time2 != rb.time1) {
        q = (rb.timecur - rb.time1) / (rb.time2 - rb.time1);
    }
    const int mth = sx1 + static_cast<int>(q * static_cast<float>(sx2 - sx1));
    // The thumb is clamped one pixel inside the track.
    const int tx1 = std::max(mth - 2, sx1 + 1), tx2 = std::min(mth + 2, sx2 - 1);
    zm.add(tx1, sy1 + 1, tx2, sy2 - 1);
    gksMenuDrawBox(tx1, sy1 + 1, tx2, sy2 - 1, 0.0F, 0.0F, 1.0F, 0);
    s.ezone2[ue] = s.nzone;
}

struct BarButton {
    const char* label;
    int style;
    int colour;
};

void draw_button_bar(MenuSlot& s, int& y, ZoneMaker& zm) {
    const GksMenuRecords& m = menu_records();
    // The sign of kind does not matter here; its magnitude picks the buttons, and any value not
    // listed gets one Close button.
    const int K = std::abs(s.kind);
    if (K == 100) {
        // No button bar: every zone is an element's.
        s.titlezone = s.nzone + 1;
        return;
    }
    std::vector<BarButton> bar;
    switch (K) {
    case 1: bar = {{"OK", 1, 1}}; break;
    case 2: bar = {{"Select", 2, 1}, {"Cancel", 1, 1}}; break;
    case 3: bar = {{"Confirm", 1, 1}, {"Cancel", 1, 1}}; break;
    case 4: bar = {{"Continue", 1, 1}, {"Abort", 1, 1}, {"Close", 1, 1}}; break;
    case 5: bar = {{"Exit", 1, 1}}; break;
    case 6: bar = {{"Overwrite", 1, 1}, {"Cancel", 1, 1}}; break;
    // Colour 100 greys a button, as it does for inactive items elsewhere.
    case 7: bar = {{"Select", 1, 100}, {"Cancel", 1, 1}}; break;
    case 8: bar = {{"Read", 2, 1}, {"Cancel", 1, 1}}; break;
    case 9: bar = {{"Read", 1, 100}, {"Cancel", 1, 1}}; break;
    default: bar = {{"Close", 1, 1}}; break;
    }
    y -= m.lineh;
    // titlezone is the index of the first bar button's zone, or one past the last zone when there
    // is no bar.
    s.titlezone = s.nzone + 1;
    const int nb = static_cast<int>(bar.size());
    for (int j = 1; j <= nb; ++j) {
        const BarButton& bt = bar[static_cast<std::size_t>(j - 1)];
        // Buttons are spaced evenly: width 300 with two buttons centres them at 100 and 200, each
        // ten characters wide.
        const int cx = static_cast<int>(static_cast<float>(j * s.width) / static_cast<float>(nb + 1));
        zm.add(cx - 5 * m.charw, y, cx + 5 * m.charw, y + m.charh + 4);
        gksMenuDrawBox(cx - 5 * m.charw, y, cx + 5 * m.charw, y + m.charh + 4, 0.8F, 0.8F, 0.8F, bt.style);
        const std::string_view label = bt.label;
        const int w = gksMenuPrefixWidth(label, static_cast<int>(label.size()));
        gksMenuDrawString(label, static_cast<int>(label.size()), cx - w / 2, y + 4, bt.colour);
    }
}

}  // namespace

void gksMenuDisplay(int slot) {
    if (!menu_detail::valid_slot(slot)) return;
    GksMenuRecords& m = menu_records();
    MenuSlot& s = m.slot[static_cast<std::size_t>(slot)];
    Backend& b = backend();
    // Row counts settle before anything is drawn, so the zones below match the rows shown.
    absorb_height_change(s, m.lineh);
    m.menudepth = 0.0F;
    m.menudepthstep = 0.0005F;
    b.clear_color(0.9F, 0.9F, 0.9F);
    b.clear();
    b.menu_projection(s.width, s.height);
    // Zone index 0 is a placeholder so zones count from 1; every draw drops the previous zones.
    s.zone_rect.assign(1, {0, 0, 0, 0});
    s.zone_code.assign(1, 0);
    s.nzone = 0;
    ZoneMaker zm{s};
    // Elements are drawn downward from the top edge; text, separators and unknown types own no
    // zones (ezone1 = ezone2 = 0).
    int y = s.height;
    for (int e = 1; e <= s.nelem; ++e) {
        const auto ue = static_cast<std::size_t>(e);
        switch (s.etype[ue]) {
        case ME_TEXT:
            y -= m.lineh;
            s.ezone1[ue] = s.ezone2[ue] = 0;
            gksMenuDrawCodes(s.text[static_cast<std::size_t>(s.eindex[ue])], 6, y + 4, s.einactive[ue] > 0 ? 100 : 1);
            break;
        case ME_LIST: draw_list(s, e, y, zm); break;
        case ME_SEPARATOR: {
            s.ezone1[ue] = s.ezone2[ue] = 0;
            // A separator of thickness t draws a black bar only when t > 0 and always takes 4 + t
            // pixels.
            const int t = s.sepspace[static_cast<std::size_t>(s.eindex[ue])];
            if (t > 0) gksMenuDrawBox(1, y - t - 2, s.width, y - 3, 0.0F, 0.0F, 0.0F, 0);
            y -= 4 + t;
            break;
        }
        case ME_CHECK: {
            y -= m.lineh;
            s.ezone1[ue] = s.nzone + 1;
            const MenuCheck& c = s.check[static_cast<std::size_t>(s.eindex[ue])];
            const int xt = 4 + m.charh + m.charw / 2;
            const int w = gksMenuDrawCodes(c.label, xt, y + 4, s.einactive[ue] > 0 ? 100 : 1);
            // A check element has two zones: its label area and its box.
            zm.add(4, y, xt + w, y + m.lineh);
            zm.add(6, y + 3, m.charh + 3, y + m.charh);
            gksMenuDrawBox(6, y + 3, m.charh + 3, y + m.charh, 0.9F, 0.9F, 0.9F,
                           (c.state == 1 && s.einactive[ue] == 0) ? -1 : 0);
            s.ezone2[ue] = s.nzone;
            break;
        }
        case ME_ROW:
            y -= m.lineh;
            draw_row(s, slot, e, y, zm);
            break;
        case ME_RUNBAR: draw_runbar(s, e, y, zm); break;
        default: s.ezone1[ue] = s.ezone2[ue] = 0; break;
        }
    }
    draw_button_bar(s, y, zm);
    // hcontent is the height used plus 3, compared with the window height at the next draw after a
    // resize.
    s.hcontent = s.height - y + 3;
    b.swap_buffers();
    // Status 3 follows every complete draw; closing resets it to 0.
    s.status = 3;
}

// The text level stays within 1 to 3.
void glgksMenuTextBigger() {
    GksMenuRecords& m = menu_records();
    if (m.text_level < 3) ++m.text_level;
}

void glgksMenuTextSmaller() {
    GksMenuRecords& m = menu_records();
    if (m.text_level > 1) --m.text_level;
}

}  // namespace zeview::graphics
