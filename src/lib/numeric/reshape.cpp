// reshape.cpp: copies between arrays of different shapes (a vector into a four-index array
// and back, a two-index array into a vector, a block between two-index arrays with their
// own bounds, a 3 x 3 matrix into three vectors, arrays of texts) and the small packers.
// Arrays are stored by columns: the first index varies fastest.
#include <algorithm>
#include <string>

#include "core/fio.hpp"
#include "core/vecmat.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/numeric/report.hpp"

namespace zeview::numeric {

using detail::need;

namespace {

// A product of 4-byte counts, shown as the 4-byte integer it is (clamped past its range).
int clamp_int(long long v) { return static_cast<int>(std::clamp<long long>(v, -2147483647LL - 1, 2147483647LL)); }

struct Counts {
    int dI, dJ, dK, nI, nJ, nK, nL, nX;
    // The product is formed in long long, so four counts of 1000 (1e12) cannot overflow an int.
    long long product() const { return static_cast<long long>(nI) * nJ * nK * nL; }
};

// The checks of the four-index copies: a message in free form and a halt.
void check_four(const Counts& c, const char* heading) {
    // All four conditions are evaluated first so that every failing one is listed before the halt.
    // nX < product means the vector is shorter than the elements to be copied.
    const bool few = c.nX<c.product(), i = c.nI> c.dI, j = c.nJ > c.dJ, k = c.nK > c.dK;
    if (!few && !i && !j && !k) return;
    core::write_line(6, "");
    core::write_line(6, heading);
    detail::empty_lines(6, 2);
    if (few) core::write_list(6, "nI*nJ*nK*nL > nX");
    if (i) core::write_list(6, "nI > dI");
    if (j) core::write_list(6, "nJ > dJ");
    if (k) core::write_list(6, "nK > dK");
    core::write_line(6, "");
    core::write_list(6, "nI*nJ*nK*nL =", clamp_int(c.product()));
    core::write_line(6, "");
    core::write_list(6, "nI =", c.nI);
    core::write_list(6, "nJ =", c.nJ);
    core::write_list(6, "nK =", c.nK);
    core::write_list(6, "nL =", c.nL);
    core::write_line(6, "");
    core::write_list(6, "nX =", c.nX);
    detail::halt();
}

// Calls f(p, q) for the vector position p and the array position q of every element, with
// i fastest, then j, k and l.
template <class F>
void for_four(const Counts& c, std::size_t arraySize, std::size_t vectorSize, const char* who, F f) {
    // A count below 1 copies nothing; this happens after check_four has already passed.
    if (c.nI < 1 || c.nJ < 1 || c.nK < 1 || c.nL < 1) return;
    const long long dI = c.dI, dJ = c.dJ, dK = c.dK;
    // last is the array position of the final element. With dI=4, dJ=3, dK=2 and every count 2,
    // last = 1 + 4*(1 + 3*(1 + 2*1)) = 41, so the array needs 42 elements.
    const long long last = (c.nI - 1) + dI * ((c.nJ - 1) + dJ * ((c.nK - 1) + dK * (c.nL - 1)));
    // Both sizes are checked before the first write, so a short array throws without leaving a
    // partial copy.
    if (static_cast<long long>(arraySize) <= last || static_cast<long long>(vectorSize) < c.product()) {
        throw std::length_error(std::string(who) + ": the arrays are smaller than their counts");
    }
    std::size_t p = 0;
    for (long long l = 0; l < c.nL; ++l) {
        for (long long k = 0; k < c.nK; ++k) {
            for (long long j = 0; j < c.nJ; ++j) {
                // p counts up in vector order, while q skips the gap between nI and dI at each new
                // j: with dI=4 and nI=2, p = 0, 1, 2, 3 map to q = 0, 1, 4, 5.
                for (long long i = 0; i < c.nI; ++i) f(p++, static_cast<std::size_t>(i + dI * (j + dJ * (k + dK * l))));
            }
        }
    }
}

}  // namespace

void copy_vector_into_matrixIJKM_R(int dI, int dJ, int dK, int nI, int nJ, int nK, int nL, int nX,
                                   std::span<const double> X, std::span<double> A) {
    const Counts c{dI, dJ, dK, nI, nJ, nK, nL, nX};
    check_four(c, " *** Error(091214.1101) in copy_vector_into_matrixIJKM_R ***");
    // The two four-index copies share their checks and traversal; only the direction of the
    // assignment in the lambda differs.
    for_four(c, A.size(), X.size(), "copy_vector_into_matrixIJKM_R",
             [&](std::size_t p, std::size_t q) { A[q] = X[p]; });
}

void copy_matrixIJKM_into_vector_R(int dI, int dJ, int dK, int nI, int nJ, int nK, int nL, int nX,
                                   std::span<const double> A, std::span<double> X) {
    const Counts c{dI, dJ, dK, nI, nJ, nK, nL, nX};
    check_four(c, " *** Error(091214.1102) in Sub.copy_matrixIJKM_into_vector_R ***");
    for_four(c, A.size(), X.size(), "copy_matrixIJKM_into_vector_R",
             [&](std::size_t p, std::size_t q) { X[p] = A[q]; });
}

void copy_matrixIJ_into_vector_R(int dI, int nI, int nJ, int nX, std::span<const double> A, std::span<double> X) {
    const long long product = static_cast<long long>(nI) * nJ;
    // Only the vector length and the row count against dI are checked here; the traversal below
    // supplies the array-size test.
    const bool few = nX<product, rows = nI> dI;
    if (few || rows) {
        core::write_line(6, "");
        core::error_line(6, " *** Error(100909.1102) in Sub.copy_matrixIJ_into_vector_R ***");
        detail::empty_lines(6, 2);
        if (few) core::write_list(6, "nI*nJ > nX");
        if (rows) core::write_list(6, "nI > dI");
        core::write_line(6, "");
        core::write_list(6, "nI*nJ =", clamp_int(product));
        core::write_line(6, "");
        core::write_list(6, "nI =", nI);
        core::write_list(6, "nJ =", nJ);
        core::write_line(6, "");
        core::write_list(6, "nX =", nX);
        detail::halt();
    }
    // With dJ, dK, nK and nL set to 1, for_four becomes a two-index walk in which q = i + dI*j.
    const Counts c{dI, 1, 1, nI, nJ, 1, 1, nX};
    for_four(c, A.size(), X.size(), "copy_matrixIJ_into_vector_R", [&](std::size_t p, std::size_t q) { X[p] = A[q]; });
}

// Source rows i1..ie and columns j1..je of A, whose bounds are AI1..AIe and AJ1..AJe, go to B from
// (p1, q1) onward. The result is true after a reported bound error and false otherwise, including
// for an empty block.
bool CopyMatrixIJ_R(int nU, std::span<const int> U, int AI1, int AIe, int AJ1, int AJe, int i1, int ie, int j1, int je,
                    std::span<const double> A, int BI1, int BIe, int BJ1, int BJe, int p1, int q1,
                    std::span<double> B) {
    // pe and qe are the last target row and column: p1=2, i1=5, ie=7 give pe=4.
    const long long pe = static_cast<long long>(p1) + (static_cast<long long>(ie) - i1);
    const long long qe = static_cast<long long>(q1) + (static_cast<long long>(je) - j1);
    struct Check {
        bool failed;
        const char* text;
        const char* stamp;
        const char* n1;
        long long v1;
        const char* n2;
        long long v2;
    };
    const Check checks[] = {
        {ie > AIe, "ie > AIe", "070609.1311", "ie ", ie, "AIe", AIe},
        {pe > BIe, "pe > BIe", "070609.1321", "pe ", pe, "BIe", BIe},
        {je > AJe, "je > AJe", "070609.1311", "je ", je, "AJe", AJe},
        {qe > BJe, "qe > BJe", "070609.1322", "qe ", qe, "BJe", BJe},
        {i1 < AI1, "i1 < AI1", "070609.1315", "i1 ", i1, "AI1", AI1},
        {p1 < BI1, "p1 < BI1", "070609.1325", "p1 ", p1, "BI1", BI1},
        {j1 < AJ1, "j1 < AJ1", "070609.1316", "j1 ", j1, "AJ1", AJ1},
        {q1 < BJ1, "q1 < BJ1", "070609.1326", "q1 ", q1, "BJ1", BJ1},
    };
    // Only the first failing check in table order is reported, on each listed unit, and the
    // function then returns true without copying.
    for (const Check& c : checks) {
        if (!c.failed) continue;
        for (const int u : detail::listed(nU, U)) {
            core::write_line(u, "");
            core::error_line(u, std::string(" Error(") + c.stamp + " in Fun.CopyMatrixIJ_R:");
            detail::empty_lines(u, 2);
            core::write_line(u, std::string(" *** ") + c.text + " ***");
            core::write_line(u, "");
            core::write(u, "(5x,a,a,i8)", c.n1, "=", c.v1);
            core::write(u, "(5x,a,a,i8)", c.n2, "=", c.v2);
            detail::empty_lines(u, 2);
        }
        return true;
    }
    // An empty block copies nothing and returns false, but only after the bound checks above have
    // passed.
    if (ie < i1 || je < j1) return false;
    // The column length comes from the declared row bounds: AI1=0 and AIe=9 give 10, and (AI1,
    // AJ1) sits at position 0.
    const long long ldA = static_cast<long long>(AIe) - AI1 + 1, ldB = static_cast<long long>(BIe) - BI1 + 1;
    const auto posA = [&](long long i, long long j) { return (i - AI1) + (j - AJ1) * ldA; };
    const auto posB = [&](long long i, long long j) { return (i - BI1) + (j - BJ1) * ldB; };
    // A must reach the position of (ie, je), and B the position of (pe, qe).
    need(A, posA(ie, je) + 1, "CopyMatrixIJ_R");
    need(B, posB(pe, qe) + 1, "CopyMatrixIJ_R");
    for (long long j = j1; j <= je; ++j) {
        for (long long i = i1; i <= ie; ++i) {
            // Each element (i, j) lands at (p1 + i - i1, q1 + j - j1), keeping its offset within
            // the block.
            B[static_cast<std::size_t>(posB(p1 + i - i1, q1 + j - j1))] = A[static_cast<std::size_t>(posA(i, j))];
        }
    }
    return false;
}

namespace {

// M is read as a column-stored 3 x 3 matrix. For M = 1..9, ij=1 gives a={1,2,3} (the first column)
// and ij=2 gives a={1,4,7} (the first row).
template <class T>
void three_vectors(int ij, std::span<const T> M, std::span<T> a, std::span<T> b, std::span<T> c) {
    if (ij != 1 && ij != 2) {
        core::write_list(6, "ERROR in \"copy_matrix3x3_into_3vectors\"");
        core::write_list(6, "i/j variable", ij);
        core::write_list(6, "i/j variable  can only be 1 or 2.");
        detail::halt();
    }
    need(M, 9, "copy_matrix3x3_into_3vectors");
    const std::span<T> out[3] = {a, b, c};
    for (int v = 0; v < 3; ++v) {
        need(out[v], 3, "copy_matrix3x3_into_3vectors");
        for (int k = 0; k < 3; ++k) out[v][k] = ij == 1 ? M[k + 3 * v] : M[v + 3 * k];  // columns, or rows
    }
}

void copy_texts(std::span<const std::string> a, std::span<std::string> b, int n, bool reversed, const char* who) {
    if (n < 1) return;
    need(a, n, who);
    need(b, n, who);
    // Only the lengths of the first texts of a and b are compared before the copy.
    const std::size_t La = a[0].size(), Lb = b[0].size();
    if (La != Lb) {
        core::write_list(6, std::string("Error(020720.1300) in SUBROUTINE ") + who);
        core::write_list(6, "*** Non comparable string lengths");
        core::write_list(6, " LEN(a[]) = ", La);
        core::write_list(6, " LEN(b[]) = ", Lb);
        core::write_list(6, " LEN(a[]) <>  LEN(b(1))");
        detail::halt();
    }
    // reversed copies a[n-1] into b[0] and so on: a={x,y,z} gives b={z,y,x}.
    for (int k = 0; k < n; ++k) b[k] = a[reversed ? n - 1 - k : k];
}

}  // namespace

void copy_matrix3x3_into_3vectors(int ij, std::span<const double> M, std::span<double> a, std::span<double> b,
                                  std::span<double> c) {
    three_vectors(ij, M, a, b, c);
}
void copy_matrix3x3_into_3vectors_R4(int ij, std::span<const float> M, std::span<float> a, std::span<float> b,
                                     std::span<float> c) {
    three_vectors(ij, M, a, b, c);
}

void CopyMatrixC(std::span<const std::string> a, std::span<std::string> b, int n) {
    copy_texts(a, b, n, false, "CopyMatrixC");
}
void CopyMatrixInvC(std::span<const std::string> a, std::span<std::string> b, int n) {
    copy_texts(a, b, n, true, "CopyMatrixInvC");
}

void Vec3R8(double x, double y, double z, std::span<double> v) { core::set_three(v, x, y, z, "Vec3R8"); }
void Vec3ToR8(std::span<const double> v, double& x, double& y, double& z) {
    need(v, 3, "Vec3ToR8");
    x = v[0];
    y = v[1];
    z = v[2];
}
void Vec4R8(double x, double y, double z, double w, std::span<double> v) {
    need(v, 4, "Vec4R8");
    v[0] = x;
    v[1] = y;
    v[2] = z;
    v[3] = w;
}
void Vec10R8(double s1, double s2, double s3, double s4, double s5, double s6, double s7, double s8, double s9,
             double s10, std::span<double> v) {
    need(v, 10, "Vec10R8");
    const double s[10] = {s1, s2, s3, s4, s5, s6, s7, s8, s9, s10};
    std::copy(s, s + 10, v.begin());
}
void Vec10ToR8(std::span<const double> v, double& s1, double& s2, double& s3, double& s4, double& s5, double& s6,
               double& s7, double& s8, double& s9, double& s10) {
    need(v, 10, "Vec10ToR8");
    // An array of pointers lets a single loop fill the ten outputs in order.
    double* s[10] = {&s1, &s2, &s3, &s4, &s5, &s6, &s7, &s8, &s9, &s10};
    for (int m = 0; m < 10; ++m) *s[m] = v[m];
}
void Copy3R8(double x, double y, double z, double& a, double& b, double& c) {
    a = x;
    b = y;
    c = z;
}
void PackXYZ(int n, std::span<const double> x, std::span<const double> y, std::span<const double> z,
             std::span<double> P) {
    // For n < 1 nothing is checked or written.
    if (n < 1) return;
    need(x, n, "PackXYZ");
    need(y, n, "PackXYZ");
    need(z, n, "PackXYZ");
    // The size is computed as 3LL*n so the product is formed in long long.
    need(P, 3LL * n, "PackXYZ");
    for (int i = 0; i < n; ++i) {
        // Coordinates are interleaved per point: x={1,2}, y={3,4}, z={5,6} give P={1,3,5,2,4,6}.
        P[3 * i] = x[i];
        P[3 * i + 1] = y[i];
        P[3 * i + 2] = z[i];
    }
}

}  // namespace zeview::numeric
