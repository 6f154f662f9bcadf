// Array records on units: formatted and unformatted round trips of every type, comment
// records skipped, and the records gfortran writes (tests/data/lib/strings/records_gfortran.*,
// made by tools/gen_strings_goldens.sh) read here and written here byte for byte alike.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "lib/strings/strings.hpp"
#include "support/temp_dir.hpp"

namespace zeview::strings {
namespace {

using testing::slurp;
using testing::spit;
using testing::TempDir;

// The one unit these tests work through; the end-of-file message checked below names it as "unit
// 31". Tests open it, use it and close it in turn.
constexpr int kRecordsUnit = 31;

// Replace is the default for files written here, and Old is passed for goldens and read-backs.
// ASSERT_EQ in a void helper returns only from the helper, so after a failed open the test goes on
// and fails at its later checks.
void open_unit(const std::string& name, bool fmt, core::FileStatus status = core::FileStatus::Replace) {
    core::OpenRequest how;
    how.file = name;
    how.status = status;
    how.form = fmt ? core::FileForm::Formatted : core::FileForm::Unformatted;
    ASSERT_EQ(core::open(kRecordsUnit, how), 0);
}

// The record sequence of tools/strings_goldens.f90, written with the library's writers.
// `twin`: the real array goes through the second copy of the real array writer.
void write_sequence(bool fmt, bool twin = false) {
    // read_sequence checks these values literally, so a change here needs the same change there
    // and in the goldens. 2147483647 is the largest int, and the doubles sit near the largest and
    // smallest exponents.
    const std::array<bool, 3> la{true, false, true};
    const std::array<int, 3> ia{1, -2, 2147483647};
    const std::array<double, 3> ra{1.5, -2.25e-300, 1e300};
    const std::vector<std::string> ta{"abc  ", "de   "};
    // The library's readers and writers return false on success, hence EXPECT_FALSE throughout.
    EXPECT_FALSE(WriteArrL4(fmt, kRecordsUnit, la));
    EXPECT_FALSE(WriteArrI4(fmt, kRecordsUnit, ia));
    // Both real-array writers must produce the bytes of the same golden; twin picks which one is
    // used.
    EXPECT_FALSE((twin ? WriteArrR8B : WriteArrR8)(fmt, kRecordsUnit, ra));
    // Scalars and untrimmed texts go only into the unformatted file, because the formatted golden
    // has no such records. Xfer's first argument false means write here, and true means read in
    // read_sequence.
    if (!fmt) {
        float r4 = 0.1F;
        int i4 = 42;
        bool l4 = true;
        double r8 = 3.14159265358979;
        EXPECT_FALSE(XferR4(false, kRecordsUnit, r4));
        EXPECT_FALSE(XferI4(false, kRecordsUnit, i4));
        EXPECT_FALSE(XferL4(false, kRecordsUnit, l4));
        EXPECT_FALSE(XferR8(false, kRecordsUnit, r8));
        EXPECT_FALSE(WriteArrTxt(false, kRecordsUnit, ta));
    }
    EXPECT_FALSE(WriteArrTxtTrim(fmt, kRecordsUnit, ta));
    const std::array<int, 3> three{7, 8, 9};
    // The closing record comes from the core's own list-directed or unformatted writer rather than
    // the library's, and read_sequence reads it back with SkipCommentLinesL.
    EXPECT_EQ(fmt ? core::write_list(kRecordsUnit, std::span<const int>(three)) : core::write_unformatted(kRecordsUnit, std::span<const int>(three)), 0);
}

// The same sequence read with the library's readers.
void read_sequence(bool fmt, bool twin = false) {
    std::array<bool, 3> la{};
    std::array<int, 3> ia{};
    std::array<double, 3> ra{};
    EXPECT_FALSE(ReadArrL4(fmt, kRecordsUnit, la));
    EXPECT_FALSE(ReadArrI4(fmt, kRecordsUnit, ia));
    EXPECT_FALSE((twin ? ReadArrR8B : ReadArrR8)(fmt, kRecordsUnit, ra));
    EXPECT_EQ(la, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(ia, (std::array<int, 3>{1, -2, 2147483647}));
    // The comparison is exact, so the formatted golden must hold enough digits that reading it
    // gives back these doubles bit for bit.
    EXPECT_EQ(ra, (std::array<double, 3>{1.5, -2.25e-300, 1e300}));
    if (!fmt) {
        float r4 = 0;
        int i4 = 0;
        bool l4 = false;
        double r8 = 0;
        EXPECT_FALSE(XferR4(true, kRecordsUnit, r4));
        EXPECT_FALSE(XferI4(true, kRecordsUnit, i4));
        EXPECT_FALSE(XferL4(true, kRecordsUnit, l4));
        EXPECT_FALSE(XferR8(true, kRecordsUnit, r8));
        EXPECT_EQ(r4, 0.1F);
        EXPECT_EQ(i4, 42);
        EXPECT_TRUE(l4);
        EXPECT_EQ(r8, 3.14159265358979);
        // Preset with '?' so the check shows that all five characters, trailing blanks included,
        // came from the record.
        std::vector<std::string> full{std::string(5, '?'), std::string(5, '?')};
        EXPECT_FALSE(ReadArrTxt(false, kRecordsUnit, full));
        EXPECT_EQ(full, (std::vector<std::string>{"abc  ", "de   "}));
        // The trimmed records are shorter than the texts: read as raw records.
        std::vector<char> rec;
        // read_record hands back the record's bytes as stored, which shows the trimmed writer
        // dropped the trailing blanks of "abc  " and "de   ".
        ASSERT_EQ(core::read_record(kRecordsUnit, rec), 0);
        EXPECT_EQ(std::string(rec.begin(), rec.end()), "abc");
        ASSERT_EQ(core::read_record(kRecordsUnit, rec), 0);
        EXPECT_EQ(std::string(rec.begin(), rec.end()), "de");
    } else {
        // The formatted file holds only the trimmed records "abc" and "de". Read into
        // six-character fields, they come back blank-padded and every '?' is overwritten.
        std::vector<std::string> t{std::string(6, '?'), std::string(6, '?')};
        EXPECT_FALSE(ReadArrTxt(true, kRecordsUnit, t));
        EXPECT_EQ(t, (std::vector<std::string>{"abc   ", "de    "}));
    }
    std::array<int, 3> three{};
    EXPECT_FALSE(SkipCommentLinesL(fmt, kRecordsUnit, three));
    EXPECT_EQ(three, (std::array<int, 3>{7, 8, 9}));
    int more = 0;
    EXPECT_TRUE(XferI4(true, kRecordsUnit, more));  // the end of the file is a failure of class B
}

// For each form, the gfortran golden must read correctly. Then each real-array writer must write a
// file equal to it byte for byte, and that file must read back.
TEST(Records, GfortranRecordsReadHereAndWrittenHereAlike) {
    for (const bool fmt : {false, true}) {
        SCOPED_TRACE(fmt ? "formatted" : "unformatted");
        const std::string golden =
            std::string(ZEVIEW_TEST_DATA) + "/lib/strings/records_gfortran." + (fmt ? "txt" : "bin");
        open_unit(golden, fmt, core::FileStatus::Old);
        read_sequence(fmt);
        core::close(kRecordsUnit);

        for (const bool twin : {false, true}) {
            TempDir dir;
            const std::string mine = dir.file("mine");
            open_unit(mine, fmt);
            write_sequence(fmt, twin);
            core::close(kRecordsUnit);
            EXPECT_EQ(slurp(mine), slurp(golden)) << twin;
            open_unit(mine, fmt, core::FileStatus::Old);
            read_sequence(fmt, twin);
            core::close(kRecordsUnit);
        }
    }
}

// Writing empty arrays must leave the file at zero bytes, so neither writer adds an empty record
// for them.
TEST(Records, EmptyArraysTransferNothing) {
    TempDir dir;
    open_unit(dir.file("e"), true);
    EXPECT_FALSE(WriteArrI4(true, kRecordsUnit, std::span<const int>()));
    EXPECT_FALSE(WriteArrTxtTrim(true, kRecordsUnit, std::span<const std::string>()));
    core::close(kRecordsUnit);
    EXPECT_EQ(slurp(dir.file("e")), "");
}

TEST(Records, TextRecords) {
    TempDir dir;
    open_unit(dir.file("t"), true);
    const std::vector<std::string> texts{"   ", "  ab  ", std::string("x\0", 2)};
    EXPECT_FALSE(WriteArrTxtTrim(true, kRecordsUnit, texts));
    EXPECT_FALSE(WriteTxt(true, true, kRecordsUnit, "  ab  "));
    EXPECT_FALSE(WriteTxt(true, false, kRecordsUnit, "  ab  "));
    EXPECT_FALSE(WriteTxt(true, true, kRecordsUnit, ""));
    EXPECT_FALSE(WriteTxt(true, false, kRecordsUnit, std::string("a\0 ", 3)));  // NUL is kept by WriteTxt
    EXPECT_FALSE(WriteTxtFull(true, kRecordsUnit, "q  "));
    core::close(kRecordsUnit);
    // Byte by byte: "   " trims to an empty line, "  ab  " keeps its leading blanks, and "x\0"
    // loses its NUL. WriteTxt gives "ab" with true, "  ab" with false, an empty line for "", and
    // "a\0" for "a\0 ". WriteTxtFull gives "q". With eight newlines that makes 22 bytes.
    EXPECT_EQ(slurp(dir.file("t")), std::string("\n  ab\nx\nab\n  ab\n\na\0\nq\n", 22));
}

TEST(Records, CommentRecordsSkipped) {
    TempDir dir;
    // The file holds two comment records (the second with its mark after blanks), then an empty
    // record and a value. The first skip stops before the empty record, the second skips nothing
    // before "5", and the third meets the end of file and returns true.
    spit(dir.file("c"), "! text\n   !\n\n5\n");
    open_unit(dir.file("c"), true, core::FileStatus::Old);
    EXPECT_FALSE(SkipCommentLines(kRecordsUnit));
    std::string line = "?";
    EXPECT_EQ(core::read_line(kRecordsUnit, line), 0);
    EXPECT_EQ(line, "");  // the empty line is no comment and is read again
    EXPECT_FALSE(SkipCommentLines(kRecordsUnit));
    int v = 0;
    EXPECT_FALSE(ReadI4Skip(true, kRecordsUnit, v));
    EXPECT_EQ(v, 5);
    EXPECT_TRUE(SkipCommentLines(kRecordsUnit));  // end of file
    core::close(kRecordsUnit);

    spit(dir.file("far"), std::string(70, ' ') + "!\n! c\n1\n! c\n2\n");
    open_unit(dir.file("far"), true, core::FileStatus::Old);
    EXPECT_FALSE(SkipCommentLines(kRecordsUnit));  // the mark beyond 64 columns: no comment
    // LineBuf64 keeps only the first 64 columns of the record looked at, here all blanks, so the
    // mark at column 71 does not show in it.
    EXPECT_EQ(strings_state().LineBuf64, std::string(64, ' '));
    EXPECT_EQ(core::read_line(kRecordsUnit, line), 0);
    std::array<int, 2> a{};
    EXPECT_FALSE(ReadArrI4Skip(true, kRecordsUnit, a));
    EXPECT_EQ(a, (std::array<int, 2>{1, 2}));
    core::close(kRecordsUnit);

    spit(dir.file("run"), "! counts\n3, 4\n5\n");
    open_unit(dir.file("run"), true, core::FileStatus::Old);
    std::array<int, 3> b{};
    EXPECT_FALSE(SkipCommentLinesL(true, kRecordsUnit, b));  // values may run over several records
    EXPECT_EQ(b, (std::array<int, 3>{3, 4, 5}));
    core::close(kRecordsUnit);
}

TEST(Records, EndOfFileEndsTheRunForArrayReaders) {
    TempDir dir;
    spit(dir.file("short"), "1\n");
    open_unit(dir.file("short"), true, core::FileStatus::Old);
    std::array<int, 2> a{};
    // run_to_stop returns the exit code and the captured output once the library stops the run;
    // the file holds one value for a two-element array.
    const auto r = testing::run_to_stop([&] { ReadArrI4(true, kRecordsUnit, a); });
    ASSERT_TRUE(r.code.has_value());
    EXPECT_EQ(*r.code, 1);
    EXPECT_NE(r.out.find("ERR??? - End of file reading the records of unit  31"), std::string::npos);
    EXPECT_EQ(a[0], 1);
}

TEST(Records, BadValueIsAFailureNotAStop) {
    TempDir dir;
    spit(dir.file("bad"), "1\nx\n3\n");
    open_unit(dir.file("bad"), true, core::FileStatus::Old);
    std::array<int, 3> a{};
    // "x" is not an integer: the reader returns true instead of stopping the run, and nothing
    // after the bad record is stored.
    EXPECT_TRUE(ReadArrI4(true, kRecordsUnit, a));
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[2], 0);  // nothing after the failure
    core::close(kRecordsUnit);
}

}  // namespace
}  // namespace zeview::strings
