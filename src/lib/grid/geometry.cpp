// geometry.cpp: four-corner patches, rotations of grids and points, plane triangle areas and
// polar angles, and the tests on index boxes.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/fio.hpp"
#include "core/files.hpp"
#include "lib/grid/grid_internal.hpp"

namespace zeview::grid {

using detail::write_all;

// Builds point grids from four corner points, rotates points and multi-block grids about an axis,
// measures plane triangles and polar angles, and tests node boxes and node lists using one-based
// indexes with i running fastest. The bool-returning routines give false on success and true after
// writing an error, while the box and join tests call HitErrStop or STOPRUN on bad input.
// RotateGrids applies Rot_Dir to each point, and OverlapIJKChecked cross-checks its box test
// against OverlapIJK node by node. FourCornerGrid fills an nI1 by nJ1 patch with weighted blends
// of four given corner triples, writing interleaved xyz when nN exceeds one and separate x, y, z
// otherwise, and sets cls to "p" when it rejects its input.
bool FourCornerGrid(UnitList units, int& errCount, int nI1, int nJ1, std::span<const double> corners,
                    std::span<const int, 4> corner, int nN, std::span<double> xyz, std::span<double> x,
                    std::span<double> y, std::span<double> z, std::string& cls) {
    // Negative sizes count as zero, and the product is taken in 64 bits so a large patch cannot
    // overflow before it is compared with nN.
    const long long n_all = static_cast<long long>(std::max(nI1, 0)) * std::max(nJ1, 0);
    if (nN > 1 && nN != n_all) {
        strings::WriteProgErrorN("070922.1932", units, errCount, 1, 1, "Fun.\"FourCornerGrid\"");
        write_all(
            units,
            "(/,/,' *** nN <> nI1*nJ1 ***',/,/,'     nN =',i5,/,' nI1*nJ1=',i5,/,'     nI1=',i5,/,'     nJ1=',i5,/)",
            nN, static_cast<int>(n_all), nI1, nJ1);
        cls = "p";
        return true;
    }
    // Every corner must be a point the caller gave, and the output must hold the points.
    const long long n_points = static_cast<long long>(corners.size() / 3);
    // Corner number c reads corners[3*(c-1)] to corners[3*(c-1)+2], so it must lie in
    // 1..corners.size()/3.
    for (const int c : corner)
        if (c < 1 || c > n_points) {
            strings::WriteProgErrorN("070922.1932", units, errCount, 1, 1, "Fun.\"FourCornerGrid\"");
            write_all(units, "(/,/,' *** corner point not given ***',/,/,'     corner =',i5,/)", c);
            cls = "p";
            return true;
        }
    // With nN of 0 or 1 each of x, y, z must hold nI1*nJ1 values; otherwise xyz needs three values
    // per point.
    const bool packed = nN > 1;
    if ((packed && static_cast<long long>(xyz.size()) < 3 * n_all) ||
        (!packed && (static_cast<long long>(std::min({x.size(), y.size(), z.size()})) < n_all))) {
        strings::WriteProgErrorN("070922.1932", units, errCount, 1, 1, "Fun.\"FourCornerGrid\"");
        write_all(units, "(/,/,' *** nN <> nI1*nJ1 ***',/,/,'     nN =',i5,/,' nI1*nJ1=',i5,/)", nN,
                  static_cast<int>(n_all));
        cls = "p";
        return true;
    }
    static constexpr double u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
    long long n = 0;
    for (int j = 1; j <= nJ1; ++j)
        for (int i = 1; i <= nI1; ++i) {
            // A one-point-wide patch lies on its first row or column.
            const double s = nI1 > 1 ? static_cast<double>(i - 1) / (nI1 - 1) : 0.0;
            // For nI1 = 3 the columns get s = 0, 0.5, 1, so the patch edges land exactly on the
            // corners.
            const double t = nJ1 > 1 ? static_cast<double>(j - 1) / (nJ1 - 1) : 0.0;
            // Twice the signed area of the triangle from the parameter point (s,t) to corners p
            // and q of the unit square, whose corners u and v list counterclockwise.
            auto A = [&](int p, int q) { return (u[p] - s) * (v[q] - t) - (v[p] - t) * (u[q] - s); };
            double w[4], sum = 0;
            for (int m = 0; m < 4; ++m) {
                // CycleI picks, for each corner m, the other corner slots whose triangles give its
                // raw weight; these are divided by their sum below, so only their ratios matter.
                const int a = numeric::CycleI(m + 2, 1, 4) - 1, b = numeric::CycleI(m + 3, 1, 4) - 1,
                          c = numeric::CycleI(m + 4, 1, 4) - 1;
                w[m] = 0.25 * A(a, b) * A(b, c);
                sum += w[m];
            }
            for (double& wm : w) wm /= sum;
            // After normalization the four weights should add to one; a departure over 1e-10 calls
            // HitErrStop.
            if (std::abs(w[0] - 1 + w[1] + w[2] + w[3]) > 1e-10)
                strings::HitErrStop(6, "070922.1700", "Fun.FourCornerGrid:Sum weights<>1D0");
            double pt[3] = {0, 0, 0};
            for (int m = 0; m < 4; ++m)
                for (int d = 0; d < 3; ++d)
                    pt[d] +=
                        w[m] * corners[static_cast<std::size_t>(3 * (corner[static_cast<std::size_t>(m)] - 1) + d)];
            // Point (i,j) lands at slot (j-1)*nI1 + (i-1).
            const auto at = static_cast<std::size_t>(n++);
            if (packed) {
                for (int d = 0; d < 3; ++d) xyz[3 * at + static_cast<std::size_t>(d)] = pt[d];
            } else {
                x[at] = pt[0];
                y[at] = pt[1];
                z[at] = pt[2];
            }
        }
    return false;
}

// Rotates (x,y,z) by angle radians about axis 1, 2 or 3 in the right-handed sense: axis 3 with
// angle pi/2 turns (1,0,0) into (0,1,0). Any other axis writes to unit iu and returns true,
// leaving the outputs unset.
bool Rot_Dir(int iu, int axis, double angle, double x, double y, double z, double& xr, double& yr, double& zr) {
    const double c = std::cos(angle), s = std::sin(angle);
    switch (axis) {
        case 1:
            xr = x;
            yr = c * y - s * z;
            zr = s * y + c * z;
            return false;
        case 2:
            xr = c * x + s * z;
            yr = y;
            zr = -s * x + c * z;
            return false;
        case 3:
            xr = c * x - s * y;
            yr = s * x + c * y;
            zr = z;
            return false;
        default:
            core::write(iu, "(/,' Error',a,' in subroutine \"Rot_Dir\"',/)", "(050426.1900)");
            core::write(iu, "(/,' *** Case \"xyz\" =',i4,' not recognized ***',/,/)", axis);
            return true;
    }
}

bool RotateGrids(int iu, int axis, double angle, std::span<double> X, std::span<double> Y, std::span<double> Z, int mI,
                 int mJ, int mK, int mB, std::span<const int> nI, std::span<const int> nJ, std::span<const int> nK,
                 int nB, double x0, double y0, double z0) {
    (void)mB;
    if (nB < 1) return false;
    if (axis < 1 || axis > 3) {
        double a, b, c;
        // Called on the origin only so that Rot_Dir writes its own message about the bad axis
        // first.
        Rot_Dir(iu, axis, angle, 0, 0, 0, a, b, c);
        core::write(iu, "(/,/,'*** Error(040603.1610): Fun.\"RotateGrids\" from Fun.\"Rot_Dir\" ***',/)");
        return true;
    }
    // Each block is padded to mI by mJ by mK, but only its first nI, nJ, nK nodes are rotated;
    // indexes past the shortest coordinate array are skipped.
    const std::size_t size = std::min({X.size(), Y.size(), Z.size()});
    for (int b = 1; b <= std::min<int>(nB, static_cast<int>(std::min({nI.size(), nJ.size(), nK.size()}))); ++b) {
        const auto q = static_cast<std::size_t>(b - 1);
        for (int k = 1; k <= std::min(nK[q], mK); ++k)
            for (int j = 1; j <= std::min(nJ[q], mJ); ++j)
                for (int i = 1; i <= std::min(nI[q], mI); ++i) {
                    const auto at = static_cast<std::size_t>((i - 1) + static_cast<long long>(j - 1) * mI +
                                                             static_cast<long long>(k - 1) * mI * mJ +
                                                             static_cast<long long>(b - 1) * mI * mJ * mK);
                    if (at >= size) continue;
                    double xr, yr, zr;
                    // Shifting by (x0,y0,z0) before and after makes the rotation turn about that
                    // point instead of the origin.
                    Rot_Dir(iu, axis, angle, X[at] - x0, Y[at] - y0, Z[at] - z0, xr, yr, zr);
                    X[at] = xr + x0;
                    Y[at] = yr + y0;
                    Z[at] = zr + z0;
                }
    }
    return false;
}

// Signed area, positive when p1, p2, p3 run counterclockwise: (0,0), (1,0), (0,1) gives 0.5, and
// swapping p2 and p3 gives -0.5.
double AreaTri2D(std::span<const double, 2> p1, std::span<const double, 2> p2, std::span<const double, 2> p3) {
    return ((p2[0] - p1[0]) * (p3[1] - p1[1]) - (p3[0] - p1[0]) * (p2[1] - p1[1])) / 2;
}

// Angle of (x,y) in [0, 2pi), with y passed first; for x = -1, y = 1 the reference angle is pi/4
// and the result 3pi/4.
double PolarAngleXY(double y, double x) {
    constexpr double pi = std::numbers::pi;
    if (std::abs(x) > 1e-15) {
        const double t = std::atan(std::abs(y / x));
        if (y > 0 && x > 0) return t;
        if (y > 0 && x < 0) return pi - t;
        // The negative x axis (y = 0) gets pi here; the positive x axis reaches the last return
        // with t = 0.
        if (y <= 0 && x < 0) return pi + t;
        if (y < 0 && x > 0) return 2 * pi - t;
        return t;
    }
    // With x within 1e-15 of zero only the sign of y decides, and the origin gives 0.
    if (y > 1e-15) return pi / 2;
    if (y < -1e-15) return 3 * pi / 2;
    return 0.0;
}

// Lists boundary nodes numbered row by row from 1: the first row, the first and last node of each
// inner row, then the last row; 3 by 3 gives 1,2,3,4,6,7,8,9 with n = 8 and last = 9.
bool GridBoundaryNodes(int nRows, int nCols, int& last, int& n, std::span<int> list) {
    n = 0;
    last = 0;
    if (nCols <= 0 || nRows <= 0) return true;
    auto put = [&](long long node) {
        // n counts every boundary node even when list is too short, so comparing n with
        // list.size() shows how many were stored.
        if (static_cast<std::size_t>(n) < list.size()) list[static_cast<std::size_t>(n)] = static_cast<int>(node);
        ++n;
        last = static_cast<int>(node);
    };
    for (int c = 1; c <= nCols; ++c) put(c);
    for (int r = 2; r < nRows; ++r) {
        put(static_cast<long long>(r - 1) * nCols + 1);
        // In a single-column grid the first and last node of a row coincide, so it is listed once.
        if (nCols > 1) put(static_cast<long long>(r) * nCols);
    }
    if (nRows > 1)
        for (int c = 1; c <= nCols; ++c) put(static_cast<long long>(nRows - 1) * nCols + c);
    return false;
}

namespace {

// Stops if either box has a lower bound above its upper bound on any axis; s1 to s3 tag the i, j
// and k checks.
void validate(std::string_view s1, std::string_view s2, std::string_view s3, int i1, int j1, int k1, int i2, int j2,
              int k2, int u1, int v1, int w1, int u2, int v2, int w2) {
    if (i1 > i2) strings::HitErrStop(6, s1, "Fun.OverlapIJK:i1>i2");
    if (j1 > j2) strings::HitErrStop(6, s2, "Fun.OverlapIJK:j1>j2");
    if (k1 > k2) strings::HitErrStop(6, s3, "Fun.OverlapIJK:k1>k2");
    if (u1 > u2) strings::HitErrStop(6, s1, "Fun.OverlapIJK:u1>u2");
    if (v1 > v2) strings::HitErrStop(6, s2, "Fun.OverlapIJK:v1>v2");
    if (w1 > w2) strings::HitErrStop(6, s3, "Fun.OverlapIJK:w1>w2");
}

}  // namespace

bool OverlapIJK(bool check, int i1, int j1, int k1, int i2, int j2, int k2, int u1, int v1, int w1, int u2, int v2,
                int w2) {
    if (check) validate("080405.2201", "080405.2202", "080405.2203", i1, j1, k1, i2, j2, k2, u1, v1, w1, u2, v2, w2);
    // True only when both corners of the u, v, w box, and so the whole box, lie inside the i, j, k
    // box; a box that merely crosses it gives false.
    return i1 <= u1 && u1 <= i2 && i1 <= u2 && u2 <= i2 && j1 <= v1 && v1 <= j2 && j1 <= v2 && v2 <= j2 && k1 <= w1 &&
           w1 <= k2 && k1 <= w2 && w2 <= k2;
}

bool OverlapIJKChecked(bool check, int i1, int j1, int k1, int i2, int j2, int k2, int u1, int v1, int w1, int u2,
                       int v2, int w2) {
    // Ranges meet when the larger lower bound does not exceed the smaller upper bound, and the
    // boxes share a node only if this holds on all three axes.
    const bool share = std::max(i1, u1) <= std::min(i2, u2) && std::max(j1, v1) <= std::min(j2, v2) &&
                       std::max(k1, w1) <= std::min(k2, w2);
    if (!check) return share;
    validate("080405.2301", "080405.2302", "080405.2303", i1, j1, k1, i2, j2, k2, u1, v1, w1, u2, v2, w2);
    bool seen = false;
    // Passing one node as both corners makes OverlapIJK a membership test, so seen turns true at
    // the first node of the second box inside the first, ending the loops.
    for (int w = w1; w <= w2 && !seen; ++w)
        for (int v = v1; v <= v2 && !seen; ++v)
            for (int u = u1; u <= u2 && !seen; ++u) seen = OverlapIJK(true, i1, j1, k1, i2, j2, k2, u, v, w, u, v, w);
    if (seen != share) core::STOPRUN(1, " OverlapIJK failed (080406.0800)");
    return share;
}

bool NodeJoinRefused(int dI, int dJ, int nI, int nJ, int nK, int u, int v, int w, int i, int j, int k, double tol,
                     std::span<const int> Mass, std::span<const double> S) {
    // Clamps each index into 1..n on its axis, so off-grid neighbours fall back to the nearest
    // edge node, then flattens with strides dI and dI*dJ.
    auto at = [&](int a, int b, int c) {
        a = std::clamp(a, 1, std::max(nI, 1));
        b = std::clamp(b, 1, std::max(nJ, 1));
        c = std::clamp(c, 1, std::max(nK, 1));
        return static_cast<std::size_t>((a - 1) + static_cast<long long>(b - 1) * dI +
                                        static_cast<long long>(c - 1) * dI * dJ);
    };
    const auto p = at(u, v, w), q = at(i, j, k);
    if (p >= Mass.size() || q >= Mass.size() || p >= S.size() || q >= S.size())
        strings::HitErrStop(6, "080406.0001", "Fun.Mass_uvw<=0D0");
    if (Mass[p] <= 0) strings::HitErrStop(6, "080406.0001", "Fun.Mass_uvw<=0D0");
    if (Mass[q] <= 0) strings::HitErrStop(6, "080406.0002", "Fun.Mass_ijk<=0D0");
    // Refused when both indexes reach the same node, when the u,v,w node has less Mass than the
    // i,j,k node (2 against 3 refuses), or when their S values differ by more than tol.
    return p == q || Mass[p] < Mass[q] || std::abs(S[q] - S[p]) > tol;
}

}  // namespace zeview::grid
