// gks_text.cpp: the text primitive GTX in GLUT's stroke or bitmap fonts, its extent GQTXX,
// and the code-array texts of the layer.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/fio.hpp"
#include "core/text.hpp"
#include "graphics/backend.hpp"
#include "graphics/gks_state.hpp"

namespace zeview::graphics {
namespace {

constexpr float kTextPi = 3.1415925F;        // as the kernel's other angle conversions
constexpr float kStrokeAscent = 119.05F;  // GLUT_STROKE_ROMAN above the baseline
constexpr float kStrokeDescent = 33.33F;  // and below it
constexpr int kTextBuffer = 256;

// Where a text goes, in pixels: font, width, ascent, descent and the alignment offsets.
struct TextLayout {
    std::string text;  // the nchar characters drawn
    bool bitmap = false;
    BitmapFont font = BitmapFont::Helvetica12;
    float scale = 0.0F;  // stroke font units to pixels
    float width = 0.0F, ascent = 0.0F, descent = 0.0F;
    float oh = 0.0F, ov = 0.0F;
    int ax = 0, ay = 0;  // the anchor pixel
};

// The bitmap fonts by their nominal height in pixels, smallest first. A text takes the
// tallest whose height is not above 1.33 times the character size (the ascent, 0.75 of
// the nominal height, then matches the size), the smallest when none is: a text never
// comes out taller than its height asks, as a rounded choice would make it.
struct BitmapChoice {
    BitmapFont font;
    float nominal;
};
constexpr BitmapChoice kBitmapChoices[] = {
    {BitmapFont::Helvetica10, 10.0F}, {BitmapFont::Helvetica12, 12.0F}, {BitmapFont::Fixed8x13, 13.0F},
    {BitmapFont::Fixed9x15, 15.0F},   {BitmapFont::Helvetica18, 18.0F}, {BitmapFont::TimesRoman24, 24.0F},
};

// Bitmap text cannot turn: for an up vector that is not upright the alignment is
// remapped so that the text keeps its place around the anchor.
void remap_alignment(float ux, float uy, int& h, int& v) {
    if (uy > 0.5F) return;
    const auto pick = [](int value, int first, std::initializer_list<int> to, int otherwise) {
        const int k = value - first;
        return k >= 0 && k < static_cast<int>(to.size()) ? *(to.begin() + k) : otherwise;
    };
    const int h0 = h;
    const int v0 = v;
    if (uy < -0.5F) {
        h = pick(h0, 0, {3, 3, 2, 0}, h0);
        v = pick(v0, 1, {5, 4, 3, 2, 1}, v0);
    } else if (ux > 0.5F) {
        h = pick(h0, 0, {1, 3, 3, 2}, h0);
        v = pick(v0, 1, {1, 3, 4, 3, 1}, v0);
    } else if (ux < -0.5F) {
        h = pick(v0, 1, {1, 1, 2, 3, 3}, 0);
        v = pick(h0, 0, {4, 4, 3, 1}, 0);
    }
}

TextLayout layout(float x, float y, int nchar, std::span<const int> codes) {
    const GksState& g = gks_state();
    const std::size_t t = static_cast<std::size_t>(g.transformation);
    const auto& w = g.window[t];
    const auto& v = g.viewport[t];
    const auto& k = g.ws_window;
    const auto& p = g.ws_viewport;
    Backend& b = backend();
    TextLayout l;

    std::string buffer(kTextBuffer, ' ');
    core::IC2STR(codes, buffer);
    l.text = buffer.substr(0, static_cast<std::size_t>(std::clamp(nchar, 0, kTextBuffer)));

    const float h = g.char_height;
    const float cx = g.up_x * h / (g.fx[t] * (w[1] - w[0])) * (v[1] - v[0]) / (k[1] - k[0]) * (p[1] - p[0]);
    const float cy = g.up_y * h / (g.fy[t] * (w[3] - w[2])) * (v[3] - v[2]) / (k[3] - k[2]) * (p[3] - p[2]);
    float size = std::sqrt(cx * cx + cy * cy);

    int ah = g.align_h;
    int av = g.align_v;
    l.bitmap = window_state().bitmap_font;
    if (!l.bitmap) {
        l.scale = size / kStrokeAscent;
        int units = 0;
        for (char c : l.text) units += b.stroke_width(static_cast<unsigned char>(c));
        l.width = l.scale * static_cast<float>(units);
        l.ascent = kStrokeAscent * l.scale;
        l.descent = kStrokeDescent * l.scale;
    } else {
        size *= 1.33F;
        l.font = kBitmapChoices[0].font;
        float nominal = kBitmapChoices[0].nominal;
        for (const BitmapChoice& c : kBitmapChoices) {
            if (c.nominal <= size) {
                l.font = c.font;
                nominal = c.nominal;
            }
        }
        int pixels = 0;
        for (char c : l.text) pixels += b.bitmap_width(l.font, static_cast<unsigned char>(c));
        l.width = static_cast<float>(pixels);
        l.ascent = 0.75F * nominal;
        l.descent = 0.25F * nominal;
        remap_alignment(g.up_x, g.up_y, ah, av);
    }
    if (ah == 2) l.oh = -l.width / 2.0F;
    else if (ah == 3) l.oh = -l.width;
    switch (av) {
    case 1: l.ov = l.ascent; break;
    case 2: l.ov = 0.8F * l.ascent; break;
    case 3: l.ov = 0.4F * l.ascent; break;
    case 5: l.ov = -l.descent; break;
    default: break;
    }
    glgksWorldToPixel(x, y, l.ax, l.ay);
    return l;
}

// A pixel position back in world coordinates, truncated to whole pixels first.
void back_to_world(float px, float py, float& wx, float& wy) { glgksPixelToWorld(pixel_of(px), pixel_of(py), wx, wy); }

}  // namespace

void GTX(float x, float y, int nchar, std::span<const int> codes) {
    const GksState& g = gks_state();
    Backend& b = backend();
    b.line_width(2.0F);
    set_colour(g.text_ci);
    // The anchor decides: a text anchored inside is drawn whole.
    if (g.clip && !inside_window(x, y)) return;
    const TextLayout l = layout(x, y, nchar, codes);
    const float ax = static_cast<float>(l.ax);
    const float ay = static_cast<float>(l.ay);
    if (!l.bitmap) {
        b.stroke_text(ax, ay, g.text_angle, l.oh, l.ov, l.scale, l.text);
    } else {
        b.bitmap_text(std::max(g.ws_viewport[0], ax + l.oh), ay + l.ov, l.font, l.text);
    }
}

namespace {

// The current text angle: a point at offset (u, v) from a stroke text's anchor, turned.
struct Turn {
    float c, s;
    Turn() {
        const float th = gks_state().text_angle * kTextPi / 180.0F;
        c = std::cos(th);
        s = std::sin(th);
    }
    std::array<float, 2> operator()(float ax, float ay, float u, float v) const {
        return {ax + u * c - v * s, ay + v * c + u * s};
    }
};

}  // namespace

void GQTXX(int, float x, float y, int nchar, std::span<const int> codes, int& error, float& cpx, float& cpy,
           float xext[4], float yext[4]) {
    const TextLayout l = layout(x, y, nchar, codes);
    const float ax = static_cast<float>(l.ax);
    const float ay = static_cast<float>(l.ay);
    float x1 = 0.0F, y1 = 0.0F, x2 = 0.0F, y2 = 0.0F;
    if (!l.bitmap) {
        const Turn t;
        const auto p1 = t(ax, ay, l.oh, l.descent + l.ov);
        const auto p2 = t(ax, ay, l.oh + l.width, l.ov - l.ascent);
        back_to_world(p1[0], p1[1], x1, y1);
        back_to_world(p2[0], p2[1], x2, y2);
        back_to_world(ax + l.width * t.c, ay + l.width * t.s, cpx, cpy);
    } else {
        back_to_world(ax, ay + l.descent, x1, y1);
        back_to_world(ax + l.width, ay - l.ascent, x2, y2);
        back_to_world(ax + l.width, ay, cpx, cpy);
    }
    xext[0] = x1, xext[1] = x2, xext[2] = x2, xext[3] = x1;
    yext[0] = y1, yext[1] = y1, yext[2] = y2, yext[3] = y2;
    error = 0;
}

std::array<float, 4> glgksTextBox(float x, float y, int nchar, std::span<const int> codes) {
    const TextLayout l = layout(x, y, nchar, codes);
    const float ax = static_cast<float>(l.ax);
    const float ay = static_cast<float>(l.ay);
    if (l.bitmap) {
        const float left = ax + l.oh;
        const float base = ay + l.ov;
        return {left, base - l.ascent, left + l.width, base + l.descent};
    }
    // The stroke text's corners as GTX turns them: offsets first, then the angle.
    const Turn t;
    std::array<float, 4> box{1e30F, 1e30F, -1e30F, -1e30F};
    for (const float u : {l.oh, l.oh + l.width}) {
        for (const float v : {l.ov - l.ascent, l.ov + l.descent}) {
            const auto p = t(ax, ay, u, v);
            box = {std::min(box[0], p[0]), std::min(box[1], p[1]), std::max(box[2], p[0]), std::max(box[3], p[1])};
        }
    }
    return box;
}

CodeArray glgksTextToCodes(std::string_view text) {
    const std::string_view kept = text.substr(0, std::min<std::size_t>(text.size(), kMaxCodes));
    CodeArray codes(static_cast<std::size_t>(core::LASTNB(kept)) + 1U, 0);
    core::STR2IC(kept, codes);
    return codes;
}

std::string glgksCodesToText(std::span<const int> codes, int length) {
    std::string text(static_cast<std::size_t>(std::max(length, 0)), ' ');
    core::IC2STR(codes, text);
    return text;
}

void glgksWriteCodes(int unit, std::string_view label, std::span<const int> codes) {
    std::string line;
    if (label.find_first_not_of(" \t\r") != std::string_view::npos) {
        line = std::string(label.substr(0, static_cast<std::size_t>(core::LASTNB(label))));
    }
    const int n = codes.empty() ? 0 : std::clamp(codes[0], 0, static_cast<int>(codes.size()) - 1);
    line += glgksCodesToText(codes, n);
    core::write_line(unit, line);
}

}  // namespace zeview::graphics
