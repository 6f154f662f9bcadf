// Front ends of the keyword opener, opening in a form with its test read and write, the
// run-marker file, the search of a line and the line-by-line copies.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/test_util.hpp"
#include "support/temp_dir.hpp"

namespace zeview::strings {
namespace {

namespace fs = std::filesystem;

using zeview::testing::slurp;

// The report the plain OpenFile front end writes after the keyword opener's own lines when it
// fails; most front ends below repeat it before their own line.
const std::string kR1 = "\n ERROR(080215:1750) in Fun.\"OpenFile\" from Fun.\"OpenFile_\"\n\n\n";
using test::kConsole;
using test::ScratchDir;
// Unit used by these tests; some also use the next units after it.
constexpr int kU = 52;

// Every row makes its front end fail, on a missing file with old or on conflicting words, and
// compares only the end of the console text against the row's tail.
TEST(OpenFronts, ReportsOfEachFrontEnd) {
    ScratchDir dir;
    const std::string d = dir.path + "/";
    struct Row {
        const char* name;
        std::function<bool()> call;
        std::string tail;  // what follows the keyword opener's own reports
    };
    // copy holds 8 characters to show that a copied name is cut to the length of its destination;
    // out is long enough for any joined path here.
    std::string copy(8, '#'), out(600, ' ');
    // Rows that take a directory reset L before the call, because those calls write the
    // directory's length into it.
    int L = 0;
    const Row rows[] = {
        {"OpenFile", [&] { return OpenFile(kU, d + "missing", "old"); }, kR1},
        {"OpenFileD", [&] { L = 0; return OpenFileD(kU, d, L, "missing", "old"); },
         kR1 + "\n ERROR(070330:1723) in Fun.\"OpenFileD\" from Fun.\"OpenFile\"\n\n\n"},
        {"OpenFile02", [&] { return OpenFile02(kU, d + "missing", copy, "old"); },
         kR1 + "\nERROR(051203:1223) in Fun.\"OpenFile02\" from Fun.\"OpenFile\"\n\n\n"},
        {"OpenFileD02", [&] { L = 0; return OpenFileD02(kU, d, L, "missing", out, "old"); },
         kR1 + "\n ERROR(070330:1723) in Fun.\"OpenFileD02\" from Fun.\"OpenFile\"\n\n\n"},
        // these report on the opener's error flag only: a missing file sets none
        {"OpenFileD_", [&] { L = 0; return OpenFileD_(true, kU, d, L, "missing", "old"); }, ""},
        {"OpenFile01", [&] { return OpenFile01(true, kU, d + "missing", copy, "old"); }, ""},
        {"OpenFileD_ conflict", [&] { L = 0; return OpenFileD_(false, kU, d, L, "x", "old new"); },
         "\n ERROR(070330:1723) in Fun.\"OpenFileD_\" from Fun.\"OpenFile_\"\n\n\n"},
        {"OpenFile01 conflict", [&] { return OpenFile01(true, kU, d + "x", copy, "old new"); },
         "\n ERROR(110421.1723) in Fun.\"OpenFile01\" from Fun.\"OpenFile_\"\n\n\n"},
        {"OpenFile01 quiet", [&] { return OpenFile01(false, kU, d + "x", copy, "old new"); }, ""},
        {"OpenFileD02_ conflict", [&] { L = 0; return OpenFileD02_(false, kU, d, L, "x", out, "old new"); },
         "\n ERROR(100904:2323) in F.\"OpenFileD02_\" from Fun.\"OpenFile_\"\n\n\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row gets its own capture, so each tail is checked against that row's output alone.
        core::UnitCapture console(6);
        // Every row is built to fail, so every call must return true.
        EXPECT_TRUE(r.call());
        const std::string text = console.text();
        ASSERT_GE(text.size(), r.tail.size());
        EXPECT_EQ(text.substr(text.size() - r.tail.size()), r.tail);
        // No failed front end leaves the unit connected.
        EXPECT_FALSE(core::is_open(kU));
    }
    // The last call that writes copy is the quiet OpenFile01 on d + "x", so copy ends holding the
    // first 8 characters of that name: the name is copied even though the opening fails.
    EXPECT_EQ(copy, (d + "x").substr(0, 8));
}

TEST(OpenFronts, DirectoryJoinAndCopy) {
    ScratchDir dir;
    std::ofstream(dir.path + "/in.txt") << "first\n";
    const std::string d = dir.path + "/";
    int L = 0;
    std::string out(300, ' ');
    // Leading blanks before the directory are skipped; the opening succeeds.
    EXPECT_FALSE(OpenFileD02(kU, "  " + d, L, "in.txt", out, "read old"));  // counted from the first non-blank
    core::close(kU);
    L = 0;
    // Trailing blanks are dropped from the directory, so L comes back as the length of d without
    // them.
    EXPECT_FALSE(OpenFileD(kU, d + "   ", L, "in.txt", "read old"));
    EXPECT_EQ(L, static_cast<int>(d.size()));
    std::string line;
    core::read_line(kU, line);
    EXPECT_EQ(line, "first");
    core::close(kU);
    std::string copy(400, '#');
    EXPECT_FALSE(OpenFile02(kU, d + "in.txt", copy, "old"));
    // OpenFile02 copies the whole name into copy, padded with blanks to copy's 400 characters; 6
    // is the length of "in.txt".
    EXPECT_EQ(copy, d + "in.txt" + std::string(400 - d.size() - 6, ' '));
    core::close(kU);
}

TEST(OpenInForm, InquiryOfTheForm) {
    ScratchDir dir;
    const std::string f = dir.path + "/f.bin", g = dir.path + "/g.txt";
    int st = 0;
    // Both files are connected before the rows, so lookups by name find open files.
    core::OPNAUX(kU, f, 3, st);
    core::OPNAUX(kU + 1, g, 1, st);
    struct Row {
        int unit;
        std::string name;
        int mode;
        bool want;
    };
    // With a unit above zero the unit is asked; with unit 0 the name is asked, trailing blanks
    // dropped and the same file found under another path. Modes 1 and -1 give opposite answers for
    // one connection, and mode 0 answers false. A name not connected or a unit not open answers
    // false, while the rows with a blank name or a negative unit answer true.
    const Row rows[] = {
        {kU, "", 1, true},       {kU, "", -1, false},     {kU, "", 0, false},      {kU + 1, "", -1, true},
        {kU + 1, "", 1, false},  {0, f, 1, true},         {0, g + "  ", -1, true}, {0, g, 1, false},
        {0, dir.path + "/none", 1, false}, {0, dir.path + "/none", -1, false}, {kU + 5, "", 1, false},
        {0, "   ", 1, true},     {-3, "", -1, true},
        {0, dir.path + "/./f.bin", 1, true},  // the same file under another name
    };
    for (const Row& r : rows) EXPECT_EQ(InquireUnformatted(r.unit, r.name, r.mode), r.want) << r.unit << " " << r.name << " " << r.mode;
    core::close(kU);
    core::close(kU + 1);
}

TEST(OpenInForm, UnformattedWordsAndContradictions) {
    ScratchDir dir;
    const std::string f = dir.path + "/data";
    std::ofstream(f) << "x\n";
    core::UnitCapture console(6);
    struct Row {
        const char* flags;
    };
    // With false the file is opened unformatted whatever form word the list holds (formatted,
    // FORmat, for), and nothing is reported.
    for (const char* flags : {"read old formatted", "", "FORmat old", "old,for"}) {
        SCOPED_TRACE(flags);
        EXPECT_FALSE(OpenFmt(kU, f, false, flags));
        EXPECT_EQ(core::inquire(kU).form, core::FileForm::Unformatted);
        core::close(kU);
    }
    EXPECT_EQ(console.text(), "");
    // With true the same file is opened formatted.
    EXPECT_FALSE(OpenFmt(kU, f, true, "old"));
    EXPECT_EQ(core::inquire(kU).form, core::FileForm::Formatted);
    // the file is connected formatted: an unformatted opening is refused before anything is opened
    EXPECT_TRUE(OpenFmt(kU + 1, f, false, "old"));
    EXPECT_EQ(console.text(), "\n *** Error in Fun.\"OpenFmt\" ***\n  >> Likely FORMATTED|UNFOMATTED error\n\n");
    EXPECT_FALSE(core::is_open(kU + 1));
    core::close(kU);
    console.clear();
    std::string copy(4, ' ');
    // A blank name fails, and copy is left blank.
    EXPECT_TRUE(OpenFmt02(kU, "   ", copy, true, "old"));
    EXPECT_EQ(copy, "    ");
    EXPECT_NE(console.text().find("\nERROR(060527:1223) in Fun.\"OpenFmt02\" from Fun.\"OpenFmt\"\n\n\n"), std::string::npos);
    console.clear();
    EXPECT_TRUE(OpenFmt(kU, dir.path + "/missing", false, "old"));
    // A missing file gives the OpenFile report followed by OpenFmt's own line naming where the
    // failure came from.
    EXPECT_NE(console.text().find(kR1 + "\n *** Error in Fun.\"OpenFmt\" from Fun.\"OpenFile\" ***\n\n"), std::string::npos);
    int L = 0;
    console.clear();
    EXPECT_TRUE(OpenDFmt(kU, dir.path + "/", L, "missing", true, "old"));
    // OpenDFmt adds its own line after the OpenFile report when the joined path cannot be opened.
    EXPECT_NE(console.text().find("\n ERROR(070330:1723) in Fun.\"OpenDFmt\" from Fun.\"OpenFile\"\n\n\n"), std::string::npos);
    std::string out(300, ' ');
    L = 0;
    EXPECT_FALSE(OpenDFmt02(kU, dir.path + "/", L, "data", out, true, "old"));
    // OpenDFmt02 writes the joined path, directory and name, at the start of out.
    EXPECT_EQ(out.substr(0, f.size()), f);
    core::close(kU);
}

TEST(OpenInForm, TestReadAndSwitch) {
    ScratchDir dir;
    const std::string text = dir.path + "/t.txt", bin = dir.path + "/b.bin", empty = dir.path + "/e";
    // Two short records; a successful test read consumes only the first.
    std::ofstream(text) << " 1.5\n 2.5\n";
    std::ofstream(empty).close();
    int st = 0;
    // Two unformatted reals; the switch case below reads the second after the test read took the
    // first.
    core::OPNAUX(kU, bin, 3, st);
    core::write_unformatted(kU, 2.0f);
    core::write_unformatted(kU, 3.0f);
    core::close(kU);

    core::UnitCapture console(6);
    int nerr = 0, nwarn = 0;
    bool formatted = true;
    // A formatted opening of the text file passes its test read silently, leaving the unit after
    // the first record.
    EXPECT_FALSE(OpenFmtR(kConsole, nerr, nwarn, kU, text, formatted, "old"));
    std::string line;
    core::read_line(kU, line);
    EXPECT_EQ(line, " 2.5");  // left after the record the test read
    core::close(kU);
    EXPECT_EQ(console.text(), "");

    // An empty file fails the test read: the call returns true, adds one to nerr and names the
    // file.
    EXPECT_TRUE(OpenFmtR(kConsole, nerr, nwarn, kU, empty, formatted, "old"));
    EXPECT_EQ(nerr, 1);
    EXPECT_EQ(console.text(), "\n *** Format error in Fun.\"OpenFmtR\" ***\n\n >>> File \"" + empty + "\"\n\n");
    core::close(kU);
    console.clear();
    // With a negative unit the other form is also tried; the empty file fails both, nerr reaches 2
    // and formatted is restored to its value on entry.
    EXPECT_TRUE(OpenFmtR(kConsole, nerr, nwarn, -kU, empty, formatted, "old"));
    EXPECT_EQ(nerr, 2);
    EXPECT_TRUE(formatted);  // back at its value on entry
    core::close(kU);

    console.clear();
    // The formatted test read of the binary file fails and the unformatted one succeeds, so
    // formatted turns false, nwarn counts one and the switch is reported.
    EXPECT_FALSE(OpenFmtR(kConsole, nerr, nwarn, -kU, bin, formatted, "old"));
    EXPECT_FALSE(formatted);
    EXPECT_EQ(nwarn, 1);
    EXPECT_EQ(console.text(), " >>> WARNING(060612.0000) in Fun.\"OpenFmtR\" -> Format inconsistency detected:\n\n"
                              "      Successfull format switch, \"formatted\" --> \"unformatted\", effected in file,\n\n"
                              "     \"" + bin + "\"\n");
    float v = 0.0f;
    EXPECT_EQ(core::read_unformatted(kU, v), 0);
    EXPECT_EQ(v, 3.0f);
    core::close(kU);

    formatted = true;
    // Openings to write skip the test read, so the empty file passes and nerr is unchanged.
    EXPECT_FALSE(OpenFmtR(kConsole, nerr, nwarn, kU, empty, formatted, "wri unk"));  // opened to write: no test read
    EXPECT_EQ(nerr, 2);
    core::close(kU);
    EXPECT_FALSE(OpenFmtR(kConsole, nerr, nwarn, kU, empty, formatted, "unk,write"));
    EXPECT_EQ(nerr, 2);
    core::close(kU);
}

TEST(OpenInForm, TestWrite) {
    ScratchDir dir;
    const std::string f = dir.path + "/w.txt", b = dir.path + "/w.bin";
    core::UnitCapture console(6);
    // An opening to write writes a test value; the file shows it after closing.
    EXPECT_FALSE(OpenFmtW(kConsole, kU, f, true, "wri unk"));
    core::close(kU);
    EXPECT_EQ(slurp(f), "   3.14151597    \n");
    // The unformatted test write puts the test value as a real, read back below.
    EXPECT_FALSE(OpenFmtW(kConsole, kU, b, false, "unk"));
    core::close(kU);
    float v = 0.0f;
    int st = 0;
    core::OPNAUX(kU, b, 5, st);
    core::read_unformatted(kU, v);
    EXPECT_EQ(v, 3.141516f);
    core::close(kU);
    std::ofstream(f) << "keep\n";
    // An opening to read writes nothing, so the file keeps its content.
    EXPECT_FALSE(OpenFmtW(kConsole, kU, f, true, "read old"));
    core::close(kU);
    EXPECT_EQ(slurp(f), "keep\n");
    EXPECT_EQ(console.text(), "");
    // A failed opening gives OpenFmtW's report, naming the file.
    EXPECT_TRUE(OpenFmtW(kConsole, kU, dir.path + "/none", true, "old"));
    EXPECT_NE(console.text().find("\n *** Error in Fun.\"OpenFmtW\" from Fun.\"OpenFmt\" ***\n\n >>> File \"" + dir.path +
                                  "/none\"\n\n"),
              std::string::npos);
}

TEST(RunMarker, CreateReplaceRemove) {
    ScratchDir dir;
    // The marker name is the program name with trailing blanks cut, plus ".running".
    const std::string d = dir.path + "/", marker = d + "zeprog.running";
    const std::string content =
        "! >>> The presence of this file means that program \"zeprog\" has been launched and\n!\n"
        "!        1) It is still running\n!                                 .OR.\n!        2) It has crashed.\n";
    // A longer older marker shows that creating one replaces the whole file.
    std::ofstream(marker) << std::string(1000, 'x') << "\n";
    core::UnitCapture console(6);
    int L = 0;
    // true creates the marker, writes the fixed text above and leaves the unit connected.
    EXPECT_FALSE(GenRunFile(kConsole, d, L, kU, true, "zeprog   "));
    EXPECT_TRUE(core::is_open(kU));
    // Flushing lets the file be read while the unit is still open.
    core::flush(kU);
    EXPECT_EQ(slurp(marker), content);
    core::close(kU);
    L = 0;
    // false removes the marker; a second removal with none present creates it and removes it
    // again, without any report.
    EXPECT_FALSE(GenRunFile(kConsole, d, L, kU, false, "zeprog"));
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_FALSE(GenRunFile(kConsole, d, L, kU, false, "zeprog"));  // no marker: made and removed
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_EQ(console.text(), "");
    const int units[] = {6, 77};  // 77 is not open: it receives nothing
    L = 0;
    // A directory that does not exist makes the opening fail; the report goes to each listed unit
    // that is open, and the front ends' reports come before GenRunFile's own.
    EXPECT_TRUE(GenRunFile(units, d + "no/such/", L, kU, true, "zeprog"));
    const std::string text = console.text();
    EXPECT_NE(text.find(kR1 + "\n ERROR(070330:1723) in Fun.\"OpenFileD\" from Fun.\"OpenFile\"\n\n\n"), std::string::npos);
    const std::string g = "\nERROR(110212.1601), in Fun.GenRunFile()\n\n\n *** Error Opening \"zeprog.running\" ***\n\n";
    ASSERT_GE(text.size(), g.size());
    EXPECT_EQ(text.substr(text.size() - g.size()), g);
    console.clear();
    // A 505-character program name fails when the extension is added, and the unit is not left
    // connected.
    EXPECT_TRUE(GenRunFile(kConsole, "", L, kU, true, std::string(505, 'p')));
    EXPECT_NE(console.text().find(" *** Error in \"Fun.GenRunFile()\" from \"Fun.AddExtensionL2()\" ***"), std::string::npos);
    EXPECT_FALSE(core::is_open(kU));
}

TEST(FindString, LineNumbersAndReports) {
    ScratchDir dir;
    const std::string f = dir.path + "/lines.txt";
    std::ofstream(f) << "alpha\n  beta\n   Gamma ray  \nbeta\n";
    core::UnitCapture console(6);
    struct Row {
        const char* str;
        bool nocase;
        bool fails;
        int line_no;
    };
    // Blanks around the searched text and around each line do not matter, and the first matching
    // line is given. When nothing matches, n holds 4, the file's line count, and the call returns
    // true.
    const Row rows[] = {
        {"Gamma ray", false, false, 3}, {"  beta ", false, false, 2}, {"gamma ray", true, false, 3},
        {"gamma ray", false, true, 4},  {"delta", true, true, 4},
    };
    for (const Row& r : rows) {
        std::string line(80, ' ');
        int n = -1;
        EXPECT_EQ(FindStringInFile(kU, kConsole, r.nocase, true, true, r.str, line, f, n), r.fails) << r.str;
        EXPECT_EQ(n, r.line_no) << r.str;
        // A found line closes the unit; a failure leaves it connected, which the close below
        // undoes.
        EXPECT_EQ(core::is_open(kU), r.fails) << r.str;  // closed after a find, open after a failure
        core::close(kU);
    }
    console.clear();
    std::string line(80, ' ');
    int n = 0;
    EXPECT_TRUE(FindStringInFile(kU, kConsole, false, true, true, "delta", line, f, n));
    // The not-found report, written when the search fails on an open file.
    EXPECT_EQ(console.text(), " >>> ERROR(060425.1805) Fun.FindStringInFile:\n\n *** \"delta\" not found ***\n\n\n");
    core::close(kU);
    console.clear();
    // A missing file gives the OpenFile report followed by this function's own failure line.
    EXPECT_TRUE(FindStringInFile(kU, kConsole, false, true, true, "x", line, dir.path + "/none", n));
    EXPECT_NE(console.text().find(kR1 + " >>> ERROR(060425.1810) Fun.FindStringInFile:\n\n *** Failure to open \"" +
                                  dir.path + "/none\" ***\n\n\n"),
              std::string::npos);
    int st = 0;
    core::OPNAUX(kU, f, 4, st);
    ReadLineC_Stat(kU, -2, st, line);
    ReadLineC_Stat(kU, -2, st, line);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(line, "BETA" + std::string(76, ' '));
    core::close(kU);
}

TEST(CopyFiles, ModesTable) {
    ScratchDir dir;
    const std::string in = dir.path + "/in.txt", out = dir.path + "/out.txt";
    std::ofstream(in) << "Keep This   \n! comment only\n   ! indented comment\nvalue 1 ! trailing\n\n  Mixed Case\n";
    struct Row {
        int mode;
        std::string want;
    };
    // Trailing blanks are cut in every mode. 13 cuts each comment from its "!" and keeps
    // comment-only lines as empty ones; 3 drops those lines and keeps the trailing comment; -12
    // also upper-cases and left-adjusts; 1 lower-cases.
    const Row rows[] = {
        {0, "Keep This\n! comment only\n   ! indented comment\nvalue 1 ! trailing\n\n  Mixed Case\n"},
        {13, "Keep This\n\n\nvalue 1\n\n  Mixed Case\n"},
        {3, "Keep This\nvalue 1 ! trailing\n\n  Mixed Case\n"},
        {-12, "KEEP THIS\n\n\nVALUE 1\n\nMIXED CASE\n"},
        {1, "keep this\n! comment only\n   ! indented comment\nvalue 1 ! trailing\n\n  mixed case\n"},
    };
    for (const Row& r : rows) {
        // The longer old content shows the output is replaced, not written over in place.
        std::ofstream(out) << std::string(2000, 'z') << "\n";  // an older, longer file is replaced
        EXPECT_FALSE(CopyFile3_Fun(r.mode, in, kU, out, kU + 1)) << r.mode;
        EXPECT_EQ(slurp(out), r.want) << r.mode;
        // Both units are closed after a successful copy.
        EXPECT_FALSE(core::is_open(kU) || core::is_open(kU + 1));
    }
    // CopyFile gives the same result as mode 0.
    CopyFile(in, kU, out, kU + 1);
    EXPECT_EQ(slurp(out), rows[0].want);
}

TEST(CopyFiles, FailuresAndOpenUnits) {
    ScratchDir dir;
    const std::string in = dir.path + "/in.txt", out = dir.path + "/out.txt";
    std::ofstream(in) << "a\nb\n";
    core::UnitCapture console(6);
    // One unit for input and output is refused before anything is opened.
    EXPECT_TRUE(CopyFile2_Fun(0, in, kU, true, true, out, kU, true, true));
    EXPECT_EQ(console.text(), "  >>> ERROR(110101.1405) in \"Fun.CopyFile2_Fun()\"\n\n *** Same input-output unit Nr.:  52 ***\n");
    console.clear();
    // A missing input gives CopyFile2_Fun's report, then CopyFile3_Fun's line naming where it came
    // from.
    EXPECT_TRUE(CopyFile3_Fun(0, dir.path + "/none", kU, out, kU + 1));
    EXPECT_EQ(console.text(), "  >>> ERROR(110101.1410) in \"Fun.CopyFile2_Fun()\"\n *** Input File: \"" + dir.path +
                                  "/none\" not found *** \n *** Error(110205.1411) in Fun. CopyFile2_Fun() from Fun. CopyFile3_Fun()  ***\n\n\n");
    console.clear();
    int st = 0;
    // Unit 9011 is connected to a file so the test can read back what mode 4 writes there: the
    // mode number, with nothing on the console.
    core::OPNAUX(9011, dir.path + "/mode.txt", 1, st);
    EXPECT_TRUE(CopyFile2_Fun(4, in, kU, true, true, out, kU + 1, true, true));
    core::close(9011);
    EXPECT_EQ(slurp(dir.path + "/mode.txt"), "           4\n");
    EXPECT_FALSE(core::is_open(kU) || core::is_open(kU + 1));
    EXPECT_EQ(console.text(), "");
    // continuing an output the caller opened, which stays open
    core::OPNAUX(kU + 1, out, 1, st);
    core::write_line(kU + 1, "head");
    // With the last two flags false the output unit is used as the caller left it: the copy
    // follows "head" and the unit stays open for "tail".
    EXPECT_FALSE(CopyFile2_Fun(0, in, kU, true, true, out, kU + 1, false, false));
    EXPECT_TRUE(core::is_open(kU + 1));
    core::write_line(kU + 1, "tail");
    core::close(kU + 1);
    EXPECT_EQ(slurp(out), "head\na\nb\ntail\n");
    // from the standard input, never opened
    {
        // The feed supplies these lines as unit 5; the name is not used, and mode 2 upper-cases
        // and cuts trailing blanks.
        core::UnitFeed feed("x  \ny\n", 5);
        EXPECT_FALSE(CopyFile2_Fun(2, "ignored", 5, true, false, out, kU + 1, true, true));
    }
    EXPECT_EQ(slurp(out), "X\nY\n");
    console.clear();
    // A 600-character second line goes past the 512-character limit: the copy stops there, keeping
    // only the lines before it.
    std::ofstream(in) << "short\n" << std::string(600, 'q') << "\nlast\n";
    EXPECT_TRUE(CopyFile3_Fun(0, in, kU, out, kU + 1));
    EXPECT_NE(console.text().find("ERR??? - CopyFile2_Fun: a line of \"" + in + "\" is longer than 512 characters; the copy stops"),
              std::string::npos);
    EXPECT_EQ(slurp(out), "short\n");
    // CopyFile throws RunStop on a too-long line, a shared unit or a missing input.
    EXPECT_THROW(CopyFile(in, kU, out, kU + 1), core::RunStop);
    EXPECT_THROW(CopyFile(in, kU, out, kU), core::RunStop);
    EXPECT_THROW(CopyFile(dir.path + "/none", kU, out, kU + 1), core::RunStop);
    console.clear();
    // CopyFile2 also throws, after writing its own line naming CopyFile2_Fun.
    EXPECT_THROW(CopyFile2(0, dir.path + "/none", kU, out, kU + 1), core::RunStop);
    EXPECT_NE(console.text().find(">>> Error(110101.1311) in Sub.CopyFile2()\n\n    from                  Fun.CopyFile2_Fun()\n\n\n"),
              std::string::npos);
}

}  // namespace
}  // namespace zeview::strings
