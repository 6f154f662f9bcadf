// physics_cables_test.cpp: a cargo on two or four rigid cables against textbook mechanics,
// one table of configurations (2 t, 4500 kg m^2 about x and y of its centre of gravity,
// 8000 about z, 10 m cables, tips at z = 15 m on a ship at rest, 0.1 s steps of 20
// sub-steps): hanging still nothing moves and the tip force is the weight with the moment
// of the centre of gravity; small swings have the periods of the pendulum, the parallel
// linkage, the V and the bifilar yaw; without damping the energy keeps; damped, the cargo
// comes to rest where it hangs; a rolling, pitching, heaving ship keeps the rotations
// bounded. The references are worked out here from the geometry. Then the starts the
// cables or the held freedoms cannot reach, refused by the program with their messages.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "support/temp_dir.hpp"
#include "crane/crane.hpp"
#include "crane/crane_files.hpp"
#include "crane/crane_input.hpp"
#include "crane/test_util.hpp"
#include "outfile/fixture_gen.hpp"
#include "shell/process.hpp"
#include "support/text_has.hpp"

namespace zeview::crane {
namespace {

using namespace testing_support;

constexpr double kG = 9.81, kShipL = 100.0, kRho = 1025.0;
const double kSecond = std::sqrt(kShipL / kG);  // seconds per time unit of the run
constexpr double kMass = 2000.0, kLength = 10.0, kTipZ = 15.0;
constexpr double kDeg = kPi / 180.0;

using P3 = std::array<double, 3>;

// One configuration. Cable k runs from tip k (ship axes, m) to attachment point k (cargo
// axes from its reference point); the cargo starts level with cable 1 swung by `azimuth`
// and `elevation` (degrees), the other cables parallel to it, unless the tips are turned
// by `twist` (degrees, about the vertical through their centroid): the cargo then starts
// with the attachment points where the unturned tips would hang them.
struct CablesRow {
    const char* what;
    int dof;
    std::vector<P3> tips, attach;
    P3 cg;                        // centre of gravity from the reference point (m)
    double azimuth, elevation;    // swing of cable 1 at the start (degrees)
    double twist;                 // tips turned about the vertical (degrees)
    double swing_damping = 0.0;   // per cable, non-dimensional (0 none)
    double yaw_damping = 0.0;
    char motion = 'x';            // what swings: 'x', 'y' (the reference point) or 'r' (yaw)
    double period = 0.0;          // seconds, of the linearised system
};

// The tips and attachment points of the configurations.
const std::vector<P3> kTwoTips{{6, -2, kTipZ}, {6, 2, kTipZ}}, kTwoAttach{{0, -2, 0}, {0, 2, 0}};
const std::vector<P3> kFourTips{{8, -2, kTipZ}, {8, 2, kTipZ}, {4, -2, kTipZ}, {4, 2, kTipZ}};
const std::vector<P3> kFourAttach{{2, -2, 0}, {2, 2, 0}, {-2, -2, 0}, {-2, 2, 0}};
const std::vector<P3> kPoint{{0, 0, 0}, {0, 0, 0}};

// The pendulum of length l, the bifilar yaw of inertia i on cables b apart from its axis.
double pendulum(double l) { return 2.0 * kPi * std::sqrt(l / kG); }
double bifilar(double i, double b) { return 2.0 * kPi * std::sqrt(i * kLength / (kMass * kG * b * b)); }

const CablesRow kRows[] = {
    {"two cables, G on the attachment line, swung along x", 6, kTwoTips, kTwoAttach, {0, 0, 0}, 0, 5, 0, 0, 0, 'x',
     pendulum(kLength)},
    {"two cables, G 1 m below the line, swung along x, pitch held", 6, kTwoTips, kTwoAttach, {0, 0, -1}, 0, 5, 0, 0, 0,
     'x', pendulum(kLength)},
    {"two cables, G 1 m below the line, swung along y (parallel linkage)", 6, kTwoTips, kTwoAttach, {0, 0, -1}, 90, 5, 0,
     0, 0, 'y', pendulum(kLength)},
    {"two cables, G off centre below the line, swung along y", 6, kTwoTips, kTwoAttach, {0, 0.5, -1}, 90, 5, 0, 0, 0, 'y',
     pendulum(kLength)},
    {"two cables, G on the line, bifilar yaw", 6, kTwoTips, kTwoAttach, {0, 0, 0}, 0, 0, 5, 0, 0, 'r',
     bifilar(8000.0, 2.0)},
    {"two cables, G 1 m below the line, bifilar yaw", 6, kTwoTips, kTwoAttach, {0, 0, -1}, 0, 0, 5, 0, 0, 'r',
     bifilar(8000.0, 2.0)},
    {"four cables, swung along x", 6, kFourTips, kFourAttach, {0, 0, 0}, 0, 5, 0, 0, 0, 'x', pendulum(kLength)},
    {"four cables, G off centre 1 m below, swung along x", 6, kFourTips, kFourAttach, {0.5, 0.3, -1}, 0, 5, 0, 0, 0, 'x',
     pendulum(kLength)},
    // The V swings about the line of its tips, at its apex's distance from it.
    {"two cables to one point (3-DOF V), swung along x", 3, kTwoTips, kPoint, {0, 0, 0}, 0, 5, 0, 0, 0, 'x',
     pendulum(std::sqrt(kLength * kLength - 4.0))},
    {"two cables, damped in swing and yaw", 6, kTwoTips, kTwoAttach, {0, 0, -1}, 0, 5, 5, 2.0e-7, 3.0e-9, 'x', 0.0},
    {"four cables, damped in swing", 6, kFourTips, kFourAttach, {0.5, 0.3, -1}, 0, 5, 0, 1.0e-7, 0.0, 'x', 0.0},
};

P3 twisted(const P3& p, const P3& about, double deg) {
    const double c = std::cos(deg * kDeg), s = std::sin(deg * kDeg);
    const double x = p[0] - about[0], y = p[1] - about[1];
    return {about[0] + c * x - s * y, about[1] + s * x + c * y, p[2]};
}
P3 centroid_of(const std::vector<P3>& v) {
    P3 c{};
    for (const P3& p : v)
        for (std::size_t i = 0; i < 3; ++i) c[i] += p[i] / static_cast<double>(v.size());
    return c;
}

// Where the reference point hangs still: the attachment centroid one cable length below the
// tips' (the V's apex below the tips' line).
P3 rest_point(const CablesRow& r) {
    const P3 t = centroid_of(r.tips), a = centroid_of(r.attach);
    double spread2 = 0.0;  // the V: the apex's squared distance from the tips sideways
    for (const P3& p : r.tips) spread2 = std::max(spread2, (p[0] - t[0]) * (p[0] - t[0]) + (p[1] - t[1]) * (p[1] - t[1]));
    const double drop = r.attach == kPoint ? std::sqrt(kLength * kLength - spread2) : kLength;
    return {t[0] - a[0], t[1] - a[1], t[2] - drop - a[2]};
}

std::string numbers(const std::vector<double>& v) {
    std::ostringstream s;
    s.precision(9);
    for (double x : v) s << ' ' << x;
    return s.str();
}

// The crane input of a row; `still` hangs it at rest.
std::string cables_model(const CablesRow& r, bool still) {
    const std::size_t n = r.tips.size();
    const P3 mid = centroid_of(r.tips);
    std::vector<double> tips, attach, damping;
    for (std::size_t k = 0; k < n; ++k) {
        const P3 t = still ? r.tips[k] : twisted(r.tips[k], mid, r.twist);
        tips.insert(tips.end(), t.begin(), t.end());
        attach.insert(attach.end(), r.attach[k].begin(), r.attach[k].end());
        damping.insert(damping.end(), {r.swing_damping, r.swing_damping, -1.0, 0.0, 0.0, r.yaw_damping});
    }
    // Cable 1's swing: as given, or where the turned tip 1 meets the unturned attachment.
    double az = still ? 0.0 : r.azimuth, el = still ? 0.0 : r.elevation;
    if (!still && r.twist != 0.0) {
        const P3 t = twisted(r.tips[0], mid, r.twist);
        const double dx = r.tips[0][0] - t[0], dy = r.tips[0][1] - t[1];
        az = std::atan2(dy, dx) / kDeg;
        el = std::asin(std::hypot(dx, dy) / kLength) / kDeg;
    }
    // Three degrees of freedom: the cables meet at the reference point, placed at the V's apex
    // swung about the line of the tips.
    std::string start = "5 " + std::to_string(az) + ' ' + std::to_string(el) + " 0" + numbers(attach) + ' ' +
                        numbers({r.cg[0], r.cg[1], r.cg[2]}) + " 0 0 0";
    if (r.attach == kPoint) {
        const P3 rest = rest_point(r);
        const double arm = mid[2] - rest[2];
        start = "1" + numbers({mid[0] + arm * std::sin(el * kDeg), mid[1], mid[2] - arm * std::cos(el * kDeg)});
    }
    std::ostringstream s;
    s.precision(9);
    s << "!01\n" << r.dof << ' ' << n << " 1 20\n!02\n2000.0  4500 0 0  0 4500 0  0 0 8000\n!03\n0"
      << numbers(std::vector<double>(n, kLength)) << "\n!04\n" << numbers(std::vector<double>(3 * n, 0.0))
      << "\n!05\n0" << numbers(tips) << "\n!06\n" << start << "\n!07\n" << numbers(damping) << "\n!08\n0\n!09\n0\n!10\n";
    return s.str();
}

// A ship stepped through the crane model, at rest or rolling, pitching, yawing and heaving.
struct CablesShip {
    float dth = static_cast<float>(0.1 / kSecond);
    double roll = 0.0, pitch = 0.0, yaw = 0.0, heave = 0.0, w = 0.0;  // amplitudes (rad, m), rad/s
    std::vector<CraneForceRecord> rec = std::vector<CraneForceRecord>(MAXCBL);
    int k = 0, nrec = 0;
    void step() {
        ++k;
        const double t = (k - 1) * 0.1, s = std::sin(w * t), c = std::cos(w * t);
        const double wt = w * kSecond;  // rad per time unit
        std::array<float, 6> P{}, V{}, A{};
        const double amp[6] = {0, 0, heave / kShipL, roll, pitch, yaw};
        for (std::size_t i = 2; i < 6; ++i) {
            P[i] = static_cast<float>(amp[i] * s);
            V[i] = static_cast<float>(amp[i] * wt * c);
            A[i] = static_cast<float>(-amp[i] * wt * wt * s);
        }
        const std::array<float, 3> rgrav{};
        const std::array<int, 4> units{0, 0, 0, 0};
        int status = -1;
        nrec = 0;
        DYNA_CRN1(static_cast<float>(t / kSecond), P, V, A, 0.0f, dth, 0.0f, k, rgrav, false, nrec, rec, CraneStepSeaway{},
                  units, kSI, status);
        ASSERT_EQ(status, 0);
    }
};

void set_up_cables(const std::string& model) {
    int status = -1;
    const std::array<float, 6> P{}, V{};
    const std::array<float, 3> rgrav{};
    const std::string out = setcrane_text(model, static_cast<float>(0.1 / kSecond), rgrav, P, V, status);
    ASSERT_EQ(status, 0) << out << model;
}

// The cargo's state in metres, seconds and radians, from the model's stored state.
struct CargoNow {
    P3 x, v, ang, w;  // reference point, its velocity, Euler angles, angular velocity (earth)
};
CargoNow cargo_now() {
    const CRANE_DATA& d = crane_data();
    CargoNow c;
    for (std::size_t i = 0; i < 3; ++i) {
        c.x[i] = d.CRANE_XCARGO[i] * kShipL;
        c.v[i] = d.CRANE_VCARGO[i] * kShipL / kSecond;
        c.ang[i] = d.CRANE_ACARGO[i];
        c.w[i] = d.CRANE_WCARGO[i] / kSecond;
    }
    return c;
}

// Body to earth of roll, pitch, yaw (z y x), by rows.
std::array<P3, 3> rotation(const P3& a) {
    const double cf = std::cos(a[0]), sf = std::sin(a[0]), ct = std::cos(a[1]), st = std::sin(a[1]);
    const double cp = std::cos(a[2]), sp = std::sin(a[2]);
    return {P3{ct * cp, sf * st * cp - cf * sp, cf * st * cp + sf * sp}, P3{ct * sp, cf * cp + sf * st * sp, cf * st * sp - sf * cp},
            P3{-st, sf * ct, cf * ct}};
}
P3 times(const std::array<P3, 3>& R, const P3& v) {
    return {R[0][0] * v[0] + R[0][1] * v[1] + R[0][2] * v[2], R[1][0] * v[0] + R[1][1] * v[1] + R[1][2] * v[2],
            R[2][0] * v[0] + R[2][1] * v[1] + R[2][2] * v[2]};
}
P3 cross3(const P3& a, const P3& b) { return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}; }

// Kinetic and potential energy (J) of the rigid cargo (inertia about G in cargo axes).
void energy(const CablesRow& r, const CargoNow& c, double& kinetic, double& potential) {
    const auto R = rotation(c.ang);
    const P3 rho = times(R, r.cg), wr = cross3(c.w, rho);
    // Cargo-axes rates: R^T w.
    const P3 wb{R[0][0] * c.w[0] + R[1][0] * c.w[1] + R[2][0] * c.w[2], R[0][1] * c.w[0] + R[1][1] * c.w[1] + R[2][1] * c.w[2],
                R[0][2] * c.w[0] + R[1][2] * c.w[1] + R[2][2] * c.w[2]};
    double v2 = 0.0;
    for (std::size_t i = 0; i < 3; ++i) v2 += (c.v[i] + wr[i]) * (c.v[i] + wr[i]);
    const double spin = r.dof == 6 ? 4500.0 * (wb[0] * wb[0] + wb[1] * wb[1]) + 8000.0 * wb[2] * wb[2] : 0.0;
    kinetic = 0.5 * kMass * v2 + 0.5 * spin;
    potential = kMass * kG * (c.x[2] + rho[2]);
}

// The mean spacing of the upward crossings of `s` through its mean (seconds; 0.1 s apart).
double period_of(const std::vector<double>& s) {
    double mean = 0.0;
    for (double v : s) mean += v / static_cast<double>(s.size());
    std::vector<double> up;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < mean && s[i] >= mean) up.push_back(0.1 * (static_cast<double>(i - 1) + (mean - s[i - 1]) / (s[i] - s[i - 1])));
    return up.size() < 3 ? 0.0 : (up.back() - up.front()) / static_cast<double>(up.size() - 1);
}

// The least of the cables' pulls along themselves at the step (its sign is what counts):
// each record's force on its tip points from the tip toward its attachment point, never the
// other way. The ship is at rest, its centre of gravity at the origin.
double worst_pull(const CablesShip& ship) {
    const CRANE_DATA& d = crane_data();
    double least = 1e30;
    for (int c = 0; c < ship.nrec; ++c) {
        const auto k = static_cast<std::size_t>(c);
        double along = 0.0;
        for (std::size_t i = 0; i < 3; ++i) along += ship.rec[k].force[i] * (d.CRANE_XATPT[k][i] - d.CRANE_XTIP[k][i]);
        least = std::min(least, along);
    }
    return least;
}

class CablesPhysics : public ::testing::Test {
protected:
    zeview::testing::TempDir dir_;
};

TEST_F(CablesPhysics, HangingStillNothingMovesAndTheTipsCarryTheWeightWithTheMomentOfG) {
    for (const CablesRow& r : kRows) {
        SCOPED_TRACE(r.what);
        set_up_cables(cables_model(r, true));
        if (HasFatalFailure()) return;
        const P3 rest = rest_point(r);
        CablesShip ship;
        for (int i = 0; i < 100; ++i) ship.step();  // 10 s
        const CargoNow c = cargo_now();
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(c.x[i], rest[i], 1e-4) << i;
            EXPECT_NEAR(c.ang[i], 0.0, 1e-5) << i;
        }
        // The force on the ship (N) and its moment (N m) about the centre of gravity of the ship
        // (at the origin): the weight hanging from where the cargo's G is.
        const double weight = kMass * kG, fscale = kRho * kG * kShipL * kShipL * kShipL;
        std::array<double, 6> sum{};
        for (int i = 0; i < ship.nrec; ++i)
            for (std::size_t j = 0; j < 6; ++j) sum[j] += ship.rec[static_cast<std::size_t>(i)].force[j] * fscale;
        for (std::size_t j = 3; j < 6; ++j) sum[j] *= kShipL;
        const P3 g{rest[0] + (r.dof == 6 ? r.cg[0] : 0.0), rest[1] + (r.dof == 6 ? r.cg[1] : 0.0), 0.0};
        const double want[6] = {0, 0, -weight, -g[1] * weight, g[0] * weight, 0};
        EXPECT_EQ(ship.nrec, static_cast<int>(r.tips.size()));
        for (std::size_t j = 0; j < 6; ++j) EXPECT_NEAR(sum[j], want[j], 1e-4 * weight * 10.0) << j;
    }
}

TEST_F(CablesPhysics, SmallSwingsHaveTheLinearisedPeriodsAndKeepTheirEnergy) {
    for (const CablesRow& r : kRows) {
        if (r.period == 0.0) continue;
        SCOPED_TRACE(r.what);
        set_up_cables(cables_model(r, false));
        if (HasFatalFailure()) return;
        CablesShip ship;
        std::vector<double> swing;
        double e0 = 0.0, kmax = 0.0, worst = 0.0;
        for (int i = 0; i < 600; ++i) {  // 60 s
            ship.step();
            if (HasFatalFailure()) return;
            EXPECT_GE(worst_pull(ship), 0.0) << "a cable pushes at " << 0.1 * i << " s";
            const CargoNow c = cargo_now();
            swing.push_back(r.motion == 'x' ? c.x[0] : r.motion == 'y' ? c.x[1] : c.ang[2]);
            double kin = 0.0, pot = 0.0;
            energy(r, c, kin, pot);
            if (i == 0) e0 = kin + pot;
            kmax = std::max(kmax, kin);
            worst = std::max(worst, std::fabs(kin + pot - e0));
        }
        EXPECT_NEAR(period_of(swing) / r.period, 1.0, 0.01) << period_of(swing) << " s against " << r.period;
        // The energy of the swing (its largest kinetic energy) kept to a few percent.
        EXPECT_GT(kmax, 0.0);
        EXPECT_LT(worst, 0.03 * kmax) << worst << " J of " << kmax;
    }
}

TEST_F(CablesPhysics, DampedCargoComesToRestWhereItHangs) {
    for (const CablesRow& r : kRows) {
        if (r.swing_damping == 0.0) continue;
        SCOPED_TRACE(r.what);
        set_up_cables(cables_model(r, false));
        if (HasFatalFailure()) return;
        CablesShip ship;
        for (int i = 0; i < 600; ++i) ship.step();
        const CargoNow c = cargo_now();
        const P3 rest = rest_point(r);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(c.x[i], rest[i], 0.01) << i;  // m, of a start 0.87 m out
            EXPECT_NEAR(c.v[i], 0.0, 0.005) << i;
        }
        // Turned tips: the cargo turns to hang square under them.
        EXPECT_NEAR(c.ang[2], r.twist * kDeg, 0.1 * kDeg);
    }
}

TEST_F(CablesPhysics, RollingPitchingHeavingShipKeepsTheCargoRotationsBounded) {
    // 5 degrees of roll, 3 of pitch, 2 of yaw and 1 m of heave at 8 s.
    for (const CablesRow& r : kRows) {
        if (r.dof != 6 || r.period == 0.0) continue;
        SCOPED_TRACE(r.what);
        set_up_cables(cables_model(r, true));
        if (HasFatalFailure()) return;
        CablesShip ship;
        ship.roll = 5 * kDeg;
        ship.pitch = 3 * kDeg;
        ship.yaw = 2 * kDeg;
        ship.heave = 1.0;
        ship.w = 2.0 * kPi / 8.0;
        double largest = 0.0;
        for (int i = 0; i < 600; ++i) {
            try {
                ship.step();
            } catch (const core::RunStop&) {
                FAIL() << "stopped at " << 0.1 * i << " s";
            }
            if (HasFatalFailure()) return;
            const CargoNow c = cargo_now();
            for (double a : c.ang) largest = std::max(largest, std::fabs(a));
        }
        EXPECT_LT(largest, 20 * kDeg);
    }
}

// Four rigid 5 m cables from tips at different heights to four attachment points of a 6-DOF
// cargo, started where it hangs at rest with its attachment points 0.025 m to the side of
// the tips' mean: the held sway keeps that offset, nothing moves, and the tips carry the
// tensions of statics, worked out here from the geometry.
const char* const kRig =
    "!01\n6 4 0 4\n!02\n2000.0  1000 0 0  0 1000 0  0 0 1000\n!03\n0 5.0 5.0 5.0 5.0\n!04\n"
    "4.21457 2.856953 3.0  2.821489 -1.178511 3.0  8.941742 0.019419 3.0  5.367365 -1.921727 3.0\n!05\n"
    "0 4.21457 2.856953 14.713907  2.821489 -1.178511 15.714045  8.941742 0.019419 14.922323  5.367365 -1.921727 "
    "16.051769\n!06\n5 -33.690063 42.031110 0.0  1.0 1.0 0.0  -2.0 0.0 0.0  0.0 1.0 0.0  0.27635 -2.125525 "
    "0.139314  0 0 0  0 0 0\n!07\n0 0 0 0 0 0  0 0 0 0 0 0  0 0 0 0 0 0  0 0 0 0 0 0\n!08\n0\n!09\n0\n!10\n";

// The tensions (per unit weight) of cables from tips t to points a of a body at rest under
// its weight at G: the force and moment balance, six equations in four tensions, by least
// squares; `miss` is the largest residual.
std::vector<double> statics(const std::vector<P3>& t, const std::vector<P3>& a, const P3& G, double& miss) {
    const std::size_t n = t.size();
    std::vector<std::array<double, 6>> col(n);
    for (std::size_t k = 0; k < n; ++k) {
        P3 u{t[k][0] - a[k][0], t[k][1] - a[k][1], t[k][2] - a[k][2]};
        const double len = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
        for (double& v : u) v /= len;
        const P3 m = cross3(P3{a[k][0] - G[0], a[k][1] - G[1], a[k][2] - G[2]}, u);
        col[k] = {u[0], u[1], u[2], m[0], m[1], m[2]};
    }
    const std::array<double, 6> b{0, 0, 1, 0, 0, 0};
    std::vector<std::vector<double>> N(n, std::vector<double>(n + 1, 0.0));  // the normal equations
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j)
            for (std::size_t r = 0; r < 6; ++r) N[i][j] += col[i][r] * col[j][r];
        for (std::size_t r = 0; r < 6; ++r) N[i][n] += col[i][r] * b[r];
    }
    for (std::size_t c = 0; c < n; ++c)
        for (std::size_t r = c + 1; r < n; ++r) {
            const double f = N[r][c] / N[c][c];
            for (std::size_t j = c; j <= n; ++j) N[r][j] -= f * N[c][j];
        }
    std::vector<double> T(n);
    for (std::size_t c = n; c-- > 0;) {
        double v = N[c][n];
        for (std::size_t j = c + 1; j < n; ++j) v -= N[c][j] * T[j];
        T[c] = v / N[c][c];
    }
    miss = 0.0;
    for (std::size_t r = 0; r < 6; ++r) {
        double v = -b[r];
        for (std::size_t k = 0; k < n; ++k) v += col[k][r] * T[k];
        miss = std::max(miss, std::fabs(v));
    }
    return T;
}

TEST_F(CablesPhysics, FourCablesStartedToTheSideOfTheirTipsHangAtRestWithTheTensionsOfStatics) {
    set_up_cables(replaced(kRig, "6 4 0 4", "6 4 1 4"));  // the force records, per cable
    if (HasFatalFailure()) return;
    const CargoNow start = cargo_now();
    // The rig as the file gives it: cable 1's attachment point 5 m down its swing from tip 1,
    // the others from there.
    const std::vector<P3> tips{{4.21457, 2.856953, 14.713907}, {2.821489, -1.178511, 15.714045},
                               {8.941742, 0.019419, 14.922323}, {5.367365, -1.921727, 16.051769}};
    const std::vector<P3> attach{{1, 1, 0}, {-2, 0, 0}, {0, 1, 0}, {0.27635, -2.125525, 0.139314}};
    const double az = -33.690063 * kDeg, el = 42.031110 * kDeg;
    const P3 G{tips[0][0] + 5.0 * std::cos(az) * std::sin(el) - attach[0][0],
               tips[0][1] + 5.0 * std::sin(az) * std::sin(el) - attach[0][1], tips[0][2] - 5.0 * std::cos(el)};
    std::vector<P3> at;
    for (const P3& p : attach) at.push_back({G[0] + p[0], G[1] + p[1], G[2] + p[2]});
    double miss = 0.0;
    const std::vector<double> T = statics(tips, at, G, miss);
    ASSERT_LT(miss, 1e-6);  // at rest: the cables alone balance the weight
    const double issue[4] = {0.31, 0.16, 0.44, 0.27};
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(T[k], issue[k], 0.005) << k;
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(start.x[i], G[i], 1e-4) << i;
    CablesShip ship;
    for (int i = 0; i < 600; ++i) {  // 60 s
        ship.step();
        if (HasFatalFailure()) return;
    }
    const CargoNow c = cargo_now();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(c.x[i], G[i], 1e-4) << i;
        EXPECT_NEAR(c.v[i], 0.0, 1e-4) << i;
        EXPECT_NEAR(c.ang[i], 0.0, 1e-5) << i;
    }
    const double fscale = kRho * kG * kShipL * kShipL * kShipL, weight = kMass * kG;
    ASSERT_EQ(ship.nrec, 4);
    for (std::size_t k = 0; k < 4; ++k) {
        const auto& f = ship.rec[k].force;
        EXPECT_NEAR(std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]) * fscale / weight, T[k], 2e-3) << k;
    }
}

TEST_F(CablesPhysics, FourCablesSwungSidewaysKeepTheirStartsSway) {
    CablesRow sideways = kRows[6];
    sideways.azimuth = 90;
    set_up_cables(cables_model(sideways, false));
    if (HasFatalFailure()) return;
    const double y0 = cargo_now().x[1];
    EXPECT_NEAR(y0, kLength * std::sin(5 * kDeg), 1e-4);
    CablesShip ship;
    double energy0 = 0.0, worst = 0.0;
    for (int i = 0; i < 300; ++i) {  // 30 s
        ship.step();
        if (HasFatalFailure()) return;
        const CargoNow c = cargo_now();
        EXPECT_NEAR(c.x[1], y0, 1e-4) << i;
        double kin = 0.0, pot = 0.0;
        energy(sideways, c, kin, pot);
        if (i == 0) energy0 = kin + pot;
        worst = std::max(worst, std::fabs(kin + pot - energy0));
    }
    EXPECT_LT(worst, 1.0);  // J: the hold does no work
}

// --- starts out of reach, refused by the program ---------------------------------------------

class CablesProgram : public ::testing::Test {
protected:
    void SetUp() override { ship_at_rest(dir_.file("ship.out"), 20); }
    zeview::testing::RunResult crane(const std::string& model) const {
        zeview::testing::spit(dir_.file("c.crn"), model);
        return zeview::testing::run_program(ZEVIEW_BIN, {"ship.out", "-command", "CRANE c.crn c"}, "",
                                            dir_.path.string(), {{}, {"DISPLAY"}});
    }
    zeview::testing::TempDir dir_;
};

// One 2 t cargo (1000 kg m^2 about each axis) on one 10 m cable from a fixed tip at (6, 0,
// 15) m, 20 sub-steps: the cable of group !03 and the start of group !06 filled in.
std::string one_cable(int dof, const std::string& cable, const std::string& start) {
    const std::string damping = cable[0] == '0' ? "0 0 -1 0 0 0" : "0 0 0 0 0 0";
    return "!01\n" + std::to_string(dof) + " 1 1 20\n!02\n2000.0  1000 0 0  0 1000 0  0 0 1000\n!03\n" + cable +
           "\n!04\n-4 0 3\n!05\n0 6 0 15\n!06\n" + start + "\n!07\n" + damping + "\n!08\n0\n!09\n0\n!10\n";
}

TEST_F(CablesProgram, StartsTheCablesOrTheirHeldFreedomsCannotReachAreRefused) {
    const CablesRow& two = kRows[1];
    const CablesRow& four = kRows[6];
    CablesRow vee = two, pitched = two, fourvee = four;
    vee.dof = 3;            // three degrees of freedom: no attachment points
    vee.azimuth = 90;
    fourvee.dof = 3;
    struct Refusal {
        const char* what;
        std::string model;
        const char* lines;
    };
    std::string tilted = cables_model(pitched, true);
    tilted = replaced(tilted, " 0 0 0\n!07", " 0 5 0\n!07");  // ACARGO: pitched 5 degrees
    const Refusal refusals[] = {
        {"two cables in 3-DOF swung sideways", cables_model(vee, false),
         " ERR??? - Crane start: cable 2 spans    10.442 from its boom tip to its attachment point,\n"
         "          but its length is    10.000: place the cargo where every cable has its length\n"
         " Input error for crane & cargo model - Option Aborted\n"},
        {"four cables in 3-DOF hanging", cables_model(fourvee, true),
         " ERR??? - Crane start: cable 2 spans    10.770 from its boom tip to its attachment point,\n"},
        {"two cables pitched against the ship", tilted,
         " ERR??? - Crane start: with 2 cables the cargo's pitch follows the ship's, but it starts\n"
         "              5.000 degrees from it: start it at the ship's pitch\n"},
        // One rigid cable is refused as several are: 15 m from its tip, and 3 m short.
        {"one rigid cable 15 m from its tip", one_cable(3, "0 10.0", "1 6 0 0"),
         " ERR??? - Crane start: cable 1 spans    15.000 from its boom tip to its attachment point,\n"
         "          but its length is    10.000: place the cargo where every cable has its length\n"
         " Input error for crane & cargo model - Option Aborted\n"},
        {"one rigid cable 3 m short, 6-DOF", one_cable(6, "0 10.0", "4 0 0 -3  0.5 0 -1  0 0 0"),
         " ERR??? - Crane start: cable 1 spans     7.000 from its boom tip to its attachment point,\n"
         "          but its length is    10.000: place the cargo where every cable has its length\n"
         " Input error for crane & cargo model - Option Aborted\n"},
        // Placed at a point, a cargo on a rigid cable hangs down from its tip.
        {"a rigid cable's cargo placed above its tip", one_cable(3, "0 10.0", "1 6 0 25"),
         " ERR??? - Crane start: the attachment point of cable 1 lies    10.000 above its boom tip: a cable hangs "
         "down from its tip\n Input error for crane & cargo model - Option Aborted\n"},
        // A cargo that turns is a rigid body: its inertia is refused at input otherwise.
        {"an inertia of zeros", replaced(one_cable(6, "0 10.0", "0"), "1000 0 0  0 1000 0  0 0 1000", "0 0 0 0 0 0 0 0 0"),
         " Crane model input error - CRANE_ICARGO is no rigid body's inertia: a principal moment is not above 0\n"
         " CRANE_ICARGO principal moments:  0.00000E+00  0.00000E+00  0.00000E+00\n"},
    };
    for (const Refusal& f : refusals) {
        SCOPED_TRACE(f.what);
        const zeview::testing::RunResult r = crane(f.model);
        EXPECT_EQ(r.code, 1) << r.out << r.err;
        EXPECT_TRUE(zeview::testing::has(r.out, f.lines)) << r.out;
        EXPECT_FALSE(std::filesystem::exists(dir_.file("c.crane_out")));
    }
    // The same cargo hanging still runs to the end; so do one cable's starts on its length
    // (placed, hanging, swung), an elastic cable's wherever it stretches it, and four cables
    // swung sideways, whose sway keeps its start's offset, as does the rig above.
    CablesRow sideways = four;
    sideways.azimuth = 90;
    const std::string runs[] = {cables_model(four, true), one_cable(3, "0 10.0", "1 6 0 5"),
                                one_cable(3, "0 10.0", "0"), one_cable(6, "0 10.0", "4 30 20 0  0.5 0 -1  0 0 0"),
                                one_cable(3, "2 10.0 0.5", "1 6 0 0"),
                                cables_model(sideways, false), kRig};
    for (const std::string& model : runs) {
        SCOPED_TRACE(model);
        const zeview::testing::RunResult ok = crane(model);
        EXPECT_EQ(ok.code, 0) << ok.out << ok.err;
    }
}

// An elastic cable's cargo starts where it is given, above its tip too. 10.5 m above it,
// the 10 m cable of 0.5 m static stretch pulls it down by g (z - 10) / 0.5 besides its
// weight: z = 9.5 + cos(omega t) with omega^2 = g / 0.5, while z stays above 10 m. 9 m
// above, the cable is slack and it falls at g.
TEST_F(CablesProgram, AnElasticCablesCargoAboveItsTipStartsWhereItIsGiven) {
    for (const double above : {10.5, 9.0}) {
        SCOPED_TRACE(above);
        const zeview::testing::RunResult r = crane(one_cable(3, "2 10.0 0.5", "1 6 0 " + std::to_string(15.0 + above)));
        EXPECT_EQ(r.code, 0) << r.out << r.err;
        const auto rows = records(dir_.file("c.crane_out"), 3);
        ASSERT_GT(rows.size(), 2U);
        EXPECT_NEAR(rows[0][6], above, 1e-3);
        const double t = rows[1][0] - rows[0][0];
        const double want = above > 10.0 ? 9.5 + (above - 9.5) * std::cos(std::sqrt(kG / 0.5) * t)
                                         : above - 0.5 * kG * t * t;
        EXPECT_NEAR(rows[1][6], want, 1e-3);
    }
}

// Option 3 on examples/regular_wave.out, whose first record is pitched: the V of two rigid
// 20 m cables from tips 4 m apart along the ship, level in its axes at z = 25 m, and the
// rectangle of four, start where their cables reach and run.
TEST_F(CablesProgram, OptionThreeStartsWhereItsCablesReachOnATrimmedShip) {
    const std::string ship = std::string(ZEVIEW_TEST_DATA) + "/../../examples/regular_wave.out";
    const std::string rigid = "0 0 -1 0 0 0";
    const std::string vee = "!01\n3 2 0 20\n!02\n2000.0  0 0 0  0 0 0  0 0 0\n!03\n0 20.0 20.0\n!04\n-2 0 0  2 0 0\n"
                            "!05\n0 -2 0 25  2 0 25\n!06\n3 0 0 0\n!07\n" + rigid + "  " + rigid +
                            "\n!08\n0\n!09\n0\n!10\n";
    const std::string four = "!01\n3 4 0 20\n!02\n2000.0  0 0 0  0 0 0  0 0 0\n!03\n0 20.0 20.0 20.0 20.0\n!04\n"
                             "0 0 0  0 0 0  0 0 0  0 0 0\n!05\n0 2 -2 25  2 2 25  -2 -2 25  -2 2 25\n!06\n3 0 0 0\n"
                             "!07\n" + rigid + "  " + rigid + "  " + rigid + "  " + rigid + "\n!08\n0\n!09\n0\n!10\n";
    for (const std::string& model : {vee, four}) {
        SCOPED_TRACE(model);
        zeview::testing::spit(dir_.file("c.crn"), model);
        const zeview::testing::RunResult r = zeview::testing::run_program(
            ZEVIEW_BIN, {ship, "-command", "CRANE c.crn c"}, "", dir_.path.string(), {{}, {"DISPLAY"}});
        EXPECT_EQ(r.code, 0) << r.out << r.err;
        // Cable 1 at its length from its tip in the first record and the last.
        const auto rows = records(dir_.file("c.crane_out"), 3);
        ASSERT_GT(rows.size(), 100U);
        for (const auto& row : {rows.front(), rows.back()})
            EXPECT_NEAR(std::hypot(row[4], row[5], row[6]), 20.0, 0.01);
    }
}

// Four cables parallel from the corners of a rectangle 4 m long, the centre of gravity c m
// ahead of its middle: at rest the two aft cables would have to push down, (2 - c) / 4 of
// the weight between them (moments about the fore cables' line): -0.125 each at 3 m,
// -3e-4 at 2.0024 m. A cable pulls and never pushes: the aft cables go slack, inside their
// spans, and the fore cables carry the whole weight, the held pitch its moment. The run
// goes to the end, the force on the ship the weight at the fore tips, 8 m ahead of the
// centre of gravity, its moment 8 W (shared alike it would be 6 W).
TEST_F(CablesProgram, CablesThatWouldHaveToPushGoSlackAndTheOthersCarryTheCargo) {
    for (const double ahead_by : {3.0, 2.0024}) {
        SCOPED_TRACE(ahead_by);
        CablesRow ahead = kRows[6];
        ahead.cg = {ahead_by, 0.0, -1.0};
        const zeview::testing::RunResult r = crane(cables_model(ahead, true));
        EXPECT_EQ(r.code, 0) << r.out << r.err;
        EXPECT_FALSE(zeview::testing::has(r.out, "ERR")) << r.out;
        const auto force = records(dir_.file("c.crane_frc"), 2);
        ASSERT_EQ(force.size(), 20U);
        const double W = kMass * kG;
        for (const auto& row : force) {
            EXPECT_NEAR(row[3], -W, 1e-3 * W) << row[0];
            EXPECT_NEAR(row[5], 8.0 * W, 1e-3 * 8.0 * W) << row[0];
        }
    }
}

// A cargo of small yaw inertia on two cables (started twisted 5 degrees against its tips)
// or four (started straight), on a ship rolling 5 degrees and yawing 2 every 8 s. On two
// its twist on its cables is a fast mode (the bifilar yaw of 8 kg m^2 on cables 4 m apart,
// 31 rad/s): with too few sub-steps the run stops, exit 1, after a line naming the
// CRANE_ISTP that would follow it ("is too fast for", then "crane sub-step error"; or,
// where the lengths were lost, "whose lengths the sub-steps lose", then "cable length
// error"); that count runs sound, or names a larger one. Four cables hold its yaw: the
// small inertia is no mode, and one sub-step runs.
TEST(CablesTwist, TooFastForItsSubStepsTheStopNamesACountThatRuns) {
    struct Row {
        const CablesRow* rig;
        double inertia;  // about the vertical, kg m^2
        double roll;     // the ship's, degrees
        bool fast;       // too fast for one sub-step of 0.1 s
    };
    const CablesRow four{"four cables, started straight", 6, kFourTips, kFourAttach, {0, 0, 0}, 0, 0, 0, 0, 0, 'r', 0.0};
    for (const Row& row : {Row{&kRows[4], 8.0, 5.0, true}, Row{&kRows[4], 0.8, 5.0, true}, Row{&four, 8.0, 0.0, false},
                           Row{&four, 0.8, 0.0, false}}) {
        SCOPED_TRACE(std::string(row.rig->what) + ", " + std::to_string(row.inertia));
        int istp = 1, stops = 0;
        for (; stops < 5; ++stops) {
            SCOPED_TRACE(istp);
            std::string model = cables_model(*row.rig, false);
            model.replace(model.find("0 0 8000"), 8, "0 0 " + std::to_string(row.inertia));
            model.replace(model.find(" 1 20\n"), 6, " 1 " + std::to_string(istp) + "\n");
            set_up_cables(model);
            if (HasFatalFailure()) return;
            CablesShip ship;
            ship.roll = row.roll * kDeg;
            ship.yaw = 2 * kDeg;
            ship.w = 2.0 * kPi / 8.0;
            core::UnitCapture unit6(6);
            int code = 0;
            try {
                for (int i = 0; i < 300; ++i) ship.step();
            } catch (const core::RunStop& stop) {
                code = stop.code();
            }
            const std::string out = unit6.text();
            if (code == 0) {
                EXPECT_EQ(out.find("ERR"), std::string::npos) << out;
                break;
            }
            EXPECT_EQ(code, 1) << out;
            const bool lost = out.find("whose lengths the sub-steps lose at") != std::string::npos;
            EXPECT_NE(out.find(lost ? " cable length error for crane & cargo model - Execution Aborting\n"
                                    : " rad/s at most on its cables is too fast for"),
                      std::string::npos)
                << out;
            if (!lost) {
                EXPECT_NE(out.find(" crane sub-step error for crane & cargo model - Execution Aborting\n"),
                          std::string::npos)
                    << out;
            }
            const std::size_t at = out.find("a CRANE_ISTP of");
            ASSERT_NE(at, std::string::npos) << out;
            const int named = std::atoi(out.c_str() + at + 15);
            ASSERT_GT(named, istp) << out;
            istp = named;
        }
        EXPECT_EQ(stops > 0, row.fast);  // too few at first
        EXPECT_LT(stops, 5);             // the count named ran
    }
}

}  // namespace
}  // namespace zeview::crane
