// Cubic splines, scattered-point and cell interpolation, Gauss quadrature and bracketed roots.
// Spline, integral and root references: tools/gen_interp_quad_refs.py (scipy); the other
// expected values are worked by hand in the comments.
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fio.hpp"
#include "core/interp_quad.hpp"
#include "core/ref_table.hpp"

namespace core = zeview::core;
using V = std::vector<float>;

using zeview::test::to_float;

namespace {

struct Spline {
    int n;
    V x, a, b, c, d;
    Spline(V xs, V ys) : n(static_cast<int>(xs.size())), x(std::move(xs)), a(std::move(ys)), b(n), c(n), d(n) {
        core::SPLCOEF(n, x, a, b, c, d);
    }
    float val(float u) const { return core::SPLVAL(n, u, x, a, b, c, d); }
    float der1(float u) const { return core::SPLDER1(n, u, x, a, b, c, d); }
    float der2(float u) const { return core::SPLDER2(n, u, x, a, b, c, d); }
};

}  // namespace

// --- splines ----------------------------------------------------------------------------------

TEST(Splines, MatchScipyWithEndThirdDerivatives) {
    zeview::test::RefTable t("spline_refs.tsv");
    ASSERT_GE(t.size(), 6u);
    for (std::size_t r = 0; r < t.size(); ++r) {
        const Spline s(to_float(t.nums(r, "x")), to_float(t.nums(r, "y")));
        const auto u = t.nums(r, "u");
        const auto val = t.nums(r, "val"), d1 = t.nums(r, "der1"), d2 = t.nums(r, "der2");
        for (std::size_t k = 0; k < u.size(); ++k) {
            const float uk = static_cast<float>(u[k]);
            EXPECT_NEAR(s.val(uk), val[k], 2e-5 * (1 + std::abs(val[k]))) << t.text(r, "name") << " u=" << uk;
            EXPECT_NEAR(s.der1(uk), d1[k], 2e-4 * (1 + std::abs(d1[k]))) << t.text(r, "name") << " u=" << uk;
            EXPECT_NEAR(s.der2(uk), d2[k], 1e-3 * (1 + std::abs(d2[k]))) << t.text(r, "name") << " u=" << uk;
        }
    }
}

TEST(Splines, OneAndTwoKnots) {
    const Spline one({2.0f}, {5.0f});
    EXPECT_EQ(one.b[0], 0.0f);
    EXPECT_EQ(one.c[0], 0.0f);
    EXPECT_EQ(one.d[0], 0.0f);
    EXPECT_EQ(one.val(7.0f), 5.0f);
    // Two knots: the line through them, inside and beyond.
    const Spline two({1.0f, 3.0f}, {1.0f, 5.0f});
    EXPECT_EQ(two.b, (V{2.0f, 2.0f}));
    EXPECT_FLOAT_EQ(two.val(2.0f), 3.0f);
    EXPECT_FLOAT_EQ(two.val(4.0f), 7.0f);
    EXPECT_FLOAT_EQ(two.val(0.0f), -1.0f);
    EXPECT_EQ(two.der2(2.0f), 0.0f);
}

TEST(Splines, KnotValuesAndRefusedKnots) {
    const Spline s({0.0f, 1.0f, 2.5f, 3.0f, 4.5f, 6.0f}, {1.0f, -2.0f, 0.5f, 3.0f, 2.0f, -1.0f});
    // At a knot the cubic of that knot has t = 0 (X(2) uses the first cubic at its end).
    for (int k = 0; k < s.n; ++k) {
        if (k == 1) {
            EXPECT_NEAR(s.val(s.x[k]), s.a[k], 1e-5f);
        } else {
            EXPECT_EQ(s.val(s.x[k]), s.a[k]) << k;
        }
    }
    V b(3), c(3), d(3);
    EXPECT_THROW(core::SPLCOEF(3, V{0.0f, 1.0f, 1.0f}, V{0.0f, 1.0f, 2.0f}, b, c, d), std::invalid_argument);
}

TEST(Splines, ZerosOfSine) {
    V x, y;
    for (int i = 0; i <= 12; ++i) {
        x.push_back(static_cast<float>(i));
        y.push_back(std::sin(0.6f * i));
    }
    const Spline s(x, y);
    int nz = -1;
    V xz(12), rz(12);
    core::SPLZERO(s.n, s.x, s.a, s.b, s.c, s.d, nz, xz, rz);
    ASSERT_EQ(nz, 2);  // not x = 0: the first interval has no sign change
    EXPECT_NEAR(xz[0], 5.23609f, 2e-5f);
    EXPECT_NEAR(xz[1], 10.47242f, 2e-5f);
    EXPECT_NEAR(rz[0], 0.0f, 1e-5f);
    EXPECT_NEAR(rz[1], 0.0f, 1e-5f);
}

TEST(Splines, ZeroOfAFlatIntervalIsTheMidpoint) {
    // Interval 1: ends 1 and -1 but B = C = D = 0 there, so no candidate.
    const V x{0.0f, 2.0f}, a{1.0f, -1.0f}, b{0.0f, 0.0f}, c{0.0f, 0.0f}, d{0.0f, 0.0f};
    int nz = 0;
    V xz(1), rz(1);
    core::SPLZERO(2, x, a, b, c, d, nz, xz, rz);
    ASSERT_EQ(nz, 1);
    EXPECT_EQ(xz[0], 1.0f);
    EXPECT_EQ(rz[0], 1.0f);
}

TEST(Splines, ExtremesOfParabolas) {
    // (x - x0)^2 at 0..4: the end conditions reproduce a parabola.
    struct Case {
        float x0;
        V want;
    };
    const std::vector<Case> cases{{1.5f, {1.5f}}, {2.5f, {2.5f}}, {2.0f, {2.0f, 2.0f}}, {0.5f, {}}, {3.5f, {}}};
    for (const auto& cs : cases) {
        V x, y;
        for (int i = 0; i <= 4; ++i) {
            x.push_back(static_cast<float>(i));
            y.push_back((i - cs.x0) * (i - cs.x0));
        }
        const Spline s(x, y);
        int ne = -1;
        V xe(4), ye(4), se(4);
        core::UnitCapture cap(6);
        core::SPLEXT(s.n, s.x, s.a, s.b, s.c, s.d, ne, xe, ye, se);
        EXPECT_EQ(cap.text(), "");
        ASSERT_EQ(ne, static_cast<int>(cs.want.size())) << cs.x0;
        for (int k = 0; k < ne; ++k) {
            EXPECT_NEAR(xe[k], cs.want[k], 1e-5f) << cs.x0;
            EXPECT_NEAR(ye[k], 0.0f, 1e-5f) << cs.x0;
            EXPECT_NEAR(se[k], 0.0f, 1e-5f) << cs.x0;
        }
    }
}

TEST(Splines, ExtremeFallbacks) {
    const V x{0.0f, 1.0f, 2.0f, 3.0f}, a{0.0f, 0.0f, 0.0f, 0.0f};
    int ne = 0;
    V xe(2), ye(2), se(2);
    core::UnitCapture cap(6);
    // Both roots of 0.2 - 2t + 3.6t^2 lie in [0, 1]: the linear fallback 1 - 0.2/(2 (-1)) = 1.1.
    core::SPLEXT(4, x, a, V{0.0f, 0.2f, -0.5f, 0.0f}, V{0.0f, -1.0f, 0.0f, 0.0f}, V{0.0f, 1.2f, 0.0f, 0.0f}, ne,
                 xe, ye, se);
    ASSERT_EQ(ne, 1);
    EXPECT_FLOAT_EQ(xe[0], 1.1f);
    EXPECT_EQ(cap.text(), "");
    // The linear fallback 1 - 0.2/(2 * 0.5) = 0.8 lies outside [1, 2]: message and midpoint.
    core::SPLEXT(4, x, a, V{0.0f, 0.2f, -0.5f, 0.0f}, V{0.0f, 0.5f, 0.0f, 0.0f}, V{0.0f, 0.0f, 0.0f, 0.0f}, ne,
                 xe, ye, se);
    ASSERT_EQ(ne, 1);
    EXPECT_EQ(xe[0], 1.5f);
    EXPECT_EQ(cap.text(), " Linear solution not in range\n");
}

// --- scattered points and cells ---------------------------------------------------------------

namespace {
// (0,0), (1,0), (0,1), (1,1), (3,3); values 10..14, gradients (1, 2), fourth value 0.
const V kP{0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 3, 3, 0};
const V kF{10, 1, 2, 0, 11, 1, 2, 0, 12, 1, 2, 0, 13, 1, 2, 0, 14, 1, 2, 0};
}  // namespace

TEST(Scattered, WorkedExamples) {
    V r(4, -1.0f);
    // Four equidistant neighbours: the plain mean of 10..13.
    core::IDWVEC(5, kP, kF, 4, V{0.5f, 0.5f}, r);
    EXPECT_FLOAT_EQ(r[0], 11.5f);
    EXPECT_FLOAT_EQ(r[1], 1.0f);
    // (0.3, 0.2), K = 3: each point carries its value with gradient (1, 2) to Q:
    // 10.7, 11 - 0.7 + 0.4 = 10.7, 12 + 0.3 - 1.6 = 10.7.
    float g = 0.0f;
    core::IDWGRAD(5, kP, kF, 3, V{0.3f, 0.2f}, g);
    EXPECT_NEAR(g, 10.7f, 1e-5f);
    // More neighbours than points: zeros.
    core::IDWVEC(5, kP, kF, 6, V{0.5f, 0.5f}, r);
    EXPECT_EQ(r, (V{0, 0, 0, 0}));
    g = 5.0f;
    core::IDWGRAD(5, kP, kF, 6, V{0.3f, 0.2f}, g);
    EXPECT_EQ(g, 0.0f);
    // Inverse squares by hand: (0.6, 0.1) with K = 2 nearest (1,0) d^2 = 0.17, (0,0) d^2 = 0.37.
    core::IDWVEC(5, kP, kF, 2, V{0.6f, 0.1f}, r);
    const double w1 = 1 / 0.17, w2 = 1 / 0.37;
    EXPECT_NEAR(r[0], (11 * w1 + 10 * w2) / (w1 + w2), 1e-5);
}

TEST(Scattered, ExactHitsAndTies) {
    V r(4);
    for (int k = 1; k <= 4; ++k) {
        core::IDWVEC(5, kP, kF, k, V{1.0f, 1.0f}, r);
        EXPECT_EQ(r, (V{13, 1, 2, 0})) << k;
        float g = 0.0f;
        core::IDWGRAD(5, kP, kF, k, V{3.0f, 3.0000005f}, g);
        EXPECT_EQ(g, 14.0f) << k;
    }
    // Halfway between points 1 and 2 with K = 1: the earlier point.
    core::IDWVEC(5, kP, kF, 1, V{0.5f, 0.0f}, r);
    EXPECT_EQ(r[0], 10.0f);
    EXPECT_THROW(core::IDWVEC(5, kP, kF, 5, V{0.5f, 0.0f}, r), std::invalid_argument);
}

TEST(Scattered, MirroredPoints) {
    // Values in a row of a table with leading dimension 3: 1 at [0], 2 at [3].
    const V p{0, 1, 0, 5, 5, 0};
    const V f{1, 9, 9, 2, 9, 9};
    float r = 0.0f;
    // Distances 2 and sqrt(61): weights 1/4 and 1/61.
    core::IDWSYM(0, 2, p, f, 3, 2, V{0.0f, -1.0f}, r);
    EXPECT_NEAR(r, 1.061538f, 1e-6f);
    core::IDWSYM(1, 2, p, f, 3, 2, V{0.0f, -1.0f}, r);
    EXPECT_EQ(r, 1.0f);
}

TEST(Scattered, ThreeDimensions) {
    const V p{0, 0, 0, 0.1f, 0, 0, 0, 0, 0.3f};
    const V f{1, 10, 2, 20, 3, 30};
    V r{-7, -7};
    int ifar = -1;
    // Nearer than 0.2: (0.05, 0, 0.1), K = 2 takes the first two, d^2 = 0.0125 each.
    core::IDW3D(3, p, f, 2, 2, V{0.05f, 0.0f, 0.1f}, r, ifar);
    EXPECT_EQ(ifar, 0);
    EXPECT_NEAR(r[0], 1.5f, 1e-5f);
    EXPECT_NEAR(r[1], 15.0f, 1e-4f);
    // Exact hit on the third point.
    core::IDW3D(3, p, f, 3, 2, V{0.0f, 0.0f, 0.3f}, r, ifar);
    EXPECT_EQ(ifar, 0);
    EXPECT_EQ(r, (V{3, 30}));
    // 0.2 or farther from every point: flagged, R left alone.
    r = {-7, -7};
    core::IDW3D(3, p, f, 2, 2, V{0.0f, 0.25f, 0.0f}, r, ifar);
    EXPECT_EQ(ifar, 1);
    EXPECT_EQ(r, (V{-7, -7}));
    // Fewer points than K: the one point there is.
    core::IDW3D(1, p, f, 3, 2, V{0.05f, 0.0f, 0.0f}, r, ifar);
    EXPECT_EQ(ifar, 0);
    EXPECT_EQ(r, (V{1, 10}));
    core::IDW3D(0, p, f, 3, 2, V{0.05f, 0.0f, 0.0f}, r, ifar);
    EXPECT_EQ(ifar, 1);
}

TEST(Scattered, Cells) {
    // Rectangle 0..2 by 0..4, corners in the order (x0,y0), (x1,y0), (x1,y1), (x0,y1).
    const V c4{0, 0, 0, 2, 0, 0, 2, 4, 0, 0, 4, 0};
    const V f4{1, 2, 3, 4};
    float r = 0.0f;
    for (int k = 0; k < 4; ++k) {
        core::BILIN4(c4, f4, V{c4[3 * k], c4[3 * k + 1]}, r);
        EXPECT_EQ(r, f4[k]) << k;
    }
    core::BILIN4(c4, f4, V{1.0f, 2.0f}, r);
    EXPECT_FLOAT_EQ(r, 2.5f);
    // Outside: u = 2, v = 0 extrapolates along the bottom edge: 1 - 2 + 2 * 2 = 3.
    core::BILIN4(c4, f4, V{4.0f, 0.0f}, r);
    EXPECT_FLOAT_EQ(r, 3.0f);
    V c8 = c4;
    for (int k = 0; k < 4; ++k) c8.insert(c8.end(), {c4[3 * k], c4[3 * k + 1], 1.0f});
    const V f8{1, 2, 3, 4, 5, 6, 7, 8};
    core::TRILIN8(c8, f8, V{1.0f, 2.0f, 0.5f}, r);
    EXPECT_FLOAT_EQ(r, 4.5f);
    core::TRILIN8(c8, f8, V{2.0f, 4.0f, 1.0f}, r);
    EXPECT_FLOAT_EQ(r, 7.0f);
    // A cell of zero height takes its bottom values.
    const V flat{0, 0, 0, 2, 0, 0, 2, 0, 0, 0, 0, 0};
    core::BILIN4(flat, f4, V{1.0f, 3.0f}, r);
    EXPECT_FLOAT_EQ(r, 1.5f);
}

// --- quadrature and roots -------------------------------------------------------------------

namespace {
const std::map<std::string, core::RealFunction>& functions() {
    static const std::map<std::string, core::RealFunction> f{
        {"x^2", [](float x) { return x * x; }},
        {"exp(x)", [](float x) { return std::exp(x); }},
        {"1/(0.001+x^2)", [](float x) { return 1.0f / (0.001f + x * x); }},
        {"sin(x)", [](float x) { return std::sin(x); }},
        {"1/(1+x)", [](float x) { return 1.0f / (1.0f + x); }},
        {"cos(10x)", [](float x) { return std::cos(10.0f * x); }},
        {"x^(1/2)", [](float x) { return std::sqrt(x); }},
        {"x^2-2", [](float x) { return x * x - 2.0f; }},
        {"cos(x)-x", [](float x) { return std::cos(x) - x; }},
        {"x^3-2x-5", [](float x) { return x * x * x - 2.0f * x - 5.0f; }},
        {"exp(x)-3", [](float x) { return std::exp(x) - 3.0f; }},
        {"tan(x)-1", [](float x) { return std::tan(x) - 1.0f; }},
    };
    return f;
}
}  // namespace

TEST(Quadrature, SevenPointRule) {
    const auto& f = functions();
    EXPECT_NEAR(core::GAUSS7(f.at("x^2"), 0.0f, 1.0f), 1.0f / 3.0f, 2e-7f);
    EXPECT_NEAR(core::GAUSS7(f.at("exp(x)"), 0.0f, 1.0f), 1.718282f, 2e-6f);
    EXPECT_NEAR(core::GAUSS7ERR(f.at("exp(x)"), 0.0f, 1.0f), 0.0f, 2e-5f);
    EXPECT_NEAR(core::GAUSS7ERR(f.at("x^(1/2)"), 0.0f, 1.0f), 0.024f, 0.001f);
    // Zero integrals agree exactly rather than dividing by zero.
    EXPECT_EQ(core::GAUSS7ERR([](float) { return 0.0f; }, 0.0f, 1.0f), 0.0f);
}

TEST(Quadrature, AdaptiveSubIntervals) {
    float result = 0.0f;
    int nsub = 0, ier = -1;
    V xa(999), xb(999);
    core::ADAPTGQ(functions().at("1/(0.001+x^2)"), -1.0f, 1.0f, 0.01f, result, xa, xb, nsub, ier);
    EXPECT_EQ(ier, 0);
    ASSERT_EQ(nsub, 8);
    const V lo{-1, -0.5f, -0.25f, -0.125f, 0, 0.125f, 0.25f, 0.5f};
    const V hi{-0.5f, -0.25f, -0.125f, 0, 0.125f, 0.25f, 0.5f, 1};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(xa[k], lo[k]) << k;
        EXPECT_EQ(xb[k], hi[k]) << k;
    }
    EXPECT_NEAR(result, 97.3506f, 2e-3f);
}

TEST(Quadrature, AdaptiveFailures) {
    float result = -3.0f;
    int nsub = -3, ier = 0;
    V xa(999), xb(999);
    // The singular slope at 0 keeps the first interval splitting.
    core::ADAPTGQ(functions().at("x^(1/2)"), 0.0f, 1.0f, 0.001f, result, xa, xb, nsub, ier);
    EXPECT_EQ(ier, -50);
    EXPECT_EQ(result, -3.0f);
    EXPECT_EQ(nsub, -3);
    // A zero integrand is accepted at once instead of splitting on a division by zero.
    core::ADAPTGQ([](float) { return 0.0f; }, 0.0f, 1.0f, 0.01f, result, xa, xb, nsub, ier);
    EXPECT_EQ(ier, 0);
    EXPECT_EQ(nsub, 1);
    EXPECT_EQ(result, 0.0f);
}

TEST(Quadrature, AdaptiveMatchesScipy) {
    zeview::test::RefTable t("quad_refs.tsv");
    ASSERT_GE(t.size(), 7u);
    for (std::size_t r = 0; r < t.size(); ++r) {
        float result = 0.0f;
        int nsub = 0, ier = -1;
        V xa(999), xb(999);
        const double tol = t.num(r, "tolpct");
        core::ADAPTGQ(functions().at(t.text(r, "name")), static_cast<float>(t.num(r, "a")),
                      static_cast<float>(t.num(r, "b")), static_cast<float>(tol), result, xa, xb, nsub, ier);
        EXPECT_EQ(ier, 0) << t.text(r, "name");
        const double want = t.num(r, "quad");
        EXPECT_NEAR(result, want, (tol / 100 + 2e-6) * std::abs(want)) << t.text(r, "name");
        // The sub-intervals cover [A, B] in order.
        EXPECT_FLOAT_EQ(xa[0], static_cast<float>(t.num(r, "a")));
        for (int k = 1; k < nsub; ++k) EXPECT_EQ(xa[k], xb[k - 1]) << t.text(r, "name") << k;
        EXPECT_NEAR(xb[nsub - 1], t.num(r, "b"), 1e-5) << t.text(r, "name");
    }
}

TEST(Roots, WorkedCases) {
    struct Case {
        const char* name;
        core::RealFunction f;
        float b, c;
        int iflag;
        int kount;  // -1: not checked
        float root;
    };
    const std::vector<Case> cases{
        {"x^2-2", [](float x) { return x * x - 2.0f; }, 0.0f, 2.0f, 1, 8, 1.414213f},
        {"x-1", [](float x) { return x - 1.0f; }, 0.0f, 2.0f, 2, 2, 1.0f},
        {"x^2+1", [](float x) { return x * x + 1.0f; }, 0.0f, 2.0f, 4, -1, NAN},
        {"pole", [](float x) { return 1.0f / (x - 1.0001f); }, 0.0f, 2.0f, 3, -1, 1.0001f},
    };
    for (const auto& cs : cases) {
        float b = cs.b, c = cs.c;
        int iflag = 0, kount = 0;
        core::ROOTSB(cs.f, b, c, 1e-6f, 1e-6f, iflag, kount);
        EXPECT_EQ(iflag, cs.iflag) << cs.name;
        if (cs.kount >= 0) {
            EXPECT_EQ(kount, cs.kount) << cs.name;
        }
        if (!std::isnan(cs.root)) {
            EXPECT_NEAR(b, cs.root, 2e-6f) << cs.name;
        }
        EXPECT_LE(kount, 500) << cs.name;
    }
}

TEST(Roots, MatchBrentq) {
    zeview::test::RefTable t("root_refs.tsv");
    ASSERT_GE(t.size(), 5u);
    for (std::size_t r = 0; r < t.size(); ++r) {
        float b = static_cast<float>(t.num(r, "b")), c = static_cast<float>(t.num(r, "c"));
        int iflag = 0, kount = 0;
        core::ROOTSB(functions().at(t.text(r, "name")), b, c, 0.0f, 1e-6f, iflag, kount);
        EXPECT_TRUE(iflag == 1 || iflag == 2) << t.text(r, "name") << " " << iflag;
        const double want = t.num(r, "root");
        EXPECT_NEAR(b, want, 4e-6 * std::abs(want) + 1e-6) << t.text(r, "name");
    }
}

TEST(Roots, EvaluationLimit) {
    // A negative absolute tolerance can never be met: the search stops at 500 evaluations.
    float b = 0.0f, c = 2.0f;
    int iflag = 0, kount = 0;
    core::ROOTSB([](float x) { return x * x - 2.0f; }, b, c, -1.0f, 1e-6f, iflag, kount);
    EXPECT_EQ(iflag, 5);
    EXPECT_EQ(kount, 500);
}
