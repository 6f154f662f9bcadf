// Tests of the body sections: the cut-segment store, the chain ordering and thinning, the
// plane cut, the section curves of a half box, a V hull and a round-bilge hull (known
// polygons, worked by hand from the hull definitions), the empty cut's WRN430, the nearest
// component, and the body-cut export with the real cutter.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "hull/hull.hpp"
#include "modules/options.hpp"
#include "hull/test_hulls.hpp"
#include "support/temp_dir.hpp"

namespace zeview::hull {
namespace {

using testing::TestHull;
using P2 = std::array<float, 2>;

// A prism along x from x0 to x1 (stations ns) whose section is the polyline `girth` (y, z),
// scaled in y by beam(x); `mirror` adds the other side as a second component (y negated,
// point order reversed to keep the orientation).
TestHull prism_hull(const std::vector<P2>& girth, float x0, float x1, int ns, float (*beam)(float), bool mirror) {
    TestHull h;
    const int nw = static_cast<int>(girth.size());
    auto x_of = [&](int s) { return x0 + (x1 - x0) * static_cast<float>(s - 1) / static_cast<float>(ns - 1); };
    h.component(ns, nw, 0, [&](int s, int w) {
        const P2& g = girth[static_cast<std::size_t>(w - 1)];
        return config::Point3{x_of(s), beam(x_of(s)) * g[0], g[1]};
    });
    if (mirror)
        h.component(ns, nw, 0, [&](int s, int w) {
            const P2& g = girth[static_cast<std::size_t>(nw - w)];
            return config::Point3{x_of(s), -beam(x_of(s)) * g[0], g[1]};
        });
    return h;
}

float unit_beam(float) { return 1.0F; }
float growing_beam(float x) { return 1.0F + 0.5F * x; }

// The V: y = z + 1 from the keel (0, -1) to the sheer (1.5, 0.5), seven points.
std::vector<P2> vee_girth() {
    std::vector<P2> g;
    for (int k = 0; k <= 6; ++k) {
        const float z = -1.0F + 0.25F * static_cast<float>(k);
        g.push_back({z + 1.0F, z});
    }
    return g;
}

// The round bilge: keel (0, -1), flat bottom to (0.6, -1), a quarter circle of radius 0.4
// about (0.6, -0.6) in five steps, the side up to the sheer (1, 0.5).
std::vector<P2> bilge_girth() {
    std::vector<P2> g{{0.0F, -1.0F}, {0.3F, -1.0F}};
    for (int k = 0; k <= 5; ++k) {
        const double a = -M_PI / 2 + (M_PI / 2) * k / 5.0;
        g.push_back({static_cast<float>(0.6 + 0.4 * std::cos(a)), static_cast<float>(-0.6 + 0.4 * std::sin(a))});
    }
    g.push_back({1.0F, 0.0F});
    g.push_back({1.0F, 0.5F});
    return g;
}

// The expected mode-4 section of a half or whole hull whose side (from the keel up) is
// SIDE: from the +y sheer down to the keel and up the -y side.
std::vector<P2> through_keel(const std::vector<P2>& side) {
    std::vector<P2> out(side.rbegin(), side.rend());
    for (std::size_t k = 1; k < side.size(); ++k) out.push_back({-side[k][0], side[k][1]});
    return out;
}

void expect_section(const BodySection& s, float x, const std::vector<P2>& want, int imid) {
    ASSERT_EQ(s.npts, static_cast<int>(want.size()));
    EXPECT_EQ(s.imid, imid);
    for (std::size_t k = 0; k < want.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(s.pts[k][0], x);
        EXPECT_NEAR(s.pts[k][1], want[k][0], 2e-6);
        EXPECT_NEAR(s.pts[k][2], want[k][1], 2e-6);
    }
}

class Sections : public ::testing::Test {
protected:
    void SetUp() override { modules::options_data().DEBUG2 = 0; }
};

// ---------------------------------------------------------------------------------------
// The store.

TEST_F(Sections, StoreKeepsItsRoomAndDoublesWhenFull) {
    init_cutseg_data(200);
    int n = 0;
    AddCutSegment(n, 1, 2, 3, 4);
    init_cutseg_data(50);
    EXPECT_EQ(cutseg_data().capacity, 200);
    EXPECT_EQ(cutseg_data().count, 0);
    FreeCutSegmentStore();
    init_cutseg_data(50);
    for (int k = 1; k <= 51; ++k) AddCutSegment(n, static_cast<float>(k), 0, 0, 0);
    EXPECT_EQ(n, 51);
    EXPECT_EQ(cutseg_data().capacity, 100);
    for (int k = 1; k <= 51; ++k) EXPECT_EQ(cutseg_data().segments[static_cast<std::size_t>(k - 1)][0], static_cast<float>(k));
    extend_cutseg_data(80);
    EXPECT_EQ(cutseg_data().capacity, 100);
}

TEST_F(Sections, StoreWritesItsSegmentsAsCurves) {
    init_cutseg_data(50);
    int n = 0;
    AddCutSegment(n, 1, 2, 3, 4);
    core::UnitCapture out(6);
    WriteCutSegments(1, 2.5F, 6);
    // (2I4,2(A,I4)) and (3G12.4), worked by hand: G12.4 of 2.5 is F8.3 and four blanks.
    EXPECT_EQ(out.text(),
              "   1   2 !   1 of   1\n"
              "   2.500       1.000       2.000    \n"
              "   2.500       3.000       4.000    \n");
    EXPECT_EQ(SignWithTolerance(1.000001F, 1.0F), 0);
    EXPECT_EQ(SignWithTolerance(1.0F, 0.9F), 1);
    EXPECT_EQ(SignWithTolerance(0.9F, 1.0F), -1);
}

// ---------------------------------------------------------------------------------------
// Chain ordering and thinning.

TEST_F(Sections, ThreeSegmentsBecomeOneChainInOrder) {
    std::vector<CutRecord> S{{0, 0, 1, 0}, {2, 0, 1, 0}, {2, 0, 3, 0}, {0, 0, 0, 0}};
    std::vector<ChainRange> IW(4);
    int n = 3;
    OrderCutSegments(S, n, IW, 4);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(IW[0], (ChainRange{1, 4}));
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(S[static_cast<std::size_t>(k)][0], static_cast<float>(k));
        EXPECT_EQ(S[static_cast<std::size_t>(k)][1], 0.0F);
    }
}

TEST_F(Sections, FarEndsStayApartAndZeroLengthIsDropped) {
    std::vector<CutRecord> S{{0, 0, 1, 0}, {1.5F, 0, 2.5F, 0}, {2.5F, 0, 2.5F, 0}, {}, {}, {}};
    std::vector<ChainRange> IW(6);
    int n = 3;
    OrderCutSegments(S, n, IW, 6);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(IW[0], (ChainRange{1, 2}));
    EXPECT_EQ(IW[1], (ChainRange{3, 4}));
}

TEST_F(Sections, ChainOfTooManyPointsIsThinnedKeepingItsEnds) {
    // 242 segments of one chain, given back to front: 243 points thinned to 242.
    std::vector<CutRecord> S(242);
    for (int k = 0; k < 242; ++k) S[static_cast<std::size_t>(241 - k)] = {static_cast<float>(k), 0, static_cast<float>(k + 1), 0};
    std::vector<ChainRange> IW(242);
    int n = 242;
    OrderCutSegments(S, n, IW, 242);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(IW[0], (ChainRange{1, 242}));
    // The chain may run either way; its ends are 0 and 242, its points strictly monotone.
    const float first = S[0][0], last = S[241][0];
    EXPECT_EQ(std::min(first, last), 0.0F);
    EXPECT_EQ(std::max(first, last), 242.0F);
    for (int k = 1; k < 242; ++k) EXPECT_NE(S[static_cast<std::size_t>(k)][0], S[static_cast<std::size_t>(k - 1)][0]);
}

TEST_F(Sections, PointSelectionAnchorsTheFirstChainsWhenTheLimitIsShort) {
    std::vector<ChainRange> IW;
    for (int c = 0; c < 12; ++c) IW.push_back({3 * c + 1, 3 * c + 3});
    std::unique_ptr<bool[]> f(new bool[36]);
    SelectChainPoints(12, IW, 36, std::span<bool>(f.get(), 36), 10);
    for (int c = 0; c < 12; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(f[static_cast<std::size_t>(3 * c)], c < 10);
        EXPECT_FALSE(f[static_cast<std::size_t>(3 * c + 1)]);
        EXPECT_EQ(f[static_cast<std::size_t>(3 * c + 2)], c < 10);
    }
}

TEST_F(Sections, ThinPointListKeepsEvenlySpacedPoints) {
    std::vector<Vec3> P;
    for (int k = 1; k <= 10; ++k) P.push_back({static_cast<float>(k), 0, 0});
    int n = 10;
    ThinPointList(n, P, 4);
    ASSERT_EQ(n, 4);
    // int(i (n-1)/(m-1) + 1.5): 1, int(4.5) = 4, int(7.5) = 7, 10.
    EXPECT_EQ(P[0][0], 1.0F);
    EXPECT_EQ(P[1][0], 4.0F);
    EXPECT_EQ(P[2][0], 7.0F);
    EXPECT_EQ(P[3][0], 10.0F);
}

// ---------------------------------------------------------------------------------------
// The plane cut.

// 300 elements across x = 0 whose cut is one chain along a parabola z = y^2.
TestHull parabola_strip(int n) {
    TestHull h;
    auto p = [&](int k, float x) {
        const float y = -1.0F + 2.0F * static_cast<float>(k) / static_cast<float>(n);
        return config::Point3{x, y, y * y};
    };
    for (int k = 0; k <= n; ++k) {
        h.nodes.push_back(p(k, -1.0F));
        h.nodes.push_back(p(k, 1.0F));
    }
    for (int k = 0; k < n; ++k) h.elems.push_back({2 * k + 1, 2 * k + 2, 2 * k + 4, 2 * k + 3});
    return h;
}

TEST_F(Sections, ThreeHundredSegmentCutIsDeliveredAs242JoinedSegments) {
    const TestHull h = parabola_strip(300);
    std::vector<CutRecord> buf(242);
    int nout = 0;
    CollectCutSegments(1, 0.0F, h.view(), nout, buf, 0);
    ASSERT_EQ(nout, 242);
    EXPECT_FLOAT_EQ(buf[0][0], -1.0F);
    EXPECT_FLOAT_EQ(buf[241][2], 1.0F);
    for (int k = 1; k < 242; ++k) {
        const auto& a = buf[static_cast<std::size_t>(k - 1)];
        const auto& b = buf[static_cast<std::size_t>(k)];
        EXPECT_EQ(a[2], b[0]);
        EXPECT_EQ(a[3], b[1]);
        EXPECT_GT(b[0], a[0]);
    }
    // The inner points are the evenly spaced ones: point int(i 300/242 + 1.5) of 301.
    for (int i = 1; i <= 240; ++i) {
        const int k = static_cast<int>(static_cast<float>(i) * 300.0F / 242.0F + 1.5F) - 1;
        EXPECT_NEAR(buf[static_cast<std::size_t>(i)][0], -1.0F + 2.0F * static_cast<float>(k) / 300.0F, 1e-6) << i;
    }
}

TEST_F(Sections, CutThroughAStationGivesItsPolylineOnce) {
    // The V prism cut exactly at its middle station x = 1.
    const TestHull h = prism_hull(vee_girth(), 0, 2, 3, unit_beam, false);
    std::vector<CutRecord> buf(242);
    int nout = 0;
    CollectCutSegments(1, 1.0F, h.view(), nout, buf, 0);
    EXPECT_EQ(nout, 6);
    CollectCutSegments(1, 5.0F, h.view(), nout, buf, 0);
    EXPECT_EQ(nout, 0);
    CollectCutSegments(1, 1.0F, h.view(), nout, buf, 8);
    EXPECT_EQ(nout, 0);
}

// ---------------------------------------------------------------------------------------
// Section curves.

TEST_F(Sections, HalfBoxSectionRunsFromTheSheerThroughTheKeel) {
    const TestHull h = testing::box_elements(-1, 1, 0, 0.5F, -0.5F, 0.5F, true);
    std::vector<BodySection> s(3);
    const std::vector<float> x{-0.5F, 0.0F, 0.75F};
    CutBodySections(6, x, h.view(), 1, 4, s, 1.0F);
    // Horizontal segments give no points: sheer, keel on the centre plane, mirrored sheer.
    for (std::size_t i = 0; i < 3; ++i) expect_section(s[i], x[i], {{0.5F, 0.5F}, {0, -0.5F}, {-0.5F, 0.5F}}, 2);
}

TEST_F(Sections, VeeHullSectionsHalfAndWholeAtSeveralStations) {
    const std::vector<float> x{0.25F, 0.5F, 1.5F};
    for (bool whole : {false, true}) {
        SCOPED_TRACE(whole);
        const TestHull h = prism_hull(vee_girth(), 0, 2, 3, growing_beam, whole);
        std::vector<BodySection> s(3);
        CutBodySections(6, x, h.view(), whole ? 0 : 1, 4, s, 1.0F);
        for (std::size_t i = 0; i < 3; ++i) {
            std::vector<P2> side = vee_girth();
            for (P2& p : side) p[0] *= growing_beam(x[i]);
            expect_section(s[i], x[i], through_keel(side), 7);
        }
    }
}

TEST_F(Sections, RoundBilgeSectionFollowsTheBilgeAndSkipsTheFlatBottom) {
    const TestHull h = prism_hull(bilge_girth(), -2, 2, 5, unit_beam, false);
    std::vector<BodySection> s(2);
    const std::vector<float> x{-1.5F, 0.3F};
    CutBodySections(6, x, h.view(), 1, 4, s, 1.0F);
    // Keel on the centre plane at the bottom; the bilge from its second point (its first
    // lies no higher than the keel) to the sheer.
    std::vector<P2> side{{0.0F, -1.0F}};
    const std::vector<P2> g = bilge_girth();
    side.insert(side.end(), g.begin() + 3, g.end());
    for (std::size_t i = 0; i < 2; ++i) expect_section(s[i], x[i], through_keel(side), static_cast<int>(side.size()));
}

TEST_F(Sections, JoinedChainsGiveTheWholeGirth) {
    modules::options_data().DEBUG2 = 1;
    const TestHull h = prism_hull(bilge_girth(), -2, 2, 5, unit_beam, false);
    std::vector<BodySection> s(1);
    const std::vector<float> x{0.1F};
    CutBodySections(6, x, h.view(), 1, 4, s, 1.0F);
    // Half body: the chain starts at its lower end (the keel); keel index (1 + 2) / 2 = 1
    // along the flat bottom, then reflected.
    expect_section(s[0], x[0], through_keel(bilge_girth()), static_cast<int>(bilge_girth().size()));
}

TEST_F(Sections, StationOutsideTheHullGivesWRN430) {
    const TestHull h = prism_hull(vee_girth(), 0, 2, 3, unit_beam, false);
    std::vector<BodySection> s(2);
    const std::vector<float> x{5.0F, 1.0F};
    core::UnitCapture out(6);
    CutBodySections(6, x, h.view(), 1, 4, s, 2.0F);
    EXPECT_EQ(out.text(), " WRN430 - No points found for body cut at X =   10.00    \n");
    EXPECT_EQ(s[0].npts, 0);
    EXPECT_EQ(s[0].imid, 0);
    EXPECT_EQ(s[1].npts, 13);
}

TEST_F(Sections, SeveralChainsOfAHalfBodyAreJoinedWithWRN431) {
    modules::options_data().DEBUG2 = 1;
    // Two pieces of the V apart: lower and upper three segments.
    TestHull h;
    const std::vector<P2> g = vee_girth();
    for (int part = 0; part < 2; ++part) {
        const int from = part == 0 ? 0 : 4;
        h.component(2, 3, 0, [&](int st, int w) {
            const P2& p = g[static_cast<std::size_t>(from + w - 1)];
            return config::Point3{st == 1 ? 0.0F : 2.0F, p[0], p[1]};
        });
    }
    std::vector<BodySection> s(1);
    const std::vector<float> x{1.0F};
    core::UnitCapture out(6);
    CutBodySections(6, x, h.view(), 1, 2, s, 1.0F);
    EXPECT_EQ(out.text(),
              " WRN431 - Discontinuous body cut at X =   1.000    \n"
              "          making best guess for connection\n");
    ASSERT_EQ(s[0].npts, 6);
    EXPECT_FLOAT_EQ(s[0].pts[0][2], -1.0F);
    EXPECT_FLOAT_EQ(s[0].pts[5][2], 0.5F);
    EXPECT_EQ(s[0].imid, 1);
}

TEST_F(Sections, InclinedPlaneCutEqualsTheTransverseOneWhenUpright) {
    // o = (x0, 0, 0) and p = (0, 0, 1): the plane X = x0, points back in the body frame.
    const TestHull h = prism_hull(vee_girth(), 0, 2, 3, growing_beam, false);
    BodySection a;
    CutBodyAtPlane(6, {0.5F, 0, 0}, {0, 0, 1}, h.view(), 1, 4, a, 1.0F);
    std::vector<BodySection> b(1);
    CutBodySections(6, std::vector<float>{0.5F}, h.view(), 1, 4, b, 1.0F);
    ASSERT_EQ(a.npts, b[0].npts);
    EXPECT_EQ(a.imid, b[0].imid);
    for (int k = 0; k < a.npts; ++k)
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(a.pts[static_cast<std::size_t>(k)][c], b[0].pts[static_cast<std::size_t>(k)][c], 1e-6) << k;
}

TEST_F(Sections, NearestComponentIsTheStrictlyNearest) {
    TestHull h;
    for (float y : {0.5F, 0.2F})
        h.component(2, 2, 0, [&](int st, int w) { return config::Point3{st == 1 ? 0.0F : 2.0F, y, w == 1 ? -1.0F : 1.0F}; });
    EXPECT_EQ(NearestCutComponent({1, 0, 0}, h.view(), -1), 2);
    EXPECT_EQ(NearestCutComponent({5, 0, 0}, h.view(), -1), 0);
    TestHull e = testing::box_elements(0, 2, -0.1F, 0.1F, -1, 1);
    e.comps = h.comps;
    e.KSTA = h.KSTA;
    e.KWL = h.KWL;
    e.KCTYPE = h.KCTYPE;
    EXPECT_EQ(NearestCutComponent({1, 0, 0}, e.view(), -1), 0);
}

// ---------------------------------------------------------------------------------------
// The export with the real cutter.

TEST_F(Sections, ExportSplitsEachWholeSectionAtItsKeel) {
    namespace fs = std::filesystem;
    zeview::testing::TempDir dir;
    const fs::path home = fs::current_path();
    fs::current_path(dir.path);
    const TestHull h = prism_hull(vee_girth(), 0, 21, 2, unit_beam, true);
    core::UnitCapture out(6);
    WRTCUTS(6, h.view(), 0, 0, 0.0F, 0, 0.0F, 1.0F);
    std::istringstream cuts(zeview::testing::slurp("cuts.xyz")), cutp(zeview::testing::slurp("cutp.xyz"));
    fs::current_path(home);
    for (std::istringstream* f : {&cuts, &cutp}) {
        for (int k = 1; k <= 20; ++k) {
            int one = 0, n = 0;
            ASSERT_TRUE(*f >> one >> n);
            ASSERT_EQ(n, 7);
            float x = 0, y = 0, z = 0;
            for (int i = 0; i < n; ++i) {
                *f >> x >> y >> z;
                EXPECT_NEAR(x, 21.0F - static_cast<float>(k), 1e-4);
                EXPECT_NEAR(z, -1.0F + 0.25F * static_cast<float>(i), 1e-5);
                EXPECT_NEAR(std::abs(y), z + 1.0F, 1e-5);
            }
        }
    }
    EXPECT_EQ(out.text(), "");
}

}  // namespace
}  // namespace zeview::hull
