// ifsinterp.cpp: the IFSINTERP module, up to NRFSPT points at which the simulator
// interpolates the incident and disturbance waves.
#include <algorithm>
#include <span>

#include "core/fio.hpp"
#include "modules/env_messages.hpp"
#include "modules/env_modules.hpp"

namespace zeview::modules {

void INITIFSINTERP() {
    IFSINTERP_DATA& d = ifsinterp_data();
    d.LIFSINTERP = false;
    d.NFSPT = 0;
    d.MPT = 4;
}

// A failed read reports the record it failed in (1 the counts, 2 a point).
void READIFSINTERP(int scratch, int msgunit, int, int limchk, int& status) {
    IFSINTERP_DATA& d = ifsinterp_data();
    d.LIFSINTERP = true;
    int ios = core::read(scratch, d.NFSPT, d.MPT);
    int record = 1;
    for (int i = 0; ios == core::IO_OK && i < std::clamp(d.NFSPT, 0, MAX_LIST_READ); ++i) {
        record = 2;
        ios = core::read_list(scratch, core::Refs(std::span<float>(d.RFSPT[static_cast<std::size_t>(std::min(i, NRFSPT - 1))])));
    }
    if (d.NFSPT > NRFSPT) {
        if (limchk != 0) {
            core::write(msgunit, "(1x,a,i5)", msg::ERRIFSINTERP01, d.NFSPT);
            core::write(msgunit, "(1x,a,i5,a)", msg::IFSINTERP_ONLY, NRFSPT, msg::DAMPING_ALLOWED);
        }
        d.NFSPT = NRFSPT;
        if (limchk != 0) {
            status = DIMENSION_ERROR;
            return;
        }
    }
    status = ios > 0 ? record : READ_OK;  // the end of the block is no failure
}

// Written for every instance once a block was read, so that the echo of all modules holds it.
void ECHOIFSINTERP(int status, int echounit, int ship, int) {
    const IFSINTERP_DATA& d = ifsinterp_data();
    if (!d.LIFSINTERP) return;
    if (echo_other_ship(echounit, ship, msg::WRN_IFSINTERP_SHIP)) return;
    core::write_line(echounit, "");
    core::write_line(echounit, "$IFSINTERP:");
    core::write_line(echounit, "!Incident and disturbance wave interpolation input module");
    if (status < 0) return;
    core::write_line(echounit, "!IFSINTERP01 NFSPT, MPT- number of interpolation and neighboring points");
    core::write(echounit, "(2i6)", d.NFSPT, d.MPT);
    if (status == 0 || status >= 2) {
        core::write_line(echounit, "!IFSINTERP02 RFSPT(1:3) - interpolation points in INPUT Coordinates");
        for (int i = 0; i < std::clamp(d.NFSPT, 0, NRFSPT); ++i)
            core::write(echounit, "(3g14.6)", std::span<const float>(d.RFSPT[static_cast<std::size_t>(i)]));
    }
}

void CHKIFSINTERP(int msgunit, int& nerr) {
    const IFSINTERP_DATA& d = ifsinterp_data();
    if (!d.LIFSINTERP || d.MPT > 0) return;
    core::write(msgunit, "(1x,a,i5)", msg::ERRIFSINTERP02, d.MPT);
    ++nerr;
}

void NDIMIFSINTERP(int, float, float, float len, float, float) {
    IFSINTERP_DATA& d = ifsinterp_data();
    if (!d.LIFSINTERP) return;
    for (int i = 0; i < std::clamp(d.NFSPT, 0, NRFSPT); ++i)
        for (float& x : d.RFSPT[static_cast<std::size_t>(i)]) x /= len;
}

void TRNIFSINTERP(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2) {
    IFSINTERP_DATA& d = ifsinterp_data();
    for (int i = 0; i < std::clamp(d.NFSPT, 0, NRFSPT); ++i) TRNPOINT(d.RFSPT[static_cast<std::size_t>(i)], s1, r, s2, 0);
}

}  // namespace zeview::modules
