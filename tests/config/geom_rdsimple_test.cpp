// SIMPLE point-grid files: components appended per grid, thinning of large grids, and
// the messages that end the reading.
#include <gtest/gtest.h>

#include <string>

#include "config/geom_helpers.hpp"
#include "config/geometry.hpp"
#include "core/fio.hpp"

namespace zeview::config {
namespace {

// A grid of n1 x n2 points, x = station, y = waterline, z = -1, one point a line.
std::string grid(int n1, int n2) {
    // Point (j, k) is written as x = j, y = k, so tests can read the station and waterline back
    // from the coordinates.
    std::string s = std::to_string(n1) + " " + std::to_string(n2) + "\n";
    for (int j = 1; j <= n1; ++j)
        for (int k = 1; k <= n2; ++k) s += std::to_string(j) + " " + std::to_string(k) + " -1\n";
    return s;
}

struct Simple {
    StructuredGeometry g;
    int status = -9;
    std::string out;
};

// held preloads NCOMP0, so new grids go into the slots after that many components. status is
// preset to -9 so an unset status cannot pass.
Simple read_simple(const std::string& text, int held = 0) {
    Simple r;
    r.g.NCOMP0 = held;
    geomtest::load_unit(geomtest::IN, text);
    core::UnitCapture cap(6);
    RDSIMPLE(6, geomtest::IN, r.g.CMPNAME, r.g.NCOMP0, r.g.KWL, r.g.KSTA, r.g.XYZ, r.status);
    r.out = cap.text();
    return r;
}

// "Reading surface- " and the name, then ':' in column 50 and the counts in four columns.
std::string reading(int n, int n1, int n2) {
    std::string s = "Reading surface- Surface  " + std::to_string(n);
    // Padding, or cutting, to 49 characters puts ':' in column 50; i4 right-aligns each count in
    // four columns.
    s.resize(49, ' ');
    auto i4 = [](int v) {
        const std::string d = std::to_string(v);
        return std::string(4 - d.size(), ' ') + d;
    };
    return s + ":" + i4(n1) + " x" + i4(n2) + "\n";
}

TEST(RDSIMPLE, OneComponentPerGrid) {
    // The '!' line is skipped. END_OF_FILE stops the reading, so the third grid is never read, and
    // the names are numbered from 1.
    const Simple r = read_simple("! a comment line\n" + grid(3, 4) + grid(2, 2) + "END_OF_FILE\n" + grid(2, 2));
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.g.NCOMP0, 2);
    EXPECT_EQ(r.g.CMPNAME[0], "Surface  1");
    EXPECT_EQ(r.g.CMPNAME[1], "Surface  2");
    EXPECT_EQ(r.g.KSTA[0], 3);
    EXPECT_EQ(r.g.KWL[0], 4);
    EXPECT_EQ(r.g.KSTA[1], 2);
    EXPECT_EQ(r.g.KWL[1], 2);
    EXPECT_EQ(r.g.XYZ[0](1, 3, 4), 3.0f);
    EXPECT_EQ(r.g.XYZ[0](2, 3, 4), 4.0f);
    EXPECT_EQ(r.out, reading(1, 3, 4) + reading(2, 2, 2));
}

TEST(RDSIMPLE, PointOverTwoLines) {
    // One point's three values can span lines, and '!' starts a comment that ends the line. Here
    // 0.5, 0.25 and -1 form the first point.
    const Simple r = read_simple("1 2\n0.5 0.25\n-1\n7 8 9 ! rest of line\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.g.XYZ[0](1, 1, 1), 0.5f);
    EXPECT_EQ(r.g.XYZ[0](3, 1, 1), -1.0f);
    EXPECT_EQ(r.g.XYZ[0](1, 1, 2), 7.0f);
    EXPECT_EQ(r.g.XYZ[0](3, 1, 2), 9.0f);
}

// 200 stations kept as 121: the first, the last and rows spread evenly between; slot k
// holds station int((k - 1) * 199 / 120 + 1.5) (by hand: 2 -> 3, 61 -> 101, 120 -> 198).
TEST(RDSIMPLE, LargeGridIsThinned) {
    // Only the stations are thinned: the 10 waterlines fit, so they stay whole. Slot 61 works out
    // as 60 * 199 / 120 = 99.5, plus 1.5, giving station 101.
    const Simple r = read_simple(grid(200, 10));
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.g.NCOMP0, 1);
    EXPECT_EQ(r.g.KSTA[0], 121);
    EXPECT_EQ(r.g.KWL[0], 10);
    EXPECT_EQ(r.out, reading(1, 200, 10) +
                         " WRN272 - Surface too big in SIMPLE file; intermediate rows/columns skipped\n");
    const int slot[] = {1, 2, 61, 120, 121};
    const int station[] = {1, 3, 101, 198, 200};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(r.g.XYZ[0](1, slot[i], 1), station[i]) << slot[i];
        EXPECT_EQ(r.g.XYZ[0](2, slot[i], 10), 10.0f);
    }
}

TEST(RDSIMPLE, MessagesThatEndTheReading) {
    struct Case {
        const char* what;
        std::string text;
        int held;
        int ncomp, status;
        std::string out;
    };
    // Bad counts after a good grid stop the reading with status 0 and keep that grid. Bad or
    // missing points drop the grid in progress, though its Reading line was already printed.
    // Status 1 comes only when no surface is read. Holding 99 leaves room for one more before
    // WRN271.
    const Case kCases[] = {
        {"counts below 1 after a good grid", grid(2, 2) + "0 5\n", 0, 1, 0,
         reading(1, 2, 2) +
             " ERR270 - Illegal surface dimensions in SIMPLE file;\n"
             "          File read aborted\n"},
        {"counts not numbers", grid(2, 2) + "two by two\n", 0, 1, 0,
         reading(1, 2, 2) +
             " ERR270 - Error reading surface dimensions from SIMPLE file\n"
             "          File read aborted\n"},
        {"a point not a number", grid(2, 2) + "2 2\n1 1 1\n1 x 1\n", 0, 1, 0,
         reading(1, 2, 2) + reading(2, 2, 2) + " WRN270 - Error reading SIMPLE geometry file\n"},
        {"file ends inside the points", grid(2, 2) + "2 2\n1 1 1\n", 0, 1, 0,
         reading(1, 2, 2) + reading(2, 2, 2) + " WRN270 - Error reading SIMPLE geometry file\n"},
        {"empty file", "", 0, 0, 1, " ERR273 - No surface(s) read from SIMPLE file\n"},
        {"only a bad grid", "2 2\n1 1\n", 0, 0, 1,
         reading(1, 2, 2) + " WRN270 - Error reading SIMPLE geometry file\n" +
             " ERR273 - No surface(s) read from SIMPLE file\n"},
        {"slots full after one", grid(2, 2) + grid(2, 2) + grid(2, 2), 99, 100, 0,
         reading(1, 2, 2) + " WRN271 - Too many surfaces in SIMPLE file\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const Simple r = read_simple(c.text, c.held);
        EXPECT_EQ(r.g.NCOMP0, c.ncomp);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
    }
}

}  // namespace
}  // namespace zeview::config
