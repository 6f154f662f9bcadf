// interpolate.cpp: a tabulated function at one abscissa (nearest value, linear, local quadratic
// or cubic inside; end value, linear or three-point extrapolation outside) and the local
// polynomial pieces of a curve through points, with their evaluation.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "core/fio.hpp"
#include "core/trigrid.hpp"
#include "lib/math/math.hpp"
#include "lib/math/report.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::math {

namespace {

// A message: its lines, all of them to one unit before the next.
void say(Units units, std::initializer_list<std::string> lines) {
    // Each unit gets every line before the next unit starts.
    for (int u : units)
        for (const std::string& l : lines) core::write_line(u, l);
}

std::string e16(double v) { return core::fmt("(e16.6)", v); }
std::string i6(long long v) { return core::fmt("(i6)", v); }

// Working in long long keeps the absolute value of the most negative int from overflowing.
long long magnitude(int v) { return std::llabs(static_cast<long long>(v)); }

// Rows (x^2, x, 1) of three points by columns, for Cramer's rule.
bool parabola(double tol, double x1, double x2, double x3, double y1, double y2, double y3,
              std::array<double, 3>& abc) {
    // The columns are x squared, x and 1, so abc holds the a, b and c of a*x^2 + b*x + c. Both
    // callers read a true result as failure.
    const std::array<double, 9> a{x1 * x1, x2 * x2, x3 * x3, x1, x2, x3, 1.0, 1.0, 1.0};
    const std::array<double, 3> b{y1, y2, y3};
    std::array<double, 4> det{};
    return core::Cramer3x3(tol, a, b, abc, det);
}

void heading_interpolate(Units units, bool program, std::string_view stamp) {
    const std::string kind = program ? " >>> Program Error(" : " >>> Error(";
    say(units, {"", kind + std::string(stamp) + ") in Fun.\"Interpolate\":"});
}

}  // namespace

double yExp(double Eps, int Opt, std::span<const double, 3> X, std::span<const double, 3> Y, double xe) {
    if (Eps <= 0.0) strings::HitErrStop(6, "041221.1600", "Fun. yExp:eps<=0.0");
    double x1 = X[0], x2 = X[1], x3 = X[2], y1 = Y[0], y2 = Y[1], y3 = Y[2];
    const double dAvg = (std::fabs(x1 - x2) + std::fabs(x1 - x3) + std::fabs(x2 - x3)) / 3.0;
    const double tol = Eps * dAvg, tolDet = Eps * dAvg * dAvg;
    // At or within tol: three coincident abscissae make tol 0 and must still count as equal.
    if (std::fabs(x3 - x2) <= tol) {
        if (std::fabs(x2 - x1) <= tol) return (y2 + y3 + y1) / 3.0;
        std::swap(x1, x2);  // on local copies: the caller's points stay as they were
        std::swap(y1, y2);
    }
    // Any odd Opt, the -1 passed by Interpolate included, tries the parabola first; an even Opt
    // uses only the line.
    const bool odd = Opt % 2 != 0;
    std::array<double, 3> abc{};
    // The line through points 2 and 3 is used when Opt is even or the parabola fails. If those two
    // points coincide, the mean of the three y values is used.
    if (!odd || parabola(tolDet, x1, x2, x3, y1, y2, y3, abc)) {
        abc[0] = 0.0;
        const double det = x2 - x3;
        if (std::fabs(det) > std::max(tol, 1e-20)) {
            abc[1] = (y2 - y3) / det;
            abc[2] = (y3 * x2 - y2 * x3) / det;
        } else {
            abc[1] = 0.0;
            abc[2] = (y1 + y2 + y3) / 3.0;
        }
    }
    const double h = x3 - x2, xm = (x2 + x3) / 2.0;
    const double ym = (abc[0] * xm + abc[1]) * xm + abc[2];
    // k measures how far the fit at the chord midpoint departs from the chord. For the line, ym is
    // the chord midpoint, so k = 0 and the result is linear: x2 = 1, y2 = 2, x3 = 2, y3 = 4 and xe
    // = 3 give 6.
    const double k = odd ? 4.0 * (y2 + y3 - ym - ym) / h / h : 0.0;
    const double dx = xe - x3;
    return ((y3 - y2) / h + k * dx) * dx + y3;
}

// Returns true on error. i1 and i2 receive the table indices used.
bool Interpolate(Units Un, int Ext, int ExtBelow, int ExtAbove, int N, double Eps, std::span<const double> x,
                 std::span<const double> y, double x12, double& y12, int& i1, int& i2) {
    if (N < 1) {
        heading_interpolate(Un, false, "060310.1701");
        say(Un, {"  *** N < 1 ***", "", "      N =" + i6(N)});
        return true;
    }
    if (x.size() < static_cast<std::size_t>(N) || y.size() < static_cast<std::size_t>(N)) {
        detail::error_to_units(Un, "ERR??? - Interpolate: the table holds fewer than N points");
        return true;
    }
    const auto X = [&](int i) { return x[static_cast<std::size_t>(i - 1)]; };
    const auto Y = [&](int i) { return y[static_cast<std::size_t>(i - 1)]; };
    // e is the matching tolerance for abscissae and the pivot floor of the polynomial fits.
    const double e = std::max(Eps, 1e-20);
    if (N == 1) {
        y12 = Y(1);
        i1 = i2 = 1;
        return false;
    }
    if (x12 < X(1)) {
        i1 = i2 = 1;
        if (magnitude(ExtBelow) == 0) {
            y12 = Y(1);
        } else if (magnitude(ExtBelow) >= 2 && N >= 3) {
            // The points are reversed, so X(1) plays the x3 end that yExp extrapolates from.
            const std::array<double, 3> px{X(3), X(2), X(1)}, py{Y(3), Y(2), Y(1)};
            y12 = yExp(e, -1, px, py, x12);
        } else {
            // The slope comes from the first two points, with the difference of abscissae passed
            // to numeric::Max2R together with e.
            const double d = numeric::Max2R(X(2) - X(1), e);
            y12 = Y(1) + (x12 - X(1)) * ((Y(2) - Y(1)) / d);
        }
        return false;
    }
    if (x12 > X(N)) {
        i1 = i2 = N;
        if (magnitude(ExtAbove) == 0) {
            y12 = Y(N);
        } else if (magnitude(ExtAbove) >= 2 && N >= 3) {
            // The last three points in table order put X(N) at the x3 end.
            y12 = yExp(e, -1, x.subspan(static_cast<std::size_t>(N - 3)).first<3>(),
                       y.subspan(static_cast<std::size_t>(N - 3)).first<3>(), x12);
        } else {
            const double d = numeric::Max2R(X(N - 1) - X(N), e);
            y12 = Y(N) + (x12 - X(N)) * ((Y(N - 1) - Y(N)) / d);
        }
        return false;
    }
    int i = 0;
    // The first interval that holds x12 within e wins. Because each upper end is widened by e, x12
    // = X(N) falls in the last interval.
    for (int k = 1; k <= N - 1 && i == 0; ++k)
        if (X(k) - e <= x12 && x12 < X(k + 1) + e) i = k;
    // This is reached only when x12 lies between X(1) and X(N) and still no interval matched it.
    if (i == 0) {
        i1 = i2 = N;
        heading_interpolate(Un, true, "060310.1715");
        say(Un, {"  *** Inperpolation Failed ***", "", "      x12  =" + e16(x12), "", "      x(1) =" + e16(X(1)),
                 "      x(N) =" + e16(X(N)), "", "      y(1) =" + e16(Y(1)), "      y(N) =" + e16(Y(N)), "",
                 "        N  =" + i6(N)});
        heading_interpolate(Un, true, "060311.1320");
        say(Un, {"  *** |Ext| > 1 ***", "", "       Ext =" + i6(magnitude(Ext)),
                 "   >>> Non Linear interpolation NOT yet supported"});
        return true;
    }
    i1 = i;
    i2 = i + 1;
    // The e widening can put x12 just outside the interval, so it is clamped to the interval ends.
    const double xc = std::min(std::max(x12, X(i)), X(i + 1));
    // The closer end wins, and a tie goes to i1. With X(i) = 0, X(i+1) = 4 and xc = 1, w1 = 0.75
    // is at least w2, so Y(i1) is taken.
    const auto nearest = [&] {
        const double w1 = (X(i2) - xc) / (X(i2) - X(i1)), w2 = (xc - X(i1)) / (X(i2) - X(i1));
        y12 = w1 >= w2 ? Y(i1) : Y(i2);
        return false;
    };
    if (magnitude(Ext) == 0) return nearest();
    std::array<double, 4> C{};
    bool polynomial = false;
    if (magnitude(Ext) >= 2) {
        // The cubic runs through points i-2 to i+1 and needs a table of at least four points.
        if (N >= 4 && i >= 3 && i + 2 <= N) {
            // A 5 by 5 layout with leading dimension 5 gives SISwrn its border row and column for
            // the four unknowns. The columns hold the cube, the square, x and 1, so C ends up in
            // Horner order for the evaluation below.
            std::array<double, 25> A{};
            std::array<double, 5> B{}, Xs{};
            for (int r = 1; r <= 4; ++r) {
                const double xk = X(i - 3 + r);
                A[static_cast<std::size_t>(r - 1)] = xk * xk * xk;
                A[static_cast<std::size_t>(5 + r - 1)] = xk * xk;
                A[static_cast<std::size_t>(10 + r - 1)] = xk;
                A[static_cast<std::size_t>(15 + r - 1)] = 1.0;
                B[static_cast<std::size_t>(r - 1)] = Y(i - 3 + r);
            }
            int ierr = 0;
            SISwrn(A, B, 5, 4, false, false, 0.0, Xs, ierr);
            if (ierr == 0) {
                std::copy_n(Xs.begin(), 4, C.begin());
                polynomial = true;
            }
        }
        if (!polynomial) {
            // With |Ext| of 2 or more and only two points, the nearest value is taken, not a
            // linear interpolation.
            if (N < 3) return nearest();
            // k0+2 never passes N: for i = 1 it is 3, which N >= 3 allows, and otherwise it is
            // i+1.
            const int k0 = i >= 2 ? i - 1 : 1;
            std::array<double, 3> abc{};
            if (!parabola(e * e, X(k0), X(k0 + 1), X(k0 + 2), Y(k0), Y(k0 + 1), Y(k0 + 2), abc)) {
                C = {0.0, abc[0], abc[1], abc[2]};
                polynomial = true;
            }
        }
    }
    if (polynomial) {
        y12 = ((C[0] * xc + C[1]) * xc + C[2]) * xc + C[3];
        return false;
    }
    // The weights are reached for |Ext| = 1, or when both polynomial fits fail.
    double w1 = 0.0, w2 = 0.0;
    if (!numeric::LinWeights2(2.0 * e, X(i1), X(i2), xc, w1, w2)) {
        heading_interpolate(Un, true, "060310.1710");
        say(Un, {"  *** Fun. ComputeWeights reports out of boundary ***", "", "      w1 =" + e16(w1),
                 "      w2 =" + e16(w2), "   >> w1 + w2 <> 1.0", ""});
        return true;
    }
    // A weight above 1 is clamped, so the result is never extrapolated past Y(i1) or Y(i2).
    if (w1 > 1.0) {
        w1 = 1.0;
        w2 = 0.0;
    } else if (w2 > 1.0) {
        w2 = 1.0;
        w1 = 0.0;
    }
    y12 = w1 * Y(i1) + w2 * Y(i2);
    return false;
}

// --- local polynomial pieces -------------------------------------------------------------
namespace {

const int kSix[] = {6};

double power(double x, int k) {
    double p = 1.0;
    for (int m = 0; m < k; ++m) p *= x;
    return p;
}

void singular_window(int count, int w0, int order, std::span<const double> x, std::span<const double> y) {
    core::write_line(6, "");
    core::write_line(6, "");
    core::write(6, "(a,i4,a)", " *** WARNING(031212.12112):", count, "       from Sub.\"Spline 2D\"");
    core::write_line(6, "");
    core::write_line(6, "     Nearly singular matrix when solving for points:");
    core::write_line(6, "");
    for (int k = w0; k <= w0 + order; ++k)
        core::write(6, "(10x,a,i6,a,e16.6,10x,a,i6,a,e16.6)", "x(", k, ") =", x[static_cast<std::size_t>(k - 1)], "y(",
                    k, ") =", y[static_cast<std::size_t>(k - 1)]);
    core::write_line(6, "");
}

}  // namespace

void Spline2D(std::span<const double> x, std::span<const double> y, std::span<double> C, bool Smooth, int N,
              int PtsDim, int Order, int OrdDim1, int& Err, std::span<double> A, std::span<double> B,
              std::span<double> Xs) {
    // Err stays -1 unless every argument check passes.
    Err = -1;
    const Units six = kSix;
    const std::string head = "*** ERROR(0303";
    if (Order >= OrdDim1) {
        say(six, {"", "", head + "08.0002) in subroutine \"Spline2D\" ***", "", "    -----------------------------------",
                  "   | \"Order+1\" exceeds Order dimension |", "", "    -----------------------------------",
                  "      Order                     =" + i6(Order), "      Order Dimension (OrdDim1) =" + i6(OrdDim1),
                  "", " Check parameter variable \"OrdDim1\" ."});
        return;
    }
    if (N > PtsDim) {
        say(six, {"", "", head + "08.0001) in subroutine \"Spline2D\" ***", "",
                  "    ------------------------------------------", "   | Nr of points exceeds Nr-points dimension |",
                  "    ------------------------------------------", "     Nr of points           =" + i6(N),
                  "     Nr-of-points Dimension =" + i6(PtsDim), "",
                  " Check parameter variable \"PtsDim\" in subroutine \"InitializeInterpolate\".", ""});
        return;
    }
    if (N <= Order) {
        say(six, {"", "", head + "08.0003) in subroutine \"Spline2D\" ***", "", "    -------------------------------------- ",
                  "   | Insufficient data for required order |", "    -------------------------------------- ", "",
                  "    Nr of points: " + i6(N), "    Order       : " + i6(Order), "",
                  "    The Nr of points given for interpolation is <= Order", ""});
        return;
    }
    if (Order < 1) {
        say(six, {"", "", head + "08.0004) in subroutine \"Spline2D\" ***", "", "    --------------- ",
                  "   | Order too low |", "    --------------- ", "", "    Order       : " + i6(Order), "",
                  "    Order must be  >=  1                       ", ""});
        return;
    }
    // Each window is solved as a bordered system of Order+1 unknowns, so the work arrays need
    // Order+2 rows and columns.
    const double side = Order + 2.0;
    if (static_cast<double>(x.size()) < N || static_cast<double>(y.size()) < N ||
        static_cast<double>(C.size()) < static_cast<double>(OrdDim1) * (N - 1) + Order + 1 ||
        static_cast<double>(A.size()) < side * side || static_cast<double>(B.size()) < side ||
        static_cast<double>(Xs.size()) < side) {
        detail::error_to_units(six, "ERR??? - Spline2D: the arrays are shorter than their dimensions");
        return;
    }
    Err = 0;
    const auto X = [&](int k) { return x[static_cast<std::size_t>(k - 1)]; };
    const auto Y = [&](int k) { return y[static_cast<std::size_t>(k - 1)]; };
    // Coefficient c (0..Order) of piece i.
    const auto c = [&](int r, int i) -> double& { return C[static_cast<std::size_t>(i - 1) * OrdDim1 + r]; };
    // half is Order/2 rounded down, with 0.1 guarding the rounding. Order = 3 gives half = 1,
    // iFirst = 2 and iLast = N-2, so every window w0..w0+Order stays within 1..N.
    const int half = static_cast<int>(Order * 0.5 + 0.1);
    const int iFirst = half + 1, iLast = N - Order + half;
    double length = 0.0;
    for (int k = 1; k <= N - 1; ++k) length += std::hypot(X(k + 1) - X(k), Y(k + 1) - Y(k));
    // The tolerance is 0.1% of the mean segment length along the polyline.
    const double pieceTol = 0.001 * length / (N - 1);
    const std::size_t ld = static_cast<std::size_t>(Order) + 2;
    int warnings = 0;
    for (int i = 1; i <= N; ++i) {
        std::fill_n(A.begin(), ld * ld, 0.0);
        std::fill_n(B.begin(), ld, 0.0);
        std::fill_n(Xs.begin(), ld, 0.0);
        if (Smooth && i >= 2 && i <= N - 2) {
            const double ax = X(i + 1) - X(i - 1), ay = Y(i + 1) - Y(i - 1), bx = X(i) - X(i - 1), by = Y(i) - Y(i - 1);
            const double cx = X(i + 1) - X(i), cy = Y(i + 1) - Y(i), dx = X(i + 2) - X(i), dy = Y(i + 2) - Y(i);
            const double cross1 = std::fabs(bx * ay - by * ax), cross2 = std::fabs(cx * dy - cy * dx);
            const double t2 = pieceTol * pieceTol;
            // The test checks two triples of points, i-1, i, i+1 and i, i+1, i+2, for
            // near-collinearity. A triple counts when the sine of its turn is under 0.01, or its
            // cross product is under the squared tolerance. Piece i then becomes the straight line
            // through points i and i+1, or the constant Y(i) when their abscissae are within the
            // tolerance.
            if (cross1 < 0.01 * std::hypot(bx, by) * std::hypot(ax, ay) || cross1 < t2 || cross2 < t2 ||
                cross2 < 0.01 * std::hypot(cx, cy) * std::hypot(dx, dy)) {
                for (int r = 0; r <= Order; ++r) c(r, i) = 0.0;
                const double d = X(i + 1) - X(i);
                if (std::fabs(d) <= pieceTol) {
                    c(0, i) = Y(i);
                } else {
                    c(0, i) = (X(i + 1) * Y(i) - X(i) * Y(i + 1)) / d;
                    c(1, i) = (Y(i + 1) - Y(i)) / d;
                }
                continue;
            }
        }
        // A piece whose full window would leave the table is filled from the nearest full window
        // below.
        if (i < iFirst || i > iLast) continue;
        const int w0 = i - half;
        for (int r = 0; r <= Order; ++r) {
            // Column p holds x to the power p, so Xs[r] is the coefficient of x to the power r.
            for (int p = 0; p <= Order; ++p) A[static_cast<std::size_t>(p) * ld + r] = power(X(w0 + r), p);
            B[static_cast<std::size_t>(r)] = Y(w0 + r);
        }
        int ierr = 0;
        SISwrn(A, B, Order + 2, Order + 1, false, false, 0.0, Xs, ierr);
        // The coefficients are copied even when the solve fails, and they then hold whatever
        // SISwrn left in Xs.
        if (ierr != 0) singular_window(strings::p1I(warnings), w0, Order, x, y);
        for (int r = 0; r <= Order; ++r) c(r, i) = Xs[static_cast<std::size_t>(r)];
    }
    // This also overwrites any straight pieces that the smoothing test set at these indices.
    for (int i = 1; i < iFirst; ++i)
        for (int r = 0; r <= Order; ++r) c(r, i) = c(r, iFirst);
    for (int i = iLast + 1; i <= N; ++i)
        for (int r = 0; r <= Order; ++r) c(r, i) = c(r, iLast);
}

double f_spln2(Units Un, bool Warn, double x, std::span<const double> X, std::span<const double> C, int N,
               int PtsDim, int Order, int OrdDim1, int& iSeg, int& Err) {
    // Err is -1 for an argument error, -2 for x outside the table and 0 when a piece was
    // evaluated.
    iSeg = 0;
    Err = -1;
    if (Order >= OrdDim1) {
        say(Un, {"", "", "*** ERROR(030307.1904) in function \"f_spln2\" ***", "",
                 " *** \"Order+1\" exceeds Order dimension (OrdDim1) *** ", "",
                 "      Order                     =" + i6(Order), "      Order Dimension (OrdDim1) =" + i6(OrdDim1),
                 "", " Check parameter variable \"OrdDim1\" ."});
        return 0.0;
    }
    if (N > PtsDim) {
        say(Un, {"", "", "*** ERROR(030307.1903) in function \"f_spln2\" ***", "",
                 " *** Nr of points exceeds Nr-points dimension *** ", "", "     Nr of points           =" + i6(N),
                 "     Nr-of-points Dimension =" + i6(PtsDim), "",
                 " Check parameter variable \"PtsDim\" in subroutine \"InitializeInterpolate\".", ""});
        return 0.0;
    }
    if (N < 2) {
        say(Un, {"", "", "*** ERROR(030307.1900) in function \"f_spln2\" ***", "",
                 "    The Nr of points given for interpolation, " + core::fmt("(i14)", N) + ", is < 2", ""});
        return 0.0;
    }
    if (Order < 0 || static_cast<double>(X.size()) < N ||
        static_cast<double>(C.size()) < static_cast<double>(OrdDim1) * (N - 1) + Order + 1) {
        detail::error_to_units(Un, "ERR??? - f_spln2: the arrays are shorter than their dimensions");
        return 0.0;
    }
    const auto at = [&](int k) { return X[static_cast<std::size_t>(k - 1)]; };
    const auto piece = [&](int j, double v) {
        double s = C[static_cast<std::size_t>(j - 1) * OrdDim1];
        for (int k = 1; k <= Order; ++k) s += C[static_cast<std::size_t>(j - 1) * OrdDim1 + k] * power(v, k);
        return s;
    };
    // The direction of the first step sets s, so the same comparisons also serve a decreasing
    // table.
    const double s = at(2) < at(1) ? -1.0 : 1.0;
    const auto out_of_range = [&](std::string_view stamp, std::string last) {
        if (!Warn) return;
        int idx = 0;
        const double lo = numeric::MinValIdxR8(X, N, idx), hi = numeric::MaxValIdxR8(X, N, idx);
        say(Un, {"", "", "*** WARNING(" + std::string(stamp) + ") in function \"f_spln2\" ***", "",
                 "    \"x\" input variable out of range:           ", "", "     x Min       = " + e16(lo),
                 "     x           = " + e16(x), "     x Max       = " + e16(hi), "",
                 "    \"x\" it is not within \"x Min <= x <= x Max\".", "", std::move(last), ""});
    };
    // Outside the table, the end piece is evaluated at the end abscissa, which holds the value
    // constant beyond the range.
    if (s * x < s * at(1)) {
        Err = -2;
        out_of_range("030307.1901", "    \"y\" output -->  y(x(1))");
        return piece(1, at(1));
    }
    if (s * x > s * at(N)) {
        Err = -2;
        out_of_range("030307.1902", "    \"y\" output -->  y(x(" + core::fmt("(i5)", N) + "))");
        return piece(N, at(N));
    }
    for (int j = 1; j <= N - 1; ++j) {
        // Each step is checked for a reversal only until the piece holding x is found, so a
        // reversal further on goes unnoticed.
        if (s * (at(j + 1) - at(j)) < 0.0) {
            iSeg = j;
            const std::string i7a = core::fmt("(i7)", j), i7b = core::fmt("(i7)", j + 1);
            say(Un, {"", "", "*** ERROR(030401.1404) in function \"f_spln2\" ***", "",
                     " *** \"x\" inversion between elements " + core::fmt("(i5)", j) + " and " +
                         core::fmt("(i5)", j + 1) + " *** ",
                     "", "      x(      1)     =" + e16(at(1)), "      x(      2)     =" + e16(at(2)), "",
                     "              .", "              .", "              .", "",
                     "      x(" + i7a + ")     =" + e16(at(j)) + " <<<",
                     "      x(" + i7b + ")     =" + e16(at(j + 1)) + " <<<", "", "      Check data file.", ""});
            return 0.0;
        }
        if (s * at(j) <= s * x && s * x <= s * at(j + 1)) {
            iSeg = j;
            Err = 0;
            return piece(j, x);
        }
    }
    // Reached only when no step contains x; Err stays -1.
    iSeg = N;
    say(Un, {"", "", "*** PROGRAM ERROR(030401.1410) in function \"f_spln2\" ***", "",
             " No interpolation points found for x =" + core::fmt("(e16.3)", x), ""});
    return 0.0;
}

double f_spln(bool Warn, double x, std::span<const double> X, std::span<const double> C, int N, int PtsDim, int Order,
              int OrdDim1, int& iSeg, int& Err) {
    const double v = f_spln2(kSix, Warn, x, X, C, N, PtsDim, Order, OrdDim1, iSeg, Err);
    // Only argument errors add this line; an x outside the table passes back Err = -2 with no
    // extra message.
    if (Err == -1) say(kSix, {"", "", " *** Error in Fun.f_spln() from f_spln2() ***", ""});
    return v;
}

}  // namespace zeview::math
