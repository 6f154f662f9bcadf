// panel_arrays.cpp: the component work set, the per-panel arrays and the properties of one
// quadrilateral panel.
#include <algorithm>
#include <cmath>

#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

ComponentWorkSet::ComponentWorkSet(int capacity)
    : X(static_cast<std::size_t>(std::clamp(capacity, 1, MAXCMP)) * GRIDFLOATS, 0.0F) {}

PanelArrays::PanelArrays(int maxtp) {
    const auto n = static_cast<std::size_t>(std::max(maxtp, 0));
    rcrnl.assign(12 * n, 0.0F);
    rcl.assign(3 * n, 0.0F);
    antl.assign(9 * n, 0.0F);
    rloc.assign(8 * n, 0.0F);
    dmax2.assign(n, 0.0F);
    area.assign(n, 0.0F);
    sidl.assign(4 * n, 0.0F);
    sidv.assign(8 * n, 0.0F);
    ipndat.assign(7 * n, 0);
    nabor.assign(4 * n, 0);
}

void PanelArrays::properties(int option, int p) {
    const auto q = static_cast<std::size_t>(p - 1);
    PanelProperties(option, std::span<const float>(rcrnl).subspan(12 * q, 12), std::span(rcl).subspan(3 * q, 3),
                    std::span(antl).subspan(9 * q, 9), std::span(rloc).subspan(8 * q, 8), dmax2[q], area[q],
                    std::span(sidl).subspan(4 * q, 4), std::span(sidv).subspan(8 * q, 8));
}

void PanelArrays::move(int from, int to, bool with_nabor) {
    const auto f = static_cast<std::size_t>(from - 1);
    const auto t = static_cast<std::size_t>(to - 1);
    auto shift = [&](auto& v, std::size_t width) {
        std::copy_n(v.begin() + static_cast<std::ptrdiff_t>(width * f), width,
                    v.begin() + static_cast<std::ptrdiff_t>(width * t));
    };
    shift(ipndat, 7);
    shift(rcrnl, 12);
    shift(rcl, 3);
    shift(antl, 9);
    shift(rloc, 8);
    shift(dmax2, 1);
    shift(area, 1);
    shift(sidl, 4);
    shift(sidv, 8);
    if (with_nabor) shift(nabor, 4);
}

namespace {
using V3 = std::array<double, 3>;
V3 sub(const V3& a, const V3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
V3 cross(const V3& a, const V3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double norm(const V3& a) { return std::sqrt(dot(a, a)); }
}  // namespace

void PanelProperties(int option, std::span<const float> corners, std::span<float> rcl, std::span<float> antl,
                     std::span<float> rloc, float& dmax2, float& area, std::span<float> sidl,
                     std::span<float> sidv) {
    std::array<V3, 4> p{};
    V3 c{0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        for (int a = 0; a < 3; ++a) {
            p[k][a] = corners[3 * k + a];
            c[a] += 0.25 * p[k][a];
        }
    }
    V3 n = cross(sub(p[2], p[0]), sub(p[3], p[1]));
    if (option == 1) {
        // A side on the waterplane gives the normal: the diagonals of a panel cut into a
        // triangle can point anywhere in its plane's sense.
        for (int k = 0; k < 4; ++k) {
            const V3& s = p[k];
            const V3& e = p[(k + 1) % 4];
            if (s[2] >= -1e-6 && e[2] >= -1e-6) {
                const V3 ns = cross(sub(e, s), sub(c, s));
                if (norm(ns) > 1e-6) {
                    n = ns;
                    break;
                }
            }
        }
    }
    const V3 m = sub({0.5 * (p[2][0] + p[3][0]), 0.5 * (p[2][1] + p[3][1]), 0.5 * (p[2][2] + p[3][2])}, c);
    const V3 t1 = cross(m, n);
    const V3 t2 = cross(n, t1);
    std::array<V3, 3> ax{V3{0, 0, 0}, V3{0, 0, 0}, V3{0, 0, 0}};
    const std::array<const V3*, 3> col{&t1, &t2, &n};
    for (int k = 0; k < 3; ++k) {
        const double len = norm(*col[k]);
        if (len > 0.0) {
            for (int a = 0; a < 3; ++a) ax[k][a] = (*col[k])[a] / len;
        }
    }
    for (int k = 0; k < 3; ++k) {
        for (int a = 0; a < 3; ++a) antl[3 * k + a] = static_cast<float>(ax[k][a]);
    }
    for (int a = 0; a < 3; ++a) rcl[a] = static_cast<float>(c[a]);
    std::array<std::array<double, 2>, 4> xy{};
    for (int k = 0; k < 4; ++k) {
        const V3 d = sub(p[k], c);
        xy[k] = {dot(d, ax[0]), dot(d, ax[1])};
        rloc[2 * k] = static_cast<float>(xy[k][0]);
        rloc[2 * k + 1] = static_cast<float>(xy[k][1]);
    }
    const double d1x = xy[2][0] - xy[0][0], d1y = xy[2][1] - xy[0][1];
    const double d2x = xy[3][0] - xy[1][0], d2y = xy[3][1] - xy[1][1];
    dmax2 = static_cast<float>(std::max(d1x * d1x + d1y * d1y, d2x * d2x + d2y * d2y));
    area = static_cast<float>(0.5 * std::abs(d1x * d2y - d1y * d2x));
    for (int k = 0; k < 4; ++k) {
        const auto& a = xy[k];
        const auto& b = xy[(k + 1) % 4];
        sidv[2 * k] = static_cast<float>(b[0] - a[0]);
        sidv[2 * k + 1] = static_cast<float>(b[1] - a[1]);
        sidl[k] = static_cast<float>(std::hypot(b[0] - a[0], b[1] - a[1]));
    }
}

}  // namespace zeview::panelgen
