// waterline_cut_test.cpp: PanelizeCutAtWaterline on small grids: whole and dry
// components, the records, a station whose first point lies on the plane (no crossing to
// take), and a thin cut panel merged into its wet neighbour.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "panelgen/hulls.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {
namespace {

// Stations at x = 0, 1, ...; waterline i at y = i - 1; z(j, i) from the table.
void sheet(ComponentWorkSet& w, const std::vector<std::vector<float>>& z) {
    const int nst = static_cast<int>(z.size()), nwl = static_cast<int>(z[0].size());
    hullgen::add_component(w, nst, nwl, 0, [&](int j, int i) {
        return std::array<float, 3>{static_cast<float>(j - 1), static_cast<float>(i - 1),
                                    z[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(i - 1)]};
    });
}

TEST(WaterlineCut, WholeAndDryComponents) {
    ComponentWorkSet w(2);
    sheet(w, {{1, 2, 3}, {1, 2, 3}});           // wholly above: no panels
    sheet(w, {{-1, -2, -3}, {-1, -2, -3}, {-1, -2, -3}});
    w.kcsrc[1] = 5;
    w.kcbody[1] = 2;
    PanelArrays pa(8);
    int nbp = 0;
    PanelizeCutAtWaterline(w, 8, 1, nbp, pa);
    ASSERT_EQ(nbp, 4);
    for (int p = 1; p <= 4; ++p) {
        const int* r = pa.record(p);
        EXPECT_EQ(r[0], 5);
        EXPECT_EQ(r[1], 0);   // no panel near the waterline in its strip
        EXPECT_EQ(r[2], 2);
        EXPECT_EQ(r[5], 0);
        EXPECT_EQ(r[6], 2);
    }
    EXPECT_EQ(pa.record(2)[3], 1);   // panel 2: station interval 1, waterline interval 2
    EXPECT_EQ(pa.record(2)[4], 2);
    EXPECT_FLOAT_EQ(pa.area[0], std::sqrt(2.0F));   // z falls by 1 across each cell
}

TEST(WaterlineCut, AFirstPointOnThePlaneHasNoCrossingAndTheGridPointStandsIn) {
    // Station 1 lies on the plane at waterline 1 and rises above it at waterline 2: its
    // only crossing is between waterlines 2 and 3, so the cell of waterlines 1-2 has no
    // crossing of its own on that station.
    ComponentWorkSet w(1);
    sheet(w, {{0.0F, 0.5F, -0.5F}, {-0.5F, 0.5F, -0.5F}});
    PanelArrays pa(8);
    int nbp = 0;
    PanelizeCutAtWaterline(w, 8, 1, nbp, pa);
    ASSERT_GE(nbp, 1);
    const float* c = pa.corners(1);
    EXPECT_FLOAT_EQ(c[3], c[0]);   // corner 2 taken at the grid point of corner 1
    EXPECT_FLOAT_EQ(c[4], c[1]);
    for (int p = 1; p <= nbp; ++p) {
        for (int k = 0; k < 4; ++k) EXPECT_LE(pa.corners(p)[3 * k + 2], 1e-5F) << p;
    }
}

TEST(WaterlineCut, AThinCutPanelJoinsItsWetNeighbour) {
    // A sheet sloping down along x: the plane crosses it just before station 2.
    ComponentWorkSet w(1);
    sheet(w, {{1.0F, 1.0F}, {-0.01F, -0.01F}, {-1.0F, -1.0F}});
    PanelArrays pa(8);
    int nbp = 0;
    PanelizeCutAtWaterline(w, 8, 1, nbp, pa);
    ASSERT_EQ(nbp, 1);
    const float* c = pa.corners(1);
    EXPECT_NEAR(c[0], 1.0F / 1.01F, 1e-5F);   // grown to the cut line
    EXPECT_NEAR(c[3], 1.0F / 1.01F, 1e-5F);
    EXPECT_FLOAT_EQ(c[6], 2.0F);
    EXPECT_EQ(pa.record(1)[1], 1);
    EXPECT_EQ(pa.record(1)[3], 2);
    EXPECT_EQ(pa.record(1)[5], 1);
}

TEST(WaterlineCut, PanelsBeyondTheTablesAreCountedNotStored) {
    ComponentWorkSet w(1);
    sheet(w, {{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}});
    PanelArrays pa(2);
    int nbp = 0;
    PanelizeCutAtWaterline(w, 2, 1, nbp, pa);
    EXPECT_EQ(nbp, 4);
    EXPECT_EQ(pa.area[0], 0.0F);
}

}  // namespace
}  // namespace zeview::panelgen
