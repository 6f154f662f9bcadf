// reshape_test.cpp: copies between shapes, block copies with bounds, text arrays and the
// packers. Expected values by hand (column order: the first index fastest).
#include <gtest/gtest.h>

#include <numeric>

#include "../../core/run_stop.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/numeric/test_util.hpp"

namespace zeview::numeric {
namespace {

using zeview::testing::run_to_stop;
using test::V;

// A is read as a 4-row array stored by columns. The call copies a block of nI = 2 rows and nJ = 3
// columns into X, first index fastest, so X gets A(1,1), A(2,1), A(1,2) and so on: 1, 2, 5, 6, 9,
// 10. X(7) lies past nI*nJ = 6 and keeps its 0.
TEST(Reshape, TwoIndexArrayIntoAVector) {
    V A(12);
    std::iota(A.begin(), A.end(), 1.0);  // dI = 4: column j holds 4j-3 .. 4j
    V X(7, 0.0);
    copy_matrixIJ_into_vector_R(4, 2, 3, 6, A, X);
    EXPECT_EQ(X, (V{1, 2, 5, 6, 9, 10, 0}));
    // nX = 5 is one short of the 6 values in the block. run_to_stop catches the halt, so both the
    // exit code and the exact report text can be checked.
    const auto few = run_to_stop([&] { copy_matrixIJ_into_vector_R(4, 2, 3, 5, A, X); });
    EXPECT_EQ(few.code, 1);
    EXPECT_EQ(few.out, "\n *** Error(100909.1102) in Sub.copy_matrixIJ_into_vector_R ***\n\n\n nI*nJ > nX\n\n"
                       " nI*nJ =           6\n\n nI =           2\n nJ =           3\n\n nX =           5\n");
    // A leading dimension of 1 is smaller than the 2 rows asked for. That breaks the nI > dI rule,
    // and its line must appear in the report.
    const auto rows = run_to_stop([&] { copy_matrixIJ_into_vector_R(1, 2, 3, 6, A, X); });
    EXPECT_NE(rows.out.find("\n nI > dI\n"), std::string::npos);
}

// The first three arguments are the array's dimensions 3 x 2 x 2, so each step of the last index
// moves 12 elements. The block is 2 x 1 x 1 x 3, which takes 6 values from X. X(3) therefore lands
// at l = 2, which is A[12].
TEST(Reshape, VectorIntoAFourIndexArrayAndBack) {
    V X{1, 2, 3, 4, 5, 6, 7};
    V A(3 * 2 * 2 * 3, 0.0);  // dI = 3, dJ = 2, dK = 2; block 2 x 1 x 1 x 3
    copy_vector_into_matrixIJKM_R(3, 2, 2, 2, 1, 1, 3, 7, X, A);
    EXPECT_EQ(A[0], 1.0);
    EXPECT_EQ(A[1], 2.0);
    EXPECT_EQ(A[12], 3.0);  // l = 2 starts at 3 * 2 * 2
    EXPECT_EQ(A[13], 4.0);
    V Y(7, -1.0);
    // The reverse copy reads the same 6 block positions back. This shows the two routines use one
    // layout, and that neither touches element 7.
    copy_matrixIJKM_into_vector_R(3, 2, 2, 2, 1, 1, 3, 7, std::span<const double>(A), Y);
    EXPECT_EQ(Y, (V{1, 2, 3, 4, 5, 6, -1}));  // X(7) is beyond the block: untouched
    // dI = 1 and nX = 5 break two rules at once, and the report lists both lines. The comparison
    // stops at the numeric part, which starts at " nI*nJ*nK*nL =".
    const auto stop = run_to_stop([&] { copy_vector_into_matrixIJKM_R(1, 2, 2, 2, 1, 1, 3, 5, X, A); });
    EXPECT_EQ(stop.code, 1);
    EXPECT_EQ(stop.out.substr(0, stop.out.find(" nI*nJ*nK*nL =")),
              "\n *** Error(091214.1101) in copy_vector_into_matrixIJKM_R ***\n\n\n nI*nJ*nK*nL > nX\n nI > dI\n\n");
}

// A(i, j) sits at (i - 0) + 4 * (j - 1), so A(i, j) = 10 + i + 4(j - 1); for example A(1, 1) = 11.
// The block i = 1..2, j = 1..2 goes to B starting at p = 4, q = 4. B is 5 x 5 with base 1, so B(p,
// q) is B[(p - 1) + 5 * (q - 1)].
TEST(Reshape, BlockCopyWithBounds) {
    V A(8);  // A(0:3, 1:2)
    std::iota(A.begin(), A.end(), 10.0);
    V B(25, 0.0);  // B(1:5, 1:5)
    const std::vector<int> units{6};
    // A false return means every bound held and the copy was done.
    EXPECT_FALSE(CopyMatrixIJ_R(1, units, 0, 3, 1, 2, 1, 2, 1, 2, A, 1, 5, 1, 5, 4, 4, B));
    EXPECT_EQ(B[3 + 3 * 5], 11.0);  // B(4, 4) = A(1, 1)
    EXPECT_EQ(B[4 + 4 * 5], 16.0);  // B(5, 5) = A(2, 2)
    const V before = B;
    core::UnitCapture out(6);
    // With p = 5, a block 2 rows high would end at row 6, past BIe = 5. The call returns true and
    // reports to unit 6, and B stays equal to its earlier copy, so the bounds are checked before
    // anything is written.
    EXPECT_TRUE(CopyMatrixIJ_R(1, units, 0, 3, 1, 2, 1, 2, 1, 2, A, 1, 5, 1, 5, 5, 4, B));
    EXPECT_EQ(out.text(), "\n Error(070609.1321 in Fun.CopyMatrixIJ_R:\n\n\n *** pe > BIe ***\n\n"
                          "     pe =       6\n     BIe=       5\n\n\n");
    EXPECT_EQ(B, before);
    out.clear();
    // Both ie = 4 > AIe = 3 and p = 0 < BI1 = 1 are broken, yet only the ie report is written and
    // the p1 line is absent.
    EXPECT_TRUE(CopyMatrixIJ_R(1, units, 0, 3, 1, 2, 1, 4, 1, 2, A, 1, 5, 1, 5, 0, 1, B));  // checks 1 and 6 fail
    EXPECT_NE(out.text().find(" *** ie > AIe ***"), std::string::npos);
    EXPECT_EQ(out.text().find("p1 < BI1"), std::string::npos);
    out.clear();
    // With 0 as the first argument, the same failing call still returns true but writes nothing to
    // unit 6.
    EXPECT_TRUE(CopyMatrixIJ_R(0, units, 0, 3, 1, 2, 1, 4, 1, 2, A, 1, 5, 1, 5, 1, 1, B));
    EXPECT_EQ(out.text(), "");
}

// M holds the matrix by columns. Mode 1 hands out its columns as a, b and c (a = 1, 4, 7). Mode 2
// hands out its rows (a = 1, 2, 3).
TEST(Reshape, MatrixIntoThreeVectorsTextsAndPackers) {
    const V M{1, 4, 7, 2, 5, 8, 3, 6, 9};  // by columns: rows (1,2,3), (4,5,6), (7,8,9)
    V a(3), b(3), c(3);
    copy_matrix3x3_into_3vectors(1, M, a, b, c);
    EXPECT_EQ(a, (V{1, 4, 7}));
    EXPECT_EQ(c, (V{3, 6, 9}));
    copy_matrix3x3_into_3vectors(2, M, a, b, c);
    EXPECT_EQ(a, (V{1, 2, 3}));
    EXPECT_EQ(b, (V{4, 5, 6}));
    const std::vector<float> M4{1, 4, 7, 2, 5, 8, 3, 6, 9};
    std::vector<float> a4(3), b4(3), c4(3);
    copy_matrix3x3_into_3vectors_R4(1, M4, a4, b4, c4);
    EXPECT_EQ(b4, (std::vector<float>{2, 5, 8}));
    copy_matrix3x3_into_3vectors_R4(2, M4, a4, b4, c4);
    EXPECT_EQ(c4, (std::vector<float>{7, 8, 9}));
    // Any mode other than 1 or 2 halts. Only the first line of the report is compared.
    const auto stop = run_to_stop([&] { copy_matrix3x3_into_3vectors(3, M, a, b, c); });
    EXPECT_EQ(stop.code, 1);
    EXPECT_EQ(stop.out.substr(0, stop.out.find('\n')), " ERROR in \"copy_matrix3x3_into_3vectors\"");
    const std::vector<std::string> t{"ab", "cd", "ef"};
    std::vector<std::string> u(3, "  ");
    // The three texts come out in reverse order.
    CopyMatrixInvC(t, u, 3);
    EXPECT_EQ(u, (std::vector<std::string>{"ef", "cd", "ab"}));
    std::vector<std::string> longer(3, "   ");
    // The destination texts have 3 characters and the source texts have 2, so the copy halts
    // instead of padding or cutting.
    const auto lengths = run_to_stop([&] { CopyMatrixC(t, longer, 3); });
    EXPECT_EQ(lengths.code, 1);
    EXPECT_NE(lengths.out.find(" *** Non comparable string lengths"), std::string::npos);
    V v(10);
    Vec3R8(1, 2, 3, v);
    double x = 0, y = 0, z = 0;
    // The weights 1, 10 and 100 make the sum 321 only if x, y and z each got their own value back,
    // in order.
    Vec3ToR8(v, x, y, z);
    EXPECT_EQ(x + 10 * y + 100 * z, 321.0);
    Vec10R8(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, v);
    double s[10];
    Vec10ToR8(v, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9]);
    EXPECT_EQ(s[9], 10.0);
    EXPECT_EQ(s[0], 1.0);
    Vec4R8(4, 3, 2, 1, v);
    EXPECT_EQ(v[3], 1.0);
    V P(6);
    // Two points given as separate x, y and z vectors are interleaved point by point: x1, y1, z1,
    // x2, y2, z2.
    PackXYZ(2, V{1, 2}, V{3, 4}, V{5, 6}, P);
    EXPECT_EQ(P, (V{1, 3, 5, 2, 4, 6}));
    Copy3R8(7, 8, 9, x, y, z);
    EXPECT_EQ(z, 9.0);
}

}  // namespace
}  // namespace zeview::numeric
