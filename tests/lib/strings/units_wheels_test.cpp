// The progress wheels byte for byte, the working-directory file, a caller's unit pool and the
// small unit services.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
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

// One drawing: the wheel character, the text in 63 cells, 64 backspaces.
std::string drawn(char wheel, const std::string& s) {
    // The resize pads the text to 63 cells after the wheel character, or cuts it there.
    std::string line(1, wheel);
    line += s;
    line.resize(64, ' ');
    return line + std::string(64, '\b');
}

TEST(Wheels, CountMovesByTheStep) {
    core::UnitCapture console(6);
    const int counts[] = {-1, 5, 11, 20, 21};
    // A count of -1 starts a run and draws '-'. After that the wheel moves once the count is at
    // least N past the last drawing, so 11 and 21 draw while 5 and 20 do not.
    for (const int i : counts) WheelCount(6, "reading", i, 10);
    EXPECT_EQ(console.text(), drawn('-', "reading") + drawn('\\', "reading") + drawn('|', "reading"));
    console.clear();
    WheelCount(6, "x", -1, 0);
    for (int k = 0; k < 4; ++k) WheelCount(6, "x", 0, 0);  // N = 0 moves on every call
    // The wheel steps through '-', '\', '|' and '/', then starts again at '-'.
    EXPECT_EQ(console.text(), drawn('-', "x") + drawn('\\', "x") + drawn('|', "x") + drawn('/', "x") + drawn('-', "x"));
    console.clear();
    const std::string s64(64, 'a');
    WheelCount(6, s64, -1, 0);  // its 64th character is never shown
    EXPECT_EQ(console.text(), drawn('-', std::string(63, 'a')));
}

TEST(Wheels, FirstCallOfARunMoves) {
    core::UnitCapture console(6);
    WheelCount(6, "go", 0, 0);
    EXPECT_EQ(console.text(), drawn('-', "go"));
}

TEST(Wheels, LongTextEndsTheRun) {
    core::UnitCapture console(6);
    // 60 letters and 5 blanks make 65 characters. The trailing blanks count against the
    // 64-character limit, and the run stops with core::RunStop.
    const std::string s65 = std::string(60, 'a') + "     ";
    EXPECT_THROW(WheelCount(6, s65, -1, 0), core::RunStop);
    EXPECT_EQ(console.text().substr(0, 51), " >>> Error(100111.1700) in \"SUBROUTINE WheelCount\"\n");
    EXPECT_NE(console.text().find("\"LEN(str)\" must be <= \"strDim\""), std::string::npos);
    EXPECT_NE(console.text().find("65"), std::string::npos);
    console.clear();
    EXPECT_THROW(WheelFrac(6, s65, -1.0f, 0.0f), core::RunStop);
    EXPECT_NE(console.text().find("(100112.1700) in \"SUBROUTINE WheelFrac\""), std::string::npos);
}

TEST(Wheels, FracRestartsAtMinusOneE5) {
    core::UnitCapture console(6);
    WheelFrac(6, "f", -1.0E-5f, 0.1f);  // restart
    WheelFrac(6, "f", 0.05f, 0.1f);    // too small a step
    WheelFrac(6, "f", 0.11f, 0.1f);
    WheelFrac(6, "f", -5.0E-6f, 0.1f);  // no restart: |X| is compared with the last
    // Only the restart and 0.11 draw; 0.05 and -5E-6 leave the wheel where it is.
    EXPECT_EQ(console.text(), drawn('-', "f") + drawn('\\', "f") + drawn('|', "f"));
}

TEST(Wheels, OverwritableLine) {
    core::UnitCapture console(6);
    // Trailing blanks are not counted: 64 letters and 36 blanks fit. The line is written without
    // the blanks and followed by 64 backspaces.
    EXPECT_FALSE(WriteNCR(6, std::string(64, 'z') + std::string(36, ' ')));
    EXPECT_EQ(console.text(), std::string(64, 'z') + std::string(64, '\b'));
    console.clear();
    EXPECT_FALSE(WriteNCR(6, "ab"));
    EXPECT_EQ(console.text(), "ab" + std::string(62, ' ') + std::string(64, '\b'));
    console.clear();
    // 65 letters exceed the 64-character line, which is reported and returns true.
    EXPECT_TRUE(WriteNCR(6, std::string(65, 'z')));
    EXPECT_EQ(console.text(), ">>> Error(040415.1300) in Fun. \"WriteNCR\"\n                   \"str\" longer than 64 chracters\n");
}

using test::kConsole;
using test::ScratchDir;

TEST(WorkDir, WriteAndReadBack) {
    ScratchDir dir;
    const std::string file = dir.path + "/workdir.txt";
    core::UnitCapture console(6);
    std::string wd = "/home/user/run   ";
    int n = 0;
    // The directory is written without its trailing blanks, n is its length (14), and unit 45 is
    // closed again afterwards.
    EXPECT_FALSE(WriteWorkDir(kConsole, 45, file, wd, n));
    EXPECT_EQ(n, 14);
    EXPECT_EQ(slurp(file), "/home/user/run\n");
    EXPECT_FALSE(core::is_open(45));
    std::string back(20, '#');
    int nb = -1;
    EXPECT_FALSE(ReadWorkDir(kConsole, 45, file, back, nb));
    // Reading fills the buffer with the path padded by blanks and sets its length.
    EXPECT_EQ(back, "/home/user/run      ");
    EXPECT_EQ(nb, 14);
    std::ofstream(file) << "one\ntwo\nthree\n";
    std::string lead = "   /tmp/x";
    n = 0;
    EXPECT_FALSE(WriteWorkDir(kConsole, 45, file, lead, n));
    // The file is rewritten, so a three-line file keeps only the new line. Leading blanks are
    // written but dropped on reading, which gives length 6.
    EXPECT_EQ(slurp(file), "   /tmp/x\n");  // one line left
    EXPECT_FALSE(ReadWorkDir(kConsole, 45, file, back, nb));
    EXPECT_EQ(back, "/tmp/x" + std::string(14, ' '));
    EXPECT_EQ(nb, 6);
    EXPECT_EQ(console.text(), "");
}

TEST(WorkDir, MissingEmptyBlankAndUnitZero) {
    ScratchDir dir;
    core::UnitCapture console(6);
    std::string wd(10, '#');
    int n = -1;
    // A missing file is not an error: the buffer is blanked and n is 0.
    EXPECT_FALSE(ReadWorkDir(kConsole, 45, dir.path + "/missing", wd, n));
    EXPECT_EQ(wd, std::string(10, ' '));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(console.text(), "");
    std::ofstream(dir.path + "/empty").close();
    // An empty file fails the read and leaves unit 45 closed.
    EXPECT_TRUE(ReadWorkDir(kConsole, 45, dir.path + "/empty", wd, n));
    EXPECT_EQ(console.text(), "\nERROR(070330.1500), in Fun. \"ReadWorkDir\"\n\n *** Error Reading \"\" ***\n\n\n");
    EXPECT_FALSE(core::is_open(45));
    std::string blank(5, ' ');
    n = 0;
    // A blank directory writes no file at all.
    EXPECT_FALSE(WriteWorkDir(kConsole, 45, dir.path + "/never", blank, n));
    EXPECT_FALSE(fs::exists(dir.path + "/never"));
    wd = "keep";
    n = 9;
    // Unit 0 does nothing: the text stays and n is set to 0.
    EXPECT_FALSE(ReadWorkDir(kConsole, 0, dir.path + "/empty", wd, n));
    EXPECT_EQ(wd, "keep");
    EXPECT_EQ(n, 0);
    console.clear();
    std::string d = "/x";
    n = 0;
    // When the file cannot be opened, the report names the directory and the text is blanked.
    EXPECT_TRUE(WriteWorkDir(kConsole, 45, dir.path + "/no/such/dir/f", d, n));
    EXPECT_EQ(d, "  ");
    EXPECT_NE(console.text().find(" *** Error Opening to \"/x\" ***"), std::string::npos);
}

TEST(UnitPool, TakeGiveBack) {
    ScratchDir dir;
    int st = 1;
    // Unit 80 is opened first, so the pool has to pass over it.
    core::OPNAUX(80, dir.path + "/busy", 1, st);
    ASSERT_EQ(st, 0);
    std::array<int, 3> pool{80, 81, 82};
    int iu = 0, err = 0;
    // The first free unit, 81, is taken. Entries for the unit found open and the unit taken turn
    // negative, so 80 and 81 become -80 and -81.
    EXPECT_FALSE(AssignUnitNr(kConsole, 3, pool, iu, err));
    EXPECT_EQ(iu, 81);
    EXPECT_EQ(pool, (std::array<int, 3>{-80, -81, 82}));
    core::OPNAUX(81, dir.path + "/mine", 1, st);
    iu = -81;
    // A negative iu gives its unit back: unit 81 is closed and its entry made positive again.
    EXPECT_FALSE(AssignUnitNr(kConsole, 3, pool, iu, err));
    EXPECT_FALSE(core::is_open(81));
    EXPECT_EQ(pool, (std::array<int, 3>{-80, 81, 82}));
    iu = 0;
    EXPECT_FALSE(AssignUnitNr(kConsole, 3, pool, iu, err));
    EXPECT_EQ(iu, 81);
    core::UnitCapture console(6);
    iu = -99;
    // 99 is not in the pool, so the call returns error 2 and reports it.
    EXPECT_TRUE(AssignUnitNr(kConsole, 3, pool, iu, err));
    EXPECT_EQ(err, 2);
    EXPECT_EQ(console.text(), "\n\nError (090915.1502) in Fun.AssignUnitNr()\n\n *** iu_ NOT contained in the list of nU available unit Nos.***\n\n"
                              "     iu_ =  99\n     nU  =   3\n\n");
    console.clear();
    std::array<int, 2> full{-80, 80};
    iu = 7;
    // -80 is taken and unit 80 is open, so nothing is free: error 1, and iu keeps its value.
    EXPECT_TRUE(AssignUnitNr(kConsole, 2, full, iu, err));
    EXPECT_EQ(err, 1);
    EXPECT_EQ(iu, 7);
    EXPECT_EQ(console.text(), "\n\nError (090915.1501) in Fun.AssignUnitNr()\n\n *** Not available unit Numbers ***\n\n"
                              "  >> iu_ CANNOT be assigned any unit No. from the Us() list\n\n\n\n     iu_ =   7\n     nU  =   2\n\n");
    std::array<int, 2> none{};
    EXPECT_TRUE(AssignUnitNr({}, 5, none, iu, err));  // a count past the array reads only the array
    core::close(80);
}

TEST(UnitServices, MovesProbesAndSlots) {
    ScratchDir dir;
    const std::string file = dir.path + "/lines.txt";
    std::ofstream(file) << "1\n2\n3\n";
    int st = 1;
    core::OPNAUX(46, file, 4, st);
    core::UnitCapture console(6);
    // At the start of the file there is nothing to step back over, and that is not an error.
    EXPECT_FALSE(Backspaces(46, 2));  // at the start: nothing to step over
    // Skipping two lines leaves "3" as the next one; stepping back two then returns to "2".
    EXPECT_FALSE(ForwardSpaces(46, 2));
    std::string line;
    core::read_line(46, line);
    EXPECT_EQ(line, "3");
    EXPECT_FALSE(Backspaces(46, 2));
    core::read_line(46, line);
    EXPECT_EQ(line, "2");
    EXPECT_EQ(console.text(), "");
    // Five lines forward runs past the end of the three-line file.
    EXPECT_TRUE(ForwardSpaces(46, 5));
    EXPECT_EQ(console.text(), "\n>>> ERROR(100405:1413) in Fun.\"ForwardSpaces\"\n\n\n");
    EXPECT_TRUE(UnitIsOpen(5));
    EXPECT_TRUE(UnitIsOpen(6));
    EXPECT_TRUE(UnitIsOpen(46));
    // CloseN closes each listed unit, and an empty list succeeds.
    EXPECT_FALSE(CloseN(std::array<int, 1>{46}));
    EXPECT_FALSE(UnitIsOpen(46));
    EXPECT_FALSE(CloseN({}));
    console.clear();
    EXPECT_TRUE(Backspaces(46, 1));  // not open
    EXPECT_EQ(console.text(), "\n>>> ERROR(040413:1913) in Fun. \"Backspaces\"\n\n\n");
    console.clear();
    // BackspacesQuiet fails the same way, without a report.
    EXPECT_TRUE(BackspacesQuiet(46, 1));
    EXPECT_EQ(console.text(), "");

    core::OPNAUX(47, dir.path + "/p1", 1, st);
    core::OPNAUX(48, dir.path + "/p2", 3, st);
    EXPECT_FALSE(WriteProbe(47, true));
    EXPECT_FALSE(WriteProbe(48, false));
    // CloseUnitsFrom(2, 47) closes the two units 47 and 48.
    CloseUnitsFrom(2, 47);
    EXPECT_FALSE(core::is_open(47) || core::is_open(48));
    EXPECT_EQ(slurp(dir.path + "/p1"), "   3.14151597    \n");
    const std::string raw = slurp(dir.path + "/p2");
    // Unit 48 holds one binary record: a four-byte length of 4, four bytes of data and the length
    // again. Unit 47 holds a text line.
    EXPECT_EQ(raw, std::string("\x04\0\0\0\x99\x0E\x49\x40\x04\0\0\0", 12));

    struct Row {
        std::vector<int> flags;
        int n, i;
        bool full;
        int want;
    };
    // A flag of 0 marks a free slot, and i moves to the nearest free slot, the lower one on a tie
    // (3 gives 2, 9 gives 4). A full list returns true with i = n, n = 0 leaves i alone, and -4
    // gives 3.
    const Row rows[] = {
        {{1, 0, 1, 0, 1}, 5, 3, false, 2}, {{1, 0, 1, 0, 1}, 5, 9, false, 4}, {{1, 1, 1, 1, 1}, 5, 3, true, 5},
        {{1, 1, 1}, 0, 2, false, 2},       {{1, 1, 0}, 3, -4, false, 3},       {{0}, 1, 1, false, 1},
    };
    for (const Row& r : rows) {
        int i = r.i;
        EXPECT_EQ(NearestFreeSlot(r.flags, r.n, i), r.full) << r.i;
        EXPECT_EQ(i, r.want) << r.i;
    }
}

}  // namespace
}  // namespace zeview::strings
