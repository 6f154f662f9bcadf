// crneq_multi.cpp: CRNEQ_MULTI_RIGID and CRNEQ_MULTI_ELASTIC, the cargo as one rigid body
// hung from up to four cables, each from its own boom tip to its own attachment point.
// The body is described about its reference point P; rigid cables add their tensions as
// unknowns of the same linear system, one length constraint each.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "core/vecmat.hpp"
#include "crane/crane.hpp"
#include "crane/crane_internal.hpp"
#include "crane/messages.hpp"

namespace zeview::crane {

namespace {

// The constraints: one a cable, and one a freedom held (sway, pitch, yaw).
constexpr std::size_t MAXHOLD = 3;
constexpr std::size_t MAXCON = MAXCBL + MAXHOLD;
constexpr int LDM = 6 + static_cast<int>(MAXCON);  // leading dimension of the system
// A held freedom's reaction is scaled to this share of the cables' effect: where the cables
// hold the freedom too (four cables alike hold the pitch), the least-norm solution lets
// them carry the load and the hold next to nothing.
constexpr double HOLD_SHARE = 1.0e-2;
// How far a cable's end may be off its length at a stage, as a share of it: one cable's
// within a ship step; several cables' stages, whose sub-step's end the time step checks
// closer (CABLE_DRIFT), the stages of a cargo whirled round its tips lying off it by more.
constexpr float STAGE_DRIFT = 5.0e-2f;

// The rigid body's block of the system about P (leading dimension ld): identity and
// -[rho_c x R] in the translation rows, R^T [rho_c x E] and the inertia in the rotation rows.
void body_block(std::span<float> M, int ld, const Vec3& rhoc, const Attitude& att, std::span<const float> inertia) {
    auto m = [&](int i, int j) -> float& { return M[static_cast<std::size_t>(i + ld * j)]; };
    const M3 rcR = crossm(rhoc, att.R);
    const M3 m21 = mul(att.RT, crossm(rhoc, identity3()));
    for (int i = 0; i < 3; ++i) {
        m(i, i) = 1.0f;
        for (int j = 0; j < 3; ++j) {
            m(i, j + 3) = -rcR[static_cast<std::size_t>(i + 3 * j)];
            m(i + 3, j) = m21[static_cast<std::size_t>(i + 3 * j)];
            m(i + 3, j + 3) = inertia[static_cast<std::size_t>(i + 3 * j)];
        }
    }
}


// The rigid body's block about P, inverted, for the attitude, centre of gravity and inertia
// it was made for: with three degrees of freedom it never changes, with six it changes
// with every stage.
struct BodyInverse {
    bool valid = false, regular = false;
    M3 R{};
    Vec3 rhoc{};
    M3 inertia{};
    std::array<float, 36> inv{};  // by columns
};

const BodyInverse& body_inverse(const Vec3& rhoc, const Attitude& att, const M3& inertia) {
    static BodyInverse b;
    if (b.valid && same_bits(b.R, att.R) && same_bits(b.rhoc, rhoc) && same_bits(b.inertia, inertia)) return b;
    b.valid = true;
    b.R = att.R;
    b.rhoc = rhoc;
    b.inertia = inertia;
    std::array<float, 36> M{};
    body_block(M, 6, rhoc, att, inertia);
    std::array<int, 6> ipvt{};
    b.regular = core::LUFACT(6, 6, M, ipvt) == 0;
    for (std::size_t j = 0; j < 6 && b.regular; ++j) {
        const std::span<float> col(b.inv.data() + 6 * j, 6);
        std::fill(col.begin(), col.end(), 0.0f);
        col[j] = 1.0f;
        b.regular = core::LUSOLV(6, 6, M, ipvt, col) == 0;
    }
    return b;
}

using Vec6 = std::array<float, 6>;
float dot6(const Vec6& a, const Vec6& b) {
    float s = 0.0f;
    for (std::size_t i = 0; i < 6; ++i) s += a[i] * b[i];
    return s;
}

// The system of the rigid cables: the body block B (6 x 6), the reaction columns C (6 per
// constraint: the cables' tensions, then the reactions of the held freedoms), the
// constraint rows G (6 per constraint, zero in the reaction columns), and the right-hand
// side f (6 + n).
struct CableSystem {
    std::size_t n = 0;       // constraints
    std::size_t cables = 0;  // the first of them: the cables not slack
    std::array<std::size_t, MAXCBL> cable{};  // which cable each of those is
    std::array<Vec6, MAXCON> C, G;  // the first n set
    std::array<float, 6 + MAXCON> f;  // the first 6 + n set
};

// u = (a_P, Omega', T) of one cable through the complement of the body block: B z0 = f(1:6),
// B z = C, then the tension T = (G z0 - f(7)) / (G z) and the body's part z0 - z T. The same
// z gives the velocities' mend: the impulse along the cable, dv = z miss / (G z), that puts
// the cable's end on its rate with the least kinetic energy. False when a block is singular.
bool solve_by_complement(const CableSystem& s, const BodyInverse& b, std::span<float> u, float miss, Vec6& dv,
                         float& impulse) {
    if (!b.regular) return false;
    // z0 and z in one pass over the inverse; a column that meets two zeros adds nothing
    // (the rotation rows of a cargo hung at its reference point).
    Vec6 z0{}, z{};
    for (std::size_t j = 0; j < 6; ++j) {
        const float fj = s.f[j], cj = s.C[0][j];
        if (fj == 0.0f && cj == 0.0f) continue;
        const float* col = b.inv.data() + 6 * j;
        for (std::size_t i = 0; i < 6; ++i) {
            z0[i] += col[i] * fj;
            z[i] += col[i] * cj;
        }
    }
    const float gz = dot6(s.G[0], z);
    if (gz == 0.0f) return false;
    const float T = (dot6(s.G[0], z0) - s.f[6]) / gz;
    const float mu = miss / gz;
    impulse = -mu;
    for (std::size_t i = 0; i < 6; ++i) {
        u[i] = z0[i] - z[i] * T;
        dv[i] = z[i] * mu;
    }
    u[6] = T;
    return true;
}

// The least-squares solution of least norm of S T = r (S n x n by columns, n <= 4): a
// one-sided Jacobi rotation of S's columns, the singular directions below `tol` of the
// largest dropped. Four cables alike at the corners of a rectangle hold the cargo once too
// often: their constraint rows, and their tension columns, are dependent, S is singular,
// the accelerations are still determined and the tensions are shared as evenly as the
// others allow.
using ConMatrix = std::array<double, MAXCON * MAXCON>;
using ConVector = std::array<double, MAXCON>;
void least_norm_solve(std::size_t n, ConMatrix& S, std::span<const ConVector> r, std::span<ConVector> T) {
    constexpr double tol = 1.0e-5;     // well above the rounding of the single-precision rows
    constexpr double square = 1.0e-9;  // columns this near orthogonal are taken as such: far finer than the results
    ConMatrix V{};
    for (std::size_t j = 0; j < n; ++j) V[j + MAXCON * j] = 1.0;
    auto col = [&](ConMatrix& m, std::size_t j) { return m.data() + MAXCON * j; };
    for (int sweep = 0; sweep < 30; ++sweep) {
        bool rotated = false;
        for (std::size_t p = 0; p + 1 < n; ++p)
            for (std::size_t q = p + 1; q < n; ++q) {
                double a = 0.0, b = 0.0, g = 0.0;
                for (std::size_t i = 0; i < n; ++i) {
                    a += col(S, p)[i] * col(S, p)[i];
                    b += col(S, q)[i] * col(S, q)[i];
                    g += col(S, p)[i] * col(S, q)[i];
                }
                if (std::fabs(g) <= square * std::sqrt(a * b)) continue;
                rotated = true;
                const double zeta = (b - a) / (2.0 * g);
                const double t = std::copysign(1.0, zeta) / (std::fabs(zeta) + std::sqrt(1.0 + zeta * zeta));
                const double c = 1.0 / std::sqrt(1.0 + t * t), sn = c * t;
                for (auto* m : {&S, &V})
                    for (std::size_t i = 0; i < n; ++i) {
                        const double x = col(*m, p)[i], y = col(*m, q)[i];
                        col(*m, p)[i] = c * x - sn * y;
                        col(*m, q)[i] = sn * x + c * y;
                    }
            }
        if (!rotated) break;
    }
    // S V = U Sigma: column j of S is sigma_j u_j.
    ConVector sigma2{};
    double largest = 0.0;
    for (std::size_t j = 0; j < n; ++j) {
        for (std::size_t i = 0; i < n; ++i) sigma2[j] += col(S, j)[i] * col(S, j)[i];
        largest = std::max(largest, sigma2[j]);
    }
    for (std::size_t m = 0; m < r.size(); ++m) {
        T[m].fill(0.0);
        for (std::size_t j = 0; j < n; ++j) {
            if (sigma2[j] <= tol * tol * largest || sigma2[j] == 0.0) continue;
            double ur = 0.0;
            for (std::size_t i = 0; i < n; ++i) ur += col(S, j)[i] * r[m][i];
            for (std::size_t i = 0; i < n; ++i) T[m][i] += col(V, j)[i] * ur / sigma2[j];
        }
    }
}

// u = (a_P, Omega', T) of several constraints through the complement of the body block:
// B z0 = f(1:6), B Z = C, the reactions from (G Z) T = G z0 - f(7..) and the body's part
// z0 - Z T. A held freedom's column is scaled to HOLD_SHARE of the largest cable's effect.
// With the same system, the change dv of (v_P, Omega) of least kinetic energy that mends
// the velocities' misses of the constraints: G dv = miss, B dv + C mu = 0. False when the
// body block is singular.
bool solve_by_cables(const CableSystem& s, const BodyInverse& b, std::span<float> u, const ConVector& miss, Vec6& dv,
                     ConVector& impulse) {
    if (!b.regular) return false;
    std::array<double, 6> z0{};
    std::array<std::array<double, 6>, MAXCON> Z{};
    for (std::size_t j = 0; j < 6; ++j) {
        const float* col = b.inv.data() + 6 * j;
        for (std::size_t i = 0; i < 6; ++i) {
            z0[i] += static_cast<double>(col[i]) * s.f[j];
            for (std::size_t k = 0; k < s.n; ++k) Z[k][i] += static_cast<double>(col[i]) * s.C[k][j];
        }
    }
    ConMatrix S{};
    std::array<ConVector, 2> r{}, T{};
    ConVector scale{};
    for (std::size_t i = 0; i < s.n; ++i) {
        r[0][i] = -static_cast<double>(s.f[6 + i]);
        r[1][i] = -miss[i];
        for (std::size_t j = 0; j < 6; ++j) r[0][i] += static_cast<double>(s.G[i][j]) * z0[j];
        for (std::size_t k = 0; k < s.n; ++k)
            for (std::size_t j = 0; j < 6; ++j) S[i + MAXCON * k] += static_cast<double>(s.G[i][j]) * Z[k][j];
    }
    double cable = 0.0;
    for (std::size_t k = 0; k < s.cables; ++k) cable = std::max(cable, std::fabs(S[k + MAXCON * k]));
    for (std::size_t k = 0; k < s.n; ++k) {
        const double own = std::fabs(S[k + MAXCON * k]);
        // With every cable slack the holds alone hold the body, at their own scale.
        scale[k] = k < s.cables ? 1.0 : !(own > 0.0) ? 0.0 : cable > 0.0 ? HOLD_SHARE * cable / own : 1.0;
        if (scale[k] != 1.0)
            for (std::size_t i = 0; i < s.n; ++i) S[i + MAXCON * k] *= scale[k];
    }
    // Each row to its own scale: a held angle's row reaches the body through its least
    // inertia, whose rows would otherwise dwarf the cables' and let the tolerance drop them.
    for (std::size_t i = 0; i < s.n; ++i) {
        double row = 0.0;
        for (std::size_t k = 0; k < s.n; ++k) row = std::max(row, std::fabs(S[i + MAXCON * k]));
        if (!(row > 0.0)) continue;
        for (std::size_t k = 0; k < s.n; ++k) S[i + MAXCON * k] /= row;
        for (ConVector& v : r) v[i] /= row;
    }
    least_norm_solve(s.n, S, r, T);
    for (ConVector& t : T)
        for (std::size_t k = 0; k < s.n; ++k) t[k] *= scale[k];
    for (std::size_t i = 0; i < 6; ++i) {
        double v = z0[i], w = 0.0;
        for (std::size_t k = 0; k < s.n; ++k) {
            v -= Z[k][i] * T[0][k];
            w -= Z[k][i] * T[1][k];
        }
        u[i] = static_cast<float>(v);
        dv[i] = static_cast<float>(w);
    }
    for (std::size_t k = 0; k < s.n; ++k) u[6 + k] = static_cast<float>(T[0][k]);
    impulse = T[1];
    return true;
}

// The same system factorised whole, with row pivoting, for a singular body block.
void solve_whole(const CableSystem& s, const Vec3& rhoc, const Attitude& att, std::span<const float> inertia,
                 std::span<float> u) {
    std::array<float, LDM * LDM> M{};
    body_block(M, LDM, rhoc, att, inertia);
    for (std::size_t k = 0; k < s.n; ++k)
        for (std::size_t i = 0; i < 6; ++i) {
            M[i + LDM * (6 + k)] = s.C[k][i];
            M[6 + k + LDM * i] = s.G[k][i];
        }
    const int order = 6 + static_cast<int>(s.n);
    std::copy_n(s.f.begin(), order, u.begin());
    std::array<int, LDM> ipvt{};
    core::LUFACT(LDM, order, M, ipvt);
    core::LUSOLV(LDM, order, M, ipvt, u);
}

AttitudeMemo multi_rigid_attitude;

}  // namespace

void CRNEQ_MULTI_RIGID(int n, std::span<float> y, std::span<float> dydt, std::span<const float> tips,
                       std::span<const float> shippos, std::span<const float> shipvel,
                       std::span<const float> attach, std::span<const float> r0, std::span<const float> fext,
                       std::span<const float> l0, std::span<const float> payout, std::span<const float> damping,
                       std::span<const float> rcg, std::span<const float> inertia, std::span<float> tension) {
    n = std::clamp(n, 0, MAXCBL);
    const char* who = "CRNEQ_MULTI_RIGID";
    need(y, 12, who); need(dydt, 12, who); need(tips, 9 * n, who); need(shippos, 6, who); need(shipvel, 6, who);
    need(attach, 3 * n, who); need(r0, n, who); need(fext, 6, who); need(l0, n, who); need(payout, 3 * n, who);
    need(damping, 6 * n, who); need(rcg, 3, who); need(inertia, 9, who); need(tension, n, who);
    try {
        multi_rigid_unchecked({n, tips, shippos, shipvel, attach, r0, fext, l0, payout, damping, rcg, inertia, tension},
                              y, dydt);
    } catch (const CableOffLength& off) {
        core::write(6, msg::LOST_ALONE_FMT, msg::CABLE_1, off.cable, msg::DRIFT_3, 100.0f * off.share, msg::LOST_ALONE_3);
        core::STOPRUN(1, msg::CABLE_LENGTH);
    }
}

namespace {

// The cargo's state at the derivative: velocity, position, angular velocity, attitude.
struct CargoState {
    Attitude att;
    Vec3 vP, xP, om, ang, wg, rc, rhoc;
    M3 I;
    bool turning;  // a cargo that does not turn (always, with three degrees of freedom) has no terms of its spin
};

// Per cable: length, attachment offset, the vector from the attachment point up to the tip
// and its rate, the span |d| and its rate.
struct CableGeometry {
    std::array<float, MAXCBL> L{}, D{}, iD{}, Dd{};
    std::array<Vec3, MAXCBL> rho, d, dd;  // set for the n cables, and only those read
    std::array<Vec3, MAXCBL> c{}, wr{};  // zero for a cargo that does not turn
};

CargoState cargo_state(const RigidCables& a, std::span<const float> y) {
    CargoState b{attitude_of(y.subspan(9, 3), *a.euler, &multi_rigid_attitude), vec3(y, 0), vec3(y, 3), vec3(y, 6),
                 vec3(y, 9)};
    b.turning = b.om[0] != 0.0f || b.om[1] != 0.0f || b.om[2] != 0.0f;
    b.wg = b.turning ? mul(b.att.R, b.om) : Vec3{};
    b.rc = vec3(a.rcg, 0);
    b.rhoc = mul(b.att.R, b.rc);
    const std::span<const float> in = a.inertia;
    b.I = M3{in[0], in[1], in[2], in[3], in[4], in[5], in[6], in[7], in[8]};
    return b;
}

void cable_geometry(const RigidCables& a, const CargoState& b, CableGeometry& g) {
    const std::span<const float> tips = a.tips, payout = a.payout;
    for (std::size_t k = 0; k < static_cast<std::size_t>(a.n); ++k) {
        g.L[k] = a.l0[k] + a.r0[k] + payout[3 * k];
        g.rho[k] = mul(b.att.R, vec3(a.attach, 3 * k));
        for (std::size_t i = 0; i < 3; ++i) g.d[k][i] = tips[9 * k + i] - b.xP[i] - g.rho[k][i];
        // A cable holds its end at its length wherever the end is, below its tip or above
        // it, through the cargo's accelerations only: one whose end has drifted off it stops
        // the run rather than lose the cargo silently. The time step puts one cable's end
        // back on its length at every ship step, which a ship motion whose velocities do not
        // quite follow its positions needs; within the step its end may drift a little.
        g.D[k] = norm(g.d[k]);
        // A slack cable's end is inside its span: it is caught again at its length.
        const float drift = std::fabs(g.D[k] - g.L[k]);
        const bool slack = ((a.loose >> k) & 1U) != 0U;
        if (!slack && !(drift <= STAGE_DRIFT * g.L[k]))
            throw CableOffLength{static_cast<int>(k + 1), drift / g.L[k]};
        if (b.turning) {
            g.wr[k] = cross(b.wg, g.rho[k]);
            g.c[k] = cross(b.wg, g.wr[k]);
        }
        for (std::size_t i = 0; i < 3; ++i) g.dd[k][i] = tips[9 * k + 3 + i] - b.vP[i] - g.wr[k][i];
        g.iD[k] = 1.0f / g.D[k];
        g.Dd[k] = (g.d[k][0] * g.dd[k][0] + g.d[k][1] * g.dd[k][1] + g.d[k][2] * g.dd[k][2]) * g.iD[k];
    }
}

// The system's tension columns and constraint rows: u = (a_P, Omega', T_1 .. T_n). Cable k
// keeps |d_k| at its length: its row is the rate of |d_k| taken by (v_P, Omega), n_k the unit
// vector up the cable, G = (n_k, R^T (rho_k x n_k)); its tension pulls the attachment point
// along n_k, the column C = -G. A slack cable has neither.
void constraint_rows(const RigidCables& a, const CargoState& b, const CableGeometry& g, CableSystem& s) {
    std::size_t un = 0;
    for (std::size_t c = 0; c < static_cast<std::size_t>(a.n); ++c)
        if (((a.loose >> c) & 1U) == 0U) s.cable[un++] = c;
    s.n = un;
    s.cables = un;
    for (std::size_t j = 0; j < un; ++j) {
        const std::size_t k = s.cable[j];
        const float iD = g.iD[k];
        const Vec3 n{g.d[k][0] * iD, g.d[k][1] * iD, g.d[k][2] * iD};
        const Vec3 rn = mul(b.att.RT, cross(g.rho[k], n));  // the moment arm about P in cargo axes
        for (std::size_t i = 0; i < 3; ++i) {
            s.G[j][i] = n[i];
            s.G[j][i + 3] = rn[i];
            s.C[j][i] = -n[i];
            s.C[j][i + 3] = -rn[i];
        }
    }
}

// The right-hand side: gravity, spin terms, the cables' constraint accelerations, damping
// (a negative coefficient takes no part) and the outside loads.
void right_hand_side(const RigidCables& a, const CargoState& b, const CableGeometry& g, CableSystem& s) {
    std::array<float, 6 + MAXCON>& f = s.f;
    const std::size_t un = s.cables;
    const Vec3 cc = b.turning ? cross(b.wg, cross(b.wg, b.rhoc)) : Vec3{};
    for (std::size_t i = 0; i < 3; ++i) f[i] = -cc[i];
    f[2] -= 1.0f;  // gravity
    const Vec3 kb{b.att.RT[6], b.att.RT[7], b.att.RT[8]};  // R^T (0, 0, 1): the upward vertical in cargo axes
    const Vec3 gyro = b.turning ? cross(b.om, mul(b.I, b.om)) : Vec3{};
    const Vec3 grav = cross(kb, b.rc);
    for (std::size_t i = 0; i < 3; ++i) f[3 + i] = grav[i] - gyro[i];
    const std::span<const float> tips = a.tips, payout = a.payout;
    // |d|^2 = L^2 twice differentiated, d . d'' + |d'|^2 - L'^2 - L L'' = 0, with the span's
    // rate |d|' taken at the cable's own, L': only the motion across the cable turns it.
    for (std::size_t r = 0; r < un; ++r) {
        const std::size_t k = s.cable[r];
        const Vec3& d = g.d[k];
        const Vec3& dd = g.dd[k];
        const Vec3 at{tips[9 * k + 6] - g.c[k][0], tips[9 * k + 7] - g.c[k][1], tips[9 * k + 8] - g.c[k][2]};
        const float across = dd[0] * dd[0] + dd[1] * dd[1] + dd[2] * dd[2] - g.Dd[k] * g.Dd[k];
        f[6 + r] = (d[0] * at[0] + d[1] * at[1] + d[2] * at[2] + across - g.L[k] * payout[3 * k + 2]) * g.iD[k];
    }
    // A slack cable damps nothing.
    const Vec6 motion{b.vP[0], b.vP[1], b.vP[2], b.om[0], b.om[1], b.om[2]};
    for (std::size_t r = 0; r < un; ++r)
        for (std::size_t j = 0; j < 6; ++j) {
            const std::size_t k = s.cable[r];
            const float cj = a.damping[6 * k + j];
            if (cj >= 0.0f) f[j] -= cj * motion[j];
        }
    for (std::size_t j = 0; j < 6; ++j) f[j] += a.fext[j];
}

}  // namespace

// Each freedom held is one more constraint of the system. It acts through a reaction that
// does no work on the freedoms left: a sideways force at the centroid, a moment about the
// axis of the held angle. A cargo that does not turn (three degrees of freedom) hangs on
// its cables alone.
Holds holds_of(const RigidCables& a) {
    if (a.n < 2 || *a.dof == 3) return {};
    const auto& h = *a.hold;
    return {h[1] == 0, h[4] == 0, h[5] == 0};
}

namespace {

// One constraint row with its reaction column, C = -G (the reaction's generalized force).
void add_hold(CableSystem& s, const Vec6& G, float rhs) {
    const std::size_t k = s.n++;
    s.G[k] = G;
    for (std::size_t j = 0; j < 6; ++j) s.C[k][j] = -G[j];
    s.f[6 + k] = rhs;
}

// The boom tips' mean of value i of their rows (position, velocity, acceleration).
float tips_mean(const RigidCables& a, std::size_t i) {
    float m = 0.0f;
    for (std::size_t k = 0; k < static_cast<std::size_t>(a.n); ++k) m += a.tips[9 * k + i];
    return m / static_cast<float>(a.n);
}

// The mean of the cables' vectors v.
Vec3 centroid(const RigidCables& a, const std::array<Vec3, MAXCBL>& v) {
    Vec3 m{};
    for (std::size_t k = 0; k < static_cast<std::size_t>(a.n); ++k)
        for (std::size_t i = 0; i < 3; ++i) m[i] += v[k][i];
    for (float& x : m) x /= static_cast<float>(a.n);
    return m;
}

void hold_rows(const RigidCables& a, const Holds& h, const CargoState& b, const CableGeometry& g, CableSystem& s) {
    const auto acc = [&a](std::size_t i) { return a.shipacc.size() > i ? a.shipacc[i] : 0.0f; };
    if (h.sway) {
        // a_P + Omega'_g x rho + c of the centroid, along y, equal to the tips' mean.
        const Vec3 rho = centroid(a, g.rho), c = centroid(a, g.c);
        const Vec3 er = mul(b.att.RT, Vec3{rho[2], 0.0f, -rho[0]});  // e_y x rho in cargo axes
        add_hold(s, {0.0f, 1.0f, 0.0f, -er[0], -er[1], -er[2]}, tips_mean(a, 7) - c[1]);
    }
    if (!h.pitch && !h.yaw) return;
    // Euler rates W Omega; their accelerations W Omega' + W' Omega.
    const M3& W = b.att.W;
    const Vec3 er = mul(W, b.om);
    M3 Wd{};
    core::WDOT(std::span<const float>(b.ang).first(2), std::span<const float>(er).first(2), Wd);
    const Vec3 wdo = mul(Wd, b.om);
    if (h.pitch) add_hold(s, {0.0f, 0.0f, 0.0f, W[1], W[4], W[7]}, acc(4) - wdo[1]);
    if (h.yaw) add_hold(s, {0.0f, 0.0f, 0.0f, W[2], W[5], W[8]}, acc(5) - wdo[2]);
}

// How far the velocities miss cable k's rate: its span changing at other than the winch's
// rate, |d|' - L L' / |d|.
float cable_miss(const RigidCables& a, const CableGeometry& g, std::size_t k) {
    return g.Dd[k] - g.L[k] * a.payout[3 * k + 1] * g.iD[k];
}

// How far the velocities miss each constraint's rate, in the order of the constraints: a
// cable's span changing at other than the winch's rate (|d|' - L L' / |d|), a held freedom
// off the ship's or tips'.
ConVector velocity_misses(const RigidCables& a, const Holds& h, const CargoState& b, const CableGeometry& g,
                          const CableSystem& s) {
    ConVector m{};
    for (std::size_t r = 0; r < s.cables; ++r) m[r] = cable_miss(a, g, s.cable[r]);
    std::size_t k = s.cables;
    if (h.sway) {
        m[k++] = tips_mean(a, 4) - b.vP[1] - centroid(a, g.wr)[1];
    }
    const Vec3 er = mul(b.att.W, b.om);
    if (h.pitch) m[k++] = a.shipvel[4] - er[1];
    if (h.yaw) m[k++] = a.shipvel[5] - er[2];
    return m;
}

// After the solve: the velocities mended by dv, which puts each cable's end
// and each held freedom on its rate, and the held angles set to the ship's.
void mended_velocities(const RigidCables& a, const Holds& h, const CargoState& b, const Vec6& dv, std::span<float> y,
                       std::span<float> dydt) {
    for (std::size_t i = 0; i < 3; ++i) {
        y[i] += dv[i];
        y[6 + i] += dv[3 + i];
        dydt[3 + i] = y[i];
    }
    if (h.pitch) y[10] = a.shippos[4];
    if (h.yaw) y[11] = a.shippos[5];
    if (!b.turning && dv[3] == 0.0f && dv[4] == 0.0f && dv[5] == 0.0f) return;
    const Vec3 er = mul(b.att.W, vec3(y, 6));
    for (std::size_t i = 0; i < 3; ++i) dydt[9 + i] = er[i];
}

// The rate h' = q / h at which a cable hanging at its length below its tip deepens, with
// q = L L' - d_x d'_x - d_y d'_y and h = sqrt(L^2 - d_x^2 - d_y^2); 0 at the tip's level.
float depth_rate(const RigidCables& a, const CableGeometry& g, std::size_t k) {
    const Vec3& d = g.d[k];
    const Vec3& dd = g.dd[k];
    const float h2 = g.L[k] * g.L[k] - d[0] * d[0] - d[1] * d[1];
    if (!(h2 > 0.0f)) return 0.0f;
    return (g.L[k] * a.payout[3 * k + 1] - d[0] * dd[0] - d[1] * dd[1]) / std::sqrt(h2);
}

// After the solve, with one cable (or a body block that cannot be inverted): the vertical
// velocity of P from the constraints, and the held freedoms' angles and rates set to the
// ship's (and the sway velocity to the tips').
void constrained_velocities(const RigidCables& a, const Holds& h, const CargoState& b, const CableGeometry& g,
                            const CableSystem& s, std::span<float> y, std::span<float> dydt) {
    const std::span<const float> tips = a.tips;
    if (s.cables > 0) {  // the cables not slack
        float vz = 0.0f;
        for (std::size_t r = 0; r < s.cables; ++r) {
            const std::size_t k = s.cable[r];
            vz += tips[9 * k + 5] - g.wr[k][2] - depth_rate(a, g, k);
        }
        vz /= static_cast<float>(s.cables);
        y[2] = vz;
        dydt[5] = vz;
    }
    if (!h.pitch && !h.yaw && !h.sway) return;
    Vec3 er = mul(b.att.W, b.om);
    const float phi = b.ang[0];
    float theta = b.ang[1];
    if (h.pitch) {
        er[1] = a.shipvel[4];
        theta = y[10] = a.shippos[4];
    }
    if (h.yaw) {
        er[2] = a.shipvel[5];
        y[11] = a.shippos[5];
    }
    // Omega of the Euler rates (the inverse of W).
    const float sf = std::sin(phi), cf = std::cos(phi), st = std::sin(theta), ct = std::cos(theta);
    const Vec3 om{er[0] - st * er[2], cf * er[1] + sf * ct * er[2], -sf * er[1] + cf * ct * er[2]};
    for (std::size_t i = 0; i < 3; ++i) {
        y[6 + i] = om[i];
        dydt[9 + i] = er[i];
    }
    if (!h.sway) return;
    const Vec3 rho = centroid(a, g.rho);
    const Vec3 w = cross(mul(b.att.R, om), rho);
    const float vy = tips_mean(a, 4) - w[1];
    y[1] = vy;
    dydt[4] = vy;
}

}  // namespace

void multi_rigid_unchecked(const RigidCables& a, std::span<float> y, std::span<float> dydt) {
    const auto un = static_cast<std::size_t>(a.n);
    const CargoState b = cargo_state(a, y);
    CableGeometry g;
    cable_geometry(a, b, g);
    CableSystem s;
    constraint_rows(a, b, g, s);
    right_hand_side(a, b, g, s);
    Holds h{};
    if (un > 1) {
        h = holds_of(a);
        hold_rows(a, h, b, g, s);
    }
    std::array<float, LDM> u{};
    // One constraint: the tension by a division; several: by the system of their tensions,
    // which may hold the body redundantly. Both mend the velocities onto the constraints'
    // rates by the impulse of least kinetic energy.
    const BodyInverse& inv = body_inverse(b.rhoc, b.att, b.I);
    Vec6 dv;  // set by the solve when it mends
    ConVector impulse{};
    bool mended = false;
    if (s.n > 1) {
        mended = solve_by_cables(s, inv, u, velocity_misses(a, h, b, g, s), dv, impulse);
    } else if (s.n == 1) {
        const float miss = s.cables == 1 ? cable_miss(a, g, s.cable[0]) : velocity_misses(a, h, b, g, s)[0];
        float mu = 0.0f;
        mended = solve_by_complement(s, inv, u, miss, dv, mu);
        impulse[0] = mu;
    }
    if (!mended) solve_whole(s, b.rhoc, b.att, a.inertia, u);
    for (std::size_t k = 0; k < un; ++k) a.tension[k] = 0.0f;  // a slack cable carries nothing
    for (std::size_t r = 0; r < s.cables; ++r) a.tension[s.cable[r]] = u[6 + r];
    if (!a.impulse.empty()) {
        for (std::size_t k = 0; k < un; ++k) a.impulse[k] = 0.0f;
        for (std::size_t r = 0; r < s.cables && mended; ++r) a.impulse[s.cable[r]] = static_cast<float>(impulse[r]);
    }
    const Vec3 er = b.turning ? mul(b.att.W, b.om) : Vec3{};
    for (std::size_t i = 0; i < 3; ++i) {
        dydt[i] = u[i];
        dydt[3 + i] = y[i];
        dydt[6 + i] = u[3 + i];
        dydt[9 + i] = er[i];
    }
    if (s.n == 0) return;
    if (mended) {
        mended_velocities(a, h, b, dv, y, dydt);
    } else {
        constrained_velocities(a, h, b, g, s, y, dydt);
    }
}

void rig_onto_lengths(const RigidCables& a, std::span<float> y) {
    const CargoState b = cargo_state(a, y);
    CableGeometry g;
    cable_geometry(a, b, g);
    CableSystem s;
    constraint_rows(a, b, g, s);
    if (a.n > 1) hold_rows(a, holds_of(a), b, g, s);
    // G dq = r, dq = G^T T of least norm: G dq moves a cable's end toward its tip, by its
    // span less its length; a held freedom does not move.
    ConMatrix S{};
    std::array<ConVector, 1> r{}, T{};
    for (std::size_t i = 0; i < s.n; ++i) {
        if (i < s.cables) r[0][i] = static_cast<double>(g.D[s.cable[i]]) - g.L[s.cable[i]];
        for (std::size_t k = 0; k < s.n; ++k)
            for (std::size_t j = 0; j < 6; ++j) S[i + MAXCON * k] += static_cast<double>(s.G[i][j]) * s.G[k][j];
    }
    least_norm_solve(s.n, S, r, T);
    std::array<double, 6> dq{};
    for (std::size_t k = 0; k < s.n; ++k)
        for (std::size_t j = 0; j < 6; ++j) dq[j] += static_cast<double>(s.G[k][j]) * T[0][k];
    for (std::size_t i = 0; i < 3; ++i) y[3 + i] = static_cast<float>(y[3 + i] + dq[i]);
    if (*a.dof != 6) return;
    const Vec3 turn{static_cast<float>(dq[3]), static_cast<float>(dq[4]), static_cast<float>(dq[5])};
    const Vec3 da = mul(b.att.W, turn);  // the body's turn as Euler angles
    for (std::size_t i = 0; i < 3; ++i) y[9 + i] += da[i];
}

float rig_cable_miss(const RigidCables& a, std::span<const float> y, std::size_t c, float& over) {
    RigidCables one = a;
    one.loose = ~0U;  // no cable's drift checked
    const CargoState b = cargo_state(one, y);
    CableGeometry g;
    cable_geometry(one, b, g);
    over = g.D[c] - g.L[c];
    return cable_miss(a, g, c);
}

void CRNEQ_MULTI_ELASTIC(int ndof, int n, std::span<const float> y, std::span<float> dydt,
                         std::span<const float> tips, std::span<const float> attachglobal,
                         std::span<const float> attach, std::span<const float> l0, std::span<const float> payout,
                         std::span<const float> kappa, std::span<const float> damping,
                         std::span<const float> attitude, std::span<const float> rcg, std::span<const float> inertia) {
    if (ndof != 3 && ndof != 6) return;
    n = std::clamp(n, 0, MAXCBL);
    const char* who = "CRNEQ_MULTI_ELASTIC";
    need(y, 2 * ndof, who); need(dydt, 2 * ndof, who); need(tips, 9 * n, who); need(attachglobal, 3 * n, who);
    need(attach, 3 * n, who); need(l0, n, who); need(payout, 3 * n, who); need(kappa, n, who);
    need(damping, 6 * n, who); need(attitude, 6, who); need(rcg, 3, who); need(inertia, 9, who);
    const auto un = static_cast<std::size_t>(n);
    std::array<float, 6> f{};
    std::array<Vec3, MAXCBL> d{};
    std::array<float, MAXCBL> s{};
    constexpr int TRACE = 68;  // written only when the caller has opened it
    for (std::size_t k = 0; k < un; ++k) {
        for (std::size_t i = 0; i < 3; ++i) d[k][i] = tips[9 * k + i] - attachglobal[3 * k + i];
        const float len = std::sqrt(d[k][0] * d[k][0] + d[k][1] * d[k][1] + d[k][2] * d[k][2]);
        s[k] = 1.0f - (l0[k] + payout[3 * k]) / len;
        const float kk = kappa[k] * kappa[k] * s[k];
        for (std::size_t i = 0; i < 3; ++i) f[i] += kk * d[k][i] - damping[6 * k + i] * y[i];
        if (core::is_open(TRACE))
            core::write(TRACE, "(4e13.5)", d[k][2] - l0[0], d[k][2] * s[k], d[0][2] - l0[0], y[5]);
    }
    f[2] -= 1.0f;
    for (std::size_t i = 0; i < 3; ++i) dydt[i] = f[i];
    if (ndof == 3) {
        for (std::size_t i = 0; i < 3; ++i) dydt[3 + i] = y[i];
        return;
    }
    const Attitude att = attitude_of(attitude, crane_euler_rates().multi_elastic);
    const Vec3 rc = vec3(rcg, 0);
    const Vec3 rhoc = mul(att.R, rc);
    const Vec3 wg = vec3(attitude, 3);
    const Vec3 cc = cross(wg, cross(wg, rhoc));
    for (std::size_t i = 0; i < 3; ++i) dydt[i] -= cc[i];
    const Vec3 om = vec3(y, 6);
    for (std::size_t k = 0; k < un; ++k) {
        const Vec3 rho = mul(att.R, vec3(attach, 3 * k));
        const Vec3 m = mul(att.RT, cross(rho, d[k]));
        for (std::size_t i = 0; i < 3; ++i)
            f[3 + i] += kappa[k] * kappa[k] * s[k] * m[i] - damping[6 * k + 3 + i] * om[i];
    }
    const M3 I{inertia[0], inertia[1], inertia[2], inertia[3], inertia[4], inertia[5], inertia[6], inertia[7], inertia[8]};
    const Vec3 kb{att.RT[6], att.RT[7], att.RT[8]};  // R^T (0, 0, 1): the upward vertical in cargo axes
    const Vec3 grav = cross(kb, rc), gyro = cross(om, mul(I, om));
    std::array<float, 6> rhs{dydt[0], dydt[1], dydt[2], 0, 0, 0};
    for (std::size_t i = 0; i < 3; ++i) rhs[3 + i] = f[3 + i] + grav[i] - gyro[i];
    std::array<float, 36> M{};
    body_block(M, 6, rhoc, att, inertia);
    std::array<int, 6> ipvt{};
    core::LUFACT(6, 6, M, ipvt);
    core::LUSOLV(6, 6, M, ipvt, rhs);
    const Vec3 er = mul(att.W, om);
    for (std::size_t i = 0; i < 3; ++i) {
        dydt[i] = rhs[i];
        dydt[6 + i] = rhs[3 + i];
        dydt[3 + i] = y[i];
        dydt[9 + i] = er[i];
    }
}

}  // namespace zeview::crane
