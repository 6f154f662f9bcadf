// point_motion.hpp: the motion of a ship-fixed point named in input coordinates, for the
// current record (NodePointMot) and for every record of the ensemble (NodePointMotEnsm):
// its position, velocity and acceleration in earth axes, its motion relative to the
// incident wave under it, its velocity and acceleration in input axes, and the missile
// value built from them. One routine computes a record's histories for both.
#pragma once
#ifndef ZEVIEW_SEES_STATS
#error "point_motion.hpp belongs to zeview_stats, which this library does not link"
#endif

#include <array>

#include "records/stats.hpp"
#include "seaway/evaluation.hpp"

namespace zeview::stats {

// The point (input coordinates and units) as the ship sees it.
struct PointFrame {
    std::array<float, 3> ship{};   // in ship coordinates, non-dimensional
    std::array<float, 3> lever{};  // from the centre of gravity of the selected ship
    std::array<float, 9> to_input{};  // ship axes to input axes, column by column
};
PointFrame MakePointFrame(const std::array<float, 3>& point);
// The seaway held, with the wave phases of REC when it has its own.
seaway::WaveField record_wave_field(const DataRecord& rec);

// The point histories of REC (derived.point_motion and point_motion_input) for every step
// read, from its own motions and its own wave phases.
void RecordPointMotion(DataRecord& rec, const PointFrame& frame);
// The missile values of REC from its point histories and the coefficients A0..A3:
// A0 + A1 roll rate / time scale + GRAVOUT (A2 transverse + A3 vertical acceleration).
void RecordMissileLoad(DataRecord& rec, const std::array<float, 4>& coef);

// A ship-fixed point whose tables cannot be finite: a coordinate that is not finite, or a
// distance whose square overflows single precision (the velocity and acceleration and their
// magnitudes grow with it). True after " ERR??? - " and why on the console.
bool PointOutOfRange(const std::array<float, 3>& point);

// The point histories of the current record; computed again only when no point is held or
// POINT lies more than 1e-5 LENIN from it (with its console lines). The missile values
// follow at every call while the missile mode is 1.
void NodePointMot(const std::array<float, 3>& point);
// The same for every record of the ensemble; the cached ensemble statistics are dropped
// whenever a record's point histories change.
void NodePointMotEnsm(const std::array<float, 3>& point);

}  // namespace zeview::stats
