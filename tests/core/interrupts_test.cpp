// An interrupted run: the table of private paths holds what the run made and has not yet
// removed, the handler removes those (a file, a folder with its files) and nothing else,
// and the process ends with the signal that came. A signal the caller ignores stays
// ignored; one another thread takes waits for the main thread's hold like any other. A run
// stopped while it writes a file in place leaves it at a whole record, formatted or not, and
// its console keeps every statement it printed. The handlers are installed only in child
// processes: the test program keeps its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/file_ops.hpp"
#include "core/fio.hpp"
#include "core/interrupts.hpp"
#include "support/deadline.hpp"
#include "support/temp_dir.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

TEST(PrivatePaths, TheHandlersWorkRemovesWhatIsHeldAndOnlyThat) {
    const InTempDir dir;
    const int before = core::detail::private_paths_count();
    std::string held = ".t.txt.XXXXXX";
    const int fd = core::make_private_file(held);
    ASSERT_GE(fd, 0);
    ::close(fd);
    std::string removed = ".r.txt.XXXXXX";
    ::close(core::make_private_file(removed));
    core::remove_private_file(removed);
    spit("forgotten.txt", "kept\n");
    ASSERT_TRUE(core::remember_private("forgotten.txt", false));
    core::forget_private("forgotten.txt");
    spit("user.txt", "the user's\n");
    std::string folder;
    {
        const core::ScratchDir scratch;
        ASSERT_FALSE(scratch.path().empty());
        spit(scratch.file("gl.png"), "picture");
        spit(scratch.file("made.gif"), "image");
        folder = scratch.path();
        EXPECT_EQ(core::detail::private_paths_count(), before + 2);
        core::detail::remove_private_paths();
        EXPECT_FALSE(fs::exists(folder));
    }
    EXPECT_EQ(dir.files(), (std::vector<std::string>{"forgotten.txt", "user.txt"}));
    EXPECT_EQ(core::detail::private_paths_count(), 0);
}

// A full table refuses, and takes again once a path is forgotten; a path too long for a
// slot is refused.
TEST(PrivatePaths, AFullTableRefusesAndTakesAgain) {
    const InTempDir dir;
    std::vector<std::string> names;
    for (int k = 0; core::remember_private("f" + std::to_string(k), false); ++k) {
        names.push_back("f" + std::to_string(k));
        ASSERT_LT(k, 10000);
    }
    EXPECT_GE(names.size(), 16U);
    core::forget_private(names.front());
    EXPECT_TRUE(core::remember_private("again", false));
    core::forget_private("again");
    for (const std::string& n : names) core::forget_private(n);
    EXPECT_EQ(core::detail::private_paths_count(), 0);
    EXPECT_FALSE(core::remember_private("/" + std::string(PATH_MAX, 'x'), false));
}

enum class Sender { Self, OtherThreadUnderHold, IgnoredBefore };

// A child installs the handlers, makes a private file and a scratch folder, and sends SIG
// as `how` says. Its status; `alive` tells whether it went on past the signal.
int interrupted_child(int sig, Sender how, const fs::path& dir, bool& alive) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);  // a timeout ends its group
        if (how == Sender::IgnoredBefore) ::signal(sig, SIG_IGN);
        core::install_interrupt_handlers();
        fs::current_path(dir);
        std::string name = ".c.txt.XXXXXX";
        ::close(core::make_private_file(name));
        const core::ScratchDir scratch;
        spit(scratch.file("gl.png"), "picture");
        spit("folder.txt", scratch.path());
        if (how == Sender::OtherThreadUnderHold) {
            // The thread is made before the hold: it takes the signal itself.
            std::atomic<bool> go{false};
            std::thread other([&] {
                while (!go.load()) std::this_thread::yield();
                ::raise(sig);
            });
            const core::InterruptsHeld held;
            go.store(true);
            other.join();
            spit("alive.txt", "held\n");  // the signal waits for the hold
        } else {
            ::raise(sig);
        }
        spit("alive.txt", "went on\n");
        ::_exit(0);
    }
    int status = 0;
    if (!reap_within(pid, status)) ADD_FAILURE() << timed_out_after(kDeadlineSeconds, "the interrupted child's end");
    alive = fs::exists(dir / "alive.txt");
    return status;
}

TEST(PrivatePaths, AnInterruptedRunEndsWithItsSignalAndLeavesNothing) {
    struct Case {
        const char* what;
        int sig;
        Sender how;
    };
    const Case cases[] = {
        {"SIGINT", SIGINT, Sender::Self},
        {"SIGTERM", SIGTERM, Sender::Self},
        {"SIGHUP", SIGHUP, Sender::Self},
        {"SIGTERM taken by another thread during a hold", SIGTERM, Sender::OtherThreadUnderHold},
        {"SIGHUP ignored by the caller (nohup)", SIGHUP, Sender::IgnoredBefore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TempDir dir;
        bool alive = false;
        const int status = interrupted_child(c.sig, c.how, dir.path, alive);
        const std::string folder = slurp(dir.file("folder.txt"));
        if (c.how == Sender::IgnoredBefore) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            EXPECT_EQ(slurp(dir.file("alive.txt")), "went on\n");
            std::error_code ec;
            fs::remove_all(folder, ec);  // the child ended without its destructors
            continue;
        }
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.sig) << status;
        EXPECT_EQ(alive, c.how == Sender::OtherThreadUnderHold);
        if (alive) {
            EXPECT_EQ(slurp(dir.file("alive.txt")), "held\n");
        }
        EXPECT_FALSE(fs::exists(folder)) << folder;
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(dir.path)) left.push_back(e.path().filename().string());
        std::erase(left, "folder.txt");
        std::erase(left, "alive.txt");
        EXPECT_TRUE(left.empty()) << left.front();
    }
}

// Record k of the in-place file: its number and a text of this length, one in 400 larger than
// the stream's buffer.
std::size_t record_text_length(long k) { return k % 400 == 0 ? 100'000 : static_cast<std::size_t>(k * 37 % 300); }
std::string record_text(long k) { return std::string(record_text_length(k), static_cast<char>('a' + k % 26)); }
// The console's statement before record k, one in 700 larger than the console's buffer.
std::string console_statement(long k) {
    return "record " + std::to_string(k) + (k % 700 == 0 ? " " + std::string(70'000, 'c') : "");
}

// A child whose console goes to DIR/console.txt writes records to DIR/data in place without
// end, formatted or unformatted, a console statement before each.
pid_t writing_child(const fs::path& dir, bool formatted) {
    std::fflush(stdout);  // the child's copy of the test's own output stays unwritten
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::setpgid(0, 0);  // a timeout ends its group
    const int log = ::open((dir / "console.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(log, STDOUT_FILENO);
    core::install_interrupt_handlers();
    core::OpenRequest how;
    how.file = (dir / "data").string();
    how.status = core::FileStatus::Replace;
    how.form = formatted ? core::FileForm::Formatted : core::FileForm::Unformatted;
    how.action = core::FileAction::Write;
    if (core::open(30, how) != core::IO_OK) ::_exit(3);
    for (long k = 1;; ++k) {
        core::write_line(6, console_statement(k));
        if (formatted) {
            core::write_line(30, std::to_string(k) + " " + record_text(k));
        } else {
            core::write_unformatted(30, static_cast<int>(k), record_text(k));
        }
    }
}

// The numbers of the whole records of a formatted file; a record that is not whole or not
// the next one fails the test.
long whole_formatted_records(const std::string& text) {
    EXPECT_TRUE(!text.empty() && text.back() == '\n') << "the file ends inside a record";
    long k = 0;
    for (const std::string& line : text_lines(text)) {
        ++k;
        const std::string expected = std::to_string(k) + " " + record_text(k);
        if (line != expected) {
            ADD_FAILURE() << "record " << k << " is not whole: " << line.substr(0, 40);
            break;
        }
    }
    return k;
}

// The same for an unformatted file: length markers before and after each record.
long whole_unformatted_records(const std::string& bytes) {
    std::size_t at = 0;
    long k = 0;
    auto marker = [&](std::size_t pos) {
        std::uint32_t m = 0;
        std::memcpy(&m, bytes.data() + pos, 4);
        return static_cast<std::size_t>(m);
    };
    while (at < bytes.size()) {
        ++k;
        const std::size_t len = at + 4 <= bytes.size() ? marker(at) : 0;
        if (at + 8 + len > bytes.size() || marker(at + 4 + len) != len || len != 4 + record_text_length(k)) {
            ADD_FAILURE() << "the file ends inside record " << k << " at byte " << at;
            return k - 1;
        }
        int n = 0;
        std::memcpy(&n, bytes.data() + at + 4, 4);
        EXPECT_EQ(n, k);
        EXPECT_EQ(bytes.substr(at + 8, len - 4), record_text(k)) << "record " << k;
        at += 8 + len;
    }
    return k;
}

TEST(PrivatePaths, AFileWrittenInPlaceEndsAtAWholeRecordAndTheConsoleKeepsItsStatements) {
    for (const bool formatted : {true, false}) {
        for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
            SCOPED_TRACE(std::string(formatted ? "formatted" : "unformatted") + ", signal " + std::to_string(sig));
            const TempDir dir;
            const pid_t pid = writing_child(dir.path, formatted);
            ASSERT_GT(pid, 0);
            // Stopped once the file holds a few buffers' worth, at whatever point it has reached.
            auto size = [&] {
                std::error_code ec;
                const auto n = fs::file_size(dir.path / "data", ec);
                return ec ? 0 : n;
            };
            int status = 0;
            bool ended = false;
            const bool grown = poll_until(
                [&] {
                    ended = ::waitpid(pid, &status, WNOHANG) == pid;
                    return ended || size() >= 600'000;
                },
                kDeadlineSeconds, std::chrono::milliseconds(2));
            EXPECT_FALSE(ended) << "the child ended by itself, status " << status;
            EXPECT_TRUE(grown) << timed_out_after(kDeadlineSeconds, "the child's file to reach 600000 bytes");
            if (!ended) {
                ::kill(pid, sig);
                if (!reap_within(pid, status))
                    ADD_FAILURE() << timed_out_after(kDeadlineSeconds, "the writing child's end after its signal");
            }
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
            const std::string data = slurp(dir.file("data"));
            const long records = formatted ? whole_formatted_records(data) : whole_unformatted_records(data);
            EXPECT_GT(records, 400);
            // Every statement the console was given, in order, up to the last record written and
            // beyond: the console's statements come first.
            const std::string console = slurp(dir.file("console.txt"));
            EXPECT_TRUE(!console.empty() && console.back() == '\n');
            const std::vector<std::string> lines = text_lines(console);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (lines[i] != console_statement(static_cast<long>(i) + 1)) {
                    ADD_FAILURE() << "console statement " << i + 1 << ": " << lines[i].substr(0, 40);
                    break;
                }
            }
            EXPECT_GE(static_cast<long>(lines.size()), records);
        }
    }
}

}  // namespace
}  // namespace zeview::testing
