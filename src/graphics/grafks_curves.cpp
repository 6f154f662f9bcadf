// grafks_curves.cpp: curves with markers, filled areas, vectors with arrow heads, grids,
// pens, thickness, markers and line styles of the graph library.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/fio.hpp"
#include "graphics/gks_state.hpp"
#include "graphics/grafks.hpp"
#include "graphics/menu.hpp"
#include "graphics/messages.hpp"

namespace zeview::graphics {
namespace {

std::size_t count_of(int n, std::span<const float> x, std::span<const float> y) {
    // A negative n counts as zero, and the count never exceeds either array.
    return std::min({static_cast<std::size_t>(std::max(n, 0)), x.size(), y.size()});
}

// Parts of a grid line from a to b (along its own axis) outside the blank range lo..hi
// (ordered from a to b); whole when neither edge lies within a..b, unless `parts_only`.
void blanked_line(float at, float a, float b, float lo, float hi, bool vertical, bool parts_only) {
    // Each part is drawn through dgVectorBody as a plain segment, so the polar or log mapping
    // applies.
    const auto draw = [&](float p, float q) {
        if (vertical) dgVectorBody(at, p, at, q, 0);
        else dgVectorBody(p, at, q, at, 0);
    };
    // The product is at most zero exactly when v lies between a and b, inclusive, in either order.
    const auto within = [&](float v) { return (v - a) * (v - b) <= 0.0F; };
    // In parts_only mode, lo and hi are judged only against the ends they face, along the
    // direction from a to b. If neither applies, nothing is drawn. This relies on lo..hi already
    // being ordered like a..b.
    const bool lo_in = parts_only ? (b > a ? lo > a : lo < a) : within(lo);
    const bool hi_in = parts_only ? (b > a ? hi < b : hi > b) : within(hi);
    if (lo_in) draw(a, lo);
    if (hi_in) draw(hi, b);
    if (!lo_in && !hi_in && !parts_only) draw(a, b);
}

}  // namespace

// In polar mode every point is mapped to page units. In log mode a point with a y of zero or less
// is dropped and log10 of y is used. An imark of zero or more draws the line, and a nonzero imark
// places a marker on every |imark|-th point.
void dgCurve(std::span<const float> x, std::span<const float> y, int n, int imark) {
    GrafksState& s = grafks_state();
    std::size_t m = count_of(n, x, y);
    std::vector<float> tx, ty;
    std::span<const float> cx = x, cy = y;
    if (s.polar) {
        // Buffers sized to the curve.
        tx.resize(m);
        ty.resize(m);
        dgPolarTransformArray(static_cast<int>(m), x, y, tx, ty);
        cx = tx, cy = ty;
    } else if (s.log) {
        tx.reserve(m);
        ty.reserve(m);
        for (std::size_t i = 0; i < m; ++i) {
            if (y[i] > 0.0F) {
                tx.push_back(x[i]);
                ty.push_back(std::log10(y[i]));
            }
        }
        m = tx.size();
        cx = tx, cy = ty;
    }
    const int count = static_cast<int>(m);
    if (imark >= 0) grafks::thinned_polyline(count, cx, cy);
    if (imark != 0) {
        const std::size_t k = static_cast<std::size_t>(std::abs(imark));
        for (std::size_t i = 0; i < m; i += k) GPM(1, cx.subspan(i, 1), cy.subspan(i, 1));
        // For a step of 2 or more, the last point also gets a marker. With imark = -3 and 8
        // points, markers fall on points 0, 3, 6 and 7 and no line is drawn.
        if (k >= 2 && m >= 1) GPM(1, cx.subspan(m - 1, 1), cy.subspan(m - 1, 1));
    }
    s.last_marker = imark;
}

void dgFillArea(std::span<const float> x, std::span<const float> y, int n) {
    const std::size_t m = count_of(n, x, y);
    // Only the polar state changes the points here; the log state does not.
    if (grafks_state().polar) {
        std::vector<float> tx(m), ty(m);
        dgPolarTransformArray(static_cast<int>(m), x, y, tx, ty);
        GFA(static_cast<int>(m), tx, ty);
        return;
    }
    GFA(static_cast<int>(m), x, y);
}

namespace {

void vector_points(float x1, float y1, float x2, float y2, int code) {
    // The code's thousands give the head width, the hundreds the head length and the units the
    // style. For 1203, the head is 1/3 of the shaft long (f = 2/6) and 0.6 times that wide (w =
    // 3/5). A zero-length vector, or units below 1 (including any negative code), gives a plain
    // segment.
    const int k = code / 1000;
    const int h = (code / 100) % 10;
    const int u = code % 10;
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    if ((dx == 0.0F && dy == 0.0F) || u < 1) {
        grafks::segment(x1, y1, x2, y2);
        return;
    }
    const float f = (h >= 1 && h <= 5) ? static_cast<float>(h) / 6.0F : 0.4F;
    const float w = static_cast<float>(k + 2) / 5.0F;
    const float bx = x1 + (1.0F - f) * dx;
    const float by = y1 + (1.0F - f) * dy;
    // The barbs stand on the head's base at 1 - f along the shaft, offset by f * w along the
    // perpendicular (-dy, dx) and its opposite. The path runs from tail to tip, to each barb and
    // back to the tip.
    const float lx = bx + f * w * -dy, ly = by + f * w * dx;
    const float rx = bx + f * w * dy, ry = by + f * w * -dx;
    std::vector<float> px{x1, x2, lx, rx, x2};
    std::vector<float> py{y1, y2, ly, ry, y2};
    if (u == 2) {
        // Style 2 adds a second head at the tail, with its point at x1 and its barbs f along the
        // shaft.
        px.insert(px.end(), {x1, x1 + f * (dx - w * dy), x1 + f * (dx + w * dy), x1});
        py.insert(py.end(), {y1, y1 + f * (dy + w * dx), y1 + f * (dy - w * dx), y1});
    } else if (u == 3) {
        // Style 3 adds a path from the tail through two points across it, then to a point f along
        // the shaft.
        px.insert(px.end(), {x1, x1 + f * w * -dy, x1 + f * w * dy, x1 + f * dx});
        py.insert(py.end(), {y1, y1 + f * w * dx, y1 + f * w * -dx, y1 + f * dy});
    }
    GPL(static_cast<int>(px.size()), px, py);
}

}  // namespace

void dgVectorBody(float x1, float y1, float x2, float y2, int code) {
    const GrafksState& s = grafks_state();
    if (s.polar) {
        grafks::polar_point(x1, y1);
        grafks::polar_point(x2, y2);
    } else if (s.log) {
        // Both ends need a positive y in log mode; otherwise nothing is drawn.
        if (!(y1 > 0.0F && y2 > 0.0F)) return;
        y1 = std::log10(y1);
        y2 = std::log10(y2);
    }
    vector_points(x1, y1, x2, y2, code);
}

void dgVector(float x1, float y1, float x2, float y2, int code) { dgVectorBody(x1, y1, x2, y2, code); }

void dgPageVector(float x1, float y1, float x2, float y2, int code) {
    // While page lives, normalisation transformation 1 is selected, so the vector is drawn in page
    // units without the polar or log mapping.
    grafks::PageUnits page;
    vector_points(x1, y1, x2, y2, code);
}

void dgGrid(int nx, int ny) {
    const GrafksState& s = grafks_state();
    constexpr int kMaxLines = 10000;
    if (s.polar) {
        // Radial lines at each angle step, arcs at each radius step.
        if (nx != 0 && s.xs != 0.0F) {
            for (int i = 0; i < kMaxLines; ++i) {
                // In polar mode nx and ny only switch each family on or off. Radial lines step by
                // |xs| from a0 toward a1, and the loop stops once an angle lies beyond the range
                // by more than a small tolerance. With a0 = 0, a1 = 90 and xs = 30, lines fall at
                // 0, 30, 60 and 90.
                const float a = s.a0 + static_cast<float>(i) * std::fabs(s.xs) * (s.a1 >= s.a0 ? 1.0F : -1.0F);
                if ((a - s.a0) * (a - s.a1) > 1.0e-4F * std::fabs(s.xs * (s.a1 - s.a0))) break;
                std::array<float, 2> px{}, py{};
                dgPolarTransform(a, s.r0, px[0], py[0]);
                dgPolarTransform(a, s.r1, px[1], py[1]);
                GPL(2, px, py);
            }
        }
        if (ny != 0 && s.ys != 0.0F) {
            for (int i = 0; i < kMaxLines; ++i) {
                const float r = s.r0 + static_cast<float>(i) * std::fabs(s.ys) * (s.r1 >= s.r0 ? 1.0F : -1.0F);
                if ((r - s.r0) * (r - s.r1) > 1.0e-4F * std::fabs(s.ys * (s.r1 - s.r0))) break;
                grafks::polar_arc(r);
            }
        }
        return;
    }
    // A positive n divides the step into n parts, and a negative n divides it by the minor count,
    // or not at all if that count is not positive. With xs = 10, nx = 2 gives 5, and nx = -1 with
    // x_minor = 5 gives 2. Zero draws no lines.
    const auto spacing = [](int n, float step, int minor) {
        if (n > 0) return step / static_cast<float>(n);
        if (n < 0) return minor > 0 ? step / static_cast<float>(minor) : step;
        return 0.0F;
    };
    // The blank area in graph units, ordered from the origin's side.
    float bx1 = 0.0F, bx2 = 0.0F, by1 = 0.0F, by2 = 0.0F;
    if (s.blank) {
        // blank_area holds plot-area positions 0..area_w and 0..area_h in the order x1, y1, x2,
        // y2. These are mapped to graph units, on a logarithmic y scale in log mode.
        const auto gx = [&](float p) { return s.xo + p * (s.xe - s.xo) / s.area_w; };
        const auto gy = [&](float p) {
            if (s.log) {
                const float l0 = std::log10(s.yo), l1 = std::log10(s.ye);
                return std::pow(10.0F, l0 + p * (l1 - l0) / s.area_h);
            }
            return s.yo + p * (s.ye - s.yo) / s.area_h;
        };
        bx1 = gx(s.blank_area[0]), bx2 = gx(s.blank_area[2]);
        by1 = gy(s.blank_area[1]), by2 = gy(s.blank_area[3]);
        // The swaps make each blank range run in the same direction as its axis, which the
        // parts_only tests in blanked_line rely on.
        if ((bx2 - bx1) * (s.xe - s.xo) < 0.0F) std::swap(bx1, bx2);
        if ((by2 - by1) * (s.ye - s.yo) < 0.0F) std::swap(by1, by2);
    }
    const auto in_range = [](float v, float a, float b) { return (v - a) * (v - b) <= 0.0F; };
    const float sx = spacing(nx, s.xs, s.x_minor);
    if (sx != 0.0F) {
        for (int i = 0; i < kMaxLines; ++i) {
            const float x = s.xo + static_cast<float>(i) * sx;
            // The loop stops once a line would lie past xe by more than 1e-4 of a step; this lets
            // rounding still reach the end line.
            if ((s.xe - x) * sx < -1.0e-4F * std::fabs(sx * sx)) break;
            if (s.blank && in_range(x, bx1, bx2)) blanked_line(x, s.yo, s.ye, by1, by2, true, s.log);
            else dgVectorBody(x, s.yo, x, s.ye, 0);
        }
    }
    // A log graph gets only vertical grid lines.
    if (s.log) return;
    const float sy = spacing(ny, s.ys, s.y_minor);
    if (sy != 0.0F) {
        for (int i = 0; i < kMaxLines; ++i) {
            const float y = s.yo + static_cast<float>(i) * sy;
            if ((s.ye - y) * sy < -1.0e-4F * std::fabs(sy * sy)) break;
            if (s.blank && in_range(y, by1, by2)) blanked_line(y, s.xo, s.xe, bx1, bx2, false, false);
            else dgVectorBody(s.xo, y, s.xe, y, 0);
        }
    }
}

void dgPolygonOutline(std::span<const float> x, std::span<const float> y, int n, int) {
    constexpr int kMaxOutline = 23;
    // More than 23 points are refused with a message and nothing is drawn. The fourth argument is
    // not used.
    if (n > kMaxOutline) {
        core::write(6, msg::ERR_OUTLINE, n);
        return;
    }
    const std::size_t m = count_of(n, x, y);
    if (m == 0) return;
    std::vector<float> px(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(m));
    std::vector<float> py(y.begin(), y.begin() + static_cast<std::ptrdiff_t>(m));
    // The outline is closed by repeating the first point.
    px.push_back(x[0]);
    py.push_back(y[0]);
    GPL(static_cast<int>(px.size()), px, py);
}

void dgPenColor(int index) {
    GrafksState& s = grafks_state();
    const int cycle = std::max(s.colour_count - 1, 1);
    // Indexes below 2 become 1, and the others cycle over 2..colour_count. With 15 colours the
    // cycle is 14, so 15 stays 15 and 16 becomes 2. With a count of 2 or less, every index from 2
    // up maps to 2. The fill, line, marker and text colours all follow.
    s.pen = index >= 2 ? (index - 2) % cycle + 2 : 1;
    GSFACI(s.pen);
    GSPLCI(s.pen);
    GSPMCI(s.pen);
    GSTXCI(s.pen);
}

void dgSetColor(int index, float r, float g, float b) {
    GrafksState& s = grafks_state();
    // Raises the colour count, and the menu's count, when the index goes past it.
    GSCR(s.wkid, index, r, g, b);
    if (index > s.colour_count) {
        s.colour_count = index;
        gksMenuSetColorCount(index);
    }
}

void dgThickness(float thickness) {
    GrafksState& s = grafks_state();
    // Needs a positive page width; a zero or NaN width leaves the thickness alone. The scale is
    // the thickness relative to the page width, times 500: 0.2 on a 20-wide page gives 5.
    if (!(s.page_w > 0.0F)) return;
    s.thickness = thickness / s.page_w * 500.0F;
    GSLWSC(s.thickness);
}

void dgMarker(int index) { GSMK(index); }
void dgMarkerSize(float size) { GSMKSC(size); }

void dgReset(std::string_view keyword, int nchar) {
    static constexpr std::string_view kWords[] = {"all",    "ALL",    "dot",    "DOT",   "dash", "DASH",
                                                  "chndot", "CHNDOT", "chndsh", "CHNDSH"};
    for (std::string_view w : kWords) {
        // A keyword that starts with one of the words, in all lower or all upper case, with nchar
        // at least that word's length, sets GKS line type 1. Any other keyword changes nothing.
        if (nchar >= static_cast<int>(w.size()) && keyword.substr(0, w.size()) == w) {
            GSLN(1);
            return;
        }
    }
}

// These map to GKS line types 2 (dashed), 3 (dotted) and 4 (dash-dotted); both chain-line calls
// give type 4.
void dgDashLine() { GSLN(2); }
void dgDotLine() { GSLN(3); }
void dgChainLine() { GSLN(4); }
void dgChainLine2() { GSLN(4); }

}  // namespace zeview::graphics
