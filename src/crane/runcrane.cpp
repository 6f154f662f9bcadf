// runcrane.cpp: RUNCRANE, the crane and cargo run over the ship motion of a record: the
// input file, the four output files with their headers, and the model stepped through
// every ship step.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/command_files.hpp"
#include "core/file_ops.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/interrupts.hpp"
#include "core/messages.hpp"
#include "core/rotations.hpp"
#include "core/text.hpp"
#include "crane/crane.hpp"
#include "crane/crane_internal.hpp"
#include "crane/messages.hpp"
#include "seaway/evaluation.hpp"

namespace zeview::crane {
namespace {

constexpr std::array<std::string_view, 4> kExtensions{".crane_out", ".crane_gt", ".crane_mot", ".crane_frc"};
constexpr std::array<std::string_view, 4> kPrompts{msg::ASK_MOTION, msg::ASK_GEOMETRY, msg::ASK_CARGO,
                                                   msg::ASK_FORCE};
constexpr int PROGRESS_FROM = 20000;  // records at least this long report their progress
constexpr std::string_view CRANE_INPUT_HOLDER = "crane input ";

std::string trimmed(std::string_view s) {
    const auto e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

// The four files of one run, written in place. Every file is open before the first
// header is written, so that a run refused on the way to its steps leaves the files it found
// as they were (an open for replacing empties a file at its first record); once the steps
// have begun, each file holds this run's records up to where the run ended.
struct RunFiles {
    std::array<int, 4> units{};
    std::array<bool, 4> claimed{};
    std::array<std::string, 4> names;  // as asked for, for the closing report
    bool ended = false;

    RunFiles() = default;
    RunFiles(const RunFiles&) = delete;
    RunFiles& operator=(const RunFiles&) = delete;
    // A run that stops on the way (a fatal stop inside a step) keeps the records so far.
    ~RunFiles() {
        try {
            if (!ended) end();
        } catch (...) {
        }
    }

    // Opens file i on `unit` for replacing (false, after the message, when it cannot be).
    bool open(std::size_t i, int unit, const std::string& name) {
        names[i] = name;
        if (!core::writable_output(name) ||
            core::open(unit, {name, core::FileStatus::Replace, core::FileForm::Formatted, core::FilePosition::Rewind,
                              core::FileAction::Write}) != 0) {
            core::error_line(6, " " + std::string(msg::OPEN_OUTPUT.text()) + name);
            return false;
        }
        units[i] = unit;
        return true;
    }
    // File i as the dialogue opened it on `unit` (from its start, or for appending). A name
    // an earlier file of the run holds is refused by the unit layer, and the dialogue asks
    // again.
    void take_dialogue(std::size_t i, int unit, const std::string& name) {
        names[i] = name;
        units[i] = unit;
    }
    // QUIT or a failed open, before any header: a file this run created goes, a file found
    // stays as it was.
    void drop() {
        ended = true;
        for (std::size_t i = 0; i < 4; ++i) {
            // A unit another file holds is not this run's to close.
            if (units[i] > 0 && core::is_open(units[i])) core::close(units[i], true);
            units[i] = 0;
        }
        release();
    }
    // The end of the steps, whichever way they ended: every file keeps what was written.
    // The closes write out the last records file by file: a signal waits until all four
    // are closed, so that a run stopped here leaves them at one step. A run that failed at a
    // step says where its files end: LAST, the last whole step written (0: none).
    void end(bool failed = false, int last = 0) {
        ended = true;
        {
            const core::InterruptsHeld held;
            for (const int unit : units)
                if (unit > 0 && core::is_open(unit)) core::close(unit);
        }
        for (std::size_t i = 0; i < 4; ++i) {
            if (units[i] <= 0) continue;
            core::say_written(names[i], msg::LINE, std::string(msg::WRITTEN_TO) + names[i]);
            if (failed && last > 0)
                core::write(6, core::msg::ENDS_AT_STEP, names[i], last);
            else if (failed)
                core::write(6, core::msg::ENDS_BEFORE_STEPS, names[i]);
        }
        release();
    }
    void release() {
        for (std::size_t i = 0; i < 4; ++i)
            if (claimed[i]) release_crane_unit(CRANE_OUTPUT_UNITS[i]);
        claimed.fill(false);
    }
};


// Ship state of step k (0-based): velocity and acceleration in earth axes.
void ship_state(const CraneShipMotion& ship, std::size_t k, std::array<float, 6>& v, std::array<float, 6>& a) {
    const std::span<const float> p = ship.P.subspan(6 * k, 6);
    std::array<float, 9> R{}, RT{};
    core::ROTM6T(p, R, RT);
    const M3 r = R;
    const std::span<const float> vk = ship.V.subspan(6 * k, 6);
    const Vec3 w = mul(r, vec3(vk, 3));
    for (std::size_t i = 0; i < 3; ++i) {
        v[i] = vk[i];
        v[3 + i] = w[i];
    }
    // The acceleration of this record, as its position and velocity: the crane's load on the
    // ship is that of the instant.
    const std::span<const float> ak = ship.A.subspan(6 * k, 6);
    const Vec3 al = mul(r, vec3(ak, 0)), aa = mul(r, vec3(ak, 3));
    for (std::size_t i = 0; i < 3; ++i) {
        a[i] = al[i];
        a[3 + i] = aa[i];
    }
}

}  // namespace

void write_crane_header(std::size_t i, int unit, CRANE_DATA& d) {
    const int ncbl = d.CRANE_NCBL;
    switch (i) {
    case 0:
        core::write_line(unit, msg::HDR_MOTION);
        core::write_line(unit, ncbl <= 1 ? msg::HDR_MOTION_2A : msg::HDR_MOTION_2B);
        core::write_line(unit, msg::HDR_MOTION_3);
        break;
    case 1:
        core::write_line(unit, msg::HDR_GEOMETRY);
        d.geometry_header = 1;
        break;
    case 2:
        core::write_line(unit, msg::HDR_CARGO);
        core::write_line(unit, msg::HDR_CARGO_2);
        core::write_line(unit, msg::HDR_CARGO_3);
        break;
    default:
        core::write_line(unit, msg::HDR_FORCE);
        core::write_line(unit, msg::HDR_FORCE_2);
        break;
    }
}

namespace {

// The names given are usable: the record has steps, the root leaves room for the names.
bool arguments_usable(const CraneShipMotion& ship, bool dialogue, const std::string& rt) {
    const auto nstep = static_cast<std::size_t>(std::max(ship.NSTEP, 0));
    if (nstep == 0 || ship.TIME.size() < nstep || ship.P.size() < 6 * nstep || ship.V.size() < 6 * nstep ||
        ship.A.size() < 6 * nstep) {
        core::write(6, msg::LINE, msg::NO_STEPS);
        return false;
    }
    if (dialogue) return true;
    std::size_t longest = 0;
    for (std::string_view e : kExtensions) longest = std::max(longest, e.size());
    if (rt.empty()) {
        core::error_line(6, " " + std::string(msg::ROOT_BLANK.text()));
        return false;
    }
    return core::root_fits(rt, CRANE_NAMELEN, static_cast<int>(longest), "Crane output root");
}

// The crane input file on its unit, asked for in the dialogue; false when the run ends
// here (QUIT, or the file named cannot be opened: the message written).
bool open_input(bool dialogue, const std::string& nm, std::string& fname) {
    if (dialogue) {
        core::write_line(6, "");
        core::write(6, msg::LINE, msg::ASK_INPUT);
        for (;;) {
            int lname = 0, inout = 0, st = 0;
            const std::string deflt = fname;
            core::OPNFIL(5, 6, CRANE_INPUT_UNIT, "", fname, deflt, lname, inout, "", {}, st);
            if (st == 0) return true;
            if (st == -1) continue;
            return false;  // QUIT or a reserved word: nothing opened, status "not run"
        }
    }
    if (!core::name_fits(nm, CRANE_PATHLEN)) return false;
    fname = nm;
    const int ios = core::open(CRANE_INPUT_UNIT, {fname, core::FileStatus::Old, core::FileForm::Formatted,
                                                  core::FilePosition::Rewind, core::FileAction::Read});
    if (ios == 0) return true;
    core::write(6, msg::LINE, msg::OPEN_INPUT);
    core::write(6, msg::LINE, fname);
    return false;
}

// The four output files, asked for in the dialogue or named from the root; the status of
// a run that ends here, or CRANE_OK.
int open_outputs(bool dialogue, const std::string& rt, std::string& fname, RunFiles& files) {
    for (std::size_t i = 0; i < 4; ++i) {
        const int unit = CRANE_OUTPUT_UNITS[i];
        if (!claim_crane_unit(6, unit)) {
            files.drop();
            return CRANE_FAILED;
        }
        files.claimed[i] = true;
        if (!dialogue) {
            if (!files.open(i, unit, rt + std::string(kExtensions[i]))) {
                files.drop();
                return CRANE_FAILED;
            }
            continue;
        }
        if (i == 0) core::write_line(6, "");
        core::write(6, msg::LINE, kPrompts[i]);
        // No default: the name before is the input or another output of this run, and
        // a blank answer skips the file as the prompt says.
        int lname = 0, inout = 1, ost = 0;
        core::OPNFIL(5, 6, unit, "", fname, "", lname, inout, "", {}, ost);
        if (ost == 1) {
            core::write(6, msg::LINE, msg::OPTION_ABORTED);
            files.drop();
            return CRANE_FAILED;
        }
        if (ost != 0) continue;  // blank or a reserved word: the file is skipped
        files.take_dialogue(i, unit, fname.substr(0, static_cast<std::size_t>(core::LASTNB(fname))));
    }
    return CRANE_OK;
}

// Steps 1 to NSTEP while the solution stays stable; the step's status. LAST: the record's
// number of the last step written.
int run_steps(const CraneShipMotion& ship, const CraneSeaway& sea, const CraneScales& sc, const RunFiles& files,
              int& last) {
    std::array<float, 6> v{}, a{};
    std::vector<float> amplitudes(static_cast<std::size_t>(std::max(sea.NWAVE, 1)), 0.0f);
    std::vector<CraneForceRecord> records(MAXCBL);
    const int tick = ship.NSTEP >= PROGRESS_FROM ? ship.NSTEP / 10 : 0;
    int s = 0;
    for (int k = 1; k <= ship.NSTEP && s == 0; ++k) {
        const auto ks = static_cast<std::size_t>(k - 1);
        ship_state(ship, ks, v, a);
        float factor = 1.0f, rate = 0.0f;
        seaway::WaveScaleFactor(sea.NWSC, sea.WSCSTP, sea.WSCFAC, ship.DTH, ship.first_step + k - 1, factor, rate);
        if (sea.NWAVE > 0) seaway::ScaleWaveAmplitudes(sea.NWAVE, sea.AMPW0, factor, amplitudes);
        int nrec = 0;
        const CraneStepSeaway step{&sea, amplitudes, rate};
        DYNA_CRN1(ship.TIME[ks], ship.P.subspan(6 * ks, 6), v, a, ship.TINIT, ship.DTH, ship.USHIP, k, ship.RGRAV,
                  false, nrec, records, step, files.units, sc, s);
        if (s != 0) core::write(6, msg::LINE, msg::UNSTABLE);
        if (s == 0) last = ship.first_step + k - 1;
        if (tick > 0 && k % tick == 0) core::write(6, msg::PROGRESS, k, ship.NSTEP);
    }
    return s;
}

}  // namespace

void RUNCRANE(std::string_view name, std::string_view root, const CraneShipMotion& ship, const CraneSeaway& sea,
              const CraneScales& sc, int& status) {
    status = CRANE_FAILED;  // until the run has gone through
    std::string& fname = crane_file_name();  // the names share one buffer: the default of the next prompt
    const std::string nm = trimmed(name);
    const bool dialogue = nm.empty();
    const std::string rt = trimmed(root);
    if (!arguments_usable(ship, dialogue, rt)) return;

    // 1. The crane input file on unit 20. It stays held after the run (as the boat geometry
    // file it names): no later output of the program writes over it.
    if (!claim_crane_unit(6, CRANE_INPUT_UNIT)) return;
    if (!open_input(dialogue, nm, fname)) {
        release_crane_unit(CRANE_INPUT_UNIT);
        return;
    }
    core::hold_read_file(std::string(CRANE_INPUT_HOLDER) + fname, fname);

    // 2. The model, for the ship state of step 1.
    std::array<float, 6> v{}, a{};
    ship_state(ship, 0, v, a);
    int st = 0;
    SETCRANE(6, CRANE_INPUT_UNIT, ship.DTH, ship.RGRAV, ship.P.first(6), v, sc.RHOIN, sc.GRAVIN, sc.LENIN, sc.ANGIN,
             sc.RHOOUT, sc.GRAVOUT, sc.LENOUT, sc.ANGOUT, st);
    if (core::is_open(CRANE_INPUT_UNIT)) core::close(CRANE_INPUT_UNIT);
    release_crane_unit(CRANE_INPUT_UNIT);
    if (st != 0) return;
    if (!CraneStartFollowed(6, ship.TIME[0], ship.DTH, ship.USHIP, ship.P.first(6), v, a, sc)) return;
    CRANE_DATA& d = crane_data();

    // 3. The tension is always recorded.
    d.CRANE_IFRC = 1;

    // 4. The output files, their headers once every file is open: a file found at a name
    // is not touched before.
    RunFiles files;
    status = open_outputs(dialogue, rt, fname, files);
    if (status != CRANE_OK) return;
    for (std::size_t i = 0; i < 4; ++i)
        if (files.units[i] > 0) write_crane_header(i, files.units[i], d);
    // The headers reach the files together: a run stopped before its first records leaves
    // each with its whole header.
    core::flush_together(files.units, std::numeric_limits<std::size_t>::max());

    // 5, 6. The steps.
    core::write_line(6, "");
    core::write(6, msg::LINE, msg::COMPUTING);
    int last = 0;
    const int s = run_steps(ship, sea, sc, files, last);

    // 7. The files keep what was written; the user is told where they are, or where they
    // end when a step failed.
    files.end(s != 0, last);
    status = s == 0 ? CRANE_OK : CRANE_FAILED;
}

}  // namespace zeview::crane
