// files_native.cpp: file presence, directory listings and the standard file operations,
// done on the file system itself. No name or pattern ever reaches a shell; listings come in
// the order the Unix commands give under the C locale (byte order).

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <system_error>
#include <vector>

#include "core/file_ops.hpp"
#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/host.hpp"
#include "core/whole_file.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/text_internal.hpp"

namespace zeview::strings {

using namespace detail;
namespace fs = std::filesystem;

namespace {

// FileExistsInDir cuts the joined directory and name to this length before the test.
constexpr int kExistJoinLen = 1024;  // the directory and name of the existence test
// Commands are fitted to this length, and WordNr_b scans exactly this many characters.
constexpr int kCmdLen = 512;    // a joined command

// All lines go to one unit before the next unit gets any.
void lines_on(std::span<const int> units, std::initializer_list<std::string_view> lines) {
    for (const int u : units)
        for (const std::string_view l : lines) core::write_line(u, l);
}

// Paths matching one pattern, sorted; none when nothing matches.
std::vector<std::string> glob_sorted(const std::string& pattern) { return core::glob_names(pattern); }

// The error_code overload makes a missing path or an access error read as "not a directory"
// instead of throwing.
bool is_dir(const std::string& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// The visible entries of a directory by name, sorted (what `ls dir` shows).
std::vector<std::string> visible_entries(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    // An error while iterating ends the loop quietly, returning the names gathered so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (!n.empty() && n[0] != '.') out.push_back(n);
    }
    // std::sort on std::string compares bytes, which gives the C-locale order.
    std::sort(out.begin(), out.end());
    return out;
}

// The lines `ls -1 args...` writes for already expanded arguments: the files first, then
// each directory's entries (under a "dir:" heading when more than one argument was given).
std::vector<std::string> ls_lines(const std::vector<std::string>& args) {
    // Anything that is not a directory, including a path that does not exist, is listed as a file.
    // Example: args {"b.txt","d"} give "b.txt", "", "d:" and then d's entries; a single directory
    // argument gives only its entries.
    std::vector<std::string> files, dirs, out;
    for (const std::string& a : args) (is_dir(a) ? dirs : files).push_back(a);
    std::sort(files.begin(), files.end());
    std::sort(dirs.begin(), dirs.end());
    out = files;
    const bool headed = args.size() > 1;
    for (const std::string& d : dirs) {
        if (headed) {
            // A blank line separates a heading from earlier lines only when there are earlier
            // lines.
            if (!out.empty()) out.emplace_back();
            out.push_back(d + ":");
        }
        for (std::string& e : visible_entries(d)) out.push_back(std::move(e));
    }
    return out;
}

// A pattern with no match adds nothing here, unlike expanded, which keeps the parameter itself.
std::vector<std::string> expand_all(std::initializer_list<std::string> patterns) {
    std::vector<std::string> args;
    for (const std::string& p : patterns)
        for (std::string& m : glob_sorted(p)) args.push_back(std::move(m));
    return args;
}

// A file the user is meant to see, written whole: a sibling put in place once written.
bool write_lines_file(const std::string& name, const std::vector<std::string>& lines) {
    // Lines go to a sibling file that replaces the target only after a clean write; on a write
    // failure the sibling is dropped and the target is left alone.
    if (!core::writable_output(name)) return false;  // never a FIFO or a file the run reads
    core::WholeFile whole;
    if (!core::make_whole_file(name, whole)) return false;
    std::ofstream out(whole.path, std::ios::binary | std::ios::trunc);
    // Every line, including the last, ends with '\n'.
    for (const std::string& l : lines) out << l << '\n';
    out.close();
    if (!out) {
        core::drop_whole_file(whole);
        return false;
    }
    return core::place_whole_file(whole);
}

std::string case_text(int c) { return core::fmt("(a,i4,a)", " *** Case ", c, " not supported ***"); }

}  // namespace

// --- existence ------------------------------------------------------------------------------------

bool FileExistsInDir(std::string_view Dir, std::string_view Name) {
    // A blank name is never found. The trimmed name is cut at its first '<' or '>'. Dir is trimmed
    // and put directly in front, with no separator added, so it must end in its own separator:
    // "out/ " and " a.dat<x" give "out/a.dat".
    if (Name.empty() || is_blank0(Name)) return false;
    std::string_view n = trim0(Name);
    const std::size_t cut = n.find_first_of("<>");
    if (cut != std::string_view::npos) n = n.substr(0, cut);
    std::string joined = is_blank0(Dir) ? std::string(n) : std::string(trim0(Dir)) + std::string(n);
    if (len(joined) > kExistJoinLen) joined.resize(kExistJoinLen);
    return core::FEXIST(joined);
}
bool FileExists(std::string_view Name) { return FileExistsInDir("", Name); }
bool FileAbsentInDir(std::string_view Dir, std::string_view Name) { return !FileExistsInDir(Dir, Name); }
bool FileAbsent(std::string_view Name) { return !FileExists(Name); }

// Needs exactly two space-separated words, and only ' ' separates here. A leading "./" (".\\" with
// Dos) is dropped from each word. A second word of "." counts as the same name, and with Dos the
// words are compared case-free: "./a.txt a.txt" gives true.
bool SameFileNamesFun(bool Dos, std::string_view T) {
    std::vector<std::string_view> words;
    for (std::size_t i = 0; i < T.size();) {
        if (T[i] == ' ') { ++i; continue; }
        const std::size_t j = std::min(T.find(' ', i), T.size());
        words.push_back(T.substr(i, j - i));
        i = j;
    }
    if (words.size() != 2) return false;
    const std::string_view prefix = Dos ? std::string_view(".\\") : std::string_view("./");
    for (std::string_view& w : words)
        if (w.substr(0, 2) == prefix) w.remove_prefix(2);
    // A word that was only the prefix is empty now and gives false.
    if (words[0].empty() || words[1].empty()) return false;
    if (words[1] == ".") return true;
    return Dos ? StringsEQnc(words[0], words[1]) : words[0] == words[1];
}

// --- running a program ----------------------------------------------------------------------------

bool ExtCmdSys(std::span<const int> Units, std::span<const std::string> Argv) {
    // The status starts at 1, so an empty Argv counts as a failure and is reported.
    int status = 1;
    if (!Argv.empty()) core::SYSCMD(Argv, status);
    if (status == 0) return false;
    std::string shown;
    // The arguments are joined with single blanks for the report only.
    for (const std::string& a : Argv) shown += (shown.empty() ? "" : " ") + a;
    for (const int u : Units) {
        core::error_line(u, " >>> ERROR(110630.1700) ZEMA Fun.extcmd:");
        empty_lines(u, 1);
        core::error_line(u, " *** Failure to Execute Command " + dq(shown) + " ***");
        empty_lines(u, 2);
    }
    return true;
}

// --- presence and listings --------------------------------------------------------------------------

bool FilePresent(std::span<const int> Units, int Unit, int Case, std::string_view File, bool& Err) {
    (void)Unit;  // the answer comes from the file system: no unit is needed
    // Err is set only on the error paths, which also return false. Case 0 is plain existence;
    // Cases 1 and 2 are treated alike.
    Err = false;
    const auto e1 = [&](std::string_view stamp, std::string_view detail) {
        for (const int u : Units) {
            empty_lines(u, 1);
            core::error_line(u, " >>> ERROR(" + std::string(stamp) + ") Fun.FilePresent:");
            empty_lines(u, 1);
            core::write_line(u, detail);
            empty_lines(u, 2);
        }
        Err = true;
        return false;
    };
    if (is_blank0(File)) return e1("071125.1701", " *** Empty \"File\" passed ***");
    const std::string name(trim0(File));
    if (Case == 0) return core::FEXIST(name);
    if (Case != 1 && Case != 2) return e1("071125.1704", case_text(Case));
    // The listing of the name shows a line: a matching file, or a directory with entries.
    // A file written earlier in the running command shows though it has no name yet.
    return core::FEXIST(name) || !ls_lines(glob_sorted(name)).empty();
}

// On an error, the summary of one error is written and the run stops; otherwise the presence is
// returned unchanged.
bool FilePresentStop(std::span<const int> Units, int Unit, int Case, std::string_view File) {
    bool err = false;
    const bool present = FilePresent(Units, Unit, Case, File, err);
    if (err) SummaryCloseStopN(Units, {}, 1, 0, 0);  // the summary of one error, then the stop
    return present;
}

// Only the answer is inverted: an error still ends in the stop.
bool FileAbsentStop(std::span<const int> Units, int Unit, int Case, std::string_view File) {
    return !FilePresentStop(Units, Unit, Case, File);
}

bool DirList(std::span<const int> Units, int Case, std::string_view Pattern, std::string_view ListFile, bool Sub) {
    const auto report = [&](std::string_view stamp, std::string_view detail) {
        for (const int u : Units) {
            core::error_line(u, " >>> ERROR(" + std::string(stamp) + ") Fun.DirList:");
            empty_lines(u, 1);
            core::write_line(u, detail);
            empty_lines(u, 2);
        }
        return true;
    };
    if (is_blank0(ListFile)) return report("060425.1701", " *** Empty \"ListFile\" passed ***");
    if (Case != 1 && Case != 2) return report("060425.1704", case_text(Case));
    const std::string p(trim0(Pattern));
    std::vector<std::string> lines;
    if (p.empty() && !Sub) {
        lines = visible_entries(".");
    } else if (!Sub) {
        lines = ls_lines(glob_sorted(p));
    } else {
        const std::string q = p.empty() ? std::string("*.*") : p;
        lines = ls_lines(expand_all({q, "*/" + q}));
    }
    // The listing file is replaced only when the whole listing was written.
    if (!write_lines_file(std::string(trim0(ListFile)), lines))
        return report("060425.1751", " *** Failure writing " + dq(ListFile) + " ***");
    return false;
}

// Only "--" (paths relative to ".") and "---" (absolute paths) are supported.
bool hay_fun(std::span<const int> Units, int WorkUnit, int OutUnit, std::string_view OutFile, bool Echo,
             std::string_view Command) {
    (void)WorkUnit;  // no work file: the tree is read from the file system
    (void)OutUnit;
    const std::string cmd(trim0(Command));
    if (cmd != "--" && cmd != "---") {
        for (const int u : Units) {
            empty_lines(u, 1);
            core::error_line(u, " >>> Error(090419.2002) in \"hay_fun\":");
            empty_lines(u, 1);
            core::write_line(u, " *** Command " + dq(Command) + " not supported ***");
            empty_lines(u, 1);
        }
        return true;
    }
    // `find . -print`: "." and every entry below it, hidden ones included, links not followed.
    std::vector<std::string> rel;
    std::error_code ec;
    // Unreadable directories are skipped; any other error ends the walk with what was gathered.
    for (fs::recursive_directory_iterator it(".", fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec))
        rel.push_back(it->path().generic_string());
    // The walk does not yield its starting directory, so "." is added by hand.
    rel.push_back(".");
    // Byte order puts "." before every "./..." path because it is their prefix.
    std::sort(rel.begin(), rel.end());
    std::vector<std::string> lines;
    if (cmd == "--") {
        lines = rel;
    } else {
        const std::string cwd = fs::current_path(ec).string();
        for (const std::string& r : rel) {
            // Example: cwd "/home/u" and "./a/b" give "/home/u/a/b", while "." gives the cwd
            // alone.
            const std::string rest = r == "." ? std::string() : r.substr(1);  // "./a" -> "/a"
            lines.push_back(cwd + rest);
        }
    }
    // A blank OutFile writes no file; the lines are then only echoed when Echo is set.
    if (!is_blank0(OutFile) && !write_lines_file(std::string(trim0(OutFile)), lines)) {
        for (const int u : Units) {
            empty_lines(u, 1);
            core::error_line(u, " >>> Error(090419.2003) in \"hay_fun\":");
            empty_lines(u, 1);
            core::error_line(u, " *** Error opening output-file " + dq(OutFile) + " ***");
            empty_lines(u, 1);
        }
        return true;
    }
    if (Echo)
        for (const std::string& l : lines) core::write_line(6, l);
    // A blank line always goes to unit 6 on success, even without Echo.
    core::write_line(6, "");
    return false;
}

// --- the six file operations ---------------------------------------------------------------------------

namespace {

// Detail lines are separated by one blank line, with none before the first.
void report_k(std::span<const int> Units, std::string_view stamp, std::initializer_list<std::string_view> detail) {
    for (const int u : Units) {
        core::error_line(u, " >>> ERROR(" + std::string(stamp) + ") Fun.StandExtCmd:");
        empty_lines(u, 1);
        bool first = true;
        for (const std::string_view d : detail) {
            if (!first) empty_lines(u, 1);
            core::write_line(u, d);
            first = false;
        }
        empty_lines(u, 2);
    }
}

// Words are split at spaces and NULs, unlike SameFileNamesFun, which splits only at spaces.
std::vector<std::string> words_of(std::string_view t) {
    std::vector<std::string> w;
    for (std::size_t i = 0; i < t.size();) {
        if (blank0(t[i])) { ++i; continue; }
        std::size_t j = i;
        while (j < t.size() && !blank0(t[j])) ++j;
        w.emplace_back(t.substr(i, j - i));
        i = j;
    }
    return w;
}

// A parameter with wild cards stands for its matches (as the shell would expand it); one
// without, or without a match, stands for itself.
std::vector<std::string> expanded(const std::vector<std::string>& params) {
    std::vector<std::string> out;
    for (const std::string& p : params) {
        std::vector<std::string> m;
        if (p.find_first_of("*?[") != std::string::npos) m = glob_sorted(p);
        if (m.empty()) out.push_back(p);
        else out.insert(out.end(), m.begin(), m.end());
    }
    return out;
}

// A directory target takes the source under its own name, as `cp` and `mv` do.
std::string into(const std::string& from, const std::string& to) {
    // Example: from "src/a.txt" to the directory "dst" gives "dst/a.txt"; a target that is not a
    // directory is returned as it is.
    return is_dir(to) ? (fs::path(to) / fs::path(from).filename()).string() : to;
}

}  // namespace

// The key at position f is matched case-free as a prefix, so "cp@a b" is accepted and gives the
// parameters "a" and "b". "cp@", "cp/@" and "mv@" need two parameters, "md@" needs one, and "rm@"
// and "rd@" need at least one. Every failure is reported and returns true.
bool StandExtCmd2(std::span<const int> Units, bool Dos, std::string_view Cmd) {
    (void)Dos;  // the operations are the same on every system: no command text is built
    if (is_blank0(Cmd)) {
        report_k(Units, "091219.1702", {" *** Empty passed command line ***"});
        return true;
    }
    std::string text = fitted(Cmd, kCmdLen);
    const int f = first_sp(text);
    static constexpr std::string_view kKeys[] = {"cp@", "cp/@", "rm@", "rd@", "mv@", "md@"};
    int key = -1;
    for (int k = 0; k < 6; ++k) {
        const std::string_view kw = kKeys[k];
        const std::string_view at = std::string_view(text).substr(static_cast<std::size_t>(f - 1), kw.size());
        if (at.size() == kw.size() && StringsEQnc(at, kw)) {
            key = k;
            break;
        }
    }
    const std::vector<std::string> all = words_of(text);
    if (key < 0) {
        report_k(Units, "091219.1710",
                 {" *** Command \"" + (all.empty() ? std::string() : all[0]) + "\" not supported ***",
                  " >>> " + dq(Cmd)});
        return true;
    }
    // The key is blanked so that only the parameters remain as words.
    std::fill_n(text.begin() + (f - 1), kKeys[key].size(), ' ');
    const std::vector<std::string> params = words_of(text);
    const int n = static_cast<int>(params.size());
    const bool count_ok = (key == 0 || key == 1 || key == 4) ? n == 2 : (key == 5 ? n == 1 : n >= 1);
    if (!count_ok) {
        report_k(Units, "091219.1702",
                 {" *** Wrong number of parameters ***", " >>> Command " + dq(Cmd) + " not executed"});
        return true;
    }
    bool failed = false;
    switch (key) {
        case 0:
        case 1:
            // The flag passed to copy_path is true only for the "cp/@" key.
            failed = core::copy_path(params[0], into(params[0], params[1]), key == 1);
            break;
        case 2:  // files only, as `rm` without -r
            // Each removal is tried even after an earlier one fails; failed records whether any
            // failed.
            for (const std::string& p : expanded(params)) failed = core::remove_file(p) || failed;
            break;
        case 3:  // never the root, ".", "..", $HOME or the working directory and its ancestors
            for (const std::string& p : expanded(params)) failed = core::remove_tree(p) || failed;
            break;
        case 4:
            failed = core::move_path(params[0], into(params[0], params[1]));
            break;
        default:
            failed = core::make_dirs(params[0]);
            break;
    }
    if (failed) {
        report_k(Units, "091219.1700", {" *** Failure to Execute Command " + dq(Cmd) + " ***"});
        return true;
    }
    return false;
}

namespace {

// The two command texts joined (one blank between them with Blank), at most 512
// characters; refused with its report under the routine's name.
bool join_commands(std::span<const int> Units, std::string_view routine, std::string_view Command1, bool Blank,
                   std::string_view Command2, std::string& joined) {
    // l1 and l2 are lengths up to the last non-blank character. A blank Command2 leaves Command1
    // alone. Otherwise Command2 starts at l1 + s, so "cp@ a" with Blank and "b" gives "cp@ a b".
    // The 512 limit keeps the replace inside the fitted text.
    const int l1 = last0(Command1), l2 = last0(Command2), s = Blank ? 1 : 0;
    const auto header = [&](std::string_view stamp) {
        for (const int u : Units) {
            core::error_line(u, " >>> ERROR(" + std::string(stamp) + ") " + std::string(routine) + ":");
            empty_lines(u, 1);
        }
    };
    if (l1 == 0) {
        header("110207.1301");
        lines_on(Units, {" *** Empty passed command line ***", "", ""});
        return true;
    }
    joined = fitted(Command1, kCmdLen);
    if (l2 == 0) return false;
    if (l1 + s + l2 > kCmdLen) {
        header("110207.1302");
        for (const int u : Units) {
            core::write_line(u, " *** LEN(Command1) + LEN(Command2) + 1 > LEN(Command) ***");
            empty_lines(u, 1);
            core::write(u, "(a,i5)", "     LEN(Command1) =", l1);
            core::write(u, "(a,i5)", "     LEN(Command2) =", l2);
            core::write(u, "(a,i5)", "     SUM(   .    ) =", l1 + 1 + l2);
            empty_lines(u, 1);
            core::write(u, "(a,i5)", "     LEN(Command ) =", kCmdLen);
            empty_lines(u, 1);
            core::write_line(u, "         Command1  =" + std::string(Command1.substr(0, l1)) + "\"");
            core::write_line(u, "         Command2  =" + std::string(Command2.substr(0, l2)) + "\"");
            empty_lines(u, 1);
        }
        return true;
    }
    joined.replace(static_cast<std::size_t>(l1 + s), static_cast<std::size_t>(l2), Command2.substr(0, l2));
    return false;
}

}  // namespace

// A failure of StandExtCmd2 gets this routine's own report and returns true; a join failure
// returns true with only the join report.
bool StandExtCmd(std::span<const int> Units, bool Dos, std::string_view Command1, bool Blank,
                 std::string_view Command2) {
    std::string joined;
    if (join_commands(Units, "Fun.StandExtCmd", Command1, Blank, Command2, joined)) return true;
    if (!StandExtCmd2(Units, Dos, joined)) return false;
    lines_on(Units, {" >>> ERROR(110207.1303) Fun.StandExtCmd:", "",
                     " *** Error in \"F.StandExtCmd2\" from \"Fun.StandExtCmd()\" ***", ""});
    return true;
}

bool ExtCmd(std::span<const int> Units, std::string_view Command1, bool Blank, std::string_view Command2) {
    std::string joined;
    if (join_commands(Units, "Fun.ExtCmd", Command1, Blank, Command2, joined)) return true;
    // The words of the command are the program and its arguments; no shell reads them.
    const std::vector<std::string> argv = words_of(joined);
    if (!ExtCmdSys(Units, argv)) return false;
    lines_on(Units, {" >>> ERROR(110207.1303) Fun.ExtCmd:", "", " *** Error in \"F.ExtCmd2\" from \"Fun.ExtCmd()\" ***", ""});
    return true;
}

// Txt keeps its length: the characters from P move right by n and those pushed past the end are
// lost. Example: "abcdef" with "XY" at P 3 becomes "abXYcd".
void InsertTxtAt(std::string_view Ins, int P, std::string& Txt) {
    const int L = len(Txt);
    if (P < 1 || P > L) return;  // outside the text: nothing to write
    const int n = std::min(len(Ins), L - P + 1);  // what passes the end is lost
    if (P <= L - n)
        for (int k = L - n; k >= P; --k) Txt[static_cast<std::size_t>(k + n - 1)] = Txt[static_cast<std::size_t>(k - 1)];
    if (n >= 1) Txt.replace(static_cast<std::size_t>(P - 1), static_cast<std::size_t>(n), Ins.substr(0, n));
}
void InsertTxtAt_b(std::string_view Ins, int P, std::string& Txt) { InsertTxtAt(Ins, P, Txt); }

// Finds the Nth word of Txt fitted to 512 characters as 1-based bounds, with only ' ' separating
// words. N = 0, or fewer than |N| words, leaves 0,0. Negative N counts from the end by reversing
// the buffer and mapping each reversed position p back to 513 - p. Example: "ab cd" with N 2 gives
// 4,5.
void WordNr_b(int N, std::string_view Txt, int& I1, int& I2) {
    I1 = I2 = 0;
    if (N == 0) return;
    std::string w = fitted(Txt, kCmdLen);
    if (N < 0) std::reverse(w.begin(), w.end());
    const int k = N < 0 ? -N : N;
    int count = 0;
    for (int i = 1; i <= kCmdLen; ++i) {
        // A word starts at a non-blank character that is either first or follows a blank.
        if (w[i - 1] == ' ' || (i > 1 && w[i - 2] != ' ')) continue;
        if (++count == k) {
            int j = i;
            while (j < kCmdLen && w[j] != ' ') ++j;
            I1 = i;
            I2 = j;
            break;
        }
    }
    if (N < 0 && I1 > 0) {
        const int a = kCmdLen + 1 - I2, b = kCmdLen + 1 - I1;
        I1 = a;
        I2 = b;
    }
}
void WordNr_c(int N, std::string_view Txt, int& I1, int& I2) { WordNr_b(N, Txt, I1, I2); }

}  // namespace zeview::strings
