// push_out_test.cpp: PUSHOUT worked by hand on a bump in the waterline (floor, pivot and the
// stern slide), mirrored with sgn -1, lines clear of the waterline left alone, the stern
// message, and the refusal of chords that gather more points than the working copy holds.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {
namespace {

// The bump: (0.5, 0) up to (1.5, 1) and down to (2.5, 0).
std::vector<float> bump(float sgn) { return {0.5F, 0, 0, 1.5F, sgn, 0, 1.5F, sgn, 0, 2.5F, 0, 0}; }

std::vector<float> line(const std::vector<std::array<float, 2>>& pts, float sgn) {
    std::vector<float> v;
    for (const auto& p : pts) v.insert(v.end(), {p[0], sgn * p[1], 7.0F});
    return v;
}

// x = 3, 2, 1, 0 at y = 0.5: the chord from x = 2 to 1 passes under the peak. Its moves all
// sum to 2, so the pivot about the point at x = 1 lifts the point at x = 2 to 1.5; that point
// then slides down its chord to the peak's height 1 at x = 1.5, and lifts its predecessor.
TEST(PUSHOUT, ABumpIsClearedAndTheSternPointSlides) {
    for (const float sgn : {1.0F, -1.0F}) {
        auto xyz = line({{3, 0.5F}, {2, 0.5F}, {1, 0.5F}, {0, 0.5F}}, sgn);
        core::UnitCapture out;
        PUSHOUT(6, 4, xyz, 2, bump(sgn), sgn);
        EXPECT_EQ(out.text(), "");
        const auto want = line({{3, 1}, {1.5F, 1}, {1, 0.5F}, {0, 0.5F}}, sgn);
        for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(xyz[k], want[k], 1e-6F) << sgn << " value " << k;
    }
}

TEST(PUSHOUT, LinesClearOfTheWaterlineStay) {
    const auto outside = line({{5, 0.1F}, {4, -0.2F}, {3.5F, 0.3F}}, 1.0F);
    auto a = outside;
    PUSHOUT(6, 3, a, 2, bump(1.0F), 1.0F);
    EXPECT_EQ(a, outside);
    const auto above = line({{3, 2}, {2, 2.5F}, {1, 2}, {0, 2}}, -1.0F);
    auto b = above;
    PUSHOUT(6, 4, b, 2, bump(-1.0F), -1.0F);
    EXPECT_EQ(b, above);
    // One point on a segment end: raised to it; no chord to move.
    auto c = line({{1.5F, 0.0F}}, 1.0F);
    PUSHOUT(6, 1, c, 2, bump(1.0F), 1.0F);
    EXPECT_EQ(c[1], 1.0F);
}

// The last moved point stands above the highest waterline point about it, but the next
// point of the line is higher still: the message, and the line as the chords left it. A
// short segment at height 0.5 just beyond x = 2: the first chord pivots about its first
// point, lifting the second to 0.5 / 0.8 = 0.625.
TEST(PUSHOUT, UnexpectedSternOrderingIsReported) {
    const std::vector<float> wl{2.1F, 0.5F, 0, 2.2F, 0.5F, 0};
    auto xyz = line({{3, 0}, {2, 0}, {1, 5}}, 1.0F);
    core::UnitCapture out;
    PUSHOUT(6, 3, xyz, 1, wl, 1.0F);
    EXPECT_EQ(out.text(), "ERR345 - Logic error #1 in PUSHOUT\n         Unexpected stern point ordering?\n");
    EXPECT_EQ(xyz[1], 0.0F);
    EXPECT_NEAR(xyz[4], 0.625F, 1e-6F);
    EXPECT_EQ(xyz[3], 2.0F);
    EXPECT_EQ(xyz[7], 5.0F);
}

TEST(PUSHOUT, ChordsGatheringTooManyPointsAreRefused) {
    std::vector<float> wl;
    for (int s = 0; s < 300; ++s) {
        const float x = 0.01F + 0.03F * static_cast<float>(s);
        wl.insert(wl.end(), {x, 1, 0, x + 0.01F, 1, 0});
    }
    auto xyz = line({{10, 0}, {0, 0}}, 1.0F);
    core::UnitCapture out;
    try {
        PUSHOUT(6, 2, xyz, 300, wl, 1.0F);
        FAIL() << "no stop";
    } catch (const core::RunStop& stop) {
        EXPECT_EQ(stop.code(), 1);
    }
    EXPECT_NE(out.text().find(" ERR??? - PUSHOUT: a chord gathers more waterline points than   504"), std::string::npos);
}

}  // namespace
}  // namespace zeview::panelgen
