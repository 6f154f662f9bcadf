// outfile.hpp: the output-file reader: what describes the file read last (OutputHeader), the
// histories it fills for a record (TimeHistoryStore, DerivedHistories), the opening of a
// primary output file, the work after a read and the readers of the primary output file
// (header lines, input echo, header blocks, histories). The reader returns what it read: the
// record list, the prompt and what other subsystems keep of a file are the shell's.
//
// The configuration rebuilt from the echo lives with its owners: the control data set in
// config::control_data() (ship s's mass properties in ship[s-1]), the seaway in the seaway
// module, the geometry in config::structured_geometry()/unstructured_geometry() and the
// input modules' data in their modules. The header holds what the reader derives besides.
#pragma once
#ifndef ZEVIEW_SEES_OUTFILE
#error "outfile.hpp belongs to zeview_outfile, which this library does not link"
#endif

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/dims.hpp"
#include "core/memory.hpp"

namespace zeview::outfile {

using Vec6 = std::array<float, 6>;
using PerShip6 = std::array<Vec6, config::MAXDYN>;  // [ship-1][component-1]

// What the reader delivers besides the histories: the file read last. Steps count from 1;
// the step range of a record is held with its histories (TimeHistoryStore).
struct OutputHeader {
    std::string file_name;          // primary output file opened last (<= 256 characters)
    int root_length = 0;            // file_name without its extensions
    std::string default_file_name;  // default answer of the next file prompt
    int steps_announced = 0;        // number of time steps the file announces
    int steps_planned = 0;          // NSTEP of the echoed control data: steps the run was set for
    int step_increment = 1;         // output step increment of tables and plots
    bool parts_combined = false;    // the last read joined its file to the record before (restart)
    bool time_history_file = false; // exactly one of the three kinds after a read
    bool impulsive_file = false;
    bool irf_file = false;
    bool kivo_input = false;        // the record came from the alternative KIVO input
    int file_version = 0;           // 100 * major + 10 * minor; 0 current, < 0 labelled by KVIR
    float deg_per_rad = 180.0F / 3.1415927F;
    // Scale factors of the loaded file: copied from the echoed control data after a read
    // (the histories are stored non-dimensional with them); the output ones are the units
    // the console and scripts show the histories in, and may be changed there.
    float GRAVIN = 0.0F, RHOIN = 0.0F, LENIN = 0.0F, ANGIN = 0.0F;      // input scale factors
    float GRAVOUT = 0.0F, RHOOUT = 0.0F, LENOUT = 0.0F, ANGOUT = 0.0F;  // output scale factors

    // Ships of the calculation: NSHIP (0 to MAXDYN) and the one whose histories are read.
    int NSHIP = 1;
    int ISHIP = 1;
    // Derived data of each ship (non-dimensional): the moving reference frame at the first
    // step, the initial position and orientation, the start position the histories are
    // seeded with, the initial velocity in the global frame; the start velocity.
    PerShip6 PMGREF{}, PMG0{}, PSTART{}, VMG0{};
    Vec6 VSTART{};
    // Derived switches of the configuration (DERINP): the smoothing option of the read
    // sectional loads (2: smoothed), the further solution switches, the X-cut load level.
    int smoothing_option = 0;
    int derived_switch2 = 0, derived_switch3 = 0, derived_switch4 = 0;
    int ILOADS = 0;
    int no_loads = 0;               // 1: neither X-cut nor Y-cut loads are computed
    // Mass distribution for the Y = constant cut loads: weight stations, masses, inertias.
    int NBMXT = 0;
    std::vector<std::array<float, 3>> XMST, AIST;
    std::vector<float> AMST;
    float XMAX = 0.0F, XMIN = 0.0F, YMAX = 0.0F, YMIN = 0.0F;  // extents of the hull
    // Geometry-file index of each structured component (1-based; 0 none).
    std::array<int, config::MAXCMP> IGFCMP{};
    bool froude_krylov = true;      // diffraction IRF blocks give a Froude-Krylov record too
    // The incident seaway of the record.
    bool wave_available = false;    // the record has an incident seaway (ISEA not 0)
    bool long_crested_x = true;     // the incident wave varies only along x
};

// Per-step arrays of the store, on the memory of the large arrays (a history's first touch
// costs a fault per 2 MiB): resize() leaves the new entries unset. The reader writes
// every step (and zeroes what it does not read), so the pages are not filled and touched
// twice, and the threads that parse the steps are the first to touch them.
template <class T>
using Rows = std::vector<T, core::LargeUnsetAllocator<T>>;

// Sectional loads of one kind of value (forces or moments): L(j, k, i) for cut plane j,
// load kind k (1-3 X cuts, 4-6 Y cuts) and step i, all from 1. Only the kinds held take
// memory (the kinds a file carries); the others read as zero, and what is written to them
// is dropped.
class SectionLoads {
public:
    // Every kind held, zeroed.
    void assign(int nsec, int nstep) {
        static constexpr std::array<int, 6> all{1, 2, 3, 4, 5, 6};
        hold(all);
        nsec_ = nsec;
        v_.assign(static_cast<std::size_t>(nsec) * 6 * static_cast<std::size_t>(nstep), 0.0F);
    }
    // Room for nstep steps of the kinds `kinds`, not zeroed.
    void size_unset(int nsec, int nstep, std::span<const int> kinds) {
        hold(kinds);
        nsec_ = nsec;
        Rows<float>().swap(v_);
        v_.resize(static_cast<std::size_t>(nsec) * static_cast<std::size_t>(nheld_) * static_cast<std::size_t>(nstep));
    }
    // Steps from..to back to zero (1 <= from, to <= nsteps()).
    void zero_steps(int from, int to) {
        if (nsec_ > 0 && nheld_ > 0 && from <= to)
            std::fill(v_.begin() + static_cast<std::ptrdiff_t>(per_step() * static_cast<std::size_t>(from - 1)),
                      v_.begin() + static_cast<std::ptrdiff_t>(per_step() * static_cast<std::size_t>(to)), 0.0F);
    }
    void clear() { nsec_ = 0; nheld_ = 0; slot_.fill(-1); v_.clear(); v_.shrink_to_fit(); }
    int nsec() const { return nsec_; }
    int nsteps() const { return per_step() > 0 ? static_cast<int>(v_.size() / per_step()) : 0; }
    bool empty() const { return v_.empty(); }
    bool holds(int k) const { return place(k) >= 0; }
    // The place of kind k among those held (from 0), -1 for a kind not held.
    int place(int k) const { return k >= 1 && k <= 6 ? slot_[static_cast<std::size_t>(k - 1)] : -1; }
    // Values a step: NSEC for each kind held.
    std::size_t per_step() const { return static_cast<std::size_t>(nsec_) * static_cast<std::size_t>(nheld_); }
    float& operator()(int j, int k, int i) {
        if (holds(k)) return v_[index(j, k, i)];
        dropped_ = 0.0F;
        return dropped_;
    }
    float operator()(int j, int k, int i) const { return holds(k) ? v_[index(j, k, i)] : 0.0F; }
    // The values of step i: NSEC a kind held.
    std::span<float> step(int i) { return {v_.data() + per_step() * static_cast<std::size_t>(i - 1), per_step()}; }
    std::size_t bytes() const { return v_.size() * sizeof(float); }

private:
    void hold(std::span<const int> kinds) {
        slot_.fill(-1);
        nheld_ = 0;
        for (const int k : kinds)
            if (k >= 1 && k <= 6 && slot_[static_cast<std::size_t>(k - 1)] < 0) slot_[static_cast<std::size_t>(k - 1)] = nheld_++;
    }
    std::size_t index(int j, int k, int i) const {
        return static_cast<std::size_t>(j - 1) +
               static_cast<std::size_t>(nsec_) * (static_cast<std::size_t>(slot_[static_cast<std::size_t>(k - 1)]) +
                                                  static_cast<std::size_t>(nheld_) * static_cast<std::size_t>(i - 1));
    }
    int nsec_ = 0;
    int nheld_ = 0;
    std::array<int, 6> slot_{-1, -1, -1, -1, -1, -1};  // place of kind k among those held
    float dropped_ = 0.0F;
    Rows<float> v_;
};

// One value per ship and step: H(s, i), s and i from 1.
class ShipValues {
public:
    void assign(int nship, int nstep) {
        nship_ = nship;
        v_.assign(static_cast<std::size_t>(nship) * static_cast<std::size_t>(nstep), 0.0F);
    }
    // Room for nstep steps, not zeroed.
    void size_unset(int nship, int nstep) {
        nship_ = nship;
        Rows<float>().swap(v_);
        v_.resize(static_cast<std::size_t>(nship) * static_cast<std::size_t>(nstep));
    }
    // Steps from..to back to zero (1 <= from, to <= nsteps()).
    void zero_steps(int from, int to) {
        if (nship_ > 0 && from <= to) std::fill(&v_[index(1, from)], &v_[index(1, to)] + nship_, 0.0F);
    }
    void clear() { nship_ = 0; v_.clear(); v_.shrink_to_fit(); }
    int nship() const { return nship_; }
    int nsteps() const { return nship_ > 0 ? static_cast<int>(v_.size() / static_cast<std::size_t>(nship_)) : 0; }
    bool empty() const { return v_.empty(); }
    float& operator()(int s, int i) { return v_[index(s, i)]; }
    float operator()(int s, int i) const { return v_[index(s, i)]; }
    std::size_t bytes() const { return v_.size() * sizeof(float); }

private:
    std::size_t index(int s, int i) const {
        return static_cast<std::size_t>(s - 1) + static_cast<std::size_t>(nship_) * static_cast<std::size_t>(i - 1);
    }
    int nship_ = 0;
    Rows<float> v_;
};

using ForceGroups = std::array<Vec6, 5>;  // [group-1][component-1]

// One block of the impulse-response section: its points, each with the six generalised
// forces per ship. Diffraction blocks carry the Froude-Krylov part besides.
struct IrfBlock {
    int npts = 0;                              // complete points read
    int capacity = 0;                          // most points the block's kind may hold
    std::vector<float> time;                   // non-dimensional time of each point
    std::vector<std::vector<Vec6>> force;      // [ship-1][point-1][mode-1]
    std::vector<std::vector<Vec6>> force_fk;   // the same, diffraction blocks only
};

// Square matrix of order n, by columns; (i, j) from 1.
struct IrfMatrix {
    int n = 0;
    std::vector<float> v;
    void assign(int order) {
        n = order;
        v.assign(static_cast<std::size_t>(order) * static_cast<std::size_t>(order), 0.0F);
    }
    float& operator()(int i, int j) { return v[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(n) * static_cast<std::size_t>(j - 1)]; }
    float operator()(int i, int j) const { return v[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(n) * static_cast<std::size_t>(j - 1)]; }
};

// Kind codes of the impulse-response blocks, from the text of their header lines.
//    0 steady forward speed     1-6 radiation in surge .. yaw     7 diffraction head
//    8-10 diffraction follow 1-3     11 added mass (the matrices)     12 air cushion pressure
//   -1 not recognised

// The per-step arrays of the store, each named or not: the ones zero_steps zeroes.
struct StoreArrays {
    bool time = true, position = true, velocity = true, acceleration = true, groups = true;
    bool added_mass = true, damping = true, force = true, moment = true;
    bool command = true, angle = true, rps = true;
};

// The histories of one record, single precision, non-dimensional, indexed by step - 1 (the
// absolute step number of the run: a later part of a restarted run fills its steps from
// its first step on, the steps before stay zero), with the record's step range.
//   time                   t sqrt(g/L)
//   positions              x, y, z / L; roll, pitch, yaw in radians
//   velocities             global u, v, w / sqrt(gL); ship-axis rates in rad per unit time
//   accelerations          ship axes / g; rotations in rad per unit time squared
//   forces, moments        / rho g L^3, / rho g L^4 (force groups in global axes)
struct TimeHistoryStore {
    // Step range: while a file is read NSTEP is the reader's count of its steps; afterwards
    // the steps read and the steps in use (after trimming). NSTEP 0: no time steps.
    int first_step_read = 0;        // first time step of the record as read
    int last_step_read = 0;         // last time step read
    int first_step = 0;             // first time step in use, after trimming
    int NSTEP = 0;                  // last time step in use
    Rows<float> step_time;
    Rows<Vec6> cg_position;
    Rows<Vec6> cg_velocity;
    Rows<Vec6> cg_acceleration;
    Rows<ForceGroups> force_groups;
    SectionLoads section_force;   // (NSEC, 6, NSTEP)
    SectionLoads section_moment;
    ShipValues rudder_command;    // (NSHIP, NSTEP), as in the file
    ShipValues rudder_angle;
    ShipValues propeller_rps;
    Rows<Vec6> impulse_added_mass;  // impulsive-motion runs only
    Rows<Vec6> impulse_damping;
    std::vector<int> x_cut_kinds;  // X-cut load kinds the file carries (1, 2, 3)
    std::vector<int> y_cut_kinds;  // Y-cut load kinds the file carries (4, 5, 6)
    bool force_groups_available = false;
    // Impulse-response (IRF) runs: one entry per block, entries 0 to irf_count-1 filled.
    int irf_count = 0;
    std::vector<IrfBlock> irf_blocks;
    std::vector<int> irf_kind;
    std::vector<int> irf_ship;                     // ship of a radiation block; 1 otherwise
    std::vector<std::array<int, 2>> irf_section;   // sections of an air-cushion block
    std::vector<float> irf_heading;                // heading of a diffraction block [rad]
    // Frequency-independent matrices, order 6 NSHIP; kept until the next added-mass block.
    IrfMatrix irf_added_mass, irf_damping, irf_stiffness;
    bool irf_matrices_read = false;                // the three matrices were read

    // Releases every history array and the IRF blocks (the cut-kind lists and the three
    // matrices stay).
    void release();
    // Releases the IRF blocks and their tables (not the three matrices); irf_count 0.
    void release_irf();
    // Bytes held by the history arrays.
    std::size_t bytes() const;
    // Steps from..to (from 1) of every per-step array (of those named) back to zero; steps
    // past an array's size are left alone.
    void zero_steps(int from, int to, const StoreArrays& which = {});
};

OutputHeader& output_header();

// Other views of the motion of a record, each computed from the store at its first use
// (EnsureDerivedParts) rather than by the read, indexed by step - 1 like the store (only
// the steps from the first step read on are filled). Non-dimensional as the store.
//   unsteady_motion      position and angles less the steady forward motion from PSTART
//   velocity_ship        (ship-axis velocity, ship-axis rates)
//   velocity_global      (global velocity, angular velocity in global axes)
//   acceleration_global  the ship-axis accelerations turned into global axes
//   maneuvering          speed, drift angle, heading in -pi..pi, rudder command, rudder
//                        angle, propeller revolutions per second
//   force_groups_ship    the five force groups turned into ship axes
// The ship-fixed point arrays are filled by the point-motion routine; the wave elevations
// when the incident wave is evaluated (zero for calm water).
using Vec13 = std::array<float, 13>;
using Vec9 = std::array<float, 9>;
// The parts of the derived histories, each made alone when first asked for: a record
// holds only the views some table or plot has used.
enum DerivedPart : unsigned {
    kUnsteadyMotion = 1U << 0,
    kVelocityShip = 1U << 1,
    kVelocityGlobal = 1U << 2,
    kManeuvering = 1U << 3,
    kAccelerationGlobal = 1U << 4,
    kForceGroupsShip = 1U << 5,
    kPointArrays = 1U << 6,  // point_motion, point_motion_input, missile_load: zero until filled
    kWaveArrays = 1U << 7,   // wave_cg, wave_origin: zero until evaluated
    kAllDerived = (1U << 8) - 1U,
    kHeldOnly = 0U,  // nothing computed: the parts as earlier uses left them
};
struct DerivedHistories {
    Rows<Vec6> unsteady_motion;
    Rows<Vec6> velocity_ship;
    Rows<Vec6> velocity_global;
    Rows<Vec6> maneuvering;
    Rows<Vec6> acceleration_global;
    Rows<ForceGroups> force_groups_ship;
    Rows<Vec13> point_motion;
    Rows<Vec9> point_motion_input;
    Rows<float> missile_load;
    Rows<float> wave_cg;
    Rows<float> wave_origin;
    bool wave_at_cg_ready = false;  // wave_cg holds the elevations of the record
    bool wave_at_origin_ready = false;
    // What the read left for the first use: the arrays above wait to be computed, for
    // ship `ship` (ISHIP), from its start position PSTART and the steady advance of a step
    // USHIP * DTH.
    bool pending = false;
    unsigned done = 0;  // the DerivedPart bits made since the read
    int ship = 1;
    Vec6 start{};
    double advance = 0.0;
};

// Brings the records of the loaded file (header, time-history store, derived histories,
// waterline outline, geometry-file list) back to their start values: no file loaded.
void reset_state();

// ---------------------------------------------------------------------------------------
// Opening a file and the work after a read.

// Whether a name asks for the alternative KIVO input (it begins with KIVO, kivo, TEXT or text).
bool KivoName(std::string_view name);

// Opens the primary output file `name` on `unit` for reading: the name as it stands (less
// trailing blanks), then with ".out", ".out.XML" and ".XML". The name opened goes to
// `opened`; false, with ERR_OPEN written, when none opens.
bool OpenPrimaryFile(int unit, std::string_view name, std::string& opened);

// Length of `name` without its extensions: the last "." ends the root, and ".XML" after a
// further "." goes too (run.out.XML and run.XML give run; a.b.out gives a.b).
int OutputRootLength(std::string_view name);

// The label of the file read last: "ZEMA file " ("KIVO file ", "KVIR file ") and at most 50
// characters of its name, 60 characters.
std::string FileLabel(const OutputHeader& h);

// The reader's part of the work after a read that makes the histories in `st` a record:
// the step range in use (WRN500, WRN501), the transient skip, the file kind, the plot's
// curve tables and work arrays, the cut-plane summary, the incident-wave histories and the
// derived histories, and the output units (ANGOUT deg_per_rad with `output_degrees`). An
// allocation failure ends the run.
void WorkAfterRead(int skip_default, bool output_degrees, TimeHistoryStore& st, DerivedHistories& dh);

// Steps of the work after a read.
// Whether the incident seaway varies only along x (every component heading within
// acos(0.99) of the x axis; for the alternative linear waves every component's second
// wave-number value below 1/100 of its first).
bool LongCrestedX();
// After a read: makes the Euler angles of the store continuous across the +-pi wrap and
// leaves the derived histories to be computed at their first use, with what they need of
// the header and the control data (their arrays are released; the wave flags stay).
void PrepareDerivedHistories(TimeHistoryStore& st, DerivedHistories& dh);
// Allocates and computes the parts (DerivedPart bits) of the derived histories left by
// PrepareDerivedHistories that are not made yet, each once; the point-motion and wave
// arrays are allocated zero, keeping what they hold.
void EnsureDerivedParts(const TimeHistoryStore& st, DerivedHistories& dh, unsigned parts);
// Every part at once.
void EnsureDerivedHistories(const TimeHistoryStore& st, DerivedHistories& dh);
// Both at once.
void CalcDerivedHistories(TimeHistoryStore& st, DerivedHistories& dh);
// The steps from the first read to the last read at the hull marker interval of the plot.
void CalcHullSteps(const TimeHistoryStore& st);
// The names of the plottable records of an impulse-response file.
void SetIrfRecordNames(const TimeHistoryStore& st);

// ---------------------------------------------------------------------------------------
// Primary output file.

struct PreviousRecord;

// Reads the primary output file `fname` open on `unit` (positioned at its first line) into
// `st` (empty on entry). mode 0 every kind, 1 no impulsive runs, 2 primary files only, 3 as
// 2 and stop after the echo when there is no geometry. `prev` is the record in use, which a
// later part of a restarted run may continue (CombineRestartParts with `restart`). The
// first step of the file goes to st.first_step, its last to st.NSTEP. histories_read: the
// time histories were read (the transient skip applies). status 0 read, 1 failed (the file
// is closed). Messages ERR407, ERR485, ERR486, the echo's, the step range's and the
// histories'.
void ReadOutputFile(int unit, int ship, float vcg, std::string_view fname, int mode, int restart,
                    const PreviousRecord& prev, TimeHistoryStore& st, int& status, int& no_loads,
                    bool& geometry_available, int& parts_combined, bool& histories_read);

// The version of a header line with the version label, or `version` unchanged when it
// holds fewer than two numbers; the producer flags as the line sets them.
struct ProducerFlags {
    bool qtb = false, praxi3d = false, kvir = false, quiveran = false;
};
bool IsVersionLine(std::string_view line);
void ReadVersionLine(std::string_view line, int& version, ProducerFlags& flags);
// File kind of a kind line ("Output File" ...), or `kind` unchanged.
int FileKindOfLine(std::string_view line, int kind);

// ---------------------------------------------------------------------------------------
// Restarted runs and the transient skip.

// The record in use when a file is read: its step range (last 0: none), what a later part
// of the same run must share with it, and its histories. A record that belongs to no list
// is handed over (release): the reader releases its histories as soon as the file cannot
// continue them.
struct PreviousRecord {
    int first = 0, last = 0;
    int motype = 0, nbca = 0, nbcy = 0;
    TimeHistoryStore* histories = nullptr;
    bool release = false;
};

// Whether a file with restart flag `irst` (control data), motion type and cut-plane counts
// may continue the record in use: a restarted free-motion run like it.
bool RestartCandidate(const PreviousRecord& prev, int irst, int motype, int nbca, int nbcy);

// Offers to join the record in use (its histories in `saved`) and the file just read into
// `st` (steps st.first_step to st.NSTEP), when the file ends after the record: restart -1
// asks, 1 joins, any other value keeps the file alone. Joined, the steps up to the file's
// first step come from the record, the gap between them holds zeros and interpolated
// times, st.first_step := prev.first and parts_combined := -1.
void CombineRestartParts(const PreviousRecord& prev, const TimeHistoryStore& saved, TimeHistoryStore& st,
                         int restart, int& parts_combined);

// Reports the significant forcing period of a run (wave, encounter or forced-motion period,
// non-dimensional, written in output units) and sets or asks for the count of initial steps
// that statistics skip. mode 0: heading, periods and the default count; 1: heading, periods,
// then asks (skip is the default); 2: another heading and the periods, skip unchanged;
// 3: only the count of steps and the default. Impulsive motion (motype 1): skip 0, silent.
// `modal` is the modal frequency of a spectral seaway (kinds 2, 6, 7, 8; non-dimensional).
void SetTransientSkip(int mode, int& skip, int nstep, float dth, int motype, float u,
                      const std::array<int, 6>& swtch, const std::array<float, 6>& ampm,
                      const std::array<float, 6>& omegm, int isea, float modal, float seahd,
                      int nwave, std::span<const float> freqw, std::span<const float> ampw0,
                      std::span<const float> cosheadw, float gravout, float lenout);

// ---------------------------------------------------------------------------------------
// Unformatted companion file and impulse-response section.

// Name of the companion of the primary file `fname` (trailing blanks do not count): the
// part before the first ".XML" and "u.XML", else the name and "u" (run.out.XML gives
// run.outu.XML, run.out run.outu).
std::string CompanionFileName(std::string_view fname);

// Closes the primary file on `unit` and opens its companion there: checks the version
// record against the primary file's `version`, reads the header record of the first step
// and sets first_step from it (its time stored in `st`). status 1 after a failed open or
// version record; ERR487 and st.NSTEP 0 when no step follows; otherwise writes the start
// line and leaves the file at the step's data record.
void OpenCompanionFile(int unit, std::string_view fname, int version, TimeHistoryStore& st, int& first_step,
                       int& status);

// Reads the impulse-response section of the primary file open on `unit` behind its echo
// into the IRF fields of `st`, and closes the file. status 0, or 1 after ERR490, WRN491 or
// a failed allocation. A file without the line "END OF INPUT FILE ECHO" ends the run.
void ReadIrfSection(int unit, std::string_view fname, TimeHistoryStore& st, int& status);

// ---------------------------------------------------------------------------------------
// Input echo.

// Scratch units of the echoed texts: pairs of whole lines and comment-free copy.
inline constexpr std::array<int, 10> ECHO_UNITS{30, 31, 32, 33, 34, 35, 0, 0, 36, 37};

// Reads the input echo from `unit` (standing on its first delimiter line) and rebuilds the
// configuration. status 0, or non-zero after a refused echo (its messages written).
void ReadInputEcho(int ship, float vcg, int version, int unit, int& status, int& no_loads,
                   bool& geometry_available);

// The derived data of a file older than version 307 (it has no derived data block),
// computed from the configuration as the last step of ReadInputEcho: the hydrostatics and
// the planing balance sit above the reader, so the program installs the computation.
// status and no_loads are ReadInputEcho's. With none installed such a file is refused.
using OldFileDerivedData = std::function<void(int& status, int& no_loads)>;
void SetOldFileDerivedData(OldFileDerivedData f);

// Reads the control data set of further ship `s` from the comment-free copy on `unit`.
// The ship's GSHIFT/GORIG/GROT go to column s of the given arrays; ncomp0 and the seven
// component buffers take its component list; its roll damping, hull lift, fins and bilge
// keels go to config::control_data().ship[s-1]. status 0, the failing record's number
// (negative at the end of the data), or 666 after a failed limit check.
void ReadShipControlEcho(int version, int unit, int msgunit, int s,
                         std::array<std::array<float, 3>, config::MAXDYN>& gshift,
                         std::array<std::array<float, 3>, config::MAXDYN>& gorig,
                         std::array<std::array<float, 3>, config::MAXDYN>& grot, int& ncomp0,
                         std::span<int> kctype, std::span<int> newwl, std::span<int> kspwl,
                         std::span<float> spwl, std::span<int> newst, std::span<int> kspst,
                         std::span<float> spst, int limchk, int& status);

// ---------------------------------------------------------------------------------------
// Header blocks.

// Per-file parsing data of the geometry files of one echo.
struct GeometryFileList {
    int NFGEOM = 0;       // files in use
    int allocated = 0;    // entries the arrays hold
    std::vector<int> NCOMPR, SYMINPF;
    std::vector<std::array<float, 3>> GSHIFT, GORIG, GROT;
};
GeometryFileList& geometry_file_list();

void fgeomListInit();
void fgeomListAlloc(int n, int& ierr);
// Releases the five arrays of the list; its allocated size becomes 0.
void FreeParsingArrays();
void ReadFileParsingData(int unit, int version, int& nship, int limchk, int& ierr);
void SelectShip(int ship, float vcg, int ncomp0, std::span<int> kctype, int& nship, int& iship,
                float lenin, int& ierr);
void ReadDerivedDataEcho(int unit, int version, int nship, int& ierr);

// ---------------------------------------------------------------------------------------
// Smoothing of read data.

// Smooths the sectional loads L(cut, kind, step) of one kind of value in place, for kinds
// 1-3 of X cuts 1..nbca and kinds 4-6 of Y cuts 1..nbcy over the steps first..last: the
// three least-squares passes of SMOOTH (modes 1, 2, 3) in turn. Histories of fewer than
// five steps stay as read.
void SmoothReadData(int nsec, int nbca, int nbcy, int first, int last, SectionLoads& loads);

// Replaces VALUES by the truncated Fourier series of `terms` harmonics over the record's
// span T = t(n) - t(1), the points taken evenly spaced (s = (i - 1) T / (n - 1) from the
// record's start), with trapezoidal integrals:
//   f(s) = I/T + sum_k A_k cos(w_k s) + B_k sin(w_k s),  w_k = 2 pi k / T,
//   A_k, B_k = 2/T * integral of f cos(w_k s), f sin(w_k s).
// Fewer than two points or no span leave the values as they are; the terms are at most
// n/2 and fewer than n - 1 (two points keep only their mean).
void FourierSmooth(int terms, std::span<const float> times, std::span<float> values);

// Panels given by their place in a structured grid: the third, fourth and fifth of seven
// integers are the component and the grid indices i and j of the cell; the corners are
// four points (x, y, z) of the cell (i, j), (i, j+1), (i+1, j+1), (i+1, j).
using QuadPanelIndex = std::array<int, 7>;
using QuadPanelCorners = std::array<std::array<float, 3>, 4>;
inline constexpr int MAXQGRID = 121;  // grid points in i and in j
// Assembles the grid of `component` (ni by nj points, packed with i fastest; cells
// (ni-1) by (nj-1)) from its panels; points no panel gave take the nearest given point of
// their grid line (z lowered by 1e-6 per point filled), empty lines the nearest line that
// is not empty. status 1 when the component has no panel (nothing changes) or the counts
// lie outside 2..MAXQGRID; panels outside the grid are left out.
void AssembleQuadGrid(int component, int ni, int nj, std::span<const QuadPanelIndex> index,
                      std::span<const QuadPanelCorners> corners, std::span<std::array<float, 3>> grid,
                      std::span<int> cells, int& status);

// ---------------------------------------------------------------------------------------
// Time histories.

// Reads the time-history records from `unit` for steps first_step..st.NSTEP into the
// allocated store `st`, converting each step to non-dimensional form: formatted records of
// the primary file, or, when FOUT_OPT is 1, 2, -1 or -2, the records of the companion file
// open there (OpenCompanionFile).
// status 0 (NSTEP lowered after WRN416/WRN417/ERR408 past step 10), 1 failed. The unit is
// closed on return.
void ReadTimeHistories(int unit, int version, int first_step, TimeHistoryStore& st, int& status);

// Threads that parse the time-history records of a formatted file: 0 (the start value) as
// many as the process may run on (its affinity mask and CPU quota), 1 the plain step
// loop. The store and the messages are the same whatever the count.
int& reader_threads();

}  // namespace zeview::outfile
