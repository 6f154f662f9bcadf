// The glGKS kernel on the recording back end: workstation viewport fits, world to pixel and
// back, segment clipping, clipped polylines and fills, markers, text extents, attributes and
// the colour table. Expected values are worked by hand for a 500 x 400 window, where GOPWK
// gives the workstation viewport (0, 400, 0, 400): one unit of the unit square is 400 pixels
// and row = 400 - 400 y.
#include <array>
#include <cmath>

#include "graphics/recording.hpp"

namespace zeview::graphics::testing {
namespace {

using Kernel = Recorded;

TEST_F(Kernel, WorkstationViewportFitsTheWindowsAspect) {
    struct Case {
        const char* what;
        std::array<float, 4> window;
        std::array<float, 4> want;
    };
    // a = height/width of the window, r = 400/500 = 0.8: a > r fills the height (0, 400/a),
    // else the width (0, 500 a).
    const Case cases[] = {
        {"after GOPWK", {0, 1, 0, 1}, {0, 400, 0, 400}},
        {"wide: a = 0.5", {0, 1, 0, 0.5F}, {0, 500, 0, 250}},
        {"tall: a = 2", {0, 0.5F, 0, 1}, {0, 200, 0, 400}},
        {"a = r fills the width", {0, 1, 0, 0.8F}, {0, 500, 0, 400}},
        {"offset window, a = 0.25", {0.2F, 0.6F, 0.1F, 0.2F}, {0, 500, 0, 125}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GSWKWN(1, c.window[0], c.window[1], c.window[2], c.window[3]);
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(gks_state().ws_viewport[static_cast<std::size_t>(k)], c.want[static_cast<std::size_t>(k)]);
        EXPECT_EQ(console.text(), "");
    }
}

TEST_F(Kernel, IllegalWorkstationWindowIsRefusedAndTheRunGoesOn) {
    GSWKWN(1, 0, 1, 0, 0.5F);
    const std::array<float, 4> fitted = gks_state().ws_viewport;
    const std::array<float, 4> windows[] = {{1, 0, 1, 0}, {0, 1, 0.5F, 0.5F}, {0, 0, 0, 1}};
    for (const auto& w : windows) {
        console.clear();
        GSWKWN(1, w[0], w[1], w[2], w[3]);
        EXPECT_EQ(console.text(), " glGKS: Illegal window in GSWKWN\n");
        EXPECT_EQ(gks_state().ws_viewport, fitted);
    }
}

TEST_F(Kernel, WorldToPixelAndBack) {
    struct Case {
        const char* what;
        float x, y;
        int ix, iy;
    };
    const Case unit[] = {
        {"top-left", 0, 1, 0, 0},
        {"bottom-right of the square", 1, 0, 400, 400},
        {"centre", 0.5F, 0.5F, 200, 200},
        {"quarter", 0.25F, 0.75F, 100, 100},
        {"truncated toward zero: 1.96", 0.0049F, 1, 1, 0},
        {"truncated toward zero: -1.96", -0.0049F, 1, -1, 0},
    };
    for (const Case& c : unit) {
        SCOPED_TRACE(c.what);
        int ix = 0, iy = 0;
        glgksWorldToPixel(c.x, c.y, ix, iy);
        EXPECT_EQ(ix, c.ix);
        EXPECT_EQ(iy, c.iy);
    }
    float x = 0, y = 0;
    glgksPixelToWorld(0, 0, x, y);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FLOAT_EQ(y, 1);

    // Transformation 2: window (0, 10, 0, 5), viewport (0.1, 0.9, 0.2, 0.6), workstation
    // window (0, 1, 0, 0.5) -> viewport (0, 500, 0, 250). World (5, 2.5): NDC (0.5, 0.4),
    // pixel (250, 250 - 0.8 * 250 = 50); (0, 0): NDC (0.1, 0.2) -> (50, 150); (10, 5):
    // NDC (0.9, 0.6) -> (450, -50).
    GSWKWN(1, 0, 1, 0, 0.5F);
    GSWN(2, 0, 10, 0, 5);
    GSVP(2, 0.1F, 0.9F, 0.2F, 0.6F);
    GSELNT(2);
    const Case t2[] = {{"middle", 5, 2.5F, 250, 50}, {"origin", 0, 0, 50, 150}, {"far corner", 10, 5, 450, -50}};
    for (const Case& c : t2) {
        SCOPED_TRACE(c.what);
        int ix = 0, iy = 0;
        glgksWorldToPixel(c.x, c.y, ix, iy);
        EXPECT_NEAR(ix, c.ix, 1);
        EXPECT_NEAR(iy, c.iy, 1);
        glgksPixelToWorld(c.ix, c.iy, x, y);
        EXPECT_NEAR(x, c.x, 1e-4);
        EXPECT_NEAR(y, c.y, 1e-4);
    }
}

TEST_F(Kernel, TransformationNumbersAndDirections) {
    GSWN(2, 10, 0, 0, 10);
    EXPECT_EQ(gks_state().fx[2], -1.0F);
    GSWN(1, 0, 1, 0, 1);
    EXPECT_EQ(gks_state().fx[2], 1.0F);  // a later GSWN resets every other direction
    GSWN(-1, 5, 6, 7, 8);
    EXPECT_EQ(console.text(), "");
    GSWN(11, 0, 1, 0, 1);
    GSELNT(12);
    EXPECT_EQ(console.text(), " GLGKS ERROR : illegal transformation number in GSWN:    11\n"
                              " GLGKS ERROR : illegal transformation number in GSELNT:    12\n");
    int err = -1, n = 0;
    GQCNTN(err, n);
    EXPECT_EQ(n, 1);
}

TEST_F(Kernel, TextAngleFromTheUpVector) {
    GSCHUP(-1, 0);
    EXPECT_FLOAT_EQ(gks_state().text_angle, -90.0F);
    GSCHUP(0, 0);  // nothing
    EXPECT_FLOAT_EQ(gks_state().text_angle, -90.0F);
    EXPECT_FLOAT_EQ(gks_state().up_x, -1.0F);
    GSCHUP(0, 3);
    EXPECT_NEAR(gks_state().text_angle, 0.0F, 1e-4);  // the kernel's pi is a step below pi
    EXPECT_FLOAT_EQ(gks_state().up_y, 1.0F);
}

TEST_F(Kernel, DeviceControlOfThe3DLayer) {
    int w = 0, c = 0, t = 0;
    glgksOpen(1, w, c, t);
    EXPECT_EQ(w + c + t, 3);
    EXPECT_TRUE(rec.lines.empty());
    GCLKS();
    glgksOpen(2, w, c, t);
    int state = 0;
    GQOPS(state);
    EXPECT_EQ(state, 3);
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"pop", "clear"}));
}

// Window (0, 10, 0, 10) of transformation 1.
class Clip : public Kernel {
protected:
    void SetUp() override {
        Kernel::SetUp();
        GSWN(1, 0, 10, 0, 10);
    }
};

TEST_F(Clip, SegmentIntersectionsWithTheWindowBorder) {
    struct Case {
        const char* what;
        float x1, y1, x2, y2;
        int count;
        std::array<float, 2> xs, ys;
        std::array<int, 2> codes;
    };
    const Case cases[] = {
        {"through, left to right", -5, 5, 15, 5, 2, {0, 10}, {5, 5}, {1, 3}},
        {"through, right to left: nearer first", 15, 5, -5, 5, 2, {10, 0}, {5, 5}, {3, 1}},
        {"through, bottom to top", 5, -5, 5, 15, 2, {5, 5}, {0, 10}, {2, 4}},
        {"inside", 2, 2, 8, 8, 0, {}, {}, {}},
        {"entering on the left", -5, 5, 5, 5, 1, {0, 0}, {5, 0}, {1, 0}},
        {"passing above", -5, 15, 15, 25, 0, {}, {}, {}},
        {"through two corners", -5, -5, 15, 15, 2, {0, 10}, {0, 10}, {1, 3}},
        {"touching a corner: once per edge", -5, 5, 5, 15, 2, {0, 0}, {10, 10}, {1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int count = -1;
        float xs[4], ys[4];
        int codes[4];
        CLIPSEG(c.x1, c.y1, c.x2, c.y2, count, xs, ys, codes);
        ASSERT_EQ(count, c.count);
        for (int k = 0; k < c.count && k < 2; ++k) {
            EXPECT_NEAR(xs[k], c.xs[static_cast<std::size_t>(k)], 1e-5);
            EXPECT_NEAR(ys[k], c.ys[static_cast<std::size_t>(k)], 1e-5);
            EXPECT_EQ(codes[k], c.codes[static_cast<std::size_t>(k)]);
        }
    }
    // A reversed window clips the same.
    GSWN(1, 10, 0, 0, 10);
    int count = 0;
    float xs[4], ys[4];
    int codes[4];
    CLIPSEG(-5, 5, 15, 5, count, xs, ys, codes);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(codes[0], 1);
    EXPECT_EQ(codes[1], 3);
}

// 1 world unit = 40 pixels; world (x, y) -> pixel (40 x, 400 - 40 y).
TEST_F(Clip, PolylinesAreCutAtTheBorder) {
    const std::array<float, 2> ax{-5, 15}, ay{5, 5};
    GPL(2, ax, ay);
    const std::array<float, 4> bx{5, 15, 15, 5}, by{5, 5, 2.5F, 2.5F};
    GPL(4, bx, by);
    const auto p = primitives();
    ASSERT_EQ(p.size(), 3U);
    EXPECT_TRUE(near_pixels(p[0], "line_strip", {{0, 200}, {400, 200}}));
    EXPECT_TRUE(near_pixels(p[1], "line_strip", {{200, 200}, {400, 200}}));
    EXPECT_TRUE(near_pixels(p[2], "line_strip", {{400, 300}, {200, 300}}));

    rec.lines.clear();
    GSCLIP(0);
    GPL(4, bx, by);
    ASSERT_EQ(primitives().size(), 1U);
    EXPECT_TRUE(near_pixels(primitives()[0], "line_strip", {{200, 200}, {600, 200}, {600, 300}, {200, 300}}));
}

TEST_F(Clip, LineStylesStippleOnlyTheirLine) {
    const std::array<float, 2> x{1, 9}, y{1, 1};
    const std::pair<int, std::string> styles[] = {{2, "stipple 0x00FF"}, {3, "stipple 0x0101"}, {4, "stipple 0x1C47"},
                                                  {5, "stipple 0x0808"}};
    for (const auto& [type, line] : styles) {
        rec.lines.clear();
        GSLN(type);
        GSPLCI(1);
        GPL(2, x, y);
        EXPECT_EQ(rec.drawing(), (std::vector<std::string>{"color 1 1 1", "width 1", line, "line_strip 40,360 360,360",
                                                           "stipple off"}));
    }
    rec.lines.clear();
    GSLN(7);
    int err = 0, t = 0;
    GQLN(err, t);
    EXPECT_EQ(t, 1);
    GPL(2, x, y);
    EXPECT_EQ(rec.drawing(), (std::vector<std::string>{"color 1 1 1", "width 1", "line_strip 40,360 360,360"}));
}

TEST_F(Clip, FillAreasAreClippedToTheWindow) {
    struct Case {
        const char* what;
        std::vector<float> x, y;
        std::vector<Vertex> want;  // empty: nothing drawn
    };
    const std::vector<Vertex> whole{{0, 0}, {0, 400}, {400, 400}, {400, 0}};
    const Case cases[] = {
        {"inside, unchanged", {2, 8, 8, 2}, {2, 2, 8, 8}, {{80, 320}, {320, 320}, {320, 80}, {80, 80}}},
        {"containing the window, open", {-5, 15, 15, -5}, {-5, -5, 15, 15}, whole},
        {"containing the window, closed", {-5, 15, 15, -5, -5}, {-5, -5, 15, 15, -5}, whole},
        // The corner (0, 0) sees the edge from (20, -10) to (10, 20) at a right angle.
        {"containing the window, right angle at a corner", {-10, 20, 10, -10}, {-10, -10, 20, 20}, whole},
        {"outside", {12, 18, 18}, {12, 12, 18}, {}},
        // Over corner 2 (0, 0): the hypotenuse x + y = 4 leaves on the bottom at (4, 0) and
        // comes back on the left at (0, 4); the corner goes between them.
        {"over one corner", {-2, 6, -2}, {-2, -2, 6}, {{160, 400}, {0, 400}, {0, 240}}},
        // The edge from the last vertex back to the first crosses the window too.
        {"closing edge clipped", {5, 15, 15}, {5, -5, 15}, {{200, 200}, {400, 400}, {400, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rec.lines.clear();
        GFA(static_cast<int>(c.x.size()), c.x, c.y);
        const auto p = primitives();
        if (c.want.empty()) {
            EXPECT_TRUE(p.empty()) << p[0];
            continue;
        }
        ASSERT_EQ(p.size(), 1U);
        EXPECT_TRUE(near_pixels(p[0], "polygon", c.want));
    }
}

TEST_F(Clip, FillListsGrowWithThePolygon) {
    // A 100-vertex circle inside the window and one of radius 7 around its centre, which
    // the border cuts into many more than 20 entries.
    for (float radius : {4.0F, 7.0F}) {
        std::vector<float> x, y;
        for (int k = 0; k < 100; ++k) {
            const double a = 2.0 * 3.14159265358979 * k / 100.0;
            x.push_back(5.0F + radius * static_cast<float>(std::cos(a)));
            y.push_back(5.0F + radius * static_cast<float>(std::sin(a)));
        }
        rec.lines.clear();
        GFA(100, x, y);
        ASSERT_EQ(primitives().size(), 1U);
        const auto v = vertices_of(primitives()[0]);
        int inside = 0;
        for (int k = 0; k < 100; ++k) inside += x[k] >= 0 && x[k] <= 10 && y[k] >= 0 && y[k] <= 10;
        // Every vertex inside, plus two crossings for each of the four arcs outside.
        EXPECT_EQ(static_cast<int>(v.size()), radius < 5 ? 100 : inside + 8);
        for (const Vertex& p : v) {
            EXPECT_TRUE(p.x >= 0 && p.x <= 400 && p.y >= 0 && p.y <= 400) << p.x << "," << p.y;
        }
    }
}

TEST_F(Kernel, ShortArraysAreRefused) {
    const std::array<float, 2> x{0, 1}, y{0, 1};
    GPL(3, x, y);
    EXPECT_EQ(console.text(), " GLGKS ERROR : GPL asked for 3 points of arrays holding 2; nothing drawn\n");
    EXPECT_TRUE(primitives().empty());
}

TEST_F(Kernel, MarkerVertexLists) {
    // Size 10 at (0.5, 0.5): hx = 10/200 * (400/500) = 0.04 (16 pixels), hy = 0.05 (20).
    const std::array<float, 1> x{0.5F}, y{0.5F};
    GSMKSC(10);
    struct Case {
        int type;
        std::vector<std::pair<std::string, std::vector<Vertex>>> want;
    };
    const Case cases[] = {
        {12,
         {{"line_strip", {{216, 180}, {216, 220}, {184, 220}, {184, 180}, {216, 180}}},
          {"line_strip", {{200, 220}, {200, 180}}},
          {"line_strip", {{216, 200}, {184, 200}}}}},
        {11, {{"line_strip", {{200, 180}, {216, 220}, {184, 220}, {200, 180}}}}},
        {21, {{"polygon", {{216, 200}, {200, 220}, {184, 200}, {200, 180}, {216, 200}}}}},
    };
    // Type 11's second triangle points down: (x, y - hy), (x + hx, y + hy), (x - hx, y + hy).
    const std::vector<Vertex> down{{200, 220}, {216, 180}, {184, 180}, {200, 220}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        rec.lines.clear();
        GSMK(c.type);
        GPM(1, x, y);
        const auto p = primitives();
        if (c.type == 11) {
            ASSERT_EQ(p.size(), 2U);
            EXPECT_TRUE(near_pixels(p[0], "line_strip", c.want[0].second));
            EXPECT_TRUE(near_pixels(p[1], "line_strip", down));
            continue;
        }
        ASSERT_EQ(p.size(), c.want.size());
        for (std::size_t k = 0; k < p.size(); ++k) EXPECT_TRUE(near_pixels(p[k], c.want[k].first, c.want[k].second));
    }
    // The circle: 20 points, the last repeating the first, (216, 200) at angle 0.
    rec.lines.clear();
    GSMK(1);
    GPM(1, x, y);
    ASSERT_EQ(primitives().size(), 1U);
    const auto circle = vertices_of(primitives()[0]);
    ASSERT_EQ(circle.size(), 20U);
    EXPECT_EQ(circle.front().x, circle.back().x);
    EXPECT_EQ(circle.front().y, circle.back().y);
    EXPECT_NEAR(circle.front().x, 216, 1);
    // Type 23 is type 1; markers draw solid with width 1 in the marker colour.
    GSMK(23);
    int err = 0, t = 0;
    GQMK(err, t);
    EXPECT_EQ(t, 1);
    rec.lines.clear();
    GSPMCI(1);
    GPM(1, x, y);
    EXPECT_EQ(rec.drawing()[0], "color 1 1 1");
    EXPECT_EQ(rec.drawing()[1], "width 1");
}

}  // namespace
}  // namespace zeview::graphics::testing
