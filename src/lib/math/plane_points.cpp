// plane_points.cpp: a set of nearly planar points mapped into the plane through their
// centroid whose normal is a given direction.
#include <algorithm>
#include <array>
#include <cmath>

#include "core/fio.hpp"
#include "lib/math/math.hpp"

namespace zeview::math {

namespace {

using P3 = std::array<double, 3>;

P3 cross3(const P3& a, const P3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double norm3(const P3& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

// Writes the kind, the stamp and the function name on one line, followed by two blank lines.
void header_plane_points(int Unit, std::string_view kind, std::string_view stamp) {
    core::write(Unit, "(5a)", kind, stamp, ") in Fun. ", "\"RotatePlaneAndPoints\"", "");
    core::write_line(Unit, "");
    core::write_line(Unit, "");
}

}  // namespace

// P holds nP points as x, y, z triples and is rewritten in place; W is scratch for unit
// directions. The return is true only when nP < 3 or the arrays are too short; every other exit
// returns false, including those that move no point, and eps is raised to at least 1e-20 in place.
bool RotatePlaneAndPoints(int Unit, double& eps, std::span<const double, 3> N, int nP, std::span<double> P,
                          std::span<double> W) {
    P3 n{N[0], N[1], N[2]};
    const double ln = norm3(n);
    // N is normalised; a zero N becomes a zero normal.
    for (double& c : n) c = ln > 0.0 ? c / ln : 0.0;
    if (nP < 3) {
        if (Unit >= 1) {
            header_plane_points(Unit, ">>> Error(", "040930.1001");
            core::write_line(Unit, "    *** nP < 3 ***");
            core::write_line(Unit, "");
            core::write_line(Unit, "");
        }
        return true;
    }
    // The sizes are compared as doubles, so 3 * nP cannot overflow an int.
    if (static_cast<double>(P.size()) < 3.0 * nP || static_cast<double>(W.size()) < 3.0 * nP) {
        if (Unit >= 1) core::error_line(Unit, "ERR??? - RotatePlaneAndPoints: the arrays hold fewer than nP points");
        return true;
    }
    const auto pt = [&](int i) { return P3{P[3 * i], P[3 * i + 1], P[3 * i + 2]}; };
    P3 C{0, 0, 0};
    for (int i = 0; i < nP; ++i)
        for (int k = 0; k < 3; ++k) C[k] += P[3 * i + k];
    for (double& c : C) c /= nP;
    eps = std::max(eps, 1e-20);
    double D = 0.0;
    // D is the mean distance from the centroid and scales the tolerances: eps * D for lengths and
    // eps * D * D for areas.
    for (int i = 0; i < nP; ++i) {
        const P3 p = pt(i);
        D += norm3({p[0] - C[0], p[1] - C[1], p[2] - C[2]});
    }
    D /= nP;
    for (int i = 0; i < nP; ++i) {
        const P3 p = pt(i), d{p[0] - C[0], p[1] - C[1], p[2] - C[2]};
        const double r = norm3(d);
        // A point within eps * D of the centroid gets a zero direction and adds nothing to S.
        for (int k = 0; k < 3; ++k) W[3 * i + k] = r > eps * D ? d[k] / r : 0.0;
    }
    P3 S{0, 0, 0};
    for (int i = 0; i < nP; ++i)
        for (int j = i + 1; j < nP; ++j) {
            const P3 c = cross3({W[3 * i], W[3 * i + 1], W[3 * i + 2]}, {W[3 * j], W[3 * j + 1], W[3 * j + 2]});
            const double lc = norm3(c);
            // Each pair's cross product is weighted by its own length, so nearly parallel
            // directions count little in S.
            for (int k = 0; k < 3; ++k) S[k] += c[k] * lc;
        }
    const double lS = norm3(S);
    P3 s{0, 0, 0};
    if (lS > eps * D * D)
        for (int k = 0; k < 3; ++k) s[k] = S[k] / lS;
    if (lS < eps * D) {
        if (Unit >= 1) {
            header_plane_points(Unit, ">>> Warning(", "040930.1010");
            core::write_line(Unit, "    *** Given Points are aligned ***");
            core::write_line(Unit, "");
            core::write_line(Unit, "        No rotation Performed");
            core::write_line(Unit, "");
            core::write_line(Unit, "");
        }
        return false;
    }
    // For a unit n this equals n[0] (n[0]^2 + n[1]^2 + n[2]^2) = n[0], so a normal with no x
    // component leaves the points as they are.
    const double det = n[2] * (n[0] * n[2]) - n[0] * (-n[1] * n[1] - n[0] * n[0]);
    if (std::fabs(det) <= std::max(eps * D * D, 1e-20)) return false;
    for (int i = 0; i < nP; ++i) {
        const P3 p = pt(i), d{p[0] - C[0], p[1] - C[1], p[2] - C[2]};
        // These are the y and z components of s x d; the x component is not used.
        const double uy = s[2] * d[0] - s[0] * d[2], uz = s[0] * d[1] - s[1] * d[0];
        const double qx = n[0] * (n[2] * uy - n[1] * uz) / det;
        const double qy = (n[2] * n[2] * uz + n[1] * n[2] * uy + n[0] * n[0] * uz) / det;
        const double qz = (-(n[0] * n[0] + n[1] * n[1]) * uy - n[1] * n[2] * uz) / det;
        P[3 * i] = C[0] + qx;
        P[3 * i + 1] = C[1] + qy;
        P[3 * i + 2] = C[2] + qz;
    }
    return false;
}

}  // namespace zeview::math
