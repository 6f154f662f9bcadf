// Smoothing of read data: the sectional loads smoothed by the three least-squares passes
// (checked against numpy's own polynomial fits of each window, tools/gen_smooth_refs.py ->
// tests/data/outfile/smooth_refs.tsv), the Fourier smoothing (hand-worked values, and the
// identities that a constant and a harmonic of the record's span survive) and the grid
// assembly from panels.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/fio.hpp"
#include "core/ref_table.hpp"
#include "outfile/outfile.hpp"

namespace zeview::outfile {
namespace {

using zeview::test::RefTable;

// Loads of 3 cut planes and 40 steps: every cut and kind holds the noisy series of the
// table, scaled by cut + 10 * kind so that a mixed-up history shows.
SectionLoads noisy_loads(const RefTable& t) {
    SectionLoads loads;
    loads.assign(3, static_cast<int>(t.size()));
    for (int i = 1; i <= static_cast<int>(t.size()); ++i) {
        for (int k = 1; k <= 6; ++k) {
            for (int j = 1; j <= 3; ++j) {
                loads(j, k, i) = static_cast<float>(t.num(static_cast<std::size_t>(i - 1), "y")) * static_cast<float>(j + 10 * k);
            }
        }
    }
    return loads;
}

constexpr double kSmoothTol = 2e-6;  // relative to the scale of the history

struct SmoothCase {
    const char* what;
    int nbca, nbcy, first, last;
    const char* column;  // expected history of the smoothed cuts
};

const SmoothCase kSmooth[] = {
    {"X cuts only, all steps", 3, 0, 1, 40, "smooth_all"},
    {"Y cuts only, steps 4 to 37", 0, 2, 4, 37, "smooth_sub"},
    {"both, all steps", 2, 3, 1, 40, "smooth_all"},
};

TEST(SmoothReadData, LeastSquaresPassesOnTheCutsOfTheFile) {
    const RefTable t("smooth_refs.tsv", "outfile");
    ASSERT_EQ(t.size(), 40u);
    for (const SmoothCase& c : kSmooth) {
        SCOPED_TRACE(c.what);
        SectionLoads loads = noisy_loads(t);
        SmoothReadData(3, c.nbca, c.nbcy, c.first, c.last, loads);
        for (int k = 1; k <= 6; ++k) {
            const int ncut = k <= 3 ? c.nbca : c.nbcy;
            for (int j = 1; j <= 3; ++j) {
                const double scale = j + 10 * k;
                const char* col = j <= ncut ? c.column : "y";
                for (int i = 1; i <= 40; ++i) {
                    const double want = t.num(static_cast<std::size_t>(i - 1), col) * scale;
                    ASSERT_NEAR(loads(j, k, i), want, kSmoothTol * scale) << "cut " << j << " kind " << k << " step " << i;
                }
            }
        }
    }
}

TEST(SmoothReadData, ShortHistoriesAndCountsBeyondTheArray) {
    const RefTable t("smooth_refs.tsv", "outfile");
    SectionLoads loads = noisy_loads(t);
    const SectionLoads before = loads;
    SmoothReadData(3, 3, 3, 10, 13, loads);  // four steps: left as read
    for (int i = 1; i <= 40; ++i) EXPECT_EQ(loads(2, 1, i), before(2, 1, i));
    // More cuts than the array holds: only its three are smoothed.
    SmoothReadData(3, 25, 0, 1, 40, loads);
    EXPECT_NEAR(loads(3, 1, 1), t.num(0, "smooth_all") * 13.0, kSmoothTol * 13.0);
}

TEST(FourierSmooth, NoTermsGiveTheMean) {
    // Times 0 and 2, values 1 and 3: I = (1 + 3) * 2 / 2 = 4, T = 2, mean 2.
    std::vector<float> t{0.0F, 2.0F};
    std::vector<float> f{1.0F, 3.0F};
    FourierSmooth(0, t, f);
    EXPECT_EQ(f, (std::vector<float>{2.0F, 2.0F}));
}

// A record of N points from T0 every DT s.
std::vector<float> times_from(double t0, double dt, int n) {
    std::vector<float> t;
    for (int i = 0; i < n; ++i) t.push_back(static_cast<float>(t0 + dt * i));
    return t;
}

// A constant is its own series: the mean over the record's span and no harmonic, wherever
// the record starts and however many terms are asked for.
TEST(FourierSmooth, ConstantComesBackAtEveryPoint) {
    const struct {
        const char* what;
        double t0, dt;
        int n, terms;
        float value;
    } cases[] = {
        {"times 1 to 10", 1.0, 1.0, 10, 5, 1.0F},
        {"times 1 to 10, no terms", 1.0, 1.0, 10, 0, 1.0F},
        {"from 0", 0.0, 0.1, 999, 499, -2.0F},
        {"from 100 s", 100.0, 0.1, 999, 499, -2.0F},
        {"from 100 s, an even count", 100.0, 0.05, 1000, 500, 3.5F},
        {"from -50 s", -50.0, 0.2, 301, 150, 0.25F},
        {"three points", 7.0, 0.5, 3, 1, -2.0F},
        {"more terms than half the points", 100.0, 0.1, 41, 400, -2.0F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<float> t = times_from(c.t0, c.dt, c.n);
        std::vector<float> f(static_cast<std::size_t>(c.n), c.value);
        FourierSmooth(c.terms, t, f);
        for (int i = 0; i < c.n; ++i) ASSERT_NEAR(f[static_cast<std::size_t>(i)], c.value, 2e-6 * std::fabs(c.value)) << i;
    }
}

// A sinusoid with a whole number of periods in the record is a harmonic of its span and
// comes back as it was, the record starting at 0 or at 100 s: within 0.1 % of its
// amplitude, as the trapezoidal sums smooth a sinusoid of a hundred points a period or more
// by less than that.
TEST(FourierSmooth, WholePeriodSinusoidComesBack) {
    const struct {
        const char* what;
        double t0, dt;
        int n;
        double periods, mean, amp, phase;
    } cases[] = {
        {"from 0, 7 periods", 0.0, 0.1, 999, 7.0, 0.0, 1.0, 0.3},
        {"from 100 s, 7 periods", 100.0, 0.1, 999, 7.0, 1.0, 1.2, 0.3},
        {"from 100 s, 4 periods, an even count", 100.0, 0.05, 1000, 4.0, -2.0, 0.5, 2.0},
        {"from 3 s, 1 period", 3.0, 0.4, 257, 1.0, 0.0, 2.0, -1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<float> t = times_from(c.t0, c.dt, c.n);
        const double span = c.dt * (c.n - 1);
        std::vector<float> f, want;
        for (int i = 0; i < c.n; ++i) {
            const double s = c.dt * i;  // from the record's start
            want.push_back(static_cast<float>(c.mean + c.amp * std::sin(2.0 * std::numbers::pi * c.periods * s / span + c.phase)));
        }
        f = want;
        FourierSmooth(c.n / 2, t, f);
        for (int i = 0; i < c.n; ++i) {
            ASSERT_NEAR(f[static_cast<std::size_t>(i)], want[static_cast<std::size_t>(i)], 1e-3 * c.amp) << i;
        }
    }
}

// A record that is no harmonic of its span (its ends differ) still comes back away from
// its ends, and the same whether it starts at 0 or at 100 s.
TEST(FourierSmooth, RecordComesBackAwayFromItsEndsWhereverItStarts) {
    const int n = 999;
    const double dt = 0.1, w = 0.7835;  // 12.4 periods
    std::vector<float> want;
    for (int i = 0; i < n; ++i) want.push_back(static_cast<float>(1.0 + 1.2 * std::cos(w * dt * i - 0.5)));
    std::vector<float> from0 = want, from100 = want;
    FourierSmooth(n / 2, times_from(0.0, dt, n), from0);
    FourierSmooth(n / 2, times_from(100.0, dt, n), from100);
    for (int i = 50; i < n - 50; ++i) {
        const auto k = static_cast<std::size_t>(i);
        ASSERT_NEAR(from0[k], want[k], 0.01 * 1.2) << i;
        ASSERT_NEAR(from100[k], from0[k], 1e-4 * 1.2) << i;
    }
}

TEST(FourierSmooth, HarmonicOfTheRecordSurvives) {
    // f = 0.5 + cos(w t) + 0.3 sin(2 w t) on 201 points of t = 0..T: the series of 100
    // terms gives it back within the O(dt^2) error of the trapezoidal coefficients.
    const int n = 201;
    const double period = 20.0;
    const double w = 2.0 * 3.141592653589793 / period;
    std::vector<float> t(n), f(n), want(n);
    for (int i = 0; i < n; ++i) {
        t[i] = static_cast<float>(period * i / (n - 1));
        want[i] = static_cast<float>(0.5 + std::cos(w * t[i]) + 0.3 * std::sin(2.0 * w * t[i]));
        f[i] = want[i];
    }
    FourierSmooth(n / 2, t, f);
    for (int i = 0; i < n; ++i) EXPECT_NEAR(f[i], want[i], 2e-3) << i;
}

TEST(FourierSmooth, TooFewPointsOrNoPeriodLeaveTheValues) {
    std::vector<float> t1{3.0F}, f1{7.0F};
    FourierSmooth(0, t1, f1);
    EXPECT_EQ(f1[0], 7.0F);
    // No span: no period.
    std::vector<float> t2{2.0F, 2.0F}, f2{1.0F, 2.0F};
    FourierSmooth(1, t2, f2);
    EXPECT_EQ(f2, (std::vector<float>{1.0F, 2.0F}));
    // Two points have room for the mean alone: I = (1 + 2) * 1 / 2 over T = 1.
    std::vector<float> t3{-1.0F, 0.0F}, f3{1.0F, 2.0F};
    FourierSmooth(1, t3, f3);
    EXPECT_EQ(f3, (std::vector<float>{1.5F, 1.5F}));
}

// ---------------------------------------------------------------------------------------
// Grid from panels.

QuadPanelCorners cell(int i, int j, float z) {
    const auto x0 = static_cast<float>(i), y0 = static_cast<float>(j);
    return {{{x0, y0, z}, {x0, y0 + 1, z}, {x0 + 1, y0 + 1, z}, {x0 + 1, y0, z}}};
}

TEST(AssembleQuadGrid, PanelsPlacedAndGapsFilled) {
    // A 3 x 3 grid of component 2: panels at cells (1,1) and (2,1) only, so the grid line
    // i = 1, 2, 3 has points at j = 1, 2 and misses j = 3; one panel of component 1.
    std::vector<QuadPanelIndex> index{{0, 0, 2, 1, 1, 0, 0}, {0, 0, 1, 2, 2, 0, 0}, {0, 0, 2, 2, 1, 0, 0}};
    std::vector<QuadPanelCorners> corners{cell(1, 1, 0.0F), cell(2, 2, 9.0F), cell(2, 1, 0.0F)};
    std::vector<std::array<float, 3>> grid(9);
    std::vector<int> cells(4, -5);
    int status = -1;
    AssembleQuadGrid(2, 3, 3, index, corners, grid, cells, status);
    EXPECT_EQ(status, 0);
    auto at = [&](int i, int j) { return grid[static_cast<std::size_t>(i - 1 + 3 * (j - 1))]; };
    EXPECT_EQ(at(1, 1), (std::array<float, 3>{1, 1, 0}));
    EXPECT_EQ(at(3, 2), (std::array<float, 3>{3, 2, 0}));
    // The missing j = 3 of each line takes its nearest point (j = 2), lowered by 1e-6.
    EXPECT_EQ(at(2, 3), (std::array<float, 3>{2, 2, -1.0e-6F}));
    EXPECT_EQ(at(3, 3), (std::array<float, 3>{3, 2, -1.0e-6F}));
    // Panel numbers are positions in the list; cells without a panel keep the marker.
    EXPECT_EQ(cells, (std::vector<int>{1, 3, 1000000, 1000000}));
}

TEST(AssembleQuadGrid, EmptyLinesTakeTheNearestLine) {
    // 4 x 3 grid: one panel at cell (1,1) sets lines i = 1 and 2; lines 3 and 4 copy line 2,
    // the missing waterline 3 lowered by one step in each.
    std::vector<QuadPanelIndex> index{{0, 0, 7, 1, 1, 0, 0}};
    std::vector<QuadPanelCorners> corners{cell(1, 1, 0.0F)};
    std::vector<std::array<float, 3>> grid(12);
    std::vector<int> cells(6);
    int status = -1;
    AssembleQuadGrid(7, 4, 3, index, corners, grid, cells, status);
    ASSERT_EQ(status, 0);
    auto at = [&](int i, int j) { return grid[static_cast<std::size_t>(i - 1 + 4 * (j - 1))]; };
    for (int i = 3; i <= 4; ++i) {
        EXPECT_EQ(at(i, 1), at(2, 1));
        EXPECT_EQ(at(i, 3), at(2, 3));
    }
    EXPECT_EQ(at(2, 3), (std::array<float, 3>{2, 2, -1.0e-6F}));
}

TEST(AssembleQuadGrid, ComponentWithoutPanelsChangesNothing) {
    std::vector<QuadPanelIndex> index{{0, 0, 1, 1, 1, 0, 0}};
    std::vector<QuadPanelCorners> corners{cell(1, 1, 0.0F)};
    std::vector<std::array<float, 3>> grid(4, {5.0F, 5.0F, 5.0F});
    std::vector<int> cells(1, 42);
    int status = 0;
    AssembleQuadGrid(3, 2, 2, index, corners, grid, cells, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(grid[0], (std::array<float, 3>{5.0F, 5.0F, 5.0F}));
    EXPECT_EQ(cells[0], 42);
    AssembleQuadGrid(1, 1, 2, index, corners, grid, cells, status);  // no grid of one line
    EXPECT_EQ(status, 1);
}

}  // namespace
}  // namespace zeview::outfile
