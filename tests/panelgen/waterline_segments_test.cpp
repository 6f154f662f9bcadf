// waterline_segments_test.cpp: the trace of a quadrilateral on the waterplane, worked by
// hand, and the body's waterline as linked segments: source numbers, free edges, links,
// the limit, and the closed waterlines of the analytic hulls against their perimeters.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "panelgen/hulls.hpp"
#include "panelgen/panelgen.hpp"

namespace zeview::panelgen {
namespace {

// --- QuadWaterlineCut ---------------------------------------------------------------------
// The unit square (0,0), (0,1), (1,1), (1,0) at the heights z; expected ends worked by hand
// from the edge points p (1 - t) + q t, t = z_p / (z_p - z_q).
struct TraceCase {
    const char* name;
    std::array<float, 4> z;
    bool cut;
    std::array<float, 4> seg;   // x1, y1, x2, y2
};

const TraceCase kTraces[] = {
    {"all below", {-1, -1, -1, -1}, false, {}},
    {"all above", {1, 1, 1, 1}, false, {}},
    {"corner 1 above", {1, -1, -1, -1}, true, {0.5F, 0, 0, 0.5F}},
    {"corner 1 above, uneven", {3, -1, -1, -1}, true, {0.75F, 0, 0, 0.75F}},
    {"corners 1 and 2 above", {1, 1, -1, -1}, true, {0.5F, 0, 0.5F, 1}},
    {"corners 4 and 1 above", {1, -1, -1, 1}, true, {1, 0.5F, 0, 0.5F}},
    {"opposite corners above", {1, -1, 1, -1}, false, {}},
    {"three above, 4 below", {1, 1, 1, -1}, true, {0.5F, 0, 1, 0.5F}},
    {"side 1-2 on the plane", {0, 0, -1, -1}, true, {0, 0, 0, 1}},
    {"one corner touches", {0, -1, -1, -1}, false, {}},
    {"three on the plane", {0, 0, 0, -1}, true, {1, 1, 0, 0}},
    {"all on the plane", {0, 0, 0, 0}, false, {}},
    {"three above, fourth at 0", {1, 1, 1, 0}, false, {}},
};

TEST(QuadWaterlineCut, TracesOfTheSquare) {
    for (const auto& c : kTraces) {
        const std::array<float, 12> q{0, 0, c.z[0], 0, 1, c.z[1], 1, 1, c.z[2], 1, 0, c.z[3]};
        std::array<float, 6> seg{9, 9, 9, 9, 9, 9};
        bool cut = !c.cut;
        QuadWaterlineCut(q, cut, seg);
        EXPECT_EQ(cut, c.cut) << c.name;
        if (!c.cut || !cut) continue;
        const std::array<float, 6> want{c.seg[0], c.seg[1], 0, c.seg[2], c.seg[3], 0};
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(seg[k], want[k], 1e-6F) << c.name << " value " << k;
    }
}

// --- BodyWaterlineSegments on small cases -------------------------------------------------
struct Segments {
    int n = 0;
    std::vector<int> seg = std::vector<int>(3 * 20, -7);
    std::vector<float> pts = std::vector<float>(6 * 20, -7.0F);
    std::vector<float> mid = std::vector<float>(2 * 20), nrm = std::vector<float>(2 * 20),
                       len = std::vector<float>(20);
    std::array<int, 3> at(int s) const {
        const auto u = static_cast<std::size_t>(3 * (s - 1));
        return {seg[u], seg[u + 1], seg[u + 2]};
    }
};

struct EdgeFlags {
    std::vector<int> sd = std::vector<int>(4 * MAXCMP, 0);
    std::vector<int> el = std::vector<int>(static_cast<std::size_t>(MAXPT) * 4 * MAXCMP, 0);
    void flag(int c, int side, int k) {
        sd[static_cast<std::size_t>(4 * (c - 1) + side - 1)] = 1;
        el[static_cast<std::size_t>(MAXPT * (4 * (c - 1) + side - 1) + k - 1)] = 1;
    }
};

void run(const ComponentWorkSet& w, int isym, int npg, const std::vector<int>& ipg, const std::vector<float>& xvg,
         const EdgeFlags& f, const std::vector<int>& iedgpg, int limit, Segments& s, int geometry = 0) {
    BodyWaterlineSegments(w, isym, npg, ipg, xvg, f.sd, f.el, iedgpg, limit, s.n, s.seg, s.pts, s.mid, s.nrm, s.len,
                          geometry);
}

// A sloping plate of 2 x 2 cells, stations along x, waterlines up: point (j, i) at
// (j - 1, 1 + (i - 1) / 2, i - 2.5). The waterplane crosses the upper row of cells at
// y = 1.75; side 1 (the first station) has two free edges, one under water, one crossing.
TEST(BodyWaterlineSegments, CellTracesAndFreeEdgesNumberedAndLinked) {
    ComponentWorkSet w(2);
    hullgen::add_component(w, 3, 3, 0, [](int j, int i) {
        return std::array<float, 3>{static_cast<float>(j - 1), 1.0F + 0.5F * static_cast<float>(i - 1),
                                    static_cast<float>(i) - 2.5F};
    });
    EdgeFlags f;
    f.flag(1, 1, 1);
    f.flag(1, 1, 2);
    Segments s;
    run(w, 0, 0, {}, {}, f, {}, 500, s);
    ASSERT_EQ(s.n, 4);
    // Cells (1, 2) and (2, 2) are panels 2 and 4; the free edges border cells (1, 1) and (1, 2).
    EXPECT_EQ(s.at(1), (std::array<int, 3>{2, 2, 4}));
    EXPECT_EQ(s.at(2), (std::array<int, 3>{4, 0, 1}));
    EXPECT_EQ(s.at(3), (std::array<int, 3>{1, 0, 4}));
    EXPECT_EQ(s.at(4), (std::array<int, 3>{2, 3, 1}));
    const std::vector<float> want{1, 1.75F, 0, 0, 1.75F, 0,      2, 1.75F, 0,     1, 1.75F, 0,
                                  0, 1, -1.5F, 0, 1.5F, -0.5F, 0, 1.5F, -0.5F, 0, 1.75F, 0};
    for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(s.pts[k], want[k], 1e-6F) << k;
}

// One gathered panel stands in front of the plate: the cells' numbers follow it.
TEST(BodyWaterlineSegments, GatheredPanelsComeFirstAndShiftTheCellNumbers) {
    ComponentWorkSet w(2);
    hullgen::add_component(w, 3, 3, 0, [](int j, int i) {
        return std::array<float, 3>{static_cast<float>(j - 1), 1.0F + 0.5F * static_cast<float>(i - 1),
                                    static_cast<float>(i) - 2.5F};
    });
    // The vertical panel x in [5, 6] in the plane y = 3, z from -1 to 1.
    const std::vector<float> xv{5, 3, -1, 5, 3, 1, 6, 3, 1, 6, 3, -1};
    Segments s;
    run(w, 0, 1, {1, 2, 3, 4}, xv, EdgeFlags{}, {0, 0, 0, 0}, 500, s);
    ASSERT_EQ(s.n, 3);
    EXPECT_EQ(s.at(1)[0], 1);
    EXPECT_EQ(s.at(2)[0], 3);   // 1 gathered panel + cell (1, 2)
    EXPECT_EQ(s.at(3)[0], 5);
    // Taken 1, 4, 3, 2 the panel's trace runs from x = 6 to x = 5.
    EXPECT_NEAR(s.pts[0], 6.0F, 1e-6F);
    EXPECT_NEAR(s.pts[3], 5.0F, 1e-6F);
}

// A vertical panel with free edges: the vertical side has no horizontal length and is
// left out; the horizontal bottom side lies under water and is added whole, with its z.
TEST(BodyWaterlineSegments, FreeEdgesOfGatheredPanels) {
    const ComponentWorkSet w(1);
    const std::vector<float> xv{0, 0, -1, 0, 0, 1, 1, 0, 1, 1, 0, -1};
    for (const int isym : {0, 1}) {
        Segments s;
        run(w, isym, 1, {1, 2, 3, 4}, xv, EdgeFlags{}, {1, 0, 0, 1}, 500, s);
        ASSERT_EQ(s.n, 2);
        const std::vector<float> want{1, 0, 0, 0, 0, 0, 1, 0, -1, 0, 0, -1};
        for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(s.pts[k], want[k], 1e-6F) << k;
        // Ends a unit apart stay open; in a symmetric model, lying at y = 0, they are mirror ends.
        const int open = isym == 1 ? -1 : 0;
        EXPECT_EQ(s.at(1), (std::array<int, 3>{1, open, open})) << isym;
        EXPECT_EQ(s.at(2), (std::array<int, 3>{1, open, open})) << isym;
    }
}

// Two vertical panels in y = 1 whose traces end D apart: joined at 5e-5, apart at 2e-4.
TEST(BodyWaterlineSegments, EndsAreJoinedWithinTheTolerance) {
    const ComponentWorkSet w(1);
    for (const float d : {5e-5F, 2e-4F}) {
        const float x = 1.0F + d;
        const std::vector<float> xv{0, 1, -1, 0, 1, 1, 1, 1, 1, 1, 1, -1,
                                    x, 1, -1, x, 1, 1, x + 1, 1, 1, x + 1, 1, -1};
        Segments s;
        run(w, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8}, xv, EdgeFlags{}, std::vector<int>(8, 0), 500, s);
        ASSERT_EQ(s.n, 2);
        const bool joined = d < 1e-4F;
        EXPECT_EQ(s.at(1), (std::array<int, 3>{1, joined ? 2 : 0, 0})) << d;
        EXPECT_EQ(s.at(2), (std::array<int, 3>{2, 0, joined ? 1 : 0})) << d;
    }
}

// Past the limit the count goes on; only the stored segments are linked.
TEST(BodyWaterlineSegments, CountsOnPastTheLimitAndStoresOnlyWithin) {
    const ComponentWorkSet w(1);
    const std::vector<float> xv{0, 1, -1, 0, 1, 1, 1, 1, 1, 1, 1, -1, 1, 1, -1, 1, 1, 1, 2, 1, 1, 2, 1, -1};
    Segments s;
    run(w, 0, 2, {1, 2, 3, 4, 5, 6, 7, 8}, xv, EdgeFlags{}, std::vector<int>(8, 0), 1, s);
    EXPECT_EQ(s.n, 2);
    EXPECT_EQ(s.at(1), (std::array<int, 3>{1, 0, 0}));
    EXPECT_EQ(s.at(2), (std::array<int, 3>{-7, -7, -7}));
    EXPECT_EQ(s.pts[6], -7.0F);
}

// --- the analytic hulls: closed waterlines of the analytic length -------------------------
// Arc length of y = a (1 - (2x/L)^2) over |x| <= L/2, from the closed form of
// the integral of sqrt(1 + k^2 x^2), k = 8a / L^2.
double parabola_arc(double L, double a) {
    const double k = 8.0 * a / (L * L), x = 0.5 * L;
    return 2.0 * (0.5 * x * std::sqrt(1.0 + k * k * x * x) + std::asinh(k * x) / (2.0 * k));
}

struct WaterlineCase {
    const char* name;
    void (*make)(ComponentWorkSet&, int refinement);
    double perimeter;   // analytic length of the waterline, all loops together
    int loops;
};

const double kPi = std::numbers::pi;

const WaterlineCase kWaterlines[] = {
    {"box", [](ComponentWorkSet& w, int r) { hullgen::add_box(w, 1.0F, 0.4F, 0.2F, 0.1F, 0.0F, r); }, 2.8, 1},
    {"hemisphere", [](ComponentWorkSet& w, int r) { hullgen::add_sphere(w, 0.5F, 16 * r); }, kPi, 1},
    {"cut sphere", [](ComponentWorkSet& w, int r) { hullgen::add_sphere(w, 0.5F, 16 * r, -0.15F); },
     2.0 * kPi * std::sqrt(0.25 - 0.0225), 1},
    {"vertical cylinder", [](ComponentWorkSet& w, int r) { hullgen::add_cylinder(w, 0.3F, 0.4F, 0.1F, 16 * r, 4 * r); },
     2.0 * kPi * 0.3, 1},
    {"parabolic hull", [](ComponentWorkSet& w, int r) { hullgen::add_parabolic(w, 1.0F, 0.2F, 0.1F, 10 * r, 5 * r); },
     2.0 * parabola_arc(1.0, 0.1), 1},
    {"catamaran", [](ComponentWorkSet& w, int r) {
         hullgen::add_box(w, 1.0F, 0.2F, 0.1F, 0.1F, -0.3F, r);
         hullgen::add_box(w, 1.0F, 0.2F, 0.1F, 0.1F, 0.3F, r);
     }, 4.8, 2},
};

TEST(BodyWaterlineSegments, AnalyticHullsCloseIntoLoopsOfTheirPerimeter) {
    for (const auto& c : kWaterlines) {
        double last_error = 1e30;
        for (const int r : {1, 2, 4}) {
            ComponentWorkSet w(8);
            c.make(w, r);
            const int limit = 2000;
            std::vector<int> seg(3 * limit);
            std::vector<float> pts(6 * limit), mid(2 * limit), nrm(2 * limit), len(limit);
            int n = 0;
            const EdgeFlags f;
            BodyWaterlineSegments(w, 0, 0, {}, {}, f.sd, f.el, {}, limit, n, seg, pts, mid, nrm, len, 1);
            ASSERT_GT(n, 0) << c.name;
            ASSERT_LE(n, limit) << c.name;
            double total = 0.0;
            std::vector<bool> seen(static_cast<std::size_t>(n) + 1, false);
            for (int s = 1; s <= n; ++s) {
                total += len[static_cast<std::size_t>(s - 1)];
                EXPECT_NEAR(pts[6 * (s - 1) + 2], 0.0F, 1e-5F) << c.name;
                for (int e = 1; e <= 2; ++e) {
                    const int o = seg[static_cast<std::size_t>(3 * (s - 1) + e)];
                    ASSERT_GT(o, 0) << c.name << " segment " << s << " end " << e << " is open";
                    const auto u = static_cast<std::size_t>(3 * (o - 1));
                    EXPECT_TRUE(seg[u + 1] == s || seg[u + 2] == s) << c.name << " link " << s << "-" << o;
                }
            }
            // Follow the links from every unseen segment: each walk is one closed loop.
            int loops = 0;
            for (int s0 = 1; s0 <= n; ++s0) {
                if (seen[static_cast<std::size_t>(s0)]) continue;
                ++loops;
                int s = s0, from = 0;
                while (!seen[static_cast<std::size_t>(s)]) {
                    seen[static_cast<std::size_t>(s)] = true;
                    const auto u = static_cast<std::size_t>(3 * (s - 1));
                    const int next = seg[u + 1] != from ? seg[u + 1] : seg[u + 2];
                    from = s;
                    s = next;
                }
            }
            EXPECT_EQ(loops, c.loops) << c.name << " r=" << r;
            const double error = std::abs(total - c.perimeter) / c.perimeter;
            EXPECT_LT(error, 0.05) << c.name << " r=" << r << " length " << total;
            if (error > 1e-6) {
                EXPECT_LT(error, last_error) << c.name << " r=" << r;
            }
            last_error = error;
        }
    }
}

}  // namespace
}  // namespace zeview::panelgen
