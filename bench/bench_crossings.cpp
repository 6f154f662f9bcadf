// Crossing statistics of a record of 10^7 samples: up-crossing counts of 13 levels with a
// dependence length (CountCrossings), exceedance episodes with their interpolated times and
// the time beyond (FindExceedances, options 1 and 2) and the blocks of the block scheme
// (MakeBlocks), timed beside bench_crossings.py, which counts the same with numpy on the
// same samples (written to a scratch file and handed to it).
//
// Usage: bench_crossings [n] [python3]   (n defaults to 10000000; python3 to /usr/bin/python3)
#include <chrono>
#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "run_numpy.hpp"
#include "stats/crossings.hpp"

namespace {

using clk = std::chrono::steady_clock;
double seconds(clk::time_point a) { return std::chrono::duration<double>(clk::now() - a).count(); }

// A narrow-band Gaussian record from a second-order autoregression (a resonance near
// 1 rad/s at a step of 0.1 s), scaled to unit variance.
std::vector<float> ar2_record(std::size_t n) {
    std::mt19937 gen(5);
    std::normal_distribution<double> e(0.0, 1.0);
    const double r = 0.99, w = 0.1;
    const double a1 = 2.0 * r * std::cos(w), a2 = -r * r;
    std::vector<double> x(n, 0.0);
    double sum2 = 0.0;
    for (std::size_t i = 2; i < n; ++i) {
        x[i] = a1 * x[i - 1] + a2 * x[i - 2] + e(gen);
        sum2 += x[i] * x[i];
    }
    const double s = std::sqrt(sum2 / static_cast<double>(n));
    std::vector<float> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<float>(x[i] / s);
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zeview;
    const std::size_t n = argc > 1 ? std::stoul(argv[1]) : 10000000UL;
    const std::string python = argc > 2 ? argv[2] : "/usr/bin/python3";
    const std::vector<float> v = ar2_record(n);
    std::vector<float> t(n);
    for (std::size_t i = 0; i < n; ++i) t[i] = static_cast<float>(0.1 * static_cast<double>(i));
    const std::vector<stats::Series> s{{t, v, 1}};
    constexpr int D = 30;

    auto t0 = clk::now();
    const stats::DataRange range = stats::SeriesRange(s);
    long long total = 0, indep = 0;
    for (const float level : stats::UpcrossingLevels(-3.0F, 3.0F, 0.5F)) {
        const stats::LevelCount c = stats::CountCrossings(s, level, range.mean, D);
        total += c.total;
        indep += c.independent;
    }
    const double t_up = seconds(t0);
    t0 = clk::now();
    const stats::Exceedances e1 = stats::FindExceedances(s, 1.5F, 1, D);
    const stats::Exceedances e2 = stats::FindExceedances(s, 1.5F, 2, D);
    const double t_exc = seconds(t0);
    t0 = clk::now();
    const std::vector<stats::Block> blocks = stats::MakeBlocks(s, D);
    int nex = 0;
    for (const stats::Block& b : blocks) nex += stats::BlockExceeds(b, 1.5F, 2) ? 1 : 0;
    const double t_blk = seconds(t0);

    core::write(6, "(a,i10)", "samples", static_cast<int>(n));
    core::write(6, "(a)", "C++ (zeview crossing statistics):");
    core::write(6, "(a,2i12)", "  crossings of 13 levels, independent   ", static_cast<int>(total), static_cast<int>(indep));
    core::write(6, "(a,2i10,g16.8)", "  option 1: episodes, independent, time", e1.total, e1.independent, e1.time_beyond);
    core::write(6, "(a,2i10,g16.8)", "  option 2: episodes, independent, time", e2.total, e2.independent, e2.time_beyond);
    core::write(6, "(a,2i10)", "  blocks, blocks beyond 1.5            ", static_cast<int>(blocks.size()), nex);
    core::write(6, "(a,f10.3,a)", "  up-crossings of 13 levels       ", t_up, " s");
    core::write(6, "(a,f10.3,a)", "  exceedances, options 1 and 2    ", t_exc, " s");
    core::write(6, "(a,f10.3,a)", "  blocks                          ", t_blk, " s");

    return run_beside_numpy(python, std::string(ZEVIEW_BENCH_DIR) + "/bench_crossings.py", [&](std::ofstream& out) {
        out.write(reinterpret_cast<const char*>(v.data()), static_cast<std::streamsize>(v.size() * sizeof(float)));
    });
}
