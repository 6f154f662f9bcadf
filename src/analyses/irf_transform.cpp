// irf_transform.cpp: the transform of one sampled impulse response, the headings of the
// diffraction records, the wave frequency of an encounter frequency and the tail
// extension of a transformed curve.
#include <algorithm>
#include <cmath>

#include "analyses/irf.hpp"
#include "core/series.hpp"
#include "outfile/outfile.hpp"

namespace zeview::analyses {

void IrfTransform(float dt, std::span<const float> t, std::span<const float> y, IrfSpectrum& out) {
    const int n = static_cast<int>(std::min(t.size(), y.size()));
    out.w.assign(MAXFRQ, 0.0F);
    out.c.assign(MAXFRQ, 0.0F);
    out.s.assign(MAXFRQ, 0.0F);
    out.nf = out.wanted = 0;
    if (n < 2 || !(dt > 0.0F)) return;  // no record length, no frequency
    std::vector<float> amp(MAXFRQ), phase(MAXFRQ);
    float a0 = 0.0F;
    core::FOURTR(2, 2, dt, t.first(static_cast<std::size_t>(n)), y.first(static_cast<std::size_t>(n)), MAXFRQ, out.nf,
                 -1.0F, a0, out.c, out.s, out.w, amp, phase, out.wanted);
    // The Fourier coefficients carry 2/T; added mass and damping need the integrals
    // themselves, or they would change with the length of the record.
    const float half_length = 0.5F * static_cast<float>(n - 1) * dt;
    for (int k = 0; k < out.nf; ++k) {
        out.c[static_cast<std::size_t>(k)] *= half_length;
        out.s[static_cast<std::size_t>(k)] *= half_length;
    }
}

std::vector<IrfHeading> IrfHeadings(const outfile::TimeHistoryStore& st) {
    std::vector<IrfHeading> hs;
    const int nrec = std::min({st.irf_count, static_cast<int>(st.irf_kind.size()), static_cast<int>(st.irf_heading.size())});
    for (int r = 1; r <= nrec; ++r) {
        const int kind = st.irf_kind[static_cast<std::size_t>(r - 1)];
        const float heading = st.irf_heading[static_cast<std::size_t>(r - 1)];
        if (kind == 7) {
            IrfHeading h;
            h.heading = heading;
            h.head_seas = true;
            h.branch[0] = r;
            hs.push_back(h);
        } else if (kind >= 8 && kind <= 10) {
            IrfHeading* found = nullptr;
            for (IrfHeading& h : hs) {
                if (std::fabs(h.heading - heading) < 0.01F) found = &h;
            }
            if (found == nullptr) {
                hs.push_back(IrfHeading{heading, false, {}});
                found = &hs.back();
            }
            found->branch[static_cast<std::size_t>(kind - 8)] = r;
        }
    }
    return hs;
}

bool WaveFrequencyOfEncounter(bool head_seas, int p, double tau, float we, float& w) {
    const double e = we;
    const bool no_speed = std::fabs(tau) <= 1.0e-6;
    if (head_seas || p == 1) {
        if (no_speed) {  // the limit of the root that stays finite
            w = we;
            return true;
        }
        if (!head_seas && !(4.0F * static_cast<float>(tau) * we < 1.0F)) return false;
        const double d = 1.0 - 4.0 * tau * e;
        if (d < 0.0) return false;
        w = static_cast<float>((1.0 - std::sqrt(d)) / (2.0 * tau));
        return true;
    }
    if (no_speed) return false;  // the other roots lie at infinite frequency
    if (p == 2) {
        if (!(4.0F * static_cast<float>(tau) * we < 1.0F)) return false;
        const double d = 1.0 - 4.0 * tau * e;
        if (d < 0.0) return false;
        w = static_cast<float>((1.0 + std::sqrt(d)) / (2.0 * tau));
        return true;
    }
    const double d = 1.0 + 4.0 * tau * e;
    if (d < 0.0) return false;
    w = static_cast<float>((1.0 + std::sqrt(d)) / (2.0 * tau));
    return true;
}

void ExtendIrfTail(int n, std::span<const float> x, std::span<float> y, int start) {
    n = std::min({n, static_cast<int>(x.size()), static_cast<int>(y.size())});
    if (n < 3) return;
    start = std::max(start, 2);  // an extremum needs a point on each side
    auto X = [&](int i) { return x[static_cast<std::size_t>(i - 1)]; };
    auto Y = [&](int i) -> float& { return y[static_cast<std::size_t>(i - 1)]; };
    int m = start;
    for (int i = start; i <= n - 1; ++i) {
        if ((Y(i) >= Y(i - 1) && Y(i) >= Y(i + 1)) || (Y(i) <= Y(i - 1) && Y(i) <= Y(i + 1))) m = i;
    }
    if (m >= n || X(m) == X(m - 1)) return;
    const float slope = (Y(m) - Y(m - 1)) / (X(m) - X(m - 1));
    for (int i = m + 1; i <= n; ++i) Y(i) = Y(m) + (X(i) - X(m)) * slope;
}

}  // namespace zeview::analyses
