// deadline.hpp: how long a test waits on a child program, or for something a child does. A
// deadline is there to catch a hang, not a busy machine: on a shared machine under load python
// took 22 s to import VTK and scipy alone, so every wait is minutes. A wait that runs out
// says so, naming what it waited for, rather than showing as a failed exit code.
#pragma once

#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace zeview::testing {

// Seconds a child program may run in all, or a test wait for what a child does.
constexpr int kDeadlineSeconds = 600;

// What a wait that ran out says: "timed out after N s: what".
inline std::string timed_out_after(double seconds, const std::string& what) {
    return "timed out after " + std::to_string(static_cast<long>(seconds + 0.5)) + " s: " + what;
}

// Checks `ready` every `every` until it holds (true) or `seconds` have passed (false).
inline bool poll_until(const std::function<bool()>& ready, double seconds = kDeadlineSeconds,
                       std::chrono::milliseconds every = std::chrono::milliseconds(20)) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (ready()) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(every);
    }
}

// Ends a child started in its own process group, and whatever it started in turn (an image
// converter, a shell's `sleep`): a child killed alone leaves them running.
inline void end_group(pid_t pid) {
    if (::kill(-pid, SIGKILL) != 0) ::kill(pid, SIGKILL);
}

// Waits up to `seconds` for child `pid` to end, its status in `status`: true when it ended.
// A child still running then is ended with its group, and reaped.
inline bool reap_within(pid_t pid, int& status, double seconds = kDeadlineSeconds) {
    const bool ended = poll_until(
        [&] {
            const pid_t w = ::waitpid(pid, &status, WNOHANG);
            return w == pid || (w < 0 && errno != EINTR);
        },
        seconds, std::chrono::milliseconds(5));
    if (!ended) {
        end_group(pid);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    return ended;
}

}  // namespace zeview::testing
