// Section hydrodynamics: the splines against scipy (tests/data/hull/section_splines_ref.py
// with its committed output), the Cauchy node coefficient against numerical quadrature,
// the three-point derivatives, the layouts of the two systems, and the added masses of
// the half-immersed semicircle and of submerged circles against their analytic values.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/vecmat.hpp"
#include "hull/section_hydro.hpp"

namespace zeview::hull {
namespace {

constexpr double kPi = std::numbers::pi;

std::vector<float> floats(const std::string& line) {
    std::istringstream in(line);
    std::vector<float> v;
    double d = 0.0;
    while (in >> d) v.push_back(static_cast<float>(d));
    return v;
}

// The reference file holds the word knots and the count n, then n pairs (x, y), then for each end
// condition a line with its name and two end slopes, followed by three lines: the expected second
// derivatives, the points to evaluate at and the expected values there.
TEST(SPLINE, NaturalAndClampedEqualScipy) {
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/hull/section_splines_ref.txt");
    std::string word, line;
    int n = 0;
    in >> word >> n;
    ASSERT_EQ(word, "knots");
    std::vector<float> x, y;
    for (int k = 0; k < n; ++k) {
        double a = 0.0, b = 0.0;
        in >> a >> b;
        x.push_back(static_cast<float>(a));
        y.push_back(static_cast<float>(b));
    }
    for (const char* name : {"natural", "clamped"}) {
        SCOPED_TRACE(name);
        double yp1 = 0.0, ypn = 0.0;
        in >> word >> yp1 >> ypn;
        ASSERT_EQ(word, name);
        // The first getline only consumes the rest of the header line after the end slopes; the
        // second one reads the second-derivative line.
        std::getline(in, line);
        std::getline(in, line);
        const std::vector<float> want_y2 = floats(line);
        std::getline(in, line);
        const std::vector<float> at = floats(line);
        std::getline(in, line);
        const std::vector<float> want = floats(line);
        // Filled with -7 so that any entry SPLINE leaves unwritten fails the comparison instead of
        // matching by chance.
        std::vector<float> y2(x.size(), -7.0F);
        ASSERT_EQ(SPLINE(x, y, n, static_cast<float>(yp1), static_cast<float>(ypn), y2), 0);
        // The tolerance is relative with an absolute floor of 2e-5, so second derivatives near
        // zero are not held to an unreachable relative accuracy.
        for (int k = 0; k < n; ++k) EXPECT_NEAR(y2[k], want_y2[k], 2e-5 * (1.0 + std::fabs(want_y2[k]))) << k;
        for (std::size_t k = 0; k < at.size(); ++k) {
            float v = 0.0F;
            SPLINT(x, y, y2, n, at[k], v);
            EXPECT_NEAR(v, want[k], 2e-6 * (1.0 + std::fabs(want[k]))) << "x = " << at[k];
        }
    }
}

// With natural ends both second derivatives of a two-knot spline are zero, so the interpolant is
// the line through (1, 2) and (3, 6): at 2.5 it gives 2 + 2 * 1.5 = 5. The 5.0F fill shows the
// zeros are written, not left over.
TEST(SPLINE, TwoPointsAreAStraightLineAndNodesAreHit) {
    const std::vector<float> x{1, 3}, y{2, 6};
    std::vector<float> y2(2, 5.0F);
    SPLINE(x, y, 2, NATURAL_END, NATURAL_END, y2);
    EXPECT_EQ(y2, (std::vector<float>{0, 0}));
    float v = 0.0F;
    SPLINT(x, y, y2, 2, 2.5F, v);
    EXPECT_FLOAT_EQ(v, 5.0F);
    // Natural ends pin the first and last second derivatives to exactly 0 for any number of knots,
    // and evaluating at the knot x = 2 must return its y of 3 bit for bit.
    const std::vector<float> xs{0, 1, 2, 4}, ys{1, -1, 3, 0};
    std::vector<float> s2(4);
    SPLINE(xs, ys, 4, NATURAL_END, NATURAL_END, s2);
    EXPECT_EQ(s2.front(), 0.0F);
    EXPECT_EQ(s2.back(), 0.0F);
    SPLINT(xs, ys, s2, 4, 2.0F, v);
    EXPECT_EQ(v, 3.0F);
}

// Knots 1 and 1 make the second interval zero wide. At 0.5 the first interval [0, 1] with zero
// second derivatives gives the straight-line value 0.5; at x = 1, on the repeated knot, the call
// prints the message and throws core::RunStop.
TEST(SPLINT, ZeroWidthIntervalEndsTheRun) {
    const std::vector<float> x{0, 1, 1}, y{0, 1, 2}, y2{0, 0, 0};
    float v = -1.0F;
    SPLINT(x, y, y2, 3, 0.5F, v);  // inside the first interval: no stop
    EXPECT_FLOAT_EQ(v, 0.5F);
    core::UnitCapture out(6);
    EXPECT_THROW(SPLINT(x, y, y2, 3, 1.0F, v), core::RunStop);
    EXPECT_EQ(out.text(), " LOGIC error in SPLINT: Bad XA input.\n");
}

// Four uneven knots from 0 to 4 resampled at 101 points give a step of 4 / 100 = 0.04, so t = 1
// falls at k = 25 and must return the knot value 1. RESPLINE returns 0 when it accepts the input.
TEST(RESPLINE, EqualStepsAndExactEnds) {
    const std::vector<float> s{0, 1, 2.5F, 4}, y{3, 1, 2, -1};
    std::vector<float> t(101), v(101);
    ASSERT_EQ(RESPLINE(s, y, 4, NATURAL_END, NATURAL_END, t, v, 101), 0);
    // Interior samples are only near k * 0.04 in float arithmetic, while both end samples must
    // equal the first and last knots and values exactly.
    for (int k = 1; k <= 99; ++k) EXPECT_FLOAT_EQ(t[k], static_cast<float>(k) * 0.04F) << k;
    EXPECT_EQ(t[100], 4.0F);
    EXPECT_EQ(v[100], -1.0F);
    EXPECT_EQ(v[0], 3.0F);
    EXPECT_FLOAT_EQ(v[25], 1.0F);  // t = 1 is a knot
    std::vector<float> t2(2), v2(2);
    // With two samples only the two ends remain.
    RESPLINE(s, y, 4, NATURAL_END, NATURAL_END, t2, v2, 2);
    EXPECT_EQ(t2, (std::vector<float>{0, 4}));
    EXPECT_EQ(v2, (std::vector<float>{3, -1}));
    std::vector<float> t1(1), v1(1);
    // With a single sample it is the last knot and its value, not the first.
    RESPLINE(s, y, 4, NATURAL_END, NATURAL_END, t1, v1, 1);
    EXPECT_EQ(t1[0], 4.0F);
    EXPECT_EQ(v1[0], -1.0F);
}

// A repeated abscissa makes RESPLINE return 1 with the message and leave both outputs at their
// 9.0F fill.
TEST(RESPLINE, RepeatedPointOrTooManyPointsRefusedWithMessage) {
    const std::vector<float> s{0, 1, 1, 2}, y{0, 1, 1, 0};
    std::vector<float> t(5, 9.0F), v(5, 9.0F);
    core::UnitCapture out(6);
    EXPECT_EQ(RESPLINE(s, y, 4, NATURAL_END, NATURAL_END, t, v, 5), 1);
    EXPECT_EQ(out.text(), " ERR??? - Spline abscissas do not increase strictly\n");
    EXPECT_EQ(t, std::vector<float>(5, 9.0F));
    // Clears the capture so the next comparison sees only the SPLINE message.
    out.clear();
    std::vector<float> big(MAXSPLINE + 1);
    // The knots are 0, 1, 2, ... so they increase strictly and only their count can cause the
    // refusal; the message gives 1000 as the limit and exactly MAXSPLINE points are accepted.
    for (std::size_t k = 0; k < big.size(); ++k) big[k] = static_cast<float>(k);
    std::vector<float> y2(big.size());
    EXPECT_EQ(SPLINE(big, big, MAXSPLINE + 1, NATURAL_END, NATURAL_END, y2), 1);
    EXPECT_EQ(out.text(), " ERR??? - Spline of       1001 points; at most 1000\n");
    EXPECT_EQ(SPLINE(big, big, MAXSPLINE, NATURAL_END, NATURAL_END, y2), 0);
}

// The integral of the hat function of node j over (zeta - zeta_i) along its two segments,
// by 400-point Gauss-Legendre rules per segment in double precision (after the constant
// terms +1 and -1 of the two segments, which cancel).
std::complex<double> hat_integral(std::complex<double> zi, std::complex<double> zm, std::complex<double> zj,
                                  std::complex<double> zp) {
    // Gauss-Legendre nodes by Newton on P_n.
    constexpr int n = 400;
    // Static, so the 400 nodes and weights, which do not depend on the points, are computed on the
    // first call and reused by every later case.
    static std::vector<double> xs, ws;
    if (xs.empty()) {
        for (int k = 1; k <= n; ++k) {
            // Newton's method from the usual cosine estimate of the k-th root of P_n, with at most
            // 100 steps, stopping once a step falls below 1e-15.
            double x = std::cos(kPi * (k - 0.25) / (n + 0.5)), dp = 0.0;
            for (int it = 0; it < 100; ++it) {
                double p0 = 1.0, p1 = x;
                // Three-term recurrence: after the loop p1 holds P_n(x) and p0 holds P_{n-1}(x).
                for (int m = 2; m <= n; ++m) {
                    const double p2 = ((2.0 * m - 1.0) * x * p1 - (m - 1.0) * p0) / m;
                    p0 = p1;
                    p1 = p2;
                }
                // P_n'(x) = n (x P_n - P_{n-1}) / (x^2 - 1); dp from the last iteration is kept
                // for the weight below.
                dp = n * (x * p1 - p0) / (x * x - 1.0);
                const double dx = p1 / dp;
                x -= dx;
                if (std::fabs(dx) < 1e-15) break;
            }
            xs.push_back(x);
            // Gauss-Legendre weight 2 / ((1 - x^2) P_n'(x)^2).
            ws.push_back(2.0 / ((1.0 - x * x) * dp * dp));
        }
    }
    std::complex<double> sum = 0.0;
    for (int k = 0; k < n; ++k) {
        // Maps the node from [-1, 1] to t in [0, 1]; halving the weight is the Jacobian of that
        // map.
        const double t = 0.5 * (xs[k] + 1.0), w = 0.5 * ws[k];
        // On the first segment the hat rises as t from zm to zj, on the second it falls as 1 - t
        // from zj to zp; the factors zj - zm and zp - zj are dzeta/dt. The Gauss nodes never reach
        // t = 0 or 1.
        const std::complex<double> a = zm + t * (zj - zm), b = zj + t * (zp - zj);
        sum += w * (t / (a - zi)) * (zj - zm) + w * ((1.0 - t) / (b - zi)) * (zp - zj);
    }
    return sum;
}

// Node 3 with neighbours 2 and 4 is evaluated at collocation index 1, which is none of them; each
// tolerance is relative to the quadrature value.
TEST(CauchyNodeCoef, EqualsQuadratureNearAndFar) {
    const Cplx zm{-0.4F, -0.1F}, zj{0.1F, -0.3F}, zp{0.5F, 0.2F};
    struct Case {
        const char* what;
        Cplx zi;
        double tol;
    };
    const Case cases[] = {
        {"near, beside the node", {0.0F, 0.2F}, 2e-5},
        {"near, across the segments", {0.3F, -0.6F}, 2e-5},
        {"near, close to the segment", {-0.1F, -0.15F}, 5e-5},
        {"near, at 20 segment lengths", {8.0F, -5.0F}, 5e-5},  // the logarithms cancel in single precision
        {"far, at 40 segment lengths", {15.0F, -12.0F}, 2e-4},
        {"far, at 300 segment lengths", {-150.0F, 90.0F}, 2e-5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cplx C;
        CauchyNodeCoef(1, 2, 3, 4, c.zi, zm, zj, zp, C);
        const auto want = hat_integral({c.zi.real(), c.zi.imag()}, {zm.real(), zm.imag()}, {zj.real(), zj.imag()},
                                       {zp.real(), zp.imag()});
        EXPECT_LE(std::abs(std::complex<double>(C.real(), C.imag()) - want), c.tol * std::abs(want))
            << C << " against " << want;
    }
    // The neighbours as collocation nodes: the segment that ends there integrates to its
    // constant alone.
    for (const int i : {2, 4}) {
        SCOPED_TRACE(i);
        // The collocation point is the neighbour point itself, passed with its own index i.
        const Cplx zi = i == 2 ? zm : zp;
        Cplx C;
        CauchyNodeCoef(i, 2, 3, 4, zi, zm, zj, zp, C);
        const auto want = hat_integral({zi.real(), zi.imag()}, {zm.real(), zm.imag()}, {zj.real(), zj.imag()},
                                       {zp.real(), zp.imag()});
        EXPECT_LE(std::abs(std::complex<double>(C.real(), C.imag()) - want), 1e-4 * std::abs(want));
    }
}

TEST(CauchyNodeCoef, AngleAtTheNodeAndTheFarFieldSwitch) {
    Cplx C;
    // Straight line: i pi, also with a negative zero in the quotient.
    CauchyNodeCoef(3, 2, 3, 4, {0, 0}, {-1, 0}, {0, 0}, {1, 0}, C);
    // At the node itself (i = j = 3) the imaginary part is the angle at the node, pi on a straight
    // line, and the real part is 0 when zm and zp are equally far from it.
    EXPECT_FLOAT_EQ(C.imag(), static_cast<float>(kPi));
    EXPECT_FLOAT_EQ(C.real(), 0.0F);
    // With zp twice as far from the node as zm the real part is log 2; the -0.0F imaginary parts
    // must not turn the angle into -pi.
    CauchyNodeCoef(3, 2, 3, 4, {0, 0}, {-1, -0.0F}, {0, 0}, {2, -0.0F}, C);
    EXPECT_FLOAT_EQ(C.imag(), static_cast<float>(kPi));
    EXPECT_FLOAT_EQ(C.real(), std::log(2.0F));
    // Right-angle corners turning either way.
    CauchyNodeCoef(3, 2, 3, 4, {0, 0}, {-1, 0}, {0, 0}, {0, -1}, C);
    // A corner to (0, -1) gives pi / 2 and one to (0, 1) gives 3 pi / 2, so the angle is not
    // folded into (-pi, pi].
    EXPECT_FLOAT_EQ(C.imag(), static_cast<float>(kPi / 2));
    CauchyNodeCoef(3, 2, 3, 4, {0, 0}, {-1, 0}, {0, 0}, {0, 1}, C);
    EXPECT_FLOAT_EQ(C.imag(), static_cast<float>(3 * kPi / 2));
    // 30 away in the 1-norm against 25 segment lengths: the far field, -1/30 exactly.
    CauchyNodeCoef(1, 2, 3, 4, {30, 0}, {-1, 0}, {0, 0}, {1, 0}, C);
    // The hat integrates dzeta to (zp - zm) / 2 = 1 here, so the leading far term 1 / (zj - zi) is
    // -1 / 30 with no imaginary part.
    EXPECT_FLOAT_EQ(C.real(), -1.0F / 30.0F);
    EXPECT_FLOAT_EQ(C.imag(), 0.0F);
    Cplx near;
    CauchyNodeCoef(1, 2, 3, 4, {24.9F, 0}, {-1, 0}, {0, 0}, {1, 0}, near);
    // Just inside the switch the near formula gives -1 / 24.9 to 0.1 %, so the two sides of the
    // switch agree.
    EXPECT_NEAR(near.real(), -1.0 / 24.9, 1e-3 / 24.9);
}

TEST(ComplexDeriv3, UniformFlowsAndTheQuadratic) {
    const Cplx z1{0.2F, -0.1F}, z2{1.1F, 0.4F}, z3{1.7F, -0.6F};
    float u = 0.0F, v = 0.0F;
    // Multiplying the values by -i turns w = zeta into w = -i zeta, whose derivative u - i v = -i
    // gives u = 0 and v = 1.
    const Cplx mi{0.0F, -1.0F};
    for (const bool end : {false, true}) {
        SCOPED_TRACE(end ? "End" : "Mid");
        auto d = [&](Cplx w1, Cplx w2, Cplx w3, Cplx a, Cplx b, Cplx c) {
            if (end) {
                ComplexDeriv3End(w1, w2, w3, a, b, c, u, v);
            } else {
                ComplexDeriv3Mid(w1, w2, w3, a, b, c, u, v);
            }
        };
        // Values equal to the points are w = zeta, with dw/dzeta = 1 = u - i v.
        d(z1, z2, z3, z1, z2, z3);
        EXPECT_NEAR(u, 1.0F, 1e-5);
        EXPECT_NEAR(v, 0.0F, 1e-5);
        d(mi * z1, mi * z2, mi * z3, z1, z2, z3);
        EXPECT_NEAR(u, 0.0F, 1e-5);
        EXPECT_NEAR(v, 1.0F, 1e-5);
        // A three-point rule is exact for a quadratic: w = zeta^2 at 0, 1, 2 has derivative 2
        // zeta, which is 2 at the middle point for Mid and 0 at the first point for End.
        d({0, 0}, {1, 0}, {4, 0}, {0, 0}, {1, 0}, {2, 0});  // w = zeta^2
        EXPECT_FLOAT_EQ(u, end ? 0.0F : 2.0F);
        EXPECT_FLOAT_EQ(v, 0.0F);
    }
}

// The surface-piercing layout of 301 nodes along a bent line, with free-surface values.
struct Layout {
    std::vector<float> y, z, V;
    // y steps by 0.1; z descends by 0.02 per node in runs of seven, restarting each run, and sits
    // 1 lower for k from 101 to 199; V = sin(0.3 k) only supplies distinct values.
    explicit Layout(int n) : y(n), z(n), V(n) {
        for (int k = 0; k < n; ++k) {
            y[k] = 0.1F * static_cast<float>(k);
            z[k] = -0.02F * static_cast<float>(k % 7) - (k > 100 && k < 200 ? 1.0F : 0.0F);
            V[k] = std::sin(0.3F * static_cast<float>(k));
        }
    }
};

TEST(BuildSectionSystem, RowsColumnsAndTheConstantsOfTheFreeSurface) {
    // The marks are shared state read by BuildSectionSystem, UnpackSectionSolution and
    // SectionBodyVelocities; here nodes 1 to 101 and 201 to 301 form the two free surfaces and 101
    // to 201 the body.
    section_node_marks() = {101, 201, 301};
    Layout L(301);
    std::vector<float> A(301 * 301, 7.0F), R(301, 7.0F);
    // 301 nodes give 299 unknowns: 99 stream-function values on each surface (nodes 2 to 100 and
    // 202 to 300), one constant potential per surface and 99 body potentials (nodes 102 to 200),
    // as the unpacking test lays out.
    EXPECT_EQ(BuildSectionSystem(301, L.y, L.z, L.V, A, R), 299);
    // Column-major with leading dimension 301: entry (row, col), both counted from 1, is A[(col -
    // 1) * 301 + row - 1].
    auto a = [&](int row, int col) { return A[static_cast<std::size_t>(col - 1) * 301 + row - 1]; };
    // Coefficient of node j, with its two neighbours, at the collocation point of node i.
    auto coef = [&](int i, int j) {
        Cplx c;
        CauchyNodeCoef(i, j - 1, j, j + 1, {L.y[i - 1], L.z[i - 1]}, {L.y[j - 2], L.z[j - 2]}, {L.y[j - 1], L.z[j - 1]},
                       {L.y[j], L.z[j]}, c);
        return c;
    };
    // Row 10 (node 11) is a free-surface row, Re; row 150 (node 151) a body row, -Im.
    float c_sum = 0.0F;
    // Column 100 carries the left surface's constant potential, so its coefficient is the sum of
    // Re C over the nodes j = 2 to 101 that share it.
    for (int j = 2; j <= 101; ++j) c_sum += coef(11, j).real();
    EXPECT_NEAR(a(10, 100), c_sum, 1e-5 * std::fabs(c_sum) + 1e-6);
    // Column 5 is psi at node 6 and column 150 is phi at node 151.
    EXPECT_FLOAT_EQ(a(10, 5), -coef(11, 6).imag());     // psi at node 6
    EXPECT_FLOAT_EQ(a(10, 150), coef(11, 151).real());  // phi at node 151
    // In the body row of node 151 the same unknowns take -Re C and -Im C.
    EXPECT_FLOAT_EQ(a(150, 5), -coef(151, 6).real());
    EXPECT_FLOAT_EQ(a(150, 150), -coef(151, 151).imag());
    // The waterline node 101 gives a body row: its right side holds Re C V.
    float rhs = 0.0F;
    // The waterline row's right side is Re C V summed over the body nodes 102 to 200, with the
    // waterline nodes 101 and 201 added next.
    for (int j = 102; j <= 200; ++j) rhs += coef(101, j).real() * L.V[j - 1];
    rhs += coef(101, 101).real() * L.V[100] + coef(101, 201).real() * L.V[200];
    EXPECT_NEAR(R[99], rhs, 1e-4);
    // Outside the 299 x 299 block nothing is written; V on the free surface is not read.
    EXPECT_EQ(a(300, 1), 7.0F);
    EXPECT_EQ(R[299], 7.0F);
    std::vector<float> A2(301 * 301), R2(301);
    // Overwriting V on nodes 1 to 100 must leave the first 299 right-hand entries unchanged.
    for (int k = 0; k < 100; ++k) L.V[k] = 99.0F;
    BuildSectionSystem(301, L.y, L.z, L.V, A2, R2);
    EXPECT_TRUE(std::equal(R2.begin(), R2.begin() + 299, R.begin()));
}

// 201 surface nodes from y = -10 to 10, a circle of radius 1 centred at depth 3 on nodes 202 to
// 302 whose first and last points are both (1, -3), with V = z there, and for the larger system
// 201 bottom nodes at z = -8 running back from y = 10 to -10.
TEST(BuildClosedSectionSystem, ClosureRowWithoutBottomAndNoneWithIt) {
    section_node_marks() = {201, 302, 302};
    std::vector<float> y(503), z(503), P(503, 0.0F), V(503);
    for (int k = 0; k < 201; ++k) y[k] = 0.1F * static_cast<float>(k - 100);
    for (int k = 0; k <= 100; ++k) {
        const double t = 2.0 * kPi * k / 100.0;
        y[201 + k] = static_cast<float>(std::cos(t));
        z[201 + k] = static_cast<float>(-3.0 + std::sin(t));
        V[201 + k] = z[201 + k];
    }
    for (int k = 302; k < 503; ++k) {
        y[k] = y[502 - k];
        z[k] = -8.0F;
    }
    std::vector<float> A(302 * 302), R(302);
    // Without the bottom, 302 nodes give 300 unknowns, and row 300 is a closure row: -1 in column
    // 200, +1 in column 300 and a zero right side.
    EXPECT_EQ(BuildClosedSectionSystem(302, y, z, P, V, A, R), 300);
    int nonzero = 0;
    // Counts the nonzero entries of row 300 (index 299) across all 300 columns.
    for (int col = 0; col < 300; ++col) nonzero += A[static_cast<std::size_t>(col) * 302 + 299] != 0.0F;
    EXPECT_EQ(nonzero, 2);
    EXPECT_EQ(A[199 * 302 + 299], -1.0F);
    EXPECT_EQ(A[299 * 302 + 299], 1.0F);
    EXPECT_EQ(R[299], 0.0F);
    std::vector<float> Ab(503 * 503), Rb(503);
    // With the bottom appended, 503 nodes give 498 unknowns, and row 498 must be an ordinary
    // collocation row with more than 100 nonzero entries.
    EXPECT_EQ(BuildClosedSectionSystem(503, y, z, P, V, Ab, Rb), 498);
    // The last row is the collocation row of bottom node 502: no closure there.
    int last_row = 0;
    for (int col = 0; col < 498; ++col) last_row += Ab[static_cast<std::size_t>(col) * 503 + 497] != 0.0F;
    EXPECT_GT(last_row, 100);
}

TEST(UnpackSectionSolution, NodeArraysFromTheSolution) {
    section_node_marks() = {101, 201, 301};
    // x[k] = k + 1 tags each unknown with its column number, so each node value shows which
    // unknown it came from; the -1 fill shows what is left alone.
    std::vector<float> x(299), phi(301, -1.0F), psi(301, -1.0F);
    for (int k = 0; k < 299; ++k) x[k] = static_cast<float>(k + 1);
    UnpackSectionSolution(x, phi, psi);
    // x[99] = 100 is the left surface's constant potential, copied to all its nodes 1 to 101.
    for (int j = 1; j <= 101; ++j) EXPECT_EQ(phi[j - 1], 100.0F) << j;
    // Body nodes 102 to 200 take x[100] to x[198], one per node.
    for (int j = 102; j <= 200; ++j) EXPECT_EQ(phi[j - 1], static_cast<float>(j - 1)) << j;
    // x[199] = 200 is the right surface's constant potential, copied to nodes 201 to 301.
    for (int j = 201; j <= 301; ++j) EXPECT_EQ(phi[j - 1], 200.0F) << j;
    for (int j = 2; j <= 100; ++j) EXPECT_EQ(psi[j - 1], static_cast<float>(j - 1)) << j;
    for (int j = 202; j <= 300; ++j) EXPECT_EQ(psi[j - 1], static_cast<float>(j - 1)) << j;
    // psi at the outer end nodes is 0 and 300, values no entry of x holds, and psi on the body
    // nodes, both waterline nodes included, stays at -1.
    EXPECT_EQ(psi[0], 0.0F);
    EXPECT_EQ(psi[300], 300.0F);
    for (int j = 101; j <= 201; ++j) EXPECT_EQ(psi[j - 1], -1.0F) << j;
}

TEST(UnpackSectionSolution, MarksThatDoNotFitAreRefused) {
    std::vector<float> x(299), phi(301), psi(301), A(301 * 301), R(301);
    section_node_marks() = {};
    // With no marks set, all three calls throw std::logic_error.
    EXPECT_THROW(UnpackSectionSolution(x, phi, psi), std::logic_error);
    EXPECT_THROW(SectionBodyVelocities(phi, phi, phi, psi, phi, psi), std::logic_error);
    section_node_marks() = {101, 201, 301};
    // 300 nodes are fewer than the third mark, 301, so the builder throws as well.
    EXPECT_THROW(BuildSectionSystem(300, phi, phi, psi, A, R), std::logic_error);  // fewer nodes than N3
}

TEST(SectionBodyVelocities, UniformFlowsAndTheSquare) {
    section_node_marks() = {101, 201, 301};
    std::vector<float> Y(301), Z(301), phi(301), psi(301), U(301, 9.0F), V(301, 9.0F);
    // t runs from 0 at k = 0 through pi at k = 100 to 2 pi at k = 200, so body nodes 101 to 201
    // lie on the lower half of the unit circle.
    for (int k = 0; k < 301; ++k) {
        const double t = kPi * (1.0 + (k - 100) / 100.0);
        Y[k] = static_cast<float>(std::cos(t));
        Z[k] = static_cast<float>(std::sin(t));
    }
    struct Case {
        const char* what;
        float u, v;
    };
    for (const Case& c : {Case{"w = zeta", 1, 0}, Case{"w = -i zeta", 0, 1}}) {
        SCOPED_TRACE(c.what);
        for (int k = 0; k < 301; ++k) {
            // w = zeta gives phi = y, psi = z; w = -i zeta = z - i y gives phi = z, psi = -y, a
            // unit flow along z.
            phi[k] = c.u == 1 ? Y[k] : Z[k];
            psi[k] = c.u == 1 ? Z[k] : -Y[k];
        }
        SectionBodyVelocities(Y, Z, phi, psi, U, V);
        for (int j = 101; j <= 201; ++j) {
            EXPECT_NEAR(U[j - 1], c.u, 2e-3) << j;
            EXPECT_NEAR(V[j - 1], c.v, 2e-3) << j;
        }
        // Only body nodes are written: nodes 100 and 202 keep the 9.0F fill.
        EXPECT_EQ(U[99], 9.0F);
        EXPECT_EQ(U[201], 9.0F);
    }
    // w = zeta^2 on equally spaced nodes of the real axis: exact at every body node.
    for (int k = 0; k < 301; ++k) {
        // Nodes 0.01 apart on the real axis with phi = y^2; a three-point rule is exact for a
        // quadratic, so U = 2 y up to rounding.
        Y[k] = 0.01F * static_cast<float>(k);
        Z[k] = 0.0F;
        phi[k] = Y[k] * Y[k];
        psi[k] = 0.0F;
    }
    SectionBodyVelocities(Y, Z, phi, psi, U, V);
    for (int j = 101; j <= 201; ++j) EXPECT_NEAR(U[j - 1], 2.0F * Y[j - 1], 1e-3) << j;
}

// The semicircle of radius 1 from (-1, 0) down through (0, -1) to (1, 0).
void semicircle(int n, std::vector<float>& y, std::vector<float>& z) {
    y.assign(n, 0.0F);
    z.assign(n, 0.0F);
    for (int k = 0; k < n; ++k) {
        const double t = kPi + kPi * k / (n - 1);
        y[k] = static_cast<float>(std::cos(t));
        // sin(pi) and sin(2 pi) in double are tiny but not zero, so both ends are set to z = 0
        // exactly to lie on the waterline.
        z[k] = k == 0 || k == n - 1 ? 0.0F : static_cast<float>(std::sin(t));
    }
}

TEST(SectionAddedMass, HalfImmersedSemicircleAgainstAnalyticValues) {
    std::vector<float> y, z;
    semicircle(101, y, z);
    float sway = 0.0F, heave = 0.0F, roll = 0.0F;
    core::UnitCapture out(6);
    ASSERT_EQ(SectionAddedMass(101, y, z, 0.0F, 0.0F, 0.0F, sway, heave, roll), 0);
    // A contour starting at the left waterline point is taken as given, with no warning.
    EXPECT_EQ(out.text(), "");
    EXPECT_NEAR(heave, kPi / 2, 1e-3 * kPi / 2);
    // High-frequency sway: 2/pi. The velocity is log-singular at the waterline corners,
    // which the 101 body nodes resolve to about 1 %.
    EXPECT_NEAR(sway, 2.0 / kPi, 0.015 * 2.0 / kPi);
    EXPECT_NEAR(roll, 0.0F, 1e-4);
    // |h| = 0.01 is deep water; +3 and -3 the same bottom, which raises heave.
    float s2 = 0.0F, h2 = 0.0F, r2 = 0.0F;
    // h = 0.01 must give exactly the heave of h = 0; +3 and -3 must give identical sway and heave,
    // more than 5 % above the deep value.
    SectionAddedMass(101, y, z, 0.0F, 0.0F, 0.01F, s2, h2, r2);
    EXPECT_EQ(h2, heave);
    SectionAddedMass(101, y, z, 0.0F, 0.0F, 3.0F, s2, h2, r2);
    float s3 = 0.0F, h3 = 0.0F, r3 = 0.0F;
    SectionAddedMass(101, y, z, 0.0F, 0.0F, -3.0F, s3, h3, r3);
    EXPECT_EQ(h2, h3);
    EXPECT_EQ(s2, s3);
    EXPECT_GT(h2, heave * 1.05F);
    // Given from the right waterline point it is turned round, with a warning.
    std::reverse(y.begin(), y.end());
    std::reverse(z.begin(), z.end());
    // The reversed contour prints its warning and reproduces both values to 1e-5.
    SectionAddedMass(101, y, z, 0.0F, 0.0F, 0.0F, s3, h3, r3);
    EXPECT_EQ(out.text(), " WARNING - Section contour starts at the right waterline point: taken in reverse order\n");
    EXPECT_NEAR(h3, heave, 1e-5);
    EXPECT_NEAR(s3, sway, 1e-5);
}

// What the two free surfaces with constants of their own give: the sway flow keeps a
// potential jump across the body (a vortex far away) that the high-frequency limit does
// not have, so sway is far from 2/pi while heave, symmetric, is not hurt.
TEST(SectionAddedMass, SeparateSurfaceConstantsMissTheSwayValue) {
    std::vector<float> y, z;
    semicircle(101, y, z);
    section_node_marks() = {101, 201, 301};
    std::vector<float> s(101), Y(301), Z(301), phi(301), psi(301);
    // Cumulative chord length along the semicircle, the spline parameter for y and z.
    for (int k = 1; k < 101; ++k) s[k] = s[k - 1] + std::hypot(y[k] - y[k - 1], z[k] - z[k - 1]);
    std::vector<float> scratch(101);
    // Resamples y and z to 101 points evenly spaced in s, written straight into body nodes 101 to
    // 201 of Y and Z; scratch receives the sample parameters and is not read afterwards.
    RESPLINE(s, y, 101, NATURAL_END, NATURAL_END, scratch, std::span<float>(Y).subspan(100, 101), 101);
    RESPLINE(s, z, 101, NATURAL_END, NATURAL_END, scratch, std::span<float>(Z).subspan(100, 101), 101);
    // Surface nodes step outward from each waterline, 0.05 apart for the first 50, then growing by
    // a constant factor per step; Z stays 0 there from its initialisation.
    for (int k = 1; k <= 100; ++k) {
        const float d = k <= 50 ? 0.05F : 0.05F * std::exp(0.16118096F * static_cast<float>(k - 49));
        Y[100 - k] = Y[101 - k] - d;
        Y[200 + k] = Y[199 + k] + d;
    }
    float result[2] = {};
    for (int mode = 0; mode < 2; ++mode) {
        // Body psi is Z for sway and Y for heave. psi is passed as V to the builder and filled by
        // the unpack; the surface values from the first mode are not read by the second, as the
        // builder reads V only on the body.
        for (int k = 100; k <= 200; ++k) psi[k] = mode == 0 ? Z[k] : Y[k];
        std::vector<float> A(301 * 301), R(301);
        std::vector<int> piv(299);
        BuildSectionSystem(301, Y, Z, psi, A, R);
        // Factors and solves the 299 x 299 block stored with leading dimension 301; R then holds
        // the solution.
        ASSERT_EQ(core::LUFACT(301, 299, A, piv), 0);
        ASSERT_EQ(core::LUSOLV(301, 299, A, piv, R), 0);
        UnpackSectionSolution(R, phi, psi);
        // Added mass as minus the integral of phi dpsi over the body, by the trapezoid rule
        // between consecutive body nodes.
        for (int k = 101; k <= 200; ++k) result[mode] -= 0.5F * (phi[k] + phi[k - 1]) * (psi[k] - psi[k - 1]);
    }
    EXPECT_GT(std::fabs(result[0] - 2.0 / kPi), 0.1 * 2.0 / kPi) << "sway " << result[0];
    EXPECT_NEAR(result[1], kPi / 2, 2e-3 * kPi / 2);
}

// A circle of radius 1 centred at depth d, counter-clockwise (or clockwise) from (1, -d).
void circle(float d, bool clockwise, std::vector<float>& y, std::vector<float>& z) {
    y.clear();
    z.clear();
    // 161 points, with k = 160 at 2 pi, which in float lands back on (1, -d) and closes the
    // contour.
    for (int k = 0; k <= 160; ++k) {
        const double t = (clockwise ? -2.0 : 2.0) * kPi * k / 160.0;
        y.push_back(static_cast<float>(std::cos(t)));
        z.push_back(static_cast<float>(-d + std::sin(t)));
    }
}

TEST(SubmergedSectionAddedMass, CirclesTendToPiWithDepth) {
    std::vector<float> y, z;
    float sway = 0.0F, heave = 0.0F, roll = 0.0F;
    circle(5.0F, false, y, z);
    core::UnitCapture out(6);
    // The counter-clockwise contour is accepted with no warning.
    ASSERT_EQ(SubmergedSectionAddedMass(161, y, z, 0.0F, -5.0F, 0.0F, sway, heave, roll), 0);
    EXPECT_EQ(out.text(), "");
    // The image of the free surface (phi = 0) lowers pi R^2 by the factor 1 - R^2 / (2 d^2).
    const double at5 = kPi * (1.0 - 1.0 / 50.0);
    EXPECT_NEAR(sway, at5, 3e-3 * at5);
    EXPECT_NEAR(heave, at5, 3e-3 * at5);
    EXPECT_NEAR(roll, 0.0F, 1e-4);  // psi is constant on the circle for roll about its centre
    float deep = 0.0F;
    // Heave must grow with each greater depth and reach pi within 0.3 % at depth 100.
    for (const float d : {2.0F, 5.0F, 20.0F, 100.0F}) {
        SCOPED_TRACE(d);
        circle(d, false, y, z);
        SubmergedSectionAddedMass(161, y, z, 0.0F, -d, 0.0F, sway, heave, roll);
        EXPECT_GT(heave, deep);
        deep = heave;
    }
    EXPECT_NEAR(deep, kPi, 3e-3 * kPi);
    // Clockwise: turned round with a warning, the same values.
    circle(5.0F, true, y, z);
    out.clear();
    float s2 = 0.0F, h2 = 0.0F, r2 = 0.0F;
    SubmergedSectionAddedMass(161, y, z, 0.0F, -5.0F, 0.0F, s2, h2, r2);
    EXPECT_EQ(out.text(), " WARNING - Section contour is clockwise: taken in reverse order\n");
    EXPECT_NEAR(h2, at5, 3e-3 * at5);
    EXPECT_NEAR(s2, at5, 3e-3 * at5);
}

TEST(SubmergedSectionAddedMass, ClosesTheContourAndTakesTheBottom) {
    std::vector<float> y, z;
    circle(5.0F, false, y, z);
    y.back() += 0.02F;
    z.back() -= 0.04F;
    float sway = 0.0F, heave = 0.0F, roll = 0.0F;
    SubmergedSectionAddedMass(161, y, z, 0.0F, -5.0F, 0.0F, sway, heave, roll);
    // Both end points are replaced by their midpoint, (1 + 1.02) / 2 = 1.01 and (-5 - 5.04) / 2 =
    // -5.02, written back into the caller's vectors.
    EXPECT_FLOAT_EQ(y.front(), 1.01F);
    EXPECT_EQ(y.front(), y.back());
    EXPECT_FLOAT_EQ(z.front(), -5.02F);
    EXPECT_EQ(z.front(), z.back());
    circle(5.0F, false, y, z);
    float s8 = 0.0F, h8 = 0.0F, r8 = 0.0F;
    // A bottom at -8, 2 below the circle's lowest point at -6, against h = 0.01, which counts as
    // deep water.
    SubmergedSectionAddedMass(161, y, z, 0.0F, -5.0F, -8.0F, s8, h8, r8);
    float sd = 0.0F, hd = 0.0F, rd = 0.0F;
    SubmergedSectionAddedMass(161, y, z, 0.0F, -5.0F, 0.01F, sd, hd, rd);
    EXPECT_GT(h8, hd);  // a bottom near the body raises the heave added mass
}

TEST(SectionAddedMass, ContoursOfTooFewOrTooManyPointsRefused) {
    std::vector<float> y(MAXSPLINE + 1), z(MAXSPLINE + 1);
    float s = 1.0F, h = 1.0F, r = 1.0F;
    core::UnitCapture out(6);
    // One point and MAXSPLINE + 1 points are both refused with return 1 and a message, and the
    // three results are reset to 0 from their 1.0F start.
    EXPECT_EQ(SectionAddedMass(1, y, z, 0.0F, 0.0F, 0.0F, s, h, r), 1);
    EXPECT_EQ(SubmergedSectionAddedMass(MAXSPLINE + 1, y, z, 0.0F, 0.0F, 0.0F, s, h, r), 1);
    EXPECT_EQ(out.text(),
              " ERR??? - Section contour of          1 points; 2 to 1000 allowed\n"
              " ERR??? - Section contour of       1001 points; 2 to 1000 allowed\n");
    EXPECT_EQ(s, 0.0F);
    EXPECT_EQ(h, 0.0F);
    EXPECT_EQ(r, 0.0F);
}

}  // namespace
}  // namespace zeview::hull
