// system_test_util.hpp: driving one module of the table by its name in the tests of the
// ship-system and multi-body modules: a block handed to its read entry, its echo, its
// check, and an echo read back through the block parser as the output-file reader does.
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/fio.hpp"
#include "core/script.hpp"
#include "modules/module_test_util.hpp"
#include "modules/modules.hpp"

namespace zeview::modules::test {

struct ReadOutcome {
    int status = -999;
    int instance = 1;
    std::string console;
};

// One block, as the parser hands it over (with its extra blank line), to the read entry.
inline ReadOutcome read_block(std::string_view module, std::string_view text, int ship = 1, int limchk = 1) {
    ReadOutcome r;
    open_text(BLOCK_UNIT, std::string(text) + " \n");
    core::UnitCapture console(6);
    find_module(module)->ops.read(BLOCK_UNIT, 6, ship, limchk, r.status, r.instance);
    r.console = console.text();
    core::close(BLOCK_UNIT);
    return r;
}

// Blocks read one after the other: their statuses and the console text of all.
struct BlocksOutcome {
    std::vector<int> status;
    std::string console;
};
inline BlocksOutcome read_blocks(std::string_view module, const std::vector<std::string>& blocks, int ship = 1) {
    BlocksOutcome out;
    for (const std::string& b : blocks) {
        const ReadOutcome r = read_block(module, b, ship);
        out.status.push_back(r.status);
        out.console += r.console;
    }
    return out;
}

inline std::string echo_of(std::string_view module, int status, int ship = 1, int instance = 0) {
    core::UnitCapture cap(ECHO_UNIT);
    find_module(module)->ops.echo(status, ECHO_UNIT, ship, instance);
    return cap.text();
}

inline std::string check_of(std::string_view module, int& nerr) {
    core::UnitCapture console(6);
    find_module(module)->ops.chk(6, nerr);
    return console.text();
}

// An echo read back as the output-file reader reads it: a copy without comments, cut into
// blocks by READMODULES (ship 1, overflow flag set, no echo). The console text.
inline std::string read_back(std::string_view echo, int ship = 1) {
    open_text(BLOCK_UNIT, echo);
    core::CopyToScratch(BLOCK_UNIT, 0, IN_UNIT);
    core::close(BLOCK_UNIT);
    core::UnitCapture console(6);
    int ierr = 9;
    READMODULES(IN_UNIT, SCRATCH_UNIT, 6, 0, ship, 1, 2, ierr);
    core::close(IN_UNIT);
    return console.text();
}

// The echo -> read round trip: the module's echo of all it holds, read back after its init,
// gives the same record. The echo.
template <class D>
std::string expect_echo_reads_back(std::string_view module, D& (*data)()) {
    const D written = data();
    const std::string echo = echo_of(module, 0);
    find_module(module)->ops.init();
    EXPECT_EQ(read_back(echo), "");
    EXPECT_EQ(data(), written) << echo;
    return echo;
}

// Physical dimension of a value: powers of the length, mass, time and angle units.
struct Dim {
    int L = 0, M = 0, T = 0, A = 0;
};

// A second system of units: lengths in decimetres, masses in tonnes, times in tenths of a
// second, angles in radians. factor(d): the number a value of dimension d takes there for
// each 1 of the SI system with angles in degrees.
struct OtherUnits {
    static constexpr double length = 10.0, mass = 1.0e-3, time = 10.0, angle = 1.0 / 57.29578;
    static double factor(Dim d) {
        return std::pow(length, d.L) * std::pow(mass, d.M) * std::pow(time, d.T) * std::pow(angle, d.A);
    }
    // The scale arguments in the SI system (rho, g, L) and in this one.
    static constexpr float rho_si = 1025.0f, g_si = 9.80665f, len_si = 100.0f, ang_si = 57.29578f;
    static float rho() { return static_cast<float>(rho_si * factor({-3, 1, 0, 0})); }
    static float g() { return static_cast<float>(g_si * factor({1, 0, -2, 0})); }
    static float len() { return static_cast<float>(len_si * length); }
    static float ang() { return 1.0f; }
};

// Dimensions of the usual quantities.
inline constexpr Dim NONE{}, LENGTH{1, 0, 0, 0}, MASS{0, 1, 0, 0}, FORCE{1, 1, -2, 0}, SPEED{1, 0, -1, 0},
    INERTIA{2, 1, 0, 0}, AREA{2, 0, 0, 0}, VOLUME{3, 0, 0, 0}, ANGLE{0, 0, 0, 1};
inline constexpr Dim per(Dim a, Dim b) { return {a.L - b.L, a.M - b.M, a.T - b.T, a.A - b.A}; }

}  // namespace zeview::modules::test
