// host.hpp: clock, date stamps, command line, running programs, file-system helpers.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zeview::core {

// "mm/dd/yyyy :: hh:mm:ss.sss" padded with blanks to 40 characters.
std::string DATESTAMP();
void WALLSEC(float& sec);   // time of day in seconds
void CPUSEC(float& t);      // CPU time of the process (user + system) in seconds
// One line: a blank, LABEL, " clock=", h:m:s.c of the CPU time since t0.
void PRTCLOCK(std::string_view label, float t0, int unit);

// Runs a program with an argument vector (argv[0] is looked up on PATH) and waits;
// status is its exit status, non-zero when it could not be started. No shell is used.
void SYSCMD(std::span<const std::string> argv, int& status);
// The same without waiting.
void SYSSPAWN(std::span<const std::string> argv);

// Names lose their trailing blanks; a blank name does nothing.
void DELFILE(std::string_view name);  // deletes a file (never a directory); errors ignored
// Copies FROM over TO, then deletes FROM when the copy succeeded and TO exists. A failed
// copy leaves both as they were; a move onto itself does nothing.
void MOVEFILE(std::string_view from, std::string_view to);

// The command line, kept by the main program at start-up.
void set_command_line(int argc, char** argv);
void NARGS(int& n);
void GETARGN(int i, std::string& arg);  // argument 0 is the program; empty outside 0..NARGS

bool FEXIST(std::string_view name);
bool FLUSHUNIT(int unit);  // false for a unit that is not open
std::string HOSTLABEL();
// The processors this process may run on: the CPUs of its affinity mask, fewer where a
// CPU quota of its control group (cgroup v2 or v1) allows fewer; at least 1.
int usable_cores();
// The machine's physical memory in bytes (the largest size_t when it cannot be told).
std::size_t physical_memory_bytes();  // "ZEVIEW (Unix): " and COMPUTERNAME's first 25 characters

}  // namespace zeview::core
