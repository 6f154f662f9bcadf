// predicates.cpp: bounds and interval tests, whole-array tests, signs as numbers of the
// kind a caller needs, fractional and integer parts with guards; and whole-vector
// reordering, sequences and counts.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/fio.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/numeric/report.hpp"

namespace zeview::numeric {

using detail::need;

namespace {

// Logical values are judged by their lowest bit, so 1 and 3 count as true and 2 counts as false;
// AllTrueL and EqualVecL read their ints this way.
bool low_bit(int w) { return (w & 1) != 0; }

}  // namespace

// --- bounds and interval tests -------------------------------------------------------------

int BoundI(int i, int lo, int hi) { return i <= lo ? lo : std::min(i, hi); }

// A value above hi wraps to lo, and a value below lo wraps to hi. With lo=1 and hi=5, i=7 gives 1
// and i=0 gives 5. When lo > hi, a value that is both below lo and above hi gives 0: lo=5, hi=1,
// i=3 gives 0.
int WrapBoundsI(int i, int lo, int hi) {
    if (i >= lo) return i <= hi ? i : lo;
    return i <= hi ? hi : 0;
}

bool InsideI(int i, int lo, int hi) { return lo <= i && i <= hi; }
// The bounds themselves count as outside here. With lo=1 and hi=5, both i=1 and i=5 give true;
// OutsideHalfOpenI on the next line gives false for i=5.
bool OutsideOpenI(int i, int lo, int hi) { return i <= lo || i >= hi; }
bool OutsideHalfOpenI(int i, int lo, int hi) { return i <= lo || i > hi; }
// The interval is widened by eps on each side: a=0, b=1, eps=0.01 accepts x=-0.005 and x=1.005.
bool InsideTolR8(double x, double a, double b, double eps) { return a <= x + eps && x - eps <= b; }
bool OnOrOutsideTolR8(double x, double a, double b, double eps) { return x - eps <= a || b <= x + eps; }
// Zero or negative arguments give false even when i >= j.
bool GEPosI(int i, int j) { return i >= 1 && j >= 1 && i >= j; }
int PosI01(int i) { return i > 0 ? 1 : 0; }

// --- whole-array tests ------------------------------------------------------------------------

bool AllZeroI(std::span<const int> a, int n) {
    // first_n yields no elements for n < 1, so all_of gives true. AllZeroI, AllTrueL and AllEqualI
    // then report true, and their negations report false.
    const auto v = detail::first_n(a, n, "AllZeroI");
    return std::all_of(v.begin(), v.end(), [](int x) { return x == 0; });
}
bool AnyNonZeroI(std::span<const int> a, int n) { return !AllZeroI(a, n); }
bool AllTrueL(std::span<const int> a, int n) {
    const auto v = detail::first_n(a, n, "AllTrueL");
    return std::all_of(v.begin(), v.end(), low_bit);
}
bool AnyFalseL(std::span<const int> a, int n) { return !AllTrueL(a, n); }
bool EqualVecI(std::span<const int> a, std::span<const int> b, int n) {
    const auto v = detail::first_n(a, n, "EqualVecI");
    // b is checked for n elements separately, because std::equal reads b only from its begin and
    // would not stop at b's end.
    need(b, n, "EqualVecI");
    return std::equal(v.begin(), v.end(), b.begin());
}
bool DiffVecI(std::span<const int> a, std::span<const int> b, int n) { return !EqualVecI(a, b, n); }
bool EqualVecL(std::span<const int> a, std::span<const int> b, int n) {
    const auto v = detail::first_n(a, n, "EqualVecL");
    need(b, n, "EqualVecL");
    // Comparing low bits makes 1 and 3 equal as logicals, while 1 and 2 differ.
    return std::equal(v.begin(), v.end(), b.begin(), [](int x, int y) { return low_bit(x) == low_bit(y); });
}
bool DiffVecL(std::span<const int> a, std::span<const int> b, int n) { return !EqualVecL(a, b, n); }
bool AllEqualI(std::span<const int> a, int m, int n) {
    const auto v = detail::first_n(a, n, "AllEqualI");
    return std::all_of(v.begin(), v.end(), [m](int x) { return x == m; });
}
bool AnyNotEqualI(std::span<const int> a, int m, int n) { return !AllEqualI(a, m, n); }
// The count n comes before the limit m here, the reverse of the argument order in AllEqualI.
bool AnyLessI(std::span<const int> a, int n, int m) {
    const auto v = detail::first_n(a, n, "AnyLessI");
    return std::any_of(v.begin(), v.end(), [m](int x) { return x < m; });
}
bool HasDupI(std::span<const int> a, int n) {
    const auto v = detail::first_n(a, n, "HasDupI");
    // Every pair is compared once, n*(n-1)/2 tests (6 for n=4), and the loop returns at the first
    // equal pair.
    for (std::size_t k = 0; k < v.size(); ++k) {
        for (std::size_t l = k + 1; l < v.size(); ++l) {
            if (v[k] == v[l]) return true;
        }
    }
    return false;
}
bool FindI(int n, std::span<const int> a, int m, int& pos) {
    // pos is zeroed first, so it stays 0 when m is absent or n < 1.
    pos = 0;
    const auto v = detail::first_n(a, n, "FindI");
    const auto it = std::find(v.begin(), v.end(), m);
    if (it == v.end()) return false;
    // The position is 1-based and belongs to the first match: a={4,7,7} with m=7 gives pos 2.
    pos = static_cast<int>(it - v.begin()) + 1;
    return true;
}

// --- signs, parts and guards ------------------------------------------------------------------

float SignR8(double x) { return x < 0.0 ? -1.0f : 1.0f; }
// As in SignR8, zero and negative zero give 1, never 0, and NaN also gives 1 because its
// comparison fails.
float SignR4(float x) { return x < 0.0f ? -1.0f : 1.0f; }
float SignIR4(int i) { return i < 0 ? -1.0f : 1.0f; }
int SignI(int i) { return i < 0 ? -1 : 1; }

// The whole part is taken as a 4-byte integer: past its range the difference is at least 1
// and the result 0, which the library keeps (the clamp stands for the overflow).
double FracPartR8(double x) {
    // The sign follows x: x=-2.75 truncates to -2, so f is -0.75.
    const double f = x - detail::trunc_to_int(x);
    return std::fabs(f) >= 1.0 ? 0.0 : f;
}
float FracPartR4(float x) {
    const float f = x - static_cast<float>(detail::trunc_to_int(x));
    return std::fabs(f) >= 1.0f ? 0.0f : f;
}
// The factor lifts a value lying just below a whole number before truncation: 2.9999999 becomes
// about 3.0000002 and gives 3, while 2.5 still gives 2.
int IntAbsR8(double x) { return detail::trunc_to_int(std::fabs(x) * 1.0000001); }
float PushOffR4(float x) {
    // Magnitudes below 1e-4 become 0; other values move 1e-4 further from zero with their sign
    // kept, so -0.5 becomes -0.5001.
    if (std::fabs(x) < 1e-4f) return 0.0f;
    return (std::fabs(x) + 1e-4f) * SignR4(x);
}
int Log10p1I(int i) {
    // Zero is given one digit because log10(0) has no finite value.
    if (i == 0) return 1;
    // The absolute value is taken in long long so the most negative int does not overflow. The 0.1
    // lifts log10 of an exact power of ten that rounds just below a whole number: i=1000 gives
    // 3+1=4, and i=-50 gives 1+1=2.
    const float m = static_cast<float>(std::llabs(static_cast<long long>(i)));
    return detail::trunc_to_int(std::log10(m) + 0.1f) + 1;
}

// --- vector reordering, filling and counting -----------------------------------------------------

namespace {

// Indices are 1-based. Case 1 scatters (W[idx[k]] = V[k]) and Case 2 gathers (W[k] = V[idx[k]]).
// With V={a,b,c} and idx={3,1,2}, Case 1 gives W={b,c,a} and Case 2 gives W={c,a,b}.
template <class T>
void rearrange(int Case, std::span<const T> V, std::span<const int> idx, int n, std::span<T> W, const char* stamp) {
    // Case is checked before n, so an unsupported Case halts even when n < 1.
    if (Case != 1 && Case != 2) {
        core::write_list(6, std::string(">>> Error(") + stamp + ") in subroutine \"ReArrangeVectorR\"");
        core::write_list(6, "Case=", Case, " not supported.");
        detail::halt();
    }
    if (n < 1) return;
    need(idx, n, "ReArrangeVectorR");
    need(V, n, "ReArrangeVectorR");
    need(W, n, "ReArrangeVectorR");
    for (int k = 0; k < n; ++k) {
        const int p = idx[k];
        // A position outside the arrays is refused instead of reading or writing past them.
        if (p < 1 || p > static_cast<int>(Case == 1 ? W.size() : V.size())) {
            throw std::length_error("ReArrangeVectorR: index " + std::to_string(p) + " outside the array");
        }
        // In Case 1 the W positions missing from idx keep their old values, and when an index
        // repeats, the later k wins.
        if (Case == 1)
            W[p - 1] = V[k];
        else
            W[k] = V[p - 1];
    }
}

// Only elements strictly below limit are counted; cnt restarts at 0, and n < 1 gives 0 and false.
template <class T>
bool count_below(std::span<const T> arr, int n, T limit, int& cnt, const char* who) {
    cnt = 0;
    for (const T x : detail::first_n(arr, n, who)) {
        if (x < limit) ++cnt;
    }
    return cnt >= 1;
}

}  // namespace

void ReArrangeVectorR(int Case, std::span<const float> V, std::span<const int> idx, int n, std::span<float> W) {
    // The two wrappers differ only in element type and in the stamp shown in the error text.
    rearrange(Case, V, idx, n, W, "020421:0400");
}
void ReArrangeVectorR8(int Case, std::span<const double> V, std::span<const int> idx, int n, std::span<double> W) {
    rearrange(Case, V, idx, n, W, "020421:0401");
}

void FillStepI(int start, int step, int n, std::span<int> arr) {
    // Unsigned arithmetic makes the wrap well defined. For example, start=1, step=3, n=4 fills 1,
    // 4, 7, 10.
    unsigned v = static_cast<unsigned>(start);  // wraps like 4-byte integers
    for (int& x : detail::first_n(arr, n, "FillStepI")) {
        x = static_cast<int>(v);
        v += static_cast<unsigned>(step);
    }
}

void FillRangeI(int i1, int i2, std::span<int> arr) {
    if (i2 < i1) return;
    // The count is computed in long long, so i1=INT_MIN with i2=INT_MAX does not overflow. i1=3
    // and i2=6 fill arr[0..3] with 3, 4, 5, 6.
    const long long n = static_cast<long long>(i2) - i1 + 1;
    need(arr, n, "FillRangeI");
    for (long long k = 0; k < n; ++k) arr[static_cast<std::size_t>(k)] = static_cast<int>(i1 + k);
}

void ScaleVecR8byI(std::span<double> arr, int n, int k) {
    for (double& x : detail::first_n(arr, n, "ScaleVecR8byI")) x = x * static_cast<double>(k);
}

void NegVecR8(std::span<double> v, int n) {
    for (double& x : detail::first_n(v, n, "NegVecR8")) x = -x;
}

// The thresholds leave tiny negatives uncounted, such as -1e-30 in 4-byte reals, as well as -0.0;
// integers count only values strictly below 0.
bool CountNegR4(std::span<const float> arr, int n, int& cnt) { return count_below(arr, n, -1e-20f, cnt, "CountNegR4"); }
bool CountNegR8(std::span<const double> arr, int n, int& cnt) { return count_below(arr, n, -1e-90, cnt, "CountNegR8"); }
bool CountNegI(std::span<const int> arr, int n, int& cnt) { return count_below(arr, n, 0, cnt, "CountNegI"); }

}  // namespace zeview::numeric
