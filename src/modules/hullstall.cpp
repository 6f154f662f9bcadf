// hullstall.cpp: the $HULLSTALLOPT: module, the post-stall model of the hull's lift and
// drag: on or off, the two stall angles and the largest yaw rate of a manoeuvre.
#include "core/fio.hpp"
#include "core/state.hpp"
#include "modules/system.hpp"
#include "modules/system_common.hpp"
#include "modules/system_messages.hpp"

namespace zeview::modules {

// Holds the hull post-stall option for ship 1 in hullstallopt_data(), each value in element 0 of
// its array. READHULLSTALLOPT reads the option and, only when it is 1, the two stall angles and
// the yaw-rate limit. ECHOHULLSTALLOPT writes them back under the same rule, CHKHULLSTALLOPT
// bounds them, and NDIMHULLSTALLOPT converts both angles with the degree factor it is given.
void INITHULLSTALLOPT() { core::reset_in_place(hullstallopt_data()); }

void READHULLSTALLOPT(int scratch, int msgunit, int ship, int limchk, int& status, int& instance) {
    (void)msgunit;
    (void)limchk;
    (void)instance;
    // Set first so that a block for another ship returns a clean status.
    status = READ_OK;
    if (ship > 1) return;
    HULLSTALLOPT_DATA& d = hullstallopt_data();
    // NHULLSTALLOPT counts the blocks read; while it is 0, the echo for instance 0 writes nothing.
    d.NHULLSTALLOPT += 1;
    status = 1;
    if (core::read(scratch, d.IHULLSTALLOPT[0]) != core::IO_OK) return;
    // Once the option is read, status 0 stands even when the option leaves the rest of the block
    // unread.
    status = 0;
    if (d.IHULLSTALLOPT[0] != 1) return;
    // The three values share one record, and status becomes 2 when detail::read_failed reports
    // that read.
    if (detail::read_failed(core::read(scratch, d.HULLSTALL[0], d.HULLSTALLR[0], d.HULLRLIM[0]))) status = 2;
}

void ECHOHULLSTALLOPT(int status, int echounit, int ship, int instance) {
    (void)status;
    const HULLSTALLOPT_DATA& d = hullstallopt_data();
    if (instance == 0 && d.NHULLSTALLOPT == 0) return;
    if (ship > 1) {
        detail::ignored(echounit, msg::WRN_HULLSTALLOPT_SHIP, ship);
        return;
    }
    core::write_line(echounit, "");
    core::write_line(echounit, "$HULLSTALLOPT:");
    core::write_line(echounit, "!HULLSTALLOPT01 IHULLSTALLOPT - Hull lift/drag post-stall model option");
    detail::ints(echounit, d.IHULLSTALLOPT[0]);
    // The angles and limit are echoed only for option 1, the only case in which the reader takes
    // them.
    if (d.IHULLSTALLOPT[0] != 1) return;
    core::write_line(echounit, "!HULLSTALLOPT02 HULLSTALL - Hull lift/drag stall angle");
    detail::reals(echounit, d.HULLSTALL[0]);
    core::write_line(echounit, "!HULLSTALLOPT03 HULLSTALLR - Hull lift/drag stall angle - lifting backwards");
    detail::reals(echounit, d.HULLSTALLR[0]);
    core::write_line(echounit, "!HULLSTALLOPT04 HULLRLIM - Hull maximum maneuvering non-dimensional yaw rate");
    detail::reals(echounit, d.HULLRLIM[0]);
}

void CHKHULLSTALLOPT(int msgunit, int& nerr) {
    const HULLSTALLOPT_DATA& d = hullstallopt_data();
    const int option = d.IHULLSTALLOPT[0];  // every message names the option
    auto fail = [&](const auto& text) {
        detail::check_line(msgunit, text, option);
        ++nerr;
    };
    if (option != 0 && option != 1) fail(msg::ERRHULLSTALLOPT01);
    // Both angles are held to 0..90 whatever the option is.
    if (d.HULLSTALL[0] < 0.0f || d.HULLSTALL[0] > 90.0f) fail(msg::ERRHULLSTALLOPT02);
    if (d.HULLSTALLR[0] < 0.0f || d.HULLSTALLR[0] > 90.0f) fail(msg::ERRHULLSTALLOPT03);
    // HULLRLIM has only a lower bound, 0.01.
    if (d.HULLRLIM[0] < 0.01f) fail(msg::ERRHULLSTALLOPT04);
}

void NDIMHULLSTALLOPT(int, float, float, float, float, float degrad) {
    HULLSTALLOPT_DATA& d = hullstallopt_data();
    // Only the two angles are divided by degrad; HULLRLIM is left as given.
    d.HULLSTALL[0] /= degrad;
    d.HULLSTALLR[0] /= degrad;
}

// No value here is a position or direction, so the transform does nothing.
void TRNHULLSTALLOPT(const ShipVectors&, const ShipRotations&, const ShipVectors&) {}

}  // namespace zeview::modules
