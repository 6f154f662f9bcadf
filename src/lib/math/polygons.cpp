// polygons.cpp: polygon and triangle areas in space and in the plane, inclusion tests,
// direction tests, the linear polygon weight and the interpolation weights of a triangle
// and a quadrilateral.
#include <algorithm>
#include <cmath>

#include "core/fio.hpp"
#include "core/vecmat.hpp"
#include "lib/numeric/numeric.hpp"
#include "lib/math/math.hpp"
#include "lib/math/report.hpp"
#include "lib/math/vec3.hpp"
#include "lib/strings/strings.hpp"

namespace zeview::math {

using namespace detail;  // the shared 3-vector helpers of vec3.hpp

namespace {

// Gathers node k from the three parallel coordinate spans into one point; callers keep k below the
// size of every span.
P3 at_polygons(std::span<const double> x, std::span<const double> y, std::span<const double> z, std::size_t k) {
    return {x[k], y[k], z[k]};
}

// The triangle floor of the fan area: 1e-30 for every pair of tolerances (a floor of 0
// would give every polygon the area 0).
constexpr double kAreaFloor = 1e-30;

// Area of the planar polygon by the fan from node 1, each triangle signed against the
// first usable one.
double fan_area(std::span<const double> x, std::span<const double> y, std::span<const double> z, std::size_t n) {
    // The fan has its apex at node 1 (index 0): each triangle is (p1, node i+1, node i+2) in
    // 0-based indices.
    const P3 p1 = at_polygons(x, y, z, 0);
    double area = 0.0;
    P3 nrm{};
    std::size_t i = 0;
    // Skips leading triangles whose doubled area stays under kAreaFloor, stopping at the first
    // usable one or after all n-2. Example: nodes (0,0,0),(1,0,0),(2,0,0),(2,1,0): the first
    // triangle is collinear (area 0), the second gives nrm (0,0,2), so area = 2 and i ends at 2.
    while (area < kAreaFloor && i < n - 2) {
        nrm = cross(sub(at_polygons(x, y, z, i + 1), p1), sub(at_polygons(x, y, z, i + 2), p1));
        // area is the length of the cross product, twice the triangle's area; the halving happens
        // once at the end.
        area = len(nrm);
        ++i;
    }
    const std::size_t k = i + 2;  // the last triangle examined is (1, k - 1, k), 1-based
    double S = area;
    // When no triangle reached the floor there is no reference normal, so the remaining sum is
    // skipped and the tiny last value is returned halved.
    if (area > kAreaFloor) {
        // m is the unit normal of the first usable triangle; each later triangle adds its cross
        // product projected on m, so a triangle wound the other way (as in a concave polygon)
        // subtracts. Unit square (0,0,0),(1,0,0),(1,1,0),(0,1,0): the first triangle gives area 1
        // and m = (0,0,1), j = 3 adds 1, S = 2, result 1.
        const P3 m{nrm[0] / area, nrm[1] / area, nrm[2] / area};
        // Starts at k: triangles before (1, k-1, k) were under the floor and are left out, and
        // that one is already in S. In the collinear example k = 4 = n, so nothing is added and
        // the result is 2/2 = 1.
        for (std::size_t j = k; j < n; ++j)
            S += dot(m, cross(sub(at_polygons(x, y, z, j - 1), p1), sub(at_polygons(x, y, z, j), p1)));
    }
    // fabs makes the result independent of the winding direction of the nodes.
    return std::fabs(S) / 2.0;
}

// Hands the error to strings::StpRtrn with class "I", then increments nErr, so the number nErr + 1
// printed in the next header moves on.
void stp_i(Units units, int& nErr, std::string& errClass) {
    strings::StpRtrn(nErr, 0, 0, units, "I", errClass);
    ++nErr;
}

// The inclusion rule: |A1 + A2 + A3 - A| within eps A (absolute 5e-21 when eps <= 1e-20).
bool included(double A, double sum, double eps) {
    // A triangle with area under 1e-20 is degenerate and contains no point.
    if (A < 1e-20) return false;
    // The sub-triangle areas sum to A for a point inside and exceed it for one outside. Example: A
    // = 1, eps = 1e-6: a sum of 1.0000005 is inside, a sum of 1.1 is not.
    const double tolQ = eps > 1e-20 ? eps * A : 5e-21;
    return std::fabs(sum - A) <= tolQ;
}

}  // namespace

// --- polygon area and triangle primitives in 3-D -----------------------------------------
bool AreaPolig3D(Units units, int& nErr, double tol1, double tol2, std::span<const double> x,
                 std::span<const double> y, std::span<const double> z, double& area, std::string& errClass) {
    (void)tol1;
    (void)tol2;
    // Only the common length of the three spans counts; extra entries in a longer span are
    // ignored.
    const std::size_t n = std::min({x.size(), y.size(), z.size()});
    // Fewer than three nodes: report on every unit, count the error and return true with area not
    // written.
    if (n < 3) {
        for (int u : units) {
            core::write(u, "(3a,i6,a)", " >>> Error(", "060830.1501", ")=", nErr + 1, " in Fun.\"LPI2D_\":");
            core::write_line(u, "");
            core::write(u, "(3a,i4,a,i4,a)", " *** [", "nNodes", "=", static_cast<int>(n), "] < ", 3, " ***");
        }
        stp_i(units, nErr, errClass);
        return true;
    }
    // Success is signalled by false, with area taken from the fan sum.
    area = fan_area(x, y, z, n);
    return false;
}

// The triangle is the first three nodes of the spans; (u, v, w) is the tested point.
bool InTriang3D(std::span<const double> x, std::span<const double> y, std::span<const double> z, double u, double v,
                double w, double eps) {
    const P3 p1 = at_polygons(x, y, z, 0), p2 = at_polygons(x, y, z, 1), p3 = at_polygons(x, y, z, 2), q{u, v, w};
    const double A = len(cross(sub(p2, p1), sub(p3, p1))) / 2.0;
    // s sums the areas of the triangles joining q to each edge; it equals A for q in the triangle
    // and grows both for q outside it in its plane and for q off the plane, so one comparison
    // covers both.
    const double s = (len(cross(sub(p2, p1), sub(q, p1))) + len(cross(sub(p3, p1), sub(q, p1))) +
                      len(cross(sub(p3, p2), sub(q, p2)))) /
                     2.0;
    return included(A, s, eps);
}

// Reads only the first four nodes, so each span needs at least four entries; the value is what
// TetVolume6VecR8 gives for them in this order.
double TripleProd3D(std::span<const double> x, std::span<const double> y, std::span<const double> z) {
    return TetVolume6VecR8(at_polygons(x, y, z, 0), at_polygons(x, y, z, 1), at_polygons(x, y, z, 2), at_polygons(x, y, z, 3));
}

// Area of the triangle of the first three nodes, as half the length of the edge cross product.
double AreaTriang3D(std::span<const double> x, std::span<const double> y, std::span<const double> z) {
    return AreaTriangVec3D(at_polygons(x, y, z, 0), at_polygons(x, y, z, 1), at_polygons(x, y, z, 2));
}

// --- linear polygon weight ---------------------------------------------------------------
bool LPI2D_(Units units, bool check, int& nErr, double eps, double tol1, double tol2, double tol3, double givenArea,
            int node, std::span<const double> x, std::span<const double> y, std::span<const double> z, double u,
            double v, double w, double& weight, double& area, std::string& errClass) {
    // n is the common length of the three spans.
    const int n = static_cast<int>(std::min({x.size(), y.size(), z.size()}));
    // The header carries the given stamp and the number nErr + 1 that the pending error will get.
    const auto header = [&](std::string_view stamp) {
        for (int un : units) {
            core::write(un, "(3a,i6,a)", " >>> Error(", stamp, ")=", nErr + 1, " in Fun.\"LPI2D_\":");
            core::write_line(un, "");
        }
    };
    // Every failure path counts the error and makes LPI2D_ return true; false means success.
    const auto fail = [&] {
        stp_i(units, nErr, errClass);
        return true;
    };
    if (n < 3) {
        header("060829.1501");
        detail::put(units, "(3a,i4,a,i4,a)", " *** (", "nNodes", "=", n, ") < ", 3, " ***");
        return fail();
    }
    // epsL serves both the inclusion test and the bound on the weight and is never below 1e-10.
    const double epsL = std::max(eps, 1e-10);
    // When any tolerance is about 1e-10 or smaller, a given area needs to reach only 1e-30 and
    // volumes up to 1e-40 pass the coplanarity test; otherwise both bounds are 0. tol1 is compared
    // with a bound just above 1e-10, so tol1 = 1e-10 switches the floors on while tol2 = 1e-10
    // does not.
    const bool floors = tol1 < 1.0000000001e-10 || tol2 < 1e-10 || tol3 < 1e-10;
    const double Amin = floors ? 1e-30 : 0.0, epsV = floors ? 1e-40 : 0.0;
    weight = 0.0;
    // A givenArea at or above Amin is used as is; a negative one, for example -1, makes the area
    // come from fan_area.
    area = givenArea >= Amin ? givenArea : fan_area(x, y, z, static_cast<std::size_t>(n));
    // The negated comparison also rejects a NaN area.
    if (!(area > 0.0)) {  // a polygon without area has no weights (no division by zero)
        detail::error_to_units(units, "ERR??? - LPI2D_: the polygon has no area");
        return fail();
    }
    const P3 Q{u, v, w};
    // Maps any 1-based node number to its 0-based index with wrap-around: with n = 4, c(5) = 0,
    // c(6) = 1 and c(0) = 3.
    const auto c = [n](int k) { return ((k - 1) % n + n) % n; };  // 0-based index of node k, cyclic
    bool inside = false;
    // Each j visits the edge (j+1, j+2) once; edges that do not touch `node` add the area of their
    // triangle with Q. Unit square, node 1, Q at the centre: edges (2,3) and (3,4) add 0.25 each,
    // weight 0.5, and after the scaling below 0.5 / 1 / 2 = 0.25.
    for (int j = 1; j <= n; ++j) {
        const int e1 = c(j + 1), e2 = c(j + 2);
        // node is 1-based here; a value outside 1..n excludes no edge.
        if (e1 + 1 != node && e2 + 1 != node)
            weight += len(cross(sub(at_polygons(x, y, z, e1), Q), sub(at_polygons(x, y, z, e2), Q))) / 2.0;
        // Without check only the weight is summed: no inclusion or coplanarity test is made.
        if (!check) continue;
        const P3 T1 = at_polygons(x, y, z, c(j)), T2 = at_polygons(x, y, z, e1), T3 = at_polygons(x, y, z, e2);
        // Once Q lies (within epsL) in one triangle of three consecutive nodes, inside stays true
        // and later triangles are not tested.
        if (!inside) {
            const std::array<double, 3> tx{T1[0], T2[0], T3[0]}, ty{T1[1], T2[1], T3[1]}, tz{T1[2], T2[2], T3[2]};
            inside = InTriang3D(tx, ty, tz, u, v, w, epsL);
        }
        // Vol is the triple product, six times the signed volume of the tetrahedron (T1, T2, T3,
        // Q); only a value above epsV is refused, after the report that follows.
        const double Vol = dot(sub(Q, T1), cross(sub(T2, T1), sub(T3, T1)));
        if (Vol > epsV) {
            header("060829.1510");
            for (int un : units) {
                core::write(un, "(a,g12.6,a,g12.6,a)", " *** ( Vol =", Vol, ") > epsV =", epsV, " ***");
                core::write_line(un, "");
                core::write_line(un, "  >>  Point:");
                core::write(un, "(a,3g12.6)", "       u   ,v   ,w    = ", u, v, w);
                core::write_line(un, "");
                core::write_line(un, "      is not in plane with points:");
                core::write_line(un, "");
                core::write(un, "(a,3g12.6)", "       x(1),y(1),z(1) = ", T1[0], T1[1], T1[2]);
                core::write(un, "(a,3g12.6)", "       x(2),y(2),z(2) = ", T2[0], T2[1], T2[2]);
                core::write(un, "(a,3g12.6)", "       x(3),y(3),z(3) = ", T3[0], T3[1], T3[2]);
                core::write_line(un, "");
            }
            return fail();
        }
    }
    // Divides by the area and by n - 2, the scaling traced in the square example.
    weight = weight / area / static_cast<double>(n - 2);
    // A weight above 1 + epsL is refused after its report.
    if (weight > 1.0 + epsL) {
        header("060829.1520");
        detail::put(units, "(a,g12.6,a)", " *** LPI2D_=", weight, " > 1.0 ***");
        return fail();
    }
    // weight keeps its computed value on this path although true is returned.
    if (check && !inside) {
        header("060829.1530");
        for (int un : units) {
            core::write_line(un, " *** Outside point ***");
            core::write_line(un, "");
            core::write_line(un, "  >>  Point:");
            core::write(un, "(a,3g12.6)", "       u   ,v   ,w    = ", u, v, w);
            core::write_line(un, "");
            core::write_line(un, "      is not within               ");
            core::write_line(un, "");
            core::write_line(un, "       x(:),y(:),z(:) : ");
            core::write_line(un, "");
            for (int k = 0; k < n; ++k) core::write(un, "(24x,3g12.6)", x[k], y[k], z[k]);
        }
        return fail();
    }
    return false;
}

// --- triangle areas and inclusion tests --------------------------------------------------
double TwiceAreaTriang2D(double x1, double y1, double x2, double y2, double x3, double y3) {
    // Absolute shoelace determinant, twice the area: (0,0), (1,0), (0,1) give 0 + 0 + 1 = 1, the
    // area being 0.5.
    return std::fabs((x3 - x2) * y1 + (x1 - x3) * y2 + (x2 - x1) * y3);
}
// Same value with the coordinates grouped as x1, x2, x3 then y1, y2, y3.
double TwiceAreaTriang2DXY(double x1, double x2, double x3, double y1, double y2, double y3) {
    return TwiceAreaTriang2D(x1, y1, x2, y2, x3, y3);
}
// fabs of AreaTriang2D, so the result is never negative.
double AbsAreaTriang2D(double x1, double y1, double x2, double y2, double x3, double y3) {
    return std::fabs(AreaTriang2D(x1, y1, x2, y2, x3, y3));
}
// Corner k is (x[k], y[k]); the result is AreaTriang2D's as returned.
double AreaTriang2DXY(std::span<const double, 3> x, std::span<const double, 3> y) {
    return AreaTriang2D(x[0], y[0], x[1], y[1], x[2], y[2]);
}
// Half the length of the cross product of the two edges leaving P1.
double AreaTriangVec3D(V3 P1, V3 P2, V3 P3_) { return len(cross(sub(P2, P1), sub(P3_, P1))) / 2.0; }

bool InTriang2D(std::span<const double, 3> x, std::span<const double, 3> y, double px, double py, double eps) {
    // A is the triangle area; d1, d2 and d3 are twice the areas of the triangles joining the point
    // to edges (2,3), (1,3) and (1,2), halved in the sum passed to included.
    const double A = std::fabs((x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0])) / 2.0;
    const double d1 = std::fabs((x[2] - x[1]) * (py - y[1]) - (y[2] - y[1]) * (px - x[1]));
    const double d2 = std::fabs((x[2] - x[0]) * (py - y[0]) - (y[2] - y[0]) * (px - x[0]));
    const double d3 = std::fabs((x[1] - x[0]) * (py - y[0]) - (y[1] - y[0]) * (px - x[0]));
    return included(A, (d1 + d2 + d3) / 2.0, eps);
}

// Lays the three corner points out as coordinate arrays for InTriang3D.
bool InTriang3DVec(V3 P1, V3 P2, V3 P3_, V3 Q, double eps) {
    const std::array<double, 3> x{P1[0], P2[0], P3_[0]}, y{P1[1], P2[1], P3_[1]}, z{P1[2], P2[2], P3_[2]};
    return InTriang3D(x, y, z, Q[0], Q[1], Q[2], eps);
}

bool InQuad2D(std::span<const double, 4> x, std::span<const double, 4> y, double px, double py, double eps) {
    // Three corner triangles, all holding corner 0; the first one that holds the point ends the
    // search.
    constexpr int tri[3][3] = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}};
    for (const auto& t : tri) {
        const std::array<double, 3> tx{x[t[0]], x[t[1]], x[t[2]]}, ty{y[t[0]], y[t[1]], y[t[2]]};
        if (InTriang2D(tx, ty, px, py, eps)) return true;
    }
    return false;
}

bool InQuad3D(std::span<const double, 12> P, V3 Q, double eps) {
    // col(P, k) is corner k; all four corner triangles are tried and the first hit returns true.
    constexpr int tri[4][3] = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}};
    for (const auto& t : tri)
        if (InTriang3DVec(col(P, t[0]), col(P, t[1]), col(P, t[2]), Q, eps)) return true;
    return false;
}

bool DirInCone3D(double eps, V3 A, V3 B, V3 C, V3 Q, bool& flat) {
    // flat when A, B and C are nearly coplanar (triple product below eps); no cone is then defined
    // and false is returned.
    flat = std::fabs(dot(C, cross(A, B))) < eps;
    if (flat) return false;
    const double a = dot(cross(A, B), Q), b = dot(cross(B, C), Q), c = dot(cross(C, A), Q);
    // Each of a, b, c places Q against the plane of two edges; Q passes when no two of them have
    // strictly opposite signs, and all three negative passes as well, so Q and -Q get the same
    // answer.
    return a * c >= 0.0 && a * b >= 0.0 && b * c >= 0.0;
}

bool DirInTriang3D(V3 P1, V3 P2, V3 P3_, V3 Q, bool& flat) {
    const P3 n = cross(sub(P2, P1), sub(P3_, P1));
    const P3 S{P1[0] + P2[0] + P3_[0], P1[1] + P2[1] + P3_[1], P1[2] + P2[2] + P3_[2]};
    // f tells whether Q points to the triangle's side: with a usable normal it is (n·Q)(n·S), S
    // being three times the centroid; with |n|² at most 1e-6 it falls back to S·Q. A negative f
    // means Q points away.
    const double f = dot(n, n) > 1e-6 ? dot(n, Q) * dot(n, S) : dot(S, Q);
    // flat when the origin lies nearly in the triangle's plane (corner triple product below 1e-6);
    // then no direction can pass.
    flat = std::fabs(dot(P3_, cross(P1, P2))) < 1e-6;
    if (f < 0.0 || flat) return false;
    // Same pairwise sign test as DirInCone3D, with the corners as edge directions from the origin.
    const double a = dot(cross(P1, P2), Q), b = dot(cross(P2, P3_), Q), c = dot(cross(P3_, P1), Q);
    return a * c >= 0.0 && a * b >= 0.0 && b * c >= 0.0;
}

// --- interpolation weights in a triangle and a quadrilateral -----------------------------
bool InTriangWeight3D(bool check, M3 P, V3 X, double tol, V3o w) {
    // w starts at zero, which is what a refused point keeps.
    std::fill(w.begin(), w.end(), 0.0);
    // tp is at least 1e-20.
    const double tp = std::max(tol, 1e-20);
    double S = 0.0;
    // w[i3] takes the area of the triangle joining X to edge (i, i2), the edge opposite corner i3.
    // X at corner 0: edges (0,1) and (2,0) give 0 and edge (1,2) gives the full area, so w ends as
    // (1, 0, 0).
    for (int i = 0; i < 3; ++i) {
        const int i2 = (i + 1) % 3, i3 = (i + 2) % 3;
        const double a = AreaTriangVec3D(col(P, i), col(P, i2), X);
        w[i3] = a;
        S += a;
    }
    double L = 0.0;
    // L is half the summed absolute coordinate differences from corner 0 to corners 1 and 2
    // (corner k at P[3k..3k+2]); corners (0,0,0), (1,0,0), (0,1,0) give L = 1.
    for (int k = 0; k < 3; ++k) L += std::fabs(P[3 + k] - P[k]) + std::fabs(P[6 + k] - P[k]);
    L = std::max(L / 2.0, 1e-20);
    // d is a length tolerance and dA an area tolerance, both scaled by L.
    const double d = tp * L, dA = tp * L * L;
    if (S > dA) {
        // With check, X counts as inside when the sub-areas sum to the triangle area within dA;
        // the weights are normalised either way, so an outside X returns false with weights
        // summing to 1.
        const bool in = !check || std::fabs(S - AreaTriangVec3D(col(P, 0), col(P, 1), col(P, 2))) <= dA;
        for (double& x : w) x /= S;
        // A sum off 1 by more than 1e-10 goes to strings::HitErrStop.
        if (std::fabs(w[0] + w[1] + w[2] - 1.0) > 1e-10)
            strings::HitErrStop(6, "091026.2300", "Fun.InTriangWeight3D:Sum(w)<>1");
        return in;
    }
    // Here S is at most dA: the triangle and X have collapsed towards a point. With check, X must
    // lie within d of a corner; an accepted X gets equal weights, a refused one keeps zeros.
    bool in = true;
    if (check) {
        in = false;
        for (int k = 0; k < 3 && !in; ++k) {
            const P3 r = sub(X, col(P, k));
            in = dot(r, r) <= d * d;
        }
    }
    if (in) std::fill(w.begin(), w.end(), 0.3333333333333333);
    return in;
}

bool InQuadWeight3D(bool check, std::span<const double, 12> P, V3 X, double tol, std::span<double, 4> w) {
    const double tp = std::max(tol, 1e-20);
    // Without check no inclusion test is made; with it an outside X gets zero weights and false.
    if (check && !InQuad3D(P, X, tp)) {
        std::fill(w.begin(), w.end(), 0.0);
        return false;
    }
    std::array<P3, 4> Q{col(P, 0), col(P, 1), col(P, 2), col(P, 3)};
    // s compares the turn at corner 1 with the turn at corner 3; a value not above 0 marks a
    // crossed order. Square corners (0,0),(1,0),(0,1),(1,1) give s = -1, and swapping corners 2
    // and 3 gives the loop (0,0),(1,0),(1,1),(0,1).
    const double s = dot(cross(sub(Q[1], Q[0]), sub(Q[2], Q[1])), cross(sub(Q[3], Q[2]), sub(Q[0], Q[3])));
    const bool twisted = !(s > 0.0);
    if (twisted) std::swap(Q[2], Q[3]);
    double S = 0.0;
    for (int i = 0; i < 4; ++i) {
        const int i2 = (i + 1) % 4, i3 = (i + 2) % 4, i4 = (i + 3) % 4;
        // a and b are twice the areas of the triangles joining X to edges (i, i2) and (i2, i3),
        // the two edges not touching corner i4.
        const double a = len(cross(sub(Q[i2], Q[i]), sub(X, Q[i])));
        const double b = len(cross(sub(Q[i3], Q[i2]), sub(X, Q[i2])));
        // w[i4] is a quarter of a·b. Unit square, X at the centre: a = b = 0.5, each w = 0.0625, S
        // = 0.25, all weights 0.25 after normalising; X at corner 0 gives (1, 0, 0, 0).
        w[i4] = (a * 0.25) * b;
        S += w[i4];
    }
    double L = 0.0;
    // L is the mean L1 distance from corner 0 to the other corners; the unit square gives 4/3.
    for (int k = 1; k < 4; ++k)
        for (int c = 0; c < 3; ++c) L += std::fabs(Q[k][c] - Q[0][c]);
    L = std::max(L / 3.0, 1e-20);
    // A sum no larger than tp·L² means a collapsed quadrilateral, which gets four equal weights.
    if (S > tp * L * L) {
        for (double& x : w) x /= S;
        if (std::fabs(w[0] + w[1] + w[2] + w[3] - 1.0) > 1e-10)
            strings::HitErrStop(6, "090926.2300", "Fun.InQuadWeight3D:Sum(w)<>1");
    } else {
        std::fill(w.begin(), w.end(), 0.25);
    }
    // Swaps back so each weight belongs to the caller's corner order.
    if (twisted) std::swap(w[2], w[3]);
    // Every path past the inclusion test returns true.
    return true;
}

bool InQuadWeight3D_R4(bool check, std::span<const float, 12> P, std::span<const float, 3> X, float tol,
                       std::span<float, 4> w) {
    std::array<double, 12> p{};
    std::array<double, 3> x{};
    // Every float input passes through numeric::RoundSigDigR8 with 6 before the double routine,
    // and the weights come back through it into float.
    for (int k = 0; k < 12; ++k) p[k] = numeric::RoundSigDigR8(P[k], 6);
    for (int k = 0; k < 3; ++k) x[k] = numeric::RoundSigDigR8(X[k], 6);
    std::array<double, 4> wd{};
    const bool in = InQuadWeight3D(check, p, x, numeric::RoundSigDigR8(tol, 6), wd);
    for (int k = 0; k < 4; ++k) w[k] = static_cast<float>(numeric::RoundSigDigR8(wd[k], 6));
    return in;
}

}  // namespace zeview::math
