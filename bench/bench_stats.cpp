// Statistics of a record of 10^7 samples: the mean and variance with their confidence
// half-widths (CalcRecordStats, option 1) and the means of the 1/3 and 1/10 highest peak
// amplitudes (CalcRecordPeakStats, option 1; and with half-widths, option 0), timed beside
// bench_stats.py, which computes the same statistics with numpy on the same samples (the
// record is written to a scratch file and handed to it).
//
// Usage: bench_stats [n] [python3]   (n defaults to 10000000; python3 to /usr/bin/python3)
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "run_numpy.hpp"
#include "stats/series.hpp"

namespace {

using clk = std::chrono::steady_clock;
double seconds(clk::time_point a) { return std::chrono::duration<double>(clk::now() - a).count(); }

// A narrow-band Gaussian record: 60 cosines of random phase between 0.9 and 1.1 rad/s,
// sampled every 0.1 s, plus a little white noise.
std::vector<float> record(std::size_t n) {
    std::mt19937 gen(99);
    std::uniform_real_distribution<double> ph(0.0, 6.283185307179586);
    std::normal_distribution<double> noise(0.0, 0.05);
    std::vector<double> x(n, 0.0);
    for (int c = 0; c < 60; ++c) {
        const double w = 0.9 + 0.2 * (c + 0.5) / 60.0;
        const std::complex<double> step(std::cos(0.1 * w), std::sin(0.1 * w));
        std::complex<double> z(std::polar(1.0, ph(gen)));
        for (std::size_t i = 0; i < n; ++i) {
            x[i] += z.real();
            z *= step;
            if ((i & 1023U) == 1023U) z /= std::abs(z);  // keep the rotation on the unit circle
        }
    }
    std::vector<float> xf(n);
    for (std::size_t i = 0; i < n; ++i) xf[i] = static_cast<float>(x[i] + noise(gen));
    return xf;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zeview;
    const std::size_t n = argc > 1 ? std::stoul(argv[1]) : 10000000UL;
    const std::string python = argc > 2 ? argv[2] : "/usr/bin/python3";
    const std::vector<float> x = record(n);

    auto t0 = clk::now();
    stats::RecordStats r;
    int ierr = 0;
    stats::CalcRecordStats(1, x, 0.1F, 0.95F, 6, 0, r, ierr);
    const double t_stats = seconds(t0);
    t0 = clk::now();
    stats::RecordPeakStats p3, p10;
    stats::CalcRecordPeakStats(3, 1, x, static_cast<int>(n), 0.1F, 0.95F, 6, 0, p3, ierr);
    stats::CalcRecordPeakStats(10, 1, x, static_cast<int>(n), 0.1F, 0.95F, 6, 0, p10, ierr);
    const double t_peaks = seconds(t0);
    t0 = clk::now();
    stats::RecordPeakStats c3;
    stats::CalcRecordPeakStats(3, 0, x, static_cast<int>(n), 0.1F, 0.95F, 6, 0, c3, ierr);
    const double t_peaks_ci = seconds(t0);

    core::write(6, "(a,i10)", "samples", static_cast<int>(n));
    core::write(6, "(a)", "C++ (zeview statistics library):");
    core::write(6, "(a,4g16.8)", "  mean, half-width, variance, half-width", r.xm, r.xmci, r.xv, r.xvci);
    core::write(6, "(a,2g16.8)", "  1/3 and 1/10 peak averages            ", p3.xpkN, p10.xpkN);
    core::write(6, "(a,2g16.8)", "  1/3 peak average with its half-width  ", c3.xpkN, c3.xpkNci);
    core::write(6, "(a,f10.3,a)", "  mean, variance with half-widths ", t_stats, " s");
    core::write(6, "(a,f10.3,a)", "  1/3 and 1/10 peak averages      ", t_peaks, " s");
    core::write(6, "(a,f10.3,a)", "  1/3 peak average, half-width    ", t_peaks_ci, " s");

    // The same samples to numpy.
    return run_beside_numpy(python, std::string(ZEVIEW_BENCH_DIR) + "/bench_stats.py", [&](std::ofstream& out) {
        out.write(reinterpret_cast<const char*>(x.data()), static_cast<std::streamsize>(x.size() * sizeof(float)));
    });
}
