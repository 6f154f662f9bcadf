// matinv.cpp: inverses of 3 x 3 matrices by cofactors and of N x N double matrices by LU.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/fio.hpp"
#include "core/geomutil.hpp"
#include "core/span_check.hpp"
#include "core/vecmat.hpp"

namespace zeview::core {

using detail::need;

namespace {
// Determinant (by the first row) and adjugate of a 3 x 3 matrix stored by columns.
float det_adj33(std::span<const float> a, float adj[9]) {
    // at(i, j) takes a 1-based row and column; with storage by columns, entry (i, j) sits at
    // (j-1)*3 + (i-1), so at(2, 1) reads a[1].
    auto at = [&](int i, int j) { return a[(j - 1) * 3 + (i - 1)]; };
    // Cofactors C(i, j).
    const float c11 = at(2, 2) * at(3, 3) - at(2, 3) * at(3, 2);
    const float c12 = at(2, 3) * at(3, 1) - at(2, 1) * at(3, 3);
    const float c13 = at(2, 1) * at(3, 2) - at(2, 2) * at(3, 1);
    const float c21 = at(1, 3) * at(3, 2) - at(1, 2) * at(3, 3);
    const float c22 = at(1, 1) * at(3, 3) - at(1, 3) * at(3, 1);
    const float c23 = at(1, 2) * at(3, 1) - at(1, 1) * at(3, 2);
    const float c31 = at(1, 2) * at(2, 3) - at(1, 3) * at(2, 2);
    const float c32 = at(1, 3) * at(2, 1) - at(1, 1) * at(2, 3);
    const float c33 = at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1);
    // adj(i, j) = C(j, i), stored by columns.
    const float by_columns[9] = {c11, c12, c13, c21, c22, c23, c31, c32, c33};
    std::copy(by_columns, by_columns + 9, adj);
    // Expansion along the first row with the cofactors above; for the identity, c11 = 1 and the
    // others in row one are 0, giving 1.
    return at(1, 1) * c11 + at(1, 2) * c12 + at(1, 3) * c13;
}
}  // namespace

int invertm33(std::span<const float> a, std::span<float> ainv) {
    need(a, 9, "invertm33");
    need(ainv, 9, "invertm33");
    float adj[9];
    const float det = det_adj33(a, adj);
    // The negated test sends a NaN determinant to the singular branch as well as any magnitude up
    // to 1e-10.
    if (!(std::abs(det) > 1e-10f)) {
        write(6, "(a)", "zero determinate in invertm33");
        std::fill_n(ainv.begin(), 9, 0.0f);
        return 1;
    }
    for (int k = 0; k < 9; ++k) ainv[k] = adj[k] / det;
    return 0;
}

void INVM33(std::span<const float> a, std::span<float> ainv, int& ier) {
    need(a, 9, "INVM33");
    need(ainv, 9, "INVM33");
    float adj[9];
    const float det = det_adj33(a, adj);
    // Same test as invertm33 but with the threshold 1e-15, no message, and AINV left as it was on
    // failure.
    if (!(std::abs(det) > 1e-15f)) {
        ier = 1;
        return;
    }
    ier = 0;
    for (int k = 0; k < 9; ++k) ainv[k] = adj[k] / det;
}

void DMATINV(int n, std::span<double> a, std::span<double> ainv, int& ier) {
    ier = 0;
    // n below 1 returns with ier = 0 and reads or writes nothing.
    if (n < 1) return;
    // The product is taken in long long so a large n cannot overflow int before the size checks.
    const long long nn = static_cast<long long>(n) * n;
    need(a, nn, "DMATINV");
    need(ainv, nn, "DMATINV");
    std::vector<int> ipvt(static_cast<std::size_t>(n));
    if (LUFACTD(n, n, a, ipvt) != 0) {
        ier = 1;  // singular: no inverse, AINV untouched
        return;
    }
    std::fill_n(ainv.begin(), nn, 0.0);
    // Column j of the inverse solves A x = e_j: it starts as the unit vector and LUSOLVD, given
    // the factored a and its pivots, turns it into the solution.
    for (int j = 0; j < n; ++j) {
        const auto col = ainv.subspan(static_cast<std::size_t>(j) * n, static_cast<std::size_t>(n));
        col[j] = 1.0;
        LUSOLVD(n, n, a, ipvt, col);
    }
}

}  // namespace zeview::core
