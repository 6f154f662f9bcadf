// antirollfin.cpp: the $ANTIROLLFIN: module, the fins that act as anti-rolling fins and
// their control law: gains on roll angle, velocity and acceleration, and the limits.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "core/fio.hpp"
#include "core/state.hpp"
#include "modules/system.hpp"
#include "modules/system_common.hpp"
#include "modules/system_messages.hpp"

namespace zeview::modules {
namespace {

// The fins the indices hold: the first NARFIN, at most MXFIN.
int fins() { return std::clamp(antirollfin_data().NARFIN, 0, config::MXFIN); }

// The result is 0 on success or an early end, 1, 2 or 3 for the stage that failed, and
// DIMENSION_ERROR for a count out of range.
int read_block(int scratch, int msgunit) {
    ANTIROLLFIN_DATA& d = antirollfin_data();
    int n = 0;
    std::vector<int> fins;
    // When the count and indices cannot be read, the result is 1 and the record is not changed.
    if (detail::read_counted(scratch, n, fins, -1) != core::IO_OK) return 1;
    // A count out of range is kept as read; the slots keep the first indices it came with.
    d.NARFIN = n;
    // No more indices are copied than the slots can hold.
    std::copy_n(fins.begin(), std::min(fins.size(), d.KARFIN.size()), d.KARFIN.begin());
    if (n < 0 || n > config::MXFIN) {
        core::write(msgunit, "(1x,a,i6,a)", msg::ERRARFIN01, n, msg::ERRARFIN01_2);
        core::write(msgunit, "(1x,a,i6,a)", msg::ERRARFIN01_3, config::MXFIN, msg::ERRARFIN01_4);
        return DIMENSION_ERROR;
    }
    int ios = core::read(scratch, std::span<float>(d.ARFINGAIN));
    // An end after the indices is accepted, and the gains and limits keep their reset values.
    if (detail::read_ended(ios)) return 0;
    if (detail::read_failed(ios)) return 2;
    ios = core::read(scratch, d.ARFINLIM, d.ARFINDRT, d.ARFINPBD);
    return detail::read_failed(ios) ? 3 : 0;
}

}  // namespace

void INITANTIROLLFIN() { core::reset_in_place(antirollfin_data()); }

void READANTIROLLFIN(int scratch, int msgunit, int ship, int limchk, int& status) {
    (void)limchk;
    status = READ_OK;
    if (ship > 1) return;
    ANTIROLLFIN_DATA& d = antirollfin_data();
    d.count += 1;
    status = read_block(scratch, msgunit);
    // A second block overwrites the first. It is marked GIVEN_TWICE only when it read cleanly.
    if (status == 0 && d.count > 1) status = GIVEN_TWICE;
}

void ECHOANTIROLLFIN(int status, int echounit, int ship, int instance) {
    const ANTIROLLFIN_DATA& d = antirollfin_data();
    if (instance == 0 && d.count == 0) return;
    if (ship > 1) {
        detail::ignored(echounit, msg::WRN_ANTIROLLFIN_SHIP, ship);
        return;
    }
    detail::block_head(echounit, "$ANTIROLLFIN:", "!Anti-roll fin control input module");
    if (status < 0) return;
    core::write_line(echounit, "!ARF01 NARFIN - Number of anti-rolling fins to control");
    detail::ints(echounit, d.NARFIN);
    core::write_line(echounit, "!ARF01 (cont) KARFIN(..NARFIN) - Index of anti-rolling fins in fin input (NFIN, etc.)");
    // The indices the slots hold: a count past them lists its first MXFIN, never made-up ones.
    if (fins() == 0) core::write_line(echounit, "");
    else detail::ints(echounit, std::span<const int>(d.KARFIN.data(), static_cast<std::size_t>(fins())));
    // Status 0 prints every section; otherwise ARF02 needs status 2 or more and ARF03 needs 3 or
    // more. For example, status 2 prints the gains but not the limits.
    if (status != 0 && status < 2) return;
    core::write_line(echounit, "!ARF02 ARFINGAIN(1..3) - gains for anti-rolling fin;");
    core::write_line(echounit, "!      deflection per roll angle, roll velocity, and roll accelaration");
    detail::reals(echounit, d.ARFINGAIN);
    if (status != 0 && status < 3) return;
    core::write_line(echounit, "!ARF03 ARFINLIM ARFINDRT ARFINPBD - deflection limit, rate, prop. band for anti-roll fin");
    core::write(echounit, "(4g14.6)", d.ARFINLIM, d.ARFINDRT, d.ARFINPBD);
}

// Only the first fins() indices are tested, and an index of zero or less is an error. A count out
// of range is not counted again here.
void CHKANTIROLLFIN(int msgunit, int& nerr) {
    const ANTIROLLFIN_DATA& d = antirollfin_data();
    for (int i = 0; i < fins(); ++i) {
        if (d.KARFIN[static_cast<std::size_t>(i)] > 0) continue;
        core::error_line(msgunit, msg::ERRARFIN_INDEX);
        ++nerr;
    }
}

// With no fins nothing is scaled. r = sqrt(g/L) is about 0.313 for L = 100 and g = 9.81; the
// velocity gain is multiplied by r, the acceleration gain by r squared, and the rate is divided by
// both degrad and r.
void NDIMANTIROLLFIN(int, float, float grav, float len, float, float degrad) {
    ANTIROLLFIN_DATA& d = antirollfin_data();
    if (d.NARFIN <= 0) return;
    const double r = std::sqrt(static_cast<double>(grav) / len);
    d.ARFINGAIN[1] = static_cast<float>(d.ARFINGAIN[1] * r);
    d.ARFINGAIN[2] = static_cast<float>(d.ARFINGAIN[2] * r * r);
    d.ARFINLIM /= degrad;
    d.ARFINPBD /= degrad;
    d.ARFINDRT = static_cast<float>(d.ARFINDRT / degrad / r);
}

// This does nothing.
void TRNANTIROLLFIN(const ShipVectors&, const ShipRotations&, const ShipVectors&) {}

}  // namespace zeview::modules
