// Clock, date stamp, command line, running programs and the file-system helpers.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "core/fio.hpp"
#include "core/host.hpp"
#include "core/host_internal.hpp"
#include "support/deadline.hpp"
#include "support/temp_dir.hpp"

namespace zeview::core {
namespace {

namespace fs = std::filesystem;
using zeview::testing::TempDir;

TEST(DATESTAMP, MonthDayYearAndTimeToMillisecondsIn40Characters) {
    // Month, day and year, then time with milliseconds, take 10 + 4 + 12 = 26 characters, and 14
    // blanks pad this to 40.
    EXPECT_EQ(detail::datestamp_of(2022, 7, 4, 9, 5, 3, 250),
              "07/04/2022 :: 09:05:03.250" + std::string(14, ' '));
    EXPECT_EQ(detail::datestamp_of(1999, 12, 31, 23, 59, 59, 999),
              "12/31/1999 :: 23:59:59.999" + std::string(14, ' '));
    EXPECT_EQ(detail::datestamp_of(2024, 1, 1, 0, 0, 0, 0),
              "01/01/2024 :: 00:00:00.000" + std::string(14, ' '));

    // The live stamp changes with the clock, so only its shape is checked.
    const std::string now = DATESTAMP();
    ASSERT_EQ(now.size(), 40u);
    EXPECT_TRUE(std::regex_match(now, std::regex(R"(\d\d/\d\d/\d{4} :: \d\d:\d\d:\d\d\.\d{3} {14})"))) << now;
}

TEST(WALLSEC, SecondsSinceMidnight) {
    // The last argument is hundredths: 1 * 3600 + 2 * 60 + 3 + 45 / 100 = 3723.45.
    EXPECT_FLOAT_EQ(detail::wall_seconds_of(1, 2, 3, 45), 3723.45f);
    EXPECT_FLOAT_EQ(detail::wall_seconds_of(0, 0, 0, 0), 0.0f);
    EXPECT_FLOAT_EQ(detail::wall_seconds_of(23, 59, 59, 99), 86399.99f);
    float sec = -1;
    WALLSEC(sec);
    EXPECT_GE(sec, 0.0f);
    EXPECT_LT(sec, 86400.0f);
}

TEST(CPUSEC, GrowsWithWork) {
    float t0 = -1;
    CPUSEC(t0);
    EXPECT_GE(t0, 0.0f);
    // volatile keeps the summing loop from being removed. Up to 200 rounds run until the CPU clock
    // visibly moves, which allows for a coarse clock.
    volatile double x = 0;
    float t1 = t0;
    for (int round = 0; round < 200 && t1 <= t0; ++round) {
        for (int i = 0; i < 2000000; ++i) x = x + 1.0 / (i + 1);
        CPUSEC(t1);
    }
    EXPECT_GT(t1, t0);
}

TEST(PRTCLOCK, ElapsedCpuTimeAsHoursMinutesSecondsHundredths) {
    struct Case { const char* what; float t0; float t; std::string line; };
    // Worked numbers: 3825.25 - 100 = 3725.25 s, which is 1 h 2 min 5.25 s. When t is below t0, a
    // day is added: 400.5 + 86400 - 86000 = 800.5 s, or 13:20.50. A hundred hours no longer fits
    // the two-wide hour field, which shows **.
    const Case cases[] = {
        {"1:02:05.25", 100.0f, 3825.25f, " step   clock= 1: 2: 5.25\n"},
        {"nothing elapsed", 5.0f, 5.0f, " step   clock= 0: 0: 0. 0\n"},
        {"past midnight", 86000.0f, 400.5f, " step   clock= 0:13:20.50\n"},
        {"100 hours", 0.0f, 360000.0f, " step   clock=**: 0: 0. 0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitCapture cap(6);
        detail::prtclock_at("step  ", c.t0, c.t, 6);
        EXPECT_EQ(cap.text(), c.line);
    }
    UnitCapture cap(6);
    float t0 = 0;
    CPUSEC(t0);
    PRTCLOCK("run", t0, 6);
    // Elapsed time here is under ten seconds, and the hundredths may print blank-padded.
    EXPECT_TRUE(std::regex_match(cap.text(), std::regex(R"( run clock= 0: 0: \d\.[ \d]\d\n)"))) << cap.text();
}

TEST(SYSCMD, RunsAnArgumentVectorAndReturnsItsExitStatus) {
    int status = -1;
    // status receives the program's exit code. An unknown program or an empty vector must give a
    // nonzero status.
    SYSCMD(std::vector<std::string>{"true"}, status);
    EXPECT_EQ(status, 0);
    SYSCMD(std::vector<std::string>{"false"}, status);
    EXPECT_EQ(status, 1);
    SYSCMD(std::vector<std::string>{"sh", "-c", "exit 3"}, status);
    EXPECT_EQ(status, 3);
    SYSCMD(std::vector<std::string>{"zeview-no-such-program-here"}, status);
    EXPECT_NE(status, 0);
    SYSCMD(std::vector<std::string>{}, status);
    EXPECT_NE(status, 0);
}

TEST(SYSCMD, ArgumentsReachTheProgramLiterally) {
    TempDir dir;
    // Without a shell, ";", "*" and "$" are plain characters of one name.
    const std::string name = dir.file("a;b *$HOME");
    int status = -1;
    SYSCMD(std::vector<std::string>{"touch", name}, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(fs::exists(name));
    // Exactly one entry shows that the name was neither split at the blank nor expanded.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

// The program waits for a file that the test makes only after SYSSPAWN has returned, so
// a SYSSPAWN that waited for it would find its result already there. No clock is read:
// the program gives up after 6000 polls (minutes) so that such a fault ends the test.
TEST(SYSSPAWN, ReturnsWithoutWaiting) {
    TempDir dir;
    const std::string go = dir.file("go");
    const std::string flag = dir.file("done");
    // Under sh -c, the first argument after the script becomes $0 (the go file) and the next
    // becomes $1 (the flag file).
    SYSSPAWN(std::vector<std::string>{
        "sh", "-c", "n=0; while [ ! -e \"$0\" ] && [ $n -lt 6000 ]; do sleep 0.05; n=$((n+1)); done; touch \"$1\"", go,
        flag});
    // Checked right after SYSSPAWN returns, before go exists, so the program cannot have finished
    // yet.
    EXPECT_FALSE(fs::exists(flag));
    zeview::testing::spit(go, "");
    EXPECT_TRUE(zeview::testing::poll_until([&] { return fs::exists(flag); }, zeview::testing::kDeadlineSeconds,
                                            std::chrono::milliseconds(50)))
        << zeview::testing::timed_out_after(zeview::testing::kDeadlineSeconds, "the spawned program's " + flag);
    // A program that cannot be started makes no error here.
    SYSSPAWN(std::vector<std::string>{"zeview-no-such-program-here"});  // nothing happens
}

TEST(DELFILE, DeletesAFileAndIgnoresFailures) {
    TempDir dir;
    const std::string a = dir.file("a.tmp");
    zeview::testing::spit(a, "x");
    DELFILE(a + "   ");  // trailing blanks are not part of the name
    EXPECT_FALSE(fs::exists(a));
    DELFILE(a);  // gone already: nothing happens
    // A name of blanks only is ignored.
    DELFILE("   ");

    // A pattern is a name, not a wild card; a directory is not a file.
    const std::string b = dir.file("b.tmp");
    zeview::testing::spit(b, "x");
    // The literal name *.tmp does not exist, so b.tmp survives.
    DELFILE(dir.file("*.tmp"));
    EXPECT_TRUE(fs::exists(b));
    fs::create_directory(dir.file("sub"));
    DELFILE(dir.file("sub"));
    EXPECT_TRUE(fs::is_directory(dir.file("sub")));
}

TEST(MOVEFILE, CopiesThenRemovesTheSourceOnlyWhenTheTargetExists) {
    TempDir dir;
    const std::string from = dir.file("from.txt");
    const std::string to = dir.file("to.txt");

    zeview::testing::spit(from, "new");
    MOVEFILE(from, to);
    EXPECT_FALSE(fs::exists(from));
    EXPECT_EQ(zeview::testing::slurp(to), "new");

    zeview::testing::spit(from, "newer");
    MOVEFILE(from + "  ", to + " ");  // onto an existing TO
    EXPECT_FALSE(fs::exists(from));
    EXPECT_EQ(zeview::testing::slurp(to), "newer");

    // The copy fails: FROM stays, and the existing TO is not lost either.
    fs::create_directory(dir.file("sub"));
    zeview::testing::spit(from, "kept");
    // Copying onto a directory fails, so the source is kept.
    MOVEFILE(from, dir.file("sub"));
    EXPECT_EQ(zeview::testing::slurp(from), "kept");
    // A missing source leaves the existing target as it was.
    MOVEFILE(dir.file("missing.txt"), to);
    EXPECT_EQ(zeview::testing::slurp(to), "newer");

    // Onto itself: nothing is lost.
    MOVEFILE(from, from);
    EXPECT_EQ(zeview::testing::slurp(from), "kept");
}

TEST(NARGS, CommandLineKeptAtStartUp) {
    const char* argv[] = {"zeview", "run.out", "-degrees"};
    // The stored argument vector includes the program name, so three entries give NARGS = 2.
    // GETARGN(0) is the program name, and indexes out of range give an empty string.
    set_command_line(3, const_cast<char**>(argv));
    int n = -1;
    NARGS(n);
    EXPECT_EQ(n, 2);
    std::string arg = "junk";
    GETARGN(0, arg);
    EXPECT_EQ(arg, "zeview");
    GETARGN(1, arg);
    EXPECT_EQ(arg, "run.out");
    GETARGN(2, arg);
    EXPECT_EQ(arg, "-degrees");
    GETARGN(3, arg);
    EXPECT_EQ(arg, "");
    GETARGN(-1, arg);
    EXPECT_EQ(arg, "");

    // Clearing the stored command line also keeps this state from reaching other tests.
    set_command_line(0, nullptr);
    NARGS(n);
    EXPECT_EQ(n, 0);
}

TEST(FEXIST, WhetherAFileOfThatNameExists) {
    TempDir dir;
    const std::string a = dir.file("a.dat");
    EXPECT_FALSE(FEXIST(a));
    zeview::testing::spit(a, "");
    EXPECT_TRUE(FEXIST(a));
    // Trailing blanks are dropped before the check, and blank or empty names never exist.
    EXPECT_TRUE(FEXIST(a + "    "));
    EXPECT_FALSE(FEXIST("   "));
    EXPECT_FALSE(FEXIST(""));
}

TEST(FLUSHUNIT, WritesOutBufferedOutputOfAnOpenUnit) {
    TempDir dir;
    const std::string name = dir.file("out.txt");
    // write_line leaves the text buffered until FLUSHUNIT; after close, the unit is no longer open
    // and FLUSHUNIT returns false.
    ASSERT_EQ(open(41, OpenRequest{.file = name, .status = FileStatus::Replace}), IO_OK);
    write_line(41, "held");
    EXPECT_TRUE(FLUSHUNIT(41));
    EXPECT_EQ(zeview::testing::slurp(name), "held\n");
    EXPECT_TRUE(FLUSHUNIT(41));  // nothing waiting
    close(41);
    EXPECT_FALSE(FLUSHUNIT(41));
}

TEST(HOSTLABEL, PrefixAndComputerNameIn40Characters) {
    // The value is saved so that it can be put back at the end.
    const char* saved = std::getenv("COMPUTERNAME");
    const std::string keep = saved ? saved : "";

    ::setenv("COMPUTERNAME", "mybox", 1);
    std::string label = HOSTLABEL();
    ASSERT_EQ(label.size(), 40u);
    // A 13-character prefix is followed by ": " at positions 13 and 14, and then the name padded
    // to 25 characters.
    EXPECT_EQ(label.substr(13, 2), ": ");
    EXPECT_EQ(label.substr(15), "mybox" + std::string(20, ' '));

    ::setenv("COMPUTERNAME", "abcdefghijklmnopqrstuvwxyz0123", 1);
    // Longer names are cut to 25 characters, so the z and the digits are dropped.
    EXPECT_EQ(HOSTLABEL().substr(15), "abcdefghijklmnopqrstuvwxy");

    ::unsetenv("COMPUTERNAME");
    label = HOSTLABEL();
    EXPECT_EQ(label.size(), 40u);
    EXPECT_EQ(label.substr(15), std::string(25, ' '));

    // If the variable was unset at the start, it stays unset from the call above.
    if (saved) ::setenv("COMPUTERNAME", keep.c_str(), 1);
}

// A control-group tree under a scratch directory: each file of `files` (path, text).
struct CgroupCase {
    const char* what;
    // Text in the form of /proc/self/cgroup, naming the group path of each hierarchy.
    const char* proc_cgroup;
    std::vector<std::pair<const char*, const char*>> files;
    // Expected core count; 0 means no limit was found.
    int cores;
};

TEST(usable_cores, CpuQuotaOfTheControlGroups) {
    // In v2, cpu.max gives quota and period: 300000 / 100000 = 3, and 1.5 rounds up to 2. A nested
    // group takes the lowest limit along its path. In v1, files sit under a directory named for
    // the controller list, and a quota of -1, or no cpu controller, gives 0.
    const CgroupCase cases[] = {
        {"v2, three cores", "0::/job\n", {{"job/cpu.max", "300000 100000\n"}}, 3},
        {"v2, no limit", "0::/job\n", {{"job/cpu.max", "max 100000\n"}}, 0},
        {"v2, a part of a core rounds up", "0::/job\n", {{"job/cpu.max", "150000 100000\n"}}, 2},
        {"v2, the parent's lower limit", "0::/a/b\n", {{"a/cpu.max", "200000 100000"}, {"a/b/cpu.max", "max 100000"}}, 2},
        {"v2, no file", "0::/\n", {}, 0},
        {"v1, cpu,cpuacct", "4:cpu,cpuacct:/job\n0::/\n",
         {{"cpu,cpuacct/job/cpu.cfs_quota_us", "400000\n"}, {"cpu,cpuacct/job/cpu.cfs_period_us", "100000\n"}}, 4},
        {"v1, no quota", "2:cpu:/\n", {{"cpu/cpu.cfs_quota_us", "-1\n"}, {"cpu/cpu.cfs_period_us", "100000\n"}}, 0},
        {"v1, another controller only", "3:memory:/job\n",
         {{"cpu/job/cpu.cfs_quota_us", "100000"}, {"cpu/job/cpu.cfs_period_us", "100000"}}, 0},
    };
    for (const CgroupCase& c : cases) {
        TempDir root;
        for (const auto& [name, text] : c.files) {
            const fs::path p = root.path / name;
            fs::create_directories(p.parent_path());
            // The temporary stream writes the text and closes at the end of the statement.
            std::ofstream(p) << text;
        }
        // The scratch root stands in for the control-group mount point.
        EXPECT_EQ(detail::cgroup_cpu_limit(c.proc_cgroup, root.path.string()), c.cores) << c.what;
    }
}

TEST(usable_cores, AtMostTheAffinityMask) {
    cpu_set_t saved;
    // The mask is saved so that it can be restored after it is narrowed.
    ASSERT_EQ(::sched_getaffinity(0, sizeof saved, &saved), 0);
    const int all = usable_cores();
    EXPECT_GE(all, 1);
    EXPECT_LE(all, CPU_COUNT(&saved));
    cpu_set_t one;
    CPU_ZERO(&one);
    // Keeps only the lowest CPU of the saved mask.
    for (int k = 0; k < CPU_SETSIZE; ++k) {
        if (CPU_ISSET(k, &saved)) {
            CPU_SET(k, &one);
            break;
        }
    }
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(usable_cores(), 1);
    // Restored so that later tests in this process keep all their cores.
    ASSERT_EQ(::sched_setaffinity(0, sizeof saved, &saved), 0);
}

}  // namespace
}  // namespace zeview::core
