// Array, vector and matrix utilities and the dense linear solvers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/vecmat.hpp"
#include "core/ref_table.hpp"

namespace core = zeview::core;
using zeview::test::RefTable;
using zeview::test::to_float;

namespace {

// Any write to a destination overwrites this value, so a check against it shows whether a routine
// touched the array; it is exactly representable in float, so EXPECT_EQ can compare it exactly.
constexpr float kSentinel = -7.25f;

// --- counts below 1 ---------------------------------------------------------------------------
// Each row runs one routine on a destination full of sentinels; `want` is what the
// destination must hold afterwards (untouched, except by MATVEC and MATMLT).
struct CountCase {
    const char* what;
    // Gets a four-element destination and calls one routine on it; the lambdas capture src by
    // reference, so src must outlive the cases array, which it does within the test.
    std::function<void(std::vector<float>&)> run;
    // Either kSentinel (the routine must write nothing) or 0 (the routine clears the destination).
    float want;
};

// A count of zero or below means no work, except where the output is a sum over an empty inner
// dimension: MATVEC(src, 4, 0, ...) gives four rows each summed over zero columns, so all four
// entries become 0, and MATMLT with N2 = 0 likewise fills its 2 x 2 C with zeros.
TEST(VecmatCounts, CountBelowOneLeavesDestinationAlone) {
    const std::vector<float> src{1, 2, 3, 4};
    const CountCase cases[] = {
        {"ZEROA, empty", [](std::vector<float>& d) { core::ZEROA(std::span<float>(d).first(0)); }, kSentinel},
        {"COPYA, empty", [&](std::vector<float>& d) { core::COPYA(std::span<float>(d).first(0), src); }, kSentinel},
        {"ADDSCL, empty", [&](std::vector<float>& d) {
             // Here X is cut to zero elements while Y and the destination keep full length, so the
             // routine's length comes from X.
             core::ADDSCL(std::span<const float>(src).first(0), src, d, 2.0f); }, kSentinel},
        {"IDENTM, N = 0", [](std::vector<float>& d) { core::IDENTM(d, 0); }, kSentinel},
        {"IDENTM, N = -3", [](std::vector<float>& d) { core::IDENTM(d, -3); }, kSentinel},
        {"TRANSM, N1 = 0", [&](std::vector<float>& d) { core::TRANSM(src, 0, 2, d); }, kSentinel},
        {"TRANSM, N2 = -1", [&](std::vector<float>& d) { core::TRANSM(src, 2, -1, d); }, kSentinel},
        {"SCALEM, N2 = 0", [&](std::vector<float>& d) { core::SCALEM(src, 2, 0, 3.0f, d); }, kSentinel},
        {"ADDSCLM, N1 = 0", [&](std::vector<float>& d) { core::ADDSCLM(src, 0, 2, src, d, 1.0f); }, kSentinel},
        {"MATVEC, N = 0", [&](std::vector<float>& d) { core::MATVEC(src, 0, 2, src, d); }, kSentinel},
        {"MATVECA, M = 0", [&](std::vector<float>& d) { core::MATVECA(src, 2, 2, 0, src, d, 1.0f); }, kSentinel},
        {"MATMLT, N1 = 0", [&](std::vector<float>& d) { core::MATMLT(src, 0, 2, src, 2, d); }, kSentinel},
        {"MATMLT, N3 = 0", [&](std::vector<float>& d) { core::MATMLT(src, 2, 2, src, 0, d); }, kSentinel},
        {"GETSUBM, N2 = 0", [&](std::vector<float>& d) { core::GETSUBM(d, 2, 0, src, 2, 1, 1); }, kSentinel},
        {"MATVEC, M = 0 clears Y", [&](std::vector<float>& d) { core::MATVEC(src, 4, 0, src, d); }, 0.0f},
        {"MATMLT, N2 = 0 clears C", [&](std::vector<float>& d) { core::MATMLT(src, 2, 0, src, 2, d); }, 0.0f},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh destination for each case, so writes from one case cannot make a later case pass
        // or fail.
        std::vector<float> d(4, kSentinel);
        c.run(d);
        EXPECT_EQ(d, std::vector<float>(4, c.want));
    }
    // An empty dot product sums nothing and gives 0.
    EXPECT_EQ(core::DOTN(std::span<const float>(src).first(0), src), 0.0f);
}

// --- fill and copy ------------------------------------------------------------------------------
TEST(VecmatFill, CopyGoesFromSecondArgumentIntoFirst) {
    std::vector<float> a{1, 2, 3}, b{7, 8, 9};
    // The destination is the first argument: a takes b's values and b is left as it was.
    core::COPYA(a, b);
    EXPECT_EQ(a, (std::vector<float>{7, 8, 9}));
    EXPECT_EQ(b, (std::vector<float>{7, 8, 9}));
    std::vector<int> ia{1, 2}, ib{5, 6};
    // The integer copy also writes into its first argument, so ib takes ia's values.
    core::COPYA2(ib, ia);
    EXPECT_EQ(ib, (std::vector<int>{1, 2}));
    std::vector<double> da(2), db{0.1, 0.2};
    core::COPYAD(da, db);
    EXPECT_EQ(da, db);
}

TEST(VecmatFill, ZeroSetAndBlank) {
    std::vector<float> a{1, 2, 3};
    core::ZEROA2(a);
    EXPECT_EQ(a, (std::vector<float>{0, 0, 0}));
    std::vector<int> ia{4, 5};
    core::ZEROA(ia);
    EXPECT_EQ(ia, (std::vector<int>{0, 0}));
    std::vector<double> da{1.5, 2.5};
    core::ZEROAD(da);
    EXPECT_EQ(da, (std::vector<double>{0.0, 0.0}));
    float x = 3.0f;
    int i = 4;
    double d = 5.0;
    core::ZERO1B(x);
    core::ZERO1C(i);
    core::ZERO1D(d);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(d, 0.0);
    std::vector<float> v(4, kSentinel);
    // SET3V writes only the first three entries; the fourth keeps the sentinel.
    core::SET3V(v, 1.0f, 2.0f, 3.0f);
    EXPECT_EQ(v, (std::vector<float>{1, 2, 3, kSentinel}));
    std::string t = "abc de";
    // Every character becomes a space and the length of six stays.
    core::BLANKS(t);
    EXPECT_EQ(t, "      ");
}

TEST(VecmatFill, TextCopyCutsOrPadsToTheDestinationLength) {
    const std::vector<std::string> src{"ABCDEF", "XY"};
    std::vector<std::string> shorter{"....", "...."};
    // Each string takes the length of its destination: "ABCDEF" is cut to "ABCD" and "XY" is
    // padded with two spaces to "XY  ".
    core::COPYAS(shorter, src);
    EXPECT_EQ(shorter, (std::vector<std::string>{"ABCD", "XY  "}));
    std::vector<std::string> longer{"12345678", "12345678"};
    core::COPYAS(longer, src);
    EXPECT_EQ(longer, (std::vector<std::string>{"ABCDEF  ", "XY      "}));
}

TEST(VecmatFill, PrecisionConversions) {
    const std::vector<double> d{0.1, -1.0 / 3.0, 1e300};
    std::vector<float> f(3);
    // Each double is rounded to float; 1e300 is beyond the float range, so it becomes infinity.
    core::CPYDTS(f, d);
    EXPECT_EQ(f[0], 0.1f);  // nearest single
    EXPECT_EQ(f[1], -1.0f / 3.0f);
    EXPECT_TRUE(std::isinf(f[2]));
    std::vector<double> back(2);
    // Only the two finite values are widened back; a float converts to double exactly, so back[0]
    // equals the float 0.1, not the double 0.1.
    core::CPYSTD(back, std::span<const float>(f).first(2));
    EXPECT_EQ(back[0], static_cast<double>(0.1f));  // exact
}

TEST(VecmatFill, ShortArraysAreRefused) {
    std::vector<float> a(3), b(2);
    // The source has 2 elements and the destination 3, so the copy throws std::length_error rather
    // than reading past b.
    EXPECT_THROW(core::COPYA(a, b), std::length_error);
    EXPECT_THROW(core::SET3V(b, 1, 2, 3), std::length_error);
    // A 2 x 2 matrix needs 4 elements, but a holds only 3.
    EXPECT_THROW(core::MATVEC(a, 2, 2, a, b), std::length_error);  // A needs 4
    EXPECT_THROW(core::CROSS(a, b, a), std::length_error);
    // A 2 x 1 block from row 2 needs rows 2 and 3, but the leading dimension is 2.
    EXPECT_THROW(core::GETSUBM(b, 2, 1, a, 2, 2, 1), std::length_error);  // rows 2..3 of 2
}

// --- sums and products (hand-worked) ------------------------------------------------------------
TEST(VecmatProducts, ScaledSums) {
    std::vector<float> x{1, 2, 3}, y{10, 20, 30};
    // With A = 0.5: {1 + 5, 2 + 10, 3 + 15} = {6, 12, 18}, written over X itself.
    core::ADDSCL(x, y, x, 0.5f);  // X = X + A Y in place
    EXPECT_EQ(x, (std::vector<float>{6, 12, 18}));
    std::vector<float> z(3);
    // Now {6 - 10, 12 - 20, 18 - 30} = {-4, -8, -12}.
    core::ADDSCL(x, y, z, -1.0f);
    EXPECT_EQ(z, (std::vector<float>{-4, -8, -12}));
    std::vector<float> a{1, 2, 3, 4}, b{4, 3, 2, 1};
    // C = A + 2 B element by element: 1 + 8, 2 + 6, 3 + 4, 4 + 2.
    core::ADDSCLM(a, 2, 2, b, b, 2.0f);  // C may be B
    EXPECT_EQ(b, (std::vector<float>{9, 8, 7, 6}));
    core::SCALEM(a, 2, 2, -2.0f, a);
    EXPECT_EQ(a, (std::vector<float>{-2, -4, -6, -8}));
    // 1*4 + 2*(-5) + 3*6 = 4 - 10 + 18 = 12.
    EXPECT_EQ(core::DOTN(std::vector<float>{1, 2, 3}, std::vector<float>{4, -5, 6}), 12.0f);
}

TEST(VecmatProducts, CrossProducts) {
    struct Case { std::vector<float> a, b, c; };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
        {{2, 0, 0}, {4, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<float> out(3);
        // For (1,2,3) x (4,5,6): (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3); parallel vectors
        // in the last case give zero.
        core::CROSS(c.a, c.b, out);
        EXPECT_EQ(out, c.c);
        std::vector<double> da(c.a.begin(), c.a.end()), db(c.b.begin(), c.b.end()), dc(3);
        core::DCROSS(da, db, dc);
        EXPECT_EQ(dc, std::vector<double>(c.c.begin(), c.c.end()));
    }
    // The cross-product matrix of a: CROSSM(a, I) applied to v is a x v.
    const std::vector<float> a{1, 2, 3}, eye{1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::vector<float> m(9);
    // Each column of the result is a crossed with that column of the second matrix; for e1:
    // (1,2,3) x (1,0,0) = (0, 3, -2).
    core::CROSSM(a, eye, m);
    EXPECT_EQ(m, (std::vector<float>{0, 3, -2, -3, 0, 1, 2, -1, 0}));
}

TEST(VecmatProducts, MatrixProductsByColumns) {
    // A = |1 2 3|   stored by columns
    //     |4 5 6|
    const std::vector<float> a{1, 4, 2, 5, 3, 6};
    std::vector<float> y(2, kSentinel);
    // Y is overwritten, not added to: with x = (1, 0, -1), row 1 gives 1 - 3 = -2 and row 2 gives
    // 4 - 6 = -2.
    core::MATVEC(a, 2, 3, std::vector<float>{1, 0, -1}, y);
    EXPECT_EQ(y, (std::vector<float>{-2, -2}));
    // Arguments are A, leading dimension, rows, columns, x, Y and scale: Y += 2 A (1,1,1), so -2 +
    // 2*6 = 10 and -2 + 2*15 = 28.
    core::MATVECA(a, 2, 2, 3, std::vector<float>{1, 1, 1}, y, 2.0f);  // Y not cleared
    EXPECT_EQ(y, (std::vector<float>{10, 28}));
    // Leading dimension 3: only rows 1..2 of each column are used.
    const std::vector<float> a3{1, 4, 99, 2, 5, 99, 3, 6, 99};
    std::vector<float> y3{0, 0};
    core::MATVECA(a3, 3, 2, 3, std::vector<float>{1, 0, -1}, y3, 1.0f);
    EXPECT_EQ(y3, (std::vector<float>{-2, -2}));

    std::vector<float> at(6);
    // A^T is 3 x 2 by columns; its first column is A's first row (1, 2, 3).
    core::TRANSM(a, 2, 3, at);
    EXPECT_EQ(at, (std::vector<float>{1, 2, 3, 4, 5, 6}));
    // A (2x3) times A^T (3x2) = |14 32|
    //                           |32 77|
    std::vector<float> c(4);
    // Entries are 1+4+9 = 14, 4+10+18 = 32 (twice, as A A^T is symmetric) and 16+25+36 = 77.
    core::MATMLT(a, 2, 3, at, 2, c);
    EXPECT_EQ(c, (std::vector<float>{14, 32, 32, 77}));

    std::vector<float> eye(9, kSentinel);
    // All nine entries are written, zeros included, so no sentinel survives.
    core::IDENTM(eye, 3);
    EXPECT_EQ(eye, (std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST(VecmatProducts, SubMatricesRoundTrip) {
    // 3 x 3 matrix with leading dimension 4 (row 4 is filler): element (i, j) = 10 i + j.
    std::vector<float> a{11, 21, 31, -1, 12, 22, 32, -1, 13, 23, 33, -1};
    std::vector<float> b(4);
    // Arguments are B, rows, columns, A, leading dimension, first row and first column: rows 2..3
    // and columns 2..3 give 22, 32, 23, 33 by columns.
    core::GETSUBM(b, 2, 2, a, 4, 2, 2);
    EXPECT_EQ(b, (std::vector<float>{22, 32, 23, 33}));
    // The 1 x 2 block lands at (3,1) and (3,2), flat indices 2 and 6; the filler row 4 keeps its
    // -1s.
    core::PUTSUBM(std::vector<float>{0, 0}, 1, 2, a, 4, 3, 1);  // row 3, columns 1..2
    EXPECT_EQ(a, (std::vector<float>{11, 21, 0, -1, 12, 22, 0, -1, 13, 23, 33, -1}));
}

// --- linear solvers against numpy (tools/gen_linalg_refs.py) -------------------------------------
double rel_err(const std::vector<double>& want, const std::vector<double>& got) {
    // Gives the largest absolute error over the largest magnitude in want; got must be at least as
    // long as want.
    double scale = 0.0, err = 0.0;
    for (std::size_t k = 0; k < want.size(); ++k) {
        scale = std::max(scale, std::abs(want[k]));
        err = std::max(err, std::abs(want[k] - got[k]));
    }
    // The 1e-30 floor keeps an all-zero reference from dividing by zero.
    return err / std::max(scale, 1e-30);
}

TEST(LinearSolvers, LuAgreesWithNumpyAndReportsSingularMatrices) {
    const RefTable t("linalg_refs.tsv");
    // More than ten rows are required, so a missing or empty table cannot pass with no cases.
    ASSERT_GT(t.size(), 10u);
    for (std::size_t r = 0; r < t.size(); ++r) {
        SCOPED_TRACE(t.text(r, "name"));
        const int n = static_cast<int>(t.num(r, "n")), ndim = static_cast<int>(t.num(r, "ndim"));
        const bool singular = t.num(r, "singular") != 0.0;
        const std::vector<double> a0 = t.nums(r, "A"), b0 = t.nums(r, "b");

        // Single precision.
        std::vector<float> a = to_float(a0), b = to_float(b0);
        std::vector<int> ipvt(n);
        const int status = core::LUFACT(ndim, n, a, ipvt);
        EXPECT_EQ(status != 0, singular);
        for (int j = 0; j < n; ++j) {  // rows beyond n are never touched
            // The table's padding rows below n are expected to still hold 99, which shows LUFACT
            // works only within the n x n block.
            for (int i = n; i < ndim; ++i) EXPECT_EQ(a[j * ndim + i], 99.0f);
        }
        if (singular) {
            const std::vector<float> before = b;
            // After a failed factorization, LUSOLV returns a positive value and must leave b
            // unchanged.
            EXPECT_GT(core::LUSOLV(ndim, n, a, ipvt, b), 0);
            EXPECT_EQ(b, before);
        } else {
            ASSERT_EQ(core::LUSOLV(ndim, n, a, ipvt, b), 0);
            EXPECT_LT(rel_err(t.nums(r, "x"), {b.begin(), b.end()}), 1e-4);
            // IPVT(N) holds the permutation's sign (PivotEdges shows -1 after one exchange), so
            // the determinant is that sign times U's diagonal.
            double det = ipvt[n - 1];
            for (int k = 0; k < n; ++k) det *= a[k * ndim + k];
            EXPECT_NEAR(det, t.num(r, "det"), 1e-4 * std::abs(t.num(r, "det")));
        }

        // Double precision, same data.
        std::vector<double> ad = a0, bd = b0;
        // ipvt is reused from the single-precision pass; LUFACTD overwrites it.
        EXPECT_EQ(core::LUFACTD(ndim, n, ad, ipvt) != 0, singular);
        if (!singular) {
            ASSERT_EQ(core::LUSOLVD(ndim, n, ad, ipvt, bd), 0);
            EXPECT_LT(rel_err(t.nums(r, "x"), bd), 1e-12);
        }
    }
}

TEST(LinearSolvers, GaussEliminationAgreesWithNumpy) {
    const RefTable t("linalg_refs.tsv");
    for (std::size_t r = 0; r < t.size(); ++r) {
        const int n = static_cast<int>(t.num(r, "n")), ndim = static_cast<int>(t.num(r, "ndim"));
        // GAUSS_ELIM takes no leading dimension, so only tables with n == ndim fit its packed
        // layout.
        if (n != ndim) continue;  // packed matrices only
        SCOPED_TRACE(t.text(r, "name"));
        const bool singular = t.num(r, "singular") != 0.0;
        std::vector<float> a = to_float(t.nums(r, "A")), b = to_float(t.nums(r, "b"));
        // A value neither path sets, so the checks show that ierr was written.
        int ierr = -5;
        core::UnitCapture cap(6);
        core::GAUSS_ELIM(a, b, n, ierr);
        if (singular) {
            EXPECT_EQ(ierr, 1);
            EXPECT_EQ(cap.text(), "ERROR in GAUSS_ELIM: singular matrix\n");
        } else {
            EXPECT_EQ(ierr, 0);
            EXPECT_EQ(cap.text(), "");
            EXPECT_LT(rel_err(t.nums(r, "x"), {b.begin(), b.end()}), 1e-4);
        }
    }
}

TEST(LinearSolvers, PivotEdges) {
    // N = 1: IPVT(1) = 1, A untouched, LUSOLV divides.
    std::vector<float> a1{4.0f};
    std::vector<int> p1{-9};
    EXPECT_EQ(core::LUFACT(1, 1, a1, p1), 0);
    // With N = 1 there is no choice of pivot, so the -9 is replaced by 1.
    EXPECT_EQ(p1[0], 1);
    EXPECT_EQ(a1[0], 4.0f);
    std::vector<float> b1{2.0f};
    EXPECT_EQ(core::LUSOLV(1, 1, a1, p1, b1), 0);
    EXPECT_EQ(b1[0], 0.5f);

    // [[0, 1], [1, 0]]: one exchange, IPVT = (2, -1).
    std::vector<float> a{0, 1, 1, 0};
    std::vector<int> p(2);
    // By columns this is [[0, 1], [1, 0]]: column 1's larger entry is in row 2, so IPVT(1) = 2 and
    // one exchange makes IPVT(2) = -1.
    EXPECT_EQ(core::LUFACT(2, 2, a, p), 0);
    EXPECT_EQ(p, (std::vector<int>{2, -1}));

    // Equal magnitudes in the first column: the upper row stays, IPVT(N) keeps its sign.
    std::vector<float> e{2, -2, 1, 3};
    // [[2, 1], [-2, 3]]: |2| equals |-2|, so no exchange happens and IPVT(2) stays +1.
    EXPECT_EQ(core::LUFACT(2, 2, e, p), 0);
    EXPECT_EQ(p, (std::vector<int>{1, 1}));
    // Factors by hand: multiplier -(-2)/2 = 1 stored negated, U22 = 3 + 1 * 1 = 4.
    EXPECT_EQ(e, (std::vector<float>{2, 1, 1, 4}));

    // The zero pivot of [[1, 2], [2, 4]] is found in column 2.
    std::vector<float> s{1, 2, 2, 4};
    // Column 1 pivots on the 2 in row 2; eliminating leaves 2 - 0.5*4 = 0 in column 2, and that
    // column number is returned.
    EXPECT_EQ(core::LUFACT(2, 2, s, p), 2);
}

TEST(LinearSolvers, GaussEliminationStopsAtAZeroFirstColumn) {
    // By columns: the first column is all zero, so no pivot exists from the start.
    std::vector<float> a{0, 0, 1, 2};  // [[0, 1], [0, 2]]
    const std::vector<float> a_before = a;
    std::vector<float> b{1, 1};
    int ierr = 0;
    core::UnitCapture cap(6);
    core::GAUSS_ELIM(a, b, 2, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(cap.text(), "ERROR in GAUSS_ELIM: singular matrix\n");
    EXPECT_EQ(a, a_before);  // returned at once
}

}  // namespace
