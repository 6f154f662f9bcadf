// command_line.cpp: the command line as text, the date stamp, and the opener that takes
// three plain attribute words.
#include <algorithm>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/host.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {

// Each argument is fitted to 256 characters, and the usable length of CmdLine is capped at the
// same 256.
constexpr int kArgLen = 256;

void cmd_header(std::span<const int> Units, std::string_view stamp) {
    for (const int u : Units) {
        empty_lines(u, 1);
        core::error_line(u, " >>> Error(" + std::string(stamp) + ") in \"cmd_line\":");
        empty_lines(u, 1);
    }
}

}  // namespace

// m == 0 only updates Nargs and returns false, leaving CmdLine as it is. A negative m joins
// arguments 1 to Nargs, and a positive m takes argument m alone. Returns true after reporting on
// every unit in Units. On a failed argument, CmdLine keeps what was already joined.
bool cmd_line(std::span<const int> Units, int m, int& Nargs, std::string& CmdLine) {
    core::NARGS(Nargs);
    if (m == 0) return false;
    const int first = std::max(m, 1);
    // For example, m = -1 with Nargs = 3 gives the range 1 to 3, and m = 2 gives 2 to 2.
    const int last = m < 1 ? Nargs : m;
    if (m > Nargs) {
        cmd_header(Units, "110630.1002");
        for (const int u : Units) {
            core::write_line(u, " *** m > N ***");
            empty_lines(u, 1);
            core::write(u, "(a,i4)", "     m =", m);
            core::write(u, "(a,i4)", "     N =", Nargs);
            empty_lines(u, 1);
        }
        return true;
    }
    // This is the room for the joined text, the smaller of CmdLine's length and 256.
    const int L = std::min(len(CmdLine), kArgLen);
    int P = 0;
    for (int k = first; k <= last; ++k) {
        std::string arg;
        core::GETARGN(k, arg);
        const std::string work = fitted(arg, kArgLen);
        int i1 = 0, i2 = 0;
        trimmed(work, i1, i2);
        // A blank argument is an error, because i1 == 0 means no non-blank character was found.
        if (i1 == 0) {
            cmd_header(Units, "110630.1003");
            for (const int u : Units) {
                core::write_line(u, " *** Empty argument \"m\" ***");
                empty_lines(u, 1);
                core::write(u, "(a,i4)", "     m =", m);
                core::write(u, "(a,i4)", "     N =", Nargs);
                empty_lines(u, 1);
                core::write_line(u, "     N may be incorrectly initialized ==> N <> Nr arguments read");
                empty_lines(u, 1);
            }
            return true;
        }
        const int A = i2 - i1 + 1;
        // P is the length built so far. Every argument after the first gets one separating blank.
        const int sep = P > 0 ? 1 : 0;
        const std::string arg_text(sub(work, i1, i2));
        // For example, with L = 10, P = 6 and A = 4, 6 + 1 + 4 = 11 is over 10, so the call
        // reports the overflow. The message depends on the mode: the joined line for m < 1, or the
        // single argument otherwise.
        if (P + sep + A > L) {
            cmd_header(Units, "110630.1001");
            for (const int u : Units) {
                if (m < 1) {
                    core::write_line(u, " *** Command Line length > LEN(CmdLine_|CmdLine) ***");
                    empty_lines(u, 1);
                    core::write_line(u, "     Command Line \"" + CmdLine.substr(0, static_cast<std::size_t>(last_sp(CmdLine))) +
                                            " " + arg_text + "\"");
                    empty_lines(u, 1);
                    core::write(u, "(a,i4)", "     Command Line Length =", len(CmdLine) + A);
                    empty_lines(u, 1);
                    core::write(u, "(a,i4)", "           LEN(CmdLine_) =", len(CmdLine));
                    core::write(u, "(a,i4)", "           LEN(CmdLine ) =", kArgLen);
                } else {
                    core::write_line(u, " *** Command-Argument Length > LEN(CmdLine_|CmdLine) ***");
                    empty_lines(u, 1);
                    core::write_line(u, "     Command Argument \"" + work.substr(0, static_cast<std::size_t>(i2)) + "\"");
                    empty_lines(u, 1);
                    core::write(u, "(a,i4)", "     Command-Argument Length =", A);
                    empty_lines(u, 1);
                    core::write(u, "(a,i4)", "               LEN(CmdLine_) =", len(CmdLine));
                    core::write(u, "(a,i4)", "               LEN(CmdLine ) =", kArgLen);
                }
                empty_lines(u, 1);
            }
            return true;
        }
        // Index P is position P+1, the blank between the previous argument and this one.
        if (P > 0) CmdLine[static_cast<std::size_t>(P)] = ' ';
        CmdLine.replace(static_cast<std::size_t>(P + sep), static_cast<std::size_t>(A), arg_text);
        P += sep + A;
    }
    // Everything after the last argument is blanked, including any part of CmdLine beyond 256
    // characters.
    std::fill(CmdLine.begin() + P, CmdLine.end(), ' ');
    return false;
}

// The stamp takes 40 characters; a shorter text takes what fits.
void DateStamp40(std::string& Txt) { assign(Txt, core::DATESTAMP().substr(0, 40)); }

// --- the opener of three attribute words ---------------------------------------------------------------

namespace {
// OpnauxDummy reports this status, and fun_openaux takes it as the sign that the dummy opener ran.
constexpr int kDummyStatus = 545771;

// The report goes to unit 6 only, and its lines are separated by single blank lines.
void openaux_report(std::string_view stamp, std::initializer_list<std::string_view> lines) {
    empty_lines(6, 1);
    core::error_line(6, " >>> ERROR(" + std::string(stamp) + ") in Function fun_openaux");
    empty_lines(6, 2);
    empty_lines(6, 1);
    bool first = true;
    for (const std::string_view l : lines) {
        if (!first) empty_lines(6, 1);
        core::write_line(6, l);
        first = false;
    }
    empty_lines(6, 2);
}
}  // namespace

void OpnauxDummy(int Unit, std::string_view File, int Mode, int& Status) {
    (void)Unit;
    (void)File;
    (void)Mode;
    Status = kDummyStatus;
}

// Returns false when ZEMAON is false, without opening anything, and false after a successful open.
// Every refusal or failure returns true and is reported only when Verbose is set. Only the first
// three characters of Form, Position and Status are compared, case as given, so "formatted" counts
// as "for".
bool fun_openaux(bool ZEMAON, bool Verbose, int Unit, std::string_view File, std::string_view Form,
                 std::string_view Position, std::string_view Status) {
    if (!ZEMAON) return false;
    const auto word = [](std::string_view w) { return w.substr(0, std::min<std::size_t>(w.size(), 3)); };
    const std::string shown = "\"" + std::string(trim0(File)) + "\"";
    const auto refuse = [&](std::string_view stamp, std::initializer_list<std::string_view> lines) {
        if (Verbose) openaux_report(stamp, lines);
        return true;
    };
    const std::string_view form = word(Form), pos = word(Position), st = word(Status);
    if (form != "for" && form != "unf")
        return refuse("110630.0321", {" *** Form = \"" + std::string(trim0(Form)) + "\" not supported ***"});
    const bool fmt = form == "for";
    // The modes are 0 or 2 for append, 1 or 3 for unknown or new, and 4 or 5 for old. The
    // even-numbered choice in each pair is formatted.
    int mode = 0;
    if (pos == "asi" || pos == "rew") {
        // A rewind is tried only when the unit is already open. A failed rewind refuses the open.
        if (pos == "rew" && core::is_open(Unit) && core::rewind(Unit) > 0)
            return refuse("110630.1521", {" *** Error rewinding " + shown + " *** "});
        if (st == "unk") {
            mode = fmt ? 1 : 3;
        } else if (st == "old") {
            mode = fmt ? 4 : 5;
        } else if (st == "new") {
            // STATUS=NEW is refused when the file already exists, before anything is opened.
            if (FileExists(File))
                return refuse("110630.1522",
                              {" *** Error opening " + shown + " *** ", "     STATUS=NEW,  BUT file already exists..."});
            mode = fmt ? 1 : 3;
        } else {
            return refuse("110630.0321", {" *** Status = \"" + std::string(trim0(Status)) + "\" not supported ***"});
        }
    } else if (pos == "app") {
        mode = fmt ? 0 : 2;
    } else {
        return refuse("110630.0322", {" *** Position = \"" + std::string(trim0(Position)) + "\" not supported ***"});
    }
    int status = 0;
    core::OPNAUX(Unit, std::string(trim0(File)), mode, status);
    // The dummy status is checked before zero, so a dummy call is never taken as a success.
    if (status == kDummyStatus)
        return refuse("110630.0323", {" *** ZEMAON=TRUE => Dummy Sub.opnaux() should not have been called ***",
                                      "  >>> ZEMAON=.TRUE. ???"});
    if (status == 0) return false;
    return refuse("110630.1523", {" *** Sub opnaux() failed to open " + shown + " *** "});
}

}  // namespace zeview::strings
