// assign.cpp: assignments that return their value, conditional copies, fetch-and-reset,
// exchanges, in-place accumulation and negation.
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/vecmat.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/numeric/report.hpp"

namespace zeview::numeric {

using detail::need;

namespace {

// Only the lowest bit decides: -1 and 1 are true, while 0 and 2 are false.
bool is_true(int L) { return (L & 1) != 0; }

using detail::assign_text;

// Raises n by one and stores val at that 1-based position. On success it always returns false, and
// a full list throws before n changes. With Dim = 3, n = 2 gives n = 3 and arr[2] = val, while n =
// 3 throws.
template <class T>
bool append(int Dim, int& n, std::span<T> arr, T val, const char* who) {
    // The list must not run past its dimension or its storage.
    const long long next = static_cast<long long>(n) + 1;
    // next is built in 64 bits so that n = INT_MAX cannot overflow, and a negative n fails the
    // lower bound.
    if (next < 1 || next > Dim || next > static_cast<long long>(arr.size())) {
        throw std::length_error(std::string(who) + ": element " + std::to_string(next) + " is past the list");
    }
    n = static_cast<int>(next);
    arr[static_cast<std::size_t>(next - 1)] = val;
    return false;
}

// i and j are 1-based, so i = 1 and j = 3 swap arr[0] and arr[2]; the larger index is checked
// against the span by need.
template <class T>
void swap_elements(std::span<T> arr, int i, int j, const char* who) {
    need(arr, std::max(i, j), who);
    if (i < 1 || j < 1) throw std::length_error(std::string(who) + ": index below 1");
    std::swap(arr[static_cast<std::size_t>(i - 1)], arr[static_cast<std::size_t>(j - 1)]);
}

template <class T>
void swap_vectors(std::span<T> a, std::span<T> b, int n, const char* who) {
    // A count below 1 returns before need is called, leaving both spans untouched.
    if (n < 1) return;
    need(a, n, who);
    need(b, n, who);
    for (int k = 0; k < n; ++k) std::swap(a[k], b[k]);
}

}  // namespace

double AssignR8(double a, double& b) { return b = a; }
float AssignR4(float a, float& b) { return b = a; }
float AssignR8toR4(double a, float& b) { return b = static_cast<float>(a); }
// b keeps the full double; only the returned copy is narrowed to float.
float AssignR8AsR4(double a, double& b) {
    b = a;
    return static_cast<float>(a);
}
double Assign2R8(double a, double& b, double& c) {
    b = a;
    c = a;
    return a;
}
float Assign2R4(float a, float& b, float& c) {
    b = a;
    c = a;
    return a;
}
int AssignI_b(int a, int& b) { return b = a; }
bool AssignTrueI(int a, int& b) {
    b = a;
    return true;
}
double AssignAbsR8(double a, double& b) { return b = std::fabs(a); }
// b gets |a|, but a is returned unchanged; AssignRetAbsR8 below does the opposite.
double AbsR8(double a, double& b) {
    b = std::fabs(a);
    return a;
}
double AssignRetAbsR8(double a, double& b) {
    b = a;
    return std::fabs(a);
}
double AddAssignR8(double a, double b, double& c) { return c = a + b; }

std::string AssignFirstC(std::string_view a, std::string& b) {
    // If a or b is empty, a single blank is returned and b is left as it was.
    if (a.empty() || b.empty()) return " ";
    assign_text(b, a);
    // The first character of b, as it stands after assign_text, is returned.
    return b.substr(0, 1);
}

void AssignPairR8(double a, double b, double& c, double& d) {
    c = a;
    d = b;
}

// An odd L copies b into a, and an even L copies a into b: L = -1 sets a, while L = 0 sets b.
void CopyIfI(int L, int& a, int& b) {
    if (is_true(L)) {
        a = b;
    } else {
        b = a;
    }
}
void CopyIfR8(int L, double& a, double& b) {
    if (is_true(L)) {
        a = b;
    } else {
        b = a;
    }
}
void CopyIfC(int L, std::string& a, std::string& b) {
    if (is_true(L)) {
        assign_text(a, b);
    } else {
        assign_text(b, a);
    }
}

// When L is false, r is rounded by adding 0.5 and then truncating toward zero: r = 2.5 gives 3,
// but r = -2.7 gives trunc(-2.2) = -2.
void ConvertIfIR8(int L, double& r, int& i) {
    if (is_true(L)) {
        r = static_cast<double>(i);
        return;
    }
    // Clamped: a real past the int range (or NaN) must not become an arbitrary integer.
    i = detail::trunc_to_int(r + 0.5);
}

// Each of these returns the old value and leaves the new one behind; TakeTrueL leaves -1, which
// is_true reads as true.
int TakeZeroI(int& v) { return std::exchange(v, 0); }
double TakeZeroR8(double& v) { return std::exchange(v, 0.0); }
int TakeTrueL(int& v) { return std::exchange(v, -1); }
int ExchangeI(int& a, int b) { return std::exchange(a, b); }

bool AppendR8(int Dim, int& n, std::span<double> arr, double val) { return append(Dim, n, arr, val, "AppendR8"); }
bool AppendI(int Dim, int& n, std::span<int> arr, int val) { return append(Dim, n, arr, val, "AppendI"); }

void SwapI_b(int& a, int& b) { std::swap(a, b); }
void SwapR8(double& a, double& b) { std::swap(a, b); }
// The unnamed second argument is ignored; the bound comes from the span itself.
void SwapElemI(std::span<int> arr, int, int i, int j) { swap_elements(arr, i, j, "SwapElemI"); }
void SwapElemR8(std::span<double> arr, int, int i, int j) { swap_elements(arr, i, j, "SwapElemR8"); }

// b is saved in w first because the next step overwrites it; w ends up holding the original b.
void SwapC(std::string& a, std::string& b, std::string& w) {
    assign_text(w, b);
    assign_text(b, a);
    assign_text(a, w);
}

void SwapVecR8(std::span<double> a, std::span<double> b, int n) { swap_vectors(a, b, n, "SwapVecR8"); }
void SwapVecI(std::span<int> a, std::span<int> b, int n) { swap_vectors(a, b, n, "SwapVecI"); }

void AddProdR8(double a, double b, double& c) { c = c + a * b; }

// Two's-complement wrap-around, done in unsigned arithmetic so that it is defined.
int AddToRetI(int a, int& b) {
    b = static_cast<int>(static_cast<unsigned>(b) + static_cast<unsigned>(a));
    return b;
}
// This is a bitwise complement: -1 and 0 swap, but 1 becomes -2, which is_true reads as false.
int NotL(int& x) { return x = ~x; }
int NegI(int& x) {
    // Negation is done in unsigned arithmetic: 5 becomes -5, and -2147483648 comes back as itself.
    x = static_cast<int>(0u - static_cast<unsigned>(x));
    return x;
}
double NegR8(double& x) { return x = -x; }

}  // namespace zeview::numeric
