// The input free surface: files made by tools/gen_infs_files.py (linear analytic fields on
// a panel grid and on a structured grid) loaded, scaled and evaluated against the field;
// the boundary curve and polygons; the refusals and the fatal stops with their codes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/ref_table.hpp"
#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "modules/env_modules.hpp"
#include "seaway_data/grids.hpp"
#include "seaway/infs.hpp"
#include "seaway/test_util.hpp"
#include "seaway_data/seaway.hpp"
#include "support/temp_dir.hpp"

namespace zeview::seaway {
namespace {

using test_run::G;
using test_run::L;

// Joins the test-data root with the seaway folder, so data("infs_panels.bin") names
// ZEVIEW_TEST_DATA + "/seaway/infs_panels.bin".
std::string data(const char* name) { return std::string(ZEVIEW_TEST_DATA) + "/seaway/" + name; }

// The INFS module naming the files, in the given order.
void name_files(std::initializer_list<std::string> names) {
    // Fills the shared INFS module, which outlives each test: NINFS becomes the number of names,
    // and each entry is reset so a value such as INFS_SPEED from an earlier test does not carry
    // over.
    modules::INFS_DATA& m = modules::infs_data();
    m.NINFS = static_cast<int>(names.size());
    std::size_t k = 0;
    for (const auto& n : names) {
        m.entry[k] = modules::InputFreeSurface{};
        // Each name is written with two leading blanks and a trailing " second word". The files
        // are still found, so the loader has to take only the first blank-delimited word.
        m.entry[k].FREE_SURFACE_INPUT_FILE = "  " + n + " second word";
        ++k;
    }
}

// The limits go into the shared state before loading, because LoadInfsFiles reads them from there.
// The default {3, 1, 20, 20} is large enough for every data file. Cutting the first field to 2
// gives a partial read, and cutting the last two fields gives the point and panel stops.
// run_to_stop returns the captured output and any stop code; the ierr argument is not checked.
testing::StopResult load(const InfsLimits& lim = {3, 1, 20, 20}) {
    infs_state().limits = lim;
    return testing::run_to_stop([] {
        int ierr = 0;
        LoadInfsFiles(6, 30, G, L, 1.0F, ierr);
    });
}

// Each result array, including phi and dx, is seeded with a single zero at one point (x, y, 0).
// Whatever AddInputFreeSurfaces adds is then exactly what is read back, and an untouched array
// stays 0.
WaveResults infs_at(float t, float x, float y) {
    WaveResults r;
    for (auto* v : {&r.eta, &r.phit, &r.u, &r.v, &r.w, &r.phi, &r.dx}) v->assign(1, 0.0F);
    const std::vector<float> pt{x, y, 0.0F};
    AddInputFreeSurfaces(t, 1, pt, 0, r);
    return r;
}

TEST(InfsFile, PanelGridAgainstTheAnalyticSurface) {
    name_files({data("infs_panels.bin")});
    const auto s = load();
    ASSERT_FALSE(s.code.has_value()) << s.out;
    EXPECT_NE(s.out.find("PROCESSING FIRST INFS FILE\n"), std::string::npos);
    EXPECT_NE(s.out.find("INFS: Reading as INFS Version      2\n"), std::string::npos);
    EXPECT_NE(s.out.find("INFS: Reading     3 out of     3 time steps\n"), std::string::npos);
    EXPECT_NE(s.out.find("Done with first INFS file\n"), std::string::npos);
    EXPECT_NE(s.out.find("1ST INFS FILE IS UNSTEADY\n"), std::string::npos);
    EXPECT_NE(s.out.find("SEAWAY FROM 1ST INFS INPUT WILL BE USED\n"), std::string::npos);
    EXPECT_TRUE(infs_state().INFSON);
    const test::RefTable ref("infs_panels_refs.tsv", "seaway");
    ASSERT_EQ(ref.size(), 6U);
    for (std::size_t i = 0; i < ref.size(); ++i) {
        const WaveResults r = infs_at(static_cast<float>(ref.num(i, "t")), static_cast<float>(ref.num(i, "x")),
                                 static_cast<float>(ref.num(i, "y")));
        EXPECT_NEAR(r.eta[0], ref.num(i, "eta"), 1e-6) << i;
        // phit is expected to be the negative of eta at every reference point.
        EXPECT_NEAR(r.phit[0], -ref.num(i, "eta"), 1e-6) << i;
        EXPECT_NEAR(r.u[0], ref.num(i, "u"), 1e-6) << i;
        EXPECT_NEAR(r.v[0], ref.num(i, "v"), 1e-6) << i;
        EXPECT_NEAR(r.w[0], ref.num(i, "w"), 1e-6) << i;
        // The input free surface adds nothing to dx or phi.
        EXPECT_EQ(r.dx[0], 0.0F);
        EXPECT_EQ(r.phi[0], 0.0F);
    }
    // Outside the grid nothing is added; outside the steps neither.
    EXPECT_EQ(infs_at(0.1F, 0.5F, 0.0F).eta[0], 0.0F);
    // t = -0.1 lies before the first time step, so nothing is added.
    EXPECT_EQ(infs_at(-0.1F, 0.1F, 0.0F).eta[0], 0.0F);
    // The seaway of the file is the run's: frequencies and amplitudes non-dimensional.
    const SeawayDefinition& sd = seaway_definition();
    const WaveComponentArrays& w = wave_component_arrays();
    EXPECT_EQ(sd.ISEA, 1);
    ASSERT_EQ(sd.NWAVE, 2);
    // The frequency is made non-dimensional by sqrt(L/g): with L = 100 and g = 9.81 this is 0.8 *
    // 3.19276 = 2.5542.
    EXPECT_NEAR(w.FREQW[0], 0.8 * std::sqrt(100.0 / 9.81), 1e-5);
    EXPECT_NEAR(w.AMPW0[1], 0.005, 1e-7);
    EXPECT_FLOAT_EQ(w.PHASEW[0], 30.0F);
    EXPECT_FLOAT_EQ(w.PHASEW[1], 315.0F);
    // The header vectors: lengths by L, angles by the angle unit.
    EXPECT_FLOAT_EQ(infs_state().file[0].IFVEC2[2], 0.3F);
    EXPECT_FLOAT_EQ(infs_state().file[0].IFVEC3[2], 1.5F);
}

TEST(InfsFile, SteadyStructuredGridMovesWithItsSpeed) {
    name_files({data("infs_structured.bin")});
    // The speed is non-dimensional. At t = 2 the grid has moved 0.02, which the checks below
    // subtract before scaling by L.
    modules::infs_data().entry[0].INFS_SPEED = 0.01F;
    const auto s = load();
    ASSERT_FALSE(s.code.has_value()) << s.out;
    EXPECT_NE(s.out.find("INFS: Reading as INFS Version      1\n"), std::string::npos);
    EXPECT_NE(s.out.find("1ST INFS FILE IS STEADY\n"), std::string::npos);
    EXPECT_NE(s.out.find("NO SEAWAY DATA IN INFS FILES\n"), std::string::npos);
    // The calm run gets one wave of zero height.
    EXPECT_EQ(seaway_definition().ISEA, 1);
    EXPECT_EQ(wave_component_arrays().AMPW0[0], 0.0F);
    // The 5 x 4 grid: polygon of 2 (5 + 4) - 3 points, closed.
    const InfsGrid& g = infs_state().file[0].steps[0].grids[0];
    // A 5 x 4 structured grid has 2 (5 + 4) - 4 = 14 perimeter points. The closing repeat of the
    // first point makes 15.
    ASSERT_EQ(g.bnd.size(), 15U);
    EXPECT_EQ(g.bnd.front(), g.bnd.back());
    // At t = 2 the grid has moved by 0.02: x = 0.087 reads the file at 6.7 m.
    for (auto [x, y] : {std::pair{0.087F, -0.03F}, std::pair{0.02F, 0.05F}, std::pair{0.15F, 0.01F}}) {
        // Worked for x = 0.087, y = -0.03: xf = 6.7 m and yf = -3 m, so eta = 0.4 + 0.134 + 0.09 =
        // 0.624 m. Non-dimensional, that is 0.00624, and u is divided by sqrt(9.81 * 100) = 31.32.
        const double xf = (x - 0.02) * L, yf = y * L;
        const double eta = 0.4 + 0.02 * xf - 0.03 * yf, u = 0.3 - 0.01 * xf + 0.002 * yf;
        const WaveResults r = infs_at(2.0F, x, y);
        EXPECT_NEAR(r.eta[0], eta / L, 1e-6) << x << " " << y;
        EXPECT_NEAR(r.u[0], u / std::sqrt(9.81 * 100.0), 1e-6) << x << " " << y;
    }
    // x = 0.01 less the 0.02 drift reads the file at -1 m, which is off the grid, so nothing is
    // added.
    EXPECT_EQ(infs_at(2.0F, 0.01F, 0.0F).eta[0], 0.0F);
}

// A file cut short is reported and not used: previously it counted as read.
TEST(InfsFile, TruncatedFileIsNotRead) {
    name_files({data("infs_truncated.bin")});
    const auto s = load();
    ASSERT_FALSE(s.code.has_value()) << s.out;
    EXPECT_NE(s.out.find("ERR??? - input free surface file ends before its last record: "), std::string::npos);
    EXPECT_EQ(s.out.find("Done with first INFS file"), std::string::npos);
    // The load finishes without a stop code. The seaway is refused instead, and the INFS output
    // stays off.
    EXPECT_NE(s.out.find("ERRINFS10:  Could not set seaway\n"), std::string::npos);
    EXPECT_FALSE(infs_state().INFSON);
    EXPECT_FALSE(infs_state().file[0].loaded);
}

TEST(InfsFile, FatalStopsEndWithCodeOne) {
    struct Case {
        const char* file;
        InfsLimits lim;
        const char* text;
    };
    const Case cases[] = {
        {"no_such_infs_file.bin", {3, 1, 20, 20}, " ERRINFS21: (IOSTAT="},
        {"infs_structured.bin", {3, 1, 1, 1}, "ERRINFS17: Maximum number of points MXIFPTS ="},
        {"infs_panels.bin", {3, 1, 12, 4}, "ERRINFS18: Free surface file  has "},
    };
    for (const Case& c : cases) {
        name_files({data(c.file)});
        const auto s = load(c.lim);
        EXPECT_EQ(s.code, 1) << c.file;
        EXPECT_NE(s.out.find(c.text), std::string::npos) << s.out;
    }
}

// A grid of one column has no cell to search: the run ends with code 1 (it ended with 0).
TEST(InfsFile, FailedCellSearchEndsWithCodeOne) {
    // Loading the one-column grid succeeds. Only the later evaluation at (0, -0.07) stops the run.
    name_files({data("infs_one_column.bin")});
    ASSERT_FALSE(load().code.has_value());
    const auto s = testing::run_to_stop([] { infs_at(0.0F, 0.0F, -0.07F); });
    EXPECT_EQ(s.code, 1);
    EXPECT_NE(s.out.find("SpiralSearch2010 Failed - Stopping"), std::string::npos);
}

TEST(InfsFile, PartialReadAndTwoFiles) {
    name_files({data("infs_structured.bin"), data("infs_panels.bin")});
    // A limit of 2 against a file of 3 steps gives the partial-read warning and not a stop.
    const auto s = load({2, 1, 20, 20});
    ASSERT_FALSE(s.code.has_value()) << s.out;
    EXPECT_NE(s.out.find("WARNING - Free Surface File has     3 Time Steps\n"), std::string::npos);
    EXPECT_NE(s.out.find("Continuing with partially read INFS data\n"), std::string::npos);
    EXPECT_NE(s.out.find("2ND INFS FILE IS UNSTEADY\n"), std::string::npos);
    EXPECT_NE(s.out.find("SEAWAY FROM 2ND INFS INPUT WILL BE USED\n"), std::string::npos);
    // file[1] is the second named file and keeps 2 steps under the limit. file[2] was never named
    // and holds 0.
    EXPECT_EQ(infs_state().file[1].IFNSTEP, 2);
    EXPECT_EQ(infs_state().file[2].IFNSTEP, 0);
}

// Builds two rows of three points at integer coordinates, numbered 1 to 6 row by row, so 1, 2, 3
// lie at y = 0 and 4, 5, 6 at y = 1. Panels list 1-based point numbers, with a fourth number of 0
// for a triangle. ni is the point count, nj the panel count, and kind -1 marks a panel grid.
InfsGrid lattice_grid(std::vector<std::array<int, 4>> pans) {
    InfsGrid g;
    g.kind = -1;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) g.pts.push_back({static_cast<float>(i), static_cast<float>(j), 0, 0, 0, 0});
    g.ni = 6;
    g.nj = static_cast<int>(pans.size());
    g.pan = std::move(pans);
    return g;
}

TEST(InfsBoundary, TwoQuadrilateralsShareAnEdge) {
    // The two quadrilaterals share the edge between points 2 and 5.
    InfsGrid g = lattice_grid({{1, 2, 5, 4}, {2, 3, 6, 5}});
    InfsBoundaryCurve(g, 7);
    // The first panel's second edge (2 to 5) borders panel 2, and the second panel's fourth edge
    // (5 to 2) borders panel 1. A 0 marks an edge on the boundary.
    EXPECT_EQ(g.nabor[0], (std::array<int, 4>{0, 2, 0, 0}));
    EXPECT_EQ(g.nabor[1], (std::array<int, 4>{0, 0, 0, 1}));
    // The boundary runs through the six outer points, plus the closing repeat, giving 7.
    ASSERT_EQ(g.bnd.size(), 7U);
    EXPECT_EQ(g.bnd.front(), g.bnd.back());
    // The polygon dropped beyond the limit, never written past it.
    InfsBoundaryCurve(g, 4);
    EXPECT_EQ(g.bnd.size(), 4U);
}

TEST(InfsBoundary, TrianglesAndLimits) {
    // The triangles share edge 2 to 5, which is the second edge of the first triangle and the
    // first edge of the second.
    InfsGrid g = lattice_grid({{1, 2, 5, 0}, {5, 2, 3, 0}});
    InfsBoundaryCurve(g, 20);
    EXPECT_EQ(g.nabor[0], (std::array<int, 4>{0, 2, 0, 0}));
    EXPECT_EQ(g.nabor[1], (std::array<int, 4>{1, 0, 0, 0}));
    // Points 4 and 6 are in no panel. The boundary is 1, 2, 3, 5 and the closing repeat: 5
    // entries.
    EXPECT_EQ(g.bnd.size(), 5U);
    // Fewer segments allowed than the boundary has: warned, built from the first edges.
    const auto s = testing::run_to_stop([&] { InfsBoundaryCurve(g, 2); });
    EXPECT_FALSE(s.code.has_value());
    EXPECT_NE(s.out.find("WARNING: parameter mxpoly or mxctpt exceeded - boundary curve may be incomplete"),
              std::string::npos);
    // With a limit of 2 the run continues, and the curve holds at most 2 entries.
    EXPECT_LE(g.bnd.size(), 2U);
    // Without panels there is no edge to follow, and the boundary stays empty.
    InfsGrid none = lattice_grid({});
    InfsBoundaryCurve(none, 5);
    EXPECT_TRUE(none.bnd.empty());
}

TEST(InfsScaling, WarningPolygonAndInversion) {
    InfsData d;
    InfsSeaway s;
    d.IFNSTEP = 1;
    d.steps.resize(1);
    InfsGrid g;
    g.ni = 3;
    // A 3 x 4 structured grid. The points are 10 apart in x and y, and every point carries the
    // values 2, 1, 1, 1.
    g.nj = -4;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 3; ++i)
            g.pts.push_back({static_cast<float>(10 * i), static_cast<float>(10 * j), 2.0F, 1.0F, 1.0F, 1.0F});
    d.steps[0].grids.push_back(g);
    modules::InputFreeSurface e;
    e.INFS_SCALE_X = -1.0F;
    e.INFS_INVERT = 1;
    float hdr3 = 50.0F;
    // The x scale of -1 mirrors the grid with magnitude 1. It matches the default scales, so no
    // warning is given. The length 10 divides the header value 50 down to 5.
    const auto out = testing::run_to_stop([&] { CheckInfsScaling(G, 10.0F, 1.0F, G, hdr3, e, d, s); });
    EXPECT_EQ(out.out.find("WARNING -- INFS Scaling"), std::string::npos);
    EXPECT_FLOAT_EQ(hdr3, 5.0F);
    const InfsGrid& r = d.steps[0].grids[0];
    // Polygon in point order 1, 2, 3, 6, 9, 12, 11, 10, 7, 4, 1.
    const int order[] = {1, 2, 3, 6, 9, 12, 11, 10, 7, 4, 1};
    ASSERT_EQ(r.bnd.size(), 11U);
    for (std::size_t k = 0; k < 11; ++k) {
        EXPECT_FLOAT_EQ(r.bnd[k][0], r.pts[static_cast<std::size_t>(order[k] - 1)][0]);
        EXPECT_FLOAT_EQ(r.bnd[k][1], r.pts[static_cast<std::size_t>(order[k] - 1)][1]);
    }
    // Point 2 at x = 10 is mirrored to -10 and divided by 10, giving -1. Its elevation 2 / 10 =
    // 0.2 is inverted to -0.2.
    EXPECT_FLOAT_EQ(r.pts[1][0], -1.0F);
    EXPECT_FLOAT_EQ(r.pts[1][2], -0.2F);
    const float f = 1.0F / std::sqrt(G * 10.0F);
    EXPECT_FLOAT_EQ(r.pts[1][3], f);   // mirrored in x and inverted
    EXPECT_FLOAT_EQ(r.pts[1][4], -f);  // inverted
    // The bounds follow the scaled points: the x minimum is -20 / 10 = -2, and the y maximum is 30
    // / 10 = 3.
    EXPECT_FLOAT_EQ(r.xymin[0], -2.0F);
    EXPECT_FLOAT_EQ(r.xymax[1], 3.0F);
    // Scales of 100, 100 and 102 are unequal in magnitude, which brings the warning. An empty
    // InfsData lets only the scale check run.
    e.INFS_SCALE_X = e.INFS_SCALE_Y = 100.0F;
    e.INFS_SCALE_Z = 102.0F;
    InfsData d2;
    const auto w = testing::run_to_stop([&] { CheckInfsScaling(G, 10.0F, 1.0F, G, hdr3, e, d2, s); });
    EXPECT_NE(w.out.find("WARNING -- INFS Scaling is not reasonable\nShould have abs(x_scale)=abs(y_scale)=abs(z_scale)\n"
                         "X_SCALE, Y_SCALE, Z_SCALE:\n  0.10000E+03  0.10000E+03  0.10200E+03\n"),
              std::string::npos)
        << w.out;
}

// A point in the mirror image of a panel grid allowed to be mirrored (negative panel
// count): the second search finds it, v changes sign, and the grid stays mirrored.
TEST(InfsSearch, MirroredPanelGrid) {
    InfsData d;
    d.IFNSTEP = 1;
    d.steps.resize(1);
    InfsGrid g;
    g.kind = -1;
    g.ni = 3;
    g.nj = -1;
    // The stored values at every point are 2, 3, 1, 4, so a sign change on the third is visible.
    g.pts = {{0, 0, 2, 3, 1, 4}, {1, 0, 2, 3, 1, 4}, {1, 1, 2, 3, 1, 4}};
    g.pan = {{1, 2, 3, 0}};
    InfsBoundaryCurve(g, 10);
    // The box is set by hand after the boundary is built.
    g.xymin = {0, 0};
    g.xymax = {1, 1};
    d.steps[0].grids.push_back(g);
    const InfsLimits lim{1, 1, 10, 10};
    auto r = spatial_infs(d, 1, 0.0F, 0.5F, 0.8F, 0.5F, lim);
    // The result holds eta, the negative of eta, then the three velocities. The stored 1 comes
    // back as -1.
    EXPECT_FLOAT_EQ(r[0], 2.0F);
    EXPECT_FLOAT_EQ(r[1], -2.0F);
    EXPECT_FLOAT_EQ(r[2], 3.0F);
    EXPECT_FLOAT_EQ(r[3], -1.0F);
    EXPECT_FLOAT_EQ(r[4], 4.0F);
    EXPECT_EQ(d.steps[0].grids[0].ysign, -1);
    // Outside the box: zeros without a search.
    r = spatial_infs(d, 1, 0.0F, 1.5F, 0.5F, 0.5F, lim);
    EXPECT_EQ(r, (std::array<float, 5>{}));
}

TEST(InfsSearch, InstantsOutsideTheStepsReportStatusOne) {
    name_files({data("infs_panels.bin")});
    ASSERT_FALSE(load().code.has_value());
    InfsState& st = infs_state();
    WaveResults r;
    // The arrays are seeded with 0.5, so an unchanged value shows that nothing was added.
    for (auto* v : {&r.eta, &r.phit, &r.u, &r.v, &r.w}) v->assign(1, 0.5F);
    const std::vector<float> pt{0.1F, 0.0F, 0.0F};
    // Status 1 before the first step and after the last. The arrays are left at 0.5.
    EXPECT_EQ(getinfs(-0.01F, 1, pt, r, st.file[0], 0.0F, 0.0F, 1.0F, st.limits), 1);
    EXPECT_EQ(getinfs(2.0F, 1, pt, r, st.file[0], 0.0F, 0.0F, 1.0F, st.limits), 1);
    EXPECT_EQ(r.eta[0], 0.5F);
    // A factor of 0 adds nothing.
    EXPECT_EQ(getinfs(0.5F, 1, pt, r, st.file[0], 0.0F, 0.0F, 0.0F, st.limits), 0);
    EXPECT_EQ(r.eta[0], 0.5F);
}

// Files written record by record: the version read from the identification, the kinds an
// INFS file may not carry, and no file named at all.
TEST(InfsFile, VersionAndRefusedKinds) {
    testing::TempDir dir;
    // Writes one unformatted record per call on unit 41: the 7, the identification unless it is
    // empty, four header reals, four three-value vectors only when the identification begins with
    // "INFS2", then ISEA and a final 0.
    auto write = [&](const char* name, const std::string& id, int isea) {
        const std::string path = dir.file(name);
        core::OpenRequest how{path, core::FileStatus::Replace, core::FileForm::Unformatted};
        EXPECT_EQ(core::open(41, how), 0);
        core::write_unformatted(41, 7);
        if (!id.empty()) core::write_unformatted(41, id);
        core::write_unformatted(41, 1.0F, 9.81F, 100.0F, 0.0F);
        // rfind at position 0 tests for the prefix "INFS2". So "INFS 2" and "INFS3 x" below are
        // read as version 1, as is a file with no identification record.
        if (id.rfind("INFS2", 0) == 0)
            for (int v = 0; v < 4; ++v) core::write_unformatted(41, 1.0F, 2.0F, 3.0F);
        core::write_unformatted(41, isea);
        core::write_unformatted(41, 0);
        core::close(41);
        return path;
    };
    struct Case {
        std::string id;
        int isea;
        const char* version;
        const char* text;
    };
    const Case cases[] = {
        {"", 3, "Version      1", "ERRINFS12: Free surface file has ISEA=    3\nFile :"},
        {"", 4, "Version      1", "Alternate linear wave definition not implemented in INFS module"},
        {"", 9, "Version      1", "ERRINFS14: Free surface file has ISEA=    9"},
        {std::string("INFS 2").append(34, ' '), 5, "Version      1", "ERRINFS14"},
        {std::string("INFS3 x").append(33, ' '), 5, "Version      1", "ERRINFS14"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets a file name of its own, k0 to k4.
        const std::string path = write(("k" + std::to_string(n++)).c_str(), c.id, c.isea);
        name_files({path});
        const auto s = load();
        // Every refused kind stops with code 1. It also prints ERRINFS22 and the rdinfs exit line
        // after its own message.
        EXPECT_EQ(s.code, 1) << c.isea;
        EXPECT_NE(s.out.find(std::string("INFS: Reading as INFS ") + c.version), std::string::npos) << s.out;
        EXPECT_NE(s.out.find(c.text), std::string::npos) << s.out;
        EXPECT_NE(s.out.find("ERRINFS22: reading input free surface file "), std::string::npos) << s.out;
        EXPECT_NE(s.out.find("Exiting ZEMA in rdinfs"), std::string::npos);
    }
    // Kind 0 in a version-2 file: no seaway records, no steps; read and reported.
    const std::string id2 = std::string("INFS2 ok").append(32, ' ');
    // ISEA 0 in a version-2 file loads without a stop and reports a step count of 0.
    name_files({write("calm", id2, 0)});
    const auto s = load();
    EXPECT_FALSE(s.code.has_value()) << s.out;
    EXPECT_NE(s.out.find("INFS: Reading as INFS Version      2"), std::string::npos);
    EXPECT_NE(s.out.find("ERRINFS07: 1ST INFS file, nstp=         0"), std::string::npos) << s.out;
    // Nothing named: nothing read, nothing said.
    modules::infs_data().NINFS = 0;
    const auto none = load();
    EXPECT_EQ(none.out, "");
}

}  // namespace
}  // namespace zeview::seaway
