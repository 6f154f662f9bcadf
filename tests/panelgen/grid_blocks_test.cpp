// grid_blocks_test.cpp: TFIGRD: a parallelogram with uniform edges gets its exact bilinear
// interior, columns between a clustered and a uniform row are straight, interior z is 0,
// blocks without interior stay as they are, and a boundary of no length divides by nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {
namespace {

constexpr int LD = MAXPT;

struct Block {
    int ni, nj;
    std::vector<float> r = std::vector<float>(3 * static_cast<std::size_t>(LD) * MAXPT, -99.0F);
    Block(int i, int j) : ni(i), nj(j) {}
    float* at(int i, int j) { return r.data() + 3 * (static_cast<std::size_t>(i - 1) + LD * static_cast<std::size_t>(j - 1)); }
    template <class F>
    void boundary(F f) {   // sets the edge points from f(i, j)
        for (int j = 1; j <= nj; ++j) {
            for (int i = 1; i <= ni; ++i) {
                if (i == 1 || i == ni || j == 1 || j == nj) {
                    const auto p = f(i, j);
                    std::copy(p.begin(), p.end(), at(i, j));
                }
            }
        }
    }
};

// O + u A + v B with u, v the index fractions: bilinear, so its own interpolant.
std::array<float, 3> parallelogram(int i, int j, int ni, int nj) {
    const float u = static_cast<float>(i - 1) / static_cast<float>(ni - 1);
    const float v = static_cast<float>(j - 1) / static_cast<float>(nj - 1);
    return {1.0F + 3.0F * u + 1.0F * v, -2.0F + 0.5F * u + 2.0F * v, 0.7F};
}

TEST(TFIGRD, ParallelogramWithUniformEdgesIsExact) {
    Block b(9, 6);
    b.boundary([&](int i, int j) { return parallelogram(i, j, 9, 6); });
    TFIGRD(b.r, 9, 6, LD, MAXPT);
    for (int j = 2; j < 6; ++j) {
        for (int i = 2; i < 9; ++i) {
            const auto p = parallelogram(i, j, 9, 6);
            EXPECT_NEAR(b.at(i, j)[0], p[0], 2e-6F) << i << "," << j;
            EXPECT_NEAR(b.at(i, j)[1], p[1], 2e-6F) << i << "," << j;
            EXPECT_EQ(b.at(i, j)[2], 0.0F) << "interior z";
        }
    }
    EXPECT_EQ(b.at(1, 1)[2], 0.7F) << "the boundary is not written";
}

// Bottom row clustered toward i = 1 (quadratic), top row uniform: every interior column is
// the straight line from its bottom point to its top point, met at fractions that follow
// the side columns.
TEST(TFIGRD, ColumnsLeanFromClusteredToUniform) {
    const int ni = 11, nj = 7;
    Block b(ni, nj);
    b.boundary([&](int i, int j) {
        const float s = static_cast<float>(i - 1) / (ni - 1), t = static_cast<float>(j - 1) / (nj - 1);
        const float x = j == 1 ? 4.0F * s * s : 4.0F * s;   // the sides x = 0 and x = 4
        return std::array<float, 3>{x, 2.0F * t, 0.0F};
    });
    TFIGRD(b.r, ni, nj, LD, MAXPT);
    for (int i = 2; i < ni; ++i) {
        const float* lo = b.at(i, 1);
        const float* hi = b.at(i, nj);
        for (int j = 2; j < nj; ++j) {
            const float* p = b.at(i, j);
            const double cross = (double(hi[0]) - lo[0]) * (double(p[1]) - lo[1]) - (double(hi[1]) - lo[1]) * (double(p[0]) - lo[0]);
            EXPECT_NEAR(cross, 0.0, 1e-5) << i << "," << j;
            EXPECT_NEAR(p[1], 2.0F * static_cast<float>(j - 1) / (nj - 1), 1e-6F);
        }
    }
}

TEST(TFIGRD, BlocksWithoutInteriorAndEdgesOfNoLength) {
    for (const auto& [ni, nj] : {std::pair{2, 7}, std::pair{7, 2}}) {
        Block b(ni, nj);
        const auto before = b.r;
        TFIGRD(b.r, ni, nj, LD, MAXPT);
        EXPECT_EQ(b.r, before);
    }
    // A triangle: the top row collapsed into one point.
    Block b(5, 5);
    b.boundary([](int i, int j) {
        const float s = static_cast<float>(i - 1) / 4.0F, t = static_cast<float>(j - 1) / 4.0F;
        return std::array<float, 3>{(1.0F - t) * s * 4.0F + t * 2.0F, t * 3.0F, 0.0F};
    });
    TFIGRD(b.r, 5, 5, LD, MAXPT);
    for (int j = 2; j < 5; ++j) {
        for (int i = 2; i < 5; ++i) {
            EXPECT_TRUE(std::isfinite(b.at(i, j)[0]) && std::isfinite(b.at(i, j)[1])) << i << "," << j;
        }
    }
}

}  // namespace
}  // namespace zeview::panelgen
