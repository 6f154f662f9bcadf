// Station/waterline geometry file: RDGEOM's counts, statuses and messages, the point
// order, several ships in one record, and WRTGEOM's layout, comment dialogue and round trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "config/geometry.hpp"
#include "config/geom_helpers.hpp"
#include "core/fio.hpp"

namespace zeview::config {
namespace {

using geomtest::IN;
using geomtest::load_unit;
using geomtest::OUT;

// A 2 x 2 component named `name`: stations 1 and 2 at x = 0 and 1, waterlines at y = 0, 1.
std::string comp(const std::string& name) { return name + "\n    2    2\n0 0 0  0 1 0\n1 0 0  1 1 0\n"; }

// Builds a comment block: a count line, then n numbered lines. For example, comments(12) gives the
// count 12 and twelve lines, two more than RDGEOM keeps.
std::string comments(int n) {
    std::string s = std::to_string(n) + "\n";
    for (int i = 1; i <= n; ++i) s += "comment line " + std::to_string(i) + "\n";
    return s;
}

// Holds the in-out count as RDGEOM left it, the status it set, and everything written to unit 6
// during the call.
struct GeometryRead {
    int ncomp;
    int status;
    std::string out;
};

// Loads text into unit IN and captures unit 6 only while RDGEOM runs. The capture's text is taken
// before cap goes out of scope, so later output never mixes into a case.
GeometryRead read_geometry(StructuredGeometry& g, const std::string& text, int requested, int capacity, int mode) {
    load_unit(IN, text);
    core::UnitCapture cap(6);
    // ncomp is both input and output. It goes in as the count asked for; 0 means read until the
    // file end or the capacity. It comes back as the count RDGEOM reports.
    int ncomp = requested;
    // Preset to a value RDGEOM never returns in these cases, so a path that leaves status unset
    // cannot pass as 0 or 1.
    int status = -9;
    RDGEOM(IN, 6, g.NGEOCMT, g.GEOCMT, g.CMPNAME, ncomp, capacity, g.KWL, g.KSTA, g.XYZ, mode, status);
    return {ncomp, status, cap.text()};
}

// Shared message tails. ERR301 follows a value or count that is wrong; ERR302 means the data
// stopped before a component or its points were complete.
const std::string ERR301 = " ERR301 - Error reading input geometry data\n";
const std::string ERR302 = " ERR302 - Unexpected end of data while reading input geometry data\n";

// Expected lines worked out by hand from the message layouts (numbers in six columns).
struct Case {
    const char* what;
    std::string text;
    // requested, capacity and mode are RDGEOM's inputs; ncomp, status and out are what the case
    // expects back.
    int requested, capacity, mode;
    int ncomp, status;
    std::string out;
};

// Mode decides whether warnings are printed. WRN140 appears in mode 2 but not in mode 0, and
// WRN145 in mode 1 but not in mode 0. A file that ends after a name line but before its counts is
// a clean end (status 0). Reading fewer than requested gives ERR146 and status 1. One surface can
// draw both ERR142 and ERR143, as with 130 stations and 1 waterline.
const Case kCases[] = {
    {"one component, no end marker, none requested", "0\n" + comp("A"), 0, 100, 0, 1, 0, ""},
    {"one component, two requested", "0\n" + comp("A"), 2, 100, 0, 1, 1,
     " ERR146 - The end of the geometry file was found before NCOMP0=     2\n"
     "          surfaces could be read\n"},
    {"twelve comments in mode 2", comments(12) + comp("A"), 0, 100, 2, 1, 0,
     " WRN140 - Only 10 comment lines saved from geometry data file\n"
     "          Additional lines will be missing from subsequent geometry file output\n"},
    {"twelve comments in mode 0", comments(12) + comp("A"), 0, 100, 0, 1, 0, ""},
    {"one station", "0\n" + comp("A") + "B\n 1 2\n0 0 0 0 1 0\n", 0, 100, 0, 1, 1,
     " ERR143 - Surface     2 has illegal number of stations:\n"
     "          KSTA=     1\n" + ERR301},
    {"too many stations and one waterline", "0\nA\n 130 1\n", 0, 100, 0, 0, 1,
     " ERR142 - Surface     1 has too many stations:\n"
     "          KSTA=   130 while MAXSTA=   121\n"
     " ERR143 - Surface     1 has illegal number of waterlines:\n"
     "          KWL=     1\n" + ERR301},
    {"too many waterlines", "0\nA\n 2 122\n", 0, 100, 0, 0, 1,
     " ERR142 - Surface     1 has too many waterlines:\n"
     "          KWL=   122 while MAXWL=   121\n" + ERR301},
    {"points end at the file end", "0\nA\n 2 2\n0 0 0\n0 1 0\n", 0, 100, 0, 0, 1, ERR302},
    {"a point that is no number", "0\nA\n 2 2\n0 0 0\n0 x 0\n1 0 0\n1 1 0\n", 0, 100, 0, 0, 1, ERR301},
    {"count read, file goes on, mode 1", "0\n" + comp("A") + comp("B") + comp("C") + comp("D"), 3, 100, 1,
     3, 0,
     " WRN144 - NCOMP0=     3 surfaces were read from the geometry\n"
     "          file WITHOUT finding the file end.\n"
     "          NCOMP0 might be too small for the problem\n"},
    {"capacity reached, file goes on, mode 1", "0\n" + comp("A") + comp("B") + comp("C"), 0, 2, 1, 2, 0,
     " WRN145 - MAXCMP=     2 surfaces were read from the geometry\n"
     "          file WITHOUT finding the file end.\n"
     "          MAXCMP might be too small for the problem\n"},
    {"capacity reached, file goes on, mode 0", "0\n" + comp("A") + comp("B") + comp("C"), 0, 2, 0, 2, 0, ""},
    {"end marker ends the list", "0\n" + comp("A") + comp("B") + "END_OF_FILE\nnot read\n", 0, 100, 1, 2, 0, ""},
    {"end marker right after the count", "0\n" + comp("A") + comp("B") + "END_OF_FILE\n", 2, 100, 1, 2, 0, ""},
    {"count read, file ends, mode 2", "0\n" + comp("A"), 1, 100, 2, 1, 0, ""},
    {"empty file, none requested", "", 0, 100, 0, 0, 1, ERR302},
    {"empty file, one requested", "", 1, 100, 0, 0, 1,
     " ERR146 - The end of the geometry file was found before NCOMP0=     1\n"
     "          surfaces could be read\n"},
    {"end marker before any component", "0\nEND_OF_FILE\n", 0, 100, 0, 0, 1, ERR302},
    {"comment count not a number", "x\n" + comp("A"), 0, 100, 0, 0, 1, ERR301},
    {"file ends after a name", "0\n" + comp("A") + "B\n", 0, 100, 0, 1, 0, ""},
    {"file ends inside the comments", "3\none\n", 1, 100, 0, 0, 1,
     " ERR146 - The end of the geometry file was found before NCOMP0=     1\n"
     "          surfaces could be read\n"},
};

TEST(RDGEOM, CountsStatusesAndMessages) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        StructuredGeometry g;
        const GeometryRead r = read_geometry(g, c.text, c.requested, c.capacity, c.mode);
        EXPECT_EQ(r.ncomp, c.ncomp);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        // Twelve comment lines in the file must still leave at most ten held.
        EXPECT_LE(g.NGEOCMT, 10);
        // Shapes are checked only on success, where every component came from comp() and so is 2 x
        // 2.
        for (int i = 0; i < r.ncomp && r.status == 0; ++i) {
            EXPECT_EQ(g.KSTA[i], 2);
            EXPECT_EQ(g.KWL[i], 2);
        }
    }
}

// A name is kept whole: a cut one could name two components alike.
TEST(RDGEOM, KeepsTenCommentsAndNamesWhole) {
    StructuredGeometry g;
    const std::string longname(100, 'N');
    // One hundred N's plus three trailing blanks: the name comes back as the hundred N's. Trailing
    // blanks are dropped, but the name is not cut to a fixed width.
    const GeometryRead r = read_geometry(g, comments(12) + comp(longname + "   "), 0, 100, 0);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(g.NGEOCMT, 10);
    EXPECT_EQ(g.GEOCMT[0], "comment line 1");
    EXPECT_EQ(g.GEOCMT[9], "comment line 10");
    EXPECT_EQ(g.CMPNAME[0], longname);
}

TEST(RDGEOM, WarningConsumesTheNextNameLine) {
    StructuredGeometry g;
    // Three requested in mode 1 while a fourth component follows gives the WRN144 case. Looking
    // for the file end uses up the line after C's points.
    const GeometryRead r = read_geometry(g, "0\n" + comp("A") + comp("B") + comp("C") + comp("D"), 3, 100, 1);
    ASSERT_EQ(r.status, 0);
    std::string line;
    // D's name line was read by the check for the file end, so the next line is D's counts.
    ASSERT_EQ(core::read_line(IN, line), core::IO_OK);
    EXPECT_EQ(line, "    2    2");  // the counts of D: its name line is gone
}

// Points go station by station, within a station waterline by waterline, x y z; how the
// numbers are spread over lines does not matter. Value of coordinate i at station j,
// waterline k: 100 j + 10 k + i.
TEST(RDGEOM, PointOrderWhateverTheLineLayout) {
    // Builds the same 18 values (3 stations x 2 waterlines x 3 coordinates) two ways. For example,
    // station 2, waterline 1 gives 211 212 213. In all_on_one the third coordinate ends with a
    // comma and the others with a blank, so both must work as separators.
    std::string one_per_line, all_on_one;
    for (int j = 1; j <= 3; ++j)
        for (int k = 1; k <= 2; ++k)
            for (int i = 1; i <= 3; ++i) {
                const std::string v = std::to_string(100 * j + 10 * k + i);
                one_per_line += v + "\n";
                all_on_one += v + (i == 3 ? "," : " ");
            }
    // Each layout sits between a one-line comment block and a component NEXT. The reader must stop
    // after exactly 18 values, or NEXT's name would be taken as a number or skipped.
    for (const std::string& points : {one_per_line, all_on_one + "\n"}) {
        StructuredGeometry g;
        const GeometryRead r = read_geometry(g, "1\ntitle\nDECK\n 3 2\n" + points + comp("NEXT"), 0, 100, 0);
        ASSERT_EQ(r.status, 0);
        ASSERT_EQ(r.ncomp, 2);
        EXPECT_EQ(g.KSTA[0], 3);
        EXPECT_EQ(g.KWL[0], 2);
        for (int j = 1; j <= 3; ++j)
            for (int k = 1; k <= 2; ++k)
                for (int i = 1; i <= 3; ++i) EXPECT_EQ(g.XYZ[0](i, j, k), 100 * j + 10 * k + i);
        EXPECT_EQ(g.CMPNAME[1], "NEXT");
        // Station 1, waterline 2 of comp() is the point "0 1 0", so its y is 1.
        EXPECT_EQ(g.XYZ[1](2, 1, 2), 1.0f);
    }
}

// More requested than there is room for: the room is read, the count says what was asked
// and the status says that the rest was not read.
TEST(RDGEOM, RequestAboveCapacityIsAFailure) {
    std::string text = "0\n";
    // 101 components are one more than the capacity of 100, so the file goes on past the room.
    for (int c = 1; c <= 101; ++c) text += comp("S" + std::to_string(c));
    StructuredGeometry g;
    // 150 requested against a capacity of 100: the reader fills 100 slots (CMPNAME[99] is "S100"),
    // leaves the count at 150 and returns status 1 with ERR321.
    const GeometryRead r = read_geometry(g, text, 150, 100, 1);
    EXPECT_EQ(r.out, " ERR321 - NCOMP0 > MAXCMP - file read will be incomplete\n");
    EXPECT_EQ(r.ncomp, 150);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(g.CMPNAME[99], "S100");
}

// The capacity never lets the reader past the slots it is given.
TEST(RDGEOM, CapacityBoundedByTheSlotsGiven) {
    StructuredGeometry g(2);
    // The capacity passed is 100, but the geometry has only two slots. WRN145 reports MAXCMP= 2,
    // so the smaller of the two limits applies.
    const GeometryRead r = read_geometry(g, "0\n" + comp("A") + comp("B") + comp("C"), 0, 100, 1);
    EXPECT_EQ(r.ncomp, 2);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("WRN145 - MAXCMP=     2"), std::string::npos);
}

// Ships after the first are read into the slots after the components already held.
TEST(RDGEOM, SecondShipAppendsAfterTheFirst) {
    StructuredGeometry g;
    // The first ship fills slots 0 and 1. The second call passes spans starting at slot 2 and a
    // capacity of MAXCMP - 2, so its component lands in slot 2 without moving the first ship.
    const GeometryRead first = read_geometry(g, "1\nship one\n" + comp("HULL1") + comp("DECK1"), 0, MAXCMP, 0);
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(first.ncomp, 2);
    load_unit(IN, "0\n" + comp("HULL2") + "END_OF_FILE\n");
    int ncomp = 0;
    int status = -9;
    // A separate comment count keeps the first ship's NGEOCMT of 1. The second file has no
    // comments, so GEOCMT is not written.
    int ncmt = 0;
    const std::size_t held = 2;
    RDGEOM(IN, 6, ncmt, g.GEOCMT, std::span(g.CMPNAME).subspan(held), ncomp, MAXCMP - 2,
           std::span(g.KWL).subspan(held), std::span(g.KSTA).subspan(held), std::span(g.XYZ).subspan(held), 1,
           status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ncomp, 1);
    EXPECT_EQ(g.CMPNAME[0], "HULL1");
    EXPECT_EQ(g.CMPNAME[1], "DECK1");
    EXPECT_EQ(g.CMPNAME[2], "HULL2");
    // Station 2, waterline 2 of comp() is "1 1 0", so x is 1.
    EXPECT_EQ(g.XYZ[2](1, 2, 2), 1.0f);
}

TEST(RDGEOM, FixtureOfTwoSurfaces) {
    StructuredGeometry g;
    geomtest::open_fixture(IN, "geom_two_surfaces.geo");
    int ncomp = 0;
    int status = -9;
    core::UnitCapture cap(6);
    // Mode 2 with no output expected means the fixture has at most ten comments and ends without a
    // warning.
    RDGEOM(IN, 6, g.NGEOCMT, g.GEOCMT, g.CMPNAME, ncomp, MAXCMP, g.KWL, g.KSTA, g.XYZ, 2, status);
    core::close(IN);
    EXPECT_EQ(cap.text(), "");
    EXPECT_EQ(status, 0);
    ASSERT_EQ(ncomp, 2);
    EXPECT_EQ(g.NGEOCMT, 2);
    EXPECT_EQ(g.GEOCMT[0], "Barge with a skeg, half hull");
    EXPECT_EQ(g.GEOCMT[1], "units: metres");
    // Leading blanks in a name are kept, while trailing ones are dropped (see the round trip).
    EXPECT_EQ(g.CMPNAME[0], "   HULL");
    EXPECT_EQ(g.CMPNAME[1], "SKEG");
    EXPECT_EQ(g.KSTA[0], 3);
    EXPECT_EQ(g.KWL[0], 2);
    EXPECT_EQ(g.XYZ[0](1, 3, 2), 10.0f);
    EXPECT_EQ(g.XYZ[0](2, 3, 2), 2.0f);
    EXPECT_EQ(g.XYZ[0](3, 2, 1), -1.0f);
    EXPECT_EQ(g.XYZ[1](3, 1, 1), -1.5f);
    EXPECT_EQ(g.XYZ[1](1, 2, 2), 10.0f);
}

// ---------------------------------------------------------------------------------------
// WRTGEOM

StructuredGeometry sample_geometry() {
    // Two components, 2 x 2 and 3 x 2. Their values come from a cycle of twelve mixing large,
    // tiny, negative and many-digit numbers, so formatting is exercised.
    StructuredGeometry g;
    g.NGEOCMT = 2;
    g.GEOCMT[0] = "Test hull";
    // An empty comment; WRTGEOM writes it as a single blank.
    g.GEOCMT[1] = "";
    g.NCOMP0 = 2;
    g.CMPNAME[0] = "HULL";
    g.CMPNAME[1] = "TRANSOM";
    g.KSTA[0] = 2;
    g.KWL[0] = 2;
    g.KSTA[1] = 3;
    g.KWL[1] = 2;
    const float v[] = {1.5f, -0.25f, 0.0f, 1.0e9f, 0.1f, 12345.678f, -7.0e-5f, 3.14159274f, 2.0f, -1.0e-12f, 42.0f, 0.5f};
    int n = 0;
    for (int c = 0; c < 2; ++c)
        for (int j = 1; j <= g.KSTA[c]; ++j)
            for (int k = 1; k <= g.KWL[c]; ++k)
                for (int i = 1; i <= 3; ++i) g.XYZ[c](i, j, k) = v[n++ % 12] * static_cast<float>(c + 1);
    return g;
}

// Expected layout from gfortran: write(*,'(3g17.9)') 1.5, -0.25, 0.0, 1.0e9, 0.1, 12345.678.
TEST(WRTGEOM, FileLayout) {
    StructuredGeometry g = sample_geometry();
    core::open(OUT, core::OpenRequest{.status = core::FileStatus::Scratch});
    // Writes one component in mode 0 with scale 1. The count lines use six-column fields, and the
    // points use three 17-column fields a line.
    WRTGEOM(5, 6, OUT, g.NGEOCMT, g.GEOCMT, g.CMPNAME, 1, g.KWL, g.KSTA, g.XYZ, 1.0f, 0);
    const std::string text = geomtest::unit_text(OUT);
    const std::string head =
        "     2\n"
        "Test hull\n"
        " \n"
        "HULL\n"
        "     2     2\n"
        "   1.50000000     -0.250000000       0.00000000    \n"
        "  0.100000000E+10  0.100000001       12345.6777    \n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    // 3 lines of comment count and comments, 2 of name and counts, and 4 points at one point a
    // line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3 + 2 + 4);
}

TEST(WRTGEOM, NegativeModesWriteOneEmptyComment) {
    StructuredGeometry g = sample_geometry();
    core::open(OUT, core::OpenRequest{.status = core::FileStatus::Scratch});
    // Mode -2 replaces the comments with one blank line and each name with "Component" and its
    // number in four columns.
    WRTGEOM(5, 6, OUT, g.NGEOCMT, g.GEOCMT, g.CMPNAME, 2, g.KWL, g.KSTA, g.XYZ, 1.0f, -2);
    std::string text = geomtest::unit_text(OUT);
    const std::string head = "     1\n \nComponent   1\n     2     2\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_NE(text.find("Component   2\n     3     2\n"), std::string::npos);

    core::open(OUT, core::OpenRequest{.status = core::FileStatus::Scratch});
    WRTGEOM(5, 6, OUT, g.NGEOCMT, g.GEOCMT, g.CMPNAME, 2, g.KWL, g.KSTA, g.XYZ, 1.0f, -1);
    text = geomtest::unit_text(OUT);
    // Mode -1 also writes one blank comment but keeps the names: 6 + 1 + 1 + 1 + 4 + 1 = 14
    // characters.
    EXPECT_EQ(text.substr(0, 14), "     1\n \nHULL\n");
}

// Written with the scale 1 and read back: counts, names and coordinates to nine digits
// (nine significant digits give back a single-precision value exactly).
TEST(WRTGEOM, RoundTripThroughRDGEOM) {
    StructuredGeometry g = sample_geometry();
    // The trailing blanks are written but must not come back (see the HULL check below).
    g.CMPNAME[0] = "HULL   ";
    core::open(OUT, core::OpenRequest{.status = core::FileStatus::Scratch});
    WRTGEOM(5, 6, OUT, g.NGEOCMT, g.GEOCMT, g.CMPNAME, 2, g.KWL, g.KSTA, g.XYZ, 1.0f, 0);
    // Rewinding is needed so RDGEOM starts at the top of the scratch unit that WRTGEOM just wrote.
    core::rewind(OUT);
    StructuredGeometry back;
    int ncomp = 0;
    int status = -9;
    RDGEOM(OUT, 6, back.NGEOCMT, back.GEOCMT, back.CMPNAME, ncomp, MAXCMP, back.KWL, back.KSTA, back.XYZ, 1,
           status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(ncomp, 2);
    EXPECT_EQ(back.NGEOCMT, 2);
    EXPECT_EQ(back.GEOCMT[0], "Test hull");
    EXPECT_EQ(back.CMPNAME[0], "HULL");
    EXPECT_EQ(back.CMPNAME[1], "TRANSOM");
    for (int c = 0; c < 2; ++c) {
        ASSERT_EQ(back.KSTA[c], g.KSTA[c]);
        ASSERT_EQ(back.KWL[c], g.KWL[c]);
        for (int j = 1; j <= g.KSTA[c]; ++j)
            for (int k = 1; k <= g.KWL[c]; ++k)
                for (int i = 1; i <= 3; ++i) EXPECT_EQ(back.XYZ[c](i, j, k), g.XYZ[c](i, j, k));
    }
}

TEST(WRTGEOM, ScaleFactorMultipliesCoordinates) {
    StructuredGeometry g = sample_geometry();
    core::open(OUT, core::OpenRequest{.status = core::FileStatus::Scratch});
    WRTGEOM(5, 6, OUT, g.NGEOCMT, g.GEOCMT, g.CMPNAME, 1, g.KWL, g.KSTA, g.XYZ, 2.0f, 0);
    const std::string text = geomtest::unit_text(OUT);
    // Scale 2 doubles each value: 1.5 becomes 3.0, and -0.25 becomes -0.5.
    EXPECT_NE(text.find("   3.00000000     -0.500000000       0.00000000    \n"), std::string::npos);
}

// The comment dialogue: the answers decide the comments written.
struct Dialogue {
    const char* what;
    int held;            // comment lines held before
    std::string answers; // console input
    std::vector<std::string> want;
};

TEST(WRTGEOM, CommentDialogue) {
    // Answers 1, blank or quit keep the comments. Answer 2 appends lines until a blank line, but
    // adds none when ten are held. Answer 3 replaces the comments with lines ended by a blank line
    // or quit.
    const Dialogue kDialogues[] = {
        {"keep", 2, "1\n", {"first", "second"}},
        {"default keeps", 2, "\n", {"first", "second"}},
        {"quit keeps", 2, "quit\n", {"first", "second"}},
        {"add two lines", 2, "2\nthird\nfourth\n\n", {"first", "second", "third", "fourth"}},
        {"add while ten held adds none", 10, "2\nmore\n\n", {}},
        {"new, blank at once", 2, "3\n\n", {}},
        {"new lines", 2, "3\nalpha\nbeta\n\n", {"alpha", "beta"}},
        {"new lines ended by quit", 2, "3\nalpha\nquit\n", {"alpha"}},
    };
    for (const Dialogue& d : kDialogues) {
        SCOPED_TRACE(d.what);
        StructuredGeometry g = sample_geometry();
        g.NGEOCMT = d.held;
        for (int i = 0; i < d.held; ++i) g.GEOCMT[i] = "held " + std::to_string(i + 1);
        // Cases holding two lines use the names first and second; the case holding ten keeps the
        // "held i" lines.
        if (d.held == 2) {
            g.GEOCMT[0] = "first";
            g.GEOCMT[1] = "second";
        }
        std::vector<std::string> want = d.want;
        // With ten held, nothing can be added, so the expected list is the ten held lines.
        if (d.held == 10) want.assign(g.GEOCMT.begin(), g.GEOCMT.end());
        core::open(OUT, core::OpenRequest{.status = core::FileStatus::Scratch});
        {
            // The console feed and the output capture last only for this block, so the comment
            // lines are checked after both end.
            core::UnitFeed feed(d.answers);
            core::UnitCapture cap(6);
            WRTGEOM(5, 6, OUT, g.NGEOCMT, g.GEOCMT, g.CMPNAME, 1, g.KWL, g.KSTA, g.XYZ, 1.0f, 1);
            const std::string out = cap.text();
            EXPECT_EQ(out.rfind("\n Current geometry file comments:\n", 0), 0u) << out;
            EXPECT_NE(out.find("\n Geometry file comment options:\n"
                               "  1 - Keep current comment lines\n"
                               "  2 - Add additional comment lines\n"
                               "  3 - Specify new comment lines\n"),
                      std::string::npos)
                << out;
            // The prompt for comment lines must appear only when the first answer is 3. For
            // "default keeps", answers[0] is a newline.
            EXPECT_EQ(out.find("Enter comment lines") != std::string::npos, d.answers[0] == '3');
        }
        ASSERT_EQ(g.NGEOCMT, static_cast<int>(want.size()));
        for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(g.GEOCMT[i], want[i]);
        // The count is right-aligned in six columns: five blanks before a one-digit count and four
        // before 10. An empty list gives "     0".
        std::string expect = (want.size() < 10 ? "     " : "    ") + std::to_string(want.size()) + "\n";
        for (const std::string& w : want) expect += w + "\n";
        EXPECT_EQ(geomtest::unit_text(OUT).substr(0, expect.size()), expect);
    }
}

}  // namespace
}  // namespace zeview::config
