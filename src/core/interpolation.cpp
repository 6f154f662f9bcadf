// interpolation.cpp: linear, Lagrange and cubic Hermite interpolation of tables, the
// Hermite root finder, three-point slopes, and the chord-length parametric interpolant.
#include "core/interpolation.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "core/interp_quad.hpp"
#include "core/span_check.hpp"

namespace zeview::core {

using detail::need;

namespace {

// The cosine of one degree: an interior point that turns by less counts as straight.
constexpr float kStraight = 0.9998477f;

// First interval i (0-based) of the knots k with v <= k(i+1); the last one if none.
int interval_of(std::span<const float> k, int n, float v) {
    // A value equal to a knot belongs to the interval below it. Example: knots 0,1,2 give v=1 → 0,
    // v=1.5 → 1, v=-3 → 0, v=5 → 1, so values beyond either end use the end interval.
    for (int i = 0; i < n - 1; ++i) {
        if (v <= k[static_cast<std::size_t>(i) + 1]) return i;
    }
    return n - 2;
}

// Cubic Hermite piece over an interval of length h at t = (v - start) / h, end values
// y1, y2 and end slopes d1, d2: value and derivative in v.
void hermite_piece(float h, float t, float y1, float y2, float d1, float d2, float& val,
                   float& der) {
    // The basis makes val equal y1 and der equal d1 at t=0, and y2 and d2 at t=1. The value terms
    // of der are divided by h because t is v scaled by 1/h.
    const float u = 1.0f - t;
    val = (1.0f + 2.0f * t) * u * u * y1 + (3.0f - 2.0f * t) * t * t * y2 +
          h * (t * u * u * d1 - t * t * u * d2);
    der = (-6.0f * t * u * y1 + 6.0f * t * u * y2) / h + (u * u - 2.0f * t * u) * d1 +
          t * (3.0f * t - 2.0f) * d2;
}

// Hermite interpolant of (knots, values, slopes) at v.
void hermite_table(std::span<const float> k, std::span<const float> y, std::span<const float> d,
                   int n, float v, float& val, float& der) {
    // Outside the knots t leaves [0,1], so the end cubic is extrapolated.
    const auto i = static_cast<std::size_t>(interval_of(k, n, v));
    const float h = k[i + 1] - k[i];
    hermite_piece(h, (v - k[i]) / h, y[i], y[i + 1], d[i], d[i + 1], val, der);
}

// Slope at table point i (0-based) of the quadratic through the triple chosen by flag
// (1 backward, 2 centred, other forward; an index above the last is the last).
float slope3(std::span<const float> y, std::span<const float> x, int n, int i, int flag) {
    // The backward triple is i-2..i, the centred one i-1..i+1 and the forward one i..i+2. The
    // returned slope is the derivative at x[i] of the quadratic through them.
    int first = flag == 1 ? i - 2 : (flag == 2 ? i - 1 : i);
    std::array<float, 3> tx{};
    std::array<float, 3> ty{};
    for (int j = 0; j < 3; ++j) {
        const auto l = static_cast<std::size_t>(std::min(first + j, n - 1));
        tx[static_cast<std::size_t>(j)] = x[l];
        ty[static_cast<std::size_t>(j)] = y[l];
    }
    float p = 0.0f;
    float dp = 0.0f;
    NEWTPOLY(3, tx, ty, x[static_cast<std::size_t>(i)], p, dp);
    return dp;
}

}  // namespace

// Queries at or beyond an end take that end's value and the end segment's slope. When the end
// segment has no positive width, the slope of the previous query is kept instead (0 at first).
// Example: x={0,2}, y={0,4}, v=0.5 gives j=1, yy=(0.5·4+1.5·0)/2=1 and slope 2.
void LININT(std::span<const float> x, std::span<const float> y, std::span<const float> xx,
            std::span<float> yy, std::span<float> dyy) {
    const auto n = x.size();
    const auto m = xx.size();
    if (m < 1 || n < 1) return;
    need(y, static_cast<long long>(n), "LININT");
    need(yy, static_cast<long long>(m), "LININT");
    need(dyy, static_cast<long long>(m), "LININT");
    float slope = 0.0f;
    for (std::size_t k = 0; k < m; ++k) {
        const float v = xx[k];
        if (v <= x[0]) {
            yy[k] = y[0];
            if (n >= 2 && x[1] - x[0] > 0.0f) slope = (y[1] - y[0]) / (x[1] - x[0]);
        } else if (v >= x[n - 1]) {
            yy[k] = y[n - 1];
            if (n >= 2 && x[n - 1] - x[n - 2] > 0.0f) {
                slope = (y[n - 1] - y[n - 2]) / (x[n - 1] - x[n - 2]);
            }
        } else {
            // j stops at the first knot not below v, and it cannot run past x[n-1] because v <
            // x[n-1] here.
            std::size_t j = 1;
            while (v > x[j]) ++j;
            const float h = x[j] - x[j - 1];
            yy[k] = ((v - x[j - 1]) * y[j] + (x[j] - v) * y[j - 1]) / h;
            slope = (y[j] - y[j - 1]) / h;
        }
        dyy[k] = slope;
    }
}

// Lagrange interpolation of nv values per time, where column j of v belongs to t(j). It uses the
// p+1 points i1..i2 with p = min(k, m-1). The window is centred on i, the first 1-based point with
// t(i) >= tt, and clamped into 1..m. Example: m=10, k=3, tt between t(4) and t(5) gives i=5 and
// points 4..7.
void LAGINT(std::span<const float> t, std::span<const float> v, float tt, std::span<float> out,
            int k, int nv, int m) {
    if (nv < 1) return;
    need(out, nv, "LAGINT");
    const auto nvz = static_cast<std::size_t>(nv);
    if (m < 1) {
        std::fill_n(out.begin(), nvz, 0.0f);
        return;
    }
    need(t, m, "LAGINT");
    need(v, static_cast<long long>(nv) * m, "LAGINT");
    if (m == 1) {
        std::copy_n(v.begin(), nvz, out.begin());
        return;
    }
    const int p = std::max(0, std::min(k, m - 1));
    int i1 = 1;
    if (tt <= t[0]) {
        i1 = 1;
    } else if (tt >= t[static_cast<std::size_t>(m) - 1]) {
        i1 = m - p;
    } else {
        int i = 2;
        while (t[static_cast<std::size_t>(i) - 1] < tt) ++i;
        i1 = std::clamp(i - p / 2, 1, m - p);
    }
    const int i2 = i1 + p;
    const auto col = [&](int j) { return v.subspan(static_cast<std::size_t>(j - 1) * nvz, nvz); };
    // pr is the product of (tt - t_l) over the window. A query equal to a time returns that column
    // exactly; this also keeps (tt - ti) in the weights from being zero.
    float pr = 1.0f;
    for (int l = i1; l <= i2; ++l) {
        const float dt = tt - t[static_cast<std::size_t>(l) - 1];
        if (dt == 0.0f) {
            std::ranges::copy(col(l), out.begin());
            return;
        }
        pr *= dt;
    }
    // The weights once per time, a group of points at a time; every value then sums its
    // terms in the order of the points, four values at once in registers.
    std::fill_n(out.begin(), nvz, 0.0f);
    constexpr int kGroup = 8;
    // Each weight is pr/(tt-ti)/∏(ti-tl), the Lagrange basis at tt. The points are taken eight at
    // a time because w and c have fixed room.
    for (int g = i1; g <= i2; g += kGroup) {
        const int last = std::min(i2, g + kGroup - 1);
        const auto np = static_cast<std::size_t>(last - g + 1);
        std::array<float, kGroup> w{};
        std::array<const float*, kGroup> c{};
        for (std::size_t j = 0; j < np; ++j) {
            const int i = g + static_cast<int>(j);
            const float ti = t[static_cast<std::size_t>(i) - 1];
            float den = 1.0f;
            for (int l = i1; l <= i2; ++l) {
                if (l != i) den *= ti - t[static_cast<std::size_t>(l) - 1];
            }
            w[j] = pr / (tt - ti) / den;
            c[j] = col(i).data();
        }
        std::size_t n = 0;
        for (; n + 4 <= nvz; n += 4) {
            float s0 = out[n], s1 = out[n + 1], s2 = out[n + 2], s3 = out[n + 3];
            for (std::size_t j = 0; j < np; ++j) {
                const float* cj = c[j] + n;
                s0 += w[j] * cj[0];
                s1 += w[j] * cj[1];
                s2 += w[j] * cj[2];
                s3 += w[j] * cj[3];
            }
            out[n] = s0;
            out[n + 1] = s1;
            out[n + 2] = s2;
            out[n + 3] = s3;
        }
        for (; n < nvz; ++n) {
            float s = out[n];
            for (std::size_t j = 0; j < np; ++j) s += w[j] * c[j][n];
            out[n] = s;
        }
    }
}

// Fewer than two points leave yy and dy unchanged.
void HERMIT(std::span<const float> y, std::span<const float> d, std::span<const float> x, float xx,
            float& yy, float& dy) {
    const auto n = static_cast<long long>(x.size());
    need(y, n, "HERMIT");
    need(d, n, "HERMIT");
    if (n < 2) return;
    hermite_table(x, y, d, static_cast<int>(n), xx, yy, dy);
}

void HERM1(float x1, float x2, float xx, float y1, float d1, float y2, float d2, float& yy,
           float& dy) {
    const float h = x2 - x1;
    hermite_piece(h, (xx - x1) / h, y1, y2, d1, d2, yy, dy);
}

// Residual of the Hermite table against the target yt; its zero is what HERMRT seeks.
float HERMF(float xx, std::span<const float> y, std::span<const float> d, std::span<const float> x,
            float yt) {
    float h = 0.0f;
    float dh = 0.0f;
    HERMIT(y, d, x, xx, h, dh);
    return h - yt;
}

// Searches the bracket [b, c] for the abscissa where the Hermite table reaches yt. The bracket
// needs a sign change of HERMF, and the evaluation count is discarded.
void HERMRT(float& b, float& c, float ae, float re, int& iflag, std::span<const float> y,
            std::span<const float> d, std::span<const float> x, float yt) {
    const auto f = [&](float s) { return HERMF(s, y, d, x, yt); };
    int kount = 0;
    ROOTSB(f, b, c, ae, re, iflag, kount);
}

// Only interior points get a slope, and f[i] picks each point's triple. dy[0] and dy[n-1] are left
// untouched.
void DERIV3(std::span<const float> y, std::span<const float> x, std::span<float> dy,
            std::span<const int> f) {
    const auto n = static_cast<long long>(x.size());
    if (n < 3) return;
    need(y, n, "DERIV3");
    need(dy, n, "DERIV3");
    need(f, n, "DERIV3");
    for (int i = 1; i < n - 1; ++i) {
        const auto iz = static_cast<std::size_t>(i);
        dy[iz] = slope3(y, x, static_cast<int>(n), i, f[iz]);
    }
}

// a[i] is the length of the segment ending at point i, and c[i] is the chord from i-1 to i+1. By
// the law of cosines cosa[i] is the cosine of the turn at i, 1 for collinear points. An interior
// point gets flag 1 (backward) when only its previous neighbour is straight, 3 (forward) when only
// its next one is, and 2 (centred) otherwise. The entries at index 0 are not written, nor are
// those of c, cosa and f at the last point.
void CURVFLG(std::span<const float> x, std::span<const float> y, std::span<int> f,
             std::span<float> c, std::span<float> a, std::span<float> cosa) {
    const auto n = x.size();
    need(y, static_cast<long long>(n), "CURVFLG");
    need(a, static_cast<long long>(n), "CURVFLG");
    if (n >= 3) {
        need(f, static_cast<long long>(n), "CURVFLG");
        need(c, static_cast<long long>(n), "CURVFLG");
        need(cosa, static_cast<long long>(n), "CURVFLG");
    }
    for (std::size_t i = 1; i < n; ++i) a[i] = std::hypot(x[i] - x[i - 1], y[i] - y[i - 1]);
    if (n < 3) return;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        c[i] = std::hypot(x[i + 1] - x[i - 1], y[i + 1] - y[i - 1]);
        cosa[i] = (c[i] * c[i] - a[i] * a[i] - a[i + 1] * a[i + 1]) / (2.0f * a[i] * a[i + 1]);
    }
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const bool prev = i >= 2 && cosa[i - 1] > kStraight;
        const bool next = i + 2 < n && cosa[i + 1] > kStraight;
        f[i] = (prev && !next) ? 1 : ((next && !prev) ? 3 : 2);
    }
}

// Newton form through at most three points; extra points are ignored. dd[i] becomes the next-order
// divided difference and top[j] holds the order-j coefficient. Example: t={0,1,2}, f={0,1,4} gives
// top={0,1,1}, so at t0=1.5 p=2.25 and dp=1+(1.5+0.5)=3.
void NEWTPOLY(int np, std::span<const float> t, std::span<const float> f, float t0, float& p,
              float& dp) {
    if (np < 1) {
        p = 0.0f, dp = 0.0f;
        return;
    }
    np = std::min(np, 3);
    need(t, np, "NEWTPOLY");
    need(f, np, "NEWTPOLY");
    // Divided differences d(i, j) of order j, kept in place: dd[i] holds the latest order.
    std::array<float, 3> dd{f[0], np > 1 ? f[1] : 0.0f, np > 2 ? f[2] : 0.0f};
    std::array<float, 3> top{dd[0], 0.0f, 0.0f};
    for (int j = 1; j < np; ++j) {
        for (int i = 0; i + j < np; ++i) {
            const auto iz = static_cast<std::size_t>(i);
            dd[iz] = (dd[iz] - dd[iz + 1]) / (t[iz] - t[iz + static_cast<std::size_t>(j)]);
        }
        top[static_cast<std::size_t>(j)] = dd[0];
    }
    // With p = c0 + c1·w1 + c2·w1·w2, the product rule gives dp = c1 + c2·(w1+w2).
    const float w1 = t0 - t[0];
    p = top[0];
    dp = 0.0f;
    if (np >= 2) {
        p += top[1] * w1;
        dp = top[1];
    }
    if (np >= 3) {
        const float w2 = t0 - t[1];
        p += top[2] * w1 * w2;
        dp += top[2] * (w1 + w2);
    }
}

// x must increase strictly; otherwise ier=1 and the outputs are not written. ier=-1 marks a query
// beyond the ends by more than 1e-5 of the range, and such queries are clamped. Above 300 points
// the routine falls back to linear interpolation with ier=-2 unless -1 is already set. Otherwise x
// and the scaled y are Hermite functions of chord length s, and each query solves x(s)=xi for s.
void INTERPT(std::span<const float> x, std::span<const float> y, std::span<float> d,
             std::span<const float> xi, std::span<float> yi, std::span<float> ypi, int& ier) {
    constexpr int kMaxParametric = 300;
    const int n = static_cast<int>(x.size());
    const auto nz = x.size();
    const auto m = xi.size();
    if (n < 1) return;
    need(y, n, "INTERPT");
    need(d, n, "INTERPT");
    need(yi, static_cast<long long>(m), "INTERPT");
    need(ypi, static_cast<long long>(m), "INTERPT");
    const float tol = (x[nz - 1] - x[0]) * 1e-5f;
    for (std::size_t i = 0; i + 1 < nz; ++i) {
        if (x[i] >= x[i + 1]) {
            ier = 1;
            return;
        }
    }
    ier = 0;
    for (const float v : xi) {
        if (v < x[0] - tol || v > x[nz - 1] + tol) ier = -1;
    }
    const auto clamp = [&](float v) { return std::min(std::max(v, x[0]), x[nz - 1]); };
    if (n == 1) {
        d[0] = 0.0f;
        std::fill_n(yi.begin(), m, y[0]);
        std::fill_n(ypi.begin(), m, 0.0f);
        return;
    }
    if (n == 2) {
        const float s = (y[1] - y[0]) / (x[1] - x[0]);
        d[0] = d[1] = s;
        for (std::size_t j = 0; j < m; ++j) {
            yi[j] = y[0] + s * (clamp(xi[j]) - x[0]);
            ypi[j] = s;
        }
        return;
    }
    if (n > kMaxParametric) {
        LININT(x, y, xi, yi, ypi);
        // The slopes returned in d are one-sided at the ends and centred differences inside.
        d[0] = (y[1] - y[0]) / (x[1] - x[0]);
        for (std::size_t i = 1; i + 1 < nz; ++i) d[i] = (y[i + 1] - y[i - 1]) / (x[i + 1] - x[i - 1]);
        d[nz - 1] = (y[nz - 1] - y[nz - 2]) / (x[nz - 1] - x[nz - 2]);
        if (ier != -1) ier = -2;
        return;
    }

    // Ordinates scaled by the steepest chord slope, so x and y weigh alike in the chord length.
    float smax = 0.0f;
    for (std::size_t i = 0; i + 1 < nz; ++i) {
        smax = std::max(smax, std::abs((y[i] - y[i + 1]) / (x[i] - x[i + 1])));
    }
    // A flat table would give smax=0 and division by zero, so it is scaled by 1.
    if (smax < 1e-7f) smax = 1.0f;
    std::vector<float> v(nz);
    for (std::size_t i = 0; i < nz; ++i) v[i] = y[i] / smax;

    std::vector<float> s(nz, 0.0f);
    std::vector<float> chord(nz, 0.0f);
    std::vector<float> cosa(nz, 0.0f);
    std::vector<int> flag(nz, 2);
    // CURVFLG writes segment lengths into s from index 1, and s[0] is set to 0 before the running
    // sum turns them into chord-length parameters.
    CURVFLG(x, v, flag, chord, s, cosa);  // s holds the segment lengths first
    s[0] = 0.0f;
    for (std::size_t i = 1; i < nz; ++i) s[i] += s[i - 1];
    // The ends have no neighbour on one side, so they are forced to one-sided triples.
    flag[0] = 3;       // first node: points 1, 2, 3
    flag[nz - 1] = 1;  // last node: points N-2, N-1, N

    std::vector<float> dxds(nz);
    std::vector<float> dvds(nz);
    for (int i = 0; i < n; ++i) {
        const auto iz = static_cast<std::size_t>(i);
        dxds[iz] = slope3(x, s, n, i, flag[iz]);
        dvds[iz] = slope3(v, s, n, i, flag[iz]);
        // A vertical tangent (dX/dS = 0) gives an infinite slope, as IEEE division has it.
        d[iz] = dvds[iz] / dxds[iz] * smax;
    }

    // The Hermite x(s) equals x[k] at s[k] and x[k+1] at s[k+1]. A clamped query inside interval k
    // is therefore bracketed by that parameter interval; a query on a knot gives F=0.
    for (std::size_t j = 0; j < m; ++j) {
        const float c = clamp(xi[j]);
        const auto k = static_cast<std::size_t>(interval_of(x, n, c));
        const auto f = [&](float sv) {
            float xh = 0.0f;
            float dxh = 0.0f;
            hermite_table(s, x, dxds, n, sv, xh, dxh);
            return xh - c;
        };
        float b = s[k];
        float other = s[k + 1];
        int iflag = 0;
        int kount = 0;
        ROOTSB(f, b, other, 1e-5f, 1e-5f, iflag, kount);
        float vh = 0.0f;
        float dvh = 0.0f;
        float xh = 0.0f;
        float dxh = 0.0f;
        // The slope dy/dx is (dv/ds)/(dx/ds), scaled back by smax like the value.
        hermite_table(s, v, dvds, n, b, vh, dvh);
        hermite_table(s, x, dxds, n, b, xh, dxh);
        yi[j] = vh * smax;
        ypi[j] = dvh / dxh * smax;
    }
}

}  // namespace zeview::core
