// host.cpp: clock, date stamps, command line, running programs, file-system helpers.
#include "core/host.hpp"

#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include "core/file_ops.hpp"
#include "core/fio.hpp"
#include "core/host_internal.hpp"
#include "core/interrupts.hpp"
#include "core/text.hpp"

// Passed to posix_spawnp so that started programs inherit the environment of the run.
extern char** environ;

namespace zeview::core {

namespace {

namespace fs = std::filesystem;

using detail::host_data;

constexpr int kHostLabelLen = 40;
constexpr std::string_view kHostPrefix = "ZEVIEW (Unix): ";  // 15 characters
static_assert(kHostPrefix.size() == 15);
constexpr int kComputerNameLen = 25;
constexpr int kDateStampLen = 40;

// A name as the routines take it: without trailing blanks, tabs and carriage returns;
// empty when blank.
std::string trimmed_name(std::string_view name) {
    // Cut at LASTNB(name), clamped to the length of the name.
    const std::string_view t = name.substr(0, std::min<std::size_t>(name.size(), LASTNB(name)));
    if (t.find_first_not_of(" \t\r") == std::string_view::npos) return {};
    return std::string(t);
}

// Reaps the programs started by SYSSPAWN that have ended, so none is left a zombie.
void reap_spawned() {
    auto& v = host_data().spawned;
    std::erase_if(v, [](pid_t pid) {
        int st = 0;
        // WNOHANG leaves running programs (result 0) in the list; finished ones, and pids that are
        // no longer children (ECHILD), are removed.
        const pid_t r = ::waitpid(pid, &st, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

// Starts argv[0] (looked up on PATH) with the argument vector; 0 on failure. A program the
// run waits for is its child from its first moment: an interrupted run ends it.
pid_t start(std::span<const std::string> argv, bool waited) {
    if (argv.empty() || argv[0].empty()) return 0;
    std::vector<char*> av;
    av.reserve(argv.size() + 1);
    // posix_spawnp takes char* const[]; the strings are not written through these pointers.
    for (const std::string& a : argv) av.push_back(const_cast<char*>(a.c_str()));
    av.push_back(nullptr);
    flush_all();  // what we wrote comes before what the program writes
    const InterruptsHeld held;
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The program starts with the signal mask from before the hold, not with the held one.
    posix_spawnattr_setsigmask(&attr, &held.before());
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, av[0], nullptr, &attr, av.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return 0;
    // Registered before the hold ends, so no interrupt can arrive between the start and the
    // registration.
    if (waited) remember_child(pid);
    return pid;
}

}  // namespace

namespace detail {

// Zero-padded month/day/four-digit year, then " :: " and hours:minutes:seconds.milliseconds,
// padded with blanks to 40 characters.
std::string datestamp_of(int year, int month, int day, int hour, int minute, int second,
                         int millisecond) {
    std::string s = fmt("(i2.2,'/',i2.2,'/',i4.4,' :: ',i2.2,':',i2.2,':',i2.2,'.',i3.3)",
                        month, day, year, hour, minute, second, millisecond);
    s.resize(kDateStampLen, ' ');
    return s;
}

// Seconds since midnight: 1:02:03 and 45 hundredths give 3723.45.
float wall_seconds_of(int hour, int minute, int second, int hundredths) {
    return static_cast<float>((hour * 60 + minute) * 60 + second) + static_cast<float>(hundredths) / 100.0f;
}

void prtclock_at(std::string_view label, float t0, float t, int unit) {
    if (t < t0) t += 86400.0f;  // the clock went past midnight
    // Bounded so the conversions below stay defined; 100 hours on show as asterisks.
    const float dt = std::clamp(t - t0, 0.0f, 1.0e8f);
    // For dt = 3725.5: h = 1, r = 125.5, m = 2, s = 5 and c = 50.
    const int h = static_cast<int>(dt / 3600.0f);
    const float r = dt - 3600.0f * static_cast<float>(h);
    const int m = static_cast<int>(r / 60.0f);
    const int s = static_cast<int>(r - 60.0f * static_cast<float>(m));
    const int c = static_cast<int>((dt - std::trunc(dt)) * 100.0f);
    write(unit, "(1x,a,' clock=',i2,':',i2,':',i2,'.',i2)", label, h, m, s, c);
}

}  // namespace detail

std::string DATESTAMP() {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    ::localtime_r(&ts.tv_sec, &tm);
    // Local time, with milliseconds taken from the nanoseconds of the same reading.
    return detail::datestamp_of(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                                tm.tm_min, tm.tm_sec, static_cast<int>(ts.tv_nsec / 1000000));
}

void WALLSEC(float& sec) {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    ::localtime_r(&ts.tv_sec, &tm);
    // Nanoseconds divided by 10^7 give hundredths.
    sec = detail::wall_seconds_of(tm.tm_hour, tm.tm_min, tm.tm_sec,
                                  static_cast<int>(ts.tv_nsec / 10000000));
}

void CPUSEC(float& t) {
    rusage ru{};
    ::getrusage(RUSAGE_SELF, &ru);
    const double user = static_cast<double>(ru.ru_utime.tv_sec) + ru.ru_utime.tv_usec * 1.0e-6;
    const double sys = static_cast<double>(ru.ru_stime.tv_sec) + ru.ru_stime.tv_usec * 1.0e-6;
    // User plus system CPU time of this process, in seconds.
    t = static_cast<float>(user + sys);
}

void PRTCLOCK(std::string_view label, float t0, int unit) {
    float t = 0.0f;
    CPUSEC(t);
    detail::prtclock_at(label, t0, t, unit);
}

// status is the exit code, 128 plus the signal number for a killed program, 127 when the program
// cannot start or cannot be reaped, otherwise 1.
void SYSCMD(std::span<const std::string> argv, int& status) {
    reap_spawned();
    const pid_t pid = start(argv, true);
    if (pid == 0) {
        status = 127;  // as a shell reports a command it cannot run
        return;
    }
    // Reaped only once it is no longer the child an interruption would end.
    siginfo_t info{};
    // WNOWAIT waits for the exit but leaves the process unreaped, so its pid cannot be reused
    // while it is still the remembered child; EINTR is retried.
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    int st = 0;
    pid_t r = 0;
    {
        const InterruptsHeld held;
        // The remembered child is cleared and the program reaped while interrupts are held, so a
        // handler never sees one step done without the other.
        remember_child(0);
        do {
            r = ::waitpid(pid, &st, 0);
        } while (r < 0 && errno == EINTR);
    }
    if (r != pid) status = 127;
    else if (WIFEXITED(st)) status = WEXITSTATUS(st);
    else if (WIFSIGNALED(st)) status = 128 + WTERMSIG(st);
    else status = 1;
}

// The pid is kept in the spawned list and reaped by later SYSCMD or SYSSPAWN calls through
// reap_spawned.
void SYSSPAWN(std::span<const std::string> argv) {
    reap_spawned();
    const pid_t pid = start(argv, false);
    if (pid != 0) host_data().spawned.push_back(pid);
}

void DELFILE(std::string_view name) {
    const std::string n = trimmed_name(name);
    if (!n.empty()) remove_file(n);  // files only, never a directory; errors ignored
}

void MOVEFILE(std::string_view from, std::string_view to) {
    const std::string f = trimmed_name(from);
    const std::string t = trimmed_name(to);
    // Nothing happens unless both names are non-blank.
    if (!f.empty() && !t.empty()) move_path(f, t);
}

void set_command_line(int argc, char** argv) {
    auto& args = host_data().args;
    args.clear();
    // Copying stops at argc or at the first null entry; a null argv leaves the list empty.
    for (int i = 0; i < argc && argv && argv[i]; ++i) args.emplace_back(argv[i]);
}

void NARGS(int& n) {
    // Entry 0 is the program name, so it is not counted; the count is never negative.
    n = std::max(0, static_cast<int>(host_data().args.size()) - 1);
}

void GETARGN(int i, std::string& arg) {
    const auto& args = host_data().args;
    // Index 0 gives the program name; an index out of range gives an empty string.
    arg = i >= 0 && i < static_cast<int>(args.size()) ? args[static_cast<std::size_t>(i)] : std::string();
}

bool FEXIST(std::string_view name) {
    const std::string n = trimmed_name(name);
    return !n.empty() && file_exists(n);
}

// False for a unit that is not open or whose flush fails.
bool FLUSHUNIT(int unit) {
    if (!is_open(unit)) return false;
    return flush(unit) == IO_OK;
}

std::size_t physical_memory_bytes() {
    static const std::size_t bytes = [] {
        const long pages = ::sysconf(_SC_PHYS_PAGES), size = ::sysconf(_SC_PAGESIZE);
        // An unknown size is reported as the largest size_t, and a product that would overflow
        // saturates to it.
        if (pages <= 0 || size <= 0) return std::numeric_limits<std::size_t>::max();
        const auto p = static_cast<std::size_t>(pages), z = static_cast<std::size_t>(size);
        return p > std::numeric_limits<std::size_t>::max() / z ? std::numeric_limits<std::size_t>::max() : p * z;
    }();
    return bytes;
}

namespace {

std::string file_text(const fs::path& p) {
    std::FILE* f = std::fopen(p.c_str(), "rb");
    if (f == nullptr) return {};
    std::string text;
    char b[4096];
    // Reading stops once 1 MiB has been read, so the last block may go past it by less than 4096
    // bytes; a file that cannot be opened gives an empty string.
    for (std::size_t n; text.size() < (1U << 20) && (n = std::fread(b, 1, sizeof b, f)) > 0;) text.append(b, n);
    std::fclose(f);
    return text;
}

// Cores a quota of `quota` over `period` allows, 0 for none.
int quota_cores(double quota, double period) {
    // Non-positive or NaN values, such as cgroup v1's -1 for no quota, give 0. 150000 over 100000
    // gives 2.
    if (!(quota > 0.0) || !(period > 0.0)) return 0;
    return static_cast<int>(std::clamp(std::ceil(quota / period), 1.0, 4096.0));
}

// The smallest limit found in `group` under `dir` and in each group above it.
template <class Limit>
int smallest_limit(const fs::path& dir, std::string_view group, Limit limit) {
    int best = 0;
    // relative_path drops the leading '/', so "/a/b" is looked up as dir/a/b, then dir/a, then dir
    // itself.
    fs::path g = fs::path(std::string(group)).relative_path();
    for (;;) {
        const int c = limit(dir / g);
        if (c > 0 && (best == 0 || c < best)) best = c;
        if (g.empty()) return best;
        g = g.parent_path();
    }
}

}  // namespace

// Reads each hierarchy-ID:controllers:path line of a /proc/self/cgroup text. The cgroup v2 line
// ("0::path") reads cpu.max, and "max 100000" fails the scan and gives 0. A v1 line listing cpu
// reads the CFS quota and period under three mount names. The smallest positive limit wins; 0
// means none was found.
int detail::cgroup_cpu_limit(std::string_view proc_cgroup, const std::string& root) {
    int best = 0;
    auto take = [&best](int c) {
        if (c > 0 && (best == 0 || c < best)) best = c;
    };
    std::size_t at = 0;
    while (at < proc_cgroup.size()) {
        std::size_t end = proc_cgroup.find('\n', at);
        if (end == std::string_view::npos) end = proc_cgroup.size();
        const std::string_view line = proc_cgroup.substr(at, end - at);
        at = end + 1;
        // hierarchy-ID:controllers:path
        const std::size_t c1 = line.find(':'), c2 = c1 == std::string_view::npos ? c1 : line.find(':', c1 + 1);
        if (c2 == std::string_view::npos) continue;
        const std::string_view ctl = line.substr(c1 + 1, c2 - c1 - 1), group = line.substr(c2 + 1);
        if (line.substr(0, c1) == "0" && ctl.empty()) {
            take(smallest_limit(root, group, [](const fs::path& d) {
                double q = 0.0, p = 0.0;
                const std::string t = file_text(d / "cpu.max");
                return std::sscanf(t.c_str(), "%lf %lf", &q, &p) == 2 ? quota_cores(q, p) : 0;
            }));
            continue;
        }
        bool cpu = false;
        // k runs up to the size itself so that the last comma-separated controller is also
        // compared.
        for (std::size_t k = 0; k <= ctl.size();) {
            const std::size_t e = std::min(ctl.find(',', k), ctl.size());
            cpu = cpu || ctl.substr(k, e - k) == "cpu";
            k = e + 1;
        }
        if (!cpu) continue;
        for (const char* mount : {"cpu", "cpu,cpuacct", "cpuacct,cpu"}) {
            take(smallest_limit(fs::path(root) / mount, group, [](const fs::path& d) {
                return quota_cores(std::atof(file_text(d / "cpu.cfs_quota_us").c_str()),
                                   std::atof(file_text(d / "cpu.cfs_period_us").c_str()));
            }));
        }
    }
    return best;
}

int usable_cores() {
    int n = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    // The affinity mask is tried first, then the hardware count when it gives nothing.
    if (::sched_getaffinity(0, sizeof set, &set) == 0) n = CPU_COUNT(&set);
    if (n <= 0) n = static_cast<int>(std::thread::hardware_concurrency());
    const int quota = detail::cgroup_cpu_limit(file_text("/proc/self/cgroup"), "/sys/fs/cgroup");
    if (quota > 0) n = std::min(n, quota);
    // A quota only lowers the count, and the result is at least 1.
    return std::max(n, 1);
}

std::string HOSTLABEL() {
    std::string label(kHostPrefix);
    const char* host = std::getenv("COMPUTERNAME");
    std::string name = host ? host : "";
    // An unset COMPUTERNAME gives 25 blanks; a longer name is cut to 25 characters, which with the
    // 15-character prefix fills the 40-character label.
    name.resize(kComputerNameLen, ' ');
    label += name;
    label.resize(kHostLabelLen, ' ');
    return label;
}

}  // namespace zeview::core
