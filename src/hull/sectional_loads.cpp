// sectional_loads.cpp: sectional loads of a finite-element surface model, of point loads,
// of line elements with the inertia relief of mass points, and the strip loads per unit
// length of line loads and line elements.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "core/span_check.hpp"
#include "core/vecmat.hpp"
#include "hull/messages.hpp"
#include "hull/panelization.hpp"
#include "hull/sectional_loads.hpp"

namespace zeview::hull {

namespace {

// Loads within this distance of a cut plane are split half and half between its sides.
constexpr float kOnCutPlane = 1.0e-6F;
// Unit number of the loadfe.dat trace file.
constexpr int kTraceUnit = 66;

// Clamps the axis to 1..3 and makes it 0-based; axis 5 gives index 2.
std::size_t axis_index(int axis) { return static_cast<std::size_t>(std::clamp(axis, 1, 3) - 1); }

// points holds x, y, z triples, one per section.
Vec3 point_of(std::span<const float> points, std::size_t i) {
    return {points[3 * i], points[3 * i + 1], points[3 * i + 2]};
}

// The load L (acting at p) about c, added w times to S.
void add_about(Load6& S, const Vec3& p, const Load6& L, const Vec3& c, float w) {
    Load6 m{};
    core::ADDMOM(p, L, c, m);
    // w scales the moved load before adding it, so side shares such as 0.5 split one load between
    // S1 and S2.
    for (std::size_t k = 0; k < 6; ++k) S[k] += w * m[k];
}

Load6 force_load(const Vec3& F) { return {F[0], F[1], F[2], 0.0F, 0.0F, 0.0F}; }

// A load at coordinate v beside the plane at c: its shares of the far and the near side.
void side_shares(float v, float c, float& far, float& near) {
    // With c = 10, v = 10.0000005 gives halves, v = 12 gives far = 1 and v = 8 gives near = 1.
    if (std::fabs(v - c) <= kOnCutPlane) {
        far = near = 0.5F;
    } else {
        far = v >= c ? 1.0F : 0.0F;
        near = 1.0F - far;
    }
}

// The blend weight of a section; the range must have two ends.
bool range_usable(float x0, float x1) {
    // Equal ends would make the blend weight (c - x0)/(x1 - x0) divide by zero. The case is
    // reported on unit 6 instead.
    if (x1 != x0) return true;
    core::error_line(6, msg::LOAD_RANGE);
    return false;
}

// Overlap length d and midpoint m of [u, v] with the strip [p, q]; d = 0 without one.
void overlap(float u, float v, float p, float q, float& d, float& m) {
    d = 0.0F;
    m = 0.0F;
    // The four cases are: inside the strip, crossing its upper end, crossing its lower end, and
    // covering it. Given u ≤ v and p ≤ q, [2, 6] against [4, 10] gives d = 2 and m = 5, while a
    // mere touch such as [2, 4] gives d = 0.
    if (q >= v && u >= p) {
        d = v - u;
        m = (u + v) / 2.0F;
    } else if (v > q && q > u && u >= p) {
        d = q - u;
        m = (u + q) / 2.0F;
    } else if (v > p && p > u && q >= v) {
        d = v - p;
        m = (v + p) / 2.0F;
    } else if (v > q && p > u) {
        d = q - p;
        m = (p + q) / 2.0F;
    }
}

// The FE trace's line of a section: xmc and components 3 and 5 of three loads.
void trace_line(float xmc, const float* b1, const float* b2, const float* b3) {
    // Components 3 and 5 are entries 2 and 4 of each six-component block.
    core::write(kTraceUnit, msg::LOADFE_VALUES, xmc, b1[2], b2[2], b3[2], b1[4], b2[4], b3[4]);
}

}  // namespace

// For each section point, loads on the side where the cut axis coordinate is at least c go to S1
// and the rest to S2, both about the point R. Mode 1 uses nodal forces. Other modes use the mean
// corner pressure of each triangle or quad along its scaled unit normal. The fsecld blocks are
// traced to loadfe.dat before and after, and the range and counts are traced too.
void FESectionalLoads(int ifesym, int mode, int nfenods, int nfetrig, int nfequad, std::span<const Vec3> nodes,
                      std::span<const std::array<int, 4>> trig, std::span<const std::array<int, 5>> quad,
                      std::span<const float> normal_factor, std::span<const float> pressure,
                      std::span<const Vec3> force, int nbca, std::span<const float> points, int axis, float xstern,
                      float xbow, std::span<float> fsecld) {
    core::detail::need(nodes, nfenods, "FESectionalLoads");
    core::detail::need(trig, nfetrig, "FESectionalLoads");
    core::detail::need(quad, nfequad, "FESectionalLoads");
    if (mode == 1) {
        core::detail::need(force, nfenods, "FESectionalLoads");
    } else {
        core::detail::need(pressure, nfenods, "FESectionalLoads");
        core::detail::need(normal_factor, std::max(nfetrig, 0) + std::max(nfequad, 0), "FESectionalLoads");
    }
    core::detail::need(points, 3LL * nbca, "FESectionalLoads");
    // Each section has three six-component blocks, 18 floats.
    core::detail::need(fsecld, 18LL * nbca, "FESectionalLoads");
    const std::size_t ax = axis_index(axis);
    const auto ns = static_cast<std::size_t>(std::max(nbca, 0));
    int status = 0;
    // The unit is freed at the end only if this open reported status 0.
    core::OPNFIXED(kTraceUnit, "loadfe.dat", 1, status);
    core::write_line(kTraceUnit, msg::LOADFE_INPUT);
    // Traces fsecld as it stands on entry, before any section adds to it.
    for (std::size_t i = 0; i < ns; ++i) {
        const float* f = fsecld.data() + 18 * i;
        trace_line(points[3 * i + ax], f, f + 6, f + 12);
    }
    // The range is checked only when there are sections. An unusable range skips the loop, but the
    // trace is still written.
    const bool usable = ns == 0 || range_usable(xstern, xbow);
    // For a half model cut across y, each node or element is added again reflected to -y.
    const bool mirror = ifesym == 2 && axis == 2;
    double area_total = 0.0, volume_total = 0.0;
    for (std::size_t i = 0; i < ns && usable; ++i) {
        const Vec3 R = point_of(points, i);
        const float c = R[ax];
        // Blend weight of the section; xstern = 0, xbow = 100 and c = 25 give t = 0.25.
        const float t = (c - xstern) / (xbow - xstern);
        Load6 S1{}, S2{};
        if (mode == 1) {
            for (int k = 0; k < nfenods; ++k) {
                for (int m = 0; m < (mirror ? 2 : 1); ++m) {
                    Vec3 P = nodes[static_cast<std::size_t>(k)];
                    Vec3 F = force[static_cast<std::size_t>(k)];
                    if (m == 1) {
                        P[1] = -P[1];
                        F[1] = -F[1];
                    }
                    float far = 0.0F, near = 0.0F;
                    side_shares(P[ax], c, far, near);
                    add_about(S1, P, force_load(F), R, far);
                    add_about(S2, P, force_load(F), R, near);
                }
            }
        } else {
            const int nel = std::max(nfetrig, 0) + std::max(nfequad, 0);
            for (int e = 0; e < nel; ++e) {
                std::array<int, 4> id{};
                int corners = 4;
                if (e < nfetrig) {
                    const auto& r = trig[static_cast<std::size_t>(e)];
                    // A triangle repeats its third corner as the fourth so the quad formulas below
                    // serve both shapes. Only three corners enter the averages.
                    id = {r[1], r[2], r[3], r[3]};
                    corners = 3;
                } else {
                    const auto& r = quad[static_cast<std::size_t>(e - nfetrig)];
                    id = {r[1], r[2], r[3], r[4]};
                }
                // Elements that name a node outside 1..nfenods are skipped.
                if (std::ranges::any_of(id, [&](int n) { return n < 1 || n > nfenods; })) continue;
                std::array<Vec3, 4> P{};
                float p = 0.0F, ybar = 0.0F;
                for (int k = 0; k < 4; ++k) P[k] = nodes[static_cast<std::size_t>(id[k] - 1)];
                for (int k = 0; k < corners; ++k) {
                    p += pressure[static_cast<std::size_t>(id[k] - 1)];
                    ybar += P[k][1];
                }
                p /= static_cast<float>(corners);
                ybar /= static_cast<float>(corners);
                Vec3 av{};
                // Half the cross product of the diagonals is the area vector of the quad. With P3
                // = P2 it is that of the triangle.
                core::CROSS(Vec3{P[2][0] - P[0][0], P[2][1] - P[0][1], P[2][2] - P[0][2]},
                            Vec3{P[3][0] - P[1][0], P[3][1] - P[1][1], P[3][2] - P[1][2]}, av);
                for (float& v : av) v *= 0.5F;
                const float A = std::sqrt(av[0] * av[0] + av[1] * av[1] + av[2] * av[2]);
                // The negated test also skips a NaN area.
                if (!(A > 0.0F)) continue;  // no area, no force
                // normal_factor is indexed over the triangles first, then the quads.
                const float fac = normal_factor[static_cast<std::size_t>(e)];
                const Vec3 n{av[0] / A * fac, av[1] / A * fac, av[2] / A * fac};
                // Totals are taken on the first section only, so each element counts once. The
                // volume sums -A·ybar·n_y.
                if (i == 0) {
                    area_total += A;
                    volume_total -= double(A) * ybar * n[1];
                }
                for (int m = 0; m < (mirror ? 2 : 1); ++m) {
                    std::array<Vec3, 4> Q = P;
                    Vec3 dir = n;
                    if (m == 1) {
                        for (Vec3& q : Q) q[1] = -q[1];
                        dir[1] = -dir[1];
                    }
                    for (const int side : {1, -1}) {
                        Vec3 C{};
                        float a = 0.0F;
                        // For each side of the plane, the outputs C and a serve as the point and
                        // area that the element's pressure acts on. The force is booked by C
                        // against c, as in side_shares.
                        ClipQuadAtAxisPlane(Q[0], Q[1], Q[2], Q[3], c, C, side, axis, a);
                        const Vec3 F{p * a * dir[0], p * a * dir[1], p * a * dir[2]};
                        add_about(C[ax] >= c ? S1 : S2, C, force_load(F), R, 1.0F);
                    }
                }
            }
        }
        // A half model cut along x is completed on the sums instead of by mirroring nodes.
        if (ifesym == 2 && axis == 1) {
            detail::CompleteHalfHull(S1);
            detail::CompleteHalfHull(S2);
        }
        detail::AddSectionBlocks(fsecld.subspan(18 * i, 18), S1, S2, t);
        if (i == 0) core::write_line(kTraceUnit, msg::LOADFE_INCREMENT);
        Load6 S3{};
        // S3 is only traced. With t = 0.25 it is 0.75·S2 - 0.25·S1.
        for (std::size_t k = 0; k < 6; ++k) S3[k] = (1.0F - t) * S2[k] - t * S1[k];
        trace_line(c, S1.data(), S2.data(), S3.data());
    }
    // A half model's area and volume are doubled.
    if (ifesym == 2) {
        area_total *= 2.0;
        volume_total *= 2.0;
    }
    core::write(kTraceUnit, msg::LOADFE_COUNTS, msg::LOADFE_COUNTS_TEXT, nfenods, nfetrig, nfequad, nbca);
    core::write(kTraceUnit, msg::LOADFE_RANGE, msg::LOADFE_RANGE_TEXT, ifesym, xstern, xbow);
    // Area and volume exist only for pressure mode.
    if (mode > 1) {
        core::write(kTraceUnit, msg::LOADFE_TOTALS, msg::LOADFE_TOTALS_TEXT, static_cast<float>(area_total),
                    static_cast<float>(volume_total));
    }
    core::write_line(kTraceUnit, msg::LOADFE_OUTPUT);
    for (std::size_t i = 0; i < ns; ++i) {
        const float* f = fsecld.data() + 18 * i;
        trace_line(points[3 * i + ax], f, f + 6, f + 12);
    }
    if (status == 0) core::FREEUNIT(kTraceUnit);
}

// Splits each point load between the sides of each section's plane and adds the result into output
// with the blend weight. When rotate is 1, the caller's loads are rotated in place first, even if
// no section follows.
void SectionalPointLoads(std::span<const float, 9> rot, int ns, int np, std::span<const float> points,
                         std::span<const Vec3> load_points, int axis, float x0, float x1, int rotate,
                         std::span<Load6> loads, std::span<float> output) {
    core::detail::need(load_points, np, "SectionalPointLoads");
    core::detail::need(loads, np, "SectionalPointLoads");
    core::detail::need(points, 3LL * ns, "SectionalPointLoads");
    core::detail::need(output, 18LL * ns, "SectionalPointLoads");
    const auto n = static_cast<std::size_t>(std::max(np, 0));
    if (rotate == 1) {
        for (std::size_t k = 0; k < n; ++k) {
            Load6& L = loads[k];
            // Force and moment are copied out because MATVEC writes back into the same load.
            const Vec3 F{L[0], L[1], L[2]}, M{L[3], L[4], L[5]};
            core::MATVEC(rot, 3, 3, F, std::span<float>(L.data(), 3));
            core::MATVEC(rot, 3, 3, M, std::span<float>(L.data() + 3, 3));
        }
    }
    if (ns < 1 || !range_usable(x0, x1)) return;
    const std::size_t ax = axis_index(axis);
    for (std::size_t i = 0; i < static_cast<std::size_t>(ns); ++i) {
        const Vec3 R = point_of(points, i);
        const float c = R[ax];
        Load6 S1{}, S2{};
        for (std::size_t k = 0; k < n; ++k) {
            float far = 0.0F, near = 0.0F;
            side_shares(load_points[k][ax], c, far, near);
            add_about(S1, load_points[k], loads[k], R, far);
            add_about(S2, load_points[k], loads[k], R, near);
        }
        detail::AddSectionBlocks(output.subspan(18 * i, 18), S1, S2, (c - x0) / (x1 - x0));
    }
}

// Gives each mass point minus its mass times the point acceleration from PTVELAC. The moment is
// minus the diagonal inertia times the angular acceleration, minus omega × (I·omega). The angular
// acceleration is motion[3..5] and omega is motion[9..11]. For m = 2 and a = (0, 0, 3) the force
// is (0, 0, -6).
void PointInertiaLoads(std::span<const float, 12> motion, int nm, std::span<const Vec3> positions,
                       std::span<const float> masses, std::span<const Vec3> inertias, std::span<Load6> out) {
    core::detail::need(positions, nm, "PointInertiaLoads");
    core::detail::need(masses, nm, "PointInertiaLoads");
    core::detail::need(inertias, nm, "PointInertiaLoads");
    core::detail::need(out, nm, "PointInertiaLoads");
    const auto alpha = motion.subspan<3, 3>();
    const auto omega = motion.subspan<9, 3>();
    for (std::size_t j = 0; j < static_cast<std::size_t>(std::max(nm, 0)); ++j) {
        Vec3 v{}, a{};
        core::PTVELAC(motion.first<6>(), motion.last<6>(), positions[j], v, a);
        const Vec3& I = inertias[j];
        const Vec3 Iw{I[0] * omega[0], I[1] * omega[1], I[2] * omega[2]};
        Vec3 gyro{};
        core::CROSS(omega, Iw, gyro);
        const float m = masses[j];
        out[j] = {-m * a[0], -m * a[1], -m * a[2], -I[0] * alpha[0] - gyro[0], -I[1] * alpha[1] - gyro[1],
                  -I[2] * alpha[2] - gyro[2]};
    }
}

// Only kinds equal to 1 take part. Sections are cut for modes 1, 11, axis+1 and axis+11, so for
// axis 2 that means modes 3 and 13. Modes of 10 and above also add inertia relief. Elements with
// end code 1 or axis+1 are split at each plane. The others are summed once into T, applied at the
// origin.
void SectionalElementLoads(int ns, int ne, std::span<const float> points, int axis, float x0, float x1,
                           std::span<const Load6> element_loads, std::span<const int> kinds,
                           std::span<const int> end_codes, std::span<const std::array<float, 6>> ends,
                           std::span<float> output, int mode, float body_mass, std::span<const float, 9> body_inertia,
                           std::span<const float, 6> body_velocity, int nm, std::span<const Vec3> positions,
                           std::span<const float> masses, std::span<const Vec3> inertias) {
    for (auto s : {kinds, end_codes}) core::detail::need(s, ne, "SectionalElementLoads");
    core::detail::need(element_loads, ne, "SectionalElementLoads");
    core::detail::need(ends, ne, "SectionalElementLoads");
    core::detail::need(points, 3LL * ns, "SectionalElementLoads");
    core::detail::need(output, 18LL * ns, "SectionalElementLoads");
    const bool sections = mode == 1 || mode == 11 || mode == axis + 1 || mode == axis + 11;
    const bool relief = mode >= 10;
    if (!sections && !relief) return;
    if (ns < 1 || !range_usable(x0, x1)) return;
    const std::size_t ax = axis_index(axis);
    const Vec3 origin{};
    Load6 T{};
    for (std::size_t i = 0; i < static_cast<std::size_t>(ns); ++i) {
        const Vec3 R = point_of(points, i);
        const float c = R[ax];
        Load6 S1{}, S2{};
        for (std::size_t e = 0; e < static_cast<std::size_t>(std::max(ne, 0)); ++e) {
            if (kinds[e] != 1) continue;
            const Load6& L = element_loads[e];
            if (sections && (end_codes[e] == 1 || end_codes[e] == axis + 1)) {
                const float a = ends[e][ax], b = ends[e][3 + ax];
                const float lo = std::min(a, b), hi = std::max(a, b);
                float f = 0.0F;
                // An element of zero length lying on the plane is split in halves.
                if (hi - lo <= kOnCutPlane && (std::fabs(a - c) <= kOnCutPlane || std::fabs(b - c) <= kOnCutPlane)) {
                    f = 0.5F;
                } else if (lo >= c) {
                    f = 1.0F;
                } else if (c > hi) {
                    f = 0.0F;
                } else {
                    // The share beyond the plane; lo = 2, hi = 6 and c = 3 give f = 0.75.
                    f = (hi - c) / (hi - lo);
                }
                add_about(S1, origin, L, R, f);
                add_about(S2, origin, L, R, 1.0F - f);
            } else if (i == 0) {
                for (std::size_t k = 0; k < 6; ++k) T[k] += L[k];
            }
        }
        detail::AddSectionBlocks(output.subspan(18 * i, 18), S1, S2, (c - x0) / (x1 - x0));
    }
    if (!relief) return;
    // Relief divides by the mass and by the diagonal entries 0, 4 and 8 of the inertia, so all
    // four must be nonzero.
    if (body_mass == 0.0F || body_inertia[0] == 0.0F || body_inertia[4] == 0.0F || body_inertia[8] == 0.0F) {
        core::error_line(6, msg::LOAD_RELIEF);
        return;
    }
    // The rigid body's accelerations under T, and the loads of its mass points that carry them.
    const std::array<float, 12> motion{T[0] / body_mass, T[1] / body_mass, T[2] / body_mass,
                                       T[3] / body_inertia[0], T[4] / body_inertia[4], T[5] / body_inertia[8],
                                       0.0F, 0.0F, 0.0F, body_velocity[3], body_velocity[4], body_velocity[5]};
    std::vector<Load6> W(static_cast<std::size_t>(std::max(nm, 0)));
    PointInertiaLoads(motion, nm, positions, masses, inertias, W);
    for (Load6& w : W) {
        // The inertia loads are negated so that the mass points carry T back.
        for (float& v : w) v = -v;
    }
    // The rotation is ignored because rotate is passed as 0.
    const std::array<float, 9> unused{};
    SectionalPointLoads(unused, ns, nm, points, positions, axis, x0, x1, 0, W, output);
}

// Adds into out the moment about R, per unit strip width, of the line load over [xlo, xhi].
// Segment i spans stations i to i+1. Its downward load q[i] is rotated, scaled by overlap/L[i] and
// placed at the overlap midpoint. Segment [0, 4] with L = 4 and q = 10 against strip [2, 6] gives
// d = 2, m = 3, a force of 5, and 1.25 after division by 4.
void StripLineLoads(std::span<const float, 9> rot, int n, std::span<const float> q, std::span<const float> L,
                    std::span<const float> stations, float xlo, float xhi, const Vec3& R, Load6& out) {
    for (auto s : {q, L}) core::detail::need(s, n, "StripLineLoads");
    core::detail::need(stations, n + 1LL, "StripLineLoads");
    const auto nn = static_cast<std::size_t>(std::max(n, 0));
    // A zero strip width or any zero segment length is reported and nothing is added.
    if (!(xhi != xlo) || std::any_of(L.begin(), L.begin() + static_cast<std::ptrdiff_t>(nn), [](float l) { return l == 0.0F; })) {
        core::error_line(6, msg::LOAD_STRIP);
        return;
    }
    Load6 S{};
    for (std::size_t i = 0; i < nn; ++i) {
        float d = 0.0F, m = 0.0F;
        overlap(stations[i], stations[i + 1], xlo, xhi, d, m);
        if (!(d > 1.0e-10F)) continue;
        const Vec3 down{0.0F, 0.0F, -q[i]};
        Vec3 F{};
        core::MATVEC(rot, 3, 3, down, F);
        for (float& v : F) v *= d / L[i];
        // The midpoint check discards overlaps whose midpoint falls outside the strip.
        if (xlo <= m && m <= xhi) add_about(S, Vec3{m, 0.0F, 0.0F}, force_load(F), R, 1.0F);
    }
    for (std::size_t k = 0; k < 6; ++k) out[k] += S[k] / (xhi - xlo);
}

// Spreads each kind-1 element with end code 1 or 2 over the strips by the x of its ends, entries 0
// and 3. Each strip takes the overlap fraction of the load, moved to the overlap midpoint and then
// to the strip centre, divided by the strip length. Any zero-width strip stops the call before
// anything is added.
void StripElementLoads(int ne, std::span<const int> kinds, std::span<const int> end_codes,
                       std::span<const std::array<float, 6>> ends, std::span<const Load6> loads, int ns,
                       std::span<const float> bounds, std::span<Load6> out) {
    for (auto s : {kinds, end_codes}) core::detail::need(s, ne, "StripElementLoads");
    core::detail::need(ends, ne, "StripElementLoads");
    core::detail::need(loads, ne, "StripElementLoads");
    core::detail::need(bounds, ns + 1LL, "StripElementLoads");
    core::detail::need(out, ns, "StripElementLoads");
    if (ns < 1) return;
    const auto nst = static_cast<std::size_t>(ns);
    for (std::size_t j = 0; j < nst; ++j) {
        if (!(bounds[j + 1] != bounds[j])) {
            core::error_line(6, msg::LOAD_STRIP);
            return;
        }
    }
    const Vec3 origin{};
    for (std::size_t e = 0; e < static_cast<std::size_t>(std::max(ne, 0)); ++e) {
        if (kinds[e] != 1 || (end_codes[e] != 1 && end_codes[e] != 2)) continue;
        float lo = ends[e][0], hi = ends[e][3];
        // Only one end is cut back to the range of the strips.
        if (lo < bounds[0]) {
            lo = bounds[0];
            // Raising hi turns an element wholly below the range into a point at bounds[0]. With
            // lo = -5, hi = -2 and bounds[0] = 0, the whole load falls in the first strip.
            hi = std::max(hi, bounds[0]);
        } else if (hi > bounds[nst]) {
            hi = bounds[nst];
            lo = std::min(lo, bounds[nst]);
        }
        for (std::size_t j = 0; j < nst; ++j) {
            const float b0 = bounds[j], b1 = bounds[j + 1];
            const float xj = 0.5F * (b0 + b1), Lj = b1 - b0;
            Load6 part{};
            if (std::fabs(hi - lo) >= 1.0e-8F) {
                float d = 0.0F, m = 0.0F;
                overlap(lo, hi, b0, b1, d, m);
                if (!(d > 1.0e-10F)) continue;
                Load6 at_m{};
                add_about(at_m, origin, loads[e], Vec3{m, 0.0F, 0.0F}, d / (hi - lo));
                add_about(part, Vec3{m, 0.0F, 0.0F}, at_m, Vec3{xj, 0.0F, 0.0F}, 1.0F);
            } else if (b0 <= hi && hi < b1) {
                add_about(part, origin, loads[e], Vec3{ends[e][0], ends[e][1], ends[e][2]}, 1.0F);
            } else {
                continue;
            }
            for (std::size_t k = 0; k < 6; ++k) out[j][k] += part[k] / Lj;
        }
    }
}

}  // namespace zeview::hull
