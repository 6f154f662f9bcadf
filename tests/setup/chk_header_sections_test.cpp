// WRTFPD, WRTDDE and CPYUNIT: the FILE_PARSING_DATA and DERIVED_DATA_ECHO sections of an
// output-file header, line by line. Fields worked out by hand: I6 right-aligns in six
// columns; G14.6 writes 1 as "   1.00000    " and 0.5 as "  0.500000    "; G17.9 writes
// 1 as "   1.00000000    " and 0.5 as "  0.500000000    "; I5 of 10 is "   10".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "setup/validate.hpp"
#include "modules/loadpts.hpp"
#include "modules/ycutloads.hpp"
#include "core/fio.hpp"
#include "config/echo_unit.hpp"

using namespace zeview;
using namespace zeview::config;

namespace {

// Each F string is one G14.6 field, fourteen columns wide, so three of them make one 42-column row
// of a point.
const std::string F0 = "   0.00000    ", F1 = "   1.00000    ", F2 = "   2.00000    ", F3 = "   3.00000    ",
                  F05 = "  0.500000    ";
const std::string G0 = "   0.00000000    ", G1 = "   1.00000000    ", G2 = "   2.00000000    ",
                  G3 = "   3.00000000    ", G05 = "  0.500000000    ", G025 = "  0.250000000    ",
                  G10 = "   10.0000000    ", GM025 = " -0.250000000    ";

// With two geometry files the transformation block holds three rows per file: shift, then origin,
// then rotation. The files follow one another, so file 1 gives 0.5,0,0 / 0,0,0 / 0,0,0.5 and file
// 2 gives 1,2,3 / 0,0,1 / 0,0,0.
TEST(WRTFPD, FileParsingData) {
    const std::vector<int> ncompr{3, 14}, syminpf{1, 0};
    const std::vector<Point3> shift{{0.5f, 0, 0}, {1, 2, 3}}, orig{{0, 0, 0}, {0, 0, 1}}, rot{{0, 0, 0.5f}, {0, 0, 0}};
    // The lambda receives the unit number to write to, and the expected text below is compared
    // with everything written there.
    const std::string text = test::written(40, [&](int u) { WRTFPD(u, 1, 2, ncompr, syminpf, shift, orig, rot); });
    EXPECT_EQ(text, "!Number of ships\n"
                    "     1\n"
                    "!Number of geometry files\n"
                    "     2\n"
                    "!Number of components read from each geometry file\n"
                    "     3    14\n"
                    "!Input Symmetry flags for each geometry file\n"
                    "     1     0\n"
                    "!Initial geometry transformations each geometry file\n" +
                        F05 + F0 + F0 + "\n" + F0 + F0 + F0 + "\n" + F0 + F0 + F05 + "\n" + F1 + F2 + F3 + "\n" + F0 +
                        F0 + F1 + "\n" + F0 + F0 + F0 + "\n");
}

TEST(WRTFPD, NoFilesAndFourteenFiles) {
    const std::vector<Point3> none;
    // With no files the count and flag lists still take one line each, left empty, and no
    // transformation rows follow.
    const std::string empty = test::written(40, [&](int u) { WRTFPD(u, 1, 0, {}, {}, none, none, none); });
    EXPECT_EQ(empty, "!Number of ships\n     1\n!Number of geometry files\n     0\n"
                     "!Number of components read from each geometry file\n\n"
                     "!Input Symmetry flags for each geometry file\n\n"
                     "!Initial geometry transformations each geometry file\n");
    const std::vector<int> ncompr{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, sym(14, 1);
    const std::vector<Point3> zero(14);
    const std::string many = test::written(40, [&](int u) { WRTFPD(u, 2, 14, ncompr, sym, zero, zero, zero); });
    // Fourteen I6 values do not fit on one row: the first twelve fill 72 columns and the last two
    // start a second row.
    EXPECT_NE(many.find("\n     1     2     3     4     5     6     7     8     9    10    11    12\n"
                        "    13    14\n"),
              std::string::npos);
    // The nine lines of the one-row layout are five labels, two single values, one count row and
    // one flag row. Two wrapped second rows are added, plus 14 files times three transformation
    // rows.
    EXPECT_EQ(std::count(many.begin(), many.end(), '\n'), 9 + 2 + 42);
}

// Holds one set of WRTDDE inputs: one weight station, one transverse station, one wave component,
// one wave-scale step and one fin. Each test changes only what it needs and then calls write.
struct Echo {
    // The array index is the column: the echo prints row k from element k of each point, so the
    // 0.5 in smi[0] lands in the second printed row.
    std::array<Point3, 3> smi{Point3{1, 0.5f, 0}, Point3{0, 2, 0}, Point3{0, 0, 3}};  // SMI(2,1) = 0.5
    std::vector<Point3> xmc{{0.5f, 0, 0}}, xms{{0.5f, 0, 0}}, ais{{1, 2, 3}}, ami{{0.25f, 0.5f, 1}};
    std::vector<float> ams{2}, dws{1}, aws{0.5f}, ews{10};
    std::vector<Point3> xmsy{{0.5f, 0, 0}}, aisy{{1, 2, 3}};
    std::vector<float> amsy{2};
    // Five states of six values, all zero until a test sets one; each state is echoed as two rows
    // of three.
    std::array<std::array<float, 6>, 5> state{};
    std::vector<float> freqw{1}, phasew{0}, ampw0{0.5f}, headw{3}, sinh{0}, cosh{1}, wavnum{1}, wavepar{0, 0};
    std::vector<int> wscstp{10};
    std::vector<float> wscfac{0.5f};
    std::vector<Point3> finctr{{1, 0, 0}}, finvec{{0, 1, 0}}, bkctr{{0, 0.5f, 0}};
    std::vector<Point3> xmcy{{0, 0.25f, 0}};
    // These five values are copied into the shared YCUTLOADS data by write rather than passed to
    // WRTDDE.
    int IYLOADS = 1, IVMY = 0, IHMY = 1, ITMY = 0, NBCY = 1;
    // Builds a seaway of kind 1 with a single component and a single scale step from the fields
    // above, so tests can change its counts or kind afterwards.
    DerivedWaves waves() const {
        DerivedWaves w;
        w.ISEA = 1;
        w.NWAVES = 1;
        w.FREQW = freqw;
        w.PHASEW = phasew;
        w.AMPW0 = ampw0;
        w.HEADW = headw;
        w.SINHEAD = sinh;
        w.COSHEAD = cosh;
        w.WAVNUM = wavnum;
        w.WAVEPAR = wavepar;
        w.NWSC = 1;
        w.WSCSTP = wscstp;
        w.WSCFAC = wscfac;
        return w;
    }
    // Sets the shared YCUTLOADS words and the LOADPTS Y-cut points, writes, then puts both back,
    // so values set here do not reach another test. nbk is echoed, and with 1 one bkctr row
    // follows it.
    std::string write(const DerivedWaves& w, int nbk = 0) {
        modules::YCUTLOADS_DATA& y = modules::ycutloads_data();
        const modules::YCUTLOADS_DATA saved = y;
        y.IYLOADS = IYLOADS;
        y.IVMY = IVMY;
        y.IHMY = IHMY;
        y.ITMY = ITMY;
        y.NBCY = NBCY;
        modules::LOADPTS_DATA& lp = modules::loadpts_data();
        const modules::CutPoints saved_points = lp.XMCY;
        // The Y-cut points echoed after NBCY come from here, not from an argument: NBCY 1 with
        // 0,0.25,0 gives the row G0 G025 G0.
        lp.XMCY.assign(xmcy.begin(), xmcy.end());
        const std::string text = test::written(40, [&](int u) {
            WRTDDE(u, 2.0f, smi, {0.5f, 0, -0.25f}, 1, 1, 0, 0, 1, xmc, 1, xms, ams, ais, ami, dws, aws, ews, 1, xmsy,
                   amsy, aisy, 1.0f, -1.0f, 0.5f, -0.5f, state, w, 1, finctr, finvec, nbk, bkctr, 2);
        });
        y = saved;
        lp.XMCY = saved_points;
        return text;
    }
};

// Each block echoes its label, then its values, in this order: the mass and SMI by rows, and the
// centre. Next come the eight option words, a count with its cut, and NBCY with the module's cut.
// The station rows are XMS, AMS, AIS, AMI, then DWS, AWS and EWS together. The transverse
// stations, the five states, the wave and the appendages follow.
TEST(WRTDDE, DerivedDataEcho) {
    Echo e;
    // Only the first state is set, giving the rows 1,2,3 and 0,0,0.5; the other four stay zero.
    e.state[0] = {1, 2, 3, 0, 0, 0.5f};
    const std::string zero6 = G0 + G0 + G0 + "\n" + G0 + G0 + G0 + "\n";
    EXPECT_EQ(e.write(e.waves()),
              "!Ship mass, mass moment of inertia\n" + G2 + "\n" +
                  G1 + G0 + G0 + "\n" + G05 + G2 + G0 + "\n" + G0 + G0 + G3 + "\n" +  // SMI by rows
                  "!Center of gravity\n" + G05 + G0 + GM025 + "\n" +
                  "!Sectional load calculation options and points\n"
                  "     1     1     0     0     1     0     1     0\n"
                  "     1\n" + G05 + G0 + G0 + "\n" +
                  "     1\n" + G0 + G025 + G0 + "\n" +
                  "!Mass distribution for sectional loads\n"
                  "     1     1\n" +
                  G05 + G0 + G0 + "\n" + G2 + "\n" + G1 + G2 + G3 + "\n" + G025 + G05 + G1 + "\n" + G1 + G05 + G10 + "\n" +
                  G1 + "  -1.00000000    \n" +
                  G05 + G0 + G0 + "\n" + G2 + "\n" + G1 + G2 + G3 + "\n" +
                  G05 + " -0.500000000    \n" +
                  "!Initial position and velocity vectors\n" + G1 + G2 + G3 + "\n" + G0 + G0 + G05 + "\n" + zero6 +
                  zero6 + zero6 + zero6 +
                  "!Incident Wave\n"
                  "     1\n"
                  "     1\n" + G1 + G0 + G05 + "\n" + G3 + G0 + G1 + "\n" + G1 + "\n" +
                  "     1\n"
                  "   10" + G05 + "\n" +
                  "!Appendage data\n"
                  "     1\n" + G1 + G0 + G0 + "\n" + G0 + G1 + G0 + "\n" +
                  "     0\n"
                  "!Primary output format option\n"
                  "     2\n");
}

// Kind 4 echoes no component rows at all, and kind 5 echoes WAVEPAR in place of the component
// arrays.
TEST(WRTDDE, SeawayKinds) {
    Echo e;
    DerivedWaves w = e.waves();
    w.ISEA = 4;
    const std::string alt = e.write(w);
    EXPECT_NE(alt.find("!Incident Wave\n     4\n     1\n   10" + G05 + "\n!Appendage data\n"), std::string::npos);

    std::vector<float> par(32);
    // Each value equals its index, so the output shows which entries are echoed: par[1] to par[31]
    // appear one per line, ending with 31.
    for (int k = 0; k < 32; ++k) par[k] = static_cast<float>(k);
    par[0] = 2.0f;  // two modes: WAVEPAR(2) to WAVEPAR(32)
    w.ISEA = 5;
    w.WAVEPAR = par;
    const std::string stokes = e.write(w);
    std::string want = "!Incident Wave\n     5\n     2\n" + G0 + G1 + "\n";
    want += G1 + "\n" + G2 + "\n" + G3 + "\n";
    EXPECT_NE(stokes.find(want), std::string::npos);
    EXPECT_NE(stokes.find("   31.0000000    \n     1\n   10"), std::string::npos);
    const auto begin = stokes.find("!Incident Wave"), end = stokes.find("!Appendage data");
    // The count is four lines (label, kind, the integer line and one two-value row), then 31
    // single WAVEPAR lines, then the scale-step count and its one step row.
    EXPECT_EQ(std::count(stokes.begin() + begin, stokes.begin() + end, '\n'), 4 + 31 + 2);
}

// Counts of zero or below are echoed as they stand and write no rows after them: NWAVES 0, NWSC -1
// and NBCY 0. nbk 1 adds one bkctr row.
TEST(WRTDDE, CountsOfZeroWriteNoItems) {
    Echo e;
    e.NBCY = 0;
    DerivedWaves w = e.waves();
    w.NWAVES = 0;
    w.NWSC = -1;
    const std::string text = e.write(w, 1);
    EXPECT_NE(text.find("!Incident Wave\n     1\n     0\n    -1\n!Appendage data\n"), std::string::npos);
    EXPECT_NE(text.find("     1\n" + G05 + G0 + G0 + "\n     0\n!Mass distribution"), std::string::npos);
    EXPECT_NE(text.find("     1\n" + G0 + G05 + G0 + "\n!Primary output"), std::string::npos);  // one keel
}

TEST(CPYUNIT, CopiesEveryLineFromTheStart) {
    // The copy drops trailing blanks and tabs and writes an empty or all-blank line as one space.
    // It cuts long lines to 256 characters and starts at the beginning of the unit; an empty unit
    // writes nothing.
    test::EchoUnit in(41, "abc   \n\n   \nx\tend\t\n" + std::string(300, 'y') + "\n");
    std::string line;
    core::read_line(41, line);  // the copy starts from the beginning whatever was read
    const std::string out = test::written(40, [](int u) { CPYUNIT(41, u); });
    EXPECT_EQ(out, "abc\n \n \nx\tend\n" + std::string(256, 'y') + "\n");
    test::EchoUnit empty(42, "");
    EXPECT_EQ(test::written(40, [](int u) { CPYUNIT(42, u); }), "");
}

}  // namespace
