// The 3-D library on the recording back end: views and projections against numpy, the
// fit of the view distance, pens and alignment, the growing lists and their overflow, the
// far-to-near drawing, picking, shade ramps, the contour scale and the axes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/kg3d.hpp"
#include "graphics/kg3d_view_reference.hpp"
#include "graphics/recording.hpp"

namespace zeview::graphics {
namespace {

using testing::Recorded;
using testing::Vertex;
using testing::vertices_of;

class Kg3d : public Recorded {
protected:
    void SetUp() override {
        Recorded::SetUp();
        int status = 0;
        kg3dNewFrame(status);
        ASSERT_EQ(status, 1);
        kg3dInit();
        rec.lines.clear();
    }
    // Looking along -x from (R, 0, 0): screen right is +y, up is +z.
    void front_view(float r, bool parallel, float field = 20.0F) {
        kg3dView({0.0F, 0.0F, 0.0F}, r, 0.0F, 0.0F, 0, field, parallel);
    }
    // The "color" line that the kernel writes for a colour index.
    std::string colour_of(int index) {
        set_colour(index);
        std::string l = rec.lines.back();
        rec.lines.pop_back();
        return l;
    }
    // Colour lines written just before each polygon.
    std::vector<std::string> polygon_colours() const {
        std::vector<std::string> c;
        std::string last;
        for (const std::string& l : rec.lines) {
            if (l.rfind("color ", 0) == 0) last = l;
            if (l.rfind("polygon", 0) == 0) c.push_back(last);
        }
        return c;
    }
    int count_of(const std::string& kind) const {
        int n = 0;
        for (const std::string& l : rec.lines) n += l.rfind(kind, 0) == 0 ? 1 : 0;
        return n;
    }
};

::testing::AssertionResult near(float got, float want, float tol) {
    if (std::fabs(got - want) <= tol * std::max(1.0F, std::fabs(want))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got << " want " << want;
}

// Expected values: kg3d_view_reference.py (numpy look-at matrix and perspective divide).
TEST_F(Kg3d, ViewVectorsAndProjectionsMatchNumpy) {
    for (const kg3d_reference::View& r : kg3d_reference::kViews) {
        SCOPED_TRACE("view type " + std::to_string(r.type) + (r.parallel ? " parallel" : " perspective"));
        kg3dView(r.centre, r.r, r.a, r.e, r.type, r.f, r.parallel);
        const Kg3dState& s = kg3d_state();
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_TRUE(near(s.d[k], r.d[k], 1e-5F)) << "d " << k;
            EXPECT_TRUE(near(s.u[k], r.u[k], 1e-5F)) << "u " << k;
            EXPECT_TRUE(near(s.v[k], r.v[k], 1e-5F)) << "v " << k;
            EXPECT_TRUE(near(s.eye[k], r.eye[k], 1e-5F)) << "eye " << k;
        }
        EXPECT_TRUE(near(s.half_width, r.w, 1e-5F));
        EXPECT_TRUE(near(s.half_height, r.h, 1e-5F));
        for (const kg3d_reference::Projected& p : r.points) {
            float x = 0.0F, y = 0.0F, depth = 0.0F;
            kg3d_project(p.p, x, y, depth);
            EXPECT_TRUE(near(x, p.out[0], 1e-4F)) << p.p[0] << "," << p.p[1] << "," << p.p[2];
            EXPECT_TRUE(near(y, p.out[1], 1e-4F));
            EXPECT_TRUE(near(depth, p.out[2], 1e-4F));
        }
    }
}

// A point in the eye plane would divide by zero: it gets the factor of the points behind
// the eye (by hand: eye at (10, 0, 0), screen right +y, up +z).
TEST_F(Kg3d, EyePlaneAndBehindTheEye) {
    struct Case {
        Vec3 p;
        bool parallel;
        float x, y, depth;
    };
    const Case cases[] = {
        {{0.0F, 0.0F, 0.0F}, false, 0.0F, 0.0F, 0.0F},
        {{0.0F, 0.0F, 0.0F}, true, 0.0F, 0.0F, 0.0F},
        {{10.0F, 2.0F, -1.0F}, false, 2000.0F, -1000.0F, 10.0F},  // in the eye plane
        {{20.0F, 1.0F, 0.0F}, false, 1000.0F, 0.0F, 20.0F},       // beyond the eye
        {{20.0F, 1.0F, 0.0F}, true, 1.0F, 0.0F, 20.0F},
        {{5.0F, 1.0F, 2.0F}, false, 2.0F, 4.0F, 5.0F},            // halfway: twice the offset
    };
    for (const Case& c : cases) {
        front_view(10.0F, c.parallel);
        float x = 0.0F, y = 0.0F, depth = 0.0F;
        kg3d_project(c.p, x, y, depth);
        EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
        EXPECT_TRUE(near(x, c.x, 1e-5F)) << c.p[0];
        EXPECT_TRUE(near(y, c.y, 1e-5F)) << c.p[0];
        EXPECT_TRUE(near(depth, c.depth, 1e-5F)) << c.p[0];
    }
}

TEST_F(Kg3d, ViewTypeOutsideTheTableIsTypeZero) {
    kg3dView({1.0F, 2.0F, 3.0F}, 10.0F, 33.0F, 12.0F, 0, 15.0F, false);
    const Kg3dState a = kg3d_state();
    kg3dView({1.0F, 2.0F, 3.0F}, 10.0F, 33.0F, 12.0F, 5, 15.0F, false);
    EXPECT_EQ(kg3d_state().d, a.d);
    EXPECT_EQ(kg3d_state().u, a.u);
}

// A fitted view puts the outermost point on the window's border, and a second fit from
// there gives the same distance.
TEST_F(Kg3d, FitViewIsStableAndFills) {
    int status = 7;
    float distance = 42.0F;
    kg3dFitView(status, distance);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(distance, 42.0F);
    for (bool parallel : {false, true}) {
        SCOPED_TRACE(parallel ? "parallel" : "perspective");
        kg3dNewFrame(status);
        const std::array<float, 15> xyz{3.0F, -1.0F, 2.0F, -4.0F, 5.0F, 1.5F, 2.5F, 2.5F, -3.0F, 1.0F, 6.0F, -2.0F, -3.0F, -5.0F, 4.0F};
        kg3dView({0.5F, 0.0F, 0.0F}, 30.0F, 35.0F, 20.0F, 0, 15.0F, parallel);
        kg3dLine(xyz, 5, 0);
        kg3dFitView(status, distance);
        EXPECT_EQ(status, 0);
        kg3dNewFrame(status);
        kg3dView({0.5F, 0.0F, 0.0F}, distance, 35.0F, 20.0F, 0, 15.0F, parallel);
        kg3dLine(xyz, 5, 0);
        float again = 0.0F;
        kg3dFitView(status, again);
        EXPECT_TRUE(near(again, distance, 1e-5F));
        const Kg3dState& s = kg3d_state();
        float fill = 0.0F;
        for (int i = 0; i < 5; ++i) {
            const Kg3dPoint& p = kg3d_lists().points[static_cast<std::size_t>(i)];
            fill = std::max({fill, std::fabs(p.sx) / s.half_width, std::fabs(p.sy) / s.half_height});
        }
        EXPECT_TRUE(near(fill, 1.0F, 1e-4F));
    }
}

TEST_F(Kg3d, PenJustifyAndTextHeight) {
    struct Pen {
        int in, out;
    };
    for (const Pen& p : {Pen{17, 3}, Pen{-4, 4}, Pen{0, 0}, Pen{1, 1}, Pen{15, 15}, Pen{16, 2}}) {
        kg3dPen(p.in);
        EXPECT_EQ(kg3d_state().pen, p.out) << p.in;
        EXPECT_EQ(gks_state().fill_ci, p.out);
    }
    struct Justify {
        float fx, fy;
        int h, v;
    };
    for (const Justify& j : {Justify{0.5F, 0.5F, 2, 3}, Justify{1.0F, 1.0F, 3, 1}, Justify{0.2F, -0.1F, 1, 5},
                             Justify{0.3F, 0.0F, 2, 4}, Justify{0.7F, 0.7F, 3, 2}}) {
        kg3dTextJustify(j.fx, j.fy);
        EXPECT_EQ(gks_state().align_h, j.h) << j.fx;
        EXPECT_EQ(gks_state().align_v, j.v) << j.fy;
    }
    kg3dTextHeight(0.03F);
    kg3dTextHeight(0.0F);
    kg3dTextHeight(-1.0F);
    EXPECT_EQ(kg3d_state().text_height, 0.03F);
}

TEST_F(Kg3d, LinesMakeSegmentsAndMarkers) {
    front_view(10.0F, false);
    kg3dZbufMode(true);
    std::vector<float> xyz;
    for (int i = 0; i < 5; ++i) xyz.insert(xyz.end(), {0.0F, 0.1F * static_cast<float>(i), 0.0F});
    const std::vector<float> xy{0.1F, 0.1F, 0.2F, 0.1F, 0.3F, 0.1F, 0.4F, 0.1F, 0.5F, 0.1F};
    struct Case {
        const char* what;
        bool two_d;
        int n, m;
        std::vector<int> kinds;   // entries made
        std::vector<int> firsts;  // their first points
    };
    const Case cases[] = {
        {"one point", false, 1, 0, {}, {}},
        {"step 2", false, 5, 2, {1, 1, 1, 1, 2, 2}, {1, 2, 3, 4, 2, 4}},
        {"markers only", false, 5, -1, {2, 2, 2, 2, 2}, {1, 2, 3, 4, 5}},
        {"front layer step 2", true, 5, 2, {1, 1, 1, 1, 2, 2, 2}, {1, 2, 3, 4, 1, 3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int status = 0;
        kg3dNewFrame(status);
        rec.lines.clear();
        if (c.two_d) kg3dLine2D(xy, c.n, c.m);
        else kg3dLine(xyz, c.n, c.m);
        const Kg3dState& s = kg3d_state();
        EXPECT_EQ(s.points, c.n);
        ASSERT_EQ(s.entries, static_cast<int>(c.kinds.size()));
        for (std::size_t k = 0; k < c.kinds.size(); ++k) {
            EXPECT_EQ(kg3d_lists().entries[k].kind, c.kinds[k]);
            EXPECT_EQ(kg3d_lists().entries[k].first, c.firsts[k]);
            if (c.two_d) {
                EXPECT_EQ(kg3d_lists().keys[k], -1.0F);
            }
        }
        EXPECT_TRUE(primitives().empty());
    }
}

TEST_F(Kg3d, ListsDoubleAndKeepTheirRecords) {
    front_view(10.0F, false);
    kg3dZbufMode(true);
    std::vector<float> xyz;
    for (int i = 0; i < 101; ++i) xyz.insert(xyz.end(), {0.0F, 0.01F * static_cast<float>(i), 0.5F});
    kg3dLine(xyz, 100, 0);
    EXPECT_EQ(kg3d_lists().points.size(), 100U);
    const std::vector<Kg3dPoint> first(kg3d_lists().points.begin(), kg3d_lists().points.begin() + 100);
    kg3dLine(std::span(xyz).subspan(300), 1, 0);
    EXPECT_EQ(kg3d_lists().points.size(), 200U);
    EXPECT_EQ(kg3d_state().points, 101);
    for (std::size_t i = 0; i < 100; ++i) EXPECT_EQ(kg3d_lists().points[i].sy, first[i].sy);
    EXPECT_EQ(console.text(), "");
}

// A list that cannot grow: the message, the primitive drawn at once, the frame reported;
// the run goes on.
TEST_F(Kg3d, OverflowDrawsAtOnceAndGoesOn) {
    front_view(10.0F, false);
    kg3dZbufMode(true);
    kg3d_lists().max_records = 100;
    std::vector<float> xyz;
    for (int i = 0; i < 150; ++i) xyz.insert(xyz.end(), {0.0F, 0.001F * static_cast<float>(i), 0.0F});
    kg3dLine(xyz, 150, 0);
    EXPECT_EQ(console.text(), "Allocation error in kg3dAddZbufpt:    0\n");
    EXPECT_TRUE(kg3d_state().fallback);
    EXPECT_EQ(kg3d_state().points, 100);
    EXPECT_EQ(kg3d_state().entries, 0);  // no entry refers to a missing point
    EXPECT_EQ(primitives().size(), 1U);
    console.clear();
    kg3dDrawZbuf();
    EXPECT_EQ(console.text(), " ERROR - Z-buffer array overflow in KG3D graphics\n");
    // A new frame starts over.
    int status = 0;
    kg3dNewFrame(status);
    EXPECT_FALSE(kg3d_state().fallback);
}

// A text is entered only once all its characters are stored.
TEST_F(Kg3d, TextEntryAfterItsCharacters) {
    front_view(10.0F, false);
    kg3dZbufMode(true);
    kg3dTextHeight(0.05F);
    kg3dText("abcd" + std::string(56, ' '), 100, {0.0F, 0.0F, 0.0F});
    ASSERT_EQ(kg3d_state().entries, 1);
    EXPECT_EQ(kg3d_lists().entries[0].count, 4);
    EXPECT_EQ(kg3d_state().characters, 4);
    EXPECT_EQ(std::string(kg3d_lists().chars.data(), 4), "abcd");
    kg3dText("xyz$", 0, {0.0F, 0.0F, 0.0F});
    EXPECT_EQ(kg3d_lists().entries[1].count, 3);
    EXPECT_EQ(kg3d_lists().entries[1].chars_before, 4);

    kg3d_lists().max_records = 100;
    rec.lines.clear();
    kg3dText(std::string(120, 'q'), 120, {0.0F, 0.0F, 0.0F});
    EXPECT_EQ(kg3d_state().entries, 2);
    EXPECT_EQ(kg3d_state().characters, 7);
    EXPECT_EQ(count_of("stroke_text") + count_of("bitmap_text"), 1);  // drawn at once
    EXPECT_EQ(console.text(), "Allocation error in kg3dAddZbuftx:    0\n");
}

TEST_F(Kg3d, ScreenTextWithoutCollectingDrawsAtOnce) {
    front_view(10.0F, false);
    kg3dTextHeight(0.05F);
    kg3dScreenText("label", 0, 0.5F, 0.5F);
    EXPECT_EQ(kg3d_state().points, 0);
    EXPECT_EQ(count_of("stroke_text") + count_of("bitmap_text"), 1);
}

// Two squares facing the eye, the near one (x = 1, red) made first over the far one (x = -1,
// green): the far one is painted first.
TEST_F(Kg3d, FarPanelsArePaintedFirst) {
    front_view(10.0F, false);
    kg3dZbufMode(true);
    const auto square = [](float x, float y0) {
        return std::vector<float>{x, y0, -1.0F, x, y0 + 2.0F, -1.0F, x, y0 + 2.0F, 1.0F, x, y0, 1.0F, x, y0, -1.0F};
    };
    kg3dPen(2);
    kg3dPanel(square(1.0F, -1.5F), 5, -1);
    kg3dPen(3);
    kg3dPanel(square(-1.0F, -0.5F), 5, 1);
    const std::array<float, 4> xy{0.1F, 0.1F, 0.2F, 0.2F};
    kg3dPen(4);
    kg3dLine2D(xy, 2, 0);  // front layer, made before the panels are drawn
    // A segment through the eye's side of space is left out in perspective.
    const std::array<float, 6> behind{30.0F, 0.0F, 0.0F, 30.0F, 1.0F, 0.0F};
    kg3dLine(behind, 2, 0);
    rec.lines.clear();
    kg3dDrawZbuf();
    EXPECT_EQ(polygon_colours(), (std::vector<std::string>{colour_of(3), colour_of(2)}));
    const std::vector<std::string> p = primitives();
    ASSERT_EQ(p.size(), 4U);  // green fill and outline, red fill, the front line
    EXPECT_EQ(p[0].rfind("polygon", 0), 0U);
    EXPECT_EQ(p[1].rfind("line_strip", 0), 0U);
    EXPECT_EQ(p[2].rfind("polygon", 0), 0U);
    EXPECT_EQ(p[3].rfind("line_strip", 0), 0U);
    EXPECT_EQ(rec.lines.back(), "swap");

    // In parallel projection the segment is drawn.
    int status = 0;
    kg3dNewFrame(status);
    front_view(10.0F, true);
    kg3dLine(behind, 2, 0);
    rec.lines.clear();
    kg3dDrawZbuf();
    EXPECT_EQ(primitives().size(), 1U);

    // Not collecting: only the update.
    kg3dNewFrame(status);
    kg3dZbufMode(false);
    kg3dLine(behind, 2, 0);
    rec.lines.clear();
    kg3dDrawZbuf();
    EXPECT_TRUE(primitives().empty());
    EXPECT_EQ(rec.lines.back(), "swap");
}

// The nearest non-front point, earlier on ties (by hand, in window units; the parallel
// front view shows y right and z up).
TEST_F(Kg3d, PickTable) {
    front_view(10.0F, true);
    kg3dZbufMode(true);
    float x = 9.0F, y = 9.0F, z = 9.0F;
    int index = -1;
    kg3dPick(0.0F, 0.0F, index, x, y, z);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(x, 0.0F);

    const std::array<float, 4> corner{0.0F, 0.0F, 1.0F, 1.0F};
    kg3dLine2D(corner, 2, 0);  // points 1, 2: the front layer
    kg3dPick(0.0F, 0.0F, index, x, y, z);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(z, 0.0F);

    // Points 3..7 at (y, z): (1, 1), (-2, 0), (0, 3), (2, 2), (1, -1)
    const std::array<float, 15> xyz{5.0F, 1.0F, 1.0F, 4.0F, -2.0F, 0.0F, -3.0F, 0.0F, 3.0F,
                                    0.0F, 2.0F, 2.0F, 1.0F, 1.0F, -1.0F};
    kg3dLine(xyz, 5, -1);
    struct Case {
        float x, y;
        int index;
        Vec3 world;
    };
    const Case cases[] = {
        {1.1F, 0.9F, 3, {5.0F, 1.0F, 1.0F}},
        {-5.0F, 0.0F, 4, {4.0F, -2.0F, 0.0F}},
        {0.0F, 2.6F, 5, {-3.0F, 0.0F, 3.0F}},
        {1.0F, 0.0F, 3, {5.0F, 1.0F, 1.0F}},    // equidistant from points 3 and 7
        {100.0F, 100.0F, 6, {0.0F, 2.0F, 2.0F}},  // no distance limit
    };
    for (const Case& c : cases) {
        kg3dPick(c.x, c.y, index, x, y, z);
        EXPECT_EQ(index, c.index) << c.x << "," << c.y;
        EXPECT_EQ((Vec3{x, y, z}), c.world);
    }
}

// A square whose normal makes the angle acos(c) with the view direction (1, 0, 0).
std::vector<float> tilted(float c) {
    const float s = std::sqrt(1.0F - c * c);
    const Vec3 t1{0.0F, 0.0F, 1.0F};
    const Vec3 t2{s, -c, 0.0F};  // n x t1 with n = (c, s, 0): t1 x t2 = n
    std::vector<float> xyz;
    for (const auto& [a, b] : {std::pair{0.0F, 0.0F}, {1.0F, 0.0F}, {1.0F, 1.0F}, {0.0F, 1.0F}, {0.0F, 0.0F}}) {
        for (std::size_t k = 0; k < 3; ++k) xyz.push_back(a * t1[k] + b * t2[k]);
    }
    return xyz;
}

TEST_F(Kg3d, ShadeRampsAndBackFaces) {
    int index = 0;
    KG3DPENSET(index, 0.3F, 0.3F, 0.3F);
    EXPECT_EQ(index, 16);

    front_view(10.0F, true);
    kg3dZbufMode(true);
    kg3dShadeMode(10);
    kg3dPen(3);
    kg3dPanel(tilted(0.55F), 5, -1);
    EXPECT_EQ(kg3d_state().colour_limit, 246);
    EXPECT_EQ(kg3d_lists().entries[0].colour, 251);
    // Factors 0.3 at 255 rising to 1.0 at 246 of green.
    for (int i = 246; i <= 255; ++i) {
        int error = 0;
        float r = 0.0F, g = 0.0F, b = 0.0F;
        GQCR(1, i, 1, error, r, g, b);
        EXPECT_NEAR(g, 0.3F + 0.7F * static_cast<float>(255 - i) / 9.0F, 1e-6F) << i;
        EXPECT_EQ(r, 0.0F);
    }
    struct Case {
        float c;
        int colour;
    };
    for (const Case& c : {Case{0.0F, 255}, Case{1.0F, 246}, Case{-1.0F, 246}, Case{-0.55F, 251}}) {
        kg3dPanel(tilted(c.c), 5, -1);
        EXPECT_EQ(kg3d_lists().entries[static_cast<std::size_t>(kg3d_state().entries - 1)].colour, c.colour) << c.c;
    }
    kg3dPen(4);  // a second pen: its ramp right below
    kg3dPanel(tilted(1.0F), 5, -1);
    EXPECT_EQ(kg3d_state().colour_limit, 236);
    EXPECT_EQ(kg3d_lists().entries[static_cast<std::size_t>(kg3d_state().entries - 1)].colour, 236);

    // A back-face colour without shading.
    kg3dShadeMode(-1);
    kg3dShadeBase(16);
    kg3dPanel(tilted(-0.3F), 5, -1);
    EXPECT_EQ(kg3d_lists().entries[static_cast<std::size_t>(kg3d_state().entries - 1)].colour, 16);
    kg3dPanel(tilted(0.3F), 5, -1);
    EXPECT_EQ(kg3d_lists().entries[static_cast<std::size_t>(kg3d_state().entries - 1)].colour, 4);
    EXPECT_EQ(console.text(), "");
}

TEST_F(Kg3d, ShadeRampWithoutRoomWarnsAndUsesThePen) {
    front_view(10.0F, true);
    kg3dShadeMode(250);
    kg3dPen(5);
    kg3dPanel(tilted(0.5F), 5, -1);
    kg3dPanel(tilted(0.5F), 5, -1);
    EXPECT_EQ(console.text(), "WARNING : GKS color limit exceeded :shading will be wrong\n"
                              "WARNING : GKS color limit exceeded :shading will be wrong\n");
}

TEST_F(Kg3d, ContourScale) {
    KG3DSETCONTOUR(0.0F, 1.0F);
    const Kg3dState& s = kg3d_state();
    EXPECT_EQ(s.contour_first, 235);
    EXPECT_EQ(s.contour_count, 21);
    EXPECT_FLOAT_EQ(kg3d_colour_coordinate(0.5F), 245.5F);
    EXPECT_EQ(kg3d_colour_index(kg3d_colour_coordinate(0.5F)), 245);
    EXPECT_EQ(kg3d_colour_index(kg3d_colour_coordinate(1.0F)), 255);
    // Key 1 (hue 0.04, full saturation and value) at the first index: by hand (1, 0.24, 0).
    int error = 0;
    float r = 0.0F, g = 0.0F, b = 0.0F;
    GQCR(1, 235, 1, error, r, g, b);
    EXPECT_NEAR(r, 1.0F, 1e-6F);
    EXPECT_NEAR(g, 0.24F, 1e-5F);
    EXPECT_NEAR(b, 0.0F, 1e-6F);
    KG3DSETCONTOUR(2.0F, 2.0F);  // the scale stays, the range changes
    EXPECT_EQ(s.contour_first, 235);
    EXPECT_EQ(kg3d_colour_index(kg3d_colour_coordinate(7.0F)), 235);
}

// The colour bar: the two end values and the title, then 21 boxes, all in front.
TEST_F(Kg3d, ContourColourBar) {
    front_view(10.0F, false);
    kg3dZbufMode(true);
    kg3dTextHeight(0.02F);
    kg3dPen(4);
    kg3dTextJustify(0.0F, 0.0F);
    KG3DSETCONTOUR(0.0F, 1.0F);
    kg3dContourScale("m/s");
    const Kg3dState& s = kg3d_state();
    ASSERT_EQ(s.entries, 24);
    EXPECT_EQ(std::string(kg3d_lists().chars.data(), static_cast<std::size_t>(s.characters)), "  0.00001.000000m/s");
    for (int i = 0; i < 24; ++i) {
        const Kg3dEntry& e = kg3d_lists().entries[static_cast<std::size_t>(i)];
        EXPECT_EQ(kg3d_lists().keys[static_cast<std::size_t>(i)], -1.0F);
        EXPECT_EQ(e.kind, i < 3 ? kKg3dText : kKg3dPanel);
        if (i >= 3) {
            EXPECT_EQ(e.colour, 235 + i - 3);
        }
    }
    EXPECT_EQ(kg3d_lists().entries[0].attr2, 2);  // centred, half
    EXPECT_EQ(kg3d_lists().entries[0].attr3, 3);
    EXPECT_EQ(s.pen, 4);
    EXPECT_EQ(s.align_h, 1);
    EXPECT_EQ(s.align_v, 4);
}

// Texts by hand from the table of forms.
TEST_F(Kg3d, ValueStrings) {
    struct Case {
        float v;
        const char* text;
    };
    const Case cases[] = {
        {0.000001F, "  0.0000"}, {12345.678F, "12345.68"}, {15000000.0F, "1.5000e7"},
        {-2.5F, "-2.50000"},     {3.25F, "3.250000"},      {0.00002F, "2.000e-5"},
    };
    for (const Case& c : cases) {
        std::string t;
        int n = 0;
        kg3dValueString(c.v, t, 0.00001F, n);
        EXPECT_EQ(t, c.text) << c.v;
        EXPECT_EQ(n, 8);
    }
}

// Isolines of a linear field on a square panel lie on the analytic lines: levels 236 and
// 237 of a field rising by 3 colour steps along x.
TEST_F(Kg3d, IsolinesOfALinearField) {
    front_view(10.0F, true);
    KG3DSETCONTOUR(0.0F, 21.0F);  // one colour step per unit
    // The panel in the plane x = 0: screen X = y, Y = z; values v = 235 + 3 y + z - first.
    const std::array<float, 15> xyz{0.0F, 0.0F, 0.0F, 0.0F, 1.0F, 0.0F, 0.0F, 1.0F, 1.0F, 0.0F, 0.0F, 1.0F, 0.0F, 0.0F, 0.0F};
    const std::array<float, 5> values{0.2F, 3.2F, 3.7F, 0.7F, 0.2F};  // 0.2 + 3 y + 0.5 z
    kg3dContourPanel(xyz, 5, values, 1.95F, 1, -1);
    // Levels 1, 2 and 3 above the first index: 3 y + 0.5 z = L - 0.2.
    std::vector<std::string> lines;
    for (const std::string& p : primitives()) {
        if (p.rfind("line_strip", 0) == 0) lines.push_back(p);
    }
    ASSERT_EQ(lines.size(), 3U);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const float level = static_cast<float>(k + 1) - 0.2F;
        // Crossings on the bottom (z = 0) and top (z = 1) edges.
        int bx = 0, by = 0, tx = 0, ty = 0;
        glgksWorldToPixel(level / 3.0F, 0.0F, bx, by);
        glgksWorldToPixel((level - 0.5F) / 3.0F, 1.0F, tx, ty);
        EXPECT_TRUE(testing::near_pixels(lines[k], "line_strip", {{bx, by}, {tx, ty}}));
    }
}

// Bands of the same field, collected and drawn: the lowest colour over the whole panel,
// then per level the part above it. Areas by hand: above 3 y + 0.5 z = c in the unit
// square, 1 - mean over z of (c - 0.5 z) / 3: 0.8167, 0.4833 and 0.15.
TEST_F(Kg3d, BandsOfALinearField) {
    front_view(3.0F, true);  // 1 unit: 500 / (2 * 3 tan 20 deg) = 229 pixels
    kg3dZbufMode(true);
    KG3DSETCONTOUR(0.0F, 21.0F);
    const std::array<float, 15> xyz{0.0F, -0.5F, -0.5F, 0.0F, 0.5F, -0.5F, 0.0F, 0.5F, 0.5F, 0.0F, -0.5F, 0.5F, 0.0F, -0.5F, -0.5F};
    const std::array<float, 5> values{0.2F, 3.2F, 3.7F, 0.7F, 0.2F};
    kg3dContourPanel(xyz, 5, values, 1.95F, 2, -1);
    ASSERT_EQ(kg3d_state().entries, 1);
    EXPECT_EQ(kg3d_lists().entries[0].kind, kKg3dContour);
    rec.lines.clear();
    kg3dDrawZbuf();
    const std::vector<std::string> p = primitives();
    ASSERT_EQ(p.size(), 4U);
    EXPECT_EQ(polygon_colours(), (std::vector<std::string>{colour_of(235), colour_of(236), colour_of(237), colour_of(238)}));
    const auto area = [](const std::string& line) {
        const std::vector<Vertex> v = vertices_of(line);
        double a = 0.0;
        for (std::size_t k = 0; k < v.size(); ++k) {
            const Vertex& q = v[(k + 1) % v.size()];
            a += static_cast<double>(v[k].x) * q.y - static_cast<double>(q.x) * v[k].y;
        }
        return std::fabs(a) / 2.0;
    };
    const double unit = area(p[0]);
    const double want[] = {0.8167, 0.4833, 0.15};
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(area(p[k + 1]) / unit, want[k], 0.01) << k;
}

// A saddle: vertices 1 and 3 above the one level, 2 and 4 below, crossings at the edge
// midpoints x1 (edge 1-2) .. x4 (edge 4-1). A centre above the level joins 1 and 3 (lines
// x1-x2 and x3-x4), one below separates them (x1-x4 and x2-x3).
TEST_F(Kg3d, SaddlePairings) {
    front_view(10.0F, true);
    KG3DSETCONTOUR(0.0F, 21.0F);
    const std::array<float, 15> xyz{0.0F, 0.0F, 0.0F, 0.0F, 1.0F, 0.0F, 0.0F, 1.0F, 1.0F, 0.0F, 0.0F, 1.0F, 0.0F, 0.0F, 0.0F};
    const std::array<float, 5> values{1.5F, 0.5F, 1.5F, 0.5F, 1.5F};
    const auto px = [](float y, float z) {
        Vertex v{};
        glgksWorldToPixel(y, z, v.x, v.y);
        return v;
    };
    const Vertex x1 = px(0.5F, 0.0F), x2 = px(1.0F, 0.5F), x3 = px(0.5F, 1.0F), x4 = px(0.0F, 0.5F);
    struct Case {
        float centre;
        std::vector<std::vector<Vertex>> lines;
    };
    const Case cases[] = {{1.9F, {{x1, x2}, {x3, x4}}}, {0.9F, {{x1, x4}, {x2, x3}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centre);
        rec.lines.clear();
        kg3dContourPanel(xyz, 5, values, c.centre, 1, -1);
        std::vector<std::string> lines;
        for (const std::string& p : primitives()) {
            if (p.rfind("line_strip", 0) == 0) lines.push_back(p);
        }
        ASSERT_EQ(lines.size(), 2U);
        for (std::size_t k = 0; k < 2; ++k) EXPECT_TRUE(testing::near_pixels(lines[k], "line_strip", c.lines[k]));
    }
}

// Every point of the box lies on a far face (the eye on the positive side of all axes).
TEST_F(Kg3d, AxesBoxOnTheFarFaces) {
    kg3dView({0.0F, 0.0F, 0.0F}, 50.0F, 30.0F, 30.0F, 0, 20.0F, false);
    kg3dZbufMode(true);
    kg3dAxes(-2.0F, 1.0F, 4.0F, "X", 0.0F, 2.5F, 10.0F, "Y", -1.0F, 0.5F, 1.0F, "Z", 2, true);
    const Kg3dState& s = kg3d_state();
    // 12 edges, grid: y 2.5, 5, 7.5 twice (on z and x faces), x -1..3 twice, z -0.5..0.5 twice.
    const int lines = 12 + 2 * 3 + 2 * 5 + 2 * 3;
    EXPECT_EQ(s.points, 100 * lines + 3);  // and three titles
    for (int i = 0; i < 100 * lines; ++i) {
        const Kg3dPoint& p = kg3d_lists().points[static_cast<std::size_t>(i)];
        EXPECT_TRUE(p.x == -2.0F || p.y == 0.0F || p.z == -1.0F) << i;
    }
    EXPECT_EQ(s.entries, 99 * lines + 3);
    // Origin axes: two x lines for -5..10, one for 0..10.
    int status = 0;
    kg3dNewFrame(status);
    kg3dAxes(-5.0F, 1.0F, 10.0F, "X", 0.0F, 1.0F, 10.0F, "Y", 0.0F, 1.0F, 10.0F, "Z", 0, false);
    EXPECT_EQ(kg3d_state().points, 400);
}

TEST_F(Kg3d, AxesNumbersLeaveTheFarEnd) {
    kg3dView({0.0F, 0.0F, 0.0F}, 50.0F, 30.0F, 30.0F, 0, 20.0F, false);
    kg3dZbufMode(true);
    kg3dAxes(0.0F, 5.0F, 10.0F, "X", 0.0F, 5.0F, 10.0F, "Y", 0.0F, 5.0F, 10.0F, "Z", 1, false);
    // Texts: x title and 3 numbers, y title and 2 (not at y far = 0), z title and 2.
    int texts = 0;
    std::string chars(kg3d_lists().chars.data(), static_cast<std::size_t>(kg3d_state().characters));
    for (int i = 0; i < kg3d_state().entries; ++i) texts += kg3d_lists().entries[static_cast<std::size_t>(i)].kind == kKg3dText;
    EXPECT_EQ(texts, 10);
    EXPECT_EQ(chars, "X 0.005.00010.00Y5.00010.00Z5.00010.00");
}

}  // namespace
}  // namespace zeview::graphics
