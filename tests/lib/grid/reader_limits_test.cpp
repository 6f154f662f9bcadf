// reader_limits_test.cpp: the reader against the caller's dimensions: what did not fit is
// counted and reported with its flags and codes, and nothing is stored outside the arrays.
#include <gtest/gtest.h>

#include <string>

#include "core/fio.hpp"
#include "lib/grid/grid.hpp"
#include "lib/grid/grid_fixture.hpp"
#include "support/temp_dir.hpp"

namespace zeview::grid {
namespace {

using test::kUnits;

std::string written(testing::TempDir& dir, MultiBlockGrid g, const char* type) {
    const std::string name = dir.file("g");
    int code = 0;
    core::UnitCapture unit6(6);
    EXPECT_FALSE(WriteGridStructV(kUnits, 34, name, type, 0, g, code)) << unit6.text();
    return name;
}

TEST(ReadGridStructV, DimensionsTooSmall) {
    testing::TempDir dir;
    // Three blocks and room for two: refused after the block count, with the block message.
    std::string name = written(dir, test::make_grid({{2, 2, 1, 1}, {2, 2, 1, 1}, {2, 2, 1, 1}}, 3), "fp3d");
    GridCapacity c;
    c.dB = 2;
    c.dV = 3;
    c.dIJKMd = 100;
    MultiBlockGrid g(c);
    ReadStatus st;
    core::UnitCapture unit6(6);
    EXPECT_TRUE(ReadGridStructV(kUnits, 34, name, "fp3d", 0, true, g, st));
    EXPECT_EQ(st.ErrCode, 1);
    EXPECT_TRUE(st.DimFlags[0]);
    EXPECT_NE(unit6.text().find(" *** Block Dimension exceeded ***"), std::string::npos);

    // 1000 points and room for 800: all read (the last ones into the last column), code 1000
    // and the count the caller needs.
    name = written(dir, test::make_grid({{10, 10, 10, 1}}, 3), "up3d");
    c.dIJKMd = 800;
    g = MultiBlockGrid(c);
    unit6.clear();
    EXPECT_TRUE(ReadGridStructV(kUnits, 34, name, "up3d", 0, false, g, st));
    EXPECT_EQ(st.ErrCode, 1000);
    EXPECT_EQ(g.nIJKMd, 1000);
    EXPECT_EQ(g.Values8[3 * 799], test::grid_value(1, 1000));
    EXPECT_EQ(unit6.text(), "");

    // gsimple: three blocks for two places; blocks 2 and 3 share the last place.
    name = written(dir, test::make_grid({{2, 1, 1, 1}, {3, 1, 1, 1}, {4, 1, 1, 1}}, 3), "fgsimple_3");
    c.dIJKMd = 100;
    g = MultiBlockGrid(c);
    EXPECT_TRUE(ReadGridStructV(kUnits, 34, name, "fgsimple_3", 0, false, g, st));
    EXPECT_EQ(st.ErrCode, 1);
    EXPECT_EQ(g.nB, 3);
    EXPECT_EQ(g.nI[1], 4);

    // The s type's integer additional values beyond their dimension: refused before the file
    // is opened.
    c.dI4 = 0;
    g = MultiBlockGrid(c);
    EXPECT_TRUE(ReadGridStructV(kUnits, 34, dir.file("none") + ":q", "fsp3d_3;1;0;1_i_2", 0, false, g, st));
    EXPECT_TRUE(st.AddFlags[2]);
    EXPECT_EQ(st.AddDimCode, 1100);
}

TEST(ReadGridStructV, FrontEndsOfOnePrecision) {
    testing::TempDir dir;
    const std::string d = written(dir, test::make_grid({{2, 2, 1, 1}}, 3), "fp3d");
    GridCapacity c;
    c.dB = 2;
    c.dV = 3;
    c.dIJKMs = c.dIJKMd = 10;
    MultiBlockGrid g(c);
    ReadStatus st;
    core::UnitCapture unit6(6);
    EXPECT_TRUE(ReadGridStructD1(kUnits, 34, d, "fp3d", false, g, st));
    EXPECT_EQ(st.ErrCode, 8005);
    EXPECT_NE(unit6.text().find("*** Error(100422.2331 in Fun.\"ReadGridStructV12\" from"), std::string::npos);
    EXPECT_TRUE(ReadGridStructD2(kUnits, 34, d, "fp3d1", false, g, st));
    EXPECT_EQ(st.ErrCode, 8004);
    EXPECT_FALSE(ReadGridStructD2(kUnits, 34, d, "fp3d", false, g, st));
    EXPECT_EQ(g.nIJKMd, 4);
    EXPECT_FALSE(ReadGridStructD1(kUnits, 34, d, "fp3d1", false, g, st));
    EXPECT_EQ(g.nIJKMs, 4);
    EXPECT_EQ(g.Values4[3], static_cast<float>(test::grid_value(1, 2)));
    EXPECT_EQ(g.Values8.size(), 30U);  // the caller's arrays are as they were
}

}  // namespace
}  // namespace zeview::grid
