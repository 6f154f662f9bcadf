// cable_modes.cpp: the fastest mode of a cargo on several rigid cables that the sub-steps
// must follow, from the rig itself: its stiffness (the weight, and the cables' tensions
// turned with their attachment points and with the cargo) against its mass, linearised in
// the reference point's displacement and a small turn (earth axes) about the state it is
// in, on the motions its held freedoms leave. The cables' lengths are left free: what they
// hold only takes motions away, so the modes they leave are no faster. Held, they would
// also tie a cargo released far from where it hangs (twisted on its cables) to its heave,
// which slows it there but not where it swings through.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "crane/crane_internal.hpp"

namespace zeview::crane {
namespace {

using Mat6 = std::array<double, 36>;  // by columns
using Row6 = std::array<double, 6>;
constexpr std::size_t MAXROWS = 3;

double& at(Mat6& m, std::size_t i, std::size_t j) { return m[i + 6 * j]; }

// The cross-product matrix [v x].
std::array<double, 9> skew(const Vec3& v) {
    return {0.0, v[2], -v[1], -v[2], 0.0, v[0], v[1], -v[0], 0.0};  // by columns
}

// Cyclic Jacobi rotations of the symmetric A (order n) to its eigenvalues on the diagonal;
// V gathers the eigenvectors by columns.
void symmetric_eigen(std::size_t n, Mat6& A, Mat6& V) {
    V.fill(0.0);
    for (std::size_t i = 0; i < n; ++i) at(V, i, i) = 1.0;
    for (int sweep = 0; sweep < 50; ++sweep) {
        double off = 0.0, diag = 0.0;
        for (std::size_t j = 0; j < n; ++j) {
            diag += at(A, j, j) * at(A, j, j);
            for (std::size_t i = 0; i < j; ++i) off += at(A, i, j) * at(A, i, j);
        }
        if (!(off > 1.0e-28 * diag)) return;
        for (std::size_t p = 0; p + 1 < n; ++p)
            for (std::size_t q = p + 1; q < n; ++q) {
                const double apq = at(A, p, q);
                if (apq == 0.0) continue;
                const double theta = (at(A, q, q) - at(A, p, p)) / (2.0 * apq);
                const double t = std::copysign(1.0, theta) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
                const auto turn = [&](double& x, double& y) {
                    const double u = x, v = y;
                    x = c * u - s * v;
                    y = s * u + c * v;
                };
                for (std::size_t k = 0; k < n; ++k) turn(at(A, k, p), at(A, k, q));
                for (std::size_t k = 0; k < n; ++k) turn(at(A, p, k), at(A, q, k));
                for (std::size_t k = 0; k < n; ++k) turn(at(V, k, p), at(V, k, q));
            }
    }
}

// The linearised rig: mass and stiffness over (displacement, turn), and the rows of what the
// holds keep.
struct LinearRig {
    Mat6 M{}, K{};
    std::array<Row6, MAXROWS> rows{};
    std::size_t nrows = 0;
};

// Per unit mass about the reference point: [[E, -[r x]], [[r x], J]], r the centre of
// gravity from it and J the inertia about it, both in earth axes.
void add_mass(LinearRig& L, const M3& B, const RigidCables& a) {
    const Vec3 r = mul(B, vec3(a.rcg, 0));
    const M3 I{a.inertia[0], a.inertia[1], a.inertia[2], a.inertia[3], a.inertia[4],
               a.inertia[5], a.inertia[6], a.inertia[7], a.inertia[8]};
    const M3 J = mul(B, mul(I, transpose(B)));
    const auto rx = skew(r);
    for (std::size_t i = 0; i < 3; ++i) {
        at(L.M, i, i) = 1.0;
        for (std::size_t j = 0; j < 3; ++j) {
            at(L.M, i, j + 3) = -rx[i + 3 * j];
            at(L.M, i + 3, j) = rx[i + 3 * j];
            at(L.M, i + 3, j + 3) = J[i + 3 * j];
        }
    }
}

// A point p (earth axes, from the reference point) of a body turned by the small phi moves
// by phi x p + phi x (phi x p) / 2; a force F on it works F . that. Its second order is the
// stiffness (F . p) E - (F p^T + p F^T) / 2 of the turn.
void add_turn_stiffness(LinearRig& L, const Vec3& F, const Vec3& p) {
    const double fp = static_cast<double>(F[0]) * p[0] + static_cast<double>(F[1]) * p[1] +
                      static_cast<double>(F[2]) * p[2];
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            at(L.K, i + 3, j + 3) += (i == j ? fp : 0.0) - 0.5 * (static_cast<double>(F[i]) * p[j] + static_cast<double>(p[i]) * F[j]);
}

// A cable of tension T pulling its attachment point (rho from the reference point) along n
// toward its tip, at the span D: sideways, its pull turns with the point at T / D; the pull
// works on the point as the body turns.
void add_cable(LinearRig& L, const Vec3& d, const Vec3& rho, float T) {
    const float D = norm(d);
    if (!(D > 0.0f)) return;
    const Vec3 n{d[0] / D, d[1] / D, d[2] / D};
    // The point's motion per (displacement, turn): [E, -[rho x]].
    std::array<Row6, 3> JA{};
    const auto rx = skew(rho);
    for (std::size_t i = 0; i < 3; ++i) {
        JA[i][i] = 1.0;
        for (std::size_t j = 0; j < 3; ++j) JA[i][j + 3] = -rx[i + 3 * j];
    }
    const double k = std::max(static_cast<double>(T), 0.0) / D;  // a cable never pushes
    for (std::size_t p = 0; p < 6; ++p)
        for (std::size_t q = 0; q < 6; ++q) {
            double s = 0.0;
            for (std::size_t i = 0; i < 3; ++i)
                for (std::size_t j = 0; j < 3; ++j)
                    s += JA[i][p] * ((i == j ? 1.0 : 0.0) - static_cast<double>(n[i]) * n[j]) * JA[j][q];
            at(L.K, p, q) += k * s;
        }
    const float t = std::max(T, 0.0f);
    add_turn_stiffness(L, Vec3{t * n[0], t * n[1], t * n[2]}, rho);
}

// The freedoms held, as the equations hold them: the sideways place of the attachment
// points' centroid, the Euler pitch and yaw (their rates W Omega = W B^T w); a cargo that
// does not turn, its turn.
void add_holds(LinearRig& L, const RigidCables& a, const Attitude& att, const Vec3& centroid) {
    if (*a.dof != 6) {
        for (std::size_t i = 0; i < 3; ++i) {
            Row6 r{};
            r[3 + i] = 1.0;
            L.rows[L.nrows++] = r;
        }
        return;
    }
    const Holds h = holds_of(a);
    if (h.sway) L.rows[L.nrows++] = {0.0, 1.0, 0.0, -centroid[2], 0.0, centroid[0]};
    for (const std::size_t k : {std::size_t{1}, std::size_t{2}}) {
        if (!(k == 1 ? h.pitch : h.yaw)) continue;
        const Vec3 w = mul(att.R, Vec3{att.W[k], att.W[k + 3], att.W[k + 6]});
        L.rows[L.nrows++] = {0.0, 0.0, 0.0, w[0], w[1], w[2]};
    }
}

LinearRig linear_rig(const RigidCables& a, std::span<const float> y) {
    LinearRig L;
    M3 held = *a.euler;
    const Attitude att = attitude_of(y.subspan(9, 3), held);
    add_mass(L, att.R, a);
    add_turn_stiffness(L, Vec3{0.0f, 0.0f, -1.0f}, mul(att.R, vec3(a.rcg, 0)));  // the weight
    Vec3 centroid{};
    const auto n = static_cast<std::size_t>(a.n);
    std::array<Vec3, MAXCBL> rho{}, d{};
    // Only the taut cables stiffen the rig; the holds are the rig's, whatever its cables.
    const auto slack = [&a](std::size_t c) { return ((a.loose >> c) & 1U) != 0U; };
    float pull = 0.0f;  // the taut cables' tensions, in weights
    for (std::size_t c = 0; c < n; ++c) {
        rho[c] = mul(att.R, vec3(a.attach, 3 * c));
        for (std::size_t i = 0; i < 3; ++i) {
            d[c][i] = a.tips[9 * c + i] - y[3 + i] - rho[c][i];
            centroid[i] += rho[c][i] / static_cast<float>(n);
        }
        const float D = norm(d[c]);
        if (D > 0.0f && !slack(c)) pull += std::max(a.tension[c], 0.0f);
    }
    // The cables taken to carry at least the weight, as they do hanging: the tensions of a
    // start released from rest may be far below it where the motion soon loads them. Their
    // sum, not their lift: a cargo thrown round above its tips lifts next to nothing on
    // cables that carry it.
    const float up = pull > 0.0f && pull < 1.0f ? 1.0f / pull : 1.0f;
    for (std::size_t c = 0; c < n; ++c)
        if (!slack(c)) add_cable(L, d[c], rho[c], a.tension[c] * up);
    add_holds(L, a, att, centroid);
    return L;
}

// Cholesky M = C C^T (C lower); false for a mass that is not positive.
bool cholesky(const Mat6& M, Mat6& C) {
    C.fill(0.0);
    for (std::size_t j = 0; j < 6; ++j) {
        double s = M[j + 6 * j];
        for (std::size_t k = 0; k < j; ++k) s -= C[j + 6 * k] * C[j + 6 * k];
        if (!(s > 0.0)) return false;
        C[j + 6 * j] = std::sqrt(s);
        for (std::size_t i = j + 1; i < 6; ++i) {
            double t = M[i + 6 * j];
            for (std::size_t k = 0; k < j; ++k) t -= C[i + 6 * k] * C[j + 6 * k];
            C[i + 6 * j] = t / C[j + 6 * j];
        }
    }
    return true;
}

// x := C^-1 x.
void forward(const Mat6& C, Row6& x) {
    for (std::size_t i = 0; i < 6; ++i) {
        for (std::size_t k = 0; k < i; ++k) x[i] -= C[i + 6 * k] * x[k];
        x[i] /= C[i + 6 * i];
    }
}

// In mass-weighted coordinates u = C^T q the mass is E and the stiffness C^-1 K C^-T: C^-1 K,
// then C^-1 (C^-1 K)^T (K symmetric), each time C^-1 of the rows.
Mat6 mass_weighted(const Mat6& C, const Mat6& K) {
    Mat6 Ku = K;
    for (int pass = 0; pass < 2; ++pass) {
        const Mat6 from = Ku;
        for (std::size_t j = 0; j < 6; ++j) {
            Row6 col{};
            for (std::size_t i = 0; i < 6; ++i) col[i] = from[j + 6 * i];
            forward(C, col);
            for (std::size_t i = 0; i < 6; ++i) Ku[i + 6 * j] = col[i];
        }
    }
    return Ku;
}

// The largest eigenvalue of the mass-weighted stiffness Ku on the motions the rows leave (a
// row g becomes C^-1 g): the null space of their sum of squares, rows made unit.
double held_modes_squared(const LinearRig& L, const Mat6& C, const Mat6& Ku) {
    Mat6 P{}, V{};
    for (std::size_t r = 0; r < L.nrows; ++r) {
        Row6 g = L.rows[r];
        forward(C, g);
        double g2 = 0.0;
        for (const double v : g) g2 += v * v;
        if (!(g2 > 0.0)) continue;
        for (std::size_t i = 0; i < 6; ++i)
            for (std::size_t j = 0; j < 6; ++j) at(P, i, j) += g[i] * g[j] / g2;
    }
    symmetric_eigen(6, P, V);
    double largest = 0.0;
    for (std::size_t j = 0; j < 6; ++j) largest = std::max(largest, at(P, j, j));
    std::array<std::size_t, 6> free{};
    std::size_t nfree = 0;
    for (std::size_t j = 0; j < 6; ++j)
        if (!(at(P, j, j) > 1.0e-10 * largest)) free[nfree++] = j;
    Mat6 A{}, W{};
    for (std::size_t p = 0; p < nfree; ++p)
        for (std::size_t q = 0; q < nfree; ++q) {
            double s = 0.0;
            for (std::size_t i = 0; i < 6; ++i)
                for (std::size_t j = 0; j < 6; ++j) s += at(V, i, free[p]) * Ku[i + 6 * j] * at(V, j, free[q]);
            at(A, p, q) = s;
        }
    symmetric_eigen(nfree, A, W);
    double w2 = 0.0;
    for (std::size_t j = 0; j < nfree; ++j) w2 = std::max(w2, at(A, j, j));
    return w2;
}

}  // namespace

float rig_modes_squared(const RigidCables& a, std::span<const float> y, float enough) {
    const LinearRig L = linear_rig(a, y);
    Mat6 C{};
    if (!cholesky(L.M, C)) return 0.0f;
    const Mat6 Ku = mass_weighted(C, L.K);
    // Gershgorin's bound of its eigenvalues, which the holds only lower: within `enough`, no
    // eigenvalue need be found.
    double bound = 0.0;
    for (std::size_t i = 0; i < 6; ++i) {
        double row = Ku[i + 6 * i];
        for (std::size_t j = 0; j < 6; ++j) row += j == i ? 0.0 : std::fabs(Ku[i + 6 * j]);
        bound = std::max(bound, row);
    }
    if (bound <= enough) return static_cast<float>(bound);
    return static_cast<float>(held_modes_squared(L, C, Ku));
}

}  // namespace zeview::crane
