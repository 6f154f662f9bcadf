// run_numpy.hpp: hands the samples of a bench to its numpy counterpart: `write` fills a
// private scratch file, the script runs on it through an argument vector, and the file is
// removed. The exit code is the script's (1 when it cannot run).
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/fio.hpp"

extern char** environ;

inline int run_beside_numpy(const std::string& python, const std::string& script,
                            const std::function<void(std::ofstream&)>& write) {
    char name[] = "/tmp/bench_numpy_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return 1;
    close(fd);
    {
        std::ofstream out(name, std::ios::binary);
        write(out);
    }
    std::vector<std::string> args{python, script, name};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    std::fflush(stdout);
    zeview::core::flush(6);
    int status = 0;
    if (posix_spawnp(&pid, python.c_str(), nullptr, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    std::remove(name);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
