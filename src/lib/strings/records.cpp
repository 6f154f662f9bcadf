// records.cpp: arrays of one type written and read one value per record, free-form or
// unformatted; single values as unformatted records; texts as records; comment records
// ("!" as the first significant character within 64) skipped before input.
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {

// A class A reader met the end of its file: that is an input error of the run, not a result.
int class_a(int unit, int status) {
    // An end of file stops the run with the unit in the message; any other status, zero or an
    // error, goes back to the caller.
    if (status == core::IO_EOF)
        core::STOPRUN(1, core::fmt("('ERR??? - End of file reading the records of unit',i4)", unit));
    return status;
}

// fmt selects one list-directed record per value, else one unformatted record per value; the first
// failing write returns true and leaves later values unwritten; an empty span writes nothing and
// returns false.
template <class T>
bool write_each(bool fmt, int unit, std::span<const T> a) {
    for (const T& v : a) {
        const int st = fmt ? core::write_list(unit, v) : core::write_unformatted(unit, v);
        if (st != 0) return true;
    }
    return false;
}

// Values read before a failure stay stored; an end of file stops the run instead of returning.
template <class T>
bool read_each(bool fmt, int unit, std::span<T> a) {
    for (T& v : a) {
        const int st = fmt ? core::read(unit, v) : core::read_unformatted(unit, v);
        if (class_a(unit, st) != 0) return true;
    }
    return false;
}

// The trimmed text (space or NUL) as one record.
int write_trimmed(bool fmt, int unit, std::string_view t) {
    // Cut after last0, so trailing blanks and NULs are not written.
    const std::string_view w = t.substr(0, static_cast<std::size_t>(last0(t)));
    return fmt ? core::write_line(unit, w) : core::write_unformatted(unit, w);
}

}  // namespace

bool WriteArrL4(bool fmt, int unit, std::span<const bool> a) { return write_each(fmt, unit, a); }
bool ReadArrL4(bool fmt, int unit, std::span<bool> a) { return read_each(fmt, unit, a); }
bool WriteArrI4(bool fmt, int unit, std::span<const int> a) { return write_each(fmt, unit, a); }
bool ReadArrI4(bool fmt, int unit, std::span<int> a) { return read_each(fmt, unit, a); }
bool WriteArrR8(bool fmt, int unit, std::span<const double> a) { return write_each(fmt, unit, a); }
// The B forms only forward to the plain ones.
bool WriteArrR8B(bool fmt, int unit, std::span<const double> a) { return WriteArrR8(fmt, unit, a); }
bool ReadArrR8(bool fmt, int unit, std::span<double> a) { return read_each(fmt, unit, a); }
bool ReadArrR8B(bool fmt, int unit, std::span<double> a) { return ReadArrR8(fmt, unit, a); }

bool SkipCommentLines(int unit) {
    int ios = 0;
    SkipCommentLinesIos(unit, ios);
    return ios != 0;
}

// In formatted mode comment records are skipped before every value, so comments may sit between
// values; an end of file here returns true rather than stopping the run. Unformatted reads skip
// nothing.
bool ReadArrI4Skip(bool fmt, int unit, std::span<int> a) {
    for (int& v : a) {
        if (fmt) {
            if (SkipCommentLines(unit) || core::read(unit, v) != 0) return true;
        } else if (core::read_unformatted(unit, v) != 0) {
            return true;
        }
    }
    return false;
}

// Skips comment records, then reads all of a with a single read; an empty a consumes and discards
// one record. The unformatted form skips no comments but reads or discards one record in the same
// way.
bool SkipCommentLinesL(bool fmt, int unit, std::span<int> a) {
    if (fmt) {
        if (SkipCommentLines(unit)) return true;
        if (a.empty()) {
            std::string line;
            return core::read_line(unit, line) != 0;
        }
        return core::read(unit, a) != 0;
    }
    if (a.empty()) {
        std::vector<char> rec;
        return core::read_record(unit, rec) != 0;
    }
    return core::read_unformatted(unit, a) != 0;
}

// One integer, read as a span of one.
bool ReadI4Skip(bool fmt, int unit, int& v) { return SkipCommentLinesL(fmt, unit, std::span<int>(&v, 1)); }

namespace {
template <class T>
bool xfer(bool rd, int unit, T& v) {
    // rd reads one unformatted record into v, otherwise writes v; true on any nonzero status.
    return (rd ? core::read_unformatted(unit, v) : core::write_unformatted(unit, v)) != 0;
}
}  // namespace

bool XferR8(bool rd, int unit, double& v) { return xfer(rd, unit, v); }
bool XferR4(bool rd, int unit, float& v) { return xfer(rd, unit, v); }
bool XferI4(bool rd, int unit, int& v) { return xfer(rd, unit, v); }
bool XferL4(bool rd, int unit, bool& v) { return xfer(rd, unit, v); }

bool WriteArrTxtTrim(bool fmt, int unit, std::span<const std::string> texts) {
    for (const std::string& t : texts)
        if (write_trimmed(fmt, unit, t) != 0) return true;
    return false;
}

// Formatted: one line per text; unformatted: one record read into the fixed length of t. An end of
// file stops the run as in read_each.
bool ReadArrTxt(bool fmt, int unit, std::span<std::string> texts) {
    for (std::string& t : texts) {
        int st = 0;
        if (fmt) {
            std::string line;
            st = class_a(unit, core::read_line(unit, line));
            if (st == 0) assign(t, line);
        } else {
            st = class_a(unit, core::read_unformatted(unit, core::FixedText{t, len(t)}));
        }
        if (st != 0) return true;
    }
    return false;
}

bool WriteArrTxt(bool fmt, int unit, std::span<const std::string> texts) {
    for (const std::string& t : texts) {
        // Only the formatted form is trimmed; unformatted records keep trailing blanks, unlike
        // WriteArrTxtTrim.
        const int st = fmt ? write_trimmed(true, unit, t) : core::write_unformatted(unit, std::string_view(t));
        if (st != 0) return true;
    }
    return false;
}

bool WriteTxtFull(bool fmt, int unit, std::string_view text) {
    return (fmt ? write_trimmed(true, unit, text) : core::write_unformatted(unit, text)) != 0;
}

// Blanks only are trimmed here: a NUL is an ordinary character of the text.
bool WriteTxt(bool fmt, bool adjust, int unit, std::string_view text) {
    if (!fmt) return core::write_unformatted(unit, text) != 0;
    const std::size_t first = text.find_first_not_of(' ');
    // An empty or all-blank text writes an empty record.
    if (first == std::string_view::npos) return core::write_line(unit, "") != 0;
    const std::size_t last = text.find_last_not_of(' ');
    // adjust drops the leading blanks too: "  ab  " is written as "ab", otherwise as "  ab".
    const std::size_t from = adjust ? first : 0;
    return core::write_line(unit, text.substr(from, last - from + 1)) != 0;
}

}  // namespace zeview::strings
