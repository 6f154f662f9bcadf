// commands.cpp: the $COMMANDS: module, the timed commands of speed (or of a rate or force
// standing in for it) and of heading that the simulated ship follows.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "core/fio.hpp"
#include "modules/system.hpp"
#include "modules/system_common.hpp"
#include "modules/system_messages.hpp"

namespace zeview::modules {
namespace {

constexpr int STDOUT = 6;

// The pairs of one command table, read in one list-directed statement after its count. A
// count past MXCMDS is taken as a table the memory cannot hold: the count becomes 0 and the
// read ends with ALLOC_FAILED. The I/O status, or ALLOC_FAILED.
int read_table(int scratch, int& n, std::vector<float>& time, std::vector<float>& value) {
    if (n > MXCMDS) {
        core::write(STDOUT, "(a)", msg::ERR_CMDS_ALLOC);
        n = 0;
        return ALLOC_FAILED;
    }
    if (n <= 0) return core::IO_OK;
    time.assign(static_cast<std::size_t>(n), 0.0f);
    value.assign(static_cast<std::size_t>(n), 0.0f);
    core::Refs refs;
    for (std::size_t i = 0; i < time.size(); ++i) {
        refs.add(time[i]);
        refs.add(value[i]);
    }
    return core::read_list(scratch, refs);
}

// The groups of a block in order, the status set to each group's number before it is read.
// The status of the read that stopped them (an end of the block, a bad value, ALLOC_FAILED),
// or IO_OK.
int read_groups(int scratch, COMMANDS_DATA& d, int& status) {
    int last = core::IO_OK;
    auto done = [&](int ios) {
        last = ios;
        return ios == core::IO_OK;
    };
    status = 1;
    if (!done(core::read(scratch, d.CMDS_SPD_OPT))) return last;
    if (d.CMDS_SPD_OPT > 0) {
        status = 2;
        if (!done(core::read(scratch, d.CMDS_SPD_NTIME))) return last;
        if (!done(read_table(scratch, d.CMDS_SPD_NTIME, d.CMDS_SPD_TIME, d.CMDS_SPD))) return last;
    }
    if (d.CMDS_SPD_OPT == 3) {
        status = 3;
        if (!done(core::read(scratch, d.CMDS_ASURGE))) return last;
    }
    status = 4;
    if (!done(core::read(scratch, d.CMDS_HEAD_OPT))) return last;
    if (d.CMDS_HEAD_OPT > 0) {
        status = 5;
        if (!done(core::read(scratch, d.CMDS_HEAD_NTIME))) return last;
        if (!done(read_table(scratch, d.CMDS_HEAD_NTIME, d.CMDS_HEAD_TIME, d.CMDS_HEAD))) return last;
    }
    return last;
}

void echo_table(int unit, int n, const std::vector<float>& time, const std::vector<float>& value) {
    const std::size_t m = std::min({static_cast<std::size_t>(std::max(n, 0)), time.size(), value.size()});
    for (std::size_t i = 0; i < m; ++i) core::write(unit, "(4g14.6)", time[i], value[i]);
}

void scale_table(int n, std::vector<float>& time, float tscale, std::vector<float>& value, double factor) {
    const std::size_t m = std::min({static_cast<std::size_t>(std::max(n, 0)), time.size(), value.size()});
    for (std::size_t i = 0; i < m; ++i) {
        time[i] /= tscale;
        value[i] = static_cast<float>(value[i] * factor);
    }
}

}  // namespace

void INITCOMMANDS() {
    COMMANDS_DATA& d = commands_data();
    d.NCOMMANDS = 0;
    d.CMDS_SPD_OPT = d.CMDS_HEAD_OPT = 0;
    d.CMDS_SPD_NTIME = d.CMDS_HEAD_NTIME = 0;
    d.CMDS_ASURGE = 0.0f;
}

void READCOMMANDS(int scratch, int msgunit, int ship, int limchk, int& status) {
    (void)msgunit;
    (void)limchk;
    status = READ_OK;
    if (ship > 1) return;
    COMMANDS_DATA& d = commands_data();
    d.NCOMMANDS += 1;
    // An end of the block ends it normally; a bad value keeps the group's number.
    const int ios = read_groups(scratch, d, status);
    if (ios == ALLOC_FAILED) status = ALLOC_FAILED;
    if (ios == ALLOC_FAILED || detail::read_failed(ios)) return;
    status = d.NCOMMANDS > 1 ? GIVEN_TWICE : READ_OK;
}

void ECHOCOMMANDS(int status, int echounit, int ship, int instance) {
    const COMMANDS_DATA& d = commands_data();
    if (instance == 0 && d.NCOMMANDS == 0) return;
    if (ship > 1) {
        detail::ignored(echounit, msg::WRN_COMMANDS_SHIP, ship);
        return;
    }
    detail::block_head(echounit, "$COMMANDS:", "!Speed/heading command input");
    core::write_line(echounit, "!COMMANDS01 CMDS_SPD_OPT - Speed commands option");
    detail::ints(echounit, d.CMDS_SPD_OPT);
    if (d.CMDS_SPD_OPT > 0) {
        core::write_line(echounit, "!COMMANDS02 CMDS_SPD_NTIME - Number of speed command specifications");
        detail::ints(echounit, d.CMDS_SPD_NTIME);
        core::write_line(echounit, "!COMMANDS02 (cont) CMDS_SPD_TIME, CMDS_SPD - time, speed command");
        echo_table(echounit, d.CMDS_SPD_NTIME, d.CMDS_SPD_TIME, d.CMDS_SPD);
    }
    if (d.CMDS_SPD_OPT == 3) detail::labelled(echounit, "!COMMANDS03 CMDS_ASURGE - Surge acceleration", d.CMDS_ASURGE);
    if (status != 0 && status < 4) return;
    core::write_line(echounit, "!COMMANDS04 CMDS_HEAD_OPT - Heading commands option");
    detail::ints(echounit, d.CMDS_HEAD_OPT);
    if (d.CMDS_HEAD_OPT <= 0 || (status != 0 && status < 5)) return;
    core::write_line(echounit, "!COMMANDS05 CMDS_HEAD_NTIME - Number of heading command specifications");
    detail::ints(echounit, d.CMDS_HEAD_NTIME);
    core::write_line(echounit, "!COMMANDS05 (cont) CMDS_HEAD_TIME,  CMDS_HEAD - time, heading command");
    echo_table(echounit, d.CMDS_HEAD_NTIME, d.CMDS_HEAD_TIME, d.CMDS_HEAD);
}

void CHKCOMMANDS(int msgunit, int& nerr) {
    const COMMANDS_DATA& d = commands_data();
    auto fail = [&](const auto& text, int value) {
        detail::check_line(msgunit, text, value);
        ++nerr;
    };
    if (d.CMDS_SPD_OPT < 0 || d.CMDS_SPD_OPT > 7)
        fail(msg::ERR_CMDS_SPD_OPT, d.CMDS_SPD_OPT);
    else if (d.CMDS_SPD_OPT > 0 && d.CMDS_SPD_NTIME <= 0)
        fail(msg::ERR_CMDS_SPD_NTIME, d.CMDS_SPD_NTIME);
    if (d.CMDS_HEAD_OPT < 0 || d.CMDS_HEAD_OPT > 2)
        fail(msg::ERR_CMDS_HEAD_OPT, d.CMDS_HEAD_OPT);
    else if (d.CMDS_HEAD_OPT > 0 && d.CMDS_HEAD_NTIME <= 0)
        fail(msg::ERR_CMDS_HEAD_NTIME, d.CMDS_HEAD_NTIME);
}

void NDIMCOMMANDS(int mode, float rho, float grav, float len, float angin, float degrad) {
    NDIMMODULE_HOOK(mode, rho, grav, len, angin, degrad, "COMMANDS");
    COMMANDS_DATA& d = commands_data();
    const float tscale = static_cast<float>(std::sqrt(static_cast<double>(len) / grav));
    const double speed = std::sqrt(static_cast<double>(grav) * len);
    const double force = static_cast<double>(rho) * grav * len * len * len;
    const int opt = d.CMDS_SPD_OPT;
    if (opt > 0 && d.CMDS_SPD_NTIME > 0) {
        // Options 4 and 5 command a quantity per time, 6 and 7 a force, the rest a speed.
        const double factor = (opt == 4 || opt == 5) ? tscale : (opt == 6 || opt == 7) ? 1.0 / force : 1.0 / speed;
        scale_table(d.CMDS_SPD_NTIME, d.CMDS_SPD_TIME, tscale, d.CMDS_SPD, factor);
    }
    if (opt == 3) d.CMDS_ASURGE /= grav;
    if (d.CMDS_HEAD_OPT > 0 && d.CMDS_HEAD_NTIME > 0)
        scale_table(d.CMDS_HEAD_NTIME, d.CMDS_HEAD_TIME, tscale, d.CMDS_HEAD, 1.0 / degrad);
}

void TRNCOMMANDS(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t) {
    TRNMODULE_HOOK(o, r, t, "COMMANDS");
}

}  // namespace zeview::modules
