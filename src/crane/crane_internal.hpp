// crane_internal.hpp: what the crane's own files share and no caller needs.
#pragma once
#ifndef ZEVIEW_SEES_CRANE
#error "crane_internal.hpp belongs to zeview_crane, which this library does not link"
#endif

#include <array>
#include <span>
#include <string>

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

inline Vec3 cross(const Vec3& a, const Vec3& b) {
    Vec3 c{};
    core::CROSS(a, b, c);
    return c;
}
inline Vec3 mul(const M3& m, const Vec3& v) {
    Vec3 out{};
    core::MATVEC(m, 3, 3, v, out);
    return out;
}
inline M3 mul(const M3& a, const M3& b) {
    M3 c{};
    core::MATMLT(a, 3, 3, b, 3, c);
    return c;
}
// [v x B]: v crossed with each column of B.
inline M3 crossm(const Vec3& v, const M3& b) {
    M3 c{};
    core::CROSSM(v, b, c);
    return c;
}
inline M3 identity3() { return {1, 0, 0, 0, 1, 0, 0, 0, 1}; }
inline Vec3 vec3(std::span<const float> s, std::size_t from) { return {s[from], s[from + 1], s[from + 2]}; }

// The cargo's attitude: R turns cargo axes into earth axes, RT the reverse, W turns body
// rates into Euler-angle rates. `held` is the calling routine's W, kept by ROTMWT at a
// pitch of 90 degrees and updated otherwise.
struct Attitude {
    M3 R{}, RT{}, W{};
};
inline Attitude attitude_of(std::span<const float> ang, M3& held) {
    Attitude a;
    a.W = held;
    core::ROTMWT(a.RT, a.R, a.W, ang.first(3));  // earth-to-body first, body-to-earth second
    held = a.W;
    return a;
}

// What the time step keeps between its calls: the ship motion samples (time, position,
// velocity, acceleration; at most 10) and the Runge-Kutta state.
inline constexpr int CRANE_NHIST = 10;
struct CraneStepState {
    int m = 0;
    std::array<float, CRANE_NHIST> time{};
    std::array<float, 6 * CRANE_NHIST> pos{}, vel{}, acc{};
    std::array<float, 12> y{}, y0{};
    std::array<float, 48> K{};
};
CraneStepState& crane_step_state();  // owned by state.cpp
// The one name buffer of the crane runs: the name asked last is the next prompt's default.
std::string& crane_file_name();  // owned by state.cpp
// The header lines of crane output file i (0 motion, 1 geometry: sets the count-line flag,
// 2 cargo motion, 3 boom tip force) on `unit`.
void write_crane_header(std::size_t i, int unit, CRANE_DATA& d);

// The wave of a crane step as the seaway evaluation takes it, with the given amplitudes
// (calm water when the step has no seaway).
seaway::WaveField crane_wave_field(const CraneStepSeaway& sea, std::span<const float> amplitudes);

bool claim_crane_unit(int msgunit, int unit);
void release_crane_unit(int unit);

}  // namespace zeview::crane
