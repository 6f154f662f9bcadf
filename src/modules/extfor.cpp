// extfor.cpp: the EXTFOR module, user external forces of each ship: an option and up
// to NEXTFORVAL parameter values, at most MEXTFOR a ship.
#include <algorithm>
#include <span>
#include <string>

#include "core/fio.hpp"
#include "core/state.hpp"
#include "core/text.hpp"
#include "modules/env_messages.hpp"
#include "modules/env_modules.hpp"

namespace zeview::modules {

// Clears all EXTFOR data in place, so every ship's entry count starts again from zero.
void INITEXTFOR() { core::reset_in_place(extfor_data()); }

// Each call counts one more block for the ship, even past MEXTFOR. The slot index is capped, so
// extra blocks overwrite the last slot. For example, with the count already at MEXTFOR, the next
// call makes the count MEXTFOR+1 while k stays MEXTFOR.
void READEXTFOR(int scratch, int msgunit, int ship, int limchk, int& status, int& instance) {
    EXTFOR_DATA& d = extfor_data();
    // Out-of-range ship numbers are clamped into 1..MAXDYN rather than rejected.
    const auto s = static_cast<std::size_t>(std::clamp(ship, 1, config::MAXDYN) - 1);
    d.count[s] += 1;
    const int k = std::min(d.count[s], MEXTFOR);
    instance = k;
    ExtForce& e = d.entry[s][static_cast<std::size_t>(k - 1)];
    // Status 1 means the option record failed and 2 means the option was read. READ_OK is set only
    // when the parameter loop stops with ios at or below zero.
    status = 1;
    if (core::read(scratch, e.EXTFOROPT) == core::IO_OK) {
        status = 2;
        // Parameter lines: every number on them, other characters skipped, up to the limit.
        int n = 0;
        int ios = core::IO_OK;
        std::string line;
        while (n < NEXTFORVAL) {
            ios = core::read_line(scratch, line);
            if (ios != core::IO_OK) break;
            int got = 0;
            // STRTORN gets only the room left and a span starting at n, so numbers from successive
            // lines append. For example, 2 values on one line and 3 on the next give n = 5.
            core::STRTORN(line, 1, NEXTFORVAL - n, got, std::span<float>(e.EXTFORVAL).subspan(static_cast<std::size_t>(n)));
            n += got;
        }
        e.nval = n;
        if (ios <= 0) status = READ_OK;
    }
    // With limchk set, the count is pulled back to MEXTFOR and DIMENSION_ERROR replaces whatever
    // status the read gave.
    if (limchk != 0 && d.count[s] > MEXTFOR) {
        d.count[s] = MEXTFOR;
        core::write(msgunit, "(1x,a,i5,a)", msg::ERREXTFOR01, MEXTFOR, msg::DAMPING_ALLOWED);
        status = DIMENSION_ERROR;
    }
}

void ECHOEXTFOR(int status, int echounit, int ship, int instance) {
    const EXTFOR_DATA& d = extfor_data();
    const auto s = static_cast<std::size_t>(std::clamp(ship, 1, config::MAXDYN) - 1);
    if (instance == 0 && d.count[s] == 0) return;
    // Instance 0 echoes every stored entry; otherwise only that one entry is echoed, clamped into
    // 1..MEXTFOR.
    const int first = instance == 0 ? 1 : std::clamp(instance, 1, MEXTFOR);
    const int last = instance == 0 ? std::min(d.count[s], MEXTFOR) : first;
    for (int k = first; k <= last; ++k) {
        const ExtForce& e = d.entry[s][static_cast<std::size_t>(k - 1)];
        core::write_line(echounit, "");
        core::write_line(echounit, "$EXTFOR:");
        core::write(echounit, "(a,i5)", "!User specified external force input module entry ",
                    d.count[s] > MEXTFOR ? d.count[s] : k);
        // A negative status echoes only the entry heading.
        if (status < 0) continue;
        core::write_line(echounit, "!EXTFOR01 EXTFOROPT - force option");
        core::write(echounit, "(i6)", e.EXTFOROPT);
        // Values are echoed only for status 0 or 2 and above, and only when at least one was read.
        if ((status == 0 || status >= 2) && e.nval > 0) {
            core::write_line(echounit, "!EXTFOR02 EXTFORVAL - parameter values");
            core::write(echounit, "(3g14.6)",
                        std::span<const float>(e.EXTFORVAL).first(static_cast<std::size_t>(std::min(e.nval, NEXTFORVAL))));
        }
    }
}

void CHKEXTFOR(int msgunit, int& nerr) {
    const EXTFOR_DATA& d = extfor_data();
    for (std::size_t s = 0; s < d.count.size(); ++s)
        for (int k = 0; k < std::min(d.count[s], MEXTFOR); ++k)
            if (d.entry[s][static_cast<std::size_t>(k)].nval < 0) {
                core::write(msgunit, "(1x,a)", msg::EXTFOR_LOGIC);
                ++nerr;
            }
}

// Both the scaling hook and the transform hook leave EXTFOR data unchanged.
void NDIMEXTFOR(int, float, float, float, float, float) {}

void TRNEXTFOR(const ShipVectors&, const ShipRotations&, const ShipVectors&) {}

}  // namespace zeview::modules
