// An interrupted run: the table of private paths holds what the run made and has not yet
// removed, the handler removes those (a file, a folder with its files) and nothing else,
// and the process ends with the signal that came. A signal the caller ignores stays
// ignored; one another thread takes waits for the main thread's hold like any other. The
// handlers are installed only in child processes: the test program keeps its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/file_ops.hpp"
#include "core/interrupts.hpp"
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
    ::waitpid(pid, &status, 0);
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

}  // namespace
}  // namespace zeview::testing
