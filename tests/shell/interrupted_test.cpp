// A run interrupted by SIGINT, SIGTERM or SIGHUP ends with that signal's status and leaves
// the folder as it found it: no sibling `.name.XXXXXX`, every file that was there byte for
// byte as it was, files written in place holding what reached them, and nothing in its
// temporary folder (scratch folders, the file of -command). Each run is interrupted once
// the siblings it must be writing exist (the folder is polled), at a long wave analysis,
// inside a script run from the menu, at a dialogue's question, on its plot window and while
// its image converter works (these two with one signal each: the window and the converter
// are what they add); the GZ analysis, which writes in place, once its files hold a step.
// Its console keeps what the run printed: a batch script's finished command and the progress
// of the one it stops in. The crane's four files, written in place, end at a whole record, and
// the GZ analysis's curves and statistics files at one whole step.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "graphics/graphics.hpp"
#include "outfile/fixture_gen.hpp"
#include "outfile/reader_fixture.hpp"
#include "shell/process.hpp"
#include "support/deadline.hpp"
#include "support/temp_dir.hpp"
#include "support/text_has.hpp"

namespace zeview::testing {
namespace {

namespace fs = std::filesystem;

const std::string kRollDecay = std::string(ZEVIEW_EXAMPLES) + "/roll_decay.out";
const std::string kRegularWave = std::string(ZEVIEW_EXAMPLES) + "/regular_wave.out";
const std::string kLongGz = "GZ_CURVES 1 1200 1 1 0 40 40 c.txt s.txt";
const std::string kShortGz = "GZ_CURVES 1 3 1 1 0 40 40 c.txt s.txt";
// Writes its three files through siblings for the best part of a second.
const std::string kLongWave = "WAVE_CELERITY 1 1200 1 0 w";
const std::string kFoundText = "the user's own text\n";

// zeview started in `work`, its console in a file and its temporary folder in `aside`, its
// standard input a pipe that stays open until the run ends: a dialogue waits at its
// question.
class LiveRun {
public:
    LiveRun(const fs::path& work, const fs::path& aside, std::vector<std::string> args, const std::string& input,
            const EnvChange& env)
        : log_((aside / "console.txt").string()) {
        int in[2];
        if (::pipe(in) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        posix_spawn_file_actions_addopen(&fa, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
        posix_spawn_file_actions_addclose(&fa, in[0]);
        posix_spawn_file_actions_addclose(&fa, in[1]);
        posix_spawn_file_actions_addchdir_np(&fa, work.c_str());
        args.insert(args.begin(), ZEVIEW_BIN);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env_s = changed_environment(env);
        std::vector<char*> envp;
        for (std::string& e : env_s) envp.push_back(e.data());
        envp.push_back(nullptr);
        const OwnGroup attr;  // stopping it ends its image converter too
        if (::posix_spawn(&pid_, ZEVIEW_BIN, &fa, &attr.attr, argv.data(), envp.data()) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&fa);
        ::close(in[0]);
        in_ = in[1];
        signal(SIGPIPE, SIG_IGN);
        if (!input.empty() && ::write(in_, input.data(), input.size()) != static_cast<ssize_t>(input.size())) stop();
    }
    ~LiveRun() { stop(); }
    LiveRun(const LiveRun&) = delete;
    LiveRun& operator=(const LiveRun&) = delete;

    // Polls until `ready()` holds: "" then, else why not (the run ended first, or the deadline).
    std::string wait_until(const std::function<bool()>& ready) {
        bool ended = pid_ == 0;
        const bool held = poll_until(
            [&] {
                if (ended || ready()) return true;
                if (::waitpid(pid_, &status_, WNOHANG) == pid_) {
                    pid_ = 0;
                    ended = true;
                }
                return ended;
            },
            kDeadlineSeconds, std::chrono::milliseconds(5));
        if (ended) return "the run ended first";
        return held ? "" : timed_out_after(kDeadlineSeconds, "the run never reached the state to stop it in");
    }
    // Sends `sig` and waits for the end: the status (that of SIGKILL when the run outlived the deadline).
    int interrupt(int sig) {
        if (pid_ == 0) return status_;
        ::kill(pid_, sig);
        if (!reap_within(pid_, status_))
            ADD_FAILURE() << timed_out_after(kDeadlineSeconds, "the run's end after signal " + std::to_string(sig));
        pid_ = 0;
        return status_;
    }
    std::string console() const { return slurp(log_); }

private:
    void stop() {
        if (pid_ != 0) {
            end_group(pid_);
            reap_within(pid_, status_);
            pid_ = 0;
        }
        if (in_ >= 0) ::close(in_);
        in_ = -1;
    }
    std::string log_;
    pid_t pid_ = 0;
    int in_ = -1;
    int status_ = 0;
};

// Every regular file of the folder, hidden ones included, with what it holds.
std::map<std::string, std::string> folder_files(const fs::path& dir) {
    std::map<std::string, std::string> m;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) m[e.path().filename().string()] = slurp(e.path().string());
    return m;
}

// A sibling of NAME is being written in DIR.
bool sibling_of(const fs::path& dir, const std::string& name) {
    const std::string head = "." + name + ".";
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string f = e.path().filename().string();
        if (f.size() == head.size() + 6 && f.starts_with(head)) return true;
    }
    return false;
}

// The four crane files of a whole run of examples/crane_pendulum.crn.
std::map<std::string, std::string> whole_crane_files() {
    const TempDir dir;
    fs::copy_file(std::string(ZEVIEW_EXAMPLES) + "/crane_pendulum.crn", dir.path / "crane.crn");
    run_zeview({kRegularWave, "-command", "CRANE_AND_CARGO crane.crn out"}, "", dir.path.string());
    std::map<std::string, std::string> m = folder_files(dir.path);
    m.erase("crane.crn");
    return m;
}

// A file of a ship at rest over STEPS steps, made once in its own folder.
std::string long_file_at_rest(const TempDir& dir, int steps) {
    OutPlan plan;
    plan.nstep = steps;
    plan.motion_scale = 0.0;
    const std::string path = (dir.path / "rest.out").string();
    write_output_file(path, plan);
    fresh_state();
    return path;
}

// The crane input of examples/crane_pendulum.crn with ISTP sub-steps per ship step.
std::string crane_input_with_substeps(int istp) {
    std::string text = slurp(std::string(ZEVIEW_EXAMPLES) + "/crane_pendulum.crn");
    const std::string counts = "\n3 1 0 4\n";
    const std::size_t at = text.find(counts);
    if (at != std::string::npos) text.replace(at, counts.size(), "\n3 1 0 " + std::to_string(istp) + "\n");
    return text;
}

// The fields of a line of numbers; empty when one of them is no number.
std::vector<double> numbers_of(const std::string& line) {
    std::vector<double> v;
    std::istringstream in(line);
    for (std::string w; in >> w;) {
        char* end = nullptr;
        const double x = std::strtod(w.c_str(), &end);
        if (end != w.c_str() + w.size()) return {};
        v.push_back(x);
    }
    return v;
}

// A file of lines of numbers written in place ends at a whole record: a newline last, and
// its last record as long as the one before it, every field a number.
void expect_whole_last_record(const std::string& name, const std::string& text) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(!text.empty() && text.back() == '\n') << "ends inside a record: ..." << text.substr(text.size() - std::min<std::size_t>(text.size(), 80));
    const std::vector<std::string> lines = text_lines(text);
    ASSERT_GE(lines.size(), 2U);
    const std::string& last = lines.back();
    const std::string& before = lines[lines.size() - 2];
    EXPECT_EQ(last.size(), before.size()) << last;
    const std::vector<double> fields = numbers_of(last);
    EXPECT_FALSE(fields.empty()) << last;
    EXPECT_EQ(fields.size(), numbers_of(before).size()) << last;
}

// A GZ curves file and its statistics file written in place end at one whole step: the
// curves file's last step has as many lines as the step before it, and the statistics file
// a line for each step, the last at the time of the curves file's last step.
void expect_one_whole_gz_step(const std::string& curves, const std::string& stats) {
    const std::vector<std::string> lines = text_lines(curves);
    std::vector<std::size_t> heads;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].starts_with("Time Step")) heads.push_back(i);
    ASSERT_GE(heads.size(), 2U) << curves;
    const std::size_t last = heads.back(), before = heads[heads.size() - 2];
    EXPECT_EQ(lines.size() - last, last - before) << "the last step is cut: ..."
                                                  << curves.substr(curves.size() - std::min<std::size_t>(curves.size(), 300));
    // Both steps end at the curve's last angle.
    const std::vector<double> end = numbers_of(lines.back()), end_before = numbers_of(lines[last - 1]);
    ASSERT_EQ(end.size(), 2U) << lines.back();
    ASSERT_EQ(end_before.size(), 2U) << lines[last - 1];
    EXPECT_EQ(end[0], end_before[0]);
    const std::vector<std::string> rows = text_lines(stats);
    ASSERT_EQ(rows.size(), 2 + heads.size()) << stats.substr(stats.size() - std::min<std::size_t>(stats.size(), 300));
    const std::vector<double> step = numbers_of(lines[last].substr(std::string("Time Step").size()));
    const std::vector<double> row = numbers_of(rows.back());
    ASSERT_GE(step.size(), 2U);
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(row[0], step[1]) << rows.back() << "\n" << lines[last];
}

struct InterruptRow {
    const char* what;
    std::vector<std::string> args;
    std::string input;                              // typed; the input stays open
    std::map<std::string, std::string> found;       // files there before
    std::vector<std::string> writing;               // names whose siblings exist before the signal
    std::vector<std::string> partial;               // or these, written in place, hold a step
    std::string says;                               // or the console says this before it
    bool display = false;
    bool crane_in_place = false;                    // the crane's files were written in place first
    std::vector<int> signals = {SIGINT, SIGTERM, SIGHUP};
    std::vector<std::string> logged = {};          // the console holds these after the signal
    std::vector<std::string> made = {};             // files a finished command made, whole
    std::vector<std::string> whole_records = {};    // or these, written in place, past this size
    std::uintmax_t records_from = 0;
    std::vector<std::string> gz_step = {};          // or these GZ curves and statistics files hold a step
};

// The two GZ files of a whole short run of examples/roll_decay.out: a longer run over the
// same first steps writes them first.
std::map<std::string, std::string> whole_short_gz() {
    const TempDir dir;
    run_zeview({kRollDecay, "-command", kShortGz}, "", dir.path.string());
    return folder_files(dir.path);
}

// A converter that writes part of its image, says it has started and works on.
void write_slow_converter(const fs::path& bin) {
    fs::create_directories(bin);
    spit((bin / "ppm2gif").string(), "#!/bin/sh\nprintf 'GIF89a part' > \"$2\"\necho $$ > converter.pid\nexec sleep 600\n");
    fs::permissions(bin / "ppm2gif", fs::perms::owner_all);
}

TEST(Interrupted, EndsWithTheSignalAndLeavesTheFolderAsFound) {
    const bool display = graphics::glgksDisplayAvailable();
    const std::map<std::string, std::string> crane = whole_crane_files();
    const std::map<std::string, std::string> short_gz = whole_short_gz();
    ASSERT_EQ(short_gz.size(), 2U);
    const std::string crane_input = slurp(std::string(ZEVIEW_EXAMPLES) + "/crane_pendulum.crn");
    const TempDir rest_dir;
    // 2 x 10^4 steps of 400 crane sub-steps: a run of many seconds whose files fill their
    // buffers within its first steps.
    const std::string rest = long_file_at_rest(rest_dir, 20000);
    const std::string gz_script = "WRITE_STAT MEAN MOT 3 heave a.txt\n" + kLongGz + "\n";
    const std::vector<std::string> crane_files = {"out.crane_out", "out.crane_gt", "out.crane_mot", "out.crane_frc"};
    const InterruptRow rows[] = {
        {"a command writing a file found and a new one", {kRegularWave, "-command", kLongWave}, "",
         {{"w.wvt", kFoundText}}, {"w.wvt", "w.wvp"}},
        {"the GZ analysis writing a file found and a new one where they stand", {kRollDecay, "-command", kLongGz},
         "", {{"c.txt", kFoundText}}, {}, {"c.txt", "s.txt"}},
        {"a script run from the menu: a nested command", {kRegularWave}, "\n13\ng.scr\n",
         {{"w.wvt", kFoundText}, {"g.scr", kLongWave + "\n"}}, {"w.wvt"}},
        {"a dialogue at its question with a file appended to and a new one",
         {std::string(ZEVIEW_TEST_DATA) + "/outfile/irf.out"}, "\n3\n1\nam.txt\nappend\ndm.txt\n\n\n",
         {{"am.txt", kFoundText}}, {"am.txt", "dm.txt"}},
        {"menu item 19 at its PLOT3D question", {kRegularWave}, "\n19\n2\n10\n0\n2 2 2\n-1 1 -1 1 -1 0\nflow.txt\n",
         {}, {"flow.txt"}},
        {"files written in place by the command before", {kRegularWave, "-script", "s.scr"}, "",
         {{"crane.crn", crane_input}, {"s.scr", "CRANE_AND_CARGO crane.crn out\n" + kLongWave + "\n"}}, {"w.wvt"}, {},
         "", false, true},
        {"a plot on its window", {kRollDecay, "-command", "PLOT_HISTORY MOT 4"}, "", {}, {}, {},
         " ZEVIEW Scripting: PLOT_HISTORY\n", true, false, {SIGINT}},
        {"a batch script's log: the finished command's result and the progress of the one stopped",
         {kRollDecay, "-script", "s.scr"}, "", {{"s.scr", gz_script}}, {}, {"c.txt", "s.txt"}, "", false, false,
         {SIGINT, SIGTERM, SIGHUP},
         {" ZEVIEW Scripting: WRITE_STAT\n Statistical data written to file a.txt\n",
          " ZEVIEW Scripting: GZ_CURVES\n Calculating GZ curves for time step...\n     1"},
         {"a.txt"}},
        {"the crane's four files written in place, a ship at rest", {rest, "-command", "CRANE_AND_CARGO crane.crn out"},
         "", {{"crane.crn", crane_input_with_substeps(400)}}, {}, {}, "", false, false, {SIGINT, SIGTERM, SIGHUP}, {},
         {}, crane_files, 32768},
        {"the GZ analysis's two files written in place, stopped inside a step", {kRollDecay, "-command", kLongGz}, "",
         {}, {}, {}, "", false, false, {SIGINT, SIGTERM, SIGHUP}, {}, {}, {}, 0, {"c.txt", "s.txt"}},
        {"an image converter at work", {kRollDecay, "-command", "PLOT_HISTORY MOT 4 exist.gif"}, "",
         {{"exist.gif", "GIF89a the user's image"}}, {}, {}, "", true, false, {SIGTERM}},
    };
    for (const InterruptRow& r : rows) {
        if (r.display && !display) {
            std::printf("no display: \"%s\" not run\n", r.what);
            continue;
        }
        const bool converter = r.found.contains("exist.gif");
        for (const int sig : r.signals) {
            SCOPED_TRACE(std::string(r.what) + ", signal " + std::to_string(sig));
            const TempDir work, aside;
            const fs::path tmp = aside.path / "tmp";
            fs::create_directory(tmp);
            for (const auto& [name, text] : r.found) spit((work.path / name).string(), text);
            EnvChange env{{"TMPDIR=" + tmp.string()}, {"GLDUMPONLY"}};
            if (!r.display) env.unset.push_back("DISPLAY");
            if (converter) {
                write_slow_converter(aside.path / "bin");
                env.set.push_back("PATH=" + (aside.path / "bin").string() + ":/usr/bin:/bin");
            }
            LiveRun run(work.path, aside.path, r.args, r.input, env);
            const std::string not_ready = run.wait_until([&] {
                if (converter) return fs::exists(work.path / "converter.pid") && fs::file_size(work.path / "converter.pid") > 0;
                if (!r.says.empty()) return has(run.console(), r.says);
                for (const std::string& n : r.partial) {
                    const std::string now = fs::exists(work.path / n) ? slurp((work.path / n).string()) : "";
                    if (now.empty() || now == kFoundText) return false;
                }
                for (const std::string& n : r.writing)
                    if (!sibling_of(work.path, n)) return false;
                // Three steps in the statistics file, after its two heading lines.
                if (!r.gz_step.empty() && (!fs::exists(work.path / r.gz_step[1]) ||
                                           text_lines(slurp((work.path / r.gz_step[1]).string())).size() < 5))
                    return false;
                for (const std::string& n : r.whole_records) {
                    std::error_code ec;
                    const std::uintmax_t size = fs::file_size(work.path / n, ec);
                    if (ec || size < r.records_from) return false;
                }
                return true;
            });
            ASSERT_EQ(not_ready, "") << run.console();
            const int status = run.interrupt(sig);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status << "\n" << run.console();
            std::map<std::string, std::string> expected = r.found;
            if (r.crane_in_place) expected.insert(crane.begin(), crane.end());
            std::map<std::string, std::string> left = folder_files(work.path);
            if (converter) {
                const pid_t child = std::stoi(left["converter.pid"]);
                left.erase("converter.pid");
                EXPECT_NE(::kill(child, 0), 0) << "the converter is still running";
            }
            for (const std::string& n : r.partial) {
                // What reached the file of this run: the beginning of a whole run's text.
                const std::string held = left[n], whole = short_gz.at(n);
                EXPECT_TRUE(!held.empty() && (whole.starts_with(held) || held.starts_with(whole))) << n << ":\n" << held;
                left.erase(n);
                expected.erase(n);
            }
            for (const std::string& n : r.whole_records) {
                expect_whole_last_record(n, left[n]);
                left.erase(n);
            }
            if (r.gz_step.size() == 2) {
                expect_one_whole_gz_step(left[r.gz_step[0]], left[r.gz_step[1]]);
                for (const std::string& n : r.gz_step) left.erase(n);
            }
            for (const std::string& n : r.made) {
                EXPECT_TRUE(!left[n].empty() && left[n].back() == '\n') << n << ":\n" << left[n];
                left.erase(n);
            }
            const std::string console = run.console();
            for (const std::string& text : r.logged) EXPECT_TRUE(has(console, text)) << text << "\nnot in:\n" << console;
            EXPECT_EQ(left, expected);
            EXPECT_TRUE(fs::is_empty(tmp)) << fs::directory_iterator(tmp)->path();
        }
    }
}

}  // namespace
}  // namespace zeview::testing
