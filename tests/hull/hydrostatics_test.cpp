// Calm-water hydrostatics of exact hulls (planar faces: no discretisation error) against the
// independent clipper of tests/data/hull/hydrostatics_ref.py (hydrostatics_ref.txt, random
// _hulls.txt), and the clipping kernels against hand calculations of their cases.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "hull/hull.hpp"
#include "hull/test_hulls.hpp"

namespace zeview::hull {
namespace {

using testing::TestHull;

// Checks the hull hydrostatics routines against numbers worked out elsewhere: whole-hull results
// against keyed values read from files under kData, and the clipping and panel kernels against
// values written into each case. Each test builds fresh result objects (PanelHydrostatics,
// HullBox, WaterplaneClip and the like), calls the routine under test and compares every output
// within a tolerance. Quads are passed as twelve floats, the x, y, z of four vertices in turn.
// Only kData is shared between tests; no test depends on the order in which they run.
const std::string kData = std::string(ZEVIEW_TEST_DATA) + "/hull/";

// One row of the reference comparison: a trace label, the key prefix under which the reference
// file stores this hull's values, the hull itself, and the half flag passed to
// CalcPanelHydrostatics (1 for the half box whose y range starts at 0).
struct HullCase {
    const char* what;
    const char* ref;  // name in the reference file
    TestHull hull;
    int half;
};

TEST(CalcPanelHydrostatics, ExactHullsMatchTheIndependentClipper) {
    const auto ref = testing::read_reference(kData + "hydrostatics_ref.txt");
    ASSERT_FALSE(ref.empty());
    // All three box hulls share the key "box", so the half box with half = 1 and the box built
    // from components must reproduce the whole box of elements exactly.
    const HullCase cases[] = {
        {"box of elements", "box", testing::box_elements(-1.0F, 1.5F, -0.6F, 0.6F, -0.4F, 0.7F), 0},
        {"half box without a centre-plane panel", "box", testing::box_elements(-1.0F, 1.5F, 0.0F, 0.6F, -0.4F, 0.7F, true), 1},
        {"box of components", "box", testing::box_components(-1.0F, 1.5F, -0.6F, 0.6F, -0.4F, 0.7F, 6), 0},
        {"vertical 36-gon prism", "prism36", testing::prism(36, 0.8F, -0.5F, 0.4F), 0},
        {"half-immersed 18-gon cylinder", "cylinder18", testing::cylinder(18, 0.5F, 2.0F), 0},
    };
    for (const HullCase& c : cases) {
        SCOPED_TRACE(c.what);
        PanelHydrostatics h;
        HullBox box{};
        // The final true lets extra component types count toward the hull, as
        // ShipIndexAndExtraTypesSelectComponents shows; without it a hull with no such types is
        // still used whole.
        CalcPanelHydrostatics(1, c.hull.view(), c.half, h, box, true);
        // Keys are the prefix, a space and the quantity, e.g. "box volume" or "cylinder18 bmt".
        const std::string n = std::string(c.ref) + " ";
        const std::pair<const char*, float> got[] = {
            {"volume", h.volume}, {"wetted_area", h.wetted_area}, {"xb", h.centre_of_buoyancy[0]},
            {"yb", h.centre_of_buoyancy[1]}, {"zb", h.centre_of_buoyancy[2]}, {"waterplane_area", h.waterplane_area},
            {"xf", h.xf}, {"yf", h.yf}, {"bml", h.bml}, {"bmt", h.bmt}, {"wl_length", h.wl_length},
            {"wl_beam", h.wl_beam}, {"depth", h.depth},
        };
        for (const auto& [key, value] : got) {
            SCOPED_TRACE(key);
            ASSERT_TRUE(ref.contains(n + key));
            const double want = ref.at(n + key);
            // Tolerance is 2e-6 absolute plus 2e-5 relative: for want = 1.0 that allows 2.2e-5,
            // and for a zero value such as yb only 2e-6.
            EXPECT_NEAR(value, want, 2.0e-6 + 2.0e-5 * std::fabs(want));
        }
    }
}

// The half box spans y = 0..0.6, yet the returned box is mirrored to -0.6..0.6 and the reported
// centre lies on y = 0, while yb_given keeps the centre of the half as supplied.
TEST(CalcPanelHydrostatics, HalfHullMakesTheBoxSymmetricAndKeepsTheGivenCentre) {
    PanelHydrostatics h;
    HullBox box{};
    CalcPanelHydrostatics(1, testing::box_elements(-1.0F, 1.5F, 0.0F, 0.6F, -0.4F, 0.7F, true).view(), 1, h, box, false);
    EXPECT_FLOAT_EQ(box.xmin, -1.0F);
    EXPECT_FLOAT_EQ(box.xmax, 1.5F);
    EXPECT_FLOAT_EQ(box.ymin, -0.6F);
    EXPECT_FLOAT_EQ(box.ymax, 0.6F);
    EXPECT_NEAR(h.yb_given, 0.3F, 1e-6);  // the half as given lies at y = 0.3
    EXPECT_FLOAT_EQ(h.centre_of_buoyancy[1], 0.0F);
}

TEST(CalcPanelHydrostatics, ShipIndexAndExtraTypesSelectComponents) {
    TestHull hull = testing::prism(36, 0.8F, -0.5F, 0.4F);
    hull.KCTYPE = {107, 108};  // types 7 and 8 of ship 2
    PanelHydrostatics h;
    HullBox box{-9, -9, -9, -9};
    // With the flag false, ship 2 selects nothing through its extra types: zero volume and the box
    // untouched.
    CalcPanelHydrostatics(2, hull.view(), 0, h, box, false);
    EXPECT_EQ(h.volume, 0.0F);
    EXPECT_EQ(box.xmax, -9.0F);  // no point used: the box as given
    CalcPanelHydrostatics(2, hull.view(), 0, h, box, true);
    // A 36-gon of circumradius 0.8 has area 18 · 0.64 · sin 10° ≈ 2.0004, and 0.5 of its height is
    // immersed, giving 1.0002135.
    EXPECT_NEAR(h.volume, 1.0002135F, 1e-5);
    // The same types do not belong to ship 1, so it gets nothing.
    CalcPanelHydrostatics(1, hull.view(), 0, h, box, true);
    EXPECT_EQ(h.volume, 0.0F);
}

// Expected values for the box immersed to z = 0: volume 2·1·0.5 = 1; wetted area 2 (bottom) + 2
// (two long sides) + 1 (two ends) = 5; zb = -0.25; BML = B·L³/12/V = 8/12 = 2/3; BMT = L·B³/12/V =
// 2/12 = 1/6.
TEST(CalcElementHydrostatics, TrianglesAndQuadrilateralsOfTheBox) {
    // The box -1..1 x -0.5..0.5 x -0.5..0.5 with its bottom as two triangles and a negative
    // sign on one side taken in its own (reversed) order.
    const std::vector<config::Point3> v{{-1, -0.5F, -0.5F}, {1, -0.5F, -0.5F}, {1, 0.5F, -0.5F}, {-1, 0.5F, -0.5F},
                                        {-1, -0.5F, 0.5F},  {1, -0.5F, 0.5F},  {1, 0.5F, 0.5F},  {-1, 0.5F, 0.5F}};
    // Outward orders; the routine takes (w2, w5, w4, w3), so records list them reversed.
    const std::vector<std::array<int, 4>> tris{{0, 1, 3, 4}, {0, 1, 2, 3}};
    const std::vector<std::array<int, 5>> quads{{0, 5, 8, 7, 6}, {0, 1, 5, 6, 2}, {0, 3, 7, 8, 4},
                                                {0, 2, 6, 7, 3}, {0, 4, 8, 5, 1}};
    // One sign per element, triangles first, then quadrilaterals; entry 4 therefore belongs to
    // q[2], the record reversed below.
    std::vector<float> sign{1, 1, 1, 1, -1, 1, 1};
    std::vector<std::array<int, 5>> q = quads;
    std::swap(q[2][2], q[2][4]);  // its own order reversed: the negative sign restores it
    PanelHydrostatics h;
    HullBox box{};
    CalcElementHydrostatics(tris, q, v, sign, 0, h, box);
    EXPECT_NEAR(h.volume, 1.0F, 1e-6);
    EXPECT_NEAR(h.wetted_area, 5.0F, 1e-6);
    EXPECT_NEAR(h.centre_of_buoyancy[2], -0.25F, 1e-6);
    EXPECT_NEAR(h.bml, 2.0F / 3.0F, 1e-6);
    EXPECT_NEAR(h.bmt, 1.0F / 6.0F, 1e-6);
    PanelHydrostatics none;
    HullBox kept{1, 2, 3, 4};
    // Empty element lists must leave the volume zero and the given box as it was.
    CalcElementHydrostatics({}, {}, v, sign, 0, none, kept);
    EXPECT_EQ(none.volume, 0.0F);
    EXPECT_EQ(kept.xmax, 1.0F);
}

// Random convex hulls at random poses, triangles as elements (a, c, b, b).
TEST(CalcPanelHydrostatics, RandomConvexHullsMatchTheIndependentClipper) {
    // File layout: the hull count, then for each hull nv and nt, nv node coordinates, nt index
    // triples, and finally the reference volume and centre of buoyancy.
    std::ifstream in(kData + "random_hulls.txt");
    int ncase = 0;
    ASSERT_TRUE(in >> ncase);
    for (int k = 0; k < ncase; ++k) {
        SCOPED_TRACE("hull " + std::to_string(k + 1));
        int nv = 0, nt = 0;
        ASSERT_TRUE(in >> nv >> nt);
        TestHull h;
        h.nodes.resize(static_cast<std::size_t>(nv));
        for (auto& p : h.nodes) in >> p[0] >> p[1] >> p[2];
        for (int t = 0; t < nt; ++t) {
            int a = 0, b = 0, c = 0;
            in >> a >> b >> c;
            h.elems.push_back({a, c, b, b});  // outward (a, b, c) taken into the hull
        }
        double vol = 0, xb = 0, yb = 0, zb = 0;
        ASSERT_TRUE(in >> vol >> xb >> yb >> zb);
        PanelHydrostatics r;
        HullBox box{};
        CalcPanelHydrostatics(1, h.view(), 0, r, box, false);
        // The cube root of the volume serves as a length scale, so a centre near the origin still
        // gets a usable tolerance: vol = 8 and xb = 0 allow 2e-5 · 2 = 4e-5.
        const double size = std::cbrt(vol);
        EXPECT_NEAR(r.volume, vol, 2e-5 * vol);
        EXPECT_NEAR(r.centre_of_buoyancy[0], xb, 2e-5 * (size + std::fabs(xb)));
        EXPECT_NEAR(r.centre_of_buoyancy[1], yb, 2e-5 * (size + std::fabs(yb)));
        EXPECT_NEAR(r.centre_of_buoyancy[2], zb, 2e-5 * (size + std::fabs(zb)));
    }
}

// ---------------------------------------------------------------------------------------
// Kernels, by hand.

TEST(ClipQuadAtWaterplane, CasesWorkedByHand) {
    // One hand-worked clip: the quad, the expected immersed area, volume and moments (double,
    // checked to 1e-12), whether a waterline segment results, and the waterplane area and moments.
    struct Case {
        const char* what;
        Quad q;
        float area;
        double vol, mx, my, mz;
        bool wl;
        float wa, wx, wxx, wy, wyy;
    };
    const Case cases[] = {
        {"square in x = 0, one edge above: no volume, segment of no x extent",
         {0, -1, -1, 0, -1, 0.5F, 0, 1, 0.5F, 0, 1, -1}, 2, 0, 0, 0, 0, true, 0, 0, 0, 0, 0},
        {"vertical panel in y = 1", {0, 1, -1, 0, 1, 0, 1, 1, 0, 1, 1, -1}, 1, 1, 0.5, 0.5, -0.5, true, 1, 0.5F,
         1.0F / 3.0F, 0.5F, 1.0F / 3.0F},
        {"all on the plane within 1e-10", {0, 0, 1e-11F, 1, 0, 1e-11F, 1, 1, 1e-11F, 0, 1, 1e-11F}, 0, 0, 0, 0, 0, false,
         0, 0, 0, 0, 0},
        {"warped, opposite vertices above", {0, 0, 1, 1, 0, -1, 1, 1, 1, 0, 1, -1}, 0, 0, 0, 0, 0, false, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaterplaneClip r;
        ClipQuadAtWaterplane(c.q, r);
        EXPECT_NEAR(r.area, c.area, 1e-6);
        EXPECT_NEAR(r.volume, c.vol, 1e-12);
        EXPECT_NEAR(r.mx, c.mx, 1e-12);
        EXPECT_NEAR(r.my, c.my, 1e-12);
        EXPECT_NEAR(r.mz, c.mz, 1e-12);
        EXPECT_EQ(r.waterline, c.wl);
        EXPECT_NEAR(r.wp_area, c.wa, 1e-6);
        EXPECT_NEAR(r.wp_x, c.wx, 1e-6);
        EXPECT_NEAR(r.wp_xx, c.wxx, 1e-6);
        EXPECT_NEAR(r.wp_y, c.wy, 1e-6);
        EXPECT_NEAR(r.wp_yy, c.wyy, 1e-6);
    }
}

TEST(ClipQuadAtWaterplane, ThreeOnThePlaneGiveASegmentThatPanelWaterlineCutDoesNot) {
    const Quad q{0, 1, 0, 1, 1, 0, 1, 1, -1, 0.5F, 1, 0};
    WaterplaneClip r;
    ClipQuadAtWaterplane(q, r);
    EXPECT_TRUE(r.waterline);
    EXPECT_FLOAT_EQ(r.seg_xmin, 0.0F);  // the pair farthest apart: (0,1) and (1,1)
    EXPECT_FLOAT_EQ(r.seg_xmax, 1.0F);
    // count starts at 9, so the expected 0 shows that PanelWaterlineCut wrote it.
    int count = 9;
    std::array<float, 4> seg{};
    float sense = 0;
    PanelWaterlineCut(q, count, seg, sense);
    EXPECT_EQ(count, 0);
}

TEST(ClipQuadAtWaterplaneInPlace, OneVertexAboveKeepsTheFirstQuadrilateralOfThePentagon) {
    // In the plane y = 0, vertex 3 above: cuts C1 = (2, 0) on edge 2-3, C2 = (2/3, 0) on
    // edge 3-4, M = (4/3, 0); the pentagon (area 11/3) loses V1, M, C2, V4 (area 1).
    Quad q{0, 0, -2, 2, 0, -2, 2, 0, 2, 0, 0, -1};
    // Prefilled with 9 so that every entry the clip writes can be seen; the two cut points occupy
    // entries 0..2 and 3..5.
    std::array<float, 6> seg{9, 9, 9, 9, 9, 9};
    EXPECT_TRUE(ClipQuadAtWaterplaneInPlace(q, seg));
    const Quad want{0, 0, -2, 2, 0, -2, 2, 0, 0, 4.0F / 3.0F, 0, 0};
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(q[i], want[i], 1e-6) << i;
    EXPECT_FLOAT_EQ(seg[0], 2.0F);
    EXPECT_NEAR(seg[3], 2.0F / 3.0F, 1e-6);
    EXPECT_EQ(seg[2], 0.0F);
    EXPECT_EQ(seg[5], 0.0F);
    Vec3 c{};
    float kept = 0;
    // The kept part must have 11/3 − 1 = 8/3 of area, the pentagon less the dropped quadrilateral.
    QuadCentroidArea({q[0], q[1], q[2]}, {q[3], q[4], q[5]}, {q[6], q[7], q[8]}, {q[9], q[10], q[11]}, c, kept);
    EXPECT_NEAR(kept, 8.0F / 3.0F, 1e-6);
}

TEST(ClipSegmentAtWaterplane, KeepsThePartBelow) {
    std::array<float, 6> part{};
    // The segment from (0, 0, -1) to (2, 0, 1) crosses z = 0 at x = 1, so the kept part ends at
    // (1, 0, 0).
    EXPECT_TRUE(ClipSegmentAtWaterplane({0, 0, -1}, {2, 0, 1}, part));
    EXPECT_FLOAT_EQ(part[3], 1.0F);
    EXPECT_FLOAT_EQ(part[5], 0.0F);
    // A segment lying entirely in the waterplane keeps no part and returns false.
    EXPECT_FALSE(ClipSegmentAtWaterplane({0, 0, 0}, {2, 0, 0}, part));
}

TEST(ClipQuadAtAxisPlane, CasesWorkedByHand) {
    struct Case {
        const char* what;
        std::array<Vec3, 4> p;
        float c;
        int side;
        float area;
        Vec3 centroid;
    };
    const std::array<Vec3, 4> sq{Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{1, 1, 0}, Vec3{0, 1, 0}};
    const std::array<Vec3, 4> tr{Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{1, 1, 0}, Vec3{0.5F, 1, 0}};
    // Side 1 keeps the part with x beyond c and side -1 the part up to c. In the last case the
    // edge from (0, 0) to (0.5, 1) meets x = 0.25 at y = 0.5, leaving the triangle (0,0),
    // (0.25,0), (0.25,0.5) of area 1/16; the rest of the 0.75 panel is 11/16.
    const Case cases[] = {
        {"square beyond x = 0.5", sq, 0.5F, 1, 0.5F, {0.75F, 0.5F, 0}},
        {"square up to x = 0.5 (vertices 1 and 4)", sq, 0.5F, -1, 0.5F, {0.25F, 0.5F, 0}},
        {"vertices on the plane belong to the near part", sq, 0.0F, -1, 0.0F, {0, 0.5F, 0}},
        {"nothing beyond", sq, 2.0F, 1, 0.0F, {0, 0, 0}},
        {"all up to", sq, 2.0F, -1, 1.0F, {0.5F, 0.5F, 0}},
        {"three kept: panel less the corner triangle", tr, 0.25F, 1, 11.0F / 16.0F, {2.0F / 3.0F, 35.0F / 66.0F, 0}},
        {"one kept", tr, 0.25F, -1, 0.0625F, {0.5F / 3.0F, 0.5F / 3.0F, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Outputs are prefilled with impossible values, and the centroid is checked only where
        // some area remains.
        Vec3 c{9, 9, 9};
        float a = -1;
        ClipQuadAtAxisPlane(k.p[0], k.p[1], k.p[2], k.p[3], k.c, c, k.side, 1, a);
        EXPECT_NEAR(a, k.area, 1e-6);
        if (k.area > 0) {
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(c[i], k.centroid[i], 1e-6) << i;
        }
    }
}

TEST(PanelProperties, UnitSquareAndTheWaterlineEdgeOption) {
    QuadPanelProperties p;
    PanelProperties(0, Quad{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, p);
    const std::array<float, 9> axes{1, 0, 0, 0, 1, 0, 0, 0, 1};
    // For the flat unit square the axes are the identity: two in-plane directions, then the
    // normal.
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(p.axes[i], axes[i], 1e-7) << i;
    const std::array<float, 8> local{-0.5F, -0.5F, 0.5F, -0.5F, 0.5F, 0.5F, -0.5F, 0.5F};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(p.local[i], local[i], 1e-7) << i;
    EXPECT_FLOAT_EQ(p.area, 1.0F);
    // The square of a diagonal: 1² + 1² = 2.
    EXPECT_FLOAT_EQ(p.maxdiag2, 2.0F);
    for (float s : p.sides) EXPECT_FLOAT_EQ(s, 1.0F);
    // A warped panel: option 1 takes the normal from edge 1-2 at z = -1e-7 and the centroid.
    const Quad warped{0, 0, -1e-7F, 1, 0, -1e-7F, 1, 1, -1, 0, 1, -2};
    PanelProperties(1, warped, p);
    const Vec3 c = p.centroid;
    // f is the centroid minus the edge start (0, 0, -1e-7); e × f, normalised, is the normal
    // expected in the last row of axes.
    const float e[3] = {1, 0, 0}, f[3] = {c[0], c[1], c[2] + 1e-7F};
    const float n[3] = {e[1] * f[2] - e[2] * f[1], e[2] * f[0] - e[0] * f[2], e[0] * f[1] - e[1] * f[0]};
    const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(p.axes[6 + i], n[i] / len, 1e-6) << i;
    QuadPanelProperties d;
    // The same panel with its first edge at z = -2e-6 must give the same axes as option 0.
    PanelProperties(1, Quad{0, 0, -2e-6F, 1, 0, -2e-6F, 1, 1, -1, 0, 1, -2}, d);
    QuadPanelProperties diag;
    PanelProperties(0, Quad{0, 0, -2e-6F, 1, 0, -2e-6F, 1, 1, -1, 0, 1, -2}, diag);
    for (int i = 6; i < 9; ++i) EXPECT_FLOAT_EQ(d.axes[i], diag.axes[i]) << "edge below -1e-6 does not qualify";
    // Four collinear points enclose no area, and every axis comes back as zero rather than
    // undefined.
    PanelProperties(0, Quad{0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0}, d);
    EXPECT_EQ(d.area, 0.0F);
    for (float a : d.axes) EXPECT_EQ(a, 0.0F);
}

TEST(PanelKernels, NeighboursTetrahedronAndEndWaterlineRows) {
    int prev = 0, next = 0;
    // A cycle of one wraps to itself; in a cycle of four, position 1 has 4 before it and 2 after
    // it.
    CyclicNeighbours(1, 1, prev, next);
    EXPECT_EQ(prev, 1);
    EXPECT_EQ(next, 1);
    CyclicNeighbours(1, 4, prev, next);
    EXPECT_EQ(prev, 4);
    EXPECT_EQ(next, 2);
    float v = 0, mx = 0, my = 0, mz = 0;
    // The unit corner tetrahedron has volume 1/6, negative for this vertex order; mx is the volume
    // times the centroid x of 1/4, giving -1/24.
    TetraVolumeMoments(v, mx, my, mz, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    EXPECT_FLOAT_EQ(v, -1.0F / 6.0F);
    EXPECT_FLOAT_EQ(mx, -1.0F / 24.0F);
    // A component whose waterline 1 is at z = 0 and last waterline the keel: rows 1, 2, ...
    TestHull h;
    // Waterline w lies at z = -(w − 1): waterline 1 sits in the waterplane and waterline 5 at z =
    // -4.
    h.component(2, 5, 0, [](int s, int w) { return config::Point3{float(s), 0, -float(w - 1)}; });
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(NearZeroEndWaterline(4, h.comps[0], 1, k), k);
    TestHull both;  // both ends in the waterplane: the nearer one
    // Waterlines 1 and 5 both lie at z = 0, the ones between at z = -1.
    both.component(2, 5, 0, [](int s, int w) { return config::Point3{float(s), 0, w == 1 || w == 5 ? 0.0F : -1.0F}; });
    EXPECT_EQ(NearZeroEndWaterline(4, both.comps[0], 1, 1), 1);
    EXPECT_EQ(NearZeroEndWaterline(4, both.comps[0], 1, 4), 1);
    EXPECT_EQ(NearZeroEndWaterline(4, both.comps[0], 1, 2), 2);
    TestHull none;
    // Every waterline lies at or below z = -1, so none is near zero and 0 is returned.
    none.component(2, 5, 0, [](int s, int w) { return config::Point3{float(s), 0, -float(w)}; });
    EXPECT_EQ(NearZeroEndWaterline(4, none.comps[0], 1, 2), 0);
}

}  // namespace
}  // namespace zeview::hull
