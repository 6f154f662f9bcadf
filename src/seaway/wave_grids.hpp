// wave_grids.hpp: the incident wave sampled once for one instant and answered from the
// samples: the bilinear grid of the hydrostatics (elevation and decayed pressure head) and
// the Chebyshev grid of the IWINTERP module (elevation, slope and kinematics along x on a
// few depth levels). EvalIncidentWave answers from them when they cover the call.
#pragma once
#ifndef ZEVIEW_SEES_SEAWAY
#error "wave_grids.hpp belongs to zeview_seaway, which this library does not link"
#endif

#include <array>
#include <complex>
#include <span>

#include "seaway/evaluation.hpp"

namespace zeview::seaway {

// --- switches ------------------------------------------------------------------------------
// Both grids invalid and the IWINTERP grid no longer requested; the hydrostatics request stays.
void ResetIncidentWaveInterp();
// Requests the hydrostatics grid with nx x ny nodes (0: 81 x 41) over the given extents
// (x extent 0: from the hull); the IWINTERP grid is switched off.
void SetIncidentWaveInterpOptions(int nx, int ny, float extent_x, float extent_y);
// Requests the IWINTERP grid with these module values; the hydrostatics grid is switched off.
void SetIncidentWaveInterp(int nbasex, int nbasey, int nbasez, float xintrp, float yintrp, float zintrp);

// --- building --------------------------------------------------------------------------------
// The hydrostatics grid for time t around the centre (x, y), the hull from aft to forward
// x relative to it: option 1 elevation only, 2 with the pressure table at the sampling
// depth (local decay), 3 with a global decay wave number. More nodes than 81 x 41, or
// fewer than 2 along an axis, stop the run.
void SetupIncidentWaveInterpHS(int option, float t, const WaveField& f, float rate, float depth,
                               std::array<float, 2> centre, float aft, float forward);
// The IWINTERP grid for time t (the module's NBASEX, NBASEZ and ZINTRP defaults written back).
void SetupIncidentWaveInterp(float t, const WaveField& f, float rate, float depth, std::array<float, 2> centre,
                             float aft, float forward);

// The Chebyshev coefficients of the n + 1 samples f(j) at cos(j pi / n), in place
// (n = 2^log2n): c(k) = (2/n) sum'' f(j) cos(pi j k / n), c(0) and c(n) halved.
void ChebyshevCoefs(std::span<std::complex<float>> data, int n, int log2n);
// In-place radix-2 transform of 2^m values: F(k) = sum f(j) exp(i sign 2 pi j k / N),
// scaled by 1/N unless sign is exactly 1.
void ComplexFFT(std::span<std::complex<float>> data, int m, float sign);

// --- answering -------------------------------------------------------------------------------
// Status of the array evaluations.
inline constexpr int GRID_OK = 0;
inline constexpr int GRID_OFF = 1;
inline constexpr int GRID_OTHER_TIME = 2;
inline constexpr int GRID_OUTSIDE = 3;

// The IWINTERP grid's values added to results 1, 2 and the kinematics (results 3, 7, 10
// written 0); results sized to np when shorter (new entries 0). Nothing written unless 0.
int EvalIncidentWaveInterpGrid(float t, int np, std::span<const float> points, int zref, int elev_only,
                               WaveResults& r);
// The hydrostatics grid's elevation and the decayed value -D eta of dPhi/dt (the latter
// only with elev_only 0) written for the np points.
int EvalIncidentWaveInterpHS(float t, int np, std::span<const float> points, int zref, int elev_only,
                             std::span<float> eta, std::span<float> head);

// The short cuts of EvalIncidentWave: true when a valid grid of the time covers every point
// and has answered into r (sized and zeroed by the caller). With one `level` a point, the
// hydrostatics grid gives the head only where the elevation lies above it (0 elsewhere).
bool AnswerFromInterpGrids(float t, int np, std::span<const float> points, int zref, int elev_only, WaveResults& r,
                           std::span<const float> level = {});

}  // namespace zeview::seaway
