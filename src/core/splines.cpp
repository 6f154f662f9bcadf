// splines.cpp: interpolating cubic spline, its evaluation, zeros and extremes.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/fio.hpp"
#include "core/geomutil.hpp"
#include "core/interp_quad.hpp"
#include "core/span_check.hpp"

namespace zeview::core {

namespace {

// The arrays of a piecewise cubic, indexed from 1.
struct Cubics {
    // Piece i is A(i) + B(i) t + C(i) t^2 + D(i) t^3 with t = U - X(i); the spans only view the
    // caller's arrays, which must outlive the object.
    std::span<const float> x, a, b, c, d;
    float value(int i, float u) const {
        const float t = u - x[i - 1];
        return a[i - 1] + t * (b[i - 1] + t * (c[i - 1] + t * d[i - 1]));
    }
    // The derivative B + 2 C t + 3 D t^2, in nested form.
    float slope(int i, float u) const {
        const float t = u - x[i - 1];
        return b[i - 1] + t * (2.0f * c[i - 1] + 3.0f * d[i - 1] * t);
    }
};

// Each of the five arrays must hold N elements, or std::length_error names WHO.
Cubics checked(int n, std::span<const float> x, std::span<const float> a, std::span<const float> b,
               std::span<const float> c, std::span<const float> d, const char* who) {
    for (auto s : {x, a, b, c, d}) detail::need(s, n, who);
    return {x, a, b, c, d};
}

// Last knot with X(i) <= U (1 for U <= X(2) or below X(1)).
int interval(int n, float u, std::span<const float> x) {
    // Below X(2), even below X(1), the first piece is used. Otherwise a binary search keeps X(lo)
    // <= U < X(hi), with hi = N + 1 standing for a knot past the end. For X = 0, 1, 2, 3 and U =
    // 2.5: m = 3 gives lo = 3, m = 4 gives hi = 4, so the result is 3. Above X(N) the result is N.
    if (n < 2 || u <= x[1]) return 1;
    int lo = 1;
    int hi = n + 1;
    while (lo + 1 < hi) {
        const int m = (lo + hi) / 2;
        if (x[m - 1] <= u) {
            lo = m;
        } else {
            hi = m;
        }
    }
    return lo;
}

bool in_range(float v, float lo, float hi) { return v >= lo && v <= hi; }

bool sign_change(float left, float right) {
    return (left < 0.0f && right >= 0.0f) || (left >= 0.0f && right < 0.0f);
}

}  // namespace

// N < 1 leaves every array untouched. The spline's value at X(i) is Y(i), so SPLVAL and its
// companions take Y as their A array.
void SPLCOEF(int n, std::span<const float> x, std::span<const float> y, std::span<float> b,
             std::span<float> c, std::span<float> d) {
    if (n < 1) return;
    for (auto s : {x, y}) detail::need(s, n, "SPLCOEF");
    for (auto s : {b, c, d}) detail::need(s, n, "SPLCOEF");
    for (int i = 1; i < n; ++i) {
        // Equal knots would divide by zero below.
        if (!(x[i] > x[i - 1])) throw std::invalid_argument("SPLCOEF: knots must increase strictly");
    }
    // 1-based views of the arrays, as the elimination is written.
    auto X = [&](int i) { return x[i - 1]; };
    auto Y = [&](int i) { return y[i - 1]; };
    auto B = [&](int i) -> float& { return b[i - 1]; };
    auto C = [&](int i) -> float& { return c[i - 1]; };
    auto D = [&](int i) -> float& { return d[i - 1]; };
    // A single point gives a constant.
    if (n < 2) {
        B(1) = C(1) = D(1) = 0.0f;
        return;
    }
    // Two points give the straight line, with the same slope on both pieces.
    if (n == 2) {
        B(1) = B(2) = (Y(2) - Y(1)) / (X(2) - X(1));
        C(1) = C(2) = D(1) = D(2) = 0.0f;
        return;
    }
    // Tridiagonal system for sigma = y''/6: D the off-diagonal, B the diagonal, C the right side.
    D(1) = X(2) - X(1);
    // C first holds divided differences; the loop turns C(i) into the difference of neighbouring
    // ones. For X = 0, 1, 2 and Y = 0, 1, 4: C(2) = 1, then D(2) = 1, B(2) = 4, C(3) = 3 and C(2)
    // = 3 - 1 = 2.
    C(2) = (Y(2) - Y(1)) / D(1);
    for (int i = 2; i <= n - 1; ++i) {
        D(i) = X(i + 1) - X(i);
        B(i) = 2.0f * (D(i - 1) + D(i));
        C(i + 1) = (Y(i + 1) - Y(i)) / D(i);
        C(i) = C(i + 1) - C(i);
    }
    // End conditions: third differences of the four end points.
    B(1) = -D(1);
    B(n) = -D(n - 1);
    C(1) = 0.0f;
    C(n) = 0.0f;
    // With only three points there are not four to difference, so both end right sides stay zero.
    if (n > 3) {
        C(1) = C(3) / (X(4) - X(2)) - C(2) / (X(3) - X(1));
        C(n) = C(n - 1) / (X(n) - X(n - 2)) - C(n - 2) / (X(n - 1) - X(n - 3));
        C(1) = C(1) * D(1) * D(1) / (X(4) - X(1));
        C(n) = -C(n) * D(n - 1) * D(n - 1) / (X(n) - X(n - 3));
    }
    // Forward elimination without pivoting. Back substitution at the next two steps leaves sigma
    // in C.
    for (int i = 2; i <= n; ++i) {
        const float f = D(i - 1) / B(i - 1);
        B(i) = B(i) - f * D(i - 1);
        C(i) = C(i) - f * C(i - 1);
    }
    C(n) = C(n) / B(n);
    for (int i = n - 1; i >= 1; --i) C(i) = (C(i) - D(i) * C(i + 1)) / B(i);
    // The slope of the last cubic at X(N).
    B(n) = (Y(n) - Y(n - 1)) / D(n - 1) + D(n - 1) * (C(n - 1) + 2.0f * C(n));
    // Sigma becomes the coefficients: B is the slope at X(i), D = (sigma(i+1) - sigma(i)) / h, and
    // C = 3 sigma because y''/2 = 3 sigma.
    for (int i = 1; i <= n - 1; ++i) {
        B(i) = (Y(i + 1) - Y(i)) / D(i) - D(i) * (C(i + 1) + 2.0f * C(i));
        D(i) = (C(i + 1) - C(i)) / D(i);
        C(i) = 3.0f * C(i);
    }
    C(n) = 3.0f * C(n);
    // Piece N is the last cubic re-expanded about X(N), with the same second and third
    // derivatives, so values beyond X(N) continue that cubic.
    D(n) = D(n - 1);
}

// N < 1 gives 0 and checks no array.
float SPLVAL(int n, float u, std::span<const float> x, std::span<const float> a,
             std::span<const float> b, std::span<const float> c, std::span<const float> d) {
    if (n < 1) return 0.0f;
    const Cubics s = checked(n, x, a, b, c, d, "SPLVAL");
    return s.value(interval(n, u, x), u);
}

float SPLDER1(int n, float u, std::span<const float> x, std::span<const float> a,
              std::span<const float> b, std::span<const float> c, std::span<const float> d) {
    if (n < 1) return 0.0f;
    const Cubics s = checked(n, x, a, b, c, d, "SPLDER1");
    return s.slope(interval(n, u, x), u);
}

float SPLDER2(int n, float u, std::span<const float> x, std::span<const float> a,
              std::span<const float> b, std::span<const float> c, std::span<const float> d) {
    if (n < 1) return 0.0f;
    checked(n, x, a, b, c, d, "SPLDER2");
    const int i = interval(n, u, x);
    // The second derivative 2 C + 6 D t.
    return 2.0f * c[i - 1] + 6.0f * d[i - 1] * (u - x[i - 1]);
}

// At most one zero per interval, so XZ and RZ must hold N - 1; RZ receives the spline's value at
// each zero found.
void SPLZERO(int n, std::span<const float> x, std::span<const float> a, std::span<const float> b,
             std::span<const float> c, std::span<const float> d, int& nz, std::span<float> xz,
             std::span<float> rz) {
    nz = 0;
    if (n < 2) return;
    const Cubics s = checked(n, x, a, b, c, d, "SPLZERO");
    detail::need(xz, n - 1, "SPLZERO");
    detail::need(rz, n - 1, "SPLZERO");
    for (int i = 1; i <= n - 1; ++i) {
        const float ai = a[i - 1], bi = b[i - 1], ci = c[i - 1], di = d[i - 1];
        const float x0 = x[i - 1], x1 = x[i];
        // sign_change counts zero as non-negative: a piece rising from 0 gives no entry, one
        // rising from negative to 0 gives one.
        if (!sign_change(ai, a[i])) continue;
        bool found = false;
        float best = 0.0f, best_res = 0.0f;
        // Candidates in the order linear, quadratic, cubic; a later one wins a tie.
        auto offer = [&](float xc) {
            const float res = s.value(i, xc);
            if (!found || std::abs(res) <= std::abs(best_res)) {
                best = xc;
                best_res = res;
                found = true;
            }
        };
        if (bi != 0.0f) offer(x0 - ai / bi);
        // A quadratic root is offered only when exactly one of the two lies between the knots.
        if (ci != 0.0f) {
            const float disc = bi * bi - 4.0f * ai * ci;
            if (disc >= 0.0f) {
                const float r1 = x0 + (-bi + std::sqrt(disc)) / (2.0f * ci);
                const float r2 = x0 + (-bi - std::sqrt(disc)) / (2.0f * ci);
                const bool in1 = in_range(r1, x0, x1), in2 = in_range(r2, x0, x1);
                if (in1 != in2) offer(in1 ? r1 : r2);
            }
        }
        if (di != 0.0f) {
            // The cubic is made monic and then depressed by t = s - aa/3 to s^3 + p s + q.
            const float aa = ci / di, bb = bi / di, cc = ai / di;
            const float p = (3.0f * bb - aa * aa) / 3.0f;
            const float q = cc + 2.0f * aa * aa * aa / 27.0f - aa * bb / 3.0f;
            const float delta = p * p * p / 27.0f + q * q / 4.0f;
            // Three real roots in trigonometric form: cbrt(r) equals sqrt(-p/3), and 2.0943952 is
            // 2 pi / 3. A root is offered only if exactly one lies inside.
            if (delta < 0.0f) {
                const float r = std::sqrt(-p * p * p / 27.0f);
                const float phi = std::acos(std::clamp(-q / (2.0f * r), -1.0f, 1.0f)) / 3.0f;
                int inside = 0;
                float root = 0.0f;
                for (int k = 0; k < 3; ++k) {
                    const float xr = x0 - aa / 3.0f +
                                     2.0f * std::cbrt(r) * std::cos(phi + k * 2.0943952f);
                    if (in_range(xr, x0, x1)) {
                        ++inside;
                        root = xr;
                    }
                }
                if (inside == 1) offer(root);
            } else {
                // One real root, the sum of two cube roots taken by CBRTS.
                const float sq = std::sqrt(delta);
                const float xr = x0 - aa / 3.0f + CBRTS(-q / 2.0f + sq) + CBRTS(-q / 2.0f - sq);
                if (in_range(xr, x0, x1)) offer(xr);
            }
        }
        // With no candidate, the midpoint is still recorded, with its residual.
        if (!found) {
            best = 0.5f * (x0 + x1);
            best_res = s.value(i, best);
        }
        xz[nz] = best;
        rz[nz] = best_res;
        ++nz;
    }
}

// Only intervals 2 .. N-2 are scanned. Each adds at most two entries, so the outputs must hold 2
// (N - 3).
void SPLEXT(int n, std::span<const float> x, std::span<const float> a, std::span<const float> b,
            std::span<const float> c, std::span<const float> d, int& ne, std::span<float> xe,
            std::span<float> ye, std::span<float> se) {
    ne = 0;
    if (n < 4) return;
    const Cubics s = checked(n, x, a, b, c, d, "SPLEXT");
    for (auto o : {xe, ye, se}) detail::need(o, 2 * (n - 3), "SPLEXT");
    auto append = [&](float xv, float yv, float sv) {
        xe[ne] = xv;
        ye[ne] = yv;
        se[ne] = sv;
        ++ne;
    };
    for (int i = 2; i <= n - 2; ++i) {
        const float bi = b[i - 1], ci = c[i - 1], di = d[i - 1];
        const float x0 = x[i - 1], x1 = x[i];
        // A sign change of the slope between two knots means an extreme inside the interval.
        if (sign_change(bi, b[i])) {
            bool have = false;
            float xr = 0.0f;
            // The roots of B + 2 C t + 3 D t^2 are (-C +- sqrt(disc)) / (3 D); disc is a quarter
            // of the discriminant.
            const float disc = ci * ci - 3.0f * bi * di;
            if (di != 0.0f && disc >= 0.0f) {
                // Roots (-C +- sqrt(disc)) / (3D) in the form without cancellation: a
                // nearly quadratic piece (tiny D) keeps its root near -B / (2C).
                const float qq = -(ci + std::copysign(std::sqrt(disc), ci));
                const float r1 = x0 + (qq == 0.0f ? 0.0f : qq / (3.0f * di));
                // The second root comes from the product of the roots, B / (3 D), so no
                // subtraction of near-equal values occurs.
                const float r2 = x0 + (qq == 0.0f ? 0.0f : bi / qq);
                const bool in1 = in_range(r1, x0, x1), in2 = in_range(r2, x0, x1);
                if (in1 != in2) {
                    xr = in1 ? r1 : r2;
                    have = true;
                }
            }
            // Falls back to the root of B + 2 C t with the cubic term dropped, or to the midpoint.
            if (!have) {
                if (ci != 0.0f) {
                    xr = x0 - bi / (2.0f * ci);
                    if (!in_range(xr, x0, x1)) {
                        write_list(6, "Linear solution not in range");
                        xr = 0.5f * (x0 + x1);
                    }
                } else {
                    xr = 0.5f * (x0 + x1);
                }
            }
            // Records the position, the spline value and the slope there.
            append(xr, s.value(i, xr), s.slope(i, xr));
        }
        // A knot with zero slope whose neighbouring knot slopes differ in sign is also recorded at
        // the knot itself.
        if (bi == 0.0f && b[i - 2] * b[i] < 0.0f) append(x0, a[i - 1], bi);
    }
}

}  // namespace zeview::core
