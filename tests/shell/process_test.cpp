// The test's own way of running a child: a child that hangs, with its output open or closed,
// or that leaves a child of its own holding its output, is reported at its deadline, and
// whatever it started ends with it; a child that ends in time is not touched.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "shell/process.hpp"
#include "support/deadline.hpp"

namespace zeview::testing {
namespace {

// Whether process `pid` still runs (a zombie waiting for its reaper does not).
bool process_runs(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

TEST(ChildProcess, AHangIsReportedAtItsDeadlineAndEndsWhatTheChildStarted) {
    struct Case {
        const char* what;
        const char* script;  // for /bin/sh -c; a child it starts prints its process id first
        double deadline;
        bool timed_out;
        const char* out;  // what it printed, after the process id
    };
    // The sleeps are far longer than the test may take: a wait that ignored the deadline shows.
    const Case cases[] = {
        {"ends in time", "echo done", kDeadlineSeconds, false, "done\n"},
        {"hangs with its output open", "echo $$; exec sleep 1000", 2.0, true, ""},
        {"closes its output and hangs", "echo $$; exec >&- 2>&-; exec sleep 1000", 2.0, true, ""},
        {"ends, its own child holding the output", "sleep 1000 & echo $!", 2.0, true, ""},
        {"hangs while its own child works", "sleep 1000 & echo $!; wait", 2.0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = std::chrono::steady_clock::now();
        const RunResult r = run_program("/bin/sh", {"-c", c.script}, "", "", {}, c.deadline);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(r.timed_out, c.timed_out) << r.err;
        if (!c.timed_out) {
            EXPECT_EQ(r.code, 0);
            EXPECT_EQ(r.out, c.out);
            continue;
        }
        // Reported when the deadline ran out, not when the sleep would have ended.
        EXPECT_LT(took, 120.0);
        EXPECT_EQ(r.signal, 0);
        const std::string says = "timed out after 2 s: /bin/sh -c " + std::string(c.script) + "\n";
        EXPECT_TRUE(r.err.size() >= says.size() && r.err.compare(r.err.size() - says.size(), says.size(), says) == 0)
            << r.err;
        const long started = std::atol(r.out.c_str());
        ASSERT_GT(started, 1) << r.out;
        EXPECT_TRUE(poll_until([&] { return !process_runs(started); }, 60.0)) << "process " << started << " lives on";
    }
}

}  // namespace
}  // namespace zeview::testing
