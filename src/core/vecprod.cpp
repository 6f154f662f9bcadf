// vecprod.cpp: scaled sums, dot and cross products, matrix products and sub-matrix copies.
#include <algorithm>

#include "core/span_check.hpp"
#include "core/vecmat.hpp"

namespace zeview::core {

using detail::need;
using detail::span_of;

void ADDSCL(std::span<const float> x, std::span<const float> y, std::span<float> z, float a) {
    add_scaled(x, y, z, a, "ADDSCL");
}

void ADDSCLM(std::span<const float> a, int n1, int n2, std::span<const float> b,
             std::span<float> c, float s) {
    // A count below 1 returns before any span check, so even empty spans are not refused then.
    if (n1 < 1 || n2 < 1) return;
    // The product is formed in long long so that large counts cannot overflow int: 50000 x 50000
    // is 2.5e9.
    const long long n = static_cast<long long>(n1) * n2;
    need(a, n, "ADDSCLM");
    need(b, n, "ADDSCLM");
    need(c, n, "ADDSCLM");
    for (long long k = 0; k < n; ++k) c[k] = a[k] + s * b[k];
}

void SCALEM(std::span<const float> a, int n1, int n2, float s, std::span<float> b) {
    if (n1 < 1 || n2 < 1) return;
    const long long n = static_cast<long long>(n1) * n2;
    need(a, n, "SCALEM");
    // Only the first N elements of A are passed, so scale_elements writes exactly N elements of B
    // even when A is longer.
    scale_elements(a.first(static_cast<std::size_t>(n)), s, b, "SCALEM");
}

float DOTN(std::span<const float> x, std::span<const float> y) {
    need(y, static_cast<long long>(x.size()), "DOTN");
    double sum = 0.0;  // carried in double: the order of the terms is free anyway
    // A product of two floats is exact in double, since two 24-bit mantissas fit in 53 bits; only
    // the running sum rounds, and the result rounds to float once.
    for (std::size_t k = 0; k < x.size(); ++k) sum += static_cast<double>(x[k]) * y[k];
    return static_cast<float>(sum);
}

namespace {
template <class T>
void cross3_vecprod(std::span<const T> a, std::span<const T> b, std::span<T> c, const char* who) {
    need(a, 3, who);
    need(b, 3, who);
    need(c, 3, who);
    // All six components are read before any write, so C may share storage with A or B.
    const T a1 = a[0], a2 = a[1], a3 = a[2];
    const T b1 = b[0], b2 = b[1], b3 = b[2];
    c[0] = a2 * b3 - a3 * b2;
    c[1] = a3 * b1 - a1 * b3;
    c[2] = a1 * b2 - a2 * b1;
}
}  // namespace

void CROSS(std::span<const float> a, std::span<const float> b, std::span<float> c) {
    cross3_vecprod(a, b, c, "CROSS");
}

void DCROSS(std::span<const double> a, std::span<const double> b, std::span<double> c) {
    cross3_vecprod(a, b, c, "DCROSS");
}

void CROSSM(std::span<const float> a, std::span<const float> b, std::span<float> c) {
    need(b, 9, "CROSSM");
    need(c, 9, "CROSSM");
    // Column j of the 3 x 3 matrix, stored by columns, starts at index 3j. Each column is crossed
    // with the same A.
    for (int j = 0; j < 3; ++j) cross3_vecprod(a, b.subspan(3 * j, 3), c.subspan(3 * j, 3), "CROSSM");
}

void MATVEC(std::span<const float> a, int n, int m, std::span<const float> x, std::span<float> y) {
    if (n < 1) return;
    need(y, n, "MATVEC");
    // Y is zeroed before M is tested, so M < 1 leaves Y all zero. The product is then added column
    // by column.
    std::fill_n(y.begin(), n, 0.0f);
    if (m < 1) return;
    need(a, static_cast<long long>(n) * m, "MATVEC");
    need(x, m, "MATVEC");
    for (int j = 0; j < m; ++j) {
        const float xj = x[j];
        // Column j of the packed A starts at j * N, so the inner loop walks A and Y contiguously.
        const float* col = a.data() + static_cast<std::size_t>(j) * n;
        for (int i = 0; i < n; ++i) y[i] += col[i] * xj;
    }
}

void MATVECA(std::span<const float> a, int lda, int n, int m, std::span<const float> x,
             std::span<float> y, float s) {
    if (n < 1 || m < 1) return;
    need(a, span_of(lda, n, m), "MATVECA");
    need(x, m, "MATVECA");
    need(y, n, "MATVECA");
    for (int j = 0; j < m; ++j) {
        // S * X(j) is rounded once per column, so each term is A(i, j) * (S * X(j)), not S * (A(i,
        // j) * X(j)).
        const float sx = s * x[j];
        const float* col = a.data() + static_cast<std::size_t>(j) * lda;
        for (int i = 0; i < n; ++i) y[i] += col[i] * sx;
    }
}

void MATMLT(std::span<const float> a, int n1, int n2, std::span<const float> b, int n3,
            std::span<float> c) {
    if (n1 < 1 || n3 < 1) return;
    need(c, static_cast<long long>(n1) * n3, "MATMLT");
    // C is cleared before N2 is tested, so N2 < 1 gives a zero C.
    std::fill_n(c.begin(), static_cast<std::size_t>(n1) * n3, 0.0f);
    if (n2 < 1) return;
    need(a, static_cast<long long>(n1) * n2, "MATMLT");
    need(b, static_cast<long long>(n2) * n3, "MATMLT");
    for (int j = 0; j < n3; ++j) {
        float* cj = c.data() + static_cast<std::size_t>(j) * n1;
        for (int k = 0; k < n2; ++k) {
            // B(k+1, j+1) sits at j * N2 + k. For N2 = 3, B(3, 2) is at index 5. In the j, k, i
            // order the inner loop runs down one column of A and one of C.
            const float bkj = b[static_cast<std::size_t>(j) * n2 + k];
            const float* ak = a.data() + static_cast<std::size_t>(k) * n1;
            for (int i = 0; i < n1; ++i) cj[i] += ak[i] * bkj;
        }
    }
}

void TRANSM(std::span<const float> a, int n1, int n2, std::span<float> b) {
    if (n1 < 1 || n2 < 1) return;
    const long long n = static_cast<long long>(n1) * n2;
    need(a, n, "TRANSM");
    need(b, n, "TRANSM");
    for (int j = 0; j < n2; ++j) {
        for (int i = 0; i < n1; ++i) {
            // A(i+1, j+1) at j * N1 + i goes to B(j+1, i+1) at i * N2 + j. For N1 = 2 and N2 = 3,
            // A(1, 2) moves from index 2 to index 1.
            b[static_cast<std::size_t>(i) * n2 + j] = a[static_cast<std::size_t>(j) * n1 + i];
        }
    }
}

void IDENTM(std::span<float> a, int n) {
    if (n < 1) return;
    need(a, static_cast<long long>(n) * n, "IDENTM");
    std::fill_n(a.begin(), static_cast<std::size_t>(n) * n, 0.0f);
    // Diagonal element (i+1, i+1) sits at index i * N + i.
    for (int i = 0; i < n; ++i) a[static_cast<std::size_t>(i) * n + i] = 1.0f;
}

namespace {
// Checks a block A(I0..I0+N1-1, J0..J0+N2-1) of a matrix with leading dimension LDA.
void need_block(std::span<const float> a, int lda, int n1, int n2, int i0, int j0, const char* who) {
    // The rows of the block must fit in the leading dimension. For LDA = 5, I0 = 4 and N1 = 3, 3 +
    // 3 = 6 > 5 is refused. The columns are bounded only through the span length checked next.
    if (i0 < 1 || j0 < 1 || static_cast<long long>(i0) - 1 + n1 > lda) {
        throw std::length_error(std::string(who) + ": block outside the matrix");
    }
    need(a, span_of(lda, static_cast<long long>(i0) - 1 + n1, static_cast<long long>(j0) - 1 + n2), who);
}
}  // namespace

void GETSUBM(std::span<float> b, int n1, int n2, std::span<const float> a, int lda, int i0, int j0) {
    if (n1 < 1 || n2 < 1) return;
    need(b, static_cast<long long>(n1) * n2, "GETSUBM");
    need_block(a, lda, n1, n2, i0, j0, "GETSUBM");
    for (int j = 0; j < n2; ++j) {
        // The rows of one column are adjacent, so each block column is one copy of N1 elements.
        // For LDA = 5, I0 = 2 and J0 = 3, the first copy starts at 2 * 5 + 1 = 11.
        const std::size_t from = static_cast<std::size_t>(j0 - 1 + j) * lda + (i0 - 1);
        std::copy_n(a.begin() + from, n1, b.begin() + static_cast<std::size_t>(j) * n1);
    }
}

void PUTSUBM(std::span<const float> b, int n1, int n2, std::span<float> a, int lda, int i0, int j0) {
    if (n1 < 1 || n2 < 1) return;
    need(b, static_cast<long long>(n1) * n2, "PUTSUBM");
    need_block(a, lda, n1, n2, i0, j0, "PUTSUBM");
    for (int j = 0; j < n2; ++j) {
        // The same index as in GETSUBM, with the copy going from B into A.
        const std::size_t to = static_cast<std::size_t>(j0 - 1 + j) * lda + (i0 - 1);
        std::copy_n(b.begin() + static_cast<std::size_t>(j) * n1, n1, a.begin() + to);
    }
}

}  // namespace zeview::core
