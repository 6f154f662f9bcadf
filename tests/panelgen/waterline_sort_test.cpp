// waterline_sort_test.cpp: SRTEDG: start segments, closed rings, corner links of one panel
// cut, symmetry-plane ends, a broken chain with its listing (lines from gfortran) and the
// refusal of more points than the waterline tables hold.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {
namespace {

struct Seg {
    std::array<float, 2> a, b;   // x, y of end 1 and end 2 (z 0 unless given)
    int panel, link1, link2;
    float za = 0.0F, zb = 0.0F;
};

struct Sorted {
    std::vector<int> kwp;
    std::vector<float> xwp;
    int nwlpt = -1, nwlseg = -1;
    std::vector<int> kwlseg = std::vector<int>(2 * MAXWP0, -9), kwlpnl = std::vector<int>(MAXWLPT, -9);
    std::vector<float> xwl = std::vector<float>(3 * MAXWLPT, -9.0F);
    explicit Sorted(const std::vector<Seg>& s, float scale = 1.0F) {
        for (const auto& g : s) {
            kwp.insert(kwp.end(), {g.panel, g.link1, g.link2});
            xwp.insert(xwp.end(), {g.a[0], g.a[1], g.za, g.b[0], g.b[1], g.zb});
        }
        SRTEDG(static_cast<int>(s.size()), kwp, xwp, nwlpt, nwlseg, kwlseg, xwl, kwlpnl, scale);
    }
    std::array<float, 2> point(int k) const {
        return {xwl[static_cast<std::size_t>(3 * (k - 1))], xwl[static_cast<std::size_t>(3 * (k - 1) + 1)]};
    }
    std::vector<std::array<float, 2>> points() const {
        std::vector<std::array<float, 2>> p;
        for (int k = 1; k <= nwlpt; ++k) p.push_back(point(k));
        return p;
    }
    std::vector<int> curves() const { return {kwlseg.begin(), kwlseg.begin() + 2 * nwlseg}; }
};

using P = std::vector<std::array<float, 2>>;

TEST(SRTEDG, NoSegmentsLeaveTheTablesAlone) {
    const Sorted s({});
    EXPECT_EQ(s.nwlpt, 0);
    EXPECT_EQ(s.nwlseg, 0);
    EXPECT_EQ(s.kwlseg[0], -9);
    EXPECT_EQ(s.xwl[0], -9.0F);
}

TEST(SRTEDG, ALoneSegmentRunsFromItsSecondEnd) {
    const Sorted s({{{0, 0}, {1, 0}, 4, 0, 0}});
    EXPECT_EQ(s.points(), (P{{1, 0}, {0, 0}}));
    EXPECT_EQ(s.curves(), (std::vector<int>{1, 2}));
    EXPECT_EQ(s.kwlpnl[0], 4);
    EXPECT_EQ(s.kwlpnl[1], 4);
}

// A square ring of four panels' edges: no free end, so segment 1 starts, end 1 first.
TEST(SRTEDG, ARingClosesOnItsFirstPoint) {
    const Sorted s({{{0, 0}, {1, 0}, 1, 4, 2},
                    {{1, 0}, {1, 1}, 2, 1, 3},
                    {{1, 1}, {0, 1}, 3, 2, 4},
                    {{0, 1}, {0, 0}, 4, 3, 1}});
    EXPECT_EQ(s.points(), (P{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}));
    EXPECT_EQ(s.curves(), (std::vector<int>{1, 5}));
    EXPECT_EQ(std::vector<int>(s.kwlpnl.begin(), s.kwlpnl.begin() + 5), (std::vector<int>{1, 2, 3, 4, 4}));
}

// The chain holding the highest-numbered segment with a free end comes out first.
TEST(SRTEDG, TwoOpenChains) {
    const Sorted s({{{0, 0}, {1, 0}, 1, 0, 2}, {{1, 0}, {2, 0}, 2, 1, 0}, {{5, 0}, {6, 0}, 3, 0, 0}});
    EXPECT_EQ(s.points(), (P{{6, 0}, {5, 0}, {2, 0}, {1, 0}, {0, 0}}));
    EXPECT_EQ(s.curves(), (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(s.nwlpt, 3 + s.nwlseg);
}

// Two edges of one panel: at a right angle the link is cut in the caller's table; at 30
// degrees (|cos| 0.87) it stays.
TEST(SRTEDG, CornersOfOnePanelAreCutApart) {
    const Sorted square({{{0, 0}, {1, 0}, 5, 0, 2}, {{1, 0}, {1, 1}, 5, 1, 0}});
    EXPECT_EQ(square.kwp, (std::vector<int>{5, 0, 0, 5, 0, 0}));
    EXPECT_EQ(square.nwlseg, 2);
    EXPECT_EQ(square.points(), (P{{1, 1}, {1, 0}, {1, 0}, {0, 0}}));
    const float c = 0.8660254F, sn = 0.5F;
    const Sorted bend({{{0, 0}, {1, 0}, 5, 0, 2}, {{1, 0}, {1 + c, sn}, 5, 1, 0}});
    EXPECT_EQ(bend.kwp, (std::vector<int>{5, 0, 2, 5, 1, 0}));
    EXPECT_EQ(bend.nwlseg, 1);
    EXPECT_EQ(bend.points(), (P{{1 + c, sn}, {1, 0}, {0, 0}}));
}

// -1 (an end on the symmetry plane) ends a curve and makes its segment a start candidate.
TEST(SRTEDG, SymmetryPlaneEndsEndCurves) {
    const Sorted s({{{0, 0}, {1, 0}, 1, -1, 2}, {{1, 0}, {2, 0}, 2, 1, 3}, {{2, 0}, {3, 0}, 3, 2, -1}});
    EXPECT_EQ(s.nwlseg, 1);
    EXPECT_EQ(s.points(), (P{{3, 0}, {2, 0}, {1, 0}, {0, 0}}));
}

// Segment 1 leads to segment 2, which does not lead back: error #2 and the listing, the
// coordinates times the scale 2.
TEST(SRTEDG, ABrokenChainIsListed) {
    core::UnitCapture out;
    const Sorted s({{{0, 1}, {1, 2}, 7, 0, 2}, {{1, 2}, {3, 2}, 8, 9, 9, 0.0F, -0.75F}}, 2.0F);
    EXPECT_EQ(out.text(),
              "SRTEDG Logic error #2 on segment    2\n"
              "Failing waterline segments\n"
              "    2 = nwp\n"
              "    1   0.0000       2.0000       0.0000       2.0000       4.0000       0.0000        7    0    2\n"
              "    2   2.0000       4.0000       0.0000       6.0000       4.0000      -1.5000        8    9    9\n");
    EXPECT_EQ(s.nwlseg, 1);
    EXPECT_EQ(s.points(), (P{{0, 1}, {1, 2}}));
}

// 500 segments in one chain fill the 501 points; in two chains they would need 502: the
// run ends with a message instead of writing past the tables.
TEST(SRTEDG, MorePointsThanTheTablesHoldEndTheRun) {
    auto chains = [](int split) {
        std::vector<Seg> s;
        for (int i = 1; i <= MAXWP0; ++i) {
            const auto x = static_cast<float>(i);
            const int prev = i == 1 || i == split + 1 ? 0 : i - 1;
            const int next = i == MAXWP0 || i == split ? 0 : i + 1;
            s.push_back({{x, 0}, {x + 1, 0}, i, prev, next});
        }
        return s;
    };
    const Sorted one(chains(0));
    EXPECT_EQ(one.nwlpt, MAXWLPT);
    core::UnitCapture out;
    try {
        const Sorted two(chains(250));
        FAIL() << "no stop";
    } catch (const core::RunStop& stop) {
        EXPECT_EQ(stop.code(), 1);
    }
    EXPECT_NE(out.text().find(" ERR??? - SRTEDG: the sorted waterline needs more than   501 points"), std::string::npos);
    EXPECT_NE(out.text().find("Free Surface Generation Error - Execution Aborting"), std::string::npos);
}

}  // namespace
}  // namespace zeview::panelgen
