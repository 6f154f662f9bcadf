// Least-squares smoothing and fitting. Polynomials that the formulas must keep, impulse
// responses worked by hand from the weight tables, and a noisy series against numpy's own
// cubic fits of each window (tools/gen_smooth_refs.py -> tests/data/core/smoothw_refs.tsv).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "core/fio.hpp"
#include "core/ref_table.hpp"
#include "core/smoothing.hpp"

namespace core = zeview::core;
using zeview::test::RefTable;

namespace {

std::vector<float> sample(int n, const std::function<double(double)>& f) {
    std::vector<float> y;
    // Samples f at x = 1..n, so the abscissa is the 1-based point number.
    for (int i = 1; i <= n; ++i) y.push_back(static_cast<float>(f(i)));
    return y;
}

std::vector<float> impulse(int n, int at) {
    std::vector<float> y(static_cast<std::size_t>(n), 0.0F);
    // at is 1-based: impulse(7, 1) sets y[0].
    y[static_cast<std::size_t>(at - 1)] = 1.0F;
    return y;
}

struct KeepCase {
    const char* what;
    int mode;
    std::function<double(double)> f;
};

// Each mode is paired with a polynomial no higher than the degree its formula preserves: lines for
// mode 1, quadratics for mode 2, cubics for mode 3. Smoothing must then return the samples
// unchanged up to float rounding.
const KeepCase kKeeps[] = {
    {"line, three points", 1, [](double x) { return 2.0 - 0.5 * x; }},
    {"line, quadratic formula", 2, [](double x) { return 2.0 - 0.5 * x; }},
    {"quadratic, quadratic formula", 2, [](double x) { return 1.0 + 0.2 * x - 0.05 * x * x; }},
    {"quadratic, cubic formula", 3, [](double x) { return 1.0 + 0.2 * x - 0.05 * x * x; }},
    {"cubic, cubic formula", 3, [](double x) { return 0.5 - x + 0.1 * x * x + 0.01 * x * x * x; }},
};

TEST(SMOOTH, KeepsThePolynomialsOfItsDegree) {
    for (const KeepCase& c : kKeeps) {
        SCOPED_TRACE(c.what);
        std::vector<float> y = sample(9, c.f);
        const std::vector<float> want = y;
        std::vector<float> w(9);
        core::SMOOTH(y, w, c.mode);
        // The tolerance is relative to max(1, |value|), so larger samples get a proportionally
        // wider margin.
        for (int i = 0; i < 9; ++i) EXPECT_NEAR(y[i], want[i], 2e-6 * std::max(1.0F, std::fabs(want[i]))) << i;
        EXPECT_EQ(w, want);  // the work array holds the input
    }
}

TEST(SMOOTH, ImpulseGivesTheWeightsOfEachPoint) {
    // Column 1 of each formula: the weight of W(1) in every point of a 7-point series.
    struct Row {
        int mode;
        std::vector<float> want;
    };
    const Row rows[] = {
        {1, {5.0F / 6, 1.0F / 3, 0, 0, 0, 0, 0}},
        {2, {31.0F / 35, 9.0F / 35, -3.0F / 35, 0, 0, 0, 0}},
        {3, {69.0F / 70, 2.0F / 35, -3.0F / 35, 0, 0, 0, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        std::vector<float> y = impulse(7, 1);
        std::vector<float> w(7);
        core::SMOOTH(y, w, r.mode);
        // An impulse at point 1 keeps 5/6 of itself in mode 1 and reaches only point 2. In modes 2
        // and 3 it reaches points 2 and 3.
        for (int i = 0; i < 7; ++i) EXPECT_NEAR(y[i], r.want[i], 1e-7) << i;
    }
    // An impulse at the middle of 9 points reaches every point of the five-point quadratic
    // formulas: the end points through their own weights on W(1..5) and W(5..9).
    std::vector<float> y = impulse(9, 5);
    std::vector<float> w(9);
    core::SMOOTH(y, w, 2);
    // The middle point keeps 17/35 and gives 12/35 and -3/35 to the points one and two away, as in
    // the interior five-point formula. The -5/35 and 3/35 at each end come from the end formulas.
    const std::vector<float> inner{3.0F / 35, -5.0F / 35, -3.0F / 35, 12.0F / 35, 17.0F / 35,
                                   12.0F / 35, -3.0F / 35, -5.0F / 35, 3.0F / 35};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(y[i], inner[i], 1e-7) << i;
    y = impulse(6, 6);
    // w keeps its 9 entries for a 6-point series. Mode 3 at the last point gives the point-1
    // weights mirrored: 69/70, 2/35, -3/35.
    core::SMOOTH(y, w, 3);
    EXPECT_NEAR(y[5], 69.0F / 70, 1e-7);
    EXPECT_NEAR(y[4], 2.0F / 35, 1e-7);
    EXPECT_NEAR(y[3], -3.0F / 35, 1e-7);  // point 4 = N - 2 is interior
    EXPECT_NEAR(y[1], 0.0F, 1e-7);        // points 1 and 2 see W(1..5) only
}

TEST(SMOOTH, OtherModesAndShortSeriesLeaveTheValues) {
    const std::vector<float> in{1.0F, 5.0F, -2.0F, 4.0F};
    // Modes 0 and 4 select no formula. Modes 2 and 3 need more than these 4 points, and mode 1
    // needs more than the 2 points below.
    for (const int mode : {0, 4, 2, 3}) {
        std::vector<float> y = in;
        std::vector<float> w(4);
        core::SMOOTH(y, w, mode);
        EXPECT_EQ(y, in) << mode;
    }
    std::vector<float> y{1.0F, 5.0F};
    std::vector<float> w(2);
    core::SMOOTH(y, w, 1);
    EXPECT_EQ(y, (std::vector<float>{1.0F, 5.0F}));
}

TEST(SMOOTHW, MatchesNumpyCubicFitsOfEachWindow) {
    const RefTable t("smoothw_refs.tsv");
    const int n = static_cast<int>(t.size());
    // Each column holds the numpy cubic-fit value at every point, for the odd window 7 and the
    // even window 6.
    for (const auto& [nw, col] : {std::pair{7, "w7"}, std::pair{6, "w6"}}) {
        SCOPED_TRACE(col);
        std::vector<float> y, w(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) y.push_back(static_cast<float>(t.num(static_cast<std::size_t>(i), "y")));
        core::SMOOTHW(y, w, nw);
        for (int i = 0; i < n; ++i) EXPECT_NEAR(y[i], t.num(static_cast<std::size_t>(i), col), 2e-6) << i;
    }
}

TEST(SMOOTHW, ImpulseResponses) {
    std::vector<float> w(15);
    // Five points inside: the quadratic/cubic five-point weights.
    std::vector<float> y = impulse(11, 6);
    core::SMOOTHW(y, w, 5);
    const float f5[] = {-3, 12, 17, 12, -3};
    // An impulse at point 6 of 11 appears at points 4..8, indices 3..7, weighted -3, 12, 17, 12,
    // -3 over 35.
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(y[static_cast<std::size_t>(3 + k)], f5[k] / 35.0F, 1e-6) << k;
    // Seven points: (-2, 3, 6, 7, 6, 3, -2) / 21.
    y = impulse(11, 6);
    core::SMOOTHW(y, w, 7);
    const float f7[] = {-2, 3, 6, 7, 6, 3, -2};
    for (int k = 0; k < 7; ++k) EXPECT_NEAR(y[static_cast<std::size_t>(2 + k)], f7[k] / 21.0F, 1e-6) << k;
    // At point 1 the samples before it repeat its value.
    y = impulse(11, 1);
    core::SMOOTHW(y, w, 5);
    // The window at point 1 reads y1, y1, y1, y2, y3. The impulse therefore collects (-3 + 12 +
    // 17)/35 = 26/35, point 2 collects (-3 + 12)/35 = 9/35, and point 3 the single -3/35.
    EXPECT_NEAR(y[0], 26.0F / 35, 1e-6);
    EXPECT_NEAR(y[1], 9.0F / 35, 1e-6);
    EXPECT_NEAR(y[2], -3.0F / 35, 1e-6);
    // An even window reaches one point further ahead.
    y = impulse(15, 4);
    core::SMOOTHW(y, w, 6);
    EXPECT_NEAR(y[2], 0.25397F, 1e-5);
    EXPECT_NEAR(y[4], 0.41270F, 1e-5);
}

TEST(SMOOTHW, WindowsOfFourOrFewerKeepTheInput) {
    const std::vector<float> in{1.0F, -3.0F, 2.0F, 8.0F, 0.5F};
    // Every width from -1 to 4 must return the series exactly as given.
    for (const int nw : {-1, 0, 1, 2, 3, 4}) {
        std::vector<float> y = in, w(5);
        core::SMOOTHW(y, w, nw);
        EXPECT_EQ(y, in) << nw;
    }
}

TEST(LSPolyFit, FitsEachForm) {
    const std::vector<float> x{-1.0F, 0.0F, 0.5F, 1.0F, 2.0F, 3.0F};
    std::vector<float> y;
    for (const float v : x) y.push_back(1 + 2 * v + 3 * v * v + 4 * v * v * v);
    std::vector<float> c(4);
    int ier = -1;
    // The points are not evenly spaced. Form 3 is a cubic, and its coefficients come back in
    // ascending powers as 1, 2, 3, 4.
    core::LSPolyFit(x, y, 3, c, ier);
    EXPECT_EQ(ier, 0);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(c[k], k + 1.0F, 1e-3) << k;
    y.clear();
    for (const float v : x) y.push_back(2 * v + 3 * v * v);
    // For 2x + 3x^2, form 4 returns c[0] = 2 and c[1] = 3, so its first coefficient multiplies x.
    core::LSPolyFit(x, y, 4, c, ier);
    EXPECT_EQ(ier, 0);
    EXPECT_NEAR(c[0], 2.0F, 1e-4);
    EXPECT_NEAR(c[1], 3.0F, 1e-4);
}

TEST(LSPolyFit, RefusesUnknownFormsAndSingularSystems) {
    const std::vector<float> x{1.0F, 1.0F, 1.0F};
    const std::vector<float> y{1.0F, 2.0F, 3.0F};
    std::vector<float> c{9.0F, 9.0F, 9.0F, 9.0F};
    int ier = 0;
    core::UnitCapture cap(6);
    // Forms 6 and 0 are refused before any solve: ier becomes 1 and c keeps its 9s.
    core::LSPolyFit(x, y, 6, c, ier);
    EXPECT_EQ(ier, 1);
    EXPECT_EQ(c[0], 9.0F);
    core::LSPolyFit(x, y, 0, c, ier);
    EXPECT_EQ(ier, 1);
    // The form number is printed right-aligned in five columns.
    EXPECT_EQ(cap.text(), "ERROR in LSPolyFit : ifit=    6\nERROR in LSPolyFit : ifit=    0\n");
    cap.clear();
    // With every x equal to 1, form 2 leads to a singular system, which is reported by the
    // elimination step with ier = 1.
    core::LSPolyFit(x, y, 2, c, ier);
    EXPECT_EQ(ier, 1);
    EXPECT_EQ(cap.text(), "ERROR in GAUSS_ELIM: singular matrix\n");
}

}  // namespace
