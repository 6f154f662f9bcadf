// CHKINP: nonlinear free surface, output indicators, scale factors, mass, symmetry, speed,
// depth and the surge constraint. Expected lines worked out by hand from the message
// formats (i6 and 3i6 right-align in six columns, i1 in one; g15.4 as in the formulation
// tests).
#include <gtest/gtest.h>

#include <limits>

#include "setup/chk_setup.hpp"

using namespace zeview;
using namespace zeview::config;
using test::both;
using test::ChkSetup;
using test::full_only;
using test::run_chk_cases;

namespace {

// Sets both symmetry switches and the per-file list to 1, so a symmetric case passes the
// SYMGEO/SYMINP checks and only the change under test is reported.
void symmetric(ChkSetup& s) {
    s.c.SYMGEO = 1;
    s.c.SYMINP = 1;
    s.SYMINPF = {1};
}

void one_station(ChkSetup& s) {  // load cut and weight station of a rigid-body load calculation
    s.c.NBCA = 1;
    s.c.NBMX = 1;
    s.c.AMS[0] = 1.0f;
}

// In every case the last number equals the count of ERR lines in the expected text, and WRN lines
// add none. POUT(1) -1 ties output to motion, -2 to sectional loads and -3 to a point; each kind
// checks POUT(2) and POUT(3) against its own range.
TEST(CHKINP, NonlinearFreeSurfaceAndPressureOutput) {
    // A constrained mode only warns. POUT(3)=4 names the fourth mode, whose switch SWTCH[3] is 0
    // in the base set-up, and setting it to 1 silences the warning. A positive POUT(1) of 10
    // followed by 5 is refused.
    run_chk_cases({
        full_only("NLFS 5", [](ChkSetup& s) { s.NLFS = 5; },
                  "ERR148 - Nonlinear free surface switch NLFS=     5 invalid: 0 <= NLFS <= 4\n", 1),
        full_only("NLFS -2", [](ChkSetup& s) { s.NLFS = -2; },
                  "ERR148 - Nonlinear free surface switch NLFS=    -2 invalid: 0 <= NLFS <= 4\n", 1),
        both("NLFS is only looked at for MIXED 1", [](ChkSetup& s) { s.NLFS = 5; s.c.MIXED = -1; }, "", 0),
        full_only("tied to a constrained mode", [](ChkSetup& s) { s.c.POUT = {-1, 2, 4}; },
                  "WRN327 - Pressure output is tied to ship motion (POUT(1)=-1) but ship is\n"
                  "         constrained in specified mode (SWTCH(4)=0) - pressure output suppressed\n", 0),
        both("tied to a free mode", [](ChkSetup& s) { s.c.POUT = {-1, 2, 4}; s.c.SWTCH[3] = 1; }, "", 0),
        full_only("tied to motion of kind 4", [](ChkSetup& s) { s.c.POUT = {-1, 4, 1}; },
                  "ERR121 - Illegal pressure output indicator POUT=    -1     4     1\n"
                  "         If pressure output is tied to ship motion (POUT(1)=-1),\n"
                  "         then POUT(2) must be: 1=Motion, 2=Vel, 3=Acc\n", 1),
        full_only("tied to mode 7", [](ChkSetup& s) { s.c.POUT = {-1, 1, 7}; },
                  "ERR121 - Illegal pressure output indicator POUT=    -1     1     7\n"
                  "         If pressure output is tied to motions (POUT(1)=-1),\n"
                  "         then POUT(3) must be indicate the mode of motion: 1=surge, 2=sway, etc.\n", 1),
        full_only("tied to axial force that is not computed", [](ChkSetup& s) { s.c.POUT = {-2, 5, 3}; },
                  "WRN327 - Pressure output is tied to axial force (POUT(1)=-2, POUT(2)=5)\n"
                  "         But axial force are not computed (ITM=0) - pressure output suppressed\n", 0),
        full_only("tied to vertical bending moment that is not computed", [](ChkSetup& s) { s.c.POUT = {-2, 2, 9}; },
                  "WRN327 - Pressure output is tied to vertical bending moment (POUT(1)=-2, POUT(2)=2)\n"
                  "         But vertical loads are not computed (IVM=0) - pressure output suppressed\n", 0),
        full_only("tied to a load cut beyond NBCA",
                  [](ChkSetup& s) { s.c.POUT = {-2, 5, 3}; s.c.ITM = 1; one_station(s); s.c.NBCA = 2; },
                  "ERR121 - Illegal pressure output indicator POUT=    -2     5     3\n"
                  "         If pressure output is tied to sectional loads (POUT(1)=-2),\n"
                  "         then POUT(3) must be indicate the load calculation point (0 for min/max of all)\n", 1),
        full_only("tied to load kind 7", [](ChkSetup& s) { s.c.POUT = {-2, 7, 0}; },
                  "ERR121 - Illegal pressure output indicator POUT=    -2     7     0\n"
                  "         If pressure output is tied to sectional loads (POUT(1)=-2),\n"
                  "         then POUT(2) must be: 1=VSF, 2=VBM, 3=HSF, 4=HBM, 5=Axial, 6=Tors\n", 1),
        both("tied to the magnitude of the point's motion", [](ChkSetup& s) { s.c.POUT = {-3, 1, 0}; }, "", 0),
        full_only("tied to direction 7 of the point", [](ChkSetup& s) { s.c.POUT = {-3, 1, 7}; },
                  "ERR121 - Illegal pressure output indicator POUT=    -3     1     7\n"
                  "         POUT(3) must be indicate the motion direction:\n"
                  "                = 1-3 for X, Y, Z components in ship-fixed coords\n"
                  "                = 4-6 for X, Y, Z components in global     coords\n"
                  "                = 0 for magnitude\n", 1),
        full_only("tied to kind 0 of the point", [](ChkSetup& s) { s.c.POUT = {-3, 0, 1}; },
                  "ERR121 - Illegal pressure output indicator POUT=    -3     0     1\n"
                  "         If pressure output is tied to node point motion (POUT(1)=-3),\n"
                  "         POUT(2) must be: 1=Motion, 2=Vel, 3=Acc\n", 1),
        full_only("steps backwards", [](ChkSetup& s) { s.c.POUT = {10, 5, 1}; },
                  "ERR121 - Illegal pressure output indicator POUT=    10     5     1\n", 1),
        both("POUT(1) -5 passes with a zero", [](ChkSetup& s) { s.c.POUT = {-5, 0, 3}; }, "", 0),
    });
}

// GOUT follows the same step rule: 10, 5, 1 fails, while 5, 5, 1 passes and so does any zero among
// the three. For MIXED 3 the warning is written before the error.
TEST(CHKINP, OtherOutputIndicators) {
    run_chk_cases({
        full_only("geometry output backwards", [](ChkSetup& s) { s.c.GOUT = {10, 5, 1}; },
                  "ERR122 - Illegal geometry output indicator GOUT=    10     5     1\n", 1),
        both("a zero anywhere passes", [](ChkSetup& s) { s.c.GOUT = {10, 5, 0}; s.c.SOUT = {0, -1, -1}; }, "", 0),
        both("equal first and last steps pass", [](ChkSetup& s) { s.c.GOUT = {5, 5, 1}; }, "", 0),
        full_only("geometry output without panels", [](ChkSetup& s) { s.c.GOUT = {5, 5, 1}; s.c.MIXED = 0; },
                  "WRN324 - Geometry output file FGOUT will not be written for MIXED=0 case\n", 0),
        full_only("geometry output of a planing boat", [](ChkSetup& s) { s.c.GOUT = {1, -5, 1}; s.c.MIXED = 3; },
                  "WRN324 - Geometry output file FGOUT will not be written for MIXED=3 case\n"
                  "ERR122 - Illegal geometry output indicator GOUT=     1    -5     1\n", 1),
        full_only("balance and beam output", [](ChkSetup& s) { s.c.SOUT = {3, 1, 1}; s.c.BOUT = {-1, 2, 2}; },
                  "ERR123 - Illegal balance check output indicator SOUT=     3     1     1\n"
                  "ERR124 - Illegal elastic beam output indicator BOUT=    -1     2     2\n", 2),
    });
}

// Zero input factors and negative output factors are each reported, giving eight lines for the
// eight factors.
TEST(CHKINP, ScaleFactorsAndMass) {
    // A NaN factor is not reported, as the second case shows.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Zero ship mass is an error but a negative one is not. SMI indices in the messages count from
    // 1, so SMI[1][1] is SMI(2,2).
    run_chk_cases({
        both("every scale factor",
             [](ChkSetup& s) {
                 s.c.GRAVIN = s.c.RHOIN = s.c.LENIN = s.c.ANGIN = 0.0f;
                 s.c.GRAVOUT = s.c.RHOOUT = s.c.LENOUT = -1.0f;
                 // ANGOUT of -0.01 is printed as -0.1000E-01 because G15.4 uses exponent form for
                 // a magnitude this small.
                 s.c.ANGOUT = -0.01f;
             },
             "ERR152 - Illegal input gravitational constant GRAVIN=      0.000    \n"
             "ERR152 - Illegal input density RHOIN=      0.000    \n"
             "ERR152 - Illegal input reference length LENIN=      0.000    \n"
             "ERR152 - Illegal input angular scale  factor ANGIN=      0.000    \n"
             "ERR153 - Illegal output gravitational constant GRAVOUT=     -1.000    \n"
             "ERR153 - Illegal output density RHOOUT=     -1.000    \n"
             "ERR153 - Illegal output reference length LENOUT=     -1.000    \n"
             "ERR153 - Illegal output angular scale factor ANGOUT=    -0.1000E-01\n", 8),
        both("scale factors that are not numbers pass", [nan](ChkSetup& s) { s.c.GRAVIN = nan; s.c.LENOUT = nan; }, "", 0),
        full_only("no ship mass", [](ChkSetup& s) { s.c.ship[0].SMA = 0.0f; },
                  "ERR125 - Illegal ship mass value SMA=      0.000    \n", 1),
        both("a negative ship mass passes", [](ChkSetup& s) { s.c.ship[0].SMA = -1.0f; }, "", 0),
        full_only("moments of inertia", [](ChkSetup& s) { s.c.ship[0].SMI[1][1] = 0.0f; s.c.ship[0].SMI[2][2] = -2.5f; },
                  "ERR125 - Illegal ship mass moment of inertia value SMI(2,2)=      0.000    \n"
                  "ERR125 - Illegal ship mass moment of inertia value SMI(3,3)=     -2.500    \n", 2),
    });
}

// When the per-file SYMINPF list is given it is what gets checked; only when it is empty does the
// control data's SYMINP count. ERR128 is written once for each file whose input is not symmetric,
// so files 2 and 3 give two lines.
TEST(CHKINP, SymmetrySpeedDepthAndSurge) {
    // A speed of -1e-7 is not reported but -0.01 is. A surge mismatch with USHIP 1 is an error
    // that a nonzero PMGIN[5] turns into a warning. With GRAVIN 9.81 and LENIN 100, a mismatch of
    // 0.03 is not reported.
    run_chk_cases({
        both("symmetry switches", [](ChkSetup& s) { s.c.SYMGEO = 2; s.SYMINPF = {3}; },
             "ERR126 - Geometry symmetry switch SYMGEO=     2 invalid : SYMGEO = 0 or 1\n"
             "ERR127 - Input symmetry switch SYMINP=     3 invalid : SYMINP = 0 or 1\n", 2),
        both("without a geometry-file list the control data's SYMINP counts",
             [](ChkSetup& s) { s.c.SYMINP = 4; s.SYMINPF.clear(); },
             "ERR127 - Input symmetry switch SYMINP=     4 invalid : SYMINP = 0 or 1\n", 1),
        both("symmetric calculation of full input", [](ChkSetup& s) { s.c.SYMGEO = 1; },
             "ERR128 - Illegal case: SYMGEO=1 and SYMINP=0\n", 1),
        both("two further files of full input",
             [](ChkSetup& s) { symmetric(s); s.NFGEOM = 3; s.SYMINPF = {1, 0, 0}; },
             "ERR128 - Illegal case: SYMGEO=1 and SYMINP=0         for at least 1 input geometry file\n"
             "ERR128 - Illegal case: SYMGEO=1 and SYMINP=0         for at least 1 input geometry file\n", 2),
        full_only("a transformation that breaks the symmetry", [](ChkSetup& s) { symmetric(s); s.c.GROT[0] = 5.0f; },
                  "WRN372 - The input geometry and calculation are symmetric (SYMINP=SYMGEO=1)\n"
                  "         but the initial geometry transformation would not preserve symmetry\n"
                  "         as GSHIFT(2), GROT(1) and/or GROT(3) are non-zero\n", 0),
        full_only("lateral modes, positions and velocities",
                  [](ChkSetup& s) {
                      // SWTCH[3], PMGIN[1] and VMGSHP[5] are the fourth, second and sixth entries,
                      // and each of the three kinds gives its own ERR137 line.
                      symmetric(s);
                      s.c.SWTCH[3] = 1;
                      s.c.PMGIN[1] = 0.1f;
                      s.c.VMGSHP[5] = 0.1f;
                  },
                  "ERR137 - Sway, roll, or yaw motions is not allowed in a symmetric calculation\n"
                  "ERR137 - Initial sway, roll, or yaw motion are not allowed in a symmetric calculation\n"
                  "ERR137 - Initial sway, roll, or yaw velocity is not allowed in a symmetric calculation\n", 3),
        both("long-crested head seas at 170 degrees",
             [](ChkSetup& s) { symmetric(s); s.sea.ISEA = 2; s.sea.SEAPRM = {2.0f, 8.0f}; s.sea.SEAHD = 170.0f; }, "", 0),
        full_only("long-crested seas at 165 degrees",
                  [](ChkSetup& s) { symmetric(s); s.sea.ISEA = 2; s.sea.SEAPRM = {2.0f, 8.0f}; s.sea.SEAHD = 165.0f; },
                  "ERR169 - Oblique or short-crested seaways are not\n"
                  "          allowed in symmetric calculations\n", 1),
        full_only("short-crested head seas",
                  [](ChkSetup& s) {
                      // Kind 8 with NHEAD 5 is refused even at 180 degrees, while the long-crested
                      // kind 2 passes at 170 and is refused at 165.
                      symmetric(s);
                      s.sea.ISEA = 8;
                      s.sea.SEAPRM = {2.0f, 8.0f, 3.3f};
                      s.sea.SEAHD = 180.0f;
                      s.sea.NHEAD = 5;
                  },
                  "ERR169 - Oblique or short-crested seaways are not\n"
                  "          allowed in symmetric calculations\n", 1),
        full_only("one oblique component",
                  [](ChkSetup& s) {
                      // Of the two components, the one at 0 degrees would pass, but the one at 20
                      // makes the seaway oblique.
                      symmetric(s);
                      s.sea.ISEA = 1;
                      s.sea.NWAVES = 2;
                      s.waves.FREQW = {1.0f, 1.0f};
                      s.waves.HEADW = {0.0f, 20.0f};
                  },
                  "ERR169 - Oblique or short-crested seaways are not\n"
                  "          allowed in symmetric calculations\n", 1),
        both("speed slightly below zero", [](ChkSetup& s) { s.c.USHIP = s.c.VMGSHP[0] = -1.0e-7f; }, "", 0),
        both("negative speed", [](ChkSetup& s) { s.c.USHIP = s.c.VMGSHP[0] = -0.01f; },
             "ERR164 - Steady ship speed, USHIP, must  be zero or positive\n", 1),
        both("negative depth", [](ChkSetup& s) { s.c.WDEPTH = -0.5f; },
             "ERR190 - Water depth, WDEPTH, must be zero (for deep water) or positive\n", 1),
        full_only("constrained surge at another speed", [](ChkSetup& s) { s.c.USHIP = 1.0f; },
                  "ERR170 - If surge motion is constrained and PMGIN(6)=0, USHIP must match VMGSHP(1)\n", 1),
        full_only("constrained surge at another speed with a yaw angle",
                  [](ChkSetup& s) { s.c.USHIP = 1.0f; s.c.PMGIN[5] = 0.1f; },
                  "WRN170 - Surge motion is constrained and USHIP is not equal to VMGSHP(1);\n"
                  "         Check that USHIP, VMGSHP(1) and PMGG(6) are consistent with the\n"
                  "         constraints, which may depend on IDYNA, CALTYP, and/or MOTYPE\n", 0),
        both("the surge tolerance grows with the velocity scale",
             [](ChkSetup& s) { s.c.GRAVIN = 9.81f; s.c.LENIN = 100.0f; s.c.USHIP = 0.03f; }, "", 0),
    });
}

}  // namespace
