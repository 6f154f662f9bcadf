// Contour cells, contour triangles and limit shading as geometry: the pen colours, fill
// areas and polylines a cell hands to the kernel. Expected points and areas are worked by
// hand from linear fields z = a x + b y, on which the crossings of the cell's edges are exact.
#include <array>
#include <cmath>
#include <map>

#include "graphics/grafks.hpp"
#include "graphics/grafks_page.hpp"
#include "graphics/recording.hpp"

namespace zeview::graphics::testing {
namespace {

using grafks::CellPrimitive;

struct P {
    float x, y;
};

// Shoelace area of a closed fill (the last point repeats the first).
double area_of(const CellPrimitive& c) {
    double a = 0.0;
    for (std::size_t i = 0; i + 1 < c.x.size(); ++i) a += double(c.x[i]) * c.y[i + 1] - double(c.x[i + 1]) * c.y[i];
    return std::fabs(a) / 2.0;
}

std::vector<CellPrimitive> fills(const std::vector<CellPrimitive>& v) {
    std::vector<CellPrimitive> f;
    for (const CellPrimitive& c : v) {
        if (c.fill) f.push_back(c);
    }
    return f;
}

std::vector<CellPrimitive> lines(const std::vector<CellPrimitive>& v) {
    std::vector<CellPrimitive> f;
    for (const CellPrimitive& c : v) {
        if (!c.fill && !c.x.empty()) f.push_back(c);
    }
    return f;
}

// Area filled per colour.
std::map<int, double> areas(const std::vector<CellPrimitive>& v) {
    std::map<int, double> a;
    for (const CellPrimitive& c : fills(v)) a[c.colour] += area_of(c);
    return a;
}

::testing::AssertionResult points_are(const CellPrimitive& c, std::initializer_list<P> want) {
    if (c.x.size() != want.size()) return ::testing::AssertionFailure() << c.x.size() << " points, want " << want.size();
    std::size_t i = 0;
    for (const P& p : want) {
        if (std::fabs(c.x[i] - p.x) > 1e-5F || std::fabs(c.y[i] - p.y) > 1e-5F) {
            return ::testing::AssertionFailure() << "point " << i << " is " << c.x[i] << "," << c.y[i] << ", want " << p.x
                                                 << "," << p.y;
        }
        ++i;
    }
    return ::testing::AssertionSuccess();
}

// The unit cell (0,0), (1,0), (1,1), (0,1) with z = a x + b y at its corners.
std::array<float, 4> linear(float a, float b) { return {0.0F, a, a + b, b}; }
constexpr std::array<float, 4> kX{0.0F, 1.0F, 1.0F, 0.0F};
constexpr std::array<float, 4> kY{0.0F, 0.0F, 1.0F, 1.0F};

class Contour : public Recorded {};

TEST_F(Contour, CompareWithToleranceAndCopyValues) {
    struct Case {
        float a, b;
        int want;
    };
    for (const Case& c : {Case{1.0F, 1.0F, 0}, {1.0F, 1.000009F, 0}, {1.00002F, 1.0F, 1}, {0.99998F, 1.0F, -1},
                          {-3.0F, 2.0F, -1}, {5.0F, -5.0F, 1}}) {
        EXPECT_EQ(dgCompareTol(c.a, c.b), c.want) << c.a << " " << c.b;
    }
    std::array<float, 4> dest{9.0F, 9.0F, 9.0F, 9.0F};
    const std::array<float, 4> src{1.0F, 2.0F, 3.0F, 4.0F};
    dgCopyValues(dest, src, 0);
    EXPECT_EQ(dest, (std::array<float, 4>{9.0F, 9.0F, 9.0F, 9.0F}));
    dgCopyValues(dest, src, -2);
    EXPECT_EQ(dest, (std::array<float, 4>{9.0F, 9.0F, 9.0F, 9.0F}));
    dgCopyValues(dest, src, 3);
    EXPECT_EQ(dest, (std::array<float, 4>{1.0F, 2.0F, 3.0F, 9.0F}));
    dgCopyValues(std::span(dest).first(2), src, 4);  // never past the destination
    EXPECT_EQ(dest, (std::array<float, 4>{1.0F, 2.0F, 3.0F, 9.0F}));
}

TEST_F(Contour, LinesOfALinearFieldAreStraightAtTheAnalyticPlaces) {
    // z = 0.3 x + 0.7 y: level 0.2 meets y = 0 at x = 2/3 and x = 0 at y = 2/7; level 0.5 meets
    // x = 1 at y = 2/7 and x = 0 at y = 5/7; level 0.8 meets x = 1 at y = 5/7 and y = 1 at x = 1/3.
    const std::array<float, 3> lev{0.2F, 0.5F, 0.8F};
    const std::array<int, 3> icol{2, 3, 4};
    const auto out = grafks::contour_cell(kX, kY, linear(0.3F, 0.7F), 1, 3, icol, lev, 0, 0, true);
    const auto l = lines(out);
    ASSERT_EQ(l.size(), 3U);
    EXPECT_TRUE(points_are(l[0], {{2.0F / 3.0F, 0.0F}, {0.0F, 2.0F / 7.0F}}));
    EXPECT_TRUE(points_are(l[1], {{1.0F, 2.0F / 7.0F}, {0.0F, 5.0F / 7.0F}}));
    EXPECT_TRUE(points_are(l[2], {{1.0F, 5.0F / 7.0F}, {1.0F / 3.0F, 1.0F}}));
    EXPECT_EQ(l[0].colour, 2);
    EXPECT_EQ(l[1].colour, 3);
    EXPECT_EQ(l[2].colour, 4);
    EXPECT_TRUE(fills(out).empty());
}

TEST_F(Contour, LinesOfLinearFieldsOnAnyCellLieOnTheirLevel) {
    // A 3 x 2 cell at (2, 1); every end point of a level's segment satisfies a x + b y = L and
    // lies on the cell's edge.
    struct Case {
        float a, b;
    };
    const std::array<float, 4> x{2.0F, 5.0F, 5.0F, 2.0F};
    const std::array<float, 4> y{1.0F, 1.0F, 3.0F, 3.0F};
    const std::array<float, 5> lev{-2.5F, -0.5F, 1.0F, 3.5F, 6.0F};
    const std::array<int, 5> icol{2, 2, 2, 2, 2};
    for (const Case& c : {Case{-1.0F, 2.0F}, {0.5F, 0.25F}, {1.0F, 0.0F}, {0.0F, -1.5F}}) {
        std::array<float, 4> z{};
        for (std::size_t k = 0; k < 4; ++k) z[k] = c.a * x[k] + c.b * y[k];
        const auto l = lines(grafks::contour_cell(x, y, z, 1, 5, icol, lev, 0, 0, false));
        int expected = 0;
        for (float level : lev) {
            const float lo = *std::min_element(z.begin(), z.end()), hi = *std::max_element(z.begin(), z.end());
            if (level > lo + 1e-4F && level < hi - 1e-4F) ++expected;
        }
        ASSERT_EQ(static_cast<int>(l.size()), expected) << c.a << " " << c.b;
        for (const CellPrimitive& s : l) {
            ASSERT_EQ(s.x.size(), 2U);
            const float v0 = c.a * s.x[0] + c.b * s.y[0];
            EXPECT_NEAR(c.a * s.x[1] + c.b * s.y[1], v0, 1e-4F);
            for (std::size_t i = 0; i < 2; ++i) {
                const bool on_edge = std::fabs(s.x[i] - 2.0F) < 1e-5F || std::fabs(s.x[i] - 5.0F) < 1e-5F ||
                                     std::fabs(s.y[i] - 1.0F) < 1e-5F || std::fabs(s.y[i] - 3.0F) < 1e-5F;
                EXPECT_TRUE(on_edge) << s.x[i] << "," << s.y[i];
            }
            bool at_level = false;
            for (float level : lev) at_level = at_level || std::fabs(v0 - level) < 1e-4F;
            EXPECT_TRUE(at_level) << v0;
        }
    }
}

TEST_F(Contour, BandAreasOnAUnitCellEqualTheStripAreas) {
    // z = x + y with limits 0.5 and 1.5: the strips have areas 1/8, 3/4 and 1/8 (the corner
    // triangles of legs 1/2). z = x with limits 0.25 and 0.6: 0.25, 0.35 and 0.4.
    struct Case {
        float a, b;
        std::array<float, 2> lev;
        std::array<double, 3> strip;
    };
    const std::array<int, 3> icol{2, 3, 4};
    for (const Case& c : {Case{1.0F, 1.0F, {0.5F, 1.5F}, {0.125, 0.75, 0.125}},
                          Case{1.0F, 0.0F, {0.25F, 0.6F}, {0.25, 0.35, 0.4}},
                          Case{0.0F, 2.0F, {0.5F, 1.0F}, {0.25, 0.25, 0.5}}}) {
        // Mode 2 paints each band over the lower ones: what shows of band b is the area above
        // its lower limit less the area above its upper one.
        const auto painted = areas(grafks::contour_cell(kX, kY, linear(c.a, c.b), 2, 3, icol, c.lev, 0, 0, true));
        EXPECT_NEAR(painted.at(2) - painted.at(3), c.strip[0], 1e-6);
        EXPECT_NEAR(painted.at(3) - painted.at(4), c.strip[1], 1e-6);
        EXPECT_NEAR(painted.at(4), c.strip[2], 1e-6);
        // Mode 3 fills each band's own polygons on either diagonal.
        for (bool joinhigh : {false, true}) {
            const auto own = areas(grafks::contour_cell(kX, kY, linear(c.a, c.b), 3, 3, icol, c.lev, 0, 0, joinhigh));
            for (std::size_t b = 0; b < 3; ++b) EXPECT_NEAR(own.at(icol[b]), c.strip[b], 1e-6) << b << " " << joinhigh;
        }
        const std::array<float, 3> tx{0.0F, 1.0F, 0.0F}, ty{0.0F, 0.0F, 1.0F};
        const std::array<float, 3> tz{0.0F, c.a, c.b};
        // The lower-left half of the cell by itself: its bands sum to its area 1/2.
        double sum = 0.0;
        for (const auto& [colour, a] : areas(grafks::contour_triangle(tx, ty, tz, 3, icol, c.lev, 0))) sum += a;
        EXPECT_NEAR(sum, 0.5, 1e-6);
    }
}

TEST_F(Contour, SaddlePairingsFollowJoinhigh) {
    // Corners 1 and 3 at 1, 2 and 4 at 0, level 0.5: the crossings are the edge midpoints
    // P1 (0.5, 0), P2 (1, 0.5), P3 (0.5, 1), P4 (0, 0.5).
    const std::array<float, 4> z{1.0F, 0.0F, 1.0F, 0.0F};
    const std::array<float, 1> lev{0.5F};
    const std::array<int, 2> icol{2, 3};
    const P p1{0.5F, 0.0F}, p2{1.0F, 0.5F}, p3{0.5F, 1.0F}, p4{0.0F, 0.5F};
    auto l = lines(grafks::contour_cell(kX, kY, z, 1, 1, std::span(icol).first(1), lev, 0, 0, true));
    ASSERT_EQ(l.size(), 2U);
    EXPECT_TRUE(points_are(l[0], {p1, p2}));  // cuts off corner 2
    EXPECT_TRUE(points_are(l[1], {p3, p4}));  // and corner 4
    l = lines(grafks::contour_cell(kX, kY, z, 1, 1, std::span(icol).first(1), lev, 0, 0, false));
    ASSERT_EQ(l.size(), 2U);
    EXPECT_TRUE(points_are(l[0], {p1, p4}));  // cuts off corner 1
    EXPECT_TRUE(points_are(l[1], {p2, p3}));  // and corner 3

    // Bands: joinhigh true paints one hexagon above the level, false the two corner triangles.
    auto f = fills(grafks::contour_cell(kX, kY, z, 2, 2, icol, lev, 5, 0, true));
    ASSERT_EQ(f.size(), 2U);
    EXPECT_EQ(f[1].colour, 3);
    EXPECT_TRUE(points_are(f[1], {{0, 0}, p1, p2, {1, 1}, p3, p4, {0, 0}}));
    EXPECT_NEAR(area_of(f[1]), 0.75, 1e-6);
    f = fills(grafks::contour_cell(kX, kY, z, 2, 2, icol, lev, 5, 0, false));
    ASSERT_EQ(f.size(), 3U);
    EXPECT_TRUE(points_are(f[1], {{0, 0}, p1, p4, {0, 0}}));
    EXPECT_TRUE(points_are(f[2], {{1, 1}, p2, p3, {1, 1}}));
    // The contour lines drawn with the bands pair the same way.
    l = lines(grafks::contour_cell(kX, kY, z, 2, 2, icol, lev, 5, 0, false));
    ASSERT_EQ(l.size(), 2U);
    EXPECT_EQ(l[0].colour, 5);
    EXPECT_TRUE(points_are(l[0], {p1, p4}));

    // Corners 2 and 4 above: joinhigh true joins them in one hexagon.
    const std::array<float, 4> z24{0.0F, 1.0F, 0.0F, 1.0F};
    f = fills(grafks::contour_cell(kX, kY, z24, 2, 2, icol, lev, 0, 0, true));
    ASSERT_EQ(f.size(), 2U);
    EXPECT_TRUE(points_are(f[1], {{1, 0}, p2, p3, {0, 1}, p4, p1, {1, 0}}));
    f = fills(grafks::contour_cell(kX, kY, z24, 2, 2, icol, lev, 0, 0, false));
    ASSERT_EQ(f.size(), 3U);
    EXPECT_TRUE(points_are(f[1], {{1, 0}, p2, p1, {1, 0}}));
    EXPECT_TRUE(points_are(f[2], {{0, 1}, p4, p3, {0, 1}}));
}

TEST_F(Contour, ABandWithoutAPositiveColourIsNotFilled) {
    // z = x, limits 0.25 and 0.6.
    const std::array<float, 2> lev{0.25F, 0.6F};
    const auto z = linear(1.0F, 0.0F);
    // The middle band has colour 0: the cell in band 1's colour, the part above 0.6 in band 3's,
    // and nothing in the foreground.
    std::array<int, 3> icol{2, 0, 4};
    auto f = fills(grafks::contour_cell(kX, kY, z, 2, 3, icol, lev, 0, 0, true));
    ASSERT_EQ(f.size(), 2U);
    EXPECT_EQ(f[0].colour, 2);
    EXPECT_NEAR(area_of(f[0]), 1.0, 1e-6);
    EXPECT_EQ(f[1].colour, 4);
    EXPECT_NEAR(area_of(f[1]), 0.4, 1e-6);
    // The lowest band without colour: the bands above keep theirs.
    icol = {-1, 3, 4};
    f = fills(grafks::contour_cell(kX, kY, z, 2, 3, icol, lev, 0, 0, true));
    ASSERT_EQ(f.size(), 2U);
    EXPECT_EQ(f[0].colour, 3);
    EXPECT_NEAR(area_of(f[0]), 0.75, 1e-6);
    EXPECT_EQ(f[1].colour, 4);
    // A triangle in one band without colour draws nothing, whatever the line colour.
    const std::array<float, 3> t{0.0F, 1.0F, 0.0F};
    EXPECT_TRUE(grafks::contour_triangle(t, {0.0F, 0.0F, 1.0F}, {0.1F, 0.2F, 0.15F}, 3, icol, lev, 7).empty());
    // A value on a level belongs to the band below it.
    f = grafks::contour_triangle(t, {0.0F, 0.0F, 1.0F}, {0.25F, 0.25F, 0.25F}, 3, std::array<int, 3>{2, 3, 4}, lev, 0);
    ASSERT_EQ(f.size(), 1U);
    EXPECT_EQ(f[0].colour, 2);
}

TEST_F(Contour, CornerOnTheLevelIsItsOwnCrossingAndTheOutlineCloses) {
    // Corner 1 on the level, corner 2 above, the others below: the edge 1-2 gives corner 1,
    // the edge 2-3 an interpolated point.
    const std::array<float, 4> z{0.5F, 1.0F, 0.0F, 0.0F};
    const std::array<float, 1> lev{0.5F};
    const std::array<int, 1> icol{2};
    const auto out = grafks::contour_cell(kX, kY, z, 1, 1, icol, lev, 0, 6, true);
    const auto l = lines(out);
    ASSERT_EQ(l.size(), 2U);
    EXPECT_TRUE(points_are(l[0], {{0.0F, 0.0F}, {1.0F, 0.5F}}));
    EXPECT_EQ(l[1].colour, 6);
    EXPECT_TRUE(points_are(l[1], {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}));
    // Mode 3 on a tie of the diagonal sums: 1-3 with joinhigh false, 2-4 with it true.
    const std::array<float, 4> flat{1.0F, 1.0F, 1.0F, 1.0F};
    auto f = fills(grafks::contour_cell(kX, kY, flat, 3, 1, icol, lev, 0, 0, false));
    ASSERT_EQ(f.size(), 2U);
    EXPECT_TRUE(points_are(f[0], {{0, 0}, {1, 0}, {1, 1}, {0, 0}}));
    f = fills(grafks::contour_cell(kX, kY, flat, 3, 1, icol, lev, 0, 0, true));
    ASSERT_EQ(f.size(), 2U);
    EXPECT_TRUE(points_are(f[0], {{1, 0}, {1, 1}, {0, 1}, {1, 0}}));
}

class ContourGraph : public GrafksPage {};

TEST_F(ContourGraph, CellsReachTheKernelInGraphUnits) {
    // A graph of x 0..10 and y -1..1 puts data (x, y) at pixel (120 + 30 x, 220 - 100 y).
    dgGraf(0.0F, 1.0F, 10.0F, -1.0F, 0.5F, 1.0F);
    rec.lines.clear();
    const std::array<float, 1> lev{2.0F};
    const std::array<int, 2> icol{3, 4};
    dgContourCell(1.0F, 0.0F, 1.0F, 3.0F, 0.0F, 3.0F, 3.0F, 0.5F, 3.0F, 1.0F, 0.5F, 1.0F, 2, 2, icol, lev, 5, 0, true);
    const auto p = primitives();
    ASSERT_EQ(p.size(), 3U);
    EXPECT_TRUE(near_pixels(p[0], "polygon", {{150, 220}, {210, 220}, {210, 170}, {150, 170}, {150, 220}}));
    EXPECT_TRUE(near_pixels(p[1], "polygon", {{180, 220}, {210, 220}, {210, 170}, {180, 170}, {180, 220}}));
    EXPECT_TRUE(near_pixels(p[2], "line_strip", {{180, 220}, {180, 170}}));
    EXPECT_EQ(grafks_state().pen, 5);  // the last pen set stays
}

TEST_F(ContourGraph, PolarCellsAreClippedToTheRadiusRange) {
    dgPolarGraf(0.0F, 90.0F, 360.0F, 0.0F, 0.5F, 1.0F, 1);
    const std::array<float, 1> lev{0.5F};
    const std::array<int, 1> icol{2};
    // Wholly outside the radii: nothing, not even the outline.
    EXPECT_TRUE(grafks::contour_cell({0, 10, 10, 0}, {2, 2, 3, 3}, {0, 1, 1, 0}, 1, 1, icol, lev, 0, 4, true).empty());
    // Wholly inside: the five points mapped as dgPolarTransform maps them.
    const std::array<float, 4> a{0.0F, 30.0F, 30.0F, 0.0F}, r{0.2F, 0.2F, 0.6F, 0.6F};
    const auto out = grafks::contour_cell(a, r, {0, 0, 0, 0}, 0, 1, icol, lev, 0, 4, true);
    ASSERT_EQ(out.size(), 1U);
    ASSERT_EQ(out[0].x.size(), 5U);
    for (std::size_t k = 0; k < 5; ++k) {
        float x = 0, y = 0;
        dgPolarTransform(a[k % 4], r[k % 4], x, y);
        EXPECT_FLOAT_EQ(out[0].x[k], x);
        EXPECT_FLOAT_EQ(out[0].y[k], y);
    }
}

// --- limit shading -------------------------------------------------------------------------

class Limits : public Recorded {
protected:
    // One variable per corner, the unit cell.
    std::vector<CellPrimitive> cell(std::array<float, 4> v, std::span<const int> ivar, std::span<const float> lim,
                                    std::span<const int> segcol, bool joinhigh, int n = -1) {
        vals = {{{v[0]}, {v[1]}, {v[2]}, {v[3]}}};
        return grafks::limit_cell(kX, kY, {vals[0], vals[1], vals[2], vals[3]},
                                  n < 0 ? static_cast<int>(ivar.size()) : n, ivar, lim, 2, segcol, 9, joinhigh);
    }
    std::array<std::vector<float>, 4> vals;
};

TEST_F(Limits, NoLimitsFillTheCellAndReadNoIndex) {
    const auto out = cell({0, 0, 0, 0}, {}, {}, {}, true, 0);
    ASSERT_EQ(out.size(), 1U);
    EXPECT_EQ(out[0].colour, 2);
    EXPECT_TRUE(points_are(out[0], {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}));
}

TEST_F(Limits, OneCornerBeyondCutsOffItsTriangle) {
    // Variable 1 is 2 at corner 1 and 0 elsewhere; limit 1 crosses the edges at their middles.
    const std::array<int, 1> ivar{1};
    const std::array<float, 1> lim{1.0F};
    const std::array<int, 1> seg{5};
    const auto out = cell({2, 0, 0, 0}, ivar, lim, seg, true);
    const auto f = fills(out);
    ASSERT_EQ(f.size(), 3U);
    EXPECT_EQ(f[0].colour, 2);
    EXPECT_EQ(f[1].colour, 2);
    EXPECT_EQ(f[2].colour, 9);
    EXPECT_TRUE(points_are(f[2], {{0, 0}, {0.5F, 0}, {0, 0.5F}, {0, 0}, {0, 0}}));
    EXPECT_NEAR(area_of(f[0]) + area_of(f[1]), 0.875, 1e-6);
    const auto l = lines(out);
    ASSERT_EQ(l.size(), 1U);
    EXPECT_EQ(l[0].colour, 5);
    EXPECT_TRUE(points_are(l[0], {{0.5F, 0}, {0, 0.5F}}));
    // Wholly beyond: one polygon in the exceed colour and no segment.
    const auto all = cell({2, 3, 4, 5}, ivar, lim, seg, true);
    ASSERT_EQ(all.size(), 1U);
    EXPECT_EQ(all[0].colour, 9);
}

TEST_F(Limits, AreasBeyondLinearLimitsAreTheAnalyticOnes) {
    // Variable 1 = x, variable 2 = y: beyond x > 0.5 or y > 0.75 is 1 - 0.5 * 0.75.
    vals = {{{0.0F, 0.0F}, {1.0F, 0.0F}, {1.0F, 1.0F}, {0.0F, 1.0F}}};
    const std::array<int, 2> ivar{1, 2};
    const std::array<float, 2> lim{0.5F, 0.75F};
    const std::array<int, 2> seg{5, 6};
    const auto out = grafks::limit_cell(kX, kY, {vals[0], vals[1], vals[2], vals[3]}, 2, ivar, lim, 2, seg, 9, true);
    const auto a = areas(out);
    EXPECT_NEAR(a.at(9), 0.625, 1e-6);
    EXPECT_NEAR(a.at(2), 0.375, 1e-6);
    // Limit 2 splits both pieces: the one already beyond keeps the exceed colour on both sides.
    const auto l = lines(out);
    ASSERT_EQ(l.size(), 3U);
    EXPECT_TRUE(points_are(l[0], {{0.5F, 0}, {0.5F, 1}}));
    EXPECT_EQ(l[1].colour, 6);
    EXPECT_EQ(l[2].colour, 6);
}

TEST_F(Limits, SaddlePairingsFollowJoinhigh) {
    const std::array<int, 1> ivar{1};
    const std::array<float, 1> lim{1.0F};
    const std::array<int, 1> seg{5};
    // Corners 1 and 3 beyond: joinhigh true joins them (the region beyond is one band of two
    // quadrilaterals, area 3/4), false keeps only their corner triangles beyond.
    auto out = cell({2, 0, 2, 0}, ivar, lim, seg, true);
    auto a = areas(out);
    EXPECT_NEAR(a.at(9), 0.75, 1e-6);
    EXPECT_NEAR(a.at(2), 0.25, 1e-6);
    auto l = lines(out);
    ASSERT_EQ(l.size(), 2U);
    EXPECT_TRUE(points_are(l[0], {{0.5F, 0}, {1, 0.5F}}));
    EXPECT_TRUE(points_are(l[1], {{0.5F, 1}, {0, 0.5F}}));
    out = cell({2, 0, 2, 0}, ivar, lim, seg, false);
    a = areas(out);
    EXPECT_NEAR(a.at(9), 0.25, 1e-6);
    EXPECT_NEAR(a.at(2), 0.75, 1e-6);
    l = lines(out);
    ASSERT_EQ(l.size(), 2U);
    EXPECT_TRUE(points_are(l[0], {{0.5F, 0}, {0, 0.5F}}));
    EXPECT_TRUE(points_are(l[1], {{1, 0.5F}, {0.5F, 1}}));
}

TEST_F(Limits, FullListsDropTheCellWithAMessageAndGoOn) {
    // Variable 21 is past the 20 a vertex carries.
    std::array<float, 21> v{};
    const std::array<int, 1> ivar21{21};
    const std::array<float, 1> lim{1.0F};
    const std::array<int, 1> seg{5};
    auto out = grafks::limit_cell(kX, kY, {v, v, v, v}, 1, ivar21, lim, 2, seg, 9, true);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(console.text(),
              " LOGIC ERROR - MXVAR exceeded in dgpolylimit\n         this cell is not drawn; the plot goes on\n");
    console.clear();
    // Variable 1 = x cut at x = 0.04 k for k = 1..20: the twentieth cut makes a 21st piece.
    vals = {{{0.0F}, {1.0F}, {1.0F}, {0.0F}}};
    std::array<int, 20> ivar{};
    std::array<float, 20> cuts{};
    std::array<int, 20> segs{};
    for (std::size_t k = 0; k < 20; ++k) ivar[k] = 1, cuts[k] = 0.04F * static_cast<float>(k + 1), segs[k] = 5;
    out = grafks::limit_cell(kX, kY, {vals[0], vals[1], vals[2], vals[3]}, 20, ivar, cuts, 2, segs, 9, true);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(console.text(),
              " LOGIC ERROR - MXPOLY exceeded in dgpolylimit\n         this cell is not drawn; the plot goes on\n");
    console.clear();
    // Nineteen cuts fit: twenty pieces and nineteen segments.
    out = grafks::limit_cell(kX, kY, {vals[0], vals[1], vals[2], vals[3]}, 19, ivar, cuts, 2, segs, 9, true);
    EXPECT_EQ(fills(out).size(), 20U);
    EXPECT_EQ(lines(out).size(), 19U);
    EXPECT_EQ(console.text(), "");
    // A variable the corners do not carry is not applied.
    const std::array<int, 1> ivar2{2};
    out = cell({2, 0, 0, 0}, ivar2, lim, seg, true);
    ASSERT_EQ(out.size(), 1U);
    EXPECT_EQ(out[0].colour, 2);
    EXPECT_NE(console.text().find("ERR??? - dgpolylimit: variable 2 of limit 1"), std::string::npos);
}

TEST_F(ContourGraph, LimitShadingSetsEachPenAndFillsThenDrawsSegments) {
    dgGraf(0.0F, 1.0F, 10.0F, -1.0F, 0.5F, 1.0F);
    rec.lines.clear();
    const std::array<float, 1> v1{2.0F}, v0{0.0F};
    const std::array<int, 1> ivar{1};
    const std::array<float, 1> lim{1.0F};
    const std::array<int, 1> seg{5};
    dgpolylimit(0.0F, 0.0F, v1, 2.0F, 0.0F, v0, 2.0F, 1.0F, v0, 0.0F, 1.0F, v0, 1, ivar, lim, 0, seg, 9, true);
    // The cell's colour is 0: only the corner beyond (x 0..1, y 0..0.5) and the boundary.
    const auto p = primitives();
    ASSERT_EQ(p.size(), 2U);
    EXPECT_TRUE(near_pixels(p[0], "polygon", {{120, 220}, {150, 220}, {120, 170}, {120, 220}, {120, 220}}));
    EXPECT_TRUE(near_pixels(p[1], "line_strip", {{150, 220}, {120, 170}}));
    EXPECT_EQ(grafks_state().pen, 5);
}

}  // namespace
}  // namespace zeview::graphics::testing
