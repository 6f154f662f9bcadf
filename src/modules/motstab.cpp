// motstab.cpp: the MOTSTAB module, the perturbation of a motion-stability analysis.
#include <cmath>
#include <span>
#include <string_view>

#include "core/fio.hpp"
#include "core/state.hpp"
#include "modules/env_messages.hpp"
#include "modules/env_modules.hpp"

namespace zeview::modules {

// Returns the MOTSTAB record to its start values.
void INITMOTSTAB() { core::reset_in_place(motstab_data()); }

// Only ship 1 is read; for a later ship, status is left untouched. ISTPTB is cleared before it is
// read, so a failed first read leaves 0. In that case NDIMMOTSTAB skips scaling.
void READMOTSTAB(int scratch, int, int ship, int, int& status) {
    if (ship > 1) return;
    MOTSTAB_DATA& d = motstab_data();
    d.count += 1;
    d.ISTPTB = 0;
    status = 1;
    if (core::read(scratch, d.ISTPTB) != core::IO_OK) return;
    int ios = core::IO_OK;
    int r = 2;
    // Status is set to 2..5 before each of the four vectors is read. A failure therefore leaves
    // status at the vector that failed, for example 3 when the rotational displacement cannot be
    // read.
    for (Vec3* v : {&d.PTBTM, &d.PTBRM, &d.PTBTV, &d.PTBRV}) {
        status = r++;
        ios = core::read_list(scratch, core::Refs(std::span<float>(*v)));
        if (ios != core::IO_OK) break;
    }
    // Only a positive ios counts as a failure. A negative one falls through and the block ends as
    // read, keeping whatever vectors were filled.
    if (ios > 0) return;
    // A second block overwrites the first, so the last one wins, and it is reported as
    // GIVEN_TWICE.
    status = d.count > 1 ? GIVEN_TWICE : READ_OK;
}

void ECHOMOTSTAB(int status, int echounit, int ship, int instance) {
    const MOTSTAB_DATA& d = motstab_data();
    if (instance == 0 && d.count == 0) return;
    if (echo_other_ship(echounit, ship, msg::WRN_MOTSTAB_SHIP)) return;
    core::write_line(echounit, "");
    core::write_line(echounit, "$MOTSTAB:");
    core::write_line(echounit, "!Specified perturbation for motion stability analysis");
    // A negative status echoes only the block heading.
    if (status < 0) return;
    core::write_line(echounit, "!MOTSTAB01 - ISTPTB  Time step for  perturbation");
    core::write(echounit, "(i5)", d.ISTPTB);
    constexpr std::string_view tags[] = {
        "!MOTSTAB02 - PTBTM   Perturbation in translational displacment",
        "!MOTSTAB03 - PTBRM   Perturbation in rotational    displacment",
        "!MOTSTAB04 - PTBTV   Perturbation in translational velocity",
        "!MOTSTAB05 - PTBRV   Perturbation in rotational    velocity"};
    const Vec3* values[] = {&d.PTBTM, &d.PTBRM, &d.PTBTV, &d.PTBRV};
    for (int k = 2; k <= 5; ++k) {
        // A partial status k prints the records up to and including k. For example, status 3
        // prints ISTPTB, PTBTM and PTBRM. Status 0 and GIVEN_TWICE print all four vectors.
        if (status != 0 && status < k) break;
        core::write_line(echounit, tags[k - 2]);
        core::write(echounit, "(4g14.6)", std::span<const float>(*values[k - 2]));
    }
}

void CHKMOTSTAB(int msgunit, int& nerr) {
    const MOTSTAB_DATA& d = motstab_data();
    // A negative time step is the only value rejected, and it counts as one error.
    if (d.ISTPTB >= 0) return;
    core::write(msgunit, "(1x,a,i6,a,i6,a)", msg::ERRMOTSTAB01, d.ISTPTB);
    core::write(msgunit, "(1x,a,i6,a,i6,a)", msg::ERRMOTSTAB01_2);
    ++nerr;
}

// Displacements by L, angles by A (input angle units per radian), velocities by sqrt(gL),
// angular velocities by A sqrt(g/L); only for a perturbation in force.
void NDIMMOTSTAB(int, float, float grav, float len, float angscale, float) {
    MOTSTAB_DATA& d = motstab_data();
    // A time step of 0 or less means no perturbation, so nothing is scaled. For example, with len
    // 100 and grav 9.81, a PTBTV of 1.0 becomes 1/sqrt(981), about 0.0319.
    if (d.ISTPTB <= 0) return;
    for (int i = 0; i < 3; ++i) {
        d.PTBTM[i] /= len;
        d.PTBRM[i] /= angscale;
        d.PTBTV[i] /= std::sqrt(grav * len);
        d.PTBRV[i] /= angscale * std::sqrt(grav / len);
    }
}

// The perturbation vectors are not rotated or shifted.
void TRNMOTSTAB(const ShipVectors&, const ShipRotations&, const ShipVectors&) {}

}  // namespace zeview::modules
