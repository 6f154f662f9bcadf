// boat.cpp: the launch and recovery of a boat carried as the crane's cargo (control options
// 3, 4 and 5), one ship step after the cable and cargo have been integrated: contacts of the
// hook and of the hanging boat with the ship's side, the release check over the deck, the
// water on the hanging boat, the free fall, the boat afloat under its own rudder and
// throttle against the ship's hull, the hook-up and the exchanges of the crane's cargo.
//
// The ship tables are in the ship's geometry system (x from the bow, positive forward, z up,
// the crane working over the side of negative y) in the run's own length unit; a table point
// P lies at R (P / L - RGRAV) + X_s in earth axes.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/fio.hpp"
#include "core/geomutil.hpp"
#include "core/rotations.hpp"
#include "crane/crane.hpp"
#include "crane/crane_internal.hpp"
#include "crane/messages.hpp"
#include "seaway/evaluation.hpp"

namespace zeview::crane {
namespace {

// Deck-edge profile of each known ship: the station and five (y, z) from low to high; the
// last is the deck point.
struct Profile {
    float x;
    std::array<std::array<float, 2>, 5> yz;
};
constexpr std::array<Profile, 5> kProfiles{{
    {-187.25f, {{{-17.782f, -4.676f}, {-19.102f, -0.076f}, {-20.603f, 6.177f}, {-22.364f, 14.773f}, {-23.174f, 18.946f}}}},
    {-250.0f, {{{-21.78f, -5.609f}, {-23.051f, -2.904f}, {-25.529f, 5.964f}, {-26.876f, 12.002f}, {-28.814f, 21.0f}}}},
    {-150.0f, {{{-10.624f, -2.78f}, {-11.451f, -1.317f}, {-11.45f, 0.537f}, {-11.208f, 3.133f}, {-10.273f, 6.5f}}}},
    {-206.0f, {{{-18.28f, -6.152f}, {-19.91f, -1.094f}, {-21.61f, 5.549f}, {-22.543f, 9.872f}, {-24.104f, 17.7f}}}},
    {-249.5f, {{{-23.06f, -4.941f}, {-24.7f, 0.006f}, {-25.57f, 3.361f}, {-27.14f, 10.197f}, {-29.14f, 19.179f}}}},
}};

// Half the waterline outline of ships 1, 4 and 5 (points 1 to 7); points 8 to 14 are these
// in reverse order with y negated.
using Outline = std::array<std::array<float, 2>, 7>;
constexpr Outline kOutline1{{{0.72f, 0.0f}, {-57.47f, -12.68f}, {-118.06f, -18.32f}, {-191.14f, -19.13f},
                             {-246.98f, -17.95f}, {-283.8f, -13.65f}, {-289.67f, -10.21f}}};
constexpr Outline kOutline4{{{0.04f, 0.0f}, {-48.49f, 12.02f}, {-98.02f, 18.64f}, {-148.01f, 20.11f},
                             {-198.02f, 20.25f}, {-248.03f, 19.54f}, {-298.0f, 17.42f}}};
constexpr Outline kOutline5{{{0.81f, 0.0f}, {-59.58f, 13.59f}, {-120.79f, 22.47f}, {-182.67f, 24.46f},
                             {-244.58f, 24.73f}, {-306.5f, 23.98f}, {-368.37f, 21.67f}}};

// The built-in boat in boat axes, feet; point 6 is the keel point under the bow.
constexpr std::array<Vec3, 10> kBoatOutline{{{-8.5f, 5.0f, 1.3f}, {-8.5f, 5.0f, 0.0f}, {5.0f, 5.0f, 1.7f},
                                             {5.0f, 5.0f, 0.0f}, {15.3f, 0.0f, 2.0f}, {12.0f, 0.0f, -0.8f},
                                             {5.0f, -5.0f, 1.7f}, {5.0f, -5.0f, 0.0f}, {-8.5f, -5.0f, 1.3f},
                                             {-8.5f, -5.0f, 0.0f}}};
// Its plan outline afloat, feet.
constexpr std::array<std::array<float, 2>, 5> kBoatPlan{
    {{-8.5f, 5.0f}, {7.0f, 5.0f}, {15.3f, 0.0f}, {7.0f, -5.0f}, {-8.5f, -5.0f}}};

// The step's constants of the run's unit system.
struct BoatUnits {
    int system = 0;
    float foot = 0.0025f;        // one foot, non-dimensional
    float hook_mass = 2.4372097e-08f;
    float tolerance = 0.0125f;   // hook-up tolerance
    float velocity = 1.0f;       // a velocity of the messages: sqrt(G L)
};

BoatUnits boat_units(const CraneScales& sc, int gtopt) {
    BoatUnits u;
    const float L = sc.LENIN, G = sc.GRAVIN, RHO = sc.RHOIN;
    u.system = crane_unit_system(G);
    u.velocity = std::sqrt(G * L);
    if (u.system == 1) {
        u.foot = 1.0f / L;
        u.hook_mass = 3.10559f / (RHO * L * L * L);
        u.tolerance = (gtopt == 5 ? 1.5f : 5.0f) / L;
    } else if (u.system == 2) {
        u.foot = 0.3048f / L;
        u.hook_mass = 45.3f / (RHO * L * L * L);
        u.tolerance = (gtopt == 5 ? 0.4571777f : 1.5239257f) / L;
    } else {
        u.tolerance = gtopt == 5 ? 0.00375f : 0.0125f;
    }
    return u;
}

// The ship's frame of the step: a table point to earth, with its velocity.
struct ShipFrame {
    M3 R{};
    Vec3 Xs{}, Vs{}, w{}, G{};
    float L = 1.0f;
    Vec3 arm(float x, float y, float z) const {
        return mul(R, Vec3{x / L - G[0], y / L - G[1], z / L - G[2]});
    }
    Vec3 point(float x, float y, float z) const {
        const Vec3 r = arm(x, y, z);
        return {r[0] + Xs[0], r[1] + Xs[1], r[2] + Xs[2]};
    }
    Vec3 velocity(float x, float y, float z) const {
        const Vec3 r = cross(w, arm(x, y, z));
        return {Vs[0] + r[0], Vs[1] + r[1], Vs[2] + r[2]};
    }
};

struct Side {
    std::array<Vec3, 5> E{}, V{};
};

Side side_of(const ShipFrame& s, int kind) {
    Side e;
    const Profile& p = kProfiles[static_cast<std::size_t>(kind - 1)];
    for (std::size_t i = 0; i < 5; ++i) {
        e.E[i] = s.point(p.x, p.yz[i][0], p.yz[i][1]);
        e.V[i] = s.velocity(p.x, p.yz[i][0], p.yz[i][1]);
    }
    return e;
}

// The side's y and velocity at height z (not above the deck point): linear in height between
// the first profile point from the second upward that is not below z and the one before
// (the lowest segment extended below the first point).
void side_at(const Side& e, float z, float& y, Vec3& v) {
    std::size_t i = 1;
    while (i < 4 && e.E[i][2] < z) ++i;
    const Vec3& a = e.E[i - 1];
    const Vec3& b = e.E[i];
    const float dz = b[2] - a[2];
    const float s = dz != 0.0f ? (z - a[2]) / dz : 1.0f;
    y = a[1] + s * (b[1] - a[1]);
    for (std::size_t c = 0; c < 3; ++c) v[c] = e.V[i - 1][c] + s * (e.V[i][c] - e.V[i - 1][c]);
}

// The built-in boat's outline points in earth axes at the cargo's pose.
std::array<Vec3, 10> boat_points(const CRANE_DATA& d, float foot) {
    const std::array<float, 6> x{0.0f, 0.0f, 0.0f, d.CRANE_ACARGO[0], d.CRANE_ACARGO[1], d.CRANE_ACARGO[2]};
    M3 Rb{}, RbT{};
    core::ROTM6T(x, Rb, RbT);
    std::array<Vec3, 10> b{};
    for (std::size_t k = 0; k < 10; ++k) {
        const Vec3 r = mul(Rb, Vec3{foot * kBoatOutline[k][0], foot * kBoatOutline[k][1], foot * kBoatOutline[k][2]});
        for (std::size_t c = 0; c < 3; ++c) b[k][c] = d.CRANE_XCARGO[c] + r[c];
    }
    return b;
}

struct Water {
    float eta = 0.0f, dx = 0.0f, dy = 0.0f, w = 0.0f;
};

// The incident wave at (x, y, 0): elevation, slopes and (full) the water's vertical velocity.
Water water_at(float t, const CraneStepSeaway& sea, std::span<const float> amplitudes, float x, float y, bool full) {
    Water r;
    if (sea.sea == nullptr) return r;
    const seaway::WaveField f = crane_wave_field(sea, amplitudes);
    seaway::WaveResults res;
    const std::array<float, 3> point{x, y, 0.0f};
    seaway::EvalIncidentWave(t, f, 0.0f, sea.sea->WDEPTH, 1, point, 0, full ? 0 : 1, res);
    if (!res.eta.empty()) r.eta = res.eta[0];
    if (!res.dx.empty()) r.dx = res.dx[0];
    if (!res.dy.empty()) r.dy = res.dy[0];
    if (full && !res.w.empty()) r.w = res.w[0];
    return r;
}

// The winch's control channel: after the trolley or the luff of options 3 and 4, after
// the slew and the luff of option 5.
std::size_t winch_channel(const CRANE_DATA& d) { return d.CRANE_ICNTRL == 5 ? 2 : 1; }

// The boat channels: rudder angle (NV - 1) and throttle (NV), read as a pair; what is read
// is also the rate reached.
struct BoatChannels {
    std::size_t rudder = 0, throttle = 1;
};
BoatChannels channels_of(const CRANE_DATA& d) {
    const auto nv = static_cast<std::size_t>(std::clamp(d.CRANE_NCTRL, 2, MAXCTRL));
    return {nv - 2, nv - 1};
}
BoatChannels boat_channels(CRANE_DATA& d) {
    const BoatChannels c = channels_of(d);
    d.CRANE_CTRLRT[c.rudder] = d.CRANE_CTRL[c.rudder];
    d.CRANE_CTRLRT[c.throttle] = d.CRANE_CTRL[c.throttle];
    return c;
}

// After a step against the ship's side (the cargo already put back onto it): the cargo takes
// the side's sideways velocity and the integrator is asked to restart; one message per
// contact, the latch cleared by a step without one. velocity: the messages' unit.
void side_contact(CRANE_DATA& d, bool contact, float vside, std::string_view text, float velocity) {
    CraneFreeBoat& b = d.CRANE_FREEBOAT;
    if (!contact) {
        b.impact_reported = false;
        return;
    }
    const float dv = vside - d.CRANE_VCARGO[1];
    d.CRANE_VCARGO[1] = vside;
    d.CRANE_DVCARGO[1] = 0.0f;
    d.CRANE_RESETREQ = true;
    if (!b.impact_reported) core::write(6, "(1x,a,e13.5)", text, dv * velocity);
    b.impact_reported = true;
}

// The bare hook becomes the crane's cargo (release or water impact of the built-in boat).
void hook_becomes_cargo(CRANE_DATA& d, float hook_mass) {
    CraneFreeBoat& b = d.CRANE_FREEBOAT;
    b.mass = d.CRANE_MCARGO;
    b.rcargo = d.CRANE_RCARGO;
    b.ratpt = d.CRANE_RATPT[0];
    b.dof = d.CRANE_DOF;
    d.CRANE_MCARGO = hook_mass;
    for (float& c : d.CRANE_DMPCBL[0]) c *= hook_mass / b.mass;
    d.CRANE_DOF = 3;
    d.CRANE_RCARGO = {};
    d.CRANE_RATPT[0] = {};
    d.CRANE_XCARGO = d.CRANE_XATPT[0];
    d.CRANE_ACARGO = {};
    d.CRANE_WCARGO = {};
    d.CRANE_DWCARGO = {};
    d.CRANE_FIRSTCALL = true;
    b.impact_reported = false;
}

// The boat leaves the hook at the cargo's place (its height z) into `phase`, moving ahead
// at the cargo's x velocity on the heading of its yaw; control channel 1 stops and the
// winch hauls the hook in at half its rate limit (the luff of option 5 is left as it is).
void boat_leaves_hook(CRANE_DATA& d, float z, int phase, float hook_mass) {
    CraneFreeBoat& b = d.CRANE_FREEBOAT;
    b.speed = d.CRANE_VCARGO[0];
    b.position = {d.CRANE_XCARGO[0], d.CRANE_XCARGO[1], z};
    b.angles = d.CRANE_ACARGO;
    b.heading = b.angles[2];
    d.CRANE_PHASE = phase;
    d.CRANE_CTRL[0] = 0.0f;
    if (d.CRANE_GTOPT != 5) hook_becomes_cargo(d, hook_mass);
    const std::size_t w = winch_channel(d);
    d.CRANE_CTRL[w] = -d.CRANE_RTLIM[w] / 2.0f;
}

// The boat becomes the crane's cargo again (hook-up of the built-in boat) at its attachment
// point A.
void boat_becomes_cargo(CRANE_DATA& d, std::span<const float> P, float hook_mass, const Vec3& A) {
    CraneFreeBoat& b = d.CRANE_FREEBOAT;
    for (float& c : d.CRANE_DMPCBL[0]) c *= b.mass / hook_mass;
    d.CRANE_FIRSTCALL = true;
    // The model goes on with the degrees of freedom it had: a 3-degree model has no inertia
    // for the rotations.
    d.CRANE_DOF = b.dof == 3 ? 3 : 6;
    d.CRANE_MCARGO = b.mass;
    d.CRANE_RCARGO = b.rcargo;
    d.CRANE_RATPT[0] = b.ratpt;
    d.CRANE_XCARGO = b.position;
    d.CRANE_ACARGO = b.angles;
    d.CRANE_XATPT[0] = A;
    const Vec3 tip{d.CRANE_XTIP[0][0] + P[0] - A[0], d.CRANE_XTIP[0][1] + P[1] - A[1], d.CRANE_XTIP[0][2] + P[2] - A[2]};
    d.CRANE_DLCBL[0][0] = std::sqrt(tip[0] * tip[0] + tip[1] * tip[1] + tip[2] * tip[2]) - d.CRANE_LCABL0[0];
}

// The boat afloat: speed, heading and position over one step.
void boat_afloat_step(CRANE_DATA& d, float DTH, const BoatUnits& u, const CraneScales& sc) {
    CraneFreeBoat& b = d.CRANE_FREEBOAT;
    const BoatChannels ch = boat_channels(d);
    const std::array<float, 2> command{d.CRANE_CTRL[ch.rudder], d.CRANE_CTRL[ch.throttle]};
    const std::array<float, 2> limits{d.CRANE_RTLIM[ch.rudder], d.CRANE_RTLIM[ch.throttle]};
    std::array<float, 2> out{};
    if (d.CRANE_GTOPT == 5)
        BOATSTEP_SIMPLE(d.CRANE_MCARGO, b.speed, b.heading, command, out, limits, DTH);
    else
        BOATSTEP(b.speed, b.heading, command, out, limits, DTH, sc.RHOIN, sc.GRAVIN, sc.LENIN, u.system);
    b.position[0] += DTH * b.speed * std::cos(b.heading);
    b.position[1] += DTH * b.speed * std::sin(b.heading);
}

// The boat afloat against the hull's waterline outline (ships 1, 4 and 5).
void hull_contact(CRANE_DATA& d, const ShipFrame& s, int kind, float foot) {
    const Outline& o = kind == 1 ? kOutline1 : kind == 4 ? kOutline4 : kOutline5;
    std::array<Vec3, 14> H{}, HV{};
    for (std::size_t j = 0; j < 14; ++j) {
        const auto& p = j < 7 ? o[j] : o[13 - j];
        const float y = j < 7 ? p[1] : -p[1];
        H[j] = s.point(p[0], y, 0.0f);
        HV[j] = s.velocity(p[0], y, 0.0f);
    }
    // The normals point out of the hull whichever way round its outline runs (the outline
    // of ship 1 runs the other way from those of ships 4 and 5).
    double area = 0.0;
    for (std::size_t j = 0; j < 14; ++j) {
        const Vec3& a = H[j];
        const Vec3& e = H[(j + 1) % 14];
        area += static_cast<double>(a[0]) * e[1] - static_cast<double>(e[0]) * a[1];
    }
    const float out = area < 0.0 ? -1.0f : 1.0f;
    CraneFreeBoat& b = d.CRANE_FREEBOAT;
    const float c = std::cos(b.heading), sn = std::sin(b.heading);
    std::array<std::array<float, 2>, 5> Q{};
    for (std::size_t m = 0; m < 5; ++m) {
        const float px = foot * kBoatPlan[m][0], py = foot * kBoatPlan[m][1];
        Q[m] = {b.position[0] + px * c - py * sn, b.position[1] + px * sn + py * c};
    }
    bool found = false;
    float deepest = 0.0f;
    for (std::size_t j = 0; j + 1 < 14; ++j) {
        const std::array<float, 2> h0{H[j][0], H[j][1]}, h1{H[j + 1][0], H[j + 1][1]};
        const float dx = h1[0] - h0[0], dy = h1[1] - h0[1];
        const float len = std::sqrt(dx * dx + dy * dy);
        if (len <= 0.0f) continue;
        const std::array<float, 2> n{out * dy / len, -out * dx / len};
        for (std::size_t k = 0; k + 1 < 5; ++k) {
            std::array<float, 2> S{};
            if (!core::SEGINT2(h0, h1, Q[k], Q[k + 1], S)) continue;
            found = true;
            float depth = 0.0f;
            for (const auto& q : Q) depth = std::min(depth, (q[0] - S[0]) * n[0] + (q[1] - S[1]) * n[1]);
            if (depth < deepest) {
                deepest = depth;
                b.contact_normal = n;
                b.contact_velocity = {HV[j][0], HV[j][1]};
            }
        }
    }
    if (!found) return;
    const auto& n = b.contact_normal;
    b.position[0] -= deepest * n[0];
    b.position[1] -= deepest * n[1];
    const float along = b.speed * (n[0] * c + n[1] * sn);
    const float vn = b.contact_velocity[0] * n[0] + b.contact_velocity[1] * n[1];
    b.speed = std::sqrt(std::max(b.speed * b.speed - along * along + vn * vn, 0.0f));
}

// The boat afloat follows the wave surface, its short waves filtered out.
void follow_wave(CRANE_DATA& d, float t, const CraneStepSeaway& sea, float foot) {
    CraneFreeBoat& b = d.CRANE_FREEBOAT;
    std::vector<float> amp(sea.amplitudes.begin(), sea.amplitudes.end());
    if (sea.sea != nullptr) {
        const std::size_t n = std::min({amp.size(), sea.sea->FREQW.size(),
                                        static_cast<std::size_t>(std::max(sea.sea->NWAVE, 0))});
        BoatWaveAmplitudes(foot, d.CRANE_GTOPT, sea.sea->FREQW.first(n), std::span<float>(amp).first(n));
    }
    const Water wv = water_at(t, sea, amp, b.position[0], b.position[1], false);
    const float c = std::cos(b.heading), s = std::sin(b.heading);
    b.position[2] = wv.eta;
    b.angles = {std::atan(c * wv.dy - s * wv.dx), -std::atan(s * wv.dy + c * wv.dx), b.heading};
}

}  // namespace

int ShipKind(int system, float L) {
    auto near = [L](float v) { return std::fabs(L - v) <= 1.0f; };
    if (system == 1) {
        if (near(289.0f)) return 1;
        if (near(360.9f)) return 2;
        if (near(298.0f)) return 4;
        if (near(366.0f)) return 5;
    } else if (system == 2) {
        if (near(206.02f)) return 3;
    }
    return 0;
}

void BoatWaveAmplitudes(float foot, int gtopt, std::span<const float> freq, std::span<float> amp) {
    const float w1 = std::sqrt((gtopt == 5 ? 0.07853981f : 0.1256637f) / foot);
    const float w2 = std::sqrt((gtopt == 5 ? 0.15707962f : 0.3141592f) / foot);
    const std::size_t n = std::min(freq.size(), amp.size());
    for (std::size_t i = 0; i < n; ++i) {
        const float w = freq[i];
        if (w <= w1) continue;
        amp[i] = w > w2 ? 0.0f : amp[i] * (w2 - w) / (w2 - w1);
    }
}

Vec3 BoatHookPoint(const CRANE_DATA& d) {
    const auto n = static_cast<std::size_t>(std::clamp(d.CRANE_NCBL, 1, MAXCBL));
    Vec3 h{};
    for (std::size_t c = 0; c < n; ++c)
        for (std::size_t i = 0; i < 3; ++i) h[i] += d.CRANE_XATPT[c][i];
    for (float& v : h) v /= static_cast<float>(n);
    return h;
}

Vec3 BoatAttachmentPoint(const CRANE_DATA& d) {
    const CraneFreeBoat& b = d.CRANE_FREEBOAT;
    const std::array<float, 6> x{0.0f, 0.0f, 0.0f, b.angles[0], b.angles[1], b.angles[2]};
    M3 Rf{}, RfT{};
    core::ROTM6T(x, Rf, RfT);
    const Vec3 r = mul(Rf, b.ratpt);
    return {b.position[0] + r[0], b.position[1] + r[1], b.position[2] + r[2]};
}

namespace {

// One step of the launch and recovery, step by step over its own record: the hook against
// the ship's side, no release over the deck, the water and thrust on the hanging boat,
// then the boat falling, afloat, or on the hook.
struct BoatStep {
    CRANE_DATA& d;
    CraneFreeBoat& b;
    float t, DTH;
    int k;
    std::span<const float> P;
    const CraneStepSeaway& sea;
    const CraneScales& sc;
    int gt;
    BoatUnits u;
    int kind;
    ShipFrame s{};
    float f = 0.0f;
    int ph = 0;

    // The hook against the ship's side while it hangs free of the boat.
    void hook_against_side();
    void no_release_over_deck();
    // The water and the boat's own thrust on the hanging boat.
    void water_and_thrust();
    // The boat off the hook: free fall, or afloat.
    void falling();
    void afloat();
    // The boat on the hook: against the ship's side, then by its clearance above the wave.
    void against_side();
    void on_hook();
};

void BoatStep::hook_against_side() {
    const Side e = side_of(s, kind);
    const Vec3& a = d.CRANE_XATPT[0];
    const float hz = a[2] + f / 2.0f, hy = a[1] + f / 2.0f;
    float gap = 1.0f, yside = 0.0f;
    Vec3 vside{};
    if (hz <= e.E[4][2]) {
        side_at(e, hz, yside, vside);
        gap = yside - hy;
    }
    if (gap < 0.0f) {
        d.CRANE_XATPT[0][1] = yside - f / 2.0f;
        d.CRANE_XCARGO[1] = yside - f / 2.0f;
    }
    side_contact(d, gap < 0.0f, vside[1], msg::HOOK_SHIP, u.velocity);
}

void BoatStep::no_release_over_deck() {
    const Profile& p = kProfiles[static_cast<std::size_t>(kind - 1)];
    const Vec3 E = s.point(p.x, p.yz[4][0], p.yz[4][1]);
    Vec3 C = mul(s.R, Vec3{p.x / s.L - s.G[0], 0.0f, p.yz[4][1] / s.L - s.G[2]});
    for (std::size_t i = 0; i < 3; ++i) C[i] += s.Xs[i];
    const std::array<Vec3, 10> B = boat_points(d, f);
    const float y6 = B[5][1];
    if (y6 > E[1] || y6 > C[1]) {
        if ((y6 - E[1]) * (y6 - C[1]) < 0.0f) {
            core::write(6, msg::LINE, msg::OVER_DECK);
            d.CRANE_PHASE = 1;
        } else {
            for (std::size_t i = 0; i < 10 && d.CRANE_PHASE == 2; ++i) {
                if ((B[i][1] - C[1]) * (B[i][1] - E[1]) < 0.0f) {
                    core::write(6, msg::LINE, msg::OVER_DECK_EDGE);
                    d.CRANE_PHASE = 1;
                }
            }
        }
    }
}

// The load at the step's end, as the state shows it; the sub-steps take it at each stage.
void BoatStep::water_and_thrust() {
    d.CRANE_FEXT = {};
    ph = d.CRANE_PHASE;
    if (HangingBoatInWater(d)) {
        boat_channels(d);
        d.CRANE_FEXT = HangingBoatLoad(d, d.CRANE_XCARGO, d.CRANE_ACARGO, d.CRANE_VCARGO[0], t, k, sea);
    }
}

void BoatStep::falling() {
    // The falling boat keeps the horizontal velocity it was released with; its forward
    // speed u is that same velocity's x and is not added to it a second time.
    Vec3& v = b.release_velocity;
    v[2] -= DTH;
    for (std::size_t i = 0; i < 3; ++i) b.position[i] += v[i] * DTH;
    const Water wv = water_at(t, sea, sea.amplitudes, b.position[0], b.position[1], true);
    if (wv.eta > b.position[2]) {
        core::write(6, "(1x,a,f10.3)", msg::IMPACT_FALL, (wv.w - v[2]) * u.velocity);
        b.position[2] = wv.eta;
        d.CRANE_PHASE = 4;
    }
}

void BoatStep::afloat() {
    boat_afloat_step(d, DTH, u, sc);
    if (kind == 1 || kind == 4 || kind == 5) hull_contact(d, s, kind, f);
    follow_wave(d, t, sea, f);
    if (ph == 5) {
        const Vec3 A = BoatAttachmentPoint(d);
        const Vec3 H = BoatHookPoint(d);
        const float dx = (H[0] - A[0]) / 2.0f, dy = (H[1] - A[1]) / 2.0f, dz = H[2] - A[2];
        b.hook_distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (b.hook_distance < u.tolerance) {
            core::write(6, msg::LINE, msg::HOOKED_UP);
            d.CRANE_PHASE = 6;
            // Only a hook that took the boat's place gives it back (a hook-up commanded
            // before any launch has no boat saved to take).
            if (gt != 5 && b.mass > 0.0f) boat_becomes_cargo(d, P, u.hook_mass, A);
            const std::size_t w = winch_channel(d);
            d.CRANE_CTRL[w] = -d.CRANE_RTLIM[w];
        }
    }
}

void BoatStep::against_side() {
    const Side e = side_of(s, kind);
    const std::array<Vec3, 10> B = boat_points(d, f);
    float g = 1.0f, vy = d.CRANE_VCARGO[1];
    for (std::size_t i = 0; i < 10; ++i) {
        float gap = 1.0f;
        if (B[i][2] <= e.E[4][2]) {
            float yside = 0.0f;
            Vec3 vside{};
            side_at(e, B[i][2], yside, vside);
            gap = yside - B[i][1];
            vy = vside[1];
        }
        if (i == 0 || gap < g) g = gap;
    }
    if (g < 0.0f) {
        const auto n = static_cast<std::size_t>(std::clamp(d.CRANE_NCBL, 1, MAXCBL));
        for (std::size_t c = 0; c < n; ++c) d.CRANE_XATPT[c][1] += g;
        d.CRANE_XCARGO[1] += g;
    }
    side_contact(d, g < 0.0f, vy, msg::BOAT_SHIP, u.velocity);
}

void BoatStep::on_hook() {
    // 7.2 The cargo's clearance above the wave.
    const Water wv = water_at(t, sea, sea.amplitudes, d.CRANE_XCARGO[0], d.CRANE_XCARGO[1], true);
    const float cw = d.CRANE_XCARGO[2] - wv.eta;
    auto follow_cargo = [&] {
        b.position = d.CRANE_XCARGO;
        b.angles = d.CRANE_ACARGO;
    };
    if (cw > 0.0f) {
        if (d.CRANE_PHASE == 2) {
            // 7.3 Released in the air: free fall.
            core::write(6, msg::LINE, msg::RELEASE);
            b.release_velocity = d.CRANE_VCARGO;
            boat_leaves_hook(d, d.CRANE_XCARGO[2], 3, u.hook_mass);
        } else {
            if (d.CRANE_PHASE == 7) d.CRANE_PHASE = 6;
            follow_cargo();
            if (d.CRANE_PHASE == 6 && cw > 0.02f) d.CRANE_PHASE = 1;
        }
        return;
    }
    // 7.4 The cargo reference point at or below the wave surface.
    if ((d.CRANE_PHASE == 1 && gt != 5) || d.CRANE_PHASE == 2) {
        core::write(6, "(1x,a,f10.3)", msg::IMPACT_HOOK, (wv.w - d.CRANE_VCARGO[2]) * u.velocity);
        boat_leaves_hook(d, wv.eta, 4, u.hook_mass);
        b.impact_reported = false;
    } else if (d.CRANE_PHASE == 1) {
        follow_cargo();
    } else if (d.CRANE_PHASE == 6 || d.CRANE_PHASE == 7) {
        if (gt == 5) {
            d.CRANE_PHASE = 6;
            follow_cargo();
        } else {
            if (d.CRANE_PHASE == 6) {
                core::write(6, msg::LINE, msg::SLACK);
                d.CRANE_PHASE = 7;
            }
            b.position = {d.CRANE_XCARGO[0], d.CRANE_XCARGO[1], wv.eta};
            b.angles = d.CRANE_ACARGO;
            const std::size_t w = winch_channel(d);
            d.CRANE_CTRL[w] = std::min(d.CRANE_CTRL[w], 0.0f);
        }
    }
}

}  // namespace

bool HangingBoatInWater(const CRANE_DATA& d) {
    const int ph = d.CRANE_PHASE;
    return d.CRANE_ICNTRL >= 3 && d.CRANE_ICNTRL <= 5 && d.CRANE_GTOPT == 5 && d.CRANE_BOATNCMP >= 1 &&
           (ph == 1 || ph == 2 || ph == 6 || ph == 7);
}

std::array<float, 6> HangingBoatLoad(const CRANE_DATA& d, const Vec3& X, const Vec3& ang, float ux, float t, int k,
                                     const CraneStepSeaway& sea) {
    std::array<float, 6> water = BoatWaterLoad(t, k, sea, X, ang);
    // The panels' moment is in earth axes; the body's equations take it in its own.
    const Vec3 m = mul(transpose(body_to_earth(ang)), Vec3{water[3], water[4], water[5]});
    std::copy(m.begin(), m.end(), water.begin() + 3);
    const float M = d.CRANE_MCARGO;
    const BoatChannels ch = channels_of(d);
    const float c = d.CRANE_CTRL[ch.throttle] / d.CRANE_RTLIM[ch.throttle];
    const float thrust = (M / 5.0f) * c * std::fabs(c) - 5.0f * M * ux * std::fabs(ux);
    return HangingBoatWaterForce(water, M, thrust);
}

void BoatLaunchRecovery(float t, std::span<const float> P, std::span<const float> V, std::span<const float> R,
                        std::span<const float> RGRAV, float DTH, int k, const CraneStepSeaway& sea,
                        const CraneScales& sc) {
    const char* who = "BoatLaunchRecovery";
    need(P, 6, who); need(V, 6, who); need(R, 9, who); need(RGRAV, 3, who);
    CRANE_DATA& d = crane_data();
    const int gt = d.CRANE_GTOPT;
    const BoatUnits u = boat_units(sc, gt);
    BoatStep s{d, d.CRANE_FREEBOAT, t, DTH, k, P, sea, sc, gt, u, ShipKind(u.system, sc.LENIN)};
    std::copy_n(R.begin(), 9, s.s.R.begin());
    s.s.Xs = vec3(P, 0);
    s.s.Vs = vec3(V, 0);
    s.s.w = vec3(V, 3);
    s.s.G = vec3(RGRAV, 0);
    s.s.L = sc.LENIN;
    s.f = u.foot;

    if (d.CRANE_PHASE >= 2 && d.CRANE_PHASE <= 5 && s.kind > 0) s.hook_against_side();
    if (d.CRANE_PHASE == 2 && s.kind > 0) s.no_release_over_deck();
    s.water_and_thrust();
    if (s.ph == 3) {
        s.falling();
        return;
    }
    if (s.ph == 4 || s.ph == 5) {
        s.afloat();
        return;
    }
    if (s.kind > 0) s.against_side();
    s.on_hook();
}

}  // namespace zeview::crane
