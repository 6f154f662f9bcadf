// Tests of the sectional cut geometry on a box barge of components, x -1..3, y -0.5..0.5,
// z -0.4..0.3, and on its half y >= 0: every expected value is the box's own, worked by
// hand (volumes, centroids and waterplane moments of rectangles), with the first body's
// reference point (0.5, 0.1, -0.05) taken off every point; the half hull must give the
// whole one's values.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/fio.hpp"
#include "core/files.hpp"
#include "hull/test_hulls.hpp"
#include "panelgen/section_cuts.hpp"

namespace zeview::panelgen {
namespace {

using hull::Vec3;
using hull::Waterplane6;

constexpr float kTol = 2e-5F;
const Vec3 kRef{0.5F, 0.1F, -0.05F};

// The result tables, ROOM rows each, filled with a mark to see what is written.
struct Tables {
    std::vector<Waterplane6> body, xwater, ywater, dlcut;
    std::vector<std::array<float, 7>> xsection, ysection, lsection;
    std::vector<std::array<float, 2>> xcuts, ycuts;
    std::vector<std::array<Vec3, 2>> xcutp, ycutp;
    std::vector<float> slseg;
    std::vector<Vec3> plseg;
    explicit Tables(std::size_t room)
        : body(room), xwater(room), ywater(room), dlcut(room), xsection(room), ysection(room), lsection(room),
          xcuts(room), ycuts(room), xcutp(room), ycutp(room), slseg(room, 7.0F), plseg(room, Vec3{7, 7, 7}) {}
    SectionCutResults spans() {
        return {body, xwater, ywater, xsection, ysection, xcuts, ycuts, xcutp, ycutp, dlcut, lsection, slseg, plseg};
    }
};

hull::testing::TestHull barge() { return hull::testing::box_components(-1, 3, -0.5F, 0.5F, -0.4F, 0.3F, 5, true); }

void expect_point(const Vec3& p, const Vec3& q, const std::string& what) {
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(p[k], q[k], kTol) << what << " coordinate " << k;
}

TEST(SectionalCutGeometry, PlanesEitherSideOfTheBox) {
    const auto h = barge();
    Tables t(4);
    // Planes x = 1.0 and -0.3, y = 0.2 and -0.2.
    const std::vector<Vec3> xcut{{0.5F, 0, 0}, {-0.8F, 0, 0}}, ycut{{0, 0.1F, 0}, {0, -0.3F, 0}};
    SectionalCutGeometry(1, h.view(), 0, std::vector<Vec3>{kRef}, xcut, ycut, 0, 0, {}, t.spans());
    // Beyond x = c: (3 - c) 0.4 at ((c + 3) / 2, 0, -0.2); short of it: (c + 1) 0.4 at ((c - 1) / 2, 0, -0.2).
    const float xs[2] = {1.0F, -0.3F};
    for (std::size_t i = 0; i < 2; ++i) {
        const float c = xs[i];
        SCOPED_TRACE("x plane " + std::to_string(c));
        EXPECT_NEAR(t.xcuts[i][0], (3 - c) * 0.4F, kTol);
        EXPECT_NEAR(t.xcuts[i][1], (c + 1) * 0.4F, kTol);
        expect_point(t.xcutp[i][0], {(c + 3) / 2 - 0.5F, -0.1F, -0.15F}, "side +1");
        expect_point(t.xcutp[i][1], {(c - 1) / 2 - 0.5F, -0.1F, -0.15F}, "side -1");
        // The waterplane beyond x' = c - 0.5 to x' = 2.5, y' from -0.6 to 0.4.
        const float a = c - 0.5F, b = 2.5F;
        EXPECT_NEAR(t.xwater[i][0], b - a, kTol);
        EXPECT_NEAR(t.xwater[i][1], (b * b - a * a) / 2, kTol);
        EXPECT_NEAR(t.xwater[i][2], (b * b * b - a * a * a) / 3, 1e-4F);
        EXPECT_NEAR(t.xsection[i][0], 0.4F, kTol);  // the section 1 wide, 0.4 deep
        EXPECT_NEAR(t.xsection[i][6], 1.0F, kTol);
    }
    // Beyond y = c: (0.5 - c) 1.6 at (1, (c + 0.5) / 2, -0.2); short of it: (c + 0.5) 1.6.
    const float ys[2] = {0.2F, -0.2F};
    for (std::size_t i = 0; i < 2; ++i) {
        const float c = ys[i];
        SCOPED_TRACE("y plane " + std::to_string(c));
        EXPECT_NEAR(t.ycuts[i][0], (0.5F - c) * 1.6F, kTol);
        EXPECT_NEAR(t.ycuts[i][1], (c + 0.5F) * 1.6F, kTol);
        expect_point(t.ycutp[i][0], {0.5F, (c + 0.5F) / 2 - 0.1F, -0.15F}, "side +1");
        expect_point(t.ycutp[i][1], {0.5F, (c - 0.5F) / 2 - 0.1F, -0.15F}, "side -1");
        EXPECT_NEAR(t.ywater[i][0], 4 * (0.4F - (c - 0.1F)), kTol);  // y' from c - 0.1 to 0.4
        EXPECT_NEAR(t.ysection[i][0], 1.6F, kTol);  // the section 4 long, 0.4 deep
    }
    // The whole waterplane about the reference point: 4 x 1, centroid (0.5, -0.1).
    EXPECT_NEAR(t.body[0][0], 4.0F, kTol);
    EXPECT_NEAR(t.body[0][1], 2.0F, kTol);
    EXPECT_NEAR(t.body[0][4], -0.4F, kTol);
    // No load cuts were asked for.
    EXPECT_EQ(t.slseg[0], 7.0F);
}

TEST(SectionalCutGeometry, LoadCutSegmentsBetweenStations) {
    const auto h = barge();
    Tables t(4);
    // Stations x = -0.3, 0.5, 2.0 and the waterline's fourth at 3.5 (beyond the bow).
    const std::vector<float> xlcut{-0.8F, 0.0F, 1.5F, 3.0F};
    SectionalCutGeometry(1, h.view(), 0, std::vector<Vec3>{kRef}, {}, {}, 2, 3, xlcut, t.spans());
    // Segments [-0.3, 0.5] and [0.5, 2.0], then all beyond 2.0 (to the end at 3).
    const float s[3] = {0.32F, 0.6F, 0.4F}, px[3] = {0.1F, 1.25F, 2.5F};
    // Waterplane between stations in x' = x - 0.5: [-0.8, 0], [0, 1.5], [1.5, 2.5].
    const float lo[3] = {-0.8F, 0.0F, 1.5F}, hi[3] = {0.0F, 1.5F, 2.5F};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("segment " + std::to_string(i + 1));
        EXPECT_NEAR(t.slseg[i], s[i], kTol);
        expect_point(t.plseg[i], {px[i] - 0.5F, -0.1F, -0.15F}, "centroid");
        EXPECT_NEAR(t.dlcut[i][0], hi[i] - lo[i], kTol);
        EXPECT_NEAR(t.dlcut[i][1], (hi[i] * hi[i] - lo[i] * lo[i]) / 2, kTol);
        EXPECT_NEAR(t.dlcut[i][4], -0.1F * (hi[i] - lo[i]), kTol);
        EXPECT_NEAR(t.lsection[i][0], 0.4F, kTol);
    }
    EXPECT_EQ(t.slseg[3], 7.0F);  // nothing past the stations asked for
}

// Each row: the load-cut switch, the stations, and the segments expected (value and
// centroid before the shift), or none when nothing is to be written.
struct LoadCase {
    const char* name;
    int ilcut;
    std::vector<float> xlcut;
    std::vector<float> s;
    std::vector<Vec3> p;
};

TEST(SectionalCutGeometry, LoadCutEdges) {
    const std::vector<LoadCase> cases{
        {"switch 1 computes no segments", 1, {-0.8F, 0.0F, 1.5F}, {}, {}},
        // Both stations beyond the bow: equal (zero) values, so the segment's centroid is
        // (0, 0, 0) before the shift, and so is the empty last one's.
        {"equal values", 2, {2.6F, 2.8F, 3.0F}, {0.0F, 0.0F}, {{0, 0, 0}, {0, 0, 0}}},
        {"one station", 3, {1.5F, 2.5F}, {0.4F}, {{2.5F, 0, -0.2F}}},
    };
    const auto h = barge();
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tables t(4);
        const int n = static_cast<int>(c.xlcut.size()) - 1;
        SectionalCutGeometry(1, h.view(), 0, std::vector<Vec3>{kRef}, {}, {}, c.ilcut, n, c.xlcut, t.spans());
        if (c.s.empty()) {
            EXPECT_EQ(t.slseg[0], 7.0F);
            expect_point(t.plseg[0], {7, 7, 7}, "untouched");
            continue;
        }
        for (std::size_t i = 0; i < c.s.size(); ++i) {
            EXPECT_NEAR(t.slseg[i], c.s[i], kTol);
            expect_point(t.plseg[i], {c.p[i][0] - kRef[0], c.p[i][1] - kRef[1], c.p[i][2] - kRef[2]}, "centroid");
        }
    }
}

TEST(SectionalCutGeometry, OnlyTheFirstBodysReferencePointPlacesTheCuts) {
    const auto h = barge();
    Tables one(2), two(2);
    const std::vector<Vec3> xcut{{0.5F, 0, 0}}, ycut{{0, 0.1F, 0}};
    const std::vector<float> xlcut{-0.8F, 0.0F, 1.5F};
    SectionalCutGeometry(1, h.view(), 0, std::vector<Vec3>{kRef}, xcut, ycut, 2, 2, xlcut, one.spans());
    SectionalCutGeometry(2, h.view(), 0, std::vector<Vec3>{kRef, {9, 9, 9}}, xcut, ycut, 2, 2, xlcut, two.spans());
    for (std::size_t s = 0; s < 2; ++s) {
        EXPECT_EQ(one.xcuts[0][s], two.xcuts[0][s]);
        EXPECT_EQ(one.ycuts[0][s], two.ycuts[0][s]);
        expect_point(one.xcutp[0][s], two.xcutp[0][s], "x plane");
        expect_point(one.ycutp[0][s], two.ycutp[0][s], "y plane");
        EXPECT_EQ(one.slseg[s], two.slseg[s]);
        expect_point(one.plseg[s], two.plseg[s], "segment");
    }
    // The second body has no hull of its own: an empty waterplane.
    EXPECT_EQ(two.body[1][0], 0.0F);
    EXPECT_EQ(one.body[0][0], two.body[0][0]);
}

// The half of the barge on y >= 0, open on the centreplane: the girth from the deck centre
// out, down the side and back along the bottom, in the whole box's sense.
hull::testing::TestHull half_barge() {
    hull::testing::TestHull h;
    const std::vector<std::array<float, 2>> girth{{0, 0.3F}, {0.5F, 0.3F}, {0.5F, 0}, {0.5F, -0.4F}, {0, -0.4F}};
    const std::vector<float> levels{-0.4F, 0, 0.3F};
    h.component(5, 5, 0, [&](int s, int w) {
        const auto& g = girth[static_cast<std::size_t>(w - 1)];
        return config::Point3{-1 + static_cast<float>(s - 1), g[0], g[1]};
    });
    h.component(2, 3, 0, [&](int s, int w) {
        return config::Point3{-1, s == 1 ? 0.5F : 0.0F, levels[static_cast<std::size_t>(w - 1)]};
    });
    h.component(2, 3, 0, [&](int s, int w) {
        return config::Point3{3, s == 1 ? 0.0F : 0.5F, levels[static_cast<std::size_t>(w - 1)]};
    });
    return h;
}

TEST(SectionalCutGeometry, AHalfHullGivesTheWholeHullsValues) {
    const Vec3 ref{0.5F, 0.0F, -0.05F};
    const std::vector<Vec3> xcut{{0.5F, 0, 0}, {-0.8F, 0, 0}}, ycut{{0, 0.2F, 0}};
    const std::vector<float> xlcut{-0.8F, 0.0F, 1.5F, 3.0F};
    Tables whole(4), half(4);
    SectionalCutGeometry(1, barge().view(), 0, std::vector<Vec3>{ref}, xcut, ycut, 2, 3, xlcut, whole.spans());
    SectionalCutGeometry(1, half_barge().view(), 1, std::vector<Vec3>{ref}, xcut, ycut, 2, 3, xlcut, half.spans());
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE("x plane " + std::to_string(i + 1));
        for (std::size_t s = 0; s < 2; ++s) {
            EXPECT_NEAR(half.xcuts[i][s], whole.xcuts[i][s], kTol);
            expect_point(half.xcutp[i][s], whole.xcutp[i][s], "side");
        }
        EXPECT_NEAR(half.xsection[i][0], whole.xsection[i][0], kTol);
    }
    for (std::size_t s = 0; s < 2; ++s) {
        EXPECT_NEAR(half.ycuts[0][s], whole.ycuts[0][s], kTol) << "y plane side " << s;
        expect_point(half.ycutp[0][s], whole.ycutp[0][s], "y plane");
    }
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("segment " + std::to_string(i + 1));
        EXPECT_NEAR(half.slseg[i], whole.slseg[i], kTol);
        expect_point(half.plseg[i], whole.plseg[i], "centroid");
        EXPECT_NEAR(half.lsection[i][0], whole.lsection[i][0], kTol);
    }
}

TEST(SectionalCutGeometry, MorePlanesThanTheTablesHoldEndTheRun) {
    const auto h = barge();
    Tables t(1);
    const std::vector<Vec3> xcut{{0.5F, 0, 0}, {0.6F, 0, 0}};
    core::UnitCapture out;
    try {
        SectionalCutGeometry(1, h.view(), 0, std::vector<Vec3>{kRef}, xcut, {}, 0, 0, {}, t.spans());
        FAIL() << "no stop";
    } catch (const core::RunStop& stop) {
        EXPECT_EQ(stop.code(), 1);
    }
    EXPECT_NE(out.text().find(" ERR??? - Sectional cuts: x planes       2 but room for       1"), std::string::npos)
        << out.text();
    EXPECT_NE(out.text().find("Sectional Cut Error - Execution Aborting"), std::string::npos);
}

}  // namespace
}  // namespace zeview::panelgen
