// grafks_contour.cpp: contour lines and colour bands of one grid cell or triangle
// (dgContourCell, dgContourTriangle). The cell's pieces are worked out first as a list of
// pen colours with fill areas and polylines, then handed to the kernel in that order.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "graphics/gks_state.hpp"
#include "graphics/grafks.hpp"

namespace zeview::graphics {

// The tolerance is absolute, so a value within 1e-5 of a level counts as lying on it (result 0),
// whatever the scale of the data.
int dgCompareTol(float a, float b) {
    if (std::fabs(a - b) < 1.0e-5F) return 0;
    return a > b ? 1 : -1;
}

void dgCopyValues(std::span<float> dest, std::span<const float> src, int n) {
    if (n <= 0) return;
    // Copies no more than n or either span holds; a non-positive n copies nothing.
    const std::size_t m = std::min({static_cast<std::size_t>(n), dest.size(), src.size()});
    std::copy_n(src.begin(), m, dest.begin());
}

namespace grafks {
namespace {

struct Point {
    float x = 0.0F, y = 0.0F, z = 0.0F;
};

// Colour i (from 1) of the caller's list; 0 (nothing drawn) past its end.
int colour_at(std::span<const int> icol, int i) {
    return i >= 1 && static_cast<std::size_t>(i) <= icol.size() ? icol[static_cast<std::size_t>(i - 1)] : 0;
}

// 1 plus the largest j in 1..n-1 with lev(j) < z (strict, no tolerance).
int band_of(float z, int n, std::span<const float> lev) {
    // Only lev[0] to lev[n-2] are read: n-1 levels separate n bands. With lev = {1, 2, 3} and n =
    // 4, z = 2.5 is in band 3, z = 0 is in band 1, and z = 2 exactly is in band 2, because the
    // test is strict.
    int band = 1;
    for (int j = 1; j <= n - 1; ++j) {
        if (lev[static_cast<std::size_t>(j - 1)] < z) band = j + 1;
    }
    return band;
}

// Records primitives in call order; draw_cell replays them in that order, so later fills paint
// over earlier ones. pen() stores an entry with no points, which only sets the pen when drawn.
// take() moves the list out, so one Pieces serves one cell.
class Pieces {
public:
    void pen(int colour) { out_.push_back({colour, false, {}, {}}); }
    void fill(int colour, std::initializer_list<Point> p) { add(colour, true, std::vector<Point>(p)); }
    void fill(int colour, const std::vector<Point>& p) { add(colour, true, p); }
    void line(int colour, std::initializer_list<Point> p) { add(colour, false, std::vector<Point>(p)); }
    std::vector<CellPrimitive> take() { return std::move(out_); }

private:
    // Only x and y are kept; the z of each point is dropped.
    void add(int colour, bool fill, const std::vector<Point>& p) {
        CellPrimitive c{colour, fill, {}, {}};
        for (const Point& q : p) {
            c.x.push_back(q.x);
            c.y.push_back(q.y);
        }
        out_.push_back(std::move(c));
    }
    std::vector<CellPrimitive> out_;
};

// A polygon closed by repeating its first point.
std::vector<Point> closed(std::vector<Point> p) {
    // An empty polygon stays empty.
    if (!p.empty()) p.push_back(p.front());
    return p;
}

// Crossing points of level L on the edges 1-2, 2-3, 3-4, 4-1, and which corners lie above it.
struct Crossings {
    std::array<bool, 4> above{};
    std::vector<Point> p;
};

// Only corners 0 to 3 are compared, and edges wrap from corner 4 back to 1. A point is pushed
// where the boundary enters or leaves the region above the level, in edge order. That is either an
// interpolated point on an edge whose ends lie strictly on opposite sides, or a corner on the
// level next to a corner above it. An edge from on-level to below, or on-level to on-level, adds
// nothing.
Crossings crossings(const std::array<Point, 5>& c, float level) {
    Crossings r;
    std::array<int, 4> side{};
    for (std::size_t k = 0; k < 4; ++k) {
        side[k] = dgCompareTol(c[k].z, level);
        r.above[k] = side[k] == 1;
    }
    for (std::size_t k = 0; k < 4; ++k) {
        const std::size_t m = (k + 1) % 4;
        const Point& a = c[k];
        const Point& b = c[m];
        if (side[k] * side[m] == -1) {
            const float d = std::fabs(b.z - a.z);
            // The weights are the distances from the far end. For a.z = 0, b.z = 4 and a level of
            // 1, wa = 3/4 and wb = 1/4, a quarter of the way from a. d is never zero here, since
            // the ends differ by more than the tolerance.
            const float wa = std::fabs(b.z - level) / d;
            const float wb = std::fabs(a.z - level) / d;
            r.p.push_back({a.x * wa + b.x * wb, a.y * wa + b.y * wb, level});
        } else if (side[k] == 0 && side[m] == 1) {
            r.p.push_back(a);
        } else if (side[k] == 1 && side[m] == 0) {
            r.p.push_back(b);
        }
    }
    return r;
}

// The two segments of a saddle: joinhigh joins the corners above the level.
void saddle_lines(Pieces& out, int colour, const Crossings& k, bool joinhigh) {
    // Needs four crossings, one per edge, with corners alternating above and below. When joinhigh
    // matches above[0], the segments p0-p1 and p2-p3 cut off corners 2 and 4. This leaves corners
    // 1 and 3 joined across the middle: the high pair when corner 1 is above, the low pair when it
    // is not.
    const std::vector<Point>& p = k.p;
    if (joinhigh == k.above[0]) {
        out.line(colour, {p[0], p[1]});
        out.line(colour, {p[2], p[3]});
    } else {
        out.line(colour, {p[0], p[3]});
        out.line(colour, {p[1], p[2]});
    }
}

void contour_lines(Pieces& out, const std::array<Point, 5>& c, int n, std::span<const int> icol,
                   std::span<const float> lev, bool joinhigh) {
    // Level i is lev[i-1], so n levels are drawn, each in colour i. Two crossings give one segment
    // and four give a saddle.
    for (int i = 1; i <= n; ++i) {
        const int colour = colour_at(icol, i);
        // A level whose colour is not positive draws nothing.
        if (colour <= 0) continue;
        const Crossings k = crossings(c, lev[static_cast<std::size_t>(i - 1)]);
        if (k.p.size() == 2) out.line(colour, {k.p[0], k.p[1]});
        else if (k.p.size() == 4) saddle_lines(out, colour, k, joinhigh);
        else out.pen(colour);  // the pen is set also when the level misses the cell
    }
}

// The part of the cell above a level that crosses it twice: corners and crossings in order
// around the outline.
std::vector<Point> part_above(const std::array<Point, 5>& c, const Crossings& k) {
    // Walks the corners in order, adding each corner above the level and taking the next crossing
    // wherever the above flag changes along an edge. With only corner 1 above, this gives corner
    // 1, the crossing on edge 1-2 and the crossing on edge 4-1, then closes.
    std::vector<Point> poly;
    std::size_t next = 0;
    if (k.above[0]) poly.push_back(c[0]);
    for (std::size_t e = 0; e < 4; ++e) {
        const std::size_t m = (e + 1) % 4;
        if (k.above[e] != k.above[m] && next < k.p.size()) poly.push_back(k.p[next++]);
        // The corner at m = 0 is skipped, so that corner 1 is not added a second time when the
        // walk wraps around.
        if (m != 0 && k.above[m]) poly.push_back(c[m]);
    }
    return closed(poly);
}

void contour_bands(Pieces& out, const std::array<Point, 5>& c, int n, std::span<const int> icol,
                   std::span<const float> lev, int linecol, bool joinhigh) {
    // bmin and bmax start at the opposite ends so that the four corners set them. The whole cell
    // takes the lowest band's colour, and then each higher band paints the part above its lower
    // level over it. For corners in bands 2 to 4 the cell is filled with colour 2, then the part
    // above lev[1] with colour 3, then the part above lev[2] with colour 4.
    int bmin = n, bmax = 1;
    for (std::size_t k = 0; k < 4; ++k) {
        const int b = band_of(c[k].z, n, lev);
        bmin = std::min(bmin, b);
        bmax = std::max(bmax, b);
    }
    // The five points close the outline, since c[4] repeats c[0].
    if (const int colour = colour_at(icol, bmin); colour > 0) out.fill(colour, {c[0], c[1], c[2], c[3], c[4]});
    for (int b = bmin + 1; b <= bmax; ++b) {
        const Crossings k = crossings(c, lev[static_cast<std::size_t>(b - 2)]);
        // Each band is filled with its own colour, and not at all when that is not positive.
        const int colour = colour_at(icol, b);
        // Any crossing count other than 2 or 4 draws nothing for that band.
        if (k.p.size() == 2) {
            if (colour > 0) out.fill(colour, part_above(c, k));
            if (linecol > 0) out.line(linecol, {k.p[0], k.p[1]});
        } else if (k.p.size() == 4) {
            const std::vector<Point>& p = k.p;
            if (colour > 0) {
                // Without joinhigh, the corners above are filled as two separate triangles. With
                // joinhigh, one six-sided strip joins them through the middle of the cell, which
                // matches the lines saddle_lines draws.
                if (!joinhigh) {
                    if (k.above[0]) {
                        out.fill(colour, {c[0], p[0], p[3], c[0]});
                        out.fill(colour, {c[2], p[1], p[2], c[2]});
                    } else {
                        out.fill(colour, {c[1], p[1], p[0], c[1]});
                        out.fill(colour, {c[3], p[3], p[2], c[3]});
                    }
                } else if (k.above[0]) {
                    out.fill(colour, {c[0], p[0], p[1], c[2], p[2], p[3], c[0]});
                } else {
                    out.fill(colour, {c[1], p[1], p[2], c[3], p[3], p[0], c[1]});
                }
            }
            if (linecol > 0) saddle_lines(out, linecol, k, joinhigh);
        }
    }
}

// Clips the outline to the polar graph's radius range and maps it to page units; false when
// nothing of the cell is left.
bool polar_outline(std::array<Point, 5>& c) {
    // Splits the points into angle, radius and value for dgPolarRadiusClip, writes the values
    // back, and maps each point to page units. A negative clip result drops the whole cell.
    std::array<float, 5> a{}, r{}, v{};
    for (std::size_t k = 0; k < 5; ++k) a[k] = c[k].x, r[k] = c[k].y, v[k] = c[k].z;
    if (dgPolarRadiusClip(5, a, r, v) < 0) return false;
    for (std::size_t k = 0; k < 5; ++k) {
        c[k].z = v[k];
        dgPolarTransform(a[k], r[k], c[k].x, c[k].y);
    }
    return true;
}

Point crossing_on(const Point& s, const Point& e, float level) {
    // Uses the same far-end weights as crossings(). triangle_bands calls it only on edges whose
    // ends lie in different bands, and strict banding means their values then differ, so d is not
    // zero.
    const float d = std::fabs(e.z - s.z);
    const float ws = std::fabs(e.z - level) / d;
    const float we = std::fabs(level - s.z) / d;
    return {s.x * ws + e.x * we, s.y * ws + e.y * we, level};
}

void triangle_bands(Pieces& out, const std::array<Point, 3>& t, int n, std::span<const int> icol,
                    std::span<const float> lev, int linecol) {
    // Unlike the quadrilateral, each band's own region is built and filled on its own, rather than
    // painted in layers. When all corners share a band, the whole triangle is filled once.
    std::array<int, 3> band{};
    for (std::size_t k = 0; k < 3; ++k) band[k] = band_of(t[k].z, n, lev);
    const int bmin = *std::min_element(band.begin(), band.end());
    const int bmax = *std::max_element(band.begin(), band.end());
    if (bmin == bmax) {
        if (const int colour = colour_at(icol, bmin); colour > 0) out.fill(colour, {t[0], t[1], t[2], t[0]});
        return;
    }
    // Level j is clamped to 1..n-1. For b = 1 the lower level is never crossed, since no corner
    // lies below band 1, and for b = n the upper level is never crossed. So the clamped value is
    // never used at either end.
    const auto level = [&](int j) { return lev[static_cast<std::size_t>(std::clamp(j, 1, n - 1) - 1)]; };
    for (int b = bmin; b <= bmax; ++b) {
        const float lo = level(std::max(b - 1, 1));
        // lo is the level between bands b-1 and b, and hi is the level between b and b+1.
        const float hi = level(b);
        std::vector<Point> poly, lower, upper;
        for (std::size_t s = 0; s < 3; ++s) {
            const std::size_t e = (s + 1) % 3;
            const int bs = band[s], be = band[e];
            if (bs == b) poly.push_back(t[s]);
            // An edge crosses lo when one end lies below band b and the other lies in or above it;
            // hi is tested the same way one band up.
            const bool cross_lo = (bs < b && be >= b) || (be < b && bs >= b);
            const bool cross_hi = (bs <= b && be > b) || (be <= b && bs > b);
            // Along the edge from s: a start below meets Lo first, a start above meets Hi first.
            const auto add_lo = [&] {
                lower.push_back(crossing_on(t[s], t[e], lo));
                poly.push_back(lower.back());
            };
            const auto add_hi = [&] {
                upper.push_back(crossing_on(t[s], t[e], hi));
                poly.push_back(upper.back());
            };
            if (bs > b) {
                if (cross_hi) add_hi();
                if (cross_lo) add_lo();
            } else {
                if (cross_lo) add_lo();
                if (cross_hi) add_hi();
            }
        }
        if (const int colour = colour_at(icol, b); colour > 0) out.fill(colour, closed(poly));
        // A crossing pair on a level is drawn both as band b's upper line and as band b+1's lower
        // line.
        if (linecol > 0) {
            if (lower.size() == 2) out.line(linecol, {lower[0], lower[1]});
            if (upper.size() == 2) out.line(linecol, {upper[0], upper[1]});
        }
    }
}

// Levels and colours the caller supplies: never more than the lists hold.
int usable_count(int mode, int n, std::span<const int> icol, std::span<const float> lev) {
    const int ncol = static_cast<int>(icol.size());
    const int nlev = static_cast<int>(lev.size());
    // Lines need a colour and a level for each of n levels. Bands need n colours but only n-1
    // levels, so with 5 colours, 3 levels and n = 10, bands get 4.
    return mode == 1 ? std::min({n, ncol, nlev}) : std::min({n, ncol, nlev + 1});
}

}  // namespace

std::vector<CellPrimitive> contour_cell(const std::array<float, 4>& x, const std::array<float, 4>& y,
                                        const std::array<float, 4>& z, int mode, int n, std::span<const int> icol,
                                        std::span<const float> lev, int linecol, int outlinecol, bool joinhigh) {
    Pieces out;
    std::array<Point, 5> c{};
    for (std::size_t k = 0; k < 4; ++k) c[k] = {x[k], y[k], z[k]};
    c[4] = c[0];
    // A polar cell clipped away entirely yields no pieces, not even its outline.
    if (grafks_state().polar && !polar_outline(c)) return {};
    const int m = usable_count(mode, n, icol, lev);
    // Mode 1 draws lines, mode 2 draws layered bands, and mode 3 bands two triangles. Any other
    // mode, or a count below 1 in modes 2 and 3, leaves only the outline.
    if (mode == 1) {
        contour_lines(out, c, m, icol, lev, joinhigh);
    } else if (mode == 2 && m >= 1) {
        contour_bands(out, c, m, icol, lev, linecol, joinhigh);
    } else if (mode == 3 && m >= 1) {
        // The diagonal runs through corners 1 and 3 when joinhigh is set and their sum is strictly
        // larger, or when joinhigh is clear and their sum is not larger. With z = {1, 0, 1, 0} and
        // joinhigh clear, the split runs 2-4, joining the low corners.
        const bool diagonal13 = !joinhigh == (c[1].z + c[3].z >= c[0].z + c[2].z);
        if (diagonal13) {
            triangle_bands(out, {c[0], c[1], c[2]}, m, icol, lev, linecol);
            triangle_bands(out, {c[2], c[3], c[0]}, m, icol, lev, linecol);
        } else {
            triangle_bands(out, {c[1], c[2], c[3]}, m, icol, lev, linecol);
            triangle_bands(out, {c[1], c[3], c[0]}, m, icol, lev, linecol);
        }
    }
    // The outline is recorded last, so it lies on top of the fills and lines.
    if (outlinecol > 0) out.line(outlinecol, {c[0], c[1], c[2], c[3], c[4]});
    return out.take();
}

std::vector<CellPrimitive> contour_triangle(const std::array<float, 3>& x, const std::array<float, 3>& y,
                                            const std::array<float, 3>& z, int n, std::span<const int> icol,
                                            std::span<const float> lev, int linecol) {
    Pieces out;
    // A triangle is always banded: its usable count is worked out as for mode 2.
    const int m = usable_count(2, n, icol, lev);
    if (m >= 1) triangle_bands(out, {Point{x[0], y[0], z[0]}, Point{x[1], y[1], z[1]}, Point{x[2], y[2], z[2]}}, m, icol, lev, linecol);
    return out.take();
}

void draw_cell(const std::vector<CellPrimitive>& pieces) {
    // The pen is set for every piece, including pen-only ones. A piece without points then draws
    // nothing.
    for (const CellPrimitive& p : pieces) {
        dgPenColor(p.colour);
        if (p.x.empty()) continue;
        const int count = static_cast<int>(p.x.size());
        if (p.fill) GFA(count, p.x, p.y);
        else GPL(count, p.x, p.y);
    }
}

}  // namespace grafks

void dgContourCell(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3, float x4,
                   float y4, float z4, int mode, int n, std::span<const int> icol, std::span<const float> lev,
                   int linecol, int outlinecol, bool joinhigh) {
    grafks::draw_cell(grafks::contour_cell({x1, x2, x3, x4}, {y1, y2, y3, y4}, {z1, z2, z3, z4}, mode, n, icol, lev,
                                           linecol, outlinecol, joinhigh));
}

void dgContourTriangle(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3, int n,
                       std::span<const int> icol, std::span<const float> lev, int linecol) {
    grafks::draw_cell(grafks::contour_triangle({x1, x2, x3}, {y1, y2, y3}, {z1, z2, z3}, n, icol, lev, linecol));
}

}  // namespace zeview::graphics
