// WRTAPLT and RDAPLT: the commented autopilot data set, its reader, version rule, checks
// and the counts of its fixed tables.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "config/config_testing.hpp"
#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "config/echo_unit.hpp"
#include "support/temp_dir.hpp"

using namespace zeview;
using namespace zeview::config;

namespace {

// Resets the shared autopilot data to a value-initialised APLT_DATA and then applies DEFAPLT, so
// every case starts from the same state. The tests call it again before each read, so any value
// found afterwards must have come from the text and not from what was set before writing.
void defaults() {
    aplt_data() = APLT_DATA{};
    DEFAPLT(1.0f, 1.0f, 1.0f, 1.0f);
}

// Captures what WRTAPLT writes on unit 24 with a group count of 0. GroupCountEndsTheRun shows that
// a count of 2 stops the run after group 2, and that -1 or 7 abort it.
std::string write_aplt() {
    return test::written(24, [](int u) { WRTAPLT(0, 6, u); });
}

// Result of one RDAPLT call. The status starts at -99 so that a read which never sets it stands
// out. The messages are what went to unit 6. The next field holds the line the echo unit hands out
// after the read, which shows how much of the text was used.
struct AutopilotRead {
    int status = -99;
    std::string messages;
    std::string next;
};

// The text is served on unit 25 and unit 6 is captured before RDAPLT runs, so its error lines end
// up in messages. With icheck 0 the later checks are off; DeflectionsAndWaypointsPastTheTable
// shows that icheck 1 gives status 6 and clamps NRDC.
AutopilotRead read_aplt(const std::string& text, int version = PROGRAM_VERSION, int icheck = 0) {
    AutopilotRead r;
    test::EchoUnit echo(25, text);
    core::UnitCapture cap(6);
    RDAPLT(echo.unit(), 6, version, icheck, r.status);
    r.messages = cap.text();
    r.next = echo.next_line();
    return r;
}

#undef SAME
// Each field is wrapped in a one-element std::array so that scalars and arrays go through the same
// comparison, labelled with the field's name. The #undef before it clears any earlier SAME.
#define SAME(f) test::expect_same_array(std::array{a.f}, std::array{b.f}, #f)
// Compares every field the round trip should restore. The roll-stabiliser fields are left out
// because only those of the chosen IROLLS are written; the round-trip test checks them on their
// own.
void expect_same_aplt(const APLT_DATA& a, const APLT_DATA& b) {
    SAME(ITHRUST); SAME(SPEED0); SAME(THRUSTP); SAME(THRUSTI); SAME(THRUSTD); SAME(K1THRUST);
    SAME(K2THRUST); SAME(B1THRUST); SAME(NFILTTHRUST); SAME(Cb); SAME(n_prop); SAME(nbld_prop);
    SAME(rps_prop); SAME(diam_prop); SAME(ptch_prop); SAME(aexp_prop); SAME(a0_kt_prop);
    SAME(a1_kt_prop); SAME(a2_kt_prop); SAME(tp0); SAME(wp0); SAME(wp_c1); SAME(wp_min);
    SAME(THRUST_LOC); SAME(cent_prop); SAME(drct_prop); SAME(RPS_REF); SAME(RPS_PROP_MIN);
    SAME(RPS_PROP_MAX); SAME(PROP_DYN_TM); SAME(n_wjet); SAME(cent_wjet); SAME(drct_wjet);
    SAME(intk_wjet); SAME(thrst_wjet); SAME(hppct); SAME(fact_wjet); SAME(WJHPPCTMIN);
    SAME(WJHPPCTMAX); SAME(DWJHPPCTMIN); SAME(DWJHPPCTMAX); SAME(NMOOR); SAME(KMOOR);
    SAME(XMOOR); SAME(MVMOOR); SAME(RMOOR0); SAME(MASSMOOR); SAME(KLMOOR); SAME(KQMOOR);
    SAME(ICOURSE); SAME(NRDC); SAME(RDCSTP); SAME(RDCDEF); SAME(ISZIG); SAME(RUDZIG);
    SAME(YAWZIP); SAME(NTARGET); SAME(VTARGET0); SAME(DTARGET0); SAME(RTARGET0); SAME(DTARGET);
    SAME(RPGAIN); SAME(RIGAIN); SAME(RDGAIN); SAME(SPRNGKS); SAME(SPRNGKS2); SAME(SPRNGBS);
    SAME(SPRNGKY); SAME(SPRNGKY2); SAME(SPRNGBY); SAME(NRUD); SAME(KRUD); SAME(RUDLIM);
    SAME(RUDDRT); SAME(RUDPBD); SAME(RDVINC); SAME(IROLLS); SAME(IEXTFOR);
}
#undef SAME

// Fills the propeller model for n propellers. With locations false, cent_prop and drct_prop keep
// their defaults, as for the kinds written without positions. The sign alternates by index: k=0
// gives y -0.0625, k=1 gives +0.0625. The direction's z component is 0.125*k.
void propeller_values(APLT_DATA& a, int n, bool locations = true) {
    a.Cb = 0.575f;
    a.n_prop[0] = n;
    a.nbld_prop = 5;
    a.rps_prop = 2.25f;
    a.diam_prop = 0.0425f;
    a.ptch_prop = 0.0375f;
    a.aexp_prop = 0.65f;
    a.a0_kt_prop = 0.35f;
    a.a1_kt_prop = -0.25f;
    a.a2_kt_prop = -0.125f;
    a.tp0 = 0.15f;
    a.wp0 = 0.25f;
    a.wp_c1 = 0.5f;
    a.wp_min = 0.05f;
    for (int k = 0; k < (locations ? n : 0); ++k) {
        a.cent_prop[0][k] = {-0.5f, 0.0625f * (k % 2 ? 1 : -1), -0.03125f};
        a.drct_prop[0][k] = {1.0f, 0.0f, 0.125f * k};
    }
}

// The waterjet values that thrust kind `it` carries.
void waterjet_values(APLT_DATA& a, int it, int n) {
    a.ITHRUST[0] = it;
    a.n_wjet = n;
    for (int k = 0; k < n; ++k) {
        a.cent_wjet[k] = {-0.4375f, 0.03125f * k, -0.0125f};
        a.drct_wjet[k] = {-1.0f, 0.0f, 0.0625f};
        // Only kind 14 carries intakes, kinds 13 and 14 carry thrusts, and kinds up to 11 carry
        // power percentages. For k=2 that gives a thrust of 1502 and a power of 90.
        if (it == 14) a.intk_wjet[k] = {-0.375f, 0.03125f * k, -0.025f};
        if (it >= 13) a.thrst_wjet[k] = 1500.0f + k;
        if (it <= 11) a.hppct[k] = 80.0f + 5.0f * k;
    }
}

// One round-trip case: a trace label and the changes applied on top of the defaults before
// writing.
struct AutopilotRoundTrip {
    const char* what;
    std::function<void(APLT_DATA&)> setup;
};

// Each entry picks one thrust kind (ITHRUST), course mode (ICOURSE), rudder layout or roll switch,
// and sets just the fields that choice writes.
const AutopilotRoundTrip kAutopilotRoundTrips[] = {
    {"defaults", [](APLT_DATA&) {}},
    {"target speed", [](APLT_DATA& a) { a.ITHRUST[0] = 2; a.SPEED0 = 7.5f; }},
    {"thrust PID", [](APLT_DATA& a) { a.ITHRUST[0] = 3; a.THRUSTP = 12.5f; a.THRUSTI = 0.5f; a.THRUSTD = 0.0625f; }},
    {"speed and PID", [](APLT_DATA& a) { a.ITHRUST[0] = 4; a.SPEED0 = 1.25f; a.THRUSTP = 3.0f; }},
    {"thrust springs", [](APLT_DATA& a) {
         // The thrust springs read back here under PROGRAM_VERSION. VersionRuleOfTheThrustSprings
         // shows that some versions read a 5 in group 1 as another kind.
         a.ITHRUST[0] = 5; a.K1THRUST = 1.5f; a.K2THRUST = 2.5e-4f; a.B1THRUST = 3.5f; a.NFILTTHRUST = 250; }},
    {"propeller model", [](APLT_DATA& a) { a.ITHRUST[0] = 6; propeller_values(a, 2, false); }},
    {"propellers with locations", [](APLT_DATA& a) { a.ITHRUST[0] = 7; propeller_values(a, MXPROP); }},
    {"propeller rps control with locations", [](APLT_DATA& a) {
         // THRUST_LOC 1 with locations is set against the case below, which uses THRUST_LOC 0
         // without them.
         a.ITHRUST[0] = 8; propeller_values(a, 3); a.THRUST_LOC = 1; a.SPEED0 = 6.25f; a.RPS_REF = 2.5f;
         a.RPS_PROP_MIN = 0.5f; a.RPS_PROP_MAX = 3.5f; a.PROP_DYN_TM = 1.75f; a.THRUSTI = 0.25f; }},
    {"propeller rps control at the CG", [](APLT_DATA& a) {
         a.ITHRUST[0] = 8; propeller_values(a, 1, false); a.THRUST_LOC = 0; a.PROP_DYN_TM = 0.5f; }},
    {"waterjets", [](APLT_DATA& a) { waterjet_values(a, 10, 2); }},
    {"waterjet power control", [](APLT_DATA& a) {
         // Fills the waterjet table to MXWJET.
         waterjet_values(a, 11, MXWJET); a.WJHPPCTMIN = 10.0f; a.WJHPPCTMAX = 100.0f;
         a.DWJHPPCTMIN = -5.0f; a.DWJHPPCTMAX = 5.0f; a.THRUSTP = 0.75f; }},
    {"waterjet directions", [](APLT_DATA& a) { waterjet_values(a, 12, 1); a.THRUSTD = 0.5f; }},
    {"waterjet thrusts", [](APLT_DATA& a) { waterjet_values(a, 13, 3); }},
    {"waterjet intakes", [](APLT_DATA& a) { waterjet_values(a, 14, 2); }},
    {"linear mooring", [](APLT_DATA& a) {
         // Negative ITHRUST values select the mooring kinds; NMOOR 1 uses only the first mooring
         // point.
         a.ITHRUST[0] = -1; a.NMOOR = 1; a.KLMOOR = 12.5f; a.KQMOOR = 0.25f; a.RMOOR0[0][0] = {0.5f, 0.0f, -0.125f}; }},
    {"mooring mass (symmetric)", [](APLT_DATA& a) {
         a.ITHRUST[0] = -4; a.NMOOR = 1; a.RMOOR0[0][0] = {1.0f, 2.0f, 3.0f};
         // The matrix is symmetric because the reader fills it column by column and the writer
         // writes row by row. A non-symmetric matrix would read back transposed, as
         // MooringMassIsTakenColumnByColumn shows.
         a.MASSMOOR = {{{5.0f, 0.5f, 0.25f}, {0.5f, 6.0f, 0.125f}, {0.25f, 0.125f, 7.0f}}}; }},
    {"cubic mooring cables", [](APLT_DATA& a) {
         // Uses every mooring slot; MVMOOR's y component alternates -1, +1 across the cables.
         a.ITHRUST[0] = -6; a.NMOOR = MXMOOR;
         for (int k = 0; k < MXMOOR; ++k) {
             a.KMOOR[k] = {1.0f + k, 0.5f, 0.25f, 0.125f};
             a.XMOOR[k] = 0.0625f * k;
             a.MVMOOR[k] = {0.0f, k % 2 ? 1.0f : -1.0f, 0.0f};
             a.RMOOR0[0][k] = {0.25f * k, 0.5f, -0.0625f};
         } }},
    {"waypoints and zero integral gain", [](APLT_DATA& a) {
         // RIGAIN is left at its default, as the label says. RTARGET0 runs from (0,-50) to
         // (300,-12.5).
         a.ICOURSE = -3; a.NTARGET = 4; a.VTARGET0 = {7.5f, 0.25f}; a.DTARGET0 = 2.5f;
         for (int k = 0; k < 4; ++k) a.RTARGET0[k] = {100.0f * k, -50.0f + 12.5f * k};
         a.RPGAIN = 1.5f; a.RDGAIN = 0.75f; }},
    {"zig-zag", [](APLT_DATA& a) { a.ICOURSE = -2; a.ISZIG = 120; a.RUDZIG = 35.0f; a.YAWZIP = 20.0f; }},
    {"specified rudder deflections", [](APLT_DATA& a) {
         // Fills the deflection table to MXSPEC with steps 1, 11, 21 and so on, and deflections
         // from -10 upward in steps of 0.5.
         a.ICOURSE = -1; a.NRDC = MXSPEC;
         for (int k = 0; k < MXSPEC; ++k) { a.RDCSTP[k] = 10 * k + 1; a.RDCDEF[k] = 0.5f * k - 10.0f; } }},
    {"course keeping PID 3", [](APLT_DATA& a) { a.ICOURSE = 3; a.DTARGET = 25.0f; a.RIGAIN = 0.125f; }},
    {"soft springs", [](APLT_DATA& a) {
         a.ICOURSE = 4; a.SPRNGKS = 1.5f; a.SPRNGKS2 = 2.5f; a.SPRNGBS = 3.5f;
         a.SPRNGKY = 4.5f; a.SPRNGKY2 = 5.5f; a.SPRNGBY = 6.5f; }},
    {"many rudders and external force", [](APLT_DATA& a) {
         // Thirteen rudders with fin indices 3 to 15 still read back unchanged.
         a.NRUD = 13;
         for (int k = 0; k < 13; ++k) a.KRUD[k] = k + 3;
         a.RUDLIM = 30.0f; a.RUDDRT = 2.3f; a.RUDPBD = 2.5f; a.RDVINC = 0.125f; a.IEXTFOR = 2; }},
    {"no rudders", [](APLT_DATA& a) { a.NRUD = 0; }},
    {"rudder roll stabilisation", [](APLT_DATA& a) { a.IROLLS = 1; }},
    {"anti-rolling fins", [](APLT_DATA& a) { a.IROLLS = 2; }},
};

}  // namespace

// For each case the test resets, applies the setup, writes, resets again and reads the text with
// its "!" lines removed. It then expects status 0, no messages and all input used ("<end>").
TEST(AutopilotRoundTrip, WrittenDataSetReadsBackUnchanged) {
    for (const AutopilotRoundTrip& rt : kAutopilotRoundTrips) {
        SCOPED_TRACE(rt.what);
        defaults();
        rt.setup(aplt_data());
        APLT_DATA& roll = aplt_data();
        // These roll values are set in every case whatever IROLLS is, so that the checks below can
        // tell that unchosen stabilisers are not written.
        roll.RRSTABGAIN1 = 0.875f;
        roll.FSARFGAIN = 2.5f;
        roll.FLIMIT0 = 1.0e5f;
        roll.ULIMIT0 = 3.75f;
        roll.XARFIN = {0.25f, 0.125f, -0.0625f};
        roll.FARFIN = {0.0f, 1.0f, 0.5f};
        const APLT_DATA src = aplt_data();
        const std::string text = write_aplt();

        defaults();
        const AutopilotRead r = read_aplt(test::strip_comments(text));
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.messages, "");
        EXPECT_EQ(r.next, "<end>");
        expect_same_aplt(aplt_data(), src);
        // Only the values of the chosen stabilisation are written and read back.
        const APLT_DATA& got = aplt_data();
        // A field of a stabiliser that was not chosen comes back as 0, because the reset left it
        // so and nothing was read into it.
        EXPECT_FLOAT_EQ(got.RRSTABGAIN1, src.IROLLS == 1 ? 0.875f : 0.0f);
        EXPECT_FLOAT_EQ(got.FSARFGAIN, src.IROLLS == 2 ? 2.5f : 0.0f);
        EXPECT_FLOAT_EQ(got.FLIMIT0, src.IROLLS == 2 ? 1.0e5f : 0.0f);
        EXPECT_FLOAT_EQ(got.ULIMIT0, src.IROLLS == 2 ? 3.75f : 0.0f);
        if (src.IROLLS == 2) {
            EXPECT_EQ(got.XARFIN, (std::array<float, 3>{0.25f, 0.125f, -0.0625f}));
            EXPECT_EQ(got.FARFIN, (std::array<float, 3>{0.0f, 1.0f, 0.5f}));
        }
    }
}

// The roll stabiliser read goes on to the module that holds it: IROLLS 1 to the rudder
// gains, IROLLS 2 to the force-specified fin, nothing otherwise.
TEST(RDAPLT, HandsTheRollStabiliserToItsModule) {
    // The vector is static so that the captureless lambdas can reach it. It is cleared because a
    // static keeps its contents across repeated test runs.
    static std::vector<std::string> handed;
    handed.clear();
    InputModuleLinks& links = input_module_links();
    links.rrstab_from_autopilot = [](const APLT_DATA& a) { handed.push_back("rrstab " + std::to_string(a.RRSTABGAIN1)); };
    links.fsarf_from_autopilot = [](const APLT_DATA& a) {
        handed.push_back("fsarf " + std::to_string(a.FSARFGAIN) + " " + std::to_string(a.FARFIN[2]));
    };
    // IROLLS 0 must hand nothing on, so only two entries are expected for the three reads.
    for (int irolls : {0, 1, 2}) {
        defaults();
        APLT_DATA& a = aplt_data();
        a.IROLLS = irolls;
        a.RRSTABGAIN1 = 0.5f;
        a.FSARFGAIN = 2.5f;
        a.FARFIN = {0.0f, 1.0f, 0.75f};
        const std::string text = write_aplt();
        defaults();
        EXPECT_EQ(read_aplt(test::strip_comments(text)).status, 0);
    }
    // std::to_string prints six decimals, which gives "0.500000".
    EXPECT_EQ(handed, (std::vector<std::string>{"rrstab 0.500000", "fsarf 2.500000 0.750000"}));
    // The links are restored so that later tests do not push into handed.
    links = InputModuleLinks{};
}

TEST(RDAPLT, VersionRuleOfTheThrustSprings) {
    struct Case {
        int version;
        int ithrust;
        const char* next;  // the line after the data set is read
    };
    // Group 1 is "5" and, when the version rule applies, the next line is ICOURSE.
    const std::string text = " 5\n 2\n 9.0 1.0 0.0 0.5\n 1 1\n 35 20 5 0\n 0\n 0\n";
    // Versions 310 and 312 read the 5 as kind 10, and 314 and 328 read it as 9. These then take "
    // 2" as ICOURSE and "9.0" as DTARGET. Versions 311, 417 and 0 keep 5 and take the spring
    // values from the following lines: K1THRUST from "2" and K2THRUST from "9.0". The rest is then
    // misaligned and the read fails.
    const Case cases[] = {{312, 10, "<end>"}, {310, 10, "<end>"}, {314, 9, "<end>"}, {328, 9, "<end>"},
                          {311, 5, ""}, {417, 5, ""}, {0, 5, ""}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.version);
        defaults();
        const AutopilotRead r = read_aplt(text, k.version);
        EXPECT_EQ(aplt_data().ITHRUST[0], k.ithrust);
        if (k.ithrust == 5) {
            // The four thrust-spring values are taken from the following lines.
            EXPECT_FLOAT_EQ(aplt_data().K1THRUST, 2.0f);
            EXPECT_FLOAT_EQ(aplt_data().K2THRUST, 9.0f);
            EXPECT_NE(r.status, 0);
        } else {
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(aplt_data().ICOURSE, 2);
            EXPECT_FLOAT_EQ(aplt_data().DTARGET, 9.0f);
            EXPECT_EQ(r.next, k.next);
        }
    }
}

TEST(RDAPLT, StatusesOfFailedGroups) {
    struct Case {
        const char* what;
        const char* text;
        int status;
    };
    // Across these cases, input that ends inside group n gives -n and an unreadable value in group
    // n gives n.
    const Case cases[] = {
        {"complete", " 1\n 0\n 0\n 35 20 5 0\n 0\n 0\n", 0},
        {"ends after group 1", " 1\n", -2},
        {"ends inside the propeller list", " 6 0.6 1 4\n", -1},
        {"letter in the rudder inputs", " 1\n 0\n 0\n 35 x 5 0\n 0\n 0\n", 4},
        {"ends before the external force", " 1\n 0\n 0\n 35 20 5 0\n 0\n", -6},
        {"mooring mass list fails", " -4 1 2 3 x\n", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        defaults();
        EXPECT_EQ(read_aplt(k.text).status, k.status);
    }
    // The value left over from the last case, " -4 1 2 3 x", where the list fails after the kind
    // has been taken.
    EXPECT_EQ(aplt_data().NMOOR, 1);  // set for -4 even when its list fails
}

TEST(RDAPLT, SwitchesWithoutParametersLeaveTheNextLineToTheNextGroup) {
    defaults();
    // Kinds 9 and 5 need no parameter lines, so " 5" is read as ICOURSE and " 2 4 6" as NRUD 2
    // with fin indices 4 and 6. The last line sets IEXTFOR to 1.
    const AutopilotRead r = read_aplt(" 9\n 5\n 2 4 6\n 30 10 2 0\n 0\n 1\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(aplt_data().ITHRUST[0], 9);
    EXPECT_EQ(aplt_data().ICOURSE, 5);
    EXPECT_EQ(aplt_data().NRUD, 2);
    EXPECT_EQ(aplt_data().KRUD[1], 6);
    EXPECT_EQ(aplt_data().IEXTFOR, 1);
}

TEST(RDAPLT, PropellerListOverFourteenLines) {
    defaults();
    // Each of the fourteen propeller values after the kind sits on its own line, and the list is
    // still read in order.
    const AutopilotRead r = read_aplt(" 6\n 0.6\n 2\n 4\n 2.5\n 0.04\n 0.03\n 0.6\n 0.3\n -0.2\n -0.1\n 0.15\n 0.2\n 0.4\n 0.05\n"
                             " 0\n 0\n 35 20 5 0\n 0\n 0\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FLOAT_EQ(aplt_data().Cb, 0.6f);
    EXPECT_EQ(aplt_data().n_prop[0], 2);
    EXPECT_FLOAT_EQ(aplt_data().wp_min, 0.05f);
}

TEST(RDAPLT, MooringMassIsTakenColumnByColumn) {
    defaults();
    // The three zeros come before the nine mass values 1 to 9.
    const AutopilotRead r = read_aplt(" -5  0 0 0  1 2 3 4 5 6 7 8 9\n 0\n 0\n 35 20 5 0\n 0\n 0\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_FLOAT_EQ(aplt_data().MASSMOOR[0][1], 2.0f);  // the second value is element (2,1)
    EXPECT_FLOAT_EQ(aplt_data().MASSMOOR[1][0], 4.0f);  // the fourth is element (1,2)
    // The writer writes it row by row: a matrix that is not symmetric reads back transposed.
    const std::string text = write_aplt();
    defaults();
    read_aplt(test::strip_comments(text));
    EXPECT_FLOAT_EQ(aplt_data().MASSMOOR[0][1], 4.0f);
}

TEST(RDAPLT, CountsAboveTheirTablesAreRefused) {
    struct Case {
        const char* text;
        std::string message;
    };
    const Case cases[] = {
        {" 7 0.6 5 4 2.5 0.04 0.03 0.6 0.3 -0.2 -0.1 0.15 0.2 0.4 0.05\n",
         " ERR??? - Number of propellers n_prop=     5 is limited\n"
         "          by dimensioning parameter MXPROP=     4\n"},
        {" 13 5\n", " ERR??? - Number of waterjets n_wjet=     5 is limited\n"
                    "          by dimensioning parameter MXWJET=     4\n"},
        {" -6 6\n", " ERR??? - Number of mooring cables NMOOR=     6 is limited\n"
                    "          by dimensioning parameter MXMOOR=     5\n"},
    };
    // A count above its table gives status 1 and a two-line message, and the count is not stored.
    // n_prop[0], n_wjet and NMOOR keep their defaults of 1, 0 and 0.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        defaults();
        const AutopilotRead r = read_aplt(k.text);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.messages, k.message);
        EXPECT_EQ(aplt_data().n_prop[0], 1);
        EXPECT_EQ(aplt_data().n_wjet, 0);
        EXPECT_EQ(aplt_data().NMOOR, 0);
    }
}

TEST(RDAPLT, DeflectionsAndWaypointsPastTheTable) {
    std::string text = " 1\n -1 55\n";
    // Fifty-five pairs against a table of MXSPEC (50).
    for (int k = 1; k <= 55; ++k) text += " " + std::to_string(k) + " " + std::to_string(k) + ".5\n";
    text += " 0\n 35 20 5 0\n 0\n 0\n";
    defaults();
    AutopilotRead r = read_aplt(text);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(aplt_data().NRDC, 55);  // without the checks the validation corrects it
    EXPECT_EQ(aplt_data().RDCSTP[48], 49);
    // Pairs past the table all land in the last slot, so slot 49 holds pair 55 while slot 48 still
    // holds pair 49.
    EXPECT_EQ(aplt_data().RDCSTP[49], 55);
    EXPECT_FLOAT_EQ(aplt_data().RDCDEF[49], 55.5f);
    defaults();
    r = read_aplt(text, PROGRAM_VERSION, 1);
    EXPECT_EQ(r.status, 6);
    EXPECT_EQ(r.messages,
              "ERR182 - Number of specified rudder deflections NRDC =    55 is invalid :\n"
              "         0 < NRDC <=     50 (MXSPEC)\n");
    // With the checks on, the error is reported, the status is 6 and NRDC is clamped to the table
    // size.
    EXPECT_EQ(aplt_data().NRDC, 50);

    // Negative waypoints: no pairs, the gains follow DTARGET0.
    defaults();
    // After NTARGET -2 the reader takes no waypoint pairs. "1.0 0.0 5.0" are read before the
    // gains, and "1.5 0.0 0.25" become RPGAIN, RIGAIN and RDGAIN.
    r = read_aplt(" 1\n -3 -2 1.0 0.0 5.0 1.5 0.0 0.25\n 0\n 35 20 5 0\n 0\n 0\n", PROGRAM_VERSION, 1);
    EXPECT_EQ(r.status, 6);
    EXPECT_EQ(aplt_data().NTARGET, 0);
    EXPECT_FLOAT_EQ(aplt_data().RPGAIN, 1.5f);
    EXPECT_FLOAT_EQ(aplt_data().RDGAIN, 0.25f);

    // Waypoints beyond the table are cut to it even without the checks.
    text = " 1\n -3 52 1.0 0.0 5.0\n";
    // Fifty-two waypoints, so the last slot ends up holding the 52nd, (52,0). The line " 2 0 0.5"
    // after them gives RPGAIN 2.
    for (int k = 1; k <= 52; ++k) text += " " + std::to_string(k) + " 0\n";
    text += " 2 0 0.5\n 0\n 35 20 5 0\n 0\n 0\n";
    defaults();
    r = read_aplt(text);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.messages,
              "ERR182 - Number of specified waypoints NTARGET =    52 is invalid :\n"
              "         0 < NTARGET <=     50 (MXSPEC)\n");
    // Unlike the deflection count, the waypoint count is clamped and reported even with the checks
    // off, and the status stays 0.
    EXPECT_EQ(aplt_data().NTARGET, MXSPEC);
    EXPECT_FLOAT_EQ(aplt_data().RTARGET0[49][0], 52.0f);
    EXPECT_FLOAT_EQ(aplt_data().RPGAIN, 2.0f);
}

TEST(RDAPLT, RollStabilisationOfASecondShipStillGoesToTheFirst) {
    defaults();
    // Group 5 "1 0.75" sets rudder roll stabilisation with a gain of 0.75.
    const AutopilotRead r = read_aplt(" 1\n 0\n 0\n 35 20 5 0\n 1 0.75\n 0\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(aplt_data().IROLLS, 1);
    EXPECT_FLOAT_EQ(aplt_data().RRSTABGAIN1, 0.75f);
    // The switch is kept even when the list fails.
    defaults();
    // The unreadable gain fails group 5 and gives status 5, but IROLLS has already been stored.
    EXPECT_EQ(read_aplt(" 1\n 0\n 0\n 35 20 5 0\n 2 x\n").status, 5);
    EXPECT_EQ(aplt_data().IROLLS, 2);
}

// NRDC 52 over MXSPEC makes the writer warn on unit 6; the capture is opened before writing so
// that the warning is caught. In the text the last three rows repeat entry 50 and a "!WRN359" line
// follows. Thirteen rudders are written twelve to a line and then continue.
TEST(WRTAPLT, OverflowingTablesAreMarked) {
    defaults();
    APLT_DATA& a = aplt_data();
    a.ICOURSE = -1;
    a.NRDC = 52;
    for (int k = 0; k < MXSPEC; ++k) a.RDCSTP[k] = k + 1;
    a.NRUD = 13;
    core::UnitCapture cap(6);
    const std::string text = write_aplt();
    EXPECT_EQ(cap.text(),
              "WRN359 - Data echo will be inaccurate as one or more dimensioning parameters\n"
              "          are exceeded by the current data\n");
    EXPECT_NE(text.find("    50   0.00000    \n    50   0.00000    \n    50   0.00000    \n"
                        "!WRN359 - Dimensioning parameter MXSPEC exceeded - data echo not accurate\n"),
              std::string::npos);
    EXPECT_NE(text.find("!03 NRUD, KRUD(i) -  number of rudders, fin index of each\n"
                        "    13     1     2     0     0     0     0     0     0     0     0     0\n"
                        "     0     0\n!04"),
              std::string::npos);
}

TEST(WRTAPLT, WaypointsAndDefaultsLayout) {
    defaults();
    aplt_data().ICOURSE = -3;
    aplt_data().NTARGET = 0;
    // NTARGET 0 still writes the RTARGET0 header, directly followed by the gains header with no
    // position lines between them.
    const std::string text = write_aplt();
    EXPECT_NE(text.find("!02 (cont)  RTARGET0(1:2,1:NTARGET)- initial positions of the waypoints\n"
                        "!02 (cont) RPGAIN, RIGAIN, RDGAIN - Proportional, Integral, and Differential\n"),
              std::string::npos);
    // The first 47 characters are the group 1 header and the default ITHRUST of 1.
    EXPECT_EQ(text.substr(0, 47), "!01 ITHRUST - switch for thrust control\n     1\n");
}

// WRTAPLT(2) writes groups 1 and 2 and then stops the run with code 1 and the read-error line,
// leaving unit 26 closed. The file holds the group 2 header but not group 3. Counts of -1 and 7
// stop the run the same way.
TEST(WRTAPLT, GroupCountEndsTheRun) {
    defaults();
    const zeview::testing::TempDir dir;
    const std::string path = dir.file("aplt_groups.txt");
    const zeview::testing::StopResult r = zeview::testing::run_to_stop([&] {
        core::open(26, core::OpenRequest{path, core::FileStatus::Replace});
        WRTAPLT(2, 6, 26);
    });
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find(" Read Error - Execution Aborting\n"), std::string::npos) << r.out;
    EXPECT_FALSE(core::is_open(26));
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("!02 ICOURSE"), std::string::npos);
    EXPECT_EQ(text.find("!03 NRUD"), std::string::npos);
    for (const int ngroup : {-1, 7}) {
        SCOPED_TRACE(ngroup);
        const zeview::testing::StopResult bad = zeview::testing::run_to_stop([&] { WRTAPLT(ngroup, 6, 6); });
        EXPECT_EQ(bad.code, 1);
        EXPECT_NE(bad.out.find(" Read Error - Execution Aborting\n"), std::string::npos) << bad.out;
    }
}
