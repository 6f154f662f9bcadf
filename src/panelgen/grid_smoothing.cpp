// grid_smoothing.cpp: ELLGRD, a plane grid smoothed by the elliptic grid equations with its
// boundary fixed, GRDDRV, the difference derivatives at a grid point, and the control
// functions that keep the boundary clustering (PQSET, PQINTP, TFISCL; SPCRAT the ratios of
// the cells about a point).
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/files.hpp"
#include "panelgen/messages.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {

namespace {

// Point (i, j) of a field of leading dimension ld.
struct Field {
    // Column-major storage: point (i, j) sits ld floats after point (i, j-1), so a grid of ni by
    // nj needs ld*nj floats with ni no more than ld.
    std::span<float> f;
    int ld;
    // Indices are one-based; with ld = 5, point (2, 3) is element 1 + 5*2 = 11 of f.
    float& operator()(int i, int j) const {
        return f[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(ld) * static_cast<std::size_t>(j - 1)];
    }
};
// The read-only twin of Field, with the same one-based, column-major indexing.
struct ConstField {
    std::span<const float> f;
    int ld;
    float operator()(int i, int j) const {
        return f[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(ld) * static_cast<std::size_t>(j - 1)];
    }
};

// A block must lie within its arrays and within a component grid.
void check_block(int ni, int nj, int ld, std::initializer_list<std::size_t> sizes) {
    // Negative counts give a need of zero; for ld = 100 and nj = 20 every listed array must hold
    // at least 2000 floats.
    const auto need = static_cast<std::size_t>(std::max(ld, 0)) * static_cast<std::size_t>(std::max(nj, 0));
    bool ok = ni <= ld && ni <= MAXPT && nj <= MAXPT;
    for (const auto s : sizes) ok = ok && s >= need;
    // An undersized array or a count over MAXPT ends the run rather than returning.
    if (!ok) core::STOPRUN(1, msg::LOGIC_GRID_BLOCK.text());
}

// First and second differences of the N values g(1..N) at k, by position.
template <class G>
void differences(int k, int n, G g, float& d1, float& d2) {
    // One-sided at the first point; with only two values the second difference becomes g(1) -
    // g(2), since g(2) stands in for the missing g(3).
    if (k == 1) {
        d1 = g(2) - g(1);
        d2 = g(1) - 2.0F * g(2) + g(3 <= n ? 3 : 2);
    } else if (k == n) {
        d1 = g(n) - g(n - 1);
        d2 = g(n >= 3 ? n - 2 : n - 1) - 2.0F * g(n - 1) + g(n);
    } else {
        // Central differences on unit spacing; for g = 0, 1, 4 at k = 2 this gives d1 = 2 and d2 =
        // 2.
        d1 = (g(k + 1) - g(k - 1)) / 2.0F;
        d2 = g(k - 1) - 2.0F * g(k) + g(k + 1);
    }
}

float hyp(float dx, float dy) { return std::sqrt(dx * dx + dy * dy); }

// Arc length fractions along row j (S) and column i (T); whole lengths under 1e-5 count as 1.
void arc_parameters(const ConstField& x, const ConstField& y, int ni, int nj, const Field& S, const Field& T) {
    for (int j = 1; j <= nj; ++j) {
        S(1, j) = 0.0F;
        // Cumulative chord length along the row; points at x = 0, 1, 3 give S = 0, 1, 3 and, after
        // division by 3, 0, 1/3, 1.
        for (int i = 2; i <= ni; ++i) S(i, j) = S(i - 1, j) + hyp(x(i, j) - x(i - 1, j), y(i, j) - y(i - 1, j));
        // A row whose points coincide keeps its raw sums, all near zero, instead of dividing by
        // zero.
        const float whole = std::abs(S(ni, j)) < 1e-5F ? 1.0F : S(ni, j);
        for (int i = 1; i <= ni; ++i) S(i, j) /= whole;
    }
    for (int i = 1; i <= ni; ++i) {
        T(i, 1) = 0.0F;
        // The same along each column, giving T from 0 at j = 1 to 1 at j = nj.
        for (int j = 2; j <= nj; ++j) T(i, j) = T(i, j - 1) + hyp(x(i, j) - x(i, j - 1), y(i, j) - y(i, j - 1));
        const float whole = std::abs(T(i, nj)) < 1e-5F ? 1.0F : T(i, nj);
        for (int j = 1; j <= nj; ++j) T(i, j) /= whole;
    }
}

}  // namespace

// Sets the controls P and Q at (i, j) from the lengths of the cells on either side, so the
// smoothing keeps their ratio; interior points use their own four cells, boundary points take the
// sizes across the boundary from blend.
void SPCRAT(int i, int j, int ni, int nj, int ld, std::span<const float> x, std::span<const float> y, float& P, float& Q,
            std::span<float> work) {
    (void)work;   // the arc lengths are summed as they are needed
    // Grids under three points in either direction get zero controls.
    P = Q = 0.0F;
    if (ni < 3 || nj < 3) return;
    const ConstField X{x, ld}, Y{y, ld};
    auto cell = [&](int i1, int j1, int i2, int j2) { return hyp(X(i2, j2) - X(i1, j1), Y(i2, j2) - Y(i1, j1)); };
    // A size across the boundary, blended from the corner lines by the arc length to (i, j).
    auto blend = [&](bool column, float first, float last) {
        // whole sums every cell along the line and s only those up to the point; the result runs
        // from first at the line's start to last at its end, so a third of the way along gives 2/3
        // first + 1/3 last.
        float s = 0.0F, whole = 0.0F;
        const int n = column ? nj : ni, at = column ? j : i;
        for (int k = 2; k <= n; ++k) {
            const float d = column ? cell(i, k - 1, i, k) : cell(k - 1, j, k, j);
            whole += d;
            if (k <= at) s += d;
        }
        return ((whole - s) * first + s * last) / whole;
    };
    float a = 0, b = 0, c = 0, d = 0;
    if (i == 1 || i == ni) {
        // At i = 1 the cells are (1,2) and (2,3); at i = ni they are (ni-2, ni-1) and (ni-1, ni),
        // each measured on rows 1 and nj and blended to row j.
        const int ia = i == 1 ? 1 : ni - 2, ib = i == 1 ? 2 : ni - 1;   // cells (ia, ia+1), (ib, ib+1)
        a = blend(true, cell(ia, 1, ia + 1, 1), cell(ia, nj, ia + 1, nj));
        b = blend(true, cell(ib, 1, ib + 1, 1), cell(ib, nj, ib + 1, nj));
        // A corner has j cells on one side only, so j = 1 uses the cells about row 2 and j = nj
        // those about row nj-1.
        const int k = std::clamp(j, 2, nj - 1);
        c = cell(i, k - 1, i, k), d = cell(i, k, i, k + 1);
    } else if (j == 1 || j == nj) {
        // On a first or last row the i cells are the real ones and the j cells come from blend
        // along the row between columns 1 and ni.
        a = cell(i - 1, j, i, j), b = cell(i, j, i + 1, j);
        const int jc = j == 1 ? 1 : nj - 2, jd = j == 1 ? 2 : nj - 1;
        c = blend(false, cell(1, jc, 1, jc + 1), cell(ni, jc, ni, jc + 1));
        d = blend(false, cell(1, jd, 1, jd + 1), cell(ni, jd, ni, jd + 1));
    } else {
        a = cell(i - 1, j, i, j), b = cell(i, j, i + 1, j);
        c = cell(i, j - 1, i, j), d = cell(i, j, i, j + 1);
    }
    // The floor keeps a + b positive when points coincide.
    a = std::max(a, 0.005F), b = std::max(b, 0.005F);
    // For a = 1 and b = 2, -2(b - a)/(a + b) = -0.667, which the clamp limits to -0.666; equal
    // cells give zero.
    P = std::clamp(-2.0F * (b - a) / (a + b), -0.666F, 0.666F);
    // Two coincident points on both sides in j give no ratio to keep.
    Q = c + d > 0.0F ? std::clamp(-2.0F * (d - c) / (c + d), -0.666F, 0.666F) : 0.0F;
}

// Returns the difference derivatives at (i, j) for unit spacing in the grid indices: first and
// second along i (xi) and j (eta), and the mixed xi-eta difference; points on an edge use the
// one-sided forms of differences.
void GRDDRV(int i, int j, int ni, int nj, int ld, int ld2, std::span<const float> x, std::span<const float> y,
            float& xxi, float& yxi, float& xeta, float& yeta, float& xxixi, float& yxixi, float& xxieta,
            float& yxieta, float& xetaeta, float& yetaeta) {
    (void)ld2;
    const ConstField X{x, ld}, Y{y, ld};
    differences(i, ni, [&](int k) { return X(k, j); }, xxi, xxixi);
    differences(i, ni, [&](int k) { return Y(k, j); }, yxi, yxixi);
    differences(j, nj, [&](int k) { return X(i, k); }, xeta, xetaeta);
    differences(j, nj, [&](int k) { return Y(i, k); }, yeta, yetaeta);
    // The xi difference of the eta differences.
    float unused = 0.0F;
    // The first eta difference of column ii at row j; its second difference is discarded.
    auto eta_first = [&](const ConstField& F, int ii) {
        float d1 = 0.0F;
        differences(j, nj, [&](int k) { return F(ii, k); }, d1, unused);
        return d1;
    };
    // Inside the grid this is a quarter of X(i+1,j+1) - X(i+1,j-1) - X(i-1,j+1) + X(i-1,j-1); at
    // an edge the outer difference turns one-sided too.
    differences(i, ni, [&](int k) { return eta_first(X, k); }, xxieta, unused);
    differences(i, ni, [&](int k) { return eta_first(Y, k); }, yxieta, unused);
}

// Fills the interior of F by transfinite interpolation of its four boundary lines, weighted by the
// normalised arc lengths of the x, y grid; the boundary of F is left as given, and S and T are
// overwritten as work.
void TFISCL(std::span<float> F, int ni, int nj, int ld, int ld2, std::span<const float> x, std::span<const float> y,
            std::span<float> S, std::span<float> T) {
    (void)ld2;
    if (ni < 3 || nj < 3) return;
    check_block(ni, nj, ld, {F.size(), x.size(), y.size(), S.size(), T.size()});
    const Field f{F, ld}, s{S, ld}, t{T, ld};
    // s runs along row j and t along column i, both from 0 to 1.
    arc_parameters({x, ld}, {y, ld}, ni, nj, s, t);
    for (int j = 2; j < nj; ++j) {
        for (int i = 2; i < ni; ++i) {
            const float a = s(i, j), b = t(i, j);
            // The blend of the bottom and top edges plus the blend of how far each side edge
            // departs from its own corner blend; a boundary of constant value c therefore gives c
            // at every interior point.
            f(i, j) = (1.0F - b) * f(i, 1) + b * f(i, nj) + (1.0F - a) * (f(1, j) - (1.0F - b) * f(1, 1) - b * f(1, nj)) +
                      a * (f(ni, j) - (1.0F - b) * f(ni, 1) - b * f(ni, nj));
        }
    }
}

// Fills the interior of P by blending its row-1 and row-nj values along the column arc length, and
// of Q by blending its column-1 and column-ni values along the row arc length; the boundary values
// must already be set.
void PQINTP(std::span<float> P, std::span<float> Q, int ni, int nj, int ld, int ld2, std::span<const float> x,
            std::span<const float> y) {
    (void)ld2;
    if (ni < 3 || nj < 3) return;
    check_block(ni, nj, ld, {P.size(), Q.size(), x.size(), y.size()});
    const Field p{P, ld}, q{Q, ld};
    const ConstField X{x, ld}, Y{y, ld};
    for (int j = 2; j < nj; ++j) {
        for (int i = 2; i < ni; ++i) {
            float seta = 0.0F, Seta = 0.0F, sxi = 0.0F, Sxi = 0.0F;
            for (int k = 2; k <= nj; ++k) {
                const float d = hyp(X(i, k) - X(i, k - 1), Y(i, k) - Y(i, k - 1));
                Seta += d;
                if (k <= j) seta += d;
            }
            for (int k = 2; k <= ni; ++k) {
                const float d = hyp(X(k, j) - X(k - 1, j), Y(k, j) - Y(k - 1, j));
                Sxi += d;
                if (k <= i) sxi += d;
            }
            // u is the share of column i's length up to row j, v the share of row j's length up to
            // column i; at a third of the column length p = 2/3 p(i,1) + 1/3 p(i,nj).
            const float u = seta / Seta, v = sxi / Sxi;
            p(i, j) = (1.0F - u) * p(i, 1) + u * p(i, nj);
            q(i, j) = (1.0F - v) * q(1, j) + v * q(ni, j);
        }
    }
}

// Sets boundary controls that make the existing boundary spacing a solution of the ELLGRD update,
// then fills the interior with PQINTP.
void PQSET(std::span<const float> x, std::span<const float> y, int ni, int nj, int ld, int ld2, std::span<float> P,
           std::span<float> Q) {
    if (ni < 3 || nj < 3) return;
    check_block(ni, nj, ld, {P.size(), Q.size(), x.size(), y.size()});
    const Field p{P, ld}, q{Q, ld};
    float xa = 0, ya = 0, xe = 0, ye = 0, xaa = 0, yaa = 0, xae = 0, yae = 0, xee = 0, yee = 0;
    // P on the first and last rows; the corners get P here and Q below.
    for (const int j : {1, nj}) {
        for (int i = 1; i <= ni; ++i) {
            GRDDRV(i, j, ni, nj, ld, ld2, x, y, xa, ya, xe, ye, xaa, yaa, xae, yae, xee, yee);
            // Along a row the ELLGRD update keeps the spacing when x_xixi + P x_xi = 0, so P =
            // -x_xixi / x_xi; for points at x = 0, 1, 3 this is -1/1.5 = -0.667, and the dot
            // products carry it into two dimensions.
            p(i, j) = -(xa * xaa + ya * yaa) / (xa * xa + ya * ya);
        }
    }
    for (const int i : {1, ni}) {
        for (int j = 1; j <= nj; ++j) {
            GRDDRV(i, j, ni, nj, ld, ld2, x, y, xa, ya, xe, ye, xaa, yaa, xae, yae, xee, yee);
            // The same along the first and last columns for Q, from the eta differences.
            q(i, j) = -(xe * xee + ye * yee) / (xe * xe + ye * ye);
        }
    }
    PQINTP(P, Q, ni, nj, ld, ld2, x, y);
}

// Moves the interior points of x and y towards a solution of the elliptic grid equations, in
// blocks of ten in-place sweeps, until the largest move in a block is no more than tol or maxit
// blocks have run; boundary points never move.
void ELLGRD(std::span<float> x, std::span<float> y, int ni, int nj, int ld, int ld2, int ismopt, int maxit, float tol,
            std::span<float> xs, std::span<float> ys, std::span<float> P, std::span<float> Q, std::span<float> S,
            std::span<float> T, std::span<float> W, int& ierr) {
    ierr = 0;
    check_block(ni, nj, ld, {x.size(), y.size(), xs.size(), ys.size(), P.size(), Q.size(), S.size(), T.size()});
    const Field X{x, ld}, Y{y, ld}, XS{xs, ld}, YS{ys, ld}, PP{P, ld}, QQ{Q, ld};
    // dmax2 is the squared length of the longest edge of the starting grid, the yardstick of the
    // final failure test.
    float dmax2 = 0.0F;
    for (int j = 1; j <= nj; ++j) {
        for (int i = 1; i <= ni; ++i) {
            // xs and ys hold the grid as it was before the current block.
            XS(i, j) = X(i, j), YS(i, j) = Y(i, j);
            if (i > 1) dmax2 = std::max(dmax2, (X(i, j) - X(i - 1, j)) * (X(i, j) - X(i - 1, j)) + (Y(i, j) - Y(i - 1, j)) * (Y(i, j) - Y(i - 1, j)));
            if (j > 1) dmax2 = std::max(dmax2, (X(i, j) - X(i, j - 1)) * (X(i, j) - X(i, j - 1)) + (Y(i, j) - Y(i, j - 1)) * (Y(i, j) - Y(i, j - 1)));
        }
    }
    // ismopt 0 smooths with zero controls, 1 takes them from the boundary spacing, 2 from boundary
    // cell ratios spread inward by TFISCL; any other value keeps P and Q as passed.
    if (ismopt == 0) {
        for (int j = 1; j <= nj; ++j) {
            for (int i = 1; i <= ni; ++i) PP(i, j) = QQ(i, j) = 0.0F;
        }
    } else if (ismopt == 1) {
        PQSET(x, y, ni, nj, ld, ld2, P, Q);
    } else if (ismopt == 2 && ni >= 3 && nj >= 3) {
        for (int j = 1; j <= nj; ++j) {
            for (int i = 1; i <= ni; ++i) {
                // Only boundary points get ratios here; TFISCL then fills the interior of each
                // control from them.
                if (i == 1 || i == ni || j == 1 || j == nj) SPCRAT(i, j, ni, nj, ld, x, y, PP(i, j), QQ(i, j), W);
            }
        }
        TFISCL(P, ni, nj, ld, ld2, x, y, S, T);
        TFISCL(Q, ni, nj, ld, ld2, x, y, S, T);
    }
    // err starts at 1, so a tol of 1 or more runs no block at all.
    float err = 1.0F;
    int blocks = 0;
    while (err > tol) {
        if (blocks >= maxit) break;
        ++blocks;
        // Ten sweeps per block; maxit counts blocks, not sweeps.
        for (int sweep = 0; sweep < 10; ++sweep) {
            for (int j = 2; j < nj; ++j) {
                // Points are updated in place, so later points in a sweep see the new positions of
                // earlier ones.
                for (int i = 2; i < ni; ++i) {
                    float xa = 0, ya = 0, xe = 0, ye = 0, xaa = 0, yaa = 0, xae = 0, yae = 0, xee = 0, yee = 0;
                    GRDDRV(i, j, ni, nj, ld, ld2, x, y, xa, ya, xe, ye, xaa, yaa, xae, yae, xee, yee);
                    // alpha weights the i neighbours, gamma the j neighbours and beta the diagonal
                    // cross difference, all from the current derivatives.
                    const float alpha = xe * xe + ye * ye, beta = xa * xe + ya * ye, gamma = xa * xa + ya * ya;
                    const float D = 2.0F * (alpha + gamma);
                    if (D == 0.0F) continue;   // all neighbours on one point: nothing to move to
                    const float p = PP(i, j), q = QQ(i, j);
                    for (const Field* F : {&X, &Y}) {
                        const Field& f = *F;
                        // Solves alpha(x_xixi + P x_xi) - 2 beta x_xieta + gamma(x_etaeta + Q
                        // x_eta) = 0 for the centre point, the cross difference being four times
                        // x_xieta; x moves first, then y reuses the same coefficients.
                        f(i, j) = (alpha * (f(i + 1, j) + f(i - 1, j) + p / 2.0F * (f(i + 1, j) - f(i - 1, j))) +
                                   gamma * (f(i, j + 1) + f(i, j - 1) + q / 2.0F * (f(i, j + 1) - f(i, j - 1))) -
                                   beta / 2.0F * (f(i + 1, j + 1) - f(i - 1, j + 1) - f(i + 1, j - 1) + f(i - 1, j - 1))) /
                                  D;
                    }
                }
            }
        }
        // err becomes the largest distance any point moved during the block.
        err = 0.0F;
        for (int j = 1; j <= nj; ++j) {
            for (int i = 1; i <= ni; ++i) {
                const float d = hyp(X(i, j) - XS(i, j), Y(i, j) - YS(i, j));
                // std::max can drop a NaN, so a NaN is carried through explicitly.
                err = std::isnan(d) || std::isnan(err) ? NAN : std::max(err, d);
                XS(i, j) = X(i, j), YS(i, j) = Y(i, j);
            }
        }
        // A grid that left the numbers has failed, whatever the block count.
        if (!std::isfinite(err)) {
            // The non-finite grid is left in x and y.
            ierr = 1;
            return;
        }
    }
    // Running out of blocks fails only if the last block still moved a point further than the
    // longest starting edge: with edges up to 2 and a last move of 0.5, ierr is 0 even though tol
    // was not met.
    ierr = blocks == maxit && err > std::sqrt(dmax2) ? 1 : 0;
}

}  // namespace zeview::panelgen
