// Graph library: the time of one full redraw of a plot of 1, 4 and 16 curves of 10^6 points
// each (and of one curve of 10^5 and 10^7 points, to show the growth), drawn through GRAFKS
// in the real plot window. Each redraw ends by reading the frame back, so the time includes
// what the GL renderer did. Run it under a display, e.g. `xvfb-run -a build/bench/bench_curves`.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "graphics/backend.hpp"
#include "graphics/callouts.hpp"
#include "graphics/grafks.hpp"
#include "graphics/graphics.hpp"
#include "graphics/driver/grafks_page.hpp"
#include "window_run.hpp"

namespace gx = zeview::graphics;

namespace {

struct Curve {
    std::vector<float> x, y;
};

// A noisy history: a slow sine with random-walk wiggles, as a ship's roll looks.
Curve history(int n, int seed) {
    Curve c;
    c.x.resize(static_cast<std::size_t>(n));
    c.y.resize(static_cast<std::size_t>(n));
    std::mt19937 rng(static_cast<unsigned>(seed));
    std::normal_distribution<float> step(0.0F, 0.01F);
    float walk = 0.0F;
    for (int i = 0; i < n; ++i) {
        const float t = 1000.0F * static_cast<float>(i) / static_cast<float>(n - 1);
        walk = 0.999F * walk + step(rng);
        c.x[static_cast<std::size_t>(i)] = t;
        c.y[static_cast<std::size_t>(i)] = std::sin(0.05F * t + static_cast<float>(seed)) + walk;
    }
    return c;
}

double redraw(const std::vector<Curve>& curves) {
    const auto start = std::chrono::steady_clock::now();
    zeview::testing::open_grafks_page();
    gx::dgXAxisTitle("TIME", 4);
    gx::dgYAxisTitle("ROLL", 4);
    gx::dgGraf(0.0F, 100.0F, 1000.0F, -2.0F, 0.5F, 2.0F);
    int pen = 2;
    for (const Curve& c : curves) {
        gx::dgPenColor(pen++);
        gx::dgCurve(c.x, c.y, static_cast<int>(c.x.size()), 0);
    }
    int status = 0;
    gx::dgDeviceControl(0, 0, status, 3);
    int w = 0, h = 0;
    gx::glgksWindowSize(w, h);
    std::vector<unsigned char> pixels;
    gx::backend().read_pixels(w, h, true, pixels);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void run() {
    struct Case {
        int curves, points;
    };
    const Case cases[] = {{1, 100000}, {1, 1000000}, {4, 1000000}, {16, 1000000}, {1, 10000000}};
    std::printf("%8s %10s %12s %14s\n", "curves", "points", "redraw [s]", "per 10^6 [s]");
    for (const Case& c : cases) {
        std::vector<Curve> curves;
        for (int k = 0; k < c.curves; ++k) curves.push_back(history(c.points, k));
        double best = 1e30;
        for (int repeat = 0; repeat < 3; ++repeat) best = std::min(best, redraw(curves));
        const double total = static_cast<double>(c.curves) * c.points;
        std::printf("%8d %10d %12.4f %14.4f\n", c.curves, c.points, best, best / (total / 1e6));
        std::fflush(stdout);
    }
}

}  // namespace

int main() {
    if (!gx::glgksDisplayAvailable()) {
        std::printf("bench_curves: no display (run it under xvfb-run)\n");
        return 0;
    }
    gx::GraphicsCallouts c;
    c.render = [](bool) {
        gx::glgksShowWindow();
        run();
        end_window_run();
    };
    c.unavailable = [] { throw zeview::core::RunStop(3); };
    return run_window_loop("bench_curves", std::move(c));
}
