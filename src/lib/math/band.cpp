// band.cpp: the symmetric band system in upper band storage: its U^T D U factor and the
// substitution with that factor.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/fio.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/math/math.hpp"
#include "lib/math/report.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::math {

namespace {

// Writes the error header naming the stamp and routine to each unit; the checks below add their
// detail lines after it.
void heading(Units units, std::string_view routine, std::string_view stamp) {
    for (int u : units) {
        core::write_line(u, "");
        core::write(u, "(5a)", " >>> Error(", stamp, ") in Fun.\"", routine, "\":");
        core::write_line(u, "");
    }
}

// Always returns true, so callers return it directly as their failure result.
bool ndof_check(Units units, std::string_view routine, std::string_view stamp, int NDOF, int MAXDOF) {
    heading(units, routine, stamp);
    for (int u : units) {
        core::write_line(u, " *** NDOF > MAXDOF ***");
        core::write_line(u, "");
        core::write(u, "(a,i8)", "     NDOF  =", NDOF);
        core::write(u, "(a,i8)", "     MAXDOF=", MAXDOF);
        core::write_line(u, "");
    }
    return true;
}

bool nhb1_check(Units units, std::string_view routine, std::string_view stamp, std::string_view label, int NHB1) {
    heading(units, routine, stamp);
    for (int u : units) {
        core::write_line(u, " *** NHB1 < 1 ***");
        core::write_line(u, "");
        core::write(u, "(a,i8)", label, NHB1);
        core::write_line(u, "");
    }
    return true;
}

void near_singular(Units units, std::string_view routine, std::string_view stamp, std::string_view arrow,
                   double eps) {
    for (int u : units) {
        core::write_line(u, "");
        core::write(u, "(5a)", " >>> Warning(", stamp, ") in Fun.\"", routine, "\":");
        core::write(u, "(3a,e16.6,a)", " Near Singular Matrix: Min Tolerance ", arrow, " eps=", eps, " overcame");
    }
}

// Arrays too short for the orders given: a refusal, never a read past their ends.
bool short_arrays(Units units, std::string_view routine) {
    detail::error_to_units(units, "ERR??? - " + std::string(routine) + ": the arrays are shorter than their dimensions");
    return true;
}

// Compares in double so that products of large dimensions cannot overflow int.
bool holds(std::size_t size, double need) { return static_cast<double>(size) >= need; }

}  // namespace

// Factors the symmetric band matrix as U^T D U. Column k of A holds the diagonal k - 1 places
// above the main one, with leading dimension MAXDOF. U uses leading dimension MAXDOF2; its column
// 1 holds D and its columns 2 onward hold U, whose unit diagonal is implied.
bool UDU_DecBandSys(Units units, bool Progress, int MAXDOF, int MAXDOF2, int NDOF, int NHB1, double eps,
                    std::span<const double> A, std::span<double> U, int& IErr) {
    static constexpr std::string_view name = "UDU_DecBandSys";
    IErr = 0;
    const double e = std::max(eps, 1e-20);
    if (NDOF > MAXDOF) return ndof_check(units, name, "061104.1701", NDOF, MAXDOF);
    if (NHB1 < 1) return nhb1_check(units, name, "061104.1703", "     NHB1  =", NHB1);
    if (MAXDOF2 < MAXDOF) {
        heading(units, name, "061104.1704");
        for (int u : units) {
            core::write_line(u, " *** MAXDOF2 < MAXDOF ***");
            core::write_line(u, "");
            core::write(u, "(a,i8)", "     MAXDOF2 =", MAXDOF2);
            core::write(u, "(a,i8)", "     MAXDOF  =", MAXDOF);
            core::write_line(u, "");
        }
        return true;
    }
    // cols stays at least 1 for every input, so cols - 1 below is never negative.
    const int cols = std::min(NHB1, std::max(NDOF, 1));  // stored diagonals inside the matrix
    // The last stored entry lies at (cols - 1) leading dimensions plus NDOF. With NDOF = 5, NHB1 =
    // 3 and MAXDOF = 10, A needs 25 entries. When NDOF <= 0 the check and the loop are skipped and
    // the result is false.
    if (NDOF > 0 && (!holds(A.size(), static_cast<double>(MAXDOF) * (cols - 1) + NDOF) ||
                     !holds(U.size(), static_cast<double>(MAXDOF2) * (cols - 1) + NDOF)))
        return short_arrays(units, name);
    const auto a = [&](int i, int k) { return A[static_cast<std::size_t>(k - 1) * MAXDOF + (i - 1)]; };
    const auto u = [&](int i, int k) -> double& { return U[static_cast<std::size_t>(k - 1) * MAXDOF2 + (i - 1)]; };
    if (Progress) {
        core::write_line(6, "");
        strings::MolinitoRobust(6, true, name, 0.0f, 0.0f);
    }
    for (int i = 1; i <= NDOF; ++i) {
        if (Progress)
            strings::MolinitoRobust(6, false, name, static_cast<float>(static_cast<double>(i - 1) / std::max(NDOF - 1, 1)),
                                    0.01f);
        double d = a(i, 1);
        // D(i) = A(i,i) minus the sum of U(j,i)^2 D(j), taken over the rows j whose band reaches
        // column i.
        for (int j = std::max(1, i - NHB1 + 1); j <= i - 1; ++j) d -= u(j, i - j + 1) * u(j, i - j + 1) * u(j, 1);
        // Each entry of row i of A is read before the same entry of U is written: A and U
        // may be one array.
        u(i, 1) = d;
        double p = d;
        // A pivot smaller than e is replaced by ±e only for the divisions. D keeps its computed
        // value, the factor is still completed, and IErr becomes -1.
        if (std::fabs(d) < e) {
            p = numeric::SignR8(d) * e;
            IErr = -1;
        }
        // Near the last rows the band is cut off at column NDOF.
        const int kEnd = std::min(NHB1, NDOF - i + 1);
        for (int k = 2; k <= kEnd; ++k) {
            double s = a(i, k);
            for (int j = std::max(1, i + k - NHB1); j <= i - 1; ++j) s -= u(j, 1) * u(j, i - j + 1) * u(j, i + k - j);
            u(i, k) = s / p;
        }
    }
    if (Progress) strings::MolinitoRobust(6, true, name, 1.0f, 0.0f);
    // A near-singular factor returns true even though U has been filled completely.
    if (IErr == -1) {
        near_singular(units, name, "061104.1705", "-->", e);
        return true;
    }
    return false;
}

// Solves U^T D U x = b using the factor above. The forward pass leaves U x in X, and the backward
// pass removes U. MAXDOF here must be the leading dimension that U was stored with.
bool UDU_SbsBandSys(Units units, int MAXDOF, int NDOF, int NHB1, double eps, std::span<const double> U,
                    std::span<const double> B, std::span<double> X, int& IErr) {
    static constexpr std::string_view name = "UDU_SbsBandSys";
    IErr = 0;
    const double e = std::max(eps, 1e-20);
    if (NDOF > MAXDOF) return ndof_check(units, name, "061106.1701", NDOF, MAXDOF);
    if (NHB1 < 1) return nhb1_check(units, name, "061106.1703", "     NHB1 =", NHB1);
    const int cols = std::min(NHB1, std::max(NDOF, 1));
    if (NDOF > 0 && (!holds(U.size(), static_cast<double>(MAXDOF) * (cols - 1) + NDOF) || !holds(B.size(), NDOF) ||
                     !holds(X.size(), NDOF)))
        return short_arrays(units, name);
    const auto u = [&](int i, int k) { return U[static_cast<std::size_t>(k - 1) * MAXDOF + (i - 1)]; };
    const auto x = [&](int i) -> double& { return X[static_cast<std::size_t>(i - 1)]; };
    for (int i = 1; i <= NDOF; ++i) {
        double p = u(i, 1);
        if (std::fabs(p) < e) {
            p = numeric::SignR8(p) * e;
            IErr = -1;
        }
        const double y = B[static_cast<std::size_t>(i - 1)] / p;  // B(i) read before X(i) is written
        double s = 0.0;
        // The x(j) read here are the forward values already written for earlier rows.
        for (int j = std::max(1, i - NHB1 + 1); j <= i - 1; ++j) s += u(j, 1) * u(j, i - j + 1) * x(j);
        x(i) = y - s / p;
    }
    // The backward pass starts at NDOF - 1: U has a unit diagonal, so x(NDOF) is already final.
    for (int i = NDOF - 1; i >= 1; --i) {
        double s = x(i);
        for (int l = i + 1; l <= std::min(i + NHB1 - 1, NDOF); ++l) s -= u(i, l - i + 1) * x(l);
        x(i) = s;
    }
    if (IErr == -1) {
        near_singular(units, name, "061106.1705", "->", e);
        return true;
    }
    return false;
}

}  // namespace zeview::math

namespace zeview::math {

namespace {

bool bandsys_check(Units units, std::string_view stamp, std::string_view head, std::string_view n1, int v1,
                   std::string_view n2, int v2) {
    heading(units, "BandSys", stamp);
    for (int u : units) {
        core::write_line(u, head);
        core::write_line(u, "");
        core::write(u, "(a,i8)", n1, v1);
        core::write(u, "(a,i8)", n2, v2);
        core::write_line(u, "");
    }
    return true;
}

}  // namespace

// Solves a symmetric band system for NL load cases at once, with square-root elimination that
// overwrites A and B. A(i,k) holds diagonal k - 1 of row i, and B and X are indexed by load case
// and then equation, with leading dimension MAXLC.
bool BandSys(Units units, int MAXDOF, int MAXBWD, int MAXLC, int N, int NA, int NL, double eps,
             std::span<double> Work, std::span<double> A, std::span<double> B, std::span<double> X, int& IErr) {
    IErr = 0;
    const double e = std::max(eps, 1e-20);
    if (N > MAXDOF) return bandsys_check(units, "060914.1701", " *** N > MAXDOF ***", "     N     =", N, "     MAXDOF=", MAXDOF);
    if (NA > MAXBWD)
        return bandsys_check(units, "060914.1702", " *** NA > MAXDOF ***", "     NA    =", NA, "     MAXBWD=", MAXBWD);
    if (NL > MAXLC)
        return bandsys_check(units, "060914.1703", " *** NL > MAXDOF ***", "     NL    =", NL, "     MAXLC =", MAXLC);
    if (N < 1 || NA < 1) {
        detail::error_to_units(units, "ERR??? - BandSys: no equations or no stored diagonal (N and NA must be 1 or more)");
        return true;
    }
    // A negative NL counts as no load cases, leaving only the reduction of A.
    const int nl = std::max(NL, 0);
    if (!holds(A.size(), static_cast<double>(MAXDOF) * NA) || !holds(B.size(), static_cast<double>(MAXLC) * N) ||
        !holds(X.size(), static_cast<double>(MAXLC) * N) || !holds(Work.size(), nl))
        return short_arrays(units, "BandSys");
    const auto a = [&](int i, int k) -> double& { return A[static_cast<std::size_t>(k - 1) * MAXDOF + (i - 1)]; };
    const auto b = [&](int l, int i) -> double& { return B[static_cast<std::size_t>(i - 1) * MAXLC + (l - 1)]; };
    const auto x = [&](int l, int i) -> double& { return X[static_cast<std::size_t>(i - 1) * MAXLC + (l - 1)]; };
    // Row N is never scaled, so its pivot in the back substitution is the reduced diagonal itself.
    for (int i = 1; i <= N - 1; ++i) {
        const double d = a(i, 1);
        // A row with a negative diagonal is negated together with its right-hand sides, so that
        // its square root is real. Only an exactly zero diagonal stops the solve, naming the
        // equation.
        const bool negated = d < 0.0;
        if (negated) {
            for (int k = 1; k <= NA; ++k) a(i, k) = -a(i, k);
            for (int l = 1; l <= nl; ++l) b(l, i) = -b(l, i);
        } else if (d == 0.0) {
            heading(units, "BandSys", "060915.1701");
            for (int u : units) {
                core::write_line(u, " *** No solution possible ***");
                core::write_line(u, "");
                core::write(u, "(a,i8)", " >>> Main diagonal term == 0 in equation =", i);
                core::write_line(u, "");
            }
            return true;
        }
        double s = std::sqrt(a(i, 1));
        if (std::fabs(s) < e) {
            s = numeric::SignR8(s) * e;
            IErr = -1;
        }
        // After scaling, a(i,1) is the square root of the pivot and a(i,k) is A(i,j) divided by
        // it. The update below therefore subtracts A(i,j) A(i,m) / d from the later rows.
        for (int k = 1; k <= NA; ++k) a(i, k) /= s;
        for (int l = 1; l <= nl; ++l) b(l, i) /= s;
        // A negated row is the -1 of an L D L^T factor: its updates add.
        const double sign = negated ? 1.0 : -1.0;
        // Only rows within the band below row i are touched, and each row's update is cut at
        // column N.
        for (int j = i + 1; j <= std::min(i + NA - 1, N); ++j) {
            const int k = j - i + 1;
            for (int m = 1; m <= std::min(NA - k + 1, N - j + 1); ++m) a(j, m) += sign * a(i, k) * a(i, k + m - 1);
            for (int l = 1; l <= nl; ++l) b(l, j) += sign * a(i, k) * b(l, i);
        }
    }
    // Each load case is solved on its own by back substitution. A pivot at or below e is replaced
    // by e with the pivot's sign, and IErr becomes -1.
    for (int l = 1; l <= nl; ++l) {
        double p = a(N, 1);
        if (std::fabs(p) <= e) {
            x(l, N) = numeric::SignR8(p) * (b(l, N) / e);
            IErr = -1;
        } else {
            x(l, N) = b(l, N) / p;
        }
        for (int j = N - 1; j >= 1; --j) {
            double s = 0.0;
            for (int t = 1; t <= std::min(NA, N - j + 1) - 1; ++t) s += a(j, t + 1) * x(l, j + t);
            // Work(l) ends holding the off-diagonal sum of the last row solved, which is equation
            // 1.
            Work[static_cast<std::size_t>(l - 1)] = s;
            p = a(j, 1);
            if (std::fabs(p) <= e) {
                x(l, j) = ((b(l, j) - s) / e) * numeric::SignR8(p);
                IErr = -1;
            } else {
                x(l, j) = (b(l, j) - s) / p;
            }
        }
    }
    if (IErr == -1) {
        near_singular(units, "BandSys", "060914.1705", "-->", e);
        return true;
    }
    return false;
}

}  // namespace zeview::math
