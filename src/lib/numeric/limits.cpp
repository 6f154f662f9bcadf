// limits.cpp: signs and logical values as numbers, cyclic indices, minima and maxima, the
// limiting functions with their bound checks, and extreme values with their index.
#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "core/fio.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/numeric/report.hpp"

namespace zeview::numeric {

using detail::need;

namespace {

// A logical value is true when its lowest bit is set, so 1 and 3 are true and 0 and 2 are false;
// -1 is true because its lowest bit is set in two's complement. LgSignI, LgTrue, LgToR4 and
// LgFalse all go through this test.
bool limit_is_true(int L) { return (L & 1) != 0; }

// A negative bound: three lines in free form.
void bound_report(const char* head, const char* condition, const char* label, double value) {
    // The lines are written to unit 6 in list form. The report stops nothing itself: MaxInvR,
    // Max2R, Max2R4 and Min2R4 call detail::halt after it, while Min2R and Min22R carry on.
    core::write_list(6, head);
    core::write_list(6, condition);
    core::write_list(6, label, value);
}

// Writes max before min on unit 6, under the heading and the fixed condition text.
void range_report(const char* head, double max, double min) {
    core::write_list(6, head);
    core::write_list(6, "max < min");
    core::write_list(6, "max =", max);
    core::write_list(6, "min =", min);
}

// x confined to min..max, the test against max first; err when min > max.
double confine(double x, double min, double max, bool& err, const char* head) {
    // err only reports crossed bounds; x is confined anyway. Because max is tested first, crossed
    // bounds give max for any x above it and min otherwise: with min = 10 and max = 0, x = 5
    // returns 0 and x = -5 returns 10. A NaN x fails both comparisons and comes back unchanged.
    err = min > max;
    if (err) range_report(head, max, min);
    if (x > max) return max;
    return min > x ? min : x;
}

// Report headings. The range and in-place forms reuse the heading of the scalar form that has the
// same bound order.
constexpr const char* MINMAX = "ERROR in Fun.\"MinMaxR\" (061121.1641)";
constexpr const char* MAXMIN = "ERROR in Fun.\"MaxMinR\" (061202.2341)";

}  // namespace

// --- signs, logical values and cyclic indices -------------------------------------------------

int SignIR8(double x) { return x < 0.0 ? -1 : 1; }
// The sign is reversed against SignIR8 and given as a float: +1 for negative x. Zero, -0.0 (which
// is not below 0.0) and NaN give -1.
float NegSignR4(double x) { return x < 0.0 ? 1.0f : -1.0f; }
int LgSignI(int L) { return limit_is_true(L) ? 1 : -1; }
int LgTrue(int L) { return limit_is_true(L) ? 1 : 0; }
float LgToR4(int L) { return limit_is_true(L) ? 1.0f : 0.0f; }
// The complement of LgTrue: for any L, LgTrue(L) + LgFalse(L) is 1.
int LgFalse(int w) { return limit_is_true(w) ? 0 : 1; }

// A single step of wrap-around, not a modulus: with lo = 1 and hi = 5, i = 6 becomes 1 and i = 9
// also becomes 1. When lo > hi, an i that meets both tests ends as hi, because the second test
// wins.
int WrapIdxI(int i, int lo, int hi) {
    int r = i;
    if (i > hi) r = lo;
    if (i < lo) r = hi;
    return r;
}

// A true modulus over the period hi - lo + 1: with lo = 1 and hi = 5, i = 9 gives 4 and i = 0
// gives 5.
int CycleI(int i, int lo, int hi) {
    // An empty range has no period: stepping by it would never end.
    if (lo > hi) throw std::invalid_argument("CycleI: empty range " + std::to_string(lo) + ".." + std::to_string(hi));
    // Widened so that hi - lo + 1 cannot overflow: INT_MIN..INT_MAX has a period of 2^32.
    const long long p = static_cast<long long>(hi) - lo + 1;
    long long r = (static_cast<long long>(i) - lo) % p;
    // C++ % keeps the sign of the dividend, so an i below lo gives a negative remainder that is
    // lifted into 0..p-1. With i = 0, lo = 1 and p = 5, the remainder -1 becomes 4.
    if (r < 0) r += p;
    return static_cast<int>(lo + r);
}

// --- minima, maxima and limits ---------------------------------------------------------------

double MaxR8(double a, double b) { return a > b ? a : b; }
// With a NaN the comparison is false and the second argument comes back, so the result depends on
// argument order. The same holds for MaxR8 and the float forms.
double MinR8(double a, double b) { return a < b ? a : b; }
float MaxR4(float a, float b) { return a > b ? a : b; }
float MinR4(float a, float b) { return a < b ? a : b; }
int Max3I(int a, int b, int c) { return std::max({a, b, c}); }
int Min3I(int a, int b, int c) { return std::min({a, b, c}); }
double Max3R8(double a, double b, double c) {
    const double m = MaxR8(a, b);
    return c > m ? c : m;
}
double Min3R8(double a, double b, double c) {
    const double m = MinR8(a, b);
    return c < m ? c : m;
}
// Returns the value of larger magnitude with its sign kept. A tie goes to a, so MaxAbs2R(-3, 3) is
// -3; MinAbs2R likewise keeps a on ties.
double MaxAbs2R(double a, double b) { return std::fabs(a) >= std::fabs(b) ? a : b; }
double MinAbs2R(double a, double b) { return std::fabs(a) <= std::fabs(b) ? a : b; }
// Strict comparison, so a tie goes to b: MaxMagR8(-3, 3) is 3, unlike MaxAbs2R. MinMagR8 likewise
// returns b on ties.
double MaxMagR8(double a, double b) { return std::fabs(a) > std::fabs(b) ? a : b; }
double MinMagR8(double a, double b) { return std::fabs(a) < std::fabs(b) ? a : b; }

void FloorVecR8(int n, std::span<double> arr, double f) {
    if (n < 1) return;
    need(arr, n, "FloorVecR8");
    for (int i = 0; i < n; ++i) {
        // Written as a negated > so that an element equal to f, or a NaN, is also set to f.
        if (!(arr[i] > f)) arr[i] = f;
    }
}

double MaxInvR(double a, double eps) {
    if (eps < 0.0) {
        bound_report("ERROR(090711.1200) in Fun.\"MaxInvR\"", "eps < 0.0", "eps =", eps);
        detail::halt();
    }
    // Only an a smaller in magnitude than eps is changed, scaled by (eps/q)^2. With eps = 0.5: a =
    // 0.1 gives q = 0.25, f = 2 and a result of 0.4; a = 0.4 gives q = 0.4, f = 1.25 and a result
    // of 0.625. The 1e-89 term keeps q above zero when a is 0 and eps*eps underflows.
    if (eps > std::fabs(a)) {
        const double q = std::max({std::fabs(a), eps * eps, 1e-89});
        const double f = eps / q;
        return a * (f * f);
    }
    return a;
}

namespace {

template <class T>
T push_out(T a, T eps) {
    // An a within eps of zero is pushed out to +eps or -eps by its sign; zero goes to -eps because
    // it is not above zero. With eps = 0.1, 0.05 gives 0.1 and -0.05 gives -0.1.
    if (eps >= std::fabs(a)) return a > T(0) ? eps : -eps;
    return a;
}

template <class T>
T cap(T a, T lrg) {
    // The mirror of push_out: a magnitude at or above lrg is cut to lrg with a's sign. With lrg =
    // 10, -12 becomes -10 and 9 is left alone.
    if (std::fabs(a) >= lrg) return a > T(0) ? lrg : -lrg;
    return a;
}

}  // namespace

double Max2R(double a, double eps) {
    if (eps < 0.0) {
        bound_report("ERROR(020511.1700) in Fun.\"Max2R\"", "eps < 0.0", "eps =", eps);
        detail::halt();
    }
    return push_out(a, eps);
}

void Max2VecR(int n, std::span<double> arr, double eps) {
    if (n < 1) return;
    need(arr, n, "Max2VecR");
    // eps is checked inside Max2R for each element, so a negative eps halts at the first one. With
    // n < 1 the function returns before any check.
    for (int i = 0; i < n; ++i) arr[i] = Max2R(arr[i], eps);
}

double Min2R(double a, double lrg) {
    // A negative lrg is reported but, unlike in Min2R4, not halted on; cap then runs with it.
    if (lrg < 0.0) bound_report("ERROR in Fun.\"Min2R\" (020607.0910)", "lrg < 0.0", "lrg =", lrg);
    return cap(a, lrg);
}

double Min22R(double a, double lrg, double eps) {
    if (eps < 0.0) bound_report("ERROR in Fun.\"Min22R\" (060221.1642)", "eps < 0.0", "eps =", eps);
    // eps serves only to choose the case: when it is above lrg, a is returned untouched. Otherwise
    // magnitudes below lrg become 0 and the rest become lrg with a's sign: with lrg = 5, 3 becomes
    // 0, -7 becomes -5 and 5 stays 5.
    if (eps > lrg) return a;
    if (std::fabs(a) < lrg) return 0.0;
    return a > 0.0 ? lrg : -lrg;
}

float Max2R4(float a, float eps) {
    if (eps < 0.0f) {
        bound_report("ERROR in Fun.\"Max2R4\" (040510.1501)", "eps < 0.0", "eps =", eps);
        detail::halt();
    }
    return push_out(a, eps);
}

float Min2R4(float a, float lrg) {
    if (lrg < 0.0f) {
        bound_report("ERROR in Fun.\"Min2R4\"(040510.1502)", "lrg < 0.0", "lrg =", lrg);
        detail::halt();
    }
    return cap(a, lrg);
}

double MinMaxR(double x, double min, double max, bool& err) { return confine(x, min, max, err, MINMAX); }
// The same as MinMaxR with the two bounds given in the other order; only the report heading
// differs.
double MaxMinR(double x, double max, double min, bool& err) { return confine(x, min, max, err, MAXMIN); }
// r holds {min, max} here and {max, min} in MaxMinRangeR.
double MinMaxRangeR(double x, std::span<const double, 2> r, bool& err) { return confine(x, r[0], r[1], err, MINMAX); }
double MaxMinRangeR(double x, std::span<const double, 2> r, bool& err) { return confine(x, r[1], r[0], err, MAXMIN); }
// x is confined in place even when the bounds are crossed; the returned flag is the only sign of
// that.
bool LgMinMax2R(double& x, std::span<const double, 2> r) {
    bool err = false;
    x = confine(x, r[0], r[1], err, MINMAX);
    return err;
}
bool LgMaxMin2R(double& x, std::span<const double, 2> r) {
    bool err = false;
    x = confine(x, r[1], r[0], err, MAXMIN);
    return err;
}

// --- extreme values with their index ------------------------------------------------------------

namespace {

// The first position whose key is strictly better than every earlier one's; n < 2 gives
// position 1. An empty array has no first element to give.
template <class T, class Better>
T extreme(std::span<const T> arr, int n, int& idx, Better better, const char* who) {
    // At least one element is required even when n < 1, because arr[0] is returned then.
    need(arr, std::max(n, 1), who);
    int best = 0;
    for (int k = 1; k < n; ++k) {
        if (better(arr[k], arr[best])) best = k;
    }
    idx = best + 1;
    return arr[best];
}

// |i| of a 4-byte integer; the most negative one has none and never wins.
long long magnitude(int v) { return std::llabs(static_cast<long long>(v)); }

}  // namespace

// No comparison with NaN is true, so a later NaN never takes over. A NaN in the first place,
// however, is never replaced and is returned with idx = 1.
double MaxValIdxR8(std::span<const double> arr, int n, int& idx) {
    return extreme(
        arr, n, idx, [](double a, double b) { return a > b; }, "MaxValIdxR8");
}
double MinValIdxR8(std::span<const double> arr, int n, int& idx) {
    return extreme(
        arr, n, idx, [](double a, double b) { return a < b; }, "MinValIdxR8");
}
double MaxAbsIdxR8(std::span<const double> arr, int n, int& idx) {
    return extreme(
        arr, n, idx, [](double a, double b) { return std::fabs(a) > std::fabs(b); }, "MaxAbsIdxR8");
}
// Identical to MaxAbsIdxR8, including the name passed to need.
double MaxAbsIdxR8_b(std::span<const double> arr, int n, int& idx) { return MaxAbsIdxR8(arr, n, idx); }
double MinAbsIdxR8(std::span<const double> arr, int n, int& idx) {
    return extreme(
        arr, n, idx, [](double a, double b) { return std::fabs(a) < std::fabs(b); }, "MinAbsIdxR8");
}
float MaxAbsIdxR4(std::span<const float> arr, int n, int& idx) {
    return extreme(
        arr, n, idx, [](float a, float b) { return std::fabs(a) > std::fabs(b); }, "MaxAbsIdxR4");
}
int MaxValIdxI(std::span<const int> arr, int n, int& idx) {
    return extreme(
        arr, n, idx, [](int a, int b) { return a > b; }, "MaxValIdxI");
}
int MinValIdxI(std::span<const int> arr, int n, int& idx) {
    return extreme(
        arr, n, idx, [](int a, int b) { return a < b; }, "MinValIdxI");
}
// {INT_MIN, 0} gives 0 at position 2. Among n >= 1 elements, INT_MIN is returned only when every
// element is INT_MIN, and then at position 1.
int MaxAbsIdxI(std::span<const int> arr, int n, int& idx) {
    return extreme(
        arr, n, idx, [](int a, int b) { return a != INT_MIN && (b == INT_MIN || magnitude(a) > magnitude(b)); },
        "MaxAbsIdxI");
}

// Finds the smallest value strictly above floor, keeping the first position on ties; gives idx = 0
// and a result of 0 when nothing qualifies. For {4, 2, 7, 2}, floor 1 gives 2 at position 2 and
// floor 2 gives 4 at position 1. Test idx, not the result, since 0 can be a value that was found.
int MinValAboveIdxI(std::span<const int> arr, int n, int floor, int& idx) {
    idx = 0;
    if (n < 1) return 0;
    need(arr, n, "MinValAboveIdxI");
    for (int k = 0; k < n; ++k) {
        // idx doubles as the found flag: arr[idx - 1] is read only once idx is nonzero.
        if (arr[k] > floor && (idx == 0 || arr[k] < arr[idx - 1])) idx = k + 1;
    }
    return idx == 0 ? 0 : arr[idx - 1];
}

// The mirror of MinValAboveIdxI: finds the largest value strictly below ceiling, with the first
// position kept on ties, and gives idx = 0 and a result of 0 when nothing qualifies.
int MaxValBelowIdxI(std::span<const int> arr, int n, int ceiling, int& idx) {
    idx = 0;
    if (n < 1) return 0;
    need(arr, n, "MaxValBelowIdxI");
    for (int k = 0; k < n; ++k) {
        if (arr[k] < ceiling && (idx == 0 || arr[k] > arr[idx - 1])) idx = k + 1;
    }
    return idx == 0 ? 0 : arr[idx - 1];
}

// Returns the last position holding val, counted from 1: {5, 3, 5} with val 5 gives 3. Returns 0
// when val is absent or n < 1.
int FindLastI(int val, int n, std::span<const int> arr) {
    if (n < 1) return 0;
    need(arr, n, "FindLastI");
    int last = 0;
    for (int k = 0; k < n; ++k) {
        if (arr[k] == val) last = k + 1;
    }
    return last;
}

}  // namespace zeview::numeric
