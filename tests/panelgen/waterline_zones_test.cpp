// waterline_zones_test.cpp: WLZONE: a catamaran and a trimaran of box waterlines split
// into zones at their gaps in y, the multi-hull split at the largest gap only, a hull in
// several curves kept in one zone, and the refusals (one curve, no break, one break of a
// tri-hull, illegal options).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/fio.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {
namespace {

using P2 = std::array<float, 2>;
using Pts = std::vector<P2>;

// The box waterline of half-width 1 about y = Y, clockwise from the bow side's top: its
// first piece (bow to stern along the side of lower y) comes first from WLCRV.
Pts zone_ring(float y) {
    return {{0, y + 1}, {1, y + 1}, {1, y}, {1, y - 1}, {0, y - 1}, {-1, y - 1}, {-1, y}, {-1, y + 1}, {0, y + 1}};
}

struct Zoned {
    int nwlseg = 0;
    std::vector<int> kwlseg = std::vector<int>(2 * MAXWLPT, 0);
    std::vector<float> xwl = std::vector<float>(3 * MAXWLPT, 0.0F);
    std::vector<float> xwlb = std::vector<float>(3 * MAXWLPT, -99.0F);
    std::array<int, 12> kwlb{};
    Zoned(const std::vector<Pts>& curves, int isym, int ifsmix) {
        int n = 0;
        for (const auto& c : curves) {
            ++nwlseg;
            kwlseg[static_cast<std::size_t>(2 * nwlseg - 2)] = n + 1;
            for (const auto& p : c) {
                xwl[static_cast<std::size_t>(3 * n)] = p[0];
                xwl[static_cast<std::size_t>(3 * n + 1)] = p[1];
                ++n;
            }
            kwlseg[static_cast<std::size_t>(2 * nwlseg - 1)] = n;
        }
        WLZONE(6, isym, ifsmix, n, nwlseg, kwlseg, xwl, xwlb, kwlb, 1.0F);
    }
    Pts piece(int k) const {
        Pts p;
        for (int i = kwlb[static_cast<std::size_t>(2 * k - 2)]; i > 0 && i <= kwlb[static_cast<std::size_t>(2 * k - 1)]; ++i) {
            p.push_back({xwlb[static_cast<std::size_t>(3 * (i - 1))], xwlb[static_cast<std::size_t>(3 * (i - 1) + 1)]});
        }
        return p;
    }
};

// The two pieces of the box about y = Y: bow (1, Y) to stern (-1, Y) along y - 1, then y + 1.
Pts lower(float y) { return {{1, y}, {1, y - 1}, {0, y - 1}, {-1, y - 1}, {-1, y}}; }
Pts upper(float y) { return {{1, y}, {1, y + 1}, {0, y + 1}, {-1, y + 1}, {-1, y}}; }

TEST(WLZONE, CatamaranGivesFourPiecesLowerHullFirst) {
    const Zoned z({zone_ring(5), zone_ring(-5)}, 0, 6);
    EXPECT_EQ(std::vector<int>(z.kwlb.begin(), z.kwlb.begin() + 8), (std::vector<int>{1, 5, 6, 10, 11, 15, 16, 20}));
    EXPECT_EQ(z.kwlb[4], 1 + std::max(z.kwlb[1], z.kwlb[3]));
    EXPECT_EQ(z.piece(1), lower(-5));
    EXPECT_EQ(z.piece(2), upper(-5));
    EXPECT_EQ(z.piece(3), lower(5));
    EXPECT_EQ(z.piece(4), upper(5));
}

// Gaps of 4 (between y = 1 and 5) and 6 (between 7 and 13), the hulls given out of order:
// the tri-hull splits at both, lowest y first; the multi-hull only at the larger gap.
TEST(WLZONE, TriHullSplitsAtBothGapsMultiHullAtTheLargest) {
    const Zoned tri({zone_ring(14), zone_ring(0), zone_ring(6)}, 0, 8);
    for (int k = 1; k <= 3; ++k) {
        const float y = k == 1 ? 0.0F : k == 2 ? 6.0F : 14.0F;
        EXPECT_EQ(tri.piece(2 * k - 1), lower(y)) << k;
        EXPECT_EQ(tri.piece(2 * k), upper(y)) << k;
    }
    core::UnitCapture out;   // two hulls in one zone give WLCRV trouble; only the split is tested
    const Zoned multi({zone_ring(14), zone_ring(0), zone_ring(6)}, 0, 6);
    EXPECT_EQ(multi.piece(3), lower(14));
    EXPECT_EQ(multi.piece(4), upper(14));
    EXPECT_EQ(multi.kwlb[8], 0);
}

// A hull whose waterline comes in two curves overlapping in y stays one zone.
TEST(WLZONE, AHullInSeveralCurvesStaysOneZone) {
    const Pts r = zone_ring(-5);
    const Pts a(r.begin(), r.begin() + 5), b(r.begin() + 4, r.end());
    const Zoned z({zone_ring(5), a, b}, 0, 7);
    EXPECT_EQ(z.piece(1), lower(-5));
    EXPECT_EQ(z.piece(2), upper(-5));
    EXPECT_EQ(z.piece(3), lower(5));
    EXPECT_EQ(z.piece(4), upper(5));
}

// IFSMIX 5 or less is WLCRV on all curves.
TEST(WLZONE, SingleHullIsWLCRV) {
    const Zoned z({zone_ring(0)}, 0, 3);
    EXPECT_EQ(z.piece(1), lower(0));
    EXPECT_EQ(z.piece(2), upper(0));
}

struct Refusal {
    const char* name;
    std::vector<Pts> curves;
    int isym, ifsmix;
    std::string lines, stop;
};

TEST(WLZONE, RefusalsEndTheRun) {
    const std::string grid = "ERROR - Free surface grid generation error";
    const Refusal cases[] = {
        {"one curve", {zone_ring(0)}, 0, 6,
         "ERR196 - IFSMIX specifies multi-hull topology but waterline forms a single curve\n", grid},
        {"overlapping hulls", {zone_ring(0), zone_ring(1.5F)}, 0, 6,
         "ERR197 - Error parsing multi-hull waterline:\n         No Y break found\n", grid},
        {"tri-hull with one gap", {zone_ring(0), zone_ring(5)}, 0, 8,
         "ERR197 - Error parsing tri-hull waterline:\n         Only one Y break found\n", grid},
        {"IFSMIX 9", {zone_ring(0), zone_ring(5)}, 0, 9, "", "ERROR - illegal option in WLZONE"},
        {"IFSMIX 6 with isym 2", {zone_ring(0), zone_ring(5)}, 2, 6, "", "ERROR - illegal option in WLZONE"},
    };
    for (const auto& c : cases) {
        core::UnitCapture out;
        try {
            const Zoned z(c.curves, c.isym, c.ifsmix);
            ADD_FAILURE() << c.name << ": no stop";
        } catch (const core::RunStop& stop) {
            EXPECT_EQ(stop.code(), 1) << c.name;
        }
        EXPECT_EQ(out.text().substr(0, c.lines.size()), c.lines) << c.name;
        EXPECT_NE(out.text().find(c.stop), std::string::npos) << c.name;
    }
}

}  // namespace
}  // namespace zeview::panelgen
