// curves_test.cpp: SPLXYZ (resplining at fractions of the arc length, corners), ARCPAR,
// CurveChordLengths and FindCurveRoots.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {
namespace {

std::vector<float> uniform(int n) {
    std::vector<float> t(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) t[static_cast<std::size_t>(k)] = static_cast<float>(k) / static_cast<float>(n - 1);
    return t;
}

// An L: from (0,0,0) to (1,0,0) to (1,1,0) in five points.
std::vector<float> bend() { return {0, 0, 0, 0.5F, 0, 0, 1, 0, 0, 1, 0.5F, 0, 1, 1, 0}; }

TEST(Splxyz, ASinglePointCurveGivesCopies) {
    std::vector<float> p{1, 2, 3, 1, 2, 3.0000001F, 1, 2, 3, 0, 0, 0, 0, 0, 0};
    int ierr = 0;
    SPLXYZ(p.data(), 1, 3, 5, uniform(5), 1, 0, ierr);
    for (int k = 0; k < 5; ++k) {
        EXPECT_FLOAT_EQ(p[3 * k], 1.0F);
        EXPECT_FLOAT_EQ(p[3 * k + 2], 3.0F);
    }
}

TEST(Splxyz, TwoPointsGivePointsOnTheSegment) {
    std::vector<float> p(3 * 4, 0.0F);
    p[3] = 4.0F;   // (0,0,0) to (4,0,0)
    const std::vector<float> t{0.0F, 0.25F, 0.5F, 1.0F};
    int ierr = 0;
    SPLXYZ(p.data(), 1, 2, 4, t, 1, 2, ierr);
    EXPECT_FLOAT_EQ(p[3], 1.0F);
    EXPECT_FLOAT_EQ(p[6], 2.0F);
    EXPECT_FLOAT_EQ(p[9], 4.0F);
}

TEST(Splxyz, CornerModesAndTheBend) {
    // Seven equally spaced points on the L: the middle one lands on the bend in mode 2 and
    // every point stays on a leg in modes 1 and 2; mode 0 with polynomials cuts the corner.
    for (const int mode : {2, 1, 0}) {
        std::vector<float> p = bend();
        p.resize(3 * 7, 0.0F);
        int ierr = 0;
        SPLXYZ(p.data(), 1, 5, 7, uniform(7), 1, mode, ierr);
        bool on_legs = true;
        for (int k = 0; k < 7; ++k) {
            const float x = p[static_cast<std::size_t>(3 * k)], y = p[static_cast<std::size_t>(3 * k + 1)];
            on_legs = on_legs && (std::abs(y) < 1e-6F || std::abs(x - 1.0F) < 1e-6F);
        }
        EXPECT_EQ(on_legs, mode != 0) << mode;
        if (mode == 2) {
            EXPECT_NEAR(p[9], 1.0F, 1e-6F);
            EXPECT_NEAR(p[10], 0.0F, 1e-6F);
        }
    }
}

TEST(Splxyz, StridedStationsAreReadAndWrittenInPlace) {
    // Three points at a stride of 121 points, resplined to five.
    std::vector<float> grid(3 * 121 * 5, -9.0F);
    for (int k = 0; k < 3; ++k) {
        float* q = grid.data() + 3 * 121 * k;
        q[0] = 0, q[1] = 0, q[2] = static_cast<float>(-k);
    }
    int ierr = 0;
    SPLXYZ(grid.data(), 121, 3, 5, uniform(5), 0, 0, ierr);
    for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(grid[static_cast<std::size_t>(3 * 121 * k + 2)], -0.5F * static_cast<float>(k));
    EXPECT_FLOAT_EQ(grid[3], -9.0F);   // the points between are left alone
}

TEST(Splxyz, TooManyPointsWarnOrEndTheRun) {
    std::vector<float> p(3 * 401);
    for (int k = 0; k < 401; ++k) p[static_cast<std::size_t>(3 * k)] = static_cast<float>(k);
    core::UnitCapture out;
    int ierr = 0;
    SPLXYZ(p.data(), 1, 401, 3, uniform(3), 0, 0, ierr);
    EXPECT_EQ(out.text(), "WRN??? - in SPLXYZ - npt=  401 maxspt=  400\n");
    EXPECT_FLOAT_EQ(p[6], 400.0F);   // first and last kept
    out.clear();
    std::vector<float> q(3 * 401, 0.0F);
    try {
        SPLXYZ(q.data(), 1, 2, 401, uniform(401), 0, 0, ierr);
        FAIL() << "no stop";
    } catch (const core::RunStop& stop) {
        EXPECT_EQ(stop.code(), 1);
    }
    EXPECT_NE(out.text().find("ERR??? - in SPLXYZ - npto=  401 maxspt=  400\n"), std::string::npos);
    EXPECT_NE(out.text().find("LOGIC ERROR in SPLXYZ"), std::string::npos);
}

TEST(CurveRoots, CrossingsAndPointsOnTheLevel) {
    std::vector<float> c(8), roots(8);
    std::vector<int> sign(8);
    int count = 0, code = 0;
    // A two-point table from -1 to +1: the middle.
    const std::vector<float> t2{0.0F, 2.0F}, f2{-1.0F, 1.0F};
    FindCurveRoots(2, t2, f2, c, sign, 1e-5F, count, roots, code);
    ASSERT_EQ(count, 1);
    EXPECT_NEAR(roots[0], 1.0F, 1e-6F);
    // Touching zero at an interior point counts once; first and last points never count.
    const std::vector<float> t{0, 1, 2, 3, 4}, f{0.0F, -1.0F, 0.0F, 1.0F, 0.0F};
    FindCurveRoots(5, t, f, c, sign, 1e-5F, count, roots, code);
    ASSERT_EQ(count, 1);
    EXPECT_FLOAT_EQ(roots[0], 2.0F);
}

TEST(CurveRoots, ChordLengthsDropRepeatedPoints) {
    const std::vector<float> p{0, 0, 0, 0, 0, 1e-7F, 3, 4, 0, 3, 4, 0};
    std::vector<int> map(4);
    std::vector<float> x(4), y(4), z(4), s(4);
    int kept = 0;
    CurveChordLengths(4, p.data(), 1, kept, map, x, y, z, s, 1e-6F);
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(map, (std::vector<int>{1, 1, 2, 2}));
    EXPECT_FLOAT_EQ(s[1], 5.0F);
    std::vector<float> t(2);
    const std::vector<float> same{1, 1, 1, 1, 1, 1};
    ARCPAR(same.data(), 1, 2, t);
    EXPECT_EQ(t, (std::vector<float>{0.0F, 1.0F}));
}

}  // namespace
}  // namespace zeview::panelgen
