// make_examples.cpp: writes the sample output files of examples/ with the reader's fixture
// generator (tests/outfile/fixture_gen.hpp), so that they keep the format the program reads.
//   build/tools/make_examples examples
// Their values are not a simulation but a model that agrees with their own echo: the barge
// advances at its speed, and each motion and load is a linear response to the echoed seaway
// (every wave component met at its encounter frequency) with the transfer functions below;
// the roll-decay run decays with the damping below. docs/samples.md quotes these numbers and
// tests/manual/run_examples.py checks that the program's tables give them back. The rates
// written are the derivatives of the positions written, in the frames of the file;
// tests/manual/check_sample_rates.py checks that.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "config/geometry.hpp"
#include "outfile/fixture_gen.hpp"
#include "outfile/reader_fixture.hpp"
#include "shell/shell.hpp"

namespace {

using zeview::testing::OutPlan;

// A box barge 100 m long, 20 m wide and 10 m deep, its keel 5 m below the waterline, as
// one closed surface: each station goes round the section from the deck's centre down the
// port side, over the keel and up the starboard side back to the deck's centre (the order
// that makes the surface face outwards), and a station of
// zero breadth at each end closes the transom and the bow. The girth has a point every
// metre: the hydrostatics put each panel's pressure at its centroid, which a panel 10 m
// wide across a heeled bottom would leave with far too small a heeling moment.
constexpr int kBargeStations = 13;
constexpr int kDeckHalf = 10, kSide = 10, kBottom = 20;  // panels of the girth, 1 m each
constexpr int kBargeWaterlines = 2 * kDeckHalf + 2 * kSide + kBottom + 1;

void barge() {
    zeview::config::StructuredGeometry& geo = zeview::config::structured_geometry();
    geo.GEOCMT[0] = "Box barge 100 x 20 x 10 m, closed";
    geo.CMPNAME[0] = "Barge";
    geo.KSTA[0] = kBargeStations;
    geo.KWL[0] = kBargeWaterlines;
    // The girth's corners and the panels between each and the next.
    const float corner[6][2] = {{0.0F, 5.0F}, {10.0F, 5.0F}, {10.0F, -5.0F}, {-10.0F, -5.0F}, {-10.0F, 5.0F}, {0.0F, 5.0F}};
    const int panels[5] = {kDeckHalf, kSide, kBottom, kSide, kDeckHalf};
    float y[kBargeWaterlines], z[kBargeWaterlines];
    int k = 0;
    for (int e = 0; e < 5; ++e) {
        for (int i = 0; i < panels[e]; ++i, ++k) {
            const float t = static_cast<float>(i) / static_cast<float>(panels[e]);
            y[k] = corner[e][0] + t * (corner[e + 1][0] - corner[e][0]);
            z[k] = corner[e][1] + t * (corner[e + 1][1] - corner[e][1]);
        }
    }
    y[k] = corner[5][0];
    z[k] = corner[5][1];
    for (int j = 1; j <= kBargeStations; ++j) {
        const bool end = j == 1 || j == kBargeStations;
        const float x = 10.0F * static_cast<float>(std::clamp(j - 2, 0, 10));
        for (int w = 1; w <= kBargeWaterlines; ++w) {
            geo.XYZ[0](1, j, w) = x;
            geo.XYZ[0](2, j, w) = end ? 0.0F : y[w - 1];
            geo.XYZ[0](3, j, w) = z[w - 1];
        }
    }
}

using zeview::testing::Qty;
using zeview::testing::WaveComponent;

constexpr double kDeg = 180.0 / std::numbers::pi;
constexpr float kSpeed = 5.0F;  // m/s, the forward speed of the runs in waves

// The barge's loading: floating at its 5 m draft (mass = displaced water), the mass
// uniform along it, the centre of gravity 1 m above the waterline, the roll radius of
// gyration 7 m. The heave of the records (MOT 3) is the height of the centre of gravity
// above the calm waterplane, as the start position says, so that a hull placed by it
// floats at its draft.
constexpr float kMass = 1025.0F * 100.0F * 20.0F * 5.0F;
constexpr float kCgHeight = 1.0F;  // m
void barge_loading() {
    zeview::config::CONTROL_DATA& c = zeview::config::control_data();
    c.PMGIN = {0.0F, 0.0F, kCgHeight, 0.0F, 0.0F, 0.0F};
    zeview::config::ShipControl& sh = c.ship[0];
    sh.SMA = kMass;
    sh.SMI = {};
    sh.SMI[0][0] = 5.0e8F;
    sh.SMI[1][1] = sh.SMI[2][2] = kMass * 100.0F * 100.0F / 12.0F;
    for (std::size_t i = 0; i < 2; ++i) {
        c.AMS[i] = kMass / 2.0F;
        c.AIS[i] = {2.5e8F, kMass / 2.0F * 50.0F * 50.0F / 12.0F, kMass / 2.0F * 50.0F * 50.0F / 12.0F};
    }
}

// Transfer function of a response: amplitude per metre of wave amplitude, and phase lag
// behind the wave at the centre of gravity in degrees. The same at every frequency, so that
// an irregular sea is answered component by component as the regular wave is.
struct Transfer {
    double rao = 0.0, lag = 0.0;
};

// The regular head wave of 0.6 rad/s and 1.5 m amplitude.
constexpr float kWaveFreq = 0.6F, kWaveAmp = 1.5F;

// The motions of the centre of gravity: surge, sway, heave, roll, pitch, yaw, as the
// statistics table gives them back for the regular wave (its NDTF/RAO row: the rotations
// per unit of wave slope k a in degrees). Head seas excite no sway, roll or yaw.
constexpr Transfer kMotionRao[6] = {{0.2, 150.0}, {0.0, 0.0}, {0.8, 30.0}, {0.0, 0.0}, {0.6, 120.0}, {0.0, 0.0}};

Transfer motion_transfer(int c) {
    Transfer tf = kMotionRao[c - 1];
    const double k = kWaveFreq * kWaveFreq / 9.80665;
    if (c >= 4) tf.rao *= k * kDeg;
    return tf;
}

// The X cuts of the sectional loads: every 10 m from 10 to 90 m along the barge, so that the
// loads along it draw a distribution.
constexpr int kCuts = 9;
constexpr float kCutSpacing = 10.0F, kLength = 100.0F;  // m

// The loads: per metre of wave amplitude, of a size typical of the quantity (N and N m).
// Along the X cuts (kinds 1 to 3) they have the shape of a free beam's: the bending moment
// sin(pi x/L), largest amidships, the shear force sin(2 pi x/L), 0 amidships and largest
// at the quarters, in phase along the barge; 0 at the ends, where the barge is free.
Transfer load_transfer(Qty q, int b, int c) {
    const double size = q == Qty::SM || (q == Qty::FG && c > 3) ? 2.0e7 : 1.0e6;
    if (q == Qty::FG || b > 3) return {size * (1.0 + 0.1 * c + 0.05 * b), 21.0 * (c + 3 * b)};
    const double x = kCutSpacing * c / kLength;
    return {size * std::sin((q == Qty::SM ? 1.0 : 2.0) * std::numbers::pi * x) * (1.0 + 0.05 * b), 21.0 * (1 + 3 * b)};
}

// A barge does not follow waves much shorter than itself: its motions fade out between
// encounter frequencies of 6 and 12 rad/s (waves some 9 m and 4 m long at its speed). The
// irregular sea holds components met at up to 114 rad/s, far past the 31 rad/s that steps
// of 0.1 s can carry: answered in full, their rates would be written but their positions
// not. The regular wave and the bulk of the irregular sea lie below 3 rad/s, where the
// transfer functions hold as they stand.
constexpr double kFadeStart = 6.0, kFadeEnd = 12.0;  // rad/s

double motion_fade(double we) {
    const double x = std::clamp((std::abs(we) - kFadeStart) / (kFadeEnd - kFadeStart), 0.0, 1.0);
    const double c = std::cos(x * std::numbers::pi / 2.0);
    return c * c;
}

// Derivative `order` (0, 1, 2) of the linear response with transfer function tf to the
// seaway at time t: each component met at its encounter frequency we = w - k U cos(heading)
// by the centre of gravity at x = U t, where its elevation is a cos(we t - phase); a motion
// fades out at high we.
double response(std::span<const WaveComponent> waves, const Transfer& tf, int order, double t, bool motion = false) {
    double sum = 0.0;
    for (const WaveComponent& w : waves) {
        const double we = w.freq - w.wavnum * kSpeed * std::cos(w.head);
        const double amp = tf.rao * w.amp * std::pow(we, order) * (motion ? motion_fade(we) : 1.0);
        sum += amp * std::cos(we * t - w.phase - tf.lag / kDeg + order * std::numbers::pi / 2.0);
    }
    return sum;
}

// The motion of the centre of gravity at a time: d[order][c - 1] is derivative `order` of
// component c (x, y, z in metres, the Euler angles roll, pitch, yaw in degrees).
struct Motion {
    std::array<std::array<double, 6>, 3> d{};
};

// What a record holds of the motion m, component c: the position and angles; the velocity
// in earth axes and the body rates p, q, r; the acceleration in ship axes and the body
// angular accelerations (degrees and seconds). With the Euler angles phi, theta, psi the
// body rates are w = M(phi, theta) (phi', theta', psi'), M = | 1   0     -st   |
//                                                             | 0   cf    sf ct |
//                                                             | 0  -sf    cf ct |
// and their rates w' = M e'' + M' e'.
double motion_record(const Motion& m, Qty q, int c) {
    const auto& [pos, vel, acc] = m.d;
    if (q == Qty::P) return pos[c - 1];
    const double f = pos[3] / kDeg, th = pos[4] / kDeg, ps = pos[5] / kDeg;
    const double sf = std::sin(f), cf = std::cos(f), st = std::sin(th), ct = std::cos(th), sp = std::sin(ps), cp = std::cos(ps);
    if (c <= 3) {
        if (q == Qty::V) return vel[c - 1];
        // Earth to ship axes: the transpose of R = Rz(psi) Ry(theta) Rx(phi), row c of R^T.
        const double rt[3][3] = {{ct * cp, ct * sp, -st},
                                 {sf * st * cp - cf * sp, sf * st * sp + cf * cp, sf * ct},
                                 {cf * st * cp + sf * sp, cf * st * sp - sf * cp, cf * ct}};
        return rt[c - 1][0] * acc[0] + rt[c - 1][1] * acc[1] + rt[c - 1][2] * acc[2];
    }
    const double rf = vel[3] / kDeg, rth = vel[4] / kDeg;  // rad/s, for M'
    const double mm[3][3] = {{1.0, 0.0, -st}, {0.0, cf, sf * ct}, {0.0, -sf, cf * ct}};
    const double md[3][3] = {{0.0, 0.0, -ct * rth},
                             {0.0, -sf * rf, cf * ct * rf - sf * st * rth},
                             {0.0, -cf * rf, -sf * ct * rf - cf * st * rth}};
    const auto* row = mm[c - 4];
    const auto* drow = md[c - 4];
    if (q == Qty::V) return row[0] * vel[3] + row[1] * vel[4] + row[2] * vel[5];
    return row[0] * acc[3] + row[1] * acc[4] + row[2] * acc[5] + drow[0] * vel[3] + drow[1] * vel[4] + drow[2] * vel[5];
}

// The barge's motion in the seaway: the surge about the advance U t, the heave about the
// height of the centre of gravity.
Motion motion_in_waves(std::span<const WaveComponent> waves, double t) {
    Motion m;
    for (int order = 0; order < 3; ++order) {
        for (int c = 1; c <= 6; ++c) m.d[order][c - 1] = response(waves, motion_transfer(c), order, t, true);
    }
    m.d[0][0] += kSpeed * t;
    m.d[1][0] += kSpeed;
    m.d[0][2] += kCgHeight;
    return m;
}

// The values of a run in waves: the motions, the loads, no rudder, the propeller at 2
// revolutions per second.
double in_waves(std::span<const WaveComponent> waves, Qty q, int, int b, int c, double t) {
    switch (q) {
    case Qty::P: case Qty::V: case Qty::A: return motion_record(motion_in_waves(waves, t), q, c);
    case Qty::FG: case Qty::SF: case Qty::SM: return response(waves, load_transfer(q, b, c), 0, t);
    case Qty::RN: return 2.0;
    default: return 0.0;
    }
}

// The run in regular head waves: 0.6 rad/s, 1.5 m amplitude, met every 8.019 s at 5 m/s.
// Steps of 0.05 s; the 1765 after the 300 that the statistics skip span 11 encounter
// periods (88.2 s), so that the phases of the statistics table come out whole.
OutPlan regular_wave() {
    OutPlan s = zeview::testing::long_plan(2065);
    s.uship = kSpeed;
    s.waves = {{kWaveFreq, 0.0F, kWaveAmp, 180.0F}};
    s.geometry = barge;
    s.pstart_z = kCgHeight / s.len;  // held non-dimensional
    s.nbca = kCuts;
    s.input_modules = [] {
        barge_loading();
        zeview::config::CONTROL_DATA& c = zeview::config::control_data();
        for (int i = 0; i < kCuts; ++i) c.XMC[static_cast<std::size_t>(i)] = {kCutSpacing * static_cast<float>(i + 1), 0.0F, 0.0F};
    };
    s.values = in_waves;
    return s;
}

// The barge at its loading and draft, answering the waves it meets: what every run of 0.1 s
// steps and more starts from.
OutPlan barge_plan(int nstep, float dth, float speed) {
    OutPlan s;
    s.nstep = nstep;
    s.dth = dth;
    s.uship = speed;
    s.geometry = barge;
    s.pstart_z = kCgHeight / s.len;  // held non-dimensional
    s.input_modules = barge_loading;
    s.values = in_waves;
    return s;
}

// Realisation k (1 to 3) of one irregular head sea (spectral kind 2, Hs 4 m, Tp 9 s): the
// components' phases differ, and so do the lengths. The barge answers each component with
// the transfer functions of the regular wave.
OutPlan spectral(int k) {
    OutPlan s = barge_plan(1200 + 200 * k, 0.1F, kSpeed);
    s.spectral_kind = 2;
    s.seaprm = {4.0F, 9.0F, 0.0F, 0.0F, 0.0F, 0.0F};
    s.iwvrlz = k;
    return s;
}

// The roll-decay run: the barge at rest in calm water, let go at 15 degrees of roll. Its
// roll swings with a period of 9 s between peaks 4.5 s apart, and from each peak p to the
// next q it decays by ln(p/q) = pi (kDecayLinear + kDecayQuadratic (p + q) / 2), p and q in
// degrees: a damping ratio that grows with the mean amplitude, as linear and quadratic
// damping make it.
constexpr double kRollPeriod = 9.0, kRoll0 = 15.0, kDecayLinear = 0.02, kDecayQuadratic = 0.003;

// The peak after p.
double next_peak(double p) {
    double lo = 0.0, hi = p;
    for (int i = 0; i < 100; ++i) {
        const double q = 0.5 * (lo + hi);
        const bool too_small = std::log(p / q) > std::numbers::pi * (kDecayLinear + kDecayQuadratic * (p + q) / 2.0);
        (too_small ? lo : hi) = q;
    }
    return 0.5 * (lo + hi);
}

// Roll (order 0), its rate and acceleration at time t in degrees and seconds: from peak i
// (at t_i = i T/2, value (-1)^i p_i) to peak i + 1 = q the blend
// (-1)^i ((p - q) + (p + q) c) / 2 of c = x + G(x), x = cos u, u = w (t - t_i), w = 2 pi / T.
// c falls from 1 to -1 with its slope 0 at both ends, so the roll has its extremes at the
// peaks and its rate 0 there. G(x) = (1 - x^2) (a + b x) (x - e)^2, e = (q - p) / (p + q),
// adds nothing at the ends and where x = e, the roll's zero, and bends c there so that the
// acceleration at each peak is -w^2 times the roll from either side: it runs on without a
// jump from one half cycle to the next.
double roll(int order, double t) {
    const double w = 2.0 * std::numbers::pi / kRollPeriod, half = kRollPeriod / 2.0;
    const int i = static_cast<int>(std::floor(t / half + 1e-9));
    double p = kRoll0;
    for (int j = 0; j < i; ++j) p = next_peak(p);
    const double q = next_peak(p), u = w * (t - i * half), sign = i % 2 == 0 ? 1.0 : -1.0;
    const double e = (q - p) / (p + q);
    // At the peaks (x = 1 and -1) c'' in u is -x (1 + G'(x)): G'(1) = -e and G'(-1) = e give
    // the accelerations asked.
    const double sum = e / (2.0 * (1.0 - e) * (1.0 - e)), diff = e / (2.0 * (1.0 + e) * (1.0 + e));
    const double a = (sum + diff) / 2.0, b = (sum - diff) / 2.0;
    const double x = std::cos(u), su = std::sin(u);
    const double f1 = 1.0 - x * x, f2 = a + b * x, f3 = (x - e) * (x - e);
    const double d1 = -2.0 * x, d3 = 2.0 * (x - e);  // f2' = b; f1'' = -2, f3'' = 2
    const double g = f1 * f2 * f3;
    const double g1 = d1 * f2 * f3 + f1 * b * f3 + f1 * f2 * d3;
    const double g2 = -2.0 * f2 * f3 + 2.0 * f1 * f2 + 2.0 * (d1 * b * f3 + d1 * f2 * d3 + f1 * b * d3);
    switch (order) {
    case 0: return sign * ((p - q) + (p + q) * (x + g)) / 2.0;
    case 1: return sign * (p + q) * w * (-su * (1.0 + g1)) / 2.0;
    default: return sign * (p + q) * w * w * (-x * (1.0 + g1) + su * su * g2) / 2.0;
    }
}

double decaying(std::span<const WaveComponent>, Qty q, int, int, int c, double t) {
    if (q != Qty::P && q != Qty::V && q != Qty::A) return 0.0;
    Motion m;
    m.d[0][2] = kCgHeight;
    for (int order = 0; order < 3; ++order) m.d[order][3] = roll(order, t);
    return motion_record(m, q, c);
}

// The roll-decay run: 1200 steps of 0.1 s.
OutPlan roll_decay() {
    OutPlan s = barge_plan(1200, 0.1F, 0.0F);
    s.pstart_roll = static_cast<float>(kRoll0 / kDeg);
    s.input_modules = [] {
        barge_loading();
        zeview::config::control_data().PMGIN = {0.0F, 0.0F, kCgHeight, static_cast<float>(kRoll0), 0.0F, 0.0F};
    };
    s.values = decaying;
    return s;
}

// A regular-wave run of 800 steps of 0.1 s (no sectional loads) restarted once: part 1
// holds steps 1 to 500, part 2 (restart flag 2) steps 401 to 800. Read together, the parts
// join into one record of steps 1 to 800, the overlap taken from part 1 up to step 401.
OutPlan restarted_run(int part) {
    OutPlan s = barge_plan(part == 1 ? 500 : 800, 0.1F, kSpeed);
    s.waves = {{kWaveFreq, 0.0F, kWaveAmp, 180.0F}};
    if (part == 2) {
        s.irst = 2;
        s.first_step = 401;
    }
    return s;
}

// Two barges side by side in the regular head wave, the second 30 m to port of the first
// (ship 2's y is 30 m): in head seas both answer the wave alike. 400 steps of 0.2 s.
constexpr double kFleetGap = 30.0;  // m

double fleet_values(std::span<const WaveComponent> waves, Qty q, int ship, int b, int c, double t) {
    const double v = in_waves(waves, q, ship, b, c, t);
    return q == Qty::P && c == 2 && ship == 2 ? v + kFleetGap : v;
}

// Both ships' loading: the barge of the other samples.
void fleet_loading() {
    barge_loading();
    zeview::config::CONTROL_DATA& c = zeview::config::control_data();
    c.ship[1] = c.ship[0];
}

OutPlan fleet() {
    OutPlan s = barge_plan(400, 0.2F, kSpeed);
    s.nship = 2;
    s.waves = {{kWaveFreq, 0.0F, kWaveAmp, 180.0F}};
    s.input_modules = fleet_loading;
    s.values = fleet_values;
    return s;
}

// The same two barges in a file of the old format (version 2.9.1), which codes the ships
// in the component list of one hull: component 1 (code 0) is ship 1, component 2 (code 10)
// ship 2, 30 m to port. Such a file holds no centre of gravity for ship 2: the reader takes
// it from the user (READ_OLD_MULTI's last number, 1 m here).
void two_barges() {
    barge();
    zeview::config::StructuredGeometry& geo = zeview::config::structured_geometry();
    geo.NCOMP0 = 2;
    geo.CMPNAME[1] = "Barge 2";
    geo.KSTA[1] = kBargeStations;
    geo.KWL[1] = kBargeWaterlines;
    for (int j = 1; j <= kBargeStations; ++j) {
        for (int w = 1; w <= kBargeWaterlines; ++w) {
            geo.XYZ[1](1, j, w) = geo.XYZ[0](1, j, w);
            geo.XYZ[1](2, j, w) = geo.XYZ[0](2, j, w) + static_cast<float>(kFleetGap);
            geo.XYZ[1](3, j, w) = geo.XYZ[0](3, j, w);
        }
    }
}

// The control data of that version lack two groups of !29 that the writer of today writes:
// the added inertia AMI of each mass station (the third line of its four) and the
// structural damping STRDMP (its comment lines and four lines of values). Drops them.
constexpr int kMassStations = 2;  // NBMX of the generated control data

void to_old_control_layout(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    {
        std::ifstream in(path);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
    }
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < lines.size() && !lines[i].starts_with("!29 (cont) XMS")) out.push_back(lines[i++]);
    if (i < lines.size()) out.push_back(lines[i++]);
    for (int station = 0; station < kMassStations && i + 4 <= lines.size(); ++station, i += 4) {
        out.insert(out.end(), {lines[i], lines[i + 1], lines[i + 3]});
    }
    if (i < lines.size() && lines[i].starts_with("!29 (cont) STRDMP")) i += 6;
    out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(i, lines.size())), lines.end());
    std::ofstream o(path);
    for (const std::string& l : out) o << l << '\n';
}

OutPlan fleet_old() {
    OutPlan s = fleet();
    s.version = 291;
    s.version_line = "VERSION   : 2.9.1 / June 1, 1999";
    s.geometry = two_barges;
    s.input_modules = [] {
        fleet_loading();
        zeview::config::control_data().KCTYPE0[1] = 10;
    };
    return s;
}

// A forced-heave run in calm water: the barge driven in heave alone (mode switches 0 0 1 0 0
// 0), 0.5 m at 0.8 rad/s, 600 steps of 0.1 s. Its linear hydrodynamic heave force is
// -B33 w - A33 w' with the added mass and damping below, which FORCED_MOTION gives back; the
// hydrostatic group holds the restoring force of the 2000 m2 waterplane.
constexpr double kForcedAmp = 0.5, kForcedFreq = 0.8;  // m, rad/s
constexpr double kA33 = 8.0e6, kB33 = 2.0e6;             // kg, N s/m

double forced_heave(std::span<const WaveComponent>, Qty q, int, int b, int c, double t) {
    const double w = kForcedFreq, z = kForcedAmp * std::sin(w * t);
    const double vz = kForcedAmp * w * std::cos(w * t), az = -w * w * z;
    switch (q) {
    case Qty::P: return c == 3 ? kCgHeight + z : 0.0;
    case Qty::V: return c == 3 ? vz : 0.0;
    case Qty::A: return c == 3 ? az : 0.0;
    case Qty::FG:
        if (c != 3) return 0.0;
        if (b == 1) return -kB33 * vz - kA33 * az;
        if (b == 3) return -1025.0 * 9.80665 * 100.0 * 20.0 * z;
        return 0.0;
    default: return 0.0;
    }
}

OutPlan forced_heave_run() {
    OutPlan s = barge_plan(600, 0.1F, 0.0F);
    s.motype = 0;
    s.input_modules = [] {
        barge_loading();
        zeview::config::CONTROL_DATA& c = zeview::config::control_data();
        c.SWTCH = {0, 0, 1, 0, 0, 0};
        c.AMPM = {0.0F, 0.0F, static_cast<float>(kForcedAmp), 0.0F, 0.0F, 0.0F};
        c.OMEGM = {0.0F, 0.0F, static_cast<float>(kForcedFreq), 0.0F, 0.0F, 0.0F};
    };
    s.values = forced_heave;
    return s;
}

void write(const std::filesystem::path& dir, const char* name, const OutPlan& s) {
    zeview::shell::reset_program_state();
    zeview::testing::write_output_file((dir / name).string(), s);
    std::printf("wrote %s\n", (dir / name).c_str());
}

constexpr const char* kUsage =
    "usage : make_examples [folder]\n"
    "  Writes the sample output files (regular_wave.out, regular_wave_u.out with its\n"
    "  companion regular_wave_u.outu, roll_decay.out, irregular_1.out to irregular_3.out,\n"
    "  restart_1.out and restart_2.out, fleet.out, fleet_old.out, forced_heave.out)\n"
    "  into the folder (the working folder when none is given), creating it when needed.\n";

}  // namespace

int main(int argc, char** argv) {
    // An option is never taken for a folder name: only the usage text, and no file touched.
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "-h" || first == "-help" || first == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc > 2 || first.starts_with('-')) {
        std::fputs(kUsage, stderr);
        return 1;
    }
    const std::filesystem::path dir = argc > 1 ? argv[1] : ".";
    std::filesystem::create_directories(dir);
    write(dir, "regular_wave.out", regular_wave());
    // The same run with its histories in the unformatted companion file.
    OutPlan c = regular_wave();
    c.fout_opt = 1;
    write(dir, "regular_wave_u.out", c);
    std::ofstream(dir / "regular_wave_u.outu", std::ios::binary) << zeview::testing::long_companion_bytes(c);
    std::printf("wrote %s\n", (dir / "regular_wave_u.outu").c_str());
    write(dir, "roll_decay.out", roll_decay());
    for (int k = 1; k <= 3; ++k) {
        const std::string name = "irregular_" + std::to_string(k) + ".out";
        write(dir, name.c_str(), spectral(k));
    }
    write(dir, "restart_1.out", restarted_run(1));
    write(dir, "restart_2.out", restarted_run(2));
    write(dir, "fleet.out", fleet());
    write(dir, "fleet_old.out", fleet_old());
    to_old_control_layout(dir / "fleet_old.out");
    write(dir, "forced_heave.out", forced_heave_run());
    return 0;
}
