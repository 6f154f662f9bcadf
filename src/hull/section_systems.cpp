// section_systems.cpp: the Cauchy node coefficient and the three-point complex derivatives
// of the section method, the linear systems of the surface-piercing and the closed
// section layouts, the unpacking of a solution and the body velocities.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/span_check.hpp"
#include "hull/section_hydro.hpp"

namespace zeview::hull {

namespace {

// a / b formed in double and rounded to single.
Cplx cdiv(Cplx a, Cplx b) {
    // Multiplies a by the conjugate of b and divides by |b|², all in double, so b must be nonzero.
    // For example, (1+2i)/(1+i) gives d = 2, a real part of (1+2)/2 = 1.5 and an imaginary part of
    // (2-1)/2 = 0.5.
    const double ar = a.real(), ai = a.imag(), br = b.real(), bi = b.imag();
    const double d = br * br + bi * bi;
    return {static_cast<float>((ar * br + ai * bi) / d), static_cast<float>((ai * br - ar * bi) / d)};
}

// Taxicab size |re|+|im|, used in CauchyNodeCoef as a cheap distance when choosing the far-field
// branch.
float norm1(Cplx a) { return std::fabs(a.real()) + std::fabs(a.imag()); }

// Single-precision complex product, without the library's checks for infinities.
Cplx mul(Cplx a, Cplx b) { return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()}; }

// 2π in single precision, added to a negative log angle so that it lies in [0, 2π).
constexpr float kTwoPi = 6.2831855F;

// One row of a system: where the parts of C w go in a Re row or a -Im row.
struct RowTerms {
    // True makes the row the real part of the complex node equation, false makes it minus the
    // imaginary part. Each helper gives the coefficient in that row of one term. C·phi gives Re C
    // or -Im C. i·C·psi gives -Im C or -Re C. The known_ helpers give a known psi or phi term
    // moved to the right-hand side with its sign flipped.
    bool re = true;
    float phi(Cplx c) const { return re ? c.real() : -c.imag(); }    // C phi
    float psi(Cplx c) const { return re ? -c.imag() : -c.real(); }   // i C psi
    float known_psi(Cplx c, float v) const { return re ? c.imag() * v : c.real() * v; }
    float known_phi(Cplx c, float p) const { return re ? -c.real() * p : c.imag() * p; }
};

// Column-major N x N matrix with 1-based row and column.
struct Matrix {
    std::span<float> a;
    std::size_t n;
    // Column-major lookup from 1-based indices. With n = 4, row 2 and column 3 give (3-1)·4 +
    // (2-1) = 9.
    float& operator()(int row, int col) const {
        return a[static_cast<std::size_t>(col - 1) * n + static_cast<std::size_t>(row - 1)];
    }
};

// The marks the solver set must divide the N nodes as the layout has them.
SectionNodeMarks usable_marks(int N, bool closed, const char* who) {
    const SectionNodeMarks mk = section_node_marks();
    // Checks the marks differently for the two layouts. Closed needs N1 ≥ 3, N2 ≥ N1+4 and N3 ≥
    // N2. Open needs N1 ≥ 3, N2 ≥ N1+2 and N3 ≥ N2+3. Both need N ≥ N3, and the error names the
    // caller.
    const bool ok = closed ? (mk.N1 >= 3 && mk.N2 >= mk.N1 + 4 && mk.N3 >= mk.N2)
                           : (mk.N1 >= 3 && mk.N2 >= mk.N1 + 2 && mk.N3 >= mk.N2 + 3);
    if (!ok || N < mk.N3) throw std::logic_error(std::string(who) + ": the section node marks do not fit the nodes");
    return mk;
}

void check_layout(int N, std::span<const float> ys, std::span<const float> zs, std::span<float> A,
                  std::span<float> R, const char* who) {
    // ys, zs and R need N entries and A needs N·N entries; the product is formed in long long so
    // it cannot overflow int.
    for (auto s : {ys, zs}) core::detail::need(s, N, who);
    core::detail::need(A, static_cast<long long>(N) * N, who);
    core::detail::need(R, N, who);
}

}  // namespace

// Gives the coefficient of node j, from its two panels jm–j and j–jp, as seen from node i. When i
// is one of the panel ends, a single closed-form log term is used. At i == j the log of the edge
// ratio is taken. Otherwise two log terms are summed, or a series is used when i is far off.
void CauchyNodeCoef(int i, int jm, int j, int jp, Cplx zi, Cplx zjm, Cplx zj, Cplx zjp, Cplx& C) {
    if (i == jm) {
        C = mul(cdiv(zjp - zjm, zj - zjp), std::log(cdiv(zj - zjm, zjp - zjm)));
    } else if (i == jp) {
        C = mul(cdiv(zjm - zjp, zj - zjm), std::log(cdiv(zjm - zjp, zj - zjp)));
    } else if (i == j) {
        // The inner angle at the node, counter-clockwise from the previous node to the next.
        C = std::log(cdiv(zjp - zj, zjm - zj));
        // std::log returns an angle in (-π, π], so a negative angle is moved up: -π/2 becomes
        // 3π/2.
        if (C.imag() < 0.0F) C += Cplx(0.0F, kTwoPi);
    } else {
        const Cplx d = zj - zi;
        // Counts as far when the taxicab distance to zj exceeds 25 times the previous panel's
        // size. For a panel of size 0.1, the series is used beyond 2.5.
        if (norm1(d) <= 25.0F * norm1(zj - zjm)) {
            C = mul(cdiv(zjm - zi, zj - zjm), std::log(cdiv(zjm - zi, zj - zi))) +
                mul(cdiv(zjp - zi, zj - zjp), std::log(cdiv(zj - zi, zjp - zi)));
        } else {
            // Far away the logarithms give way to two terms of their expansion.
            const Cplx A = cdiv(zjp - zjm, 2.0F * d);
            const Cplx B = cdiv(2.0F * zj - zjm - zjp, 3.0F * d);
            C = mul(A, 1.0F + B);
        }
    }
}

// Fits a quadratic through the three points and differentiates it at z2. Since dw/dz = u - i·v, v
// is minus the imaginary part. For equal spacing z1 = -h, z2 = 0, z3 = h, this gives c1 = -1/(2h),
// c2 = 0 and c3 = 1/(2h), which is the central difference.
void ComplexDeriv3Mid(Cplx w1, Cplx w2, Cplx w3, Cplx z1, Cplx z2, Cplx z3, float& u, float& v) {
    const Cplx d1 = z1 - z2, d3 = z3 - z2;
    const Cplx c1 = cdiv(d3, mul(d1, d3 - d1)), c3 = cdiv(d1, mul(d3, d1 - d3));
    const Cplx c2 = -(c1 + c3);
    const Cplx w = mul(c1, w1) + mul(c2, w2) + mul(c3, w3);
    u = w.real();
    v = -w.imag();
}

// One-sided quadratic derivative at z1. For z1 = 0, z2 = h, z3 = 2h, the coefficients are c1 =
// -3/(2h), c2 = 2/h and c3 = -1/(2h), which is (-3w1 + 4w2 - w3)/(2h).
void ComplexDeriv3End(Cplx w1, Cplx w2, Cplx w3, Cplx z1, Cplx z2, Cplx z3, float& u, float& v) {
    const Cplx e2 = z2 - z1, e3 = z3 - z1;
    const Cplx c1 = -cdiv(e2 + e3, mul(e2, e3));
    const Cplx c2 = -cdiv(e3, mul(e2, z2 - z3));
    const Cplx c3 = cdiv(e2, mul(z2 - z3, e3));
    const Cplx w = mul(c1, w1) + mul(c2, w2) + mul(c3, w3);
    u = w.real();
    v = -w.imag();
}

// Writes one row for each node from 2 to N, skipping N3, N3+1 and N. Columns hold the free-surface
// psi of nodes 2..N1-1 and N2+1..N3-1, the body phi of nodes N1+1..N2-1, and the bottom phi of
// nodes N3+2..N-1. Columns N1-1 and N2-1 hold the single phi shared by the left and right free
// surfaces. The returned value is the number of unknowns.
int BuildSectionSystem(int N, std::span<const float> ys, std::span<const float> zs, std::span<const float> V,
                       std::span<float> A, std::span<float> R) {
    check_layout(N, ys, zs, A, R, "BuildSectionSystem");
    core::detail::need(V, N, "BuildSectionSystem");
    const SectionNodeMarks mk = usable_marks(N, false, "BuildSectionSystem");
    const int N1 = mk.N1, N2 = mk.N2, N3 = mk.N3;
    const bool bottom = N > N3;
    const Matrix a{A, static_cast<std::size_t>(N)};
    auto z = [&](int k) { return Cplx(ys[static_cast<std::size_t>(k - 1)], zs[static_cast<std::size_t>(k - 1)]); };
    auto v = [&](int k) { return V[static_cast<std::size_t>(k - 1)]; };
    int row = 0;
    for (int i = 2; i <= N; ++i) {
        if (i == N3 || i == N3 + 1 || i == N) continue;
        ++row;
        // Free-surface rows, i < N1 or N2 < i ≤ N3, take the real part. Body rows N1..N2 and
        // bottom rows take minus the imaginary part.
        const RowTerms t{(i < N1) || (i > N2 && i <= N3)};
        const Cplx zi = z(i);
        auto coef = [&](int j) {
            Cplx c;
            CauchyNodeCoef(i, j - 1, j, j + 1, zi, z(j - 1), z(j), z(j + 1), c);
            return c;
        };
        float rhs = 0.0F, left = 0.0F, right = 0.0F;
        // Body nodes have phi unknown and the normal-flow value V as known psi.
        for (int j = N1 + 1; j <= N2 - 1; ++j) {
            const Cplx c = coef(j);
            a(row, j - 1) = t.phi(c);
            rhs += t.known_psi(c, v(j));
        }
        // Left free-surface nodes have psi unknown. Their phi terms are summed into the shared
        // left column.
        for (int j = 2; j <= N1 - 1; ++j) {
            const Cplx c = coef(j);
            a(row, j - 1) = t.psi(c);
            left += t.phi(c);
        }
        for (int j = N2 + 1; j <= N3 - 1; ++j) {
            const Cplx c = coef(j);
            a(row, j - 1) = t.psi(c);
            right += t.phi(c);
        }
        if (bottom) {
            for (int j = N3 + 2; j <= N - 1; ++j) {
                const Cplx c = coef(j);
                // The offset j-3 skips the two removed nodes N3 and N3+1, so the bottom columns
                // follow the right free-surface columns.
                a(row, j - 3) = t.phi(c);
                rhs += t.known_psi(c, v(j));
            }
        }
        // The corner nodes N1 and N2 carry the shared free-surface phi and a known psi from V.
        Cplx c = coef(N1);
        left += t.phi(c);
        rhs += t.known_psi(c, v(N1));
        c = coef(N2);
        right += t.phi(c);
        rhs += t.known_psi(c, v(N2));
        a(row, N1 - 1) = left;
        a(row, N2 - 1) = right;
        R[static_cast<std::size_t>(row - 1)] = rhs;
    }
    // With a bottom, four nodes have no unknown column, without one two.
    return bottom ? N - 4 : N - 2;
}

// Like BuildSectionSystem, but node N1 also gets no row. The free-surface nodes 2..N1-1 take a
// known phi from P and an unknown psi. The body nodes N1+1..N2-1 form a closed ring with unknown
// phi in columns N1-1..N2-3.
int BuildClosedSectionSystem(int N, std::span<const float> ys, std::span<const float> zs, std::span<const float> P,
                             std::span<const float> V, std::span<float> A, std::span<float> R) {
    check_layout(N, ys, zs, A, R, "BuildClosedSectionSystem");
    for (auto s : {P, V}) core::detail::need(s, N, "BuildClosedSectionSystem");
    const SectionNodeMarks mk = usable_marks(N, true, "BuildClosedSectionSystem");
    const int N1 = mk.N1, N2 = mk.N2, N3 = mk.N3;
    const bool bottom = N > N3;
    // The row loops leave some columns unwritten, such as column N2-2 when there is no bottom, so
    // A is cleared first.
    std::fill_n(A.begin(), static_cast<std::size_t>(N) * static_cast<std::size_t>(N), 0.0F);
    const Matrix a{A, static_cast<std::size_t>(N)};
    auto z = [&](int k) { return Cplx(ys[static_cast<std::size_t>(k - 1)], zs[static_cast<std::size_t>(k - 1)]); };
    int row = 0;
    for (int i = 2; i <= N; ++i) {
        if (i == N1 || i == N3 || i == N3 + 1 || i == N) continue;
        ++row;
        const RowTerms t{!((i > N1 && i <= N2) || i > N3)};
        const Cplx zi = z(i);
        auto coef = [&](int jm, int j, int jp) {
            Cplx c;
            CauchyNodeCoef(i, jm, j, jp, zi, z(jm), z(j), z(jp), c);
            return c;
        };
        float rhs = 0.0F;
        // The body ring closes on itself: node N2 repeats node N1 + 1.
        for (int j = N1 + 1; j <= N2 - 1; ++j) {
            // Wraps the ring's neighbours. With N1 = 5 and N2 = 12, node 6 uses 11, 6, 7 and node
            // 11 uses 10, 11, 6.
            const Cplx c = coef(j == N1 + 1 ? N2 - 1 : j - 1, j, j == N2 - 1 ? N1 + 1 : j + 1);
            a(row, j - 2) = t.phi(c);
            rhs += t.known_psi(c, V[static_cast<std::size_t>(j - 1)]);
        }
        for (int j = 2; j <= N1 - 1; ++j) {
            const Cplx c = coef(j - 1, j, j + 1);
            a(row, j - 1) = t.psi(c);
            rhs += t.known_phi(c, P[static_cast<std::size_t>(j - 1)]);
        }
        if (bottom) {
            for (int j = N3 + 2; j <= N - 1; ++j) {
                const Cplx c = coef(j - 1, j, j + 1);
                // The offset j-4 skips nodes N1, N3 and N3+1, whose unknowns have no column.
                a(row, j - 4) = t.phi(c);
                rhs += t.known_psi(c, V[static_cast<std::size_t>(j - 1)]);
            }
        }
        R[static_cast<std::size_t>(row - 1)] = rhs;
    }
    if (bottom) return N - 5;
    // The closing node takes the potential of the first body node.
    for (int col = 1; col <= N2; ++col) a(N2 - 2, col) = 0.0F;
    a(N2 - 2, N1 - 1) = -1.0F;
    a(N2 - 2, N2 - 2) = 1.0F;
    R[static_cast<std::size_t>(N2 - 3)] = 0.0F;
    return N - 2;
}

// Reads the open-layout solution of N3-2 unknowns back into per-node phi and psi for nodes 1..N3.
// Psi of the body nodes N1..N2 is not written and keeps the caller's values.
void UnpackSectionSolution(std::span<const float> x, std::span<float> phi, std::span<float> psi) {
    const SectionNodeMarks mk = section_node_marks();
    // Validates the marks with the open rule, taking N = N3.
    usable_marks(mk.N3, false, "UnpackSectionSolution");
    const int N1 = mk.N1, N2 = mk.N2, N3 = mk.N3;
    core::detail::need(x, N3 - 2, "UnpackSectionSolution");
    for (auto s : {phi, psi}) core::detail::need(s, N3, "UnpackSectionSolution");
    auto X = [&](int k) { return x[static_cast<std::size_t>(k - 1)]; };
    auto Phi = [&](int k) -> float& { return phi[static_cast<std::size_t>(k - 1)]; };
    auto Psi = [&](int k) -> float& { return psi[static_cast<std::size_t>(k - 1)]; };
    for (int j = 2; j <= N1 - 1; ++j) {
        Psi(j) = X(j - 1);
        Phi(j) = X(N1 - 1);
    }
    // The left free surface, including its ends 1 and N1, takes the shared phi X(N1-1). Node N2
    // and the right side take X(N2-1).
    Phi(1) = Phi(N1) = X(N1 - 1);
    for (int j = N1 + 1; j <= N2; ++j) Phi(j) = X(j - 1);
    for (int j = N2 + 1; j <= N3 - 1; ++j) {
        Psi(j) = X(j - 1);
        Phi(j) = X(N2 - 1);
    }
    Phi(N3) = X(N2 - 1);
    // The end psi values are linear extrapolations. For example, Psi(2) = 0.4 and Psi(3) = 0.7
    // give Psi(1) = 0.1.
    Psi(1) = 2.0F * Psi(2) - Psi(3);
    Psi(N3) = 2.0F * Psi(N3 - 1) - Psi(N3 - 2);
}

// Differentiates w = phi + i·psi along the body nodes N1..N2 to get u and v there. Interior nodes
// use the centred three-point rule and the two ends use the one-sided rule.
void SectionBodyVelocities(std::span<const float> Y, std::span<const float> Z, std::span<const float> phi,
                           std::span<const float> psi, std::span<float> U, std::span<float> V) {
    const SectionNodeMarks mk = section_node_marks();
    usable_marks(mk.N3, false, "SectionBodyVelocities");
    const int N1 = mk.N1, N2 = mk.N2;
    for (auto s : {Y, Z, phi, psi}) core::detail::need(s, N2, "SectionBodyVelocities");
    for (auto s : {U, V}) core::detail::need(s, N2, "SectionBodyVelocities");
    auto z = [&](int k) { return Cplx(Y[static_cast<std::size_t>(k - 1)], Z[static_cast<std::size_t>(k - 1)]); };
    auto w = [&](int k) { return Cplx(phi[static_cast<std::size_t>(k - 1)], psi[static_cast<std::size_t>(k - 1)]); };
    auto u = [&](int k) -> float& { return U[static_cast<std::size_t>(k - 1)]; };
    auto v = [&](int k) -> float& { return V[static_cast<std::size_t>(k - 1)]; };
    for (int j = N1 + 1; j <= N2 - 1; ++j) ComplexDeriv3Mid(w(j - 1), w(j), w(j + 1), z(j - 1), z(j), z(j + 1), u(j), v(j));
    ComplexDeriv3End(w(N1), w(N1 + 1), w(N1 + 2), z(N1), z(N1 + 1), z(N1 + 2), u(N1), v(N1));
    // Passes the nodes in reverse order so that the one-sided stencil at N2 reaches inward to N2-1
    // and N2-2.
    ComplexDeriv3End(w(N2), w(N2 - 1), w(N2 - 2), z(N2), z(N2 - 1), z(N2 - 2), u(N2), v(N2));
}

}  // namespace zeview::hull
