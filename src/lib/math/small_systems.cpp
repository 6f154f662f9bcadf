// small_systems.cpp: closed-form solvers of two and three unknowns: Cramer's rule for 3 x 3
// and 2 x 2 systems, the meeting point of two lines in a plane, and two linear equations with
// one quadratic (sums of squares) in three unknowns.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/trigrid.hpp"
#include "lib/math/math.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::math {

// On a true result from core::Cramer3x3, given a floor of 0.0, the four values it left in D are
// written to unit 6 and the run stops. A false result returns with X as that call filled it, so
// the routine returns only on success.
void Sis3x3(std::span<const double, 9> A, std::span<const double, 3> B, std::span<double, 3> X) {
    std::array<double, 4> D{};
    if (!core::Cramer3x3(0.0, A, B, X, D)) return;
    core::write_list(6);
    core::write_list(6, "Error(030610:0300) in Subroutine \"Sis3x3\"");
    core::write_list(6, "Determinant too small:", D[0], D[1], D[2], D[3]);
    core::STOPRUN(1, " ");
}

namespace {

// Solves a 2 x 2 system by Cramer's rule with A stored by columns: A[0], A[1] are the first column
// and A[2], A[3] the second. It returns false on success and true on failure. Example: A =
// {2,0,0,4}, B = {2,8} gives det = 8, x1 = 8/8 = 1, x2 = 16/8 = 2.
template <class Real>
bool sis2x2(Units IU, Real floor, std::span<const Real, 4> A, std::span<const Real, 2> B, std::span<Real, 2> X,
            std::string_view heading) {
    const Real det = A[0] * A[3] - A[2] * A[1];
    // The test is strict, so a determinant exactly equal to the floor counts as singular.
    if (std::fabs(det) > floor) {
        const Real x1 = (A[3] * B[0] - A[2] * B[1]) / det, x2 = (A[0] * B[1] - B[0] * A[1]) / det;
        X[0] = x1;
        X[1] = x2;
        return false;
    }
    // X is zeroed on failure, so callers that ignore the flag still read defined values.
    X[0] = X[1] = Real(0);
    // The report goes to each unit listed in IU; an empty IU fails silently.
    for (int u : IU) {
        core::write_list(u);
        core::write_list(u, heading);
        core::write_list(u, "Determinant too small:", det);
        core::write_list(u);
    }
    return true;
}

}  // namespace

bool Sis2x2Fun(Units IU, double Eps, std::span<const double, 4> A, std::span<const double, 2> B,
               std::span<double, 2> X) {
    // The floor is at least 1e-20, even when Eps is zero or negative.
    return sis2x2<double>(IU, std::max(Eps, 1e-20), A, B, X, "Error(040405:1730) in Subroutine \"Sis2x2Fun\"");
}

bool Sis2x2FunR4(Units IU, float Eps, std::span<const float, 4> A, std::span<const float, 2> B,
                 std::span<float, 2> X) {
    // The single-precision variant floors the tolerance at 1e-10 instead.
    return sis2x2<float>(IU, std::max(Eps, 1e-10f), A, B, X, "Error(090919:1130) in Sub.\"Sis2x2FunR4\"");
}

// Meets the unbounded lines through P0-P1 and Q0-Q1, with no check that the point lies on either
// segment. It returns true for near-parallel lines and leaves XI and YI untouched. Example:
// (0,0)-(1,1) and (0,1)-(1,0) give det = -2, c1 = 0, c2 = -1, and XI = YI = 0.5.
bool TwoLineInt2D(std::span<const double, 2> PX, std::span<const double, 2> PY, std::span<const double, 2> QX,
                  std::span<const double, 2> QY, double Eps, double& XI, double& YI) {
    const double dx1 = PX[1] - PX[0], dy1 = PY[1] - PY[0], dx2 = QX[1] - QX[0], dy2 = QY[1] - QY[0];
    const double det = dx1 * dy2 - dy1 * dx2;
    // The tolerance grows with the segments' spans, so it compares det with the size of the input,
    // not with a fixed number.
    const double test =
        std::max((std::fabs(dx1) + std::fabs(dy1) + std::fabs(dx2) + std::fabs(dy2)) * std::fabs(Eps), 1e-40);
    if (test > std::fabs(det)) return true;
    const double c1 = PX[0] * dy1 - PY[0] * dx1, c2 = QX[0] * dy2 - QY[0] * dx2;
    XI = (dx1 * c2 - dx2 * c1) / det;
    YI = (dy1 * c2 - dy2 * c1) / det;
    return false;
}

namespace {

constexpr std::string_view kQuadratic = "Fun.Sis3x3_111_111_222";

void detail_lines(Units IU, std::initializer_list<std::string> lines) {
    for (int u : IU)
        for (const std::string& l : lines) core::write_line(u, l);
}

std::string e16_small(double v) { return core::fmt("(e16.6)", v); }

// Sets IErr and writes the header, as a program error or as a plain error. It always returns true,
// so a caller can return its result directly.
bool quadratic_failure(Units IU, bool program, std::string_view stamp, int code, int& IErr,
                       std::initializer_list<std::string> lines) {
    IErr = code;
    int counter = 0;
    if (program)
        strings::WriteProgErrorN(stamp, IU, counter, 2, 1, kQuadratic);
    else
        strings::WriteErrorN(stamp, IU, counter, 2, 1, kQuadratic);
    detail_lines(IU, lines);
    return true;
}

}  // namespace

// Solves two linear equations (rows 1 and 2 of the column-stored A) together with c1 x^2 + c2 y^2
// + c3 z^2 = b3, whose coefficients are row 3. It gives up to two solutions (X[k], Y[k], Z[k]);
// the result is false on success, and otherwise IErr holds the failure code.
bool Sis3x3_111_111_222(Units IU, double Eps, std::span<const double, 9> A, std::span<const double, 3> B,
                        std::span<double, 2> X, std::span<double, 2> Y, std::span<double, 2> Z, int& IErr) {
    // Works on a copy, since column swaps below must not alter A.
    std::array<double, 9> W{};
    numeric::CopyVecR8(A, W, 9);
    const auto w = [&](int i, int j) -> double& { return W[static_cast<std::size_t>((j - 1) * 3 + i - 1)]; };
    const double eps = std::max(Eps, 1e-20);
    IErr = 0;
    const auto minors = [&] {
        // These are the 2 x 2 minors of the first two rows for the column pairs (1,2), (1,3) and
        // (2,3). The minor picked by j is moved to the leading block by the swaps further down.
        return std::array<double, 3>{w(1, 1) * w(2, 2) - w(1, 2) * w(2, 1), w(1, 1) * w(2, 3) - w(2, 1) * w(1, 3),
                                     w(1, 2) * w(2, 3) - w(2, 2) * w(1, 3)};
    };
    const std::array<double, 3> N = minors();
    int j = 1;
    const double M = numeric::MaxAbsIdxR8(N, 3, j);
    double s = 0.0;
    for (int c = 1; c <= 3; ++c) s += std::fabs(w(1, c)) + std::fabs(w(2, c));
    // s is half the summed size of rows 1 and 2. Example: all-ones rows and eps = 1e-6 give s = 3,
    // t1 = 9e-6 and t2 = (2.7e-5)^2 = 7.29e-10.
    s = std::max(s / 2.0, 1e-20);
    const double es2 = eps * s * s, es3 = es2 * s;
    const double t1 = std::max(es2, 1e-20);
    const double t2 = std::max(std::pow(std::max(es3, 1e-20), 2), 1e-20);
    if (std::fabs(M) < t1)
        return quadratic_failure(IU, true, "090919.0000", 8000, IErr,
                                 {" *** Max |Delta| =" + e16_small(std::fabs(M)), "",
                                  "     First 2 linear equations are linearly dependent", "", "",
                                  "     tol =" + e16_small(t1), "", ""});
    const auto swap_columns = [&](int c1, int c2) {
        for (int r = 1; r <= 3; ++r) numeric::SwapR8(w(r, c1), w(r, c2));
    };
    if (j == 2) swap_columns(2, 3);
    if (j == 3) swap_columns(1, 3);
    const double D = w(1, 1) * w(2, 2) - w(1, 2) * w(2, 1);
    // After the swap, x = (p + u z)/D and y = (q + v z)/D. Substituting these into the quadratic
    // gives qa z^2 + qb z + qc = 0.
    const double u = w(1, 2) * w(2, 3) - w(2, 2) * w(1, 3), v = w(2, 1) * w(1, 3) - w(1, 1) * w(2, 3);
    const double a = w(1, 1), b = w(1, 2), f = w(1, 3), d = w(2, 1), e = w(2, 2), g = w(2, 3);
    const double c1 = w(3, 1), c2 = w(3, 2), c3 = w(3, 3), b1 = B[0], b2 = B[1], b3 = B[2];
    const double p = e * b1 - b * b2, q = a * b2 - d * b1;
    const double qa = c3 * D * D + u * c1 * u + v * c2 * v;
    const double qb = 2.0 * (u * c1 * p + v * c2 * q);
    const double qc = (p * c1 * p + q * c2 * q) - D * D * b3;
    const std::string formula = "     z(1,2) = [-b +|-(b^2 -4 a c)^.5]  /  (2 a)";
    if (std::fabs(qa) < t2)
        return quadratic_failure(IU, false, "090919.0002", 8002, IErr,
                                 {" *** |a| ~ 0.0 ", "", "      a =" + e16_small(qa), "", formula, "", "     tol =" + e16_small(t2),
                                  "", ""});
    // A discriminant between -t2 and 0 is treated as zero and yields a double root.
    const double disc = qb * qb - 4.0 * qa * qc;
    if (disc < -t2)
        return quadratic_failure(IU, false, "090919.0003", 8003, IErr,
                                 {" *** b^2 -4 a c < 0.0 ==> Imaginary solutions*** ", "",
                                  "     b^2 -4 a c =" + e16_small(disc), "", formula, "", "     tol =" + e16_small(t2), "", ""});
    const double root = std::sqrt(std::max(disc, 0.0));
    // Z[0] takes the + root. Example: x = 0, y = 0 and x^2+y^2+z^2 = 4 give qa = 1, qb = 0, qc =
    // -4, so Z = {2, -2}.
    Z[0] = (root - qb) * 0.5 / qa;
    Z[1] = -(qb + root) * 0.5 / qa;
    for (int k = 0; k < 2; ++k) {
        X[k] = (e * (b1 - f * Z[k]) - b * (b2 - g * Z[k])) / D;
        Y[k] = (a * (b2 - g * Z[k]) - d * (b1 - f * Z[k])) / D;
    }
    // A negative b3 makes tv and r3 not numbers: the check cannot fail, as for any NaN.
    const double tv = std::max(eps * std::sqrt(b3), 1e-20);
    // Each candidate is checked against all three equations; the quadratic is compared as square
    // roots.
    for (int k = 0; k < 2; ++k) {
        const double r1 = (a * X[k] - b1) + b * Y[k] + f * Z[k];
        const double r2 = (d * X[k] - b2) + e * Y[k] + g * Z[k];
        const double r3 = std::sqrt(c1 * X[k] * X[k] + c2 * Y[k] * Y[k] + c3 * Z[k] * Z[k]) - std::sqrt(b3);
        if (std::fabs(r1) > tv)
            return quadratic_failure(IU, true, "090922.0011", 8101, IErr,
                                     {"", " *** First equation not satisfied ***", ""});
        if (std::fabs(r2) > tv)
            return quadratic_failure(IU, true, "090922.0012", 8102, IErr,
                                     {"", " *** Second equation not satisfied ***", ""});
        if (std::fabs(r3) > tv)
            return quadratic_failure(IU, true, "090922.0011", 8103, IErr,
                                     {"", " *** Quadratic equation not satisfied *** ", ""});
    }
    if (j == 2) {
        std::swap(Y[0], Z[0]);
        std::swap(Y[1], Z[1]);
    }
    if (j == 3) {
        std::swap(X[0], Z[0]);
        std::swap(X[1], Z[1]);
    }
    return false;
}

// Rounds each input with numeric::RoundSigDigR8(.., 6) and solves in double precision. On failure
// it adds its own header and leaves X, Y, Z unchanged; IErr still carries the inner code.
bool Sis3x3_111_111_222_R4(Units IU, float Eps, std::span<const float, 9> A, std::span<const float, 3> B,
                           std::span<float, 2> X, std::span<float, 2> Y, std::span<float, 2> Z, int& IErr) {
    std::array<double, 9> a{};
    std::array<double, 3> b{};
    std::array<double, 2> x{}, y{}, z{};
    for (int k = 0; k < 9; ++k) a[k] = numeric::RoundSigDigR8(A[k], 6);
    for (int k = 0; k < 3; ++k) b[k] = numeric::RoundSigDigR8(B[k], 6);
    if (Sis3x3_111_111_222(IU, numeric::RoundSigDigR8(Eps, 6), a, b, x, y, z, IErr)) {
        int counter = 0;
        strings::WriteErrorN("090919.0101", IU, counter, 2, 1, kQuadratic);
        detail_lines(IU, {"", "", " *** Error in Fun.Sis3x3_111_111_222_R4() from Fun.Sis3x3_111_111_222() ***", "",
                          ""});
        return true;
    }
    // The results are narrowed to float only after success.
    for (int k = 0; k < 2; ++k) {
        X[k] = static_cast<float>(x[k]);
        Y[k] = static_cast<float>(y[k]);
        Z[k] = static_cast<float>(z[k]);
    }
    return false;
}

}  // namespace zeview::math
