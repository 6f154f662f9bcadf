// newmark_test.cpp: the Newmark preparation and step with band matrices: steps against numpy on
// dense copies for each damping model (math_ref.py "newmark"), the constants for a step, the
// effective stiffness of each damping model, energy kept over many steps of an
// undamped system (the trapezoidal rule's energy for alfa 1/4; for the drivers' alfa the
// same energy plus its (alfa - 1/4) dt^2 acceleration term, which the method keeps exactly
// when delta is 1/2), the static path, and the refusals line by line.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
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

// A symmetric band matrix (ld rows, nB diagonals) times x.
Row band_times(const Row& A, int ld, int nB, int n, const Row& x) {
    // Diagonal k of the band starts at offset k*ld, so A[k*ld+i] is the entry (i, i+k). Its mirror
    // (i+k, i) is added only for k > 0, so the main diagonal counts once. For n = 2 and nB = 2
    // this gives y0 = A00 x0 + A01 x1 and y1 = A11 x1 + A01 x0.
    Row y(n, 0.0);
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < nB && i + k < n; ++k) {
            const double a = A[k * ld + i];
            y[i] += a * x[i + k];
            if (k > 0) y[i + k] += a * x[i];
        }
    return y;
}

// The sum runs over a's length, so b must hold at least as many entries.
double dot(const Row& a, const Row& b) {
    double s = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
    return s;
}

// An undamped chain: K with three diagonals (dominant, so positive definite), M diagonal.
struct Chain {
    // With ld = 14 and n = 12, each stored diagonal has two spare rows past the order.
    int n = 12, ld = 14;
    // The damping matrix C has a single zero entry; every call below passes NCB1 = 0, so it is
    // never read as a band.
    Row K, M, C{0.0};
    Chain() {
        std::mt19937 gen(2209);
        std::uniform_real_distribution<double> U(0.5, 2.0);
        // The spare rows keep -99. A routine that read past the order would pull these values into
        // its results and fail the checks.
        K.assign(ld * 3, -99.0);
        M.assign(ld, -99.0);
        for (int i = 0; i < n; ++i) {
            // The first off-diagonal is negative, in (-2, -0.5), and the second is positive, in
            // (0.15, 0.6). M's diagonal lies in (0.5, 2).
            K[ld + i] = -U(gen);
            K[2 * ld + i] = 0.3 * U(gen);
            M[i] = U(gen);
        }
        // Each diagonal entry is 1 plus the absolute values of its row's off-diagonals. Entries
        // right of the diagonal come from K[k*ld+i] = (i, i+k), and entries left of it from
        // K[k*ld+i-k] = (i-k, i). The matrix is therefore strictly diagonally dominant with a
        // positive diagonal, hence positive definite.
        for (int i = 0; i < n; ++i) {
            double s = 1.0;
            for (int k = 1; k < 3; ++k) {
                if (i + k < n) s += std::fabs(K[k * ld + i]);
                if (i - k >= 0) s += std::fabs(K[k * ld + i - k]);
            }
            K[i] = s;
        }
    }
    // Kinetic energy 0.5 v'Mv plus strain energy 0.5 x'Kx, plus `extra` times 0.5 a'Ma. Passing
    // extra = 0 gives the plain energy.
    double energy(const Row& x, const Row& v, const Row& a, double extra) const {
        const Row Kx = band_times(K, ld, 3, n, x), Mv = band_times(M, ld, 1, n, v), Ma = band_times(M, ld, 1, n, a);
        return 0.5 * dot(v, Mv) + 0.5 * dot(x, Kx) + 0.5 * extra * dot(a, Ma);
    }
};

using test::band_of;

TEST(Newmark, StepsAgreeWithNumpyForEachDampingModel) {
    // Each row holds n, nk, nm, nc, dt, kC and mC. Three dense n by n matrices K, M and C follow,
    // then F, d0, v0 and a0, then the expected d1, v1 and a1.
    const auto rows = testing::python_rows(ZEVIEW_MATH_REF, {"newmark", "50"});
    ASSERT_EQ(rows.size(), 50u);
    for (const Row& r : rows) {
        const int n = static_cast<int>(r[0]), nk = static_cast<int>(r[1]), nm = static_cast<int>(r[2]),
                  nc = static_cast<int>(r[3]);
        const double dt = r[4], kC = r[5], mC = r[6];
        const double* p = r.data() + 7;
        // A leading dimension of n + 1 leaves one spare row per diagonal.
        const int ld = n + 1;
        const Row K = band_of(p, n, nk, ld), M = band_of(p + n * n, n, nm, ld), C = band_of(p + 2 * n * n, n, nc, ld);
        p += 3 * n * n;
        const Row F(p, p + n), d0(p + n, p + 2 * n), v0(p + 2 * n, p + 3 * n), a0(p + 3 * n, p + 4 * n);
        const double* want = p + 4 * n;
        // K2 has room for three diagonals of ld rows each.
        Row K2(static_cast<std::size_t>(ld) * 3), R(n), W1(n), W2(n), d1(n), v1(n), a1(n);
        std::array<double, 10> nc10{};
        int nk2 = 0, ierr = 0, errs = 0;
        std::string cls = " ";
        // Integrator 2 selects the Newmark step; 1 is refused and 0 takes the static path, as
        // tested below. The decomposition writes nk2, the factored K2 and the ten constants, and
        // the step reads all three.
        ASSERT_FALSE(SLV_UDU_DecBandSys({}, errs, false, ld, ld, ld, ld, 3, n, nm, nc, nk, 2, 0.0, dt, K, M, C, kC, mC,
                                        nk2, K2, ierr, cls, nc10));
        ASSERT_FALSE(SLV_UDU_SbsBandSys({}, errs, ld, ld, ld, ld, n, nm, nc, nk, nk2, 2, 0.0, dt, nc10, K, M, C, kC, mC,
                                        K2, F, R, W1, W2, d0, v0, a0, d1, v1, a1, ierr, cls));
        // The tolerance is relative to the largest expected value of the row, and never smaller
        // than 1e-10.
        double scale = 1.0;
        for (int i = 0; i < 3 * n; ++i) scale = std::max(scale, std::fabs(want[i]));
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(d1[i], want[i], 1e-10 * scale) << "n=" << n << " kC=" << kC << " mC=" << mC;
            EXPECT_NEAR(v1[i], want[n + i], 1e-10 * scale);
            EXPECT_NEAR(a1[i], want[2 * n + i], 1e-10 * scale);
        }
    }
}

TEST(Newmark, ConstantsForAStepInTheirOrder) {
    Chain c;
    Row K2(c.ld * 3);
    std::array<double, 10> nc{};
    // ierr starts at 5, so the check that it ends at 0 shows a successful call writes it.
    int nk2 = 0, ierr = 5, errs = 0;
    std::string cls = " ";
    ASSERT_FALSE(SLV_UDU_DecBandSys({}, errs, false, c.ld, c.ld, c.ld, c.ld, 3, c.n, 1, 0, 3, 2, 0.0, 0.1, c.K, c.M, c.C,
                                    0.0, 0.0, nk2, K2, ierr, cls, nc));
    // With one mass diagonal, no damping matrix and three stiffness diagonals, the factor takes
    // the stiffness's three.
    EXPECT_EQ(nk2, 3);
    EXPECT_EQ(ierr, 0);
    // The order is alfa, delta, then c0 to c7, with alfa = 0.505, delta = 0.5 and dt = 0.1. For
    // example, c0 = 1/(alfa dt^2) = 1/0.00505 = 198.0198, c3 = 1/(2 alfa) - 1 = -0.0099 and c7 =
    // delta dt = 0.05.
    const std::array<double, 10> want{0.505, 0.5, 198.01980198019797, 9.900990099009901, 19.801980198019802,
                                      -0.00990099009900991, -0.00990099009900991, -0.0504950495049505, 0.05, 0.05};
    for (int k = 0; k < 10; ++k) EXPECT_NEAR(nc[k], want[k], 1e-15 * std::fabs(want[k])) << k;
}

TEST(Newmark, DriversKeepTheEnergyOfAnUndampedChain) {
    Chain c;
    const double dt = 0.37;
    Row K2(c.ld * 3);
    std::array<double, 10> nc{};
    int nk2 = 0, ierr = 0, errs = 0;
    std::string cls = " ";
    ASSERT_FALSE(SLV_UDU_DecBandSys({}, errs, false, c.ld, c.ld, c.ld, c.ld, 3, c.n, 1, 0, 3, 2, 0.0, dt, c.K, c.M, c.C,
                                    0.0, 0.0, nk2, K2, ierr, cls, nc));
    std::mt19937 gen(7);
    std::normal_distribution<double> N01;
    Row x(c.n), v(c.n), a(c.n), x1(c.n), v1(c.n), a1(c.n), F(c.n, 0.0), R(c.n), W1(c.n), W2(c.n);
    // Random start with zero force, so the motion is free vibration.
    for (int i = 0; i < c.n; ++i) x[i] = N01(gen), v[i] = N01(gen);
    const Row Kx = band_times(c.K, c.ld, 3, c.n, x);
    // M is diagonal, so the acceleration from M a = -K x is a division row by row.
    for (int i = 0; i < c.n; ++i) a[i] = -Kx[i] / c.M[i];  // consistent start: M a = -K x
    // (0.505 - 0.25) * 0.37^2 = 0.0349, the weight of the acceleration term in the kept energy.
    const double extra = (0.505 - 0.25) * dt * dt;
    const double E0 = c.energy(x, v, a, extra);
    double worst = 0.0, drift = 0.0;
    for (int step = 0; step < 400; ++step) {
        ASSERT_FALSE(SLV_UDU_SbsBandSys({}, errs, c.ld, c.ld, c.ld, c.ld, c.n, 1, 0, 3, nk2, 2, 0.0, dt, nc, c.K, c.M,
                                        c.C, 0.0, 0.0, K2, F, R, W1, W2, x, v, a, x1, v1, a1, ierr, cls));
        // Each step starts from the previous step's result.
        x = x1, v = v1, a = a1;
        worst = std::max(worst, std::fabs(c.energy(x, v, a, extra) - E0) / E0);
        drift = std::max(drift, std::fabs(c.energy(x, v, a, 0.0) - E0) / E0);
    }
    // The relative change of the modified energy stays below 1e-12 over all 400 steps, while the
    // plain energy moves by more than 1e-6.
    EXPECT_LT(worst, 1e-12);
    EXPECT_GT(drift, 1e-6);  // the plain energy alone is not what this alfa keeps
    EXPECT_EQ(errs, 0);
}

TEST(Newmark, TrapezoidalRuleKeepsThePlainEnergy) {
    Chain c;
    const double dt = 0.5, alfa = 0.25, delta = 0.5;
    // The same formulas the decomposition stores in its constants, here for alfa 1/4 and delta
    // 1/2. For dt = 0.5 this gives c0 = 16 and c1 = c2 = 4.
    const double c0 = 1 / (alfa * dt * dt), c1 = delta / (alfa * dt), c2 = 1 / (alfa * dt), c3 = 1 / (2 * alfa) - 1,
                 c4 = delta / alfa - 1, c5 = dt / 2 * (delta / alfa - 2), c6 = dt * (1 - delta), c7 = delta * dt;
    Row K2(c.ld * 3);
    for (int i = 0; i < c.n; ++i) {
        // M is diagonal, so only the main diagonal gets c0 M; the other two are K's.
        K2[i] = c.K[i] + c0 * c.M[i];
        K2[c.ld + i] = c.K[c.ld + i];
        K2[2 * c.ld + i] = c.K[2 * c.ld + i];
    }
    int ierr = 0, errs = 0;
    // The band is factored in place: K2 is both the input and the output.
    ASSERT_FALSE(UDU_DecBandSys({}, false, c.ld, c.ld, c.n, 3, 0.0, K2, K2, ierr));
    std::string cls = " ";
    // Zero displacement with zero force makes zero acceleration a consistent start.
    Row x(c.n, 0.0), v(c.n), a(c.n, 0.0), x1(c.n), v1(c.n), a1(c.n), F(c.n, 0.0), R(c.n), W1(c.n), W2(c.n);
    for (int i = 0; i < c.n; ++i) v[i] = std::sin(1.0 + i);
    const double E0 = c.energy(x, v, a, 0.0);
    for (int step = 0; step < 400; ++step) {
        // The constants are passed one by one instead of from a decomposition call. NK2B1 is 3,
        // the width of the K2 built above.
        ASSERT_FALSE(UDU_SbsBandSys_Newmark({}, errs, c.ld, c.ld, c.ld, c.ld, c.n, 1, 0, 3, 3, 0.0, dt, alfa, delta, c0, c1,
                                            c2, c3, c4, c5, c6, c7, c.K, c.M, c.C, 0.0, 0.0, K2, F, R, W1, W2, x, v, a,
                                            x1, v1, a1, ierr, cls));
        x = x1, v = v1, a = a1;
        EXPECT_NEAR(c.energy(x, v, a, 0.0), E0, 1e-12 * E0);
    }
}

TEST(Newmark, EffectiveStiffnessOfEachDampingModel) {
    // One degree of freedom: the factor is K2 itself, and columns past the order keep K2.
    struct Case {
        const char* what;
        double kC, mC;
        int ncb1, want_nk2;
        double want_diag, want_col4;
    };
    // a0 = 1/(alfa dt^2) and a1 = delta/(alfa dt), with 1.9801980198019802 = 1/0.505 and
    // 0.99009900990099 = 0.5/0.505. For dt = 0.1, a0 = 198.02 and a1 = 9.901.
    const double dt = 0.1, a0 = 1.9801980198019802 / (dt * dt), a1 = 0.9900990099009901 / dt;
    // With ld = 1, entry k is diagonal k. K has NKB1 = 3 diagonals, M has NMB1 = 1, and C has up
    // to five.
    const Row K{4, 1, 2, 9, 9}, M{3, 9, 9, 9, 9}, C{5, 6, 7, 8, 10};
    // With the damping matrix, diagonal k is K[k] for k < 3, plus a0 M[k] for k < 1, plus a1 C[k]
    // for k < 5. So the diagonal is 4 + 594.06 + 49.50 = 647.56, K2[3] is a1 C[3] = 79.2, and five
    // diagonals are kept. Without it the order stays at K's three diagonals.
    const Case cases[] = {
        {"damping matrix", 0.0, 0.0, 5, 5, 4 + a0 * 3 + a1 * 5, a1 * 8},
        {"stiffness proportional", 0.02, 0.0, 5, 3, 1.02 * 4 + a0 * 3, 0.0},
        {"mass proportional", 0.0, 0.5, 5, 3, 4 + 1.5 * a0 * 3, 0.0},
        {"negative coefficient: no damping", -0.5, 0.0, 5, 3, 4 + a0 * 3, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Row K2(5, -1.0);
        std::array<double, 10> nc{};
        int nk2 = 0, ierr = 0, errs = 0;
        std::string cls = " ";
        // MAXDOFc 0: the damping matrix's size is only tested when it is used.
        const int maxc = c.ncb1 == 5 && c.kC == 0.0 && c.mC == 0.0 ? 1 : 0;
        ASSERT_FALSE(SLV_UDU_DecBandSys({}, errs, false, 1, maxc, 1, 1, 5, 1, 1, c.ncb1, 3, 2, 0.0, dt, K, M, C, c.kC,
                                        c.mC, nk2, K2, ierr, cls, nc));
        EXPECT_EQ(nk2, c.want_nk2);
        EXPECT_NEAR(K2[0], c.want_diag, 1e-12 * c.want_diag);
        // An absolute tolerance is used, since the expected value is 0 in three cases.
        EXPECT_NEAR(K2[3], c.want_col4, 1e-12);
    }
}

TEST(Newmark, ZeroStateStepAndTheStaticPath) {
    Chain c;
    const double dt = 0.2;
    Row K2(c.ld * 3), Ks(c.ld * 3);
    std::array<double, 10> nc{};
    int nk2 = 0, ierr = 0, errs = 0;
    std::string cls = " ";
    ASSERT_FALSE(SLV_UDU_DecBandSys({}, errs, false, c.ld, c.ld, c.ld, c.ld, 3, c.n, 1, 0, 3, 2, 0.0, dt, c.K, c.M, c.C,
                                    0.0, 0.0, nk2, K2, ierr, cls, nc));
    // f is the only nonzero input; the displacement, velocity and acceleration all start from
    // zero.
    Row f(c.n), zero(c.n, 0.0), R(c.n), W1(c.n), W2(c.n), x1(c.n), v1(c.n), a1(c.n);
    for (int i = 0; i < c.n; ++i) f[i] = std::cos(0.3 * i);
    ASSERT_FALSE(SLV_UDU_SbsBandSys({}, errs, c.ld, c.ld, c.ld, c.ld, c.n, 1, 0, 3, nk2, 2, 0.0, dt, nc, c.K, c.M, c.C,
                                    0.0, 0.0, K2, f, R, W1, W2, zero, zero, zero, x1, v1, a1, ierr, cls));
    // K2 x1 = f with K2 = K + a0 M.
    const Row Kx = band_times(c.K, c.ld, 3, c.n, x1);
    for (int i = 0; i < c.n; ++i) {
        // From a zero state the step reduces to K2 x1 = f. Then a1 = c0 x1, because the terms in
        // v0 and a0 vanish, and v1 = c7 a1.
        EXPECT_NEAR(Kx[i] + nc[2] * c.M[i] * x1[i], f[i], 1e-12);
        EXPECT_DOUBLE_EQ(a1[i], nc[2] * x1[i]);
        EXPECT_DOUBLE_EQ(v1[i], nc[9] * a1[i]);
    }
    // Static: K x = f; only Dis1 is written.
    ASSERT_FALSE(SLV_UDU_DecBandSys({}, errs, false, c.ld, c.ld, c.ld, c.ld, 3, c.n, 1, 0, 3, 0, 0.0, dt, c.K, c.M, c.C,
                                    0.0, 0.0, nk2, Ks, ierr, cls, nc));
    // The 9s show what the static step leaves untouched: the velocity, the acceleration and the
    // residual work array R.
    Row v9(c.n, 9.0), a9(c.n, 9.0), r9(c.n, 9.0);
    ASSERT_FALSE(SLV_UDU_SbsBandSys({}, errs, c.ld, c.ld, c.ld, c.ld, c.n, 1, 0, 3, nk2, 0, 0.0, dt, nc, c.K, c.M, c.C,
                                    0.0, 0.0, Ks, f, r9, W1, W2, zero, zero, zero, x1, v9, a9, ierr, cls));
    const Row Kx0 = band_times(c.K, c.ld, 3, c.n, x1);
    for (int i = 0; i < c.n; ++i) EXPECT_NEAR(Kx0[i], f[i], 1e-12);
    EXPECT_EQ(v9, Row(c.n, 9.0));
    EXPECT_EQ(a9, Row(c.n, 9.0));
    EXPECT_EQ(r9, Row(c.n, 9.0));
}

TEST(Newmark, RefusalsAndFailuresLineByLine) {
    // One degree of freedom: K has two diagonal entries, and M and C one each.
    const Row K{1, 0}, M{1}, C{0};
    Row K2(2), z(1, 0.0), o(1);
    std::array<double, 10> nc{};
    int nk2 = 0, ierr = 0, errs = 0;
    std::string cls = " ";
    {
        // The capture collects what is written to unit 6, the unit named by `six`.
        core::UnitCapture out(6);
        // A negative dt is refused by the Newmark decomposition and reported again by its caller,
        // with class "m".
        EXPECT_TRUE(SLV_UDU_DecBandSys(six, errs, false, 1, 1, 1, 1, 2, 1, 1, 0, 1, 2, 0.0, -0.1, K, M, C, 0, 0, nk2,
                                       K2, ierr, cls, nc));
        EXPECT_EQ(out.text(),
                  "\nERROR(090703.1415):     1, in Fun.\"UDU_DecBandSys_Newmark\"\n\n *** dt <= 0.0 ***\n\n"
                  "     dt  =   -0.100000E+00\n\n"
                  "\n\nERROR(090704.1412):     2, in Fun.\"SLV_UDU_DecBandSys\"\n\n\n\n"
                  " *** Error in Fun.\"SLV_UDU_DecBandSys\" from Fun.\"UDU_DecBandSys_Newmark\" ***\n\n\n");
        EXPECT_EQ(cls, "m");
    }
    {
        core::UnitCapture out(6);
        cls = " ";
        // Integrator 1 is refused with class "p".
        EXPECT_TRUE(SLV_UDU_DecBandSys(six, errs, false, 1, 1, 1, 1, 2, 1, 1, 0, 1, 1, 0.0, 0.1, K, M, C, 0, 0, nk2,
                                       K2, ierr, cls, nc));
        EXPECT_EQ(out.text(), "\n\nERROR(090629.2309):     3, in Fun.\"SLV_UDU_DecBandSys\"\n\n\n"
                              " *** Solver type not supported ***\n\n   Integrator =     1 ?\n\n");
        EXPECT_EQ(cls, "p");
        // nc stays all zero after the refusal.
        EXPECT_EQ(nc, (std::array<double, 10>{}));  // written on success only
    }
    {
        // NK2B1 = MAXK2B1 + 1.
        core::UnitCapture out(6);
        // The direct call passes NK2B1 = 2 with room for one diagonal; the message shows both
        // values.
        EXPECT_TRUE(UDU_DecBandSys_Newmark(six, errs, false, 1, 1, 1, 1, 1, 1, 1, 0, 2, 0.0, 0.1, nc[0], nc[1], nc[2],
                                           nc[3], nc[4], nc[5], nc[6], nc[7], nc[8], nc[9], K, M, C, 0, 0, nk2, K2, ierr,
                                           cls));
        EXPECT_EQ(out.text(), "\nERROR(090710.1507):     4, in Fun.\"UDU_DecBandSys_Newmark\"\n\n"
                              " *** NK2B1 >MAXK2B1 ***\n\n     NK2B1   =       2\n     MAXK2B1 =       1\n\n");
    }
    {
        // A zero pivot: the band solver's warning, then the Newmark block, class "m".
        const Row K0{0}, M0{0};
        core::UnitCapture out(6);
        cls = " ";
        EXPECT_TRUE(UDU_DecBandSys_Newmark(six, errs, false, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0.0, 0.1, nc[0], nc[1], nc[2],
                                           nc[3], nc[4], nc[5], nc[6], nc[7], nc[8], nc[9], K0, M0, C, 0, 0, nk2, K2,
                                           ierr, cls));
        EXPECT_EQ(ierr, -1);
        EXPECT_EQ(cls, "m");
        const std::string t = out.text();
        EXPECT_NE(t.find(" >>> Warning(061104.1705) in Fun.\"UDU_DecBandSys\":"), std::string::npos);
        EXPECT_NE(t.find("ERROR(090701.1201):     5, in Fun.\"UDU_DecBandSys_Newmark\"\n\n\n\n"
                         " *** Error in Fun.\"UDU_DecBandSys_Newmark\" from Fun.\"UDU_DecBandSys\" ***\n\n\n"),
                  std::string::npos);
    }
    // One degree of freedom with fixed constants. K serves as its own factor, and z and o are the
    // zero and output vectors; only alfa, delta, dt and NK2B1 vary.
    const auto step = [&](double alfa, double delta, double dt, int nk2b1) {
        return UDU_SbsBandSys_Newmark(six, errs, 1, 1, 1, 1, 1, 1, 0, 1, nk2b1, 0.0, dt, alfa, delta, 1, 1, 1, 0, 0, 0,
                                      0, 0, K, M, C, 0, 0, K, z, o, o, o, z, z, z, o, o, o, ierr, cls);
    };
    {
        core::UnitCapture out(6);
        // beta = 0.25 (0.5 + delta)^2 = 0.25 for delta = 0.5, and alfa = 0.2 falls below it, so
        // the step is refused with class "m".
        EXPECT_TRUE(step(0.2, 0.5, 0.1, 1));
        EXPECT_EQ(cls, "m");
        EXPECT_NE(out.text().find(" *** Stability condition violation  ***\n\n  >> alfa > beta=0.25D0*(0.5D0+delta)**2\n\n"
                                  "     alfa  =    0.200000E+00\n     beta  =    0.250000E+00\n\n"),
                  std::string::npos);
        // For delta = 0.4, beta = 0.25 * 0.9^2 = 0.2025 and alfa = 0.3 passes; the refusal comes
        // from delta alone.
        EXPECT_TRUE(step(0.3, 0.4, 0.1, 1));
        EXPECT_NE(out.text().find("  >> delta < 0.5\n\n     delta =    0.400000E+00\n\n"), std::string::npos);
        cls = " ";
        // With dt = 0, the dt check comes before the others and gives class "p".
        EXPECT_TRUE(step(0.3, 0.5, 0.0, 1));  // dt first, class "p"
        EXPECT_EQ(cls, "p");
        EXPECT_NE(out.text().find("ERROR(090701.1315)"), std::string::npos);
        const std::string before = out.text();
        // NK2B1 = 2 exceeds Max(NMB1, NCB1, NKB1) = Max(1, 0, 1) = 1. Only the text written after
        // the previous checks is compared.
        EXPECT_TRUE(step(0.3, 0.5, 0.1, 2));  // the factor does not belong to these bands
        EXPECT_EQ(out.text().substr(before.size()),
                  "\nERROR(090710.1607):     9, in Fun.\"UDU_SbsBandSys_Newmark\"\n\n"
                  " *** NK2B1 > Max(NMB1,NCB1,NKB1) ***\n\n     NK2B1              =       2\n"
                  "     Max(NMB1,NCB1,NKB1)=       1\n\n     NMB1               =       1\n"
                  "     NCB1               =       0\n     NKB1               =       1\n\n");
    }
}

}  // namespace
}  // namespace zeview::math
