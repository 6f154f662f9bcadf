// physics_oracles.hpp: a cargo on its cables as a crane engineer sets it up, and what
// textbook mechanics says it does. A rig (cables, boom tips, attachment points, centre of
// gravity, inertia) gives the crane input file of a start and a damping, a run of the model
// stepped through DYNA_CRN1 over a ship at rest or in a regular sea, and the oracles worked
// out here in double precision, never read from the model:
//   - the hanging equilibrium: the centre of gravity straight below the attachment point,
//     the stretch M g / k, the boom tip loaded by M g down;
//   - the linear modes of small swings: the plane double pendulum of the loaded cable
//     (length a) and the body (centre of gravity l below the attachment point, inertia J
//     about it), mass matrix [[m a^2, m a l], [m a l, J + m l^2]] and stiffness
//     diag(m g a, m g l) (l = 0: the pendulum of the cable alone); the bounce of an elastic
//     cable, w^2 = g / static stretch;
//   - the energy: kinetic (translation of the centre of gravity, rotation about it),
//     potential and the cable's strain, k (length - unloaded length)^2 / 2 (none while
//     the cable is shorter than unloaded: slack).
// SI units throughout; the run's scales are those of kSI (a 100 m ship, g 9.81 m/s^2).
// A rig holds one to four cables, so that rows of several cables join the same table.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "crane/crane.hpp"
#include "crane/crane_input.hpp"
#include "crane/test_util.hpp"

namespace zeview::crane::testing_support {

using D3 = std::array<double, 3>;

inline constexpr double kGravity = 9.81, kShipLength = 100.0, kWaterDensity = 1025.0;
inline constexpr double kDegree = kPi / 180.0;

inline D3 add(const D3& a, const D3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline D3 sub(const D3& a, const D3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline D3 scaled(const D3& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
inline double dot(const D3& a, const D3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline double length(const D3& a) { return std::sqrt(dot(a, a)); }
inline D3 crossed(const D3& a, const D3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
// A vector of cargo axes in earth axes, for roll, pitch, yaw (radians): Rz Ry Rx v.
inline D3 turned(const D3& ang, const D3& v) {
    const double cf = std::cos(ang[0]), sf = std::sin(ang[0]), ct = std::cos(ang[1]), st = std::sin(ang[1]);
    const double cp = std::cos(ang[2]), sp = std::sin(ang[2]);
    const D3 x{v[0], cf * v[1] - sf * v[2], sf * v[1] + cf * v[2]};
    const D3 y{ct * x[0] + st * x[2], x[1], -st * x[0] + ct * x[2]};
    return {cp * y[0] - sp * y[1], sp * y[0] + cp * y[1], y[2]};
}

// The rig. Each cable has its own boom tip (ship axes from the ship's centre of gravity,
// which sits at the origin) and its attachment point on the cargo (cargo axes, from the
// cargo's reference point); `cg` is the centre of gravity from the reference point.
struct CargoRig {
    const char* name = "";
    int dof = 6;
    bool elastic = false;
    int form = 4;              // CRANE_INCARGO: 4 (the reference point at the cable end), 5 (attachment points)
                               // or 0 (hanging straight below the tip); 1 (at `Start::place`), 2 (swung,
                               // a point) and 3 (below the tips) for the start alone
    int substeps = 20;         // CRANE_ISTP
    double unloaded = 10.0;    // cable length unloaded (m)
    double stretch = 0.05;     // static stretch of an elastic cable (m)
    std::vector<D3> tips{{6.0, 0.0, 15.0}};
    std::vector<D3> attach{{0.0, 0.0, 0.0}};
    D3 cg{};
    double mass = 2000.0;                   // kg
    D3 inertia{1000.0, 1000.0, 1000.0};     // principal, about the centre of gravity (kg m^2)

    std::size_t cables() const { return tips.size(); }
    double loaded() const { return unloaded + (elastic ? stretch : 0.0); }
    double stiffness() const { return mass * kGravity / stretch; }
    // The cargo as the model holds it: a point at the cable end with three degrees of freedom.
    D3 body_cg() const { return dof == 6 ? cg : D3{}; }
    D3 body_attach(std::size_t c) const { return dof == 6 ? attach[c] : D3{}; }
    // The centre of gravity from cable 1's attachment point, cargo axes.
    D3 below() const { return sub(body_cg(), body_attach(0)); }
};

// Where the cargo starts: cable 1 swung by azimuth and elevation (degrees), the cargo
// turned by roll, pitch, yaw (degrees), and the cable stretched by `extra` (m).
struct Start {
    double azimuth = 0.0, elevation = 0.0;
    D3 angles{};
    double extra = 0.0;
    D3 place{};  // the reference point in ship coordinates (option 1)
};

// Damping as decay rates in the model's own units (per sqrt(Lb / g) time unit, Lb the loaded
// length): swing x and y, stretch, and the three rotations (per unit of the inertia about the
// attachment point).
struct Damping {
    double swing = 0.0, stretch = 0.0, turn = 0.0;
};

inline std::string numbers(std::initializer_list<double> v) {
    std::ostringstream s;
    s.precision(9);
    for (double x : v) s << x << ' ';
    return s.str();
}

// The crane input file of rig `r` with start `s` and damping `dmp`, a fixed boom, 20 sub-steps.
inline std::string crane_text(const CargoRig& r, const Start& s, const Damping& dmp = {}) {
    std::ostringstream t;
    t << "!01\n" << r.dof << ' ' << r.cables() << " 1 " << r.substeps << "\n";
    t << "!02\n" << numbers({r.mass, r.inertia[0], 0, 0, 0, r.inertia[1], 0, 0, 0, r.inertia[2]}) << "\n!03\n";
    t << (r.elastic ? "2\n" : "0\n");
    for (std::size_t c = 0; c < r.cables(); ++c) t << r.unloaded << ' ';
    t << '\n';
    if (r.elastic)
        for (std::size_t c = 0; c < r.cables(); ++c) t << r.stretch << ' ';
    t << "\n!04\n";
    for (const D3& tip : r.tips) t << numbers({tip[0], 0.0, 0.0});
    t << "\n!05\n0\n";
    for (const D3& tip : r.tips) t << numbers({tip[0], tip[1], tip[2]});
    t << "\n!06\n" << r.form << '\n';
    if (r.form == 1) t << numbers({s.place[0], s.place[1], s.place[2]}) << '\n';
    if (r.form == 3) t << numbers({r.cg[0], r.cg[1], r.cg[2]}) << '\n';
    if (r.form == 2 || r.form >= 4) t << numbers({s.azimuth, s.elevation, s.extra}) << '\n';
    if (r.form >= 4) {
        if (r.form == 5)
            for (const D3& a : r.attach) t << numbers({a[0], a[1], a[2]}) << '\n';
        t << numbers({r.cg[0], r.cg[1], r.cg[2]}) << '\n' << numbers({s.angles[0], s.angles[1], s.angles[2]}) << '\n';
    }
    // The file's damping is per cargo mass (and inertia) in the run's non-dimensional units.
    const double M = r.mass / (kWaterDensity * std::pow(kShipLength, 3)), Lb = r.loaded() / kShipLength;
    const D3 b = r.below();
    const double J = std::max({r.inertia[0], r.inertia[1], r.inertia[2]}) + r.mass * dot(b, b);
    const double jscaled = J / (r.mass * r.loaded() * r.loaded());
    const double lin = M * std::sqrt(Lb), rot = M * std::pow(Lb, 1.5) * jscaled;
    t << "!07\n";
    for (std::size_t c = 0; c < r.cables(); ++c) {
        const double n = static_cast<double>(r.cables());
        const double stretch = r.elastic ? dmp.stretch * lin : -1.0;
        t << numbers({dmp.swing * lin / n, dmp.swing * lin / n, stretch, dmp.turn * rot / n, dmp.turn * rot / n,
                      dmp.turn * rot / n})
          << '\n';
    }
    t << "!08\n0\n!09\n0\n!10\n";
    return t.str();
}

// The ship: at rest, or in a regular sea (sinusoids of one frequency: heave, roll and pitch,
// and surge, sway and yaw, each a quarter period after the one before).
struct Sea {
    double heave = 0.0, roll = 0.0, pitch = 0.0;  // amplitudes (m, degrees)
    double period = 8.0;                           // s
    double surge = 0.0, sway = 0.0, yaw = 0.0;     // m, m, degrees
    D3 drift{};                                    // a steady velocity on top (m/s)
};

// The ship's motion at time t (time units of the run): position, velocity and acceleration,
// the angular ones in earth axes. R = Rz(psi) Ry(theta) Rx(phi) turns at
// w = psi' e_z + Rz theta' e_y + Rz Ry phi' e_x; its rate is taken by central differences.
struct ShipState {
    std::array<float, 6> P{}, V{}, A{};
};
inline D3 ship_rate_of_turn(const Sea& sea, double w, double t) {
    const double th = sea.pitch * kDegree * std::sin(w * t);
    const double ps = sea.yaw * kDegree * std::sin(w * t + 1.5);
    const double fd = sea.roll * kDegree * w * std::cos(w * t), thd = sea.pitch * kDegree * w * std::cos(w * t);
    const double psd = sea.yaw * kDegree * w * std::cos(w * t + 1.5);
    const double cp = std::cos(ps), sp = std::sin(ps), ct = std::cos(th), st = std::sin(th);
    // Rz e_y = (-sp, cp, 0); Rz Ry e_x = (cp ct, sp ct, -st).
    return {-sp * thd + cp * ct * fd, cp * thd + sp * ct * fd, psd - st * fd};
}
inline ShipState ship_at(const Sea& sea, double w, double t) {
    ShipState s;
    auto fl = [](double x) { return static_cast<float>(x); };
    const double L = kShipLength;
    const double lin[3] = {sea.surge / L, sea.sway / L, sea.heave / L};
    const double phase[3] = {0.5, 1.0, 0.0};
    for (std::size_t i = 0; i < 3; ++i) {
        const double a = w * t + phase[i];
        s.P[i] = fl(lin[i] * std::sin(a));
        s.V[i] = fl(lin[i] * w * std::cos(a));
        s.A[i] = fl(-lin[i] * w * w * std::sin(a));
        // The steady velocity, per time unit of the run: t is in those units, w per them.
        const double tunit = std::sqrt(kShipLength / kGravity);
        s.P[i] += fl(sea.drift[i] * t * tunit / L);
        s.V[i] += fl(sea.drift[i] / std::sqrt(kGravity * L));
    }
    s.P[3] = fl(sea.roll * kDegree * std::sin(w * t));
    s.P[4] = fl(sea.pitch * kDegree * std::sin(w * t));
    s.P[5] = fl(sea.yaw * kDegree * std::sin(w * t + 1.5));
    const D3 om = ship_rate_of_turn(sea, w, t);
    const double h = 1e-4 / w;
    const D3 up = ship_rate_of_turn(sea, w, t + h), down = ship_rate_of_turn(sea, w, t - h);
    for (std::size_t i = 0; i < 3; ++i) {
        s.V[3 + i] = fl(om[i]);
        s.A[3 + i] = fl((up[i] - down[i]) / (2.0 * h));
    }
    return s;
}

// The cargo's state after a ship step, SI, earth axes.
struct CargoSample {
    double t = 0.0;
    D3 ref{}, vel{}, ang{}, omega{};  // reference point, its velocity, angles (radians), angular velocity
    std::vector<D3> attach, tip;      // attachment points and boom tips
    D3 force{}, moment{};             // the crane load on the ship (ship axes): the sum over the cables
};

// A run of the model: SETCRANE of the text, then DYNA_CRN1 step by step (ship steps of
// `step` s) for `seconds`; one sample per step. status 0 after every step, else the first
// failure (the code of a stop, whose console is kept). The set-up sees the ship at rest, or
// (`ship_at_start`) the ship's first record.
struct CargoRun {
    std::vector<CargoSample> samples;
    int status = -1;
    std::string console;
};

struct RunSettings {
    double step = 0.1;
    bool ship_at_start = false;
};
inline CargoRun run_cargo(const CargoRig& r, const std::string& text, double seconds, const Sea& sea = {},
                          const RunSettings& how = {}) {
    CargoRun out;
    const double tscale = std::sqrt(kShipLength / kGravity);  // seconds per time unit
    const auto dth = static_cast<float>(how.step / tscale);
    const double w = 2.0 * kPi / sea.period * tscale;  // per time unit
    const std::array<float, 3> rgrav{};
    const ShipState first = how.ship_at_start ? ship_at(sea, w, 0.0) : ShipState{};
    out.console = setcrane_text(text, dth, rgrav, first.P, first.V, out.status);
    if (out.status != 0) return out;
    CRANE_DATA& d = crane_data();
    d.CRANE_IFRC = 1;
    const std::array<int, 4> units{0, 0, 0, 0};
    std::vector<CraneForceRecord> rec(MAXCRANEFRC);
    const int steps = static_cast<int>(std::lround(seconds / how.step)) + 1;
    core::UnitCapture console(6);
    for (int k = 1; k <= steps; ++k) {
        const double t = (k - 1) * static_cast<double>(dth);
        const ShipState ship = ship_at(sea, w, t);
        const std::array<float, 6>& P = ship.P;
        const std::array<float, 6>& V = ship.V;
        const std::array<float, 6>& A = ship.A;
        int nrec = 0;
        try {
            DYNA_CRN1(static_cast<float>(t), P, V, A, 0.0f, dth, 0.0f, k, rgrav, false, nrec, rec, CraneStepSeaway{},
                      units, kSI, out.status);
        } catch (const core::RunStop& stop) {
            out.status = stop.code();
        }
        if (out.status != 0) {
            out.console += console.text();
            return out;
        }
        CargoSample s;
        s.t = t * tscale;
        const double L = kShipLength, v = std::sqrt(kGravity * kShipLength);
        for (std::size_t i = 0; i < 3; ++i) {
            s.ref[i] = d.CRANE_XCARGO[i] * L;
            s.vel[i] = d.CRANE_VCARGO[i] * v;
            s.ang[i] = d.CRANE_ACARGO[i];
            s.omega[i] = d.CRANE_WCARGO[i] / tscale;
        }
        for (std::size_t c = 0; c < r.cables(); ++c) {
            s.attach.push_back(scaled(D3{d.CRANE_XATPT[c][0], d.CRANE_XATPT[c][1], d.CRANE_XATPT[c][2]}, L));
            s.tip.push_back(scaled(D3{d.CRANE_XTIP[c][0] + P[0], d.CRANE_XTIP[c][1] + P[1], d.CRANE_XTIP[c][2] + P[2]}, L));
        }
        const double F = kWaterDensity * kGravity * std::pow(kShipLength, 3);
        for (int i = 0; i < nrec; ++i)
            for (std::size_t j = 0; j < 3; ++j) {
                s.force[j] += rec[static_cast<std::size_t>(i)].force[j] * F;
                s.moment[j] += rec[static_cast<std::size_t>(i)].force[3 + j] * F * L;
            }
        out.samples.push_back(s);
    }
    return out;
}

// The centre of gravity of a sample.
inline D3 cg_of(const CargoRig& r, const CargoSample& s) { return add(s.ref, turned(s.ang, r.body_cg())); }

// Kinetic + potential + strain energy of a sample (J).
inline double energy(const CargoRig& r, const CargoSample& s) {
    const D3 rho = turned(s.ang, r.body_cg());
    const D3 vcg = add(s.vel, crossed(s.omega, rho));
    double e = 0.5 * r.mass * dot(vcg, vcg) + r.mass * kGravity * add(s.ref, rho)[2];
    if (r.dof == 6) {
        // The rotation about the centre of gravity: omega in cargo axes (R^T omega) on the
        // principal inertia.
        const D3 back{-s.ang[0], -s.ang[1], -s.ang[2]};
        // R^T = Rx(-phi) Ry(-theta) Rz(-psi): undo yaw, then pitch, then roll.
        const double cp = std::cos(back[2]), sp = std::sin(back[2]), ct = std::cos(back[1]), st = std::sin(back[1]);
        const double cf = std::cos(back[0]), sf = std::sin(back[0]);
        const D3& w = s.omega;
        const D3 z{cp * w[0] - sp * w[1], sp * w[0] + cp * w[1], w[2]};
        const D3 y{ct * z[0] + st * z[2], z[1], -st * z[0] + ct * z[2]};
        const D3 b{y[0], cf * y[1] - sf * y[2], sf * y[1] + cf * y[2]};
        e += 0.5 * (r.inertia[0] * b[0] * b[0] + r.inertia[1] * b[1] * b[1] + r.inertia[2] * b[2] * b[2]);
    }
    if (r.elastic)
        for (std::size_t c = 0; c < r.cables(); ++c) {
            const double ext = length(sub(s.tip[c], s.attach[c])) - r.unloaded;
            if (ext > 0.0) e += 0.5 * r.stiffness() * ext * ext;  // shorter than unloaded it is slack
        }
    return e;
}

// The hanging equilibrium of one cable: the centre of gravity and the energy there.
inline D3 rest_cg(const CargoRig& r) {
    const D3& tip = r.tips[0];
    return {tip[0], tip[1], tip[2] - r.loaded() - length(r.below())};
}
inline double rest_energy(const CargoRig& r) {
    double e = r.mass * kGravity * rest_cg(r)[2];
    if (r.elastic) e += 0.5 * r.stiffness() * r.stretch * r.stretch;
    return e;
}

// A linear mode of small free oscillations: its period (s), and its shape as the start that
// excites it alone (cable 1's swing and the cargo's angles), scaled to `amplitude` degrees.
struct Mode {
    const char* what = "";
    double period = 0.0;
    Start start;
    int watch = 0;  // what shows the mode best: 0 cable swing, 1 cargo angle, 2 bounce
    int plane = 0;  // 0 x-z (pitch), 1 y-z (roll)
};

// The swing modes of one cable in the plane x-z (plane 0) or y-z (1) and, on an elastic
// cable, the bounce.
inline std::vector<Mode> cable_modes(const CargoRig& r, double amplitude = 1.0) {
    std::vector<Mode> modes;
    const double a = r.loaded(), g = kGravity, m = r.mass;
    const double l = length(r.below());
    for (int plane = 0; plane < 2; ++plane) {
        const double az = plane == 0 ? 0.0 : 90.0;
        if (r.dof == 3 || l == 0.0) {
            // The pendulum of the cable; the cargo turns freely about its centre of gravity.
            Mode md{"pendulum", 2.0 * kPi * std::sqrt(a / g), {az, amplitude, {}}, 0, plane};
            modes.push_back(md);
            continue;
        }
        const double J = r.inertia[plane == 0 ? 1 : 0];
        // det(K - w^2 M) = 0: (m a^2 (J + m l^2) - m^2 a^2 l^2) w^4 - (m g a (J + m l^2) + m g l m a^2) w^2 + m^2 g^2 a l = 0
        const double A = m * a * a * J, B = -(m * g * a * (J + m * l * l) + m * m * g * l * a * a),
                     C = m * m * g * g * a * l;
        const double disc = std::sqrt(B * B - 4.0 * A * C);
        for (const double w2 : {(-B - disc) / (2.0 * A), (-B + disc) / (2.0 * A)}) {
            // Row 1: (m g a - w^2 m a^2) th1 - w^2 m a l th2 = 0.
            const double th2 = (g - w2 * a) / (w2 * l);
            const double s = amplitude / std::max(1.0, std::fabs(th2));
            const double body = th2 * s;  // the body's angle from the vertical, toward +x (+y)
            Start st{az, s, plane == 0 ? D3{0.0, -body, 0.0} : D3{body, 0.0, 0.0}};
            const bool slow = w2 * a < g;
            modes.push_back({slow ? "double pendulum, slow" : "double pendulum, fast", 2.0 * kPi / std::sqrt(w2), st,
                             std::fabs(th2) > 1.0 ? 1 : 0, plane});
        }
    }
    if (r.elastic) modes.push_back({"bounce", 2.0 * kPi * std::sqrt(r.stretch / g), {0.0, 0.0, {}, 0.002 * amplitude}, 2, 0});
    return modes;
}

// The signal that shows a mode: cable 1's swing angle, the cargo's angle in the plane, or
// the attachment point's height.
inline std::vector<double> mode_signal(const CargoRun& run, const Mode& m) {
    std::vector<double> x;
    for (const CargoSample& s : run.samples) {
        const D3 cable = sub(s.attach[0], s.tip[0]);
        if (m.watch == 0) x.push_back(cable[static_cast<std::size_t>(m.plane)]);
        if (m.watch == 1) x.push_back(s.ang[m.plane == 0 ? 1 : 0]);
        if (m.watch == 2) x.push_back(cable[2]);
    }
    return x;
}

// The mean period (s) of a signal from its upward crossings of its mean.
inline double crossing_period(const std::vector<double>& t, const std::vector<double>& x) {
    double mean = 0.0;
    for (double v : x) mean += v / static_cast<double>(x.size());
    std::vector<double> up;
    for (std::size_t k = 1; k < x.size(); ++k) {
        const double a = x[k - 1] - mean, b = x[k] - mean;
        if (a < 0.0 && b >= 0.0) up.push_back(t[k - 1] + (t[k] - t[k - 1]) * (-a) / (b - a));
    }
    if (up.size() < 3) return 0.0;
    return (up.back() - up.front()) / static_cast<double>(up.size() - 1);
}

}  // namespace zeview::crane::testing_support
