// planing_forces.cpp: PBSectionGeometry, the strip forces of a planing hull over its cut
// stations (momentum of the sectional added mass, incident-wave pressure, cross-flow drag,
// skin friction) with the wetted-panel loads and the sectional added-mass matrix; and the
// deadrise functions, the trapezoidal integral and the friction line.
#include <algorithm>
#include <cmath>

#include "core/command_files.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/geomutil.hpp"
#include "core/rotations.hpp"
#include "config/config.hpp"
#include "hull/planing.hpp"
#include "seaway/evaluation.hpp"
#include "hull/hull_internal.hpp"

namespace zeview::hull {

namespace {

using M3 = std::array<float, 9>;  // by columns

// m is stored by columns: m[0..2] is the first column, so entry (row r, column c) is m[3c + r].
Vec3 mul(const M3& m, const Vec3& v) {
    return {m[0] * v[0] + m[3] * v[1] + m[6] * v[2], m[1] * v[0] + m[4] * v[1] + m[7] * v[2],
            m[2] * v[0] + m[5] * v[1] + m[8] * v[2]};
}
Vec3 add(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }

// The incident wave at one earth point: elevation, slopes, velocity, acceleration.
struct PointWave {
    // Incident wave elevation and its slopes in x and y at the point.
    float eta = 0, dx = 0, dy = 0;
    Vec3 u{}, a{};
};
// Evaluates the incident wave at the single earth point q. With full false, the evaluation flag is
// 1 and u and a stay zero. Each result takes the first element of its vector, or 0 when the vector
// is empty.
PointWave wave_at(const WaveInput& w, float t, const Vec3& q, bool full) {
    seaway::WaveResults r;
    seaway::EvalIncidentWave(t, w.field, w.rate, w.depth, 1, q, 1, full ? 0 : 1, r);
    PointWave p;
    auto first = [](const std::vector<float>& v) { return v.empty() ? 0.0F : v[0]; };
    p.eta = first(r.eta);
    p.dx = first(r.dx);
    p.dy = first(r.dy);
    if (full) {
        p.u = {first(r.u), first(r.v), first(r.w)};
        p.a = {first(r.ut), first(r.vt), first(r.wt)};
    }
    return p;
}

// Per cut and side, what one evaluation works out.
struct SideState {
    // nw is the point count after any waterline insertion. iwl is the 1-based waterline point. kch
    // is the 1-based chine point, 0 for none.
    int nw = 0, iwl = 1, kch = 0;
    bool dry = true;
    std::vector<Vec3> L, B;            // level-frame and body-frame points (up to 243)
    // Deadrise, wetted width, added mass, A0 and submerged area, each in the level frame and,
    // where the name ends in b, the body frame.
    float beta = 0, beta_b = 0, Bw = 0, Bb = 0, MA = 0, MAb = 0, A0 = 0, AREA = 0;
    Vec3 vr{}, Uvw{}, uw{}, aws{}, aps{};
    // Time and x derivatives. They stay zero unless time_derivatives and longitudinal_derivatives
    // set them.
    float dMAdt = 0, dAREAdt = 0, dA0dt = 0, dMAdx = 0, dAREAdx = 0, dA0dx = 0;
    float F2 = 0, F3 = 0, Ff = 0;
};

// The strip forces of one evaluation, step by step over its own record: the frames, the
// keel line and its slopes, each cut's sides (waterline, wetted side, time derivatives),
// the longitudinal derivatives, the sectional forces, the skin friction, the integrals,
// the whole hull's panel loads and the added-mass matrix.
struct SectionStrips {
    int unit, half;
    float dt;
    int first, store;
    float t;
    // Held by reference: an instance must not outlive the PBSectionGeometry call that builds it.
    const Load6& position;
    const Load6& reference;
    int sections;
    const HullGeometry& g;
    const PBCutStations& cuts;
    const WaveInput& wave;
    int mode;
    PBSectionResults& out;
    // Persistent per-cut state shared by all calls; time_derivatives reads and overwrites it.
    PBSectionState& prev;
    // Cut count clamped to 0..MAXCUT.
    int ncut;
    // Acceleration used for the point accelerations; zero in mode 0.
    Load6 acc;

    M3 R{}, Rt{}, Rrp{}, Rrpt{}, Ry{}, Ryt{};
    Load6 vp{};
    Vec3 cg{}, o{}, pos{};
    std::vector<std::array<SideState, 2>> sd;
    std::vector<float> x, xl, zl, slope, theta;
    std::vector<int> group, wet;
    std::vector<std::array<float, 36>> strips;
    std::vector<float> F3, M4;

    // Body point to level frame: offset from the centre cg, turned by Rrpt, and placed about o.
    Vec3 level(const Vec3& p) const { return add(mul(Rrpt, sub(p, cg)), o); }
    // Level point to earth: turned by Ry about o and shifted to the position.
    Vec3 earth(const Vec3& pl) const { return add(pos, mul(Ry, sub(pl, o))); }

    void frames(const Load6& velocity);
    void keel_line();
    // The waterline of one side of cut k; false when the side is dry.
    bool waterline(int k, int s);
    void wetted_side(int k, int s, const M3& M);
    // Time derivatives (none at a first step, leaving the water or for a dry side).
    void time_derivatives(int k);
    // Longitudinal derivatives along the cuts of one component.
    void longitudinal_derivatives();
    void sectional_forces();
    // Skin friction along the wetted girth; none at rest and none with a single cut (the
    // wetted length needs the next cut).
    void skin_friction();
    // Section vectors turned back to the level frame, then by the yaw, and integrated.
    void integrate();
    void whole_hull();
    void added_mass();
};

// Sets the frames and the body-frame velocity (both linear and angular parts turned by Rt), then
// clears the strip outputs. G2 and G3 are left as they were; only whole_hull sets them.
void SectionStrips::frames(const Load6& velocity) {
    core::ROTM6(position, R, Rt, Rrp, Rrpt, Ry, Ryt);
    {
        const Vec3 lin = mul(Rt, {velocity[0], velocity[1], velocity[2]});
        const Vec3 ang = mul(Rt, {velocity[3], velocity[4], velocity[5]});
        vp = {lin[0], lin[1], lin[2], ang[0], ang[1], ang[2]};
    }
    cg = {reference[0], reference[1], reference[2]};
    // o is the centre's x and y at the position's heave.
    o = {reference[0], reference[1], position[2]};
    pos = {position[0], position[1], position[2]};

    out.G1 = {};
    out.A = {};
    out.MA = {};
    out.F2 = out.F3 = out.Bb = {};
    out.IWL = out.KCH = {};
}

// Must run before the cut loop, because waterline and wetted_side use zl and theta. A cut without
// points takes its keel at the origin. The slopes are taken along the level keel line within each
// component group. For example, a slope of 0.1 gives theta = -atan(0.1) ≈ -0.0997.
void SectionStrips::keel_line() {
    sd.resize(at(ncut));
    for (auto* v : {&x, &xl, &zl, &slope, &theta}) v->resize(at(ncut));
    group.resize(at(ncut));
    wet.assign(at(ncut), 0);
    for (int k = 0; k < ncut; ++k) {
        group[at(k)] = cuts.KPBCOMP[at(k)];
        const Vec3 keel = cuts.NPTS[at(k)][0] > 0 ? cuts.pt(k, 0, 0) : Vec3{};
        x[at(k)] = keel[0];
        const Vec3 kl = level(keel);
        xl[at(k)] = kl[0];
        zl[at(k)] = kl[2];
    }
    if (ncut > 0) core::SLOPES(xl, zl, slope, group);
    for (int k = 0; k < ncut; ++k) theta[at(k)] = -std::atan(slope[at(k)]);
}

// h is the level-frame height above the incident wave surface, so negative means submerged. A side
// is dry when it has no points or its keel is within 1e-6 of the surface or above it. wet[k] is
// rewritten by each side in turn, so it ends with the second side's result.
bool SectionStrips::waterline(int k, int s) {
    SideState& q = sd[at(k)][at(s)];
    wet[at(k)] = 1;
    int nw = std::clamp(cuts.NPTS[at(k)][at(s)], 0, MAXSECPTS);
    q.L.assign(at(MAXSECPTS + 1), Vec3{});
    std::vector<float> h(at(MAXSECPTS + 1));
    for (int i = 0; i < nw; ++i) {
        q.L[at(i)] = level(cuts.pt(k, s, i));
        h[at(i)] = q.L[at(i)][2] - wave_at(wave, t, earth(q.L[at(i)]), false).eta;
    }
    q.kch = cuts.KPBCHINE[at(k)][at(s)];
    const bool dry = nw == 0 || h[0] >= -1e-6F;
    q.dry = dry;
    if (dry) {
        wet[at(k)] = 0;
        q.iwl = 1;
        q.nw = std::max(nw, 1);
        q.L[0][2] = 0.0F;
    } else {
        // The whole girth is submerged: the waterline is the last point.
        if (h[at(nw - 1)] <= 0.0F) {
            q.iwl = nw;
        } else {
            // Finds the first point (1-based i) at or above the surface. It exists because the
            // keel is below and the last point is above, so 2 <= i <= nw.
            int i = 2;
            while (i <= nw && h[at(i - 1)] < 0.0F) ++i;
            const float hp = h[at(i - 2)], hc = h[at(i - 1)];
            // A neighbour within 1e-6 of the surface is moved onto it instead of inserting a
            // point.
            if (hp > -1e-6F) {
                q.iwl = i - 1;
                q.L[at(i - 2)][2] -= hp;
            } else if (hc < 1e-6F) {
                q.iwl = i;
                q.L[at(i - 1)][2] -= hc;
            } else {
                const Vec3 a = q.L[at(i - 2)], b = q.L[at(i - 1)];
                // Linear crossing. For example, hp = -0.2 and hc = 0.3 give f = 0.4. The new point
                // goes in at 1-based i, the later points shift up, and a chine at or after i
                // shifts with them.
                const float f = -hp / (hc - hp);
                const Vec3 p{a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f, a[2] + (b[2] - a[2]) * f};
                // L has MAXSECPTS + 1 slots, so one inserted point fits.
                if (nw <= MAXSECPTS) {
                    for (int j = nw; j >= i; --j) q.L[at(j)] = q.L[at(j - 1)];
                    q.L[at(i - 1)] = p;
                    ++nw;
                    if (q.kch >= i) ++q.kch;
                } else {
                    core::write(unit, "(A)",
                                " Number of pts in section is greater than maximum available in zema_dims, just moving pts.");
                    q.L[at(i - 1)] = p;
                }
                q.iwl = i;
            }
        }
        q.nw = nw;
    }
    q.B.resize(q.L.size());
    // Body-frame points, measured from o and turned by Rrp.
    for (int i = 0; i < q.nw; ++i) q.B[at(i)] = mul(Rrp, sub(q.L[at(i)], o));
    out.IWL[at(k)][at(s)] = q.iwl;
    out.KCH[at(k)][at(s)] = q.kch;
    return !dry;
}

// Needs waterline first: it reads iwl, kch and the level and body points of a wet side. M turns
// level-frame vectors into the cut's section frame, tilted by the keel angle theta.
void SectionStrips::wetted_side(int k, int s, const M3& M) {
    SideState& q = sd[at(k)][at(s)];
    auto section = [&](const Vec3& v) { return mul(M, mul(Rrpt, v)); };
    const Vec3& wl = q.L[at(q.iwl - 1)];
    const PointWave pw = wave_at(wave, t, earth(wl), true);
    // Wave slope taken along the direction given by Ry entries 1 and 4.
    const float theta_w = std::atan(pw.dx * Ry[1] + pw.dy * Ry[4]);
    const Vec3 uw = mul(Rt, pw.u), aw = mul(Rt, pw.a);
    // Deadrise from the segment ending at the chine, or else at the waterline, and at least at
    // point 2. For example, dz = 1 with |dy| = 1 gives pi/4 before subtracting the wave slope.
    const int j = std::max(q.kch != 0 ? q.kch : q.iwl, 2);
    const float dzl = q.L[at(j - 1)][2] - q.L[at(j - 2)][2], dyl = std::abs(q.L[at(j - 1)][1] - q.L[at(j - 2)][1]);
    q.beta = std::atan2(dzl, dyl) - theta_w;
    const float dzb = q.B[at(j - 1)][2] - q.B[at(j - 2)][2], dyb = std::abs(q.B[at(j - 1)][1] - q.B[at(j - 2)][1]);
    q.beta_b = std::atan2(dzb, dyb);
    // A chine segment that is flat or vertical is recorded in "atan2.log" on unit 61.
    if (q.kch != 0 && (dzl == 0.0F || dyl == 0.0F)) {
        // A log of what was met: its lines stay whatever the command's end.
        const core::FilesInPlace in_place;
        int status = 0;
        core::OPNFIXED(61, "atan2.log", 0, status);
        if (status == 0) {
            core::write(61, "(I5,5I3,6E13.5)", first, k + 1, s + 1, 2, q.kch, q.iwl, q.L[at(j - 1)][2],
                        q.L[at(j - 2)][2], q.L[at(j - 1)][1], q.L[at(j - 2)][1], dzl, dyl);
            core::close(61);
            core::FREEUNIT(61);
        }
    }
    // Body point velocity and acceleration at the waterline point.
    const Vec3 r = q.B[at(q.iwl - 1)];
    std::array<float, 3> vpt{}, apt{};
    core::PTVELAC(acc, vp, r, vpt, apt);
    // Velocity relative to the wave orbital velocity, then all vectors turned into the section
    // frame through Rrpt and M.
    q.vr = sub({vpt[0], vpt[1], vpt[2]}, uw);
    q.Uvw = section(q.vr);
    q.uw = section(uw);
    q.aws = section(aw);
    q.aps = section({apt[0], apt[1], apt[2]});
    const float W = q.Uvw[2];
    q.Bw = q.L[at(q.iwl - 1)][1] - q.L[0][1];
    // While W < 0 the widths are scaled by the wetting factor. It is pi/2 at zero deadrise and 1
    // at beta = pi/2, since 0.36338025 ≈ (pi - 2)/pi.
    if (W < 0.0F) q.Bw *= PBWettingFactor(q.beta);
    q.Bb = q.B[at(q.iwl - 1)][1] - q.B[0][1];
    if (W < 0.0F) q.Bb *= PBWettingFactor(q.beta_b);
    float b = q.Bw, bb = q.Bb;
    // A chine limits the width used for the added mass. The level test compares half-widths. The
    // body test compares the chine point's own |y| with Bb.
    if (q.kch != 0 && q.kch <= q.nw) {
        const float bc = q.L[at(q.kch - 1)][1] - q.L[0][1];
        if (std::abs(bc) < std::abs(q.Bw)) b = bc;
        const float bcb = q.B[at(q.kch - 1)][1] - q.B[0][1];
        if (std::abs(q.B[at(q.kch - 1)][1]) < std::abs(q.Bb)) bb = bcb;
    }
    // For example, beta = 0 and b = 2 give MA = pi. A0 uses the keel's level z, and AREA is the
    // trapezoid of |y| against z from the keel to the waterline.
    q.MA = PBAddedMassFactor(q.beta) * (PI / 4.0F) * b * b;
    q.MAb = PBAddedMassFactor(q.beta_b) * (PI / 4.0F) * bb * bb;
    q.A0 = (PI / 8.0F) * zl[at(k)] * zl[at(k)];
    std::vector<float> zs(at(q.iwl)), ys(at(q.iwl));
    for (int i = 0; i < q.iwl; ++i) {
        zs[at(i)] = q.L[at(i)][2];
        ys[at(i)] = std::abs(q.L[at(i)][1]);
    }
    q.AREA = PBTrapz(q.iwl, zs, ys);
    out.Bb[at(k)][at(s)] = q.Bb;
}

// Differences are formed only after a first step, while W <= 0, for a wet side, and when none of
// the values or dt is zero. Otherwise they stay 0. With store = 1 the previous values are
// overwritten in every case, so a dry side stores zeros.
void SectionStrips::time_derivatives(int k) {
    for (int s = 0; s < 2; ++s) {
        SideState& q = sd[at(k)][at(s)];
        const bool dry = q.dry;
        float& pma = prev.MA[at(k)][at(s)];
        float& parea = prev.AREA[at(k)][at(s)];
        float& pa0 = prev.A0[at(k)][at(s)];
        if (!(first == 1 || q.Uvw[2] > 0.0F || dry || q.MA == 0.0F || q.AREA == 0.0F || pma == 0.0F ||
              parea == 0.0F || dt == 0.0F)) {
            q.dMAdt = (q.MA - pma) / dt;
            q.dAREAdt = (q.AREA - parea) / dt;
            q.dA0dt = (q.A0 - pa0) / dt;
        }
        if (store == 1) {
            pma = q.MA;
            parea = q.AREA;
            pa0 = q.A0;
        }
    }
}

// x derivatives of MA, A0 and AREA along the keel x of each component, side by side. They need
// every cut evaluated first.
void SectionStrips::longitudinal_derivatives() {
    if (ncut <= 0) return;
    for (int s = 0; s < 2; ++s) {
        std::vector<float> ma(at(ncut)), a0(at(ncut)), area(at(ncut)), d(at(ncut));
        for (int k = 0; k < ncut; ++k) {
            ma[at(k)] = sd[at(k)][at(s)].MA;
            a0[at(k)] = sd[at(k)][at(s)].A0;
            area[at(k)] = sd[at(k)][at(s)].AREA;
        }
        core::SLOPES(x, ma, d, group);
        for (int k = 0; k < ncut; ++k) sd[at(k)][at(s)].dMAdx = d[at(k)];
        core::SLOPES(x, a0, d, group);
        for (int k = 0; k < ncut; ++k) sd[at(k)][at(s)].dA0dx = d[at(k)];
        core::SLOPES(x, area, d, group);
        for (int k = 0; k < ncut; ++k) sd[at(k)][at(s)].dAREAdx = d[at(k)];
    }
}

// Only cuts with wet[k] = 1 get forces or strip matrices. The others keep zero strips.
void SectionStrips::sectional_forces() {
    strips.resize(at(ncut));
    F3.resize(at(ncut));
    M4.resize(at(ncut));
    for (int k = 0; k < ncut; ++k) {
        if (wet[at(k)] != 1) continue;
        SideState& s1 = sd[at(k)][0];
        SideState& s2 = sd[at(k)][1];
        const float xr = x[at(k)] - reference[0];
        const float vmax = std::max(std::abs(s1.vr[2]), std::abs(s2.vr[2]));
        // Cross-flow factor: 0.1 times the ratio of summed sway to summed heave relative speeds.
        // It is zero when both heave speeds are below 1e-6.
        const float f =
            vmax > 1e-6F ? 0.1F * (std::abs(s1.vr[1]) + std::abs(s2.vr[1])) / (std::abs(s1.vr[2]) + std::abs(s2.vr[2])) : 0.0F;
        const float y1 = s1.L[at(s1.iwl - 1)][1], y2 = s2.L[at(s2.iwl - 1)][1];
        std::array<float, 36>& a = strips[at(k)];
        // 1-based (i, j) access into the strip matrix stored by columns, like out.A.
        auto A = [&](int i, int j) -> float& { return a[at((j - 1) * 6 + (i - 1))]; };
        A(3, 3) = s1.MAb + s2.MAb;
        A(3, 5) = A(5, 3) = -A(3, 3) * xr;
        A(5, 5) = A(3, 3) * xr * xr;
        A(3, 4) = A(4, 3) = s1.MAb * y1 + s2.MAb * y2;
        A(4, 4) = s1.MAb * y1 * y1 + s2.MAb * y2 * y2;
        A(4, 5) = A(5, 4) = -A(3, 4) * xr;
        A(2, 2) = (s1.A0 + s2.A0) * f;
        A(2, 6) = A(6, 2) = -A(2, 2) * xr;
        A(6, 6) = A(2, 2) * xr * xr;
        for (SideState* q : {&s1, &s2}) {
            const float U = q->Uvw[0], V = q->Uvw[1], W = q->Uvw[2];
            // Rates seen by the moving section: d/dt - U d/dx.
            const float DMA = q->dMAdt - U * q->dMAdx, DAREA = q->dAREAdt - U * q->dAREAdx, DA0 = q->dA0dt - U * q->dA0dx;
            // When W < 0 the force comes from the added-mass momentum plus the wave pressure
            // terms. Otherwise it is the wave terms less a cross-flow drag of 1.15 |Bw| W².
            if (W < 0.0F)
                q->F3 = -q->MA * (q->aps[2] - q->aws[2]) - W * DMA + q->uw[2] * DAREA + q->AREA * q->aws[2];
            else
                q->F3 = q->uw[2] * DAREA + q->AREA * q->aws[2] - 1.15F * std::abs(q->Bw) * W * W;
            q->F2 = f * (-q->A0 * (q->aps[1] - q->aws[1]) - V * DA0 + q->uw[1] * DAREA + q->AREA * q->aws[1]);
        }
        F3[at(k)] = s1.F3 + s2.F3;
        // Roll moment from the vertical forces at the waterline y (0.9 lever factor) and the sway
        // forces at the keel z.
        M4[at(k)] = 0.9F * (y1 * s1.F3 + y2 * s2.F3) - 0.5F * (s1.F2 * s1.L[0][2] + s2.F2 * s2.L[0][2]);
    }
}

// j is the highest 1-based cut below ncut whose earlier cut has forward speed Uvw[0] > 0; it is 1
// when there is none. Friction is applied to cuts 1..j only, and each uses the next cut's x.
void SectionStrips::skin_friction() {
    if (!(vp[0] != 0.0F && ncut >= 2)) return;
    const float kinvis = config::control_data().KINVIS;
    for (int s = 0; s < 2; ++s) {
        int j = 1;
        for (int k = ncut - 1; k >= 1; --k)
            if (sd[at(k - 1)][at(s)].Uvw[0] > 0.0F) {
                j = k;
                break;
            }
        for (int k = 1; k <= j; ++k) {
            SideState& q = sd[at(k - 1)][at(s)];
            float girth = 0.0F;
            for (int i = 1; i < q.iwl; ++i) {
                const Vec3 d = sub(q.L[at(i)], q.L[at(i - 1)]);
                girth += std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            }
            // Wetted length: distance from cut j less half the spacing to the next cut.
            const float len = std::abs((x[at(k - 1)] - x[at(j - 1)]) - 0.5F * (x[at(k - 1)] - x[at(k)]));
            const float U = q.Uvw[0];
            const float re = kinvis > 0.0F ? std::abs(U) * len / kinvis : 0.0F;
            float cf = PBFrictionLine(re);
            // Friction opposes the section's surge speed and is zero when that speed is zero.
            if (U > 0.0F) cf = -cf;
            else if (U == 0.0F) cf = 0.0F;
            q.Ff = 0.5F * U * U * girth * cf;
        }
    }
}

// Force (friction, sway, heave) and moment per wet cut are turned back by the transpose of M and
// then by Ry. They are then integrated along the keel x; dry cuts give zeros but keep their x.
void SectionStrips::integrate() {
    std::array<std::vector<float>, 6> comp;
    for (auto& c : comp) c.assign(at(ncut), 0.0F);
    for (int k = 0; k < ncut; ++k) {
        if (wet[at(k)] != 1) continue;
        const float ct = std::cos(theta[at(k)]), st = std::sin(theta[at(k)]);
        const M3 Mt{ct, 0, -st, 0, 1, 0, st, 0, ct};  // M(k) transposed
        const SideState& s1 = sd[at(k)][0];
        const SideState& s2 = sd[at(k)][1];
        for (int s = 0; s < 2; ++s) {
            const SideState& q = sd[at(k)][at(s)];
            const Vec3 v = mul(Mt, {q.Ff, q.F2, q.F3});
            out.F2[at(k)][at(s)] = v[1];
            out.F3[at(k)][at(s)] = v[2];
        }
        const float ff = s1.Ff + s2.Ff;
        const Vec3 force{ff, s1.F2 + s2.F2, F3[at(k)]};
        // The pitch moment includes the friction acting a third of the depth from the heave
        // position to the keel.
        const Vec3 moment{M4[at(k)], -F3[at(k)] * (x[at(k)] - reference[0]) - (ff / 3.0F) * (position[2] - s1.L[0][2]),
                          (s1.F2 + s2.F2) * (x[at(k)] - reference[0])};
        const Vec3 fl = mul(Ry, mul(Mt, force)), ml = mul(Ry, mul(Mt, moment));
        for (int i = 0; i < 3; ++i) {
            comp[at(i)][at(k)] = fl[at(i)];
            comp[at(i + 3)][at(k)] = ml[at(i)];
        }
    }
    for (int i = 0; i < 6; ++i) out.G1[at(i)] = PBTrapz(ncut, x, comp[at(i)]);
}

void SectionStrips::whole_hull() {
    // Only modes 0 and 1 get panel loads; other modes keep the earlier G2 and G3.
    if (!(mode == 0 || mode == 1)) return;
    std::array<Load6, 2> loads{};
    const Vec3 r0{reference[0], reference[1], reference[2]};
    // The whole hull as the hydrostatics take it: components of types 0, 1 and 2.
    WetPanelization(unit, mode, first, sections, t, half, position, r0, 1, g, pos, wave, SectionSet{}, SectionSet{},
                    loads, 0, {}, {});
    out.G2 = loads[0];
    out.G3 = loads[1];
    if (mode == 0)
        for (int k = 0; k < ncut; ++k) out.MA[at(k)] = sd[at(k)][0].MA + sd[at(k)][1].MA;
}

// Each of the 36 entries is integrated along the keel x. Dry cuts contribute zero.
void SectionStrips::added_mass() {
    std::vector<float> col(at(ncut));
    for (int e = 0; e < 36; ++e) {
        for (int k = 0; k < ncut; ++k) col[at(k)] = strips[at(k)][at(e)];
        out.A[at(e)] = PBTrapz(ncut, x, col);
    }
}

}  // namespace

// For example, beta = pi/6 gives (1 - 1/12)² ≈ 0.840.
float PBAddedMassFactor(float beta) {
    const float f = 1.0F - std::abs(beta) / (2.0F * PI);
    return f * f;
}

float PBWettingFactor(float beta) { return PI / 2.0F - std::abs(beta) * 0.36338025F; }

// Uses the shortest of n and the two lengths, and gives 0 for fewer than two points. For example,
// x = (0, 1, 2) and y = (0, 2, 2) give 1 + 2 = 3.
float PBTrapz(int n, std::span<const float> x, std::span<const float> y) {
    n = std::min({n, static_cast<int>(x.size()), static_cast<int>(y.size())});
    float s = 0.0F;
    for (int i = 0; i + 1 < n; ++i) s += (x[at(i + 1)] - x[at(i)]) * (y[at(i + 1)] + y[at(i)]) / 2.0F;
    return s;
}

// For example, re = 1e7 gives 0.075/25 = 0.003, and re = 1e4 gives 1.327/100 = 0.01327.
float PBFrictionLine(float re) {
    if (!(re > 0.0F)) return 0.0F;
    if (re >= 1.5e6F) {
        const float d = std::log10(re) - 2.0F;
        return 0.075F / (d * d);
    }
    return 1.327F / std::sqrt(re);
}

// The steps must run in this order: keel line, then each cut's sides and time differences, then
// the x derivatives over all cuts, forces, friction, integration, panels, and added mass.
void PBSectionGeometry(int unit, int half, float dt, int first, int store, float t, const Load6& position,
                       const Load6& velocity, const Load6& acceleration, const Load6& reference, int sections,
                       const HullGeometry& g, const PBCutStations& cuts, const WaveInput& wave, int mode,
                       PBSectionResults& out) {
    SectionStrips e{unit,  half, dt,   first, store, t,   position, reference, sections, g, cuts, wave, mode, out,
                    pb_section_state(), std::clamp(cuts.ncut, 0, MAXCUT), mode == 0 ? Load6{} : acceleration};
    e.frames(velocity);
    e.keel_line();
    for (int k = 0; k < e.ncut; ++k) {
        const float ct = std::cos(e.theta[at(k)]), st = std::sin(e.theta[at(k)]);
        const M3 M{ct, 0, st, 0, 1, 0, -st, 0, ct};  // rows (c, 0, -s), (0, 1, 0), (s, 0, c)
        for (int s = 0; s < 2; ++s)
            if (e.waterline(k, s)) e.wetted_side(k, s, M);
        e.time_derivatives(k);
    }
    e.longitudinal_derivatives();
    e.sectional_forces();
    e.skin_friction();
    e.integrate();
    e.whole_hull();
    e.added_mass();
}

void PBNetForce(int unit, int half, float dt, int first, int store, float t, const Load6& position,
                const Load6& velocity, const Load6& acceleration, const Load6& reference, const HullGeometry& g,
                const PBCutStations& cuts, const WaveInput& wave, float weight, Load6& F, std::array<float, 18>& parts,
                PBSectionResults& out) {
    // Mode 0 and sections switch 1. parts[6..11] stay zero.
    PBSectionGeometry(unit, half, dt, first, store, t, position, velocity, acceleration, reference, 1, g, cuts, wave, 0,
                      out);
    parts = {};
    for (std::size_t k = 0; k < 6; ++k) {
        F[k] = out.G1[k] + out.G2[k] + out.G3[k];
        parts[k] = out.G1[k];
        parts[12 + k] = out.G2[k] + out.G3[k];
    }
    F[2] -= weight;
}

void PBRotateCuts(const Load6& position, const PBCutStations& in, const Vec3& centre, PBCutStations& out,
                  Vec3& reference) {
    out = in;
    // (p, q) turned by a about (pc, qc).
    auto turn = [](float a, float& p, float& q, float pc, float qc) {
        // Plane rotation about (pc, qc). For example, a = pi/2 turns (1, 0) about the origin into
        // (0, 1).
        const float c = std::cos(a), s = std::sin(a), dp = p - pc, dq = q - qc;
        p = c * dp - s * dq + pc;
        q = c * dq + s * dp + qc;
    };
    const float roll = position[3], pitch = position[4], lift = position[2] - centre[2];
    for (int k = 0; k < std::clamp(out.ncut, 0, MAXCUT); ++k)
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < std::clamp(out.NPTS[at(k)][at(s)], 0, MAXSECPTS); ++i) {
                Vec3& p = out.pt(k, s, i);
                if (std::abs(roll) >= 1e-6F) turn(roll, p[1], p[2], centre[1], centre[2]);
                if (std::abs(pitch) >= 1e-6F) turn(pitch, p[2], p[0], centre[2], centre[0]);
                p[2] += lift;
            }
    // The new reference keeps the centre's x and y and takes the position's heave.
    reference = {centre[0], centre[1], position[2]};
}

}  // namespace zeview::hull
