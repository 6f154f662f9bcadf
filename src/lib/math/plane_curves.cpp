// plane_curves.cpp: point in a closed curve, segment intersection, points on a polyline,
// the ellipse perimeter, factorials and the degree text.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "lib/math/math.hpp"
#include "lib/math/report.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::math {

// --- point in closed curve ---------------------------------------------------------------
namespace {

// The winding-angle test; T is double or float. The last point is set to the midpoint of
// the first and the last for the sum and put back before every return.
template <class T>
bool in_curve(std::span<T> x, std::span<T> y, T xp, T yp, T tol, bool& onVertex, bool& onSide, bool& inside,
              std::string_view name, T twoPi) {
    onVertex = onSide = inside = false;
    const std::size_t n = std::min(x.size(), y.size());
    if (n < 3) {  // the length scale needs at least one side besides the closing one
        core::write(6, "(3a,i0)", "ERR??? - ", name, ": a closed curve needs at least 3 points, got ", n);
        return true;
    }
    T L = 0;
    for (std::size_t k = 0; k + 2 < n; ++k) L += std::hypot(x[k + 1] - x[k], y[k + 1] - y[k]);
    L /= static_cast<T>(n - 2);
    const T dTol = tol * L, sTol = tol * L * L;
    const T dx0 = x[n - 1] - x[0], dy0 = y[n - 1] - y[0];
    if (dx0 * dx0 + dy0 * dy0 > dTol * dTol) {
        core::write(6, "(5a)", " Error ", "(040806.1800)", " in Fun. \"", name, "\"");
        core::write_line(6, "");
        core::write_line(6, " *** Open Curve: First point and Last point do not coincide ***");
        core::write_line(6, "");
        core::write(6, "(a,i5,a,g16.6,a,i5,a,g16.6)", "     x(", 1, ") =", x[0], "     y(", 1, ") =", y[0]);
        core::write(6, "(a,i5,a,g16.6,a,i5,a,g16.6)", "     x(", static_cast<int>(n), ") =", x[n - 1], "     y(",
                    static_cast<int>(n), ") =", y[n - 1]);
        core::write_line(6, "");
        core::write_line(6, "");
        return true;
    }
    const T xl = x[n - 1], yl = y[n - 1];
    x[n - 1] = (x[0] + xl) / 2;
    y[n - 1] = (y[0] + yl) / 2;
    const auto done = [&] {
        x[n - 1] = xl;
        y[n - 1] = yl;
        return false;
    };
    const T d0x = x[0] - xp, d0y = y[0] - yp;
    if (d0x * d0x + d0y * d0y <= dTol * dTol) {
        onVertex = true;
        return done();
    }
    T w = 0;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const T ax = x[k] - xp, ay = y[k] - yp, bx = x[k + 1] - xp, by = y[k + 1] - yp;
        if (std::hypot(bx, by) <= dTol) {
            onVertex = true;
            return done();
        }
        const T c = ax * by - ay * bx, d = ax * bx + ay * by;
        if (std::fabs(c) <= sTol && d <= sTol) {
            onSide = true;
            return done();
        }
        w += std::atan2(c, d);
    }
    inside = std::fabs(std::fabs(w) - twoPi) < tol;
    return done();
}

}  // namespace

bool InCurve2D(std::span<double> x, std::span<double> y, double xp, double yp, double tol, bool& onVertex,
               bool& onSide, bool& inside) {
    return in_curve<double>(x, y, xp, yp, tol, onVertex, onSide, inside, "InCurve2D", 2.0 * std::numbers::pi);
}
bool InCurve2Db(std::span<float> x, std::span<float> y, float xp, float yp, float tol, bool& onVertex, bool& onSide,
                bool& inside) {
    return in_curve<float>(x, y, xp, yp, tol, onVertex, onSide, inside, "InCurve2Db", 6.2831855f);
}
bool InOpenRectI(int x, int y, int x1, int x2, int y1, int y2) { return x1 < x && x < x2 && y1 < y && y < y2; }

// --- segment intersection ----------------------------------------------------------------
namespace {

struct Pt {
    double x, y;
};
Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt operator*(double s, Pt a) { return {s * a.x, s * a.y}; }
double crs(Pt u, Pt v) { return u.x * v.y - u.y * v.x; }
double dt(Pt u, Pt v) { return u.x * v.x + u.y * v.y; }
bool close(Pt a, Pt b, double eps) { return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps; }

// A segment shrunk to a point: both components below eps.
bool shrunk(Pt d, double eps) { return std::fabs(d.x) < eps && std::fabs(d.y) < eps; }

// Two points (shrunk segments) meet when their midpoints nearly coincide.
bool same_middle(Pt A1, Pt A2, Pt B1, Pt B2, double eps) {
    return std::fabs(A1.x + A2.x - B1.x - B2.x) < eps && std::fabs(A1.y + A2.y - B1.y - B2.y) < eps;
}

// Pulls both ends of the segment p1-p2 in by `by` when it is longer than that.
void pull_in(Pt& p1, Pt& p2, double by, double minLength) {
    const Pt d = p2 - p1;
    const double L = std::hypot(d.x, d.y);
    if (L > minLength && L > 0.0) {
        p1 = p1 + (by / L) * d;
        p2 = p2 - (by / L) * d;
    }
}

// The crossing point of the lines A1 + s dA and B1 + t dB (Det = dA x dB, not zero).
Pt line_cross(Pt A1, Pt dA, Pt B1, Pt dB, double Det) {
    const double c1 = dA.y * A1.x - dA.x * A1.y, c2 = dB.y * B1.x - dB.x * B1.y;
    return {(dA.x * c2 - dB.x * c1) / Det, (dA.y * c2 - dB.y * c1) / Det};
}

}  // namespace

bool TwoSegInt2D(std::span<const double, 2> xA, std::span<const double, 2> yA, std::span<const double, 2> xB,
                 std::span<const double, 2> yB, double eps, double epsA, bool ends) {
    const Pt A1{xA[0], yA[0]}, A2{xA[1], yA[1]}, B1{xB[0], yB[0]}, B2{xB[1], yB[1]};
    const Pt dA = A2 - A1, dB = B2 - B1;
    Pt A1w = A1, A2w = A2, B1w = B1, B2w = B2;
    if (!ends) {
        pull_in(A1w, A2w, 5.0 * eps, 5.0 * eps);
        pull_in(B1w, B2w, 5.0 * eps, 5.0 * eps);
    }
    const double QA = dt(A1w - A2w, A1w - A2w) + eps * eps, QB = dt(B1w - B2w, B1w - B2w) + eps * eps;
    const auto alongA = [&](Pt P) { return std::fabs(dt(2.0 * P - A1 - A2, dA)) <= QA; };
    const auto alongB = [&](Pt P) { return std::fabs(dt(2.0 * P - B1 - B2, dB)) <= QB; };
    const bool degA = shrunk(dA, eps), degB = shrunk(dB, eps);
    if (degA && degB) return same_middle(A1, A2, B1, B2, eps);
    if (degA) {
        const Pt M = 0.5 * (A1 + A2);
        return std::fabs(crs(M - B1, B2 - M)) / 2.0 < epsA && alongB(M);
    }
    if (degB) {
        const Pt M = 0.5 * (B1 + B2);
        return std::fabs(crs(M - A1, A2 - M)) / 2.0 < epsA && alongA(M);
    }
    if (close(B1, A1, eps)) return close(B1w, A1w, eps);
    if (close(B1, A2, eps)) return close(B1w, A2w, eps);
    if (close(B2, A1, eps)) return close(B2w, A1w, eps);
    if (close(B2, A2, eps)) return close(B2w, A2w, eps);
    const double S1 = crs(A1 - B1, A2 - B1) / 2.0, S2 = crs(A1 - B2, A2 - B2) / 2.0;
    const bool on1 = std::fabs(S1) < epsA, on2 = std::fabs(S2) < epsA;
    if (on1 && on2) return alongA(B1) || alongA(B2);
    if (on1) return alongA(B1);
    if (on2) return alongA(B2);
    if (S1 * S2 >= epsA * epsA) return false;
    const double Det = crs(dA, dB);
    if (std::fabs(Det) < epsA / 2.0 || Det == 0.0) {  // Det == 0: epsA = 0 must not divide by zero
        core::error_line(6, " >>> Program Error in Fun.\"TwoSegInt2D\"  (040816.1500)");
        core::write_line(6, "");
        core::write_line(6, " *** Determinant too small *** ");
        core::write_line(6, "");
        core::write(6, "(a,g16.6)", "     Det    =", Det);
        core::write(6, "(a,g16.6)", "     epsA/2 =", epsA / 2.0);
        core::write_line(6, "");
        strings::stop_library_run();
    }
    const Pt P = line_cross(A1, dA, B1, dB, Det);
    return alongA(P) && alongB(P);
}

// The earlier test: its general case asks for a convex quadrilateral of the four ends and
// never meets collinear segments. A segment too short to pull in keeps its own ends here
// (the working ends of the call before are not carried over).
bool TwoSegInt2DOld(std::span<const double, 2> xA, std::span<const double, 2> yA, std::span<const double, 2> xB,
                    std::span<const double, 2> yB, double eps, double epsA, bool ends) {
    Pt A1{xA[0], yA[0]}, A2{xA[1], yA[1]}, B1{xB[0], yB[0]}, B2{xB[1], yB[1]};
    if (!ends) {
        const double la = std::hypot(A2.x - A1.x, A2.y - A1.y), lb = std::hypot(B2.x - B1.x, B2.y - B1.y);
        if (la >= 10.0 * eps && lb >= 10.0 * eps) {
            pull_in(A1, A2, 10.0 * eps, 0.0);
            pull_in(B1, B2, 10.0 * eps, 0.0);
        }
    }
    const Pt dA = A2 - A1, dB = B2 - B1;
    const bool degA = shrunk(dA, eps), degB = shrunk(dB, eps);
    if (degA && degB) return same_middle(A1, A2, B1, B2, eps);
    if (degA) {
        const Pt M = 0.5 * (A1 + A2);
        return dt(B1 - M, B2 - M) < epsA;
    }
    if (degB) {
        const Pt M = 0.5 * (B1 + B2);
        return dt(A1 - M, A2 - M) < epsA;
    }
    const double Det = crs(dA, dB);
    if (std::fabs(Det) < epsA || Det == 0.0) return false;
    const double SA = (std::fabs(crs(dA, B1 - A1)) + std::fabs(crs(dA, B2 - A1))) / 2.0;
    const double SB = (std::fabs(crs(dB, A1 - B1)) + std::fabs(crs(dB, A2 - B1))) / 2.0;
    const Pt P = line_cross(A1, dA, B1, dB, Det);
    const Pt Q[5] = {A1, B1, A2, B2, A1};
    double S4 = 0.0;
    for (int k = 0; k < 4; ++k) S4 += std::fabs(crs(Q[k + 1] - Q[k], P - Q[k])) / 2.0;
    const bool meet = std::fabs((SA + SB) / 2.0 - S4) < epsA;
    if (meet && std::fabs(SB - SA) > 2.0 * epsA) core::STOPRUN(1, "ProgErr in \"TwoSegInt2DOld\"");
    return meet;
}

// --- points on a polyline ----------------------------------------------------------------
double CurveLength2D(std::span<const double> x, std::span<const double> y) {
    const std::size_t n = std::min(x.size(), y.size());
    double L = 0.0;
    for (std::size_t i = 1; i < n; ++i) L += std::hypot(x[i] - x[i - 1], y[i] - y[i - 1]);
    return L;
}

bool xy_on_curve(std::span<const double> x, std::span<const double> y, double length, double tol, double s,
                 double& xOut, double& yOut, double& lengthUsed, bool& flag) {
    const std::size_t n = std::min(x.size(), y.size());
    xOut = yOut = 0.0;
    flag = false;
    const bool measured = length < -tol;
    double L = measured ? CurveLength2D(x, y) : length;
    lengthUsed = L;
    const double f = std::clamp(s, 0.0, 1.0);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        const double target = f * L - tol;
        bool found = false;
        if (target <= 0.0 || n < 2) {
            if (n >= 1) {
                xOut = x[0];
                yOut = y[0];
            }
            found = true;
        } else {
            double acc = 0.0;
            for (std::size_t i = 1; i < n && !found; ++i) {
                const double prev = acc;
                acc += std::hypot(x[i] - x[i - 1], y[i] - y[i - 1]);
                if (target > acc) continue;
                found = true;
                // The interpolation weights, normalised by the segment length (equal halves
                // on a segment too short to divide by).
                const double seg = acc - prev;
                double w1 = 0.5, w2 = 0.5;
                if (seg > std::max(tol, 1e-20)) {
                    w1 = (target - prev) / seg;
                    w2 = (acc - target) / seg;
                }
                xOut = x[i] * w1 + x[i - 1] * w2;
                yOut = y[i] * w1 + y[i - 1] * w2;
            }
        }
        if (found) {
            if (attempt == 2) {
                core::write_line(6, "");
                core::write_line(6, "");
                core::write_line(6, " Warning (040813.1901):  *** Wrong Curve Length passed to Fun.\"xy_on_curve\" *** ");
                core::write_line(6, "");
                core::write(6, "(a,g16.6)", "      Input   Lenght:", length);
                core::write(6, "(a,g16.6)", "      Correct Lenght:", L);
                core::write_line(6, "");
                flag = true;
            }
            return false;
        }
        if (attempt == 2) {
            core::write_line(6, "");
            core::write_line(6, "");
            core::error_line(6, " *** Program Error (040813.1132) in Fun.\"xy_on_curve\" *** ");
            core::write_line(6, "");
            core::write_line(6, "");
            return true;
        }
        if (measured) {
            core::write_line(6, "");
            core::write_line(6, "");
            core::error_line(6, " Error (040813.1601):  *** Fun.\"xy_on_curve\" failed to compute \"u,v\" *** ");
            core::write_line(6, "");
            core::write(6, "(a,g16.6,a)", "      Input Lenght:", L, " may be incorrect.");
            core::write_line(6, "");
            core::write_line(6, "");
            return true;
        }
        // The caller's length was wrong: measure the curve and try again.
        L = CurveLength2D(x, y);
        lengthUsed = L;
    }
    return true;
}

double LinInterp2R(double x, double eps, double x1, double x2, double y1, double y2) {
    const double e = std::max(eps, 1e-20);
    double d = x2 - x1;
    if (std::fabs(d) <= e) d = d > 0.0 ? e : -e;
    return y1 + ((y2 - y1) / d) * (x - x1);
}

// --- ellipse perimeter -------------------------------------------------------------------
// Caso 0: the first six terms of the series of the complete elliptic integral of the second
// kind in e^2, P = 2 pi A (1 - e^2/4 - 3e^4/64 - 5e^6/256 - 175e^8/16384 - 441e^10/65536);
// the terms left out are all negative, so it lies above the exact perimeter 4 A E(e^2), by
// 0.25 percent at B/A = 1/2, 2.8 percent at 1/6 and 3.7 percent at 1/10. Caso 1:
// Ramanujan's second approximation with h = ((A - B)/(A + B))^2,
// P = pi (A + B)(64 - 3h^2)/(64 - 16h), below the exact value by 1e-7 at B/A = 1/2 and
// 2e-4 at 1/10 (S. Ramanujan, "Modular equations and approximations to pi", Quart. J. Pure
// Appl. Math. 45 (1914) 350-372).
double PerEllipse(int Caso, double eps, double a, double b) {
    const double A = a >= b ? std::fabs(a) : std::fabs(b);
    const double B = a >= b ? std::fabs(b) : std::fabs(a);
    const double e = std::max(eps, 1e-30);
    if (e > A) return 2.0 * B;
    if (e > B) return 2.0 * A;
    constexpr double pi = std::numbers::pi;
    if (Caso == 0) {
        const double s = 1.0 - B * B / (A * A);
        const double s2 = s * s, s4 = s2 * s2;
        return 2.0 * pi * A *
               ((1.0 - 0.046875 * s2 - 0.01068115234375 * s4) + s * (-0.25 - 0.01953125 * s2 - 0.0067291259765625 * s4));
    }
    if (Caso == 1) {
        const double h = (A - B) * (A - B) / ((A + B) * (A + B));
        return pi * (A + B) * (64.0 - 3.0 * h * h) / (64.0 - 16.0 * h);
    }
    core::write(6, "(a,i4)", " >>> Caso =", Caso);
    strings::HitErrStop(6, "050715.1200", "Fun. yExp:\"PerEllipse\" not supported");
}

// --- factorials and degree text ----------------------------------------------------------
int Fact(int n) {
    if (n < 2) return 1;
    if (n >= 13) {
        core::write_line(6, " *** Fun. Fact(n) overflow *** ");
        core::write_line(6, "");
        core::write(6, "(a,i3)", "  >> Max input value allowable:", 12);
        core::write(6, "(a,i3)", "  >>     Input value          :", n);
        strings::stop_library_run();
    }
    int r = 1;
    for (int k = 2; k <= n; ++k) r *= k;
    return r;
}

double FactR8(int n) {
    double r = 1.0;
    for (int k = 2; k <= n; ++k) r *= k;
    return r;
}
double FactR8_b(int n) { return FactR8(n); }

namespace {

void degree_report(std::string_view stamp, std::string_view detail) {
    core::write_line(6, "");
    core::write_line(6, "");
    core::write(6, "(5a)", "  >>> Error ", stamp, " in Fun. ", "\"DegMinSec_DegDec\"", ":");
    core::write_line(6, "");
    core::write_line(6, detail);
    core::write_line(6, "");
}

// A piece of the text as a real; an integer without a point is accepted.
bool read_piece(std::string_view piece, double& v) {
    v = 0.0;
    const auto b = piece.find_first_not_of(' ');
    if (b == std::string_view::npos) return false;
    const std::string t(piece.substr(b, piece.find_last_not_of(' ') - b + 1));
    if (t.find_first_of(" ,/") != std::string::npos) return false;  // one number, nothing else
    return core::read_text(t, v) == core::IO_OK;
}

}  // namespace

double DegMinSec_DegDec(std::string_view text, bool& err) {
    err = false;
    double sum = 0.0;
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        degree_report("040820.1220", " *** Empty input angle ***");
        err = true;
        return 0.0;
    }
    std::string_view t = text.substr(first, text.find_last_not_of(' ') - first + 1);
    t = t.substr(0, std::min<std::size_t>(t.size(), 128));  // the work text holds 128 characters
    int colons = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != ':') continue;
        ++colons;
        if (colons == 3) {
            degree_report("040820.1230", " *** More than 2 colons ***");
            err = true;
            return sum;
        }
        const std::string_view piece = t.substr(start, i - start);
        double v = 0.0;
        const bool ok = read_piece(piece, v);
        sum += v / std::pow(60.0, colons - 1);
        if (!ok) {
            degree_report("040820.1240", " *** " + std::string(piece) + " is not a real number ***");
            err = true;
            return sum;
        }
        start = i + 1;
    }
    const std::string_view piece = t.substr(start);
    double v = 0.0;
    const bool ok = read_piece(piece, v);
    sum += v / std::pow(60.0, colons);
    if (!ok) {
        degree_report("040820.1250", " *** " + std::string(piece) + " is not a real number ***");
        err = true;
    }
    return sum;
}

}  // namespace zeview::math
