// component_setup_test.cpp: SETCMP (and GatherBodyComponents): kinds kept and dropped with
// their sources and bodies, copies that equal the inputs, placement by the body's height
// and heading, the refusal of a body not given; CUTPNL: element and cell records, the
// storing rule at the last column, cells of no size, and the box barge's wetted area.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "hull/panels.hpp"
#include "panelgen/hulls.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {
namespace {

// Component c of 2 x 3 points at (x0 + j, i, z0 + i).
void small(ComponentWorkSet& w, int code, float x0, float z0) {
    hullgen::add_component(w, 2, 3, code, [=](int j, int i) {
        return std::array<float, 3>{x0 + static_cast<float>(j), static_cast<float>(i), z0 + static_cast<float>(i)};
    });
}

struct Inputs {
    ComponentWorkSet in{6}, out{6};
    std::vector<int> sd0 = std::vector<int>(4 * 6, 0), el0 = std::vector<int>(4 * MAXPT * 6, 0);
    std::vector<int> sd = std::vector<int>(4 * 6, -1), el = std::vector<int>(4 * MAXPT * 6, -1);
    std::vector<int> elem{1, 2, 3, 4}, elem_out = std::vector<int>(4), edges{1, 0, 0, 1}, edges_out = std::vector<int>(4, -1);
    std::vector<float> vert{0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1}, vert_out = std::vector<float>(12);
    std::vector<float> t = std::vector<float>(6);
    ElementMesh mesh0{4, 1, elem, vert, edges}, mesh{0, 0, elem_out, vert_out, edges_out};
    Inputs() {
        small(in, 0, 0, -1);      // body 1, hull
        small(in, 106, 10, -1);   // kind 6: dropped
        small(in, 102, 20, -1);   // body 2, hull kind 2
        small(in, 3, 30, 0);      // free surface
        small(in, -1, 40, 0);     // negative: dropped
        in.NEWWL[2] = 7;
        sd0[4 * 2] = 1;
        el0[4 * MAXPT * 2 + 5] = 1;
    }
    void run(int mode, const std::vector<float>& pos, const std::vector<float>& rrp, const std::vector<float>& c,
             int copy = 1) {
        SETCMP(mode, static_cast<int>(pos.size() / 6), pos, rrp, in, c, sd0, el0, mesh0, out, t, sd, el, mesh, copy);
    }
};

const std::vector<float> kIdentity2{1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1};

TEST(SETCMP, KeepsKindsZeroToFiveWithSourcesAndBodies) {
    Inputs s;
    s.run(0, {0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0}, kIdentity2, {1, 2, 3, 4, 5, 6});
    ASSERT_EQ(s.out.ncmp, 3);
    EXPECT_EQ((std::array<int, 3>{s.out.kcsrc[0], s.out.kcsrc[1], s.out.kcsrc[2]}), (std::array<int, 3>{1, 3, 4}));
    EXPECT_EQ((std::array<int, 3>{s.out.kcbody[0], s.out.kcbody[1], s.out.kcbody[2]}), (std::array<int, 3>{1, 2, 1}));
    EXPECT_EQ((std::array<int, 3>{s.out.KCTYPE[0], s.out.KCTYPE[1], s.out.KCTYPE[2]}), (std::array<int, 3>{0, 2, 3}));
    EXPECT_EQ(s.out.NEWWL[1], 7);
    EXPECT_EQ(s.sd[4], 1);
    EXPECT_EQ(s.el[4 * MAXPT + 5], 1);
    // Mode 0: the copies are the inputs and t is c.
    for (int k = 1; k <= 3; ++k) {
        const int i = s.out.kcsrc[static_cast<std::size_t>(k - 1)];
        for (int jj = 1; jj <= 3; ++jj) {
            for (int ii = 1; ii <= 2; ++ii) {
                for (int a = 0; a < 3; ++a) EXPECT_EQ(s.out.point(ii, jj, k)[a], s.in.point(ii, jj, i)[a]);
            }
        }
    }
    EXPECT_EQ(s.t, (std::vector<float>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(s.vert_out, s.vert);
    EXPECT_EQ(s.edges_out, s.edges);
    EXPECT_EQ(s.mesh.ne, 1);
}

TEST(SETCMP, CopySwitchZeroLeavesRespliningDataAlone) {
    Inputs s;
    s.out.NEWWL[1] = -3;
    s.run(0, {0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0}, kIdentity2, {1, 2, 3, 4, 5, 6}, 0);
    EXPECT_EQ(s.out.NEWWL[1], -3);
    EXPECT_EQ(s.sd[4], -1);
    EXPECT_EQ(s.edges_out, (std::vector<int>{-1, -1, -1, -1}));
}

// One body level at z = 0.25 with its reference point at height 1: the hull moves down by
// 0.75, the free surface stays.
TEST(SETCMP, OneBodyWithoutRollAndPitchMovesOnlyVertically) {
    Inputs s;
    s.in.KCTYPE[2] = 2;   // all hull components on body 1
    s.run(2, {7, 8, 0.25F, 0, 0, 0.3F}, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {0.5F, 0.5F, 1.0F});
    EXPECT_EQ(s.t, (std::vector<float>{0.5F, 0.5F, 0.25F, 0, 0, 0}));
    for (int k = 1; k <= 3; ++k) {
        const int i = s.out.kcsrc[static_cast<std::size_t>(k - 1)];
        const float dz = s.out.KCTYPE[static_cast<std::size_t>(k - 1)] <= 2 ? -0.75F : 0.0F;
        for (int jj = 1; jj <= 3; ++jj) {
            EXPECT_FLOAT_EQ(s.out.point(2, jj, k)[0], s.in.point(2, jj, i)[0]);
            EXPECT_FLOAT_EQ(s.out.point(2, jj, k)[2], s.in.point(2, jj, i)[2] + dz);
        }
    }
    EXPECT_FLOAT_EQ(s.vert_out[2], 0.25F);
}

// Body 1 heading 90 degrees; body 2 lies 10 further along the earth's x axis: in body 1's
// heading axes that is 10 to starboard, t(2, 2) = t(2, 1) - 10.
TEST(SETCMP, FurtherBodiesLieInTheHeadingAxesOfBodyOne) {
    Inputs s;
    s.run(2, {0, 0, 0, 0, 0, 1.5707964F, 10, 0, -0.5F, 0, 0, 0}, kIdentity2, {1, 2, 3, 4, 5, 6});
    EXPECT_NEAR(s.t[0], 1.0F, 1e-5F);
    EXPECT_NEAR(s.t[1], 2.0F, 1e-5F);
    EXPECT_NEAR(s.t[3], 1.0F, 1e-5F);
    EXPECT_NEAR(s.t[4], 2.0F - 10.0F, 1e-5F);
    EXPECT_EQ(s.t[5], -0.5F);
    // Body 2's hull point p goes to t(2) + (p - c(2)).
    EXPECT_NEAR(s.out.point(1, 1, 2)[1], s.t[4] + s.in.point(1, 1, 3)[1] - 5.0F, 1e-5F);
    EXPECT_NEAR(s.out.point(1, 1, 2)[2], s.t[5] + s.in.point(1, 1, 3)[2] - 6.0F, 1e-5F);
}

TEST(SETCMP, AHullOfABodyNotGivenIsRefused) {
    Inputs s;
    core::UnitCapture out;
    try {
        s.run(0, {0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0});
        FAIL() << "no stop";
    } catch (const core::RunStop& stop) {
        EXPECT_EQ(stop.code(), 1);
    }
    EXPECT_NE(out.text().find("ERR??? - SETCMP: hull component     3 belongs to body     2 which is not given"),
              std::string::npos);
}

TEST(CUTPNL, RecordsOfElementsAndCellsAndTheLastColumn) {
    ComponentWorkSet w(3);
    // A 2 x 2 cell grid crossing z = 0 along its waterlines, and a flat line of one station.
    hullgen::add_component(w, 3, 3, 0, [](int j, int i) {
        return std::array<float, 3>{static_cast<float>(j), 0.0F, 0.5F - static_cast<float>(i - 1)};
    });
    hullgen::add_component(w, 1, 4, 1, [](int, int i) { return std::array<float, 3>{0, 0, -static_cast<float>(i)}; });
    w.kcsrc[0] = 9;
    // One element with z = (-1, 1, -1, 1): two triangles.
    const std::vector<int> elem{1, 2, 3, 4};
    const std::vector<float> vert{0, 0, -1, 0, 1, 1, 1, 1, -1, 1, 0, 1};
    std::vector<float> rcrnl(12 * 8, -9.0F);
    std::vector<int> ipndat(7 * 8, -9);
    int n = 0;
    CUTPNL(w, 1, elem, vert, 8, 0, n, rcrnl, ipndat);
    // Element: 2 pieces; cells (p, 1) cut to their lower half, (p, 2) whole.
    EXPECT_EQ(n, 6);
    EXPECT_EQ(std::vector<int>(ipndat.begin(), ipndat.begin() + 14), (std::vector<int>{0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1}));
    EXPECT_EQ(std::vector<int>(ipndat.begin() + 14, ipndat.begin() + 21), (std::vector<int>{9, 0, 1, 1, 1, 0, 1}));
    EXPECT_EQ(std::vector<int>(ipndat.begin() + 35, ipndat.begin() + 42), (std::vector<int>{9, 0, 1, 2, 2, 0, 1}));
    // Kind switch 1: no elements, only kind-1 components, and that one has no cells.
    CUTPNL(w, 1, elem, vert, 8, 1, n, rcrnl, ipndat);
    EXPECT_EQ(n, 0);
    // One column left for the element's two pieces: the first is stored, the count is 2.
    std::vector<float> one(12, -9.0F);
    std::vector<int> rec(7, -9);
    CUTPNL(ComponentWorkSet(1), 1, elem, vert, 1, 0, n, one, rec);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(rec[3], 1);
}

// The box barge of the other tests panelled for hydrostatics: its pieces' areas add up to
// the wetted area L B + 2 (L + B) T.
TEST(CUTPNL, BoxBargeGivesItsWettedArea) {
    ComponentWorkSet w(3);
    hullgen::add_box(w, 1.0F, 0.4F, 0.2F, 0.1F, 0.0F, 2);
    std::vector<float> rcrnl(12 * 4000);
    std::vector<int> ipndat(7 * 4000);
    int n = 0;
    CUTPNL(w, 0, {}, {}, 4000, 0, n, rcrnl, ipndat);
    ASSERT_LE(n, 4000);
    double area = 0.0, zmax = -1.0;
    for (int p = 0; p < n; ++p) {
        hull::QuadPanelProperties q;
        hull::PanelProperties(0, std::span<const float, 12>(rcrnl.data() + 12 * p, 12), q);
        area += q.area;
        for (int k = 0; k < 4; ++k) zmax = std::max(zmax, static_cast<double>(rcrnl[static_cast<std::size_t>(12 * p + 3 * k + 2)]));
    }
    EXPECT_NEAR(area, 0.4 + 2.0 * 1.4 * 0.2, 1e-4);
    EXPECT_LE(zmax, 1e-5);
}

}  // namespace
}  // namespace zeview::panelgen
