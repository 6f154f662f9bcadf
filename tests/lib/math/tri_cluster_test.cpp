// tri_cluster_test.cpp: the triangle search in a cluster of nodes against a brute-force numpy
// search over random clouds (math_ref.py "tricluster"): the same candidates, triangle and
// weights; both storage layouts; the farthest-first order; the refusals line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "lib/math/math.hpp"
#include "lib/math/test_util.hpp"
#include "shell/python_rows.hpp"

namespace zeview::math {
namespace {

using test::six;

struct Search {
    std::array<int, 3> I{}, J{}, N{};
    std::array<float, 3> X{}, Y{}, Z{}, W{};
    float res1 = -5, res2 = -5;
    bool found = true;
    int nR = -1;
    std::vector<int> IW;
    std::vector<float> D;
    explicit Search(int dR) : IW(4 * dR), D(dR) {}
    bool run(Units un, bool packed, float R, float px, float py, float pz, int dR, int d1, int d2, int nI, int nJ,
             const std::vector<float>& x, const std::vector<float>& y, const std::vector<float>& z,
             const std::vector<float>& xyz) {
        return DisTriClusterR4(un, false, -1e-6f, 1e-3f, R, px, py, pz, dR, d1, d2, d1, d2, nI, nJ, packed, x, y, z, xyz,
                               res1, res2, I, J, N, X, Y, Z, W, found, nR, IW, D);
    }
};

TEST(DisTriClusterR4, AgreesWithBruteForceOnRandomClouds) {
    const auto rows = testing::python_rows(ZEVIEW_MATH_REF, {"tricluster", "150"});
    ASSERT_EQ(rows.size(), 150u);
    int found = 0;
    for (const auto& r : rows) {
        const int nI = static_cast<int>(r[0]), nJ = static_cast<int>(r[1]), n = nI * nJ;
        const float R = static_cast<float>(r[2]), px = static_cast<float>(r[3]), py = static_cast<float>(r[4]),
                    pz = static_cast<float>(r[5]);
        // Stored in arrays wider than used: dI = nI + 2, and packed with sI = nI + 1.
        const int dI = nI + 2, sI = nI + 1;
        std::vector<float> x(dI * nJ, 99.f), y(dI * nJ, 99.f), z(dI * nJ, 99.f), xyz(3 * sI * nJ, 99.f);
        for (int k = 0; k < n; ++k) {
            const int i = k % nI, j = k / nI;
            x[j * dI + i] = static_cast<float>(r[6 + k]);
            y[j * dI + i] = static_cast<float>(r[6 + n + k]);
            z[j * dI + i] = static_cast<float>(r[6 + 2 * n + k]);
            for (int c = 0; c < 3; ++c) xyz[3 * (j * sI + i) + c] = static_cast<float>(r[6 + c * n + k]);
        }
        const std::size_t o = 6 + 3 * static_cast<std::size_t>(n);
        const bool want = r[o] != 0.0;
        const int wantR = static_cast<int>(r[o + 1]);
        for (bool packed : {false, true}) {
            SCOPED_TRACE(packed ? "packed" : "separate");
            Search s(20);
            ASSERT_FALSE(s.run({}, packed, R, px, py, pz, 20, packed ? sI : dI, nJ, nI, nJ, x, y, z, xyz));
            EXPECT_EQ(s.nR, wantR);
            ASSERT_EQ(s.found, want) << "nI=" << nI << " nJ=" << nJ << " R=" << R;
            for (int m = 0; m < 3; ++m) {
                EXPECT_EQ(s.I[m], static_cast<int>(r[o + 2 + m]));
                EXPECT_EQ(s.J[m], static_cast<int>(r[o + 5 + m]));
                EXPECT_NEAR(s.W[m], r[o + 8 + m], 1e-4);
                EXPECT_EQ(s.N[m], s.I[m] + (s.J[m] - 1) * nI * (want ? 1 : 0));
                if (want) { EXPECT_EQ(s.X[m], x[(s.J[m] - 1) * dI + s.I[m] - 1]); }
            }
        }
        found += want;
    }
    EXPECT_GT(found, 30);  // both outcomes are exercised
    EXPECT_LT(found, 140);
}

TEST(DisTriClusterR4, FarthestTriangleFirstAndTheRadius) {
    // Four nodes on z = 0 round the origin: the three farthest hold p as well as the three
    // nearest; the farthest triangle is the answer. The node at exactly R is in the cluster.
    // Nodes 1 and 2 lie at exactly R = 5 from the origin, node 3 at 3, node 4 nearest; the
    // triangles (1, 2, 3) and (4, 3, 1) both hold the origin.
    const std::vector<float> x{-3, 4, 0, 0.5f}, y{-4, -3, 3, -0.5f}, z(4, 0.f), none;
    Search s(4);
    ASSERT_FALSE(s.run({}, false, 5.f, 0.f, 0.f, 0.f, 4, 4, 1, 4, 1, x, y, z, none));
    EXPECT_TRUE(s.found);
    EXPECT_EQ(s.nR, 4);
    std::array<int, 3> corners = s.I;
    std::sort(corners.begin(), corners.end());
    EXPECT_EQ(corners, (std::array<int, 3>{1, 2, 3}));
    // No node within R, or too few for a triangle.
    Search t(4);
    ASSERT_FALSE(t.run({}, false, 0.1f, 5.f, 5.f, 0.f, 4, 4, 1, 4, 1, x, y, z, none));
    EXPECT_FALSE(t.found);
    EXPECT_EQ(t.nR, 0);
    ASSERT_FALSE(t.run({}, false, 0.8f, 0.5f, -0.5f, 0.f, 4, 4, 1, 4, 1, x, y, z, none));
    EXPECT_EQ(t.nR, 1);
    EXPECT_FALSE(t.found);
}

TEST(DisTriClusterR4, RefusalsLineByLine) {
    const std::vector<float> x(6, 0.f), none;
    struct Case {
        const char* what;
        bool packed;
        int d1, d2, nI, nJ, dR;
        std::string line;
    };
    const Case cases[] = {
        {"dI", false, 0, 3, 1, 1, 5, "PROGRAM ERROR(080810.1601):     1, in Fun.DisTriClusterR4\n\n *** dI =     0 < 1 ***\n"},
        {"nJ > dJ", false, 2, 3, 2, 4, 5,
         "PROGRAM ERROR(080810.1606):     1, in Fun.DisTriClusterR4\n\n *** nJ =     4 > dJ =     3 ***\n"},
        {"nI > sI", true, 1, 3, 2, 1, 5,
         "PROGRAM ERROR(080810.1615):     1, in Fun.DisTriClusterR4\n\n *** nI =     2 > dI =     1 ***\n"},
        {"sJ", true, 2, 0, 1, 1, 5, "PROGRAM ERROR(080810.1612):     1, in Fun.DisTriClusterR4\n\n *** sJ =     0 < 1 ***\n"},
        {"candidates", false, 2, 3, 2, 3, 4,
         "PROGRAM ERROR(080810.1607):     1, in Fun.DisTriClusterR4\n\n *** dR =     4 exceeded ***\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Search s(c.dR);
        const std::vector<float> xyz(18, 0.f);
        core::UnitCapture out(6);
        EXPECT_TRUE(s.run(six, c.packed, 1.f, 0.f, 0.f, 0.f, c.dR, c.d1, c.d2, c.nI, c.nJ, x, x, x, xyz));
        EXPECT_EQ(out.text(), "\n" + c.line);
        EXPECT_FALSE(s.found);
        if (std::string(c.what) == "candidates") { EXPECT_EQ(s.nR, 5); }
    }
}

}  // namespace
}  // namespace zeview::math
