// trigrid.cpp: the point on a triangle in space and on a triangulated structured grid.
#include "core/trigrid.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "core/files.hpp"
#include "core/error_box.hpp"
#include "core/fio.hpp"

namespace zeview::core {

namespace {

using P3d = std::array<double, 3>;

P3d sub(const P3d& a, const P3d& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double dot_trigrid(const P3d& a, const P3d& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
P3d cross(const P3d& a, const P3d& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double norm2(const P3d& a) { return dot_trigrid(a, a); }
double norm(const P3d& a) { return std::sqrt(norm2(a)); }
// This is the sum of absolute components. as_segment uses it to measure how far past an end the
// point lies.
double norm1(const P3d& a) { return std::abs(a[0]) + std::abs(a[1]) + std::abs(a[2]); }

// Twice the absolute area of the plane triangle (a, b, c).
double area2(double au, double av, double bu, double bv, double cu, double cv) {
    // It is used in each coordinate plane: a point inside the triangle splits it into three parts
    // whose areas add up to the whole, while a point outside makes the parts add up to more.
    return std::abs((bu - au) * (cv - av) - (bv - av) * (cu - au));
}

bool reject(TriangleHit& h, int& caso) {
    // Every rejection clears the hit and sets kind 0, so the caller sees no weights from a try
    // that was only partly done.
    h = TriangleHit{};
    caso = 0;
    return false;
}

// The degenerate triangle as a segment (all vertices on a line, or two together).
bool as_segment(const std::array<P3d, 3>& P, const P3d& p, const std::array<double, 3>& len2, double L1, double L2,
                TriangleHit& h, int& caso) {
    // short_edge is the first edge, 1-based, whose squared length is below L1. Edge k is opposite
    // vertex k. A value of 0 means the three vertices are apart but on one line.
    int short_edge = 0;
    for (int k = 0; k < 3 && short_edge == 0; ++k)
        if (len2[static_cast<std::size_t>(k)] < L1) short_edge = k + 1;
    std::array<double, 3> wgt{};
    double c = 0.0;
    if (short_edge != 0) {
        // A the short edge's midpoint, B the vertex opposite it.
        const int lone = short_edge - 1;
        const int e1 = (lone + 1) % 3, e2 = (lone + 2) % 3;
        const P3d A{(P[static_cast<std::size_t>(e1)][0] + P[static_cast<std::size_t>(e2)][0]) / 2,
                   (P[static_cast<std::size_t>(e1)][1] + P[static_cast<std::size_t>(e2)][1]) / 2,
                   (P[static_cast<std::size_t>(e1)][2] + P[static_cast<std::size_t>(e2)][2]) / 2};
        const P3d& B = P[static_cast<std::size_t>(lone)];
        const P3d dir = sub(B, A), RA = sub(p, A), RB = sub(p, B);
        // R is the longer of the vectors from A and from B to p. c = |dir x R| is the distance of
        // p from the line AB, scaled by |dir|.
        const P3d& R = norm2(RA) > norm2(RB) ? RA : RB;
        c = norm(cross(dir, R));
        if (c * c > L2 * L2) return reject(h, caso);
        // A positive product means the vectors from A and B to p do not point opposite ways, as
        // they would for a point between the ends. The overshoot is then the squared difference of
        // 1-norms, and it must stay within L2.
        if (dot_trigrid(RA, RB) > 0.0) {
            const double e = std::pow(norm1(R) - norm1(dir), 2.0);
            if (e > L2) return reject(h, caso);
            h.rel_in = e / L2;
        }
        // The lone vertex takes the distance from A, and each end of the short edge takes half the
        // distance from B. With p at B the lone vertex gets weight 1; with p at A each end gets
        // 1/2.
        wgt[static_cast<std::size_t>(lone)] = norm(RA);
        wgt[static_cast<std::size_t>(e1)] = norm(RB) / 2;
        wgt[static_cast<std::size_t>(e2)] = norm(RB) / 2;
    } else {
        // Three vertices on a line: A and C the ends of the longest edge, B between them.
        const double l1 = len2[0], l2 = len2[1], l3 = len2[2];
        // Ties go to the lower-numbered edge for the shortest. The longest is the larger of the
        // other two, with ties going to the higher number. Since edge k is opposite vertex k, its
        // ends become A and C.
        const int shortest = (l1 <= l2 && l1 <= l3) ? 1 : (l2 <= l1 && l2 <= l3) ? 2 : 3;
        int longest = 0;
        if (shortest == 1) longest = l2 <= l3 ? 3 : 2;
        if (shortest == 2) longest = l1 <= l3 ? 3 : 1;
        if (shortest == 3) longest = l1 <= l2 ? 2 : 1;
        // Vertex numbers (0-based) of A, B, C.
        const std::array<int, 3> abc = longest == 1 ? std::array<int, 3>{1, 0, 2}
                                     : longest == 2 ? std::array<int, 3>{0, 1, 2}
                                                    : std::array<int, 3>{0, 2, 1};
        const P3d& A = P[static_cast<std::size_t>(abc[0])];
        const P3d& B = P[static_cast<std::size_t>(abc[1])];
        const P3d& C = P[static_cast<std::size_t>(abc[2])];
        const P3d dir = sub(C, A), RA = sub(p, A), RB = sub(p, B), RC = sub(p, C);
        const double a2 = norm2(RA), b2 = norm2(RB), c2 = norm2(RC);
        // Ranking the distances of p to A, B and C picks the farthest vertex, whose vector R gives
        // the off-line measure c.
        const int nearest = (a2 <= b2 && a2 <= c2) ? 0 : (b2 <= a2 && b2 <= c2) ? 1 : 2;
        int farthest = 0;
        if (nearest == 0) farthest = b2 <= c2 ? 2 : 1;
        if (nearest == 1) farthest = a2 <= c2 ? 2 : 0;
        if (nearest == 2) farthest = a2 <= b2 ? 1 : 0;
        const P3d& R = farthest == 0 ? RA : farthest == 1 ? RB : RC;
        c = norm(cross(dir, R));
        if (c * c > L2 * L2) return reject(h, caso);
        // Beyond an end of the segment when both ends lie on one side of P.
        if (dot_trigrid(RA, RC) > 0.0) {
            const double e = std::pow(norm1(R) - norm1(dir), 2.0);
            if (e > L2) return reject(h, caso);
            h.rel_in = e / L2;
        }
        std::array<double, 3> w3{};  // weights of A, B, C
        // Weight is shared by A and B when p is nearer A than C, and by B and C otherwise. Each
        // vertex is weighted by the distance of p to the other one, so p at A gives A the whole
        // weight.
        if (std::sqrt(c2) > std::sqrt(a2)) {
            w3 = {std::sqrt(b2), std::sqrt(a2), 0.0};
        } else {
            w3 = {0.0, std::sqrt(c2), std::sqrt(b2)};
        }
        for (int k = 0; k < 3; ++k) wgt[static_cast<std::size_t>(abc[static_cast<std::size_t>(k)])] = w3[static_cast<std::size_t>(k)];
    }
    const double sum = wgt[0] + wgt[1] + wgt[2];
    // Weights adding up to nearly zero cannot be normalised; they are kept in the hit before
    // HitErrStop is called.
    if (sum < 1e-20) {
        h.n1 = wgt[0], h.n2 = wgt[1], h.n3 = wgt[2];
        HitErrStop(6, "080804.1730", "Fun.NearInTri3D:n==0.0");
    }
    h.n1 = wgt[0] / sum;
    h.n2 = wgt[1] / sum;
    h.n3 = wgt[2] / sum;
    // rel_out is the off-line measure c relative to L2, and kind 2 marks the segment case.
    h.rel_out = c / L2;
    caso = 2;
    return true;
}

template <class Real>
Real coord(std::span<const Real> a, int dim, int i, int j) {
    // Arrays are stored by columns with leading dimension dim, and i, j are 1-based: i = 2, j = 3,
    // dim 10 is place 21.
    return a[static_cast<std::size_t>((i - 1) + (j - 1) * dim)];
}

// Detail line of a failed argument check: the pieces with the values in I6.
void detail(std::span<const int> units, const std::string& line) {
    for (const int u : units) write(u, "(a)", line);
}

std::string i6(int v) { return fmt("(i6)", v); }

template <class Real>
bool dis_tri_struct(std::span<const int> units, Real tol1, Real tol2, Real& scale, Real px, Real py, Real pz,
                    const GridLayout& g, std::span<const Real> x, std::span<const Real> y, std::span<const Real> z,
                    std::span<const Real> xyz, GridTriangle<Real>& out, bool r4) {
    out.found = false;
    const std::string name = r4 ? "Fun.DisTriStructR4" : "Fun.DisTriStructR8";
    const std::string stamp_base = r4 ? "080807." : "080806.";
    int counter = -1;
    // Each failed check calls WriteProgErrorN with this routine's name and a stamp, then writes a
    // detail line with the value to every unit in UNITS. The call then ends with out.found still
    // false.
    auto fail = [&](const char* code, const std::string& line) {
        WriteProgErrorN(stamp_base + code, units, counter, 1, 1, name);
        detail(units, line);
        return true;
    };
    // Packed grids hold x, y and z together in XYZ with declared sizes SI by SJ, while separate
    // arrays use DI by DJ. The used sizes NI and NJ must be at least 1 and fit within the declared
    // ones.
    if (g.packed) {
        if (g.si < 1) return fail("1611", " *** sI =" + i6(g.si) + " < 1 ***");
        if (g.sj < 1) return fail("1612", " *** sJ =" + i6(g.sj) + " < 1 ***");
    } else {
        if (g.di < 1) return fail("1601", " *** dI =" + i6(g.di) + " < 1 ***");
        if (g.dj < 1) return fail("1602", " *** dJ =" + i6(g.dj) + " < 1 ***");
    }
    if (g.ni < 1) return fail("1603", " *** nI =" + i6(g.ni) + " < 1 ***");
    if (g.nj < 1) return fail("1604", " *** nJ =" + i6(g.nj) + " < 1 ***");
    if (g.packed) {
        if (g.ni > g.si) return fail("1615", " *** nI =" + i6(g.ni) + " > dI =" + i6(g.si) + " ***");
        if (g.nj > g.sj) return fail("1616", " *** nJ =" + i6(g.nj) + " > dJ =" + i6(g.sj) + " ***");
    } else {
        if (g.ni > g.di) return fail("1605", " *** nI =" + i6(g.ni) + " > dI =" + i6(g.di) + " ***");
        if (g.nj > g.dj) return fail("1606", " *** nJ =" + i6(g.nj) + " > dJ =" + i6(g.dj) + " ***");
    }
    // Coordinates and weights are cleared before the search, so a grid with no hit leaves zeros in
    // them.
    for (int k = 0; k < 3; ++k) out.xtri[k] = out.ytri[k] = out.ztri[k] = out.ww[k] = 0;
    auto point = [&](int i, int j) -> std::array<Real, 3> {
        if (g.packed) {
            // Packed point (i, j) starts at 3 * ((i - 1) + (j - 1) * SI): i = 2, j = 2, SI 4 gives
            // place 15.
            const auto b = static_cast<std::size_t>(3 * ((i - 1) + (j - 1) * g.si));
            return {xyz[b], xyz[b + 1], xyz[b + 2]};
        }
        return {coord(x, g.di, i, j), coord(y, g.di, i, j), coord(z, g.di, i, j)};
    };
    // The triangle's vertices: A = (i,j), (i,j+1), (i+1,j+1); B = (i,j), (i+1,j), (i+1,j+1).
    auto vertices = [](int i, int j, bool a) {
        return std::array<std::array<int, 2>, 3>{{{i, j}, a ? std::array<int, 2>{i, j + 1} : std::array<int, 2>{i + 1, j},
                                                  {i + 1, j + 1}}};
    };
    struct Try {
        bool ok = false;
        Real measure = 0, n[3] = {0, 0, 0}, rel_in = 0, rel_out = 0;
    };
    auto test = [&](int i, int j, bool a) {
        Try t;
        const auto v = vertices(i, j, a);
        std::array<Real, 3> X{}, Y{}, Z{};
        for (int k = 0; k < 3; ++k) {
            const auto p = point(v[static_cast<std::size_t>(k)][0], v[static_cast<std::size_t>(k)][1]);
            X[static_cast<std::size_t>(k)] = p[0];
            Y[static_cast<std::size_t>(k)] = p[1];
            Z[static_cast<std::size_t>(k)] = p[2];
        }
        int caso = 0;
        // The float grid goes through NearInTri3DR4, which rounds to 6 significant digits, and the
        // double grid goes straight to NearInTri3D.
        if constexpr (std::is_same_v<Real, float>) {
            TriangleHitR4 h;
            t.ok = NearInTri3DR4(tol1, tol2, scale, X, Y, Z, px, py, pz, h, caso);
            t.n[0] = h.n1, t.n[1] = h.n2, t.n[2] = h.n3, t.rel_in = h.rel_in, t.rel_out = h.rel_out;
        } else {
            TriangleHit h;
            t.ok = NearInTri3D(tol1, tol2, scale, X, Y, Z, px, py, pz, h, caso);
            t.n[0] = h.n1, t.n[1] = h.n2, t.n[2] = h.n3, t.rel_in = h.rel_in, t.rel_out = h.rel_out;
        }
        // A try is ranked by rel_in + rel_out; the smaller sum is the closer fit.
        t.measure = t.rel_in + t.rel_out;
        return t;
    };
    int i0 = 0, j0 = 0;
    Try best;
    bool best_a = true;
    // Cells are scanned with j outer and i inner, and the scan stops at the first cell with an
    // accepted triangle. A grid with one row or column of points has no cells, so nothing is
    // found.
    for (int j = 1; j <= g.nj - 1 && i0 == 0; ++j) {
        for (int i = 1; i <= g.ni - 1; ++i) {
            const Try a = test(i, j, true), b = test(i, j, false);
            if (!a.ok && !b.ok) continue;
            i0 = i, j0 = j;
            // Triangle A wins a tie of the two measures.
            if (a.ok && (!b.ok || a.measure <= b.measure)) {
                best = a;
                best_a = true;
            } else if (b.ok) {
                best = b;
                best_a = false;
            } else {
                HitErrStop(6, "080806.1600", name + ":Near()?");
            }
            break;
        }
    }
    if (i0 == 0) return false;
    int bi = i0, bj = j0;
    // Only the cells next to the first hit, at most eight of them, are tried next, both triangles
    // in each. The best is replaced only by a strictly smaller measure, and cells farther away are
    // never looked at.
    for (int j = std::max(1, j0 - 1); j <= std::min(j0 + 1, g.nj - 1); ++j) {
        for (int i = std::max(1, i0 - 1); i <= std::min(i0 + 1, g.ni - 1); ++i) {
            if (i == i0 && j == j0) continue;
            for (const bool a : {true, false}) {
                const Try t = test(i, j, a);
                if (t.ok && t.measure < best.measure) {
                    best = t;
                    best_a = a;
                    bi = i, bj = j;
                }
            }
        }
    }
    const auto v = vertices(bi, bj, best_a);
    for (int k = 0; k < 3; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        // Vertex numbers are held within NI and NJ, and NTRI numbers the points NI to a row: i =
        // 3, j = 2, NI 5 gives 8.
        out.itri[k] = std::min(v[kk][0], g.ni);
        out.jtri[k] = std::min(v[kk][1], g.nj);
        out.ntri[k] = out.itri[k] + (out.jtri[k] - 1) * g.ni;
        const auto p = point(out.itri[k], out.jtri[k]);
        out.xtri[k] = p[0], out.ytri[k] = p[1], out.ztri[k] = p[2];
        // The weights follow the vertex order of the chosen triangle.
        out.ww[k] = best.n[k];
    }
    out.rel_in = best.rel_in;
    out.rel_out = best.rel_out;
    out.found = true;
    return false;
}

}  // namespace

// The value rounded half away from zero at the n-th significant digit of its 16-digit
// decimal text (e26.16), the later digits set to zero. The half unit is added to the digits
// of the text themselves: added in binary to the value, it can land just below a tie of the
// text (-0.0045 would give -0.004) and can change the 16th digit of a value rounded to 16.
double RoundSigDigR8(double value, int n) {
    // For n below 1 the result is 0. Above 16 the text has no more digits to cut, so the value is
    // returned as it is.
    if (n < 1) return 0.0;
    if (n > 16) return value;
    constexpr std::size_t kTextLen = 26;  // "-0.dddddddddddddddd E+ee", right-aligned
    const std::string a = fmt("(e26.16)", value);
    const std::size_t pE = a.find_first_of("Ee");
    const std::size_t point = a.find('.');
    // Three-digit exponents, infinities and NaN have no exponent letter: left as they are.
    if (pE == std::string::npos || point == std::string::npos || a.size() != kTextLen) return value;
    const std::string_view mantissa = std::string_view(a).substr(0, pE);
    // A mantissa made only of zeros, points and signs is zero.
    if (mantissa.find_first_not_of(" 0.+-") == std::string_view::npos) return 0.0;
    std::string digits = a.substr(point + 1, pE - point - 1);  // the 16 digits, first non-zero
    int exponent = std::stoi(a.substr(pE + 1));
    const auto keep = static_cast<std::size_t>(n);
    if (keep < digits.size()) {
        // The first dropped digit decides the rounding: 0.375 with n = 2 has digits 375..., and
        // the 5 turns 7 into 8, giving 0.38.
        bool carry = digits[keep] >= '5';
        for (std::size_t k = keep; k < digits.size(); ++k) digits[k] = '0';
        // The carry walks left from the last kept digit, turning nines into zeros.
        for (std::size_t k = keep; carry && k-- > 0;) {
            carry = digits[k] == '9';
            digits[k] = carry ? '0' : static_cast<char>(digits[k] + 1);
        }
        // For 99.5 with n = 2, both nines become zeros, so the digits become 1000... and the
        // exponent goes from 2 to 3, giving 100.
        if (carry) {  // 0.99..E+e became 1.00..E+e: one more digit before the point
            digits = "1" + digits.substr(0, digits.size() - 1);
            ++exponent;
        }
    }
    const bool negative = mantissa.find('-') != std::string_view::npos;
    double v = 0.0;
    // The sign goes back in front and the text is read back in, so no binary addition enters the
    // rounding.
    read_format_text((negative ? "-0." : "0.") + digits + "E" + std::to_string(exponent), "(e26.0)", Refs(v));
    return v;
}

bool Cramer3x3(double eps, std::span<const double, 9> a, std::span<const double, 3> b, std::span<double, 3> x,
               std::span<double, 4> det) {
    // The bound on the determinant is eps, but never below 1e-20.
    const double floor = std::max(eps, 1e-20);
    // Column c of the matrix, or b in its place.
    auto d3 = [&](int with) {
        // A is read by columns, A(r, c) at 3c + r, and column `with` is replaced by b. with = -1
        // keeps A as it is, giving det A.
        auto m = [&](int r, int c) { return c == with ? b[static_cast<std::size_t>(r)] : a[static_cast<std::size_t>(3 * c + r)]; };
        return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
               m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
    };
    det[0] = d3(-1);
    for (int k = 0; k < 3; ++k) det[static_cast<std::size_t>(k + 1)] = d3(k);
    // This is Cramer's rule: x(k) is the determinant with column k replaced, divided by det A. The
    // result is false when solved, and true when |det A| is at or below the bound, which leaves x
    // unchanged.
    if (std::abs(det[0]) > floor) {
        for (int k = 0; k < 3; ++k) x[static_cast<std::size_t>(k)] = det[static_cast<std::size_t>(k + 1)] / det[0];
        return false;
    }
    return true;
}

bool NearInTri3D(double tol1, double tol2, double& scale, std::span<const double, 3> x, std::span<const double, 3> y,
                 std::span<const double, 3> z, double px, double py, double pz, TriangleHit& h, int& caso) {
    h = TriangleHit{};
    const double t1 = std::max(tol1, 1e-20);
    // tol2 is kept at 1.1 tol1 or more. A scale below 1e-20 is raised and passed back to the
    // caller.
    const double t2 = std::max(tol2, 1.1 * t1);
    if (scale <= 1e-20) scale = 1e-20;
    const double s = scale;
    // L1 is tol1 times the squared scale and bounds short edges and small determinants. L2 is the
    // squared acceptance distance: tol2 = 0.01 and scale 10 give L2 = 0.01.
    const double L1 = t1 * s * s;
    const double L2 = (t2 * s) * (t2 * s);
    const std::array<P3d, 3> P{P3d{x[0], y[0], z[0]}, P3d{x[1], y[1], z[1]}, P3d{x[2], y[2], z[2]}};
    const P3d p{px, py, pz};
    // len2[k] is the squared length of the edge opposite vertex k.
    const std::array<double, 3> len2{norm2(sub(P[2], P[1])), norm2(sub(P[2], P[0])), norm2(sub(P[1], P[0]))};
    // With all three edges below the bound the triangle is a point at its centroid: each weight is
    // 1/3, and p must lie within the distance L2 stands for. This is kind 1.
    if (len2[0] < L1 && len2[1] < L1 && len2[2] < L1) {
        const P3d c{(P[0][0] + P[1][0] + P[2][0]) / 3, (P[0][1] + P[1][1] + P[2][1]) / 3, (P[0][2] + P[1][2] + P[2][2]) / 3};
        const double d2 = norm2(sub(p, c));
        if (!(d2 < L2)) return reject(h, caso);
        h.n1 = h.n2 = h.n3 = 1.0 / 3.0;
        h.rel_in = h.rel_out = d2 / L2;
        caso = 1;
        return true;
    }
    // The system below finds the foot q of p on the triangle's plane: a.q = a.p, b.q = b.p and n.q
    // = n.P0. The rows of A are a, b and n.
    const P3d a = sub(P[1], P[0]), b = sub(P[2], P[0]), n = cross(a, b);
    const std::array<double, 9> A{a[0], b[0], n[0], a[1], b[1], n[1], a[2], b[2], n[2]};
    const std::array<double, 3> rhs{dot_trigrid(a, p), dot_trigrid(b, p), dot_trigrid(n, P[0])};
    std::array<double, 3> q{};
    std::array<double, 4> det{};
    // Solved means the normal n is large enough for the plane to be known.
    if (!Cramer3x3(L1, A, rhs, q, det)) {
        const double d2 = norm2(sub(p, P3d{q[0], q[1], q[2]}));
        if (d2 > L2) return reject(h, caso);
        // Projections on the planes yz, xz, xy.
        const int planes[3][2] = {{1, 2}, {0, 2}, {0, 1}};
        double T[3], sk[3][3], m[3];
        // In each coordinate plane, the three sub-areas with q as a vertex add up to the area T
        // when q is inside. The excess m must stay within L2, or p is refused.
        for (int pl = 0; pl < 3; ++pl) {
            const auto u = static_cast<std::size_t>(planes[pl][0]), v = static_cast<std::size_t>(planes[pl][1]);
            T[pl] = area2(P[0][u], P[0][v], P[1][u], P[1][v], P[2][u], P[2][v]);
            sk[pl][0] = area2(q[u], q[v], P[1][u], P[1][v], P[2][u], P[2][v]);
            sk[pl][1] = area2(P[0][u], P[0][v], q[u], q[v], P[2][u], P[2][v]);
            sk[pl][2] = area2(P[0][u], P[0][v], P[1][u], P[1][v], q[u], q[v]);
            m[pl] = std::abs(sk[pl][0] + sk[pl][1] + sk[pl][2] - T[pl]);
            if (m[pl] > L2) return reject(h, caso);
        }
        const double tsum = T[0] + T[1] + T[2];
        // Each plane's excess is weighted by that plane's area, so a plane the triangle is nearly
        // edge-on to counts little.
        h.rel_in = tsum > 0.0 ? (m[0] * T[0] + m[1] * T[1] + m[2] * T[2]) / tsum / L2 : 0.0;
        double uk[3] = {0, 0, 0};
        for (int pl = 0; pl < 3; ++pl) {
            // Each vertex's weight is the sub-area opposite it as a fraction of T, summed over the
            // three planes. T is floored at L1 so an edge-on projection does not divide by zero.
            const double D = std::max(T[pl], L1);
            for (int k = 0; k < 3; ++k) uk[k] += sk[pl][k] / D;
        }
        const double U = uk[0] + uk[1] + uk[2];
        if (U <= L1) {
            h.n1 = h.n2 = h.n3 = 1.0 / 3.0;
        } else {
            h.n1 = uk[0] / U, h.n2 = uk[1] / U, h.n3 = uk[2] / U;
            if (std::abs(h.n1 + h.n2 + h.n3 - 1.0) > L1) HitErrStop(6, "061229.0230", "Fun.NearInTri3D:|n1+n2+n3|<>1.0");
        }
        // rel_out is the squared distance from p to the plane over L2, and kind 3 marks this case.
        h.rel_out = d2 / L2;
        caso = 3;
        return true;
    }
    const double area = norm(n) / 2;
    // Reached when the system was not solved but the triangle still has area. Each r is the area
    // of the sub-triangle with p facing one vertex, over the whole area. They add up to 1 for p
    // inside, and |S - 1| must stay below tol2.
    if (L1 * L1 <= area * area) {
        // Area-ratio fallback; the kind code stays as the caller had it.
        const double area0 = norm(cross(sub(P[2], P[0]), sub(P[1], P[0]))) / 2;
        if (L1 * L1 > area0) HitErrStop(6, "100625.1615", "Fun.NearInTri3D:Area0<<1.0");
        const double r1 = norm(cross(sub(P[2], P[1]), sub(p, P[1]))) / (2 * area0);
        const double r2 = norm(cross(sub(P[0], P[2]), sub(p, P[2]))) / (2 * area0);
        const double r3 = norm(cross(sub(P[1], P[0]), sub(p, P[0]))) / (2 * area0);
        const double S = r1 + r2 + r3;
        h.rel_out = std::abs(S - 1.0);
        if (!(std::abs(S - 1.0) < tol2)) return reject(h, caso);
        h.n1 = r1 / S, h.n2 = r2 / S, h.n3 = r3 / S;
        h.rel_in = 0.0;
        return true;
    }
    // Otherwise the triangle has no area and is treated as a segment.
    return as_segment(P, p, len2, L1, L2, h, caso);
}

bool NearInTri3DR4(float tol1, float tol2, float scale, std::span<const float, 3> x, std::span<const float, 3> y,
                   std::span<const float, 3> z, float px, float py, float pz, TriangleHitR4& hit, int& caso) {
    // With tol1 positive, every input is rounded to 6 significant digits in double, so float noise
    // past that does not reach the tests. With tol1 at or below 0, values are widened as they are
    // and |tol1| is used.
    const bool round = tol1 > 0.0F;
    auto widen = [round](float v) { return round ? RoundSigDigR8(static_cast<double>(v), 6) : static_cast<double>(v); };
    const double t1 = round ? widen(tol1) : std::abs(static_cast<double>(tol1));
    // scale is taken by value here, so the raised scale from NearInTri3D does not reach the
    // caller.
    double s = widen(scale);
    std::array<double, 3> X{}, Y{}, Z{};
    for (std::size_t k = 0; k < 3; ++k) {
        X[k] = widen(x[k]);
        Y[k] = widen(y[k]);
        Z[k] = widen(z[k]);
    }
    TriangleHit h;
    const bool ok = NearInTri3D(t1, widen(tol2), s, X, Y, Z, widen(px), widen(py), widen(pz), h, caso);
    hit.n1 = static_cast<float>(h.n1);
    hit.n2 = static_cast<float>(h.n2);
    hit.n3 = static_cast<float>(h.n3);
    hit.rel_in = static_cast<float>(h.rel_in);
    hit.rel_out = static_cast<float>(h.rel_out);
    return ok;
}

bool DisTriStructR4(std::span<const int> units, float tol1, float tol2, float& scale, float px, float py, float pz,
                    const GridLayout& g, std::span<const float> x, std::span<const float> y, std::span<const float> z,
                    std::span<const float> xyz, GridTriangle<float>& out) {
    // The float and double entries share one template; the flag picks the routine name, the error
    // stamps and the single-precision triangle test.
    return dis_tri_struct<float>(units, tol1, tol2, scale, px, py, pz, g, x, y, z, xyz, out, true);
}

bool DisTriStructR8(std::span<const int> units, double tol1, double tol2, double& scale, double px, double py,
                    double pz, const GridLayout& g, std::span<const double> x, std::span<const double> y,
                    std::span<const double> z, std::span<const double> xyz, GridTriangle<double>& out) {
    return dis_tri_struct<double>(units, tol1, tol2, scale, px, py, pz, g, x, y, z, xyz, out, false);
}

}  // namespace zeview::core
