// wave_eval.cpp: EvalIncidentWave, the incident wave at points for every seaway kind: sums
// of linear (Airy) components in finite and deep water, the regular deep-water Stokes wave
// to fifth order, the table of linear modes and the long-crested second-order Stokes wave;
// and PointSubmergence.
//
// Stokes wave (deep water, k a = e): J.D. Fenton, "A fifth-order Stokes theory for steady
// waves", J. Waterway, Port, Coastal and Ocean Eng. 111 (1985) 216-234, deep-water limit.
// The third-order term of the first potential harmonic is 5/8 e^3; harmonic n decays as
// exp(n k z) and its accelerations carry n^2 (n w for the time derivative of n k).
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <cmath>
#include <numbers>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "modules/env_modules.hpp"
#include "modules/options.hpp"
#include "seaway/evaluation.hpp"
#include "seaway/infs.hpp"
#include "seaway_data/seaway.hpp"
#include "seaway/wave_grids.hpp"

namespace zeview::seaway {

namespace {

constexpr float EXP30 = 1.0686474e13F;

// The component sums run on the widest vector unit of the processor: one copy of them per
// unit, chosen when the program starts (the plain build elsewhere).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ZEVIEW_WIDE_SUMS __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define ZEVIEW_WIDE_SUMS
#endif

// Sine and cosine of x, branch-free so that the component loops vectorise: x is reduced to
// [-pi, pi] (Cody-Waite, two parts of 2 pi), the half angle goes through Taylor series to
// the 11th/12th power (error below 1e-7 on [-pi/2, pi/2]) and the doubling formulas.
[[gnu::always_inline]] inline void sincos_fast(float x, float& s, float& c) {
    constexpr float INV_2PI = 0.15915494F;
    constexpr float PI2_HI = 6.28125F;
    constexpr float PI2_LO = 1.9353072e-3F;
    constexpr float ROUND = 12582912.0F;  // 1.5 * 2^23: adding and subtracting rounds to an integer
    const float n = (x * INV_2PI + ROUND) - ROUND;
    const float r = (x - n * PI2_HI) - n * PI2_LO;
    const float h = 0.5F * r;
    const float h2 = h * h;
    const float sh =
        h * (1.0F +
             h2 * (-1.6666667e-1F +
                   h2 * (8.3333333e-3F + h2 * (-1.9841270e-4F + h2 * (2.7557319e-6F + h2 * -2.5052108e-8F)))));
    const float ch =
        1.0F + h2 * (-0.5F + h2 * (4.1666667e-2F +
                                   h2 * (-1.3888889e-3F +
                                         h2 * (2.4801587e-5F + h2 * (-2.7557319e-7F + h2 * 2.0876757e-9F)))));
    s = 2.0F * sh * ch;
    c = ch * ch - sh * sh;
}

// exp(x) for x <= 0 and above -1e9, branch-free so that the component loops vectorise:
// x = n ln 2 + r with |r| <= ln 2 / 2 (Cody-Waite), a Taylor series to r^6 (relative error
// below 3e-7) and 2^n from the exponent bits; 0 from x = -88 down (n clamped as an integer:
// a float clamp would be a branch the vectoriser refuses).
[[gnu::always_inline]] inline float exp_fast(float x) {
    constexpr float LOG2E = 1.44269504F;
    constexpr float LN2_HI = 0.693359375F;
    constexpr float LN2_LO = -2.12194440e-4F;
    constexpr float ROUND = 12582912.0F;
    const float n = (x * LOG2E + ROUND) - ROUND;
    const float r = (x - n * LN2_HI) - n * LN2_LO;
    const float p =
        1.0F + r * (1.0F + r * (0.5F + r * (1.6666667e-1F + r * (4.1666667e-2F + r * (8.3333333e-3F + r * 1.3888889e-3F)))));
    const std::int32_t e = std::max(static_cast<std::int32_t>(n), -127) + 127;
    return p * std::bit_cast<float>(e << 23);
}

// The phase of each component at x = y = 0 and time t, p - w t reduced to [-pi, pi] in
// double precision, so that long records keep single-precision phases.
float phase_at(float p, float w, float t) {
    const double v = static_cast<double>(p) - static_cast<double>(w) * static_cast<double>(t);
    return static_cast<float>(std::remainder(v, 2.0 * std::numbers::pi));
}

// Per-call work of the component sums: the wave-number components, phases and the cosines
// and sines of the point being evaluated; the vertical decay of each component at the
// point, and the period of the wave numbers (component j has the wave number of component
// j - period: a spectral sea repeats its frequencies for every heading), so that a point
// takes one decay per distinct wave number.
struct LinearWork {
    std::vector<float> kc, ks, ph, a, cs, sn, ao, cosh_den, decay;
    float kmax = 0.0F;
    int period = 0;
    void size(int n) {
        const auto m = static_cast<std::size_t>(n);
        for (auto* v : {&kc, &ks, &ph, &a, &cs, &sn, &ao, &cosh_den, &decay}) v->assign(m, 0.0F);
    }
};

// The least p >= 1 with k[j] == k[j - p] for every j >= p: n less the longest proper
// prefix of k that is also its suffix, from the prefix function of D.E. Knuth, J.H. Morris
// and V.R. Pratt, "Fast pattern matching in strings", SIAM J. Comput. 6 (1977) 323-350
// (linear in n whatever the wave numbers).
int wave_number_period(std::span<const float> k) {
    const std::size_t n = k.size();
    if (n == 0) return 0;
    std::vector<std::size_t> border(n, 0);
    for (std::size_t j = 1; j < n; ++j) {
        std::size_t b = border[j - 1];
        while (b > 0 && k[j] != k[b]) b = border[b - 1];
        if (k[j] == k[b]) ++b;
        border[j] = b;
    }
    return static_cast<int>(n - border[n - 1]);
}

// What a caller asks of the evaluation: everything, the elevation and its slopes, or those
// with the potential and its time derivative (the pressure head of a hydrostatic sum); the
// hull's form of the last drops the slopes and may skip the head where the caller's level
// says it is not wanted.
enum class Request { Full, Elevation, Head, HullHead };

void zero_results(int np, Request req, WaveResults& r) {
    const auto n = static_cast<std::size_t>(np);
    r.eta.assign(n, 0.0F);
    r.dx.assign(n, 0.0F);
    r.dy.assign(n, 0.0F);
    if (req == Request::Elevation) return;
    r.phi.assign(n, 0.0F);
    r.phit.assign(n, 0.0F);
    if (req == Request::Head || req == Request::HullHead) return;
    for (auto* v : {&r.u, &r.v, &r.w, &r.ut, &r.vt, &r.wt}) v->assign(n, 0.0F);
    r.grad.assign(9 * n, 0.0F);
}

// The rate terms of the wave scaling and the symmetric tensor, at the end of a path.
void finish_point(std::size_t i, float rate, WaveResults& r, bool tensor) {
    r.phit[i] += rate * r.phi[i];
    r.ut[i] += rate * r.u[i];
    r.vt[i] += rate * r.v[i];
    r.wt[i] += rate * r.w[i];
    if (!tensor) return;
    float* g = &r.grad[9 * i];
    g[1] = g[3];  // (2,1) = (1,2)
    g[2] = g[6];  // (3,1) = (1,3)
    g[5] = g[7];  // (3,2) = (2,3)
}

// Tensor element (i, j), 1-based, stored by columns.
inline float& ten(WaveResults& r, std::size_t p, int i, int j) {
    return r.grad[9 * p + static_cast<std::size_t>((j - 1) * 3 + (i - 1))];
}

// The potential and its time derivative at one point (height zc below the surface, at most
// 0) from the component cosines and sines of its elevation sum, in single precision over
// the components so that the loop vectorises. The decay of a component depends on its wave
// number alone: it is computed for the first period of wave numbers and repeated.
[[gnu::always_inline]] inline void head_sums(const WaveField& f, int n, float depth, float zc, const float* cs,
                                             const float* sn, LinearWork& wk, float& phi, float& phit) {
    const float* k = f.WAVNUMW.data();
    const float* ao = wk.ao.data();
    const float* a = wk.a.data();
    const bool deep = depth <= 1.0e-6F;
    float p = 0.0F, q = 0.0F;
    if (deep && f.IEKZOPT != 1 && f.IEKZOPT != -1) {
#pragma omp simd reduction(+ : p, q)
        for (int j = 0; j < n; ++j) {
            p += ao[j] * sn[j];
            q -= a[j] * cs[j];
        }
    } else if (deep || zc >= -depth) {
        float* E = wk.decay.data();
        const int period = wk.period;
        if (deep) {
            // The decay below e^-30 is kept (the full sums cut it to 0 there: under 1e-13 of
            // the amplitude); a point deeper than any wave reaches is held at 1e9 wave lengths.
            const float z = std::max(zc, -1.0e9F / std::max(wk.kmax, 1.0F));
#pragma omp simd
            for (int j = 0; j < period; ++j) E[j] = exp_fast(k[j] * z);
        } else {
            // cosh(k (h + zc)) / cosh(k h) as decaying exponentials, as in the full sums.
            const float h = depth;
            const float* c2 = wk.cosh_den.data();
#pragma omp simd
            for (int j = 0; j < period; ++j) E[j] = (exp_fast(k[j] * zc) + exp_fast(-k[j] * (2.0F * h + zc))) * c2[j];
        }
        for (int j = period; j < n; j += period) std::copy_n(E, std::min(period, n - j), E + j);
#pragma omp simd reduction(+ : p, q)
        for (int j = 0; j < n; ++j) {
            p += ao[j] * E[j] * sn[j];
            q -= a[j] * E[j] * cs[j];
        }
    } else {
        // Below the bottom the sums grow without bound: the full sums' own arithmetic.
        double dp = 0.0, dq = 0.0;
        for (int j = 0; j < n; ++j) {
            const double kj = k[j], h = depth;
            const double F = std::exp(kj * zc) * (1.0 + std::exp(-2.0 * kj * (h + zc))) / (1.0 + std::exp(-2.0 * kj * h));
            dp += static_cast<double>(ao[j]) * F * sn[j];
            dq -= static_cast<double>(a[j]) * F * cs[j];
        }
        p = static_cast<float>(dp);
        q = static_cast<float>(dq);
    }
    phi = p;
    phit = q;
}

// Potential, velocities, accelerations and the gradient at point i (height zc below the
// surface, at most 0) from the component cosines and sines of its elevation sum.
void full_sums(const WaveField& f, int n, float depth, float zc, const float* cs, const float* sn, const float* a,
               std::size_t i, WaveResults& r) {
    const bool deep = depth <= 1.0e-6F;
    double phi = 0, phit = 0, u = 0, v = 0, w = 0, ut = 0, vt = 0, wt = 0;
    double g11 = 0, g12 = 0, g22 = 0, g33 = 0, g13 = 0, g23 = 0;
    for (int j = 0; j < n; ++j) {
        const auto q = static_cast<std::size_t>(j);
        const double k = f.WAVNUMW[q], om = f.FREQW[q], aj = a[j];
        const double c = f.COSHEADW[q], s = f.SINHEADW[q];
        const double C = cs[j], S = sn[j];
        if (deep) {
            const double E = (f.IEKZOPT == 1 || f.IEKZOPT == -1) ? DecayExp(static_cast<float>(k * zc)) : 1.0;
            const double o = om == 0.0 ? 0.0 : aj * E / om;
            phi += o * S;
            phit -= aj * E * C;
            u += aj * om * E * C * c;
            v += aj * om * E * C * s;
            w += aj * om * E * S;
            ut += aj * om * om * E * S * c;
            vt += aj * om * om * E * S * s;
            wt -= aj * om * om * E * C;
            const double tq = aj * om * k * E;
            g11 -= tq * S * c * c;
            g12 -= tq * S * c * s;
            g22 -= tq * S * s * s;
            g33 += tq * S;
            g13 += tq * C * c;
            g23 += tq * C * s;
        } else {
            // cosh(k (h + zc)) / cosh(k h) and sinh(k (h + zc)) / cosh(k h) as decaying
            // exponentials, so that they keep falling with depth however large k h is.
            const double h = depth;
            const double d = std::exp(2.0 * k * std::min(static_cast<double>(zc), 0.0));
            const double e1 = std::exp(-2.0 * k * (h + zc));
            const double e2 = std::exp(-2.0 * k * h);
            const double base = std::sqrt(d) / (1.0 + e2);
            const double F = base * (1.0 + e1);
            const double G = base * (1.0 - e1);
            const double o = om == 0.0 ? 0.0 : aj / om;
            phi += o * F * S;
            phit -= aj * F * C;
            u += k * o * F * C * c;
            v += k * o * F * C * s;
            w += k * o * G * S;
            ut += k * aj * F * S * c;
            vt += k * aj * F * S * s;
            wt -= k * aj * G * C;
            const double tq = k * k * o;
            g11 -= tq * F * S * c * c;
            g12 -= tq * F * S * c * s;
            g22 -= tq * F * S * s * s;
            g33 += tq * F * S;
            g13 += tq * G * C * c;
            g23 += tq * G * C * s;
        }
    }
    r.phi[i] += static_cast<float>(phi);
    r.phit[i] += static_cast<float>(phit);
    r.u[i] += static_cast<float>(u);
    r.v[i] += static_cast<float>(v);
    r.w[i] += static_cast<float>(w);
    r.ut[i] += static_cast<float>(ut);
    r.vt[i] += static_cast<float>(vt);
    r.wt[i] += static_cast<float>(wt);
    ten(r, i, 1, 1) += static_cast<float>(g11);
    ten(r, i, 1, 2) += static_cast<float>(g12);
    ten(r, i, 2, 2) += static_cast<float>(g22);
    ten(r, i, 3, 3) += static_cast<float>(g33);
    ten(r, i, 1, 3) += static_cast<float>(g13);
    ten(r, i, 2, 3) += static_cast<float>(g23);
}

// The elevation at (x, y) from the component phases, keeping each component's cosine and
// sine for the sums of the potential; with `slopes` also its x and y derivatives.
template <bool slopes>
[[gnu::always_inline]] inline void elevation_sums(int n, float x, float y, LinearWork& wk, float& e, float& ex,
                                                  float& ey) {
    const float* kc = wk.kc.data();
    const float* ks = wk.ks.data();
    const float* ph = wk.ph.data();
    const float* a = wk.a.data();
    float* cs = wk.cs.data();
    float* sn = wk.sn.data();
    float se = 0.0F, sx = 0.0F, sy = 0.0F;
#pragma omp simd reduction(+ : se, sx, sy)
    for (int j = 0; j < n; ++j) {
        float s, c;
        sincos_fast(kc[j] * x + ks[j] * y + ph[j], s, c);
        cs[j] = c;
        sn[j] = s;
        se += a[j] * c;
        if constexpr (slopes) {
            sx -= a[j] * kc[j] * s;
            sy -= a[j] * ks[j] * s;
        }
    }
    e = se;
    ex = sx;
    ey = sy;
}

// The component sums at the points. The hull's head is summed only where the elevation
// lies above the point's level (every level when none are given).
ZEVIEW_WIDE_SUMS
void linear_sum(float t, const WaveField& f, float rate, float depth, int np, std::span<const float> pts, int zref,
                Request req, std::span<const float> level, WaveResults& r) {
    // Kind 3 holds component 1 alone whatever NWAVE says: sum no more than the arrays hold.
    const int n = static_cast<int>(std::min({static_cast<std::size_t>(std::max(f.NWAVE, 0)), f.FREQW.size(),
                                             f.PHASEW.size(), f.AMPW.size(), f.SINHEADW.size(), f.COSHEADW.size(),
                                             f.WAVNUMW.size()}));
    if (n <= 0) return;
    LinearWork wk;
    wk.size(n);
    for (int j = 0; j < n; ++j) {
        const auto q = static_cast<std::size_t>(j);
        wk.kc[q] = f.WAVNUMW[q] * f.COSHEADW[q];
        wk.ks[q] = f.WAVNUMW[q] * f.SINHEADW[q];
        wk.ph[q] = phase_at(f.PHASEW[q], f.FREQW[q], t);
        wk.a[q] = f.AMPW[q];
        wk.ao[q] = f.FREQW[q] == 0.0F ? 0.0F : f.AMPW[q] / f.FREQW[q];
        wk.kmax = std::max(wk.kmax, std::abs(f.WAVNUMW[q]));
        if (depth > 1.0e-6F) wk.cosh_den[q] = static_cast<float>(1.0 / (1.0 + std::exp(-2.0 * f.WAVNUMW[q] * depth)));
    }
    wk.period = wave_number_period(f.WAVNUMW.first(static_cast<std::size_t>(n)));
    const bool deep = depth <= 1.0e-6F;
    const bool slopes = req != Request::HullHead;
    const bool all = level.size() < static_cast<std::size_t>(np);
    for (int p = 0; p < np; ++p) {
        const auto i = static_cast<std::size_t>(p);
        const float x = pts[3 * i], y = pts[3 * i + 1], z = pts[3 * i + 2];
        float e = 0.0F, ex = 0.0F, ey = 0.0F;
        if (slopes) {
            elevation_sums<true>(n, x, y, wk, e, ex, ey);
            r.dx[i] += ex;
            r.dy[i] += ey;
        } else {
            elevation_sums<false>(n, x, y, wk, e, ex, ey);
        }
        r.eta[i] += e;
        if (req == Request::Elevation) continue;
        const float eta = r.eta[i];
        if (req == Request::HullHead && !all && !(eta > level[i])) continue;
        float zs = z;
        if (zref == 1) {
            if (deep) {
                zs = z - eta;
            } else {
                const float h = depth;
                zs = (z > -h && eta > -h) ? z - (h + z) * eta / (eta + h) : -h;
            }
        }
        const float zc = std::min(zs, 0.0F);
        if (req == Request::Full) {
            full_sums(f, n, depth, zc, wk.cs.data(), wk.sn.data(), wk.a.data(), i, r);
            finish_point(i, rate, r, true);
        } else {
            float phi = 0.0F, phit = 0.0F;
            head_sums(f, n, depth, zc, wk.cs.data(), wk.sn.data(), wk, phi, phit);
            r.phi[i] += phi;
            r.phit[i] += phit;
            r.phit[i] += rate * r.phi[i];
        }
    }
}

void stokes(float t, const WaveField& f, float rate, int np, std::span<const float> pts, int zref, int elev_only,
            WaveResults& r) {
    if (f.WAVNUMW.empty()) return;
    const int order = std::clamp(f.NWAVES, 1, 5);
    const float k = f.WAVNUMW[0], a = f.AMPW[0], p = f.PHASEW[0], c = f.COSHEADW[0], s = f.SINHEADW[0];
    const float e = a * k;
    const float e2 = order >= 2 ? e * e : 0.0F;
    const float e3 = order >= 3 ? e * e * e : 0.0F;
    const float e4 = order >= 4 ? e2 * e2 : 0.0F;
    const float e5 = order >= 5 ? e4 * e : 0.0F;
    const float om = std::sqrt((1.0F + e2 + 1.25F * e4) * k);
    const float cp = om / k;
    const std::array<float, 5> B{e, 0.5F * e2 + 0.70833333F * e4, 0.375F * e3 + 1.1953125F * e5, e4 / 3.0F,
                                 0.32552084F * e5};
    const std::array<float, 3> A{cp * (e - 0.625F * e3 - 0.77083333F * e5), 0.5F * cp * e4, cp * e5 / 12.0F};
    const float ph = phase_at(p, om, t);
    for (int q = 0; q < np; ++q) {
        const auto i = static_cast<std::size_t>(q);
        const float x = pts[3 * i], y = pts[3 * i + 1], z = pts[3 * i + 2];
        const double th = static_cast<double>(k) * (x * c + y * s) + ph;
        double eta = 0.0, d = 0.0;
        std::array<double, 5> cn{}, sn{};
        for (int n = 1; n <= 5; ++n) {
            cn[n - 1] = std::cos(n * th);
            sn[n - 1] = std::sin(n * th);
            eta += B[n - 1] * cn[n - 1];
            d -= n * B[n - 1] * sn[n - 1];
        }
        r.eta[i] = static_cast<float>(eta / k);
        r.dx[i] = static_cast<float>(c * d);
        r.dy[i] = static_cast<float>(s * d);
        if (elev_only != 0) continue;
        const float zs = zref == 1 ? z - r.eta[i] : z;
        const double E = DecayExp(k * std::min(zs, 0.0F));
        double phi = 0.0, U = 0.0, W = 0.0, Ut = 0.0, Wt = 0.0, En = 1.0;
        for (int n = 1; n <= 3; ++n) {
            En *= E;
            const double An = A[n - 1] * En;
            phi += An * sn[n - 1];
            U += n * An * cn[n - 1];
            W += n * An * sn[n - 1];
            Ut += n * n * An * sn[n - 1];
            Wt -= n * n * An * cn[n - 1];
        }
        r.phi[i] = static_cast<float>(phi / k);
        r.u[i] = static_cast<float>(c * U);
        r.v[i] = static_cast<float>(s * U);
        r.w[i] = static_cast<float>(W);
        r.phit[i] = static_cast<float>(rate * phi / k - cp * U);
        r.ut[i] = static_cast<float>(c * (rate * U + om * Ut));
        r.vt[i] = static_cast<float>(s * (rate * U + om * Ut));
        r.wt[i] = static_cast<float>(rate * W + om * Wt);
    }
}

void mode_table(float t, const WaveField& f, float rate, int np, std::span<const float> pts, int zref, int elev_only,
                WaveResults& r) {
    const auto& P = f.WAVEPRM;
    if (P.size() < 2) return;
    const long long m = table_count(P[0]) * table_count(P[1]);
    if (m <= 0 || static_cast<long long>(P.size()) < 6 * m + 2) return;
    for (int q = 0; q < np; ++q) {
        const auto i = static_cast<std::size_t>(q);
        const float x = pts[3 * i], y = pts[3 * i + 1], z = pts[3 * i + 2];
        std::vector<float> cs(static_cast<std::size_t>(m)), sn(static_cast<std::size_t>(m));
        for (long long j = 0; j < m; ++j) {
            const float* md = &P[static_cast<std::size_t>(6 * j + 2)];
            const float th = md[0] * x + md[1] * y + md[3] - md[4] * t;
            cs[static_cast<std::size_t>(j)] = std::cos(th);
            sn[static_cast<std::size_t>(j)] = std::sin(th);
            r.eta[i] += md[2] * cs[static_cast<std::size_t>(j)];
            r.dx[i] -= md[0] * md[2] * sn[static_cast<std::size_t>(j)];
            r.dy[i] -= md[1] * md[2] * sn[static_cast<std::size_t>(j)];
        }
        if (elev_only != 0) continue;
        const float zs = zref == 1 ? z - r.eta[i] : z;
        const float zc = std::min(zs, 0.0F);
        for (long long j = 0; j < m; ++j) {
            const float* md = &P[static_cast<std::size_t>(6 * j + 2)];
            const float kx = md[0], ky = md[1], a = md[2], fr = md[4];
            const float K = std::sqrt(kx * kx + ky * ky);
            if (K <= 0.0F) continue;
            const float E = DecayExp(K * zc);
            const float C = cs[static_cast<std::size_t>(j)], S = sn[static_cast<std::size_t>(j)];
            r.phi[i] += a * fr / K * E * S;
            r.phit[i] -= a * fr * fr / K * E * C;
            r.u[i] += a * fr / K * E * C * kx;
            r.v[i] += a * fr / K * E * C * ky;
            r.w[i] += a * fr * E * S;
            r.ut[i] += a * fr * fr / K * E * S * kx;
            r.vt[i] += a * fr * fr / K * E * S * ky;
            r.wt[i] -= a * fr * fr * E * C;
            const float tq = a * fr / K * E * S;
            ten(r, i, 1, 1) -= tq * kx * kx;
            ten(r, i, 1, 2) -= tq * kx * ky;
            ten(r, i, 2, 2) -= tq * ky * ky;
            ten(r, i, 1, 3) += a * fr * E * C * kx;
            ten(r, i, 2, 3) += a * fr * E * C * ky;
            ten(r, i, 3, 3) += K * a * fr * E * S;
        }
        finish_point(i, rate, r, true);
    }
}

void second_order(float t, const WaveField& f, float rate, int np, std::span<const float> pts, int zref,
                  int elev_only, WaveResults& r) {
    const auto& P = f.WAVEPRM;
    if (P.empty() || f.COSHEADW.empty()) return;
    const long long nn = table_count(P[0]);
    if (nn <= 0 || static_cast<long long>(P.size()) < 4 * nn * nn + 7 * nn + 2) return;
    const int N = static_cast<int>(nn);
    // Positions counted from 1 as in the table's layout.
    auto at = [&](long long pos) { return P[static_cast<std::size_t>(pos - 1)]; };
    auto A = [&](int m) { return at(3LL * m); };
    auto ph = [&](int m) { return at(3LL * m + 1); };
    auto om = [&](int m) { return at(3LL * m + 2); };
    auto kk = [&](int m) { return at(3LL * N + 2 + m); };
    auto C4 = [&](int m) { return at(4LL * N + 2 + m); };
    auto C5 = [&](int m) { return at(5LL * N + 2 + m); };
    auto C6 = [&](int m) { return at(6LL * N + 2 + m); };
    auto mat = [&](int c, int i, int j) { return at(7LL * N + 2 + static_cast<long long>(c) * N * N + i + N * (j - 1LL)); };
    const float cb = f.COSHEADW[0], sb = f.SINHEADW[0];
    std::vector<float> cs(static_cast<std::size_t>(N + 1)), sn(static_cast<std::size_t>(N + 1));
    for (int q = 0; q < np; ++q) {
        const auto p = static_cast<std::size_t>(q);
        const float x = pts[3 * p], y = pts[3 * p + 1], z = pts[3 * p + 2];
        const float X = x * cb + y * sb;
        float D = 0.0F;
        for (int i = 1; i <= N; ++i) {
            const float th = kk(i) * X + ph(i) - om(i) * t;
            cs[static_cast<std::size_t>(i)] = std::cos(th);
            sn[static_cast<std::size_t>(i)] = std::sin(th);
            const float a = A(i);
            r.eta[p] += a * cs[static_cast<std::size_t>(i)] + a * a * (C5(i) * std::cos(2.0F * th) + C4(i));
            D -= a * kk(i) * sn[static_cast<std::size_t>(i)] + 2.0F * kk(i) * C5(i) * a * a * std::sin(2.0F * th);
        }
        for (int i = 1; i < N; ++i) {
            for (int j = i + 1; j <= N; ++j) {
                const float tp = (kk(i) + kk(j)) * X + (ph(i) + ph(j)) - (om(i) + om(j)) * t;
                const float tm = (kk(i) - kk(j)) * X + (ph(i) - ph(j)) - (om(i) - om(j)) * t;
                const float B = A(i) * A(j);
                r.eta[p] += B * (mat(1, i, j) * std::cos(tp) + mat(0, i, j) * std::cos(tm));
                D -= B * ((kk(i) + kk(j)) * mat(1, i, j) * std::sin(tp) + (kk(i) - kk(j)) * mat(0, i, j) * std::sin(tm));
            }
        }
        r.dx[p] = cb * D;
        r.dy[p] = sb * D;
        if (elev_only != 0) continue;
        const float zs = zref == 1 ? z - r.eta[p] : z;
        const float zc = std::min(zs, 0.0F);
        float U = 0.0F, Ut = 0.0F;
        for (int i = 1; i <= N; ++i) {
            const float a = A(i), w = om(i), k = kk(i);
            const float C = cs[static_cast<std::size_t>(i)], S = sn[static_cast<std::size_t>(i)];
            const float E = DecayExp(k * zc);
            r.phi[p] += a * w / k * E * S;
            U += a * w * E * C;
            r.w[p] += a * w * E * S;
            r.phit[p] -= a * w * w / k * E * C;
            Ut += a * w * w * E * S;
            r.wt[p] -= a * w * w * E * C;
            const float tq = a * w * k * E;
            ten(r, p, 1, 1) -= tq * S * cb * cb;
            ten(r, p, 1, 2) -= tq * S * cb * sb;
            ten(r, p, 2, 2) -= tq * S * sb * sb;
            ten(r, p, 1, 3) += tq * C * cb;
            ten(r, p, 2, 3) += tq * C * sb;
            ten(r, p, 3, 3) += tq * S;
            // Second harmonic.
            const float E2 = DecayExp(2.0F * k * zc);
            const float c2 = C * C - S * S, s2 = 2.0F * S * C;
            const float q2 = C6(i) * a * a * E2;
            r.phi[p] += q2 * s2;
            U += 2.0F * k * q2 * c2;
            r.w[p] += 2.0F * k * q2 * s2;
            r.phit[p] -= 2.0F * w * q2 * c2;
            Ut += 4.0F * w * k * q2 * s2;
            r.wt[p] -= 4.0F * w * k * q2 * c2;
        }
        for (int i = 1; i < N; ++i) {
            for (int j = i + 1; j <= N; ++j) {
                const float kp = kk(i) + kk(j), km = kk(i) - kk(j);
                const float wp = om(i) + om(j), wm = om(i) - om(j);
                const float tp = kp * X + (ph(i) + ph(j)) - wp * t;
                const float tm = km * X + (ph(i) - ph(j)) - wm * t;
                const float Ep = DecayExp(kp * zc), Em = DecayExp(std::abs(km) * zc);
                const float B = A(i) * A(j);
                const float Sp = mat(3, i, j), Dp = mat(2, i, j);
                const float cp = std::cos(tp), sp = std::sin(tp), cm = std::cos(tm), sm = std::sin(tm);
                r.phi[p] += B * (Sp * Ep * sp + Dp * Em * sm);
                U += B * (kp * Sp * Ep * cp + km * Dp * Em * cm);
                r.w[p] += B * (kp * Sp * Ep * sp + std::abs(km) * Dp * Em * sm);
                Ut += B * (kp * wp * Sp * Ep * sp + km * wm * Dp * Em * sm);
                r.wt[p] -= B * (kp * wp * Sp * Ep * cp + std::abs(km) * wm * Dp * Em * cm);
                r.phit[p] -= B * (wp * Sp * Ep * cp + wm * Dp * Em * cm);
            }
        }
        r.u[p] = cb * U;
        r.v[p] = sb * U;
        r.ut[p] = cb * (rate * U + Ut);
        r.vt[p] = sb * (rate * U + Ut);
        r.phit[p] += rate * r.phi[p];
        r.wt[p] += rate * r.w[p];
        float* g = &r.grad[9 * p];
        g[1] = g[3];
        g[2] = g[6];
        g[5] = g[7];
    }
}

}  // namespace

long long table_count(float v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<long long>(std::clamp(std::trunc(static_cast<double>(v)), -1.0e9, 1.0e9));
}

double PhaseReach(const WaveField& f, double tolerance) {
    double kmax = 0.0;
    const auto largest = [&](std::span<const float> k, std::size_t n, double harmonic) {
        for (std::size_t j = 0; j < std::min(n, k.size()); ++j)
            kmax = std::max(kmax, harmonic * std::fabs(static_cast<double>(k[j])));
    };
    const auto& P = f.WAVEPRM;
    if (f.ISEA == 3 && f.NWAVES != 0) {
        largest(f.WAVNUMW, 1, std::clamp(f.NWAVES, 1, 5));  // the Stokes wave's harmonics
    } else if (f.ISEA == 4 && P.size() >= 2) {
        // Modes of (kx, ky, a, phase, w): six values a mode after the two counts.
        const long long m = std::max(table_count(P[0]) * table_count(P[1]), 0LL);
        for (long long j = 0; j < m && static_cast<std::size_t>(6 * j + 3) < P.size(); ++j)
            kmax = std::max(kmax, std::hypot(static_cast<double>(P[static_cast<std::size_t>(6 * j + 2)]),
                                             static_cast<double>(P[static_cast<std::size_t>(6 * j + 3)])));
    } else if (f.ISEA == 5 && !P.empty()) {
        // Second order: the sums of two wave numbers, after the 3N amplitudes, phases and
        // frequencies and two more values.
        const long long n = std::max(table_count(P[0]), 0LL);
        const auto un = static_cast<std::size_t>(n);
        if (P.size() >= 4 * un + 2) largest(P.subspan(3 * un + 2, un), un, 2.0);
    } else if (f.ISEA != 0) {
        largest(f.WAVNUMW, static_cast<std::size_t>(std::max(f.NWAVE, 0)), 1.0);
    }
    if (!(kmax > 0.0) || !std::isfinite(kmax)) return std::numeric_limits<double>::infinity();
    return tolerance * 16777216.0 / (3.0 * kmax);  // 2^24
}

float BoundedExp(float x) {
    if (x < -30.0F) return 0.0F;
    if (x > 30.0F) return EXP30;
    return std::exp(x);
}

float DecayExp(float x) {
    if (x < -30.0F) return 0.0F;
    if (x < 0.0F) return std::exp(x);
    return 1.0F;
}

WaveField held_wave_field() {
    const SeawayDefinition& sd = seaway_definition();
    const WaveComponentArrays& w = wave_component_arrays();
    WaveField f;
    f.ISEA = sd.ISEA;
    f.NWAVES = sd.NWAVES;
    const auto held = static_cast<std::size_t>(std::max(w.MXWAVE, 0));
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(sd.NWAVE, 0)), held);
    f.NWAVE = static_cast<int>(n);
    // Kinds 3 and 5 read component 1 whatever NWAVE says.
    const std::size_t used = (sd.ISEA == 3 || sd.ISEA == 5) ? std::min<std::size_t>(1, held) : n;
    auto first = [used](const std::vector<float>& v) { return std::span<const float>(v.data(), std::min(used, v.size())); };
    f.FREQW = first(w.FREQW);
    f.PHASEW = first(w.PHASEW);
    f.AMPW = first(w.AMPW);
    f.SINHEADW = first(w.SINHEADW);
    f.COSHEADW = first(w.COSHEADW);
    f.WAVNUMW = first(w.WAVNUMW);
    f.WAVEPRM = std::span<const float>(w.WAVEPRM);
    f.IEKZOPT = modules::options_data().IEKZOPT;
    return f;
}

namespace {

void evaluate(float t, const WaveField& f, float rate, float depth, int np, std::span<const float> points, int zref,
              Request req, std::span<const float> level, WaveResults& r) {
    if (np <= 0) return;
    if (points.size() < 3 * static_cast<std::size_t>(np)) np = static_cast<int>(points.size() / 3);
    // Only the linear sums have a short form for the head; input free surfaces add to
    // the velocities as well.
    const bool linear = f.ISEA == 1 || f.ISEA == 2 || f.ISEA == 6 || f.ISEA == 7 || f.ISEA == 8 ||
                        (f.ISEA == 3 && f.NWAVES == 0);
    const InfsState& is = infs_state();
    const bool head = req == Request::Head || req == Request::HullHead;
    if (head && (!linear || (is.INFSSTAT == 2 && is.INFSON))) req = Request::Full;
    const int elev_only = req == Request::Elevation ? 1 : 0;
    zero_results(np, req, r);
    AddInputFreeSurfaces(t, np, points, elev_only, r);
    if (f.ISEA == 0) return;
    const std::span<const float> wet_level = req == Request::HullHead ? level : std::span<const float>{};
    if (AnswerFromInterpGrids(t, np, points, zref, elev_only, r, wet_level)) return;
    switch (f.ISEA) {
        case 0:
            return;
        case 1:
        case 2:
        case 6:
        case 7:
        case 8:
            linear_sum(t, f, rate, depth, np, points, zref, req, level, r);
            return;
        case 3:
            if (f.NWAVES == 0) {
                linear_sum(t, f, rate, depth, np, points, zref, req, level, r);
            } else {
                stokes(t, f, rate, np, points, zref, elev_only, r);
            }
            return;
        case 4:
            mode_table(t, f, rate, np, points, zref, elev_only, r);
            return;
        case 5:
            second_order(t, f, rate, np, points, zref, elev_only, r);
            return;
        default:
            core::write_list(6, "ERROR - EvalIncidentWave: ISEA=", f.ISEA);
            core::STOPRUN(1, "LOGIC ERROR in EvalIncidentWave");
    }
}

}  // namespace

void EvalIncidentWave(float t, const WaveField& f, float rate, float depth, int np, std::span<const float> points,
                      int zref, int elev_only, WaveResults& r) {
    evaluate(t, f, rate, depth, np, points, zref, elev_only != 0 ? Request::Elevation : Request::Full, {}, r);
}

void EvalIncidentWaveHead(float t, const WaveField& f, float rate, float depth, int np, std::span<const float> points,
                          int zref, WaveResults& r) {
    evaluate(t, f, rate, depth, np, points, zref, Request::Head, {}, r);
}

void EvalIncidentWaveHeadWhereWet(float t, const WaveField& f, float rate, float depth, int np,
                                  std::span<const float> points, int zref, std::span<const float> level,
                                  WaveResults& r) {
    evaluate(t, f, rate, depth, np, points, zref, Request::HullHead, level, r);
}

bool LinearElevationOverSteps(const WaveField& f, std::span<const float> amp0, std::span<const float> scale,
                              std::span<const float> time, std::span<const float> xyz, std::span<float> eta,
                              std::span<float> eta_origin) {
    const bool linear = f.ISEA == 0 || f.ISEA == 1 || f.ISEA == 2 || f.ISEA == 6 || f.ISEA == 7 || f.ISEA == 8 ||
                        (f.ISEA == 3 && f.NWAVES == 0);
    const InfsState& is = infs_state();
    const modules::IWINTERP_DATA& grids = modules::iwinterp_data();
    if (!linear || (is.INFSSTAT == 2 && is.INFSON) || grids.IWINTERP_OK || grids.IWHS_OK) return false;
    const bool at_points = !eta.empty(), at_origin = !eta_origin.empty();
    std::size_t m = std::min(time.size(), scale.size());
    if (at_points) m = std::min({m, eta.size(), xyz.size() / 3});
    if (at_origin) m = std::min(m, eta_origin.size());
    const std::size_t n =
        f.ISEA == 0 ? 0
                    : std::min({static_cast<std::size_t>(std::max(f.NWAVE, 0)), f.FREQW.size(), f.PHASEW.size(),
                                f.COSHEADW.size(), f.SINHEADW.size(), f.WAVNUMW.size(), amp0.size()});
    // The phases below are reduced by rounding in double precision, exact while w t stays
    // far below 2^50; beyond that (a corrupt time) the step-by-step evaluation answers.
    double wmax = 0.0, pmax = 0.0, tmax = 0.0;
    for (std::size_t j = 0; j < n; ++j) {
        wmax = std::max(wmax, std::fabs(static_cast<double>(f.FREQW[j])));
        pmax = std::max(pmax, std::fabs(static_cast<double>(f.PHASEW[j])));
    }
    for (std::size_t i = 0; i < m; ++i) tmax = std::max(tmax, std::fabs(static_cast<double>(time[i])));
    if (!(wmax * tmax + pmax < 1.0e12)) return false;
    constexpr double INV_2PI = 0.5 / std::numbers::pi;
    constexpr double EVAL_TWO_PI = 2.0 * std::numbers::pi;
    constexpr double ROUND = 6755399441055744.0;  // 1.5 * 2^52
    // Steps in blocks that stay in the first-level cache; components outside, steps inside,
    // one phase of a step and component serving both places.
    constexpr std::size_t B = 512;
    std::array<float, B> x{}, y{}, acc{}, acc0{};
    for (std::size_t b = 0; b < m; b += B) {
        const std::size_t nb = std::min(B, m - b);
        for (std::size_t i = 0; i < nb; ++i) {
            x[i] = at_points ? xyz[3 * (b + i)] : 0.0F;
            y[i] = at_points ? xyz[3 * (b + i) + 1] : 0.0F;
            acc[i] = acc0[i] = 0.0F;
        }
        const float* tb = time.data() + b;
        const float* sb = scale.data() + b;
        const float* xs = x.data();
        const float* ys = y.data();
        float* es = acc.data();
        float* e0 = acc0.data();
        for (std::size_t j = 0; j < n; ++j) {
            const float kc = f.WAVNUMW[j] * f.COSHEADW[j];
            const float ks = f.WAVNUMW[j] * f.SINHEADW[j];
            const double p = f.PHASEW[j], w = f.FREQW[j];
            const float a0 = amp0[j];
#pragma omp simd
            for (std::size_t i = 0; i < nb; ++i) {
                const double v = p - w * static_cast<double>(tb[i]);
                const double k = (v * INV_2PI + ROUND) - ROUND;
                const auto ph = static_cast<float>(v - k * EVAL_TWO_PI);
                const float a = sb[i] * a0;
                float s, c;
                sincos_fast(kc * xs[i] + ks * ys[i] + ph, s, c);
                es[i] += a * c;
                sincos_fast(ph, s, c);
                e0[i] += a * c;
            }
        }
        if (at_points) std::copy_n(acc.begin(), nb, eta.begin() + static_cast<std::ptrdiff_t>(b));
        if (at_origin) std::copy_n(acc0.begin(), nb, eta_origin.begin() + static_cast<std::ptrdiff_t>(b));
    }
    return true;
}

void PointSubmergence(std::span<const float, 3> r, float t, std::span<const float, 3> c, std::span<const float, 9> a,
                      const WaveField& f, float rate, float depth, int n, std::span<const float> points, int zref,
                      std::span<int> wet, std::span<float> head, std::span<float> depthout) {
    WaveResults res;
    for (int p = 0; p < n; ++p) {
        const auto i = static_cast<std::size_t>(p);
        std::array<float, 3> d{points[3 * i] - c[0], points[3 * i + 1] - c[1], points[3 * i + 2] - c[2]};
        std::array<float, 3> q{};
        for (int row = 0; row < 3; ++row) {
            const auto rr = static_cast<std::size_t>(row);
            q[rr] = a[rr] * d[0] + a[3 + rr] * d[1] + a[6 + rr] * d[2] + r[rr];
        }
        wet[i] = 0;
        head[i] = 0.0F;
        depthout[i] = 0.0F;
        if (f.ISEA == 0) {
            if (q[2] <= 0.0F) {
                wet[i] = 1;
                depthout[i] = -q[2];
            }
            continue;
        }
        EvalIncidentWave(t, f, rate, depth, 1, q, zref, 0, res);
        const bool is_wet = (zref == 0 && q[2] <= 0.0001F) || (zref == 1 && q[2] <= res.eta[0] + 0.0001F);
        if (is_wet) {
            wet[i] = 1;
            head[i] = -res.phit[0];
            depthout[i] = -q[2];
        }
    }
}

}  // namespace zeview::seaway
