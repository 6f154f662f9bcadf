// The graph library on the recording back end: a 500 x 400 window, a 10 x 8 page and a 6 x 4
// plot area in the default placement (2.4 from the left edge, 1.6 from the bottom edge), so a
// page unit is 50 pixels: page (x, y) lies at pixel (50 (x + 2.4), 400 - 50 (y + 1.6)). A
// graph of x 0..10 and y -1..1 puts data (x, y) at pixel (120 + 30 x, 220 - 100 y). Expected
// values are worked by hand from these mappings.
#include <array>
#include <cmath>
#include <map>
#include <sstream>

#include "graphics/backend.hpp"
#include "graphics/grafks.hpp"
#include "graphics/menu.hpp"
#include "graphics/grafks_page.hpp"
#include "graphics/recording.hpp"

namespace zeview::graphics::testing {
namespace {

// Fields of a recorded stroke text: anchor and text.
struct StrokeText {
    float ax = 0, ay = 0;
    std::string text;
};

StrokeText text_of(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    StrokeText t;
    float angle = 0, oh = 0, ov = 0, scale = 0;
    in >> word >> t.ax >> t.ay >> angle >> oh >> ov >> scale;
    const std::size_t q = line.find('\'');
    t.text = line.substr(q + 1, line.size() - q - 2);
    return t;
}

class Grafks : public GrafksPage {
protected:
    std::vector<StrokeText> texts() const {
        std::vector<StrokeText> t;
        for (const std::string& l : rec.lines) {
            if (l.rfind("stroke_text", 0) == 0) t.push_back(text_of(l));
        }
        return t;
    }
    static std::string strip(std::string_view kind, std::initializer_list<Vertex> v) {
        std::string s(kind);
        for (const Vertex& p : v) s += " " + std::to_string(p.x) + "," + std::to_string(p.y);
        return s;
    }
};

TEST_F(Grafks, OpenSetsDefaultColoursAndAFrameEndsWithTheBorder) {
    int err = 0;
    float r = 0, g = 0, b = 0;
    GQCR(1, 8, 0, err, r, g, b);
    EXPECT_FLOAT_EQ(r, 0.13F);
    EXPECT_FLOAT_EQ(g, 0.69F);
    EXPECT_FLOAT_EQ(b, 0.67F);
    EXPECT_EQ(grafks_state().colour_count, 15);
    EXPECT_EQ(gksMenuColorCount(), 15);
    int status = 0;
    dgDeviceControl(0, 0, status, 3);
    // The border 1/200 of the page inside its edges: x 0.05..9.95, y 0.04..7.96.
    ASSERT_EQ(primitives().size(), 1U);
    EXPECT_TRUE(near_pixels(primitives()[0], "line_strip", {{2, 398}, {497, 398}, {497, 2}, {2, 2}, {2, 398}}));
    EXPECT_EQ(rec.lines.back(), "swap");
    rec.lines.clear();
    dgNoBorder();
    dgDeviceControl(0, 0, status, 3);
    EXPECT_TRUE(primitives().empty());
}

TEST_F(Grafks, PlacementOfTheArea) {
    // A 6 x 4 area on a 10 x 7.5 page lies 2.4 from the left and 1.4 from the bottom edge.
    dgPageSize(10.0F, 7.5F);
    dgPlotArea(6.0F, 4.0F);
    const auto& v = gks_state().viewport[2];
    EXPECT_NEAR(v[0], 0.24F, 1e-6F);
    EXPECT_NEAR(v[1], 0.84F, 1e-6F);
    EXPECT_NEAR(v[2], 0.14F, 1e-6F);
    EXPECT_NEAR(v[3], 0.54F, 1e-6F);
    dgPageSize(5.0F, 5.0F);
    EXPECT_EQ(gks_state().ws_window, (std::array<float, 4>{0, 1, 0, 1}));
}

TEST_F(Grafks, GrafTicksNumbersAndTitles) {
    dgXAxisTitle("TIME$", 100);
    dgYAxisTitle("ROLL", 4);
    dgGraf(0.0F, 3.0F, 10.0F, -1.0F, 0.5F, 1.0F);
    const std::vector<std::string> p = primitives();
    // Axis line, X ticks at 0, 3, 6 and 10 (9 lies within 0.75 step of 10), Y ticks at -1..1.
    ASSERT_EQ(p.size(), 1U + 4U + 5U);
    EXPECT_TRUE(near_pixels(p[0], "line_strip", {{120, 120}, {120, 320}, {420, 320}}));
    const int xt[] = {120, 210, 300, 420};
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(near_pixels(p[1 + k], "line_strip", {{xt[k], 320}, {xt[k], 318}}));
    const int yt[] = {320, 270, 220, 170, 120};
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(near_pixels(p[5 + k], "line_strip", {{120, yt[k]}, {123, yt[k]}}));
    const std::vector<StrokeText> t = texts();
    const char* want[] = {" 0.00", "3.000", "6.000", "10.00", "-1.00", "-.500", " 0.00", ".5000", "1.000", "TIME", "ROLL"};
    ASSERT_EQ(t.size(), std::size(want));
    for (std::size_t k = 0; k < t.size(); ++k) EXPECT_EQ(t[k].text, want[k]) << k;
    // X numbers 1.1 tick lengths below the axis, Y numbers 1.2 tick lengths left of it.
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(t[static_cast<std::size_t>(k)].ax, xt[k], 1.0F);
    EXPECT_NEAR(t[0].ay, 322.0F, 1.0F);
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(t[4 + static_cast<std::size_t>(k)].ax, 116.0F, 1.0F);
        EXPECT_NEAR(t[4 + static_cast<std::size_t>(k)].ay, yt[k], 1.0F);
    }
    // X title centred under the area 1.5 text heights down; Y title at the tick past the
    // middle less half a step (y = -0.25), 0.25 text heights left of the area.
    EXPECT_NEAR(t[9].ax, 270.0F, 1.0F);
    EXPECT_NEAR(t[9].ay, 330.5F, 1.0F);
    EXPECT_NEAR(t[10].ax, 118.25F, 1.0F);
    EXPECT_NEAR(t[10].ay, 245.0F, 1.0F);
    EXPECT_EQ(gks_state().transformation, 2);
    EXPECT_TRUE(gks_state().clip);
}

TEST_F(Grafks, SecondYAxisOnTheRightSide) {
    dgGraf(0.0F, 1.0F, 10.0F, -1.0F, 0.5F, 1.0F);
    // y 0..100 now maps to rows 320..120; the axis at page x 6, the right edge (pixel 420).
    dgSecondYAxis(0.0F, 50.0F, 100.0F, 0, "LOAD", 4, 6.0F, 0);
    const std::vector<std::string> p = primitives();
    ASSERT_EQ(p.size(), 4U);
    EXPECT_TRUE(near_pixels(p[0], "line_strip", {{420, 320}, {420, 120}}));
    const int rows[] = {320, 220, 120};
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(near_pixels(p[1 + k], "line_strip", {{420, rows[k]}, {417, rows[k]}}));
    const std::vector<StrokeText> t = texts();
    ASSERT_EQ(t.size(), 4U);
    EXPECT_EQ(t[0].text, " 0.00");
    EXPECT_EQ(t[1].text, "50.00");
    EXPECT_EQ(t[2].text, "100.0");
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(t[static_cast<std::size_t>(k)].ax, 423.6F, 1.0F);
    // the title a quarter text height right of the axis, half a step below the middle tick
    EXPECT_EQ(t[3].text, "LOAD");
    EXPECT_NEAR(t[3].ax, 421.75F, 1.0F);
    EXPECT_NEAR(t[3].ay, 270.0F, 1.0F);
    EXPECT_FLOAT_EQ(grafks_state().ye, 100.0F);
}

TEST_F(Grafks, GrafWithoutTitlesDrawsNothingAndWidensAFlatRange) {
    dgGraf(5.0F, 1.0F, 5.0F, 0.0F, 1.0F, 1.0F);
    EXPECT_TRUE(rec.drawing().empty());
    EXPECT_FLOAT_EQ(grafks_state().xo, 5.0F - 5e-5F);
    EXPECT_FLOAT_EQ(grafks_state().xe, 5.0F + 5e-5F);
    EXPECT_FLOAT_EQ(grafks_state().xs, 5e-5F);
}

// Ends near the largest single-precision number: the range is kept (its middle is found
// without passing the largest number), and a flat one is widened about its value.
TEST_F(Grafks, RangesNearTheLargestNumberKeepTheirEnds) {
    dgGraf(2.0e38F, 2.0e37F, 3.0e38F, 3.0e38F, 1.0F, 3.0e38F);
    EXPECT_FLOAT_EQ(grafks_state().xo, 2.0e38F);
    EXPECT_FLOAT_EQ(grafks_state().xe, 3.0e38F);
    EXPECT_FLOAT_EQ(grafks_state().xs, 2.0e37F);
    EXPECT_FLOAT_EQ(grafks_state().yo, 3.0e38F - 3.0e33F);
    EXPECT_FLOAT_EQ(grafks_state().ye, 3.0e38F + 3.0e33F);
}

TEST_F(Grafks, MinorTicksBetweenTheSteps) {
    dgXAxisTitle("X", 1);
    dgXMinorTicks(2);
    dgGraf(0.0F, 5.0F, 10.0F, -1.0F, 2.0F, 1.0F);
    const std::vector<std::string> p = primitives();
    // axis; x ticks 0, minor 2.5, 5, minor 7.5, 10; y ticks -1, 1
    ASSERT_EQ(p.size(), 1U + 5U + 2U);
    EXPECT_TRUE(near_pixels(p[2], "line_strip", {{195, 320}, {195, 319}}));
    EXPECT_TRUE(near_pixels(p[4], "line_strip", {{345, 320}, {345, 319}}));
}

TEST_F(Grafks, CurveMarkersEveryKthPointAndTheLast) {
    dgGraf(0.0F, 1.0F, 10.0F, -1.0F, 0.5F, 1.0F);
    std::array<float, 10> x{}, y{};
    for (int i = 0; i < 10; ++i) x[static_cast<std::size_t>(i)] = 0.5F + static_cast<float>(i);
    dgMarker(0);  // a square
    dgCurve(x, y, 10, -3);
    const std::vector<std::string> p = primitives();
    ASSERT_EQ(p.size(), 5U);
    const int centres[] = {0, 3, 6, 9, 9};
    for (std::size_t k = 0; k < p.size(); ++k) {
        const std::vector<Vertex> v = vertices_of(p[k]);
        ASSERT_EQ(v.size(), 5U);
        EXPECT_NEAR((v[0].x + v[2].x) / 2.0, 135 + 30 * centres[k], 1.0) << k;
        EXPECT_NEAR((v[0].y + v[2].y) / 2.0, 220, 1.0) << k;
    }
    EXPECT_EQ(grafks_state().last_marker, -3);
    rec.lines.clear();
    dgCurve(x, y, 10, 1);
    EXPECT_EQ(primitives().size(), 11U);  // the line and ten markers
    EXPECT_TRUE(near_pixels(primitives()[0], "line_strip",
                            {{135, 220}, {165, 220}, {195, 220}, {225, 220}, {255, 220}, {285, 220}, {315, 220}, {345, 220},
                             {375, 220}, {405, 220}}));
    EXPECT_EQ(grafks_state().last_marker, 1);
}

TEST_F(Grafks, LongCurvesKeepTheExtremesOfEachPixelColumn) {
    dgGraf(0.0F, 1.0F, 10.0F, -1.0F, 0.5F, 1.0F);
    constexpr int n = 100000;
    std::vector<float> x(n), y(n);
    for (int i = 0; i < n; ++i) {
        x[static_cast<std::size_t>(i)] = 10.0F * static_cast<float>(i) / (n - 1);
        y[static_cast<std::size_t>(i)] = std::sin(37.0F * x[static_cast<std::size_t>(i)]);
    }
    dgCurve(x, y, n, 0);
    ASSERT_EQ(primitives().size(), 1U);
    const std::vector<Vertex> v = vertices_of(primitives()[0]);
    // 300 columns (120..420), at most four points each, and each column spans the rows its
    // points reach (rows and columns mapped here in double precision: within a pixel).
    EXPECT_LE(v.size(), 4U * 301U);
    EXPECT_EQ(v.front().x, 120);
    EXPECT_EQ(v.front().y, 220);
    std::map<int, std::pair<int, int>> got, want;
    const auto widen = [](std::map<int, std::pair<int, int>>& m, int c, int r) {
        auto [it, fresh] = m.try_emplace(c, r, r);
        it->second.first = std::min(it->second.first, r);
        it->second.second = std::max(it->second.second, r);
    };
    for (const Vertex& p : v) widen(got, p.x, p.y);
    for (int i = 0; i < n; ++i) {
        widen(want, static_cast<int>(120.0 + 30.0 * x[static_cast<std::size_t>(i)]),
              static_cast<int>(220.0 - 100.0 * y[static_cast<std::size_t>(i)]));
    }
    EXPECT_EQ(got.size(), want.size());
    for (const auto& [column, rows] : want) {
        ASSERT_TRUE(got.count(column)) << column;
        EXPECT_NEAR(got[column].first, rows.first, 1) << column;
        EXPECT_NEAR(got[column].second, rows.second, 1) << column;
    }
}

TEST_F(Grafks, VectorsAndTheirHeads) {
    dgGraf(0.0F, 1.0F, 10.0F, -1.0F, 0.5F, 1.0F);
    GSCLIP(0);
    struct Case {
        int code;
        std::vector<Vertex> want;
    };
    // From (2, 0) to (6, 0): code 1 head 0.4 long, barbs 0.16 of the length each side;
    // 3202 heads of a third of the length at both ends, width factor 1.
    const Case cases[] = {
        {0, {{180, 220}, {300, 220}}},
        {10, {{180, 220}, {300, 220}}},
        {1, {{180, 220}, {300, 220}, {252, 156}, {252, 284}, {300, 220}}},
        {3202, {{180, 220}, {300, 220}, {260, 86}, {260, 353}, {300, 220}, {180, 220}, {220, 86}, {220, 353}, {180, 220}}},
        {3203, {{180, 220}, {300, 220}, {260, 86}, {260, 353}, {300, 220}, {180, 220}, {180, 86}, {180, 353}, {220, 220}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        rec.lines.clear();
        dgVector(2.0F, 0.0F, 6.0F, 0.0F, c.code);
        ASSERT_EQ(primitives().size(), 1U);
        EXPECT_TRUE(near_pixels(primitives()[0], "line_strip", c.want));
    }
}

TEST_F(Grafks, PenColoursCycleThroughTheColourCount) {
    const int cases[][2] = {{16, 2}, {17, 3}, {0, 1}, {1, 1}, {2, 2}, {15, 15}, {30, 2}};
    for (const auto& c : cases) {
        dgPenColor(c[0]);
        EXPECT_EQ(gks_state().polyline_ci, c[1]) << c[0];
        EXPECT_EQ(gks_state().fill_ci, c[1]);
        EXPECT_EQ(gks_state().marker_ci, c[1]);
        EXPECT_EQ(gks_state().text_ci, c[1]);
    }
    dgSetColor(20, 0.5F, 0.5F, 0.5F);
    EXPECT_EQ(grafks_state().colour_count, 20);
    EXPECT_EQ(gksMenuColorCount(), 20);
    // pens 2..20 now: 19 of them
    dgPenColor(20);
    EXPECT_EQ(gks_state().polyline_ci, 20);
    dgPenColor(21);
    EXPECT_EQ(gks_state().polyline_ci, 2);
}

TEST_F(Grafks, LineStylesAndTheirReset) {
    dgDashLine();
    EXPECT_EQ(gks_state().line_style, 1);
    dgReset("chndo", 5);
    EXPECT_EQ(gks_state().line_style, 1);
    dgReset("chndot", 6);
    EXPECT_EQ(gks_state().line_style, 0);
    dgDotLine();
    dgReset("dash", 3);
    EXPECT_EQ(gks_state().line_style, 2);
    dgReset("dash", 4);
    EXPECT_EQ(gks_state().line_style, 0);
    dgThickness(0.2F);
    EXPECT_FLOAT_EQ(gks_state().line_width, 10.0F);
}

TEST_F(Grafks, GridLinesAndTheBlankArea) {
    dgGraf(0.0F, 5.0F, 10.0F, -1.0F, 1.0F, 1.0F);
    GSCLIP(0);
    dgGrid(2, 0);
    // two vertical lines per x step: x = 0, 2.5, 5, 7.5, 10
    std::vector<std::string> p = primitives();
    ASSERT_EQ(p.size(), 5U);
    EXPECT_TRUE(near_pixels(p[1], "line_strip", {{195, 320}, {195, 120}}));
    rec.lines.clear();
    // A blank area over page x 1..4, y 1..3 (data x 1.667..6.667, y -0.5..0.5): the line at
    // x = 5 breaks there; the horizontal line at y = 0 too; x = 0 and 10 stay whole.
    dgBlankArea(1.0F, 1.0F, 3.0F, 2.0F, 0);
    ASSERT_EQ(primitives().size(), 1U);
    EXPECT_TRUE(near_pixels(primitives()[0], "line_strip", {{170, 270}, {320, 270}, {320, 170}, {170, 170}, {170, 270}}));
    rec.lines.clear();
    dgGrid(1, 1);
    p = primitives();
    ASSERT_EQ(p.size(), 3U + 1U + 1U + 2U + 1U);
    EXPECT_TRUE(near_pixels(p[0], "line_strip", {{120, 320}, {120, 120}}));
    EXPECT_TRUE(near_pixels(p[1], "line_strip", {{270, 320}, {270, 270}}));
    EXPECT_TRUE(near_pixels(p[2], "line_strip", {{270, 170}, {270, 120}}));
    EXPECT_TRUE(near_pixels(p[5], "line_strip", {{120, 220}, {170, 220}}));
    EXPECT_TRUE(near_pixels(p[6], "line_strip", {{320, 220}, {420, 220}}));
}

TEST_F(Grafks, HeadingsStackAboveTheArea) {
    dgHeading("FIRST", 0, 1.0F, 2);
    dgHeading("SECOND", 0, 1.0F, 2);
    const std::vector<StrokeText> t = texts();
    ASSERT_EQ(t.size(), 2U);
    // page y 4 + 2.1 * 0.14 = 4.294 and 4 + 0.9 * 0.14 = 4.126, centred at page x 3
    EXPECT_EQ(t[0].text, "FIRST");
    EXPECT_NEAR(t[0].ax, 270.0F, 1.0F);
    EXPECT_NEAR(t[0].ay, 105.3F, 1.0F);
    EXPECT_EQ(t[1].text, "SECOND");
    EXPECT_NEAR(t[1].ay, 113.7F, 1.0F);
    // A blank heading still moves the next one down.
    rec.lines.clear();
    dgHeading("                ", 0, 1.0F, 4);
    dgHeading("FOURTH", 0, 1.0F, 4);
    ASSERT_EQ(texts().size(), 1U);
    EXPECT_NEAR(texts()[0].ay, 400.0F - 50.0F * (5.6F + 0.9F * 0.14F), 1.0F);
}

// The pixels of a recorded stroke text (upright): left, top, right, bottom.
std::array<float, 4> stroke_box(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    float ax = 0, ay = 0, angle = 0, oh = 0, ov = 0, scale = 0;
    in >> word >> ax >> ay >> angle >> oh >> ov >> scale;
    int units = 0;
    for (const char c : text_of(line).text) units += stroke_roman_widths()[static_cast<unsigned char>(c)];
    return {ax + oh, ay + ov - 119.05F * scale, ax + oh + scale * static_cast<float>(units), ay + ov + 33.33F * scale};
}

// Texts that their place would take past the 500 x 400 window's edge: a page text is moved
// in to two pixels (and the anchor's rounding) from the edge, keeping its other coordinate; Y numbers wider than the
// room left of the area are all drawn smaller, at one scale; an X title under the numbers
// is drawn smaller rather than pushed onto them. Texts that fit keep the places the layout
// gives them (GrafTicksNumbersAndTitles).
TEST_F(Grafks, TextsKeptOffTheWindowsEdges) {
    const auto strokes = [&] {
        std::vector<std::string> l;
        for (const std::string& line : rec.lines) {
            if (line.rfind("stroke_text", 0) == 0) l.push_back(line);
        }
        return l;
    };
    GSTXAL(1, 4);
    dgPageText("A LONG TEXT AT THE RIGHT", 0, 7.0F, 1.0F);
    GSTXAL(3, 1);
    dgPageText("TOP", 0, 1.0F, 6.35F);
    std::vector<std::string> l = strokes();
    ASSERT_EQ(l.size(), 2U);
    // Whole pixels of the anchor: at most two more than asked.
    EXPECT_LE(stroke_box(l[0])[2], 498.0F);
    EXPECT_GE(stroke_box(l[0])[2], 496.0F);
    EXPECT_NEAR(text_of(l[0]).ay, 400.0F - 50.0F * (1.0F + 1.6F), 1.0F);
    EXPECT_GE(stroke_box(l[1])[1], 2.0F);
    EXPECT_LE(stroke_box(l[1])[1], 4.0F);
    EXPECT_NEAR(text_of(l[1]).ax, 50.0F * (1.0F + 2.4F), 1.0F);

    // An area 9.8 wide leaves 0.12 page units (6 pixels) left of it; 7.0 high on the 8-high
    // page leaves 0.4 (20 pixels) under it, where the title at 1.5 heights does not fit.
    dgPlotArea(9.8F, 7.0F);
    dgXAxisTitle("TIME", 4);
    dgYAxisTitle(" ", 1);
    rec.lines.clear();
    dgGraf(0.0F, 2.0F, 10.0F, -1.0F, 0.5F, 1.0F);
    l = strokes();
    ASSERT_EQ(l.size(), 6U + 5U + 1U);
    std::istringstream first(l[6]);
    std::string word;
    float scale = 0, v = 0;
    first >> word >> v >> v >> v >> v >> v >> scale;
    const float asked = 0.14F * 50.0F / 119.05F;
    EXPECT_LT(scale, asked);
    EXPECT_GE(scale, 0.5F * asked - 1e-4F);
    for (std::size_t k = 0; k < l.size(); ++k) {
        const std::array<float, 4> b = stroke_box(l[k]);
        EXPECT_GE(b[0], 1.5F) << l[k];
        EXPECT_LE(b[3], 398.5F) << l[k];
        if (k >= 6 && k < 11) {
            EXPECT_NE(l[k].find(" " + std::to_string(scale).substr(0, 6)), std::string::npos) << l[k];
        }
    }
    const float baseline = stroke_box(l[0])[1] + 119.05F * asked;
    EXPECT_GE(stroke_box(l[11])[1], baseline);
    EXPECT_EQ(text_of(l[11]).text, "TIME");
    EXPECT_NEAR(text_of(l[0]).ay, 400.0F - 50.0F * (0.4F - 0.011F * 7.0F), 1.0F);
}

TEST_F(Grafks, TextSettings) {
    dgTextJustify(0.5F, 0.5F);
    EXPECT_EQ(gks_state().align_h, 2);
    EXPECT_EQ(gks_state().align_v, 3);
    dgTextJustify(1.0F, 1.0F);
    EXPECT_EQ(gks_state().align_h, 3);
    EXPECT_EQ(gks_state().align_v, 1);
    dgTextJustify(0.0F, -0.1F);
    EXPECT_EQ(gks_state().align_h, 1);
    EXPECT_EQ(gks_state().align_v, 5);
    dgTextHeight(0.0F);
    dgTextHeight(-1.0F);
    EXPECT_FLOAT_EQ(grafks_state().text_height, 0.14F);
    dgClip(1.0F);
    EXPECT_FALSE(gks_state().clip);
    dgClip(0.0F);
    EXPECT_TRUE(gks_state().clip);
    EXPECT_EQ(dgTextLength("ABC$   "), 3);
    EXPECT_EQ(dgTextLength(" "), 0);
    EXPECT_EQ(dgTextLength(""), 0);
    dgGraf(0.0F, 1.0F, 10.0F, -1.0F, 0.5F, 1.0F);
    rec.lines.clear();
    dgMessage("PEAK$   ", 100, 5.0F, 0.5F);
    ASSERT_EQ(texts().size(), 1U);
    EXPECT_EQ(texts()[0].text, "PEAK");
    EXPECT_NEAR(texts()[0].ax, 270.0F, 1.0F);
    EXPECT_NEAR(texts()[0].ay, 170.0F, 1.0F);
}

TEST_F(Grafks, LogAxisDecades) {
    dgYAxisTitle("Y", 1);
    float ymin = 0.0F, ymax = 100.0F;
    GRAFKSF(0.0F, 5.0F, 10.0F, ymin, ymax);
    // The second line as gfortran writes it with the same format.
    EXPECT_EQ(console.text(), "WARNING in GRAFKSF: invalid log axis limits\nmin=   0.0000     max=   100.00    \n");
    EXPECT_FLOAT_EQ(ymin, 1e-10F);
    std::vector<std::string> labels;
    std::vector<float> rows;
    for (const StrokeText& t : texts()) {
        if (t.ax < 117.0F) {
            labels.push_back(t.text);
            rows.push_back(t.ay);
        }
    }
    const std::vector<std::string> want = {"1.0e-10", "1.0e-9", "1.0e-8", "1.0e-7", "1.0e-6", "1.0e-5", "1.0e-4", "1.0e-3",
                                           ".0100",   ".1000",  "1.000",  "10.00",  "100.0"};
    ASSERT_GE(labels.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(labels[k], want[k]) << k;
        // decade i of -10..2 at 320 - 200 (i + 10) / 12
        EXPECT_NEAR(rows[k], 320.0F - 200.0F * static_cast<float>(k) / 12.0F, 1.0F) << k;
    }
    // Curves keep only positive values, as logarithms.
    rec.lines.clear();
    const std::array<float, 4> x{0, 1, 2, 3}, y{1, -1, 10, 0};
    dgCurve(x, y, 4, 0);
    ASSERT_EQ(primitives().size(), 1U);
    EXPECT_TRUE(near_pixels(primitives()[0], "line_strip", {{120, 153}, {180, 136}}));
    float lo = 3.0F, hi = 250.0F;
    dgLogRange(lo, hi);
    EXPECT_FLOAT_EQ(lo, 1.0F);
    EXPECT_FLOAT_EQ(hi, 1000.0F);
    lo = 0.0F, hi = 50.0F;
    dgLogRange(lo, hi);
    EXPECT_FLOAT_EQ(lo, 0.01F);
    EXPECT_FLOAT_EQ(hi, 100.0F);
}

TEST_F(Grafks, PolarTransformsOfEveryLayout) {
    // angle 90 at radius 1, and angle 0 at radius 0.5, in the 6 x 4 area
    const float at90[8][2] = {{6, 2}, {3, 0}, {0, 2}, {3, 4}, {0, 2}, {3, 4}, {6, 2}, {3, 0}};
    const float at0[8][2] = {{3, 3}, {4.5F, 2}, {3, 1}, {1.5F, 2}, {3, 3}, {4.5F, 2}, {3, 1}, {1.5F, 2}};
    for (int type = 1; type <= 8; ++type) {
        SCOPED_TRACE(type);
        dgPolarGraf(0.0F, 30.0F, 360.0F, 0.0F, 0.5F, 1.0F, type);
        float x = 0, y = 0;
        dgPolarTransform(90.0F, 1.0F, x, y);
        EXPECT_NEAR(x, at90[type - 1][0], 1e-5F);
        EXPECT_NEAR(y, at90[type - 1][1], 1e-5F);
        dgPolarTransform(0.0F, 0.5F, x, y);
        EXPECT_NEAR(x, at0[type - 1][0], 1e-5F);
        EXPECT_NEAR(y, at0[type - 1][1], 1e-5F);
        std::array<float, 1> a{123.0F}, r{0.7F}, px{}, py{};
        dgPolarTransformArray(1, a, r, px, py);
        std::array<float, 1> a2{}, r2{};
        dgPolarInverse(1, a2, r2, px, py);
        EXPECT_NEAR(a2[0], 123.0F, 1e-3F);
        EXPECT_NEAR(r2[0], 0.7F, 1e-5F);
    }
    EXPECT_EQ(gks_state().transformation, 1);
}

TEST_F(Grafks, LogAndPolarCurvesOfAnyLength) {
    // Longer than the fixed buffers of old (10,000 points in log mode, 1,000 in polar mode):
    // the whole curve is drawn, to its last point.
    dgYAxisTitle("", -1);
    float ymin = 1.0F, ymax = 100.0F;
    GRAFKSF(0.0F, 1.0F, 10.0F, ymin, ymax);
    rec.lines.clear();
    constexpr int n = 30000;
    std::vector<float> x(n), y(n);
    for (int i = 0; i < n; ++i) {
        x[static_cast<std::size_t>(i)] = 10.0F * static_cast<float>(i) / (n - 1);
        y[static_cast<std::size_t>(i)] = std::pow(10.0F, 2.0F * static_cast<float>(i) / (n - 1));
    }
    dgCurve(x, y, n, 0);
    ASSERT_EQ(primitives().size(), 1U);
    std::vector<Vertex> v = vertices_of(primitives()[0]);
    EXPECT_NEAR(v.front().x, 120, 1);
    EXPECT_NEAR(v.front().y, 320, 1);
    EXPECT_NEAR(v.back().x, 420, 1);
    EXPECT_NEAR(v.back().y, 120, 1);

    dgPolarGraf(0.0F, 90.0F, 360.0F, 0.0F, 1.0F, 1.0F, 6);
    rec.lines.clear();
    constexpr int m = 3000;
    std::vector<float> a(m), r(m, 0.5F);
    for (int i = 0; i < m; ++i) a[static_cast<std::size_t>(i)] = 270.0F * static_cast<float>(i) / (m - 1);
    dgCurve(a, r, m, 0);
    ASSERT_EQ(primitives().size(), 1U);
    v = vertices_of(primitives()[0]);
    // From angle 0 (page 4.5, 2) to angle 270 (page 3, 1), counter-clockwise from the right.
    EXPECT_NEAR(v.front().x, 345, 1);
    EXPECT_NEAR(v.front().y, 220, 1);
    EXPECT_NEAR(v.back().x, 270, 1);
    EXPECT_NEAR(v.back().y, 270, 1);
}

TEST_F(Grafks, PolarRadiusClip) {
    dgPolarGraf(0.0F, 30.0F, 360.0F, 1.0F, 0.5F, 2.0F, 1);
    std::array<float, 4> a{0, 10, 20, 30}, r{3, 4, 5, 3.5F}, v{1, 2, 3, 4};
    EXPECT_EQ(dgPolarRadiusClip(4, a, r, v), -1);
    EXPECT_EQ(r, (std::array<float, 4>{3, 4, 5, 3.5F}));
    // An edge from radius 1.5 to 2.5 crosses 2 half way; back from 2.5 to 1.5 likewise.
    std::array<float, 4> a3{0, 10, 20, 30}, r3{1.5F, 2.5F, 2.5F, 1.5F}, v3{0, 10, 10, 0};
    EXPECT_EQ(dgPolarRadiusClip(4, a3, r3, v3), 0);
    EXPECT_EQ(a3, (std::array<float, 4>{0, 5, 25, 30}));
    EXPECT_EQ(r3, (std::array<float, 4>{1.5F, 2, 2, 1.5F}));
    EXPECT_EQ(v3, (std::array<float, 4>{0, 5, 5, 0}));
}

TEST_F(Grafks, LegendTable) {
    dgPenColor(3);
    dgDashLine();
    dgThickness(0.02F);
    for (int k = 0; k < 51; ++k) dgAddLegend(k == 50 ? "LAST" : "ENTRY$  ");
    ASSERT_EQ(grafks_state().legend.size(), 50U);
    EXPECT_EQ(grafks_state().legend[0].text, "ENTRY");
    EXPECT_EQ(grafks_state().legend[0].colour, 3);
    EXPECT_EQ(grafks_state().legend[0].line_type, 2);
    EXPECT_FLOAT_EQ(grafks_state().legend[0].thickness, 1.0F);
    LINES("X", 0, 0);
    ADDLEG();
    EXPECT_EQ(console.text(), "GRAFKS: LINES() obsolete - use dgAddLegend\nGRAFKS: ADDLEG() obsolete\n");
    EXPECT_FLOAT_EQ(dgLegendHeight(), 51.0F * 0.14F * 1.5F);
    AXES3D();
    VUANGL(1.0F, 2.0F, 3.0F);
    EXPECT_NE(console.text().find(" ERROR in call to AXES3D: 3-D calls not supported\nin GKS version!\n"), std::string::npos);
    EXPECT_NE(console.text().find(" ERROR in call to VUANGL: 3-D calls not supported\nin GKS version!\n args="),
              std::string::npos);
}

TEST_F(Grafks, LegendBoxLines) {
    dgPenColor(2);
    dgCurve(std::array<float, 1>{0}, std::array<float, 1>{0}, 0, 0);
    dgAddLegend("A");
    dgPenColor(4);
    dgMarker(1);
    dgCurve(std::array<float, 1>{0}, std::array<float, 1>{0}, 0, -1);
    dgAddLegend("B");
    rec.lines.clear();
    dgLegend(1.0F, 1.0F);
    // Three lines (title, A, B) above (1, 1): the first at 1 + 2.5 * 1.5 * 0.14 = 1.525, then
    // 0.21 lower each.
    const std::vector<StrokeText> t = texts();
    ASSERT_EQ(t.size(), 3U);
    EXPECT_EQ(t[0].text, "LEGEND");
    EXPECT_NEAR(t[0].ay, 400.0F - 50.0F * (1.525F + 1.6F), 1.0F);
    EXPECT_EQ(t[1].text, "A");
    EXPECT_NEAR(t[1].ax, 50.0F * (1.0F + 2.5F * 0.14F + 2.4F), 1.0F);
    EXPECT_NEAR(t[2].ay, 400.0F - 50.0F * (1.525F - 0.42F + 1.6F), 1.0F);
    // A's sample line (no marker), B's marker (no line).
    const std::vector<std::string> p = primitives();
    ASSERT_GE(p.size(), 2U);
    EXPECT_TRUE(near_pixels(p[0], "line_strip", {{170, 254}, {184, 254}}));
    EXPECT_EQ(gks_state().polyline_ci, 4);
}

TEST_F(Grafks, SecondaryGraph) {
    dgGrafSelected(0.0F, 0.0F, 10.0F, 0.0F, 5.0F, 10.0F, 0.0F, 0.0F, 2.0F, 2.0F);
    // Only the frame without titles: page 0..2 from the area's corner, pixels 120..220.
    ASSERT_EQ(primitives().size(), 1U);
    EXPECT_TRUE(near_pixels(primitives()[0], "line_strip", {{120, 320}, {220, 320}, {220, 220}, {120, 220}, {120, 320}}));
    EXPECT_EQ(gks_state().transformation, 3);
    rec.lines.clear();
    dgXAxisTitle2(" X", 2);
    dgGrafSelected(0.0F, 0.0F, 10.0F, 0.0F, 5.0F, 10.0F, 0.0F, 0.0F, 2.0F, 2.0F);
    std::vector<std::string> labels;
    for (const StrokeText& t : texts()) labels.push_back(t.text);
    // X numbers at the two ends only (no step), Y at 0, 5, 10; no X title.
    EXPECT_EQ(labels, (std::vector<std::string>{" 0.00", "10.00", " 0.00", "5.000", "10.00"}));
    dgSelectGraf(5);
    EXPECT_EQ(console.text(), "dgSelectGraf: invalid index=    5\n");
    EXPECT_EQ(gks_state().transformation, 2);
    dgSelectGraf(0);
    EXPECT_EQ(gks_state().transformation, 1);
    dgSelectGraf2();
    EXPECT_EQ(gks_state().transformation, 3);
}

struct SpectrumCase {
    int n, want_n, stored;
};

TEST_F(Grafks, ColourSpectra) {
    // The keys of kind 1 as red, green and blue, worked by hand.
    const float keys[6][3] = {{1, 0.24F, 0}, {1, 0.9F, 0}, {0.21F, 0.7F, 0.406F}, {0, 0.7F, 1}, {0.455F, 0.21F, 0.7F}, {0.9F, 0.09F, 0.09F}};
    int n = 6;
    std::vector<float> rgb(18, -1.0F);
    dgColorSpectrumValues(n, rgb, 1);
    for (int c = 0; c < 6; ++c) {
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(rgb[static_cast<std::size_t>(3 * c + j)], keys[c][j], 1e-5F) << c;
    }
    // n = 11: midpoints between the keys; the second colour halfway between keys 1 and 2.
    n = 11;
    rgb.assign(33, -1.0F);
    dgColorSpectrumValues(n, rgb, 1);
    float mid[3] = {0.095F, 1.0F, 1.0F};
    dgHsvToRgb(mid);
    EXPECT_NEAR(rgb[3], mid[0], 1e-6F);
    EXPECT_NEAR(rgb[4], mid[1], 1e-6F);
    EXPECT_NEAR(rgb[30], 0.9F, 1e-6F);
    // Never more colours than asked for: n = 7 writes seven colours, into the table too.
    n = 7;
    rgb.assign(22, -1.0F);
    dgColorSpectrumValues(n, rgb, 2);
    EXPECT_NE(rgb[20], -1.0F);
    EXPECT_EQ(rgb[21], -1.0F);
    n = 7;
    dgColorSpectrum(n, 30, 1);
    EXPECT_EQ(grafks_state().colour_count, 36);
    EXPECT_EQ(gksMenuColorCount(), 36);
    // n <= 0 returns the count.
    n = 0;
    dgColorSpectrum(n, 40, 3);
    EXPECT_EQ(n, 21);
    EXPECT_EQ(grafks_state().colour_count, 60);
    n = -3;
    std::vector<float> big(48);
    dgColorSpectrumValues(n, big, 1);
    EXPECT_EQ(n, 16);
    n = 1;
    float one[3] = {};
    dgColorSpectrumValues(n, one, 3);
    EXPECT_NEAR(one[0], 0.455F, 1e-5F);  // kind 3 ends with kind 1's fifth key
    float red[3] = {1.0F, 1.0F, 1.0F};
    dgHsvToRgb(red);
    EXPECT_EQ((std::array<float, 3>{red[0], red[1], red[2]}), (std::array<float, 3>{1, 0, 0}));
}

TEST(CodeStrings, SetCompareAndSearch) {
    CodeString blank, text, never, a, b;
    codeStringSetBlank(blank);
    codeStringSetText(text, "      ");
    EXPECT_EQ(text.length, 1);
    EXPECT_EQ(*text.codes, *blank.codes);
    codeStringClear(a);
    codeStringClear(b);
    EXPECT_EQ(codeStringEqual(a, b), -1);
    EXPECT_EQ(codeStringEqual(a, never), 0);
    codeStringSetText(a, "AB");
    codeStringSetText(b, "A");
    EXPECT_EQ(codeStringGreater(a, b), -1);
    EXPECT_EQ(codeStringGreater(b, a), 0);
    EXPECT_EQ(codeStringGreater(a, a), 0);
    const std::array<int, 4> tab{3, 9, 32, 32};
    codeStringSetCodes(a, tab);
    EXPECT_EQ(codeStringIsBlank(a), -1);
    codeStringSetText(a, "ABCAB");
    EXPECT_EQ(codeStringFindCode(a, 'B', 3), 5);
    EXPECT_EQ(codeStringFindCode(a, 5, 0), 0);  // position 0 is the length itself
    EXPECT_EQ(codeStringFindCode(a, 'B', 5), 5);
    codeStringSetText(b, "CA");
    EXPECT_EQ(codeStringFind(a, b, 1), 3);
    codeStringSetText(b, "ABCABC");
    EXPECT_EQ(codeStringFind(a, b, 1), 0);
}

}  // namespace
}  // namespace zeview::graphics::testing
