// sectional_loads_linear.cpp: pressure loads of rigid and segmented hulls from their
// accelerations, the load-balance trace, and the sectional and strip loads of a hull
// displaced by a small motion, with the loads on the cut faces.
#include <algorithm>
#include <cmath>

#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "core/span_check.hpp"
#include "core/vecmat.hpp"
#include "hull/messages.hpp"
#include "hull/panelization.hpp"
#include "hull/sectional_loads.hpp"

namespace zeview::hull {

namespace {

using Mat3 = std::array<float, 9>;

// Returns a x b by value through core::CROSS, so the callers below can nest it inside expressions.
Vec3 cross(const Vec3& a, const Vec3& b) {
    Vec3 c{};
    core::CROSS(a, b, c);
    return c;
}

// Applies the 3 x 3 matrix m to v through core::MATVEC and returns the product by value.
Vec3 times(std::span<const float, 9> m, const Vec3& v) {
    Vec3 r{};
    core::MATVEC(m, 3, 3, v, r);
    return r;
}

// The load p a n at the centroid, about R, added to L.
void add_pressure_load(Load6& L, float p, float area, const Vec3& n, const Vec3& centroid, const Vec3& R) {
    // The force is p * area along n. The moment is (centroid - R) x n, scaled by the same f, which
    // equals (centroid - R) x F without building F first.
    const float f = p * area;
    const Vec3 F{f * n[0], f * n[1], f * n[2]};
    const Vec3 M = cross(Vec3{centroid[0] - R[0], centroid[1] - R[1], centroid[2] - R[2]}, n);
    for (std::size_t k = 0; k < 3; ++k) {
        L[k] += F[k];
        L[3 + k] += f * M[k];
    }
}

// Every caller divides a velocity difference by dt, so a zero step is reported on unit 6 and the
// caller stops. A negative step passes.
bool step_usable(float dt) {
    if (dt != 0.0F) return true;
    core::error_line(6, msg::LOAD_TIME_STEP);
    return false;
}

// The per-segment coefficient blocks are MAXBP panels apart. With more than MAXBP panels, one
// segment's panels would index into the next segment's block, so the caller stops.
bool panels_fit(int m) {
    if (m <= MAXBP) return true;
    core::write(6, msg::LOAD_PANELS, m, MAXBP);
    return false;
}

// The pressure of a panel: its six coefficients times the accelerations.
float panel_pressure(std::span<const float> coefs, std::size_t first, const std::array<float, 6>& acc) {
    // Dot product of the six coefficients at coefs[first ...] with the accelerations. With
    // coefficients 1, 0, 2, 0, 0, 0 and accelerations 3, 9, 0.5, 9, 9, 9, the pressure is 3 + 1 =
    // 4.
    float p = 0.0F;
    for (std::size_t k = 0; k < 6; ++k) p += coefs[first + k] * acc[k];
    return p;
}

}  // namespace

void RigidAccelerationLoads(int half, int m, std::span<const PanelRecord> records, std::span<const float, 6> vnow,
                            std::span<const float, 6> vbefore, std::span<const float, 6> gsub, const Vec3& R,
                            std::span<const Vec3> centroids, std::span<const Vec3> normals,
                            std::span<const float> areas, std::span<const float> coefs, std::span<float> pressure,
                            Load6& load, float dt) {
    // Each span is checked against the count of entries indexed below before any access; coefs
    // must hold six per panel.
    core::detail::need(records, m, "RigidAccelerationLoads");
    core::detail::need(centroids, m, "RigidAccelerationLoads");
    core::detail::need(normals, m, "RigidAccelerationLoads");
    for (auto s : {areas}) core::detail::need(s, m, "RigidAccelerationLoads");
    core::detail::need(coefs, 6LL * m, "RigidAccelerationLoads");
    core::detail::need(pressure, m, "RigidAccelerationLoads");
    // A negative m counts as zero panels.
    const auto n = static_cast<std::size_t>(std::max(m, 0));
    // Pressures and load are reset before the time-step check, so a zero dt returns them all zero.
    std::fill_n(pressure.begin(), n, 0.0F);
    load = {};
    if (!step_usable(dt)) return;
    const Vec3 v{vnow[0], vnow[1], vnow[2]}, w{vnow[3], vnow[4], vnow[5]};
    const Vec3 wxv = cross(w, v);
    std::array<float, 6> acc{};
    for (std::size_t k = 0; k < 3; ++k) {
        // The linear part is the finite-difference acceleration, less gsub, plus w x v of the
        // current state. With vnow[0] = 2, vbefore[0] = 1, dt = 0.5, gsub[0] = 0 and no rotation,
        // acc[0] = 2.
        acc[k] = (vnow[k] - vbefore[k]) / dt - (gsub[k] - wxv[k]);
        acc[3 + k] = (vnow[3 + k] - vbefore[3 + k]) / dt - gsub[3 + k];
    }
    // For the half hull only the symmetric components 1, 3 and 5 (0-based 0, 2, 4) drive the
    // pressures.
    if (half == 1) acc[1] = acc[3] = acc[5] = 0.0F;
    for (std::size_t j = 0; j < n; ++j) {
        // Only panels whose record word 7 is 1 get a pressure and a load; every other panel keeps
        // pressure 0.
        if (records[j][6] != 1) continue;
        pressure[j] = panel_pressure(coefs, 6 * j, acc);
        add_pressure_load(load, pressure[j], areas[j], normals[j], centroids[j], R);
    }
    // The load of the modelled half is completed for the whole hull, as the header states.
    if (half == 1) detail::CompleteHalfHull(load);
}

void SegmentAccelerationLoads(int nb, int half, int m, std::span<const PanelRecord> records,
                              std::span<const float> positions, std::span<const float> vnow,
                              std::span<const float> vbefore, std::span<const float> gsub,
                              std::span<const float> refs, std::span<const Vec3> centroids,
                              std::span<const Vec3> normals, std::span<const float> areas,
                              std::span<const float> coefs, std::span<float> pressure, std::span<Load6> loads,
                              float dt) {
    // A negative nb counts as no segments; the span checks below scale with this count.
    const long long segs = std::max(nb, 0);
    for (auto s : {positions, vnow, vbefore}) core::detail::need(s, 6 * segs, "SegmentAccelerationLoads");
    core::detail::need(gsub, 12 * segs, "SegmentAccelerationLoads");
    core::detail::need(refs, 3 * segs, "SegmentAccelerationLoads");
    core::detail::need(records, m, "SegmentAccelerationLoads");
    core::detail::need(centroids, m, "SegmentAccelerationLoads");
    core::detail::need(normals, m, "SegmentAccelerationLoads");
    core::detail::need(areas, m, "SegmentAccelerationLoads");
    core::detail::need(pressure, m, "SegmentAccelerationLoads");
    core::detail::need(loads, segs, "SegmentAccelerationLoads");
    const auto n = static_cast<std::size_t>(std::max(m, 0));
    const auto nseg = static_cast<std::size_t>(segs);
    std::fill_n(pressure.begin(), n, 0.0F);
    std::fill_n(loads.begin(), nseg, Load6{});
    // Outputs are cleared before either check, so a refused call leaves zero pressures and loads.
    // coefs is checked only after panels_fit, since its size depends on MAXBP.
    if (!panels_fit(m) || !step_usable(dt)) return;
    core::detail::need(coefs, 6LL * MAXBP * segs, "SegmentAccelerationLoads");
    for (std::size_t k = 0; k < nseg; ++k) {
        Mat3 r{}, rt{};
        // The rotation of segment k comes from its 6-word position. Only the first six of its 12
        // gsub words are read, turned by r.
        core::ROTM6T(positions.subspan(6 * k, 6), r, rt);
        const Vec3 g1 = times(r, Vec3{gsub[12 * k], gsub[12 * k + 1], gsub[12 * k + 2]});
        const Vec3 g2 = times(r, Vec3{gsub[12 * k + 3], gsub[12 * k + 4], gsub[12 * k + 5]});
        std::array<float, 6> acc{};
        for (std::size_t c = 0; c < 6; ++c) {
            // Unlike RigidAccelerationLoads, no w x v term enters the linear part here.
            acc[c] = (vnow[6 * k + c] - vbefore[6 * k + c]) / dt - (c < 3 ? g1[c] : g2[c - 3]);
        }
        if (half == 1) acc[1] = acc[3] = acc[5] = 0.0F;
        // Every segment's accelerations add into every panel's pressure, through block k of the
        // coefficients. Panel j = 2 of segment k = 1 starts at 6 * (2 + 5000) = 30012.
        for (std::size_t j = 0; j < n; ++j) pressure[j] += panel_pressure(coefs, 6 * (j + MAXBP * k), acc);
    }
    for (std::size_t j = 0; j < n; ++j) {
        // The summed pressure is kept for every panel, but its load goes only to the segment that
        // word 7 names. A value of 0 or above nb contributes to no load.
        const int seg = records[j][6];
        if (seg < 1 || seg > nb) continue;
        const auto k = static_cast<std::size_t>(seg - 1);
        // Each segment's moments are taken about its own reference point, refs[3k ... 3k + 2].
        add_pressure_load(loads[k], pressure[j], areas[j], normals[j], centroids[j],
                          Vec3{refs[3 * k], refs[3 * k + 1], refs[3 * k + 2]});
    }
    if (half == 1) {
        for (std::size_t k = 0; k < nseg; ++k) detail::CompleteHalfHull(loads[k]);
    }
}

void LoadBalanceTrace(int unit, float time, std::span<const float, 6> position, std::span<const float, 6> velocity,
                      std::span<const float, 6> acceleration, float mass, std::span<const float, 9> inertia,
                      const Load6& A, const Load6& B, float rho, float g, float L) {
    Mat3 r{}, rt{};
    core::ROTM6T(position, r, rt);
    const Vec3 a{acceleration[0], acceleration[1], acceleration[2]};
    const Vec3 alpha{acceleration[3], acceleration[4], acceleration[5]};
    const Vec3 w = times(rt, Vec3{velocity[3], velocity[4], velocity[5]});
    const Vec3 ma = times(r, a);
    const Vec3 Ia = times(r, times(inertia, alpha));
    const Vec3 gyro = times(r, cross(w, times(inertia, w)));
    const Load6 Q{mass * ma[0], mass * ma[1], mass * ma[2], Ia[0] + gyro[0], Ia[1] + gyro[1], Ia[2] + gyro[2]};
    // Forces scale by rho g L^3 and moments by one more L. With rho = 1025, g = 9.81 and L = 2,
    // fscale is about 80442 and mscale about 160884.
    const float fscale = rho * g * L * L * L, mscale = fscale * L;
    auto scaled = [&](const Load6& x) {
        Load6 s{};
        for (std::size_t k = 0; k < 6; ++k) s[k] = x[k] * (k < 3 ? fscale : mscale);
        return s;
    };
    Load6 AB{}, AQ{};
    for (std::size_t k = 0; k < 6; ++k) {
        AB[k] = A[k] - B[k];
        AQ[k] = A[k] - Q[k];
    }
    // Time is scaled by sqrt(L / g); for L = 100 and g = 9.81 that factor is about 3.19.
    core::write(unit, msg::LOAD_BALANCE_TIME, time * std::sqrt(L / g));
    // Writes the four loads in the fixed order A - B, B, Q, A - Q, one line each.
    for (const Load6& x : {AB, B, Q, AQ}) core::write(unit, msg::LOAD_BALANCE_LOAD, std::span<const float>(scaled(x)));
}

void CutFaceLoad(std::span<const float, 9> R, std::span<const float, 6> xi, const Vec3& P,
                 std::span<const float, 7> q, const Vec3& n, const Vec3& C, Load6& load) {
    // The face normal is turned by R. The force is c along that turned normal, and the moment is
    // -(m x nr).
    const Vec3 nr = times(R, n);
    const float x3 = xi[2], x4 = xi[3], x5 = xi[4], x6 = xi[5];
    const float q1 = q[0], q2 = q[1], q3 = q[2], q4 = q[3], q5 = q[4], q6 = q[5];
    // c is built from the motion words xi[2], xi[3], xi[4] and the properties q[0], q[1], q[4].
    // xi[0], xi[1] and q[6] are not read.
    const float c = (x5 * P[0] - x3) * q1 - q5 - x4 * q2;
    // f combines the motion at the face's x position P[0], and d is that face's distance along x
    // from the strip centre C. d carries the moment from the face over to C.
    const float f = x3 - P[0] * x5, d = P[0] - C[0];
    const Vec3 m{x5 * (q4 - q5 * P[2]) - x6 * (q6 - q5 * P[1]) + (q1 * f + x4 * q2 + q5) * d,
                 (q2 - P[1] * q1) * f + (-P[1] + x6 * d) * q5 + ((q3 - q2 * P[1]) - (q4 - q5 * P[2])) * x4 + q6,
                 (q5 - P[2] * q1) * f + (-P[2] - x5 * d) * q5 + ((q6 - q5 * P[1]) + (q6 - q2 * P[2])) * x4 + q4};
    const Vec3 mn = cross(m, nr);
    load = {c * nr[0], c * nr[1], c * nr[2], -mn[0], -mn[1], -mn[2]};
}

namespace {

enum class CutAxis { X, Y };

// The sectional loads of the displaced hull at cuts normal to x or y.
void linear_section_loads(CutAxis cut, std::span<const float, 6> X0, std::span<const float, 6> X, int ns,
                          std::span<const float> points, const Load6& LT, std::span<const Load6> near,
                          std::span<const float> q, std::span<const float> w, std::span<const float> P, float x0,
                          float x1, std::span<float> output, const char* who) {
    // Per section the spans must hold 3 point words, one near load, 7 face properties, 2 side
    // scalars, 6 side-point words and 18 results.
    core::detail::need(points, 3LL * ns, who);
    core::detail::need(near, ns, who);
    core::detail::need(q, 7LL * ns, who);
    core::detail::need(w, 2LL * ns, who);
    core::detail::need(P, 6LL * ns, who);
    core::detail::need(output, 18LL * ns, who);
    // With no sections nothing is checked further or written, so equal x0 and x1 are only reported
    // when there is work.
    if (ns < 1) return;
    // Equal bounds would make t divide by zero below; the routine reports and writes nothing.
    if (!(x1 != x0)) {
        core::error_line(6, msg::LOAD_RANGE);
        return;
    }
    std::array<float, 6> xi{};
    // xi is the small motion from the reference position X0. Its rotation r (and rt) is shared by
    // all sections.
    for (std::size_t k = 0; k < 6; ++k) xi[k] = X[k] - X0[k];
    Mat3 r{}, rt{};
    core::ROTM6T(xi, r, rt);
    const float x3 = xi[2], x4 = xi[3], x5 = xi[4], x6 = xi[5];
    for (std::size_t i = 0; i < static_cast<std::size_t>(ns); ++i) {
        const float xs = points[3 * i], ys = points[3 * i + 1], zs = points[3 * i + 2];
        // t places the cut between x0 and x1 along x or y. With x0 = 0, x1 = 100 and a cut at 25,
        // t = 0.25 and s = 0.75.
        const float t = ((cut == CutAxis::X ? xs : ys) - x0) / (x1 - x0);
        // The section point's height is shifted by X0[2] before entering the moment terms.
        const float Z = X0[2] + zs;
        const float q1 = q[7 * i], q2 = q[7 * i + 1], q3 = q[7 * i + 2], q4 = q[7 * i + 3], q5 = q[7 * i + 4],
                    q6 = q[7 * i + 5];
        Load6 S[2]{};
        for (std::size_t side = 0; side < 2; ++side) {
            // Side 0 starts from the near-side load. Side 1 starts from the rest of the hull, LT
            // minus near, so the two sides together hold LT.
            Load6 L = near[i];
            if (side == 1) {
                for (std::size_t k = 0; k < 6; ++k) L[k] = LT[k] - near[i][k];
            }
            const float L1 = L[0], L2 = L[1], L3 = L[2], L4 = L[3], L5 = L[4], L6 = L[5];
            // Each side has its own scalar w[2i + side] and point P[6i + 3 side ...]; dx, dy and
            // dz are that point's offset from the section point.
            const float ws = w[2 * i + side];
            const float dx = P[6 * i + 3 * side] - xs, dy = P[6 * i + 3 * side + 1] - ys,
                        dz = P[6 * i + 3 * side + 2] - zs;
            // A1, A2 and A3 are the products of the side load with the motion. B reuses them as
            // the lever term for the moments about x and y.
            const float A1 = L5 * x4, A2 = L2 * x5, A3 = L1 * x3, B = A2 - A3 - A1;
            const float Fz = ws - A1 + A2 - A3;
            const float Mx = -(L4 + (A1 - A2 + A3) * Z) * x4 +
                             (-(L6 - L5 * xs) * x4 + (L3 - L2 * xs) * x5 - (L2 - L1 * xs) * x3) * x6 +
                             (x6 * dx + dy - x4 * dz) * ws + L6 * x5 - L5 * x3 - ys * B;
            const float My = (-(L4 - L5 * ys) * x4 + (L6 - L2 * ys) * x5 - (L5 - L1 * ys) * x3) * x6 + L6 * x4 -
                             ws * (dx - x6 * dy + dz * x5) - L3 * x5 + L2 * x3 + B * xs +
                             ((A2 - A1) * x5 - L1 * x5 * x3) * Z;
            // The cut face of side 0 faces the negative cut axis and that of side 1 the positive
            // axis, so the two face loads oppose each other.
            const float sgn = side == 0 ? -1.0F : 1.0F;
            float c = 0.0F;
            Vec3 u{}, n{};
            if (cut == CutAxis::X) {
                n = {sgn, 0.0F, 0.0F};
                c = (x5 * xs - x3) * q1 - q5 - q2 * x4;
                const float e1 = q2 - ys * q1, e2 = q3 - ys * q2, e3 = q5 - Z * q1, e4 = q4 - Z * q5,
                            e5 = q6 - Z * q2, e6 = q6 - ys * q5, g1 = x4 * e5, g2 = xs * e3 * x5;
                u = {(g1 - g2 + xs * e1 * x6 + x3 * e3 + e4) * x5 - (x4 * e2 + x3 * e1 + e6) * x6,
                     (g2 - g1 + e2 - e4) * x4 - e3 * x4 * x3 + e6 - xs * e1 * x5 + x3 * e1,
                     ((x3 - xs * x5) * e1 + x4 * e2 + e5 + e6) * x4 + e4 - xs * e3 * x5 + x3 * e3};
            } else {
                n = {0.0F, sgn, 0.0F};
                c = (-x4 * ys - x3) * q1 - q5 + q2 * x5;
                const float h1 = q5 - Z * q1, h2 = q2 - xs * q1, h3 = q4 - Z * q5, h4 = q6 - Z * q2,
                            h5 = q6 - xs * q5, h6 = q3 - xs * q2, k = ys * x4 + x3;
                u = {(-x5 * h4 + h1 * k - (q3 - xs * q1) + h3) * x5 + k * h2 + h5,
                     (-ys * h1 * x4 + x6 * ys * h2 + x5 * h4 - h3) * x4 + (-h6 * x5 + x3 * h2 + h5) * x6 - h1 * x4 * x3,
                     (-x4 * ys * h2 + h6 * x5 - h4 - h5) * x5 - x5 * h2 * x3 + h3 + h1 * k};
            }
            // The face normal is turned by r; c acts along it, Fz adds to z, and u x nr is taken
            // off the moments.
            const Vec3 nr = times(r, n);
            const Vec3 un = cross(u, nr);
            const Vec3 F{c * nr[0], c * nr[1], c * nr[2] + Fz};
            const Vec3 M{Mx - un[0], My - un[1], -un[2]};
            // Both side loads are turned by rt before the section blocks are added.
            const Vec3 f = times(rt, F), m = times(rt, M);
            S[side] = {f[0], f[1], f[2], m[0], m[1], m[2]};
        }
        // S[0] enters as the first load of AddSectionBlocks and S[1] as the second, added into the
        // 18 results of section i.
        detail::AddSectionBlocks(output.subspan(18 * i, 18), S[0], S[1], t);
    }
}

}  // namespace

void LinearSectionLoadsX(std::span<const float, 6> X0, std::span<const float, 6> X, int ns,
                         std::span<const float> points, const Load6& LT, std::span<const Load6> near,
                         std::span<const float> q, std::span<const float> w, std::span<const float> P, float x0,
                         float x1, std::span<float> output) {
    linear_section_loads(CutAxis::X, X0, X, ns, points, LT, near, q, w, P, x0, x1, output, "LinearSectionLoadsX");
}

void LinearSectionLoadsY(std::span<const float, 6> X0, std::span<const float, 6> X, int ns,
                         std::span<const float> points, const Load6& LT, std::span<const Load6> near,
                         std::span<const float> q, std::span<const float> w, std::span<const float> P, float x0,
                         float x1, std::span<float> output) {
    linear_section_loads(CutAxis::Y, X0, X, ns, points, LT, near, q, w, P, x0, x1, output, "LinearSectionLoadsY");
}

// Returns before any span check when there are no strips.
void LinearStripLoads(std::span<const float, 6> X0, std::span<const float, 6> X, std::span<const float> Q,
                      std::span<const float> q, std::span<const float> w, std::span<const float> P, int ns,
                      std::span<const float> bounds, std::span<Load6> out) {
    if (ns < 1) return;
    core::detail::need(Q, 6LL * ns, "LinearStripLoads");
    // Interior cuts number ns - 1, but one strip still reads the 7 properties of one cut, hence
    // max(ns - 1, 1).
    core::detail::need(q, 7LL * std::max(ns - 1, 1), "LinearStripLoads");
    core::detail::need(w, ns, "LinearStripLoads");
    core::detail::need(P, 3LL * ns, "LinearStripLoads");
    core::detail::need(bounds, ns + 1LL, "LinearStripLoads");
    core::detail::need(out, ns, "LinearStripLoads");
    const auto n = static_cast<std::size_t>(ns);
    for (std::size_t i = 0; i < n; ++i) {
        // Every strip width is checked before any output is touched, so one zero-width strip
        // leaves all outputs unchanged. It also keeps the later division by len nonzero.
        if (!(bounds[i + 1] != bounds[i])) {
            core::error_line(6, msg::LOAD_STRIP);
            return;
        }
    }
    std::array<float, 6> xi{};
    for (std::size_t k = 0; k < 6; ++k) xi[k] = X[k] - X0[k];
    Mat3 r{}, rt{};
    // Here the rotation is built from the displaced position X itself. xi still supplies the
    // motion words.
    core::ROTM6T(X, r, rt);
    const float x3 = xi[2], x4 = xi[3], x5 = xi[4], x6 = xi[5];
    for (std::size_t i = 0; i < n; ++i) {
        const float Q1 = Q[6 * i], Q2 = Q[6 * i + 1], Q3 = Q[6 * i + 2], Q4 = Q[6 * i + 3], Q5 = Q[6 * i + 4],
                    Q6 = Q[6 * i + 5];
        const float P1 = P[3 * i], P2 = P[3 * i + 1], P3 = P[3 * i + 2], ws = w[i];
        // A strip's own term gives only the z force and the x and y moments; the cut faces below
        // add the rest.
        Load6 L{0.0F,
                0.0F,
                ws - Q5 * x4 + Q2 * x5 - Q1 * x3,
                (P2 - x4 * P3) * ws - Q4 * x4 + x5 * Q6 - Q5 * x3,
                x4 * Q6 - ws * (P3 * x5 - x6 * P2) - x5 * Q3 + Q2 * x3 + (Q2 * x5 - Q1 * x3 - Q5 * x4) * P1,
                0.0F};
        // Moments of the cut faces are taken about the strip's midpoint on the x axis.
        const Vec3 C{0.5F * (bounds[i] + bounds[i + 1]), 0.0F, 0.0F};
        // The cut faces: after the first strip's lower end and before the last one's upper
        // end there is none.
        auto face = [&](std::size_t at, std::size_t cutno, float sense) {
            Load6 f{};
            CutFaceLoad(r, xi, Vec3{bounds[at], 0.0F, 0.0F}, q.subspan(7 * cutno).first<7>(), Vec3{sense, 0.0F, 0.0F},
                        C, f);
            for (std::size_t k = 0; k < 6; ++k) L[k] += f[k];
        };
        // With 3 strips, strip 0 gets cut 0 at bounds[1] with sense +1, strip 1 gets cut 0 (-1)
        // and cut 1 (+1), and strip 2 gets cut 1 at bounds[2] (-1). With 2 strips both meet cut 0
        // at bounds[1] with opposite senses.
        if (i == 0) {
            face(1, 0, 1.0F);
        } else if (i == n - 1) {
            face(n - 1, n - 2, -1.0F);
        } else {
            face(i, i - 1, -1.0F);
            face(i + 1, i, 1.0F);
        }
        const Vec3 f = times(rt, Vec3{L[0], L[1], L[2]}), m = times(rt, Vec3{L[3], L[4], L[5]});
        // Dividing by the width makes a load per unit length, added to whatever out[i] holds.
        const float len = bounds[i + 1] - bounds[i];
        for (std::size_t k = 0; k < 3; ++k) {
            out[i][k] += f[k] / len;
            out[i][3 + k] += m[k] / len;
        }
    }
}

}  // namespace zeview::hull
