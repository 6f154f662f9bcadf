// modules.hpp: the input-module framework. Finds the `$NAME:` blocks of an input text,
// hands each to its module, and drives the six entries every module offers
// (init, read, echo, check, non-dimensionalise, transform) over one fixed table.
//
// A module plugs in through its row of `input_modules()` (module_table.cpp): fill in
// its entries and the parser and dispatchers call it. A row without entries is a module
// of the simulator that this program does not read yet; its blocks are skipped with a
// warning naming it.
#pragma once
#ifndef ZEVIEW_SEES_MODULES
#error "modules.hpp belongs to zeview_modules, which this library does not link"
#endif

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/dims.hpp"

namespace zeview::modules {

// Read status a read entry returns (besides 0 and +-k for data set k).
inline constexpr int READ_OK = 0;
inline constexpr int PARSE_ERROR = 663;    // keyword modules: a line could not be parsed
inline constexpr int GIVEN_TWICE = 664;    // a one-block module got a second block (last wins)
inline constexpr int FATAL_DATA = 665;     // a value makes the block unusable
inline constexpr int DIMENSION_ERROR = 666;// more instances or items than the module holds
inline constexpr int ALLOC_FAILED = 669;   // an allocation failed

// Longest module name kept from a `$` line, and the line buffer of the parser.
inline constexpr int NAME_LEN = 20;
inline constexpr int LINE_LEN = 256;

// The transformation of the input frame to ship axes, one set per ship (index 0 is
// ship 1): a point p of ship k becomes R(k) (p + s1(k)) + s2(k), a direction d R(k) d.
using ShipVectors = std::array<std::array<float, 3>, config::MAXDYN>;  // [ship][i]
// [ship][j][i] is R(i+1, j+1): each rotation stored column by column.
using ShipRotations = std::array<std::array<std::array<float, 3>, 3>, config::MAXDYN>;

// The entries of one module.
struct ModuleOps {
    std::function<void()> init;
    // scratch unit, message unit, ship index, limit-check flag, status out, instance out
    std::function<void(int, int, int, int, int&, int&)> read;
    // status, echo unit, ship index, instance (0: all)
    std::function<void(int, int, int, int)> echo;
    // message unit, error count in/out
    std::function<void(int, int&)> chk;
    // first, density, gravity, length, input angle scale, angle factor (degrees/radian)
    std::function<void(int, float, float, float, float, float)> ndim;
    // shift before, rotation, shift after
    std::function<void(const ShipVectors&, const ShipRotations&, const ShipVectors&)> trn;
    // Second-stage reader run after read and echo, on three units from the pool
    // (units, message unit, ship index, status in/out). MANEUVERING only.
    std::function<void(std::span<const int>, int, int, int&)> stage2;
    // Change of origin: subtract a shift from the stored points (SHFTMODULES).
    std::function<void(const std::array<float, 3>&)> shift;
    // Extend component lists for mirrored copies (RFLCTMODULES):
    // message unit, component count, mirror map (1-based indices, 0 none), error flag.
    std::function<void(int, int, std::span<const int>, int&)> reflect;
};

// One row of the module table.
struct InputModule {
    std::string_view name;                  // stem of the entry names, e.g. "YCUTLOADS"
    std::vector<std::string_view> keywords; // block names that select it
    bool instance = false;   // the read entry hands back an instance number
    bool scaled = true;      // called by NDIMMODULES and TRNMODULES
    bool echo_at_end = false;// echoed once after the last block, not after each (OPTIONS)
    ModuleOps ops;           // empty while the module is not built
    bool built() const { return static_cast<bool>(ops.read); }
};

// The 42 modules in the order in which every dispatcher calls them.
std::vector<InputModule>& input_modules();
// The table as the run starts: every row, the modules this program reads with their entries.
std::vector<InputModule> make_module_table();
// The row whose name is `name`, or nullptr.
InputModule* find_module(std::string_view name);

// Adapts a read entry without instance argument to the table's form.
template <void (*READ)(int, int, int, int, int&)>
void read_without_instance(int scratch, int msg, int ship, int limchk, int& status, int&) {
    READ(scratch, msg, ship, limchk, status);
}

// --- block parser ------------------------------------------------------------------------

// Reads every module block of the input unit, from its current position to its end.
// mode 0: stand-alone check of an input file; 1: writing a control file; 2: this
// program. ierr is 1 only after an error in mode 0.
void READMODULES(int inunit, int scratch, int msgunit, int echounit, int ship, int limchk,
                 int mode, int& ierr);
// Finds the next block, copies its lines (plus one blank line) to the rewound scratch
// unit; name: the block name cut to NAME_LEN and upper-cased. status 0, or -1 at the end.
void NEXTMODULE(int inunit, int scratch, int msgunit, std::string& name, int& status);

// --- dispatchers -----------------------------------------------------------------------

void INITMODULES();
void CHKMODULES(bool enabled, int msgunit, int& nerr);
void NDIMMODULES(int first, float rho, float grav, float len, float angscale, float angfac);
void TRNMODULES(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2);
void ECHOMODULES(int echounit);
void SHFTMODULES(const std::array<float, 3>& shift);
// iorg: for each of the n components, the 1-based component it was made from.
void RFLCTMODULES(int msgunit, int n, std::span<const int> iorg, int& ierr);

// Brings the module records (options, load points, reference scales, Y-cut loads and the
// module table) back to their start values.
void reset_state();

// Points at which a trace of the transform and scaling entries can be added.
void TRNMODULE_HOOK(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2,
                    std::string_view tag);
void NDIMMODULE_HOOK(int first, float rho, float grav, float len, float angscale, float angfac,
                     std::string_view tag);

}  // namespace zeview::modules
