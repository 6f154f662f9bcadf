// Unstructured geometry files: NASTRAN bulk data (RDNASTRAN, WRTNASTRAN) and CAS meshes
// (RDCAS, WRTCAS): fields, card forms, limits, messages and round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "config/geom_helpers.hpp"
#include "config/geometry.hpp"
#include "core/fio.hpp"

namespace zeview::config {
namespace {

using geomtest::IN;
using geomtest::load_unit;
using geomtest::OUT;

// A bulk-data line: the card name in columns 1-8, then fields of `width` columns,
// each right-aligned.
std::string card(const std::string& name, const std::vector<std::string>& fields, int width = 8) {
    // The name is padded with blanks to 8 columns. Each field is then right-aligned by prefixing
    // width minus its length in blanks, so "1.0" in an 8-column field becomes five blanks followed
    // by 1.0.
    std::string s = name;
    s.resize(8, ' ');
    for (const std::string& f : fields) s += std::string(static_cast<std::size_t>(width) - f.size(), ' ') + f;
    return s + "\n";
}

// Holds the outputs of one RDNASTRAN call. status starts at -9 so a test can see whether the
// reader set it. out keeps whatever the reader wrote to unit 6.
struct Nastran {
    UnstructuredGeometry g;
    int status = -9;
    std::string out;
};

// Puts text on unit IN and captures unit 6 while RDNASTRAN runs. With print 0 the tests expect no
// output unless there is an error. With print 1 they expect the summary and WRN449 warnings.
Nastran read_nastran(const std::string& text, int print) {
    Nastran r;
    load_unit(IN, text);
    // The capture must exist before the call so the summary and messages end up in r.out.
    core::UnitCapture cap(6);
    RDNASTRAN(IN, 6, r.g.NFENODE, r.g.NFEELEM, r.g.IFEELEM, r.g.IDFENODE, r.g.IDFEELEM, r.g.XYZFE, print,
              r.status);
    r.out = cap.text();
    return r;
}

// Node ids 101-103 are stored in IDFENODE. The element's corners are stored in IFEELEM as 1-based
// node positions, not ids, so this CTRIA3 becomes {1,2,3,1}: a triangle's fourth corner repeats
// its first.
const std::string kTriangle = card("GRID", {"101", "", "0.0", "0.0", "0.0"}) +
                              card("GRID", {"102", "", "1.0", "0.0", "0.0"}) +
                              card("GRID", {"103", "", "0.0", "1.0", "0.0"}) +
                              card("CTRIA3", {"7", "1", "101", "102", "103"});

TEST(RDNASTRAN, TriangleOfThreeGrids) {
    const Nastran r = read_nastran(kTriangle, 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.g.NFENODE, 3);
    EXPECT_EQ(r.g.NFEELEM, 1);
    EXPECT_EQ(r.g.IFEELEM[0], (Corners{1, 2, 3, 1}));
    EXPECT_EQ(r.g.IDFEELEM[0], 7);
    EXPECT_EQ(r.g.IDFENODE[2], 103);
    EXPECT_EQ(r.g.XYZFE[1], (Point3{1.0f, 0.0f, 0.0f}));
}

// The comment line, BEGIN BULK, the comma-separated GRID, the lowercase grid, CBAR, the +CONT line
// and ENDDATA all add nothing. Only the three fixed-field GRID cards and the CTRIA3 count, so node
// 101 is still the first node.
TEST(RDNASTRAN, OtherLinesAreSkipped) {
    const std::string text = "$ a comment\nBEGIN BULK\nGRID,1,,0.,0.,0.\n" +
                             card("grid", {"9", "", "1.0", "1.0", "1.0"}) + card("CBAR", {"1", "2", "3"}) +
                             kTriangle + "+CONT        1.0\nENDDATA\n";
    const Nastran r = read_nastran(text, 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.g.NFENODE, 3);
    EXPECT_EQ(r.g.NFEELEM, 1);
    EXPECT_EQ(r.g.IDFENODE[0], 101);
}

// Fixed fields: blanks ignored, blank is zero, no point means a whole number, and the
// exponent may be E, D or a sign alone.
TEST(RDNASTRAN, FixedFieldNumbers) {
    struct Field {
        const char* text;
        float want;
    };
    // Each text goes into the X2 field (the fourth field of the card). "1.5-3" reads as 1.5e-3.
    // ".25+1" reads as 0.25e1 = 2.5. " 3. 5" loses its blanks and becomes 3.5. "15" has no point
    // and reads as 15. An empty field reads as zero.
    const Field kFields[] = {{"1.5-3", 0.0015f}, {"15", 15.0f}, {"", 0.0f}, {"2.5D+1", 25.0f},
                             {"-1.E2", -100.0f}, {" 3. 5", 3.5f}, {".25+1", 2.5f}, {"-7.0", -7.0f}};
    for (const Field& f : kFields) {
        SCOPED_TRACE(f.text);
        const Nastran r = read_nastran(card("GRID", {"1", "", "0.0", f.text, "1.0"}), 0);
        ASSERT_EQ(r.status, 0);
        EXPECT_FLOAT_EQ(r.g.XYZFE[0][1], f.want);
    }
}

// GRID* uses 16-column fields after the 8-column name, so only id, CP, X1 and X2 fit on the first
// line. The label on the second line is not checked, and X3 = 2.5 is read from the field after it
// with blanks ignored. The GRID 43 that follows checks that reading goes on normally after the
// continuation.
TEST(RDNASTRAN, LargeFieldGridTakesX3FromTheNextLine) {
    const std::string text = card("GRID*", {"42", "", "1.25", "-3.5"}, 16) + "XYZWVU          2.5\n" +
                             card("GRID", {"43", "", "1.0", "1.0", "1.0"});
    const Nastran r = read_nastran(text, 0);
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.g.NFENODE, 2);
    EXPECT_EQ(r.g.IDFENODE[0], 42);
    EXPECT_EQ(r.g.XYZFE[0], (Point3{1.25f, -3.5f, 2.5f}));
    EXPECT_EQ(r.g.IDFENODE[1], 43);
}

// With no continuation line the reader still succeeds, and X3 stays 0.
TEST(RDNASTRAN, LargeFieldGridAsTheLastLine) {
    const Nastran r = read_nastran(card("GRID*", {"42", "", "1.25", "-3.5"}, 16), 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.g.NFENODE, 1);
    EXPECT_EQ(r.g.XYZFE[0], (Point3{1.25f, -3.5f, 0.0f}));
}

// CTRIA2 counts as a triangle just as CTRIA3 does, so the summary shows 2 triangles and 1
// quadrilateral. The summary appears only because print is 1. Each count is right-aligned in five
// columns. The CQUAD4 corners keep their card order: 101,102,104,103 becomes {1,2,4,3}.
TEST(RDNASTRAN, SummaryCountsTrianglesAndQuadrilaterals) {
    const std::string text = kTriangle + card("GRID", {"104", "", "1.0", "1.0", "0.0"}) +
                             card("CTRIA2", {"8", "1", "101", "103", "104"}) +
                             card("CQUAD4", {"9", "1", "101", "102", "104", "103"});
    const Nastran r = read_nastran(text, 1);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              " Finite Element Surface Element file contains:\n"
              "    4 Node points\n"
              "    2 Triangular    surface elements\n"
              "    1 Quadrilateral surface elements\n"
              "    3 Total         surface elements\n");
    EXPECT_EQ(r.g.IFEELEM[1], (Corners{1, 3, 4, 1}));
    EXPECT_EQ(r.g.IFEELEM[2], (Corners{1, 2, 4, 3}));
    EXPECT_EQ(r.g.IDFEELEM[2], 9);
}

// One GRID more than MAXFEG. NFENODE and the summary both report 5001, then ERR374 follows and
// status is 1. Storage does not grow past MAXFEG slots.
TEST(RDNASTRAN, TooManyNodes) {
    std::string text;
    for (int i = 1; i <= MAXFEG + 1; ++i) text += card("GRID", {std::to_string(i), "", "1.0", "2.0", "3.0"});
    const Nastran r = read_nastran(text, 1);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.g.NFENODE, 5001);
    EXPECT_EQ(r.out,
              " Finite Element Surface Element file contains:\n"
              " 5001 Node points\n"
              "    0 Triangular    surface elements\n"
              "    0 Quadrilateral surface elements\n"
              "    0 Total         surface elements\n"
              " ERR374 - Too many NASTRAN nodes or elements:\n"
              "          MAXFEG=  5000\n");
    EXPECT_EQ(r.g.IDFENODE.size(), static_cast<std::size_t>(MAXFEG));
    EXPECT_EQ(r.g.IDFENODE[MAXFEG - 1], 5001);  // the last card went to the last slot
}

// A corner id that no GRID card carries: WRN449 with the print flag, and the surface is
// refused, so that nothing downstream meets a corner without a node.
TEST(RDNASTRAN, UnresolvedCornerIsRefused) {
    // Id 999 has no GRID card, so its corner slot stays 0. The warning numbers the element by its
    // position (2), not by its id 8. Both print values give status 1 and the refusal line. The
    // WRN449 lines appear only with print 1. ends_with allows the summary to come first.
    const std::string text = kTriangle + card("CQUAD4", {"8", "1", "101", "102", "999", "103"});
    for (int print : {0, 1}) {
        SCOPED_TRACE(print);
        const Nastran r = read_nastran(text, print);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.g.IFEELEM[1], (Corners{1, 2, 0, 3}));
        const std::string warn =
            " WRN449 - element      2\n"
            "  has unspecified node index   999\n";
        const std::string refuse = " ERR??? -      1 element corner(s) name node ids without a GRID card\n";
        EXPECT_TRUE(r.out.ends_with((print == 1 ? warn : "") + refuse)) << r.out;
        EXPECT_EQ(r.out.find("WRN449") != std::string::npos, print == 1);
    }
}

// Node id 5 appears twice. Both corners that name 5 resolve to position 1, the first GRID 5, so
// the triangle is {1,2,1,1} and the coordinates 9,9,9 are never used.
TEST(RDNASTRAN, RepeatedIdResolvesToTheFirstNode) {
    const std::string text = card("GRID", {"5", "", "0.0", "0.0", "0.0"}) + card("GRID", {"6", "", "1.0", "0.0", "0.0"}) +
                             card("GRID", {"5", "", "9.0", "9.0", "9.0"}) + card("CTRIA3", {"1", "1", "5", "6", "5"});
    const Nastran r = read_nastran(text, 0);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.g.IFEELEM[0], (Corners{1, 2, 1, 1}));
}

// The bad inputs are a non-numeric coordinate, a non-numeric corner, a corner written with a
// point, and a GRID* continuation field that is not a number. Each follows a valid triangle. Every
// case gives status 1 and only ERR373; no summary is printed, since print is 0.
TEST(RDNASTRAN, FieldThatIsNoNumber) {
    for (const std::string& bad : {card("GRID", {"101", "", "0.0", "abc", "0.0"}), card("CTRIA3", {"1", "1", "x", "2", "3"}),
                                   card("CQUAD4", {"1", "1", "1", "2", "3", "4.5"}),
                                   card("GRID*", {"42", "", "1.25", "-3.5"}, 16) + "*       abc\n"}) {
        SCOPED_TRACE(bad);
        const Nastran r = read_nastran(kTriangle + bad, 0);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, " ERR373 - Error reading NASTRAN geometry file\n");
    }
}

TEST(RDNASTRAN, FixtureOfMixedCards) {
    Nastran r;
    // The fixture is opened on IN directly instead of through load_unit. It is closed again after
    // the read.
    geomtest::open_fixture(IN, "geom_mixed_cards.bdf");
    core::UnitCapture cap(6);
    RDNASTRAN(IN, 6, r.g.NFENODE, r.g.NFEELEM, r.g.IFEELEM, r.g.IDFENODE, r.g.IDFEELEM, r.g.XYZFE, 1, r.status);
    core::close(IN);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(cap.text(),
              " Finite Element Surface Element file contains:\n"
              "    4 Node points\n"
              "    2 Triangular    surface elements\n"
              "    1 Quadrilateral surface elements\n"
              "    3 Total         surface elements\n");
    EXPECT_EQ(r.g.IDFENODE[2], 13);
    EXPECT_EQ(r.g.XYZFE[2], (Point3{2.0f, 0.0015f, 1.0f}));
    EXPECT_EQ(r.g.XYZFE[3], (Point3{0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(r.g.IFEELEM[0], (Corners{1, 2, 3, 4}));
    // {1,4,2,1} is a triangle in NASTRAN form, with the fourth corner repeating the first.
    EXPECT_EQ(r.g.IFEELEM[1], (Corners{1, 4, 2, 1}));
    EXPECT_EQ(r.g.IFEELEM[2], (Corners{2, 3, 4, 2}));
    EXPECT_EQ(r.g.IDFEELEM[2], 103);
}

// ---------------------------------------------------------------------------------------
// WRTNASTRAN

UnstructuredGeometry small_mesh() {
    UnstructuredGeometry g;
    g.NFENODE = 4;
    g.XYZFE[0] = {1.0f, 0.0f, -2.0f};
    g.XYZFE[1] = {12.5f, 0.001f, 150.25f};
    g.XYZFE[2] = {-0.5f, 3.0e-7f, 2500.0f};
    g.XYZFE[3] = {-33.125f, 0.25f, 7.0f};
    g.IDFENODE[0] = 101;
    g.IDFENODE[1] = 102;
    g.IDFENODE[2] = 103;
    g.IDFENODE[3] = 205;
    g.NFEELEM = 3;
    g.IFEELEM[0] = {1, 2, 3, 1};  // NASTRAN triangle
    g.IFEELEM[1] = {1, 3, 4, 2};  // quadrilateral
    g.IFEELEM[2] = {2, 3, 4, 4};  // CAS triangle
    g.IDFEELEM[0] = 11;
    g.IDFEELEM[1] = 12;
    g.IDFEELEM[2] = 13;
    return g;
}

// Labels by hand: 8 characters, decimals by magnitude (6 below 10, 5 below 100, 4 below
// 1000, 3 below 1e4), one fewer for a negative value, zero within 1e-6.
TEST(WRTNASTRAN, CardsInBothIdModes) {
    const UnstructuredGeometry g = small_mesh();
    core::open(OUT, core::OpenRequest{.status = core::FileStatus::Scratch});
    // Scale 1 and id mode 1 write the stored node and element ids. For example, 12.5 is below 100
    // and gets 5 decimals ("12.50000"), while -2.0 is below 10 and negative and gets 5
    // ("-2.00000"). The CAS-form triangle {2,3,4,4} is written as a CQUAD4 with 205 repeated.
    WRTNASTRAN(OUT, g.NFENODE, g.NFEELEM, g.IFEELEM, g.IDFENODE, g.IDFEELEM, g.XYZFE, 1.0f, 1);
    EXPECT_EQ(geomtest::unit_text(OUT),
              "GRID         101        1.000000  0.0000-2.00000\n"
              "GRID         102        12.500000.001000150.2500\n"
              "GRID         103        -0.50000  0.00002500.000\n"
              "GRID         205        -33.12500.2500007.000000\n"
              "CTRIA3        11       1     101     102     103\n"
              "CQUAD4        12       1     101     103     205     102\n"
              "CQUAD4        13       1     102     103     205     205\n");
    core::open(OUT, core::OpenRequest{.status = core::FileStatus::Scratch});
    // Scale 2 doubles every coordinate: 2500 becomes 5000.000 and -33.125 becomes -66.25000. Id
    // mode 0 writes positions 1-4 as node ids and 1-3 as element ids, which changes the corner ids
    // on the element cards too.
    WRTNASTRAN(OUT, g.NFENODE, g.NFEELEM, g.IFEELEM, g.IDFENODE, g.IDFEELEM, g.XYZFE, 2.0f, 0);
    EXPECT_EQ(geomtest::unit_text(OUT),
              "GRID           1        2.000000  0.0000-4.00000\n"
              "GRID           2        25.000000.002000300.5000\n"
              "GRID           3        -1.00000  0.00005000.000\n"
              "GRID           4        -66.25000.50000014.00000\n"
              "CTRIA3         1       1       1       2       3\n"
              "CQUAD4         2       1       1       3       4       2\n"
              "CQUAD4         3       1       2       3       4       4\n");
}

TEST(WRTNASTRAN, RoundTripThroughRDNASTRAN) {
    const UnstructuredGeometry g = small_mesh();
    for (int idmode : {1, 0}) {
        SCOPED_TRACE(idmode);
        core::open(OUT, core::OpenRequest{.status = core::FileStatus::Scratch});
        WRTNASTRAN(OUT, g.NFENODE, g.NFEELEM, g.IFEELEM, g.IDFENODE, g.IDFEELEM, g.XYZFE, 1.0f, idmode);
        // The unit must be rewound so RDNASTRAN starts reading at the first GRID card.
        core::rewind(OUT);
        UnstructuredGeometry back;
        int status = -9;
        RDNASTRAN(OUT, 6, back.NFENODE, back.NFEELEM, back.IFEELEM, back.IDFENODE, back.IDFEELEM, back.XYZFE, 0,
                  status);
        ASSERT_EQ(status, 0);
        ASSERT_EQ(back.NFENODE, 4);
        ASSERT_EQ(back.NFEELEM, 3);
        for (int n = 0; n < 4; ++n) {
            // In id mode 0 the written ids were positions, so positions come back as ids.
            EXPECT_EQ(back.IDFENODE[n], idmode == 1 ? g.IDFENODE[n] : n + 1);
            for (int i = 0; i < 3; ++i)  // labels keep 4 to 6 decimals; 3e-7 is written as zero
                EXPECT_NEAR(back.XYZFE[n][i], g.XYZFE[n][i], 5.0e-4f * std::max(1.0f, std::fabs(g.XYZFE[n][i])));
        }
        for (int k = 0; k < 3; ++k) {
            // Corners come back unchanged, including {1,2,3,1} and {2,3,4,4}. A CQUAD4 with a
            // repeated corner is stored exactly as written.
            EXPECT_EQ(back.IFEELEM[k], g.IFEELEM[k]);
            EXPECT_EQ(back.IDFEELEM[k], idmode == 1 ? g.IDFEELEM[k] : k + 1);
        }
    }
}

// ---------------------------------------------------------------------------------------
// RDCAS, WRTCAS

struct Cas {
    // titles is sized MAXGEOCMT for RDCAS to fill. ncmt and status start at -9 so a test can see
    // that the reader set them.
    UnstructuredGeometry g;
    int ncmt = -9;
    std::vector<std::string> titles = std::vector<std::string>(MAXGEOCMT);
    int status = -9;
    std::string out;
};

// RDCAS has no print flag; any messages it writes to unit 6 are captured in out.
Cas read_cas(const std::string& text) {
    Cas r;
    load_unit(IN, text);
    core::UnitCapture cap(6);
    RDCAS(IN, 6, r.ncmt, r.titles, r.g.NFENODE, r.g.NFEELEM, r.g.IFEELEM, r.g.IDFEELEM, r.g.XYZFE, r.status);
    r.out = cap.text();
    return r;
}

// The second title has leading and trailing blanks. The reader keeps the leading blanks and drops
// the trailing ones.
const std::string kCasHead = "Square plate\n  in two elements   \n";
const std::string kCasNodes = "0 0 0\n1 0 0\n1 1 0\n0 1 0\n";

TEST(RDCAS, TriangleAndQuadrilateral) {
    // A fourth index of 0 makes a triangle, stored with the third corner repeated: {1,2,3,3}. CAS
    // elements carry no ids, so IDFEELEM gets positions 1 and 2.
    const Cas r = read_cas(kCasHead + "4 2\n" + kCasNodes + "1 2 3 0\n1 3 4 2\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.ncmt, 2);
    EXPECT_EQ(r.titles[0], "Square plate");
    EXPECT_EQ(r.titles[1], "  in two elements");
    EXPECT_EQ(r.g.NFENODE, 4);
    EXPECT_EQ(r.g.NFEELEM, 2);
    EXPECT_EQ(r.g.IFEELEM[0], (Corners{1, 2, 3, 3}));
    EXPECT_EQ(r.g.IFEELEM[1], (Corners{1, 3, 4, 2}));
    EXPECT_EQ(r.g.IDFEELEM[0], 1);
    EXPECT_EQ(r.g.IDFEELEM[1], 2);
    EXPECT_EQ(r.g.XYZFE[2], (Point3{1.0f, 1.0f, 0.0f}));
}

TEST(RDCAS, FixtureOfAPlate) {
    Cas r;
    geomtest::open_fixture(IN, "geom_plate.cas");
    // This read has no UnitCapture, so any message would go to unit 6 uncaptured.
    RDCAS(IN, 6, r.ncmt, r.titles, r.g.NFENODE, r.g.NFEELEM, r.g.IFEELEM, r.g.IDFEELEM, r.g.XYZFE, r.status);
    core::close(IN);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.titles[0], "Flat plate of a quadrilateral and two triangles");
    EXPECT_EQ(r.titles[1], "generated by hand");
    ASSERT_EQ(r.g.NFENODE, 5);
    ASSERT_EQ(r.g.NFEELEM, 3);
    EXPECT_EQ(r.g.XYZFE[4], (Point3{3.0f, 0.5f, 0.0f}));
    EXPECT_EQ(r.g.IFEELEM[0], (Corners{1, 2, 3, 4}));
    EXPECT_EQ(r.g.IFEELEM[1], (Corners{2, 5, 3, 3}));
    EXPECT_EQ(r.g.IFEELEM[2], (Corners{3, 5, 4, 4}));  // its corners spread over two lines
    EXPECT_EQ(r.g.IDFEELEM[2], 3);
}

TEST(RDCAS, NodeSpreadOverTwoLines) {
    // Numbers are read free-format across lines. The first node's z of -1.0 sits on the line after
    // its x and y.
    const Cas r = read_cas(kCasHead + "2 1\n0.5 0.25\n-1.0\n2 2 2\n1 2 1 0\n");
    EXPECT_EQ(r.g.XYZFE[0], (Point3{0.5f, 0.25f, -1.0f}));
    EXPECT_EQ(r.g.XYZFE[1], (Point3{2.0f, 2.0f, 2.0f}));
}

// Expected lines by hand from the message layouts (numbers in six columns).
TEST(RDCAS, Messages) {
    struct Case {
        const char* what;
        std::string text;
        int status, nnode, nelem;
        std::string out;
    };
    const std::string err292 = " ERR292 - Error reading CAS geometry file\n";
    // The counts are stored before they are checked, so the error cases still report them: 4 and
    // 0, 5001 and 1, 4 and 6000. A file that is empty, or whose counts are not numbers, leaves
    // both counts at 0 and gives ERR292. A file that ends early keeps its counts. In the last case
    // every bad corner is reported, not just the first: a 0 first index, a 0 second index (a point
    // or line), 9 above the 5 nodes, and -4.
    const Case kCases[] = {
        {"no elements", kCasHead + "4 0\n" + kCasNodes, 1, 4, 0,
         " ERR293 - Invalid number of nodes or elements specified in CAS geometry file\n"
         "          NNODE=     4\n"
         "          NELEM=     0\n"},
        {"too many nodes", kCasHead + "5001 1\n", 1, 5001, 1,
         " ERR294 - Too many CAS nodes or elements:\n"
         "          NNODE =  5001\n"
         "          NELEM =     1\n"
         "          MAXFEG=  5000\n"},
        {"too many elements", kCasHead + "4 6000\n", 1, 4, 6000,
         " ERR294 - Too many CAS nodes or elements:\n"
         "          NNODE =     4\n"
         "          NELEM =  6000\n"
         "          MAXFEG=  5000\n"},
        {"empty file", "", 1, 0, 0, err292},
        {"counts not numbers", kCasHead + "four two\n", 1, 0, 0, err292},
        {"file ends in the nodes", kCasHead + "4 2\n0 0 0\n1 0 0\n", 1, 4, 2, err292},
        {"file ends in the elements", kCasHead + "4 2\n" + kCasNodes + "1 2 3 0\n", 1, 4, 2, err292},
        {"bad corners, every one reported", kCasHead + "5 4\n" + kCasNodes + "2 2 2\n0 1 2 3\n1 0 2 3\n1 2 9 3\n1 2 3 -4\n",
         1, 5, 4,
         " ERR295 - Invalid index (     0) for node     1 of element     1 in CAS geometry file\n"
         "          Initial vertex index cannot be 0\n"
         " ERR295 - Invalid index (     0) for node     2 of element     2 in CAS geometry file\n"
         "          Point/line elements not allowed\n"
         " ERR295 - Invalid index (     9) for node     3 of element     3 in CAS geometry file\n"
         "          Index must be between 0 and     5\n"
         " ERR295 - Invalid index (    -4) for node     4 of element     4 in CAS geometry file\n"
         "          Index must be between 0 and     5\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const Cas r = read_cas(c.text);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.g.NFENODE, c.nnode);
        EXPECT_EQ(r.g.NFEELEM, c.nelem);
        EXPECT_EQ(r.out, c.out);
    }
}

TEST(WRTCAS, LayoutAndBlankTitles) {
    UnstructuredGeometry g = small_mesh();
    const std::vector<std::string> titles{"Title one   ", "Title two"};
    core::open(OUT, core::OpenRequest{.status = core::FileStatus::Scratch});
    // With ncmt 0 both title lines are written as a single blank. Only the counts passed in are
    // written (2 nodes, 1 element). Counts take 8 columns and coordinates take 17 with nine
    // decimals. The NASTRAN triangle {1,2,3,1} is written with a fourth index of 0.
    WRTCAS(OUT, 0, titles, 2, 1, g.IFEELEM, g.XYZFE, 1.0f);
    EXPECT_EQ(geomtest::unit_text(OUT),
              " \n \n       2       1\n"
              "      1.000000000      0.000000000     -2.000000000\n"
              "     12.500000000      0.001000000    150.250000000\n"
              "       1       2       3       0\n");
    core::open(OUT, core::OpenRequest{.status = core::FileStatus::Scratch});
    // With ncmt 1 the first title is written with its trailing blanks dropped and the second line
    // is blank. Zero counts write no node or element lines.
    WRTCAS(OUT, 1, titles, 0, 0, g.IFEELEM, g.XYZFE, 1.0f);
    EXPECT_EQ(geomtest::unit_text(OUT), "Title one\n \n       0       0\n");
}

// Written with the scale 1 and read back: the same counts and corners, coordinates to
// nine decimals; a NASTRAN triangle comes back in the CAS form.
TEST(WRTCAS, RoundTripThroughRDCAS) {
    UnstructuredGeometry g = small_mesh();
    const std::vector<std::string> titles{"Round trip", "second title"};
    core::open(OUT, core::OpenRequest{.status = core::FileStatus::Scratch});
    WRTCAS(OUT, 2, titles, g.NFENODE, g.NFEELEM, g.IFEELEM, g.XYZFE, 1.0f);
    core::rewind(OUT);
    UnstructuredGeometry back;
    std::vector<std::string> bt(2);
    int ncmt = 0;
    int status = -9;
    // bt has room for exactly the two titles that were written.
    RDCAS(OUT, 6, ncmt, bt, back.NFENODE, back.NFEELEM, back.IFEELEM, back.IDFEELEM, back.XYZFE, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(bt[0], "Round trip");
    EXPECT_EQ(bt[1], "second title");
    ASSERT_EQ(back.NFENODE, 4);
    ASSERT_EQ(back.NFEELEM, 3);
    for (int n = 0; n < 4; ++n)
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(back.XYZFE[n][i], g.XYZFE[n][i], 5.0e-10 + 1e-7 * std::fabs(g.XYZFE[n][i]));
    EXPECT_EQ(back.IFEELEM[0], (Corners{1, 2, 3, 3}));
    EXPECT_EQ(back.IFEELEM[1], g.IFEELEM[1]);
    EXPECT_EQ(back.IFEELEM[2], g.IFEELEM[2]);
}

}  // namespace
}  // namespace zeview::config
