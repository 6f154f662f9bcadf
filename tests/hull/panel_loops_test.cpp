// Tests of the panel loops: the plane clip of a quadrilateral (worked by hand), the volume
// beyond a transverse and a longitudinal plane, the waterplane of the ship and of its parts
// beyond cut lines, and the section cut integrals of a box and a V prism (whole and half),
// against the polygon clips of tests/data/hull/panel_loops_ref.py (shapely, numpy).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "hull/hull.hpp"
#include "hull/test_hulls.hpp"

namespace zeview::hull {
namespace {

using testing::TestHull;

std::map<std::string, std::vector<double>> loop_references() {
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/hull/panel_loops_ref.txt");
    std::map<std::string, std::vector<double>> r;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string kind, hull, a, b;
        s >> kind >> hull;
        std::string key = kind + " " + hull;
        if (kind == "loopA" || kind == "loopB") {
            s >> a >> b;
            key += " " + a + " " + b;
        } else if (kind == "wl") {
            s >> a;
            key += " " + a;
            if (a != "ship") {
                s >> b;
                key += " " + b;
            }
        }
        double v = 0;
        while (s >> v) r[key].push_back(v);
    }
    return r;
}

// The V prism -1 <= x <= 1, keel (0, -0.5), deck z = 0.5 with half breadth 0.8: its girth
// down the +y side, up the -y side and across the deck, and its ends; or the side y >= 0
// alone (a half hull without a centre-plane panel).
TestHull vee_prism(bool half) {
    TestHull h;
    std::vector<std::array<float, 2>> girth{{0.8F, 0.5F}, {0.4F, 0.0F}, {0.0F, -0.5F}};
    if (!half) girth.insert(girth.end(), {{-0.4F, 0.0F}, {-0.8F, 0.5F}, {0.8F, 0.5F}});
    const int nw = static_cast<int>(girth.size());
    h.component(3, nw, 0, [&](int s, int w) {
        const auto& g = girth[static_cast<std::size_t>(w - 1)];
        return config::Point3{-1.0F + static_cast<float>(s - 1), g[0], g[1]};
    });
    if (!half) {
        auto end = [&](float x, float sign) {
            h.component(2, 3, 0, [=](int s, int w) {
                const float z = -0.5F + 0.5F * static_cast<float>(w - 1), y = 0.8F * (z + 0.5F);
                return config::Point3{x, (s == 1 ? sign : -sign) * y, z};
            });
        };
        end(-1.0F, 1.0F);
        end(1.0F, -1.0F);
    }
    return h;
}

TestHull hull_named(const std::string& name) {
    if (name == "box") return testing::box_elements(-1, 1, -0.5F, 0.5F, -0.5F, 0.5F);
    return vee_prism(name == "halfvee");
}

TEST(PanelLoops, PlaneClipOfAUnitSquare) {
    const Vec3 P1{0, 0, 0}, P2{1, 0, 0}, P3{1, 1, 0}, P4{0, 1, 0};
    Vec3 Q1{}, Q2{}, Q3{}, Q4{};
    int code = 9;
    ClipQuadAtXPlane(P1, P2, P3, P4, 0.5F, 1, Q1, Q2, Q3, Q4, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Q1, P2);
    EXPECT_EQ(Q2, P3);
    EXPECT_EQ(Q3, (Vec3{0.5F, 1, 0}));
    EXPECT_EQ(Q4, (Vec3{0.5F, 0, 0}));
    // Three kept (y <= 1.5 of a panel whose vertex 4 is at (0, 2)): the cut-off triangle
    // about vertex 4, from it towards vertex 1 and then towards vertex 3 (code 1).
    const Vec3 R4{0, 2, 0};
    ClipQuadAtYPlane(P1, P2, P3, R4, 1.5F, -1, Q1, Q2, Q3, Q4, code);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(Q1, R4);
    EXPECT_EQ(Q2, (Vec3{0, 1.5F, 0}));
    EXPECT_EQ(Q3, (Vec3{0.5F, 1.5F, 0}));
    EXPECT_EQ(Q4, Q3);
    ClipQuadAtXPlane(P1, P2, P3, P4, 2.0F, 1, Q1, Q2, Q3, Q4, code);
    EXPECT_EQ(code, -1);
}

TEST(PanelLoops, VolumeBeyondAPlaneMatchesThePolygonClip) {
    const auto ref = loop_references();
    int rows = 0;
    for (const auto& [key, want] : ref) {
        if (key.rfind("loop", 0) != 0) continue;
        SCOPED_TRACE(key);
        std::istringstream s(key);
        std::string kind, hull;
        float c = 0;
        int side = 0;
        s >> kind >> hull >> c >> side;
        const TestHull h = hull_named(hull);
        float V = 0;
        Vec3 B{};
        if (kind == "loopA") ClippedPanelLoopA(h.view(), hull == "halfvee" ? 1 : 0, V, B, c, side);
        else ClippedPanelLoopB(h.view(), hull == "halfvee" ? 1 : 0, V, B, c, side);
        EXPECT_NEAR(V, want[0], 1e-6);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(B[static_cast<std::size_t>(k)], want[static_cast<std::size_t>(k + 1)], 2e-6) << k;
        ++rows;
    }
    EXPECT_EQ(rows, 15);
}

TEST(PanelLoops, WaterplaneOfTheShipAndBeyondCutLines) {
    const auto ref = loop_references();
    const TestHull h = vee_prism(false);
    const std::vector<Vec3> refs{{0, 0, 0}}, xcuts{{0.0F, 0, 0}, {-0.6F, 0, 0}}, ycuts{{0, 0.25F, 0}, {0, -0.1F, 0}};
    std::vector<Waterplane6> ship(1), xs(2), ys(2);
    BodyPanelWaterline(1, h.view(), 0, refs, xcuts, ycuts, ship, xs, ys);
    auto expect = [&](const Waterplane6& got, const std::string& key) {
        SCOPED_TRACE(key);
        const std::vector<double>& want = ref.at(key);
        for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(got[k], want[k], 1e-6) << k;
    };
    expect(ship[0], "wl vee ship");
    expect(xs[0], "wl vee x 0.0");
    expect(xs[1], "wl vee x -0.6");
    expect(ys[0], "wl vee y 0.25");
    expect(ys[1], "wl vee y -0.1");
    // Moving the reference point by (a, b): Qx - a A and Qy - b A.
    const std::vector<Vec3> moved{{0.3F, -0.2F, 0}};
    std::vector<Waterplane6> ship2(1);
    BodyPanelWaterline(1, h.view(), 0, moved, {}, {}, ship2, {}, {});
    EXPECT_NEAR(ship2[0][0], ship[0][0], 1e-6);
    EXPECT_NEAR(ship2[0][1], ship[0][1] - 0.3F * ship[0][0], 1e-6);
    EXPECT_NEAR(ship2[0][4], ship[0][4] + 0.2F * ship[0][0], 1e-6);
}

TEST(PanelLoops, SectionCutIntegrals) {
    const auto ref = loop_references();
    // The box of the edge cases: x = 0 gives A 0.5, Mu 0, Mz -0.125, breadth 1; y = 0
    // (moved to 2e-5) gives A 1 and breadth 2.
    const TestHull box = hull_named("box");
    std::vector<std::array<float, 7>> rows(1);
    SectionPanelLoop(box.view(), 0, {0, 0, 0}, 1, std::vector<Vec3>{{0, 0, 0}}, rows);
    EXPECT_NEAR(rows[0][0], 0.5F, 1e-6);
    EXPECT_NEAR(rows[0][1], 0.0F, 1e-6);
    EXPECT_NEAR(rows[0][4], -0.125F, 1e-6);
    EXPECT_NEAR(rows[0][6], 1.0F, 1e-6);
    SectionPanelLoop(box.view(), 0, {0, 0, 0}, 2, std::vector<Vec3>{{0, 0, 0}}, rows);
    EXPECT_NEAR(rows[0][0], 1.0F, 1e-6);
    EXPECT_NEAR(rows[0][6], 2.0F, 1e-6);
    for (const std::string hull : {"vee", "halfvee"}) {
        SCOPED_TRACE(hull);
        const TestHull h = hull_named(hull);
        const int half = hull == "halfvee" ? 1 : 0;
        SectionPanelLoop(h.view(), half, {0, 0, 0}, 1, std::vector<Vec3>{{0.3F, 0, 0}}, rows);
        const std::vector<double>& want = ref.at("section " + hull);
        for (std::size_t k = 0; k < 7; ++k) EXPECT_NEAR(rows[0][k], want[k], 1e-6) << k;
        SectionIntegrals s;
        SectionPanelLoop2(1, h.view(), half, 1, 0.3F, 0.0F, 0.0F, s);
        EXPECT_EQ(s.found, -1);
        EXPECT_NEAR(s.A, want[0], 1e-6);
        EXPECT_NEAR(s.Izz, want[3], 1e-6);
        EXPECT_NEAR(s.Mz, want[4], 1e-6);
        EXPECT_NEAR(s.breadth, want[6], 1e-6);
        EXPECT_NEAR(s.depth, 0.5F, 1e-6);
        EXPECT_NEAR(s.extent, want[6], 1e-6);
    }
}

TEST(PanelLoops, SectionCutOfOnePanel) {
    // A panel wholly above the limit gives no segment but its ends; one crossing it is
    // shortened to the limit.
    SectionCut r;
    const std::array<float, 12> above{-1, 0, 1, 1, 0, 1, 1, 0, 2, -1, 0, 2};
    SectionCutAtX(0.0F, above, 0.0F, r);
    EXPECT_EQ(r.flag, 0);
    const std::array<float, 12> side{-1, 1, -1, 1, 1, -1, 1, 1, 1, -1, 1, 1};
    SectionCutAtX(0.0F, side, 0.0F, r);
    EXPECT_EQ(r.flag, -1);
    EXPECT_FLOAT_EQ(r.z1, -1.0F);
    EXPECT_FLOAT_EQ(r.z2, 0.0F);
    EXPECT_FLOAT_EQ(std::abs(r.A), 1.0F);
}

}  // namespace
}  // namespace zeview::hull

namespace zeview::hull {
namespace {

// The single-precision clip with sub-panels: the vertical panel y = 1 worked by hand
// (volume 1, moments 0.5, 0.5, -0.5; waterplane area 1), two sub-panels for one vertex
// above, nothing for two opposite vertices above; the prism variant's volume agrees.
TEST(Subpanels, VerticalPanelOneVertexAboveAndOppositeAbove) {
    std::array<float, 12> q{0, 1, -1, 0, 1, 0, 1, 1, 0, 1, 1, -1};
    SubpanelClip r;
    ClipQuadToSubpanels(q, r);
    EXPECT_FLOAT_EQ(r.area, 1.0F);
    EXPECT_FLOAT_EQ(r.volume, 1.0F);
    EXPECT_FLOAT_EQ(r.mx, 0.5F);
    EXPECT_FLOAT_EQ(r.my, 0.5F);
    EXPECT_FLOAT_EQ(r.mz, -0.5F);
    EXPECT_EQ(r.waterline, -1);
    EXPECT_FLOAT_EQ(r.wp_area, 1.0F);
    EXPECT_EQ(r.nsub, 1);
    SubpanelClip p;
    std::array<float, 12> q2{0, 1, -1, 0, 1, 0, 1, 1, 0, 1, 1, -1};
    ClipQuadToSubpanelsPrism(q2, p);
    EXPECT_FLOAT_EQ(p.volume, 1.0F);

    // Vertex 3 above: the pentagon (0, -1), (2, -1), (2, 0), (2/3, 0), (0, -0.5) of the
    // plane y = 1 (x, z; shoelace area 11/6) as two sub-panels, the second left in the
    // quadrilateral; both flat, so the area and the volume y n_y A are exact.
    std::array<float, 12> u{0, 1, -1, 2, 1, -1, 2, 1, 1, 0, 1, -0.5F};
    ClipQuadToSubpanels(u, r);
    EXPECT_EQ(r.nsub, 2);
    EXPECT_EQ(u, r.sub[1]);
    EXPECT_NEAR(r.area, 11.0F / 6.0F, 2e-6);
    EXPECT_NEAR(std::abs(r.volume), 11.0F / 6.0F, 2e-6);
    EXPECT_EQ(r.waterline, -1);
    EXPECT_NEAR(r.xa, 2.0F / 3.0F, 1e-6);
    EXPECT_FLOAT_EQ(r.xb, 2.0F);
    // Vertices 1 and 3 above, 2 and 4 below: nothing.
    std::array<float, 12> w{0, 0, 1, 1, 0, -1, 1, 1, 1, 0, 1, -1};
    ClipQuadToSubpanels(w, r);
    EXPECT_EQ(r.nsub, 0);
    EXPECT_EQ(r.volume, 0.0F);
    EXPECT_EQ(r.waterline, 0);
}

}  // namespace
}  // namespace zeview::hull
