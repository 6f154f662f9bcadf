// gz.hpp: righting-arm curves. The hull of one time step is placed at the step's heave,
// roll and pitch in that step's incident wave, turned to a series of heel (GZ) or trim
// (GZL) angles, optionally rebalanced in sinkage (and trim or heel) against the unturned
// hull, and its pressure load gives the arm; the curves, their statistics, the volume-based
// GM and the waterline go to up to six files.
//
// Axes as in panels.hpp (x forward, y to port, z up). A positive heel phi turns y towards
// z about x, a positive trim theta turns z towards x about y, a positive sinkage lowers:
//
//     heel about (y0, z0):  y' = y0 + cos(phi) (y - y0) - sin(phi) (z - z0)
//                           z' = z0 + sin(phi) (y - y0) + cos(phi) (z - z0)
//     trim about (x0, z0):  x' = x0 + cos(th) (x - x0) + sin(th) (z - z0)
//                           z' = z0 - sin(th) (x - x0) + cos(th) (z - z0)
//
// The arm is the restoring moment over the vertical force, Mx / (-Fz) for heel and
// My / (-Fz) for trim, with the moment taken about the reference point (the centre of
// gravity) where the hull has carried it: every sinkage lowers the reference point with the
// hull, so the arm is the lever of the buoyancy about the ship's own centre of gravity.
#pragma once
#ifndef ZEVIEW_SEES_HULL
#error "gz.hpp belongs to zeview_hull, which this library does not link"
#endif

#include <array>
#include <span>
#include <string>
#include <vector>

#include "config/geometry.hpp"
#include "hull/panels.hpp"

namespace zeview::hull {

inline constexpr int MAXGZANG = 90;  // angles of one side of a curve

// ---------------------------------------------------------------------------------------
// Moving a hull geometry in place.

// A hull geometry that the GZ analysis owns and moves: room for MAXCMP components of
// MAXSTA x MAXWL points and MAXFEG nodes and elements, whatever the counts say.
struct HullWorkCopy {
    int ncomp = 0;
    std::vector<int> KWL, KSTA, KCTYPE;
    std::vector<config::ComponentPoints> XYZ;
    int nnode = 0, nelem = 0;
    std::vector<config::Point3> nodes;
    std::vector<config::Corners> elements;
    HullWorkCopy();
    // The geometry as the panel routines take it.
    HullGeometry view() const;
};

// Lowers every node, and every grid point of the components whose KCTYPE is neither 3 nor
// 4, by dz, then heels them by phi (radians) about the axis parallel to x through (y0, z0).
// An increment of exactly 0 is not applied.
void SinkAndHeelHull(int ncomp, std::span<const int> KSTA, std::span<const int> KWL, std::span<const int> KCTYPE,
                     std::span<config::ComponentPoints> XYZ, int nnodes, std::span<config::Point3> nodes, float dz,
                     float y0, float z0, float phi);
// The same with a trim theta about the axis parallel to y through (x0, z0).
void SinkAndTrimHull(int ncomp, std::span<const int> KSTA, std::span<const int> KWL, std::span<const int> KCTYPE,
                     std::span<config::ComponentPoints> XYZ, int nnodes, std::span<config::Point3> nodes, float dz,
                     float x0, float z0, float theta);

// ---------------------------------------------------------------------------------------
// Balancing of one imposed angle.

// The balancing of one side of a curve: curve 1 heel (second variable the trim), 2 trim
// (second variable the heel); mode 1 sinkage only, 2 sinkage and the second rotation.
struct GZBalance {
    int curve = 1;
    int mode = 1;
    Vec3 ref{};                 // reference point before any sinkage
    Load6 target{};             // forces and moments of the unturned hull
    float lhull = 1.0F;         // hull length
    float s = 0.0F, a = 0.0F;   // carried sinkage and second rotation
};
// Result of a balancing: 0 balanced, 1 zero derivative, 2 singular matrix, 3 no
// convergence in 40 evaluations, 4 an evaluation failed (panel overflow).
inline constexpr int GZ_BALANCED = 0, GZ_ZERO_DERIVATIVE = 1, GZ_SINGULAR = 2, GZ_NOT_CONVERGED = 3,
                     GZ_EVALUATION_FAILED = 4;

// The load about a point of the hull geometry, with the nine derivatives of (Fz, Mx, My)
// when `derivatives` is set; false when the evaluation failed.
using GZEvaluation = bool (*)(const HullGeometry& g, const Vec3& ref, bool derivatives, Load6& load,
                             HeaveRollPitch& deriv, void* context);

// Sinks the turned hull (and turns it about the second axis in mode 2) by damped Newton
// steps until Fz and the balanced moment match the target; `load` is the last evaluation,
// about (xr, yr, zr - s). The hull keeps the last update after a failure.
int BalanceHull(GZBalance& b, HullWorkCopy& hull, GZEvaluation evaluate, void* context, Load6& load);

// ---------------------------------------------------------------------------------------
// The curves of one time step.

// What one analysis asks for: the values of the GZSTAB module.
struct GZSettings {
    std::array<int, 3> GZSTABSTEPS{};        // first, last, increment
    // GZ curves, GZ statistics, GZL curves, GZL statistics, GM/volume, GZ waterline
    // (blank: not written); at most 80 characters each.
    std::array<std::string, 6> files{" ", " ", " ", " ", " ", " "};
    int GZSTABBAL = 0, GZSTABNHEEL = 0;
    float GZSTABMHEEL = 0.0F;
    int GZLSTABBAL = 0, GZLSTABNTRIM = 0;
    float GZLSTABMTRIM = 0.0F;
    int GZSTABINTW = 0;
    int msgunit = 6;
};

// The time step evaluated.
struct GZStep {
    int k = 0;
    float time = 0.0F;                  // non-dimensional
    std::array<float, 6> position{};    // x, y, z of the centre of gravity, roll, pitch, yaw
    float xmax = 0.0F, xmin = 0.0F;     // the hull's greatest and least x
    std::array<float, 9> M{};           // roll-pitch rotation, hull offsets to earth
    std::array<float, 9> Y{};           // yaw rotation
};

// The hull of the configuration: its geometry, the centre of gravity of the ship in the
// geometry frame, and the half-hull flag.
struct GZHull {
    HullGeometry g;
    Vec3 G{};
    int half = 0;
};

// Output scales: RHOOUT, GRAVOUT, LENOUT.
struct GZScales {
    float RHOOUT = 1.0F, GRAVOUT = 1.0F, LENOUT = 1.0F;
};

// Status of CalcGZCurves: 0 done or nothing to do for the step; 1 the analysis cannot go
// on (a half hull past MAXCMP or MAXFEG, a panel overflow, or an unturned hull without
// buoyancy), after its message on the message unit.
void CalcGZCurves(const GZSettings& s, const GZStep& step, const GZHull& hull, const WaveInput& wave,
                  const GZScales& scales, int& status);

// Working storage of CalcGZCurves, kept between calls.
struct GZWork {
    HullWorkCopy source, placed, turned;
    std::array<std::array<std::array<float, 2>, MAXGZANG + 1>, 2> curve{};  // (angle, arm)
    std::array<int, 2> count{};
    // Per file (the order of GZSettings::files): an open of this analysis failed, so the
    // file holds none or only part of the results.
    std::array<bool, 6> not_written{};
    // Per part (heel, trim): the last step its files hold whole (0: none yet); a step that
    // lost a value reaches none of them and ends the analysis (`lost_step`).
    std::array<int, 2> last_whole{};
    bool lost_step = false;
};
GZWork& gz_work();

// ---------------------------------------------------------------------------------------
// The files (units 60 to 63).

// Statistics of one curve (side 1 the positive angles, side 2 the negative ones).
struct GZStatistics {
    float current = 0.0F, gm = 0.0F;
    float max_arm = 0.0F, max_angle = 0.0F;
    float min_arm = 0.0F, min_angle = 0.0F;
    float vanish_pos = 0.0F, vanish_neg = 0.0F;
};
// From the (angle in degrees, arm) entries of both sides; a side needs one entry.
GZStatistics GZCurveStatistics(std::span<const std::array<float, 2>> pos, std::span<const std::array<float, 2>> neg);

// The records of the files, numbers in output units (lengths times L and so on). curve 1
// writes the GZ texts, 2 the GZL texts.
void WriteGZHeader(int unit, int file);  // file 1..6 in the order of GZSettings::files
void WriteGZTimeStep(int unit, int curve, int k, float time, std::span<const float> position);
void WriteGZForces(int unit, std::span<const float> load);
void WriteGZCurveBlock(int unit, int curve, const GZStatistics& st, std::span<const std::array<float, 2>> pos,
                       std::span<const std::array<float, 2>> neg);
void WriteGZStatsLine(int unit, float time, const GZStatistics& st, float angle);
void WriteGZVolumeLine(int unit, float time, float gm_vol, float gm_pres, float volume, float fz, float lcb, float vcb,
                       float wp_area);

}  // namespace zeview::hull
