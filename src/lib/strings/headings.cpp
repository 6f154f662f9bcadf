// headings.cpp: heading and footer lines put into text files. The in-place forms write the
// new content to a private file beside the file and rename it over the file, so a failure
// at any point leaves the file as it was.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "core/file_ops.hpp"
#include "core/fio.hpp"
#include "core/interrupts.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;
namespace fs = std::filesystem;

namespace {

// Puts heading lines in front of, or footer lines behind, the lines of a text file, and reports
// any failure to a list of units as a boxed error. The heading and footer forms share
// insert_in_place. It checks the units and the file, then builds a private working file beside the
// target. It writes the new lines and the copied records into it, copies the target's permissions
// onto it, and renames it over the target. InsertHeadingsToFile2_ writes the result to a second
// file instead. Every routine returns true on failure and false on success. kLineLen is the
// longest line written and the longest name the working name may grow to.
constexpr int kLineLen = 512;
constexpr int kSuffixLen = 24;  // "_working_file4683887.wrk": the room the working name needs

// Ties each public routine to its error-stamp prefix and label; in_place marks the forms that
// replace the file by a rename.
struct Family {
    const char* prefix;  // stamp date
    const char* label;   // routine label of the reports
    bool in_place;
};
constexpr Family kHeads{"110202", "Fun.InsertHeadingsToFile_()", true};
constexpr Family kFoots{"110220", "Fun.InsertFootersToFile_()", true};
constexpr Family kHeads2{"110102", "Fun.InsertHeadingsToFile2_()", false};

// Quotes a name up to its last non-blank character; a blank name is shown as one blank between the
// quotes.
std::string shown(std::string_view name) {
    const std::string_view t = trim0(name);
    return "\"" + (t.empty() ? std::string(" ") : std::string(name.substr(0, static_cast<std::size_t>(last0(name))))) +
           "\"";
}

// Each unit gets a blank list record, then a header built from prefix.code and the label, then the
// detail line; code 1405 gets one more blank record before the detail.
void report(std::span<const int> units, const Family& fam, int code, const std::string& detail) {
    const char* label = (code == 1414 && fam.in_place && fam.prefix == kHeads.prefix) ? "Fun.InsertHeadingsToFile(_)"
                                                                                        : fam.label;
    for (const int u : units) {
        core::write_list(u);
        core::write_list(u, std::string(">>> ERROR(") + fam.prefix + "." + std::to_string(code) + ") in \"" + label +
                                "\"");
        if (code == 1405) core::write_list(u);
        core::write_line(u, detail);
    }
}

// A line as these routines write it: up to its last non-blank, a blank line as one blank.
std::string out_line(std::string_view t) {
    // A line is cut to kLineLen characters before its trailing blanks are dropped, so one longer
    // line is written shortened rather than refused.
    const int l = last0(t.substr(0, std::min<std::size_t>(t.size(), kLineLen)));
    return l == 0 ? std::string(" ") : std::string(t.substr(0, static_cast<std::size_t>(l)));
}

// Returns true on a failed write, matching the true-is-failure convention the callers test.
bool write_out(int unit, std::string_view t) { return core::write_line(unit, out_line(t)) != core::IO_OK; }

// Copies every record of `in` to `out`; true on a write failure (`read_failed` on a read
// error that is not the end of the file).
bool copy_records(int in, int out, bool& read_failed) {
    std::string line;
    read_failed = false;
    // The loop ends only at end of file, at a read error or at a write error, so every record is
    // copied or the caller learns why not.
    for (;;) {
        const int st = core::read_line(in, line);
        if (st == core::IO_EOF) return false;
        if (st != core::IO_OK) {
            read_failed = true;
            return false;
        }
        if (write_out(out, line)) return true;
    }
}

// n is the number of lines wanted and heads chooses front or back; a count above lines.size() is
// cut to the span's size.
bool insert_in_place(std::span<const int> units, const Family& fam, std::span<const std::string> lines, int n,
                     bool heads, int in_unit, int work_unit, std::string_view file) {
    // A zero or negative count is a success that leaves the file and both units untouched.
    if (n < 1) return false;
    // One unit cannot be both input and working file, because writing would close the input.
    if (in_unit == work_unit) {
        report(units, fam, 1405, core::fmt("(a,i4,a)", " *** Same input-output unit Nr.:", in_unit, " ***"));
        return true;
    }
    // Trailing blanks of the padded name are dropped before it is opened or used to build the
    // working name.
    const std::string name(file.substr(0, static_cast<std::size_t>(last0(file))));
    if (core::open(in_unit, {name, core::FileStatus::Old}) != core::IO_OK) {
        report(units, fam, 1410, " *** Input File: " + shown(file) + " not found *** ");
        return true;
    }
    // The file is replaced by a rename: never a device, FIFO or a file the run reads.
    if (!core::writable_output(name)) {
        report(units, fam, 1415, " *** Error writing to File: " + shown(file) + " *** ");
        core::close(in_unit);
        return true;
    }
    // Example: a 490-character name plus kSuffixLen 24 makes 514 > 512, so it is refused before
    // the working file is made.
    if (last0(file) + kSuffixLen > kLineLen) {
        report(units, fam, 1406, " *** Error building working file name based on " + shown(file) + " *** ");
        core::close(in_unit);
        return true;
    }
    // The working file: private and unique, beside the file so that the rename stays on its
    // file system.
    std::string work = name + "_working_fileXXXXXX";
    // make_private_file fills in the XXXXXX part and returns a descriptor, or a negative value
    // when no file was made.
    const int fd = core::make_private_file(work);
    // Every later failure goes through here, so the input is closed and the working file is
    // dropped on every error path; the file is removed only when make_private_file succeeded.
    const auto fail = [&](int code, const std::string& detail) {
        report(units, fam, code, detail);
        core::close(in_unit);
        if (core::is_open(work_unit)) core::close(work_unit, true);
        if (fd >= 0) core::remove_private_file(work);
        return true;
    };
    if (fd < 0) return fail(1412, " *** Error opening work File: " + shown(work) + " *** ");
    ::close(fd);
    // The descriptor was closed above so that the unit can open the same file by name.
    if (core::open(work_unit, {work, core::FileStatus::Unknown}) != core::IO_OK)
        return fail(1412, " *** Error opening work File: " + shown(work) + " *** ");
    // The lines to insert: at most n, and at most as many as the span holds.
    const std::span<const std::string> some = lines.first(std::min<std::size_t>(lines.size(), static_cast<std::size_t>(n)));
    // Headings go in before the copied records and footers after them, so the one routine serves
    // both families.
    if (heads)
        for (const std::string& h : some)
            if (write_out(work_unit, h)) return fail(1413, " *** Error writing to work File: " + shown(work) + " *** ");
    bool read_failed = false;
    // A write failure is checked before a read failure, so when both fail the work-file error is
    // the one reported.
    if (copy_records(in_unit, work_unit, read_failed))
        return fail(1413, " *** Error writing to work File: " + shown(work) + " *** ");
    if (read_failed) return fail(1410, " *** Input File: " + shown(file) + " not found *** ");
    if (!heads)
        for (const std::string& f : some)
            if (write_out(work_unit, f)) return fail(1413, " *** Error writing to work File: " + shown(work) + " *** ");
    core::close(in_unit);
    // A failing close can still lose buffered output, so it counts as a write failure and the
    // target is left untouched.
    if (core::close(work_unit) > 0) return fail(1413, " *** Error writing to work File: " + shown(work) + " *** ");
    std::error_code ec;
    // The replacement takes the target's permission bits; a failure to read or set them is ignored
    // and does not stop the rename.
    const fs::perms mode = fs::status(name, ec).permissions();
    if (!ec) fs::permissions(work, mode, ec);
    // The cleared code now holds only the rename's outcome.
    ec.clear();
    {
        const core::InterruptsHeld held;  // in place, or left for the handler to remove
        fs::rename(work, name, ec);
        // work is dropped from the private-file bookkeeping only after a successful rename; if the
        // rename fails, fail() removes it.
        if (!ec) core::forget_private(work);
    }
    if (ec) return fail(1415, " *** Error writing to File: " + shown(file) + " *** ");
    // Reached only after the rename, so a false return means the file now holds the new content.
    return false;
}

// A one-element view of s; s must outlive the span, which the wrappers keep by holding a local
// copy.
std::span<const std::string> one(const std::string& s) { return std::span<const std::string>(&s, 1); }

// List-directed: each record starts with one blank.
bool single_failed(std::span<const int> units, const char* first, const char* second) {
    // Adds a second report naming the wrapper and the routine it called, after the callee's own
    // report.
    for (const int u : units) {
        core::write_list(u, std::string(first));
        core::write_list(u, std::string(27, ' ') + "\"" + second + "\"");
    }
    return true;
}

}  // namespace

// Returns true on failure; the file is changed only when it returns false.
bool InsertHeadingsToFile_(std::span<const int> Units, std::span<const std::string> Heads, int nHeads, int InUnit,
                           int WorkUnit, std::string_view File) {
    return insert_in_place(Units, kHeads, Heads, nHeads, true, InUnit, WorkUnit, File);
}

bool InsertFootersToFile_(std::span<const int> Units, std::span<const std::string> Foots, int nFoots, int InUnit,
                          int WorkUnit, std::string_view File) {
    return insert_in_place(Units, kFoots, Foots, nFoots, false, InUnit, WorkUnit, File);
}

bool InsertHeadingToFile_(std::span<const int> Units, std::string_view Head, int InUnit, int WorkUnit,
                          std::string_view File) {
    const std::string h(Head);
    // On failure the callee has already reported; the wrapper adds its own trace lines and passes
    // the failure on.
    if (!InsertHeadingsToFile_(Units, one(h), 1, InUnit, WorkUnit, File)) return false;
    return single_failed(Units, ">>> ERROR(110102.2305) in \"Fun.InsertHeadingToFile_()\" from",
                         "Fun.InsertHeadingsToFile_()");
}

bool InsertFooterToFile_(std::span<const int> Units, std::string_view Foot, int InUnit, int WorkUnit,
                         std::string_view File) {
    const std::string f(Foot);
    // The footer wrapper follows the heading one, calling the footer routine with one line.
    if (!InsertFootersToFile_(Units, one(f), 1, InUnit, WorkUnit, File)) return false;
    return single_failed(Units, ">>> ERROR(110119.2305) in \"Fun.InsertFooterToFile_()\" from",
                         "Fun.InsertFootersToFile_()");
}

bool InsertHeadingsToFile2_(std::span<const int> Units, std::span<const std::string> Heads, int nHeads, int InUnit,
                            int OutUnit, std::string_view InFile, std::string_view OutFile) {
    // Unlike the in-place forms, the input file is never changed; the headings and copied records
    // go to OutFile.
    if (nHeads < 1) return false;
    const Family& fam = kHeads2;
    if (InUnit == OutUnit) {
        report(Units, fam, 1405, core::fmt("(a,i4,a)", " *** Same input-output unit Nr.:", InUnit, " ***"));
        return true;
    }
    const std::string in(InFile.substr(0, static_cast<std::size_t>(last0(InFile))));
    const std::string out(OutFile.substr(0, static_cast<std::size_t>(last0(OutFile))));
    if (core::open(InUnit, {in, core::FileStatus::Old}) != core::IO_OK) {
        report(Units, fam, 1410, " *** Input File: " + shown(InFile) + " not found *** ");
        return true;
    }
    const auto fail = [&](int code, const std::string& detail) {
        report(Units, fam, code, detail);
        core::close(InUnit);
        // Only an output this call created is removed; a file found keeps what it held.
        if (core::is_open(OutUnit)) core::close(OutUnit, true);
        return true;
    };
    // A blank output name is refused before any open, since it cannot name a file.
    if (out.empty() || core::open(OutUnit, {out, core::FileStatus::Unknown}) != core::IO_OK)
        return fail(1412, " *** Error opening Output File: " + shown(OutFile) + " *** ");
    // The headings are written first and the input records follow them, giving the same layout as
    // the in-place heading form.
    for (const std::string& h : Heads.first(std::min<std::size_t>(Heads.size(), static_cast<std::size_t>(nHeads))))
        if (write_out(OutUnit, h)) return fail(1413, " *** Error writing to Output File: " + shown(OutFile) + " *** ");
    bool read_failed = false;
    if (copy_records(InUnit, OutUnit, read_failed))
        return fail(1413, " *** Error writing to Output File: " + shown(OutFile) + " *** ");
    // Both units are closed on success; the status of these closes is not checked here.
    core::close(InUnit);
    core::close(OutUnit);
    return false;
}

bool InsertHeadingToFile2_(std::span<const int> Units, std::string_view Head, int InUnit, int OutUnit,
                           std::string_view InFile, std::string_view OutFile) {
    const std::string h(Head);
    // Passes one heading to the two-file routine and adds its own trace lines when that fails.
    if (!InsertHeadingsToFile2_(Units, one(h), 1, InUnit, OutUnit, InFile, OutFile)) return false;
    return single_failed(Units, ">>> ERROR(110103.1205) in \"Fun.InsertHeadingToFile2_()\" from",
                         "Fun.InsertHeadingsToFile2_()");
}

}  // namespace zeview::strings
