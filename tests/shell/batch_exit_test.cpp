// The exit code of a batch run (-script, -command): 0 when every command succeeded, 2 when
// one failed, whether its failure ended the script or the script went on after its message;
// 1 when no script could be run. A run waiting on its window has written all it said.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/temp_dir.hpp"
#include "graphics/graphics.hpp"
#include "shell/process.hpp"
#include "support/text_has.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

// The barge of examples/: a run with its hull, so that the analyses can run on it.
const std::string kRun = std::string(ZEVIEW_EXAMPLES) + "/irregular_1.out";
// What the command after the failing one writes when it runs.
const std::string kLater = " ZEVIEW Scripting: SET_STEP_INCREMENT\n Setting output step increment to     3\n";

class BatchExit : public ::testing::Test {
protected:
    RunResult script(const std::string& text, const EnvChange& env = {{}, {"DISPLAY"}}) const {
        spit(dir_.file("b.scpt"), text);
        return run_program(ZEVIEW_BIN, {kRun, "-script", "b.scpt"}, "", dir_.path.string(), env, 120.0);
    }
    TempDir dir_;
};

// Each failing command is followed by SET_STEP_INCREMENT 3, which runs in every case: a batch
// run goes on past a failed command, and a failure that would end an interactive script is
// reported at the script's end instead.
TEST_F(BatchExit, AFailedCommandEndsTheRunWithTwoAfterItsNormalEnd) {
    struct Case {
        const char* what;
        std::string first;    // the command that fails (or not)
        int code;
        std::string message;  // written by the first command
        std::string end;      // the last line
    };
    const std::string done = " ZEVIEW is done...\n", aborting = " ZEVIEW aborting...\n";
    const Case cases[] = {
        {"every command succeeds", "COMMA", 0, "", done},
        // The numbers are looked for on the next line too, which they use up.
        {"too few numbers for the curves", "GZ_CURVES 0 10 5 1 1 30\nCOMMA", 2,
         " ERROR - Insufficient arguments for GZ_CURVES command...\n", done},
        {"an animation option refused", "ANIM_OPT BODY X", 2,
         " ERROR - illegal value for ANIM_OPT BODY; should be WIREFRAME or SOLID\n", done},
        {"a smoothing window refused", "SMOOTH_NPT 3", 2, " ERROR - Invalid argument for SMOOTH_NPT command :3\n", done},
        {"a wild card that matches nothing", "READ_ENSEMBLE nothing*.out", 2,
         "ERROR - no file(s) found which match nothing*.out\n", done},
        {"an unknown command", "NOSUCH 1", 2, " ERROR parsing script file - unrecognized command:NOSUCH\n", aborting},
        {"a quantity the file lacks", "WRITE_STAT MEAN VBM 1 ws.txt", 2,
         " ERROR - WRITE_STAT option VBM not valid for this output file\n", aborting},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = script(c.first + "\nSET_STEP_INCREMENT 3\n");
        EXPECT_EQ(r.code, c.code) << r.out << r.err;
        EXPECT_TRUE(has(r.out, c.message)) << r.out;
        EXPECT_TRUE(has(r.out, kLater)) << r.out;
        EXPECT_TRUE(r.out.ends_with(c.end)) << r.out;
        EXPECT_EQ(r.err, "");
    }
}

// A -command is a batch run as a -script is; a script that is not there runs no command
// and stays a failed start.
TEST_F(BatchExit, CommandsAndMissingScripts) {
    RunResult r = run_program(ZEVIEW_BIN, {kRun, "-command", "GZ_CURVES 1 2 3 4 5 6"}, "", dir_.path.string(),
                              {{}, {"DISPLAY"}}, 120.0);
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_TRUE(r.out.ends_with(" ZEVIEW is done...\n")) << r.out;
    r = run_program(ZEVIEW_BIN, {kRun, "-command", "COMMA"}, "", dir_.path.string(), {{}, {"DISPLAY"}}, 120.0);
    EXPECT_EQ(r.code, 0) << r.out;
    r = run_program(ZEVIEW_BIN, {kRun, "-script", "none.scpt"}, "", dir_.path.string(), {{}, {"DISPLAY"}}, 120.0);
    EXPECT_EQ(r.code, 1) << r.out;
}

// A component the ensemble statistics refuse leaves no file behind, as the other statistics
// commands leave none.
TEST_F(BatchExit, EnsembleStatWithABadComponentLeavesNoFile) {
    const RunResult r = script("ENSEMBLE_STAT MEAN MOT 9 es.txt\n");
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_TRUE(has(r.out, " ERROR - Invalid curve index for specified quantity\n")) << r.out;
    EXPECT_FALSE(fs::exists(dir_.path / "es.txt"));
}

// An image that is not written is a failed command, though the script goes on to its end:
// a folder that is not there, and a converter that cannot be found.
TEST_F(BatchExit, AnImageNotWrittenFailsTheRun) {
    if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    const fs::path empty_path = dir_.path / "no_programs";
    fs::create_directories(empty_path);
    const EnvChange env{{"PATH=" + empty_path.string()}, {"GLDUMPONLY"}};
    struct Case {
        const char* what;
        std::string image, message;
    };
    const Case cases[] = {
        {"missing folder", "missing_folder/h.png", " GLGKS ERROR : PNG file missing_folder/h.png not written: "},
        {"no converter", "h.gif", " GLGKS ERROR : ppm2gif could not be run (not found?) - h.gif not written\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult r = script("PLOT_HISTORY MOT 3 " + c.image + "\nSET_STEP_INCREMENT 3\n", env);
        EXPECT_EQ(r.code, 2) << r.out << r.err;
        EXPECT_TRUE(has(r.out, c.message)) << r.out;
        EXPECT_TRUE(has(r.out, kLater)) << r.out;
        EXPECT_TRUE(r.out.ends_with("ZEVIEW is done...\n")) << r.out;
    }
    const RunResult ok = script("PLOT_HISTORY MOT 3 h.png\n", env);
    EXPECT_EQ(ok.code, 0) << ok.out << ok.err;
    EXPECT_TRUE(fs::exists(dir_.path / "h.png"));
}

// A plot without an image waits on its window. Its console output goes to a file; once the
// read's lines are in the file, the run is killed: they were written before it waited.
TEST_F(BatchExit, ARunKilledWhileItWaitsOnItsWindowKeepsItsLog) {
    if (!graphics::glgksDisplayAvailable()) GTEST_SKIP() << "no display";
    const std::string log = dir_.file("log.txt");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> args{ZEVIEW_BIN, kRun, "-command", "PLOT_HISTORY MOT 3"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, ZEVIEW_BIN, &fa, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&fa);
    // Waits for the text, not for a time: without the flush it never comes.
    const std::string waiting = " ZEVIEW Scripting: PLOT_HISTORY\n";
    bool seen = false;
    int status = 0;
    bool ended = false;
    for (int k = 0; k < 1200 && !seen && !ended; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        seen = has(slurp(log), waiting);
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
    }
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    const std::string text = slurp(log);
    EXPECT_TRUE(seen) << text;
    EXPECT_FALSE(ended) << "the run ended by itself:\n" << text;
    EXPECT_TRUE(has(text, " Time steps      1 through   1400 read from ZEMA output file \n")) << text;
}

}  // namespace
}  // namespace zeview::testing
