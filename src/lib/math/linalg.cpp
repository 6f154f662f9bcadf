// linalg.cpp: the in-place Gauss-Jordan inverse, least squares by normal equations, the
// quadric fit, matrix products with dimension checks, symmetric completion and the band
// product.
#include <algorithm>
#include <cmath>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/math/math.hpp"
#include "lib/math/report.hpp"

namespace zeview::math {

namespace {

std::size_t at(int i, int j, int d) { return static_cast<std::size_t>(j - 1) * d + (i - 1); }

// Writes the small-pivot warning to unit 6 only when print is set, then to each listed unit other
// than 6, so a 6 in units never gets a second copy and gets none when print is false.
void inv_warning(bool print, int count, Units units, int i, double v) {
    const auto one = [&](int u) {
        core::write(u, "(a,i4,a)", ">>> WARNING(041207.1601)", count, ",  in  Fun. \"InvMat\"");
        core::write_line(u, "");
        core::write(u, "(a,i8,a,i8,a,g16.6,a)", "         *** a(", i, ",", i, ") =", v, "  ~ 0.0 *** ");
        core::write_line(u, "");
    };
    if (print) one(6);
    for (int u : units)
        if (u != 6) one(u);
}

// Steps 4 and 5 of the inverse: diagonal lift, then Gauss-Jordan without row exchanges,
// column N + 1 as scratch. Returns the first row k whose pivot is zero or not finite
// (the matrix is singular; the array then holds the partial elimination), or 0.
int gauss_jordan(bool print, int& nWarn, Units units, int dN, int N, double tol, std::span<double> a) {
    // Diagonal lift: any diagonal element with magnitude below tol becomes tol times
    // numeric::SignR8 of that element, is counted in nWarn and is reported. For example, with tol
    // 1e-20, a(2,2) = -3e-25 becomes -1e-20.
    for (int i = 1; i <= N; ++i) {
        double& d = a[at(i, i, dN)];
        if (std::fabs(d) < tol) {
            d = numeric::SignR8(d) * tol;
            ++nWarn;
            inv_warning(print, nWarn, units, i, d);
        }
    }
    // Each pass k turns column k into column k of the inverse. The scratch column N+1 starts as
    // the unit vector e_k and goes through the same row operations as the matrix. It is then
    // copied over column k, whose eliminated content is no longer needed. The array must therefore
    // hold N+1 columns of leading dimension dN.
    for (int k = 1; k <= N; ++k) {
        for (int i = 1; i <= N; ++i) a[at(i, N + 1, dN)] = 0.0;
        a[at(k, N + 1, dN)] = 1.0;
        const double p = a[at(k, k, dN)];
        // With no row exchanges a zero pivot cannot be swapped away, so elimination stops here.
        // The lift above only touched the original diagonal, not pivots produced by earlier
        // passes.
        if (p == 0.0 || !std::isfinite(p)) return k;
        // The scratch column is divided too, so it stays in step with row k.
        for (int j = 1; j <= N + 1; ++j) a[at(k, j, dN)] /= p;
        for (int i = 1; i <= N; ++i) {
            if (i == k) continue;
            // The multiplier is read before row i is changed, because the j loop overwrites
            // a(i,k).
            const double f = a[at(i, k, dN)];
            for (int j = 1; j <= N + 1; ++j) a[at(i, j, dN)] -= f * a[at(k, j, dN)];
        }
        // Column k now takes the scratch values, which form column k of the inverse built so far.
        for (int i = 1; i <= N; ++i) a[at(i, k, dN)] = a[at(i, N + 1, dN)];
    }
    return 0;
}

void singular(Units units, std::string_view who, int k) {
    for (int u : units) core::write(u, "(3a,i0,a)", "ERR??? - ", who, ": zero pivot in row ", k, ", the matrix is singular");
}

// Error block shared by the HyperSys argument checks and one quad23MinSQR check: a header with the
// stamp and error count, then the title and two labelled integers on every unit.
void hyper_refusal(Units units, int nErr, std::string_view stamp, std::string_view title, std::string_view l1, int v1,
                   std::string_view l2, int v2) {
    for (int u : units) {
        core::write_line(u, "");
        core::write(u, "(3a,i6,a)", " >>> Error(", stamp, "):", nErr, " in Fun.\"HyperSys\":");
        core::write_line(u, "");
        core::write_line(u, "");
        core::write_line(u, title);
        core::write_line(u, "");
        core::write(u, "(a,i8)", l1, v1);
        core::write(u, "(a,i8)", l2, v2);
        core::write_line(u, "");
    }
}

// Normal equations H = M^T M, b = M^T y with M(k, i) = m(k, i), inverted in place and
// applied to b; false, or the singular row's refusal.
template <class Mf>
bool solve_normal(bool print, int& nWarn, int& nErr, Units units, double tol, int dh, int nI, int nJ, const Mf& m,
                  std::span<double> H, std::span<double> b, std::span<const double> y, std::span<double> x,
                  std::string_view who) {
    // H (nI x nI) and b (nI) are built from all nJ rows of m. Both halves of the symmetric H are
    // computed, at a cost of about nI*nI*nJ products.
    for (int i = 1; i <= nI; ++i) {
        b[i - 1] = 0.0;
        for (int k = 1; k <= nJ; ++k) b[i - 1] += m(k, i) * y[k - 1];
        for (int j = 1; j <= nI; ++j) {
            double s = 0.0;
            for (int k = 1; k <= nJ; ++k) s += m(k, i) * m(k, j);
            H[at(i, j, dh)] = s;
        }
    }
    // With no unknowns there is nothing to invert; this returns success and x is left untouched.
    if (nI < 1) return false;
    // H is replaced by its inverse in place. Its column nI+1 is scratch, which is why callers need
    // dh > nI.
    if (const int k = gauss_jordan(print, nWarn, units, dh, nI, tol, H); k != 0) {
        ++nErr;
        singular(units, who, k);
        // True reports the failure; x is not written in that case.
        return true;
    }
    // x = H^-1 b, using the inverse now held in H.
    for (int i = 1; i <= nI; ++i) {
        x[i - 1] = 0.0;
        for (int j = 1; j <= nI; ++j) x[i - 1] += H[at(i, j, dh)] * b[j - 1];
    }
    return false;
}

}  // namespace

// Unlike the core's DMATINV (LU with row pivoting), this inverse works in place without row
// exchanges and lifts small diagonal elements to the tolerance first.
bool InvMat(bool print, int& nWarn, int& nErr, Units units, int dN, int N, double& tol, std::span<double> a) {
    // A non-positive or NaN tol (the negated comparison also catches NaN) is replaced by 1e-20 and
    // written back through the reference.
    if (!(tol > 0.0)) tol = 1e-20;
    if (dN < N) {
        ++nErr;
        for (int u : units) {
            core::write_line(u, "");
            core::write(u, "(a,i4,a)", ">>> ERROR(041207.1510)", nErr, ",  in  Function \"InvMat\"");
            core::write_line(u, "");
            core::write_line(u, "         *** dN must be .GE. N ***");
            core::write_line(u, "");
            core::write(u, "(a,i8)", "             dN=", dN);
            core::write(u, "(a,i8)", "              N=", N);
            core::write_line(u, "");
        }
        return true;
    }
    // An empty or negative order has nothing to invert and counts as success.
    if (N <= 0) return false;
    if (const int k = gauss_jordan(print, nWarn, units, dN, N, tol, a); k != 0) {
        ++nErr;
        singular(units, "InvMat", k);
        return true;
    }
    return false;
}

// Least-squares solve of M x ≈ y for nI unknowns from nJ observations. M is A (nJ x nI, leading
// dimension da), or A^T with A stored nI x nJ when transposed is set. Returns true on a refused
// argument or a singular normal matrix.
bool HyperSys(bool print, int& nWarn, int& nErr, Units units, bool transposed, double& tol, int dh, int da, int nI,
              int nJ, std::span<double> H, std::span<const double> A, std::span<double> b, std::span<const double> y,
              std::span<double> x) {
    if (transposed && da < nI) {
        ++nErr;
        hyper_refusal(units, nErr, "060314.0921", " *** da must be .GE. nI ***", "     da=", da, "     ni=", nI);
        return true;
    }
    if (!transposed && da < nJ) {
        ++nErr;
        hyper_refusal(units, nErr, "060314.0911", " *** da must be .GE. nJ ***", "     da=", da, "     nj=", nJ);
        return true;
    }
    // The test is strict because elimination uses column nI+1 of H as scratch.
    if (dh <= nI) {
        ++nErr;
        hyper_refusal(units, nErr, "060314.0912", " *** dh must be .GT. nI ***", "     dh=", dh, "     ni=", nI);
        return true;
    }
    // With fewer observations than unknowns, M^T M has rank below nI, so the request is refused
    // before any work.
    if (nJ < nI) {
        ++nErr;
        hyper_refusal(units, nErr, "060314.0913", " *** nJ must be .GE. nI ***", "     nI=", nI, "     nJ=", nJ);
        return true;
    }
    if (!(tol > 0.0)) tol = 1e-20;
    // m(k, i) is observation k and unknown i. When transposed is set the indices are swapped, so A
    // is read as nI rows deep.
    const auto m = [&](int k, int i) { return transposed ? A[at(i, k, da)] : A[at(k, i, da)]; };
    return solve_normal(print, nWarn, nErr, units, tol, dh, nI, nJ, m, H, b, y, x, "HyperSys");
}

// Fits f ≈ the sum of the selected quadric terms, in quad23Fun's coefficient order, over nJ
// points. A first receives the nJ x nI design matrix. On success its first 11 entries are
// overwritten with the 11 coefficients, which are also copied to c.
bool quad23MinSQR(bool print, int& nWarn, int& nErr, Units units, std::span<const bool, 11> sel, int da, int nJ,
                  std::span<double> A, std::span<const double> x, std::span<const double> y,
                  std::span<const double> z, std::span<const double> f, int& nI, std::span<double, 11> c) {
    // nI counts the selected terms. For example, selecting only x, y, z and the constant gives nI
    // = 4, a plane fit.
    nI = static_cast<int>(std::count(sel.begin(), sel.end(), true));
    for (int j = 1; j <= std::min(nJ, da); ++j) {  // rows past da would run into the next column
        const double X = x[j - 1], Y = y[j - 1], Z = z[j - 1];
        const double term[11] = {X * X, Y * Y, Z * Z, X * Y, X * Z, Y * Z, X * Y * Z, X, Y, Z, 1.0};
        int i = 0;
        // Selected terms are packed into consecutive columns, keeping the term order.
        for (int t = 0; t < 11; ++t)
            if (sel[t]) A[at(j, ++i, da)] = term[t];
    }
    const auto header = [&](int u, std::string_view stamp) {
        core::write_line(u, "");
        core::write(u, "(3a,i6,a)", " >>> Error(", stamp, "):", nErr, " in Fun.\"quad23MinSQR\"");
        core::write_line(u, "");
    };
    if (nJ < nI) {
        ++nErr;
        for (int u : units) {
            header(u, "060314.1301");
            core::write_line(u, "");
            core::write_line(u, " *** nJ must be .GE. nI ***");
            core::write_line(u, "");
            core::write(u, "(a,i8)", "     nJ=", nJ);
            core::write(u, "(a,i8)", "     nI=", nI);
            core::write_line(u, "");
        }
        return true;
    }
    // This writes the same block HyperSys writes for this case, then its own header and trailer on
    // every unit.
    if (da < nJ) {
        ++nErr;
        hyper_refusal(units, nErr, "060314.0911", " *** da must be .GE. nJ ***", "     da=", da, "     nj=", nJ);
        for (int u : units) {
            header(u, "060314.1311");
            core::write_line(u, "");
            core::write_line(u, "");
            core::error_line(u, "  *** Error in Fun.\"quad23MinSQR\" from Fun\"HyperSIS\" ***");
            core::write_line(u, "");
            core::write_line(u, "");
        }
        return true;
    }
    // The leading dimension 12 exceeds the largest possible nI of 11, which leaves column nI+1
    // free as elimination scratch.
    std::array<double, 144> H{};
    std::array<double, 12> b{};
    std::array<double, 11> sol{};
    const auto m = [&](int k, int i) { return A[at(k, i, da)]; };
    if (solve_normal(print, nWarn, nErr, units, 1e-20, 12, nI, nJ, m, H, b, f, sol, "quad23MinSQR")) return true;
    int next = 0;
    // The packed solution is scattered back to all 11 slots, with zero for unselected terms. For
    // example, a selection of only t = 7 and t = 10 gives A[7] = sol[0], A[10] = sol[1] and zero
    // everywhere else.
    for (int t = 0; t < 11; ++t) A[t] = sel[t] ? sol[next++] : 0.0;
    std::copy_n(A.begin(), 11, c.begin());
    return false;
}

// The coefficient order matches the term array built in quad23MinSQR.
double quad23Fun(std::span<const double, 11> c, double x, double y, double z) {
    return c[0] * x * x + c[1] * y * y + c[2] * z * z + c[3] * x * y + c[4] * x * z + c[5] * y * z + c[6] * x * y * z +
           c[7] * x + c[8] * y + c[9] * z + c[10];
}

// --- matrix products with dimension checks -----------------------------------------------
namespace {

// One dimension test: a named order (value) that must not exceed a named array dimension (bound).
// The labels are used only in the message.
struct Check {
    const char* order;
    int value;
    const char* dim;
    int bound;
};

// The first check whose order passes its dimension writes its message; true then.
bool failed(Units units, std::string_view header, std::initializer_list<Check> checks) {
    // Checks run in list order and only the first failure is reported; the ones after it are not
    // examined.
    for (const Check& c : checks) {
        if (c.value <= c.bound) continue;
        for (int u : units) {
            core::write_line(u, "");
            core::write_line(u, header);
            core::write_line(u, "");
            core::write(u, "(3a,i8,3a,i8,a)", " *** ", c.order, " =", c.value, " > ", c.dim, " =", c.bound, " ***");
            core::write_line(u, "");
            core::write_line(u, "");
        }
        return true;
    }
    return false;
}

// Column c of the product of the symmetric band matrix A (upper band storage, nB stored
// diagonals) with D, into r(1..N): the part right of the diagonal, then the part left of it
// taken from the rows above, then the diagonal.
void band_column(std::span<const double> A, int dA, std::span<const double> D, int dD1, int N, int nB, int c,
                 std::span<double> r) {
    // Band storage: A(i, k) holds the symmetric element (i, i+k-1), with k = 1 being the diagonal.
    // An element left of the diagonal, (i, j) with j < i, is read as A(j, i-j+1), which stays
    // inside the band only when i-j+1 <= nB. For example, with nB = 3 and i = 5, the right part
    // uses columns 6 and 7 and the left part uses rows 3 and 4.
    for (int i = 1; i <= N; ++i) {
        double s = 0.0;
        for (int k = 2; k <= nB && i + k - 1 <= N; ++k) s += A[at(i, k, dA)] * D[at(i + k - 1, c, dD1)];
        for (int j = std::max(1, i - nB + 1); j <= i - 1; ++j) s += A[at(j, i - j + 1, dA)] * D[at(j, c, dD1)];
        s += A[at(i, 1, dA)] * D[at(i, c, dD1)];
        r[static_cast<std::size_t>(i - 1)] = s;
    }
}

void below_one(Units units, std::string_view header, std::string_view line) {
    for (int u : units) {
        core::write_line(u, "");
        core::write_line(u, header);
        core::write_line(u, "");
        core::write_line(u, line);
        core::write_line(u, "");
        core::write_line(u, "");
    }
}

}  // namespace

// Computes C (M x P) = A (M x N) times B (N x P), after checking all six orders against the array
// dimensions.
bool ProdmatDimR8(Units units, int dA1, int dA2, int dB1, int dB2, int dC1, int dC2, std::span<const double> A,
                  std::span<const double> B, int M, int N, int P, std::span<double> C) {
    if (failed(units, "Error(060916.0901) in Fun.\"ProdmatDimR8\"",
               {{"M", M, "dA1", dA1}, {"N", N, "dA2", dA2}, {"N", N, "dB1", dB1}, {"P", P, "dB2", dB2},
                {"P", P, "dC2", dC2}, {"M", M, "dC1", dC1}}))
        return true;
    if (P < 1) return false;
    // Looping j, then l, then i walks down contiguous columns of the column-major arrays. C is
    // accumulated in place, so it must not share storage with A or B.
    for (int j = 1; j <= P; ++j) {
        for (int i = 1; i <= M; ++i) C[at(i, j, dC1)] = 0.0;
        for (int l = 1; l <= N; ++l)
            for (int i = 1; i <= M; ++i) C[at(i, j, dC1)] += A[at(i, l, dA1)] * B[at(l, j, dB1)];
    }
    return false;
}

// Computes C (N x P) = A^T B, where A is M x N and B is M x P.
bool ProdmatDimR8_aT_b(Units units, int dA1, int dA2, int dB1, int dB2, int dC1, int dC2, std::span<const double> A,
                       std::span<const double> B, int M, int N, int P, std::span<double> C) {
    if (failed(units, "Error(060916.0901) in Fun.\"ProdmatDimR8_aT_b\"",
               {{"M", M, "dA1", dA1}, {"N", N, "dA2", dA2}, {"M", M, "dB1", dB1}, {"P", P, "dB2", dB2},
                {"P", P, "dC2", dC2}, {"N", N, "dC1", dC1}}))
        return true;
    if (P < 1) return false;
    for (int j = 1; j <= P; ++j)
        for (int i = 1; i <= N; ++i) {
            double s = 0.0;
            // Each entry is the dot product of column i of A with column j of B, so both are read
            // contiguously.
            for (int l = 1; l <= M; ++l) s += A[at(l, i, dA1)] * B[at(l, j, dB1)];
            C[at(i, j, dC1)] = s;
        }
    return false;
}

bool ProdmatDimR8_a_bT(Units, int, int, int, int, int, int, std::span<const double>, std::span<const double>, int, int,
                       int, std::span<double>) {
    core::STOPRUN(1, "Fun.ProdmatDimR8_a_bT() not debugged yet");
}

namespace {

// C (P x P) = F^T B F for B (M x M) and F (M x P) given by f(k, i) = F(k, i): A^T B A with
// F = A, A B A^T with F = A^T.
template <class Ff>
void sandwich(const Ff& f, std::span<const double> B, int dB1, int M, int P, std::span<double> C, int dC1) {
    // Entry (i, j) is the sum over k of f(k,i) times (B F)(k,j). That inner product t is
    // recomputed for every i, giving a cost of about P*P*M*M.
    for (int j = 1; j <= P; ++j)
        for (int i = 1; i <= P; ++i) {
            double s = 0.0;
            for (int k = 1; k <= M; ++k) {
                double t = 0.0;
                for (int l = 1; l <= M; ++l) t += B[at(k, l, dB1)] * f(l, j);
                s += f(k, i) * t;
            }
            C[at(i, j, dC1)] = s;
        }
}

}  // namespace

// A is M x P, and C = A^T B A is P x P. A P below 1 needs no guard because the loops simply do not
// run.
bool ProdmatDimR8_aT_b_a(Units units, int dA1, int dA2, int dB1, int dB2, int dC1, int dC2,
                         std::span<const double> A, std::span<const double> B, int M, int P, std::span<double> C) {
    if (failed(units, "Error(060916.0901) in Fun.\"ProdmatDimR8_aT_b_a\"",
               {{"M", M, "dA1", dA1}, {"P", P, "dA2", dA2}, {"M", M, "dB1", dB1}, {"M", M, "dB2", dB2},
                {"P", P, "dC1", dC1}, {"P", P, "dC2", dC2}}))
        return true;
    sandwich([&](int k, int i) { return A[at(k, i, dA1)]; }, B, dB1, M, P, C, dC1);
    return false;
}

bool ProdmatDimR8_a_b_aT(Units units, int dA1, int dA2, int dB1, int dB2, int dC1, int dC2,
                         std::span<const double> A, std::span<const double> B, int M, int P, std::span<double> C) {
    if (failed(units, "Error(070412.0101) in Fun.\"ProdmatDimR8_a_b_aT\"",
               {{"P", P, "dA1", dA1}, {"M", M, "dA2", dA2}, {"M", M, "dB1", dB1}, {"M", M, "dB2", dB2},
                {"P", P, "dC1", dC1}, {"P", P, "dC2", dC2}}))
        return true;
    // Here A is P x M and is read transposed, so the same sandwich gives A B A^T.
    sandwich([&](int k, int i) { return A[at(i, k, dA1)]; }, B, dB1, M, P, C, dC1);  // F = A^T
    return false;
}

namespace {

// C = A B, reading only one triangle of A (upper or lower, diagonal included); entries outside it
// are never read. Only leading dimensions are checked. For the upper case with M = 3 and k = 2,
// column k of A adds to rows 1 and 2. In the lower case a k greater than M adds to no row.
bool triangle_product(bool upper, Units units, std::string_view header, int dA1, int dB1, int dC1,
                      std::span<const double> A, std::span<const double> B, int M, int N, int P,
                      std::span<double> C) {
    if (failed(units, header, {{"M", M, "dA1", dA1}, {"N", N, "dB1", dB1}, {"M", M, "dC1", dC1}})) return true;
    if (P < 1) return false;
    for (int j = 1; j <= P; ++j) {
        for (int i = 1; i <= M; ++i) C[at(i, j, dC1)] = 0.0;
        for (int k = 1; k <= N; ++k) {
            const int lo = upper ? 1 : k, hi = upper ? std::min(k, M) : M;
            for (int i = lo; i <= hi; ++i) C[at(i, j, dC1)] += A[at(i, k, dA1)] * B[at(k, j, dB1)];
        }
    }
    return false;
}

}  // namespace

bool ProdmatUD1_R8(Units units, int dA1, int dB1, int dC1, std::span<const double> A, std::span<const double> B, int M,
                   int N, int P, std::span<double> C) {
    return triangle_product(true, units, "Error(061026.2201) in Fun.\"ProdmatUD1_R8\"", dA1, dB1, dC1, A, B, M, N, P, C);
}
bool ProdmatLD1_R8(Units units, int dA1, int dB1, int dC1, std::span<const double> A, std::span<const double> B, int M,
                   int N, int P, std::span<double> C) {
    return triangle_product(false, units, "Error(061026.2202) in Fun.\"ProdmatLD1_R8\"", dA1, dB1, dC1, A, B, M, N, P,
                            C);
}

// Only the diagonal is written; off-diagonal entries keep their values.
bool CopyVecOnDiagR8(Units units, int dA1, int M, std::span<const double> v, std::span<double> A) {
    if (failed(units, "Error(061026.2203) in Fun.\"CopyVecOnDiagR8\"", {{"M", M, "dA1", dA1}})) return true;
    for (int i = 1; i <= M; ++i) A[at(i, i, dA1)] = v[i - 1];
    return false;
}

// Computes C (k x m) = A^T B with A n x k and B n x m, with no dimension checks. Leading
// dimensions are n for A and B and k for C.
void ProdmatR8_aT_b(std::span<const double> A, std::span<const double> B, int n, int k, int m, std::span<double> C) {
    if (m < 1) return;
    for (int j = 1; j <= m; ++j)
        for (int i = 1; i <= k; ++i) {
            double s = 0.0;
            for (int l = 1; l <= n; ++l) s += A[at(l, i, n)] * B[at(l, j, n)];
            C[at(i, j, k)] = s;
        }
}

// --- symmetric completion and band product -----------------------------------------------
namespace {

// Copies one triangle across the diagonal. With upper set, each (i, j) with i < j takes (j, i), so
// the upper triangle is filled from the lower; otherwise the lower is filled from the upper.
// Unlike the products, M < 1 is reported as an error here.
bool complete(bool upper, Units units, int dM, int dN, int M, std::span<double> A) {
    const char* name = upper ? "CompleteU" : "CompleteL";
    const std::string h1 = std::string("Error(") + (upper ? "060919.0901" : "060919.0911") + ") in Fun.\"" + name + "\"";
    const std::string h2 = std::string("Error(") + (upper ? "060919.0902" : "060919.0912") + ") in Fun.\"" + name + "\"";
    if (failed(units, h1, {{"M", M, "dM", dM}, {"M", M, "dN", dN}})) return true;
    if (M < 1) {
        below_one(units, h2, " *** M =" + core::fmt("(i8)", M) + " < 1 ***");
        return true;
    }
    for (int j = 1; j <= M; ++j)
        for (int i = 1; i <= M; ++i)
            if (upper ? i < j : i > j) A[at(i, j, dM)] = A[at(j, i, dM)];
    return false;
}

}  // namespace

bool CompleteU(Units units, int dM, int dN, int M, std::span<double> A) { return complete(true, units, dM, dN, M, A); }
bool CompleteL(Units units, int dM, int dN, int M, std::span<double> A) { return complete(false, units, dM, dN, M, A); }

// Computes only column c of the band product, writing it to the first N entries of R regardless of
// dR1. The c > K check comes from the list and the c < 1 check from the test below, so c must lie
// in 1..K.
bool ProdmatDimR8_aBND_d_C(Units units, int dA, int dB, int dD1, int dD2, int dR1, int dR2, std::span<const double> A,
                           std::span<const double> D, int N, int nB, int c, int K, std::span<double> R) {
    const std::string_view h = "Error(061121.0901) in Fun.\"ProdmatDimR8_aBND_d_C\"";
    if (failed(units, h,
               {{"nB", nB, "dB", dB}, {"N", N, "dA", dA}, {"N", N, "dD1", dD1}, {"K", K, "dD2", dD2},
                {"N", N, "dR1", dR1}, {"K", K, "dR2", dR2}, {"c", c, "K", K}}))
        return true;
    if (c < 1) {
        below_one(units, h, " *** \"c\" =" + core::fmt("(i8)", c) + " < 1 ***");
        return true;
    }
    if (N < 1) return false;
    band_column(A, dA, D, dD1, N, nB, c, R.first(static_cast<std::size_t>(N)));
    return false;
}

bool ProdmatDimR8_aBND_d(Units units, int dA, int dB, int dD1, int dD2, int dR1, int dR2, std::span<const double> A,
                         std::span<const double> D, int N, int nB, int K, std::span<double> R) {
    if (failed(units, "Error(060916.0901) in Fun.\"ProdmatDimR8_aBND_d\"",
               {{"nB", nB, "dB", dB}, {"N", N, "dA", dA}, {"N", N, "dD1", dD1}, {"K", K, "dD2", dD2},
                {"N", N, "dR1", dR1}, {"K", K, "dR2", dR2}}))
        return true;
    // Empty products succeed before nB is examined, so nB < 1 is reported only when there is work
    // to do.
    if (N < 1 || K < 1) return false;
    if (nB < 1) {
        below_one(units, "Error(060916.0901) in Fun.\"ProdmatDimR8_aBND_d\"", " *** \"nB\" =" + core::fmt("(i8)", nB) + " < 1 ***");
        return true;
    }
    // The size products are taken in double so that multiplying two ints cannot overflow.
    const auto need = [](int rows, int cols) { return static_cast<double>(rows) * cols; };
    if (static_cast<double>(A.size()) < need(dA, nB) || static_cast<double>(D.size()) < need(dD1, K) ||
        static_cast<double>(R.size()) < need(dR1, K)) {
        detail::error_to_units(units, "ERR??? - ProdmatDimR8_aBND_d: the arrays are shorter than their dimensions");
        return true;
    }
    // Column c of the result goes to column c of R, which starts at at(1, c, dR1).
    for (int c = 1; c <= K; ++c) band_column(A, dA, D, dD1, N, nB, c, R.subspan(at(1, c, dR1), static_cast<std::size_t>(N)));
    return false;
}

}  // namespace zeview::math
