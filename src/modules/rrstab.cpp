// rrstab.cpp: the $RRSTAB: module, rudder roll stabilisation: the rudder deflection per roll
// velocity and per roll angle, one pair for each ship.
#include <cmath>
#include <cstddef>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "modules/system.hpp"
#include "modules/system_common.hpp"
#include "modules/system_messages.hpp"

namespace zeview::modules {
namespace {

// Each array in RRSTAB_DATA has three ship slots; read and echo ignore ship numbers outside 1..3.
constexpr int SHIPS = 3;

// Maps ship 1..3 to slot 0..2; every caller checks the range first.
std::size_t ship_slot(int ship) { return static_cast<std::size_t>(ship - 1); }

// The autopilot data's rudder gain of ship 1 (IROLLS 1); the second gain stays.
void from_autopilot_rrstab(const config::APLT_DATA& a) {
    // Marks ship 1 present and fills only its first gain. Its count stays 0, so ECHORRSTAB with
    // instance 0 writes nothing for gains that came from here alone.
    RRSTAB_DATA& d = rrstab_data();
    d.present[0] = true;
    d.RRSTABGAIN[0][0] = a.RRSTABGAIN1;
}

}  // namespace

// Clears all gains and registers the autopilot hook, so autopilot data read afterwards can fill
// ship 1.
void INITRRSTAB() {
    rrstab_data() = RRSTAB_DATA{};
    config::input_module_links().rrstab_from_autopilot = from_autopilot_rrstab;
}

void READRRSTAB(int scratch, int msgunit, int ship, int limchk, int& status) {
    (void)msgunit;
    (void)limchk;
    status = READ_OK;
    if (ship < 1 || ship > SHIPS) return;  // no ship_slot for it: the block is left unread
    RRSTAB_DATA& d = rrstab_data();
    const std::size_t s = ship_slot(ship);
    // The count rises before reading; a second block for the same ship overwrites the gains and
    // ends with GIVEN_TWICE once both reads succeed.
    d.count[s] += 1;
    d.present[s] = true;
    if (core::read(scratch, d.RRSTABGAIN[s][0]) != core::IO_OK) {
        status = 1;
        return;
    }
    if (detail::read_failed(core::read(scratch, d.RRSTABGAIN[s][1]))) {
        status = 2;
        return;
    }
    if (d.count[s] > 1) status = GIVEN_TWICE;
}

void ECHORRSTAB(int status, int echounit, int ship, int instance) {
    if (ship < 1 || ship > SHIPS) return;
    const RRSTAB_DATA& d = rrstab_data();
    const std::size_t s = ship_slot(ship);
    if (instance == 0 && d.count[s] == 0) return;
    detail::block_head(echounit, "$RRSTAB:", "!Rudder roll stabilization input module");
    // A negative status writes only the header.
    if (status < 0) return;  // both data sets go together
    core::write_line(echounit, "!RRSTAB01 RRSTABGAIN1 - deflection per roll velocity");
    detail::reals(echounit, d.RRSTABGAIN[s][0]);
    core::write_line(echounit, "!RRSTAB02 RRSTABGAIN2 - deflection per roll angle");
    detail::reals(echounit, d.RRSTABGAIN[s][1]);
}

void CHKRRSTAB(int msgunit, int& nerr) {
    const RRSTAB_DATA& d = rrstab_data();
    for (std::size_t s = 0; s < SHIPS; ++s) {
        // A ship that was given gains but has both at zero is an error; ships that were not given
        // gains are skipped.
        if (!d.present[s] || d.RRSTABGAIN[s][0] != 0.0f || d.RRSTABGAIN[s][1] != 0.0f) continue;
        core::error_line(msgunit, msg::ERRRRSTAB_GAINS);
        ++nerr;
    }
}

void NDIMRRSTAB(int, float, float grav, float len, float, float) {
    RRSTAB_DATA& d = rrstab_data();
    // Only the per-velocity gain carries time, so it is multiplied by sqrt(g/L); g 9.81 and L 100
    // give about 0.313. The per-angle gain stays as read.
    const double per_time = std::sqrt(static_cast<double>(grav) / len);
    for (std::size_t s = 0; s < SHIPS; ++s)
        if (d.present[s]) d.RRSTABGAIN[s][0] = static_cast<float>(d.RRSTABGAIN[s][0] * per_time);
}

// There is no point to move.
void TRNRRSTAB(const ShipVectors&, const ShipRotations&, const ShipVectors&) {}

}  // namespace zeview::modules
