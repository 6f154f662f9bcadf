// chkinp_closing.cpp: the last checks of CHKINP (restart, viscosity, roll damping and hull
// lift options, appendages, course keeping, rudders, thrust and propeller, ODE-style roll)
// and the hand-over to the input modules' own checks.
#include <algorithm>
#include <array>
#include <cmath>

#include "setup/chkinp_internal.hpp"
#include "setup/validate_messages.hpp"
#include "modules/modules.hpp"

namespace zeview::config::detail {
namespace {

void check_restart(InputCheck& k) {
    const CONTROL_DATA& c = k.c;
    const int irst = c.IRST;
    if (irst == 0) return;
    if ((irst >= -9 && irst <= -1) || (irst >= 4 && irst <= 9)) return k.error(msg::ERR171, irst);
    if (irst > 0 && is_irf(c.MIXED) && c.MOTYPE == 1) return k.error(msg::ERR_IRF_RESTART);
    if (c.NSTEP > 0 && (c.FRST.empty() || c.FRST[0] == ' ')) k.error(msg::ERR173);
}

// An appendage without a span or chord, or whose span or chord direction has no length.
bool bad_appendage(float chord, float span, const Point3& chordv, const Point3& spanv) {
    const auto sq = [](const Point3& v) { return v[0] * v[0] + v[1] * v[1] + v[2] * v[2]; };
    return chord <= 0.0f || span <= 0.0f || sq(chordv) <= 1.0e-6f || sq(spanv) <= 1.0e-6f;
}

void check_appendages(InputCheck& k) {
    const ShipControl& s = k.ship;
    if (s.NFIN < 0 || s.NFIN > MXFIN) {
        if (k.complete) k.error(msg::ERR175, s.NFIN, MXFIN);
    } else {
        for (int i = 1; i <= s.NFIN; ++i) {
            const std::size_t j = static_cast<std::size_t>(i - 1);
            // A negative span is the fin's keelboarding switch, which CONINP resolves later.
            if (bad_appendage(s.FINCHRD[j], std::fabs(s.FINSPAN[j]), s.FINCHV[j], s.FINSPV[j]))
                k.error(msg::ERR181_FIN, i);
        }
    }
    if (s.NBK < 0 || s.NBK > MXBK) {
        if (k.complete) k.error(msg::ERR176, s.NBK, MXBK);
    } else {
        for (int i = 1; i <= s.NBK; ++i) {
            const std::size_t j = static_cast<std::size_t>(i - 1);
            if (bad_appendage(s.BKCHRD[j], s.BKSPAN[j], s.BKCHV[j], s.BKSPV[j]))
                k.error(msg::ERR181_BK, i);
        }
    }
}

// The autopilot: course keeping (the one value CHKINP changes) and the rudders.
void check_steering(InputCheck& k) {
    APLT_DATA& a = aplt_data();
    if (a.ICOURSE < -3 || a.ICOURSE > 5) k.error(msg::ERR246, a.ICOURSE);
    if (a.ICOURSE == -1 && (a.NRDC < 0 || a.NRDC > MXSPEC)) {
        k.error(msg::ERR182, a.NRDC, MXSPEC);
        a.NRDC = std::clamp(a.NRDC, 0, MXSPEC);
    }
    if (a.NRUD < 0 || a.NRUD > MXFIN) k.error(msg::ERR_NRUD, a.NRUD, MXFIN);
    const int nrud = std::min(a.NRUD, MXFIN);
    for (int i = 1; i <= nrud; ++i) {
        const int fin = a.KRUD[static_cast<std::size_t>(i - 1)];
        if (fin <= 0) k.error(msg::ERR_KRUD, i, fin);
    }
}

// Thrust control, and the propeller of the B-series thrust options 6 to 8.
void check_thrust(InputCheck& k) {
    const APLT_DATA& a = aplt_data();
    const int ithrust = a.ITHRUST[0];
    if (ithrust < -6 || ithrust > 14) k.error(msg::ERR247, ithrust);
    if (ithrust < 6 || ithrust > 8) return;
    if (a.diam_prop < 1.0e-8f) k.error(msg::ERR297, a.diam_prop);
    if (std::fabs(a.a0_kt_prop) >= 1.0e-10f) return;  // thrust regression given: no B-series
    if (a.nbld_prop < 2 || a.nbld_prop > 7) k.error(msg::ERR298_BLADES, a.nbld_prop);
    if (a.aexp_prop < 0.3f || a.aexp_prop > 1.05f) k.error(msg::ERR298_AREA, a.aexp_prop);
    if (a.diam_prop > 1.0e-8f) {
        const float ratio = a.ptch_prop / a.diam_prop;
        if (ratio < 0.5f || ratio > 1.4f) k.error(msg::ERR298_PITCH, ratio);
    }
}

}  // namespace

void check_closing(InputCheck& k) {
    const CONTROL_DATA& c = k.c;
    const ShipControl& s = k.ship;
    if (k.complete) check_restart(k);
    if (k.complete && c.KINVIS <= 0.0f) k.error(msg::ERR228, c.KINVIS);
    if (k.complete && (s.IHROLL < 0 || s.IHROLL > 8)) k.error(msg::ERR135, s.IHROLL);
    if (k.complete && (s.IHLIFT < 0 || s.IHLIFT > 8)) k.error(msg::ERR136, s.IHLIFT);
    if (s.IHLIFT == 8 && c.MIXED != 3) k.error(msg::ERR_PLANING_LIFT, s.IHLIFT);
    check_appendages(k);
    check_steering(k);
    if (k.complete) check_thrust(k);
    if (c.CALTYP == 0 && c.MIXED == 0) {
        const std::array<int, 6>& sw = c.SWTCH;
        if (sw[0] > 0 || sw[1] > 0 || sw[4] > 0 || sw[5] > 0 || sw[3] == 0) k.error(msg::ERR_ODE_ROLL);
    }
    // The input modules check themselves only with complete checking.
    modules::CHKMODULES(k.complete, k.unit, k.nerr);
}

}  // namespace zeview::config::detail
