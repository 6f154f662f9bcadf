// Extensions and appending, heading and footer insertion, and the progress line byte for
// byte (backspaces included): the worked examples as tables, layouts counted by hand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/test_util.hpp"

namespace zeview::strings {
namespace {

namespace fs = std::filesystem;
using test::kConsole;

using test::padded;

TEST(Extensions, WorkedExamples) {
    struct Case {
        const char* name;
        std::size_t size;
        const char* ext;
        int result;
        const char* after;
    };
    // The result is one past the new length: "file.dat" has 8 characters and gives 9. An existing
    // dot is kept, so "a.txt" becomes "a.txt.dat". When 4 + 1 + 3 = 8 does not fit a size of 7,
    // the result is 0, the name is left as it was and an error report is written.
    const Case cases[] = {{"file", 8, "dat", 9, "file.dat"}, {"a.txt", 12, "dat", 10, "a.txt.dat"},
                          {"file", 8, "", 6, "file."},      {"file", 7, "dat", 0, "file"}};
    for (const Case& c : cases) {
        std::string name = padded(c.name, c.size);
        core::UnitCapture console(6);
        EXPECT_EQ(AddExtensionL(name, c.ext), c.result) << c.name;
        EXPECT_EQ(name, padded(c.after, c.size));
        if (c.result == 0) {
            EXPECT_EQ(console.text(), "ERROR(110212.1501) in Fun. \"AddExtensionL\":\n   Name dimension too short.\n"
                                      "        Name   Dimension:     7\n        Name      Length:       4\n"
                                      "        Extension Length:       3\n\n");
        }
    }
    // The logical form: true exactly when the extension did not fit.
    for (const Case& c : cases) {
        std::string name = padded(c.name, c.size);
        core::UnitCapture console(6);
        EXPECT_EQ(AddExtensionFun(name, c.ext), c.result <= 0) << c.name;
        EXPECT_EQ(name, padded(c.after, c.size));
    }
    std::string out(10, '#');
    // "run.out" has 7 characters, so the call returns 8, and the rest of the 10-character buffer
    // is filled with blanks.
    EXPECT_EQ(AddExtensionL2("run", "out", out), 8);
    EXPECT_EQ(out, "run.out   ");
    struct Removal {
        const char* name;
        const char* after;
    };
    // A dot in a folder is no extension: the file's own name stays.
    for (const Removal& r : {Removal{"run.01.out", "run.01"}, Removal{"dir.d/file", "dir.d/file"},
                             Removal{"dir.d/run.out", "dir.d/run"}, Removal{"file", "file"}}) {
        std::string n = padded(r.name, 16);
        // Only the text after the last dot of the file's own name is removed, so "run.01.out"
        // keeps ".01".
        RemoveExtension(n);
        EXPECT_EQ(n, padded(r.after, 16));
    }
    std::string n = padded("run.out", 12);
    // False means success here, and a blank extension removes the dot along with the old
    // extension.
    EXPECT_FALSE(ReplaceExtensionFun(n, "dat"));
    EXPECT_EQ(n, padded("run.dat", 12));
    EXPECT_FALSE(ReplaceExtensionFun(n, "  "));
    EXPECT_EQ(n, padded("run", 12));
    struct Point {
        const char* name;
        int p, last;
    };
    // The point is the one-based position of the last dot in the file's own name, or 0 when there
    // is none, and last is the trimmed length. "run.01.out" gives 7 and 10, and ".hidden" gives 1
    // and 7.
    for (const Point& c : {Point{"run.01.out  ", 7, 10}, Point{"   ", 0, 0}, Point{"a.b/run.out ", 8, 11},
                           Point{"../x.y/run  ", 0, 10}, Point{".hidden", 1, 7}}) {
        int p = -1, last = -1;
        FindExtensionPoint(c.name, p, last);
        EXPECT_EQ(p, c.p) << c.name;
        EXPECT_EQ(last, c.last) << c.name;
    }
    std::string rel = padded("../x.y/run", 14);
    // The dot in the folder "x.y" is not taken as an extension, so ".out" is appended.
    EXPECT_FALSE(ReplaceExtensionFun(rel, "out"));
    EXPECT_EQ(rel, padded("../x.y/run.out", 14));
    int f = 0, l = 0;
    EXPECT_TRUE(TrimBoundsC("  ab ", f, l));
    // f*10+l packs both bounds into one number: in "  ab " the first non-blank is at 3 and the
    // last at 4, counting from one.
    EXPECT_EQ(f * 10 + l, 34);
    // Three NUL bytes make the call return false and set both bounds to 1.
    EXPECT_FALSE(TrimBoundsC(std::string(3, '\0'), f, l));
    EXPECT_EQ(f * 10 + l, 11);
    std::string t = padded("abc", 128);
    EXPECT_FALSE(AppendTxtC(t, "_+_"));
    EXPECT_EQ(t, padded("abc_+_", 128));
    t = padded("abc", 6);
    // Trailing blanks of the appended text are dropped, so "xyz" exactly fills the 6 characters.
    EXPECT_FALSE(AppendTxtC(t, "xyz  "));
    EXPECT_EQ(t, "abcxyz");
    t = padded("abc", 6);
    // "wxyz" does not fit after "abc" in 6 characters, so the call returns true and leaves the
    // text unchanged.
    EXPECT_TRUE(AppendTxtC(t, "wxyz"));
    EXPECT_EQ(t, padded("abc", 6));
    EXPECT_FALSE(AppendTxtC(t, "   "));
}

// Each test gets its own scratch directory. entries() counts what is in it, so any file left
// behind by a rewrite shows up.
class InDir : public ::testing::Test {
protected:
    void SetUp() override { file_ = (dir_ / "results.dat").string(); }
    std::string read(const std::string& p) {
        std::ifstream f(p);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    int entries() { return static_cast<int>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator())); }
    zeview::testing::TempDir scratch_;
    const fs::path dir_ = scratch_.path;
    std::string file_;
};

TEST_F(InDir, HeadingsAndFooters) {
    const std::string ab[] = {"A   ", "B"};
    const std::string long_line(600, 'q');
    struct Case {
        const char* what;
        std::string before;
        bool heads;
        int n;
        std::string after;
    };
    // Headings and footers are trimmed, so "A   " is written as "A". With a count of 0 the file is
    // left as it was, trailing blanks included. Otherwise trailing blanks are dropped, a blank
    // line becomes one blank, and lines are cut to 512 characters.
    const Case cases[] = {
        {"two headings", "x\ny\n", true, 2, "A\nB\nx\ny\n"},
        {"two footers", "x\ny\n", false, 2, "x\ny\nA\nB\n"},
        {"empty file", "", true, 2, "A\nB\n"},
        {"count 0", "x  \n", true, 0, "x  \n"},
        {"trailing blanks, blank line, long line", "x  \n   \n" + long_line + "\n", false, 1,
         "x\n \n" + long_line.substr(0, 512) + "\nA\n"},
    };
    for (const Case& c : cases) {
        // The temporary stream writes the content and closes the file at the end of the statement.
        std::ofstream(file_) << c.before;
        // Permissions other than the default are set so the check below can show that rewriting
        // keeps them.
        fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        const bool failed = c.heads ? InsertHeadingsToFile_(kConsole, ab, c.n, 40, 41, file_)
                                    : InsertFootersToFile_(kConsole, ab, c.n, 40, 41, file_);
        EXPECT_FALSE(failed) << c.what;
        EXPECT_EQ(read(file_), c.after) << c.what;
        EXPECT_EQ(entries(), 1) << c.what;  // no working file left beside it
        EXPECT_EQ(fs::status(file_).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        // Units 40 and 41 must be closed after each rewrite.
        EXPECT_FALSE(core::is_open(40) || core::is_open(41));
    }
    std::ofstream(file_) << "x\n";
    // This form writes the result to a separate file and leaves the input unchanged.
    EXPECT_FALSE(InsertHeadingToFile2_(kConsole, "H", 40, 41, file_, (dir_ / "out.dat").string()));
    EXPECT_EQ(read((dir_ / "out.dat").string()), "H\nx\n");
    EXPECT_EQ(read(file_), "x\n");
}

TEST_F(InDir, FailuresLeaveTheFileAlone) {
    std::ofstream(file_) << "x\n";
    core::UnitCapture console(6);
    // Using the same unit for input and output fails, and both the inner and the outer routine
    // report the error.
    EXPECT_TRUE(InsertHeadingToFile_(kConsole, "H", 40, 40, file_));
    EXPECT_EQ(console.text(), "\n >>> ERROR(110202.1405) in \"Fun.InsertHeadingsToFile_()\"\n\n"
                              " *** Same input-output unit Nr.:  40 ***\n"
                              " >>> ERROR(110102.2305) in \"Fun.InsertHeadingToFile_()\" from\n"
                              "                            \"Fun.InsertHeadingsToFile_()\"\n");
    console.clear();
    const std::string missing = (dir_ / "none").string();
    EXPECT_TRUE(InsertFooterToFile_(kConsole, "F", 40, 41, missing));
    EXPECT_EQ(console.text(), "\n >>> ERROR(110220.1410) in \"Fun.InsertFootersToFile_()\"\n *** Input File: \"" +
                                  missing + "\" not found *** \n >>> ERROR(110119.2305) in \"Fun.InsertFooterToFile_()\" from\n"
                                            "                            \"Fun.InsertFootersToFile_()\"\n");
    EXPECT_EQ(read(file_), "x\n");
    EXPECT_EQ(entries(), 1);
    const std::string heads[] = {"H"};
    // An output path in a missing directory fails, but the input file is not changed and both
    // units are closed.
    EXPECT_TRUE(InsertHeadingsToFile2_(kConsole, heads, 1, 40, 41, file_, (dir_ / "no/such/out").string()));
    EXPECT_EQ(read(file_), "x\n");
    EXPECT_FALSE(core::is_open(40) || core::is_open(41));
}

// The progress line: 64 cells (32 for the older form) and as many backspaces, no line end.
TEST(Progress, LinesByteForByte) {
    // The spinner advances across calls (-, \, |), so the shared state is reset first to make the
    // first cell start at "-".
    reset_state();
    const std::string bs64(64, '\b');
    // Each drawn cell is padded to 64 columns and followed by 64 backspaces, which move the cursor
    // back to where the cell began.
    const auto cell64 = [&](const std::string& s) { return padded(s.c_str(), 64) + bs64; };
    core::UnitCapture console(6);
    // Restarting draws the spinner, the label padded to 10 columns and the percentage in five
    // columns: "  0.0".
    MolinitoRobust(6, true, padded("Solving", 10), 0.0f, 0.05f);
    EXPECT_EQ(console.text(), cell64("-Solving   0.0 %"));
    console.clear();
    // 0.01 and 0.03 are each less than the step of 0.05 away from the last drawn 0.0, so neither
    // call draws.
    MolinitoRobust(6, false, padded("Solving", 10), 0.01f, 0.05f);
    MolinitoRobust(6, false, padded("Solving", 10), 0.03f, 0.05f);
    EXPECT_EQ(console.text(), "");
    // The negative fraction is shown by its size, 50.0 %, and the spinner moves on to "\".
    MolinitoRobust(6, false, padded("Solving", 10), -0.5f, 0.05f);
    EXPECT_EQ(console.text(), cell64("\\Solving  50.0 %"));
    console.clear();
    // A negative step draws the label with no percentage.
    MolinitoRobust(6, true, "Grid", 0.3f, -1.0f);
    EXPECT_EQ(console.text(), cell64("-Grid       "));
    console.clear();
    // 7 of 7 draws 100.0 % even though the step is huge, and the label "Run" is not padded.
    MolinitoRobustIofN(6, "Run", 7, 7, 1e9f);
    EXPECT_EQ(console.text(), cell64("\\Run100.0 %"));
    console.clear();
    // The second front end restarts only when asked; the last step always draws, whatever Step.
    MolinitoRobustIofN2(6, true, "Run", 1, 4, 0.3f);
    MolinitoRobustIofN2(6, false, "Run", 2, 4, 0.3f);  // 0.25 on: too near to redraw
    MolinitoRobustIofN2(6, false, "Run", 3, 4, 0.3f);
    MolinitoRobustIofN2(6, false, "Run", -4, 4, 1e9f);
    EXPECT_EQ(console.text(), cell64("-Run 25.0 %") + cell64("\\Run 75.0 %") + cell64("|Run100.0 %"));
    console.clear();

    const std::string bs32(32, '\b');
    // The first call draws the spinner and the label with no percentage, in a 32-column cell
    // followed by 32 backspaces.
    MolinitoRobust0(6, 5, "Count", 10);
    EXPECT_EQ(console.text(), padded("-Count", 32) + bs32);
    console.clear();
    MolinitoRobust0(6, -200, "Count", 10);
    MolinitoRobust0(6, 0, "Count", 10);
    MolinitoRobust0(6, 9, "Count", 10);
    MolinitoRobust0(6, 10, "Count", 10);
    MolinitoRobust0(6, 200, "Count", 10);
    // Of the five calls above, only three draw a cell.
    EXPECT_EQ(console.text(), padded("-Count  0.0 %", 32) + bs32 + padded("\\Count  5.0 %", 32) + bs32 +
                                  padded("-Count100.0 %", 32) + bs32);
    console.clear();

    // A blank label draws only the spinner and one backspace, and the repeated call draws nothing.
    Molinito(6, 0, "  ", 1);
    Molinito(6, 0, "  ", 1);
    // The leading blank of " Wait " is dropped and the spinner follows the label, so six
    // backspaces undo "Wait \".
    Molinito(6, 1, " Wait ", 1);
    EXPECT_EQ(console.text(), std::string("-\b") + "Wait \\\b\b\b\b\b\b");
}

}  // namespace
}  // namespace zeview::strings
