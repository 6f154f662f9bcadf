// The crane and cargo run, three rows, each with its four output files written:
//   pendulum        a cargo on one rigid cable swinging from a still ship, 10 sub-steps per
//                   ship step (the cost of the equations and the stepping);
//   pendulum 5 m/s  the same ship at 5 m/s: the run must reach its last step with the cable
//                   at its length (the global positions grow to some 10^5 m);
//   pendulum waves  a cargo on one 10 m rigid cable, swung 10 degrees, undamped, under a ship
//                   that surges, sways, heaves, rolls, pitches and yaws in a regular sea at the
//                   pendulum's period: it swings past the horizontal, its cable goes slack and
//                   catches it, and the run must reach its last step with the cable never longer
//                   than its length;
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

const char* kPendulumWaves = R"(! 2 t on a 10 m rigid cable, swung 10 degrees, 10 sub-steps per ship step
!01
3 1 0 10
!02
2000.0  0 0 0  0 0 0  0 0 0
!03
0 10.0
!04
0.0 0.0 0.0
!05
0 0.0 0.0 15.0
!06
2 0.0 10.0 0.0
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

// The largest |distance from the tip to the cargo - cable| over the motion file's records
// (the cargo position relative to the boom tip, columns 5 to 7), and the largest excess of
// that distance over the cable (a slack cable is shorter, never longer).
struct LengthErrors {
    double worst = 0.0, longest = 0.0;
};
LengthErrors length_errors(const fs::path& motion, double cable) {
    std::ifstream in(motion);
    std::string line;
    LengthErrors e;
    for (int i = 0; i < 3 && std::getline(in, line); ++i) {
    }
    while (std::getline(in, line)) {
        std::istringstream s(line);
        double v[10]{};
        for (double& x : v) s >> x;
        const double span = std::hypot(v[4], v[5], v[6]);
        e.worst = std::max(e.worst, std::fabs(span - cable));
        e.longest = std::max(e.longest, span - cable);
    }
    return e;
}

// A regular sea of one frequency w (per time unit): surge, sway and heave (ship lengths), roll,
// pitch and yaw (radians), a quarter period apart in turn. Stored as the records hold them:
// positions, linear velocity in earth axes, body rates p, q, r from the Euler-angle rates
// (R = Rz(yaw) Ry(pitch) Rx(roll)), accelerations in ship axes.
struct SixMotions {
    double lin[3], ang[3], w;
    void angles(double t, double e[3], double ed[3]) const {
        for (int i = 0; i < 3; ++i) {
            e[i] = ang[i] * std::sin(w * t + 0.5 * i);
            ed[i] = ang[i] * w * std::cos(w * t + 0.5 * i);
        }
    }
    void body_rates(double t, double b[3]) const {
        double e[3], ed[3];
        angles(t, e, ed);
        const double sf = std::sin(e[0]), cf = std::cos(e[0]), st = std::sin(e[1]), ct = std::cos(e[1]);
        b[0] = ed[0] - ed[2] * st;
        b[1] = ed[1] * cf + ed[2] * ct * sf;
        b[2] = -ed[1] * sf + ed[2] * ct * cf;
    }
    void fill(double t, float* p, float* v, float* a) const {
        double e[3], ed[3], b[3], up[3], down[3], ae[3];
        angles(t, e, ed);
        body_rates(t, b);
        const double h = 1e-4 / w;
        body_rates(t + h, up);
        body_rates(t - h, down);
        for (int i = 0; i < 3; ++i) {
            const double x = w * t + 1.5 + 0.5 * i;
            p[i] = static_cast<float>(lin[i] * std::sin(x));
            v[i] = static_cast<float>(lin[i] * w * std::cos(x));
            ae[i] = -lin[i] * w * w * std::sin(x);
            p[3 + i] = static_cast<float>(e[i]);
            v[3 + i] = static_cast<float>(b[i]);
            a[3 + i] = static_cast<float>((up[i] - down[i]) / (2.0 * h));
        }
        // R^T of the earth-axis linear acceleration: its rows are R's columns.
        const double sf = std::sin(e[0]), cf = std::cos(e[0]), st = std::sin(e[1]), ct = std::cos(e[1]);
        const double sp = std::sin(e[2]), cp = std::cos(e[2]);
        const double R[3][3] = {{cp * ct, cp * st * sf - sp * cf, cp * st * cf + sp * sf},
                                {sp * ct, sp * st * sf + cp * cf, sp * st * cf - cp * sf},
                                {-st, ct * sf, ct * cf}};
        for (int j = 0; j < 3; ++j)
            a[j] = static_cast<float>(R[0][j] * ae[0] + R[1][j] * ae[1] + R[2][j] * ae[2]);
    }
};

void run(const char* title, const std::string& model, int n, double dth, double speed, double heave, double cable,
         const SixMotions* sea = nullptr) {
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
        if (sea) sea->fill(tk, &p[6 * k], &v[6 * k], &a[6 * k]);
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
    if (cable > 0.0) {
        const LengthErrors e = length_errors(dir / "out.crane_out", cable);
        std::printf(", cable length error at most %.2e m, longest %+.2e m over the cable", e.worst, e.longest);
    }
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
    run("pendulum", kPendulum, np, dth, 0.0, 0.0, 20.0);
    run("pendulum 5 m/s", kPendulum, np, dth, u5, 0.0, 20.0);
    // 1 m of surge, sway and heave, 8 degrees of roll, 4 of pitch, 3 of yaw, at the 10 m
    // pendulum's own period (6.34 s: 1.99 time units of a 100 m ship).
    const double deg = std::acos(-1.0) / 180.0;
    const SixMotions sea{{0.01, 0.01, 0.01}, {8.0 * deg, 4.0 * deg, 3.0 * deg}, 1.0 / std::sqrt(0.1)};
    run("pendulum waves", kPendulumWaves, np, dth, 0.0, 0.0, 10.0, &sea);
    run("lattice", lattice_model(), nl, 0.01, 0.0, 0.01, 0.0);
    return 0;
}
