// infs.cpp: the INFS module, up to three free-surface files that replace or complement the
// analytic incident wave, with the KIVO grid and animation files of the first. The seaway
// loads the files; this module reads, checks, scales and echoes the request.
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/fio.hpp"
#include "core/text.hpp"
#include "modules/env_messages.hpp"
#include "modules/env_modules.hpp"

namespace zeview::modules {
namespace {

// Cuts s at core::LASTNB(s), used as a character count, so the echo drops the blanks that pad the
// name field. The result views s, so it must not outlive that string.
std::string_view trimmed(const std::string& s) {
    return std::string_view(s).substr(0, static_cast<std::size_t>(core::LASTNB(s)));
}

// Only spaces, tabs and carriage returns count as blank, and an empty string is blank too, so
// CHKINFS reports a name never given as well as one of blanks.
bool blank(const std::string& s) { return s.find_first_not_of(" \t\r") == std::string::npos; }

}  // namespace

// Resets every INFS field except the four LINFSGRID flags, which CHKINFS sets and which survive
// the reset.
void INITINFS() {
    INFS_DATA& d = infs_data();
    const std::array<bool, 4> grid = d.LINFSGRID;
    d = INFS_DATA{};
    d.LINFSGRID = grid;
}

// Blocks for ships after the first are skipped without being counted. Each record sets status to
// its own number before it is read, so a failed read returns with status naming the record that
// failed, and ECHOINFS echoes up to it.
void READINFS(int scratch, int msgunit, int ship, int, int& status, int& instance) {
    if (ship > 1) return;
    INFS_DATA& d = infs_data();
    d.NINFS += 1;
    // instance is set from the stored count before the limit test, so a refused block still
    // reports one; its status stays 1.
    instance = d.stored();
    status = 1;
    if (d.NINFS > MXINFS) {
        core::write(msgunit, "(a)", msg::ERRINFS01);
        return;
    }
    // NINFS is at most MXINFS here, so the index stays inside entry.
    InputFreeSurface& e = d.entry[static_cast<std::size_t>(d.NINFS - 1)];
    if (read_name_field(scratch, e.FREE_SURFACE_INPUT_FILE, 80) != core::IO_OK) return;
    status = 2;
    if (core::read(scratch, e.INFS_SCALE_X, e.INFS_SCALE_Y, e.INFS_SCALE_Z) != core::IO_OK) return;
    status = 3;
    if (core::read(scratch, e.INFS_SHIFT_X, e.INFS_SHIFT_Y, e.INFS_SHIFT_Z) != core::IO_OK) return;
    status = 4;
    if (core::read(scratch, e.INFS_INVERT) != core::IO_OK) return;
    status = 5;
    if (core::read(scratch, e.INFS_SPEED) != core::IO_OK) return;
    status = 6;
    if (core::read(scratch, e.INFS_SHIFT_TIME) != core::IO_OK) return;
    // Only the first block may carry records 7 to 10, and all four are optional: a failed read
    // there only ends the nesting and still reaches READ_OK. LKIVOGRID turns true once the six
    // grid values read, even if the names after them fail.
    if (d.NINFS == 1) {
        d.INFSSTATE = 1;
        status = 7;
        d.LKIVOGRID = false;
        if (core::read(scratch, d.INFS_KIVO_CX, d.INFS_KIVO_CY, d.INFS_KIVO_SX, d.INFS_KIVO_SY, d.INFS_KIVO_NX,
                       d.INFS_KIVO_NY) == core::IO_OK) {
            d.LKIVOGRID = true;
            status = 8;
            if (read_name_field(scratch, d.INFS_TARGET_GEOM, 80) == core::IO_OK) {
                status = 9;
                if (read_name_field(scratch, d.INFS_INTERCEPTOR_GEOM, 80) == core::IO_OK) {
                    status = 10;
                    read_name_field(scratch, d.INFS_KIVO_ARGS, 256);
                }
            }
        }
    }
    status = READ_OK;
}

void ECHOINFS(int status, int echounit, int ship, int instance) {
    const INFS_DATA& d = infs_data();
    // instance 0 echoes every stored block and a positive one that block alone; with no block read
    // nothing is written.
    if (instance == 0 && d.NINFS == 0) return;
    if (echo_other_ship(echounit, ship, msg::WRNINFS05)) return;
    if (instance < 0 || instance > MXINFS) return;
    const int first = instance == 0 ? 1 : instance;
    const int last = instance == 0 ? d.stored() : instance;
    const int u = echounit;
    // status 0 echoes every record; a status k left by a failed read echoes records 1 to k, the
    // failed one included.
    auto upto = [status](int k) { return status == 0 || status >= k; };
    auto line = [u](std::string_view t) { core::write_line(u, t); };
    for (int k = first; k <= last; ++k) {
        const InputFreeSurface& e = d.entry[static_cast<std::size_t>(k - 1)];
        line("");
        line("$INFS:");
        line("!Input Free Surface input module");
        // A negative status writes the heading alone.
        if (status < 0) continue;
        if (upto(1)) {
            line("!INFS01 FREE_SURFACE_INPUT_FILE");
            line(trimmed(e.FREE_SURFACE_INPUT_FILE));
        }
        if (upto(2)) {
            line("!INFS02 INFS_SCALE_X, INFS_SCALE_Y, INFS_SCALE_Z");
            line("! Scaling of input free surface");
            core::write(u, "(3g14.6)", e.INFS_SCALE_X, e.INFS_SCALE_Y, e.INFS_SCALE_Z);
        }
        if (upto(3)) {
            line("!INFS03 INFS_SHIFT_X, INFS_SHIFT_Y, INFS_SHIFT_Z");
            line("! Shifting of input free surface");
            core::write(u, "(3g14.6)", e.INFS_SHIFT_X, e.INFS_SHIFT_Y, e.INFS_SHIFT_Z);
        }
        if (upto(4)) {
            line("!INFS04 INFS_INVERT");
            line("! 0 - no change");
            line("! 1 - invert elevation and velocity");
            core::write(u, "(i6)", e.INFS_INVERT);
        }
        if (upto(5)) {
            line("!INFS05 INFS_SPEED");
            line("! Speed in X-direction");
            core::write(u, "(g14.6)", e.INFS_SPEED);
        }
        if (upto(6)) {
            line("!INFS06 INFS_SHIFT_TIME");
            line("! Added to INFS time steps");
            core::write(u, "(g14.6)", e.INFS_SHIFT_TIME);
        }
        // Grid and animation records belong to block 1 and are echoed only when its six grid
        // values were read.
        if (k != 1 || !d.LKIVOGRID) continue;
        if (upto(7)) {
            line("!INFS07 INFS_KIVO_CX INF_KIVO_CY");
            line("!INFS07 INFX_KIVO_SX INFS_KIVO_SY");
            line("!INFS07 INFS_KIVO_NX INFS_KIVO_NY");
            line("! Free-surface grid center, size and density");
            core::write(u, "(2g14.6)", d.INFS_KIVO_CX, d.INFS_KIVO_CY);
            core::write(u, "(2g14.6)", d.INFS_KIVO_SX, d.INFS_KIVO_SY);
            core::write(u, "(2i6)", d.INFS_KIVO_NX, d.INFS_KIVO_NY);
        }
        if (upto(8)) {
            line("!INFS08 INFS_TARGET_GEOM");
            line("! ZEMA geometry for animation of Target Ship");
            core::write(u, "(a)", d.INFS_TARGET_GEOM);
        }
        if (upto(9)) {
            line("!INFS09 INFS_INTERCEPTOR_GEOM");
            line("! ZEMA geometry for animation of Interceptor");
            core::write(u, "(a)", d.INFS_INTERCEPTOR_GEOM);
        }
        if (upto(10)) {
            line("!INS10 INFS_KIVO_ARGS");
            line("! Extra KIVO arguments");
            core::write(u, "(a)", d.INFS_KIVO_ARGS);
        }
    }
}

// Each stored block without a file name is one error. The grid request is then classified into the
// four LINFSGRID flags.
void CHKINFS(int msgunit, int& nerr) {
    INFS_DATA& d = infs_data();
    if (d.NINFS <= 0) return;
    constexpr core::ErrorText names[] = {msg::ERRINFS02, msg::ERRINFS03, msg::ERRINFS04};
    for (int k = 0; k < d.stored(); ++k)
        if (blank(d.entry[static_cast<std::size_t>(k)].FREE_SURFACE_INPUT_FILE)) {
            core::write(msgunit, "(a)", names[k]);
            ++nerr;
        }
    // With both sizes positive, counts above 1 set the third and fourth flags; counts both below
    // -1 set the third alone and turn positive, e.g. NX = -40, NY = -20 become 40 and 20; any
    // other pair clears every flag and warns without counting an error. Without positive sizes, a
    // zero count sets the second flag, else a negative one the first, else the first and fourth.
    const bool sizes = d.INFS_KIVO_SX > 0.0f && d.INFS_KIVO_SY > 0.0f;
    const int nx = d.INFS_KIVO_NX, ny = d.INFS_KIVO_NY;
    auto& g = d.LINFSGRID;
    if (sizes) {
        if (nx > 1 && ny > 1) {
            g = {false, false, true, true};
        } else if (nx < -1 && ny < -1) {
            g = {false, false, true, false};
            d.INFS_KIVO_NX = std::abs(nx);
            d.INFS_KIVO_NY = std::abs(ny);
        } else {
            g = {false, false, false, false};
            core::write(msgunit, "(a)", msg::WRNINFS06_1);
            core::write(msgunit, "(a)", msg::WRNINFS06_2);
        }
    } else if (nx == 0 || ny == 0) {
        g = {false, true, false, false};
    } else if (nx < 0 || ny < 0) {
        g = {true, false, false, false};
    } else {
        g = {true, false, false, true};
    }
}

// Shifts and grid sizes by L, speeds by sqrt(gL), times by the time scale sqrt(L/g).
void NDIMINFS(int first, float rho, float grav, float len, float angscale, float angfac) {
    NDIMMODULE_HOOK(first, rho, grav, len, angscale, angfac, "INFS");
    INFS_DATA& d = infs_data();
    // Every entry is scaled, used or not; NX and NY stay as they are. With len = 100 and grav =
    // 9.81 a speed of 10 becomes 10 / sqrt(981), about 0.319, and a time shift of 5 becomes 5 *
    // sqrt(0.0981), about 1.57.
    for (InputFreeSurface& e : d.entry) {
        e.INFS_SHIFT_X /= len;
        e.INFS_SHIFT_Y /= len;
        e.INFS_SHIFT_Z /= len;
        e.INFS_SPEED /= std::sqrt(grav * len);
        e.INFS_SHIFT_TIME *= std::sqrt(grav / len);
    }
    d.INFS_KIVO_CX /= len;
    d.INFS_KIVO_CY /= len;
    d.INFS_KIVO_SX /= len;
    d.INFS_KIVO_SY /= len;
}

// Calls the hook alone; no INFS value is moved to ship axes here.
void TRNINFS(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2) {
    TRNMODULE_HOOK(s1, r, s2, "INFS");
}

}  // namespace zeview::modules
