// quadrature.cpp: 7-point Gauss-Legendre rule, its adaptive use, and a bracketed root finder.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/interp_quad.hpp"
#include "core/span_check.hpp"

namespace zeview::core {

namespace {

// Nodes and weights of order 7 on [-1, 1] (Abramowitz and Stegun, Table 25.4).
constexpr std::array<float, 7> kNode{-0.9491079f, -0.7415312f, -0.4058451f, 0.0f,
                                     0.4058451f,  0.7415312f,  0.9491079f};
// The weights add up to 2, the length of [-1, 1], within rounding, so a constant integrand comes
// out exact.
constexpr std::array<float, 7> kWeight{0.1294850f, 0.2797054f, 0.3818300f, 0.4179592f,
                                       0.3818300f, 0.2797054f, 0.1294850f};

// 100 |I2 - I1| / |I2|; equal values agree exactly, I2 = 0 alone counts as 100 percent.
float relative_pct(float i2, float i1) {
    const float diff = std::abs(i2 - i1);
    if (diff == 0.0f) return 0.0f;
    if (i2 == 0.0f) return 100.0f;
    return 100.0f * diff / std::abs(i2);
}

bool negative(float v) { return v < 0.0f; }

}  // namespace

// Maps each node onto [a, b] as mid + node * half and scales the weighted sum by half. For a = 0,
// b = 2 and f = 1, mid = half = 1 and the result is about 2. With b < a, half is negative and so
// is the result.
float GAUSS7(const RealFunction& f, float a, float b) {
    const float mid = 0.5f * (a + b);
    const float half = 0.5f * (b - a);
    float sum = 0.0f;
    for (int k = 0; k < 7; ++k) {
        float xk = mid + kNode[k] * half;
        sum += kWeight[k] * f(xk);
    }
    return sum * half;
}

// Returns the percentage by which one panel over [a, b] differs from two half panels, relative to
// the two-panel value.
float GAUSS7ERR(const RealFunction& f, float a, float b) {
    const float m = a + 0.5f * (b - a);
    const float i2 = GAUSS7(f, a, m) + GAUSS7(f, m, b);
    const float i1 = GAUSS7(f, a, b);
    return relative_pct(i2, i1);
}

// Runs a depth-first stack in lo/hi, with level top the interval under test. If its halves differ
// from the whole by tolpct percent or more, the left half is pushed. Otherwise the interval is
// accepted: its bounds go into xa/xb and its one-panel value into the sum, and the search moves
// right. With ier = 999 or a negative ier, result and nsub are left unset.
void ADAPTGQ(const RealFunction& f, float a, float b, float tolpct, float& result,
             std::span<float> xa, std::span<float> xb, int& nsub, int& ier) {
    constexpr int kMaxLevels = 49;
    constexpr int kMaxAccepted = 998;
    detail::need(xa, kMaxAccepted, "ADAPTGQ");
    detail::need(xb, kMaxAccepted, "ADAPTGQ");
    // Level 0 holds [A, B] too, so "the level below" always exists.
    std::array<float, kMaxLevels + 2> lo{}, hi{};
    ier = 0;
    float sum = 0.0f;
    int k = 0;
    int top = 1;
    lo[0] = lo[1] = a;
    hi[0] = hi[1] = b;
    int split = 0;
    // The end test allows a slack of 5e-6 of the whole length, so float rounding of the interval
    // ends still reaches b.
    const float margin = 5e-6f * (b - a);
    for (;;) {
        const float l = lo[top], h = hi[top];
        const float mid = l + 0.5f * (h - l);
        const float whole = GAUSS7(f, l, h);
        const float halves = GAUSS7(f, l, mid) + GAUSS7(f, mid, h);
        if (relative_pct(halves, whole) >= tolpct) {
            ++top;
            lo[top] = l;
            hi[top] = mid;
            split = 1;
        } else {
            xa[k] = l;
            xb[k] = h;
            ++k;
            // The single-panel value is what gets added, not the two-half sum used for the test.
            sum += whole;
            if (k >= kMaxAccepted) {
                ier = 999;
                return;
            }
            if (std::abs(b - h) <= margin) break;
            // A level is popped only when the last step was an acceptance rather than a split.
            if (split != 1 && top > 1) --top;
            // After the second half of a split the rest of the enclosing interval follows.
            const float up = hi[top - 1];
            // When the enclosing interval ends at h, the rest of [h, b] is restarted as level 2.
            if (up - h <= margin) {
                top = 2;
                lo[2] = h;
                hi[2] = b;
            } else {
                lo[top] = h;
                hi[top] = up;
            }
            --split;
        }
        // Deeper than 49 levels stops with ier set to minus the level reached.
        if (top > kMaxLevels) {
            ier = -top;
            return;
        }
    }
    nsub = k;
    result = sum;
}

// Keeps b as the best estimate, c as the end where f has the other sign, and a as the previous b.
// Each step takes a secant step, a step of tol, or a bisection. iflag 1 means converged with a
// sign change, 2 an exact zero, 3 converged with |f(b)| above both starting values, 4 no sign
// change, and 5 a budget of 500 evaluations used.
void ROOTSB(const RealFunction& f, float& b, float& c, float ae, float re, int& iflag,
            int& kount) {
    constexpr int kMaxEvaluations = 500;
    // The relative tolerance is floored at 9e-7 however small re is.
    re = std::max(re, 9e-7f);
    // e is the starting bracket width and stays fixed, so the forced bisection below compares
    // against the first bracket.
    const float e = std::abs(b - c);
    float a = c;
    float fa = f(c);
    float fb = f(b);
    kount = 2;
    const float fmax = std::max(std::abs(fb), std::abs(fa));
    float fc = fa;
    int n = 0;
    for (;;) {
        // Swaps so that b holds the smaller |f|; a and fa act as scratch for the swap.
        if (std::abs(fb) > std::abs(fc)) {
            a = b;
            fa = fb;
            b = c;
            fb = fc;
            c = a;
            fc = fa;
        }
        const float m = 0.5f * (c - b);
        const float tol = std::abs(b) * re + ae;
        if (tol >= std::abs(m)) {
            if (negative(fb) == negative(fc)) {
                iflag = 4;
            } else if (std::abs(fb) > fmax) {
                iflag = 3;
            } else {
                iflag = 1;
            }
            return;
        }
        if (kount >= kMaxEvaluations) {
            iflag = 5;
            return;
        }
        // The secant step through (a, fa) and (b, fb) is b + p/q. p is made non-negative and q
        // flips with it, so the direction sits in q's sign.
        float p = (b - a) * fb;
        float q = fa - fb;
        if (p < 0.0f) {
            p = -p;
            q = -q;
        }
        ++n;
        const float previous = b;
        // Four steps that did not shrink the bracket by 8 force a bisection.
        if (8.0f * std::abs(m) >= e && n >= 4) {
            b = 0.5f * (b + c);
        } else {
            if (n >= 4) n = 0;
            // A secant step shorter than tol is replaced by a step of exactly tol toward c, so
            // each evaluation moves b.
            if (std::abs(q) * tol >= p) {
                b = m >= 0.0f ? b + tol : b - tol;
            } else if (m * q > p) {
                b = b + p / q;
            } else {
                b = 0.5f * (b + c);
            }
        }
        a = previous;
        fa = fb;
        fb = f(b);
        if (fb == 0.0f) {
            iflag = 2;
            return;
        }
        ++kount;
        // If the new f(b) has the same sign as f(c), c takes the previous b, so b..c still
        // brackets a sign change.
        if (negative(fb) == negative(fc)) {
            c = a;
            fc = fa;
        }
    }
}

}  // namespace zeview::core
