// rdaplt.cpp: RDAPLT, the reader of one echoed autopilot data set.
#include <algorithm>

#include "config/config.hpp"
#include "config/echo_read.hpp"
#include "config/messages.hpp"
#include "core/fio.hpp"

namespace zeview::config {

namespace {

using core::Refs;
using detail::add_all;

// Reads the six groups of an autopilot data set straight into the shared record from aplt_data();
// group_ names the group being read and io_ the status of the read or check that stopped it, which
// RDAPLT turns into its status.
class AutopilotReader {
public:
    AutopilotReader(int unit, int msgunit, int fversion)
        : unit_(unit), msg_(msgunit), fversion_(fversion), a_(aplt_data()) {}

    // Groups 1 to 6; false at the first failed list (group() and io() tell which and how).
    bool read_all();
    int group() const { return group_; }
    int io() const { return io_; }

private:
    // Always returns false so callers can write st == IO_OK || fail(st); IO_OK is stored as
    // IO_ERR, so io_ never reads as success after a failure.
    bool fail(int io) {
        io_ = io == core::IO_OK ? core::IO_ERR : io;
        return false;
    }
    bool list(const Refs& r) {
        const int st = core::read_list(unit_, r);
        return st == core::IO_OK || fail(st);
    }
    // The switch just read carries parameters: its whole list starts on its line again.
    bool relist(const Refs& r) {
        // The list passed in must therefore hold the switch as its first value, as every caller
        // does with it, ic or IROLLS.
        core::backspace(unit_);
        return list(r);
    }
    // A count of entries of a fixed table: above the table it is refused before any entry
    // is read, and the count is not stored.
    bool within(int count, int limit, core::ErrorText what, std::string_view limit_name) {
        if (count <= limit) return true;
        core::write(msg_, msg::ERR_APLT_LIMITED, what, count, limit_name, limit);
        return fail(core::IO_ERR);
    }
    // Checked from counts peeked ahead, before the Refs of a counted list are built; the message
    // names the current group.
    bool list_fits(long long values) {
        if (values <= detail::MAX_LIST_VALUES) return true;
        core::write(msg_, msg::ERR_APLT_GROUP_LIST, group_, values);
        return fail(core::IO_ERR);
    }

    bool group1();
    bool propellers(const Refs& first, int& count);
    bool waterjets(int n);
    bool group2();
    bool group3();
    bool group5();

    // a_ aliases the shared autopilot data, so every successful read changes it at once, also in
    // the groups read before a later failure.
    int unit_, msg_, fversion_;
    APLT_DATA& a_;
    int group_ = 0;
    int io_ = core::IO_OK;
};

bool AutopilotReader::read_all() {
    // group_ is set before each group, so a failure leaves it at the failing group; all six groups
    // are read in file order.
    group_ = 1;
    if (!group1()) return false;
    group_ = 2;
    if (!group2()) return false;
    group_ = 3;
    if (!group3()) return false;
    group_ = 4;
    if (!list(Refs(a_.RUDLIM, a_.RUDDRT, a_.RUDPBD, a_.RDVINC))) return false;
    group_ = 5;
    if (!group5()) return false;
    group_ = 6;
    return list(Refs(a_.IEXTFOR));
}

// The propeller list of ITHRUST 6, 7 and 8 (`first` ends with the values of the switch's
// own list) with the count checked against its table before it is stored.
bool AutopilotReader::propellers(const Refs& first, int& count) {
    if (!relist(first)) return false;
    // For example 5 propellers against an MXPROP of 4 write the limit message, fail group 1 and
    // leave n_prop[0] as it was.
    if (!within(count, MXPROP, msg::APLT_PROPELLERS, "MXPROP=")) return false;
    a_.n_prop[0] = count;
    return true;
}

// Per waterjet: its location and direction, then its share of the design power.
bool AutopilotReader::waterjets(int n) {
    // n has passed the MXWJET check, so k stays inside the waterjet tables; each jet takes two
    // lists, the second holding its hppct entry.
    for (int k = 0; k < n; ++k) {
        Refs loc;
        add_all(loc, a_.cent_wjet[k]);
        add_all(loc, a_.drct_wjet[k]);
        if (!list(loc) || !list(Refs(a_.hppct[k]))) return false;
    }
    return true;
}

bool AutopilotReader::group1() {
    int& it = a_.ITHRUST[0];
    if (!list(Refs(it))) return false;
    // For the listed file versions ITHRUST 5 is taken as 10 (versions 310 and 312) or 9 (the
    // others), and group 1 ends without reading a parameter list; version 316 with ITHRUST 5
    // leaves ITHRUST 9.
    if (it == 5) {
        const int v = fversion_;
        if (v == 310 || v == 312) {
            it = 10;
            return true;
        }
        if (v == 314 || v == 316 || v == 318 || v == 320 || v == 324 || v == 328) {
            it = 9;
            return true;
        }
    }
    const auto propeller_locations = [&](int n) {
        for (int k = 0; k < n; ++k) {
            Refs r;
            add_all(r, a_.cent_prop[0][k]);
            add_all(r, a_.drct_prop[0][k]);
            if (!list(r)) return false;
        }
        return true;
    };
    // Counts read from the file land here first, so a count above its table never reaches the
    // stored one.
    int count = 0;
    switch (it) {
        case 2: return relist(Refs(it, a_.SPEED0));
        case 3: return relist(Refs(it, a_.THRUSTP, a_.THRUSTI, a_.THRUSTD));
        case 4: return relist(Refs(it, a_.SPEED0, a_.THRUSTP, a_.THRUSTI, a_.THRUSTD));
        case 5: return relist(Refs(it, a_.K1THRUST, a_.K2THRUST, a_.B1THRUST, a_.NFILTTHRUST));
        case 6:
        case 7:
        case 8: {
            // The kind is copied before the relist, which reads the switch into it again, so the
            // branches below follow the kind that chose the list.
            const int thrust = it;
            count = a_.n_prop[0];
            Refs r(it, a_.Cb, count, a_.nbld_prop, a_.rps_prop, a_.diam_prop, a_.ptch_prop,
                   a_.aexp_prop, a_.a0_kt_prop, a_.a1_kt_prop, a_.a2_kt_prop, a_.tp0, a_.wp0,
                   a_.wp_c1, a_.wp_min);
            if (thrust == 8) r.add(a_.THRUST_LOC);
            if (!propellers(r, count)) return false;
            if (thrust == 6) return true;
            if (thrust == 7) return propeller_locations(count);
            // Kind 8 reads the propeller locations only when THRUST_LOC is nonzero, then in every
            // case the speed, rps and gain list.
            if (a_.THRUST_LOC != 0 && !propeller_locations(count)) return false;
            return list(Refs(a_.SPEED0, a_.RPS_REF, a_.RPS_PROP_MIN, a_.RPS_PROP_MAX, a_.PROP_DYN_TM,
                             a_.THRUSTP, a_.THRUSTI, a_.THRUSTD));
        }
        case 10:
        case 11:
        case 12:
        case 13:
        case 14: {
            const int kind = it;
            count = a_.n_wjet;
            Refs r(it);
            // The count is the last value on the switch line: kind 11 puts gains and power limits
            // before it, kind 12 only the gains.
            if (kind == 11) {
                r.add(Refs(a_.THRUSTP, a_.THRUSTI, a_.THRUSTD, a_.WJHPPCTMIN, a_.WJHPPCTMAX,
                           a_.DWJHPPCTMIN, a_.DWJHPPCTMAX));
            }
            if (kind == 12) r.add(Refs(a_.THRUSTP, a_.THRUSTI, a_.THRUSTD));
            r.add(count);
            if (!relist(r)) return false;
            if (!within(count, MXWJET, msg::APLT_WATERJETS, "MXWJET=")) return false;
            a_.n_wjet = count;
            // Kinds 10 and 11 give each jet two lists; the others one list per jet with location
            // and direction, the intake point for kind 14 only and the thrust for every kind but
            // 12.
            if (kind == 10 || kind == 11) return waterjets(count);
            for (int k = 0; k < count; ++k) {
                Refs jet;
                add_all(jet, a_.cent_wjet[k]);
                add_all(jet, a_.drct_wjet[k]);
                if (kind == 14) add_all(jet, a_.intk_wjet[k]);
                if (kind != 12) jet.add(a_.thrst_wjet[k]);
                if (!list(jet)) return false;
            }
            return true;
        }
        case -1: {
            // Kinds -1, -4 and -5 describe one mooring whose values all sit on the switch line, so
            // NMOOR is set to 1 whatever it held.
            a_.NMOOR = 1;
            Refs r(it, a_.KLMOOR, a_.KQMOOR);
            add_all(r, a_.RMOOR0[0][0]);
            return relist(r);
        }
        case -4:
        case -5: {
            a_.NMOOR = 1;
            Refs r(it);
            add_all(r, a_.RMOOR0[0][0]);
            for (auto& col : a_.MASSMOOR) add_all(r, col);
            return relist(r);
        }
        case -6: {
            count = a_.NMOOR;
            if (!relist(Refs(it, count))) return false;
            if (!within(count, MXMOOR, msg::APLT_MOORINGS, "MXMOOR=")) return false;
            a_.NMOOR = count;
            for (int k = 0; k < count; ++k) {
                Refs r;
                add_all(r, a_.KMOOR[k]);
                r.add(a_.XMOOR[k]);
                add_all(r, a_.MVMOOR[k]);
                add_all(r, a_.RMOOR0[0][k]);
                if (!list(r)) return false;
            }
            return true;
        }
        default:
            return true;
    }
}

bool AutopilotReader::group2() {
    int& ic = a_.ICOURSE;
    if (!list(Refs(ic))) return false;
    switch (ic) {
        case -3: {
            core::backspace(unit_);
            // The switch and the waypoint count are peeked into locals so the list is sized
            // without changing NTARGET; list_fits counts 8 values plus 2 per waypoint, so 3
            // waypoints give 14.
            int icourse = ic, n = a_.NTARGET;
            const int st = detail::peek_list(unit_, Refs(icourse, n));
            if (st != core::IO_OK) return fail(st);
            if (!list_fits(8 + 2LL * std::max(n, 0))) return false;
            Refs r(ic, a_.NTARGET, a_.VTARGET0[0], a_.VTARGET0[1], a_.DTARGET0);
            // slot() places waypoint k in the table even when k passes MXSPEC; a negative count
            // adds no waypoint.
            for (long long k = 1; k <= n; ++k) add_all(r, a_.RTARGET0[detail::slot(k, MXSPEC)]);
            r.add(Refs(a_.RPGAIN, a_.RIGAIN, a_.RDGAIN));
            return list(r);
        }
        case -2: return relist(Refs(ic, a_.ISZIG, a_.RUDZIG, a_.YAWZIP));
        case -1: {
            core::backspace(unit_);
            // Same peek-then-size scheme: 2 values plus a step and deflection pair per entry, so 5
            // entries give 12.
            int icourse = ic, n = a_.NRDC;
            const int st = detail::peek_list(unit_, Refs(icourse, n));
            if (st != core::IO_OK) return fail(st);
            if (!list_fits(2 + 2LL * std::max(n, 0))) return false;
            Refs r(ic, a_.NRDC);
            for (long long k = 1; k <= n; ++k) {
                const int j = detail::slot(k, MXSPEC);
                r.add(Refs(a_.RDCSTP[j], a_.RDCDEF[j]));
            }
            return list(r);
        }
        case 1:
        case 2:
        case 3: return relist(Refs(ic, a_.DTARGET, a_.RPGAIN, a_.RIGAIN, a_.RDGAIN));
        case 4:
            return relist(Refs(ic, a_.SPRNGKS, a_.SPRNGKS2, a_.SPRNGBS, a_.SPRNGKY, a_.SPRNGKY2,
                               a_.SPRNGBY));
        default: return true;
    }
}

bool AutopilotReader::group3() {
    int n = a_.NRUD;
    // Group 3 starts with its count and has no switch, so the count is peeked instead of read and
    // no backspace is needed.
    const int st = detail::peek_list(unit_, Refs(n));
    if (st != core::IO_OK) return fail(st);
    if (!list_fits(1 + static_cast<long long>(std::max(n, 0)))) return false;
    Refs r(a_.NRUD);
    for (long long k = 1; k <= n; ++k) r.add(a_.KRUD[detail::slot(k, MXFIN)]);
    return list(r);
}

bool AutopilotReader::group5() {
    // IROLLS is read alone first; only kinds 1 and 2 step back for their parameters.
    if (!list(Refs(a_.IROLLS))) return false;
    const InputModuleLinks& links = input_module_links();
    if (a_.IROLLS == 1) {
        const bool ok = relist(Refs(a_.IROLLS, a_.RRSTABGAIN1));
        // The link is called whenever it is set, even after a failed relist, and the read result
        // is returned afterwards.
        if (links.rrstab_from_autopilot) links.rrstab_from_autopilot(a_);
        return ok;
    }
    if (a_.IROLLS == 2) {
        Refs r(a_.IROLLS, a_.FSARFGAIN, a_.FLIMIT0, a_.ULIMIT0);
        add_all(r, a_.XARFIN);
        add_all(r, a_.FARFIN);
        const bool ok = relist(r);
        if (links.fsarf_from_autopilot) links.fsarf_from_autopilot(a_);
        return ok;
    }
    return true;
}

}  // namespace

void RDAPLT(int unit, int msgunit, int fversion, int icheck, int& status) {
    AutopilotReader rd(unit, msgunit, fversion);
    const bool ok = rd.read_all();
    // A full read gives 6, the last group, turned into 0 below unless a count was corrected; a
    // failure gives the failing group, negated for an end of file, so an end of file in group 3
    // gives -3.
    status = ok ? rd.group() : (rd.io() == core::IO_EOF ? -rd.group() : rd.group());
    APLT_DATA& a = aplt_data();
    // Waypoints beyond the table have all been read into its last entry; the count is cut
    // to the table whether or not the checks were asked for.
    bool corrected = false;
    // These checks look at the shared data even when the read failed. A waypoint count above
    // MXSPEC is always cut and reported, a negative one only with icheck, and only with icheck
    // does a cut keep the status nonzero.
    if (a.ICOURSE == -3 && (a.NTARGET > MXSPEC || (icheck != 0 && a.NTARGET < 0))) {
        core::write(msgunit, msg::ERR182_WAYPOINTS, a.NTARGET, MXSPEC);
        a.NTARGET = std::clamp(a.NTARGET, 0, MXSPEC);
        corrected = icheck != 0;
    }
    // Deflection steps are checked only when asked, both below zero and above MXSPEC.
    if (icheck != 0 && a.ICOURSE == -1 && (a.NRDC < 0 || a.NRDC > MXSPEC)) {
        core::write(msgunit, msg::ERR182_DEFLECTIONS, a.NRDC, MXSPEC);
        a.NRDC = std::clamp(a.NRDC, 0, MXSPEC);
        corrected = true;
    }
    if (ok && !corrected) status = 0;
}

}  // namespace zeview::config
