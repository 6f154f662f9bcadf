// maneuvering.cpp: the $MANEUVERING: module, the manoeuvring force model of the first ship:
// hull coefficients, resistance, rudders, a propulsion description whose depth its option
// chooses, and side thrusters. Its data files are read by maneuvering_files.cpp.
#include <algorithm>
#include <climits>
#include <initializer_list>
#include <utility>
#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "core/fio.hpp"
#include "modules/system.hpp"
#include "modules/system_common.hpp"
#include "modules/system_messages.hpp"

namespace zeview::modules {
namespace {

// Shorter names are padded with blanks to this width in the echo.
constexpr std::size_t TEXT_LEN = 80;  // a file-name record's field in the echo

// Entry i of a table, or `sink` past its end: a group longer than its table is read and its
// surplus dropped, so the records after it stay in step.
template <class T, std::size_t N>
T& slot(std::array<T, N>& a, int i, T& sink) {
    // Negative indices also go to sink, which all overflowing entries of one read share, so it
    // ends with the last of them and is thrown away.
    return i >= 0 && static_cast<std::size_t>(i) < N ? a[static_cast<std::size_t>(i)] : sink;
}

// Entries held for a count n in a table of cap: none for a negative count.
int stored(int n, int cap) { return std::clamp(n, 0, cap); }

// The records of a block, each numbered; after an end of the block or a bad value no
// record is read.
class Records {
public:
    // status is held by reference and set to each record's number as it is tried, so the caller's
    // status always names the last record attempted.
    Records(int scratch, int& status) : scratch_(scratch), status_(status) {}
    bool read(int k, const core::Refs& refs) {
        if (stop_) return false;
        status_ = k;
        return outcome(k, core::read_list(scratch_, refs));
    }
    bool text(int k, std::string& s) {
        if (stop_) return false;
        status_ = k;
        return outcome(k, detail::read_text_line(scratch_, s) ? core::IO_OK : core::IO_EOF);
    }
    // A bad value, or an empty block.
    bool failed() const { return failed_; }

private:
    // The first result that is not IO_OK stops every later read. It is a failure when read_failed
    // says so, or when record 1 itself cannot be read (an empty block); any other stop ends the
    // block early but is not a failure.
    bool outcome(int k, int ios) {
        if (ios == core::IO_OK) return true;
        stop_ = true;
        failed_ = detail::read_failed(ios) || k == 1;
        return false;
    }
    int scratch_;
    int& status_;
    bool stop_ = false, failed_ = false;
};

// A size test after a count: "<name> too big" above the table, "<name> invalid" below
// `least`.
void size_test(int msgunit, std::string_view name, int n, int cap, int least) {
    // Only writes messages: reading goes on, no error is counted, and surplus entries fall into
    // the sink slots.
    if (n > cap) core::write(msgunit, "(a,a)", name, " too big");
    if (n < least) core::write(msgunit, "(a,a)", name, " invalid");
}

// Reads records 39 to 71, which ones depending on Cproptype and Cprop. Any failed read returns,
// and because Records has stopped, the reads in read_thrusters then do nothing.
void read_propulsion(Records& r, int msgunit, MANEUVERING_DATA& d) {
    float fs = 0;
    int is = 0;
    if (!r.read(39, core::Refs(d.Cproptype))) return;
    // Below type 2 the thrust and torque file names follow in pairs: type 1 reads MXMNVRPROP
    // pairs, any other type one; pair set uses records 40 + 2*set and 41 + 2*set, so set 1 is
    // records 42 and 43.
    if (d.Cproptype < 2) {
        for (int set = 0; set < (d.Cproptype == 1 ? MXMNVRPROP : 1); ++set)
            if (!r.text(40 + 2 * set, d.fkt[set]) || !r.text(41 + 2 * set, d.fkq[set])) return;
    }
    if (!r.read(48, core::Refs(d.nprop))) return;
    size_test(msgunit, "nprop", d.nprop, MXMNVRPROP, 1);
    // One record per propeller, each numbered 49 in status; propellers past the table are read
    // into fs.
    for (int i = 0; i < d.nprop; ++i)
        if (!r.read(49, core::Refs(slot(d.xprop, i, fs), slot(d.yprop, i, fs), slot(d.zprop, i, fs)))) return;
    if (!r.read(50, core::Refs(d.propd)) || !r.read(51, core::Refs(d.pdes))) return;
    if (d.Cproptype == 2) {
        if (!r.read(52, core::Refs(d.DARp)) || !r.read(53, core::Refs(d.pmin)) || !r.read(54, core::Refs(d.pmax)) ||
            !r.read(55, core::Refs(d.pdot)) || !r.read(56, core::Refs(d.npcmd)))
            return;
        size_test(msgunit, "npcmd", d.npcmd, MXMNVRCMD, 0);
        // Each command record holds an index and one value per propeller; rows past MXMNVRCMD are
        // read into the local drop row and lost.
        for (int c = 0; c < d.npcmd; ++c) {
            std::array<float, MXMNVRPROP> drop{};
            auto& row = c < MXMNVRCMD ? d.pcmd[static_cast<std::size_t>(c)] : drop;
            core::Refs refs(slot(d.ipcmd, c, is));
            for (int p = 0; p < std::max(d.nprop, 0); ++p) refs.add(slot(row, p, fs));
            if (!r.read(57, refs)) return;
        }
    }
    for (int i = 0; i < d.nprop; ++i) {
        float& n = slot(d.propn, i, fs);
        if (!r.read(58, core::Refs(slot(d.propdir, i, is), n))) return;
        // E.g. 120 as read becomes 2.
        n /= 60.0f;  // revolutions per second
    }
    if (!r.read(59, core::Refs(d.rpmmax))) return;
    d.rpmmax /= 60.0f;
    if (!r.read(60, core::Refs(d.rpmmin))) return;
    d.rpmmin /= 60.0f;
    if (!r.read(61, core::Refs(d.wakef)) || !r.read(62, core::Refs(d.maxengpwr))) return;
    auto per_prop = [&](std::array<float, MXMNVRPROP>& v) {
        core::Refs refs;
        for (int p = 0; p < std::max(d.nprop, 0); ++p) refs.add(slot(v, p, fs));
        return refs;
    };
    // Cprop 5 and up reads records 63 to 66, 6 and up record 67, 7 and up records 68 to 71;
    // per-propeller lists are skipped when nprop is 0 or less.
    if (d.Cprop >= 5) {
        if (!r.read(63, core::Refs(d.Qengmax)) || !r.read(64, core::Refs(d.tdot))) return;
        if (d.nprop > 0 && !r.read(65, per_prop(d.Qengset))) return;
        if (!r.read(66, core::Refs(d.ISystem))) return;
    }
    if (d.Cprop >= 6 && d.nprop > 0 && !r.read(67, per_prop(d.Pengset))) return;
    if (d.Cprop >= 7) {
        if (!r.text(68, d.feng) || !r.read(69, core::Refs(d.RudGear)) || !r.read(70, core::Refs(d.nFuelRate))) return;
        size_test(msgunit, "nFuelRate", d.nFuelRate, MXMNVRCMD, 1);
        for (int c = 0; c < d.nFuelRate; ++c)
            if (!r.read(71, core::Refs(slot(d.iFuelRate, c, is), slot(d.FuelRate, c, fs)))) return;
    }
}

void read_thrusters(Records& r, int msgunit, MANEUVERING_DATA& d) {
    float fs = 0;
    int is = 0;
    // Record 72 is read alone unless cthr is 1; any other value ends the block here.
    if (!r.read(72, core::Refs(d.cthr)) || d.cthr != 1) return;
    if (!r.read(73, core::Refs(d.nthr))) return;
    size_test(msgunit, "nthr", d.nthr, MXMNVRTHR, 1);
    for (int i = 0; i < d.nthr; ++i)
        if (!r.read(74, core::Refs(slot(d.xthr, i, fs), slot(d.ythr, i, fs), slot(d.thrmax, i, fs),
                                   slot(d.thrdot, i, fs))))
            return;
    if (!r.read(75, core::Refs(d.ntcmd))) return;
    size_test(msgunit, "ntcmd", d.ntcmd, MXMNVRCMD, 0);
    // As for pitch commands: rows past MXMNVRCMD go to drop, thrusters past MXMNVRTHR to fs.
    for (int c = 0; c < d.ntcmd; ++c) {
        std::array<float, MXMNVRTHR> drop{};
        auto& row = c < MXMNVRCMD ? d.tcmd[static_cast<std::size_t>(c)] : drop;
        core::Refs refs(slot(d.itcmd, c, is));
        for (int k = 0; k < std::max(d.nthr, 0); ++k) refs.add(slot(row, k, fs));
        if (!r.read(76, refs)) return;
    }
}

// Echo lines: a comment, then the value alone.
void real_rec(int u, std::string_view comment, float v) {
    core::write_line(u, comment);
    core::write(u, "(g13.5)", v);
}
void int_rec(int u, std::string_view comment, int v) {
    core::write_line(u, comment);
    core::write(u, "(i5)", v);
}
void text_rec(int u, std::string_view comment, const std::string& v) {
    core::write_line(u, comment);
    std::string field = v;  // a longer name is written whole: it is read back whole
    field.resize(std::max(TEXT_LEN, v.size()), ' ');
    core::write(u, "(a)", field);
}

// Labels of the 21 hull coefficients, records 6 to 26, in the order they are read into hull.
constexpr std::array<std::string_view, 21> HULL = {
    "!Xvv     =", "!Xrr     =", "!Xvr     =", "!Yv      =", "!Yr      =", "!Yvdot   =", "!Yrdot   =",
    "!Yvmagv  =", "!Yrmagr  =", "!Yrmagv  =", "!Nv      =", "!Nr      =", "!Nvdot   =", "!Nrdot   =",
    "!Nvvr    =", "!Ydrud    =", "!Xddrud    =", "!Ystar    =", "!Xvvn    =", "!Yvn    =", "!Yrn    ="};

// Writes the records in the order READMANEUVERING reads them, taking the same branches, and stops
// before the first record above s unless s is 0. Lists write only stored entries, np values per
// propeller row.
void write_block_maneuvering(int s, int u, const MANEUVERING_DATA& d) {
    auto on = [s](int k) { return s == 0 || s >= k; };
    const int np = stored(d.nprop, MXMNVRPROP);
    auto list = [&](int lead, std::span<const float> v) {
        core::Items it;
        if (lead >= 0) it.add(lead);
        for (float x : v) it.add(x);
        core::write_list_items(u, it);
    };
    using Named = std::pair<std::string_view, float>;
    // Real records k0, k0 + 1, ...: false where the echo ends.
    auto run = [&](int k0, std::initializer_list<Named> recs) {
        for (const Named& r : recs) {
            if (!on(k0)) return false;
            real_rec(u, r.first, r.second);
            ++k0;
        }
        return true;
    };
    if (!run(1, {{"!Xmid=", d.Xmid}, {"!Lpp =", d.Lpp}, {"!zH  =", d.zH}, {"!zG  =", d.zG}, {"!t   =", d.t}})) return;
    for (int k = 6; k <= 26; ++k) {
        if (!on(k)) return;
        real_rec(u, HULL[k - 6], d.hull[k - 6]);
    }
    if (!on(27)) return;
    int_rec(u, "!Cdrag   =", d.Cdrag);
    if (d.Cdrag == 1) {
        if (!on(28)) return;
        text_rec(u, "!fehp    =", d.fehp);
    }
    if (d.Cdrag == 2 && !run(29, {{"!A1      =", d.A1}, {"!A2      =", d.A2}, {"!A3      =", d.A3}})) return;
    if (!on(32)) return;
    int_rec(u, "!nrudders   =", d.nrudders);
    if (!on(33)) return;
    real_rec(u, "!ruddmax   =", d.ruddmax);
    if (!on(34)) return;
    real_rec(u, "!xR  =", d.xR);
    if (!on(35)) return;
    real_rec(u, "!zR  =", d.zR);
    if (!on(36)) return;
    // The azipod flag restores the negative sign the option was read with.
    if (d.azipod)
        int_rec(u, "!Cprop (azipod)  =", -d.Cprop);
    else
        int_rec(u, "!Cprop   =", d.Cprop);
    if (!on(37)) return;
    int_rec(u, "!Cproptfrc   =", d.Cproptfrc);
    if (d.Cprop == 1 || d.Cprop == 2) {
        if (!on(38)) return;
        real_rec(u, "!Tp      =", d.Tp);
    }
    if (d.Cprop >= 3) {
        if (!on(39)) return;
        int_rec(u, "!Cproptype   =", d.Cproptype);
        if (d.Cproptype < 2) {
            for (int set = 0; set < (d.Cproptype == 1 ? MXMNVRPROP : 1); ++set) {
                const std::string n = std::to_string(set + 1);
                if (!on(40 + 2 * set)) return;
                text_rec(u, "!fkt(" + n + ")  =", d.fkt[set]);
                if (!on(41 + 2 * set)) return;
                text_rec(u, "!fkq(" + n + ")  =", d.fkq[set]);
            }
        }
        if (!on(48)) return;
        int_rec(u, "!nprop   =", d.nprop);
        if (!on(49)) return;
        // Propeller positions are echoed bare, one line per stored propeller.
        for (int i = 0; i < np; ++i) core::write(u, "(3g13.5)", d.xprop[i], d.yprop[i], d.zprop[i]);
        if (!on(50)) return;
        real_rec(u, "!propd   =", d.propd);
        if (!on(51)) return;
        real_rec(u, "!pdes   =", d.pdes);
        if (d.Cproptype == 2) {
            if (!run(52, {{"!DARp   =", d.DARp}, {"!pmin   =", d.pmin}, {"!pmax   =", d.pmax}, {"!pdot   =", d.pdot}}))
                return;
            if (!on(56)) return;
            int_rec(u, "!npcmd=", d.npcmd);
            if (!on(57)) return;
            for (int c = 0; c < stored(d.npcmd, MXMNVRCMD); ++c)
                list(d.ipcmd[c], std::span<const float>(d.pcmd[c].data(), static_cast<std::size_t>(np)));
        }
        if (!on(58)) return;
        for (int i = 0; i < np; ++i) {
            core::write_line(u, "!propdir,propn=");
            // Multiplying by 60 undoes the division made on reading, so the value shows in rpm
            // again.
            core::write(u, "(i13,g13.5)", d.propdir[i], 60.0f * d.propn[i]);
        }
        if (!on(59)) return;
        real_rec(u, "!rpmmax   =", 60.0f * d.rpmmax);
        if (!on(60)) return;
        real_rec(u, "!rpmmin   =", 60.0f * d.rpmmin);
        if (!on(61)) return;
        real_rec(u, "!wakef   =", d.wakef);
        if (!on(62)) return;
        real_rec(u, "!maxengpwr =", d.maxengpwr);
        if (d.Cprop >= 5) {
            if (!on(63)) return;
            real_rec(u, "!Qengmax =", d.Qengmax);
            if (!on(64)) return;
            real_rec(u, "!tdot =", d.tdot);
            if (!on(65)) return;
            if (np > 0) list(-1, std::span<const float>(d.Qengset.data(), static_cast<std::size_t>(np)));
            if (!on(66)) return;
            real_rec(u, "!ISystem =", d.ISystem);
        }
        if (d.Cprop >= 6) {
            if (!on(67)) return;
            if (np > 0) list(-1, std::span<const float>(d.Pengset.data(), static_cast<std::size_t>(np)));
        }
        if (d.Cprop >= 7) {
            if (!on(68)) return;
            text_rec(u, "!feng    =", d.feng);
            if (!on(69)) return;
            real_rec(u, "!RudGear =", d.RudGear);
            if (!on(70)) return;
            int_rec(u, "!nFuelRate=", d.nFuelRate);
            if (!on(71)) return;
            for (int c = 0; c < stored(d.nFuelRate, MXMNVRCMD); ++c)
                core::write(u, "(i5,g13.5)", d.iFuelRate[c], d.FuelRate[c]);
        }
    }
    if (!on(72)) return;
    int_rec(u, "!cthr   =", d.cthr);
    // Thruster records follow only for cthr = 1, as on reading.
    if (d.cthr != 1) return;
    if (!on(73)) return;
    int_rec(u, "!nthr   =", d.nthr);
    const int nt = stored(d.nthr, MXMNVRTHR);
    if (!on(74)) return;
    for (int i = 0; i < nt; ++i) {
        core::write(u, "(3g13.5)", d.xthr[i], d.ythr[i], d.thrmax[i]);
        core::write(u, "(g13.5)", d.thrdot[i]);
    }
    if (!on(75)) return;
    int_rec(u, "!ntcmd   =", d.ntcmd);
    if (!on(76)) return;
    for (int c = 0; c < stored(d.ntcmd, MXMNVRCMD); ++c)
        list(d.itcmd[c], std::span<const float>(d.tcmd[c].data(), static_cast<std::size_t>(nt)));
}

}  // namespace

// Clears only the option and the block count; every other value stays until a block overwrites it.
void INITMANEUVERING() {
    maneuvering_data().IMNVR = 0;
    maneuvering_data().MNVR_NBLOCKS = 0;
}

// Blocks for later ships read nothing and leave status at READ_OK.
void READMANEUVERING(int scratch, int msgunit, int ship, int limchk, int& status) {
    (void)limchk;
    status = READ_OK;
    if (ship > 1) return;
    MANEUVERING_DATA& d = maneuvering_data();
    d.MNVR_NBLOCKS += 1;
    d.IMNVR = 1;
    Records r(scratch, status);
    // The lambda lets any failed read end the whole chain with one return.
    [&] {
        const std::array<float*, 5> first = {&d.Xmid, &d.Lpp, &d.zH, &d.zG, &d.t};
        for (int k = 1; k <= 5; ++k)
            if (!r.read(k, core::Refs(*first[static_cast<std::size_t>(k - 1)]))) return;
        for (int i = 0; i < 21; ++i)
            if (!r.read(6 + i, core::Refs(d.hull[static_cast<std::size_t>(i)]))) return;
        if (!r.read(27, core::Refs(d.Cdrag))) return;
        if (d.Cdrag == 1 && !r.text(28, d.fehp)) return;
        if (d.Cdrag == 2 && (!r.read(29, core::Refs(d.A1)) || !r.read(30, core::Refs(d.A2)) || !r.read(31, core::Refs(d.A3))))
            return;
        if (!r.read(32, core::Refs(d.nrudders)) || !r.read(33, core::Refs(d.ruddmax)) || !r.read(34, core::Refs(d.xR)) ||
            !r.read(35, core::Refs(d.zR)) || !r.read(36, core::Refs(d.Cprop)))
            return;
        // A negative Cprop selects azipod and is stored as its magnitude; INT_MIN, whose magnitude
        // no int can hold, becomes INT_MAX.
        d.azipod = d.Cprop < 0;
        d.Cprop = d.Cprop == INT_MIN ? INT_MAX : std::abs(d.Cprop);
        if (!r.read(37, core::Refs(d.Cproptfrc))) return;
        if ((d.Cprop == 1 || d.Cprop == 2) && !r.read(38, core::Refs(d.Tp))) return;
        // read_thrusters runs even after read_propulsion stopped; its reads then do nothing.
        if (d.Cprop >= 3) read_propulsion(r, msgunit, d);
        read_thrusters(r, msgunit, d);
    }();
    // After a failure status keeps the failed record's number; otherwise a repeated block, whose
    // values overwrite the earlier ones, ends with GIVEN_TWICE.
    if (!r.failed()) status = d.MNVR_NBLOCKS > 1 ? GIVEN_TWICE : READ_OK;
}

void ECHOMANEUVERING(int status, int echounit, int ship, int instance) {
    const MANEUVERING_DATA& d = maneuvering_data();
    if (instance == 0 && d.MNVR_NBLOCKS == 0) return;
    if (ship > 1) {
        detail::ignored(echounit, msg::WRN_MANEUVERING_SHIP, ship);
        return;
    }
    detail::block_head(echounit, "$MANEUVERING:", "!Maneuvering model input");
    // With IMNVR other than 1 only the heading is written.
    if (d.IMNVR != 1) return;
    core::write_line(echounit, "!QTB-like Maneuvering model");
    write_block_maneuvering(status, echounit, d);
}

void CHKMANEUVERING(int msgunit, int& nerr) {
    const int opt = maneuvering_data().IMNVR;
    // Only 0, 1 and 2 pass; a block that was read always sets 1.
    if (opt < 0 || opt > 2) {
        detail::check_line(msgunit, msg::ERR_IMNVR, opt);
        ++nerr;
    }
}

void NDIMMANEUVERING(int mode, float rho, float grav, float len, float angin, float degrad) {
    NDIMMODULE_HOOK(mode, rho, grav, len, angin, degrad, "MNVR");
    MANEUVERING_DATA& d = maneuvering_data();
    if (d.IMNVR != 1) return;
    // Scales are computed in double, and each scaled value is rounded to float once.
    const double r = rho, g = grav, l = len;
    const double force = r * g * l * l * l, moment = force * l, speed = std::sqrt(g * l), time = std::sqrt(l / g);
    const double power = force * speed;
    auto scale = [](float& v, double f) { v = static_cast<float>(v * f); };
    const int np = stored(d.nprop, MXMNVRPROP), nt = stored(d.nthr, MXMNVRTHR);
    // The vertical positions are fractions of Lpp as read.
    if (d.Lpp != 0.0f)
        for (float* v : {&d.zH, &d.zG, &d.xR, &d.zR}) *v /= d.Lpp;
    // Lpp is scaled only after it has divided the positions above: Lpp = 150 and zG = 7.5 give zG
    // = 0.05, then Lpp = 1.5 for len = 100.
    scale(d.Lpp, 1.0 / l);
    scale(d.Xmid, 1.0 / l);
    // Tp divides by force / 1000, so it is taken in thousands of the force unit.
    scale(d.Tp, 1000.0 / force);
    if (d.Cdrag == 2) {
        // A1, A2 and A3 divide by rho sqrt(g L^5), rho L^2 and rho sqrt(L^3/g).
        scale(d.A1, 1.0 / (r * std::sqrt(g * std::pow(l, 5))));
        scale(d.A2, 1.0 / (r * l * l));
        scale(d.A3, 1.0 / (r * std::sqrt(l * l * l / g)));
    }
    if (d.Cprop >= 3) {
        scale(d.propd, 1.0 / l);
        scale(d.pdes, 1.0 / l);
        for (int i = 0; i < np; ++i) {
            scale(d.xprop[i], 1.0 / l);
            scale(d.yprop[i], 1.0 / l);
            scale(d.zprop[i], 1.0 / l);
            // Revolutions per second times the time scale: 2 with len = 100 and grav = 9.81
            // becomes 2 * 3.19, about 6.39.
            scale(d.propn[i], time);
        }
        scale(d.rpmmin, time);
        scale(d.rpmmax, time);
        scale(d.maxengpwr, 1.0 / power);
        if (d.Cproptype == 2) {
            scale(d.pmin, 1.0 / l);
            scale(d.pmax, 1.0 / l);
            for (int c = 0; c < stored(d.npcmd, MXMNVRCMD); ++c)
                for (int i = 0; i < np; ++i) scale(d.pcmd[c][i], 1.0 / l);
            scale(d.pdot, 1.0 / speed);
            // Both pitch states start at pdes, already non-dimensional here.
            for (int i = 0; i < np; ++i) d.pitchst1[i] = d.pitchst2[i] = d.pdes;
        }
    }
    if (d.Cprop >= 5) {
        scale(d.Qengmax, 1.0 / moment);
        for (int i = 0; i < np; ++i) scale(d.Qengset[i], 1.0 / moment);
        scale(d.tdot, time);
        scale(d.ISystem, 1.0 / (r * std::pow(l, 5)));
        // Throttle states start as Qengset / Qengmax; both are divided by moment, so the ratio
        // stays as read.
        for (int i = 0; i < np; ++i) d.throtst1[i] = d.throtst2[i] = d.Qengset[i] / d.Qengmax;
    }
    if (d.Cprop >= 6) {
        for (int i = 0; i < np; ++i) scale(d.Pengset[i], 1.0 / power);
        // For Cprop 6 and up the throttle states are set again, from Pengset / maxengpwr, both now
        // in power units.
        for (int i = 0; i < np; ++i) d.throtst1[i] = d.throtst2[i] = d.Pengset[i] / d.maxengpwr;
    }
    if (d.cthr == 1) {
        for (int c = 0; c < stored(d.ntcmd, MXMNVRCMD); ++c)
            for (int k = 0; k < nt; ++k) scale(d.tcmd[c][k], 1.0 / force);
        for (int k = 0; k < nt; ++k) {
            scale(d.thrmax[k], 1.0 / force);
            // thrdot is divided by force and multiplied by the time scale, as a force per time.
            scale(d.thrdot[k], time / force);
            scale(d.xthr[k], 1.0 / l);
            scale(d.ythr[k], 1.0 / l);
            // Thruster states start at zero.
            d.thrst1[k] = d.thrst2[k] = 0.0f;
        }
    }
    // Hull coefficients are divided by 1e5 for every option: 1200 becomes 0.012.
    for (float& c : d.hull) c /= 100000.0f;
    if (d.Cdrag == 1) {
        const int n = stored(d.nPowSpeed, MXMNVRPTS);
        for (int i = 0; i < n; ++i) {
            scale(d.PowSpeed[i], 1.0 / speed);
            scale(d.PowRes[i], 1.0 / force);
        }
        // The bounds take the first and last speeds after scaling; with an empty table they keep
        // their earlier values.
        if (n > 0) {
            d.PowSpeedLo = d.PowSpeed[0];
            d.PowSpeedHi = d.PowSpeed[static_cast<std::size_t>(n - 1)];
        }
    }
    if (d.Cprop >= 7)
        for (int row = 0; row < stored(d.nEngMapRPM, MXENGRPM); ++row) {
            // Column 0 of each engine-map row is scaled by the time scale, columns 1 to
            // nEngMapFuel as moments.
            scale(d.EngMap[row][0], time);
            for (int j = 1; j <= stored(d.nEngMapFuel, MXENGFUEL); ++j) scale(d.EngMap[row][j], 1.0 / moment);
        }
}

// Calls the hook alone; no maneuvering value moves to ship axes.
void TRNMANEUVERING(const ShipVectors& o, const ShipRotations& r, const ShipVectors& t) {
    TRNMODULE_HOOK(o, r, t, "MNVR");
}

}  // namespace zeview::modules
