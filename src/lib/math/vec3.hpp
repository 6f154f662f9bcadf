// vec3.hpp: the small 3-vector helpers the math library's routines share (differences,
// products, lengths, columns of a 3 x n array, normalising with a tolerance).
#pragma once
#ifndef ZEVIEW_SEES_MATH
#error "vec3.hpp belongs to zeview_math, which this library does not link"
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "core/vecmat.hpp"

namespace zeview::math::detail {

using P3 = std::array<double, 3>;
using CV3 = std::span<const double, 3>;

inline P3 sub(CV3 a, CV3 b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline P3 cross(CV3 a, CV3 b) {
    P3 c{};
    core::DCROSS(a, b, c);
    return c;
}
inline double dot(CV3 a, CV3 b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline double len(CV3 a) { return std::sqrt(dot(a, a)); }
// Column k (from 0) of an array of points stored three values each.
inline P3 col(std::span<const double> P, int k) { return {P[3 * k], P[3 * k + 1], P[3 * k + 2]}; }
inline void put_col(std::span<double> B, int k, CV3 v) { std::copy(v.begin(), v.end(), B.begin() + 3 * k); }
// Divides v by its length when that exceeds t, else zeroes it; returns the length.
inline double unit_or_zero(std::span<double, 3> v, double t) {
    const double L = len(v);
    if (L > t) {
        for (double& c : v) c /= L;
    } else {
        std::fill(v.begin(), v.end(), 0.0);
    }
    return L;
}

}  // namespace zeview::math::detail
