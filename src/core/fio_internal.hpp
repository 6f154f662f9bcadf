// fio_internal.hpp: the unit table, shared by the unit layer (fio.cpp) and the owner of the
// core records (state.cpp). Not for use outside src/core.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/fio.hpp"
#include "core/format_internal.hpp"

namespace zeview::core::detail {

// The buffer of a file unit's stream.
inline constexpr std::size_t STREAM_BUFFER = std::size_t{1} << 16;

// --- the unit table ----------------------------------------------------------------------

enum class LastOp : std::uint8_t { None, Read, Write };

struct Unit {
    FILE* fp = nullptr;
    std::string name;
    bool formatted = true;
    bool scratch = false;
    bool owned = true;       // fclose on close (not for stdin/stdout/stderr)
    bool past_end = false;   // the last read hit the end of the file
    bool finite_reals = false;  // list-directed reads refuse non-finite reals
    bool truncate_pending = false;  // replaced: emptied at the first write, or at a close that keeps it
    // Written inside a command (command_files.hpp): `guard` is the level of the command whose
    // sibling takes the first write to the user's file; `sibling` the file the stream writes
    // in place of `name`; `unanswered` the questions left unanswered when it was opened.
    int guard = 0;
    std::string sibling;
    long unanswered = 0;
    std::string key;       // the file the name leads to (resolved_path): one file under any spelling
    bool created = false;  // nothing was at the name when it was opened
    bool writes = false;   // opened to write a file (not the console, not a device)
    bool lost_noted = false;  // a value its field did not hold was reported (field_watch.cpp)
    // A unit a UnitCapture holds: the first value a formatted write to it lost to its field,
    // where the statement began in the text and the record of the statement that lost it.
    bool capture = false;
    std::optional<FieldOverflow> capture_lost;
    long long capture_lost_at = 0;
    int capture_lost_record = 0;
    bool screen = false;      // holds a table for the console back until it is judged (ScreenTable)
    LastOp last = LastOp::None;
    // The stream's buffer takes the next bytes written from its start: a statement that fits
    // in what is left of it stays there until the unit layer writes the buffer out. `put_bytes`:
    // the bytes written since the unit layer last wrote the buffer out (it holds no more).
    bool put_at_start = false;
    std::size_t put_bytes = 0;
    char* buf = nullptr;     // getline buffer
    std::size_t cap = 0;
    // A formatted regular file is read in large blocks; its records are views into the
    // block. The stream stands at the block's end: the unit's own position is `rend - rpos`
    // bytes before it, and `settle` puts the stream back there before anything else.
    bool bulk = false;
    std::unique_ptr<char[]> rbuf;  // not zero-filled: only [0, rend) is ever read
    std::size_t rsize = 0, rpos = 0, rend = 0;
    // The stream's own buffer: the C library takes a buffer size only with a buffer. A unit
    // still open when it goes (the table's end at exit) closes its stream first.
    std::unique_ptr<char[]> wbuf;
    ~Unit() {
        if (owned && fp) std::fclose(fp);
        std::free(buf);
    }
};

struct UnitTable {
    std::array<std::unique_ptr<Unit>, 256> low{};
    std::map<int, std::unique_ptr<Unit>> high;

    UnitTable() {
        auto console = [](FILE* fp) {
            auto u = std::make_unique<Unit>();
            u->fp = fp;
            u->owned = false;
            return u;
        };
        low[0] = console(stderr);
        low[5] = console(stdin);
        low[6] = console(stdout);
    }
    std::unique_ptr<Unit>& slot(int unit) {
        if (unit >= 0 && unit < static_cast<int>(low.size())) return low[static_cast<std::size_t>(unit)];
        return high[unit];
    }
    Unit* find(int unit) {
        if (unit >= 0 && unit < static_cast<int>(low.size())) return low[static_cast<std::size_t>(unit)].get();
        auto it = high.find(unit);
        return it == high.end() ? nullptr : it->second.get();
    }
    // The lowest connected unit for which `pred(number, unit)` holds, or -1.
    template <class Pred>
    int find_if(Pred pred) {
        for (std::size_t k = 0; k < low.size(); ++k)
            if (low[k] && low[k]->fp && pred(static_cast<int>(k), *low[k])) return static_cast<int>(k);
        for (const auto& [k, u] : high)
            if (u && u->fp && pred(k, *u)) return k;
        return -1;
    }
    // `f(number, unit)` for every connected unit, in the order of their numbers.
    template <class F>
    void for_each(F f) {
        find_if([&](int k, Unit& u) {
            f(k, u);
            return false;
        });
    }
};

// The units of the run: 0, 5 and 6 connected to the console, the rest as opened.
UnitTable& units();

// A file by its device and inode: the same file under any name, and not a new file that
// took the name of a deleted one while the run held the name.
using FileId = std::pair<unsigned long long, unsigned long long>;

// The user's files as the run met them (file_ops.cpp): which regular files an open of this
// run created (the only ones a failure may delete), and the files the run reads, by holder.
struct UserFiles {
    std::map<FileId, std::string> created;
    std::map<std::string, std::pair<FileId, std::string>, std::less<>> read;
};
UserFiles& user_files();

// --- files of commands (command_files.cpp) ----------------------------------------------

// A value lost in a record written to a file: the line of the file and the file's name.
// Lines of U's file before the unit's position (its stream written out first).
long long lines_before(Unit& u);

struct LostInFile {
    FieldOverflow value;
    long long line = 0;
    std::string file;
};

// A sibling waiting for the end of its command.
struct PendingFile {
    std::string final;    // the name it goes to, absolute
    std::string key;      // the file it leads to (resolved_path): one file under any spelling
    std::string sibling;  // the file written
    int level = 0;        // the command it belongs to
    long unanswered = 0;  // questions left unanswered when its unit was opened
    bool created = false; // nothing was at the name: the command makes the file
    bool spoiled = false; // the input ended a question while its unit was open
    std::optional<LostInFile> lost;  // the first value its field did not hold: the command fails
    bool lost_said = false;          // its message written (when its unit closed)
};

// A record of an internal write (fmt) that holds a value its field did not hold.
struct LostInText {
    std::string record;
    FieldOverflow value;
};

// A file that lost a value in a scope still open (its resolved_path and the scope's level):
// kept as it was or written where it stands, it is named once and never said to be written.
struct LostFile {
    std::string key;
    int level = 0;
};

struct CommandFilesState {
    std::vector<bool> scopes;  // innermost last: true a command, false files written in place
    std::vector<PendingFile> pending;
    std::vector<LostFile> lost_files;
    std::vector<LostInText> lost_in_texts;  // the first few since a scope last ended
    std::optional<LostInFile> screen_lost;  // the first value a table for the console lost
};
CommandFilesState& command_files();

// The level of the innermost scope when it is a command, else 0.
int command_level();
// The sibling of NAME when a command wrote it and it waits for the command's end: an open of
// the name takes that file.
bool pending_sibling(std::string_view name, std::string& path);
// A new sibling for a name where nothing is, written in command `level`; false when none
// could be made (the name itself is opened).
bool new_sibling(std::string_view name, int level, long unanswered, std::string& path);
// Moves the unit's stream to a new sibling holding the first `keep` bytes of its file.
void write_to_sibling(Unit& u, long long keep);
// After the unit's stream is closed: the sibling waits for its command (or goes, `remove`).
void sibling_closed(const Unit& u, bool remove);
// Drops the sibling waiting for NAME; true when there was one.
bool drop_pending_file(std::string_view name);

// --- values their fields did not hold (field_watch.cpp) ---------------------------------

// Files are watched while a command or files-in-place scope is open: outside, what a file
// holds is its writer's own affair (tests of a writer, the start of the run).
bool watching_fields();
// The first value lost on its way to U's file, with its line, when U is watched and not yet
// reported: in a formatted statement (its own, or a text an internal write lost a value in),
// in a text written as it stands, in a list-directed statement (a real that is no finite
// number). Called before the statement is written.
std::optional<LostInFile> lost_in_statement(Unit& u, const FormattedOutput& out);
std::optional<LostInFile> lost_in_line(Unit& u, std::string_view text);
std::optional<LostInFile> lost_in_list(Unit& u, const Items& items);
// After the statement is written: a file of a command is not put in place and the command
// fails, the value named when the unit closes or the command ends; a file written where it
// stands names it at once. Once a file.
void report_lost(Unit& u, const LostInFile& lost);
// The message of P's lost value, once.
void say_lost(PendingFile& p);
// The texts noted by note_lost_in_text are forgotten when a scope ends.
void forget_lost_in_texts();
// A scope of LEVEL ends: the files lost in a command are forgotten with it; those lost in
// files-in-place scopes belong to the scope around it (a writer says its line after the scope).
void scope_ended(int level, bool command);

}  // namespace zeview::core::detail
