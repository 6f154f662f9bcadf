// The righting-arm analysis at the library level: the movers, the balancing, the file
// records against gfortran, the statistics, and a half hull completed in a work copy.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hull/gz.hpp"
#include "hull/test_hulls.hpp"

namespace zeview::hull::testing {
namespace {

// The barge of the GZ tests, non-dimensional: x -0.5..0.5, y -0.08..0.08, z zlo..zhi;
// `nface` panels a face, `nsta` stations; half: the side y >= 0 only.
TestHull barge(int nface, int nsta, bool half = false, float zlo = -0.05F, float zhi = 0.05F) {
    TestHull h;
    const float B = 0.08F;
    std::vector<std::array<float, 2>> girth;
    auto edge = [&](std::array<float, 2> a, std::array<float, 2> b, int n) {
        for (int i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            girth.push_back({a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])});
        }
    };
    if (half) {
        edge({0.0F, zhi}, {B, zhi}, nface / 2);
        edge({B, zhi}, {B, zlo}, nface);
        edge({B, zlo}, {0.0F, zlo}, nface / 2);
        girth.push_back({0.0F, zlo});
    } else {
        edge({B, zhi}, {B, zlo}, nface);
        edge({B, zlo}, {-B, zlo}, nface);
        edge({-B, zlo}, {-B, zhi}, nface);
        edge({-B, zhi}, {B, zhi}, nface);
        girth.push_back({B, zhi});
    }
    h.component(nsta, static_cast<int>(girth.size()), 0, [&](int s, int w) {
        const auto& g = girth[static_cast<std::size_t>(w - 1)];
        return config::Point3{-0.5F + static_cast<float>(s - 1) / static_cast<float>(nsta - 1), g[0], g[1]};
    });
    const int ny = half ? nface / 2 : nface;
    const float y0 = half ? 0.0F : -B;
    for (int c = 1; c <= 2; ++c) {
        h.component(nface + 1, ny + 1, 0, [&](int s, int w) {
            const float t = static_cast<float>(s - 1) / static_cast<float>(nface);
            const float z = c == 1 ? zlo + t * (zhi - zlo) : zhi - t * (zhi - zlo);
            return config::Point3{c == 1 ? -0.5F : 0.5F, y0 + (B - y0) * static_cast<float>(w - 1) / static_cast<float>(ny), z};
        });
    }
    return h;
}

}  // namespace
}  // namespace zeview::hull::testing
