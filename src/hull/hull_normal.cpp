// hull_normal.cpp: FindHullNormal, the inward hull normal at a point of the hull surface,
// and PointOnPanel, its test whether a point lies on a panel.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/fio.hpp"
#include "core/series.hpp"
#include "hull/hull.hpp"
#include "hull/messages.hpp"
#include "hull/panelization.hpp"

namespace zeview::hull {

// Works only with the point's offset in the panel's own plane: D is projected on the local axes
// (AXES 0-2 and 3-5), so a point off the plane counts as on it when its projection falls inside.
// Its distance to the plane is not tested here.
bool PointOnPanel(const Vec3& r, const QuadPanelProperties& p) {
    const Vec3 d{r[0] - p.centroid[0], r[1] - p.centroid[1], r[2] - p.centroid[2]};
    const float xi = p.axes[0] * d[0] + p.axes[1] * d[1] + p.axes[2] * d[2];
    const float eta = p.axes[3] * d[0] + p.axes[4] * d[1] + p.axes[5] * d[2];
    // The tolerance scales with the panel size. For example, a largest squared diagonal of 4 gives
    // 2e-5.
    const float tol = 1.0e-5F * std::sqrt(p.maxdiag2);
    const float len = std::sqrt(xi * xi + eta * eta);
    if (len < tol) return true;
    for (int m = 0; m < 4; ++m) {
        const int n = (m + 1) % 4;
        const float xm = p.local[2 * m], em = p.local[2 * m + 1];
        const float xn = p.local[2 * n], en = p.local[2 * n + 1];
        // A and B are cross products of the ray direction (XI, ETA) with corners M and N. The same
        // sign on both means the ray from the centroid passes between the two corners.
        const float a = eta * xm - xi * em;
        const float b = xi * en - eta * xn;
        if (std::fabs(a) >= tol) {
            // The ray from the centroid through the point crosses this edge at Q.
            if (a * b > 0.0F) {
                const float qx = (xm * b + xn * a) / (a + b), qy = (em * b + en * a) / (a + b);
                // Q is where the ray meets edge M-N. The point is accepted up to 10% beyond the
                // edge, and only on the side of the ray it points to.
                if (len <= 1.1F * std::sqrt(qx * qx + qy * qy) && qx * xi + qy * eta > 0.0F) return true;
            }
        } else if (len <= 1.1F * std::sqrt(xm * xm + em * em) && xm * xi + em * eta > 0.0F) {
            // When the ray runs almost through corner M, that corner's distance is the bound
            // instead.
            return true;
        }
    }
    return false;
}

// Writes its trace to unit 6. STATUS is 1 when the panel set overflows or no panel holds the
// point; otherwise it is 0.
void FindHullNormal(int msgunit, int half, const Vec3& r0, const HullGeometry& g, Vec3& normal, int& status) {
    status = 0;
    core::write(6, msg::NORMAL_POINT, "FindHullNormal: r0=", r0[0], r0[1], r0[2]);
    HullPanelSet set;
    BuildHullPanelSet(g, 1, true, set);
    if (set.count > MAXBP0) {
        detail::WritePanelOverflow(msgunit, msg::ERR308_NODE_POINT, set.count);
        status = 1;
        return;
    }
    // A point on the negative side of a half hull is moved to the modelled side. Its normal's y is
    // flipped back at the end.
    const bool mirrored = half == 1 && r0[1] < 0.0F;
    const Vec3 r{r0[0], mirrored ? -r0[1] : r0[1], r0[2]};
    const int n = set.count;
    std::vector<float> d2(static_cast<std::size_t>(n));
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int p = 0; p < n; ++p) {
        const Vec3& c = set.props[static_cast<std::size_t>(p)].centroid;
        d2[static_cast<std::size_t>(p)] =
            (r[0] - c[0]) * (r[0] - c[0]) + (r[1] - c[1]) * (r[1] - c[1]) + (r[2] - c[2]) * (r[2] - c[2]);
        // ORDER holds 1-based panel numbers, so every lookup subtracts one.
        order[static_cast<std::size_t>(p)] = p + 1;
    }
    core::SORTDX(d2, order);  // descending: the nearest centroid comes last
    std::vector<int> accepted;
    for (int i = n - 1; i >= 0; --i) {
        const int p = order[static_cast<std::size_t>(i)];
        const QuadPanelProperties& pr = set.props[static_cast<std::size_t>(p - 1)];
        // This is a cheap prefilter on squared distances. A centroid farther than the panel's
        // largest diagonal cannot belong to a panel holding the point.
        if (d2[static_cast<std::size_t>(i)] > pr.maxdiag2 || !PointOnPanel(r, pr)) continue;
        accepted.push_back(p);
        core::write(6, msg::NORMAL_PANEL, static_cast<int>(accepted.size()), pr.centroid[0], pr.centroid[1],
                    pr.centroid[2], p, pr.axes[6], pr.axes[7], pr.axes[8]);
    }
    if (accepted.empty()) {
        if (msgunit > 0) core::write(msgunit, "(A)", msg::NOT_ON_HULL);
        status = 1;
        normal = {0.0F, 0.0F, 0.0F};
        return;
    }
    auto nrm = [&](int p) {
        const auto& a = set.props[static_cast<std::size_t>(p - 1)].axes;
        return Vec3{a[6], a[7], a[8]};
    };
    // The nearest accepted panel is the reference. Only the sum of several normals is
    // renormalized; a single normal is used as stored.
    Vec3 v = nrm(accepted[0]);
    if (accepted.size() > 1) {
        const Vec3 first = v;
        for (std::size_t i = 1; i < accepted.size(); ++i) {
            const Vec3 o = nrm(accepted[i]);
            // Panels across a knuckle sharper than a right angle are left out.
            if (o[0] * first[0] + o[1] * first[1] + o[2] * first[2] > 0.0F) {
                for (int k = 0; k < 3; ++k) v[k] += o[k];
            }
        }
        const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        if (len > 0.0F) {
            for (float& x : v) x /= len;
        }
    }
    // With a half hull, R has y >= 0 here, so the else branch only takes points within 1e-6 of y =
    // 0.
    if (half != 1 || r[1] >= 1.0e-6F) {
        normal = {v[0], mirrored ? -v[1] : v[1], v[2]};
    } else {
        // On the centre plane of a half hull the normal lies in that plane.
        const float len = std::sqrt(v[0] * v[0] + v[2] * v[2]);
        normal = len > 0.0F ? Vec3{v[0] / len, 0.0F, v[2] / len} : Vec3{v[0], 0.0F, v[2]};
    }
}

}  // namespace zeview::hull
