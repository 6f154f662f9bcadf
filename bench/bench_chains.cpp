// bench_chains: the chain ordering of cut segments on its end-point index and priority queue:
// closed polygons of 10^3 to 10^5 sides given in shuffled order and direction (the worst
// case of the greedy search, every end meeting another), joined by srtseg3d (3-D) and by
// OrderCutSegments (2-D, into a store with room for every point). Prints the best time of
// five runs of each. The plain search over all pairs of chains per join is cubic: at 10^4
// segments it takes hours.
// Usage: bench_chains
//
// Measured (RelWithDebInfo, one core of the shared 8-core machine, best of five):
//   srtseg3d           1000: 3-6 ms    10000: 60-90 ms    100000: 1.6 s
//   OrderCutSegments   1000: 3-14 ms   10000: 60-80 ms    100000: 1.6-2.1 s
// The growth beyond n log n at 10^5 comes from the tolerance (0.002 of the extent), which
// then holds a few hundred ends round each end; the cuts of a hull stay near 10^3.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "core/geomutil.hpp"
#include "hull/hull.hpp"

namespace {

using Clock = std::chrono::steady_clock;
double seconds_since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

std::vector<std::array<float, 6>> polygon(int n) {
    std::vector<std::array<float, 6>> s;
    for (int k = 0; k < n; ++k) {
        const double a0 = 2 * M_PI * k / n, a1 = 2 * M_PI * (k + 1) / n;
        s.push_back({static_cast<float>(std::cos(a0)), static_cast<float>(std::sin(a0)), 0,
                     static_cast<float>(std::cos(a1)), static_cast<float>(std::sin(a1)), 0});
    }
    std::mt19937 rng(7);
    std::shuffle(s.begin(), s.end(), rng);
    for (auto& g : s)
        if (rng() % 2) g = {g[3], g[4], g[5], g[0], g[1], g[2]};
    return s;
}

}  // namespace

int main() {
    for (int n : {1000, 10000, 100000}) {
        const auto segs = polygon(n);
        double best3 = 1e9, best2 = 1e9;
        for (int run = 0; run < 5; ++run) {
            auto t0 = Clock::now();
            const auto c = zeview::core::srtseg3d(segs, n + 1);
            best3 = std::min(best3, seconds_since(t0));
            if (c.size() != 1) std::printf("srtseg3d: %zu curves\n", c.size());
            std::vector<zeview::hull::CutRecord> S(static_cast<std::size_t>(n + 1));
            for (int k = 0; k < n; ++k) {
                const auto& g = segs[static_cast<std::size_t>(k)];
                S[static_cast<std::size_t>(k)] = {g[0], g[1], g[3], g[4]};
            }
            std::vector<zeview::hull::ChainRange> IW(static_cast<std::size_t>(n));
            int m = n;
            t0 = Clock::now();
            zeview::hull::OrderCutSegments(S, m, IW, n + 1);
            best2 = std::min(best2, seconds_since(t0));
            if (m != 1) std::printf("OrderCutSegments: %d chains\n", m);
        }
        std::printf("%7d segments: srtseg3d %9.3f ms   OrderCutSegments %9.3f ms\n", n, 1e3 * best3, 1e3 * best2);
    }
    return 0;
}
