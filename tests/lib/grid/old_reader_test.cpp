// old_reader_test.cpp: the older coordinate reader on committed fixtures worked by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fio.hpp"
#include "lib/grid/grid.hpp"
#include "lib/grid/grid_fixture.hpp"

namespace zeview::grid {
namespace {

using test::kUnits;
using test::fixture;

TEST(ReadGridStruct, ZemaAndUp3dFixtures) {
    std::vector<int> nI(4), nJ(4), nK(4);
    std::vector<double> xyz(3 * 20);
    int nB = 0, status = -1;
    core::UnitCapture unit6(6);
    // Two heading lines, then blocks of 2 x 3 and 4 x 1 nodes (first size nI, as the writer
    // writes it).
    ASSERT_FALSE(
        ReadGridStruct2(kUnits, 33, fixture("zema_two_blocks.zema"), "zema", 4, 20, nB, nI, nJ, nK, xyz, status))
        << unit6.text();
    EXPECT_EQ(nB, 2);
    EXPECT_EQ(std::vector<int>(nI.begin(), nI.begin() + 2), (std::vector<int>{2, 4}));
    EXPECT_EQ(std::vector<int>(nJ.begin(), nJ.begin() + 2), (std::vector<int>{3, 1}));
    EXPECT_EQ(std::vector<int>(nK.begin(), nK.begin() + 2), (std::vector<int>{1, 1}));
    EXPECT_EQ(xyz[3 * 5 + 1], 2.0);  // node 6: (1, 2, 0)
    EXPECT_EQ(xyz[3 * 9], 8.0);      // node 10: (8, 0, 0)

    // Two blocks 2x1x1 and 1x2x1 (sizes in one record); block 2's nodes follow block 1's.
    ASSERT_FALSE(
        ReadGridStruct2(kUnits, 33, fixture("up3d_two_blocks.xyz"), "up3d", 4, 20, nB, nI, nJ, nK, xyz, status));
    EXPECT_EQ(nB, 2);
    EXPECT_EQ(std::vector<double>(xyz.begin(), xyz.begin() + 12),
              (std::vector<double>{0, 0, 0.5, 1, 0, 0.5, 2, 0, 0.25, 2, 1, 0.25}));
    // The same grid with one sizes record per block reads the same.
    std::vector<double> again(3 * 20);
    ASSERT_FALSE(
        ReadGridStruct2(kUnits, 33, fixture("up3d_sizes_per_block.xyz"), "up3d", 4, 20, nB, nI, nJ, nK, again, status));
    EXPECT_EQ(nB, 2);
    EXPECT_EQ(std::vector<double>(again.begin(), again.begin() + 12),
              std::vector<double>(xyz.begin(), xyz.begin() + 12));
    std::vector<float> xyz4(60);
    ASSERT_FALSE(ReadGridStruct(kUnits, 33, fixture("up3d_two_blocks.xyz"), "UP3D2", 4, 1, 20, nB, nI, nJ, nK, xyz4,
                                xyz, status));
    EXPECT_EQ(unit6.text(), "");

    // Limits give a status only; other faults their message.
    EXPECT_TRUE(
        ReadGridStruct2(kUnits, 33, fixture("up3d_two_blocks.xyz"), "up3d", 1, 20, nB, nI, nJ, nK, xyz, status));
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(ReadGridStruct2(kUnits, 33, fixture("up3d_two_blocks.xyz"), "up3d", 4, 3, nB, nI, nJ, nK, xyz, status));
    EXPECT_EQ(status, 2);
    EXPECT_EQ(unit6.text().find("Error Reading"), std::string::npos);  // the front end's lines only
    EXPECT_NE(unit6.text().find("*** Error(080704.1202) in Fun.\"ReadGridStruct2\" from"), std::string::npos);
    unit6.clear();
    EXPECT_TRUE(ReadGridStruct(kUnits, 33, fixture("up3d_two_blocks.xyz"), "fp3d3", 4, 1, 20, nB, nI, nJ, nK, xyz4, xyz,
                               status));
    EXPECT_NE(unit6.text().find(" *** File type \"fp3d3\" not supported ***"), std::string::npos);
    unit6.clear();
    EXPECT_TRUE(
        ReadGridStruct1(kUnits, 33, fixture("zema_two_blocks.zema"), "fzema", 4, 20, nB, nI, nJ, nK, xyz4, status));
    EXPECT_NE(unit6.text().find(" *** File type \"fzem1\" not supported ***"), std::string::npos);
    unit6.clear();
    EXPECT_TRUE(
        ReadGridStruct2(kUnits, 6, fixture("zema_two_blocks.zema"), "zema", 4, 20, nB, nI, nJ, nK, xyz, status));
    EXPECT_NE(unit6.text().find(" *** Wrong Unit Nr.\"    6\" ***"), std::string::npos);
    EXPECT_TRUE(core::is_open(6));
}

}  // namespace
}  // namespace zeview::grid
