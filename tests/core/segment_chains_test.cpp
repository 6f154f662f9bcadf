// srtseg3d: segments joined into curves by their nearest ends, reversed where needed,
// short ones dropped, and the stop when the points exceed the limit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "core/geomutil.hpp"
#include "core/run_stop.hpp"

namespace zeview::core {
namespace {

using Seg = std::array<float, 6>;

// The second argument is the limit on points in all curves. One closed curve of 4 sides needs 5
// points, with the first point repeated at the end.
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
    // The 1e-6 segment is dropped as too short for this extent. The rest join into 0-1-2 with 3
    // points, and the far segment stays a curve of 2.
    const std::vector<Seg> s{{0, 0, 0, 1, 0, 0}, {1, 0, 0, 1, 0, 1e-6F}, {1, 0, 0, 2, 0, 0},
                             {5, 5, 0, 6, 5, 0}};
    const auto c = srtseg3d(s, 10);
    ASSERT_EQ(c.size(), 2U);
    EXPECT_EQ(c[0].size(), 3U);
    EXPECT_EQ(c[1].size(), 2U);
    EXPECT_TRUE(srtseg3d({}, 0).empty());
}

TEST(SegmentChains, ThreeSegmentsJoinAtTheirSharedEnds) {
    // The middle segment is given end to start and is reversed to meet (1,1,1).
    const std::vector<Seg> s{{0, 0, 0, 1, 1, 1}, {2, 0, 1, 1, 1, 1}, {2, 0, 1, 3, 2, 0}};
    const auto c = srtseg3d(s, 4);
    ASSERT_EQ(c.size(), 1U);
    const std::vector<std::array<float, 3>> want{{0, 0, 0}, {1, 1, 1}, {2, 0, 1}, {3, 2, 0}};
    EXPECT_EQ(c[0], want);
}

TEST(SegmentChains, MorePointsThanTheLimitStop) {
    const std::vector<Seg> s{{0, 0, 0, 1, 0, 0}, {1, 0, 0, 2, 0, 0}, {5, 0, 0, 6, 0, 0}};
    // The points needed are 3 for the curve of two segments plus 2 for the lone one, 5 in all; a
    // limit of 4 stops the run with code 1.
    EXPECT_EQ(srtseg3d(s, 5).size(), 2U);  // 3 segments + 2 curves
    const auto r = zeview::testing::run_to_stop([&] { srtseg3d(s, 4); });
    EXPECT_EQ(r.code, 1);
    // (A,4I6): the input count, the capacity, the curves and the excess.
    EXPECT_NE(r.out.find("LOGIC ERROR: nseg,mseg,ncurve,ntoomany=     3     4     2     1"), std::string::npos);
    EXPECT_NE(r.out.find("LOGIC ERROR in srtseg3d)"), std::string::npos);
}

// The greedy search as it reads, every pair of chains each round (cubic), as the oracle of
// the indexed one: chains of signed segment numbers.
std::vector<std::vector<int>> plain_join(const std::vector<float>& e, int dim, int nseg) {
    // Segment s stores its end 0 and then its end 1, each as dim floats, so end e of s starts at
    // (2s+e)·dim.
    auto pt = [&](int s, int end) { return &e[static_cast<std::size_t>((2 * s + end) * dim)]; };
    auto d2 = [&](const float* a, const float* b) {
        float r = 0;
        for (int k = 0; k < dim; ++k) r += (a[k] - b[k]) * (a[k] - b[k]);
        return r;
    };
    std::vector<float> lo(pt(0, 0), pt(0, 0) + dim), hi = lo;
    for (int s = 0; s < nseg; ++s)
        for (int end = 0; end < 2; ++end)
            for (int k = 0; k < dim; ++k) {
                lo[static_cast<std::size_t>(k)] = std::min(lo[static_cast<std::size_t>(k)], pt(s, end)[k]);
                hi[static_cast<std::size_t>(k)] = std::max(hi[static_cast<std::size_t>(k)], pt(s, end)[k]);
            }
    // L is the largest extent of the bounding box; both thresholds below scale with it and compare
    // squared distances.
    float L = 0;
    for (int k = 0; k < dim; ++k) L = std::max(L, hi[static_cast<std::size_t>(k)] - lo[static_cast<std::size_t>(k)]);
    std::vector<std::vector<int>> ch;
    for (int s = 0; s < nseg; ++s)
        if (d2(pt(s, 0), pt(s, 1)) > (1e-5F * L) * (1e-5F * L)) ch.push_back({s + 1});
    // A negative number is a reversed segment, so its first point is the stored end 1.
    auto first = [&](int item) { return item > 0 ? pt(item - 1, 0) : pt(-item - 1, 1); };
    auto last = [&](int item) { return item > 0 ? pt(item - 1, 1) : pt(-item - 1, 0); };
    auto turn = [](std::vector<int>& c) {
        std::reverse(c.begin(), c.end());
        for (int& v : c) v = -v;
    };
    while (ch.size() > 1) {
        float best = 1e20F;
        std::size_t ba = 0, bb = 0;
        int how = 0;
        for (std::size_t a = 0; a < ch.size(); ++a)
            for (std::size_t b = a + 1; b < ch.size(); ++b) {
                // The order is first-first, first-last, last-first, last-last. The strict < keeps
                // the first pair found on a tie, which the lattice data makes common.
                const float d[4] = {d2(first(ch[a].front()), first(ch[b].front())), d2(first(ch[a].front()), last(ch[b].back())),
                                    d2(last(ch[a].back()), first(ch[b].front())), d2(last(ch[a].back()), last(ch[b].back()))};
                for (int k = 0; k < 4; ++k)
                    if (d[k] < best) {
                        best = d[k];
                        ba = a;
                        bb = b;
                        how = k;
                    }
            }
        // Ends farther apart than 0.002·L are left unjoined, which ends the search.
        if (best > (0.002F * L) * (0.002F * L)) break;
        // Chain a is turned when its first end met so that it ends there; b is turned when its
        // last end met so that it starts there. Then b is appended to a.
        if (how < 2) turn(ch[ba]);
        if (how % 2 == 1) turn(ch[bb]);
        ch[ba].insert(ch[ba].end(), ch[bb].begin(), ch[bb].end());
        ch.erase(ch.begin() + static_cast<std::ptrdiff_t>(bb));
    }
    return ch;
}

TEST(SegmentChains, IndexedJoinMatchesThePlainGreedySearch) {
    // Segments on a coarse lattice, so that many ends coincide and distances tie; some
    // shuffled polylines and loops, some scattered; in 2-D and 3-D.
    std::mt19937 rng(42);
    for (int dim : {2, 3})
        for (int round = 0; round < 60; ++round) {
            SCOPED_TRACE(round);
            std::uniform_int_distribution<int> cell(0, 6), len(1, 25);
            std::vector<float> e;
            int nseg = 0;
            // Each round makes 1 to 5 random walks of 1 to 25 unit steps from a lattice point in
            // 0..6, with each step stored in either direction.
            const int pieces = 1 + round % 5;
            for (int p = 0; p < pieces; ++p) {
                std::vector<float> at(static_cast<std::size_t>(dim));
                for (float& v : at) v = static_cast<float>(cell(rng));
                const int m = len(rng);
                for (int k = 0; k < m; ++k) {
                    std::vector<float> next = at;
                    next[static_cast<std::size_t>(rng() % static_cast<unsigned>(dim))] += (rng() % 2 ? 1.0F : -1.0F);
                    const bool flip = rng() % 2;
                    const auto& a = flip ? next : at;
                    const auto& b = flip ? at : next;
                    e.insert(e.end(), a.begin(), a.end());
                    e.insert(e.end(), b.begin(), b.end());
                    ++nseg;
                    at = next;
                }
            }
            // Shuffle the segments.
            std::vector<int> order(static_cast<std::size_t>(nseg));
            for (int k = 0; k < nseg; ++k) order[static_cast<std::size_t>(k)] = k;
            std::shuffle(order.begin(), order.end(), rng);
            std::vector<float> shuffled;
            for (int k : order)
                shuffled.insert(shuffled.end(), e.begin() + 2 * dim * k, e.begin() + 2 * dim * (k + 1));
            // The indexed join must give the same chains as the oracle, including their order,
            // direction signs and tie choices.
            EXPECT_EQ(JoinSegmentChains(shuffled, dim, nseg), plain_join(shuffled, dim, nseg));
        }
}

TEST(SegmentChains, AShuffledPolygonOfTwentyThousandSidesIsOneClosedCurve) {
    // A closed polygon of 20000 sides given in shuffled order and direction.
    const int n = 20000;
    std::vector<Seg> s;
    for (int k = 0; k < n; ++k) {
        const double a0 = 2 * M_PI * k / n, a1 = 2 * M_PI * (k + 1) / n;
        s.push_back({static_cast<float>(std::cos(a0)), static_cast<float>(std::sin(a0)), 0,
                     static_cast<float>(std::cos(a1)), static_cast<float>(std::sin(a1)), 0});
    }
    std::mt19937 rng(7);
    std::shuffle(s.begin(), s.end(), rng);
    for (Seg& g : s)
        if (rng() % 2) g = {g[3], g[4], g[5], g[0], g[1], g[2]};
    // The limit n+1 is exactly what one closed curve of n sides needs.
    const auto c = srtseg3d(s, n + 1);  // the time: bench/bench_chains
    ASSERT_EQ(c.size(), 1U);
    ASSERT_EQ(c[0].size(), static_cast<std::size_t>(n + 1));
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(c[0].front()[i], c[0].back()[i], 1e-7);  // closed
    for (std::size_t k = 1; k < c[0].size(); ++k) {
        const float d = std::hypot(c[0][k][0] - c[0][k - 1][0], c[0][k][1] - c[0][k - 1][1]);
        // Each chord of the unit circle must be about 2π/n long, so every step joins neighbouring
        // vertices.
        ASSERT_NEAR(d, 2 * M_PI / n, 1e-5) << k;
    }
}

}  // namespace
}  // namespace zeview::core
