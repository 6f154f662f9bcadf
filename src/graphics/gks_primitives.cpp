// gks_primitives.cpp: the world-to-pixel mapping, the clipping of a segment against the
// window (CLIPSEG), and the polyline, fill-area and polymarker primitives.
//
// Window edges and corners of the fill clipping (edge codes 1 left, 2 bottom, 3 right,
// 4 top; corner k lies between edge k-1 and edge k, edge 0 being edge 4):
//
//      corner 1 ---- top (4) ---- corner 4
//         |                          |
//      left (1)                  right (3)
//         |                          |
//      corner 2 -- bottom (2) --- corner 3
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/fio.hpp"
#include "graphics/backend.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/messages.hpp"

namespace zeview::graphics {
namespace {

// The points of a primitive: refused with a message when the arrays hold fewer than n.
bool points_fit(int n, std::span<const float> x, std::span<const float> y, std::string_view routine) {
    // The shorter of the two arrays bounds the points; n of zero or less passes, and the callers
    // then draw nothing. With n = 5 and arrays of 5 and 3, held is 3 and the primitive is refused.
    const std::size_t held = std::min(x.size(), y.size());
    if (n <= 0 || static_cast<std::size_t>(n) <= held) return true;
    // The message goes to unit 6 with the routine's name, the count asked and the count held.
    core::write(6, msg::ERR_POINTS, routine, n, static_cast<long long>(held));
    return false;
}

struct Pixel {
    int x, y;
};

// Both coordinates go through the current transformation's maps as floats, then pixel_of truncates
// toward zero, keeps them within ±1e9 and turns NaN into 0.
Pixel pixel(float x, float y) {
    float px = 0.0F;
    float py = 0.0F;
    world_to_pixel_f(x, y, px, py);
    return {pixel_of(px), pixel_of(py)};
}

// Only meaningful between a backend begin and end; the callers open and close the primitive around
// it.
void emit(float x, float y) {
    const Pixel p = pixel(x, y);
    backend().vertex(p.x, p.y);
}

// The two border crossings of a segment whose ends are both outside, nearer one first;
// false when it does not cross. A crossing through a corner, recorded once per edge,
// counts once.
bool crossing_pair(float x1, float y1, int count, const float xs[4], const float ys[4], const int codes[4],
                   std::array<float, 2>& cx, std::array<float, 2>& cy, std::array<int, 2>& cc) {
    // CLIPSEG records a corner crossing on both edges it touches, so up to four records can
    // describe only two distinct points. If every record is the same point, the segment merely
    // touches a corner and nothing is drawn.
    if (count < 2) return false;
    int far = -1;
    for (int k = 1; k < count; ++k) {
        if (xs[k] != xs[0] || ys[k] != ys[0]) {
            far = k;
            break;
        }
    }
    if (far < 0) return false;
    int a = 0;
    int b = far;
    const auto d2 = [&](int k) { return (xs[k] - x1) * (xs[k] - x1) + (ys[k] - y1) * (ys[k] - y1); };
    // Squared distances from the segment's first end decide the order, so cx[0] is where the walk
    // along the segment meets the border first.
    if (d2(b) < d2(a)) std::swap(a, b);
    cx = {xs[a], xs[b]};
    cy = {ys[a], ys[b]};
    cc = {codes[a], codes[b]};
    return true;
}

// Zero means no stipple, and GPL then leaves the backend's stipple alone. Styles above 4 or below
// 0 all get the last pattern.
int stipple_pattern(int style) {
    switch (style) {
    case 0: return 0;
    case 1: return 0x00FF;  // dashed
    case 2: return 0x0101;  // dotted
    case 3: return 0x1C47;  // chain
    case 4: return 0x0808;
    default: return 0x0404;
    }
}

// --- fill clipping -------------------------------------------------------------------------

struct Entry {
    // Already in pixels. Corners inserted later go through pixel() as well, so every entry is in
    // the same space.
    Pixel p;
    int code;  // -1 a polygon vertex (or used), 1..4 the edge a crossing lies on
};

// The corners from edge `from` to edge `to` going through corners from, from-1, ... (or
// from+1, from+2, ... when that way meets an outside corner first); empty when neither way
// passes inside corners only.
std::vector<int> corners_between(int from, int to, const std::array<bool, 5>& inside) {
    // Maps any int onto 1..4: wrap(0) is 4 and wrap(5) is 1.
    const auto wrap = [](int c) { return ((c - 1) % 4 + 4) % 4 + 1; };
    std::vector<int> got;
    // First way: from corner `from`, the edge beyond corner c is c-1. From 1 to 3 this gives
    // corner 1, then edge 4, then corner 4, reaching edge 3, so {1, 4}. An outside corner abandons
    // this way.
    for (int c = from, steps = 0; steps < 4; c = wrap(c - 1), ++steps) {
        if (!inside[static_cast<std::size_t>(c)]) {
            got.clear();
            break;
        }
        got.push_back(c);
        if (wrap(c - 1) == to) return got;
    }
    got.clear();
    // Second way: corner c lies between edges c-1 and c, so it starts at from+1 and stops at `to`.
    // From 3 to 4 this gives {4}.
    for (int c = wrap(from + 1), steps = 0; steps < 4; c = wrap(c + 1), ++steps) {
        if (!inside[static_cast<std::size_t>(c)]) return {};
        got.push_back(c);
        if (c == to) return got;
    }
    return {};
}

void draw_polygon(const std::vector<Entry>& list) {
    Backend& b = backend();
    b.begin(Primitive::Polygon);
    for (const Entry& e : list) b.vertex(e.p.x, e.p.y);
    b.end();
}

}  // namespace

// Uses the current transformation's window and viewport x limits and the workstation's. With
// window 0..10, viewport 0..1, workstation window 0..1 and viewport 0..500, world x 5 maps to NDC
// 0.5 and then to pixel 250.
PixelMap pixel_map_x() {
    const GksState& g = gks_state();
    const auto& w = g.window[static_cast<std::size_t>(g.transformation)];
    const auto& v = g.viewport[static_cast<std::size_t>(g.transformation)];
    return {w[0], w[1], v[0], v[1], g.ws_window[0], g.ws_window[1], g.ws_viewport[0], g.ws_viewport[1]};
}

// The y limits; PixelMap::y subtracts from p1 because pixel rows count down from the top.
PixelMap pixel_map_y() {
    const GksState& g = gks_state();
    const auto& w = g.window[static_cast<std::size_t>(g.transformation)];
    const auto& v = g.viewport[static_cast<std::size_t>(g.transformation)];
    return {w[2], w[3], v[2], v[3], g.ws_window[2], g.ws_window[3], g.ws_viewport[2], g.ws_viewport[3]};
}

// Both maps are rebuilt from the state on every call.
void world_to_pixel_f(float x, float y, float& px, float& py) {
    px = pixel_map_x().x(x);
    py = pixel_map_y().y(y);
}

void glgksWorldToPixel(float x, float y, int& ix, int& iy) {
    const Pixel p = pixel(x, y);
    ix = p.x;
    iy = p.y;
}

void glgksWorldToPixelEntry(float x, float y, int& ix, int& iy) { glgksWorldToPixel(x, y, ix, iy); }

// Multiplying by fx or fy, which is -1 for a reversed range, flips both sides of each comparison.
// A window x of 10..0 with x = 3 tests -10 <= -3 <= 0 and counts as inside.
bool inside_window(float x, float y) {
    const GksState& g = gks_state();
    const std::size_t t = static_cast<std::size_t>(g.transformation);
    const auto& w = g.window[t];
    const float fx = g.fx[t];
    const float fy = g.fy[t];
    return fx * w[0] <= fx * x && fx * x <= fx * w[1] && fy * w[2] <= fy * y && fy * y <= fy * w[3];
}

void ordered_window(float& xmin, float& xmax, float& ymin, float& ymax) {
    const GksState& g = gks_state();
    const std::size_t t = static_cast<std::size_t>(g.transformation);
    const auto& w = g.window[t];
    xmin = w[0];
    xmax = w[1];
    ymin = w[2];
    ymax = w[3];
    // Only the sign of fx and fy is read.
    if (g.fx[t] < 0.0F) std::swap(xmin, xmax);
    if (g.fy[t] < 0.0F) std::swap(ymin, ymax);
}

// Records at most four border crossings, coded 1 left, 3 right, 2 bottom and 4 top. The ends are
// ordered by x and clipped to the vertical edges first, then the clipped piece is ordered by y and
// tested against the horizontal edges. The caller's arrays must hold four.
void CLIPSEG(float x1, float y1, float x2, float y2, int& count, float xs[4], float ys[4], int codes[4]) {
    float xmin = 0.0F, xmax = 0.0F, ymin = 0.0F, ymax = 0.0F;
    ordered_window(xmin, xmax, ymin, ymax);
    count = 0;
    const auto record = [&](float x, float y, int code) {
        xs[count] = x;
        ys[count] = y;
        codes[count] = code;
        ++count;
    };
    // Linear interpolation between a near and a far end at the edge value e.
    const auto across = [](float e, float near_c, float far_c, float near_v, float far_v) {
        // Each caller's condition puts e strictly between different near and far values, so the
        // divisor is never zero. For example, across(0, -1, 2, -1, 2) gives 0.
        return (far_c - e) / (far_c - near_c) * near_v + (e - near_c) / (far_c - near_c) * far_v;
    };
    float lx = x1, ly = y1, rx = x2, ry = y2;
    if (rx < lx) {
        std::swap(lx, rx);
        std::swap(ly, ry);
    }
    // The left end moves onto the edge so the y tests below see only the clipped piece. A crossing
    // outside the y range moves the end but is not recorded.
    if (xmin > lx && rx >= xmin) {
        const float y = across(xmin, lx, rx, ly, ry);
        lx = xmin;
        ly = y;
        if (ymin <= y && y <= ymax) record(xmin, y, 1);
    }
    if (xmax >= lx && rx > xmax) {
        const float y = across(xmax, lx, rx, ly, ry);
        rx = xmax;
        ry = y;
        if (ymin <= y && y <= ymax) record(xmax, y, 3);
    }
    // The clipped piece is reordered by y because the x ordering says nothing about which end is
    // lower.
    float bx = lx, by = ly, tx = rx, ty = ry;
    if (ty < by) {
        std::swap(bx, tx);
        std::swap(by, ty);
    }
    if (ymin > by && ty >= ymin) {
        const float x = across(ymin, by, ty, bx, tx);
        bx = x;
        by = ymin;
        if (xmin <= x && x <= xmax) record(x, ymin, 2);
    }
    // The top edge is tested last, so its end needs no update.
    if (ty > ymax && ymax >= by) {
        const float x = across(ymax, by, ty, bx, tx);
        if (xmin <= x && x <= xmax) record(x, ymax, 4);
    }
    // Only a pair is sorted here; three or four corner records are left to crossing_pair. From
    // (-1,-1) to (2,2) over the window 0..1, the records are (0,0) on edge 1 and (1,1) on edge 3,
    // and (0,0) stays first.
    if (count == 2) {
        const float d0 = (xs[0] - x1) * (xs[0] - x1) + (ys[0] - y1) * (ys[0] - y1);
        const float d1 = (xs[1] - x1) * (xs[1] - x1) + (ys[1] - y1) * (ys[1] - y1);
        if (d1 < d0) {
            std::swap(xs[0], xs[1]);
            std::swap(ys[0], ys[1]);
            std::swap(codes[0], codes[1]);
        }
    }
}

void glgksPolyline(int n, std::span<const float> x, std::span<const float> y) {
    if (n < 1) return;
    Backend& b = backend();
    // Without clipping, all n points form one strip.
    if (!gks_state().clip) {
        b.begin(Primitive::LineStrip);
        for (int i = 0; i < n; ++i) emit(x[i], y[i]);
        b.end();
        return;
    }
    // A strip stays open while consecutive points are inside.
    bool open = false;
    bool prev_in = false;
    float xs[4], ys[4];
    int codes[4];
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const bool in = inside_window(x[i], y[i]);
        if (in) {
            if (!open) {
                b.begin(Primitive::LineStrip);
                open = true;
            }
            // A segment entering from outside starts its strip at the crossing, xs[0], before the
            // inside point.
            if (i > 0 && !prev_in) {
                CLIPSEG(x[i - 1], y[i - 1], x[i], y[i], count, xs, ys, codes);
                if (count >= 1) emit(xs[0], ys[0]);
            }
            emit(x[i], y[i]);
        } else if (i > 0) {
            CLIPSEG(x[i - 1], y[i - 1], x[i], y[i], count, xs, ys, codes);
            // A segment leaving the window ends the strip at its exit crossing.
            if (prev_in) {
                if (count >= 1) emit(xs[0], ys[0]);
                b.end();
                open = false;
            } else {
                // With both ends outside, a segment can still pass through the window, and it is
                // drawn as its own two-point strip.
                std::array<float, 2> cx{}, cy{};
                std::array<int, 2> cc{};
                if (crossing_pair(x[i - 1], y[i - 1], count, xs, ys, codes, cx, cy, cc)) {
                    if (open) b.end();
                    open = false;
                    b.begin(Primitive::LineStrip);
                    emit(cx[0], cy[0]);
                    emit(cx[1], cy[1]);
                    b.end();
                }
            }
        }
        prev_in = in;
    }
    // Closes a strip whose last point was inside.
    if (open) b.end();
}

void glgksFillArea(int n, std::span<const float> x, std::span<const float> y) {
    if (n < 1) return;
    // The list grows with the polygon: every vertex, two crossings per edge, four corners.
    std::vector<Entry> list;
    list.reserve(static_cast<std::size_t>(n) * 3U + 4U);
    if (!gks_state().clip) {
        // Without clipping, the vertices are drawn as given, marked as vertices.
        for (int i = 0; i < n; ++i) list.push_back({pixel(x[i], y[i]), -1});
        draw_polygon(list);
        return;
    }
    bool crossed = false;
    float xs[4], ys[4];
    int codes[4];
    int count = 0;
    const auto add_crossing = [&](float wx, float wy, int code) {
        list.push_back({pixel(wx, wy), code});
        crossed = true;
    };
    // The edge from vertex a to vertex b: its crossings, in the order the outline meets them.
    const auto clip_edge = [&](int a, int b, bool a_in, bool b_in) {
        // An edge with both ends inside has no crossing.
        if (a_in && b_in) return;
        CLIPSEG(x[a], y[a], x[b], y[b], count, xs, ys, codes);
        // One end inside gives a single crossing, taken as xs[0].
        if (a_in != b_in) {
            if (count >= 1) add_crossing(xs[0], ys[0], codes[0]);
            return;
        }
        std::array<float, 2> cx{}, cy{};
        std::array<int, 2> cc{};
        if (crossing_pair(x[a], y[a], count, xs, ys, codes, cx, cy, cc)) {
            add_crossing(cx[0], cy[0], cc[0]);
            add_crossing(cx[1], cy[1], cc[1]);
        }
    };
    // Each vertex is tested once, although it belongs to two edges.
    std::vector<bool> in(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) in[static_cast<std::size_t>(i)] = inside_window(x[i], y[i]);
    // The edge into vertex i is clipped before i is pushed, so an entry crossing comes before its
    // inside vertex in the outline.
    for (int i = 0; i < n; ++i) {
        if (i > 0) clip_edge(i - 1, i, in[static_cast<std::size_t>(i - 1)], in[static_cast<std::size_t>(i)]);
        if (in[static_cast<std::size_t>(i)]) list.push_back({pixel(x[i], y[i]), -1});
    }
    // The polygon is closed: its last edge is clipped like the others.
    if (n > 1) clip_edge(n - 1, 0, in[static_cast<std::size_t>(n - 1)], in[0]);
    // When vertices were kept and no crossing was found, the polygon is drawn as listed.
    if (!list.empty() && !crossed) {
        draw_polygon(list);
        return;
    }

    float xmin = 0.0F, xmax = 0.0F, ymin = 0.0F, ymax = 0.0F;
    ordered_window(xmin, xmax, ymin, ymax);
    // Index k gives corner k of the diagram: 1 is (xmin, ymax), 2 is (xmin, ymin), 3 is (xmax,
    // ymin) and 4 is (xmax, ymax). Index 0 is unused.
    const std::array<float, 5> kx{0.0F, xmin, xmin, xmax, xmax};
    const std::array<float, 5> ky{0.0F, ymax, ymin, ymin, ymax};
    std::array<bool, 5> corner_in{};
    int corners = 0;
    for (std::size_t k = 1; k <= 4; ++k) {
        // Corners are tested against the world-coordinate polygon, not the clipped list.
        corner_in[k] = glgksPointInPolygon(n, x, y, kx[k], ky[k]);
        if (corner_in[k]) ++corners;
    }
    // With all four corners inside the polygon, the list is replaced by the window's rectangle.
    if (corners == 4) {
        list.clear();
        for (std::size_t k = 1; k <= 4; ++k) list.push_back({pixel(kx[k], ky[k]), -1});
        draw_polygon(list);
        return;
    }
    if (corners > 0 && !list.empty()) {
        // Inside corners go between an exit and the next entry on another edge.
        const std::size_t m = list.size();
        // after[i] holds the corners that follow entry i; the last entry pairs with the first.
        std::vector<std::vector<int>> after(m);
        for (std::size_t i = 0; i < m; ++i) {
            Entry& a = list[i];
            Entry& b = list[(i + 1) % m];
            // Only two consecutive crossings on different edges can enclose corners.
            if (a.code <= 0 || b.code <= 0 || a.code == b.code) continue;
            // An exit on right (3) followed by an entry on top (4), with corner 3 outside and
            // corner 4 inside, gives {4}.
            after[i] = corners_between(a.code, b.code, corner_in);
            if (after[i].empty()) continue;
            // Marking b stops it from starting the next pair, so no crossing is used twice.
            a.code = -1;
            b.code = -1;
        }
        std::vector<Entry> out;
        out.reserve(m + 4U);
        for (std::size_t i = 0; i < m; ++i) {
            out.push_back(list[i]);
            for (int c : after[i]) out.push_back({pixel(kx[static_cast<std::size_t>(c)], ky[static_cast<std::size_t>(c)]), -1});
        }
        list = std::move(out);
    }
    // Empty when no vertex was kept and no corner was inserted: the window shows none of the
    // polygon.
    if (list.empty()) return;
    draw_polygon(list);
}

// The stipple is reset to 0 afterwards so the pattern does not carry over to later primitives.
void GPL(int n, std::span<const float> x, std::span<const float> y) {
    if (!points_fit(n, x, y, "GPL")) return;
    const GksState& g = gks_state();
    Backend& b = backend();
    set_colour(g.polyline_ci);
    b.line_width(g.line_width);
    const int pattern = stipple_pattern(g.line_style);
    if (pattern != 0) b.line_stipple(pattern);
    glgksPolyline(n, x, y);
    if (pattern != 0) b.line_stipple(0);
}

void GFA(int n, std::span<const float> x, std::span<const float> y) {
    if (!points_fit(n, x, y, "GFA")) return;
    set_colour(gks_state().fill_ci);
    glgksFillArea(n, x, y);
}

// Each marker is built in world coordinates and drawn through the polyline or fill core, so
// clipping applies to the marker's lines.
void GPM(int n, std::span<const float> x, std::span<const float> y) {
    if (!points_fit(n, x, y, "GPM")) return;
    const GksState& g = gks_state();
    const GksWindowState& ws = window_state();
    set_colour(g.marker_ci);
    backend().line_width(1.0F);
    const auto& w = g.window[static_cast<std::size_t>(g.transformation)];
    const auto& v = g.viewport[static_cast<std::size_t>(g.transformation)];
    const float s = g.marker_size;
    const float vw = v[1] - v[0];
    const float vh = v[3] - v[2];
    // The half-width is s/200 of the window width, scaled by the viewport's and the plot window's
    // height-to-width ratios. With a window width of 10, s = 4, a square viewport and a 500×400
    // window, hx is 0.2 × 0.8 = 0.16.
    const float hx = (w[1] - w[0]) * s / 200.0F * (vh / vw) * (static_cast<float>(ws.height) / static_cast<float>(ws.width));
    const float hy = (w[3] - w[2]) * s / 200.0F;
    const float qx = hx / 2.0F;
    const float qy = hy / 2.0F;

    enum Element { S, O, U, V, Hb, X, D, W, C };
    struct Shape {
        std::vector<Element> elements;
        bool filled;
    };
    // Indexed by marker_type; a type outside 0..21 draws nothing. Entries marked filled go through
    // the fill core.
    static const std::array<Shape, 22> kTypes{{
        {{S}, false},        {{C}, false},        {{U}, false},      {{V, Hb}, false},    {{X}, false},
        {{D}, false},        {{W}, false},        {{S, X}, false},   {{V, Hb, X}, false}, {{V, Hb, D}, false},
        {{O, V, Hb}, false}, {{U, W}, false},     {{S, V, Hb}, false}, {{O, X}, false},   {{S, U}, false},
        {{C}, true},         {{U}, true},         {{W}, true},       {{S}, true},         {{V}, false},
        {{Hb}, false},       {{D}, true},
    }};
    if (g.marker_type < 0 || g.marker_type >= static_cast<int>(kTypes.size())) return;
    const Shape& shape = kTypes[static_cast<std::size_t>(g.marker_type)];

    std::vector<float> ex, ey;
    const auto outline = [&](bool filled) {
        const int m = static_cast<int>(ex.size());
        if (filled) glgksFillArea(m, ex, ey);
        else glgksPolyline(m, ex, ey);
    };
    // ex and ey are cleared for each element and reused across points.
    for (int i = 0; i < n; ++i) {
        const float px = x[i];
        const float py = y[i];
        for (Element e : shape.elements) {
            ex.clear();
            ey.clear();
            const auto pt = [&](float a, float b) {
                ex.push_back(a);
                ey.push_back(b);
            };
            switch (e) {
            case S:
                pt(px + hx, py + hy), pt(px + hx, py - hy), pt(px - hx, py - hy), pt(px - hx, py + hy), pt(px + hx, py + hy);
                break;
            case O:
                pt(px + qx, py + hy), pt(px + hx, py + qy), pt(px + hx, py - qy), pt(px + qx, py - hy);
                pt(px - qx, py - hy), pt(px - hx, py - qy), pt(px - hx, py + qy), pt(px - qx, py + hy);
                pt(px + qx, py + hy);
                break;
            case U: pt(px, py + hy), pt(px + hx, py - hy), pt(px - hx, py - hy), pt(px, py + hy); break;
            case V: pt(px, py - hy), pt(px, py + hy); break;
            case Hb: pt(px + hx, py), pt(px - hx, py); break;
            // The first diagonal is drawn here at once; the second is left for the call after the
            // switch.
            case X:
                pt(px + hx, py + hy), pt(px - hx, py - hy);
                outline(false);
                ex.clear();
                ey.clear();
                pt(px + hx, py - hy), pt(px - hx, py + hy);
                break;
            case D: pt(px + hx, py), pt(px, py - hy), pt(px - hx, py), pt(px, py + hy), pt(px + hx, py); break;
            case W: pt(px, py - hy), pt(px + hx, py + hy), pt(px - hx, py + hy), pt(px, py - hy); break;
            case C:
                for (int k = 0; k < 20; ++k) {
                    // k runs 0..19 over 19 steps, so k = 19 repeats the angle of k = 0 and the
                    // outline closes.
                    const double a = 2.0 * 3.14159265358979323846 * k / 19.0;
                    pt(px + hx * static_cast<float>(std::cos(a)), py + hy * static_cast<float>(std::sin(a)));
                }
                break;
            }
            // Every element of a shape takes the shape's filled flag.
            outline(shape.filled);
        }
    }
}

}  // namespace zeview::graphics
