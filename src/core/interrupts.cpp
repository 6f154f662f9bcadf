// interrupts.cpp: the handler of SIGINT, SIGTERM and SIGHUP, its table of private paths and the
// console's buffer it writes out.
#include "core/interrupts.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zeview::core {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
// Siblings of the commands in progress, their nested commands and the run's scratch
// folders: a few at a time.
constexpr int kSlots = 64;

enum SlotState : int { kFree, kFilling, kHeld };

struct Slot {
    std::atomic<int> state{kFree};
    bool folder = false;
    char path[PATH_MAX] = {};
};

// Not a record of the program's: the table mirrors paths that exist, each entry going with
// its path, and the handler reads it at any moment. It lives here, outside the records a
// reset renews.
Slot slots[kSlots];
std::atomic<pid_t> child{0};
std::atomic<pid_t> main_thread{0};
std::atomic<bool> ending{false};
// The console's output on its way out: whole statements up to `console_kept`, what normal
// code is putting behind them up to `console_filled`. Written out under a hold, so the
// handler never finds bytes that already went. A block of a file's size, as the C library
// wrote a console that goes to a file: a log followed as it grows comes as often as before.
constexpr std::size_t kConsoleSize = std::size_t{1} << 12;
char console_buf[kConsoleSize];
std::size_t console_filled = 0;
std::atomic<std::size_t> console_kept{0};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free &&
              std::atomic<bool>::is_always_lock_free && std::atomic<std::size_t>::is_always_lock_free);

sigset_t interrupt_set() {
    sigset_t s;
    sigemptyset(&s);
    for (int sig : kSignals) sigaddset(&s, sig);
    return s;
}

// PATH made absolute from the working folder into OUT; false when it does not fit.
bool absolute_path(std::string_view path, char (&out)[PATH_MAX]) {
    std::size_t at = 0;
    if (path.empty() || path.front() != '/') {
        if (::getcwd(out, PATH_MAX) == nullptr) return false;
        at = std::strlen(out);
        if (at + 1 >= PATH_MAX) return false;
        out[at++] = '/';
    }
    if (at + path.size() >= PATH_MAX) return false;
    std::memcpy(out + at, path.data(), path.size());
    out[at + path.size()] = '\0';
    return true;
}

// The files in FOLDER removed, then the folder (one level: a scratch folder holds files).
// Only calls that are safe in a signal handler.
void remove_folder(const char* folder) {
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        alignas(dirent64) char buf[4096];
        for (ssize_t n; (n = ::getdents64(fd, buf, sizeof buf)) > 0;) {
            for (ssize_t off = 0; off < n;) {
                const auto* d = reinterpret_cast<const dirent64*>(buf + off);
                const char* name = d->d_name;
                const bool dots = name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
                if (!dots) ::unlinkat(fd, name, 0);
                off += d->d_reclen;
            }
        }
        ::close(fd);
    }
    ::rmdir(folder);
}

// N bytes from P written to FD from the handler: a pipe nobody reads any more ends the write
// (SIGPIPE stays held: the process ends with its own signal), and one nobody empties is
// waited on a second at most.
std::size_t write_from_handler(int fd, const char* p, std::size_t n) {
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
    std::size_t done = 0;
    while (done < n) {
        pollfd pf{fd, POLLOUT, 0};
        if (::poll(&pf, 1, 1000) <= 0) break;
        const ssize_t w = ::write(fd, p + done, n - done);
        if (w < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (w <= 0) break;
        done += static_cast<std::size_t>(w);
    }
    return done;
}

// The child ended with SIG, or killed when it has not ended within a second; reaped.
void end_child(int sig) {
    const pid_t pid = child.load();
    if (pid <= 0) return;
    ::kill(pid, sig);
    const timespec tick{0, 10'000'000};
    for (int k = 0; k < 100; ++k) {
        if (::waitpid(pid, nullptr, WNOHANG) != 0) return;
        ::nanosleep(&tick, nullptr);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

void on_interrupt(int sig) {
    const pid_t main = main_thread.load();
    if (main != 0 && ::gettid() != main) {
        // The main thread does the work, where the holds of normal code count.
        ::tgkill(::getpid(), main, sig);
        return;
    }
    if (!ending.exchange(true)) {
        end_child(sig);
        detail::remove_private_paths();
        detail::write_console_kept(STDOUT_FILENO);
    }
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    ::raise(sig);
    sigset_t just;
    sigemptyset(&just);
    sigaddset(&just, sig);
    ::pthread_sigmask(SIG_UNBLOCK, &just, nullptr);  // the signal ends the process here
}

}  // namespace

void install_interrupt_handlers() {
    if (main_thread.load() != 0) return;
    main_thread.store(::gettid());
    struct sigaction act {};
    act.sa_handler = on_interrupt;
    act.sa_mask = interrupt_set();  // one handler at a time
    for (int sig : kSignals) {
        struct sigaction old {};
        if (::sigaction(sig, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) != 0 || old.sa_handler != SIG_DFL)
            continue;
        ::sigaction(sig, &act, nullptr);
    }
}

InterruptsHeld::InterruptsHeld() {
    const sigset_t s = interrupt_set();
    ::pthread_sigmask(SIG_BLOCK, &s, &before_);
}

InterruptsHeld::~InterruptsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

bool remember_private(std::string_view path, bool folder) {
    char full[PATH_MAX];
    if (!absolute_path(path, full)) return false;
    const InterruptsHeld held;
    for (Slot& s : slots) {
        int expected = kFree;
        if (!s.state.compare_exchange_strong(expected, kFilling)) continue;
        std::memcpy(s.path, full, std::strlen(full) + 1);
        s.folder = folder;
        s.state.store(kHeld);
        return true;
    }
    return false;
}

void forget_private(std::string_view path) {
    char full[PATH_MAX];
    if (!absolute_path(path, full)) return;
    const InterruptsHeld held;
    for (Slot& s : slots) {
        if (s.state.load() == kHeld && std::strcmp(s.path, full) == 0) {
            s.state.store(kFree);
            return;
        }
    }
}

int make_private_file(std::string& templ) {
    const InterruptsHeld held;
    const int fd = ::mkstemp(templ.data());
    if (fd >= 0) remember_private(templ, false);
    return fd;
}

void remove_private_file(std::string_view path) {
    const InterruptsHeld held;
    forget_private(path);
    ::unlink(std::string(path).c_str());
}

void remember_child(pid_t pid) { child.store(pid); }

std::size_t console_room() { return kConsoleSize - console_filled; }

void console_put(std::string_view bytes) {
    // Gathered output reaches the console at a normal end too.
    static const bool at_exit = std::atexit(flush_console) == 0;
    (void)at_exit;
    if (bytes.size() > console_room()) {
        // More than was made room for: what is gathered, then this, go out now.
        flush_console();
        if (bytes.size() > console_room()) {
            const InterruptsHeld held;
            std::fwrite(bytes.data(), 1, bytes.size(), stdout);
            std::fflush(stdout);
            return;
        }
    }
    std::memcpy(console_buf + console_filled, bytes.data(), bytes.size());
    console_filled += bytes.size();
}

void console_statement_end() {
    console_kept.store(console_filled);
    // A terminal shows each statement as it comes, a prompt's progress included.
    static const bool terminal = ::isatty(STDOUT_FILENO) == 1;
    if (terminal) flush_console();
}

void flush_console() {
    if (console_filled == 0) return;
    const InterruptsHeld held;
    std::fwrite(console_buf, 1, console_filled, stdout);
    std::fflush(stdout);
    console_filled = 0;
    console_kept.store(0);
}

namespace detail {

void remove_private_paths() {
    for (Slot& s : slots) {
        if (s.state.load() != kHeld) continue;
        if (s.folder) remove_folder(s.path);
        else ::unlink(s.path);
        s.state.store(kFree);
    }
}

std::size_t write_console_kept(int fd) { return write_from_handler(fd, console_buf, console_kept.load()); }

int private_paths_count() {
    int n = 0;
    for (const Slot& s : slots) n += s.state.load() == kHeld ? 1 : 0;
    return n;
}

}  // namespace detail

}  // namespace zeview::core
