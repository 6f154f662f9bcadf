// CHKINP: components and their respline input, load indicators and counts, weight stations
// and damping; restart, viscosity, roll and lift options, appendages, course keeping,
// rudders, thrust and propeller, ODE-style roll, and the hand-over to the input modules.
// Expected lines worked out by hand from the message formats.
#include <gtest/gtest.h>

#include <string>

#include "setup/chk_setup.hpp"
#include "config/module_spy.hpp"

using namespace zeview;
using namespace zeview::config;
using test::both;
using test::ChkSetup;
using test::full_only;
using test::run_chk_cases;

namespace {

// Load cut and weight stations that pass every station test of the elastic beam.
void stations(ChkSetup& s, int n) {
    // One load cut and n weight stations, each with positive mass, three positive area moments,
    // and DWS, AWS and EWS of 1. This satisfies the ERR134 count checks and every ERR465 value
    // check.
    s.c.NBCA = 1;
    s.c.NBMX = n;
    for (int i = 0; i < n; ++i) {
        s.c.AMS[i] = 1.0f;
        s.c.AMI[i] = {1.0f, 1.0f, 1.0f};
        s.c.DWS[i] = s.c.AWS[i] = s.c.EWS[i] = 1.0f;
    }
}

void respline(ChkSetup& s, int icomp, int newwl, int kspwl, float spwl) {
    // NCOMP0 only rises, to the highest component given, so calls can come in any order. Component
    // numbers start at 1, so the arrays are indexed by icomp - 1.
    s.c.NCOMP0 = std::max(s.c.NCOMP0, icomp);
    s.c.NEWWL0[icomp - 1] = newwl;
    s.c.KSPWL0[icomp - 1] = kspwl;
    s.c.SPWL0[icomp - 1] = spwl;
}

// The surface argument is the component number already padded to six characters, e.g. "     1".
// The line argument is the offending field exactly as it is printed.
std::string err130(const std::string& surface, const std::string& line) {
    return "ERR130 - Illegal value of respline input for surface" + surface + ":\n" + line + "\n";
}

TEST(CHKINP, ComponentsAndRespline) {
    run_chk_cases({
        both("101 components: only 100 are looked at",
             [](ChkSetup& s) {
                 // NCOMP0 of 101 is refused by ERR141, yet components up to 100 are still checked.
                 // The bad NEWWL0 at index 99 belongs to component 100 and adds a second error.
                 s.c.NCOMP0 = 101;
                 s.c.NEWWL0[99] = 1;
             },
             "ERR141 - Too many components specified in the input control file:\n"
             "         MAXCMP=   100  while NCOMP0=   101\n" +
                 err130("   100", "       -  NEWWL0=     1"),
             2),
        full_only("component types",
                  [](ChkSetup& s) {
                      // Types -2 and 99 pass while -3 and 100 are refused, testing the accepted
                      // values at both ends. The multi-body hint is printed once after the list
                      // and does not count as an error.
                      s.c.NCOMP0 = 4;
                      s.c.KCTYPE0[0] = -2;
                      s.c.KCTYPE0[1] = 99;
                      s.c.KCTYPE0[2] = -3;
                      s.c.KCTYPE0[3] = 100;
                  },
                  "ERR129 - Illegal component type (    -3) for surface     3\n"
                  "ERR129 - Illegal component type (   100) for surface     4\n"
                  "         Perhaps you meant to run the multi-body version of ZEMA instead?\n", 2),
        both("waterline counts 1 and 122 refused, 0 and 121 pass",
             [](ChkSetup& s) {
                 // A waterline count of 0 passes without its spacing kind 99 being reported.
                 // Beside the refused count of 1, only NEWWL0 is printed, not the kind. 121 passes
                 // and 122 fails.
                 respline(s, 1, 1, 99, 0.0f);
                 respline(s, 2, 0, 99, 0.0f);
                 respline(s, 3, 121, 0, 0.0f);
                 respline(s, 4, 122, 0, 0.0f);
             },
             err130("     1", "       -  NEWWL0=     1") + err130("     4", "       -  NEWWL0=   122"), 2),
        both("spacings of kind 5 with 11 waterlines",
             [](ChkSetup& s) {
                 // With kind 5 and 11 waterlines, a spacing of 0.1 passes while 0.11 and 0 are
                 // refused. The refused value is printed in fixed width, so 0.11 appears as
                 // "0.1100" and 0 as "0.000".
                 respline(s, 1, 11, 5, 0.1f);
                 respline(s, 2, 11, 5, 0.11f);
                 respline(s, 3, 11, 5, 0.0f);
             },
             err130("     2", "       -  SPWL0=     0.1100    ") +
                 err130("     3", "       -  SPWL0=      0.000    "),
             2),
        both("spacings of kind 2",
             [](ChkSetup& s) {
                 // For kind 2, 0 and 1.0 pass and 1.01 is refused, so 1.0 is accepted at the top
                 // end.
                 respline(s, 1, 11, 2, 0.0f);
                 respline(s, 2, 11, 2, 1.0f);
                 respline(s, 3, 11, 2, 1.01f);
             },
             err130("     3", "       -  SPWL0=      1.010    "), 1),
        both("spacing kind 8 is reported, not its spacing", [](ChkSetup& s) { respline(s, 1, 11, 8, -5.0f); },
             err130("     1", "       -  KSPWL0=     8"), 1),
        both("bad waterlines and bad stations of one component",
             [](ChkSetup& s) {
                 // One component can give two ERR130 lines, one for its waterlines and one for its
                 // stations, each counted. With station kind 6, the spacing SPST0 is reported
                 // rather than the kind KSPST0.
                 respline(s, 1, -1, 1, 0.0f);
                 s.c.NEWST0[0] = 5;
                 s.c.KSPST0[0] = 6;
                 s.c.SPST0[0] = 0.3f;
             },
             err130("     1", "       -  NEWWL0=    -1") + err130("     1", "       -  SPST0=     0.3000    "), 2),
    });
}

TEST(CHKINP, LoadIndicatorsAndWeightStations) {
    run_chk_cases({
        both("IVM -1 passes", [](ChkSetup& s) { s.c.IVM = -1; stations(s, 1); }, "", 0),
        both("one report for two bad indicators", [](ChkSetup& s) { s.c.IVM = 5; s.c.IHM = 12; stations(s, 1); },
             "ERR131 - Illegal load calculation indicator IVM,IHM,ITM =     5    12     0\n"
             "        Indicators must be 0->3,10,11\n", 1),
        both("both elastic beam options", [](ChkSetup& s) { s.c.IVM = 2; s.c.ITM = 3; stations(s, 1); },
             "ERR360 - Both elastic beam options - direct integration and modal\n"
             "         superposition - cannot be combined in the same calculation\n", 1),
        both("one elastic beam option twice", [](ChkSetup& s) { s.c.IVM = s.c.IHM = 3; stations(s, 1); }, "", 0),
        both("counts beyond the limits", [](ChkSetup& s) { s.c.NBCA = 26; s.c.NBMX = 351; },
             "ERR132 - Number of load cuts NBCA=    26 invalid:\n"
             " 0 <= NBCA <=     25 (MAXBCA)\n"
             "ERR133 - Number of body point masses NBMX=   351 invalid:\n"
             " 0 <= NBMX <=    350 (MAXBMP)\n", 2),
        {"vertical loads without cuts or stations", [](ChkSetup& s) { s.c.IVM = 1; },
         "ERR134 - If load calculations are selected, NBCA must be positive\n"
         "ERR134 - If load calculations are selected, NBMX must be positive\n", 2,
         "ERR134 - If load calculations are selected, NBCA must be positive\n", 1},
        full_only("torsion alone without cuts",
                  [](ChkSetup& s) { s.c.ITM = 1; stations(s, 1); s.c.NBCA = 0; },
                  "ERR134 - If load calculations are selected, NBCA must be positive\n", 1),
        full_only("Y-cut loads need weight stations", [](ChkSetup& s) { s.IHMY = 1; },
                  "ERR134 - If load calculations are selected, NBMX must be positive\n", 1),
        full_only("station values of direct integration in torsion",
                  [](ChkSetup& s) {
                      // For direct-integration torsion, station 1's zero polar moment and area are
                      // refused, but its zero DWS is not. Station 2's zero mass and negative
                      // modulus are refused, giving four counted errors.
                      s.c.ITM = 2;
                      stations(s, 2);
                      s.c.AMI[0][0] = 0.0f;
                      s.c.DWS[0] = 0.0f;
                      s.c.AWS[0] = 0.0f;
                      s.c.AMS[1] = 0.0f;
                      s.c.EWS[1] = -1.0f;
                  },
                  "ERR465 - Polar area moment of inertia (AMI(1)) for weight station     1 invalid\n"
                  "ERR465 - Cross sectional Area (AWS) of weight station     1 invalid\n"
                  "ERR465 - Mass (AMS) for weight station     2 invalid, must be positive\n"
                  "ERR465 - Young's modulus (EWS) for weight station     2 invalid\n", 4),
        both("modal torsion does not need a polar moment",
             [](ChkSetup& s) { s.c.ITM = 3; stations(s, 1); s.c.AMI[0][0] = 0.0f; }, "", 0),
        full_only("area moments of vertical and horizontal beams",
                  [](ChkSetup& s) {
                      // Vertical and horizontal elastic beams check AMI(2) and AMI(3). A zero and
                      // a negative value are both refused, and the zero AMI(1) goes unreported.
                      s.c.IVM = 2;
                      s.c.IHM = 2;
                      stations(s, 1);
                      s.c.AMI[0] = {0.0f, 0.0f, -1.0f};
                  },
                  "ERR465 - Y area moment of inertia (AMI(2)) for weight station     1 invalid\n"
                  "ERR465 - Z area moment of inertia (AMI(3)) for weight station     1 invalid\n", 2),
        full_only("no damping in the horizontal modes",
                  [](ChkSetup& s) { s.c.IHM = 2; stations(s, 1); s.c.STRDMP[1] = {0.0f, 0.0f}; },
                  "WRN460 - No structural damping in one or more modes of vibration\n", 0),
        both("no damping in a rigid horizontal beam",
             [](ChkSetup& s) { s.c.IHM = 1; stations(s, 1); s.c.STRDMP[1] = {0.0f, 0.0f}; }, "", 0),
        full_only("negative damping reported once",
                  [](ChkSetup& s) {
                      // Negative damping in two separate entries gives a single ERR459, counted
                      // once.
                      s.c.IVM = s.c.ITM = 2;
                      stations(s, 1);
                      s.c.STRDMP[0] = {-0.1f, 0.1f};
                      s.c.STRDMP[3] = {0.1f, -0.1f};
                  },
                  "ERR459 - Structural damping coefficient(s) invalid\n", 1),
        full_only("61 stations of an elastic beam", [](ChkSetup& s) { s.c.IVM = 2; stations(s, 61); },
                  "ERR??? - If elastic beam load calculations are selected, MAXNE must be\n"
                  "         greater than or equal to the number of weight stations NBMX\n", 1),
        both("60 stations of an elastic beam", [](ChkSetup& s) { s.c.IVM = 2; stations(s, 60); }, "", 0),
    });
}

TEST(CHKINP, RestartViscosityRollAndLift) {
    run_chk_cases({
        both("no restart whatever FRST holds", [](ChkSetup& s) { s.c.FRST = ""; s.c.NSTEP = 100; }, "", 0),
        full_only("restart flag 5", [](ChkSetup& s) { s.c.IRST = 5; },
                  "ERR171 - Illegal restart flag IRST =     5\n", 1),
        full_only("restart 10 without a file", [](ChkSetup& s) { s.c.IRST = 10; s.c.NSTEP = 100; s.c.FRST = ""; },
                  "ERR173 - A non-blank restart file FRST must be specified for restarts (IRST>0)\n", 1),
        full_only("restart -10 without a file", [](ChkSetup& s) { s.c.IRST = -10; s.c.NSTEP = 100; s.c.FRST = " x"; },
                  "ERR173 - A non-blank restart file FRST must be specified for restarts (IRST>0)\n", 1),
        both("restart without steps", [](ChkSetup& s) { s.c.IRST = 1; s.c.FRST = ""; }, "", 0),
        full_only("restart of an impulse-response case",
                  [](ChkSetup& s) {
                      // An impulse-response restart gets only the IRF error, counted once. ERR173
                      // is not printed although FRST is empty and there are 100 steps.
                      s.c.IRST = 1;
                      s.c.MIXED = -2;
                      s.c.MOTYPE = 1;
                      s.c.NSTEP = 100;
                      s.c.FRST = "";
                  },
                  "ERR??? - Restarts (IRST>0) not supported for IRF calculations (MIXED=-2,3, MOTYPE=1)\n", 1),
        full_only("no viscosity", [](ChkSetup& s) { s.c.KINVIS = 0.0f; },
                  "ERR228 - Kinematic viscosity KINVIS =      0.000     must be positive\n", 1),
        full_only("roll damping option 9", [](ChkSetup& s) { s.c.ship[0].IHROLL = 9; },
                  "ERR135 - Illegal roll damping option IHROLL =     9\n", 1),
        both("planing lift without planing hydrodynamics",
             [](ChkSetup& s) { s.c.ship[0].IHLIFT = 8; s.c.MIXED = 0; },
             "ERR??? - IHLIFT =      8 only used for planing boat hydrodynamics (MIXED = 3)\n", 1),
        both("planing lift of a planing boat", [](ChkSetup& s) { s.c.ship[0].IHLIFT = 8; s.c.MIXED = 3; }, "", 0),
        full_only("hull lift option 9", [](ChkSetup& s) { s.c.ship[0].IHLIFT = 9; s.c.MIXED = 0; },
                  "ERR136 - Illegal hull lift option IHLIFT =     9\n", 1),
    });
}

TEST(CHKINP, AppendagesAutopilotAndOdeRoll) {
    // Sets chord length, span and their direction vectors for fin i of one ship.
    const auto fin = [](ShipControl& sh, int i, float chord, float span, Point3 chordv, Point3 spanv) {
        sh.FINCHRD[i] = chord;
        sh.FINSPAN[i] = span;
        sh.FINCHV[i] = chordv;
        sh.FINSPV[i] = spanv;
    };
    run_chk_cases({
        both("fins with short span vectors or no size",
             [&](ChkSetup& s) {
                 ShipControl& sh = s.c.ship[0];
                 sh.NFIN = 3;
                 fin(sh, 0, 1.0f, 2.0f, {1, 0, 0}, {0, 0, 1});
                 // Fin 2's span vector has a length of about 0.00087, and fin 3 has zero chord and
                 // span. Both are refused, and fin 1 passes.
                 fin(sh, 1, 1.0f, 2.0f, {1, 0, 0}, {0.0005f, 0.0005f, 0.0005f});
                 fin(sh, 2, 0.0f, 0.0f, {1, 0, 0}, {0, 0, 1});
             },
             "ERR181 - Span or chord values are invalid for wing-like appendage      2\n"
             "ERR181 - Span or chord values are invalid for wing-like appendage      3\n", 2),
        both("a negative fin span is the keelboarding switch, not a bad span",
             [&](ChkSetup& s) {
                 ShipControl& sh = s.c.ship[0];
                 sh.NFIN = 2;
                 // A span of -2.0 passes as the keelboarding switch. -0.0 is not below zero and is
                 // refused like any zero span.
                 fin(sh, 0, 1.0f, -2.0f, {1, 0, 0}, {0, 0, 1});
                 fin(sh, 1, 1.0f, -0.0f, {1, 0, 0}, {0, 0, 1});
             },
             "ERR181 - Span or chord values are invalid for wing-like appendage      2\n", 1),
        full_only("101 fins: none is tested", [](ChkSetup& s) { s.c.ship[0].NFIN = 101; },
                  "ERR175 - Number of wing-like appendages NFIN=   101 invalid:\n"
                  "         0 <= NFIN <=    100 (MXFIN)\n", 1),
        full_only("6 bilge keels: none is tested", [](ChkSetup& s) { s.c.ship[0].NBK = 6; },
                  "ERR176 - Number of plate-like appendages NBK=     6 invalid:\n"
                  "         0 <= NBK <=      5 (MXBK)\n", 1),
        both("a bilge keel without chord", [](ChkSetup& s) {
                 // A bilge keel whose chord is left unset is refused.
                 ShipControl& sh = s.c.ship[0];
                 sh.NBK = 1;
                 sh.BKSPAN[0] = 1.0f;
                 sh.BKSPV[0] = {1, 0, 0};
                 sh.BKCHV[0] = {0, 1, 0};
             },
             "ERR181 - Span or chord values are invalid for plate-like appendage      1\n", 1),
        both("course option 6", [](ChkSetup&) { aplt_data().ICOURSE = 6; },
             "ERR246 - Illgal value of course control option: ICOURSE=     6\n", 1),
        both("60 rudder deflections", [](ChkSetup&) { aplt_data().ICOURSE = -1; aplt_data().NRDC = 60; },
             "ERR182 - Number of specified rudder deflections NRDC =    60 is invalid :\n"
             "         0= < NRDC <=     50 (MXSPEC)\n", 1),
        both("deflections are not looked at for other course options", [](ChkSetup&) { aplt_data().NRDC = 60; }, "", 0),
        both("rudders (3, 0)", [](ChkSetup&) { aplt_data().KRUD[0] = 3; aplt_data().KRUD[1] = 0; },
             "ERR??? - Rudder index KRUD(     2)=     0 is invalid\n", 1),
        both("101 rudders",
             [](ChkSetup&) {
                 // Every index is 1, so only the rudder count of 101 is reported.
                 aplt_data().NRUD = 101;
                 aplt_data().KRUD.fill(1);
             },
             "ERR??? - Number of rudders NRUD =   101 is invalid :\n"
             "         0 < NRED <=    100 (MXFIN)\n", 1),
        full_only("speed control option 15", [](ChkSetup&) { aplt_data().ITHRUST[0] = 15; },
                  "ERR247 - Illgal value of speed control option: ITHRUST=    15\n", 1),
        full_only("propeller without diameter: no pitch test",
                  [](ChkSetup&) {
                      // With thrust option 7 and no diameter, only the diameter is refused. The
                      // pitch of 100 is not tested.
                      APLT_DATA& a = aplt_data();
                      a.ITHRUST[0] = 7;
                      a.aexp_prop = 0.5f;
                      a.ptch_prop = 100.0f;
                  },
                  "ERR297 - Specified propeller diameter       0.000     is invalid\n", 1),
        both("thrust regression given: no B-series tests",
             [](ChkSetup&) {
                 // When a thrust regression coefficient is given, the B-series range tests are
                 // skipped, even for 9 blades.
                 APLT_DATA& a = aplt_data();
                 a.ITHRUST[0] = 8;
                 a.diam_prop = 2.0f;
                 a.a0_kt_prop = 0.5f;
                 a.nbld_prop = 9;
             },
             "", 0),
        full_only("B-series ranges",
                  [](ChkSetup&) {
                      // Each B-series range is refused and counted: 8 blades, an area ratio of
                      // 1.2, and a pitch-to-diameter ratio of 4 / 2 = 2.0.
                      APLT_DATA& a = aplt_data();
                      a.ITHRUST[0] = 6;
                      a.diam_prop = 2.0f;
                      a.ptch_prop = 4.0f;
                      a.nbld_prop = 8;
                      a.aexp_prop = 1.2f;
                  },
                  "ERR298 - Specified number of propeller blades      8 is invalid\n"
                  "         B-Series curve fits valid for 2 to 7 blades\n"
                  "ERR298 - Specified propeller expanded area ratio       1.200     is invalid\n"
                  "         B-Series curve fits valid for aexp_prop values from 0.30 to 1.05\n"
                  "ERR298 - Specified propeller pitch to diameter ratio       2.000     is invalid\n"
                  "         B-Series curve fits valid for P/D values from 0.5 to 1.4\n", 3),
    });
}

TEST(CHKINP, OdeStyleRoll) {
    const std::string err = "ERR??? - If ODE-style roll calculation is specified, only roll\n"
                            "         motion can be free\n";
    const auto ode = [](ChkSetup& s, std::array<int, 6> sw) {
        // CALTYP 0 with MIXED 0 selects ODE-style roll, and sw gives the six motion switches in
        // order.
        s.c.CALTYP = 0;
        s.c.MIXED = 0;
        s.c.SWTCH = sw;
    };
    // Roll alone and roll with heave pass, while surge free or nothing free is refused. The check
    // therefore does not refuse every free mode other than roll.
    run_chk_cases({
        both("roll free", [&](ChkSetup& s) { ode(s, {0, 0, 0, 1, 0, 0}); }, "", 0),
        both("roll and heave free", [&](ChkSetup& s) { ode(s, {0, 0, 1, 1, 0, 0}); }, "", 0),
        {"a negative surge switch passes here; the mode check refuses it", [&](ChkSetup& s) { ode(s, {-1, 0, 0, 1, 0, 0}); },
         "ERR102 - Illegal motion mode switch SWTCH(     1)=    -1\n", 1, "", 0},
        both("nothing free", [&](ChkSetup& s) { ode(s, {0, 0, 0, 0, 0, 0}); }, err, 1),
        both("surge free", [&](ChkSetup& s) { ode(s, {1, 0, 0, 1, 0, 0}); }, err, 1),
    });
}

// The input modules check themselves with complete checking only; their errors count.
int module_checks = 0;
// Replaces the input modules' check: counts its calls, writes one error line on the given unit and
// adds one error. The test can then see both its text and its count reach CHKINP's total.
void module_check(int unit, int& nerr) {
    ++module_checks;
    core::write(unit, "(a)", "ERRMODULE01 - module data refused");
    ++nerr;
}

TEST(CHKINP, ClosingStepHandsOverToTheModules) {
    // irelax 0 is complete checking and 1 the relaxed mode.
    for (int irelax : {0, 1}) {
        ChkSetup s;
        s.c.IRST = 5;  // one error of complete checking before the modules
        module_checks = 0;
        modules::ModuleOps ops;
        ops.chk = module_check;
        test::ModuleSpy spy(ops);
        core::UnitCapture cap(6);
        int nerr = 0;
        config::CHKINP(6, s.c, s.sea, s.waves, s.NFGEOM, s.SYMINPF, s.nfenode, s.c.NCOMP0, irelax, nerr);
        // The modules check themselves only with complete checking.
        EXPECT_EQ(module_checks, irelax == 0 ? 1 : 0);
        if (irelax == 0) {
            // CHKINP's own error comes before the module's line, so the modules are checked last.
            // nerr sums both, giving 2.
            EXPECT_EQ(cap.text(), "ERR171 - Illegal restart flag IRST =     5\nERRMODULE01 - module data refused\n");
            EXPECT_EQ(nerr, 2);
        } else {
            // The bad restart flag is checked only with complete checking, so the relaxed run
            // prints and counts nothing.
            EXPECT_EQ(cap.text(), "");
            EXPECT_EQ(nerr, 0);
        }
    }
}

TEST(CHKINP, RudderDeflectionCountIsBroughtIntoItsTable) {
    // With ICOURSE -1, NRDC is clamped into 0 to 50: 60 becomes 50, -3 becomes 0, and values
    // inside the range stay.
    const std::pair<int, int> cases[] = {{60, 50}, {-3, 0}, {50, 50}, {0, 0}};
    for (const auto& [given, kept] : cases) {
        SCOPED_TRACE(given);
        ChkSetup s;  // with the autopilot defaults
        aplt_data().ICOURSE = -1;
        aplt_data().NRDC = given;
        s.run(1);
        EXPECT_EQ(aplt_data().NRDC, kept);
    }
    ChkSetup s;
    // Under another course option, NRDC is neither checked nor clamped and keeps 60.
    aplt_data().ICOURSE = 2;
    aplt_data().NRDC = 60;
    s.run(1);
    EXPECT_EQ(aplt_data().NRDC, 60);
}

}  // namespace
