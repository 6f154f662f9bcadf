// imc.cpp: the $IMC: module, the integrated controller of the vacuum-mooring units (cables
// of type 151): its units, their weights or force table, the controller and roll gains.
#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdlib>
#include <span>
#include <vector>

#include "core/fio.hpp"
#include "modules/system.hpp"
#include "modules/system_common.hpp"
#include "modules/system_messages.hpp"

namespace zeview::modules {
namespace {

using detail::read_ended;
using detail::read_failed;

// Reads, echoes, checks and scales the $IMC: block for ship 1, kept in imc_data(). The unit count
// read first fixes the shape of the rest. A negative count selects a force table (IMC_TPLUS), a
// positive one per-unit X and Y weights, and the size sets how many unit numbers, table rows and
// roll rows follow. read_groups_imc and write_imc use the same group numbers, 2 to 11, so a read
// status k lets the echo stop after group k. CHKIMC requires every unit to name a cable of type
// VACUUM_MOORING, the constant defined here.
constexpr int VACUUM_MOORING = 151;

// Every loop and span goes through this clamp, so a bad IMC_NUNITS cannot index past MXIMCUNITS.
int units() { return std::clamp(imc_data().IMC_NUNITS, 0, MXIMCUNITS); }

// Groups 2 to 11 of a block whose unit count is read: the status.
int read_groups_imc(int scratch) {
    IMC_DATA& d = imc_data();
    const auto n = static_cast<std::size_t>(units());
    // The table has two rows of three floats per unit, taken as one flat span over the contiguous
    // rows; for example, 2 units give 12 floats in rows 0 to 3.
    const std::span<float> tplus(d.IMC_TPLUS[0].data(), 6 * n);
    struct Group {
        int k;
        core::Refs refs;
    };
    // Groups are listed in file order and read in one pass. Groups 2 to 4 and 11 appear only when
    // there are units, and group 4 is dropped for the table form, so its group numbers jump from 3
    // to 5.
    std::vector<Group> groups;
    if (n > 0) groups.push_back({2, core::Refs(std::span<int>(d.IMC_UNITS.data(), n))});
    if (n > 0 && d.IMC_USE_TPLUS) groups.push_back({3, core::Refs(tplus)});
    if (n > 0 && !d.IMC_USE_TPLUS) {
        groups.push_back({3, core::Refs(std::span<float>(d.IMC_WEIGHTX.data(), n))});
        groups.push_back({4, core::Refs(std::span<float>(d.IMC_WEIGHTY.data(), n))});
    }
    groups.push_back({5, core::Refs(d.IMC_CPX, d.IMC_CPY, d.IMC_CPT)});
    groups.push_back({6, core::Refs(d.IMC_CDX, d.IMC_CDY, d.IMC_CDT)});
    groups.push_back({7, core::Refs(d.IMC_CIX, d.IMC_CIY, d.IMC_CIT)});
    groups.push_back({8, core::Refs(d.IMC_KDX, d.IMC_KDY)});
    groups.push_back({9, core::Refs(d.IMC_KVX, d.IMC_KVY)});
    groups.push_back({10, core::Refs(d.IMC_KAX, d.IMC_KAY)});
    // One roll row per unit; a failure in any of them is reported as group 11.
    for (std::size_t i = 0; i < n; ++i) groups.push_back({11, core::Refs(std::span<float>(d.IMC_TPLUSR[i]))});
    for (const Group& g : groups) {
        const int ios = core::read_list(scratch, g.refs);
        // An end of block ends the read cleanly and leaves the later groups as they were; a
        // failure returns its group number.
        if (read_ended(ios)) return 0;
        if (read_failed(ios)) return g.k;
    }
    return 0;
}

void write_imc(int status, int unit) {
    const IMC_DATA& d = imc_data();
    const auto n = static_cast<std::size_t>(units());
    detail::block_head(unit, "$IMC:", "!Vacuum mooring integrated controller input module");
    core::write_line(unit, "!IMC01 IMC_NUNITS");
    // The count is echoed with a minus sign for the table form, the same sign rule READIMC
    // decodes.
    detail::ints(unit, d.IMC_USE_TPLUS ? -d.IMC_NUNITS : d.IMC_NUNITS);
    // Group k is echoed when status is 0 or at least k. For example, status 5 writes the count,
    // units, both weights and the proportional gains, then stops.
    auto admits = [&](int k) { return status == 0 || status >= k; };
    if (!admits(2)) return;
    core::write_line(unit, "!IMC02 IMC_UNITS");
    detail::ints(unit, std::span<const int>(d.IMC_UNITS.data(), n));
    if (!admits(3)) return;
    if (d.IMC_USE_TPLUS) {
        core::write_line(unit, "!IMC03 IMC_TPLUS");
        // Two rows per unit, the same 6 n floats the reader filled.
        for (std::size_t r = 0; r < 2 * n; ++r) detail::reals(unit, d.IMC_TPLUS[r]);
    } else {
        core::write_line(unit, "!IMC03 IMC_WEIGHTX");
        detail::reals(unit, std::span<const float>(d.IMC_WEIGHTX.data(), n));
        if (!admits(4)) return;
        core::write_line(unit, "!IMC04 IMC_WEIGHTY");
        detail::reals(unit, std::span<const float>(d.IMC_WEIGHTY.data(), n));
    }
    struct Gains {
        int k;
        std::string_view tag;
        std::vector<float> v;
    };
    const Gains gains[] = {
        {5, "!IMC05 IMC_CPX IMC_CPY IMC_CPT", {d.IMC_CPX, d.IMC_CPY, d.IMC_CPT}},
        {6, "!IMC06 IMC_CDX IMC_CDY IMC_CDT", {d.IMC_CDX, d.IMC_CDY, d.IMC_CDT}},
        {7, "!IMC07 IMC_CIX IMC_CIY IMC_CIT", {d.IMC_CIX, d.IMC_CIY, d.IMC_CIT}},
        {8, "!IMC08 (Roll Control)  IMC_KDX IMC_KDY", {d.IMC_KDX, d.IMC_KDY}},
        {9, "!IMC09 (Roll Control)  IMC_KVX IMC_KVY", {d.IMC_KVX, d.IMC_KVY}},
        {10, "!IMC10 (Roll Control)  IMC_KAX IMC_KAY", {d.IMC_KAX, d.IMC_KAY}},
    };
    for (const Gains& g : gains) {
        if (!admits(g.k)) return;
        core::write_line(unit, g.tag);
        detail::reals(unit, g.v);
    }
    if (!admits(11)) return;
    core::write_line(unit, "!IMC10 (Roll Control)  IMC_TPLUSR");
    for (std::size_t i = 0; i < n; ++i) detail::reals(unit, d.IMC_TPLUSR[i]);
}

}  // namespace

void INITIMC() {
    IMC_DATA& d = imc_data();
    const auto roll = d.IMC_TPLUSR;  // not reset: a block with units sets its rows
    d = IMC_DATA{};
    // Weights default to 1, so a block in table form, which never reads weights, still passes the
    // weight check in CHKIMC.
    d.IMC_WEIGHTX.fill(1.0f);
    d.IMC_WEIGHTY.fill(1.0f);
    d.IMC_TPLUSR = roll;
}

void READIMC(int scratch, int msgunit, int ship, int limchk, int& status) {
    (void)limchk;
    // Blocks for other ships and repeated blocks end with READ_OK.
    status = READ_OK;
    if (ship > 1) return;
    IMC_DATA& d = imc_data();
    d.IMC_NBLOCKS += 1;
    // Only the first block is kept; any later one is reported with its number and left unread.
    if (d.IMC_NBLOCKS > 1) {
        core::write(msgunit, "(a/a,i5/a)", msg::WRNIMC01, msg::WRNIMC01_2, d.IMC_NBLOCKS, msg::WRNIMC01_3);
        return;
    }
    int n = 0;
    const int ios = core::read(scratch, n);
    // An empty block ends cleanly. From here on, status names group 1 until the count is known.
    if (read_ended(ios)) return;
    status = 1;
    if (read_failed(ios)) return;
    // std::abs(INT_MIN) does not fit an int, so that count is taken as INT_MAX, which fails the
    // limit test below.
    const int count = n == INT_MIN ? INT_MAX : std::abs(n);
    if (count > MXIMCUNITS) {  // no room for them: the count is not kept
        core::write(msgunit, "(a,i5/a,i5)", msg::ERRIMC01, count, msg::ERRIMC01_2, MXIMCUNITS);
        // The rest of the block is not read, and IMC_NUNITS keeps its earlier value.
        status = DIMENSION_ERROR;
        return;
    }
    // A negative count selects the force table; for example, -3 means 3 units, 6 table rows and 18
    // table values.
    if (n < 0) d.IMC_USE_TPLUS = true;
    d.IMC_NUNITS = count;
    status = read_groups_imc(scratch);
}

void ECHOIMC(int status, int echounit, int ship, int instance) {
    if (instance == 0 && imc_data().IMC_NBLOCKS == 0) return;
    if (ship > 1) {
        core::write(echounit, "(a,i5/a)", msg::WRNIMC02, ship, msg::WRNIMC02_2);
        return;
    }
    write_imc(status, echounit);
}

void CHKIMC(int msgunit, int& nerr) {
    const IMC_DATA& d = imc_data();
    // Nothing is checked without a block or without units.
    if (d.IMC_NBLOCKS == 0 || d.IMC_NUNITS <= 0) return;
    const int n = units();
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (d.IMC_UNITS[i] == d.IMC_UNITS[j]) {
                core::write_list(msgunit, msg::ERRIMC02);
                ++nerr;
                return;
            }
    const CABLE_DATA& cab = cable_data();
    for (int i = 1; i <= n; ++i) {
        const int unit = d.IMC_UNITS[i - 1];
        // A unit is a 1-based cable number. Outside 1..MXCABLE it names no cable; inside, that
        // cable's KTYPECABLE must be VACUUM_MOORING.
        if (unit < 1 || unit > MXCABLE) {
            core::write(msgunit, "(a/a,i5,a,i5,a)", msg::ERRIMC03, msg::ERRIMC03_2, i, msg::ERRIMC03_3, unit,
                        msg::ERRIMC03_NONE);
            ++nerr;
        } else if (const int type = cab.entry[unit - 1].KTYPECABLE; type != VACUUM_MOORING) {
            core::write(msgunit, "(a/a,i5,a,i5,a,i5)", msg::ERRIMC03, msg::ERRIMC03_2, i, msg::ERRIMC03_3, unit,
                        msg::ERRIMC03_4, type);
            ++nerr;
        }
        // Each X weight must be at least 1e-9; the Y weights are not checked.
        if (d.IMC_WEIGHTX[i - 1] < 1.0e-9f) {
            core::write(msgunit, "(a/a,i5,a,g14.6)", msg::ERRIMC04, msg::ERRIMC04_2, i, msg::ERRIMC04_3,
                        d.IMC_WEIGHTX[i - 1]);
            ++nerr;
        }
    }
}

void NDIMIMC(int mode, float rho, float grav, float len, float angin, float degrad) {
    NDIMMODULE_HOOK(mode, rho, grav, len, angin, degrad, "IMC");
    const double L = len, g = grav, r = rho, A = angin;
    // Reference scales from rho, g and L: force F = rho g L^3, moment M = F L, time T = sqrt(L/g)
    // and speed V = sqrt(g L). They are computed in double before each result is stored as a
    // float.
    const double F = r * g * L * L * L, M = F * L, T = std::sqrt(L / g), V = std::sqrt(g * L);
    IMC_DATA& d = imc_data();
    auto scale = [](float& x, double f) { x = static_cast<float>(x * f); };
    // The proportional X and Y gains are divided by rho g L^2, that is F/L. The rotational gain is
    // multiplied by A/M, where A is the angle factor angin.
    scale(d.IMC_CPX, 1.0 / (r * g * L * L));
    scale(d.IMC_CPY, 1.0 / (r * g * L * L));
    scale(d.IMC_CPT, A / M);
    // The derivative gains take V/F for X and Y and A/(M T) for rotation.
    scale(d.IMC_CDX, V / F);
    scale(d.IMC_CDY, V / F);
    scale(d.IMC_CDT, A / (M * T));
    // An integral gain is a force per length and time, as its rotation twin is a moment per
    // angle and time: times L T / F (not 1 / (F T), which would depend on the units).
    scale(d.IMC_CIX, L * T / F);
    scale(d.IMC_CIY, L * T / F);
    scale(d.IMC_CIT, A * T / M);
    scale(d.IMC_KDX, A / M);
    scale(d.IMC_KDY, A / M);
    scale(d.IMC_KVX, A / (M * T));
    scale(d.IMC_KVY, A / (M * T));
    // rho L^5 equals M T^2, so the acceleration gains are scaled by A/(M T^2).
    scale(d.IMC_KAX, A / (r * L * L * L * L * L));
    scale(d.IMC_KAY, A / (r * L * L * L * L * L));
    const int n = units();
    // The third value of every table row, and every roll-row value, is multiplied by L.
    for (int row = 0; row < 2 * n; ++row) scale(d.IMC_TPLUS[row][2], L);
    for (int i = 0; i < n; ++i)
        for (float& x : d.IMC_TPLUSR[i]) scale(x, L);
}

void TRNIMC(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t) { TRNMODULE_HOOK(o, r, t, "IMC"); }

}  // namespace zeview::modules
