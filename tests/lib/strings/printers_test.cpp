// Labelled values and lines on unit lists, rules of one character, numbers in a field of a
// name and the x-y table in a numbered file: the worked examples as tables. The real fields
// are as gfortran writes (the g16.6 and e16.6 fields of these values taken from its output).
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/test_util.hpp"
#include "support/temp_dir.hpp"

namespace zeview::strings {
namespace {

namespace fs = std::filesystem;
using test::kConsole;
using test::ScratchDir;
// Unit 6 listed twice, so everything sent to this list appears twice in the capture.
const int kTwice[] = {6, 6};

TEST(Printers, ValueRecords) {
    struct Row {
        const char* name;
        std::function<void()> call;
        std::string want;
    };
    const std::vector<int> neg{-5, -12}, three{1, 2, 3}, big{1000000000};
    const std::vector<double> reals{0.25, -1.0e7};
    // Each row compares the whole captured text. The last two integers are the blank lines written
    // before and after the record, as the two-unit row shows. Values wider than their field become
    // stars, the count stops at the vector's end, the indent stops at 512 blanks, and a blank
    // label or a zero count writes an empty record. A false flag or a negative count writes
    // nothing at all. Reals take the g16.6 field, except where the mixed and tab rows write
    // e-form.
    const Row rows[] = {
        {"w indent 2", [] { PrnVecI_w(true, kConsole, 2, "n =", 7, 0, 0); }, "  n =7\n"},
        {"w2 9 and 3", [] { PrnVecI_w2(true, kConsole, 0, "v:", 9, 3, 0, 0); }, "v: 9 3\n"},
        {"w3 equal widths run together", [] { PrnVecI_w3(true, kConsole, 0, "v", 1, 2, 3, 0, 0); }, "v123\n"},
        {"w4 99", [] { PrnVecI_w4(true, kConsole, 0, "v", 99, 1, 2, 3, 0, 0); }, "v 99  1  2  3\n"},
        {"w5 8 stays one wide", [] { PrnVecI_w5(true, kConsole, 0, "v", 8, 0, 1, 2, 3, 0, 0); }, "v80123\n"},
        {"negatives", [&] { PrnVecI(true, kConsole, 0, "a", 2, neg, 0, 0); }, "a**\n"},
        {"capped at 9", [&] { PrnVecI(true, kConsole, 0, "a", 1, big, 0, 0); }, "a*********\n"},
        {"count past the array", [&] { PrnVecI(true, kConsole, 0, "a", 9, three, 0, 0); }, "a123\n"},
        {"no values", [&] { PrnVecI(true, kConsole, 0, "a", 0, three, 0, 0); }, "a\n"},
        {"indent 600", [] { PrnVecI_w(true, kConsole, 600, "x", 1, 0, 0); }, std::string(512, ' ') + "x1\n"},
        {"blank label", [] { PrnVecI_w(true, kConsole, 3, "   ", 1, 1, 1); }, "\n\n\n"},
        {"flag false", [] { PrnVecI_w(false, kConsole, 3, "x", 1, 5, 5); }, ""},
        {"negative count", [&] { PrnVecI(true, kConsole, 0, "a", -1, three, 2, 2); }, ""},
        {"two units", [] { PrnVecI_w(true, kTwice, 0, "u", 4, 1, 0); }, "\nu4\n\nu4\n"},
        {"real 0.25", [] { PrnVecR_v(true, kConsole, 0, "r", 0.25, 0, 0); }, "r    0.250000    \n"},
        {"reals", [&] { PrnVecR(true, kConsole, 1, "r", 2, reals, 0, 0); }, " r    0.250000       -0.100000E+08\n"},
        {"v2 to v5", [] { PrnVecR_v3(true, kConsole, 0, "r", 1.0, 2.0, 3.0, 0, 0); },
         "r     1.00000         2.00000         3.00000    \n"},
        {"v2 fixed then exponent", [] { PrnVecR_v2(true, kConsole, 1, "v2:", 0.5, 1234567.0, 0, 0); },
         " v2:    0.500000        0.123457E+07\n"},
        {"v5 small, zero and near a million", [] { PrnVecR_v5(true, kConsole, 0, "v5", -0.05, 0.1, 999999.4, 1e-3, 0.0, 0, 0); },
         "v5   -0.500000E-01    0.100000         999999.        0.100000E-02     0.00000    \n"},
        {"tab 2 10 1.5", [] { PrnTabIR(true, kConsole, 0, "t", 2, 10, 1.5, 0, 0); }, "t 210    0.150000E+01\n"},
        {"mixed guards", [&] { PrnVecIR(true, kConsole, 0, "m", 0, three, 0, reals, 0, 0); }, ""},
        {"mixed reals only", [&] { PrnVecIR(true, kConsole, 0, "m", 0, three, 1, reals, 0, 0); }, "m    0.250000E+00\n"},
        {"mixed ints only", [&] { PrnVecIR(true, kConsole, 0, "m", 3, three, 0, reals, 0, 0); }, "m123\n"},
    };
    for (const Row& r : rows) {
        core::UnitCapture console(6);
        r.call();
        EXPECT_EQ(console.text(), r.want) << r.name;
    }
    // Formats 0.25 directly, confirming the field the "real 0.25" row expects.
    EXPECT_EQ(core::fmt("(a,g16.6)", "r", 0.25), "r    0.250000    ");
}

TEST(Printers, LinesCommentsAndRules) {
    core::UnitCapture console(6);
    int counter = 4;
    // The counter grows on every call, but an empty unit list prints nothing.
    WriteComment("110322:2000", {}, counter, 1, 1);
    EXPECT_EQ(counter, 5);
    EXPECT_EQ(console.text(), "");
    WriteComment("110322:2000", kConsole, counter, 1, 0);
    // The counter's new value, 6, is printed after the one blank line asked for before it.
    EXPECT_EQ(console.text(), "\nComment(110322:2000):     6\n");
    console.clear();
    const std::vector<std::string> texts{"one  ", "   ", " two"};
    // Each of the three texts gets its own blank line before it; trailing blanks are cut, leading
    // ones kept, and a blank text is an empty line.
    WriteLinesN(kConsole, 3, texts, 1, 0);
    EXPECT_EQ(console.text(), "\none\n\n\n\n two\n");
    console.clear();
    WriteLinesN(kConsole, 0, texts, 1, 1);
    WriteLineN(kConsole, "x  ", 0, 2);
    WriteBlankLinesN(kTwice, 2);
    WriteBlankLinesN(kConsole, -1);
    // A zero count writes nothing, "x" takes its two blank lines after, two blank lines go to each
    // of the two units, and -1 writes none: seven line ends in all.
    EXPECT_EQ(console.text(), "x\n\n\n\n\n\n\n");
    console.clear();
    std::string blank(4, ' '), total = "Total";
    // With a blank text only the rule is written; with "Total" the rule follows it after the
    // two-blank gap.
    EXPECT_FALSE(WriteCHARn(6, "-", 40, 0, blank));
    EXPECT_FALSE(WriteCHARn(6, "-", 5, 2, total));
    EXPECT_EQ(console.text(), std::string(40, '-') + "\nTotal  -----\n");
    console.clear();
    std::string abc = "abc       ";
    // Unit 0 writes nothing but puts the gap and the rule after the trimmed text. With 9
    // characters asked for, only 6 fit, since the text keeps its 10-character length.
    EXPECT_FALSE(WriteCHARn(0, "*", 4, 1, abc));
    EXPECT_EQ(abc, "abc ****  ");
    abc = "abc       ";
    EXPECT_FALSE(WriteCHARn(0, "*", 9, 1, abc));
    EXPECT_EQ(abc, "abc ******");
    abc = "abc       ";
    EXPECT_FALSE(WriteCHARn(-6, "*", 2, 1, abc));  // the record of the text as it was
    EXPECT_EQ(abc, "abc **    ");
    EXPECT_FALSE(WriteCHARn(6, "", 2, 1, abc));
    EXPECT_EQ(console.text(), "abc **\n");
    console.clear();
    // An oversized record is refused with a report, and the call returns true.
    EXPECT_TRUE(WriteCHARn(6, "=", 2147483647, 5, abc));
    EXPECT_EQ(console.text(), "ERR??? - WriteCHARn: a record of more than 1000000 characters is refused\n");
    console.clear();
    EXPECT_TRUE(WriteCHARn(71, "=", 3, 0, abc));  // unit 71 is not open
    EXPECT_EQ(console.text(), "\n>>> ERROR(060520:1201) in Fun.\"WriteCHARn\":\n\n\n\n *** Failed to write to unit =   71 ***\n\n\n");
}

TEST(NumberedTexts, FieldTable) {
    struct Row {
        std::string txt, fill;
        int pos, nrdig, nr;
        bool fails;
        std::string after;
    };
    // The number is written in nrdig characters starting at pos, counted from 1: in
    // "gridmaninv_0000.tmp" characters 12 to 15 are "0000", so 7 gives "0007". With fill "" or "0"
    // the field is padded with zeros, and with " 0" with blanks; -3 needs two characters. A
    // failing row leaves the text as it was and writes a report; a successful row writes nothing.
    // -1000000000 in ten characters gives ten stars without failing.
    const Row rows[] = {
        {"gridmaninv_0000.tmp", "", 12, 4, 7, false, "gridmaninv_0007.tmp"},
        {"gridmaninv_0000.tmp", "", 12, 4, 1000, false, "gridmaninv_1000.tmp"},
        {"gridmaninv_0000.tmp", "", 12, 4, 12345, true, "gridmaninv_0000.tmp"},
        {"frame____.png", "0", 6, 4, 42, false, "frame0042.png"},
        {"frame____.png", " 0", 6, 4, 42, false, "frame  42.png"},
        {"ab___", "", 3, 2, -3, false, "ab-3_"},
        {"ab___", "", 3, 1, -3, true, "ab___"},
        {"ab___", "", 3, 0, 5, true, "ab___"},
        {"ab___", "x", 3, 2, 42, false, "ab42_"},
        {std::string(12, '_'), "", 1, 10, -1000000000, false, std::string(10, '*') + "__"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.txt + " " + std::to_string(r.nr));
        core::UnitCapture console(6);
        std::string t = r.txt;
        EXPECT_EQ(MovieTxt2_(kConsole, r.fill, t, r.pos, r.nrdig, r.nr), r.fails);
        EXPECT_EQ(t, r.after);
        EXPECT_EQ(console.text().empty(), !r.fails);
    }
    core::UnitCapture console(6);
    std::string t = "gridmaninv_0000.tmp";
    // The report gives the field size, the digit count needed and the number itself.
    EXPECT_TRUE(MovieTxt2_(kConsole, "", t, 12, 4, 12345));
    EXPECT_EQ(console.text(), "\nERROR(020618:1100), in F.MovieTxt2_()\n\n NrDig exceeded in sub. MovieTxt\n"
                              "  NrDig            =           4\n  Nr digits        =           5\n"
                              "  Nr to be printed =       12345\n");
    // MovieTxt throws RunStop on the case MovieTxt2_ reports.
    EXPECT_THROW(MovieTxt(t, 12, 4, 12345), core::RunStop);
    std::string long_enough(20, ' ');
    console.clear();
    // More than 10 digits stops the run, even with room in the text.
    EXPECT_THROW(MovieTxt2_(kConsole, "", long_enough, 1, 11, 1), core::RunStop);
    EXPECT_NE(console.text().find(" Max NrDig exceeded in sub. MovieTxt"), std::string::npos);
    std::string short_text(5, ' ');
    console.clear();
    // With more digits than the text's 5 characters, the length report comes before the stop.
    EXPECT_THROW(MovieTxt2_(kConsole, "", short_text, 1, 11, 1), core::RunStop);
    EXPECT_NE(console.text().find(" Character length exceeded in sub. MovieTxt"), std::string::npos);
    console.clear();
    EXPECT_THROW(MovieTxt2_(kConsole, "", short_text, 0, 2, 1), core::RunStop);  // never before the text
}

using zeview::testing::slurp;

TEST(XYTable, NumberedNames) {
    // Names without a directory, as the numbering reads the whole name; and none of the
    // scratch folder's, whose length would take from the name's limit.
    const zeview::testing::InTempDir dir;
    const std::array<double, 2> x{1.5, 2.25}, y{-1.0, 0.5};
    struct Row {
        std::string in;
        int nrdig, nr;
        std::string out;  // the file written, in the directory
    };
    // The field is "_" and nrdig digits put before the first dot, or at the end when there is
    // none; a dot that opens the name does not count. With nrdig below 1 or a negative nr the name
    // is used as given and fileo is not written.
    const Row rows[] = {
        {"results.dat", 4, 7, "results_0007.dat"}, {"curve", 3, 12, "curve_012"}, {".profile", 4, 1, ".profile_0001"},
        {"a.b.c", 2, 5, "a_05.b.c"},              {"plain.txt", 0, 7, "plain.txt"}, {"plain2.txt", 3, -1, "plain2.txt"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.in);
        std::string fileo(40, '#');
        // The two blanks in front show that leading blanks are dropped before numbering.
        PrnXY("  " + r.in, fileo, r.nrdig, r.nr, 61, "wri unk", false, 1, 2, x, y);
        EXPECT_TRUE(fs::exists(r.out));
        EXPECT_FALSE(core::is_open(61));
        if (r.nrdig >= 1 && r.nr >= 0) EXPECT_EQ(fileo, r.out + std::string(40 - r.out.size(), ' '));
        else EXPECT_EQ(fileo, std::string(40, '#'));
    }
    // Layout 1 writes an x and a y on each line.
    EXPECT_EQ(slurp("curve_012"), "   1.5000000000000000       -1.0000000000000000     \n"
                                  "   2.2500000000000000       0.50000000000000000     \n");
    std::string fileo(200, ' ');
    fs::create_directory("sub");  // a name with a folder in it
    PrnXY("sub/t2", fileo, 0, 0, 61, "wri unk", false, 2, 1, x, y);
    // Layout 2 puts the point's index before x and y.
    EXPECT_EQ(slurp("sub/t2"), "           1   1.5000000000000000       -1.0000000000000000     \n");
    std::string tiny(13, ' ');  // room for the field but not for the whole extension
    PrnXY("sub/abc.extension", tiny, 2, 3, 61, "wri unk", false, 1, 1, x, y);
    // fileo holds 13 characters, so the numbered name and the file made are cut to
    // "sub/abc_03.ex".
    EXPECT_EQ(tiny, "sub/abc_03.ex");
    EXPECT_TRUE(fs::exists(tiny));
}

TEST(XYTable, UnitAsItStandsAndStops) {
    ScratchDir dir;
    const std::array<double, 2> x{1.0, 2.0}, y{3.0, 4.0};
    int st = 0;
    core::OPNAUX(62, dir.path + "/mine", 1, st);
    std::string fileo(50, ' ');
    // A blank name writes to the unit as it stands; with no points nothing is written and the unit
    // stays open.
    PrnXY("   ", fileo, 4, 1, 62, "", false, 1, 0, x, y);  // nothing to write: the unit stays open
    EXPECT_TRUE(core::is_open(62));
    // With points written, the unit is closed afterwards.
    PrnXY("", fileo, 4, 1, 62, "", false, 1, 2, x, y);
    EXPECT_FALSE(core::is_open(62));
    EXPECT_EQ(slurp(dir.path + "/mine"), "   1.0000000000000000        3.0000000000000000     \n"
                                         "   2.0000000000000000        4.0000000000000000     \n");
    core::UnitCapture console(6);
    // With the stop flag true the run stops after its report, even with nothing to write.
    EXPECT_THROW(PrnXY("", fileo, 0, 0, 62, "", true, 1, 0, x, y), core::RunStop);
    EXPECT_EQ(console.text(), " ----------------------------------\n  >>> Forced Stop from Sub.PrnXY()\n"
                              " ----------------------------------\n");
    console.clear();
    // Layout 3 is refused with a program error and a stop, after the file was already created.
    EXPECT_THROW(PrnXY(dir.path + "/c3", fileo, 0, 0, 62, "wri unk", false, 3, 2, x, y), core::RunStop);
    EXPECT_TRUE(fs::exists(dir.path + "/c3"));  // opened before the layout is checked
    EXPECT_NE(console.text().find("\n\n *** Caso:   3 not supported ***\n\n\n"), std::string::npos);
    EXPECT_NE(console.text().find("PROGRAM ERROR(090826.1601):     1, in Sub.PrnXY"), std::string::npos);
    core::close(62);
    console.clear();
    // A failed opening reports the file and stops.
    EXPECT_THROW(PrnXY(dir.path + "/no/dir/f", fileo, 0, 0, 62, "wri unk", false, 1, 2, x, y), core::RunStop);
    EXPECT_NE(console.text().find("\n\n *** Error opening \"" + dir.path + "/no/dir/f\" ***\n\n\n"), std::string::npos);
    EXPECT_NE(console.text().find("  >>> ERROR Forced Stop from Sub.PrnXY()\n " + std::string(39, '-')), std::string::npos);
    console.clear();
    std::string small(8, ' ');
    // fileo is too short for "results_0007.dat", so numbering hits MovieTxt's length error and the
    // run stops.
    EXPECT_THROW(PrnXY("results.dat", small, 4, 7, 62, "wri unk", false, 1, 2, x, y), core::RunStop);
    EXPECT_NE(console.text().find(" Character length exceeded in sub. MovieTxt"), std::string::npos);
}

}  // namespace
}  // namespace zeview::strings
