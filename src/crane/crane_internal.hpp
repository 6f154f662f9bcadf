// crane_internal.hpp: what the crane's own files share and no caller needs.
#pragma once
#ifndef ZEVIEW_SEES_CRANE
#error "crane_internal.hpp belongs to zeview_crane, which this library does not link"
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "core/rotations.hpp"
#include "core/span_check.hpp"
#include "core/vecmat.hpp"
#include "crane/crane.hpp"
#include "seaway/evaluation.hpp"

namespace zeview::crane {

using core::detail::need;  // an array shorter than a routine needs is refused (std::length_error)

// A fixed crane unit that another file holds (open, or handed out by the pool) is refused
// with a message on `msgunit` (false); otherwise it is kept from the pool until released.
// --- 3-vectors and 3 x 3 matrices (by columns) of the equations and figures ------------
using M3 = std::array<float, 9>;

// These run inside every derivative of the equations: plain arithmetic on fixed-size
// arrays, with no size checks per use.
inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline Vec3 mul(const M3& m, const Vec3& v) {
    return {m[0] * v[0] + m[3] * v[1] + m[6] * v[2], m[1] * v[0] + m[4] * v[1] + m[7] * v[2],
            m[2] * v[0] + m[5] * v[1] + m[8] * v[2]};
}
inline M3 mul(const M3& a, const M3& b) {
    M3 c{};
    for (std::size_t j = 0; j < 3; ++j) {
        const Vec3 col = mul(a, Vec3{b[3 * j], b[3 * j + 1], b[3 * j + 2]});
        for (std::size_t i = 0; i < 3; ++i) c[i + 3 * j] = col[i];
    }
    return c;
}
// m v in double: a point far from the ship's centre of gravity, turned, to the digit.
inline std::array<double, 3> mul_double(const M3& m, const std::array<double, 3>& v) {
    std::array<double, 3> out{};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) out[i] += static_cast<double>(m[i + 3 * j]) * v[j];
    return out;
}
// A state the integration keeps in double, in the single precision the equations take.
inline std::array<float, 12> single_state(const std::array<double, 12>& y) {
    std::array<float, 12> f{};
    for (std::size_t i = 0; i < 12; ++i) f[i] = static_cast<float>(y[i]);
    return f;
}
inline float norm(const Vec3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
// [v x B]: v crossed with each column of B.
inline M3 crossm(const Vec3& v, const M3& b) {
    M3 c{};
    for (std::size_t j = 0; j < 3; ++j) {
        const Vec3 col = cross(v, Vec3{b[3 * j], b[3 * j + 1], b[3 * j + 2]});
        for (std::size_t i = 0; i < 3; ++i) c[i + 3 * j] = col[i];
    }
    return c;
}
inline M3 identity3() { return {1, 0, 0, 0, 1, 0, 0, 0, 1}; }
inline M3 transpose(const M3& m) {
    M3 t{};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) t[i + 3 * j] = m[j + 3 * i];
    return t;
}
// The body-to-earth matrix of a body's angles (roll, pitch, yaw).
inline M3 body_to_earth(const Vec3& ang) {
    const std::array<float, 6> x{0.0f, 0.0f, 0.0f, ang[0], ang[1], ang[2]};
    M3 r{}, rt{};
    core::ROTM6T(x, r, rt);
    return r;
}
// Adds the inertia of mass m at r, m (|r|^2 E - r r^T): the parallel-axis rule, which moves
// an inertia about the centre of gravity to a point at -r from it (m < 0 moves it back).
inline void add_point_inertia(std::span<float> I, const Vec3& r, float m) {
    const float r2 = r[0] * r[0] + r[1] * r[1] + r[2] * r[2];
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) I[i + 3 * j] += m * ((i == j ? r2 : 0.0f) - r[i] * r[j]);
}
inline Vec3 vec3(std::span<const float> s, std::size_t from) { return {s[from], s[from + 1], s[from + 2]}; }

// An elastic cable's whole pull along it: the tension of its strain `tau` (none while the
// cable is shorter than unloaded) and its stretch damping, c times the stretch rate. A cable
// pulls and never pushes: slack, it damps nothing; stretched but shortening faster than its
// damping lets the strain follow, it pulls nothing, never less.
inline float cable_pull(float tau, float c, float rate) { return tau > 0.0f ? std::max(tau + c * rate, 0.0f) : 0.0f; }
// The same bits: a cache key that costs one comparison of memory (values equal in another
// form, 0 and -0, merely miss the cache).
template <class T>
bool same_bits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The principal moments of a symmetric inertia (by columns), smallest first: the roots of
// its characteristic cubic, by the trigonometric form.
inline std::array<double, 3> principal_moments(std::span<const float> I) {
    const auto at = [&](std::size_t i, std::size_t j) { return static_cast<double>(I[i + 3 * j]); };
    const double q = (at(0, 0) + at(1, 1) + at(2, 2)) / 3.0;
    const double off = at(0, 1) * at(0, 1) + at(0, 2) * at(0, 2) + at(1, 2) * at(1, 2);
    const double a = at(0, 0) - q, b = at(1, 1) - q, c = at(2, 2) - q;
    const double p = std::sqrt((a * a + b * b + c * c + 2.0 * off) / 6.0);
    if (p == 0.0) return {q, q, q};
    // det((I - q E) / p) / 2, the cosine of three times the angle
    const double det = a * (b * c - at(1, 2) * at(1, 2)) - at(0, 1) * (at(0, 1) * c - at(1, 2) * at(0, 2)) +
                       at(0, 2) * (at(0, 1) * at(1, 2) - b * at(0, 2));
    const double phi = std::acos(std::clamp(det / (2.0 * p * p * p), -1.0, 1.0)) / 3.0;
    constexpr double third = 2.0943951023931957;  // 2 pi / 3
    const double big = q + 2.0 * p * std::cos(phi), small = q + 2.0 * p * std::cos(phi + third);
    return {small, 3.0 * q - big - small, big};
}

// The cargo's attitude: R turns cargo axes into earth axes, RT the reverse, W turns body
// rates into Euler-angle rates. `held` is the calling routine's W, kept by ROTMWT at a
// pitch of 90 degrees and updated otherwise.
struct Attitude {
    M3 R{}, RT{}, W{};
};
// The last attitude computed, kept by each routine: the stages of one sub-step and every
// stage of a model that does not turn repeat the angles, and need no sines again.
struct AttitudeMemo {
    bool valid = false;
    Vec3 ang{};
    Attitude att;
};
inline Attitude attitude_of(std::span<const float> ang, M3& held, AttitudeMemo* memo = nullptr) {
    if (memo && memo->valid && std::memcmp(memo->ang.data(), ang.data(), sizeof(Vec3)) == 0 &&
        same_bits(memo->att.W, held))
        return memo->att;
    Attitude a;
    a.W = held;
    const int lock = core::ROTMWT(a.RT, a.R, a.W, ang.first(3));  // earth-to-body first, body-to-earth second
    held = a.W;
    if (memo) {
        memo->valid = lock == 0;
        memo->ang = {ang[0], ang[1], ang[2]};
        memo->att = a;
    }
    return a;
}

// What the time step keeps between its calls: the ship motion samples (time, and position,
// velocity, acceleration side by side, 18 values, so that one interpolation serves all
// three; at most 10 samples) and the Runge-Kutta state. The state is carried in double
// precision: ten million sub-steps of small increments would otherwise lose the cable's
// length to rounding.
inline constexpr int CRANE_NHIST = 10;
inline constexpr int CRANE_NMOTION = 18;
struct CraneStepState {
    int m = 0;
    std::array<float, CRANE_NHIST> time{};
    std::array<float, CRANE_NMOTION * CRANE_NHIST> motion{};
    std::array<double, 12> y{}, y0{};
    std::array<double, 48> K{};
    bool slack = false;  // one rigid cable gone slack: the cargo moves free of it
    unsigned loose = 0;  // several rigid cables: those slack, a bit each
    bool rig_slackened = false;  // one of several rigid cables has gone slack since the start
    // An elastic cable's cargo followed by its position (the rigid cables' state) where its
    // swing coordinates fail: near the tip's level, above it, close under it.
    bool by_position = false;
};
CraneStepState& crane_step_state();  // owned by state.cpp

// The derivative of Runge-Kutta stage `stage` (1 to 4) into its column of K. The equations
// work in single precision on a copy of the state; the values they set in it (a velocity
// the cables constrain, freedoms held to the ship) are taken over.
template <class Derive>
void derive_stage(CraneStepState& st, int stage, Derive derive) {
    std::array<float, 12> y{}, k{};
    for (std::size_t i = 0; i < 12; ++i) y[i] = static_cast<float>(st.y[i]);
    double* col = st.K.data() + 12 * static_cast<std::size_t>(stage - 1);
    // No stage is evaluated from a state that is not finite (a step blown up within its
    // stages): its derivative is no number, on which the step's stability test stops.
    if (!std::all_of(y.begin(), y.end(), [](float v) { return std::isfinite(v); })) {
        std::fill_n(col, 12, std::numeric_limits<double>::quiet_NaN());
        return;
    }
    const std::array<float, 12> given = y;
    derive(std::span<float>(y), std::span<float>(k));
    // Without a branch per value: which values the equations set differs from stage to stage.
    for (std::size_t i = 0; i < 12; ++i) {
        st.y[i] = y[i] != given[i] ? static_cast<double>(y[i]) : st.y[i];
        col[i] = k[i];
    }
}
// The Runge-Kutta mean of the four derivatives.
inline std::array<float, 12> mean_derivative(const CraneStepState& st) {
    std::array<float, 12> kbar{};
    for (std::size_t i = 0; i < 12; ++i)
        kbar[i] = static_cast<float>((st.K[i] + 2.0 * st.K[12 + i] + 2.0 * st.K[24 + i] + st.K[36 + i]) / 6.0);
    return kbar;
}
// The one name buffer of the crane runs: the name asked last is the next prompt's default.
std::string& crane_file_name();  // owned by state.cpp
// The header lines of crane output file i (0 motion, 1 geometry: sets the count-line flag,
// 2 cargo motion, 3 boom tip force) on `unit`.
void write_crane_header(std::size_t i, int unit, CRANE_DATA& d);

// The wave of a crane step as the seaway evaluation takes it, with the given amplitudes
// (calm water when the step has no seaway).
seaway::WaveField crane_wave_field(const CraneStepSeaway& sea, std::span<const float> amplitudes);

// What CRNEQ_MULTI_RIGID takes besides the state, gathered once: the time step calls the
// equations four times a sub-step with the same arrays.
struct RigidCables {
    int n = 0;
    std::span<const float> tips, shippos, shipvel, attach, r0, fext, l0, payout, damping, rcg, inertia;
    std::span<float> tension;
    // The program-wide records the equations read: the held freedoms, and the Euler-rate
    // matrix the attitude keeps at a pitch of 90 degrees.
    const std::array<int, 6>* hold = &crane_data().CRANE_FREEDOF;
    std::array<float, 9>* euler = &crane_euler_rates().multi_rigid;
    // CRANE_DOF: a cargo of three degrees of freedom does not turn and has no freedom held.
    const int* dof = &crane_data().CRANE_DOF;
    // The ship's acceleration (6: linear, then angular in earth axes), which the held pitch
    // and yaw follow; none given is taken as zero.
    std::span<const float> shipacc{};
    // The cables gone slack, a bit each (cable c: 1 << c): out of the equations, tension 0.
    // The freedoms held stay the rig's, whatever its cables.
    unsigned loose = 0;
    // Where given (n values): each cable's impulse of the velocities' mend onto the cables'
    // rates (per unit mass, along the cable toward its tip; 0 for a slack cable).
    std::span<float> impulse{};
};
// The freedoms held with several cables: the sway of the attachment points' centroid
// follows the boom tips' mean, pitch and yaw (Euler angles) follow the ship's.
struct Holds {
    bool sway = false, pitch = false, yaw = false;
    bool any() const { return sway || pitch || yaw; }
};
Holds holds_of(const RigidCables& a);
// CRNEQ_MULTI_RIGID without the checks of its arrays' sizes, for the time step, whose
// fixed arrays always hold what the number of cables asks (n already within 0 to MAXCBL).
void multi_rigid_unchecked(const RigidCables& a, std::span<float> y, std::span<float> dydt);
// The cargo moved (its position, and with six degrees of freedom its angles) by the least
// change that puts the ends of the cables not slack at their lengths, the freedoms held kept.
void rig_onto_lengths(const RigidCables& a, std::span<float> y);
// How far the velocities of state y miss cable c's rate: its span growing faster than the
// winch pays out (|d|' - L L' / |d|, scaled); its span |d| less its length in `over`.
float rig_cable_miss(const RigidCables& a, std::span<const float> y, std::size_t c, float& over);

// An upper bound of the squared rates of a cargo's small oscillations on several rigid
// cables about the state y (scaled), at the tensions of its last derivative (taken to carry
// at least the weight): the largest of the rig linearised, on the motions its held freedoms
// leave (0 when none oscillates). Where a cheaper bound already stays within `enough`, that
// bound.
float rig_modes_squared(const RigidCables& a, std::span<const float> y, float enough);

// Several rigid cables' taut ends may drift off their lengths by this share at a sub-step's
// end before the run stops.
inline constexpr float CABLE_DRIFT = 1.0e-2f;

// --- What the sub-steps must follow (substep_checks.cpp) -------------------------------
// The classical Runge-Kutta step follows an oscillation only while its rate x step stays
// below 2 sqrt(2); a count of sub-steps a stop of the run asks for aims at 2 (the modes it
// follows change as the cargo moves), the set-up names the least it takes.
inline constexpr float RK4_OSCILLATION_LIMIT = 2.8284271f;
inline constexpr float RK4_OSCILLATION_AIM = 2.0f;
// A cargo on one cable (scaled units, per unit mass): the cable's length a, its tension in
// weights, the body's least moment of inertia about its centre of gravity and that point's
// distance from the attachment point (0 with three degrees of freedom), an elastic cable's
// bounce squared.
struct CableModes {
    float a = 1.0f, tau = 1.0f, jmin = 0.0f, arm = 0.0f, kappa2 = 0.0f;
    bool elastic = false;
};
// An upper bound of the squared rates of its fastest modes.
float fastest_mode_squared(const CableModes& m);
// The sub-steps a ship step that bring `rate` (rate x sub-step at `istp`) to the aim; past
// MAXISTP, MAXISTP + 1. A stop comes where a rate x sub-step passes its limit, above the aim,
// so the count it names is past the count that met it (for an oscillation at least 1.41
// times it; a length lost names at least twice it): followed, a stop's advice runs or names
// a larger count, and a chain of them ends within the most.
int substeps_to_follow(double rate, int istp);
// The classical Runge-Kutta step holds a decay only while its rate x step stays below this.
inline constexpr float RK4_DECAY_LIMIT = 2.785f;
// The cargo's damping as the sub-steps must follow it, scaled as the time step scales it
// (per unit mass; 6 coefficients a cable): its fastest decay. A damper on a point's velocity
// decays at most at c (1/m + l^2/J), l the point's distance from the centre of gravity and J
// the least moment about it; one on the rate of turn at c/J. An elastic cable's swing and
// stretch pull at its attachment point, which turns the body; the swing damping of rigid
// cables sums over them, on the reference point, whose turn the cables hold.
struct CargoDamping {
    std::span<const float> damp;
    std::size_t ncbl = 1;
    bool elastic = false, six = false;
    float jmin = 0.0f;  // 0: the cargo does not turn
    Vec3 from_cable{};  // the centre of gravity from cable 1's attachment point
    unsigned loose = 0;  // the slack cables (bit c-1 for cable c): they damp nothing
};
float damping_decay(const CargoDamping& c);
// Thrown by the rigid cables' equations where a cable's end has drifted off its length: the
// time step says when, and what would follow it.
struct CableOffLength {
    int cable = 0;
    float share = 0.0f;  // of its length
};
// A hanging boat's sub-step is done in parts, the water's fastest mode at most this many
// radians a part, and at most MAXISTP parts a sub-step.
inline constexpr float WATER_RADIANS_A_PART = 1.0f;
// The line that names the count that would follow (`want`), or past the most the ship step
// (s) whose most sub-steps would.
void say_count(int want, float ship_step);
// The set-up's line of the count it names: WANT sub-steps, the longest LONGEST (s) each, or
// past the most the ship step whose most sub-steps would serve.
void say_setup_count(int msgunit, int want, double longest);
// The lines that name the sub-steps that would follow: `what` before the rate, `after` it.
void say_substeps(std::string_view what, float time, float rate, int istp, int want, std::string_view after,
                  float ship_step);
// The stop of a run whose sub-steps cannot follow: `what` before the rate, `after` it, and
// the stop's own line.
[[noreturn]] void stop_for_substeps(std::string_view what, float time, float rate, int istp, int want,
                                    std::string_view after, std::string_view stop, float ship_step);
// One elastic cable's cargo as its energy needs it (scaled, per unit mass): followed by its
// position in earth axes (x from the ship), velocities in a frame moving steadily with
// `frame` (the same energy on a ship at rest and one under way); in its swing coordinates
// in the frame of its tip (tip and its velocity 0).
struct ElasticCargo {
    bool six = false, by_position = false;
    std::array<double, 3> tip{}, tipvel{}, frame{};
    Vec3 tipacc{};
    float e = 0.0f, ed = 0.0f, kappa2 = 0.0f, r0 = 0.0f, l0 = 0.0f;
    Vec3 attach{}, rcg_at{};
    M3 jcg{};  // inertia about the centre of gravity
};
struct CargoEnergy {
    double motion = 0.0, height = 0.0, strain = 0.0;
    double total() const { return motion + height + strain; }
};
CargoEnergy cargo_energy(const ElasticCargo& c, const std::array<double, 12>& y);
// The work rate of the tip and the winch at a stage of state y, with the cable's pull and
// tension there (in weights).
double stage_power(const ElasticCargo& c, std::span<const float> y, const Vec3& pull, float tau);

bool claim_crane_unit(int msgunit, int unit);
void release_crane_unit(int unit);

}  // namespace zeview::crane
