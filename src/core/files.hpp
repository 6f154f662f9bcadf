// files.hpp: interactive and auxiliary file opening, the unit pool, output-file switches,
// wild-card listings, path splitting and the end of the run.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace zeview::core {

inline constexpr int NPOOLU = 90;  // units in the pool: 10 to 99

// The pool of unit numbers handed out for short use; entry i holds unit i + 10 (0-based).
struct UNITLIST {
    std::array<int, NPOOLU> units = [] {
        std::array<int, NPOOLU> u{};
        for (int i = 0; i < NPOOLU; ++i) u[static_cast<std::size_t>(i)] = i + 10;
        return u;
    }();
    std::array<bool, NPOOLU> inuse{};  // handed out and not given back
};
UNITLIST& unitlist();  // the one instance, owned by state.cpp

// Asks for a file name and opens it on `unit` (modes 0-7); status 0 open, 1 quit,
// -1 blank answer, -1-k the k-th reserved word. `fname` holds the name without padding and
// `lname` its length (0 for a blank answer). A name past 256 characters is refused and
// asked for again.
void OPNFIL(int in, int out, int unit, std::string_view prompt, std::string& fname,
            std::string_view deflt, int& lname, int& inout, std::string_view ext,
            std::span<const std::string> reswords, int& status);
// Opens NAME by INIT: 0/2 append, 1/3 from the start (created when missing), 4/5 existing
// only; 0, 1, 4 formatted. Status 0 open, 1 failed (nothing written). A bad INIT stops.
void OPNAUX(int unit, std::string_view name, int init, int& status);
// DIR and NAME joined; a joined name longer than 256 characters is refused (status 1).
void OPNAUX2(int unit, std::string_view dir, std::string_view name, int init, int& status);
void OPNSCR(int unit);  // unformatted scratch file, gone when closed
// Takes a fixed unit number for NAME: false, after "ERR??? - Unit nn is in use: NAME is not
// opened" on the console, when the unit is open already or the pool has handed it out
// (the other writer keeps its file); otherwise the pool keeps it back until FREEUNIT.
bool FIXEDUNIT(int unit, std::string_view name);
// FIXEDUNIT, then OPNAUX; status 1 when either fails. Close the unit with FREEUNIT.
void OPNFIXED(int unit, std::string_view name, int init, int& status);

void INITUNITS();   // marks the pool units already open as in use
// A free pool unit; past the pool a warning and a unit 100-199 that is not open; none: stop.
void GETUNIT(int& u);
int GETUNITF();
void GETUNITS(int n, std::span<int> u);
void FREEUNIT(int u);
void FREEUNITS(std::span<const int> u);
void RSVUNIT(int u);
void FREEALLU();

// The end of the run, thrown once its text is written (by STOPRUN and by the plots'
// zeviewexit) and caught only by the main program, which ends the process with code().
// It is no std::exception, so that no handler of a library failure takes it for one.
class RunStop {
public:
    explicit RunStop(int code) noexcept : code_(code) {}
    int code() const noexcept { return code_; }

private:
    int code_;
};

// Writes the message, flushes every unit, closes units 10-99 and throws RunStop with
// `code` (at most 255); code < 0 writes "ZEMA is done..." and stops with 0.
[[noreturn]] void STOPRUN(int code, std::string_view message);
[[noreturn]] void PAUSERUN(int code, std::string_view message, bool pause);
// The exit code of a run that ends with the exception in flight; call it only inside a
// catch (...) handler. A RunStop gives its own code. Any other exception is a failure no
// routine reported: its "ERR??? - " line, the units closed as by STOPRUN, and code 1.
int exit_code_of_stop();

// Output file of a script command: "name:SWITCH:...", blank = console (unit 6). A name in
// quotes ('"a b.txt":APPEND') is taken whole, and its switches after the closing quote.
void OPNOUT(int mode, int unitin, std::string& text, int& ltext, int& unit, int& status);

// Names held in a fixed length are never cut to fit: the cut name is another file. A file
// name of at most `limit` characters (up to its last non-blank) is true; a longer one is
// false after "ERR??? - <what> longer than <limit> characters: <name>" on the console.
bool name_fits(std::string_view name, int limit, std::string_view what = "File name");
// The same for a root that names files with extensions of up to `tail` characters behind
// it: false after "ERR??? - <what> too long: the file names would not fit in <limit>
// characters: <root>".
bool root_fits(std::string_view root, int limit, int tail, std::string_view what = "Output root");

bool WILDCARD(std::string_view name);
// Lists the files matching `pattern` (an optional "prefix:" of 3 or more characters is
// written back before each name) on `ulist`, one a line, rewound; the list is a private
// scratch file that vanishes when the caller closes `ulist` (closed already when nfiles
// is 0). Shell glob rules without a shell; directories are left out; byte order.
// `unittmp` is not used.
void LISTFILES(std::string_view pattern, int unittmp, int ulist, int& nfiles);

void FNAMEPART(std::string_view path, std::string& name);
// Where the extension of a file name begins: its last "." after the last "/", npos when the
// file name has none. A dot in a folder of the path is no part of the file's name, so a
// root taken up to it would name a file outside that folder.
std::size_t extension_dot(std::string_view path);
void SPLITPATH(std::string_view path, std::string& dir, std::string& name);
void JOINPATH(std::string_view name, std::string_view dir, std::string& result);

}  // namespace zeview::core
