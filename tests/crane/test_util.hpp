// test_util.hpp: constants and small helpers the crane tests share.
#pragma once

#include <array>

#include "crane/crane.hpp"

namespace zeview::crane::testing_support {

inline constexpr double kPi = 3.14159265358979;
inline const std::array<float, 3> kZero3{};
inline const std::array<float, 6> kShipAtRest{};

// A recorded ship's motion as RUNCRANE takes it: SHIP's arrays (time, p, v, a, rgrav) as
// they stand, DTH apart, the ship sailing at U.
template <class Ship>
CraneShipMotion recorded_motion(const Ship& ship, float dth, float u = 0.0f) {
    CraneShipMotion m;
    m.DTH = dth;
    m.NSTEP = static_cast<int>(ship.time.size());
    m.RGRAV = ship.rgrav;
    m.TIME = ship.time;
    m.P = ship.p;
    m.V = ship.v;
    m.A = ship.a;
    m.USHIP = u;
    return m;
}

}  // namespace zeview::crane::testing_support
