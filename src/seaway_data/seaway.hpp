// seaway.hpp: the incident seaway of the loaded case: the seaway definition, the arrays of
// wave components, wave scaling and kind parameters, and their reset and allocation.
#pragma once
#ifndef ZEVIEW_SEES_SEAWAY_DATA
#error "seaway.hpp belongs to zeview_seaway_data, which this library does not link"
#endif

#include <array>
#include <vector>

namespace zeview::seaway {

// Seaway kinds.
//   0 calm water            1 NWAVES given linear components   2 Bretschneider spectrum
//   3 regular Stokes wave   4 alternative linear waves         5 2nd order Stokes modes
//   6 JONSWAP from wind     7 Ochi spectrum                    8 JONSWAP from height
struct SeawayDefinition {
    int ISEA = 0;
    int NWAVES = 0;                  // kind 1: components given; kind 3: the Stokes order WSPEC
    std::array<float, 6> SEAPRM{};   // spectrum parameters of kinds 2, 6, 7, 8
    float SEAHD = 0.0f;              // main heading of a spectral seaway [deg]
    float SPREAD = 0.0f;             // spreading between neighbouring headings [deg]
    int NWAVE = 0;                   // valid entries of the per-component arrays
    int NFREQ = 80;                  // frequencies of a spectral seaway
    int NHEAD = 1;                   // headings of a spectral seaway
    int IWVRLZ = 1;                  // realisation of the random phases
    int NWSC = 0;                    // wave-scaling breakpoints (0: no scaling)
};

// Allocatable arrays of the seaway module, indexed from 0 (entry 0 is component 1). The
// MX* lengths are 0 until the first allocation and always equal the arrays' sizes.
struct WaveComponentArrays {
    std::vector<float> FREQW, PHASEW, AMPW0, HEADW;     // per component, as defined
    std::vector<float> AMPW, SINHEADW, COSHEADW, WAVNUMW;
    std::vector<int> WSCSTP;                            // wave-scaling steps, ascending
    std::vector<float> WSCFAC;                          // wave-scaling factors
    std::vector<float> WAVEPRM;                         // parameter table of kinds 4 and 5
    int MXWAVE = 0, MXWSC = 0, MXWAVEPRM = 0;
};

// The wave-scaling factor and its time rate at the step being evaluated.
struct WaveScaleState {
    float WSCALE = 1.0F;
    float WSCRATE = 0.0F;
};

// The state of the pseudo-random phase generator (L'Ecuyer's two generators with a
// Bays-Durham shuffle); the first generator's value is the caller's seed.
struct UniformRandomState {
    int second = 123456789;
    int last = 0;
    std::array<int, 32> table{};
};

SeawayDefinition& seaway_definition();
UniformRandomState& uniform_random_state();
WaveComponentArrays& wave_component_arrays();
WaveScaleState& wave_scale_state();
// Brings the records back to their start values (calm water, no arrays).
void reset_state();

// Most entries one array may be given. A request above it fails as a failed allocation
// would (it can only come from a corrupt count).
inline constexpr int MAXWAVEALLOC = 4000000;

// Status of every routine: 0 success, 1 failed allocation (reported on the console as
// "ERROR (stat=" <code> " allocating wave arrays"; the arrays are then unallocated).

// Calm water (ISEA 0, NFREQ 80, NHEAD 1, IWVRLZ 1, all else 0); allocated arrays shrink to
// their minimum lengths, unallocated ones stay so.
void ResetSeawayData(int& status);
// Per-component arrays to max(n, 1) entries; nothing happens when n is the present length.
void AllocWaveArrays(int n, int& status);
// WAVEPRM to max(n, 2) entries; nothing happens when n is the present length.
void AllocWaveKindParams(int n, int& status);
// WSCSTP and WSCFAC to max(n, 1) entries; nothing happens when n is the present length.
void AllocWaveScaling(int n, int& status);
// Per-component arrays to NWAVE + nadd entries, keeping FREQW, PHASEW, AMPW0, HEADW of
// the NWAVE defined components.
void ReallocWaveArrays(int nadd, int& status);

// The seaway kinds whose components are built from a spectrum (2, 6, 7 and 8).
bool SpectralKind(int isea);
// Components of a spectral band of nfreq x nhead (an even nhead made odd), kept within the
// 32-bit range: a corrupt count asks for more than the arrays may hold and is refused there.
int SpectralComponentCount(int nfreq, int nhead);

}  // namespace zeview::seaway
