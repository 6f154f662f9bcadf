// gzstab.cpp: the GZSTAB module, righting-arm curves for motion stability of ship 1.
// Reading a block switches a MOTSTAB perturbation read before it off.
#include <span>
#include <string>
#include <string_view>

#include "core/fio.hpp"
#include "core/state.hpp"
#include "modules/env_messages.hpp"
#include "modules/env_modules.hpp"

namespace zeview::modules {

// Handles the GZSTAB block, which asks for righting-arm curves of ship 1 in roll (heel) and in
// pitch (trim) over a range of time steps, with output files for curves, statistics, GM and
// waterline. READGZSTAB reads fourteen records in order into gzstab_data(), with status naming the
// first record that failed. ECHOGZSTAB writes back the records that status admits. CHKGZSTAB tests
// the step range, each curve kind and the interpolation option. The scaling and transform
// functions only call the shared hooks.
void INITGZSTAB() { core::reset_in_place(gzstab_data()); }

void READGZSTAB(int scratch, int, int ship, int, int& status) {
    if (ship > 1) return;
    GZSTAB_DATA& d = gzstab_data();
    d.count += 1;
    // Cleared before anything is read, so it is off even when the rest of this block fails.
    motstab_data().ISTPTB = 0;
    status = 1;
    // Record 1 holds the first, last and incremental time step; a failure there leaves status 1.
    if (core::read(scratch, d.GZSTABSTEPS[0], d.GZSTABSTEPS[1], d.GZSTABSTEPS[2]) != core::IO_OK) return;
    int ios = core::IO_OK;
    // Both readers do nothing once ios is not OK, so status keeps the number of the first record
    // that failed or was cut off by the end of the block.
    auto number = [&](int r, auto& v) {
        if (ios != core::IO_OK) return;
        status = r;
        ios = core::read(scratch, v);
    };
    // File names are read through read_name_field, with GZSTAB_NAME_LEN as the field length.
    auto name = [&](int r, std::string& v) {
        if (ios != core::IO_OK) return;
        status = r;
        ios = read_name_field(scratch, v, GZSTAB_NAME_LEN);
    };
    name(2, d.GZSTABFILE_CURVES);
    name(3, d.GZSTABFILE_STATS);
    number(4, d.GZSTABBAL);
    number(5, d.GZSTABNHEEL);
    number(6, d.GZSTABMHEEL);
    number(7, d.GZSTABINTW);
    name(8, d.GZLSTABFILE_CURVES);
    name(9, d.GZLSTABFILE_STATS);
    number(10, d.GZLSTABBAL);
    number(11, d.GZLSTABNTRIM);
    number(12, d.GZLSTABMTRIM);
    name(13, d.GZSTABFILE_GM);
    name(14, d.GZSTABFILE_WL);
    // An end of block (negative ios) is not a failure; the records not reached keep their values.
    if (ios > 0) return;
    status = d.count > 1 ? GIVEN_TWICE : READ_OK;
}

void ECHOGZSTAB(int status, int echounit, int ship, int instance) {
    const GZSTAB_DATA& d = gzstab_data();
    if (instance == 0 && d.count == 0) return;
    if (echo_other_ship(echounit, ship, msg::WRN_GZSTAB_SHIP)) return;
    core::write_line(echounit, "");
    core::write_line(echounit, "$GZSTAB:");
    core::write_line(echounit, "!GZ curve calculation for motion stability analysis");
    auto group = [&](int k, std::string_view tag, std::string_view format, const auto& v) {
        // Group 1 is always written. Group k after it is written only when status is 0 or at least
        // k; for example, status 6 writes groups 1 to 6.
        if (k > 1 && status != 0 && status < k) return;
        core::write_line(echounit, tag);
        core::write(echounit, format, v);
    };
    group(1, "!GZSTAB01 - GZSTABSTEPS  First, last, and incremental time step", "(3i7)",
          std::span<const int>(d.GZSTABSTEPS));
    group(2, "!GZSTAB02 - GZSTABFILE_CURVES  Output file for roll righting arm curves", "(a)", d.GZSTABFILE_CURVES);
    group(3, "!GZSTAB03 - GZSTABFILE_STATS  Output file for roll righting arm statistics", "(a)", d.GZSTABFILE_STATS);
    group(4, "!GZSTAB04 - GZSTABBAL  Balancing option for roll righting arm", "(i5)", d.GZSTABBAL);
    group(5, "!GZSTAB05 - GZSTABNHEEL  Number of heel angles", "(i5)", d.GZSTABNHEEL);
    group(6, "!GZSTAB06 - GZSTABMHEEL  Maximum heel angle", "(g14.6)", d.GZSTABMHEEL);
    group(7, "!GZSTAB07 - GZSTABINTW  Incident wave interpolation option", "(i5)", d.GZSTABINTW);
    group(8, "!GZSTAB08 - GZLSTABFILE_CURVES  Output file for pitch righting arm curves", "(a)",
          d.GZLSTABFILE_CURVES);
    group(9, "!GZSTAB09 - GZLSTABFILE_STATS  Output file for pitch righting arm statistics", "(a)",
          d.GZLSTABFILE_STATS);
    group(10, "!GZSTAB10 - GZLSTABBAL  Balancing option for pitch righting arm", "(i5)", d.GZLSTABBAL);
    group(11, "!GZSTAB11 - GZLSTABNTRIM  Number of trim angles", "(i5)", d.GZLSTABNTRIM);
    group(12, "!GZSTAB12 - GZLSTABMTRIM  Maximum trim angle", "(g14.6)", d.GZLSTABMTRIM);
    group(13, "!GZSTAB13 - GZSTABFILE_GM  Output file for volume-based GM, etc.", "(a)", d.GZSTABFILE_GM);
    group(14, "!GZSTAB14 - GZSTABFILE_WL  Output file for unsteady waterline geometry", "(a)", d.GZSTABFILE_WL);
}

void CHKGZSTAB(int msgunit, int& nerr) {
    const GZSTAB_DATA& d = gzstab_data();
    auto fail = [&](std::string_view format, const auto& text, const auto&... v) {
        core::write(msgunit, format, text, v...);
        ++nerr;
    };
    auto line = [&](std::string_view text) { core::write(msgunit, "(1x,a,i6,a,i6,a)", text); };
    const auto& s = d.GZSTABSTEPS;
    // A negative start is an error on its own, and a start of 0 skips the range test. A positive
    // start needs a positive increment and a start no later than the last step, so 10, 5, 1 fails
    // because 10 > 5.
    if (s[0] < 0) {
        fail("(1x,a,3i6)", msg::ERRGZSTAB01, s[0], s[1], s[2]);
        line(msg::ERRGZSTAB01_START);
    } else if (s[0] > 0 && (s[2] <= 0 || s[0] > s[1])) {
        fail("(1x,a,3i6)", msg::ERRGZSTAB01, s[0], s[1], s[2]);
        line(msg::ERRGZSTAB01_RANGE);
    }
    // The settings of a curve kind with angles: their count, largest angle and balancing.
    auto curve = [&](int n, float most, int bal, const auto& count_msg, const auto& most_msg,
                     const auto& bal_msg) {
        // A count of 0 switches that curve kind off, so its angle and balancing are not checked. A
        // negative count fails the 1..90 test.
        if (n == 0) return;
        if (n < 1 || n > 90) {
            fail("(1x,a,3i6)", count_msg, n);
            line(msg::GZSTAB_1_TO_90);
        }
        // The largest angle must be strictly positive, so 0 fails.
        if (most <= 0.0f) {
            fail("(1x,a,g14.6)", most_msg, most);
            line(msg::GZSTAB_POSITIVE);
        }
        if (bal < 0 || bal > 4) fail("(1x,a,i6,a,i6,a)", bal_msg, bal);
    };
    curve(d.GZSTABNHEEL, d.GZSTABMHEEL, d.GZSTABBAL, msg::ERRGZSTAB04, msg::ERRGZSTAB05, msg::ERRGZSTAB03_ROLL);
    curve(d.GZLSTABNTRIM, d.GZLSTABMTRIM, d.GZLSTABBAL, msg::ERRGZSTAB0Q_NTRIM, msg::ERRGZSTAB0Q_MTRIM,
          msg::ERRGZSTAB03_PITCH);
    // At least one kind must be on: the heel count or the trim count must be non-zero.
    if (d.GZSTABNHEEL == 0 && d.GZLSTABNTRIM == 0) fail("(1x,a,i6,a,i6,a)", msg::ERRGZSTABQQ);
    if (d.GZSTABINTW < 0 || d.GZSTABINTW > 3) fail("(1x,a,i6,a,i6,a)", msg::ERRGZSTAB0Q_INTW, d.GZSTABINTW);
}

// Only the shared hook runs; no GZSTAB value is scaled here, not even the heel and trim angles.
void NDIMGZSTAB(int first, float rho, float grav, float len, float angscale, float angfac) {
    NDIMMODULE_HOOK(first, rho, grav, len, angscale, angfac, "GZSTAB");
}

void TRNGZSTAB(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2) {
    TRNMODULE_HOOK(s1, r, s2, "GZSTAB");
}

}  // namespace zeview::modules
