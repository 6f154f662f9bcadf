// user_files_test.cpp: what a crane run does to the files it finds: a refused input keeps
// them byte for byte, a run that stops part way leaves its records so far in them, a good one
// replaces them (a link's file, the file's mode kept), and the crane input and the boat
// geometry file it names are never written over, by name or in the dialogue, during the run
// or after it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/file_ops.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "crane/crane.hpp"
#include "crane/crane_files.hpp"
#include "crane/test_util.hpp"
#include "crane/crane_input.hpp"
#include "support/temp_dir.hpp"

namespace zeview::crane {
namespace {

namespace fs = std::filesystem;
using namespace testing_support;
using zeview::testing::InTempDir;

constexpr std::array<const char*, 4> kExt{".crane_out", ".crane_gt", ".crane_mot", ".crane_frc"};
const std::string kOwn = "the user's own file\n";

// A ship of n steps of 0.01 at rest; surging 0.002 sin(0.8 t) when asked.
struct RecordedShip {
    std::vector<float> time, p, v, a;
    std::array<float, 3> rgrav{};
    RecordedShip(int n, bool surge) : time(static_cast<std::size_t>(n)), p(6 * time.size()), v(p.size()), a(p.size()) {
        for (std::size_t k = 0; k < time.size(); ++k) {
            const double t = 0.01 * static_cast<double>(k);
            time[k] = static_cast<float>(t);
            if (!surge) continue;
            p[6 * k] = static_cast<float>(0.002 * std::sin(0.8 * t));
            v[6 * k] = static_cast<float>(0.0016 * std::cos(0.8 * t));
            a[6 * k] = static_cast<float>(-0.00128 * std::sin(0.8 * t));
        }
    }
    CraneShipMotion motion() const { return recorded_motion(*this, 0.01f); }
};

// Four cables alike under a record that heaves its positions 0.5 m a second while its
// velocities stand at 0: their lengths drift, and the run stops part way (no count holds them).
RecordedShip heaving_positions(int n) {
    RecordedShip ship(n, false);
    const double seconds = std::sqrt(100.0 / 9.81);  // a time unit of the run
    for (std::size_t k = 0; k < ship.time.size(); ++k)
        ship.p[6 * k + 2] = static_cast<float>(0.5 * static_cast<double>(ship.time[k]) * seconds / 100.0);
    return ship;
}

// Runs `model` (written to model.crn) with the root "ex" over `ship`; true when the run
// ended with a fatal stop. The console text in `out`.
bool run(const std::string& model, const RecordedShip& ship, int& status, std::string& out) {
    zeview::testing::spit("model.crn", model);
    core::UnitCapture unit6(6);
    bool stopped = false;
    try {
        RUNCRANE("model.crn", "ex", ship.motion(), CraneSeaway{}, kSI, status);
    } catch (const core::RunStop&) {
        stopped = true;
    }
    out = unit6.text();
    return stopped;
}

std::vector<std::string> listing() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(CraneUserFiles, AStoppedRunLeavesItsRecordsSoFarInEachFileFoundThereOrNot) {
    // Whether a file of the name was there or not, it holds this run's header and the
    // records written up to the stop (the unstable step writes none); nothing else is left.
    RecordedShip unstable(20, false);
    unstable.a[6 * 10 + 2] = std::numeric_limits<float>::quiet_NaN();  // step 11 fails
    struct Row {
        const char* what;
        std::string model;
        const RecordedShip& ship;
        bool stops;                 // a fatal stop rather than a failed status
        std::array<bool, 4> found;  // per file, there before the run
    };
    const RecordedShip heave = heaving_positions(100);
    const Row rows[] = {
        {"cable stop, all four found", crane_file("four_cables.crn"), heave, true, {true, true, true, true}},
        {"cable stop, none found", crane_file("four_cables.crn"), heave, true, {false, false, false, false}},
        {"unstable solution, all four found", crane_file("heave_elastic.crn"), unstable, false, {true, true, true, true}},
        {"unstable solution, two found", crane_file("heave_elastic.crn"), unstable, false, {true, false, true, false}},
    };
    constexpr std::array<const char*, 4> kHeader{"ZEMA crane and cargo model output\n", "ZEMA crane and cable geometry\n",
                                                 "ZEMA cargo motions\n", "ZEMA crane and cargo boom tip force output\n"};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const InTempDir dir;
        for (std::size_t i = 0; i < 4; ++i)
            if (r.found[i]) zeview::testing::spit("ex" + std::string(kExt[i]), kOwn);
        int status = -1;
        std::string out;
        EXPECT_EQ(run(r.model, r.ship, status, out), r.stops) << out;
        if (!r.stops) {
            EXPECT_EQ(status, CRANE_FAILED) << out;
        }
        std::vector<std::string> want{"model.crn"};
        for (const char* e : kExt) want.push_back("ex" + std::string(e));
        std::sort(want.begin(), want.end());
        EXPECT_EQ(listing(), want) << out;
        for (std::size_t i = 0; i < 4; ++i) {
            const std::string name = "ex" + std::string(kExt[i]);
            EXPECT_EQ(slurp(name).rfind(kHeader[i], 0), 0U) << name << "\n" << slurp(name);
            EXPECT_EQ(slurp(name).find(kOwn), std::string::npos) << name;
            EXPECT_NE(out.find(" Crane & cargo results written to: " + name + "\n"), std::string::npos) << out;
        }
        // One record a step in the motion, cargo and force files, the same steps in each.
        const std::size_t steps = records("ex.crane_mot", 3).size();
        EXPECT_EQ(records("ex.crane_out", 3).size(), steps);
        EXPECT_EQ(records("ex.crane_frc", 2).size(), steps);
        if (r.stops) {
            EXPECT_GT(steps, 0U);
            EXPECT_LT(steps, 600U);
        } else {
            EXPECT_EQ(steps, 10U);
        }
        for (int u : CRANE_OUTPUT_UNITS) EXPECT_FALSE(core::is_open(u));
    }
}

// A crane input refused by its checks opens no output: the files found stay byte for byte.
TEST(CraneUserFiles, ARefusedInputOpensNoOutputFile) {
    const InTempDir dir;
    for (const char* e : kExt) zeview::testing::spit("ex" + std::string(e), kOwn);
    int status = -1;
    std::string out;
    EXPECT_FALSE(run(elastic_too_stiff(), RecordedShip(10, false), status, out)) << out;
    EXPECT_EQ(status, CRANE_FAILED);
    EXPECT_NE(out.find("Time step too large for crane & cargo model"), std::string::npos) << out;
    EXPECT_EQ(out.find("Computing"), std::string::npos) << out;
    for (const char* e : kExt) EXPECT_EQ(slurp("ex" + std::string(e)), kOwn) << e;
    for (int u : CRANE_OUTPUT_UNITS) EXPECT_FALSE(core::is_open(u));
}

TEST(CraneUserFiles, AGoodRunReplacesTheFilesItFoundKeepingTheirModeAndLinks) {
    const InTempDir dir;
    for (const char* e : kExt) zeview::testing::spit("ex" + std::string(e), kOwn);
    ::chmod("ex.crane_out", 0640);
    // ex.crane_gt is a link to a file elsewhere: that file is replaced, the link stays.
    fs::create_directory("kivo");
    fs::remove("ex.crane_gt");
    zeview::testing::spit("kivo/crane.gt", kOwn);
    fs::create_symlink("kivo/crane.gt", "ex.crane_gt");
    int status = -1;
    std::string out;
    ASSERT_FALSE(run(crane_file("heave_elastic.crn"), RecordedShip(30, false), status, out)) << out;
    ASSERT_EQ(status, CRANE_OK) << out;
    EXPECT_EQ(records("ex.crane_mot", 3).size(), 30U);
    EXPECT_EQ(slurp("ex.crane_out").substr(0, 34), "ZEMA crane and cargo model output\n");
    EXPECT_EQ(fs::status("ex.crane_out").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(fs::is_symlink("ex.crane_gt"));
    EXPECT_EQ(slurp("kivo/crane.gt").substr(0, 30), "ZEMA crane and cable geometry\n");
    EXPECT_EQ(listing(), (std::vector<std::string>{"ex.crane_frc", "ex.crane_gt", "ex.crane_mot", "ex.crane_out",
                                                   "kivo", "model.crn"}));
    EXPECT_EQ(fs::directory_iterator("kivo")->path().filename(), "crane.gt");
}

// The boat of the launch fixture, its geometry in r1.crane_gt, which the input names.
std::string boat_model() {
    zeview::testing::spit("r1.crane_gt", crane_file("box_boat.geo"));
    return crane_file("boat_launch.crn") + "r1.crane_gt\n";
}

TEST(CraneUserFiles, TheBoatGeometryFileIsNotWrittenOverByTheRootOrInTheDialogue) {
    const InTempDir dir;
    const std::string model = boat_model();
    zeview::testing::spit("model.crn", model);
    const std::string boat = slurp("r1.crane_gt");
    int status = -1;
    {
        core::UnitCapture unit6(6);
        RUNCRANE("model.crn", "r1", RecordedShip(10, false).motion(), CraneSeaway{}, kSI, status);
        const std::string out = unit6.text();
        EXPECT_EQ(status, CRANE_FAILED);
        EXPECT_NE(out.find(" ERR??? - r1.crane_gt is read by this run: it is not written over\n"), std::string::npos)
            << out;
        EXPECT_NE(out.find(" ERR??? - Crane output file cannot be opened: r1.crane_gt\n"), std::string::npos) << out;
        EXPECT_EQ(out.find("Computing"), std::string::npos) << out;
    }
    EXPECT_EQ(slurp("r1.crane_gt"), boat);
    EXPECT_EQ(listing(), (std::vector<std::string>{"model.crn", "r1.crane_gt"}));
    // The dialogue: RETURN at the overwrite question keeps the file (and the name is asked
    // again: RETURN skips it); "y" is refused by the open with its message.
    for (const std::string answer : {"\n", "y\n"}) {
        SCOPED_TRACE(answer);
        core::UnitFeed feed("model.crn\n\nr1.crane_gt\n" + answer + "\n\n\n");
        core::UnitCapture unit6(6);
        RUNCRANE(" ", " ", RecordedShip(10, false).motion(), CraneSeaway{}, kSI, status);
        const std::string out = unit6.text();
        EXPECT_NE(out.find("Overwrite? (y/n/append) <n>"), std::string::npos) << out;
        if (answer == "y\n") {
            EXPECT_NE(out.find(" ERR??? - r1.crane_gt is read by this run: it is not written over\n"), std::string::npos)
                << out;
        }
        EXPECT_EQ(status, CRANE_OK) << out;
        EXPECT_EQ(slurp("r1.crane_gt"), boat);
        EXPECT_EQ(listing(), (std::vector<std::string>{"model.crn", "r1.crane_gt"}));
    }
    // After the runs both files stay held: no later output goes over them.
    core::UnitCapture unit6(6);
    EXPECT_FALSE(core::writable_output("model.crn"));
    EXPECT_FALSE(core::writable_output("r1.crane_gt"));
    EXPECT_NE(unit6.text().find(" ERR??? - model.crn is read by this run: it is not written over\n"), std::string::npos)
        << unit6.text();
}

// The dialogue of a later run offers the earlier run's input with "no" as the default
// answer to the overwrite question; RETURN keeps it and the file is skipped.
TEST(CraneUserFiles, ALaterDialogueKeepsTheInputOfAnEarlierRun) {
    const InTempDir dir;
    zeview::testing::spit("first.crn", crane_file("heave_elastic.crn"));
    zeview::testing::spit("second.crn", crane_file("heave_elastic.crn"));
    const std::string input = slurp("first.crn");
    int status = -1;
    {
        core::UnitCapture unit6(6);
        RUNCRANE("first.crn", "one", RecordedShip(5, false).motion(), CraneSeaway{}, kSI, status);
        ASSERT_EQ(status, CRANE_OK) << unit6.text();
    }
    core::UnitFeed feed("second.crn\nfirst.crn\n\n\n\n\n\n");
    core::UnitCapture unit6(6);
    RUNCRANE(" ", " ", RecordedShip(5, false).motion(), CraneSeaway{}, kSI, status);
    const std::string out = unit6.text();
    EXPECT_EQ(status, CRANE_OK) << out;
    EXPECT_NE(out.find(" File first.crn already exists\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Overwrite? (y/n/append) <n>"), std::string::npos) << out;
    EXPECT_EQ(slurp("first.crn"), input);
}

// One file named for two outputs in the dialogue: the second open is refused (two units
// would write into one another), the dialogue asks again and a blank skips the file; the
// file holds the first output alone.
TEST(CraneUserFiles, AFileNamedTwiceInTheDialogueIsWrittenOnce) {
    const InTempDir dir;
    zeview::testing::spit("model.crn", crane_file("heave_elastic.crn"));
    core::UnitFeed feed("model.crn\nm.out\nm.out\ny\n\n\n\n");  // the blank after the refusal skips the file
    core::UnitCapture unit6(6);
    int status = -1;
    RUNCRANE(" ", " ", RecordedShip(8, false).motion(), CraneSeaway{}, kSI, status);
    const std::string out = unit6.text();
    EXPECT_EQ(status, CRANE_OK) << out;
    EXPECT_NE(out.find(" ERR??? - m.out is open for writing on unit"), std::string::npos) << out;
    EXPECT_EQ(slurp("m.out").rfind("ZEMA crane and cargo model output\n", 0), 0U);
    EXPECT_EQ(slurp("m.out").find("ZEMA crane and cable geometry"), std::string::npos);
    const auto rows = records("m.out", 3);
    EXPECT_EQ(rows.size(), 8U);
    for (const auto& row : rows) EXPECT_EQ(row.size(), 10U);
    EXPECT_EQ(listing(), (std::vector<std::string>{"m.out", "model.crn"}));
}

}  // namespace
}  // namespace zeview::crane
