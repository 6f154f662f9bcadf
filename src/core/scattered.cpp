// scattered.cpp: inverse-distance weighting of scattered points, bilinear and trilinear cells.
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/interp_quad.hpp"
#include "core/span_check.hpp"

namespace zeview::core {

namespace {

// This is the most neighbours a search keeps; Nearest refuses any K above it.
constexpr int kSlots = 4;
// When the nearest distance is at or below this, the point's own data is returned unweighted,
// which also keeps 1/d^2 finite.
constexpr float kExactHit = 1e-6f;

// The K nearest points in increasing distance; point numbers from 1, mirror images negative.
struct Nearest {
    int k;
    // Empty slots start far away with point 0, so the first points offered fill them in order, and
    // filled() stops at the first point 0.
    std::array<float, kSlots> dist{1e10f, 1e10f, 1e10f, 1e10f};
    std::array<int, kSlots> point{0, 0, 0, 0};

    explicit Nearest(int kk, const char* who) : k(kk) {
        if (k < 1 || k > kSlots) throw std::invalid_argument(std::string(who) + ": K must lie in 1..4");
    }
    // A point displaces only strictly farther entries, so earlier points win ties.
    void offer(float d, int i) {
        // This is an insertion sort: entries from slot s shift down one and the farthest drops
        // out. A point that is no nearer than all K is ignored.
        for (int s = 0; s < k; ++s) {
            if (dist[s] > d) {
                for (int t = k - 1; t > s; --t) {
                    dist[t] = dist[t - 1];
                    point[t] = point[t - 1];
                }
                dist[s] = d;
                point[s] = i;
                return;
            }
        }
    }
    int filled() const {
        int m = 0;
        while (m < k && point[m] != 0) ++m;
        return m;
    }
    // w_s = (1/d_s^2) / sum (1/d_j^2) over the first m slots.
    std::array<float, kSlots> weights(int m) const {
        // For example, distances 1 and 2 give raw weights 1 and 0.25, which normalise to 0.8 and
        // 0.2.
        std::array<float, kSlots> w{};
        float total = 0.0f;
        for (int s = 0; s < m; ++s) {
            w[s] = 1.0f / (dist[s] * dist[s]);
            total += w[s];
        }
        for (int s = 0; s < m; ++s) w[s] /= total;
        return w;
    }
};

// P holds three floats per point, of which only the first two are read. A sign of -1 mirrors the
// point across y = 0.
float plane_distance(std::span<const float> p, int i, std::span<const float> q, float sign = 1.0f) {
    const float dx = q[0] - p[3 * (i - 1)];
    const float dy = q[1] - sign * p[3 * (i - 1) + 1];
    return std::sqrt(dx * dx + dy * dy);
}

// The K nearest of the N points in the plane; none when there are fewer points than K.
std::optional<Nearest> nearest_in_plane(int n, std::span<const float> p, int k,
                                        std::span<const float> q, const char* who) {
    detail::need(q, 2, who);
    // With n >= k every slot of the result is filled, so callers can weight all K slots.
    if (n < k) return std::nullopt;
    detail::need(p, 3LL * n, who);
    Nearest nb(k, who);
    for (int i = 1; i <= n; ++i) nb.offer(plane_distance(p, i, q), i);
    return nb;
}

// Fraction of the way from lo to hi; a cell of zero width stays at its lower side.
float fraction(float v, float lo, float hi) { return hi == lo ? 0.0f : (v - lo) / (hi - lo); }

// Bilinear value of the four corner values F at Q in the rectangle of the first four corners C.
float bilinear(std::span<const float> c, std::span<const float> f, std::span<const float> q) {
    // Corners are triples. u runs in x from corner 1 to corner 2, and v runs in y from corner 1 to
    // corner 4. F goes round with corner 3 at (u,v) = (1,1) and corner 4 at (0,1). With F =
    // 1,2,3,4, u = 0.25 and v = 0.5, the result is 2.5.
    const float u = fraction(q[0], c[0], c[3]);
    const float v = fraction(q[1], c[1], c[10]);
    return (f[0] * (1.0f - u) + f[1] * u) * (1.0f - v) + (f[3] * (1.0f - u) + f[2] * u) * v;
}

}  // namespace

// F holds four floats per point, and the first three are read as value, x-slope and y-slope. Each
// neighbour's value is carried linearly to Q along its slopes before the weighted mean is taken.
// Fewer than K points give 0.
void IDWGRAD(int n, std::span<const float> p, std::span<const float> f, int k,
             std::span<const float> q, float& r) {
    const auto found = nearest_in_plane(n, p, k, q, "IDWGRAD");
    if (!found) {
        r = 0.0f;
        return;
    }
    detail::need(f, 4LL * n, "IDWGRAD");
    const Nearest& nb = *found;
    if (nb.dist[0] <= kExactHit) {
        r = f[4 * (nb.point[0] - 1)];
        return;
    }
    const auto w = nb.weights(k);
    float sum = 0.0f;
    for (int s = 0; s < k; ++s) {
        const int i = nb.point[s] - 1;
        const float carried = f[4 * i] + (q[0] - p[3 * i]) * f[4 * i + 1] + (q[1] - p[3 * i + 1]) * f[4 * i + 2];
        sum += w[s] * carried;
    }
    r = sum;
}

// Takes the weighted mean of each of the four floats per neighbour separately, without slopes.
void IDWVEC(int n, std::span<const float> p, std::span<const float> f, int k,
            std::span<const float> q, std::span<float> r) {
    detail::need(r, 4, "IDWVEC");
    const auto found = nearest_in_plane(n, p, k, q, "IDWVEC");
    if (!found) {
        for (int c = 0; c < 4; ++c) r[c] = 0.0f;
        return;
    }
    detail::need(f, 4LL * n, "IDWVEC");
    const Nearest& nb = *found;
    if (nb.dist[0] <= kExactHit) {
        for (int c = 0; c < 4; ++c) r[c] = f[4 * (nb.point[0] - 1) + c];
        return;
    }
    const auto w = nb.weights(k);
    for (int c = 0; c < 4; ++c) {
        float sum = 0.0f;
        for (int s = 0; s < k; ++s) sum += w[s] * f[4 * (nb.point[s] - 1) + c];
        r[c] = sum;
    }
}

// Values sit at stride ld in F. With isym 1 each point is offered again with y negated and a
// negative number, so a mirror image near Q takes its original's value through abs.
void IDWSYM(int isym, int n, std::span<const float> p, std::span<const float> f, int ld, int k,
            std::span<const float> q, float& r) {
    auto found = nearest_in_plane(n, p, k, q, "IDWSYM");
    if (!found) {
        r = 0.0f;
        return;
    }
    detail::need(f, 1LL + static_cast<long long>(n - 1) * ld, "IDWSYM");
    Nearest& nb = *found;
    if (isym == 1) {
        for (int i = 1; i <= n; ++i) nb.offer(plane_distance(p, i, q, -1.0f), -i);
    }
    auto value = [&](int point) { return f[static_cast<std::size_t>(std::abs(point) - 1) * ld]; };
    if (nb.dist[0] <= kExactHit) {
        r = value(nb.point[0]);
        return;
    }
    const auto w = nb.weights(k);
    float sum = 0.0f;
    for (int s = 0; s < k; ++s) sum += w[s] * value(nb.point[s]);
    r = sum;
}

// Works in three dimensions with l values per point. Fewer than K points are allowed here, and
// ifar 1 reports that no neighbour was used and leaves r as it was.
void IDW3D(int n, std::span<const float> p, std::span<const float> f, int k, int l,
           std::span<const float> q, std::span<float> r, int& ifar) {
    detail::need(q, 3, "IDW3D");
    detail::need(r, l, "IDW3D");
    detail::need(p, 3LL * n, "IDW3D");
    detail::need(f, static_cast<long long>(l) * n, "IDW3D");
    Nearest nb(k, "IDW3D");
    for (int i = 1; i <= n; ++i) {
        const float dx = q[0] - p[3 * (i - 1)];
        const float dy = q[1] - p[3 * (i - 1) + 1];
        const float dz = q[2] - p[3 * (i - 1) + 2];
        nb.offer(std::sqrt(dx * dx + dy * dy + dz * dz), i);
    }
    // Only slots that hold a point take part: fewer than K points must not read point 0.
    const int m = nb.filled();
    if (m == 0) {
        ifar = 1;
        return;
    }
    if (nb.dist[0] <= kExactHit) {
        ifar = 0;
        for (int c = 0; c < l; ++c) r[c] = f[static_cast<std::size_t>(nb.point[0] - 1) * l + c];
        return;
    }
    // When the nearest point is at distance 0.2 or more, nothing is interpolated.
    if (nb.dist[0] >= 0.2f) {
        ifar = 1;
        return;
    }
    ifar = 0;
    const auto w = nb.weights(m);
    for (int c = 0; c < l; ++c) {
        float sum = 0.0f;
        for (int s = 0; s < m; ++s) sum += w[s] * f[static_cast<std::size_t>(nb.point[s] - 1) * l + c];
        r[c] = sum;
    }
}

// C holds four corners of three floats each. Only the x of corners 1 and 2 and the y of corners 1
// and 4 set the cell.
void BILIN4(std::span<const float> c, std::span<const float> f, std::span<const float> q, float& r) {
    detail::need(c, 12, "BILIN4");
    detail::need(f, 4, "BILIN4");
    detail::need(q, 2, "BILIN4");
    r = bilinear(c, f, q);
}

void TRILIN8(std::span<const float> c, std::span<const float> f, std::span<const float> q, float& r) {
    detail::need(c, 24, "TRILIN8");
    detail::need(f, 8, "TRILIN8");
    detail::need(q, 3, "TRILIN8");
    // Depth runs from the z of corner 1 to the z of corner 5. The first four values lie on the
    // lower face and the next four on the upper, and both faces use corners 1 to 4 for x and y.
    const float w = fraction(q[2], c[2], c[14]);
    r = bilinear(c, f.first(4), q) * (1.0f - w) + bilinear(c, f.subspan(4, 4), q) * w;
}

}  // namespace zeview::core
