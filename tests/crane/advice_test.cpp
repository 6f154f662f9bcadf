// advice_test.cpp: the count of sub-steps the crane's set-up and its stops name, followed:
//   - the set-up counts every cable's damping as the sub-steps hold it: a stiff wire's
//     stretch damping no count up to 1000 follows is refused before any file is written,
//     naming the ship step that would (and at that step the count it then names runs); a
//     tenth of it names the least count, which runs;
//   - a boat whose cable's damping pulls at an arm from its centre of gravity turns with
//     the pull: the set-up counts that turn, and the count it names runs to the end;
//   - a boat of next to no mass, whose water the sub-steps' parts cannot follow, gets the
//     count whose parts do;
//   - two rigid cables damped in swing: the damping sums over them, and the count named runs;
//   - a body whipped on its rigid cable, whose rocking the whip's tension raises within a
//     sub-step or two (its end leaves its length within one): the stop says when, which
//     cable and the count that follows the most tension its energy can bring, the same
//     whatever count met the whip, and that count runs, on a ship at rest and under way.
// The explicit Runge-Kutta step holds a decay of rate r only while r x step stays below
// 2.7853 (where |1 - z + z^2/2 - z^3/6 + z^4/24| = 1 on the negative axis).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "crane/crane.hpp"
#include "crane/crane_files.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::crane {
namespace {

using namespace testing_support;
using zeview::testing::RunResult;
using zeview::testing::TempDir;

std::string advice_example(const std::string& name) {
    return std::string(ZEVIEW_TEST_DATA) + "/../../examples/" + name;
}

// The model of ten groups, group !01 last value (CRANE_ISTP) replaced by `istp`.
std::string advice_model(const std::vector<std::string>& groups, int istp) {
    std::string t;
    for (std::size_t k = 0; k < groups.size(); ++k) {
        t += "!" + std::string(k < 9 ? "0" : "") + std::to_string(k + 1) + "\n";
        t += (k == 0 ? groups[0] + " " + std::to_string(istp) : groups[k]) + "\n";
    }
    return t;
}

RunResult advice_run(const TempDir& dir, const std::string& ship, const std::string& text) {
    std::filesystem::remove(dir.path / "c.crane_out");
    zeview::testing::spit(dir.file("c.crn"), text);
    return zeview::testing::run_program(ZEVIEW_BIN, {ship, "-command", "CRANE c.crn c"}, "", dir.path.string(),
                                        {{}, {"DISPLAY"}});
}

// The count a message names, 0 where it names none ("the most ... is too few" names none).
int advice_count(const std::string& out) {
    if (out.find("the most, a CRANE_ISTP of") != std::string::npos) return 0;
    const std::size_t at = out.find("a CRANE_ISTP of");
    return at == std::string::npos ? 0 : std::atoi(out.c_str() + at + 15);
}

bool ran_to_the_end(const RunResult& r) {
    return r.code == 0 && r.out.find("ERR") == std::string::npos && r.out.find("ZEVIEW is done") != std::string::npos;
}

// The stop's line of the crane and its cause: every stop of a run has its ERR line before it.
void every_stop_says_its_cause(const std::string& out) {
    for (const char* stop : {"cable length error", "crane sub-step error", "Unstable crane & cargo solution"}) {
        const std::size_t at = out.find(stop);
        if (at == std::string::npos) continue;
        const std::size_t err = out.rfind(" ERR??? - Crane cargo at time", at);
        EXPECT_NE(err, std::string::npos) << out;
    }
}

// Follows the counts a model's stops name from `istp`, each run in turn: every stop says its
// cause and names a larger count, and the chain ends in a run to the end within `links`.
std::vector<int> follow_the_advice(const TempDir& dir, const std::string& ship, const std::vector<std::string>& groups,
                                   int istp, int links) {
    std::vector<int> chain{istp};
    for (int i = 0; i < links; ++i) {
        const RunResult r = advice_run(dir, ship, advice_model(groups, chain.back()));
        if (ran_to_the_end(r)) return chain;
        EXPECT_EQ(r.code, 1) << r.out << r.err;
        every_stop_says_its_cause(r.out);
        const int named = advice_count(r.out);
        EXPECT_GT(named, chain.back()) << r.out;
        if (named <= chain.back()) return chain;
        chain.push_back(named);
    }
    ADD_FAILURE() << "no run to the end after " << links << " counts, the last " << chain.back();
    return chain;
}

// 500 kg on a 10 m wire of 1e-4 m^2 and 2e10 N/m^2, tip (-10, 0, 25), hanging, 3 DOF.
std::vector<std::string> stiff_wire(const std::string& damping) {
    return {"3 1 0", "500 0 0 0 0 0 0 0 0 0", "1 10 0.0001 20000000000", "0 0 0", "0 -10 0 25", "0",
            "0 0 " + damping + " 0 0 0", "0", "0", ""};
}

TEST(StopAdvice, TheSetUpCountsTheStretchDampingAndNamesTheShipStepWhereNoCountServes) {
    TempDir dir;
    const std::string ship = ship_at_rest(dir.file("rest.out"), 8, 0.25F);
    for (int istp : {1, 2}) {
        const RunResult r = advice_run(dir, ship, advice_model(stiff_wire("0.01"), istp));
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(zeview::testing::has(r.out, "          needs to follow the cargo's damping, 6.404E+04 per second "
                                                "(its rate x the sub-step below 2.785):\n"
                                                "          the most, a CRANE_ISTP of    1000, is too few: only a ship "
                                                "step (DTH) below  0.43488E-01 s would\n"))
            << r.out;
        EXPECT_FALSE(std::filesystem::exists(dir.path / "c.crane_out"));  // refused before any file
    }
    // 6.404e4 per second, by the step's own limit: 1000 sub-steps of 0.0435 s hold it.
    EXPECT_NEAR(1000.0 * 2.7853 / 6.404e4, 0.043488, 2e-5);
    // That ship step: the set-up names a count, and the count runs.
    const std::string shorter = ship_at_rest(dir.file("short.out"), 4, 0.04F);
    const std::vector<int> at_step = follow_the_advice(dir, shorter, stiff_wire("0.01"), 1, 2);
    ASSERT_EQ(at_step.size(), 2U);
    EXPECT_EQ(at_step[1], 920);  // 6404 x 0.04 / 2.7853 = 919.7
    // A tenth of the damping: the least count its limit takes, 575 (6404 x 0.25 / 2.7853 = 574.8).
    const std::vector<int> tenth = follow_the_advice(dir, ship, stiff_wire("0.001"), 2, 2);
    EXPECT_EQ(tenth, (std::vector<int>{2, 575}));
}

// 1684.6 kg, 842.3 kg m^2 about each axis, 6 DOF, 5.36 m of 0.0117 m static stretch damped
// at 0.01015, placed 0.552 m above its tip: on irregular_1's 0.1 s steps no count serves.
std::vector<std::string> dropped_block() {
    return {"6 1 0", "1684.6 842.3 0 0 0 842.3 0 0 0 842.3", "2 5.36 0.0117", "0 0 0", "0 5 3 25", "1 5 3 25.552",
            "0 0 0.01015 0 0 0", "0", "0", ""};
}

TEST(StopAdvice, ADroppedBlockOnTheIrregularSampleIsRefusedNamingTheShipStepThatWould) {
    TempDir dir;
    const RunResult r = advice_run(dir, advice_example("irregular_1.out"), advice_model(dropped_block(), 2));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(zeview::testing::has(r.out, "needs to follow the cargo's damping, 3.600E+04 per second"));
    EXPECT_TRUE(zeview::testing::has(r.out, "only a ship step (DTH) below  0.77354E-01 s would")) << r.out;
    EXPECT_FALSE(std::filesystem::exists(dir.path / "c.crane_out"));
    // A ship step of 0.075 s: the count the set-up names catches the block and runs.
    const std::string ship = ship_at_rest(dir.file("rest.out"), 20, 0.075F);
    const std::vector<int> chain = follow_the_advice(dir, ship, dropped_block(), 2, 3);
    EXPECT_LE(chain.back(), MAXISTP);
}

// The boat of the issue: 1333 kg, 100 kg m^2 about each axis, its cable at 0.3 m from its
// centre of gravity, on a damped elastic cable the winch lowers into the water. The damper's
// pull turns it: 1043 x (1 + 1333 x 0.3^2 / 100) = 2295 per second (1043.3 x 2.1997).
std::vector<std::string> lowered_boat(const std::string& cg) {
    return {"6 1 0", "1333 100 0 0 0 100 0 0 0 100", "2 5 1", "-5 1.5 0", "1 30.45078 163.300756 80.129073",
            "3 " + cg, "0 0 0.00026 0 0 0", "3 10 0.5 1 0.2 0 90 2.5 10", "5", "boat_two.geo"};
}

TEST(StopAdvice, ABoatWhoseCableDampingTurnsItGetsTheCountThatRuns) {
    TempDir dir;
    std::filesystem::copy_file(std::string(ZEVIEW_TEST_DATA) + "/crane/boat_two.geo", dir.path / "boat_two.geo");
    const std::string wave = advice_example("regular_wave.out");
    for (int istp : {17, 27}) {
        const RunResult r = advice_run(dir, wave, advice_model(lowered_boat("0.3 0 0"), istp));
        EXPECT_TRUE(zeview::testing::has(r.out, "needs to follow the cargo's damping, 2.295E+03 per second")) << r.out;
        EXPECT_EQ(advice_count(r.out), 42) << r.out;  // 2295 x 0.05 / 2.7853 = 41.2
    }
    EXPECT_EQ(follow_the_advice(dir, wave, lowered_boat("0.3 0 0"), 17, 2), (std::vector<int>{17, 42}));
    // Hung through its centre of gravity the pull does not turn it: 1043 per second, 27 runs.
    EXPECT_EQ(follow_the_advice(dir, wave, lowered_boat("0 0 0"), 17, 2), (std::vector<int>{17, 19}));
}

// A boat of 0.1 g on the same cable, undamped, 3 DOF: its water (a heave of 2 x 0.9 x its
// plan-view box of some 10 m^2 of sea water against its mass, 4.254e4 rad/s) is followed in
// parts of a radian, at most 1000 a sub-step: 0.05 s takes 2127, which 3 sub-steps hold.
TEST(StopAdvice, ABoatsWaterTooStiffForTheSubStepsPartsGetsTheCountThatRuns) {
    TempDir dir;
    std::filesystem::copy_file(std::string(ZEVIEW_TEST_DATA) + "/crane/boat_two.geo", dir.path / "boat_two.geo");
    std::vector<std::string> boat = lowered_boat("0.3 0 0");
    boat[0] = "3 1 0";
    boat[1] = "0.0001 0 0 0 0 0 0 0 0 0";
    boat[6] = "0 0 0 0 0 0";
    const std::string ship = ship_at_rest(dir.file("rest.out"), 20, 0.05F);
    const RunResult r = advice_run(dir, ship, advice_model(boat, 1));
    EXPECT_TRUE(zeview::testing::has(r.out, "          needs to follow the boat's water, 4.254E+04 rad/s (in parts of a "
                                            "radian, at most 1000 a sub-step):\n"))
        << r.out;
    EXPECT_FALSE(std::filesystem::exists(dir.path / "c.crane_out"));
    EXPECT_EQ(follow_the_advice(dir, ship, boat, 1, 2), (std::vector<int>{1, 3}));
}

// Two rigid 6.83 m cables of the issue, swing damping 1e-5 on each: 2 x 109.3 per time unit
// of the run, 68.45 per second; 3.42 a sub-step of 0.05 s, past the limit.
std::vector<std::string> two_cables_damped() {
    return {"6 2 1",
            "1373.092 1659.467 0 0 0 1510.249 0 0 0 1287.106",
            "0 6.82998 6.82998",
            "0 0 0 0 0 0",
            "0 1.11492 0 30.0 -1.11492 0 30.0",
            "5 0 0 0 1.11492 0 1.43409 -1.11492 0 1.43409 0 0 0 0 0 0",
            "1e-05 1e-05 0 0 0 0 1e-05 1e-05 0 0 0 0",
            "0",
            "0",
            ""};
}

TEST(StopAdvice, TwoRigidCablesDampedInSwingGetTheCountThatRuns) {
    TempDir dir;
    const RunResult r = advice_run(dir, advice_example("regular_wave.out"), advice_model(two_cables_damped(), 1));
    EXPECT_TRUE(zeview::testing::has(r.out, "needs to follow the cargo's damping, 6.845E+01 per second")) << r.out;
    EXPECT_EQ(follow_the_advice(dir, advice_example("regular_wave.out"), two_cables_damped(), 1, 2),
              (std::vector<int>{1, 2}));
    const std::string rest = ship_at_rest(dir.file("rest.out"), 40, 0.05F);
    EXPECT_EQ(follow_the_advice(dir, rest, two_cables_damped(), 1, 2), (std::vector<int>{1, 2}));
}

// 5 t with 100 kg m^2 about each axis, its centre of gravity 1.12 m from the point of a rigid
// 20 m cable, started 30 degrees above its tip: it falls slack and the cable whips it round.
std::vector<std::string> whipped_body() {
    return {"6 1 0", "5000 100 0 0 0 100 0 0 0 100", "0 20", "-10 -15 0", "0 -10 -15 15",
            "4 200 120 0 0.5 0 -1 0 0 0", "0 0 -1 0 0 0", "0", "0", ""};
}

TEST(StopAdvice, ABodyWhippedOnItsRigidCableSaysWhyItStopsAndEveryCountNamesTheOneThatRuns) {
    TempDir dir;
    // A box-hull ship at rest whose run has gravity 1, and a ship at 10 m/s, at 0.25 s steps.
    const std::string g1 = ship_at_rest(dir.file("g1.out"), 80, 0.25F, 0.0F, [](zeview::testing::OutPlan& p) {
        p.box_hull = true;
        p.g = 1.0F;
    });
    const RunResult one = advice_run(dir, g1, advice_model(whipped_body(), 1));
    EXPECT_TRUE(zeview::testing::has(
        one.out, " ERR??? - Crane cargo at time     6.750 s: a mode of 2.927E+01 rad/s on its cable is too fast for    1 "
                 "sub-steps a ship step\n"
                 "          (CRANE_ISTP): a CRANE_ISTP of      58 or more would follow it (or a shorter ship step)\n"
                 " crane sub-step error for crane & cargo model - Execution Aborting\n"))
        << one.out;
    const RunResult two = advice_run(dir, g1, advice_model(whipped_body(), 2));
    EXPECT_TRUE(zeview::testing::has(
        two.out, " ERR??? - Crane cargo at time     6.750 s: cable 1 is  51.37 % off its length within a sub-step, at "
                 "a mode of 2.922E+02 rad/s at most\n"
                 "          on its cable: too fast for    2 sub-steps a ship step\n"
                 "          (CRANE_ISTP): a CRANE_ISTP of      58 or more would follow it (or a shorter ship step)\n"
                 " cable length error for crane & cargo model - Execution Aborting\n"))
        << two.out;
    // Whatever count met the whip, its stop names the one count (as docs/crane.md gives
    // them): a smaller count never names a smaller one.
    for (int istp : {1, 2, 4, 8, 16}) EXPECT_EQ(follow_the_advice(dir, g1, whipped_body(), istp, 3).back(), 58) << istp;
    const std::string sailing = ship_at_rest(dir.file("u10.out"), 40, 0.25F, 10.0F);
    for (int istp : {4, 8, 16, 36})
        EXPECT_EQ(follow_the_advice(dir, sailing, whipped_body(), istp, 3), (std::vector<int>{istp, 180}));
    EXPECT_EQ(follow_the_advice(dir, sailing, whipped_body(), 94, 1), (std::vector<int>{94}));
}

}  // namespace
}  // namespace zeview::crane
