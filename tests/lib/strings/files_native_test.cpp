// Presence, listings and file operations without a shell: listings against what `ls -1`
// and `find . -print | sort` give in the same directory (run here as the reference), names
// with blanks, hidden files and shell characters, and the refusals of the tree removal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/test_util.hpp"
#include "shell/process.hpp"
#include "support/temp_dir.hpp"

namespace zeview::strings {
namespace {

namespace fs = std::filesystem;
using test::kConsole;

using zeview::testing::slurp;

// A fresh directory "d" inside a private one, made the working directory for the test.
class InTree : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(base_ / "d");
        fs::current_path(base_ / "d");
    }
    // touch writes through a temporary ofstream that is closed at the end of the statement, so the
    // text is on disk before the next line lists or reads the file; the default body "x\n" keeps
    // every file nonempty.
    static void touch(const fs::path& p, const std::string& text = "x\n") { std::ofstream(p) << text; }
    // A fixed command run in the working directory: the independent reference.
    static std::string reference(const char* cmd) {
        // Runs cmd through "/bin/sh -c" in the working directory. A nonzero exit is reported with
        // the command and its stderr, but stdout is still returned, so the caller's comparison
        // also shows what differs.
        const zeview::testing::RunResult r = zeview::testing::run_program("/bin/sh", {"-c", cmd}, "", "", {});
        EXPECT_EQ(r.code, 0) << cmd << "\n" << r.err;
        return r.out;
    }
    // The names cover a blank, ";" followed by a command, a leading dot, a "$(...)" substitution,
    // an upper-case first letter and a single quote. The tree also has a subdirectory holding a
    // hidden file and a nested directory, and an empty directory whose name has a blank. Had
    // "a;touch PWNED" ever reached a shell, a file PWNED would appear, and the tests check that it
    // does not.
    void make_tree() {
        for (const char* n : {"b.dat", "a b.txt", "a;touch PWNED", ".hidden", "$(echo x).dat", "Z.dat", "q'uote"})
            touch(n);
        fs::create_directory("sub");
        touch("sub/x.dat");
        touch("sub/.h.dat");
        fs::create_directory("sub/deeper");
        touch("sub/deeper/y");
        fs::create_directory("empty dir");
    }
    // tree_ has to stay declared before base_, because members are initialized in declaration
    // order and base_ reads tree_.path().
    zeview::testing::InTempDir tree_;  // restores the working directory
    const fs::path base_ = tree_.path();
};

TEST_F(InTree, ListingsEqualLsAndFind) {
    make_tree();
    // The listing file lives in base_, one level above the working directory "d", so it never
    // shows up in the listings it records.
    const std::string list = (base_ / "list.txt").string();
    struct Case {
        const char* pattern;
        bool sub;
        const char* ls;
    };
    const Case cases[] = {
        {"", false, "LC_ALL=C ls -1"},
        {"*.dat", false, "LC_ALL=C ls -1 *.dat"},
        {"*.dat", true, "LC_ALL=C ls -1 *.dat */*.dat"},
        {"sub", false, "LC_ALL=C ls -1 sub"},
        {"s*", false, "LC_ALL=C ls -1 s*"},
        {"*", false, "LC_ALL=C ls -1 *"},
    };
    for (const Case& c : cases) {
        // DirList returns false on success. The whole result file is read back and compared byte
        // for byte with the shell's stdout.
        EXPECT_FALSE(DirList(kConsole, 1, c.pattern, list, c.sub)) << c.pattern;
        EXPECT_EQ(slurp(list), reference(c.ls)) << c.ls;
    }
    const std::string tree = (base_ / "tree.txt").string();
    core::UnitCapture console(6);
    // In relative form the tree file must equal the sorted "find ." output, hidden files and the
    // empty directory included, and the console (unit 6 is captured) gets only one empty line.
    EXPECT_FALSE(hay_fun(kConsole, 40, 41, tree, false, "--"));
    EXPECT_EQ(slurp(tree), reference("find . -print | LC_ALL=C sort"));
    EXPECT_EQ(console.text(), "\n");
    console.clear();
    // In absolute form each find line has its leading "." replaced by the working directory, and
    // "." itself becomes the bare directory. For example, "./sub/x.dat" turns into cwd +
    // "/sub/x.dat". The same lines are also echoed to the console, followed by one empty line.
    EXPECT_FALSE(hay_fun(kConsole, 40, 41, tree, true, "---"));
    std::string full;
    std::istringstream rel(reference("find . -print | LC_ALL=C sort"));
    const std::string cwd = fs::current_path().string();
    for (std::string l; std::getline(rel, l);) full += cwd + (l == "." ? "" : l.substr(1)) + "\n";
    EXPECT_EQ(slurp(tree), full);
    EXPECT_EQ(console.text(), full + "\n");
    // The ";" name was passed through every listing above, so PWNED would exist here if any of
    // them had been run by a shell.
    EXPECT_FALSE(fs::exists("PWNED"));
}

TEST_F(InTree, PresenceOfNamesAndPatterns) {
    make_tree();
    struct Case {
        int kase;
        const char* name;
        bool present, err;
    };
    // Case 0 trims blanks around one name. Case 1 takes wildcards: "*.dat" is present, "*.none" is
    // not, and "sub" counts as present while "empty dir" does not. Case 2 takes a name with an
    // inner blank. An all-blank name, and any name under case 3, set err and give false.
    const Case cases[] = {
        {0, "b.dat", true, false},      {0, "  b.dat  ", true, false}, {0, "missing", false, false},
        {1, "missing", false, false},   {1, "*.dat", true, false},     {1, "*.none", false, false},
        {1, "empty dir", false, false}, {1, "sub", true, false},        {2, "a b.txt", true, false},
        {0, "   ", false, true},        {3, "b.dat", false, true},
    };
    for (const Case& c : cases) {
        // err starts as the opposite of the expected value, so each row proves that FilePresent
        // writes err rather than leaving it as it was.
        bool err = !c.err;
        core::UnitCapture console(6);
        EXPECT_EQ(FilePresent(kConsole, 40, c.kase, c.name, err), c.present) << c.kase << c.name;
        EXPECT_EQ(err, c.err) << c.name;
        // Whatever FilePresent does with unit 40, the unit must be closed again after each call.
        EXPECT_FALSE(core::is_open(40));
    }
    core::UnitCapture console(6);
    bool err = false;
    // With unit 6 as the second argument, the case-3 error box goes to the captured console, and
    // its exact text, empty lines included, is compared.
    FilePresent(kConsole, 6, 3, "x", err);
    EXPECT_EQ(console.text(), "\n >>> ERROR(071125.1704) Fun.FilePresent:\n\n *** Case    3 not supported ***\n\n\n");
    // None of the presence checks may leave a "NUL" or "FilePresentCMD" file in the working
    // directory.
    EXPECT_FALSE(fs::exists("NUL"));
    EXPECT_FALSE(fs::exists("FilePresentCMD"));
}

TEST_F(InTree, ShellCharactersNeverRun) {
    make_tree();
    const std::string evil = "a;touch PWNED";
    bool err = false;
    core::UnitCapture console(6);
    // Every entry point that takes a name or a command is fed ";" or "$(...)" text. Return values
    // are not checked; only the absence of PWNED at the end counts.
    for (int c = 0; c < 3; ++c) FilePresent(kConsole, 40, c, evil, err);
    DirList(kConsole, 1, evil, (base_ / "l").string(), true);
    DirList(kConsole, 1, "x", evil + "2", false);
    hay_fun(kConsole, 40, 41, evil + "3", false, evil);
    FileExists(evil);
    StandExtCmd2(kConsole, false, "cp@ " + evil + " c");
    StandExtCmd2(kConsole, false, "md@ $(touch PWNED)");
    StandExtCmd2(kConsole, false, "rm@ " + evil);
    ExtCmd(kConsole, "true", true, evil);
    // No shell strips the quotes here, so whatever touch creates keeps a quote character in its
    // name, and a plain PWNED never appears.
    ExtCmd(kConsole, "touch", true, "'a;touch PWNED'");
    const std::string heads[] = {"h"};
    InsertHeadingsToFile_(kConsole, heads, 1, 40, 41, "b.dat;touch PWNED");
    InsertHeadingsToFile2_(kConsole, heads, 1, 40, 41, "b.dat", "o;touch PWNED");
    // the openers, copies, searches and writers that take a name
    int ierr = 0, L = 0, n = 0, nerr = 0, nwarn = 0;
    bool formatted = true;
    std::string out(64, ' '), line(64, ' ');
    OpenFile_(false, 40, evil, "unk Del", ierr);
    OpenFile(40, evil + "4", "old");
    OpenFileD(40, "", L, evil + "5", "old");
    OpenFmt(40, evil + "6", false, "unk Del");
    OpenFmtR(kConsole, nerr, nwarn, -40, evil + "7", formatted, "old");
    OpenFmtW(kConsole, 40, evil + "8", true, "unk Del");
    // The openers above all used unit 40; it is closed here before the copy and the searches take
    // it again.
    core::close(40);
    CopyFile2_Fun(0, evil, 40, true, true, evil + "9", 41, true, true);
    FindStringInFile(40, kConsole, false, true, true, "x", line, evil, n);
    GenRunFile(kConsole, "", L, 40, true, evil);
    GenRunFile(kConsole, "", L, 40, false, evil);
    int wd = 0;
    std::string dir = "$(touch PWNED)";
    // The directory text itself carries "$(touch PWNED)", so shell syntax goes through the write
    // and read-back of the working-directory record as content, not only as a file name.
    WriteWorkDir(kConsole, 40, evil + "10", dir, wd);
    ReadWorkDir(kConsole, 40, evil + "10", out, wd);
    std::string fileo(80, ' ');
    const double xy[] = {1.0};
    PrnXY(evil + ".dat", fileo, 2, 1, 40, "wri unk", false, 1, 1, xy, xy);
    int pos[2] = {}, ind[2] = {}, nset[2] = {-1, -1};
    const std::string sets[] = {"ab", "ab"};
    SearchFileWC(kConsole, 2, "#", false, nset, sets, "a;touch PWNED#", "", out, n, pos, ind, formatted);
    // Both the working directory and base_ are checked, because some of the names above were
    // written under base_.
    EXPECT_FALSE(fs::exists("PWNED"));
    EXPECT_FALSE(fs::exists(base_ / "PWNED"));
}

TEST_F(InTree, StandardFileOperations) {
    touch("a.txt", "alpha\n");
    core::UnitCapture console(6);
    // StandExtCmd2 returns false on success. "md@" also makes the missing parent "new". The next
    // call shows that command words are accepted with leading blanks and in upper case.
    EXPECT_FALSE(StandExtCmd2(kConsole, false, "md@ new/deep"));
    EXPECT_TRUE(fs::is_directory("new/deep"));
    // Copying into an existing directory puts the file inside it under its own name, "new/a.txt".
    EXPECT_FALSE(StandExtCmd2(kConsole, false, "  CP@ a.txt new"));
    EXPECT_EQ(slurp("new/a.txt"), "alpha\n");
    EXPECT_FALSE(StandExtCmd2(kConsole, false, "cp@ a.txt b.txt"));
    EXPECT_FALSE(StandExtCmd2(kConsole, false, "mv@ b.txt new/deep/c.txt"));
    EXPECT_FALSE(fs::exists("b.txt"));
    EXPECT_EQ(slurp("new/deep/c.txt"), "alpha\n");
    // "cp/@" copies the whole tree: "new/deep/c.txt" arrives as "copy/deep/c.txt". A plain "cp@"
    // of a directory fails.
    EXPECT_FALSE(StandExtCmd2(kConsole, false, "cp/@ new copy"));
    EXPECT_EQ(slurp("copy/deep/c.txt"), "alpha\n");
    EXPECT_TRUE(StandExtCmd2(kConsole, false, "cp@ new other"));  // a tree needs cp/@
    touch("t1.tmp");
    touch("t2.tmp");
    // rm@ expands the wildcard itself, so both .tmp files go without a shell. The next call shows
    // it refuses a directory, which only rd@ removes.
    EXPECT_FALSE(StandExtCmd2(kConsole, false, "rm@ *.tmp"));
    EXPECT_FALSE(fs::exists("t1.tmp") || fs::exists("t2.tmp"));
    EXPECT_TRUE(StandExtCmd2(kConsole, false, "rm@ new"));  // a folder is not a file
    EXPECT_FALSE(StandExtCmd2(kConsole, false, "rd@ copy"));
    EXPECT_FALSE(fs::exists("copy"));
    console.clear();
    // A command with too few operands is not run. The box quotes the command exactly as given,
    // upper case included.
    EXPECT_TRUE(StandExtCmd2(kConsole, false, "MV@ a.txt"));
    EXPECT_EQ(console.text(), " >>> ERROR(091219.1702) Fun.StandExtCmd:\n\n *** Wrong number of parameters ***\n\n"
                              " >>> Command \"MV@ a.txt\" not executed\n\n\n");
    console.clear();
    // Without the "@" the word "cp" is not a known command, and the whole line is echoed back as
    // not executed.
    EXPECT_TRUE(StandExtCmd2(kConsole, false, "cp a.txt b"));
    EXPECT_EQ(console.text(), " >>> ERROR(091219.1710) Fun.StandExtCmd:\n\n *** Command \"cp\" not supported ***\n\n"
                              " >>> \"cp a.txt b\"\n\n\n");
    // Command and operand given apart still act as one command, making the directory "joined". The
    // check after it confirms that the failed "MV@ a.txt" left a.txt in place.
    EXPECT_FALSE(StandExtCmd(kConsole, false, "md@", true, "joined"));
    EXPECT_TRUE(fs::is_directory("joined"));
    EXPECT_TRUE(fs::exists("a.txt"));
}

TEST_F(InTree, TreeRemovalRefusesDangerousTargets) {
    fs::create_directory("keep");
    touch("keep/f");
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "/";
    // The targets are the working directory spelled as ".", "./", "keep/.." and its absolute path;
    // its parent ".." and base_; the root; and HOME, or "/" when HOME is unset. rd@ must fail for
    // every one.
    const std::string targets[] = {".", "..", "/", "./", "keep/..", home, base_.string(), fs::current_path().string()};
    core::UnitCapture console(6);
    for (const std::string& t : targets) {
        EXPECT_TRUE(StandExtCmd2(kConsole, false, "rd@ " + t)) << t;
        // keep/f surviving each attempt shows that nothing under the working directory was
        // deleted, not even partly.
        EXPECT_TRUE(fs::exists("keep/f")) << t;
    }
}

TEST(Commands, JoinedAndRunWithoutAShell) {
    core::UnitCapture console(6);
    // The runner itself: an argument vector, so "true; false" names one program that is not there.
    struct RunRow {
        // units lists where the failure box goes, one copy per entry. argv is the program and its
        // arguments. failed is the expected result, and shown is the expected console text.
        std::vector<int> units;
        std::vector<std::string> argv;
        bool failed;
        std::string shown;
    };
    const std::string box = " >>> ERROR(110630.1700) ZEMA Fun.extcmd:\n\n *** Failure to Execute Command ";
    // "; false" is an ordinary argument to true, so that row succeeds. "true; false" as one
    // program name fails. An empty unit list prints nothing, two sixes print the box twice, and an
    // empty argv fails with "". The box joins argv with one blank and keeps "a  b" as it is.
    const RunRow runs[] = {
        {{6}, {"true"}, false, ""},
        {{6}, {"true", "; false"}, false, ""},
        {{}, {"false"}, true, ""},
        {{6, 6}, {"false", "a  b"}, true, box + "\"false a  b\" ***\n\n\n" + box + "\"false a  b\" ***\n\n\n"},
        {{6}, {"true; false"}, true, box + "\"true; false\" ***\n\n\n"},
        {{6}, {}, true, box + "\"\" ***\n\n\n"},
    };
    for (const RunRow& r : runs) {
        console.clear();
        EXPECT_EQ(ExtCmdSys(r.units, r.argv), r.failed) << r.shown;
        EXPECT_EQ(console.text(), r.shown);
    }
    console.clear();
    // The bool chooses the joint. False appends the rest directly to the command with its trailing
    // blanks dropped, giving "true". True puts one blank between, as the count on the last line
    // shows.
    EXPECT_FALSE(ExtCmd(kConsole, "tr  ", false, "ue"));  // the parts touch: "true"
    EXPECT_EQ(console.text(), "");
    EXPECT_TRUE(ExtCmd(kConsole, "false", true, ""));
    // A failing program yields two boxes: first the runner's, then ExtCmd's own report of the
    // failure.
    EXPECT_EQ(console.text(), " >>> ERROR(110630.1700) ZEMA Fun.extcmd:\n\n *** Failure to Execute Command \"false\" ***\n\n\n"
                              " >>> ERROR(110207.1303) Fun.ExtCmd:\n\n *** Error in \"F.ExtCmd2\" from \"Fun.ExtCmd()\" ***\n\n");
    console.clear();
    // A command that is all blanks is refused before anything runs.
    EXPECT_TRUE(ExtCmd(kConsole, "  ", true, "x"));
    EXPECT_EQ(console.text(), " >>> ERROR(110207.1301) Fun.ExtCmd:\n\n *** Empty passed command line ***\n\n\n");
    console.clear();
    // 256 + 1 + 256 = 513 characters is one more than the 512 that still fit on the next line, and
    // the report prints that sum.
    EXPECT_TRUE(ExtCmd(kConsole, std::string(256, 'a'), true, std::string(256, 'b')));
    EXPECT_NE(console.text().find("     SUM(   .    ) =  513"), std::string::npos);
    EXPECT_FALSE(ExtCmd(kConsole, "true", true, std::string(507, 'b')));  // 4 + 1 + 507 = 512 fits
}

TEST(WordNumbers, BoundsFromEitherEnd) {
    struct Case {
        int n;
        const char* text;
        int i1, i2;
    };
    // Positions are 1-based. In "  ab cde f", word 1 is columns 3..4, word 2 is 6..8 and word -1,
    // the last, is 10..10. Word -2, second from the end, is again 6..8. Word 4, which does not
    // exist, and word 0 both give 0,0.
    const Case cases[] = {{1, "  ab cde f", 3, 4}, {2, "  ab cde f", 6, 8}, {-1, "  ab cde f", 10, 10},
                          {-2, "  ab cde f", 6, 8}, {4, "  ab cde f", 0, 0}, {0, "ab", 0, 0}};
    for (const Case& c : cases) {
        // Presetting -9 catches a call that leaves the outputs untouched, which matters for the
        // 0,0 rows.
        int i1 = -9, i2 = -9;
        WordNr_b(c.n, c.text, i1, i2);
        EXPECT_EQ(i1, c.i1) << c.n;
        EXPECT_EQ(i2, c.i2) << c.n;
        i1 = i2 = -9;
        WordNr_c(c.n, c.text, i1, i2);
        EXPECT_EQ(i1, c.i1) << c.n;
        EXPECT_EQ(i2, c.i2) << c.n;
    }
    // The length of t stays 8. "XY" inserted at position 1 pushes "gh" off the end. "XYZ" inserted
    // at 7 gives "abcdef" + "XYZ" + "gh", cut to "abcdefXY".
    std::string t = "abcdefgh";
    InsertTxtAt("XY", 1, t);
    EXPECT_EQ(t, "XYabcdef");
    t = "abcdefgh";
    InsertTxtAt_b("XYZ", 7, t);
    EXPECT_EQ(t, "abcdefXY");
}

TEST_F(InTree, ExistenceAndSameFile) {
    touch("data.txt");
    fs::create_directory("dir");
    touch("dir/run.out");
    struct Case {
        const char* dir;
        const char* name;
        bool exists;
    };
    // Leading blanks in the name are ignored, and names with "<input" or ">o<i" after them still
    // find data.txt. The directory is prefixed as given, so "dir/" finds run.out but "dir" does
    // not. A blank directory counts as none.
    const Case cases[] = {{"", "data.txt", true},         {"", "   data.txt", true},  {"", "data.txt<input", true},
                          {"", "data.txt>o<i", true},     {"", "  ", false},         {"dir/", "run.out", true},
                          {"dir", "run.out", false},      {"", "run.out", false},    {"  ", "data.txt", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(FileExistsInDir(c.dir, c.name), c.exists) << c.dir << "|" << c.name;
        // FileAbsentInDir must be the exact negation in every row.
        EXPECT_EQ(FileAbsentInDir(c.dir, c.name), !c.exists);
    }
    EXPECT_EQ(FileExists("data.txt"), !FileAbsent("data.txt"));
    struct Same {
        bool dos;
        const char* text;
        bool same;
    };
    // The text holds two names. "./a.txt" against "a.txt", and "." as the second name, count as
    // the same. One name or three give false. Case matters unless dos is true, where ".\\" also
    // marks the current directory. No a.txt exists here, so the result comes from the names alone.
    const Same same[] = {{false, "a.txt a.txt", true},  {false, "./a.txt a.txt", true}, {false, "a.txt .", true},
                         {false, "a.txt b.txt", false}, {false, "a.txt", false},        {false, "a b c", false},
                         {false, "A.TXT a.txt", false}, {true, "A.TXT a.txt", true},    {true, ".\\a a", true}};
    for (const Same& s : same) EXPECT_EQ(SameFileNamesFun(s.dos, s.text), s.same) << s.text;
}

}  // namespace
}  // namespace zeview::strings

namespace zeview::strings {
namespace {

TEST(PresenceStop, ABlankNameEndsTheRunWithTheSummary) {
    const int units[] = {6};
    // run_to_stop catches the stop the blank name causes, returning its exit code 1 and the
    // output: the error box, then a summary of one error between two lines of 39 dashes.
    const auto r = zeview::testing::run_to_stop([&] { FilePresentStop(units, 6, 1, "  "); });
    EXPECT_EQ(r.code, 1);
    const std::string dashes = " " + std::string(39, '-') + "\n";
    EXPECT_EQ(r.out, "\n >>> ERROR(071125.1701) Fun.FilePresent:\n\n *** Empty \"File\" passed ***\n\n\n\n" + dashes +
                         "    Errors:     1\n  Warnings:     0\n  Comments:     0\n" + dashes + "\n");
}

TEST(PresenceStop, AbsenceIsTheNegationAndStopsAlike) {
    const int units[] = {6};
    const std::string here = std::string(ZEVIEW_TEST_DATA) + "/lib/strings/records_gfortran.txt";
    // FileAbsentStop is the negation for an existing and a missing file. For a blank name it stops
    // with the same code and exactly the same text as FilePresentStop.
    EXPECT_FALSE(FileAbsentStop(units, 6, 0, here));
    EXPECT_TRUE(FileAbsentStop(units, 6, 0, here + ".none"));
    const auto present = zeview::testing::run_to_stop([&] { FilePresentStop(units, 6, 1, "  "); });
    const auto absent = zeview::testing::run_to_stop([&] { FileAbsentStop(units, 6, 1, "  "); });
    EXPECT_EQ(absent.code, 1);
    EXPECT_EQ(absent.out, present.out);
}

}  // namespace
}  // namespace zeview::strings
