// mmg.cpp: the $MMG: module, the modular manoeuvring model with propeller wash on the
// rudder: its option and its rudder inflow and rudder-hull interaction coefficients.
#include <cmath>
#include <span>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "core/state.hpp"
#include "modules/options.hpp"
#include "modules/system.hpp"
#include "modules/system_common.hpp"
#include "modules/system_messages.hpp"

namespace zeview::modules {
namespace {

// The nine rudder coefficients that follow the option when the option is 1. ECHOMMG prints them in
// groups of three: c[0..2] are the rudder inflow terms, c[3..5] the flow straightening and rudder
// position, and c[6..8] the rudder-hull interaction.
constexpr int MMG_COEFFS = 9;  // the coefficients a block gives

}  // namespace

void INITMMG() { core::reset_in_place(mmg_data()); }

// Only ship 1 is read; a later ship returns READ_OK and stores nothing. The instance out argument
// is never set. On a failure, status keeps the number of the record being read: 1 for the option,
// 2 for the coefficients. It becomes 0 only when every record needed has been read.
void READMMG(int scratch, int msgunit, int ship, int limchk, int& status, int& instance) {
    (void)msgunit;
    (void)limchk;
    (void)instance;
    status = READ_OK;
    if (ship > 1) return;
    MMG_DATA& d = mmg_data();
    d.count += 1;
    status = 1;
    if (core::read(scratch, d.MMG_IOPT[0]) != core::IO_OK) return;
    status = 2;
    // The coefficients are read only for option 1. Any other option leaves the block complete with
    // just the option stored, and CHKMMG then judges that option.
    if (d.MMG_IOPT[0] == 1 &&
        detail::read_failed(core::read(scratch, std::span<float>(d.coeff[0].data(), MMG_COEFFS))))
        return;
    status = 0;
}

void ECHOMMG(int status, int echounit, int ship, int instance) {
    (void)status;
    const MMG_DATA& d = mmg_data();
    // Nothing is echoed for the all-instances call when no block was read.
    if (instance == 0 && d.count == 0) return;
    if (ship > 1) {
        detail::ignored(echounit, msg::WRN_MMG_SHIP, ship);
        return;
    }
    core::write_line(echounit, "");
    core::write_line(echounit, "$MMG:");
    core::write_line(echounit, "!MMG01 MMG_IOPT - Modular maneuvering calculation option");
    detail::ints(echounit, d.MMG_IOPT[0]);
    // The coefficient lines appear only for option 1, just as READMMG reads the coefficients only
    // in that case.
    if (d.MMG_IOPT[0] != 1) return;
    const auto& c = d.coeff[0];
    for (std::string_view l : {"!MMG02 MMG_RUDANG0, MMG_EPS, MMG_KX - Neutral rudder angle",
                               "!      in degrees, propeller flow correction for location,",
                               "!      propeller flow accleration correction"})
        core::write_line(echounit, l);
    core::write(echounit, "(4g14.6)", c[0], c[1], c[2]);
    for (std::string_view l : {"!MMG02 (cont) MMG_GAMMARP, MMG_GAMMARN, MMG_LR - Flow",
                               "!      straightening coefficient for positive sway inflow",
                               "!      to rudder, negative sway inflow to rudder, and the",
                               "!      distance from the center of gravity to the effective",
                               "!      rudder position, positive forward and non-dimensional"})
        core::write_line(echounit, l);
    core::write(echounit, "(4g14.6)", c[3], c[4], c[5]);
    core::write_line(echounit, "!MMG02 (cont) MMG_TR, MMG_AH, MMG_XH - Rudder-hull interaction");
    core::write_line(echounit, "!      corrections TR, AH, and XH, non-dimensional");
    core::write(echounit, "(4g14.6)", c[6], c[7], c[8]);
}

// An option outside 0..1 adds one error and stops the remaining checks. Option 0 needs no further
// checks. For option 1, three settings that are not at their expected values each give only a
// warning. A thrust model outside 6..8 or no rudders each add one error.
void CHKMMG(int msgunit, int& nerr) {
    const MMG_DATA& d = mmg_data();
    if (d.count == 0) return;
    const int opt = d.MMG_IOPT[0];
    if (opt < 0 || opt > 1) {
        detail::check_line(msgunit, msg::ERRMMG01, opt);
        ++nerr;
        return;
    }
    if (opt == 0) return;
    const config::APLT_DATA& a = config::aplt_data();
    const OPTIONS_DATA& o = options_data();
    auto say = [&](const auto& text) { core::write(msgunit, "(1x,a)", text); };
    if (std::fabs(a.RDVINC) > 1.0e-5f) say(msg::WRNMMG01);
    // Adding 1 tests these two option values against -1. Any other value gives the warning.
    if (std::fabs(o.RUDXFLWRECV[0] + 1.0f) > 1.0e-5f) say(msg::WRNMMG02);
    if (std::fabs(o.RUDXFLWRECR[0] + 1.0f) > 1.0e-5f) say(msg::WRNMMG03);
    const int thrust = a.ITHRUST[0];
    if (thrust < 6 || thrust > 8) {
        say(msg::ERRMMG02);
        ++nerr;
    }
    if (a.NRUD <= 0) {
        say(msg::ERRMMG03);
        ++nerr;
    }
}

// Only the neutral rudder angle c[0] is scaled. It is divided by the degrees-per-radian factor, so
// 5 degrees with degrad 57.2958 becomes about 0.0873. This happens whenever a block was read,
// whatever the option.
void NDIMMMG(int, float, float, float, float, float degrad) {
    if (mmg_data().count > 0) mmg_data().coeff[0][0] /= degrad;
}

// The coefficients hold no points or directions, so the transform leaves them unchanged.
void TRNMMG(const ShipVectors&, const ShipRotations&, const ShipVectors&) {}

}  // namespace zeview::modules
