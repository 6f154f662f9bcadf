// movemass.cpp: the $MOVEMASS: module, up to two moving-mass roll control systems: the
// mass, its travel and speed limits, start state, dynamics, position, control switch with
// PID gains and output switches.
#include <algorithm>
#include <cmath>
#include <span>

#include "core/fio.hpp"
#include "core/state.hpp"
#include "modules/system.hpp"
#include "modules/system_common.hpp"
#include "modules/system_messages.hpp"

namespace zeview::modules {
namespace {

// The instance limit MXMMASS together with its two messages. Both limit_after_read and
// echo_instances use it.
const detail::Instances SYSTEMS{MXMMASS, msg::ERRMMAS01, msg::ERRMMAS01_2};

// Switches 2 and 4 carry three PID gains on the same record as the switch. CHKMOVEMASS accepts
// only 1 and 2.
bool has_pid(int sw) { return sw == 2 || sw == 4; }

// Returns 0 when done, or the record number that failed: 1, 2 or 3. The switch is read alone
// first. When it calls for gains, the record is backspaced and read again in full, so the switch
// and gains come from one line.
int read_system(int scratch, MovingMass& m) {
    if (core::read(scratch, m.MROLLWT, m.ARDMAX, m.ARD2MAX, m.ARD1, m.ARD2, m.ARMEU, m.AROMEGA, m.ARZM, m.ARXM) !=
        core::IO_OK)
        return 1;
    int ios = core::read(scratch, m.IMSWTCH);
    if (ios == core::IO_OK && has_pid(m.IMSWTCH)) {
        core::backspace(scratch);
        ios = core::read(scratch, m.IMSWTCH, m.ARMASSP, m.ARMASSI, m.ARMASSD);
    }
    // If the data ends after the switch record, that counts as success. MMASSOUT then keeps its
    // earlier values.
    if (detail::read_ended(ios)) return 0;
    if (detail::read_failed(ios)) return 2;
    ios = core::read(scratch, std::span<int>(m.MMASSOUT));
    return detail::read_failed(ios) ? 3 : 0;
}

// k is the 1-based system number. Once more blocks than MXMMASS have been given, the heading shows
// the block count instead of k. A partial status stops the echo after the failing record: status 2
// prints MMAS01 and MMAS02 but not MMAS03.
void write_system(int status, int unit, int k) {
    const MOVEMASS_DATA& d = movemass_data();
    const MovingMass& m = d.sys[static_cast<std::size_t>(k - 1)];
    detail::block_head(unit, "$MOVEMASS:", "!Moving Mass Roll Control input module: entry", d.count > MXMMASS ? d.count : k);
    core::write_line(unit, "!MMAS01 MROLLWT-%ship mass to move");
    detail::reals(unit, m.MROLLWT);
    core::write_line(unit, "!MMAS01 (cont) ARDMAX ARD2MAX - max distance from CL, velocity");
    core::write(unit, "(4g14.6)", m.ARDMAX, m.ARD2MAX);
    core::write_line(unit, "!MMAS01 (cont) ARD1 ARD2 - Initial position wrt CL, velocity");
    core::write(unit, "(4g14.6)", m.ARD1, m.ARD2);
    core::write_line(unit, "!MMAS01 (cont) ARMEU AROMEGA - system damping, natural frequency");
    core::write(unit, "(4g14.6)", m.ARMEU, m.AROMEGA);
    core::write_line(unit, "!MMAS01 (cont) ARZM ARXM - vertical, longitudinal  position of mass WRT CG");
    core::write(unit, "(4g14.6)", m.ARZM, m.ARXM);
    if (status != 0 && status < 2) return;
    core::write_line(unit, "!MMAS02  IMSWTCH- Switch for Moving Mass Control");
    core::write(unit, "(i5)", m.IMSWTCH);
    if (has_pid(m.IMSWTCH)) {
        core::write_line(unit, "!MMAS02 (cont) ARMASSP, ARMASSI, ARMASSD - gains for PID controller");
        core::write(unit, "(4g14.6)", m.ARMASSP, m.ARMASSI, m.ARMASSD);
    }
    if (status != 0 && status < 3) return;
    core::write_line(unit, "!MMAS03  MMASSOUT(2) - Switches for Moving Mass Output File Generation");
    core::write(unit, "(2i5)", std::span<const int>(m.MMASSOUT));
}

}  // namespace

void INITMOVEMASS() { core::reset_in_place(movemass_data()); }

// Only ship 1 is read. The instance returned names the slot sys[instance-1] that receives this
// block. present is set even if the read fails.
void READMOVEMASS(int scratch, int msgunit, int ship, int limchk, int& status, int& instance) {
    status = READ_OK;
    if (ship > 1) return;
    MOVEMASS_DATA& d = movemass_data();
    instance = detail::count_block(d.count, MXMMASS);
    d.present = true;
    status = read_system(scratch, d.sys[static_cast<std::size_t>(instance - 1)]);
    detail::limit_after_read(SYSTEMS, msgunit, limchk, d.count, status);
}

void ECHOMOVEMASS(int status, int echounit, int ship, int instance) {
    detail::echo_instances(SYSTEMS, movemass_data().count, ship, instance, echounit, msg::WRN_MOVEMASS_SHIP,
                           [&](int k) { write_system(status, echounit, k); });
}

void CHKMOVEMASS(int msgunit, int& nerr) {
    const MOVEMASS_DATA& d = movemass_data();
    if (!d.present) return;
    // Too many blocks counts as one error, however far the count goes over the limit.
    if (d.count > MXMMASS) {  // the check writes the limit as I6
        core::write(msgunit, "(1x,a)", msg::ERRMMAS01);
        core::write(msgunit, "(1x,a,i6,a)", msg::ERRMMAS01_2, MXMMASS, " are allowed");
        ++nerr;
    }
    // Only the stored systems are checked: a switch of 1 or 2, and a mass percentage strictly
    // between 0 and 100. Writing the test as !(x > 0) also rejects NaN, because comparisons with
    // NaN are false.
    for (int k = 0; k < std::min(d.count, MXMMASS); ++k) {
        const MovingMass& m = d.sys[static_cast<std::size_t>(k)];
        if (m.IMSWTCH != 1 && m.IMSWTCH != 2) {
            detail::check_line(msgunit, msg::ERRMMAS02, m.IMSWTCH);
            ++nerr;
        }
        if (!(m.MROLLWT > 0.0f) || m.MROLLWT >= 100.0f) {
            core::write(msgunit, "(1x,a,e14.6/1x,a)", msg::ERRMMAS03, m.MROLLWT, msg::ERRMMAS03_2);
            ++nerr;
        }
    }
}

void NDIMMOVEMASS(int, float, float grav, float len, float angin, float) {
    MOVEMASS_DATA& d = movemass_data();
    if (!d.present || d.count <= 0) return;
    // T = sqrt(L/g) is the time scale and V = sqrt(gL) the speed scale. For example, L = 100 and g
    // = 9.81 give T ≈ 3.193 and V ≈ 31.32, so an AROMEGA of 0.5 becomes about 1.596. The
    // arithmetic is done in double and cast back to float. MROLLWT is a percentage and is left
    // unscaled.
    const double L = len, g = grav, T = std::sqrt(L / g), V = std::sqrt(g * L), A = angin;
    auto scale = [](float& x, double f) { x = static_cast<float>(x * f); };
    for (int k = 0; k < std::min(d.count, MXMMASS); ++k) {
        MovingMass& m = d.sys[static_cast<std::size_t>(k)];
        scale(m.ARDMAX, 1.0 / L);
        scale(m.ARD2MAX, 1.0 / V);
        scale(m.ARD1, 1.0 / L);
        scale(m.ARD2, 1.0 / V);
        scale(m.ARMEU, T);
        scale(m.AROMEGA, T);
        scale(m.ARZM, 1.0 / L);
        scale(m.ARXM, 1.0 / L);
        scale(m.ARMASSP, A / L);
        scale(m.ARMASSI, A * T / L);
        scale(m.ARMASSD, A / (T * L));
    }
}

// The moving-mass data is not rotated or shifted.
void TRNMOVEMASS(const ShipVectors&, const ShipRotations&, const ShipVectors&) {}

}  // namespace zeview::modules
