// nine_node_edges_test.cpp: WLEDG9 and WLCHN9 on wall panels whose top sides lie in the
// waterplane: which sides count, the ring joined into one closed polyline, sides far
// apart in the list joined with the polylines between them moved behind, two halves of a
// ring that meet at both ends, and the capacity (counted on, never stored or joined past).
// Expected lists are worked by hand from the panel layouts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/fio.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {
namespace {

// Vertical wall panels hanging from a waterline of nodes: node k of row r (0 at the
// waterline, 1 at z = -0.5, 2 at z = -1) is vertex r * nw + k + 1, k taken modulo nw.
struct Walls {
    int nw = 0;   // waterline nodes
    std::vector<float> xvrt;
    std::vector<int> kqv;
    int nbp = 0;

    explicit Walls(std::vector<std::array<float, 2>> top) : nw(static_cast<int>(top.size())) {
        for (const float z : {0.0F, -0.5F, -1.0F}) {
            for (const auto& p : top) xvrt.insert(xvrt.end(), {p[0], p[1], z});
        }
    }
    int v(int r, int k) const { return r * nw + k % nw + 1; }   // a ring wraps round
    // A panel under waterline nodes K, K+1, K+2 (0-based), its top side made side SIDE
    // (1-4); TURNED lists it the other way round.
    void panel(int k, int side, bool turned = false) {
        std::array<int, 8> ring{v(0, k), v(0, k + 1), v(0, k + 2), v(1, k + 2), v(2, k + 2), v(2, k + 1), v(2, k), v(1, k)};
        if (turned) ring = {v(0, k + 2), v(0, k + 1), v(0, k), v(1, k), v(2, k), v(2, k + 1), v(2, k + 2), v(1, k + 2)};
        for (int n = 0; n < 8; ++n) kqv.push_back(ring[static_cast<std::size_t>((n + 8 - 2 * (side - 1)) % 8)]);
        kqv.push_back(v(1, k + 1));
        ++nbp;
    }
};

// A closed waterline of 2N nodes round a circle; node 2N is node 0 again.
Walls wall_ring(int n) {
    std::vector<std::array<float, 2>> top;
    for (int k = 0; k < 2 * n; ++k) {
        const double a = std::numbers::pi * k / n;
        top.push_back({static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))});
    }
    return Walls(top);
}

// The waterline node of each of WLCHN9's points.
std::vector<int> waterline_nodes(const Walls& w, int npt, const std::vector<int>& kvpt) {
    std::vector<int> out;
    for (int i = 0; i < npt; ++i) out.push_back((kvpt[static_cast<std::size_t>(i)] - 1) % w.nw);
    return out;
}

TEST(WLEDG9, WhichSidesLieInTheWaterplane) {
    struct Case {
        const char* what;
        float dz;      // z of the first waterline node
        float dx;      // x of the second-next waterline node (the side's end)
        int want;
    };
    // One panel under three waterline nodes at x = 0, 0.5, dx.
    const Case cases[] = {
        {"plain top side", 0.0F, 1.0F, 1},
        {"a node just below the plane still counts", -0.9e-5F, 1.0F, 1},
        {"a node at -1e-5 excludes the side", -1e-5F, 1.0F, 0},
        {"start and end on one vertical line", 0.0F, 5e-6F, 0},
        {"the whole panel under water", -0.25F, 1.0F, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Walls w({{0.0F, 0.0F}, {0.5F, 0.0F}, {c.dx, 0.0F}});
        if (c.dz < -0.1F) {
            for (std::size_t k = 0; k < w.xvrt.size(); k += 3) w.xvrt[k + 2] += c.dz;
        } else {
            w.xvrt[2] = c.dz;
        }
        w.panel(0, 3);
        int nwe = -1;
        std::vector<int> kwe(5, 0);
        std::vector<float> xwe(9, 0.0F);
        WLEDG9(w.nbp, 1, w.kqv, w.xvrt, nwe, kwe, xwe);
        EXPECT_EQ(nwe, c.want);
        if (c.want == 1) {
            // Side 3 of the panel: start, middle, end of the top row.
            EXPECT_EQ(kwe, (std::vector<int>{1, 3, 1, 2, 3}));
            EXPECT_EQ(xwe[3], 0.5F);
            EXPECT_EQ(xwe[6], c.dx);
        }
    }
}

TEST(WLEDG9, CountsPastItsCapacityButStoresOnlyWhatFits) {
    Walls w = wall_ring(4);
    for (int p = 0; p < 4; ++p) w.panel(2 * p, 1 + p % 4);
    int nwe = 0;
    std::vector<int> kwe(5 * 3, -7);
    std::vector<float> xwe(9 * 3, -7.0F);
    WLEDG9(w.nbp, 2, w.kqv, w.xvrt, nwe, kwe, xwe);
    EXPECT_EQ(nwe, 4);
    EXPECT_EQ(std::vector<int>(kwe.begin(), kwe.begin() + 10), (std::vector<int>{1, 1, 1, 2, 3, 2, 2, 3, 4, 5}));
    for (std::size_t k = 10; k < kwe.size(); ++k) EXPECT_EQ(kwe[k], -7);
    for (std::size_t k = 18; k < xwe.size(); ++k) EXPECT_EQ(xwe[k], -7.0F);
}

TEST(WLEDG9, NodesPastTheVertexTableAreRefused) {
    Walls w = wall_ring(2);
    w.panel(0, 1);
    w.kqv[4] = 999;
    int nwe = -1;
    std::vector<int> kwe(5);
    std::vector<float> xwe(9);
    core::UnitCapture out;
    WLEDG9(w.nbp, 1, w.kqv, w.xvrt, nwe, kwe, xwe);
    EXPECT_EQ(nwe, 0);
    EXPECT_EQ(out.text(), " ERR??? - WLEDG9: panel       1 names vertex     999 of      12\n");
    out.clear();
    int npt = -1, nseg = -1;
    std::vector<int> kseg(2), kvpt(3);
    std::vector<float> xpt(9);
    WLCHN9(2, 3, w.kqv, w.xvrt, npt, nseg, kseg, xpt, kvpt);   // two panels but one in the table
    EXPECT_EQ(npt, 0);
    EXPECT_EQ(nseg, 0);
    EXPECT_EQ(out.text(), " ERR??? - WLCHN9 was given       2 nine-node panels but the node table holds       1\n");
}

TEST(WLCHN9, ClosedRingBecomesOnePolyline) {
    struct Case {
        const char* what;
        std::vector<int> order;   // panels by their first waterline node pair, in list order
        std::vector<bool> turned;
    };
    const Case cases[] = {
        {"in order round the ring", {0, 1, 2, 3}, {false, false, false, false}},
        {"shuffled, some listed the other way", {2, 0, 3, 1}, {true, false, true, false}},
        {"every one turned", {3, 2, 1, 0}, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Walls w = wall_ring(4);
        for (std::size_t p = 0; p < c.order.size(); ++p) w.panel(2 * c.order[p], 1 + static_cast<int>(p) % 4, c.turned[p]);
        int npt = 0, nseg = 0;
        std::vector<int> kseg(2 * 4), kvpt(12);
        std::vector<float> xpt(3 * 12);
        WLCHN9(w.nbp, 12, w.kqv, w.xvrt, npt, nseg, kseg, xpt, kvpt);
        ASSERT_EQ(nseg, 1);
        ASSERT_EQ(npt, 9);
        EXPECT_EQ(kseg[0], 1);
        EXPECT_EQ(kseg[1], 9);
        // Node 8 is node 0 of the circle: consecutive nodes round it, closed.
        const auto nodes = waterline_nodes(w, npt, kvpt);
        EXPECT_EQ(nodes.front(), nodes.back());
        const int step = (nodes[1] - nodes[0] + 8) % 8;
        EXPECT_TRUE(step == 1 || step == 7);
        for (int i = 1; i < npt; ++i) EXPECT_EQ((nodes[static_cast<std::size_t>(i)] - nodes[static_cast<std::size_t>(i - 1)] + 8) % 8, step);
        // Points carry their vertices' coordinates.
        for (int i = 0; i < npt; ++i) {
            const int v = kvpt[static_cast<std::size_t>(i)];
            for (int d = 0; d < 3; ++d) EXPECT_EQ(xpt[3 * static_cast<std::size_t>(i) + static_cast<std::size_t>(d)], w.xvrt[3 * static_cast<std::size_t>(v - 1) + static_cast<std::size_t>(d)]);
        }
    }
}

TEST(WLCHN9, TwoHalvesMeetingAtBothEndsCloseTheRing) {
    // Panel A runs over nodes 0-1-2, panel B over 0-3-2 (listed from node 0 too): their
    // first vertices and their last vertices meet. B is turned so that the ring runs on.
    Walls w = wall_ring(2);
    w.panel(0, 1);
    w.panel(2, 2, true);    // nodes 2-3-0 listed from node 0
    int npt = 0, nseg = 0;
    std::vector<int> kseg(4), kvpt(6);
    std::vector<float> xpt(18);
    WLCHN9(w.nbp, 6, w.kqv, w.xvrt, npt, nseg, kseg, xpt, kvpt);
    ASSERT_EQ(nseg, 1);
    ASSERT_EQ(npt, 5);
    EXPECT_EQ(std::vector<int>(kvpt.begin(), kvpt.begin() + 5), (std::vector<int>{1, 2, 3, 4, 1}));
}

TEST(WLCHN9, FarApartSidesJoinAndThePolylinesBetweenMoveBehind) {
    // Waterline nodes 0-4 along y = 0 and a lone stretch 5-7 far off: listed A (0-2), C
    // (5-7), B (2-4). A and B join; C follows.
    Walls w({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 9}, {1, 9}, {2, 9}});
    w.panel(0, 1);
    w.panel(5, 4);
    w.panel(2, 2);
    int npt = 0, nseg = 0;
    std::vector<int> kseg(6), kvpt(9);
    std::vector<float> xpt(27);
    WLCHN9(w.nbp, 9, w.kqv, w.xvrt, npt, nseg, kseg, xpt, kvpt);
    EXPECT_EQ(npt, 8);
    EXPECT_EQ(nseg, 2);
    EXPECT_EQ(std::vector<int>(kseg.begin(), kseg.begin() + 4), (std::vector<int>{1, 5, 6, 8}));
    EXPECT_EQ(std::vector<int>(kvpt.begin(), kvpt.begin() + 8), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(xpt[3 * 4], 4.0F);
    EXPECT_EQ(xpt[3 * 5 + 1], 9.0F);
}

TEST(WLCHN9, NoSidesLeaveTheCountsAtZero) {
    Walls w = wall_ring(2);
    w.panel(0, 1);
    for (std::size_t k = 0; k < w.xvrt.size(); k += 3) w.xvrt[k + 2] -= 1.0F;
    int npt = -1, nseg = -1;
    std::vector<int> kseg(2), kvpt(3);
    std::vector<float> xpt(9);
    WLCHN9(w.nbp, 3, w.kqv, w.xvrt, npt, nseg, kseg, xpt, kvpt);
    EXPECT_EQ(npt, 0);
    EXPECT_EQ(nseg, 0);
}

TEST(WLCHN9, PastItsCapacityItCountsAndJoinsNothing) {
    Walls w = wall_ring(4);
    for (int p = 0; p < 4; ++p) w.panel(2 * p, 1);
    int npt = 0, nseg = 0;
    std::vector<int> kseg(2 * 4, -7), kvpt(12, -7);
    std::vector<float> xpt(3 * 12, -7.0F);
    WLCHN9(w.nbp, 7, w.kqv, w.xvrt, npt, nseg, kseg, xpt, kvpt);
    EXPECT_EQ(npt, 12);
    EXPECT_EQ(nseg, 4);
    // Two whole polylines stored as collected, a third's first point, nothing after.
    EXPECT_EQ(std::vector<int>(kseg.begin(), kseg.begin() + 4), (std::vector<int>{1, 3, 4, 6}));
    EXPECT_EQ(kseg[4], -7);
    EXPECT_EQ(std::vector<int>(kvpt.begin(), kvpt.begin() + 7), (std::vector<int>{1, 2, 3, 3, 4, 5, 5}));
    for (std::size_t k = 7; k < kvpt.size(); ++k) EXPECT_EQ(kvpt[k], -7);
    for (std::size_t k = 21; k < xpt.size(); ++k) EXPECT_EQ(xpt[k], -7.0F);
}

}  // namespace
}  // namespace zeview::panelgen
