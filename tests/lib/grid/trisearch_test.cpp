// trisearch_test.cpp: the node-triangle search against a brute-force numpy search over every
// triangle of the nodes (trisearch_ref.py) on random points; its first steps and states; the
// linear point numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "lib/grid/grid.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"

namespace zeview::grid {
namespace {

TEST(DisTriFast, AgreesWithABruteForceSearchOnRandomPoints) {
    // A jittered 7 x 7 grid of nodes in the plane z = 0 and random points over it.
    std::mt19937 rng(20260314);
    std::uniform_real_distribution<double> u(-0.3, 0.3), in(0.05, 0.95);
    std::vector<std::array<double, 3>> nodes;
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 7; ++i) nodes.push_back({(i + u(rng)) / 6.0, (j + u(rng)) / 6.0, 0.0});
    testing::TempDir dir;
    const std::string file = dir.file("search.txt");
    std::ofstream out(file);
    out.precision(17);
    for (const auto& n : nodes) out << "n " << n[0] << ' ' << n[1] << ' ' << n[2] << '\n';
    int found_points = 0;
    for (int q = 0; q < 300; ++q) {
        const double px = in(rng), py = in(rng), pz = 0.0;
        DisTriState<double> s, held;
        bool any = false;
        double scale = 1.0;
        // The nodes offered farthest first, as a search over a cluster of nodes does.
        std::vector<std::size_t> order(nodes.size());
        for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
        auto d2 = [&](std::size_t k) {
            return (nodes[k][0] - px) * (nodes[k][0] - px) + (nodes[k][1] - py) * (nodes[k][1] - py);
        };
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return d2(a) > d2(b); });
        for (const std::size_t k : order) {
            bool found = false;
            const bool took = DisTriFastR8(s, 1e-6, 1e-6, scale, px, py, pz, static_cast<int>(k + 1), nodes[k][0],
                                           nodes[k][1], nodes[k][2], found);
            if (found) {
                ASSERT_TRUE(took);
                held = s;
                any = true;
            }
        }
        found_points += any ? 1 : 0;
        out << "p " << px << ' ' << py << ' ' << pz << ' ' << (any ? 1 : 0);
        for (const int n : held.nTri) out << ' ' << n;
        for (const double w : held.ww) out << ' ' << w;
        out << '\n';
    }
    out.close();
    const testing::RunResult py = testing::run_program(
        ZEVIEW_PYTHON, {std::string(ZEVIEW_TEST_DATA) + "/../lib/grid/trisearch_ref.py", file}, "", "", {});
    ASSERT_EQ(py.code, 0) << py.out << py.err;
    std::istringstream res(py.out);
    int points = 0, found = 0, bad = 0, missed = 0;
    res >> points >> found >> bad >> missed;
    EXPECT_EQ(points, 300);
    EXPECT_EQ(found, found_points);
    EXPECT_EQ(bad, 0) << "found triangles that do not hold their point";
    // The search is greedy: a node once taken is not given back, so a few points inside the
    // nodes end without a triangle (those are left to the cluster search over the nodes
    // nearest to them). Of these 300 points, 2.
    EXPECT_LE(missed, 3) << "points inside the nodes for which no triangle was found";
    EXPECT_GE(found, 290);
}

TEST(DisTriFast, FirstStepsAndStates) {
    double scale = 1.0;
    bool found = true;
    // A first node farther than (1 + Tol2) Scale: not taken.
    DisTriState<double> s;
    EXPECT_FALSE(DisTriFastR8(s, 1e-6, 1e-3, scale, 0, 0, 0, 5, 1.01, 0, 0, found));
    EXPECT_FALSE(found);
    EXPECT_EQ(s.nStart, 1);
    EXPECT_EQ(s.RadMax, 1e99);
    // A first node on the point: taken, collapsed triangle, weights of a third.
    s = {};
    EXPECT_TRUE(DisTriFastR8(s, 1e-6, 1e-3, scale, 0.5, 0.5, 0, 7, 0.5, 0.5, 0, found));
    EXPECT_TRUE(found);
    EXPECT_EQ(s.nStart, 2);
    EXPECT_EQ(s.nTri, (std::array<int, 3>{7, 7, 7}));
    EXPECT_EQ(s.XTri, (std::array<double, 3>{0.5, 0.5, 0.5}));
    EXPECT_DOUBLE_EQ(s.ww[0], 1.0 / 3.0);
    EXPECT_EQ(s.RadMax, 0.0);
    // A triangle closed on the point takes nothing more.
    const DisTriState<double> closed = s;
    EXPECT_FALSE(DisTriFastR8(s, 1e-6, 1e-3, scale, 0.5, 0.5, 0, 8, 0.4, 0.5, 0, found));
    EXPECT_FALSE(found);
    EXPECT_EQ(s.nTri, closed.nTri);
    // Nodes nearer and nearer: a segment first (its weights cleared), then a proper triangle
    // (state 3), then a nearer node that keeps the point inside (state 4).
    s = {};
    EXPECT_TRUE(DisTriFastR8(s, 1e-6, 1e-6, scale, 0.25, 0.25, 0, 1, 1.0, 0.0, 0, found));
    EXPECT_FALSE(found);
    EXPECT_TRUE(DisTriFastR8(s, 1e-6, 1e-6, scale, 0.25, 0.25, 0, 2, 0.0, 0.9, 0, found));
    EXPECT_FALSE(found);
    EXPECT_EQ(s.nStart, 2);
    EXPECT_TRUE(DisTriFastR8(s, 1e-6, 1e-6, scale, 0.25, 0.25, 0, 3, 0.0, 0.0, 0, found));
    EXPECT_TRUE(found);
    EXPECT_EQ(s.nStart, 3);
    EXPECT_EQ(s.nTri, (std::array<int, 3>{2, 3, 1}));
    EXPECT_NEAR(s.ww[0], 0.25 / 0.9, 1e-12);
    EXPECT_NEAR(s.ww[1], 1.0 - 0.25 - 0.25 / 0.9, 1e-12);
    EXPECT_NEAR(s.ww[2], 0.25, 1e-12);
    EXPECT_TRUE(DisTriFastR8(s, 1e-6, 1e-6, scale, 0.25, 0.25, 0, 4, 0.6, 0.1, 0, found));
    EXPECT_TRUE(found);
    EXPECT_EQ(s.nStart, 4);
    EXPECT_EQ(s.nTri, (std::array<int, 3>{2, 3, 4}));
    EXPECT_NEAR(s.RadMax, std::sqrt(0.25 * 0.25 + 0.65 * 0.65), 1e-12);
    // A node farther than the farthest vertex is not tried.
    EXPECT_FALSE(DisTriFastR8(s, 1e-6, 1e-6, scale, 0.25, 0.25, 0, 5, 1.0, 1.0, 0, found));
    EXPECT_EQ(s.nTri, (std::array<int, 3>{2, 3, 4}));
    // Single precision: RadMax after a start that took no node reads 1e31.
    DisTriState<float> s4;
    float scale4 = 1.0F;
    EXPECT_FALSE(DisTriFastR4(s4, 1e-6F, 1e-3F, scale4, 0, 0, 0, 1, 3.0F, 0, 0, found));
    EXPECT_EQ(s4.RadMax, 1e31F);
    EXPECT_TRUE(DisTriFastR4(s4, 1e-6F, 1e-3F, scale4, 0, 0, 0, 1, 0.0F, 0, 0, found));
    EXPECT_EQ(s4.nStart, 2);
}

TEST(PointNumbers, BothWaysAndTheirEnds) {
    struct Row {
        int i, j, k, nI, nJ, nK, n;
    };
    // n_ijk(i, j, k, nI, nJ, nK); the rows with unequal i, j, k and nI, nJ fail if two are swapped.
    const std::vector<Row> rows = {
        {2, 2, 2, 3, 2, 1, 11}, {3, 1, 2, 4, 2, 5, 11}, {1, 2, 3, 5, 3, 4, 36}, {2, 2, 2, 0, 2, 1, 0},
        {4, 2, 2, 0, 0, 1, 0},  {4, 2, 2, 3, 0, 1, 4},  {2, 2, 5, 3, 2, 0, 5},
    };
    for (const Row& r : rows) EXPECT_EQ(n_ijk(r.i, r.j, r.k, r.nI, r.nJ, r.nK), r.n) << r.i << r.j << r.k;
    struct Back {
        int n, nI, nJ, i, j, k;
    };
    for (const Back& b : std::vector<Back>{{7, 3, 2, 1, 1, 2}, {5, 3, 0, 2, 2, 1}, {36, 5, 3, 1, 2, 3},
                                           {11, 4, 2, 3, 1, 2}, {6, 0, 1, 6, 1, 1}}) {
        int i = 0, j = 0, k = 0;
        ijk_n(b.n, b.nI, b.nJ, i, j, k);
        EXPECT_EQ((std::array<int, 3>{i, j, k}), (std::array<int, 3>{b.i, b.j, b.k})) << b.n;
    }
    int i = 0, j = 0, k = 0;
    core::UnitCapture unit6(6);
    EXPECT_THROW(ijk_n(4, 0, 2, i, j, k), core::RunStop);
    EXPECT_NE(unit6.text().find("PROGRAM ERROR(080811.1700):  in Fun.ijk_n"), std::string::npos) << unit6.text();
}

}  // namespace
}  // namespace zeview::grid
