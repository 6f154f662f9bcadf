// series_stats.cpp: statistics of one sampled series: mean, extremes, variance, forward
// time averages, level-crossing averages and averages between up-crossings and crests.
#include <algorithm>
#include <cmath>
#include <functional>

#include "stats/series.hpp"

namespace zeview::stats {

// Sums in double so long float series keep their precision. An empty span gives 0. For example,
// {1, 2, 4} gives 7/3 ≈ 2.333.
void CalcMean(std::span<const float> x, float& mean) {
    double s = 0.0;
    for (const float v : x) s += v;
    mean = x.empty() ? 0.0F : static_cast<float>(s / static_cast<double>(x.size()));
}

void CalcMinMax(std::span<const float> x, float& xmin, float& xmax) {
    // On empty input the caller's xmin and xmax are left unchanged, so they need sensible starting
    // values.
    if (x.empty()) return;
    xmin = x[0];
    xmax = x[0];
    for (const float v : x.subspan(1)) {
        if (v <= xmin) xmin = v;
        if (v >= xmax) xmax = v;
    }
}

// For example, xmin −5 and xmax 3 give 5.
float MaxAbs(float xmin, float xmax) { return std::max(std::fabs(xmin), std::fabs(xmax)); }

void CalcSumSqDev(std::span<const float> x, double mean, double& var) {
    // One sample has no spread: 0 rather than a division by zero.
    var = 0.0;
    if (x.size() < 2) return;
    double s = 0.0;
    for (const float v : x) {
        const double d = static_cast<double>(v) - mean;
        s += d * d;
    }
    // Divides by n−1, giving the sample variance. For example, {1, 3} with mean 2 gives (1+1)/1 =
    // 2.
    var = s / static_cast<double>(x.size() - 1);
}

void CalcSumSqDev(std::span<const float> x, float mean, float& var) {
    double v = 0.0;
    CalcSumSqDev(x, static_cast<double>(mean), v);
    var = static_cast<float>(v);
}

void CalcForwardTrapz(std::span<const float> t, std::span<const float> x, float& mean) {
    double span = 0.0, integral = 0.0;
    // t must hold at least as many entries as x, since t[i+1] is read for every step of x.
    for (std::size_t i = 0; i + 1 < x.size(); ++i) {
        const double dt = static_cast<double>(t[i + 1]) - t[i];
        // Steps whose time does not increase add nothing to the integral or the span. If no step
        // is positive, mean keeps the caller's value.
        if (dt <= 0.0) continue;
        span += dt;
        // For example, t {0,1,3} and x {0,2,2} give an integral of 1·1 + 2·2 = 5 over a span of 3,
        // so the mean is 5/3.
        integral += dt * (static_cast<double>(x[i]) + x[i + 1]) * 0.5;
    }
    if (span > 0.0) mean = static_cast<float>(integral / span);
}

void CalcRMS(std::span<const float> t, std::span<const float> x, float level, float& rms, int& status) {
    double span = 0.0, q = 0.0;
    for (std::size_t i = 0; i + 1 < x.size(); ++i) {
        const double dt = static_cast<double>(t[i + 1]) - t[i];
        if (dt <= 0.0) continue;
        const double a = static_cast<double>(x[i]) - level, b = static_cast<double>(x[i + 1]) - level;
        span += dt;
        // Averages the squared deviations from level at both ends of each step, so the RMS is
        // taken about level rather than about the mean.
        q += dt * (a * a + b * b) * 0.5;
    }
    if (span > 0.0) {
        rms = static_cast<float>(std::sqrt(q / span));
        status = 0;
    } else {
        rms = 0.0F;
        status = 1;
    }
}

namespace {

// Mean of the first int(count/N + 0.5) entries of a list sorted best first; `none` when
// that count is below 1.
float average_of_best(const std::vector<float>& sorted, int nfrac, float none) {
    const float q = static_cast<float>(sorted.size()) / static_cast<float>(nfrac);
    // Rounds the count to the nearest whole number. For example, 25 entries with nfrac 3 give q
    // 8.33 and k 8.
    const int k = static_cast<int>(q + 0.5F);
    if (k < 1) return none;
    double s = 0.0;
    for (int i = 0; i < k; ++i) s += sorted[static_cast<std::size_t>(i)];
    return static_cast<float>(s / k);
}

}  // namespace

void CalcLevelCrossings(int nfrac, std::span<const float> x, float level, float& top, float& bot, float& amp,
                        CrossingWork& w, int& status) {
    w.maxima.clear();
    w.minima.clear();
    w.amplitudes.clear();
    w.crossings.clear();
    const std::size_t n = x.size();
    // Sample 0 opens the first interval. The stretch after the last crossing closes no interval
    // and adds nothing.
    if (n > 0) w.crossings.push_back(0);
    for (std::size_t i = 1; i < n; ++i) {
        // A sample exactly at level counts as above it.
        if ((x[i] - level >= 0.0F) != (x[i - 1] - level >= 0.0F)) w.crossings.push_back(static_cast<int>(i));
    }
    // Interval j runs from crossing j to crossing j+1, both included.
    for (std::size_t j = 0; j + 1 < w.crossings.size(); ++j) {
        const auto a = static_cast<std::size_t>(w.crossings[j]), b = static_cast<std::size_t>(w.crossings[j + 1]);
        std::size_t ext = a;
        float far = std::fabs(x[a] - level);
        for (std::size_t i = a + 1; i <= b; ++i) {
            const float d = std::fabs(x[i] - level);
            if (d > far) {
                far = d;
                ext = i;
            }
        }
        (x[ext] > level ? w.maxima : w.minima).push_back(x[ext]);
        w.amplitudes.push_back(far);
    }
    std::sort(w.maxima.begin(), w.maxima.end(), std::greater<>());
    std::sort(w.minima.begin(), w.minima.end());
    std::sort(w.amplitudes.begin(), w.amplitudes.end(), std::greater<>());
    // Status 1 means there are no crests or no troughs, and 2 means fewer than 40 of either. The
    // averages are computed in every case.
    if (w.maxima.empty() || w.minima.empty()) status = 1;
    else if (w.maxima.size() < 40 || w.minima.size() < 40) status = 2;
    else status = 0;
    top = average_of_best(w.maxima, nfrac, level);
    bot = average_of_best(w.minima, nfrac, level);
    amp = average_of_best(w.amplitudes, nfrac, 0.0F);
}

namespace {

// Trapezoidal time average over the samples a..b (0-based), every step counted; `none`
// when the span is not positive.
float span_average(std::span<const float> t, std::span<const float> x, std::size_t a, std::size_t b, float none) {
    double span = 0.0, integral = 0.0;
    for (std::size_t k = a + 1; k <= b; ++k) {
        const double dt = static_cast<double>(t[k]) - t[k - 1];
        // Unlike CalcForwardTrapz, a zero or backward step is counted here too.
        span += dt;
        integral += dt * (static_cast<double>(x[k]) + x[k - 1]) * 0.5;
    }
    return span > 0.0 ? static_cast<float>(integral / span) : none;
}

}  // namespace

void CalcUpcrossPeaks(std::span<const float> t, std::span<const float> x, float level, float& meanUp,
                      float& meanPeak, int& status) {
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t firstUp = none, lastUp = none, firstPeak = none, lastPeak = none;
    int nup = 0, npeak = 0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        // An up-crossing rises above level from at or below it.
        if (x[i] > level && x[i - 1] <= level) {
            lastUp = i;
            if (firstUp == none) firstUp = i;
            ++nup;
        } else if (x[i] <= level && x[i - 1] > level && lastUp != none) {
            std::size_t crest = lastUp;
            for (std::size_t k = lastUp + 1; k <= i; ++k) {
                // The crest is the first highest sample from the latest up-crossing through the
                // down-crossing.
                if (x[k] > x[crest]) crest = k;
            }
            lastPeak = crest;
            if (firstPeak == none) firstPeak = crest;
            ++npeak;
        }
    }
    // Fewer than two up-crossings leave no span between them, so level is returned instead.
    meanUp = nup >= 2 && lastUp > firstUp ? span_average(t, x, firstUp, lastUp, level) : level;
    meanPeak = npeak >= 2 && lastPeak > firstPeak ? span_average(t, x, firstPeak, lastPeak, level) : level;
    // Status 1 covers too few crests as well as too few up-crossings.
    status = nup < 2 || npeak < 2 ? 1 : 0;
}

}  // namespace zeview::stats
