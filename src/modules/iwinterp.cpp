// iwinterp.cpp: the IWINTERP module, the request to interpolate the incident wave from a
// grid, with the grid's intervals and extent. The seaway builds the grid from them.
#include "core/fio.hpp"
#include "modules/env_messages.hpp"
#include "modules/env_modules.hpp"

namespace zeview::modules {

// Resets the block but keeps the three extents, so a block that ends before its extent record
// keeps the extents held before.
void INITIWINTERP() {
    IWINTERP_DATA& d = iwinterp_data();
    IWINTERP_DATA fresh;
    fresh.XINTRP = d.XINTRP;
    fresh.YINTRP = d.YINTRP;
    fresh.ZINTRP = d.ZINTRP;
    d = fresh;
}

// Only ship 1 is read. LIWINTERP is set as soon as a block appears, whatever its records hold.
void READIWINTERP(int scratch, int, int ship, int, int& status) {
    if (ship > 1) return;
    IWINTERP_DATA& d = iwinterp_data();
    d.NIWINTERP += 1;
    d.LIWINTERP = true;
    status = 1;
    if (core::read(scratch, d.NBASEX, d.NBASEY, d.NBASEZ) != core::IO_OK) return;
    status = 2;
    // Only a positive read result stops here; any other lets the block finish as read with the
    // extents unchanged. A second block reads into the same fields and ends with GIVEN_TWICE.
    if (core::read(scratch, d.XINTRP, d.YINTRP, d.ZINTRP) > 0) return;
    status = d.NIWINTERP > 1 ? GIVEN_TWICE : READ_OK;
}

void ECHOIWINTERP(int status, int echounit, int ship, int instance) {
    const IWINTERP_DATA& d = iwinterp_data();
    if (instance == 0 && d.NIWINTERP == 0) return;
    if (echo_other_ship(echounit, ship, msg::WRN_IWINTERP_SHIP)) return;
    core::write_line(echounit, "");
    core::write_line(echounit, "$IWINTERP:");
    core::write_line(echounit, "!Incident wave interpolation input module");
    // The counts are echoed for any status of 0 or more, also when their own record failed with
    // status 1.
    if (status < 0) return;
    core::write_line(echounit, "!IWINTERP01 NBASEX NBASEY NBASEZ - number of interpolation intervals");
    core::write(echounit, "(3i6)", d.NBASEX, d.NBASEY, d.NBASEZ);
    if (status == 0 || status >= 2) {
        core::write_line(echounit, "!IWINTERP02 XINTRP YINTRP ZINTRP - interpolation extent");
        core::write(echounit, "(3g14.6)", d.XINTRP, d.YINTRP, d.ZINTRP);
    }
}

void CHKIWINTERP(int msgunit, int& nerr) {
    const IWINTERP_DATA& d = iwinterp_data();
    if (!d.LIWINTERP) return;
    const int x = d.NBASEX;
    // NBASEX must be 0 or a power of two up to 16; NBASEY is not tested here.
    if (!(x == 0 || x == 2 || x == 4 || x == 8 || x == 16)) {
        core::write(msgunit, "(1x,a,i6)", msg::ERR_NBASEX, x);
        core::write(msgunit, "(1x,a,i6,a)", msg::ERR_NBASEX_2, MBASEX, msg::ERR_NBASEX_3);
        ++nerr;
    }
    if (d.NBASEZ < 0 || d.NBASEZ > MBASEZ) {
        core::write(msgunit, "(1x,a,i6)", msg::ERR_NBASEZ, d.NBASEZ);
        core::write(msgunit, "(1x,a,i6)", msg::ERR_NBASEZ_2, MBASEZ);
        ++nerr;
    }
}

void NDIMIWINTERP(int, float, float, float len, float, float) {
    IWINTERP_DATA& d = iwinterp_data();
    if (!d.LIWINTERP) return;
    // E.g. len = 100 turns an extent of 50 into 0.5.
    d.XINTRP /= len;
    d.YINTRP /= len;
    d.ZINTRP /= len;
}

// IWINTERP holds nothing that moves to ship axes.
void TRNIWINTERP(const ShipVectors&, const ShipRotations&, const ShipVectors&) {}

}  // namespace zeview::modules
