// derinp.cpp: DERINP, the switches derived from the control options, and CONINP, the
// reconciliation of the options that depend on each other.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "setup/validate.hpp"
#include "setup/validate_messages.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"

namespace zeview::config {

void DERINP(int CALTYP, float USHIP, int IVM, int IHM, int ITM, int IVMY, int IHMY, int ITMY,
            int MOTYPE, int& LINLEV1, int& LINLEV2, int& IZEROU, int& IXLOADS, int& IYLOADS,
            int MIXED, int IMSMIX, int& IMATCH) {
    // USHIP is still dimensional here.
    const int zero_speed = std::fabs(USHIP) < 1.0e-6f ? 1 : 0;
    if (MIXED == 3) {
        LINLEV1 = LINLEV2 = 2;
        IZEROU = 0;
    } else {
        switch (CALTYP) {
            case 0: LINLEV1 = 0; LINLEV2 = 1; IZEROU = zero_speed; break;
            case 1: LINLEV1 = 0; LINLEV2 = 0; IZEROU = zero_speed; break;
            case 2: LINLEV1 = 0; LINLEV2 = 2; IZEROU = zero_speed; break;
            case 3: LINLEV1 = 1; LINLEV2 = 2; IZEROU = 0; break;
            case 4: LINLEV1 = 2; LINLEV2 = 2; IZEROU = 0; break;
            default: IZEROU = LINLEV1 == 0 ? zero_speed : 0; break;
        }
    }

    if (MOTYPE == 1) {
        IXLOADS = IYLOADS = 0;
    } else {
        const auto any = [&](int v) { return IVM == v || IHM == v || ITM == v; };
        IXLOADS = any(3) ? 3 : any(2) ? 2 : any(1) ? 1 : 0;
        IYLOADS = (IVMY == 1 || IHMY == 1 || ITMY == 1) ? 1 : 0;
    }

    APLT_DATA& a = aplt_data();
    const int ithrust = a.ITHRUST[0];
    if (ithrust != 2 && ithrust != 4 && ithrust != 8) a.SPEED0 = USHIP;
    a.ITHRMOD = (ithrust >= -6 && ithrust <= -1) ? -ithrust : 0;

    IMATCH = (MIXED == 1 && LINLEV1 != 0 && LINLEV1 != 1 && IMSMIX < 10) ? 1 : 0;
}

namespace {

[[noreturn]] void coninp_logic_error(int number) {
    core::STOPRUN(1, core::fmt(msg::CONINP_LOGIC_NUMBER, number));
}

// POUT(1) = -1: the motion mode POUT(3) and kind POUT(2) become the trigger signal.
void motion_trigger(CONTROL_DATA& c) {
    std::array<int, 3>& pout = c.POUT;
    if (pout[2] < 1 || pout[2] > 6) coninp_logic_error(1);  // no such mode
    if (c.SWTCH[pout[2] - 1] == 0) {
        pout[0] = 0;  // the mode is not simulated
        return;
    }
    switch (pout[1]) {
        case 1: pout[1] = pout[2] + 1; break;   // motions are signals 2 to 7
        case 2: pout[1] = pout[2] + 7; break;   // velocities 8 to 13
        case 3: pout[1] = pout[2] + 13; break;  // accelerations 14 to 19
        default: coninp_logic_error(1);
    }
}

// POUT(1) = -2: load kind POUT(2) at cut POUT(3) becomes the trigger signal. The
// sectional-load signals follow signal 49: first every X-cut option in use (vertical,
// horizontal, torsional, each when positive) with 2 NBCA signals, the odd kind of its
// pair first, then the Y-cut options with 2 NBCY signals each in the same way.
void load_trigger(CONTROL_DATA& c, int IVMY, int IHMY, int ITMY, int NBCY) {
    std::array<int, 3>& pout = c.POUT;
    const int kind = pout[1];
    if (kind < 1 || kind > 6) coninp_logic_error(2);
    const int pair = (kind - 1) / 2;  // 0 vertical, 1 horizontal, 2 torsional
    const int second = (kind - 1) % 2;
    const int xopt[3] = {c.IVM, c.IHM, c.ITM};
    const int yopt[3] = {IVMY, IHMY, ITMY};
    const auto base = [&](const int* opt, int start, int ncut) {
        int b = start;
        for (int p = 0; p < pair; ++p) b += opt[p] > 0 ? 2 * ncut : 0;
        return b + second * ncut;
    };
    int b = 0, ncut = 0;
    if (xopt[pair] > 0) {
        b = base(xopt, 49, c.NBCA);
        ncut = c.NBCA;
    } else if (xopt[pair] == 0 && yopt[pair] == 0) {
        pout[0] = 0;  // no pressure output
        return;
    } else if (yopt[pair] > 0) {
        const int first_y = 49 + 2 * c.NBCA * ((c.IVM > 0) + (c.IHM > 0) + (c.ITM > 0));
        b = base(yopt, first_y, NBCY);
        ncut = NBCY;
    } else {
        coninp_logic_error(2);
    }
    if (pout[2] > 0) {
        pout[1] = b + pout[2];
    } else {
        pout[1] = b + 1;
        pout[2] = -ncut;  // every cut
    }
}

int reconciled_idyna(const CONTROL_DATA& c, int idyna) {
    if (c.MOTYPE != 2) return 0;
    if (c.MIXED == 0 || c.MIXED == 3) {
        if (idyna < -4 || idyna > 4) idyna = 2;
        return (idyna == -2 || idyna == -1) ? 2 : idyna;
    }
    if (c.CALTYP == 3) {
        if (idyna == -3) return 3;
        if (idyna == -4) return 4;
        return (idyna >= 2 && idyna <= 4) ? idyna : 2;
    }
    if (std::abs(c.MIXED) == 2 || c.CALTYP == 4) return (idyna == 0 || idyna == 1) ? idyna : 0;
    if (idyna == 3) return -3;
    if (idyna == 4) return -4;
    return (idyna == -4 || idyna == -3 || idyna == 0 || idyna == 1) ? idyna : 0;
}

}  // namespace

void CONINP(CONTROL_DATA& c, int& FOUT_OPT, int IXLOADS, int IVMY, int IHMY, int ITMY,
            int IYLOADS, int& NBCY, int& IDYNA, seaway::SeawayDefinition& sea) {
    // Cuts without loads
    if (IXLOADS == 0) c.NBCA = 0;
    if (IYLOADS == 0) NBCY = 0;
    // Impulsive motion; pressure output within the steps
    bool pressure_step = true;
    if (c.MOTYPE == 1) {
        if (std::abs(c.MIXED) == 2) {
            c.POUT[0] = c.SOUT[0] = FOUT_OPT = 0;
            pressure_step = false;
        } else {
            c.SOUT[0] = 0;
            if (FOUT_OPT == 2) FOUT_OPT = 1;
            if (FOUT_OPT == -2) FOUT_OPT = -1;
        }
    }
    if (pressure_step && c.POUT[0] != 0 &&
        (c.NSTEP == 0 ||
         (c.POUT[0] > 0 && (c.POUT[1] == 0 || c.POUT[2] == 0 || c.POUT[0] > c.NSTEP))))
        c.POUT[0] = 0;
    // Geometry, balance-check and elastic-beam output
    if (c.GOUT[0] == 0 || c.GOUT[1] == 0 || c.GOUT[2] == 0)
        c.GOUT[0] = 0;
    else if (c.MIXED == 0 || c.MIXED == 3)
        c.GOUT = {0, 0, 0};
    else if (c.CALTYP == 1 || c.CALTYP == 2 || c.CALTYP == 3 || c.NSTEP == 0)
        c.GOUT = {1, 1, 1};
    if (c.SOUT[1] == 0 || c.SOUT[2] == 0 || c.NSTEP < c.SOUT[0] || c.NSTEP == 0) c.SOUT[0] = 0;
    if (c.BOUT[1] == 0 || c.BOUT[2] == 0 || c.NSTEP < c.BOUT[0] || c.NSTEP == 0 || IXLOADS < 2)
        c.BOUT[0] = 0;
    // Pressure output at the extremes of a motion or a sectional load
    if (c.POUT[0] == -1) motion_trigger(c);
    else if (c.POUT[0] == -2) load_trigger(c, IVMY, IHMY, ITMY, NBCY);
    // Solver, autopilot, hull lift, fins, restart
    IDYNA = reconciled_idyna(c, IDYNA);
    APLT_DATA& a = aplt_data();
    if (c.MOTYPE == 1 || (a.ITHRUST[0] >= 1 && a.ITHRUST[0] <= 5 && c.SWTCH[0] == 0)) a.ITHRUST[0] = 0;
    if (a.ICOURSE > 0 && (c.MOTYPE != 2 || (c.SWTCH[1] == 0 && c.SWTCH[5] == 0))) a.ICOURSE = 0;
    ShipControl& s = c.ship[0];
    if (c.SYMGEO == 1) s.IHLIFT = 0;
    int* finklbd = input_module_links().FINKLBD;
    const int nfin = std::min(s.NFIN, MXFIN);
    for (int i = 0; i < nfin; ++i) {
        if (s.FINSPAN[i] < 0.0f) {  // a negative span switches keelboarding off
            if (finklbd) finklbd[i] = 0;
            s.FINSPAN[i] = std::fabs(s.FINSPAN[i]);
        }
    }
    if (c.NSTEP == 0) c.IRST = 0;
    // Seaway counts. NWAVES holds WSPEC for kind 3; NWAVE is the number of components held.
    switch (sea.ISEA) {
        case 1:
            sea.NWAVE = std::max(sea.NWAVES, 0);
            break;
        case 2:
        case 6:
        case 7:
        case 8:
            sea.NWAVES = 0;
            break;
        case 3:
            sea.NWAVE = 1;
            break;
        case 0:
        case 4:
        case 5:
            sea.NWAVES = sea.NWAVE = sea.NWSC = 0;
            break;
        default:
            core::write(6, msg::CONINP_ISEA);
            break;
    }
    // IMSMIX 10 to 13 keeps its last digit once the formulation is known
    if (c.MIXED != 0 && c.MIXED != 3 && c.IMSMIX >= 10) c.IMSMIX %= 10;
}

}  // namespace zeview::config
