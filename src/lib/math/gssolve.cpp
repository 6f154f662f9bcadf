// gssolve.cpp: Gauss-Seidel sweeps on a dense system, each followed by the extrapolation over
// the whole history of iterates that makes the combined residual orthogonal to the earlier
// residuals; at the iteration limit, on request, the dense Gauss elimination instead.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "lib/math/math.hpp"
#include "lib/numeric/numeric.hpp"

namespace zeview::math {

namespace {

// A column-major view with leading dimension ld; both indices start at 1.
struct Col {
    std::span<double> a;
    std::size_t ld;
    double& operator()(int i, int j) const {
        return a[static_cast<std::size_t>(j - 1) * ld + static_cast<std::size_t>(i - 1)];
    }
};

// A warning names the routine as Fun., an error as Sub.
std::string header(bool warning, std::string_view stamp, std::string_view text) {
    const std::string t = "\"" + std::string(text) + "\"";
    return warning ? ">>> WARNING(" + std::string(stamp) + ") in Fun.\"gssolveR8A\": " + t
                   : ">>> ERROR(" + std::string(stamp) + ") in Sub.\"gssolveR8A\": " + t;
}

// A message: its header and free-format lines, all of them to one unit before the next.
void message(Units units, bool warning, std::string_view stamp, std::string_view text,
             std::initializer_list<core::Items> lines) {
    const std::string head = header(warning, stamp, text);
    for (int u : units) {
        core::write_line(u, head);
        for (const core::Items& l : lines) core::write_list_items(u, l);
    }
}

// Every array at least as long as the iteration reads and writes, and, for the fall-back, its
// border row and column; otherwise the message on the units and false.
bool arrays_hold(Units units, std::string_view routine, int Dim, int MaxIter, int np, bool border,
                 std::span<const double> ATot, std::span<const double> B, std::span<const double> X,
                 std::span<const double> XHist, std::span<const double> RHist, std::span<const double> Work,
                 std::span<const double> G, std::span<const double> Coef) {
    // e adds the border row and column that the fall-back elimination needs, and mi is at least 1,
    // so the history checks never ask for zero elements.
    const double d = Dim, mi = std::max(MaxIter, 1), n = np, e = border ? 1.0 : 0.0;
    const auto below = [](std::span<const double> a, double need) { return static_cast<double>(a.size()) < need; };
    // The ATot bound is the 1-based position of element (np+e, np+e). With Dim = 10, np = 3 and a
    // border, that is 10*3 + 4 = 34. Each history holds Dim*MaxIter values, G holds MaxIter
    // squared and Coef holds MaxIter.
    if (np < 1 || Dim < np || below(ATot, d * (n - 1 + e) + n + e) || below(B, n) || below(X, n + e) ||
        below(Work, n + e) || below(XHist, d * mi) || below(RHist, d * mi) || below(G, mi * mi) || below(Coef, mi)) {
        for (int u : units)
            core::error_line(u, "ERR??? - " + std::string(routine) + ": the arrays are shorter than their dimensions");
        return false;
    }
    return true;
}

}  // namespace

void ags2dR8A(Units units, std::string_view Text, bool Progress, int Dim, int MaxIter, int np, double Relaxation,
              double TolAbs, std::span<const double> ATot, std::span<const double> B, std::span<double> X, int& nIter,
              std::span<double> XHist, std::span<double> RHist, std::span<double> Work, std::span<double> G,
              std::span<double> Coef) {
    if (!arrays_hold(units, "ags2dR8A", Dim, MaxIter, np, false, ATot, B, X, XHist, RHist, Work, G, Coef)) {
        nIter = 0;
        return;
    }
    const auto a = [&](int i, int j) {
        return ATot[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(Dim) + static_cast<std::size_t>(i - 1)];
    };
    const Col xh{XHist, static_cast<std::size_t>(Dim)}, rh{RHist, static_cast<std::size_t>(Dim)};
    const auto x = [&](int i) -> double& { return X[static_cast<std::size_t>(i - 1)]; };
    const auto b = [&](int i) { return B[static_cast<std::size_t>(i - 1)]; };
    const auto w = [&](int i) -> double& { return Work[static_cast<std::size_t>(i - 1)]; };
    // Relaxation is used only here: it scales the starting X once, and only when it is positive
    // and exceeds TolAbs.
    if (TolAbs < Relaxation && Relaxation > 0.0)
        for (int i = 1; i <= np; ++i) x(i) *= Relaxation;
    double Bmax = 0.0;
    for (int i = 1; i <= np; ++i) {
        // The first residual column holds B itself.
        rh(i, 1) = b(i);
        Bmax = std::max(Bmax, std::fabs(b(i)));
    }
    int m = 1;
    // When the largest |B| is already under the tolerance, no sweep is made and X is left as it
    // stands.
    if (Bmax < TolAbs) {
        nIter = 0;
        return;
    }
    for (;;) {
        // With MaxIter of 1 or less this returns at once with nIter = 0. Otherwise nIter is the
        // number of sweeps made.
        if (m >= MaxIter) {
            nIter = m - 1;
            return;
        }
        for (int i = 1; i <= np; ++i) xh(i, m) = x(i);
        // w(i) keeps b(i) minus the upper part taken with the x values from before this sweep; the
        // lower part then uses the values already updated.
        for (int i = 1; i <= np; ++i) {
            double s = b(i);
            for (int j = i + 1; j <= np; ++j) s -= a(i, j) * x(j);
            w(i) = s;
            for (int j = 1; j < i; ++j) s -= a(i, j) * x(j);
            x(i) = s / a(i, i);
        }
        ++m;
        for (int i = 1; i <= np; ++i) xh(i, m) = x(i);
        // This equals the residual b - A*x of the new iterate. The new x(i) already balances the
        // lower part and the diagonal, so only the upper part with old minus new values remains,
        // and that takes one triangular pass.
        for (int i = 1; i <= np; ++i) {
            double s = b(i);
            for (int j = i + 1; j <= np; ++j) s -= a(i, j) * x(j);
            rh(i, m) = s - w(i);
        }
        // The m x m system, by columns with leading dimension m.
        const Col g{G, static_cast<std::size_t>(m)};
        // Rows 1..m-1 hold the inner products of residual pairs, and their right sides are zero.
        for (int i = 1; i <= m - 1; ++i) {
            for (int j = 1; j <= m; ++j) {
                double s = 0.0;
                for (int k = 1; k <= np; ++k) s += rh(k, i) * rh(k, j);
                g(i, j) = s;
            }
            Coef[static_cast<std::size_t>(i - 1)] = 0.0;
        }
        // The last row makes the coefficients sum to 1. A linear A then makes the residual of the
        // combined iterate equal the same combination of residuals.
        for (int j = 1; j <= m; ++j) g(m, j) = 1.0;
        Coef[static_cast<std::size_t>(m - 1)] = 1.0;
        int ierr = 0;
        // gaussR8 overwrites Coef with the coefficients and G with its reduced matrix, which is
        // rebuilt on the next pass.
        gaussR8(6, G, Coef, m, ierr);
        if (ierr != 0) {
            const std::string line = "Prog.ERROR(080830.1644) in Sub.ags2dR8A " + std::string(Text);
            core::write_list(6, line);
            for (int u : units)
                if (u != 6) core::write_list(u, line);
            core::STOPRUN(1, "");
        }
        double resmax = 0.0;
        for (int i = 1; i <= np; ++i) {
            double sx = 0.0, sr = 0.0;
            for (int j = 1; j <= m; ++j) {
                const double c = Coef[static_cast<std::size_t>(j - 1)];
                sx += c * xh(i, j);
                sr += c * rh(i, j);
            }
            x(i) = sx;
            // The last residual column is replaced by the residual of the combined iterate, so the
            // next system includes it.
            rh(i, m) = sr;
            resmax = std::max(resmax, std::fabs(sr));
        }
        if (Progress)
            for (int u : units)
                if (u > 0) core::write(u, "(1x,a,a,i4,a,f10.7)", Text, "-> Iter", m - 1, " Resmax=", resmax);
        // A residual that is not a number can never fall below the tolerance: the limit ends it.
        if (!(resmax >= TolAbs)) {
            nIter = m - 1;
            return;
        }
    }
}

bool gssolveR8A(Units units, std::string_view Text, bool Warn, bool Progress, int ScratchUnit, int Dim, int MaxIter,
                int np, double Relaxation, double Tolerance, double DiagTol, std::span<double> ATot,
                std::span<const double> B, std::span<double> X, int& nIter, bool& MaxIterHit, std::span<double> XHist,
                std::span<double> RHist, std::span<double> Work, std::span<double> G, std::span<double> Coef) {
    // Returns true on every error; false means X holds a usable result.
    if (np <= 0 || np > Dim) {
        message(units, false, "020430.1515", Text, {core::Items(" *** Dimension error: .NOT. \"1 < np <= Dim\" *** "), core::Items("  np   =", np),
             core::Items("  Dim  =", Dim)});
        return true;
    }
    if (Tolerance < 1e-20) {
        message(units, false, "080830.1601", Text, {core::Items(" *** Tolerance <= 0.0 *** "), core::Items("  Tolerance =", Tolerance)});
        return true;
    }
    // Only values above 1 are rejected here; ags2dR8A ignores values of zero or below.
    if (Relaxation > 1.0) {
        message(units, false, "020508.1102", Text, {core::Items(" *** Seidel Relaxation parameter out of range ***"),
             core::Items("    \"Relaxation\" passed  =", Relaxation),
             core::Items("    \"Relaxation\" allowed = <0.0 ... 1.0>")});
        return true;
    }
    if (!arrays_hold(units, "gssolveR8A", Dim, MaxIter, np, ScratchUnit != 0, ATot, B, X, XHist, RHist, Work, G,
                     Coef))
        return true;
    const Col A{ATot, static_cast<std::size_t>(Dim)};
    double meanDiag = 0.0;
    for (int i = 1; i <= np; ++i) {
        // A negative DiagTol never fails this test, since |A(i,i)| is never below it.
        if (DiagTol > std::fabs(A(i, i))) {
            message(units, false, "020430.1813", Text, {core::Items(" *** Zero/Near-zero values in main diagonal *** "), core::Items("        i    =", i),
                 core::Items("   ATot(i,i) =", A(i, i))});
            return true;
        }
        meanDiag += std::fabs(A(i, i));
    }
    meanDiag /= np;
    // A DiagTol of at least 1e-20 is absolute. Otherwise it scales the mean absolute diagonal:
    // DiagTol = -1e-3 with a mean of 4 gives 4e-3. The result is the pivot floor for the
    // fall-back.
    const double DiagTolAbs = DiagTol >= 1e-20 ? DiagTol : std::max(std::fabs(DiagTol) * meanDiag, 1e-20);
    double TolAbs = 0.0;
    // A Tolerance above 1e-20 is relative to the largest |B|: 1e-6 with max |B| = 50 gives TolAbs
    // = 5e-5.
    if (Tolerance > 1e-20) {
        for (int i = 0; i < np; ++i) TolAbs = std::max(TolAbs, std::fabs(B[static_cast<std::size_t>(i)]));
        TolAbs *= Tolerance;
    } else {
        TolAbs = std::max(Tolerance * meanDiag, 1e-20);
    }
    ags2dR8A(units, Text, Progress, Dim, MaxIter, np, Relaxation, TolAbs, ATot, B, X, nIter, XHist, RHist, Work, G,
             Coef);
    // ags2dR8A returns nIter = MaxIter-1 both at the limit and when convergence comes on the last
    // allowed sweep, so this flag is raised in both cases.
    MaxIterHit = nIter >= MaxIter - 1;
    if (!MaxIterHit) return false;
    if (Warn) {
        const std::string head = header(true, "020439.1520", Text);
        for (int u : units) {
            core::write_line(u, head);
            core::write(u, "(1x,a,i5,a)", " >>> Max # iter.(", MaxIter, ") exceeded");
        }
    }
    // With no scratch unit, no elimination is made, and X keeps the iterated result.
    if (ScratchUnit == 0) {
        if (Warn) {
            const std::string head = header(true, "080901.1521", Text);
            for (int u : units) {
                core::write_line(u, head);
                core::write(u, "(1x,a)", " >>> Partial solution from Fun.gaussR8");
            }
        }
        return false;
    }
    // The matrix is parked in a private scratch file of the unit layer, which no user file can
    // be and which is gone when closed.
    std::vector<double> block;
    // A positive unit keeps a copy of the np by np block, because SISwrn overwrites ATot. A
    // negative unit skips the copy, and ATot is lost.
    if (ScratchUnit > 0) {
        core::OpenRequest how;
        how.status = core::FileStatus::Scratch;
        how.form = core::FileForm::Unformatted;
        if (core::open(ScratchUnit, how) != 0) {
            message(units, false, "080901.1711", Text, {core::Items(" *** Error opening \"gssolveR8A.tmp\" *** ")});
            return true;
        }
        // The copy is packed with leading dimension np, not Dim.
        block.resize(static_cast<std::size_t>(np) * static_cast<std::size_t>(np));
        for (int j = 1; j <= np; ++j)
            for (int i = 1; i <= np; ++i) block[static_cast<std::size_t>((j - 1) * np + i - 1)] = A(i, j);
        if (core::write_unformatted(ScratchUnit, block) != 0) {
            message(units, false, "080901.1712", Text, {core::Items(" *** Error writing to \"gssolveR8A.tmp\" *** ")});
            return true;
        }
    }
    // B is const and SISwrn reduces its right side in place, so a copy goes to Work, which has
    // room for the border entry.
    numeric::CopyVecR8(B, Work, np);
    int errors = 0;
    // WN = np makes sis use row and column np+1 as its border, and it stops the run unless Dim
    // exceeds np.
    SISwrn(ATot, Work, Dim, np, true, Warn, DiagTolAbs, X, errors);
    if (errors > 0) {
        message(units, false, "080901.1704", Text, {core::Items(" *** Zero/Near-zero values in main diagonal *** "), core::Items("  >> Sub.SISwrn()")});
        return true;
    }
    if (ScratchUnit > 0) {
        // Only the np by np block is restored; the border row and column that sis cleared stay
        // zero.
        std::fill(block.begin(), block.end(), 0.0);
        if (core::rewind(ScratchUnit) != 0 || core::read_unformatted(ScratchUnit, block) != 0) {
            message(units, false, "080901.1713", Text, {core::Items(" *** Error reading \"gssolveR8A.tmp\" *** ")});
            return true;
        }
        for (int j = 1; j <= np; ++j)
            for (int i = 1; i <= np; ++i) A(i, j) = block[static_cast<std::size_t>((j - 1) * np + i - 1)];
        core::close(ScratchUnit, true);
    }
    if (Warn && !units.empty()) {
        const std::string head = header(true, "080901.1520", Text);
        for (int u : units) {
            core::write_line(u, "");
            core::write_line(u, head);
            core::write(u, "(1x,a)", "*** \"Gauss\" instead of \"Seidel\" solver was used ***");
            if (ScratchUnit < 0) core::write(u, "(1x,a)", "-> \"Atot\" has been destroyed");
            core::write_line(u, "");
        }
    }
    return false;
}

}  // namespace zeview::math
