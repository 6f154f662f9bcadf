// fsarf.cpp: the $FSARF: module, one anti-rolling fin whose force is specified: its gain,
// force limit and reference speed, its location and the direction of its force.
#include <cmath>
#include <span>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "modules/system.hpp"
#include "modules/system_common.hpp"
#include "modules/system_messages.hpp"

namespace zeview::modules {
namespace {

// The fin of the autopilot data (IROLLS 2).
void from_autopilot(const config::APLT_DATA& a) {
    // Marks the fin present, so the check, scaling and transform apply as they would to a read
    // block. The block count is left at 0, so the echo with instance 0 still skips it.
    FSARF_DATA& d = fsarf_data();
    d.present = true;
    d.FSARFGAIN = a.FSARFGAIN;
    d.FLIMIT0 = a.FLIMIT0;
    d.ULIMIT0 = a.ULIMIT0;
    d.XARFIN = a.XARFIN;
    d.FARFIN = a.FARFIN;
}

// Returns 1, 2 or 3 for the failed data set. An ended block after set 1 is a success that leaves
// the location and force direction as they were.
int read_block_fsarf(int scratch, FSARF_DATA& d) {
    if (core::read(scratch, d.FSARFGAIN, d.FLIMIT0, d.ULIMIT0) != core::IO_OK) return 1;
    int ios = core::read(scratch, std::span<float>(d.XARFIN));
    if (detail::read_ended(ios)) return 0;
    if (detail::read_failed(ios)) return 2;
    ios = core::read(scratch, std::span<float>(d.FARFIN));
    return detail::read_failed(ios) ? 3 : 0;
}

}  // namespace

void INITFSARF() {
    fsarf_data() = FSARF_DATA{};
    // The autopilot input calls this hook when it defines the fin itself.
    config::input_module_links().fsarf_from_autopilot = from_autopilot;
}

void READFSARF(int scratch, int msgunit, int ship, int limchk, int& status) {
    (void)msgunit;
    (void)limchk;
    status = READ_OK;
    if (ship > 1) return;
    FSARF_DATA& d = fsarf_data();
    // The block is counted before the read, and GIVEN_TWICE replaces only a successful read.
    d.count += 1;
    d.present = true;
    status = read_block_fsarf(scratch, d);
    if (status == 0 && d.count > 1) status = GIVEN_TWICE;
}

void ECHOFSARF(int status, int echounit, int ship, int instance) {
    const FSARF_DATA& d = fsarf_data();
    if (instance == 0 && d.count == 0) return;
    if (ship > 1) {
        detail::ignored(echounit, msg::WRN_FSARF_SHIP, ship);
        return;
    }
    detail::block_head(echounit, "$FSARF:", "!Force-specified anti-rolling fin input module");
    // A negative status writes only the block header.
    if (status < 0) return;
    core::write_line(echounit, "!FSARF01 FSARFGAIN, FLIMIT0, ULIMIT0 - gain and force limit for");
    core::write_line(echounit, "!          force specified anti-rolling fins");
    core::write(echounit, "(4g14.6)", d.FSARFGAIN, d.FLIMIT0, d.ULIMIT0);
    // Status 1 stops after set 1 and status 2 after set 2. Status 0 or 3 writes all three sets.
    if (status != 0 && status < 2) return;
    detail::labelled(echounit, "!FSARF02 XARFIN() - fin location", d.XARFIN);
    if (status != 0 && status < 3) return;
    detail::labelled(echounit, "!FSARF03 FARFIN() - fin force vector", d.FARFIN);
}

void CHKFSARF(int msgunit, int& nerr) {
    const FSARF_DATA& d = fsarf_data();
    if (!d.present) return;
    auto fail = [&](const auto& text) {
        core::write(msgunit, "(a)", text);
        ++nerr;
    };
    // Written as a negated positive test, so NaN fails as well as zero and negative values.
    if (!(d.FLIMIT0 > 0.0f)) fail(msg::ERRFSARF_LIMIT);
    if (d.FSARFGAIN == 0.0f) fail(msg::ERRFSARF_GAIN);
    if (!(d.ULIMIT0 > 0.0f)) fail(msg::ERRFSARF_SPEED);
}

void NDIMFSARF(int mode, float rho, float grav, float len, float, float) {
    FSARF_DATA& d = fsarf_data();
    if (!d.present) return;
    // F = rho g L^3 is the force scale; with rho 1000, g 9.81 and L 2, F is 78480.
    const double L = len, g = grav, F = static_cast<double>(rho) * g * L * L * L;
    // The gain is multiplied by sqrt(g / L) and divided by the force scale.
    d.FSARFGAIN = static_cast<float>(d.FSARFGAIN * std::sqrt(g / L) / F);
    d.FLIMIT0 = static_cast<float>(d.FLIMIT0 / F);
    d.ULIMIT0 = static_cast<float>(d.ULIMIT0 / std::sqrt(g * L));
    for (float& x : d.XARFIN) x = static_cast<float>(x / L);
    // The force direction is normalised only in mode 0.
    if (mode == 0) detail::normalise(d.FARFIN);
}

void TRNFSARF(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t) {
    FSARF_DATA& d = fsarf_data();
    if (!d.present) return;
    // The location is moved as a point, while the force direction is only turned.
    detail::move_point(o, r, t, 1, d.XARFIN);
    detail::turn(r, 1, d.FARFIN);
}

}  // namespace zeview::modules
