// small_systems_test.cpp: the closed-form solvers of two and three unknowns on systems built
// from known solutions, their refusals and their messages line by line.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>

#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "lib/math/math.hpp"
#include "lib/math/test_util.hpp"

namespace zeview::math {
namespace {

using test::six;

// An identity system has to come back with x exactly equal to b. A system whose determinant is
// zero ends the run instead of returning, and run_to_stop catches that end together with its exit
// code and its printed text.
TEST(Sis3x3, SolvesOrEndsTheRun) {
    // Column-major storage, as in every matrix here: element (r, c) sits at index c * 3 + r. With
    // determinant 1, EXPECT_EQ can demand that x and b are bitwise equal.
    const std::array<double, 9> I{1, 0, 0, 0, 1, 0, 0, 0, 1};
    const std::array<double, 3> b{3, -2, 5};
    std::array<double, 3> x{};
    Sis3x3(I, b, x);
    EXPECT_EQ(x, b);
    // Rows 1 and 2 equal (by columns): det 0.
    const std::array<double, 9> S{1, 1, 0, 2, 2, 1, 3, 3, 4};
    // On a singular matrix the call never comes back normally, so x is not checked afterwards.
    // Only the stop code and the message are checked.
    const auto s = testing::run_to_stop([&] { Sis3x3(S, b, x); });
    EXPECT_EQ(s.code, 1);
    EXPECT_NE(s.out.find("\n Error(030610:0300) in Subroutine \"Sis3x3\"\n Determinant too small:   0.0000000000000000"),
              std::string::npos);
}

// The return is false on success and true on refusal. A solution of (1, 1) checks out: 2*1 + 1*1 =
// 3 and 1*1 + 3*1 = 4.
TEST(Sis2x2Fun, StrictFloorAndMessage) {
    const std::array<double, 4> A{2, 1, 1, 3};  // [[2, 1], [1, 3]] by columns, det 5
    const std::array<double, 2> b{3, 4};
    std::array<double, 2> x{};
    // A floor of 0 lets the determinant 5 through, so the system is solved.
    EXPECT_FALSE(Sis2x2Fun(six, 0, A, b, x));
    EXPECT_DOUBLE_EQ(x[0], 1.0);
    EXPECT_DOUBLE_EQ(x[1], 1.0);
    // From here on, whatever is written to unit 6 inside this scope collects in out. The message
    // of the next refusal is compared against it.
    core::UnitCapture out(6);
    // The floor is strict: a determinant equal to it is refused as well. On refusal, x is zeroed
    // rather than left as it was.
    EXPECT_TRUE(Sis2x2Fun(six, 5.0, A, b, x));  // det equal to the floor fails
    EXPECT_EQ(x[0], 0.0);
    EXPECT_EQ(x[1], 0.0);
    EXPECT_EQ(out.text(), "\n Error(040405:1730) in Subroutine \"Sis2x2Fun\"\n Determinant too small:   5.0000000000000000     \n\n");
    const std::array<float, 4> Af{1e-6f, 0, 0, 1e-5f};  // det 1e-11, below the single floor 1e-10
    const std::array<float, 2> bf{1, 1};
    std::array<float, 2> xf{};
    // The empty unit list is passed where `six` was passed before. Afterwards only the earlier
    // message is looked for in out.
    EXPECT_TRUE(Sis2x2FunR4({}, 0, Af, bf, xf));
    // The same diagonal matrix in double precision passes with a floor of 0, since 1e-11 > 0. The
    // single-precision floor belongs to the R4 entry point alone.
    const std::array<double, 4> Ad{1e-6, 0, 0, 1e-5};
    EXPECT_FALSE(Sis2x2Fun({}, 0, Ad, std::array<double, 2>{1, 1}, x));
    EXPECT_NE(out.text().find("Error(040405:1730)"), std::string::npos);
}

// Each line is given as an x pair and then a y pair. The first call crosses (0,0)-(1,1) with
// (0,1)-(1,0) and meets at (0.5, 0.5). The second crosses y = 0 with x = 5.
TEST(TwoLineInt2D, MeetingPointAndParallels) {
    double xi = 9, yi = 9;
    EXPECT_FALSE(TwoLineInt2D(std::array<double, 2>{0, 1}, std::array<double, 2>{0, 1}, std::array<double, 2>{0, 1},
                              std::array<double, 2>{1, 0}, 1e-9, xi, yi));
    EXPECT_DOUBLE_EQ(xi, 0.5);
    EXPECT_DOUBLE_EQ(yi, 0.5);
    // Outside both pairs of points: the lines are infinite.
    EXPECT_FALSE(TwoLineInt2D(std::array<double, 2>{0, 1}, std::array<double, 2>{0, 0}, std::array<double, 2>{5, 5},
                              std::array<double, 2>{1, 2}, 1e-9, xi, yi));
    EXPECT_DOUBLE_EQ(xi, 5.0);
    EXPECT_DOUBLE_EQ(yi, 0.0);
    // Both outputs are reset to 9, so a refusal that leaves them untouched can be seen. The two
    // lines y = x and y = x + 1 are parallel.
    xi = yi = 9;
    EXPECT_TRUE(TwoLineInt2D(std::array<double, 2>{0, 1}, std::array<double, 2>{0, 1}, std::array<double, 2>{0, 1},
                             std::array<double, 2>{1, 2}, 1e-9, xi, yi));
    EXPECT_EQ(xi, 9.0);
    EXPECT_EQ(yi, 9.0);
}

// The fixed seed 51 makes the 200 cases the same on every run. Each system is built from a known
// solution (sx, sy, sz).
TEST(Sis3x3_111_111_222, FindsKnownSolutionsOfRandomSystems) {
    std::mt19937 gen(51);
    std::uniform_real_distribution<double> U(-2.0, 2.0), P(0.5, 2.0);
    for (int n = 0; n < 200; ++n) {
        const double sx = U(gen), sy = U(gen), sz = U(gen);
        std::array<double, 9> A{};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) A[c * 3 + r] = U(gen);
        // With every square weighted positively, the third equation is an ellipsoid through the
        // known point. The line cut out by the linear rows therefore meets it, so real roots
        // exist.
        for (int c = 0; c < 3; ++c) A[c * 3 + 2] = P(gen);  // positive squares
        const std::array<double, 3> B{A[0] * sx + A[3] * sy + A[6] * sz, A[1] * sx + A[4] * sy + A[7] * sz,
                                      A[2] * sx * sx + A[5] * sy * sy + A[8] * sz * sz};
        std::array<double, 2> X{}, Y{}, Z{};
        // ierr starts at -1, so the later check for 0 shows that the call set it.
        int ierr = -1;
        ASSERT_FALSE(Sis3x3_111_111_222({}, 1e-9, A, B, X, Y, Z, ierr)) << "case " << n;
        EXPECT_EQ(ierr, 0);
        // best keeps the summed absolute error of whichever of the two returned roots lies nearer
        // the known solution.
        double best = 1e300;
        for (int k = 0; k < 2; ++k) {
            best = std::min(best, std::fabs(X[k] - sx) + std::fabs(Y[k] - sy) + std::fabs(Z[k] - sz));
            // Both solutions meet all three equations.
            EXPECT_NEAR(A[0] * X[k] + A[3] * Y[k] + A[6] * Z[k], B[0], 1e-8);
            EXPECT_NEAR(A[1] * X[k] + A[4] * Y[k] + A[7] * Z[k], B[1], 1e-8);
            // The quadratic residual gets the looser 1e-7 because it squares values of up to about
            // 2.
            EXPECT_NEAR(A[2] * X[k] * X[k] + A[5] * Y[k] * Y[k] + A[8] * Z[k] * Z[k], B[2], 1e-7);
        }
        EXPECT_LT(best, 1e-7) << "case " << n;
    }
}

TEST(Sis3x3_111_111_222, WorkedCasesAndFailures) {
    // x = 0, y = 0, x^2 + y^2 + z^2 = 4.
    const std::array<double, 9> A{1, 0, 1, 0, 1, 1, 0, 0, 1};
    std::array<double, 2> X{}, Y{}, Z{};
    int ierr = -1;
    // The plus root comes first: Z[0] = 2 and Z[1] = -2.
    EXPECT_FALSE(Sis3x3_111_111_222(six, 0, A, std::array<double, 3>{0, 0, 4}, X, Y, Z, ierr));
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(Z[0], 2.0);
    EXPECT_EQ(Z[1], -2.0);
    EXPECT_EQ(X[0], 0.0);
    EXPECT_EQ(Y[1], 0.0);
    // The largest minor N(2): x = 1, z = 2, x^2 + y^2 + z^2 = 14 gives y = 3 and -3.
    const std::array<double, 9> A2{1, 0, 1, 0, 0, 1, 0, 1, 1};
    EXPECT_FALSE(Sis3x3_111_111_222(six, 1e-12, A2, std::array<double, 3>{1, 2, 14}, X, Y, Z, ierr));
    EXPECT_DOUBLE_EQ(X[0], 1.0);
    EXPECT_DOUBLE_EQ(Z[0], 2.0);
    // Only |y| is fixed, which leaves the order of the two signs open.
    EXPECT_DOUBLE_EQ(std::fabs(Y[0]), 3.0);
    EXPECT_DOUBLE_EQ(Y[0], -Y[1]);
    {
        core::UnitCapture out(6);
        // Here z^2 = -4, which gives the printed -16 = 0^2 - 4 * 1 * 4. The refusal sets ierr to
        // 8003.
        EXPECT_TRUE(Sis3x3_111_111_222(six, 0, A, std::array<double, 3>{0, 0, -4}, X, Y, Z, ierr));
        EXPECT_EQ(ierr, 8003);
        EXPECT_EQ(out.text(),
                  "\n\nERROR(090919.0003):     1, in Fun.Sis3x3_111_111_222\n\n"
                  " *** b^2 -4 a c < 0.0 ==> Imaginary solutions*** \n\n     b^2 -4 a c =   -0.160000E+02\n\n"
                  "     z(1,2) = [-b +|-(b^2 -4 a c)^.5]  /  (2 a)\n\n     tol =    0.100000E-19\n\n\n");
    }
    {
        // Proportional linear rows; s = 4.5, tol = 1e-20 s^2.
        const std::array<double, 9> Ad{1, 2, 1, 1, 2, 1, 1, 2, 1};
        core::UnitCapture out(6);
        EXPECT_TRUE(Sis3x3_111_111_222(six, 0, Ad, std::array<double, 3>{1, 2, 3}, X, Y, Z, ierr));
        EXPECT_EQ(ierr, 8000);
        EXPECT_NE(out.text().find("PROGRAM ERROR(090919.0000):     1, in Fun.Sis3x3_111_111_222\n\n"
                                  " *** Max |Delta| =    0.000000E+00\n\n     First 2 linear equations are linearly"
                                  " dependent\n\n\n     tol =    0.202500E-18\n\n\n"),
                  std::string::npos);
        // No squares: a = 0.
        const std::array<double, 9> An{1, 0, 0, 0, 1, 0, 0, 0, 0};
        // The third row is all zero, which makes a = 0 and ierr 8002. The same out keeps
        // collecting, so find is used rather than an exact match.
        EXPECT_TRUE(Sis3x3_111_111_222(six, 0, An, std::array<double, 3>{1, 2, 3}, X, Y, Z, ierr));
        EXPECT_EQ(ierr, 8002);
        EXPECT_NE(out.text().find(" *** |a| ~ 0.0 \n\n      a =    0.000000E+00\n"), std::string::npos);
    }
    {
        // The single-precision front end adds its own lines and leaves X, Y, Z alone.
        std::array<float, 2> Xf{7, 7}, Yf{7, 7}, Zf{7, 7};
        const std::array<float, 9> Af{1, 0, 1, 0, 1, 1, 0, 0, 1};
        core::UnitCapture out(6);
        // The R4 call writes a heading of its own (0101) ahead of the line naming the inner
        // routine. It leaves the preset 7s in place.
        EXPECT_TRUE(Sis3x3_111_111_222_R4(six, 0, Af, std::array<float, 3>{0, 0, -4}, Xf, Yf, Zf, ierr));
        EXPECT_EQ(ierr, 8003);
        EXPECT_EQ(Zf[0], 7.0f);
        const std::string t = out.text();
        EXPECT_NE(t.find("\n\nERROR(090919.0101):     1, in Fun.Sis3x3_111_111_222\n\n\n\n"
                         " *** Error in Fun.Sis3x3_111_111_222_R4() from Fun.Sis3x3_111_111_222() ***\n\n\n"),
                  std::string::npos);
        EXPECT_FALSE(Sis3x3_111_111_222_R4(six, 0, Af, std::array<float, 3>{0, 0, 4}, Xf, Yf, Zf, ierr));
        EXPECT_EQ(Zf[0], 2.0f);
        EXPECT_EQ(Zf[1], -2.0f);
    }
}

}  // namespace
}  // namespace zeview::math
