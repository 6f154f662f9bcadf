// nndata.cpp: the NNDATA module, the description of a training-data output for neural
// networks: its frequency, layout and file, IMU and wave measurement points and a wave-radar
// sweep. Read from an output file's echo and by the script command NNDATA.
#include <algorithm>
#include <span>
#include <string>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "modules/env_messages.hpp"
#include "modules/env_modules.hpp"

namespace zeview::modules {
namespace {

// Clamps an index into 0..NNDATA_MXPT-1, so any index past the table maps to the last slot. Extra
// values then overwrite the last point instead of writing past the array.
std::size_t point_slot(int n) { return static_cast<std::size_t>(std::clamp(n, 0, NNDATA_MXPT - 1)); }
// Clamps a count to 0..NNDATA_MXPT for loops over stored points. A negative count gives no points,
// and a count above the limit gives the full table.
int points_stored(int n) { return std::clamp(n, 0, NNDATA_MXPT); }

// A count and its values in one statement; values past the table land in its last point_slot.
template <class Add>
int read_counted(int scratch, int& count, Add add) {
    // The count is read first to learn how many values follow. The list read then takes the count
    // again as its first item, followed by one slot per value.
    const int ios = peek_list(scratch, core::Refs(count));
    if (ios != core::IO_OK) return ios;
    core::Refs r;
    r.add(count);
    // The loop is capped at MAX_LIST_READ items, and a negative count adds no values.
    for (int i = 0; i < std::clamp(count, 0, MAX_LIST_READ); ++i) add(r, point_slot(i));
    return core::read_list(scratch, r);
}

void only_line(int msgunit) { core::write(msgunit, "(1x,a,i6,a)", msg::NNDATA_ONLY, NNDATA_MXPT, msg::DAMPING_ALLOWED); }

}  // namespace

// NNDATA_AZIM and rudder survive the reset. Every other field takes the value of a freshly built
// NNDATA_DATA.
void INITNNDATA() {
    NNDATA_DATA& d = nndata_data();
    NNDATA_DATA fresh;
    fresh.NNDATA_AZIM = d.NNDATA_AZIM;
    fresh.rudder = d.rudder;
    d = fresh;
}

// Only ship 1 is read. Records 2 to 7 are tried only when the first record succeeds. Each record
// sets status to its own number before reading, and record() skips the rest once a read fails. The
// failing record's number is therefore what remains in status.
void READNNDATA(int scratch, int msgunit, int ship, int limchk, int& status) {
    if (ship > 1) return;
    NNDATA_DATA& d = nndata_data();
    d.count += 1;
    d.active = true;
    status = 1;
    int ios = core::read(scratch, d.NNDATA_FRQ, d.NNDATA_FRMT, d.NNDATA_FSGT);
    const bool first = ios == core::IO_OK;
    auto record = [&](int r, auto&& read) {
        if (ios != core::IO_OK) return;
        status = r;
        ios = read();
    };
    if (first) {
        record(2, [&] {
            std::string line;
            const int io = core::read_line(scratch, line);
            if (io == core::IO_OK) d.NNDATA_FILENAME = text_record(line);  // whole: a cut name is another file
            return io;
        });
        record(3, [&] {
            return read_counted(scratch, d.NNDATA_NIPT,
                                [&](core::Refs& r, std::size_t k) { r.add(std::span<float>(d.NNDATA_IPT[k])); });
        });
        record(4, [&] {
            return read_counted(scratch, d.NNDATA_NPT,
                                [&](core::Refs& r, std::size_t k) { r.add(std::span<float>(d.NNDATA_RPT[k])); });
        });
        record(5, [&] { return core::read_list(scratch, core::Refs(std::span<float>(d.NNDATA_RADAR0))); });
        record(6, [&] {
            return read_counted(scratch, d.NNDATA_NAZIM, [&](core::Refs& r, std::size_t k) { r.add(d.NNDATA_AZIM[k]); });
        });
        record(7, [&] { return core::read(scratch, d.NNDATA_NRAD, std::span<float>(d.NNDATA_RAD)); });
    }
    // With the limit check on, NPT and NAZIM above the table size are cut to NNDATA_MXPT. Each one
    // writes its message plus the limit line. NIPT is not cut here; CHKNNDATA reports it.
    bool limit = false;
    if (limchk != 0) {
        if (d.NNDATA_NPT > NNDATA_MXPT) {
            core::write(msgunit, "(a)", msg::ERRNNDATA01_READ);
            only_line(msgunit);
            d.NNDATA_NPT = NNDATA_MXPT;
            limit = true;
        }
        if (d.NNDATA_NAZIM > NNDATA_MXPT) {
            core::write(msgunit, "(a)", msg::ERRNNDATA02_READ);
            only_line(msgunit);
            d.NNDATA_NAZIM = NNDATA_MXPT;
            limit = true;
        }
    }
    // DIMENSION_ERROR takes precedence. Otherwise the block counts as read only if the first
    // record succeeded and no later read gave a positive ios. A repeated block gives GIVEN_TWICE.
    if (limit)
        status = DIMENSION_ERROR;
    else if (first && ios <= 0)
        status = d.count > 1 ? GIVEN_TWICE : READ_OK;
}

void ECHONNDATA(int status, int echounit, int ship, int instance) {
    const NNDATA_DATA& d = nndata_data();
    if (instance == 0 && d.count == 0) return;
    if (echo_other_ship(echounit, ship, msg::WRN_NNDATA_SHIP)) return;
    const int u = echounit;
    // Record k is echoed when the status is 0 or at least k. For example, status 4 prints records
    // 1 through 4 and omits the radar records 5 to 7. DIMENSION_ERROR and GIVEN_TWICE print all of
    // them.
    auto upto = [status](int k) { return status == 0 || status >= k; };
    auto line = [u](std::string_view t) { core::write_line(u, t); };
    line("");
    line("$NNDATA:");
    line("!Ship-motion and incident wave data output for Neural Network training");
    if (status < 0) return;
    if (upto(1)) {
        line("!NNDATA01 NNDATA_FRQ - output frequency (in time steps)");
        core::write(u, "(i6)", d.NNDATA_FRQ);
        line("!NNDATA01 (cont) NNDATA_FRMT - output format");
        core::write(u, "(i6)", d.NNDATA_FRMT);
        line("!NNDATA01 (cont) NNDATA_FSGT - flag for KIVO GT file of elevations");
        core::write(u, "(i6)", d.NNDATA_FSGT);
    }
    if (upto(2)) {
        line("!NNDATA02 NNDATA_FILENAME - output file name");
        // An empty name is written as a single space, so the name record still has content.
        line(d.NNDATA_FILENAME.empty() ? std::string_view(" ") : std::string_view(d.NNDATA_FILENAME));
    }
    if (upto(3)) {
        line("!NNDATA03 NNDATA_NIPT - number of IMU points");
        core::write(u, "(i6)", d.NNDATA_NIPT);
        if (d.NNDATA_NIPT > 0) {
            line("!NNDATA03 (cont) NNDATA_IPT - coordinates of IMU points");
            // Point lists print at most NNDATA_MXPT rows, even when the stored count is larger.
            for (int i = 0; i < points_stored(d.NNDATA_NIPT); ++i)
                core::write(u, "(3g14.6)", std::span<const float>(d.NNDATA_IPT[static_cast<std::size_t>(i)]));
        }
    }
    if (upto(4)) {
        line("!NNDATA04 NNDATA_NPT - number of ship-fixed measurement points");
        core::write(u, "(i6)", d.NNDATA_NPT);
        if (d.NNDATA_NPT > 0) {
            line("!NNDATA04 (cont) NNDATA_RPT - coordinates of ship-fixed measurement points");
            for (int i = 0; i < points_stored(d.NNDATA_NPT); ++i)
                core::write(u, "(2g14.6)", std::span<const float>(d.NNDATA_RPT[static_cast<std::size_t>(i)]));
        }
    }
    if (upto(5)) {
        line("!NNDATA05 NNDATA_RADAR0 - radar location");
        core::write(u, "(3g14.6)", std::span<const float>(d.NNDATA_RADAR0));
    }
    if (upto(6)) {
        line("!NNDATA06 NNDATA_NAZIM - number of azimuths in radar sweep");
        core::write(u, "(i6)", d.NNDATA_NAZIM);
        if (d.NNDATA_NAZIM > 0) {
            line("!NNDATA06 (cont) NNDATA_AZIM() - azimuths for radar sweep");
            for (int i = 0; i < points_stored(d.NNDATA_NAZIM); ++i) core::write(u, "(g14.6)", d.NNDATA_AZIM[static_cast<std::size_t>(i)]);
        }
    }
    if (upto(7)) {
        line("!NNDATA07 NNDATA_NRAD - number of radial points in radar sweep");
        core::write(u, "(i6)", d.NNDATA_NRAD);
        if (d.NNDATA_NRAD > 0) {
            line("!NNDATA07 (cont) NNDATA_RAD - minimum and maximum radii for radar sweep");
            core::write(u, "(2g14.6)", d.NNDATA_RAD[0], d.NNDATA_RAD[1]);
        }
    }
}

// Each failed check adds its own error, so one block can add several. A NAZIM above the limit is
// also cut to NNDATA_MXPT here.
void CHKNNDATA(int msgunit, int& nerr) {
    NNDATA_DATA& d = nndata_data();
    if (!d.active) return;
    auto fail = [&](const auto& t) {
        core::write(msgunit, "(1x,a,i6,a,i6,a)", t);
        ++nerr;
    };
    auto too_many = [&](const auto& t) {
        fail(t);
        only_line(msgunit);
    };
    if (d.NNDATA_FRQ <= 0) fail(msg::ERRNNDATA01);
    if (d.NNDATA_FRMT < 0 || d.NNDATA_FRMT > 4) fail(msg::ERRNNDATA02);
    if (d.NNDATA_FSGT != 0 && d.NNDATA_FSGT != 1) fail(msg::ERRNNDATA03);
    if (d.NNDATA_NIPT < 0) fail(msg::ERRNNDATA04_INVALID);
    if (d.NNDATA_NIPT > NNDATA_MXPT) too_many(msg::ERRNNDATA04_MANY);
    if (d.NNDATA_NPT < 0) fail(msg::ERRNNDATA05_INVALID);
    if (d.NNDATA_NPT > NNDATA_MXPT) too_many(msg::ERRNNDATA05_MANY);
    if (d.NNDATA_NAZIM < 0) fail(msg::ERRNNDATA06_INVALID);
    if (d.NNDATA_NAZIM > NNDATA_MXPT) {
        too_many(msg::ERRNNDATA06_MANY);
        d.NNDATA_NAZIM = NNDATA_MXPT;
    }
    if (d.NNDATA_FILENAME.empty()) fail(msg::ERRNNDATA07);
    // A name longer than NNDATA_NAMELEN adds one error.
    if (!core::name_fits(d.NNDATA_FILENAME, NNDATA_NAMELEN)) ++nerr;
    // The file this program writes: refused where it would leave the working directory.
    if (!inside_working_directory(d.NNDATA_FILENAME)) {
        core::write(msgunit, "(1x,a,a)", msg::ERRNNDATA08, d.NNDATA_FILENAME);
        ++nerr;
    }
}

// Runs whether or not a block was read. Coordinates and radii are divided by len. Azimuths are
// divided by the degrees-per-radian factor, so with angfac 57.2958 an azimuth of 90 becomes about
// 1.5708.
void NDIMNNDATA(int first, float rho, float grav, float len, float angscale, float angfac) {
    NDIMMODULE_HOOK(first, rho, grav, len, angscale, angfac, "NNDATA");
    NNDATA_DATA& d = nndata_data();
    for (int i = 0; i < points_stored(d.NNDATA_NIPT); ++i)
        for (float& x : d.NNDATA_IPT[static_cast<std::size_t>(i)]) x /= len;
    for (int i = 0; i < points_stored(d.NNDATA_NPT); ++i)
        for (float& x : d.NNDATA_RPT[static_cast<std::size_t>(i)]) x /= len;
    for (float& x : d.NNDATA_RADAR0) x /= len;
    for (int i = 0; i < points_stored(d.NNDATA_NAZIM); ++i) d.NNDATA_AZIM[static_cast<std::size_t>(i)] /= angfac;
    for (float& x : d.NNDATA_RAD) x /= len;
}

// Apart from the trace hook, the points are not rotated or shifted.
void TRNNNDATA(const ShipVectors& s1, const ShipRotations& r, const ShipVectors& s2) {
    TRNMODULE_HOOK(s1, r, s2, "NNDATA");
}

}  // namespace zeview::modules
