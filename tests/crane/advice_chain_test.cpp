// advice_chain_test.cpp: the advice of the set-up and of every stop followed in a chain: a
// count named is run, and the run goes to its end or names a larger count (or, past the
// most, the ship step that would), within a few links. Every stop has its ERR line, and the
// set-up's refusal leaves no file. The cases (a stiff wire's stretch damping, a
// dropped block, a lowered boat, two cables damped in swing, a body whipped on its cable),
// the rigs of several cables on the irregular sample and on long ship steps, the near-rod
// and an elastic stiff cargo that falls onto its cable.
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

std::string chain_example(const std::string& name) { return std::string(ZEVIEW_TEST_DATA) + "/../../examples/" + name; }

// The model of ten groups, group !01's CRANE_ISTP appended.
std::string chain_model(const std::vector<std::string>& groups, int istp) {
    std::string t;
    for (std::size_t k = 0; k < groups.size(); ++k) {
        t += "!" + std::string(k < 9 ? "0" : "") + std::to_string(k + 1) + "\n";
        t += (k == 0 ? groups[0] + " " + std::to_string(istp) : groups[k]) + "\n";
    }
    return t;
}

// How a chain ended: run to the end at its last count, or told that only a shorter ship
// step serves (`ship_step` s, as the line names it).
struct ChainEnd {
    std::vector<int> counts;
    bool ran = false;
    double ship_step = 0.0;
};

// Every stop's lines: its ERR line before it, the refusal of the set-up before any file.
void chain_stop_says_its_cause(const std::string& out, bool wrote) {
    const std::size_t refused = out.find(" Time step too large for crane & cargo model - Option Aborted");
    if (refused != std::string::npos) {
        EXPECT_NE(out.rfind(" ERR??? - For the crane & cargo model to be stable, the crane time step", refused),
                  std::string::npos)
            << out;
        EXPECT_FALSE(wrote) << out;
        return;
    }
    bool seen = false;
    for (const char* stop : {"cable length error", "crane sub-step error", "Unstable crane & cargo solution"}) {
        const std::size_t at = out.find(stop);
        if (at == std::string::npos) continue;
        seen = true;
        EXPECT_NE(out.rfind(" ERR??? - Crane cargo at time", at), std::string::npos) << out;
    }
    EXPECT_TRUE(seen) << out;
}

ChainEnd follow_every_advice(const TempDir& dir, const std::string& ship, const std::vector<std::string>& groups,
                             int istp, int links) {
    ChainEnd end;
    end.counts = {istp};
    for (int i = 0; i < links; ++i) {
        std::filesystem::remove(dir.path / "c.crane_out");
        zeview::testing::spit(dir.file("c.crn"), chain_model(groups, end.counts.back()));
        const RunResult r = zeview::testing::run_program(ZEVIEW_BIN, {ship, "-command", "CRANE c.crn c"}, "",
                                                         dir.path.string(), {{}, {"DISPLAY"}});
        if (r.code == 0 && r.out.find("ERR") == std::string::npos && zeview::testing::has(r.out, "ZEVIEW is done")) {
            end.ran = true;
            return end;
        }
        EXPECT_EQ(r.code, 1) << r.out << r.err;
        chain_stop_says_its_cause(r.out, std::filesystem::exists(dir.path / "c.crane_out"));
        const std::string most = "the most, a CRANE_ISTP of    1000, is too few: only a ship step (DTH) below ";
        const std::size_t at_most = r.out.find(most);
        if (at_most != std::string::npos) {
            end.ship_step = std::atof(r.out.c_str() + at_most + most.size());
            EXPECT_GT(end.ship_step, 0.0) << r.out;
            return end;
        }
        const std::size_t at = r.out.find("a CRANE_ISTP of");
        const int named = at == std::string::npos ? 0 : std::atoi(r.out.c_str() + at + 15);
        EXPECT_GT(named, end.counts.back()) << r.out;  // a count no larger would loop
        if (named <= end.counts.back()) return end;
        end.counts.push_back(named);
    }
    ADD_FAILURE() << "no end after " << links << " counts, the last " << end.counts.back();
    return end;
}

struct ChainCase {
    const char* name;
    std::vector<std::string> groups;
    const char* ship;  // an example's name, or "" for a ship at rest of `dth`
    float dth;
    int from;
    bool runs;  // the chain ends in a run to the end (else in a ship step)
    std::vector<int> chain;  // the counts run, the first given
};

const std::string kRigidTwo = "0 0 -1 0 0 0 0 0 -1 0 0 0";
const std::string kModuleMass = "20000.0 41666.67 0 0 0 121666.67 0 0 0 133333.33";
std::vector<std::string> chain_module() {
    return {"6 2 0", kModuleMass, "0 10 10", "4 -10 5 -4 -10 5", "0 4 -10 30 -4 -10 30",
            "5 0 0 0 4 0 1.5 -4 0 1.5 0 0 0 0 0 0", kRigidTwo, "0", "0", ""};
}
std::vector<std::string> chain_container() {
    return {"6 4 0", "5000.0 5275.68 0 0 0 18096.54 0 0 0 17782.2", "0 15 15 15 15", "0 0 0 0 0 0 0 0 0 0 0 0",
            "0 3.03 -8.78 30 3.03 -11.22 30 -3.03 -8.78 30 -3.03 -11.22 30",
            "5 0 0 0 3.03 1.22 1.295 3.03 -1.22 1.295 -3.03 1.22 1.295 -3.03 -1.22 1.295 0 0 0 0 0 0",
            "0 0 -1 0 0 0 0 0 -1 0 0 0 0 0 -1 0 0 0 0 0 -1 0 0 0", "0", "0", ""};
}
std::vector<std::string> chain_vee() {
    return {"3 2 0", "2000.0 0 0 0 0 0 0 0 0 0", "0 1 1", "0 0 0 0 0 0", "0 0 -10.6 30 0 -9.4 30", "1 0 -10 29.2",
            kRigidTwo, "0", "0", ""};
}
std::vector<std::string> chain_near_rod() {
    return {"6 1 0", "2000.0 0.001 0 0 0 1000 0 0 0 1000", "0 10.0", "0 0 0", "0 0 0 25", "4 90 20 0  0 0 -1  0 0 0",
            "0 0 -1 0 0 0", "0", "0", ""};
}
// The block, 1684.6 kg on 5.36 m of 0.0117 m static stretch, placed above its tip;
// undamped it falls onto its cable and snaps it taut.
std::vector<std::string> chain_block(const std::string& damping) {
    return {"6 1 0", "1684.6 842.3 0 0 0 842.3 0 0 0 842.3", "2 5.36 0.0117", "0 0 0", "0 5 3 25", "1 5 3 25.552",
            "0 0 " + damping + " 0 0 0", "0", "0", ""};
}
std::vector<std::string> chain_wire(const std::string& damping) {
    return {"3 1 0", "500 0 0 0 0 0 0 0 0 0", "1 10 0.0001 20000000000", "0 0 0", "0 -10 0 25", "0",
            "0 0 " + damping + " 0 0 0", "0", "0", ""};
}
std::vector<std::string> chain_two_damped() {
    return {"6 2 1", "1373.092 1659.467 0 0 0 1510.249 0 0 0 1287.106", "0 6.82998 6.82998", "0 0 0 0 0 0",
            "0 1.11492 0 30.0 -1.11492 0 30.0", "5 0 0 0 1.11492 0 1.43409 -1.11492 0 1.43409 0 0 0 0 0 0",
            "1e-05 1e-05 0 0 0 0 1e-05 1e-05 0 0 0 0", "0", "0", ""};
}
std::vector<std::string> chain_whipped() {
    return {"6 1 0", "5000 100 0 0 0 100 0 0 0 100", "0 20", "-10 -15 0", "0 -10 -15 15",
            "4 200 120 0 0.5 0 -1 0 0 0", "0 0 -1 0 0 0", "0", "0", ""};
}

void follow_chain_cases(const std::vector<ChainCase>& cases) {
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string ship =
            c.ship[0] != '\0' ? chain_example(c.ship) : ship_at_rest(dir.file("rest.out"), 20, c.dth);
        const ChainEnd end = follow_every_advice(dir, ship, c.groups, c.from, 4);
        EXPECT_EQ(end.ran, c.runs) << end.counts.back();
        EXPECT_EQ(end.counts, c.chain);
        for (const int n : end.counts) EXPECT_LE(n, MAXISTP);
    }
}

// The rigs on long ship steps: the set-up names the count their start takes, which runs.
TEST(AdviceChain, TheModuleOnLongShipStepsRunsAtTheCountTheSetUpNames) {
    follow_chain_cases({{"module, 1 s steps", chain_module(), "", 1.0F, 1, true, {1, 2}}});
}

// The near-rod, rocking at 4645 rad/s as it starts, whose energy can whip it past what 1000
// sub-steps of a 0.05 s step follow: refused before any file, naming the ship step.
TEST(AdviceChain, ANearRodIsRefusedBeforeAnyFileNamingTheShipStep) {
    TempDir dir;
    const ChainEnd end = follow_every_advice(dir, chain_example("regular_wave.out"), chain_near_rod(), 20, 1);
    EXPECT_FALSE(end.ran);
    EXPECT_NEAR(end.ship_step, 0.26432e-3, 1e-8);
}

TEST(AdviceChain, EveryAdviceNamesALargerCountOrTheShipStepThatWould) {
    follow_chain_cases({
        {"module, irregular_1", chain_module(), "irregular_1.out", 0.0F, 1, true, {1}},
        {"container, irregular_1", chain_container(), "irregular_1.out", 0.0F, 1, true, {1}},
        {"V pair, irregular_1", chain_vee(), "irregular_1.out", 0.0F, 1, true, {1, 2}},
        // 2.156 and 3.501 rad/s x 2 s brought to 2.
        {"container, 2 s steps", chain_container(), "", 2.0F, 1, true, {1, 3}},
        {"V pair, 2 s steps", chain_vee(), "", 2.0F, 1, true, {1, 4}},
        {"near-rod, regular wave", chain_near_rod(), "regular_wave.out", 0.0F, 20, false, {20}},
        {"near-rod from 117", chain_near_rod(), "regular_wave.out", 0.0F, 117, false, {117}},
        {"block falling onto its cable, irregular_1", chain_block("0"), "irregular_1.out", 0.0F, 1, true, {1, 2}},
        {"damped block, 0.075 s steps", chain_block("0.01015"), "", 0.075F, 2, true, {2, 970}},
        {"stiff wire damped, 0.25 s steps", chain_wire("0.001"), "", 0.25F, 1, true, {1, 575}},
        {"two cables damped, regular wave", chain_two_damped(), "regular_wave.out", 0.0F, 1, true, {1, 2}},
        {"whipped body, at rest", chain_whipped(), "", 0.25F, 1, true, {1, 180}},
    });
}

// A body of 2 kg m^2 about each axis whipped on its rigid cable (the whipped body above):
// the whip at 2.17 s rocks it past what 1000 sub-steps of a 0.05 s step follow, and the stop
// names the ship step that would; 1000 sub-steps of a shorter one run it to the end at rest.
TEST(AdviceChain, AStopPastTheMostNamesTheShipStepThatRuns) {
    TempDir dir;
    std::vector<std::string> light = chain_whipped();
    light[1] = "5000 2 0 0 0 2 0 0 0 2";
    const ChainEnd wave = follow_every_advice(dir, chain_example("regular_wave.out"), light, 16, 1);
    EXPECT_FALSE(wave.ran);
    EXPECT_NEAR(wave.ship_step, 0.028569, 2e-6);
    const std::string shorter = ship_at_rest(dir.file("short.out"), 140, 0.025F);
    const ChainEnd runs = follow_every_advice(dir, shorter, light, 1000, 1);
    EXPECT_TRUE(runs.ran);
    // On the wave the most at 0.05 s is indeed too few: a later whip stops it, naming a step
    // below 0.05 s again.
    const ChainEnd most = follow_every_advice(dir, chain_example("regular_wave.out"), light, 1000, 1);
    EXPECT_FALSE(most.ran);
    EXPECT_GT(most.ship_step, 0.025);
    EXPECT_LT(most.ship_step, 0.05);
}

}  // namespace
}  // namespace zeview::crane
