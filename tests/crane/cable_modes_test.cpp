// cable_modes_test.cpp: the sub-steps several rigid cables need, from the rig itself. A rig
// hanging still under a ship at rest is stopped only where its fastest mode (of the rig
// linearised with its held freedoms kept and its cables' lengths left free, an upper bound
// of its modes) is past what the sub-step follows: the mode the stop names is the one
// scipy gives (cable_modes_refs.py, its numbers in tests/data/crane/cable_modes_refs.txt),
// the count it names runs the rig swung, and an ordinary rig runs at one sub-step. And the
// set-up's refusal of one stiff elastic cable names the least count it takes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "crane/crane_files.hpp"
#include "outfile/fixture_gen.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::crane {
namespace {

using namespace testing_support;

// A rig as the crane input gives it: its groups, the sub-steps left to fill in !01, and its
// start hanging still and swung (10 degrees, across the line of two cables' attachment
// points, where the cargo rolls under its swing).
struct HungRig {
    const char* name;  // its line in cable_modes_refs.txt
    const char* head;  // !01 without CRANE_ISTP
    const char *mass, *cables, *bases, *tips, *still, *swung, *damping;
    std::string model(int istp, bool swing) const {
        return std::string("!01\n") + head + ' ' + std::to_string(istp) + "\n!02\n" + mass + "\n!03\n" + cables +
               "\n!04\n" + bases + "\n!05\n" + tips + "\n!06\n" + (swing ? swung : still) + "\n!07\n" + damping +
               "\n!08\n0\n!09\n0\n!10\n";
    }
};

// The 20 t module 8 x 4 x 3 m (its inertia a uniform box's) on two 10 m cables to the
// middles of its top's short edges, as the issue gave it, then with its centre of gravity
// 1.5 m forward and 0.5 m down, and on 3 m cables; a 5 t container 6.06 x 2.44 x 2.59 m on
// four 15 m cables to its top corners; a 2 t point on two 1 m cables from tips 1.2 m
// apart (three degrees of freedom).
constexpr const char* kModule = "20000.0 41666.67 0 0 0 121666.67 0 0 0 133333.33";
constexpr const char* kTwoRigid = "0 0 -1 0 0 0 0 0 -1 0 0 0";
const HungRig kRigs[] = {
    {"module_two_cables", "6 2 0", kModule, "0 10 10", "4 -10 5 -4 -10 5", "0 4 -10 30 -4 -10 30",
     "5 0 0 0 4 0 1.5 -4 0 1.5 0 0 0 0 0 0", "5 90 10 0 4 0 1.5 -4 0 1.5 0 0 0 0 0 0", kTwoRigid},
    {"module_cg_forward", "6 2 0", kModule, "0 10 10", "4 -10 5 -4 -10 5", "0 4 -10 30 -4 -10 30",
     "5 0 0 0 4 0 1.5 -4 0 1.5 1.5 0 -0.5 0 0 0", "5 90 10 0 4 0 1.5 -4 0 1.5 1.5 0 -0.5 0 0 0", kTwoRigid},
    {"module_short_cables", "6 2 0", kModule, "0 3 3", "4 -10 5 -4 -10 5", "0 4 -10 30 -4 -10 30",
     "5 0 0 0 4 0 1.5 -4 0 1.5 0 0 0 0 0 0", "5 90 10 0 4 0 1.5 -4 0 1.5 0 0 0 0 0 0", kTwoRigid},
    {"container_four_cables", "6 4 0", "5000.0 5275.68 0 0 0 18096.54 0 0 0 17782.2", "0 15 15 15 15",
     "0 0 0 0 0 0 0 0 0 0 0 0", "0 3.03 -8.78 30 3.03 -11.22 30 -3.03 -8.78 30 -3.03 -11.22 30",
     "5 0 0 0 3.03 1.22 1.295 3.03 -1.22 1.295 -3.03 1.22 1.295 -3.03 -1.22 1.295 0 0 0 0 0 0",
     "5 0 10 0 3.03 1.22 1.295 3.03 -1.22 1.295 -3.03 1.22 1.295 -3.03 -1.22 1.295 0 0 0 0 0 0",
     "0 0 -1 0 0 0 0 0 -1 0 0 0 0 0 -1 0 0 0 0 0 -1 0 0 0"},
    // The point 0.8 m below the line of its tips, swung 10 degrees about it.
    {"vee_point", "3 2 0", "2000.0 0 0 0 0 0 0 0 0 0", "0 1 1", "0 0 0 0 0 0", "0 0 -10.6 30 0 -9.4 30",
     "1 0 -10 29.2", "1 0.138919 -10 29.212154", kTwoRigid},
};

class CableModesRun : public ::testing::Test {
protected:
    // A ship at rest in calm water, at steps of `dth` s.
    void ship(float dth, int nstep) const { ship_at_rest(dir_.file("ship.out"), nstep, dth); }
    zeview::testing::RunResult crane(const std::string& model) const {
        zeview::testing::spit(dir_.file("c.crn"), model);
        return zeview::testing::run_program(ZEVIEW_BIN, {"ship.out", "-command", "CRANE c.crn c"}, "",
                                            dir_.path.string(), {{}, {"DISPLAY"}});
    }
    // The mode the set-up's refusal names and the count it names; -1 where the set-up did
    // not refuse so.
    static double named_mode(const std::string& out, int& count) {
        const std::string head = " ERR??? - For the crane & cargo model to be stable, the crane time step\n"
                                 "          needs to follow the fastest mode on its cables,";
        const std::size_t at = out.find(head);
        count = -1;
        if (at == std::string::npos) return -1.0;
        const std::string after =
            " rad/s at the start (its rate x the sub-step past 2 sqrt(2): named for 2, as it moves):\n"
            "          a CRANE_ISTP of";
        const std::size_t tail = out.find(after, at);
        if (tail != at + head.size() + 10) return -1.0;
        if (!zeview::testing::has(out, " or more would, for DTH/CRANE_ISTP < ") ||
            !zeview::testing::has(out, "\n Time step too large for crane & cargo model - Option Aborted\n"))
            return -1.0;
        count = std::atoi(out.c_str() + tail + after.size());
        return std::atof(out.c_str() + at + head.size());
    }
    zeview::testing::TempDir dir_;
};

// Each rig hanging still at one sub-step of 2 s is refused at once, before any file, naming
// its mode (scipy's, to the four digits written) and the count a stop of the run names, by
// the same routine: its rate x sub-step brought to 2, ceil(2 w / 2). Swung 10 degrees, that
// count runs it to the end (or is refused naming a larger one, which does); hanging still,
// one sub-step of 0.5 s runs it, w x 0.5 s at most 1.75.
TEST_F(CableModesRun, TheModeTheSetUpNamesIsTheRigsOwnAndItsCountRuns) {
    const auto want = refs("cable_modes_refs.txt");
    for (const HungRig& rig : kRigs) {
        SCOPED_TRACE(rig.name);
        const double w = want.at(rig.name);
        ship(2.0F, 20);
        std::filesystem::remove(dir_.file("c.crane_out"));
        const zeview::testing::RunResult stop = crane(rig.model(1, false));
        EXPECT_EQ(stop.code, 1) << stop.out;
        EXPECT_FALSE(std::filesystem::exists(dir_.file("c.crane_out")));
        int count = 0;
        const double named = named_mode(stop.out, count);
        EXPECT_NEAR(named, w, 6e-4 * w) << stop.out;
        EXPECT_EQ(count, static_cast<int>(std::ceil(w))) << stop.out;
        zeview::testing::RunResult runs = crane(rig.model(count, true));
        if (runs.code != 0) {  // swung, the rig's tensions are higher: the set-up names more
            int more = 0;
            named_mode(runs.out, more);
            ASSERT_GT(more, count) << runs.out;
            runs = crane(rig.model(more, true));
        }
        EXPECT_EQ(runs.code, 0) << runs.out;
        EXPECT_FALSE(zeview::testing::has(runs.out, "ERR")) << runs.out;
        EXPECT_EQ(records(dir_.file("c.crane_out"), 3).size(), 20U);
        ship(0.5F, 40);
        const zeview::testing::RunResult still = crane(rig.model(1, false));
        EXPECT_EQ(still.code, 0) << still.out;
        EXPECT_FALSE(zeview::testing::has(still.out, "ERR")) << still.out;
    }
}

// The module, hanging still on a ship at rest written at 0.5 s steps for 120 s,
// at one sub-step: its fastest mode, 2.87 rad/s (it rolls about the line of its attachment
// points under the swing), times 0.5 s is 1.44. It runs to the end, hanging where it
// started; at 1 s steps (2.87) the set-up refuses it asking for 2, which runs.
TEST_F(CableModesRun, TheModuleHangingStillRunsAtOneSubStepOfHalfASecond) {
    const HungRig& module = kRigs[0];
    ship(0.5F, 240);
    const zeview::testing::RunResult r = crane(module.model(1, false));
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_FALSE(zeview::testing::has(r.out, "ERR")) << r.out;
    const auto rows = records(dir_.file("c.crane_out"), 3);
    ASSERT_EQ(rows.size(), 240U);
    for (std::size_t i = 1; i < rows.front().size(); ++i) EXPECT_NEAR(rows.back()[i], rows.front()[i], 1e-4) << i;
    EXPECT_NEAR(rows.front()[6], -11.5, 1e-4);  // the reference point 11.5 m under the tips
    ship(1.0F, 20);
    const zeview::testing::RunResult stop = crane(module.model(1, false));
    EXPECT_EQ(stop.code, 1) << stop.out;
    int count = 0;
    EXPECT_NEAR(named_mode(stop.out, count), 2.874, 0.001) << stop.out;
    EXPECT_EQ(count, 2);
    EXPECT_EQ(crane(module.model(2, true)).code, 0);
}

// One stiff elastic cable (2 t on a 15 m cable of 0.5 mm static stretch, 140 rad/s) on
// examples/irregular_1.out's 0.1 s steps: 4 sub-steps give it 3.5, and the set-up refuses
// them naming 5 (2.80), the least it takes; 5 runs to the end.
TEST_F(CableModesRun, TheSetUpNamesTheLeastCountItTakes) {
    const std::string ship_file = std::string(ZEVIEW_TEST_DATA) + "/../../examples/irregular_1.out";
    const std::string pendulum = slurp(std::string(ZEVIEW_TEST_DATA) + "/../../examples/crane_pendulum.crn");
    const std::string stiff = replaced(pendulum, "\n2 20.0 0.5\n", "\n2 15.0 0.0005\n");
    for (const int istp : {4, 5}) {
        SCOPED_TRACE(istp);
        zeview::testing::spit(dir_.file("c.crn"), replaced(stiff, "\n3 1 0 4\n", "\n3 1 0 " + std::to_string(istp) + "\n"));
        const zeview::testing::RunResult r = zeview::testing::run_program(
            ZEVIEW_BIN, {ship_file, "-command", "CRANE c.crn c"}, "", dir_.path.string(), {{}, {"DISPLAY"}});
        if (istp == 5) {
            EXPECT_EQ(r.code, 0) << r.out;
            EXPECT_FALSE(zeview::testing::has(r.out, "ERR")) << r.out;
            continue;
        }
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_TRUE(zeview::testing::has(
            r.out,
            " ERR??? - For the crane & cargo model to be stable, the crane time step\n"
            "          needs to follow the cable's fastest mode, 1.400E+02 rad/s (its rate x the sub-step below 2 sqrt(2)):\n"
            "          a CRANE_ISTP of       5 or more would, for DTH/CRANE_ISTP <  0.20196E-01 s (or a shorter ship step)\n"
            "     -OR- constrain the stretch motion by setting CRANE_DMPCBL(3) < 0.0\n"
            " Time step too large for crane & cargo model - Option Aborted\n"))
            << r.out;
    }
}

}  // namespace
}  // namespace zeview::crane
