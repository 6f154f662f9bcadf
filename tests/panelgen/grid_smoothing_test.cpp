// grid_smoothing_test.cpp: ELLGRD: a uniform grid is a fixed point, a conformal annulus
// sector stays to O(h^2), clustering spreads without control functions and stays with
// them, the boundary never moves, the block count and the failure flag; the control
// functions of options 1 and 2 (zero on uniform grids, the ratio 1.2, the limit, the floor);
// SPCRAT at interior points; GRDDRV's one-sided differences; TFISCL on a row of no length.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {
namespace {

constexpr int LDS = MAXPT;

struct Grid {
    int ni, nj;
    std::vector<float> x, y, xs, ys, P, Q, S, T, W;
    Grid(int i, int j, const std::function<std::array<double, 2>(int, int)>& f) : ni(i), nj(j) {
        for (auto* v : {&x, &y, &xs, &ys, &P, &Q, &S, &T, &W}) v->assign(static_cast<std::size_t>(LDS) * MAXPT, 0.0F);
        for (int b = 1; b <= nj; ++b) {
            for (int a = 1; a <= ni; ++a) {
                const auto p = f(a, b);
                X(a, b) = static_cast<float>(p[0]);
                Y(a, b) = static_cast<float>(p[1]);
            }
        }
    }
    static std::size_t at(int i, int j) { return static_cast<std::size_t>(i - 1) + LDS * static_cast<std::size_t>(j - 1); }
    float& X(int i, int j) { return x[at(i, j)]; }
    float& Y(int i, int j) { return y[at(i, j)]; }
    float p(int i, int j) const { return P[at(i, j)]; }
    float q(int i, int j) const { return Q[at(i, j)]; }
    int smooth(int opt, int maxit = 100, float tol = 1e-6F) {
        int ierr = -1;
        ELLGRD(x, y, ni, nj, LDS, MAXPT, opt, maxit, tol, xs, ys, P, Q, S, T, W, ierr);
        return ierr;
    }
};

TEST(ELLGRD, UniformGridIsAFixedPoint) {
    Grid g(9, 7, [](int i, int j) { return std::array<double, 2>{0.25 * (i - 1), 0.5 * (j - 1)}; });
    const auto x0 = g.x, y0 = g.y;
    EXPECT_EQ(g.smooth(0), 0);
    EXPECT_EQ(g.x, x0);
    EXPECT_EQ(g.y, y0);
}

// x + i y = exp(h (xi + i eta)) is conformal, so the Laplace grid equations hold for it up
// to the truncation error: the smoothed grid stays within O(h^2) of it, and the boundary
// does not move at all.
double annulus_shift(int n) {
    const double h = 0.5 / n;
    auto f = [&](int i, int j) {
        const double r = std::exp(h * (i - 1)), t = h * (j - 1);
        return std::array<double, 2>{r * std::cos(t), r * std::sin(t)};
    };
    Grid g(n + 1, n + 1, f);
    EXPECT_EQ(g.smooth(0, 100, 1e-7F), 0);
    double shift = 0.0;
    for (int j = 1; j <= n + 1; ++j) {
        for (int i = 1; i <= n + 1; ++i) {
            const auto p = f(i, j);
            const double d = std::hypot(g.X(i, j) - p[0], g.Y(i, j) - p[1]);
            if (i == 1 || j == 1 || i == n + 1 || j == n + 1) {
                EXPECT_EQ(g.X(i, j), static_cast<float>(p[0]));
                EXPECT_EQ(g.Y(i, j), static_cast<float>(p[1]));
            }
            shift = std::max(shift, d);
        }
    }
    return shift;
}

TEST(ELLGRD, ConformalAnnulusSectorStaysToSecondOrder) {
    const double coarse = annulus_shift(8), fine = annulus_shift(16);
    RecordProperty("shift_coarse", std::to_string(coarse));
    RecordProperty("shift_fine", std::to_string(fine));
    EXPECT_LT(coarse, 0.2 * (0.5 / 8));   // well under a cell
    EXPECT_LT(fine, 0.35 * coarse) << coarse << " " << fine;
}

// Columns clustered toward i = 1 (x = s^2) on every row. The cell ratio of the middle row
// (last cell over first) shows what became of the clustering: 19 at the start.
double middle_ratio(int opt) {
    Grid g(11, 11, [](int i, int j) {
        const double s = (i - 1) / 10.0;
        return std::array<double, 2>{s * s, (j - 1) / 10.0};
    });
    EXPECT_EQ(g.smooth(opt), 0);
    return (g.X(11, 6) - g.X(10, 6)) / (g.X(2, 6) - g.X(1, 6));
}

TEST(ELLGRD, ClusteringSpreadsWithoutControlFunctionsAndStaysWithThem) {
    const double none = middle_ratio(0), spacing = middle_ratio(1), ratios = middle_ratio(2);
    RecordProperty("ratios", std::to_string(none) + " " + std::to_string(spacing) + " " + std::to_string(ratios));
    EXPECT_NEAR(spacing, 19.0, 0.05);   // option 1 reproduces this distribution exactly
    EXPECT_GT(ratios, 0.5 * 19.0);
    EXPECT_LT(none, 0.5 * ratios);
    EXPECT_LT(none, 0.5 * 19.0);
}

TEST(ELLGRD, BlocksAndTheFailureFlag) {
    auto lines = [](double h) {
        return [h](int i, int j) { return std::array<double, 2>{h * (i - 1) + 0.01 * j * j, h * (j - 1)}; };
    };
    {
        Grid g(2, 5, lines(0.1));   // no interior
        const auto x0 = g.x;
        EXPECT_EQ(g.smooth(0), 0);
        EXPECT_EQ(g.x, x0);
    }
    {
        // tol >= 1: no sweep; with maxit 0 a failure only when 1 exceeds the longest edge.
        Grid small(5, 5, lines(0.1)), large(5, 5, lines(2.0));
        const auto x0 = small.x;
        EXPECT_EQ(small.smooth(0, 0, 1.0F), 1);
        EXPECT_EQ(small.x, x0);
        EXPECT_EQ(large.smooth(0, 0, 1.0F), 0);
        EXPECT_EQ(small.smooth(0, 5, 1.0F), 0);
    }
    {
        // Control functions given as they stand, far out of range: the grid leaves the
        // numbers and that is a failure, not a success after few blocks.
        Grid g(6, 6, lines(0.1));
        std::fill(g.P.begin(), g.P.end(), 3e38F);
        EXPECT_EQ(g.smooth(7), 1);
    }
}

TEST(ControlFunctions, ZeroOnAUniformGrid) {
    Grid g(7, 5, [](int i, int j) { return std::array<double, 2>{0.5 * (i - 1), 0.25 * (j - 1)}; });
    PQSET(g.x, g.y, 7, 5, LDS, MAXPT, g.P, g.Q);
    for (int j = 1; j <= 5; ++j) {
        for (int i = 1; i <= 7; ++i) {
            if (j == 1 || j == 5 || (i > 1 && i < 7)) {
                EXPECT_NEAR(g.p(i, j), 0.0F, 1e-6F) << i << "," << j;
            }
            if (i == 1 || i == 7 || (j > 1 && j < 5)) {
                EXPECT_NEAR(g.q(i, j), 0.0F, 1e-6F) << i << "," << j;
            }
        }
    }
    Grid h(7, 5, [](int i, int j) { return std::array<double, 2>{0.5 * (i - 1), 0.25 * (j - 1)}; });
    h.smooth(2, 0);   // no block: the control functions only
    for (int j = 1; j <= 5; ++j) {
        for (int i = 1; i <= 7; ++i) {
            EXPECT_NEAR(h.p(i, j), 0.0F, 1e-6F) << i << "," << j;
            EXPECT_NEAR(h.q(i, j), 0.0F, 1e-6F) << i << "," << j;
        }
    }
}

// Rows spaced by a constant ratio R along eta: option 2 gives Q = -2 (R - 1) / (R + 1) on the
// columns, limited to -0.666.
TEST(ControlFunctions, SpacingRatiosAndTheirLimit) {
    for (const double R : {1.2, 10.0}) {
        Grid g(5, 6, [R](int i, int j) {
            return std::array<double, 2>{0.5 * (i - 1), (std::pow(R, j - 1) - 1.0) / (R - 1.0)};
        });
        g.smooth(2, 0);
        const float want = std::max(static_cast<float>(-2.0 * (R - 1.0) / (R + 1.0)), -0.666F);
        for (int j = 1; j <= 6; ++j) {
            EXPECT_NEAR(g.q(1, j), want, 1e-5F) << R << " j=" << j;
            EXPECT_NEAR(g.q(5, j), want, 1e-5F) << R << " j=" << j;
        }
        EXPECT_NEAR(g.q(3, 3), want, 1e-5F) << R;
    }
}

// First cells of 0.001 next to cells of 0.006 across the boundary: in P the small cell
// counts as 0.005 (P = -2 (0.001 / 0.011)); in Q it does not, and the limit holds.
TEST(ControlFunctions, FloorOfSmallCellsInPOnly) {
    const double pos[] = {0.0, 0.001, 0.007, 0.3, 0.6, 1.0};
    Grid g(6, 6, [&](int i, int j) { return std::array<double, 2>{pos[i - 1], pos[j - 1]}; });
    g.smooth(2, 0);
    for (int j = 1; j <= 6; ++j) EXPECT_NEAR(g.p(1, j), -2.0F * 0.001F / 0.011F, 1e-4F) << j;
    for (int i = 2; i <= 5; ++i) EXPECT_NEAR(g.q(i, 1), -0.666F, 1e-6F) << i;
}

// Interior points: uniform cells give 0; a cell of twice the size after the point gives
// -2/3, limited to -0.666; cells under 0.005 in i count as 0.005.
TEST(SPCRAT, RatiosOfTheCellsAboutAPoint) {
    const double xs[] = {0, 1, 2, 4, 4.001, 4.002, 5};
    Grid g(7, 5, [&](int i, int j) { return std::array<double, 2>{xs[i - 1], 0.5 * (j - 1)}; });
    float P = 9, Q = 9;
    SPCRAT(2, 3, 7, 5, LDS, g.x, g.y, P, Q, g.W);
    EXPECT_NEAR(P, 0.0F, 1e-6F);
    EXPECT_NEAR(Q, 0.0F, 1e-6F);
    SPCRAT(3, 3, 7, 5, LDS, g.x, g.y, P, Q, g.W);
    EXPECT_EQ(P, -0.666F);
    SPCRAT(5, 2, 7, 5, LDS, g.x, g.y, P, Q, g.W);   // cells of 0.001 both sides: both 0.005
    EXPECT_NEAR(P, 0.0F, 1e-6F);
    SPCRAT(6, 2, 7, 5, LDS, g.x, g.y, P, Q, g.W);   // 0.001 (as 0.005) before, 0.998 after
    EXPECT_EQ(P, -0.666F);
}

// At the first point the differences are one-sided: f(2) - f(1) and f(1) - 2 f(2) + f(3).
TEST(GRDDRV, OneSidedAtTheEdgesCentralInside) {
    Grid g(4, 4, [](int i, int j) { return std::array<double, 2>{double(i * i + 10 * j), double(j * j * j + i * j)}; });
    float d[10];
    GRDDRV(1, 2, 4, 4, LDS, MAXPT, g.x, g.y, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7], d[8], d[9]);
    EXPECT_FLOAT_EQ(d[0], 4 - 1);                 // x_xi at i = 1
    EXPECT_FLOAT_EQ(d[4], 1 - 8 + 9);             // x_xixi
    EXPECT_FLOAT_EQ(d[3], (27 + 3 - 1 - 1) / 2.0F);   // y_eta central at j = 2
    EXPECT_FLOAT_EQ(d[9], 1 + 1 - 2 * (8 + 2) + 27 + 3);   // y_etaeta
    // y_xieta: one-sided in xi of central in eta: ((y(2,3) - y(2,1)) - (y(1,3) - y(1,1))) / 2.
    EXPECT_FLOAT_EQ(d[7], ((27 + 6) - (1 + 2) - (27 + 3) + (1 + 1)) / 2.0F);
}

TEST(TFISCL, RowsOfNoLengthDivideByNothing) {
    // Row 1 collapsed into one point.
    Grid g(5, 5, [](int i, int j) { return std::array<double, 2>{j == 1 ? 0.0 : 0.25 * (i - 1), 0.25 * (j - 1)}; });
    std::vector<float> F(static_cast<std::size_t>(LDS) * MAXPT, 1.0F);
    TFISCL(F, 5, 5, LDS, MAXPT, g.x, g.y, g.S, g.T);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(g.S[Grid::at(i, 1)], 0.0F);
    for (int j = 2; j < 5; ++j) {
        for (int i = 2; i < 5; ++i) EXPECT_FLOAT_EQ(F[Grid::at(i, j)], 1.0F);
    }
}

}  // namespace
}  // namespace zeview::panelgen
