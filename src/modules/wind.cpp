// wind.cpp: the WIND module, the wind-force model of each ship and the case's wind.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/fio.hpp"
#include "core/state.hpp"
#include "modules/env_messages.hpp"
#include "modules/env_modules.hpp"

namespace zeview::modules {

// Holds the wind input of every ship in one shared record reached through wind_data(). INITWIND
// resets it, READWIND fills one ship's slot from a block of scratch records, ECHOWIND writes that
// block back as far as the read got, CHKWIND counts invalid options, and NDIMWIND divides the
// values into nondimensional form. Wind speed, heading and air density are single fields for the
// whole case, and only ship 1's block writes them. Every other value is indexed by ship slot.
// READWIND leaves a status that ECHOWIND uses to choose which records to echo.
void INITWIND() { core::reset_in_place(wind_data()); }

void READWIND(int scratch, int, int ship, int, int& status) {
    WIND_DATA& d = wind_data();
    // Ship numbers outside 1..MAXDYN are clamped onto the first or last slot, so ship 0 uses slot
    // 0. The per-slot count lets a second block for the same slot report GIVEN_TWICE.
    const auto s = static_cast<std::size_t>(std::clamp(ship, 1, config::MAXDYN) - 1);
    d.count[s] += 1;
    // Speed, heading and air density belong to the case: only ship 1's block sets them.
    float dropped = 0.0f;
    // For any ship after the first, these records are still read, but into a local float that is
    // then thrown away.
    float& speed = s == 0 ? d.WNSPEED : dropped;
    float& head = s == 0 ? d.WNHEAD : dropped;
    float& rho = s == 0 ? d.RHO_AIR : dropped;

    // status names the record being read, so a failure on IWINDOPT returns with status 1.
    status = 1;
    if (core::read(scratch, d.IWINDOPT[s]) != core::IO_OK) return;
    // Each later record: 0 read, -1 the block ended (a success), > 0 an error.
    auto record = [&](int k, auto&&... v) {
        // status is set before the read, so a failing read leaves it naming the record where
        // reading stopped.
        status = k;
        return core::read(scratch, v...);
    };
    int ios = record(2, speed);
    if (ios == core::IO_OK) ios = record(3, head);
    if (ios == core::IO_OK) ios = record(4, rho);
    // Option 1 reads the areas, the lengths and the mast count. Option 2 reads a drag coefficient
    // and one area, stored in AREA_TRNS. Any other option goes straight to record 8.
    if (d.IWINDOPT[s] == 1) {
        if (ios == core::IO_OK) ios = record(5, d.AREA_LTER[s], d.AREA_TRNS[s], d.AREA_SUPR[s]);
        if (ios == core::IO_OK) ios = record(6, d.LNTH_PRMT[s], d.DIST_LTER[s], d.DIST_VERT[s]);
        if (ios == core::IO_OK) ios = record(7, d.N_MAST[s]);
    } else if (d.IWINDOPT[s] == 2) {
        if (ios == core::IO_OK) ios = record(5, d.WNDRAG_CD[s], d.AREA_TRNS[s]);
    }
    if (ios == core::IO_OK) ios = record(8, d.WINDOUT[s][0], d.WINDOUT[s][1]);
    // A positive ios is an error and keeps the failing record's number in status. An ios of -1
    // means the block ended early, which counts as success and leaves the unread fields unchanged.
    if (ios > 0) return;
    status = d.count[s] > 1 ? GIVEN_TWICE : READ_OK;
}

void ECHOWIND(int status, int echounit, int ship, int instance) {
    const WIND_DATA& d = wind_data();
    const auto s = static_cast<std::size_t>(std::clamp(ship, 1, config::MAXDYN) - 1);
    // With instance 0, a ship that had no block echoes nothing.
    if (instance == 0 && d.count[s] == 0) return;
    core::write_line(echounit, "");
    core::write_line(echounit, "$WIND:");
    core::write_line(echounit, "!Wind force calculation input module");
    if (s > 0) {
        core::write_line(echounit, "!Note that global wind settings, including speed and direction, are read");
        core::write_line(echounit, "!only from the primary (1st ship) input file");
    }
    if (status < 0) return;
    // Status 0 echoes every record. Status k echoes records 1 through k, including the record
    // where reading stopped; for example, a failure on the density record leaves status 4, so
    // records 1 to 4 are echoed.
    auto upto = [status](int k) { return status == 0 || status >= k; };
    auto real = [echounit](std::string_view tag, float v) {
        core::write_line(echounit, tag);
        core::write(echounit, "(4g14.6)", v);
    };
    if (upto(1)) {
        core::write_line(echounit, "!WIND01 IWINDOPT - Wind force calculations option");
        core::write(echounit, "(12i6)", d.IWINDOPT[s]);
    }
    if (upto(2)) real("!WIND02 WNSPEED - Wind speed", d.WNSPEED);
    if (upto(3)) real("!WIND03 WNHEAD - Wind heading", d.WNHEAD);
    if (upto(4)) real("!WIND04 RHO_AIR - Air density", d.RHO_AIR);
    if (d.IWINDOPT[s] == 1) {
        if (upto(5)) {
            real("!WIND05 AREA_LTER - Lateral projected area of ship above water", d.AREA_LTER[s]);
            real("!WIND05 (cont) AREA_TRNS - Transverse projected area of ship above water", d.AREA_TRNS[s]);
            real("!WIND05 (cont) AREA_SUPR - Lateral projected area of superstructure", d.AREA_SUPR[s]);
        }
        if (upto(6)) {
            real("!WIND06 LNTH_PRMT - Length of perimeter of lateral projection (exc. WL, masts)", d.LNTH_PRMT[s]);
            real("!WIND06 (cont) DIST_LTER - Longitudinal distance from bow to area center", d.DIST_LTER[s]);
            real("!WIND06 (cont) DIST_VERT - Vertical distance from CG to area center", d.DIST_VERT[s]);
        }
        if (upto(7)) {
            core::write_line(echounit, "!WIND07 N_MAST - # of distinct groups of masts or kingposts");
            core::write(echounit, "(12i6)", d.N_MAST[s]);
        }
    } else if (d.IWINDOPT[s] == 2 && upto(5)) {
        real("!WIND05 WNDRAG_CD - Wind drag coefficent", d.WNDRAG_CD[s]);
        // This is the option-2 area, held in the same AREA_TRNS slot that option 1 uses for the
        // transverse area.
        real("!WIND05 (cont) AREA_PROJ - Projected area of ship above waterline", d.AREA_TRNS[s]);
    }
    if (upto(8)) {
        core::write_line(echounit, "!WIND08 WINDOUT - optional output ");
        core::write(echounit, "(12i6)", d.WINDOUT[s][0], d.WINDOUT[s][1]);
    }
}

void CHKWIND(int msgunit, int& nerr) {
    const WIND_DATA& d = wind_data();
    for (int s = 0; s < config::MAXDYN; ++s) {
        const int opt = d.IWINDOPT[static_cast<std::size_t>(s)];
        // Every slot is checked, whether or not a block was read for it, and each option other
        // than 0, 1 or 2 adds one error.
        if (opt >= 0 && opt <= 2) continue;
        ++nerr;
        core::write(msgunit, "(1x,a,i6)", msg::ERRWIND01, opt);
        // Slot s is reported as ship s + 1, and the ship number is written only for slots after
        // the first.
        if (s > 0) core::write(msgunit, "(1x,a,i6)", msg::ERRWIND01_SHIP, s + 1);
    }
}

// Speed by sqrt(gL), heading from degrees to radians, density by rho, areas by L**2,
// lengths by L.
void NDIMWIND(int, float rho, float grav, float len, float, float angfac) {
    WIND_DATA& d = wind_data();
    // Example: grav 9.81 and len 100 give a divisor of sqrt(981), about 31.3, so a speed of 10
    // becomes about 0.319. A second call would divide again.
    d.WNSPEED /= std::sqrt(grav * len);
    d.WNHEAD /= angfac;
    d.RHO_AIR /= rho;
    // All MAXDYN slots are scaled, including unread ones. WNDRAG_CD and N_MAST are left as read.
    for (int s = 0; s < config::MAXDYN; ++s) {
        const auto k = static_cast<std::size_t>(s);
        for (float* a : {&d.AREA_LTER[k], &d.AREA_TRNS[k], &d.AREA_SUPR[k]}) *a /= len * len;
        for (float* l : {&d.LNTH_PRMT[k], &d.DIST_LTER[k], &d.DIST_VERT[k]}) *l /= len;
    }
}

void TRNWIND(const ShipVectors&, const ShipRotations&, const ShipVectors&) {}

}  // namespace zeview::modules
