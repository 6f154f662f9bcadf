// sectional_sums.cpp: SectionalPanelForces and SectionalPanelIntegrals, the loads of the
// wetted hull panels at a row of section planes and per unit length of strips.
#include <algorithm>
#include <cmath>

#include "hull/panelization.hpp"

namespace zeview::hull {

namespace {

// Panels or clipped parts with area at or below this are treated as empty.
constexpr float kAreaTol = 1.0e-10F;

// Only panels whose word 7 is 1 and whose two areas exceed the tolerance take part. This also
// keeps the later division by full_area away from zero.
bool takes_part(const PanelRecord& rec, float area, float full) {
    return rec[6] == 1 && area > kAreaTol && full > kAreaTol;
}

// Corner k (0 ... 3) is read from words 3k ... 3k + 2 of the quad.
Vec3 corner(const Quad& q, int k) { return {q[3 * k], q[3 * k + 1], q[3 * k + 2]}; }

// The load about R of force F acting at C, added to S.
void add_load(Load6& S, const Vec3& F, const Vec3& C, const Vec3& R) {
    // The moment about R is d x F, with d the offset of C from R.
    const Vec3 d{C[0] - R[0], C[1] - R[1], C[2] - R[2]};
    S[0] += F[0];
    S[1] += F[1];
    S[2] += F[2];
    S[3] += d[1] * F[2] - d[2] * F[1];
    S[4] += d[2] * F[0] - d[0] * F[2];
    S[5] += d[0] * F[1] - d[1] * F[0];
}

}  // namespace

void SectionalPanelForces(int half, std::span<const PanelRecord> records, std::span<const Vec3> normal,
                          std::span<const float> area, std::span<const float> full_area, std::span<const float> head,
                          int ns, std::span<const float> points, int axis, float x0, float x1,
                          std::span<float> results, std::span<const Quad> vertices) {
    // Panel arrays of different lengths are cut to the shortest, so extra entries are ignored.
    const std::size_t n = std::min({records.size(), normal.size(), area.size(), full_area.size(), head.size(),
                                    vertices.size()});
    // ns is capped by both spans: 30 point words and 90 result words allow min(10, 5) = 5
    // sections.
    ns = std::min({ns, static_cast<int>(points.size() / 3), static_cast<int>(results.size() / 18)});
    // The clamp only picks the coordinate of R that gives c; the raw axis still goes to the clip
    // and to the half-hull tests.
    const auto ax = static_cast<std::size_t>(std::clamp(axis, 1, 3) - 1);
    for (int i = 0; i < ns; ++i) {
        const auto ii = static_cast<std::size_t>(i);
        const Vec3 R{points[3 * ii], points[3 * ii + 1], points[3 * ii + 2]};
        const float c = R[ax];
        const float t = (c - x0) / (x1 - x0);
        Load6 S1{}, S2{};
        for (std::size_t j = 0; j < n; ++j) {
            if (!takes_part(records[j], area[j], full_area[j])) continue;
            // For a half hull cut normal to y, each panel is also taken mirrored in y, with the y
            // force flipped. A cut normal to x is completed after the sums instead; a cut normal
            // to z gets neither.
            const int mirrors = (half == 1 && axis == 2) ? 2 : 1;
            for (int m = 0; m < mirrors; ++m) {
                std::array<Vec3, 4> v{corner(vertices[j], 0), corner(vertices[j], 1), corner(vertices[j], 2),
                                      corner(vertices[j], 3)};
                Vec3 nrm = normal[j];
                if (m == 1) {
                    for (Vec3& p : v) p[1] = -p[1];
                }
                // Side +1 sums into S1 and side -1 into S2; the clip returns that side's centroid
                // C and area a.
                for (const int side : {1, -1}) {
                    Vec3 C{};
                    float a = 0.0F;
                    ClipQuadAtAxisPlane(v[0], v[1], v[2], v[3], c, C, side, axis, a);
                    if (!(a > 0.0F)) continue;
                    // The clipped area is scaled by area / full_area. For area 2, full area 4 and
                    // a clipped part of 1, the force is 0.5 * head along the normal.
                    const float w = area[j] * a / full_area[j];
                    Vec3 F{nrm[0] * w * head[j], nrm[1] * w * head[j], nrm[2] * w * head[j]};
                    if (m == 1) F[1] = -F[1];
                    add_load(side > 0 ? S1 : S2, F, C, R);
                }
            }
        }
        if (half == 1 && axis == 1) {
            detail::CompleteHalfHull(S1);
            detail::CompleteHalfHull(S2);
        }
        detail::AddSectionBlocks(results.subspan(18 * ii, 18), S1, S2, t);
    }
}

void SectionalPanelIntegrals(int half, std::span<const PanelRecord> records, std::span<const Vec3> normal,
                             std::span<const float> area, std::span<const float> full_area,
                             std::span<const float> head, std::span<const Quad> vertices, float xlo, float xhi,
                             const Vec3& R, Load6& out) {
    const std::size_t n = std::min({records.size(), normal.size(), area.size(), full_area.size(), head.size(),
                                    vertices.size()});
    Load6 S{};
    for (std::size_t j = 0; j < n; ++j) {
        if (!takes_part(records[j], area[j], full_area[j])) continue;
        const Vec3 p1 = corner(vertices[j], 0), p2 = corner(vertices[j], 1), p3 = corner(vertices[j], 2),
                   p4 = corner(vertices[j], 3);
        // The panel's x extent decides how it meets the strip xlo ... xhi.
        float xmax = -1.0e10F, xmin = 1.0e10F;
        for (const Vec3* p : {&p1, &p2, &p3, &p4}) {
            xmax = std::max(xmax, (*p)[0]);
            xmin = std::min(xmin, (*p)[0]);
        }
        Vec3 C{};
        float a = 0.0F;
        auto clip = [&](float at, int side, Vec3& cc, float& aa) { ClipQuadAtAxisPlane(p1, p2, p3, p4, at, cc, side, 1, aa); };
        if (xmax - xmin <= 1.0e-6F) {
            // A transverse panel counts whole at either end of the strip.
            if (std::fabs(xmax - xlo) <= 1.0e-6F) {
                clip(xhi, -1, C, a);
            } else if (std::fabs(xmax - xhi) <= 1.0e-6F) {
                clip(xlo, 1, C, a);
            } else {
                continue;
            }
        } else if (xhi >= xmax && xmin >= xlo) {
            clip(xlo, 1, C, a);
        } else if (xmax > xhi && xhi > xmin && xmin >= xlo) {
            clip(xhi, -1, C, a);
        } else if (xmax > xlo && xlo > xmin && xhi >= xmax) {
            clip(xlo, 1, C, a);
        } else if (xmax > xhi && xlo > xmin) {
            // Spanning both ends, the middle is the part above xlo plus the part below xhi less
            // the whole panel. With a0 = 3, a1 = 2 and a2 = 2 it is 1, and its centroid uses the
            // same area weights.
            Vec3 c1{}, c2{}, c0{};
            float a1 = 0.0F, a2 = 0.0F, a0 = 0.0F;
            clip(xlo, 1, c1, a1);
            clip(xhi, -1, c2, a2);
            QuadCentroidArea(p1, p2, p3, p4, c0, a0);
            a = a1 + a2 - a0;
            if (a > 0.0F) {
                for (int k = 0; k < 3; ++k) C[k] = (a1 * c1[k] + a2 * c2[k] - a0 * c0[k]) / a;
            }
        } else {
            continue;
        }
        if (!(a > 0.0F)) continue;
        const float w = a * area[j] / full_area[j];
        const Vec3 F{normal[j][0] * w * head[j], normal[j][1] * w * head[j], normal[j][2] * w * head[j]};
        add_load(S, F, C, R);
    }
    if (half == 1) detail::CompleteHalfHull(S);
    // The strip's total is divided by its width, with no check that xhi differs from xlo, and
    // added to out.
    for (int k = 0; k < 6; ++k) out[k] += S[k] / (xhi - xlo);
}

}  // namespace zeview::hull
