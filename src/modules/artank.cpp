// artank.cpp: the $ARTANK: module, up to two anti-roll tank systems: the columns and tube,
// the fluid level, losses, an output switch and the optional PID control of the pump.
#include <algorithm>
#include <cmath>

#include "core/fio.hpp"
#include "core/state.hpp"
#include "modules/options.hpp"
#include "modules/system.hpp"
#include "modules/system_common.hpp"
#include "modules/system_messages.hpp"

namespace zeview::modules {
namespace {

const detail::Instances TANKS{MXARTK, msg::ERRARTK01, msg::ERRARTK01_2};
// An ARTKSWTCH of this value selects PID pump control.
constexpr int PID = 1;

// The result is 0 on success or an early end, or 1, 2 or 3 for the stage that failed.
int read_tank(int scratch, RollTank& t) {
    if (core::read(scratch, t.HAR1, t.HAR2, t.AT1, t.AT2, t.TWIDE, t.BTANK, t.XTANK, t.KLOSS, t.ELOSS, t.ZTANKMAX) !=
        core::IO_OK)
        return 1;
    int ios = core::read(scratch, t.ARTKOUT);
    if (detail::read_ended(ios)) return 0;
    if (detail::read_failed(ios)) return 2;
    ios = core::read(scratch, t.ARTKSWTCH);
    // Only a PID switch rereads the record for power and the three gains. Any other switch leaves
    // them at their reset values.
    if (ios == core::IO_OK && t.ARTKSWTCH == PID) {
        core::backspace(scratch);
        ios = core::read(scratch, t.ARTKSWTCH, t.ARTKMXPWR, t.ARTKP, t.ARTKI, t.ARTKD);
    }
    return detail::read_failed(ios) ? 3 : 0;
}

void write_tank(int status, int unit, int k) {
    const ARTANK_DATA& d = artank_data();
    const RollTank& t = d.tank[static_cast<std::size_t>(k - 1)];
    // k is 1-based. When more blocks than MXARTK were given, the header shows the block count in
    // place of k.
    detail::block_head(unit, "$ARTANK:", "!Antiroll Tank input module: entry", d.count > MXARTK ? d.count : k);
    if (status < 0) return;
    auto value = [&](std::string_view label, float v) { detail::labelled(unit, label, v); };
    value("!ARTK01 HAR1 - Height of equilibrium fluid level above connecting tube CL", t.HAR1);
    value("!ARTK01 (cont) HAR2 - CG height above equilibrium fluid level", t.HAR2);
    value("!ARTK01 (cont) AT1 - Cross-section area of vertical column", t.AT1);
    value("!ARTK01 (cont) AT2 - Cross-section area of connecting tube", t.AT2);
    value("!ARTK01 (cont) TWIDE - Width of the vertical column", t.TWIDE);
    value("!ARTK01 (cont) BTANK - Distance from ship CL to center of the vertical column", t.BTANK);
    value("!ARTK01 (cont) XTANK - Longitudinal location of tank system wrt CG", t.XTANK);
    value("!ARTK01 (cont) KLOSS - Energy loss coefficient in elbows", t.KLOSS);
    value("!ARTK01 (cont) ELOSS - Roughness length for wall shear stress", t.ELOSS);
    value("!ARTK01 (cont) ZTANKMAX - Maximum vertical motion of fluid in column", t.ZTANKMAX);
    if (status != 0 && status < 2) return;
    core::write_line(unit, "!ARTK02 ARTKOUT - flag for optional anti-roll tank output");
    core::write(unit, "(i5)", t.ARTKOUT);
    if (status != 0 && status < 3) return;
    core::write_line(unit, "!ARTK03 ARTKSWTCH - flag for active PID anti-roll tank pump energy control");
    core::write(unit, "(i5)", t.ARTKSWTCH);
    // The power and gains are printed only for a PID switch.
    if (t.ARTKSWTCH != PID) return;
    value("!ARTK03(cont) ARTKMXPWR - Max. power available to pump (dimensional)", t.ARTKMXPWR);
    value("!ARTK03(cont) ARTKP - Proportional Gain", t.ARTKP);
    value("!ARTK03(cont) ARTKI - Integral Gain", t.ARTKI);
    value("!ARTK03(cont) ARTKD - Derivitive Gain", t.ARTKD);
}

}  // namespace

void INITARTANK() { core::reset_in_place(artank_data()); }

// instance is used as a 1-based slot index into tank, and limit_after_read then applies the MXARTK
// limit to the count.
void READARTANK(int scratch, int msgunit, int ship, int limchk, int& status, int& instance) {
    status = READ_OK;
    if (ship > 1) return;
    ARTANK_DATA& d = artank_data();
    instance = detail::count_block(d.count, MXARTK);
    status = read_tank(scratch, d.tank[static_cast<std::size_t>(instance - 1)]);
    detail::limit_after_read(TANKS, msgunit, limchk, d.count, status);
}

void ECHOARTANK(int status, int echounit, int ship, int instance) {
    detail::echo_instances(TANKS, artank_data().count, ship, instance, echounit, msg::WRN_ARTANK_SHIP,
                           [&](int k) { write_tank(status, echounit, k); });
}

void CHKARTANK(int msgunit, int& nerr) {
    const ARTANK_DATA& d = artank_data();
    if (d.count > MXARTK) {  // the check writes the limit as I6
        core::write(msgunit, "(1x,a)", msg::ERRARTK01);
        core::write(msgunit, "(1x,a,i6,a)", msg::ERRARTK01_2, MXARTK, " are allowed");
        ++nerr;
    }
    const int idyna = options_data().IDYNA;
    // Any tank at all requires an IDYNA that idyna_refused does not refuse.
    if (d.count > 0 && detail::idyna_refused(idyna)) {
        detail::check_line(msgunit, msg::ERRARTK_IDYNA, idyna);
        ++nerr;
    }
    // Only the stored tanks are tested, and each switch must be 0 or 1.
    for (int k = 1; k <= std::min(d.count, MXARTK); ++k) {
        const int sw = d.tank[static_cast<std::size_t>(k - 1)].ARTKSWTCH;
        if (sw == 0 || sw == 1) continue;
        core::write(msgunit, "(1x,a,i6,a,i6)", msg::ERRARTK02, sw, msg::ERRARTK02_2, k);
        ++nerr;
    }
}

void NDIMARTANK(int mode, float rho, float grav, float len, float angin, float degrad) {
    NDIMMODULE_HOOK(mode, rho, grav, len, angin, degrad, "ARTK");
    ARTANK_DATA& d = artank_data();
    // T is the time scale and P is the power scale, rho g^1.5 L^3.5. For L = 100 and g = 9.81, T
    // is about 3.19.
    const double L = len, g = grav, T = std::sqrt(L / g), A = angin;
    const double P = rho * std::pow(g, 1.5) * std::pow(L, 3.5);
    auto scale = [](float& x, double f) { x = static_cast<float>(x * f); };
    for (int k = 0; k < std::min(d.count, MXARTK); ++k) {
        RollTank& t = d.tank[static_cast<std::size_t>(k)];
        for (float* x : {&t.HAR1, &t.HAR2, &t.TWIDE, &t.BTANK, &t.XTANK, &t.ELOSS, &t.ZTANKMAX}) scale(*x, 1.0 / L);
        scale(t.AT1, 1.0 / (L * L));
        scale(t.AT2, 1.0 / (L * L));
        scale(t.ARTKMXPWR, 1.0 / P);
        scale(t.ARTKP, A / P);
        scale(t.ARTKI, A * T / P);
        scale(t.ARTKD, A / (T * P));
    }
}

// Only the hook runs, and the tanks are not transformed.
void TRNARTANK(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t) { TRNMODULE_HOOK(o, r, t, "ARTK"); }

}  // namespace zeview::modules
