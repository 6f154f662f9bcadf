// kivo_input.hpp: the alternative input from KIVO files (INKIVO), read instead of an
// output file: the motion of one ship, an optional seaway and an optional hull geometry.
#pragma once
#ifndef ZEVIEW_SEES_OUTFILE
#error "kivo_input.hpp belongs to zeview_outfile, which this library does not link"
#endif

#include <array>
#include <string>

#include "outfile/outfile.hpp"

namespace zeview::outfile {

// What the script's KIVO read command gives. A motions name that is empty or starts with
// a blank asks for every name and value on the console instead.
struct KivoFiles {
    std::string motions;    // KIVO motion file
    std::string seaway;     // KIVO seaway file; "CALM", "calm" or blank: calm water
    std::string geometry;   // "NONE", "none", blank, a ZEMA geometry file or qualifier:name
                            // (SIMPLE, NASTRAN, CAS or MORVAIN, either case)
    float gravity = 0.0F;   // gravitational constant of the files' units
    float density = 0.0F;   // water density
    std::array<float, 3> reference{};  // motion reference point, geometry coordinates
    std::array<float, 3> cg{};         // centre of gravity, geometry coordinates
};

// Reads the KIVO files on `unit` into `st` (released first), the header, the control data
// of ship 1 and the seaway, non-dimensional as after an output file (steps 1..NSTEP; time
// of the first record TINIT, DTH the first interval; velocities and accelerations by
// finite differences). The seaway's components still need their set-up (phases and
// headings in degrees). status 0 read; otherwise the input failed and what it replaced is
// not to be used. ANGIN is 57.29578 on every return.
void INKIVO(const KivoFiles& in, int unit, TimeHistoryStore& st, int& status);

}  // namespace zeview::outfile
