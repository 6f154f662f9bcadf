// stopped_run_test.cpp: a crane run stopped by SIGINT, SIGTERM or SIGHUP leaves its four files
// ending at the same whole step, whichever of them filled its buffer first: the program run as
// a child, signalled once one of its files holds a step, or as the first of them is closed at
// the end of the run.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "crane/crane_files.hpp"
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

// The whole steps of each of the four files of root `c` in `dir`.
std::array<long, 4> steps_of(const TempDir& dir) {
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
    return steps;
}

TEST(CraneStoppedRun, TheFourFilesEndAtTheSameWholeStep) {
    const TempDir ship_dir;  // a ship at rest, 2 x 10^4 steps: a run of seconds
    const std::string ship = crane::testing_support::ship_at_rest(ship_dir.file("rest.out"), 20000);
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
            const std::array<long, 4> steps = steps_of(dir);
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

// The calling thread on the processor it runs on until the end of the scope: a child started
// meanwhile runs there too.
class OneProcessor {
public:
    OneProcessor() {
        held_ = ::sched_getaffinity(0, sizeof before_, &before_) == 0;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(std::max(::sched_getcpu(), 0), &one);
        held_ = held_ && ::sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OneProcessor() {
        if (held_) ::sched_setaffinity(0, sizeof before_, &before_);
    }
    OneProcessor(const OneProcessor&) = delete;
    OneProcessor& operator=(const OneProcessor&) = delete;

private:
    cpu_set_t before_{};
    bool held_ = false;
};

// `model` run on `ship` for `nstep` steps, signalled with `sig` as soon as its first file,
// crane_out, is closed at the end: that file holds every step, and the other three, which
// close after it, hold them too. The run shares the test's processor at the lowest
// priority, so that the test, woken by the close, sends the signal before the run goes on to
// close the next file. False when the signal came too late, the run having ended (on a busy
// machine): its files are then whole.
bool signal_as_the_files_close(const std::string& model, const std::string& ship, long nstep, int sig) {
    const TempDir dir;
    spit(dir.file("c.crn"), model);
    const int watch = ::inotify_init1(IN_CLOEXEC);
    EXPECT_GE(watch, 0);
    EXPECT_GE(::inotify_add_watch(watch, dir.path.c_str(), IN_CLOSE_WRITE), 0);
    const OneProcessor here;
    const pid_t pid = start_crane_run(dir, ship, "CRANE c.crn c");
    EXPECT_NE(pid, 0);
    if (pid == 0 || watch < 0) return true;
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(pid), 19);
    int status = 0;
    bool closed = false, ended = false;
    alignas(inotify_event) char events[4096];
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kDeadlineSeconds);
    while (!closed && !ended && std::chrono::steady_clock::now() < until) {
        pollfd p{watch, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            const ssize_t n = ::read(watch, events, sizeof events);
            for (ssize_t at = 0; at < n && !closed;) {
                const auto* e = reinterpret_cast<const inotify_event*>(events + at);
                if (e->len > 0 && std::string(e->name) == "c.crane_out") closed = ::kill(pid, sig) == 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        ended = !closed && ::waitpid(pid, &status, WNOHANG) == pid;
    }
    ::close(watch);
    if (!ended && !reap_within(pid, status)) ADD_FAILURE() << timed_out_after(kDeadlineSeconds, "the closing run");
    const std::string console = slurp(dir.file("console.txt"));
    EXPECT_TRUE(closed) << "the run ended before its files closed:\n" << console;
    const bool signalled = WIFSIGNALED(status) && WTERMSIG(status) == sig;
    EXPECT_TRUE(signalled || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status << "\n" << console;
    const std::array<long, 4> steps = steps_of(dir);
    EXPECT_EQ(steps[0], nstep);
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i], steps[0]) << kStoppedFiles[i].ext;
    return signalled || !closed;
}

// The case tried until the signal lands before the run ends (a few times at most).
void signalled_as_the_files_close(const std::string& model, const std::string& ship, long nstep, int sig) {
    const bool failed_before = ::testing::Test::HasFailure();
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (signal_as_the_files_close(model, ship, nstep, sig)) return;
        if (::testing::Test::HasFailure() && !failed_before) return;
    }
    ADD_FAILURE() << "ten runs ended before the signal landed";
}

// A boat of 2065 steps left 2065 steps in crane_out and 2058 in the other three; an elastic
// cable of 200 steps, 200 against none.
TEST(CraneStoppedRun, ASignalAsTheFilesCloseLeavesThemAtOneStep) {
    const TempDir ship_dir;
    const std::string rest = crane::testing_support::ship_at_rest(ship_dir.file("rest.out"), 200);
    const std::string wave = std::string(ZEVIEW_TEST_DATA) + "/../../examples/regular_wave.out";
    const std::string boat = slurp(std::string(ZEVIEW_TEST_DATA) + "/crane/boat_launch.crn");
    const std::string elastic = slurp(std::string(ZEVIEW_TEST_DATA) + "/crane/heave_elastic.crn");
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE("signal " + std::to_string(sig));
        {
            SCOPED_TRACE("a boat on examples/regular_wave.out");
            signalled_as_the_files_close(boat, wave, 2065, sig);
        }
        {
            SCOPED_TRACE("an elastic cable on a ship at rest");
            signalled_as_the_files_close(elastic, rest, 200, sig);
        }
    }
}

// One case in the checked build too.
TEST(CraneClosingRun, ASignalAsTheFilesCloseLeavesThemAtOneStep) {
    const TempDir ship_dir;
    const std::string rest = crane::testing_support::ship_at_rest(ship_dir.file("rest.out"), 200);
    signalled_as_the_files_close(slurp(std::string(ZEVIEW_TEST_DATA) + "/crane/heave_elastic.crn"), rest, 200, SIGTERM);
}

}  // namespace
}  // namespace zeview::testing
