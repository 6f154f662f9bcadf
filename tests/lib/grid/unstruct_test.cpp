// unstruct_test.cpp: the search over every node of a grid with the cluster search as fallback,
// against a brute-force numpy search over every triangle of the nodes (trisearch_ref.py) on
// random points inside and outside the nodes; both layouts; the point far from every node;
// the cluster search's refusals passed on without reading past the arrays.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "lib/grid/grid.hpp"
#include "lib/math/math.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"

namespace zeview::grid {
namespace {

// The search's outputs, pre-filled with values it must overwrite.
struct Search {
    float relIn = -7, relOut = -7;
    std::array<int, 3> iTri{-7, -7, -7}, jTri{-7, -7, -7}, nTri{-7, -7, -7};
    std::array<float, 3> x{-7, -7, -7}, y{-7, -7, -7}, z{-7, -7, -7}, ww{-7, -7, -7};
    bool found = true;
    int nClust = -1;
    std::vector<int> tab;
    std::vector<float> d2;
    bool result = false;
};

// A grid of nI x nJ nodes held in arrays of dI rows (separate) and, packed, of 3 x dI rows.
struct Grid {
    int dI, dJ, nI, nJ;
    std::vector<float> X, Y, Z, XYZ;
    Grid(int di, int dj, int ni, int nj) : dI(di), dJ(dj), nI(ni), nJ(nj) {
        const std::size_t size = static_cast<std::size_t>(di) * static_cast<std::size_t>(dj);
        X.assign(size, 99.0f);
        Y.assign(size, 99.0f);
        Z.assign(size, 99.0f);
        XYZ.assign(3 * size, 99.0f);
    }
    void set(int i, int j, float x, float y, float z) {
        const std::size_t k = static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(dI) + (i - 1);
        X[k] = XYZ[3 * k] = x;
        Y[k] = XYZ[3 * k + 1] = y;
        Z[k] = XYZ[3 * k + 2] = z;
    }
    Search search(bool packed, float scale, float px, float py, float pz, int dC, bool progress = false) const {
        Search s;
        s.tab.assign(4 * static_cast<std::size_t>(dC), 0);
        s.d2.assign(static_cast<std::size_t>(dC), 0.0f);
        const std::array<int, 1> units{6};
        s.result = DisTriUnstructR4(units, progress, 1e-6f, 1e-6f, scale, px, py, pz, dC, dI, dJ, dI, dJ, nI, nJ,
                                    packed, X, Y, Z, XYZ, s.relIn, s.relOut, s.iTri, s.jTri, s.nTri, s.x, s.y, s.z,
                                    s.ww, s.found, s.nClust, s.tab, s.d2);
        return s;
    }
};

TEST(DisTriUnstruct, AgreesWithABruteForceSearchOnRandomPoints) {
    // A jittered 6 x 5 grid in the plane z = 0 held in arrays of 9 rows, and random points over
    // it and around it.
    std::mt19937 rng(20261214);
    std::uniform_real_distribution<float> u(-0.35f, 0.35f), in(-0.05f, 1.05f);
    Grid g(9, 5, 6, 5);
    testing::TempDir dir;
    const std::string file = dir.file("unstruct.txt");
    std::ofstream out(file);
    out.precision(9);
    for (int j = 1; j <= g.nJ; ++j) {
        for (int i = 1; i <= g.nI; ++i) {
            const float x = (static_cast<float>(i - 1) + u(rng)) / 5.0f, y = (static_cast<float>(j - 1) + u(rng)) / 4.0f;
            g.set(i, j, x, y, 0.0f);
            out << "n " << x << ' ' << y << " 0\n";  // line n - 1 holds node n = i + (j - 1) nI
        }
    }
    int clustered = 0, refined = 0, narrowed = 0;  // points given to the cluster search, found there
    for (int q = 0; q < 150; ++q) {
        const float px = in(rng), py = in(rng);
        core::UnitCapture unit6(6);
        const Search s = g.search(false, 2.0f, px, py, 0.0f, 30, q == 0);
        ASSERT_FALSE(s.result) << unit6.text();
        if (q == 0) {
            EXPECT_NE(unit6.text().find(" Linking  "), std::string::npos);
        }
        if (q % 5 == 0) {
            // Both layouts give one search.
            const Search p = g.search(true, 2.0f, px, py, 0.0f, 30);
            EXPECT_EQ(s.found, p.found);
            EXPECT_EQ(s.nTri, p.nTri);
            EXPECT_EQ(s.ww, p.ww);
            EXPECT_EQ(s.nClust, p.nClust);
        }
        if (s.nClust >= 0) {
            ++clustered;
            refined += s.found ? 1 : 0;
            if (s.found) {
                // The cluster's first triangle, refined over the cluster: never wider, often
                // narrower.
                Search c = s;
                const std::array<int, 1> units{6};
                ASSERT_FALSE(math::DisTriClusterR4(units, false, 1e-6f, 1e-6f, 2.0f, px, py, 0.0f, 30, g.dI, g.dJ, g.dI,
                                                   g.dJ, g.nI, g.nJ, false, g.X, g.Y, g.Z, g.XYZ, c.relIn, c.relOut,
                                                   c.iTri, c.jTri, c.nTri, c.x, c.y, c.z, c.ww, c.found, c.nClust,
                                                   c.tab, c.d2));
                ASSERT_TRUE(c.found);
                const auto radius = [&](const Search& t) {
                    float r = 0.0f;
                    for (int m = 0; m < 3; ++m)
                        r = std::max(r, (t.x[m] - px) * (t.x[m] - px) + (t.y[m] - py) * (t.y[m] - py));
                    return r;
                };
                EXPECT_LE(radius(s), radius(c));
                narrowed += radius(s) < radius(c) ? 1 : 0;
            }
        }
        for (int m = 0; m < 3; ++m) {
            if (!s.found) {
                EXPECT_EQ(s.nTri[m], 0);
                EXPECT_EQ(s.iTri[m], 0);
                EXPECT_EQ(s.ww[m], 0.0f);
                continue;
            }
            // The corners named three ways are one node.
            EXPECT_EQ(s.nTri[m], s.iTri[m] + (s.jTri[m] - 1) * g.nI);
            const std::size_t k = static_cast<std::size_t>(s.jTri[m] - 1) * 9 + (s.iTri[m] - 1);
            EXPECT_EQ(s.x[m], g.X[k]);
            EXPECT_EQ(s.y[m], g.Y[k]);
        }
        out << "p " << px << ' ' << py << " 0 " << (s.found ? 1 : 0);
        for (const int n : s.nTri) out << ' ' << n;
        for (const float w : s.ww) out << ' ' << w;
        out << '\n';
    }
    out.close();
    const testing::RunResult py = testing::run_program(
        ZEVIEW_PYTHON, {std::string(ZEVIEW_TEST_DATA) + "/../lib/grid/trisearch_ref.py", file, "2e-5"}, "", "", {});
    ASSERT_EQ(py.code, 0) << py.out << py.err;
    std::istringstream res(py.out);
    int points = 0, found = 0, bad = 0, missed = 0;
    res >> points >> found >> bad >> missed;
    EXPECT_EQ(points, 150);
    EXPECT_EQ(bad, 0) << "found triangles that do not hold their point";
    // With the cluster search behind the node-by-node search no point that a triangle of the
    // nodes holds is missed.
    EXPECT_EQ(missed, 0);
    EXPECT_GT(found, 120);
    EXPECT_LT(found, 150);
    // Of these points, 54 reached the cluster search, and 43 of them lie inside the nodes.
    EXPECT_GT(clustered, 20) << "too few points reached the cluster search";
    EXPECT_GT(refined, 20) << "too few points were found by the cluster search";
    // Here every one of the 43 came out narrower than the cluster's first triangle.
    EXPECT_GT(narrowed, 30) << "the cluster's triangles were not refined";
}

TEST(DisTriUnstruct, NoNodeNearThePoint) {
    Grid g(3, 3, 3, 3);
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) g.set(i, j, static_cast<float>(i), static_cast<float>(j), 0.0f);
    for (const bool packed : {false, true}) {
        const Search s = g.search(packed, 1.0f, 10.0f, 10.0f, 0.0f, 9);
        EXPECT_FALSE(s.result);
        EXPECT_FALSE(s.found);
        EXPECT_EQ(s.nClust, 0);
        for (int m = 0; m < 3; ++m) {
            EXPECT_EQ((std::array<int, 3>{s.iTri[m], s.jTri[m], s.nTri[m]}), (std::array<int, 3>{0, 0, 0}));
            EXPECT_EQ((std::array<float, 4>{s.x[m], s.y[m], s.z[m], s.ww[m]}), (std::array<float, 4>{0, 0, 0, 0}));
        }
    }
}

TEST(DisTriUnstruct, ClusterRefusalsArePassedOn) {
    Grid g(3, 3, 3, 3);
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) g.set(i, j, static_cast<float>(i), static_cast<float>(j), 0.0f);
    const std::string tail = "\n\n\n*** Error(080912.1202) in Fun.\"DisTriUnstructR4\" from Fun.DisTriClusterR4\n\n";
    {
        // The point beside the nodes, every node within Scale, room for two.
        core::UnitCapture unit6(6);
        const Search s = g.search(false, 10.0f, 5.0f, 2.0f, 0.0f, 2);
        EXPECT_TRUE(s.result);
        const std::string text = unit6.text();
        EXPECT_NE(text.find("080810.1607"), std::string::npos) << text;
        EXPECT_NE(text.find("080812.1620"), std::string::npos) << text;
        EXPECT_NE(text.find("in Fun.DisTriUnstructR4"), std::string::npos) << text;
        ASSERT_GE(text.size(), tail.size());
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
    }
    // More points than the arrays hold: refused before any node is read.
    struct Row {
        int dI, dJ, nI, nJ;
        std::string stamp, packed_stamp;
    };
    for (const Row& r :
         std::vector<Row>{{3, 3, 4, 3, "080810.1605", "080810.1615"}, {3, 3, 3, 4, "080810.1606", "080810.1616"}}) {
        Grid small(r.dI, r.dJ, r.nI, r.nJ);
        for (const bool packed : {false, true}) {
            core::UnitCapture unit6(6);
            const Search s = small.search(packed, 10.0f, 1.5f, 1.5f, 0.0f, 20);
            EXPECT_TRUE(s.result);
            EXPECT_NE(unit6.text().find(packed ? r.packed_stamp : r.stamp), std::string::npos) << unit6.text();
            EXPECT_NE(unit6.text().find("080912.1202"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace zeview::grid
