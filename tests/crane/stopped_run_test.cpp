// stopped_run_test.cpp: a crane run stopped by SIGINT, SIGTERM or SIGHUP leaves its four files
// ending at the same whole step, whichever of them filled its buffer first: the program run as
// a child, signalled once one of its files holds a step.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "outfile/fixture_gen.hpp"
#include "shell/process.hpp"
#include "support/deadline.hpp"
#include "support/temp_dir.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

// The files of a run, with the header lines before their first record.
struct StoppedFile {
    const char* ext;
    std::size_t header;
};
constexpr std::array<StoppedFile, 4> kStoppedFiles{
    {{".crane_out", 3}, {".crane_gt", 2}, {".crane_mot", 3}, {".crane_frc", 2}}};

// `text` with its first `from` replaced by `to` (the test fails when it is missing).
std::string with_replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// zeview running `command` in `dir` on `ship`, its console in a file, with no display.
pid_t start_crane_run(const TempDir& dir, const std::string& ship, const std::string& command) {
    const std::string log = dir.file("console.txt");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    posix_spawn_file_actions_addchdir_np(&fa, dir.path.c_str());
    std::vector<std::string> args{ZEVIEW_BIN, ship, "-command", command};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = changed_environment({{}, {"DISPLAY"}});
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const OwnGroup attr;
    pid_t pid = 0;
    if (::posix_spawn(&pid, ZEVIEW_BIN, &fa, &attr.attr, argv.data(), envp.data()) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

// The whole steps a file holds past its header; -1 when it ends inside a line.
long stopped_steps(const std::string& text, std::size_t header, std::size_t lines_a_step) {
    if (!text.empty() && text.back() != '\n') return -1;
    const std::size_t lines = text_lines(text).size();
    if (lines < header || lines_a_step == 0 || (lines - header) % lines_a_step != 0) return -1;
    return static_cast<long>((lines - header) / lines_a_step);
}

TEST(CraneStoppedRun, TheFourFilesEndAtTheSameWholeStep) {
    const TempDir ship_dir;
    OutPlan plan;  // a ship at rest, 2 x 10^4 steps of 0.1 s: a run of seconds
    plan.nstep = 20000;
    plan.dth = 0.1F;
    plan.motion_scale = 0.0;
    const std::string ship = ship_dir.file("rest.out");
    write_output_file(ship, plan);
    const std::string pendulum = slurp(std::string(ZEVIEW_TEST_DATA) + "/crane/pendulum_rigid.crn");
    const std::string boat = slurp(std::string(ZEVIEW_TEST_DATA) + "/crane/boat_launch.crn");
    struct Row {
        const char* what;
        std::string model;
    };
    const Row rows[] = {
        {"a pendulum, 400 sub-steps", with_replaced(pendulum, "\n3 1 0 4\n", "\n3 1 0 400\n")},
        {"a boat drawn in the geometry file, 400 sub-steps",
         with_replaced(with_replaced(boat, "\n3 1 0 1\n", "\n3 1 0 400\n"), "!09 CRANE_GTOPT\n0\n",
                       "!09 CRANE_GTOPT\n5\n")},
    };
    for (const Row& r : rows) {
        for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
            SCOPED_TRACE(std::string(r.what) + ", signal " + std::to_string(sig));
            const TempDir dir;
            spit(dir.file("c.crn"), r.model);
            const pid_t pid = start_crane_run(dir, ship, "CRANE c.crn c");
            ASSERT_NE(pid, 0);
            // Stopped once any file holds more than its header.
            int status = 0;
            bool ended = false;
            const bool ready = poll_until([&] {
                if (::waitpid(pid, &status, WNOHANG) == pid) return ended = true;
                for (const StoppedFile& f : kStoppedFiles) {
                    const std::string text = fs::exists(dir.file(std::string("c") + f.ext))
                                                 ? slurp(dir.file(std::string("c") + f.ext))
                                                 : std::string();
                    if (text_lines(text).size() > f.header) return true;
                }
                return false;
            });
            if (!ended) {
                if (ready) ::kill(pid, sig);
                if (!reap_within(pid, status)) ADD_FAILURE() << timed_out_after(kDeadlineSeconds, "the stopped run");
            }
            ASSERT_TRUE(ready && !ended) << "the run ended before any file held a step:\n"
                                         << slurp(dir.file("console.txt"));
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
            std::array<long, 4> steps{};
            for (std::size_t i = 0; i < kStoppedFiles.size(); ++i) {
                const std::string text = slurp(dir.file(std::string("c") + kStoppedFiles[i].ext));
                std::size_t lines_a_step = 1;
                if (i == 1) {  // the geometry file: a count line, then that many lines a step
                    const std::vector<std::string> lines = text_lines(text);
                    lines_a_step = lines.size() > 1 ? static_cast<std::size_t>(std::atoi(lines[1].c_str())) : 0;
                }
                steps[i] = stopped_steps(text, kStoppedFiles[i].header, lines_a_step);
            }
            EXPECT_GT(steps[0], 0);
            for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i], steps[0]) << kStoppedFiles[i].ext;
            // The last records are of one time.
            const auto last_time = [&](const char* ext) {
                const std::vector<std::string> lines = text_lines(slurp(dir.file(std::string("c") + ext)));
                return lines.empty() ? -1.0 : std::strtod(lines.back().c_str(), nullptr);
            };
            EXPECT_NEAR(last_time(".crane_mot"), last_time(".crane_out"), 1.0e-5 * last_time(".crane_out"));
            EXPECT_EQ(last_time(".crane_frc"), last_time(".crane_out"));
        }
    }
}

}  // namespace
}  // namespace zeview::testing
