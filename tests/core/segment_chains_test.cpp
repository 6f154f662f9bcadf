// srtseg3d: segments joined into curves by their nearest ends, reversed where needed,
// short ones dropped, and the stop when the points exceed the limit.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/geomutil.hpp"
#include "core/run_stop.hpp"

namespace zeview::core {
namespace {

using Seg = std::array<float, 6>;

TEST(SegmentChains, SquareGivenInAnyOrderAndDirection) {
    // The four sides of the unit square, two of them reversed, out of order.
    const std::vector<Seg> s{{1, 1, 0, 1, 0, 0}, {0, 0, 0, 1, 0, 0}, {0, 1, 0, 1, 1, 0}, {0, 0, 0, 0, 1, 0}};
    const auto c = srtseg3d(s, 10);
    ASSERT_EQ(c.size(), 1U);
    ASSERT_EQ(c[0].size(), 5U);
    EXPECT_EQ(c[0].front(), c[0].back());
    // Every corner once, each step one side long.
    for (std::size_t k = 1; k < 5; ++k) {
        const float d = std::abs(c[0][k][0] - c[0][k - 1][0]) + std::abs(c[0][k][1] - c[0][k - 1][1]);
        EXPECT_FLOAT_EQ(d, 1.0F) << k;
    }
}

TEST(SegmentChains, ShortSegmentsDroppedAndApartCurvesKept) {
    const std::vector<Seg> s{{0, 0, 0, 1, 0, 0}, {1, 0, 0, 1, 0, 1e-6F}, {1, 0, 0, 2, 0, 0},
                             {5, 5, 0, 6, 5, 0}};
    const auto c = srtseg3d(s, 10);
    ASSERT_EQ(c.size(), 2U);
    EXPECT_EQ(c[0].size(), 3U);
    EXPECT_EQ(c[1].size(), 2U);
    EXPECT_TRUE(srtseg3d({}, 0).empty());
}

TEST(SegmentChains, MorePointsThanTheLimitStop) {
    const std::vector<Seg> s{{0, 0, 0, 1, 0, 0}, {1, 0, 0, 2, 0, 0}};
    const auto r = testing::run_to_stop([&] { srtseg3d(s, 2); });
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("LOGIC ERROR: nseg,mseg,ncurve,ntoomany="), std::string::npos);
    EXPECT_NE(r.out.find("LOGIC ERROR in srtseg3d)"), std::string::npos);
}

}  // namespace
}  // namespace zeview::core
