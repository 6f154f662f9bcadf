// gauss.cpp: dense Gauss elimination with row interchanges on a bordered matrix (SIS,
// SISwrn, SisSeidel, LinearEQ), its Gauss-Seidel sweeps, and the square elimination with a
// normalised pivot row (gaussR8).
#include <algorithm>
#include <cmath>
#include <string>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "lib/math/math.hpp"
#include "lib/math/report.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::math {

namespace {

constexpr int kMaxSweeps = 100000;  // the bound on Gauss-Seidel sweeps

// The floor of SisSeidel and LinearEQ: 1.0E-20 held in single precision.
const double kFloorR4 = static_cast<double>(1.0e-20f);

// Compares in double, so a product of two int dimensions passed as need cannot overflow; true when
// have reaches need.
bool fits(std::size_t have, double need) { return static_cast<double>(have) >= need; }

// The column-major element (i, j), both from 1.
struct Mat {
    std::span<double> a;
    // The leading dimension, the stride between columns: with di = 5, element (2, 3) is a[2*5 + 1]
    // = a[11].
    std::size_t di;
    double& operator()(int i, int j) const {
        return a[static_cast<std::size_t>(j - 1) * di + static_cast<std::size_t>(i - 1)];
    }
};

// Zeroes row and column n+1 of A, the first n+1 entries of X and B[n], so the border row never
// wins a pivot search and X[n] adds nothing in back substitution.
void clear_border(Mat A, std::span<double> B, std::span<double> X, int n) {
    for (int i = 1; i <= n + 1; ++i) {
        A(i, n + 1) = 0.0;
        A(n + 1, i) = 0.0;
        X[static_cast<std::size_t>(i - 1)] = 0.0;
    }
    B[static_cast<std::size_t>(n)] = 0.0;
}

// The elimination core on n unknowns and row n+1; returns 0 when solved, else the failing
// pivot column k. With `test` false no singularity test is made.
// A non-empty `label` draws the console progress line at each pivot column.
int eliminate(Mat A, std::span<double> B, std::span<double> X, int n, double floor, bool test,
              std::string_view label = {}) {
    const auto b = [&](int i) -> double& { return B[static_cast<std::size_t>(i - 1)]; };
    double S = 0.0;
    for (int k = 1; k <= n; ++k) {
        ElimProgress(!label.empty(), S, label, n + 1, k);
        // Partial pivoting over rows k..n+1: the largest magnitude in column k wins, and a tie
        // keeps the earlier row, since the test is strict.
        int p = k;
        for (int i = k + 1; i <= n + 1; ++i)
            if (std::fabs(A(i, k)) > std::fabs(A(p, k))) p = i;
        // Rows are swapped only from column k on, because the columns left of k are not read
        // again.
        if (p != k) {
            std::swap(b(k), b(p));
            for (int j = k; j <= n + 1; ++j) std::swap(A(k, j), A(p, j));
        }
        // On a failing pivot, A and B are left partly reduced and X keeps the zeros it was given.
        if (test && std::fabs(A(k, k)) < floor) return k;
        // The entries below the pivot are not set to zero, since only columns right of k are read
        // afterwards.
        for (int i = k + 1; i <= n + 1; ++i) {
            const double f = A(i, k) / A(k, k);
            b(i) -= b(k) * f;
            for (int j = k + 1; j <= n + 1; ++j) A(i, j) -= A(k, j) * f;
        }
    }
    for (int i = n; i >= 1; --i) {
        double s = b(i);
        // The sum runs to n+1, so it relies on X[n] being zero.
        for (int j = i + 1; j <= n + 1; ++j) s -= A(i, j) * X[static_cast<std::size_t>(j - 1)];
        X[static_cast<std::size_t>(i - 1)] = s / A(i, i);
    }
    return 0;
}

void singular_warning() {
    core::write_line(6, "");
    core::write_line(6, "");
    core::write(6, "(a40)", " \"SIS\" subroutine warning:");
    core::write(6, "(10x,3a)", "The solution to the linear system of ", "equations may not be accurate.       ",
                "Matrix A is nearly/is singular.    ");
    core::write_line(6, "");
    core::write_line(6, "");
}

// SIS and SISwrn: true when a pivot fell below the floor.
bool sis(std::string_view name, std::span<double> A, std::span<double> B, int DI, int WN, double Eps, bool progress,
         bool warn, std::span<double> X) {
    // The floor is never below 1e-20, so an Eps of zero or less still leaves a singularity test.
    const double floor = std::max(Eps, 1e-20);
    // DI is the leading dimension and must hold the border row WN+1 as well as the WN rows of
    // unknowns.
    if (DI <= WN) {
        const std::string pad(name == "SIS" ? 21 : 24, ' ');
        core::write_list(6, "ERROR");
        core::write_list(6, "In subroutine \"" + std::string(name) + "\", DI must be.GT.WN");
        core::write_list(6, pad + "DI=", DI);
        core::write_list(6, pad + "WN=", WN + 1);
        core::STOPRUN(1, " ");
    }
    // With WN = 0 the elimination makes no steps and nothing is solved.
    if (WN < 0) return false;  // no unknowns, nothing cleared
    // A needs DI*(WN+1) elements: WN+1 columns, the border included.
    const double rows = static_cast<double>(DI) * (WN + 1.0);
    if (!fits(A.size(), rows) || !fits(B.size(), WN + 1.0) || !fits(X.size(), WN + 1.0))
        core::STOPRUN(1, "ERR??? - " + std::string(name) + ": the arrays hold fewer than the WN+1 rows and columns");
    const Mat a{A, static_cast<std::size_t>(DI)};
    clear_border(a, B, X, WN);
    if (progress) {
        core::write_line(6, "");
        strings::MolinitoRobust(6, true, name, 0.0f, 0.0f);
    }
    // The label is passed only with progress on, so the progress line is drawn only then.
    const int k = eliminate(a, B, X, WN, floor, true, progress ? name : std::string_view{});
    if (k > 0) {
        if (warn) singular_warning();
        // X is 0-based here, so X[k] is unknown k+1. With floor 1e-20 and k = 1, X[1] becomes
        // 1.5e-20, and every other entry keeps its zero from clear_border.
        X[static_cast<std::size_t>(k)] = floor * (1.0 + 1.0 / (k + 1.0));
        return true;
    }
    if (progress) strings::MolinitoRobust(6, true, name, 1.0f, 0.0f);
    return false;
}

}  // namespace

void SIS(std::span<double> A, std::span<double> B, int DI, int WN, double Eps, bool Progress, std::span<double> X) {
    // Always warns; the singularity flag that sis returns is dropped.
    sis("SIS", A, B, DI, WN, Eps, Progress, true, X);
}

void SISwrn(std::span<double> A, std::span<double> B, int DI, int WN, bool Progress, bool Warn, double Eps,
            std::span<double> X, int& IErr) {
    IErr = 0;
    // IErr is 1 only when a pivot fell below the floor; a size or dimension fault goes through
    // STOPRUN instead.
    if (sis("SISwrn", A, B, DI, WN, Eps, Progress, Warn, X)) IErr = 1;
}

void SisSeidel(Units IU, int DI, int N, int NIter, std::span<double> A, std::span<double> X, std::span<double> B) {
    if (N < 1) return;
    // The sweeps use N rows and columns, the elimination its border as well.
    const double cols = NIter == 0 ? N + 1.0 : N;
    if (DI < cols || !fits(A.size(), DI * cols) || !fits(B.size(), cols) || !fits(X.size(), cols))
        core::STOPRUN(1, "ERR??? - SisSeidel: the arrays hold fewer than the rows and columns of N unknowns");
    const Mat a{A, static_cast<std::size_t>(DI)};
    // NIter == 0 selects the bordered elimination; when it fails, all N+1 entries get the same
    // tiny value.
    if (NIter == 0) {
        clear_border(a, B, X, N);
        const int k = eliminate(a, B, X, N, kFloorR4, true);
        if (k > 0) {
            core::write_line(6, "Sis warning ");
            std::fill_n(X.begin(), N + 1, kFloorR4 * (1.0 + 1.0 / (k + 1.0)));
        }
        return;
    }
    // A zero diagonal would divide by zero in each sweep, so it is rejected before any sweep.
    for (int i = 1; i <= N; ++i) {
        if (a(i, i) == 0.0) {
            core::error_line(6, "ERR??? - SisSeidel: a zero diagonal entry, no sweeps made");
            return;
        }
    }
    // The stopping bound on the relative change is 1/|NIter|: NIter = 1000 stops once every |d/x|
    // of a sweep is at most about 1e-3. A negative NIter also turns on the per-sweep report.
    const double limit = 1.0 / (std::fabs(static_cast<double>(NIter)) + static_cast<double>(1.0e-30f));
    if (NIter < 0) core::write_line(6, "");
    for (int m = 1; m <= kMaxSweeps; ++m) {
        double largest = 0.0, r = 0.0;
        for (int i = 1; i <= N; ++i) {
            double s = 0.0;
            // The sum includes column i itself and already uses the new values of rows before i,
            // so x += d gives the Gauss-Seidel update in place.
            for (int j = 1; j <= N; ++j) s += a(i, j) * X[static_cast<std::size_t>(j - 1)];
            const double d = (B[static_cast<std::size_t>(i - 1)] - s) / a(i, i);
            double& x = X[static_cast<std::size_t>(i - 1)];
            x += d;
            r = std::fabs(d / x);
            if (r > largest) largest = r;
        }
        // The reported r is the ratio of the last row, not the largest ratio of the sweep.
        if (NIter < 0)
            for (int u : IU) core::write(u, "(a,i5,6x,a,e18.10)", "+ITERATION:", m, "ERR_", r);
        // A value past the range makes the relative changes 0 or NaN: divergence, not an end.
        bool finite = true;
        for (int i = 0; i < N; ++i) finite = finite && std::isfinite(X[static_cast<std::size_t>(i)]);
        if (!finite) {
            core::error_line(6, "ERR??? - SisSeidel: the sweeps diverge (sweep " + std::to_string(m) + ")");
            return;
        }
        if (largest <= limit) return;
    }
    core::error_line(6, "ERR??? - SisSeidel: no convergence in " + std::to_string(kMaxSweeps) + " sweeps");
}

void LinearEQ(std::span<double> B, std::span<double> A, std::span<double> X, int N, std::string_view Caller,
              bool Check) {
    if (N < 0) return;
    const double cols = N + 1.0;
    if (!fits(A.size(), cols * cols) || !fits(B.size(), cols) || !fits(X.size(), cols))
        core::STOPRUN(1, "ERR??? - LinearEQ: the arrays hold fewer than the N+1 rows and columns");
    // Unlike sis, the border row and column of A and B[N] are not cleared: whatever they hold
    // takes part in the pivot search and the elimination. Only X is zeroed, which removes column
    // N+1 from back substitution.
    std::fill_n(X.begin(), N + 1, 0.0);
    const Mat a{A, static_cast<std::size_t>(N + 1)};
    // With Check false no pivot is tested, so a value of 0 comes back and the solution is always
    // kept.
    if (eliminate(a, B, X, N, kFloorR4, Check) > 0) {
        core::write_line(6, " LinearEQ warning (" + std::string(Caller) + ")");
        std::fill_n(X.begin(), N + 1, 0.0);
    }
}

// The matrix is square, with N rows and leading dimension N. B is overwritten with the solution,
// and A with the reduced upper triangle, which has a unit diagonal.
void gaussR8(int Unit, std::span<double> A, std::span<double> B, int N, int& IErr) {
    IErr = 0;
    if (N < 1) return;
    if (!fits(A.size(), static_cast<double>(N) * N) || !fits(B.size(), N)) {
        if (Unit > 0) core::error_line(Unit, "ERR??? - gaussR8: the arrays hold fewer than N rows and columns");
        IErr = 1;
        return;
    }
    const Mat a{A, static_cast<std::size_t>(N)};
    const auto b = [&](int i) -> double& { return B[static_cast<std::size_t>(i - 1)]; };
    for (int k = 1; k <= N; ++k) {
        // p stays 0 only when every candidate in column k is exactly zero, because the comparison
        // is strict.
        int p = 0;
        double best = 0.0;
        for (int i = k; i <= N; ++i) {
            if (std::fabs(best) < std::fabs(a(i, k))) {
                best = a(i, k);
                p = i;
            }
        }
        if (p == 0) {
            if (Unit > 0) core::error_line(Unit, "ERROR(020430.1532) in <gaussR8> -Singular Matrix");
            IErr = 1;
            return;
        }
        // t holds the right side of the pivot row. B is swapped by hand here, and b(k) is written
        // at the normalisation step.
        double t = b(k);
        if (p != k) {
            for (int j = k; j <= N; ++j) std::swap(a(k, j), a(p, j));
            t = b(p);
            b(p) = b(k);
        }
        // Dividing the pivot row by the pivot makes a(k,k) equal 1, so the row multiplier below is
        // just a(i,k).
        for (int j = k; j <= N; ++j) a(k, j) /= best;
        b(k) = t / best;
        for (int i = k + 1; i <= N; ++i) {
            const double f = a(i, k);
            for (int j = k + 1; j <= N; ++j) a(i, j) -= a(k, j) * f;
            b(i) -= b(k) * f;
        }
    }
    // Row N needs no work, because its unit diagonal already makes b(N) final. For N = 1 with a =
    // 2 and b = 6, the result is b = 3.
    for (int i = N - 1; i >= 1; --i)
        for (int j = i + 1; j <= N; ++j) b(i) -= a(i, j) * b(j);
}

}  // namespace zeview::math
