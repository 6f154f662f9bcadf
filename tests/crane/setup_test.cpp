// setup_test.cpp: the model set-up: the summary's values in output units against hand
// computations in SI units, the stability test of the stretch, the initial cargo options,
// the boat geometry and the hold flags.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "crane/crane.hpp"
#include "crane/crane_input.hpp"
#include "crane/test_util.hpp"
#include "support/temp_dir.hpp"

namespace zeview::crane {
namespace {

using testing_support::Groups;
using testing_support::setcrane_text;
using zeview::testing::InTempDir;
using zeview::testing::TempDir;

const std::array<float, 3> kRgrav{0.5f, 0.0f, 0.02f};  // 50 m forward, 2 m up
using testing_support::kShipAtRest;
const std::array<float, 6> kShipVelocity{0.1f, 0, 0, 0, 0, 0};
using testing_support::kPi;

// The values that follow a label of the summary, with its continuation lines.
std::vector<double> values_after(const std::string& out, const std::string& label) {
    std::vector<double> v;
    const std::size_t at = out.find(" " + label);
    if (at == std::string::npos) return v;
    std::istringstream in(out.substr(at + 1 + label.size()));
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        if (!first && line.find_first_not_of(' ') < 35) break;  // the next label
        first = false;
        std::istringstream nums(line);
        double x = 0;
        while (nums >> x) v.push_back(x);
    }
    return v;
}

void expect_values(const std::string& out, const std::string& label, const std::vector<double>& want) {
    SCOPED_TRACE(label);
    const std::vector<double> got = values_after(out, label);
    ASSERT_EQ(got.size(), want.size()) << out;
    for (std::size_t k = 0; k < want.size(); ++k)
        EXPECT_NEAR(got[k], want[k], 1e-4 * std::max(1.0, std::fabs(want[k]))) << k;
}

TEST(SETCRANE, SummaryInOutputUnitsMatchesHandComputationsInSI) {
    int status = -1;
    const std::string out = setcrane_text(Groups{}.text(), 0.05f, kRgrav, kShipAtRest, kShipVelocity, status);
    ASSERT_EQ(status, 0) << out;
    // By hand: K = A E / L0, stretch = m g / K, omega = sqrt(K / m), swing sqrt(g / Lc).
    const double K = 0.0005 * 2.0e11 / 20.0, m = 2000.0, g = 9.81;
    const double r0 = m * g / K, lc = 20.0 + r0, w = std::sqrt(K / m), ws = std::sqrt(g / lc);
    expect_values(out, "Cable stretch under static load - ", {r0});
    expect_values(out, "Cable length  under static load - ", {lc});
    expect_values(out, "Cable spring constant           - ", {K});
    expect_values(out, "Cable nat. frequency in stretch - ", {w});
    expect_values(out, "Cable nat. period in stretch    - ", {2 * kPi / w});
    expect_values(out, "Approx nat. frequency in swing  - ", {ws});
    expect_values(out, "Approx nat. period in swing     - ", {2 * kPi / ws});
    // The base 10 m forward and 5 m up of the ship's origin, the reference point at (50, 0, 2).
    expect_values(out, "Crane initial base position     - ", {-40.0, 0.0, 3.0});
    const double c45 = std::cos(kPi / 4), s45 = std::sin(kPi / 4), c30 = std::cos(kPi / 6), s30 = 0.5;
    const std::vector<double> tip{-40.0 + 15 * c45 * c30, 15 * c45 * s30, 3.0 + 15 * s45};
    expect_values(out, "Crane initial boom tip position - ", tip);
    expect_values(out, "Crane boom length               - ", {15.0});
    expect_values(out, "Crane boom slew angle           - ", {30.0});
    expect_values(out, "Crane boom luff angle           - ", {45.0});
    expect_values(out, "Cargo ref pt static  position   - ", {tip[0], tip[1], tip[2] - lc});
    expect_values(out, "Cargo ref pt initial position   - ", {tip[0], tip[1], tip[2] - lc});
    expect_values(out, "Cargo ref pt initial velocity   - ", {0.1 * std::sqrt(g * 100.0), 0.0, 0.0});
    EXPECT_NE(out.find("\n\n Crane & cargo model quantities:\n"
                       " 6-DOF (Cable swing X, swing Y, stretch, + 3 cargo rotations)\n"
                       " Cable stretch under static load - "),
              std::string::npos);
    EXPECT_TRUE(out.ends_with(" Notes:\n - Initial positions are in global coordinates\n")) << out;
    const CRANE_DATA& d = crane_data();
    EXPECT_EQ(d.CRANE_FREEDOF, (std::array<int, 6>{1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(d.CRANE_FIRSTCALL);
    EXPECT_EQ(d.CRANE_PHASE, 0);
}

// Runge-Kutta's limit for an undamped oscillator is omega dt < 2 sqrt(2), not 2 pi: with
// omega dt = 3.99 the stretch would grow without bound.
TEST(SETCRANE, StretchStabilityUsesTheRungeKuttaLimit) {
    struct Case {
        const char* what;
        float dth;
        const char* damping;
        int status;
    };
    const Case cases[] = {
        {"omega dt 2.71 runs", 0.17f, "1e-7 1e-7 2e-7 0 0 0", 0},
        {"omega dt 3.99 is refused", 0.25f, "1e-7 1e-7 2e-7 0 0 0", 1},
        {"rigid stretch is not tested", 0.25f, "1e-7 1e-7 -0.5 0 0 0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        crane::reset_state();
        Groups g;
        g.g[6] = c.damping;
        int status = -1;
        const std::string out = setcrane_text(g.text(), c.dth, kRgrav, kShipAtRest, kShipVelocity, status);
        EXPECT_EQ(status, c.status);
        if (c.status == 1) {
            // The bounce, 50 rad/s (the pendulum's g / L adds 5e-4 of it), is followed while
            // its rate x sub-step stays below 2 sqrt(2): 10 x 3.99 / 2.83 = 14.1, so 15
            // sub-steps of less than 2 sqrt(2) / 50 s.
            EXPECT_TRUE(out.ends_with(
                " ERR??? - For the crane & cargo model to be stable, the crane time step\n"
                "          needs to follow the cable's fastest mode, 5.000E+01 rad/s (its rate x the sub-step below 2 sqrt(2)):\n"
                "          a CRANE_ISTP of      15 or more would, for DTH/CRANE_ISTP <  0.56563E-01 s (or a shorter ship step)\n"
                "     -OR- constrain the stretch motion by setting CRANE_DMPCBL(3) < 0.0\n"
                " Time step too large for crane & cargo model - Option Aborted\n"))
                << out;
            // The count it names is the least taken: 14 is refused naming it again.
            for (const int istp : {15, 14}) {
                SCOPED_TRACE(istp);
                crane::reset_state();
                Groups more;
                more.g[6] = c.damping;
                more.g[0] = "6 1 0 " + std::to_string(istp);
                int again = -1;
                const std::string taken = setcrane_text(more.text(), c.dth, kRgrav, kShipAtRest, kShipVelocity, again);
                EXPECT_EQ(again, istp == 15 ? 0 : 1) << taken;
                if (istp == 14) {
                    EXPECT_NE(taken.find("a CRANE_ISTP of      15 or more"), std::string::npos) << taken;
                }
            }
        }
    }
    EXPECT_EQ(crane_data().CRANE_DMPCBL[0][2], -1.0f);
}

TEST(SETCRANE, RigidCablesSkipTheStretchLinesOfTheSummary) {
    Groups g;
    g.g[6] = "1e-7 1e-7 -0.5 0 0 0";
    int status = -1;
    const std::string out = setcrane_text(g.text(), 0.05f, kRgrav, kShipAtRest, kShipVelocity, status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find(" Cable(s) are assumed to be rigid\n Approx nat. frequency in swing  - "), std::string::npos)
        << out;
}

TEST(SETCRANE, BoomTipStraightAboveTheBaseHasLuffNinetyAndSlewZero) {
    Groups g;
    g.g[4] = "0\n10.0 0.0 25.0";
    int status = -1;
    setcrane_text(g.text(), 0.05f, kRgrav, kShipAtRest, kShipVelocity, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(crane_data().CRANE_LBOOM[0][0], 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(crane_data().CRANE_LBOOM[0][1], 0.0f);
    EXPECT_NEAR(crane_data().CRANE_LBOOM[0][2], kPi / 2, 1e-6);
}

TEST(SETCRANE, ThreeDofNotesOfTheCargoOptions) {
    struct Case {
        const char* group06;
        const char* rotations;
    };
    const Case cases[] = {
        {"4 0 0 0  1 1 1  10 0 0", "      and cargo rotations cannot be mocdeled\n"},
        {"5 0 0 0  0.5 0 0  1 1 1  10 0 0", "      and cargo rotations cannot be modeled\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group06);
        crane::reset_state();
        Groups g;
        g.g[0] = "3 1 0 10";
        g.g[5] = c.group06;
        int status = -1;
        const std::string out = setcrane_text(g.text(), 0.05f, kRgrav, kShipAtRest, kShipVelocity, status);
        EXPECT_EQ(status, 0);
        EXPECT_NE(out.find(std::string("\n\n NOTE: In 3-DOF model, cargo CG assumed to be at cable end\n ") +
                           c.rotations + "       Setting CRANE_RCARGO and CRANE_ACARGO to (0.0,0.0,0.0)\n"),
                  std::string::npos)
            << out;
        const CRANE_DATA& d = crane_data();
        EXPECT_EQ(d.CRANE_RCARGO, (Vec3{0, 0, 0}));
        EXPECT_EQ(d.CRANE_ACARGO, (Vec3{0, 0, 0}));
        EXPECT_EQ(d.CRANE_RATPT[0], (Vec3{0, 0, 0}));
    }
}

TEST(SETCRANE, BoatGeometryIsReadReflectedAndScaled) {
    const InTempDir dir;  // names relative to it: a boat geometry file's name has at most 60 characters
    const std::string boat = "boat.geo";
    std::filesystem::copy_file(std::string(ZEVIEW_TEST_DATA) + "/crane/boat_two.geo", boat);
    Groups g;
    g.g[9] = boat;
    int status = -1;
    const std::string out = setcrane_text(g.text(), 0.05f, kRgrav, kShipAtRest, kShipVelocity, status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find(" Reading boat geometry from file: " + boat + "\n"), std::string::npos) << out;
    EXPECT_TRUE(out.ends_with(" Boat geometry read from file: " + boat + "\n")) << out;
    const CRANE_DATA& d = crane_data();
    ASSERT_EQ(d.CRANE_BOATNCMP, 4);
    // The mirror of the last component comes first: component 3 is the keel's twin.
    EXPECT_FLOAT_EQ(d.CRANE_BOATXYZ[0](2, 1, 2), 0.01f);   // hull, station 1, waterline 2: y 1 m
    EXPECT_FLOAT_EQ(d.CRANE_BOATXYZ[3](2, 2, 2), -0.01f);  // its twin, stations reversed
    EXPECT_FLOAT_EQ(d.CRANE_BOATXYZ[2](1, 1, 1), 0.02f);   // keel's twin starts at x = 2 m
    EXPECT_FALSE(core::is_open(CRANE_INPUT_UNIT));
    EXPECT_FALSE(core::is_open(CRANE_SCRATCH_WHOLE));
    EXPECT_FALSE(core::is_open(CRANE_SCRATCH_CLEAN));
}

// A boat drawn (display option 5) under a control option that runs no boat operation gets no
// water: the read says so once; a boat operation, or another display option, says nothing.
TEST(SETCRANE, BoatGeometryWithoutWaterIsSaidOnceWhenRead) {
    const InTempDir dir;
    const std::string boat = "boat.geo";
    std::filesystem::copy_file(std::string(ZEVIEW_TEST_DATA) + "/crane/boat_two.geo", boat);
    const std::string warning =
        " gives the boat no water: the water has no part in this run, and a boat lowered into it\n"
        "          hangs with its whole weight on the cable (control options 3 to 5 give it its water)\n";
    const struct {
        const char* group08;
        const char* group09;
        const char* said;  // the warning's first words, or empty
    } cases[] = {
        {"0", "5", " WRN??? - Control option 0"},
        {"1\n5.0 3.0 0.5\n2.0 1.0 0.2\n2\n0.0 30.0 45.0 20.0\n10.0 60.0 45.0 22.0", "5", " WRN??? - Control option 1"},
        {"2 10.0 0.5 0.5  1.0 0.2 0.2  0.0 360.0  0.0 90.0  5.0 30.0", "5", " WRN??? - Control option 2"},
        {"4 10.0 0.5  1.0 0.2  0.0 90.0  5.0 30.0", "5", ""},
        {"1\n5.0 3.0 0.5\n2.0 1.0 0.2\n2\n0.0 30.0 45.0 20.0\n10.0 60.0 45.0 22.0", "2", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.group08) + " / " + c.group09);
        crane::reset_state();
        Groups g;
        g.g[7] = c.group08;
        g.g[8] = c.group09;
        g.g[9] = boat;
        int status = -1;
        const std::string out = setcrane_text(g.text(), 0.05f, kRgrav, kShipAtRest, kShipVelocity, status);
        EXPECT_EQ(status, 0) << out;
        const std::size_t read = out.find(" Boat geometry read from file: " + boat + "\n");
        ASSERT_NE(read, std::string::npos) << out;
        if (*c.said == '\0') {
            EXPECT_EQ(out.find("WRN"), std::string::npos) << out;
            continue;
        }
        const std::string said = c.said + warning;
        EXPECT_EQ(out.find(said), read + boat.size() + 32) << out;
        EXPECT_EQ(out.find("WRN"), out.rfind("WRN")) << out;
    }
}

TEST(SETCRANE, BoatGeometryFailuresKeepTheHoldFlags) {
    const InTempDir dir;  // names relative to it: a boat geometry file's name has at most 60 characters
    const std::string three = "three.geo";
    std::filesystem::copy_file(std::string(ZEVIEW_TEST_DATA) + "/crane/boat_three.geo", three);
    const std::string missing = "missing.geo";
    struct Case {
        std::string name, tail;
    };
    const Case cases[] = {
        {three, " Boat geometry read from file: " + three +
                    "\n MAXCCMP exceeded while reflecting boat geometry (hydrostatic)\n"},
        {missing, " Error opening geometry file for boat model: " + missing + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crane::reset_state();
        Groups g;
        g.g[9] = c.name;
        int status = -1;
        const std::string out = setcrane_text(g.text(), 0.05f, kRgrav, kShipAtRest, kShipVelocity, status);
        EXPECT_EQ(status, 1);
        EXPECT_TRUE(out.ends_with(c.tail)) << out;
        EXPECT_EQ(crane_data().CRANE_FREEDOF, (std::array<int, 6>{1, 1, 1, 1, 1, 1}));
    }
}

TEST(SETCRANE, NameAfterALeadingBlankReadsNoBoat) {
    Groups g;
    g.g[9] = " boat.geo";
    int status = -1;
    setcrane_text(g.text(), 0.05f, kRgrav, kShipAtRest, kShipVelocity, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(crane_data().CRANE_BOATNCMP, 0);
}

TEST(SETCRANE, TwoAndFourCablesAreRigidWithTheirHoldFlagsAndBoatChannels) {
    struct Case {
        int ncbl;
        std::array<int, 6> hold;
    };
    for (const Case& c : {Case{2, {1, 1, 1, 1, 0, 1}}, Case{4, {1, 0, 1, 1, 0, 0}}}) {
        SCOPED_TRACE(c.ncbl);
        crane::reset_state();
        Groups g;
        const std::string n = std::to_string(c.ncbl);
        std::string l0, base, boom, damp;
        for (int k = 0; k < c.ncbl; ++k) {
            l0 += " 20.0";
            base += " 10.0 " + std::to_string(2 * (k % 2)) + ".0 5.0";  // cables 1 and n 2 m apart
            boom += " 15.0 30.0 45.0";
            damp += " 1e-7 1e-7 2e-7 0 0 0";
        }
        g.g[0] = "6 " + n + " 0 10";
        g.g[2] = "0" + l0;
        g.g[3] = base;
        g.g[4] = "1" + boom;
        g.g[5] = "3 0 0 -1";
        g.g[6] = damp;
        g.g[7] = "4 3 0.5 1 0.2  0 80  0 30";
        int status = -1;
        const std::string out = setcrane_text(g.text(), 0.05f, kRgrav, kShipAtRest, kShipVelocity, status);
        ASSERT_EQ(status, 0) << out;
        // Three values a line; the lines after the first stand under the values.
        EXPECT_EQ(values_after(out, "Crane initial base position     - ").size(), static_cast<std::size_t>(3 * c.ncbl));
        EXPECT_NE(out.find(" Crane initial base position     -  -0.40000E+02  0.00000E+00  0.30000E+01\n" +
                           std::string(35, ' ') + " -0.40000E+02  0.20000E+01  0.30000E+01\n"),
                  std::string::npos)
            << out;
        const CRANE_DATA& d = crane_data();
        EXPECT_EQ(d.CRANE_FREEDOF, c.hold);
        for (int k = 0; k < c.ncbl; ++k) EXPECT_EQ(d.CRANE_DMPCBL[static_cast<std::size_t>(k)][2], -1.0f);
        // The luff and cable channels, then the rudder and throttle of the boat.
        EXPECT_EQ(d.CRANE_NCTRL, 4);
        EXPECT_NEAR(d.CRANE_RTSCL[0], 57.29578 * std::sqrt(9.81 / 100.0), 1e-4);
        EXPECT_NEAR(d.CRANE_RTSCL[1], std::sqrt(9.81 * 100.0), 1e-4);
        EXPECT_FLOAT_EQ(d.CRANE_RTSCL[2], 57.29578f);
        EXPECT_FLOAT_EQ(d.CRANE_RTSCL[3], 1.0f);
        EXPECT_EQ(d.CRANE_PHASE, 1);
        // Option 3 hangs the cargo below the middle of the first and last tips, 1 m to each
        // side: the cables of 20 m reach it sqrt(20^2 - 1) m down.
        EXPECT_NEAR(d.CRANE_XCARGO[2], (0.05 - 0.02 + 0.15 * std::sin(kPi / 4)) - std::sqrt(0.04 - 0.0001), 1e-5);
        EXPECT_NEAR(d.CRANE_RCARGO[2], -0.01f, 1e-7f);
        // The inertia about the reference point gains m r^2 about x and y.
        EXPECT_NEAR(d.CRANE_ICARGO[0] - 4000.0 / (1025.0 * 1e10), 2000.0 / (1025.0 * 1e6) * 1e-4, 1e-12);
    }
}

// Option 3 on a ship that starts trimmed (rolled 2 and pitched 3 degrees): the tips, level
// in the ship's axes, stand at different heights, and the cargo hangs where every cable has
// its length: a V of two 20 m cables from tips 4 m apart, at rest (its weight in the plane
// of its cables), and the rectangle of four. The tips are turned here by the ship's angles.
TEST(SETCRANE, OptionThreeHangsTheCargoWhereEveryCableReachesItOnATrimmedShip) {
    using P3 = std::array<double, 3>;
    const double roll = 2.0 * kPi / 180.0, pitch = 3.0 * kPi / 180.0;
    const std::array<float, 6> P{0.1f, 0.0f, -0.01f, static_cast<float>(roll), static_cast<float>(pitch), 0.0f};
    const auto earth = [&](const P3& ship) {  // m, ship axes -> m, earth (from the ship's origin)
        P3 r{};
        for (std::size_t i = 0; i < 3; ++i) r[i] = ship[i] - kRgrav[i] * 100.0;
        const double cf = std::cos(roll), sf = std::sin(roll), ct = std::cos(pitch), st = std::sin(pitch);
        const P3 x{r[0], cf * r[1] - sf * r[2], sf * r[1] + cf * r[2]};  // roll about x, then pitch about y
        return P3{ct * x[0] + st * x[2] + P[0] * 100.0, x[1] + P[1] * 100.0, -st * x[0] + ct * x[2] + P[2] * 100.0};
    };
    const std::vector<std::vector<P3>> rigs{{{-2, 0, 25}, {2, 0, 25}},
                                            {{2, -2, 25}, {2, 2, 25}, {-2, -2, 25}, {-2, 2, 25}}};
    for (const auto& tips : rigs) {
        SCOPED_TRACE(tips.size());
        crane::reset_state();
        Groups g;
        std::string l0, base, boom, damp;
        for (const P3& t : tips) {
            l0 += " 20.0";
            base += " 0 0 0";
            boom += " " + std::to_string(t[0]) + " " + std::to_string(t[1]) + " " + std::to_string(t[2]);
            damp += " 0 0 -1 0 0 0";
        }
        g.g[0] = "3 " + std::to_string(tips.size()) + " 0 10";
        g.g[2] = "0" + l0;
        g.g[3] = base;
        g.g[4] = "0" + boom;
        g.g[5] = "3 0 0 0";
        g.g[6] = damp;
        g.g[7] = "0";
        int status = -1;
        const std::string out = setcrane_text(g.text(), 0.05f, kRgrav, P, kShipVelocity, status);
        ASSERT_EQ(status, 0) << out;
        const CRANE_DATA& d = crane_data();
        const P3 X{d.CRANE_XCARGO[0] * 100.0, d.CRANE_XCARGO[1] * 100.0, d.CRANE_XCARGO[2] * 100.0};
        std::vector<P3> span;
        for (const P3& t : tips) {
            const P3 T = earth(t);
            span.push_back({T[0] - X[0], T[1] - X[1], T[2] - X[2]});
            EXPECT_NEAR(std::hypot(span.back()[0], span.back()[1], span.back()[2]), 20.0, 1e-3);
            EXPECT_GT(span.back()[2], 19.0);  // hanging below its tip
        }
        if (tips.size() == 2) {
            // At rest: gravity lies in the plane of the two cables.
            const P3& a = span[0];
            const P3& b = span[1];
            EXPECT_NEAR(a[0] * b[1] - a[1] * b[0], 0.0, 1e-3);
        }
    }
}

}  // namespace
}  // namespace zeview::crane
