// The crane and cargo run: a cargo on four rigid cables from four booms over 10^5 steps
// of a heaving ship, with the four output files written (the geometry file with the
// lattice boom figures, about 1.1 GB). Prints the run's time and the files' sizes.
// (On the shared build machine: 10^5 steps in about 18 s, most of it the formatting of
// the geometry file's lines.)
//   build/bench/bench_crane [steps]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/fio.hpp"
#include "crane/crane.hpp"

namespace fs = std::filesystem;
using namespace zeview;

namespace {

const char* kModel = R"(! four booms, one cargo on four rigid cables
!01
6 4 1 2
!02
2000.0 4000.0 0 0 0 5000.0 0 0 0 3000.0
!03
0 20.0 20.0 20.0 20.0
!04
-5.0 -5.0 0.0  -5.0 5.0 0.0  5.0 -5.0 0.0  5.0 5.0 0.0
!05
0 -5.0 -5.0 25.0  -5.0 5.0 25.0  5.0 -5.0 25.0  5.0 5.0 25.0
!06
5 0.0 0.0 0.0  -5.0 -5.0 0.0  -5.0 5.0 0.0  5.0 -5.0 0.0  5.0 5.0 0.0  0.0 0.0 -1.0  0.0 0.0 0.0
!07
0.1 0.1 -1.0 0.1 0.1 0.1  0.1 0.1 -1.0 0.1 0.1 0.1  0.1 0.1 -1.0 0.1 0.1 0.1  0.1 0.1 -1.0 0.1 0.1 0.1
!08
0
!09
2
!10
)";

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    const fs::path dir = fs::temp_directory_path() / ("bench_crane_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream((dir / "model.crn").string()) << kModel;
    const float dth = 0.01f, w = 1.5f, heave = 0.01f;
    const auto un = static_cast<std::size_t>(n);
    std::vector<float> t(un), p(6 * un), v(6 * un), a(6 * un);
    for (std::size_t k = 0; k < un; ++k) {
        const float tk = static_cast<float>(k) * dth;
        t[k] = tk;
        p[6 * k + 2] = heave * std::sin(w * tk);
        v[6 * k + 2] = heave * w * std::cos(w * tk);
        a[6 * k + 2] = -heave * w * w * std::sin(w * tk);
    }
    const std::array<float, 3> rgrav{};
    crane::CraneShipMotion ship;
    ship.DTH = dth;
    ship.NSTEP = n;
    ship.RGRAV = rgrav;
    ship.TIME = t;
    ship.P = p;
    ship.V = v;
    ship.A = a;
    const crane::CraneScales si{1025.0f, 9.81f, 100.0f, 57.29578f, 1025.0f, 9.81f, 100.0f, 57.29578f};
    int status = 0;
    const auto t0 = std::chrono::steady_clock::now();
    {
        core::UnitCapture quiet(6);  // the echo and summary; shown when the run fails
        crane::RUNCRANE((dir / "model.crn").string(), (dir / "out").string(), ship, crane::CraneSeaway{}, si, status);
        if (status != 0) std::fputs(quiet.text().c_str(), stderr);
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("crane run, 4 cables, %d steps: %.2f s, status %d\n", n, s, status);
    for (const char* e : {".crane_out", ".crane_gt", ".crane_mot", ".crane_frc"}) {
        const fs::path f = dir / (std::string("out") + e);
        std::printf("  %-12s %12lld bytes\n", e, fs::exists(f) ? static_cast<long long>(fs::file_size(f)) : -1LL);
    }
    fs::remove_all(dir);
    return status == 0 ? 0 : 1;
}
