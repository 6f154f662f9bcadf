// menu_primitives.cpp: the small pixel routines of menu windows and popups: framed boxes
// with bevel and check marks, filled shapes, line and marker samples, bitmap text in a
// coded colour, text widths, and the text of a real field.
#include <algorithm>
#include <cmath>

#include "core/fio.hpp"
#include "core/text.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/grafks.hpp"
#include "graphics/menu.hpp"

namespace zeview::graphics {
namespace {

// Each drawing layer calls this first, so every layer gets its own value of the shared menudepth,
// moved on by menudepthstep each time.
void advance_depth() {
    GksMenuRecords& m = menu_records();
    m.menudepth += m.menudepthstep;
}

// Out-of-range codes are clamped to 0..GKS_MAX_COLORS, so for example -4 reads entry 0.
std::array<float, 3> table_colour(int c) { return gks_state().colours[static_cast<std::size_t>(std::clamp(c, 0, GKS_MAX_COLORS))]; }


// Text colour codes: 1 and -1 give black, 0 white, 100 mid grey, any other positive code the table
// entry itself, and any other negative code black or white, whichever contrasts with table entry
// -code. For example, -5 with entry 5 pure green (lightness 0.7152) is drawn in black.
void text_colour(int code) {
    Backend& b = backend();
    if (code == 1 || code == -1) {
        b.color(0.0F, 0.0F, 0.0F);
    } else if (code == 0) {
        b.color(1.0F, 1.0F, 1.0F);
    } else if (code == 100) {
        b.color(0.5F, 0.5F, 0.5F);
    } else if (code < 0) {
        // Black goes on a light background colour and white on a dark one.
        const float v = menu_detail::light_colour(table_colour(-code)) ? 0.0F : 1.0F;
        b.color(v, v, v);
    } else {
        const std::array<float, 3> c = table_colour(code);
        b.color(c[0], c[1], c[2]);
    }
}

// Index 1 black, 0 or less white, 2 or more the table's entry.
void index_colour(int index) {
    if (index == 1) {
        backend().color(0.0F, 0.0F, 0.0F);
    } else if (index <= 0) {
        backend().color(1.0F, 1.0F, 1.0F);
    } else {
        const std::array<float, 3> c = table_colour(index);
        backend().color(c[0], c[1], c[2]);
    }
}

// The corners must come in order around the outline, as every call here passes them.
void quad(int ax, int ay, int bx, int by, int cx, int cy, int dx, int dy) {
    Backend& b = backend();
    b.begin(Primitive::Polygon);
    b.vertex(ax, ay);
    b.vertex(bx, by);
    b.vertex(cx, cy);
    b.vertex(dx, dy);
    b.end();
}

// Float endpoints let markers use half-sizes; the two vertices form a one-segment strip.
void fline(float x1, float y1, float x2, float y2) {
    Backend& b = backend();
    b.begin(Primitive::LineStrip);
    b.vertex_f(x1, y1);
    b.vertex_f(x2, y2);
    b.end();
}

void line(int x1, int y1, int x2, int y2) {
    fline(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2));
}

// A closed outline or a filled polygon through the points.
void shape(bool fill, std::initializer_list<std::array<float, 2>> pts) {
    Backend& b = backend();
    b.begin(fill ? Primitive::Polygon : Primitive::LineStrip);
    for (const auto& p : pts) b.vertex_f(p[0], p[1]);
    // The outline repeats the first point, since a line strip does not close by itself.
    if (!fill) b.vertex_f(pts.begin()->at(0), pts.begin()->at(1));
    b.end();
}

}  // namespace

bool menu_detail::light_colour(const std::array<float, 3>& c) {
    // Each channel is raised to the power 2.2 and then weighted 0.2126, 0.7152 and 0.0722; a sum
    // above 0.4 counts as light. White gives 1.0 (light), pure red 0.2126 (dark) and pure green
    // 0.7152 (light).
    const double l = 0.2126 * std::pow(c[0], 2.2) + 0.7152 * std::pow(c[1], 2.2) + 0.0722 * std::pow(c[2], 2.2);
    return l > 0.4;
}

void gksMenuDrawBox(int x1, int y1, int x2, int y2, float r, float g, float b, int style) {
    Backend& be = backend();
    // The corners may be given in any order; sorting them lets the bevel and outline work from the
    // min and max edges.
    const int xmin = std::min(x1, x2), xmax = std::max(x1, x2), ymin = std::min(y1, y2), ymax = std::max(y1, y2);
    const int s = style;
    // Styles 21 to 23 draw only the frame and leave what is underneath visible; every other style
    // first fills the box with r, g, b.
    if (s < 21 || s > 23) {
        advance_depth();
        be.color(r, g, b);
        quad(xmin, ymin, xmax, ymin, xmax, ymax, xmin, ymax);
    }
    // Bevel styles: 1 to 3 are raised, with a width equal to the style. 11 to 13 and 21 to 23 are
    // framed, with a width of the style minus 10 or minus 20. So style 12 and style 22 both give a
    // 2-pixel frame.
    const bool raised = s >= 1 && s <= 3, framed = (s >= 11 && s <= 13) || (s >= 21 && s <= 23);
    if (raised || framed) {
        const int w = raised ? s : (s <= 13 ? s - 10 : s - 20);
        advance_depth();
        // Raised bevels shade from the fill colour: halving it for the dark side, and halving then
        // adding 0.5 for the bright side, so r = 0.8 gives 0.4 and 0.9. Framed bevels are plain
        // black on both sides.
        auto dark = [&] { raised ? be.color(r * 0.5F, g * 0.5F, b * 0.5F) : be.color(0.0F, 0.0F, 0.0F); };
        auto bright = [&] {
            raised ? be.color(r * 0.5F + 0.5F, g * 0.5F + 0.5F, b * 0.5F + 0.5F) : be.color(0.0F, 0.0F, 0.0F);
        };
        // The dark colour goes on the ymin and xmax edges and the bright one on the ymax and xmin
        // edges. Each edge is a trapezoid from the outer corner to the inner corner w pixels in.
        dark();
        quad(xmin, ymin, xmin + w, ymin + w, xmax, ymin + w, xmax, ymin);
        quad(xmax, ymin, xmax - w, ymin + w, xmax - w, ymax - w, xmax, ymax);
        bright();
        quad(xmax, ymax, xmax - w, ymax - w, xmin, ymax - w, xmin, ymax);
        quad(xmin, ymax, xmin + w, ymax - w, xmin + w, ymin + w, xmin, ymin);
    }
    // Styles -3 to 3 add a one-pixel black outline, which ends on its start corner to close it.
    if (s >= -3 && s <= 3) {
        advance_depth();
        be.color(0.0F, 0.0F, 0.0F);
        be.line_width(1.0F);
        be.begin(Primitive::LineStrip);
        be.vertex(xmin, ymin);
        be.vertex(xmin, ymax);
        be.vertex(xmax, ymax);
        be.vertex(xmax, ymin);
        be.vertex(xmin, ymin);
        be.end();
    }
    const int cx = (xmin + xmax) / 2, cy = (ymin + ymax) / 2;
    // Style -1 overlays a 2-pixel cross from corner to corner and then sets the width back to 1.
    // Style -2 draws a horizontal bar two thirds of the box width long, and -3 adds a vertical one
    // to make a plus. For a 12-wide box, dx is 4 and the bar runs from cx-4 to cx+4.
    if (s == -1) {
        be.line_width(2.0F);
        line(xmin, ymin, xmax, ymax);
        line(xmin, ymax, xmax, ymin);
        be.line_width(1.0F);
    } else if (s == -2 || s == -3) {
        const int dx = (xmax - xmin) / 3;
        line(cx - dx, cy, cx + dx, cy);
        if (s == -3) {
            const int dy = (ymax - ymin) / 3;
            line(cx, cy - dy, cx, cy + dy);
        }
    }
}

void gksMenuDrawShape(int x1, int y1, int x2, int y2, float r, float g, float b, int code) {
    const float xmin = static_cast<float>(std::min(x1, x2)), xmax = static_cast<float>(std::max(x1, x2));
    const float ymin = static_cast<float>(std::min(y1, y2)), ymax = static_cast<float>(std::max(y1, y2));
    // f moves one sixth of the way from a toward c. With xmin 0 and xmax 12, f(xmin,xmax) is 2 and
    // f(xmax,xmin) is 10, so the triangles sit inset from the box.
    auto f = [](float a, float c) { return (5.0F * a + c) / 6.0F; };
    const float mx = (xmin + xmax) / 2.0F, my = (ymin + ymax) / 2.0F;
    std::vector<std::array<float, 2>> p;
    // The magnitude of code picks the shape: 1 is a triangle with its base near xmin and its tip
    // near xmax at mid height, and 2 is its mirror image. 3 has its base near ymin and its tip
    // near ymax, and 4 is the reverse. Anything else gives the full rectangle.
    switch (std::abs(code)) {
    case 1: p = {{f(xmin, xmax), ymin}, {f(xmin, xmax), ymax}, {f(xmax, xmin), my}}; break;
    case 2: p = {{f(xmax, xmin), ymin}, {f(xmax, xmin), ymax}, {f(xmin, xmax), my}}; break;
    case 3: p = {{xmin, f(ymin, ymax)}, {xmax, f(ymin, ymax)}, {mx, f(ymax, ymin)}}; break;
    case 4: p = {{xmin, f(ymax, ymin)}, {xmax, f(ymax, ymin)}, {mx, f(ymin, ymax)}}; break;
    default: p = {{xmin, ymin}, {xmax, ymin}, {xmax, ymax}, {xmin, ymax}}; break;
    }
    Backend& be = backend();
    advance_depth();
    be.color(r, g, b);
    be.begin(Primitive::Polygon);
    for (const auto& v : p) be.vertex_f(v[0], v[1]);
    be.end();
    // Positive codes get a black one-pixel outline, closed by repeating the first vertex; zero and
    // negative codes are fill only.
    if (code >= 1) {
        advance_depth();
        be.color(0.0F, 0.0F, 0.0F);
        be.line_width(1.0F);
        be.begin(Primitive::LineStrip);
        for (const auto& v : p) be.vertex_f(v[0], v[1]);
        be.vertex_f(p[0][0], p[0][1]);
        be.end();
    }
}

void gksMenuDrawLineSample(int x1, int x2, int y, int style, int colour) {
    static const int kPatterns[] = {0x00FF, 0x0101, 0x1C47, 0x0808, 0x0404};
    Backend& be = backend();
    advance_depth();
    index_colour(colour);
    be.line_width(2.0F);
    // The C++ remainder keeps the sign, so r runs from -4 to 4. Zero is solid (styles 5 and 10
    // too), 1 to 4 pick entries 0 to 3, and every negative remainder picks the last entry. Style 7
    // gives r = 2 and entry 1.
    const int r = style % 5;
    if (r != 0) be.line_stipple(r > 0 ? kPatterns[r - 1] : kPatterns[4]);
    line(x1, y, x2, y);
    // The stipple is passed 0 only when this call set a pattern, so the solid case leaves the
    // backend stipple untouched.
    if (r != 0) be.line_stipple(0);
}

void gksMenuDrawMarker(int x, int y, int symbol, int size, int colour) {
    // Symbols wrap every 22, so 22 draws the same as 0; a negative remainder draws nothing and
    // does not advance the depth.
    const int sym = symbol % 22;
    if (sym < 0) return;
    advance_depth();
    index_colour(colour);
    // size is the full marker width and r is half of it, so each shape spans x-r to x+r.
    const float fx = static_cast<float>(x), fy = static_cast<float>(y), r = static_cast<float>(size) / 2.0F;
    auto square = [&](bool fill) { shape(fill, {{fx + r, fy + r}, {fx + r, fy - r}, {fx - r, fy - r}, {fx - r, fy + r}}); };
    auto octagon = [&] {
        shape(false, {{fx + r / 2, fy + r}, {fx + r, fy + r / 2}, {fx + r, fy - r / 2}, {fx + r / 2, fy - r},
                      {fx - r / 2, fy - r}, {fx - r, fy - r / 2}, {fx - r, fy + r / 2}, {fx - r / 2, fy + r}});
    };
    auto up = [&](bool fill) { shape(fill, {{fx, fy + r}, {fx + r, fy - r}, {fx - r, fy - r}}); };
    auto down = [&](bool fill) { shape(fill, {{fx, fy - r}, {fx + r, fy + r}, {fx - r, fy + r}}); };
    auto diamond = [&](bool fill) { shape(fill, {{fx, fy + r}, {fx + r, fy}, {fx, fy - r}, {fx - r, fy}}); };
    auto vbar = [&] { fline(fx, fy - r, fx, fy + r); };
    auto hbar = [&] { fline(fx - r, fy, fx + r, fy); };
    auto diagonals = [&] {
        fline(fx - r, fy - r, fx + r, fy + r);
        fline(fx - r, fy + r, fx + r, fy - r);
    };
    auto circle = [&](bool fill) {
        Backend& be = backend();
        be.begin(fill ? Primitive::Polygon : Primitive::LineStrip);
        // The loop makes twenty points over 19 equal steps, so the last point, at a full turn,
        // lands back on the first and closes the outline.
        for (int k = 0; k <= 19; ++k) {
            const double t = 2.0 * 3.14159265358979 * k / 19.0;
            be.vertex_f(fx + r * static_cast<float>(std::cos(t)), fy + r * static_cast<float>(std::sin(t)));
        }
        be.end();
    };
    // Symbols 15 to 18 and the default (21) are filled. The rest are outlines or strokes, some
    // combining two figures, such as 7, a square with its diagonals.
    switch (sym) {
    case 0: square(false); break;
    case 1: circle(false); break;
    case 2: up(false); break;
    case 3: vbar(), hbar(); break;
    case 4: diagonals(); break;
    case 5: diamond(false); break;
    case 6: down(false); break;
    case 7: square(false), diagonals(); break;
    case 8: vbar(), hbar(), diagonals(); break;
    case 9: diamond(false), vbar(), hbar(); break;
    case 10: octagon(), vbar(), hbar(); break;
    case 11: up(false), down(false); break;
    case 12: square(false), vbar(), hbar(); break;
    case 13: octagon(), diagonals(); break;
    case 14: square(false), up(false); break;
    case 15: circle(true); break;
    case 16: up(true); break;
    case 17: down(true); break;
    case 18: square(true); break;
    case 19: vbar(); break;
    case 20: hbar(); break;
    default: diamond(true); break;
    }
}

namespace {

// The characters of a blank-padded text that the string routines draw.
std::string_view drawn_part(std::string_view text, int count) {
    // A positive count takes that many characters, cut to the text's length. Otherwise an empty
    // text becomes one blank, and any other text is cut to the length core::LASTNB gives.
    if (count >= 1) return text.substr(0, std::min<std::size_t>(static_cast<std::size_t>(count), text.size()));
    if (text.empty()) return " ";
    return text.substr(0, static_cast<std::size_t>(core::LASTNB(text)));
}

int width_of(std::string_view chars) {
    const GksMenuRecords& m = menu_records();
    int w = 0;
    // The width is the sum of each character's bitmap width in the menu font. Each character is
    // read as unsigned, so bytes above 127 are not passed as negatives.
    for (char c : chars) w += backend().bitmap_width(m.menufont, static_cast<unsigned char>(c));
    return w;
}

// The call returns the pixel width drawn, so a caller can place the next piece of text right after
// it.
int draw_chars(std::string_view chars, int x, int y, int colour) {
    advance_depth();
    text_colour(colour);
    backend().bitmap_text(static_cast<float>(x), static_cast<float>(y), menu_records().menufont, chars);
    return width_of(chars);
}

}  // namespace

int gksMenuDrawString(std::string_view text, int count, int x, int y, int colour) {
    return draw_chars(drawn_part(text, count), x, y, colour);
}

int gksMenuDrawCodes(std::span<const int> codes, int x, int y, int colour) {
    return draw_chars(menu_detail::codes_string(codes), x, y, colour);
}

int gksMenuCodesWidth(std::span<const int> codes) {
    const GksMenuRecords& m = menu_records();
    if (codes.empty()) return 0;
    // codes[0] holds the number of codes that follow, clamped to what the span holds. So {5, 'a',
    // 'b'} measures just 2 codes, and an empty span measures 0.
    const int n = std::clamp(codes[0], 0, static_cast<int>(codes.size()) - 1);
    int w = 0;
    // Only the low byte of each code reaches the font width lookup.
    for (int k = 1; k <= n; ++k) w += backend().bitmap_width(m.menufont, codes[static_cast<std::size_t>(k)] & 0xFF);
    return w;
}

int gksMenuPrefixWidth(std::string_view text, int count) { return width_of(drawn_part(text, count)); }

// Count 0 takes the text up to the length core::LASTNB gives, the same as drawn_part does for any
// count below 1.
int gksMenuStringWidth(std::string_view text) { return width_of(drawn_part(text, 0)); }

std::string gksMenuRealString(float value, int width, int length) {
    std::string s;
    // Width 5 picks the number of decimals by size: values up to 10 and above -10 get 2, those to
    // 100 or down to -100 get 1, and the rest get 0. For example, 3.14159 becomes " 3.14".
    if (width == 5) {
        int d = 0;
        if (value <= -100.0F) {
            d = 0;
        } else if (value <= -10.0F) {
            d = 1;
        } else if (value <= 10.0F) {
            d = 2;
        } else if (value <= 100.0F) {
            d = 1;
        }
        s = core::fmt("(f5." + std::to_string(d) + ")", value);
    } else if (width == 8) {
        // The axis-number text, right-justified.
        int n = 0;
        const std::string t = dgNumberStringBody(value, 1.0E-10F, n);
        // n is the length reported by dgNumberStringBody, clamped to 0..8, and the text is
        // right-justified in 8 columns; a length of 3 puts five blanks before it.
        n = std::clamp(n, 0, 8);
        s = std::string(static_cast<std::size_t>(8 - n), ' ') + t.substr(0, static_cast<std::size_t>(n));
    } else {
        // Any width other than 5, 8 or 12 is reported on unit 6 and then formatted like 12.
        if (width != 12) core::write(6, "(' LOGIC ERROR in gksMenuRealString: L=',i5)", width);
        s = core::fmt("(g12.4)", value);
    }
    // The result is padded with blanks or cut to exactly length characters; a negative length
    // gives an empty string.
    s.resize(static_cast<std::size_t>(std::max(length, 0)), ' ');
    return s;
}

}  // namespace zeview::graphics
