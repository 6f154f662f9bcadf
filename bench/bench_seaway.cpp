// bench_seaway: the elevation of a 200-component spectral sea (40 frequencies, 5 headings,
// Bretschneider, Hs 0.04, Tp 25, non-dimensional) at 10^6 points and one instant, through
// EvalIncidentWave (elevation only), beside the same sum in numpy (Debian's python3, in
// chunks of 20,000 points, double precision). Prints both times, the time per point and the
// largest difference of the elevations. Then the incident wave at the centre of gravity and
// the origin over 10^6 steps, all steps at once and step by step. Usage: bench_seaway [points]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "seaway/evaluation.hpp"
#include "seaway_data/seaway.hpp"

// Declared here so that run_python can hand this process's environment to the spawned interpreter.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
// Wall-clock seconds since t0 on the steady clock, which system clock changes do not move.
double seconds_since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// The numpy side of the comparison, with the arguments component table, point file, time, point
// count and the elevations to compare. Each row of the table gives frequency, phase, amplitude,
// cosine and sine of heading and wave number, and the elevation is the sum of a·cos(k(x cosβ + y
// sinβ) + p − ωt). Chunks of 20,000 points keep the point-by-component matrix bounded (20,000 ×
// 200 doubles is 32 MB). Only the sum is timed, not the loading. It prints that time, the largest
// absolute difference and the largest absolute elevation.
constexpr const char* NUMPY_SUM = R"(
import sys, time
import numpy as np
c = np.loadtxt(sys.argv[1], ndmin=2)
w, p, a, cb, sb, k = (c[:, i] for i in range(6))
t = float(sys.argv[3])
n = int(sys.argv[4])
xy = np.fromfile(sys.argv[2], dtype=np.float32).reshape(n, 2).astype(np.float64)
got = np.fromfile(sys.argv[5], dtype=np.float32).astype(np.float64)
kc, ks, ph = k * cb, k * sb, p - w * t
t0 = time.perf_counter()
eta = np.empty(n)
for s in range(0, n, 20000):
    x = xy[s:s + 20000, 0:1]; y = xy[s:s + 20000, 1:2]
    eta[s:s + 20000] = (a * np.cos(x * kc + y * ks + ph)).sum(axis=1)
dt = time.perf_counter() - t0
print("%.6f %.3e %.3e" % (dt, np.max(np.abs(eta - got)), np.max(np.abs(eta))))
)";

// Runs python3 with the arguments; its first output line.
std::string run_python(const std::vector<std::string>& args, const std::string& outfile) {
    // The interpreter is named by absolute path because posix_spawn, unlike posix_spawnp, does not
    // search PATH.
    std::vector<std::string> a{"/usr/bin/python3"};
    a.insert(a.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // Only stdout is redirected; stdin and stderr are shared with this process.
    posix_spawn_file_actions_addopen(&fa, 1, outfile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    // An empty line on spawn failure; sscanf in main then matches nothing and the three numbers
    // stay zero.
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) return "";
    int st = 0;
    // The file is read only after the child has exited, so its output is complete.
    waitpid(pid, &st, 0);
    posix_spawn_file_actions_destroy(&fa);
    std::ifstream in(outfile);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    namespace sw = zeview::seaway;
    // The point count is at least 1; an argument that is not a number reads as 0 and becomes 1.
    const int npts = argc > 1 ? std::max(std::atoi(argv[1]), 1) : 1000000;
    sw::SeawayDefinition& sd = sw::seaway_definition();
    // The sea definition must be filled before AllocSpectralWave builds the components from it; 40
    // frequencies by 5 headings gives the 200 components.
    sd.ISEA = 2;
    sd.SEAPRM = {0.04F, 25.0F, 0.0F, 0.0F, 0.0F, 0.0F};
    sd.NFREQ = 40;
    sd.NHEAD = 5;
    sd.SPREAD = 15.0F;
    sd.SEAHD = 30.0F;
    int status = 0;
    sw::AllocSpectralWave(0.0F, sw::SpectralOptions{}, sw::SecondBand{}, 0, 417, status);
    sw::ScaleSeawayForStep(0.1F, 1);
    // This is a copy of the held field after scaling for step 1, and its components are what
    // comp.txt hands to numpy.
    const sw::WaveField f = sw::held_wave_field();
    // Points on a 1000 x 1000 grid over 5 x 5 ship lengths.
    std::vector<float> pts(3 * static_cast<std::size_t>(npts)), xy(2 * static_cast<std::size_t>(npts));
    // side is ceil(sqrt(npts)), so 10^6 points fill a 1000 × 1000 grid at spacing 0.005 over [0,
    // 5). With 10 points, side is 4 and the third row is only half filled. pts keeps three values
    // a point with z left at zero, and xy keeps the same x and y for numpy.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(npts))));
    for (int i = 0; i < npts; ++i) {
        const auto k = static_cast<std::size_t>(i);
        xy[2 * k] = pts[3 * k] = 5.0F * static_cast<float>(i % side) / static_cast<float>(side);
        xy[2 * k + 1] = pts[3 * k + 1] = 5.0F * static_cast<float>(i / side) / static_cast<float>(side);
    }
    const float t = 123.4F;
    sw::WaveResults r;
    double best = 1e30;
    // Best of three runs; r is overwritten each time, and its elevations are the ones compared.
    for (int rep = 0; rep < 3; ++rep) {
        const auto t0 = Clock::now();
        sw::EvalIncidentWave(t, f, 0.0F, 0.0F, npts, pts, 0, 1, r);
        best = std::min(best, seconds_since(t0));
    }
    char tmpl[] = "/tmp/zeview_bench_XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    {
        std::ofstream c(dir + "/comp.txt");
        // Nine significant digits round-trip a float, so numpy sums exactly the components used
        // here.
        c.precision(9);
        for (int j = 0; j < f.NWAVE; ++j) {
            const auto q = static_cast<std::size_t>(j);
            c << f.FREQW[q] << ' ' << f.PHASEW[q] << ' ' << f.AMPW[q] << ' ' << f.COSHEADW[q] << ' ' << f.SINHEADW[q]
              << ' ' << f.WAVNUMW[q] << '\n';
        }
        std::ofstream p(dir + "/xy.bin", std::ios::binary);
        // The floats are written raw in native byte order, which np.fromfile reads back as native
        // float32.
        p.write(reinterpret_cast<const char*>(xy.data()), static_cast<std::streamsize>(xy.size() * sizeof(float)));
        std::ofstream e(dir + "/eta.bin", std::ios::binary);
        e.write(reinterpret_cast<const char*>(r.eta.data()), static_cast<std::streamsize>(r.eta.size() * sizeof(float)));
        std::ofstream s(dir + "/sum.py");
        s << NUMPY_SUM;
    }
    char tbuf[32];
    // The time is printed with nine digits so that python parses the same float.
    std::snprintf(tbuf, sizeof tbuf, "%.9g", static_cast<double>(t));
    const std::string line = run_python({dir + "/sum.py", dir + "/comp.txt", dir + "/xy.bin", tbuf,
                                         std::to_string(npts), dir + "/eta.bin"},
                                        dir + "/out.txt");
    double np_s = 0.0, diff = 0.0, amax = 0.0;
    std::sscanf(line.c_str(), "%lf %lf %lf", &np_s, &diff, &amax);
    std::filesystem::remove_all(dir);
    const double pts_d = static_cast<double>(npts);
    zeview::core::write(6, "(a,i5,a,i9,a)", " Spectral sea of", f.NWAVE, " components at", npts, " points");
    zeview::core::write(6, "(a,f9.4,a,f9.2,a)", " EvalIncidentWave", best, " s", 1.0e9 * best / pts_d, " ns/point");
    zeview::core::write(6, "(a,f9.4,a,f9.2,a)", " numpy           ", np_s, " s", 1.0e9 * np_s / pts_d, " ns/point");
    zeview::core::write(6, "(a,1pe10.3,a,1pe10.3)", " largest difference", diff, " of elevations up to", amax);

    // The incident wave at the CG and the origin over 10^6 steps (dt 0.05, the CG drifting
    // ahead and weaving, the sea ramped up over the first 1000 steps): all steps at once,
    // beside the evaluation step by step through EvalIncidentWave.
    const int nsteps = 1000000;
    // Step i is at time i·dt, with the CG drifting 0.2 per unit time in x and weaving
    // 0.3·sin(0.01t) in y. At step 1000, t is 50, x is 10 and y is about 0.144.
    const float dt = 0.05F;
    const auto ns = static_cast<std::size_t>(nsteps);
    std::vector<float> time(ns), cg(3 * ns), wcg(ns), wor(ns), wcg1(ns), wor1(ns);
    for (std::size_t i = 0; i < ns; ++i) {
        time[i] = dt * static_cast<float>(i);
        cg[3 * i] = 0.2F * time[i];
        cg[3 * i + 1] = 0.3F * std::sin(0.01F * time[i]);
    }
    sw::WaveComponentArrays& w = sw::wave_component_arrays();
    sw::AllocWaveScaling(2, status);
    sd.NWSC = 2;
    // There are two scaling points, factor 0 at step 1 and factor 1 at step 1000, for the ramp
    // described above.
    w.WSCSTP = {1, 1000};
    w.WSCFAC = {0.0F, 1.0F};
    double all_s = 1e30;
    for (int rep = 0; rep < 3; ++rep) {
        const auto t0 = Clock::now();
        // One call fills wcg and wor for every step; best of three runs.
        sw::IncidentWaveAtCGandOrigin(dt, 1, time, cg, wcg, wor);
        all_s = std::min(all_s, seconds_since(t0));
    }
    const auto t1 = Clock::now();
    std::array<float, 6> two{};
    for (std::size_t i = 0; i < ns; ++i) {
        // Each step rescales the held field before evaluating, so this path sees the same ramp as
        // the call above.
        sw::ScaleSeawayForStep(dt, 1 + static_cast<int>(i));
        // The first three values of two stay zero, so eta[0] is at the origin and eta[1] at the
        // CG.
        std::copy_n(cg.begin() + static_cast<std::ptrdiff_t>(3 * i), 3, two.begin() + 3);
        sw::EvalIncidentWave(time[i], sw::held_wave_field(), 0.0F, 0.0F, 2, two, 0, 1, r);
        wor1[i] = r.eta[0];
        wcg1[i] = r.eta[1];
    }
    const double step_s = seconds_since(t1);
    double d2 = 0.0, a2 = 0.0;
    for (std::size_t i = 0; i < ns; ++i) {
        // The differences are taken in double over both points; a2 gives the size of the
        // elevations they are compared against.
        d2 = std::max({d2, std::fabs(static_cast<double>(wcg[i]) - wcg1[i]),
                       std::fabs(static_cast<double>(wor[i]) - wor1[i])});
        a2 = std::max({a2, std::fabs(static_cast<double>(wcg1[i])), std::fabs(static_cast<double>(wor1[i]))});
    }
    zeview::core::write(6, "(a,i9,a)", " Incident wave at the CG and the origin,", nsteps, " steps");
    zeview::core::write(6, "(a,f9.4,a,f9.2,a)", " all steps at once", all_s, " s", 1.0e9 * all_s / nsteps, " ns/step");
    zeview::core::write(6, "(a,f9.4,a,f9.2,a)", " step by step     ", step_s, " s", 1.0e9 * step_s / nsteps,
                        " ns/step");
    zeview::core::write(6, "(a,1pe10.3,a,1pe10.3)", " largest difference", d2, " of elevations up to", a2);
    // The exit code is the status left by the allocation calls.
    return status;
}
