// bench_neighbours: FindPanelNeighbours on n x n unit squares in z = -1 (one body
// component), with grid records (structured links) and without them (every side matched by
// geometry), at 10^4, 4 x 10^4 and 10^5 panels; beside bench_neighbours.py, a numpy sort
// of the same side midpoints. Prints the best processor time of each (the machine is shared:
// wall time counts the waits for a core).
// Usage: bench_neighbours [repeats] [python3]
#include <algorithm>
#include <array>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "panelgen/panelgen.hpp"
#include "run_numpy.hpp"

namespace {

double cpu_seconds_since(std::clock_t t0) { return static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC; }

zeview::panelgen::PanelArrays squares(int n, bool records) {
    zeview::panelgen::PanelArrays pa(n * n);
    int p = 0;
    for (int a = 0; a < n; ++a) {
        for (int b = 0; b < n; ++b) {
            ++p;
            const auto x = static_cast<float>(a), y = static_cast<float>(b);
            const std::array<float, 12> c{x, y, -1, x, y + 1, -1, x + 1, y + 1, -1, x + 1, y, -1};
            std::copy(c.begin(), c.end(), pa.corners(p));
            const std::array<int, 7> rec{1, 0, 1, a + 1, b + 1, 0, 1};
            if (records) std::copy(rec.begin(), rec.end(), pa.record(p));
            pa.properties(0, p);
        }
    }
    return pa;
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(std::atoi(argv[1]), 1) : 3;
    const std::string python = argc > 2 ? argv[2] : "/usr/bin/python3";
    for (const int n : {100, 200, 316}) {
        for (const bool records : {true, false}) {
            zeview::panelgen::PanelArrays pa = squares(n, records);
            double best = 1e30;
            for (int r = 0; r < repeats; ++r) {
                const std::clock_t t0 = std::clock();
                zeview::panelgen::FindPanelNeighbours(n * n, 0, 0, 0, pa, 0, 0, 1);
                best = std::min(best, cpu_seconds_since(t0));
            }
            int open = 0;
            for (const int v : pa.nabor) open += v == 0;
            std::printf("%6d panels %-13s %.4f s   open sides %d\n", n * n, records ? "by record:" : "by geometry:", best,
                        open);
        }
        std::fflush(stdout);
        const zeview::panelgen::PanelArrays pa = squares(n, false);
        run_beside_numpy(python, std::string(ZEVIEW_BENCH_DIR) + "/bench_neighbours.py", [&](std::ofstream& out) {
            for (int p = 1; p <= n * n; ++p) {
                const float* c = pa.corners(p);
                for (int k = 0; k < 4; ++k) {
                    const float* a = c + 3 * k;
                    const float* b = c + 3 * ((k + 1) % 4);
                    const std::array<float, 3> m{0.5F * (a[0] + b[0]), 0.5F * (a[1] + b[1]), 0.5F * (a[2] + b[2])};
                    out.write(reinterpret_cast<const char*>(m.data()), sizeof m);
                }
            }
        });
    }
    return 0;
}
