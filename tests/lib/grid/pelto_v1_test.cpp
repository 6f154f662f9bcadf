// pelto_v1_test.cpp: the first pelto reader: the topology heading's forms, the time checks,
// the step capacity, the counting pass and the failures with their stamps.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "lib/grid/grid.hpp"
#include "lib/grid/grid_fixture.hpp"
#include "lib/strings/strings.hpp"
#include "support/temp_dir.hpp"

namespace zeview::grid {
namespace {

using test::kUnits;

// n steps of `points` records at times t0 + s dt; value k of point p at step s is
// 100 s + 10 p + k.
std::string v1_steps(int n, int points, double dt, double t0 = 0.0) {
    std::ostringstream o;
    o.precision(12);
    for (int s = 0; s < n; ++s)
        for (int p = 1; p <= points; ++p)
            o << t0 + s * dt << ' ' << 100 * (s + 1) + 10 * p + 1 << ' ' << 100 * (s + 1) + 10 * p + 2 << ' '
              << 100 * (s + 1) + 10 * p + 3 << '\n';
    return o.str();
}

struct Read {
    bool failed = false;
    int nCells = 0, nPoints = 0, nT = 0, ErrFlag = 0, nErr = 0;
    double dt = 0;
    std::vector<int> nI, nJ;
    std::array<std::vector<double>, 4> rec;
    std::vector<double> recs;
    std::string console;
};

Read read(const std::string& text, bool sep = true, int dT = 10, bool head = false, bool scan = false,
          double tol = 1e-6, int dB = 4) {
    testing::TempDir dir;
    const std::string file = dir.file("data.pelto");
    testing::spit(file, text);
    Read r;
    r.nI.assign(static_cast<std::size_t>(dB), -1);
    r.nJ.assign(static_cast<std::size_t>(dB), -1);
    for (auto& a : r.rec) a.assign(static_cast<std::size_t>(dT * 30), -1.0);
    r.recs.assign(static_cast<std::size_t>(4 * dT * 30), -1.0);
    int nWarn = 0, nComm = 0;
    core::UnitCapture unit6(6);
    r.failed = ReadDataPelto_V1(kUnits, 31, head, scan, true, sep, dB, dT, tol, file, r.nCells, r.nI, r.nJ, r.nPoints,
                                r.dt, r.nT, {r.rec[0], r.rec[1], r.rec[2], r.rec[3]}, r.recs, r.ErrFlag, r.nErr, nWarn,
                                nComm, "line");
    r.console = unit6.text();
    core::close(31);
    return r;
}

TEST(ReadDataPelto_V1, TopologyAndSteps) {
    Read r = read("!topo 2 3 4\n" + v1_steps(3, 24, 0.1));
    ASSERT_FALSE(r.failed) << r.console;
    EXPECT_EQ(r.nCells, 2);
    EXPECT_EQ(r.nPoints, 24);
    EXPECT_EQ(r.nI, (std::vector<int>{3, 3, 0, 0}));
    EXPECT_EQ(r.nJ, (std::vector<int>{4, 4, 0, 0}));
    EXPECT_EQ(r.nT, 3);
    EXPECT_NEAR(r.dt, 0.1, 1e-12);
    // Value k of point p at step s is element (s, p) of Rec k, dT = 10 steps a point.
    EXPECT_EQ(r.rec[1][(2 - 1) + 10 * (5 - 1)], 200 + 50 + 1);
    EXPECT_EQ(r.rec[3][(3 - 1) + 10 * (24 - 1)], 300 + 240 + 3);
    EXPECT_NEAR(r.rec[0][(3 - 1) + 10 * (1 - 1)], 0.2, 1e-12);
    // The same values as element (k, s, p) of Recs.
    r = read("!topo 2 3 4\n" + v1_steps(3, 24, 0.1), false);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.recs[(2 - 1) + 4 * ((2 - 1) + 10 * (5 - 1))], 251);
    // A heading with a blank before the word, "topology" and a trailing comment.
    r = read("! topology 1 5 5 ! a comment\n" + v1_steps(2, 25, 1.0));
    ASSERT_FALSE(r.failed) << r.console;
    EXPECT_EQ(r.nPoints, 25);
    // No heading: one record a step, from line 2 on.
    r = read("0.0 1 2 3\n" + v1_steps(4, 1, 0.5, 1.0));
    ASSERT_FALSE(r.failed) << r.console;
    EXPECT_EQ(r.nPoints, 0);
    EXPECT_EQ(r.nT, 4);
    EXPECT_EQ(r.rec[0][0], 1.0);
    // At most dT steps are read.
    r = read("!topo 1 1 2\n" + v1_steps(5, 2, 0.1), true, 2);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.nT, 2);
    // The heading alone.
    r = read("!topo 1 2 2\n" + v1_steps(5, 4, 0.1), true, 10, true);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.nPoints, 4);
    EXPECT_EQ(r.nT, 0);
    // Counting: every step through slot (1, 1), then the counts.
    r = read("!topo 2 3 4\n" + v1_steps(10, 24, 0.25), true, 1, false, true);
    ASSERT_FALSE(r.failed) << r.console;
    EXPECT_EQ(r.nT, 10);
    EXPECT_EQ(r.rec[1][0], 1000 + 240 + 1);
    EXPECT_EQ(r.rec[1][1], -1.0);
    EXPECT_NE(r.console.find("      24 variables  detected from input In-Data  file \""), std::string::npos)
        << r.console;
    EXPECT_NE(r.console.find("      10 time steps detected from input In-Data  file \""), std::string::npos);
}

TEST(ReadDataPelto_V1, Failures) {
    struct Case {
        const char* name;
        std::string text;
        bool head;
        const char* stamp;
        const char* detail;
    };
    const std::vector<Case> cases = {
        {"other heading word", "!cells 3\n", false, "100210.1402", " >>> Heading flag \"cells 3\" not supported"},
        {"capitals", "!TOPO 1 1 1\n", false, "100210.1402", ""},
        {"two integers", "!topo 1 2\n", false, "100820.1417", "from Fun.CheckCILR"},
        {"one integer: no sizes to read", "!topo 2\n", false, "100210.1406", "Error Reading"},
        {"no cells", "!topo 0 3 3\n", false, "100210.1403", " >>> nCells*nIcell*nJcell <=0"},
        {"empty file", "", false, "100210.1406", "Error Reading"},
        {"no heading for a heading read", "0 1 2 3\n", true, "100210.1401",
         "     but no mandatory topology heading \"topo\" found."},
        {"equal first times", "!topo 1 1 1\n" + v1_steps(1, 1, 0.0) + v1_steps(1, 1, 0.0), false, "100210.1407",
         " *** \"dt\" too small ***"},
        {"dt changes", "!topo 1 1 1\n" + v1_steps(3, 1, 0.1) + "0.35 1 1 1\n", false, "100210.1408",
         " *** Current and prev.time stpes have different \"dt\" ***"},
        {"two times in a step", "!topo 1 1 2\n0.0 1 1 1\n0.1 1 1 1\n", false, "100210.1409",
         " *** Current data set has a variable time ***"},
        {"no complete step", "!topo 1 2 2\n0.0 1 1 1\n", false, "100210.1409", "      nCell = 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Read r = read(c.text, true, 10, c.head);
        EXPECT_TRUE(r.failed);
        EXPECT_EQ(r.nErr, 1);
        EXPECT_NE(r.console.find(std::string(">>> ERROR (") + c.stamp + ")       1  in \"Fun.ReadDataPelto_V1\""),
                  std::string::npos)
            << r.console;
        EXPECT_NE(r.console.find(c.detail), std::string::npos) << r.console;
    }
    // More cells than dB: true without a word.
    const Read r = read("!topo 5 1 1\n", true, 10, false, false, 1e-6, 4);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.ErrFlag, -1);
    EXPECT_EQ(r.console, "");
    // A file that does not exist is not made by reading it.
    testing::TempDir dir;
    int nCells = 0, nPoints = 0, nT = 0, ErrFlag = 0, nErr = 0, nWarn = 0, nComm = 0;
    double dt = 0;
    std::vector<int> nI(2), nJ(2);
    std::vector<double> a(4);
    core::UnitCapture unit6(6);
    EXPECT_TRUE(ReadDataPelto_V1(kUnits, 31, false, false, true, true, 2, 1, 0.0, dir.file("none"), nCells, nI, nJ,
                                 nPoints, dt, nT, {a, a, a, a}, a, ErrFlag, nErr, nWarn, nComm, "line"));
    EXPECT_NE(unit6.text().find(" *** Error Opening \""), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.file("none")));
}

// The wheel is shown before each step with the steps read so far, and turns each 100 of
// them: a file of 99 steps shows none, of 100 one (before the look for a 101st), of 250
// two. Each drawing is the wheel character and "Reading " with the file's own name, in 64
// cells, then 64 backspaces that take the cursor back.
TEST(ReadDataPelto_V1, WheelTurnsBeforeEveryHundredthStep) {
    const std::string back(64, '\b');
    auto drawn = [&](char wheel) {
        std::string cells = std::string(1, wheel) + "Reading data.pelto";
        cells.resize(64, ' ');
        return cells + back;
    };
    const struct {
        int steps;
        std::string console;
    } cases[] = {{99, ""}, {100, drawn('-')}, {250, drawn('-') + drawn('\\')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        strings::reset_state();
        const Read r = read("0 0 0 0\n" + v1_steps(c.steps, 1, 0.1), true, 300);
        ASSERT_FALSE(r.failed) << r.console;
        EXPECT_EQ(r.nT, c.steps);
        EXPECT_EQ(r.console, c.console);
    }
}

// The report of counts that give no points: nCells, the dB values of nI, then those of nJ,
// three to a pass of the layout, which starts again while values remain and stops at the
// first field left without one, as gfortran writes it.
TEST(ReadDataPelto_V1, NoPointsReportListsTheCountsThreeToALayout) {
    const Read r = read("!topo 2 2 0\n", true, 10, false, false, 1e-6, 2);
    EXPECT_TRUE(r.failed);
    EXPECT_NE(r.console.find("/data.pelto\" ***\n"
                             "\n"
                             "\n"
                             " >>> nCells*nIcell*nJcell <=0\n"
                             "\n"
                             "     nCells =     2\n"
                             "     nIcell =     2\n"
                             "     nJcell =     2\n"
                             "\n"
                             " >>> nCells*nIcell*nJcell <=0\n"
                             "\n"
                             "     nCells =     0\n"
                             "     nIcell =     0\n"
                             "     nJcell =\n"),
              std::string::npos)
        << r.console;
}

// Every path of the reader with its whole console text, results and stored values, against
// the texts kept in the fixture (the file's folder written as DIR).
struct PinCase {
    const char* name;
    std::string text;
    bool sep = true, head = false, scan = false, in_data = true;
    int dT = 10, dB = 4, room = 30;   // room: value slots per step of the arrays given
    double tol = 1e-6;
    const char* file = "data.pelto";   // "" for an empty name, "none" for a file not there
};

std::string pinned_run(const PinCase& c) {
    testing::TempDir dir;
    const std::string file = c.file[0] == '\0' ? std::string("  ") : dir.file(c.file);
    if (std::string_view(c.file) != "none") testing::spit(dir.file("data.pelto"), c.text);
    std::vector<int> nI(static_cast<std::size_t>(std::max(c.dB, 0)), -1), nJ = nI;
    std::array<std::vector<double>, 4> rec;
    for (auto& a : rec) a.assign(static_cast<std::size_t>(c.dT * c.room), -1.0);
    std::vector<double> recs(static_cast<std::size_t>(4 * c.dT * c.room), -1.0);
    int nCells = -9, nPoints = -9, nT = -9, ErrFlag = -9, nErr = 0, nWarn = 0, nComm = 0;
    double dt = -9.0;
    std::string console;
    bool failed = false;
    {
        core::UnitCapture unit6(6);
        failed = ReadDataPelto_V1(kUnits, 31, c.head, c.scan, c.in_data, c.sep, c.dB, c.dT, c.tol, file, nCells, nI,
                                  nJ, nPoints, dt, nT, {rec[0], rec[1], rec[2], rec[3]}, recs, ErrFlag, nErr, nWarn,
                                  nComm, "line");
        console = unit6.text();
    }
    core::close(31);
    for (std::size_t at; (at = console.find(dir.path.string())) != std::string::npos;) {
        console.replace(at, dir.path.string().size(), "DIR");
    }
    std::ostringstream o;
    o.precision(17);
    o << "=== " << c.name << "\nfailed " << failed << " ErrFlag " << ErrFlag << " nCells " << nCells << " nPoints "
      << nPoints << " nT " << nT << " dt " << dt << " nErr " << nErr << " nWarn " << nWarn << " nComm " << nComm
      << "\nnI";
    for (int v : nI) o << ' ' << v;
    o << "\nnJ";
    for (int v : nJ) o << ' ' << v;
    o << '\n';
    for (std::size_t k = 0; k < 4; ++k) {
        for (std::size_t i = 0; i < rec[k].size(); ++i) {
            if (rec[k][i] != -1.0) o << "Rec" << k + 1 << '(' << i << ") " << rec[k][i] << '\n';
        }
    }
    for (std::size_t i = 0; i < recs.size(); ++i) {
        if (recs[i] != -1.0) o << "Recs(" << i << ") " << recs[i] << '\n';
    }
    return o.str() + "--- console\n" + console;
}

TEST(ReadDataPelto_V1, EveryPathAsPinned) {
    const std::string steps = v1_steps(3, 2, 0.1);
    std::vector<PinCase> cases{
        {.name = "three counts, separate arrays", .text = "!topo 2 1 1\n" + steps},
        {.name = "three counts, one array", .text = "!topo 2 1 1\n" + steps, .sep = false},
        {.name = "comment after the counts", .text = " ! topology 1 1 2 ! note\n" + steps},
        {.name = "no heading", .text = "0.0 1 2 3\n" + v1_steps(3, 1, 0.5, 1.0)},
        {.name = "a bare mark", .text = "!\n" + v1_steps(3, 1, 0.5)},
        {.name = "dT steps at most", .text = "!topo 1 1 2\n" + steps, .dT = 2},
        {.name = "heading alone", .text = "!topo 1 1 2\n" + steps, .head = true},
        {.name = "heading alone, none there", .text = steps, .head = true},
        {.name = "counting, in-data", .text = "!topo 1 1 2\n" + steps, .scan = true, .dT = 1},
        {.name = "counting, out-data", .text = "!topo 1 1 2\n" + steps, .scan = true, .in_data = false, .dT = 1},
        {.name = "one count of 0", .text = "!topo 0\n"},
        {.name = "one count", .text = "!topo 2\n"},
        {.name = "a negative count", .text = "!topo 2 -1 3\n"},
        {.name = "other word", .text = "!cells 3\n"},
        {.name = "two counts", .text = "!topo 1 2\n"},
        {.name = "more cells than dB", .text = "!topo 5 1 1\n"},
        {.name = "arrays too small", .text = "!topo 1 2 2\n" + steps, .room = 3},
        {.name = "empty name", .text = steps, .file = ""},
        {.name = "no such file", .text = steps, .file = "none"},
        {.name = "empty file", .text = ""},
        {.name = "a part step at the end", .text = "!topo 1 1 2\n" + steps + "0.3 1 1 1\n"},
        {.name = "equal first times", .text = "!topo 1 1 1\n0 1 1 1\n0 1 1 1\n"},
        {.name = "dt changes", .text = "!topo 1 1 1\n" + v1_steps(3, 1, 0.1) + "0.35 1 1 1\n"},
        {.name = "dt within a tolerance of 0 clamped", .text = "!topo 1 1 1\n0 1 1 1\n1e-9 1 1 1\n", .tol = 0.0},
        {.name = "two times in a step", .text = "!topo 1 1 2\n0.0 1 1 1\n0.1 1 1 1\n"},
        {.name = "no complete step", .text = "!topo 1 2 2\n0.0 1 1 1\n"},
        {.name = "no step, dB 1", .text = "!topo 1 2 2\n", .dB = 1},
    };
    std::string got;
    for (const PinCase& c : cases) got += pinned_run(c);
    std::ifstream in(std::string(ZEVIEW_TEST_DATA) + "/lib/grid/pelto_v1_paths.txt", std::ios::binary);
    const std::string want((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace zeview::grid
