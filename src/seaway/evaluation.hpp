// evaluation.hpp: what is computed from the seaway's definition: the incident wave at points
// for every seaway kind, wave scaling, spectra, the dispersion relation and second-order
// coefficients, the components of spectral seaways and the set-up of a seaway just read.
//
// Non-dimensional throughout (gravity 1 where the callers pass it), phases and headings in
// radians once the seaway is set up, arrays indexed from 0 (entry 0 is component 1).
#pragma once
#ifndef ZEVIEW_SEES_SEAWAY
#error "evaluation.hpp belongs to zeview_seaway, which this library does not link"
#endif

#include <array>
#include <span>
#include <string>
#include <vector>

namespace zeview::seaway {

// Modal (peak) frequency of a spectral seaway from its kind and its six parameters, all
// non-dimensional with gravity `gravity` (callers pass 1). Written for kinds 2, 6, 7 and
// 8; `omega` is left as it was for every other kind.
void SeawayModalFrequency(float gravity, int isea, const std::array<float, 6>& seaprm, float& omega);

// A count held as a real in the kind-4/5 table, cut towards zero; anything not finite is
// 0 and the magnitude is kept within 10^9.
long long table_count(float v);

// --- bounded exponentials ---------------------------------------------------------------
// 0 below -30, e^30 above 30, exp(x) otherwise.
float BoundedExp(float x);
// The vertical decay: 0 below -30, exp(x) below 0, 1 from 0 on.
float DecayExp(float x);

// --- wave scaling -----------------------------------------------------------------------
// Factor and time rate at step k from the breakpoints (steps ascending): the smooth step
// 3t^2 - 2t^3 between neighbouring breakpoints, the end factors outside, 1 without any.
void WaveScaleFactor(int nwsc, std::span<const int> wscstp, std::span<const float> wscfac, float dt, int k,
                     float& factor, float& rate);
// The same at time t, breakpoint i lying at t0 + (step_i - 1) dt.
void WaveScaleFactorAtTime(int nwsc, std::span<const int> wscstp, std::span<const float> wscfac, float t0,
                           float dt, float t, float& factor, float& rate);
// y(i) = s x(i) for the first n entries; n <= 0 does nothing.
void ScaleWaveAmplitudes(int n, std::span<const float> x, float s, std::span<float> y);
// The factor of step k of the seaway held into the WaveScaleState, and AMPW from AMPW0.
void ScaleSeawayForStep(float dt, int k);

// --- the incident wave at points --------------------------------------------------------
// What the evaluation reads of a seaway: the kind, the Stokes order (kind 3), the component
// arrays with the scaled amplitudes, the kind-4/5 table and the deep-water decay switch of
// the OPTIONS module (IEKZOPT: 1 or -1 decay with depth, other values none).
struct WaveField {
    int ISEA = 0;
    int NWAVES = 0;
    int NWAVE = 0;
    std::span<const float> FREQW, PHASEW, AMPW, SINHEADW, COSHEADW, WAVNUMW, WAVEPRM;
    int IEKZOPT = 1;
};
// The seaway held, with AMPW as last scaled and IEKZOPT of the OPTIONS module.
WaveField held_wave_field();

// The distance from the origin (non-dimensional, in x or y) within which the evaluation
// holds the phase of the shortest wave it sums to TOLERANCE radian: the phase k x is formed
// in single precision from a rounded x and k, three roundings of up to |k x| 2^-24 each.
// Harmonics count with their multiple of the wave number. Infinite in calm water.
double PhaseReach(const WaveField& f, double tolerance);

// Results per point: elevation, its x and y slopes, potential, its time derivative,
// velocities, their time derivatives, and the velocity gradient (nine values a point, by
// columns: element (i, j) = d u_i / d x_j). The evaluation sizes what it writes.
struct WaveResults {
    std::vector<float> eta, dx, dy, phi, phit, u, v, w, ut, vt, wt, grad;
};

// The incident wave at the np points (x, y, z triples) and time t. zref 1 measures depth
// from the local surface, 0 from the mean level; elev_only nonzero computes the elevation
// and its slopes alone (the other results are not touched). depth <= 1e-6 is deep water.
// A kind outside 0 to 8 writes "ERROR - EvalIncidentWave: ISEA=" and stops the run.
void EvalIncidentWave(float t, const WaveField& f, float rate, float depth, int np, std::span<const float> points,
                      int zref, int elev_only, WaveResults& r);

// The same for a pressure sum: the elevation, its slopes, the potential and its time
// derivative (with the scaling rate term) alone, as EvalIncidentWave gives them. The other
// results are computed too only where the seaway's kind has no shorter form (Stokes, the
// table of modes, second order, input free surfaces, the interpolation grid of the wave).
void EvalIncidentWaveHead(float t, const WaveField& f, float rate, float depth, int np, std::span<const float> points,
                          int zref, WaveResults& r);
// The same for panels cut at the surface: the elevation at every point without its slopes,
// the potential and its time derivative only where the elevation lies above the point's
// `level` (the top of its panel: the panel lies wholly under the surface) and 0 elsewhere
// where the component sums or the hydrostatics grid answer; every point's when `level`
// holds fewer than np values.
void EvalIncidentWaveHeadWhereWet(float t, const WaveField& f, float rate, float depth, int np,
                                  std::span<const float> points, int zref, std::span<const float> level,
                                  WaveResults& r);

// Body points against the incident wave: the earth position q = A (p - c) + r of each
// point (A body to earth, 3 x 3 by columns), wet flag, pressure head -dPhi/dt and depth
// -q_z of each wet point (0 for dry ones).
void PointSubmergence(std::span<const float, 3> r, float t, std::span<const float, 3> c, std::span<const float, 9> a,
                      const WaveField& f, float rate, float depth, int n, std::span<const float> points, int zref,
                      std::span<int> wet, std::span<float> head, std::span<float> depthout);

// Elevation and its first three derivatives along the direction (dx, dy) of the linear
// components (double sums). Kinds 3 (order > 0), 4 and 5 are refused with their message;
// kind 0 gives zeros; other kinds stop the run.
void IncidentWaveElev(double t, const WaveField& f, int np, std::span<const double> xyz, std::span<const double, 2> dir,
                      std::span<double> eta, std::span<double> d1, std::span<double> d2, std::span<double> d3);
// Elevation, slope along the direction, time derivative and the local celerity from the
// instantaneous phase (flag 1 where the wave number along the direction is below 0.001).
// unit > 0 gets one list-directed line per point.
void IncidentWaveCelerity(int unit, double t, const WaveField& f, int np, std::span<const double> xyz,
                          std::span<const double, 2> dir, std::span<double> eta, std::span<double> slope,
                          std::span<double> rate, std::span<double> celerity, std::span<int> flag);

// The elevation of a sum of linear components at one point a step (x, y, z triples of xyz)
// into eta and at the origin into eta_origin (either may be empty), at time time[i] with
// the amplitudes amp0 scaled by scale[i], as EvalIncidentWave gives it step by step; the
// steps run in the inner loop so that they vectorise. False, writing nothing, where
// EvalIncidentWave would not take that sum: the Stokes and second-order kinds, the table
// of modes, input free surfaces or interpolation grids in use.
bool LinearElevationOverSteps(const WaveField& f, std::span<const float> amp0, std::span<const float> scale,
                              std::span<const float> time, std::span<const float> xyz, std::span<float> eta,
                              std::span<float> eta_origin);

// The elevation of the seaway held at the CG (x, y, z of cg, one triple a step) and at the
// origin for the given steps (step number steps_first + i at time time[i]), each step's
// amplitudes scaled by the wave-scaling factor of its step. Either output may be empty.
void IncidentWaveAtCGandOrigin(float dt, int first_step, std::span<const float> time, std::span<const float> cg,
                               std::span<float> wave_cg, std::span<float> wave_origin);

// --- spectra ----------------------------------------------------------------------------
// Ordinates of the parametric spectrum `kind` (1 PM from wind, 2 Bretschneider, 3 ITTC mean
// period, 4 ITTC zero-crossing period, 5 JONSWAP, 6 PM from height) at the frequencies w.
// A kind outside 1 to 6 stops the run.
void SPECTR(int kind, float g, std::span<const float> w, float p1, float p2, float p3, std::span<float> s);
void JonswapSpectrum(float g, std::span<const float> w, float alpha, float wp, float gamma, std::span<float> s);
void OchiSpectrum(std::span<const float> w, float h1, float w1, float l1, float h2, float w2, float l2,
                  std::span<float> s);
// Frequencies and densities of a spectral band of kind 2, 6, 7 or 8 (the range search
// around the peak, or the given range when range[1] > range[0]); mode 1 clustered, 2
// equally spaced (set to 2 when a range is given).
void DiscretiseSpectrum(float g, int isea, const std::array<float, 6>& seaprm, int nfreq, std::span<float> w,
                        std::span<float> s, int& mode, float cutoff, std::array<float, 2> range);

// --- dispersion and second-order coefficients -------------------------------------------
// k with w^2 = g k tanh(k h) (deep water for h <= 1e-6 or k0 h > 2 pi).
float WaveNumberFromFrequency(float w, float g, float depth);
// The wave numbers, per-mode and pair coefficients of a kind-5 table (h <= 0 is deep
// water). Returns false, after a message naming the pair, when a pair has a vanishing
// difference-frequency denominator; that pair's coefficients are then 0.
bool SecondOrderWaveCoefs(std::span<float> waveprm, float depth);
void SecondOrderSelfElevCoefs(float g, float h, float k, float w, float& second, float& mean);
void SecondOrderSelfPotCoef(float g, float h, float k, float w, float& second, float& zero);
// Both return false (difference coefficient 0) where the difference denominator vanishes.
bool SecondOrderPairElevCoefs(float g, float h, float k1, float k2, float w1, float w2, float& sum, float& diff);
bool SecondOrderPairPotCoefs(float g, float h, float k1, float k2, float w1, float w2, float& sum, float& diff);

// --- spectral components ----------------------------------------------------------------
// The phase table of the spectral components, 271 angles in degrees.
std::span<const float> phase_table_271();
std::span<const float> phase_table_100();
// The phase table of the bands built under the options, 1009 angles in degrees.
std::span<const float> phase_table_1009();
// The ran2 generator: a seed <= 0 starts a sequence; 0 < u <= 0.9999999.
float UniformRandom(int& seed);

// The components of a spectral seaway (Bretschneider spectrum of seaprm[0], seaprm[1]), in
// degrees; an even nhead is made odd. The arrays must hold nfreq x nhead entries.
void SpectralWaveComponents(float g, const std::array<float, 6>& seaprm, float seahd, float spread, int nfreq,
                            int& nhead, int iwvrlz, int& nwave, std::span<float> freqw, std::span<float> phasew,
                            std::span<float> ampw0, std::span<float> headw);
void SpectralWaveComponentsOld(float g, float height, float period, float seahd, int nfreq, int& nhead, int& nwave,
                               std::span<float> freqw, std::span<float> phasew, std::span<float> ampw0,
                               std::span<float> headw);

// The spectral options of the OPTIONS module.
struct SpectralOptions {
    int distopt = 0;
    float cutoff = 0.0F;
    int phaseoption = 4;
    std::string phasefile;
    int spreadopt = 1;
    std::array<float, 2> range{0.0F, 0.0F};
};
// A spectral band built under the options, appended behind the nwave components held.
// Returns false, appending nothing, when nfreq < 2 or the arrays lack room for the band.
bool ReadWavePhaseFile(float g, int isea, const std::array<float, 6>& seaprm, float seahd, float spread,
                       std::array<float, 2> range, int nfreq, int& nhead, int iwvrlz, int& nwave,
                       std::span<float> freqw, std::span<float> phasew, std::span<float> ampw0,
                       std::span<float> headw, const SpectralOptions& opt);
// The phases of a phase file (at most `capacity`); every failure stops the run.
std::vector<float> ReadWavePhases(const std::string& name, int capacity);

// --- set-up of a seaway read ------------------------------------------------------------
// The added seaway band (kind 0: none).
struct SecondBand {
    int ISEA = 0, NFREQ = 0, NHEAD = 1, IWVRLZ = 1;
    std::array<float, 6> SEAPRM{};
    float SEAHD = 0.0F, SPREAD = 0.0F;
    std::array<float, 2> range{0.0F, 0.0F};
};
// The added band of the ADDSEA module held (non-dimensional once the read has scaled it).
SecondBand held_second_band();
// Builds the components of a spectral seaway held, adds the second band, converts phases
// and headings to radians with wave numbers and heading cosines and sines, prepares the
// second-order Stokes seaway and orders the wave-scaling breakpoints. status 1 after a
// failed allocation.
void AllocSpectralWave(float depth, const SpectralOptions& opt, const SecondBand& band, int phasefile_switch,
                       int version, int& status);
// The spectral options of the OPTIONS module held.
SpectralOptions held_spectral_options();

// After a read whose derived data gave the components: rebuilds the spectral main band and
// the ADDSEA band aside and compares them with the components held; a difference beyond
// single precision writes a warning naming the first differing component. The components held stay.
void CompareRebuiltComponents(float depth, int version);

// The seaway of a file just read: the components of the derived data echo are what the
// simulator used and stay as read (a rebuild that differs is reported); a spectral seaway
// without them is rebuilt; a file older than the derived data (VERSION below 307) has its
// components of the control data made radians with wave numbers. Both rebuilds add the
// ADDSEA band. A seaway that cannot be set
// up becomes calm water ("Incident wave data will not be available"); when even that fails
// the run stops.
void SetUpReadSeaway(float depth, int version);

// --- the NNDATA training-data output --------------------------------------------------
// One step as the NNDATA output takes it, non-dimensional: the reference point (the centre
// of gravity, ship axes), the step size and time, the position and attitude, the velocity
// the IMU points move with, the velocity and acceleration as written, and the rotation
// matrix (body to earth, 3 x 3 by columns).
struct NNDataStep {
    int step = 0;
    bool first_call = false;  // the first step of the record: the files are started afresh
    std::array<float, 3> ref{};
    float dt = 0.0F, time = 0.0F;
    std::array<float, 6> pmgg{}, body_velocity{}, vmg{}, acc{};
    std::array<float, 9> rot{1, 0, 0, 0, 1, 0, 0, 0, 1};
};
inline constexpr std::string_view NNDATA_FSGT_FILE = "nndata.fsgt";  // the elevations as point lists
// Writes the step into the NNDATA file (and nndata.fsgt), dimensional with gravity g and
// length l, the waves from the field with the amplitudes of the step. Nothing without an
// NNDATA block; a file that does not open for appending ends the run. False when a value of
// the step lost its field: nothing of the step is written, the files end at the last whole
// step and the message says so; the caller writes no more steps.
bool OUTNNDATA(int msgunit, const NNDataStep& s, const WaveField& f, float rate, float depth, float g, float l);
// The phase k x of the shortest wave is formed in single precision: a point is taken only as
// far from the run's origin as that phase keeps to this many radians (PhaseReach).
inline constexpr double PHASE_TOLERANCE = 0.01;
// What the NNDATA block writes that is known before its first step, judged before anything
// is written: each azimuth in its field, the count line of nndata.fsgt, the number LAST of
// the last step written, and how far from the origin the waves are evaluated (the radar sweep
// and the ship-fixed points of a ship whose centre of gravity goes EXTENT from the origin, in
// x or y, non-dimensional; REF the centre of gravity in ship axes) against the reach of the
// field F; and the scales of the files, from the output gravity G and length L. False after
// the message naming the value, its field and file, and FROM, the file the block was read
// from.
bool NNDATAJudged(int last, float extent, const std::array<float, 3>& ref, const WaveField& f, float g, float l,
                  std::string_view from);

// The seaway as one record of reals in dimensional units (gravity g, length l).
int GetSeaway();
void GetZEMASeaway(std::span<float> record, float depth, float g, float l);
void SetSpectrum(std::span<const float> record, float& depth, float g, float l, int first_step, int& status);

}  // namespace zeview::seaway
