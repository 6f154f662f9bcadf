// planegeom.cpp: point in polygon, table slopes, and area and centroid of a triangle.
#include <algorithm>
#include <cmath>

#include "core/geomutil.hpp"
#include "core/span_check.hpp"

namespace zeview::core {

using detail::need;

// Counts the polygon edges that the horizontal line through y crosses at or left of x, and odd
// parity means inside. A point found on an edge returns true at once. An empty polygon skips the
// loop and gives false.
bool INPOLY(float x, float y, std::span<const float> px, std::span<const float> py) {
    const std::size_t np = px.size();
    need(py, static_cast<long long>(np), "INPOLY");
    bool inside = false;
    std::size_t j = np - 1;  // the edge from the last vertex to the first comes first
    for (std::size_t i = 0; i < np; j = i++) {
        const float yi = py[i], yj = py[j];
        // The half-open test counts a vertex lying exactly at height y for only one of its two
        // edges, so the parity is not flipped twice there.
        if (!((yi < y && y <= yj) || (yj < y && y <= yi))) continue;
        if (std::abs(yi - yj) >= 1e-30f) {
            // xs is the x where the edge meets the line at height y, found by linear interpolation
            // along the edge.
            const float xs = px[i] + (y - yi) / (yj - yi) * (px[j] - px[i]);
            if (std::abs(xs - x) < 1e-30f) return true;  // on the edge
            if (xs <= x) inside = !inside;
        } else {
            const float lo = std::min(px[i], px[j]), hi = std::max(px[i], px[j]);
            if (lo <= x && x <= hi) return true;
        }
    }
    return inside;
}

// Each slope uses the neighbours within the same id run: a central difference inside a run, a
// one-sided difference at a run end, and 0 for a point alone. For x = {0,1,2}, y = {0,1,4} and one
// id, s = {1, 2, 3}. Returns how many pairs had equal x.
int SLOPES(std::span<const float> x, std::span<const float> y, std::span<float> s,
           std::span<const int> id) {
    const std::size_t n = x.size();
    need(y, static_cast<long long>(n), "SLOPES");
    need(s, static_cast<long long>(n), "SLOPES");
    need(id, static_cast<long long>(n), "SLOPES");
    int flat = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t lo = (i > 0 && id[i] == id[i - 1]) ? i - 1 : i;
        const std::size_t hi = (i + 1 < n && id[i + 1] == id[i]) ? i + 1 : i;
        if (lo == hi) {
            s[i] = 0.0f;
        } else if (x[hi] == x[lo]) {
            s[i] = 0.0f;  // two points at one x have no slope
            ++flat;
        } else {
            s[i] = (y[hi] - y[lo]) / (x[hi] - x[lo]);
        }
    }
    return flat;
}

// Works like SLOPES for a single run: one-sided differences at the ends and central ones inside.
// An empty table writes nothing and a single point gets slope 0.
int DYDXTAB(std::span<const float> x, std::span<const float> y, std::span<float> d) {
    const std::size_t n = x.size();
    if (n == 0) return 0;
    need(y, static_cast<long long>(n), "DYDXTAB");
    need(d, static_cast<long long>(n), "DYDXTAB");
    if (n < 2) {
        d[0] = 0.0f;
        return 0;
    }
    int flat = 0;
    auto slope = [&](std::size_t lo, std::size_t hi) {
        if (x[hi] == x[lo]) {
            ++flat;
            return 0.0f;
        }
        return (y[hi] - y[lo]) / (x[hi] - x[lo]);
    };
    d[0] = slope(0, 1);
    for (std::size_t i = 1; i + 1 < n; ++i) d[i] = slope(i - 1, i + 1);
    d[n - 1] = slope(n - 2, n - 1);
    return flat;
}

// The area is half the length of the cross product of the two edges from p1, computed in double.
// For p1 = 0, p2 = (1,0,0) and p3 = (0,1,0): n = (0,0,1), the area is 0.5 and the centroid is
// (1/3, 1/3, 0).
void TRIPROP(std::span<const float> p1, std::span<const float> p2, std::span<const float> p3,
             float& area, std::span<float> c) {
    need(p1, 3, "TRIPROP");
    need(p2, 3, "TRIPROP");
    need(p3, 3, "TRIPROP");
    need(c, 3, "TRIPROP");
    double a[3], b[3];
    for (int k = 0; k < 3; ++k) {
        a[k] = static_cast<double>(p2[k]) - p1[k];
        b[k] = static_cast<double>(p3[k]) - p1[k];
    }
    const double n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const double ar = 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // The medians of a triangle cross at the vertex average, so one formula serves both a
    // proper and a degenerate triangle.
    double cc[3];
    for (int k = 0; k < 3; ++k) {
        cc[k] = (static_cast<double>(p1[k]) + p2[k] + p3[k]) / 3.0;
    }
    area = static_cast<float>(ar);
    for (int k = 0; k < 3; ++k) c[k] = static_cast<float>(cc[k]);
}

}  // namespace zeview::core
