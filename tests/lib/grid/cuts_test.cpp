// cuts_test.cpp: plane cuts of cylinder grids give points on the analytic circle, chained in
// order around it; a cut of two grids gives points on both, one line each.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "lib/grid/grid.hpp"

namespace zeview::grid {
namespace {

constexpr double kPi = std::numbers::pi;

// Blocks of a cylinder surface of radius r(b) about the axis `axis` (3: z, 2: y): node (i, j)
// of block b at angle th0(b) + (i-1)(th1(b) - th0(b))/(nI-1) and height h(j).
struct Cylinder {
    int dI = 0, dJ = 0, dB = 0;
    std::vector<double> X, Y, Z;
    std::vector<int> nI, nJ;
    SurfaceGrid grid() { return SurfaceGrid{X, Y, Z, nI, nJ, static_cast<int>(nI.size()), dI, dJ, dB}; }
};

struct Arc {
    int ni;
    double r, th0, th1;
};

Cylinder cylinder(std::vector<Arc> arcs, std::vector<double> h, int axis = 3) {
    Cylinder c;
    c.dB = static_cast<int>(arcs.size()) + 1;
    c.dJ = static_cast<int>(h.size()) + 1;
    for (const Arc& a : arcs) c.dI = std::max(c.dI, a.ni + 2);
    const auto n = static_cast<std::size_t>(c.dI * c.dJ * c.dB);
    c.X.assign(n, 0.0);
    c.Y = c.X;
    c.Z = c.X;
    for (std::size_t b = 0; b < arcs.size(); ++b) {
        const Arc& a = arcs[b];
        c.nI.push_back(a.ni);
        c.nJ.push_back(static_cast<int>(h.size()));
        for (std::size_t j = 0; j < h.size(); ++j)
            for (int i = 0; i < a.ni; ++i) {
                const double th = a.th0 + i * (a.th1 - a.th0) / (a.ni - 1);
                const auto at = static_cast<std::size_t>(i) + j * static_cast<std::size_t>(c.dI) +
                                b * static_cast<std::size_t>(c.dI * c.dJ);
                c.X[at] = a.r * std::cos(th);
                if (axis == 3) {
                    c.Y[at] = a.r * std::sin(th);
                    c.Z[at] = h[j];
                } else {
                    c.Z[at] = a.r * std::sin(th);
                    c.Y[at] = h[j];
                }
            }
    }
    return c;
}

double unwrap(double a, double ref) {
    while (a < ref - kPi) a += 2 * kPi;
    while (a > ref + kPi) a -= 2 * kPi;
    return a;
}

TEST(PlaneInt, CylinderCutIsTheCircleInOrder) {
    // Two half cylinders, the second running against the first.
    Cylinder c = cylinder({{9, 1.5, 0, kPi}, {9, 1.5, 2 * kPi, kPi}}, {0, 0.4, 1.1, 2});
    const std::vector<double> X0 = c.X;
    PlaneCut cut;
    PlaneInt(6, 0, true, c.grid(), {0, 0, 1, 0.7}, 1e-12, 1e-9, 100, cut);
    EXPECT_EQ(cut.status, 0);
    // 18 cut points, the two at the meeting angle merged into one.
    ASSERT_EQ(cut.nP, 17);
    double prev = 0;
    for (int p = 0; p < cut.nP; ++p) {
        const auto k = static_cast<std::size_t>(p);
        EXPECT_NEAR(std::hypot(cut.xP[k], cut.yP[k]), 1.5, 1e-12);
        EXPECT_DOUBLE_EQ(cut.zP[k], 0.7);
        const double a = unwrap(std::atan2(cut.yP[k], cut.xP[k]), prev);
        if (p > 0) {
            EXPECT_NEAR(std::abs(a - prev), kPi / 8, 1e-12) << p;  // neighbours around the circle
        }
        prev = a;
    }
    EXPECT_NEAR(std::abs(prev), 2 * kPi, 1e-12);  // once around
    EXPECT_EQ(cut.pi, (std::vector<int>{1, 10}));
    EXPECT_EQ(cut.pe, (std::vector<int>{9, 18}));
    EXPECT_EQ(c.X, X0);
}

TEST(PlaneInt, PlaneThroughANodeRowAndOtherAxes) {
    // z = 0.4 is a row of nodes: every node yields coincident points, merged once chained.
    Cylinder c = cylinder({{13, 2.0, 0, 1.5 * kPi}}, {0, 0.4, 1.1});
    PlaneCut cut;
    PlaneInt(6, 0, true, c.grid(), {0, 0, 1, 0.4}, 1e-12, 1e-9, 200, cut);
    ASSERT_EQ(cut.nP, 13);
    for (int p = 0; p < cut.nP; ++p)
        EXPECT_NEAR(std::hypot(cut.xP[static_cast<std::size_t>(p)], cut.yP[static_cast<std::size_t>(p)]), 2.0, 1e-12);
    PlaneCut raw;
    PlaneInt(6, 0, false, c.grid(), {0, 0, 1, 0.4}, 1e-12, 1e-9, 200, raw);
    EXPECT_GT(raw.nP, 13);  // without ordering the coincident points all stay

    // The cylinder about the y axis cut by y = 0.7 (the plane chosen by b): points in the
    // caller's x, y, z.
    Cylinder cy = cylinder({{9, 1.0, 0, kPi}}, {0, 1, 2}, 2);
    PlaneInt(6, 0, true, cy.grid(), {0, 3, 0, 0.7}, 1e-12, 1e-9, 100, cut);
    ASSERT_EQ(cut.nP, 9);
    for (int p = 0; p < cut.nP; ++p) {
        const auto k = static_cast<std::size_t>(p);
        EXPECT_DOUBLE_EQ(cut.yP[k], 0.7);
        EXPECT_NEAR(std::hypot(cut.xP[k], cut.zP[k]), 1.0, 1e-12);
    }
    // A plane that misses the grid: no points, nothing listed.
    PlaneInt(6, 0, true, cy.grid(), {0, 1, 0, 7.0}, 1e-12, 1e-9, 100, cut);
    EXPECT_EQ(cut.nP, 0);
}

TEST(SurfInt, CutOfTwoGridsGivesPointsOnBoth) {
    Cylinder c = cylinder({{17, 1.0, 0, 2 * kPi}, {25, 2.0, 0, 2 * kPi}}, {0, 0.5, 1.0, 1.6});
    SurfaceCut cut;
    double LrgR = 1e-12;
    SurfInt(6, 0, true, c.grid(), 0, {0, 0, 1, 0.7}, LrgR, 1e-12, 1e-9, 200, cut);
    EXPECT_EQ(LrgR, 1e-9);  // raised to tol
    EXPECT_EQ(cut.status, 0);
    ASSERT_EQ(cut.nL, 2);
    EXPECT_EQ(cut.pi[0], 1);
    EXPECT_EQ(cut.pi[1], cut.pe[0] + 1);
    EXPECT_EQ(cut.pe[1], cut.nP);
    const double radius[2] = {1.0, 2.0};
    const int points[2] = {17, 25};
    for (int l = 0; l < 2; ++l) {
        SCOPED_TRACE(l);
        EXPECT_EQ(cut.nPc[static_cast<std::size_t>(l)], points[l]);
        double prev = 0;
        for (int p = cut.pi[static_cast<std::size_t>(l)]; p <= cut.pe[static_cast<std::size_t>(l)]; ++p) {
            const auto k = static_cast<std::size_t>(p - 1);
            EXPECT_NEAR(std::hypot(cut.xP[k], cut.yP[k]), radius[l], 1e-12);
            EXPECT_DOUBLE_EQ(cut.zP[k], 0.7);
            const double a = unwrap(std::atan2(cut.yP[k], cut.xP[k]), prev);
            if (p > cut.pi[static_cast<std::size_t>(l)]) {
                EXPECT_NEAR(std::abs(a - prev), 2 * kPi / (points[l] - 1), 1e-12);
            }
            prev = a;
        }
    }
    // A grid-given cutting surface is refused, even with a valid plane.
    double r = 0.1;
    core::UnitCapture unit6(6);
    bool stopped = false;
    try {
        SurfInt(6, 0, true, c.grid(), 1, {0, 0, 1, 0.7}, r, 1e-12, 1e-9, 200, cut);
    } catch (const core::RunStop& s) {
        stopped = true;
        EXPECT_EQ(s.code(), 1);
    }
    EXPECT_TRUE(stopped);
    EXPECT_NE(unit6.text().find(" FEATURED NOT IMPLEMENTED YET"), std::string::npos);
    EXPECT_EQ(cut.status, -1);
}

TEST(SurfInt, OpenArcsAndJoinedBlocks) {
    // An arc of 350 degrees in one block: its ends lie at nodes 1 and nI, far apart in index,
    // so it stays open; a plane through two blocks whose ends meet is one line.
    Cylinder c = cylinder({{36, 1.0, 0, 35 * kPi / 18}}, {0, 1});
    SurfaceCut cut;
    double LrgR = 0.01;
    SurfInt(6, 0, true, c.grid(), 0, {0, 0, 1, 0.5}, LrgR, 1e-12, 1e-9, 200, cut);
    ASSERT_EQ(cut.nL, 1);
    EXPECT_EQ(cut.nPc[0], 36);
    Cylinder two = cylinder({{10, 1.0, 0, kPi}, {10, 1.0, 2 * kPi, kPi}}, {0, 1});
    SurfInt(6, 0, true, two.grid(), 0, {0, 0, 1, 0.5}, LrgR, 1e-12, 1e-9, 200, cut);
    ASSERT_EQ(cut.nL, 1);
    // 20 points, the two meeting points at pi merged; the line runs once around and its ends
    // (at angle 0 and 2 pi) coincide.
    EXPECT_EQ(cut.nPc[0], 19);
    EXPECT_NEAR(cut.xP[0], cut.xP[18], 1e-12);
    EXPECT_NEAR(cut.yP[0], cut.yP[18], 1e-12);
}

TEST(SurfInt, ArcClosedWhenItsEndNodesAreNeighbours) {
    // A bowl z = r^2 on a polar block: i along the radius (0, 0.5, 1, 1.5), j around in steps of
    // 80 degrees (0 to 320). z = 0.5 cuts the circle r = 2/3 in five points; the ends lie at
    // j = 1 and j = 5 (index distance 4, 16 < 17) and 0.46 apart: the line is closed.
    const int dI = 4, dJ = 5;
    std::vector<double> X(dI * dJ), Y(dI * dJ), Z(dI * dJ);
    for (int j = 0; j < dJ; ++j)
        for (int i = 0; i < dI; ++i) {
            const double r = 0.5 * i, th = j * 80.0 * kPi / 180.0;
            X[static_cast<std::size_t>(i + j * dI)] = r * std::cos(th);
            Y[static_cast<std::size_t>(i + j * dI)] = r * std::sin(th);
            Z[static_cast<std::size_t>(i + j * dI)] = r * r;
        }
    const std::vector<int> nI{dI}, nJ{dJ};
    SurfaceCut cut;
    double LrgR = 0.01;
    SurfInt(6, 0, true, SurfaceGrid{X, Y, Z, nI, nJ, 1, dI, dJ, 1}, 0, {0, 0, 1, 0.5}, LrgR, 1e-12, 1e-9, 50, cut);
    ASSERT_EQ(cut.nL, 1);
    ASSERT_EQ(cut.nPc[0], 6);
    EXPECT_EQ(cut.nP, 6);
    for (int p = 0; p < 6; ++p)
        EXPECT_NEAR(std::hypot(cut.xP[static_cast<std::size_t>(p)], cut.yP[static_cast<std::size_t>(p)]), 2.0 / 3.0,
                    1e-12);
    EXPECT_EQ(cut.xP[5], cut.xP[0]);
    EXPECT_EQ(cut.yP[5], cut.yP[0]);
}

}  // namespace
}  // namespace zeview::grid
