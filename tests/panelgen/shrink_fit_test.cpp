// shrink_fit_test.cpp: the clearance ratio of a box inside a circle (its corners reach
// sqrt(2)/2 of the way out), no body, the fitted-curve map, and the search: an ellipse
// shrunk onto a box encloses it and touches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {
namespace {

std::vector<float> ellipse(float a, float b, int n) {
    std::vector<float> c;
    for (int k = 0; k <= n; ++k) {
        const double t = 2.0 * std::numbers::pi * (k % n) / n;
        c.insert(c.end(), {static_cast<float>(a * std::cos(t)), static_cast<float>(b * std::sin(t)), 0.0F});
    }
    return c;
}

// The box |x| <= hx, |y| <= hy as four segments.
std::vector<float> box(float hx, float hy) {
    return {hx, -hy, 0, hx, hy, 0, hx, hy, 0, -hx, hy, 0, -hx, hy, 0, -hx, -hy, 0, -hx, -hy, 0, hx, -hy, 0};
}

TEST(WLCLRN, BoxCornersReachTheirShareOfTheWay) {
    const auto circle = ellipse(2, 2, 64);
    const std::array<float, 3> centre{0, 0, 0};
    float r = 0;
    WLCLRN(65, circle, 4, box(1, 1), centre, 0, 1, r);
    EXPECT_NEAR(r, std::sqrt(0.5F), 1e-5F);
    WLCLRN(65, circle, 0, {}, centre, 0, 1, r);
    EXPECT_EQ(r, 1e-6F);
    // Stretched to half its width the circle is the ellipse x^2/4 + y^2 = 1, which meets the
    // corner's ray at the radius sqrt(1.6): the corner lies beyond it (the polygon's chords a
    // little inside the ellipse).
    WLCLRN(65, circle, 4, box(1, 1), centre, 0, 0.5F, r);
    EXPECT_NEAR(r, std::sqrt(2.0F / 1.6F), 2e-3F);
}

TEST(WLXFRM, ShiftStretchAndScaleAboutTheCentre) {
    const std::vector<float> c{3, 2, 5, -1, -4, 1};
    std::vector<float> out(6);
    const std::array<float, 2> centre{1, 1};
    WLXFRM(2, c, centre, 0.5F, 2.0F, 0.25F, out);
    EXPECT_EQ(out, (std::vector<float>{1 + 0.25F + 0.5F * 2, 1 + 0.5F * 2 * 1, 0, 1 + 0.25F + 0.5F * -2, 1 + 1.0F * -5, 0}));
}

float point_segment(const float* p, const float* a, const float* b) {
    const float dx = b[0] - a[0], dy = b[1] - a[1];
    const float t = std::clamp(((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (dx * dx + dy * dy), 0.0F, 1.0F);
    return std::hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy);
}

TEST(WLSHRK, AnEllipseShrinksOntoABox) {
    const int n = 81;
    const auto curve = ellipse(4, 2, n - 1);
    const auto body = box(1, 0.5F);
    std::vector<float> fit(3 * n);
    WLSHRK(n, curve, 4, body, fit);
    // Every body corner inside the fit, the fit well inside the ellipse, and the two touching.
    std::vector<float> segs;
    for (int k = 0; k + 1 < n; ++k) {
        segs.insert(segs.end(), {fit[3 * k], fit[3 * k + 1], 0, fit[3 * k + 3], fit[3 * k + 4], 0});
    }
    float gap = 1e30F;
    for (int e = 0; e < 4; ++e) {
        const float* p = body.data() + 6 * e;
        int in = 0;
        PTINWL(std::span<const float>(p, 2), n - 1, segs, 0, in);
        EXPECT_EQ(in, 1) << "corner " << e;
        for (int k = 0; k + 1 < n; ++k) gap = std::min(gap, point_segment(p, &fit[3 * k], &fit[3 * k + 3]));
    }
    for (int k = 0; k < n; ++k) {
        for (int e = 0; e < 4; ++e) gap = std::min(gap, point_segment(&fit[3 * k], body.data() + 6 * e, body.data() + 6 * e + 3));
        EXPECT_LT(std::hypot(fit[3 * k] / 4.0F, fit[3 * k + 1] / 2.0F), 0.81F) << "point " << k;
    }
    EXPECT_LT(gap, 1e-4F);
}

}  // namespace
}  // namespace zeview::panelgen
