// chkinp_output.cpp: the checks of CHKINP on the nonlinear free surface, the output
// indicators, the scale factors, the mass properties, the symmetry of a symmetric
// calculation, speed, depth and the surge constraint.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "setup/chkinp_internal.hpp"
#include "setup/validate_messages.hpp"

namespace zeview::config::detail {
namespace {

// An output indicator (first step, last step, interval) that no writer can follow: none
// of its values is 0, and one is negative or the last step comes before the first.
bool bad_triple(const std::array<int, 3>& t) {
    if (t[0] == 0 || t[1] == 0 || t[2] == 0) return false;
    return t[0] < 0 || t[1] < 0 || t[2] < 0 || t[1] < t[0];
}

// ERR121 with the lines that explain it: one error.
void pout_error(InputCheck& k, std::string_view explanation) {
    core::write(k.unit, msg::ERR121, std::span<const int>(k.c.POUT));
    k.error(explanation);
}

// POUT(1) of -1, -2 or -3 ties the pressure output to a signal; the first failing test
// ends the check.
void check_pout(InputCheck& k) {
    const std::array<int, 3>& pout = k.c.POUT;
    const std::span<const int> shown(pout);
    switch (pout[0]) {
        case -1:
            if (pout[1] < 1 || pout[1] > 3) {
                pout_error(k, msg::ERR121_MOTION_KIND);
            } else if (pout[2] < 1 || pout[2] > 6) {
                pout_error(k, msg::ERR121_MOTION_MODE);
            } else if (k.c.SWTCH[pout[2] - 1] == 0) {
                k.note(msg::WRN327_MODE, pout[2]);
            }
            break;
        case -2: {
            if (pout[1] < 1 || pout[1] > 6) {
                pout_error(k, msg::ERR121_LOAD_KIND);
                break;
            }
            static constexpr std::string_view unused[] = {msg::WRN327_VSF, msg::WRN327_VBM,
                                                          msg::WRN327_HSF, msg::WRN327_HBM,
                                                          msg::WRN327_AXIAL, msg::WRN327_TORSION};
            const int indicator = pout[1] <= 2 ? k.c.IVM : pout[1] <= 4 ? k.c.IHM : k.c.ITM;
            if (indicator == 0) {
                k.note(unused[pout[1] - 1]);
            } else if (pout[2] < 0 || pout[2] > k.c.NBCA) {
                pout_error(k, msg::ERR121_LOAD_POINT);
            }
            break;
        }
        case -3:
            if (pout[1] < 1 || pout[1] > 3) {
                pout_error(k, msg::ERR121_POINT_KIND);
            } else if (pout[2] < 0 || pout[2] > 6) {
                pout_error(k, msg::ERR121_POINT_DIRECTION);
            }
            break;
        default:
            if (bad_triple(pout)) k.error(msg::ERR121, shown);
            break;
    }
}

// A seaway heading (degrees) more than about 11.5 degrees off head or following seas.
bool oblique(float heading) { return std::fabs(std::cos(heading * 0.01745329f)) < 0.98f; }

bool oblique_seaway(const InputCheck& k) {
    const seaway::SeawayDefinition& sea = k.sea;
    const std::vector<float>& headw = k.waves.HEADW;
    switch (sea.ISEA) {
        case 1: {
            const int n = std::min<int>(sea.NWAVES, static_cast<int>(headw.size()));
            for (int i = 0; i < n; ++i)
                if (oblique(headw[i])) return true;
            return false;
        }
        case 2:
        case 6:
        case 7:
        case 8:
            return oblique(sea.SEAHD) || sea.NHEAD > 1;
        case 3:
            return !headw.empty() && oblique(headw[0]);
        default:
            return false;
    }
}

void check_symmetric(InputCheck& k) {
    const CONTROL_DATA& c = k.c;
    const int syminp = k.syminp(1);
    if (syminp == 0) {
        k.error(msg::ERR128);
    } else {
        const int nfiles = std::min<int>(k.NFGEOM, static_cast<int>(k.SYMINPF.size()));
        for (int i = 2; i <= nfiles; ++i)
            if (k.syminp(i) == 0) k.error(msg::ERR128_FILE);
        const bool moved = std::fabs(c.GSHIFT[1]) > 1.0e-6f || std::fabs(c.GROT[0]) > 1.0e-6f ||
                           std::fabs(c.GROT[2]) > 1.0e-6f;
        if (k.complete && syminp == 1 && moved) k.note(msg::WRN372);
    }
    if (!k.complete) return;
    const auto lateral = [](const std::array<float, 6>& v) {
        return std::fabs(v[1]) > 1.0e-6f || std::fabs(v[3]) > 1.0e-6f || std::fabs(v[5]) > 1.0e-6f;
    };
    if (c.SWTCH[1] > 0 || c.SWTCH[3] > 0 || c.SWTCH[5] > 0) k.error(msg::ERR137_MODES);
    if (lateral(c.PMGIN)) k.error(msg::ERR137_POSITION);
    if (lateral(c.VMGSHP)) k.error(msg::ERR137_VELOCITY);
    if (oblique_seaway(k)) k.error(msg::ERR169);
}

}  // namespace

void check_output(InputCheck& k) {
    const CONTROL_DATA& c = k.c;
    if (k.complete && c.MIXED == 1 && (k.NLFS < -1 || k.NLFS > 4)) k.error(msg::ERR148, k.NLFS);
    // Output indicators
    if (k.complete) {
        check_pout(k);
        if (c.GOUT[0] != 0) {
            if (c.MIXED == 0) k.note(msg::WRN324_MIXED0);
            if (c.MIXED == 3) k.note(msg::WRN324_MIXED3);
        }
        if (bad_triple(c.GOUT)) k.error(msg::ERR122, std::span<const int>(c.GOUT));
        if (bad_triple(c.SOUT)) k.error(msg::ERR123, std::span<const int>(c.SOUT));
        if (bad_triple(c.BOUT)) k.error(msg::ERR124, std::span<const int>(c.BOUT));
    }
    // Scale factors: refused when not above zero, so that a value that is not a number passes.
    const std::pair<core::ErrorText, float> factors[] = {
        {msg::ERR152_GRAVIN, c.GRAVIN},   {msg::ERR152_RHOIN, c.RHOIN},
        {msg::ERR152_LENIN, c.LENIN},     {msg::ERR152_ANGIN, c.ANGIN},
        {msg::ERR153_GRAVOUT, c.GRAVOUT}, {msg::ERR153_RHOOUT, c.RHOOUT},
        {msg::ERR153_LENOUT, c.LENOUT},   {msg::ERR153_ANGOUT, c.ANGOUT}};
    for (const auto& [line, value] : factors)
        if (value <= 0.0f) k.error(msg::SCALE_FACTOR, line, value);
    // Mass: a negative mass passes: only a missing one is refused.
    if (k.complete) {
        if (k.ship.SMA == 0.0f) k.error(msg::ERR125_SMA, k.ship.SMA);
        for (int i = 1; i <= 3; ++i) {
            const float smi = k.ship.SMI[i - 1][i - 1];
            if (smi <= 0.0f) k.error(msg::ERR125_SMI, i, i, smi);
        }
    }
    // Symmetry
    if (c.SYMGEO != 0 && c.SYMGEO != 1) k.error(msg::ERR126, c.SYMGEO);
    if (k.syminp(1) != 0 && k.syminp(1) != 1) k.error(msg::ERR127, k.syminp(1));
    if (c.SYMGEO == 1) check_symmetric(k);
    // Speed, depth and the surge constraint
    if ((c.MIXED == 1 || c.MIXED == -1 || is_irf(c.MIXED)) && c.USHIP < -1.0e-6f) k.error(msg::ERR164);
    if (c.WDEPTH < -1.0e-6f) k.error(msg::ERR190);
    if (k.complete && c.SWTCH[0] == 0 && std::fabs(c.USHIP - c.VMGSHP[0]) > 0.001f * k.vscale) {
        if (std::fabs(c.PMGIN[5]) > 1.0e-6f)
            k.note(msg::WRN170);
        else
            k.error(msg::ERR170);
    }
}

}  // namespace zeview::config::detail
