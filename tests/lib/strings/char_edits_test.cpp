// Edits around one character, shortened blank runs, the "!" line with a second mark and the
// words of a text, on the worked examples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "lib/strings/strings.hpp"
#include "lib/strings/test_util.hpp"

namespace zeview::strings {
namespace {

using test::padded;

TEST(CharEdits, CutsAroundACharacter) {
    std::string t = "abc ! comment";
    // Everything after the first '!' is blanked, and the text keeps its 13 characters.
    BlankAfterChrC("!", t);
    EXPECT_EQ(t, padded("abc !", 13));
    t = "abc def";
    BlankAfterChrC(" ", t);
    EXPECT_EQ(t, padded("abc", 7));
    t = "key:value";
    // The third argument 1 keeps the ':' and 0 blanks it as well.
    BlankFromChrC(":", t, 1);
    EXPECT_EQ(t, padded("key:", 9));
    t = "key:value";
    BlankFromChrC(":", t, 0);
    EXPECT_EQ(t, padded("key", 9));
    t = "abc:";
    BlankFromChrC(":", t, 1);
    EXPECT_EQ(t, "abc ");
    t = "key:value";
    // Blanks everything before the ':', including the ':' itself when the last argument is 0.
    BlankToChrC(":", t, 0);
    EXPECT_EQ(t, "    value");
    t = "key:value";
    BlankToChrC(":", t, 1);
    EXPECT_EQ(t, "   :value");
    t = "a.b.c";
    // Every '.' is replaced, not only the first.
    BlankChrC(".", t);
    EXPECT_EQ(t, "a b c");
}

TEST(CharEdits, BlankRunsSplitAndMarks) {
    struct Row {
        int n;
        const char* in;
        const char* out;
    };
    // Each blank run, leading runs included, is cut to at most n blanks. The text keeps its
    // length, with the freed places blank at the end.
    const Row rows[] = {{1, "a   b    c", "a b c"}, {0, "a   b    c", "abc"}, {1, "   a", " a"}, {2, "a b   ", "a b"}};
    for (const Row& r : rows) {
        std::string t = r.in;
        int n = r.n;
        LimitBlankRunsC(n, t);
        EXPECT_EQ(t, padded(r.out, t.size())) << r.in;
    }
    // A negative limit is set to 0 in the caller's variable, and all blanks are then removed.
    int neg = -3;
    std::string t = "a  b";
    LimitBlankRunsC(neg, t);
    EXPECT_EQ(neg, 0);
    EXPECT_EQ(t, "ab  ");

    struct Drop {
        const char* c;
        const char* in;
        const char* out;
    };
    const Drop drops[] = {{" ", "a   b    c", "a b c"}, {",", "a,  b, c", "a, b,c"}, {",", "a,b", "a,b"},
                          {" ", "   a", " a"},         {"x", "x ", "x"},           {"", "a  b", "a  b"}};
    for (const Drop& d : drops) {
        std::string txt = d.in;
        // Compared at the input's own length, because the text keeps its size. An empty character
        // leaves the text unchanged.
        DropBlankAfterChrC(d.c, txt);
        EXPECT_EQ(txt, padded(d.out, txt.size())) << d.in;
    }

    std::string left(11, '#'), right(11, '#');
    int err = -1;
    // err comes back 0 when '=' is found.
    SplitAtChrC("key = value", "=", left, right, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(left, padded("key", 11));
    EXPECT_EQ(right, "      value");
    std::string l3(3, '#'), r3(3, '#');
    SplitAtChrC("a=b", "=", l3, r3, err);
    EXPECT_EQ(l3, "   ");
    EXPECT_EQ(r3, "   ");
    // A text without '=' gives err 1.
    SplitAtChrC("ab", "=", l3, r3, err);
    EXPECT_EQ(err, 1);

    std::string m = "  ! @ level 3";
    int i1 = 0, i2 = 0;
    // i1 and i2 are the 1-based positions of '!' and '@' (3 and 5), and the text up to and
    // including the mark is blanked.
    EXPECT_TRUE(ScanCharsC(m, "@", true, i1, i2));
    EXPECT_EQ(i1, 3);
    EXPECT_EQ(i2, 5);
    EXPECT_EQ(m, "      level 3");
    m = "! comment";
    // Without the second mark, the call returns false and the line is left untouched.
    EXPECT_FALSE(ScanCharsC(m, "@", true, i1, i2));
    EXPECT_EQ(m, "! comment");
    EXPECT_EQ(MinI(-2, 3), -2);
    EXPECT_EQ(MaxI(-2, 3), 3);
}

TEST(CharEdits, Words) {
    std::vector<std::string> w(3, std::string(2, '#'));
    int n = 0;
    // Words are taken from position 1 into three two-character slots. n counts the words found,
    // and shorter words are blank-padded.
    GetWords(" ab  c d ", 1, 3, n, w);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(w[0], "ab");
    EXPECT_EQ(w[1], "c ");
    EXPECT_EQ(w[2], "d ");
    // Starting at position 3, inside "ab", gives "b" as the first word.
    GetWords(" ab  c d ", 3, 3, n, w);
    EXPECT_EQ(w[0], "b ");
    core::UnitCapture out(6);
    // Four words for three slots halts the run after the report is written.
    EXPECT_THROW(GetWords("a b c d", 1, 3, n, w), core::RunStop);
    EXPECT_NE(out.text().find("     nwords =     4   maxwords =     3"), std::string::npos) << out.text();
    out.clear();
    // A three-character word does not fit a two-character slot, which also halts.
    EXPECT_THROW(GetWords("abc", 1, 3, n, w), core::RunStop);
    EXPECT_NE(out.text().find("       word # =     1        chr # =   3     word Len =   2"), std::string::npos)
        << out.text();
}

}  // namespace
}  // namespace zeview::strings
