// files.cpp: interactive and auxiliary file opening, the unit pool, output-file switches,
// wild-card listings, path splitting and the end of the run.
#include "core/files.hpp"

#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "core/console.hpp"
#include "core/file_ops.hpp"
#include "core/fio.hpp"
#include "core/messages.hpp"
#include "core/host.hpp"
#include "core/messages.hpp"
#include "core/text.hpp"

namespace zeview::core {
namespace {

constexpr int AUX_NAME_LEN = 256;  // name buffer of OPNAUX2, and the longest name OPNFIL takes

// Only spaces count as blank: an empty string is blank, and a TAB makes a line not blank.
bool is_blank_line(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// TEXT(1:LASTNB(TEXT)) without its padding.
std::string unpadded_files(std::string_view s) {
    std::string r(s.substr(0, static_cast<std::size_t>(LASTNB(s))));
    // Drops any blanks that LASTNB's cut left at the end; an all-blank string comes out empty,
    // since find_last_not_of gives npos and npos + 1 is 0.
    r.erase(r.find_last_not_of(' ') + 1);
    return r;
}

// Without leading blanks and TABs and without trailing blanks, TABs and carriage returns.
std::string trimmed_both(std::string_view s) {
    // Returns early so that FIRSTNB and LASTNB are only asked about a string that has a
    // significant character.
    if (s.find_first_not_of(" \t") == std::string_view::npos) return {};
    const int i0 = FIRSTNB(s);
    const int i1 = LASTNB(s);
    // FIRSTNB and LASTNB are 1-based, so i0 - 1 is the offset and i1 - i0 + 1 the count: for "  ab
    // ", i0 = 3 and i1 = 4 give two characters from offset 2, "ab".
    return std::string(s.substr(static_cast<std::size_t>(i0 - 1), static_cast<std::size_t>(i1 - i0 + 1)));
}

// An empty answer reads as a blank, which matches no letter that ask_format tests.
char first_char(std::string_view s) { return s.empty() ? ' ' : s[0]; }

// The "Formatted or Unformatted" question; false on a quit. `deflt` is "U" or "F".
bool ask_format(int in, int out, std::string_view deflt, bool& unformatted) {
    std::string ans;
    int quit = 0;
    TINPUT(in, out, "Formatted or Unformatted file? (F/U)", ans, deflt, quit, 3);
    if (quit != 0) return false;
    const char c = first_char(ans);
    // Any answer that does not begin with either letter gives the form that is not the default:
    // with "U" only u or U means unformatted, and with "F" anything but f or F means unformatted.
    unformatted = deflt == "U" ? (c == 'u' || c == 'U') : !(c == 'f' || c == 'F');
    return true;
}

// First and last significant positions of a path and where its file name starts (1-based).
struct PathParts {
    int i0 = 1;
    int i1 = 1;
    int start = 1;
};

PathParts path_parts(std::string_view path) {
    PathParts p;
    // Example: "  dir/sub/file.dat" gives i0 = 3 and i1 = 18, and its last '/' at position 10
    // makes start 11, the 'f'.
    p.i0 = FIRSTNB(path);
    p.i1 = LASTNB(path);
    p.start = p.i0;
    const std::string_view head = path.substr(0, static_cast<std::size_t>(p.i1));
    const std::size_t ks = head.rfind('/');
    if (ks != std::string_view::npos) {
        const int k = static_cast<int>(ks) + 1;
        // A slash that is the first or last significant character does not split, so "dir/" or "/"
        // stays whole as the name.
        if (k > p.i0 && k < p.i1) p.start = k + 1;
    }
    const std::size_t kb = head.rfind('\\');
    if (kb != std::string_view::npos) {
        const int k = static_cast<int>(kb) + 1;
        // A backslash counts only when it lies past the start the slash gave: in "a/b\c" the name
        // begins at 'c', and a backslash before the slash is ignored.
        if (k > p.start && k < p.i1) p.start = k + 1;
    }
    return p;
}

// PATH(a..b), 1-based and inclusive, without padding.
std::string piece(std::string_view path, int a, int b) {
    // Bounds that are reversed or start outside the text give an empty piece, as SPLITPATH needs
    // when the path has no folder.
    if (b < a || a < 1 || static_cast<std::size_t>(a) > path.size()) return {};
    std::string r(path.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1)));
    r.erase(r.find_last_not_of(' ') + 1);
    return r;
}

}  // namespace

// --- opening ---------------------------------------------------------------------------

void OPNFIL(int in, int out, int unit, std::string_view prompt, std::string& fname, std::string_view deflt,
            int& lname, int& inout, std::string_view ext, std::span<const std::string> reswords, int& status) {
    // Even values of INOUT read and odd values write: 0/1 formatted, 2/3 unformatted, 4/5 and 6/7
    // ask, with "U" and "F" as defaults. STATUS is 1 for a quit or a bad INOUT, -1 for no file,
    // -2-k for reserved word k, and 0 when the file is open.
    if (inout < 0 || inout > 7) {
        write(6, msg::ERR_OPNFIL_INOUT, inout);
        write_line(6, "     contact program developer");
        status = 1;
        return;
    }
    const std::string prm(prompt);
    const bool input = inout % 2 == 0;
    // FNAME may be the caller's default as well. A file the run reads is never offered as
    // the name of a file to write.
    const std::string dflt = !input && read_by_run(unpadded_files(deflt)) ? std::string() : std::string(deflt);
    // Only the extension's text up to its first blank is added, so padding never reaches the name.
    const std::string extension(ext.substr(0, ext.find(' ')));

    // The loop asks again after every refusal or failed open. It ends only on an open, a quit, a
    // blank name or a reserved word.
    for (;;) {
        int quit = 0;
        name_input(in, out, prm, fname, dflt, quit, AUX_NAME_LEN);
        if (quit != 0) {
            status = 1;
            return;
        }
        // With no default to stand in for, BLANK still means no file.
        const bool blank_word = !input && is_blank_line(dflt) && (trimmed_both(fname) == "BLANK" || trimmed_both(fname) == "blank");
        // A blank name is no error: STATUS -1 with an empty FNAME and LNAME 0 tells the caller
        // that no file was named.
        if (is_blank_line(fname) || blank_word) {
            fname.clear();
            lname = 0;
            status = -1;
            return;
        }
        fname.resize(static_cast<std::size_t>(LASTNB(fname)));
        // The tail is cut first and the leading blanks second; LNAME is the length left after
        // both.
        fname.erase(0, static_cast<std::size_t>(FIRSTNB(fname) - 1));
        lname = static_cast<int>(fname.size());

        // The comparison is exact and case-sensitive. The k-th word (from 0) gives STATUS -2-k, so
        // the second word gives -3.
        for (std::size_t k = 0; k < reswords.size(); ++k) {
            if (fname == unpadded_files(reswords[k])) {
                status = -2 - static_cast<int>(k);
                return;
            }
        }

        if (input) {
            // The extension is tried only when the name as typed does not exist: "run" with ".dat"
            // becomes "run.dat", and that is checked again below.
            if (!FEXIST(fname) && !extension.empty()) {
                fname += extension;
                lname = static_cast<int>(fname.size());
            }
            if (!FEXIST(fname)) {
                write(out, msg::ERR_FILE_MISSING, fname);
                continue;
            }
            // INOUT is a reference and is set to 0 or 2 here. The caller learns the form chosen,
            // and a retry after a failed open does not ask again.
            if (inout == 4 || inout == 6) {
                bool unform = false;
                if (!ask_format(in, out, inout == 4 ? "U" : "F", unform)) {
                    write_line(out, "  file specification aborted ... re-specify");
                    continue;
                }
                inout = unform ? 2 : 0;
            }
            OpenRequest how;
            how.file = fname;
            how.status = FileStatus::Old;
            how.form = inout == 2 ? FileForm::Unformatted : FileForm::Formatted;
            how.position = FilePosition::Rewind;
            // An Old open needs the file to exist; it is read from its start.
            if (open(unit, how) == IO_OK) {
                status = 0;
                return;
            }
            write(out, msg::ERR_FILE_OPEN, fname);
            continue;
        }

        bool append = false;
        if (FEXIST(fname)) {
            write_line(out, " File " + fname + " already exists");
            std::string ans;
            int q = 0;
            // A file the run reads is kept unless the user says otherwise (and is then
            // refused by the open).
            TINPUT(in, out, "Overwrite? (y/n/append)", ans, read_by_run(fname) ? "n" : "y", q, 3);
            const char c = first_char(ans);
            // Only an answer that begins with y or a goes on. Any other answer, or a quit, asks
            // for the name again.
            if (q == 0 && (c == 'y' || c == 'Y')) {
                append = false;
            } else if (q == 0 && (c == 'a' || c == 'A')) {
                append = true;
            } else {
                write_line(out, "  file not overwritten ... re-specify");
                continue;
            }
        }
        // Resolved in place as for inputs: 5 or 7 becomes 3 or 1.
        if (inout == 5 || inout == 7) {
            bool unform = false;
            if (!ask_format(in, out, inout == 5 ? "U" : "F", unform)) {
                write_line(out, "  file specification aborted ... re-specify");
                continue;
            }
            inout = unform ? 3 : 1;
        }
        int st = 0;
        // OPNAUX codes: 0 formatted append, 1 formatted from the start, 2 unformatted append, 3
        // unformatted from the start. For example, INOUT 3 with "append" gives 2. A failed open
        // asks again without a message of its own.
        OPNAUX(unit, fname, inout == 1 ? (append ? 0 : 1) : (append ? 2 : 3), st);
        if (st == 0) {
            status = 0;
            return;
        }
    }
}

void OPNAUX(int unit, std::string_view name, int init, int& status) {
    // Codes 4 and 5 open an existing file from its start (Old), formatted and unformatted; any
    // code outside 0..5 stops the run.
    if (init < 0 || init > 5) STOPRUN(1, msg::OPNAUX_INIT.text());
    status = 0;
    OpenRequest how;
    // Only trailing blanks are dropped; leading ones stay in the name.
    how.file = std::string(name.substr(0, name.find_last_not_of(' ') + 1));
    how.form = (init == 2 || init == 3 || init == 5) ? FileForm::Unformatted : FileForm::Formatted;
    switch (init) {
    case 0:
    case 2:
        how.status = FileStatus::Unknown;
        how.position = FilePosition::Append;
        break;
    case 1:
    case 3:
        how.status = FileStatus::Unknown;
        how.position = FilePosition::Rewind;
        break;
    default:
        how.status = FileStatus::Old;
        how.position = FilePosition::Rewind;
        break;
    }
    if (open(unit, how) != IO_OK) status = 1;
}

void OPNAUX2(int unit, std::string_view dir, std::string_view name, int init, int& status) {
    if (init < 0 || init > 5) STOPRUN(1, msg::OPNAUX_INIT.text());
    // A blank directory adds nothing (not a blank in front of the name).
    std::string full = is_blank_line(dir) ? std::string() : std::string(dir.substr(0, static_cast<std::size_t>(LASTNB(dir))));
    // No separator is put between the two, so the folder "out" and the name "a.dat" make
    // "outa.dat".
    full += name.substr(0, static_cast<std::size_t>(LASTNB(name)));
    if (full.size() > static_cast<std::size_t>(AUX_NAME_LEN)) {
        status = 1;  // would be cut to another name: refuse instead
        return;
    }
    OPNAUX(unit, full, init, status);
}

// A pool unit already handed out, or any open unit, is refused. Otherwise RSVUNIT marks it, which
// changes nothing for a unit outside the pool, so GETUNIT will not hand it out.
bool FIXEDUNIT(int unit, std::string_view name) {
    const UNITLIST& p = unitlist();
    const auto it = std::find(p.units.begin(), p.units.end(), unit);
    const bool handed_out = it != p.units.end() && p.inuse[static_cast<std::size_t>(it - p.units.begin())];
    if (handed_out || is_open(unit)) {
        write(6, msg::UNIT_IN_USE, unit, unpadded_files(name));
        return false;
    }
    RSVUNIT(unit);
    return true;
}

void OPNFIXED(int unit, std::string_view name, int init, int& status) {
    status = 1;
    if (!FIXEDUNIT(unit, name)) return;
    OPNAUX(unit, name, init, status);
    // A failed open gives the unit back, so it is not left marked in use.
    if (status != 0) FREEUNIT(unit);
}

void OPNSCR(int unit) {
    OpenRequest how;
    how.status = FileStatus::Scratch;
    how.form = FileForm::Unformatted;
    // The result of the open is not checked.
    open(unit, how);
}

// --- the unit pool ---------------------------------------------------------------------

void INITUNITS() {
    // The pool is units 10 upward, NPOOLU of them. A unit that is already open when the pool is
    // set up counts as in use.
    UNITLIST& p = unitlist();
    for (int i = 0; i < NPOOLU; ++i) {
        p.units[static_cast<std::size_t>(i)] = i + 10;
        p.inuse[static_cast<std::size_t>(i)] = is_open(i + 10);
    }
}

void GETUNIT(int& u) {
    UNITLIST& p = unitlist();
    for (std::size_t i = 0; i < p.units.size(); ++i) {
        // A unit is handed out only when it is both unmarked and closed, because a pool unit may
        // have been opened directly.
        if (!p.inuse[i] && !is_open(p.units[i])) {
            p.inuse[i] = true;
            u = p.units[i];
            return;
        }
    }
    // With the pool used up, the first closed unit among the 100 past the pool's last is handed
    // out unmarked; FREEUNIT only closes such a unit.
    write_line(6, "WRN??? - Ran out of I/O Unit numbers");
    const int last = p.units.back();
    for (int k = last + 1; k <= last + 100; ++k) {
        if (!is_open(k)) {
            u = k;
            return;
        }
    }
    write(6, msg::ERR_UNITLIST);
    STOPRUN(1, "");
}

int GETUNITF() {
    int u = 0;
    GETUNIT(u);
    return u;
}

void GETUNITS(int n, std::span<int> u) {
    // At most as many units as U can hold are taken; an N larger than U is cut to its size.
    const int k = std::min(n, static_cast<int>(u.size()));
    for (int i = 0; i < k; ++i) GETUNIT(u[static_cast<std::size_t>(i)]);
}

void FREEUNIT(int u) {
    if (is_open(u)) close(u);
    UNITLIST& p = unitlist();
    const auto it = std::find(p.units.begin(), p.units.end(), u);
    // A unit outside the pool is only closed.
    if (it != p.units.end()) p.inuse[static_cast<std::size_t>(it - p.units.begin())] = false;
}

void FREEUNITS(std::span<const int> u) {
    for (const int k : u) FREEUNIT(k);
}

void RSVUNIT(int u) {
    UNITLIST& p = unitlist();
    const auto it = std::find(p.units.begin(), p.units.end(), u);
    if (it != p.units.end()) p.inuse[static_cast<std::size_t>(it - p.units.begin())] = true;
}

void FREEALLU() {
    UNITLIST& p = unitlist();
    for (std::size_t i = 0; i < p.units.size(); ++i) {
        // Only units marked in use are closed, so an open pool unit that is not marked stays open,
        // though every mark is cleared.
        if (p.inuse[i] && is_open(p.units[i])) close(p.units[i]);
        p.inuse[i] = false;
    }
}

// --- end of the run --------------------------------------------------------------------

namespace {

// Writes the message, puts every unit out and returns the exit code of the stop.
int finish_run(int code, std::string_view message) {
    // The message gets a leading blank and is written only when it is not blank.
    if (!is_blank_line(message)) write_line(6, " " + unpadded_files(message));
    flush_all();
    // Units 10 to 99 are closed; the console units below 10 stay open for the last lines.
    close_range(10, 99);
    // A negative code means a normal end: the closing line is written and the exit code becomes 0.
    if (code < 0) {
        write_line(6, "ZEMA is done...");
        code = 0;
    }
    flush_all();
    // An exit status is one byte: larger codes must not wrap round to success.
    return std::min(code, 255);
}

}  // namespace

// The closing work is done before the throw, so whoever catches RunStop only takes its code; the
// call never returns.
void STOPRUN(int code, std::string_view message) { throw RunStop(finish_run(code, message)); }

int exit_code_of_stop() {
    // This must run inside a catch handler, since the bare throw rethrows the exception being
    // handled. Any exception other than RunStop is reported and then the run is finished with code
    // 1.
    try {
        throw;
    } catch (const RunStop& stop) {
        return stop.code();
    } catch (const std::bad_alloc&) {
        write(6, msg::ERR_NO_MEMORY);
    } catch (const std::exception& e) {
        write(6, msg::ERR_INTERNAL, std::string_view(e.what()));
    } catch (...) {
        write(6, msg::ERR_INTERNAL, std::string_view("unknown exception"));
    }
    return finish_run(1, "");
}

void PAUSERUN(int code, std::string_view message, bool pause) {
    // With PAUSE, one line is read from unit 5 before the stop.
    if (pause) {
        write_text(6, "Hit <ENTER> to continue...");
        std::string line;
        read_line(5, line);
    }
    STOPRUN(code, message);
}

// --- output files of script commands ---------------------------------------------------

void OPNOUT(int mode, int unitin, std::string& text, int& ltext, int& unit, int& status) {
    // STATUS ends as 0 for a formatted open, -1 for an unformatted open, 1 for a failed open, 2
    // for a bad switch and 3 for a blank name in MODE 2. In MODE 0 UNFORM is ignored with a
    // warning, and MODE 2 is unformatted whatever the switches say.
    status = 0;
    bool unform = mode == 2;
    // LTEXT is clamped, so a negative length takes nothing and a length past the end takes the
    // whole text.
    const std::string t = text.substr(0, static_cast<std::size_t>(std::clamp(ltext, 0, static_cast<int>(text.size()))));
    const std::size_t i0 = t.find_first_not_of(" \t");
    // A name in quotes is whole, blanks and colons included; its switches follow the quote.
    const std::size_t qe = i0 != std::string::npos && (t[i0] == '"' || t[i0] == '\'') ? t.find(t[i0], i0 + 1)
                                                                                      : std::string::npos;
    // The name is blank when there is nothing but blanks, when a switch comes first (":APPEND"),
    // or when the quotes hold only blanks. A blank name sends output to unit 6, except in MODE 2.
    const bool blank = i0 == std::string::npos || t[i0] == ':' ||
                       (qe != std::string::npos && t.find_first_not_of(" \t", i0 + 1) >= qe);
    if (blank) {
        if (mode == 2) {
            status = 3;
        } else {
            unit = 6;
        }
        return;
    }

    // The colon is looked for after the closing quote, so colons inside quotes stay part of the
    // name.
    const std::size_t kc = t.find(':', qe == std::string::npos ? 0 : qe);
    std::string name;
    if (qe != std::string::npos) {
        name = t.substr(i0 + 1, qe - i0 - 1);
    } else if (kc != std::string::npos) {
        // An unquoted name ends at its first blank or at the colon: "out.dat junk:APPEND" gives
        // "out.dat", and "junk" is ignored.
        std::size_t e = t.find_first_of(" \t", i0);
        if (e == std::string::npos || e > kc) e = kc;
        name = t.substr(i0, e - i0);
    } else {
        name = t.substr(i0);
        name.resize(static_cast<std::size_t>(LASTNB(name)));
    }

    // Switches are looked for in the whole text, however long.
    std::string up = t;
    UPPERC(up);
    bool append = false;
    // Each colon starts a switch whose word is the first word before the next colon.
    // "a:append:unform" reads APPEND and then UNFORM; an empty word, as after a trailing colon, is
    // refused.
    for (std::size_t c = kc; c != std::string::npos; c = up.find(':', c + 1)) {
        const std::size_t next = up.find(':', c + 1);
        const std::size_t limit = next == std::string::npos ? up.size() : next;
        std::size_t ws = up.find_first_not_of(" \t", c + 1);
        // The word is clamped to LIMIT, so it never runs past the next colon.
        if (ws == std::string::npos || ws > limit) ws = limit;
        std::size_t we = up.find_first_of(" \t", ws);
        if (we == std::string::npos || we > limit) we = limit;
        const std::string word = up.substr(ws, we - ws);
        if (word == "APPEND" || word == "APPND") {
            append = true;
        } else if (word == "NEW") {
            // A later switch overrides an earlier one: NEW after APPEND writes from the start.
            append = false;
        } else if (word == "UNFORMATTED" || word == "UNFORM") {
            if (mode == 1) {
                unform = true;
            } else if (mode == 0) {
                write_line(6, "Option only supports formatted output - UNFORM switch ignored");
            }
        } else {
            // The loop goes on, so every bad word is reported, and nothing is opened.
            status = 2;
            write(6, msg::ERR_OUTPUT_SWITCH, word);
        }
    }
    if (status == 2) return;

    unit = unitin;
    OPNAUX(unit, name, unform ? (append ? 2 : 3) : (append ? 0 : 1), status);
    if (status == 0) {
        // -1 tells the caller that the file was opened unformatted.
        if (unform) status = -1;
    } else {
        write(6, msg::ERR_OUTPUT_OPEN, name);
    }
    // TEXT and LTEXT are replaced by the bare name whether or not the open succeeded.
    text = name;
    ltext = static_cast<int>(name.size());
}

// --- names held in a fixed length ----------------------------------------------------

bool name_fits(std::string_view name, int limit, std::string_view what) {
    // The limit is compared with LASTNB, so trailing padding does not count.
    if (LASTNB(name) <= limit) return true;
    write(6, msg::ERR_NAME_LONG, what, limit, unpadded_files(name));
    return false;
}

bool root_fits(std::string_view root, int limit, int tail, std::string_view what) {
    // TAIL is the room kept for what is later added to the root.
    if (LASTNB(root) + tail <= limit) return true;
    write(6, msg::ERR_ROOT_LONG, what, limit, unpadded_files(root));
    return false;
}

// --- wild cards ------------------------------------------------------------------------

bool WILDCARD(std::string_view name) {
    // A '[' counts only with a ']' after it, so "a[1" is no pattern.
    if (name.find_first_of("*?") != std::string_view::npos) return true;
    const std::size_t kb = name.find('[');
    return kb != std::string_view::npos && name.find(']', kb + 1) != std::string_view::npos;
}

void LISTFILES(std::string_view pattern, int unittmp, int ulist, int& nfiles) {
    (void)unittmp;  // the listing is made without an intermediate file
    nfiles = 0;
    std::string pat(pattern);
    std::string prefix;
    const std::size_t kc = pat.find(':');
    // Text up to a colon at position 3 or later, with something after it, is taken off the pattern
    // and put before each name: "ab:*.dat" lists "ab:x.dat". A single letter before the colon
    // stays in the pattern.
    if (kc != std::string::npos && kc + 1 >= 3 && kc + 1 < pat.size()) {
        prefix = pat.substr(0, kc + 1);
        pat.erase(0, kc + 1);
    }
    pat = trimmed_both(pat);

    // The shell's expansion of the pattern, as "ls -a -p -1" would list it: no shell is
    // involved, hidden names only when the pattern spells their dot, no directories,
    // sorted by bytes as ls does in the C locale.
    std::vector<std::string> names = glob_names(pat, {.files_only = true, .tilde = true});

    // The list is a private scratch file: it vanishes when the caller closes ULIST.
    OpenRequest how;
    how.status = FileStatus::Scratch;
    // When the list cannot be opened, NFILES stays 0.
    if (open(ulist, how) != IO_OK) {
        write(6, msg::ERR_FILE_LIST_SCRATCH);
        return;
    }
    for (const std::string& n : names) {
        write_line(ulist, prefix + n);
        ++nfiles;
    }
    // With no match, ULIST is closed and not left open for the caller.
    if (nfiles < 1) {
        close(ulist);
        return;
    }
    // The list is rewound so the caller reads from its first name.
    rewind(ulist);
}

// --- paths -----------------------------------------------------------------------------

void FNAMEPART(std::string_view path, std::string& name) {
    const PathParts p = path_parts(path);
    // A path that ends in a separator keeps it whole: "dir/" gives "dir/".
    name = piece(path, p.start, p.i1);
}

std::size_t extension_dot(std::string_view path) {
    // Only a dot after the last '/' counts, so "a.b/c" has none and ".profile" gives 0;
    // backslashes are not considered.
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash) ? dot
                                                                                          : std::string_view::npos;
}

void SPLITPATH(std::string_view path, std::string& dir, std::string& name) {
    const PathParts p = path_parts(path);
    name = piece(path, p.start, p.i1);
    // The folder keeps its trailing separator: "dir/sub/file.dat" gives "dir/sub/" and "file.dat";
    // a path with no separator gives an empty folder.
    dir = p.start == p.i0 ? std::string() : piece(path, p.i0, p.start - 1);
}

void JOINPATH(std::string_view name, std::string_view dir, std::string& result) {
    const std::string n = trimmed_both(name);
    const std::string d = trimmed_both(dir);
    // With no folder, or a name that starts with '/' or '\', the name is used as it stands.
    if (d.empty() || (!n.empty() && (n[0] == '/' || n[0] == '\\'))) {
        result = n;
        return;
    }
    const std::size_t kc = n.find(':');
    if (kc == std::string::npos) {
        // No separator is added, so DIR has to carry its own.
        result = d + n;
        return;
    }
    // A colon as the second character, or a second colon two places after the first, keeps the
    // name whole.
    if (kc == 1 || (kc + 2 < n.size() && n[kc + 2] == ':')) {
        result = n;
        return;
    }
    // Otherwise the folder goes after the colon: "ab:x.dat" with "d/" gives "ab:d/x.dat".
    result = n.substr(0, kc + 1) + d + n.substr(kc + 1);
}

}  // namespace zeview::core
