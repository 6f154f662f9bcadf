// vecmat.hpp: array, vector and matrix utilities and the dense linear solvers.
//
// Conventions of every routine here:
// - An array and its count are one std::span; the count of a vector routine is the size of
//   its first array, and the other arrays must hold at least as many elements. An empty
//   span does nothing.
// - Matrices are stored by columns: element (i, j), counted from 1, of a matrix with
//   leading dimension L sits at index (j - 1) * L + (i - 1). Without a leading dimension
//   an N1 x N2 matrix is packed (L = N1). Matrix routines keep their explicit counts; a
//   count below 1 does what each routine says (mostly nothing).
// - An array shorter than its count asks for is refused with std::length_error.
// - Single precision unless the name ends in D. "Words" are 4-byte elements: the word
//   routines have a float and an int form.
// - Destination first for every copy. Outputs may be inputs only where said.
#pragma once

#include <algorithm>
#include <functional>
#include <span>
#include <string>

#include "core/span_check.hpp"

namespace zeview::core {

// --- element-wise templates --------------------------------------------------------------
// The one loop of each operation, for the routines here and for the general libraries'
// routines that do the same under their own names and argument order. `who` names the
// routine in the refusal of a short array (std::length_error).
// A(k) = V for every element.
template <class T>
void fill_elements(std::span<T> a, T v) {
    std::fill(a.begin(), a.end(), v);
}
// DST(k) = SRC(k) converted, k over DST.
template <class D, class S>
void copy_elements(std::span<D> dst, std::span<const S> src, const char* who) {
    detail::need(src, static_cast<long long>(dst.size()), who);
    for (std::size_t k = 0; k < dst.size(); ++k) dst[k] = static_cast<D>(src[k]);
}
// Z(k) = X(k) + A * Y(k), k over X, the product rounded before the sum; Z may be X or Y.
template <class T>
void add_scaled(std::span<const T> x, std::span<const T> y, std::span<T> z, T a, const char* who) {
    detail::need(y, static_cast<long long>(x.size()), who);
    detail::need(z, static_cast<long long>(x.size()), who);
    for (std::size_t k = 0; k < x.size(); ++k) {
        const T p = a * y[k];
        z[k] = x[k] + p;
    }
}
// V(1..3) = (A, B, C).
template <class T>
void set_three(std::span<T> v, T a, T b, T c, const char* who) {
    detail::need(v, 3, who);
    v[0] = a;
    v[1] = b;
    v[2] = c;
}
// B(k) = S * A(k), k over A; B may be A.
template <class T>
void scale_elements(std::span<const T> a, T s, std::span<T> b, const char* who) {
    detail::need(b, static_cast<long long>(a.size()), who);
    for (std::size_t k = 0; k < a.size(); ++k) b[k] = s * a[k];
}

// --- fill, zero, copy, convert -----------------------------------------------------------
void ZERO1(float& x);
void ZERO1(int& x);
inline void ZERO1B(float& x) { ZERO1(x); }
inline void ZERO1B(int& x) { ZERO1(x); }
inline void ZERO1C(float& x) { ZERO1(x); }
inline void ZERO1C(int& x) { ZERO1(x); }
void ZERO1D(double& x);

void ZEROA(std::span<float> a);
void ZEROA(std::span<int> a);
inline void ZEROA2(std::span<float> a) { ZEROA(a); }
inline void ZEROA2(std::span<int> a) { ZEROA(a); }
void ZEROAD(std::span<double> a);

// The whole text (its current size) becomes blanks.
void BLANKS(std::string& t);

// V(1..3) = (A, B, C).
void SET3V(std::span<float> v, float a, float b, float c);
void SET3V(std::span<int> v, int a, int b, int c);

void COPYA(std::span<float> dst, std::span<const float> src);
void COPYA(std::span<int> dst, std::span<const int> src);
inline void COPYA2(std::span<float> dst, std::span<const float> src) { COPYA(dst, src); }
inline void COPYA2(std::span<int> dst, std::span<const int> src) { COPYA(dst, src); }
void COPYAD(std::span<double> dst, std::span<const double> src);
// Texts: each DST(k) keeps its size (its declared length); SRC(k) is cut to it or padded
// with blanks.
void COPYAS(std::span<std::string> dst, std::span<const std::string> src);
// Double to single, rounded to nearest; single to double, exact.
void CPYDTS(std::span<float> dst, std::span<const double> src);
void CPYSTD(std::span<double> dst, std::span<const float> src);

// --- sums and products -------------------------------------------------------------------
// Z(k) = X(k) + A * Y(k), k = 1..size of X; Z may be X or Y.
void ADDSCL(std::span<const float> x, std::span<const float> y, std::span<float> z, float a);
// C = A + S * B over the N1 * N2 elements; C may be A or B.
void ADDSCLM(std::span<const float> a, int n1, int n2, std::span<const float> b,
             std::span<float> c, float s);
// B = S * A over the N1 * N2 elements; B may be A.
void SCALEM(std::span<const float> a, int n1, int n2, float s, std::span<float> b);
// Sum of X(k) * Y(k) over the size of X; 0 for an empty X.
float DOTN(std::span<const float> x, std::span<const float> y);
// C = A x B for 3-vectors (A and B are read before C is written).
void CROSS(std::span<const float> a, std::span<const float> b, std::span<float> c);
void DCROSS(std::span<const double> a, std::span<const double> b, std::span<double> c);
// C(., j) = A x B(., j) for the three columns of the 3 x 3 matrix B; C must not be B.
void CROSSM(std::span<const float> a, std::span<const float> b, std::span<float> c);
// Y(1..N) = A * X for A of N rows and M columns; nothing when N < 1, Y = 0 when M < 1.
// Y must not be X.
void MATVEC(std::span<const float> a, int n, int m, std::span<const float> x, std::span<float> y);
// Y(1..N) = Y + S * A(1..N, 1..M) * X, A with leading dimension LDA; nothing when N < 1 or
// M < 1.
void MATVECA(std::span<const float> a, int lda, int n, int m, std::span<const float> x,
             std::span<float> y, float s);
// C (N1 x N3) = A (N1 x N2) * B (N2 x N3), packed; nothing when N1 < 1 or N3 < 1, C = 0
// when N2 < 1. C must not be A or B.
void MATMLT(std::span<const float> a, int n1, int n2, std::span<const float> b, int n3,
            std::span<float> c);
// B (N2 x N1) = transpose of A (N1 x N2); B must not be A.
void TRANSM(std::span<const float> a, int n1, int n2, std::span<float> b);
// A (N x N) = identity.
void IDENTM(std::span<float> a, int n);
// B (packed N1 x N2) = A(I0..I0+N1-1, J0..J0+N2-1), A with leading dimension LDA; and back.
void GETSUBM(std::span<float> b, int n1, int n2, std::span<const float> a, int lda, int i0, int j0);
void PUTSUBM(std::span<const float> b, int n1, int n2, std::span<float> a, int lda, int i0, int j0);

// --- dense linear solvers ----------------------------------------------------------------
// LU factorisation in place of the N x N matrix in A (leading dimension NDIM) with row
// pivoting: IPVT(k) is the pivot row of step k, IPVT(N) ends as +1 or -1 by the parity of
// the exchanges (det = IPVT(N) * product of the diagonal). The multipliers are stored
// below the diagonal with their sign reversed.
// Returns 0, or the first column k whose pivot is exactly zero (the matrix is singular;
// the factorisation is carried on past it as usual, and LUSOLV will refuse the factors).
int LUFACT(int ndim, int n, std::span<float> a, std::span<int> ipvt);
// `column`, when given, is called with k before column k (1..N-1) is eliminated.
int LUFACTD(int ndim, int n, std::span<double> a, std::span<int> ipvt,
            const std::function<void(int)>& column = {});
// Solves A x = B with the factors of LUFACT; B(1..N) is overwritten by x.
// Returns 0, or the first k with a zero diagonal element U(k, k): then B is left as it was.
int LUSOLV(int ndim, int n, std::span<const float> a, std::span<const int> ipvt, std::span<float> b);
int LUSOLVD(int ndim, int n, std::span<const double> a, std::span<const int> ipvt,
            std::span<double> b);
// Solves A x = B for the packed N x N matrix A by Gauss elimination with row pivoting;
// B is overwritten by x, A is destroyed. IERR = 0 on success; a zero pivot column writes
// "ERROR in GAUSS_ELIM: singular matrix" on unit 6 and gives IERR = 1.
void GAUSS_ELIM(std::span<float> a, std::span<float> b, int n, int& ierr);

}  // namespace zeview::core
