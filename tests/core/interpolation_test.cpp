// Linear, Lagrange, Hermite and parametric interpolation, Gauss-Legendre points, gamma and
// the chi-square density. Expected values: hand calculation where the row says so,
// otherwise tools/gen_interpolation_refs.py (numpy leggauss, math.gamma, scipy chi2.pdf,
// numpy.polyfit) with its output under tests/data/core/.
#include <gtest/gtest.h>

#include "core/run_stop.hpp"

#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

#include <unistd.h>

#include "core/interpolation.hpp"
#include "core/ref_table.hpp"

namespace zeview::core {
namespace {

using test::RefTable;

// ---------------------------------------------------------------------------------------
TEST(LININT, HoldsEndsAndGivesIntervalSlopes) {
    // By hand on (0, 0), (1, 1), (2, 4).
    const std::vector<float> x{0, 1, 2}, y{0, 1, 4}, xx{-1, 0.5f, 1.5f, 3};
    std::vector<float> yy(4), dyy(4);
    LININT(x, y, xx, yy, dyy);
    EXPECT_EQ(yy, (std::vector<float>{0, 0.5f, 2.5f, 4}));
    EXPECT_EQ(dyy, (std::vector<float>{1, 1, 3, 3}));
}

TEST(LININT, ZeroLengthEndIntervalKeepsThePreviousSlope) {
    const std::vector<float> x{0, 0, 2}, y{5, 1, 3}, xx{1, -1};
    std::vector<float> yy(2), dyy(2);
    LININT(x, y, xx, yy, dyy);
    EXPECT_FLOAT_EQ(yy[0], 2.0f);
    EXPECT_FLOAT_EQ(dyy[0], 1.0f);
    EXPECT_FLOAT_EQ(yy[1], 5.0f);
    EXPECT_FLOAT_EQ(dyy[1], 1.0f);  // carried over
}

// ---------------------------------------------------------------------------------------
struct History {
    std::vector<float> t{0.0f, 0.4f, 1.1f, 1.5f, 2.3f, 3.0f, 3.2f, 4.1f};
    std::vector<float> v;
    History() {
        for (float ti : t) {
            v.push_back(std::sin(ti));
            v.push_back(std::exp(-0.3f * ti) * ti);
        }
    }
};

TEST(LAGINT, MatchesTheExactDegreePolynomialThroughTheChosenTimes) {
    const History h;
    const RefTable ref("lagint_refs.tsv");
    ASSERT_EQ(ref.size(), 21u);
    for (std::size_t r = 0; r < ref.size(); ++r) {
        SCOPED_TRACE("k " + ref.text(r, "k") + " tt " + ref.text(r, "tt"));
        std::vector<float> out(2);
        LAGINT(h.t, h.v, static_cast<float>(ref.num(r, "tt")), out,
               static_cast<int>(ref.num(r, "k")), 2, 8);
        const auto want = ref.nums(r, "out");
        EXPECT_NEAR(out[0], want[0], 5e-5);
        EXPECT_NEAR(out[1], want[1], 5e-5);
    }
}

TEST(LAGINT, ManyValuesAndManyPointsReproduceTheirPolynomials) {
    // Value j is the cubic (t - 2)^3 / 8 + j t on t = 0, 0.5, ..., 5.5; the interpolation
    // through up to 12 of those times reproduces a cubic exactly, for 1 to 9 values at once
    // (the blocks of four values and their remainder) and for more points than one group.
    std::vector<float> t(12);
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = 0.5f * static_cast<float>(i);
    auto value = [](double tt, std::size_t j) { return std::pow(tt - 2.0, 3) / 8.0 + static_cast<double>(j) * tt; };
    for (const int k : {3, 7, 8, 9, 11}) {
        for (const int nv : {1, 4, 7, 9}) {
            SCOPED_TRACE("k " + std::to_string(k) + " nv " + std::to_string(nv));
            const auto unv = static_cast<std::size_t>(nv);
            std::vector<float> v(unv * t.size());
            for (std::size_t i = 0; i < t.size(); ++i)
                for (std::size_t j = 0; j < unv; ++j) v[i * unv + j] = static_cast<float>(value(t[i], j));
            std::vector<float> out(unv);
            for (const float tt : {0.3f, 2.6f, 4.85f}) {
                LAGINT(t, v, tt, out, k, nv, 12);
                for (std::size_t j = 0; j < unv; ++j) EXPECT_NEAR(out[j], value(tt, j), 2e-4 * (1.0 + 5.0 * j)) << tt;
            }
        }
    }
}

TEST(LAGINT, StoredTimeReturnsItsColumnExactly) {
    const History h;
    std::vector<float> out(2);
    LAGINT(h.t, h.v, 1.5f, out, 4, 2, 8);
    EXPECT_EQ(out[0], h.v[6]);
    EXPECT_EQ(out[1], h.v[7]);
}

TEST(LAGINT, TwoTimesGiveAStraightLineAlsoBeyondThem) {
    const std::vector<float> t{1, 3}, v{2, 6};
    std::vector<float> out(1);
    for (const float tt : {0.0f, 2.0f, 5.0f}) {
        LAGINT(t, v, tt, out, 4, 1, 2);
        EXPECT_FLOAT_EQ(out[0], 2.0f * tt);
    }
}

TEST(LAGINT, NoOrOneStoredTime) {
    const std::vector<float> t{1}, v{7, 8};
    std::vector<float> out{9, 9};
    LAGINT(t, v, 3.0f, out, 4, 2, 0);
    EXPECT_EQ(out, (std::vector<float>{0, 0}));
    LAGINT(t, v, 3.0f, out, 4, 2, 1);
    EXPECT_EQ(out, (std::vector<float>{7, 8}));
}

// ---------------------------------------------------------------------------------------
TEST(HERMIT, UnitTableAndSingleInterval) {
    // By hand: the cubic through (0, 0), (1, 1) with slopes 1 is y = x.
    const std::vector<float> x{0, 1}, y{0, 1}, d{1, 1};
    float yy = 0, dy = 0;
    HERMIT(y, d, x, 0.5f, yy, dy);
    EXPECT_FLOAT_EQ(yy, 0.5f);
    EXPECT_FLOAT_EQ(dy, 1.0f);
    // y = x^3 on 1..2: values 1, 8, slopes 3, 12; at 1.5: 3.375 and 6.75.
    HERM1(1, 2, 1.5f, 1, 3, 8, 12, yy, dy);
    EXPECT_FLOAT_EQ(yy, 3.375f);
    EXPECT_FLOAT_EQ(dy, 6.75f);
    EXPECT_FLOAT_EQ(HERMF(0.25f, y, d, x, 0.5f), -0.25f);
}

TEST(HERMIT, EndCubicGoesOnBeyondTheTable) {
    // y = x^2 given exactly by values and slopes at 0, 1, 2: the cubic pieces are x^2.
    const std::vector<float> x{0, 1, 2}, y{0, 1, 4}, d{0, 2, 4};
    float yy = 0, dy = 0;
    HERMIT(y, d, x, 3.0f, yy, dy);
    EXPECT_FLOAT_EQ(yy, 9.0f);
    EXPECT_FLOAT_EQ(dy, 6.0f);
    HERMIT(y, d, x, -1.0f, yy, dy);
    EXPECT_FLOAT_EQ(yy, 1.0f);
    EXPECT_FLOAT_EQ(dy, -2.0f);
}

TEST(HERMRT, StatusCodes) {
    const std::vector<float> x{0, 1}, y{0, 1}, d{1, 1};
    {  // the first new point is the bisection point 0.5, an exact root
        float b = 0, c = 1;
        int iflag = 0;
        HERMRT(b, c, 1e-6f, 1e-6f, iflag, y, d, x, 0.5f);
        EXPECT_EQ(iflag, 2);
        EXPECT_FLOAT_EQ(b, 0.5f);
    }
    {  // converged with a sign change: the root of y = x^2 at sqrt(2)
        const std::vector<float> x2{0, 1, 2}, y2{0, 1, 4}, d2{0, 2, 4};
        float b = 1, c = 2;
        int iflag = 0;
        HERMRT(b, c, 1e-6f, 1e-6f, iflag, y2, d2, x2, 2.0f);
        EXPECT_EQ(iflag, 1);
        EXPECT_NEAR(b, std::sqrt(2.0f), 1e-5f);
        EXPECT_LE(std::abs(b - c), 1e-5f);
    }
    {  // y = (x - 1)^2 + 1 > 0: no root, the bracket closes on the minimum
        const std::vector<float> x3{0, 1, 2}, y3{2, 1, 2}, d3{-2, 0, 2};
        float b = 0, c = 2;
        int iflag = 0;
        HERMRT(b, c, 1e-6f, 1e-6f, iflag, y3, d3, x3, 0.0f);
        EXPECT_EQ(iflag, 4);
    }
}

// ---------------------------------------------------------------------------------------
TEST(DERIV3, TriplesByFlag) {
    // y = x^2 on uneven points: every quadratic is exact, slope 2x whatever the triple.
    const std::vector<float> x{0, 1, 3, 4, 6}, y{0, 1, 9, 16, 36};
    for (const int flag : {1, 2, 3}) {
        SCOPED_TRACE(flag);
        std::vector<int> f{0, 2, flag, 2, 0};
        std::vector<float> dy(5, -1.0f);
        DERIV3(y, x, dy, f);
        EXPECT_EQ(dy[0], -1.0f);
        EXPECT_EQ(dy[4], -1.0f);
        EXPECT_NEAR(dy[1], 2.0f, 1e-5f);
        EXPECT_NEAR(dy[2], 6.0f, 1e-5f);
        EXPECT_NEAR(dy[3], 8.0f, 1e-5f);
    }
    // On a kinked table the triple matters (by hand at x = 2; points 1..3 on one line).
    const std::vector<float> xk{0, 1, 2, 3, 4}, yk{0, 1, 2, 4, 9};
    std::vector<float> dy(5);
    DERIV3(yk, xk, dy, std::vector<int>{0, 2, 1, 2, 0});
    EXPECT_NEAR(dy[2], 1.0f, 1e-6f);  // backward along the straight run 0, 1, 2
    DERIV3(yk, xk, dy, std::vector<int>{0, 2, 3, 2, 0});
    EXPECT_NEAR(dy[2], 0.5f, 1e-6f);  // forward: q' at 2 of (2,2),(3,4),(4,9) = 2 - 1.5
    DERIV3(yk, xk, dy, std::vector<int>{0, 2, 2, 2, 0});
    EXPECT_NEAR(dy[2], 1.5f, 1e-6f);  // centred: (4 - 1) / 2
}

TEST(CURVFLG, StraightRunsAndTheirJunctions) {
    {  // three collinear points
        const std::vector<float> x{0, 1, 2}, y{0, 1, 2};
        std::vector<int> f(3, -9);
        std::vector<float> c(3), a(3), cosa(3);
        CURVFLG(x, y, f, c, a, cosa);
        EXPECT_NEAR(cosa[1], 1.0f, 1e-6f);
        EXPECT_EQ(f[1], 2);
        EXPECT_FLOAT_EQ(a[1], std::sqrt(2.0f));
        EXPECT_FLOAT_EQ(c[1], std::sqrt(8.0f));
    }
    {  // straight along x up to point 5, a turn at point 6, curved after
        const std::vector<float> x{0, 1, 2, 3, 4, 5, 6, 6.8f}, y{0, 0, 0, 0, 0, 0.5f, 1.5f, 3};
        std::vector<int> f(8, -9);
        std::vector<float> c(8), a(8), cosa(8);
        CURVFLG(x, y, f, c, a, cosa);
        EXPECT_EQ(f[4], 1);  // point 5: backward along the straight run
        EXPECT_EQ(f[2], 2);  // point 3: straight on both sides
        EXPECT_EQ(f[1], 3);  // point 2: its next is straight, its previous is the end
        EXPECT_EQ(f[0], -9);
        EXPECT_EQ(f[7], -9);
    }
}

// ---------------------------------------------------------------------------------------
TEST(GLQ0, MatchesLeggaussForOneToThirtyPoints) {
    const RefTable ref("gauss_legendre_refs.tsv");
    ASSERT_EQ(ref.size(), 30u);
    for (std::size_t r = 0; r < ref.size(); ++r) {
        const int n = static_cast<int>(ref.num(r, "n"));
        SCOPED_TRACE(n);
        std::vector<float> x(static_cast<std::size_t>(n)), w(x.size());
        GLQ0(n, x, w);
        const auto wx = ref.nums(r, "x");
        const auto ww = ref.nums(r, "w");
        for (std::size_t i = 0; i < x.size(); ++i) {
            EXPECT_NEAR(x[i], wx[i], 2e-7);
            EXPECT_NEAR(w[i], ww[i], 1e-6 * std::max(1.0, ww[i]));
        }
        EXPECT_NEAR(std::accumulate(w.begin(), w.end(), 0.0), 2.0, 1e-5);
        if (n % 2 == 1) {
            EXPECT_EQ(x[x.size() / 2], 0.0f);
        }
    }
}

TEST(GLQ0, StandardValuesAndLimits) {
    std::vector<float> x(3, 9.0f), w(3, 9.0f);
    GLQ0(1, x, w);
    EXPECT_EQ(x[0], 0.0f);
    EXPECT_EQ(w[0], 2.0f);
    GLQ0(3, x, w);
    EXPECT_FLOAT_EQ(x[2], 0.7745967f);
    EXPECT_FLOAT_EQ(w[1], 0.8888889f);
    EXPECT_FLOAT_EQ(w[0], 0.5555556f);
    std::vector<float> keep{9, 9, 9};
    GLQ0(0, keep, keep);
    EXPECT_EQ(keep, (std::vector<float>{9, 9, 9}));
}

TEST(GLQ0Stop, MoreThanThirtyPointsEndsTheRun) {
    std::vector<float> x(31), w(31);
    {
        const zeview::testing::StopResult r = zeview::testing::run_to_stop([&] { GLQ0(31, x, w); });
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, " GLQ0: N > NMAX = 30\n");
    }
}

// ---------------------------------------------------------------------------------------
TEST(NEWTPOLY, ThroughOneTwoAndThreePoints) {
    const std::vector<float> t{1, 2, 4}, f{1, 4, 16};  // y = x^2
    float p = 0, dp = 0;
    NEWTPOLY(3, t, f, 3.0f, p, dp);
    EXPECT_FLOAT_EQ(p, 9.0f);
    EXPECT_FLOAT_EQ(dp, 6.0f);
    NEWTPOLY(2, t, f, 3.0f, p, dp);  // chord 1..2: 1 + 3 (x - 1)
    EXPECT_FLOAT_EQ(p, 7.0f);
    EXPECT_FLOAT_EQ(dp, 3.0f);
    NEWTPOLY(1, t, f, 3.0f, p, dp);
    EXPECT_FLOAT_EQ(p, 1.0f);
    EXPECT_FLOAT_EQ(dp, 0.0f);
    NEWTPOLY(0, t, f, 3.0f, p, dp);
    EXPECT_FLOAT_EQ(p, 0.0f);
    EXPECT_FLOAT_EQ(dp, 0.0f);
}

// ---------------------------------------------------------------------------------------
TEST(INTERPT, StraightAndConstantTables) {
    const std::vector<float> x{0, 1, 2.5f, 4}, xi{0.3f, 1.7f, 3.9f};
    std::vector<float> d(4), yi(3), ypi(3);
    int ier = 9;
    const std::vector<float> line{1, 3, 6, 9};  // y = 2x + 1
    INTERPT(x, line, d, xi, yi, ypi, ier);
    EXPECT_EQ(ier, 0);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(d[i], 2.0f, 1e-4f);
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_NEAR(yi[j], 2.0f * xi[j] + 1.0f, 1e-4f);
        EXPECT_NEAR(ypi[j], 2.0f, 1e-4f);
    }
    const std::vector<float> flat{3, 3, 3, 3};
    INTERPT(x, flat, d, xi, yi, ypi, ier);
    EXPECT_EQ(ier, 0);
    EXPECT_EQ(d, (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(yi, (std::vector<float>{3, 3, 3}));
    EXPECT_EQ(ypi, (std::vector<float>{0, 0, 0}));
}

TEST(INTERPT, SquareOnThreePointsFollowsTheChordLength) {
    // The documented values of the chord-length interpolant, not the polynomial's 2x.
    const std::vector<float> x{1, 2, 3}, y{1, 4, 9}, xi{1.5f, 2.5f};
    std::vector<float> d(3), yi(2), ypi(2);
    int ier = 9;
    INTERPT(x, y, d, xi, yi, ypi, ier);
    EXPECT_EQ(ier, 0);
    EXPECT_NEAR(d[0], 2.30938f, 2e-5f);
    EXPECT_NEAR(d[1], 3.80952f, 2e-5f);
    EXPECT_NEAR(d[2], 6.50461f, 2e-5f);
    EXPECT_NEAR(yi[0], 2.31395f, 2e-5f);
    EXPECT_NEAR(yi[1], 6.16879f, 2e-5f);
}

TEST(INTERPT, StatusCodes) {
    const std::vector<float> x{1, 2, 3}, y{1, 4, 9};
    std::vector<float> d(3, -7), yi(2, -7), ypi(2, -7);
    int ier = 9;
    INTERPT(x, y, d, std::vector<float>{0.99999f, 3.00001f}, yi, ypi, ier);
    EXPECT_EQ(ier, 0);
    EXPECT_FLOAT_EQ(yi[0], 1.0f);
    EXPECT_FLOAT_EQ(yi[1], 9.0f);
    INTERPT(x, y, d, std::vector<float>{0.5f, 3.5f}, yi, ypi, ier);
    EXPECT_EQ(ier, -1);
    EXPECT_FLOAT_EQ(yi[0], 1.0f);
    EXPECT_FLOAT_EQ(yi[1], 9.0f);

    std::vector<float> d2(3, -7), yi2(2, -7), ypi2(2, -7);
    INTERPT(std::vector<float>{3, 2, 1}, y, d2, std::vector<float>{0.5f, 2.0f}, yi2, ypi2, ier);
    EXPECT_EQ(ier, 1);
    EXPECT_EQ(d2, (std::vector<float>(3, -7)));
    EXPECT_EQ(yi2, (std::vector<float>(2, -7)));

    // Two points: the straight line, held at the ends.
    std::vector<float> d1(2), yi1(1), ypi1(1);
    INTERPT(std::vector<float>{0, 2}, std::vector<float>{1, 5}, d1, std::vector<float>{4}, yi1, ypi1,
            ier);
    EXPECT_EQ(ier, -1);
    EXPECT_FLOAT_EQ(yi1[0], 5.0f);
    EXPECT_FLOAT_EQ(ypi1[0], 2.0f);
    EXPECT_EQ(d1, (std::vector<float>{2, 2}));
}

TEST(INTERPT, MoreThanThreeHundredPointsGoLinear) {
    for (const int n : {300, 301}) {
        SCOPED_TRACE(n);
        std::vector<float> x(static_cast<std::size_t>(n)), y(x.size()), d(x.size());
        for (std::size_t i = 0; i < x.size(); ++i) {
            x[i] = static_cast<float>(i);
            y[i] = static_cast<float>(i * i % 7);
        }
        int ier = 9;
        INTERPT(x, y, d, std::span<const float>{}, std::span<float>{}, std::span<float>{}, ier);
        EXPECT_EQ(ier, n > 300 ? -2 : 0);
        if (n > 300) {
            EXPECT_FLOAT_EQ(d[0], y[1] - y[0]);
            EXPECT_FLOAT_EQ(d[5], (y[6] - y[4]) / 2.0f);
            EXPECT_FLOAT_EQ(d[300], y[300] - y[299]);
        }
    }
}

// ---------------------------------------------------------------------------------------
TEST(GAMMAF, AgainstMathGamma) {
    const RefTable ref("gamma_refs.tsv");
    for (std::size_t r = 0; r < ref.size(); ++r) {
        SCOPED_TRACE("x " + ref.text(r, "x"));
        const double want = ref.num(r, "gamma");
        // The table is 0.1 apart and its end slopes come from three-point quadratics, which
        // miss the steep start of Gamma (slope -99 at 0.1, -66 by the quadratic): a few per
        // cent below 0.3, 1e-4 of the value from there on (2e-4 near 10, where it grows fast).
        const double x = ref.num(r, "x");
        const double rel = x < 0.3 ? 6e-2 : (x < 7.0 ? 1e-4 : 2e-4);
        EXPECT_NEAR(GAMMAF(static_cast<float>(ref.num(r, "x"))), want, rel * want);
    }
}

TEST(GAMMAF, HeldAtTheEndsOfTheTable) {
    EXPECT_FLOAT_EQ(GAMMAF(1.0f), 1.0f);
    EXPECT_NEAR(GAMMAF(5.0f), 24.0f, 1e-4f);
    EXPECT_FLOAT_EQ(GAMMAF(0.05f), 9.513508f);
    EXPECT_FLOAT_EQ(GAMMAF(12.0f), 362880.0f);
}

TEST(CHISQPDF, AgainstScipy) {
    const RefTable ref("chisq_refs.tsv");
    for (std::size_t r = 0; r < ref.size(); ++r) {
        SCOPED_TRACE("x " + ref.text(r, "x") + " n " + ref.text(r, "n"));
        const double want = ref.num(r, "pdf");
        EXPECT_NEAR(CHISQPDF(static_cast<float>(ref.num(r, "x")), static_cast<int>(ref.num(r, "n"))),
                    want, 2e-6 * want + 1e-30);
    }
    EXPECT_FLOAT_EQ(CHISQPDF(2.0f, 2), 0.18393972f);  // e^-1 / 2 by hand
}

TEST(CHISQPDFStop, DegreesOutsideOneToFortyEndTheRun) {
    {
        const zeview::testing::StopResult r = zeview::testing::run_to_stop([&] { CHISQPDF(1.0f, 41); });
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, " Logic Error - Gamma function out of range\n");
    }
    {
        const zeview::testing::StopResult r = zeview::testing::run_to_stop([&] { CHISQPDF(1.0f, 0); });
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, " Logic Error - Gamma function out of range\n");
    }
}

}  // namespace
}  // namespace zeview::core
