// neighbours_test.cpp: the neighbour table (structured links, geometric matching, mirror
// images, the angle test, pieces of one cut cell) and the open sides as linked segments.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "panelgen/hulls.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {
namespace {

using Corners = std::array<float, 12>;

void put(PanelArrays& pa, int p, const Corners& c, std::array<int, 7> rec = {}) {
    std::copy(c.begin(), c.end(), pa.corners(p));
    std::copy(rec.begin(), rec.end(), pa.record(p));
    pa.properties(0, p);
}

// The unit square at (x, y) in z = -1, corners in the order of a grid cell.
Corners flat_panel(float x, float y, float z = -1.0F) {
    return {x, y, z, x, y + 1, z, x + 1, y + 1, z, x + 1, y, z};
}

TEST(Neighbours, GridIndicesLinkOneComponentsPanels) {
    PanelArrays pa(2);
    put(pa, 1, flat_panel(0, 0), {1, 0, 1, 1, 1, 0, 1});
    put(pa, 2, flat_panel(1, 0), {1, 0, 1, 2, 1, 0, 1});
    FindPanelNeighbours(2, 0, 0, 0, pa, 0, 0, 1);
    EXPECT_EQ(pa.sides(1)[2], 2);
    EXPECT_EQ(pa.sides(2)[0], 1);
}

TEST(Neighbours, SharedSidesAreFoundByGeometry) {
    PanelArrays pa(2);
    put(pa, 1, flat_panel(0, 0));
    put(pa, 2, flat_panel(1, 0));
    FindPanelNeighbours(2, 0, 0, 0, pa, 0, 0, 1);
    EXPECT_EQ(pa.sides(1)[2], 2);
    EXPECT_EQ(pa.sides(2)[0], 1);
    EXPECT_EQ(pa.sides(1)[0], 0);
}

TEST(Neighbours, TheAngleTestKeepsARightAngleOpen) {
    // A square in z = -1 and one standing on its side x = 1.
    const Corners wall{1, 0, -1, 1, 1, -1, 1, 1, -2, 1, 0, -2};
    for (const int angle : {1, 0}) {
        PanelArrays pa(2);
        put(pa, 1, flat_panel(0, 0));
        put(pa, 2, wall);
        FindPanelNeighbours(2, 0, 0, 0, pa, 0, 0, angle);
        EXPECT_EQ(pa.sides(1)[2], angle != 0 ? 0 : 2) << angle;
    }
}

TEST(Neighbours, SidesOnTheSymmetryPlaneAndTheWaterplane) {
    PanelArrays pa(1);
    // A vertical panel in x = 0 from y = 0 to 1, z = 0 down to -1: side 1 lies on y = 0
    // (normal along x: within 50 degrees of the plane, so mirrored it faces itself), side 2
    // on the waterplane.
    put(pa, 1, {0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 1, -1});
    FindPanelNeighbours(1, 0, 0, 0, pa, 1, 0, 1);
    EXPECT_EQ(pa.sides(1)[0], -1);
    EXPECT_EQ(pa.sides(1)[1], 0);
}

TEST(Neighbours, PiecesOfOneCutCellAreLinkedBothWays) {
    // A 3 x 1 strip of cells whose middle cell has one corner above the plane: CUTPAN makes
    // two pieces with one record; their links and their neighbours' links are mutual.
    ComponentWorkSet w(1);
    w.ncmp = 1;
    w.KSTA[0] = 4;
    w.KWL[0] = 3;
    for (int j = 1; j <= 4; ++j) {
        for (int i = 1; i <= 3; ++i) {
            float* p = w.point(j, i, 1);
            p[0] = static_cast<float>(j - 1);
            p[1] = 0.0F;
            p[2] = static_cast<float>(i) - 3.0F;   // waterline 3 at z = 0
        }
    }
    w.point(3, 3, 1)[2] = 0.5F;   // one corner of cell (2, 2) above
    w.point(2, 3, 1)[2] = 0.0F;
    PanelArrays pa(12);
    int nbp = 0;
    CUTPAN(w, 12, 1, nbp, pa);
    ASSERT_EQ(nbp, 8);   // six cells, the two that share the dry corner in two pieces each
    FindPanelNeighbours(nbp, 0, 0, 0, pa, 0, 0, 1);
    for (int p = 1; p <= nbp; ++p) {
        for (int k = 0; k < 4; ++k) {
            const int q = pa.sides(p)[k];
            if (q <= 0) continue;
            const int* back = pa.sides(q);
            EXPECT_TRUE(back[0] == p || back[1] == p || back[2] == p || back[3] == p)
                << "panel " << p << " side " << k + 1 << " -> " << q;
        }
    }
}

// The rectangle X0..X1 by Y0..Y1 in the plane z, corners in the order of a grid cell (side 1
// at x0, side 2 at y1, side 3 at x1, side 4 at y0).
Corners rect(float x0, float x1, float y0, float y1, float z = -1.0F) {
    return {x0, y0, z, x0, y1, z, x1, y1, z, x1, y0, z};
}
// Panels side by side along x, y from 0 to 1.
Corners band(float x0, float x1, float z = -1.0F) { return rect(x0, x1, 0, 1, z); }

// Each side searches on its own, from its own width: a link found from one panel is entered
// on the other only when linking both ways (the free surface and after it), pieces of a cut
// grid cell included. Expected links worked by hand from the crossings of the planes through
// the sides' midpoints (y = 0.5 for the sides at constant x of a band).
struct OwnSearchCase {
    const char* name;
    int nbp, nfp;
    std::vector<std::pair<Corners, std::array<int, 7>>> panels;
    std::vector<std::array<int, 3>> links;   // panel, side, neighbour
};

TEST(Neighbours, EachSideKeepsItsOwnSearch) {
    const std::array<int, 7> none{};
    // The folded panel below made large among unit squares far off, so that it spans many
    // cells of the lookup and its sides are kept there one by one.
    const auto large_fold = [&] {
        std::vector<std::pair<Corners, std::array<int, 7>>> v{
            {band(0, 1), none}, {{1, 0, -1, 1, 1, -1, 101, 101, -1, 1, 0.75F, -1}, none}};
        for (int k = 0; k < 20; ++k) v.push_back({flat_panel(200.0F + 2.0F * static_cast<float>(k), -50.0F), none});
        return v;
    }();
    const std::vector<OwnSearchCase> cases{
        // The square's side 3 finds the strip 0.2 away (half the square's width 1 is 0.5);
        // from the strip, 0.1 wide, 0.2 is beyond half its width: open.
        {"square_and_strip", 2, 0, {{band(0, 1), none}, {band(1.2F, 1.3F), none}}, {{1, 3, 2}, {2, 1, 0}}},
        // A plate 0.03 below the strip's near side is the strip's own nearer match.
        {"strip_finds_its_nearer_plate", 3, 0,
         {{band(0, 1), none}, {band(1.2F, 1.3F), none}, {band(1.2F, 2.2F, -1.03F), none}},
         {{1, 3, 2}, {2, 1, 3}, {3, 1, 2}}},
        // Free-surface panels link both ways: the strip takes the square though 0.005 is
        // beyond a hundredth of its own width.
        {"free_surface_both_ways", 0, 2, {{band(0, 1, 0), none}, {band(1.005F, 1.105F, 0), none}},
         {{1, 3, 2}, {2, 1, 1}}},
        // The cell beside the square cut in two along x, both pieces with its record: the
        // square finds the narrow piece 0.05 away, but from the piece, 0.05 wide, that is
        // beyond half its width: open. The pieces meet at distance 0.
        {"piece_beside_a_whole_cell_keeps_its_own_search", 3, 0,
         {{band(0, 1), {1, 0, 1, 1, 1, 0, 1}},
          {band(1.05F, 1.1F), {1, 0, 1, 2, 1, 0, 1}},
          {band(1.1F, 2), {1, 0, 1, 2, 1, 0, 1}}},
         {{1, 3, 2}, {2, 1, 0}, {2, 3, 3}, {3, 1, 2}}},
        // A cell cut in two along x, and a strip 0.1 wide of another component 0.2 beyond
        // the cut cell: the second piece (0.5 wide, reach 0.25) finds the strip; the strip
        // (reach 0.05) refuses the piece and stays open.
        {"piece_beside_another_components_panel", 3, 0,
         {{band(0, 0.5F), {1, 0, 1, 1, 1, 0, 1}},
          {band(0.5F, 1), {1, 0, 1, 1, 1, 0, 1}},
          {band(1.2F, 1.3F), {1, 0, 2, 1, 1, 0, 1}}},
         {{1, 1, 0}, {1, 3, 2}, {2, 1, 1}, {2, 3, 3}, {3, 1, 0}, {3, 3, 0}}},
        // The same with a plate 0.03 below the strip: the strip's own nearer match.
        {"piece_beside_a_panel_with_a_nearer_match", 4, 0,
         {{band(0, 0.5F), {1, 0, 1, 1, 1, 0, 1}},
          {band(0.5F, 1), {1, 0, 1, 1, 1, 0, 1}},
          {band(1.2F, 1.3F), {1, 0, 2, 1, 1, 0, 1}},
          {band(1.2F, 2.2F, -1.03F), none}},
         {{2, 3, 3}, {3, 1, 4}, {4, 1, 3}}},
        // Cell (1, 1) cut in two across y at 0.4, then the whole cell (2, 1) beside it. The
        // first piece's side 3 (y 0 to 0.4) finds the whole cell's side 1 at distance 0;
        // the whole cell's own plane, y = 0.5, crosses the second piece's side 3 there.
        {"whole_cell_beside_a_cut_cell_finds_the_piece_across_its_side", 3, 0,
         {{rect(0, 1, 0, 0.4F), {1, 0, 1, 1, 1, 0, 1}},
          {rect(0, 1, 0.4F, 1), {1, 0, 1, 1, 1, 0, 1}},
          {rect(1, 2, 0, 1), {1, 0, 1, 2, 1, 0, 1}}},
         {{1, 2, 2}, {1, 3, 3}, {2, 4, 1}, {2, 3, 3}, {3, 1, 2}}},
        // The two pieces a corner cut leaves of the cell 0..1 by 0..1 (the triangle at the
        // origin up to 0.4 dropped), their common side the diagonal from (0.2, 0.2) to
        // (1, 1): each is 0.566 wide across it (reach 0.283) and finds the other at 0. Their
        // halves of the cut, on the line x + y = 0.4, lie side by side and stay open.
        {"pieces_of_one_cell_find_each_other", 2, 0,
         {{{0.4F, 0, -1, 0.2F, 0.2F, -1, 1, 1, -1, 1, 0, -1}, {1, 0, 1, 1, 1, 0, 1}},
          {{0, 0.4F, -1, 0, 1, -1, 1, 1, -1, 0.2F, 0.2F, -1}, {1, 0, 1, 1, 1, 0, 1}}},
         {{1, 1, 0}, {1, 2, 2}, {2, 3, 1}, {2, 4, 0}}},
        // The square's side 3 finds the folded panel's side 1, its exact reverse; that side
        // measures its own panel as 0 wide there (its side 4 runs back over it through the
        // midpoint), so it stays open though the square's side is its nearest crossing.
        {"reverse_side_of_a_panel_of_no_width", 2, 0,
         {{band(0, 1), none}, {{1, 0, -1, 1, 1, -1, 2, 1, -1, 1, 0.75F, -1}, none}},
         {{1, 3, 2}, {2, 1, 0}}},
        {"reverse_side_of_a_large_panel_of_no_width", 22, 0, large_fold, {{1, 3, 2}, {2, 1, 0}}},
    };
    for (const OwnSearchCase& c : cases) {
        const int n = static_cast<int>(c.panels.size());
        PanelArrays pa(n);
        for (int p = 1; p <= n; ++p) {
            const auto& [corners, rec] = c.panels[static_cast<std::size_t>(p - 1)];
            put(pa, p, corners, rec);
        }
        FindPanelNeighbours(c.nbp, c.nfp, 0, 0, pa, 0, 0, 1);
        for (const auto& [p, k, q] : c.links) {
            EXPECT_EQ(pa.sides(p)[k - 1], q) << c.name << ": panel " << p << " side " << k;
        }
    }
}

TEST(Neighbours, TheGridRoutinesNameSearchesTheSameWay) {
    // FNDNAB (nb, nf, nc, nm, ..., isym, pass, normal test): the pass switch in ICUTWL's
    // place. Pass 2 leaves the body out of the grid-index pairing.
    PanelArrays a(2), b(2);
    for (PanelArrays* pa : {&a, &b}) {
        put(*pa, 1, flat_panel(0, 0), {1, 0, 1, 1, 1, 0, 1});
        put(*pa, 2, flat_panel(5, 0), {1, 0, 1, 2, 1, 0, 1});   // indices adjacent, geometry apart
    }
    FindPanelNeighbours(2, 0, 0, 0, a, 0, 2, 1);
    FNDNAB(2, 0, 0, 0, b, 0, 2, 1);
    EXPECT_EQ(a.nabor, b.nabor);
    EXPECT_EQ(a.sides(1)[2], 0);
    FNDNAB(2, 0, 0, 0, b, 0, 0, 1);
    EXPECT_EQ(b.sides(1)[2], 2);
}

// --- open sides -------------------------------------------------------------------------------
struct NbSegments {
    int n = 0;
    std::vector<int> seg = std::vector<int>(300);
    std::vector<float> ends = std::vector<float>(600), mid = std::vector<float>(200), nrm = std::vector<float>(200),
                       len = std::vector<float>(100);
};

// A ring of N vertical panels of width 1 around a regular polygon, tops at z = 0, all
// running the same way round.
PanelArrays ring(int n) {
    PanelArrays pa(n);
    const double r = 0.5 / std::sin(std::numbers::pi / n);
    auto at = [&](int k) {
        const double a = 2.0 * std::numbers::pi * k / n;
        return std::array<float, 2>{static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))};
    };
    for (int p = 1; p <= n; ++p) {
        const auto a = at(p - 1), b = at(p);
        put(pa, p, {a[0], a[1], -1, a[0], a[1], 0, b[0], b[1], 0, b[0], b[1], -1});
    }
    FindPanelNeighbours(n, 0, 0, 0, pa, 0, 0, 0);
    return pa;
}

TEST(OpenSides, AClosedChainIsLinkedEndToEnd) {
    PanelArrays pa = ring(6);
    NbSegments s;
    CollectFreeEdges(6, 1, 100, pa, 0, s.n, s.seg, s.ends, s.mid, s.nrm, s.len, 1);
    ASSERT_EQ(s.n, 6);   // the tops; the bottoms lie below -1e-5
    for (int i = 0; i < 6; ++i) {
        // End 2 of each top meets end 1 of the next.
        const int next = i == 5 ? 1 : i + 2;
        EXPECT_EQ(s.seg[3 * i + 2], next) << i;
        EXPECT_EQ(s.seg[3 * (next - 1) + 1], i + 1) << i;
        EXPECT_NEAR(s.len[i], 1.0F, 1e-6F);
    }
    // Panel 1's top runs from angle 0 to 60 degrees; its left normal points into the ring.
    EXPECT_EQ(s.seg[0], 1);
    EXPECT_NEAR(s.nrm[0], -std::cos(std::numbers::pi / 6), 1e-6);
    EXPECT_NEAR(s.nrm[1], -0.5, 1e-6);
    // The grid routines' name collects the same.
    NbSegments g;
    GETEDG(6, 1, 100, pa, 0, g.n, g.seg, g.ends, g.mid, g.nrm, g.len, 1);
    EXPECT_EQ(g.seg, s.seg);
    EXPECT_EQ(g.ends, s.ends);
}

TEST(OpenSides, LinePiecesAtRightAnglesAreNoNeighboursOfALineElement) {
    // Around a square the normals of neighbouring tops are at right angles: mode 1 clears
    // the links, mode 0 keeps them.
    PanelArrays pa = ring(4);
    for (const int mode : {0, 1}) {
        NbSegments s;
        CollectFreeEdges(4, 1, 100, pa, 0, s.n, s.seg, s.ends, s.mid, s.nrm, s.len, mode);
        ASSERT_EQ(s.n, 4);
        EXPECT_EQ(s.seg[2], mode == 0 ? 2 : 0) << mode;
    }
}

TEST(OpenSides, ModesSelectByHeightAndVerticalSidesAreDropped) {
    PanelArrays pa(1);
    // Side 1 vertical (dropped in every mode), side 2 at z = 0, side 3 from 0 down, side 4
    // at -1.
    put(pa, 1, {0, 0, -1, 0, 0, 0, 1, 0, 0, 1, 0, -1});
    const std::vector<std::pair<int, int>> modes{{0, 1}, {2, 1}, {3, 2}, {4, 1}, {7, 0}};
    for (const auto& [mode, count] : modes) {
        NbSegments s;
        CollectFreeEdges(1, 1, 100, pa, 0, s.n, s.seg, s.ends, s.mid, s.nrm, s.len, mode);
        EXPECT_EQ(s.n, count) << "mode " << mode;
    }
}

TEST(OpenSides, MoreSidesThanRoomAreCountedAndTheStoredOnesLinked) {
    PanelArrays pa = ring(4);
    NbSegments s;
    CollectFreeEdges(4, 1, 2, pa, 0, s.n, s.seg, s.ends, s.mid, s.nrm, s.len, 0);
    EXPECT_EQ(s.n, 4);
    EXPECT_EQ(s.seg[2], 2);   // segment 1 meets segment 2
    EXPECT_EQ(s.seg[1], 0);   // its other partner was not stored
    EXPECT_EQ(s.seg[5], 0);
    EXPECT_EQ(s.seg[6], 0);   // no third segment
}

}  // namespace
}  // namespace zeview::panelgen

namespace zeview::panelgen {
namespace {

// A matching surface: a vertical ring of radius 3 (kind 4) from z = -1 up to z = 0,
// N intervals around from angle A0 to A1, after a body component of 2 x 3 cells.
ComponentWorkSet matching_ring(int n, double a0, double a1) {
    ComponentWorkSet w(2);
    hullgen::add_component(w, 3, 4, 0, [](int j, int i) { return std::array<float, 3>{float(j), float(i), -1}; });
    hullgen::add_component(w, n + 1, 3, 4, [=](int j, int i) {
        const double a = a0 + (a1 - a0) * (j - 1) / n;
        return std::array<float, 3>{static_cast<float>(3 * std::cos(a)), static_cast<float>(3 * std::sin(a)),
                                    i == 3 ? 0.0F : -1.0F + 0.5F * static_cast<float>(i - 1)};
    });
    return w;
}

TEST(MatchingWaterline, TheRingsTopIsAClosedLinkedWaterline) {
    const ComponentWorkSet w = matching_ring(12, 0.0, 2.0 * std::numbers::pi);
    NbSegments s;
    MKWLSEG(w, 0, 100, s.n, s.seg, s.ends, s.mid, s.nrm, s.len, 1);
    ASSERT_EQ(s.n, 12);   // the last waterline of the ring; its seam is vertical
    for (int i = 0; i < 12; ++i) {
        // Side 4 of the ring, element k: panel 6 (the body's cells) + 2 k.
        EXPECT_EQ(s.seg[3 * static_cast<std::size_t>(i)], 6 + 2 * (i + 1)) << i;
        EXPECT_GT(s.seg[3 * static_cast<std::size_t>(i) + 1], 0) << i;
        EXPECT_GT(s.seg[3 * static_cast<std::size_t>(i) + 2], 0) << i;
        EXPECT_NEAR(s.len[static_cast<std::size_t>(i)], 6.0 * std::sin(std::numbers::pi / 12), 1e-5);
    }
}

TEST(MatchingWaterline, EndsOnTheSymmetryPlaneAreMarked) {
    const ComponentWorkSet w = matching_ring(6, 0.0, std::numbers::pi);   // y >= 0, ends at y = 0
    NbSegments s;
    MKWLSEG(w, 1, 100, s.n, s.seg, s.ends, s.mid, s.nrm, s.len, 0);
    ASSERT_EQ(s.n, 6);
    EXPECT_EQ(s.seg[1], -1);
    EXPECT_EQ(s.seg[3 * 5 + 2], -1);
    NbSegments full;
    MKWLSEG(w, 0, 100, full.n, full.seg, full.ends, full.mid, full.nrm, full.len, 0);
    EXPECT_EQ(full.seg[1], 0);
}

}  // namespace
}  // namespace zeview::panelgen
