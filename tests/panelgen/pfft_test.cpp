// pfft_test.cpp: the fast panel method's background grid: default counts and sizes, the
// MAXBG limit on one plane more than the grid, the cells of control points, the near-field
// lists, and the refusals: a control point outside the grid, counts of one point on an
// axis, more panels than the tables hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "panelgen/panelgen.hpp"
#include "support/temp_dir.hpp"

namespace zeview::panelgen {
namespace {

// N panels: unit squares in z = -1 side by side along x, control points at their centres.
struct PfftPanels {
    std::vector<float> rcrnl, rcl;
    explicit PfftPanels(int n) {
        for (int p = 0; p < n; ++p) {
            const float x = static_cast<float>(p);
            const float c[12] = {x, 0, -1, x, 1, -1, x + 1, 1, -2, x + 1, 0, -2};
            rcrnl.insert(rcrnl.end(), c, c + 12);
            rcl.insert(rcl.end(), {x + 0.5F, 0.5F, -1.5F});
        }
    }
    int n() const { return static_cast<int>(rcl.size() / 3); }
};

TEST(PfftGrid, DefaultsGiveTheGridOfTheOptionsNotGiven) {
    PfftPanels p(10);
    PfftOptions opt;
    int ierr = -1;
    core::UnitCapture out;
    pFFTSetupGrid(6, 0, p.n(), p.rcrnl, p.rcl, 1.0F, opt, ierr);
    ASSERT_EQ(ierr, 0) << out.text();
    const pFFTGridData& g = pfft_grid();
    EXPECT_EQ(g.nnl, 40);
    EXPECT_EQ(g.nnw, 11);
    EXPECT_EQ(g.nnd, 5);
    EXPECT_EQ(g.nbgrid, 2200);
    EXPECT_EQ(g.ncellbg, 39 * 10 * 4);
    EXPECT_FLOAT_EQ(opt.DNEAR, 5.0F);
    // The grid spans the corners: x 0..10, y 0..1, z -2..-1.
    EXPECT_FLOAT_EQ(g.xbgrido, 0.0F);
    EXPECT_FLOAT_EQ(g.dxbgrid, 10.0F / 39.0F);
    EXPECT_FLOAT_EQ(g.zbgrido, -2.0F);
    // Point (i, j, k) = (2, 1, 3) and the corners of cell 1.
    const int pt = pFFTGridIndex(2, 1, 3);
    EXPECT_EQ(pt, (1 * 11 + 0) * 5 + 3);
    EXPECT_FLOAT_EQ(g.xbg[3 * static_cast<std::size_t>(pt - 1)], g.dxbgrid);
    const std::vector<int> cell1(g.icellbg.begin(), g.icellbg.begin() + 8);
    EXPECT_EQ(cell1, (std::vector<int>{1, 56, 61, 6, 2, 57, 62, 7}));
    // Every panel has a cell and is near itself.
    for (int ip = 0; ip < p.n(); ++ip) {
        EXPECT_GT(g.pcell[static_cast<std::size_t>(ip)], 0);
        EXPECT_GE(g.num_near[static_cast<std::size_t>(ip)], 1);
    }
}

TEST(PfftGrid, TheSizeTestCountsOnePlaneMore) {
    PfftPanels p(4);
    for (const auto& [nnl, fails] : std::vector<std::pair<int, bool>>{{89, false}, {90, true}}) {
        PfftOptions opt;
        opt.NNL = nnl;
        int ierr = -1;
        core::UnitCapture out;
        pFFTSetupGrid(6, 0, p.n(), p.rcrnl, p.rcl, 1.0F, opt, ierr);
        EXPECT_EQ(ierr, fails ? 1 : 0) << nnl;
        if (fails) {
            EXPECT_EQ(out.text(),
                      " ERR??? - pFFT setup requires the dimensioning parameter MAXBG to be \n"
                      "          at least  5005 but it is currently set to   5000\n");
        }
    }
}

TEST(PfftGrid, DnearZeroMakesNoPanelNear) {
    PfftPanels p(3);
    PfftOptions opt;
    opt.DNEAR = 0.0F;
    int ierr = -1;
    core::UnitCapture out;
    pFFTSetupGrid(6, 0, p.n(), p.rcrnl, p.rcl, 1.0F, opt, ierr);
    ASSERT_EQ(ierr, 0);
    for (int ip = 0; ip < 3; ++ip) EXPECT_EQ(pfft_grid().num_near[static_cast<std::size_t>(ip)], 0);
}

TEST(PfftGrid, ASymmetricModelMarksNearMirrorImages) {
    PfftPanels p(2);   // y 0..1: the grid spans y -1..1 around y = 0, 0.2 a spacing
    PfftOptions opt;
    opt.DNEAR = 6.0F;   // the mirror image of a control point at y = 0.5 is 5 spacings away
    int ierr = -1;
    core::UnitCapture out;
    pFFTSetupGrid(6, 1, p.n(), p.rcrnl, p.rcl, 1.0F, opt, ierr);
    ASSERT_EQ(ierr, 0);
    const pFFTGridData& g = pfft_grid();
    EXPECT_FLOAT_EQ(g.ybgrido, -1.0F);
    EXPECT_EQ(g.near[0], 1);
    EXPECT_EQ(g.near_ref[0], -1);   // panel 1's mirror image lies half a grid width away
}

// The refusals: each a message and ierr 1, never a silent cell 0 or a division by zero.
struct PfftRefusal {
    const char* name;
    int panels;
    PfftOptions opt;
    float shift;   // control point 1 moved along x by this
    std::string message;
};

TEST(PfftGrid, UnusableSetUpsAreRefusedWithAMessage) {
    PfftOptions one_x, one_w, outside;
    one_x.NNL = 1;
    one_w.NNW = 1;
    outside.XBGRID = 4.0F;   // the grid covers x 3..7 of panels 0..10
    const std::vector<PfftRefusal> cases{
        {"one point along x", 3, one_x, 0.0F,
         " ERR??? - pFFT grid needs at least 2 points on each axis: nnl,nnw,nnd=    1   11    5\n"},
        {"one point across", 3, one_w, 0.0F,
         " ERR??? - pFFT grid needs at least 2 points on each axis: nnl,nnw,nnd=   40    1    5\n"},
        {"control points outside", 10, outside, 0.0F,
         " ERR??? -     6 of    10 panel control points were outside of the\n"
         "          pFFT background grid\n"},
        {"a single control point outside", 3, PfftOptions{}, 20.0F,
         " ERR??? -     1 of     3 panel control points were outside of the\n"
         "          pFFT background grid\n"},
        {"more panels than the tables hold", MAXPFFT + 1, PfftOptions{}, 0.0F,
         " ERR??? - pFFT setup was given 10001 panels but its tables hold 10000\n"},
    };
    for (PfftRefusal c : cases) {
        SCOPED_TRACE(c.name);
        PfftPanels p(c.panels);
        // A control point off its panel, outside the corners' extent.
        p.rcl[0] += c.shift;
        if (c.shift != 0.0F) c.opt.XBGRID = 3.0F, c.opt.XBGRIDC = 1.5F;
        int ierr = -1;
        core::UnitCapture out;
        pFFTSetupGrid(6, 0, p.n(), p.rcrnl, p.rcl, 1.0F, c.opt, ierr);
        EXPECT_EQ(ierr, 1);
        EXPECT_EQ(out.text(), c.message);
    }
}

TEST(PfftGrid, TooManyNearPanelsAreReported) {
    PfftPanels p(900);   // a long row: with DNEAR as large as the grid every panel is near
    PfftOptions opt;
    opt.DNEAR = 100.0F;
    int ierr = -1;
    core::UnitCapture out;
    pFFTSetupGrid(6, 0, p.n(), p.rcrnl, p.rcl, 1.0F, opt, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(out.text(), " ERR??? - pFFT configuration requires    900 near field panels\n"
                          "   but is limited to   800 by the dimensioning parameter MAXNEAR\n");
    EXPECT_EQ(pfft_grid().near[799], 800);   // the first 800 are stored
}

}  // namespace
}  // namespace zeview::panelgen

namespace zeview::panelgen {
namespace {

TEST(PfftGrid, ARunThatSetsNoGridUpHoldsNoTables) {
    const pFFTGridData& g = pfft_grid();
    EXPECT_EQ(g.xbg.capacity(), 0U);
    EXPECT_EQ(g.near.capacity(), 0U);
    EXPECT_EQ(g.pcell.capacity(), 0U);
}

TEST(PfftGrid, TheTraceNamesWhatTheGridWasBuiltFrom) {
    PfftPanels p(2);
    PfftOptions opt;
    opt.DEBUG_PFFT = 1;
    opt.NNL = 3;
    opt.NNW = 2;
    opt.NND = 2;
    const zeview::testing::InTempDir dir;
    int ierr = -1;
    core::UnitCapture out;
    pFFTSetupGrid(6, 0, p.n(), p.rcrnl, p.rcl, 2.0F, opt, ierr);
    const std::string grid = [] {
        std::ifstream f("pfft_grid.x");
        std::stringstream t;
        t << f.rdbuf();
        return t.str();
    }();
    ASSERT_EQ(ierr, 0);
    EXPECT_EQ(out.text(), "\n"
                          "Entering pFFTSetupGrid\n"
                          "Panel extents=  0.000000  2.000000  0.000000  1.000000 -2.000000 -1.000000\n"
                          "nnl,nnw,nnd=    3    3    2\n"
                          "xbgrid0,ybgrid0,zbgrid0= -1.000000 -1.000000 -1.000000\n"
                          "xbgrid ,ybgrid ,zbgrid =  2.000000  1.000000  1.000000\n"
                          "xbgridc,ybgridc,zbgridc=  1.000000  0.500000 -1.500000\n"
                          "xbgrido,ybgrido,zbgrido=  0.000000  0.000000 -2.000000\n"
                          "nbgrid=   18 needbg=   24 maxbg= 5000\n"
                          "max(num_near)=    2\n");
    // One block of 2 x 3 x 3 points (z fastest), x then y then z times 2, five to a line.
    EXPECT_EQ(grid.substr(0, 22), "    1\n    2    3    3\n");
    EXPECT_EQ(grid.substr(22, 71), "  0.000000D+00  0.000000D+00  0.000000D+00  0.000000D+00  0.000000D+00\n");
    // The y values go on in the line where the x values end.
    EXPECT_NE(grid.find("  0.400000D+01  0.400000D+01  0.400000D+01  0.000000D+00  0.000000D+00\n"), std::string::npos);
    EXPECT_NE(grid.find("  0.200000D+01 -0.400000D+01 -0.200000D+01 -0.400000D+01 -0.200000D+01\n"), std::string::npos);
}

}  // namespace
}  // namespace zeview::panelgen
