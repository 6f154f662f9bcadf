// infs.hpp: the input free surface (INFS): wave fields given as grids of elevation and
// velocity in unformatted files, read, brought into the run's frame and units, and
// interpolated in space and time at points; their contributions add to the incident wave.
#pragma once
#ifndef ZEVIEW_SEES_SEAWAY
#error "infs.hpp belongs to zeview_seaway, which this library does not link"
#endif

#include <array>
#include <span>
#include <string>

#include "modules/env_modules.hpp"
#include "seaway/evaluation.hpp"
#include "seaway_data/grids.hpp"

namespace zeview::seaway {

// rdinfs results besides its stops.
inline constexpr int INFS_READ = 0;
inline constexpr int INFS_PARTIAL = 2;    // more steps than the limit: the first ones read
inline constexpr int INFS_TRUNCATED = 3;  // the file ended before its last record: not read

// Reads the file named by the first word of `field` (file `ifile`, 1 to 3) on `unit`,
// messages on `msgunit`. Sets infsstat 2 when the file was read (whole or up to the step
// limit). Open failures, kinds not accepted, limits broken and unreadable panels stop the run.
int rdinfs(int ifile, const std::string& field, int unit, int msgunit, const InfsLimits& lim, InfsData& d,
           InfsSeaway& s, int& infsstat, std::array<float, 3>& header);

// The data of a file just read brought into the run's frame and units (gravity g, length L,
// angle unit A) by the entry's scales, shifts and inversion: seaway, vectors, steps, points,
// velocities; the polygon of each structured grid and every grid's box. hdr2 is the file's
// gravity; hdr3 is divided by L.
void CheckInfsScaling(float g, float L, float A, float hdr2, float& hdr3, const modules::InputFreeSurface& e,
                      InfsData& d, InfsSeaway& s);

// Neighbour panels and boundary polygon (at most nlim points) of a panel grid.
void InfsBoundaryCurve(InfsGrid& grid, int nlim);

// Elevation, minus the elevation, u, v, w of the file's step `it` (from 1) at (x, y), its
// grids shifted by dx in x; zeros where no grid holds the point. Moves the search state.
std::array<float, 5> spatial_infs(InfsData& d, int it, float dx, float x, float y, float shift_y,
                                  const InfsLimits& lim);

// Adds fac times the file's values at time t to results 1, 5, 6, 7, 8 of the np points
// (sized by the caller). Returns 1 when the file has no step at t (nothing added), else 0.
int getinfs(float t, int np, std::span<const float> points, WaveResults& r, InfsData& d, float shift_y, float speed,
            float fac, const InfsLimits& lim);

// Reads and prepares the files named by the INFS module with the limits held, switches the
// INFS evaluation on and takes the run's seaway from the first unsteady file that has one.
void LoadInfsFiles(int msgunit, int unit, float g, float L, float A, int& ierr);
void InfsOn();
void InfsOff();
void SetInfsFactor(float f);

// The INFS step of EvalIncidentWave: the loaded files' contributions added to the results.
void AddInputFreeSurfaces(float t, int np, std::span<const float> points, int elev_only, WaveResults& r);

}  // namespace zeview::seaway
