// line_reader.cpp: reading text files a line at a time: the cleaning option of ReadC, the
// "!" comment records and "$d" ... "$c" blocks skipped in front of a line, lines continued
// with a separator mark, line counts, the version check, and moving back over lines.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {

// The comment-skipping core: reads records (their first 64 characters, left-adjusted) into
// `scratch` while `is_comment` says so, then steps back in front of the first other record.
// Returns the status of the failing read, else of the step back; `count` counts comments.
template <class Test>
int skip_records(int unit, std::string& scratch, int& count, Test is_comment) {
    // Reads text files record by record for the line-reading routines. Comment records are skipped
    // by reading ahead and then stepping back, so the next read returns the first real record.
    // Read lines are cleaned by ReadC, which can left-adjust them, cut them at "!", and change
    // their case. ReadSplitLine joins lines that end in a separator mark, and ReadCILR_SplitLine
    // builds on it. Other routines count lines, compare release numbers, and move backward over
    // records. The scratch buffers and the comment-block state live in strings_state() and are
    // shared by these routines between calls.
    for (;;) {
        std::string rec;
        const int ios = core::read_line(unit, rec);
        // The buffer is reset to 64 blanks on each record, so a short record does not keep the
        // tail of a longer one.
        scratch.assign(64, ' ');
        assign(scratch, rec);
        LeftAdjust(scratch);
        // A failing read, such as end of file, ends the skip without a step back; its status goes
        // to the caller.
        if (ios != 0) return ios;
        // The first non-comment record has been read, so one step back puts the unit in front of
        // it.
        if (!is_comment(scratch)) return core::backspace(unit);
        ++count;
    }
}

// A comment here is a record whose first non-blank character is "!".
int skip_bang(int unit, std::string& scratch, int& count) {
    return skip_records(unit, scratch, count, [](const std::string& s) { return s[0] == '!'; });
}

// Mark as a blank-padded one-character text: one non-blank character, or a blank.
int skip_mark(int unit, std::string& scratch, std::string_view Mark) {
    // A one-character mark matches records starting with it, and a blank mark matches blank
    // records. A longer mark never matches, so nothing is skipped.
    const std::string_view m = Mark.substr(0, static_cast<std::size_t>(last_sp(Mark)));
    int n = 0;
    return skip_records(unit, scratch, n, [m](const std::string& s) {
        return m.size() == 1 ? s[0] == m[0] : m.empty() && s[0] == ' ';
    });
}

// Reads one record into Line (blanked first) and cleans it: the READ status, else ReadC's Err.
int read_clean(int Unit, int Mode, bool Formatted, std::string& Line) {
    // Line keeps its length and is blanked, so a short record leaves no old characters behind.
    std::fill(Line.begin(), Line.end(), ' ');
    int ios = 0;
    if (Formatted) {
        std::string rec;
        ios = core::read_line(Unit, rec);
        if (ios == 0) assign(Line, rec);
    } else {
        ios = core::read_unformatted(Unit, Line);
    }
    // A read failure is returned as-is, and ReadC is not run on a line that was not read.
    if (ios != 0) return ios;
    int err = 0;
    ReadC(Mode, Line, err);
    return err;
}

void first_last(std::string_view Line, int& First, int& Last) { trimmed(Line, First, Last); }

std::string& scratch2() { return strings_state().LineBuf64b; }

}  // namespace

// The sign of Mode and its size pick the cleaning. Example: Mode -12 left-adjusts the line, cuts
// it at "!" and upper-cases it. Mode 3 changes nothing. An unknown option is reported to unit 6
// with Err 1.
void ReadC(int Mode, std::string& Line, int& Err) {
    Err = 0;
    if (Mode < 0) LeftAdjust(Line);
    // The value is negated in 64 bits, so the most negative int does not overflow.
    const std::int64_t a = Mode < 0 ? -static_cast<std::int64_t>(Mode) : Mode;
    // Any option of 10 or more cuts the line at "!" before the case step, even one that is then
    // refused.
    if (a >= 10) CutAtBang(0, Line);
    switch (a) {
        case 0: return;
        case 1: case 11: LowCase(Line); return;
        case 2: case 12: UpCase(Line); return;
        case 3: case 13: return;
        default: break;
    }
    core::write_list(6, std::string(">>> ERROR(020525.15:19) in subroutine ") + "\"ReadC\"");
    core::write(6, "(a,i4,a)", " *** ReadC option", Mode, "  not supported *** ");
    Err = 1;
}

// NSkipped counts the "!" records passed; Ios is nonzero when a read failed before a data record
// was found.
void SkipCommentLinesN(int Unit, int& NSkipped, int& Ios) {
    NSkipped = 0;
    Ios = skip_bang(Unit, scratch2(), NSkipped);
}

// Returns true when the skip ended on a failed read, for example at end of file.
bool SkipCommentLinesN_Fun(int Unit, int& NSkipped) {
    int ios = 0;
    SkipCommentLinesN(Unit, NSkipped, ios);
    return ios != 0;
}

void SkipCommentLinesIos(int Unit, int& Ios) {
    int n = 0;
    Ios = skip_bang(Unit, strings_state().LineBuf64, n);
}

void SkipCommentLinesMk(int Unit, std::string_view Mark, int& Ios) {
    Ios = skip_mark(Unit, strings_state().LineBuf64c, Mark);
}

bool SkipCommentLinesMk_Fun(std::string_view Mark, int Unit) {
    int ios = 0;
    SkipCommentLinesMk(Unit, Mark, ios);
    return ios != 0;
}

// Outside a block, "!" records are comments; "$d" opens a block and "$c" closes it, and every
// record in between is a comment. The block state is kept between calls, so a block can span
// calls.
void SkipCommentBlocks(bool Reset, int Unit, int& Ios) {
    StringsState& st = strings_state();
    // Equal flags mean neither or both are set; that state is treated like Reset and returns to
    // normal.
    if (Reset || st.Normal == st.InBlock) {
        st.Normal = true;
        st.InBlock = false;
    }
    std::string& s = st.LineBuf128;
    for (;;) {
        std::string rec;
        Ios = core::read_line(Unit, rec);
        s.assign(128, ' ');
        assign(s, rec);
        LeftAdjust(s);
        // Only the second character is lowered, so "$D" and "$C" count like "$d" and "$c".
        s[1] = lower(s[1]);
        bool comment = false;
        if (s[0] == '$' && s[1] == 'c') {
            st.Normal = true;
            st.InBlock = false;
            comment = true;
        } else if (s[0] == '$' && s[1] == 'd') {
            st.InBlock = true;
            st.Normal = false;
            comment = true;
        } else {
            // Lines inside a block are skipped whatever they hold.
            comment = st.InBlock || s[0] == '!';
        }
        // The block flags are updated before the read status is checked.
        if (Ios != 0) return;
        if (!comment) break;
    }
    // Puts the unit in front of the first data record; its status is the final Ios.
    Ios = core::backspace(Unit);
}

bool ReadLineC(int Unit, int Mode, std::string& Line) { return read_clean(Unit, Mode, true, Line) != 0; }

// First and Last are the 1-based limits of the non-blank text; they stay 0 when the read fails.
bool ReadLineC_FL(int Unit, int Mode, std::string& Line, int& First, int& Last) {
    First = Last = 0;
    if (ReadLineC(Unit, Mode, Line)) return true;
    first_last(Line, First, Last);
    return false;
}

// Skips "!" records first and returns true when that skip fails.
bool NextLineC_FL(int Unit, int Mode, std::string& Line, int& First, int& Last) {
    First = Last = 0;
    int n = 0;
    if (skip_bang(Unit, scratch2(), n) != 0) return true;
    return ReadLineC_FL(Unit, Mode, Line, First, Last);
}

bool SkipCommentLines_b(int Unit, int Mode, std::string& Line) {
    int n = 0;
    if (skip_bang(Unit, scratch2(), n) != 0) return true;
    return ReadLineC(Unit, Mode, Line);
}

bool SkipCommentLinesN_b(int Unit, int Mode, std::string& Line, int& NLines) {
    NLines = 0;
    if (skip_bang(Unit, scratch2(), NLines) != 0) return true;
    // NLines counts the data line along with the comments passed.
    ++NLines;
    return ReadLineC(Unit, Mode, Line);
}

bool ReadLineC_b(int Unit, int Mode, bool Formatted, std::string& Line) {
    return read_clean(Unit, Mode, Formatted, Line) != 0;
}

void ReadLineC_Ios(int Unit, int Mode, bool Formatted, int& Ios, std::string& Line) {
    Ios = read_clean(Unit, Mode, Formatted, Line);
}

void NextLineC_FL2(int Unit, int Mode, std::string& Line, int& First, int& Last) {
    int n = 0;
    if (skip_bang(Unit, strings_state().LineBuf64, n) != 0 || ReadLineC(Unit, Mode, Line)) {
        // Both limits are -1 on failure, unlike the _FL forms, which leave them 0.
        First = Last = -1;
        return;
    }
    first_last(Line, First, Last);
}

void SkipCommentLines_c(int Unit, int Mode, int& Ios, std::string& Line) {
    int n = 0;
    if (skip_bang(Unit, strings_state().LineBuf64, n) != 0) {
        // -99 marks a failed comment skip, apart from the status of the data read.
        Ios = -99;
        return;
    }
    Ios = read_clean(Unit, Mode, true, Line);
}

bool SkipCommentLinesSet(int Unit, int& Count, std::string_view Source, std::string& Target) {
    // Count goes up once per call and stops at the int maximum instead of overflowing.
    Count = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(Count) + 1, 2147483647));
    int n = 0;
    const int ios = skip_bang(Unit, strings_state().LineBuf64, n);
    // Target gets Source whatever the skip's outcome.
    assign(Target, Source);
    return ios != 0;
}

// --- continued lines ---------------------------------------------------------------------------

namespace {
// Writes the shared error header with a fresh counter, then returns true so that callers can
// return it as their failure result.
bool split_report(std::span<const int> Units, std::string_view Stamp, std::string_view Rtn) {
    int counter = 0;
    WriteErrorN(Stamp, Units, counter, 1, 1, Rtn);
    return true;
}
void each(std::span<const int> Units, std::initializer_list<std::string_view> text) {
    for (const int u : Units)
        for (const std::string_view t : text) core::write_line(u, t);
}
}  // namespace

// Reads a line and, while it ends with the separator mark, overwrites the mark with the next
// non-comment line. Each piece is cleaned with Mode, and Line's length never changes. Err gives
// the reason for a failure.
bool ReadSplitLine(std::span<const int> Units, int Unit, int Mode, std::string_view Sep, std::string& Line, int& Err) {
    // The unit's absolute value is taken in 64 bits and capped at the int maximum, so the most
    // negative int cannot overflow.
    const std::int64_t U64 = Unit < 0 ? -static_cast<std::int64_t>(Unit) : Unit;
    const int U = static_cast<int>(std::min<std::int64_t>(U64, 2147483647));
    auto unit_line = [&](std::string_view what) { return core::fmt("(a,i5,a)", what, U, " *** "); };
    // Unit 6 is refused, as is any unit below 1.
    if (U < 1 || U == 6) {
        Err = 2;
        split_report(Units, "100313:1102", "F.ReadSplitLine");
        each(Units, {"", "", unit_line(" *** Illegal unit number ="), ""});
        return true;
    }
    int S1 = 0, S2 = 0;
    // S1 and S2 are the 1-based limits of the separator's non-blank text; S1 is 0 for a blank
    // separator.
    trimmed(Sep, S1, S2);
    if (S1 == 0) {
        Err = 1;
        split_report(Units, "100313:1101", "F.ReadSplitLine");
        each(Units, {"", "", " *** Blank split separator character *** ", ""});
        return true;
    }
    Err = 0;
    std::fill(Line.begin(), Line.end(), ' ');
    auto read_error = [&] {
        Err = 11;
        split_report(Units, "100313:1111", "F.ReadSplitLine");
        each(Units, {"", "", unit_line(" *** Error reading data from unit ="), ""});
        return true;
    };
    // The first piece is read through the comment skip, and any failure is reported as a read
    // error with Err 11.
    if (SkipCommentLines_c(U, Mode, Err, Line), Err != 0) return read_error();
    const std::string_view mark = trim0(sub(Sep, S1, S2));
    for (;;) {
        // E is the length of the line without its trailing blanks.
        const int E = last_sp(Line);
        // A line shorter than S2 cannot end with the mark.
        if (E < S2) return false;
        // The last S2 characters are trimmed and compared with the mark, so blanks before the mark
        // in Sep do not have to appear in the line.
        if (trim0(sub(Line, E - S2 + 1, E)) != mark) {
            // No mark and room left means the line is complete. No mark with the line full to its
            // last character is reported as Err 36.
            if (E != len(Line)) return false;
            Err = 36;
            split_report(Units, "100313:1136", "F.ReadSplitLine");
            each(Units, {"", "",
                         " *** \"" + Line + "\" character length " + core::fmt("(i5)", len(Line)) + " exceeded  *** ",
                         ""});
            return true;
        }
        // The S2 characters ending at E are blanked.
        std::fill(Line.begin() + (E - S2), Line.begin() + E, ' ');
        // The next piece starts where the mark's text began. Example: with Sep "  //", S1 is 3 and
        // S2 is 4, so P is E-1, the position of the first "/".
        const int P = E - (S2 - S1);
        // The piece is sized to fit from P to the end of Line.
        std::string piece(static_cast<std::size_t>(len(Line) - P + 1), ' ');
        int ios = 0;
        SkipCommentLines_c(U, Mode, ios, piece);
        if (ios != 0) return read_error();
        // The piece overwrites Line from P, and the loop then looks for another mark at the new
        // end.
        Line.replace(static_cast<std::size_t>(P - 1), piece.size(), piece);
    }
}

bool ReadSplitLine_FL(std::span<const int> Units, int Unit, int Mode, std::string_view Sep, std::string& Line,
                      int& Err, int& First, int& Last) {
    First = Last = 0;
    if (ReadSplitLine(Units, Unit, Mode, Sep, Line, Err)) return true;
    first_last(Line, First, Last);
    return false;
}

// Builds "InputType/data" in Line, reads the data with ReadSplitLine, and parses the whole text
// with ReadCILR_Ret. On success, Line is left holding only the data, left-adjusted.
bool ReadCILR_SplitLine(std::span<const int> Units, int NDim, std::string_view InputType, int Unit,
                        std::string_view Sep, std::string& Line, std::span<std::string> C, int& NC, std::span<int> I,
                        int& NI, std::span<bool> L, int& NL, std::span<double> R, int& NR, int& NTot, int& Err) {
    // T is the length of the type pattern without trailing blanks; 0 means an empty pattern.
    const int T = last0(InputType);
    if (T == 0) {
        Err = 8001;
        split_report(Units, "100313:1101", "F.ReadCILR_SplitLine");
        each(Units, {"", "", " *** Empty \"" + std::string(InputType) + "\" *** ", ""});
        return true;
    }
    // Line must hold the pattern, the "/" and at least one data character, which is why T+2 is the
    // minimum shown.
    if (T >= len(Line)) {
        Err = 8002;
        split_report(Units, "100313:1102", "F.ReadCILR_SplitLine");
        each(Units, {"", "", " *** \"" + Line + "\" string too short *** ", "",
                     core::fmt("(a,i5)", "      LEN(Line) =", len(Line)),
                     core::fmt("(a,i5)", "      Min length required =", T + 2), "", ""});
        return true;
    }
    assign(Line, InputType);
    // The "/" goes just after the pattern, at 1-based position T+1.
    Line[static_cast<std::size_t>(T)] = '/';
    std::string data(static_cast<std::size_t>(len(Line) - T - 1), ' ');
    // Mode -13 left-adjusts each piece and cuts it at "!" without changing its case.
    const bool bad = ReadSplitLine(Units, Unit, -13, Sep, data, Err);
    Line.replace(static_cast<std::size_t>(T + 1), data.size(), data);
    auto from = [&](std::string_view rtn) {
        split_report(Units, rtn == "ReadSplitLine" ? "100313:1101" : "100313:1102", "F.ReadCILR_SplitLine");
        each(Units, {"", " *** Error in Fun.\"ReadCILR_SplitLine\" from Fun.\"" + std::string(rtn) + "\" ***", ""});
        return true;
    };
    if (bad) return from("ReadSplitLine");
    // -1 tells ReadCILR_Ret that the data is inline.
    if (ReadCILR_Ret(-1, NDim, Line, C, NC, I, NI, L, NL, R, NR, NTot)) return from("ReadCILR_");
    // Blanking the pattern and the "/" and then left-adjusting leaves just the data in Line.
    std::fill(Line.begin(), Line.begin() + T + 1, ' ');
    LeftAdjust(Line);
    return false;
}

// --- line counts and the version check ---------------------------------------------------------------

bool ReadNrLines(std::span<const int> Units, int Unit, std::string_view FileName, bool CountAll, bool CloseAfter,
                 int& NLines) {
    // NLines is set to 0 before any check, so it is 0 whenever an error is reported.
    NLines = 0;
    auto report = [&](std::string_view stamp) {
        int counter = -1;
        WriteErrorN(stamp, Units, counter, 2, 1, "F.ReadNrLines()");
    };
    const int last = last0(FileName);
    if (last == 0) {
        report("110603:1301");
        each(Units, {"", "", " *** Empty data file name ***", "", ""});
        return true;
    }
    core::OpenRequest how;
    how.file = std::string(FileName.substr(0, static_cast<std::size_t>(last)));
    how.status = core::FileStatus::Old;
    if (core::open(Unit, how) != 0) {
        report("110603:1312");
        each(Units, {"", "", " *** Error opening input file \"" + std::string(trim0(FileName)) + "\" ***", "", ""});
        // Units 1 and below, 5 and 6 get an extra hint after a failed open.
        if (Unit <= 1 || Unit == 5 || Unit == 6)
            each(Units, {"", "", core::fmt("(a,i5)", " >>> Incorrect unit number io1 =", Unit), "", ""});
        return true;
    }
    // A two-character buffer is enough, since only the number of records matters.
    std::string rec(2, ' ');
    for (;;) {
        // Unless CountAll is set, "!" records are skipped before each line and not counted.
        if (!CountAll) {
            int n = 0;
            if (skip_bang(Unit, scratch2(), n) != 0) break;
        }
        // Mode 3 reads the record without changing it, and any failed read ends the count.
        if (ReadLineC(Unit, 3, rec)) break;
        // The count stops at the int maximum instead of overflowing.
        if (NLines < 2147483647) ++NLines;
    }
    // Without CloseAfter the unit stays open after its last record read.
    if (CloseAfter) core::close(Unit);
    return false;
}

namespace {
// The release parts of a version text (its first 64 characters): the digit groups between
// the dots, each read as a number; false when a part is not a number or there is none.
bool release_parts(std::string_view V, std::vector<std::int64_t>& parts, std::string& undotted) {
    // The error messages show the text with its dots removed, held in undotted.
    const std::string v = fitted(V, 64);
    undotted.clear();
    // Example: "4.1.10" leaves undotted "4110" and gives the parts {4, 1, 10}.
    for (const char c : std::string_view(v).substr(0, static_cast<std::size_t>(last0(v))))
        if (c != '.') undotted += c;
    const std::string_view t = trim0(v);
    parts.clear();
    if (t.empty()) return false;
    std::size_t a = 0;
    // Runs up to the end of the text; an empty group at the end ends the loop.
    while (a <= t.size()) {
        const std::size_t b = std::min(t.find('.', a), t.size());
        const std::string_view g = t.substr(a, b - a);
        if (g.empty()) {  // a run of dots joins nothing
            if (b == t.size()) break;
            a = b + 1;
            continue;
        }
        // A group of more than nine digits is refused, which keeps stoll within range; any
        // non-digit in a group is refused too.
        if (g.size() > 9 || !std::all_of(g.begin(), g.end(), [](char c) { return is_digit(c); })) return false;
        parts.push_back(std::stoll(std::string(g)));
        a = b + 1;
    }
    return !parts.empty();
}
}  // namespace

// Returns true when VerRead is older than Ver0 or when either text is not a release number. Units
// 0 and below are skipped in the reports.
bool CheckVersion(std::span<const int> Units, std::string_view /*Extra*/, std::string_view VerRead,
                  std::string_view Ver0) {
    std::vector<std::int64_t> p1, p2;
    std::string v1, v2;
    auto header = [&](int u, std::string_view stamp) {
        core::write_line(u, "");
        core::error_line(u, ">>> Error(" + std::string(stamp) + ") in Fun.CheckVersion()");
        core::write_line(u, "");
    };
    auto not_understood = [&](std::string_view stamp, std::string_view tag, std::string_view v) {
        for (const int u : Units) {
            if (u <= 0) continue;
            header(u, stamp);
            core::write_line(u, " *** " + std::string(tag) + " tag \"" + std::string(trim0(v)) + "\" not understood ***");
            core::write_line(u, "");
            core::write_line(u, "");
        }
        return true;
    };
    // VerRead is checked first, so when both texts are bad only VerRead is reported.
    if (!release_parts(VerRead, p1, v1)) return not_understood("110219.1511", "VerRead", v1);
    if (!release_parts(Ver0, p2, v2)) return not_understood("110219.1512", "Ver0", v2);
    // Release parts compare as numbers, missing ones as 0: 4.1.10 is newer than 4.1.9.
    const std::size_t n = std::max(p1.size(), p2.size());
    p1.resize(n, 0);
    p2.resize(n, 0);
    // After padding with zeros, vector comparison is element by element; equal releases pass.
    if (p2 <= p1) return false;
    for (const int u : Units) {
        if (u <= 0) continue;
        header(u, "110219.1501");
        core::write_line(u, " ***  Read input version \"" + std::string(trim0(v1)) + "\"");
        core::write_line(u, "   <  Min  input version \"" + std::string(trim0(v2)) + "\" ***");
        core::write_line(u, "");
    }
    return true;
}

// --- moving back over lines --------------------------------------------------------------------------

bool RewindToLineWhichStatrsWith(std::span<const int> Units, int MaxLines, int& NRead, int Unit, int Mode,
                                 std::string_view Start, std::string& Line) {
    auto report = [&](std::string_view stamp, const std::string& detail) {
        for (const int u : Units) {
            core::write_line(u, "");
            core::error_line(u, " >>> Error(" + std::string(stamp) + ") in Fun.RewindToLineWhichStatrsWith()");
            core::write_line(u, "");
            core::write_line(u, detail);
            core::write_line(u, "");
        }
        return true;
    };
    // Stops before any read when the unit is below 1.
    if (Unit < 1) return report("090603.1102", core::fmt("(a,i5,a)", " *** io =,", Unit, " < 1 ***"));
    const std::string_view s = trim0(Start);
    if (s.empty()) {
        // A blank Start just rewinds the unit; NRead is left untouched.
        if (core::rewind(Unit) == 0) return false;
        return report("090603.1101", " *** Reading failure ***");
    }
    // Start cannot match a line shorter than itself.
    if (len(s) > len(Line))
        return report("090603.1104", core::fmt("(a,i5,a,i5,a)", " *** Start length =", len(s), " > Line length =",
                                               len(Line), " ***"));
    NRead = 0;
    // Each round reads a line and then steps back two records, so the search moves one line
    // further back each time. NRead counts the lines read.
    for (;;) {
        // MaxLines caps the search; the round that would go past it is reported.
        if (++NRead > MaxLines)
            return report("090603.1103", core::fmt("(a,i5,a)", " *** iMaxLine =,", MaxLines, " exceeded ***"));
        if (read_clean(Unit, Mode, true, Line) != 0) return report("090603.1101", " *** Reading failure ***");
        // The match is made on the start of the cleaned line, not its trimmed text.
        if (std::string_view(Line).substr(0, s.size()) == s) break;
        (void)core::backspace(Unit);
        // A failing second step back, for example at the start of the file, ends the search.
        if (core::backspace(Unit) != 0) break;
    }
    // The last step back puts the unit in front of the line that stopped the search; if it fails
    // the run is stopped.
    if (core::backspace(Unit) != 0) {
        HitErr(0, 6, "090603.1201", "Fun.RewindToLineWhichStatrsWith:ios<>0");
        stop_library_run();
    }
    return false;
}

// Shows up to NBack lines that come before the unit's position, numbered from LineNo0+1. The unit
// is left that many records back.
bool ShowPreviousLines(int Unit, std::span<const int> Units, int NBack, int LineNo0, std::span<std::string> Lines) {
    if (NBack < 1 || Unit < 1) return false;
    const int n = std::min<int>(NBack, static_cast<int>(Lines.size()));
    for (int k = 0; k < n; ++k) std::fill(Lines[k].begin(), Lines[k].end(), ' ');
    int ios = 0;
    // Each round steps back, reads and steps back again, a net move of one record. The lines fill
    // from the last slot to the first, so Lines[0] ends up the earliest line.
    for (int k = n; k >= 1; --k) {
        (void)core::backspace(Unit);
        std::string rec;
        if (core::read_line(Unit, rec) == 0) assign(Lines[static_cast<std::size_t>(k - 1)], rec);
        // Only the status of the last step back is kept; it becomes the return value.
        ios = core::backspace(Unit);
    }
    for (const int u : Units)
        for (int i = 1; i <= n; ++i) {
            const std::string& l = Lines[static_cast<std::size_t>(i - 1)];
            // Trailing blanks are dropped, but at least one character is written, so a blank line
            // still shows.
            core::write_line(u, core::fmt("(a,i4,a)", "   ", LineNo0 + i, ": ") +
                                    (l.empty() ? std::string() : l.substr(0, static_cast<std::size_t>(std::max(last_sp(l), 1)))));
        }
    // Returns true when the final step back failed.
    return ios != 0;
}

}  // namespace zeview::strings
