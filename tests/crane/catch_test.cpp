// catch_test.cpp: the advice of a crane stop, followed, and what it advised seen to run:
//   - a 10 t cargo let go 2 m above its tip and caught by a 5 m elastic cable damped far
//     past critical, on a ship in waves: the count the set-up names for its damping runs to the end,
//     and agrees with twice as many sub-steps;
//   - such a cargo thrown wide on its cable, by its swing coordinates and by its position,
//     never gains energy on a still tip (its stretch damping pulls along the cable: taken in
//     the stretch's row alone, or against the stretch's rate, it pumped the swing up);
//   - a cargo of small yaw inertia on two rigid cables hangs on them at every count: the
//     cables carry its weight from the start, and a count a stop names runs further;
//   - cables whose lengths drift where the sub-steps follow every mode (a record whose
//     positions move while its velocities stand still) stop naming the cable, and no count;
//   - a boat whose damping no sub-step follows is refused before any of its steps;
//   - a record of no number stops the run saying so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "crane/crane.hpp"
#include "crane/crane_files.hpp"
#include "crane/physics_oracles.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::crane {
namespace {

using namespace testing_support;
using zeview::testing::RunResult;
using zeview::testing::TempDir;

std::string example(const std::string& name) { return std::string(ZEVIEW_TEST_DATA) + "/../../examples/" + name; }

// CRANE on the record `ship` with the model `text`, root "c", in the folder `dir`.
RunResult crane_run(const TempDir& dir, const std::string& ship, const std::string& text) {
    zeview::testing::spit(dir.file("c.crn"), text);
    return zeview::testing::run_program(ZEVIEW_BIN, {ship, "-command", "CRANE c.crn c"}, "", dir.path.string(),
                                        {{}, {"DISPLAY"}});
}

// The count a stop names ("a CRANE_ISTP of   134 or more"), 0 where it names none.
int named_count(const std::string& out) {
    const std::size_t at = out.find("a CRANE_ISTP of");
    return at == std::string::npos ? 0 : std::atoi(out.c_str() + at + 15);
}

// The model with `istp` sub-steps in place of the first line of group !01's count.
std::string with_substeps(std::string text, int istp) {
    const std::size_t at = text.find('\n', text.find("!01")) + 1;
    const std::size_t end = text.find('\n', at);
    std::string line = text.substr(at, end - at);
    line = line.substr(0, line.rfind(' ') + 1) + std::to_string(istp);
    return text.replace(at, end - at, line);
}

// A ship's record of n steps `step` s apart, at rest but for what a test puts in it, run
// through RUNCRANE with the model `text` in a private folder: the console and the status.
struct ShipRecord {
    std::size_t n;
    double step;
    std::vector<float> time, p, v, a;
    ShipRecord(std::size_t steps, double dt) : n(steps), step(dt), time(steps), p(6 * steps), v(6 * steps), a(6 * steps) {
        for (std::size_t k = 0; k < n; ++k) time[k] = static_cast<float>(static_cast<double>(k) * step / seconds());
    }
    static double seconds() { return std::sqrt(kShipLength / kGravity); }  // a time unit of the run
    std::string run(const std::string& text, int& status) const {
        const std::array<float, 3> rgrav{};
        CraneShipMotion m;
        m.DTH = static_cast<float>(step / seconds());
        m.NSTEP = static_cast<int>(n);
        m.RGRAV = rgrav;
        m.TIME = time;
        m.P = p;
        m.V = v;
        m.A = a;
        zeview::testing::InTempDir here;
        zeview::testing::spit("run.crn", text);
        status = 0;
        core::UnitCapture console(6);
        try {
            RUNCRANE("run.crn", "run", m, CraneSeaway{}, kSI, status);
        } catch (const core::RunStop& stop) {
            status = stop.code();
        }
        return console.text();
    }
};

// --- the damped catch on a moving ship -----------------------------------------------------

// 10 t, 3 DOF, one 5 m cable of 1 m static stretch, stretch damping 0.01 (5350 per second:
// far past critical), tip (5, 3, 25), the cargo placed 2 m above it.
const std::string kCatch =
    "!01\n3 1 0 2\n!02\n10000.0 0 0 0 0 0 0 0 0 0\n!03\n2 5 1\n!04\n0 0 0\n!05\n0 5 3 25\n!06\n1 5 3 27\n"
    "!07\n0 0 0.01 0 0 0\n!08\n0\n!09\n0\n!10\n";

// The cargo from its tip, record by record (crane_out's dX dY dZ).
std::vector<double> distances(const std::string& path) {
    std::vector<double> d;
    for (const auto& row : records(path, 3)) d.push_back(std::hypot(row[4], row[5], row[6]));
    return d;
}

// Two sub-steps do not follow the damping: the set-up names a count (`count`, where given), the
// count runs to the end of the record with the cargo on its cable (it falls 7 m onto it and
// hangs, the damping holding its stretch near nothing), never farther than `reach` from
// its tip.
void catch_runs_at_the_named_count(const std::string& ship, std::size_t steps, int count, double reach) {
    TempDir dir;
    const RunResult stopped = crane_run(dir, ship, kCatch);
    EXPECT_EQ(stopped.code, 1) << stopped.out << stopped.err;
    EXPECT_TRUE(zeview::testing::has(stopped.out, "          needs to follow the cargo's damping, 5.350E+03 per second "
                                                  "(its rate x the sub-step below 2.785):\n"))
        << stopped.out;
    EXPECT_FALSE(std::filesystem::exists(dir.path / "c.crane_out"));  // refused at the set-up
    const int named = named_count(stopped.out);
    ASSERT_GT(named, 2) << stopped.out;
    ASSERT_LE(named, MAXISTP) << stopped.out;
    if (count > 0) EXPECT_EQ(named, count);
    const RunResult ran = crane_run(dir, ship, with_substeps(kCatch, named));
    EXPECT_EQ(ran.code, 0) << ran.out << ran.err;
    EXPECT_EQ(ran.out.find("ERR"), std::string::npos) << ran.out;
    const std::vector<double> d = distances(dir.file("c.crane_out"));
    EXPECT_EQ(d.size(), steps);
    EXPECT_NEAR(d.front(), 2.0, 1e-3);
    EXPECT_LT(*std::max_element(d.begin(), d.end()), reach);
    EXPECT_GT(d.back(), 5.0);                                // hanging on it
}

TEST(DampedCatch, OnAShipInWavesTheCountItsStopNamesRunsToTheEnd) {
    catch_runs_at_the_named_count(example("regular_wave.out"), 2065U, 97, 5.2);  // as docs/crane.md gives them
}

TEST(DampedCatch, OnTheIrregularSampleTheCountItsStopNamesRunsToTheEnd) {
    catch_runs_at_the_named_count(example("irregular_1.out"), 1400U, 0, 6.0);  // within its loaded length
}

// With the count named and twice as many the cargo takes one path, within 2 mm over
// the first 30 s (the fall, the catch and the swings that take it off its swing coordinates
// and back): the sub-steps converge on the motion.
TEST(DampedCatch, TheNamedCountAndTwiceAsManyAgree) {
    TempDir dir;
    const RunResult stopped = crane_run(dir, example("regular_wave.out"), kCatch);
    const int named = named_count(stopped.out);
    ASSERT_GT(named, 2) << stopped.out;
    std::vector<std::vector<std::vector<double>>> paths;
    for (const int istp : {named, std::min(2 * named, MAXISTP)}) {
        const RunResult ran = crane_run(dir, example("regular_wave.out"), with_substeps(kCatch, istp));
        ASSERT_EQ(ran.code, 0) << ran.out << ran.err;
        paths.push_back(records(dir.file("c.crane_out"), 3));
    }
    ASSERT_EQ(paths[0].size(), paths[1].size());
    double off = 0.0, wide = 0.0;
    for (std::size_t k = 0; k < paths[0].size() && paths[0][k][0] <= 30.0; ++k) {
        const auto &a = paths[0][k], &b = paths[1][k];
        off = std::max(off, std::hypot(a[4] - b[4], a[5] - b[5], a[6] - b[6]));
        wide = std::max(wide, std::atan2(std::hypot(a[4], a[5]), -a[6]));
    }
    // A damped cable's pull, never below zero, jumps as the cable comes taut: a sub-step across
    // that kink is right to its first order, so the two counts part by millimetres.
    EXPECT_LT(off, 3e-3);
    EXPECT_GT(wide, 60.0 * kDegree);  // swung past where its swing coordinates hold it
}

// --- a damped cargo thrown wide on a still tip never gains energy ---------------------------

struct ThrownRow {
    double elevation;  // degrees from the downward vertical, the cable 4 m of its 5 (slack)
    double rate;       // stretch damping, a decay rate per time unit of the model
};

// The most the cargo's energy rises above its start (J) over 10 s of 0.05 s ship steps of
// 200 sub-steps, and whether the run ended well.
double thrown_gain(const ThrownRow& row, bool& ran) {
    CargoRig r;
    r.name = "10 t, 3-DOF, 5 m of 1 m stretch";
    r.dof = 3;
    r.elastic = true;
    r.mass = 1.0e4;
    r.unloaded = 5.0;
    r.stretch = 1.0;
    r.tips = {{0.0, 0.0, 15.0}};
    Start s;
    s.elevation = row.elevation;
    s.extra = 4.0 - r.unloaded - r.stretch * std::cos(row.elevation * kDegree);
    const double tunit = std::sqrt(r.loaded() / kGravity);
    std::string text = crane_text(r, s, {0.0, row.rate * tunit, 0.0});
    text.replace(text.find(" 1 20\n"), 6, " 1 200\n");
    const CargoRun run = run_cargo(r, text, 10.0, {}, {0.05});
    ran = run.status == 0 && run.samples.size() == 201U;
    double gain = 0.0;
    for (const CargoSample& c : run.samples) gain = std::max(gain, energy(r, c) - energy(r, run.samples.front()));
    return gain;
}

// It falls onto its cable, swings up past the horizontal (followed by its position) and
// back. The damping only takes: within 1e-5 of m g L (rounding). Before, the cargo gained
// 0.5 MJ where its swing took it up, or was thrown off a million metres.
void expect_no_gain(const ThrownRow& row) {
    SCOPED_TRACE(::testing::Message() << row.elevation << " degrees, damping " << row.rate);
    bool ran = false;
    const double gain = thrown_gain(row, ran);
    EXPECT_TRUE(ran);
    EXPECT_LT(gain, 1e-5 * 1.0e4 * kGravity * 5.0);
}

TEST(DampedCatch, ThrownPastTheHorizontalTheDampedCargoNeverGainsEnergy) { expect_no_gain({100.0, 100.0}); }

TEST(DampedCatch, ThrownWideAtEveryDampingTheCargoNeverGainsEnergy) {
    for (const double elevation : {100.0, 130.0, 160.0})
        for (const double rate : {10.0, 100.0, 1000.0}) expect_no_gain({elevation, rate});
}

// --- two rigid cables and a light yaw -------------------------------------------------------

// 2 t with 0.8 kg m^2 about the vertical on two rigid 10 m cables, the tips turned 5 degrees
// about the vertical, on a ship let go rolled 15 degrees (examples/roll_decay.out).
const std::string kTwoCables =
    "!01\n6 2 1 8\n!02\n2000.0 4500 0 0 0 4500 0 0 0 0.8\n!03\n0 10 10\n!04\n0 0 0 0 0 0\n"
    "!05\n0 6.1743 -1.9924 15 5.8257 1.9924 15\n!06\n5 -84.99 1.0 0 0 -2 0 0 2 0 0 0 0 0 0 0\n"
    "!07\n0 0 -1 0 0 0 0 0 -1 0 0 0\n!08\n0\n!09\n0\n!10\n";

// The time (s) a run stopped at, as its stop says ("at time     2.431 s"); the end of the
// record where it ran to it.
double stop_time(const RunResult& r) {
    const std::size_t at = r.out.find(" at time");
    return at == std::string::npos ? 1e30 : std::atof(r.out.c_str() + at + 8);
}

// From the start the cables carry the cargo: the load on the tips is its weight, within what
// its twist on them moves it (they carried a third of it, and it fell off their lengths at
// 0.12 s whatever the count). A stop that names a count is followed: that count runs on
// past the stop.
TEST(TwoCablesLightYaw, TheCablesCarryTheCargoAndEveryCountAStopNamesRunsFurther) {
    TempDir dir;
    int istp = 8;
    double stopped_at = -1.0;
    int weighed = 0;  // runs that wrote their start's record
    for (int hop = 0; hop < 4; ++hop) {
        SCOPED_TRACE(istp);
        const RunResult r = crane_run(dir, example("roll_decay.out"), with_substeps(kTwoCables, istp));
        const auto force = records(dir.file("c.crane_frc"), 2);
        if (!force.empty()) {
            EXPECT_NEAR(std::hypot(force[0][1], force[0][2], force[0][3]), 2000.0 * kGravity, 0.1 * 2000.0 * kGravity);
            ++weighed;
        }
        const double end = stop_time(r);
        EXPECT_GT(end, stopped_at) << r.out;
        stopped_at = end;
        if (r.code == 0) break;
        EXPECT_EQ(r.code, 1) << r.out << r.err;
        const int named = named_count(r.out);
        if (named == 0) break;  // a stop that is no sub-step's (a cable that would push)
        EXPECT_GT(named, istp) << r.out;
        istp = named;
    }
    EXPECT_GT(stopped_at, 1.0);
    EXPECT_GT(weighed, 0);
}

// --- lengths lost that no sub-step loses ----------------------------------------------------

// Four cables alike on a record that heaves its positions 0.5 m a second while its velocities
// and accelerations stand at 0: the tips move and their rates say they do not, so the cables'
// lengths drift, where the sub-steps follow every mode. The stop names the cable and no
// count, and comes at the same instant at 2 sub-steps and at 16 (within the longer sub-step).
TEST(CablesDrift, LengthsLostThatNoSubStepLosesNameNoCount) {
    ShipRecord ship(41, 0.1);
    for (std::size_t k = 0; k < ship.n; ++k)
        ship.p[6 * k + 2] = static_cast<float>(0.5 * static_cast<double>(k) * ship.step / kShipLength);
    std::vector<double> said;
    for (const int istp : {2, 16}) {
        SCOPED_TRACE(istp);
        int status = 0;
        const std::string out = ship.run(with_substeps(crane_file("four_cables.crn"), istp), status);
        EXPECT_EQ(status, 1) << out;
        const std::size_t at = out.find(" ERR??? - Crane cargo at time");
        ASSERT_NE(at, std::string::npos) << out;
        said.push_back(std::atof(out.c_str() + at + 29));
        EXPECT_TRUE(zeview::testing::has(out, "% off its length, where the sub-steps follow the cables' modes (at most"))
            << out;
        EXPECT_TRUE(zeview::testing::has(out, "          and damping: no count of sub-steps would hold it (the cables' "
                                              "equations lose the cargo)\n"
                                              " cable length error for crane & cargo model - Execution Aborting\n"))
            << out;
        EXPECT_EQ(out.find("a CRANE_ISTP of"), std::string::npos) << out;
    }
    ASSERT_EQ(said.size(), 2U);
    EXPECT_NEAR(said[0], said[1], 0.05);  // the same instant
}

// --- a boat whose damping no sub-step follows -----------------------------------------------

// A 500 kg boat in the water's reach (display option 5, control option 3, 6 DOF) on a stiff
// 5 m elastic cable (1e7 N/m) with stretch damping 0.01, 7.5 m above its tip, 4 sub-steps on
// examples/regular_wave.out: its damping (1.3e5 per second) is past what any count follows,
// and the set-up refuses it saying so, naming the ship step that would (1000 x 2.785 /
// 1.284e5 = 0.0217 s), before any step: none evaluates the water at a state a step has blown
// up (nothing the checked build reports).
TEST(DampedCatch, ABoatWhoseDampingNoCountFollowsIsRefusedBeforeItsSteps) {
    TempDir dir;
    std::filesystem::copy_file(std::string(ZEVIEW_TEST_DATA) + "/crane/boat_two.geo", dir.file("boat.geo"));
    const std::string text = "!01\n6 1 0 4\n!02\n500.0 100 0 0 0 300 0 0 0 300\n!03\n2 5 0.0004905\n!04\n0 0 0\n"
                             "!05\n0 5 3 25\n!06\n1 5 3 32.5\n!07\n0 0 0.01 0 0 0\n!08\n3 1.0 0.5 0.2 0.1 0 10 1 10\n"
                             "!09\n5\n!10\nboat.geo\n";
    const RunResult r = crane_run(dir, example("regular_wave.out"), text);
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
    EXPECT_TRUE(zeview::testing::has(r.out, "          needs to follow the cargo's damping, 1.284E+05 per second"))
        << r.out;
    EXPECT_TRUE(zeview::testing::has(r.out, "          the most, a CRANE_ISTP of    1000, is too few: only a ship step "
                                            "(DTH) below  0.21693E-01 s would\n"))
        << r.out;
    EXPECT_FALSE(std::filesystem::exists(dir.path / "c.crane_out"));
}

// A record whose heave acceleration is no number at one step (a damaged file): the stages
// that take it reach no number, and none is evaluated from one. The stop says what the
// sub-step reached, and names no count.
TEST(BlownUp, ARecordOfNoNumberStopsSayingTheSubStepReachedNone) {
    ShipRecord ship(11, 0.1);
    ship.a[6 * 5 + 2] = std::numeric_limits<float>::quiet_NaN();
    int status = 0;
    const std::string out = ship.run(with_substeps(crane_file("heave_elastic.crn"), 1), status);
    EXPECT_EQ(status, 1) << out;
    EXPECT_TRUE(zeview::testing::has(out, " s: its state in its sub-step is no number: the solution has blown up\n"
                                          " CRANE+BOAT : ERROR - Unstable crane & cargo solution\n"))
        << out;
    EXPECT_EQ(out.find("a CRANE_ISTP of"), std::string::npos) << out;
}

}  // namespace
}  // namespace zeview::crane
