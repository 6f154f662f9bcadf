// Node point location files: RDNODEPT on fixtures, NODEPTIN with typed answers.
//
// Every case uses SCALE 2, ORIGIN (10, 20, 30), ROT a quarter turn about z
// (x' = -y, y' = x) and TRANS (100, 200, 300). Worked by hand for the points of
// three.ppt: (1, 2, 3) -> XLOC (0.5, 1, 1.5), p = (10.5, 21, 31.5), XGLOB (79, 210.5, 331.5);
// (0, 0, 0) -> XGLOB (80, 210, 330); (-2, 4, 0.5) -> XLOC (-1, 2, 0.25), XGLOB (78, 209, 330.25).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/nodept.hpp"

namespace zeview::core {
namespace {

// Fixture directory with its closing slash, so that a bare file name, or a typed answer built from
// it, can be appended directly.
const std::string kNodes = std::string(ZEVIEW_TEST_DATA) + "/core/nodes/";

constexpr std::array<float, 3> kOrigin{10.0F, 20.0F, 30.0F};
// Read by columns, the matrix sends (x, y, z) to (-y, x, z): the first column (0, 1, 0) takes x
// and the second (-1, 0, 0) takes y. Applied to p = (10.5, 21, 31.5) it gives (-21, 10.5, 31.5),
// and adding kTrans gives (79, 210.5, 331.5).
constexpr std::array<float, 9> kRot{0.0F, 1.0F, 0.0F, -1.0F, 0.0F, 0.0F, 0.0F, 0.0F, 1.0F};  // by columns
constexpr std::array<float, 3> kTrans{100.0F, 200.0F, 300.0F};
constexpr float kScale = 2.0F;

// Arrays sized for maxpt points, each point taking three consecutive floats from index 3*i. Every
// slot starts at -1, so a slot the reader never wrote can be told apart from a written zero.
struct Nodes {
    explicit Nodes(int maxpt) : ids(maxpt, -1), xloc(3 * maxpt, -1.0F), xglob(3 * maxpt, -1.0F) {}
    std::vector<int> ids;
    std::vector<float> xloc;
    std::vector<float> xglob;
    // The capacity handed to the readers as their array bound; it counts the ids, not the points
    // read.
    int maxpt() const { return static_cast<int>(ids.size()); }
    std::array<float, 3> loc(int i) const { return {xloc[3 * i], xloc[3 * i + 1], xloc[3 * i + 2]}; }
    std::array<float, 3> glob(int i) const { return {xglob[3 * i], xglob[3 * i + 1], xglob[3 * i + 2]}; }
};

using V3 = std::array<float, 3>;

// Opens a fixture as an existing file on the given unit, so the reader finds its unit already
// open.
void open_nodes(int unit, const std::string& name) {
    OpenRequest how;
    how.file = kNodes + name;
    how.status = FileStatus::Old;
    ASSERT_EQ(open(unit, how), IO_OK) << name;
}

TEST(RDNODEPT, ReadsAndPlacesThePoints) {
    Nodes nd(10);
    open_nodes(40, "three.ppt");
    UnitCapture unit6(6);
    int npt = -1;
    int nread = -1;
    // npt and nread start at -1, so the checks see both of them set by the call.
    RDNODEPT(40, npt, nd.ids, nd.xloc, nd.xglob, nd.maxpt(), nread, kScale, kOrigin, kRot, kTrans);
    EXPECT_EQ(unit6.text(),
              " Node point location file contains    3 node points\n"
              "    3 node points successfully read\n");
    EXPECT_EQ(npt, 3);
    EXPECT_EQ(nread, 3);
    // A complete read leaves unit 40 closed.
    EXPECT_FALSE(is_open(40));
    EXPECT_EQ(nd.ids[0], 1);
    EXPECT_EQ(nd.ids[1], 2);
    EXPECT_EQ(nd.ids[2], 7);
    // Each local point is the file point divided by kScale: (1, 2, 3) / 2 = (0.5, 1, 1.5).
    EXPECT_EQ(nd.loc(0), (V3{0.5F, 1.0F, 1.5F}));
    EXPECT_EQ(nd.glob(0), (V3{79.0F, 210.5F, 331.5F}));
    EXPECT_EQ(nd.loc(1), (V3{0.0F, 0.0F, 0.0F}));
    EXPECT_EQ(nd.glob(1), (V3{80.0F, 210.0F, 330.0F}));
    // (-2, 4, 0.5) / 2 = (-1, 2, 0.25). Adding the origin gives (9, 22, 30.25), rotating gives
    // (-22, 9, 30.25), and adding kTrans gives (78, 209, 330.25).
    EXPECT_EQ(nd.loc(2), (V3{-1.0F, 2.0F, 0.25F}));
    EXPECT_EQ(nd.glob(2), (V3{78.0F, 209.0F, 330.25F}));
    // Only three points were read, so the fourth id keeps its -1.
    EXPECT_EQ(nd.ids[3], -1);
}

TEST(RDNODEPT, ShortFullBadAndEmptyFiles) {
    struct Case {
        const char* file;
        int maxpt;
        int nread;
        std::string console;
    };
    const std::string wrn456 =
        " WRN456 - Unexpected end of file reached while\n"
        "          Reading node point location file:\n";
    // short.ppt announces 5 points but ends after 3. three.ppt, with room for 2, skips its third.
    // bad.ppt fails after one good point. empty.ppt ends before its count, so no count line is
    // printed and nothing is read.
    const Case cases[] = {
        {"short.ppt", 10, 3,
         " Node point location file contains    5 node points\n" + wrn456 + "    3 node points successfully read\n"},
        {"three.ppt", 2, 2,
         " Node point location file contains    3 node points\n"
         " WRN427 - Only dimensioned for    2 nodes. Some points skipped\n"
         "    2 node points successfully read\n"},
        {"bad.ppt", 10, 1,
         " Node point location file contains    3 node points\n"
         " ERR455 - Error reading node point location file:\n"
         "    1 node points successfully read\n"},
        {"empty.ppt", 10, 0, wrn456 + " ERROR - no node points successfully read\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Nodes nd(c.maxpt);
        open_nodes(40, c.file);
        UnitCapture unit6(6);
        int npt = -1;
        int nread = -1;
        RDNODEPT(40, npt, nd.ids, nd.xloc, nd.xglob, nd.maxpt(), nread, kScale, kOrigin, kRot, kTrans);
        EXPECT_EQ(unit6.text(), c.console);
        // npt comes back equal to the number read, whatever the file announced.
        EXPECT_EQ(npt, c.nread);
        EXPECT_EQ(nread, c.nread);
        // Every fixture that yields a point starts with (1, 2, 3), placed as in the first test.
        if (c.nread > 0) {
            EXPECT_EQ(nd.glob(0), (V3{79.0F, 210.5F, 331.5F}));
        }
        // Closes unit 40 however the read ended, so the next case can open it again.
        close(40);
    }
}

// The question NODEPTIN asks for a file name, after a blank line; a blank answer switches to typed
// points.
const std::string kAsk =
    "\n"
    " Enter node point location file name (input)\n"
    " (BLANK for manual input)\n";

// n5 is the point number as printed, right-aligned in five columns. The prompt has no line end
// because the answer follows on the same line.
std::string point_prompt(const char* n5) {
    return std::string(" Enter coordinates for node point") + n5 + " or QUIT to terminate input\n X Y Z =>";
}

TEST(NODEPTIN, TypedPoints) {
    Nodes nd(10);
    int npt = 0;
    int nread = -1;
    // A blank file name for manual input, point 1 whole, point 2 split over two lines (-2 4, then
    // 0.5), and q to end at point 3.
    UnitFeed feed("\n1 2 3\n-2 4\n0.5\nq\n");
    UnitCapture unit6(6);
    NODEPTIN(npt, nd.ids, nd.xloc, nd.xglob, nd.maxpt(), nread, kScale, kOrigin, kRot, kTrans);
    // Two numbers on the answer line: VINPUT goes on behind two blanks for the third.
    EXPECT_EQ(unit6.text(), kAsk + point_prompt("    1") + point_prompt("    2") + "  " + point_prompt("    3") +
                                "    2 node points successfully read\n");
    // Only two points were typed, since point 3's prompt was answered with the quit.
    EXPECT_EQ(npt, 2);
    EXPECT_EQ(nread, 2);
    EXPECT_EQ(nd.ids[0], 1);
    EXPECT_EQ(nd.ids[1], 2);
    EXPECT_EQ(nd.glob(0), (V3{79.0F, 210.5F, 331.5F}));
    EXPECT_EQ(nd.loc(1), (V3{-1.0F, 2.0F, 0.25F}));
    EXPECT_EQ(nd.glob(1), (V3{78.0F, 209.0F, 330.25F}));
}

TEST(NODEPTIN, TypingStopsWhenTheArraysAreFull) {
    // Room for one point: once it is typed the arrays are full, so the input ends without a second
    // prompt and needs no quit.
    Nodes nd(1);
    int npt = 0;
    int nread = -1;
    UnitFeed feed("\n1 2 3\n");
    UnitCapture unit6(6);
    NODEPTIN(npt, nd.ids, nd.xloc, nd.xglob, nd.maxpt(), nread, kScale, kOrigin, kRot, kTrans);
    EXPECT_EQ(unit6.text(), kAsk + point_prompt("    1") + "    1 node points successfully read\n");
    EXPECT_EQ(nread, 1);
}

TEST(NODEPTIN, QuitBeforeAnyPointAborts) {
    struct Case {
        const char* what;
        int npt;
        const char* answers;
        int npt_after;
    };
    // With npt 0 the first question is the file name. With 4 points held the first question is add
    // or replace, and quitting there keeps the 4. An empty feed ends the input at the first
    // question and aborts the same way.
    const Case cases[] = {
        {"quit at the file name", 0, "QUIT\n", 0},
        {"quit at the first point", 0, "\nq\n", 0},
        {"end of input", 0, "", 0},
        {"quit at add or replace", 4, "quit\n", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Nodes nd(10);
        int npt = c.npt;
        int nread = -1;
        UnitFeed feed(c.answers);
        UnitCapture unit6(6);
        NODEPTIN(npt, nd.ids, nd.xloc, nd.xglob, nd.maxpt(), nread, kScale, kOrigin, kRot, kTrans);
        EXPECT_EQ(nread, 0);
        EXPECT_EQ(npt, c.npt_after);
        const std::string out = unit6.text();
        EXPECT_TRUE(out.ends_with(" Node point read aborted\n")) << out;
    }
}

TEST(NODEPTIN, ReplaceOrAddToThePointsHeld) {
    // held is the question asked when points are already held; file is the blank line and count
    // line that start the read of three.ppt.
    const std::string held = "      4 node points have already been read in.\n ADD to or REPLACE these points? <REPLACE> ";
    const std::string file = "\n Node point location file contains    3 node points\n";
    struct Case {
        const char* what;
        std::string answer;
        int npt;
        std::string last;
    };
    // Only an answer starting with r, in either case, replaces. An empty answer takes the REPLACE
    // default, and any other word, even BLANK, adds.
    const Case cases[] = {
        {"empty answer takes REPLACE", "", 3, "    3 node points successfully read\n"},
        {"REPLACE", "REPLACE", 3, "    3 node points successfully read\n"},
        {"r is enough", "r", 3, "    3 node points successfully read\n"},
        {"add", "add", 7, "    3 node points successfully read for a total of     7\n"},
        {"BLANK is no r", "BLANK", 7, "    3 node points successfully read for a total of     7\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Nodes nd(10);
        // Held ids 100 to 103 show whether adding kept the old points.
        for (int i = 0; i < 4; ++i) nd.ids[i] = 100 + i;
        int npt = 4;
        int nread = -1;
        // The answer to add or replace, then the file name without its extension.
        UnitFeed feed(c.answer + "\n" + kNodes + "three\n");  // ".ppt" is added by the opener
        UnitCapture unit6(6);
        NODEPTIN(npt, nd.ids, nd.xloc, nd.xglob, nd.maxpt(), nread, kScale, kOrigin, kRot, kTrans);
        EXPECT_EQ(unit6.text(), held + kAsk + file + c.last);
        EXPECT_EQ(npt, c.npt);
        EXPECT_EQ(nread, 3);
        // New points start at index 0 when replacing and behind the four held when adding, so
        // c.npt - 3 is 0 or 4.
        EXPECT_EQ(nd.ids[c.npt - 3], 1);
        EXPECT_EQ(nd.ids[c.npt - 1], 7);
        EXPECT_EQ(nd.glob(c.npt - 3), (V3{79.0F, 210.5F, 331.5F}));
        if (c.npt == 7) {
            EXPECT_EQ(nd.ids[3], 103);
        }
    }
}

TEST(NODEPTIN, FileLargerThanTheRoomLeft) {
    // Four points held in room for five leave one place. Only the file's first point fits, and
    // WRN427 names the whole size, 5, not the room left.
    Nodes nd(5);
    int npt = 4;
    int nread = -1;
    UnitFeed feed("add\n" + kNodes + "three.ppt\n");
    UnitCapture unit6(6);
    NODEPTIN(npt, nd.ids, nd.xloc, nd.xglob, nd.maxpt(), nread, kScale, kOrigin, kRot, kTrans);
    EXPECT_TRUE(unit6.text().ends_with(
        " Node point location file contains    3 node points\n"
        " WRN427 - Only dimensioned for    5 nodes. Some points skipped\n"
        "    1 node points successfully read for a total of     5\n"))
        << unit6.text();
    EXPECT_EQ(npt, 5);
    // The one point read goes behind the four held.
    EXPECT_EQ(nd.ids[4], 1);
}

TEST(NODEPTIN, FailedFilesThenAnother) {
    // bad.ppt leaves one point and asks again; the room for three.ppt is then what is
    // left behind that point, so the arrays of three places are never overrun.
    Nodes nd(3);
    int npt = 0;
    int nread = -1;
    // empty.ppt gives no point and the name is asked again. bad.ppt keeps its one good point and
    // the name is asked again. three.ppt then fills the two places left.
    UnitFeed feed(kNodes + "empty.ppt\n" + kNodes + "bad.ppt\n" + kNodes + "three.ppt\n");
    UnitCapture unit6(6);
    NODEPTIN(npt, nd.ids, nd.xloc, nd.xglob, nd.maxpt(), nread, kScale, kOrigin, kRot, kTrans);
    EXPECT_EQ(unit6.text(),
              kAsk + "\n"
                     " WRN456 - Unexpected end of file reached while\n"
                     "          Reading node point location file:\n"
                     " " + kNodes + "empty.ppt\n" +
                  kAsk + "\n"
                         " Node point location file contains    3 node points\n"
                         " ERR455 - Error reading node point location file:\n"
                         " " + kNodes + "bad.ppt\n" +
                  kAsk + "\n"
                         " Node point location file contains    3 node points\n"
                         " WRN427 - Only dimensioned for    3 nodes. Some points skipped\n"
                         "    3 node points successfully read\n");
    EXPECT_EQ(npt, 3);
    // nread counts the points of both files that kept points: 1 + 2.
    EXPECT_EQ(nread, 3);
    EXPECT_EQ(nd.ids[0], 1);  // from bad.ppt
    EXPECT_EQ(nd.ids[1], 1);  // from three.ppt
    EXPECT_EQ(nd.ids[2], 2);
}

// Unlike bad.ppt in the test before, a file that ends early after giving points ends the input,
// and the name is not asked again.
TEST(NODEPTIN, ShortFileEndsTheInputWhenItAddedPoints) {
    Nodes nd(10);
    int npt = 0;
    int nread = -1;
    UnitFeed feed(kNodes + "short.ppt\n");
    UnitCapture unit6(6);
    NODEPTIN(npt, nd.ids, nd.xloc, nd.xglob, nd.maxpt(), nread, kScale, kOrigin, kRot, kTrans);
    EXPECT_EQ(unit6.text(), kAsk + "\n"
                                   " Node point location file contains    5 node points\n"
                                   " WRN456 - Unexpected end of file reached while\n"
                                   "          Reading node point location file:\n"
                                   " " + kNodes + "short.ppt\n"
                                   "    3 node points successfully read\n");
    EXPECT_EQ(nread, 3);
}

}  // namespace
}  // namespace zeview::core
