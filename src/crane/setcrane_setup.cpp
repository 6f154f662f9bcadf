// setcrane_setup.cpp: SETCRANE and SetupCraneModel, the crane model's initial state at the
// first ship step from the inputs read: stability of the stretch, boom geometry, crane base,
// boom tips and cargo in earth coordinates, the inertia about the reference point, the boat
// channels, the summary in output units, the boat geometry and the hold flags.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "config/geometry.hpp"
#include "core/file_ops.hpp"
#include "core/fio.hpp"
#include "core/rotations.hpp"
#include "core/vecmat.hpp"
#include "core/script.hpp"
#include "crane/crane.hpp"
#include "crane/crane_internal.hpp"
#include "crane/messages.hpp"

namespace zeview::crane {

namespace {

constexpr float SETUP_DEG = 57.29578f;
constexpr float TWOPI = 6.283185f;
// A rigid cable starts at its length to this part of it.
constexpr float LENGTH_TOL = 1.0e-3f;
// Single precision holds a coordinate x to its spacing there, at most x * 2^-23: a place off
// by one spacing moves an elastic cable's tension by that spacing over the static stretch,
// of the weight. Places from the ship's centre of gravity serve while they hold a place
// near the tips to this part of the smallest length the run resolves (an elastic cable's
// stretch, a rigid one's start tolerance), the tension's rounding within some 3 percent of
// the weight; farther out the places are taken from boom tip 1.
constexpr double PLACE_PART = 1.0 / 32.0;
// Classical Runge-Kutta stays stable for an undamped oscillator while omega * dt is below
// 2 * sqrt(2) (the stability region's reach along the imaginary axis).

// One summary line: one blank and the label, up to three values; further values three a
// line under the values.
void summary(int out, std::string_view label, std::span<const float> v) {
    if (v.empty()) {
        core::write(out, msg::LINE, label);
        return;
    }
    const std::size_t first = std::min<std::size_t>(3, v.size());
    core::write(out, "(1x,a,3e13.5)", label, v.first(first));
    const std::string pad(1 + label.size(), ' ');
    for (std::size_t k = first; k < v.size(); k += 3)
        core::write(out, "(a,3e13.5)", pad, v.subspan(k, std::min<std::size_t>(3, v.size() - k)));
}

void write_summary(int out, std::span<const float> P, const CraneScales& sc, const CRANE_DATA& d,
                   const CRANE_WORK& w) {
    const auto n = static_cast<std::size_t>(d.CRANE_NCBL);
    const float L = sc.LENOUT, G = sc.GRAVOUT, RHO = sc.RHOOUT;
    const float tfac = std::sqrt(L / G), ffac = std::sqrt(G / L);
    auto per_cable = [&](auto f) {
        std::vector<float> v;
        for (std::size_t i = 0; i < n; ++i) f(i, v);
        return v;
    };
    core::write_line(out, "");
    summary(out, "Crane & cargo model quantities:", {});
    summary(out, d.CRANE_DOF == 3 ? "3-DOF (Cable swing X, swing Y, stretch)"
                                  : "6-DOF (Cable swing X, swing Y, stretch, + 3 cargo rotations)",
            {});
    if (d.CRANE_DMPCBL[0][2] < 0.0f) {
        summary(out, "Cable(s) are assumed to be rigid", {});
    } else {
        summary(out, "Cable stretch under static load - ",
                per_cable([&](std::size_t i, std::vector<float>& v) { v.push_back(d.CRANE_R0[i] * L); }));
        summary(out, "Cable length  under static load - ",
                per_cable([&](std::size_t i, std::vector<float>& v) { v.push_back(d.CRANE_LCABL[i] * L); }));
        summary(out, "Cable spring constant           - ",
                per_cable([&](std::size_t i, std::vector<float>& v) { v.push_back(d.CRANE_KCABL[i] * RHO * G * L * L); }));
        summary(out, "Cable nat. frequency in stretch - ",
                per_cable([&](std::size_t i, std::vector<float>& v) { v.push_back(d.CRANE_WNCBL[i] * ffac); }));
        summary(out, "Cable nat. period in stretch    - ",
                per_cable([&](std::size_t i, std::vector<float>& v) { v.push_back(TWOPI / d.CRANE_WNCBL[i] * tfac); }));
    }
    const float ws = w.swing_frequency;
    const std::array<float, 1> wsv{ws * ffac}, tsv{TWOPI / ws * tfac};
    summary(out, "Approx nat. frequency in swing  - ", wsv);
    summary(out, "Approx nat. period in swing     - ", tsv);
    summary(out, "Crane initial base position     - ", per_cable([&](std::size_t i, std::vector<float>& v) {
                for (std::size_t k = 0; k < 3; ++k) v.push_back((P[k] + d.CRANE_XBASE[i][k]) * L);
            }));
    summary(out, "Crane initial boom tip position - ", per_cable([&](std::size_t i, std::vector<float>& v) {
                for (std::size_t k = 0; k < 3; ++k) v.push_back((P[k] + d.CRANE_XTIP[i][k]) * L);
            }));
    summary(out, "Crane boom length               - ",
            per_cable([&](std::size_t i, std::vector<float>& v) { v.push_back(d.CRANE_LBOOM[i][0] * L); }));
    summary(out, "Crane boom slew angle           - ",
            per_cable([&](std::size_t i, std::vector<float>& v) { v.push_back(d.CRANE_LBOOM[i][1] * SETUP_DEG); }));
    summary(out, "Crane boom luff angle           - ",
            per_cable([&](std::size_t i, std::vector<float>& v) { v.push_back(d.CRANE_LBOOM[i][2] * SETUP_DEG); }));
    if (n == 1) {
        const std::array<float, 3> stat{(P[0] + d.CRANE_XTIP[0][0]) * L, (P[1] + d.CRANE_XTIP[0][1]) * L,
                                        (P[2] + d.CRANE_XTIP[0][2] - d.CRANE_LCABL[0]) * L};
        summary(out, "Cargo ref pt static  position   - ", stat);
        summary(out, "    (handing straight from boom tip)", {});
    }
    std::array<float, 3> v3{};
    for (std::size_t k = 0; k < 3; ++k) v3[k] = d.CRANE_XCARGO[k] * L;
    summary(out, "Cargo ref pt initial position   - ", v3);
    for (std::size_t k = 0; k < 3; ++k) v3[k] = d.CRANE_VCARGO[k] * std::sqrt(G * L);
    summary(out, "Cargo ref pt initial velocity   - ", v3);
    for (std::size_t k = 0; k < 3; ++k) v3[k] = d.CRANE_RCARGO[k] * L;
    summary(out, "Cargo CG wrt reference point    - ", v3);
    for (std::size_t k = 0; k < 3; ++k) v3[k] = d.CRANE_ACARGO[k] * sc.ANGOUT;
    summary(out, "Cargo rotation wrt reference pt - ", v3);
    summary(out, "Notes:", {});
    summary(out, "- Initial positions are in global coordinates", {});
}

// R * v for the column-major 3 x 3 matrix R.
Vec3 turn(std::span<const float> R, std::span<const float> v) {
    Vec3 out{};
    core::MATVEC(R, 3, 3, v, out);
    return out;
}

// The boat carried as cargo, read from BOAT_FGEOM and completed by its mirror image.
// false after an error (messages written).
bool read_boat_geometry(int out, int inunit, const CraneScales& sc, CRANE_DATA& d, CRANE_WORK& w) {
    d.CRANE_BOATNCMP = 0;
    const std::string& name = w.BOAT_FGEOM;
    if (name.empty() || name[0] == ' ') return true;
    core::OpenRequest how;
    how.file = name;
    how.status = core::FileStatus::Old;
    how.action = core::FileAction::Read;
    if (core::open(inunit, how) != core::IO_OK) {
        core::write(out, "(1x,2a)", msg::BOAT_OPEN, name);
        return false;
    }
    core::hold_read_file("crane boat geometry " + name, name);  // no output of the program goes over it
    core::write(out, "(1x,2a)", msg::BOAT_READING, name);
    const bool whole = claim_crane_unit(out, CRANE_SCRATCH_WHOLE);
    const bool clean = whole && claim_crane_unit(out, CRANE_SCRATCH_CLEAN);
    if (!clean) {
        if (whole) release_crane_unit(CRANE_SCRATCH_WHOLE);
        core::close(inunit);
        return false;
    }
    core::CopyToScratch(inunit, CRANE_SCRATCH_WHOLE, CRANE_SCRATCH_CLEAN);
    core::close(inunit);
    auto done = [] {
        release_crane_unit(CRANE_SCRATCH_WHOLE);
        release_crane_unit(CRANE_SCRATCH_CLEAN);
    };
    int ncomp = 0;
    int status = 0;
    std::array<int, MAXCCMP> kwl{}, ksta{};
    config::RDGEOM(CRANE_SCRATCH_CLEAN, out, w.NGEOCMT, w.GEOCMT, w.CMPNAME, ncomp, MAXCCMP, kwl, ksta,
                   d.CRANE_BOATXYZ, 0, status);
    d.CRANE_BOATKTYP.fill(0);
    if (status != 0) {
        done();
        return false;
    }
    core::write(out, "(1x,2a)", msg::BOAT_READ, name);
    if (2 * ncomp > MAXCCMP) {
        core::write(out, msg::LINE, msg::BOAT_MAXCCMP);
        done();
        return false;
    }
    int nfenode = 0, nfeelem = 0;
    std::array<int, MAXCCMP> kctype{}, newwl{}, kspwl{}, newst{}, kspst{}, igfcmp{}, icmporg{};
    std::array<float, MAXCCMP> spwl{}, spst{};
    igfcmp.fill(1);  // every component is reflected
    const std::array<int, 1> syminpf{1};
    std::array<config::Corners, 1> ifeelem{};
    std::array<config::Point3, 1> xyzfe{};
    config::CHKCMP(out, 0, ncomp, kwl, ksta, d.CRANE_BOATXYZ, w.CMPNAME, nfenode, nfeelem,
                   std::span<config::Corners>(ifeelem).first(0), std::span<config::Point3>(xyzfe).first(0),
                   kctype, newwl, kspwl, spwl, newst, kspst, spst, igfcmp, syminpf, icmporg, status);
    done();
    if (status != 0) return false;
    d.CRANE_BOATNCMP = ncomp;
    for (int c = 1; c <= ncomp; ++c) {
        const auto sc_ = static_cast<std::size_t>(c - 1);
        d.CRANE_BOATKWL[sc_] = kwl[sc_];
        d.CRANE_BOATKSTA[sc_] = ksta[sc_];
        for (int k = 1; k <= std::clamp(kwl[sc_], 0, config::MAXWL); ++k)
            for (int j = 1; j <= std::clamp(ksta[sc_], 0, config::MAXSTA); ++j)
                for (int i = 1; i <= 3; ++i) d.CRANE_BOATXYZ[sc_](i, j, k) /= sc.LENIN;
    }
    // The boat is drawn, but only a boat operation puts it in the water: said once, here.
    if (d.CRANE_GTOPT == 5 && d.CRANE_ICNTRL >= 0 && d.CRANE_ICNTRL <= 2)
        core::write(out, msg::BOAT_NO_WATER_FMT, msg::BOAT_NO_WATER_1, d.CRANE_ICNTRL, msg::BOAT_NO_WATER_2,
                    msg::BOAT_NO_WATER_3);
    return true;
}

// The lowest point at distance a from A and b from B: the apex of a V of two cables
// hanging at rest. False when the spheres do not meet.
bool lowest_apex(const Vec3& A, double a, const Vec3& B, double b, Vec3& X) {
    std::array<double, 3> u{};
    double D = 0.0;
    for (std::size_t k = 0; k < 3; ++k) {
        u[k] = static_cast<double>(B[k]) - A[k];
        D += u[k] * u[k];
    }
    D = std::sqrt(D);
    if (D == 0.0) {
        if (a != b) return false;
        X = {A[0], A[1], static_cast<float>(A[2] - a)};
        return true;
    }
    for (double& v : u) v /= D;
    const double s = (a * a - b * b + D * D) / (2.0 * D), r2 = a * a - s * s;
    if (r2 < 0.0) return false;
    // Straight down, less its part along the tips' line.
    std::array<double, 3> down{u[2] * u[0], u[2] * u[1], u[2] * u[2] - 1.0};
    const double dn = std::sqrt(down[0] * down[0] + down[1] * down[1] + down[2] * down[2]);
    const double r = std::sqrt(r2);
    for (std::size_t k = 0; k < 3; ++k)
        X[k] = static_cast<float>(A[k] + s * u[k] + (dn > 0.0 ? r * down[k] / dn : 0.0));
    return true;
}

// The lower of the two points at distances a, b, c from A, B, C. False when there is none
// (or the three lie on one line).
bool lower_meeting(const Vec3& A, double a, const Vec3& B, double b, const Vec3& C, double c, Vec3& X) {
    using D3 = std::array<double, 3>;
    const auto dot = [](const D3& p, const D3& q) { return p[0] * q[0] + p[1] * q[1] + p[2] * q[2]; };
    D3 ex{}, ac{};
    for (std::size_t k = 0; k < 3; ++k) {
        ex[k] = static_cast<double>(B[k]) - A[k];
        ac[k] = static_cast<double>(C[k]) - A[k];
    }
    const double d = std::sqrt(dot(ex, ex));
    if (d == 0.0) return false;
    for (double& v : ex) v /= d;
    const double i = dot(ex, ac);
    D3 ey{ac[0] - i * ex[0], ac[1] - i * ex[1], ac[2] - i * ex[2]};
    const double j = std::sqrt(dot(ey, ey));
    if (!(j > 1.0e-6 * d)) return false;
    for (double& v : ey) v /= j;
    const D3 ez{ex[1] * ey[2] - ex[2] * ey[1], ex[2] * ey[0] - ex[0] * ey[2], ex[0] * ey[1] - ex[1] * ey[0]};
    const double x = (a * a - b * b + d * d) / (2.0 * d);
    const double y = (a * a - c * c + i * i + j * j) / (2.0 * j) - i / j * x;
    const double z2 = a * a - x * x - y * y;
    if (z2 < 0.0) return false;
    const double z = ez[2] > 0.0 ? -std::sqrt(z2) : std::sqrt(z2);
    for (std::size_t k = 0; k < 3; ++k) X[k] = static_cast<float>(A[k] + x * ex[k] + y * ey[k] + z * ez[k]);
    return true;
}

// The set-up of the model, step by step over its own record in the order of the set-up.
struct CraneSetup {
    int msgunit;
    std::span<const float> RGRAV, P, V;
    const CraneScales& sc;
    CRANE_DATA& d;
    CRANE_WORK& w;
    std::size_t n;
    // R turns ship axes into earth axes.
    std::array<float, 9> R{}, RT{};

    // Rigid stretch, or the stability of one elastic cable; false when unstable.
    bool cable_stretch(float DTH);
    // Pay-out, control channels and boom rates start at rest.
    void start_at_rest();
    void boom_geometry();
    // Base and tip relative to the reference point, and turned into earth axes.
    void to_reference_point();
    void cargo_start();
    // Option 3: where the cables from tips 1 and N (and 2, with four) all have their
    // lengths, at the ship's attitude as it stands.
    Vec3 hanging_apex() const;
    // Inertia about the reference point (parallel axes).
    void inertia_at_reference();
    // The boat channels of the launch and recovery options.
    void boat_channels();
    // External load and hold flags; false for a number of cables without them.
    bool hold_flags();
    // A boat the winch lowers into the water: a count whose sub-step the water's stiffness
    // would cut into more parts than a sub-step takes is refused (the message written).
    bool water_followed(float DTH) const;
    // The cables hanging from their tips, rigid ones at their lengths, and the held angles
    // as they hold them; false (messages written when `report`) for a start they cannot
    // reach.
    bool start_reachable(bool report);
    // The origin of the places the run integrates: the ship's centre of gravity where single
    // precision holds the cargo's place there, else boom tip 1.
    void choose_origin();
    // Several cables of a cargo that turns, from a ship that starts turned: a start out of
    // their reach as given is turned with the ship, about cable 1's attachment point, when
    // that brings it within.
    void turn_with_ship();
    // The cargo's velocity and rate of turn at the start, from the ship's.
    void start_moving();
};

// The hold flags of a number of cables (x, y, z, roll, pitch, yaw: 1 free, 0 held); false
// for a number without them.
bool hold_pattern(int ncbl, std::array<int, 6>& free) {
    switch (ncbl) {
    case 1: free = {1, 1, 1, 1, 1, 1}; return true;
    case 2: free = {1, 1, 1, 1, 0, 1}; return true;
    case 4: free = {1, 0, 1, 1, 0, 0}; return true;
    default: return false;
    }
}

bool CraneSetup::cable_stretch(float DTH) {
    const bool rigid = n > 1 || d.CRANE_INCABLE == 0 || d.CRANE_DMPCBL[0][2] < 0.0f;
    if (rigid)
        for (std::size_t i = 0; i < n; ++i) d.CRANE_DMPCBL[i][2] = -1.0f;
    else
        d.CRANE_WNCBL[0] = std::sqrt(d.CRANE_KCABL[0] / d.CRANE_MCARGO);
    // The time step's own bounds, hanging, in its own scaled units, so that the set-up holds
    // the sub-steps to the limits their checks hold them to: an elastic cable's fastest
    // modes, and the damping of every cable.
    const float M = d.CRANE_MCARGO, Lb = d.CRANE_LCAVG, sL = std::sqrt(Lb);
    const int opt = d.CRANE_INCARGO;
    const bool six = d.CRANE_DOF == 6;
    const Vec3 rc = six && opt >= 3 ? d.CRANE_RCARGO : Vec3{};
    const Vec3 at = six && opt == 5 ? d.CRANE_RATPT[0] : Vec3{};
    const float jmin = six ? static_cast<float>(principal_moments(d.cargo_inertia_cg)[0]) / (M * Lb * Lb) : 0.0f;
    std::array<float, 6 * MAXCBL> damp{};
    for (std::size_t c = 0; c < n; ++c) {
        for (std::size_t i = 0; i < 3; ++i) damp[6 * c + i] = d.CRANE_DMPCBL[c][i] / (M * sL);
        for (std::size_t i = 3; i < 6; ++i) damp[6 * c + i] = d.CRANE_DMPCBL[c][i] / (M * Lb * sL);
    }
    CargoDamping cd;
    cd.damp = std::span<const float>(damp).first(6 * n);
    cd.ncbl = n;
    cd.elastic = !rigid;
    cd.six = six;
    cd.jmin = jmin;
    cd.from_cable = Vec3{(rc[0] - at[0]) / Lb, (rc[1] - at[1]) / Lb, (rc[2] - at[2]) / Lb};
    const float decay = damping_decay(cd);  // scaled
    float w = 0.0f;                         // per time unit of the run
    if (!rigid) {
        CableModes m;
        m.kappa2 = d.CRANE_KCABL[0] * Lb / M;
        m.elastic = true;
        m.arm = norm(cd.from_cable);
        m.jmin = jmin;
        w = std::sqrt(fastest_mode_squared(m) / Lb);
    }
    // A count is taken where both stay below their limits, tested as the sub-steps test them.
    const auto mode_taken = [&](int istp) { return w * DTH / static_cast<float>(istp) < RK4_OSCILLATION_LIMIT; };
    const auto decay_taken = [&](int istp) {
        return !(decay * (DTH / static_cast<float>(istp) / sL) > RK4_DECAY_LIMIT);
    };
    const auto taken = [&](int istp) { return mode_taken(istp) && decay_taken(istp); };
    if (taken(std::max(d.CRANE_ISTP, 1))) return true;
    const float tunit = std::sqrt(sc.LENIN / sc.GRAVIN);
    // The least count taken: the limits' quotient, stepped to where the tests in single
    // precision turn.
    const double over = std::max(std::ceil(static_cast<double>(w) * DTH / RK4_OSCILLATION_LIMIT),
                                 std::ceil(static_cast<double>(decay) * DTH / sL / RK4_DECAY_LIMIT));
    int want = static_cast<int>(std::clamp(over, 1.0, static_cast<double>(MAXISTP) + 1.0));
    while (want <= MAXISTP && !taken(want)) ++want;
    while (want > 1 && taken(want - 1)) --want;
    // The longest sub-step both hold (s): the ship step that would serve at the most.
    const float longest =
        std::min(w > 0.0f ? RK4_OSCILLATION_LIMIT / w : 1e30f, decay > 0.0f ? RK4_DECAY_LIMIT * sL / decay : 1e30f) *
        tunit;
    core::write(msgunit, msg::LINE, msg::STABLE_1);
    if (!mode_taken(std::max(d.CRANE_ISTP, 1)))
        core::write(msgunit, msg::STABLE_2_FMT, msg::STABLE_2, w / tunit, msg::STABLE_2B);
    if (!decay_taken(std::max(d.CRANE_ISTP, 1)))
        core::write(msgunit, msg::STABLE_2_FMT, msg::STABLE_DAMP_2, decay / (sL * tunit), msg::STABLE_DAMP_2B);
    say_setup_count(msgunit, want, longest);
    if (!rigid) core::write(msgunit, msg::LINE, msg::STABLE_4);
    core::write(msgunit, msg::LINE, msg::STABLE_5);
    return false;
}

bool CraneSetup::water_followed(float DTH) const {
    if (!HangingBoatInWater(d)) return true;
    const float J = d.CRANE_DOF == 6 ? static_cast<float>(principal_moments(d.cargo_inertia_cg)[0]) : 0.0f;
    const float w = std::sqrt(HangingBoatWaterStiffness(d, J));  // per time unit of the run
    // The parts of a sub-step, as the time step counts them.
    const auto taken = [&](int istp) {
        return !(std::ceil(w * (DTH / static_cast<float>(istp)) / WATER_RADIANS_A_PART) > static_cast<float>(MAXISTP));
    };
    if (taken(std::max(d.CRANE_ISTP, 1))) return true;
    const float tunit = std::sqrt(sc.LENIN / sc.GRAVIN);
    int want = std::max(d.CRANE_ISTP, 1);
    while (want <= MAXISTP && !taken(want)) ++want;
    const float longest = static_cast<float>(MAXISTP) * WATER_RADIANS_A_PART / w * tunit;
    core::write(msgunit, msg::LINE, msg::STABLE_1);
    core::write(msgunit, msg::STABLE_2_FMT, msg::STABLE_WATER_2, w / tunit, msg::STABLE_WATER_2B);
    say_setup_count(msgunit, want, longest);
    core::write(msgunit, msg::LINE, msg::STABLE_5);
    return false;
}

void CraneSetup::start_at_rest() {
    const auto nctrl = static_cast<std::size_t>(std::clamp(d.CRANE_NCTRL, 0, MAXCTRL));
    for (std::size_t i = 0; i < n; ++i) {
        d.CRANE_DLCBL[i].fill(0.0f);
        for (std::size_t k = 3; k < 6; ++k) d.CRANE_LBOOM[i][k] = 0.0f;
    }
    for (std::size_t k = 0; k < nctrl; ++k) d.CRANE_CTRL[k] = d.CRANE_CTRLRT[k] = 0.0f;
}

void CraneSetup::boom_geometry() {
    for (std::size_t i = 0; i < n; ++i) {
        auto& tip = d.CRANE_RTIP[i];
        auto& boom = d.CRANE_LBOOM[i];
        const auto& base = d.CRANE_RBASE0[i];
        if (d.CRANE_INBOOM == 0) {
            const float dx = tip[0] - base[0], dy = tip[1] - base[1], dz = tip[2] - base[2];
            boom[0] = std::sqrt(dx * dx + dy * dy + dz * dz);
            boom[1] = std::atan2(dy, dx);
            boom[2] = std::atan2(dz, std::sqrt(dx * dx + dy * dy));
        } else {
            const float cl = std::cos(boom[2]), sl = std::sin(boom[2]);
            tip[0] = base[0] + boom[0] * cl * std::cos(boom[1]);
            tip[1] = base[1] + boom[0] * cl * std::sin(boom[1]);
            tip[2] = base[2] + boom[0] * sl;
        }
    }
}

void CraneSetup::to_reference_point() {
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t k = 0; k < 3; ++k) {
            d.CRANE_RBASE0[i][k] -= RGRAV[k];
            d.CRANE_RTIP[i][k] -= RGRAV[k];
        }
        d.CRANE_XBASE[i] = turn(R, d.CRANE_RBASE0[i]);
        const Vec3 xt = turn(R, std::span<const float>(d.CRANE_RTIP[i]).first(3));
        d.CRANE_XTIP[i].fill(0.0f);
        std::copy(xt.begin(), xt.end(), d.CRANE_XTIP[i].begin());
        std::fill(d.CRANE_RTIP[i].begin() + 3, d.CRANE_RTIP[i].end(), 0.0f);
        std::copy_n(d.CRANE_RTIP[i].begin(), 3, d.CRANE_RTIP0[i].begin());
    }
}

// The cargo's initial position, by the input option, placed from the ship's position: far
// down a run the global position is a rounded sum, and the ship-relative one is kept for
// the integration's start.
void CraneSetup::cargo_start() {
    const Vec3 T1{d.CRANE_XTIP[0][0], d.CRANE_XTIP[0][1], d.CRANE_XTIP[0][2]};
    const Vec3& sw = w.CRANE_SWING;
    const float lc = d.CRANE_LCABL0[0] + sw[2] + d.CRANE_R0[0] * std::cos(sw[1]);
    const Vec3 H{T1[0] + lc * std::cos(sw[0]) * std::sin(sw[1]), T1[1] + lc * std::sin(sw[0]) * std::sin(sw[1]),
                 T1[2] - lc * std::cos(sw[1])};
    const int opt = d.CRANE_INCARGO;
    if (d.CRANE_DOF == 3 && opt >= 3 && opt <= 5) {
        core::write_line(msgunit, "");
        core::write(msgunit, msg::LINE, msg::NOTE_1);
        if (opt == 3) {
            core::write(msgunit, msg::LINE, msg::NOTE_3_RC);
        } else {
            core::write(msgunit, msg::LINE, opt == 4 ? msg::NOTE_4_ROT : msg::NOTE_5_ROT);
            core::write(msgunit, msg::LINE, msg::NOTE_RC_AC);
        }
        d.CRANE_RCARGO.fill(0.0f);
        if (opt >= 4) d.CRANE_ACARGO.fill(0.0f);
        if (opt == 5)
            for (std::size_t i = 0; i < n; ++i) d.CRANE_RATPT[i].fill(0.0f);
    }
    auto zero_ratpt = [&] {
        for (std::size_t i = 0; i < n; ++i) d.CRANE_RATPT[i].fill(0.0f);
    };
    Vec3 rel{};  // from the ship's position
    std::array<double, 3> from_tip{};  // from tip 1, in double: the place a stiff cable starts at
    const std::array<double, 3> swung{lc * std::cos(static_cast<double>(sw[0])) * std::sin(static_cast<double>(sw[1])),
                                      lc * std::sin(static_cast<double>(sw[0])) * std::sin(static_cast<double>(sw[1])),
                                      -lc * std::cos(static_cast<double>(sw[1]))};
    switch (opt) {
    case 1: {
        for (std::size_t k = 0; k < 3; ++k) rel[k] = d.CRANE_XCARGO[k] - RGRAV[k];
        std::array<double, 3> apart{};
        for (std::size_t k = 0; k < 3; ++k)
            apart[k] = static_cast<double>(d.CRANE_XCARGO[k]) - RGRAV[k] - d.CRANE_RTIP[0][k];
        from_tip = mul_double(R, apart);
        rel = turn(R, rel);
        break;
    }
    case 2:
    case 4:
        rel = H;
        from_tip = swung;
        break;
    case 3:
        rel = hanging_apex();
        for (std::size_t k = 0; k < 3; ++k) from_tip[k] = static_cast<double>(rel[k]) - T1[k];
        break;
    case 5: {
        // Cable 1's attachment point at the cable end: the cargo turned by its angles.
        const Vec3 a = turn(body_to_earth(d.CRANE_ACARGO), d.CRANE_RATPT[0]);
        for (std::size_t k = 0; k < 3; ++k) {
            rel[k] = H[k] - a[k];
            from_tip[k] = swung[k] - a[k];
        }
        break;
    }
    default:
        rel = {T1[0], T1[1], T1[2] - d.CRANE_LCABL[0]};
        from_tip = {0.0, 0.0, -static_cast<double>(d.CRANE_LCABL[0])};
        break;
    }
    d.cargo_from_tip = from_tip;
    std::copy_n(d.CRANE_RTIP[0].begin(), 3, d.cargo_tip_ship.begin());
    for (std::size_t k = 0; k < 3; ++k) d.CRANE_XCARGO[k] = P[k] + rel[k];
    d.cargo_x_from_ship = rel[0];
    d.cargo_ship_x = P[0];
    if (opt <= 2) d.CRANE_RCARGO.fill(0.0f);
    if (opt <= 3) d.CRANE_ACARGO.fill(0.0f);
    if (opt <= 4) zero_ratpt();
    d.CRANE_WCARGO.fill(0.0f);
    d.CRANE_DWCARGO.fill(0.0f);
    for (std::size_t k = 0; k < 3; ++k) d.CRANE_VCARGO[k] = V[k];
    d.CRANE_DVCARGO.fill(0.0f);
}

// The cargo starts moving as if fixed to the ship, so that no swing starts that nothing
// caused (a rolling ship's tips move unlike its centre of gravity): on one cable its end
// moves with tip 1; placed at a point of the ship or on several cables its reference point
// moves with the ship, which keeps every cable at its length. A body turns with the ship.
void CraneSetup::start_moving() {
    if (V.size() < 6) return;
    const Vec3 w{V[3], V[4], V[5]};
    const bool turning = d.CRANE_DOF == 6;
    const int opt = d.CRANE_INCARGO;
    Vec3 moving{static_cast<float>(d.cargo_x_from_ship), d.CRANE_XCARGO[1] - P[1], d.CRANE_XCARGO[2] - P[2]};
    Vec3 end{};  // from the reference point to the point that moves so
    if (n == 1 && opt != 1 && opt != 3) {
        moving = Vec3{d.CRANE_XTIP[0][0], d.CRANE_XTIP[0][1], d.CRANE_XTIP[0][2]};
        if (turning) end = mul(body_to_earth(d.CRANE_ACARGO), d.CRANE_RATPT[0]);
    }
    const Vec3 v = cross(w, moving), spin = cross(w, end);
    for (std::size_t k = 0; k < 3; ++k) d.CRANE_VCARGO[k] = V[k] + v[k] - (turning ? spin[k] : 0.0f);
    if (turning) d.CRANE_WCARGO = w;
}

Vec3 CraneSetup::hanging_apex() const {
    const std::size_t last = n == 0 ? 0 : n - 1;
    const auto tip = [&](std::size_t i) { return Vec3{d.CRANE_XTIP[i][0], d.CRANE_XTIP[i][1], d.CRANE_XTIP[i][2]}; };
    const auto length = [&](std::size_t i) { return static_cast<double>(d.CRANE_LCABL[i]); };
    Vec3 X{};
    if (n > 2 && lower_meeting(tip(0), length(0), tip(1), length(1), tip(last), length(last), X)) return X;
    if (lowest_apex(tip(0), length(0), tip(last), length(last), X)) return X;
    // Out of reach: below the middle of the tips, for the reach check to refuse.
    for (std::size_t k = 0; k < 3; ++k) X[k] = 0.5f * (d.CRANE_XTIP[0][k] + d.CRANE_XTIP[last][k]);
    X[2] -= 0.5f * (d.CRANE_LCABL[0] + d.CRANE_LCABL[last]);
    return X;
}

void CraneSetup::inertia_at_reference() {
    add_point_inertia(d.CRANE_ICARGO, d.CRANE_RCARGO, d.CRANE_MCARGO);
}

void CraneSetup::boat_channels() {
    if (d.CRANE_ICNTRL >= 3 && d.CRANE_ICNTRL <= 5) {
        d.CRANE_PHASE = 1;
        const auto k = static_cast<std::size_t>(d.CRANE_NCTRL);
        d.CRANE_NCTRL += 2;
        d.CRANE_RTSCL[k] = SETUP_DEG;
        d.CRANE_RTLIM[k] = 1.3962634f;
        d.CRANE_RTSCL[k + 1] = 1.0f;
        d.CRANE_RTLIM[k + 1] = 10.0f;
        d.CRANE_CTRL[k] = d.CRANE_CTRL[k + 1] = 0.0f;
        d.CRANE_CTRLRT[k] = d.CRANE_CTRLRT[k + 1] = 0.0f;
        d.CRANE_FREEBOAT = CraneFreeBoat{};
    } else {
        d.CRANE_PHASE = 0;
    }
}

bool CraneSetup::hold_flags() {
    d.CRANE_FEXT.fill(0.0f);
    if (!hold_pattern(d.CRANE_NCBL, d.CRANE_FREEDOF)) {
        // The input check refuses three cables; kept for a model filled by other means.
        core::write(6, msg::LINE, msg::LOGIC_CONSTRAINTS);
        return false;
    }
    return true;
}

bool CraneSetup::start_reachable(bool report) {
    const auto say = [&](const auto&... a) {
        if (report) core::write(msgunit, a...);
    };
    // Relative tolerances: a start typed to the centimetre on cables of some metres.
    constexpr float ANGLE_TOL = 1.0e-3f;
    const float L = sc.LENOUT;
    const std::array<float, 9> B = body_to_earth(d.CRANE_ACARGO);
    // One elastic cable takes its stretch from where the cargo starts, above its tip too
    // (the cable's end is followed by its position there); a rigid one must start at its
    // length. Swung by its angles (options 2, 4, 5) a rigid cable may stand above the
    // horizontal (the cargo then falls free until it is taut again); a cargo placed at a
    // point on one must hang down from its tip.
    const bool single = n == 1, elastic = single && d.CRANE_DMPCBL[0][2] >= 0.0f;
    const int opt = d.CRANE_INCARGO;
    const bool swung = opt == 2 || opt == 4 || opt == 5;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 rho = turn(B, d.CRANE_RATPT[i]);
        Vec3 span{};
        // From tip 1, where the cargo was placed from (far from the ship's centre of gravity
        // the places themselves are rounded by more than a short cable's tolerance).
        const std::array<double, 3> apart = mul_double(
            R, {static_cast<double>(d.CRANE_RTIP[i][0]) - d.CRANE_RTIP[0][0],
                static_cast<double>(d.CRANE_RTIP[i][1]) - d.CRANE_RTIP[0][1],
                static_cast<double>(d.CRANE_RTIP[i][2]) - d.CRANE_RTIP[0][2]});
        for (std::size_t k = 0; k < 3; ++k) span[k] = static_cast<float>(apart[k] - d.cargo_from_tip[k] - rho[k]);
        const float length = d.CRANE_LCABL[i], spans = norm(span);
        const int cable = static_cast<int>(i) + 1;
        if (span[2] <= 0.0f && !(single && (elastic || swung))) {
            say(msg::START_CABLE_FMT, msg::START_ABOVE_1, cable, msg::START_ABOVE_2, -span[2] * L,
                        msg::START_ABOVE_3);
            return false;
        }
        if (!elastic && !(std::fabs(spans - length) <= LENGTH_TOL * length)) {
            say(msg::START_CABLE_FMT, msg::START_SPAN_1, cable, msg::START_SPAN_2, spans * L,
                        msg::START_SPAN_3);
            say(msg::START_VALUE_FMT, msg::START_SPAN_4, length * L, msg::START_SPAN_5);
            return false;
        }
    }
    // The freedoms the cables hold are those of a cargo that turns. The sway, held at the
    // rate of the tips' mean, keeps the offset it starts with.
    if (d.CRANE_DOF != 6 || n < 2) return true;
    const int cables = static_cast<int>(n);
    std::array<int, 6> free{};
    hold_pattern(cables, free);
    for (const std::size_t a : {std::size_t{1}, std::size_t{2}}) {
        if (free[a + 3] != 0) continue;
        const float off = std::remainder(d.CRANE_ACARGO[a] - P[a + 3], TWOPI);
        if (std::fabs(off) <= ANGLE_TOL) continue;
        const std::string_view what = a == 1 ? msg::START_PITCH : msg::START_YAW;
        say(msg::START_HELD_FMT, msg::START_HELD_1, cables, msg::START_HELD_2, what, msg::START_ANGLE);
        say("(1x,a,f10.3,2a)", "        ", std::fabs(off) * SETUP_DEG, msg::START_ANGLE_2, what);
        return false;
    }
    return true;
}

void CraneSetup::choose_origin() {
    // The run's coordinates: x from the ship's, y and z global. The cargo keeps about its
    // cable's length from its tip.
    const auto farthest = [](const std::array<double, 3>& x) {
        return std::max({std::fabs(x[0]), std::fabs(x[1]), std::fabs(x[2])});
    };
    double out = farthest({d.cargo_x_from_ship, d.CRANE_XCARGO[1], d.CRANE_XCARGO[2]});
    float shortest = d.CRANE_LCABL[0];
    for (std::size_t i = 0; i < n; ++i) {
        out = std::max(out, farthest({d.CRANE_XTIP[i][0], static_cast<double>(P[1]) + d.CRANE_XTIP[i][1],
                                      static_cast<double>(P[2]) + d.CRANE_XTIP[i][2]}) + d.CRANE_LCABL[i]);
        shortest = std::min(shortest, d.CRANE_LCABL[i]);
    }
    const bool elastic = n == 1 && d.CRANE_DMPCBL[0][2] >= 0.0f;
    const double resolved = elastic ? d.CRANE_R0[0] : LENGTH_TOL * shortest;
    d.from_tip = !(out <= PLACE_PART * resolved / std::numeric_limits<float>::epsilon());
    d.crane_origin = {};
    if (!d.from_tip) return;
    const std::array<double, 3> tip1 = mul_double(R, {d.CRANE_RTIP[0][0], d.CRANE_RTIP[0][1], d.CRANE_RTIP[0][2]});
    d.crane_origin = {tip1[0], P[1] + tip1[1], P[2] + tip1[2]};
}

void CraneSetup::turn_with_ship() {
    if (n < 2 || d.CRANE_DOF != 6 || start_reachable(false)) return;
    const Vec3 ang = d.CRANE_ACARGO, x = d.CRANE_XCARGO;
    const double x_from_ship = d.cargo_x_from_ship;
    const std::array<float, 9> B = body_to_earth(ang);
    std::array<float, 9> T{};
    core::MATMLT(R, 3, 3, B, 3, T);  // the ship's turn after the cargo's own
    d.CRANE_ACARGO = {std::atan2(T[5], T[8]), -std::asin(std::clamp(T[2], -1.0f, 1.0f)), std::atan2(T[1], T[0])};
    const Vec3 before = turn(B, d.CRANE_RATPT[0]), after = turn(T, d.CRANE_RATPT[0]);
    const std::array<double, 3> from_tip = d.cargo_from_tip;
    for (std::size_t k = 0; k < 3; ++k) {
        d.CRANE_XCARGO[k] += before[k] - after[k];
        d.cargo_from_tip[k] += static_cast<double>(before[k]) - after[k];
    }
    d.cargo_x_from_ship += before[0] - after[0];
    if (start_reachable(false)) return;
    d.CRANE_ACARGO = ang;
    d.CRANE_XCARGO = x;
    d.cargo_x_from_ship = x_from_ship;
    d.cargo_from_tip = from_tip;
}

}  // namespace

void SetupCraneModel(int msgunit, int inunit, float DTH, std::span<const float> RGRAV, std::span<const float> P,
                     std::span<const float> V, const CraneScales& sc, int& status) {
    status = 0;
    CRANE_DATA& d = crane_data();
    CRANE_WORK& w = crane_work();
    CraneSetup s{msgunit, RGRAV, P, V, sc, d, w, static_cast<std::size_t>(std::clamp(d.CRANE_NCBL, 0, MAXCBL))};
    if (!s.cable_stretch(DTH)) {
        status = 1;
        return;
    }
    s.start_at_rest();
    core::ROTM6T(P.first(6), s.R, s.RT);
    s.boom_geometry();
    s.to_reference_point();
    s.cargo_start();
    s.turn_with_ship();
    s.start_moving();
    s.choose_origin();
    // Swing frequency for the summary.
    w.swing_frequency = 1.0f / std::sqrt(d.CRANE_LCAVG + d.CRANE_RATPT[0][2] - d.CRANE_RCARGO[2]);
    s.inertia_at_reference();
    s.boat_channels();
    // Event state of the time step.
    d.CRANE_SUBMODE = 0;
    d.CRANE_FIRSTCALL = true;
    d.CRANE_KSTART = 0;  // not started: the first step holds the state placed here
    d.CRANE_RESETREQ = false;
    write_summary(msgunit, P, sc, d, w);
    if (!read_boat_geometry(msgunit, inunit, sc, d, w)) status = 1;
    if (!s.hold_flags()) status = 1;
    if (status == 0 && !s.water_followed(DTH)) status = 1;
    if (status == 0 && !s.start_reachable(true)) {
        core::write(msgunit, msg::LINE, msg::ABORTED);
        status = 1;
    }
}

void SETCRANE(int msgunit, int inunit, float DTH, std::span<const float> RGRAV, std::span<const float> P,
              std::span<const float> V, float RHOIN, float GRAVIN, float LENIN, float ANGIN, float RHOOUT,
              float GRAVOUT, float LENOUT, float ANGOUT, int& status) {
    const CraneScales sc{RHOIN, GRAVIN, LENIN, ANGIN, RHOOUT, GRAVOUT, LENOUT, ANGOUT};
    ReadCraneInput(msgunit, inunit, sc, status);
    if (status != 0) return;
    SetupCraneModel(msgunit, inunit, DTH, RGRAV, P, V, sc, status);
}

}  // namespace zeview::crane
