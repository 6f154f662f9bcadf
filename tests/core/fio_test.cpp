// Unit table, sequential files, list-directed input and unformatted records.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/device_copy.hpp"
#include "core/fio.hpp"
#include "support/temp_dir.hpp"

namespace core = zeview::core;
namespace fs = std::filesystem;

namespace {

using zeview::testing::slurp;
using zeview::testing::spit;
using zeview::testing::TempDir;

}  // namespace

// Checks the status rules of open in order: the first New creates the file that the later New must
// refuse, and the final close deletes it.
TEST(Units, OpenStatusRules) {
    TempDir d;
    const std::string f = d.file("a.txt");
    // The file does not exist yet, so Old fails; the New open below then creates it.
    EXPECT_EQ(core::open(20, {f, core::FileStatus::Old}), core::IO_OPEN_FAIL) << "old needs the file";
    EXPECT_EQ(core::open(20, {f, core::FileStatus::New}), core::IO_OK);
    EXPECT_TRUE(core::is_open(20));
    EXPECT_EQ(core::inquire(20).name, f);
    EXPECT_EQ(core::close(20), core::IO_OK);
    EXPECT_FALSE(core::is_open(20));
    EXPECT_TRUE(core::file_exists(f));
    // The file now exists, as checked just above, so New refuses it.
    EXPECT_EQ(core::open(20, {f, core::FileStatus::New}), core::IO_OPEN_FAIL) << "new refuses an existing file";
    // The temporary folder exists but is not a regular file, so even Old fails on it.
    EXPECT_EQ(core::open(20, {d.path.string(), core::FileStatus::Old}), core::IO_OPEN_FAIL) << "a folder is no file";
    EXPECT_EQ(core::open(20, {f, core::FileStatus::Old}), core::IO_OK);
    // Passing true as the second argument asks close to delete the file, which the next check
    // confirms.
    EXPECT_EQ(core::close(20, true), core::IO_OK);
    EXPECT_FALSE(core::file_exists(f)) << "close with delete";
}

TEST(Units, WriteTruncatesBehindAndAppendKeeps) {
    TempDir d;
    const std::string f = d.file("w.txt");
    spit(f, "one\ntwo\nthree\n");
    // Rewind places the unit at the start of the existing three-record file, and Unknown accepts
    // an existing file. Writing there drops every record after the written one, so "two" and
    // "three" vanish.
    ASSERT_EQ(core::open(21, {f, core::FileStatus::Unknown, core::FileForm::Formatted, core::FilePosition::Rewind}), 0);
    core::write_line(21, "ONE");
    core::close(21);
    EXPECT_EQ(slurp(f), "ONE\n") << "a write makes its record the last one";
    // Append places the unit after the last record, so "TWO" follows "ONE".
    ASSERT_EQ(core::open(21, {f, core::FileStatus::Unknown, core::FileForm::Formatted, core::FilePosition::Append}), 0);
    core::write_line(21, "TWO");
    // write_text ends no record, so two calls join into "prompt" and the file ends without a
    // newline.
    core::write_text(21, "pro");
    core::write_text(21, "mpt");
    core::close(21);
    EXPECT_EQ(slurp(f), "ONE\nTWO\nprompt");
}

// Files written side by side reach their files together: none is written out on its own
// while the others' records stay behind, whichever fills its buffer first.
TEST(Units, FilesFlushedTogetherEndAtTheSameRecord) {
    TempDir d;
    const std::string big = d.file("big.txt"), small = d.file("small.txt");
    ASSERT_EQ(core::open(21, {big, core::FileStatus::Replace}), 0);
    ASSERT_EQ(core::open(22, {small, core::FileStatus::Replace}), 0);
    const int both[] = {21, 22};
    core::write_line(21, "h");
    core::write_line(22, "h");
    // With no limit, both units write out everything they hold, so each file holds exactly "h\n".
    // That 2-byte header is subtracted in the checks below.
    core::flush_together(both, std::numeric_limits<std::size_t>::max());
    EXPECT_EQ(slurp(big), "h\n");
    EXPECT_EQ(slurp(small), "h\n");
    const std::string line(99, 'x');
    // One round adds ten lines of 99 characters plus a newline to unit 21, which is 10 * 100 =
    // 1000 bytes.
    const std::size_t room = 10 * (line.size() + 1);  // a record of ten lines at most
    int records = 0;
    // Until the large file's records have filled its buffer several times over.
    while (fs::file_size(big) < 300000) {
        ++records;
        for (int k = 0; k < 10; ++k) core::write_line(21, line);
        // One integer record per round on unit 22; the check below holds only if each such record
        // takes 9 bytes.
        core::write(22, "(i8)", records);
        // Called every round, with one round's output of unit 21 as its second argument.
        core::flush_together(both, room);
        // Take away the 2-byte "h\n" header; what is left on disk must be whole rounds of 1000
        // bytes.
        const std::uintmax_t on_disk = fs::file_size(big) - 2;
        ASSERT_EQ(on_disk % (10 * (line.size() + 1)), 0U) << "inside a record";
        // What reached the small file is the same count of records.
        ASSERT_EQ(fs::file_size(small) - 2, on_disk / (10 * (line.size() + 1)) * 9) << records;
    }
    core::close(21);
    core::close(22);
}

TEST(Units, ReadLinesRewindBackspace) {
    TempDir d;
    const std::string f = d.file("r.txt");
    // Four records: "first", an empty one, one that ends in CR LF, and "last" with no newline at
    // the end.
    spit(f, "first\n\nthird line\r\nlast");
    ASSERT_EQ(core::open(22, {f, core::FileStatus::Old}), 0);
    std::string s;
    EXPECT_EQ(core::read_line(22, s), 0);
    EXPECT_EQ(s, "first");
    EXPECT_EQ(core::read_line(22, s), 0);
    EXPECT_EQ(s, "");
    EXPECT_EQ(core::read_line(22, s), 0);
    // Only LF ends a record, so the CR stays as the record's last character.
    EXPECT_EQ(s, "third line\r") << "a carriage return stays in the record";
    EXPECT_EQ(core::backspace(22), 0);
    EXPECT_EQ(core::read_line(22, s), 0);
    EXPECT_EQ(s, "third line\r");
    EXPECT_EQ(core::read_line(22, s), 0);
    EXPECT_EQ(s, "last") << "a last record without newline";
    // After the last record, which has no newline, the next read reports IO_EOF and not an empty
    // record.
    EXPECT_EQ(core::read_line(22, s), core::IO_EOF);
    // From the end-of-file state, the first backspace returns to the point just after "last". The
    // second steps before "last", so it is read again.
    EXPECT_EQ(core::backspace(22), 0) << "back before the end of file";
    EXPECT_EQ(core::backspace(22), 0);
    EXPECT_EQ(core::read_line(22, s), 0);
    EXPECT_EQ(s, "last");
    // Three backspaces from after "last" step back over "last", "third line\r" and the empty
    // record, so the next read yields "".
    EXPECT_EQ(core::backspace(22), 0);
    EXPECT_EQ(core::backspace(22), 0);
    EXPECT_EQ(core::backspace(22), 0);
    EXPECT_EQ(core::read_line(22, s), 0);
    EXPECT_EQ(s, "");
    EXPECT_EQ(core::rewind(22), 0);
    EXPECT_EQ(core::read_line(22, s), 0);
    EXPECT_EQ(s, "first");
    // After "first" is read, one backspace returns to the start of the file. The second backspace
    // has nothing to step over and still reports 0.
    EXPECT_EQ(core::backspace(22), 0);
    EXPECT_EQ(core::backspace(22), 0) << "at the start a backspace does nothing";
    EXPECT_EQ(core::read_line(22, s), 0);
    EXPECT_EQ(s, "first");
    core::close(22);
    // Once the unit is closed, a read reports IO_NOT_OPEN.
    EXPECT_EQ(core::read_line(22, s), core::IO_NOT_OPEN);
}

TEST(Units, DevicesAreNoFilesToRead) {
    // A copy of the zero device would feed one record without end.
    const TempDir d;
    for (const char* which : {"zero", "urandom"}) {
        // device_copy gives an empty path when it cannot make the device node, and that device is
        // then skipped.
        const std::string dev = zeview::testing::device_copy(d.path, which);
        if (dev.empty()) continue;  // no mknod here
        // Neither the default open with Old nor a read-only open accepts the device node.
        EXPECT_EQ(core::open(20, {dev, core::FileStatus::Old}), core::IO_OPEN_FAIL) << dev;
        core::OpenRequest how{dev};
        how.action = core::FileAction::Read;
        EXPECT_EQ(core::open(20, how), core::IO_OPEN_FAIL) << dev;
        // A refused open leaves unit 20 closed.
        EXPECT_FALSE(core::is_open(20));
    }
    // Written, a device is still a place for output.
    if (const std::string null = zeview::testing::device_copy(d.path, "null"); !null.empty()) {
        core::OpenRequest how{null};
        how.action = core::FileAction::Write;
        // Opened for writing only, the null device is accepted.
        EXPECT_EQ(core::open(20, how), core::IO_OK);
        core::close(20);
    }
}

TEST(Units, ARecordPastTheLimitIsAReadErrorWithItsMessage) {
    TempDir d;
    const std::string f = d.file("endless.txt");
    // The second record holds 2^26 + 5 = 67108869 characters, five more than the 67108864 limit
    // named in the expected message.
    spit(f, "a\n" + std::string((std::size_t{1} << 26) + 5, 'x') + "\n");  // the limit is 64 MiB
    ASSERT_EQ(core::open(23, {f, core::FileStatus::Old}), 0);
    std::string s;
    EXPECT_EQ(core::read_line(23, s), core::IO_OK);
    EXPECT_EQ(s, "a");
    // The capture of unit 6 starts after the first read, so the compared text covers the failing
    // read.
    core::UnitCapture cap(6);
    EXPECT_EQ(core::read_line(23, s), core::IO_ERR);
    EXPECT_EQ(cap.text(), " ERR??? - A record longer than 67108864 characters in " + f + "\n");
    core::close(23);
}

TEST(Units, BackspaceOverLongRecords) {
    TempDir d;
    const std::string f = d.file("long.txt");
    const std::string big(10000, 'x');
    // Three records: "a", then 10000 x's, then 10000 x's followed by "y".
    spit(f, "a\n" + big + "\n" + big + "y\n");
    ASSERT_EQ(core::open(23, {f, core::FileStatus::Old}), 0);
    std::string s;
    // After three reads, s holds the third record.
    for (int k = 0; k < 3; ++k) core::read_line(23, s);
    EXPECT_EQ(s, big + "y");
    // Two backspaces from after the third record land before the second record, so the next read
    // returns big without the "y".
    core::backspace(23);
    core::backspace(23);
    core::read_line(23, s);
    EXPECT_EQ(s, big);
    core::close(23);
}

// A formatted file is read ahead in large blocks: backspace, write, endfile and rewind
// still act at the record the program stands at, not at the end of the block read.
TEST(Units, ReadAheadKeepsTheRecordPosition) {
    TempDir d;
    const std::string f = d.file("many.txt");
    std::string text;
    // There are 5000 short records, so while the program stands near the top, most of the file has
    // been read ahead and not yet consumed.
    for (int k = 1; k <= 5000; ++k) text += "line " + std::to_string(k) + "\n";
    spit(f, text);
    std::string s;
    ASSERT_EQ(core::open(25, {f, core::FileStatus::Old}), 0);
    for (int k = 0; k < 3; ++k) core::read_line(25, s);
    EXPECT_EQ(core::backspace(25), 0);
    EXPECT_EQ(core::read_line(25, s), 0);
    EXPECT_EQ(s, "line 3");
    std::string word;
    EXPECT_EQ(core::read(25, word), 0) << "a list read takes a record and leaves its rest";
    EXPECT_EQ(word, "line");
    EXPECT_EQ(core::read_line(25, s), 0);
    EXPECT_EQ(s, "line 5");
    EXPECT_EQ(core::write_line(25, "NEW"), 0);
    EXPECT_EQ(core::backspace(25), 0);
    EXPECT_EQ(core::read_line(25, s), 0);
    EXPECT_EQ(s, "NEW");
    EXPECT_EQ(core::read_line(25, s), core::IO_EOF) << "the write made its record the last";
    EXPECT_EQ(core::rewind(25), 0);
    EXPECT_EQ(core::read_line(25, s), 0);
    EXPECT_EQ(s, "line 1");
    EXPECT_EQ(core::read_line(25, s), 0);
    EXPECT_EQ(core::endfile(25), 0);
    core::close(25);
    EXPECT_EQ(slurp(f), "line 1\nline 2\n");

    // Records longer than a block, and a last one without newline.
    const std::string big(1 << 20, 'x');
    spit(f, "a\n" + big + "\n" + big + "y\ntail");
    ASSERT_EQ(core::open(25, {f, core::FileStatus::Old}), 0);
    EXPECT_EQ(core::read_line(25, s), 0);
    EXPECT_EQ(s, "a");
    EXPECT_EQ(core::read_line(25, s), 0);
    // EXPECT_TRUE is used here so that a failure does not print megabyte strings.
    EXPECT_TRUE(s == big);
    EXPECT_EQ(core::read_line(25, s), 0);
    EXPECT_TRUE(s == big + "y");
    EXPECT_EQ(core::read_line(25, s), 0);
    EXPECT_EQ(s, "tail");
    EXPECT_EQ(core::read_line(25, s), core::IO_EOF);
    // From end of file: the first backspace returns to after "tail", the second to before "tail",
    // and the third to before big + "y".
    EXPECT_EQ(core::backspace(25), 0) << "back before the end of file";
    EXPECT_EQ(core::backspace(25), 0);
    EXPECT_EQ(core::backspace(25), 0);
    EXPECT_EQ(core::read_line(25, s), 0);
    EXPECT_TRUE(s == big + "y");
    core::close(25);

    // Reading on after the end once the file has grown.
    spit(f, "one\n");
    // The unit is opened read-only at the AsIs position and reads up to end of file before the
    // file grows.
    ASSERT_EQ(core::open(25, {f, core::FileStatus::Old, core::FileForm::Formatted, core::FilePosition::AsIs,
                              core::FileAction::Read}), 0);
    EXPECT_EQ(core::read_line(25, s), 0);
    EXPECT_EQ(core::read_line(25, s), core::IO_EOF);
    {
        std::ofstream more(f, std::ios::app | std::ios::binary);
        more << "two\n";
    }
    // The record appended after IO_EOF is read, so the end-of-file state does not stick once the
    // file has grown.
    EXPECT_EQ(core::read_line(25, s), 0);
    EXPECT_EQ(s, "two");
    core::close(25);
}

TEST(Units, ScratchFilesVanish) {
    // A scratch unit takes an empty name. It reads back what was written, and inquire reports no
    // name for it.
    ASSERT_EQ(core::open(24, {"", core::FileStatus::Scratch}), 0);
    core::write_line(24, "abc");
    core::write_line(24, "def");
    core::rewind(24);
    std::string s;
    core::read_line(24, s);
    EXPECT_EQ(s, "abc");
    EXPECT_TRUE(core::inquire(24).name.empty());
    core::close(24);
}

// List-directed input. Cases worked by hand from the rules of Fortran list-directed input.
TEST(ListRead, ValuesSeparatorsRepeatsNulls) {
    struct Case {
        const char* what;
        const char* text;
        int status;
        // Each place starts at 99, so a place the read leaves alone still shows 99.
        std::vector<float> want;  // 99 = unchanged
    };
    // Examples: "2* 7" gives two nulls and then 7. "1.5-3" reads as 1.5e-3. In "1 2 ,, 3" the
    // blanks and the first comma form one separator, and the second comma gives a null for the
    // third place. "0*1" is an error with nothing stored. "12*" gives nulls, so the third place
    // keeps 99.
    const Case cases[] = {
        {"blanks", "1 2 3", 0, {1, 2, 3}},
        {"commas with blanks", "1 , 2,3", 0, {1, 2, 3}},
        {"null between commas", "1,,3", 0, {1, 99, 3}},
        {"leading comma is null", ",2,3", 0, {99, 2, 3}},
        {"repeat count", "3*1.5", 0, {1.5f, 1.5f, 1.5f}},
        {"repeat null", "2*,7", 0, {99, 99, 7}},
        {"repeat null then blank", "2* 7", 0, {99, 99, 7}},
        {"slash ends the read", "1 /  2 3", 0, {1, 99, 99}},
        {"d exponent", "1d2 -2.5D-1 .5", 0, {100, -0.25f, 0.5f}},
        {"bare signed exponent", "1.5-3 2+2 +3.", 0, {0.0015f, 200, 3}},
        {"too few values", "1 2", core::IO_EOF, {1, 2, 99}},
        {"bad value", "1 x 3", core::IO_ERR, {1, 99, 99}},
        {"trailing text after a value", "1 2.5e 3", core::IO_ERR, {1, 99, 99}},
        {"tabs and CR", "\t1\t2 3\r", 0, {1, 2, 3}},
        {"slash right after a number", "1 2/ 3", 0, {1, 2, 99}},
        {"blanks, a comma, then a null", "1 2 ,, 3", 0, {1, 2, 99}},
        {"a repeat after plain numbers", "1 2*3", 0, {1, 3, 3}},
        {"a bad value after plain numbers", "1 2 3x", core::IO_ERR, {1, 2, 99}},
        {"a repeat count of zero", "0*1 2 3", core::IO_ERR, {99, 99, 99}},
        {"digits then a star then a value", "1 2 12*", 0, {1, 2, 99}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> v(3, 99.0f);
        // Refs over the span makes each float one place, filled in order.
        EXPECT_EQ(core::read_list_text(c.text, core::Refs(std::span<float>(v))), c.status);
        for (std::size_t k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(v[k], c.want[k]) << k;
    }
}

// Quoted text runs on over record ends (the record end is not part of it) and needs its
// closing delimiter.
TEST(ListRead, QuotedTextOverRecords) {
    TempDir d;
    const std::string f = d.file("q.txt");
    std::string a, b;
    // The first quoted text runs over the record end, which adds nothing, and the doubled quote
    // stands for one quote, giving "onetwo's".
    spit(f, "'one\ntwo''s' 'x'\n");
    ASSERT_EQ(core::open(27, {f, core::FileStatus::Old}), 0);
    EXPECT_EQ(core::read(27, a, b), 0);
    core::close(27);
    EXPECT_EQ(a, "onetwo's");
    EXPECT_EQ(b, "x");
    spit(f, "'never closed\n and on\n");
    ASSERT_EQ(core::open(27, {f, core::FileStatus::Old}), 0);
    // No closing quote comes before end of file, so the read reports IO_EOF.
    EXPECT_EQ(core::read(27, a), core::IO_EOF);
    core::close(27);
}

TEST(ListRead, KindsAndTexts) {
    int i = 0;
    double x = 0;
    bool b = false, b2 = true;
    std::string s, q, fixed;
    // Each place reads by its kind: ".TRUE." and "f" are logicals, "word" is unquoted text, the
    // doubled quote gives one quote, and FixedText of width 4 pads "ab" with blanks to "ab  ".
    EXPECT_EQ(core::read_text("-42 3.25 .TRUE. f word 'it''s here' ab", i, x, b, b2, s, q,
                              core::FixedText{fixed, 4}),
              0);
    EXPECT_EQ(i, -42);
    EXPECT_DOUBLE_EQ(x, 3.25);
    EXPECT_TRUE(b);
    EXPECT_FALSE(b2);
    EXPECT_EQ(s, "word");
    EXPECT_EQ(q, "it's here");
    EXPECT_EQ(fixed, "ab  ");
    int j = 7;
    // Both refused reads leave j at its earlier 7, as checked below.
    EXPECT_EQ(core::read_text("2.5", j), core::IO_ERR) << "an integer takes no decimal point";
    EXPECT_EQ(core::read_text("99999999999", j), core::IO_ERR) << "out of the 32-bit range";
    EXPECT_EQ(j, 7);
    float f = 0;
    // On a plain read, a value past the single range becomes HUGE_VALF with status 0, and 1e-50
    // becomes zero.
    EXPECT_EQ(core::read_text("1e39", f), 0) << "beyond single precision";
    EXPECT_EQ(f, HUGE_VALF);
    EXPECT_EQ(core::read_text("1e-50", f), 0);
    EXPECT_EQ(f, 0.0f);
}

// Plain numbers run on from place to place whatever the kind of each, single or double.
TEST(ListRead, PlainNumbersFillPlacesOfBothKindsInTurn) {
    float f = 0, g = 0;
    double d = 0, e = 0;
    // Two blanks and a tab separate values too. Each value is rounded to the kind of its own
    // place, so f is 0.1f and d is the double 0.1.
    EXPECT_EQ(core::read_text("0.1 0.1  0.2\t0.2", f, d, g, e), 0);
    EXPECT_EQ(f, 0.1f);
    EXPECT_EQ(d, 0.1);
    EXPECT_EQ(g, 0.2f);
    EXPECT_EQ(e, 0.2);
    int i = 0;
    // The integer place between the reals takes 7, and the next real place takes 3.5.
    EXPECT_EQ(core::read_text("1.5 2.5 7 3.5", f, d, i, g), 0);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(g, 3.5f);
}

TEST(ListRead, StatementsSpanRecordsAndSkipTheRest) {
    TempDir d;
    const std::string f = d.file("l.txt");
    // Five records: "1 2", an empty record, " 3 4 5", "6", and "7 8".
    spit(f, "1 2\n\n 3 4 5\n6\n7 8\n");
    ASSERT_EQ(core::open(25, {f, core::FileStatus::Old}), 0);
    int a = 0, b = 0, c = 0;
    // The first read spans the first three records.
    EXPECT_EQ(core::read(25, a, b, c), 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3) << "blank records are passed over";
    EXPECT_EQ(core::read(25, a), 0);
    EXPECT_EQ(a, 6) << "the rest of the last record (4 5) is skipped";
    // The third read stores 7 and 8 from the last record, then finds no value for c and reports
    // IO_EOF.
    EXPECT_EQ(core::read(25, a, b, c), core::IO_EOF);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 8);
    core::close(25);
}

// A unit whose reals must be finite (the files of a simulation) refuses NaN, Infinity and
// numbers past the range of their kind as a read error; the same records on a plain unit
// give what gfortran gives (the goldens below).
TEST(ListRead, FiniteRealsUnitRefusesNaNInfinityAndOverflow) {
    struct Case {
        const char* what;
        const char* text;
        bool single;  // read into floats, else doubles
    };
    const Case cases[] = {
        {"NaN", "1.0 NaN\n", true},
        {"nan of a double", "1.0 nan\n", false},
        {"minus Infinity", "1.0 -Infinity\n", true},
        {"inf", "1.0 inf\n", false},
        {"past the double range", "1.0 1e99999\n", false},
        {"past the single range", "1.0 1e39\n", true},
        {"a repeated NaN", "2*NaN\n", true},
    };
    TempDir d;
    const std::string f = d.file("nf.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spit(f, c.text);
        // Each case is read twice from a fresh open: once with finite_reals set and once on a
        // plain unit.
        for (const bool finite : {true, false}) {
            ASSERT_EQ(core::open(27, {f, core::FileStatus::Old}), 0);
            // A freshly opened unit reports finite_reals off until set_finite_reals is called.
            EXPECT_FALSE(core::inquire(27).finite_reals);
            if (finite) core::set_finite_reals(27);
            EXPECT_EQ(core::inquire(27).finite_reals, finite);
            float a = -9.0f, b = -9.0f;
            double x = -9.0, y = -9.0;
            // c.single picks whether the two places are floats or doubles.
            const int st = c.single ? core::read(27, a, b) : core::read(27, x, y);
            core::close(27);
            // With finite_reals set, the read fails with IO_ERR. On a plain unit it succeeds and
            // stores the value that is not finite.
            EXPECT_EQ(st, finite ? core::IO_ERR : core::IO_OK);
            const double second = c.single ? static_cast<double>(b) : y;
            if (finite) {
                EXPECT_EQ(second, -9.0) << "the refused value is not stored";
            } else {
                EXPECT_FALSE(std::isfinite(second));
            }
        }
    }
    // Finite values read as on any unit, the smallest and largest of the kind too.
    spit(f, "1.5 -3.4e38 1e-45 2*7\n");
    ASSERT_EQ(core::open(27, {f, core::FileStatus::Old}), 0);
    core::set_finite_reals(27);
    float v[5] = {};
    // v has five places. "2*7" fills v[3] and v[4], and values near the edges of the single range
    // pass even with finite_reals set.
    EXPECT_EQ(core::read_list(27, core::Refs(std::span<float>(v))), 0);
    core::close(27);
    EXPECT_EQ(v[0], 1.5f);
    EXPECT_EQ(v[1], -3.4e38f);
    EXPECT_EQ(v[2], 1e-45f);
    EXPECT_EQ(v[4], 7.0f);
}

TEST(Unformatted, RecordsWithMarkersBackspaceAndShortRecords) {
    TempDir d;
    const std::string f = d.file("u.bin");
    ASSERT_EQ(core::open(26, {f, core::FileStatus::Replace, core::FileForm::Unformatted}), 0);
    const std::vector<float> xs{1.5f, -2.0f};
    // This record's data is an int (4 bytes), a double (8) and two floats (8), so 20 bytes framed
    // by two 4-byte markers make 28.
    EXPECT_EQ(core::write_unformatted(26, 7, 2.5, xs), 0);
    // Four characters of data plus two markers make a 12-byte record.
    EXPECT_EQ(core::write_unformatted(26, std::string_view("abcd")), 0);
    core::close(26);
    const std::string raw = slurp(f);
    // 4 + (4 + 8 + 8) + 4, then 4 + 4 + 4
    ASSERT_EQ(raw.size(), 28u + 12u);
    // The leading marker at byte 0 and the trailing marker at byte 24 carry the same length.
    EXPECT_EQ(raw.substr(0, 4), std::string("\x14\0\0\0", 4));
    EXPECT_EQ(raw.substr(24, 4), std::string("\x14\0\0\0", 4));

    ASSERT_EQ(core::open(26, {f, core::FileStatus::Old, core::FileForm::Unformatted}), 0);
    int i = 0;
    double x = 0;
    std::vector<float> ys(2);
    // ys is sized to 2 beforehand, which tells the read how many floats to take.
    EXPECT_EQ(core::read_unformatted(26, i, x, ys), 0);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(x, 2.5);
    EXPECT_EQ(ys, xs);
    // t is sized to 4 beforehand, so the read takes four characters.
    std::string t(4, ' ');
    EXPECT_EQ(core::read_unformatted(26, t), 0);
    EXPECT_EQ(t, "abcd");
    // Two backspaces from after the second record reach the start of the first record.
    EXPECT_EQ(core::backspace(26), 0);
    EXPECT_EQ(core::backspace(26), 0);
    int i2 = 0;
    // Reading one int takes 4 of the record's 20 bytes and still moves on to the next record.
    EXPECT_EQ(core::read_unformatted(26, i2), 0) << "a read may take less than the record";
    EXPECT_EQ(i2, 7);
    long long big = 0;
    // Two long longs need 16 bytes, but the second record holds only 4, so the read reports
    // IO_SHORT_RECORD. The next read then finds end of file, so this read moved past that record.
    EXPECT_EQ(core::read_unformatted(26, big, big), core::IO_SHORT_RECORD);
    EXPECT_EQ(core::read_unformatted(26, i2), core::IO_EOF);
    core::close(26);

    // The first 28 bytes hold the whole first record, so 30 bytes leave only 2 bytes of the second
    // record's leading marker.
    spit(f, raw.substr(0, 30));  // cut inside the second record
    ASSERT_EQ(core::open(26, {f, core::FileStatus::Old, core::FileForm::Unformatted}), 0);
    EXPECT_EQ(core::read_unformatted(26, i), 0);
    EXPECT_EQ(core::read_unformatted(26, t), core::IO_ERR);
    core::close(26);
}

// A record-length marker larger than the bytes left in the file (one flipped marker) is a
// read error before anything is allocated for the record: no 2 GB buffer is zeroed.
TEST(Unformatted, LengthMarkerBeyondTheFileIsRefusedBeforeAllocating) {
    TempDir d;
    const std::string f = d.file("m.bin");
    ASSERT_EQ(core::open(26, {f, core::FileStatus::Replace, core::FileForm::Unformatted}), 0);
    EXPECT_EQ(core::write_unformatted(26, 7), 0);
    EXPECT_EQ(core::write_unformatted(26, 1.5f, 2.5f), 0);
    core::close(26);
    std::string raw = slurp(f);
    // The first record is 4 + 4 + 4 = 12 bytes and the second is 4 + 8 + 4 = 16.
    ASSERT_EQ(raw.size(), 12u + 16u);
    struct Case {
        const char* what;
        std::size_t at;  // byte of the damaged leading marker
        std::uint32_t marker;
        int records_read;  // before the error
    };
    // The second record's leading marker sits at byte 12, with 12 bytes after it. A length of 9
    // needs 9 + 4 = 13 bytes. A length of 12 fits its data but leaves no room for the trailing
    // marker.
    const Case cases[] = {
        {"flipped marker of the first record", 0, 0x7fffffffu, 0},
        {"flipped marker of the second record", 12, 0x7fffffffu, 1},
        {"one byte more than the file holds", 12, 9u, 1},
        {"room for the data but not the trailing marker", 12, 12u, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bad = raw;
        // Writes the marker into the 4 bytes at c.at, lowest byte first.
        for (int k = 0; k < 4; ++k) bad[c.at + k] = static_cast<char>((c.marker >> (8 * k)) & 0xffu);
        spit(f, bad);
        ASSERT_EQ(core::open(26, {f, core::FileStatus::Old, core::FileForm::Unformatted}), 0);
        std::vector<char> rec;
        for (int r = 0; r < c.records_read; ++r) EXPECT_EQ(core::read_record(26, rec), 0);
        // Swapping with an empty vector releases rec's storage, so the capacity check below
        // reflects only the failing read.
        std::vector<char>().swap(rec);
        EXPECT_EQ(core::read_record(26, rec), core::IO_ERR);
        // A small capacity shows that nothing was allocated for the length the damaged marker
        // claims.
        EXPECT_LT(rec.capacity(), 1024u);
        core::close(26);
    }
}

TEST(Console, CaptureAndFeed) {
    // feed supplies records to unit 5, and out collects what is written to unit 6.
    core::UnitFeed feed("answer one\nsecond\n");
    core::UnitCapture out(6);
    core::write_text(6, " Name: ");
    std::string s;
    EXPECT_EQ(core::read_line(5, s), 0);
    EXPECT_EQ(s, "answer one");
    core::write_line(6, "done");
    // The prompt from write_text and the "done" record join on one line.
    EXPECT_EQ(out.text(), " Name: done\n");
    EXPECT_EQ(core::read_line(5, s), 0);
    // After the feed's two records, a read reports IO_EOF.
    EXPECT_EQ(core::read_line(5, s), core::IO_EOF);
    out.clear();
    EXPECT_EQ(out.text(), "");
}

// List-directed reads checked against what gfortran reads from the same records
// (tools/gen_format_goldens.sh made the table).
TEST(ListRead, MatchesGfortranGoldens) {
    // ZEVIEW_TEST_DATA names the folder that holds the golden table.
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/core/list_input_goldens.tsv");
    ASSERT_TRUE(in) << "golden table missing";
    TempDir d;
    const std::string f = d.file("g.txt");
    std::string row;
    int rows = 0;
    // split keeps empty fields, so "a;;b" gives "a", "", "b", and a trailing separator gives a
    // final empty field.
    auto split = [](const std::string& s, char sep) {
        std::vector<std::string> out;
        std::size_t a = 0;
        while (true) {
            const std::size_t b = s.find(sep, a);
            out.push_back(s.substr(a, b == std::string::npos ? std::string::npos : b - a));
            if (b == std::string::npos) break;
            a = b + 1;
        }
        return out;
    };
    while (std::getline(in, row)) {
        if (row.empty() || row[0] == '#') continue;
        // The four columns are: records joined by '|', kinds joined by ';', the expected status,
        // and the expected values joined by ';'.
        const auto cols = split(row, '\t');
        ASSERT_EQ(cols.size(), 4u) << row;
        SCOPED_TRACE(row);
        std::string text;
        // Each piece between '|' becomes one record of the file.
        for (const auto& r : split(cols[0], '|')) text += r + "\n";
        spit(f, text);
        const auto kinds = split(cols[1], ';');
        const auto want = split(cols[3], ';');
        ASSERT_EQ(kinds.size(), want.size());
        std::vector<int> is(kinds.size(), -999);
        std::vector<float> rs(kinds.size(), -999.0f);
        std::vector<double> ds(kinds.size(), -999.0);
        // vector<bool> has no bool& elements to bind, so the logicals live in a plain bool array,
        // zero-initialized to false.
        std::unique_ptr<bool[]> ls(new bool[kinds.size()]());
        std::vector<std::string> ts(kinds.size());
        // Each place binds to slot k of the array for its kind, so results are read back from the
        // same index.
        core::Refs refs;
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            const std::string& kd = kinds[k];
            if (kd == "i4") refs.add(is[k]);
            else if (kd == "r4") refs.add(rs[k]);
            else if (kd == "r8") refs.add(ds[k]);
            else if (kd == "l") refs.add(ls[k]);
            else {
                // Any kind other than i4, r4, r8 or l is text, and the digits after its first
                // character give its width.
                const int len = std::stoi(kd.substr(1));
                // The text is prefilled with 'z', so characters the read leaves alone are visible.
                ts[k].assign(static_cast<std::size_t>(len), 'z');
                refs.add(core::FixedText{ts[k], len});
            }
        }
        ASSERT_EQ(core::open(27, {f, core::FileStatus::Old}), 0);
        const int st = core::read_list(27, refs);
        core::close(27);
        const std::string& ws = cols[2];
        // The status is mapped to the table's words: 0 is "ok", IO_EOF is "eof", and anything else
        // is "err".
        EXPECT_EQ(st == 0 ? "ok" : st == core::IO_EOF ? "eof" : "err", ws);
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            const std::string& kd = kinds[k];
            const std::string& w = want[k];
            if (kd == "i4") {
                EXPECT_EQ(is[k], std::stoi(w)) << k;
            } else if (kd == "r4" || kd == "r8") {
                const double got = kd == "r4" ? static_cast<double>(rs[k]) : ds[k];
                // NaN never compares equal, so it is checked with isnan.
                if (w == "NaN") EXPECT_TRUE(std::isnan(got)) << k;
                else if (w == "Infinity") EXPECT_EQ(got, HUGE_VAL) << k;
                else if (w == "-Infinity") EXPECT_EQ(got, -HUGE_VAL) << k;
                else if (kd == "r4") EXPECT_EQ(rs[k], std::strtof(w.c_str(), nullptr)) << k;
                else EXPECT_EQ(ds[k], std::strtod(w.c_str(), nullptr)) << k;
            } else if (kd == "l") {
                EXPECT_EQ(ls[k] ? "T" : "F", w) << k;
            } else {
                // The brackets make padding blanks visible in the comparison.
                EXPECT_EQ("[" + ts[k] + "]", w) << k;
            }
        }
        ++rows;
    }
    EXPECT_GT(rows, 40);
}

namespace {

// A number text of the forms list-directed input takes: sign, digits with or without a
// point, and an exponent written E, e, D, or as a bare sign.
std::string random_number(std::uint64_t& state) {
    // Each call takes one 64-bit linear congruential step and keeps the high bits modulo n, so the
    // same seed always gives the same texts.
    auto next = [&state](unsigned n) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<unsigned>((state >> 33) % n);
    };
    std::string t;
    // One time in three, the number gets a sign.
    if (next(3) == 0) t += next(2) ? "-" : "+";
    const unsigned ndig = 1 + next(20);
    // point runs from 0 to ndig + 1. With ndig = 3, point 0 gives ".123", point 3 gives "123." and
    // point 4 gives "123" with no point.
    const unsigned point = next(ndig + 2);
    for (unsigned k = 0; k < ndig; ++k) {
        if (k == point) t += '.';
        t += static_cast<char>('0' + next(10));
    }
    if (point == ndig) t += '.';
    // The five exponent forms are: none, E with -30..30, e+ with 0..24, D- with 0..24, and a bare
    // sign with 0..11.
    switch (next(5)) {
        case 0: break;
        case 1: t += "E" + std::to_string(static_cast<int>(next(61)) - 30); break;
        case 2: t += "e+" + std::to_string(next(25)); break;
        case 3: t += "D-" + std::to_string(next(25)); break;
        default: t += (next(2) ? "-" : "+") + std::to_string(next(12)); break;
    }
    return t;
}

}  // namespace

// Single-precision reads pass through double precision: the hard cases are texts at or
// within a few units of the last decimal place of a midpoint between two singles, where a
// double a little off the exact value would round to the wrong single.
TEST(ListRead, RealsNearSingleMidpointsAreCorrectlyRounded) {
    std::uint64_t state = 777;
    auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // Keeps the top 53 bits of the state.
        return state >> 11;
    };
    int cases = 0;
    for (int n = 0; n < 20000; ++n) {
        // A single of magnitude 1e-12 .. 1e12, and the midpoint above it (exact in double).
        const double x = std::ldexp(1.0 + static_cast<double>(next() % (1u << 23)) / (1u << 23),
                                    static_cast<int>(next() % 80) - 40);
        const float f = static_cast<float>(x);
        // x is positive, so the nextafter toward 2f is the next float up. The average of two
        // adjacent floats needs one more bit, so mid is exact in double.
        const double mid = (static_cast<double>(f) + static_cast<double>(std::nextafter(f, 2.0f * f))) / 2.0;
        for (int digits = 8; digits <= 17; ++digits) {
            char buf[64];
            // digits - 1 places after the point give digits significant digits in scientific form.
            const auto r = std::to_chars(buf, buf + sizeof buf, mid, std::chars_format::scientific, digits - 1);
            const std::string text(buf, r.ptr);
            // The text itself and its neighbours one and two units away in the last digit.
            const std::string mant = text.substr(0, text.find('e'));
            const std::string expo = text.substr(text.find('e'));
            std::uint64_t m = 0;
            // m is the mantissa with the point removed; for example, "1.2345679e-05" gives
            // 12345679.
            for (char c : mant)
                if (c != '.') m = m * 10 + static_cast<unsigned>(c - '0');
            for (int dm = -2; dm <= 2; ++dm) {
                const std::string digs = std::to_string(m + static_cast<std::uint64_t>(static_cast<std::int64_t>(dm)));
                // A neighbour that changes the digit count is skipped; for example, 10000000 - 1
                // has seven digits.
                if (digs.size() != static_cast<std::size_t>(digits)) continue;
                const std::string t = digs.substr(0, 1) + "." + digs.substr(1) + expo;
                float got = -1.0f;
                ASSERT_EQ(core::read_text(t, got), core::IO_OK) << t;
                const float want = std::strtof(t.c_str(), nullptr);
                // The comparison is bit for bit, so even the sign of a zero must match.
                ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << t << " read " << got << " want " << want;
                ++cases;
            }
        }
    }
    // This is a floor on the cases actually tried, after the neighbours with a changed length were
    // skipped.
    EXPECT_GT(cases, 900000);
}

// The reals of a list read are the correctly rounded values of their texts: checked
// against glibc's strtof/strtod (correctly rounded) on texts of every length, including
// the 7 and 8 significant digits that output files use.
TEST(ListRead, RealsAreCorrectlyRounded) {
    std::uint64_t state = 12345;
    for (int n = 0; n < 200000; ++n) {
        const std::string t = random_number(state);
        // D is replaced by E so that strtod accepts the exponent.
        std::string c = t;  // strtod's spelling: E for D, and an E before a bare sign
        for (char& ch : c)
            if (ch == 'D') ch = 'E';
        // A sign after the first character with no E or e before it is a bare exponent sign, so
        // "1.5-3" becomes "1.5E-3".
        if (const auto k = c.find_last_of("+-"); k != std::string::npos && k > 0 && c[k - 1] != 'E' &&
                                                  c[k - 1] != 'e')
            c.insert(k, "E");
        float f = -1.0f;
        double d = -1.0;
        ASSERT_EQ(core::read_text(t, f), core::IO_OK) << t;
        ASSERT_EQ(core::read_text(t, d), core::IO_OK) << t;
        const float fw = std::strtof(c.c_str(), nullptr);
        const double dw = std::strtod(c.c_str(), nullptr);
        // Both kinds must match the library conversion bit for bit.
        ASSERT_EQ(std::memcmp(&f, &fw, sizeof f), 0) << t << " read " << f << " want " << fw;
        ASSERT_EQ(std::memcmp(&d, &dw, sizeof d), 0) << t << " read " << d << " want " << dw;
    }
}
