// crossings.cpp: the counting of the crossing statistics on plain series: the data range,
// the levels of an upcrossing table, the crossings of a level, the exceedance episodes of a
// threshold with their confidence interval, and the blocks of the block scheme. Each pass
// over the samples is linear in their number.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/timeseries.hpp"
#include "stats/crossings.hpp"

namespace zeview::stats {

// Reads only the samples that have both a time and a value. The sum is kept in double and divided
// once at the end to give the mean.
DataRange SeriesRange(std::span<const Series> s) {
    DataRange r;
    double sum = 0.0;
    for (const Series& x : s) {
        const std::size_t n = std::min(x.t.size(), x.v.size());
        if (n < 1) continue;
        r.nsamples += static_cast<long long>(n);
        // A record with one sample adds no time. T is the sum of the records' own spans, not the
        // span of the whole ensemble.
        r.T += x.t[n - 1] - x.t[0];
        for (std::size_t i = 0; i < n; ++i) {
            const float v = x.v[i];
            if (v <= r.xmin) r.xmin = v;
            if (v >= r.xmax) r.xmax = v;
            sum += v;
        }
    }
    // With no samples the mean stays 0, and xmin and xmax keep their defaults of 1e20 and -1e20.
    if (r.nsamples > 0) r.mean = static_cast<float>(sum / static_cast<double>(r.nsamples));
    return r;
}

int DependenceLength(int given, float ndti) {
    if (given >= 1) return given;
    // NaN, infinities and lengths that are not positive all give 0. A finite NDTI is truncated, so
    // 3.7 gives 3, and a value at or beyond the int range gives the int maximum.
    if (!std::isfinite(ndti) || ndti <= 0.0F) return 0;
    return ndti >= static_cast<float>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                      : static_cast<int>(ndti);
}

std::vector<float> UpcrossingLevels(float lo, float hi, float inc) {
    if (lo > hi) std::swap(lo, hi);
    if (lo == hi) return {lo};
    // The negated test also sends a NaN increment here.
    if (!(inc > 0.0F)) return {lo, hi};
    constexpr int kMaxLevels = 1000;
    const float steps = (hi - lo) / inc;
    // The count is one level per whole increment, plus one, clamped to 2..1000. For lo 0, hi 1 and
    // inc 0.3, steps is 3.33 and n is 4, so the levels are 0, 0.3, 0.6 and then HI, which fills
    // the last slot in place of lo + 3 inc.
    const int n = std::clamp(steps >= static_cast<float>(kMaxLevels) ? kMaxLevels : static_cast<int>(steps) + 1, 2,
                             kMaxLevels);
    std::vector<float> levels(static_cast<std::size_t>(n));
    for (int k = 1; k < n; ++k) levels[static_cast<std::size_t>(k - 1)] = lo + static_cast<float>(k - 1) * inc;
    levels[static_cast<std::size_t>(n - 1)] = hi;
    return levels;
}

LevelCount CountCrossings(std::span<const Series> s, float level, float mean, int d) {
    // Multiplying by sg turns a down-crossing of LEVEL into an up-crossing of -LEVEL, so one test
    // serves both directions. With sg -1 the test reads v[i-1] >= level > v[i].
    const float sg = mean <= level ? 1.0F : -1.0F;
    const float sl = sg * level;
    LevelCount c;
    bool first = true;
    for (const Series& x : s) {
        const std::size_t n = x.v.size();
        int count = 0;
        std::size_t last = 0;
        for (std::size_t i = 1; i < n; ++i) {
            // A sample equal to the level counts as before the crossing. A series that touches the
            // level and turns back is therefore not counted.
            if (!(sg * x.v[i - 1] <= sl && sl < sg * x.v[i])) continue;
            ++count;
            // Sample i (from 1) crossed after it; the window counts from every crossing.
            if (last == 0 || static_cast<long long>(i - last) >= d) ++c.independent;
            // Because last moves with every crossing, D 5 and crossings at samples 2, 5 and 9 give
            // one independent crossing. Sample 5 is 3 steps after 2, and sample 9 is 4 steps after
            // 5.
            last = i;
        }
        c.total += count;
        // Every record takes part in fewest and most, including one with no crossings. With no
        // records both stay 0.
        c.fewest = first ? count : std::min(c.fewest, count);
        c.most = first ? count : std::max(c.most, count);
        first = false;
    }
    return c;
}

namespace {

// In double: the times of a long record are large beside the step between two samples.
double crossing_time(float t0, float t1, float p, float c, float level) {
    const double dp = p, dc = c, dl = level;
    // Interpolates linearly between (t0, p) and (t1, c): t0 0, t1 1, p 0, c 2 and level 1 give
    // 0.5. Every caller has c differ from p, so dc - dp is never 0.
    return (t0 * (dc - dl) + t1 * (dl - dp)) / (dc - dp);
}

}  // namespace

Exceedances FindExceedances(std::span<const Series> s, float threshold, int option, int d) {
    const float T = threshold;
    Exceedances e;
    double beyond_time = 0.0;
    const auto beyond = [&](float v) {
        switch (option) {
            case 1: return v >= T || v <= -T;
            case 2: return v >= T;
            default: return v <= T;
        }
    };
    for (std::size_t j = 0; j < s.size(); ++j) {
        const Series& x = s[j];
        const std::size_t n = std::min(x.t.size(), x.v.size());
        if (n < 1) continue;
        // A record that starts beyond the threshold is in an episode from its first time. That
        // episode adds to time_beyond but never to total or the list.
        bool in = beyond(x.v[0]);
        double start = x.t[0];
        std::size_t last = 0;
        const auto begin = [&](std::size_t i, double at) {
            ++e.total;
            start = at;
            in = true;
            // Here last moves only with an independent episode, so the D-step window counts from
            // the last independent start. i is the 1-based sample now beyond the threshold, hence
            // its step is first_step + i - 1.
            if (last == 0 || static_cast<long long>(i) >= static_cast<long long>(last) + d) {
                ++e.independent;
                last = i;
                e.list.push_back({static_cast<int>(j) + 1, x.first_step + static_cast<int>(i) - 1, static_cast<float>(at)});
            }
        };
        const auto end = [&](double at) {
            beyond_time += at - start;
            in = false;
        };
        // i runs from 2 to n, so p and c are samples i-1 and i, counted from 1.
        for (std::size_t i = 2; i <= n; ++i) {
            const float p = x.v[i - 2], c = x.v[i - 1];
            const float t0 = x.t[i - 2], t1 = x.t[i - 1];
            const auto at = [&](float level) { return crossing_time(t0, t1, p, c, level); };
            if (option == 1) {
                if (p < T && T <= c) {
                    // From below -T straight past T: the episode below ends at -T first.
                    if (in && p <= -T) end(at(-T));
                    begin(i, at(T));
                } else if (p > -T && -T >= c) {
                    if (in && p >= T) end(at(T));
                    begin(i, at(-T));
                } else if (p > T && T >= c) {
                    end(at(T));
                } else if (p < -T && -T <= c) {
                    end(at(-T));
                }
            } else if (option == 2) {
                if (p < T && T <= c) begin(i, at(T));
                else if (p > T && T >= c) end(at(T));
            } else {
                if (p > T && T >= c) begin(i, at(T));
                else if (p < T && T <= c) end(at(T));
            }
        }
        // An episode still open at the record's end closes at its last time.
        if (in) beyond_time += x.t[n - 1] - start;
    }
    e.time_beyond = static_cast<float>(beyond_time);
    return e;
}

void ExceedanceInterval(int k, long long n, float prob, float& low, float& high) {
    low = high = 0.0F;
    if (k <= 0 || n <= 0) return;
    const float p = static_cast<float>(k) / static_cast<float>(n);
    float coef = 0.0F;
    core::getGaussPDFka(prob, coef);
    // For K 10 and N 100, p is 0.1 and the root is 3, so the interval is 10 -/+ 3 coef.
    const float half = coef * std::sqrt(static_cast<float>(n) * p * (1.0F - p));
    high = static_cast<float>(k) + half;
    low = std::max(static_cast<float>(k) - half, 0.0F);
}

std::vector<std::array<int, 2>> BlockBounds(int n, int d) {
    d = std::max(d, 1);
    if (n < 1) return {};
    if (n <= d) return {{1, n}};
    // Each of the n / d blocks holds at least D samples. For n 10 and d 3 the bounds are 1-3, 4-6
    // and 7-10.
    const int nb = n / d;
    std::vector<std::array<int, 2>> b(static_cast<std::size_t>(nb));
    // Integer bounds: the blocks meet and cover every sample whatever n is.
    for (int k = 0; k < nb; ++k) {
        // Using long long keeps k * n from overflowing int.
        const long long lo = static_cast<long long>(k) * n / nb;
        const long long hi = static_cast<long long>(k + 1) * n / nb;
        b[static_cast<std::size_t>(k)] = {static_cast<int>(lo) + 1, static_cast<int>(hi)};
    }
    return b;
}

std::vector<Block> MakeBlocks(std::span<const Series> s, int d) {
    std::vector<Block> blocks;
    std::size_t count = 0;
    // Reserving n / d + 1 per record covers at least as many blocks as BlockBounds returns.
    for (const Series& x : s) count += x.v.size() / static_cast<std::size_t>(std::max(d, 1)) + 1;
    blocks.reserve(count);
    for (std::size_t j = 0; j < s.size(); ++j) {
        const std::span<const float> v = s[j].v;
        for (const auto& [first, last] : BlockBounds(static_cast<int>(v.size()), d)) {
            // The extremes start at 1e20 and -1e20, so the first sample replaces both. Records
            // with no samples give no block.
            Block b{static_cast<int>(j) + 1, first, last, 1.0E+20F, -1.0E+20F};
            for (int i = first; i <= last; ++i) {
                const float x = v[static_cast<std::size_t>(i - 1)];
                b.min = std::min(b.min, x);
                b.max = std::max(b.max, x);
            }
            blocks.push_back(b);
        }
    }
    return blocks;
}

// The comparisons are strict, where FindExceedances is inclusive: under option 2 a block whose
// maximum equals the threshold does not exceed it.
bool BlockExceeds(const Block& b, float threshold, int option) {
    switch (option) {
        case 1: return b.max > threshold || b.min < -threshold;
        case 2: return b.max > threshold;
        default: return b.min < threshold;
    }
}

}  // namespace zeview::stats
