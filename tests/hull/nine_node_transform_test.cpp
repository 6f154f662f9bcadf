// The nine-node panel normal, the rigid transformation of body geometry and the debug
// listing of the waterplane clipper, against values worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/fio.hpp"
#include "hull/hull.hpp"

namespace zeview::hull {
namespace {

// The nodes of a nine-node panel at (xi, eta) of the pattern placed by F, numbered as the
// panel lists them: corners 1, 3, 5, 7, mid-sides 2, 4, 6, 8 anticlockwise, centre 9.
template <class F>
std::vector<config::Point3> nine_nodes(F place) {
    const float at[9][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {0, 0}};
    std::vector<config::Point3> t;
    for (const auto& p : at) t.push_back(place(p[0], p[1]));
    return t;
}

constexpr std::array<int, 9> kNodes{1, 2, 3, 4, 5, 6, 7, 8, 9};

TEST(QuadraticPanelNormal, PlaneParabolicAndDegeneratePanels) {
    struct Case {
        const char* what;
        std::vector<config::Point3> table;
        std::array<float, 2> at;
        Vec3 want;
        int flag;
    };
    const float r2 = std::sqrt(2.0F), r9 = 1.5F;  // |(-1/2, -1, 1)| = 3/2
    const Case cases[] = {
        {"flat square at its centre", nine_nodes([](float u, float v) { return config::Point3{u, v, 0}; }), {0, 0},
         {0, 0, 1}, 0},
        {"tilted plane z = x/2 + y", nine_nodes([](float u, float v) { return config::Point3{2 * u, v, u + v}; }),
         {0.3F, -0.7F}, {-0.5F / r9, -1.0F / r9, 1.0F / r9}, 0},
        // z = x^2 is reproduced exactly: T_xi = (1, 0, 2 xi), T_eta = (0, 1, 0).
        {"parabolic cylinder at xi = 1/2", nine_nodes([](float u, float v) { return config::Point3{u, v, u * u}; }),
         {0.5F, 0.2F}, {-1.0F / r2, 0, 1.0F / r2}, 0},
        {"all nodes at one point", nine_nodes([](float, float) { return config::Point3{1, 2, 3}; }), {0, 0},
         {0, 0, 0}, 1},
        {"a node outside the table", std::vector<config::Point3>(8, config::Point3{}), {0, 0}, {0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vec3 n{9, 9, 9};
        int flag = -1;
        QuadraticPanelNormal(kNodes, c.table, c.at, n, 1.0e-6F, flag);
        EXPECT_EQ(flag, c.flag);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(n[k], c.want[k], 1e-6);
    }
    // The other sense of the node list turns the normal over.
    const auto table = nine_nodes([](float u, float v) { return config::Point3{u, v, 0}; });
    const std::array<int, 9> reversed{1, 8, 7, 6, 5, 4, 3, 2, 9};
    Vec3 n{};
    int flag = -1;
    QuadraticPanelNormal(reversed, table, std::array<float, 2>{0.2F, 0.1F}, n, 1.0e-6F, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_NEAR(n[2], -1.0F, 1e-6);
}

TEST(TransformBodyGeometry, TurnsAboutAAndMovesToB) {
    // R turns 90 degrees about z (by columns: e1 -> e2, e2 -> -e1).
    const std::array<float, 9> R{0, 1, 0, -1, 0, 0, 0, 0, 1};
    const Vec3 a{1, 0, 0}, b{0, 0, 5};
    std::vector<config::ComponentPoints> in(1), out(1);
    for (int s = 1; s <= 3; ++s) {
        for (int w = 1; w <= 2; ++w) {
            in[0](1, s, w) = 1.0F + float(s);
            in[0](2, s, w) = float(w);
            in[0](3, s, w) = -1.0F;
        }
    }
    out[0](1, 3, 1) = 42.0F;  // station 3 lies beyond KSTA and stays as it was
    const std::vector<int> ksta{2}, kwl{2};
    const std::vector<Vec3> loose{{2, 0, 0}, {7, 7, 7}};
    std::vector<Vec3> loose_out(2, Vec3{-9, -9, -9});
    TransformBodyGeometry(a, b, R, 1, ksta, kwl, in, 1, loose, out, loose_out);
    // (2, 0, 0) - a = (1, 0, 0) -> (0, 1, 0) -> (0, 1, 5).
    EXPECT_EQ(loose_out[0], (Vec3{0, 1, 5}));
    EXPECT_EQ(loose_out[1], (Vec3{-9, -9, -9}));
    // Grid point (1 + s, w, -1): p - a = (s, w, -1) -> (-w, s, -1) -> (-w, s, 4).
    for (int s = 1; s <= 2; ++s) {
        for (int w = 1; w <= 2; ++w) {
            EXPECT_FLOAT_EQ(out[0](1, s, w), -float(w));
            EXPECT_FLOAT_EQ(out[0](2, s, w), float(s));
            EXPECT_FLOAT_EQ(out[0](3, s, w), 4.0F);
        }
    }
    EXPECT_EQ(out[0](1, 3, 1), 42.0F);
}

TEST(ClipQuadAtWaterplane, DebugListsTheIntegratedQuadrilateralsOnUnit69) {
    // One vertex above: the pentagon is integrated as two quadrilaterals, eight lines.
    const Quad q{0, 0, -1, 2, 0, -1, 2, 0, 1, 0, 0, -3};
    WaterplaneClip r;
    core::UnitCapture unit69(69);
    ClipQuadAtWaterplane(q, r, 1);
    // Vertex 3 above: C1 on edge 2-3 at (2, 0, 0), C2 on edge 3-4 at (1.5, 0, 0), their
    // midpoint M = (1.75, 0, 0); first (P1, P2, C1, M), then (P1, M, C2, P4).
    EXPECT_EQ(unit69.text(),
              "      0.00000      0.00000     -1.00000 2.0\n"
              "      2.00000      0.00000     -1.00000 2.0\n"
              "      2.00000      0.00000      0.00000 2.0\n"
              "      1.75000      0.00000      0.00000 3.0\n"
              "      0.00000      0.00000     -1.00000 2.0\n"
              "      1.75000      0.00000      0.00000 2.0\n"
              "      1.50000      0.00000      0.00000 2.0\n"
              "      0.00000      0.00000     -3.00000 3.0\n");
    unit69.clear();
    ClipQuadAtWaterplane(q, r, 0);
    EXPECT_EQ(unit69.text(), "");
}

}  // namespace
}  // namespace zeview::hull
