// Lines of text files: ReadC's cleaning options, comment records and "$d" ... "$c" blocks
// skipped in front of a line, continued lines, line counts, the version check, and moving
// back over lines; each on small files written here.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/test_util.hpp"
#include "support/temp_dir.hpp"

namespace zeview::strings {
namespace {

constexpr int kReaderUnit = 34;
using test::kConsole;

class OnFile : public ::testing::Test {
protected:
    // path_ keeps the name of the file last written, and the file is opened as old on kReaderUnit.
    void open_with(const std::string& text) {
        path_ = dir_.file("in.txt");
        testing::spit(path_, text);
        core::OpenRequest how;
        how.file = path_;
        how.status = core::FileStatus::Old;
        ASSERT_EQ(core::open(kReaderUnit, how), 0);
    }
    std::string next() {
        std::string s;
        EXPECT_EQ(core::read_line(kReaderUnit, s), 0);
        return s;
    }
    void TearDown() override { core::close(kReaderUnit); }
    testing::TempDir dir_;
    std::string path_;
};

TEST(ReadC, OptionTable) {
    struct Row {
        int mode;
        const char* in;
        const char* out;
        int err;
    };
    // The length of the line never changes. In these rows 1 lowercases, 12 upper-cases and 13 cuts
    // at the first "!", even inside quotes. Negative modes also left-adjust. 0 and 3 leave the
    // text as it is. Unsupported 10, -5 and 14 report err 1 and the error message, yet still cut
    // or left-adjust the line.
    const Row rows[] = {
        {-13, "   Ab 2 ! Note", "Ab 2          ", 0}, {12, " ab 'x!y' z", " AB 'X     ", 0},
        {13, " ab 'x!y' z", " ab 'x     ", 0},       {1, "AB ! C", "ab ! c", 0},
        {-2, "  ab", "AB  ", 0},                      {3, " Ab!", " Ab!", 0},
        {0, "  Ab ! c", "  Ab ! c", 0},               {10, "ab ! c", "ab    ", 1},
        {-5, "  ab", "ab  ", 1},                      {14, "ab!", "ab ", 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        core::UnitCapture out(6);
        std::string l = r.in;
        int err = -1;
        ReadC(r.mode, l, err);
        EXPECT_EQ(l, r.out);
        EXPECT_EQ(err, r.err);
        if (r.err != 0) {
            EXPECT_NE(out.text().find(">>> ERROR(020525.15:19) in subroutine \"ReadC\""), std::string::npos);
            EXPECT_NE(out.text().find(core::fmt("(a,i4,a)", " *** ReadC option", r.mode, "  not supported *** ")),
                      std::string::npos);
        } else {
            EXPECT_TRUE(out.text().empty());
        }
    }
}

TEST_F(OnFile, CommentRecordsAreSkippedInFrontOfALine) {
    // The third record has "!" in column 66. After it come an empty record and "data".
    open_with("! a\n   ! b\n" + std::string(65, ' ') + "!c\n\ndata\n");
    int n = -1, ios = -1;
    // The two leading comment records are skipped, n counts them and ios stays 0. The unit then
    // waits in front of the long record.
    SkipCommentLinesN(kReaderUnit, n, ios);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(ios, 0);
    std::string line(70, '#');
    int nl = 0;
    // "!" past column 64 is no comment mark
    EXPECT_FALSE(SkipCommentLinesN_b(kReaderUnit, 3, line, nl));
    EXPECT_EQ(nl, 1);
    EXPECT_EQ(line.find('!'), 65U);
    int f = -1, l = -1;
    // f and l are the 1-based first and last non-blank columns, 0 for the empty record.
    NextLineC_FL2(kReaderUnit, 3, line, f, l);  // a blank record is a line
    EXPECT_EQ(f, 0);
    EXPECT_EQ(l, 0);
    // Mode -2 upper-cases "data", and f..l = 1..4 spans it.
    EXPECT_FALSE(NextLineC_FL(kReaderUnit, -2, line, f, l));
    EXPECT_EQ(line.substr(0, 4), "DATA");
    EXPECT_EQ(f, 1);
    EXPECT_EQ(l, 4);
    // At the end of the file both f and l become -1.
    NextLineC_FL2(kReaderUnit, 3, line, f, l);
    EXPECT_EQ(f, -1);
    EXPECT_EQ(l, -1);
}

// The family's members on short files: what each returns, the line it read, its counts, and
// the record the next read gets ("<eof>" at the end).
TEST_F(OnFile, FamilyMembers) {
    struct Row {
        const char* what;
        std::string file;
        std::string (*run)(int unit);
        std::string want;
    };
    // Each row's run returns a summary, and the loop appends what the next read gets.
    const std::vector<Row> rows = {
        {"SkipCommentLinesN_Fun", "! a\n   ! b\ndata\n",
         [](int u) {
             int n = -1;
             const bool bad = SkipCommentLinesN_Fun(u, n);
             return std::string(bad ? "T" : "F") + " n=" + std::to_string(n);
         },
         "F n=2 next=data"},
        {"SkipCommentLinesN_Fun at the end", "! a\n",
         [](int u) {
             int n = -1;
             const bool bad = SkipCommentLinesN_Fun(u, n);
             return std::string(bad ? "T" : "F") + " n=" + std::to_string(n);
         },
         "T n=1 next=<eof>"},
        {"SkipCommentLinesIos", "!\n! b\n\nx\n",
         [](int u) {
             // The empty record after the two comments is not skipped: the next read gets it as an
             // empty line.
             int ios = -7;
             SkipCommentLinesIos(u, ios);
             return "ios=" + std::to_string(ios);
         },
         "ios=0 next="},
        {"SkipCommentLinesIos at the end", "! a\n",
         [](int u) {
             int ios = 0;
             SkipCommentLinesIos(u, ios);
             return std::string(ios < 0 ? "ios<0" : "ios>=0");
         },
         "ios<0 next=<eof>"},
        {"ReadLineC left-adjusts and cuts", "  Ab ! c\nz\n",
         [](int u) {
             // Mode -13 left-adjusts and cuts at "!", filling the 6-place buffer with "Ab".
             std::string line(6, '#');
             const bool bad = ReadLineC(u, -13, line);
             return std::string(bad ? "T" : "F") + " [" + line + "]";
         },
         "F [Ab    ] next=z"},
        {"ReadLineC skips no comment", "! c\nz\n",
         [](int u) {
             std::string line(4, '#');
             // Mode 2 upper-cases the comment record rather than skipping it.
             const bool bad = ReadLineC(u, 2, line);
             return std::string(bad ? "T" : "F") + " [" + line + "]";
         },
         "F [! C ] next=z"},
        {"ReadLineC at the end", "",
         [](int u) {
             // At the end of the file ReadLineC returns true and blanks the buffer.
             std::string line(3, '#');
             const bool bad = ReadLineC(u, 3, line);
             return std::string(bad ? "T" : "F") + " [" + line + "]";
         },
         "T [   ] next=<eof>"},
        {"ReadLineC_FL", "   Ab  x  \nz\n",
         [](int u) {
             std::string line(12, '#');
             int f = -1, l = -1;
             // Mode 1 lowercases and keeps the leading blanks. "ab  x" spans columns 4..8 of the
             // 12-place buffer.
             const bool bad = ReadLineC_FL(u, 1, line, f, l);
             return std::string(bad ? "T" : "F") + " " + std::to_string(f) + ":" + std::to_string(l) + " [" + line +
                    "]";
         },
         "F 4:8 [   ab  x    ] next=z"},
        {"ReadLineC_FL at the end", "",
         [](int u) {
             std::string line(2, '#');
             int f = -1, l = -1;
             // At the end of the file f and l are 0 here, not the -1 of NextLineC_FL2.
             const bool bad = ReadLineC_FL(u, 1, line, f, l);
             return std::string(bad ? "T" : "F") + " " + std::to_string(f) + ":" + std::to_string(l);
         },
         "T 0:0 next=<eof>"},
        {"SkipCommentLines_b", "! c\n  Ab ! x\nz\n",
         [](int u) {
             std::string line(6, '#');
             const bool bad = SkipCommentLines_b(u, -13, line);
             return std::string(bad ? "T" : "F") + " [" + line + "]";
         },
         "F [Ab    ] next=z"},
        {"SkipCommentLines_b, only comments", "! c\n! d\n",
         [](int u) {
             std::string line(3, '#');
             // When only comment records remain, it returns true and leaves the buffer as it was.
             const bool bad = SkipCommentLines_b(u, -13, line);
             return std::string(bad ? "T" : "F") + " [" + line + "]";
         },
         "T [###] next=<eof>"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        open_with(r.file);
        std::string got = r.run(kReaderUnit);
        std::string after;
        got += " next=" + (core::read_line(kReaderUnit, after) == 0 ? after : std::string("<eof>"));
        EXPECT_EQ(got, r.want);
        core::close(kReaderUnit);
    }
}

TEST_F(OnFile, OnlyCommentsEndAtTheEndOfTheFile) {
    open_with("! 1\n! 2\n! 3\n");
    int n = 0, ios = 0;
    // All three records are comments, so n = 3 and ios turns negative at the end of the file.
    // SkipCommentLines_c reports that case as -99.
    SkipCommentLinesN(kReaderUnit, n, ios);
    EXPECT_EQ(n, 3);
    EXPECT_LT(ios, 0);
    std::string line(8, ' ');
    ios = 0;
    SkipCommentLines_c(kReaderUnit, 3, ios, line);
    EXPECT_EQ(ios, -99);
}

TEST_F(OnFile, MarkedComments) {
    open_with("# x\n! y\n\n");
    int ios = -1;
    // Only records starting with the mark are skipped: "# x" goes and "! y" is next.
    SkipCommentLinesMk(kReaderUnit, "#", ios);
    EXPECT_EQ(ios, 0);
    EXPECT_EQ(next(), "! y");
    SkipCommentLinesMk(kReaderUnit, "  ", ios);  // a blank mark skips blank records
    EXPECT_LT(ios, 0);
    core::rewind(kReaderUnit);
    // After the rewind nothing is skipped, so "# x" is read again.
    EXPECT_FALSE(SkipCommentLinesMk_Fun("##", kReaderUnit));  // two characters never match
    EXPECT_EQ(next(), "# x");
}

TEST_F(OnFile, CommentBlocksSpanCalls) {
    open_with("a\n$D\nb\n! note\n$C\nd\n$c\ne\n$d\nf\n");
    int ios = 0;
    // "$D" and "$C" in upper case mark blocks too. The first call leaves "a" in place because "a"
    // is not in a block.
    SkipCommentBlocks(true, kReaderUnit, ios);
    EXPECT_EQ(next(), "a");
    SkipCommentBlocks(false, kReaderUnit, ios);
    EXPECT_EQ(ios, 0);
    EXPECT_EQ(next(), "d");
    SkipCommentBlocks(false, kReaderUnit, ios);  // a "$c" without "$d" is skipped and changes nothing
    EXPECT_EQ(next(), "e");
    SkipCommentBlocks(false, kReaderUnit, ios);  // an open block runs to the end of the file
    EXPECT_LT(ios, 0);
}

TEST_F(OnFile, SetCountsAndCopies) {
    open_with("! c\nx\n");
    int count = 4;
    std::string target(5, '#');
    // count rises from 4 to 5 over the one comment record, target becomes "abc" blank-padded to 5,
    // and "x" stays next.
    EXPECT_FALSE(SkipCommentLinesSet(kReaderUnit, count, "abc", target));
    EXPECT_EQ(count, 5);
    EXPECT_EQ(target, "abc  ");
    EXPECT_EQ(next(), "x");
}

TEST_F(OnFile, UnformattedLines) {
    const std::string f = dir_.file("u.bin");
    core::OpenRequest how;
    how.file = f;
    how.form = core::FileForm::Unformatted;
    how.status = core::FileStatus::Replace;
    ASSERT_EQ(core::open(kReaderUnit + 1, how), 0);
    std::string rec = "  Ab  ";
    ASSERT_EQ(core::write_unformatted(kReaderUnit + 1, rec), 0);
    core::rewind(kReaderUnit + 1);
    std::string line(6, '#');
    int ios = -1;
    // The unformatted record "  Ab  " read in mode -1 comes back lowercased and left-adjusted as
    // "ab    ".
    ReadLineC_Ios(kReaderUnit + 1, -1, false, ios, line);
    EXPECT_EQ(ios, 0);
    EXPECT_EQ(line, "ab    ");
    // Its only record is already consumed, so this read fails.
    EXPECT_TRUE(ReadLineC_b(kReaderUnit + 1, 3, false, line));
    core::close(kReaderUnit + 1);
    open_with("x\n");
}

struct SplitRow {
    const char* text;
    int mode;
    const char* sep;
    // length sets the size of the line buffer, and err is the expected code.
    int length;
    bool fails;
    int err;
    const char* line;  // the logical line, to its last non-blank
    const char* after;  // the record read next
};

TEST_F(OnFile, ContinuedLines) {
    // A separator ending a record joins the next non-comment record. Mode 0 keeps its leading
    // blanks ("ab    cd"), while -13 left-adjusts them. Mode 13 cuts "! n" so "&" ends the record,
    // and mode 3 does not. " &" needs its blank, and "&&" needs both characters.
    const SplitRow rows[] = {
        {"ab &\n! c\n   cd\nz\n", 0, "&", 40, false, 0, "ab    cd", "z"},
        {"ab &\n! c\n   cd\nz\n", -13, "&", 40, false, 0, "ab cd", "z"},
        {"ab & ! n\ncd\nz\n", 13, "&", 40, false, 0, "ab cd", "z"},
        {"ab & ! n\ncd\nz\n", 3, "&", 40, false, 0, "ab & ! n", "cd"},
        {"ab &\ncd\nz\n", 0, " &", 40, false, 0, "ab cd", "z"},
        {"ab&\ncd\nz\n", 0, " &", 40, false, 0, "ab&", "cd"},
        {"ab &&\ncd\nz\n", 0, "&&", 40, false, 0, "ab cd", "z"},
        {"ab &\ncd\nz\n", 0, "&&", 40, false, 0, "ab &", "cd"},
        {"ab &\n\nz\n", 0, "&", 40, false, 0, "ab", "z"},
        {"abcdef\nz\n", 0, "&", 6, true, 36, "abcdef", "z"},
        {"abcde&\nxy\nz\n", 0, "&", 6, true, 36, "abcdex", "z"},
        {"ab &\n", 0, "&", 40, true, 11, "ab", ""},
        {"ab\n", 0, "   ", 40, true, 1, "", "ab"},
    };
    // Further rows: an empty continuation ends the line at "ab". A full buffer fails with err 36
    // and keeps "abcdex" from both records. "&" at the end of the file gives err 11. An all-blank
    // separator gives err 1 and reads nothing.
    for (const SplitRow& r : rows) {
        SCOPED_TRACE(r.text + std::string(" mode ") + std::to_string(r.mode) + " sep '" + r.sep + "'");
        open_with(r.text);
        std::string line(static_cast<std::size_t>(r.length), '#');
        int err = -1;
        core::UnitCapture out(6);
        EXPECT_EQ(ReadSplitLine(kConsole, kReaderUnit, r.mode, r.sep, line, err), r.fails);
        EXPECT_EQ(err, r.err);
        // With err 1 no record was read, so the buffer is not checked.
        if (r.err != 1) {
            EXPECT_EQ(line.substr(0, line.find_last_not_of(' ') + 1), r.line);
        }
        std::string rest;
        // An empty "after" means nothing is left to read back.
        if (*r.after) {
            EXPECT_EQ(core::read_line(kReaderUnit, rest), 0);
            EXPECT_EQ(rest, r.after);
        }
        if (r.fails) { EXPECT_NE(out.text().find("F.ReadSplitLine"), std::string::npos); }
        core::close(kReaderUnit);
    }
    open_with("x\n");
    std::string line(10, ' ');
    int err = 0;
    core::UnitCapture out(6);
    // 6, -6 and 0 are refused as units with err 2, and nothing is read.
    for (const int u : {6, -6, 0}) {
        EXPECT_TRUE(ReadSplitLine(kConsole, u, 0, "&", line, err));
        EXPECT_EQ(err, 2);
    }
    EXPECT_NE(out.text().find(" *** Illegal unit number =    6 *** "), std::string::npos);
    int f = 0, l = 0;
    // For the record "x", f and l are both 1.
    EXPECT_FALSE(ReadSplitLine_FL(kConsole, -kReaderUnit, 0, "&", line, err, f, l));  // -34 reads unit 34
    EXPECT_EQ(f, 1);
    EXPECT_EQ(l, 1);
}

TEST_F(OnFile, ContinuedTypedRecord) {
    open_with("1. 2. &\n! between\n   3 ! three\n");
    std::vector<std::string> C(2, std::string(4, ' '));
    std::vector<int> I(2);
    std::array<bool, 2> L{};
    std::vector<double> R(2);
    int NC = 0, NI = 0, NL = 0, NR = 0, NTot = 0, err = -1;
    std::string line(40, ' ');
    // "2R1I" asks for two reals and one integer, spread over a record continued past a comment
    // record and a trailing comment. That gives NTot 3, R[1] = 2., I[0] = 3, and the line holds
    // the joined "1. 2. 3".
    EXPECT_FALSE(ReadCILR_SplitLine(kConsole, 2, "2R1I", kReaderUnit, "&", line, C, NC, I, NI, L, NL, R, NR, NTot, err));
    EXPECT_EQ(NTot, 3);
    EXPECT_EQ(R[1], 2.0);
    EXPECT_EQ(I[0], 3);
    EXPECT_EQ(line.substr(0, 7), "1. 2. 3");
    core::UnitCapture out(6);
    std::string four(4, ' ');
    // A 4-place line is too short and gives err 8002 with both lengths reported. A blank schema
    // gives 8001.
    EXPECT_TRUE(ReadCILR_SplitLine(kConsole, 2, "2r1i", kReaderUnit, "&", four, C, NC, I, NI, L, NL, R, NR, NTot, err));
    EXPECT_EQ(err, 8002);
    EXPECT_NE(out.text().find("      LEN(Line) =    4\n      Min length required =    6"), std::string::npos);
    EXPECT_TRUE(ReadCILR_SplitLine(kConsole, 2, "  ", kReaderUnit, "&", line, C, NC, I, NI, L, NL, R, NR, NTot, err));
    EXPECT_EQ(err, 8001);
}

TEST(LineCount, WithAndWithoutComments) {
    testing::TempDir dir;
    const std::string f = dir.file("n.txt");
    testing::spit(f, "a\n! c\n\n  ! d\nb\n");
    int n = -1;
    // With both flags true all 5 records count; with both false the count is 3 of them. Either way
    // the unit stays open, so it is closed before the file is rewritten.
    EXPECT_FALSE(ReadNrLines(kConsole, kReaderUnit, f, true, true, n));
    EXPECT_EQ(n, 5);
    EXPECT_FALSE(ReadNrLines(kConsole, kReaderUnit, f, false, false, n));
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(core::is_open(kReaderUnit));
    core::close(kReaderUnit);
    testing::spit(f, "");
    EXPECT_FALSE(ReadNrLines(kConsole, kReaderUnit, f, true, true, n));
    EXPECT_EQ(n, 0);
    core::UnitCapture out(6);
    // Opening a missing file on unit 5 fails, and the report names both the file and the unit
    // number. A blank name fails before any open.
    EXPECT_TRUE(ReadNrLines(kConsole, 5, dir.file("missing"), true, true, n));
    EXPECT_NE(out.text().find(" *** Error opening input file \""), std::string::npos);
    EXPECT_NE(out.text().find(" >>> Incorrect unit number io1 =    5"), std::string::npos);
    EXPECT_TRUE(ReadNrLines(kConsole, kReaderUnit, "   ", true, true, n));
    EXPECT_NE(out.text().find(" *** Empty data file name ***"), std::string::npos);
}

TEST(Version, ReleasePartsCompareAsNumbers) {
    struct Row {
        const char* read;
        const char* min;
        bool fails;
    };
    // Parts compare as numbers, so 4.1.10 beats 4.1.9 and 10.0 beats 9.12. A missing part counts
    // as 0: "4.1" meets "4.1.0" but not "4.1.1". Blanks around the version are ignored.
    const Row rows[] = {{"4.1.7", "4.1.7", false}, {"4.1.7", "4.1.6", false}, {"4.1.7", "4.2", true},
                        {"4.1.7", "4.1.10", true},  {"4.1.10", "4.1.9", false}, {"4.1", "4.1.0", false},
                        {"4.1", "4.1.1", true},     {"  5 ", "4.9.9", false},   {"10.0", "9.12", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.read) + " vs " + r.min);
        core::UnitCapture out(6);
        EXPECT_EQ(CheckVersion(kConsole, "", r.read, r.min), r.fails);
        if (r.fails) { EXPECT_NE(out.text().find(">>> Error(110219.1501) in Fun.CheckVersion()"), std::string::npos); }
    }
    core::UnitCapture out(6);
    // A leading letter is refused, and the message shows the tag with its dots removed, "v41". A
    // blank minimum gives error 110219.1512.
    EXPECT_TRUE(CheckVersion(kConsole, "", "v4.1", "4.1"));
    EXPECT_NE(out.text().find(" *** VerRead tag \"v41\" not understood ***"), std::string::npos);
    EXPECT_TRUE(CheckVersion(kConsole, "", "4.1", " "));
    EXPECT_NE(out.text().find(">>> Error(110219.1512)"), std::string::npos);
    out.clear();
    const int none[] = {0, -3};
    // With units 0 and -3 the failure still returns true, but no text reaches unit 6.
    EXPECT_TRUE(CheckVersion(none, "", "4.1", "5"));
    EXPECT_TRUE(out.text().empty());
}

TEST_F(OnFile, BackOverLines) {
    open_with("1\n2\n[SEC]\n4\n5\n6\n7\n8\n9\n");
    for (int k = 0; k < 6; ++k) next();
    std::string line(10, ' ');
    int nread = 0;
    // After six reads the unit is in front of "7". The search goes back over records 6, 5 and 4 to
    // "[SEC]" and leaves the unit in front of it.
    EXPECT_FALSE(RewindToLineWhichStatrsWith(kConsole, 100, nread, kReaderUnit, -12, "  [SEC] ", line));
    EXPECT_EQ(nread, 5);  // records 7, 6, 5, 4 and the found one
    EXPECT_EQ(next(), "[SEC]");
    core::UnitCapture out(6);
    // "9" lies only after the current record, so the backward search passes iMaxLine 8 and fails
    // with the message.
    EXPECT_TRUE(RewindToLineWhichStatrsWith(kConsole, 8, nread, kReaderUnit, 3, "9", line));  // only behind
    EXPECT_NE(out.text().find(" *** iMaxLine =,    8 exceeded ***"), std::string::npos);
    core::rewind(kReaderUnit);
    for (int k = 0; k < 9; ++k) next();
    out.clear();
    std::vector<std::string> lines(3, std::string(4, '#'));
    // After all nine reads, the last 3 records print with their numbers in a 7-place field, and
    // the unit is left in front of "7".
    EXPECT_FALSE(ShowPreviousLines(kReaderUnit, kConsole, 3, 6, lines));
    EXPECT_EQ(out.text(), "      7: 7\n      8: 8\n      9: 9\n");
    EXPECT_EQ(next(), "7");
    out.clear();
    EXPECT_FALSE(RewindToLineWhichStatrsWith(kConsole, 8, nread, kReaderUnit, 3, "   ", line));  // blank: rewinds
    EXPECT_EQ(next(), "1");
    core::UnitCapture quiet(6);
    // Unit 0 is refused.
    EXPECT_TRUE(RewindToLineWhichStatrsWith(kConsole, 8, nread, 0, 3, "x", line));
}

}  // namespace
}  // namespace zeview::strings
