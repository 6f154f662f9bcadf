// lufact.cpp: dense linear solvers: LU factorisation and solution (single and double),
// Gauss elimination for one right-hand side.
//
// The LU pair is the DECOMP/SOLVE scheme of Forsythe, Malcolm and Moler, "Computer Methods
// for Mathematical Computations" (Prentice-Hall 1977), ch. 3: multipliers stored negated
// below the diagonal, only the columns right of the pivot exchanged, the parity of the
// exchanges kept in IPVT(N).
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "core/fio.hpp"
#include "core/messages.hpp"
#include "core/span_check.hpp"
#include "core/vecmat.hpp"

namespace zeview::core {

using detail::need;
using detail::span_of;

namespace {

// Column-major storage puts element (i, j) at (j-1)*NDIM + (i-1), so a leading dimension below N
// would make the columns overlap.
void need_square(int ndim, int n, const char* who) {
    if (ndim < n) throw std::invalid_argument(std::string(who) + ": leading dimension below the order");
}

// Factors A in place with partial pivoting and returns 0, or the first column k whose pivot is
// exactly zero. COLUMN, when given, is called with k before each elimination column, k = 1..N-1.
template <class T>
int lu_factor(int ndim, int n, std::span<T> a, std::span<int> ipvt, const char* who,
              const std::function<void(int)>& column = {}) {
    if (n < 1) return 0;
    need_square(ndim, n, who);
    need(a, span_of(ndim, n, n), who);
    need(ipvt, n, who);
    auto at = [&](int i, int j) -> T& { return a[static_cast<std::size_t>(j - 1) * ndim + (i - 1)]; };

    int singular = 0;
    // IPVT(N) starts at +1 and changes sign at each row exchange, so two exchanges leave +1 and
    // three leave -1.
    ipvt[n - 1] = 1;
    // With one element there is nothing to eliminate: the factor is singular only when that
    // element is zero.
    if (n == 1) return at(1, 1) == T(0) ? 1 : 0;
    for (int k = 1; k <= n - 1; ++k) {
        if (column) column(k);
        int m = k;
        for (int i = k + 1; i <= n; ++i) {
            // The strict comparison keeps the earliest row among equal magnitudes, so a tie causes
            // no exchange.
            if (std::abs(at(i, k)) > std::abs(at(m, k))) m = i;
        }
        ipvt[k - 1] = m;
        if (m != k) ipvt[n - 1] = -ipvt[n - 1];
        T t = at(m, k);
        at(m, k) = at(k, k);
        at(k, k) = t;
        // The largest candidate is zero, so the whole column below is zero. The first such k is
        // kept, and the later columns are still factored.
        if (t == T(0)) {  // nothing left to eliminate in this column
            if (singular == 0) singular = k;
            continue;
        }
        // The multipliers are stored negated, so both the update below and lu_solve add them.
        for (int i = k + 1; i <= n; ++i) at(i, k) = -at(i, k) / t;
        // Only the columns right of k are exchanged. The multipliers of earlier columns stay in
        // place, and lu_solve exchanges B step by step in the same order.
        for (int j = k + 1; j <= n; ++j) {
            t = at(m, j);
            at(m, j) = at(k, j);
            at(k, j) = t;
            if (t != T(0)) {
                for (int i = k + 1; i <= n; ++i) at(i, j) += at(i, k) * t;
            }
        }
    }
    // Column N is never pivoted by the loop, so its diagonal is checked here.
    if (singular == 0 && at(n, n) == T(0)) singular = n;
    return singular;
}

// Overwrites B with the solution of A x = B from lu_factor's factors and IPVT. The forward pass
// repeats the exchanges and multipliers, and back substitution follows.
template <class T>
int lu_solve(int ndim, int n, std::span<const T> a, std::span<const int> ipvt, std::span<T> b,
             const char* who) {
    if (n < 1) return 0;
    need_square(ndim, n, who);
    need(a, span_of(ndim, n, n), who);
    need(ipvt, n, who);
    need(b, n, who);
    auto at = [&](int i, int j) -> T { return a[static_cast<std::size_t>(j - 1) * ndim + (i - 1)]; };
    // Refuse singular factors before B is touched: no division by a zero pivot.
    for (int k = 1; k <= n; ++k) {
        if (at(k, k) == T(0)) return k;
    }
    if (n == 1) {
        b[0] = b[0] / at(1, 1);
        return 0;
    }
    for (int k = 1; k <= n - 1; ++k) {
        const int m = ipvt[k - 1];
        // lu_factor writes IPVT(k) in k..N. Any other value is refused.
        if (m < k || m > n) throw std::invalid_argument(std::string(who) + ": pivot list out of range");
        const T t = b[m - 1];
        b[m - 1] = b[k - 1];
        b[k - 1] = t;
        for (int i = k + 1; i <= n; ++i) b[i - 1] += at(i, k) * t;
    }
    // Column-oriented back substitution: x(k) is found, then column k times x(k) is taken off
    // every row above.
    for (int k = n; k >= 2; --k) {
        b[k - 1] = b[k - 1] / at(k, k);
        const T t = -b[k - 1];
        for (int i = 1; i <= k - 1; ++i) b[i - 1] += at(i, k) * t;
    }
    b[0] = b[0] / at(1, 1);
    return 0;
}

}  // namespace

int LUFACT(int ndim, int n, std::span<float> a, std::span<int> ipvt) {
    return lu_factor(ndim, n, a, ipvt, "LUFACT");
}

int LUFACTD(int ndim, int n, std::span<double> a, std::span<int> ipvt, const std::function<void(int)>& column) {
    return lu_factor(ndim, n, a, ipvt, "LUFACTD", column);
}

int LUSOLV(int ndim, int n, std::span<const float> a, std::span<const int> ipvt, std::span<float> b) {
    return lu_solve(ndim, n, a, ipvt, b, "LUSOLV");
}

int LUSOLVD(int ndim, int n, std::span<const double> a, std::span<const int> ipvt,
            std::span<double> b) {
    return lu_solve(ndim, n, a, ipvt, b, "LUSOLVD");
}

// Overwrites B with the solution x of A x = B, with A being N by N column-major, and leaves A's
// unit upper triangle in A.
void GAUSS_ELIM(std::span<float> a, std::span<float> b, int n, int& ierr) {
    ierr = 0;
    if (n < 1) return;
    need(a, static_cast<long long>(n) * n, "GAUSS_ELIM");
    need(b, n, "GAUSS_ELIM");
    auto at = [&](int i, int j) -> float& { return a[static_cast<std::size_t>(j - 1) * n + (i - 1)]; };
    for (int k = 1; k <= n; ++k) {
        float amax = 0.0f;
        int p = 0;
        for (int i = k; i <= n; ++i) {
            // P stays 0 only when no candidate in column k has a magnitude above zero, zeros and
            // NaNs alike. That is the singular case.
            if (std::abs(amax) < std::abs(at(i, k))) {
                p = i;
                amax = at(i, k);
            }
        }
        if (p == 0) {
            write(6, msg::ERR_GAUSS_ELIM);
            ierr = 1;
            return;
        }
        if (p != k) {
            for (int j = k; j <= n; ++j) std::swap(at(p, j), at(k, j));
            std::swap(b[p - 1], b[k - 1]);
        }
        // Scaling the pivot row makes the diagonal 1, so back substitution needs no division.
        for (int j = k; j <= n; ++j) at(k, j) /= amax;
        b[k - 1] /= amax;
        for (int i = k + 1; i <= n; ++i) {
            const float f = at(i, k);
            for (int j = k + 1; j <= n; ++j) at(i, j) -= at(k, j) * f;
            b[i - 1] -= b[k - 1] * f;
        }
    }
    // Row N already reads x(N) = B(N) after its scaling, so the loop starts at N-1.
    for (int i = n - 1; i >= 1; --i) {
        float sum = 0.0f;
        for (int j = i + 1; j <= n; ++j) sum += at(i, j) * b[j - 1];
        b[i - 1] -= sum;
    }
}

}  // namespace zeview::core
