// section_added_mass.cpp: SectionAddedMass and SubmergedSectionAddedMass, the
// infinite-frequency sway, heave and roll added masses of a ship section by the Cauchy
// boundary-integral method, with the potential zero on the free surface.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/fio.hpp"
#include "core/span_check.hpp"
#include "core/vecmat.hpp"
#include "hull/messages.hpp"
#include "hull/section_hydro.hpp"

namespace zeview::hull {

namespace {

constexpr float kDeep = 0.01F;  // |h| at most this: no bottom

// Step k = 1 ... 100 of a free surface, outward from the body: 0.05 up to 2.5 lengths,
// then growing by exp(0.16118096) a step to about 1250 lengths.
float surface_step(int k) {
    return k <= 50 ? 0.05F : 0.05F * std::exp(0.16118096F * static_cast<float>(k - 49));
}

// The contour as the solvers take it: refused when it has too few or too many points.
bool contour_fits(int n) {
    if (n >= 2 && n <= MAXSPLINE) return true;
    core::write(6, msg::SECTION_POINTS, n, MAXSPLINE);
    return false;
}

// Nodes first ... first + 100 at equal arc-length steps along the natural spline of the
// contour.
bool body_nodes(const std::vector<float>& cy, const std::vector<float>& cz, std::vector<float>& Y,
                std::vector<float>& Z, int first) {
    const auto n = static_cast<int>(cy.size());
    std::vector<float> s(cy.size()), scratch(101);
    for (std::size_t k = 1; k < cy.size(); ++k) {
        s[k] = s[k - 1] + std::sqrt((cy[k] - cy[k - 1]) * (cy[k] - cy[k - 1]) + (cz[k] - cz[k - 1]) * (cz[k] - cz[k - 1]));
    }
    const auto at = static_cast<std::size_t>(first - 1);
    return RESPLINE(s, cy, n, NATURAL_END, NATURAL_END, scratch, std::span<float>(Y).subspan(at, 101), 101) == 0 &&
           RESPLINE(s, cz, n, NATURAL_END, NATURAL_END, scratch, std::span<float>(Z).subspan(at, 101), 101) == 0;
}

// The known stream function of mode 1 (sway), 2 (heave) or 3 (roll about (yc, zc)).
float mode_psi(int mode, float y, float z, float yc, float zc) {
    if (mode == 1) return z;
    if (mode == 2) return y;
    return -0.5F * ((y - yc) * (y - yc) + (z - zc) * (z - zc));
}

// Solves the leading m x m block of A (leading dimension ld) for R in place.
bool solve(int ld, int m, std::vector<float>& A, std::vector<float>& R) {
    std::vector<int> pivots(static_cast<std::size_t>(std::max(m, 1)));
    if (core::LUFACT(ld, m, A, pivots) != 0 || core::LUSOLV(ld, m, A, pivots, R) != 0) {
        core::error_line(6, msg::SECTION_SINGULAR);
        return false;
    }
    return true;
}

// -integral of phi d psi along the nodes first ... last by the trapezoidal rule.
float body_integral(const std::vector<float>& phi, const std::vector<float>& psi, int first, int last) {
    float sum = 0.0F;
    for (int k = first + 1; k <= last; ++k) {
        const auto j = static_cast<std::size_t>(k - 1);
        sum -= 0.5F * (phi[j] + phi[j - 1]) * (psi[j] - psi[j - 1]);
    }
    return sum;
}

void clear(float& a, float& b, float& c) { a = b = c = 0.0F; }

}  // namespace

int SectionAddedMass(int n, std::span<const float> ys, std::span<const float> zs, float yc, float zc, float h,
                     float& aSway, float& aHeave, float& aRoll) {
    clear(aSway, aHeave, aRoll);
    if (!contour_fits(n)) return 1;
    for (auto s : {ys, zs}) core::detail::need(s, n, "section added masses");
    std::vector<float> cy(ys.begin(), ys.begin() + n), cz(zs.begin(), zs.begin() + n);
    // The free surfaces are laid outward from the two ends, the left one towards -y.
    if (cy.front() > cy.back()) {
        core::write_line(6, msg::SECTION_FROM_RIGHT);
        std::ranges::reverse(cy);
        std::ranges::reverse(cz);
    }
    section_node_marks() = {101, 201, 301};
    const bool bottom = std::fabs(h) > kDeep;
    const int N = bottom ? 602 : 301;
    const auto NN = static_cast<std::size_t>(N);
    std::vector<float> Y(NN), Z(NN), phi(NN), psi(NN);
    if (!body_nodes(cy, cz, Y, Z, 101)) return 1;
    for (int k = 1; k <= 100; ++k) {
        const float d = surface_step(k);
        Y[static_cast<std::size_t>(100 - k)] = Y[static_cast<std::size_t>(101 - k)] - d;
        Z[static_cast<std::size_t>(100 - k)] = Z[100];
        Y[static_cast<std::size_t>(200 + k)] = Y[static_cast<std::size_t>(199 + k)] + d;
        Z[static_cast<std::size_t>(200 + k)] = Z[200];
    }
    if (bottom) {
        // Under the free surfaces and, in 100 equal steps, under the body; numbered from the
        // +y end back, so that the fluid lies on the same side of every part of the boundary.
        std::vector<float> under;
        under.insert(under.end(), Y.begin(), Y.begin() + 100);
        for (int k = 0; k <= 100; ++k) under.push_back(Y[100] + static_cast<float>(k) * (Y[200] - Y[100]) / 100.0F);
        under.insert(under.end(), Y.begin() + 201, Y.begin() + 301);
        for (std::size_t m = 0; m < 301; ++m) {
            Y[301 + m] = under[300 - m];
            Z[301 + m] = Z[100] - std::fabs(h);
        }
    }
    // phi is zero on the whole free surface, so the constants c and c' of the two sides
    // are dropped; instead the stream function on the body is the mode's plus a constant K
    // to be found (the flow vanishes far away only with the right K: 2/pi for the
    // semicircle in sway). That leaves one equation more than unknowns, consistent but
    // for the discretisation: they are solved in the least-squares sense.
    // The matrix is the same for the three modes: built, reduced and factored once, with
    // the right side of K = 1 (psi 1 on the body) as the column of K.
    std::vector<float> A(NN * NN), R(NN), unit(NN), x;
    for (std::size_t j = 100; j <= 200; ++j) unit[j] = 1.0F;
    const int M = BuildSectionSystem(N, Y, Z, unit, A, R);
    const int m = M - 1;
    const auto mm = static_cast<std::size_t>(m), MM = static_cast<std::size_t>(M);
    // Column k of the full system in the reduced one (0-based); K takes the last.
    auto place = [](int k) { return k < 100 ? k - 1 : (k < 200 ? k - 2 : k - 3); };
    std::vector<double> B(MM * mm, 0.0);  // M rows, m columns
    for (int col = 1; col <= M; ++col) {
        if (col == 100 || col == 200) continue;
        for (std::size_t row = 0; row < MM; ++row)
            B[static_cast<std::size_t>(place(col)) * MM + row] = A[static_cast<std::size_t>(col - 1) * NN + row];
    }
    for (std::size_t row = 0; row < MM; ++row) B[(mm - 1) * MM + row] = -R[row];
    std::vector<double> BtB(mm * mm), r(mm);
    for (std::size_t i = 0; i < mm; ++i) {
        for (std::size_t j = 0; j <= i; ++j) {
            double sum = 0.0;
            for (std::size_t k = 0; k < MM; ++k) sum += B[i * MM + k] * B[j * MM + k];
            BtB[j * mm + i] = BtB[i * mm + j] = sum;
        }
    }
    std::vector<int> piv(mm);
    if (core::LUFACTD(m, m, BtB, piv) != 0) {
        core::error_line(6, msg::SECTION_SINGULAR);
        return 1;
    }
    float* result[3] = {&aSway, &aHeave, &aRoll};
    for (int mode = 1; mode <= 3; ++mode) {
        for (std::size_t j = 100; j <= 200; ++j) psi[j] = mode_psi(mode, Y[j], Z[j], yc, zc);
        std::fill(psi.begin() + 301, psi.end(), 0.0F);
        BuildSectionSystem(N, Y, Z, psi, A, R);
        for (std::size_t i = 0; i < mm; ++i) {
            double sum = 0.0;
            for (std::size_t k = 0; k < MM; ++k) sum += B[i * MM + k] * R[k];
            r[i] = sum;
        }
        if (core::LUSOLVD(m, m, BtB, piv, r) != 0) {
            core::error_line(6, msg::SECTION_SINGULAR);
            clear(aSway, aHeave, aRoll);
            return 1;
        }
        x.assign(MM, 0.0F);
        for (int k = 1; k <= M; ++k) {
            if (k != 100 && k != 200) {
                x[static_cast<std::size_t>(k - 1)] = static_cast<float>(r[static_cast<std::size_t>(place(k))]);
            }
        }
        UnpackSectionSolution(x, phi, psi);
        *result[mode - 1] = body_integral(phi, psi, 101, 201);
    }
    return 0;
}

int SubmergedSectionAddedMass(int n, std::span<float> ys, std::span<float> zs, float yc, float zc, float h,
                              float& aSway, float& aHeave, float& aRoll) {
    clear(aSway, aHeave, aRoll);
    if (!contour_fits(n)) return 1;
    for (auto s : {ys, zs}) core::detail::need(s, n, "section added masses");
    const auto last = static_cast<std::size_t>(n - 1);
    ys[0] = ys[last] = (ys[0] + ys[last]) * 0.5F;
    zs[0] = zs[last] = (zs[0] + zs[last]) * 0.5F;
    std::vector<float> cy(ys.begin(), ys.begin() + n), cz(zs.begin(), zs.begin() + n);
    // The method takes the body ring counter-clockwise (fluid on the right, as along the
    // free surface); the other sense would solve another problem.
    double area = 0.0;
    for (std::size_t k = 0; k + 1 < cy.size(); ++k) area += double(cy[k]) * cz[k + 1] - double(cy[k + 1]) * cz[k];
    if (area == 0.0) {
        core::error_line(6, msg::SECTION_NO_AREA);
        return 1;
    }
    if (area < 0.0) {
        core::write_line(6, msg::SECTION_CLOCKWISE);
        std::ranges::reverse(cy);
        std::ranges::reverse(cz);
    }
    section_node_marks() = {201, 302, 302};
    const bool bottom = std::fabs(h) > kDeep;
    const int N = bottom ? 503 : 302;
    const auto NN = static_cast<std::size_t>(N);
    std::vector<float> Y(NN), Z(NN), phi(NN), psi(NN);
    if (!body_nodes(cy, cz, Y, Z, 202)) return 1;
    for (int k = 1; k <= 100; ++k) {
        const float d = surface_step(k);
        Y[static_cast<std::size_t>(100 - k)] = Y[static_cast<std::size_t>(101 - k)] - d;
        Y[static_cast<std::size_t>(100 + k)] = Y[static_cast<std::size_t>(99 + k)] + d;
    }
    if (bottom) {
        // Numbered from the +y end back, the fluid on the same side as along the free surface.
        for (std::size_t k = 1; k <= 201; ++k) {
            Y[301 + k] = Y[201 - k];
            Z[301 + k] = Z[100] - std::fabs(h);
        }
    }
    std::vector<float> A(NN * NN), R(NN);
    float* result[3] = {&aSway, &aHeave, &aRoll};
    for (int mode = 1; mode <= 3; ++mode) {
        std::fill(phi.begin(), phi.begin() + 201, 0.0F);
        std::fill(psi.begin() + 302, psi.end(), 0.0F);
        for (std::size_t j = 201; j < 302; ++j) psi[j] = mode_psi(mode, Y[j], Z[j], yc, zc);
        const int M = BuildClosedSectionSystem(N, Y, Z, phi, psi, A, R);
        if (!solve(N, M, A, R)) {
            clear(aSway, aHeave, aRoll);
            return 1;
        }
        for (std::size_t j = 2; j <= 200; ++j) psi[j - 1] = R[j - 2];
        for (std::size_t j = 202; j <= 301; ++j) phi[j - 1] = R[j - 3];
        phi[301] = bottom ? phi[201] : R[299];
        *result[mode - 1] = body_integral(phi, psi, 202, 302);
    }
    return 0;
}

}  // namespace zeview::hull
