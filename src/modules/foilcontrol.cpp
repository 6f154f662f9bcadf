// foilcontrol.cpp: the $FOILCONTROL: module, one foil controller a block: PID gains for
// heave, pitch and roll, targets, the fins (option 1) or interceptors (option 2) it steers,
// and for fins the deflection limits.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "modules/system.hpp"
#include "modules/system_common.hpp"
#include "modules/system_messages.hpp"

namespace zeview::modules {
namespace {

using config::MXFIN;

// The two accepted values of FCTRLOPT; any other option reads only the output flag.
constexpr int FINS = 1, INTERCEPTORS = 2;

// Controllers take memory only when a block reads them.
int controls_stored() { return detail::held_slots(foilcontrol_data().NFCTRL, foilcontrol_data().ctrl.size(), MXFIN); }
// Clamped so KFCTRLFIN is indexed within 0 to MXFIN even when NFCTRLFIN was read negative or too
// large and was not cut back.
int elements(const FoilController& c) { return std::clamp(c.NFCTRLFIN, 0, MXFIN); }

void only_mxfin(int msgunit) { core::write(msgunit, "(1x,a,i5,a)", msg::ERRFCTRL_ONLY, MXFIN, " are allowed"); }

// Returns 0, or the data set number (1 to 6) of the failed read. Set 5 exists only for fin
// controllers.
int read_controller(int scratch, FoilController& c) {
    if (core::read(scratch, c.FCTRLOPT) != core::IO_OK) return 1;
    const int opt = c.FCTRLOPT;
    if (opt == FINS || opt == INTERCEPTORS) {
        if (core::read(scratch, std::span<float>(c.FCTRLGAIN_HEAVE), std::span<float>(c.FCTRLGAIN_PITCH),
                       std::span<float>(c.FCTRLGAIN_ROLL)) != core::IO_OK)
            return 2;
        if (core::read(scratch, std::span<float>(c.FCTRL_STATE0)) != core::IO_OK) return 3;
        std::vector<int> index;
        const int ios = detail::read_counted(scratch, c.NFCTRLFIN, index, MXFIN);
        // The indices are copied before the status is checked, so whatever was read is kept even
        // when the read failed.
        std::copy(index.begin(), index.end(), c.KFCTRLFIN.begin());
        if (ios != core::IO_OK) return 4;
        if (opt == FINS && core::read(scratch, c.FCTRLLIM, c.FCTRLDRT, c.FCTRLPBD) != core::IO_OK) return 5;
    }
    // Only a failure counts for the output flag; an ended block is a success.
    return detail::read_failed(core::read(scratch, c.FCTRLOUT)) ? 6 : 0;
}

void write_controller(int status, int unit, int i) {
    const FOILCONTROL_DATA& d = foilcontrol_data();
    const FoilController& c = detail::slot_or_fresh(d.ctrl, i, MXFIN);
    // The entry number shown is the block count when more controllers were counted than are held,
    // and i otherwise.
    detail::block_head(unit, "$FOILCONTROL:", "!Foil controller input module: entry", d.NFCTRL > MXFIN ? d.NFCTRL : i);
    auto admits = [&](int k) { return status == 0 || status >= k; };
    core::write_line(unit, "!FCTRL01 FCTRLOPT - controller option");
    detail::ints(unit, c.FCTRLOPT);
    const int opt = c.FCTRLOPT;
    if (opt == FINS || opt == INTERCEPTORS) {
        if (admits(2)) {
            core::write_line(unit, "!FCTRL02 FCTRLGAIN_HEAVE(3) - PID gains for heave");
            detail::reals(unit, c.FCTRLGAIN_HEAVE);
            core::write_line(unit, "!FCTRL02 (cont) FCTRLGAIN_PITCH(3) - PID gains for pitch");
            detail::reals(unit, c.FCTRLGAIN_PITCH);
            core::write_line(unit, "!FCTRL02 (cont) FCTRLGAIN_ROLL(3) - PID gains for roll");
            detail::reals(unit, c.FCTRLGAIN_ROLL);
        }
        if (admits(3)) {
            core::write_line(unit, "!FCTRL03 FCTRL_STATE0(3) - target heave, pitch roll");
            detail::reals(unit, c.FCTRL_STATE0);
        }
        if (admits(4)) {
            const bool fins = opt == FINS;
            core::write_line(unit, fins ? "!FCTRL04 NFCTRLFIN - number of controlled fins"
                                        : "!FCTRL04 NFCTRLFIN - number of controlled interceptors");
            detail::ints(unit, c.NFCTRLFIN);
            core::write_line(unit, fins ? "!FCTRL04 (cont) KFCTRLFIN - indices of controlled fins"
                                        : "!FCTRL04 (cont) KFCTRLFIN - indices of controlled interceptors");
            // With no elements, a blank line stands in place of the index list.
            if (elements(c) == 0) core::write_line(unit, "");
            else detail::ints(unit, std::span<const int>(c.KFCTRLFIN.data(), static_cast<std::size_t>(elements(c))));
        }
        if (opt == FINS && admits(5)) {
            core::write_line(unit, "!FCTRL05 FCTRLLIM FCTRLDRT FCTRLPBD - fin deflection limit, rate, prop. band");
            core::write(unit, "(4g14.6)", c.FCTRLLIM, c.FCTRLDRT, c.FCTRLPBD);
        }
    }
    if (!admits(6)) return;
    core::write_line(unit, "!FCTRL06 FCTRLOUT - optional output flag");
    detail::ints(unit, c.FCTRLOUT);
}

}  // namespace

// Made anew, not copied over: the memory of the tables read goes back.
void INITFOILCONTROL() { foilcontrol_data() = FOILCONTROL_DATA{}; }

// Only ship 1 holds controllers. For later ships the block returns READ_OK and instance is left
// unchanged.
void READFOILCONTROL(int scratch, int msgunit, int ship, int limchk, int& status, int& instance) {
    status = READ_OK;
    if (ship > 1) return;
    FOILCONTROL_DATA& d = foilcontrol_data();
    instance = detail::count_block(d.NFCTRL, MXFIN);
    FoilController& c = detail::grown_slot(d.ctrl, instance, MXFIN);
    status = read_controller(scratch, c);
    // Without limit checking, neither count is cut back here; CHKFOILCONTROL reports the overflow
    // later.
    if (limchk == 0) return;
    // Here DIMENSION_ERROR overrides any status, including a failed read.
    if (d.NFCTRL > MXFIN) {
        core::write(msgunit, "(1x,a)", msg::ERRFCTRL01);
        only_mxfin(msgunit);
        d.NFCTRL = MXFIN;
        status = DIMENSION_ERROR;
    }
    if (c.NFCTRLFIN > MXFIN) {
        core::write(msgunit, "(1x,a,i5)", msg::ERRFCTRL02, instance);
        only_mxfin(msgunit);
        c.NFCTRLFIN = MXFIN;
        status = DIMENSION_ERROR;
    }
}

void ECHOFOILCONTROL(int status, int echounit, int ship, int instance) {
    const detail::Instances controllers{MXFIN, {}, {}};
    detail::echo_instances(controllers, foilcontrol_data().NFCTRL, ship, instance, echounit, msg::WRN_FOILCONTROL_SHIP,
                           [&](int i) { write_controller(status, echounit, i); });
}

void CHKFOILCONTROL(int msgunit, int& nerr) {
    const FOILCONTROL_DATA& d = foilcontrol_data();
    if (d.NFCTRL > MXFIN) {
        core::write(msgunit, "(1x,a)", msg::ERRFCTRL01);
        only_mxfin(msgunit);
        ++nerr;
    }
    // Fin indices are checked against ship 1's fin count, and interceptor indices against the
    // number of interceptors read.
    const int nfin = config::control_data().ship[0].NFIN;
    const int ninc = incptr_data().count;
    for (int i = 1; i <= controls_stored(); ++i) {
        const FoilController& c = d.ctrl[static_cast<std::size_t>(i - 1)];
        if (c.NFCTRLFIN > MXFIN) {
            core::write(msgunit, "(1x,a,i5)", msg::ERRFCTRL02, i);
            only_mxfin(msgunit);
            ++nerr;
        }
        // An unknown option is reported once, and its indices and limits are not checked.
        if (c.FCTRLOPT != FINS && c.FCTRLOPT != INTERCEPTORS) {
            core::write(msgunit, "(1x,a,i5)", msg::ERRFCTRL04, i);
            ++nerr;
            continue;
        }
        const bool fins = c.FCTRLOPT == FINS;
        const int most = fins ? nfin : ninc;
        // Each index must lie in 1 to most. With three fins, an index of 4 fails.
        for (int k = 1; k <= elements(c); ++k) {
            const int index = c.KFCTRLFIN[static_cast<std::size_t>(k - 1)];
            if (index >= 1 && index <= most) continue;
            core::write(msgunit, "(1x,a,i5,a,i5)", fins ? msg::ERRFCTRL03_FIN : msg::ERRFCTRL03_INTERCEPTOR, k,
                        msg::FOR_CONTROLLER, i);
            ++nerr;
        }
        // Only fin controllers read limits; interceptor controllers skip these checks.
        if (!fins) continue;  // the limits belong to fin controllers
        // Only the deflection limit and the rate must be positive; the band is not checked.
        if (c.FCTRLLIM <= 0.0f) {
            core::write(msgunit, "(1x,a,i5)", msg::ERRFCTRL04_LIMIT, i);
            ++nerr;
        }
        if (c.FCTRLDRT <= 0.0f) {
            core::write(msgunit, "(1x,a,i5)", msg::ERRFCTRL05, i);
            ++nerr;
        }
    }
}

void NDIMFOILCONTROL(int mode, float rho, float grav, float len, float angin, float degrad) {
    NDIMMODULE_HOOK(mode, rho, grav, len, angin, degrad, "FOILCONTROL");
    const double L = len, T = std::sqrt(L / grav), D = degrad;
    // P, I, D of one motion: times f, f T, f / T.
    auto pid = [&](Vec3& g, double f) {
        g[0] = static_cast<float>(g[0] * f);
        g[1] = static_cast<float>(g[1] * f * T);
        g[2] = static_cast<float>(g[2] * f / T);
    };
    for (int i = 0; i < controls_stored(); ++i) {
        FoilController& c = foilcontrol_data().ctrl[static_cast<std::size_t>(i)];
        // Fin controllers also multiply the heave gains by L / D, and divide the limit and band by
        // D. The rate is multiplied by T / D.
        if (c.FCTRLOPT == FINS) {
            pid(c.FCTRLGAIN_HEAVE, L / D);
            pid(c.FCTRLGAIN_PITCH, 1.0);
            pid(c.FCTRLGAIN_ROLL, 1.0);
            c.FCTRLLIM = static_cast<float>(c.FCTRLLIM / D);
            c.FCTRLPBD = static_cast<float>(c.FCTRLPBD / D);
            c.FCTRLDRT = static_cast<float>(c.FCTRLDRT * T / D);
        } else if (c.FCTRLOPT == INTERCEPTORS) {
            pid(c.FCTRLGAIN_HEAVE, 1.0);
            pid(c.FCTRLGAIN_PITCH, D / L);
            pid(c.FCTRLGAIN_ROLL, D / L);
        }
        // The targets are scaled for every stored controller, whatever its option. Pitch and roll
        // are divided by angin, not by degrad.
        c.FCTRL_STATE0[0] /= len;
        c.FCTRL_STATE0[1] /= angin;
        c.FCTRL_STATE0[2] /= angin;
    }
}

void TRNFOILCONTROL(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t) {
    TRNMODULE_HOOK(o, r, t, "FOILCONTROL");
}

}  // namespace zeview::modules
