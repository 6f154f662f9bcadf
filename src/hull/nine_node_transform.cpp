// nine_node_transform.cpp: the unit normal of a nine-node (quadratic) panel and the rigid
// transformation of a body's component grids and loose points.
#include <algorithm>
#include <cmath>

#include "core/rotations.hpp"
#include "core/vecmat.hpp"
#include "hull/panels.hpp"

namespace zeview::hull {

namespace {

// Quadratic Lagrange functions on the nodes -1, 0, +1 and their derivatives.
void lagrange(float s, std::array<float, 3>& l, std::array<float, 3>& dl) {
    l[0] = 0.5F * s * (s - 1.0F);
    l[2] = s + l[0];
    l[1] = 1.0F - l[0] - l[2];
    dl = {s - 0.5F, -2.0F * s, s + 0.5F};
}

// Position in the node list of node (i, j) of the 3 x 3 pattern: corners 1, 3, 5, 7 and
// mid-sides 2, 4, 6, 8 anticlockwise, the centre 9.
constexpr int kNodeAt[3][3] = {{1, 2, 3}, {8, 9, 4}, {7, 6, 5}};  // [j][i]

}  // namespace

bool QuadraticPanelCross(std::span<const int, 9> nodes, std::span<const config::Point3> table, float xi, float eta,
                         Vec3& n) {
    n = {0.0F, 0.0F, 0.0F};
    // A node number outside the table is a panel with no shape.
    for (const int v : nodes) {
        if (v < 1 || static_cast<std::size_t>(v) > table.size()) return false;
    }
    std::array<float, 3> li{}, dli{}, lj{}, dlj{};
    lagrange(xi, li, dli);
    lagrange(eta, lj, dlj);
    Vec3 txi{}, teta{};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const config::Point3& p = table[static_cast<std::size_t>(nodes[kNodeAt[j][i] - 1] - 1)];
            for (int k = 0; k < 3; ++k) {
                txi[k] += dli[i] * lj[j] * p[k];
                teta[k] += li[i] * dlj[j] * p[k];
            }
        }
    }
    core::CROSS(txi, teta, n);
    return true;
}

void QuadraticPanelNormal(std::span<const int, 9> nodes, std::span<const config::Point3> table,
                          std::span<const float, 2> local, Vec3& normal, float tolerance, int& degenerate) {
    normal = {0.0F, 0.0F, 0.0F};
    degenerate = 1;
    Vec3 n{};
    if (!QuadraticPanelCross(nodes, table, local[0], local[1], n)) return;
    const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (len <= tolerance) return;
    degenerate = 0;
    for (int k = 0; k < 3; ++k) normal[k] = n[k] / len;
}

void TransformBodyGeometry(const Vec3& a, const Vec3& b, std::span<const float, 9> R, int ncomp,
                           std::span<const int> KSTA, std::span<const int> KWL,
                           std::span<const config::ComponentPoints> grids, int m, std::span<const Vec3> loose,
                           std::span<config::ComponentPoints> grids_out, std::span<Vec3> loose_out) {
    m = std::clamp(m, 0, static_cast<int>(std::min(loose.size(), loose_out.size())));
    for (std::size_t i = 0; i < static_cast<std::size_t>(m); ++i) {
        const Vec3 p = loose[i];
        core::XFMPTS(1, p, a, b, R, loose_out[i]);
    }
    ncomp = std::clamp(ncomp, 0, static_cast<int>(std::min({KSTA.size(), KWL.size(), grids.size(), grids_out.size()})));
    for (std::size_t c = 0; c < static_cast<std::size_t>(ncomp); ++c) {
        const int ns = std::clamp(KSTA[c], 0, config::MAXSTA), nw = std::clamp(KWL[c], 0, config::MAXWL);
        for (int w = 1; w <= nw; ++w) {
            for (int s = 1; s <= ns; ++s) {
                const Vec3 p{grids[c](1, s, w), grids[c](2, s, w), grids[c](3, s, w)};
                Vec3 q{};
                core::XFMPTS(1, p, a, b, R, q);
                for (int k = 0; k < 3; ++k) grids_out[c](k + 1, s, w) = q[k];
            }
        }
    }
}

}  // namespace zeview::hull
