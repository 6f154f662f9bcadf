// The crane and cargo run, three rows, each with its four output files written:
//   pendulum        a cargo on one rigid cable swinging from a still ship, 10 sub-steps per
//                   ship step (the cost of the equations and the stepping);
//   pendulum 5 m/s  the same ship at 5 m/s: the run must reach its last step with the cable
//                   at its length (the global positions grow to some 10^5 m);
//   lattice         a cargo on four rigid cables from four lattice booms over a heaving ship
//                   (the geometry file's lines dominate: about 1.1 GB for 10^5 steps).
// Prints each run's time (wall clock and processor), status, the largest cable length error and the files' sizes.
//   build/bench/bench_crane [pendulum steps (10^6)] [lattice steps (10^5)]
// With BENCH_KEEP set, each run's files are copied into the folder it names, under the run's title.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/fio.hpp"
#include "crane/crane.hpp"

namespace fs = std::filesystem;
using namespace zeview;

namespace {

const char* kPendulum = R"(! 2 t on a 20 m rigid cable, swung 40 degrees, 10 sub-steps per ship step
!01
3 1 0 10
!02
2000.0  0 0 0  0 0 0  0 0 0
!03
0 20.0
!04
0.0 0.0 0.0
!05
0 0.0 0.0 25.0
!06
2 0.0 40.0 0.0
!07
0.0 0.0 -1.0 0.0 0.0 0.0
!08
0
!09
0
!10
)";

// The four-cable model of the crane tests.
std::string lattice_model() {
    std::ifstream in(std::string(ZEVIEW_BENCH_DIR) + "/../tests/data/crane/four_cables.crn");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The largest |distance from the tip to the cargo - 20 m| over the motion file's records
// (the cargo position relative to the boom tip, columns 5 to 7).
double worst_length_error(const fs::path& motion) {
    std::ifstream in(motion);
    std::string line;
    double worst = 0.0;
    for (int i = 0; i < 3 && std::getline(in, line); ++i) {
    }
    while (std::getline(in, line)) {
        std::istringstream s(line);
        double v[10]{};
        for (double& x : v) s >> x;
        worst = std::max(worst, std::fabs(std::hypot(v[4], v[5], v[6]) - 20.0));
    }
    return worst;
}

void run(const char* title, const std::string& model, int n, double dth, double speed, double heave, bool pendulum) {
    const fs::path dir = fs::temp_directory_path() / ("bench_crane_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream((dir / "model.crn").string()) << model;
    const double w = 1.5;
    const auto un = static_cast<std::size_t>(n);
    std::vector<float> t(un), p(6 * un), v(6 * un), a(6 * un);
    for (std::size_t k = 0; k < un; ++k) {
        const double tk = static_cast<double>(k) * dth;
        t[k] = static_cast<float>(tk);
        p[6 * k] = static_cast<float>(speed * tk);  // as a simulator stores it: exact, then rounded
        v[6 * k] = static_cast<float>(speed);
        p[6 * k + 2] = static_cast<float>(heave * std::sin(w * tk));
        v[6 * k + 2] = static_cast<float>(heave * w * std::cos(w * tk));
        a[6 * k + 2] = static_cast<float>(-heave * w * w * std::sin(w * tk));
    }
    const std::array<float, 3> rgrav{};
    crane::CraneShipMotion ship;
    ship.DTH = static_cast<float>(dth);
    ship.NSTEP = n;
    ship.RGRAV = rgrav;
    ship.TIME = t;
    ship.P = p;
    ship.V = v;
    ship.A = a;
    ship.USHIP = static_cast<float>(speed);
    const crane::CraneScales si{1025.0f, 9.81f, 100.0f, 57.29578f, 1025.0f, 9.81f, 100.0f, 57.29578f};
    int status = 0;
    std::string console;
    const auto t0 = std::chrono::steady_clock::now();
    const std::clock_t c0 = std::clock();
    {
        core::UnitCapture quiet(6);  // the echo and summary; shown when the run fails
        crane::RUNCRANE((dir / "model.crn").string(), (dir / "out").string(), ship, crane::CraneSeaway{}, si, status);
        console = quiet.text();
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
    if (status != 0) std::fputs(console.c_str(), stderr);
    std::printf("%-15s %8d steps: %7.2f s (cpu %7.2f s), status %d", title, n, s, cpu, status);
    if (pendulum) std::printf(", cable length error at most %.2e m", worst_length_error(dir / "out.crane_out"));
    std::printf("\n");
    for (const char* e : {".crane_out", ".crane_gt", ".crane_mot", ".crane_frc"}) {
        const fs::path f = dir / (std::string("out") + e);
        std::printf("  %-12s %12lld bytes\n", e, fs::exists(f) ? static_cast<long long>(fs::file_size(f)) : -1LL);
    }
    if (const char* keep = std::getenv("BENCH_KEEP")) {  // a folder for the files, to compare builds
        const fs::path to = fs::path(keep) / title;
        fs::create_directories(to);
        for (const auto& f : fs::directory_iterator(dir)) fs::copy_file(f.path(), to / f.path().filename(),
                                                                        fs::copy_options::overwrite_existing);
    }
    fs::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
    const int np = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int nl = argc > 2 ? std::atoi(argv[2]) : 100000;
    const double dth = 0.03;                    // about 0.1 s of a 100 m ship
    const double u5 = 5.0 / std::sqrt(981.0);  // 5 m/s
    run("pendulum", kPendulum, np, dth, 0.0, 0.0, true);
    run("pendulum 5 m/s", kPendulum, np, dth, u5, 0.0, true);
    run("lattice", lattice_model(), nl, 0.01, 0.0, 0.01, false);
    return 0;
}
