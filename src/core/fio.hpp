// fio.hpp: the fixed-format file layer. Numbered units, sequential formatted and
// unformatted files, list-directed and edit-descriptor input, edit-descriptor output.
//
// Every text the program writes with a Fortran-style layout ("(1x,a,i6)", "(f10.3)")
// goes through `write`/`fmt` here, so that widths, rounding, asterisks on overflow and
// the optional leading zero follow one set of rules everywhere. A value that its field did
// not hold is noted while a command runs: the file it went to is not put in place
// (command_files.hpp).
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/error_text.hpp"

namespace zeview::core {

// ---------------------------------------------------------------------------------------
// Values handed to a write. Each argument of `write`/`fmt` becomes one or more items:
// scalars one item, spans and vectors one item per element (an implied loop).
struct Item {
    enum class Kind : std::uint8_t { Int, Real, Logical, Text };
    Kind kind = Kind::Int;
    std::uint8_t bytes = 4;  // storage size: 4/8 for Int and Real, 4 for Logical
    long long i = 0;
    double r = 0.0;          // a single-precision value is held exactly
    std::string_view s;
    // A text of the program's own: a literal of its source or a catalogued error message,
    // never what a user typed or a file held. Only such texts make an error message.
    bool system = false;
};

class Items {
public:
    Items() = default;
    template <class... A>
    explicit Items(const A&... a) { v_.reserve(sizeof...(A)); (add(a), ...); }

    void add(bool b) { v_.push_back({Item::Kind::Logical, 4, b, 0.0, {}}); }
    void add(int x) { v_.push_back({Item::Kind::Int, 4, x, 0.0, {}}); }
    void add(unsigned x) { v_.push_back({Item::Kind::Int, 4, static_cast<long long>(x), 0.0, {}}); }
    void add(long x) { v_.push_back({Item::Kind::Int, 8, x, 0.0, {}}); }
    void add(long long x) { v_.push_back({Item::Kind::Int, 8, x, 0.0, {}}); }
    void add(std::size_t x) { v_.push_back({Item::Kind::Int, 8, static_cast<long long>(x), 0.0, {}}); }
    void add(float x) { v_.push_back({Item::Kind::Real, 4, 0, x, {}}); }
    void add(double x) { v_.push_back({Item::Kind::Real, 8, 0, x, {}}); }
    void add(std::string_view x) { v_.push_back({Item::Kind::Text, 1, 0, 0.0, x}); }
    void add(const std::string& x) { add(std::string_view(x)); }
    void add(const char* x) { v_.push_back({Item::Kind::Text, 1, 0, 0.0, x, true}); }
    void add(ErrorText x) { v_.push_back({Item::Kind::Text, 1, 0, 0.0, x.text(), true}); }
    void add(char c) = delete;  // a single character: pass std::string_view(&c, 1)
    template <class T>
    void add(std::span<T> xs) {
        v_.reserve(v_.size() + xs.size());
        for (const auto& x : xs) add(x);
    }
    template <class T>
    void add(const std::vector<T>& xs) {
        v_.reserve(v_.size() + xs.size());
        for (const auto& x : xs) add(x);
    }
    void add(const Items& xs) { v_.insert(v_.end(), xs.v_.begin(), xs.v_.end()); }

    std::span<const Item> items() const { return v_; }
    std::size_t size() const { return v_.size(); }

private:
    std::vector<Item> v_;
};

// ---------------------------------------------------------------------------------------
// Places a read stores into. Scalars take one value, spans one value per element.
struct Ref {
    enum class Kind : std::uint8_t { Int, Int64, Real, Double, Logical, Text, FixedText };
    Kind kind = Kind::Int;
    void* p = nullptr;
    int len = 0;  // FixedText: the declared length
};

// A text field of declared length `len`: a read stores it blank-padded or cut to `len`
// (Fortran CHARACTER*len). A plain std::string stores the value without padding in
// formatted and list-directed reads, and takes its current size in unformatted reads.
struct FixedText {
    std::string& s;
    int len;
};

class Refs {
public:
    Refs() = default;
    template <class... A>
    explicit Refs(A&&... a) { (add(std::forward<A>(a)), ...); }

    void add(int& x) { v_.push_back({Ref::Kind::Int, &x}); }
    void add(long long& x) { v_.push_back({Ref::Kind::Int64, &x}); }
    void add(float& x) { v_.push_back({Ref::Kind::Real, &x}); }
    void add(double& x) { v_.push_back({Ref::Kind::Double, &x}); }
    void add(bool& x) { v_.push_back({Ref::Kind::Logical, &x}); }
    void add(std::string& x) { v_.push_back({Ref::Kind::Text, &x}); }
    void add(FixedText x) { v_.push_back({Ref::Kind::FixedText, &x.s, x.len}); }
    template <class T>
    void add(std::span<T> xs) { for (auto& x : xs) add(x); }
    template <class T>
    void add(std::vector<T>& xs) { for (auto& x : xs) add(x); }
    void add(Refs& rs) { v_.insert(v_.end(), rs.v_.begin(), rs.v_.end()); }
    void add(Refs&& rs) { v_.insert(v_.end(), rs.v_.begin(), rs.v_.end()); }

    std::span<const Ref> refs() const { return v_; }
    std::size_t size() const { return v_.size(); }

private:
    std::vector<Ref> v_;
};

// ---------------------------------------------------------------------------------------
// I/O status of a statement: 0 success, -1 end of file, > 0 error (IOSTAT).
inline constexpr int IO_OK = 0;
inline constexpr int IO_EOF = -1;
inline constexpr int IO_ERR = 1;        // generic read/conversion error
inline constexpr int IO_NOT_OPEN = 2;   // unit not connected
inline constexpr int IO_BAD_FORMAT = 3; // format text could not be parsed
inline constexpr int IO_OPEN_FAIL = 4;  // file could not be opened / status rule broken
inline constexpr int IO_SHORT_RECORD = 5; // unformatted read asked more than the record holds

// ---------------------------------------------------------------------------------------
// Edit-descriptor output.

// Internal write: the records produced by `format` with `items`, joined by '\n'
// (no newline after the last). A malformed format gives "**BAD FORMAT** <format>".
std::string format_items(std::string_view format, const Items& items);

template <class... A>
std::string fmt(std::string_view format, const A&... a) { return format_items(format, Items(a...)); }

// A value that its fixed field did not hold: written as asterisks, or a real that is no
// finite number (written as NaN or Infinity).
struct FieldOverflow {
    std::string value;  // as (1pe11.4), (i0) or the letters show it: "1.0000E+05", "-Infinity"
    std::string field;  // its edit descriptor: "(f9.3)", "(1pe11.4)", "(*)" for a list-directed write
    bool finite = true;
};

// The first of ITEMS that FORMAT does not hold in its field, as every write judges it (a
// file written inside a command is not put in place when one of its values was lost:
// command_files.hpp); nothing when all fit.
std::optional<FieldOverflow> field_overflow(std::string_view format, const Items& items);

// Whether VALUE written with FORMAT, one edit descriptor ("(f12.3)"), keeps its number. A
// writer of fixed fields may ask before it writes, to name the value in its own terms.
template <class A>
bool fits_field(std::string_view format, A value) {
    return !field_overflow(format, Items(value));
}

// VALUE written with FORMAT (one real edit descriptor, "(f12.5)") where its field holds it;
// else in the exponent form of the field's width with a blank before it ((1pe12.4) for a
// 12-wide field, at least (1pe11.4)), which holds any finite number: an echo of a value the
// user gave shows the value, never asterisks.
std::string held_text(std::string_view format, double value);
// VALUE as a message names it: its (1pe11.4) digits, no blank before them ("1.0000E+05").
std::string value_text(double value);
// A count VALUE written with FORMAT (one integer edit descriptor, "(i5)") where its field
// holds it; else whole with a blank before it, as (1x,i0) writes it.
std::string held_count(std::string_view format, long long value);

// Formatted write of one statement on `unit`: each record ends with a newline, except
// the last when the format ends its list with `$` or `\` (a prompt keeps the cursor on
// the line). Returns the I/O status.
int write_items(int unit, std::string_view format, const Items& items);

template <class... A>
int write(int unit, std::string_view format, const A&... a) { return write_items(unit, format, Items(a...)); }

// One record holding `text` as it stands (format "(a)"). Whatever the text, it is no error
// message to the program: a composed error message goes through error_line.
int write_line(int unit, std::string_view text);

// One of the system's error messages, composed or taken as it stands, written as a record
// of its own: the failure is noted (failures.hpp) whatever unit it goes to.
int error_line(int unit, std::string_view text);
inline int error_line(int unit, ErrorText text) { return error_line(unit, text.text()); }
inline int error_line(int unit, const char* text) { return error_line(unit, std::string_view(text)); }

// Text without a record end, e.g. a prompt (format "(a,$)").
int write_text(int unit, std::string_view text);

// List-directed write ("write(unit,*)"): a leading blank, then each item in gfortran's
// list layout.
int write_list_items(int unit, const Items& items);
template <class... A>
int write_list(int unit, const A&... a) { return write_list_items(unit, Items(a...)); }
std::string list_items_text(const Items& items);

// ---------------------------------------------------------------------------------------
// Input.

// One record as text ("read(unit,'(a)')"), without its newline. Status 0/-1/>0.
int read_line(int unit, std::string& line);

// List-directed read of one statement: starts at the next record, takes its values over
// as many records as needed (blanks, commas, record ends separate; r*v repeats; an empty
// value or r* leaves a place unchanged; '/' ends the read), then skips the rest of its
// last record. Reals take E/e/D/d/Q exponents or a bare signed exponent (1.5-3). Texts
// are quoted ('..' or "..") or undelimited words. End of input before the last value
// gives -1 (the values read so far stay stored); a bad value gives IO_ERR.
int read_list(int unit, const Refs& refs);
template <class... A>
int read(int unit, A&&... a) { return read_list(unit, Refs(std::forward<A>(a)...)); }

// List-directed read from a text (an internal file of one record).
int read_list_text(std::string_view text, const Refs& refs);
template <class... A>
int read_text(std::string_view text, A&&... a) { return read_list_text(text, Refs(std::forward<A>(a)...)); }

// A text in memory of records each ended by a newline (the last may lack it), read by
// list-directed statements as a formatted unit is: `pos` is the start of the next record,
// and the end of the text is the end of the file. `complete` tells after each read whether
// every place took a value (no null value, no '/'); `records` counts the records the reads
// have taken. Lets a reader parse parts of a file it took by other means, on any thread:
// nothing here touches a unit.
struct TextRecords {
    std::string_view text;
    std::size_t pos = 0;
    bool finite_reals = false;  // as set_finite_reals for a unit
    bool complete = true;
    std::size_t records = 0;
};
int read_list_records(TextRecords& text, const Refs& refs);

// Formatted read with edit descriptors (A, I, F, E, D, G, L, X, T, TL, TR, /, BN, BZ, P).
int read_format(int unit, std::string_view format, const Refs& refs);
int read_format_text(std::string_view text, std::string_view format, const Refs& refs);

// ---------------------------------------------------------------------------------------
// Units and files.

enum class FileStatus : std::uint8_t { Unknown, Old, New, Replace, Scratch };
enum class FilePosition : std::uint8_t { AsIs, Rewind, Append };
enum class FileForm : std::uint8_t { Formatted, Unformatted };
enum class FileAction : std::uint8_t { ReadWrite, Read, Write };

struct OpenRequest {
    std::string file;                     // ignored for Scratch
    FileStatus status = FileStatus::Unknown;
    FileForm form = FileForm::Formatted;
    FilePosition position = FilePosition::AsIs;
    FileAction action = FileAction::ReadWrite;
    // Only a regular file: a file named inside another file (a data or geometry file of
    // the echo) is never a device, pipe or socket that a read would wait on for ever.
    bool regular_only = false;
};

// Connects `unit` to a file. Reopening a connected unit closes it first. Status 0 or
// IO_OPEN_FAIL (Old and the file is missing, New and it exists, a file that is not a
// regular one where the request asks for one, or the system refused).
int open(int unit, const OpenRequest& how);

// Disconnects; `remove` (after a failure) deletes the file only when an open of this run
// created it, as file_ops.hpp says (a scratch file is always deleted).
int close(int unit, bool remove = false);

bool is_open(int unit);
// NAME is there and no directory; a file written earlier in the running command is there
// though it takes its name only when the command ends.
bool file_exists(std::string_view name);

struct UnitInfo {
    bool open = false;
    std::string name;   // empty for the console and scratch files
    FileForm form = FileForm::Formatted;
    bool finite_reals = false;  // see set_finite_reals
    bool created = false;       // nothing was at the name when the unit was opened
};
UnitInfo inquire(int unit);
// The unit connected to the named file (the same file under any name), -1 when none.
int unit_of_file(std::string_view name);

// Reals of the list-directed reads on `unit` must be finite: NaN, Infinity and numbers
// past the range of their kind are a read error (IO_ERR, nothing stored) instead of the
// values gfortran takes them for. For files that only hold values of a simulation, so that
// a damaged value reaches the reader's own message for the item; the scratch copies made
// of such a unit (CopyToScratch, CopyWithIncludes) keep the rule. Until the unit is closed.
void set_finite_reals(int unit, bool on = true);

int rewind(int unit);
// Steps back one record (the last one read or written); O(1) in the size of the file.
int backspace(int unit);
// The byte position of the unit in its file (what it has read ahead does not count), -1
// when it has none; seek puts the unit at a byte position (the start of a record).
std::int64_t tell(int unit);
int seek(int unit, std::int64_t pos);
// The descriptor of the regular file a unit is connected to, for reads at positions of
// its own (pread) that leave the unit where it is; -1 for other units.
int file_descriptor(int unit);
// Truncates the file at the current position.
int endfile(int unit);
int flush(int unit);
void flush_all();
// Files written side by side, one record of each per step, end at the same step when a run
// is interrupted: called after each step's records, this writes all of them out together,
// with interrupts held, once one has less than `room` bytes (the most a step writes to one
// of them) left in its buffer, so that none is ever written out on its own mid-step. A room
// of a buffer or more writes out whatever they hold.
void flush_together(std::span<const int> units, std::size_t room);
// Closes every open unit in lo..hi (the console units stay).
void close_range(int lo, int hi);

// ---------------------------------------------------------------------------------------
// Sequential unformatted records: 4-byte little-endian length markers before and after.

int write_unformatted_items(int unit, const Items& items);
template <class... A>
int write_unformatted(int unit, const A&... a) { return write_unformatted_items(unit, Items(a...)); }

// Reads the next record into `refs` (a text takes its FixedText length or current size);
// a record shorter than the places asked for gives IO_SHORT_RECORD.
int read_unformatted_refs(int unit, const Refs& refs);
template <class... A>
int read_unformatted(int unit, A&&... a) { return read_unformatted_refs(unit, Refs(std::forward<A>(a)...)); }
// The raw bytes of the next record.
int read_record(int unit, std::vector<char>& bytes);

// ---------------------------------------------------------------------------------------
// Console redirection for tests and for window text input: while alive, unit 6 (or any
// output unit) writes into a string, or unit 5 reads from a given text.
class UnitCapture {
public:
    explicit UnitCapture(int unit = 6);
    ~UnitCapture();
    UnitCapture(const UnitCapture&) = delete;
    UnitCapture& operator=(const UnitCapture&) = delete;
    std::string text();   // everything written so far
    void clear();
    // The first value a formatted write to it lost to its field (asterisks, NaN, Infinity)
    // and the line of the text that holds it (from 1).
    struct Loss {
        FieldOverflow value;
        long long line = 0;
    };
    std::optional<Loss> lost();
private:
    struct State;
    State* st_;
};

class UnitFeed {
public:
    explicit UnitFeed(std::string input, int unit = 5);
    ~UnitFeed();
    UnitFeed(const UnitFeed&) = delete;
    UnitFeed& operator=(const UnitFeed&) = delete;
private:
    struct State;
    State* st_;
};

}  // namespace zeview::core
