// wrtaplt.cpp: WRTAPLT, the autopilot data written as a commented autopilot data set.
#include <algorithm>
#include <vector>

#include "config/config.hpp"
#include "config/messages.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"

namespace zeview::config {

namespace {

// Line kinds of the data set.
constexpr const char* INTS = "(12i6)";
// Format strings passed to core::write. REALS holds up to four reals per line, and INTS up to
// twelve integers.
constexpr const char* REALS = "(4g14.6)";
constexpr const char* INT_REAL = "(i6,g14.6)";
constexpr const char* INT_2REALS = "(i6,2g14.6)";

// Writes the shared autopilot record one numbered group at a time. Each group is a switch line
// followed by continuation lines chosen by that switch. overflow_ records that a count passed its
// table size, so the repeated last entries make the output differ from the data.
class AutopilotWriter {
public:
    // a_ is a reference to the record returned by aplt_data(), not a copy, so it shows that record
    // as it is when each group is written.
    explicit AutopilotWriter(int unit) : u_(unit), a_(aplt_data()) {}
    void group(int g);
    bool overflow() const { return overflow_; }

private:
    void comment(std::string_view text) { core::write_line(u_, text); }
    template <class... A>
    void line(const char* format, const A&... a) {
        core::write(u_, format, a...);
    }
    // One REALS line holding the three components of a location or direction.
    void reals(const std::array<float, 3>& v) { line(REALS, v[0], v[1], v[2]); }
    // Shared by several ITHRUST cases, which differ only in the comment text above the same three
    // gains.
    void thrust_gains(const char* text) {
        comment(text);
        line(REALS, a_.THRUSTP, a_.THRUSTI, a_.THRUSTD);
    }
    void propeller_block();
    void propeller_locations(const char* text);
    void group1();
    void group2();
    void pid_rudder() {
        comment("!02 (cont) RPGAIN, RIGAIN, RDGAIN - Proportional, Integral, and Differential");
        comment("!           gains for PID rudder controller");
        line(REALS, a_.RPGAIN, a_.RIGAIN, a_.RDGAIN);
    }
    void group5();

    int u_;
    const APLT_DATA& a_;
    bool overflow_ = false;
};

// Common to ITHRUST 6, 7 and 8; case 7 and case 8 add location and control lines after it.
void AutopilotWriter::propeller_block() {
    comment("!01 (cont) Cb - Hull block coefficient");
    line(REALS, a_.Cb);
    comment("!01 (cont) n_prop - number of propellers");
    line(INTS, a_.n_prop[0]);
    comment("!01 (cont) nbld_prop - number of blades per propeller");
    line(INTS, a_.nbld_prop);
    comment("!01 (cont) rps_prop - propeller revolution per unit time");
    line(REALS, a_.rps_prop);
    comment("!01 (cont) diam_prop - propeller diameter");
    line(REALS, a_.diam_prop);
    comment("!01 (cont) ptch_prop - propeller pitch");
    line(REALS, a_.ptch_prop);
    comment("!01 (cont) aexp_prop - propeller expanded area ratio");
    line(REALS, a_.aexp_prop);
    comment("!01 (cont) a0_kt_prop, a1_kt_prop, a2_kt_prop - regression coefficients for propeller "
            "thrust (0.0 if unknown)");
    line(REALS, a_.a0_kt_prop, a_.a1_kt_prop, a_.a2_kt_prop);
    comment("!01 (cont) tp0 - thrust deduction fraction");
    line(REALS, a_.tp0);
    comment("!01 (cont) wp0 - wake fraction for positive surge motion only");
    line(REALS, a_.wp0);
    comment("!01 (cont) wp_c1, wp_min - coefficients for wake fraction ");
    comment("!   as function of maneuvering motions");
    line(REALS, a_.wp_c1, a_.wp_min);
}

// Entries past a table repeat its last entry.
void AutopilotWriter::propeller_locations(const char* text) {
    comment(text);
    // Runs n_prop[0] times. The clamp keeps j at MXPROP-1 for every k past the table, so each
    // extra propeller repeats the last location and direction.
    for (int k = 1; k <= a_.n_prop[0]; ++k) {
        const int j = std::min(k, MXPROP) - 1;
        reals(a_.cent_prop[0][j]);
        reals(a_.drct_prop[0][j]);
    }
}

void AutopilotWriter::group1() {
    // Only the first entry of ITHRUST picks the continuation lines.
    const int it = a_.ITHRUST[0];
    comment("!01 ITHRUST - switch for thrust control");
    line(INTS, it);
    const auto speed = [&] {
        comment("!01 (cont) SPEED0 - specified target speed");
        line(REALS, a_.SPEED0);
    };
    // Maps 1-based jet number k to a 0-based index no greater than MXWJET-1.
    const auto jets = [&](int k) { return std::min(k, MXWJET) - 1; };
    // Values with no case here, such as 0, 1 and 9, write only the switch line.
    switch (it) {
        case 2: speed(); break;
        case 3: thrust_gains("!01 (cont) THRUSTP, THRUSTI, THRUSTD - PID gains for thrust control"); break;
        case 4:
            speed();
            thrust_gains("!01 (cont) THRUSTP, THRUSTI, THRUSTD - PID gains for thrust control");
            break;
        case 5:
            comment("!01 (cont) K1THRUST, K2THRUST, B1THRUST - thrust spring coefficients");
            line(REALS, a_.K1THRUST, a_.K2THRUST, a_.B1THRUST);
            comment("!01 (cont) NFILTTHRUST - surge data filter length (time steps)");
            line(INTS, a_.NFILTTHRUST);
            break;
        case 6: propeller_block(); break;
        case 7:
            propeller_block();
            propeller_locations("!01 (cont) cent_prop(3), drct_prop(3) propeller thrust location and direction");
            break;
        case 8:
            propeller_block();
            comment("!01 (cont) THRUST_LOC - 0 = apply at CG in ship-fixed surge, ");
            comment("!01 (cont) 1 = specified thrust direction and location");
            line(INTS, a_.THRUST_LOC);
            // The location lines appear only when THRUST_LOC, just written, is nonzero, so a
            // reader can follow that switch.
            if (a_.THRUST_LOC != 0)
                propeller_locations("!01 (cont) cent_prop(3), drct_prop(3), propeller thrust location and direction");
            speed();
            comment("!01 (cont) RPS_REF - reference propeller rps");
            line(REALS, a_.RPS_REF);
            comment("!01 (cont) RPS_PROP_MIN, RPS_PROP_MAX - min & max propeller rps");
            line(REALS, a_.RPS_PROP_MIN, a_.RPS_PROP_MAX);
            comment("!01 (cont) PROP_DYN_TM, time constant for propeller dynamics linear 1st-order lag");
            line(REALS, a_.PROP_DYN_TM);
            thrust_gains("!01 (cont) THRUSTP, THRUSTI, THRUSTD - PID gains for propeller thrust control");
            break;
        case 10:
        case 11:
            // 10 and 11 share the jet loop below; 11 first writes gains, %hp limits and their
            // rates, and the two branches close the first comment line differently before the
            // shared second line.
            if (it == 11) {
                thrust_gains("!01 (cont) THRUSTP, THRUSTI, THRUSTD - PID gains for waterjet thrust control");
                comment("!01 (cont) WJHPPCTMIN, WJHPPCTMAX - min & max waterjet %hp");
                line(REALS, a_.WJHPPCTMIN, a_.WJHPPCTMAX);
                comment("!01 (cont) DWJHPPCTMIN, DWJHPPCTMAX - min & max waterjet %hp time rate of change");
                line(REALS, a_.DWJHPPCTMIN, a_.DWJHPPCTMAX);
                comment("!01 (cont) n_wjet - number of waterjets");
                line(INTS, a_.n_wjet);
                comment("!01 (cont) cent_wjet(3), drct_wjet(3), hppct - center location");
            } else {
                comment("!01 (cont) n_wjet - number of water jets");
                line(INTS, a_.n_wjet);
                comment("!01 (cont) cent_wjet(3), drct_wjet(3), hppct - center location,");
            }
            comment("!    unit vector and % of design HP of the water jet");
            // Each jet gives three lines: centre, direction, then its %hp alone on a REALS line.
            for (int k = 1; k <= a_.n_wjet; ++k) {
                reals(a_.cent_wjet[jets(k)]);
                reals(a_.drct_wjet[jets(k)]);
                line(REALS, a_.hppct[jets(k)]);
            }
            break;
        case 12:
            thrust_gains("!01 (cont) THRUSTP, THRUSTI, THRUSTD - PID gains for thrust control");
            comment("!01 (cont) n_wjet - number of water jets");
            line(INTS, a_.n_wjet);
            comment("!01 (cont) cent_wjet(3), drct_wjet(3) - location and unit direction vector");
            comment("!          for each waterjet");
            for (int k = 1; k <= a_.n_wjet; ++k) {
                reals(a_.cent_wjet[jets(k)]);
                reals(a_.drct_wjet[jets(k)]);
            }
            break;
        case 13:
        case 14:
            comment("!01 (cont) n_wjet - number of water jets");
            line(INTS, a_.n_wjet);
            comment("!01   for each waterjet ...");
            for (int k = 1; k <= a_.n_wjet; ++k) {
                comment("!01        cent_wjet(3) - center point");
                reals(a_.cent_wjet[jets(k)]);
                comment("!01        drct_wjet(3) - thrust direction");
                reals(a_.drct_wjet[jets(k)]);
                // Only kind 14 has an intake point, so each jet takes four lines instead of three.
                if (it == 14) {
                    comment("!01        intk_wjet(3) - intake point");
                    reals(a_.intk_wjet[jets(k)]);
                }
                comment("!01        thrst_wjet - thrust");
                line(REALS, a_.thrst_wjet[jets(k)]);
            }
            break;
        case -1:
            comment("!01 (cont) KLMOOR, KQMOOR - Linear, quadratic spring coefs. for mooring model");
            line(REALS, a_.KLMOOR, a_.KQMOOR);
            comment("!01 (cont) RMOOR0 - Mooring attachment point in input coordinate system");
            // Only the first attachment point, RMOOR0[0][0], is written for kinds -1, -4 and -5;
            // kind -6 writes one point per cable.
            reals(a_.RMOOR0[0][0]);
            break;
        case -4:
        case -5:
            comment("!01 (cont) RMOOR0 - Mooring attachment point in input coordinate system");
            reals(a_.RMOOR0[0][0]);
            comment("!01 (cont) MASSMOOR - Mooring system inertial mass matrix");
            // Row by row, while the reader takes the matrix column by column.
            for (int i = 0; i < 3; ++i) line(REALS, a_.MASSMOOR[0][i], a_.MASSMOOR[1][i], a_.MASSMOOR[2][i]);
            break;
        case -6:
            comment("!01 (cont) NMOOR - number of cubic spring mooring cables");
            line(INTS, a_.NMOOR);
            for (int k = 1; k <= a_.NMOOR; ++k) {
                // Cables past MXMOOR repeat the last cable's values.
                const int j = std::min(k, MXMOOR) - 1;
                comment("!01 (cont) KMOOR(1-4) - cubic spring coefs. for force");
                line(REALS, a_.KMOOR[j][0], a_.KMOOR[j][1], a_.KMOOR[j][2], a_.KMOOR[j][3]);
                comment("!01 (cont) XMOOR - initial reel-in distance");
                line(REALS, a_.XMOOR[j]);
                comment("!01 (cont) MVMOOR(1-3) - direction of spring force away from ship");
                reals(a_.MVMOOR[j]);
                comment("!01 (cont) RMOOR0(1-3) - Mooring attachment point in input coordinate system");
                reals(a_.RMOOR0[0][j]);
            }
            break;
        default: break;
    }
}

void AutopilotWriter::group2() {
    comment("!02 ICOURSE - switch for course keeping autopilot");
    line(INTS, a_.ICOURSE);
    // Values with no case here, such as 0, write only the ICOURSE line.
    switch (a_.ICOURSE) {
        case -3:
            comment("!02 (cont) NTARGET VTARGET0(2) - # of targets (waypoints), target speed");
            line(INT_2REALS, a_.NTARGET, a_.VTARGET0[0], a_.VTARGET0[1]);
            comment("!02 (cont) DTARGET0 - distance tolerance when the target is considered met");
            line(REALS, a_.DTARGET0);
            comment("!02 (cont)  RTARGET0(1:2,1:NTARGET)- initial positions of the waypoints");
            for (int k = 1; k <= a_.NTARGET; ++k) {
                // Waypoints past MXSPEC repeat the last stored position.
                const auto& p = a_.RTARGET0[std::min(k, MXSPEC) - 1];
                line(REALS, p[0], p[1]);
            }
            pid_rudder();
            break;
        case -2:
            comment("!02 (cont)  ISZIG RUDZIG YAWZIP - zig-zag start, deflection, check angle");
            line(INT_2REALS, a_.ISZIG, a_.RUDZIG, a_.YAWZIP);
            break;
        case -1:
            comment("!02 (cont)  NRDC - number of specified rudder deflections");
            line(INTS, a_.NRDC);
            comment("!02 (cont) RDCSTP(i),RDCDEF(i) - Specified time steps and deflection angles");
            for (int k = 1; k <= a_.NRDC; ++k) {
                const int j = std::min(k, MXSPEC) - 1;
                line(INT_REAL, a_.RDCSTP[j], a_.RDCDEF[j]);
            }
            // The warning goes into the data set as a line, and overflow_ makes WRTAPLT also
            // report WRN359_INACCURATE on the message unit.
            if (a_.NRDC > MXSPEC) {
                comment(msg::WRN359_MXSPEC);
                overflow_ = true;
            }
            break;
        case 1:
        case 2:
        case 3:
            comment("!02 (cont) DTARGET - target distance for making up drift");
            line(REALS, a_.DTARGET);
            pid_rudder();
            break;
        case 4:
            comment("!02 (cont) SPRNGKS SPRNGKS2 SPRNGBS - coefficients for soft spring in sway");
            line(REALS, a_.SPRNGKS, a_.SPRNGKS2, a_.SPRNGBS);
            comment("!02 (cont) SPRNGKY SPRNGKY2 SPRNGBY - coefficients for soft spring in yaw");
            line(REALS, a_.SPRNGKY, a_.SPRNGKY2, a_.SPRNGBY);
            break;
        default: break;
    }
}

void AutopilotWriter::group5() {
    comment("!05 IROLLS - switch for roll stabilization");
    line(INTS, a_.IROLLS);
    // Only IROLLS 1 and 2 have continuation lines.
    if (a_.IROLLS == 1) {
        comment("!05 (cont) RRSTABGAIN - gain for rudder roll stabilization");
        line(REALS, a_.RRSTABGAIN1);
    } else if (a_.IROLLS == 2) {
        comment("!05 (cont) FSARFGAIN, FLIMIT0, ULIMIT0 - gain and force limit for");
        comment("!          force specified anti-rolling fins");
        line(REALS, a_.FSARFGAIN, a_.FLIMIT0, a_.ULIMIT0);
        comment("!05 (cont) XARFIN() - fin location");
        reals(a_.XARFIN);
        comment("!05 (cont) fARFIN() - fin force vector");
        reals(a_.FARFIN);
    }
}

void AutopilotWriter::group(int g) {
    switch (g) {
        case 1: group1(); break;
        case 2: group2(); break;
        case 3: {
            comment("!03 NRUD, KRUD(i) -  number of rudders, fin index of each");
            // The count comes first, then one fin index per rudder, all on one INTS line: NRUD 2
            // with KRUD {3,4} gives "2 3 4".
            std::vector<int> list{a_.NRUD};
            for (int k = 1; k <= a_.NRUD; ++k) list.push_back(a_.KRUD[std::min(k, MXFIN) - 1]);
            line(INTS, list);
            if (a_.NRUD > MXFIN) {
                comment(msg::WRN359_MXFIN);
                overflow_ = true;
            }
            break;
        }
        case 4:
            comment("!04 RUDLIM, RUDDRT, RUDPBD, RDVINC  - Rudder inputs : maximum deflection");
            comment("!   limit (deg), maximum deflection rate (deg/unit time), proportional");
            comment("!   band (deg), velocity increment (velocity units)");
            line(REALS, a_.RUDLIM, a_.RUDDRT, a_.RUDPBD, a_.RDVINC);
            break;
        case 5: group5(); break;
        case 6:
            comment("!06 IEXTFOR - external force option flag");
            line(INTS, a_.IEXTFOR);
            break;
        default: break;
    }
}

}  // namespace

// With negative ngroup nothing is written and the run stops. With 0, all six groups are written
// and the function returns. With a positive value, groups 1 to min(ngroup,6) are written and the
// run then stops: ngroup 3 writes groups 1, 2 and 3, because g=4 fails the loop test. Group 1 is
// written for any ngroup of 0 or more.
void WRTAPLT(int ngroup, int msgunit, int unit) {
    if (ngroup >= 0) {
        AutopilotWriter wr(unit);
        for (int g = 1; g <= 6 && (g == 1 || ngroup == 0 || ngroup >= g); ++g) wr.group(g);
        // Reported before the stop, so the message appears even when a partial write ends the run.
        if (wr.overflow()) {
            core::write(msgunit, msg::WRN359_INACCURATE);
        }
        if (ngroup == 0) return;
    }
    // Reached for every ngroup except 0.
    core::STOPRUN(1, msg::READ_ABORT);
}

}  // namespace zeview::config
