// Unstructured surface clean-up (FECULL, FEPACK), element orientation (FENORM) and
// transom deletion (FETRNSM) on small surfaces worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "config/geom_mesh_builder.hpp"
#include "config/geometry.hpp"
#include "core/fio.hpp"
#include "core/run_stop.hpp"

namespace zeview::config {
namespace {

using geomtest::Mesh;

std::vector<Corners> cull(Mesh& m, int unit = 0, float reflen = 1.0f) {
    int n = m.nelem();
    FECULL(unit, m.nnode(), n, m.elems, m.xyz, reflen);
    return {m.elems.begin(), m.elems.begin() + n};
}

// A unit square in z = 0 (nodes 1-4) and a second square beside it (nodes 5-8), plus
// extra nodes as a case needs.
Mesh two_squares() {
    Mesh m;
    m.node(0, 0, 0), m.node(1, 0, 0), m.node(1, 1, 0), m.node(0, 1, 0);
    m.node(5, 0, 0), m.node(6, 0, 0), m.node(6, 1, 0), m.node(5, 1, 0);
    return m;
}

TEST(FECULL, MergesWithinTheToleranceIntoTheLowerNode) {
    for (const auto& [offset, merged] : {std::pair{1.0e-7f, true}, std::pair{2.0e-6f, false}}) {
        SCOPED_TRACE(offset);
        Mesh m = two_squares();
        const int near3 = m.node(1.0f + offset, 1.0f, 0.0f);  // node 9
        m.quad(1, 2, 3, 4);
        m.quad(near3, 5, 6, 7);
        const std::vector<Corners> e = cull(m);
        ASSERT_EQ(e.size(), 2u);
        EXPECT_EQ(e[1], (Corners{merged ? 3 : 9, 5, 6, 7}));
    }
}

TEST(FECULL, ReferenceLengthScalesTheTolerance) {
    Mesh m = two_squares();
    const int near3 = m.node(1.0f + 5.0e-5f, 1.0f, 0.0f);
    m.quad(1, 2, 3, 4);
    m.quad(near3, 5, 6, 7);
    EXPECT_EQ(cull(m, 0, 100.0f)[1][0], 3);
}

// Edges of the tolerance: a zero reference length merges identical nodes only; one so
// large that the square of the tolerance overflows merges every used node into the first.
TEST(FECULL, ExtremeReferenceLengths) {
    Mesh m = two_squares();
    const int copy3 = m.node(1, 1, 0);
    const int near3 = m.node(1.0f + 1.0e-7f, 1, 0);
    m.quad(1, 2, 3, 4);
    m.quad(copy3, near3, 6, 7);
    EXPECT_EQ(cull(m, 0, 0.0f)[1], (Corners{3, near3, 6, 7}));

    Mesh all = two_squares();
    all.quad(1, 2, 3, 4);
    all.quad(5, 6, 7, 8);
    EXPECT_TRUE(cull(all, 0, 1.0e30f).empty());
}

TEST(FECULL, UnusedNodesNeverMerge) {
    Mesh m = two_squares();
    const int copy1 = m.node(0, 0, 0);  // node 9, on top of node 1
    m.quad(copy1, 2, 3, 4);             // node 1 itself is used by no element
    m.quad(5, 6, 7, 8);
    core::UnitCapture cap(6);
    const std::vector<Corners> e = cull(m, 6);
    EXPECT_EQ(e[0], (Corners{9, 2, 3, 4}));
    EXPECT_EQ(cap.text().find("WRN376"), std::string::npos);
}

// Each node is compared with the surviving node only: 2 lies within the tolerance of 1,
// 3 within that of 2 but not of 1.
TEST(FECULL, NoChainsOfMerges) {
    Mesh m;
    m.node(0, 0, 0), m.node(8.0e-7f, 0, 0), m.node(1.6e-6f, 0, 0);
    m.node(1, 0, 0), m.node(1, 1, 0), m.node(0, 1, 0);
    m.quad(1, 4, 5, 6);
    m.quad(2, 4, 5, 6);
    m.quad(3, 4, 6, 5);
    const std::vector<Corners> e = cull(m);
    ASSERT_EQ(e.size(), 2u);  // the second became the first again: a duplicate
    EXPECT_EQ(e[0], (Corners{1, 4, 5, 6}));
    EXPECT_EQ(e[1], (Corners{3, 4, 6, 5}));
}

TEST(FECULL, QuadrilateralThatLosesACornerStaysAsATriangle) {
    Mesh m = two_squares();
    const int near3 = m.node(1.0f, 1.0f + 1.0e-7f, 0.0f);
    m.quad(1, 2, 3, near3);
    EXPECT_EQ(cull(m), (std::vector<Corners>{{1, 2, 3, 3}}));
}

// Which elements survive; the message unit 0 writes nothing.
struct Survival {
    const char* what;
    std::vector<Corners> in;
    std::vector<Corners> out;
};

TEST(FECULL, DegenerateAndDuplicateElements) {
    const Survival kCases[] = {
        {"two corners twice", {{5, 5, 6, 6}, {5, 6, 7, 5}}, {{5, 6, 7, 5}}},
        {"triangle before its quadrilateral", {{1, 2, 3, 1}, {1, 2, 3, 4}}, {{1, 2, 3, 1}}},
        {"quadrilateral before its triangle", {{1, 2, 3, 4}, {1, 2, 3, 1}}, {{1, 2, 3, 4}, {1, 2, 3, 1}}},
        {"reversed copy", {{1, 2, 3, 4}, {1, 4, 3, 2}}, {{1, 2, 3, 4}}},
        {"rotated copy", {{1, 2, 3, 4}, {3, 4, 1, 2}, {5, 6, 7, 8}}, {{1, 2, 3, 4}, {5, 6, 7, 8}}},
        {"copy of a deleted copy", {{1, 2, 3, 1}, {1, 2, 3, 4}, {2, 3, 4, 1}}, {{1, 2, 3, 1}}},
        {"first corner zero on entry", {{0, 1, 2, 3}, {1, 2, 3, 4}}, {{1, 2, 3, 4}}},
        {"corner past the nodes", {{1, 2, 3, 99}, {5, 6, 7, 8}}, {{5, 6, 7, 8}}},
    };
    for (const Survival& c : kCases) {
        SCOPED_TRACE(c.what);
        Mesh m = two_squares();
        m.elems = c.in;
        core::UnitCapture cap(6);
        EXPECT_EQ(cull(m, 0), c.out);
        EXPECT_EQ(cap.text(), "");
    }
}

TEST(FECULL, CollinearCornersHaveNoArea) {
    Mesh m;
    m.node(0, 0, 0), m.node(1, 1, 1), m.node(2, 2, 2), m.node(3, 3, 3);
    m.quad(1, 2, 3, 4);
    EXPECT_TRUE(cull(m).empty());
}

// Every message of a clean-up, by hand from the layouts. Node 9 lies on node 3; element 2
// becomes a copy of element 1, element 3 has two corners, element 4 runs along a line.
TEST(FECULL, Messages) {
    Mesh m = two_squares();
    m.node(1.0f, 1.0f, 1.0e-7f);  // node 9
    m.quad(1, 2, 3, 4);
    m.quad(1, 2, 9, 4);
    m.quad(5, 5, 6, 6);
    m.quad(2, 5, 6, 2);
    m.quad(2, 5, 8, 3);
    core::UnitCapture cap(6);
    const std::vector<Corners> e = cull(m, 6);
    EXPECT_EQ(e, (std::vector<Corners>{{1, 2, 3, 4}, {2, 5, 8, 3}}));
    const std::string note =
        "          Note that the vertices listed above are values after duplicate\n"
        "          node points have been rationalized\n";
    EXPECT_EQ(cap.text(),
              "\n FECULL - Checking unstructured surface geometry\n"
              " WRN376       1 node point(s) in unstructured geometry are duplicates\n"
              " WRN377 - Degenerate surface element :\n"
              "      3     5     5     6     6\n"
              " WRN377 -     1 degenerate surface element(s) deleted\n" +
                  note +
                  " WRN377 - Duplicate surface element :\n"
                  "      1     1     2     3     4               2     1     2     3     4\n"
                  " WRN377 -     1 duplicate surface element(s) deleted\n" +
                  note +
                  " WRN378 - Degenerate surface element :\n"
                  "      2     2     5     6     2\n"
                  " WRN378 -     1 degenerate surface element(s) deleted\n");
}

TEST(FECULL, CountLinesOfACleanSurface) {
    Mesh m = two_squares();
    m.quad(1, 2, 3, 4);
    core::UnitCapture cap(6);
    cull(m, 6);
    EXPECT_EQ(cap.text(),
              "\n FECULL - Checking unstructured surface geometry\n"
              " WRN377 -     0 duplicate surface element(s) deleted\n"
              " WRN378 -     0 degenerate surface element(s) deleted\n");
}

// Duplicates are reported by the element they copy, then in their own order.
TEST(FECULL, DuplicatePairsInSearchOrder) {
    Mesh m = two_squares();
    m.elems = {{5, 6, 7, 8}, {1, 2, 3, 1}, {8, 7, 6, 5}, {1, 2, 3, 4}, {1, 3, 2, 1}};
    core::UnitCapture cap(6);
    EXPECT_EQ(cull(m, 6), (std::vector<Corners>{{5, 6, 7, 8}, {1, 2, 3, 1}}));
    const std::string out = cap.text();
    const auto p1 = out.find("     1     5     6     7     8               3     8     7     6     5");
    const auto p2 = out.find("     2     1     2     3     1               4     1     2     3     4");
    const auto p3 = out.find("     2     1     2     3     1               5     1     3     2     1");
    ASSERT_NE(p1, std::string::npos);
    ASSERT_NE(p2, std::string::npos);
    ASSERT_NE(p3, std::string::npos);
    EXPECT_LT(p1, p2);
    EXPECT_LT(p2, p3);
}

TEST(FEPACK, KeepsPositiveFirstCornersInOrder) {
    std::vector<Corners> e{{1, 2, 3, 4}, {0, 5, 6, 7}, {8, 9, 10, 11}};
    int n = 3;
    int dropped = -1;
    FEPACK(n, e, dropped);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(e[0], (Corners{1, 2, 3, 4}));
    EXPECT_EQ(e[1], (Corners{8, 9, 10, 11}));
}

// ---------------------------------------------------------------------------------------
// FENORM

// A flat square about centre c whose diagonal normal points along n (unit): corners
// c -a -b, c +a -b, c +a +b, c -a +b with a x b along n, |a| = |b| = half, so N = 8 half^2 n.
void add_square(Mesh& m, const geomtest::Vec& c, const geomtest::Vec& n, double half = 1.0) {
    geomtest::Vec t = std::fabs(n[0]) < 0.9 ? geomtest::Vec{1, 0, 0} : geomtest::Vec{0, 1, 0};
    geomtest::Vec a = geomtest::cross(t, n);
    const double la = std::sqrt(geomtest::dot(a, a));
    for (double& v : a) v *= half / la;
    const geomtest::Vec b = geomtest::cross(n, a);  // |b| = half
    auto at = [&](double sa, double sb) {
        return m.node(static_cast<float>(c[0] + sa * a[0] + sb * b[0]), static_cast<float>(c[1] + sa * a[1] + sb * b[1]),
                      static_cast<float>(c[2] + sa * a[2] + sb * b[2]));
    };
    const int p1 = at(-1, -1), p2 = at(1, -1), p3 = at(1, 1), p4 = at(-1, 1);
    m.quad(p1, p2, p3, p4);
}

Corners reversed(const Corners& e) { return {e[0], e[3], e[2], e[1]}; }

TEST(FENORM, OutwardOptionReversesEveryElement) {
    std::vector<Corners> e{{1, 2, 3, 4}, {1, 2, 3, 1}, {1, 2, 3, 3}};
    FENORM(0, 3, e, std::vector<Point3>(4), 2);
    EXPECT_EQ(e, (std::vector<Corners>{{1, 4, 3, 2}, {1, 1, 3, 2}, {1, 3, 3, 2}}));
}

TEST(FENORM, InwardOptionChangesNothing) {
    std::vector<Corners> e{{1, 2, 3, 4}, {1, 2, 3, 1}};
    const std::vector<Corners> before = e;
    FENORM(0, 2, e, std::vector<Point3>(4), 3);
    EXPECT_EQ(e, before);
}

// Option 0: elements face away from the centreplane; inward they turn towards it.
TEST(FENORM, CentreplaneOption) {
    const double s = std::sqrt(0.75);
    struct Case {
        const char* what;
        geomtest::Vec c, n;
        bool reversed;
    };
    const Case kCases[] = {
        {"starboard, facing away", {0, 1, 0}, {0, 0.5, s}, true},
        {"starboard, facing the centreplane", {0, 1, 0}, {0, -0.5, s}, false},
        {"flat bottom facing down", {0, 1, -1}, {0, 0, -1}, true},
        {"flat bottom facing up", {0, 1, -1}, {0, 0, 1}, false},
        {"nearly horizontal, facing up", {0, 1, 0}, {0, 0.05, std::sqrt(1 - 0.0025)}, false},
        {"on the centreplane counts as port", {0, 0, 0}, {0, -0.5, s}, true},
        {"port, facing away", {0, -1, 0}, {0, -0.5, s}, true},
        {"port, facing the centreplane", {0, -1, 0}, {0, 0.5, s}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Mesh m;
        add_square(m, c.c, c.n);
        const Corners before = m.elems[0];
        FENORM(0, 1, m.elems, m.xyz, 0);
        EXPECT_EQ(m.elems[0], c.reversed ? reversed(before) : before);
    }
}

// A closed box of six quadrilaterals on eight nodes, normals outward.
Mesh box8(float y0 = 1.0f) {
    Mesh m;
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) m.node(static_cast<float>(i) * 2.0f, y0 + static_cast<float>(j), static_cast<float>(k));
    // node(i,j,k) = 1 + i + 2j + 4k
    m.quad(1, 3, 4, 2);  // z = 0, outward -z
    m.quad(5, 6, 8, 7);  // z = 1, +z
    m.quad(1, 2, 6, 5);  // y = y0, -y
    m.quad(3, 7, 8, 4);  // y = y0 + 1, +y
    m.quad(1, 5, 7, 3);  // x = 0, -x
    m.quad(2, 4, 8, 6);  // x = 2, +x
    return m;
}

bool all_inward(const Mesh& m, const geomtest::Vec& centre) {
    for (const Corners& e : m.elems) {
        geomtest::Vec a, c;
        geomtest::area_and_centroid(m, e, a, c);
        if (geomtest::dot(geomtest::diagonal_normal(m, e), geomtest::sub(centre, c)) <= 0) return false;
    }
    return true;
}

TEST(FENORM, ConnectivityTurnsAClosedBox) {
    const geomtest::Vec centre{1.0, 1.5, 0.5};
    Mesh out = box8();
    ASSERT_FALSE(all_inward(out, centre));
    FENORM(0, 6, out.elems, out.xyz, 1);
    EXPECT_TRUE(all_inward(out, centre));
    EXPECT_NEAR(geomtest::volume_closed(out, 6), 2.0, 1e-12);

    Mesh in = box8();
    for (Corners& e : in.elems) e = reversed(e);
    const std::vector<Corners> before = in.elems;
    FENORM(0, 6, in.elems, in.xyz, -1);
    EXPECT_EQ(in.elems, before);

    Mesh one = box8();
    for (Corners& e : one.elems) e = reversed(e);
    one.elems[3] = reversed(one.elems[3]);  // one face listed the other way
    FENORM(0, 6, one.elems, one.xyz, 1);
    EXPECT_EQ(one.elems, before);
}

TEST(FENORM, SeparateHullsEachByItsOwnVolume) {
    Mesh m = box8(1.0f);
    Mesh b = box8(-3.0f);  // the second hull on the port side, listed inward
    for (Corners& e : b.elems) {
        e = reversed(e);
        for (int& c : e) c += 8;
    }
    m.xyz.insert(m.xyz.end(), b.xyz.begin(), b.xyz.end());
    m.elems.insert(m.elems.end(), b.elems.begin(), b.elems.end());
    core::UnitCapture cap(6);
    FENORM(6, 12, m.elems, m.xyz, 1);
    EXPECT_EQ(cap.text(),
              " FENORM - Setting normals for unstructured surface geometry...\n"
              "   UGEOMNORM=1: Determining element normal directions automatically by\n"
              "     analyzing the element-to-element connectivity\n"
              " WRN379 - Discontinuous topology in unstructured surface geometry\n"
              "          Normals will be estimated based on partial surface topology.\n"
              "          Check resulting normals carefully.\n");
    Mesh first{m.xyz, {m.elems.begin(), m.elems.begin() + 6}};
    Mesh second{m.xyz, {m.elems.begin() + 6, m.elems.end()}};
    EXPECT_TRUE(all_inward(first, {1.0, 1.5, 0.5}));
    EXPECT_TRUE(all_inward(second, {1.0, -2.5, 0.5}));
}

// A Moebius band of three quadrilaterals: the third closes the loop with a link that asks
// for a reversal, so no consistent orientation exists. Each element is then turned by its
// own W = -Cy Ny / 2.
TEST(FENORM, BandThatCannotBeOrientedGoesElementByElement) {
    Mesh m;
    const int a0 = m.node(0, 1, 0), a1 = m.node(2, 2, 0), a2 = m.node(4, 1, 0);
    const int c0 = m.node(0, 1, 1), c1 = m.node(2, 3, 1), c2 = m.node(4, 2, 1);
    m.quad(a0, a1, c1, c0);
    m.quad(a1, a2, c2, c1);
    m.quad(a2, c0, a0, c2);
    core::UnitCapture cap(6);
    FENORM(6, 3, m.elems, m.xyz, 1);
    EXPECT_NE(cap.text().find(" ERR380 - Illogical topology in unstructured surface element geometry\n"
                              "          Switching to panel-by-panel normal check.\n"
                              "          Check resulting normals carefully.\n"),
              std::string::npos);
    for (const Corners& e : m.elems) {
        geomtest::Vec a, c;
        geomtest::area_and_centroid(m, e, a, c);
        const geomtest::Vec n = geomtest::diagonal_normal(m, e);
        double cy = 0;
        for (int k : e) cy += geomtest::point(m, k)[1] / 4.0;
        EXPECT_GE(-cy * n[1], 0.0);
    }
}

TEST(FENORM, SingleElementTurnedOnlyForNegativeVolume) {
    const double s = std::sqrt(0.75);
    for (const auto& [ny, turned] : {std::pair{0.5, true}, std::pair{-0.5, false}}) {
        Mesh m;
        add_square(m, {0, 2, 0}, {0, ny, s});
        const Corners before = m.elems[0];
        FENORM(0, 1, m.elems, m.xyz, 1);
        EXPECT_EQ(m.elems[0], turned ? reversed(before) : before);
    }
}

TEST(FENORM, OptionLines) {
    struct Case {
        int option;
        std::string line;
    };
    const Case kCases[] = {
        {0, "   UGEOMNORM=0: Assuming elements face away from the centerplane\n"},
        {2, "   UGEOMNORM=2: Assuming element normals are outward\n"},
        {3, "   UGEOMNORM=3: Assuming element normals are inward\n"},
        {-1,
         "   UGEOMNORM=1: Determining element normal directions automatically by\n"
         "     analyzing the element-to-element connectivity\n"},
    };
    for (const Case& c : kCases) {
        Mesh m = box8();
        core::UnitCapture cap(6);
        FENORM(6, 6, m.elems, m.xyz, c.option);
        EXPECT_EQ(cap.text(), " FENORM - Setting normals for unstructured surface geometry...\n" + c.line);
    }
}

TEST(FENORM, UnsupportedOptionWithoutMessagesChangesNothing) {
    Mesh m = box8();
    const std::vector<Corners> before = m.elems;
    FENORM(0, 6, m.elems, m.xyz, 7);
    EXPECT_EQ(m.elems, before);
}

TEST(FENORM, UnsupportedOptionWithMessagesEndsTheRun) {
    Mesh m = box8();
    const zeview::testing::StopResult r = zeview::testing::run_to_stop([&] { FENORM(6, 6, m.elems, m.xyz, 7); });
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find(" LOGIC ERROR in FENORM\n"), std::string::npos) << r.out;
}

// ---------------------------------------------------------------------------------------
// FETRNSM

// A hull from x = 0 to x = 10: the aftmost tenth ends at x = 1.
TEST(FETRNSM, DeletesElementsFacingAlongXInTheAftmostTenth) {
    Mesh m;
    add_square(m, {9.0, 1, 0}, {0, 0, 1});                   // sets xmax = 10; forward: stays
    add_square(m, {1.0, 1, -2}, {0, 0, 1});                  // sets xmin = 0 with its corners
    add_square(m, {0.5, 1, 0}, {-1, 0, 0});                  // transom: deleted
    add_square(m, {0.5, 3, 0}, {0.71, 0, std::sqrt(1 - 0.71 * 0.71)}, 0.2);  // steep: deleted
    add_square(m, {0.5, 5, 0}, {0.69, 0, std::sqrt(1 - 0.69 * 0.69)}, 0.2);  // less steep: stays
    add_square(m, {1.0, 7, 0}, {1, 0, 0});                   // centroid exactly at the end: stays
    int n = m.nelem();
    core::UnitCapture cap(6);
    FETRNSM(6, n, m.elems, m.xyz);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(m.elems[2], (Corners{17, 18, 19, 20}));
    EXPECT_EQ(cap.text(),
              "\n FETRNSM - Checking unstructured surface geometry for transom elements\n"
              " FETRNSM:    2 elements on transom deleted\n");
}

TEST(FETRNSM, NothingDeletedNothingCounted) {
    Mesh m;
    add_square(m, {5.0, 1, 0}, {0, 0, 1});
    int n = 1;
    core::UnitCapture cap(6);
    FETRNSM(0, n, m.elems, m.xyz);
    FETRNSM(6, n, m.elems, m.xyz);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(cap.text(), "\n FETRNSM - Checking unstructured surface geometry for transom elements\n");
}

}  // namespace
}  // namespace zeview::config
