// The sensor's line of sight: horizon, scan edges and visible heights on a flat earth and on
// a sphere, checked against exact ray-and-circle geometry worked out here, not against the
// parabolic drop d^2/(2R) the analysis uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "analyses/sensor_view.hpp"
#include "analyses/test_util.hpp"

namespace zeview::analyses {
namespace {

using test_run::DEG;
constexpr std::array<float, 9> IDENTITY{1, 0, 0, 0, 1, 0, 0, 0, 1};

// Exact: the earth is the circle of radius R about (0, -R), the sensor at (0, h). A ray
// leaves the sensor at depression delta; an object stands on the radius at arc length d.
// Returns the height above the sea at which the ray crosses that radius.
double exact_ray_height(double r, double h, double delta, double d) {
    const double beta = d / r;
    // (t cos delta, h - t sin delta) = (rho sin beta, -R + rho cos beta)
    const double a11 = std::cos(delta), a12 = -std::sin(beta);
    const double a21 = -std::sin(delta), a22 = -std::cos(beta);
    const double b1 = 0.0, b2 = -r - h;
    const double det = a11 * a22 - a12 * a21;
    const double rho = (a11 * b2 - a21 * b1) / det;
    return rho - r;
}

// Exact dip of the horizon from height h.
double exact_dip(double r, double h) { return std::acos(r / (r + h)); }

TEST(SensorView, HorizonOfTwentyMetresInMetres) {
    // Ship of 100 m, sensor 20 m up: R2 = 2 * 6371000 / 100.
    const double r2 = 2.0 * earth_radius_from_gravin(9.81F) / 100.0;
    const Horizon hz = sensor_horizon(0.2, r2);
    EXPECT_NEAR(hz.distance * 100.0, 15963.7, 0.1);
    EXPECT_NEAR(hz.dip / DEG, 0.1436, 5e-5);
    // Tangent distance and dip of the exact sphere.
    const double r = r2 / 2.0;
    EXPECT_NEAR(hz.distance, std::sqrt((r + 0.2) * (r + 0.2) - r * r), 1e-7);
    EXPECT_NEAR(hz.dip, exact_dip(r, 0.2), 1e-6 * exact_dip(r, 0.2));
}

TEST(SensorView, NoHorizonBelowTheSurface) {
    for (double h : {0.0, -0.1}) {
        const Horizon hz = sensor_horizon(h, 1000.0);
        EXPECT_EQ(hz.distance, 0.0);
        EXPECT_EQ(hz.dip, 0.0);
    }
}

TEST(SensorView, EarthRadiusFromGravity) {
    struct Case {
        float gravin;
        double radius;
    };
    // Single-precision values of the radii in m, cm, mm, ft, in.
    const std::vector<Case> cases{{9.81F, 6371000.0}, {9.80665F, 6371000.0}, {981.0F, 637100032.0},
                                  {9806.65F, 6370999808.0}, {32.174F, 20900000.0}, {386.09F, 250800000.0},
                                  {1.0F, -1.0}, {100.0F, -1.0},
                                  // the bounds are strict: just inside and at g/10 off 9.81
                                  {10.89F, 6371000.0}, {8.95F, 6371000.0}, {8.9F, -1.0}, {11.0F, -1.0}};
    for (const Case& c : cases) EXPECT_EQ(earth_radius_from_gravin(c.gravin), c.radius) << c.gravin;
}

TEST(SensorView, ScanEdgesFollowThePitch) {
    // Bow down by p: the ship's x axis goes to (cos p, 0, -sin p).
    const double p = 3.0 * DEG, a = 5.0 * DEG;
    const std::array<float, 9> b{static_cast<float>(std::cos(p)), 0, static_cast<float>(-std::sin(p)),
                                 0, 1, 0,
                                 static_cast<float>(std::sin(p)), 0, static_cast<float>(std::cos(p))};
    const ScanDirection ahead = scan_direction(b, 0.0, a);
    EXPECT_NEAR(ahead.look_down, a + p, 1e-6);
    EXPECT_NEAR(ahead.look_up, a - p, 1e-6);
    EXPECT_NEAR(ahead.dir[0], 1.0, 1e-12);
    EXPECT_NEAR(ahead.dir[1], 0.0, 1e-12);
    const ScanDirection astern = scan_direction(b, std::numbers::pi, a);
    EXPECT_NEAR(astern.look_down, a - p, 1e-6);
    const ScanDirection port = scan_direction(b, 90.0 * DEG, a);
    // Looking to port, the pitch only leans the edges sideways.
    EXPECT_NEAR(port.look_down, std::asin(std::cos(p) * std::sin(a)), 1e-6);
    EXPECT_NEAR(port.dir[1], 1.0, 1e-6);
}

TEST(SensorView, FlatEarthAgainstTheRay) {
    const double r2 = 2.0e12, h = 0.2, a = 2.0 * DEG;
    const ScanDirection sd = scan_direction(IDENTITY, 0.0, a);
    const Horizon hz = sensor_horizon(h, r2);
    const float hmax = 1.0F;
    // The lower edge meets the sea at h / tan a = 5.727 ship lengths.
    for (float d : {0.5F, 2.0F, 5.0F, 5.7F, 6.0F, 20.0F}) {
        const double ray = h - (d / std::cos(a)) * std::sin(a);
        const double expected = std::min(std::max(ray, 0.0), double{hmax});
        const VisibleHeight v = visible_height(d, 0.0F, h, hz, r2, sd, {}, hmax);
        EXPECT_NEAR(v.above_mean, expected, 2e-6) << d;
        EXPECT_NEAR(v.above_wave, expected, 2e-6) << d;
    }
    // A wave above the top of the field of view: nothing at d is visible, both are hmax.
    const ScanDirection narrow = scan_direction(IDENTITY, 0.0, 0.01 * DEG);
    const VisibleHeight v = visible_height(50.0F, 0.5F, h, hz, r2, narrow, {}, hmax);
    EXPECT_EQ(v.above_mean, hmax);
    EXPECT_EQ(v.above_wave, hmax);
}

TEST(SensorView, SphereAgainstExactGeometry) {
    // 100 m ship in metres; sensor 20 m up, edges 0.05 degrees down.
    const double r = 63710.0, r2 = 2.0 * r, h = 0.2, a = 0.05 * DEG;
    const ScanDirection sd = scan_direction(IDENTITY, 0.0, a);
    const Horizon hz = sensor_horizon(h, r2);
    const double beta_t = exact_dip(r, h);
    for (float d : {10.0F, 60.0F, 120.0F, 159.0F, 200.0F, 300.0F, 400.0F}) {
        const double below_edge = exact_ray_height(r, h, a, d);
        // Beyond the horizon the grazing ray hides what lies below it.
        const double hidden = d > hz.distance ? r / std::cos(d / r - beta_t) - r : 0.0;
        const double expected = std::min(std::max(below_edge, hidden), 10.0);
        const VisibleHeight v = visible_height(d, 0.0F, h, hz, r2, sd, {}, 10.0F);
        EXPECT_NEAR(v.above_mean, expected, 2e-4 + 1e-3 * expected) << d;
    }
}

TEST(SensorView, ACrestShadowsWhatLiesBehindIt) {
    const double r2 = 2.0e12, h = 0.2;
    const ScanDirection sd = scan_direction(IDENTITY, 0.0, 45.0 * DEG);
    const Horizon hz = sensor_horizon(h, r2);
    std::vector<ShadowCrest> list;
    add_shadow_crest(list, {5.0, crest_depression(5.0, 0.15, h, r2)});
    add_shadow_crest(list, {8.0, crest_depression(8.0, 0.10, h, r2)});  // below the sight line: ignored
    add_shadow_crest(list, {9.0, crest_depression(9.0, 0.19, h, r2)});  // rises above it
    ASSERT_EQ(list.size(), 2U);
    // Before the first crest: only the sea; behind it: the line over the crest top.
    EXPECT_NEAR(visible_height(4.0F, 0.02F, h, hz, r2, sd, list, 1.0F).above_mean, 0.02, 1e-6);
    const auto line = [&](double s, double e, double d) { return h - d * (h - e) / s; };
    const VisibleHeight at7 = visible_height(7.0F, 0.01F, h, hz, r2, sd, list, 1.0F);
    EXPECT_NEAR(at7.above_mean, line(5.0, 0.15, 7.0), 1e-6);
    EXPECT_NEAR(at7.above_wave, line(5.0, 0.15, 7.0) - 0.01, 1e-6);
    EXPECT_NEAR(visible_height(12.0F, 0.0F, h, hz, r2, sd, list, 1.0F).above_mean, line(9.0, 0.19, 12.0), 1e-6);
}

TEST(SensorView, SampleDistances) {
    const double c = 20.0 / 501.0;
    const std::vector<float> ten{3.0F, 10.0F};
    const auto fine = sensor_sample_distances(2, ten);
    ASSERT_EQ(fine.size(), 250U);  // integer part of 10 * 501 / 20
    EXPECT_DOUBLE_EQ(fine.back(), 250 * c);
    const std::vector<float> fifty{50.0F};
    const auto coarse = sensor_sample_distances(2, fifty);
    ASSERT_EQ(coarse.size(), 500U);
    EXPECT_NEAR(coarse.back(), 50.0 * 500.0 / 501.0, 1e-12);
    // Kinds 4 and 5 add points just short of each listed distance, in order.
    const std::vector<float> listed{20.0F, 50.0F};
    const auto refined = sensor_sample_distances(4, listed);
    const double ds = 50.0 / 501.0, window = 10.0 * ds / 3.0;
    EXPECT_GT(refined.size(), 500U);
    EXPECT_LE(refined.size(), 520U);
    int grid = 0;
    for (std::size_t i = 0; i < refined.size(); ++i) {
        if (i > 0) {
            EXPECT_LT(refined[i - 1], refined[i]);
        }
        const double k = refined[i] / ds;
        if (std::fabs(k - std::round(k)) < 1e-9) {
            ++grid;
            continue;
        }
        const bool near = (refined[i] > 20.0 - window && refined[i] < 20.0) ||
                          (refined[i] > 50.0 - window && refined[i] < 50.0);
        EXPECT_TRUE(near) << refined[i];
    }
    EXPECT_EQ(grid, 500);
}

namespace {
// Every j of every coarse step tried, as the plain loop over the refinement does.
std::vector<double> plain_refined(std::span<const float> listed) {
    const double dmax = *std::max_element(listed.begin(), listed.end());
    const double ds = dmax / 501.0;
    const int nsub = static_cast<int>(ds / (20.0 / 501.0));
    const double dsub = ds / (nsub + 1), window = 10.0 * dsub;
    std::vector<double> s;
    for (int k = 1; k <= 500; ++k) {
        s.push_back(k * ds);
        for (int j = 1; j <= nsub; ++j) {
            const double p = k * ds + j * dsub;
            if (std::any_of(listed.begin(), listed.end(), [&](float d) { return d - window < p && p < d; }))
                s.push_back(p);
        }
    }
    s.resize(std::min(s.size(), 500 + 10 * listed.size()));
    return s;
}
}  // namespace

TEST(SensorView, RefinementNearListedDistancesAlone) {
    const std::vector<std::vector<float>> cases{
        {20.0F, 50.0F}, {200.0F, 1234.5F, 5000.0F}, {7.5F, 7.5F, 3000.0F}, {-40.0F, 2999.0F, 3000.0F}};
    for (const auto& listed : cases) {
        SCOPED_TRACE(listed.back());
        EXPECT_EQ(sensor_sample_distances(4, listed), plain_refined(listed));
    }
    // Far distances keep 500 coarse points and 10 refinement points per distance at most,
    // whatever the distance; from the limit on they are refused with no samples.
    const std::vector<float> far{1.0e9F, 3.0e8F};
    const SensorSamples r = sensor_samples(5, far);
    EXPECT_GE(r.s.size(), 500U);
    EXPECT_LE(r.s.size(), 520U);
    EXPECT_FALSE(r.added.empty());
    for (const std::vector<float>& refused : {std::vector<float>{2.0e10F}, std::vector<float>{5.0F, -3.0e10F},
                                               std::vector<float>{5.0F, std::numeric_limits<float>::infinity()},
                                               std::vector<float>{std::numeric_limits<float>::quiet_NaN()}}) {
        EXPECT_FALSE(sensor_distances_sampled(refused));
        EXPECT_TRUE(sensor_samples(4, refused).s.empty());
    }
}

TEST(SensorView, RangeExpansion) {
    struct Case {
        float a, b, c;
        std::vector<float> want;
    };
    // By hand: n = nearest integer of (b - a)/c, plus 1, equal steps from a to b.
    const std::vector<Case> cases{
        {0.0F, 90.0F, 20.0F, {0.0F, 18.0F, 36.0F, 54.0F, 72.0F, 90.0F}},
        {0.0F, 90.0F, 30.0F, {0.0F, 30.0F, 60.0F, 90.0F}},
        {-10.0F, 10.0F, 10.0F, {-10.0F, 0.0F, 10.0F}},
        {10.0F, 10.0F, 0.0F, {10.0F}},   // one value with no increment
        {10.0F, 10.0F, -1.0F, {10.0F}},
        {0.0F, 1.0F, 5.0F, {0.0F}},      // step larger than the range
        {5.0F, 4.0F, 1.0F, {}},          // illegal: maximum below minimum
        {0.0F, 10.0F, 0.0F, {}},         // illegal: no increment
        {0.0F, 10.0F, -2.0F, {}},
        {0.0F, 1.0e9F, 1.0F, {}},        // more values than a range may give
        {0.0F, 1.0e30F, 1.0F, {}},
        {0.0F, 360.0F, 1.0e-30F, {}},
    };
    for (const Case& c : cases) {
        const auto v = expand_sensor_range(c.a, c.b, c.c);
        ASSERT_EQ(v.size(), c.want.size()) << c.a << " " << c.b << " " << c.c;
        for (std::size_t i = 0; i < v.size(); ++i) {
            EXPECT_TRUE(std::isfinite(v[i]));
            EXPECT_NEAR(v[i], c.want[i], 1e-5F);
        }
    }
}

// The count of a range is formed in double: the limit holds where an int would overflow.
TEST(SensorView, RangeCountsAtTheLimit) {
    EXPECT_EQ(expand_sensor_range(0.0F, 9999.0F, 1.0F).size(), 10000U);
    EXPECT_TRUE(expand_sensor_range(0.0F, 10000.0F, 1.0F).empty());
    EXPECT_EQ(sensor_range_count(0.0F, 1.0e30F, 1.0F), static_cast<double>(1.0e30F) + 1.0);
    EXPECT_EQ(sensor_range_count(0.0F, 3.0e38F, 1.0e-30F), HUGE_VAL);
    EXPECT_EQ(sensor_range_count(1.0F, 0.0F, 1.0F), 0.0);
}

}  // namespace
}  // namespace zeview::analyses
