// Waterline segment of a hull panel. Cut points worked by hand: on an edge from z = -a to
// z = b the plane z = 0 lies a / (a + b) of the way along.
#include <gtest/gtest.h>

#include <array>

#include "hull/hull.hpp"

namespace zeview::hull {
namespace {

using Quad = std::array<float, 12>;
using Seg = std::array<float, 4>;

struct CutCase {
    const char* what;
    Quad quad;
    int count;
    Seg seg;      // ordered by x
    float sense;
};

const CutCase kCuts[] = {
    // A tie in x puts the second cut point first.
    {"square in x = 0, one edge above", {0, -1, -1, 0, -1, 0.5F, 0, 1, 0.5F, 0, 1, -1}, 2, {0, 1, 0, -1}, 1.0F},
    {"vertical side y = 1, two vertices above", {0, 1, -1, 1, 1, -1, 1, 1, 1, 0, 1, 1}, 2, {0, 1, 1, 1}, -1.0F},
    {"same side reversed", {0, 1, -1, 0, 1, 1, 1, 1, 1, 1, 1, -1}, 2, {0, 1, 1, 1}, 1.0F},
    {"vertices 4 and 1 above", {0, 0, 1, 2, 0, -1, 3, 2, -3, 0, 2, 3}, 2, {1, 0, 1.5F, 2}, -1.0F},
    {"one vertex above of a sloping panel", {0, 0, -1, 2, 0, -1, 2, 2, -1, 0, 2, 3}, 2, {0, 0.5F, 1.5F, 2}, -1.0F},
    {"three above, one below", {0, 0, -3, 4, 0, 1, 4, 4, 1, 0, 4, 1}, 2, {0, 3, 3, 0}, -1.0F},
    {"two vertices on the plane", {0, 0, -1, 1, 0, -1, 1, 0, 0, 0, 0, 1.0e-6F}, 2, {0, 0, 1, 0}, -1.0F},
    {"wholly below", {0, 0, -1, 1, 0, -1, 1, 1, -1, 0, 1, -1}, 0, {}, 0.0F},
    {"wholly above", {0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1}, 0, {}, 0.0F},
    {"in the plane within the band", {0, 0, 1e-6F, 1, 0, -9e-6F, 1, 1, 0, 0, 1, 1e-5F}, 0, {}, 0.0F},
    {"opposite vertices above", {0, 0, 1, 1, 0, -1, 1, 1, 1, 0, 1, -1}, 0, {}, 0.0F},
    {"three on the plane, one below", {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, -1}, 0, {}, 0.0F},
    {"one on the plane, rest below", {0, 0, 0, 1, 0, -1, 1, 1, -1, 0, 1, -1}, 0, {}, 0.0F},
};

TEST(PanelWaterlineCut, SegmentWhereThePanelCrossesTheWaterplane) {
    for (const CutCase& c : kCuts) {
        SCOPED_TRACE(c.what);
        int count = -1;
        Seg seg{9, 9, 9, 9};
        float sense = 7.0F;
        PanelWaterlineCut(c.quad, count, seg, sense);
        EXPECT_EQ(count, c.count);
        if (c.count == 0) {
            EXPECT_EQ(seg, (Seg{9, 9, 9, 9}));
            continue;
        }
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(seg[k], c.seg[k], 1e-6) << k;
        EXPECT_EQ(sense, c.sense);
    }
}

}  // namespace
}  // namespace zeview::hull
