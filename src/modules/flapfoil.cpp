// flapfoil.cpp: the $FLAPFOIL: module, one flapping foil a block: its geometry, its control
// option with the PID gains and limits or the prescribed motion, and an output flag.
#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>
#include <vector>

#include "core/fio.hpp"
#include "modules/options.hpp"
#include "modules/system.hpp"
#include "modules/system_common.hpp"
#include "modules/system_messages.hpp"

namespace zeview::modules {
namespace {

using config::MXFIN;

// Foils take memory only when a block reads them.
int flaps_stored() { return detail::held_slots(flapfoil_data().NFLAP, flapfoil_data().foil.size(), MXFIN); }

core::Refs gains(FlapFoil& f, int modes) {
    core::Refs r;
    for (int j = 0; j < modes; ++j) r.add(core::Refs(f.FPGAIN[j], f.FIGAIN[j], f.FDGAIN[j]));
    return r;
}
// Lists limit, rate, band and increment of each of the first modes in mode order.
core::Refs limits(FlapFoil& f, int modes) {
    core::Refs r;
    for (int j = 0; j < modes; ++j) r.add(core::Refs(f.FLAPLIM[j], f.FLAPDRT[j], f.FLAPPBD[j], f.FLAPINC[j]));
    return r;
}

// Data sets 3 to 5 of the foil's option (empty for an option outside 1..5).
std::vector<core::Refs> option_sets(FlapFoil& f) {
    // Options 1 and 3 read two-mode gains and then limits. Option 2 reads heave and pitch, option
    // 4 roll and pitch, and option 5 one-mode gains, pitch and one-mode limits. These become data
    // sets 3 onward in that order.
    switch (f.FLAPOPT) {
    case 1:
    case 3: return {gains(f, 2), limits(f, 2)};
    case 2: return {core::Refs(std::span<float>(f.HEAVE)), core::Refs(std::span<float>(f.PITCH))};
    case 4: return {core::Refs(std::span<float>(f.ROLL)), core::Refs(std::span<float>(f.PITCH))};
    case 5: return {gains(f, 1), core::Refs(std::span<float>(f.PITCH)), limits(f, 1)};
    default: return {};
    }
}

// Returns 1 when the option cannot be read, 0 when every set was read or the block ended, or else
// the data set number of the first failed read.
int read_foil(int scratch, FlapFoil& f) {
    if (core::read(scratch, f.FLAPOPT) != core::IO_OK) return 1;
    std::vector<core::Refs> sets;
    // Data set 2, the geometry, is read for every option.
    sets.push_back(core::Refs(std::span<float>(f.FLAPCNT), std::span<float>(f.FLAPSPV), std::span<float>(f.FLAPCHV),
                              f.FLAPSPN, f.FLAPCHD, f.FLAPANG));
    for (core::Refs& r : option_sets(f)) sets.push_back(std::move(r));
    sets.push_back(core::Refs(f.FLAPOUT));
    // Entry k of the list is data set k + 2, except the last one. For option 2 the list holds
    // geometry, heave, pitch and flag: a failure at pitch (k = 2) gives 4, and a failure at the
    // flag (k = 3) gives 6.
    for (std::size_t k = 0; k < sets.size(); ++k) {
        const int ios = core::read_list(scratch, sets[k]);
        // An ended block is a success that leaves the unread sets as they were.
        if (detail::read_ended(ios)) return 0;
        // the output flag is data set 6 whatever the option's number of sets
        if (detail::read_failed(ios)) return k + 1 == sets.size() ? 6 : static_cast<int>(k) + 2;
    }
    return 0;
}

constexpr std::string_view PID_2 = "!           gains for PID foil controller (wrt pid,j=1,nmode)";
constexpr std::string_view LIMITS[] = {
    "!FLAP04 FLAPLIM, FLAPDRT, FLAPPBD, FLAPINC  - FLAP inputs : maximum deflection",
    "!   limit (deg), maximum deflection rate (deg/unit time), proportional",
    "!   band (deg), velocity increment (velocity units)"};

void write_foil(int status, int unit, int i) {
    const FLAPFOIL_DATA& d = flapfoil_data();
    const FlapFoil& f = detail::slot_or_fresh(d.foil, i, MXFIN);
    // The entry number shown is the block count when more foils were counted than are held, and i
    // otherwise.
    detail::block_head(unit, "$FLAPFOIL:", "!Flap foil input module: entry", d.NFLAP > MXFIN ? d.NFLAP : i);
    // Status 0 writes every set, and status k writes the sets up to k. Status 6, from a failed
    // output flag, therefore writes everything.
    auto admits = [&](int k) { return status == 0 || status >= k; };
    auto line = [&](std::string_view text) { core::write_line(unit, text); };
    line("!FLAP01 FLAPOPT - flapping foil option");
    detail::ints(unit, f.FLAPOPT);
    if (!admits(2)) return;
    detail::labelled(unit, "!FLAP02 FLAPCNT(3) - Flap center", f.FLAPCNT);
    detail::labelled(unit, "!FLAP02 (cont) FLAPSPV(3) - Flap spanwise vector", f.FLAPSPV);
    detail::labelled(unit, "!FLAP02 (cont) FLAPCHV(3) - Flap chordwise vector", f.FLAPCHV);
    detail::labelled(unit, "!FLAP02 (cont) FLAPSPN    - Flap span length", f.FLAPSPN);
    detail::labelled(unit, "!FLAP02 (cont) FLAPCHD    - Flap chord length", f.FLAPCHD);
    detail::labelled(unit, "!FLAP02 (cont) FLAPANG    - Flap deflection angle", f.FLAPANG);
    const int opt = f.FLAPOPT;
    const auto gain_lines = [&](int modes) {
        for (int j = 0; j < modes; ++j) core::write(unit, "(4g14.6)", f.FPGAIN[j], f.FIGAIN[j], f.FDGAIN[j]);
    };
    const auto limit_lines = [&](int modes) {
        for (std::string_view l : LIMITS) line(l);
        for (int j = 0; j < modes; ++j) core::write(unit, "(4g14.6)", f.FLAPLIM[j], f.FLAPDRT[j], f.FLAPPBD[j], f.FLAPINC[j]);
    };
    const auto pitch = [&] {
        line("!FLAP04 FLAPPITCHAMP FLAPPITCHFRQ FLAPPITCHPHS  -");
        line("!        foil pitch amplitude, frequency, and phase angle");
        detail::reals(unit, f.PITCH);
    };
    // The option's own sets are written only for options 1 to 5, and only when the status admits
    // set 3.
    if (opt >= 1 && opt <= 5 && admits(3)) {
        if (opt == 1 || opt == 3) {
            line("!FLAP03 FPGAIN, FIGAIN, FDGAIN - Proportional, Integral, and Differential");
            line(PID_2);
            gain_lines(2);
        } else if (opt == 2) {
            line("!FLAP03 FLAPHEAVEAMP FLAPHEAVEFRQ FLAPHEAVEPHS  -");
            line("!        foil heave amplitude, frequency, and phase angle");
            detail::reals(unit, f.HEAVE);
        } else if (opt == 4) {
            line("!FLAP03 FLAPROLLAMP FLAPROLLFRQ FLAPROLLPHS  -");
            line("!        foil roll amplitude, frequency, and phase angle");
            detail::reals(unit, f.ROLL);
        } else {
            line("!FLAP03 (cont) FPGAIN, FIGAIN, FDGAIN - Proportional, Integral, and Differential");
            line(PID_2);
            gain_lines(1);
        }
        // Data set 4 holds the limits for options 1 and 3, and the pitch motion for options 2, 4
        // and 5.
        if (admits(4)) {
            if (opt == 1 || opt == 3) {
                limit_lines(2);
            } else if (opt == 5) {
                line("!FLAP04 Pitch phases");
                detail::reals(unit, f.PITCH);
            } else {
                pitch();
            }
        }
        // Only option 5 has a data set 5, the limits of its single mode.
        if (opt == 5 && admits(5)) {
            line("!FLAP05 FLAPLIM, FLAPDRT, FLAPPBD, FLAPINC  - FLAP inputs : maximum deflection");
            line(LIMITS[1]);
            line(LIMITS[2]);
            core::write(unit, "(4g14.6)", f.FLAPLIM[0], f.FLAPDRT[0], f.FLAPPBD[0], f.FLAPINC[0]);
        }
    }
    if (!admits(6)) return;
    line("!FLAP06 FLAPOUT - optional output flag");
    detail::ints(unit, f.FLAPOUT);
}

// Writes two lines: the number of foils counted and the MXFIN limit.
void too_many_foils(int msgunit, int count) {
    core::write(msgunit, "(1x,a,i6,a)", msg::ERR_NFLAP, count, msg::ERR_NFLAP_2);
    core::write(msgunit, "(1x,a,i6,a)", msg::ERR_NFLAP_3, MXFIN, msg::ERR_NFLAP_4);
}

}  // namespace

// Made anew, not copied over: the memory of the tables read goes back.
void INITFLAPFOIL() { flapfoil_data() = FLAPFOIL_DATA{}; }

// Only ship 1 holds foils. For later ships the block returns READ_OK and instance is left
// unchanged.
void READFLAPFOIL(int scratch, int msgunit, int ship, int limchk, int& status, int& instance) {
    status = READ_OK;
    if (ship > 1) return;
    FLAPFOIL_DATA& d = flapfoil_data();
    instance = detail::count_block(d.NFLAP, MXFIN);
    status = read_foil(scratch, detail::grown_slot(d.foil, instance, MXFIN));
    // With limit checking on, the count is cut back to MXFIN. DIMENSION_ERROR replaces only a
    // successful read, so a failed set keeps its own number.
    if (limchk != 0 && d.NFLAP > MXFIN) {
        too_many_foils(msgunit, d.NFLAP);
        d.NFLAP = MXFIN;
        if (status == 0) status = DIMENSION_ERROR;
    }
}

void ECHOFLAPFOIL(int status, int echounit, int ship, int instance) {
    const detail::Instances foils{MXFIN, {}, {}};
    detail::echo_instances(foils, flapfoil_data().NFLAP, ship, instance, echounit, msg::WRN_FLAPFOIL_SHIP,
                           [&](int i) { write_foil(status, echounit, i); });
}

void CHKFLAPFOIL(int msgunit, int& nerr) {
    const FLAPFOIL_DATA& d = flapfoil_data();
    if (d.NFLAP <= 0) return;
    // Without limit checking, READFLAPFOIL leaves the count above MXFIN, and it is reported here
    // as an error.
    if (d.NFLAP > MXFIN) {  // more foils than are held, read without the overflow flag
        too_many_foils(msgunit, d.NFLAP);
        ++nerr;
    }
    const int idyna = options_data().IDYNA;
    if (detail::idyna_refused(idyna)) {
        detail::check_line(msgunit, msg::ERRFLAPFOIL_IDYNA, idyna);
        ++nerr;
    }
    // Only the stored foils are checked; options 0 to 5 are accepted.
    for (int i = 0; i < flaps_stored(); ++i) {
        const int opt = d.foil[static_cast<std::size_t>(i)].FLAPOPT;
        if (opt >= 0 && opt <= 5) continue;
        detail::check_line(msgunit, msg::ERRFLAPFOIL_OPTION, opt);
        ++nerr;
    }
}

void NDIMFLAPFOIL(int mode, float rho, float grav, float len, float angin, float degrad) {
    NDIMMODULE_HOOK(mode, rho, grav, len, angin, degrad, "FLAPFOIL");
    // T = sqrt(len / grav) is the time scale and V = sqrt(grav * len) the velocity scale. With len
    // 4 and grav 9.81, T is about 0.639 and V about 6.26.
    const float T = std::sqrt(len / grav), V = std::sqrt(grav * len), D = degrad, L = len;
    for (int i = 0; i < flaps_stored(); ++i) {
        FlapFoil& f = flapfoil_data().foil[static_cast<std::size_t>(i)];
        const int opt = f.FLAPOPT;
        for (float& x : f.FLAPCNT) x /= L;
        f.FLAPSPN /= L;
        f.FLAPCHD /= L;
        f.FLAPANG /= D;
        // The spanwise and chordwise vectors are normalised only in mode 0; in other modes they
        // are left as given.
        if (mode == 0) {
            detail::normalise(f.FLAPSPV);
            detail::normalise(f.FLAPCHV);
        }
        const int pid_modes = (opt == 1 || opt == 3) ? 2 : opt == 5 ? 1 : 0;
        for (int j = 0; j < pid_modes; ++j) {
            f.FIGAIN[j] *= T;
            f.FDGAIN[j] /= T;
        }
        // Divides the amplitude by its scale, multiplies the frequency by T and divides the phase
        // by degrad.
        auto motion = [&](Vec3& m, float amplitude) {
            m[0] /= amplitude;
            m[1] *= T;
            m[2] /= D;
        };
        if (opt == 2) motion(f.HEAVE, L);
        if (opt == 4) motion(f.ROLL, D);
        if (opt == 2 || opt == 4 || opt == 5) motion(f.PITCH, D);
        // Option 1 steers by a length in mode 1; every other limit is an angle.
        const float mode1 = opt == 1 ? L : D;
        // For option 1 the first-mode limit and band are divided by the length, and its rate is
        // multiplied by T only; every other option divides all three by degrad as well.
        f.FLAPLIM[0] /= mode1;
        f.FLAPPBD[0] /= mode1;
        f.FLAPDRT[0] = f.FLAPDRT[0] * T / (opt == 1 ? 1.0f : D);
        // The second-mode limits are scaled for every foil, including options that read no second
        // mode.
        f.FLAPLIM[1] /= D;
        f.FLAPPBD[1] /= D;
        f.FLAPDRT[1] = f.FLAPDRT[1] * T / D;
        // The velocity increments of both modes are divided by the velocity scale.
        for (float& x : f.FLAPINC) x /= V;
    }
}

void TRNFLAPFOIL(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t) {
    TRNMODULE_HOOK(o, r, t, "FLAPFOIL");
    // Only the flap centre is moved as a point; the spanwise and chordwise vectors are not turned.
    for (int i = 0; i < flaps_stored(); ++i) detail::move_point(o, r, t, 1, flapfoil_data().foil[static_cast<std::size_t>(i)].FLAPCNT);
}

// Subtracts d from the centre of each stored foil.
void SHFTFLAPFOIL(const std::array<float, 3>& d) {
    for (int i = 0; i < flaps_stored(); ++i)
        for (int k = 0; k < 3; ++k) flapfoil_data().foil[static_cast<std::size_t>(i)].FLAPCNT[k] -= d[k];
}

}  // namespace zeview::modules
