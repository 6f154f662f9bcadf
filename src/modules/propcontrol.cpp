// propcontrol.cpp: the $PROPCONTROL: module, a control law added to the autopilot's thrust
// model: constant delivered torque or power, a target-speed approach, four-quadrant
// propeller curves, an engine with timed torque commands or a speed-control table.
#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "config/config.hpp"
#include "core/fio.hpp"
#include "core/state.hpp"
#include "modules/system.hpp"
#include "modules/system_common.hpp"
#include "modules/system_messages.hpp"

namespace zeview::modules {
namespace {

// The group of an option is one list-directed record whose counts govern the rest of it; it
// is the block's last record, so the rest of the block is taken as its text. Each count is
// bounded by its table before the values that follow it are placed.
class Group {
public:
    // Joins every remaining line of the block with blanks, so one list-directed read can span
    // records. Building a Group therefore consumes the rest of the block.
    Group(int scratch, int msgunit) : msgunit_(msgunit) {
        std::string line;
        while (core::read_line(scratch, line) == core::IO_OK) text_ += line + ' ';
    }
    // Reads what `refs` names from the start of the group: the I/O status.
    int read(const core::Refs& refs) const { return core::read_list_text(text_, refs); }
    // The I/O status of reading `head` and a count after it, or DIMENSION_ERROR (with its
    // message) when the count exceeds `most`; the count is not stored then.
    int count(core::Refs head, int& n, int most, std::string_view limit_text) const {
        // The count is read as one more reference after `head`. Each call re-reads the group from
        // its start, so the head values are written again too.
        int c = 0;
        head.add(c);
        const int ios = read(head);
        if (ios != core::IO_OK) return ios;
        // A count one above `most` is refused with a message. `n` keeps its earlier value, and
        // DIMENSION_ERROR stops the block. Negative counts are stored and later clamped to 0.
        if (c > most) {
            detail::too_many(msgunit_, msg::ERR_PROPCONTROL_COUNT, limit_text, most);
            return DIMENSION_ERROR;
        }
        n = c;
        return core::IO_OK;
    }

private:
    // Unit for the over-limit message.
    int msgunit_;
    // All remaining records of the block, each followed by a blank.
    std::string text_;
};

// The points of the four-quadrant curves after `head` and its count.
core::Refs points(core::Refs head, PropControlSet& s) {
    head.add(s.N_P4Q);
    // The number of triples comes from the N_P4Q value already in `s`. So the count must be read
    // in an earlier pass before this list is built and the whole group is read again.
    for (int i = 0; i < std::clamp(s.N_P4Q, 0, MXP4Q); ++i) head.add(core::Refs(s.BETA_P4Q[i], s.CT_P4Q[i], s.CQ_P4Q[i]));
    return head;
}

// The group of option 5, 6 or 7: its counts first, then all its values. The I/O status or
// DIMENSION_ERROR.
int read_counted_group(const Group& g, PropControlSet& s) {
    // Each option reads in passes from the start of the group: first up to a count, then through
    // all values sized by that count. Option 6 has two counts, so it takes three passes.
    int ios = core::IO_OK;
    switch (s.IPROPCONTROL) {
        case 5:
            ios = g.count(core::Refs(), s.N_P4Q, MXP4Q, "         Only MXP4Q=");
            return ios != core::IO_OK ? ios : g.read(points(core::Refs(), s));
        case 6: {
            core::Refs head(s.ISYS, s.RPS_ENG_MAX, s.REDRATIO);
            ios = g.count(head, s.N_QECMD, MXQECMD, "         Only MXQECMD=");
            if (ios != core::IO_OK) return ios;
            head.add(s.N_QECMD);
            // std::max is enough here, since count() has already refused values above MXQECMD.
            for (int i = 0; i < std::max(s.N_QECMD, 0); ++i) head.add(core::Refs(s.QECMDSTP[i], s.QECMD[i]));
            ios = g.count(head, s.N_P4Q, MXP4Q, "         Only MXP4Q=");
            return ios != core::IO_OK ? ios : g.read(points(head, s));
        }
        default: {
            // Option 7: a count of speed/rps pairs, then the pairs.
            ios = g.count(core::Refs(), s.N_SPDCTRL, MXSPDCTRL, "         Only MXSPDCTRL=");
            if (ios != core::IO_OK) return ios;
            core::Refs all(s.N_SPDCTRL);
            for (int i = 0; i < std::max(s.N_SPDCTRL, 0); ++i) all.add(core::Refs(s.SPD_SPDCTRL[i], s.RPS_SPDCTRL[i]));
            return g.read(all);
        }
    }
}

void echo_points(int unit, int n, const PropControlSet& s, std::string_view tag) {
    core::write(unit, "(a,a)", tag, " N_P4Q - number of points in 4-quadrant propeller curves");
    // Writes `n`, which may be out of range; only the clamped number of curve points is listed.
    detail::ints(unit, n);
    core::write(unit, "(a,a)", tag, " BETA_P4Q, CT_P4Q, CQ_P4Q - advance angle, thrust coeff, torque coeff");
    for (int i = 0; i < std::clamp(n, 0, MXP4Q); ++i) core::write(unit, "(4g14.6)", s.BETA_P4Q[i], s.CT_P4Q[i], s.CQ_P4Q[i]);
}

}  // namespace

// Resets all control data, including the block count.
void INITPROPCONTROL() { core::reset_in_place(propcontrol_data()); }

void READPROPCONTROL(int scratch, int msgunit, int ship, int limchk, int& status, int& instance) {
    (void)limchk;
    (void)instance;
    status = READ_OK;
    // Only ship 1 blocks are read. Others return READ_OK unread.
    if (ship > 1) return;
    PROPCONTROL_DATA& d = propcontrol_data();
    // Counted before reading, so NDIMPROPCONTROL and ECHOPROPCONTROL see a block even when reading
    // it failed.
    d.PROPCONTROL_NBLOCKS += 1;
    PropControlSet& s = d.ship[static_cast<std::size_t>(detail::transform_ship(ship) - 1)];
    // Status is 1 if the option record fails, and 2 if its values fail.
    status = 1;
    if (core::read(scratch, s.IPROPCONTROL) != core::IO_OK) return;
    status = 2;
    int ios = core::IO_OK;
    switch (s.IPROPCONTROL) {
        case 1: ios = core::read(scratch, s.RPS_DQ, std::span<float>(s.A_KQ_PROP)); break;
        case 2: ios = core::read(scratch, s.DQ, std::span<float>(s.A_KQ_PROP)); break;
        case 3: ios = core::read(scratch, s.DPWR, std::span<float>(s.A_KQ_PROP)); break;
        case 4: ios = core::read(scratch, s.UAMAXPCT, s.DTARGET_TRANS); break;
        case 5:
        case 6:
        // Options 5 to 7 take the rest of the block as one counted group.
        case 7: ios = read_counted_group(Group(scratch, msgunit), s); break;
        // An unknown option reads nothing and ends READ_OK. CHKPROPCONTROL reports it.
        default: break;
    }
    if (ios == DIMENSION_ERROR) {
        status = DIMENSION_ERROR;
        return;
    }
    // An end of the block inside the group ends it.
    if (!detail::read_failed(ios)) status = READ_OK;
}

void ECHOPROPCONTROL(int status, int echounit, int ship, int instance) {
    (void)status;
    const PROPCONTROL_DATA& d = propcontrol_data();
    // Echoes nothing when no block was read and no instance is given.
    if (instance == 0 && d.PROPCONTROL_NBLOCKS == 0) return;
    if (ship > 1) {
        detail::ignored(echounit, msg::WRN_PROPCONTROL_SHIP, ship);
        return;
    }
    // Always echoes the first set, which is the only one READPROPCONTROL fills for ship 1.
    const PropControlSet& s = d.ship[0];
    const int u = echounit;
    detail::block_head(u, "$PROPCONTROL:", "!PROPCONTROL01 IPROPCONTROL - additional propulsor control option");
    detail::ints(u, s.IPROPCONTROL);
    switch (s.IPROPCONTROL) {
        case 1:
        case 2:
        case 3:
            if (s.IPROPCONTROL == 1)
                detail::labelled(u, "!PROPCONTROL02 RPS_DQ - constant delivered torque for initial steady rps", s.RPS_DQ);
            if (s.IPROPCONTROL == 2) detail::labelled(u, "!PROPCONTROL02 DQ - constant delivered torque", s.DQ);
            if (s.IPROPCONTROL == 3) detail::labelled(u, "!PROPCONTROL02 DPWR - constant delivered power", s.DPWR);
            detail::labelled(u, "!PROPCONTROL03 A0_KQ_PROP,A1_KQ_PROP,A2_KQ_PROP - regression coefficients for KQ curve",
                             s.A_KQ_PROP);
            break;
        case 4:
            detail::labelled(u, "!PROPCONTROL02 UAMAXPCT - percent speed advantage over target speed", s.UAMAXPCT);
            detail::labelled(u,
                             "!PROPCONTROL03 DTARGET_TRANS - distance to target below which speed starts ramping "
                             "down to target speed",
                             s.DTARGET_TRANS);
            break;
        case 5: echo_points(u, s.N_P4Q, s, "!PROPCONTROL02"); break;
        case 6:
            detail::labelled(u, "!PROPCONTROL02 ISYS - propulsion system total moment of inertia", s.ISYS);
            detail::labelled(u, "!PROPCONTROL03 RPS_ENG_MAX - maximum engine speed", s.RPS_ENG_MAX);
            detail::labelled(u, "!PROPCONTROL04 REDRATIO - engine speed / propeller speed", s.REDRATIO);
            core::write_line(u, "!PROPCONTROL05 N_QECMD - number of engine torque commands");
            detail::ints(u, s.N_QECMD);
            core::write_line(u, "!PROPCONTROL05 QECMDSTP, QECMD - specified time steps and engine torque commands");
            // Lists at most MXQECMD commands, though N_QECMD is written as read.
            for (int i = 0; i < std::clamp(s.N_QECMD, 0, MXQECMD); ++i) core::write(u, "(i6,g14.6)", s.QECMDSTP[i], s.QECMD[i]);
            echo_points(u, s.N_P4Q, s, "!PROPCONTROL06");
            break;
        case 7:
            core::write_line(u, "!PROPCONTROL02 N_SPDCTRL - number of points speed vs rps table");
            detail::ints(u, s.N_SPDCTRL);
            core::write_line(u, "!PROPCONTROL03 SPD_SPDCTRL, RPS_SPDCTRL - commanded speed, prop rps");
            for (int i = 0; i < std::clamp(s.N_SPDCTRL, 0, MXSPDCTRL); ++i)
                core::write(u, "(4g14.6)", s.SPD_SPDCTRL[i], s.RPS_SPDCTRL[i]);
            break;
        default: break;
    }
}

// Checks the option against ship 1's autopilot thrust model, ITHRUST[0]. Option 4 also needs
// ICOURSE = -3. Option 0 passes.
void CHKPROPCONTROL(int msgunit, int& nerr) {
    const PropControlSet& s = propcontrol_data().ship[0];
    const config::APLT_DATA& a = config::aplt_data();
    const int thrust = a.ITHRUST[0];
    auto fail = [&](const auto& text) {
        core::write(msgunit, "(1x,a)", text);
        ++nerr;
    };
    switch (s.IPROPCONTROL) {
        case 0: break;
        case 1:
        case 2:
        case 3:
        case 6:
            if (thrust != 6 && thrust != 7) fail(msg::ERRPROPCONTROL01_ITHRUST);
            break;
        case 4:
            if (a.ICOURSE != -3) fail(msg::ERRPROPCONTROL01_ICOURSE);
            if (thrust != 8 && thrust != 11) fail(msg::ERRPROPCONTROL01_ITHRUST);
            // The negated comparison also rejects a NaN value.
            if (!(s.UAMAXPCT >= 1.0e-5f)) fail(msg::ERRPROPCONTROL02);
            if (!(s.DTARGET_TRANS >= 1.0e-5f)) fail(msg::ERRPROPCONTROL03);
            break;
        case 5:
            if (thrust < 6 || thrust > 8) fail(msg::ERRPROPCONTROL01_ITHRUST);
            break;
        case 7:
            if (thrust != 8) fail(msg::ERRPROPCONTROL01_TABLE);
            break;
        default:
            // Any option outside 0..7 is reported with its value.
            detail::check_line(msgunit, msg::ERRPROPCONTROL01, s.IPROPCONTROL);
            ++nerr;
    }
}

// Every field is scaled whatever the option, with array loops bounded by the clamped counts.
// Torque uses rho g L^4, power rho g^1.5 L^3.5, inertia rho L^5, time sqrt(L/g) and speed
// sqrt(gL). Example: L = 4 and g = 9.81 give a time scale of about 0.639, so 2 rps becomes about
// 1.28.
void NDIMPROPCONTROL(int mode, float rho, float grav, float len, float angin, float degrad) {
    NDIMMODULE_HOOK(mode, rho, grav, len, angin, degrad, "PROPCONTROL");
    PROPCONTROL_DATA& d = propcontrol_data();
    // Skipped when no block was read.
    if (d.PROPCONTROL_NBLOCKS <= 0) return;
    PropControlSet& s = d.ship[0];
    const double r = rho, g = grav, l = len;
    const double moment = r * g * l * l * l * l;
    const double power = r * std::pow(g, 1.5) * std::pow(l, 3.5);
    const double time = std::sqrt(l / g), speed = std::sqrt(g * l);
    auto scale = [](float& v, double f) { v = static_cast<float>(v * f); };
    scale(s.DQ, 1.0 / moment);
    for (int i = 0; i < std::clamp(s.N_QECMD, 0, MXQECMD); ++i) scale(s.QECMD[i], 1.0 / moment);
    scale(s.DPWR, 1.0 / power);
    scale(s.DTARGET_TRANS, 1.0 / l);
    // Advance angles are divided by degrad.
    for (int i = 0; i < std::clamp(s.N_P4Q, 0, MXP4Q); ++i) s.BETA_P4Q[i] /= degrad;
    scale(s.ISYS, 1.0 / (r * std::pow(l, 5)));
    scale(s.RPS_ENG_MAX, time);
    for (int i = 0; i < std::clamp(s.N_SPDCTRL, 0, MXSPDCTRL); ++i) {
        scale(s.RPS_SPDCTRL[i], time);
        scale(s.SPD_SPDCTRL[i], 1.0 / speed);
    }
}

void TRNPROPCONTROL(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t) {
    // Only the shared hook runs, since no field is a point or direction.
    TRNMODULE_HOOK(o, r, t, "PROPCONTROL");
}

}  // namespace zeview::modules
