// bench_reader.cpp: what a user waits for after `zeview run.out`: the time from the start
// of the program to its menu and the peak memory of the process, for generated output
// files of 10^4, 10^5 and 10^6 time steps (about 1 GB; written to /tmp and removed
// afterwards) and their unformatted companions (FOUT_OPT 1), side by side with `wc -l`,
// numpy.loadtxt and numpy.fromfile (Debian's /usr/bin/python3) on the same values, and
// with ten realisations of 10^5 steps named on one command line. Each row is a process
// of its own (best time of the repeats; peak resident memory from wait4), the program
// answering RETURN and 0 at its menu. A second program (the build of another version)
// can be timed beside it. The reader proper is timed in this process too, on one thread
// and on all, next to the size of the time-history store: the bytes of the record's
// histories held after the read (TimeHistoryStore::bytes), which the peak memory of each
// row is divided by (ten times it for the ten realisations).
//
//   bench_reader [largest steps] [repeats|reader|jobs] [other zeview] [keep]   (default 999999 3)
//   bench_reader steps files DIR   writes the runs of that many steps to DIR and keeps them
//
// "jobs" times, in place of the rows above, the first table or plot a user asks for, each
// as a whole process from its start, formatted and companion, beside the same job done by
// numpy from the companion (bench_jobs.py): the heave statistics table (WRITE_STAT ALL MOT
// 3), the heave PNG (PLOT_HISTORY MOT 3; run it under a display: xvfb-run -a) and the
// time-history table of the motions (WRITE_HISTORY MOT), with the peak memory over the
// store. Beyond 999999 steps (a largest count above it is run after the three sizes) the
// echo's i6 field of NSTEP is rewritten with the count after a blank, which the reader
// takes list-directed as it takes every number of that record.
//
// The header and echo come from the test generator; the records are appended in the
// newest single-ship layout (62 values a step: time, motions, five force groups, two
// load kinds at two X cuts and one at one Y cut, rudder and propeller), seven significant
// digits a value. The companion holds the same values in its records: a header record
// (step, time, spare) and a data record of 61 reals per step.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <string>
#include <string_view>
#include <vector>

#include "core/fio.hpp"
#include "core/host.hpp"
#include "outfile/fixture_gen.hpp"
#include "outfile/outfile.hpp"
#include "shell/shell.hpp"
#include "records/stats.hpp"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// The values of step i in the layout above, time first.
void step_values(const zeview::testing::OutPlan& s, int i, std::vector<double>& v) {
    using zeview::testing::Qty;
    const double t = zeview::testing::step_time(s, i);
    v.clear();
    v.push_back(t);
    for (Qty q : {Qty::P, Qty::V, Qty::A})
        for (int c = 1; c <= 6; ++c) v.push_back(zeview::testing::analytic(q, 1, 0, c, t));
    for (int g = 1; g <= 5; ++g)
        for (int c = 1; c <= 6; ++c) v.push_back(zeview::testing::analytic(Qty::FG, 1, g, c, t));
    if (s.nbca > 0)
        for (int k : {1, 3})
            for (Qty q : {Qty::SF, Qty::SM})
                for (int j = 1; j <= 2; ++j) v.push_back(zeview::testing::analytic(q, 1, k, j, t));
    if (s.nbcy > 0)
        for (Qty q : {Qty::SF, Qty::SM}) v.push_back(zeview::testing::analytic(q, 1, 4, 1, t));
    for (Qty q : {Qty::RC, Qty::RA, Qty::RN}) v.push_back(zeview::testing::analytic(q, 1, 0, 1, t));
}

// Appends `nstep` records of the layout described above; `per_line` values a line (all of
// a step on one line for numpy.loadtxt, which takes rows of equal length only).
void append_records(const std::string& path, const zeview::testing::OutPlan& s, int nstep, std::size_t per_line = 6) {
    std::FILE* f = std::fopen(path.c_str(), "ab");
    std::vector<char> buf;
    buf.reserve(1 << 20);
    char num[32];
    auto put = [&](double v, bool end_line) {
        buf.push_back(' ');
        const auto r = std::to_chars(num, num + sizeof num, static_cast<float>(v), std::chars_format::scientific, 7);
        const std::size_t len = static_cast<std::size_t>(r.ptr - num);
        for (std::size_t k = len; k < 14; ++k) buf.push_back(' ');
        buf.insert(buf.end(), num, r.ptr);
        if (end_line) buf.push_back('\n');
    };
    std::vector<double> v;
    for (int i = 1; i <= nstep; ++i) {
        step_values(s, i, v);
        for (std::size_t k = 0; k < v.size(); ++k) put(v[k], k + 1 == v.size() || (k + 1) % per_line == 0);
        if (buf.size() > (1u << 20) - 4096) {
            std::fwrite(buf.data(), 1, buf.size(), f);
            buf.clear();
        }
    }
    std::fwrite(buf.data(), 1, buf.size(), f);
    std::fclose(f);
}

// The companion file of `nstep` steps: records framed by 4-byte little-endian lengths.
void write_companion(const std::string& path, const zeview::testing::OutPlan& s, int nstep) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::vector<char> buf;
    buf.reserve(1 << 20);
    auto put32 = [&](std::uint32_t u) {
        for (int k = 0; k < 4; ++k) buf.push_back(static_cast<char>((u >> (8 * k)) & 0xffu));
    };
    auto putf = [&](float x) {
        std::uint32_t u = 0;
        std::memcpy(&u, &x, 4);
        put32(u);
    };
    put32(4);
    put32(417);
    put32(4);
    std::vector<double> v;
    for (int i = 1; i <= nstep; ++i) {
        step_values(s, i, v);
        put32(12);
        put32(static_cast<std::uint32_t>(i));
        putf(static_cast<float>(v[0]));
        put32(0);
        put32(12);
        const auto n = static_cast<std::uint32_t>(4 * (v.size() - 1));
        put32(n);
        for (std::size_t k = 1; k < v.size(); ++k) putf(static_cast<float>(v[k]));
        put32(n);
        if (buf.size() > (1u << 20) - 4096) {
            std::fwrite(buf.data(), 1, buf.size(), f);
            buf.clear();
        }
    }
    std::fwrite(buf.data(), 1, buf.size(), f);
    std::fclose(f);
}

// Seconds `wc -l` takes on the file (best of three; run without a shell).
double wc_seconds(const std::string& path) {
    double best = 1e30;
    for (int k = 0; k < 3; ++k) {
        std::string prog = "wc", opt = "-l", file = path;
        char* argv[] = {prog.data(), opt.data(), file.data(), nullptr};
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const auto t0 = Clock::now();
        if (posix_spawnp(&pid, "wc", &fa, nullptr, argv, environ) != 0) return 0.0;
        int st = 0;
        waitpid(pid, &st, 0);
        best = std::min(best, seconds_since(t0));
        posix_spawn_file_actions_destroy(&fa);
    }
    return best;
}

// One process: its best wall time over `repeats` runs and its peak resident memory (MiB).
struct Run {
    double seconds = 0.0;
    double peak_mib = 0.0;
    int status = 0;
    std::string out;  // what it wrote (python's own timing)
};

Run run_process(const std::vector<std::string>& args, int repeats, const std::string& input_file,
                const std::string& out_file) {
    Run best{1e30, 0.0, 0, {}};
    // The peak memory comes from /usr/bin/time: the resident high-water mark that wait4
    // reports for a child spawned here would include this process's own.
    const std::string mem_file = out_file + ".mem";
    for (int k = 0; k < repeats; ++k) {
        std::vector<std::string> a{"/usr/bin/time", "-f", "%M", "-o", mem_file};
        a.insert(a.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& x : a) argv.push_back(x.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 0, input_file.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const auto t0 = Clock::now();
        if (posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) {
            posix_spawn_file_actions_destroy(&fa);
            return Run{0.0, 0.0, -1, {}};
        }
        int st = 0;
        rusage ru{};
        wait4(pid, &st, 0, &ru);
        const double s = seconds_since(t0);
        posix_spawn_file_actions_destroy(&fa);
        best.seconds = std::min(best.seconds, s);
        if (std::FILE* m = std::fopen(mem_file.c_str(), "rb")) {
            long kib = 0;
            if (std::fscanf(m, "%ld", &kib) == 1) best.peak_mib = std::max(best.peak_mib, static_cast<double>(kib) / 1024.0);
            std::fclose(m);
        }
        best.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    std::FILE* f = std::fopen(out_file.c_str(), "rb");
    if (f) {
        char b[256];
        const std::size_t n = std::fread(b, 1, sizeof b, f);
        best.out.assign(b, n);
        std::fclose(f);
    }
    return best;
}

// Seconds of the reader proper (ReadOutputFile: header, echo, histories) on `threads`
// threads (0: all), with the bytes of the store it filled and the seconds the derived
// histories take at their first use (left to the first plot or table that needs them).
double reader_seconds(const std::string& path, int threads, double& store_mib, int& status, double& derived_s) {
    zeview::core::UnitCapture quiet(6);
    zeview::outfile::reader_threads() = threads;
    zeview::outfile::TimeHistoryStore st;
    zeview::core::open(11, zeview::core::OpenRequest{.file = path,
                                                  .status = zeview::core::FileStatus::Old,
                                                  .action = zeview::core::FileAction::Read});
    int no_loads = 0, combined = 0;
    bool geometry = false, histories = false;
    zeview::outfile::PreviousRecord none;
    const auto t0 = Clock::now();
    zeview::outfile::ReadOutputFile(11, 1, 0.0F, path, 2, 0, none, st, status, no_loads, geometry, combined,
                                    histories);
    const double s = seconds_since(t0);
    store_mib = static_cast<double>(st.bytes()) / (1024.0 * 1024.0);
    st.first_step_read = st.first_step;
    st.last_step_read = st.NSTEP;
    zeview::outfile::output_header().time_history_file = true;
    zeview::outfile::DerivedHistories dh;
    const auto t1 = Clock::now();
    zeview::outfile::CalcDerivedHistories(st, dh);
    derived_s = seconds_since(t1);
    zeview::shell::reset_program_state();
    return s;
}

void row(const std::string& what, double mb, const Run& r, double store_mib) {
    if (r.status != 0) {
        zeview::core::write(6, "(1x,a,t40,a,i4)", what, "failed, status", r.status);
        return;
    }
    zeview::core::write(6, "(1x,a,t40,f9.3,f10.1,f11.1,f9.2)", what, r.seconds, mb / r.seconds, r.peak_mib,
                        store_mib > 0.0 ? r.peak_mib / store_mib : 0.0);
}

// The load average of the machine now, as /proc/loadavg gives it.
std::string load_average() {
    std::string text;
    if (std::FILE* f = std::fopen("/proc/loadavg", "rb")) {
        char b[128];
        const std::size_t n = std::fread(b, 1, sizeof b, f);
        text.assign(b, n);
        std::fclose(f);
    }
    const std::size_t end = text.find('\n');
    return end == std::string::npos ? text : text.substr(0, end);
}

// The echo writes NSTEP through i6, which fills a larger count with asterisks; the
// reader takes the record list-directed, so a longer count after a blank reads as well.
// Rewrites that field of the header and echo written to `path`; false when it is not there.
bool widen_nstep(const std::string& path, int nstep) {
    std::string text;
    {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (f == nullptr) return false;
        char b[65536];
        for (std::size_t n; (n = std::fread(b, 1, sizeof b, f)) > 0;) text.append(b, n);
        std::fclose(f);
    }
    const std::size_t c = text.find("!14 TINIT NSTEP");
    const std::size_t line = c == std::string::npos ? c : text.find('\n', c);
    if (line == std::string::npos || text.compare(line + 1 + 14, 6, "******") != 0) return false;
    text.replace(line + 1 + 14, 6, " " + std::to_string(nstep));
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

// The benchmark's run: a regular head sea (the statistics table's phase rows are
// computed against it) and, with `cuts`, the cut planes of the layout above.
zeview::testing::OutPlan bench_plan(int nstep, bool cuts) {
    zeview::testing::OutPlan s;
    s.nstep = nstep;
    s.last_step = 0;  // the header only: the records are appended
    if (cuts) {
        s.nbca = 2;
        s.ivm = 1;
        s.itm = 1;
        s.nbcy = 1;
        s.ivmy = 1;
    }
    s.dth = 0.05F;
    s.waves = {{0.6F, 0.0F, 1.0F, 180.0F}};
    return s;
}

// The header and echo of plan `s` written to `path`, NSTEP widened past 999999.
bool write_header(const std::string& path, const zeview::testing::OutPlan& s) {
    zeview::testing::write_output_file(path, s);
    if (s.nstep > 999999 && !widen_nstep(path, s.nstep)) {
        zeview::core::write(6, "(a)", " The echo's NSTEP could not be widened");
        return false;
    }
    return true;
}

// The primary file of a run whose histories are in its companion (`path` + "u").
bool write_companion_run(const std::string& path, const zeview::testing::OutPlan& s) {
    zeview::testing::OutPlan c = s;
    c.fout_opt = 1;
    if (!write_header(path, c)) return false;
    write_companion(path + "u", s, s.nstep);
    return true;
}

// "files": the runs of `nstep` steps written to `dir` and kept there, for the jobs timed
// by hand: bench.out (formatted), benchc.out with its companion benchc.outu, and
// nocuts.out with nocuts.outu, the companion run without cut planes.
int write_files(const std::string& dir, int nstep) {
    std::filesystem::create_directories(dir);
    const zeview::testing::OutPlan s = bench_plan(nstep, true);
    if (!write_header(dir + "/bench.out", s)) return 1;
    append_records(dir + "/bench.out", s, nstep);
    if (!write_companion_run(dir + "/benchc.out", s) || !write_companion_run(dir + "/nocuts.out", bench_plan(nstep, false)))
        return 1;
    zeview::core::write(6, "(a,i8,2a)", " Runs of", nstep, " steps written to ", dir);
    return 0;
}

// The rows of "jobs" for the runs of `nstep` steps in `dir` (the formatted file `path` and
// benchc.out, whose store is `store_mib`): time to menu, then each job a script of one
// command, each from the formatted file, the companion and the companion run without cut
// planes (written here; its peak over its own store), with `other` (a second build) beside
// each row of the program, then numpy on the companions: for the statistics table the same
// table ("table") and the statistics with half-widths ("stat").
bool time_jobs(const std::string& dir, int nstep, const std::string& path, const std::string& other,
               const std::string& answers, double store_mib) {
    const std::string cpath = dir + "/benchc.out", npath = dir + "/nocuts.out", out = dir + "/out";
    if (!write_companion_run(npath, bench_plan(nstep, false))) return false;
    double nstore_mib = 0.0, derived_s = 0.0;
    int status = 0;
    reader_seconds(npath, 0, nstore_mib, status, derived_s);
    const double mb = static_cast<double>(std::filesystem::file_size(path)) / 1.0e6;
    const double cmb = static_cast<double>(std::filesystem::file_size(cpath + "u")) / 1.0e6;
    const double nmb = static_cast<double>(std::filesystem::file_size(npath + "u")) / 1.0e6;
    zeview::core::write(6, "(1x,a,t40,f9.1,a)", "store without cut planes", nstore_mib, " MiB");
    const std::string zeview = ZEVIEW_BIN, python = "/usr/bin/python3";
    const std::string script = dir + "/job.zvs", jobs_py = std::string(ZEVIEW_BENCH_DIR) + "/bench_jobs.py";
    // Each program row, then the other build's on the same input.
    auto both = [&](const std::string& what, const std::string& file, double size, double store, bool with_script) {
        for (const std::string& bin : {zeview, other}) {
            if (bin.empty()) continue;
            std::vector<std::string> args{bin, file};
            if (with_script) args.insert(args.end(), {"-script", script});
            row(bin == zeview ? what : std::string("  other build"), size, run_process(args, 1, answers, out), store);
        }
    };
    both("zeview, formatted: time to menu", path, mb, store_mib, false);
    both("zeview, companion: time to menu", cpath, cmb, store_mib, false);
    both("zeview, no cut planes: time to menu", npath, nmb, nstore_mib, false);
    struct Job {
        const char* what;
        std::vector<const char*> numpy;
        std::string command;
    };
    const Job list[] = {{"heave statistics table", {"table", "stat"}, "WRITE_STAT ALL MOT 3 heave " + dir + "/stat.txt"},
                        {"heave PNG", {"png"}, "PLOT_HISTORY MOT 3 " + dir + "/heave.png"},
                        {"time-history table", {"history"}, "WRITE_HISTORY MOT " + dir + "/motions.txt"}};
    for (const Job& j : list) {
        std::FILE* f = std::fopen(script.c_str(), "wb");
        std::fputs((j.command + "\n").c_str(), f);
        std::fclose(f);
        both(std::string(j.what) + ", formatted", path, mb, store_mib, true);
        both(std::string(j.what) + ", companion", cpath, cmb, store_mib, true);
        both(std::string(j.what) + ", no cut planes", npath, nmb, nstore_mib, true);
        for (const char* np : j.numpy) {
            row(std::string("  numpy ") + np + ", companion", cmb,
                run_process({python, jobs_py, np, cpath + "u", dir + "/numpy.out"}, 1, answers, out), store_mib);
            row(std::string("  numpy ") + np + ", no cut planes", nmb,
                run_process({python, jobs_py, np, npath + "u", dir + "/numpy.out"}, 1, answers, out), nstore_mib);
        }
    }
    return true;
}

// python's own time of its call (the first number it printed), in place of the process's.
Run python_time(Run r) {
    if (r.status == 0) r.seconds = std::atof(r.out.c_str());
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const int largest = argc > 1 ? std::atoi(argv[1]) : 999999;
    // "reader" in place of the repeats: only the reader proper, in this process.
    const bool reader_only = argc > 2 && std::string_view(argv[2]) == "reader";
    const bool jobs = argc > 2 && std::string_view(argv[2]) == "jobs";
    const int repeats = argc > 2 && !reader_only && !jobs ? std::max(1, std::atoi(argv[2])) : jobs ? 1 : 3;
    const std::string other = argc > 3 ? argv[3] : "";
    if (argc > 3 && std::string_view(argv[2]) == "files") return write_files(argv[3], largest);
    char tmpl[] = "/tmp/zeview_bench_XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const std::string zeview = ZEVIEW_BIN;
    const std::string answers = dir + "/answers", out = dir + "/out";
    {
        std::FILE* f = std::fopen(answers.c_str(), "wb");
        std::fputs("\n0\n", f);
        std::fclose(f);
    }
    const std::string python = "/usr/bin/python3";
    const std::string fromfile =
        "import sys,time,numpy as np\n"
        "t=time.perf_counter()\n"
        "d=np.dtype([('m1','<i4'),('step','<i4'),('time','<f4'),('spare','<i4'),('m2','<i4'),"
        "('m3','<i4'),('data','<f4',61),('m4','<i4')])\n"
        "a=np.fromfile(sys.argv[1],dtype=d,offset=12)\n"
        "print('%.6f'%(time.perf_counter()-t),a.shape[0])\n";
    const std::string loadtxt =
        "import sys,time,numpy as np\n"
        "t=time.perf_counter()\n"
        "a=np.loadtxt(sys.argv[1],dtype=np.float32,skiprows=int(sys.argv[2]))\n"
        "print('%.6f'%(time.perf_counter()-t),a.shape[0])\n";
    zeview::core::write(6, "(a,i3,a)", " Best of", repeats,
                        " runs a row; memory: peak resident set of the process; /store: peak over the");
    zeview::core::write(6, "(a)", " bytes of the histories the read leaves (the time-history store).");
    zeview::core::write(6, "(1x,a,t40,a)", "", "    time[s]    MB/s   peak[MiB]  /store");

    std::vector<int> sizes;
    for (int n : {10000, 100000, 999999})
        if (n <= largest) sizes.push_back(n);
    if (sizes.empty() || largest > 999999) sizes.push_back(largest);
    std::string ensemble_file;
    for (const int nstep : sizes) {
        const zeview::testing::OutPlan s = bench_plan(nstep, true);
        const std::string path = dir + "/bench.out";
        if (!write_header(path, s)) return 1;
        int header_lines = 0;
        {
            std::FILE* f = std::fopen(path.c_str(), "rb");
            for (int c; (c = std::fgetc(f)) != EOF;) header_lines += c == '\n';
            std::fclose(f);
        }
        const std::string rows = dir + "/rows.out";
        std::filesystem::copy_file(path, rows, std::filesystem::copy_options::overwrite_existing);
        append_records(path, s, nstep);
        if (!jobs) append_records(rows, s, nstep, 62);  // numpy.loadtxt's rows, not among the jobs
        const std::string cpath = dir + "/benchc.out";
        if (!write_companion_run(cpath, s)) return 1;
        if (nstep == 100000) {
            ensemble_file = dir + "/real1.out";
            std::filesystem::copy_file(path, ensemble_file);
        }
        const double mb = static_cast<double>(std::filesystem::file_size(path)) / 1.0e6;
        const double rmb = static_cast<double>(std::filesystem::file_size(rows)) / 1.0e6;
        const double cmb = static_cast<double>(std::filesystem::file_size(cpath + "u")) / 1.0e6;
        wc_seconds(path);  // into the page cache
        wc_seconds(rows);
        wc_seconds(cpath + "u");

        double store_mib = 0.0, derived_s = 0.0;
        int st1 = 0, stn = 0;
        const double r1 = reader_seconds(path, 1, store_mib, st1, derived_s);
        const double rn = reader_seconds(path, 0, store_mib, stn, derived_s);
        zeview::core::write(6, "(/,a,i8,a,f8.1,a,f8.1,a)", " Steps", nstep, ": formatted", mb, " MB, companion", cmb,
                            " MB");
        zeview::core::write(6, "(a,a)", " Load average: ", load_average());
        zeview::core::write(6, "(1x,a,t40,f9.3,f10.1,a,f9.1,a)", "reader proper, 1 thread", r1, mb / r1,
                            "   store", store_mib, " MiB");
        zeview::core::write(6, "(1x,a,i3,a,t40,f9.3,f10.1,a,i2,i2)", "reader proper,",
                            zeview::core::usable_cores(), " threads", rn, mb / rn,
                            "   status", st1, stn);
        zeview::core::write(6, "(1x,a,t40,f9.3)", "derived histories at first use", derived_s);
        if (reader_only) {
            for (const int t : {1, 2, 4, 0, 1, 0}) {
                int stt = 0;
                const double r = reader_seconds(path, t, store_mib, stt, derived_s);
                zeview::core::write(6, "(1x,a,i2,t40,f9.3,f10.1)", "reader proper, threads (0 all)", t, r, mb / r);
            }
            continue;
        }
        if (jobs) {
            if (!time_jobs(dir, nstep, path, other, answers, store_mib)) return 1;
            std::filesystem::remove(rows);
            continue;
        }
        const int rp = nstep >= 999999 ? 1 : repeats;
        row("wc -l", mb, run_process({"wc", "-l", path}, rp, answers, out), store_mib);
        row("zeview, formatted: time to menu", mb, run_process({zeview, path}, rp, answers, out), store_mib);
        if (!other.empty()) row("  other zeview, formatted", mb, run_process({other, path}, rp, answers, out), store_mib);
        row("zeview, companion: time to menu", cmb, run_process({zeview, cpath}, rp, answers, out), store_mib);
        if (!other.empty()) row("  other zeview, companion", cmb, run_process({other, cpath}, rp, answers, out), store_mib);
        // The call alone, and the process as a whole as the program's rows are timed.
        const Run np = run_process({python, "-c", fromfile, cpath + "u"}, rp, answers, out);
        row("numpy.fromfile, companion", cmb, python_time(np), store_mib);
        row("  numpy.fromfile, whole process", cmb, np, store_mib);
        row("numpy.loadtxt, a step a line", rmb,
            python_time(run_process({python, "-c", loadtxt, rows, std::to_string(header_lines)}, 1, answers, out)),
            store_mib);
        row("zeview, a step a line: time to menu", rmb, run_process({zeview, rows}, rp, answers, out), store_mib);
        if (nstep == 100000) {
            // Ten realisations of the case on one command line.
            // Copies of one file: -ensemble makes them realisations of one case.
            std::vector<std::string> ten{zeview, "-ensemble"}, ten_other{other, "-ensemble"};
            for (int k = 1; k <= 10; ++k) {
                const std::string f = dir + "/real" + std::to_string(k) + ".out";
                if (k > 1) std::filesystem::copy_file(ensemble_file, f);
                ten.push_back(f);
                ten_other.push_back(f);
            }
            const Run one = run_process({zeview, ensemble_file}, rp, answers, out);
            const Run all = run_process(ten, rp, answers, out);
            row("zeview, ten realisations", 10.0 * mb, all, 10.0 * store_mib);
            zeview::core::write(6, "(1x,a,t40,f9.2,a,f6.2,a)", "  ratio to one file", all.seconds / one.seconds,
                                " in time,", all.peak_mib / one.peak_mib, " in memory");
            if (!other.empty()) {
                const Run oone = run_process({other, ensemble_file}, rp, answers, out);
                const Run oall = run_process(ten_other, rp, answers, out);
                row("  other zeview, ten realisations", 10.0 * mb, oall, 10.0 * store_mib);
                zeview::core::write(6, "(1x,a,t40,f9.2,a,f6.2,a)", "  ratio to one file", oall.seconds / oone.seconds,
                                    " in time,", oall.peak_mib / oone.peak_mib, " in memory");
            }
            for (int k = 1; k <= 10; ++k) std::filesystem::remove(dir + "/real" + std::to_string(k) + ".out");
        }
        std::filesystem::remove(rows);
    }
    // "keep" after the other arguments leaves the files of the last size for a look.
    if (argc > 4 && std::string_view(argv[4]) == "keep") {
        zeview::core::write(6, "(a,a)", " Files kept in ", dir);
    } else {
        std::filesystem::remove_all(dir);
    }
    return 0;
}
