// finopts.cpp: the $FINOPTS: module (also $FINOPT:, $FINFLAP:), the options of one fin of
// one ship: flap, keelboarding, spanwise sections, added mass, deflection force, stall.
#include <algorithm>
#include <cmath>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "modules/system.hpp"
#include "modules/system_common.hpp"
#include "modules/system_messages.hpp"

namespace zeview::modules {
namespace {

using detail::read_ended;
using detail::read_failed;

// Ship numbers are 1-based and the tables are indexed by ship - 1, so this rejects 0 and anything
// above MAXDYN before any table is touched.
bool valid_ship(int ship) { return ship >= 1 && ship <= config::MAXDYN; }

// Fins of the ship's control data, within the tables.
int fins_of(int ship) { return std::clamp(config::control_data().ship[static_cast<std::size_t>(ship - 1)].NFIN, 0, config::MXFIN); }

// Data sets 2 to 8 of fin f (0-based) of ship slot s; the status of a failed read, or
// 0 when all were read or the block ended.
int read_options(int scratch, int s, int f) {
    // All values land straight in the shared tables, so a read that stops part-way leaves the
    // earlier sets read and the later ones at their defaults or earlier values.
    FINOPTS_DATA& d = finopts_data();
    // Maps one read status to k when the read failed, -1 when the block ended, or 0 when it
    // succeeded; each later read runs only while r is still 0, so the first non-zero result ends
    // the chain.
    auto set = [&](int k, int ios) { return read_failed(ios) ? k : read_ended(ios) ? -1 : 0; };
    int r = set(2, core::read(scratch, d.FLAPOPT[s][f]));
    // Flap option 1 carries chord, span and spanwise position on the same record. Backspacing
    // rereads that record so FLAPOPT is read again together with the three extra values.
    if (r == 0 && d.FLAPOPT[s][f] == 1) {
        core::backspace(scratch);
        r = set(2, core::read(scratch, d.FLAPOPT[s][f], d.FLAPCHORD[s][f], d.FLAPSPAN[s][f], d.FLAPSPANPOS[s][f]));
    }
    if (r == 0) r = set(3, core::read(scratch, d.FINKLBD[s][f]));
    if (r == 0) r = set(4, core::read(scratch, d.FINNSEC[s][f]));
    if (r == 0) r = set(5, core::read(scratch, d.FINADDM[s][f]));
    if (r == 0) r = set(6, core::read(scratch, d.FINDFRC[s][f]));
    if (r == 0) r = set(7, core::read(scratch, d.FINSTALLOPT[s][f]));
    if (r == 0) r = set(8, core::read(scratch, d.FINSTALLANG[s][f][0], d.FINSTALLANG[s][f][1]));
    // Folds the -1 of an ended block into 0. For example, the block ending at set 5 returns 0,
    // while a failed read at set 5 returns 5.
    return std::max(r, 0);
}

// s is the 0-based ship slot and fin is the 1-based fin number, which is written as the index
// line.
void echo_fin(int status, int unit, int s, int fin) {
    const FINOPTS_DATA& d = finopts_data();
    const auto f = static_cast<std::size_t>(fin - 1);
    detail::block_head(unit, "$FINOPTS:", "!Extended fin-like appendage definition input module");
    // Status 0 writes every set; a status k from a failed read writes the sets up to and including
    // k. Status 4 writes sets 2 to 4 and stops before set 5. Status 1, left when the fin index
    // could not be read, writes only the index.
    auto admits = [&](int k) { return status == 0 || status >= k; };
    core::write_line(unit, "!FINOPTS01 IFLAP - fin index");
    detail::ints(unit, fin);
    if (!admits(2)) return;
    core::write_line(unit, "!FINOPTS02 FLAPOPT - Flap option");
    detail::ints(unit, d.FLAPOPT[s][f]);
    if (d.FLAPOPT[s][f] == 1) {
        core::write_line(unit, "!FINOPTS02 (cont) FLAPCHORD - Flap chord ratio");
        detail::reals(unit, d.FLAPCHORD[s][f]);
        core::write_line(unit, "!FINOPTS02 (cont) FLAPSPAN - Flap span ratio");
        detail::reals(unit, d.FLAPSPAN[s][f]);
        core::write_line(unit, "!FINOPTS02 (cont) FLAPSPANPOS - Flap spanwise position");
        detail::reals(unit, d.FLAPSPANPOS[s][f]);
    }
    // Pairs each integer option with its data set number and its table, so the loop below can stop
    // at the first set the status does not admit.
    struct Line {
        int k;
        std::string_view tag;
        const FinTable<int>& v;
    };
    const Line lines[] = {{3, "!FINOPTS03 FINKLBD - Fin keelboarding option", d.FINKLBD},
                          {4, "!FINOPTS04 FINNSEC - # of spanwise sections for lift calculation", d.FINNSEC},
                          {5, "!FINOPTS05 FINADDM - Fin added mass calculation option", d.FINADDM},
                          {6, "!FINOPTS06 FINDFRC - Fin unsteady deflection force option", d.FINDFRC},
                          {7, "!FINOPTS07 FINSTALLOPT - Fin stall option", d.FINSTALLOPT}};
    for (const Line& l : lines) {
        if (!admits(l.k)) return;
        core::write_line(unit, l.tag);
        detail::ints(unit, l.v[s][f]);
    }
    if (!admits(8)) return;
    core::write_line(unit, "!FINOPTS08 FINSTALLANG(2) - Fin stall angles (deg)");
    detail::reals(unit, d.FINSTALLANG[s][f]);
}

}  // namespace

// Every fin of every ship starts with the flap off, keelboarding option 1, one spanwise section,
// added mass, deflection force and stall options 0, and stall angles of 40 and 24 degrees.
void finopts_defaults(FINOPTS_DATA& d) {
    for (int s = 0; s < config::MAXDYN; ++s) {
        d.FLAPOPT[s].fill(0);
        d.FLAPCHORD[s].fill(0.0f);
        d.FLAPSPAN[s].fill(0.0f);
        d.FLAPSPANPOS[s].fill(0.0f);
        d.FINKLBD[s].fill(1);
        d.FINNSEC[s].fill(1);
        d.FINADDM[s].fill(0);
        d.FINDFRC[s].fill(0);
        d.FINSTALLOPT[s].fill(0);
        d.FINSTALLANG[s].fill({40.0f, 24.0f});
    }
}

// Applies the defaults to the shared module tables.
void FINOPTS_DEFAULTS() { finopts_defaults(finopts_data()); }

void INITFINOPTS() {
    FINOPTS_DATA& d = finopts_data();
    // Clears the per-fin block counts, so the duplicate check in READFINOPTS counts from zero.
    for (auto& ship : d.FINOPTS_NGIVEN) ship.fill(0);
    // The reconciliation of the control data turns keelboarding off for a negative span.
    config::input_module_links().FINKLBD = d.FINKLBD[0].data();
}

// limchk is not used by this module.
void READFINOPTS(int scratch, int msgunit, int ship, int limchk, int& status, int& instance) {
    (void)limchk;
    // With instance at -1, the echo writes nothing for a block whose fin index was rejected or
    // never read.
    instance = -1;  // no fin until its index is read and valid
    // Status 1 stays if the fin index itself cannot be read, because the early return below leaves
    // it unchanged.
    status = 1;
    if (!valid_ship(ship)) {  // no column of the tables for it
        status = FATAL_DATA;
        return;
    }
    int iflap = 0;
    if (core::read(scratch, iflap) != core::IO_OK) return;
    // An index outside 1 to the ship's fin count is reported but gives READ_OK, and none of the
    // block's option records are read.
    if (iflap < 1 || iflap > fins_of(ship)) {
        detail::check_line(msgunit, msg::ERRFINOPTS01, iflap);
        status = READ_OK;
        return;
    }
    instance = iflap;
    const int s = ship - 1, f = iflap - 1;
    FINOPTS_DATA& d = finopts_data();
    // The block is counted before its data is read. A second block for the same fin becomes
    // GIVEN_TWICE only when its read succeeded; a failed read keeps its data set number instead.
    d.FINOPTS_NGIVEN[s][f] += 1;
    status = read_options(scratch, s, f);
    if (status == 0 && d.FINOPTS_NGIVEN[s][f] > 1) status = GIVEN_TWICE;
}

// A positive instance echoes that one fin. A negative instance, meaning a rejected block, echoes
// nothing. Zero echoes every fin of the ship that was given at least once.
void ECHOFINOPTS(int status, int echounit, int ship, int instance) {
    if (!valid_ship(ship)) return;
    const int s = ship - 1;
    if (instance > 0) {
        // The MXFIN bound keeps the fin index inside the tables whatever instance the caller
        // passes.
        if (instance <= config::MXFIN) echo_fin(status, echounit, s, instance);
        return;
    }
    if (instance < 0) return;
    const FINOPTS_DATA& d = finopts_data();
    for (int i = 1; i <= fins_of(ship); ++i)
        if (d.FINOPTS_NGIVEN[s][i - 1] > 0) echo_fin(status, echounit, s, i);
}

// Checks every fin up to each ship's fin count, given or not, so default values are checked as
// well.
void CHKFINOPTS(int msgunit, int& nerr) {
    const FINOPTS_DATA& d = finopts_data();
    for (int ship = 1; ship <= config::MAXDYN; ++ship) {
        const int s = ship - 1;
        for (int i = 1; i <= fins_of(ship); ++i) {
            const int f = i - 1;
            auto fail = [&](const auto& text) {
                detail::check_line(msgunit, text, i);
                // The ship number is added to the message only for ships after the first.
                if (ship > 1) detail::check_line(msgunit, msg::FINOPTS_OF_SHIP, ship);
                ++nerr;
            };
            const int flap = d.FLAPOPT[s][f];
            if (flap != 0 && flap != 1) fail(msg::ERRFINOPTS02);
            if (flap == 1) {
                const float chord = d.FLAPCHORD[s][f], span = d.FLAPSPAN[s][f];
                if (chord <= 0.0f || chord > 0.5f) fail(msg::ERRFINOPTS03);
                if (span < 0.0f || span > 1.0f) fail(msg::ERRFINOPTS04);
                // The flap must lie inside the span: with span ratio 0.4, the spanwise position
                // may be at most (1 - 0.4) * 0.5 = 0.3 either side of the centre.
                if (std::fabs(d.FLAPSPANPOS[s][f]) > (1.0f - span) * 0.5f) fail(msg::ERRFINOPTS05);
            }
            if (d.FINKLBD[s][f] < 0 || d.FINKLBD[s][f] > 2) fail(msg::ERRFINOPTS06);
            if (d.FINNSEC[s][f] <= 0) fail(msg::ERRFINOPTS07);
            if (d.FINADDM[s][f] != 0 && d.FINADDM[s][f] != 1) fail(msg::ERRFINOPTS08_ADDM);
            if (d.FINDFRC[s][f] < 0 || d.FINDFRC[s][f] > 3) fail(msg::ERRFINOPTS08_DFRC);
            if (d.FINSTALLOPT[s][f] != 0 && d.FINSTALLOPT[s][f] != 1) fail(msg::ERRFINOPTS09);
        }
    }
}

void NDIMFINOPTS(int mode, float rho, float grav, float len, float angin, float degrad) {
    // Only the common hook runs; no value of these tables is scaled.
    NDIMMODULE_HOOK(mode, rho, grav, len, angin, degrad, "FINOPTS");  // the stall angles stay in degrees
}

void TRNFINOPTS(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t) {
    // The module holds no points or vectors, so only the common hook runs.
    TRNMODULE_HOOK(o, r, t, "FINOPTS");
}

}  // namespace zeview::modules
