// irf_transform.cpp: the transform of one sampled impulse response, the headings of the
// diffraction records, the wave frequency of an encounter frequency and the tail
// extension of a transformed curve.
#include <algorithm>
#include <cmath>

#include "analyses/irf.hpp"
#include "core/series.hpp"
#include "outfile/outfile.hpp"

namespace zeview::analyses {

// Output arrays are reset to MAXFRQ zeros and nf to 0 before any check, so fewer than two samples,
// or a dt that is zero, negative or NaN (which fails dt > 0), returns an empty spectrum. Only the
// first min(t.size(), y.size()) samples reach FOURTR.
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
    // Only the nf transformed frequencies are rescaled. Entries from nf up to MAXFRQ keep the
    // zeros set above.
    for (int k = 0; k < out.nf; ++k) {
        out.c[static_cast<std::size_t>(k)] *= half_length;
        out.s[static_cast<std::size_t>(k)] *= half_length;
    }
}

// One sample is taken per step from column c (1-based, so c = 3 reads index 2) of the first force
// block. With both set, the same column of the first force_fk block is added. The result always
// has max(npts, 0) entries, and steps beyond the stored rows stay 0.
std::vector<float> IrfSamples(const outfile::IrfBlock& b, int c, bool both) {
    std::vector<float> y(static_cast<std::size_t>(std::max(b.npts, 0)), 0.0F);
    if (b.force.empty()) return y;
    const auto& f = b.force[0];
    const auto* fk = both && !b.force_fk.empty() ? &b.force_fk[0] : nullptr;
    for (std::size_t i = 0; i < y.size() && i < f.size(); ++i) {
        y[i] = f[i][static_cast<std::size_t>(c - 1)];
        if (fk != nullptr && i < fk->size()) y[i] += (*fk)[i][static_cast<std::size_t>(c - 1)];
    }
    return y;
}

std::span<const float> IrfSampleTimes(const outfile::IrfBlock& b) {
    // The times are cut to npts, or to the stored times if fewer, so they line up with IrfSamples'
    // length.
    return std::span<const float>(b.time).first(std::min(b.time.size(), static_cast<std::size_t>(std::max(b.npts, 0))));
}

float IrfMatrixElement(const outfile::TimeHistoryStore& st, const outfile::IrfMatrix& m, int i, int j) {
    // Returns 0 until the matrices are read and while either index exceeds the matrix order n: an
    // order-3 matrix answers (2,3) but gives 0 for (4,1).
    return st.irf_matrices_read && m.n >= std::max(i, j) ? m(i, j) : 0.0F;
}

void IrfRadiation(const outfile::TimeHistoryStore& st, int r, int c, int j, float dt, IrfSpectrum& sp,
                  std::vector<float>& a, std::vector<float>& b) {
    // r is a 1-based record number. The block's column c is transformed, and (c, j) picks the
    // infinite-frequency added mass and the damping constant.
    const outfile::IrfBlock& blk = st.irf_blocks[static_cast<std::size_t>(r - 1)];
    IrfTransform(dt, IrfSampleTimes(blk), IrfSamples(blk, c, false), sp);
    const float ainf = IrfMatrixElement(st, st.irf_added_mass, c, j), b0 = IrfMatrixElement(st, st.irf_damping, c, j);
    a.assign(static_cast<std::size_t>(sp.nf), 0.0F);
    b.assign(static_cast<std::size_t>(sp.nf), 0.0F);
    // a[k] = ainf - s[k]/w[k] and b[k] = b0 + c[k], one entry per transformed frequency.
    for (std::size_t k = 0; k < a.size(); ++k) {
        a[k] = ainf - sp.s[k] / sp.w[k];
        b[k] = b0 + sp.c[k];
    }
}

std::vector<IrfHeading> IrfHeadings(const outfile::TimeHistoryStore& st) {
    std::vector<IrfHeading> hs;
    // Records beyond the shortest of the count, the kinds and the headings are ignored.
    const int nrec = std::min({st.irf_count, static_cast<int>(st.irf_kind.size()), static_cast<int>(st.irf_heading.size())});
    for (int r = 1; r <= nrec; ++r) {
        const int kind = st.irf_kind[static_cast<std::size_t>(r - 1)];
        const float heading = st.irf_heading[static_cast<std::size_t>(r - 1)];
        // A kind-7 record always starts its own head-seas entry with branch[0] = r. It is never
        // merged with an earlier entry.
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
                // The pointer is used before the next push_back, which could move the vector's
                // storage.
                found = &hs.back();
            }
            found->branch[static_cast<std::size_t>(kind - 8)] = r;
        }
    }
    return hs;
}

// p = 1 and p = 2 take the smaller and larger roots of tau*w^2 - w + we = 0, and any other p takes
// the positive root of tau*w^2 - w - we = 0. With tau = 0.1 and we = 1, p = 1 gives 1.127, p = 2
// gives 8.873 and p = 3 gives 10.916.
bool WaveFrequencyOfEncounter(bool head_seas, int p, double tau, float we, float& w) {
    const double e = we;
    const bool no_speed = std::fabs(tau) <= 1.0e-6;
    if (head_seas || p == 1) {
        // As tau goes to 0, the smaller root tends to we.
        if (no_speed) {  // the limit of the root that stays finite
            w = we;
            return true;
        }
        // Outside head seas the float test is strict, so a double root (4*tau*we = 1) gives no
        // frequency. Head seas accept it as w = 1/(2*tau).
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
    // Here 1 + 4*tau*we is below zero only for negative tau*we.
    const double d = 1.0 + 4.0 * tau * e;
    if (d < 0.0) return false;
    w = static_cast<float>((1.0 + std::sqrt(d)) / (2.0 * tau));
    return true;
}

// Finds the last local extremum m (non-strict, so flat points count) among points start to n-1,
// 1-based. Every point after m is then replaced by the straight line through points m-1 and m.
// With no extremum, m stays at start. For x = 0..4, y = 0,1,3,2,2.5 and start = 2, m = 4, the
// slope is -1 and y(5) becomes 1.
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
    // Nothing changes when m is the last point or when the two x values coincide, which would
    // divide by zero.
    if (m >= n || X(m) == X(m - 1)) return;
    const float slope = (Y(m) - Y(m - 1)) / (X(m) - X(m - 1));
    for (int i = m + 1; i <= n; ++i) Y(i) = Y(m) + (X(i) - X(m)) * slope;
}

}  // namespace zeview::analyses
