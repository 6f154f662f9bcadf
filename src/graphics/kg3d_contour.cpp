// kg3d_contour.cpp: KG3D's contour colouring: a scale of 21 colours taken from the top of
// the colour table, panels filled in bands or drawn with isolines between their vertex
// values, the colour-bar legend and its number texts.
//
// Colour coordinate of a value v on the scale (first index F, count C, range lo..hi):
//   F + C (v - lo) / (hi - lo)  (F when hi <= lo); its index is the integer part in F..F+C-1.
#include <algorithm>
#include <cmath>

#include "core/fio.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/grafks.hpp"
#include "graphics/kg3d.hpp"
#include "graphics/messages.hpp"

namespace zeview::graphics {
namespace {

// Caps the vertex count in kg3dContourPanel and sizes its colour coordinate array and the scratch
// arrays it asks for; a panel with more vertices is cut to its first five.
constexpr int kMaxContourPoints = 5;  // a closed triangle or quadrilateral

// Key colours of the scale (hue in turns, saturation, value), lowest first.
constexpr std::array<std::array<float, 3>, 6> kKeys{{
    {0.04F, 1.0F, 1.0F},
    {0.15F, 1.0F, 1.0F},
    {0.40F, 0.7F, 0.7F},
    {0.55F, 1.0F, 1.0F},
    {0.75F, 0.7F, 0.7F},
    {1.0F, 0.9F, 0.9F},
}};

// Each call takes the next index down from colour_limit, so the scale grows downward in the colour
// table and contour_count tracks how many indices it holds.
void define_hsv(std::array<float, 3> hsv) {
    Kg3dState& s = kg3d_state();
    kg3dHsvToRgb(hsv);
    --s.colour_limit;
    GSCR(s.wkid, s.colour_limit, hsv[0], hsv[1], hsv[2]);
    ++s.contour_count;
}

// The sign of a vertex against a level: 0 on it, +1 above.
int side(float c, float level) {
    // A colour coordinate within 0.00001 of the level counts as on it, so no crossing is
    // interpolated across a near-zero span.
    if (std::fabs(c - level) < 0.00001F) return 0;
    return c > level ? 1 : -1;
}

// Fewer than three points bound no area; the copy is closed by repeating the first point before it
// is filled.
void polygon(const std::vector<float>& x, const std::vector<float>& y) {
    if (x.size() < 3) return;
    std::vector<float> px(x), py(y);
    px.push_back(x.front());
    py.push_back(y.front());
    GFA(static_cast<int>(px.size()), px, py);
}

// One two-point polyline in the current line colour.
void segment(float x1, float y1, float x2, float y2) {
    const std::array<float, 2> x{x1, x2}, y{y1, y2};
    GPL(2, x, y);
}

}  // namespace

// The fractional part of the hue times 6 gives the sector i and the position f inside it; for
// example h 0.15, s 1, v 1 gives x 0.9, i 0, f 0.9 and the colour (1, 0.9, 0). Case 6 catches x
// reaching 6, and any other sector, such as the negative one of a negative hue, gives black.
void kg3dHsvToRgb(std::array<float, 3>& colour) {
    const float h = colour[0], sat = colour[1], val = colour[2];
    const float x = 6.0F * (h - std::trunc(h));
    const int i = static_cast<int>(std::trunc(x));
    const float f = x - static_cast<float>(i);
    const float p = val * (1.0F - sat);
    const float q = val * (1.0F - sat * f);
    const float t = val * (1.0F - sat * (1.0F - f));
    switch (i) {
    case 0:
    case 6: colour = {val, t, p}; break;
    case 1: colour = {q, val, p}; break;
    case 2: colour = {p, val, t}; break;
    case 3: colour = {p, q, val}; break;
    case 4: colour = {t, p, val}; break;
    case 5: colour = {val, p, q}; break;
    default: colour = {0.0F, 0.0F, 0.0F}; break;
    }
}

// Three-way comparison with the same 0.00001 tolerance as side: 0 when equal within it, else the
// sign of a - b.
int kg3dCompareReal(float a, float b) {
    if (std::fabs(a - b) < 0.00001F) return 0;
    return a > b ? 1 : -1;
}

// The range is stored on every call, but the colours are defined only on the first, while
// contour_first is still 0. The keys are walked from the highest down, each followed by three
// blends at a quarter, a half and three quarters of the way to the key below: 6 keys plus 5 times
// 3 blends make 21 colours, the lowest key ending at the lowest index.
void KG3DSETCONTOUR(float lowest, float highest) {
    Kg3dState& s = kg3d_state();
    s.contour_low = lowest;
    s.contour_high = highest;
    if (s.contour_first != 0) return;
    s.contour_count = 0;
    for (std::size_t k = kKeys.size(); k >= 1; --k) {
        define_hsv(kKeys[k - 1]);
        // The lowest key has no key below it to blend towards.
        if (k == 1) break;
        for (int j = 1; j <= 3; ++j) {
            const float t = static_cast<float>(j) / 4.0F;
            std::array<float, 3> hsv{};
            for (std::size_t c = 0; c < 3; ++c) hsv[c] = (1.0F - t) * kKeys[k - 1][c] + t * kKeys[k - 2][c];
            define_hsv(hsv);
        }
    }
    // The lowest index of the scale, which holds the lowest key, so the low end of the range maps
    // to it.
    s.contour_first = s.colour_limit;
    // The scale has reached the pen colours defined upward; only a warning is written and the
    // scale is kept.
    if (s.colour_limit <= s.colour_count) core::write(6, msg::WRN_KG3D_CONTOUR_LIMIT);
}

// With first 200, count 21 and range 0..10, a value of 5 gives 200 + 21 * 0.5 = 210.5, and 10
// gives 221, which kg3d_colour_index pulls back to 220. An empty or inverted range maps every
// value to the first index.
float kg3d_colour_coordinate(float value) {
    const Kg3dState& s = kg3d_state();
    const float first = static_cast<float>(s.contour_first);
    if (!(s.contour_high > s.contour_low)) return first;
    return first + static_cast<float>(s.contour_count) * (value - s.contour_low) / (s.contour_high - s.contour_low);
}

// The clamp to plus or minus 2e9 keeps the conversion to int in range; the result is then held in
// first..first+count-1, and max(count, 1) keeps that range non-empty before any scale is defined.
int kg3d_colour_index(float coordinate) {
    const Kg3dState& s = kg3d_state();
    const float c = std::clamp(coordinate, -2.0e9F, 2.0e9F);
    return std::clamp(static_cast<int>(std::trunc(c)), s.contour_first, s.contour_first + std::max(s.contour_count, 1) - 1);
}

// Each vertex is projected into the scratch arrays and recorded as a point carrying its colour
// coordinate, so a collected contour entry can be drawn again from the point list alone.
void kg3dContourPanel(std::span<const float> xyz, int n, std::span<const float> values, float centre, int mode,
                      int outline) {
    n = std::min({n, static_cast<int>(xyz.size() / 3), static_cast<int>(values.size()), kMaxContourPoints});
    if (n < 3) return;
    // Must come before the loop, which writes l.x[k] and l.y[k] for up to five vertices.
    kg3dAllocateDrawArrays(kMaxContourPoints);
    const Kg3dState& s = kg3d_state();
    Kg3dLists& l = kg3d_lists();
    // The entry's first point is base + 1 because point numbers count from 1.
    const int base = s.points;
    std::array<float, kMaxContourPoints> c{};
    float depth_sum = 0.0F;
    for (int i = 0; i < n; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const Vec3 w{xyz[3 * k], xyz[3 * k + 1], xyz[3 * k + 2]};
        float depth = 0.0F;
        kg3d_project(w, l.x[k], l.y[k], depth);
        depth_sum += depth;
        c[k] = kg3d_colour_coordinate(values[k]);
        kg3d_record_point(w[0], w[1], w[2], l.x[k], l.y[k], depth, c[k]);
    }
    const float centre_coordinate = kg3d_colour_coordinate(centre);
    const int centre_index = kg3d_colour_index(centre_coordinate);
    // A contour entry keeps the mode in its colour field and the outline in attr2, with the centre
    // coordinate in the size slot; a mode 0 panel is filled with the centre's colour index. The
    // key is the distance less the mean depth.
    if (s.zbuffer && !s.fallback) {
        const float key = s.distance - depth_sum / static_cast<float>(n);
        if (kg3dAddZbufen()) {
            const std::size_t e = static_cast<std::size_t>(s.entries - 1);
            if (mode != 0) {
                l.entries[e] = {kKg3dContour, n, base + 1, mode, outline, 0, 0};
                l.sizes[e] = centre_coordinate;
            } else {
                l.entries[e] = {kKg3dPanel, n, base + 1, centre_index, outline, 0, 0};
            }
            l.keys[e] = key;
            return;
        }
    }
    // Drawn at once: the contour gets no outline of its own, and kg3d_panel_now draws it with fill
    // -1 for contour modes, so the bands are not painted over.
    if (mode != 0) kg3d_draw_contour(l.x, l.y, c, n, mode, -1, centre_coordinate);
    kg3d_panel_now(n, mode != 0 ? -1 : centre_index, outline);
}

// n counts the repeated closing vertex: next wraps vertex n-1 back to 1, so for n 5 the edges run
// 1-2, 2-3, 3-4 and 4-1. Mode 2 paints bands of fill colour; any other mode draws isolines over a
// fill in colour 0.
void kg3d_draw_contour(std::span<const float> x, std::span<const float> y, std::span<const float> c, int n, int mode,
                       int outline, float centre) {
    if (n < 3) return;
    const auto at = [](std::span<const float> a, int k) { return a[static_cast<std::size_t>(k - 1)]; };
    const auto next = [n](int k) { return k % (n - 1) + 1; };
    int lo = 0, hi = 0;
    // The closing vertex is included here, which leaves lo and hi unchanged since it repeats
    // vertex 1.
    for (int k = 1; k <= n; ++k) {
        const int i = kg3d_colour_index(at(c, k));
        lo = k == 1 ? i : std::min(lo, i);
        hi = k == 1 ? i : std::max(hi, i);
    }
    const bool bands = mode == 2;
    GSFACI(bands ? lo : 0);
    GFA(n, x, y);
    // Each boundary between adjacent colour indices is a level; its coordinate is the index
    // itself.
    for (int level = lo + 1; level <= hi; ++level) {
        const float lv = static_cast<float>(level);
        if (bands) GSFACI(level);
        else GSPLCI(level);
        std::vector<float> cx, cy;
        for (int k = 1; k < n; ++k) {
            const int j = next(k);
            const int sk = side(at(c, k), lv), sj = side(at(c, j), lv);
            // Opposite strict sides: the crossing is interpolated linearly. With ck 2, cj 5 and
            // level 3 the span is 3, wk is 2/3 and wj is 1/3, a third of the way from k.
            if (sk + sj == 0 && sk != 0) {
                const float span = std::fabs(at(c, j) - at(c, k));
                const float wk = std::fabs(at(c, j) - lv) / span, wj = std::fabs(at(c, k) - lv) / span;
                cx.push_back(at(x, k) * wk + at(x, j) * wj);
                cy.push_back(at(y, k) * wk + at(y, j) * wj);
            } else if (sk + sj == 1) {
                const int on = sk == 0 ? k : j;
                cx.push_back(at(x, on));
                cy.push_back(at(y, on));
            }
        }
        const std::size_t m = cx.size();
        if (m == 2) {
            if (!bands) {
                segment(cx[0], cy[0], cx[1], cy[1]);
                continue;
            }
            // The part above the level: its vertices and, on each edge leaving or entering
            // it, the next crossing.
            std::vector<float> px, py;
            // Edges are walked in the same order as in the search above, so each change of side
            // takes the next crossing found.
            std::size_t taken = 0;
            for (int k = 1; k < n; ++k) {
                const int j = next(k);
                const bool ak = side(at(c, k), lv) == 1, aj = side(at(c, j), lv) == 1;
                if (ak) px.push_back(at(x, k)), py.push_back(at(y, k));
                if (ak != aj && taken < m) px.push_back(cx[taken]), py.push_back(cy[taken]), ++taken;
            }
            // The part above the level is filled in the level's colour over the lower band already
            // painted.
            polygon(px, py);
        } else if (m == 4 && n == 5) {
            // A saddle: the centre above the level joins the vertices above it (the sum of
            // the corners would leave the choice to the scale's offset).
            const float s = centre - lv;
            // In a saddle the corners alternate sides, so corner 1 above means corners 1 and 3 are
            // above and 2 and 4 below; crossing i lies on edge i to i+1.
            const bool a1 = side(at(c, 1), lv) == 1;
            // Crossings 1..4 as X(i); the pairing follows the centre value.
            const auto X = [&](int i) { return cx[static_cast<std::size_t>(i - 1)]; };
            const auto Y = [&](int i) { return cy[static_cast<std::size_t>(i - 1)]; };
            const bool joined = s > 0.0F;
            if (!bands) {
                // With corners 2 and 4 above and the centre above, the segments cut off corners 1
                // and 3, joining 2 and 4 across the middle; the other pairing cuts off corners 2
                // and 4.
                if (joined != a1) {
                    segment(X(1), Y(1), X(4), Y(4));
                    segment(X(2), Y(2), X(3), Y(3));
                } else {
                    segment(X(1), Y(1), X(2), Y(2));
                    segment(X(3), Y(3), X(4), Y(4));
                }
                continue;
            }
            // Centre above: one hexagon spans the two upper corners; centre below: each upper
            // corner gets its own triangle.
            if (joined && !a1) {
                polygon({at(x, 2), X(2), X(3), at(x, 4), X(4), X(1)}, {at(y, 2), Y(2), Y(3), at(y, 4), Y(4), Y(1)});
            } else if (joined) {
                polygon({at(x, 1), X(1), X(2), at(x, 3), X(3), X(4)}, {at(y, 1), Y(1), Y(2), at(y, 3), Y(3), Y(4)});
            } else if (!a1) {
                polygon({at(x, 2), X(2), X(1)}, {at(y, 2), Y(2), Y(1)});
                polygon({at(x, 4), X(4), X(3)}, {at(y, 4), Y(4), Y(3)});
            } else {
                polygon({at(x, 1), X(1), X(4)}, {at(y, 1), Y(1), Y(4)});
                polygon({at(x, 3), X(2), X(3)}, {at(y, 3), Y(2), Y(3)});
            }
        }
    }
    // The outline is drawn last, over the fills and the isolines.
    if (outline >= 0) {
        GSPLCI(outline);
        GPL(n, x, y);
    }
}

// The bar spans 0.2..0.8 of the window height at x 0.92..0.97, one box per colour; with 21 colours
// each box is about 0.0286 high. The low value goes below the bar, the high value and then the
// title above it; the pen and alignment are restored at the end in both the state and the kernel.
void kg3dContourScale(std::string_view title) {
    Kg3dState& s = kg3d_state();
    const int pen = s.pen, align_h = s.align_h, align_v = s.align_v;
    kg3dPen(1);
    s.align_h = 2;
    s.align_v = 3;
    GSTXAL(2, 3);
    std::string text;
    int length = 0;
    // Values within 0.00001 of zero print as zero.
    kg3dValueString(s.contour_low, text, 0.00001F, length);
    kg3dScreenText(text, dgTextLength(text), 0.945F, 0.2F - 1.2F * s.text_height);
    kg3dValueString(s.contour_high, text, 0.00001F, length);
    kg3dScreenText(text, dgTextLength(text), 0.945F, 0.8F + 1.2F * s.text_height);
    kg3dScreenText(title, dgTextLength(title), 0.945F, 0.8F + 2.4F * s.text_height);
    for (int k = 1; k <= s.contour_count; ++k) {
        kg3dPen(-(s.contour_first + k - 1));
        const float lo = 0.2F + 0.6F * static_cast<float>(k - 1) / static_cast<float>(s.contour_count);
        const float hi = 0.2F + 0.6F * static_cast<float>(k) / static_cast<float>(s.contour_count);
        const std::array<float, 10> box{0.92F, lo, 0.97F, lo, 0.97F, hi, 0.92F, hi, 0.92F, lo};
        kg3dPanel2D(box, 5, -1);
    }
    kg3dPen(pen);
    s.align_h = align_h;
    s.align_v = align_v;
    GSTXAL(align_h, align_v);
}

// The text is always 8 characters, padded or cut, and length is the count up to the last
// non-blank, 0 when all blank.
void kg3dValueString(float value, std::string& text, float resolution, int& length) {
    const float a = std::fabs(value);
    const bool negative = value < 0.0F;
    const auto fixed = [&](int decimals) { return core::fmt("(f8." + std::to_string(decimals) + ")", value); };
    if (a <= resolution) {
        text = core::fmt("(f8.4)", 0.0F);
    } else if (value >= 10000000.0F || value <= -1000000.0F || a < 0.0001F) {
        // For 0.00005 the logarithm -4.3 truncates to -4 and is lowered to -5, giving a mantissa
        // of 5; for 1.5e7 the exponent is 7 and the mantissa 1.5.
        int e = static_cast<int>(std::trunc(std::log10(a)));
        if (a < 0.0001F) --e;
        float m = value / std::pow(10.0F, static_cast<float>(e));
        // A mantissa that would round to 10 moves to the next exponent, so 9.99e7 prints as 0.999
        // times 10 to the 8th.
        if (std::fabs(m) > 9.95F) {
            ++e;
            m = value / std::pow(10.0F, static_cast<float>(e));
        }
        // Each format fills 8 characters, and a negative mantissa gets one decimal less to leave
        // room for its sign.
        const bool positive = m > 0.0F;
        if (e == 0) text = fixed(0);
        else if (e > 9) text = core::fmt(positive ? "(f5.3,'e',i2)" : "(f5.2,'e',i2)", m, e);
        else if (e >= 1) text = core::fmt(positive ? "(f6.4,'e',i1)" : "(f6.3,'e',i1)", m, e);
        else if (e >= -9) text = core::fmt(positive ? "(f5.3,'e',i2)" : "(f5.2,'e',i2)", m, e);
        else text = core::fmt(positive ? "(f4.2,'e',i3)" : "(f4.1,'e',i3)", m, e);
    } else if (a >= 1000000.0F) {
        // Here the value lies between 1e6 and 1e7, and only the digits before the point fit.
        text = fixed(0);
    } else {
        // The first threshold not above the magnitude sets the decimals: at 1e5 or more 1, at 10
        // up to 100 5, from 0.0001 up to 10 6. For example 123.456 takes 4 and prints as 123.4560,
        // while -123.456 takes 3 and prints as -123.456.
        constexpr std::array<float, 6> kFrom{100000.0F, 10000.0F, 1000.0F, 100.0F, 10.0F, 0.0001F};
        int decimals = 6;
        for (std::size_t k = 0; k < kFrom.size(); ++k) {
            if (a >= kFrom[k]) {
                decimals = static_cast<int>(k) + 1;
                break;
            }
        }
        text = fixed(negative ? decimals - 1 : decimals);
    }
    text.resize(8, ' ');
    length = static_cast<int>(text.find_last_not_of(' ') + 1);
}

}  // namespace zeview::graphics
