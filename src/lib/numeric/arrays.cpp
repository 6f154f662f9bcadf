// arrays.cpp: filling, zeroing, copying, negating, scaling and adding whole arrays, and the
// in-place increments of one scalar by another. The fills, copies and scaled sums are the
// core's element loops under the library's names and argument order.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/vecmat.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/numeric/report.hpp"

namespace zeview::numeric {

using detail::need;

namespace {

// Two's-complement wrap-around of 4-byte integers, in unsigned arithmetic.
int wrap_add(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }
// Same unsigned route for subtraction, so INT_MIN minus 1 comes out as INT_MAX instead of
// overflowing.
int wrap_sub(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b)); }
// Products keep the low 32 bits: 65536 * 65536 gives 0, and INT_MAX * 2 gives -2.
int wrap_mul(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) * static_cast<unsigned>(b)); }

}  // namespace

void FillR8(std::span<double> a, int n, double v) { core::fill_elements(detail::first_n(a, n, "FillR8"), v); }
void FillI(std::span<int> a, int n, int v) { core::fill_elements(detail::first_n(a, n, "FillI"), v); }
void FillI_b(std::span<int> a, int n, int v) { core::fill_elements(detail::first_n(a, n, "FillI_b"), v); }
void FillBytes(std::span<unsigned char> a, int n, int c) {
    // Only the low byte of c is stored, so c = 321 fills with 65 and c = -1 fills with 255.
    core::fill_elements(detail::first_n(a, n, "FillBytes"), static_cast<unsigned char>(c & 0xff));
}
void ZeroBytes(std::span<unsigned char> a, int n) {
    core::fill_elements(detail::first_n(a, n, "ZeroBytes"), static_cast<unsigned char>(0));
}
void ZeroArrI(std::span<int> a, int n) { core::ZEROA(detail::first_n(a, n, "ZeroArrI")); }
void ZeroArrI_b(std::span<int> a, int n) { core::ZEROA(detail::first_n(a, n, "ZeroArrI_b")); }
void ZeroArrR8(std::span<double> a, int n) { core::ZEROAD(detail::first_n(a, n, "ZeroArrR8")); }
// Every element becomes -1, with all bits set; the odd-bit test in assign.cpp reads that as true.
void TrueArrL(std::span<int> a, int n) { core::fill_elements(detail::first_n(a, n, "TrueArrL"), -1); }
void Zero3R8(double& x, double& y, double& z) { x = y = z = 0.0; }

void CopyVecR8(std::span<const double> a, std::span<double> b, int n) {
    // Only b is cut to n here; a is passed whole, so how far a is read rests on COPYAD.
    core::COPYAD(detail::first_n(b, n, "CopyVecR8"), a);
}
void PackTenR8(double v1, double v2, double v3, double v4, double v5, double v6, double v7, double v8, double v9,
               double v10, std::span<double, 10> Arr) {
    // v1 lands in Arr[0] and v10 in Arr[9]; the span's fixed extent of 10 means no size check is
    // needed.
    const double v[10] = {v1, v2, v3, v4, v5, v6, v7, v8, v9, v10};
    std::copy(v, v + 10, Arr.begin());
}
void UnpackTenR8(std::span<const double, 10> Arr, double& v1, double& v2, double& v3, double& v4, double& v5,
                 double& v6, double& v7, double& v8, double& v9, double& v10) {
    double* v[10] = {&v1, &v2, &v3, &v4, &v5, &v6, &v7, &v8, &v9, &v10};
    // Reverses PackTenR8: Arr[0] goes to v1 and so on through Arr[9] to v10.
    for (int k = 0; k < 10; ++k) *v[k] = Arr[static_cast<std::size_t>(k)];
}
void CopyVecR4(std::span<const float> a, std::span<float> b, int n) {
    core::COPYA(detail::first_n(b, n, "CopyVecR4"), a);
}
void CopyVecI(std::span<const int> a, std::span<int> b, int n) { core::COPYA(detail::first_n(b, n, "CopyVecI"), a); }
void CopyVecI_c(std::span<const int> a, std::span<int> b, int n) {
    core::COPYA(detail::first_n(b, n, "CopyVecI_c"), a);
}
void CopyVecI_b(std::span<const int> a, int n, std::span<int> b) {
    core::COPYA(detail::first_n(b, n, "CopyVecI_b"), a);
}
void CopyVecR4toR8(std::span<const float> a, std::span<double> b, int n) {
    core::CPYSTD(detail::first_n(b, n, "CopyVecR4toR8"), a);
}

void MinusCopyVecR8(std::span<const double> a, std::span<double> b, int n) {
    const std::span<double> to = detail::first_n(b, n, "MinusCopyVecR8");
    // a is checked against n before the loop, which reads a[k] for every k below the length of to.
    need(a, n, "MinusCopyVecR8");
    // This is plain negation, so 0.0 becomes -0.0 and a NaN stays NaN.
    for (std::size_t k = 0; k < to.size(); ++k) to[k] = -a[k];
}

void ScaleVecR8(std::span<double> a, int n, double s) {
    const std::span<double> v = detail::first_n(a, n, "ScaleVecR8");
    // Source and destination are the same span v, with the source viewed as const, so the scaling
    // is done in place.
    core::scale_elements(std::span<const double>(v), s, v, "ScaleVecR8");
}
void ScaleVecR4(std::span<float> a, int n, float s) {
    const std::span<float> v = detail::first_n(a, n, "ScaleVecR4");
    core::scale_elements(std::span<const float>(v), s, v, "ScaleVecR4");
}
void ScaleVecI(std::span<int> a, int n, int m) {
    // The multiply wraps: with m = 2, an element of 1073741824 becomes -2147483648 rather than
    // overflowing.
    for (int& x : detail::first_n(a, n, "ScaleVecI")) x = wrap_mul(x, m);
}
void ScaleCopyVecR8(int n, std::span<const double> a, double s, std::span<double> b) {
    core::scale_elements(detail::first_n(a, n, "ScaleCopyVecR8"), s, b, "ScaleCopyVecR8");
}

void AbsVecR8(std::span<double> a, int n) {
    for (double& x : detail::first_n(a, n, "AbsVecR8")) x = std::fabs(x);
}
void AbsVecI(std::span<int> a, int n) {
    // Negating -2147483648 would need +2147483648, which int cannot hold, so that value is
    // skipped.
    for (int& x : detail::first_n(a, n, "AbsVecI")) {
        if (x < 0 && x != -2147483647 - 1) x = -x;  // the most negative integer stays
    }
}

void AddVecR8(std::span<const double> a, int n, std::span<double> b) {
    const std::span<double> y = detail::first_n(b, n, "AddVecR8");
    // y is passed both as the values to add to and as the destination, with factor 1.0, so a is
    // added into b in place.
    core::add_scaled(std::span<const double>(y), a, y, 1.0, "AddVecR8");
}
void AddVecR4(std::span<const float> a, int n, std::span<float> b) {
    const std::span<float> y = detail::first_n(b, n, "AddVecR4");
    core::add_scaled(std::span<const float>(y), a, y, 1.0f, "AddVecR4");
}
void AddVecI(std::span<const int> a, int n, std::span<int> b) {
    const std::span<int> y = detail::first_n(b, n, "AddVecI");
    need(a, n, "AddVecI");
    // Each sum wraps, so INT_MAX plus 1 stores INT_MIN.
    for (std::size_t k = 0; k < y.size(); ++k) y[k] = wrap_add(y[k], a[k]);
}
void SubVecR8(std::span<const double> a, int n, std::span<double> b) {
    const std::span<double> y = detail::first_n(b, n, "SubVecR8");
    need(a, n, "SubVecR8");
    for (std::size_t k = 0; k < y.size(); ++k) y[k] = y[k] - a[k];
}
void SubVecI(std::span<const int> a, int n, std::span<int> b) {
    const std::span<int> y = detail::first_n(b, n, "SubVecI");
    need(a, n, "SubVecI");
    for (std::size_t k = 0; k < y.size(); ++k) y[k] = wrap_sub(y[k], a[k]);
}
void SumVecR8(std::span<const double> a, std::span<const double> b, int n, std::span<double> c) {
    // Only a is cut to n; b and c go whole to add_scaled, which receives c as the destination.
    core::add_scaled(detail::first_n(a, n, "SumVecR8"), b, c, 1.0, "SumVecR8");
}
void DiffVecR8(std::span<const double> a, std::span<const double> b, int n, std::span<double> c) {
    const std::span<const double> x = detail::first_n(a, n, "DiffVecR8");
    need(b, n, "DiffVecR8");
    need(c, n, "DiffVecR8");
    // c is written only at indices below x.size(), so any elements of c past that keep their
    // values.
    for (std::size_t k = 0; k < x.size(); ++k) c[k] = x[k] - b[k];
}
void AddConstVecR8(double s, int n, std::span<double> b) {
    for (double& x : detail::first_n(b, n, "AddConstVecR8")) x = x + s;
}
void AddConstVecI(int m, int n, std::span<int> b) {
    // The add wraps, so m = 1 turns INT_MAX into INT_MIN.
    for (int& x : detail::first_n(b, n, "AddConstVecI")) x = wrap_add(x, m);
}
void AxpyR8(double s, std::span<const double> x, int n, std::span<double> y) {
    const std::span<double> to = detail::first_n(y, n, "AxpyR8");
    // The scaled x is added onto y itself: to is both source and destination, cut to n elements.
    core::add_scaled(std::span<const double>(to), x, to, s, "AxpyR8");
}

// The scalar updates below change the referenced argument; those that return a value return the
// new value, not the old one.
void MulR8(double& x, double y) { x = x * y; }
void AddR8(double x, double& y) { y = y + x; }
// j is the target and i the amount, and the sum wraps the same way as in AddVecI.
void AddI(int i, int& j) { j = wrap_add(j, i); }
// Subtracts i from j, not j from i: i = 3 and j = 10 leave j = 7 and return 7.
int SubI(int i, int& j) { return j = wrap_sub(j, i); }
double AddToR8(double& x, double y) { return x = x + y; }
double AddToR8_b(double x, double& y) { return y = y + x; }
void AddToR8_c(double& x, double y) { x = x + y; }
double SubFromR8(double& x, double y) { return x = x - y; }
// For example, x = 2.5 becomes 3.5, and 3.5 is returned.
double p1R8(double& x) { return x = x + 1.0; }
double m1R8(double& x) { return x = x - 1.0; }

}  // namespace zeview::numeric
