// CHKINP, first checks: calculation kind, motion type, formulation, mixed-source surface,
// dynamic solver, formulation inputs and motion modes; then seaway, time stepping and
// memory. Expected lines worked out by hand from the message formats: i6 right-aligns in
// six columns; g15.4 writes 0.000 as six blanks, "0.000" and four blanks, 20.0 as
// "      20.00    ", 0.01 as "     0.1000E-01".
#include <gtest/gtest.h>

#include <limits>

#include "setup/chk_setup.hpp"

using namespace zeview;
using namespace zeview::config;
using test::both;
using test::ChkCase;
using test::ChkSetup;
using test::full_only;
using test::run_chk_cases;

namespace {

// Drives the CHKINP input check through table-driven rows. Each row names a scenario and edits a
// ChkSetup; the first row shows that the unedited setup writes no text and adds no count. Each row
// then states the exact text the check must write and the count it must add, and warnings and
// advisory lines add zero. The shared message headers and the spectral helper keep the rows short,
// and each group of rows goes to run_chk_cases. Two tests work directly where a row cannot state
// the claim: one reads a field back after a run, and the other drives NOMSHIP through a pointer
// placed in input_module_links, which it restores afterwards.
const std::string WRN183 = "WRN183 - Dynamic solver index IDYNA invalid or incompatible with other options\n";
// Across the spectral rows this header appears once per case, even when several parameters fail,
// and is followed by one name-and-value line and one rule line per failure.
const std::string ERR108 = "ERR108 - Illegal parameter value(s) for incident wave spectrum:\n";

// Replaces the whole parameter array. A brace list shorter than six fills the remaining elements
// with zeros, so {2.0f, 8.0f} leaves four zeros, and the Bretschneider rows rely on those zeros
// passing.
void spectral(ChkSetup& s, int isea, std::array<float, 6> p) {
    s.sea.ISEA = isea;
    s.sea.SEAPRM = p;
}

// These rows show that the checks gate one another. MIXED -3 reports only ERR157, though IFSMIX 1
// alone is refused. CALTYP 3 with MIXED 2 gives ERR354 in place of ERR120. For MIXED 2, the
// surface point counts are checked only when the motion is impulsive.
TEST(CHKINP, CalculationKindMotionTypeAndFormulation) {
    // YMIX is set to NaN, yet the expected text names only XMIX and ZMIX, with a count of 2, so a
    // NaN domain size is not reported as non-positive.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The final integer of each row is the number of errors the check must add; for example, the
    // point-count row expects 3, one each for NXFS, NYFS and NZMS. A FIRF0 starting with a blank
    // is refused like an empty root. The quadratic rows pass MIXED -4 with ICUTWL 3 but refuse
    // MIXED 4 with nfenode 10 and ICUTWL 5 on two separate lines.
    run_chk_cases({
        both("clean configuration", [](ChkSetup&) {}, "", 0),
        full_only("calculation kind out of range", [](ChkSetup& s) { s.c.CALTYP = 7; },
                  "ERR100 - Unrecognized body hydrodynamics linearization type specified CALTYP=     7\n", 1),
        full_only("kind 0 needs MIXED 0", [](ChkSetup& s) { s.c.CALTYP = 0; },
                  "ERR100 - Unrecognized body hydrodynamics linearization type specified CALTYP=     0\n", 1),
        both("kind 3 with MIXED 1", [](ChkSetup& s) { s.c.CALTYP = 3; },
             "ERR120 - Approximate body-nonlinear hydrodynamics with large lateral\n"
             "         motion (CALTYP=3) must be run with Rankine singularities (MIXED=-1)\n", 1),
        both("kind 3 with MIXED 2: no ERR120, ERR354 instead",
             [](ChkSetup& s) { s.c.CALTYP = 3; s.c.MIXED = 2; },
             "ERR354 - Calculations using CALTYP=3 and 4  cannot be\n"
             "         made using the impulse response based formulation (MIXED=-2,2)\n", 1),
        both("negative motion type", [](ChkSetup& s) { s.c.MOTYPE = -1; },
             "ERR101 - Motion type specified MOTYPE=    -1 is invalid: 0<=MOTYPE<=2\n", 1),
        both("MIXED -3 hides the surface checks", [](ChkSetup& s) { s.c.MIXED = -3; s.c.IFSMIX = 1; },
             "ERR157 - Hydrodynamic formulation flag MIXED=    -3 is invalid\n", 1),
        both("IFSMIX 1 refused", [](ChkSetup& s) { s.c.IFSMIX = 1; },
             "ERR158 - Free surface generation input IFSMIX=     1 is invalid\n", 1),
        both("IFSMIX 2 and IMSMIX 12 accepted", [](ChkSetup& s) { s.c.IFSMIX = 2; s.c.IMSMIX = 12; }, "", 0),
        both("IMSMIX 4 refused", [](ChkSetup& s) { s.c.IMSMIX = 4; },
             "ERR158 - Free surface generation input IMSMIX=     4 is invalid:\n"
             "         0<=IMSMIX<=3\n", 1),
        both("negative point counts", [](ChkSetup& s) { s.c.NXFS = -1; s.c.NYFS = -2; s.c.NZMS = 0; },
             "ERR158 - Free surface generation input NXFS=    -1 is invalid\n"
             "ERR158 - Free surface generation input NYFS=    -2 is invalid\n"
             "ERR158 - Free surface generation input NZMS=     0 is invalid\n", 3),
        both("MIXED 2 with free motion skips the surface",
             [](ChkSetup& s) { s.c.MIXED = 2; s.c.MOTYPE = 2; s.c.NXMS = 0; }, "", 0),
        both("MIXED 2 with impulsive motion checks the surface",
             [](ChkSetup& s) { s.c.MIXED = 2; s.c.MOTYPE = 1; s.c.NXMS = 0; },
             "ERR158 - Free surface generation input NXMS=     0 is invalid\n", 1),
        both("domain sizes", [nan](ChkSetup& s) { s.c.XMIX = 0.0f; s.c.YMIX = nan; s.c.ZMIX = -0.01f; },
             "ERR158 - Free surface domain size input XMIX=      0.000     must be positive\n"
             "ERR158 - Free surface domain size input ZMIX=    -0.1000E-01 must be positive\n", 2),
        both("quadratic singularities", [](ChkSetup& s) { s.c.MIXED = 4; s.nfenode = 10; s.ICUTWL = 5; },
             "ERR??? - Quadratric singularities cannot be used with unstructured geometry\n"
             "ERR??? - Cutting option ICUTWL=     5 cannot be used with Quadratric singularities\n", 2),
        both("quadratic singularities: cutting options -1, 0 and 3 pass",
             [](ChkSetup& s) { s.c.MIXED = -4; s.ICUTWL = 3; }, "", 0),
        both("impulse-response root beginning with a blank", [](ChkSetup& s) { s.c.MIXED = -2; s.c.FIRF0 = " irf"; },
             "ERR350 - A non-blank file name root, FIRF0, must be specified for impulse\n"
             "         response based calculations (MIXED=-2,2)\n", 1),
    });
}

// Every row here expects a count of 0, because an unsuitable IDYNA only prints WRN183 lines naming
// the solver it switches to. MIXED 0 with CALTYP 3 and IDYNA -4 prints nothing, while MIXED -1
// with the same values warns, so the MIXED 0 rules are applied before the CALTYP 3 ones.
TEST(CHKINP, DynamicSolverIndexOnlyWarns) {
    // Sets MOTYPE 2 so that a row reaches the free-motion branches. The forced-motion row leaves
    // MOTYPE as the setup has it and gets the forced-motion message. The impulsive row sets
    // SWTCH[0] to 1 so that exactly one mode is free and no ERR103 adds to the count.
    const auto free_motion = [](ChkSetup& s, int caltyp, int mixed, int idyna) {
        s.c.MOTYPE = 2;
        s.c.CALTYP = caltyp;
        s.c.MIXED = mixed;
        s.IDYNA = idyna;
    };
    // Under the IRF values of MIXED, the rows show three outcomes: IDYNA -3 gets its own
    // not-implemented header instead of the standard WRN183 line, 2 switches to 0, and 1 passes
    // silently. For the remaining cases, 2 and 4 print the global-frame line before the switch,
    // while an out-of-range 5 prints only the switch.
    run_chk_cases({
        both("not given", [&](ChkSetup& s) { free_motion(s, 1, 1, -1); }, "", 0),
        full_only("forced motion", [](ChkSetup& s) { s.IDYNA = 1; },
                  WRN183 + "         Forced motion cases always use IDYNA=0: psuedo RK4 solver in sliding/global frame\n", 0),
        full_only("impulsive motion", [](ChkSetup& s) { s.c.MOTYPE = 1; s.c.SWTCH[0] = 1; s.IDYNA = 3; },
                  WRN183 + "         Impulsive motion cases always use IDYNA=0: psuedo RK4 solver in sliding/global frame\n", 0),
        full_only("MIXED 0, invalid index", [&](ChkSetup& s) { free_motion(s, 1, 0, -2); },
                  WRN183 + "         Switching to IDYNA=2: psuedo RK4 solver in ship-fixed frame\n", 0),
        both("MIXED 0 takes the MIXED 0 rows before CALTYP 3", [&](ChkSetup& s) { free_motion(s, 3, 0, -4); }, "", 0),
        full_only("CALTYP 3, -4", [&](ChkSetup& s) { free_motion(s, 3, -1, -4); },
                  WRN183 + "         ZEMA-3 requires dynamic solver implemented in ship-fixed frame\n"
                           "         Switching to IDYNA=4: RK4 solver in ship-fixed frame\n", 0),
        full_only("CALTYP 3, 1", [&](ChkSetup& s) { free_motion(s, 3, -1, 1); },
                  WRN183 + "         ZEMA-3 requires dynamic solver implemented in ship-fixed frame\n"
                           "         Switching to IDYNA=2: psuedo RK4 solver in ship-fixed frame\n", 0),
        full_only("impulse response, -3", [&](ChkSetup& s) { free_motion(s, 1, 2, -3); },
                  "WRN183 - Dynamic solver index IDYNA not yet implemented for IRF-based responses\n"
                  "         Switching to IDYNA=0: psuedo RK4 solver in global frame\n", 0),
        full_only("CALTYP 4, -3", [&](ChkSetup& s) { free_motion(s, 4, 1, -3); },
                  "WRN183 - Dynamic solver index IDYNA not yet implemented for CALTYP=4\n"
                  "         Switching to IDYNA=0: psuedo RK4 solver in global frame\n", 0),
        full_only("impulse response, 2", [&](ChkSetup& s) { free_motion(s, 1, -2, 2); },
                  WRN183 + "         Switching to IDYNA=0: psuedo RK4 solver in global frame\n", 0),
        both("impulse response, 0 and 1 pass", [&](ChkSetup& s) { free_motion(s, 1, 2, 1); }, "", 0),
        full_only("other cases, 2: three lines", [&](ChkSetup& s) { free_motion(s, 1, 1, 2); },
                  WRN183 + "         ZEMA-1/2/4 require dynamic solver implemented in global frame\n"
                           "         Switching to IDYNA=0: psuedo RK4 solver in global frame\n", 0),
        full_only("other cases, 4", [&](ChkSetup& s) { free_motion(s, 2, -1, 4); },
                  WRN183 + "         ZEMA-1/2/4 require dynamic solver implemented in global frame\n"
                           "         Switching to IDYNA=-4: RK4 solver in global frame\n", 0),
        full_only("other cases, invalid", [&](ChkSetup& s) { free_motion(s, 2, -1, 5); },
                  WRN183 + "         Switching to IDYNA=0: psuedo RK4 solver in global frame\n", 0),
        both("other cases, -3 passes", [&](ChkSetup& s) { free_motion(s, 2, 1, -3); }, "", 0),
    });
}

// Uses one ChkSetup without the row table. After the run with MOTYPE 2 and IDYNA 2, the field must
// still hold 2, so the test expects any switch the warnings announce to leave IDYNA as it was
// given.
TEST(CHKINP, DynamicSolverIndexIsNotChanged) {
    ChkSetup s;
    s.c.MOTYPE = 2;
    s.IDYNA = 2;
    s.run(0);
    EXPECT_EQ(s.IDYNA, 2);
}

// Impulsive cases (MOTYPE 1) must have exactly one free mode unless MIXED is 2. The value 5 is
// refused by ERR102 and does not count as free, so on its own it also triggers ERR103. The
// message's SWTCH(4) is the fourth element, SWTCH[3]. The value 3 counts as free and adds only a
// WRN line naming mode 1.
TEST(CHKINP, MotionModeSwitches) {
    run_chk_cases({
        both("one free mode in an impulsive case", [](ChkSetup& s) { s.c.MOTYPE = 1; s.c.SWTCH = {1, 0, 0, 0, 0, 0}; }, "", 0),
        full_only("two free modes in an impulsive case",
                  [](ChkSetup& s) { s.c.MOTYPE = 1; s.c.SWTCH = {1, 1, 0, 0, 0, 0}; },
                  "ERR103 - Impulsive acceleration cases (MOTYPE=1) must have exactly 1 DOF\n", 1),
        full_only("switch 5 is refused and not free", [](ChkSetup& s) { s.c.SWTCH = {0, 0, 0, 5, 0, 0}; },
                  "ERR102 - Illegal motion mode switch SWTCH(     4)=     5\n", 1),
        full_only("switch 5 leaves no free mode in an impulsive case",
                  [](ChkSetup& s) { s.c.MOTYPE = 1; s.c.SWTCH = {0, 0, 0, 5, 0, 0}; },
                  "ERR102 - Illegal motion mode switch SWTCH(     4)=     5\n"
                  "ERR103 - Impulsive acceleration cases (MOTYPE=1) must have exactly 1 DOF\n", 2),
        full_only("specified motion counts as free",
                  [](ChkSetup& s) { s.c.MOTYPE = 1; s.c.SWTCH = {3, 0, 0, 0, 0, 0}; },
                  "WRN??? - Specified motion used in mode     1\n", 0),
        both("impulse-response cases may have several free modes",
             [](ChkSetup& s) { s.c.MOTYPE = 1; s.c.MIXED = 2; s.c.SWTCH = {1, 1, 12, 0, 0, 0}; }, "", 0),
    });
}

// The Ochi rows read SEAPRM as height, modal period and shape for the first component, then the
// same for the second, as the expected names show. The first height must be positive, but the
// second may be zero. A negative second height suppresses the checks on its period and shape,
// whereas a positive one gets both checked.
TEST(CHKINP, SeawayKinds) {
    run_chk_cases({
        both("components with non-positive frequencies",
             [](ChkSetup& s) {
                 s.sea.ISEA = 1;
                 s.sea.NWAVES = 3;
                 // Two of the three frequencies, 0.0 and -1.0, are non-positive, so the message
                 // reads "2 of 3". The headings are all zero, so frequency is the only fault
                 // reported.
                 s.waves.FREQW = {0.5f, 0.0f, -1.0f};
                 s.waves.HEADW = {0.0f, 0.0f, 0.0f};
             },
             "ERR199 - Seaway specified with illegal freqency(s):\n"
             "          2 of     3 specified component waves have non-positive frequencies\n", 1),
        both("no components", [](ChkSetup& s) { s.sea.ISEA = 1; s.sea.NWAVES = 0; },
             "ERR105 - Seaway specified but NWAVES =     0\n", 1),
        both("Ochi: header once, two parameters",
             [](ChkSetup& s) { spectral(s, 7, {0.0f, 5.0f, 20.0f, 0.0f, -1.0f, 0.0f}); },
             ERR108 + " Significant Wave Height SIGWHT1=      0.000    \n"
                      " Value must be positive\n"
                      " Shape factor SHAPE1=      20.00    \n"
                      " Value must be between 0.1 and 10.0\n", 2),
        both("Ochi: a negative second height skips its period and shape",
             [](ChkSetup& s) { spectral(s, 7, {2.0f, 8.0f, 1.0f, -1.0f, -5.0f, 50.0f}); },
             ERR108 + " Significant Wave Height SIGWHT2=     -1.000    \n"
                      " Value must be positive or zero\n", 1),
        both("Ochi: second component checked when it has a height",
             [](ChkSetup& s) { spectral(s, 7, {2.0f, 8.0f, 1.0f, 1.0f, -5.0f, 0.05f}); },
             ERR108 + " Modal Period TMODAL2=     -5.000    \n"
                      " Value must be positive or zero\n"
                      " Shape factor SHAPE2=     0.5000E-01\n"
                      " Value must be between 0.1 and 10.0\n", 2),
        both("Bretschneider: zero period is Pierson-Moskowitz", [](ChkSetup& s) { spectral(s, 2, {2.0f, 0.0f}); }, "", 0),
        both("JONSWAP from height: zero period refused", [](ChkSetup& s) { spectral(s, 8, {2.0f, 0.0f, 3.3f}); },
             ERR108 + " Modal Period TMODAL=      0.000    \n Value must be positive\n", 1),
        both("JONSWAP from wind", [](ChkSetup& s) { spectral(s, 6, {-1.0f, 0.0f, 7.5f}); },
             ERR108 + " Wind Speed VWIND10=     -1.000    \n Value must be positive\n"
                      " Wind Fetch distance FETCH=      0.000    \n Value must be positive\n"
                      " Peakedness parameter PEAKPRM=      7.500    \n Value must be between 1 and 7\n", 3),
        both("spectral parameters that are not numbers pass",
             [](ChkSetup& s) {
                 // All three parameters are NaN, yet the expected text is empty with a count of 0,
                 // so a NaN value triggers none of the range messages.
                 const float nan = std::numeric_limits<float>::quiet_NaN();
                 // Only three values are given, so the last three elements of SEAPRM are zero.
                 spectral(s, 8, {nan, nan, nan});
             },
             "", 0),
        both("Stokes wave: order, depth, free surface, formulation",
             [](ChkSetup& s) {
                 s.sea.ISEA = 3;
                 s.sea.NWAVES = 6;  // the Stokes order of kind 3
                 // A depth of 1.0 triggers ERR191, while the next row passes 1e-7, so depths very
                 // close to zero count as deep water.
                 s.c.WDEPTH = 1.0f;
                 // NLFS 2 triggers ERR192, while the next row shows that NLFS 1 passes with Stokes
                 // waves.
                 s.NLFS = 2;
                 // MIXED -2 is one of the IRF values named in ERR198. All four faults appear in
                 // one run with a count of 4, so the Stokes checks do not stop at the first
                 // failure.
                 s.c.MIXED = -2;
             },
             "ERR107 - Stokes wave order WSPEC=     6 invalid : 0<=WSPEC<=5\n"
             "ERR191 - Stokes waves (ISEA=3) can only be used in deep water (WDEPTH=0.0)\n"
             "ERR192 - Stokes waves cannot currently be used with the 2nd order free surface (NLFS>0)\n"
             "ERR198 - Stokes waves (ISEA=3) cannot be used with IRF-based hydrodynamics (MIXED=-2,2)\n", 4),
        both("Stokes wave: depth 1e-7 and NLFS 1 pass",
             [](ChkSetup& s) { s.sea.ISEA = 3; s.sea.NWAVES = 5; s.c.WDEPTH = 1.0e-7f; s.NLFS = 1; }, "", 0),
        both("alternative linear wave: dimension 0.9 is 0",
             [](ChkSetup& s) { s.sea.ISEA = 4; s.waves.WAVEPRM = {0.9f, 2.0f}; s.c.MIXED = 2; },
             "ERR326 - Dimension of alternative linear wave WAVEDIM1=     0 is invalid\n"
             "ERR198 - Alternative linear wave (ISEA=4) cannot be used with IRF-based hydrodynamics (MIXED=-2,2)\n", 2),
        both("second-order Stokes wave without modes", [](ChkSetup& s) { s.sea.ISEA = 5; s.waves.WAVEPRM = {0.0f, 0.0f}; },
             "ERR326 - Number of modes in 2nd order Stokes wave WAVE_NMODE=     0 is invalid\n", 1),
        both("unknown kind", [](ChkSetup& s) { s.sea.ISEA = 9; }, "ERR104 - Seaway specifier ISEA=     9 invalid\n", 1),
    });
}

// NHEAD must be positive and NFREQ must exceed 1, and values below 5 warn of coarse spacing. A
// spreading wider than 360 degrees also warns. For example, 5 headings of 90 degrees make 450 and
// warn, while 5 of 72 make exactly 360 and pass, because the limit is strict. NHEAD 1 with a
// spread of 500 passes because a single heading skips the spreading check.
TEST(CHKINP, SpectralDiscretisation) {
    // A height of 2.0 and a period of 8.0 are legal Bretschneider values, so only the
    // discretisation messages can appear in these rows.
    const auto bretschneider = [](ChkSetup& s, int nfreq, int nhead, float spread) {
        spectral(s, 2, {2.0f, 8.0f});
        s.sea.NFREQ = nfreq;
        s.sea.NHEAD = nhead;
        s.sea.SPREAD = spread;
    };
    // Shared by the NHEAD 4 row and the NHEAD 0 row, where it follows ERR138 because 0 is also
    // even. NHEAD 4 gets no coarse-heading warning even though it is below 5; only the odd NHEAD 3
    // does.
    const std::string odd = "WRN139 - For spectral wave definition, NHEAD must be odd.\n"
                            "         Specified value will be modified\n";
    // Only the ERR138 rows count 1. The NFREQ 1 row uses NHEAD 1 so that no heading message mixes
    // into its expected text.
    run_chk_cases({
        both("NHEAD 4: odd warning only", [&](ChkSetup& s) { bretschneider(s, 80, 4, 10.0f); }, odd, 0),
        both("NHEAD 3: coarse headings only", [&](ChkSetup& s) { bretschneider(s, 80, 3, 10.0f); },
             "WRN139 - For spectral wave definition, NHEAD < 5 will result in a\n"
             "         very coarse heading distribution\n", 0),
        both("NHEAD 1 skips the spreading", [&](ChkSetup& s) { bretschneider(s, 80, 1, 500.0f); }, "", 0),
        both("NHEAD 0: error and odd warning", [&](ChkSetup& s) { bretschneider(s, 80, 0, 0.0f); },
             "ERR138 - For spectral wave definition, NHEAD must be > 0\n" + odd, 1),
        both("NFREQ 1: error and coarse frequencies", [&](ChkSetup& s) { bretschneider(s, 1, 1, 0.0f); },
             "ERR138 - For spectral wave definition,  NFREQ must be > 1\n"
             "WRN139 - For spectral wave definition, NFREQ < 5 will result in a\n"
             "         very coarse frequency distribution\n", 1),
        both("5 headings of 90 degrees", [&](ChkSetup& s) { bretschneider(s, 80, 5, 90.0f); },
             "WRN139 - Short-crested sea definition has NHEAD*SPREAD > 360 degrees\n"
             "         This may result in an unrealistic seaway\n", 0),
        both("5 headings of 72 degrees make 360", [&](ChkSetup& s) { bretschneider(s, 80, 5, 72.0f); }, "", 0),
    });
}

// An additional seaway of kind 2 is refused on Stokes waves, while kind 6 on a Bretschneider
// seaway passes. NWSC 51 exceeds the limit of 50, but -4 goes unchecked with the seaway left as in
// the unedited setup. The differencing check is skipped for MIXED 3 and the memory check for MIXED
// -1.
TEST(CHKINP, AdditionalSeawayScalingAndTimeStepping) {
    // MBEG 0 prints an ERR119 advisory but adds no count, whereas -5 counts 1. The derivative rows
    // show that IFSDIF 10 is refused under CALTYP 4 and IFSDIF 0 under MIXED -1.
    run_chk_cases({
        both("spectral additional seaway on a Stokes wave", [](ChkSetup& s) { s.ADDSEA = 2; s.sea.ISEA = 3; },
             "ERRADDSEA05 - Additional seaway definition can can only be specified\n"
             "    with linear primary seaway definition (ISEA=1,2,6,7,8)\n", 1),
        both("spectral additional seaway on a spectral one",
             [](ChkSetup& s) { s.ADDSEA = 6; spectral(s, 2, {2.0f, 8.0f}); }, "", 0),
        both("51 wave-scaling breakpoints", [](ChkSetup& s) { spectral(s, 2, {2.0f, 8.0f}); s.sea.NWSC = 51; },
             "ERR154 - Number of incident wave scale factor times NWSC =    51 is invalid :\n"
             "         0 < NWSC <=     50 (MXSPEC)\n", 1),
        both("breakpoints of calm water are not checked", [](ChkSetup& s) { s.sea.NWSC = -4; }, "", 0),
        both("impulsive motion in waves",
             [](ChkSetup& s) { spectral(s, 2, {2.0f, 8.0f}); s.c.MOTYPE = 1; s.c.SWTCH[0] = 1; },
             "ERR111 - Impulsive motion with seaway is meaningless\n", 1),
        full_only("differencing switch 7", [](ChkSetup& s) { s.IFSDIF = 7; },
                  "ERR113 - Free Surface differencing switch IFSDIF=     7 invalid\n", 1),
        full_only("source-based derivatives in body-nonlinear runs", [](ChkSetup& s) { s.c.CALTYP = 4; s.IFSDIF = 10; },
                  "ERR168 - Source based Free Surface derivatives (IFSDIF=    10)\n"
                  "         are not implemented for body nonlinear (caltyp=4) runs\n", 1),
        full_only("source-based derivatives with Rankine singularities", [](ChkSetup& s) { s.c.MIXED = -1; s.IFSDIF = 0; },
                  "ERR189 - Source based Free Surface derivatives (IFSDIF=     0)\n"
                  "         are not implemented for Rankine singularity model\n", 1),
        both("differencing is not looked at for MIXED 3", [](ChkSetup& s) { s.c.MIXED = 3; s.IFSDIF = 99; }, "", 0),
        full_only("kernel switch", [](ChkSetup& s) { s.c.IVEC = 2; },
                  "ERR114 - Vectorization switch IVEC=     2 invalid :   IVEC = 0 or 1\n", 1),
        both("negative step count", [](ChkSetup& s) { s.c.NSTEP = -1; },
             "ERR117 - Number of time steps NSTEP=    -1 invalid; cannot be negative\n", 1),
        full_only("zero time step", [](ChkSetup& s) { s.c.DTH = 0.0f; },
                  "ERR118 - Non-positive time step : DTH =      0.000    \n", 1),
        full_only("memory of 0 steps: advice, not an error", [](ChkSetup& s) { s.MBEG = 0; },
                  "ERR119 - Number of TGF memory steps MBEG=     0 is probably too small\n"
                  "         MBEG>=300 is recommended\n", 0),
        full_only("negative memory", [](ChkSetup& s) { s.MBEG = -5; },
                  "ERR119 - Illegal number of TGF memory steps MBEG=    -5\n"
                  "         MBEG cannot be negative\n", 1),
        both("memory is not looked at for MIXED -1", [](ChkSetup& s) { s.c.MIXED = -1; s.MBEG = -5; }, "", 0),
    });
}

// NOMSHIP reads the block count through nblocks_2ndship. When that count is zero it writes
// nothing; otherwise it writes ERR261 and adds one to the count passed in.
TEST(NOMSHIP, RefusesASecondShipBlock) {
    int blocks = 0;
    // Because NOMSHIP reads through this pointer, setting blocks later changes what the second
    // call sees without linking again.
    input_module_links().nblocks_2ndship = &blocks;
    // Starting at 3 instead of 0 shows that NOMSHIP adds to the count instead of overwriting it.
    int nerr = 3;
    {
        // Each block opens its own capture and reads the text before the block ends, so the second
        // block sees only the second call's output.
        core::UnitCapture cap(6);
        NOMSHIP(6, nerr);
        EXPECT_EQ(cap.text(), "");
    }
    EXPECT_EQ(nerr, 3);
    // Changes the value behind the linked pointer, so the next NOMSHIP call finds one second-ship
    // block.
    blocks = 1;
    {
        core::UnitCapture cap(6);
        NOMSHIP(6, nerr);
        EXPECT_EQ(cap.text(), "ERR261 - Multi-ship calculations not implemented in this version of ZEMA\n");
    }
    // The refusal raised the count from 3 to 4, one per refused block check.
    EXPECT_EQ(nerr, 4);
    // The links still point at the local blocks, which no longer exists once the test returns;
    // restoring default links removes that pointer before other tests run.
    input_module_links() = InputModuleLinks{};
}

}  // namespace
