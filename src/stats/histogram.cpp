// histogram.cpp: CountHistogram, the one counting and fitting routine of the histograms,
// and SetHistogramDataEnsm, its ensemble front end.
#include "stats/histogram.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "graphics/graphics.hpp"
#include "plotstate/plots.hpp"
#include "stats/ensemble.hpp"
#include "records/messages.hpp"
#include "records/stats.hpp"

namespace zeview::stats {
namespace {

// Bucket counts outside 1..kMaxBuckets are clamped to it, here and in HistogramOfSetUp, so both
// use the same nb.
constexpr int kMaxBuckets = 40;

// The value of record r (from 0), point n (from 1) as counted: its absolute value for
// data kind 1.
float counted(std::span<const float> x, int mp, int r, int n, int kind) {
    // Records sit one after another with stride mp: for mp=100, r=2, n=5 this reads x[205]. The
    // caller keeps n <= np(r) <= mp.
    const float v = x[static_cast<std::size_t>(r) * static_cast<std::size_t>(mp) + static_cast<std::size_t>(n - 1)];
    return kind == 1 ? std::fabs(v) : v;
}

// Density of distribution DIST at M for the moments given; a variance of 0 (all values
// equal) has no density, and every bucket gets 0.
double density(int dist, double m, double mean, double var, double skew, double excess, double lambda, double lo,
               double hi) {
    // Uniform over the bucket range; a zero-width range gives 0 instead of a division by zero.
    if (dist == 1) return hi > lo ? 1.0 / (hi - lo) : 0.0;
    if (!(var > 0.0)) return 0.0;
    const double normal = std::exp(-(m - mean) * (m - mean) / (2.0 * var)) / std::sqrt(2.0 * std::numbers::pi * var);
    const double z = (m - mean) / std::sqrt(var);
    switch (dist) {
    case 2: return normal;
    // Normal density corrected by skew times the third Hermite polynomial /6 and excess times the
    // fourth /24; where this goes negative, p is not above 0 and the bucket is left out of chi2.
    case 3: return normal * (1.0 + skew / 6.0 * (z * z * z - 3.0 * z) + excess / 24.0 * (z * z * z * z - 6.0 * z * z + 3.0));
    // Rayleigh form with var as its parameter, zero for negative arguments.
    case 4: return m >= 0.0 ? m / var * std::exp(-m * m / (2.0 * var)) : 0.0;
    // Any other code reaching here (5 after the range check) is the exponential, with lambda set
    // to 1/sqrt(var) by CountHistogram.
    default: return m >= 0.0 ? lambda * std::exp(-lambda * m) : 0.0;
    }
}

}  // namespace

// Counting runs in fixed order: checks, range and x axis (only when unset), bucket limits, one
// sampled pass for bucket counts and the sum, values per bucket, y axis (only when unset), then
// for a distribution a second pass for the moments and the fitted value per bucket with chi2.
// Every result lands in histogram_settings(), which HistogramOfSetUp reads back.
void CountHistogram(std::span<const int> np, int mp, std::span<const float> x, int& status) {
    plots::HistogramSettings& hs = plots::histogram_settings();
    // Sampling is at least 1, so the stepping loops below always advance.
    const int nb = std::clamp(hs.hist_nbuckets, 1, kMaxBuckets);
    const int sampling = std::max(hs.hist_sampling, 1);
    const int nrec = static_cast<int>(np.size());
    // What would be counted: no value at all is refused before anything changes, so that
    // no count is ever divided by.
    long long total = 0, sampled = 0;
    // Each record adds floor(n/sampling) sampled values: n=7, sampling=3 gives points 3 and 6, so
    // 2. Negative lengths count as 0.
    for (const int n : np) {
        total += std::max(n, 0);
        sampled += std::max(n, 0) / sampling;
    }
    // Because sampled never exceeds total, this return happens before hist_count or any array is
    // touched, so hist_count is above 0 in every division below.
    if (total == 0 || sampled == 0) {
        core::error_line(6, msg::HIST_ERR495);
        status = 1;
        return;
    }
    int kind = hs.hist_data;
    // An unknown data kind is reported, then counted as plain signed values.
    if (kind < 0 || kind > 2) {
        core::error_line(6, msg::HIST_BAD_KIND);
        kind = 0;
    }
    if (hs.hist_distribution < 0 || hs.hist_distribution > 5) core::STOPRUN(1, msg::HIST_BAD_DIST.text());

    std::array<float, 3>& xa = hs.hist_x_axis;
    // Both hist_range and the x axis are refitted only when the axis maximum is not above its
    // minimum; otherwise the bucket range already in the settings is kept.
    if (!(xa[2] > xa[0])) {
        float lo = 0.0F, hi = 0.0F;
        bool first = true;
        for (int r = 0; r < nrec; ++r) {
            for (int n = 1; n <= np[static_cast<std::size_t>(r)]; ++n) {
                // The bounds come from every point's raw signed value, not only the sampled ones,
                // and are then mapped to the kind: for kind 1 with lo=-5, hi=3, a = max(0, -3) = 0
                // and b = max(0, 5) = 5.
                const float v = counted(x, mp, r, n, 0);
                lo = first ? v : std::min(lo, v);
                hi = first ? v : std::max(hi, v);
                first = false;
            }
        }
        float a = lo, b = hi;
        if (kind == 1) {
            a = std::max(0.0F, std::max(lo, -hi));
            b = std::max(0.0F, std::max(-lo, hi));
        } else if (kind == 2) {
            a = std::max(0.0F, lo);
        }
        hs.hist_range = {a, b};
        float step = 0.0F;
        // The bucket range is rounded by dgNiceScale against a length of 20; its step is not kept.
        graphics::dgNiceScale(hs.hist_range[0], step, hs.hist_range[1], 20.0F, 1.0F);
        xa = {a, 0.0F, b};
        graphics::dgNiceScale(xa[0], xa[1], xa[2], hs.hist_width, 1.0F);
    }
    // Limits L(0..nb).
    const double width = (static_cast<double>(hs.hist_range[1]) - hs.hist_range[0]) / nb;
    // Limits past nb are cleared so none remain from an earlier, larger bucket count. Range [0,5]
    // with nb=10 gives limits 0, 0.5, ..., 5.
    hs.hist_limits.fill(0.0F);
    for (int k = 0; k <= nb; ++k) hs.hist_limits[static_cast<std::size_t>(k)] = static_cast<float>(hs.hist_range[0] + k * width);
    const auto L = [&](int k) { return hs.hist_limits[static_cast<std::size_t>(k)]; };

    hs.hist_count = 0;
    hs.hist_raw_counts.fill(0.0F);
    hs.hist_values.fill(0.0F);
    double s1 = 0.0;
    for (int r = 0; r < nrec; ++r) {
        // Starting at n=sampling picks the same points counted above (np=7, sampling=3: points 3
        // and 6). hist_count and s1 include values that fall outside the buckets.
        for (int n = sampling; n <= np[static_cast<std::size_t>(r)]; n += sampling) {
            ++hs.hist_count;
            const float v = counted(x, mp, r, n, kind);
            s1 += v;
            if (v < L(0) || v > L(nb)) continue;
            // Bucket k covers (L(k-1), L(k)] and the first one also takes L(0): with limits 0,
            // 0.5, 1 the value 0.5 stops at k=1 and goes into the first bucket.
            int k = 1;
            while (k < nb && v > L(k)) ++k;
            hs.hist_raw_counts[static_cast<std::size_t>(k - 1)] += 1.0F;
        }
    }
    const double count = hs.hist_count;
    for (int k = 0; k < nb; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // vscale 0 stores the fraction of all counted values, any other value the raw counts.
        hs.hist_values[i] = hs.hist_vscale == 0 ? static_cast<float>(hs.hist_raw_counts[i] / count) : hs.hist_raw_counts[i];
    }
    std::array<float, 3>& ya = hs.hist_y_axis;
    // An unset y axis runs from 0 to the largest bucket value before rounding.
    if (!(ya[0] < ya[2])) {
        ya = {0.0F, 0.0F, *std::max_element(hs.hist_values.begin(), hs.hist_values.begin() + nb)};
        graphics::dgNiceScale(ya[0], ya[1], ya[2], hs.hist_height, 0.75F);
    }
    // Status is set before the fit, so distribution 0 returns success without moments or fitted
    // values.
    status = 0;
    const int dist = hs.hist_distribution;
    if (dist == 0) return;
    // For the uniform fit the moments are not recomputed; their earlier values stay in the
    // settings, and the uniform density does not use them.
    if (dist >= 2) {
        const double mean = s1 / count;
        double s2 = 0.0, s3 = 0.0, s4 = 0.0;
        for (int r = 0; r < nrec; ++r) {
            for (int n = sampling; n <= np[static_cast<std::size_t>(r)]; n += sampling) {
                // Deviations from the first pass's mean, for the central moments.
                const double d = counted(x, mp, r, n, kind) - mean;
                s2 += d * d;
                s3 += d * d * d;
                s4 += d * d * d * d;
            }
        }
        const double var = s2 / count;
        hs.hist_mean = static_cast<float>(mean);
        hs.hist_variance = var;
        // Equal values have no spread: no shape either.
        hs.hist_skew = var > 0.0 ? static_cast<float>(s3 / count / std::pow(var, 1.5)) : 0.0F;
        // Excess is m4/var^2 - 3, which is 0 for a normal sample; lambda is 1/standard deviation.
        hs.hist_excess = var > 0.0 ? static_cast<float>(s4 / count / (var * var) - 3.0) : 0.0F;
        hs.hist_lambda = var > 0.0 ? static_cast<float>(1.0 / std::sqrt(var)) : 0.0F;
    }
    // The fit has one point per bucket, which HistogramOfSetUp exposes.
    hs.hist_ntheory = nb;
    hs.hist_mid.fill(0.0F);
    hs.hist_theory.fill(0.0F);
    double chi2 = 0.0;
    // The fit takes the variance in single precision, in double where that does not hold it
    // (values below 1e-19, whose fit would else vanish; values whose variance passes its range).
    const auto single = static_cast<float>(hs.hist_variance);
    const double fit_variance = std::isnormal(single) ? single : hs.hist_variance;
    for (int k = 1; k <= nb; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        hs.hist_mid[i] = (L(k - 1) + L(k)) / 2.0F;
        // Midpoint rule: bucket width times density at the midpoint. For mean 0, variance 1 and
        // bucket [0, 0.5], the midpoint is 0.25, the density about 0.387 and p about 0.193.
        const double p = (static_cast<double>(L(k)) - L(k - 1)) *
                         density(dist, hs.hist_mid[i], hs.hist_mean, fit_variance, hs.hist_skew, hs.hist_excess,
                                 hs.hist_lambda, L(0), L(nb));
        // Scaled to counts when the bucket values are counts, so both are on one scale.
        hs.hist_theory[i] = static_cast<float>(hs.hist_vscale == 0 ? p : p * count);
        if (p > 0.0) {
            // chi2 compares fractions with p, not counts, so it does not grow with the number of
            // values.
            const double d = hs.hist_raw_counts[i] / count - p;
            chi2 += d * d / p;
        }
    }
    core::write(6, msg::HIST_CHI2, "chi2=", static_cast<float>(chi2));
}

void SetHistogramDataEnsm(int& status) {
    plots::PlotState& ps = plots::plot_state();
    // Component 0 is replaced by 1 in the plot state itself.
    if (ps.icomp == 0) ps.icomp = 1;
    // Status 1 stays for each early return; CountHistogram overwrites it.
    status = 1;
    if (!SetEnsembleData(ps.iqnt, 1)) return;
    FreeEnsembleStats();
    const EnsembleData& d = ensemble_data();
    if (ps.icomp > d.ncomp) {
        core::write(6, "(1x,a)", msg::ENS_BAD_CURVE);
        return;
    }
    // Each ensemble record occupies maxstep slots of the component, which becomes the stride.
    CountHistogram(d.np, d.maxstep, d.component(ps.icomp), status);
}

// Reads the settings back with the same clamped nb, giving nb+1 edges and nb counts truncated to
// int; fit points are limited to 0..nb.
HistogramTable HistogramOfSetUp() {
    const plots::HistogramSettings& hs = plots::histogram_settings();
    const auto nb = static_cast<std::size_t>(std::clamp(hs.hist_nbuckets, 1, kMaxBuckets));
    HistogramTable t;
    t.total = hs.hist_count;
    t.edges.assign(hs.hist_limits.begin(), hs.hist_limits.begin() + static_cast<std::ptrdiff_t>(nb + 1));
    for (std::size_t k = 0; k < nb; ++k) t.bucket_counts.push_back(static_cast<int>(hs.hist_raw_counts[k]));
    t.counts = hs.hist_vscale == 1;
    t.fit = hs.hist_distribution;
    t.mean = hs.hist_mean;
    t.variance = hs.hist_variance;
    t.skew = hs.hist_skew;
    t.excess = hs.hist_excess;
    t.lambda = hs.hist_lambda;
    const auto nfit = static_cast<std::ptrdiff_t>(std::clamp(hs.hist_ntheory, 0, static_cast<int>(nb)));
    t.fit_x.assign(hs.hist_mid.begin(), hs.hist_mid.begin() + nfit);
    t.fit_y.assign(hs.hist_theory.begin(), hs.hist_theory.begin() + nfit);
    return t;
}

}  // namespace zeview::stats
