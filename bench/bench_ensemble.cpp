// Ensemble statistics of 100 records of 10^5 samples each: the pooled mean and variance
// with their half-widths (CalcEnsembleStats, option 1, the small scheme, which averages the
// records' autocovariances), the pooled 1/3 and 1/10 peak averages (CalcEnsemblePeakStats,
// option 1; and with half-widths, option 0) and the record-weighted autocovariance with its
// dependence length (CalcEnsembleAutoCov), timed beside bench_ensemble.py, which computes
// the same pooled statistics with numpy on the same samples (written to a scratch file).
//
// Usage: bench_ensemble [records] [samples] [python3]   (100, 100000, /usr/bin/python3)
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

// Realisation r of a narrow-band Gaussian sea: 30 cosines of random phase between 0.9 and
// 1.1 rad/s sampled every 0.1 s, plus a little white noise; records shorten by 0.2 % each.
void realisation(int r, std::size_t n, float* out) {
    std::mt19937 gen(1000U + static_cast<unsigned>(r));
    std::uniform_real_distribution<double> ph(0.0, 6.283185307179586);
    std::normal_distribution<double> noise(0.0, 0.05);
    std::vector<double> x(n, 0.0);
    for (int c = 0; c < 30; ++c) {
        const double w = 0.9 + 0.2 * (c + 0.5) / 30.0;
        const std::complex<double> step(std::cos(0.1 * w), std::sin(0.1 * w));
        std::complex<double> z(std::polar(1.0, ph(gen)));
        for (std::size_t i = 0; i < n; ++i) {
            x[i] += z.real();
            z *= step;
            if ((i & 1023U) == 1023U) z /= std::abs(z);
        }
    }
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<float>(x[i] + noise(gen));
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zeview;
    const int nr = argc > 1 ? std::stoi(argv[1]) : 100;
    const int mp = argc > 2 ? std::stoi(argv[2]) : 100000;
    const std::string python = argc > 3 ? argv[3] : "/usr/bin/python3";
    std::vector<int> np(static_cast<std::size_t>(nr));
    std::vector<float> x(static_cast<std::size_t>(nr) * static_cast<std::size_t>(mp), 0.0F);
    for (int r = 0; r < nr; ++r) {
        np[static_cast<std::size_t>(r)] = mp - (mp / 500) * (r % 10);
        realisation(r, static_cast<std::size_t>(np[static_cast<std::size_t>(r)]),
                    x.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(mp));
    }

    auto t0 = clk::now();
    stats::EnsembleStatsResult s;
    int ierr = 0;
    stats::CalcEnsembleStats(1, np, mp, x, 0.1F, 0.95F, 0, 6, 0, s, ierr);
    const double t_stats = seconds(t0);
    t0 = clk::now();
    stats::RecordPeakStats p3, p10;
    stats::CalcEnsemblePeakStats(3, 1, np, mp, x, 0.1F, 0.95F, 6, 0, p3, ierr);
    stats::CalcEnsemblePeakStats(10, 1, np, mp, x, 0.1F, 0.95F, 6, 0, p10, ierr);
    const double t_peaks = seconds(t0);
    t0 = clk::now();
    stats::RecordPeakStats c3;
    stats::CalcEnsemblePeakStats(3, 0, np, mp, x, 0.1F, 0.95F, 6, 0, c3, ierr);
    const double t_peaks_ci = seconds(t0);
    t0 = clk::now();
    stats::EnsembleAutoCovResult a;
    stats::CalcEnsembleAutoCov(np, mp, x, 0.1F, 0.05F, 6, 0, a, ierr);
    const double t_autocov = seconds(t0);

    core::write(6, "(a,i6,a,i8)", "records", nr, ", samples each at most", mp);
    core::write(6, "(a)", "C++ (zeview statistics library):");
    core::write(6, "(a,4g16.8)", "  mean, half-width, variance, half-width", s.xme, s.xmeci, s.xve, s.xveci);
    core::write(6, "(a,2g16.8)", "  1/3 and 1/10 peak averages            ", p3.xpkN, p10.xpkN);
    core::write(6, "(a,2g16.8)", "  1/3 peak average with its half-width  ", c3.xpkN, c3.xpkNci);
    core::write(6, "(a,g16.8,i8)", "  Rax(1)/Rax(0), dependence steps      ", a.Rax[1] / a.Rax[0], a.ndti);
    core::write(6, "(a,f10.3,a)", "  pooled mean, variance, half-widths ", t_stats, " s");
    core::write(6, "(a,f10.3,a)", "  1/3 and 1/10 peak averages         ", t_peaks, " s");
    core::write(6, "(a,f10.3,a)", "  1/3 peak average, half-width       ", t_peaks_ci, " s");
    core::write(6, "(a,f10.3,a)", "  autocovariance, all lags           ", t_autocov, " s");

    // The same samples to numpy: the counts, then the records, raw.
    return run_beside_numpy(python, std::string(ZEVIEW_BENCH_DIR) + "/bench_ensemble.py", [&](std::ofstream& out) {
        const int head[2] = {nr, mp};
        out.write(reinterpret_cast<const char*>(head), sizeof head);
        out.write(reinterpret_cast<const char*>(np.data()), static_cast<std::streamsize>(np.size() * sizeof(int)));
        out.write(reinterpret_cast<const char*>(x.data()), static_cast<std::streamsize>(x.size() * sizeof(float)));
    });
}
