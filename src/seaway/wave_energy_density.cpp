// wave_energy_density.cpp: the parametric wave spectra and the discretisation of a spectral band.
//
//   Pierson-Moskowitz: W.J. Pierson, L. Moskowitz, J. Geophys. Res. 69 (1964) 5181-5190.
//   Bretschneider / ITTC two-parameter forms: A / w^5 exp(-B / w^4).
//   JONSWAP: K. Hasselmann et al., Dtsch. Hydrogr. Z., Reihe A, 8 (1973) no. 12.
//   Ochi-Hubble: M.K. Ochi, E.N. Hubble, Proc. 15th Coastal Eng. Conf. (1976) 301-328.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/interpolation.hpp"
#include "core/series.hpp"
#include "seaway/evaluation.hpp"

namespace zeview::seaway {

namespace {

// Only the kind 2 period fallback and the peak frequencies of kinds 2, 7 and 8 use this constant.
constexpr float ENERGY_TWO_PI = 6.2831853F;

// The density of one band at one frequency, by kind.
struct Band {
    // The field selects what eval computes: 2 goes to SPECTR kind 2, 7 to OchiSpectrum, and every
    // other value to JonswapSpectrum (kinds 6 and 8). Only the fields of the chosen kind are read.
    int isea = 2;
    float g = 1.0F;
    float H = 0.0F, T = 0.0F;            // kind 2
    float alpha = 0.0F, wp = 0.0F, gamma = 1.0F;  // kinds 6, 8
    float h1 = 0.0F, w1 = 0.0F, l1 = 1.0F, h2 = 0.0F, w2 = 0.0F, l2 = 1.0F;  // kind 7
    void eval(std::span<const float> w, std::span<float> s) const {
        if (isea == 2) {
            SPECTR(2, g, w, H, T, 0.0F, s);
        } else if (isea == 7) {
            OchiSpectrum(w, h1, w1, l1, h2, w2, l2, s);
        } else {
            JonswapSpectrum(g, w, alpha, wp, gamma, s);
        }
    }
    // Evaluates the band at a single frequency by wrapping w and the result in one-element spans
    // for eval.
    float at(float w) const {
        float s = 0.0F;
        eval(std::span<const float>(&w, 1), std::span<float>(&s, 1));
        return s;
    }
};

}  // namespace

// Writes only the first min(w.size(), s.size()) densities. Kind 5 adds a peak factor p3^r around
// p2. Kinds 1 to 4 and 6 share the form a / w^5 exp(-b / w^4), with a and b chosen below. Any kind
// outside 1 to 6 stops the run.
void SPECTR(int kind, float g, std::span<const float> w, float p1, float p2, float p3, std::span<float> s) {
    if (kind < 1 || kind > 6) {
        core::write_list(6, "LOGIC ERROR in SPECTR: ind=", kind);
        core::STOPRUN(1, "LOGIC ERROR in SPECTR");
    }
    const std::size_t n = std::min(w.size(), s.size());
    if (kind == 5) {
        for (std::size_t i = 0; i < n; ++i) {
            // The peak width sigma is 0.07 at or below the peak frequency p2 and 0.08 above it.
            // Since r = 1 at w = p2, the density there is multiplied by p3.
            const float sigma = w[i] <= p2 ? 0.07F : 0.08F;
            const float d = w[i] - p2;
            const float r = BoundedExp(-d * d / (2.0F * (sigma * p2) * (sigma * p2)));
            const float w4 = w[i] * w[i] * w[i] * w[i];
            s[i] = (6.2832F * g * g * p1) / (w4 * w[i]) * BoundedExp(-1.25F * p2 * p2 * p2 * p2 / w4) * std::pow(p3, r);
        }
        return;
    }
    float a = 0.0F, b = 0.0F;
    const float t4 = p2 * p2 * p2 * p2;
    switch (kind) {
        case 1:
            a = 0.0081F * g * g;
            b = 0.74F * std::pow(g / p1, 4.0F);
            break;
        // Example: p1 = 2, p2 = 10 gives t4 = 10000, a = 0.1944 and b = 0.19482. At w = 1, s =
        // 0.1944 * exp(-0.19482) = 0.160.
        case 2:
            a = 486.0F * p1 * p1 / t4;
            b = 1948.2F / t4;
            break;
        case 3:
            a = 172.42F * p1 * p1 / t4;
            b = 691.17F / t4;
            break;
        case 4:
            a = 123.76F * p1 * p1 / t4;
            b = 496.1F / t4;
            break;
        default:
            a = 0.0081F * g * g;
            b = 0.03247F * g * g / (p1 * p1);
            break;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const float w4 = w[i] * w[i] * w[i] * w[i];
        // BoundedExp returns 0 once -b / w^4 falls below -30, so very low frequencies give a
        // density of exactly zero.
        s[i] = a / (w4 * w[i]) * BoundedExp(-b / w4);
    }
}

// Each density is alpha g^2 / w^5 exp(-1.25 (wp/w)^4) gamma^r. The Gaussian exponent r equals 1 at
// wp and widens with sigma 0.09 above wp.
void JonswapSpectrum(float g, std::span<const float> w, float alpha, float wp, float gamma, std::span<float> s) {
    const std::size_t n = std::min(w.size(), s.size());
    for (std::size_t i = 0; i < n; ++i) {
        const float sigma = w[i] <= wp ? 0.07F : 0.09F;
        const float d = w[i] - wp;
        const float r = BoundedExp(-d * d / (2.0F * sigma * sigma * wp * wp));
        const float x = wp / w[i];
        const float q = BoundedExp(-1.25F * x * x * x * x);
        const float w5 = w[i] * w[i] * w[i] * w[i] * w[i];
        s[i] = alpha * g * g / w5 * std::pow(gamma, r) * q;
    }
}

void OchiSpectrum(std::span<const float> w, float h1, float w1, float l1, float h2, float w2, float l2,
                  std::span<float> s) {
    // One mode is h^2 (k/4 wm^4)^l / (4 Gamma(l)) * om^-k * exp(-k/4 (wm/om)^4), with k = 4 l + 1.
    // It is computed in double and rounded to float per point.
    auto mode = [](double h, double wm, double l, double om) {
        const double k = 4.0 * l + 1.0;
        return h * h * std::pow((k / 4.0) * std::pow(wm, 4.0), l) / (4.0 * static_cast<double>(core::GAMMAF(static_cast<float>(l)))) *
               std::pow(om, -k) * std::exp(-(k / 4.0) * std::pow(wm / om, 4.0));
    };
    const std::size_t n = std::min(w.size(), s.size());
    for (std::size_t i = 0; i < n; ++i) {
        s[i] = static_cast<float>(mode(h1, w1, l1, w[i]));
        // The second mode contributes only when its height h2 is positive.
        if (h2 > 0.0F) s[i] += static_cast<float>(mode(h2, w2, l2, w[i]));
    }
}

// Fills w[0..nfreq) with frequencies and s with the band's densities there. It returns untouched
// if nfreq < 2 or either span is too short. wm is the peak about which the frequencies cluster; wh
// is the highest mode, which the upper end must pass.
void DiscretiseSpectrum(float g, int isea, const std::array<float, 6>& prm, int nfreq, std::span<float> w,
                        std::span<float> s, int& mode, float cutoff, std::array<float, 2> range) {
    if (nfreq < 2 || w.size() < static_cast<std::size_t>(nfreq) || s.size() < static_cast<std::size_t>(nfreq)) return;
    Band band;
    band.isea = isea;
    band.g = g;
    float wm = 0.0F, wh = 0.0F, smax = 0.0F;
    switch (isea) {
        case 2: {
            band.H = prm[0];
            // A non-positive period is derived from the height. For example, H = 4 and g = 9.81
            // give 2 pi sqrt(8.944 / 3.532), which is about 10.
            band.T = prm[1] > 0.0F ? prm[1] : ENERGY_TWO_PI * std::sqrt(2.236068F * prm[0] / (0.36003873F * g));
            wm = wh = ENERGY_TWO_PI / band.T;
            break;
        }
        case 6: {
            const float u = prm[0];
            const float x = g * prm[1] / (u * u);
            band.wp = 21.99115F * (g / u) * std::pow(x, -0.33F);
            band.alpha = 0.076F * std::pow(x, -0.22F);
            band.gamma = prm[2];
            wm = wh = band.wp;
            break;
        }
        case 8: {
            band.wp = ENERGY_TWO_PI / prm[1];
            const float wp4 = band.wp * band.wp * band.wp * band.wp;
            // At gamma = 1 the divisor equals 0.2.
            band.alpha = wp4 * prm[0] * prm[0] / (16.0F * g * g) / (0.06533F * std::pow(prm[2], 0.8015F) + 0.13467F);
            band.gamma = prm[2];
            wm = wh = band.wp;
            break;
        }
        default: {  // 7: the modes ordered by frequency
            // Every kind other than 2, 6 and 8 lands here. wb stays 0 when the second height is
            // not positive, so prm[4] is then not divided into. Swapping keeps the lower-frequency
            // mode first.
            float ha = prm[0], wa = ENERGY_TWO_PI / prm[1], la = prm[2];
            float hb = prm[3], wb = prm[3] > 0.0F ? ENERGY_TWO_PI / prm[4] : 0.0F, lb = prm[5];
            if (hb > 0.0F && wb < wa) {
                std::swap(ha, hb);
                std::swap(wa, wb);
                std::swap(la, lb);
            }
            band.h1 = ha, band.w1 = wa, band.l1 = la, band.h2 = hb, band.w2 = wb, band.l2 = lb;
            wm = wa;
            wh = hb > 0.0F ? wb : wa;
            break;
        }
    }
    // With two modes, smax is the larger of the densities at the two modal frequencies.
    if (isea == 7 && band.h2 > 0.0F) {
        smax = std::max(band.at(band.w1), band.at(band.w2));
    } else {
        smax = band.at(wm);
    }
    float wlo = 0.0F, whi = 0.0F;
    // An explicit range overrides the search and forces uniform spacing, because mode is set to 2.
    if (range[1] > range[0]) {
        wlo = range[0];
        whi = range[1];
        mode = 2;
    } else {
        // The ends are where the density drops to cutoff times the peak, or to 0.001 times the
        // peak by default.
        const float thr = (cutoff > 0.0F ? cutoff : 0.001F) * smax;
        auto above = [&](float x) { return band.at(x) > thr; };
        // Lower end: step down by 0.8 while above, then bisect.
        float lo = 0.7F * wm, b = wm;
        // Starting from 0.7 wm, lo shrinks by 0.8 per step while still above threshold, and b
        // keeps the last point above it. If 0.7 wm is already below threshold, b stays at wm.
        for (int guard = 0; above(lo) && guard < 200; ++guard) {
            b = lo;
            lo *= 0.8F;
        }
        // Twenty halvings narrow the bracket about a millionfold. lo ends on the below-threshold
        // side.
        for (int it = 0; it < 20; ++it) {
            const float m = 0.5F * (lo + b);
            (above(m) ? b : lo) = m;
        }
        wlo = lo;
        // Upper end, from past the higher mode so that a second peak stays inside.
        float hi = std::max(2.0F * wm, wh);
        b = wh;
        for (int guard = 0; above(hi) && guard < 10000; ++guard) {
            b = hi;
            hi += 0.5F * wm;
        }
        for (int it = 0; it < 20; ++it) {
            const float m = 0.5F * (hi + b);
            (above(m) ? b : hi) = m;
        }
        whi = hi;
    }
    // Example: nfreq = 5, wlo = 0.2 and whi = 1.0 give 0.2, 0.4, 0.6, 0.8 and 1.0.
    if (mode == 2) {
        for (int i = 0; i < nfreq; ++i)
            w[static_cast<std::size_t>(i)] = wlo + (whi - wlo) * static_cast<float>(i) / static_cast<float>(nfreq - 1);
    } else {
        // Clustered: the peak at a = nfreq - m (1-based), the shorter side equally divided,
        // the longer side stretched from the same first interval.
        const int m = nfreq / 2;
        // For nfreq = 7, m = 3 and a = 4, so three frequencies lie on each side of W(4) = wm. For
        // nfreq = 6, m = 3 and a = 3.
        const int a = nfreq - m;
        auto W = [&](int i) -> float& { return w[static_cast<std::size_t>(i - 1)]; };
        W(a) = wm;
        W(1) = wlo;
        W(nfreq) = whi;
        // When the high side is longer, the low side gets equal steps, so j = a - 1 lands exactly
        // on wlo. The high side's fractions t[1..m] come from core::TSPACE with r, the first low
        // interval over the high span.
        if (whi - wm > wm - wlo) {
            for (int j = 1; j <= a - 1; ++j) W(a - j) = wm + (wlo - wm) * static_cast<float>(j) / static_cast<float>(a - 1);
            // This needs at least two high frequencies and a point below wm. Otherwise the high
            // side is divided equally.
            if (m + 1 >= 3 && a >= 2) {
                const float r = (wm - W(a - 1)) / (whi - wm);
                std::vector<float> t(static_cast<std::size_t>(m + 1));
                core::TSPACE(6, r, t);
                for (int k = 1; k <= m; ++k) W(a + k) = wm + (whi - wm) * t[static_cast<std::size_t>(k)];
            } else {
                for (int k = 1; k <= m; ++k) W(a + k) = wm + (whi - wm) * static_cast<float>(k) / static_cast<float>(m);
            }
        } else {
            // When the low side is longer, the high side gets equal steps, and r (the first high
            // interval over the low span) stretches the low side.
            for (int k = 1; k <= m; ++k) W(a + k) = wm + (whi - wm) * static_cast<float>(k) / static_cast<float>(m);
            const float r = (W(a + 1) - wm) / (wm - wlo);
            core::write(6, "(a,f10.5)", "sppt=", r);
            // TSPACE is used only with at least two points below wm.
            if (a >= 3) {
                std::vector<float> t(static_cast<std::size_t>(a));
                core::TSPACE(6, r, t);
                for (int j = 1; j <= a - 1; ++j) W(a - j) = wm + (wlo - wm) * t[static_cast<std::size_t>(j)];
            } else {
                for (int j = 1; j <= a - 1; ++j) W(a - j) = wm + (wlo - wm) * static_cast<float>(j) / static_cast<float>(a - 1);
            }
        }
    }
    // The densities are evaluated with the same band that set the frequencies.
    band.eval(std::span<const float>(w.data(), static_cast<std::size_t>(nfreq)), s.subspan(0, static_cast<std::size_t>(nfreq)));
}

}  // namespace zeview::seaway
