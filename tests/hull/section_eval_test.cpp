// Tests of a section curve evaluated at a height: crossings, breadth shares and side angles
// of a V section (worked by hand), a keel above the height, a side that stays below, the
// keel offset, and the submerged part of a U-shaped curve.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hull/hull.hpp"

namespace zeview::hull {
namespace {

constexpr float PI = 3.1415927F;

// A curve of (y, z) points with its keel index.
BodySection curve(const std::vector<std::array<float, 2>>& yz, int imid) {
    BodySection s;
    for (const auto& p : yz) s.pts.push_back({0.0F, p[0], p[1]});
    s.npts = static_cast<int>(yz.size());
    s.imid = imid;
    return s;
}

// The V of slope 1 through the keel (0, 0), from the top of the -y side to the +y side.
std::vector<BodySection> vee() {
    return {curve({{-1.5F, 1.5F}, {-1, 1}, {-0.5F, 0.5F}, {0, 0}, {0.5F, 0.5F}, {1, 1}, {1.5F, 1.5F}}, 4)};
}

TEST(SectionEval, VeeOfAHalfBody) {
    std::array<float, 2> Y{}, W{}, A{};
    CutBreadthAndAngles(vee(), 1, 1, 1.0F, Y, W, A, 0, 0, 0);
    EXPECT_FLOAT_EQ(Y[0], -1.0F);
    EXPECT_FLOAT_EQ(Y[1], 1.0F);
    EXPECT_FLOAT_EQ(W[0], 1.0F);
    EXPECT_FLOAT_EQ(W[1], 1.0F);
    EXPECT_NEAR(A[0], PI / 4, 1e-6);
    EXPECT_NEAR(A[1], PI / 4, 1e-6);
    // Chord angle from the keel (mode 4) is the same for straight sides.
    CutBreadthAndAngles(vee(), 1, 1, 0.75F, Y, W, A, 4, 0, 0);
    EXPECT_FLOAT_EQ(Y[1], 0.75F);
    EXPECT_NEAR(A[1], PI / 4, 1e-6);
}

TEST(SectionEval, WholeBodyBreadthSharesMeetAtTheSidesLines) {
    // Flag -1: Y = (y1, y2) = (1, -1), A = (pi - pi/4, angle of side 2).
    std::array<float, 2> Y{}, W{}, A{};
    CutBreadthAndAngles(vee(), -1, 1, 1.0F, Y, W, A, 0, 0, 0);
    EXPECT_FLOAT_EQ(Y[0], 1.0F);
    EXPECT_FLOAT_EQ(Y[1], -1.0F);
    EXPECT_EQ(W, (std::array<float, 2>{0, 0}));  // B <= 0
    // Other flags: Y = (-y2, -y1) = (1, -1) as well; the mean breadth is then 0.
    float b = -1, ang = -1;
    CutMeanBreadthAndAngle(vee(), 0, 1, 1.0F, b, ang, 0, 0, 0);
    EXPECT_EQ(b, 0.0F);
}

TEST(SectionEval, KeelAboveAndSideBelowTheHeight) {
    std::array<float, 2> Y{9, 9}, W{9, 9}, A{9, 9};
    CutBreadthAndAngles(vee(), 1, 1, -0.5F, Y, W, A, 0, 0, 0);
    EXPECT_EQ(Y, (std::array<float, 2>{0, 0}));
    EXPECT_EQ(A, (std::array<float, 2>{0, 0}));
    CutBreadthAndAngles(vee(), 1, 1, 5.0F, Y, W, A, 0, 0, 0);
    EXPECT_FLOAT_EQ(Y[1], 1.5F);
    EXPECT_FLOAT_EQ(A[1], PI / 2);
    float o = 0, a = 0;
    CutKeelOffsetAndAngle(vee(), 1, 1, 1.0F, o, a);
    EXPECT_FLOAT_EQ(o, 1.0F);
    EXPECT_NEAR(a, (PI / 4 + PI / 2) / 2, 1e-6);
}

TEST(SectionEval, SubmergedPartOfAUCurve) {
    // From (2, 1) down to (1, -1), (-1, -1) and up to (-2, 1): walked from the last point.
    const std::vector<BodySection> u{curve({{2, 1}, {1, -1}, {-1, -1}, {-2, 1}}, 2)};
    std::vector<float> ys(10), zs(10);
    int n = 0;
    CutSubmergedPart(u, 1, n, ys, zs);
    ASSERT_EQ(n, 4);
    EXPECT_FLOAT_EQ(ys[0], -1.5F);
    EXPECT_FLOAT_EQ(zs[0], 0.0F);
    EXPECT_FLOAT_EQ(ys[1], -1.0F);
    EXPECT_FLOAT_EQ(ys[2], 1.0F);
    EXPECT_FLOAT_EQ(ys[3], 1.5F);
    EXPECT_FLOAT_EQ(zs[3], 0.0F);
    const std::vector<BodySection> deep{curve({{1, -1}, {0, -2}, {-1, -1}}, 2)};
    CutSubmergedPart(deep, 1, n, ys, zs);
    ASSERT_EQ(n, 3);
    EXPECT_FLOAT_EQ(ys[0], -1.0F);
    EXPECT_FLOAT_EQ(ys[2], 1.0F);
}

}  // namespace
}  // namespace zeview::hull
