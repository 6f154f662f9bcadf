// vss.cpp: the $VSS: module, a virtual second ship: its ship-type code, its PMG file, initial
// position, rotation reference, speed and time shift. Every record of the block is needed.
#include <cmath>
#include <span>

#include "core/fio.hpp"
#include "core/state.hpp"
#include "modules/system.hpp"
#include "modules/system_common.hpp"
#include "modules/system_messages.hpp"

namespace zeview::modules {
namespace {

// The status: the first record that could not be read, else 0.
int read_vss(int scratch) {
    VSS_DATA& d = vss_data();
    // Records are read in order, and the first failure stops the read, so later fields keep their
    // earlier values.
    if (core::read(scratch, d.VSS_KCTYPE) != core::IO_OK) return 1;
    // The PMG file name takes a whole line.
    if (!detail::read_text_line(scratch, d.VSS_PMGFILE)) return 2;
    if (core::read(scratch, std::span<float>(d.VSS_PMG0)) != core::IO_OK) return 3;
    if (core::read(scratch, std::span<float>(d.VSS_RGRAV)) != core::IO_OK) return 4;
    if (core::read(scratch, d.VSS_SPEED) != core::IO_OK) return 5;
    if (core::read(scratch, d.VSS_SHIFT_TIME) != core::IO_OK) return 6;
    return 0;
}

}  // namespace

void INITVSS() { core::reset_in_place(vss_data()); }

void READVSS(int scratch, int msgunit, int ship, int limchk, int& status) {
    (void)msgunit;
    (void)limchk;
    status = READ_OK;
    if (ship > 1) return;
    VSS_DATA& d = vss_data();
    // NVSS counts every block, even one that fails to read.
    d.NVSS += 1;
    status = read_vss(scratch);
    // A failed read leaves VSS_ON as it was and the status naming the failed record.
    if (status != 0) return;
    d.VSS_ON = true;
    // A later block reads over the first one; if it is complete, it is marked GIVEN_TWICE.
    if (d.NVSS > 1) status = GIVEN_TWICE;
}

void ECHOVSS(int status, int echounit, int ship, int instance) {
    const VSS_DATA& d = vss_data();
    if (instance == 0 && d.NVSS == 0) return;
    // Blocks of other ships get only a note that they are ignored.
    if (ship > 1) {
        detail::ignored(echounit, msg::WRNVSS05, ship);
        return;
    }
    // admits(k) holds for a full read (0) or for a failure at record k or later: status 3 writes
    // records 1 to 3.
    auto admits = [&](int k) { return status == 0 || status >= k; };
    detail::block_head(echounit, "$VSS:", "!Virtual Second Ship Module");
    if (!admits(1)) return;
    core::write_line(echounit, "!VSS01 VSS_KCTYPE");
    detail::ints(echounit, d.VSS_KCTYPE);
    if (!admits(2)) return;
    core::write_line(echounit, "!VSS02 VSS_PMGFILE");
    core::write_line(echounit, d.VSS_PMGFILE.empty() ? std::string_view(" ") : std::string_view(d.VSS_PMGFILE));
    if (!admits(3)) return;
    core::write_line(echounit, "!VSS03 VSS_PMG0");
    core::write_line(echounit, "!  Initial PMG");
    detail::reals(echounit, d.VSS_PMG0);
    if (!admits(4)) return;
    core::write_line(echounit, "!VSS04 VSS_RGRAV");
    core::write_line(echounit, "!  Rotation Reference");
    detail::reals(echounit, d.VSS_RGRAV);
    if (!admits(5)) return;
    core::write_line(echounit, "!VSS05 VSS_SPEED");
    core::write_line(echounit, "!  Steady forward speed");
    detail::reals(echounit, d.VSS_SPEED);
    if (!admits(6)) return;
    core::write_line(echounit, "!VSS06 VSS_SHIFT_TIME");
    core::write_line(echounit, "!  Shift in time");
    detail::reals(echounit, d.VSS_SHIFT_TIME);
}

void CHKVSS(int msgunit, int& nerr) {
    const int code = vss_data().VSS_KCTYPE;
    // Ship-type codes 9 to 99 pass; any other code counts one error.
    if (code > 8 && code < 100) return;
    core::write(msgunit, "(1x,a)", msg::ERRVSS08);
    ++nerr;
}

void NDIMVSS(int, float, float grav, float len, float angin, float) {
    VSS_DATA& d = vss_data();
    for (int i = 0; i < 3; ++i) {
        // The first three PMG0 entries are positions, scaled by len, and the last three are
        // angles, scaled by angin.
        d.VSS_PMG0[i] /= len;
        d.VSS_PMG0[i + 3] /= angin;
        d.VSS_RGRAV[i] /= len;
    }
    // Speed is scaled by sqrt(g L): with len 100 and grav 9.81, a speed of 10 becomes 10 / 31.32 ≈
    // 0.319.
    d.VSS_SPEED /= std::sqrt(grav * len);
}

void TRNVSS(const ShipVectors&, const ShipRotations&, const ShipVectors&) {}

}  // namespace zeview::modules
