// process.hpp: runs a program (zeview by default) with arguments, an input text and a changed
// environment, and collects its standard output, standard error and exit code. No shell is
// involved.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/deadline.hpp"

extern char** environ;

namespace zeview::testing {

struct RunResult {
    std::string out;
    std::string err;
    int code = -1;  // exit code; -1 when the program did not exit normally
    int signal = 0;  // the signal that ended it, 0 when it exited
    bool timed_out = false;  // killed at the deadline; `err` ends with "timed out after N s: <command>"
};

// Changes to the inherited environment: NAME=value entries set, names removed.
struct EnvChange {
    std::vector<std::string> set;
    std::vector<std::string> unset;
};

inline std::vector<std::string> changed_environment(const EnvChange& change) {
    std::vector<std::string> env;
    const auto named = [](const std::string& entry, const std::string& name) {
        return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=';
    };
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        bool drop = false;
        for (const std::string& n : change.unset) drop = drop || named(entry, n);
        for (const std::string& s : change.set) drop = drop || named(entry, s.substr(0, s.find('=')));
        if (!drop) env.push_back(entry);
    }
    env.insert(env.end(), change.set.begin(), change.set.end());
    return env;
}

// The command line of a child as a timeout names it: each argument cut to 80 characters.
inline std::string command_text(const std::string& program, const std::vector<std::string>& args) {
    std::string text = program;
    for (const std::string& a : args) text += " " + (a.size() <= 80 ? a : a.substr(0, 77) + "...");
    return text;
}

// Spawn attributes (with `flags` besides) that start the child in a process group of its own,
// so that a timeout ends what the child started too.
struct OwnGroup {
    posix_spawnattr_t attr;
    explicit OwnGroup(short flags = 0) {
        posix_spawnattr_init(&attr);
        posix_spawnattr_setpgroup(&attr, 0);
        posix_spawnattr_setflags(&attr, static_cast<short>(flags | POSIX_SPAWN_SETPGROUP));
    }
    ~OwnGroup() { posix_spawnattr_destroy(&attr); }
    OwnGroup(const OwnGroup&) = delete;
    OwnGroup& operator=(const OwnGroup&) = delete;
};

// Feeds `input` to a started child on `in` and collects what it writes on `out` and `err`
// until both are closed (-1: not there), then waits for its end. At the deadline the child is
// killed with its process group (it must lead one), and the result and the test's own error
// output say so, naming `command`.
inline RunResult collect_child(pid_t pid, int in, int out, int err, const std::string& input, double deadline,
                               const std::string& command) {
    RunResult r;
    // Feed the input and read both outputs without blocking on either.
    std::size_t fed = 0;
    if (in >= 0 && input.empty()) {
        close(in);
        in = -1;
    } else if (in >= 0) {
        fcntl(in, F_SETFL, O_NONBLOCK);
    }
    bool out_open = out >= 0, err_open = err >= 0;
    const auto start = std::chrono::steady_clock::now();
    while (out_open || err_open) {
        std::vector<pollfd> fds;
        if (out_open) fds.push_back({out, POLLIN, 0});
        if (err_open) fds.push_back({err, POLLIN, 0});
        if (in >= 0) fds.push_back({in, POLLOUT, 0});
        const double left = deadline - std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (left <= 0.0) {  // a program that hangs fails the test
            r.timed_out = true;
            break;
        }
        const int ready = poll(fds.data(), fds.size(), static_cast<int>(std::min(left, 60.0) * 1000.0) + 1);
        if (ready < 0 && errno != EINTR) {
            r.err += std::string("the test could not wait on its child: ") + std::strerror(errno) + "\n";
            break;
        }
        if (ready <= 0) continue;
        for (const pollfd& p : fds) {
            if (p.revents == 0) continue;
            if (p.fd == in) {
                const ssize_t n = write(in, input.data() + fed, input.size() - fed);
                if (n > 0) fed += static_cast<std::size_t>(n);
                if (n < 0 || fed == input.size()) {
                    close(in);
                    in = -1;
                }
                continue;
            }
            char buf[4096];
            const ssize_t n = read(p.fd, buf, sizeof buf);
            if (n <= 0) {
                (p.fd == out ? out_open : err_open) = false;
            } else {
                (p.fd == out ? r.out : r.err).append(buf, static_cast<std::size_t>(n));
            }
        }
    }
    for (const int fd : {in, out, err})
        if (fd >= 0) close(fd);
    if (out_open || err_open) end_group(pid);
    // A child may close its output and still hang: the rest of the deadline holds for its end.
    const double left = deadline - std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int status = 0;
    if (!reap_within(pid, status, std::max(left, 0.0))) r.timed_out = true;
    if (WIFEXITED(status)) r.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status) && !r.timed_out) r.signal = WTERMSIG(status);
    if (r.timed_out) {
        const std::string says = timed_out_after(deadline, command);
        r.err += (r.err.empty() || r.err.back() == '\n' ? "" : "\n") + says + "\n";
        std::fprintf(stderr, "%s\n", says.c_str());
    }
    return r;
}

// Runs `prog` with arguments, an input text, a working directory and a changed environment.
// `deadline`: seconds the program may run in all (minutes: it catches a hang). A program
// still running then is killed with whatever it started, and the result and the test's own
// error output say so.
inline RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                             const std::string& input, const std::string& workdir, const EnvChange& change,
                             double deadline = kDeadlineSeconds) {
    // A program that ends before it has read all its input must not end the test with
    // SIGPIPE: the write fails instead. The program itself keeps the default action.
    signal(SIGPIPE, SIG_IGN);
    const auto not_started = [&](const std::string& why) {
        RunResult none;
        none.err = "the test could not start " + command_text(program, args) + ": " + why + "\n";
        std::fprintf(stderr, "%s", none.err.c_str());
        return none;
    };
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return not_started(std::strerror(errno));
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_adddup2(&fa, err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&fa, fd);
    const std::string prog = program;
    std::vector<std::string> argv_s{prog};
    argv_s.insert(argv_s.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argv_s) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string cwd_save;
    if (!workdir.empty()) {
        char buf[4096];
        if (getcwd(buf, sizeof buf) != nullptr) cwd_save = buf;
        if (chdir(workdir.c_str()) != 0) return not_started("no folder " + workdir);
    }
    OwnGroup attr(POSIX_SPAWN_SETSIGDEF);
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr.attr, &pipe_signal);
    pid_t pid = 0;
    std::vector<std::string> env_s = changed_environment(change);
    std::vector<char*> envp;
    for (std::string& e : env_s) envp.push_back(e.data());
    envp.push_back(nullptr);
    const int rc = posix_spawn(&pid, prog.c_str(), &fa, &attr.attr, argv.data(), envp.data());
    if (!cwd_save.empty() && chdir(cwd_save.c_str()) != 0) return not_started("its folder is gone: " + cwd_save);
    posix_spawn_file_actions_destroy(&fa);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (rc != 0) {
        close(in[1]);
        close(out[0]);
        close(err[0]);
        return not_started(std::strerror(rc));
    }
    return collect_child(pid, in[1], out[0], err[0], input, deadline, command_text(program, args));
}

#ifdef ZEVIEW_BIN
// The program on the console alone: without DISPLAY it sees no graphics.
inline RunResult run_zeview(const std::vector<std::string>& args, const std::string& input = "",
                            const std::string& workdir = "", double deadline = kDeadlineSeconds) {
    return run_program(ZEVIEW_BIN, args, input, workdir, {{}, {"DISPLAY"}}, deadline);
}
#endif

// The lines of a text, without their line ends.
inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t b = 0;
    while (b < text.size()) {
        std::size_t e = text.find('\n', b);
        if (e == std::string::npos) e = text.size();
        lines.push_back(text.substr(b, e - b));
        b = e + 1;
    }
    return lines;
}

}  // namespace zeview::testing
