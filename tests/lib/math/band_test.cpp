// band_test.cpp: the U^T D U band factor and its substitution against numpy.linalg.solve on
// random symmetric band systems (math_ref.py "band"), the hand-worked factor, in-place use,
// the pivot floor and the argument checks line by line; the signed band Cholesky solver
// for several load cases and the band matrix product against the same references.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "lib/math/math.hpp"
#include "lib/math/test_util.hpp"
#include "shell/python_rows.hpp"

namespace zeview::math {
namespace {

using test::Row;
using test::six;
using test::band_of;

// Each reference row holds n, nhb1, the n x n matrix, the right-hand side b and numpy's solution,
// read in that order by the slicing below; both routines return false when they succeed.
TEST(BandUDU, AgreesWithNumpyOnRandomSymmetricBandSystems) {
    const auto rows = testing::python_rows(ZEVIEW_MATH_REF, {"band", "60"});
    ASSERT_EQ(rows.size(), 60u);
    for (const Row& r : rows) {
        const int n = static_cast<int>(r[0]), nhb1 = static_cast<int>(r[1]);
        const Row full(r.begin() + 2, r.begin() + 2 + n * n), b(r.begin() + 2 + n * n, r.begin() + 2 + n * n + n),
            want(r.begin() + 2 + n * n + n, r.end());
        // A leading dimension of n + 2, two more than the order, makes the factor and the
        // substitution step through the arrays by their declared dimension rather than by n.
        const int ld = n + 2;
        const Row A = band_of(full.data(), n, nhb1, ld);
        Row U(A.size(), 0.0), X(n, 0.0);
        // ierr starts at 5, so reading 0 afterwards proves that the decomposition wrote it.
        int ierr = 5;
        // The two ld arguments are MAXDOF and MAXDOF2, as the refusal lines below name them; a
        // floor of 0.0 means the default 1e-20 is used, as the pivot-floor case prints.
        ASSERT_FALSE(UDU_DecBandSys({}, false, ld, ld, n, nhb1, 0.0, A, U, ierr));
        EXPECT_EQ(ierr, 0);
        ASSERT_FALSE(UDU_SbsBandSys({}, ld, n, nhb1, 0.0, U, b, X, ierr));
        // The tolerance grows with the largest solution component and is never below 1, so large
        // solutions are compared relatively.
        double scale = 1.0;
        for (double v : want) scale = std::max(scale, std::fabs(v));
        for (int i = 0; i < n; ++i) EXPECT_NEAR(X[i], want[i], 1e-10 * scale) << "n=" << n << " nhb1=" << nhb1;
        // In place: A and U one array, X the right-hand side itself.
        Row AU = A, BX = b;
        // A and U are one array here, so the factor overwrites its own input.
        ASSERT_FALSE(UDU_DecBandSys({}, false, ld, ld, n, nhb1, 0.0, AU, AU, ierr));
        ASSERT_FALSE(UDU_SbsBandSys({}, ld, n, nhb1, 0.0, AU, BX, BX, ierr));
        // Exact equality: the in-place factor and substitution must give the separate-array result
        // bit for bit.
        for (int i = 0; i < n; ++i) EXPECT_EQ(BX[i], X[i]);
    }
}

// The band is stored with leading dimension 3: the first column is the diagonal, the second the
// first superdiagonal and the third the second superdiagonal.
TEST(BandUDU, HandWorkedFactor) {
    // Diagonal 4, 5, 6; first superdiagonal 2, 1; second 0.
    const Row A{4, 5, 6, 2, 1, 0, 0, 0, 0};
    Row U(9, 0.0);
    int ierr = 0;
    ASSERT_FALSE(UDU_DecBandSys({}, false, 3, 3, 3, 3, 0, A, U, ierr));
    // Worked: d1 = 4; u12 = 2 / 4 = 0.5; d2 = 5 - 0.5^2 x 4 = 4; u23 = 1 / 4 = 0.25; d3 = 6 -
    // 0.25^2 x 4 = 5.75. U keeps D in its diagonal column and the unit-upper terms beside it.
    EXPECT_EQ((Row{U[0], U[1], U[2]}), (Row{4, 4, 5.75}));
    EXPECT_EQ(U[3], 0.5);
    EXPECT_EQ(U[4], 0.25);
    // The second superdiagonal of A is 0, and the factor leaves it 0: nothing fills in within this
    // band.
    EXPECT_EQ(U[6], 0.0);
    Row X(3);
    // For x = (1, 1, 1): 4 + 2 = 6, 2 + 5 + 1 = 8 and 1 + 6 = 7, so the right-hand side (6, 8, 7)
    // must give back ones.
    ASSERT_FALSE(UDU_SbsBandSys({}, 3, 3, 3, 0, U, Row{6, 8, 7}, X, ierr));
    EXPECT_EQ(X, (Row{1, 1, 1}));
    // NHB1 beyond the order: the same as NHB1 = NDOF.
    Row wide{4, 5, 6, 2, 1, 9, 0, 9, 9, 9, 9, 9}, Uw(12);
    // The 9s lie where a 3 x 3 band has no entries: the superdiagonal of row 3, and the third and
    // fourth columns. Since the factor matches the NHB1 = 3 one, they are never read.
    ASSERT_FALSE(UDU_DecBandSys({}, false, 3, 3, 3, 4, 0, wide, Uw, ierr));
    EXPECT_EQ((Row(Uw.begin(), Uw.begin() + 5)), (Row{4, 4, 5.75, 0.5, 0.25}));
    // NHB1 = 1: a diagonal.
    Row D{2, -4}, Ud(2), xd(2);
    ASSERT_FALSE(UDU_DecBandSys({}, false, 2, 2, 2, 1, 0, D, Ud, ierr));
    ASSERT_FALSE(UDU_SbsBandSys({}, 2, 2, 1, 0, Ud, Row{1, 1}, xd, ierr));
    // The solution is 1 / 2 and 1 / -4, so a negative pivot of ordinary size is used as it stands.
    EXPECT_EQ(xd, (Row{0.5, -0.25}));
}

TEST(BandUDU, PivotFloorWarnsAndCompletes) {
    core::UnitCapture out(6);
    // A zero pivot in row 1: stored as 0, the row divided by +eps.
    const Row A{0, 1, 1, 0};
    Row U(4), X(2);
    int ierr = 0;
    // A true return here is a warning, not a refusal: ierr is -1 and the factor is complete.
    EXPECT_TRUE(UDU_DecBandSys(six, false, 2, 2, 2, 2, 0, A, U, ierr));
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(U[0], 0.0);
    EXPECT_EQ(U[2], 1e20);
    // The stored zero pivot makes the substitution warn in its turn.
    EXPECT_TRUE(UDU_SbsBandSys(six, 2, 2, 2, 0, U, Row{1, 1}, X, ierr));
    EXPECT_EQ(ierr, -1);
    // A negative tiny pivot becomes -eps; a pivot equal to eps stays.
    Row N{-1e-30}, Un(1);
    // The units are empty, so this warning shows in the return value but is printed nowhere; the
    // captured text holds only the two calls given unit 6.
    EXPECT_TRUE(UDU_DecBandSys({}, false, 1, 1, 1, 1, 0, N, Un, ierr));
    EXPECT_TRUE(UDU_SbsBandSys({}, 1, 1, 1, 0, Un, Row{1}, X, ierr));
    // 1 / -1e-20: the floored pivot keeps the sign of the tiny one.
    EXPECT_EQ(X[0], -1e20);
    Row E{1e-3};
    // A pivot equal to the floor is not below it, so there is no warning and the call returns
    // false.
    EXPECT_FALSE(UDU_DecBandSys({}, false, 1, 1, 1, 1, 1e-3, E, Un, ierr));
    EXPECT_EQ(out.text(),
              "\n >>> Warning(061104.1705) in Fun.\"UDU_DecBandSys\":\n"
              " Near Singular Matrix: Min Tolerance --> eps=    0.100000E-19 overcame\n"
              "\n >>> Warning(061106.1705) in Fun.\"UDU_SbsBandSys\":\n"
              " Near Singular Matrix: Min Tolerance -> eps=    0.100000E-19 overcame\n");
}

TEST(BandUDU, ArgumentChecks) {
    core::UnitCapture out(6);
    // U and X start at 7, so the refused calls below can be seen to write nothing to them.
    Row A(4, 1.0), U(4, 7.0), X(2, 7.0);
    int ierr = 3;
    EXPECT_TRUE(UDU_DecBandSys(six, false, 2, 2, 3, 2, 0, A, U, ierr));
    // The refusal sets ierr to 0, not to the warning value -1.
    EXPECT_EQ(ierr, 0);
    EXPECT_TRUE(UDU_DecBandSys(six, false, 2, 2, 2, 0, 0, A, U, ierr));
    // MAXDOF2 = 1 is below MAXDOF = 2, the third check of the decomposition.
    EXPECT_TRUE(UDU_DecBandSys(six, false, 2, 1, 1, 1, 0, A, U, ierr));
    // The substitution takes its arguments in this order: units, MAXDOF, NDOF, NHB1, floor, U, B,
    // X, ierr.
    EXPECT_TRUE(UDU_SbsBandSys(six, 2, 3, 2, 0, U, A, X, ierr));
    EXPECT_TRUE(UDU_SbsBandSys(six, 2, 2, 0, 0, U, A, X, ierr));
    EXPECT_EQ(U, Row(4, 7.0));
    EXPECT_EQ(X, Row(2, 7.0));
    EXPECT_EQ(out.text(),
              "\n >>> Error(061104.1701) in Fun.\"UDU_DecBandSys\":\n\n *** NDOF > MAXDOF ***\n\n"
              "     NDOF  =       3\n     MAXDOF=       2\n\n"
              "\n >>> Error(061104.1703) in Fun.\"UDU_DecBandSys\":\n\n *** NHB1 < 1 ***\n\n     NHB1  =       0\n\n"
              "\n >>> Error(061104.1704) in Fun.\"UDU_DecBandSys\":\n\n *** MAXDOF2 < MAXDOF ***\n\n"
              "     MAXDOF2 =       1\n     MAXDOF  =       2\n\n"
              "\n >>> Error(061106.1701) in Fun.\"UDU_SbsBandSys\":\n\n *** NDOF > MAXDOF ***\n\n"
              "     NDOF  =       3\n     MAXDOF=       2\n\n"
              "\n >>> Error(061106.1703) in Fun.\"UDU_SbsBandSys\":\n\n *** NHB1 < 1 ***\n\n     NHB1 =       0\n\n");
    // Arrays shorter than their dimensions are refused, not read past.
    EXPECT_TRUE(UDU_DecBandSys({}, false, 4, 4, 4, 2, 0, A, U, ierr));
    // No unknowns: nothing to do, false.
    EXPECT_FALSE(UDU_DecBandSys({}, false, 2, 2, 0, 2, 0, A, U, ierr));
}

// The refusal lines of the next case give the argument order: units, MAXDOF, MAXBWD, MAXLC, N, NA,
// NL, floor, W, A, B, X, ierr. The routine overwrites both A and B.
TEST(BandSys, AgreesWithNumpyForSeveralLoadCases) {
    // Load case 1 from numpy, load case 2 built as A v for a known v.
    for (const Row& r : testing::python_rows(ZEVIEW_MATH_REF, {"band", "60"})) {
        // The bandwidth is capped at the order, and MAXBWD below is given the same value.
        const int n = static_cast<int>(r[0]), nhb1 = std::min(static_cast<int>(r[1]), n);
        const Row full(r.begin() + 2, r.begin() + 2 + n * n), want(r.begin() + 2 + n * n + n, r.end());
        const int ld = n + 1, lc = 3;
        // B and X hold the load cases side by side in each row: element i of case c sits at i x lc
        // + c. With lc = 3 and two cases, the third slot stays 0.
        Row A = band_of(full.data(), n, nhb1, ld), B(static_cast<std::size_t>(lc) * n, 0.0), X(B.size(), 0.0), W(2);
        for (int i = 0; i < n; ++i) {
            B[i * lc] = r[2 + n * n + i];
            // Case 2 is A v with v_j = j + 1. The matrix is symmetric, so reading full by column
            // or by row gives the same sum.
            for (int j = 0; j < n; ++j) B[i * lc + 1] += full[j * n + i] * (j + 1.0);
        }
        int ierr = 4;
        ASSERT_FALSE(BandSys({}, ld, nhb1, lc, n, nhb1, 2, 0.0, W, A, B, X, ierr)) << "n=" << n;
        EXPECT_EQ(ierr, 0);
        double scale = 1.0;
        for (double v : want) scale = std::max(scale, std::fabs(v));
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(X[i * lc], want[i], 1e-10 * scale) << "n=" << n << " nhb1=" << nhb1;
            // The second case must come back as 1, 2, ..., n, and its tolerance grows with n.
            EXPECT_NEAR(X[i * lc + 1], i + 1.0, 1e-10 * n) << "n=" << n << " nhb1=" << nhb1;
        }
    }
}

TEST(BandSys, NegatedRowsFloorsAndChecks) {
    // diag(4, -9), B = (8, 18): the last pivot is divided as it stands.
    Row A{4, -9}, B{8, 18}, X(2), W(1);
    int ierr = 0;
    EXPECT_FALSE(BandSys({}, 2, 1, 1, 2, 1, 1, 0, W, A, B, X, ierr));
    // A[0] = 2 = sqrt(4) and B[0] = 4 = 8 / 2, so the first row is scaled by the root of its
    // pivot. X = (8 / 4, 18 / -9) = (2, -2).
    EXPECT_EQ(A[0], 2.0);
    EXPECT_EQ(B[0], 4.0);
    EXPECT_EQ(X, (Row{2, -2}));
    // Diagonal -4, 5, superdiagonal 2, B = (-2, 7): row 1 negated.
    A = {-4, 5, 2, 0}, B = {-2, 7};
    EXPECT_FALSE(BandSys({}, 2, 2, 1, 2, 2, 1, 0, W, A, B, X, ierr));
    // Worked by elimination: row 1 negated is (4, -2 | 2). Row 2 minus 0.5 times it is (0, 5 + 1 |
    // 7 - 1), so A[1] = 6, B[1] = 6, x2 = 1 and x1 = (2 + 2) / 4 = 1.
    EXPECT_EQ(A[1], 6.0);
    EXPECT_EQ(B[1], 6.0);
    EXPECT_EQ(X, (Row{1, 1}));
    // N = 1: no factor step.
    Row one{4}, b1{2}, x1(1);
    EXPECT_FALSE(BandSys({}, 1, 1, 1, 1, 1, 1, 0, W, one, b1, x1, ierr));
    // 2 / 4.
    EXPECT_EQ(x1[0], 0.5);
    core::UnitCapture out(6);
    // A tiny pivot: its root replaced by 1e-20.
    A = {1e-50, 1}, B = {1, 1};
    EXPECT_TRUE(BandSys(six, 2, 1, 1, 2, 1, 1, 0, W, A, B, X, ierr));
    // A true return with ierr = -1 is the warning; the solution is still produced.
    EXPECT_EQ(ierr, -1);
    // A zero first pivot: X not written.
    A = {0, 1}, B = {1, 1}, X = {7, 7};
    EXPECT_TRUE(BandSys(six, 2, 1, 1, 2, 1, 1, 0, W, A, B, X, ierr));
    // X keeps its 7s: the zero pivot stops the solve before anything is written.
    EXPECT_EQ(X, (Row{7, 7}));
    // These three calls fail the dimension checks in turn: N above MAXDOF, NA above MAXBWD, and NL
    // above MAXLC.
    EXPECT_TRUE(BandSys(six, 1, 1, 1, 2, 1, 1, 0, W, A, B, X, ierr));
    EXPECT_TRUE(BandSys(six, 2, 1, 1, 2, 2, 1, 0, W, A, B, X, ierr));
    EXPECT_TRUE(BandSys(six, 2, 1, 1, 2, 1, 2, 0, W, A, B, X, ierr));
    EXPECT_EQ(out.text(),
              "\n >>> Warning(060914.1705) in Fun.\"BandSys\":\n"
              " Near Singular Matrix: Min Tolerance --> eps=    0.100000E-19 overcame\n"
              "\n >>> Error(060915.1701) in Fun.\"BandSys\":\n\n *** No solution possible ***\n\n"
              " >>> Main diagonal term == 0 in equation =       1\n\n"
              "\n >>> Error(060914.1701) in Fun.\"BandSys\":\n\n *** N > MAXDOF ***\n\n"
              "     N     =       2\n     MAXDOF=       1\n\n"
              "\n >>> Error(060914.1702) in Fun.\"BandSys\":\n\n *** NA > MAXDOF ***\n\n"
              "     NA    =       2\n     MAXBWD=       1\n\n"
              "\n >>> Error(060914.1703) in Fun.\"BandSys\":\n\n *** NL > MAXDOF ***\n\n"
              "     NL    =       2\n     MAXLC =       1\n\n");
}

TEST(BandProduct, TimesNumpySolutionGivesTheRightHandSide) {
    // numpy's x solves A x = b, so the band product of A with (x, 2x) is (b, 2b).
    for (const Row& r : testing::python_rows(ZEVIEW_MATH_REF, {"band", "40"})) {
        const int n = static_cast<int>(r[0]), nhb1 = static_cast<int>(r[1]);
        const Row full(r.begin() + 2, r.begin() + 2 + n * n), b(r.begin() + 2 + n * n, r.begin() + 2 + n * n + n),
            x(r.begin() + 2 + n * n + n, r.end());
        const Row A = band_of(full.data(), n, nhb1, n);
        // D holds x and 2x as two columns of leading dimension n + 1. R has leading dimension n +
        // 2 and starts at 9, so untouched entries show.
        Row D(2 * n + 2, 0.0), R(2 * n + 4, 9.0);
        for (int i = 0; i < n; ++i) D[i] = x[i], D[n + 1 + i] = 2 * x[i];
        // R's second column starts at n + 2, its leading dimension, which is where the check below
        // reads it.
        ASSERT_FALSE(ProdmatDimR8_aBND_d({}, n, nhb1, n + 1, 2, n + 2, 2, A, D, n, nhb1, 2, R));
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(R[i], b[i], 1e-10 * (1 + std::fabs(b[i]))) << "n=" << n;
            EXPECT_NEAR(R[n + 2 + i], 2 * b[i], 2e-10 * (1 + std::fabs(b[i]))) << "n=" << n;
        }
        EXPECT_EQ(R[n], 9.0);  // rows past N untouched
    }
}

TEST(BandProduct, HandCasesAndChecks) {
    Row R(3, 0.0);
    // The band {2, 2, 2 | -1, -1, 0} is the tridiagonal matrix with 2 on the diagonal and -1
    // beside it. Times (1, 1, 1) it gives (2 - 1, -1 + 2 - 1, -1 + 2) = (1, 0, 1).
    EXPECT_FALSE(ProdmatDimR8_aBND_d({}, 3, 2, 3, 1, 3, 1, Row{2, 2, 2, -1, -1, 0}, Row{1, 1, 1}, 3, 2, 1, R));
    EXPECT_EQ(R, (Row{1, 0, 1}));
    // NHB1 = 1 makes a diagonal, so the product is elementwise: (2, 6, 12).
    EXPECT_FALSE(ProdmatDimR8_aBND_d({}, 3, 1, 3, 1, 3, 1, Row{2, 3, 4}, Row{1, 2, 3}, 3, 1, 1, R));
    EXPECT_EQ(R, (Row{2, 6, 12}));
    core::UnitCapture out(6);
    EXPECT_TRUE(ProdmatDimR8_aBND_d(six, 3, 1, 3, 1, 3, 1, Row{2, 3, 4}, Row{1, 2, 3}, 0, 2, 1, R));
    // N = 12 is above dA = 10, as the second message line reports.
    EXPECT_TRUE(ProdmatDimR8_aBND_d(six, 10, 1, 12, 1, 12, 1, Row(10), Row(12), 12, 1, 1, R));
    EXPECT_EQ(out.text(), "\nError(060916.0901) in Fun.\"ProdmatDimR8_aBND_d\"\n\n *** nB =       2 > dB =       1 ***\n\n\n"
                          "\nError(060916.0901) in Fun.\"ProdmatDimR8_aBND_d\"\n\n *** N =      12 > dA =      10 ***\n\n\n");
    // R keeps the last successful product: neither refused call writes to it.
    EXPECT_EQ(R, (Row{2, 6, 12}));
}

}  // namespace
}  // namespace zeview::math
