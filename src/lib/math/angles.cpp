// angles.cpp: constants and bit rows, angle normalisation and quadrants, spike and shaped waves.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "lib/numeric/numeric.hpp"
#include "lib/math/math.hpp"
#include "lib/math/report.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::math {

using numeric::SignR8;

// --- constants and bits ------------------------------------------------------------------
bool TrueL() { return true; }
double PiR8() { return 3.141592653589793; }

// Writes the binary digits of n into bits, least significant first, by halving n and testing each
// fractional part. For n = 6 the halvings give 3, 1.5 and 0.75, so the bits are false, true, true
// and nUsed is 3. When n is zero or negative the loop never runs, every entry is cleared and the
// result is false.
bool IntToBitsL(int n, std::span<bool> bits, int& nUsed) {
    const int nB = static_cast<int>(bits.size());
    const double guard = static_cast<double>(1e-10f);  // the constant is held in single precision
    double x = n;
    int k = 0;
    while (x >= 1.0) {
        ++k;
        // Overflow: n needs more entries than the span holds. This returns true with nUsed one
        // past the span size, and the entries already written are left as they are.
        if (k > nB) {
            nUsed = k;
            return true;
        }
        x /= 2.0;
        // True exactly when the fractional part of x is at least one half.
        bits[k - 1] = std::trunc(x + 0.5) != std::trunc(x + guard);
    }
    nUsed = k;
    // Clears the entries above the highest digit so that a later rebuild from the whole span adds
    // nothing stale.
    std::fill(bits.begin() + k, bits.end(), false);
    return false;
}

namespace {

// Stores `value` at pos in the bits of n and rebuilds into out; true on failure.
bool put_bit(bool value, int pos, int n, std::span<bool> bits, int& out) {
    // pos is 1-based, matching bits[pos - 1] below. A pos outside 1..size is refused with true.
    const int nB = static_cast<int>(bits.size());
    if (pos < 1 || pos > nB) return true;
    int used = 0;
    if (IntToBitsL(n, bits, used)) return true;
    bits[pos - 1] = value;
    // Any span of 32 or more entries is refused and out is set to 0, even when n itself is small.
    if (nB > 31) {  // the rebuilt value would pass the 32-bit range
        out = 0;
        return true;
    }
    int r = 0;
    // Rebuilds from every entry, the changed one included. For n = 6, pos = 1 and value true, the
    // result is 7.
    for (int b = 0; b < nB; ++b)
        if (bits[b]) r += 1 << b;
    out = r;
    return false;
}

}  // namespace

bool PutBitI(bool value, int pos, int n, std::span<bool> bits, int& nOut) { return put_bit(value, pos, n, bits, nOut); }
// In-place forms pass the same variable as the input, which is copied by value, and as the result.
bool PutBitInPlaceI(bool value, int pos, std::span<bool> bits, int& n) { return put_bit(value, pos, n, bits, n); }
bool SetBitI(int pos, int n, std::span<bool> bits, int& nOut) { return put_bit(true, pos, n, bits, nOut); }
bool SetBitInPlaceI(int pos, std::span<bool> bits, int& n) { return put_bit(true, pos, n, bits, n); }
bool ClearBitI(int pos, int n, std::span<bool> bits, int& nOut) { return put_bit(false, pos, n, bits, nOut); }
bool ClearBitInPlaceI(int pos, std::span<bool> bits, int& n) { return put_bit(false, pos, n, bits, n); }

// --- angles and quadrants ----------------------------------------------------------------
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Result of quadrant_of: q in 1..4, where 0 means d lay past the 0..2pi range. qNext is the
// quadrant entered after an axis and equals q off an axis.
struct Quadrant {
    bool onAxis = false;
    int q = 0;  // 0: none
    int qNext = 0;
};

// The quadrant rule for d already in 0..2pi: axis k*pi/2 belongs to quadrant k (next
// k + 1, 1 after 4), the axis at 0 to quadrant 4 (next 1).
Quadrant quadrant_of(double d, double tol) {
    // An angle of 2pi also lands on quadrant 4 with next quadrant 1, through k = 4 in the loop
    // below.
    if (std::fabs(d) < tol) return {true, 4, 1};
    for (int k = 1; k <= 4; ++k)
        if (std::fabs(d - k * kPi / 2.0) < tol) return {true, k, k == 4 ? 1 : k + 1};
    // Off an axis, the first quarter whose upper bound exceeds d wins. Only d beyond 2pi plus tol
    // reaches the empty result.
    for (int k = 1; k <= 4; ++k)
        if (d < k * kPi / 2.0) return {false, k, k};
    return {};
}

// Opposed means the folded difference falls in quadrant 2 or 3, that is, above pi/2 up to 3pi/2. A
// difference of exactly pi/2 is on axis 1 and is not opposed, while 3pi/2 is on axis 3 and is
// opposed.
bool opposed(double tol, double a, double b) {
    const double d = Angle0To2PiR8(std::fabs(b - a));
    const Quadrant q = quadrant_of(d, tol);
    if (q.onAxis) return q.q == 2 || q.q == 3;
    return q.q == 2 || q.q == 3;
}

}  // namespace

double Angle0To2PiR8(double a) {
    if (a >= 0.0 && a <= kTwoPi) return a;
    double r = a;
    if (std::fabs(a) > kTwoPi) r = numeric::FRAC_DIV(a, kTwoPi) * kTwoPi;
    // For a in -2pi..0 one added turn suffices. For example, -pi/2 becomes 3pi/2.
    if (a < 0.0) r += kTwoPi;
    return r;
}

float Angle0To2PiR4(float a) {
    constexpr float twoPi = 6.2831855f;
    if (a >= 0.0f && a <= twoPi) return a;
    float r = a;
    if (std::fabs(a) > twoPi) r = numeric::FRAC_DIV_R4(a, twoPi) * twoPi;
    if (a < 0.0f) r += twoPi;
    return r;
}

// Shifting by pi before normalising and back after maps angles onto -pi..pi. For example, -3pi/2
// gives -pi/2, then 3pi/2, then pi/2.
double AnglePlusMinusPiR8(double a) { return Angle0To2PiR8(a + kPi) - kPi; }
float AnglePlusMinusPiR4(float a) { return Angle0To2PiR4(a + 3.1415927f) - 3.1415927f; }

double AngleFoldHalfPiR8(double a) {
    if (a >= -kPi / 2.0 && a <= kPi / 2.0) return a;
    if (std::fabs(a) > kPi) a = Angle0To2PiR8(a + kPi) - kPi;
    // With SignR8 giving the sign of a, this mirrors an angle beyond ±pi/2 to ±pi - a, which keeps
    // its sine.
    if (std::fabs(a) > kPi / 2.0) a = SignR8(a) * kPi - a;
    return a;
}

// The same fold in degrees. c is pi/180, used to normalise in radians and convert back.
double AngleFold90DegR8(double a) {
    constexpr double c = 0.017453292519943295;
    if (a >= -90.0 && a <= 90.0) return a;
    if (std::fabs(a) > 180.0) a = (Angle0To2PiR8(a * c + kPi) - kPi) / c;
    if (std::fabs(a) > 90.0) a = SignR8(a) * 180.0 - a;
    return a;
}

void AngleQuadrant(double tol, double a, double& aN, bool& onAxis, int& q, int& qNext) {
    const double t = std::max(tol, 1e-5);
    aN = Angle0To2PiR8(a);
    const Quadrant r = quadrant_of(aN, t);
    // Beyond 2pi plus t, only onAxis is set (to false); q and qNext keep their incoming values.
    if (r.q == 0) {
        onAxis = false;
        return;
    }
    onAxis = r.onAxis;
    q = r.q;
    qNext = r.qNext;
}

bool AnglesOpposedL(double tol, double a, double b) { return opposed(std::max(tol, 1e-5), a, b); }

// b is unchanged. a is turned half a turn in the direction of b's sign, then renormalised, only
// when the two are opposed at a fixed tolerance of 1e-5.
void AlignAngleByHalfTurn(double& a, double b) {
    if (opposed(1e-5, a, b)) a = Angle0To2PiR8(a + SignR8(b) * kPi);
}

// --- spike and shaped waves --------------------------------------------------------------
namespace {

// A sine-like wave built from quarter cosine arcs: 1 - cos in quadrant 1, 1 + cos in quadrant 2,
// and their negatives shifted down in quadrants 3 and 4. It is 0 at 0, pi and 2pi and ±1 at pi/2
// and 3pi/2. For a = pi/3 it gives 0.5, where sin gives 0.866.
double spike(double a, std::string_view stamp, std::string_view text) {
    const double ap = Angle0To2PiR8(a);
    const Quadrant r = quadrant_of(ap, 1e-5);
    // On an axis the spike takes the quadrant after it (the axis at 0 stays in quadrant 4).
    const int q = r.onAxis && !(r.q == 4 && std::fabs(ap) < 1e-5) ? r.qNext : r.q;
    switch (q) {
        case 1: return 1.0 - std::sin(ap + kPi / 2.0);
        case 2: return 1.0 - std::sin(ap - kPi / 2.0);
        case 3: return -1.0 - std::sin(ap + kPi / 2.0);
        case 4: return -1.0 - std::sin(ap - kPi / 2.0);
        default: strings::HitErrStop(6, stamp, text);
    }
}

}  // namespace

double SpikeSin(double a) { return spike(a, "100323.2301", "Fun.SpikeSin:q1<>1\\2\\3\\4"); }
// Shifts by pi/2, as cos(a) = sin(a + pi/2).
double SpikeCos(double a) { return spike(a + kPi / 2.0, "100323.2302", "Fun.SpikeCos:q1<>1\\2\\3\\4"); }

// alpha is |A| and beta is 1/|B|, each held away from zero by 1e-6. The sign of A only flips the
// result, and B < 0 measures from 1 - t.
double ShapedWave(double A, double B, double t, double& x0, double& c4, double& c5) {
    const double alpha = std::max(std::fabs(A), 1e-6);
    const double beta = 1.0 / std::max(std::fabs(B), 1e-6);
    const double u = B >= 0.0 ? std::fabs(t) : std::fabs(1.0 - t);
    double x = 0.0;
    double sign = 0.0;
    // Past 1, u is folded with period 4 into x in 0..1 and a sign per quarter period. For u = 1.5,
    // f = 0.375 gives x = 0.5 and sign -1.
    if (u > 1.000001) {
        const double f = numeric::FracPartR8(u / 4.0);
        if (f < 0.25) {
            x = 4.0 * f;
            sign = 1.0;
        } else if (f < 0.5) {
            x = (0.5 - f) * 4.0;
            sign = -1.0;
        } else if (f < 0.75) {
            x = (f - 0.5) * 4.0;
            sign = -1.0;
        } else if (f <= 1.0) {
            x = (1.0 - f) * 4.0;
            sign = 1.0;
        }
    } else {
        x = std::min(u, 1.0);
        sign = 1.0;
    }
    // x0, c4 and c5 are recomputed only when the caller passes a negative c4 or c5; otherwise the
    // values from an earlier call are reused. Callers therefore reset them whenever A or B change.
    if (c4 < -1e-6 || c5 < -1e-6) {
        if (B < 0.0) x = std::fabs(1.0 - x);
        x0 = x;
        if (x > 0.999999) {
            c4 = 0.0;
            c5 = 1.0;
        } else if (x < 1e-6) {
            c4 = 1.0;
            c5 = 0.0;
        } else {
            // c4 and c5 make the pieces 1 - c4 x^alpha and c5 (1-x)^beta meet at x0 with equal
            // value and equal slope. Solving both conditions gives these two lines.
            c5 = 1.0 / (std::pow(1.0 - x, beta) + (beta / alpha) * x * std::pow(1.0 - x, beta - 1.0));
            c4 = c5 * (beta / alpha) * std::pow(1.0 - x, beta - 1.0) / std::pow(x, alpha - 1.0);
        }
    }
    // The rising piece is used below the joint x0. When x0 is near 1, c5 = 1 and the curve is
    // (1-x)^beta throughout; when x0 is near 0, c4 = 1 and it is 1 - x^alpha.
    double v = 0.0;
    if (x0 > 0.999999) {
        v = c5 * std::pow(1.0 - x, beta);
    } else if (x0 < 1e-6 || x0 > x) {
        v = 1.0 - c4 * std::pow(x, alpha);
    } else {
        v = c5 * std::pow(1.0 - x, beta);
    }
    v *= sign;
    return A < 0.0 ? -v : v;
}

}  // namespace zeview::math
