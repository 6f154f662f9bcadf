// Typed records: the check against a type pattern, the readers and the block-range reader on
// tables of patterns, their reports, and every converted real against Python's float() of
// the same token (tests/data/lib/strings/typed_record_refs.tsv, tools/gen_typed_record_refs.py).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/tsv.hpp"
#include "support/temp_dir.hpp"

namespace zeview::strings {
namespace {

// Unit that CheckCILR reads a record from when the pattern has no "/", as the file test shows; the
// read error report names it as unit 33.
constexpr int kTypedUnit = 33;

// Outputs for the readers, with four slots of each kind. They are filled with markers ("########",
// 9, false, -1) so a test can tell which slots a call wrote, cleared or left alone.
struct Out {
    std::vector<std::string> C = std::vector<std::string>(4, std::string(8, '#'));
    std::array<int, 4> I{9, 9, 9, 9};
    std::array<bool, 4> L{};
    std::array<double, 4> R{9, 9, 9, 9};
    int NC = -1, NI = -1, NL = -1, NR = -1, NTot = -1;
};

// The type buffer is reset to 2000 blanks before each call, which is the pattern length limit
// checked below, so flags left from an earlier row cannot pass for new ones.
bool check(const std::string& pattern, int msg, std::string& types, int& nwords) {
    types.assign(2000, ' ');
    std::string words(2000, ' ');
    return CheckCILR(kTypedUnit, msg, pattern, types, words, nwords);
}

// Each pattern is type flags, then "/", then the data words. Each row gives whether the check
// fails, the word count and the flags as expanded.
TEST(CheckCILR, PatternTable) {
    struct Row {
        const char* pattern;
        bool fails;
        int nwords;
        const char* expanded;  // leading flags after the check
    };
    const Row rows[] = {
        {"3R2i/1.0 2.5 3. 4 5", false, 5, "rrrii"},
        {"3R2i/1.0 2.5 3. 4", true, 4, "rrrii"},  // upper-case first letter: counts must agree
        {"3r2i/1.0 2.5 3. 4", false, 4, "rrrii"},
        {"r/5", true, 1, "r"},  // a real needs its point
        {"r/5.", false, 1, "r"},
        {"r/1.5e", true, 1, "r"},  // nor may it end with an exponent letter
        {"i/-x", false, 1, "i"},   // a sign lets the word pass
        {"i/1x", true, 1, "i"},
        {"i/+12", false, 1, "i"},
        {"l/.TRUE.", false, 1, "l"},
        {"l/Yes", false, 1, "l"},
        {"l/y", true, 1, "l"},
        {"i:/1 2 3 4 5 6", false, 6, "iiiiii"},
        {"r:i/1. 2. 3.", false, 3, "rrr"},
        {"I:/7", true, 1, "i:"},
        {":i/1", true, 0, ""},
        {"ii/1 2 3", true, 3, "ii"},
        {"ri/1.0, 2 ! comment", false, 2, "ri"},
        {"3r/   ", false, 0, "rrr"},
        {"c10i/x 1 2 3 4 5 6 7 8 9 10", false, 11, "ciiiiiiiiii"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pattern);
        std::string types;
        int nw = -1;
        // Captures console unit 6, so the last check of each row can prove that message unit 0
        // stays silent.
        core::UnitCapture quiet(6);
        EXPECT_EQ(check(r.pattern, 0, types, nw), r.fails);
        // The count is compared whenever the check passed or set nw; a failure that leaves the -1
        // marker skips it.
        if (nw != -1 || !r.fails) {
            EXPECT_EQ(nw, r.nwords);
        }
        // Only the expanded flags are compared; the rest of the 2000-character buffer is blanks.
        EXPECT_EQ(types.substr(0, std::string(r.expanded).size()), r.expanded);
        EXPECT_TRUE(quiet.text().empty());  // message unit 0 writes nothing
    }
}

TEST(CheckCILR, WrongTypeReportPointsAtTheWord) {
    core::UnitCapture out(6);
    std::string types;
    int nw = 0;
    // The third word "x" is not an integer. Message unit 6 prints the header and the detail lines;
    // the echo keeps the two blanks of the data, and the caret sits under the x.
    EXPECT_TRUE(check("2r1i/1.5  2.5 x", 6, types, nw));
    const std::string t = out.text();
    EXPECT_NE(t.find(">>> ERROR(040210.1702) in subroutine \"CheckCILR\"\n\n *** Wrong Variable Type ***\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("   3rd field of string:\n\n    \"1.5  2.5 x\"\n              ^\n\n"
                     "   is not of the expected \"integer\" type.\n"
                     "   Expected string field types = \"2r i\"\n"),
              std::string::npos)
        << t;
    out.clear();
    // A negative message unit prints only the detail lines, without the ">>> ERROR" header.
    EXPECT_TRUE(check("2r1i/1.5  2.5 x", -6, types, nw));  // detail lines only
    EXPECT_EQ(out.text().find(">>> ERROR"), std::string::npos);
    EXPECT_NE(out.text().find("   3rd field of string:"), std::string::npos);
}

TEST(CheckCILR, CountMismatchAndBlankFlagReports) {
    core::UnitCapture out(6);
    std::string types;
    int nw = 0;
    // With an upper-case first flag the counts must agree: 4 words against 3 + 2 = 5 types. The
    // expected types are echoed compacted as "3r 2i".
    EXPECT_TRUE(check("3R2i/1.0 2.5 3. 4", -6, types, nw));  // all of its lines are detail lines
    EXPECT_NE(out.text().find(" *** Nr of strings =   4  <>   Nr of types expected =   5 ***"), std::string::npos)
        << out.text();
    EXPECT_NE(out.text().find("          Expected types = \"3r 2i\""), std::string::npos);
    out.clear();
    // Three words against two flags: the third word meets a blank flag. It is reported as
    // unsupported at position 3, without the string echo.
    EXPECT_TRUE(check("ii/1 2 3", 6, types, nw));
    EXPECT_NE(out.text().find(" *** Input-type flag (   3) \" \" not supported *** "), std::string::npos);
    EXPECT_EQ(out.text().find("Strings"), std::string::npos);  // no echo for a blank flag
    out.clear();
    // The blank-flag report has no detail lines, so with -6 nothing is printed.
    EXPECT_TRUE(check("ii/1 2 3", -6, types, nw));
    EXPECT_TRUE(out.text().empty());
}

TEST(CheckCILR, RecordFromUnitAndLimits) {
    testing::TempDir dir;
    const std::string f = dir.file("rec.txt");
    testing::spit(f, "1 2.5 yes\n");
    core::OpenRequest how;
    how.file = f;
    how.status = core::FileStatus::Old;
    ASSERT_EQ(core::open(kTypedUnit, how), 0);
    std::string types;
    int nw = 0;
    // There is no "/" in "irl", so the data come from the next record of unit 33: "1 2.5 yes"
    // gives three words.
    EXPECT_FALSE(check("irl", 6, types, nw));
    EXPECT_EQ(nw, 3);
    core::UnitCapture out(6);
    // The one record has been read, so the second call meets end of file.
    EXPECT_TRUE(check("irl", 6, types, nw));  // end of file
    EXPECT_NE(out.text().find("             *** Input Error ***"), std::string::npos);
    core::close(kTypedUnit);
    // a pattern past 2000 characters fails before any record is read
    out.clear();
    EXPECT_TRUE(check(std::string(2001, 'r'), 6, types, nw));
    EXPECT_NE(out.text().find(" *** Input-type length: 2001 exceeds maximum allowable length:2000 ***"),
              std::string::npos);
    // a word that begins past character 512 is not found
    out.clear();
    // After "/" the data are 511 blanks and then "1 2". So "1" starts at 512 and "2" at 514, past
    // the 512-character limit, and the second word is not found.
    EXPECT_TRUE(check("i:/" + std::string(511, ' ') + "1 2", 6, types, nw));
    EXPECT_NE(out.text().find("*** Program Error w="), std::string::npos);
}

TEST(Schema, ExpansionAndCompaction) {
    struct Row {
        const char* in;
        int width;
        bool fails;
        const char* out;
    };
    // A count repeats the next flag ("3r2i" gives "rrrii"), a zero count drops it, and a blank
    // ends the expansion ("2r i" gives "rr"). A width too small fails, here leaving "rrr" and a
    // blank.
    const Row rows[] = {{"3r2i", 10, false, "rrrii"}, {"c10i", 12, false, "ciiiiiiiiii"}, {"r0ic", 4, false, "rc"},
                        {"i", 4, false, "i"},         {"    ", 4, false, ""},              {"2r i", 6, false, "rr"},
                        {"3r2i", 4, true, "rrr"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.in);
        std::string out(static_cast<std::size_t>(r.width), '#');
        // BuildSchema returns true on failure; message unit 0 keeps it silent.
        EXPECT_EQ(BuildSchema(0, r.in, out), r.fails);
        std::string want(r.out);
        // The expected text is padded with blanks to the width, so every '#' of the buffer must
        // have been overwritten.
        want.resize(static_cast<std::size_t>(r.width), ' ');
        EXPECT_EQ(out, want);
    }
    core::UnitCapture msg(6);
    std::string four(4, ' ');
    EXPECT_TRUE(BuildSchema(6, "3r2i", four));
    // The report gives the needed length, 5, and the width passed, 4.
    EXPECT_EQ(msg.text(), "\n>>> ERROR(020718.1000) in subroutine \"BuildSchema\"\n\n *** Schema string too long (    5) ***\n"
                          "\n     Maximum Schema length passed =    4\n\n");

    struct Cluster {
        TextEq same;
        const char* in;
        const char* out;
        int n;
    };
    const Cluster cs[] = {{StringsEQ, "rrrii", "3r 2i", 5},     {StringsEQ, "ric", "r i c", 5},
                          {StringsEQ, "iiiiiiiiiiii", "12i", 3}, {StringsEQnc, "iIi", "3i", 2},
                          {StringsEQ, "iIi", "i I i", 5},       {StringsEQ, "  ", "", 0}};
    for (const Cluster& c : cs) {
        SCOPED_TRACE(c.in);
        std::string out(32, '#');
        int n = -1;
        // It returns true exactly when it wrote something; a blank input gives n = 0 and false.
        EXPECT_EQ(ClusterCHAR_(c.same, c.in, out, n), c.n > 0);
        EXPECT_EQ(n, c.n);
        EXPECT_EQ(out.substr(0, static_cast<std::size_t>(n)), c.out);
    }
}

TEST(SmallText, Table) {
    // Words are separated by blanks only, so "a,b" counts as one word until CommaTo turns the
    // commas into blanks.
    EXPECT_EQ(CountWords("  a  bb c "), 3);
    EXPECT_EQ(CountWords("    "), 0);
    EXPECT_EQ(CountWords("a,b"), 1);
    int first = -1;
    // FirstLastNB returns the last non-blank position and sets the first, both 1-based: "  ab c  "
    // gives 6 and 3.
    EXPECT_EQ(FirstLastNB("  ab c  ", first), 6);
    EXPECT_EQ(first, 3);
    std::string t10(10, '#'), t6(6, '#');
    int n = -1;
    IntToTxtC(-1234, t10, n);
    // The number is left-justified and blank-padded, and n is its length.
    EXPECT_EQ(t10, "-1234     ");
    EXPECT_EQ(n, 5);
    IntToTxtC(-1234, t6, n);
    EXPECT_EQ(n, 0);
    IntToTxtC(-123456789, t10, n);
    EXPECT_EQ(t10, "********  ");
    EXPECT_EQ(n, 8);
    std::string b = "1 2 ! note";
    CutAtBang(0, b);
    // CutAtBang blanks everything from the "!" on when its first argument is 0, and keeps the "!"
    // when it is 1; the length of the text stays the same.
    EXPECT_EQ(b, "1 2       ");
    b = "1 2 ! note";
    CutAtBang(1, b);
    EXPECT_EQ(b, "1 2 !     ");
    std::string s = "ab/cd";
    CutAtSlash(-5, s);
    EXPECT_EQ(s, "     ");
    // SlashPos gives the 1-based position of the first slash.
    EXPECT_EQ(SlashPos("ab/cd/"), 3);
    std::string c = "1,2,,3";
    CommaTo(c, ' ');
    EXPECT_EQ(c, "1 2  3");
    EXPECT_EQ(CountWords(c), 3);
    bool l = false;
    EXPECT_TRUE(FlipL(l));
    EXPECT_TRUE(l);
    EXPECT_FALSE(IsUpperTxt(""));
    EXPECT_TRUE(IsUpperTxt("Ab"));
    std::string dst(4, '#');
    AssignC("xy", dst);  // source first
    EXPECT_EQ(dst, "xy  ");
    // Suffixes follow the last two digits: 11 to 13 take "th", and so does 111, while 21 and 122
    // take "st" and "nd".
    const std::pair<int, const char*> ord[] = {{1, "st"},  {2, "nd"},   {3, "rd"},  {4, "th"}, {11, "th"},
                                               {12, "th"}, {13, "th"},  {21, "st"}, {111, "th"}, {122, "nd"}};
    for (const auto& [k, want] : ord) EXPECT_EQ(OrdinalSuffix(k), want) << k;
}

TEST(ReadCILR, ValuesByKindInWordOrder) {
    Out o;
    const int console[] = {6};
    // The arguments are the console units, message unit 0 and NDim 2, the number of slots of each
    // kind the call may use. Reals and integers land in their own arrays in word order.
    EXPECT_FALSE(ReadCILR_c(console, 0, 2, "2r1i/1.5 2.5 7", o.C, o.NC, o.I, o.NI, o.L, o.NL, o.R, o.NR, o.NTot));
    EXPECT_EQ(o.R[0], 1.5);
    EXPECT_EQ(o.R[1], 2.5);
    EXPECT_EQ(o.I[0], 7);
    EXPECT_EQ(o.NR, 2);
    EXPECT_EQ(o.NI, 1);
    EXPECT_EQ(o.NTot, 3);
    EXPECT_EQ(o.I[1], 0);  // the rest of NDim is cleared
    EXPECT_EQ(o.I[2], 9);  // past NDim nothing is touched

    Out m;
    // Texts go to C in word order, padded to 8 characters. "yes" sets L, "-2.5e1" reads as -25 and
    // "+42" as 42, and NTot counts all five words.
    EXPECT_FALSE(ReadCILR_c(console, 0, 3, "clrci/Ab yes -2.5e1 cd +42", m.C, m.NC, m.I, m.NI, m.L, m.NL, m.R,
                            m.NR, m.NTot));
    EXPECT_EQ(m.C[0], "Ab      ");
    EXPECT_EQ(m.C[1], "cd      ");
    EXPECT_TRUE(m.L[0]);
    EXPECT_EQ(m.R[0], -25.0);
    EXPECT_EQ(m.I[0], 42);
    EXPECT_EQ(m.NTot, 5);
}

TEST(ReadCILR, FailuresAndTheirReports) {
    const int console[] = {6};
    core::UnitCapture out(6);
    Out o;
    // NDim 1 is too small for two reals. The call fails with NTot 0, though the first real has
    // already been stored.
    EXPECT_TRUE(ReadCILR_c(console, 0, 1, "2r1i/1.5 2.5 7", o.C, o.NC, o.I, o.NI, o.L, o.NL, o.R, o.NR, o.NTot));
    EXPECT_NE(out.text().find(" *** Max nr of input reals   2 exceeds input dimension   1 ***"), std::string::npos)
        << out.text();
    EXPECT_EQ(o.R[0], 1.5);
    EXPECT_EQ(o.NTot, 0);
    out.clear();
    Out s;
    // "-x" passes CheckCILR, as in the pattern table, but the integer read then rejects it.
    EXPECT_TRUE(ReadCILR_c(console, 0, 2, "i/-x", s.C, s.NC, s.I, s.NI, s.L, s.NL, s.R, s.NR, s.NTot));
    EXPECT_NE(out.text().find(" *** Input type(   1) \"i\" conflicts with input data \"-x\" ***"), std::string::npos);
    // Nine digits do not fit the 8-character integer field: refused, never cut to 12345678.
    out.clear();
    Out big;
    EXPECT_TRUE(ReadCILR_c(console, 0, 2, "i/123456789", big.C, big.NC, big.I, big.NI, big.L, big.NL, big.R, big.NR,
                           big.NTot));
    EXPECT_NE(big.I[0], 12345678);
    out.clear();
    Out e;
    // A pattern with no data succeeds with every count at 0.
    EXPECT_FALSE(ReadCILR_c(console, 0, 2, "3r/", e.C, e.NC, e.I, e.NI, e.L, e.NL, e.R, e.NR, e.NTot));
    EXPECT_EQ(e.NC + e.NI + e.NL + e.NR, 0);
    // a failed check leaves every output untouched
    Out u;
    // The check rejects "x" as a real before anything is read, so NR keeps its -1 marker.
    EXPECT_TRUE(ReadCILR_c(console, 0, 2, "r/x", u.C, u.NC, u.I, u.NI, u.L, u.NL, u.R, u.NR, u.NTot));
    EXPECT_EQ(u.NR, -1);
    EXPECT_NE(out.text().find("*** ERROR(050210.1600) in Fun. ReadCILR_c() from Fun.\"CheckCILR\" ***"),
              std::string::npos);
}

TEST(ReadCILR, FromATextLine) {
    Out o;
    // ReadCILR0 builds one pattern from the type string and the line and reads it with NDim 4.
    EXPECT_FALSE(ReadCILR0("  1. 2. 3.  ", 4, "3r", o.C, o.NC, o.I, o.NI, o.L, o.NL, o.R, o.NR, o.NTot));
    EXPECT_EQ(o.NR, 3);
    EXPECT_EQ(o.R[2], 3.0);
    core::UnitCapture out(6);
    Out b;  // a blank type string makes a pattern that begins with "/": no data at all
    EXPECT_FALSE(ReadCILR0("1 2", 4, "   ", b.C, b.NC, b.I, b.NI, b.L, b.NL, b.R, b.NR, b.NTot));
    EXPECT_EQ(b.NI, 0);
    Out l;
    // "i", "/" and 1999 characters make 2001, past the 2000-character pattern, which is reported
    // as too short an InputType.
    EXPECT_TRUE(ReadCILR0(std::string(1999, '7'), 4, "i", l.C, l.NC, l.I, l.NI, l.L, l.NL, l.R, l.NR, l.NTot));
    EXPECT_NE(out.text().find(" *** Length of \"InputType\" to short ***"), std::string::npos);
    EXPECT_NE(out.text().find(">>> ERROR(061206.1550) in subroutine \"ReadCILR0\" from Fun.\"ReadCILR0_c\""),
              std::string::npos);
}

TEST(ReadCILR, CommentRecordsCaseAndStop) {
    testing::TempDir dir;
    const std::string f = dir.file("c.txt");
    // Lines starting with "!", also after blanks, are skipped as comments. The record "1 2" is
    // read and "next" remains.
    testing::spit(f, "! note\n   ! indented note\n1 2\nnext\n");
    core::OpenRequest how;
    how.file = f;
    how.status = core::FileStatus::Old;
    ASSERT_EQ(core::open(kTypedUnit, how), 0);
    Out o;
    EXPECT_FALSE(ReadCILR2(kTypedUnit, 4, "2i", o.C, o.NC, o.I, o.NI, o.L, o.NL, o.R, o.NR, o.NTot));
    EXPECT_EQ(o.I[0], 1);
    EXPECT_EQ(o.I[1], 2);
    std::string rest;
    EXPECT_EQ(core::read_line(kTypedUnit, rest), 0);  // left after the record it read
    EXPECT_EQ(rest, "next");
    core::UnitCapture out(6);
    // The unit is now at end of file, so the read fails and the report names unit 33.
    EXPECT_TRUE(ReadCILR2(kTypedUnit, 4, "2i", o.C, o.NC, o.I, o.NI, o.L, o.NL, o.R, o.NR, o.NTot));
    EXPECT_NE(out.text().find(" *** Error Reading Unit  33"), std::string::npos);
    core::close(kTypedUnit);

    Out up;  // upper-cased also when a later word fails
    EXPECT_TRUE(ReadCILR_Upper(0, 4, "cci/ab Cd -x", up.C, up.NC, up.I, up.NI, up.L, up.NL, up.R, up.NR, up.NTot));
    EXPECT_EQ(up.C[0], "AB      ");
    EXPECT_EQ(up.C[1], "CD      ");
    Out lo;
    EXPECT_FALSE(ReadCILR_Lower(0, 4, "c/AbC", lo.C, lo.NC, lo.I, lo.NI, lo.L, lo.NL, lo.R, lo.NR, lo.NTot));
    EXPECT_EQ(lo.C[0], "abc     ");
    out.clear();
    Out st;
    // "1" has no decimal point, so it is not a real; ReadCILR_ reports this and throws
    // core::RunStop.
    EXPECT_THROW(ReadCILR_(0, 4, "R/1", st.C, st.NC, st.I, st.NI, st.L, st.NL, st.R, st.NR, st.NTot), core::RunStop);
    EXPECT_NE(out.text().find("*** ERROR(110304.1600) in F.ReadCILR_() from Fun.ReadCILR_c() ***"), std::string::npos);
    // The returning form: the same report, no stop, the case of the texts kept.
    out.clear();
    Out re;
    EXPECT_TRUE(ReadCILR_Ret(0, 4, "R/1", re.C, re.NC, re.I, re.NI, re.L, re.NL, re.R, re.NR, re.NTot));
    EXPECT_NE(out.text().find("*** ERROR(110304.1600) in F.ReadCILR_() from Fun.ReadCILR_c() ***"), std::string::npos);
    out.clear();
    // On success ReadCILR_Ret keeps "AbC" as written and prints nothing.
    EXPECT_FALSE(ReadCILR_Ret(0, 4, "cr/AbC 2.5", re.C, re.NC, re.I, re.NI, re.L, re.NL, re.R, re.NR, re.NTot));
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(re.C[0], "AbC     ");
    EXPECT_EQ(re.R[0], 2.5);
    EXPECT_EQ(re.NTot, 2);
}

TEST(ReadCILR, RealsEqualPythonFloat) {
    const auto table = tsv("typed_record_refs.tsv");
    ASSERT_GT(table.size(), 300U);
    for (const auto& row : table) {
        SCOPED_TRACE(row[0]);
        Out o;
        core::UnitCapture quiet(6);
        // Each row holds a token and Python's float() of it. strtod of the reference is compared
        // with == to the converted real, so the reader's conversion must land on the same double.
        ASSERT_FALSE(ReadCILR0(row[0], 4, "r", o.C, o.NC, o.I, o.NI, o.L, o.NL, o.R, o.NR, o.NTot)) << quiet.text();
        EXPECT_EQ(o.R[0], std::strtod(row[1].c_str(), nullptr));
    }
}

TEST(ReadBlocks, RangeTableForTenBlocks) {
    struct Row {
        const char* word;
        int first, last;
    };
    // The first word is a block range over nB = 10. A reversed range is swapped, an open end runs
    // to 10 and 0 stands for 10. Negatives count back from 10 (-1 is 9, -2 is 8), and values
    // outside are clamped to 1 or 10.
    const Row rows[] = {{"3", 3, 3},  {"2:5", 2, 5},   {"5:2", 2, 5},  {"4:", 4, 10},  {":4", 4, 10},
                        {"0", 10, 10}, {"1:0", 1, 10}, {"-2:-1", 8, 9}, {"-20", 1, 1}, {"15", 10, 10}};
    const int console[] = {6};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.word);
        Out o;
        std::string line = std::string("  ") + r.word + "   ";
        int i1 = -1, i2 = -1;
        EXPECT_FALSE(ReadBlocksCILR0(console, 10, line, 4, "2r", o.C, o.NC, o.I, o.NI, o.L, o.NL, o.R, o.NR, o.NTot,
                                     i1, i2));
        EXPECT_EQ(i1, r.first);
        EXPECT_EQ(i2, r.last);
        // No words follow the range, and the lower-case "2r" needs none, so NTot is 0.
        EXPECT_EQ(o.NTot, 0);
    }
}

TEST(ReadBlocks, ValuesAndFailures) {
    const int console[] = {6};
    Out o;
    int i1 = 0, i2 = 0;
    std::string line = "2:3 1. 2.";
    EXPECT_FALSE(ReadBlocksCILR0(console, 10, line, 4, "2r", o.C, o.NC, o.I, o.NI, o.L, o.NL, o.R, o.NR, o.NTot, i1, i2));
    EXPECT_EQ(i1, 2);
    EXPECT_EQ(i2, 3);
    EXPECT_EQ(o.R[0], 1.0);
    EXPECT_EQ(o.R[1], 2.0);
    EXPECT_EQ(o.NR, 2);
    // The colon in the caller's line has been replaced by a blank.
    EXPECT_EQ(line, "2 3 1. 2.");
    struct Bad {
        const char* line;
        int nb;
        const char* text;
        const char* after;
    };
    // "after" is the line once the call returns: the colons of "x:y" and ":" are blanked before
    // the failure, while that of "2:x" is not.
    const Bad bad[] = {
        {"2.5", 10, " *** First word in \"2.5\" is not an integer (b1) ***", "2.5"},
        {"2:x", 10, " *** Second word in \"2:x\" is not an integer (b2) ***", "2:x"},
        {"x:y", 10, " *** First word in \"x y\" is not an integer (b1) ***", "x y"},
        {":", 10, " *** Syntax error in \" \" ***", " "},
        {"3", 0, " *** nB =    0 < 1 ***", "3"},
        {"2 x", 10, " *** Error in Fun.ReadBlocksCILR0() from Fun.ReadCILR0_c() ***", "2 x"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.line);
        core::UnitCapture out(6);
        std::string l = b.line;
        Out v;
        EXPECT_TRUE(ReadBlocksCILR0(console, b.nb, l, 4, "r", v.C, v.NC, v.I, v.NI, v.L, v.NL, v.R, v.NR, v.NTot, i1, i2));
        EXPECT_NE(out.text().find(b.text), std::string::npos) << out.text();
        EXPECT_EQ(l, b.after);
    }
    std::string blank = "    ";
    Out z;
    // A blank line holds no range: i1 is set to 0, and the call succeeds even with nB 0.
    EXPECT_FALSE(ReadBlocksCILR0(console, 0, blank, 4, "r", z.C, z.NC, z.I, z.NI, z.L, z.NL, z.R, z.NR, z.NTot, i1, i2));
    EXPECT_EQ(i1, 0);
}

}  // namespace
}  // namespace zeview::strings

namespace zeview::strings {
namespace {

// Six slots of each kind, with found flags CF, IF, LF and RF, markers in every value and the
// counts at -1. run passes the positions and types as one request and takes their count from pos.
struct Fields {
    std::array<std::string, 6> C{std::string(4, '#'), std::string(4, '#'), std::string(4, '#'),
                                 std::string(4, '#'), std::string(4, '#'), std::string(4, '#')};
    std::array<int, 6> I{-9, -9, -9, -9, -9, -9};
    std::array<bool, 6> L{}, CF{}, IF{}, LF{}, RF{};
    std::array<double, 6> R{-9, -9, -9, -9, -9, -9};
    int NCF = -1, NC = -1, NIF = -1, NI = -1, NLF = -1, NL = -1, NRF = -1, NR = -1;
    bool all = false, some = false;
    bool run(std::string_view line, std::vector<int> pos, std::vector<std::string> types) {
        const int units[] = {6};
        return DataFound(units, line, static_cast<int>(pos.size()), pos, types, C, CF, NCF, NC, I, IF, NIF, NI, L, LF,
                         NLF, NL, R, RF, NRF, NR, all, some);
    }
};

TEST(FieldData, WordsByPosition) {
    Fields f;
    // Each position picks a word by number, and -1 picks the last word, so C[4] also gets "abc".
    // NC counts the two text fields asked for, and NCF the two found.
    EXPECT_FALSE(f.run("7 2.5 yes abc", {1, 2, 3, 4, -1}, {"i", "r", "l", "c", "c"}));
    EXPECT_EQ(f.I[0], 7);
    EXPECT_EQ(f.R[1], 2.5);
    EXPECT_TRUE(f.L[2]);
    EXPECT_EQ(f.C[3], "abc ");
    EXPECT_EQ(f.C[4], "abc ");
    EXPECT_EQ(f.NC, 2);
    EXPECT_EQ(f.NCF, 2);
    EXPECT_TRUE(f.all);
    EXPECT_TRUE(f.some);
    EXPECT_EQ(f.I[1], -9);  // slots of other kinds are not touched

    Fields m;
    // Position 9 is past the four words, so R[0] keeps -9 and its flag stays false; NR still
    // counts both requests.
    EXPECT_FALSE(m.run("1 2 3 4", {9, 2}, {"r", "r"}));
    EXPECT_EQ(m.R[0], -9);  // a missing word leaves its slot
    EXPECT_FALSE(m.RF[0]);
    EXPECT_FALSE(m.RF[1]);  // "2" is no real
    EXPECT_EQ(m.R[1], 0.0);
    EXPECT_EQ(m.NR, 2);

    Fields s;
    // The word at position 5 is missing: some fields were found, but not all.
    EXPECT_FALSE(s.run("a b", {1, 2, 5}, {"c", "c", "i"}));
    EXPECT_FALSE(s.all);
    EXPECT_TRUE(s.some);

    Fields u;
    core::UnitCapture out(6);
    // Upper-case "R" is not a supported field type; the report comes after the integer before it
    // has been stored.
    EXPECT_TRUE(u.run("1 2", {1, 2}, {"i", "R"}));
    EXPECT_NE(out.text().find(" *** Field Type \"R\" not supported *** "), std::string::npos);
    EXPECT_NE(out.text().find(" *** Error (051118:1210) in Fun.\"DataFound\" from FUN.\"FieldData\" *** "),
              std::string::npos);
    EXPECT_EQ(u.I[0], 1);  // filled before the unsupported field
}

}  // namespace
}  // namespace zeview::strings
