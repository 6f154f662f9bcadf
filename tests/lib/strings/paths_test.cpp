// Path splitting and joining, the separator test, the writable-directory test and the
// trimmed join: the worked examples as tables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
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

TEST(Paths, SplittingAndJoining) {
    struct Case {
        const char* path;
        const char* name;
        const char* dir;
    };
    // Both "\" and "/" count as separators: the name is what follows the last one and the
    // directory runs up to and includes it. Trailing blanks are dropped, and outputs are padded
    // with blanks over their '#' fill.
    const Case cases[] = {{"C:\\data\\run.out", "run.out", "C:\\data\\"},
                          {"data/", "", "data/"},
                          {"   ", "", ""},
                          {"run.out", "run.out", ""},
                          {"a/b\\c/d.e  ", "d.e", "a/b\\c/"}};
    for (const Case& c : cases) {
        std::string name(20, '#'), dir(20, '#');
        EXPECT_FALSE(ExtractFileNameFromDir(kConsole, c.path, name)) << c.path;
        EXPECT_EQ(name, padded(c.name, 20)) << c.path;
        ProduceDirectoryOf_(c.path, dir);
        EXPECT_EQ(dir, padded(c.dir, 20)) << c.path;
    }
    std::string small(3, ' ');
    core::UnitCapture console(6);
    // A name too long for its output is cut to fit, and the call returns true with a report giving
    // both lengths.
    EXPECT_TRUE(ExtractFileNameFromDir(kConsole, "dir/abcd", small));
    EXPECT_EQ(small, "abc");
    EXPECT_EQ(console.text(), "\nERROR(110530.1701), in Fun.ExtractFileNameFromDir()\n\n"
                              " *** Output variable dimension too short ***\n"
                              "        Output Variable Dimension:           3\n"
                              "        Output Name Length:           4\n");

    std::string out(11, '#');
    // AddDirectory joins the two texts as they are; no separator is added, as the next call shows.
    AddDirectory("dir/", "run.out", out);
    EXPECT_EQ(out, "dir/run.out");
    out.assign(12, '#');
    AddDirectory("dir", "run.out", out);
    EXPECT_EQ(out, padded("dirrun.out", 12));
    std::string name = padded("run.out", 10);
    // The joined name needs 11 characters; with room for only 10 the call returns true and leaves
    // name untouched.
    EXPECT_TRUE(AddDirectoryFun("dir/", name));
    EXPECT_EQ(name, padded("run.out", 10));
    name = padded("run.out", 11);
    EXPECT_FALSE(AddDirectoryFun("dir/", name));
    EXPECT_EQ(name, "dir/run.out");
    int L = 0;
    out.assign(16, '#');
    // L receives the directory's length without its trailing blanks: 5 for "data/".
    AddDirectoryL("data/   ", L, "x.in", out);
    EXPECT_EQ(L, 5);
    EXPECT_EQ(out, padded("data/x.in", 16));
    L = 0;
    AddDirectoryL("  data/ ", L, "x.in", out);  // leading blanks do not cut the directory's end
    EXPECT_EQ(L, 5);
    EXPECT_EQ(out, padded("data/x.in", 16));
    L = 0;
    // A blank directory gives just the name.
    AddDirectoryL("   ", L, "x.in", out);
    EXPECT_EQ(out, padded("x.in", 16));
}

TEST(Paths, Separators) {
    struct Case {
        const char* path;
        bool result, dos;
    };
    // Only "/" returns false with dos false, and only "\" returns false with dos true. Both kinds,
    // or neither, return true, and dos, set true before the call, is still true.
    const Case cases[] = {{"a/b", false, false}, {"a\\b", false, true}, {"a\\b/c", true, true}, {"abc", true, true}};
    for (const Case& c : cases) {
        bool dos = true;
        core::UnitCapture console(6);
        EXPECT_EQ(DosUnixFun(kConsole, c.path, dos), c.result) << c.path;
        EXPECT_EQ(dos, c.dos) << c.path;
    }
    core::UnitCapture console(6);
    bool dos = false;
    DosUnixFun(kConsole, "a\\b/c", dos);
    EXPECT_EQ(console.text(), "\nERROR(110207.1128), in Fun.DosUnixFun\n\n\n *** Mixed \\ / => Mixed UNIX|DOS ***\n\n"
                              "     >>> \"a\\b/c\"\n\n\n");
}

TEST(Paths, WritableDirectory) {
    const test::ScratchDir scratch;
    const std::string tmpl = scratch.path;
    const std::string dir = tmpl + "/";
    bool good = false;
    core::UnitCapture console(6);
    // These units are refused: the call returns true and good comes back false.
    for (const int u : {6, 5, 0, -3}) {
        EXPECT_TRUE(CheckGoodDir(kConsole, u, true, dir, good));
        EXPECT_FALSE(good);
    }
    // For a blank directory good follows the third argument.
    EXPECT_FALSE(CheckGoodDir(kConsole, 40, true, "  ", good));
    EXPECT_TRUE(good);
    EXPECT_FALSE(CheckGoodDir(kConsole, 40, false, "  ", good));
    EXPECT_FALSE(good);
    EXPECT_FALSE(CheckGoodDir(kConsole, 40, false, dir, good));
    EXPECT_TRUE(good);
    // A path ending in a file name is judged by its directory.
    EXPECT_FALSE(CheckGoodDir(kConsole, 40, false, dir + "run.out", good));
    EXPECT_TRUE(good);
    // A directory that does not exist sets good false, without the call failing.
    EXPECT_FALSE(CheckGoodDir(kConsole, 40, false, tmpl + "/none/", good));
    EXPECT_FALSE(good);
    EXPECT_TRUE(fs::is_empty(tmpl));  // no test file left, run.out never made
    console.clear();
    // A directory with no separator at all is an error.
    EXPECT_TRUE(CheckGoodDir(kConsole, 40, false, " abc ", good));
    EXPECT_EQ(console.text(), "\nERROR(110522.1103), in Fun.CheckGoodDir\n\n"
                              " *** NEITHER \"\\\" NOR \"/\" found in \"abc\" ***\n\n\n");
}

TEST(TrimmedJoin, TextsAndSmallTests) {
    std::string out(8, '#');
    int n = 0;
    // Both texts are trimmed and joined; n receives the joined length, 4 here.
    CAT_C("  ab  ", " cd ", out, n);
    EXPECT_EQ(out, "abcd    ");
    EXPECT_EQ(n, 4);
    out.assign(4, '#');
    CAT_C("   ", "xyzw", out, n);
    EXPECT_EQ(out, "xyzw");
    EXPECT_EQ(n, 4);
    int i1 = 0, i2 = 0;
    // The bounds of the first word are counted from 1: "ab" starts at 4 and ends at 5, hence 45.
    EXPECT_FALSE(WordBounds1_b("   ab cd", i1, i2));
    EXPECT_EQ(i1 * 10 + i2, 45);
    // A blank text returns true and both bounds come back 0.
    EXPECT_TRUE(WordBounds1_b("   ", i1, i2));
    EXPECT_EQ(i1 + i2, 0);
    // A sign is a number character but not a digit or point; an empty text is neither.
    EXPECT_TRUE(IsNumberCharC("-1"));
    EXPECT_FALSE(IsDigitOrPointC("-1"));
    EXPECT_TRUE(IsDigitOrPointC(".5"));
    EXPECT_FALSE(IsNumberCharC(""));
    std::string t = "runFOO barfoo baz";
    // Every match of the trimmed word is blanked, in any case and even inside longer words.
    BlankFoundWordsC("foo ", t);
    EXPECT_EQ(t, "run    bar    baz");
}

}  // namespace
}  // namespace zeview::strings
