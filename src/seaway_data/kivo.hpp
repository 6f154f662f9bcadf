// kivo.hpp: the KIVO seaway file (".sea") that carries the incident seaway to the animation
// program KIVO and back, and the one-line title of a spectral seaway.
//
// The file holds dimensional values in the output units of the loaded case, with
// L = LENOUT, g = GRAVOUT and T = sqrt(L/g): lengths and amplitudes x L, periods x T,
// frequencies / T, wind speed x L/T, kind-4 wave numbers / L, phases and headings in
// degrees. Layout:
//   NCOM                                   I3
//   NCOM comment lines                     title of each band, then the column heading
//   block code C                           I5: 0 calm, N >= 1 components, -1 Stokes,
//                                          -2 kind-4 modes, -3 kind-5 modes
//   N lines  frequency phase amplitude heading             4G13.5
//   -1: WSPEC (I5), one component line
//   -2: WAVEDIM1 WAVEDIM2 (2I5), then KX KY AMP PHASE FREQ HEAD per mode (6G13.5)
//   -3: WAVE_NMODE (I5), WAVE_HEAD [deg] (G13.5), amplitude phase frequency per mode
#pragma once
#ifndef ZEVIEW_SEES_SEAWAY_DATA
#error "kivo.hpp belongs to zeview_seaway_data, which this library does not link"
#endif

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace zeview::seaway {

// A seaway as KIVOSE writes it: kind, Stokes order (kind 3), spectrum parameters of the
// first band, kind and parameters of the second (ADDSEA) band, the components (phases and
// headings in radians; NWAVE is the size of FREQW), the kind-4/5 table, the wave-scaling
// breakpoints and the water depth (non-dimensional; 1e-6 or less is deep water).
struct KivoSeaway {
    int ISEA = 0;
    int NWAVES = 0;
    std::array<float, 6> SEAPRM{};
    int band_kind = 0;
    std::array<float, 6> band{};
    std::span<const float> FREQW, PHASEW, AMPW0, HEADW;
    std::span<const float> WAVEPRM;
    std::span<const int> WSCSTP;
    std::span<const float> WSCFAC;
    float depth = 0.0F;
};

// Writes the KIVO seaway file of `sea` on `fileunit` (6 lists it on the console). msgunit
// 0 suppresses the announcement (naming `fname` unless it starts with a blank) and the
// hints on how KIVO is to read the file (-sea, -grav, -depth, -wave_scale with frames
// counted from `first_step` in steps of `stride`). `source` follows "Seaway file from ".
// An ISEA outside 0..8 writes only "LOGIC ERROR in KIVOSE : isea=" (also on unit 6).
void KIVOSE(int msgunit, int fileunit, std::string_view fname, int first_step, int stride, const KivoSeaway& sea,
            std::string_view source, float gravout, float lenout);

// Reads a KIVO seaway file open on `fileunit` into the seaway module, values as they stand
// in the file (dimensional, degrees). status 0 read; 1 not usable, the module unchanged
// (or calm water after a failed allocation); 2 failed after the module was changed. quiet
// not 0 leaves out the line on the state of the wave definition after a read error.
void ReadKivoSeawayFile(int msgunit, int fileunit, std::string_view fname, int quiet, int& status);

// The title of a spectral seaway (kinds 2, 6, 7, 8) in output units of length L and
// gravity g, with 8-character number fields; blank for other kinds. `title` keeps its
// size when it holds at least 63 characters, else it becomes 63 long.
void SpectrumTitle(int isea, const std::array<float, 6>& seaprm, float g, float L, std::string& title);

}  // namespace zeview::seaway
