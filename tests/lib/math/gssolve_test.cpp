// gssolve_test.cpp: Gauss-Seidel sweeps with extrapolation over the iterates against numpy on
// random diagonally dominant systems (math_ref.py "dominant"); the iteration limit with the
// Gauss fall-back that keeps or destroys the matrix; the edge rules and the refusals line by line.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "lib/math/math.hpp"
#include "lib/math/test_util.hpp"
#include "shell/python_rows.hpp"

namespace zeview::math {
namespace {

using test::Row;
using test::six;

// Work storage of one call for np equations, leading dimension np + 1 (the fall-back border).
struct Solver {
    int np, dim, maxIter;
    Row A, X, XH, RH, W, G, C;
    int nIter = -7;
    bool hit = true;
    Solver(int n, int maxit)
        : np(n), dim(n + 1), maxIter(maxit), A((n + 1) * (n + 1), 0.0), X(n + 1, 0.0), XH((n + 1) * maxit),
          RH((n + 1) * maxit), W(n + 1), G(maxit * maxit), C(maxit) {}
    void set(const Row& byColumns) {
        for (int j = 0; j < np; ++j)
            for (int i = 0; i < np; ++i) A[j * dim + i] = byColumns[j * np + i];
    }
    bool run(Units u, bool warn, int scratch, double relax, double tol, double diagTol, const Row& b) {
        return gssolveR8A(u, "case 1  ", warn, false, scratch, dim, maxIter, np, relax, tol, diagTol, A, b, X, nIter,
                          hit, XH, RH, W, G, C);
    }
};

// Each row from the reference script holds n, then the n by n matrix by columns, then b, then the
// numpy solution; 60 rows are asked for and all must arrive.
TEST(gssolveR8A, AgreesWithNumpyOnDominantSystems) {
    const auto rows = testing::python_rows(ZEVIEW_MATH_REF, {"dominant", "60"});
    ASSERT_EQ(rows.size(), 60u);
    for (const Row& r : rows) {
        const int n = static_cast<int>(r[0]);
        const Row a(r.begin() + 1, r.begin() + 1 + n * n), b(r.begin() + 1 + n * n, r.begin() + 1 + n * n + n),
            want(r.begin() + 1 + n * n + n, r.end());
        // A limit of 60 sweeps; `hit` is expected to stay false, so every system must converge
        // within it.
        Solver s(n, 60);
        s.set(a);
        const Row before = s.A;
        // No output units, warnings on, scratch 0, full relaxation 1.0, tolerance 1e-14 and a zero
        // diagonal tolerance; false means the call was accepted.
        ASSERT_FALSE(s.run({}, true, 0, 1.0, 1e-14, 0.0, b));
        EXPECT_FALSE(s.hit) << "n=" << n << " sweeps " << s.nIter;
        EXPECT_EQ(s.A, before);  // the iteration leaves the matrix alone
        // The allowed error scales with the largest solution magnitude, never below 1e-10
        // absolute.
        double scale = 1.0;
        for (double v : want) scale = std::max(scale, std::fabs(v));
        for (int i = 0; i < n; ++i) EXPECT_NEAR(s.X[i], want[i], 1e-10 * scale) << "n=" << n;
    }
}

// Each block builds a fresh Solver so no state passes from one rule to the next.
TEST(gssolveR8A, EdgeRules) {
    {
        // One equation: one sweep, a zero residual.
        Solver s(1, 5);
        s.set({4.0});
        ASSERT_FALSE(s.run({}, false, 0, 1.0, 1e-10, 0.0, {2.0}));
        EXPECT_EQ(s.nIter, 1);
        // 4 x = 2 gives exactly 0.5 after the single sweep.
        EXPECT_EQ(s.X[0], 0.5);
    }
    {
        // A tolerance above 1: no sweep, the start vector scaled by a relaxation above TolAbs.
        Solver s(2, 5);
        s.set({2, 0, 0, 2});
        s.X = {1, 1, 0};
        ASSERT_FALSE(s.run({}, false, 0, 0.5, 1.5, 0.0, {0.1, 0.1}));
        EXPECT_EQ(s.nIter, 0);
        EXPECT_FALSE(s.hit);
        // The start value 1 times the relaxation 0.5 gives 0.5.
        EXPECT_EQ(s.X[0], 0.5);
    }
    {
        // Tolerance exactly 1e-20 with B zero: an absolute tolerance from the diagonal, no sweep.
        Solver s(2, 5);
        s.set({2, 0, 0, 2});
        ASSERT_FALSE(s.run({}, false, 0, 1.0, 1e-20, 0.0, {0, 0}));
        EXPECT_EQ(s.nIter, 0);
    }
    {
        // B zero with a relative tolerance: the first extrapolation system is singular; the run ends.
        Solver s(2, 5);
        s.set({2, 0, 0, 2});
        // run_to_stop catches the stop of the run, so the exit code and both report lines can be
        // checked.
        const auto stop = testing::run_to_stop([&] { s.run(six, false, 0, 1.0, 1e-8, 0.0, {0, 0}); });
        EXPECT_EQ(stop.code, 1);
        EXPECT_EQ(stop.out, "ERROR(020430.1532) in <gaussR8> -Singular Matrix\n"
                            " Prog.ERROR(080830.1644) in Sub.ags2dR8A case 1  \n");
    }
}

// Only one sweep is allowed, so the limit is reached and the Gauss fall-back is taken; the scratch
// value selects what happens to the matrix.
TEST(gssolveR8A, LimitFallsBackToGaussKeepingTheMatrix) {
    // The matrix is symmetric, so reading it by columns or by rows gives the same system.
    const Row a{4, 1, 2, 1, 5, 1, 2, 1, 6}, b{1, 2, 3};
    // numpy.linalg.solve of the same system: (-3, 15, 22) / 47.
    const Row want{-0.06382978723404256, 0.3191489361702128, 0.46808510638297873};
    // Scratch 0, a positive unit and a negative unit each take a different path through the
    // fall-back.
    for (int scratch : {0, 9, -9}) {
        SCOPED_TRACE(scratch);
        Solver s(3, 2);  // one sweep allowed
        s.set(a);
        const Row before = s.A;
        // Captures what is written to unit 6 while `out` lives.
        core::UnitCapture out(6);
        ASSERT_FALSE(s.run(six, true, scratch, 1.0, 1e-12, 0.0, b));
        EXPECT_TRUE(s.hit);
        EXPECT_EQ(s.nIter, 1);
        const std::string t = out.text();
        EXPECT_NE(t.find(">>> WARNING(020439.1520) in Fun.\"gssolveR8A\": \"case 1  \"\n  >>> Max # iter.(    2) exceeded\n"),
                  std::string::npos);
        // With scratch 0 only a partial solution is reported and the matrix stays as it was; X is
        // not checked on this path.
        if (scratch == 0) {
            EXPECT_NE(t.find(">>> WARNING(080901.1521) in Fun.\"gssolveR8A\": \"case 1  \"\n"
                             "  >>> Partial solution from Fun.gaussR8\n"),
                      std::string::npos);
            EXPECT_EQ(s.A, before);
            continue;
        }
        // With a nonzero scratch the Gauss solution must match numpy to 1e-14.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(s.X[i], want[i], 1e-14);
        EXPECT_NE(t.find("\n>>> WARNING(080901.1520) in Fun.\"gssolveR8A\": \"case 1  \"\n"
                         " *** \"Gauss\" instead of \"Seidel\" solver was used ***\n"),
                  std::string::npos);
        // The message about the destroyed matrix appears only for a negative scratch.
        EXPECT_EQ(t.find("-> \"Atot\" has been destroyed") != std::string::npos, scratch < 0);
        // A positive scratch brings back the n by n part of A, read with leading dimension 4,
        // removes the scratch file and leaves unit 9 closed.
        if (scratch > 0) {
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) EXPECT_EQ(s.A[j * 4 + i], before[j * 4 + i]);
            EXPECT_FALSE(std::filesystem::exists("gssolveR8A.tmp"));
            EXPECT_FALSE(core::is_open(9));
        } else {
            EXPECT_NE(s.A, before);
        }
    }
}

TEST(gssolveR8A, RefusalsLineByLine) {
    struct Case {
        const char* what;
        int np;
        double relax, tol, diagTol;
        std::string text;
    };
    // The matrix has diagonal 3 and -2, so the diagonal tolerance 2.5 rejects only entry 2; Dim is
    // printed as 3 because np is changed after construction.
    const Case cases[] = {
        {"order", 0, 1.0, 1e-8, 0.0,
         ">>> ERROR(020430.1515) in Sub.\"gssolveR8A\": \"case 1  \"\n"
         "  *** Dimension error: .NOT. \"1 < np <= Dim\" *** \n   np   =           0\n   Dim  =           3\n"},
        {"tolerance", 2, 1.0, 0.0, 0.0,
         ">>> ERROR(080830.1601) in Sub.\"gssolveR8A\": \"case 1  \"\n  *** Tolerance <= 0.0 *** \n"
         "   Tolerance =   0.0000000000000000     \n"},
        {"relaxation", 2, 1.5, 1e-8, 0.0,
         ">>> ERROR(020508.1102) in Sub.\"gssolveR8A\": \"case 1  \"\n"
         "  *** Seidel Relaxation parameter out of range ***\n     \"Relaxation\" passed  =   1.5000000000000000     \n"
         "     \"Relaxation\" allowed = <0.0 ... 1.0>\n"},
        {"diagonal", 2, 1.0, 1e-8, 2.5,
         ">>> ERROR(020430.1813) in Sub.\"gssolveR8A\": \"case 1  \"\n"
         "  *** Zero/Near-zero values in main diagonal *** \n         i    =           2\n"
         "    ATot(i,i) =  -2.0000000000000000     \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Solver s(2, 5);
        s.set({3, 0, 0, -2});
        // np is changed after the constructor, so dim and the array sizes stay those of two
        // equations.
        s.np = c.np;
        const Row x0 = s.X;
        core::UnitCapture out(6);
        // Every refusal returns true and prints the text of its case exactly.
        EXPECT_TRUE(s.run(six, true, 0, c.relax, c.tol, c.diagTol, {1, 1}));
        EXPECT_EQ(out.text(), c.text);
        EXPECT_EQ(s.nIter, -7);  // not written
        // X must keep its start values on refusal.
        EXPECT_EQ(s.X, x0);
    }
}

TEST(gssolveR8A, ShortArraysAreRefusedNotReadPast) {
    Solver s(3, 4);
    s.set({4, 1, 0, 1, 4, 1, 0, 1, 4});
    s.G.resize(15);  // MaxIter^2 = 16 needed
    core::UnitCapture out(6);
    // The length check comes before any sweep and refuses with a single line.
    EXPECT_TRUE(s.run(six, false, 0, 1.0, 1e-10, 0.0, {1, 1, 1}));
    EXPECT_EQ(out.text(), "ERR??? - gssolveR8A: the arrays are shorter than their dimensions\n");
    int n = -1;
    // ags2dR8A gets the same short G directly; it writes 0 into the count that started at -1 and
    // prints its own refusal.
    ags2dR8A(six, "x", false, s.dim, s.maxIter, 3, 1.0, 1e-10, s.A, Row{1, 1, 1}, s.X, n, s.XH, s.RH, s.W, s.G, s.C);
    EXPECT_EQ(n, 0);
    EXPECT_NE(out.text().find("ERR??? - ags2dR8A"), std::string::npos);
}

}  // namespace
}  // namespace zeview::math
