// paths.cpp: file names split from their directories and joined to them, the separator a
// path uses, the writable-directory test, and the trimmed join of two texts (CAT_C) with
// its small companions. Either "/" or the backslash separates directories; none is added.
#include <unistd.h>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/interrupts.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;

namespace {

// Either separator counts everywhere in this file, so a path may use one, the other or both.
bool is_sep(char c) { return c == '/' || c == '\\'; }

// Last separator at or before position n (1-based); 0 when none.
int last_sep(std::string_view t, int n) {
    // The scan runs back from n, which is 1-based. For example, "a/b/c" with n = 5 gives 4.
    for (int i = n; i >= 1; --i)
        if (is_sep(t[static_cast<std::size_t>(i - 1)])) return i;
    return 0;
}

void uncounted_error(std::span<const int> units, std::string_view stamp, std::string_view text) {
    int count = -1;
    WriteErrorN(stamp, units, count, 1, 1, text);
}

}  // namespace

// Name is first blanked, then given the characters after the last separator. For "/tmp/x.dat", n =
// 10 and k = 5, so 5 characters are wanted. If Name has length 3, it gets "x.d", the shortage is
// reported, and the function returns true.
bool ExtractFileNameFromDir(std::span<const int> Units, std::string_view Path, std::string& Name) {
    const int n = last0(Path);
    std::fill(Name.begin(), Name.end(), ' ');
    const int k = last_sep(Path, n);
    // A path that is blank or ends in a separator leaves Name blank and counts as success.
    if (n <= k) return false;
    const int want = n - k;
    const int fit = std::min(want, len(Name));
    Name.replace(0, static_cast<std::size_t>(fit), Path.substr(static_cast<std::size_t>(k), static_cast<std::size_t>(fit)));
    if (fit == want) return false;
    uncounted_error(Units, "110530.1701", "Fun.ExtractFileNameFromDir()");
    for (const int u : Units) {
        core::write_list(u, "*** Output variable dimension too short ***");
        core::write_list(u, "       Output Variable Dimension:", len(Name));
        core::write_list(u, "       Output Name Length:", want);
    }
    return true;
}

// Sets Dos true when the path holds only backslashes, and false when it holds only slashes. A path
// with both or with neither is reported, returns true, and leaves Dos unchanged.
bool DosUnixFun(std::span<const int> Units, std::string_view Path, bool& Dos) {
    const bool slash = Path.find('/') != std::string_view::npos;
    const bool back = Path.find('\\') != std::string_view::npos;
    if (slash != back) {
        Dos = back;
        return false;
    }
    const std::string shown = "\"" + std::string(trim0(Path)) + "\"";
    // Here slash being true means both separators are present.
    uncounted_error(Units, slash ? "110207.1128" : "110207.1130", "Fun.DosUnixFun");
    for (const int u : Units) {
        empty_lines(u, 1);
        if (slash) {
            core::write_line(u, " *** Mixed \\ / => Mixed UNIX|DOS ***");
            empty_lines(u, 1);
        } else {
            core::write_line(u, " *** Neither \"\\\" NOR \"/\" declared ***");
        }
        core::write_line(u, "     >>> " + shown);
        empty_lines(u, 2);
    }
    return true;
}

// Dir is blanked, then receives the path through its last separator, inclusive; "/tmp/x.dat" gives
// "/tmp/". A path with no separator leaves Dir blank, and a Dir too short for the directory stops
// the run.
void ProduceDirectoryOf_(std::string_view Path, std::string& Dir) {
    std::fill(Dir.begin(), Dir.end(), ' ');
    const int k = last_sep(Path, last0(Path));
    if (k == 0) return;
    if (k > len(Dir)) {
        core::write_list(6, "ERROR in SUBROUTINE ProduceDirectoryOf_:");
        core::write_list(6, "       Output Variable Dimension:", len(Dir));
        core::write_list(6, "   Output variable dimension too short.");
        core::write_list(6, "       Directory  Name    Lenght:", k);
        core::STOPRUN(1, " ");
    }
    Dir.replace(0, static_cast<std::size_t>(k), Path.substr(0, static_cast<std::size_t>(k)));
}

// Returns true only for a refused unit or a failed close, and Good answers the writability
// question. Units below 1, and units 5 and 6, are refused.
bool CheckGoodDir(std::span<const int> Units, int Unit, bool CurrentDir, std::string_view Dir, bool& Good) {
    Good = false;
    const auto line_report = [&](std::string_view stamp, const std::string& line) {
        uncounted_error(Units, stamp, "Fun.CheckGoodDir");
        for (const int u : Units) {
            core::write_line(u, line);
            empty_lines(u, 2);
        }
        return true;
    };
    if (Unit < 1 || Unit == 5 || Unit == 6)
        return line_report("110522.1101", core::fmt("(a,i8,a)", " *** Incorrect io unit =", Unit, ", ***"));
    // An open unit is closed first, so it can carry the test file.
    if (core::is_open(Unit) && core::close(Unit) > 0)
        return line_report("110522.1102",
                           core::fmt("(a,i8,a)", " *** Error when attempting to close io unit =", Unit, ", ***"));
    std::string work = fitted(Dir, 1024);
    const int n = last0(work);
    // A blank Dir makes no test: Good simply takes CurrentDir.
    if (n == 0) {
        Good = CurrentDir;
        return false;
    }
    int at = 0;  // the directory part ends here
    // A text ending in a separator is all directory. Otherwise the part after the last separator
    // is dropped, so "/tmp/name" gives at = 5 and the probe "/tmp/CheckGoodDir_XXXXXX".
    if (is_sep(work[static_cast<std::size_t>(n - 1)])) {
        at = n;
    } else {
        const std::size_t b = work.rfind('\\');
        at = b != std::string::npos ? static_cast<int>(b) + 1 : static_cast<int>(work.rfind('/') + 1);
        if (work.rfind('/') == std::string::npos && b == std::string::npos) at = 0;
    }
    // With no separator and CurrentDir set, at stays 0 and the probe is made under a bare name.
    if (at == 0 && !CurrentDir)
        return line_report("110522.1103", " *** NEITHER \"\\\" NOR \"/\" found in \"" + std::string(trim0(Dir)) + "\" ***");
    // The test file is private and unique: it never replaces a file of the user's.
    std::string probe = work.substr(0, static_cast<std::size_t>(at)) + "CheckGoodDir_XXXXXX";
    const int fd = core::make_private_file(probe);
    // A test file that cannot be made counts as a directory that is not writable, not as an error.
    if (fd < 0) return false;
    ::close(fd);
    if (core::open(Unit, {probe, core::FileStatus::Unknown}) != core::IO_OK) {
        core::remove_private_file(probe);
        return false;
    }
    // Good needs both the write of one value and the close to succeed.
    const bool wrote = core::write_list(Unit, 1) == core::IO_OK;
    Good = core::close(Unit) == core::IO_OK && wrote;
    core::remove_private_file(probe);  // the private probe: made here, so removed here
    return false;
}

void AddDirectory(std::string_view Dir, std::string_view Name, std::string& Out) {
    // Out is blanked, then given Dir and Name, both right-trimmed and with no separator added;
    // "/tmp/" and "a.dat" give "/tmp/a.dat". A sum longer than Out stops the run.
    const int d = last0(Dir), m = last0(Name);
    std::fill(Out.begin(), Out.end(), ' ');
    if (d + m > len(Out)) {
        core::write_list(6, "ERROR in \"SUBROUTINE AddDirectory\"");
        core::write_list(6, "   Length of Passed Name:", std::string(Name.substr(0, static_cast<std::size_t>(m))));
        core::write_list(6, " is too short. ");
        core::write_list(6, "   Directory:", std::string(Dir.substr(0, static_cast<std::size_t>(d))));
        core::write_list(6, " cannot be added.");
        core::write_list(6, "                    Lgth Dir    =", d);
        core::write_list(6, "                    Lgth NameIn =", m);
        core::write_list(6, "                    Dim. NameOut=", len(Out));
        core::STOPRUN(1, " ");
    }
    Out.replace(0, static_cast<std::size_t>(d), Dir.substr(0, static_cast<std::size_t>(d)));
    Out.replace(static_cast<std::size_t>(d), static_cast<std::size_t>(m), Name.substr(0, static_cast<std::size_t>(m)));
}

// Joins in place and returns true, leaving Name untouched, when the result would not fit.
bool AddDirectoryFun(std::string_view Dir, std::string& Name) {
    const int d = last0(Dir), m = last0(Name);
    if (d + m > len(Name)) return true;
    // The name is copied out first, because Name is both source and target of the join.
    const std::string name = Name.substr(0, static_cast<std::size_t>(m));
    std::fill(Name.begin(), Name.end(), ' ');
    Name.replace(0, static_cast<std::size_t>(d), Dir.substr(0, static_cast<std::size_t>(d)));
    Name.replace(static_cast<std::size_t>(d), static_cast<std::size_t>(m), name);
    return false;
}

// --- the trimmed join and its small companions -------------------------------------------------

void CAT_C(std::string_view A, std::string_view B, std::string& Out, int& N) {
    // Out is blanked first, so any tail beyond N is blanks. The lengths are those of both texts
    // after trim0, and a sum over Out's length stops the run.
    std::fill(Out.begin(), Out.end(), ' ');
    const std::string_view a = trim0(A), b = trim0(B);
    const int la = len(a), lb = len(b);
    if (la + lb > len(Out)) {
        core::write_list(6, ">>> ERROR(020820.1401) in SUBROUTINE CAT_C");
        core::write_list(6, " Length(" + std::string(a) + ") =", la);
        core::write_list(6, " Length(" + std::string(b) + ") =", lb);
        core::write_list(6, " LEN(output_string) =", len(Out));
        core::write_list(6, "  The sum of both lengths must be <= Length(output_string)");
        core::STOPRUN(1, " ");
    }
    Out.replace(0, static_cast<std::size_t>(la), a);
    Out.replace(static_cast<std::size_t>(la), static_cast<std::size_t>(lb), b);
    N = la + lb;
}

void AddDirectoryL(std::string_view Dir, int& L, std::string_view Name, std::string& Out) {
    // With L at 1 or more, the first L characters of Dir are joined, clamped to Dir's size. CAT_C
    // still trims both texts.
    if (L >= 1) {
        int n = 0;
        CAT_C(Dir.substr(0, std::min<std::size_t>(Dir.size(), static_cast<std::size_t>(L))), Name, Out, n);
        return;
    }
    int f = 0, l = 0;
    // With L below 1, the trimmed bounds are found. A blank Dir gives Name alone, and L stays
    // unchanged. Otherwise L is set, so "  /tmp/  " gives f = 3, l = 7 and L = 5, and the join
    // uses "/tmp/".
    trimmed(Dir, f, l);
    if (f == 0) {
        assign(Out, Name);
        return;
    }
    L = l - f + 1;
    int n = 0;
    // the join starts where the count does: leading blanks would otherwise cut the directory's end
    CAT_C(Dir.substr(static_cast<std::size_t>(f - 1), static_cast<std::size_t>(L)), Name, Out, n);
}

// I1 and I2 are the 1-based first and last places of the first word. For "  ab cd", I1 = 3 and I2
// = 4. A blank text gives 0 and 0 and returns true.
bool WordBounds1_b(std::string_view Txt, int& I1, int& I2) {
    I1 = first_sp(Txt);
    I2 = 0;
    if (I1 == 0) return true;
    I2 = I1;
    while (I2 < len(Txt) && Txt[static_cast<std::size_t>(I2)] != ' ') ++I2;
    return false;
}

// Only the first character is tested, and an empty text gives false.
bool IsDigitOrPointC(std::string_view C) { return !C.empty() && (is_digit(C[0]) || C[0] == '.'); }
bool IsNumberCharC(std::string_view C) {
    return !C.empty() && (is_digit(C[0]) || C[0] == '.' || C[0] == '+' || C[0] == '-');
}

// Each match of Part, and the rest of the word it starts in, is blanked. This repeats until no
// match is left, for at most as many rounds as Txt has characters up to its last non-blank. For
// example, "ab" in "x abc ab" blanks both words.
void BlankFoundWordsC(std::string_view Part, std::string& Txt) {
    if (is_blank0(Part) || is_blank0(Txt)) return;
    const std::string_view part = Part.substr(0, static_cast<std::size_t>(last0(Part)));
    const int L = last0(Txt);
    for (int k = 0; k < L; ++k) {
        int pos = 0;
        if (!TrimC512(part, Txt, pos) || pos == 0) return;
        int e = pos;  // through the end of the first run of non-blanks at or after pos
        while (e <= len(Txt) && Txt[static_cast<std::size_t>(e - 1)] == ' ') ++e;
        while (e <= len(Txt) && Txt[static_cast<std::size_t>(e - 1)] != ' ') ++e;
        std::fill(Txt.begin() + (pos - 1), Txt.begin() + (e - 1), ' ');
    }
}

}  // namespace zeview::strings
