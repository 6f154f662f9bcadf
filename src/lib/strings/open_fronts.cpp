// open_fronts.cpp: the front ends of the keyword opener (a name joined to a directory, a copy
// of the name, their one-line reports), the opening that holds to a form (formatted or not,
// proved by a test read or write), the run-marker file and the search of a line in a file.
#include <algorithm>
#include <climits>
#include <vector>

#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {

// The width of the blank work texts that joined names are built in. It is also one more than the
// count of attribute characters has_word looks at, so at most 511 are kept.
constexpr int kFrontWork = 512;

// One error line: an empty line before it, two after.
void report_line(std::string_view line) {
    // All three writes go to unit 6.
    empty_lines(6, 1);
    core::error_line(6, line);
    empty_lines(6, 2);
}

// Every front end writes this line first when an opening fails, so the wording is shared by
// OpenFile, the directory and copy variants, OpenFmt, GenRunFile and FindStringInFile.
constexpr core::ErrorText kR1{" ERROR(080215:1750) in Fun.\"OpenFile\" from Fun.\"OpenFile_\""};

// Whether the attribute words hold the word beginning (" wri", " rea"), the first word
// included, words parted by commas as the opener parts them.
bool has_word(std::string_view Flags, std::string_view start) {
    // The leading blank lets a pattern that begins with a blank, such as " wri", meet the first
    // word as well as later ones once commas become blanks. For example, "write,old" is searched
    // as " write old".
    std::string words = " " + std::string(Flags.substr(0, std::min<std::size_t>(Flags.size(), kFrontWork - 1)));
    ReplChr(",", " ", words);
    int pos = 0;
    // Only the found or not-found answer is used; the position is dropped.
    return TrimC512(start, words, pos);
}

}  // namespace

// --- the front ends of the keyword opener -------------------------------------------------------------

bool OpenFile(int Unit, std::string_view File, std::string_view Flags) {
    // Always verbose. The result is OpenFile_'s own flag, true on failure, and ierr is not looked
    // at here.
    int ierr = 0;
    const bool failed = OpenFile_(true, Unit, File, Flags, ierr);
    if (failed) report_line(kR1.text());
    return failed;
}

bool OpenFileD(int Unit, std::string_view Dir, int& L, std::string_view Name, std::string_view Flags) {
    // AddDirectoryL joins into this 512-blank text, and CAT_C stops the run if the trimmed
    // directory and name overflow it. When L is below 1 on entry, AddDirectoryL sets it to the
    // directory's trimmed length, so the caller can pass it again.
    std::string work(kFrontWork, ' ');
    AddDirectoryL(Dir, L, Name, work);
    int ierr = 0;
    const bool failed = OpenFile_(true, Unit, work, Flags, ierr);
    if (failed) {
        report_line(kR1.text());
        // A second line names this front end beneath the shared one.
        report_line(" ERROR(070330:1723) in Fun.\"OpenFileD\" from Fun.\"OpenFile\"");
    }
    return failed;
}

// The verbosity is the caller's. The one line written here depends on ierr rather than on the
// returned flag, so a failure with ierr at 0 adds nothing here.
bool OpenFileD_(bool Verbose, int Unit, std::string_view Dir, int& L, std::string_view Name, std::string_view Flags) {
    std::string work(kFrontWork, ' ');
    AddDirectoryL(Dir, L, Name, work);
    int ierr = 0;
    const bool failed = OpenFile_(Verbose, Unit, work, Flags, ierr);
    if (ierr != 0) report_line(" ERROR(070330:1723) in Fun.\"OpenFileD_\" from Fun.\"OpenFile_\"");
    return failed;
}

bool OpenFile01(bool Verbose, int Unit, std::string_view File, std::string& Copy, std::string_view Flags) {
    // Copy is set before the opening is tried, so the caller holds the name even when the opening
    // fails.
    assign(Copy, File);
    int ierr = 0;
    const bool failed = OpenFile_(Verbose, Unit, File, Flags, ierr);
    // Reported only when both Verbose is set and ierr is non-zero.
    if (Verbose && ierr != 0) report_line(" ERROR(110421.1723) in Fun.\"OpenFile01\" from Fun.\"OpenFile_\"");
    return failed;
}

bool OpenFile02(int Unit, std::string_view File, std::string& Copy, std::string_view Flags) {
    // Same order as OpenFile01: the copy comes first, then an always-verbose opening with two
    // report lines on failure.
    assign(Copy, File);
    int ierr = 0;
    const bool failed = OpenFile_(true, Unit, File, Flags, ierr);
    if (failed) {
        report_line(kR1.text());
        report_line("ERROR(051203:1223) in Fun.\"OpenFile02\" from Fun.\"OpenFile\"");
    }
    return failed;
}

bool OpenFileD02(int Unit, std::string_view Dir, int& L, std::string_view Name, std::string& Out,
                 std::string_view Flags) {
    // The caller's Out, not a local work text, receives the joined path. Its own length therefore
    // bounds the join, and the caller keeps the exact name that was opened.
    AddDirectoryL(Dir, L, Name, Out);
    int ierr = 0;
    const bool failed = OpenFile_(true, Unit, Out, Flags, ierr);
    if (failed) {
        report_line(kR1.text());
        report_line(" ERROR(070330:1723) in Fun.\"OpenFileD02\" from Fun.\"OpenFile\"");
    }
    return failed;
}

bool OpenFileD02_(bool Verbose, int Unit, std::string_view Dir, int& L, std::string_view Name, std::string& Out,
                  std::string_view Flags) {
    // As in OpenFileD02, but the verbosity is the caller's and the report depends on ierr.
    AddDirectoryL(Dir, L, Name, Out);
    int ierr = 0;
    const bool failed = OpenFile_(Verbose, Unit, Out, Flags, ierr);
    if (ierr != 0) report_line(" ERROR(100904:2323) in F.\"OpenFileD02_\" from Fun.\"OpenFile_\"");
    return failed;
}

// --- the form of a connection ---------------------------------------------------------------------------

bool InquireUnformatted(int Unit, std::string_view Name, int Mode) {
    // Returns true when the connection's form clashes with Mode's sign. A positive Mode asks for
    // formatted and is answered true if the file is connected unformatted; a negative Mode is the
    // reverse; zero never clashes. A unit above 0 is inquired directly. Otherwise the non-blank
    // name is looked up, and a name with no unit leaves info as default-constructed.
    core::UnitInfo info;
    if (Unit > 0) {
        info = core::inquire(Unit);
    } else if (!is_blank0(Name)) {
        const int u = core::unit_of_file(trim0(Name));
        if (u >= 0) info = core::inquire(u);
    } else {
        // Neither a unit nor a name was given, which counts as a clash.
        return true;
    }
    // not connected: the answer is "UNKNOWN", which fails no mode
    if (!info.open) return false;
    const bool unformatted = info.form == core::FileForm::Unformatted;
    if (Mode > 0) return unformatted;
    if (Mode < 0) return !unformatted;
    return false;
}

bool OpenFmt(int Unit, std::string_view File, bool Formatted, std::string_view Flags) {
    // Refuses a blank name, or a file already connected in the other form. For example, Formatted
    // true gives Mode 1, and a file open unformatted then makes this branch return true.
    if (is_blank0(File) || InquireUnformatted(0, File, Formatted ? 1 : -1)) {
        empty_lines(6, 1);
        core::error_line(6, " *** Error in Fun.\"OpenFmt\" ***");
        core::write_line(6, "  >> Likely FORMATTED|UNFOMATTED error");
        empty_lines(6, 1);
        return true;
    }
    int ierr = 0;
    // A formatted opening passes the caller's words unchanged.
    if (Formatted) {
        const bool failed = OpenFile_(true, Unit, File, Flags, ierr);
        if (failed) report_line(kR1.text());
        return failed;
    }
    // every word holding "for" ("unformatted" too) gives way to " unf"
    std::string work = fitted(Flags, 128);
    for (int pass = 0; pass < 128; ++pass) {
        int p = 0;
        if (!TrimC512("for", work, p) || p < 1) break;
        // With p the 1-based place of the match, an "un" just before it moves the start back two
        // places. For example, in "old unformatted" the match is at 7 and "un" sits at 5–6, so p
        // becomes 5 and the whole word is blanked.
        if (p > 2 && StringsEQnc(sub(work, p - 2, p - 1), "un")) p -= 2;
        // k first skips blanks, then the rest of the word, so positions p through k-1 are blanked.
        // A match inside a word blanks only from the match onward.
        int k = p;
        while (k <= len(work) && work[static_cast<std::size_t>(k - 1)] == ' ') ++k;
        while (k <= len(work) && work[static_cast<std::size_t>(k - 1)] != ' ') ++k;
        std::fill(work.begin() + (p - 1), work.begin() + (k - 1), ' ');
    }
    // " unf" goes last, after whatever words are left; all-blank words give " unf" alone.
    const std::string words = is_blank0(work) ? " unf" : std::string(trim0(work)) + " unf";
    const bool failed = OpenFile_(true, Unit, File, words, ierr);
    if (failed) {
        report_line(kR1.text());
        empty_lines(6, 1);
        core::error_line(6, " *** Error in Fun.\"OpenFmt\" from Fun.\"OpenFile\" ***");
        empty_lines(6, 1);
    }
    return failed;
}

bool OpenFmt02(int Unit, std::string_view File, std::string& Copy, bool Formatted, std::string_view Flags) {
    // The copy is made first, so it is set even when OpenFmt fails.
    assign(Copy, File);
    const bool failed = OpenFmt(Unit, File, Formatted, Flags);
    if (failed) report_line("ERROR(060527:1223) in Fun.\"OpenFmt02\" from Fun.\"OpenFmt\"");
    return failed;
}

bool OpenDFmt(int Unit, std::string_view Dir, int& L, std::string_view Name, bool Formatted, std::string_view Flags) {
    // Joins exactly as OpenFileD does, then defers to OpenFmt's form check and rewriting.
    std::string work(kFrontWork, ' ');
    AddDirectoryL(Dir, L, Name, work);
    const bool failed = OpenFmt(Unit, work, Formatted, Flags);
    if (failed) report_line(" ERROR(070330:1723) in Fun.\"OpenDFmt\" from Fun.\"OpenFile\"");
    return failed;
}

bool OpenDFmt02(int Unit, std::string_view Dir, int& L, std::string_view Name, std::string& Out, bool Formatted,
                std::string_view Flags) {
    // Joins into the caller's Out, whose length bounds the join, as in OpenFileD02.
    AddDirectoryL(Dir, L, Name, Out);
    const bool failed = OpenFmt(Unit, Out, Formatted, Flags);
    if (failed) report_line("ERROR(060527:1223) in Fun.\"OpenDFmt02\" from Fun.\"OpenFmt\"");
    return failed;
}

namespace {
// Writes the text and the quoted file name, each framed by blank lines, to every listed unit. It
// always returns true, so callers return it directly as their failure flag.
bool report_a(std::span<const int> Units, std::string_view text, std::string_view File) {
    for (const int u : Units) {
        empty_lines(u, 1);
        core::write_line(u, text);
        empty_lines(u, 1);
        core::write_line(u, " >>> File " + dq(File));
        empty_lines(u, 1);
    }
    return true;
}
// The quoted form names used in the switch warning.
std::string_view form_name(bool formatted) { return formatted ? "\"formatted\"" : "\"unformatted\""; }
}  // namespace

bool OpenFmtR(std::span<const int> Units, int& NErr, int& NWarn, int Unit, std::string_view File, bool& Formatted,
              std::string_view Flags) {
    // A negative Unit permits a switch of form when the test read fails. U is its absolute value,
    // and INT_MIN maps to INT_MAX because negating INT_MIN would overflow.
    const int U = Unit == INT_MIN ? INT_MAX : (Unit < 0 ? -Unit : Unit);
    // The form asked for on entry. It is restored when both forms fail and is named in the
    // warning.
    const bool entry = Formatted;
    const auto open_failed = [&] {
        ++NErr;
        return report_a(Units, " *** Error in Fun.\"OpenFmtR\" from Fun.\"OpenFmt\" ***", File);
    };
    // An opening failure counts one error in NErr.
    if (OpenFmt(U, File, Formatted, Flags)) return open_failed();
    // Attribute words holding a word that begins with "wri" skip the test read entirely.
    if (has_word(Flags, " wri")) return false;
    bool switched = false;
    // This runs at most two rounds: the asked-for form, then the other after one switch. For
    // example, Unit -12 with Formatted true on an unformatted file makes the formatted read fail,
    // closes 12, reopens it unformatted and sets Formatted false. The next read succeeds, adds one
    // warning and returns false.
    for (;;) {
        float probe = 0.0f;
        // The probe reads one real in the current form; only the status is kept.
        const int status = Formatted ? core::read(U, probe) : core::read_unformatted(U, probe);
        if (status == core::IO_OK) {
            // A read that succeeds after a switch counts one warning. Formatted then holds the
            // form that worked.
            if (switched) {
                ++NWarn;
                for (const int u : Units) {
                    core::write_line(u, " >>> WARNING(060612.0000) in Fun.\"OpenFmtR\" -> Format inconsistency detected:");
                    empty_lines(u, 1);
                    core::write_line(u, "      Successfull format switch, " + std::string(form_name(entry)) + " --> " +
                                            std::string(form_name(Formatted)) + ", effected in file,");
                    empty_lines(u, 1);
                    core::write_line(u, "     " + dq(File));
                }
            }
            return false;
        }
        const auto format_error = [&] {
            ++NErr;
            return report_a(Units, " *** Format error in Fun.\"OpenFmtR\" ***", File);
        };
        // Without permission to switch, a failed read is a format error and the unit is left
        // connected.
        if (Unit >= 0) return format_error();
        // The unit is closed before being reopened in the other form.
        core::close(U);
        // The second form failed as well, so the caller's form is restored before the error is
        // counted.
        if (switched) {
            Formatted = entry;
            return format_error();
        }
        // Formatted is flipped only after the reopening succeeds, so an opening failure here
        // leaves it as on entry.
        if (OpenFmt(U, File, !Formatted, Flags)) return open_failed();
        Formatted = !Formatted;
        switched = true;
    }
}

bool OpenFmtW(std::span<const int> Units, int Unit, std::string_view File, bool Formatted, std::string_view Flags) {
    // An opening failure is reported but counted nowhere, since this function has no error
    // counters.
    if (OpenFmt(Unit, File, Formatted, Flags))
        return report_a(Units, " *** Error in Fun.\"OpenFmtW\" from Fun.\"OpenFmt\" ***", File);
    // Attribute words holding a word that begins with "rea" skip the test write.
    if (has_word(Flags, " rea")) return false;
    // A false result from WriteProbe ends here as success; a true one is reported as a failed
    // write test.
    if (!WriteProbe(Unit, Formatted)) return false;
    for (const int u : Units) {
        empty_lines(u, 1);
        core::error_line(u, " *** Write Test Nr error in Fun.\"OpenFmtW\" ***");
        empty_lines(u, 1);
        core::write_line(u, " >>> File " + dq(File));
    }
    return true;
}

// --- the run-marker file --------------------------------------------------------------------------------

bool GenRunFile(std::span<const int> Units, std::string_view Dir, int& L, int Unit, bool Create,
                std::string_view Program) {
    std::vector<int> open_units;
    // Reports only to those listed units that are open at report time. It returns true, so each
    // failure path returns its result.
    const auto report_g = [&](std::string_view stamp, const std::string& detail) {
        open_units.clear();
        for (const int u : Units)
            if (UnitIsOpen(u)) open_units.push_back(u);
        int counter = -1;
        WriteErrorN(stamp, open_units, counter, 1, 1, "Fun.GenRunFile()");
        for (const int u : open_units) {
            empty_lines(u, 1);
            core::write_line(u, detail);
            empty_lines(u, 1);
        }
        return true;
    };
    std::string marker(kFrontWork, ' ');
    // The marker's name is Program with the "running" extension. A result of 0 or less is taken as
    // failure.
    if (AddExtensionL2(Program, "running", marker) <= 0)
        return report_g("110212.1600", " *** Error in \"Fun.GenRunFile()\" from \"Fun.AddExtensionL2()\" ***");
    std::string full(kFrontWork, ' ');
    AddDirectoryL(Dir, L, marker, full);
    // The marker name up to its last non-blank, in quotes, for the messages.
    const std::string shown = "\"" + marker.substr(0, static_cast<std::size_t>(last0(marker))) + "\"";
    const auto open_failed = [&] {
        report_line(kR1.text());
        report_line(" ERROR(070330:1723) in Fun.\"OpenFileD\" from Fun.\"OpenFile\"");
    };
    int ierr = 0;
    if (!Create) {
        // Without Create, the marker is opened with the words "unk Del", and success returns false
        // at once.
        if (!OpenFile_(true, Unit, full, "unk Del", ierr)) return false;
        open_failed();
        return report_g("110212.1603", " *** Error Closing " + shown + " ***");
    }
    // With Create, the marker is opened for writing whether or not it already exists.
    if (OpenFile_(true, Unit, full, "wri unk", ierr)) {
        open_failed();
        return report_g("110212.1601", " *** Error Opening " + shown + " ***");
    }
    const std::string program(Program.substr(0, static_cast<std::size_t>(last0(Program))));
    const std::string lines[] = {
        "! >>> The presence of this file means that program \"" + program + "\" has been launched and",
        "!",
        "!        1) It is still running",
        "!                                 .OR.",
        "!        2) It has crashed.",
    };
    // The first non-zero status stops further writes, and endfile is reached only if every line
    // was written.
    int status = 0;
    for (const std::string& l : lines)
        if (status == 0) status = core::write_line(Unit, l);
    // an older marker is replaced, not overwritten in part
    if (status == 0) status = core::endfile(Unit);
    // Only a positive status is reported as a write failure.
    if (status > 0) return report_g("110212.1602", " *** Error Writting to " + shown + " ***");
    return false;
}

// --- a line in a file -----------------------------------------------------------------------------------

void ReadLineC_Stat(int Unit, int Mode, int& Stat, std::string& Line) { ReadLineC_Ios(Unit, Mode, true, Stat, Line); }

// Returns false when a line matches and true when none does. LineNo counts the lines read, so
// after a match it is the matching line's number. The unit is closed only after a match, and only
// when Close is set.
bool FindStringInFile(int Unit, std::span<const int> Units, bool NoCase, bool Open, bool Close, std::string_view Str,
                      std::string& Line, std::string_view File, int& LineNo) {
    const auto report_f = [&](std::string_view head, const std::string& detail) {
        for (const int u : Units) {
            core::write_line(u, head);
            empty_lines(u, 1);
            core::write_line(u, detail);
            empty_lines(u, 2);
        }
        return true;
    };
    LineNo = 0;
    int ierr = 0;
    // With Open set, the file is first opened with "read old"; otherwise the unit must already be
    // connected.
    if (Open && OpenFile_(true, Unit, File, "read old", ierr)) {
        report_line(kR1.text());
        return report_f(" >>> ERROR(060425.1810) Fun.FindStringInFile:", " *** Failure to open " + dq(File) + " ***");
    }
    for (;;) {
        int stat = 0;
        // Any non-zero stat ends the search, whether it means the end of the file or a read error.
        ReadLineC_Stat(Unit, -3, stat, Line);
        if (stat != 0) break;
        ++LineNo;
        // With NoCase, StringsEQnc compares the two texts. Otherwise both sides are passed through
        // trim0 and must then be equal.
        if (NoCase ? StringsEQnc(Str, Line) : trim0(Str) == trim0(Line)) {
            if (Close) core::close(Unit);
            return false;
        }
    }
    // No line matched. Line holds whatever the last read left in it.
    return report_f(" >>> ERROR(060425.1805) Fun.FindStringInFile:", " *** " + dq(Str) + " not found ***");
}

}  // namespace zeview::strings
