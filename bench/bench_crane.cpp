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
//   build/bench/bench_crane [pendulum steps (10^6)] [lattice steps (10^5)] [row ...]
// Rows named (rest, speed, waves, lattice) run alone, so that one row can be timed or profiled.
// With BENCH_KEEP set, each run's files are copied into the folder it names, under the run's title.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <span>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "core/vecmat.hpp"
#include "crane/crane.hpp"

namespace fs = std::filesystem;
using namespace zeview;

namespace {

// 2 t on one rigid cable of `cable` m from a fixed tip `tip` m above the centre of gravity,
// swung `swing` degrees, 10 sub-steps per ship step.
std::string pendulum_model(double cable, double tip, double swing) {
    std::ostringstream t;
    t << "! 2 t on a " << cable << " m rigid cable, swung " << swing << " degrees\n"
      << "!01\n3 1 0 10\n!02\n2000.0  0 0 0  0 0 0  0 0 0\n!03\n0 " << cable << "\n!04\n0.0 0.0 0.0\n"
      << "!05\n0 0.0 0.0 " << tip << "\n!06\n2 0.0 " << swing << " 0.0\n!07\n0.0 0.0 -1.0 0.0 0.0 0.0\n"
      << "!08\n0\n!09\n0\n!10\n";
    return t.str();
}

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
    using F3 = std::array<float, 3>;
    // The ship's angles as a position record, their rates, and R^T (earth into ship axes).
    void attitude(double t, std::array<float, 6>& x, F3& rate, std::array<float, 9>& RT) const {
        for (std::size_t i = 0; i < 3; ++i) {
            x[3 + i] = static_cast<float>(ang[i] * std::sin(w * t + 0.5 * static_cast<double>(i)));
            rate[i] = static_cast<float>(ang[i] * w * std::cos(w * t + 0.5 * static_cast<double>(i)));
        }
        std::array<float, 9> R{};
        core::ROTM6T(x, R, RT);
    }
    // p, q, r: the angular velocity of the angles' rates, turned into ship axes.
    F3 body_rates(double t) const {
        std::array<float, 6> x{};
        std::array<float, 9> RT{}, M{};
        F3 rate{}, we{}, b{};
        attitude(t, x, rate, RT);
        core::EULRTM(M, std::span<const float>(x).subspan(3));
        core::MATVEC(M, 3, 3, rate, we);
        core::MATVEC(RT, 3, 3, we, b);
        return b;
    }
    void fill(double t, float* p, float* v, float* a) const {
        std::array<float, 6> x{};
        std::array<float, 9> RT{};
        F3 rate{}, ae{}, as{};
        attitude(t, x, rate, RT);
        const double h = 1e-3 / w;
        const F3 b = body_rates(t), up = body_rates(t + h), down = body_rates(t - h);
        for (std::size_t i = 0; i < 3; ++i) {
            const double s = w * t + 1.5 + 0.5 * static_cast<double>(i);
            p[i] = static_cast<float>(lin[i] * std::sin(s));
            v[i] = static_cast<float>(lin[i] * w * std::cos(s));
            ae[i] = static_cast<float>(-lin[i] * w * w * std::sin(s));
            p[3 + i] = x[3 + i];
            v[3 + i] = b[i];
            a[3 + i] = static_cast<float>((up[i] - down[i]) / (2.0 * h));
        }
        core::MATVEC(RT, 3, 3, ae, as);
        for (std::size_t i = 0; i < 3; ++i) a[i] = as[i];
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
    const auto wanted = [&](const char* row) {
        if (argc <= 3) return true;
        for (int i = 3; i < argc; ++i)
            if (std::string(argv[i]) == row) return true;
        return false;
    };
    const double dth = 0.03;                    // about 0.1 s of a 100 m ship
    const double u5 = 5.0 / std::sqrt(981.0);  // 5 m/s
    if (wanted("rest")) run("pendulum", pendulum_model(20.0, 25.0, 40.0), np, dth, 0.0, 0.0, 20.0);
    if (wanted("speed")) run("pendulum 5 m/s", pendulum_model(20.0, 25.0, 40.0), np, dth, u5, 0.0, 20.0);
    // 1 m of surge, sway and heave, 8 degrees of roll, 4 of pitch, 3 of yaw, at the 10 m
    // pendulum's own period (6.34 s: 1.99 time units of a 100 m ship).
    const double deg = std::acos(-1.0) / 180.0;
    const SixMotions sea{{0.01, 0.01, 0.01}, {8.0 * deg, 4.0 * deg, 3.0 * deg}, 1.0 / std::sqrt(0.1)};
    if (wanted("waves")) run("pendulum waves", pendulum_model(10.0, 15.0, 10.0), np, dth, 0.0, 0.0, 10.0, &sea);
    if (wanted("lattice")) run("lattice", lattice_model(), nl, 0.01, 0.0, 0.01, 0.0);
    return 0;
}
