// bench_reader.cpp: reads a generated output file of 10^6 time steps (about 1 GB, written
// to /tmp and removed afterwards) and reports the reading rate next to that of `wc -l` on
// the same file, and the peak memory next to the size of the time-history store. Then
// reads the same histories from an unformatted companion file (FOUT_OPT 1) and reports
// its time next to the formatted file's. Both times are of the reader proper; a last line
// gives both again with the work after a read that the shell adds (derived histories,
// record list), and the peak memory then.
//
//   bench_reader [steps]          (default 999999, the most the echo can hold)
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
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "outfile/fixture_gen.hpp"
#include "outfile/outfile.hpp"
#include "shell/shell.hpp"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// The values of step i in the layout above, time first.
void step_values(const zeview::testing::OutSpec& s, int i, std::vector<double>& v) {
    using zeview::testing::Qty;
    const double t = zeview::testing::step_time(s, i);
    v.clear();
    v.push_back(t);
    for (Qty q : {Qty::P, Qty::V, Qty::A})
        for (int c = 1; c <= 6; ++c) v.push_back(zeview::testing::analytic(q, 1, 0, c, t));
    for (int g = 1; g <= 5; ++g)
        for (int c = 1; c <= 6; ++c) v.push_back(zeview::testing::analytic(Qty::FG, 1, g, c, t));
    for (int k : {1, 3})
        for (Qty q : {Qty::SF, Qty::SM})
            for (int j = 1; j <= 2; ++j) v.push_back(zeview::testing::analytic(q, 1, k, j, t));
    for (Qty q : {Qty::SF, Qty::SM}) v.push_back(zeview::testing::analytic(q, 1, 4, 1, t));
    for (Qty q : {Qty::RC, Qty::RA, Qty::RN}) v.push_back(zeview::testing::analytic(q, 1, 0, 1, t));
}

// Appends `nstep` records of the layout described above.
void append_records(const std::string& path, const zeview::testing::OutSpec& s, int nstep) {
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
        for (std::size_t k = 0; k < v.size(); ++k) put(v[k], k + 1 == v.size() || (k + 1) % 6 == 0);
        if (buf.size() > (1u << 20) - 4096) {
            std::fwrite(buf.data(), 1, buf.size(), f);
            buf.clear();
        }
    }
    std::fwrite(buf.data(), 1, buf.size(), f);
    std::fclose(f);
}

// The companion file of `nstep` steps: records framed by 4-byte little-endian lengths.
void write_companion(const std::string& path, const zeview::testing::OutSpec& s, int nstep) {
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

// Seconds the reader proper (ReadOutputFile: header, echo, histories into `st`) takes on
// `path`, or, with `whole`, the shell's read that adds the work after a read (derived
// histories, the record list); the status and the console text.
double read_seconds(const std::string& path, bool whole, zeview::outfile::TimeHistoryStore& st, int& status,
                    std::string& console) {
    zeview::core::UnitCapture quiet(6);
    const auto t0 = Clock::now();
    if (whole) {
        zeview::shell::LoadOutputFile(path, 1, 0.0F, 0, 3, status);
    } else {
        zeview::core::open(11, zeview::core::OpenSpec{.file = path,
                                                      .status = zeview::core::FileStatus::Old,
                                                      .action = zeview::core::FileAction::Read});
        int no_loads = 0, combined = 0;
        bool geometry = false, histories = false;
        zeview::outfile::PreviousRecord none;
        zeview::outfile::ReadOutputFile(11, 1, 0.0F, path, 2, 0, none, st, status, no_loads, geometry, combined,
                                        histories);
    }
    const double s = seconds_since(t0);
    console = quiet.text();
    return s;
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

}  // namespace

int main(int argc, char** argv) {
    // The control data set holds NSTEP in six digits: 999999 is the largest run it can echo.
    const int nstep = argc > 1 ? std::atoi(argv[1]) : 999999;
    char tmpl[] = "/tmp/zeview_bench_XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const std::string path = dir + "/bench.out";

    zeview::testing::OutSpec s;
    s.nstep = nstep;
    s.last_step = 0;  // the header only: the records are appended below
    s.nbca = 2;
    s.ivm = 1;
    s.itm = 1;
    s.nbcy = 1;
    s.ivmy = 1;
    s.dth = 0.05F;
    auto t0 = Clock::now();
    zeview::testing::write_output_file(path, s);
    append_records(path, s, nstep);
    const double gen = seconds_since(t0);
    const double mb = static_cast<double>(std::filesystem::file_size(path)) / 1.0e6;

    // Warm the page cache once, then time wc -l and the reader on the same cached file.
    wc_seconds(path);
    const double wc = wc_seconds(path);

    int status = -1;
    std::string console;
    zeview::outfile::TimeHistoryStore store;
    const double rd = read_seconds(path, false, store, status, console);

    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    const double peak_mb = static_cast<double>(ru.ru_maxrss) / 1024.0;
    const double store_mb = static_cast<double>(store.bytes()) / (1024.0 * 1024.0);
    const int nread = store.NSTEP;
    const std::vector<zeview::outfile::Vec6> positions = store.cg_position;
    store.release();

    // The same run with its histories in the companion file.
    const std::string cpath = dir + "/benchc.out";
    s.fout_opt = 1;
    zeview::testing::write_output_file(cpath, s);
    write_companion(cpath + "u", s, nstep);
    const double cmb = static_cast<double>(std::filesystem::file_size(cpath + "u")) / 1.0e6;
    wc_seconds(cpath + "u");  // warms the page cache as for the formatted file
    std::string cconsole;
    int cstatus = -1;
    zeview::outfile::TimeHistoryStore cstore;
    const double crd = read_seconds(cpath, false, cstore, cstatus, cconsole);
    // The formatted records hold 8 significant digits, the companion the floats themselves.
    bool same = cstatus == 0 && cstore.cg_position.size() == positions.size();
    for (std::size_t i = 0; same && i < positions.size(); ++i) {
        for (std::size_t k = 0; k < 6; ++k) {
            const float a = cstore.cg_position[i][k], b = positions[i][k];
            if (std::fabs(a - b) > 1e-6F * std::max(std::fabs(b), 1e-3F)) same = false;
        }
    }
    // Both again as the shell reads them, with the work after a read.
    cstore.release();
    int wstatus = -1, wcstatus = -1;
    std::string wconsole;
    zeview::outfile::TimeHistoryStore unused;
    const double wrd = read_seconds(path, true, unused, wstatus, wconsole);
    const double wcrd = read_seconds(cpath, true, unused, wcstatus, wconsole);
    std::filesystem::remove_all(dir);
    getrusage(RUSAGE_SELF, &ru);
    const double whole_peak_mb = static_cast<double>(ru.ru_maxrss) / 1024.0;

    zeview::core::write(6, "(a,i9,a,f9.1,a,f7.1,a)", " Generated", nstep, " steps,", mb, " MB in", gen, " s");
    zeview::core::write(6, "(a,i3,a,i9)", " Read status", status, ", steps in use", nread);
    zeview::core::write(6, "(a,f8.3,a,f9.1,a)", " wc -l       ", wc, " s", mb / wc, " MB/s");
    zeview::core::write(6, "(a,f8.3,a,f9.1,a,f6.1,a)", " reader      ", rd, " s", mb / rd, " MB/s (", 100.0 * wc / rd,
                        " % of wc -l)");
    zeview::core::write(6, "(a,f9.1,a,f9.1,a,f6.2)", " peak memory ", peak_mb, " MB, store", store_mb, " MB, ratio",
                        peak_mb / store_mb);
    zeview::core::write(6, "(a,f8.3,a,f9.1,a,f6.1,a)", " companion   ", crd, " s", cmb / crd, " MB/s (",
                        rd / crd, " times faster than the formatted file)");
    zeview::core::write(6, "(a,i3,a,a)", " Companion read status", cstatus, ", positions as from the formatted file: ",
                        same ? "yes" : "NO");
    zeview::core::write(6, "(a,f8.3,a,f8.3,a,i2,i2)", " With the work after a read: formatted", wrd, " s, companion",
                        wcrd, " s; status", wstatus, wcstatus);
    zeview::core::write(6, "(a,f9.1,a,f6.2)", " peak memory with the work after a read", whole_peak_mb,
                        " MB, ratio to the store", whole_peak_mb / store_mb);
    if (status != 0) zeview::core::write_line(6, console);
    if (cstatus != 0) zeview::core::write_line(6, cconsole);
    return status == 0 && same && wstatus == 0 && wcstatus == 0 ? 0 : 1;
}
