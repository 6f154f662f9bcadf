// subdivide_test.cpp: a block divided into boxes of near-constant scalar, on blocks whose
// answer is plain by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/run_stop.hpp"
#include "lib/grid/grid.hpp"
#include "lib/grid/grid_fixture.hpp"

namespace zeview::grid {
namespace {

using test::kUnits;

// A 5 x 4 x 2 block stored in arrays dimensioned 6 x 5 x 2. Each plane therefore has one unused i
// column and one unused j row. s maps 1-based (i, j, k) into that layout; for example s(2, 1, 1)
// is element 1 and (3, 3, 1) is element 2 + 2 * 6 = 14.
struct ScalarBlock {
    int dI = 6, dJ = 5, nI = 5, nJ = 4, nK = 2;
    std::vector<double> S = std::vector<double>(6 * 5 * 2, 0.0);
    std::vector<int> Mass = std::vector<int>(6 * 5 * 2, 0);
    double& s(int i, int j, int k) { return S[static_cast<std::size_t>((i - 1) + (j - 1) * dI + (k - 1) * dI * dJ)]; }
};

// A constant scalar gives a single box over the whole block. The first node's Mass becomes 40,
// which is 5 x 4 x 2, the count of nodes in that box.
TEST(SubDivGridByScalarR, ConstantBlockIsOneBox) {
    ScalarBlock b;
    for (double& x : b.S) x = 2.5;
    IndexBoxes boxes;
    core::UnitCapture unit6(6);
    ASSERT_FALSE(SubDivGridByScalarR(kUnits, b.dI, b.dJ, b.nI, b.nJ, b.nK, 1e-6, b.S, 100, boxes, b.Mass))
        << unit6.text();
    ASSERT_EQ(boxes.nC, 1);
    EXPECT_EQ(boxes.i1[0], 1);
    EXPECT_EQ(boxes.ie[0], 5);
    EXPECT_EQ(boxes.j1[0], 1);
    EXPECT_EQ(boxes.je[0], 4);
    EXPECT_EQ(boxes.k1[0], 1);
    EXPECT_EQ(boxes.ke[0], 2);
    EXPECT_EQ(b.Mass[0], 40);
}

// The scalar jumps from 1 to 5 between i = 3 and i = 4. A tolerance of 1e-3 must keep every box on
// one side of the jump.
TEST(SubDivGridByScalarR, BoxesNeverStraddleAStep) {
    ScalarBlock b;
    for (int k = 1; k <= b.nK; ++k)
        for (int j = 1; j <= b.nJ; ++j)
            for (int i = 1; i <= b.nI; ++i) b.s(i, j, k) = i <= 3 ? 1.0 : 5.0;
    IndexBoxes boxes;
    core::UnitCapture unit6(6);
    ASSERT_FALSE(SubDivGridByScalarR(kUnits, b.dI, b.dJ, b.nI, b.nJ, b.nK, 1e-3, b.S, 100, boxes, b.Mass))
        << unit6.text();
    ASSERT_GE(boxes.nC, 2);
    // Counted with the dense 5 x 4 x 2 node numbering, not the dI x dJ storage layout, so the
    // unused array slots play no part.
    std::vector<int> covered(40, 0);
    for (int c = 0; c < boxes.nC; ++c) {
        const auto q = static_cast<std::size_t>(c);
        EXPECT_TRUE(boxes.ie[q] <= 3 || boxes.i1[q] >= 4) << c;
        for (int k = boxes.k1[q]; k <= boxes.ke[q]; ++k)
            for (int j = boxes.j1[q]; j <= boxes.je[q]; ++j)
                for (int i = boxes.i1[q]; i <= boxes.ie[q]; ++i)
                    ++covered[static_cast<std::size_t>((i - 1) + (j - 1) * 5 + (k - 1) * 20)];
    }
    // Every node in exactly one box.
    EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), 40);
}

// Whether node (i, j, k) may join the box of reference node (u, v, w): refused for the node
// itself (indices first limited to the block), a heavier node, or a scalar step above tol.
TEST(SubDivGridByScalarR, NodeJoinRefusals) {
    // All masses are 1 except node (3, 3, 1), whose mass is 2. All scalars are 0 except node (2,
    // 1, 1), whose scalar is 0.5.
    ScalarBlock b;
    std::fill(b.Mass.begin(), b.Mass.end(), 1);
    b.s(2, 1, 1) = 0.5;
    b.Mass[static_cast<std::size_t>(2 + 2 * b.dI)] = 2;  // node (3, 3, 1)
    struct Case {
        int u, v, w, i, j, k;
        double tol;
        bool refused;
    };
    // Each row holds reference node (u, v, w), candidate node (i, j, k), tol and whether the join
    // is refused. The last row joins two nodes with scalar 0, so a step of 0 is not above a tol of
    // 0.
    const Case cases[] = {
        {1, 1, 1, 1, 1, 1, 9.0, true},   {1, 1, 1, 0, -3, 1, 9.0, true},  // limited to node (1, 1, 1)
        {5, 4, 2, 9, 9, 9, 9.0, true},   {1, 1, 1, 2, 1, 1, 1.0, false},  // a step of 0.5 within tol 1
        {1, 1, 1, 2, 1, 1, 0.5, false},  {1, 1, 1, 2, 1, 1, 0.25, true},  // ... and above 0.25
        {1, 1, 1, 3, 3, 1, 9.0, true},   {3, 3, 1, 1, 1, 1, 9.0, false},  // mass 1 against 2
        {1, 1, 2, 5, 4, 1, 0.0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NodeJoinRefused(b.dI, b.dJ, b.nI, b.nJ, b.nK, c.u, c.v, c.w, c.i, c.j, c.k, c.tol, b.Mass, b.S),
                  c.refused)
            << c.u << c.v << c.w << " " << c.i << c.j << c.k << " " << c.tol;
    }
    // A mass of zero or less halts the run with code 1. First node (1, 1, 1) is the reference and
    // then the candidate, and each case prints its own message.
    b.Mass[0] = 0;  // node (1, 1, 1)
    auto s = testing::run_to_stop(
        [&] { NodeJoinRefused(b.dI, b.dJ, b.nI, b.nJ, b.nK, 1, 1, 1, 2, 1, 1, 9.0, b.Mass, b.S); });
    EXPECT_EQ(s.code, 1);
    EXPECT_NE(s.out.find("080406.0001"), std::string::npos) << s.out;
    s = testing::run_to_stop(
        [&] { NodeJoinRefused(b.dI, b.dJ, b.nI, b.nJ, b.nK, 2, 1, 1, 1, 1, 1, 9.0, b.Mass, b.S); });
    EXPECT_EQ(s.code, 1);
    EXPECT_NE(s.out.find("Mass_ijk<=0D0"), std::string::npos) << s.out;
}

// With nJ 0 there is nothing to divide: no boxes and no failure. A box limit of 39 is too small
// for this block, and nI 7 is larger than the dimension dI 6; both are refused with a message.
TEST(SubDivGridByScalarR, LimitsAndEmptyBlock) {
    ScalarBlock b;
    IndexBoxes boxes;
    core::UnitCapture unit6(6);
    EXPECT_FALSE(SubDivGridByScalarR(kUnits, b.dI, b.dJ, b.nI, 0, b.nK, 1e-3, b.S, 100, boxes, b.Mass));
    EXPECT_EQ(boxes.nC, 0);
    EXPECT_TRUE(SubDivGridByScalarR(kUnits, b.dI, b.dJ, b.nI, b.nJ, b.nK, 1e-3, b.S, 39, boxes, b.Mass));
    EXPECT_NE(unit6.text().find(" *** nC > dC ***"), std::string::npos) << unit6.text();
    unit6.clear();
    EXPECT_TRUE(SubDivGridByScalarR(kUnits, b.dI, b.dJ, 7, b.nJ, b.nK, 1e-3, b.S, 100, boxes, b.Mass));
    EXPECT_NE(unit6.text().find(" *** nI1 > dI ***"), std::string::npos);
}

}  // namespace
}  // namespace zeview::grid
