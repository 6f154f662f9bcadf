// ship_motion.hpp: the ship's motion at any instant of a ship step, from the records on
// either side of it, and the motion of a point the ship carries (a boom tip).
//
// Earth axes, the run's non-dimensional units, as the crane's time step gets them: linear
// and angular velocity and acceleration in earth axes, the angles roll, pitch and yaw. An
// instant is given by how long before the step's own record it lies (`back`, 0 to the
// records' distance in time).
#pragma once
#ifndef ZEVIEW_SEES_CRANE
#error "ship_motion.hpp belongs to zeview_crane, which this library does not link"
#endif

#include <array>
#include <span>

#include "crane/crane_internal.hpp"

namespace zeview::crane {

// A point fixed on the ship: its place, velocity and acceleration relative to the ship,
// turned into earth axes (r, vr, ar), and its own motion in earth axes, its x measured from
// the ship's.
struct ShipPoint {
    Vec3 r{}, vr{}, ar{};
    Vec3 pos{}, vel{}, acc{};
};

// The ship at one instant. Positions on x are measured from the ship's own x, held apart in
// double precision (some 10^5 m after a long run at speed): `pos[0]` is 0. `vel` and `acc`
// hold the linear, then the angular velocity and acceleration; R turns ship axes into earth
// axes, RT back.
struct ShipInstant {
    std::array<float, 6> pos{}, vel{}, acc{};
    double x = 0.0;
    M3 R{}, RT{};

    // The motion of the point of the ship at p (ship axes: its place relative to the ship's
    // reference point, and its own velocity and acceleration on the ship, 9 values).
    ShipPoint carry(const std::array<float, 9>& p) const;
};

// The ship's motion over one ship step, built once from the two records and read at each
// instant the sub-steps need. Between two records that differ, the velocities and
// accelerations are one cubic through both records' velocities and accelerations; the
// position and the angles each a cubic through their values and rates (the angles' rates
// from the records' angular velocities). A ship that holds one record over the step (none
// before it, or two alike but for x) keeps that record's motion, x moving on with its
// velocity: at rest or at steady speed nothing is interpolated.
class ShipMotion {
public:
    // The record alone: position, velocity, acceleration (6 each).
    void hold(std::span<const float> P, std::span<const float> V, std::span<const float> A);
    // The record before (position, velocity, acceleration side by side, 18 values) and this
    // step's, h apart in time. A distance that is not above 0, or too small for single
    // precision to hold the cubics, holds this step's record.
    void between(float h, std::span<const float> before, std::span<const float> P, std::span<const float> V,
                 std::span<const float> A);

    bool moving() const { return moving_; }
    ShipInstant at(float back) const;
    double x_at(float back) const;

private:
    // Component order of the cubics: the six velocities, then x (from this record's), y, z
    // and the three angles. Coefficients of 1, tau, tau^2, tau^3 with tau = -back.
    static constexpr std::size_t NCUBIC = 12;
    std::array<std::array<float, NCUBIC>, 4> c_{};  // built in double, kept as the records are
    double x1_ = 0.0, u1_ = 0.0;  // this record's x and its x velocity
    bool moving_ = false;
    bool turning_ = false;  // the angles change over the step: each instant has its own R
    ShipInstant held_;      // the record held, or the instant whose R serves a ship not turning
};

}  // namespace zeview::crane
