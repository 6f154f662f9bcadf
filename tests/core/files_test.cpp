// File opening, unit pool, output-file switches, wild-card listings, paths and the end of
// the run. Each test works in a fresh temporary directory; the end of the run is the stop
// it throws, caught in the test with the console text written before it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "core/device_copy.hpp"
#include "support/temp_dir.hpp"

namespace zeview::core {
namespace {

namespace fs = std::filesystem;
using zeview::testing::run_to_stop;
using zeview::testing::StopResult;

// Fixture for every test here that needs a clean unit state. SetUp clears the pool's record and
// flushes the units. TearDown closes units 10 through 199 and clears the record again. A unit left
// open or reserved by one test would otherwise be skipped by the pool and shift the numbers the
// next test expects. Per the file's header, here_ gives each test a fresh temporary folder, and
// the relative names the tests use land in it.
class InTempDir : public ::testing::Test {
protected:
    void SetUp() override {
        // Empties the record of reserved and handed-out units, so GETUNITF starts again from its
        // first number, 10, in every test.
        unitlist() = UNITLIST{};
        flush_all();
    }
    void TearDown() override {
        // 10 to 199 covers every unit the tests open. ExhaustedPoolEndsTheRun reserves 10–99 and
        // opens 100–199, and all of them are closed here once it ends.
        close_range(10, 199);
        unitlist() = UNITLIST{};
    }
    // Binary mode writes bytes such as the zeros in kRecord7 unchanged. The temporary stream
    // closes at the end of the statement, so the file is complete before the next line reads it.
    static void put(const std::string& name, const std::string& content) {
        std::ofstream(name, std::ios::binary) << content;
    }
    // Reads the whole file as bytes. A file that cannot be opened gives an empty string, because
    // the failed stream yields no characters.
    static std::string get(const std::string& name) {
        std::ifstream f(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    // Names in the directory, to show that nothing else was left behind.
    std::set<std::string> entries() const {
        // Only the top level of the test folder is listed, so a test compares names directly under
        // it and nothing in its subfolders.
        std::set<std::string> s;
        for (const auto& e : fs::directory_iterator(here_.path())) s.insert(e.path().filename().string());
        return s;
    }
    // As a member it is built before SetUp runs, so the folder is already in place when the units
    // are reset.
    zeview::testing::InTempDir here_;  // the working folder of the test
};

// A record of one 4-byte integer with its length markers, little-endian.
const std::string kRecord7("\x04\0\0\0\x07\0\0\0\x04\0\0\0", 12);

// ---------------------------------------------------------------------------------------
struct Opened {
    std::string fname;
    // lname starts at -9 and status at -99, so a call that never writes them shows up in the
    // checks.
    int lname = -9;
    // Holds the mode passed in and, after the call, whatever OPNFIL rewrote it to; FormatQuestion
    // checks that rewrite.
    int inout = 0;
    int status = -99;
    // Everything written to console unit 6 during the call, prompts and error lines included.
    std::string out;
};

// Runs OPNFIL with input on unit 5, the console on unit 6 and the file on unit 20, under the
// prompt "File:". The answers are fed to unit 5 as text, and every output argument plus the
// console text comes back in one value.
Opened opnfil(const std::string& input, int inout, const std::string& ext = "",
              const std::vector<std::string>& reswords = {}, const std::string& deflt = "") {
    // The feed and the capture live until the function returns, so they cover the whole call,
    // including any re-prompts.
    UnitFeed feed(input);
    UnitCapture cap(6);
    Opened r;
    r.inout = inout;
    // r.inout goes in by reference, and modes 4 to 7 come back changed to the form that was
    // chosen.
    OPNFIL(5, 6, 20, "File:", r.fname, deflt, r.lname, r.inout, ext, reswords, r.status);
    r.out = cap.text();
    return r;
}

using OPNFILTest = InTempDir;

// The answer "nodes" has no such file, so the extension is tried: ".ppt " with its trailing blank
// dropped gives nodes.ppt. lname is then 9, the length of "nodes.ppt".
TEST_F(OPNFILTest, InputFindsTheExtension) {
    put("nodes.ppt", "node line\n");
    const Opened r = opnfil("nodes\n", 0, ".ppt ");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.fname, "nodes.ppt");
    EXPECT_EQ(r.lname, 9);
    EXPECT_EQ(r.out, " File:");
    std::string line;
    // Reading the first line through unit 20 shows the file was opened on that unit and not only
    // found.
    EXPECT_EQ(read_line(20, line), 0);
    EXPECT_EQ(line, "node line");
}

// Each case feeds every answer it will need. When the input runs out after a re-prompt, as for
// x.ppt, the status is 1 and no unit is left open.
TEST_F(OPNFILTest, InputNameAnswers) {
    put("nodes.ppt", "node line\n");
    const struct {
        const char* what;
        const char* input;
        const char* ext;
        const char* deflt;
        int status;
        const char* fname;
        const char* out;
    } cases[] = {
        {"leading blanks and TABs removed", " \t nodes.ppt\n", "", "", 0, "nodes.ppt", " File:"},
        {"the default", "\n", "", "nodes.ppt", 0, "nodes.ppt", " File: <nodes.ppt> "},
        {"missing file asks again", "nodes\nnodes.ppt\n", "", "", 0, "nodes.ppt",
         " File: ERROR - File nodes does not exist ... re-specify\n File:"},
        {"the message names the extended name", "x\n", ".ppt", "", 1, "x.ppt",
         " File: ERROR - File x.ppt does not exist ... re-specify\n File:"},
        {"blank answer", "   \n", "", "", -1, "", " File:"},
        {"quit", "quit\n", "", "", 1, "", " File:"},
    };
    // Status 0 is the only case in which unit 20 is open. It is closed before the next case, so
    // every case opens onto the same free unit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Opened r = opnfil(c.input, 0, c.ext, {}, c.deflt);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.fname, c.fname);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(is_open(20), c.status == 0);
        if (r.status == 0) {
            // On success lname is the length of the name found, for example 9 for "nodes.ppt".
            EXPECT_EQ(r.lname, static_cast<int>(r.fname.size()));
        }
        close(20);
    }
}

// A name is held in 256 characters: a longer answer is refused whole and asked again, and
// nothing is made under it or under its first 256 characters.
TEST_F(OPNFILTest, NameLongerThanItsLengthIsAskedAgain) {
    // Inside "d", a 254-character leaf makes a 256-character name and a 255-character leaf makes a
    // 257-character one. Both leaves stay within the 255-character limit for one folder name.
    fs::create_directory("d");  // a name of one folder holds at most 255 characters
    // n256 is 2 + 254 = 256 characters and n257 is 2 + 255 = 257; n256 is exactly the first 256
    // characters of n257.
    const std::string n256 = "d/" + std::string(254, 'n'), n257 = "d/" + std::string(255, 'n');
    const Opened at = opnfil(n256 + "\n", 1);
    EXPECT_EQ(at.status, 0);
    EXPECT_EQ(at.fname, n256);
    close(20);
    // Removed now, so the check after the refused answer proves that n257 was not cut down to n256
    // and created under that name.
    fs::remove(n256);
    // The second line, "short.txt", answers the prompt that follows the refusal.
    const Opened past = opnfil(n257 + "\nshort.txt\n", 1);
    EXPECT_EQ(past.status, 0);
    EXPECT_EQ(past.fname, "short.txt");
    EXPECT_EQ(past.out, " File: ERR??? - File name longer than 256 characters: " + n257 + "\n File:");
    close(20);
    EXPECT_FALSE(fs::exists(n256));
    EXPECT_FALSE(fs::exists(n257));
}

// The check of a name or root against the length that holds it: the boundary on both sides,
// trailing blanks not counted, a root with the longest extension behind it.
TEST(NameFits, RefusesWhatTheLengthCannotHold) {
    // tail 0 checks a whole file name. A positive tail checks a root that will carry that many
    // more characters of extension.
    const struct {
        const char* what;
        std::string name;
        int tail;  // 0: a file name
        bool fits;
        std::string out;
    } cases[] = {
        {"at the limit", std::string(80, 'a'), 0, true, ""},
        {"trailing blanks do not count", std::string(80, 'a') + "   ", 0, true, ""},
        {"one past", std::string(81, 'a'), 0, false,
         " ERR??? - File name longer than 80 characters: " + std::string(81, 'a') + "\n"},
        {"root and extension at the limit", std::string(75, 'r'), 5, true, ""},
        {"root whose names pass the limit", std::string(76, 'r'), 5, false,
         " ERR??? - Output root too long: the file names would not fit in 80 characters: " + std::string(76, 'r') +
             "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UnitCapture cap(6);
        // For a root, the name's length plus the tail must fit: 75 + 5 = 80 passes and 76 + 5 = 81
        // fails. Trailing blanks are not counted, so 80 characters plus 3 blanks still fits.
        EXPECT_EQ(c.tail > 0 ? root_fits(c.name, 80, c.tail) : name_fits(c.name, 80), c.fits);
        EXPECT_EQ(cap.text(), c.out);
    }
}

// Reserved words are matched exactly after trailing blanks are trimmed. Here "kivo" is the second
// word and gives -3, with no unit opened. "KIVO  " is the first word and gives -2 in output mode,
// and no file is made. "Kivo" matches neither word, so it is looked up as a file.
TEST_F(OPNFILTest, ReservedWordsAreExact) {
    const std::vector<std::string> res{"KIVO", "kivo"};
    Opened r = opnfil("kivo\n", 0, "", res);
    EXPECT_EQ(r.status, -3);
    EXPECT_FALSE(is_open(20));
    r = opnfil("KIVO  \n", 1, "", res);
    EXPECT_EQ(r.status, -2);
    EXPECT_FALSE(fs::exists("KIVO"));
    r = opnfil("Kivo\n", 0, "", res);  // a file name like any other
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, " File: ERROR - File Kivo does not exist ... re-specify\n File:");
}

// Only modes 9 and -1 are tried. Each one gives status 1 and a two-line message in which INOUT is
// right-aligned in five columns.
TEST_F(OPNFILTest, InvalidMode) {
    for (const int mode : {9, -1}) {
        SCOPED_TRACE(mode);
        const Opened r = opnfil("x\n", mode);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, mode == 9 ? " Programming ERROR - invalid INOUT=    9 in OPNFIL\n"
                                     "     contact program developer\n"
                                   : " Programming ERROR - invalid INOUT=   -1 in OPNFIL\n"
                                     "     contact program developer\n");
    }
}

TEST_F(OPNFILTest, OutputOnAnExistingFile) {
    // The question shown when an output name already exists; <y> is the answer taken when the line
    // is empty.
    const std::string asked = " File: File out.txt already exists\n Overwrite? (y/n/append) <y> ";
    const struct {
        const char* what;
        const char* input;
        int status;
        const char* content;  // after writing "new"
        std::string out;
    } cases[] = {
        {"empty answer overwrites", "out.txt\n\n", 0, "new\n", asked},
        {"Yes overwrites", "out.txt\nYes\n", 0, "new\n", asked},
        {"append extends", "out.txt\nappend\n", 0, "old 1\nold 2\nnew\n", asked},
        {"n asks for the name again", "out.txt\nn\n", 1, "old 1\nold 2\n",
         asked + "  file not overwritten ... re-specify\n File:"},
        {"quit on the question asks again", "out.txt\nquit\n", 1, "old 1\nold 2\n",
         asked + "  file not overwritten ... re-specify\n File:"},
    };
    // Each case starts from the same two-line file. "n" and "quit" lead to a re-prompt, and with
    // the input then exhausted the status is 1 and the old content stays.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put("out.txt", "old 1\nold 2\n");
        const Opened r = opnfil(c.input, 1);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        // Only an opened unit gets "new" written. Closing it flushes the line before get reads the
        // file.
        if (r.status == 0) {
            write_line(20, "new");
            close(20);
        }
        EXPECT_EQ(get("out.txt"), c.content);
    }
}

TEST_F(OPNFILTest, OutputNewFileHasNoQuestion) {
    const Opened r = opnfil("fresh.txt\n", 1);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, " File:");
    write_line(20, "line");
    close(20);
    EXPECT_EQ(get("fresh.txt"), "line\n");
}

// Modes 4 and 6 read an existing file and modes 5 and 7 make a new one; each asks whether the file
// is formatted. 4 and 5 default to U, 6 and 7 to F. The mode is rewritten to 0 or 2 for input and
// to 1 or 3 for output, where 2 and 3 mean unformatted. In modes 6 and 7 any answer other than f
// counts as U.
TEST_F(OPNFILTest, FormatQuestion) {
    put("data.bin", kRecord7);
    const std::string q_u = " Formatted or Unformatted file? (F/U) <U> ";
    const std::string q_f = " Formatted or Unformatted file? (F/U) <F> ";
    const struct {
        const char* what;
        int mode;
        const char* input;
        int inout;
        int status;
        std::string out;
    } cases[] = {
        {"mode 4, default unformatted", 4, "data.bin\n\n", 2, 0, " File:" + q_u},
        {"mode 4, f", 4, "data.bin\nf\n", 0, 0, " File:" + q_u},
        {"mode 6, default formatted", 6, "data.bin\n\n", 0, 0, " File:" + q_f},
        {"mode 6, u", 6, "data.bin\nu\n", 2, 0, " File:" + q_f},
        {"mode 6, anything else", 6, "data.bin\nx\n", 2, 0, " File:" + q_f},
        {"quit on the question", 4, "data.bin\nquit\n", 4, 1,
         " File:" + q_u + "  file specification aborted ... re-specify\n File:"},
        {"mode 5, default unformatted", 5, "new5.bin\n\n", 3, 0, " File:" + q_u},
        {"mode 7, default formatted", 7, "new7.txt\n\n", 1, 0, " File:" + q_f},
        {"mode 7, anything else", 7, "new7x.bin\nx\n", 3, 0, " File:" + q_f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Opened r = opnfil(c.input, c.mode);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.inout, c.inout);
        EXPECT_EQ(r.out, c.out);
        if (r.status == 0) {
            // The rewritten mode decides the unit's form: 2 and 3 are unformatted, 0 and 1
            // formatted.
            const bool unform = c.inout == 2 || c.inout == 3;
            EXPECT_EQ(inquire(20).form, unform ? FileForm::Unformatted : FileForm::Formatted);
        }
        close(20);
    }
}

// Mode 2 opens the file unformatted for input at once, so the 12-byte record reads back as the
// integer 7.
TEST_F(OPNFILTest, UnformattedInputReadsRecords) {
    put("data.bin", kRecord7);
    const Opened r = opnfil("data.bin\n", 2);
    ASSERT_EQ(r.status, 0);
    int v = 0;
    EXPECT_EQ(read_unformatted(20, v), 0);
    EXPECT_EQ(v, 7);
}

// ---------------------------------------------------------------------------------------
using OPNAUXTest = InTempDir;

// OPNAUX's INIT value selects the open: 0 appends and creates a missing file, 1 replaces from the
// start and creates, 4 opens only a file that exists. None of them writes to the console.
TEST_F(OPNAUXTest, FormattedModes) {
    const struct {
        const char* what;
        int init;
        const char* before;  // nullptr: no file
        int status;
        const char* after;   // after writing "new"
    } cases[] = {
        {"append to an existing file", 0, "one\n", 0, "one\nnew\n"},
        {"append creates a missing file", 0, nullptr, 0, "new\n"},
        {"unknown overwrites from the start", 1, "one\nlonger line\n", 0, "new\n"},
        {"unknown creates", 1, nullptr, 0, "new\n"},
        {"old opens an existing file", 4, "one\n", 0, nullptr},
        {"old refuses a missing file", 4, nullptr, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed before each case, so the cases whose before is nullptr really start without the
        // file.
        fs::remove("a.txt");
        if (c.before != nullptr) put("a.txt", c.before);
        UnitCapture cap(6);
        int status = -9;
        // The name carries two trailing blanks. The check after the loop shows they are trimmed
        // and never become part of a file name.
        OPNAUX(20, "a.txt  ", c.init, status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(cap.text(), "");
        EXPECT_EQ(is_open(20), c.status == 0);
        if (c.after != nullptr) {
            write_line(20, "new");
            close(20);
            EXPECT_EQ(get("a.txt"), c.after);
        } else if (c.status == 0) {
            std::string line;
            EXPECT_EQ(read_line(20, line), 0);
            EXPECT_EQ(line, "one");
        }
        close(20);
    }
    EXPECT_FALSE(fs::exists("a.txt  "));
}

// INIT 3 creates an unformatted file, 2 appends a second record to it, and 5 opens it unformatted
// for reading. A missing file under 5 gives status 1.
TEST_F(OPNAUXTest, UnformattedModes) {
    int status = -9;
    OPNAUX(20, "u.bin", 3, status);
    ASSERT_EQ(status, 0);
    write_unformatted(20, 7);
    close(20);
    EXPECT_EQ(get("u.bin"), kRecord7);
    OPNAUX(20, "u.bin", 2, status);
    ASSERT_EQ(status, 0);
    write_unformatted(20, 7);
    close(20);
    EXPECT_EQ(get("u.bin"), kRecord7 + kRecord7);
    OPNAUX(20, "u.bin", 5, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(inquire(20).form, FileForm::Unformatted);
    int v = 0;
    EXPECT_EQ(read_unformatted(20, v), 0);
    EXPECT_EQ(v, 7);
    close(20);
    OPNAUX(20, "missing.bin", 5, status);
    EXPECT_EQ(status, 1);
}

// INIT values 6, -1 and 7 each end the run with code 1 and the same message, whether through
// OPNAUX or OPNAUX2. For 7, no a.txt is made.
TEST_F(OPNAUXTest, InvalidInitEndsTheRun) {
    for (const int init : {6, -1}) {
        SCOPED_TRACE(init);
        const StopResult r = run_to_stop([&] {
            int status = 0;
            OPNAUX(20, "a.txt", init, status);
        });
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, " LOGIC ERROR - invalid INIT in OPNAUX\n");
    }
    const StopResult r = run_to_stop([] {
        int status = 0;
        OPNAUX2(20, "sub/", "a.txt", 7, status);
    });
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, " LOGIC ERROR - invalid INIT in OPNAUX\n");
    EXPECT_FALSE(fs::exists("a.txt"));
}

// OPNAUX2 trims the folder and the name and joins them. A blank folder leaves just the name.
TEST_F(OPNAUXTest, DirectoryAndName) {
    fs::create_directory("sub");
    int status = -9;
    OPNAUX2(20, "sub/   ", "a.txt  ", 1, status);
    EXPECT_EQ(status, 0);
    close(20);
    EXPECT_TRUE(fs::exists("sub/a.txt"));
    OPNAUX2(20, "   ", "b.txt", 1, status);  // no directory
    EXPECT_EQ(status, 0);
    close(20);
    EXPECT_TRUE(fs::exists("b.txt"));
    // 257 characters would be cut to another name: refused
    const std::string longdir(251, 'd');
    fs::create_directory(longdir);
    // 251 + 6 = 257 characters, one past the 256 a name can hold. The open is refused with status
    // 1 instead of using a shortened name.
    OPNAUX2(20, longdir, "/c.txt", 1, status);
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(is_open(20));
    EXPECT_FALSE(fs::exists(longdir + "/c.txt"));
}

// A scratch unit is unformatted and can be rewound to read back what was written. The listing
// before and after shows no named file was left in the folder.
TEST_F(OPNAUXTest, ScratchFileLeavesNothing) {
    const auto before = entries();
    OPNSCR(20);
    EXPECT_TRUE(is_open(20));
    EXPECT_EQ(inquire(20).form, FileForm::Unformatted);
    write_unformatted(20, 7);
    rewind(20);
    int v = 0;
    EXPECT_EQ(read_unformatted(20, v), 0);
    EXPECT_EQ(v, 7);
    close(20);
    EXPECT_EQ(entries(), before);
}

// Two units never write one file: the second open of a file another unit writes is refused
// with a message, under any spelling of its name; after the first closes, or to read, or on
// a device, an open goes through.
TEST_F(OPNAUXTest, ASecondWriterOfAFileIsRefused) {
    // The first writer: a.txt is replaced and opened for writing on unit 20, and stays open
    // through all the later checks.
    const OpenRequest w{"a.txt", FileStatus::Replace, FileForm::Formatted, FilePosition::Rewind, FileAction::Write};
    ASSERT_EQ(open(20, w), 0);
    write_line(20, "first");
    fs::create_directory("sub");
    // The three spellings name the same file, and every one of them is refused while unit 20
    // writes it.
    for (const char* other : {"a.txt", "./a.txt", "sub/../a.txt"}) {
        SCOPED_TRACE(other);
        UnitCapture unit6(6);
        OpenRequest again = w;
        again.file = other;
        again.position = FilePosition::Append;
        // Asking to append on a second unit is still a second writer, so it fails with
        // IO_OPEN_FAIL and unit 21 stays closed.
        EXPECT_EQ(open(21, again), IO_OPEN_FAIL);
        EXPECT_EQ(unit6.text(), std::string(" ERR??? - ") + other +
                                    " is open for writing on unit  20: it is not opened on a second unit\n");
        EXPECT_FALSE(is_open(21));
    }
    // A reader of the same file is allowed while the writer is open.
    OpenRequest r{"a.txt", FileStatus::Old, FileForm::Formatted, FilePosition::Rewind, FileAction::Read};
    EXPECT_EQ(open(22, r), 0);
    close(22);
    // /dev/null is a device, so two units may write it at the same time.
    const OpenRequest dev{"/dev/null", FileStatus::Unknown, FileForm::Formatted, FilePosition::Rewind,
                          FileAction::Write};
    ASSERT_EQ(open(23, dev), 0);
    EXPECT_EQ(open(24, dev), 0);
    close(23);
    close(24);
    close(20);
    // With unit 20 closed, the same Replace request succeeds on unit 21 and truncates the file, so
    // only "second" remains.
    ASSERT_EQ(open(21, w), 0);
    write_line(21, "second");
    close(21);
    std::ifstream in("a.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "second\n");
}

// ---------------------------------------------------------------------------------------
using UnitPool = InTempDir;

// Every field except the status keeps its default.
OpenRequest scratch() {
    OpenRequest s;
    s.status = FileStatus::Scratch;
    return s;
}

// The pool starts at 10 and each GETUNITF records the unit it returns. After FREEUNIT(10), 10
// comes back first, then 12, because 11 is still held from GETUNIT.
TEST_F(UnitPool, HandsOutAndTakesBack) {
    INITUNITS();
    EXPECT_EQ(GETUNITF(), 10);
    int u = 0;
    GETUNIT(u);
    EXPECT_EQ(u, 11);
    FREEUNIT(10);
    EXPECT_EQ(GETUNITF(), 10);
    EXPECT_EQ(GETUNITF(), 12);
}

// A unit open when INITUNITS runs stays marked for the whole run. A unit opened later by number is
// only skipped while it is open. So three units come out as 10, 11, 14, and after both closes the
// pool gives 13 and then 15, never 12.
TEST_F(UnitPool, SkipsUnitsOpenedByNumber) {
    ASSERT_EQ(open(12, scratch()), 0);
    INITUNITS();                       // 12 is open now: in use for the run
    ASSERT_EQ(open(13, scratch()), 0); // opened later by number: skipped while open
    std::array<int, 3> u{};
    GETUNITS(3, u);
    EXPECT_EQ(u, (std::array<int, 3>{10, 11, 14}));
    for (const int k : u) EXPECT_FALSE(is_open(k));
    close(12);
    close(13);
    EXPECT_EQ(GETUNITF(), 13);         // free again once closed
    EXPECT_EQ(GETUNITF(), 15);         // 12 stays marked in use
}

// RSVUNIT takes 10 out of the pool. FREEUNITS closes each listed unit and returns the pool's ones;
// 150 is only closed. FREEALLU closes 12 and clears every mark, the reservation of 10 included, so
// 10 is next again.
TEST_F(UnitPool, ReserveFreeAndFreeAll) {
    INITUNITS();
    RSVUNIT(10);
    EXPECT_EQ(GETUNITF(), 11);
    const int u = GETUNITF();
    ASSERT_EQ(u, 12);
    ASSERT_EQ(open(u, scratch()), 0);
    FREEUNITS(std::array<int, 2>{u, 150});  // closes; a unit outside the pool is only closed
    EXPECT_FALSE(is_open(u));
    EXPECT_EQ(GETUNITF(), 12);
    ASSERT_EQ(open(12, scratch()), 0);
    FREEALLU();
    EXPECT_FALSE(is_open(12));
    EXPECT_EQ(GETUNITF(), 10);
}

// With 10–99 reserved, GETUNITF warns and returns 100 without recording it. It keeps returning 100
// until that unit is opened, then returns 101; each call warns once, three warnings for three
// calls.
TEST_F(UnitPool, BeyondThePool) {
    INITUNITS();
    for (int k = 10; k <= 99; ++k) RSVUNIT(k);
    UnitCapture cap(6);
    EXPECT_EQ(GETUNITF(), 100);
    EXPECT_EQ(GETUNITF(), 100);  // not recorded: the same number until it is opened
    ASSERT_EQ(open(100, scratch()), 0);
    EXPECT_EQ(GETUNITF(), 101);
    EXPECT_EQ(cap.text(), "WRN??? - Ran out of I/O Unit numbers\n"
                          "WRN??? - Ran out of I/O Unit numbers\n"
                          "WRN??? - Ran out of I/O Unit numbers\n");
}

// Once 10–99 are reserved and 100–199 are open, no unit is left. The call warns, then writes the
// error and stops with code 1. TearDown closes 100–199 afterwards.
TEST_F(UnitPool, ExhaustedPoolEndsTheRun) {
    INITUNITS();
    for (int k = 10; k <= 99; ++k) RSVUNIT(k);
    for (int k = 100; k <= 199; ++k) open(k, scratch());
    const StopResult r = run_to_stop([] { GETUNITF(); });
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "WRN??? - Ran out of I/O Unit numbers\n"
                     " ERR??? - UNITLIST error #1 - please report this to ZEMA developers\n");
}

// ---------------------------------------------------------------------------------------
using EndOfRun = InTempDir;

// STOPRUN trims trailing blanks and TABs from the message and writes it after one leading blank; a
// blank message writes nothing. A negative code exits with 0 and prints the closing line. 256
// becomes 255, because an exit status keeps only its low byte and 256 would read as 0.
TEST_F(EndOfRun, StopCodesAndMessages) {
    struct Case {
        const char* what;
        int code;
        const char* message;
        int want_code;
        const char* want_out;
    };
    const Case cases[] = {
        {"message without its padding", 3, "Fatal thing  \t ", 3, " Fatal thing\n"},
        {"blank message", 0, "   ", 0, ""},
        {"negative code", -1, "", 0, "ZEMA is done...\n"},
        {"negative code with a message", -1, "Last words", 0, " Last words\nZEMA is done...\n"},
        // A code past one byte must not come out as success.
        {"code past one byte", 256, "", 255, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StopResult r = run_to_stop([&] { STOPRUN(c.code, c.message); });
        EXPECT_EQ(r.code, c.want_code);
        EXPECT_EQ(r.out, c.want_out);
    }
}

// Lines still buffered on units 10 and 99 reach their files, and both units are closed by the time
// the stop is caught.
TEST_F(EndOfRun, StopWritesOutAndClosesTheUnits) {
    OpenRequest s;
    s.file = "kept.txt";
    open(10, s);
    write_line(10, "data");
    s.file = "kept2.txt";
    open(99, s);
    write_line(99, "more");
    const StopResult r = run_to_stop([] { STOPRUN(1, "bye"); });
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, " bye\n");
    EXPECT_FALSE(is_open(10));
    EXPECT_FALSE(is_open(99));
    EXPECT_EQ(get("kept.txt"), "data\n");
    EXPECT_EQ(get("kept2.txt"), "more\n");
}

// With the flag true, PAUSERUN prints the prompt and reads one line before stopping. An empty
// input ends the wait just as a line would. With false there is no prompt and it behaves as
// STOPRUN does.
TEST_F(EndOfRun, PauseWaitsForALine) {
    StopResult r = run_to_stop([] {
        UnitFeed feed("\n");
        PAUSERUN(2, "Stopped", true);
    });
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "Hit <ENTER> to continue... Stopped\n");
    r = run_to_stop([] {
        UnitFeed feed("");  // end of input is ignored
        PAUSERUN(-1, "", true);
    });
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "Hit <ENTER> to continue...ZEMA is done...\n");
    r = run_to_stop([] { PAUSERUN(4, "x", false); });
    EXPECT_EQ(r.code, 4);
    EXPECT_EQ(r.out, " x\n");
}

// The main program's one handler: a stop gives its code and nothing more (its thrower has
// written and closed); any other exception is a failure nobody reported, which gets its
// line, the units put out, and code 1.
TEST_F(EndOfRun, ExitCodeOfWhateverEndedTheRun) {
    struct Case {
        const char* what;
        void (*end)();
        int want_code;
        const char* want_out;
        bool closed;  // unit 10 closed afterwards
    };
    // A bare RunStop carries only its code: nothing is printed and unit 10 stays open. A STOPRUN
    // has already written and closed before it throws. For other exceptions the handler writes its
    // own line, closes the units and returns 1: a std::exception's what() text goes in the
    // parentheses, anything else reads "unknown exception".
    const Case cases[] = {
        {"a bare stop", [] { throw RunStop(7); }, 7, "", false},
        {"a stop after its text", [] { STOPRUN(1, "Read Error - Execution Aborting"); }, 1,
         " Read Error - Execution Aborting\n", true},
        {"no memory", [] { throw std::bad_alloc(); }, 1, " ERR??? - Not enough memory - Execution Aborting\n",
         true},
        {"a length past the limit", [] { throw std::length_error("vector::reserve"); }, 1,
         " ERR??? - Internal error (vector::reserve) - Execution Aborting\n", true},
        {"no std::exception", [] { throw 42; }, 1,
         " ERR??? - Internal error (unknown exception) - Execution Aborting\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenRequest s;
        s.file = "out.txt";
        open(10, s);
        write_line(10, "data");
        UnitCapture console(6);
        int code = -1;
        try {
            c.end();
        } catch (...) {
            // Called inside the catch block, with no argument, so it judges the exception
            // currently being handled.
            code = exit_code_of_stop();
        }
        EXPECT_EQ(code, c.want_code);
        EXPECT_EQ(console.text(), c.want_out);
        EXPECT_EQ(is_open(10), !c.closed);
        // When the handler closed unit 10, the buffered "data" line has reached out.txt.
        if (c.closed) { EXPECT_EQ(get("out.txt"), "data\n"); }
        // Closed before the next case reopens unit 10 on the same file.
        close(10);
    }
}

// ---------------------------------------------------------------------------------------
using OPNOUTTest = InTempDir;

// unit -99 means OPNOUT assigned none. text_after is the text as OPNOUT leaves it, cut to the bare
// name when a file opens; ltext must come back as its length.
struct OutCase {
    const char* what;
    int mode;
    std::string text;
    int status;
    int unit;
    std::string text_after;
    std::string out;
};

// Status 0 is a formatted file or the console and -1 an unformatted file; 1 is a failed open, 2 an
// unknown switch, 3 blank text in mode 2. Mode 0 allows formatted output only, mode 1 accepts
// UNFORM, and mode 2 is always unformatted. Blank text, or text whose first non-blank is a colon,
// selects console unit 6 and leaves the text untouched. Unless quoted, the name ends at a blank
// only when switches follow; text past column 80 is not read for switches.
TEST_F(OPNOUTTest, NamesSwitchesAndStatus) {
    const std::string n85(85, 'n');
    const OutCase cases[] = {
        {"blank text is the console", 0, "   ", 0, 6, "   ", ""},
        {"blank text, unformatted only", 2, "", 3, -99, "", ""},
        {"a lone TAB is blank", 1, "\t", 0, 6, "\t", ""},
        {"text starting with a colon", 0, "  :APPEND", 0, 6, "  :APPEND", ""},
        {"plain name", 0, "out.dat", 0, 21, "out.dat", ""},
        {"unformatted append", 1, "out.dat:unform:append", -1, 21, "out.dat", ""},
        {"UNFORM ignored for formatted only", 0, "out.dat:UNFORM", 0, 21, "out.dat",
         "Option only supports formatted output - UNFORM switch ignored\n"},
        {"unformatted only", 2, "out.dat", -1, 21, "out.dat", ""},
        {"UNFORMATTED changes nothing in mode 2", 2, "out.dat:UNFORMATTED", -1, 21, "out.dat", ""},
        {"unknown switch", 0, "out.dat:APPENDX", 2, -99, "out.dat:APPENDX",
         "ERROR - unrecognized output file switch: APPENDX\n"},
        {"every switch is looked at", 0, "o.dat:bad:append:Worse", 2, -99, "o.dat:bad:append:Worse",
         "ERROR - unrecognized output file switch: BAD\n"
         "ERROR - unrecognized output file switch: WORSE\n"},
        {"name with a blank", 0, "my file.txt", 0, 21, "my file.txt", ""},
        {"name ends at a blank before the colon", 0, "my file.txt:NEW", 0, 21, "my", ""},
        {"blanks and TABs around colons", 0, " \tout.dat :\tappend  : new ", 0, 21, "out.dat", ""},
        {"open fails", 0, "nodir/out.dat", 1, 21, "nodir/out.dat",
         "ERROR opening output file: nodir/out.dat\n"},
        {"switch beyond column 80", 0, n85 + ":APPND", 0, 21, n85, ""},
        {"a quoted name is whole", 0, "\"my file.txt\":NEW", 0, 21, "my file.txt", ""},
        {"a colon inside quotes is the name's", 0, "'a:b c.txt'", 0, 21, "a:b c.txt", ""},
        {"quotes round nothing are the console", 0, "\" \":APPEND", 0, 6, "\" \":APPEND", ""},
        {"a switch after quotes is looked at", 0, "\"q a.txt\":APPENDX", 2, -99, "\"q a.txt\":APPENDX",
         "ERROR - unrecognized output file switch: APPENDX\n"},
    };
    for (const OutCase& c : cases) {
        SCOPED_TRACE(c.what);
        UnitCapture cap(6);
        std::string text = c.text;
        // ltext goes in as the text's length and comes back as the name's length.
        int ltext = static_cast<int>(text.size());
        int unit = -99;
        int status = -99;
        OPNOUT(c.mode, 21, text, ltext, unit, status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(unit, c.unit);
        EXPECT_EQ(text, c.text_after);
        EXPECT_EQ(ltext, static_cast<int>(c.text_after.size()));
        EXPECT_EQ(cap.text(), c.out);
        // For cases that opened unit 21, its form follows the status and the file exists under the
        // name that was cut out.
        if (c.unit == 21 && c.status <= 0) {
            EXPECT_TRUE(is_open(21));
            EXPECT_EQ(inquire(21).form, c.status == -1 ? FileForm::Unformatted : FileForm::Formatted);
            EXPECT_TRUE(fs::exists(c.text_after));
        }
        close(21);
    }
    // Every switch is checked before any open, so no o.dat or "q a.txt" is made when a switch is
    // unknown.
    EXPECT_FALSE(fs::exists("o.dat"));  // nothing opened after a bad switch
    EXPECT_FALSE(fs::exists("q a.txt"));
}

// On an existing file, APPEND keeps the old line and no switch or NEW replaces it. When both
// appear, the later one holds. Quotes around the name change none of this.
TEST_F(OPNOUTTest, AppendOrOverwrite) {
    const struct {
        const char* text;
        const char* after;
    } cases[] = {
        {"out.dat:APPEND", "old\nnew\n"},
        {"out.dat", "new\n"},
        {"out.dat:NEW", "new\n"},
        {"out.dat:APPEND:NEW", "new\n"},  // the later switch holds
        {"out.dat:new:append", "old\nnew\n"},
        {"\"out.dat\":APPEND", "old\nnew\n"},
        {"\"out.dat\"", "new\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        put("out.dat", "old\n");
        std::string text = c.text;
        int ltext = static_cast<int>(text.size());
        int unit = 0;
        int status = 0;
        OPNOUT(0, 21, text, ltext, unit, status);
        ASSERT_EQ(status, 0);
        write_line(unit, "new");
        close(unit);
        EXPECT_EQ(get("out.dat"), c.after);
    }
    put("out.bin", kRecord7);
    std::string text = "out.bin:unform:append";
    int ltext = static_cast<int>(text.size());
    int unit = 0;
    int status = 0;
    // Mode 1 with unform and append gives status -1 and ltext 7, the length of "out.bin", and the
    // second record follows the first.
    OPNOUT(1, 21, text, ltext, unit, status);
    ASSERT_EQ(status, -1);
    EXPECT_EQ(ltext, 7);
    write_unformatted(unit, 7);
    close(unit);
    EXPECT_EQ(get("out.bin"), kRecord7 + kRecord7);
}

// ---------------------------------------------------------------------------------------
TEST(WILDCARD, StarQuestionAndBrackets) {
    const struct {
        const char* name;
        bool want;
    } cases[] = {{"run*.out", true},  {"run?.out", true}, {"run[12].out", true}, {"run].[", false},
                 {"run.out", false},  {"[", false},       {"a]b[c]", true},      {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WILDCARD(c.name), c.want);
    }
}

// ---------------------------------------------------------------------------------------
class LISTFILESTest : public InTempDir {
protected:
    // The tree holds regular files, files one folder down, folders whose names end in .out, a link
    // to a file and a link to a folder, so the listing must tell files from folders and follow
    // links.
    void SetUp() override {
        InTempDir::SetUp();
        for (const char* f : {"a.out", "b.out", "B.out", "a b.out", "run1.out", "run2.out", "run10.out",
                              ".hidden.out", "x.dat", "dir.out/inner.out", "sub/s1.out", "sub/s2.dat"}) {
            const fs::path p(f);
            // Parent folders are made first, because the stream does not create them.
            if (p.has_parent_path()) fs::create_directories(p.parent_path());
            put(f, "x\n");
        }
        fs::create_directory("emptydir.out");
        fs::create_symlink("a.out", "link.out");
        fs::create_directory_symlink("sub", "sublink.out");
    }

    // LISTFILES matches the pattern and writes the count to nfiles. When there are matches,
    // exactly that many lines are read from unit 31 and the next read must be end of file. With
    // none, unit 31 is never opened. Unit 30 is closed afterwards either way, and nothing goes to
    // the console.
    std::vector<std::string> list(const std::string& pattern) {
        UnitCapture cap(6);
        int nfiles = -1;
        LISTFILES(pattern, 30, 31, nfiles);
        std::vector<std::string> names;
        if (nfiles < 1) {
            EXPECT_FALSE(is_open(31));
        } else {
            std::string line;
            for (int i = 0; i < nfiles; ++i) {
                EXPECT_EQ(read_line(31, line), 0);
                names.push_back(line);
            }
            EXPECT_EQ(read_line(31, line), IO_EOF);
            close(31);
        }
        EXPECT_FALSE(is_open(30));
        EXPECT_EQ(cap.text(), "");
        return names;
    }
};

// Expected lists: what `ls -a -p -1 PATTERN` lists of files in the fixture, i.e. Python's
// sorted(glob.glob(PATTERN)) without the directories (checked once by hand with
// /usr/bin/python3 on the same tree).
TEST_F(LISTFILESTest, ListsMatchingFilesInByteOrder) {
    using V = std::vector<std::string>;
    // Order is by byte: B before a, space before '.', run10 before run2. Folders such as dir.out
    // and sublink.out are left out, but link.out and files reached through sublink.out are kept.
    // Blanks round the pattern are trimmed. A "geo:" prefix is removed for matching and put back
    // on each result; "C:" is not.
    const struct {
        std::string pattern;
        V want;
    } cases[] = {
        {"*.out", {"B.out", "a b.out", "a.out", "b.out", "link.out", "run1.out", "run10.out", "run2.out"}},
        {"run?.out", {"run1.out", "run2.out"}},
        {"run[12]*.out", {"run1.out", "run10.out", "run2.out"}},
        {"[!ab]*.out", {"B.out", "link.out", "run1.out", "run10.out", "run2.out"}},
        {".*", {".hidden.out"}},
        {"sub/*", {"sub/s1.out", "sub/s2.dat"}},
        {"*/*.out", {"dir.out/inner.out", "sub/s1.out", "sublink.out/s1.out"}},
        {"a b*", {"a b.out"}},
        {"  x.dat  ", {"x.dat"}},
        {"geo:*.dat", {"geo:x.dat"}},
        {"geo:sub/s?.*", {"geo:sub/s1.out", "geo:sub/s2.dat"}},
        {"C:*.out", {}},  // a drive letter stays part of the pattern
        {"*.none", {}},
        {"dir.out", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(list(c.pattern), c.want);
    }
    // An absolute pattern gives absolute names.
    EXPECT_EQ(list((here_.path() / "run?.out").string()),
              (V{(here_.path() / "run1.out").string(), (here_.path() / "run2.out").string()}));
}

// Shell punctuation in a pattern is taken as pattern text. None of these match, no command runs,
// and no file is left in the folder.
TEST_F(LISTFILESTest, PatternIsNeverRunByAShell) {
    const auto before = entries();
    for (const char* p : {"*.out;touch pwned", "$(touch pwned)*", "`touch pwned`", "*.out | touch pwned",
                          "*.out && touch pwned", "x'; touch pwned; '"}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(list(p), std::vector<std::string>{});
    }
    EXPECT_EQ(entries(), before);  // no pwned, and no listing files left behind
}

// The listing is written outside the working folder, and this holds both when one file matches and
// when none do. Unit 31 is closed before the second call uses it again.
TEST_F(LISTFILESTest, ListFileIsPrivateAndGone) {
    const auto before = entries();
    int nfiles = 0;
    LISTFILES("*.dat", 30, 31, nfiles);
    EXPECT_EQ(nfiles, 1);
    EXPECT_EQ(entries(), before);  // not in the working directory
    close(31);
    LISTFILES("*.none", 30, 31, nfiles);
    EXPECT_EQ(nfiles, 0);
    EXPECT_EQ(entries(), before);
}

// ---------------------------------------------------------------------------------------
TEST(extension_dot, TheLastDotOfTheFileNameNotOfAFolder) {
    // Gives the index of the last dot in the final component, or npos. "a.b/run.out" gives 7,
    // while "a.b/run" and "../run" give npos because their dots belong to folders.
    const struct {
        const char* path;
        std::size_t dot;
    } cases[] = {
        {"run.out", 3},     {"a.b.out", 3},     {"run", std::string_view::npos}, {"a.b/run", std::string_view::npos},
        {"a.b/run.out", 7}, {"/tmp/tmp.Xy/c", std::string_view::npos},           {"./run.crn", 5},
        {"../run", std::string_view::npos},     {"", std::string_view::npos},
    };
    for (const auto& c : cases) EXPECT_EQ(extension_dot(c.path), c.dot) << c.path;
}

TEST(SPLITPATH, DirectoryAndName) {
    const struct {
        const char* path;
        const char* dir;
        const char* name;
    } cases[] = {
        {"a\\b/c.out", "a\\b/", "c.out"},    // both separators: the later one
        {"a/b\\c.out", "a/b\\", "c.out"},
        {"run.out", "", "run.out"},
        {"  data/run.out  ", "data/", "run.out"},
        {"/abs/dir/run.out", "/abs/dir/", "run.out"},
        {"/run.out", "", "/run.out"},         // a separator in the first column stays
        {"data/", "", "data/"},               // and one in the last column too
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Every output starts as "junk", so an empty expected value proves it was written and not
        // left unchanged.
        std::string dir = "junk", name = "junk", part = "junk";
        SPLITPATH(c.path, dir, name);
        FNAMEPART(c.path, part);
        EXPECT_EQ(dir, c.dir);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(part, c.name);
    }
}

// Both parts are trimmed. A name that starts with / or \, or with a one-letter drive such as "C:",
// ignores the folder. A blank folder gives the name alone, and no separator is ever added. A word
// prefix such as "geo:" stays at the front with the folder after it, and "ab:c:d", with two
// colons, is returned as given.
TEST(JOINPATH, NameInDirectory) {
    const struct {
        const char* name;
        const char* dir;
        const char* want;
    } cases[] = {
        {"run.out", "data/", "data/run.out"},
        {"  run.out ", " data/ ", "data/run.out"},
        {"/tmp/run.out", "data/", "/tmp/run.out"},
        {"\\tmp\\run.out", "data\\", "\\tmp\\run.out"},
        {"run.out", "   ", "run.out"},
        {"run.out", "data", "datarun.out"},  // no separator is added
        {"C:run.out", "data/", "C:run.out"},
        {"geo:run.cas", "data/", "geo:data/run.cas"},
        {"ab:c:d", "data/", "ab:c:d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string result = "junk";
        JOINPATH(c.name, c.dir, result);
        EXPECT_EQ(result, c.want);
    }
}

}  // namespace
}  // namespace zeview::core

namespace zeview::core {
namespace {

// A listing on a fixed unit number and the pool never share a unit: a unit the pool has
// handed out, or one open already, is refused with a message and keeps its writer; a unit
// taken for a listing is not handed out until it is given back.
TEST_F(UnitPool, FixedUnitsAndThePoolStayApart) {
    // A folder of its own, so every name given to OPNFIXED is absolute.
    zeview::testing::TempDir d;
    INITUNITS();
    const int u = GETUNITF();  // 10
    {
        UnitCapture out(6);
        int status = 0;
        // Unit 10 was handed out by the pool, so the fixed open is refused with status 1 and
        // nothing opens on it.
        OPNFIXED(u, d.file("listing.out"), 1, status);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(out.text(), " ERR??? - Unit 10 is in use: " + d.file("listing.out") + " is not opened\n");
        EXPECT_FALSE(is_open(u));
    }
    ASSERT_EQ(open(11, {d.file("other.txt"), FileStatus::Unknown}), 0);
    {
        UnitCapture out(6);
        // Unit 11 was never handed out but is open by number. FIXEDUNIT refuses it and the file
        // already on it stays attached.
        EXPECT_FALSE(FIXEDUNIT(11, "cpanl.out"));
        EXPECT_EQ(out.text(), " ERR??? - Unit 11 is in use: cpanl.out is not opened\n");
        EXPECT_EQ(inquire(11).name, d.file("other.txt"));
    }
    int status = 1;
    OPNFIXED(15, d.file("roll.dat"), 1, status);
    ASSERT_EQ(status, 0);
    // 11 is open, so the pool goes on from 12.
    EXPECT_EQ(GETUNITF(), 12);
    EXPECT_EQ(GETUNITF(), 13);
    EXPECT_EQ(GETUNITF(), 14);
    // The fixed listing holds 15, so the pool skips it. FREEUNIT(15) closes it and puts it back,
    // and the next call returns 15.
    EXPECT_EQ(GETUNITF(), 16);  // 15 is the listing's while it is open
    FREEUNIT(15);
    EXPECT_FALSE(is_open(15));
    EXPECT_EQ(GETUNITF(), 15);
    close(11);
}

// A file named inside another file is opened only when it is a regular file: a pipe or a
// device is refused at once instead of being read for ever.
TEST(Units, RegularOnlyRefusesPipesAndDevices) {
    // With regular_only set, a FIFO and a device are both refused at the open instead of blocking
    // a read. Without the flag, a device is still refused for reading but opens for writing.
    zeview::testing::TempDir d;
    const std::string fifo = d.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    OpenRequest how;
    how.status = FileStatus::Old;
    how.action = FileAction::Read;
    how.regular_only = true;
    how.file = fifo;
    EXPECT_EQ(open(20, how), IO_OPEN_FAIL);
    // device_copy returns an empty string when it cannot make a device node. The FIFO is then
    // tried again, so the line still checks a refusal.
    const std::string zero = zeview::testing::device_copy(d.path, "zero");
    how.file = zero.empty() ? fifo : zero;
    EXPECT_EQ(open(20, how), IO_OPEN_FAIL);
    how.file = d.file("data.txt");
    std::ofstream(how.file) << "1 2 3\n";
    EXPECT_EQ(open(20, how), IO_OK);
    close(20);
    how.regular_only = false;
    // The rest of the test needs a device node.
    if (zero.empty()) return;  // no mknod here
    how.file = zero;
    EXPECT_EQ(open(20, how), IO_OPEN_FAIL);  // a device is no file to read, whatever the request
    how.action = FileAction::Write;
    how.status = FileStatus::Unknown;
    EXPECT_EQ(open(20, how), IO_OK);  // written to, a device still opens
    close(20);
}

// A pipe the user names is read as a file is (`-script <(...)`): its records, then the end.
// A device is refused for reading, whatever the request.
TEST(Units, ANamedPipeIsReadAndADeviceRefused) {
    // A pipe opened for reading on a unit yields the lines already in it, then end of file once
    // its only writer has closed.
    zeview::testing::TempDir d;
    const std::string fifo = d.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int writer = ::open(fifo.c_str(), O_RDWR);  // a writer there: the open does not wait
    ASSERT_GE(writer, 0);
    const std::string text = "first\nsecond\n";
    // The 13 bytes are written before the unit opens, and the pipe holds them, so the write does
    // not block.
    ASSERT_EQ(::write(writer, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    OpenRequest how;
    how.status = FileStatus::Old;
    how.action = FileAction::Read;
    how.file = fifo;
    // The writer is closed only after this open, so the open finds a writer and does not wait.
    ASSERT_EQ(open(20, how), IO_OK);
    ::close(writer);
    std::string line;
    EXPECT_EQ(read_line(20, line), IO_OK);
    EXPECT_EQ(line, "first");
    EXPECT_EQ(read_line(20, line), IO_OK);
    EXPECT_EQ(line, "second");
    // No writer is left, so after the two lines the read reports end of file instead of waiting.
    EXPECT_EQ(read_line(20, line), IO_EOF);
    close(20);
    const std::string zero = zeview::testing::device_copy(d.path, "zero");
    if (zero.empty()) GTEST_SKIP() << "no mknod here";
    UnitCapture cap(6);
    how.file = zero;
    EXPECT_EQ(open(20, how), IO_OPEN_FAIL);
    // The refusal names the device and says it is not read.
    EXPECT_EQ(cap.text(), " ERR??? - " + zero + " is a device or socket, not a file or pipe: it is not read\n");
}

}  // namespace
}  // namespace zeview::core
