// fio.cpp: the unit table, sequential files, record input, list-directed input and
// unformatted records. The edit-descriptor engine itself lives in format.cpp, which this
// file calls (format_internal.hpp) and which calls nothing here.
#include "core/fio.hpp"

#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <new>

#include "core/failures.hpp"
#include "core/file_ops.hpp"
#include "core/fio_internal.hpp"
#include "core/format_internal.hpp"
#include "core/interrupts.hpp"
#include "core/messages.hpp"

namespace zeview::core {

namespace {

using detail::LastOp;
using detail::Unit;
using detail::units;

// Gives back the read-ahead: the stream stands where the unit stands.
void settle(Unit& u) {
    if (u.rend > u.rpos) fseeko(u.fp, -static_cast<off_t>(u.rend - u.rpos), SEEK_CUR);
    u.rpos = u.rend = 0;
}

// A regular file opened for writing without emptying it; read as well when allowed.
FILE* open_untruncated(const char* path) {
    int fd = ::open(path, O_RDWR);
    if (fd < 0) fd = ::open(path, O_WRONLY);
    if (fd < 0) return nullptr;
    FILE* fp = fdopen(fd, (fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR ? "r+b" : "wb");
    if (!fp) ::close(fd);
    return fp;
}

// What a stream holds written out; the console's gathered statements before its stream's.
int flush_stream(FILE* fp) {
    if (fp == stdout) flush_console();
    return std::fflush(fp);
}

// Called before a read: pending console output must be on the screen.
void flush_for_read(Unit& u) {
    if (u.fp == stdin) flush_stream(stdout);
    if (u.last == LastOp::Write) {
        flush_stream(u.fp);
        std::fseek(u.fp, 0, SEEK_CUR);
    }
    u.last = LastOp::Read;
}

// A write on a sequential file makes its record the last one: whatever followed the
// position is cut off, as a Fortran processor does.
void prepare_write(Unit& u) {
    if (u.last == LastOp::Write) return;
    u.truncate_pending = false;  // the write below cuts the file at its position
    u.put_at_start = false;      // read or moved: where the buffer takes the next bytes is not known
    settle(u);
    if (u.last == LastOp::Read) std::fseek(u.fp, 0, SEEK_CUR);
    if (u.owned) {
        // Inside a command a file that was there is written through a sibling.
        if (u.guard > 0 && u.sibling.empty()) detail::write_to_sibling(u, ftello(u.fp));
        const off_t pos = ftello(u.fp);
        struct stat st {};
        if (pos >= 0 && fstat(fileno(u.fp), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > pos) {
            std::fflush(u.fp);
            if (ftruncate(fileno(u.fp), pos) != 0) { /* the write itself will report */ }
        }
    }
    u.past_end = false;
    u.last = LastOp::Write;
}

// The bytes of one write statement on their way to a unit, whole. A file's descriptor only
// ever ends at a statement's end, so a run interrupted while it writes a file in place leaves
// it at a whole record: the stream's buffer is written out before a statement that would not
// fit in what is left of it, and a statement larger than the buffer, or the first one after
// the stream was read or moved (where its buffer takes bytes is not known then), goes out at
// once with interrupts held. The console's statements are gathered where the handler of an
// interrupt finds them. BYTES: the statement's size, newlines included.
class Statement {
public:
    Statement(Unit& u, std::size_t bytes) : u_(u) {
        // The usual statement on a file: it fits in what is left of the buffer, which holds at
        // most what went in since the unit layer last wrote it out (counted here).
        if (u.owned && u.put_at_start && u.put_bytes + bytes <= detail::STREAM_BUFFER) [[likely]] {
            u.put_bytes += bytes;
            return;
        }
        begin(bytes);
    }
    ~Statement() {
        if (held_ || gather_) end();
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void put(std::string_view s) {
        if (gather_) {
            console_put(s);
        } else {
            std::fwrite(s.data(), 1, s.size(), u_.fp);
        }
    }
    void newline() {
        if (gather_) {
            console_put("\n");
        } else {
            std::fputc('\n', u_.fp);
        }
    }

private:
    [[gnu::noinline]] void begin(std::size_t bytes) {
        if (u_.owned) {
            if (!u_.put_at_start || bytes > detail::STREAM_BUFFER) {
                at_once(bytes);
            } else {
                std::fflush(u_.fp);
                u_.put_bytes = bytes;
            }
        } else if (u_.fp == stdout) {
            if (bytes > console_room()) flush_console();
            gather_ = bytes <= console_room();
            if (!gather_) at_once(bytes);
        } else if (u_.fp == stderr) {
            flush_console();  // in order with the console's lines
        }
    }
    [[gnu::noinline]] void end() {
        if (held_) {
            std::fflush(u_.fp);
            // Written out, the buffer takes the next bytes from its start.
            u_.put_at_start = true;
            u_.put_bytes = 0;
        } else {
            console_statement_end();
        }
    }
    void at_once(std::size_t bytes) {
        if (bytes > 0) held_ = std::make_unique<InterruptsHeld>();
    }
    Unit& u_;
    bool gather_ = false;  // the console's statement, gathered
    // Held while a statement goes out at once; a pointer, so the usual statement's frame
    // stays small.
    std::unique_ptr<InterruptsHeld> held_;
};

// Characters of one formatted record a read takes; a longer one is a read error.
constexpr std::size_t MAX_RECORD_LENGTH = std::size_t{1} << 26;

// A record past the limit: a read error with its message; what was buffered of it is
// dropped.
int record_too_long(Unit& u) {
    u.rpos = u.rend = 0;
    const std::string name = u.name.empty() ? std::string("the console") : u.name;
    write(6, "(1x,a,i0,2a)", "ERR??? - A record longer than ", static_cast<int>(MAX_RECORD_LENGTH), " characters in ",
          name);
    return IO_ERR;
}

// Next record of a formatted unit as a view into the unit's buffer (valid until the
// next read on the unit). Status 0, IO_EOF or IO_ERR.
int next_record(Unit& u, std::string_view& rec) {
    flush_for_read(u);
    if (u.bulk) {
        while (true) {
            char* const at = u.rbuf.get() + u.rpos;
            if (const void* nl = u.rend > u.rpos ? std::memchr(at, '\n', u.rend - u.rpos) : nullptr) {
                const auto len = static_cast<std::size_t>(static_cast<const char*>(nl) - at);
                rec = std::string_view(at, len);
                u.rpos += len + 1;
                return IO_OK;
            }
            // The rest of the block is part of a record: to the front, then the next block
            // behind it (a record longer than the block gets a larger one).
            if (u.rpos > 0) {
                std::memmove(u.rbuf.get(), at, u.rend - u.rpos);
                u.rend -= u.rpos;
                u.rpos = 0;
            }
            if (u.rend >= MAX_RECORD_LENGTH) return record_too_long(u);
            if (u.rend == u.rsize) {
                const std::size_t size = std::max<std::size_t>(2 * u.rsize, 1 << 16);
                auto larger = std::make_unique_for_overwrite<char[]>(size);
                if (u.rend > 0) std::memcpy(larger.get(), u.rbuf.get(), u.rend);
                u.rbuf = std::move(larger);
                u.rsize = size;
            }
            const std::size_t n = std::fread(u.rbuf.get() + u.rend, 1, u.rsize - u.rend, u.fp);
            const bool failed = std::ferror(u.fp) != 0;
            // No sticky end of file: a file that grows is read on, as with getline.
            std::clearerr(u.fp);
            if (n > 0) {
                u.rend += n;
                continue;
            }
            if (failed) return IO_ERR;
            if (u.rend > 0) {
                // A last record without newline.
                rec = std::string_view(u.rbuf.get(), u.rend);
                u.rpos = u.rend;
                return IO_OK;
            }
            u.past_end = true;
            return IO_EOF;
        }
    }
    // A pipe or the console, a character at a time up to the record limit.
    std::size_t len = 0;
    bool any = false;
    for (int c = getc_unlocked(u.fp); c != EOF; c = getc_unlocked(u.fp)) {
        any = true;
        if (c == '\n') break;
        if (len >= MAX_RECORD_LENGTH) {
            // The rest of the record is dropped up to its end, if it has one.
            int d = c;
            while (d != EOF && d != '\n') d = getc_unlocked(u.fp);
            std::clearerr(u.fp);
            return record_too_long(u);
        }
        if (len + 1 >= u.cap) {
            const std::size_t cap = std::max<std::size_t>(2 * u.cap, 256);
            char* const grown = static_cast<char*>(std::realloc(u.buf, cap));
            if (!grown) return IO_ERR;
            u.buf = grown;
            u.cap = cap;
        }
        u.buf[len++] = static_cast<char>(c);
    }
    if (!any) {
        const bool failed = std::ferror(u.fp) != 0;
        std::clearerr(u.fp);
        if (failed) return IO_ERR;
        u.past_end = true;
        return IO_EOF;
    }
    if (std::ferror(u.fp)) {
        std::clearerr(u.fp);
        return IO_ERR;
    }
    std::clearerr(u.fp);
    rec = std::string_view(u.buf ? u.buf : "", len);
    return IO_OK;
}

bool is_blank_fio(char c) { return c == ' ' || c == '\t' || c == '\r'; }
// gfortran takes a semicolon as a value separator, like a comma.
bool is_comma(char c) { return c == ',' || c == ';'; }

// Characters that end an undelimited list value (blanks, separators, '/') or make it a
// repeat count ('*'): one table look-up per character in the scan of a value.
constexpr std::array<bool, 256> kValueEnd = [] {
    std::array<bool, 256> t{};
    for (const unsigned char c : {' ', '\t', '\r', ',', ';', '/', '*'}) t[c] = true;
    return t;
}();
bool ends_value(char c) { return kValueEnd[static_cast<unsigned char>(c)]; }


// ---------------------------------------------------------------------------------------
// List-directed input.

// Source of records for one list-directed statement: a unit, or one internal text.
struct RecordSource {
    Unit* unit = nullptr;
    std::string_view text;
    bool text_used = false;
    TextRecords* records = nullptr;  // a text of many records instead

    int next(std::string_view& rec) {
        if (unit) return next_record(*unit, rec);
        if (records) {
            TextRecords& r = *records;
            if (r.pos >= r.text.size()) return IO_EOF;
            const char* const at = r.text.data() + r.pos;
            const std::size_t left = r.text.size() - r.pos;
            const void* nl = std::memchr(at, '\n', left);
            const std::size_t len = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - at) : left;
            rec = std::string_view(at, len);
            r.pos += nl ? len + 1 : len;
            ++r.records;
            return IO_OK;
        }
        if (text_used) return IO_EOF;
        text_used = true;
        rec = text;
        return IO_OK;
    }
};

// A real into its place when it is finite; false, nothing stored, otherwise.
template <class T>
bool store_finite(void* place, std::string_view tok) {
    T v{};
    if (!detail::parse_real(tok, v) || !std::isfinite(v)) return false;
    *static_cast<T*>(place) = v;
    return true;
}

// Stores one value token into a place; false on a value that does not fit its kind, and
// with `finite` on a real that is NaN, infinite or past the range of its kind.
bool store_value(const Ref& r, std::string_view tok, bool quoted, const std::string& qtext, bool finite) {
    switch (r.kind) {
        case Ref::Kind::Text:
        case Ref::Kind::FixedText:
            detail::store_text(r, quoted ? std::string_view(qtext) : tok);
            return true;
        case Ref::Kind::Logical:
            return !quoted && detail::store_logical(r, tok) == IO_OK;
        case Ref::Kind::Real:
            if (finite) return !quoted && store_finite<float>(r.p, tok);
            break;
        case Ref::Kind::Double:
            if (finite) return !quoted && store_finite<double>(r.p, tok);
            break;
        default:
            break;
    }
    return !quoted && detail::store_number(r, tok, true, {}) == IO_OK;
}

// Plain numbers from b on (not past e) into the places of `kind` from refs[item] on, while
// blanks alone part them: returns where the text goes on, item past the last place filled.
template <class T>
const char* take_reals(const char* b, const char* const e, std::span<const Ref> refs, std::size_t& item,
                       Ref::Kind kind) {
    do {
        T v{};
        const char* const p = detail::parse_real_exact(b, e, v);
        if (!p || (p != e && (!ends_value(*p) || *p == '*'))) break;
        *static_cast<T*>(refs[item].p) = v;
        ++item;
        b = p;
        while (b < e && is_blank_fio(*b)) ++b;
    } while (b < e && item < refs.size() && refs[item].kind == kind);
    return b;
}

// The separator after a value: blanks, then at most one comma. True when there was a
// comma: a value right after it may be null.
[[gnu::always_inline]] inline bool take_separator(std::string_view rec, std::size_t& pos) {
    while (pos < rec.size() && is_blank_fio(rec[pos])) ++pos;
    if (pos < rec.size() && is_comma(rec[pos])) {
        ++pos;
        return true;
    }
    return false;
}

// A repeat count r* at pos (digits then '*'), pos moved past the '*': 0 when there is
// none, -1 when it is not a count.
long long take_repeat(std::string_view rec, std::size_t& pos) {
    std::size_t k = pos;
    while (k < rec.size() && rec[k] >= '0' && rec[k] <= '9') ++k;
    if (k == pos || k >= rec.size() || rec[k] != '*') return 0;
    long long r = 0;
    if (!detail::parse_int(rec.substr(pos, k - pos), r, 0, 1 << 30) || r < 1) return -1;
    pos = k + 1;
    return r;
}

// Quoted text from its delimiter at pos: a doubled delimiter stands for one, and the text
// may go on on the next records. `end` is past the closing delimiter.
int take_quoted(RecordSource& src, std::string_view& rec, std::size_t pos, std::string& text, std::size_t& end) {
    const char q = rec[pos];
    text.clear();
    std::size_t k = pos + 1;
    while (true) {
        if (k >= rec.size()) {
            if (const int st = src.next(rec); st != IO_OK) return st;
            k = 0;
            continue;
        }
        if (rec[k] == q) {
            if (k + 1 < rec.size() && rec[k + 1] == q) {
                text.push_back(q);
                k += 2;
                continue;
            }
            break;
        }
        text.push_back(rec[k]);
        ++k;
    }
    end = k + 1;
    return IO_OK;
}

int list_read(RecordSource& src, std::span<const Ref> refs) {
    // The one-pass form of a plain number below never gives a non-finite value.
    const bool finite = (src.unit && src.unit->finite_reals) || (src.records && src.records->finite_reals);
    // Whether a place kept its value (a null value or '/'); told to a text of records.
    bool kept = false;
    struct Tell {
        RecordSource& s;
        bool& k;
        ~Tell() {
            if (s.records) s.records->complete = !k;
        }
    } tell{src, kept};
    std::string_view rec;
    int st = src.next(rec);
    if (st != IO_OK) return st;
    std::size_t pos = 0;
    std::size_t item = 0;
    // A value directly after a separator comma, or at the start, may be null.
    bool after_comma = true;
    std::string qtext;

    while (item < refs.size()) {
        // Skip blanks; record ends act as blanks.
        while (true) {
            while (pos < rec.size() && is_blank_fio(rec[pos])) ++pos;
            if (pos < rec.size()) break;
            st = src.next(rec);
            if (st != IO_OK) return st;
            pos = 0;
        }
        const char c = rec[pos];
        // The common case first: plain numbers for real places, parsed in one pass each,
        // one after the other while blanks alone part them on the record.
        if (const Ref::Kind k = refs[item].kind; k == Ref::Kind::Real || k == Ref::Kind::Double) {
            const char* const b = rec.data() + pos;
            const char* const e = rec.data() + rec.size();
            const std::size_t first = item;
            const char* const p = k == Ref::Kind::Real ? take_reals<float>(b, e, refs, item, k)
                                                        : take_reals<double>(b, e, refs, item, k);
            if (item > first) {
                pos = static_cast<std::size_t>(p - rec.data());
                after_comma = take_separator(rec, pos);
                continue;
            }
        }
        if (c == '/') {
            kept = true;
            return IO_OK;
        }
        if (c == ',' || c == ';') {
            if (after_comma) {
                ++item;  // null value: the place keeps its value
                kept = true;
            }
            after_comma = true;
            ++pos;
            continue;
        }
        // A value, possibly with a repeat count.
        std::size_t end = pos;
        bool quoted = false;
        std::size_t repeat = 1;
        std::string_view tok;
        if (const long long r = take_repeat(rec, pos); r < 0) {
            return IO_ERR;
        } else if (r > 0) {
            repeat = static_cast<std::size_t>(r);
            // r* followed by a separator is r null values.
            if (pos >= rec.size() || is_blank_fio(rec[pos]) || is_comma(rec[pos]) || rec[pos] == '/') {
                item += repeat;
                kept = true;
                after_comma = take_separator(rec, pos);
                continue;
            }
        }
        if (rec[pos] == '\'' || rec[pos] == '"') {
            quoted = true;
            st = take_quoted(src, rec, pos, qtext, end);
            if (st != IO_OK) return st;
        } else {
            end = pos;
            while (end < rec.size() && !is_blank_fio(rec[end]) && !is_comma(rec[end]) && rec[end] != '/') ++end;
            tok = rec.substr(pos, end - pos);
        }
        for (std::size_t r = 0; r < repeat && item < refs.size(); ++r, ++item) {
            if (!store_value(refs[item], tok, quoted, qtext, finite)) return IO_ERR;
        }
        pos = end;
        after_comma = take_separator(rec, pos);
    }
    return IO_OK;
}

void put_le32(std::string& out, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((v >> (8 * k)) & 0xffu));
}

// Bytes from the unit's position to the end of its file; as many as can be for a stream
// that is not a regular file.
std::uint64_t bytes_left(Unit& u) {
    struct stat st {};
    const off_t pos = ftello(u.fp);
    if (pos < 0 || fstat(fileno(u.fp), &st) != 0 || !S_ISREG(st.st_mode))
        return std::numeric_limits<std::uint64_t>::max();
    return st.st_size > pos ? static_cast<std::uint64_t>(st.st_size - pos) : 0;
}

std::uint32_t get_le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Writes.

int write_items(int unit, std::string_view format, const Items& items) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return IO_NOT_OPEN;
    thread_local detail::FormattedOutput out;  // its records' room is reused write after write
    // An error message on the console is known by the system's own text: the format's
    // literals and the program's own texts among the items.
    out.watch_errors = unit == 6;
    detail::format_records_into(format, items, out);
    if (out.error_records > 0) note_failure();
    prepare_write(*u);
    const std::optional<detail::LostInFile> lost = detail::lost_in_statement(*u, out);
    if (u->capture && out.lost_record >= 0 && !u->capture_lost) {
        std::fflush(u->fp);
        u->capture_lost = detail::lost_value(out);
        u->capture_lost_at = ftello(u->fp);
        u->capture_lost_record = out.lost_record;
    }
    {
        // Each record with its newline in one write: the next statement assigns the record anew.
        const std::size_t n = out.records.size();
        std::size_t bytes = 0;
        for (std::size_t k = 0; k < n; ++k) {
            std::string& r = out.records[k];
            if (out.advance || k + 1 < n) r.push_back('\n');
            bytes += r.size();
        }
        Statement st(*u, bytes);
        for (const std::string& r : out.records) st.put(r);
    }
    if (out.records.size() > 1 || (!out.records.empty() && out.records[0].capacity() > (1u << 16)))
        out.records.clear();  // the room of a usual one-record statement is what is worth keeping
    const int status = out.status;
    if (lost) detail::report_lost(*u, *lost);  // a write of its own on the console
    if (std::ferror(u->fp)) {
        std::clearerr(u->fp);
        return IO_ERR;
    }
    return status;
}

int write_line(int unit, std::string_view text) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return IO_NOT_OPEN;
    prepare_write(*u);
    const std::optional<detail::LostInFile> lost = detail::lost_in_line(*u, text);
    {
        Statement st(*u, text.size() + 1);
        st.put(text);
        st.newline();
    }
    if (lost) detail::report_lost(*u, *lost);
    if (std::ferror(u->fp)) {
        std::clearerr(u->fp);
        return IO_ERR;
    }
    return IO_OK;
}

int write_text(int unit, std::string_view text) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return IO_NOT_OPEN;
    prepare_write(*u);
    const std::optional<detail::LostInFile> lost = detail::lost_in_line(*u, text);
    {
        Statement st(*u, text.size());
        st.put(text);
    }
    if (lost) detail::report_lost(*u, *lost);
    if (u->fp == stdout) flush_stream(stdout);
    if (std::ferror(u->fp)) {
        std::clearerr(u->fp);
        return IO_ERR;
    }
    return IO_OK;
}

int error_line(int unit, std::string_view text) {
    note_failure();
    return write_line(unit, text);
}

int write_list_items(int unit, const Items& items) {
    if (unit != 6) {
        Unit* u = units().find(unit);
        if (!u || !u->fp) return IO_NOT_OPEN;
        prepare_write(*u);
        const std::optional<detail::LostInFile> lost = detail::lost_in_list(*u, items);
        if (lost) u->lost_noted = true;  // the text itself is no news
        const int status = write_line(unit, list_items_text(items));
        if (lost) detail::report_lost(*u, *lost);
        return status;
    }
    thread_local std::string text, system;
    detail::list_record(items, text, &system);
    if (is_error_message(system)) note_failure();
    return write_line(unit, text);
}

// ---------------------------------------------------------------------------------------
// Reads.

int read_line(int unit, std::string& line) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return IO_NOT_OPEN;
    if (!u->formatted) return IO_ERR;
    std::string_view rec;
    const int st = next_record(*u, rec);
    if (st == IO_OK) line.assign(rec);
    return st;
}

int read_list(int unit, const Refs& refs) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return IO_NOT_OPEN;
    if (!u->formatted) return IO_ERR;
    RecordSource src;
    src.unit = u;
    return list_read(src, refs.refs());
}

int read_list_text(std::string_view text, const Refs& refs) {
    RecordSource src;
    src.text = text;
    return list_read(src, refs.refs());
}

int read_list_records(TextRecords& text, const Refs& refs) {
    RecordSource src;
    src.records = &text;
    return list_read(src, refs.refs());
}

std::int64_t tell(int unit) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return -1;
    if (u->last == LastOp::Write) flush_stream(u->fp);
    const off_t at = ftello(u->fp);
    if (at < 0) return -1;
    return static_cast<std::int64_t>(at) - static_cast<std::int64_t>(u->rend - u->rpos);
}

int seek(int unit, std::int64_t pos) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return IO_NOT_OPEN;
    if (u->last == LastOp::Write) flush_stream(u->fp);
    u->rpos = u->rend = 0;
    u->past_end = false;
    u->last = LastOp::None;
    return fseeko(u->fp, static_cast<off_t>(pos), SEEK_SET) == 0 ? IO_OK : IO_ERR;
}

int file_descriptor(int unit) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return -1;
    struct stat st {};
    if (fstat(fileno(u->fp), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return fileno(u->fp);
}

int read_format(int unit, std::string_view format, const Refs& refs) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return IO_NOT_OPEN;
    if (!u->formatted) return IO_ERR;
    return detail::read_format_records(
        [u](std::string& rec) {
            std::string_view v;
            const int st = next_record(*u, v);
            if (st == IO_OK) rec.assign(v);
            return st;
        },
        format, refs);
}

// ---------------------------------------------------------------------------------------
// Units and files.

namespace {

// The file the console's output goes to (/dev/stdout of a run whose output is redirected to
// a file): written where it stands, beside the console's own lines.
bool console_file(const struct stat& st) {
    for (const int fd : {1, 2}) {
        struct stat c {};
        if (::fstat(fd, &c) == 0 && c.st_dev == st.st_dev && c.st_ino == st.st_ino) return true;
    }
    return false;
}

// The stream of an open on PATH by the rules of its status; false when the status refuses
// (Old and nothing `there`, New and something there). `regular`: what is there is a
// regular file.
bool open_stream(const OpenRequest& how, const char* path, bool there, bool regular, detail::Unit& u, FILE*& fp) {
    switch (how.status) {
        case FileStatus::Old:
            if (!there) return false;
            fp = std::fopen(path, how.action == FileAction::Read ? "rb" : "r+b");
            if (!fp && how.action == FileAction::ReadWrite) fp = std::fopen(path, "rb");
            break;
        case FileStatus::New: {
            if (there) return false;
            const int fd = ::open(path, O_RDWR | O_CREAT | O_EXCL, 0666);
            if (fd >= 0) fp = fdopen(fd, "w+b");
            break;
        }
        case FileStatus::Replace:
            // A regular file found is emptied only when the first record is written or
            // the unit is closed without deletion: a command that fails first leaves it.
            if (there && regular) {
                fp = open_untruncated(path);
                u.truncate_pending = fp != nullptr;
            } else {
                fp = std::fopen(path, "w+b");
            }
            break;
        case FileStatus::Unknown:
            if (there) {
                fp = std::fopen(path, how.action == FileAction::Read ? "rb" : "r+b");
                if (!fp && how.action == FileAction::ReadWrite) fp = std::fopen(path, "rb");
            } else {
                fp = std::fopen(path, "w+b");
            }
            break;
        case FileStatus::Scratch:
            break;
    }
    return true;
}

// U is connected to the file a name leads to (its resolved_path KEY), under any spelling,
// or (when the file is `there`) under another hard link.
bool connected_to(const Unit& u, const std::string& key, bool there) {
    if (!u.owned || u.key.empty()) return false;
    std::error_code ec;
    return u.key == key || (there && std::filesystem::equivalent(key, u.key, ec));
}

// The unit other than `unit` that writes the file KEY leads to (a regular file or a name not
// made yet), or -1: two writers on one file would interleave their records.
int other_writer(int unit, const std::string& key, bool exists) {
    return units().find_if([&](int k, const Unit& u) { return k != unit && u.writes && connected_to(u, key, exists); });
}

}  // namespace

int open(int unit, const OpenRequest& how) {
    if (unit == 5 || unit == 6 || unit == 0) return IO_OPEN_FAIL;
    close(unit);
    auto u = std::make_unique<Unit>();
    u->formatted = how.form == FileForm::Formatted;
    FILE* fp = nullptr;
    if (how.status == FileStatus::Scratch) {
        fp = std::tmpfile();
        u->scratch = true;
    } else {
        if (how.file.empty()) return IO_OPEN_FAIL;
        struct stat st {};
        const bool exists = ::stat(how.file.c_str(), &st) == 0;
        if (exists && S_ISDIR(st.st_mode)) return IO_OPEN_FAIL;
        if (how.regular_only && exists && !S_ISREG(st.st_mode)) return IO_OPEN_FAIL;
        // A file to be read must hold records that end (a device such as /dev/zero never
        // does), and a FIFO would hold the run until some writer came: regular files only.
        const bool to_read = how.status == FileStatus::Old || how.action == FileAction::Read;
        if (exists && to_read && !readable_input(how.file)) return IO_OPEN_FAIL;
        // An open that may write keeps the user's files: no directory, FIFO, socket or
        // block device, no file the run reads.
        const bool may_write = how.status != FileStatus::Old && how.action != FileAction::Read;
        if (exists && may_write && !writable_output(how.file)) return IO_OPEN_FAIL;
        // A file the user may not write fails here, as its own open would: it is neither
        // opened for reading in its place nor replaced through its folder by a sibling.
        if (exists && may_write && ::faccessat(AT_FDCWD, how.file.c_str(), W_OK, AT_EACCESS) != 0) return IO_OPEN_FAIL;
        u->key = resolved_path(how.file);
        const bool to_file = !exists || S_ISREG(st.st_mode);
        if (may_write && to_file) {
            if (const int other = other_writer(unit, u->key, exists); other >= 0) {
                write(6, msg::ERR_OUTPUT_TWICE, how.file, other);
                return IO_OPEN_FAIL;
            }
            u->writes = true;
        }
        u->unanswered = unanswered_noted();
        // Inside a command, a regular file or a new name goes through a sibling: a new name
        // from here, a file that is there from its first write. A name written earlier in
        // the command is the sibling written so far, to read or to write.
        std::string target = how.file;
        const bool written = detail::pending_sibling(how.file, target);
        bool there = exists || written, fresh = false;
        if (written) {
            if (may_write) u->sibling = target;
        } else if (const int level = detail::command_level();
                   level > 0 && may_write && (!exists || (S_ISREG(st.st_mode) && !console_file(st)))) {
            if (!exists && detail::new_sibling(how.file, level, u->unanswered, target)) {
                u->sibling = target;
                fresh = true;
            } else if (exists) {
                u->guard = level;
            }
        }
        const char* path = target.c_str();
        if (fresh) {
            // Made empty: a truncating open would make ext4 write it out at its close.
            fp = open_untruncated(path);
            if (!fp) detail::sibling_closed(*u, true);
        } else if (!open_stream(how, path, there, written || S_ISREG(st.st_mode), *u, fp)) {
            return IO_OPEN_FAIL;
        }
        u->name = how.file;
        u->created = !exists;
        if (fp && may_write && u->sibling.empty()) note_output_open(how.file, !exists);
    }
    if (!fp) return IO_OPEN_FAIL;
    u->wbuf = std::make_unique_for_overwrite<char[]>(detail::STREAM_BUFFER);
    std::setvbuf(fp, u->wbuf.get(), _IOFBF, detail::STREAM_BUFFER);
    // One thread uses the units: the stream's own lock would only cost time on every line.
    __fsetlocking(fp, FSETLOCKING_BYCALLER);
    if (how.position == FilePosition::Append) std::fseek(fp, 0, SEEK_END);
    if (struct stat st {}; u->formatted && fstat(fileno(fp), &st) == 0 && S_ISREG(st.st_mode)) u->bulk = true;
    u->fp = fp;
    units().slot(unit) = std::move(u);
    return IO_OK;
}

int close(int unit, bool remove) {
    auto& s = units().slot(unit);
    if (!s) return IO_OK;
    if (!s->owned) {
        flush_stream(s->fp);
        return IO_OK;  // the console stays connected
    }
    if (s->truncate_pending && !remove) {
        if (s->guard > 0 && s->sibling.empty()) detail::write_to_sibling(*s, 0);
        std::fflush(s->fp);
        if (ftruncate(fileno(s->fp), 0) != 0) { /* the close reports what failed */ }
    }
    const bool failed = std::fclose(s->fp) != 0;
    s->fp = nullptr;
    // Only a file that this run's open created goes; what the user had stays. A sibling
    // waits for the end of its command, or goes with what it holds.
    if (!s->sibling.empty()) {
        detail::sibling_closed(*s, remove || failed);
    } else if (remove && !s->scratch && !s->name.empty() && s->guard == 0) {
        discard_created(s->name);
    }
    s.reset();
    return failed ? IO_ERR : IO_OK;
}

int close_and_delete(int unit) {
    Unit* u = units().find(unit);
    // Inside a command the file found stays as it was: only what this unit wrote goes.
    if (u && (!u->sibling.empty() || u->guard > 0)) return close(unit, true);
    const std::string name = u && u->owned && !u->scratch ? u->name : std::string();
    const int st = close(unit);
    if (!name.empty() && !read_by_run(name)) remove_file(name);
    return st;
}

bool is_open(int unit) {
    Unit* u = units().find(unit);
    return u && u->fp;
}

bool file_exists(std::string_view name) {
    if (name.empty()) return false;
    if (std::string written; detail::pending_sibling(name, written)) return true;
    struct stat st {};
    return ::stat(std::string(name).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

UnitInfo inquire(int unit) {
    UnitInfo info;
    Unit* u = units().find(unit);
    if (!u || !u->fp) return info;
    info.open = true;
    info.name = u->name;
    info.form = u->formatted ? FileForm::Formatted : FileForm::Unformatted;
    info.finite_reals = u->finite_reals;
    info.created = u->created;
    return info;
}

int unit_of_file(std::string_view name) {
    if (name.empty()) return -1;
    const std::string key = resolved_path(name);
    return units().find_if([&](int, const Unit& u) { return connected_to(u, key, true); });
}

void set_finite_reals(int unit, bool on) {
    if (Unit* u = units().find(unit); u && u->fp && u->owned) u->finite_reals = on;
}

int rewind(int unit) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return IO_NOT_OPEN;
    if (!u->owned) return IO_OK;
    u->rpos = u->rend = 0;
    std::fflush(u->fp);
    std::rewind(u->fp);
    u->past_end = false;
    u->last = LastOp::None;
    return IO_OK;
}

int backspace(int unit) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return IO_NOT_OPEN;
    if (!u->owned) return IO_ERR;
    settle(*u);
    std::fflush(u->fp);
    u->last = LastOp::None;
    if (u->past_end) {
        // After an end-of-file condition the file stands behind its last record.
        u->past_end = false;
        std::fseek(u->fp, 0, SEEK_END);
        return IO_OK;
    }
    const off_t pos = ftello(u->fp);
    if (pos <= 0) return IO_OK;
    const int fd = fileno(u->fp);
    if (!u->formatted) {
        unsigned char m[4];
        if (pos < 8 || pread(fd, m, 4, pos - 4) != 4) return IO_ERR;
        const off_t len = static_cast<off_t>(get_le32(m));
        const off_t start = pos - 8 - len;
        if (start < 0) return IO_ERR;
        fseeko(u->fp, start, SEEK_SET);
        return IO_OK;
    }
    // The previous record starts after the newline before the one that ends it.
    off_t p = pos;
    char c = 0;
    if (pread(fd, &c, 1, p - 1) == 1 && c == '\n') --p;
    char chunk[4096];
    off_t start = 0;
    bool found = false;
    while (p > 0 && !found) {
        const off_t n = std::min<off_t>(p, sizeof chunk);
        if (pread(fd, chunk, static_cast<std::size_t>(n), p - n) != n) return IO_ERR;
        for (off_t k = n - 1; k >= 0; --k) {
            if (chunk[k] == '\n') {
                start = p - n + k + 1;
                found = true;
                break;
            }
        }
        p -= n;
    }
    fseeko(u->fp, found ? start : 0, SEEK_SET);
    return IO_OK;
}

int endfile(int unit) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return IO_NOT_OPEN;
    settle(*u);
    std::fflush(u->fp);
    const off_t pos = ftello(u->fp);
    if (u->owned && u->guard > 0 && u->sibling.empty() && pos >= 0) detail::write_to_sibling(*u, pos);
    if (u->owned && pos >= 0 && ftruncate(fileno(u->fp), pos) != 0) return IO_ERR;
    return IO_OK;
}

int flush(int unit) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return IO_NOT_OPEN;
    return flush_stream(u->fp) == 0 ? IO_OK : IO_ERR;
}

void flush_all() {
    units().for_each([](int, Unit& u) { flush_stream(u.fp); });
}

void flush_together(std::span<const int> group, std::size_t room) {
    bool due = false;
    for (const int unit : group) {
        const Unit* u = unit > 0 ? units().find(unit) : nullptr;
        if (u && u->fp && u->owned && u->last == LastOp::Write)
            due = due || !u->put_at_start || u->put_bytes > detail::STREAM_BUFFER - std::min(room, detail::STREAM_BUFFER);
    }
    if (!due) return;
    const InterruptsHeld held;
    for (const int unit : group) {
        Unit* u = unit > 0 ? units().find(unit) : nullptr;
        if (!u || !u->fp || !u->owned || u->last != LastOp::Write) continue;
        std::fflush(u->fp);
        u->put_at_start = true;
        u->put_bytes = 0;
    }
}

void close_range(int lo, int hi) {
    // Only connected units can be open: walk the table, not the whole number range.
    std::vector<int> open_units;
    units().for_each([&](int k, Unit&) { open_units.push_back(k); });
    for (int k : open_units) {
        if (k < lo || k > hi || k == 0 || k == 5 || k == 6) continue;
        close(k);
    }
}

// ---------------------------------------------------------------------------------------
// Unformatted records.

int write_unformatted_items(int unit, const Items& items) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return IO_NOT_OPEN;
    if (u->formatted) return IO_ERR;
    std::string rec;
    rec.reserve(8 + items.size() * 4);
    put_le32(rec, 0);
    for (const Item& it : items.items()) {
        switch (it.kind) {
            case Item::Kind::Int:
                if (it.bytes == 8) {
                    const long long v = it.i;
                    rec.append(reinterpret_cast<const char*>(&v), 8);
                } else {
                    const auto v = static_cast<std::int32_t>(it.i);
                    rec.append(reinterpret_cast<const char*>(&v), 4);
                }
                break;
            case Item::Kind::Real:
                if (it.bytes == 4) {
                    const auto v = static_cast<float>(it.r);
                    rec.append(reinterpret_cast<const char*>(&v), 4);
                } else {
                    rec.append(reinterpret_cast<const char*>(&it.r), 8);
                }
                break;
            case Item::Kind::Logical: {
                const std::int32_t v = it.i ? 1 : 0;
                rec.append(reinterpret_cast<const char*>(&v), 4);
                break;
            }
            case Item::Kind::Text:
                rec.append(it.s);
                break;
        }
    }
    const std::uint64_t len = rec.size() - 4;
    if (len > 0x7fffffffu) return IO_ERR;
    for (int k = 0; k < 4; ++k) rec[static_cast<std::size_t>(k)] = static_cast<char>((len >> (8 * k)) & 0xffu);
    put_le32(rec, static_cast<std::uint32_t>(len));
    prepare_write(*u);
    {
        Statement st(*u, rec.size());
        st.put(rec);
    }
    if (std::ferror(u->fp)) {
        std::clearerr(u->fp);
        return IO_ERR;
    }
    return IO_OK;
}

int read_record(int unit, std::vector<char>& bytes) {
    Unit* u = units().find(unit);
    if (!u || !u->fp) return IO_NOT_OPEN;
    if (u->formatted) return IO_ERR;
    flush_for_read(*u);
    unsigned char m[4];
    const std::size_t got = std::fread(m, 1, 4, u->fp);
    if (got == 0 && std::feof(u->fp)) {
        std::clearerr(u->fp);
        u->past_end = true;
        return IO_EOF;
    }
    if (got != 4) {
        std::clearerr(u->fp);
        return IO_ERR;  // a cut record marker
    }
    const std::uint32_t len = get_le32(m);
    // A damaged marker must not size the buffer: the record and its trailing marker have
    // to be in what is left of the file.
    if (len > 0x7fffffffu || std::uint64_t{len} + 4 > bytes_left(*u)) return IO_ERR;
    try {
        bytes.resize(len);
    } catch (const std::bad_alloc&) {
        return IO_ERR;
    }
    if (len && std::fread(bytes.data(), 1, len, u->fp) != len) {
        std::clearerr(u->fp);
        return IO_ERR;
    }
    unsigned char t[4];
    if (std::fread(t, 1, 4, u->fp) != 4 || get_le32(t) != len) {
        std::clearerr(u->fp);
        return IO_ERR;
    }
    return IO_OK;
}

int read_unformatted_refs(int unit, const Refs& refs) {
    static thread_local std::vector<char> rec;
    const int st = read_record(unit, rec);
    if (st != IO_OK) return st;
    std::size_t at = 0;
    auto take = [&](void* dst, std::size_t n) {
        if (at + n > rec.size()) return false;
        std::memcpy(dst, rec.data() + at, n);
        at += n;
        return true;
    };
    for (const Ref& r : refs.refs()) {
        bool ok = true;
        switch (r.kind) {
            case Ref::Kind::Int: {
                std::int32_t v;
                ok = take(&v, 4);
                if (ok) *static_cast<int*>(r.p) = v;
                break;
            }
            case Ref::Kind::Int64:
                ok = take(r.p, 8);
                break;
            case Ref::Kind::Real:
                ok = take(r.p, 4);
                break;
            case Ref::Kind::Double:
                ok = take(r.p, 8);
                break;
            case Ref::Kind::Logical: {
                std::int32_t v;
                ok = take(&v, 4);
                if (ok) *static_cast<bool*>(r.p) = v != 0;
                break;
            }
            case Ref::Kind::Text:
            case Ref::Kind::FixedText: {
                auto& s = *static_cast<std::string*>(r.p);
                const std::size_t n = r.kind == Ref::Kind::FixedText ? static_cast<std::size_t>(std::max(r.len, 0)) : s.size();
                if (at + n > rec.size()) {
                    ok = false;
                } else {
                    s.assign(rec.data() + at, n);
                    at += n;
                }
                break;
            }
        }
        if (!ok) return IO_SHORT_RECORD;
    }
    return IO_OK;
}

// ---------------------------------------------------------------------------------------
// Console redirection.

struct UnitCapture::State {
    int unit;
    std::unique_ptr<Unit> saved;
    char* mem = nullptr;
    std::size_t size = 0;
    FILE* fp = nullptr;
};

namespace {
// Connects `unit` to a stream the caller owns and returns what was connected before.
std::unique_ptr<Unit> redirect(int unit, FILE* fp) {
    auto u = std::make_unique<Unit>();
    u->fp = fp;
    u->owned = false;
    std::unique_ptr<Unit> saved = std::move(units().slot(unit));
    units().slot(unit) = std::move(u);
    return saved;
}
}  // namespace

UnitCapture::UnitCapture(int unit) : st_(new State{unit, nullptr}) {
    flush_all();
    st_->fp = open_memstream(&st_->mem, &st_->size);
    st_->saved = redirect(unit, st_->fp);
    units().slot(unit)->capture = true;
}

UnitCapture::~UnitCapture() {
    units().slot(st_->unit) = std::move(st_->saved);
    std::fclose(st_->fp);
    std::free(st_->mem);
    delete st_;
}

std::string UnitCapture::text() {
    std::fflush(st_->fp);
    return std::string(st_->mem ? st_->mem : "", st_->size);
}

std::optional<UnitCapture::Loss> UnitCapture::lost() {
    const Unit* u = units().find(st_->unit);
    if (!u || !u->capture_lost) return std::nullopt;
    const std::string t = text();
    const auto at = static_cast<std::size_t>(std::clamp<long long>(u->capture_lost_at, 0, static_cast<long long>(t.size())));
    const auto before = std::count(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    return Loss{*u->capture_lost, static_cast<long long>(before) + u->capture_lost_record + 1};
}

void UnitCapture::clear() {
    std::fflush(st_->fp);
    std::fseek(st_->fp, 0, SEEK_SET);
    st_->size = 0;
    if (st_->mem) st_->mem[0] = '\0';
}

struct UnitFeed::State {
    int unit;
    std::string input;
    std::unique_ptr<Unit> saved;
    FILE* fp = nullptr;
};

UnitFeed::UnitFeed(std::string input, int unit) : st_(new State{unit, std::move(input), nullptr}) {
    st_->fp = st_->input.empty() ? std::fopen("/dev/null", "r")
                                 : fmemopen(st_->input.data(), st_->input.size(), "r");
    st_->saved = redirect(unit, st_->fp);
}

UnitFeed::~UnitFeed() {
    units().slot(st_->unit) = std::move(st_->saved);
    if (st_->fp) std::fclose(st_->fp);
    delete st_;
}

}  // namespace zeview::core
