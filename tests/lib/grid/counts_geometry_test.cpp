// counts_geometry_test.cpp: node and element numbering of multi-block grids against hand
// counts; the point index and the k-or-m rule; four-corner patches, rotations, plane
// geometry and index boxes on cases worked by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/fio.hpp"
#include "lib/grid/grid.hpp"
#include "lib/grid/grid_fixture.hpp"

namespace zeview::grid {
namespace {

using test::kUnits;

// Holds what one GridStructNodeEle call hands back: the element and node tables, one node and one
// element offset per block, the error code, and whether the call reported failure.
struct Numbering {
    std::vector<int> ele, node, node_off, ele_off;
    int code = 0;
    bool failed = false;
};

// Sizes the output tables from cap: ele gets five entries per slot and node one, so a cap smaller
// than the grid's node count makes the call refuse (see "more nodes than room"). Console unit 6 is
// captured only for the length of the call.
Numbering number(std::string_view type, std::vector<int> nI, std::vector<int> nJ, std::vector<int> nK,
                 std::vector<int> nM, int cap = 200) {
    Numbering n;
    n.ele.assign(5 * static_cast<std::size_t>(cap), 0);
    n.node.assign(static_cast<std::size_t>(cap), 0);
    n.node_off.assign(nI.size(), 0);
    n.ele_off.assign(nI.size(), 0);
    core::UnitCapture unit6(6);
    n.failed = GridStructNodeEle(kUnits, false, "grid", type, static_cast<int>(nI.size()), nI, nJ, nK, nM, cap, n.ele,
                                 n.node, n.node_off, n.ele_off, n.code);
    return n;
}

// Returns the largest entry of node, which is the highest number given to a node. Unnumbered nodes
// hold -1 and cannot raise the maximum. In the tests this equals the total element count, e.g. 10
// for the 4x3x2 plus 5x1x1 grid.
int elements(const Numbering& n) {
    int e = 0;
    for (const int x : n.node) e = std::max(e, x);
    return e;
}

TEST(GridStructNodeEle, HandCountedBlocks) {
    {
        // A 3x2x1 block has (3-1)*(2-1) = 2 elements. Only the first two nodes carry an element
        // number; the rest are -1.
        const Numbering n = number("fp3d", {3}, {2}, {1}, {1});
        EXPECT_EQ(std::vector<int>(n.node.begin(), n.node.begin() + 6), (std::vector<int>{1, 2, -1, -1, -1, -1}));
        EXPECT_EQ(std::vector<int>(n.ele.begin(), n.ele.begin() + 10),
                  (std::vector<int>{1, 1, 1, 1, 1, 1, 2, 1, 1, 1}));
    }
    {
        // In 3x3 the node order differs by type: fp3d numbers i fastest (1, 2, -1, 3, 4), while
        // fzema numbers j fastest (1, 3, -1, 2, 4).
        const Numbering n = number("fp3d", {3}, {3}, {1}, {1});
        EXPECT_EQ(std::vector<int>(n.node.begin(), n.node.begin() + 9),
                  (std::vector<int>{1, 2, -1, 3, 4, -1, -1, -1, -1}));
        const Numbering z = number("fzema", {3}, {3}, {1}, {1});
        EXPECT_EQ(std::vector<int>(z.node.begin(), z.node.begin() + 9),
                  (std::vector<int>{1, 3, -1, 2, 4, -1, -1, -1, -1}));
        EXPECT_EQ(std::vector<int>(z.ele.begin(), z.ele.begin() + 20),
                  (std::vector<int>{1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 2, 1, 1, 1, 2, 2, 1, 1}));
    }
    {
        // Even a single-node block gets number 1 rather than -1.
        const Numbering n = number("fp3d", {1}, {1}, {1}, {1});
        EXPECT_EQ(n.node[0], 1);
    }
    {
        // Each offset is the running total before the block: the first 2x2 block has 4 nodes and 1
        // element.
        const Numbering n = number("fp3d", {2, 2}, {2, 2}, {1, 1}, {1, 1});
        EXPECT_EQ(n.node_off, (std::vector<int>{0, 4}));
        EXPECT_EQ(n.ele_off, (std::vector<int>{0, 1}));
    }
    // Multi-block, by hand: 4x3x2 has 3*2*1 = 6 elements in 24 nodes; 5x1x1 has 4 in 5; a
    // time-level block 2x2x1 with nM 3 has 1 element per level, 3 in 12 nodes.
    {
        const Numbering n = number("fgp3d_4", {4, 5}, {3, 1}, {2, 1}, {1, 1});
        EXPECT_FALSE(n.failed);
        EXPECT_EQ(elements(n), 10);
        EXPECT_EQ(n.node_off, (std::vector<int>{0, 24}));
        EXPECT_EQ(n.ele_off, (std::vector<int>{0, 6}));
        // 24 + 5 = 29 nodes in all, of which 10 carry element numbers, so 19 stay -1.
        EXPECT_EQ(std::count(n.node.begin(), n.node.begin() + 29, -1), 29 - 10);
        // With nM 3 each level counts on its own. The first block has 2*2*3 = 12 nodes and 1
        // element per level, the second (3-1)*1 = 2 per level, so 3 + 6 = 9.
        const Numbering m = number("tevra", {2, 3}, {2, 2}, {1, 1}, {3, 3});
        EXPECT_FALSE(m.failed);
        EXPECT_EQ(elements(m), 3 + 2 * 3);
        EXPECT_EQ(m.node_off, (std::vector<int>{0, 12}));
        EXPECT_EQ(m.ele_off, (std::vector<int>{0, 3}));
    }
}

TEST(GridStructNodeEle, Refusals) {
    struct Case {
        const char* what;
        const char* type;
        std::vector<int> nI, nJ, nK, nM;
        int cap;
        int code;
    };
    // Each case must fail and leave exactly its code. Capacity 8 is one short of the 3*3 = 9
    // nodes.
    const Case cases[] = {
        {"k and m both used", "fp3d", {2}, {2}, {2}, {2}, 200, 8036},
        {"type in capitals", "FP3D", {2}, {2}, {1}, {1}, 200, 8011},
        {"blank type", " ", {2}, {2}, {1}, {1}, 200, 8005},
        {"no blocks", "fp3d", {}, {}, {}, {}, 200, 8006},
        {"a size below 1", "fp3d", {2}, {0}, {1}, {1}, 200, 8002},
        {"more nodes than room", "fp3d", {3}, {3}, {1}, {1}, 8, 8007},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Numbering n = number(c.type, c.nI, c.nJ, c.nK, c.nM, c.cap);
        EXPECT_TRUE(n.failed);
        EXPECT_EQ(n.code, c.code);
    }
    // A type with a suffix after its name is still accepted.
    EXPECT_FALSE(number("fp3d_2_xyz", {2}, {2}, {1}, {1}).failed);
}

TEST(GridArrays, PointIndexAndKindOfBlocks) {
    // (i, j) = (2, 3) in a 4x5 block gives 2 + (3-1)*4 = 10. With nK 0, as in the next call, the k
    // and m passed leave it at 10. nI 0 gives 0. m = 2 in a 4x5x1 block adds one level of 20,
    // giving 21.
    EXPECT_EQ(n_ijkm(2, 3, 1, 1, 4, 5, 1, 1), 10);
    EXPECT_EQ(n_ijkm(2, 3, 7, 9, 4, 5, 0, 1), 10);
    EXPECT_EQ(n_ijkm(2, 3, 1, 1, 0, 5, 1, 1), 0);
    EXPECT_EQ(n_ijkm(1, 1, 1, 2, 4, 5, 1, 3), 21);
    for (const bool back : {false, true}) {
        int first = 0, last = 0, step = 0;
        SweepBounds(back, 6, first, last, step);
        EXPECT_EQ((std::array<int, 3>{first, last, step}), back ? (std::array<int, 3>{6, 1, -1})
                                                               : (std::array<int, 3>{1, 6, 1}));
    }
    struct Case {
        std::vector<int> nK, nM;
        bool fails, usesK;
        int nTx, nTm;
    };
    // Per-block nK and nM. A lone nK of 5 selects k with nTx 5. nM 4 beside nM 1 is refused, but
    // nM 4 and 6 select m with nTx 6. nK 0 is refused.
    const Case cases[] = {
        {{5, 1}, {1, 1}, false, true, 5, 1},
        {{1, 1}, {4, 1}, true, false, 4, 1},
        {{1, 1}, {4, 6}, false, false, 6, 1},
        {{0, 0}, {1, 1}, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        const std::vector<int> n2{2, 2};
        // usesK and the counts start at values none of the accepted cases expect, so the checks
        // show they are written.
        bool usesK = true;
        int nTx = -1, nTm = -1;
        core::UnitCapture unit6(6);
        EXPECT_EQ(nK_XOR_nM(kUnits, "fp3d", "grid", 2, n2, n2, c.nK, c.nM, usesK, nTx, nTm), c.fails);
        if (!c.fails) {
            EXPECT_EQ(usesK, c.usesK);
            EXPECT_EQ(nTx, c.nTx);
            EXPECT_EQ(nTm, c.nTm);
        }
    }
}

TEST(GridGeometry, FourCornersRotationsAndAngles) {
    const std::vector<double> pts{0, 0, 0, 2, 0, 0, 2, 4, 0, 0, 4, 1};
    const std::array<int, 4> corner{1, 2, 3, 4};
    std::vector<double> xyz(12), x(6), y(6), z(6);
    std::string cls;
    int errs = 0;
    ASSERT_FALSE(FourCornerGrid(kUnits, errs, 2, 2, pts, corner, 4, xyz, x, y, z, cls));
    // Corners come in the order 1, 2, 4, 3.
    EXPECT_EQ(xyz, (std::vector<double>{0, 0, 0, 2, 0, 0, 0, 4, 1, 2, 4, 0}));
    ASSERT_FALSE(FourCornerGrid(kUnits, errs, 2, 3, pts, corner, 1, xyz, x, y, z, cls));
    EXPECT_DOUBLE_EQ(x[2], 0.0);  // (s, t) = (0, 1/2): halfway from corner 1 to corner 4
    EXPECT_DOUBLE_EQ(y[2], 2.0);
    EXPECT_DOUBLE_EQ(z[2], 0.5);
    core::UnitCapture unit6(6);
    // Size 5 is neither 1 nor 2*3 = 6, so the call is refused with a message naming nN and
    // nI1*nJ1. cls comes back "p".
    EXPECT_TRUE(FourCornerGrid(kUnits, errs, 2, 3, pts, corner, 5, xyz, x, y, z, cls));
    EXPECT_EQ(cls, "p");
    EXPECT_NE(unit6.text().find(" *** nN <> nI1*nJ1 ***"), std::string::npos);

    const double h = std::numbers::pi / 2;
    double a, b, c;
    // Turning a quarter turn about axis 3, 1 and 2 carries x to y, y to z and z to x respectively.
    ASSERT_FALSE(Rot_Dir(6, 3, h, 1, 0, 0, a, b, c));
    EXPECT_NEAR(a, 0, 1e-15);
    EXPECT_NEAR(b, 1, 1e-15);
    ASSERT_FALSE(Rot_Dir(6, 1, h, 0, 1, 0, a, b, c));
    EXPECT_NEAR(c, 1, 1e-15);
    ASSERT_FALSE(Rot_Dir(6, 2, h, 0, 0, 1, a, b, c));
    EXPECT_NEAR(a, 1, 1e-15);
    std::vector<double> X{1, 2}, Y{0, 0}, Z{0, 0};
    const std::vector<int> ni{2}, nj{1}, nk{1};
    unit6.clear();
    // Axis 4 is refused: RotateGrids reports failure, leaves X as it was, and prints the error it
    // got from Rot_Dir.
    EXPECT_TRUE(RotateGrids(6, 4, h, X, Y, Z, 2, 1, 1, 1, ni, nj, nk, 1, 0, 0, 0));
    EXPECT_EQ(X, (std::vector<double>{1, 2}));
    EXPECT_NE(unit6.text().find("*** Error(040603.1610): Fun.\"RotateGrids\" from Fun.\"Rot_Dir\" ***"),
              std::string::npos);
    ASSERT_FALSE(RotateGrids(6, 3, h, X, Y, Z, 2, 1, 1, 1, ni, nj, nk, 1, 1, 0, 0));
    EXPECT_NEAR(X[1], 1, 1e-15);  // (2, 0) about (1, 0): (1, 1)
    EXPECT_NEAR(Y[1], 1, 1e-15);

    // The three cases put the angle clockwise from +y in [0, 2pi): (0,-1) is half a turn, (1,-1)
    // three eighths and (-1,0) three quarters.
    EXPECT_DOUBLE_EQ(PolarAngleXY(-1, 0), 3 * h);
    EXPECT_DOUBLE_EQ(PolarAngleXY(1, -1), 3 * std::numbers::pi / 4);
    EXPECT_DOUBLE_EQ(PolarAngleXY(0, -1), std::numbers::pi);
    const double p0[2] = {0, 0}, p1[2] = {1, 0}, p2[2] = {0, 1};
    // The area is signed: counterclockwise p0, p1, p2 gives +0.5 and swapping two points gives
    // -0.5.
    EXPECT_DOUBLE_EQ(AreaTri2D(p0, p1, p2), 0.5);
    EXPECT_DOUBLE_EQ(AreaTri2D(p0, p2, p1), -0.5);
}

TEST(GridBoxes, OverlapsAndBoundaries) {
    // Equal boxes give true. A second box reaching i = 4, past the first box's 3, gives false.
    EXPECT_TRUE(OverlapIJK(true, 1, 1, 1, 3, 3, 3, 1, 1, 1, 3, 3, 3));
    EXPECT_FALSE(OverlapIJK(true, 1, 1, 1, 3, 3, 3, 1, 1, 1, 4, 3, 3));
    // Boxes sharing only the node (2,2,2) count as overlapping. Boxes whose i ranges 1..2 and 3..3
    // do not touch give false.
    EXPECT_TRUE(OverlapIJKChecked(true, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3));
    EXPECT_FALSE(OverlapIJKChecked(true, 1, 1, 1, 2, 2, 2, 3, 1, 1, 3, 2, 2));
    std::vector<int> list(16);
    int last = 0, n = 0;
    // In a 3x3 patch every node except the centre 5 lies on the boundary: 8 listed, the last being
    // 9. In 1x3 all 3 nodes are listed, and a 0 size is refused.
    ASSERT_FALSE(GridBoundaryNodes(3, 3, last, n, list));
    EXPECT_EQ(n, 8);
    EXPECT_EQ(last, 9);
    EXPECT_EQ(std::vector<int>(list.begin(), list.begin() + 8), (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9}));
    ASSERT_FALSE(GridBoundaryNodes(1, 3, last, n, list));
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(GridBoundaryNodes(0, 3, last, n, list));
}

}  // namespace
}  // namespace zeview::grid
