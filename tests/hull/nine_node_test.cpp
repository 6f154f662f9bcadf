// Tests of the nine-node panel model: panel counts of 5 x 5 and 4 x 4 grids (worked from the
// patch rule by hand), combined nodes of two components sharing a station line and their
// neighbour maps, a half body's mirror ghosts, and node normals of a flat and a folded grid.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "hull/hull.hpp"
#include "modules/options.hpp"
#include "hull/test_hulls.hpp"

namespace zeview::hull {
namespace {

using testing::TestHull;

struct Model {
    std::vector<Vec3> nodes = std::vector<Vec3>(2000);
    std::vector<NinePanel> panels = std::vector<NinePanel>(500);
    std::vector<NineRecord> records = std::vector<NineRecord>(500);
    NineNodeMaps maps;
    int nnode = 0, nadded = 0, npanel = 0;
    void build(const TestHull& h, int selection, int symflag = 0) {
        const std::vector<int> attr(h.comps.size(), 7);
        panelq(2000, 500, h.view(), attr, selection, symflag, nnode, nadded, nodes, npanel, panels, records, maps);
    }
};

// A flat grid of ns stations and nw waterlines: point (s, w) at (x0 + s - 1, w - 1, 0).
TestHull flat(int ns, int nw, float x0 = 0.0F, int type = 0) {
    TestHull h;
    h.component(ns, nw, type, [&](int s, int w) {
        return config::Point3{x0 + static_cast<float>(s - 1), static_cast<float>(w - 1), 0.0F};
    });
    return h;
}

TEST(NineNode, PanelCountsOfFiveAndFourNodeGrids) {
    modules::options_data().BDVRTOPT = 0;
    Model a;
    a.build(flat(5, 5), 0);
    EXPECT_EQ(a.npanel, 4);
    EXPECT_EQ(a.nadded, 25);
    // Patch (1, 1): stations 1-3, waterlines 1-3; node of (s, w) is (w - 1) 5 + s.
    EXPECT_EQ(a.panels[0], (NinePanel{1, 6, 11, 12, 13, 8, 3, 2, 7}));
    EXPECT_EQ(a.records[3], (NineRecord{7, 0, 1, 2, 2, 0, 1}));
    Model b;
    b.build(flat(4, 4), 0);
    EXPECT_EQ(b.npanel, 4);
    // The last patch in each direction repeats its second line of nodes as its third.
    const NinePanel& last = b.panels[3];  // stations 3, 4, 4; waterlines 3, 4, 4
    EXPECT_EQ(last, (NinePanel{11, 15, 15, 16, 16, 16, 12, 12, 16}));
    Model c;
    c.build(flat(1, 5), 0);
    EXPECT_EQ(c.npanel, 0);
}

TEST(NineNode, SharedStationLineIsCombinedAndEachSideSeesTheOther) {
    TestHull h = flat(3, 3, 0.0F, 3);
    const TestHull second = flat(3, 3, 2.0F, 3);  // its first station is the first's last
    h.comps.push_back(second.comps[0]);
    h.KSTA.push_back(3);
    h.KWL.push_back(3);
    h.KCTYPE.push_back(3);
    Model m;
    m.build(h, 3);
    EXPECT_EQ(m.nadded, 15);
    ASSERT_EQ(m.maps.nrec, 2);
    for (int w = 1; w <= 3; ++w) {
        EXPECT_EQ(m.maps.at(1, 1, w), m.maps.at(0, 3, w)) << w;
        // Beyond the shared line each component holds the other's two nearest stations.
        EXPECT_EQ(m.maps.at(0, 4, w), m.maps.at(1, 2, w));
        EXPECT_EQ(m.maps.at(0, 5, w), m.maps.at(1, 3, w));
        EXPECT_EQ(m.maps.at(1, 0, w), m.maps.at(0, 2, w));
        EXPECT_EQ(m.maps.at(1, -1, w), m.maps.at(0, 1, w));
        EXPECT_EQ(m.maps.at(0, 0, w), 0);  // the open end
    }
}

TEST(NineNode, HalfBodyGhostsAreTheMirroredNodes) {
    // First waterline on the centre plane y = 0.
    Model m;
    m.build(flat(3, 3, 0.0F, 3), 3, 1);
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(m.maps.at(0, s, 0), -m.maps.at(0, s, 2)) << s;
        EXPECT_EQ(m.maps.at(0, s, -1), -m.maps.at(0, s, 3)) << s;
        EXPECT_EQ(m.maps.at(0, s, 4), 0) << s;
    }
}

TEST(NineNode, NormalsOfAFlatGridAndOfAFold) {
    modules::options_data().BDVRTOPT = 0;
    Model m;
    m.build(flat(5, 5), 0);
    std::vector<Vec3> n(static_cast<std::size_t>(m.nnode));
    normalq(std::span(m.nodes).first(25), std::span(m.panels).first(4), 1e-6F, n, true, 0);
    // T_xi along the waterlines (+y) x T_eta along the stations (+x) = -z.
    for (const Vec3& v : n) EXPECT_EQ(v, (Vec3{0, 0, -1}));
    // Two panels meeting at a right angle along a station line: the line's nodes take the
    // normalised sum of the two faces' normals.
    TestHull fold;
    fold.component(5, 3, 0, [](int s, int w) {
        const float x = s <= 3 ? static_cast<float>(s - 1) : 2.0F;
        const float z = s <= 3 ? 0.0F : static_cast<float>(s - 3);
        return config::Point3{x, static_cast<float>(w - 1), z};
    });
    Model f;
    f.build(fold, 0);
    std::vector<Vec3> fn(static_cast<std::size_t>(f.nnode));
    normalq(std::span(f.nodes).first(15), std::span(f.panels).first(2), 1e-6F, fn, false, 0);
    const float r = 1.0F / std::sqrt(2.0F);
    for (int w = 1; w <= 3; ++w) {
        const Vec3& v = fn[static_cast<std::size_t>((w - 1) * 5 + 3 - 1)];
        EXPECT_NEAR(v[0], r, 1e-6);
        EXPECT_NEAR(v[1], 0.0F, 1e-6);
        EXPECT_NEAR(v[2], -r, 1e-6);
    }
}

TEST(NineNode, QuadraticPanelNormalFlatAndCollapsed) {
    std::vector<Vec3> t;
    const float xi[9] = {-1, 0, 1, 1, 1, 0, -1, -1, 0}, eta[9] = {-1, -1, -1, 0, 1, 1, 1, 0, 0};
    for (int k = 0; k < 9; ++k) t.push_back({xi[k], eta[k], 2.0F});
    const NinePanel p{1, 2, 3, 4, 5, 6, 7, 8, 9};
    Vec3 n{};
    int flag = -1;
    QuadraticPanelNormal(p, t, std::array<float, 2>{0.0F, 0.0F}, n, 1e-6F, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(n, (Vec3{0, 0, 1}));
    for (Vec3& v : t) v = {1, 1, 1};
    QuadraticPanelNormal(p, t, std::array<float, 2>{0.3F, 0.3F}, n, 1e-6F, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(n, (Vec3{}));
}

TEST(NineNode, LimitsOfTheMergeAndOfTheDegenerateList) {
    // 121 x 121 grid points in one call: more than the 10000 nodes combined at once.
    modules::options_data().BDVRTOPT = 1;
    Model big;
    big.nodes.resize(20000);
    big.panels.resize(5000);
    big.records.resize(5000);
    core::UnitCapture out(6);
    const TestHull h = flat(121, 121);
    const std::vector<int> attr(1, 0);
    panelq(20000, 5000, h.view(), attr, 0, 0, big.nnode, big.nadded, big.nodes, big.npanel, big.panels, big.records,
           big.maps);
    EXPECT_EQ(out.text(), "ERR??? - panelq:  14641 nodes added at once; coincident nodes are combined for at most 10000\n");
    EXPECT_EQ(big.nadded, 14641);
    EXPECT_EQ(big.npanel, 3600);
    // Every node of an 11 x 11 grid in one point: each panel position degenerate, more
    // than the 100 entries kept; the centre node's entry ends the run.
    Model m;
    modules::options_data().BDVRTOPT = 0;
    m.build(flat(11, 11), 0);
    for (int i = 0; i < m.nnode; ++i) m.nodes[static_cast<std::size_t>(i)] = {1, 1, 1};
    std::vector<Vec3> n(static_cast<std::size_t>(m.nnode));
    const auto r = zeview::testing::run_to_stop([&] {
        normalq(std::span(m.nodes).first(121), std::span(m.panels).first(25), 1e-6F, n, false, 2);
    });
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("Number of degenerated grid pt exceedsthe limit of 100 inside normalq, need to reduce eps_qbem"),
              std::string::npos);
    EXPECT_NE(r.out.find("WARNING: The degenerated         grid is at the center node #9. Needs checking!"),
              std::string::npos);
}

}  // namespace
}  // namespace zeview::hull
