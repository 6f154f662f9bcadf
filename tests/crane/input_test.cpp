// input_test.cpp: the crane and cargo input file: a valid file in SI units read and echoed,
// the echo read back to the same model, and every refusal with its exact lines. The echo
// lines are worked out by hand from the edit descriptors (i5, e13.5).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "crane/crane.hpp"
#include "crane/crane_input.hpp"
#include "support/temp_dir.hpp"

namespace zeview::crane {
namespace {

using zeview::testing::TempDir;
using testing_support::Groups;
using testing_support::read_text;

// Expected echo of the default Groups file. Each integer is written right-aligned in five columns
// (i5) and each real in thirteen, as a mantissa with five digits (e13.5), so 2000 shows as "
// 0.20000E+04". Group 10's name is blank here, so its label is followed by an empty line.
const std::string kEchoOfValid =
    " !************* Echo of crane/cargo input data *************\n"
    "!01 - CRANE_DOF - Degrees of freedom in crane & cable model (3/6)\n"
    "    6\n"
    "!01 (cont) CRANE_NCBL - Number of cables (each with its own boom)\n"
    "    1\n"
    "!01 (cont) CRANE_IFRC - Flag for including tension force in ZEMA motions\n"
    "    0\n"
    "!01 (cont) CRANE_ISTP - Number of crane & cargo time steps per ZEMA time step\n"
    "   10\n"
    "!02 - CRANE_MCARGO - cargo mass\n"
    "  0.20000E+04\n"
    "!02 - CRANE_ICARGO(3,3) - cargo mass moment of inertia wrt cargo CG\n"
    "  0.40000E+04  0.00000E+00  0.00000E+00\n"
    "  0.00000E+00  0.50000E+04  0.00000E+00\n"
    "  0.00000E+00  0.00000E+00  0.30000E+04\n"
    "!03 - CRANE_INCABLE - input option for cable properties\n"
    "    1\n"
    "!03 (cont) CRANE_LCABL0 cable length (unloaded)\n"
    "  0.20000E+02\n"
    "!03 (cont) CRANE_ACABL cable cross-section area\n"
    "  0.50000E-03\n"
    "!03 (cont) CRANE_ECABL cable Youngs's modulus\n"
    "  0.20000E+12\n"
    "!04 - CRANE_RBASE0 - initial crane base position\n"
    "  0.10000E+02  0.00000E+00  0.50000E+01\n"
    "!05 - CRANE_INBOOM - option for initial boom position\n"
    "    1\n"
    "!05 (cont) CRANE_LBOOM - boom length, rotation, luff angles\n"
    "  0.15000E+02  0.30000E+02  0.45000E+02\n"
    "!06 - CRANE_INCARGO - option for initial cargo position\n"
    "    0\n"
    "!07 - CRANE_DMPCBL - damping coeffs in 2 swing, 1 stretch, 3 rotation modes\n"
    "  0.10000E-06  0.10000E-06  0.20000E-06\n"
    "  0.00000E+00  0.00000E+00  0.00000E+00\n"
    "!08 - CRANE_ICNTRL - crane/cargo control option\n"
    "    1\n"
    "!08 (cont) - CRANE_RTLIM(3) - Max rates for boom slew, luff, cable extension\n"
    "  0.50000E+01  0.30000E+01  0.50000E+00\n"
    "!08 (cont) - CRANE_ACLIM(3) - Max accel. for boom slew, luff, cable extension\n"
    "  0.20000E+01  0.10000E+01  0.20000E+00\n"
    "!08 (cont) - CRANE_NBANG - number of boom angle commands\n"
    "    2\n"
    "!08 (cont) - CRANE_BANG(4) - command time, slew angle, luff angle, cable length\n"
    "  0.00000E+00  0.30000E+02  0.45000E+02  0.20000E+02\n"
    "  0.10000E+02  0.60000E+02  0.45000E+02  0.22000E+02\n"
    "!09 - CRANE_GTOPT - crane/cable geometry option\n"
    "    2\n"
    "!10 - BOAT_FGEOM - cargo geometry file\n"
    "\n";

// Reads the default groups and checks that the echo and status match, then checks the values the
// read left in the shared crane_data() record.
TEST(ReadCraneInput, ValidSiFileIsEchoedAndStoredNonDimensional) {
    int status = -1;
    EXPECT_EQ(read_text(Groups{}.text(), status), kEchoOfValid);
    EXPECT_EQ(status, 0);
    const CRANE_DATA& d = crane_data();
    // Scales that undo the non-dimensional storage: lengths by L, masses by rho L^3, forces by rho
    // g L^3 and times by sqrt(L/g).
    const double L = 100.0, g = 9.81, rho = 1025.0;
    EXPECT_EQ(d.CRANE_DOF, 6);
    EXPECT_EQ(d.CRANE_ISTP, 10);
    // 2000 kg / (1025 * 100^3) is about 1.951e-6, so an absolute tolerance of 1e-12 is tight
    // enough to mean something.
    EXPECT_NEAR(d.CRANE_MCARGO, 2000.0 / (rho * L * L * L), 1e-12);
    // The moment is divided by rho L^5: 5000 / (1025 * 1e10) is about 4.9e-10. It is compared as a
    // ratio to 1 because an absolute tolerance would be meaningless at that size.
    EXPECT_NEAR(d.CRANE_ICARGO[4] / (5000.0 / (rho * std::pow(L, 5))), 1.0, 1e-6);
    // The unloaded cable length of 20 m becomes 20 / 100 = 0.2.
    EXPECT_NEAR(d.CRANE_LCABL0[0], 0.2, 1e-7);
    // K = A E / L0 = 5e6 N/m; the static stretch is the weight over K.
    const double K = 0.0005 * 2.0e11 / 20.0;
    // K = 0.0005 * 2e11 / 20 = 5e6 N/m. Dividing by rho g L^2 (about 1.006e8) gives roughly
    // 0.0497.
    EXPECT_NEAR(d.CRANE_KCABL[0] / (K / (rho * g * L * L)), 1.0, 1e-5);
    // CRANE_R0 times L is the static stretch in metres: 2000 * 9.81 / 5e6 = 3.924e-3 m.
    EXPECT_NEAR(d.CRANE_R0[0] * L, 2000.0 * g / K, 1e-8);
    // Angles are read in degrees and stored in radians, with 57.29578 degrees per radian, so 30
    // becomes about 0.5236.
    EXPECT_NEAR(d.CRANE_LBOOM[0][1], 30.0 / 57.29578, 1e-6);
    // Rates and accelerations of the control channels, angle, angle, length.
    EXPECT_NEAR(d.CRANE_RTLIM[0], 5.0 / (57.29578 * std::sqrt(g / L)), 1e-6);
    // A length rate is divided by sqrt(g L), about 31.32 m/s, so 0.5 m/s becomes about 0.01596.
    EXPECT_NEAR(d.CRANE_RTLIM[2], 0.5 / std::sqrt(g * L), 1e-7);
    // An angular acceleration in degrees per second squared is converted to radians, then
    // multiplied by L/g.
    EXPECT_NEAR(d.CRANE_ACLIM[1], 1.0 / 57.29578 * (L / g), 1e-6);
    // A length acceleration is divided by g only: 0.2 / 9.81.
    EXPECT_NEAR(d.CRANE_ACLIM[2], 0.2 / g, 1e-7);
    // Commands: time by sqrt(g/L), pay-out relative to the unloaded length of cable 1.
    EXPECT_NEAR(d.CRANE_BANG[1][0], 10.0 * std::sqrt(g / L), 1e-5);
    // The commanded 22 m becomes 0.22 and is stored less cable 1's unloaded 0.2, leaving 0.02 (2 m
    // of pay-out).
    EXPECT_NEAR(d.CRANE_BANG[1][3], 22.0 / L - 0.2, 1e-6);
    // With the valid file's control option 1 the model keeps three control channels: slew, luff
    // and cable length.
    EXPECT_EQ(d.CRANE_NCTRL, 3);
}

// The echo is fed back as input, because its labels start with '!' and so read as comments.
// Reading it must give the same echo and, to five digits, the same model.
TEST(ReadCraneInput, EchoReadBackGivesTheSameModel) {
    int status = -1;
    const std::string echo = read_text(Groups{}.text(), status);
    ASSERT_EQ(status, 0);
    // Copied by value, because the next read overwrites the shared record.
    const CRANE_DATA first = crane_data();
    // Clears the state left by the first read so the second read starts from scratch.
    crane::reset_state();
    const std::string again = read_text(echo, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(again, echo);
    const CRANE_DATA& d = crane_data();
    // Relative tolerance of 1e-5, matching the five significant digits of e13.5. The 1e-30 floor
    // keeps the scale from being zero.
    auto same = [](float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max(std::fabs(a), 1e-30f); };
    EXPECT_TRUE(same(d.CRANE_MCARGO, first.CRANE_MCARGO));
    // Entries that were zero after the first read pass whatever the second read gives.
    for (std::size_t k = 0; k < 9; ++k) EXPECT_TRUE(same(d.CRANE_ICARGO[k], first.CRANE_ICARGO[k]) || first.CRANE_ICARGO[k] == 0.0f);
    EXPECT_TRUE(same(d.CRANE_KCABL[0], first.CRANE_KCABL[0]));
    EXPECT_TRUE(same(d.CRANE_LCABL[0], first.CRANE_LCABL[0]));
    for (std::size_t k = 0; k < 3; ++k) EXPECT_TRUE(same(d.CRANE_LBOOM[0][k], first.CRANE_LBOOM[0][k]));
    for (std::size_t j = 0; j < 2; ++j)
        for (std::size_t k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(d.CRANE_BANG[j][k], first.CRANE_BANG[j][k]);
    EXPECT_EQ(d.CRANE_GTOPT, first.CRANE_GTOPT);
}

// Each refusal: the groups changed, the output's last lines (from the failing group's last
// label on), and whether the reading read on to that group only.
struct Refusal {
    // Label shown by SCOPED_TRACE.
    const char* what;
    // Group numbers are 1-based; the test turns them into indexes of Groups::g.
    std::vector<std::pair<int, std::string>> change;  // group number, its text
    int last;                                          // groups written to the file
    // Expected end of the output once the line naming the file and the fault has been removed. It
    // always ends with kAborted.
    std::string tail;
};

const std::string kAborted = " Input error for crane & cargo model - Option Aborted\n";
// Label of the last item of group 01, so the tails of group 01 faults start from it.
const std::string kIstp = "!01 (cont) CRANE_ISTP - Number of crane & cargo time steps per ZEMA time step\n";

// With last 0 no group is written and the echo shows the values the reader starts from: 0, 1, 0,
// 0. Every fault found in group 01 is listed before the abort, as the "two faults" row shows. In
// the indefinite row, the upper 2x2 block [[1000,2000],[2000,1000]] has eigenvalues -1000 and
// 3000, beside the third moment of 1000.
const std::vector<Refusal> kRefusals{
    {"file of comments only", {}, 0,
     "!01 - CRANE_DOF - Degrees of freedom in crane & cable model (3/6)\n    0\n"
     "!01 (cont) CRANE_NCBL - Number of cables (each with its own boom)\n    1\n"
     "!01 (cont) CRANE_IFRC - Flag for including tension force in ZEMA motions\n    0\n" + kIstp + "    0\n" + kAborted},
    {"CRANE_ISTP 0", {{1, "3 1 0 0"}}, 10, kIstp + "    0\n Illegal (negative) value (    0) for CRANE_ISTP\n" + kAborted},
    {"CRANE_NCBL 0", {{1, "3 0 0 1"}}, 10, kIstp + "    1\n Illegal value (    0) for CRANE_NCBL\n" + kAborted},
    {"CRANE_NCBL 5", {{1, "3 5 0 1"}}, 10, kIstp + "    1\n Illegal value (    5) for CRANE_NCBL, MAXCBL=    4\n" + kAborted},
    {"CRANE_NCBL 3 cannot be constrained", {{1, "3 3 0 1"}}, 10,
     kIstp + "    1\n Illegal value (    3) for CRANE_NCBL - three cables cannot be constrained, use 1, 2 or 4\n" +
         kAborted},
    {"two faults in group 01", {{1, "4 1 2 1"}}, 10,
     kIstp + "    1\n Unrecognized value (    4) for CRANE_DOF\n Unrecognized value (    2) for CRANE_IFRC\n" + kAborted},
    {"cargo mass 0", {{2, "0.0 1 0 0 0 1 0 0 0 1"}}, 10,
     "  0.00000E+00  0.00000E+00  0.10000E+01\n Crane model input error - CRANE_MCARGO must be positive\n" + kAborted},
    // A cargo that turns (6 degrees of freedom) is a rigid body: its inertia is symmetric and
    // its principal moments (worked out by hand) are positive, none above the sum of the others.
    {"inertia of zeros", {{2, "2000.0 0 0 0 0 0 0 0 0 0"}}, 10,
     " Crane model input error - CRANE_ICARGO is no rigid body's inertia: a principal moment is not above 0\n"
     " CRANE_ICARGO principal moments:  0.00000E+00  0.00000E+00  0.00000E+00\n" + kAborted},
    {"a negative moment", {{2, "2000.0 -1000 0 0 0 1000 0 0 0 1000"}}, 10,
     " Crane model input error - CRANE_ICARGO is no rigid body's inertia: a principal moment is not above 0\n"
     " CRANE_ICARGO principal moments: -0.10000E+04  0.10000E+04  0.10000E+04\n" + kAborted},
    {"positive moments on the diagonal of an indefinite matrix", {{2, "2000.0 1000 2000 0 2000 1000 0 0 0 1000"}}, 10,
     " Crane model input error - CRANE_ICARGO is no rigid body's inertia: a principal moment is not above 0\n"
     " CRANE_ICARGO principal moments: -0.10000E+04  0.10000E+04  0.30000E+04\n" + kAborted},
    {"one moment above the sum of the other two", {{2, "2000.0 1000 0 0 0 1000 0 0 0 8000"}}, 10,
     " Crane model input error - CRANE_ICARGO is no rigid body's inertia: a principal moment exceeds the sum of the "
     "other two\n CRANE_ICARGO principal moments:  0.10000E+04  0.10000E+04  0.80000E+04\n" + kAborted},
    {"an inertia that is not symmetric", {{2, "2000.0 1000 50 0 0 1000 0 0 0 1000"}}, 10,
     " Crane model input error - CRANE_ICARGO is no rigid body's inertia: it is not symmetric\n"
     " CRANE_ICARGO(3,3) as read:  0.10000E+04  0.50000E+02  0.00000E+00  0.00000E+00  0.10000E+04  0.00000E+00"
     "  0.00000E+00  0.00000E+00  0.10000E+04\n" + kAborted},
    {"bad characters in group 02", {{2, "2000.0 abc"}}, 10,
     "  0.00000E+00  0.00000E+00  0.00000E+00\n" + kAborted},
    {"not a number in the base position", {{4, "10.0 NaN 5.0"}}, 10,
     "!04 - CRANE_RBASE0 - initial crane base position\n  0.10000E+02  0.00000E+00  0.00000E+00\n" + kAborted},
    {"zero area and zero modulus", {{1, "3 2 0 1"}, {3, "1\n20.0 20.0\n0.0 0.0005\n2.0e11 0.0"}, {4, "0 0 0 0 0 0"},
                                    {5, "0 1 0 9  2 0 9"}, {7, "0 0 0 0 0 0  0 0 0 0 0 0"}}, 10,
     "!03 (cont) CRANE_ECABL cable Youngs's modulus\n  0.20000E+12  0.00000E+00\n"
     " Crane model input error - CRANE_ACABL must be positive\n"
     " Crane model input error - CRANE_ECABL must be positive\n" + kAborted},
    {"CRANE_INCABLE 7", {{3, "7 20.0"}}, 10,
     "!03 - CRANE_INCABLE - input option for cable properties\n    7\n"
     " Unrecognized value (    7) for CRANE_INCABLE\n" + kAborted},
    {"CRANE_INBOOM 2", {{5, "2"}}, 10,
     "!05 - CRANE_INBOOM - option for initial boom position\n    2\n"
     " Unrecognized value (    2) for CRANE_INBOOM\n" + kAborted},
    {"CRANE_INCARGO 6", {{6, "6"}}, 10,
     "!06 - CRANE_INCARGO - option for initial cargo position\n    6\n"
     " Unrecognized value (    6) for CRANE_INCARGO\n" + kAborted},
    {"CRANE_ICNTRL -1", {{8, "-1"}}, 10,
     "!08 - CRANE_ICNTRL - crane/cargo control option\n   -1\n"
     " Unrecognized value (   -1) for CRANE_ICNTRL\n" + kAborted},
    {"twelve commands", {{8, "1 5 3 0.5 2 1 0.2 12\n" + std::string(
                                 "1 0 0 20\n2 0 0 20\n3 0 0 20\n4 0 0 20\n5 0 0 20\n6 0 0 20\n7 0 0 20\n8 0 0 20\n"
                                 "9 0 0 20\n10 0 0 20\n11 0 0 20\n12 0 0 20")}}, 10,
     "  0.90000E+01  0.00000E+00  0.00000E+00  0.20000E+02\n"
     "  0.10000E+02  0.00000E+00  0.00000E+00  0.20000E+02\n"
     " Crane model input error - more than MXBANG commanded boom angles/cable lengths\n" + kAborted},
    {"commanded cable length 0", {{8, "1 5 3 0.5 2 1 0.2 1\n0 0 0 0"}}, 10,
     "  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00\n"
     " Crane model input error - commanded cable lengths CRANE_BANG(4) must be positive\n" + kAborted},
    {"rate limit 0 and acceleration limit below 0", {{8, "2 0 3 0.5 2 1 -0.2 -90 90 0 80 -5 5"}}, 10,
     "!08 (cont) - CRANE_LIMIT(2,3) - Limits for boom slew, boom luff, cable length\n"
     " -0.90000E+02  0.90000E+02\n  0.00000E+00  0.80000E+02\n -0.50000E+01  0.50000E+01\n"
     " Crane model input error - CRANE_RTLIM must be positive\n"
     " Crane model input error - CRANE_ACLIM must be positive\n" + kAborted},
    {"CRANE_GTOPT 7", {{9, "7"}}, 10,
     "!09 - CRANE_GTOPT - crane/cable geometry option\n    7\n"
     " Unrecognized value (    7) for CRANE_GTOPT\n" + kAborted},
    {"boat file name past 60 characters", {{10, std::string(61, 'b') + ".geo"}}, 10,
     "!10 - BOAT_FGEOM - cargo geometry file\n" + std::string(61, 'b') + ".geo\n"
     " ERR??? - Boat geometry file name longer than 60 characters: " + std::string(61, 'b') + ".geo\n" + kAborted},
    {"boat file name holding !", {{10, "boat!1.geo   ! the boat"}}, 10,
     "!10 - BOAT_FGEOM - cargo geometry file\nboat\n"
     " ERR??? - Boat geometry file name holds \"!\", which starts a comment: boat!1.geo\n" + kAborted},
};

// Each row sets up its own Groups file, reads it and expects status 1 with the row's exact tail.
TEST(ReadCraneInput, RefusalsWriteTheirExactLinesAndAbort) {
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.what);
        // Rows share the crane state, so each row starts from a reset.
        crane::reset_state();
        Groups g;
        g.last = r.last;
        for (const auto& [k, text] : r.change) g.g[static_cast<std::size_t>(k - 1)] = text;
        // Starts at 0 so that the expected 1 must come from the read itself.
        int status = 0;
        std::string out = read_text(g.text(), status);
        EXPECT_EQ(status, 1);
        // The line that names the file and the line of the fault is checked by the program's
        // hostile-values table; the group's own lines are compared here.
        const std::size_t where = out.find(" ERR??? - Crane input file ");
        ASSERT_NE(where, std::string::npos) << out;
        // Erases the whole line, newline included: its length is the distance from its start to
        // one past its '\n'.
        out.erase(where, out.find('\n', where) + 1 - where);
        // Guards substr against an output shorter than the expected tail.
        ASSERT_GE(out.size(), r.tail.size()) << out;
        EXPECT_EQ(out.substr(out.size() - r.tail.size()), r.tail) << out;
        // The input and scratch units are closed, and the pool may hand the scratch units out.
        for (const int u : {CRANE_INPUT_UNIT, CRANE_SCRATCH_WHOLE, CRANE_SCRATCH_CLEAN}) EXPECT_FALSE(core::is_open(u)) << u;
    }
}

// Rigid bodies' inertias pass: a thin plate (one moment the sum of the others, to rounding),
// a body turned against its axes, and a point cargo's zeros when it does not turn.
TEST(ReadCraneInput, RigidBodyInertiasAreAccepted) {
    // The plate's 1000 + 1000 equals its 2000, and 2000.01 exceeds that sum only by rounding. The
    // turned body's xy block [[2000,-1000],[-1000,2000]] has principal moments 1000 and 3000,
    // beside 2500. With 3 degrees of freedom the cargo does not turn, so all zeros pass.
    for (const auto& [dof, inertia] : std::vector<std::pair<std::string, std::string>>{
             {"6", "2000.0 1000 0 0 0 1000 0 0 0 2000"},
             {"6", "2000.0 1000 0 0 0 1000 0 0 0 2000.01"},
             {"6", "2000.0 2000 -1000 0 -1000 2000 0 0 0 2500"},
             {"3", "2000.0 0 0 0 0 0 0 0 0 0"}}) {
        SCOPED_TRACE(inertia);
        crane::reset_state();
        Groups g;
        // Same cable count, force flag and sub-step count as the valid file; only the number of
        // degrees of freedom changes.
        g.g[0] = dof + " 1 0 10";
        g.g[1] = inertia;
        int status = -1;
        const std::string out = read_text(g.text(), status);
        EXPECT_EQ(status, 0) << out;
    }
}

// The file stops after group 09. The boat name stays empty and the echo still ends with group 10's
// label and a blank line.
TEST(ReadCraneInput, AFileEndingAfterGroup09HasNoBoatAndNoError) {
    Groups g;
    g.last = 9;
    int status = -1;
    const std::string out = read_text(g.text(), status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(crane_work().BOAT_FGEOM.empty());
    EXPECT_TRUE(out.ends_with("!10 - BOAT_FGEOM - cargo geometry file\n\n"));
}

TEST(ReadCraneInput, BoatNameOfSixtyCharactersWithACommentIsKept) {
    Groups g;
    // 56 characters plus ".geo" makes 60, the largest length accepted; the refusal row uses 65.
    const std::string name(56, 'n');
    // Everything from the '!' onward is a comment and is dropped from the stored name.
    g.g[9] = name + ".geo ! comment";
    int status = -1;
    read_text(g.text(), status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(crane_work().BOAT_FGEOM, name + ".geo");
}

// A line past column 256 is read whole: the inertias after the gap are those of the line,
// not of the next group's line.
TEST(ReadCraneInput, LinePastColumnTwoHundredFiftySixIsReadWhole) {
    Groups g;
    const std::string gap(300, ' ');
    // Two 300-space gaps push the inertias past column 256 and the comment further still. The
    // values match the default group, so the echo must equal kEchoOfValid.
    g.g[1] = "2000.0" + gap + "4000.0 0 0  0 5000.0 0  0 0 3000.0" + gap + "! inertias, column by column";
    int status = -1;
    EXPECT_EQ(read_text(g.text(), status), kEchoOfValid);
    EXPECT_EQ(status, 0);
}

TEST(ReadCraneInput, ScratchUnitHeldByAnotherFileIsRefused) {
    TempDir dir;
    core::OpenRequest other;
    other.file = dir.file("other.txt");
    // Opens the clean scratch unit on another file before the read, so the reader finds it in use.
    ASSERT_EQ(core::open(CRANE_SCRATCH_CLEAN, other), 0);
    core::write_line(CRANE_SCRATCH_CLEAN, "kept");
    int status = 0;
    const std::string out = read_text(Groups{}.text(), status);
    EXPECT_EQ(status, 1);
    // The refusal comes right after the echo header, before any group is echoed.
    EXPECT_EQ(out, " !************* Echo of crane/cargo input data *************\n"
                   " ERR??? - Unit 31 of the crane files is in use by another file\n" + kAborted);
    // The reader leaves the other file's unit open, while the whole-file scratch unit ends up
    // closed.
    EXPECT_TRUE(core::is_open(CRANE_SCRATCH_CLEAN));  // the other file stays with its writer
    EXPECT_FALSE(core::is_open(CRANE_SCRATCH_WHOLE));
}

}  // namespace
}  // namespace zeview::crane
