// bench_plot.cpp: the time from reading an output file of 10^6 time steps to its first
// plot on the screen, and of one redraw. The generated file (about 0.8 GB, written to a
// private directory under /tmp and removed afterwards) is first read here as the shell
// reads it, for the time of the read alone. Then the program reads it itself with a script
// that plots the heave history twice, each plot dumped to an image once it is on the
// screen; the times are those at which the images are written (their modification times):
//   first plot  the first image, from the start of the program
//   redraw      the second image, from the first: the plot started again and its frames
//               drawn anew from the data (the dump draws a frame at each of the idle
//               calls before it, so this holds three frames)
//   after menu  the first plot less the time to the menu of a run that reads the file
//               and leaves at its menu (RETURN, then 0)
// The same run on a file of 10 steps gives the floor: the program's start, the window
// system's start and the image written.
// Run it under a display: xvfb-run -a build/bench/bench_plot [steps]   (default 999999)
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "outfile/fixture_gen.hpp"
#include "shell/shell.hpp"

extern char** environ;

namespace {

using Clock = std::chrono::system_clock;  // the clock of the files' modification times

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Modification time of a file on the clock above.
Clock::time_point written(const std::filesystem::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return {};
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(st.st_mtim.tv_sec) +
                                                                         std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
}

struct Times {
    bool drawn = false;
    int status = 0;
    double first = 0.0, redraw = 0.0, whole = 0.0;
};

// Runs the program on `file` of `dir` with the script plot.zvs there; the times of its
// two images and of the whole run.
Times run_plots(const std::filesystem::path& dir, const std::string& file) {
    std::filesystem::remove(dir / "first.png");
    std::filesystem::remove(dir / "second.png");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    const std::string bin = ZEVIEW_BIN, path = (dir / file).string(), script = (dir / "plot.zvs").string();
    std::vector<std::string> args{bin, path, "-script", script};
    std::vector<char*> argv_c;
    for (std::string& a : args) argv_c.push_back(a.data());
    argv_c.push_back(nullptr);
    std::filesystem::current_path(dir);
    Times t;
    const Clock::time_point t0 = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, bin.c_str(), &fa, nullptr, argv_c.data(), environ) != 0) return t;
    int status = 0;
    ::waitpid(pid, &status, 0);
    const Clock::time_point t_end = Clock::now();
    posix_spawn_file_actions_destroy(&fa);
    std::filesystem::current_path("/");
    t.status = WEXITSTATUS(status);
    t.whole = seconds(t0, t_end);
    t.drawn = std::filesystem::exists(dir / "first.png") && std::filesystem::exists(dir / "second.png");
    if (!t.drawn) return t;
    t.first = seconds(t0, written(dir / "first.png"));
    t.redraw = seconds(written(dir / "first.png"), written(dir / "second.png"));
    return t;
}

// Seconds from the start of the program on `file` of `dir` to its end at the menu, left
// at once by the answers there; negative when it could not be started.
double time_to_menu(const std::filesystem::path& dir, const std::string& file) {
    std::ofstream(dir / "answers") << "\n0\n";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, (dir / "answers").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    std::string bin = ZEVIEW_BIN, path = (dir / file).string();
    std::vector<char*> argv_c{bin.data(), path.data(), nullptr};
    const Clock::time_point t0 = Clock::now();
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, bin.c_str(), &fa, nullptr, argv_c.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&fa);
    if (!started) return -1.0;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return seconds(t0, Clock::now());
}

}  // namespace

int main(int argc, char** argv) {
    const int nstep = argc > 1 ? std::atoi(argv[1]) : 999999;
    char tmpl[] = "/tmp/bench_plot_XXXXXX";
    if (::mkdtemp(tmpl) == nullptr) return 1;
    const std::filesystem::path dir = tmpl;
    zeview::testing::OutPlan s;
    s.nstep = nstep;
    s.dth = 0.05F;
    std::printf("writing %d steps ...\n", nstep);
    zeview::testing::write_output_file((dir / "big.out").string(), s);
    std::printf("file of %.0f MB\n", static_cast<double>(std::filesystem::file_size(dir / "big.out")) / 1.0e6);
    std::ofstream(dir / "plot.zvs") << "PLOT_HISTORY MOT 3 first.png\nPLOT_HISTORY MOT 3 second.png\n";

    // The read alone, in this process, with the console kept quiet.
    {
        const std::chrono::steady_clock::time_point r0 = std::chrono::steady_clock::now();
        zeview::core::UnitCapture quiet(6);
        int status = 0;
        zeview::shell::LoadOutputFile((dir / "big.out").string(), 0, 0.0F, -1, 3, status);
        const double read = std::chrono::duration<double>(std::chrono::steady_clock::now() - r0).count();
        std::printf("read        %8.3f s (status %d)\n", read, status);
    }

    // The same script on a file of 10 steps first: its first plot is the floor of the
    // program's start, the window system's start (Xvfb) and the image written.
    zeview::testing::OutPlan tiny = s;
    tiny.nstep = 10;
    zeview::testing::write_output_file((dir / "tiny.out").string(), tiny);
    const Times floor = run_plots(dir, "tiny.out");
    const Times big = run_plots(dir, "big.out");
    const double menu = time_to_menu(dir, "big.out");
    std::filesystem::remove_all(dir);
    if (!floor.drawn || !big.drawn) {
        std::printf("no plot was drawn (a display is needed); exit status %d\n", big.status);
        return 1;
    }
    std::printf("first plot  %8.3f s from the start of the program\n", big.first);
    std::printf("time to menu%8.3f s, first plot %.3f s after it\n", menu, big.first - menu);
    std::printf("redraw      %8.3f s\n", big.redraw);
    std::printf("whole run   %8.3f s, exit status %d\n", big.whole, big.status);
    std::printf("10 steps: first plot %8.3f s, whole run %8.3f s (the program's and the window system's start)\n",
                floor.first, floor.whole);
    return 0;
}
