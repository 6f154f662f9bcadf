// The keyword file opener: which words open, close or both, the conflict report, the warning
// for words it does not know, and the reports of a failed open.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/test_util.hpp"
#include "support/temp_dir.hpp"

namespace zeview::strings {
namespace {

using test::ScratchDir;

namespace fs = std::filesystem;

using zeview::testing::slurp;

// Unit number the keyword opener is driven on in every test of this file.
constexpr int kOpenUnit = 44;

TEST(OpenFile, WordsChooseCloseAndOpen) {
    // The state a row sets up before the call: no file, a file of two lines, or that same file
    // already connected to the unit.
    enum Before { Missing, Exists, ExistsOpen };
    struct Row {
        const char* flags;
        Before before;
        // What OpenFile_ returns; true marks a failed opening, as in old on a missing file or new
        // on an existing one.
        bool result;
        bool open_after;    // the unit is connected after the call
        bool file_after;    // the file is there after the call
        bool unformatted;   // when open: its form
        const char* first;  // when open: the first line it reads ("" not read)
    };
    // Each flag string is a list of words split by blanks or commas, in any case ("OLD") and
    // abbreviated ("wri", "unk", "kee"). Rows on an already open file show the closing words: del
    // disconnects and removes the file, while an empty list or kee disconnects and keeps it.
    const Row rows[] = {
        {"read old", Exists, false, true, true, false, "line one"},
        {"OLD", Exists, false, true, true, false, "line one"},
        {"old,for", Exists, false, true, true, false, "line one"},
        {"readwrite", Missing, false, true, true, false, ""},
        {"wri unk", Missing, false, true, true, false, ""},
        {"unf app", Exists, false, true, true, true, ""},
        {"unk Del", Missing, false, false, false, false, ""},
        {"del", ExistsOpen, false, false, false, false, ""},
        {"", ExistsOpen, false, false, true, false, ""},
        {"kee", ExistsOpen, false, false, true, false, ""},
        {"old", Missing, true, false, false, false, ""},
        {"new", Exists, true, false, true, false, ""},
        {"rep", Missing, true, false, false, false, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.flags);
        ScratchDir dir;
        const std::string file = dir.path + "/f.dat";
        // These two lines are what the "first" column expects to read back.
        if (r.before != Missing) std::ofstream(file) << "line one\nline two\n";
        if (r.before == ExistsOpen) {
            int st = 1;
            // Connecting the unit first lets the closing rows show what the words do to an open
            // file; the test stops if that connection fails.
            core::OPNAUX(kOpenUnit, file, 4, st);
            ASSERT_EQ(st, 0);
        }
        // Captures what is written to unit 6, so the check below can require that none of these
        // rows prints anything.
        core::UnitCapture console(6);
        // Starting nonzero proves the opener writes 0 into ierr when the word list itself is
        // acceptable, even on rows whose opening fails.
        int ierr = 5;
        EXPECT_EQ(OpenFile_(false, kOpenUnit, file, r.flags, ierr), r.result);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(core::is_open(kOpenUnit), r.open_after);
        EXPECT_EQ(fs::exists(file), r.file_after);
        EXPECT_EQ(console.text(), "");
        if (r.open_after) {
            EXPECT_EQ(core::inquire(kOpenUnit).form == core::FileForm::Unformatted, r.unformatted);
            // An empty "first" means the row does not read back: openings to write, unformatted
            // ones and appended ones.
            if (*r.first != '\0') {
                std::string line;
                EXPECT_EQ(core::read_line(kOpenUnit, line), 0);
                EXPECT_EQ(line, r.first);
            }
        }
        // Closing after every row, even one that left the unit closed, gives the next row a
        // disconnected unit.
        core::close(kOpenUnit);
    }
}

TEST(OpenFile, AppendPositionsAtTheEndWhateverTheStatus) {
    ScratchDir dir;
    const std::string file = dir.path + "/a.txt";
    std::ofstream(file) << "one\n";
    int ierr = 0;
    // With app the status word is not applied, so new on an existing file still opens, and the
    // write below lands after the existing line.
    EXPECT_FALSE(OpenFile_(true, kOpenUnit, file, "app new", ierr));  // new is not looked at with append
    core::write_line(kOpenUnit, "two");
    core::close(kOpenUnit);
    EXPECT_EQ(slurp(file), "one\ntwo\n");
}

TEST(OpenFile, ConflictAndUnknownWordReports) {
    ScratchDir dir;
    const std::string file = dir.path + "/c.txt";
    std::ofstream(file) << "x\n";
    int st = 1;
    // The file is connected before the conflicting call so the test can show that a conflict opens
    // and closes nothing.
    core::OPNAUX(kOpenUnit, file, 4, st);
    core::UnitCapture console(6);
    int ierr = 0;
    // Two STATUS words are a conflict: the call returns true, sets ierr to -1 and names the word
    // it kept (new) and the extra one (old).
    EXPECT_TRUE(OpenFile_(false, kOpenUnit, file, "old new", ierr));
    EXPECT_EQ(ierr, -1);
    EXPECT_TRUE(core::is_open(kOpenUnit));  // nothing closed or opened
    EXPECT_EQ(console.text(),
              "\nERROR(040219:1705) in Fun.OpenFile_()\n\n *** More than one commnand for the same atribute ***\n\n"
              "     From list of commands = \"old new\"\n\n      Atribute       = \"STATUS\"\n\n"
              "             Command = \"new\"\n       Extra Command = \"old\"\n");
    console.clear();
    // Blanks around the list do not matter; readw and read both set ACTION, so this is a conflict
    // too.
    EXPECT_TRUE(OpenFile_(false, kOpenUnit, file, "  readw read ", ierr));
    EXPECT_NE(console.text().find("Atribute       = \"ACTION\"\n\n             Command = \"readw\"\n       Extra Command = \"read\"\n"),
              std::string::npos);
    console.clear();
    ierr = 7;
    // one close word of each case is no conflict; the one searched last (upper case) stands
    EXPECT_FALSE(OpenFile_(true, kOpenUnit, file, "Kee del", ierr));
    EXPECT_EQ(ierr, 0);
    EXPECT_FALSE(core::is_open(kOpenUnit));
    // The file is still there, so Kee and not del decided the close.
    EXPECT_TRUE(fs::exists(file));
    core::OPNAUX(kOpenUnit, file, 4, st);
    console.clear();
    ierr = 7;
    // An unknown word is only warned about, in upper case with the comma turned to blanks as the
    // text shows; ierr stays 0 and old still takes effect.
    EXPECT_FALSE(OpenFile_(false, kOpenUnit, file, "old Xyz,  Q", ierr));
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(console.text(), "\nWARNING(040219:1805) *** Function OpenFile_: Flag \"XYZ   Q\"  not understood (ignored) *** \n\n"
                              "     File: \"" + file + "\"\n\n\n");
    EXPECT_TRUE(core::is_open(kOpenUnit));
    console.clear();
    // A unit of zero or less is refused with ierr -1 and the report below.
    EXPECT_TRUE(OpenFile_(false, 0, file, "old", ierr));
    EXPECT_EQ(ierr, -1);
    EXPECT_EQ(console.text(), "\nERROR(040227:1710) in Fun.OpenFile_()\n\n *** Unit =   0 <= 0 ***\n\n\n");
    core::close(kOpenUnit);
}

TEST(OpenFile, VerboseOpenFailureReports) {
    ScratchDir dir;
    const std::string file = dir.path + "/v.txt";
    std::ofstream(file) << "x\n";
    core::UnitCapture console(6);
    int ierr = 3;
    // With the first argument true a failed open prints the low-level helper's error and then a
    // block listing the unit, file and each setting used; ierr comes back 0 because the word list
    // was accepted.
    EXPECT_TRUE(OpenFile_(true, kOpenUnit, file, "rep", ierr));
    EXPECT_EQ(ierr, 0);
    const std::string block = "\n>>> Opening Error(070509.1402) in OpenFile_():\n\n    ------------------------------------------\n"
                              "    unit=   44\n    file=" + file + "\n    acc =          \n    act =readwrite\n"
                              "    pos =rewind\n    for =formatted  \n    sta =replace\n    ios =    1\n"
                              "    ------------------------------------------\n\n";
    const std::string text = console.text();
    EXPECT_NE(text.find(" >>> ERROR(110630.0321) in Function fun_openaux"), std::string::npos);
    EXPECT_NE(text.find("\"replace\""), std::string::npos);
    ASSERT_GE(text.size(), block.size());
    // The settings block is the last thing written, so it is compared against the end of the
    // captured text.
    EXPECT_EQ(text.substr(text.size() - block.size()), block);
    console.clear();
    // new on an existing file fails with an explanatory line and leaves the file's content as it
    // was.
    EXPECT_TRUE(OpenFile_(true, kOpenUnit, file, "new", ierr));
    EXPECT_NE(console.text().find("     STATUS=NEW,  BUT file already exists..."), std::string::npos);
    EXPECT_EQ(slurp(file), "x\n");
}

TEST(OpenFile, SmallRoutines) {
    std::string t = "abc";
    // Every character becomes a blank; the length is kept.
    BlankC(t);
    EXPECT_EQ(t, "   ");
    std::array<int, 4> a{1, 2, 3, 4};
    // Zeroes the first n elements; a count above the array's size stops at its end, as the next
    // call shows.
    ZeroArrI_c(a, 2);
    EXPECT_EQ(a, (std::array<int, 4>{0, 0, 3, 4}));
    ZeroArrI_c(a, 9);  // never past the array
    EXPECT_EQ(a, (std::array<int, 4>{}));
    struct Row {
        std::string txt;
        std::array<int, 3> found;
        bool result, given;
        std::string after;
    };
    // OpenFileAux01 rows: with no nonzero position given comes back false; one nonzero position
    // (5) sets given and blanks the text from there to its end; two nonzero positions are a
    // conflict that returns true and leaves the text alone. The last row shows a text not starting
    // with a blank coming back shifted one place right, its length kept.
    const Row rows[] = {
        {" old  new", {0, 0, 0}, false, false, " old  new"},
        {" old  new", {0, 5, 0}, false, true, " old     "},
        {" old  new", {1, 5, 0}, true, true, " old  new"},
        {"xold", {0, 0, 0}, false, false, " xol"},
    };
    for (const Row& r : rows) {
        std::string txt = r.txt;
        // given starts opposite to the expected value, so the check proves the call wrote it.
        bool given = !r.given;
        EXPECT_EQ(OpenFileAux01(txt, r.found, 3, given), r.result) << r.txt;
        EXPECT_EQ(given, r.given) << r.txt;
        EXPECT_EQ(txt, r.after) << r.txt;
    }
}

}  // namespace
}  // namespace zeview::strings
