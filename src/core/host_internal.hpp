// host_internal.hpp: what the host routines keep for the run, and the clock-free halves of
// the host routines, so that a given date or elapsed time can be formatted. Not for use
// outside src/core and its tests.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace zeview::core::detail {

// What the host routines keep for the run.
struct HostData {
    std::vector<std::string> args;  // the command line, argument 0 the program's name
    std::vector<pid_t> spawned;     // programs started without waiting, not yet reaped
};
HostData& host_data();

// The date stamp of a given calendar date and time of day.
std::string datestamp_of(int year, int month, int day, int hour, int minute, int second,
                         int millisecond);
// Seconds since midnight of a time of day to hundredths.
float wall_seconds_of(int hour, int minute, int second, int hundredths);
// The clock line of PRTCLOCK for a CPU time t read elsewhere.
void prtclock_at(std::string_view label, float t0, float t, int unit);

// The whole processors a CPU quota of the control groups allows (rounded up), 0 when none
// is set: `proc_cgroup` is the text of /proc/self/cgroup and `root` the mount point of the
// control groups (/sys/fs/cgroup). Version 2 reads "cpu.max" ("max 100000" or "300000
// 100000"), version 1 "cpu.cfs_quota_us" (-1: none) over "cpu.cfs_period_us" of the cpu
// controller's hierarchy, each in the process's group and every group above it.
int cgroup_cpu_limit(std::string_view proc_cgroup, const std::string& root);

}  // namespace zeview::core::detail
