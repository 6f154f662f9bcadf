// chkinp_internal.hpp: what the groups of checks of CHKINP share within one call (not for
// use outside src/config).
#pragma once
#ifndef ZEVIEW_SEES_SETUP
#error "chkinp_internal.hpp belongs to zeview_setup, which this library does not link"
#endif

#include <span>
#include <string_view>

#include "setup/validate.hpp"
#include "core/fio.hpp"

namespace zeview::config::detail {

// The data of one CHKINP call and its error counter.
struct InputCheck {
    int unit;                                  // message unit
    const CONTROL_DATA& c;
    const ShipControl& ship;                   // ship 1
    const seaway::SeawayDefinition& sea;
    const seaway::WaveComponentArrays& waves;
    int NFGEOM;
    std::span<const int> SYMINPF;              // per geometry file; [0] is SYMINP
    int nfenode;                               // nodes of the unstructured geometry
    int ncomp;                                 // component count, limited to MAXCMP by ERR141
    bool complete;                             // IRELAX = 0: every check
    float vscale;                              // sqrt(GRAVIN*LENIN), or 1
    int& nerr;
    // words of the input modules (-1, or 0 for a kind, when not given)
    int NLFS, ICUTWL, IFSDIF, MBEG, IDYNA, addsea_isea, IVMY, IHMY, ITMY;

    int syminp(int ifile) const {  // SYMINPF(ifile), 1-based
        return ifile <= static_cast<int>(SYMINPF.size()) ? SYMINPF[ifile - 1] : 0;
    }

    template <class... A>
    void error(std::string_view format, const A&... a) {
        core::write(unit, format, a...);
        ++nerr;
    }
    template <class... A>
    void note(std::string_view format, const A&... a) {  // a warning: nothing is counted
        core::write(unit, format, a...);
    }
};

inline bool is_irf(int mixed) { return mixed == 2 || mixed == -2; }

// The groups of checks, in the order CHKINP runs them.
void check_formulation(InputCheck& k);   // motion type, formulation, solver, modes
void check_seaway(InputCheck& k);        // seaway, time stepping, memory
void check_output(InputCheck& k);        // outputs, scales, mass, symmetry, speed
void check_components(InputCheck& k);    // components, loads, weight stations
void check_closing(InputCheck& k);       // restart, appendages, autopilot, input modules

}  // namespace zeview::config::detail
