// section_splines.cpp: SPLINE, SPLINT and RESPLINE, the second-derivative cubic spline of
// the section solvers and the resampling of a contour coordinate at equal arc length.
// (The core's SPLCOEF is another spline: its ends follow the end points' third
// differences, where these take a given slope or a natural end.)
#include <vector>

#include "core/fio.hpp"
#include "core/files.hpp"
#include "core/span_check.hpp"
#include "hull/messages.hpp"
#include "hull/section_hydro.hpp"

namespace zeview::hull {

namespace {

constexpr float kNaturalAbove = 0.99e30F;

// Refuses more points than a spline holds and abscissas that do not increase (they would
// divide by zero in the set-up); the message is written here.
bool usable(std::span<const float> x, int n) {
    if (n > MAXSPLINE) {
        core::write(6, msg::SPLINE_LIMIT, n, MAXSPLINE);
        return false;
    }
    for (int i = 1; i < n; ++i) {
        if (!(x[static_cast<std::size_t>(i)] > x[static_cast<std::size_t>(i - 1)])) {
            core::error_line(6, msg::SPLINE_ORDER);
            return false;
        }
    }
    return true;
}

// The tridiagonal set-up of the second derivatives, 0-based.
void second_derivatives(const float* x, const float* y, int n, float yp1, float ypn, float* y2) {
    std::vector<float> u(static_cast<std::size_t>(n));
    if (yp1 > kNaturalAbove) {
        y2[0] = 0.0F;
        u[0] = 0.0F;
    } else {
        y2[0] = -0.5F;
        u[0] = (3.0F / (x[1] - x[0])) * ((y[1] - y[0]) / (x[1] - x[0]) - yp1);
    }
    for (int i = 1; i < n - 1; ++i) {
        const float sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
        const float p = sig * y2[i - 1] + 2.0F;
        y2[i] = (sig - 1.0F) / p;
        u[static_cast<std::size_t>(i)] =
            (6.0F * ((y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1])) /
                 (x[i + 1] - x[i - 1]) -
             sig * u[static_cast<std::size_t>(i - 1)]) /
            p;
    }
    float qn = 0.0F, un = 0.0F;
    if (!(ypn > kNaturalAbove)) {
        qn = 0.5F;
        un = (3.0F / (x[n - 1] - x[n - 2])) * (ypn - (y[n - 1] - y[n - 2]) / (x[n - 1] - x[n - 2]));
    }
    y2[n - 1] = (un - qn * u[static_cast<std::size_t>(n - 2)]) / (qn * y2[n - 2] + 1.0F);
    for (int k = n - 2; k >= 0; --k) y2[k] = y2[k] * y2[k + 1] + u[static_cast<std::size_t>(k)];
}

// The spline value at x; an x equal to a node lands in the interval above it.
float evaluate(const float* xa, const float* ya, const float* y2a, int n, float x) {
    int klo = 0, khi = n - 1;
    while (khi - klo > 1) {
        const int k = (khi + klo) / 2;
        if (xa[k] > x) {
            khi = k;
        } else {
            klo = k;
        }
    }
    const float h = xa[khi] - xa[klo];
    if (h == 0.0F) core::STOPRUN(1, msg::SPLINT_BAD_XA.text());
    const float a = (xa[khi] - x) / h, b = (x - xa[klo]) / h;
    return a * ya[klo] + b * ya[khi] + ((a * a * a - a) * y2a[klo] + (b * b * b - b) * y2a[khi]) * (h * h) / 6.0F;
}

}  // namespace

int SPLINE(std::span<const float> x, std::span<const float> y, int n, float yp1, float ypn, std::span<float> y2) {
    if (n <= 1) return 0;
    for (auto s : {x, y}) core::detail::need(s, n, "SPLINE");
    core::detail::need(y2, n, "SPLINE");
    if (!usable(x, n)) return 1;
    second_derivatives(x.data(), y.data(), n, yp1, ypn, y2.data());
    return 0;
}

void SPLINT(std::span<const float> xa, std::span<const float> ya, std::span<const float> y2a, int n, float x,
            float& y) {
    if (n <= 1) return;
    for (auto s : {xa, ya, y2a}) core::detail::need(s, n, "SPLINT");
    y = evaluate(xa.data(), ya.data(), y2a.data(), n, x);
}

int RESPLINE(std::span<const float> xa, std::span<const float> ya, int n, float yp1, float ypn,
             std::span<float> xout, std::span<float> yout, int nout) {
    if (n <= 1 || nout < 1) return 0;
    for (auto s : {xa, ya}) core::detail::need(s, n, "RESPLINE");
    for (auto s : {xout, yout}) core::detail::need(s, nout, "RESPLINE");
    if (!usable(xa, n)) return 1;
    // Working copies: the caller's arrays are never touched but for the outputs.
    const std::vector<float> x(xa.begin(), xa.begin() + n), y(ya.begin(), ya.begin() + n);
    std::vector<float> y2(static_cast<std::size_t>(n));
    second_derivatives(x.data(), y.data(), n, yp1, ypn, y2.data());
    const float h = nout > 1 ? x.back() / static_cast<float>(nout - 1) : 0.0F;
    for (int k = 2; k <= nout - 1; ++k) {
        const float t = static_cast<float>(k - 1) * h;
        xout[static_cast<std::size_t>(k - 1)] = t;
        yout[static_cast<std::size_t>(k - 1)] = evaluate(x.data(), y.data(), y2.data(), n, t);
    }
    xout[0] = x.front();
    yout[0] = y.front();
    xout[static_cast<std::size_t>(nout - 1)] = x.back();
    yout[static_cast<std::size_t>(nout - 1)] = y.back();
    return 0;
}

}  // namespace zeview::hull
